#pragma once

// Not built yet: the synchro (type 10) as a box node of its logic, and its list; an unnamed one
// also exists while the object repository reads or writes a list file. The behaviour subsystem
// replaces them.

#include "model/behaviour/ItemList.h"
#include "model/behaviour/StandInNode.h"

class SyncRep final : public StandInNode<SyncRep, 10> {
public:
    SyncRep(int px = 0, int py = 0, const char* text = nullptr) : StandInNode(px, py, text) {}

    // The source becomes an input unless it is none or already one.
    void connectFrom(Base* source) override;
    // An object that goes away leaves the inputs.
    void forget(Base* object) override;
    // A new input: an entry point first, any other last, nothing twice; when added the width
    // and the label x grow by 10. The inputs are renumbered; their number is returned.
    int addInput(BaseObj* object);
    // Takes the object out of the inputs; a width above 20 and the label x shrink by 10. The
    // inputs are renumbered; the number left is returned.
    int removeInput(BaseObj* object);
    // The connection of each input ends at the anchor of its position, from 1 on.
    void renumberInputs();

    GfxObjList inputs{"SyncRep::inputs"};  // not owned
    int32_t labelX = 0;
};

class SyncList final : public ItemList {
public:
    SyncList() : ItemList("SyncList", makeItem<SyncRep>) {}
};
