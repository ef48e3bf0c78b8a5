/*
 * Implements an entity that carries three diagrams, for logics, knowledge and models, each with a
 * list of behaviours, a list of labels and at most one open behaviour. Hit tests, box selection
 * and drawing ask focusedViews which diagrams have the focus and work on those, while searches by
 * id or name go through the lists regardless of focus. After a load, fixAfterLoad restores the
 * back pointers, binds the entity, links pending behaviours and then chooses the picture. That
 * picture is either an image the entity owns, made from an icon file, or a symbol borrowed from
 * the database; ownsImage_ tells which, and decides whether it may be deleted or written to.
 */
#include "model/entities/EntRep.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/BlockPool.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/TypeIds.h"
#include "map/TextRep.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/BhvRep.h"
#include "model/scenario/PlanDef.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kEntityType = 14;
constexpr int kCatalogType = 63;
constexpr int kLoaded = 25;
constexpr int kLabelType = 71;
// These three kinds are the keys of bhvList, labelList, getOpenBhv, setOpen and isOpen; a further
// kind needs a case in each.
constexpr int kLogicKind = 15;
constexpr int kKnowledgeKind = 16;
constexpr int kModelKind = 39;
constexpr int kBlack = 0x000000;

const char* default3dCode()
{
    return "// Put here the code displayable in the 3D window for the current entity.\n"
           "// You can use ogl_draw | hmi_draw objects. this == Entity*\n\n";
}

const char* defaultMapCode()
{
    return "// Parameter: (Entity* caller).\n"
           "// Put here the OpenGL code needed for the Entity display in the GUI Map.\n"
           "// Because the code is embedded into a DLL, only caller can be used.\n\n";
}

// "name::suffix" of the six lists, in their order.
constexpr const char* kListSuffixes[6] = {"slct_logk", "slct_know", "slct_modl", "labl_logk", "labl_know", "labl_modl"};

// The copy is made before the old text is freed, so text may be the field itself or point into it.
void replaceText(char*& field, const char* text)
{
    char* copy = strAlloc(text);
    std::free(field);
    field = copy;
}

// Longer text is cut to size - 1 characters and still terminated: a field of 8 keeps "abcdefg" of
// "abcdefghij". Null gives an empty field.
void copyCut(char* field, size_t size, const char* text)
{
    std::snprintf(field, size, "%s", text ? text : "");
}

// As isExtension for each, the file's extension taken once.
bool hasOneOf(const char* file, std::initializer_list<const char*> extensions)
{
    if (!file)
        return false;
    // The first character of a non-empty extension is skipped, as the lists give their extensions
    // without a dot.
    const char* own = extOfPath(file);
    if (*own)
        ++own;
    return std::any_of(extensions.begin(), extensions.end(),
                       [own](const char* extension) { return strSame(own, extension); });
}

// Until clear runs, the list still holds the pointers just deleted, so nothing may walk it in
// between.
void deleteMembers(GfxObjList& list)
{
    if (list.nbElem() == 0)
        return;
    for (BaseObj* member : list)
        delete member;
    list.clear();
}

// Room for the players of a large scenario, about 30 MB.
constinit BlockPool entityBlocks{sizeof(EntRep), 16384};

// Null stands for a type without symbols; callers then drop or clear the borrowed picture.
DArray<TexBitmap>* symbolSet(int typeId)
{
    if (typeId == 4)
        return &database().symbols;
    if (typeId == 5)
        return &database().symbols2525b;
    return nullptr;
}

} // namespace

EntRep::EntRep() : EntRep(nullptr, kEntityType) {}

// The scenario is set before fitToTerrain because the terrain is reached through it. Without a
// scenario the terrain altitude counts as 0 and the height stays as it is.
EntRep::EntRep(ScnRep* owner, int typeId) : EntScnRep(typeId)
{
    setScenario(owner);
    designEnt = this;
    // The new record lies at the origin with no geodetic position and heading 0.
    fitToTerrain();
    enable();
    display.set(default3dCode, defaultMapCode);
    labelLists();
}

// The copy is of the scenario type even when its source is a catalog entry. It then keeps the
// entry's name as its key, and a later rename leaves that key alone because only catalog entries
// update theirs. designEnt and the unsaved flags are set after copyTo, so they hold whatever the
// copy wrote.
EntRep::EntRep(EntRep* source) : EntScnRep(kEntityType)
{
    if (source) {
        source->copyTo(this);
        if (source->type == kCatalogType)
            catalogKey.set(source->name);
    }
    designEnt = this;
    gui3d.unsaved = 0;
    sim3d.unsaved = 0;
    labelLists();
}

EntRep::EntRep(RunCopyOf copy) : EntScnRep(kEntityType, FixedName{""})
{
    labelLists();
    copy.design->copyToRT(this);
    designEnt = this;
    copyRecOnAttach = 2;
    fade();
}

EntRep::~EntRep()
{
    // A destructor never reaches an override in a derived class, so such a class would have to
    // clear its own parts itself.
    EntRep::clear();
    coreCleared_ = true;
    std::free(lookupName);
}

void* EntRep::operator new(std::size_t size)
{
    return entityBlocks.take(size);
}

// The size is handed back with the block, so the pool gets the same figure it was asked for in
// operator new.
void EntRep::operator delete(void* block, std::size_t size)
{
    entityBlocks.give(block, size);
}

// The caller owns the result, which names itself as its design entity rather than pointing back to
// the one it was copied from.
EntRep* EntRep::makeRuntimeCopy(EntRep* design)
{
    return new EntRep(RunCopyOf{design});
}

// The labels are built from the current name, so this has to run again after each rename. The
// index pairs lists_ with kListSuffixes; both must keep the same order.
void EntRep::labelLists()
{
    for (int i = 0; i < 6; ++i)
        lists_[i]->labelAfter(name, kListSuffixes[i]);
}

// Has to run while the models and plan points still exist, since the validation is given their
// pointers; clearBehaviours therefore calls it first.
void EntRep::unbindValidation()
{
    Validation& validation = database().validation;
    for (BaseObj* model : models)
        validation.forgetAttachment(model);
    if (plan)
        for (PlanPoint* point : plan->points)
            validation.unbindPlanRoutine(point);
}

void EntRep::clearBehaviours()
{
    unbindValidation();
    for (GfxObjList* list : {&logics, &knowledge, &models})
        deleteMembers(*list);
    dropMembers();
    for (char** file : {&bmpFile, &sim3d.file, &gui3d.file}) {
        std::free(*file);
        *file = nullptr;
    }
    // These pointed into the lists deleted above and would dangle. The labels survive this method;
    // clear deletes them separately.
    openLogic = openKnow = openModel = nullptr;
    dropLookup();
}

void EntRep::clear()
{
    // With destroying set, behaviours, labels and code are left alone, but the picture, the
    // binding and the base class are still dealt with.
    if (!destroying) {
        clearBehaviours();
        code1.clear();
        code2.clear();
        display.clear();
        for (GfxObjList* labels : {&logicLabels, &knowLabels, &modelLabels})
            deleteMembers(*labels);
    }
    dropOwnedImage();
    // dropOwnedImage leaves a borrowed symbol in place, so the pointer is reset here without
    // deleting what the database holds.
    bmpImage = nullptr;
    database().binder.unbindEntity(this);
    EntScnRep::clear();
    closeHookWindow();
}

// Returns 0 for null or empty text or when the base class refuses; labels and catalog key then
// stay with the old name.
int EntRep::rename(const char* text, int check)
{
    if (!text || !*text)
        return 0;
    int renamed = EntScnRep::rename(text, check);
    if (!renamed)
        return 0;
    labelLists();
    if (type == kCatalogType)
        catalogKey.set(name);
    return renamed;
}

void EntRep::holdLabels()
{
    for (GfxObjList* labels : {&logicLabels, &knowLabels, &modelLabels})
        for (BaseObj* label : *labels) {
            if (auto* note = dynamic_cast<TextRep*>(label))
                note->holder = this;
            label->relink(nullptr);
        }
}

void EntRep::fixAfterLoad()
{
    EntScnRep::fixAfterLoad();
    for (GfxObjList* list : {&logics, &knowledge, &models})
        for (BaseObj* behaviour : *list)
            if (auto* attached = dynamic_cast<BhvRep*>(behaviour))
                attached->entity = this;
    // The back pointers above are set before this binding and before linkBehaviours, so the
    // behaviours know their entity when they are linked.
    relink();
    if (linkPending_)
        linkBehaviours();
    rec->setId(id);
    holdLabels();
    for (GfxObjList* labels : {&logicLabels, &knowLabels, &modelLabels})
        labels->resetModified();
    // A symbol wins over an icon file. With type 4 and a nonzero value, pickSymbol frees bmpFile,
    // so the setIcon call below gets null and leaves the borrowed symbol. With value 0, bmpFile
    // survives and becomes an owned image.
    setSymbol(symbType, symbValue, 0);
    std::string icon = bmpFile ? bmpFile : "";
    setIcon(bmpFile ? icon.c_str() : nullptr, 0);
    // A scale of 0 counts as not set; a nonzero one is kept, since flag 0 stopped setIcon from
    // replacing it.
    if (bmpFile && bmpScale == 0.0f)
        bmpScale = 1.0f;
    if (type == kCatalogType)
        catalogKey.set(name);
    database().plugins.call(Plugin::kEntDraw, nullptr, this, kLoaded);
}

int EntRep::newId()
{
    Root::newId();
    for (GfxObjList* list : lists_)
        list->newIds();
    // Members read under an entity whose unit flag a file cleared follow it too.
    if (rec)
        for (EntScnRep* member : members)
            member->rec->setUnitId(static_cast<int16_t>(id));
    // A unit id without a unit behind it refers to nothing here, so it is cleared.
    if (rec && rec->unitId() && !unit)
        rec->setUnitId(0);
    return id;
}

// Looks at behaviours in focused diagrams only; the first selection in logic, knowledge, model
// order wins, and selected labels are not reported.
Base* EntRep::getSelected()
{
    View views[3];
    int count = focusedViews(views);
    for (int i = 0; i < count; ++i)
        if (Base* found = views[i].behaviours->getSelected())
            return found;
    return nullptr;
}

Base* EntRep::getSelectedOfType(int filter)
{
    for (GfxObjList* list : {&logics, &knowledge, &models})
        if (Base* found = list->getSelectedOfType(filter))
            return found;
    for (GfxObjList* labels : {&knowLabels, &logicLabels, &modelLabels})
        if (Base* found = labels->getSelectedOfType(kLabelType))
            return found;
    return nullptr;
}

std::unique_ptr<KArray<Base>> EntRep::getAllSelected()
{
    auto all = std::make_unique<KArray<Base>>("EntRep::getAllSelected");
    for (GfxObjList* list : lists_)
        if (std::unique_ptr<KArray<Base>> found = list->getAllSelected(kAnyType))
            all->addArray(*found, MULTIPLE);
    // An empty result comes back as null, not as an empty array, so callers must test it.
    return all->nbElem() ? std::move(all) : nullptr;
}

int EntRep::relink()
{
    // -1 means not picked: the map's moveTo ignores the entity until a hit test sets 1.
    pickState = -1;
    database().binder.bindEntity(this);
    return 1;
}

void EntRep::forget(Base* object)
{
    // A cached lookup result must not outlive the object it points to. The cast makes both sides
    // Base pointers before they are compared.
    if (lookupHit && static_cast<Base*>(lookupHit) == object)
        dropLookup();
    for (GfxObjList* list : lists_)
        list->forget(object);
}

void EntRep::fade()
{
    if (Base::highlight > 0)
        --Base::highlight;
    for (GfxObjList* list : {&logics, &knowledge, &models})
        list->fadeAll();
}

void EntRep::unselect()
{
    for (GfxObjList* list : lists_)
        list->unselectAll();
    select(0);
}

// Shifts the diagrams' contents, not the entity's place on the map. Map code that moves unit
// members therefore calls EntScnRep::translate by its full name.
void EntRep::translate(int dx, int dy)
{
    for (GfxObjList* list : lists_)
        list->translate(dx, dy, kAnyType);
}

void EntRep::moveTo(CanvasPoint point)
{
    if (Base::locked || scale == 0.0f)
        return;
    // The point is taken as an offset and scaled back to diagram units, with fractions cut towards
    // zero: 5 at scale 2 moves by 2. The test above keeps a zero scale out of the division.
    translate(static_cast<int>(point.x / scale), static_cast<int>(point.y / scale));
}

// The caller supplies room for three views. They are filled from the front, and the count is 0
// when there is no main application.
int EntRep::focusedViews(View* out)
{
    int count = 0;
    if (!MainApp)
        return 0;
    if (MainApp->diagFocusOnLogics())
        out[count++] = {&logics, &logicLabels, "No Logic", openLogic};
    if (MainApp->diagFocusOnKnowledge())
        out[count++] = {&knowledge, &knowLabels, "No Knowledge", openKnow};
    if (MainApp->diagFocusOnModels())
        out[count++] = {&models, &modelLabels, "No Model", openModel};
    return count;
}

int EntRep::selectInRect(int x1, int y1, int x2, int y2)
{
    View views[3];
    int count = focusedViews(views);
    // With no diagram focused the rectangle is meant for the map, so the entity's own symbol is
    // tested.
    if (count == 0)
        return EntScnRep::selectInRect(x1, y1, x2, y2);
    int selectedCount = 0;
    for (int i = 0; i < count; ++i)
        selectedCount += views[i].behaviours->selectInRect(x1, y1, x2, y2)
                         + views[i].labels->selectInRect(x1, y1, x2, y2);
    return selectedCount;
}

Base* EntRep::pointedBy(int x, int y, int mode)
{
    return pointedByExcept(x, y, mode, nullptr);
}

// Within a diagram a behaviour wins over a label at the same point, and an earlier diagram wins
// over a later one. Unlike selectInRect, this does not fall back to the map symbol.
Base* EntRep::pointedByExcept(int x, int y, int mode, Base* ignored)
{
    View views[3];
    int count = focusedViews(views);
    for (int i = 0; i < count; ++i) {
        if (Base* hit = views[i].behaviours->pointedByExcept(x, y, mode, ignored))
            return hit;
        if (Base* hit = views[i].labels->pointedByExcept(x, y, mode, ignored))
            return hit;
    }
    return nullptr;
}

void EntRep::draw(Canvas* canvas, int mode)
{
    View views[3];
    int count = focusedViews(views);
    for (int i = 0; i < count; ++i) {
        canvas->setFontColor(kBlack);
        canvas->setBrushStyle(BrushStyle::Solid);
        if (views[i].behaviours->nbElem() == 0) {
            canvas->setBrushColor(diagramBackground);
            canvas->textOut(100, 100, views[i].empty);
            // Labels of a diagram without behaviours are not drawn; only the notice appears.
            continue;
        }
        if (views[i].open) {
            canvas->setBrushColor(0x00FFFF);
            canvas->textOut(repositoryMode ? 320 : 250, 10, views[i].open->name);
        }
        views[i].behaviours->draw(canvas, mode);
        views[i].labels->draw(canvas, mode);
    }
}

Base* EntRep::clone()
{
    return new EntRep(this);
}

void EntRep::dropOwnedImage()
{
    if (!ownsImage_)
        return;
    delete bmpImage;
    bmpImage = nullptr;
    ownsImage_ = false;
}

void EntRep::setIcon(const char* file, int flag)
{
    // Null or any other extension removes the icon and an owned image, but leaves a borrowed
    // symbol in bmpImage.
    if (!hasOneOf(file, {"tga", "png", "jpg"})) {
        std::free(bmpFile);
        bmpFile = nullptr;
        dropOwnedImage();
        return;
    }
    replaceText(bmpFile, file);
    // A borrowed symbol is replaced by a fresh image before the assignment below; writing through
    // the old pointer would change the symbol for every entity that shows it.
    if (!ownsImage_) {
        bmpImage = new EntImage;
        ownsImage_ = true;
    }
    *bmpImage = EntImage{};
    bmpImage->scale = 1.0f;
    copyCut(bmpImage->code, sizeof bmpImage->code, extOfPath(bmpFile));
    copyCut(bmpImage->name, sizeof bmpImage->name, baseName(bmpFile));
    copyCut(bmpImage->file, sizeof bmpImage->file, bmpFile);
    if (flag) {
        bmpScale = bmpImage->scale;
        bmpRotate = bmpImage->rotatable;
    }
    // Zeroes symbValue so that the symbol is not chosen again. The new image stays, because
    // dropSymbol skips owned ones.
    setSymbol(0, 0, flag);
}

void EntRep::setSymbol(int typeId, int value, int flag)
{
    symbValue = value;
    DArray<TexBitmap>* set = symbolSet(typeId);
    if (!value || !set) {
        dropSymbol();
        return;
    }
    pickSymbol(*set, [value](const TexBitmap* symbol) { return symbol->id == value; }, flag);
}

void EntRep::retakeSymbol()
{
    // An owned image does not come from the symbol sets, so only a borrowed pointer is looked up
    // again. Flag 0 keeps the entity's scale and rotation.
    if (ownsImage_)
        return;
    if (symbolSet(symbType))
        setSymbol(symbType, symbValue, 0);
    else
        bmpImage = nullptr;
}

void EntRep::setSymbolByName(int typeId, const char* symbolName, int flag)
{
    DArray<TexBitmap>* set = symbolSet(typeId);
    if (!set) {
        dropSymbol();
        return;
    }
    pickSymbol(*set, [symbolName](const TexBitmap* symbol) { return strSame(symbol->name, symbolName); }, flag);
    symbType = typeId;
    // Taken from the symbol found, so a name without a match stores 0, which setSymbol treats as
    // no symbol.
    symbValue = bmpImage ? bmpImage->id : 0;
}

void EntRep::dropSymbol()
{
    if (!ownsImage_)
        bmpImage = nullptr;
}

template <class Match>
void EntRep::pickSymbol(const DArray<TexBitmap>& set, Match match, int flag)
{
    // With a null file setIcon returns before its own setSymbol call, so there is no recursion and
    // symbValue is kept.
    setIcon(nullptr, 0);
    // setIcon clears only an owned image; without this line a search that finds nothing would keep
    // the previous symbol.
    bmpImage = nullptr;
    for (TexBitmap* symbol : set)
        if (match(symbol)) {
            bmpImage = symbol;
            break;
        }
    if (flag && bmpImage) {
        bmpScale = bmpImage->scale;
        bmpRotate = bmpImage->rotatable;
    }
}

// A file that is not accepted removes the old one but keeps the scale. A modelScale of 0 or less
// also leaves the scale unchanged.
void EntRep::setModelFile(Ent3dModel* setting, const char* file, float modelScale)
{
    if (!hasOneOf(file, {"tga", "3ds", "flt", "osg", "ive", "dae", "obj", "xml"})) {
        std::free(setting->file);
        setting->file = nullptr;
        return;
    }
    replaceText(setting->file, file);
    if (modelScale > 0.0f)
        setting->scale = modelScale;
}

BaseObj* EntRep::findById(int filter, int objectId)
{
    for (GfxObjList* list : lists_)
        if (BaseObj* found = list->findById(filter, objectId))
            return found;
    return nullptr;
}

BaseObj* EntRep::find(int filter, const char* text, const char* inFolder, const Base* skip)
{
    if (GfxObjList* list = bhvList(filter)) {
        for (BaseObj* behaviour : *list) {
            auto* attached = dynamic_cast<BhvRep*>(behaviour);
            // Only a BhvRep is matched against the folder; other members are searched by type and
            // text alone.
            BaseObj* found = attached ? attached->matches(filter, text, inFolder) : behaviour->find(filter, text);
            if (found && found != skip)
                return found;
        }
        return nullptr;
    }
    if (filter != kLabelType)
        return nullptr;
    for (GfxObjList* labels : {&logicLabels, &knowLabels, &modelLabels})
        for (BaseObj* label : *labels)
            if (label != skip && std::strcmp(label->name, text) == 0 && (!inFolder || label->inFolder(inFolder)))
                return label;
    return nullptr;
}

GfxObjList* EntRep::bhvList(int kind)
{
    switch (kind) {
    case kLogicKind: return &logics;
    case kKnowledgeKind: return &knowledge;
    case kModelKind: return &models;
    default: return nullptr;
    }
}

GfxObjList* EntRep::labelList(int kind)
{
    switch (kind) {
    case kLogicKind: return &logicLabels;
    case kKnowledgeKind: return &knowLabels;
    case kModelKind: return &modelLabels;
    default: return nullptr;
    }
}

BaseObj* EntRep::getOpenBhv(int kind) const
{
    switch (kind) {
    case kLogicKind: return openLogic;
    case kKnowledgeKind: return openKnow;
    case kModelKind: return openModel;
    // The first open one in logic, knowledge, model order.
    case kAnyType: return openLogic ? openLogic : openKnow ? openKnow : openModel;
    default: return nullptr;
    }
}

void EntRep::setOpen(int kind, BaseObj* behaviour)
{
    if (kind == kLogicKind)
        openLogic = behaviour;
    else if (kind == kKnowledgeKind)
        openKnow = behaviour;
    else if (kind == kModelKind)
        openModel = behaviour;
}

int EntRep::isOpen(int kind, const BaseObj* behaviour) const
{
    // The kind is tested first because getOpenBhv gives null for an unknown kind, which would
    // equal a null behaviour. For a known kind, null asks whether nothing is open.
    return (kind == kLogicKind || kind == kKnowledgeKind || kind == kModelKind) && getOpenBhv(kind) == behaviour;
}

void EntRep::linkBehaviours()
{
    linkPending_ = false;
    // This pass covers all three lists before the first attachment, so no behaviour is attached
    // while others still wait for relinkIds.
    for (GfxObjList* list : {&logics, &knowledge, &models})
        for (BaseObj* behaviour : *list)
            if (auto* attached = dynamic_cast<BhvRep*>(behaviour))
                attached->relinkIds();
    for (GfxObjList* list : {&logics, &knowledge, &models})
        for (BaseObj* behaviour : *list)
            if (auto* attached = dynamic_cast<BhvRep*>(behaviour)) {
                attached->updateFolders();
                attached->linkAndAttach(this);
            }
}

int EntRep::uses(const GfxObjList& list, const char* definition) const
{
    for (BaseObj* behaviour : list) {
        auto* attached = dynamic_cast<BhvRep*>(behaviour);
        // Behaviours without a definition are passed over, and names must match exactly, including
        // case.
        if (attached && attached->definition && std::strcmp(attached->definition->name, definition) == 0)
            return 1;
    }
    return 0;
}
