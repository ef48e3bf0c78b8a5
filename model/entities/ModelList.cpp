/*
 * Keeps a database's models in one name-sorted list and serves nearly every request by walking it,
 * handing whatever concerns the items inside a model to that model. load fills the list from a
 * shared stream, with each model inline or in a file of its own; afterLoad is the separate step
 * that reads the catalogs, sorts and checks defaults. A model whose existing file could not be
 * read stays in the list empty and is noted in unreadFiles, which save consults. Single models
 * leave through delModel, which drops references before any deletion.
 */
#include "model/entities/ModelList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "database/FolderPath.h"
#include "database/IconView.h"
#include "database/MainHooks.h"
#include "database/ObjectRecord.h"
#include "database/OwnFile.h"
#include "database/SharedBitmap.h"
#include "database/SqlExchange.h"
#include "database/TableList.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelRep.h"

ModelList* currentModels = nullptr;

namespace {

constexpr const char* kExtension = "mdl";
constexpr int kTestOnly = 1118;
constexpr int kSpacing = 50;
// The floor of newModel's search for the lowest icon, so icons above it have no influence: with a
// single icon at y 20 the new model still lands at 50 + 100 = 150.
constexpr int kLowestStart = 50;
constexpr int kSimulink = 105;

const SharedBitmap& icon()
{
    return resourceBitmap("model.bmp");
}

ModelRep* modelOf(BaseObj* object)
{
    return static_cast<ModelRep*>(object);
}

std::pair<int32_t&, int32_t&> placeOf(BaseObj* object)
{
    return {modelOf(object)->x, modelOf(object)->y};
}

// Copies a token into a field, cut to its size; a cut is logged.
template <size_t N>
void copyCut(char (&field)[N], const char* text, const char* what)
{
    // The closing zero takes one of the N characters: for the 80-character name a text of 79 fits
    // whole, while one of 80 is logged and loses its last.
    if (std::strlen(text) >= N)
        guiLogPrintf("The %s <%s> is cut to %zu characters\n", what, text, N - 1);
    std::snprintf(field, N, "%s", text);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// MATLAB settings

MatlabSettings::MatlabSettings()
{
    setDefaults();
}

std::string MatlabSettings::defaultMFileDir()
{
    return std::string(programPreferences().runtimePath) + "/matlab/m-files";
}

void MatlabSettings::setDefaults()
{
    std::snprintf(name, sizeof name, "%s", "matlab");
    const char* folder = std::getenv("MATLAB");
    matlabDir = folder ? folder : "";
    std::error_code error;
    // The error code makes a path that cannot be examined give false instead of an exception.
    // matlabDir keeps the variable's text even then; mccPath alone stays empty.
    if (folder && std::filesystem::is_directory(folder, error))
        std::snprintf(mccPath, sizeof mccPath, "%s/bin/mcc", folder);
    else
        mccPath[0] = '\0';
    mfileDir.clear();
    compile = 0;
}

// ---------------------------------------------------------------------------------------
// The list

ModelList::ModelList() : random([] { return std::rand(); }) {}

ModelList::~ModelList()
{
    clear();
}

BaseObj* ModelList::find(const char* name, const char*)
{
    for (BaseObj* model : members)
        if (std::strcmp(model->name, name ? name : "") == 0)
            return model;
    return nullptr;
}

void ModelList::clear()
{
    // A model leaves the list before it is emptied and deleted, so nothing that walks the members
    // meanwhile can meet it half cleared.
    while (members.nbElem() > 0) {
        BaseObj* model = members.extract(members.nbElem() - 1);
        model->clear();
        delete model;
    }
    members.clear();
    // These are borrowed pointers to models the loop has just deleted, hence MKEEP.
    unreadFiles.clean(MKEEP);
    matlab.setDefaults();
}

ModelRep* ModelList::addModel(ModelRep* model)
{
    if (model->id == -1)
        model->newId();
    auto takenByOther = [&](const char* text) {
        BaseObj* found = find(text, nullptr);
        return found && found != model;
    };
    if (!model->name[0] || takenByOther(model->name)) {
        const char* proposal = BaseList::newName(model->name[0] ? model->name : model->defaultPrefix(), nullptr);
        std::string chosen = proposal ? proposal : model->defaultPrefix();
        // The proposal may still be in use. For id 7 and the proposal Pump the next try is Modl_7;
        // when that is taken or rename refuses it, the name becomes Pump_7.
        if (takenByOther(chosen.c_str())) {
            const std::string numbered = "Modl_" + std::to_string(model->id);
            chosen = !takenByOther(numbered.c_str()) && model->rename(numbered.c_str(), 1)
                         ? numbered
                         : chosen + "_" + std::to_string(model->id);
        }
        model->setName(chosen.c_str());
    }
    if (!members.hasElem(model))
        members.add(model);
    members.sortByName();
    return model;
}

ModelRep* ModelList::newModel(const char* name)
{
    int lowest = kLowestStart;
    for (BaseObj* model : members)
        lowest = std::max(lowest, modelOf(model)->y);
    auto* model = new ModelRep(name);
    model->x = ModelRep::kStartX;
    model->y = lowest + ModelRep::kStartY;
    return addModel(model);
}

// Null or a model that is not a member is ignored. The references are dropped first and the object
// is deleted last. With a mode other than MDELETE the same links are cut, but the object lives on
// and is left to the caller.
void ModelList::delModel(BaseObj* model, int mode)
{
    if (!model || !members.hasElem(model))
        return;
    model->forget(model);
    // A pointer left behind here would make save skip the file of a later model that happens to
    // get the same address.
    unreadFiles.delItem(model, MKEEP, 1);
    members.takeOut(model, MKEEP);
    database().forget(model);
    if (mode != MDELETE)
        return;
    model->clear();
    delete model;
}

void ModelList::removeItem(BaseObj* object)
{
    if (!object)
        return;
    if (object->type == ModelRep::kType) {
        delModel(object);
        return;
    }
    for (BaseObj* model : members)
        if (modelOf(model)->contains(object)) {
            modelOf(model)->delItem(object);
            return;
        }
}

// A model's own name counts only for type 38. With kAnyType the contents of the models alone are
// searched, in list order, and ModelRep::uniqueNames relies on that to learn who holds a name
// first.
BaseObj* ModelList::find(int type, const char* name)
{
    if (!name)
        return nullptr;
    for (BaseObj* model : members) {
        if (type == ModelRep::kType && std::strcmp(model->name, name) == 0)
            return model;
        if (BaseObj* found = model->find(type, name))
            return found;
    }
    return nullptr;
}

ModelRep* ModelList::findModelById(int id)
{
    for (BaseObj* model : members)
        if (model->id == id)
            return modelOf(model);
    return nullptr;
}

BaseObj* ModelList::getById(int id)
{
    return findModelById(id);
}

BaseObj* ModelList::findById(int type, int id)
{
    if (type == ModelRep::kType)
        return findModelById(id);
    for (BaseObj* model : members)
        if (BaseObj* found = model->findById(type, id))
            return found;
    return nullptr;
}

// The result 1 says that the new name was free; it also comes back when no model has the old name.
// Renaming a model to its present name gives 0, because the search finds the model itself.
int ModelList::renameModel(const char* oldName, const char* newName)
{
    if (find(newName, nullptr))
        return 0;
    if (BaseObj* model = find(oldName, nullptr))
        model->rename(newName, 0);
    return 1;
}

// ---------------------------------------------------------------------------------------
// The record

void ModelList::save(FILE* file, const char* folder)
{
    saveNumbers(file, members.nbElem());
    for (BaseObj* model : members) {
        if (!folder) {
            model->save(file);
            continue;
        }
        saveString(file, model->name);
        // The test of unreadFiles comes first and keeps saveObjectFile from being called, since
        // the empty model in memory would replace contents that could not be read.
        if (unreadFiles.hasElem(model) || !saveObjectFile(model, folder, kExtension))
            database().addInfo(strAdd3("Model <", model->name, "> is read-only!\n"));
    }
    saveString(file, matlab.name);
    saveString(file, matlab.mfileDir.c_str());
    saveString(file, matlab.matlabDir.c_str());
    saveString(file, matlab.mccPath);
    saveNumbers(file, matlab.compile != 0 ? 1 : 0);
}

int ModelList::load(FILE* file, int version, const char* folder)
{
    // This also resets the MATLAB settings, so a field that an older version does not hold ends up
    // with its default.
    clear();
    int32_t count = 0;
    if (!loadCount(file, "models", count))
        return 0;
    // Starts as the version of the stream and takes that of each own file read successfully;
    // loadMatlab then works with the last value. A missing or unreadable file leaves it unchanged.
    int inForce = version;
    for (int i = 0; i < count; ++i) {
        auto* model = new ModelRep("");
        model->name[0] = '\0';
        // A provisional place for records too old to hold one: y is 100, 150, 200 and so on. Newer
        // records overwrite it.
        model->y = ModelRep::kStartY + kSpacing * i;
        // Added before it is read, so that the list owns the model and a failure below can return
        // without losing it.
        members.add(model);
        if (!folder) {
            if (!model->load(file, version))
                return 0;
            continue;
        }
        char name[Root::kNameSize];
        cutName(name, loadString(file));
        if (!ownFileKeeps(name))
            return readFailure(file, "the name of a model: one word other than \"NULL\"");
        loadOwnFile(model, name, folder, &inForce);
    }
    return loadMatlab(file, inForce);
}

bool ModelList::loadOwnFile(ModelRep* model, const char* name, const char* folder, int* version)
{
    const std::string path = pathInside(folder, strAdd3(name, ".", kExtension));
    std::error_code error;
    const std::filesystem::file_status status = path.empty() ? std::filesystem::file_status()
                                                             : std::filesystem::status(path, error);
    // Also true for a directory of that name: it is not opened, but the model is still noted in
    // unreadFiles.
    const bool exists = std::filesystem::exists(status);
    FILE* in = exists && std::filesystem::is_regular_file(status) ? model->openFile("r", folder, kExtension, name)
                                                                  : nullptr;
    int fileVersion = 0;
    // Each step runs only if the one before succeeded. Data left over after the record counts as a
    // failure too.
    const bool read = in && readFileHeader(in, path.c_str(), ModelRep::kType, &fileVersion)
                      && model->load(in, fileVersion) && readToEnd(in);
    if (in)
        std::fclose(in);
    if (read) {
        *version = fileVersion;
        return true;
    }
    // A broken file may have filled part of the model, so the contents are dropped first and the
    // name is set again afterwards.
    model->clear();
    model->copyName(name, 0);
    if (exists)
        unreadFiles.addElem(model, UNIQ);
    guiLogPrintf("Model %s: its file <%s> %s; the model stays empty\n", name, path.c_str(),
                 exists ? "cannot be read and is not saved over" : "is missing");
    return false;
}

int ModelList::loadMatlab(FILE* file, int version)
{
    if (version >= kVersionMatlabSettings) {
        copyCut(matlab.name, loadString(file), "MATLAB library name");
        matlab.mfileDir = loadString(file);
    }
    if (version >= kVersionMatlabPaths) {
        matlab.matlabDir = loadString(file);
        copyCut(matlab.mccPath, loadString(file), "MATLAB compiler");
    }
    if (version >= kVersionMatlabCompile && loadNumbers(file, matlab.compile) != 1)
        return readFailure(file, "the MATLAB compile flag");
    return 1;
}

void ModelList::afterLoad()
{
    reloadCatalog(kDataModels);
    reloadCatalog(kComponents);
    // ModelRep::resetModified also sorts each model's items by name, not just the change marks.
    for (BaseObj* model : members)
        model->resetModified();
    members.sortByName();
    checkAllDefaults();
}

// ---------------------------------------------------------------------------------------
// Items over all models

int ModelList::addItem(const char* modelName, int type, const char* name, const char* header, const char* library)
{
    auto* model = dynamic_cast<ModelRep*>(find(modelName, nullptr));
    if (!model)
        model = newModel(modelName);
    if (!model || model->find(type, name))
        return 0;
    // Gives x from 100 to 500 and y from 100 to 300, provided random yields no negative number. A
    // value of 1000 places x at 1000 % 401 + 100 = 298.
    const int px = random() % 401 + 100;
    const int py = random() % 201 + 100;
    auto* item = dynamic_cast<DModRep*>(model->newItem(type, px, py, nullptr));
    if (!item)
        return 0;
    model->unselect();
    item->select(1);
    item->setFromHeader(name, header, library);
    if (MainApp)
        MainApp->refreshAll();
    return 1;
}

const char* ModelList::checkErrors()
{
    return members.checkErrors();
}

void ModelList::relinkParents()
{
    for (BaseObj* model : members)
        modelOf(model)->relinkParents(this);
}

std::vector<std::string> ModelList::getAllUnits(int kind)
{
    KArray<char> names("ModelList::getAllUnits");
    for (BaseObj* model : members) {
        if (kind == 36)
            modelOf(model)->collectHeaders(kAnyType, &names);
        else if (kind == 35)
            modelOf(model)->collectLibraries(kAnyType, &names);
    }
    std::vector<std::string> units;
    for (const char* each : names)
        units.emplace_back(each);
    // std::unique drops only equal neighbours, so the sort comes first: b, a, b becomes a, b, b
    // and then a, b.
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
    return units;
}

std::unique_ptr<GfxObjList> ModelList::getAll(int type)
{
    auto all = std::make_unique<GfxObjList>("ModelList::getAll");
    for (BaseObj* model : members) {
        // The model's list lives until its items are taken.
        const std::unique_ptr<GfxObjList> items = modelOf(model)->getAll(type);
        for (BaseObj* item : *items)
            all->add(item);
    }
    return all;
}

BaseObj* ModelList::firstSimulink()
{
    auto all = getAll(kSimulink);
    return all->nbElem() > 0 ? (*all)[0] : nullptr;
}

void ModelList::clearUsed()
{
    for (BaseObj* model : members)
        modelOf(model)->clearUsed();
}

int ModelList::countOf(int type)
{
    int count = 0;
    for (BaseObj* model : members)
        count += modelOf(model)->countActive(type);
    return count;
}

void ModelList::collectItems(KArray<BaseObj>* list)
{
    std::vector<BaseObj*> found;
    for (BaseObj* model : members)
        modelOf(model)->collectItems(found);
    // Every place, the list's first, by address: the first place of an address keeps it.
    const size_t held = static_cast<size_t>(list->nbElem());
    std::vector<std::pair<const BaseObj*, size_t>> places;
    places.reserve(held + found.size());
    for (size_t at = 0; at < held; ++at)
        places.emplace_back((*list)[static_cast<int>(at)], at);
    for (size_t at = 0; at < found.size(); ++at)
        places.emplace_back(found[at], held + at);
    // Equal addresses end up side by side with the lowest place in front. For a list holding A and
    // the finds B, A, B, the places are A0, B1, A2, B3; only B1 is the first of its address and
    // also beyond the list, so B is added once.
    std::sort(places.begin(), places.end());
    std::vector<bool> kept(found.size(), false);
    for (size_t at = 0; at < places.size(); ++at)
        if ((at == 0 || places[at - 1].first != places[at].first) && places[at].second >= held)
            kept[places[at].second - held] = true;
    list->reserve(static_cast<int>(held + found.size()));
    // Walks the finds in their own order, not by address, so the result does not depend on where
    // the objects lie in memory.
    for (size_t at = 0; at < found.size(); ++at)
        if (kept[at])
            list->addElem(found[at], MULTIPLE);
}

void ModelList::findInheritors(BaseObj* base, int, KArray<BaseObj>* found)
{
    // Emptied once here, because ModelRep::findInheritors only adds to what it is given.
    found->clean(MKEEP);
    for (BaseObj* model : members)
        modelOf(model)->findInheritors(base, found);
}

void ModelList::checkAllDefaults()
{
    for (BaseObj* model : members)
        modelOf(model)->checkAllDefaults();
}

// ---------------------------------------------------------------------------------------
// The models pane

void ModelList::draw(Canvas* canvas)
{
    if (members.nbElem() == 0) {
        drawEmptyPane(canvas);
        return;
    }
    // The offset is added for drawing alone; the stored places stay unscrolled.
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    for (BaseObj* model : members)
        drawIconMember(canvas, modelOf(model)->x + dx, modelOf(model)->y + dy, icon(), IconLook{10, 8},
                       model->selected >= 1, 0, false, model->name);
}

Base* ModelList::pointedBy(int x, int y, int mode)
{
    if (BaseObj* model = iconAt(members, x, y, icon().width, icon().height, placeOf))
        return model;
    if (mode != kTestOnly)
        members.unselectAll();
    return nullptr;
}

int ModelList::selectInRect(int x1, int y1, int x2, int y2)
{
    return selectIconsInRect(members, x1, y1, x2, y2, icon().width, icon().height, placeOf);
}

int ModelList::moveSelected(int dx, int dy)
{
    return moveSelectedIcons(members, dx, dy, placeOf);
}
