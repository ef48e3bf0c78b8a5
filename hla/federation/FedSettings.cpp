/*
 * Edits the first set of a parameter tree as rows of text, then stores the texts in the items or
 * sends them to the running simulation. setObject chooses the tree, activate resolves it and
 * rebuilds players and rows, and setLoaded makes later edits count. apply leads to send or store,
 * and send itself stores first, because the records are built from the items and not from the
 * cells. Tree and item are held as plain pointers, so forget must run when they go away.
 */
#include "hla/federation/FedSettings.h"

#include <cstring>

#include "core/Str.h"
#include "core/Wording.h"
#include "database/Annotation.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "hla/federation/FedRep.h"
#include "launch/LinkLayout.h"
#include "launch/RtEnds.h"
#include "launch/RtcBlock.h"
#include "launch/WarnBox.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/entities/EntScnRep.h"

namespace {

// The first limit bounds what an item stores, the second what a record carries; both leave one
// byte for the terminating zero.
constexpr size_t kMaxValue = CIntfcItem::kValueSize - 1;
constexpr size_t kMaxText = ifc::kTextSize - 1;

CInterface* firstSet(const UsrInterface* tree)
{
    return tree && tree->sets.nbElem() > 0 ? tree->sets[0] : nullptr;
}

const char* lexical(const char* key)
{
    return wording().getText(kLabelWord, "LexicalList", key);
}

// Every item of the tree with a value to send, set by set; a nested item stands for the walk
// of its nested tree.
template <class Each>
void forSentValues(const UsrInterface& tree, Each each)
{
    // The callback is copied at each nesting level, so whatever it gathers must be captured by
    // reference.
    for (const CInterface* set : tree.sets)
        for (const CIntfcItem* item : set->items) {
            if (item->nested)
                forSentValues(*item->nested, each);
            else if (item->value[0])
                each(*set, *item);
        }
}

}  // namespace

void FedSettings::setObject(CIntfcItem* parentItem, UsrInterface* tree)
{
    // Only the parent item makes the settings nested; a tree given alone still counts as top
    // level. The new tree takes effect at the next activate.
    nested_ = parentItem != nullptr;
    given_ = tree;
}

void FedSettings::forget()
{
    // given_ goes as well as tree_, or the next activate would pick up the old tree again.
    given_ = nullptr;
    tree_ = nullptr;
    item_ = nullptr;
    players_.clear();
    receiver_.reset();
    rows_.clear();
}

void FedSettings::activate(BaseObj* attachment)
{
    item_ = attachment && attachment->type == FedRep::kType ? static_cast<FedRep*>(attachment) : nullptr;
    tree_ = given_ ? given_ : item_ ? item_->tree : nullptr;
    className_.clear();
    // Cleared before the rows are rebuilt, so that changes raised while the window fills its cells
    // are neither checked nor picked.
    loaded_ = false;
    if (CInterface* set = firstSet(tree_))
        className_ = set->className;
    players_.clear();
    if (item_)
        for (EntScnRep* player : item_->players)
            players_.push_back({player->id, player->name});
    selectPlayer(0);
    fillRows();
}

bool FedSettings::sends() const
{
    return !nested_ && simulationActive();
}

const char* FedSettings::buttonKey() const
{
    return sends() ? "lb_send" : "lb_save";
}

std::string FedSettings::caption() const
{
    if (!firstSet(tree_))
        return "";
    return poolPrintf("%s %s", lexical("lb_settings"), item_ ? item_->name : "");
}

void FedSettings::selectPlayer(int index)
{
    if (index >= 0 && index < static_cast<int>(players_.size()))
        receiver_ = players_[index].id;
    else
        receiver_.reset();
}

void FedSettings::fillRows()
{
    rows_.clear();
    CInterface* set = firstSet(tree_);
    currentRow_ = set ? 1 : 0;
    if (!set)
        return;
    for (const CIntfcItem* item : set->items) {
        Row row;
        row.name = item->name;
        row.value = item->valueText();
        // A nested tree wins over a list of allowed values, and an empty list text counts as no
        // list.
        if (item->nested)
            row.editor = Editor::kEllipsis;
        else if (item->list && *item->list) {
            row.editor = Editor::kPickList;
            row.picks = listEntryNames(item->list);
        }
        rows_.push_back(std::move(row));
    }
}

CIntfcItem* FedSettings::itemOf(int row) const
{
    CInterface* set = firstSet(tree_);
    return set && row >= 1 ? set->item(row - 1) : nullptr;
}

std::string FedSettings::hint(int row) const
{
    const CIntfcItem* item = itemOf(row);
    return item && !(item->list && *item->list) ? item->defaultText() : "";
}

bool FedSettings::edited(const char* text)
{
    if (!loaded_)
        return true;
    CIntfcItem* item = itemOf(currentRow_);
    bool accepted = true;
    if (item) {
        // checkValue gets a writable copy. The zeroed last byte ends it after strncpy, and a text
        // over kMaxValue is refused without calling checkValue.
        char checked[CIntfcItem::kValueSize] = "";
        std::strncpy(checked, text, sizeof checked - 1);
        accepted = std::strlen(text) <= kMaxValue && !item->checkValue(checked, sizeof checked);
    }
    if (!accepted)
        WarnBox::add(kIncorrect);
    if (currentRow_ != 0)
        tree_->pick(className_.c_str(), currentRow_ - 1);
    return accepted;
}

UsrInterface* FedSettings::nestedOf(int row) const
{
    const CIntfcItem* item = itemOf(row);
    return item ? item->nested : nullptr;
}

std::optional<std::string> FedSettings::nestedSummary(int row) const
{
    UsrInterface* nested = nestedOf(row);
    // No pick means the cell keeps its text; a picked tree without a set gives an empty text
    // instead.
    if (!nested || !nested->pickCount)
        return std::nullopt;
    CInterface* set = firstSet(nested);
    return set ? std::string(set->valuesText()) : std::string();
}

bool FedSettings::store(const std::vector<std::string>& cells)
{
    bool stored = true;
    for (size_t at = 0; at < cells.size(); ++at) {
        CIntfcItem* item = itemOf(static_cast<int>(at) + 1);
        // A nested item is skipped but still takes up a cell, so cell 0 stays row 1 and later
        // cells keep their items.
        if (!item || item->nested)
            continue;
        if (cells[at].size() > kMaxValue) {
            WarnBox::add(poolPrintf("%s: the value holds more than %zu characters", item->name, kMaxValue));
            stored = false;
            // Only this item is passed over; the cells after it are still stored.
            continue;
        }
        item->setValue(cells[at].c_str());
    }
    return stored;
}

void FedSettings::apply(const std::vector<std::string>& cells, RtInterface& ring)
{
    if (sends())
        send(cells, ring);
    else
        store(cells);
}

const char* FedSettings::receiverName() const
{
    // The id is looked up in the item's present list, so a receiver no longer there gives an empty
    // name.
    if (item_ && receiver_)
        for (EntScnRep* player : item_->players)
            if (player->id == *receiver_)
                return player->name;
    return "";
}

bool FedSettings::unsendableValue() const
{
    const char* tooLong = nullptr;
    if (tree_)
        forSentValues(*tree_, [&tooLong](const CInterface&, const CIntfcItem& item) {
            // The walk cannot be stopped early, so only the first item found is remembered and
            // named.
            if (!tooLong && std::strlen(item.value) > kMaxText)
                tooLong = item.name;
        });
    if (tooLong)
        WarnBox::add(poolPrintf("%s: the value holds more than %zu characters and cannot be sent", tooLong, kMaxText));
    return tooLong != nullptr;
}

void FedSettings::pushValues(const UsrInterface& tree, RtInterface& ring) const
{
    forSentValues(tree, [&ring](const CInterface& set, const CIntfcItem& item) {
        // The class comes from the set being walked, so values of a nested tree travel under their
        // own class.
        ring.push(kValueRecord, item.value, intToStr(item.order), set.className);
    });
}

void FedSettings::send(const std::vector<std::string>& cells, RtInterface& ring)
{
    if (!store(cells))
        return;
    if (database().options.rtIntfc) {
        // Checked before the message is opened, so no record of a refused message is pushed.
        if (unsendableValue())
            return;
        pushMessage(ring, [this, &ring] {
            ring.push(kItemRecord, item_ ? item_->name : "", "", "");
            ring.push(kEntityRecord, receiverName(), "", "");
            if (tree_)
                pushValues(*tree_, ring);
        });
        drainOverflow(ring, BehaviourValues::kFlushTries, BehaviourValues::kFlushWaitMs);
    }
    // Also reached with the interface rings off, where the values are stored and reset without a
    // message.
    if (tree_)
        tree_->reset();
}
