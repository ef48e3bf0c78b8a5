#pragma once

// Not built yet: the winds of a scenario, kept in its ".wnd" side file and in its template. It
// holds none: its record is that of a manager without areas and tubes, "0\n0\n", and it reads
// back only that. The scenarios subsystem replaces it.

#include <cstdio>

#include "database/EmptySection.h"

class Draw;

class WindMgr final : public EmptySideFile {
public:
    WindMgr() : EmptySideFile("the winds", "wnd") {}
    // The creation branches of the winds: none.
    void generate(FILE*, int) {}
    // The winds on the map: none to draw or to reproject.
    void draw(Draw*) const {}
    void reproject() {}

    // No area and no tube.
    void save(FILE* file) const;
    // 1 when the record holds no area and no tube.
    int load(FILE* file, int version) const;
};
