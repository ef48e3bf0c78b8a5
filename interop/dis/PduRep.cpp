/*
 * Implements one PDU on the DIS diagram: an arrow-shaped box that can be saved, copied, picked,
 * resized and drawn. Position and size are kept unzoomed, while outline holds the zoomed points
 * that updateShape derives from them. drawAt sets the scale and rebuilds the outline, and the hit
 * tests then work on those points, so they match the last drawing. pointedBy leaves its result in
 * hitPart, which moveTo reads to choose between moving and resizing. Runtime messages set rtState,
 * which penColour turns into a colour.
 */
#include "interop/dis/PduRep.h"

#include <cstring>
#include <vector>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/DiagramGeometry.h"
#include "launch/DiagramOffset.h"
#include "launch/LockIcon.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/NodeLook.h"
#include "workspace/WorkspaceState.h"

namespace {

// Measured against the zoomed outline, so the reach does not grow with the zoom.
constexpr int kHandleReach = 10;
constexpr int kLeastSize = 5;
constexpr int kHookMark = 1112;

// Colours hold blue in the high byte and red in the low one: 0xFF0000 is blue and 0x0000AA a dark
// red.
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlue = 0xFF0000;
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x008000;
constexpr int kMagenta = 0xFF00FF;
constexpr int kGrey = 0x808080;
constexpr int kYellow = 0x00FFFF;
constexpr int kDarkRed = 0x0000AA;

// The outline points of the handles 1 to 4.
constexpr int kHandlePoints[] = {0, 1, 3, 4};

// How a corner handle changes the size: the signs of the pointer's moves.
struct CornerRule {
    int widthSign;
    int heightSign;
};
// In handle order: top left, top right, bottom right, bottom left. Handle 1 has -1 for the width,
// so a dx of -10, a pull to the left, widens the box by 10.
constexpr CornerRule kCorners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

// The next text token into a field, without its blanks when asked; a text that the field cannot
// hold is cut and logged with its place. False, logged, at the end of the file.
bool loadTextField(FILE* file, char (&field)[PduRep::kTextSize], const char* what, const char* owner,
                   bool withoutBlanks)
{
    // The place is taken before anything is read, so the log names the start of the token and not
    // its end.
    const long at = std::ftell(file);
    if (onlySpaceLeft(file)) {
        readFailure(file, what, at);
        return false;
    }
    char* text = loadString(file);
    // Blanks go first, so they do not count towards the length limit tested next.
    if (withoutBlanks)
        strDelChar(' ', text);
    // A length equal to kTextSize is already too long, because the terminating zero needs a byte.
    if (std::strlen(text) >= PduRep::kTextSize)
        guiLogPrintf("%s: the %s of <%s> was cut to %d characters\n", streamPlace(file, at).c_str(), what, owner,
                     PduRep::kTextSize - 1);
    setField(field, text);
    return true;
}

}  // namespace

PduRep::PduRep(int x, int y, const char* name) : NoPointObj(kType, name), x(x), y(y)
{
    defaultSize();
}

// The body of a constructor already sees the object as a PduRep, so the dynamic_cast in copyTo
// succeeds and all the PDU fields are filled from the source.
PduRep::PduRep(PduRep* source) : NoPointObj(kType, "")
{
    source->copyTo(this);
}

void PduRep::copyTo(BaseObj* other)
{
    BaseObj::copyTo(other);
    // The copy becomes its own owner instead of keeping a link to the source's.
    other->BaseCode::owner = other;
    auto* target = dynamic_cast<PduRep*>(other);
    // A target of another type receives just the base part.
    if (!target)
        return;
    std::memcpy(target->identText, identText, sizeof identText);
    std::memcpy(target->linkName, linkName, sizeof linkName);
    target->x = x;
    target->y = y;
    target->width = width;
    target->height = height;
    target->disabled = disabled;
    std::memcpy(target->outline, outline, sizeof outline);
    target->rtState = rtState;
    CycleRate::copyTo(*target);
    // The copy must not share the source's id; -1 replaces it after everything else is copied.
    target->id = -1;
}

void PduRep::save(FILE* file)
{
    BaseObj::save(file);
    saveString(file, identText);
    saveString(file, linkName);
    saveNumbers(file, x, y, width, height, disabled);
    CycleRate::save(file);
}

int PduRep::load(FILE* file, int version)
{
    // The base part is read first, as it supplies the name that the log messages quote.
    if (!BaseObj::load(file, version) || !loadTextField(file, identText, "ident text", name, true))
        return 0;
    // Files from before this version hold no link name; the token is then not read and linkName
    // keeps its value.
    if (version >= kVersionPduLinkName && !loadTextField(file, linkName, "link name", name, false))
        return 0;
    const long at = std::ftell(file);
    // All five numbers must be present before the box is tested, and a box that is not on the
    // diagram fails the load like a missing number.
    if (loadNumbers(file, x, y, width, height, disabled) != 5 || !onDiagram(x, y, width, height)) {
        readFailure(file, "the PDU's box line", at);
        return 0;
    }
    if (!CycleRate::load(file, version))
        return readFailure(file, "the PDU's rate");
    return 1;
}

void PduRep::translate(int dx, int dy)
{
    x += dx;
    y += dy;
}

void PduRep::defaultSize()
{
    width = 120;
    height = 60;
    updateShape();
}

// Rebuilds the six zoomed points around the centre x, y, clockwise from the top left. With width
// 120, height 60, scale 1 and centre 100, 100 the corners lie at x 60 and 140 and y 70 and 130,
// and the tip at x 156, since 120 * 7 / 15 is 56. The divisions are done on integers before the
// zoom is applied. Call it after any change of position, size or scale.
void PduRep::updateShape()
{
    const float z = scale;
    const int cx = static_cast<int>(x * z);
    const int cy = static_cast<int>(y * z);
    const int left = static_cast<int>(cx - width / 3 * z);
    const int right = static_cast<int>(cx + width / 3 * z);
    const int top = static_cast<int>(cy - height / 2 * z);
    const int bottom = static_cast<int>(cy + height / 2 * z);
    const int tip = static_cast<int>(cx + width * 7 / 15 * z);
    outline[0] = {left, top};
    outline[1] = {right, top};
    outline[2] = {tip, cy};
    outline[3] = {right, bottom};
    outline[4] = {left, bottom};
    outline[5] = {left, cy};
}

const CanvasPoint& PduRep::handlePoint(int handle) const
{
    // Handles count from 1 and must lie in 1 to 4; handle 3, for example, is outline point 3, the
    // bottom right corner.
    return outline[kHandlePoints[handle - 1]];
}

int PduRep::handleAt(int px, int py)
{
    for (int handle = 1; handle <= 4; ++handle)
        if (isNear(handlePoint(handle), px, py, kHandleReach))
            return handle;
    return -1;
}

void PduRep::anchorPoint(int handle, CanvasPoint* out)
{
    // For anything but a handle, out is left untouched.
    if (isHandle(handle))
        *out = handlePoint(handle);
}

Base* PduRep::pointedBy(int px, int py, int)
{
    // Outside a drag the old hit is forgotten first, so a hidden PDU does not keep one.
    if (!mouseMoving)
        hitPart = -1;
    if (isDiagOffset()) {
        // The offset is in diagram units and the outline in zoomed ones, so it is scaled before it
        // is added.
        px = static_cast<int>(getDiagOffsetX() * scale + px);
        py = static_cast<int>(getDiagOffsetY() * scale + py);
    }
    if (isHidden())
        return nullptr;
    // Corners are tested before the body, because they also reach into it. hitPart ends as 1 to 4
    // for a corner, 0 for the body and -1 for a miss.
    hitPart = static_cast<int16_t>(handleAt(px, py));
    if (isHandle(hitPart))
        return this;
    // Tests the enclosing rectangle up to the tip, so the empty areas above and below the tip
    // count as a hit too.
    if (outline[0].x < px && px < outline[2].x && outline[0].y < py && py < outline[3].y) {
        hitPart = 0;
        return this;
    }
    return nullptr;
}

int PduRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (isHidden())
        return 0;
    if (isDiagOffset()) {
        const int dx = static_cast<int>(getDiagOffsetX() * scale);
        const int dy = static_cast<int>(getDiagOffsetY() * scale);
        x1 += dx;
        x2 += dx;
        y1 += dy;
        y2 += dy;
    }
    // The whole shape, tip included, must lie strictly inside; touching the border is not enough.
    // The caller has to pass x1, y1 as the smaller corner.
    if (!(outline[0].x > x1 && outline[0].y > y1 && outline[2].x < x2 && outline[3].y < y2))
        return 0;
    select(1);
    setMark(0);
    return 1;
}

void PduRep::moveTo(CanvasPoint point)
{
    const int px = static_cast<int>(point.x / scale);
    const int py = static_cast<int>(point.y / scale);
    // The drag distance is recorded even for a locked PDU, which then stays where it is.
    dragDx = px - x;
    dragDy = py - y;
    if (locked)
        return;
    if (!isHandle(hitPart)) {
        // A body hit, or none, moves the centre to the pointer.
        if (hitPart <= 0) {
            x = px;
            y = py;
        }
        return;
    }
    const CanvasPoint& corner = handlePoint(hitPart);
    const int dx = px - corner.x;
    const int dy = py - (hitPart <= 2 ? outline[0].y : corner.y);
    const CornerRule& rule = kCorners[hitPart - 1];
    width += rule.widthSign * dx;
    height += rule.heightSign * dy;
    x += dx / 2;
    y += dy / 2;
    // Keeps the size from reaching zero or turning negative when a corner is dragged past the
    // opposite side.
    if (width < kLeastSize)
        width = kLeastSize;
    if (height < kLeastSize)
        height = kLeastSize;
}

int PduRep::penColour() const
{
    // Selection outranks the runtime state, which outranks the disabled flag: a selected PDU in
    // state 1 is blue, not red.
    if (selected >= 1)
        return kBlue;
    switch (rtState) {
    case 1: return kRed;
    case 2: return kGreen;
    case 3: return kMagenta;
    default: return disabled ? kGrey : kBlack;
    }
}

void PduRep::drawAt(Canvas* canvas, float zoom)
{
    if (isHidden())
        return;
    // Must precede updateShape, which reads it; pointedBy and moveTo also use this value until the
    // next drawing.
    scale = zoom;
    drawScrolled(this, [&] {
        if (locked)
            drawBanner(canvas, 10, 56, " Locked! ", kYellow, kDarkRed);
        updateShape();
        const int pen = penColour();
        canvas->setPenWidth(highlight > 1 ? 2 : 1);
        canvas->setPenColor(pen);
        canvas->setBrushColor(kWhite);
        canvas->setPenStyle(PenStyle::Solid);
        canvas->polygon(outline, kOutlinePoints);
        canvas->setFontColor(pen);
        canvas->setFontStyle(isDisabled() ? FontStrikeOut : FontPlain);
        // Below a zoom of 1 the name is left out.
        if (zoom >= 1.0f)
            canvas->textOut(outline[5].x + 5, static_cast<int>((y - 10) * zoom), name);
        if (mapMark) {
            std::vector<CanvasPoint> handles;
            for (int handle = 1; handle <= 4; ++handle)
                handles.push_back(handlePoint(handle));
            drawPicturesAt(canvas, mapMark == kHookMark, handles, 1.0f);
        }
        if (locked)
            drawLockIcon(canvas, x, y, zoom);
    });
}

// The link is held by name and not by pointer, so it is cleared when an object of that name goes;
// null is accepted.
void PduRep::forget(Base* object)
{
    if (object && std::strcmp(object->name, linkName) == 0)
        linkName[0] = '\0';
}

// Records are matched by name; 0 means the record is not for this PDU. The stored code picks the
// pen colour, and codes other than 1 to 3 leave the normal one.
int PduRep::rtEnter(const RuntimeMsg* record)
{
    if (std::strcmp(record->name, name) != 0)
        return 0;
    rtState = record->code;
    return record->code;
}

int PduRep::rtLeave(const RuntimeMsg* record)
{
    if (std::strcmp(record->name, name) != 0)
        return 0;
    // Back to the colour without a runtime state, while the caller still gets the record's code.
    rtState = 0;
    return record->code;
}

// Starting text for the user's callback: a switch over _phase with an empty case per phase, where
// the two entity cases already fetch their Entity.
const char* PduRep::defaultCallback()
{
    return strGetNewCopy("// Callback part\n// function udata() (returning void*) can be used.\n\nswitch (_phase) {\n\n"
                         "  case INIT: {  // Note that scenario is not created yet!\n  } break;\n\n"
                         "  case RESET: {\n  } break;\n\n  case CLEAN: {\n  } break;\n\n"
                         "  case SNAPSHOT: {\n  } break;\n\n  case RESTORE: {\n  } break;\n\n"
                         "  case REBUILD: {\n  } break;\n\n"
                         "  case ADD_ENTITY: {\n\t Entity* ent = _udata(Entity);\n  } break;\n\n"
                         "  case DEL_ENTITY: {\n\t Entity* ent = _udata(Entity);\n  } break;\n}\n",
                         700);
}

const char* PduRep::defaultCondition()
{
    return strGetNewCopy("// If pdu mode is:\n// Receive: use msg of type MsgData* and cast it.\n"
                         "// Send   : if \"Cycle on Event\" set, use getEvent() of type Event*.\n"
                         "//        : if \"Cycle at\" set, no argument available. Use scen()\n\n",
                         350);
}

const char* PduRep::defaultLocalData()
{
    return strGetNewCopy("// Declare here your private pdu data\n// Put in Global all message declaration\n"
                         "// class MyMsg : public MsgData { }; \n\n",
                         200);
}
