#pragma once

// The diagram and generation operations of a database kind whose subsystem is not built yet,
// for the few objects of such kinds that must exist already (the holders of the object
// repository, the synchro around a list file). They do nothing: such an object is never shown,
// hit, moved or generated. Kind is the class itself, made from a name.

#include "database/NoPointObj.h"

template <class Kind>
class UnbuiltObj : public NoPointObj {
public:
    using NoPointObj::NoPointObj;

    void translate(int, int) override {}
    void moveTo(CanvasPoint) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pointedBy(int, int, int) override { return nullptr; }
    BaseObj* clone() override
    {
        auto* copy = new Kind(name);
        copyTo(copy);
        return copy;
    }
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint*) override {}
    void generate(FILE*, int) override {}
};
