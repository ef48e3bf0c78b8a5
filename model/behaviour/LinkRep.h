#pragma once

#include <cstdint>
#include <cstdio>

#include "database/CycleRate.h"
#include "database/NoPointObj.h"
#include "model/behaviour/ItemList.h"
#include "model/behaviour/ReactRep.h"
#include "model/behaviour/Spline.h"
#include "model/behaviour/TriggerRep.h"

// The object part of a transition, without anchors or points: its condition section's default
// names the ends.
class LinkObj : public NoPointObj {
public:
    using NoPointObj::NoPointObj;
    // "// from() and to() are extremity objects".
    const char* defaultCondition() override;
};

// A transition of a logic: a connector from one node (or point) to another that passes control
// when its trigger fires, evaluated at its rate, throwing its reaction. Its marker, name and
// trigger label are drawn at the label anchor. Neither end is owned.
class LinkRep : public LinkObj, public TriggerRep, public Spline, public CycleRate {
public:
    static constexpr int kType = 8;
    // Parts found by the hit test besides the connector's handles.
    static constexpr int kReactionPart = 0;
    static constexpr int kNamePart = 4;
    static constexpr int kMarkerPart = 5;

    // A straight transition between the ends, which are not asked anything; its end handle is
    // grabbed.
    LinkRep(BaseObj* source, int sourceAnchor, BaseObj* target, int targetAnchor, const char* name);
    // A loose copy: no ends, id -1.
    LinkRep(const LinkRep& other);
    LinkRep& operator=(const LinkRep&) = delete;
    // The owner logic forgets the transition first.
    ~LinkRep() override;

    // New ids for the transition and its reaction.
    int newId() override;
    void clear() override;
    // The label anchor, the trigger, the connector, the object record, the rate, the reaction.
    void save(FILE* file) override;
    // Reads the record of any version; the ends stay pending until resetModified.
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    // Drags the grabbed part to a point in canvas coordinates.
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    // A connector handle, the marker, the name, then the reaction.
    Base* pointedBy(int x, int y, int mode) override;
    LinkRep* clone() override;
    void draw(Canvas* canvas, int mode) override;
    // The connector, the marker and, at a zoom of 1 or more, the name and the trigger label.
    void drawScaled(Canvas* canvas, float zoom);
    // 0 the label anchor, else a curve point.
    void anchorPoint(int handle, CanvasPoint* out) override;
    Base* getSelected() override;
    Base* getSelectedOfType(int filter) override;
    void select(int n) override;
    // Relinks the pending ends in the owner logic.
    void resetModified() override;
    // Attaches the free ends to the nodes (or points) under them at the end of a drag.
    int refresh() override;
    void forget(Base* object) override;
    // "Close all Transitions!", a reentrant group source, a missing frequency, else the
    // reaction's message.
    const char* checkErrors() override;
    // The declarations (1), dispatcher lines of cond() (14), accept() (67) and act() (15) and
    // the bodies (3) of the functions its trigger and code need.
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result) override;
    void unselect() override;
    // Attaches the ends to the pasted objects that have an anchor (or an entry point) there.
    void relink(GfxObjList* pasted) override;

    // Copies every field of source, then detaches the copy: no ends, id -1.
    void copyFrom(const LinkRep& source);
    // A synchro given as target drops the transition from its inputs first.
    void setTarget(BaseObj* object, int anchor);
    // The end dragged by the transition tool is released on the object: attached at the anchor
    // under (x, y), else at the centre, and no part is grabbed any more.
    void dropEndOn(BaseObj* object, int x, int y);
    // 1 when both ends are attached.
    int isClosed() const;
    // The trigger label drawn under the name (pool text, may be empty).
    const char* triggerLabel() const;

    ReactRep reaction;
    CanvasPoint labelAnchor;

private:
    // The node (or point) of the first of the types under a point of the diagram, else null.
    BaseObj* nodeAt(CanvasPoint point, const int* types, int count);
    // The text colour of the marker's texts, one step of the highlight.
    int textColour();
    void dropFromSynchro();
    // The ends the label anchor was last placed against, added up: the anchor follows the
    // middle of the ends when its nodes move.
    CanvasPoint chordSum;
    bool chordKnown = false;
};

// The transitions of a logic, owned.
class LinkList final : public ItemList {
public:
    LinkList();

    // A new transition between the ends, owned by the logic and added.
    LinkRep* newLink(LogkRep* owner, BaseObj* source, int sourceAnchor, BaseObj* target, int targetAnchor,
                     const char* name);
    // Moves with a task, state, group or delay the transitions that loop on it or leave it
    // for no target, by the node's last drag delta.
    void followNode(BaseObj* node);
    // The class "<L>_LnkDef" (1), link_tbl (13), factory, cond(), accept() and act() (2),
    // bodies (3).
    void generate(FILE* out, int code, LogkRep* logic) override;
};
