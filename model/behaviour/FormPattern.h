#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "database/SimpleObj.h"
#include "model/behaviour/PatternItems.h"

class Canvas;

// One place of a formation, in metres around the pattern origin: x to the right, y ahead, z up.
// The first slot is the master; the others carry their bearing (radians clockwise from ahead),
// elevation and distance from it.
struct FormSlot {
    void save(FILE* file) const;
    int load(FILE* file);
    // The slot's mark at a screen point: red for the master, else blue, with its number.
    void draw(Canvas* canvas, int sx, int sy) const;

    int32_t number = 0;
    int32_t master = 0;
    int32_t selected = 0;
    float bearing = 0.0f;
    float elevation = 0.0f;
    float distance = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// An axis of the open view of a formation.
struct FormAxis {
    float min = -100.0f;
    float max = 100.0f;
    float step = 10.0f;
    char unit[80] = "m";
};

// A formation: a box in its pattern's diagram and, opened, a metric plane of its slots, drawn
// with 50-pixel margins in the diagram pane.
class FormPattern : public SimpleObj {
public:
    static constexpr int kType = 99;
    static constexpr int kMargin = 50;

    FormPattern(int x, int y, const char* name);
    explicit FormPattern(const FormPattern& other);
    FormPattern& operator=(const FormPattern&) = delete;

    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // With check, a name another item of the pattern carries is refused with a message.
    int rename(const char* text, int check) override;
    // Open: the view offsets; closed: the box moves.
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    // Open: selects the slots within 5 pixels and answers the formation, hit or not.
    Base* pointedBy(int x, int y, int mode) override;
    FormPattern* clone() override;
    void draw(Canvas* canvas, int mode) override;
    Base* getSelected() override;
    void resetModified() override;
    void unlinkOwners() override {}
    void relink(GfxObjList*) override { hitPart = -1; }
    // "Formation F of P is empty!" without slots.
    const char* checkErrors() override;
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    PointRep* getPoint(int) override { return nullptr; }
    PointRep* addPoint(PointRep*) override { return nullptr; }
    int isPointFree(int) override { return 0; }
    void dropPoint(int) override {}
    void unselect() override;
    // The size of the formation picture.
    void defaultSize() override;
    int isEnabled() override { return !disabled; }
    int isDisabled() override { return disabled; }
    int kindOperation() override { return 0; }
    static bool isResizeCorner(int handle) { return handle == 1 || handle == 3 || handle == 5 || handle == 7; }

    // The axes from the wideness, then every slot's bearing, elevation and distance.
    void computeSlots();
    // Keeps the old wideness for one of 0 or less or not finite; false then.
    bool setWideness(float value);
    // Appends the slot (owned), the master when it is the first.
    void appendSlot(const FormSlot& slot);
    // A slot at the plane point of a screen point.
    void addSlot(int sx, int sy);
    // Removes the slot at the index, renumbers and makes the first the master.
    void removeSlot(int index);
    int deleteSelectedSlots();
    // Moves the selected slots by a screen delta.
    void moveSelectedSlots(int dx, int dy);
    void moveSelectedSlotTo(int sx, int sy);
    FormSlot* getSelectedSlot();
    int countSelectedSlots() const;
    void clearSlotSelection();

    float screenToX(int sx) const;
    float screenToY(int sy) const;
    int xToScreen(float px) const;
    int yToScreen(float py) const;

    // The pattern that holds the formation.
    BaseObj* pattern() const { return ownerPattern; }

    float wideness = 100.0f;
    FormAxis xAxis;
    FormAxis yAxis;
    int32_t disabled = 0;
    std::vector<FormSlot> formSlots;
    int32_t open = 0;
    int32_t bandCount = 0;
    int32_t viewX = 0;
    int32_t viewY = 0;

private:
    void renumber();
    void drawOpen(Canvas* canvas);
    void drawGrid(Canvas* canvas);
    void drawBox(Canvas* canvas);
};

// The formations of a pattern, which it owns, unique by name and sorted by name.
class FormPtnList : public PatternItems<FormPattern> {
public:
    FormPtnList() : PatternItems("FormPtnList", "formations") {}

    FormPattern* createFormation(BaseObj* owner, int x, int y, const char* name);
    // Every formation closed, its slots unselected and recomputed.
    void closeAll();
    // Passes 1, 91, 2 and 3 handed to every formation; pass 1 first writes "\n\n".
    void generate(FILE* out, int pass);
};

// The error dialog of a checked rename to a name an item of the pattern carries; 0.
int refuseItemName(const BaseObj* pattern, const char* name);
