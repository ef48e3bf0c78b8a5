#pragma once

#include <cstdint>
#include <cstdio>

#include "core/Canvas.h"
#include "database/OperObj.h"
#include "model/behaviour/ItemList.h"

class ArrowRep;

// The decision node of a logic diagram: a small filled triangle pointing up, centred on
// (x, y), its name and "?" to its right. Its code answers YES or NO and the flow leaves
// through the yes arrow or the no arrow, which leave its right and left corners (swapped
// while inverted). Arrows of other nodes attach only at its top.
class ChoiceRep final : public OperObj {
public:
    static constexpr int kType = 9;
    enum Corner { kTop = 1, kRight = 2, kLeft = 3 };

    ChoiceRep(int x = 0, int y = 0, const char* name = nullptr);
    // An empty choice without arrows, then a copy of other when one is given.
    explicit ChoiceRep(const ChoiceRep* other);
    ~ChoiceRep() override;
    ChoiceRep(const ChoiceRep&) = delete;
    ChoiceRep& operator=(const ChoiceRep&) = delete;

    int newId() override;
    void clear() override;
    // Both arrows, the corners, the invert flag, then the operator record.
    void save(FILE* file) override;
    // Replaces both arrows by the ones read.
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    ChoiceRep* clone() override;
    void draw(Canvas* canvas, int mode) override;
    void drawScaled(Canvas* canvas, float zoom);
    // 0 the centre, then the corners.
    void anchorPoint(int handle, CanvasPoint* out) override;
    Base* getSelected() override;
    void select(int n) override;
    void resetModified() override;
    int refresh() override;
    void forget(Base* object) override;
    int isImmediate() override { return 1; }
    // 1 within 10 units of the top, else -1.
    int handleAt(int x, int y) override;
    // The member declaration (1), dispatcher line (17) and body (3).
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    void setFolder(const char* path) override;
    const char* defaultCondition() override;
    void fade() override;
    int rtLeave(const RuntimeMsg* record) override;
    int rtEnter(const RuntimeMsg* record) override;
    void relink(GfxObjList* pasted) override;
    // The corners around the centre and the label anchor right of them; the box stays empty.
    void defaultSize() override;
    void setOwnerLogic(BaseObj* logic) override;
    void setLinkFree(int value) override;
    int leadsTo(const BaseObj* object) override;

    // Swaps the corners the arrows leave from.
    void setInvert(int flag);

    ArrowRep* yes = nullptr;
    ArrowRep* no = nullptr;
    CanvasPoint top;
    CanvasPoint right;
    CanvasPoint left;
    int32_t invert = 0;

private:
    // The centre and the label anchor from the corners.
    void placeCentre();
    void placeLabel();
    void dropArrows();
    void fadeArrows();
    void drawAt(Canvas* canvas, float zoom);
};

class ChoiceList final : public ItemList {
public:
    ChoiceList() : ItemList("ChoiceList", makeItem<ChoiceRep>) {}
    ~ChoiceList() override { clean(); }

    // The class "<L>_ChcDef" (1), choice_tbl (16), factory and cond() (2), bodies (3); the
    // point codes go to the choices' points.
    void generate(FILE* out, int code, LogkRep* logic) override;

protected:
    // Something leads into the choice and each arrow ends on a selected node or not connected.
    int isComplete(BaseObj* item) override;
};
