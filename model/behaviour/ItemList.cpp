/*
 * Holds the items of one kind for a logic and gives each new one its owner, name, group and place
 * in name order. Items come in by two ways: add runs those steps one by one, while load appends
 * whole records as read, with neither renaming nor sorting. find serves callers and the naming
 * test inside add alike, by a scan of the list or from the index while one is up. The virtual
 * hooks isComplete, copies, clearsOnClean and admitted let a kind change single steps.
 */
#include "model/behaviour/ItemList.h"

#include <memory>

#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "database/ListNaming.h"
#include "database/ObjectRecord.h"
#include "database/OperObj.h"
#include "database/StateObj.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/LogkRep.h"

namespace {

// The key of a name filed in a folder, none and "" alike.
std::string nameKey(const char* name, const char* folder)
{
    // The zero byte keeps name and folder apart: "ab" in "c" and "a" in "bc" would otherwise both
    // give "abc".
    std::string key = name;
    key += '\0';
    if (folder)
        key += folder;
    return key;
}

// Reads the record into an item the list made; one of another type would be found among the
// items of that type, which do not hold it.
bool readItem(BaseObj& item, FILE* file, int version)
{
    // Noted before the load, which may set the type from the record.
    const int kind = item.type;
    if (!item.load(file, version))
        return false;
    return item.type == kind || recordBroken(item.name, "a record of the type of its list");
}

// The group open in the logic, none at its top level or without a logic.
const char* openGroupOf(const LogkRep* logic)
{
    return logic ? logic->openGroupPath() : nullptr;
}

}  // namespace

ItemList::ItemList(const char* label, Maker maker) : items(label), label_(label), maker_(maker) {}

ItemList::~ItemList()
{
    // A derived part is already gone here, so clean gets ItemList's own clearsOnClean, which
    // answers 1.
    clean();
}

BaseObj* ItemList::find(const char* name, const char* folder)
{
    // A null name cannot become a key, so it goes to the scan even while the index is up.
    if (!indexed_ || !name)
        return items.findByName(name, folder);
    auto found = byName_.find(nameKey(name, folder));
    return found == byName_.end() ? nullptr : found->second;
}

void ItemList::indexNames()
{
    byName_.clear();
    byName_.reserve(static_cast<size_t>(items.nbElem()));
    // emplace leaves a key that is already there, so of two equal names the earlier in the list is
    // found.
    for (BaseObj* item : items)
        byName_.emplace(nameKey(item->name, item->folder), item);
    indexed_ = true;
}

void ItemList::dropNameIndex()
{
    indexed_ = false;
    byName_.clear();
}

BaseObj* ItemList::add(BaseObj* item)
{
    if (!item)
        return nullptr;
    const char* group = openGroupOf(logic);
    if (logic)
        item->setOwnerLogic(logic);
    // Two pointers, which the test of a name holds without a block of its own.
    admitToList(
        item, this,
        [this, item](const char* text) {
            // The item may already be listed under this name; finding itself does not make the
            // name taken.
            BaseObj* found = find(text, openGroupOf(logic));
            return found && found != item;
        },
        group);
    if (logic)
        logic->placeInOpenGroup(item);
    items.add(item);
    items.sortByName();
    admitted(item);
    return item;
}

void ItemList::remove(BaseObj* item, int mode)
{
    items.takeOut(item, mode);
}

BaseObj* ItemList::newItem(int x, int y, const char* name)
{
    BaseObj* item = maker_(x, y, name);
    if (logic)
        item->setOwnerLogic(logic);
    return add(item);
}

void ItemList::setOwner(LogkRep* owner)
{
    for (BaseObj* item : items)
        item->setOwnerLogic(owner);
}

int ItemList::load(FILE* file, int version)
{
    int32_t count = 0;
    if (!loadCount(file, label_, count))
        return 0;
    // Records gather here first, so a broken one leaves items as they were.
    GfxObjList read;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<BaseObj> item(maker_(0, 0, ""));
        if (!readItem(*item, file, version)) {
            guiLogPrintf("%s: item %d of the %s cannot be read\n", streamPlace(file).c_str(), i + 1, label_);
            // The items read so far are deleted by hand; the one that failed goes with its
            // unique_ptr.
            for (BaseObj* done : read)
                delete done;
            return 0;
        }
        read.add(item.release());
    }
    // The items are new, so none is in the list yet.
    for (BaseObj* item : read)
        items.addElem(item, MULTIPLE);
    return 1;
}

int ItemList::checkSelected()
{
    for (BaseObj* item : items)
        if (item->selected >= 1 && !isComplete(item))
            return 0;
    return 1;
}

void ItemList::copyTo(ItemList* other)
{
    other->clean();
    // The clones bypass add: they get no new name and no owner here.
    for (BaseObj* item : items)
        if (copies(item))
            other->items.add(item->clone());
}

void ItemList::clean()
{
    while (items.nbElem() > 0) {
        BaseObj* last = items[items.nbElem() - 1];
        if (clearsOnClean())
            items.remove(last, MDELETE);
        else
            items.removeAt(items.nbElem() - 1, MDELETE);
    }
}

int ItemList::copies(BaseObj* item)
{
    return !item->hasFolder();
}

int ItemList::isComplete(BaseObj* item)
{
    if (auto* link = dynamic_cast<LinkRep*>(item))
        return link->isClosed();
    // What is neither a transition nor a node has nothing to link and counts as complete.
    auto* node = dynamic_cast<SimpleObj*>(item);
    if (!node || node->entry || node->exit)
        return 1;
    auto* state = dynamic_cast<StateObj*>(item);
    // A state whose exit arrow has no target and still ends in kConnected gives 0; so does a node
    // that is no state and has neither entry nor exit.
    return state && state->exitLink && (state->hasExitTarget() || state->exitLink->atEnd != ArrowRep::kConnected);
}

int ItemList::hasInput(BaseObj* node)
{
    auto* box = dynamic_cast<SimpleObj*>(node);
    return box && !box->inputList().empty() ? 1 : 0;
}
