#pragma once

#include <cstdint>
#include <cstdio>

#include "database/BaseObj.h"
#include "database/CycleRate.h"
#include "model/behaviour/ReactRep.h"
#include "model/behaviour/TriggerRep.h"

// The entry point (kEntryPoint) or exit point (kExitPoint) of a diagram node or of another
// holder: a small circle joined to its owner by a stem, with the trigger that fires it, the
// rate of its condition and the reaction it throws.
class PointRep : public BaseObj, public TriggerRep, public CycleRate {
public:
    // Parts of the point found by the hit test.
    static constexpr int kStemHandle = 10;
    static constexpr int kCentre = 11;
    static constexpr int kStemMiddle = 12;
    static constexpr int kLabelSize = 256;

    // A point at (x, y) tied to its owner.
    PointRep(int x, int y, int kind, BaseObj* owner);
    // A copy of source tied to owner.
    PointRep(const PointRep& source, BaseObj* owner);
    PointRep& operator=(const PointRep&) = delete;
    ~PointRep() override;

    // New ids for the point and its reaction.
    int newId() override;
    // A synchro owner drops the point from its inputs first.
    void clear() override;
    // The owner (or "NULL"), the position line, the trigger, the reaction, the object record
    // and the rate. The point is filed and named after its owner first.
    void save(FILE* file) override;
    // Reads the record of any version; the owner read stays pending until resetModified.
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    PointRep* clone() override;
    void draw(Canvas* canvas, int mode) override;
    // The stem, the circle with its letters and, at a zoom of 1 or more, the trigger label.
    void drawScaled(Canvas* canvas, float zoom);
    // The middle of the stem, whatever the handle.
    void anchorPoint(int handle, CanvasPoint* out) override;
    Base* getSelected() override;
    Base* getSelectedOfType(int filter) override;
    void select(int n) override;
    // Finds a pending owner by name and type in the owner logic (none when it is not found);
    // without a logic the owner stays.
    void resetModified() override;
    // Re-anchors the stem on the owner after its handle was dragged.
    int refresh() override;
    // "Choose a Frequency!" for a condition rate without a period, else the reaction's error.
    const char* checkErrors() override;
    const char* conditionText() override;
    // 1 within 10 units of the centre or of the middle of the stem, else -1.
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

    // Copies every field of source; the copy has id -1 and no owner.
    void copyFrom(const PointRep& source);
    // Places the centre; the label anchor follows it.
    void setPosition(int px, int py);
    // Ties the point to owner and names it after it; with reowned set, the entry point of a
    // task stops being persistent.
    void setOwner(BaseObj* object, int reowned);
    // 1 for the point's own type and, unless an owner is pending, for its owner's type.
    int isType(int filter) const;

    ReactRep reaction;
    int32_t disabled = 0;
    int32_t ownerAnchor = -1;  // anchor code on the owner where the stem starts
    int32_t x = 0;
    int32_t y = 0;
    int32_t exitMode = 0;      // exits: 1 done, 2 quit, 3 suspend
    int32_t persistent = 0;    // entries: the point remains after activation
    BaseObj* pointOwner = nullptr;
    CanvasPoint handlePoint;   // free end of the stem while its handle is dragged
    char* pendingOwner = nullptr;
    int32_t pendingType = -1;  // -1: no owner pending
    CanvasPoint labelAnchor;
    char label[kLabelSize] = {};
    int16_t scrollMark = 0;    // set by a connector from the owner: the next anchor query unscrolls

private:
    CanvasPoint ownerAnchorPoint();
    // The line colour, one step of the highlight unless disabled.
    int lineColour();
    // Rebuilds the trigger label.
    void buildLabel();
    void drawLabel(Canvas* canvas, float zoom);
};

// Where the point tools place a point of the kind on the node: its anchor moved up and left
// for an entry, down and right for an exit.
CanvasPoint pointPlace(BaseObj& node, int kind, int anchor);

// The entry or exit point leaves its owner: deleted by it, or with MKEEP let go alive by a box
// that takes its points apart. 1 when the owner no longer holds it.
int releasePoint(BaseObj* item, int mode);
