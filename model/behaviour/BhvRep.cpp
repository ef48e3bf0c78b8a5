#include "model/behaviour/BhvRep.h"

#include <cstring>
#include <initializer_list>
#include <strings.h>

#include "core/Canvas.h"
#include "core/CodeText.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/CInterface.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/PointRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "plugins/Validation.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kLinkDragEvent = 111;
// Hit tests of the behaviours themselves, without the exit points and links of kAnyType.
constexpr int kBehavioursOnly = 1113;
constexpr int kWaitingGreen = 0x80A080;

} // namespace

BhvRep::BhvRep()
{
    runStart();
    reaction.owner = this;
}

BhvRep::BhvRep(int typeId, EntRep* owningEntity) : BaseBhv(typeId, owningEntity)
{
    // The kinds read (x, y) as the centre or the top point of their shape, not as the corner
    // of the box centred there.
    x += width / 2;
    y += height / 2;
    runStart();
    setOwner(owningEntity ? owningEntity->scenario : nullptr);
    userInterface = new UsrInterface(this, "");
}

BhvRep::~BhvRep()
{
    releaseUserInterface();
}

int BhvRep::newId()
{
    BaseBhv::newId();
    reaction.newId();
    relinkByName();
    return id;
}

void BhvRep::save(FILE* file)
{
    BaseBhv::save(file);
    if (!userInterface) {
        UsrInterface(this, "").save(file);
        return;
    }
    if (definition)
        userInterface->build(definition);
    userInterface->save(file);
}

int BhvRep::load(FILE* file, int version)
{
    if (!userInterface)
        userInterface = new UsrInterface(this, "");
    const int read = version >= kVersionBehaviourSets
                         ? BaseBhv::load(file, version) && userInterface->load(file, version)
                         : loadOldRecord(file, version);
    if (read)
        computeShape(1.0f);
    return read;
}

int BhvRep::loadOldRecord(FILE* file, int version)
{
    dropLinks();
    if (!StateObj::load(file, version) || !reaction.load(file, version))
        return 0;
    reaction.owner = this;
    if (!userInterface->load(file, version) || !loadDefinition(file, version, false))
        return 0;
    inactiveAtStart = 0;
    if (loadNumbers(file, disabled) != 1)
        return readFailure(file, "the disabled flag of a behaviour");
    return 1;
}

int BhvRep::rename(const char* text, int check)
{
    const char* ident = text ? strToIdentChars(text) : "";
    if (check) {
        const bool taken = !isGroup() && parentGroup ? parentGroup->hasMember(type, ident)
                                                     : entity && entity->find(type, ident, "", this);
        if (taken || isNoneName(ident))
            return 0;
    }
    if (*ident)
        StateObj::rename(ident, 0);
    return 1;
}

Base* BhvRep::getSelected()
{
    if (Base* found = StateObj::getSelected())
        return found;
    return reaction.type != 0 && reaction.selected >= 1 ? &reaction : nullptr;
}

int BhvRep::refresh()
{
    if (exitLink && exitLink->hitPart == Spline::kStartHandle)
        endStartDrag();
    else if (exitLink && exitLink->hitPart == Spline::kEndHandle)
        endEndDrag();
    database().validation.checkModel(kLinkDragEvent, this, nullptr);
    hitPart = -1;
    return 1;
}

void BhvRep::endStartDrag()
{
    const CanvasPoint start = exitLink->getStart();
    const int anchor = handleAt(zoomed(start.x, scale), zoomed(start.y, scale));
    const int standard = isKindOf(kLogicKind) ? 3 : 4;
    exitLink->setSource(this, anchor < 0 ? standard : anchor);
}

void BhvRep::endEndDrag()
{
    const CanvasPoint end = exitLink->getEnd();
    const int px = zoomed(end.x, scale);
    const int py = zoomed(end.y, scale);
    BaseObj* found = nullptr;
    if (GfxObjList* list = entity ? entity->bhvList(type) : nullptr) {
        BaseObj* open = entity->getOpenBhv(type);
        entity->setOpen(type, parentGroup);
        found = dynamic_cast<BaseObj*>(list->pointedByType(px, py, kBehavioursOnly, type));
        entity->setOpen(type, open);
    }
    const int anchor = found ? found->handleAt(px, py) : -1;
    if (anchor < 0) {
        exitLink->setTargetObject(nullptr);
        if (exitLink->atEnd == ArrowRep::kConnected) {
            exitLink->atEnd = ArrowRep::kDone;
            exitLink->immediate = 0;
        }
    } else {
        exitLink->setTarget(found, anchor);
        exitLink->atEnd = ArrowRep::kConnected;
    }
    exitLink->hitPart = -1;
}

int BhvRep::refresh(BaseObj* object)
{
    if (object && !simulationActive()) {
        if (UsrInterface* offered = object->getInterface()) {
            releaseUserInterface();
            userInterface = offered->clone();
            userInterface->object = this;
        } else {
            if (!userInterface)
                userInterface = new UsrInterface(this, "");
            userInterface->build(object);
        }
    }
    return setDefinition(object);
}

void BhvRep::updateInterface()
{
    if (!userInterface)
        return;
    setField(userInterface->name, definition ? definition->name : name);
    userInterface->removeDuplicates();
    userInterface->update(definition);
}

void BhvRep::forget(Base* object)
{
    if (definition && static_cast<Base*>(definition) == object) {
        refresh(nullptr);
        if (userInterface)
            userInterface->clear(kAnyType);
    }
    BaseBhv::forget(object);
}

const char* BhvRep::missingDefinition() const
{
    return poolPrintf("%s: Behavior <%s>\nCannot find object reference!", entity ? entity->name : "", name);
}

const char* BhvRep::checkErrors()
{
    if (!simulationActive() && id == -1)
        return "Fix the database and retry!";
    if (const char* message = userInterface ? userInterface->errorText() : nullptr)
        return message;
    if (!definition) {
        if (!isGroup())
            return missingDefinition();
        return isPlainName() ? nullptr
                             : poolPrintf("%s: <%s> Group behavior name error!", entity ? entity->name : "", name);
    }
    if (definition->name[0])
        return reaction.checkErrors();
    refresh(nullptr);
    return missingDefinition();
}

int BhvRep::isPointFree(int kind)
{
    return kind == kExitPoint ? exit == nullptr : entry == nullptr;
}

const char* BhvRep::defaultCallback()
{
    const char* kind = isKindOf(kLogicKind) ? "Logics" : isKindOf(kKnowledgeKind) ? "Knowledge" : "Model";
    return poolPrintf("// Put here whatever code that will set values\n// to the associated %s.\n\n", kind);
}

void BhvRep::runStart()
{
    BaseBhv::runStart();
    if (userInterface)
        userInterface->commit();
}

void BhvRep::runDetach()
{
    BaseBhv::runDetach();
    if (userInterface)
        userInterface->revert();
}

BaseObj* BhvRep::findById(int filter, int objectId)
{
    if (BaseObj* found = BaseBhv::findById(filter, objectId))
        return found;
    return definition && definition->type == filter && definition->id == objectId ? this : nullptr;
}

BaseObj* BhvRep::findByIdOnly(int objectId)
{
    if (BaseObj* found = BaseBhv::findByIdOnly(objectId))
        return found;
    return definition && definition->id == objectId ? this : nullptr;
}

void BhvRep::repairLink(int) {}

int BhvRep::setBehaviourPen(Canvas* canvas, bool modelStates)
{
    int width = 1;
    int pen = 0;
    if (isDisabled()) {
        pen = kLineGrey;
    } else if (!repositoryMode && checkErrors()) {
        pen = kLineRed;
    } else {
        width = highlightPenWidth(highlight);
        if (modelStates && inactiveAtStart && highlight == 0)
            pen = kLineGrey;
        else if (modelStates && highlight != 0 && !isGroup() && waiting)
            pen = kWaitingGreen;
        else if (selected >= 1)
            pen = kLineBlue;
        else if (highlight == 0)
            pen = 0;
        else if (isGroup()) {
            width = 2;
            pen = kLineMagenta;
        } else {
            pen = highlightStep(highlight);
        }
    }
    canvas->setPenStyle(PenStyle::Solid);
    canvas->setPenWidth(width);
    canvas->setPenColor(pen);
    return pen;
}

void BhvRep::finishCopy(BhvRep* target)
{
    target->monitorRecords.clear();
    target->reaction.owner = target;
    for (PointRep* point : {target->entry, target->exit})
        if (point)
            point->setOwner(target, 0);
    target->setEntity(nullptr);
    target->runStart();
}

void BhvRep::copyDeepTo(BhvRep* target)
{
    copyBhvTo(target);
    target->id = -1;
    target->releaseUserInterface();
    target->refresh(definition);
    target->releaseUserInterface();
    if (userInterface) {
        target->userInterface = userInterface->clone();
        target->userInterface->object = target;
    }
    finishCopy(target);
}

void BhvRep::copySharedTo(BhvRep* target)
{
    copyBhvTo(target);
    // Off the source's entity, the run's copy meets no sibling of its name and keeps the
    // name that the monitor records give.
    target->entity = nullptr;
    target->id = -1;
    target->releaseUserInterface();
    target->userInterface = userInterface;
    if (userInterface)
        ++userInterface->shareCount;
    target->refresh(definition);
    for (BaseCode* part : std::initializer_list<BaseCode*>{target, target->entry, target->exit})
        if (part)
            for (CodeItem& section : part->code)
                section.clear();
    finishCopy(target);
}

void BhvRep::linkAndAttach(EntRep* owningEntity)
{
    link(owningEntity);
    runStart();
}

BaseObj* BhvRep::matches(int kind, const char* text, const char* inFolder)
{
    if (!text || !isKindOf(kind) || std::strcmp(name, text) != 0)
        return nullptr;
    if (!inFolder)
        return this;
    const bool same = folder ? strcasecmp(folder, inFolder) == 0 : !*inFolder;
    return same ? this : nullptr;
}

int BhvRep::isModelOf(const char* text) const
{
    if (type != kModelKind || !definition || !text)
        return 0;
    if (std::strcmp(definition->name, text) == 0)
        return 1;
    auto* model = dynamic_cast<const DModRep*>(definition);
    return model && model->inheritsFrom(text);
}

void BhvRep::releaseUserInterface()
{
    if (userInterface && --userInterface->shareCount < 0) {
        userInterface->clear(kAnyType);
        delete userInterface;
    }
    userInterface = nullptr;
}

int BhvRep::hasParameter(const char* className, int index) const
{
    if (index < 0 || !userInterface)
        return 0;
    const CInterface* set = userInterface->find(className);
    return set && set->items.nbElem() > index;
}

int BhvRep::relinkThrough(BaseObj* (*lookup)(const char* text))
{
    if (definition || !entity || !entity->scenario)
        return 0;
    BaseObj* found = lookup(name);
    if (!found)
        found = lookup(std::strchr(name, '_') ? strCutLast(name, '_') : "");
    refresh(found);
    return found != nullptr;
}
