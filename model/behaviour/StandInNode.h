#pragma once

// Not built yet: the box nodes of a logic whose kinds are still to come. Such a node has its
// type id, its box with an entry point, a name, a folder, a selection, a hit test and a
// run-time highlight; it draws, drags and generates nothing and refuses its record. Each kind
// is replaced by its own class.

#include "database/ObjectRecord.h"
#include "database/SimpleObj.h"
#include "database/TypeIds.h"

template <class Kind, int Type>
class StandInNode : public SimpleObj {
public:
    static constexpr int kType = Type;

    StandInNode(int px, int py, const char* text) : SimpleObj(Type, px, py, text) {}

    int load(FILE*, int) override { return recordRefused(getTypeName(Type)); }
    void moveTo(CanvasPoint) override {}
    SimpleObj* clone() override
    {
        auto* copy = new Kind(x, y, name);
        copyBoxTo(copy);
        return copy;
    }
    void draw(Canvas*, int) override {}
    void generate(FILE*, int) override {}
    int kindOperation() override { return 0; }
};
