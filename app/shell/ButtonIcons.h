#pragma once

// The icons of the main window's tool buttons: generic commands from the freedesktop icon theme,
// the kinds of the model drawn from their diagram shapes, any other a drawn glyph of its name.

#include <QIcon>

QIcon buttonIcon(const char* name);
// The icon of an image of the tool-bar image list, which the context menus name: the icon of the
// tool button of the same command, or a theme icon for a command no button has; null for an
// image no command shows.
QIcon imageIcon(int image);
// The desktop's icon theme, or Adwaita for the icons it lacks (a virtual display has no theme).
void useIconTheme();
