/*
 * Gives the items of an object model diagram their shared behaviour: name, copying, saving and
 * loading, hit testing, dragging and drawing. Position and size are kept unscaled around a centre,
 * and fitBox derives from them the scaled box that hit tests, resizing and drawing read, so a
 * change of position, size or scale takes effect there only after the next fitBox. A press goes
 * through pointedBy, which leaves the part hit in hitPart, and moveTo then acts on that part.
 * drawBox and drawArrows set the scale, draw under the diagram's scroll offset and refit the box
 * at the end. The display options in omtDisplay decide, through isShown, what is drawn or can be
 * hit.
 */
#include "hla/som/OmtRep.h"

#include <cmath>
#include <cstring>
#include <ostream>
#include <numbers>

#include "core/CodeText.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/RecordPool.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/Database.h"
#include "database/DiagramGeometry.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtDef.h"
#include "hla/som/RecordRead.h"
#include "launch/DiagramOffset.h"
#include "launch/WarnBox.h"
#include "model/behaviour/NodeLook.h"

OmtDisplay omtDisplay;

namespace {

// A loaded OMT name equal to this tag, in any case, is replaced by the item's plain name.
constexpr const char* kNameTag = "==OmtRep==";
constexpr int kHandleReach = 10;
constexpr int kLeastSize = 5;
constexpr double kArrowHead = 10.0;
// Colours hold blue in the high byte and red in the low one, so 0xFF0000 is blue.
constexpr int kArrowBrush = 0xC0C0C0;
constexpr int kBlack = 0x000000;
constexpr int kBlue = 0xFF0000;
constexpr int kMagenta = 0xFF00FF;
constexpr int kRed = 0x0000FF;
constexpr int kOlive = 0x008080;
constexpr int kEntryColour = 0x663399;
constexpr int kPictureMark = 1112;
constexpr float kTextZoom = 0.75f;
constexpr int kHeaderHeight = 25;
constexpr int kEntryTop = 40;
constexpr int kEntryStep = 18;
constexpr int kEntryRoom = 20;

// The item list of the FOM tree that holds records of that kind.
const DArray<FomItem>* fomListOf(int kind)
{
    if (!currentHlaDef)
        return nullptr;
    // Any kind up to 1 gets the objects, negative ones too, so a caller sorts out "no kind" first,
    // as fomItem does.
    return kind <= 1 ? &currentHlaDef->objects : &currentHlaDef->interactions;
}

}  // namespace

bool isMomFlag(const char* flag)
{
    // A null flag counts as not set; case does not matter.
    return flag && strcasecmp(flag, "true") == 0;
}

bool hasHlaPrefix(const char* text)
{
    if (!text)
        return false;
    // Leading blanks and tabs are skipped, but case counts: "  HLAroot" has the prefix, "hlaRoot"
    // has not.
    text += std::strspn(text, " \t");
    return std::strncmp(text, "HLA", 3) == 0;
}

OmtRep::OmtRep(int16_t px, int16_t py, const char* text) : BaseObj(kType, "OmtRep"), x(px), y(py)
{
    // The texts must be set before setName, which compares the new name with omtName; the size
    // comes last, as its fitBox needs the position.
    presetTexts();
    setName(text);
    defaultSize();
}

OmtRep::OmtRep(OmtRep* source) : BaseObj(kType, "OmtRep")
{
    presetTexts();
    // A null source leaves an item with its texts preset only; no default size is given.
    if (source)
        source->copyTo(this);
}

void OmtRep::presetTexts()
{
    presetText(omtName, "");
    presetText(nameNotes, "");
    presetText(fomName, "");
}

OmtRep::~OmtRep()
{
    database().forget(this);
}

void OmtRep::setName(const char* text)
{
    // Null or the present name changes nothing. The comparison is with the raw text, before
    // identName has turned it into the form that is stored.
    if (!text || std::strcmp(text, omtName) == 0)
        return;
    setItemField(omtName, identName(text), name, "OMT name");
}

const char* OmtRep::kindText(int code)
{
    static constexpr const char* kNames[] = {"Enumeration", "Complex", "Class", "Interaction", "Infos",
                                             "Variant",     "Array",   "Basic", "Simple",      "Note"};
    return code >= 0 && code < static_cast<int>(std::size(kNames)) ? kNames[code] : "???";
}

void OmtRep::copyTo(BaseObj* other)
{
    BaseObj::copyTo(other);
    other->BaseCode::owner = other;
    auto* target = dynamic_cast<OmtRep*>(other);
    // The base part is copied by now, even onto an object that is no OmtRep; only the fields below
    // need the type.
    if (!target)
        return;
    target->kind = kind;
    std::memcpy(target->omtName, omtName, sizeof omtName);
    std::memcpy(target->nameNotes, nameNotes, sizeof nameNotes);
    std::memcpy(target->momFlag, momFlag, sizeof momFlag);
    target->x = x;
    target->y = y;
    target->width = width;
    target->height = height;
    target->depth = depth;
    target->highlighted = highlighted;
    target->box = box;
    target->visiting = visiting;
    target->errorCode = errorCode;
    target->fomKind = fomKind;
    std::memcpy(target->fomName, fomName, sizeof fomName);
    // The copy does not take over the source's id: -1 marks it as having none yet.
    target->id = -1;
}

FomItem* OmtRep::fomItem() const
{
    // The link to the FOM tree is kept as kind and name and looked up on each call, so no pointer
    // can outlive the tree. No tree, no link or no match gives null; of two equal names the first
    // wins.
    const DArray<FomItem>* list = fomKind < 0 ? nullptr : fomListOf(fomKind);
    if (list)
        for (FomItem* item : *list)
            if (item->kind == fomKind && std::strcmp(item->name, fomName) == 0)
                return item;
    return nullptr;
}

void OmtRep::setFomItem(const FomItem* item)
{
    fomKind = item ? item->kind : -1;
    setField(fomName, item ? item->name : "");
}

void OmtRep::save(FILE* file)
{
    // The order of the writes is the file format: load reads name, flag, notes and box line in the
    // same order.
    BaseObj::save(file);
    // An empty name is written as the empty token: an empty line would be skipped on reading.
    if (omtName[0])
        saveLine(file, omtName);
    else
        saveString(file, omtName);
    saveString(file, momFlag);
    saveString(file, nameNotes);
    saveNumbers(file, x, y, width, height);
}

int OmtRep::load(FILE* file, int version)
{
    if (!BaseObj::load(file, version))
        return 0;
    // Files before this version have no line for the OMT name, so the plain name serves; reading
    // one here would swallow the MOM flag.
    if (version < kVersionOmtName) {
        setField(omtName, name);
    } else {
        if (!loadField(file, omtName, name, "OMT name"))
            return 0;
        // The name goes back as the word of its own line: a blank, CR or LF in it would cut it.
        if (std::strpbrk(omtName, " \r\n"))
            return readFailure(file, "an OMT name without blanks");
        if (strcasecmp(omtName, kNameTag) == 0)
            setField(omtName, name);
    }
    const char* flag = nextToken(file, "MOM flag");
    if (!flag)
        return 0;
    // An empty flag becomes "False"; only a missing token fails the load. Fields read before a
    // failure keep their new values.
    setItemField(momFlag, flag[0] ? flag : "False", omtName, "MOM flag");
    if (!loadField(file, nameNotes, omtName, "name notes")
        || !loadLine(file, "the OMT box line", x, y, width, height))
        return 0;
    // The box is not in the file, so it is derived from the numbers just read; without a canvas
    // the size stays as stored.
    fitBox(nullptr);
    return 1;
}

int OmtRep::rename(const char* text, int)
{
    setName(text);
    return 1;
}

void OmtRep::describe(std::ostream& out)
{
    out << "Omt <" << omtName << ">: \n";
}

void OmtRep::translate(int dx, int dy)
{
    // Only the centre moves; the caller calls fitBox when the box has to follow, as drawLink does.
    x = static_cast<int16_t>(x + dx);
    y = static_cast<int16_t>(y + dy);
}

void OmtRep::defaultSize()
{
    width = 100;
    height = 50;
    fitBox(nullptr);
}

void OmtRep::fitBox(Canvas* canvas)
{
    // With a canvas the item may grow to hold its name, but it never shrinks: a text 120 wide
    // makes a width of 100 into 130, while one 95 wide leaves it at 100.
    if (canvas) {
        const int cx = canvas->textWidth(omtName);
        const int cy = canvas->textHeight(omtName);
        if (width < cx)
            width = static_cast<int16_t>(cx + 10);
        if (height < cy)
            height = static_cast<int16_t>(cy + 10);
    }
    // Example: x 200, width 100 and scale 0.5 give left 75 and right 125. The halves are whole
    // numbers, so a width of 101 yields the same box as 100.
    const int h = width / 2;
    const int v = height / 2;
    box.left = static_cast<int32_t>((x - h) * scale);
    box.top = static_cast<int32_t>((y - v) * scale);
    box.right = static_cast<int32_t>((x + h) * scale);
    box.bottom = static_cast<int32_t>((y + v) * scale);
}

void OmtRep::anchorPoint(int handle, CanvasPoint* out)
{
    // Handle 0 is the centre; 1 to 8 run clockwise from the top left corner, so odd ones are
    // corners and even ones the middles of the sides. Points are unscaled, and another handle
    // leaves out untouched.
    const int h = width / 2;
    const int v = height / 2;
    static constexpr int kDx[] = {0, -1, 0, 1, 1, 1, 0, -1, -1};
    static constexpr int kDy[] = {0, -1, -1, -1, 0, 1, 1, 1, 0};
    if (handle < 0 || handle > 8)
        return;
    *out = {x + kDx[handle] * h, y + kDy[handle] * v};
}

int OmtRep::handleAt(int px, int py)
{
    // The lowest handle in reach wins, so in a very small item the centre hides the corners.
    for (int code = 0; code <= 8; ++code) {
        CanvasPoint anchor{};
        anchorPoint(code, &anchor);
        if (isNear(anchor, px, py, kHandleReach))
            return code;
    }
    return -1;
}

int OmtRep::isShown() const
{
    // Highlighting brings a MOM item back even while MOM items are hidden, but the tab's kind must
    // still match.
    if (omtDisplay.hideMom && isMom() && !highlighted)
        return 0;
    static constexpr int kTabKinds[] = {kOmtClass, kOmtInteraction, kOmtEnum,   kOmtComplex, kOmtVariant,
                                        kOmtArray, kOmtBasic,       kOmtSimple, kOmtNote};
    const int tab = omtDisplay.currentTab;
    // The tab is an index into the table: tab 2 shows enumerations only. A tab outside it shows
    // every kind.
    return tab < 0 || tab >= static_cast<int>(std::size(kTabKinds)) || kind == kTabKinds[tab];
}

Base* OmtRep::pointedBy(int px, int py, int)
{
    if (!isShown())
        return nullptr;
    // Corners are tested before the inside because their reach extends beyond the box. A press
    // inside the box but off the corners becomes part 0, a move of the whole item, even near the
    // middle of a side.
    hitPart = static_cast<int16_t>(handleAt(px, py));
    if (isCorner(hitPart))
        return this;
    if (box.left < px && px < box.right && box.top < py && py < box.bottom) {
        hitPart = 0;
        return this;
    }
    return nullptr;
}

int OmtRep::selectInRect(int x1, int y1, int x2, int y2)
{
    // The item must lie wholly within the rectangle, edges not touching, and x1, y1 must be the
    // upper left corner: one given the other way round selects nothing.
    if (!isShown() || !(x1 < box.left && x2 > box.right && y1 < box.top && y2 > box.bottom))
        return 0;
    select(1);
    return 1;
}

void OmtRep::moveTo(CanvasPoint point)
{
    const auto mx = static_cast<int16_t>(point.x / scale);
    const auto my = static_cast<int16_t>(point.y / scale);
    // The distance from the centre is recorded for locked items as well; only the move itself is
    // held back.
    dragDx = mx - x;
    dragDy = my - y;
    if (locked)
        return;
    // The centre follows by half the change, so the opposite edge stays put. At scale 1, with x
    // 100 and width 100, dragging the left edge from 50 to 60 gives width 90 and x 105: the right
    // edge stays at 150.
    auto grow = [](int16_t& size, int16_t& centre, int by) {
        size = static_cast<int16_t>(size + by);
        centre = static_cast<int16_t>(centre + by / 2);
    };
    auto shrink = [](int16_t& size, int16_t& centre, int by) {
        size = static_cast<int16_t>(size - by);
        centre = static_cast<int16_t>(centre + by / 2);
    };
    // The change is measured from box, which is not refitted here, so fitBox has to run between
    // two calls or the same distance is applied twice.
    switch (hitPart) {
    case 1:
        shrink(width, x, mx - box.left);
        shrink(height, y, my - box.top);
        break;
    case 3:
        grow(width, x, mx - box.right);
        shrink(height, y, my - box.top);
        break;
    case 5:
        grow(width, x, mx - box.right);
        grow(height, y, my - box.bottom);
        break;
    case 7:
        shrink(width, x, mx - box.left);
        grow(height, y, my - box.bottom);
        break;
    default:
        // Part 0 or none puts the centre on the pointer; the middles of the sides do nothing.
        if (hitPart <= 0) {
            x = mx;
            y = my;
        }
        return;
    }
    if (width < kLeastSize)
        width = kLeastSize;
    if (height < kLeastSize)
        height = kLeastSize;
}

void OmtRep::drawLink(OmtRep* other, PenStyle style, Canvas* canvas, float zoom)
{
    const int offsetX = getDiagOffsetX();
    const int offsetY = getDiagOffsetY();
    const bool scrolled = isDiagOffset();
    // The other item is shifted by the scroll offset for the time of the drawing and shifted back
    // below; both steps must stay paired, or it would wander with each redraw.
    if (scrolled) {
        other->translate(offsetX, offsetY);
        other->fitBox(canvas);
    }
    const CanvasPoint p{x, y};
    const CanvasPoint q{other->x, other->y};
    const int dx = p.x - q.x;
    const int dy = p.y - q.y;
    bool flat = false;
    bool sloped = false;
    // Items exactly above one another skip the division and count as steep.
    if (dx != 0) {
        const double a = std::fabs(std::atan(static_cast<double>(dy) / dx));
        flat = a < std::numbers::pi / 4;
        sloped = a > std::numbers::pi / 6;
    }
    int start;
    int end;
    if (flat) {
        // Below 45 degrees the arrow enters the other item's side, but above 30 it leaves from the
        // top or bottom. From (0,0) to (100,80) the angle is about 39 degrees: handle 6 to handle
        // 8. To (100,20) it is 11 degrees: handle 4 to handle 8.
        start = sloped ? (q.y < p.y ? 2 : 6) : (q.x < p.x ? 8 : 4);
        end = q.x < p.x ? 4 : 8;
    } else {
        const bool above = q.y < p.y;
        start = above ? 2 : 6;
        // A steep arrow ends at the nearer corner when this centre lies beside the other box, else
        // at the middle of its facing edge.
        if (x < other->box.left)
            end = above ? 7 : 1;
        else if (x > other->box.right)
            end = above ? 5 : 3;
        else
            end = above ? 6 : 2;
    }
    CanvasPoint from{};
    CanvasPoint to{};
    anchorPoint(start, &from);
    other->anchorPoint(end, &to);
    int32_t head[6] = {to.x, to.y, to.x, to.y, to.x, to.y};
    drawArrowHead(from.x, from.y, to.x, to.y, head, zoom, kArrowHead, 0);
    canvas->setPenStyle(style);
    canvas->setBrushColor(kArrowBrush);
    const CanvasPoint a = zoomed(from, zoom);
    const CanvasPoint b = zoomed(to, zoom);
    canvas->moveTo(a.x, a.y);
    canvas->lineTo(b.x, b.y);
    const CanvasPoint triangle[3] = {{head[0], head[1]}, {head[2], head[3]}, {head[4], head[5]}};
    canvas->polygon(triangle, 3);
    if (scrolled) {
        other->translate(-offsetX, -offsetY);
        other->fitBox(canvas);
    }
}

void OmtRep::warnCrossReference(const char* label)
{
    guiLogPrintf("Warning: cross-references of %s(%s)!\n", label, omtName);
    WarnBox::show();
}

void OmtRep::markTypes(OmtDef& model, int level, const char* typeName)
{
    model.markDepthOf(typeName, level);
}

void OmtRep::drawBox(Canvas* canvas, float zoom, int fill, const std::vector<const char*>& entries,
                     const KArray<OmtRep>* usedTypes)
{
    if (!isShown())
        return;
    // The scale is set before any fitBox, which multiplies by it.
    scale = zoom;
    drawScrolled(this, [&] {
        fitBox(canvas);
        canvas->setPenWidth(highlight > 1 ? 2 : 1);
        int pen = kBlack;
        // Selection outranks highlighting, and both outrank errors; checkErrors runs only when
        // neither of the two applies.
        if (selected >= 1)
            pen = kBlue;
        else if (highlighted)
            pen = kMagenta;
        else if (checkErrors())
            pen = kRed;
        canvas->setPenColor(pen);
        canvas->setBrushColor(fill);
        canvas->setPenStyle(PenStyle::Solid);
        canvas->rectangle(box.left, box.top, box.right, box.bottom);
        const int header = box.top + static_cast<int>(kHeaderHeight * zoom);
        canvas->moveTo(box.left, header);
        canvas->lineTo(box.right, header);
        if (zoom > kTextZoom) {
            canvas->setFontColor(kBlack);
            canvas->textOut(box.left + 5, box.top + 5, omtName);
            canvas->setFontColor(kEntryColour);
            int line = box.top + kEntryTop;
            for (const char* entry : entries) {
                // Entries keep a fixed step at any zoom, and those without room are dropped. A box
                // 100 high holds three, at 40, 58 and 76; a fourth at 94 would need 114.
                if (line + kEntryRoom > box.bottom)
                    break;
                canvas->textOut(box.left + 10, line, entry);
                line += kEntryStep;
            }
        }
        if (selected >= 1 || mapMark) {
            if (mapMark == kPictureMark)
                drawNodeMarks(canvas, this, {0, 1, 2, 3, 4, 5, 6, 7, 8}, zoom);
            else
                drawNodeMarks(canvas, this, {1, 3, 5, 7}, zoom);
        }
        if (usedTypes && selected >= 1)
            for (OmtRep* used : *usedTypes)
                if (used->isShown())
                    drawLink(used, PenStyle::Dot, canvas, zoom);
    });
    // Refitted outside the scrolled drawing, since pointedBy and selectInRect test against the box
    // left here.
    fitBox(canvas);
}

void OmtRep::drawArrows(Canvas* canvas, float zoom, OmtRep* super, const KArray<OmtRep>& usedTypes)
{
    if (!isShown())
        return;
    scale = zoom;
    drawScrolled(this, [&] {
        fitBox(canvas);
        canvas->setPenWidth(highlight > 1 ? 2 : 1);
        canvas->setPenColor(selected >= 1 ? kBlue : highlighted ? kMagenta : kOlive);
        // The option for selected links limits the arrow to the super item; arrows to used types
        // need the selection in any case.
        if ((!omtDisplay.selectedLinksOnly || selected >= 1) && super && super->isShown())
            drawLink(super, PenStyle::Solid, canvas, zoom);
        if (selected >= 1)
            for (OmtRep* used : usedTypes)
                if (used->isShown())
                    drawLink(used, PenStyle::Dot, canvas, zoom);
    });
    fitBox(canvas);
}

void OmtRep::markRelated(int value, const KArray<OmtRep>* usedTypes, OmtRep* other)
{
    // The mark is set even when the item is already being visited; the visiting flag only stops
    // the walk, so that types referring to each other in a circle cannot recurse without end.
    Root::mark = static_cast<int16_t>(value);
    if (visiting)
        return;
    visiting = 1;
    if (usedTypes)
        for (OmtRep* used : *usedTypes)
            used->mark(value);
    if (other)
        other->mark(value);
    // Cleared so that a later walk can pass through again; it guards the current path only, not
    // items reached twice by separate ones.
    visiting = 0;
}
