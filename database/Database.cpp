#include "database/Database.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <unordered_set>

#include "core/Canvas.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/GisViewer.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/SaveFile.h"
#include "core/SaveJournal.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/BaseObj.h"
#include "database/ClassDef.h"
#include "database/CodeItem.h"
#include "database/FolderPath.h"
#include "database/MainHooks.h"
#include "database/OwnFile.h"
#include "database/SharedBitmap.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "launch/GenerationStamp.h"
#include "launch/RtEvents.h"
#include "map/Draw.h"
#include "map/WebMapSrv.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/BhvTreeList.h"
#include "model/scenario/WindMgr.h"
#include "terrain/TerrainFiles.h"
#include "plugins/AddOnList.h"
#include "plugins/BaseSprites.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kScenarioType = 17;
constexpr int kEntityType = 14;
constexpr int kCatalogType = 63;
constexpr int kTestOnly = 1118;
constexpr int kDatabaseView = 1002;
constexpr int kCatalogView = 1004;
constexpr int kMapTerrainFocus = 1;
constexpr int kMapNavigationFocus = 11;
// How near, in map pixels, an ArcInfo line or point lies to the pointer to be queried.
constexpr double kArcInfoPickPixels = 4.0;
constexpr int kReleaseEvent = 16;
constexpr int kCloseEvent = 17;
constexpr int kHitMargin = 5;
constexpr int kDefaultIcon = 32;
constexpr int kBlue = 0xFF0000;
constexpr int kGrey = 0x808080;
constexpr int kWhite = 0xFFFFFF;
constexpr const char* kNewerVersion = "Database version is newer\nthan Application version!";
constexpr const char* kNoTemplate = "No_Template!";
constexpr const char* kBlank = "Blank";

bool running = false;

// Copies text into a fixed field; a text that had to be cut is logged.
template <size_t N>
void copyField(char (&field)[N], const char* text)
{
    if (std::snprintf(field, N, "%s", text ? text : "") >= static_cast<int>(N))
        guiLogPrintf("Warning: <%s> cut to %d characters !!\n", field, static_cast<int>(N - 1));
}

// Whether the folder and the name of a database fit its fields; a cut path would name another
// folder, so one that does not fit is refused with the reason under the title.
bool fitsFields(const std::string& folder, const char* dbName, const char* title)
{
    std::string why;
    // The options keep the path of their own file, the longest of the folder's fixed files: a
    // folder whose options path fits also fits the database's path field.
    static_assert(sizeof(DbOptions::file) <= sizeof(Database::path));
    std::string options = folder + "/" + lastDirOfPath(dbName) + ".opt";
    if (options.size() >= sizeof(DbOptions::file))
        why = "The path of the database folder <" + folder + "> is too long: its file <" + options
              + "> would be longer than " + std::to_string(sizeof(DbOptions::file) - 1) + " characters.";
    else if (std::strlen(dbName) >= sizeof(Database::name))
        why = "The database name <" + std::string(dbName) + "> is longer than "
              + std::to_string(sizeof(Database::name) - 1) + " characters.";
    if (why.empty())
        return true;
    TErrorDlg::ShowError(title, why.c_str(), 1);
    return false;
}

// A name holding '\\' names a file in a sub-folder once the separators are turned into '/'.
bool namesOwnFile(const char* text)
{
    return std::strchr(text, '\\') == nullptr;
}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using ReadFile = std::unique_ptr<FILE, FileCloser>;

// The icon box of a bitmap at a place, grown by a margin.
struct IconBox {
    int left, top, right, bottom;

    bool holds(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    bool inside(int x1, int y1, int x2, int y2) const { return x1 < left && right < x2 && y1 < top && bottom < y2; }
};

IconBox iconBox(const SharedBitmap& icon, int x, int y, int margin)
{
    int width = icon.loaded ? icon.width : kDefaultIcon;
    int height = icon.loaded ? icon.height : kDefaultIcon;
    return {x - margin, y - margin, x + width + margin, y + height + margin};
}

const SharedBitmap& scenarioIcon(bool current)
{
    return resourceBitmap(current ? "scenario2.bmp" : "scenario.bmp");
}

// The four handles of a selected icon, at its corners.
void drawHandles(Canvas* canvas, const IconBox& box)
{
    const SharedBitmap& handle = resourceBitmap("handle.bmp");
    if (!handle.loaded)
        return;
    for (CanvasPoint mark : {CanvasPoint{box.left - 8, box.top}, CanvasPoint{box.right, box.top},
                             CanvasPoint{box.right, box.bottom - 4}, CanvasPoint{box.left - 8, box.bottom - 4}})
        canvas->drawBitmap(mark.x, mark.y, handle.path.c_str());
}

// A text on a white box at a point.
void drawTitle(Canvas* canvas, int x, int y, const char* text)
{
    canvas->setBrushColor(kWhite);
    canvas->setFontColor(0);
    canvas->textOut(x, y, text);
}

// An icon with its name centred below it.
void drawIcon(Canvas* canvas, const SharedBitmap& icon, int x, int y, const char* text, int colour, bool selected)
{
    if (icon.loaded)
        canvas->drawBitmap(x, y, icon.path.c_str());
    IconBox box = iconBox(icon, x, y, 0);
    if (selected)
        drawHandles(canvas, box);
    canvas->setFontColor(colour);
    canvas->textOut((box.left + box.right - canvas->textWidth(text)) / 2, box.bottom + 4, text);
}

template <class Test>
bool anyScenario(const DArray<ScnRep>& scenarios, Test test)
{
    for (ScnRep* scenario : scenarios)
        if (test(scenario))
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Lifecycle

Database::Database() : gisViewer(new GisViewer), genNames("Database::genNames")
{
    grid.show = 1;
    grid.step = 12;
    patterns.schemas = &sqlDbs.schemas;
    sqlDbs.patterns = &patterns;
    clear();
    baseSprites = new BaseSprites;
    baseFeatures = new BaseFeatures;
}

Database::~Database()
{
    closing = 1;
    plugins.sendEvent(nullptr, nullptr, kCloseEvent);
    clear();
    hmi.clear();
    delete baseSprites;
    baseSprites = nullptr;
    delete baseFeatures;
    baseFeatures = nullptr;
    currentScenario = nullptr;
    symbols.clean(-1);
    symbols2525b.clean(-1);
    genNames.clean(-1);
    clearIdFile();
    delete gisViewer;
    closing = 0;
    std::free(info);
}

void Database::clear()
{
    gisViewer->clear();
    // From the last, so that taking each one out moves none of the others.
    while (scenarios.nbElem() > 0) {
        ScnRep* scenario = scenarios.extract(scenarios.nbElem() - 1);
        scenario->clear();
        delete scenario;
    }
    catalog.clean(MDELETE);
    options.reset();
    plugins.clear();
    validation.clear();
    codeSys.clear();
    logics.clear();
    knowledges.clear();
    models.clear();
    graphs.clear();
    patterns.clear();
    sqlDbs.reset();
    viewers.clear();
    batches.clear();
    networks.clear();
    navigation.clear();
    logger.clear();
    classes.reset();
    if (!closing)
        hmi.deleteAllSprites();
    networks.resetSettings();
    templateName[0] = 0;
    modified = 0;
    navigation.release(nullptr);
    // The next database starts without a default scenario, and may be saved once read whole.
    defaultScenario = 0;
    refusal_.clear();
}

void Database::setDefaultOptions()
{
    const Preferences& preferences = programPreferences();
    copyField(options.compName, preferences.compilerPath);
    copyField(options.linkName, preferences.linkerPath);
    options.setRuntimePath(preferences.runtimePath);
    options.setDbName(lastDirOfPath(preferences.databaseName));
}

void Database::prepareDisplay(Draw* draw)
{
    navigation.setDraw(draw);
    hmi.setDefinitions(baseSprites);
    hmi.addManagers();
    hmi.setEvents(&guiEvents());
}

void Database::redrawElevation()
{
    for (ScnRep* scenario : scenarios)
        if (scenario->terrain)
            scenario->terrain->elevation.redrawPlots();
}

// ---------------------------------------------------------------------------------------
// Refusal

bool Database::refuse(const char* what)
{
    if (refusal_.empty())
        refusal_ = std::string("Cannot read ") + what + " of the database.";
    TErrorDlg::ShowError("Cannot Load", strAdd3("Cannot read ", what, ".\nThe database will not be saved, so that nothing is lost."), 1);
    return false;
}

bool Database::readSection(int read, const char* what)
{
    return read ? true : refuse(what);
}

const char* Database::ownFileRefusal() const
{
    auto refusal = [](const char* kind, const char* text) {
        return strAdd3(kind, text, ">: a name holding '\\' cannot name its own file.\nRename it, or save as \"One File\".");
    };
    for (ScnRep* scenario : scenarios)
        if (!namesOwnFile(scenario->name))
            return refusal("Scenario <", scenario->name);
    for (BaseObj* schema : sqlDbs.schemas)
        if (!namesOwnFile(schema->name))
            return refusal("SqlDb <", schema->name);
    return nullptr;
}

bool Database::isOwnFileName(const char* fileName) const
{
    return std::strcmp(fileName, strAdd(lastDirOfPath(name), ".db")) == 0
           || std::strcmp(fileName, ClassList::kFileName) == 0;
}

// ---------------------------------------------------------------------------------------
// Open and save

void Database::showProgress(const char* text, const char* prefix) const
{
    if (MainApp)
        MainApp->showSplashInfo(text, prefix);
}

void Database::readCatalogFiles(const std::string& stem)
{
    std::string optionsFile = stem + ".opt";
    if (!options.read(optionsFile.c_str()) && fileExists(optionsFile.c_str()))
        refuse("the options");
    loadSymbols();
    if (plugins.read((stem + ".plg").c_str()) < 0)
        refuse("the map-drawing plug-ins");
    if (validation.read((stem + ".vld").c_str()) < 0)
        refuse("the validation routines");
    std::string bindings = stem + ".bdr";
    if (!binder.read(bindings.c_str()) && fileExists(bindings.c_str()))
        refuse("the bindings");
}

bool Database::writeCatalogFiles(const std::string& stem)
{
    int written = options.write((stem + ".opt").c_str());
    written &= plugins.write((stem + ".plg").c_str());
    written &= validation.write((stem + ".vld").c_str());
    written &= binder.write((stem + ".bdr").c_str());
    return written;
}

void Database::openCatalogFiles(const std::string& stem, const char* runtimeFolder)
{
    readCatalogFiles(stem);
    fillEmptyOptions(runtimeFolder);
}

void Database::fillEmptyOptions(const char* runtimeFolder)
{
    const Preferences& preferences = programPreferences();
    if (!options.compName[0])
        copyField(options.compName, preferences.compilerPath);
    if (!options.linkName[0])
        copyField(options.linkName, preferences.linkerPath);
    if (!options.simPath[0])
        options.setRuntimePath(runtimeFolder);
    if (!options.simName[0])
        options.setDbName(lastDirOfPath(preferences.databaseName));
}

int Database::open(const char* dir, const char* dbName)
{
    clear();
    hmi.reset();
    locked = 0;
    ready = 0;
    std::string runtimeFolder = programPreferences().runtimePath;
    std::string folder = pathInside(dir, dbName);
    if (folder.empty() || !fitsFields(folder, dbName, "Cannot Load"))
        return 0;
    copyField(path, folder.c_str());
    copyField(name, dbName);
    setIdFile(path);

    std::string stem = folder + "/" + lastDirOfPath(name);
    lookForMissingBitmaps();
    std::string unfinished;
    if (!SaveJournal::recover(stem + ".db.saving", unfinished)) {
        TErrorDlg::ShowError("Cannot Load", strAdd3("The last save of the database cannot be finished:\n", unfinished.c_str(), ""), 1);
        return 0;
    }
    openCatalogFiles(stem, runtimeFolder.c_str());

    std::string contents = stem + ".db";
    showProgress(name);
    ReadFile file(openForReading(contents.c_str()));
    if (!file)
        return 0;
    loading = 1;
    readContents(file.get(), path);
    file.reset();
    forgetFolderListings();
    loadSideFiles(dir, dbName);
    forgetFolderListings();

    showProgress("Interfaces...", "");
    options.apply();
    relink();
    updateInterfaces();
    WebMapSrv::keepReadToken(!saveRefusal());
    // Ids are renumbered only in a database read whole: nothing is written into the folder of
    // one that is refused.
    if (!saveRefusal()) {
        if (version < kVersionLogicGroups) {
            logics.fillGroups();
            renumberIds();
        }
        if (!idFileExists())
            renumberIds();
    }
    loading = 0;
    showProgress("Finalizing...", "");
    return 1;
}

namespace {

// The scenario's name and the part a pass of loadSideFiles reads, fetched ahead: the system calls
// of each side file leave them out of the caches.
void fetchSidePart(const ScnRep& scenario, int pass)
{
    const void* parts[] = {&scenario.features, &scenario.meshes, &scenario.winds, &scenario.roads};
    __builtin_prefetch(scenario.name);
    __builtin_prefetch(parts[pass]);
}

bool sideListed(const ScnRep& scenario, const char* dir, const char* dbName, const char* extension)
{
    return sideFileListed(sideFilePath(scenario.name, dir, dbName, extension));
}

} // namespace

void Database::loadSideFiles(const char* dir, const char* dbName)
{
    const char* passes[] = {"features...", "meshes...", "winds...", "roads..."};
    const std::vector<FeatureCfg> featureLists = getFeatureConfig();
    for (int pass = 0; pass < 4; ++pass) {
        showProgress(passes[pass]);
        for (int i = 0; i < scenarios.nbElem(); ++i) {
            ScnRep* scenario = scenarios[i];
            if (i + 1 < scenarios.nbElem())
                fetchSidePart(*scenarios[i + 1], pass);
            switch (pass) {
            case 0:
                if (scenario->features.load(scenario->name, dir, dbName, featureLists))
                    refuse("the features");
                break;
            // A scenario without meshes, winds or roads has no such file: the folder's listing
            // spares it the open.
            case 1:
                if (sideListed(*scenario, dir, dbName, "msh") && !scenario->meshes.loadFile(scenario->name, dir, dbName))
                    refuse(scenario->meshes.what());
                break;
            case 2:
                if (sideListed(*scenario, dir, dbName, "wnd") && !scenario->winds.loadFile(scenario->name, dir, dbName))
                    refuse(scenario->winds.what());
                break;
            default:
                if (sideListed(*scenario, dir, dbName, "rds") && !scenario->roads.loadFile(scenario->name, dir, dbName))
                    refuse(scenario->roads.what());
                break;
            }
        }
    }
    // The sprite lists read once for every load of this open.
    const std::vector<SpriteCfg> spriteLists = getSpriteConfig();
    if (version < kVersionHmiSection)
        for (ScnRep* scenario : scenarios)
            hmi.loadScenario(scenario->name, dir, dbName, spriteLists);
    showProgress("sprites...");
    if (!hmi.load(dir, dbName, 0, spriteLists))
        refuse("the sprites");
}

int Database::saveSideFiles(const char* dir, const char* dbName)
{
    int featureFailures = 0;
    // The feature lists read once for every scenario.
    const std::vector<FeatureCfg> featureLists = getFeatureConfig();
    for (ScnRep* scenario : scenarios)
        featureFailures += scenario->features.save(scenario->name, dir, dbName, featureLists);
    for (ScnRep* scenario : scenarios)
        scenario->meshes.saveFile(scenario->name, dir, dbName);
    for (ScnRep* scenario : scenarios)
        scenario->winds.saveFile(scenario->name, dir, dbName);
    for (ScnRep* scenario : scenarios)
        scenario->roads.saveFile(scenario->name, dir, dbName);
    hmi.save(dir, dbName);
    return featureFailures;
}

void Database::readCatalog(FILE* file, int count)
{
    singleCatalog = 1;
    for (int i = 0; i < count; ++i) {
        auto* entity = new EntRep(nullptr, kCatalogType);
        entity->boxX = 500;
        entity->boxY = static_cast<int16_t>(100 + 50 * i);
        if (!entity->load(file, version)) {
            delete entity;
            refuse("the catalog entities");
            return;
        }
        // The record's kind is the list's: one of another would not find its unit by id.
        entity->setType(kCatalogType);
        catalog.addElem(entity, MULTIPLE);
    }
}

void Database::writeCatalog(FILE* file)
{
    if (!singleCatalog) {
        saveNumbers(file, -1);
        return;
    }
    saveNumbers(file, catalog.nbElem());
    for (EntRep* entity : catalog)
        entity->save(file);
}

void Database::readOldClassCode(FILE* file, int fileVersion)
{
    for (int s = ClassList::kGlobal; s <= ClassList::kEntity; ++s)
        classes.sections[s][0]->code.load(file, fileVersion);
}

void Database::readContents(FILE* file, const char* folder)
{
    if (loadNumbers(file, version) != 1) {
        refuse("the contents");
        return;
    }
    if (version > kFormatVersion) {
        TErrorDlg::ShowError("Cannot Load", kNewerVersion, 1);
        refusal_ = kNewerVersion;
        return;
    }
    int codeFlag = 1;
    if (version >= kVersionCodeFlag && loadNumbers(file, codeFlag) != 1) {
        refuse("the contents");
        return;
    }
    if (codeFlag)
        folder = nullptr;
    if (loadNumbers(file, defaultScenario) != 1) {
        refuse("the default scenario");
        return;
    }
    singleCatalog = 0;
    if (version >= kVersionSharedCatalog) {
        int count = -1;
        if (loadNumbers(file, count) != 1 || (count >= 0 && !countFits(file, count))) {
            refuse("the catalog entities");
            return;
        }
        if (count >= 0)
            readCatalog(file, count);
        if (saveRefusal())
            return;
    }
    if (version >= kVersionTemplateName) {
        copyField(templateName, loadString(file));
        if (templateName[0] && !dirExists(templateFolder(templateName).c_str()))
            templateName[0] = 0;
    }

    showProgress("scenarios");
    int count = 0;
    if (loadNumbers(file, count, lastId) != 2 || !countFits(file, count)) {
        refuse("the scenarios");
        return;
    }
    for (int i = 0; i < count; ++i) {
        auto* scenario = new ScnRep(this);
        scenario->boxX = 100;
        scenario->boxY = 100 + 50 * i;
        if (!scenario->loadOwnFile(file, version, folder)) {
            delete scenario;
            refuse("the scenarios");
            return;
        }
        scenarios.addElem(scenario, MULTIPLE);
    }
    reportEmptyScenarios();
    nameScenariosApart();

    int v = version;
    if (!readSection(logics.load(file, v, folder), logics.what()))
        return;
    if (v >= kVersionKnowledgeList && !readSection(knowledges.load(file, v, folder), knowledges.what()))
        return;
    if (v >= kVersionBehaviourTrees && v < kVersionBehaviourTreesGone) {
        BhvTreeList trees;
        if (!readSection(trees.load(file, v, folder), trees.what()))
            return;
    }
    if (v >= kVersionModelList && !readSection(models.load(file, v, folder), models.what()))
        return;
    if (v >= kVersionGraphList) {
        if (!readSection(graphs.load(file, v, folder), graphs.what())
            || !readSection(networks.load(file, v, folder), networks.what()))
            return;
    }
    if (v >= kVersionUserClasses) {
        if (!readSection(classes.load(file, v, folder), "the user classes"))
            return;
    } else {
        readOldClassCode(file, v);
    }
    if (v >= kVersionViewerList && !readSection(viewers.loadFile(file, v, folder), viewers.what()))
        return;
    if (v >= kVersionGisViewer && !readSection(gisViewer->load(file, v), "the GIS viewer"))
        return;
    if (v >= kVersionBatchList && !readSection(batches.load(file, v, folder), batches.what()))
        return;
    if (v >= kVersionPatternList && !readSection(patterns.load(file, v, folder), patterns.what()))
        return;
    if (v >= kVersionSqlList && !readSection(sqlDbs.load(file, v, folder), "the SQL schemas"))
        return;
    if (v >= kVersionLoggerSection && !readSection(logger.load(file, v), logger.what()))
        return;
    if (v >= kVersionNavigation) {
        showProgress("navigation");
        if (!readSection(navigation.load(file, v), navigation.what()))
            return;
    }
    if (v >= kVersionHmiSection)
        readSection(hmi.load(file, v, 0), "the HMI design");
}

void Database::reportEmptyScenarios() const
{
    std::string names;
    for (ScnRep* scenario : scenarios)
        if (scenario->fileMissing)
            names += (names.empty() ? "" : ", ") + std::string(scenario->name);
    if (!names.empty())
        TWarningDlg::ShowWarning("Open", strAdd("The files of these scenarios cannot be read; they stay empty: ",
                                                names.c_str()), 1);
}

bool Database::writeContents(FILE* file, const char* folder)
{
    saveNumbers(file, kFormatVersion);
    saveNumbers(file, folder ? 0 : 1);
    saveNumbers(file, defaultScenario);
    writeCatalog(file);
    saveString(file, templateName);
    saveNumbers(file, scenarios.nbElem(), readLastId());
    for (ScnRep* scenario : scenarios)
        scenario->saveOwnFile(file, folder);
    logics.save(file, folder);
    knowledges.save(file, folder);
    models.save(file, folder);
    graphs.save(file, folder);
    const bool listsWritten = networks.save(file, folder);
    classes.save(file, folder);
    const bool viewersWritten = viewers.saveFile(file, folder);
    gisViewer->save(file);
    batches.save(file, folder);
    patterns.save(file, folder);
    sqlDbs.save(file, folder);
    logger.save(file);
    navigation.save(file);
    hmi.save(file);
    return listsWritten && viewersWritten;
}

bool Database::refusesSave()
{
    const char* refusal = saveRefusal();
    if (refusal)
        TErrorDlg::ShowError("Cannot Save", strAdd(refusal, "\nThe database is not saved, so that nothing is lost."), 1);
    return refusal != nullptr;
}

int Database::save(const char* dir, const char* dbName)
{
    if (refusesSave())
        return 0;
    if (locked) {
        TQuestionDlg::AskQuestion("Save", "Database is locked.\nDo you want to save it anyway ?\n(some data/sprites may be lost)", nullptr);
        if (TQuestionDlg::answer != 1)
            return 0;
    }
    std::free(info);
    info = nullptr;
    runtimeCopy = false;

    std::string folder = pathInside(dir, dbName);
    if (folder.empty()) {
        TErrorDlg::ShowError("Cannot Save", strAdd3("<", dbName, "> is not a name for a database folder."), 1);
        return 0;
    }
    if (!fitsFields(folder, dbName, "Cannot Save"))
        return 0;
    if (!programPreferences().oneFilePackaging) {
        if (const char* unfit = ownFileRefusal()) {
            TErrorDlg::ShowError("Cannot Save", unfit, 1);
            return 0;
        }
    }
    copyField(path, folder.c_str());
    copyField(name, dbName);
    bool oneFile = programPreferences().oneFilePackaging;
    if (!oneFile) {
        std::string clash = ownFileClash();
        if (!clash.empty()) {
            TErrorDlg::ShowError("Cannot Save", clash.c_str(), 1);
            return 0;
        }
    }
    if (!dirExists(path))
        makeDir(path);

    std::string stem = folder + "/" + lastDirOfPath(name);
    SaveJournal journal(stem + ".db.saving");
    if (!journal.begin()) {
        TErrorDlg::ShowError("Cannot Save", journal.errorText().c_str(), 1);
        return 0;
    }
    bool catalogWritten = writeCatalogFiles(stem);
    setIdFile(path);
    if (!idFileExists())
        renumberIds();
    const int featureFailures = saveSideFiles(dir, dbName);

    SaveFile contents(stem + ".db", SaveFile::WithBackup);
    bool listsWritten = false;
    if (contents.open())
        listsWritten = writeContents(contents.file(), oneFile ? nullptr : path);
    if (!contents.commit()) {
        TErrorDlg::ShowError("Cannot Save", contents.errorText().c_str(), 1);
        return 0;
    }
    if (!journal.commit()) {
        TErrorDlg::ShowError("Cannot Save", journal.errorText().c_str(), 1);
        return 0;
    }
    if (!catalogWritten) {
        TErrorDlg::ShowError("Cannot Save", strAdd3("The catalog files of <", stem.c_str(), "> were not all written."), 1);
        return 0;
    }
    if (featureFailures) {
        TErrorDlg::ShowError("Cannot Save", "The features of the scenarios were not all saved.", 1);
        return 0;
    }
    if (listsWritten)
        modified = 0;
    if (info && *info)
        TWarningDlg::ShowWarning("Info", info, 1);
    return listsWritten ? 1 : 0;
}

void Database::nameScenariosApart()
{
    std::unordered_set<std::string> taken(static_cast<size_t>(scenarios.nbElem()));
    for (ScnRep* scenario : scenarios)
        taken.insert(scenario->name);
    std::unordered_set<std::string> seen(static_cast<size_t>(scenarios.nbElem()));
    int counter = 0;
    for (ScnRep* scenario : scenarios) {
        if (scenario->name[0] && seen.insert(scenario->name).second)
            continue;
        std::string name;
        do
            name = std::string(scenario->defaultPrefix()) + std::to_string(++counter);
        while (taken.count(name));
        guiLogPrintf("The scenario <%s> of the file is renamed <%s>\n", scenario->name, name.c_str());
        scenario->setName(name.c_str());
        taken.insert(name);
        seen.insert(name);
    }
}

std::string Database::ownFileClash() const
{
    std::map<std::string, std::string> owners;
    std::string clash;
    auto claim = [&owners, &clash](std::string file, std::string owner) {
        auto [at, fresh] = owners.emplace(file, owner);
        if (!fresh && clash.empty())
            clash = at->second + " and " + owner + " would both be saved as <" + file + ">.";
    };
    claim(std::string(lastDirOfPath(name)) + ".db", std::string("the database <") + name + ">");
    claim(ClassList::kFileName, "the user classes");
    for (ScnRep* scenario : scenarios)
        claim(std::string(scenario->name) + ".db", std::string("the scenario <") + scenario->name + ">");
    for (BaseObj* schema : sqlDbs.schemas)
        claim(std::string(schema->name) + ".ptn", std::string("the SQL schema <") + schema->name + ">");
    for (BaseObj* pattern : patterns.members)
        claim(std::string(pattern->name) + ".ptn", std::string("the pattern <") + pattern->name + ">");
    return clash;
}

// ---------------------------------------------------------------------------------------
// Templates and the runtime copy

void Database::writeTemplateContents(FILE* file)
{
    saveNumbers(file, kFormatVersion);
    writeCatalog(file);
    logics.save(file, nullptr);
    knowledges.save(file, nullptr);
    models.save(file, nullptr);
    graphs.save(file, nullptr);
    classes.save(file, nullptr);
    networks.save(file, nullptr);
    viewers.save(file);
    gisViewer->save(file);
    batches.saveTemplate(file);
    patterns.save(file, nullptr);
    sqlDbs.save(file, nullptr);
    logger.save(file);
    navigation.save(file);
}

int Database::saveTemplate(const char* templateNameToSave)
{
    if (refusesSave())
        return 0;
    std::string folder = templateFolder(templateNameToSave);
    if (folder.empty())
        return 0;
    if (!dirExists(folder.c_str()))
        makeDir(folder.c_str());
    std::string stem = folder + "/" + templateNameToSave;
    bool written = writeCatalogFiles(stem);
    SaveFile contents(stem + ".db");
    if (contents.open())
        writeTemplateContents(contents.file());
    if (!contents.commit() || !written) {
        TErrorDlg::ShowError("Cannot Save", contents.errorText().empty() ? stem.c_str() : contents.errorText().c_str(), 1);
        return 0;
    }
    if (std::strcmp(templateName, templateNameToSave) != 0) {
        copyField(templateName, templateNameToSave);
        modified = 1;
    }
    return 1;
}

void Database::readTemplateContents(FILE* file)
{
    int v = 0;
    if (loadNumbers(file, v) != 1) {
        refuse("the template");
        return;
    }
    if (v > kFormatVersion) {
        TErrorDlg::ShowError("Cannot Load", kNewerVersion, 1);
        refusal_ = kNewerVersion;
        return;
    }
    version = v;
    singleCatalog = 0;
    if (v >= kVersionSharedCatalog) {
        int count = 0;
        loadNumbers(file, count);
        if (count >= 0)
            readCatalog(file, count);
        if (saveRefusal())
            return;
    }
    if (v >= kVersionTemplateBehaviours) {
        if (!readSection(logics.load(file, v, nullptr), logics.what())
            || !readSection(knowledges.load(file, v, nullptr), knowledges.what()))
            return;
        if (v >= kVersionBehaviourTrees && v < kVersionBehaviourTreesGone) {
            BhvTreeList trees;
            if (!readSection(trees.load(file, v, nullptr), trees.what()))
                return;
        }
    }
    if (!readSection(models.load(file, v, nullptr), models.what())
        || !readSection(graphs.load(file, v, nullptr), graphs.what()))
        return;
    if (v < kVersionUserClasses)
        readOldClassCode(file, v);
    else if (!readSection(classes.load(file, v, nullptr), "the user classes"))
        return;
    if (!readSection(networks.load(file, v, nullptr), networks.what()))
        return;
    if (v >= kVersionViewerList && !readSection(viewers.load(file, v), viewers.what()))
        return;
    if (v >= kVersionGisViewer && !readSection(gisViewer->load(file, v), "the GIS viewer"))
        return;
    if (v >= kVersionBatchList && !readSection(batches.loadTemplate(file, v), batches.what()))
        return;
    if (v >= kVersionPatternList && !readSection(patterns.load(file, v, nullptr), patterns.what()))
        return;
    if (v >= kVersionSqlList && !readSection(sqlDbs.load(file, v, nullptr), "the SQL schemas"))
        return;
    if (v >= kVersionLoggerSection && !readSection(logger.load(file, v), logger.what()))
        return;
    if (v >= kVersionNavigation)
        readSection(navigation.load(file, v), navigation.what());
}

bool Database::createFromTemplate(const char* templateNameToRead)
{
    std::string chosen = std::strcmp(templateNameToRead, kNoTemplate) == 0 ? kBlank : templateNameToRead;
    std::string folder = templateFolder(chosen.c_str());
    if (folder.empty())
        return false;
    std::string stem = folder + "/" + chosen;
    readCatalogFiles(stem);
    ReadFile file(std::fopen((stem + ".db").c_str(), "r"));
    if (!file)
        return false;
    readTemplateContents(file.get());
    file.reset();
    relink();
    updateInterfaces();
    if (chosen != kBlank && !saveRefusal())
        copyField(templateName, chosen.c_str());
    return true;
}

int Database::templateList(int type) const
{
    if (!templateName[0])
        return 0;
    std::string folder = templateFolder(templateName);
    if (type == kEntityType)
        return fileExists((folder + "/entity.lst").c_str());
    if (type == kScenarioType)
        return fileExists((folder + "/scenario.lst").c_str());
    return 1;
}

int Database::saveRT(const char* dir, const char* simName)
{
    runtimeCopy = true;
    std::string target = simulationFile(dir, simName, ".rt");
    SaveFile copy(target);
    if (target.empty() || !copy.open()) {
        runtimeCopy = false;
        return 0;
    }
    options.writeTo(copy.file());
    writeContents(copy.file(), nullptr);
    writeGenerationStamp(copy.file());
    if (!copy.commit()) {
        runtimeCopy = false;
        TErrorDlg::ShowError("Cannot Save", copy.errorText().c_str(), 1);
        return 0;
    }
    for (ScnRep* scenario : scenarios)
        scenario->features.saveRuntime(dir, simName);
    for (ScnRep* scenario : scenarios)
        scenario->meshes.saveRT(dir, simName);
    bool windsWritten = true;
    for (ScnRep* scenario : scenarios)
        windsWritten = scenario->winds.saveRT(dir, simName) && windsWritten;
    for (ScnRep* scenario : scenarios)
        scenario->roads.saveRT(dir, simName);
    hmi.saveRuntime(dir, simName);
    runtimeCopy = false;
    return windsWritten ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// After a load

void Database::relink()
{
    {
        // Each entity links its behaviours to their logics and knowledges by name.
        const DefinitionIndex definitions;
        for (ScnRep* scenario : scenarios) {
            scenario->resetModified();
            scenario->winds.afterLoad();
        }
        if (singleCatalog)
            for (EntRep* entity : catalog)
                entity->resetModified();
    }
    logics.relink();
    knowledges.relink();
    models.relink();
    graphs.relink();
    patterns.relink();
    sqlDbs.afterLoad();
    networks.afterLoad();
    navigation.relink();
    logger.relink();
    classes.resetAll();
    viewers.members.resetModified();
    viewers.members.sortByName();
    batches.relink();
    hmi.relink();
    gisViewer->relink();
    sortScenarios();
    arrangeScenarios();
    grid.init();
    ready = 1;
}

void Database::updateInterfaces()
{
    for (ScnRep* scenario : scenarios)
        scenario->updateInterface();
    if (singleCatalog)
        for (EntRep* entity : catalog)
            entity->updateInterface();
    logics.members.updateInterfaces();
    knowledges.members.updateInterfaces();
    models.members.updateInterfaces();
}

void Database::renumberIds()
{
    // The start scenario keeps its place under its new id.
    ScnRep* start = getScenarioById(defaultScenario);
    int* previous = setIdCounter(&lastId);
    setIdMode(1);
    lastId = static_cast<int>(std::random_device{}() % 51);
    for (ScnRep* scenario : scenarios)
        scenario->newId();
    if (start)
        defaultScenario = start->id;
    if (singleCatalog)
        for (EntRep* entity : catalog)
            entity->newId();
    logics.newIds();
    knowledges.newIds();
    models.newIds();
    graphs.newIds();
    patterns.newIds();
    sqlDbs.schemas.newIds();
    networks.newIds();
    navigation.newIds();
    viewers.newIds();
    batches.newIds();
    classes.newIds();
    setIdMode(0);
    writeLastId(lastId);
    setIdCounter(previous);
}

const char* Database::symbolFile(int set2525b) const
{
    const char* path = set2525b ? options.symbol2525bFile : options.symbolFile;
    // A relative symbol file, as the shipped templates hold, lies in the data folder.
    return isRelativePath(path) ? makeAbsolutePath(getDataDir(), path) : path;
}

int Database::loadSymbols()
{
    const char* userFile = symbolFile(0);
    const char* file2525b = symbolFile(1);
    if (!loadEntSymbols(&symbols, userFile))
        TErrorDlg::ShowError("Entity Symbols", strAdd("Cannot Load ", userFile), 1);
    int result = loadEntSymbols(&symbols2525b, file2525b);
    if (!result)
        TErrorDlg::ShowError("Entity 2525B", strAdd("Cannot Load ", file2525b), 1);
    retakeSymbols();
    return result;
}

int Database::saveSymbols()
{
    const char* userFile = symbolFile(0);
    const char* file2525b = symbolFile(1);
    if (!saveEntSymbols(&symbols, userFile))
        TErrorDlg::ShowError("Entity Symbols", strAdd("Cannot Save ", userFile), 1);
    int result = saveEntSymbols(&symbols2525b, file2525b);
    if (!result)
        TErrorDlg::ShowError("Entity 2525B", strAdd("Cannot Save ", file2525b), 1);
    return result;
}

void Database::retakeSymbols()
{
    for (ScnRep* scenario : scenarios)
        scenario->retakeSymbols();
    for (EntRep* entry : catalog)
        entry->retakeSymbol();
}

// ---------------------------------------------------------------------------------------
// Finders and counters

Base* Database::getObject(int type, int id)
{
    if (type == ScnRep::kType)
        if (ScnRep* scenario = getScenarioById(id))
            return scenario;
    for (ScnRep* scenario : scenarios)
        if (Base* found = scenario->findObject(type, id))
            return found;
    for (EntRep* entity : catalog)
        if (Base* found = entity->findById(type, id))
            return found;
    if (Base* found = logics.findById(type, id))
        return found;
    if (Base* found = knowledges.findById(type, id))
        return found;
    if (Base* found = models.findById(type, id))
        return found;
    if (Base* found = graphs.findObject(type, id))
        return found;
    if (Base* found = patterns.findById(type, id))
        return found;
    if (Base* found = sqlDbs.findById(type, id))
        return found;
    if (Base* found = viewers.findById(type, id))
        return found;
    if (Base* found = batches.findById(type, id))
        return found;
    if (Base* found = networks.find(type, id))
        return found;
    return navigation.find(type, id);
}

ScnRep* Database::getScenarioById(int id) const
{
    for (ScnRep* scenario : scenarios)
        if (scenario->id == id)
            return scenario;
    return nullptr;
}

ScnRep* Database::getScenario(const char* text) const
{
    for (ScnRep* scenario : scenarios)
        if (text && std::strcmp(scenario->name, text) == 0)
            return scenario;
    return nullptr;
}

EntRep* Database::getCatalog(const char* text) const
{
    for (EntRep* entity : catalog)
        if (text && std::strcmp(entity->name, text) == 0)
            return entity;
    return nullptr;
}

EntRep* Database::getCatalogById(int id) const
{
    for (EntRep* entity : catalog)
        if (entity->id == id)
            return entity;
    return nullptr;
}

ScnRep* Database::getStandaloneScenario() const
{
    ScnRep* scenario = getScenarioById(defaultScenario);
    return scenario && scenario->standalone ? scenario : nullptr;
}

Base* Database::getSelected(int type)
{
    if (type != kScenarioType)
        return navigation.getSelected(type);
    for (ScnRep* scenario : scenarios)
        if (scenario->selected >= 1)
            return scenario;
    return nullptr;
}

int Database::countSelected()
{
    int count = 0;
    for (ScnRep* scenario : scenarios)
        if (scenario->selected >= 1)
            ++count;
    return count + navigation.countSelected();
}

std::unique_ptr<KArray<ScnRep>> Database::getAllSelected()
{
    auto list = std::make_unique<KArray<ScnRep>>("Database::getAllSelected");
    for (ScnRep* scenario : scenarios)
        if (scenario->selected >= 1)
            list->addElem(scenario, UNIQ);
    if (list->nbElem() == 0)
        list.reset();
    return list;
}

std::unique_ptr<KArray<BaseObj>> Database::getBehaviorsUsing(BaseObj* object, int kind)
{
    auto list = std::make_unique<KArray<BaseObj>>("Database::getBehaviorsUsing");
    for (ScnRep* scenario : scenarios)
        scenario->collectBehavioursUsing(kind, object, list.get());
    return list;
}

bool scenariosUseLogic(const DArray<ScnRep>& scenarios, const char* text)
{
    return anyScenario(scenarios, [text](ScnRep* scenario) { return scenario->usesLogic(text); });
}

bool scenariosUseKnow(const DArray<ScnRep>& scenarios, const char* text)
{
    return anyScenario(scenarios, [text](ScnRep* scenario) { return scenario->usesKnowledge(text); });
}

bool scenariosUseModel(const DArray<ScnRep>& scenarios, const char* text)
{
    return anyScenario(scenarios, [text](ScnRep* scenario) { return scenario->usesModel(text); });
}

bool Database::logicInUse(const char* text) const
{
    return scenariosUseLogic(scenarios, text);
}

bool Database::knowInUse(const char* text) const
{
    return scenariosUseKnow(scenarios, text);
}

bool Database::modelInUse(const char* text) const
{
    return scenariosUseModel(scenarios, text);
}

bool Database::hasEntities() const
{
    return anyScenario(scenarios, [](ScnRep* scenario) { return scenario->entities.nbElem() > 0; });
}

bool Database::hmiReady()
{
    if (!options.sptOptimize)
        return true;
    if (hmi.disabled || batches.startingBatch())
        return false;
    return hmi.countSprites() > 0;
}

bool Database::spriteUsed(const char* kind)
{
    return !hmi.disabled && hmi.managerInUse(kind);
}

bool Database::featuresNeeded() const
{
    return !options.feaOptimize || anyScenario(scenarios, [](ScnRep* scenario) { return scenario->countFeatures() > 0; });
}

int Database::findText(const char* search, const char* replacement, int replace, int byName, int scope,
                       KArray<Root>* result)
{
    int hits = 0;
    for (ScnRep* scenario : scenarios)
        hits += scenario->findText(search, replacement, replace, byName, scope | 0x402, result);
    if (singleCatalog)
        for (EntRep* entity : catalog)
            hits += entity->findText(search, replacement, replace, byName, result);
    return hits;
}

// ---------------------------------------------------------------------------------------
// Scenarios

void Database::addScenario(ScnRep* scenario)
{
    if (!scenario)
        return;
    if (scenario->id == -1)
        scenario->newId();
    ScnRep* named = getScenario(scenario->name);
    if (named && named != scenario)
        scenario->setName(uniqueNameFor(scenario));
    scenarios.addElem(scenario, UNIQ);
    scenario->database = this;
    scenario->refreshNode();
    modified = 1;
    if (defaultScenario == 0)
        defaultScenario = scenario->id;
    sortScenarios();
}

const char* Database::uniqueScenarioName(const char* text) const
{
    char* base = nullptr;
    char* number = nullptr;
    strSplitNumber(text, &base, &number);
    if (!number)
        return text;
    int counter = *number ? std::atoi(number) : 1;
    for (int tries = scenarios.nbElem() + 1; tries > 0; --tries) {
        char* candidate = strGetNew(Root::kNameSize);
        std::snprintf(candidate, Root::kNameSize, "%s%d", base, ++counter);
        if (!getScenario(candidate))
            return candidate;
    }
    return text;
}

const char* Database::uniqueNameFor(ScnRep* scenario) const
{
    ScnRep* named = getScenario(scenario->name);
    if (!named || named == scenario)
        return scenario->name;
    const char* candidate = uniqueScenarioName(scenario->name);
    if (!getScenario(candidate))
        return candidate;
    constexpr int kSize = Root::kNameSize + 16;
    char* numbered = strGetNew(kSize);
    std::snprintf(numbered, kSize, "%s_%d", scenario->defaultPrefix(), scenario->id);
    if (!getScenario(numbered))
        return numbered;
    std::snprintf(numbered, kSize, "%s_%d", scenario->name, newUniqueId());
    return numbered;
}

void Database::delScenario(ScnRep* scenario)
{
    if (!scenario)
        return;
    scenario->clear();
    removeScenario(scenario);
    delete scenario;
}

void Database::removeScenario(ScnRep* scenario)
{
    if (hmi.scenario == scenario || shownScenario_ == scenario)
        setCurrentScenario(nullptr);
    scenarios.delItem(scenario, MKEEP, 1);
}

void Database::sortScenarios()
{
    scenarios.sort([](ScnRep* a, ScnRep* b) { return std::strcoll(a->name, b->name); }, 0);
}

void Database::arrangeScenarios()
{
    int i = 0;
    for (ScnRep* scenario : scenarios) {
        scenario->boxX = 100;
        scenario->boxY = 100 + 100 * i++;
    }
}

int Database::setSingleCatalog(bool on)
{
    if (on == static_cast<bool>(singleCatalog))
        return 0;
    if (on) {
        for (ScnRep* scenario : scenarios) {
            DArray<EntRep>* own = scenario->catalog;
            for (int i = 0; own && i < own->nbElem();) {
                if (getCatalog((*own)[i]->name))
                    ++i;
                else
                    catalog.addElem(own->extract(i), MULTIPLE);
            }
            scenario->dropCatalog();
            scenario->catalog = &catalog;
        }
        singleCatalog = 1;
    } else {
        for (ScnRep* scenario : scenarios) {
            scenario->copyCatalog(catalog);
            scenario->relinkAll();
        }
        catalog.clean(MDELETE);
        singleCatalog = 0;
    }
    return 1;
}

int Database::setSingleTerrain(bool on)
{
    if (on == static_cast<bool>(singleTerrain))
        return 0;
    singleTerrain = on ? 1 : 0;
    return 1;
}

void Database::setCurrentScenario(ScnRep* scenario)
{
    hmi.scenario = scenario;
    if (scenario && scenario != shownScenario_)
        navigation.orbits.computeAll(scenario->startDate());
    shownScenario_ = scenario;
}

void Database::updateScenarios()
{
    for (ScnRep* scenario : scenarios)
        scenario->refreshNode();
}

// ---------------------------------------------------------------------------------------
// Removal of shared definitions

void Database::delLogic(BaseObj* logic)
{
    removeLogic(logic, MDELETE);
}

void Database::delKnow(BaseObj* knowledge)
{
    removeKnowledge(knowledge, MDELETE);
}

void Database::delModel(BaseObj* model)
{
    removeModel(model, MDELETE);
}

void Database::delGraph(BaseObj* graph)
{
    removeGraph(graph, MDELETE);
}

void Database::delSqlDb(BaseObj* schema)
{
    removeSqlDb(schema, MDELETE);
}

void Database::delPattern(BaseObj* pattern)
{
    removePattern(pattern, MDELETE);
}

void Database::removeLogic(BaseObj* logic, int mode)
{
    if (!logic)
        return;
    for (ScnRep* scenario : scenarios)
        scenario->removeLogic(logic);
    logics.delLogic(logic, mode);
}

void Database::removeKnowledge(BaseObj* knowledge, int mode)
{
    if (!knowledge)
        return;
    for (ScnRep* scenario : scenarios)
        scenario->removeKnow(knowledge);
    knowledges.delKnow(knowledge, mode);
}

void Database::removeModel(BaseObj* model, int mode)
{
    if (!model)
        return;
    for (ScnRep* scenario : scenarios)
        scenario->removeModel(model);
    models.delModel(model, mode);
}

void Database::removeGraph(BaseObj* graph, int mode)
{
    graphs.remove(graph, mode);
}

void Database::removeSqlDb(BaseObj* schema, int mode)
{
    if (schema)
        sqlDbs.schemas.takeOut(schema, mode);
}

void Database::removePattern(BaseObj* pattern, int mode)
{
    patterns.remove(pattern, mode);
}

// ---------------------------------------------------------------------------------------
// Broadcasts

void Database::unselectAll()
{
    for (ScnRep* scenario : scenarios)
        scenario->unselectAll(kAnyType);
    classes.unselectAll();
    logics.unselectAll();
    knowledges.unselectAll();
    graphs.unselectAll();
    models.unselectAll();
    viewers.unselectAll();
    batches.unselectAll();
    patterns.unselectAll();
    sqlDbs.schemas.unselectAll();
    networks.unselectAll();
    navigation.unselectAll();
}

void Database::forget(Base* object)
{
    if (closing)
        return;
    for (ScnRep* scenario : scenarios)
        scenario->forget(object);
    graphs.members.forget(object);
    batches.members.forget(object);
    navigation.forget(object);
    viewers.members.forget(object);
    if (MainApp)
        MainApp->forget(object);
}

void Database::forget(RoutineRep* routine)
{
    if (closing)
        return;
    for (ScnRep* scenario : scenarios)
        scenario->forgetRoutine(routine);
}

void Database::updateMap(int width, int height)
{
    for (ScnRep* scenario : scenarios)
        scenario->updateMap(width, height);
    logics.updateMap();
    graphs.updateMap();
    patterns.updateMap();
    sqlDbs.updateMap();
    navigation.layout();
    networks.layout();
    viewers.updateSizes();
    batches.updateMap();
    if (currentScenario)
        navigation.reproject(currentScenario->terrain.get());
}

void Database::layoutViews()
{
    navigation.layout();
    networks.layout();
    viewers.updateSizes();
}

void Database::runStart()
{
    running = true;
    for (ScnRep* scenario : scenarios)
        scenario->runStart();
    if (singleCatalog)
        for (EntRep* entity : catalog)
            entity->runStart();
    logics.members.attachAll();
    knowledges.members.attachAll();
    models.members.attachAll();
    networks.attachAll();
    navigation.runStart();
    logger.runStart();
    graphs.members.attachAll();
    viewers.members.attachAll();
}

void Database::runStop()
{
    if (!running)
        return;
    running = false;
    for (ScnRep* scenario : scenarios)
        scenario->runStop();
    if (singleCatalog)
        for (EntRep* entity : catalog)
            entity->runStop();
    logics.members.detachAll();
    knowledges.members.detachAll();
    models.members.detachAll();
    networks.detachAll();
    navigation.runStop();
    logger.runStop();
    graphs.members.detachAll();
    viewers.members.detachAll();
}

void Database::fadeAll()
{
    for (ScnRep* scenario : scenarios)
        scenario->fadeAll();
    logics.members.fadeAll();
    knowledges.members.fadeAll();
    models.members.fadeAll();
    networks.fadeAll();
    navigation.fadeAll();
    batches.members.fadeAll();
}

const char* Database::checkErrors()
{
    for (ScnRep* scenario : scenarios)
        if (const char* message = scenario->checkErrors())
            return message;
    if (const char* message = logics.checkErrors())
        return message;
    if (const char* message = knowledges.checkErrors())
        return message;
    if (const char* message = graphs.checkErrors())
        return message;
    if (const char* message = models.checkRequired())
        return message;
    if (const char* message = models.checkErrors())
        return message;
    if (const char* message = patterns.checkErrors())
        return message;
    if (const char* message = sqlDbs.checkErrors())
        return message;
    const char* message = nullptr;
    if ((message = hmi.checkGdiOsg()) || (message = networks.checkErrors()) || (message = navigation.checkErrors())
        || (message = logger.checkErrors()) || (message = viewers.checkErrors()))
        return message;
    return batches.checkErrors();
}

const char* Database::checkWarnings()
{
    for (ScnRep* scenario : scenarios)
        if (const char* message = scenario->checkWarnings())
            return message;
    if (const char* message = logics.checkWarnings())
        return message;
    if (const char* message = knowledges.checkWarnings())
        return message;
    if (const char* message = graphs.checkWarnings())
        return message;
    if (const char* message = models.checkWarnings())
        return message;
    if (const char* message = patterns.checkWarnings())
        return message;
    if (const char* message = sqlDbs.checkWarnings())
        return message;
    const char* message = nullptr;
    if ((message = networks.checkWarnings()) || (message = navigation.checkWarnings())
        || (message = logger.checkWarnings()) || (message = viewers.checkWarnings()))
        return message;
    return batches.checkWarnings();
}

int Database::checkSections()
{
    batches.check();
    navigation.check();
    return 1;
}

void Database::fix()
{
    for (ScnRep* scenario : scenarios)
        scenario->fixLinks();
    if (singleCatalog)
        for (EntRep* entity : catalog)
            entity->fixLinks();
    models.fix();
}

void Database::initTerrains()
{
    for (ScnRep* scenario : scenarios)
        scenario->terrain->initLayers();
}

void Database::renameClass(const char* oldName, const char* newName)
{
    for (ScnRep* scenario : scenarios)
        scenario->renameClass(oldName, newName);
}

void Database::countFeatures()
{
    resetFeatureDefUse(*baseFeatures);
    for (ScnRep* scenario : scenarios)
        scenario->features.countUse();
}

void Database::countSprites()
{
    resetSpriteDefUse(*baseSprites);
    hmi.countUses();
}

void Database::markModels()
{
    models.clearMarks();
    for (ScnRep* scenario : scenarios)
        scenario->markUsedModels();
}

void Database::markRoads()
{
    for (ScnRep* scenario : scenarios)
        scenario->roads.prepareGen();
}

void Database::clearGenNames()
{
    genNames.clean(-1);
}

void Database::addGenName(const char* text)
{
    genNames.addElem(strAlloc(text), MULTIPLE);
}

bool Database::hasGenName(const char* text) const
{
    for (char* known : genNames)
        if (text && std::strcmp(known, text) == 0)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// Drawing and pointing

void Database::help(Canvas* canvas)
{
    int dx = getDiagOffsetX();
    int dy = getDiagOffsetY();
    if (diagramMode == kCatalogView) {
        drawTitle(canvas, 10, 10, strAdd(singleCatalog ? "Single Catalog" : "Multiple Catalogs", " Mode"));
        char* text = readFile(strAdd(getDataDir(), "/Resource/hcatalog.txt"));
        FArray<char> lines("Database::help");
        strExplodeTo(text, '.', lines);
        std::free(text);
        canvas->setBrushColor(diagramBackground);
        int i = 0;
        for (char* line : lines)
            canvas->textOut(dx + 20, dy + 250 + 20 * i++, line);
        const SharedBitmap& icon = resourceBitmap("catalog.bmp");
        if (icon.loaded)
            canvas->drawBitmap(dx + 50, dy + 100, icon.path.c_str());
        canvas->textOut(dx + 120, dy + 115, "Entities");
        return;
    }
    if (diagramMode != kDatabaseView)
        return;
    if (scenarios.nbElem() == 0) {
        canvas->setBrushColor(diagramBackground);
        canvas->setFontColor(0);
        canvas->textOut(100, 100, "Empty");
        return;
    }
    char count[16];
    std::snprintf(count, sizeof count, "%d", scenarios.nbElem());
    drawTitle(canvas, 10, 10, strAdd("Scenarios: ", count));
    for (ScnRep* scenario : scenarios) {
        bool current = scenario == currentScenario;
        int colour = scenario->selected >= 1 ? kBlue : current ? 0 : kGrey;
        drawIcon(canvas, scenarioIcon(current), scenario->boxX, scenario->boxY, scenario->name, colour,
                 scenario->selected >= 1);
    }
}

void Database::drawCatalog(Canvas* canvas, ScnRep* scenario)
{
    const DArray<EntRep>& entries = scenario && scenario->catalog ? *scenario->catalog : catalog;
    char count[16];
    std::snprintf(count, sizeof count, "%d", entries.nbElem());
    drawTitle(canvas, 10, 10, strAdd("Entities in Catalog: ", count));
    const SharedBitmap& icon = resourceBitmap("entcat.bmp");
    for (EntRep* entity : entries)
        drawIcon(canvas, icon, entity->boxX, entity->boxY, entity->name, entity->selected >= 1 ? kBlue : 0,
                 entity->selected >= 1);
}

void Database::drawHmi(Draw* draw)
{
    hmi.HmiRep::draw(draw);
    hmi.drawSprites(draw);
    if (hmi.selectedCount() == 1) {
        const float white[3] = {1.0f, 1.0f, 1.0f};
        const float purple[3] = {0.5f, 0.0f, 0.5f};
        std::copy(white, white + 3, draw->penColor);
        std::copy(purple, purple + 3, draw->labelColor);
        draw->drawLabel(10.0f, static_cast<float>(draw->viewportHeight - 38), hmi.selectedName(), kHelvetica10);
    }
}

Base* Database::pointedBy(int x, int y, int mode)
{
    if (diagramMode != kDatabaseView)
        return nullptr;
    for (int i = scenarios.nbElem() - 1; i >= 0; --i) {
        ScnRep* scenario = scenarios[i];
        if (iconBox(scenarioIcon(scenario == currentScenario), scenario->boxX, scenario->boxY, kHitMargin).holds(x, y))
            return scenario;
    }
    if (mode != kTestOnly)
        unselectAll();
    return nullptr;
}

bool Database::onEntitiesButton(int x, int y) const
{
    return diagramMode == kCatalogView && 50 <= x && x <= 170 && 100 <= y && y <= 150;
}

int Database::selectInRect(int x1, int y1, int x2, int y2)
{
    if (diagramMode != kDatabaseView)
        return 0;
    int count = 0;
    for (ScnRep* scenario : scenarios) {
        if (iconBox(scenarioIcon(scenario == currentScenario), scenario->boxX, scenario->boxY, kHitMargin)
                .inside(x1, y1, x2, y2)) {
            scenario->select(1);
            ++count;
        }
    }
    return count;
}

int Database::moveSelected(int dx, int dy)
{
    int count = 0;
    for (ScnRep* scenario : scenarios) {
        if (scenario->selected >= 1) {
            scenario->boxX += dx;
            scenario->boxY += dy;
            ++count;
        }
    }
    return count;
}

int Database::getAt(Draw* draw)
{
    if (!currentScenario)
        return 0;
    auto code = [](const BaseObj* found) { return found ? int(found->type) : 0; };
    if (currentScenario->mapFocus == kMapTerrainFocus) {
        TerrainRep* terrain = currentScenario->terrain.get();
        if (const int layer = terrain ? terrain->hitTest(draw) : 0) {
            if (layer == kArcInfoLayer)
                terrain->arcInfo.query(terrain->pointerPosition(draw),
                                       kArcInfoPickPixels / (terrain->scale * terrain->getZoom()));
            return layer;
        }
        if (const int found = navigation.fplans.pickMap(draw))
            return found;
        return code(navigation.orbits.pick(draw));
    }
    if (currentScenario->mapFocus == kMapNavigationFocus)
        return navigation.getAt(draw);
    return 0;
}

void Database::notAvailable()
{
    TWarningDlg::ShowWarning("Sorry", "Not yet available", 1);
}

void Database::addInfo(const char* text)
{
    char* joined = strAlloc(strAdd(info, text));
    std::free(info);
    info = joined;
}

Database& database()
{
    static Database db;
    return db;
}
