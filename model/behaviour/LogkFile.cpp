// The logic record and the logic file of export and import.

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"
#include "database/SqlExchange.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "map/TextRep.h"
#include "model/behaviour/LogkList.h"
#include "model/behaviour/LogkRep.h"

namespace {

constexpr const char* kExtension = "lgk";

}  // namespace

// load() reads the parts in this same order; the states, notes and watchers follow the interface
// because later versions added them at the end.
void LogkRep::save(FILE* file)
{
    saveNumbers(file, reserved, disabled);
    reaction.save(file);
    saveNumbers(file, iconX, iconY);
    BaseObj::save(file);
    for (GfxObjList* list : {&tasks.items, &actions.items, &links.items, &choices.items, &synchros.items,
                             &splitters.items, &delays.items, &groups.items})
        list->save(file);
    // The interface is built from the logic right before it is written, so the record does not
    // depend on an earlier build.
    interface->build(this);
    interface->save(file);
    states.items.save(file);
    labels.save(file);
    watchers.save(file);
}

// Each part is read only if the version has it, and a missing one keeps the value the object
// already holds. The oldest records carry the reaction as a scope beside the flags and a name,
// with no record of its own.
int LogkRep::load(FILE* file, int version)
{
    int read = 0;
    if (version >= kVersionLogicDisabled) {
        read = loadNumbers(file, reserved, disabled) == 2;
    } else if (version >= kVersionReactionRecord) {
        read = loadNumbers(file, reserved) == 1;
        disabled = 0;
    } else {
        read = loadNumbers(file, reserved, reaction.scope) == 2;
    }
    if (!read)
        return recordBroken(name, "the flags of the logic");
    if (version >= kVersionReactionRecord) {
        if (!reaction.load(file, version))
            return 0;
    } else {
        reaction.setName(loadString(file));
    }
    if (version >= kVersionLogicIcon && (loadNumbers(file, iconX, iconY) != 2 || !onDiagram(iconX, iconY)))
        return recordBroken(name, "the icon position");
    if (!BaseObj::load(file, version))
        return 0;
    // Checked before the lists, so a record of another type is refused before its contents are
    // taken for items.
    if (type != kType)
        return recordBroken(name, "the type of a logic");
    for (ItemList* list : std::initializer_list<ItemList*>{&tasks, &actions, &links, &choices, &synchros,
                                                             &splitters, &delays, &groups})
        if (!list->load(file, version))
            return 0;
    if (version >= kVersionLogicInterface && !interface->load(file, version))
        return 0;
    if (version >= kVersionLogicStates && !states.load(file, version))
        return 0;
    if (version >= kVersionLogicLabels && !loadLabels(file, version))
        return 0;
    if (version >= kVersionLogicWatchers && !watchers.load(file, version))
        return 0;
    nameInterface();
    adoptItems(kAnyType);
    return 1;
}

int LogkRep::loadLabels(FILE* file, int version)
{
    // Notes already held are deleted first, so loading replaces them. A note that fails is freed
    // by its unique_ptr; those read before it stay in labels, and the caller gets 0.
    deleteLabels();
    int32_t count = 0;
    if (!loadCount(file, "notes", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto note = std::make_unique<TextRep>(0, 0);
        if (!note->load(file, version)) {
            guiLogPrintf("%s: note %d of the logic %s cannot be read\n", streamPlace(file).c_str(), i + 1, name);
            return 0;
        }
        note->setOwnerLogic(this);
        labels.add(note.release());
    }
    return 1;
}

int LogkRep::exportFile(const char* fileName)
{
    return writeExchangeFile(exchangePath(fileName, kExtension), kType, [this](FILE* file) { save(file); });
}

int LogkRep::importFile(const char* fileName, LogkList* list)
{
    const std::string path = exchangePath(fileName, kExtension);
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return 0;
    int version = 0;
    auto fresh = std::make_unique<LogkRep>(name);
    // A file older than kVersionLogicIcon has no icon position. Giving the fresh logic the present
    // one means takeOver() then copies back the same place.
    fresh->iconX = iconX;
    fresh->iconY = iconY;
    // The header must name a logic, the record must load and nothing may be left over. Until all
    // three hold, only the fresh logic has been changed.
    const bool read = readFileHeader(file, path.c_str(), kType, &version) && fresh->load(file, version)
                      && readToEnd(file);
    std::fclose(file);
    if (!read)
        return 0;
    takeOver(fresh.get());
    // Transitions relink their pending ends through their owner logic, so this waits until
    // takeOver() has adopted the items.
    resetModified();
    if (list) {
        BaseObj* other = list->find(name, nullptr);
        if (other && other != this) {
            // The name now comes from the file and may belong to another logic of the list. The
            // interface is named again because takeOver() gave it the name from the file.
            setName(list->newName(this));
            nameInterface();
        }
    }
    updateInterface();
    newId();
    return 1;
}

void LogkRep::takeOver(LogkRep* other)
{
    clear();
    other->BaseObj::copyTo(static_cast<BaseObj*>(this));
    other->reaction.copyTo(&reaction);
    reaction.owner = this;
    disabled = other->disabled;
    iconX = other->iconX;
    iconY = other->iconY;
    reserved = other->reserved;
    // Each letter picks the same list in both logics. The items change hands without being copied,
    // and the source list is emptied so that they are not left in two logics when the other one is
    // deleted.
    for (const char* letter = "TSALYCPDWG"; *letter; ++letter) {
        GfxObjList* from = other->listOf(*letter);
        GfxObjList* to = listOf(*letter);
        for (BaseObj* item : *from)
            to->add(item);
        from->clear();
    }
    for (BaseObj* note : other->labels)
        labels.add(note);
    other->labels.clear();
    // After the swap each interface still refers to its former logic, so both back pointers are
    // set again.
    interface.swap(other->interface);
    interface->object = this;
    other->interface->object = other;
    nameInterface();
    adoptItems(kAnyType);
}
