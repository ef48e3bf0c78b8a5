#pragma once

// Not built yet: the text note's property window. The workspace's user text dialog replaces it.

class BaseObj;

class TUTextProp {
public:
    // Opens the note's window, reusing the one it has open, in front and focused: none yet.
    static void openOn(BaseObj*) {}
};
