#pragma once

#include <cstdint>
#include <cstdio>

#include "database/BaseObj.h"
#include "model/behaviour/ReactRep.h"
#include "model/behaviour/Spline.h"

// The exit link of a diagram node: it leaves its source at an anchor and either ends on the
// target that runs next or ends free with what happens when the source is done. The source
// owns the arrow; neither end is owned.
class ArrowRep : public BaseObj, public Spline {
public:
    // What the arrow does at its end.
    enum AtEnd { kConnected = 0, kDone = 1, kQuit = 2, kNothing = 4 };
    static constexpr int kType = 4;
    static constexpr int kBottomCentre = 6;

    // A straight arrow from the source ending at (x, y + 40).
    ArrowRep(int x, int y, BaseObj* source);
    // A straight arrow from the source ending at (x + dx, y + dy).
    ArrowRep(int x, int y, int dy, int dx, BaseObj* source);
    // A copy of other leaving source at other's anchor, without target.
    ArrowRep(const ArrowRep* other, BaseObj* source);
    ArrowRep(const ArrowRep&) = delete;
    ArrowRep& operator=(const ArrowRep&) = delete;
    ~ArrowRep() override;

    // New ids for the arrow and its reaction.
    int newId() override;
    void clear() override;
    // The end line, the reaction, the connector, then the object record.
    void save(FILE* file) override;
    // Reads the record of any version; the ends stay pending until relinked.
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    // Drags the grabbed handle to a point in canvas coordinates.
    void moveTo(CanvasPoint point) override;
    // Arrows are never picked by a rubber band.
    int selectInRect(int x1, int y1, int x2, int y2) override;
    // The reaction, else with mode kAnyType a handle of the connector.
    Base* pointedBy(int x, int y, int mode) override;
    ArrowRep* clone() override;
    void draw(Canvas* canvas, int mode) override;
    // The connector with the end mark of at end, dotted when Immediate, grey from a disabled
    // source.
    void drawScaled(Canvas* canvas, float zoom);
    void anchorPoint(int handle, CanvasPoint* out) override;
    Base* getSelected() override;
    Base* getSelectedOfType(int filter) override;
    // Selects the arrow and its reaction; the source takes the arrow's count.
    void select(int n) override;
    // Relinks the pending ends in the arrow's logic.
    void resetModified() override;
    // Re-anchors the start, or attaches the end to the node under it, after a handle drag.
    int refresh() override;
    void forget(Base* object) override;
    // The reaction's error, else an Immediate arrow whose target cannot run at once.
    const char* checkErrors() override;
    int handleAt(int x, int y) override;
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    PointRep* getPoint(int kind) override;
    PointRep* addPoint(PointRep* point) override;
    int isPointFree(int kind) override;
    void dropPoint(int kind) override;
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result) override;
    void unselect() override;

    // Leaves the source at the bottom centre, done and not immediate.
    void attach(BaseObj* sourceObject);
    // Copies every field of from; the copy's reaction is its own, its id -1.
    void copyFrom(const ArrowRep* from);
    // Attaches the end: connected with a target, done and not immediate without.
    void setTarget(BaseObj* object, int anchor);
    // Sets the target without touching the anchor or telling the object; a synchro that was
    // the target drops the source from its inputs.
    void setTargetObject(BaseObj* object);
    // The anchor the start uses on the source.
    void setExitAnchor(int code);
    // Puts the reaction label a third of the way along the arrow.
    void placeReaction();
    // The arrow and its reaction take the node's selection count.
    void syncSelection(const Base* node);
    // The reaction label, when the reaction has a name.
    void drawReaction(Canvas* canvas, float zoom);

    ReactRep reaction;
    int32_t atEnd = kDone;
    int32_t immediate = 0;
    int32_t exitAnchor = kBottomCentre;

private:
    // The node under the end of the arrow, null for none or an exit point.
    BaseObj* nodeAtEnd();
    void dropFromSynchro();
};
