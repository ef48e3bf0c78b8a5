#include <cstring>
#include <memory>
#include <string>

#include "core/Str.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/MainHooks.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtConvert.h"
#include "hla/som/OmtDef.h"
#include "interop/Networks.h"
#include "launch/WarnBox.h"
#include "model/entities/EntScnRep.h"

OmtConvertCounters omtConvertCounters;

namespace {

constexpr int kColumnStep = 70;
constexpr int kLeft = 30;
constexpr int kRowStep = 100;

// One side of the diagram: the publishers above its middle, the subscribers below.
struct FedSide {
    char prefix;
    int mode;
    int direction;  // -1 above, 1 below
    int& counter;
};

// Copies the text into the field; a text the field cannot hold is cut, with an output-pane line.
template <std::size_t N>
void setCutField(char (&field)[N], const std::string& text, const char* what)
{
    setField(field, text.c_str());
    if (text.size() >= N)
        WarnBox::add(("The " + std::string(what) + " <" + text + "> was cut to " + std::to_string(N - 1)
                      + " characters")
                         .c_str());
}

// The SOM entries of the FOM record of the name: a member alone, a class with its members
// and subclasses; none without a record.
void addSomEntries(FedRep* fed, const char* className)
{
    if (!fed->manager)
        return;
    const FomItem* record = fed->manager->findClass(fed->category == 0 ? 0 : 2, className);
    if (!record)
        return;
    if (record->kind == (fed->category == 0 ? 1 : 3))
        fed->addEntry(record);
    else
        fed->addEntryTree(record);
}

// The FedItem of the side for the item; false when the user keeps the one of that name.
bool makeFedItem(Networks& networks, const OmtRep* item, int category, FedSide side, int base)
{
    const int count = ++side.counter;
    char name[Root::kNameSize];
    setCutField(name, side.prefix + std::string(strUpFirst(item->omtName)), "FedItem name");
    if (BaseObj* existing = networks.findByName(FedList::kItemType, name)) {
        if (TQuestionDlg::AskQuestion("Duplicate", "Replace FedItem ", name) != 1)
            return false;
        networks.remove(existing);
    }
    const int y = base + side.direction * (2 * kRowStep - kRowStep * (count % 2));
    auto* fed = static_cast<FedRep*>(networks.newItem(FedList::kItemType, count * kColumnStep + kLeft, y, name));
    fed->setMode(side.mode);
    fed->setCategory(category);
    setCutField(fed->dataModelName, item->omtName, "FedItem data model name");
    addSomEntries(fed, item->omtName);
    return true;
}

template <class Item>
void fedItemsOf(OmtDef* model, int kind, Networks& networks, OmtConvertCounters& counters)
{
    const int base = MainApp ? MainApp->diagramAreaHeight() / 2 : 0;
    const int category = kind == kOmtClass ? 0 : 1;
    const std::unique_ptr<KArray<OmtRep>> items = model->getList(kind, 1);
    for (OmtRep* each : *items) {
        const auto* item = static_cast<const Item*>(each);
        if (!omtTakesPart(item))
            continue;
        if (item->publish && !makeFedItem(networks, item, category, {'p', 0, -1, counters.published}, base))
            continue;
        if (item->subscribe)
            makeFedItem(networks, item, category, {'s', 1, 1, counters.subscribed}, base);
    }
}

} // namespace

void omtClassesToFedItems(OmtDef* model, Networks& networks, OmtConvertCounters& counters)
{
    fedItemsOf<OmtClass>(model, kOmtClass, networks, counters);
}

void omtInteractionsToFedItems(OmtDef* model, Networks& networks, OmtConvertCounters& counters)
{
    fedItemsOf<OmtInteraction>(model, kOmtInteraction, networks, counters);
}
