#include "database/BaseObj.h"

#include <cstdlib>
#include <cstring>

#include "core/CodeText.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"
#include "database/OwnFile.h"
#include "core/FormatVersion.h"
#include "database/TypeIds.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"

namespace {

constexpr int kCallbackSize = 1200;
constexpr int kDefaultSize = 100;
constexpr int kFolderSize = 256;
constexpr int kFolderLength = kFolderSize - 1;

constexpr const char* kPlayerCallback =
    "// Instance Entity/Player callback part\n"
    "// function udata() (returning void*) can be used.\n"
    "\n"
    "switch (_phase) {\n"
    "\n"
    "  case INIT: {\n"
    "  } break;\n"
    "\n"
    "  case RESET: {\n"
    "  } break;\n"
    "\n"
    "  case START: {  // when SIM start\n"
    "  } break;\n"
    "\n"
    "  case PAUSE: {  // when SIM pause\n"
    "  } break;\n"
    "\n"
    "  case RESUME: { // when SIM resume\n"
    "  } break;\n"
    "\n"
    "  case STOP: {   // when SIM stop\n"
    "  } break;\n"
    "\n"
    "  case ENABLE: {\n"
    "  } break;\n"
    "\n"
    "  case DISABLE: {\n"
    "  } break;\n"
    "\n"
    "  case ENTITY_FOCUS: {\n"
    "  } break;\n"
    "\n"
    "  case ENTITY_UNFOCUS: {\n"
    "  } break;\n"
    "\n"
    "  case CLEAN: {  // at exit\n"
    "  } break;\n"
    "\n"
    "  case SNAPSHOT: {\n"
    "  } break;\n"
    "\n"
    "  case RESTORE: {\n"
    "  } break;\n"
    "\n"
    "  case REBUILD: {\n"
    "  } break;\n"
    "\n"
    "  case RESIZE: {  // called at qx_rtc->scenario->resize()\n"
    "  } break;\n"
    "}\n";

constexpr const char* kObjectCallback =
    "// Callback part\n"
    "// function udata() (returning void*) can be used.\n"
    "// Use edata() to get the Event data\n"
    "// Use ename() to get the Event name\n"
    "\n"
    "switch (_phase) {\n"
    "\n"
    "  case INIT: {\n"
    "  } break;\n"
    "\n"
    "  case RESET: {\n"
    "  } break;\n"
    "\n"
    "  case START: {  // when SIM start\n"
    "  } break;\n"
    "\n"
    "  case PAUSE: {  // when SIM pause\n"
    "  } break;\n"
    "\n"
    "  case RESUME: { // when SIM resume\n"
    "  } break;\n"
    "\n"
    "  case STOP: {   // when SIM stop\n"
    "  } break;\n"
    "\n"
    "  case CLEAN: {  // at exit\n"
    "  } break;\n"
    "\n"
    "  case EXIT: {\n"
    "  } break;\n"
    "\n"
    "  case SNAPSHOT: {\n"
    "  } break;\n"
    "\n"
    "  case RESTORE: {\n"
    "  } break;\n"
    "\n"
    "  case REBUILD: {\n"
    "  } break;\n"
    "\n"
    "  case TIME_JUMP: {\n"
    "    int new_time = *_udata(int); // in seconds\n"
    "  } break;\n"
    "\n"
    "  case ADD_ENTITY: {\n"
    "\t Entity* ent = _udata(Entity);\n"
    "  } break;\n"
    "\n"
    "  case DEL_ENTITY: {\n"
    "\t Entity* ent = _udata(Entity);\n"
    "  } break;\n"
    "}\n";

bool isEmpty(const char* text)
{
    return !text || !*text;
}

}  // namespace

BaseObj::BaseObj(int type, const char* text) : Base(type, text) {}

BaseObj::~BaseObj()
{
    std::free(filePath);
    std::free(folder);
}

void BaseObj::clear()
{
    if (!destroying) {
        std::free(folder);
        folder = nullptr;
    }
    BaseCode::clear();
    Base::clear();
}

void BaseObj::save(FILE* file)
{
    saveLine(file, hasFolder() ? folder : "NULL");
    Base::save(file);
    BaseCode::save(file);
    saveNumbers(file, static_cast<int32_t>(colour));
}

int BaseObj::load(FILE* file, int version)
{
    sourceId = 0;
    char path[kFolderSize];
    if (!loadWord(file, path, sizeof path))
        return recordBroken(name, "a folder line");
    setFolder(std::strcmp(path, "NULL") == 0 ? nullptr : path);
    if (!Base::load(file, version) || !BaseCode::load(file, version))
        return 0;
    if (version >= kVersionObjectColour) {
        int32_t value;
        if (loadNumbers(file, value) != 1)
            return recordBroken(name, "the colour after the code sections");
        colour = static_cast<uint32_t>(value);
    }
    return 1;
}

int BaseObj::rename(const char* text, int check)
{
    const char* converted = toObjectName(text);
    if (check && (!checkName(converted) || !checkRename(converted)))
        return 0;
    if (isEmpty(converted))
        return 0;
    setName(converted);
    return 1;
}

void BaseObj::select(int n)
{
    Base::select(n);
    setMark(n);
}

void BaseObj::resetModified()
{
    isNew = 0;
}

void BaseObj::unlinkOwners()
{
    setOwner(nullptr);
    setOwnerLogic(nullptr);
    setOwnerKnowledge(nullptr);
}

void BaseObj::toggleLock()
{
    if (!filePath)
        return;
    ::lockFile(locked ? 1 : 0, filePath);
    locked = isReadOnly(filePath) ? 1 : 0;
}

const char* BaseObj::conditionText()
{
    const char* condition = code[kMethods].text;
    return condition ? strNoComment(condition, true) : nullptr;
}

UsrInterface* BaseObj::getInterface()
{
    return nullptr;
}

int BaseObj::findText(const char* search, const char* replacement, int replace, int byName,
                      KArray<Root>* result)
{
    if (byName)
        return Base::findText(search, replacement, replace, byName, result);
    int hits = replaceAll(search, replacement, replace);
    if (hits && result)
        result->addElem(this, UNIQ);
    return hits + Base::findText(search, replacement, replace, byName, result);
}

Base* BaseObj::pointedByExcept(int x, int y, int mode, Base* ignored)
{
    Base* hit = pointedBy(x, y, mode);
    return hit == ignored ? nullptr : hit;
}

Base* BaseObj::pointedByType(int x, int y, int mode, int filter)
{
    if (filter != type && filter != kAnyType)
        return nullptr;
    return pointedBy(x, y, mode);
}

Base* BaseObj::pointedByTypeExcept(int x, int y, int mode, int filter, Base* ignored)
{
    Base* hit = pointedByType(x, y, mode, filter);
    return hit == ignored ? nullptr : hit;
}

void BaseObj::setFolder(const char* path)
{
    std::free(folder);
    folder = nullptr;
    if (isEmpty(path))
        return;
    folder = strAlloc(path);
    strReplaceChar(' ', '_', folder);
    if (std::strlen(folder) > kFolderLength) {
        folder[kFolderLength] = 0;
        guiLogPrintf("Warning: folder <%s> cut to %d characters !!\n", folder, kFolderLength);
    }
}

const char* BaseObj::defaultCallback()
{
    bool instance = type == kEntityCode || type == kPlayerCode;
    return strGetNewCopy(instance ? kPlayerCallback : kObjectCallback, kCallbackSize);
}

const char* BaseObj::defaultCondition()
{
    return strGetNewCopy("// The function must return true or false\n\nreturn false;\n", kDefaultSize);
}

const char* BaseObj::defaultLocalData()
{
    return strGetNewCopy("// Declare here your local data\n\n", kDefaultSize);
}

const char* BaseObj::defaultMethods()
{
    return defaultCondition();
}

const char* BaseObj::defaultClasses()
{
    return defaultLocalData();
}

const char* BaseObj::fullName()
{
    const Root* links[] = {ownerLogic, ownerKnowledge, ownerModel, ownerGraph, ownerBatch, ownerPattern, parent};
    for (const Root* link : links)
        if (link)
            return strAdd3(link->name, "::", name);
    return strGetCopy(name);
}

void BaseObj::runStart() {}

void BaseObj::runDetach() {}

void BaseObj::unselect()
{
    selected = 0;
    setMark(0);
}

void BaseObj::fade()
{
    if (highlight)
        --highlight;
}

int BaseObj::rtLeave(const RuntimeMsg* record)
{
    if (!isNamedBy(record))
        return 0;
    if (highlight)
        --highlight;
    return record->code;
}

int BaseObj::rtEnter(const RuntimeMsg* record)
{
    if (record->type != type || !isNamedBy(record))
        return 0;
    highlight = static_cast<int16_t>(programPreferences().highlightFade);
    return record->code;
}

int BaseObj::pointHandleAt(int, int, int)
{
    return -1;
}

void BaseObj::copyTo(BaseObj* other)
{
    Base::copyTo(other);
    BaseCode::copyTo(other);
    other->fileTime = fileTime;
    other->dragDx = dragDx;
    other->dragDy = dragDy;
    other->mapMark = mapMark;
    other->colour = colour;
    other->ownerLogic = ownerLogic;
    other->ownerKnowledge = ownerKnowledge;
    other->ownerModel = ownerModel;
    other->ownerGraph = ownerGraph;
    other->ownerBatch = ownerBatch;
    other->ownerPattern = ownerPattern;
    other->setFolder(nullptr);
    std::free(other->filePath);
    other->filePath = nullptr;
    other->sourceId = sourceId ? sourceId : id;
}

void BaseObj::relink(GfxObjList*) {}

void BaseObj::defaultSize() {}

int BaseObj::isEnabled()
{
    return 1;
}

int BaseObj::isDisabled()
{
    return 0;
}

void BaseObj::setOwnerLogic(BaseObj* logic)
{
    ownerLogic = logic;
}

void BaseObj::setOwnerKnowledge(BaseObj* knowledge)
{
    ownerKnowledge = knowledge;
}

void BaseObj::setOwnerModel(BaseObj* model)
{
    ownerModel = model;
}

void BaseObj::setOwnerGraph(BaseObj* graph)
{
    ownerGraph = graph;
}

void BaseObj::setOwnerBatch(BaseObj* batch)
{
    ownerBatch = batch;
}

void BaseObj::setOwnerPattern(BaseObj* pattern)
{
    ownerPattern = pattern;
}

BaseObj* BaseObj::findById(int filter, int objectId)
{
    return filter == type && objectId == id ? this : nullptr;
}

BaseObj* BaseObj::find(int filter, const char* text)
{
    if (filter != type && filter != kAnyType)
        return nullptr;
    return text && std::strcmp(text, name) == 0 ? this : nullptr;
}

BaseObj* BaseObj::findByIdOnly(int objectId)
{
    return objectId == id ? this : nullptr;
}

int BaseObj::isHidden()
{
    if (type == 15 || type == 16 || type == 39)
        return 0;
    auto* logic = dynamic_cast<LogkRep*>(ownerLogic);
    return logic && logic != this && !logic->isInOpenGroup(this);
}

int BaseObj::hasFolder()
{
    return !isEmpty(folder);
}

int BaseObj::checkRename(const char* text)
{
    BaseObj* sibling = nullptr;
    if (auto* logic = dynamic_cast<LogkRep*>(ownerLogic))
        sibling = logic->find(type, text, folder);
    else if (auto* knowledge = dynamic_cast<KnowRep*>(ownerKnowledge))
        sibling = knowledge->find(type, text);
    else if (!ownerModel && !ownerGraph)
        guiLogPrintf("BaseObj::checkRename void with type: %s\n", getTypeName(type));
    // The items of models and graphs check their siblings in their own rename.
    return !sibling || sibling == this;
}

int BaseObj::isNamedBy(const RuntimeMsg* record) const
{
    return inFolder(record->folder) && std::strcmp(name, record->name) == 0;
}

void BaseObj::setMark(int value)
{
    mapMark = simulationActive() ? 0 : value;
}

int BaseObj::inFolder(const char* path) const
{
    bool mine = !isEmpty(folder);
    bool given = !isEmpty(path);
    if (mine && given)
        return std::strcmp(folder, path) == 0;
    return mine == given;
}

int BaseObj::inFolderPath(const char* text) const
{
    if (isEmpty(folder))
        return isEmpty(text);
    if (isEmpty(text))
        return 0;
    const char* at = std::strstr(folder, text);
    if (!at)
        return 0;
    const char* after = at + std::strlen(text);
    bool starts = at == folder || at[-1] == ':';
    bool ends = *after == 0 || *after == ':';
    return starts && ends;
}

char* BaseObj::parentFolder() const
{
    char* parentPath = strGetNew(kFolderSize);
    if (isEmpty(folder))
        return parentPath;
    const char* last = nullptr;
    for (const char* at = std::strstr(folder, "::"); at; at = std::strstr(at + 1, "::"))
        last = at;
    if (last)
        std::snprintf(parentPath, kFolderSize, "%.*s", static_cast<int>(last - folder), folder);
    return parentPath;
}

FILE* BaseObj::openFile(const char* mode, const char* dir, const char* ext, const char* fileName, unsigned* found)
{
    bool isLocked = locked;
    FILE* file = openOwnFile(mode, dir, strAdd3(fileName ? fileName : name, ".", ext), filePath, isLocked, fileTime,
                             false, found);
    locked = isLocked ? 1 : 0;
    return file;
}

void BaseObj::lockFile()
{
    if (locked && filePath)
        setReadOnly(filePath);
}

std::vector<BaseObj*> BaseObj::outputList()
{
    std::vector<BaseObj*> outputs;
    if (auto* home = dynamic_cast<LogkRep*>(ownerLogic))
        for (BaseObj* item : home->links.items)
            if (static_cast<LinkRep*>(item)->source == this)
                outputs.push_back(item);
    return outputs;
}
