#pragma once

#include <cstdint>
#include <cstdio>

#include "core/Array.h"
#include "database/BaseList.h"
#include "database/CycleRate.h"
#include "database/GfxObjList.h"
#include "database/StateObj.h"
#include "model/behaviour/ReactRep.h"
#include "model/behaviour/RuleRep.h"

class KnowRep;

// One group of rules of a knowledge, run at its own rate: a cylinder in the knowledge's
// diagram whose x is the centre and y the top. Opened, the diagram shows its rules instead.
//
// Anchors: 1 top centre, 2 top left, 3 top right, 4 bottom centre, 5 bottom left, 6 bottom
// right; 2, 3, 5 and 6 resize it.
class CntxtRep : public StateObj, public CycleRate {
public:
    static constexpr int kType = 29;

    CntxtRep(int x, int y, const char* name);
    ~CntxtRep() override;

    int newId() override;
    // Deletes the rules, then the node.
    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    Base* pointedBy(int x, int y, int mode) override;
    CntxtRep* clone() override;
    void draw(Canvas* canvas, int mode) override;
    void anchorPoint(int handle, CanvasPoint* out) override;
    Base* getSelected() override;
    Base* getSelectedOfType(int filter) override;
    void select(int n) override;
    // The points tied again, the rules relinked, renumbered and unselected.
    void resetModified() override;
    void unlinkOwners() override;
    const char* checkErrors() override;
    int handleAt(int x, int y) override;
    // The class (1) and its bodies, tic() running the rules (3).
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result) override;
    const char* defaultCondition() override;
    const char* defaultLocalData() override;
    const char* defaultIncludes() override;
    void unselect() override;
    void fade() override;
    int rtLeave(const RuntimeMsg* record) override;
    int rtEnter(const RuntimeMsg* record) override;
    void defaultSize() override;
    int kindOperation() override { return 0; }

    int isResizeHandle(int handle) const { return handle == 2 || handle == 3 || handle == 5 || handle == 6; }
    int anchorForPoint(int handle) const { return handle == 2 ? 1 : handle == 3 ? 4 : -1; }
    // A new rule for type 30 with its id, appended and numbered; null for another type.
    RuleRep* newRule(int type, const char* name);
    // Appends the rule and numbers the rules; a rule without an id gets one.
    void addRule(RuleRep* rule);
    void removeRule(RuleRep* rule, int mode);
    void moveRuleUp(RuleRep* rule);
    void moveRuleDown(RuleRep* rule);
    // Names the rules by their place and lays them out in a column from y 80.
    void renumberRules();
    // Widens every rule box to 0.85 of the main window's diagram tab control, one row high.
    void fitRules();
    void unselectRules();
    int endDrag();
    void copyTo(CntxtRep* other);
    // The knowledge that holds the context.
    BaseObj* knowledge() const { return ownerKnowledge; }

    DArray<RuleRep> rules{"CntxtRep::rules"};
    ReactRep reaction;
    int32_t open = 0;
    CanvasPoint corners[4] = {};  // the ends of the sides as last computed, zoomed: top left, top right, bottom left, bottom right

private:
    void writeDeclaration(FILE* out);
    void writeMethods(FILE* out);
    int cap() const { return width / 6; }
    void computeCorners();
    void drawOpen(Canvas* canvas, int mode);
    void drawClosed(Canvas* canvas, int mode);
    RuleRep* ruleNamed(const char* text) const;
    int ruleIndex(const RuleRep* rule) const;
};

// The contexts of a knowledge, in name order.
class CntxtList : public BaseList {
public:
    CntxtList() = default;
    ~CntxtList() override;

    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &members; }

    CntxtRep* newContext(BaseObj* knowledge, int x, int y, const char* name);
    // A new id when it has none and a free name, then added in name order.
    CntxtRep* add(CntxtRep* context);
    // "%d\n" and that many records, appended; 0 with nothing added when one is broken.
    int load(FILE* file, int version);
    // Empties other and fills it with copies.
    void copyTo(CntxtList* other);
    void setOwner(BaseObj* knowledge);
    void closeAll();
    void unselectAll();
    // Deletes every context.
    void clean();
    // The context classes (1), context_tbl (32), createContext (2), bodies (3); the point codes
    // go to the contexts' entry and exit points.
    void generate(FILE* out, int code, KnowRep* knowledge);

    GfxObjList members{"CntxtList"};
};
