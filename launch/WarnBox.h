#pragma once

// Not built yet: the output pane of the main window. It counts how often it was asked to show
// itself; the runtime-link subsystem replaces it.

class WarnBox {
public:
    // Shows the output pane, or reloads it when it is visible.
    static void show() { ++shown; }

    static inline int shown = 0;
};
