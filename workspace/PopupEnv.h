#pragma once

// The trees' right-click menu: on the design tree the standard commands of the object the
// menu is opened on, on the runtime tree the view options of the scenario's runtime list.

#include <functional>

#include "workspace/PopupMenu.h"

class Base;

class PopupEnv : public PopupMenu {
public:
    // The runtime menu's tags.
    static constexpr int kRefresh = 1;
    static constexpr int kTreeView = 2;
    static constexpr int kSorted = 3;

    // Empties the menu and fills it for a design-tree object; nothing for none.
    void buildDesignPopup(Base* object);
    // Empties the menu and fills it for the current scenario's runtime item (null on empty
    // space); nothing without a current scenario. Refresh refills the tree through refreshTree.
    void buildRuntimePopup(Base* item, std::function<void()> refreshTree);

private:
    void onRuntimeItem(const PopupItem& item);

    std::function<void()> refreshTree_;
};

PopupEnv& popupEnv();
