/*
 * Keeps the link's messages and definitions and reads and writes them as one record. save and load
 * go through the same sequence, from the base list, link and tag line to the counted messages and
 * the definitions, so a change to one needs its match in the other. As the messages come before
 * the definitions, they are linked only later, by afterLoad.
 */
#include "interop/stanag4586/StnMsgList.h"

#include <memory>

#include "core/FileLimits.h"
#include "core/RandomSource.h"
#include "core/TokenFile.h"
#include "hla/som/RecordRead.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"

namespace {

const NetManager::Kind kStanag = {124, "STANAG-4586", "StnMsgList", {"stanag4586.db", 125, "MSG is read-only!"},
                                  160, 174, 110, "Emitters", "Receivers"};

}  // namespace

StnMsgList::StnMsgList() : NetManager(kStanag), tag(randomValue() % 51) {}

void StnMsgList::clear()
{
    clearToNew(link);
    reserved = 0;
    defs.clear();
}

void StnMsgList::save(FILE* file)
{
    BaseList::save(file);
    link.save(file, disabled);
    saveNumbers(file, tag, disabled, reserved);
    saveNumbers(file, items.nbElem());
    for (BaseObj* message : items)
        message->save(file);
    defs.save(file);
}

int StnMsgList::load(FILE* file, int version)
{
    int32_t twice = 0;
    int32_t messages = 0;
    if (!BaseList::load(file, version) || !link.load(file, version, disabled)
        || !loadLine(file, "the tag, disabled and reserved words", tag, twice, reserved)
        || !loadCount(file, "messages", messages))
        return 0;
    // link.load is handed disabled as well, but the word from the tag line decides; any value but
    // 0 becomes 1.
    disabled = twice ? 1 : 0;
    for (int32_t i = 0; i < messages; ++i) {
        auto message = std::make_unique<StnMsg>(0, 0, "");
        // A failed read frees this message, while those already added stay in items.
        if (!message->load(file, version))
            return 0;
        message->list = this;
        items.addElem(message.release(), MULTIPLE);
    }
    return defs.load(file, version);
}

BaseObj* StnMsgList::add(BaseObj* item)
{
    if (auto* message = dynamic_cast<StnMsg*>(item))
        message->list = this;
    return NetManager::add(item);
}

const char* StnMsgList::checkErrors()
{
    // A disabled link also leaves the import marks as they are.
    if (disabled)
        return nullptr;
    if (const char* message = items.checkErrors())
        return message;
    return defs.clearImportMarks();
}

void StnMsgList::layout()
{
    NetManager::layout();
    // The cast is unchecked, here and in countUsers, so items must hold nothing but StnMsg
    // objects.
    for (BaseObj* message : items)
        static_cast<StnMsg*>(message)->updateShape();
}

int StnMsgList::isEmitterSide(int, int y)
{
    return y <= StnMsg::panelMidline();
}

BaseObj* StnMsgList::find(const char* name, const char* folder)
{
    if (BaseObj* message = NetManager::find(name, folder))
        return message;
    return defs.find(name, nullptr);
}

void StnMsgList::afterLoad()
{
    items.resetModified();
    defs.afterLoad();
    items.sortByName();
}

void StnMsgList::resetSettings()
{
    defs.aux = 0;
    // path has to come from malloc or its kin; it is then set to null so that a second call frees
    // nothing.
    std::free(defs.path);
    defs.path = nullptr;
}

// Compares pointers, so a null def counts the messages with no definition linked.
int StnMsgList::countUsers(const StnDef* def) const
{
    int users = 0;
    for (BaseObj* message : items)
        users += static_cast<StnMsg*>(message)->def == def ? 1 : 0;
    return users;
}

int StnMsgList::countSelected(int)
{
    return items.countSelected(StnMsg::kType) + defs.defs.countSelected(StnDef::kType);
}

void StnMsgList::unselectAll()
{
    items.unselectAll();
    defs.defs.unselectAll();
}

std::string StnMsgList::titleText() const
{
    return link.edition < 2 ? "STANAG 4586 - No Edition" : "STANAG 4586 - Edition " + std::to_string(link.edition);
}
