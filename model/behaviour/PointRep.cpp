#include "model/behaviour/PointRep.h"

#include <cstdlib>
#include <cstring>

#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "database/SimpleObj.h"
#include "database/TypeIds.h"
#include "core/FormatVersion.h"

namespace {

constexpr int kTaskType = 5;
constexpr int kRateCycles = 6;

// The anchor code of a point kind on its owner.
int anchorForPoint(BaseObj* owner, int kind)
{
    auto* box = dynamic_cast<SimpleObj*>(owner);
    return box ? box->pointHandle(kind) : -1;
}

}  // namespace

PointRep::PointRep(int px, int py, int kind, BaseObj* owner) : BaseObj(kind, "Point")
{
    TriggerRep::setOwner(this);
    setOwner(owner, 0);
    reaction.setOwner(this);
    if (kind == kEntryPoint) {
        timeKind = kOnStart;
        exitMode = 0;
    } else {
        conditionKind = kOnCondition;
        exitMode = 1;
    }
    ownerAnchor = anchorForPoint(owner, kind);
    setPosition(px, py);
    CycleRate::set(kRateCycles);
}

PointRep::PointRep(const PointRep& source, BaseObj* owner) : BaseObj(source.type, "Point")
{
    copyFrom(source);
    setOwner(owner, 0);
}

PointRep::~PointRep()
{
    std::free(pendingOwner);
}

int PointRep::newId()
{
    reaction.newId();
    return Root::newId();
}

void PointRep::save(FILE* file)
{
    if (pointOwner) {
        setFolder(pointOwner->folder);
        if (std::strcmp(name, pointOwner->name) != 0)
            copyName(pointOwner->name, 0);
        std::fprintf(file, "%s\n", pointOwner->name);
        saveNumbers(file, pointOwner->type);
    } else {
        std::fputs("NULL\n", file);
    }
    saveNumbers(file, ownerAnchor, x, y, exitMode, persistent, disabled);
    TriggerRep::save(file);
    reaction.save(file);
    BaseObj::save(file);
    CycleRate::save(file);
}

int PointRep::load(FILE* file, int version)
{
    char word[kNameSize];
    if (!loadName(file, word))
        return recordBroken(name, "the owner of a point");
    std::free(pendingOwner);
    pendingOwner = nullptr;
    pendingType = -1;
    if (std::strcmp(word, "NULL") != 0) {
        if (loadNumbers(file, pendingType) != 1)
            return recordBroken(word, "the type of the owner of a point");
        pendingOwner = strAlloc(word);
    }
    int32_t oldKind = 0;
    int32_t b = 0;
    bool read;
    if (version < kVersionReactionRecord) {
        read = loadNumbers(file, ownerAnchor, x, y, exitMode, persistent, oldKind, absoluteTime,
                           reaction.scope) == 8;
        if (read) {
            setTime(loadString(file));
            setReactNames(loadString(file));
            reaction.setName(loadString(file));
            reset();
        }
    } else if (version < kVersionTriggerCode) {
        read = loadNumbers(file, ownerAnchor, x, y, exitMode, persistent, oldKind, absoluteTime) == 7;
        if (read) {
            setTime(loadString(file));
            setReactNames(loadString(file));
            if (version >= kVersionPointLabel)
                std::snprintf(TriggerRep::label, sizeof TriggerRep::label, "%s", loadString(file));
            reset();
        }
    } else if (version < kVersionTriggerRecord) {
        int32_t a = 0;
        read = loadNumbers(file, ownerAnchor, x, y, exitMode, persistent, oldKind) == 6
               && loadNumbers(file, a, b) == 2 && TriggerRep::load(file, version);
        reset();
    } else if (version < kVersionPointDisabled) {
        read = loadNumbers(file, ownerAnchor, x, y, exitMode, persistent) == 5 && TriggerRep::load(file, version);
    } else {
        read = loadNumbers(file, ownerAnchor, x, y, exitMode, persistent, disabled) == 6
               && TriggerRep::load(file, version);
    }
    if (!read)
        return recordBroken(name, "the position and the trigger of a point");
    if (version >= kVersionReactionRecord && !reaction.load(file, version))
        return 0;
    if (!BaseObj::load(file, version))
        return 0;
    if (!CycleRate::load(file, version))
        return recordBroken(name, "the rate of a point");
    if (version < kVersionTriggerCode && code[kMethods].text) {
        setCondition(code[kMethods].text);
        setCode2(nullptr);
    }
    if (version < kVersionTriggerRecord)
        setOldKind(oldKind, version == kVersionTriggerCode && b == 0);
    setPosition(x, y);
    label[0] = 0;
    return 1;
}

void PointRep::translate(int dx, int dy)
{
    setPosition(x + dx, y + dy);
}

void PointRep::moveTo(CanvasPoint point)
{
    if (locked)
        return;
    const int px = static_cast<int>(point.x / scale);
    const int py = static_cast<int>(point.y / scale);
    if (hitPart == kCentre)
        setPosition(px, py);
    else if (hitPart == kStemHandle)
        handlePoint = {px, py};
}

int PointRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (isHidden())
        return 0;
    const float zx = x * scale;
    const float zy = y * scale;
    if (!(x1 < zx && zx < x2 && y1 < zy && zy < y2))
        return 0;
    select(1);
    return 1;
}

Base* PointRep::pointedBy(int px, int py, int mode)
{
    hitPart = -1;
    if (!pointOwner || pointOwner->isHidden())
        return nullptr;
    if (Base* hit = reaction.pointedBy(px, py, mode))
        return hit;
    const int ux = static_cast<int>(px / scale);
    const int uy = static_cast<int>(py / scale);
    CanvasPoint middle;
    anchorPoint(0, &middle);
    if (isNear({x, y}, ux, uy, 10))
        hitPart = kCentre;
    else if (isNear(middle, ux, uy, 5))
        hitPart = kStemMiddle;
    else if (mode == kAnyType && isNear(ownerAnchorPoint(), ux, uy, 5)) {
        hitPart = kStemHandle;
        handlePoint = {ux, uy};
    }
    return hitPart == -1 ? nullptr : this;
}

PointRep* PointRep::clone()
{
    return new PointRep(*this, pointOwner);
}

// Not drawn yet: the drawing of the behaviour diagrams is still to come.
void PointRep::draw(Canvas*, int) {}

void PointRep::anchorPoint(int, CanvasPoint* out)
{
    CanvasPoint a = ownerAnchorPoint();
    *out = {(x + a.x) / 2, (y + a.y) / 2};
}

Base* PointRep::getSelected()
{
    return selected > 0 ? this : reaction.getSelected();
}

Base* PointRep::getSelectedOfType(int filter)
{
    if (selected > 0 && (filter == kAnyType || isType(filter)))
        return this;
    return reaction.getSelectedOfType(filter);
}

void PointRep::select(int n)
{
    BaseObj::select(n);
    reaction.select(n);
    mapMark = n;
}

void PointRep::resetModified()
{
    BaseObj::resetModified();
    std::free(pendingOwner);
    pendingOwner = nullptr;
    pendingType = -1;
}

const char* PointRep::checkErrors()
{
    if (cycleAt && period < 0)
        return strAdd3(fullName(), "\n", "Choose a Frequency!");
    return reaction.checkErrors();
}

const char* PointRep::conditionText()
{
    if (conditionKind == kOnCondition)
        return strNoComment(condition.text ? condition.text : TriggerRep::defaultCondition(), true);
    if (reactionKind == kOnEvent && validation.text)
        return strNoComment(validation.text, true);
    return nullptr;
}

int PointRep::handleAt(int px, int py)
{
    CanvasPoint middle;
    anchorPoint(0, &middle);
    return isNear({x, y}, px, py, 10) || isNear(middle, px, py, 10) ? 1 : -1;
}

// Nothing generated yet: the runtime code generators are still to come.
void PointRep::generate(FILE*, int) {}

PointRep* PointRep::getPoint(int)
{
    return nullptr;
}

PointRep* PointRep::addPoint(PointRep*)
{
    return nullptr;
}

int PointRep::isPointFree(int)
{
    return 0;
}

void PointRep::dropPoint(int) {}

int PointRep::findText(const char* search, const char* replacement, int replace, int byName,
                       KArray<Root>* result)
{
    return BaseObj::findText(search, replacement, replace, byName, result)
           + TriggerRep::findText(search, replacement, replace, result)
           + reaction.findText(search, replacement, replace, byName, result);
}

void PointRep::copyFrom(const PointRep& source)
{
    auto& from = const_cast<PointRep&>(source);
    from.BaseObj::copyTo(this);
    source.TriggerRep::copyTo(this);
    TriggerRep::setOwner(this);
    from.reaction.copyTo(&reaction);
    reaction.setOwner(this);
    source.CycleRate::copyTo(*this);
    disabled = source.disabled;
    ownerAnchor = source.ownerAnchor;
    x = source.x;
    y = source.y;
    exitMode = source.exitMode;
    persistent = source.persistent;
    handlePoint = source.handlePoint;
    std::free(pendingOwner);
    pendingOwner = source.pendingOwner ? strAlloc(source.pendingOwner) : nullptr;
    pendingType = source.pendingType;
    labelAnchor = source.labelAnchor;
    std::memcpy(label, source.label, sizeof label);
    id = -1;
    pointOwner = nullptr;
}

void PointRep::setPosition(int px, int py)
{
    x = px;
    y = py;
    labelAnchor = {px + 9, py - 9};
}

void PointRep::setOwner(BaseObj* object, int reowned)
{
    pointOwner = object;
    copyName(object ? object->name : "", 0);
    if (reowned && type == kEntryPoint && object && object->type == kTaskType)
        persistent = 0;
}

int PointRep::isType(int filter) const
{
    if (filter == type)
        return 1;
    return pendingType == -1 && pointOwner && filter == pointOwner->type;
}

CanvasPoint PointRep::ownerAnchorPoint()
{
    CanvasPoint a{x, y};
    if (pointOwner)
        pointOwner->anchorPoint(ownerAnchor, &a);
    return a;
}
