/*
 * Holds, checks, draws and stores a reaction in three layers: an event name with its scope, a
 * value that makes it a fact, and a diagram item on top. The saves nest through these layers, and
 * the loads must read the same fields in the same order, with branches for older records. Names
 * pass through the virtual setName, whose override here turns a reaction with an empty name into
 * type 0, which can be neither hit nor selected. drawScaled leaves its zoom in scale, and
 * pointedBy relies on it to convert mouse positions.
 */
#include "model/behaviour/ReactRep.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/FileLimits.h"
#include "core/Canvas.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/BaseObj.h"
#include "database/ObjectRecord.h"
#include "model/behaviour/ArrowRep.h"
#include "core/FormatVersion.h"

namespace {

constexpr int kGroupScope = 2;
// Colours hold red in the lowest byte, so 0xFF0000 is blue and 0x0000FF is red.
constexpr int kSelectedColour = 0xFF0000;
constexpr int kErrorColour = 0x0000FF;
constexpr int kCircleBrush = 0xEDF000;
constexpr int kLabelBrush = 0xEEEEEE;
constexpr int kStem = 13;
constexpr int kRadius = 4;
constexpr int kLabelAbove = 26;
constexpr int kLabelBelow = 10;

}  // namespace

EvtObj::~EvtObj()
{
    std::free(argument);
}

// For example " go;  stop " becomes "go,stop". The text may be eventName itself: the write
// position never overtakes the read position, so the name can be normalised in place.
void EvtObj::setName(const char* text)
{
    // One pass to the form a second pass keeps: ';' is ',', no space after a comma, one
    // space for a run of spaces, no blank at either end, also after the cut to the field.
    size_t length = 0;
    for (const char* c = text ? text : ""; *c && length + 1 < sizeof eventName; ++c) {
        const char ch = *c == ';' ? ',' : *c;
        if (length == 0 ? ch == ' ' || ch == '\t' : ch == ' ' && std::strchr(", ", eventName[length - 1]))
            continue;
        eventName[length++] = ch;
    }
    while (length > 0 && (eventName[length - 1] == ' ' || eventName[length - 1] == '\t'))
        --length;
    eventName[length] = 0;
}

void EvtObj::setEvent(int scopeCode, const char* text)
{
    // The argument is owned here. The old one is freed before text is copied, so text must not
    // point to this object's own argument.
    scope = scopeCode;
    std::free(argument);
    argument = text && *text ? strAlloc(text) : nullptr;
}

void EvtObj::copyTo(EvtObj* other) const
{
    std::memcpy(other->eventName, eventName, sizeof eventName);
    other->setEvent(scope, argument);
}

void EvtObj::save(FILE* file) const
{
    // The length tells load whether an argument string follows; with 0 no string is written for
    // it.
    saveNumbers(file, scope, argument ? static_cast<int32_t>(std::strlen(argument)) : 0);
    if (argument)
        saveString(file, argument);
    saveString(file, eventName);
}

int EvtObj::load(FILE* file, int version)
{
    int32_t scopeCode = 0;
    int32_t length = 0;
    // Older records carry the scope alone. The length then stays 0, so the event ends up without
    // an argument.
    bool read = version >= kVersionScopeArgument ? loadNumbers(file, scopeCode, length) == 2
                                                 : loadNumbers(file, scopeCode) == 1;
    if (!read)
        return recordBroken(eventName, "the scope of an event");
    // Records from before the group scope used code 2 for the scope that is now 3. Codes from 2 up
    // move by one and 0 and 1 stay.
    if (version < kVersionGroupScope && scopeCode >= kGroupScope)
        ++scopeCode;
    setEvent(scopeCode, length ? loadString(file) : nullptr);
    return loadName(file);
}

int EvtObj::loadName(FILE* file)
{
    // The call is virtual, so loading a reaction runs ReactRep::setName and an empty name also
    // sets its type to 0.
    setName(loadString(file));
    // Read from "@***" the name is "***", which its string token would write as none.
    return keptByStringToken(eventName) ? 1 : recordBroken(eventName, "an event name that a string token keeps");
}

void FctObj::copyTo(FctObj* other) const
{
    EvtObj::copyTo(other);
    other->value = value;
}

void FctObj::save(FILE* file) const
{
    EvtObj::save(file);
    saveNumbers(file, value);
    saveString(file, eventName);
}

int FctObj::load(FILE* file, int version)
{
    if (!EvtObj::load(file, version))
        return 0;
    if (loadNumbers(file, value) != 1)
        return recordBroken(eventName, "the value of a fact");
    // The name stands in the record a second time, after the value, and this second reading is the
    // one that remains.
    return loadName(file);
}

ReactRep::ReactRep() : Base(0, nullptr) {}

ReactRep::ReactRep(const ReactRep& other) : Base(0, nullptr)
{
    // copyTo is not const, hence the cast.
    const_cast<ReactRep&>(other).copyTo(this);
}

void ReactRep::save(FILE* file)
{
    saveNumbers(file, x, y);
    Base::save(file);
    FctObj::save(file);
}

int ReactRep::load(FILE* file, int version)
{
    if (version >= kVersionReactionPosition) {
        if (loadNumbers(file, x, y) != 2 || !inDiagramReach(x, y))
            return recordBroken(name, "the position of a reaction");
        if (!Base::load(file, version))
            return 0;
    } else if (loadNumbers(file, type) != 1) {
        return recordBroken(name, "the type of a reaction");
    }
    if (!FctObj::load(file, version))
        return 0;
    setName(eventName);
    return 1;
}

void ReactRep::translate(int dx, int dy)
{
    x += dx;
    y += dy;
}

void ReactRep::moveTo(CanvasPoint point)
{
    x = point.x;
    y = point.y;
}

int ReactRep::selectInRect(int x1, int y1, int x2, int y2)
{
    // Strictly inside, so a point on the border does not count. The selection itself is left
    // unchanged.
    return x1 < x && x < x2 && y1 < y && y < y2;
}

Base* ReactRep::pointedBy(int px, int py, int)
{
    if (type == 0)
        return nullptr;
    // Mouse positions are in zoomed units and are divided by the zoom of the last drawing. With x
    // at 100 and a scale of 2, px 209 gives 104 and hits, while 210 gives 105 and misses.
    const int ux = static_cast<int>(px / scale);
    const int uy = static_cast<int>(py / scale);
    return std::abs(ux - x) <= 4 && std::abs(uy - y) <= 4 ? this : nullptr;
}

ReactRep* ReactRep::clone()
{
    return new ReactRep(*this);
}

void ReactRep::draw(Canvas* canvas, int mode)
{
    drawScaled(canvas, static_cast<float>(mode));
}

void ReactRep::drawScaled(Canvas* canvas, float zoom)
{
    scale = zoom;
    // The offset is added before scaling, so the stem and the circle grow with the zoom.
    const auto at = [zoom](int value) { return static_cast<int>(std::lround(value * zoom)); };
    const bool inError = checkErrors() != nullptr;
    // Selection hides the error in the line colour, but the circle is still filled with the error
    // colour.
    const int colour = selected >= 1 ? kSelectedColour : inError ? kErrorColour : 0;
    const bool above = orientation > 0;
    canvas->setPenColor(colour);
    canvas->moveTo(at(x), at(y));
    canvas->lineTo(at(x + kStem), at(above ? y - kStem : y + kStem));
    if (zoom < 1.0f)
        return;
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(inError ? kErrorColour : kCircleBrush);
    canvas->setFontColor(colour);
    canvas->ellipse(at(x - kRadius), at(y - kRadius), at(x + kRadius), at(y + kRadius));
    if (type != kEventReaction && type != kFactReaction)
        return;
    // A name of 31 characters, the letter, two brackets and the end mark take 35 of the 36 bytes.
    char label[EvtObj::kNameSize + 4];
    std::snprintf(label, sizeof label, "%c(%s)", type == kEventReaction ? 'e' : 'f', eventName);
    canvas->setBrushColor(kLabelBrush);
    canvas->textOut(at(x + kStem), at(above ? y - kLabelAbove : y + kLabelBelow), label);
}

void ReactRep::anchorPoint(int, CanvasPoint* out)
{
    *out = {x, y};
}

void ReactRep::select(int n)
{
    // Zero clears the selection and other values add to it, so two calls with 1 leave 2. A
    // reaction of type 0 stays unselected.
    selected = type == 0 || n == 0 ? 0 : static_cast<int16_t>(selected + n);
}

const char* ReactRep::checkErrors()
{
    if (eventName[0] && scope == 0)
        return "Invalid Scope!";
    // The group can only be checked against a BaseObj owner; a reaction without one, such as a
    // fresh copy, passes.
    auto* holder = dynamic_cast<BaseObj*>(owner);
    if (scope != kGroupScope || !argument || !holder)
        return nullptr;
    if (holder->hasFolder() && holder->inFolderPath(argument))
        return nullptr;
    const Root* named = holder;
    // A reaction on an arrow is reported under the name of the arrow's source, when it has one.
    if (auto* arrow = dynamic_cast<ArrowRep*>(holder); arrow && arrow->source)
        named = arrow->source;
    // The fixed text of the message takes 29 characters, which the 32 covers.
    size_t size = std::strlen(named->name) + std::strlen(argument) + 32;
    char* message = strGetNew(static_cast<int>(size));
    std::snprintf(message, size + 1, "React of <%s> Group(%s) unknown!\n", named->name, argument);
    return message;
}

const char* ReactRep::conditionText()
{
    return nullptr;
}

void ReactRep::setName(const char* text)
{
    EvtObj::setName(text);
    if (!text || !*text)
        type = 0;
}

void ReactRep::copyTo(ReactRep* other)
{
    other->value = value;
    EvtObj::copyTo(other);
    Base::copyTo(other);
    // Set after Base::copyTo, so the copy ends without an id or an owner whatever that call did to
    // them.
    other->id = -1;
    other->x = x;
    other->y = y;
    other->owner = nullptr;
}

int ReactRep::findText(const char* search, const char* replacement, int replace, int byName,
                       KArray<Root>* result)
{
    int hits = Base::findText(search, replacement, replace, byName, result);
    // The event name must equal search exactly, case included: "go" does not count in "go,stop".
    // It is counted but neither replaced nor added to result here.
    return hits + (search && std::strcmp(eventName, search) == 0 ? 1 : 0);
}
