/*
 * Holds one knowledge: its contexts, its text labels, a reaction and a user interface, with
 * drawing, picking, search, files and runtime highlighting passed on to them. An open context
 * takes over both draw and pointedBy; otherwise the parts are asked in turn and the first hit
 * wins. Whatever fills or replaces the contexts and labels ends in adoptItems, so that their owner
 * pointers lead back here, and the interface carries the knowledge's name, which nameInterface
 * copies after each change. save and load go through the parts in one fixed order, and a new field
 * needs a version test in load. The clearing flag keeps forget out of the contexts while they are
 * being deleted.
 */
#include "model/behaviour/KnowRep.h"

#include <cstring>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "database/SqlExchange.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "launch/RuntimeMsg.h"
#include "map/TextRep.h"
#include "model/behaviour/PointRep.h"
#include "terrain/TerrainFiles.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kRed = 0x0000FF;
constexpr int kYellow = 0x00FFFF;
constexpr int kDarkRed = 0x0000AA;
constexpr int kCopyShift = 10;

} // namespace

KnowRep::KnowRep(const char* text) : NoPointObj(kType, text)
{
    // Without a text the name stays empty, whatever the base constructor put there.
    if (!text || !*text)
        name[0] = '\0';
    reaction.owner = this;
    // Made after the name is settled, since it takes the name.
    interface = std::make_unique<UsrInterface>(this, name);
    adoptItems();
}

// Delegating first gives the copy a complete, empty knowledge for copyFrom to fill; a null source
// leaves it at that.
KnowRep::KnowRep(KnowRep* source) : KnowRep(source ? source->name : nullptr)
{
    if (source)
        copyFrom(source);
}

KnowRep::~KnowRep()
{
    // A forget that arrives while the contexts are being deleted now returns at once instead of
    // walking a half-emptied list.
    clearing = 1;
    contexts.clean();
    deleteLabels();
}

void KnowRep::deleteLabels()
{
    while (labels.nbElem() > 0)
        labels.removeAt(labels.nbElem() - 1, MDELETE);
}

int KnowRep::newId()
{
    Root::newId();
    contexts.members.newIds();
    labels.newIds();
    reaction.newId();
    return id;
}

void KnowRep::clear()
{
    if (destroying)
        return;
    clearing = 1;
    contexts.clean();
    deleteLabels();
    // This list may still point to the items just deleted.
    tmpList.clear();
    BaseObj::clear();
    // The knowledge lives on after clear, so forget has to work again; the destructor leaves the
    // flag up.
    clearing = 0;
}

void KnowRep::save(FILE* file)
{
    saveNumbers(file, reserved, disabled);
    saveNumbers(file, iconX, iconY);
    reaction.save(file);
    BaseObj::save(file);
    contexts.members.save(file);
    // The interface is built from the present state just before it is written, so saving also
    // refreshes it.
    interface->build(this);
    interface->save(file);
    labels.save(file);
}

int KnowRep::load(FILE* file, int version)
{
    // loadNumbers gives how many numbers it read; less the number expected, 0 means all were
    // there, and one of two gives -1. An older record leaves disabled as it was.
    const int flags = version >= kVersionKnowledgeDisabled ? loadNumbers(file, reserved, disabled) - 2
                                                  : loadNumbers(file, reserved) - 1;
    if (flags != 0)
        return recordBroken(name, "the reserved word and the disabled flag of a knowledge");
    // An older record keeps the position set before the load, such as the one KnowList::load
    // spreads by index.
    if (version >= kVersionKnowledgePosition && (loadNumbers(file, iconX, iconY) != 2 || !onDiagram(iconX, iconY)))
        return recordBroken(name, "the position of a knowledge");
    if (!reaction.load(file, version) || !BaseObj::load(file, version))
        return 0;
    if (type != kType)
        return recordBroken(name, "the type of a knowledge");
    if (!contexts.load(file, version))
        return 0;
    if (version >= kVersionKnowledgeInterface && !interface->load(file, version))
        return 0;
    if (version >= kVersionKnowledgeLabels) {
        // Labels present before are replaced, not added to; a record older than labels leaves them
        // untouched.
        deleteLabels();
        int32_t count = 0;
        if (!loadCount(file, "labels", count))
            return 0;
        for (int i = 0; i < count; ++i) {
            auto label = std::make_unique<TextRep>();
            if (!label->load(file, version))
                return 0;
            labels.add(label.release());
        }
    }
    // The name came with the record, so the interface, whose own record may have brought another
    // name, is named anew.
    nameInterface();
    adoptItems();
    return 1;
}

int KnowRep::rename(const char* text, int check)
{
    if (!Base::rename(text, check))
        return 0;
    // Reached once the new name is accepted; a refused one leaves both names as they were.
    nameInterface();
    return 1;
}

void KnowRep::nameInterface()
{
    // A longer name is cut to the size of the field and still ends in a zero byte.
    std::snprintf(interface->name, sizeof interface->name, "%s", name);
}

void KnowRep::translate(int dx, int dy)
{
    contexts.members.translate(dx, dy, kAnyType);
    labels.translate(dx, dy, kAnyType);
}

int KnowRep::selectInRect(int x1, int y1, int x2, int y2)
{
    return contexts.members.selectInRect(x1, y1, x2, y2) + labels.selectInRect(x1, y1, x2, y2);
}

Base* KnowRep::pointedBy(int x, int y, int mode)
{
    // While a context is open its answer is final: a miss there does not fall through to what lies
    // behind.
    if (CntxtRep* open = getOpenContext())
        return open->pointedBy(x, y, mode);
    // The reaction is drawn last, on top, so it is asked first.
    if (Base* hit = reaction.pointedBy(x, y, mode))
        return hit;
    if (Base* hit = contexts.members.pointedBy(x, y, mode))
        return hit;
    return labels.pointedBy(x, y, mode);
}

Base* KnowRep::pointedByExcept(int x, int y, int mode, Base* ignored)
{
    if (Base* hit = contexts.members.pointedByExcept(x, y, mode, ignored))
        return hit;
    return labels.pointedByExcept(x, y, mode, ignored);
}

Base* KnowRep::pointedByType(int x, int y, int mode, int filter)
{
    if (Base* hit = contexts.members.pointedByType(x, y, mode, filter))
        return hit;
    return labels.pointedByType(x, y, mode, filter);
}

Base* KnowRep::pointedByTypeExcept(int x, int y, int mode, int filter, Base* ignored)
{
    if (Base* hit = contexts.members.pointedByTypeExcept(x, y, mode, filter, ignored))
        return hit;
    return labels.pointedByTypeExcept(x, y, mode, filter, ignored);
}

KnowRep* KnowRep::clone()
{
    return new KnowRep(this);
}

void KnowRep::draw(Canvas* canvas, int mode)
{
    if (disabled)
        drawBanner(canvas, 10, 46, " Disabled! ", kWhite, kRed);
    if (locked)
        drawBanner(canvas, 10, 56, " Locked! ", kYellow, kDarkRed);
    // The banners above show even over an open context, but the other contexts, the labels and the
    // reaction are not drawn.
    if (CntxtRep* open = getOpenContext()) {
        open->draw(canvas, mode);
        return;
    }
    if (count(kAnyType) == 0) {
        drawBanner(canvas, 100, 100, "Empty", kBlack, diagramBackground);
    } else {
        contexts.members.draw(canvas, mode);
        labels.draw(canvas, mode);
    }
    if (reaction.type != 0) {
        // The reaction has a fixed place in the view, set again at each drawing.
        reaction.moveTo({20, 50});
        reaction.draw(canvas, mode);
    }
}

Base* KnowRep::getSelected()
{
    if (Base* found = contexts.members.getSelected())
        return found;
    if (Base* found = labels.getSelected())
        return found;
    return reaction.getSelected();
}

Base* KnowRep::getSelectedOfType(int filter)
{
    if (filter == kType && selected >= 1)
        return this;
    if (Base* found = contexts.members.getSelectedOfType(filter))
        return found;
    if (Base* found = labels.getSelectedOfType(filter))
        return found;
    return reaction.getSelectedOfType(filter);
}

// Gathers from all three parts into an array the caller owns; nothing selected gives null, not an
// empty array.
std::unique_ptr<KArray<Base>> KnowRep::getAllSelected()
{
    auto all = std::make_unique<KArray<Base>>("KnowRep::getAllSelected");
    for (GfxObjList* list : {&contexts.members, &labels})
        if (auto found = list->getAllSelected(kAnyType))
            all->addArray(*found, MULTIPLE);
    if (reaction.getSelected())
        all->addElem(&reaction, UNIQ);
    if (all->nbElem() == 0)
        return nullptr;
    return all;
}

void KnowRep::resetModified()
{
    BaseObj::resetModified();
    contexts.members.resetModified();
    labels.resetModified();
    contexts.members.sortByName();
    // The owners are set once more after the reset and the sort.
    adoptItems();
}

void KnowRep::updateInterface()
{
    // Named after the object first: a set renamed so is kept, a later one of that name goes.
    interface->update(this);
    interface->removeDuplicates();
}

void KnowRep::forget(Base* object)
{
    if (!clearing)
        contexts.members.forget(object);
}

const char* KnowRep::checkErrors()
{
    if (const char* message = contexts.members.checkErrors())
        return message;
    if (const char* message = labels.checkErrors())
        return message;
    return reaction.checkErrors();
}

const char* KnowRep::checkWarnings()
{
    // One context with an entry point is enough; a knowledge without contexts gets the warning.
    for (BaseObj* context : contexts.members)
        if (context->getPoint(kEntryPoint))
            return nullptr;
    return strAdd3("Knowledge ", name, " has no entry point!");
}

UsrInterface* KnowRep::getInterface()
{
    return interface.get();
}

int KnowRep::findText(const char* search, const char* replacement, int replace, int byName,
                      KArray<Root>* result)
{
    return BaseObj::findText(search, replacement, replace, byName, result)
           + contexts.findText(search, replacement, replace, byName, result)
           + reaction.findText(search, replacement, replace, byName, result);
}

const char* KnowRep::defaultCondition()
{
    return strAdd3("// Declare here all your knowledge methods\n// Do not forget to write Knowledge|", name,
                   "_Knw::method(...\n\n");
}

const char* KnowRep::defaultLocalData()
{
    return strGetCopy("// Declare here your knowledge data and methods\n// They will be accessible using K:\n\n"
                      "// Methods section:\npublic:\n\nprotected:\n\nprivate:\n\n\n"
                      "// Data & Interface section:\npublic:\n\nprotected:\n\nprivate:\n\n");
}

const char* KnowRep::defaultIncludes()
{
    return strGetCopy("// Declare here #include, #define and typedef\n\n");
}

void KnowRep::unselect()
{
    reaction.select(0);
    contexts.unselectAll();
    labels.unselectAll();
}

void KnowRep::fade()
{
    // Takes one step down per call and stops at 0: a highlight of 3 set by rtEnter lasts three
    // calls.
    if (highlight)
        --highlight;
    contexts.members.fadeAll();
}

namespace {

bool concernsContexts(const RuntimeMsg* record)
{
    return record->type == CntxtRep::kType || record->type == RuleRep::kType || record->type == kEntryPoint
           || record->type == kExitPoint;
}

} // namespace

int KnowRep::rtEnter(const RuntimeMsg* record)
{
    // Any record lights the knowledge up, even one that the contexts are not asked about.
    highlight = static_cast<int16_t>(programPreferences().highlightFade);
    return concernsContexts(record) ? contexts.members.rtEnter(record) : 0;
}

int KnowRep::rtLeave(const RuntimeMsg* record)
{
    // Leaving does not put the highlight out; fade lets it run down.
    if (record->type == kType)
        return 0;
    return concernsContexts(record) ? contexts.members.rtLeave(record) : 0;
}

BaseObj* KnowRep::findById(int filter, int objectId)
{
    if (BaseObj* found = contexts.members.findById(filter, objectId))
        return found;
    return labels.findById(filter, objectId);
}

BaseObj* KnowRep::find(int filter, const char* text)
{
    if (filter == CntxtRep::kType)
        return contexts.members.find(filter, text);
    if (filter == TextRep::kType)
        return labels.find(filter, text);
    return nullptr;
}

CntxtRep* KnowRep::getOpenContext()
{
    // The first open context in list order counts, should several be open.
    for (BaseObj* member : contexts.members)
        if (auto* context = static_cast<CntxtRep*>(member); context->open)
            return context;
    return nullptr;
}

int KnowRep::count(int filter)
{
    switch (filter) {
    case CntxtRep::kType: return contexts.members.nbElem();
    case TextRep::kType: return labels.nbElem();
    case kAnyType: return contexts.members.nbElem() + labels.nbElem();
    default: return 0;
    }
}

BaseObj* KnowRep::newItem(int itemType, int x, int y, const char* text)
{
    if (itemType == CntxtRep::kType)
        return contexts.newContext(this, x, y, text);
    if (itemType == TextRep::kType) {
        auto* label = new TextRep(x, y);
        addItem(label);
        return label;
    }
    return nullptr;
}

int KnowRep::addItem(BaseObj* object)
{
    if (!object)
        return 0;
    if (object->type == CntxtRep::kType) {
        // The owner is set before the item enters the list, so no item is listed without one.
        object->setOwnerKnowledge(this);
        contexts.add(static_cast<CntxtRep*>(object));
        return 1;
    }
    if (object->type == TextRep::kType) {
        object->setOwnerKnowledge(this);
        labels.add(object);
        return 1;
    }
    // Null and other types are refused with 0, and the object stays with the caller.
    return 0;
}

void KnowRep::delItem(BaseObj* object, int mode)
{
    if (!object)
        return;
    // References are dropped while the object still exists; the steps below may delete it.
    forget(object);
    // Points are held by neither list, so they are released on their own path.
    if (object->type == kEntryPoint || object->type == kExitPoint) {
        releasePoint(object, mode);
        return;
    }
    if (object->type == CntxtRep::kType)
        contexts.members.takeOut(object, mode);
    else if (object->type == TextRep::kType)
        labels.takeOut(object, mode);
}

GfxObjList* KnowRep::getAll()
{
    return getObjList(kAnyType);
}

GfxObjList* KnowRep::getObjList(int filter)
{
    // One list serves all calls and is refilled each time: after getAll, a call for labels leaves
    // the first pointer showing labels alone. Copy what has to outlive the next call, clear or
    // copyFrom; the items still belong to contexts and labels.
    tmpList.clear();
    if (filter == CntxtRep::kType || filter == kAnyType)
        for (BaseObj* context : contexts.members)
            tmpList.add(context);
    if (filter == TextRep::kType || filter == kAnyType)
        for (BaseObj* label : labels)
            tmpList.add(label);
    tmpList.sortByName();
    return &tmpList;
}

int KnowRep::exportFile(const char* path)
{
    return writeExchangeFile(exchangePath(path, "knw"), kType, [this](FILE* out) { save(out); });
}

int KnowRep::importFile(const char* path)
{
    // Read into a separate knowledge first, so that a file that fails leaves this one unchanged.
    auto fresh = std::make_unique<KnowRep>();
    if (!readExchangeFile(path, "knw", kType, [&](FILE* in, int version) { return fresh->load(in, version); }))
        return 0;
    clear();
    copyFrom(fresh.get());
    // Undoes the shift of copyFrom: an icon saved at 40, 60 is copied to 50, 70 and comes back to
    // 40, 60.
    iconX -= kCopyShift;
    iconY -= kCopyShift;
    resetModified();
    // copyFrom left the id at -1. The new one has to be there before newName, which may build a
    // name from it.
    newId();
    KnowList& list = database().knowledges;
    // The imported name stays unless another knowledge holds it.
    if (BaseObj* other = list.find(name, nullptr); other && other != this)
        rename(list.newName(this), 0);
    updateInterface();
    return 1;
}

void KnowRep::copyFrom(KnowRep* source)
{
    // Copying onto itself would delete the labels before they could be cloned.
    if (!source || source == this)
        return;
    source->BaseObj::copyTo(static_cast<BaseObj*>(this));
    source->reaction.copyTo(&reaction);
    // Set after the copy, so that the reaction belongs to this knowledge whatever copyTo wrote.
    reaction.owner = this;
    disabled = source->disabled;
    // The copy sits 10 right of and below its source, so the two icons do not cover each other
    // exactly.
    iconX = source->iconX + kCopyShift;
    iconY = source->iconY + kCopyShift;
    reserved = source->reserved;
    source->contexts.copyTo(&contexts);
    deleteLabels();
    source->labels.cloneTo(&labels);
    tmpList.clear();
    interface.reset(source->interface->clone());
    nameInterface();
    // -1 stands for no id yet: KnowList::add then gives a new one, and the source's id is not used
    // twice.
    id = -1;
    // The clones came from another knowledge, so their owner is set to this one.
    adoptItems();
}

void KnowRep::adoptItems()
{
    ownerKnowledge = this;
    contexts.setOwner(this);
    labels.setOwnerKnowledge(this);
}
