/*
 * Holds the contents of one model as five typed item lists plus a list of text notes, and answers
 * most requests by walking them in a fixed order. allLists includes the notes while itemLists and
 * modelLists leave them out, so the walker a method picks decides whether notes take part. Items
 * point back to their model, a link that adoptItems renews after loading. Before a single item is
 * removed, the models in currentModels are told to forget it. The clearing flag makes forget do
 * nothing while the model takes its own contents apart.
 */
#include "model/entities/ModelRep.h"

#include <cstring>
#include <filesystem>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/ObjectRecord.h"
#include "database/TableList.h"
#include "database/TypeIds.h"
#include "map/TextRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelList.h"

namespace {

constexpr int kCopyShift = 10;
// Colours keep red in the lowest byte, so 0x00FFFF is yellow and 0x0000AA a dark red.
constexpr int kYellow = 0x00FFFF;
constexpr int kDarkRed = 0x0000AA;
constexpr int kComponent = 18;
constexpr int kDataModel = 40;

DModRep* dataModel(BaseObj* item)
{
    return static_cast<DModRep*>(item);
}

// The types of the lists in their common order.
constexpr std::array<int, 6> kListTypes = {kComponent, kDataModel, 106, 105, 46, 71};

// Lists of the model folder that older installations used: a warning that they are no longer
// read.
void warnOfLegacyLists()
{
    struct Legacy {
        const char* file;
        const char* advice;
    };
    for (const Legacy& legacy :
         {Legacy{"component.lst", "\nreplaced with: default_cp.lst\nMove user_added components in user_cp.lst\nand delete component.lst"},
          Legacy{"datamodel.lst", "\nreplaced with: default_dm.lst\nMove user-added data-models in user_dm.lst\nand delete datamodel.lst"}}) {
        const std::string path = std::string(programPreferences().modelPath) + "/" + legacy.file;
        std::error_code error;
        if (std::filesystem::exists(path, error))
            TWarningDlg::ShowWarning("", (path + " " + legacy.advice).c_str(), 1);
    }
}

}  // namespace

ModelRep::ModelRep(const char* text) : NoPointObj(kType, text)
{
    adoptItems();
}

ModelRep::ModelRep(const ModelRep* source) : ModelRep(static_cast<const char*>(nullptr))
{
    if (source)
        copyFrom(source);
}

ModelRep::~ModelRep()
{
    // Makes forget return at once if it is called back during the deletions, so it does not walk
    // lists that are being taken apart. The flag is not reset, as the object ends here.
    clearing = 1;
    deleteItems();
}

void ModelRep::copyFrom(const ModelRep* source)
{
    if (!source || source == this)
        return;
    auto* from = const_cast<ModelRep*>(source);
    from->BaseObj::copyTo(this);
    // The value -1 marks the copy as unnumbered; ModelList::addModel then calls newId, which
    // renumbers the items and notes along with the model.
    id = -1;
    disabled = source->disabled;
    reserved = source->reserved;
    from->components.copyTo(&components);
    from->dataModels.copyTo(&dataModels);
    from->simulinks.copyTo(&simulinks);
    from->glStudios.copyTo(&glStudios);
    from->mFiles.copyTo(&mFiles);
    // The old notes go first, so that the copy ends up with the source's notes and none of its
    // own.
    while (labels.nbElem() > 0)
        labels.removeAt(labels.nbElem() - 1, MDELETE);
    from->labels.cloneTo(&labels);
    x = source->x + kCopyShift;
    y = source->y + kCopyShift;
}

// Run by load once all lists are read, because their items are not given this model as owner one
// by one. The model is its own ownerModel.
void ModelRep::adoptItems()
{
    ownerModel = this;
    for (GfxObjList* list : allLists())
        for (BaseObj* item : *list)
            item->setOwnerModel(this);
}

// The order matters twice: firstOf gives earlier lists precedence, and findById pairs this array
// by index with kListTypes. A list added or moved here needs the same change there.
std::array<GfxObjList*, 6> ModelRep::allLists()
{
    return {&components.members, &dataModels.members, &glStudios.members,
            &simulinks.members,  &mFiles.members,     &labels};
}

std::array<GfxObjList*, 5> ModelRep::itemLists()
{
    return {&components.members, &dataModels.members, &glStudios.members, &simulinks.members, &mFiles.members};
}

// Null for a type without a list. kAnyType has no case of its own here, so callers that accept it
// handle it before asking.
GfxObjList* ModelRep::listOf(int type)
{
    switch (type) {
    case kComponent: return &components.members;
    case kDataModel: return &dataModels.members;
    case 106: return &glStudios.members;
    case 105: return &simulinks.members;
    case 46: return &mFiles.members;
    case TextRep::kType: return &labels;
    default: return nullptr;
    }
}

// Asks the lists in turn and stops at the first answer that is not null, so ask has to return a
// pointer. For checkErrors this means that one error is reported at a time: a fault among the data
// models shows up only when the components have none.
template <class Ask>
auto ModelRep::firstOf(Ask ask) -> decltype(ask(labels))
{
    for (GfxObjList* list : allLists())
        if (auto answer = ask(*list))
            return answer;
    return nullptr;
}

std::unique_ptr<GfxObjList> ModelRep::getAll(int type)
{
    auto all = std::make_unique<GfxObjList>("ModelRep::getAll");
    if (GfxObjList* list = type == TextRep::kType ? nullptr : listOf(type))
        for (BaseObj* item : *list)
            all->add(item);
    return all;
}

// The one static list is shared by all models and refilled by each call, so a result is good only
// until the next call and must not be deleted. Sorting it leaves the order of the model's own list
// alone.
GfxObjList* ModelRep::getObjList2(int type)
{
    static GfxObjList shared("ModelRep::getObjList2");
    shared.clear();
    if (GfxObjList* list = listOf(type))
        for (BaseObj* item : *list)
            shared.add(item);
    shared.sortByName();
    return &shared;
}

// Notes are not looked at, so a TextRep gives 0 even when this model holds it.
int ModelRep::contains(const BaseObj* object) const
{
    auto* self = const_cast<ModelRep*>(this);
    for (GfxObjList* list : self->itemLists())
        if (list->hasElem(const_cast<BaseObj*>(object)))
            return 1;
    return 0;
}

int ModelRep::countItems(int type)
{
    if (type != kAnyType) {
        GfxObjList* list = listOf(type);
        return list ? list->nbElem() : 0;
    }
    int count = 0;
    for (GfxObjList* list : allLists())
        count += list->nbElem();
    return count;
}

int ModelRep::countActive(int type)
{
    int count = 0;
    for (GfxObjList* list : itemLists())
        for (BaseObj* item : *list)
            if ((type == kAnyType || item->type == type) && !item->isDisabled())
                ++count;
    return count;
}

int ModelRep::countSelected(int type)
{
    if (type != kAnyType) {
        GfxObjList* list = listOf(type);
        return list ? list->countSelected(kAnyType) : 0;
    }
    int count = 0;
    for (GfxObjList* list : allLists())
        count += list->countSelected(kAnyType);
    return count;
}

int ModelRep::countNamed(int type, const char* text)
{
    int count = 0;
    for (GfxObjList* list : itemLists())
        for (BaseObj* item : *list)
            if ((type == kAnyType || item->type == type) && text && std::strcmp(item->name, text) == 0)
                ++count;
    return count;
}

int ModelRep::addItem(BaseObj* item)
{
    if (!item)
        return 0;
    if (item->type == TextRep::kType) {
        addLabel(item);
        return 1;
    }
    GfxObjList* list = listOf(item->type);
    // A type without a list stores nothing: the parents are looked up again, and the item stays
    // with the caller, who learns of it by the 0.
    if (!list) {
        relinkParents(currentModels);
        return 0;
    }
    item->setOwnerModel(this);
    list->add(item);
    return 1;
}

void ModelRep::addLabel(BaseObj* note)
{
    note->setOwnerModel(this);
    labels.add(note);
}

BaseObj* ModelRep::newItem(int type, int px, int py, const char* text)
{
    if (type == kComponent)
        return components.create(this, px, py, text);
    if (type == kDataModel)
        return dataModels.create(this, px, py, text);
    if (type == TextRep::kType) {
        auto* note = new TextRep(px, py);
        addLabel(note);
        return note;
    }
    if (type == SFilRep::kType)
        return simulinks.create(this, px, py, text);
    if (type == MFilRep::kType)
        return mFiles.create(this, px, py, text);
    if (type == GlStRep::kType)
        return glStudios.create(this, px, py, text);
    relinkParents(currentModels);
    return nullptr;
}

// The whole list of models is told, not just this one, because an item's parent can sit in another
// model. Without an open list there is nobody to tell.
void ModelRep::forgetInModels(BaseObj* item)
{
    if (currentModels)
        currentModels->members.forget(item);
}

void ModelRep::delItem(BaseObj* item, int mode)
{
    if (!item)
        return;
    // Has to come before the removal, while the pointer still refers to a living object.
    forgetInModels(item);
    if (item->type == TextRep::kType) {
        labels.takeOut(item, mode);
        return;
    }
    for (DModList* list : modelLists())
        if (list->contains(item)) {
            list->remove(dataModel(item), mode);
            return;
        }
}

std::array<DModList*, 5> ModelRep::modelLists()
{
    return {&components, &dataModels, &glStudios, &simulinks, &mFiles};
}

void ModelRep::releaseItems()
{
    for (GfxObjList* list : itemLists()) {
        for (BaseObj* item : *list)
            forgetInModels(item);
        list->clear();
    }
}

void ModelRep::relinkParents(ModelList* models)
{
    for (DModList* list : modelLists())
        list->relinkParents(models);
}

void ModelRep::clearUsed()
{
    for (DModList* list : modelLists())
        list->clearUsed();
}

void ModelRep::checkAllDefaults()
{
    components.checkDefaults();
    dataModels.checkDefaults();
}

// Appends without emptying found or looking for duplicates; ModelList::collectItems sorts those
// out afterwards.
void ModelRep::collectItems(std::vector<BaseObj*>& found)
{
    for (GfxObjList* items : itemLists())
        for (BaseObj* item : *items)
            if (!item->isDisabled())
                found.push_back(item);
}

void ModelRep::collectHeaders(int type, KArray<char>* list)
{
    if (type == kComponent || type == kAnyType)
        components.collectHeaders(list);
    if (type == kDataModel || type == kAnyType)
        dataModels.collectHeaders(list);
}

void ModelRep::collectLibraries(int type, KArray<char>* list)
{
    if (type == kComponent || type == kAnyType)
        components.collectLibraries(list);
    if (type == kDataModel || type == kAnyType)
        dataModels.collectLibraries(list);
}

int ModelRep::findInheritors(BaseObj* base, KArray<BaseObj>* found)
{
    // The list is chosen by the type of base, so a component is matched with components and a data
    // model with data models. Only direct children are found, since parent is compared with base
    // itself.
    GfxObjList* list = base && base->type != TextRep::kType ? listOf(base->type) : nullptr;
    if (list && (base->type == kComponent || base->type == kDataModel))
        for (BaseObj* item : *list)
            if (dataModel(item)->parent == base)
                found->addElem(item, UNIQ);
    // Counts the whole of found, including what earlier models added when ModelList passes the
    // same list along.
    return found->nbElem();
}

std::string ModelRep::numberedName(const char* text)
{
    char* base = nullptr;
    char* number = nullptr;
    strSplitNumber(text, &base, &number);
    // Without a base to number, the text comes back unchanged, so the result need not be free;
    // freeItemName tests it again.
    if (!base || !*base)
        return text ? text : "";
    const std::string stem = base;
    // The counter is raised before its first use: base Pump with number 7 begins at Pump8, and
    // without a number at Pump2.
    long counter = number && *number ? std::strtol(number, nullptr, 10) : 1;
    // One try more than there are items: three items can block at most three of four different
    // proposals. Notes are not counted in.
    const int tries = countItems(kAnyType) - labels.nbElem() + 1;
    for (int i = 0; i < tries; ++i) {
        const std::string proposal = stem + std::to_string(++counter);
        if (!find(kAnyType, proposal.c_str()))
            return proposal;
    }
    return text;
}

// Only proposes a name and changes nothing. For an item Pump with id 12 the order is Pump itself,
// a numbered name such as Pump2, the default prefix with _12, and last Pump_12. The item's own
// entry is skipped, so a name nobody else holds is kept.
std::string ModelRep::freeItemName(BaseObj* item)
{
    auto takenByOther = [&](const std::string& text) {
        for (GfxObjList* list : itemLists())
            for (BaseObj* other : *list)
                if (other != item && text == other->name)
                    return true;
        return false;
    };
    if (!takenByOther(item->name))
        return item->name;
    if (std::string numbered = numberedName(item->name); !takenByOther(numbered))
        return numbered;
    const std::string suffix = "_" + std::to_string(item->id);
    if (std::string prefixed = item->defaultPrefix() + suffix; !takenByOther(prefixed))
        return prefixed;
    return item->name + suffix;
}

void ModelRep::uniqueNames()
{
    if (!currentModels)
        return;
    for (GfxObjList* list : itemLists())
        for (BaseObj* item : *list) {
            // The search covers all current models and returns the first holder, which keeps its
            // name. If items 5 and 9 are both called Pump and 5 is found first, 9 gets its default
            // prefix with _9, or Pump_9 when that rename is refused. Unnamed items are passed
            // over, because an empty name finds nothing.
            BaseObj* other = currentModels->find(kAnyType, item->name);
            if (!other || other == item)
                continue;
            const std::string suffix = "_" + std::to_string(item->id);
            if (!item->rename((item->defaultPrefix() + suffix).c_str(), 1))
                item->rename((item->name + suffix).c_str(), 0);
        }
}

int ModelRep::newId()
{
    Root::newId();
    for (GfxObjList* list : allLists())
        list->newIds();
    return id;
}

void ModelRep::deleteItems()
{
    for (DModList* list : modelLists()) {
        // Runs while the items still exist; the clear after it empties the list.
        list->forgetAll();
        list->clear();
    }
    while (labels.nbElem() > 0)
        labels.removeAt(labels.nbElem() - 1, MDELETE);
}

void ModelRep::clear()
{
    if (destroying)
        return;
    clearing = 1;
    deleteItems();
    BaseObj::clear();
    // Unlike in the destructor the model lives on, so it must react to forget again.
    clearing = 0;
}

// The record has no marks between its parts, so load must read them in exactly this order, which
// differs from that of allLists.
void ModelRep::save(FILE* file)
{
    saveNumbers(file, reserved);
    saveNumbers(file, x, y);
    BaseObj::save(file);
    components.save(file);
    dataModels.save(file);
    labels.save(file);
    mFiles.save(file);
    simulinks.save(file);
    glStudios.save(file);
}

int ModelRep::loadNotes(FILE* file, int version)
{
    while (labels.nbElem() > 0)
        labels.removeAt(labels.nbElem() - 1, MDELETE);
    int32_t count = 0;
    if (!loadCount(file, "notes", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        // The pointer frees the note when its record breaks off; release hands it over once the
        // note has been read in full.
        auto note = std::make_unique<TextRep>(0, 0);
        if (!note->load(file, version))
            return 0;
        addLabel(note.release());
    }
    return 1;
}

int ModelRep::load(FILE* file, int version)
{
    if (loadNumbers(file, reserved) != 1)
        return recordBroken(name, "the reserved word of a model");
    // An older record skips this test and keeps the place that ModelList::load has set. A newer
    // one must hold both numbers, and they must lie on the diagram.
    if (version >= kVersionModelPlace && (loadNumbers(file, x, y) != 2 || !onDiagram(x, y)))
        return recordBroken(name, "the place of a model");
    if (!BaseObj::load(file, version))
        return 0;
    if (type != kType)
        return recordBroken(name, "the type of a model");
    if (!components.load(file, version) || !dataModels.load(file, version))
        return 0;
    // From here on each list is read only if the version has it; an older file goes straight on to
    // the next test.
    if (version >= kVersionModelNotes && !loadNotes(file, version))
        return 0;
    if (version >= kVersionModelMFiles && !mFiles.load(file, version))
        return 0;
    if (version >= kVersionModelSimulinks && !simulinks.load(file, version))
        return 0;
    if (version >= kVersionModelGlStudios && !glStudios.load(file, version))
        return 0;
    adoptItems();
    warnOfLegacyLists();
    return 1;
}

void ModelRep::translate(int dx, int dy)
{
    for (GfxObjList* list : allLists())
        list->translate(dx, dy, kAnyType);
}

int ModelRep::selectInRect(int x1, int y1, int x2, int y2)
{
    int count = 0;
    for (GfxObjList* list : allLists())
        count += list->selectInRect(x1, y1, x2, y2);
    return count;
}

Base* ModelRep::pointedBy(int px, int py, int mode)
{
    return firstOf([&](GfxObjList& list) { return list.pointedBy(px, py, mode); });
}

Base* ModelRep::pointedByExcept(int px, int py, int mode, Base* ignored)
{
    return firstOf([&](GfxObjList& list) { return list.pointedByExcept(px, py, mode, ignored); });
}

Base* ModelRep::pointedByType(int px, int py, int mode, int filter)
{
    return firstOf([&](GfxObjList& list) { return list.pointedByType(px, py, mode, filter); });
}

Base* ModelRep::pointedByTypeExcept(int px, int py, int mode, int filter, Base* ignored)
{
    return firstOf([&](GfxObjList& list) { return list.pointedByTypeExcept(px, py, mode, filter, ignored); });
}

void ModelRep::draw(Canvas* canvas, int mode)
{
    // Notes count as well, so a model with nothing but a note is drawn and not shown as empty.
    if (countItems(kAnyType) == 0) {
        drawEmptyPane(canvas);
        return;
    }
    if (locked) {
        canvas->setBrushColor(kDarkRed);
        canvas->setFontColor(kYellow);
        canvas->textOut(10, 56, " Locked! ");
    }
    // The links are drawn before the items, so that the items lie on top of the lines.
    for (DModList* list : {static_cast<DModList*>(&components), &dataModels})
        for (BaseObj* item : list->members)
            dataModel(item)->drawLinks(canvas, static_cast<float>(mode));
    for (GfxObjList* list : allLists())
        list->draw(canvas, mode);
}

Base* ModelRep::getSelected()
{
    return firstOf([](GfxObjList& list) { return list.getSelected(); });
}

Base* ModelRep::getSelectedOfType(int filter)
{
    if (filter == kType)
        return selected >= 1 ? this : nullptr;
    return firstOf([filter](GfxObjList& list) { return list.getSelectedOfType(filter); });
}

std::unique_ptr<KArray<Base>> ModelRep::getAllSelected()
{
    auto all = std::make_unique<KArray<Base>>("ModelRep::getAllSelected");
    for (GfxObjList* list : allLists())
        if (auto chosen = list->getAllSelected(kAnyType))
            for (Base* member : *chosen)
                all->addElem(member, UNIQ);
    return all;
}

// Sorts as well as resets, and ModelList::afterLoad gets its sorted items this way. Notes keep
// their order.
void ModelRep::resetModified()
{
    BaseObj::resetModified();
    for (GfxObjList* list : itemLists()) {
        list->resetModified();
        list->sortByName();
    }
}

void ModelRep::updateInterface()
{
    for (GfxObjList* list : itemLists())
        list->updateInterfaces();
}

void ModelRep::forget(Base* object)
{
    // While clearing is set the lists are being emptied, and walking them could reach items that
    // are already gone.
    if (!object || clearing)
        return;
    for (GfxObjList* list : itemLists())
        list->forget(object);
}

const char* ModelRep::checkErrors()
{
    return firstOf([](GfxObjList& list) { return list.checkErrors(); });
}

int ModelRep::findText(const char* search, const char* replacement, int replace, int byName,
                       KArray<Root>* result)
{
    int count = 0;
    for (BaseList* list : std::initializer_list<BaseList*>{&components, &dataModels, &glStudios, &simulinks, &mFiles})
        count += list->findText(search, replacement, replace, byName, result);
    return count;
}

void ModelRep::unselect()
{
    for (GfxObjList* list : allLists())
        list->unselectAll();
}

BaseObj* ModelRep::findById(int filter, int objectId)
{
    if (filter == kAnyType) {
        const auto lists = allLists();
        // Both arrays share one order, so each list is asked for its own type.
        for (size_t i = 0; i < lists.size(); ++i)
            if (BaseObj* found = lists[i]->findById(kListTypes[i], objectId))
                return found;
        return nullptr;
    }
    GfxObjList* list = listOf(filter);
    return list ? list->findById(filter, objectId) : nullptr;
}

BaseObj* ModelRep::find(int filter, const char* text)
{
    // Refusing an empty text keeps unnamed items from matching each other.
    if (!text || !*text)
        return nullptr;
    if (filter == kAnyType)
        return firstOf([text](GfxObjList& list) { return list.find(kAnyType, text); });
    GfxObjList* list = listOf(filter);
    return list ? list->find(filter, text) : nullptr;
}
