/*
 * Holds one rule's three code sections and its after-fire action, saves and loads them, and draws
 * them as a stack of rows. A load can't resolve the context at once: it keeps the name and type
 * read, and relink later compares them with a candidate and drops the name. The right edge and the
 * bottom of the condition row are derived from the corner and the pane width, so placeEdges runs
 * again after each move and at each drawing. The total height depends on whether the else section
 * has text, and hit tests, rows and the action text all follow hasElse.
 */
#include "model/behaviour/RuleRep.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/FileLimits.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"
#include "launch/DiagramOffset.h"
#include "launch/LockIcon.h"
#include "model/behaviour/CntxtRep.h"
#include "workspace/WorkspaceState.h"

namespace {

// Blue sits in the high byte and red in the low one: kOrange, 0x0080FF, is red 255 and green 128.
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlue = 0xFF0000;
constexpr int kMagenta = 0xFF00FF;
constexpr int kOrange = 0x0080FF;
constexpr int kGreen = 0x008000;
constexpr int kPurple = 0x663399;
constexpr int kRowHeight = 25;
constexpr double kRowShare = 0.85;

} // namespace

// Has a side effect: a call below the full length uses up one step, so it belongs once in a
// drawing. With a fade length of 10, a highlight of 6 drops to 5 and gives orange, 5 drops to 4
// and gives green, and 1 drops to 0, after which the next call gives black. At 10 or more the
// counter is left alone.
int countdownColour(Base* object)
{
    if (object->selected >= 1)
        return kBlue;
    if (object->highlight == 0)
        return kBlack;
    const int length = programPreferences().highlightFade;
    if (object->highlight >= length)
        return kMagenta;
    --object->highlight;
    return object->highlight < length / 2 ? kGreen : kOrange;
}

RuleRep::RuleRep(CntxtRep* owningContext) : Base(kType, nullptr), context(owningContext)
{
    placeEdges();
}

// The cast picks the constructor that takes a context, as a bare nullptr would fit both. That
// constructor sets the type and the edges, so a null source still leaves a usable empty rule.
RuleRep::RuleRep(RuleRep* source) : RuleRep(static_cast<CntxtRep*>(nullptr))
{
    if (source)
        source->copyTo(this);
}

RuleRep::~RuleRep()
{
    std::free(pendingContext);
}

void RuleRep::clear()
{
    context = nullptr;
}

void RuleRep::placeEdges()
{
    fitTo(diagPaneWidth);
}

void RuleRep::fitTo(int width)
{
    // With x 20 and a width of 1000 the right edge is 20 + 850 = 870.
    right = x + static_cast<int>(kRowShare * width);
    conditionBottom = y + kRowHeight;
}

void RuleRep::setPos(int px, int py)
{
    x = px;
    y = py;
    placeEdges();
}

void RuleRep::setRestartTime(const char* text)
{
    // The field holds nine characters and the terminator, so "123:45:678" is kept as "123:45:67";
    // null gives an empty time.
    std::snprintf(restartTime, sizeof restartTime, "%s", text ? text : "");
    for (char* c = restartTime; *c; ++c)
        if (*c == ' ')
            *c = '_';
}

void RuleRep::save(FILE* file)
{
    saveNumbers(file, reserved, x, y, action);
    saveString(file, restartTime);
    // With a context two entries follow, name and type; without one the word NULL stands alone,
    // and load skips the type accordingly.
    if (context) {
        saveLine(file, context->name);
        saveNumbers(file, context->type);
    } else {
        std::fputs("NULL\n", file);
    }
    condition.save(file);
    thenCode.save(file);
    elseCode.save(file);
    Base::save(file);
}

int RuleRep::load(FILE* file, int version)
{
    // Read into locals so that a position off the diagram never reaches the rule; setPos then
    // derives the edges from the accepted one.
    int32_t px = 0;
    int32_t py = 0;
    if (loadNumbers(file, reserved, px, py, action) != 4 || !onDiagram(px, py))
        return recordBroken(name, "the position and the action of a rule");
    setRestartTime(loadString(file));
    setPos(px, py);
    char word[Root::kNameSize];
    if (!loadName(file, word))
        return recordBroken(name, "the context of a rule");
    // A second load without a relink in between would otherwise leak the earlier name.
    std::free(pendingContext);
    pendingContext = nullptr;
    context = nullptr;
    if (std::strcmp(word, "NULL") != 0) {
        if (loadNumbers(file, pendingType) != 1)
            return recordBroken(name, "the type of the rule's context");
        pendingContext = strAlloc(word);
    }
    condition.load(file, version);
    thenCode.load(file, version);
    elseCode.load(file, version);
    return Base::load(file, version);
}

// Gives the pending name one chance: it is freed whether or not the candidate matches, so the
// caller must pass the right context the first time. Without a pending name the present context
// stays.
void RuleRep::relink(CntxtRep* candidate)
{
    isNew = 0;
    if (!pendingContext)
        return;
    if (candidate && pendingType == CntxtRep::kType && std::strcmp(pendingContext, candidate->name) == 0)
        context = candidate;
    std::free(pendingContext);
    pendingContext = nullptr;
}

void RuleRep::copyTo(RuleRep* other)
{
    // Copying a rule onto itself would cost it its id and its context.
    if (!other || other == this)
        return;
    Base::copyTo(other);
    condition.copyTo(&other->condition);
    thenCode.copyTo(&other->thenCode);
    elseCode.copyTo(&other->elseCode);
    other->reserved = reserved;
    other->x = x;
    other->y = y;
    other->right = right;
    other->conditionBottom = conditionBottom;
    other->action = action;
    std::memcpy(other->restartTime, restartTime, sizeof restartTime);
    // Set after Base::copyTo, so that -1 stands whatever the base part copied.
    other->id = -1;
    other->context = nullptr;
}

RuleRep* RuleRep::clone()
{
    return new RuleRep(this);
}

int RuleRep::selectInRect(int x1, int y1, int x2, int y2)
{
    // The whole box must lie strictly inside the rectangle; the rule's coordinates are multiplied
    // by the scale to compare with it.
    if (x * scale > x1 && right * scale < x2 && y * scale > y1 && bottom() * scale < y2) {
        select(1);
        return 1;
    }
    return 0;
}

Base* RuleRep::pointedBy(int px, int py, int)
{
    hitPart = -1;
    if (px > x * scale && px < right * scale && py > y * scale && py < bottom() * scale) {
        hitPart = 0;
        return this;
    }
    return nullptr;
}

int RuleRep::endDrag()
{
    hitPart = -1;
    return 1;
}

// Any other handle leaves out untouched. Spline.cpp relies on this to notice a code that an object
// does not answer.
void RuleRep::anchorPoint(int handle, CanvasPoint* out)
{
    if (handle == 0)
        *out = {x, y};
    else if (handle == 1)
        *out = {right, conditionBottom};
}

const char* RuleRep::actionText() const
{
    switch (action) {
    case kDone: return strGetCopy("Trigger Once");
    case kRestartRule: return strGetCopy("Restart Rule");
    case kRestartRuleAfter: return strAdd("Restart Rule After ", restartTime);
    case kRestartContext: return strGetCopy("Restart Context");
    case kRestartContextAfter: return strAdd("Restart Context After ", restartTime);
    case kExitContext: return strGetCopy("Exit Context");
    case kExitKnowledge: return strGetCopy("Exit Knowledge");
    default: return nullptr;
    }
}

char* RuleRep::codeLine(const char* code)
{
    char* line = strGetCopy(code ? code : "");
    // Each break character becomes one blank, so "a\r\nb" shows two blanks between the letters and
    // the length is kept.
    for (char* c = line; *c; ++c)
        if (*c == '\r' || *c == '\n')
            *c = ' ';
    return line;
}

void RuleRep::draw(Canvas* canvas, int)
{
    placeEdges();
    const int l = x + getDiagOffsetX();
    const int t = y + getDiagOffsetY();
    const int r = right + getDiagOffsetX();
    const int b = t + kRowHeight;
    // The width is read before the colour call lowers the counter: a highlight of 2 still gets the
    // wide pen in this drawing.
    canvas->setPenWidth(highlight > 1 ? 2 : 1);
    canvas->setPenColor(countdownColour(this));
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(kWhite);
    canvas->setFontColor(kBlack);

    struct Row {
        int left, top, lineTop, keywordX, keywordY, clipTop, clipBottom, textX, textY;
        const char* keyword;
        const char* code;
        int divider;
    };
    // Then and Else are indented by 20 under If. With t at 100 the rows start at 100, 125 and 150
    // and end at 175, which agrees with the 75 that bottom() adds when there is an else section. A
    // change of row height must be made in both places.
    const Row rows[] = {
        {l, t, t, l + 5, t + 4, t + 1, b - 1, l + 25, t + 4, "If", condition.text, l + 20},
        {l + 20, b, b, l + 24, b + 4, b + 2, b + 24, l + 65, b + 5, "Then", thenCode.text, l + 60},
        {l + 20, b + 25, b + 26, l + 24, b + 29, b + 27, b + 49, l + 65, b + 30, "Else", elseCode.text, l + 60},
    };
    for (const Row& row : rows) {
        // The initial E marks the Else row; it is the last in the table, so leaving the loop skips
        // nothing else.
        if (row.keyword[0] == 'E' && !hasElse())
            break;
        canvas->rectangle(row.left, row.top, r, row.top + kRowHeight);
        canvas->moveTo(row.divider, row.lineTop);
        canvas->lineTo(row.divider, row.top + kRowHeight);
        canvas->setFontColor(kPurple);
        canvas->textOut(row.keywordX, row.keywordY, row.keyword);
        canvas->setFontColor(kBlack);
        canvas->textRect(row.divider + 1, row.clipTop, r - 1, row.clipBottom, row.textX, row.textY, codeLine(row.code));
    }
    canvas->textOut(l - 20, t + 4, std::to_string(id).c_str());
    // The text starts two units below the last row: t + 77 with an Else row, t + 52 without. An
    // unknown action gives null and no text.
    if (const char* text = actionText())
        canvas->textOut(l + 21, b + (hasElse() ? 52 : 27), text);
    if (locked)
        drawLockIcon(canvas, l - 30, t + 5, 1.0f);
}

const char* RuleRep::checkErrors()
{
    return context ? nullptr : strAdd(name, ": Cannot find corresponding knowledge!");
}

int RuleRep::findText(const char* search, const char* replacement, int replace, int byName,
                      KArray<Root>* result)
{
    // Rules are named by their place in the context, so a search by name finds nothing here.
    if (byName)
        return 0;
    // The sum runs the replacement in all three sections; a short-circuiting test would stop at
    // the first hit.
    int hits = condition.replace(search, replacement, replace) + thenCode.replace(search, replacement, replace)
               + elseCode.replace(search, replacement, replace);
    if (hits && result)
        result->addElem(this, UNIQ);
    return hits;
}
