/*
 * Implements the packet node: its geometry, dragging, drawing, file record and exit link. Position
 * and size are the source data, and the outline is derived from them in absolute pixels; anchors,
 * hit tests and drawing read the outline, so a change of position or size must be followed by
 * updateShape. A drag runs through pointedBy, which records the grabbed part in hitPart, then
 * moveTo, which acts on it, and refresh, which settles the link and clears it. A packet is entered
 * either by another packet's exit link or by its own entry point, and refresh and addPoint keep
 * the two apart.
 */
#include "interop/cigi/CigiPkt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "database/SharedBitmap.h"
#include "database/SqlExchange.h"
#include "interop/Networks.h"
#include "interop/cigi/CigiList.h"
#include "launch/LockIcon.h"
#include "launch/RuntimeMsg.h"
#include "launch/WarnBox.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/PointRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kAnchorReach = 10;
constexpr int kExitAnchor = 5;
// The anchor that the exit link's start takes when it is dropped near none of the six.
constexpr int kStartFallback = 4;
constexpr int kHookMark = 1112;
constexpr int kLabelLength = 13;  // "ReceiveAll..."
constexpr int kBlack = 0x000000;
// Colours are packed with blue in the high byte and red in the low one: 0x00FFFF is full green and
// red without blue, which is yellow.
constexpr int kYellow = 0x00FFFF;
constexpr int kDarkRed = 0x0000AA;
constexpr int kSendingBrush = 0xCDF5CD;    // RGB(205, 245, 205)
constexpr int kReceivingBrush = 0xCDCDF5;  // RGB(245, 205, 205)
constexpr int kLabelDot = 0x80FFFF;        // RGB(255, 255, 128)

// The outline index of each anchor code 1 to 6: V2, V3, V6, V7, B, T.
constexpr int kAnchorIndex[] = {1, 2, 5, 6, 8, 9};

// Clamps instead of letting a plain cast wrap round: 40000 becomes 32767, not -25536, so a far
// drag cannot throw the node to the opposite side.
int16_t within16Bits(int value)
{
    return static_cast<int16_t>(std::clamp(value, int(INT16_MIN), int(INT16_MAX)));
}

}  // namespace

CigiPkt::CigiPkt(int px, int py, const char* text) : StateObj(kType, px, py, text)
{
    manager = Networks::names();
    x = px;
    // With a pane 600 high the middle line is 300, so a packet made at 420 gets y 120 and
    // receives. One made at 300 gets y 0 and sends, and defaultSize then lifts it to -120. The
    // mode must therefore be known before defaultSize runs.
    y = py - middle();
    mode = y > 0 ? kReceiving : kSending;
    exitLink->setExitAnchor(kExitAnchor);
    exitLink->setTarget(nullptr, -1);
    defaultSize();
}

CigiPkt::CigiPkt(CigiPkt* source) : StateObj(kType, 0, 0, nullptr)
{
    source->copyTo(this);
}

CigiPkt::~CigiPkt() = default;

// Follows the current pane height, so an outline computed before the pane changed is out of date
// until updateShape runs again.
int CigiPkt::middle()
{
    return static_cast<int>(diagPaneHeight * 0.5);
}

void CigiPkt::updateShape()
{
    const int cx = x;
    const int cy = centreY();
    const int w = width;
    const int h = height;
    // Indices 0 to 7 go round the octagon in drawing order. A 90 by 40 packet centred on (100,
    // 200) starts at (55, 190), (70, 180), (130, 180), (145, 190). Other methods take the box's
    // left edge from index 0 and its right edge from 3 or 4, so the order must stay.
    const CanvasPoint points[kOutlinePoints] = {
        {cx - w / 2, cy - h / 4}, {cx - w / 3, cy - h / 2}, {cx + w / 3, cy - h / 2}, {cx + w / 2, cy - h / 4},
        {cx + w / 2, cy + h / 4}, {cx + w / 3, cy + h / 2}, {cx - w / 3, cy + h / 2}, {cx - w / 2, cy + h / 4},
        {cx, cy + h / 2},         {cx, cy - h / 2}};
    std::copy(std::begin(points), std::end(points), outline);
}

// The code is not checked here; callers must pass 1 to 6, since the table is indexed with code -
// 1.
CanvasPoint CigiPkt::anchor(int code) const
{
    return outline[kAnchorIndex[code - 1]];
}

void CigiPkt::anchorPoint(int handle, CanvasPoint* out)
{
    if (handle >= 1 && handle <= 6)
        *out = anchor(handle);
}

int CigiPkt::anchorAt(int px, int py) const
{
    // The lowest code wins where reaches overlap. On a packet shrunk to 5 by 5 pixels all six
    // anchors are near the centre, so a press there yields 1.
    for (int code = 1; code <= 6; ++code)
        if (isNear({px, py}, anchor(code).x, anchor(code).y, kAnchorReach))
            return code;
    return -1;
}

int CigiPkt::isGrabHandle(int code)
{
    return code == 1 || code == 2 || code == 5 || code == 6 || code == 8 || code == 9;
}

bool CigiPkt::covers(int px, int py) const
{
    // Handles 1, 2, 5 and 6 reach beyond the box, so a link end dropped slightly outside it can
    // still find the packet.
    const int cy = centreY();
    return isGrabHandle(anchorAt(px, py))
           || (px > outline[0].x && px < outline[3].x && py > cy - height / 2 && py < cy + height / 2);
}

void CigiPkt::defaultSize()
{
    width = kWidth;
    height = kHeight;
    // Moves only a packet that is on the wrong side or too near the middle line: at height 40 a
    // sending packet at y -30 goes to -120, while one at -40 stays.
    if (mode == kSending && y > -height)
        y = -3 * height;
    else if (mode == kReceiving && y < height)
        y = 3 * height;
    updateShape();
    // The points are placed from anchors, so this has to come after updateShape.
    if (entry) {
        const CanvasPoint at = anchor(1);
        entry->setPosition(at.x - 5, at.y - 30);
    }
    if (exit) {
        const CanvasPoint at = anchor(3);
        exit->setPosition(at.x + 5, at.y + 30);
    }
    // Only a free end is moved; an attached one belongs to the target's anchor. The last curve
    // point must equal the end.
    if (exitLink && !exitLink->target) {
        const CanvasPoint at = anchor(kExitAnchor);
        exitLink->end = {at.x, at.y + 30};
        exitLink->curve[3] = exitLink->end;
        exitLink->recompute = 1;
    }
}

void CigiPkt::keepSide()
{
    // A packet exactly on the line, at y 0, stays there in either mode.
    if ((mode == kSending && y > 0) || (mode == kReceiving && y < 0))
        y = -y;
    updateShape();
}

void CigiPkt::save(FILE* file)
{
    StateObj::save(file);
    saveString(file, ownerEntity);
    saveString(file, onMessage);
    // This order is the file format: loadFlags reads the five numbers back in the same sequence.
    saveNumbers(file, mode, once, disabled, trace, monitor);
    CycleRate::save(file);
}

int CigiPkt::load(FILE* file, int version)
{
    // Before this version the record held only the base object's part here, and the box stood on
    // the flags line, where loadFlags picks it up.
    if (!(version < kVersionCigiPktNode ? BaseObj::load(file, version) : StateObj::load(file, version)))
        return 0;
    // Older files hold one more string at this place. It is read and discarded so that the
    // following fields stay aligned.
    if (version < kVersionCigiPktTokenGone)
        loadString(file);
    cutName(ownerEntity, loadString(file));
    if (version >= kVersionCigiPktOnMessage) {
        std::string message = loadString(file);
        // Blanks go before the name is cut to the field's size, so they use up none of its length:
        // "Start Of Frame" becomes "StartOfFrame".
        std::erase(message, ' ');
        cutName(onMessage, message.c_str());
    }
    if (!loadFlags(file, version))
        return 0;
    if (!CycleRate::load(file, version))
        return recordBroken(name, "the rate of a CIGI packet");
    // Applied after both record layouts have delivered the box and before the outline is derived,
    // so a size of 0 or less in a file becomes 5.
    width = std::max(width, kMinimumSize);
    height = std::max(height, kMinimumSize);
    updateShape();
    return 1;
}

int CigiPkt::loadFlags(FILE* file, int version)
{
    // The layouts are tested oldest first: eight numbers with the box, then four without it, then
    // five with the once flag. In the two older ones once is absent and keeps its value, 0 in a
    // new packet.
    if (version < kVersionCigiPktNode) {
        if (loadNumbers(file, x, y, width, height, mode, disabled, trace, monitor) != 8
            || !onDiagram(x, y, width, height))
            return recordBroken(name, "the box and the flags of a CIGI packet");
        return 1;
    }
    if (version < kVersionCigiPktOnce) {
        if (loadNumbers(file, mode, disabled, trace, monitor) != 4)
            return recordBroken(name, "the flags of a CIGI packet");
        return 1;
    }
    if (loadNumbers(file, mode, once, disabled, trace, monitor) != 5)
        return recordBroken(name, "the flags of a CIGI packet");
    return 1;
}

void CigiPkt::translate(int dx, int dy)
{
    StateObj::translate(dx, dy);
    updateShape();
}

void CigiPkt::moveTo(CanvasPoint point)
{
    const int line = middle();
    // The free link end may cross the middle line, the node may not. With the line at 300 and
    // height 40, a sending packet pulled to 270 is held at 260, and a resize under way turns into
    // a move.
    if (hitPart != kLinkEnd) {
        if (mode == kSending && point.y + height > line) {
            point.y = line - height;
            hitPart = 0;
        } else if (mode == kReceiving && point.y - height < line) {
            point.y = line + height;
            hitPart = 0;
        }
    }
    // Taken before x and y change, because the points and the link must travel by the same offset
    // as the node.
    dragDx = point.x - x;
    dragDy = point.y - centreY();
    if (exitLink)
        exitLink->moveTo(point);
    if (locked)
        return;
    if (hitPart > 0) {
        resize(point);
    } else {
        // The loop variable hides the parameter of the same name; after the loop, point is the
        // pointer's position again.
        for (PointRep* point : {entry, exit})
            if (point)
                point->translate(dragDx, dragDy);
        if (exitLink)
            exitLink->translate(dragDx, dragDy);
        x = point.x;
        y = within16Bits(point.y - line);
    }
    updateShape();
}

// The grabbed anchor follows the pointer: the edges next to it move, the opposite ones stay.
void CigiPkt::resize(CanvasPoint point)
{
    if (hitPart == kLinkEnd) {
        // An end attached to a packet is not pulled along here.
        if (exitLink && !exitLink->target) {
            exitLink->end = point;
            exitLink->curve[3] = point;
        }
        return;
    }
    // The bottom and top centres, 5 and 6, and the link's start, 10, change no edge.
    if (hitPart > 4)
        return;
    // The outline still shows the state after the previous move, so dx and dy are the step since
    // then, not the whole drag.
    const CanvasPoint grabbed = anchor(hitPart);
    const int dx = point.x - grabbed.x;
    const int dy = point.y - grabbed.y;
    const bool left = hitPart == 1 || hitPart == 4;
    const bool top = hitPart == 1 || hitPart == 2;
    // Dragging the top right anchor by 10 right and 6 up turns 90 by 40 into 100 by 46. The centre
    // moves by half the step, 5 right and 3 up, which keeps the left and bottom edges where they
    // were.
    width = std::max(width + (left ? -dx : dx), kMinimumSize);
    height = std::max(height + (top ? -dy : dy), kMinimumSize);
    x += dx / 2;
    y = within16Bits(y + dy / 2);
}

int CigiPkt::selectInRect(int x1, int y1, int x2, int y2)
{
    const int cy = centreY();
    // The whole box must lie strictly inside. The corners must come in order, since a rectangle
    // with x1 greater than x2 selects nothing.
    if (!(outline[0].x > x1 && cy - height / 2 > y1 && outline[4].x < x2 && cy + height / 2 < y2))
        return 0;
    select(1);
    setMark(0);
    return 1;
}

Base* CigiPkt::pointedBy(int px, int py, int mode)
{
    if (!mouseMoving)
        hitPart = -1;
    // Asked before the anchors, because the link normally starts at anchor 5 and the node's own
    // handle there would otherwise take the press. Its part code is copied so that moveTo and
    // refresh see 10 or 11.
    if (exitLink)
        if (Base* hit = exitLink->pointedBy(px, py, mode)) {
            hitPart = exitLink->hitPart;
            return hit;
        }
    for (PointRep* point : {entry, exit})
        if (Base* hit = point ? point->pointedBy(px, py, mode) : nullptr)
            return hit;
    const int code = anchorAt(px, py);
    hitPart = static_cast<int16_t>(code);
    // Codes 3 and 4 are no grab handles and fall through to the box test, where a press inside
    // becomes a plain move with hitPart 0.
    if (code != 0 && isGrabHandle(code))
        return this;
    const int cy = centreY();
    if (px > outline[0].x && px < outline[3].x && py > cy - height / 2 && py < cy + height / 2) {
        hitPart = 0;
        return this;
    }
    return nullptr;
}

CigiPkt* CigiPkt::clone()
{
    return new CigiPkt(this);
}

int CigiPkt::penColour()
{
    // Selection outranks a running highlight, and both outrank the grey of a disabled packet.
    if (selected >= 1)
        return kLineBlue;
    if (highlight != 0)
        return highlightStep(highlight);
    return disabled ? kLineGrey : kBlack;
}

void CigiPkt::draw(Canvas* canvas, int mode)
{
    // The parameter carries the scale and hides the member mode, which is why the brush below is
    // chosen through this->mode.
    const float zoom = static_cast<float>(mode);
    if (locked)
        drawBanner(canvas, 10, 56, " Locked! ", kYellow, kDarkRed);
    drawScrolled(this, [&] {
        updateShape();
        canvas->setPenWidth(highlightPenWidth(highlight));
        const int colour = penColour();
        canvas->setPenColor(colour);
        canvas->setPenStyle(PenStyle::Solid);
        canvas->setBrushStyle(BrushStyle::Solid);
        canvas->setBrushColor(this->mode == kSending ? kSendingBrush : kReceivingBrush);
        // Only the first eight points form the shape; the last two are the bottom and top centres,
        // which serve as anchors.
        canvas->polygon(outline, 8);
        canvas->setFontColor(colour);
        canvas->setFontStyle(disabled ? FontStrikeOut : FontPlain);
        // Centres the name by assuming about 6 pixels a character: eight characters start 24
        // pixels left of the centre.
        canvas->textOut(x - 3 * static_cast<int>(std::strlen(name)), centreY() - 7, name);
        canvas->setFontStyle(FontPlain);
        if (mapMark)
            drawHandles(canvas);
        if (!once)
            drawLabel(canvas, colour, zoom);
        if (exitLink && exitLink->atEnd != ArrowRep::kNothing) {
            exitLink->drawScaled(canvas, 1.0f);
            // The link's highlight loses one step with each drawing and so fades over successive
            // redraws.
            if (exitLink->highlight)
                --exitLink->highlight;
            if (exitLink->reaction.type != 0) {
                // The reaction is put back on the exit anchor before it is drawn, so it follows a
                // moved or resized packet.
                exitLink->reaction.moveTo(anchor(kExitAnchor));
                exitLink->drawReaction(canvas, 1.0f);
            }
        }
        for (PointRep* point : {entry, exit})
            if (point)
                point->drawScaled(canvas, 1.0f);
    });
    // Hit tests read the outline between drawings, so it is rebuilt from the position in force
    // after drawScrolled.
    updateShape();
    if (locked)
        drawLockIcon(canvas, x, centreY(), 1.0f);
}

void CigiPkt::drawHandles(Canvas* canvas)
{
    canvas->setBrushColor(mapMark == kHookMark ? kLineMagenta : kYellow);
    const SharedBitmap& handle = resourceBitmap("handle.bmp");
    if (!handle.loaded)
        return;
    for (int code : {1, 2, 3, 4, 6})
        canvas->drawBitmap(anchor(code).x - 3, anchor(code).y - 3, handle.path.c_str());
}

void CigiPkt::drawLabel(Canvas* canvas, int colour, float zoom)
{
    if (period == kManualPeriod)
        return;
    const CanvasPoint corner = outline[3];
    const CanvasPoint at{corner.x + 10, corner.y - 20};
    canvas->setPenColor(colour);
    canvas->moveTo(at.x, at.y);
    canvas->lineTo(corner.x, corner.y);
    canvas->setBrushColor(kLabelDot);
    canvas->ellipse(at.x - 5, at.y - 5, at.x + 5, at.y + 5);
    canvas->setFontColor(colour);
    canvas->setFontStyle(FontUnderline);
    canvas->setBrushColor(diagramBackground);
    // As large as onMessage, so a selected packet can show the full name. Otherwise the name is
    // shortened, and a receiving packet without one shows question marks.
    char label[kNameSize];
    if (mode == kSending)
        std::snprintf(label, sizeof label, "%s", text());
    else if (!onMessage[0])
        std::snprintf(label, sizeof label, "???");
    else
        std::snprintf(label, sizeof label, "%s", selected >= 1 ? onMessage : strShorten(onMessage, kLabelLength));
    // Only the text's offset is scaled: at zoom 2 it starts 20 pixels right of the dot and 14
    // above its centre.
    canvas->textOut(static_cast<int>(at.x + 10 * zoom), static_cast<int>(at.y - 7 * zoom), label);
    canvas->setFontStyle(FontPlain);
}

void CigiPkt::resetModified()
{
    // Comes first, since relinkExit may hit-test outlines and needs this one on its proper side.
    keepSide();
    StateObj::resetModified();
    for (PointRep* point : {entry, exit})
        if (point)
            point->setOwner(this, 0);
    if (exitLink)
        relinkExit();
    newId();
}

void CigiPkt::relinkExit()
{
    exitLink->source = this;
    const bool pending = exitLink->pendingTargetName != nullptr;
    // Nothing is done for a link that already has its target, or for one that neither waits for a
    // name nor was saved as connected.
    if (exitLink->target || !(pending || exitLink->atEnd == ArrowRep::kConnected))
        return;
    if (exitLink->pendingTargetType == -1)
        exitLink->pendingTargetType = kType;
    BaseObj* found = pending && list ? list->find(exitLink->pendingTargetName, nullptr) : nullptr;
    if (found) {
        exitLink->setTarget(found, exitLink->targetAnchor);
    } else {
        // Without a match by name, the stored end position decides: refresh is made to act as if
        // the end had just been dropped there. If it finds no packet anchor it frees the link, and
        // the warning below follows.
        hitPart = kLinkEnd;
        refresh();
    }
    if (!exitLink->target) {
        guiLogPrintf("Cannot link Cigi Packet <%s>!!\n", name);
        WarnBox::show();
    }
}

int CigiPkt::refresh()
{
    // The link's own grabbed part takes precedence over the packet's when it is one of the link's
    // two ends.
    const int grabbed = exitLink && exitLink->hitPart >= kLinkStart ? exitLink->hitPart : hitPart;
    if (exitLink && grabbed == kLinkStart) {
        const CanvasPoint start = exitLink->getStart();
        const int code = anchorAt(start.x, start.y);
        exitLink->setSource(this, code == -1 ? kStartFallback : code);
    } else if (exitLink && grabbed == kLinkEnd) {
        const CanvasPoint end = exitLink->getEnd();
        CigiPkt* found = list ? list->packetAt(end.x, end.y) : nullptr;
        const int code = found ? found->anchorAt(end.x, end.y) : -1;
        // Lying on a packet is not enough; the end must be near an anchor. In the middle of a 90
        // by 40 packet the nearest ones are 20 pixels away, beyond the reach of 10, so the link
        // ends free.
        if (code != -1) {
            exitLink->setTarget(found, code);
            // An incoming link replaces the entry point; addPoint refuses to add one while such a
            // link exists.
            found->dropPoint(kEntryPoint);
        } else {
            dropLink();
        }
    }
    // Both parts are cleared, or the next refresh, such as the one in CigiList::add, would settle
    // the same drag again.
    if (exitLink)
        exitLink->hitPart = -1;
    hitPart = -1;
    return 1;
}

void CigiPkt::dropLink()
{
    // Calls the Spline version by name, so no override of setTarget in ArrowRep runs. The caller
    // must have made sure that exitLink exists.
    exitLink->Spline::setTarget(nullptr, -1);
    if (exitLink->atEnd == ArrowRep::kConnected) {
        exitLink->atEnd = ArrowRep::kDone;
        exitLink->immediate = 0;
    }
}

void CigiPkt::forget(Base* object)
{
    // The null test matters: a free link has a null target and would otherwise match a null
    // object.
    if (object && exitLink && exitLink->target == object) {
        StateObj::forget(object);
        dropLink();
    }
}

int CigiPkt::addPoint(int kind)
{
    const bool entering = kind == kEntryPoint;
    if (entering ? entry || (list && list->findLinkedFrom(this)) : exit != nullptr)
        return 0;
    const int code = entering ? 1 : 3;
    const CanvasPoint at = anchor(code);
    auto* point = entering ? new PointRep(at.x - 5, at.y - 40, kEntryPoint, this)
                           : new PointRep(at.x + 5, at.y + 40, kExitPoint, this);
    point->ownerAnchor = code;
    // A refused point has no owner and must be deleted here.
    if (!StateObj::addPoint(point)) {
        delete point;
        return 0;
    }
    // Moves the new point to its standard place, and also sets a resized packet back to 90 by 40.
    defaultSize();
    return 1;
}

int CigiPkt::exportFile(const char* path)
{
    return writeExchangeFile(exchangePath(path, "pkt"), kType, [this](FILE* file) { save(file); });
}

int CigiPkt::importFile(const char* path, const char* ext)
{
    const std::string file = exchangePath(path, ext ? ext : "pkt");
    FILE* in = std::fopen(file.c_str(), "r");
    if (!in)
        return 0;
    int version = 0;
    // The file is first read into a scratch packet as a trial. Only when that succeeds is this
    // packet cleared and the file read again from its start, so a broken file costs nothing.
    CigiPkt scratch;
    bool whole = readFileHeader(in, file.c_str(), kType, &version) && scratch.load(in, version);
    if (whole) {
        std::rewind(in);
        clear();
        whole = readFileHeader(in, file.c_str(), kType, &version) && load(in, version);
    }
    std::fclose(in);
    if (!whole)
        return 0;
    resetModified();
    if (list) {
        // The name from the file may already be taken in the manager; emptying it makes add assign
        // a free one.
        name[0] = '\0';
        list->add(this);
    }
    newId();
    return 1;
}

void CigiPkt::unselect()
{
    BaseObj::unselect();
    for (BaseObj* part : {static_cast<BaseObj*>(entry), static_cast<BaseObj*>(exit), static_cast<BaseObj*>(exitLink)})
        if (part)
            part->select(0);
}

int CigiPkt::rtEnter(const RuntimeMsg* record)
{
    if (std::strcmp(record->name, name) != 0)
        return 0;
    const auto length = static_cast<int16_t>(programPreferences().highlightFade);
    // A record for a point that this packet does not have falls through and highlights the packet
    // itself.
    if (record->type == kEntryPoint && entry)
        entry->highlight = length;
    else if (record->type == kExitPoint && exit)
        exit->highlight = length;
    else
        highlight = length;
    return highlight;
}

int CigiPkt::rtLeave(const RuntimeMsg* record)
{
    if (std::strcmp(record->name, name) != 0)
        return 0;
    fade();
    return record->code;
}

BaseObj* CigiPkt::findById(int filter, int objectId)
{
    BaseObj* part = nullptr;
    if (filter == kType)
        part = this;
    else if (filter == kEntryPoint || filter == kExitPoint)
        part = getPoint(filter);
    return part && part->id == objectId ? part : nullptr;
}

void CigiPkt::copyTo(BaseObj* other)
{
    auto* target = dynamic_cast<CigiPkt*>(other);
    // A target that is no CIGI packet receives only the part that the base class copies.
    if (!target)
        return BaseObj::copyTo(other);
    copyStateTo(target);
    CycleRate::copyTo(*target);
    std::memcpy(target->onMessage, onMessage, sizeof onMessage);
    std::memcpy(target->ownerEntity, ownerEntity, sizeof ownerEntity);
    target->disabled = disabled;
    target->trace = trace;
    target->monitor = monitor;
    target->mode = mode;
    target->once = once;
    std::copy(std::begin(outline), std::end(outline), target->outline);
    // The copy knows its manager but is not among its packets until it is added; the id of -1
    // marks it as having none yet.
    target->list = list;
    target->id = -1;
}

const char* CigiPkt::defaultCallback()
{
    // The braces round each case are needed: without them the declaration of ent in ADD_ENTITY
    // would be jumped over on the way to DEL_ENTITY, which C++ does not allow.
    return strGetCopy("// Callback part\n// function udata() (returning void*) can be used.\n\nswitch (_phase) {\n\n"
                      "  case INIT: {  // Note that scenario is not created yet!\n  } break;\n\n"
                      "  case RESET: {\n  } break;\n\n  case CLEAN: {\n  } break;\n\n"
                      "  case SNAPSHOT: {\n  } break;\n\n  case RESTORE: {\n  } break;\n\n"
                      "  case REBUILD: {\n  } break;\n\n"
                      "  case ADD_ENTITY: {\n\t Entity* ent = _udata(Entity);\n  } break;\n\n"
                      "  case DEL_ENTITY: {\n\t Entity* ent = _udata(Entity);\n  } break;\n}\n");
}

const char* CigiPkt::defaultCondition()
{
    // One text serves both directions. Its only live statement is the last, which counts the
    // message; the line that would write to the buffer is commented out.
    return strGetCopy("// Add here your user code:\n// To access foo user-defined variable, use CGI:foo\n"
                      "// Receive: use pkt of type cPacket*\n"
                      "// Send   : if \"Cycle on Event\" set, use getEvent() of type Event*.\n\n\n\n"
                      "   //*mgr->OmsgPtr << ... // serialize your packet into the buffer \n"
                      "   mgr->nb_msg++; // tells the manager a new message has been added");
}

const char* CigiPkt::defaultLocalData()
{
    return strGetCopy("// Declare here your private cigi data\n\n");
}
