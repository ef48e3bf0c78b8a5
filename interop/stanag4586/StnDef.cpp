/*
 * Keeps a STANAG 4586 message definition as a box on a diagram: its fields and attributes are
 * saved, loaded and copied, and the box is drawn, hit and dragged. The centre x, y and the size
 * are in diagram units, while box is the scaled rectangle that updateShape derives from them.
 * Changing the position or size leaves box stale until updateShape runs, as it does in drawAt.
 * pointedBy notes the part hit in hitPart, and moveTo reads it to choose between moving and
 * resizing.
 */
#include "interop/stanag4586/StnDef.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/DiagramGeometry.h"
#include "database/SharedBitmap.h"
#include "hla/som/RecordRead.h"
#include "interop/Networks.h"
#include "interop/stanag4586/StnRecord.h"
#include "launch/DiagramOffset.h"

namespace {

constexpr int kBlack = 0x000000;
constexpr int kRed = 0x0000FF;
constexpr int kBlue = 0xFF0000;
constexpr int kMagenta = 0xFF00FF;
constexpr int kFill = 0xDDD5C1;      // (193, 213, 221)
constexpr int kHookMark = 1112;
constexpr int kHandleReach = 10;
constexpr int kMinimumSize = 5;
constexpr int kTitleHeight = 25;

bool fitsDiagram(long long value)
{
    return value >= -kMaxDiagramValue && value <= kMaxDiagramValue;
}

}  // namespace

StnDef::StnDef(int x, int y, const char* name) : NoPointObj(kType, "StnDef"), x(x), y(y)
{
    manager = Networks::names();
    setName(name);
    setDefaultSize();
}

void StnDef::clear()
{
    description.clear();
    fields.clear();
}

void StnDef::save(FILE* file)
{
    // Written in the order load reads at the newest version; a new value needs a place in both and
    // a version test in load.
    BaseObj::save(file);
    saveString(file, description.c_str());
    saveNumbers(file, x, y, width, height);
    saveNumbers(file, msgType);
    saveString(file, source);
    saveNumbers(file, maxLatency, pushPull, importError);
    saveNumbers(file, loi[0], loi[1], loi[2], loi[3]);
    saveNumbers(file, static_cast<int>(fields.size()));
    for (const StnField& field : fields) {
        saveString(file, field.name);
        saveNumbers(file, field.type, field.size, field.isUnsigned);
        saveString(file, field.description.c_str());
        saveString(file, field.defaultValue);
        saveNumbers(file, field.errorMark, static_cast<double>(field.minimum), static_cast<double>(field.maximum),
                    static_cast<double>(field.scale));
    }
}

int StnDef::load(FILE* file, int version)
{
    // loadField appends, so the fields of an earlier load must go first.
    clear();
    if (!BaseObj::load(file, version))
        return 0;
    const char* text = nextToken(file, "definition's description");
    if (!text)
        return 0;
    setDescription(text);
    // Remembered so that a failure below points at the box, as the message type has been read by
    // then.
    const long at = std::ftell(file);
    if (!loadLine(file, "the definition's box", x, y, width, height) || !loadLine(file, "the message type", msgType))
        return 0;
    if (!fitsDiagram(x) || !fitsDiagram(y) || width < 0 || !fitsDiagram(width) || height < 0 || !fitsDiagram(height))
        return readFailure(file, "a box within the diagram", at);
    // Older files lack these, so the attributes keep the values the object had.
    if (version >= kVersionStanagDefAttributes
        && (!loadBounded(file, source, "source")
            || !loadLine(file, "the latency, push/pull and import mark", maxLatency, pushPull, importError)
            || !loadLine(file, "the levels", loi[0], loi[1], loi[2], loi[3])))
        return 0;
    int32_t count = 0;
    if (!loadCount(file, "fields", count))
        return 0;
    for (int32_t i = 0; i < count; ++i)
        if (!loadField(file, version))
            return 0;
    updateShape(nullptr);
    return 1;
}

int StnDef::loadField(FILE* file, int version)
{
    // Starting from newField gives a field of an older file its default attributes.
    StnField field = newField();
    if (!loadBounded(file, field.name, "field name")
        || !loadLine(file, "the field's type, size and sign", field.type, field.size, field.isUnsigned))
        return 0;
    const char* text = nextToken(file, "field's description");
    if (!text)
        return 0;
    field.description = text;
    if (version >= kVersionStanagDefAttributes
        && (!loadBounded(file, field.defaultValue, "default value")
            || !loadLine(file, "the field's mark and bounds", field.errorMark, field.minimum, field.maximum,
                         field.scale)))
        return 0;
    fields.push_back(std::move(field));
    return 1;
}

BaseObj* StnDef::clone()
{
    auto* copy = new StnDef(0, 0, "");
    copyTo(copy);
    return copy;
}

void StnDef::copyTo(BaseObj* other)
{
    BaseObj::copyTo(other);
    auto* target = static_cast<StnDef*>(other);
    target->msgType = msgType;
    std::memcpy(target->source, source, sizeof source);
    target->maxLatency = maxLatency;
    target->pushPull = pushPull;
    target->importError = importError;
    std::copy(std::begin(loi), std::end(loi), target->loi);
    target->fields = fields;
    target->description = description;
    target->x = x;
    target->y = y;
    target->width = width;
    target->height = height;
    std::copy(std::begin(box), std::end(box), target->box);
    // Must follow BaseObj::copyTo: the copy is a separate object and gives up any id set there.
    target->id = -1;
}

void StnDef::setDescription(const char* text)
{
    description = text ? text : "";
}

StnField StnDef::newField() const
{
    StnField field;
    std::snprintf(field.name, sizeof field.name, "Param~%zu", fields.size() + 1);
    return field;
}

void StnDef::sortFields(int mode)
{
    auto byName = [](const StnField& a, const StnField& b) { return std::strcmp(a.name, b.name) < 0; };
    auto byType = [](const StnField& a, const StnField& b) { return a.type < b.type; };
    // Stable, so fields of equal type keep their order: sorting by name and then by type lists
    // names in order within each type.
    if (mode == 0)
        std::stable_sort(fields.begin(), fields.end(), byName);
    else
        std::stable_sort(fields.begin(), fields.end(), byType);
}

const char* StnDef::checkErrors()
{
    return importError ? name : nullptr;
}

void StnDef::setDefaultSize()
{
    width = 100;
    height = 50;
    updateShape(nullptr);
}

void StnDef::updateShape(Canvas* canvas)
{
    if (canvas) {
        // The box grows to hold the shortened name with 10 to spare, and is not shrunk here when
        // the name gets shorter.
        const char* shown = strShorten(name, 20);
        width = std::max(width, canvas->textWidth(shown) + 10);
        height = std::max(height, canvas->textHeight(shown) + 10);
    }
    // Half the size on each side of the centre, then scaled: x 200, width 100 and scale 0.5 give
    // 75 and 125.
    box[kLeft] = static_cast<int>((x - width / 2) * scale);
    box[kTop] = static_cast<int>((y - height / 2) * scale);
    box[kRight] = static_cast<int>((x + width / 2) * scale);
    box[kBottom] = static_cast<int>((y + height / 2) * scale);
}

void StnDef::drawAt(Canvas* canvas, float zoom)
{
    scale = zoom;
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    // The diagram's offset is added for the drawing alone. The end takes it back and derives box
    // again, as pointedBy and selectInRect compare against it; a return in between would leave the
    // definition moved.
    translate(dx, dy);
    updateShape(canvas);
    canvas->setPenWidth(highlight > 1 ? 2 : 1);
    canvas->setPenColor(selected > 0 ? kBlue : checkErrors() ? kRed : kBlack);
    canvas->setPenStyle(PenStyle::Solid);
    canvas->setBrushColor(kFill);
    canvas->rectangle(box[kLeft], box[kTop], box[kRight], box[kBottom]);
    const int line = box[kTop] + static_cast<int>(kTitleHeight * zoom);
    canvas->moveTo(box[kLeft], line);
    canvas->lineTo(box[kRight], line);
    if (zoom > 0.75f) {
        canvas->setFontColor(kBlack);
        canvas->textOut(box[kLeft] + 5, box[kTop] + 5, strShorten(name, (box[kRight] - box[kLeft]) / 7));
        // The logarithm of at least 1: a type of -1 or below has none.
        const double shift = 2 * std::log(std::max(msgType + 1.0, 1.0));
        // Shifts longer numbers further left of the middle: type 0 by nothing, type 99 by 2 ln
        // 100, about 9 pixels.
        canvas->textOut(static_cast<int>((box[kLeft] + box[kRight]) / 2 - shift), box[kBottom] - 20,
                        std::to_string(msgType).c_str());
    }
    if (mapMark || selected > 0) {
        canvas->setBrushColor(kMagenta);
        const bool hooks = mapMark == kHookMark;
        const SharedBitmap& picture = resourceBitmap(hooks ? "hook.bmp" : "handle.bmp");
        // Hooks go on all nine anchors, handles on the odd ones, which are the corners; a picture
        // that is not loaded draws nothing.
        for (int anchor = hooks ? 0 : 1; picture.loaded && anchor <= 8; anchor += hooks ? 1 : 2) {
            CanvasPoint at;
            anchorPoint(anchor, &at);
            canvas->drawBitmap(static_cast<int>((at.x - 3) * zoom), static_cast<int>((at.y - 3) * zoom),
                               picture.path.c_str());
        }
    }
    translate(-dx, -dy);
    updateShape(canvas);
}

void StnDef::anchorPoint(int handle, CanvasPoint* out)
{
    const int left = x - width / 2;
    const int top = y - height / 2;
    const int right = x + width / 2;
    const int bottom = y + height / 2;
    // 0 is the centre, then clockwise from the top left: odd numbers are corners, even ones the
    // middles of sides. Another handle number leaves out as it was.
    const CanvasPoint anchors[] = {{x, y},          {left, top},   {x, top},       {right, top}, {right, y},
                                   {right, bottom}, {x, bottom}, {left, bottom}, {left, y}};
    if (handle >= 0 && handle < static_cast<int>(std::size(anchors)))
        *out = anchors[handle];
}

int StnDef::handleAt(int px, int py)
{
    // The centre is tested first and wins where reaches overlap: in a 5 by 5 box a corner is 2
    // units away and answers 0.
    for (int handle = 0; handle <= 8; ++handle) {
        CanvasPoint at;
        anchorPoint(handle, &at);
        if (isNear(at, px, py, kHandleReach))
            return handle;
    }
    return -1;
}

Base* StnDef::pointedBy(int px, int py, int)
{
    // Anchors are in diagram units, so the pointer is divided by the scale; box below is already
    // scaled and takes the pointer as it is.
    hitPart = static_cast<int16_t>(handleAt(static_cast<int>(px / scale), static_cast<int>(py / scale)));
    if (isHandle(hitPart))
        return this;
    if (px > box[kLeft] && px < box[kRight] && py > box[kTop] && py < box[kBottom]) {
        hitPart = 0;
        return this;
    }
    return nullptr;
}

int StnDef::selectInRect(int x1, int y1, int x2, int y2)
{
    // The box must lie wholly inside without touching the edges, and x1, y1 must be the smaller
    // corner or nothing is selected.
    if (box[kLeft] > x1 && box[kRight] < x2 && box[kTop] > y1 && box[kBottom] < y2) {
        select(1);
        return 1;
    }
    return 0;
}

void StnDef::translate(int dx, int dy)
{
    x += dx;
    y += dy;
}

void StnDef::moveTo(CanvasPoint point)
{
    const int px = static_cast<int>(point.x / scale);
    const int py = static_cast<int>(point.y / scale);
    dragDx = px - x;
    dragDy = py - y;
    if (locked)
        return;
    if (hitPart < 1) {
        x = px;
        y = py;
        return;
    }
    // The corner's edges, in diagram units as the pointer is.
    const bool right = hitPart == 3 || hitPart == 5;
    const bool bottom = hitPart == 5 || hitPart == 7;
    // across is how far the edge moves, and half of it moves the centre, so the opposite edge
    // stays. With x 100 and width 100, pulling the right edge from 150 to 170 gives width 120 and
    // x 110, and the left edge stays at 50.
    const int across = px - (right ? x + width / 2 : x - width / 2);
    const int down = py - (bottom ? y + height / 2 : y - height / 2);
    width += right ? across : -across;
    height += bottom ? down : -down;
    x += across / 2;
    y += down / 2;
    // A corner dragged past the opposite edge would otherwise make the size negative.
    width = std::max(width, kMinimumSize);
    height = std::max(height, kMinimumSize);
}
