/*
 * Shows a library model attached to an entity as a rounded rectangle, and handles its hit test,
 * dragging, copying and relinking. The centre and extents are kept in diagram units, and
 * computeShape derives the rectangle in drawing units from them at a zoom. drawScaled leaves its
 * zoom in scale, which the hit test, the selection and moveTo then work with, so they follow the
 * last drawing. pointedBy records the grabbed anchor in hitPart, and moveTo reads it to tell a
 * move from a corner resize.
 */
#include "model/behaviour/EntModlRep.h"

#include <string>
#include <vector>

#include "core/Canvas.h"
#include "core/FormatVersion.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/DiagramGeometry.h"
#include "database/TypeIds.h"
#include "launch/LockIcon.h"
#include "launch/RtcBlock.h"
#include "launch/WarnBox.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/NodeLook.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelList.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr float kNameZoom = 0.75f;
// In files older than kVersionModelSize this width marks a box still at its default size; load
// gives such a box the current default.
constexpr int kOldDefaultWidth = 140;
constexpr int kTextInset = 10;
constexpr int kRuleDrop = 30;
constexpr int kNameDrop = 38;
constexpr int kFreezeLeft = 5;
constexpr int kFreezeUp = 7;
constexpr int kNoDefinition = 0x0000FF;

// The kinds of the model library a lost model is looked for in, in order.
constexpr int kRepairKinds[] = {18, 105, 106, 40};

// The model library of the database; tests install their own.
ModelList& modelLibrary()
{
    return currentModels ? *currentModels : database().models;
}

// A kind without a case is white, among them 40, the last of the repair kinds.
int kindColour(int kind)
{
    switch (kind) {
    case 18: return 0xCCFFFF;
    case 105: return 0x1D86EF;
    case 106: return 0xDBFBDF;
    default: return 0xFFFFFF;
    }
}

// Anchor 0 the centre, 1 to 8 round the rectangle from the top-left corner; the centre for
// another.
CanvasPoint rectangleAnchor(int left, int top, int right, int bottom, int handle)
{
    // In the anchor table odd indexes are corners and even ones from 2 on are edge middles;
    // isResizeHandle and the cases of moveTo rely on this numbering.
    const int midX = (left + right) / 2;
    const int midY = (top + bottom) / 2;
    const CanvasPoint anchors[SimpleObj::kHandles] = {{midX, midY},   {left, top},    {midX, top},
                                                      {right, top},   {right, midY},  {right, bottom},
                                                      {midX, bottom}, {left, bottom}, {left, midY}};
    return handle >= 0 && handle < SimpleObj::kHandles ? anchors[handle] : anchors[0];
}

// What a size above 200 takes off the rule at each side.
int margin(int size)
{
    // Integer steps: 229 still gives 0, 230 gives 1 and 500 gives (5000 - 2000) / 300 = 10.
    return size > 200 ? (10 * size - 2000) / 300 : 0;
}

} // namespace

EntModlRep::EntModlRep(EntRep* owningEntity) : BhvRep(kType, owningEntity)
{
    // This kind has no exit link, so the one the base holds is dropped. The size must be set
    // before computeShape, which reads width and height.
    delete exitLink;
    exitLink = nullptr;
    defaultSize();
    computeShape(1.0f);
    colour = kColourByKind;
}

EntModlRep::EntModlRep(int mode, EntModlRep* source)
{
    // Without a source the object keeps its member defaults. Any mode but kDeepCopy shares the
    // sets. The rectangle fields belong to this class, so they are copied here, after the base's
    // part.
    if (!source)
        return;
    if (mode == kDeepCopy)
        source->copyDeepTo(this);
    else
        source->copySharedTo(this);
    left = source->left;
    top = source->top;
    right = source->right;
    bottom = source->bottom;
    cornerWidth = source->cornerWidth;
    cornerHeight = source->cornerHeight;
}

int EntModlRep::load(FILE* file, int version)
{
    if (!BhvRep::load(file, version))
        return 0;
    // The base has read the record by now, so width is the stored one. A width of 140 in a newer
    // file was chosen and stays. The shape comes last because defaultSize may change the extents.
    if (version < kVersionModelSize && width == kOldDefaultWidth)
        defaultSize();
    if (version < kVersionModelColour)
        colour = kColourByKind;
    computeShape(1.0f);
    return 1;
}

void EntModlRep::defaultSize()
{
    SimpleObj::defaultSize();
    width = 100;
    height = 60;
}

void EntModlRep::computeShape(float zoom)
{
    // Halves are integer divisions before the zoom: x 200 and width 100 give the edges 150 and
    // 250, which are then zoomed. The corner sizes take no zoom, here 100 / 3 = 33.
    left = zoomed(x - width / 2, zoom);
    top = zoomed(y - height / 2, zoom);
    right = zoomed(x + width / 2, zoom);
    bottom = zoomed(y + height / 2, zoom);
    cornerWidth = width / 3;
    cornerHeight = height / 3;
}

void EntModlRep::anchorPoint(int handle, CanvasPoint* out)
{
    // Recomputed on each call, so the anchor is right even when the centre or size changed since
    // the last drawing.
    computeShape(scale);
    *out = rectangleAnchor(left, top, right, bottom, handle);
}

int EntModlRep::handleAt(int px, int py)
{
    // The centre is tried first, so it wins over a corner when the box is drawn so small that both
    // are within reach.
    for (int handle = 0; handle < kHandles; ++handle) {
        CanvasPoint at;
        anchorPoint(handle, &at);
        if (isNear(at, px, py, kHandleReach))
            return handle;
    }
    return -1;
}

Base* EntModlRep::pointedBy(int px, int py, int)
{
    if (!isShown())
        return nullptr;
    // Outside a mouse move the last hit is forgotten first, so a miss leaves -1 for moveTo.
    if (!mouseMoving)
        hitPart = -1;
    const int anchor = handleAt(px, py);
    if (anchor >= 0)
        hitPart = static_cast<int16_t>(anchor);
    // Edge middles and the centre are no resize handles: they fall through to the inside test,
    // which turns the hit into 0. An edge middle hit from outside the box returns nothing but
    // stays in hitPart.
    if (anchor > 0 && isResizeHandle(anchor))
        return this;
    // The edges are current because handleAt has just recomputed them through anchorPoint.
    if (left < px && px < right && top < py && py < bottom) {
        hitPart = 0;
        return this;
    }
    return nullptr;
}

int EntModlRep::selectInRect(int x1, int y1, int x2, int y2)
{
    computeShape(scale);
    if (!(x1 < left && y1 < top && right < x2 && bottom < y2))
        return 0;
    select(1);
    return 1;
}

void EntModlRep::moveTo(CanvasPoint point)
{
    if (locked)
        return;
    // The pointer comes in drawing units and is brought back to diagram units, cut towards zero.
    // The scale must not be 0 here.
    const CanvasPoint p{static_cast<int>(point.x / scale), static_cast<int>(point.y / scale)};
    const int west = x - width / 2;
    const int east = x + width / 2;
    const int north = y - height / 2;
    const int south = y + height / 2;
    // The grabbed corner follows the pointer, the opposite one stays.
    int dx = 0;
    int dy = 0;
    switch (hitPart) {
    case 1: dx = west - p.x; dy = north - p.y; break;
    case 3: dx = p.x - east; dy = north - p.y; break;
    case 5: dx = p.x - east; dy = p.y - south; break;
    case 7: dx = west - p.x; dy = p.y - south; break;
    default:
        // 0 or -1 moves the whole box, its centre jumping to the pointer; the edge middles change
        // nothing.
        if (hitPart < 1) {
            x = p.x;
            y = p.y;
        }
        return;
    }
    width += dx;
    height += dy;
    // The centre shifts by half the growth, towards the grabbed side, to hold the opposite edge.
    // With x 100 and width 100, dragging corner 1 to 30 gives dx 20, width 120 and x 90: the left
    // edge is at 30, the right one still at 150.
    x += hitPart == 3 || hitPart == 5 ? dx / 2 : -dx / 2;
    y += hitPart == 5 || hitPart == 7 ? dy / 2 : -dy / 2;
}

EntModlRep* EntModlRep::clone()
{
    return new EntModlRep(kDeepCopy, this);
}

EntModlRep* EntModlRep::runtimeClone()
{
    return new EntModlRep(kSharedCopy, this);
}

int EntModlRep::relinkByName()
{
    // Looks among all kinds, while repairLink tries only its four kinds in their order.
    return relinkThrough([](const char* text) { return modelLibrary().find(kAnyType, text); });
}

void EntModlRep::repairLink(int quiet)
{
    // Only a lost link with a name to search by is repaired; finding nothing is silent.
    if (definition || !name[0])
        return;
    BaseObj* found = nullptr;
    for (int kind : kRepairKinds)
        if (!found)
            found = modelLibrary().find(kind, name);
    if (!found)
        return;
    std::string message = std::string(entity ? entity->name : "") + " models:\nBroken link fixed!\n";
    if (quiet) {
        // The quiet report goes to the warning list as one line, so its line feeds become blanks.
        for (char& c : message)
            if (c == '\n')
                c = ' ';
        WarnBox::add(message.c_str());
    } else {
        TWarningDlg::ShowWarning(found->name, message.c_str(), 0);
    }
    refresh(found);
}

int EntModlRep::fillColour() const
{
    // Any colour with the top bit set counts as colour by kind, not just kColourByKind. An own
    // colour wins even without a definition.
    if (static_cast<int32_t>(colour) >= 0)
        return static_cast<int>(colour);
    return definition ? kindColour(definition->type) : kNoDefinition;
}

void EntModlRep::draw(Canvas* canvas, int mode)
{
    // The mode is an int, so only whole zooms come this way; a fractional one needs drawScaled.
    drawScaled(canvas, static_cast<float>(mode));
}

void EntModlRep::drawScaled(Canvas* canvas, float zoom)
{
    if (!isShown())
        return;
    // Kept after the drawing for the hit test and moveTo. A hidden box returns earlier and keeps
    // its former scale.
    scale = zoom;
    drawScrolled(this, [&] {
        const int pen = setBehaviourPen(canvas, true);
        computeShape(zoom);
        canvas->setBrushStyle(BrushStyle::Solid);
        // A group gets a grey copy shifted right and down. It is drawn first so that the box
        // covers all but its edge; then the pen colour is restored.
        if (isGroup()) {
            const int shift = zoomed(6, zoom);
            canvas->setPenColor(kLineGrey);
            canvas->setBrushColor(kLineGrey);
            canvas->roundRect(left + shift, top + shift, right + shift, bottom + shift, cornerWidth, cornerHeight);
            canvas->setPenColor(pen);
        }
        canvas->setBrushColor(fillColour());
        canvas->setFontColor(pen);
        canvas->roundRect(left, top, right, bottom, cornerWidth, cornerHeight);
        drawLabels(canvas, zoom, pen);
        if ((selected >= 1 || mapMark != 0) && !simulationActive())
            drawHandles(canvas, zoom);
        if (frozen)
            drawFreezeIcon(canvas, right - kFreezeLeft, bottom - kFreezeUp);
        if (locked)
            drawLockIcon(canvas, x, y, zoom);
    });
}

void EntModlRep::drawLabels(Canvas* canvas, float zoom, int pen)
{
    const int nameColour = selected >= 1 ? kLineBlue : pen;
    // Three levels of detail: no text below 0.75, the name alone below 1, and from 1 on the full
    // labels.
    if (zoom < kNameZoom)
        return;
    if (zoom < 1.0f) {
        canvas->setFontColor(nameColour);
        canvas->textOut(left + kTextInset, (top + bottom) / 2, name);
        return;
    }
    if (isGroup()) {
        canvas->setFontColor(nameColour);
        canvas->textOut(left + kTextInset, top + kNameDrop, name);
        return;
    }
    // Both margins add up and inset the rule once, the text twice. Width 500 and height 200 give m
    // 10: the rule starts at left + 10, the text at left + 30.
    const int m = margin(height) + margin(width);
    canvas->moveTo(left + m, top + kRuleDrop);
    canvas->lineTo(right - m, top + kRuleDrop);
    // The upper label names the model that owns the definition, not the definition itself.
    const char* label = definition && definition->ownerModel ? definition->ownerModel->name : "???";
    canvas->setFontStyle(isDisabled() ? FontStrikeOut : FontPlain);
    canvas->setFontColor(isDisabled() ? kLineGrey : kLineBlue);
    canvas->textOut(left + 2 * m + kTextInset, top + kTextInset, label);
    // Reset so that the strike-out of a disabled model does not reach the name below.
    canvas->setFontStyle(FontPlain);
    canvas->setFontColor(nameColour);
    canvas->textOut(left + 2 * m + kTextInset, top + kNameDrop, name);
}

void EntModlRep::drawHandles(Canvas* canvas, float zoom)
{
    const bool hooks = mapMark == kAnyType;
    std::vector<CanvasPoint> anchors;
    // Built from the centre and extents, not from left to bottom: those are already zoomed, and
    // the zoom is passed along with the anchors. The hook mark shows all nine anchors, a selection
    // just the corners.
    for (int handle = 0; handle < kHandles; ++handle)
        if (hooks || isResizeHandle(handle))
            anchors.push_back(rectangleAnchor(x - width / 2, y - height / 2, x + width / 2, y + height / 2, handle));
    drawPicturesAt(canvas, hooks, anchors, zoom);
}
