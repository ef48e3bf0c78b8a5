#pragma once

// Button icons of the desktop theme, drawn by the program where the theme has none.

#include <QIcon>

// The theme's icon of that name, else the one drawn here for it ("dialog-ok-apply",
// "find-location", "list-add", "list-remove", "tools-wizard"); a null icon for another name.
QIcon themeOrDrawnIcon(const char* name);
