#pragma once

// Not built yet: the winds of a scenario, kept in its ".wnd" side file. It holds none; the
// scenarios subsystem replaces it.

#include "database/EmptySection.h"

class WindMgr final : public EmptySideFile {
public:
    WindMgr() : EmptySideFile("the winds", "wnd") {}
    // The creation branches of the winds: none.
    void generate(FILE*, int) {}
};
