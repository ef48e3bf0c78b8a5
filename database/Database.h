#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <string>

#include "core/Array.h"
#include "database/Binder.h"
#include "database/ClassList.h"
#include "database/CodeSys.h"
#include "database/DbOptions.h"
#include "database/DiagramGeometry.h"
#include "database/SqlDbList.h"
#include "interop/Networks.h"
#include "launch/Logger.h"
#include "map/EntSymbols.h"
#include "model/behaviour/KnowList.h"
#include "model/behaviour/LogkList.h"
#include "model/behaviour/PatternList.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphList.h"
#include "model/entities/ModelList.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/ScnRep.h"
#include "navigation/Navigation.h"
#include "plugins/HmiSprites.h"
#include "plugins/ImportList.h"
#include "plugins/Plugin.h"
#include "plugins/Validation.h"
#include "viewers/ViewerList.h"

class Canvas;
class CodeInsight;
class Draw;
class GisViewer;
class TerrainRep;
class RoutineRep;

// The catalog of the one simulation database the workstation holds: its options, its scenarios,
// the shared catalog of entities and one member for every database-wide list and section. It
// owns everything below it. Open, create and close refill or empty the one global object.
//
// A database whose files could not be read whole (a newer version, a section this build cannot
// read) refuses every save, so that nothing is written over the data it did not read.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Empties the database: no scenario, no catalog entity, reset options, empty lists.
    void clear();
    // Compiler, linker, runtime path and simulation name of a new database, from the preferences.
    void setDefaultOptions();
    // Start-up: the navigation section draws with the main drawing object; the HMI takes the
    // sprite table and the loaded sprite plug-ins.
    void prepareDisplay(Draw* draw);
    // Every scenario's terrain plots its elevation again.
    void redrawElevation();

    // Opens the database name of the parent folder dir; 1 when its contents file was opened.
    int open(const char* dir, const char* name);
    // Saves into dir/name, all or nothing (SaveJournal); 0 when refused, declined, or a
    // catalog file, a networks list file or the contents file could not be written.
    int save(const char* dir, const char* name);
    void readContents(FILE* file, const char* folder);
    // With a folder, the objects go into their own files there; false when a list file of the
    // networks could not be written.
    bool writeContents(FILE* file, const char* folder);

    // Saves the database as the template name of the data folder; 0 when refused or not written.
    int saveTemplate(const char* name);
    // Reads a template into the database (not cleared first); "No_Template!" reads "Blank".
    // False when the template's folder is not there (nothing read) or its contents file cannot
    // be read (its options read).
    bool createFromTemplate(const char* name);
    // Whether the database's template holds the list file of a kind (14 entities, 17
    // scenarios); for other kinds whether it has a template.
    int templateList(int type) const;
    // Writes the runtime copy dir/name.rt; 1 when it could be written.
    int saveRT(const char* dir, const char* name);
    // Writes the simulation's makefile "<simPath>/<name>.mak" after the pre-build passes; 0,
    // with nothing written, when it cannot be written.
    int makefile(const char* name);
    // Writes the COM library's makefile "<runtime>/COM/qxCOM.mak" after the pre-build passes;
    // 0, with nothing written, when it cannot be written.
    int makefileCOM(const char* name);
    // The MATLAB scripts, each written to "mbuild.sh" of the installation folder and run with
    // the command window, which waits for it. The compiler set-up: -2 without the MATLAB
    // variable. The test compile: -2 without it, -1 when the compiler is no file. The compile
    // of every M-file: -2, running nothing, without M-file components or a pending request
    // (compile below 2); -1, told, when the compiler is no file; else compile becomes 1. 0 when
    // the script could not be written (told); else 1.
    int writeMbuildSetup();
    int writeMccTest();
    int compileMFiles();

    // After a load: links, sorts and arranges, grid from the preferences, ready.
    void relink();
    void updateInterfaces();
    // Gives every object a new id above a random base and writes the id file.
    void renumberIds();
    // The entity symbol sets of the options' files; the result is that of the 2525B set.
    // Every entity then takes its set symbol again.
    int loadSymbols();
    int saveSymbols();
    // The file of the user set (0) or the 2525B set (1); a relative name lies in the data folder.
    const char* symbolFile(int set2525b) const;
    // Every entity, catalog entry and player with a symbol of a set takes it again by its id
    // (none when the id is gone), so none keeps a record the set no longer holds.
    void retakeSymbols();

    // The catalog files "<folder>/<file>.<ext>" of the options, plug-ins, validation and
    // bindings, read as an open reads them (a file refused is the database's save refusal, empty
    // options are then filled from the preferences) and written as a save writes them (false
    // when one was not; a file that holds its bytes already is left as it is). Nothing else of
    // the database is read, cleared or written.
    void openCatalogFiles(const std::string& stem, const char* runtimeFolder);
    bool writeCatalogFiles(const std::string& stem);

    // Why the database may not be saved; null when it may.
    const char* saveRefusal() const { return refusal_.empty() ? nullptr : refusal_.c_str(); }
    // Why a "Multiple Files" save cannot write every object into its own file (a name that
    // holds '\\'), a pool text; null when it can.
    const char* ownFileRefusal() const;
    // Whether a file name of the database folder is one the database writes for itself.
    bool isOwnFileName(const char* fileName) const;

    // Finders: null or 0 when nothing matches.
    Base* getObject(int type, int id);
    ScnRep* getScenarioById(int id) const;
    ScnRep* getScenario(const char* text) const;
    EntRep* getCatalog(const char* text) const;
    EntRep* getCatalogById(int id) const;
    ScnRep* getStandaloneScenario() const;
    Base* getSelected(int type);
    int countSelected();
    // A new list of the selected scenarios, or null when none is selected.
    std::unique_ptr<KArray<ScnRep>> getAllSelected();
    // A new list of the behaviours made from the object (kind 1 logic, 28 knowledge, 18 or 40
    // model) that the entities, catalog entries and players of every scenario carry.
    std::unique_ptr<KArray<BaseObj>> getBehaviorsUsing(BaseObj* object, int kind);
    bool logicInUse(const char* text) const;
    bool knowInUse(const char* text) const;
    bool modelInUse(const char* text) const;
    bool hasEntities() const;
    bool hmiReady();
    bool spriteUsed(const char* kind);
    bool featuresNeeded() const;
    int findText(const char* search, const char* replacement, int replace, int byName, int scope,
                 KArray<Root>* result);

    // Scenarios.
    void addScenario(ScnRep* scenario);
    // A pool text.
    const char* uniqueScenarioName(const char* text) const;
    const char* uniqueNameFor(ScnRep* scenario) const;
    // Empties the scenario, takes it out of the list and deletes it.
    void delScenario(ScnRep* scenario);
    // Takes the scenario out of the list whole and alive, for the undelete store.
    void removeScenario(ScnRep* scenario);
    void sortScenarios();
    void arrangeScenarios();
    int setSingleCatalog(bool on);
    int setSingleTerrain(bool on);
    void setCurrentScenario(ScnRep* scenario);
    void updateScenarios();

    // Removal of shared definitions; null is ignored.
    void delLogic(BaseObj* logic);
    void delKnow(BaseObj* knowledge);
    void delModel(BaseObj* model);
    void delGraph(BaseObj* graph);
    void delSqlDb(BaseObj* schema);
    void delPattern(BaseObj* pattern);
    // Their take-out forms: the object leaves the entities, catalog entries and players that
    // use it and its list, whole and alive, for the undelete store; MDELETE deletes it.
    void removeLogic(BaseObj* logic, int mode = MKEEP);
    void removeKnowledge(BaseObj* knowledge, int mode = MKEEP);
    void removeModel(BaseObj* model, int mode = MKEEP);
    void removeGraph(BaseObj* graph, int mode = MKEEP);
    void removeSqlDb(BaseObj* schema, int mode = MKEEP);
    void removePattern(BaseObj* pattern, int mode = MKEEP);

    // Broadcasts to the scenarios, the catalog and the lists.
    void unselectAll();
    void forget(Base* object);
    // A routine that is deleted: the plan points of the scenarios' entities that run it go.
    void forget(RoutineRep* routine);
    void updateMap(int width, int height);
    void layoutViews();
    void runStart();
    void runStop();
    void fadeAll();
    const char* checkErrors();
    const char* checkWarnings();
    int checkSections();
    void fix();
    void initTerrains();
    // Every scenario follows the renaming of a user class.
    void renameClass(const char* oldName, const char* newName);

    // Code generation passes.
    void countFeatures();
    void countSprites();
    void markModels();
    void markRoads();
    void clearGenNames();
    void addGenName(const char* text);
    bool hasGenName(const char* text) const;
    // Writes "db_config.h" and the simulation's three sources into the Gen folder, the code
    // insight (when given) reading the header; 1 when the three sources were written, 0 when one
    // of them cannot be created. The name loses its first ".db" in the file names.
    int generate(const char* simName, CodeInsight* insight = nullptr);
    // The HMI's runtime window for a pass (1 header, 2 interface, 3 code, 104 without HMI).
    void genHmi(FILE* out, int pass);
    // The entry of the "Make Document" text: the database and its logics.
    void writeDocument(std::ostream& out);

    // The workspace views: 1002 database, 1004 catalog, 1029 catalog contents.
    void help(Canvas* canvas);
    void drawCatalog(Canvas* canvas, ScnRep* scenario);
    void drawHmi(Draw* draw);
    // The scenario under the point in the database view, else null; a miss unselects
    // everything unless mode is 1118 (test only).
    Base* pointedBy(int x, int y, int mode);
    // In the catalog view: whether the point lies on the "Entities" button.
    bool onEntitiesButton(int x, int y) const;
    int selectInRect(int x1, int y1, int x2, int y2);
    int moveSelected(int dx, int dy);
    // The code of the map element under the drawing's pointer on the current scenario's map: by
    // its map focus, the terrain's layer hit test (an ArcInfo hit, 66, first fills the ArcInfo
    // query record at that point), then the flight plans and the orbits; or the navigation
    // data. 0 for none.
    int getAt(Draw* draw);
    void notAvailable();

    // Appends to the info text that a save shows when it is done.
    void addInfo(const char* text);

    uint16_t locked = 0;      // a save could lose data (sprites without manager): ask first
    uint16_t ready = 1;       // linked after a load
    int32_t defaultScenario = 0;
    uint16_t loading = 0;     // the contents and side files are being read
    uint16_t singleCatalog = 0;
    uint16_t singleTerrain = 0;
    char path[256] = "";      // the database folder
    char name[80] = "";
    DArray<ScnRep> scenarios;
    DArray<EntRep> catalog;   // the shared catalog entities (type 63)
    DiagramGrid grid;
    DbOptions options;
    ClassList classes;
    LogkList logics;
    KnowList knowledges;
    ModelList models;
    GraphList graphs;
    PatternList patterns;
    SqlDbList sqlDbs;
    ViewerList viewers;
    BatchList batches;
    Plugin plugins;
    CodeSys codeSys;
    Validation validation;
    ImportList importers;
    Binder binder;
    Logger logger;
    Navigation navigation;
    HmiSprites hmi;
    Networks networks;
    TerrainRep* terrain = nullptr;   // of the scenario the workspace shows
    GisViewer* gisViewer;
    DArray<TexBitmap> symbols;
    DArray<TexBitmap> symbols2525b;
    int32_t lastId = 0;
    int32_t version = 0;      // of the contents file last read
    int32_t modified = 0;
    int32_t closing = 0;
    char templateName[80] = "";
    char* info = nullptr;
    FArray<char> genNames;

private:
    // Shows why the database may not be written now, when it may not.
    bool refusesSave();
    // Reports a section that could not be read and marks the database unsaveable; false.
    bool refuse(const char* what);
    bool readSection(int read, const char* what);
    void readCatalogFiles(const std::string& stem);
    void readCatalog(FILE* file, int count);
    void writeCatalog(FILE* file);
    void readOldClassCode(FILE* file, int fileVersion);
    void readTemplateContents(FILE* file);
    void writeTemplateContents(FILE* file);
    void loadSideFiles(const char* dir, const char* fileName);
    // The number of feature managers that could not save.
    int saveSideFiles(const char* dir, const char* fileName);
    // After a load: a scenario whose name is empty or taken by an earlier one gets the next free
    // name of its kind's prefix, with a log line.
    void nameScenariosApart();
    // Names, in a warning, the scenarios whose own files could not be opened.
    void reportEmptyScenarios() const;
    // Two objects that a "Multiple Files" save would write into one file, named; empty when none.
    std::string ownFileClash() const;
    void showProgress(const char* text, const char* prefix = nullptr) const;
    void fillEmptyOptions(const char* runtimeFolder);

    std::string refusal_;
    ScnRep* shownScenario_ = nullptr;  // the scenario of the last setCurrentScenario
};

// The same tests as Database::logicInUse and its siblings, over a given list of scenarios.
bool scenariosUseLogic(const DArray<ScnRep>& scenarios, const char* text);
bool scenariosUseKnow(const DArray<ScnRep>& scenarios, const char* text);
bool scenariosUseModel(const DArray<ScnRep>& scenarios, const char* text);

// The program's database, made on first use.
Database& database();
