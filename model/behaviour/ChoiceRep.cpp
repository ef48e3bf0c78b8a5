#include "model/behaviour/ChoiceRep.h"

#include <cstring>

#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "launch/LockIcon.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/PointRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kHalf = 9;
constexpr int kFill = 0x808000;
constexpr int kYesColour = 0x008000;
constexpr int kNoColour = 0xFF0000;
constexpr int kArrowDrop = 40;
constexpr int kArrowSpread = 10;
constexpr int kCornerReach = 5;
constexpr int kNameCharWidth = 7;
constexpr int kDefaultCodeSize = 100;

ArrowRep* arrowFrom(CanvasPoint corner, int dx, int anchor, int colour, BaseObj* source)
{
    auto* arrow = new ArrowRep(corner.x, corner.y, kArrowDrop, dx, source);
    arrow->setExitAnchor(anchor);
    arrow->Spline::colour = colour;
    arrow->atEnd = ArrowRep::kDone;
    arrow->immediate = 0;
    return arrow;
}

// Where an arrow's "yes" or "no" hangs.
CanvasPoint labelPoint(const ArrowRep* arrow)
{
    CanvasPoint at;
    arrow->midPoint(&at.x, &at.y);
    return at;
}

bool endsElsewhere(const ArrowRep* arrow)
{
    return (arrow->target && arrow->target->selected < 1) || (arrow->atEnd == ArrowRep::kConnected && !arrow->target);
}

}  // namespace

ChoiceRep::ChoiceRep(int px, int py, const char* text) : OperObj(kType, px, py, text)
{
    colour = kFill;
    ChoiceRep::defaultSize();
    yes = arrowFrom(right, kArrowSpread, kRight, kYesColour, this);
    no = arrowFrom(left, -kArrowSpread, kLeft, kNoColour, this);
}

ChoiceRep::ChoiceRep(const ChoiceRep* other) : OperObj(kType, 0, 0, nullptr)
{
    if (!other)
        return;
    const_cast<ChoiceRep*>(other)->copyOperTo(this);
    top = other->top;
    right = other->right;
    left = other->left;
    invert = other->invert;
    id = -1;
    yes = other->yes ? new ArrowRep(other->yes, this) : nullptr;
    no = other->no ? new ArrowRep(other->no, this) : nullptr;
}

ChoiceRep::~ChoiceRep()
{
    if (ownerLogic)
        ownerLogic->forget(this);
    dropArrows();
}

void ChoiceRep::dropArrows()
{
    delete yes;
    delete no;
    yes = nullptr;
    no = nullptr;
}

void ChoiceRep::placeCentre()
{
    x = (right.x + left.x) / 2;
    y = (top.y + left.y) / 2;
}

void ChoiceRep::placeLabel()
{
    anchorX = right.x + 2;
    anchorY = (top.y + right.y) / 2 - 5;
}

void ChoiceRep::defaultSize()
{
    top = {x, y - kHalf};
    right = {x + kHalf, y + kHalf};
    left = {x - kHalf, y + kHalf};
    placeLabel();
    width = 0;
    height = 0;
}

int ChoiceRep::newId()
{
    SimpleObj::newId();
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->newId();
    return id;
}

void ChoiceRep::clear()
{
    if (!destroying)
        dropArrows();
    SimpleObj::clear();
}

void ChoiceRep::save(FILE* file)
{
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->save(file);
    for (CanvasPoint corner : {top, right, left})
        saveNumbers(file, corner.x, corner.y);
    saveNumbers(file, invert);
    OperObj::save(file);
}

int ChoiceRep::load(FILE* file, int version)
{
    dropArrows();
    yes = new ArrowRep(0, 0, this);
    no = new ArrowRep(0, 0, this);
    if (!yes->load(file, version) || !no->load(file, version))
        return 0;
    for (CanvasPoint* corner : {&top, &right, &left})
        if (loadNumbers(file, corner->x, corner->y) != 2)
            return recordBroken(name, "a corner of a choice");
    if (loadNumbers(file, invert) != 1)
        return recordBroken(name, "the invert flag of a choice");
    return OperObj::load(file, version);
}

void ChoiceRep::translate(int dx, int dy)
{
    for (CanvasPoint* corner : {&top, &right, &left}) {
        corner->x += dx;
        corner->y += dy;
    }
    anchorX += dx;
    anchorY += dy;
    placeCentre();
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->translate(dx, dy);
    if (entry)
        entry->translate(dx, dy);
}

void ChoiceRep::moveTo(CanvasPoint point)
{
    const auto [px, py] = dragPoint(this, point.x, point.y);
    dragDx = px - top.x;
    dragDy = py - (top.y + right.y) / 2;
    if (locked)
        return;
    const int spread = right.x - left.x;
    if (hitPart == 0) {
        translate(dragDx, dragDy);
    } else if (hitPart == kTop) {
        const int d = py - top.y;
        if (spread + 2 * d > 10 && top.y < right.y - 2 * d - 10) {
            top.y = py;
            right.x += d;
            left.x -= d;
        }
    } else if (hitPart == kRight) {
        const int d = px - right.x;
        if (spread + 2 * d > 15) {
            right.x = px;
            top.y -= d;
            left.x -= d;
        }
    } else if (hitPart == kLeft) {
        const int d = left.x - px;
        if (spread + 2 * d > 15) {
            left.x = px;
            top.y -= d;
            right.x += d;
        }
    }
    placeCentre();
    placeLabel();
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->moveTo(point);
    if (entry)
        entry->moveTo(point);
}

int ChoiceRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (isHidden())
        return 0;
    const float z = scale;
    if (!(x1 < left.x * z && right.x * z < x2 && y1 < top.y * z && right.y * z < y2))
        return 0;
    select(1);
    return 1;
}

Base* ChoiceRep::pointedBy(int px, int py, int mode)
{
    if (!mouseMoving)
        hitPart = -1;
    if (isHidden())
        return nullptr;
    Base* hit = SimpleObj::pointedBy(px, py, mode);
    const float z = scale;
    const int ux = static_cast<int>(px / z);
    const int uy = static_cast<int>(py / z);
    if (!hit && left.x < ux && ux < right.x && top.y < uy && uy < right.y) {
        hitPart = 0;
        hit = this;
    }
    const int n = static_cast<int>(std::strlen(name));
    if (!hit && (anchorX + 2) * z < px && px < (anchorX + kNameCharWidth * n) * z && anchorY * z < py
        && py < (anchorY + 15) * z) {
        hitPart = 0;
        hit = this;
    }
    if (!hit) {
        const CanvasPoint corners[] = {top, right, left};
        for (int code = kTop; code <= kLeft; ++code)
            if (isNear(corners[code - 1], ux, uy, kCornerReach)) {
                hitPart = static_cast<int16_t>(code);
                hit = this;
            }
    }
    if (mode == kAnyType && hitPart < 1) {
        Base* arrowHit = yes ? yes->pointedBy(px, py, kAnyType) : nullptr;
        if (!arrowHit && no)
            arrowHit = no->pointedBy(px, py, kAnyType);
        if (arrowHit)
            hit = arrowHit;
    }
    return hit;
}

ChoiceRep* ChoiceRep::clone()
{
    return new ChoiceRep(this);
}

void ChoiceRep::draw(Canvas* canvas, int mode)
{
    drawScaled(canvas, static_cast<float>(mode));
}

void ChoiceRep::drawScaled(Canvas* canvas, float zoom)
{
    if (isHidden())
        return;
    scale = zoom;
    drawScrolled(this, [&] { drawAt(canvas, zoom); });
}

void ChoiceRep::drawAt(Canvas* canvas, float zoom)
{
    const int outline = setOutlinePen(canvas, this);
    const bool texts = zoom >= 1.0f;
    auto label = [&](int tx, int ty, const char* text) {
        canvas->setFontColor(outline);
        canvas->setBrushStyle(BrushStyle::Solid);
        canvas->setBrushColor(diagramBackground);
        canvas->textOut(zoomed(tx, zoom), zoomed(ty, zoom), text);
    };
    if (texts)
        label(anchorX + 5, anchorY, strAdd(name, "?"));
    const CanvasPoint corners[] = {{zoomed(top.x, zoom), zoomed(top.y, zoom)},
                                   {zoomed(right.x, zoom), zoomed(right.y, zoom)},
                                   {zoomed(left.x, zoom), zoomed(left.y, zoom)}};
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(static_cast<int>(colour));
    canvas->polygon(corners, 3);
    if (mapMark != 0)
        drawNodeMarks(canvas, this, {kTop}, zoom);
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->drawScaled(canvas, zoom);
    if (texts) {
        if (yes) {
            const CanvasPoint at = labelPoint(yes);
            label(at.x - 10, at.y - 5, "yes");
        }
        if (no) {
            const CanvasPoint at = labelPoint(no);
            label(at.x - 7, at.y - 5, "no");
        }
    }
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->drawReaction(canvas, zoom);
    if (entry)
        entry->draw(canvas, static_cast<int>(zoom));
    if (locked)
        drawLockIcon(canvas, top.x, top.y + 10, zoom);
}

void ChoiceRep::anchorPoint(int handle, CanvasPoint* out)
{
    switch (handle) {
    case 0: *out = {x, y}; break;
    case kTop: *out = top; break;
    case kRight: *out = right; break;
    case kLeft: *out = left; break;
    default: break;
    }
}

Base* ChoiceRep::getSelected()
{
    if (Base* part = SimpleObj::getSelected())
        return part;
    if (Base* part = yes ? yes->getSelected() : nullptr)
        return part;
    return no ? no->getSelected() : nullptr;
}

void ChoiceRep::select(int n)
{
    SimpleObj::select(n);
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->syncSelection(this);
}

void ChoiceRep::resetModified()
{
    SimpleObj::resetModified();
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->resetModified();
}

int ChoiceRep::refresh()
{
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->refresh();
    hitPart = -1;
    return 1;
}

void ChoiceRep::forget(Base* object)
{
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->forget(object);
}

int ChoiceRep::handleAt(int px, int py)
{
    return isNear(top, px, py, kHandleReach) ? kTop : -1;
}

void ChoiceRep::setFolder(const char* path)
{
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->setFolder(path);
    SimpleObj::setFolder(path);
}

const char* ChoiceRep::defaultCondition()
{
    char* text = strGetNew(kDefaultCodeSize);
    std::snprintf(text, kDefaultCodeSize, "%s", "// The function must return YES or NO\n\nreturn YES;\n");
    return text;
}

void ChoiceRep::fade()
{
    SimpleObj::fade();
    fadeArrows();
}

int ChoiceRep::rtLeave(const RuntimeMsg* record)
{
    const int matched = isNamedBy(record) && record->type == type;
    const int code = SimpleObj::rtLeave(record);
    if (!matched)
        return 0;
    fadeArrows();
    return code;
}

int ChoiceRep::rtEnter(const RuntimeMsg* record)
{
    const int matched = isNamedBy(record) && record->type == type;
    const int code = SimpleObj::rtEnter(record);
    if (!matched)
        return 0;
    ArrowRep* lit = code == kRight ? yes : code == kLeft ? no : nullptr;
    if (lit)
        lit->highlight = static_cast<int16_t>(programPreferences().highlightFade);
    return code;
}

void ChoiceRep::relink(GfxObjList* pasted)
{
    if (!pasted)
        return;
    for (BaseObj* object : *pasted)
        for (ArrowRep* arrow : {yes, no}) {
            if (!arrow)
                continue;
            const CanvasPoint end = arrow->getEnd();
            if (int handle = object->handleAt(end.x, end.y); handle != -1)
                arrow->setTarget(object, handle);
            else if (int entryHandle = object->pointHandleAt(kEntryPoint, end.x, end.y); entryHandle != -1)
                arrow->setTarget(object->getPoint(kEntryPoint), entryHandle);
        }
}

void ChoiceRep::setOwnerLogic(BaseObj* logic)
{
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->setOwnerLogic(logic);
    SimpleObj::setOwnerLogic(logic);
}

void ChoiceRep::setLinkFree(int value)
{
    for (ArrowRep* arrow : {yes, no})
        if (arrow) {
            arrow->atEnd = value;
            if (value)
                arrow->immediate = 0;
        }
}

int ChoiceRep::leadsTo(const BaseObj* object)
{
    return (yes && yes->target == object) || (no && no->target == object);
}

void ChoiceRep::fadeArrows()
{
    for (ArrowRep* arrow : {yes, no})
        if (arrow)
            arrow->BaseObj::fade();
}

void ChoiceRep::setInvert(int flag)
{
    invert = flag;
    if (yes)
        yes->setExitAnchor(flag ? kLeft : kRight);
    if (no)
        no->setExitAnchor(flag ? kRight : kLeft);
}

int ChoiceList::isComplete(BaseObj* item)
{
    auto* choice = dynamic_cast<ChoiceRep*>(item);
    if (!choice)
        return ItemList::isComplete(item);
    for (ArrowRep* arrow : {choice->yes, choice->no})
        if (arrow && endsElsewhere(arrow))
            return 0;
    return hasInput(choice);
}
