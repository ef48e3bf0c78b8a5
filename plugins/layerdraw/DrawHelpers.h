#pragma once

// What the layer-draw functions share: the pen kept across a call, the object behind a slot.

#include <algorithm>

#include "database/Root.h"
#include "map/Draw.h"

// The database object of the expected type behind a slot's object, else null; every such
// object starts with its Root.
template <class Object>
Object* objectOf(void* data, int type)
{
    auto* object = static_cast<Root*>(data);
    return object && object->type == type ? static_cast<Object*>(object) : nullptr;
}

// The drawing object's pen kept across a layer-draw function and put back at its end.
class PenScope {
public:
    explicit PenScope(Draw& draw) : draw_(draw), width_(draw.lineWidth)
    {
        std::copy(draw.penColor, draw.penColor + 3, colour_);
    }
    ~PenScope()
    {
        draw_.lineWidth = width_;
        std::copy(colour_, colour_ + 3, draw_.penColor);
    }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    Draw& draw_;
    float width_;
    float colour_[3];
};
