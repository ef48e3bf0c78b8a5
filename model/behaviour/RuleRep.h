#pragma once

#include <cstdint>
#include <cstdio>

#include "database/Base.h"
#include "database/CodeItem.h"

class CntxtRep;

// The line colour of a context or a rule: blue while selected, black without highlight,
// magenta at the full highlight length; below it the counter goes down by one and the colour is
// orange in the upper half, green in the lower.
int countdownColour(Base* object);

// One If-Then(-Else) statement of a context. Its context lays the rules out in a column and
// names them by their place ("1", "2" ...); the rule view draws each as a stack of rows.
class RuleRep : public Base {
public:
    static constexpr int kType = 30;
    static constexpr int kTimeSize = 10;

    // After-fire actions.
    enum Action : int32_t {
        kDone = 1, kRestartRule, kRestartRuleAfter, kRestartContext, kRestartContextAfter,
        kExitContext, kExitKnowledge
    };

    explicit RuleRep(CntxtRep* context);
    // A copy of source without context.
    explicit RuleRep(RuleRep* source);
    ~RuleRep() override;
    RuleRep(const RuleRep&) = delete;
    RuleRep& operator=(const RuleRep&) = delete;

    // Drops the link to the context only.
    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    void translate(int, int) override {}
    void moveTo(CanvasPoint) override {}
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    RuleRep* clone() override;
    void draw(Canvas* canvas, int mode) override;
    // 0 the top-left corner; 1 the right end of the condition row.
    void anchorPoint(int handle, CanvasPoint* out) override;
    int endDrag();
    // "<name>: Cannot find corresponding knowledge!" without context.
    const char* checkErrors() override;
    const char* conditionText() override { return nullptr; }

    void setPos(int px, int py);
    // The box from its corner: width wide and one row high.
    void fitTo(int width);
    // Everything but the context; the other gets id -1.
    void copyTo(RuleRep* other);
    // Takes the context when it is the one named by the record just read.
    void relink(CntxtRep* candidate);
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result);
    // The restart time, cut to its field, blanks as '_'.
    void setRestartTime(const char* text);
    bool hasElse() const { return elseCode.text && *elseCode.text; }
    // The text of the after-fire action (pool), null for an unknown code.
    const char* actionText() const;
    // A pool copy of code with its line breaks as blanks.
    static char* codeLine(const char* code);

    CodeItem condition;
    CodeItem thenCode;
    CodeItem elseCode;
    float reserved = 1.0f;
    int32_t x = 0;
    int32_t y = 0;
    int32_t right = 0;
    int32_t conditionBottom = 0;
    int32_t action = kDone;
    char restartTime[kTimeSize] = "00:00:00";
    CntxtRep* context = nullptr;
    char* pendingContext = nullptr;  // heap, between a load and the relink
    int32_t pendingType = 0;

private:
    int bottom() const { return y + (hasElse() ? 75 : 50); }
    void placeEdges();
};
