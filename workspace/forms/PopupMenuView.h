#pragma once

// Shows a context menu's items in a Qt menu.

class PopupMenu;
class QIcon;
class QMenu;

// The icon of an image number that menu items carry.
using ImageIcons = QIcon (*)(int image);

// Empties the Qt menu and fills it from the popup's items: separators, sub-menus, and actions
// carrying their tag as data, enabled and checked as the items say. Picking an action runs its
// item's handler, unless the popup was rebuilt since. An item with an image shows the icon
// icons gives it. False when the popup holds no item: then nothing is to be shown.
bool fillMenu(QMenu& menu, PopupMenu& popup, ImageIcons icons = nullptr);
