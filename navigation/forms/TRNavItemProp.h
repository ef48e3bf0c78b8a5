#pragma once

// Not built yet: the navigation item window's answer to a completed map pick; nothing is done.
// The navigation subsystem replaces it.
class TRNavItemProp {
public:
    static constexpr int kPickRequester = 1040;
    static void onMapPick(void*) {}
};
