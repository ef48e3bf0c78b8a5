// The files of the patterns and graphs (each its own file beside the contents file), the data
// models' and components' exchange files, and the entity symbol sets. Each target reads into the
// objects of a database filled afresh.

#include "FuzzSupport.h"

#include <cstring>
#include <filesystem>

#include "FuzzFill.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/SearchPathRep.h"
#include "model/entities/ChartRep.h"
#include "model/entities/CompRep.h"
#include "model/entities/CurvesRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GlStRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/entities/SFilRep.h"
#include "model/scenario/ScnRep.h"

namespace {

namespace fs = std::filesystem;
using namespace fuzz;

Database& db = database();

// ---------------------------------------------------------------------------------------
// Own files of a list

// A list of the database whose contents section names each member, read from and written to
// its own file "<name><extension>" of the database folder.
struct OwnFileList {
    std::function<int(FILE* contents, const char* folder)> load;
    std::function<void(FILE* contents, const char* folder)> save;
};

// Reads the own file at path as the one member of the list's section: the section names the
// member by the file's base name, the member's record names it.
int readOwnFile(const OwnFileList& list, const std::string& path)
{
    const fs::path file(path);
    const std::string section = "1\n" + file.stem().string() + "\n";
    FILE* contents = fmemopen(const_cast<char*>(section.data()), section.size(), "r");
    const int read = list.load(contents, file.parent_path().c_str());
    std::fclose(contents);
    if (read)
        db.relink();
    return read;
}

// Saves the list into a folder of its own beside base, then takes its one own file as
// "<base><extension>"; 0 when the save wrote another count of files.
int writeOwnFile(const OwnFileList& list, const std::string& base, const char* extension)
{
    const std::string folder = base + ".own";
    fs::create_directories(folder);
    written([&](FILE* contents) { list.save(contents, folder.c_str()); });
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files.push_back(entry.path());
    if (files.size() != 1 || files[0].extension() != extension)
        return 0;
    fs::rename(files[0], base + extension);
    fs::remove(folder);
    return 1;
}

// The reader of a list's own file. The program reads these files only while it opens a
// database, whose open a failed read refuses as a whole: the list starts empty and a failed read
// leaves no object to compare.
ExchangeReader ownFileReader(const char* target, const char* extension, std::function<void()> fill,
                             const OwnFileList& list)
{
    return {target, extension, std::move(fill),
            [list](const std::string& path) { return readOwnFile(list, path); },
            [list, extension](const std::string& base) { return writeOwnFile(list, base, extension); },
            [] { return std::string(); }};
}

// ---------------------------------------------------------------------------------------
// Patterns

FormSlot slotAt(float x, float y, float z = 0.0f)
{
    FormSlot slot;
    slot.x = x;
    slot.y = y;
    slot.z = z;
    return slot;
}

// The pattern "Recon": the formation "Wedge" of three slots, one of them raised, and the search
// path "Sweep", and the formation "Line" of two slots; the only pattern (a read replaces the list).
void fillPatterns()
{
    PatternRep* pattern = db.patterns.newPattern("Recon");
    auto* formation = static_cast<FormPattern*>(pattern->newItem(FormPattern::kType, 40, 60, "Wedge"));
    for (FormSlot slot : {slotAt(0, 0), slotAt(10, -10, 2), slotAt(-10, -10)})
        formation->appendSlot(slot);
    static_cast<SearchPathRep*>(pattern->newItem(SearchPathRep::kType, 200, 80, "Sweep"))->setFile("sweep");
    auto* line = static_cast<FormPattern*>(pattern->newItem(FormPattern::kType, 40, 200, "Line"));
    for (FormSlot slot : {slotAt(0, 0), slotAt(0, -20)})
        line->appendSlot(slot);
}

const OwnFileList kPatternList{
    [](FILE* contents, const char* folder) { return db.patterns.load(contents, kFormatVersion, folder); },
    [](FILE* contents, const char* folder) { db.patterns.save(contents, folder); }};

const ExchangeReader kPattern = ownFileReader("pattern", ".ptn", fillPatterns, kPatternList);

// ---------------------------------------------------------------------------------------
// Graphs

struct GraphItems {
    CurvesRep* family = nullptr;
    ChartRep* chart = nullptr;
};
GraphItems graphItems;

// The graph "Flight": the family "Lift" of two curves of two points each and the chart "Speeds"
// of the entities "Target" and "Scout" of the filled scenarios, and the family "Drag" of one
// curve; the only graph.
void fillGraphs()
{
    fillScenarios();
    GraphRep* graph = db.graphs.newGraph("Flight");
    auto* family = static_cast<CurvesRep*>(graph->newItem(CurvesRep::kType, 20, 30, "Lift"));
    for (float z : {2.0f, 1.0f}) {
        family->newCurve(z);
        family->findCurve(z)->points = {{0.0f, z, 20, 540, 0}, {50.0f, 10 * z, 400, 300, 0}};
    }
    family->zAxis.units[0] = 'm';
    auto* chart = static_cast<ChartRep*>(graph->newItem(ChartRep::kType, 200, 30, "Speeds"));
    for (const char* name : {"Target", "Scout"})
        chart->addEntity(readTargets().scenario->findEntity(name));
    chart->closeAt = ChartRep::kStopAtExit;
    graphItems = {family, chart};
    auto* drag = static_cast<CurvesRep*>(graph->newItem(CurvesRep::kType, 20, 200, "Drag"));
    drag->newCurve(1.0f);
    drag->findCurve(1.0f)->points = {{0.0f, 1.0f, 20, 540, 0}, {80.0f, 4.0f, 400, 300, 0}};
}

const OwnFileList kGraphList{
    [](FILE* contents, const char* folder) { return db.graphs.load(contents, kFormatVersion, folder); },
    [](FILE* contents, const char* folder) { db.graphs.save(contents, folder); }};

const ExchangeReader kGraph = ownFileReader("graph", ".gph", fillGraphs, kGraphList);

// The family of curves and the chart of the graph, also each in its exchange file; a chart's
// file names its entities, which the filled scenarios hold.

const ExchangeReader kCurves{
    "curves", ".crv", fillGraphs,
    [](const std::string& path) { return graphItems.family->importFile(path.c_str()); },
    [](const std::string& base) { return graphItems.family->exportFile(base.c_str()); },
    [] { return written([](FILE* f) { graphItems.family->save(f); }); }};

const ExchangeReader kChart{
    "chart", ".cht", fillGraphs,
    [](const std::string& path) { return graphItems.chart->importFile(path.c_str()); },
    [](const std::string& base) { return graphItems.chart->exportFile(base.c_str()); },
    [] { return written([](FILE* f) { graphItems.chart->save(f); }); }};

// ---------------------------------------------------------------------------------------
// Data models and components

constexpr const char* kDeclarations = "double speed; //&& DEF[10] UNIT[m/s]\nint count; //&& DEF[2]\n";

struct ModelTargets {
    DModRep* dataModel = nullptr;
    CompRep* component = nullptr;
    GlStRep* glStudio = nullptr;
    SFilRep* simulink = nullptr;
};
ModelTargets modelTargets;

template <class Kind>
Kind* namedItem(ModelRep* model, int type, int x, const char* name)
{
    auto* item = static_cast<Kind*>(model->newItem(type, x, 80, name));
    item->setName(name);
    return item;
}

// The model "Sensors": the data models "Base" and "Track" (Local, of the parent "Base", using
// "Radar", with two annotated variables and a reaction) and the component "Radar" (its runtime
// code at 10 Hz, the parent called by hand); beside it the model "Spare" with the data model
// "Gps".
void fillModels()
{
    currentModels = &db.models;
    ModelRep* model = db.models.newModel("Sensors");
    namedItem<DModRep>(model, DModRep::kType, 60, "Base");
    auto* track = namedItem<DModRep>(model, DModRep::kType, 200, "Track");
    track->setParent("Base");
    track->addUse("Radar");
    track->setCode3(kDeclarations);
    track->reactCode.set("react(event);", nullptr);
    track->acceptEvents = 1;
    auto* radar = namedItem<CompRep>(model, CompRep::kType, 340, "Radar");
    radar->runCode.set("scan();\nreturn AGAIN;", nullptr);
    radar->set(CycleRate::fromText("10 hz"));
    radar->callParent = CompRep::kManual;
    auto* panel = namedItem<GlStRep>(model, GlStRep::kType, 480, "Panel");
    std::snprintf(panel->designFile, sizeof panel->designFile, "%s", "panel.gls");
    std::snprintf(panel->appName, sizeof panel->appName, "%s", "Cockpit");
    panel->initCode.set("start();", nullptr);
    auto* autopilot = namedItem<SFilRep>(model, SFilRep::kType, 620, "Autopilot");
    std::snprintf(autopilot->codeDir, sizeof autopilot->codeDir, "%s", "slk/autopilot");
    std::snprintf(autopilot->modelName, sizeof autopilot->modelName, "%s", "autopilot");
    namedItem<DModRep>(db.models.newModel("Spare"), DModRep::kType, 60, "Gps");
    model->adoptItems();
    db.models.relink();
    modelTargets = {track, radar, panel, autopilot};
}

// The item's record and the count of items of its model, which an import renames into.
std::string itemState(DModRep* item)
{
    auto* model = static_cast<ModelRep*>(item->ownerModel);
    return written([item](FILE* f) { item->save(f); }) + std::to_string(model->countItems(kAnyType));
}

const ExchangeReader kDataModel{
    "datamodel", ".dml", fillModels,
    [](const std::string& path) { return modelTargets.dataModel->importFile(path.c_str()); },
    [](const std::string& base) { return modelTargets.dataModel->exportFile(base.c_str()); },
    [] { return itemState(modelTargets.dataModel); }};

const ExchangeReader kComponent{
    "component", ".cpt", fillModels,
    [](const std::string& path) { return modelTargets.component->importFile(path.c_str()); },
    [](const std::string& base) { return modelTargets.component->exportFile(base.c_str()); },
    [] { return itemState(modelTargets.component); }};

// ---------------------------------------------------------------------------------------
// The GL Studio and Simulink components, whose exchange files share the extension.

const ExchangeReader kGlStudio{
    "glstudio", ".slk", fillModels,
    [](const std::string& path) { return modelTargets.glStudio->importFile(path.c_str()); },
    [](const std::string& base) { return modelTargets.glStudio->exportFile(base.c_str()); },
    [] { return itemState(modelTargets.glStudio); }};

const ExchangeReader kSimulink{
    "simulink", ".slk", fillModels,
    [](const std::string& path) { return modelTargets.simulink->importFile(path.c_str()); },
    [](const std::string& base) { return modelTargets.simulink->exportFile(base.c_str()); },
    [] { return itemState(modelTargets.simulink); }};

// ---------------------------------------------------------------------------------------
// Symbol sets

// The entity symbol set, which a database's clear keeps: a plain, a rotating and a scaled
// symbol with their pictures.
void fillSymbols()
{
    db.symbols.clean(-1);
    struct Filled {
        int32_t id;
        const char* name;
        int32_t rotatable;
        float scale;
        const char* code;
        const char* file;
    };
    for (const Filled& filled : {Filled{1, "Tank", 0, 1.0f, "T1", "tank.tga"},
                                 Filled{2, "Plane", 1, 0.5f, "P2", "plane.png"},
                                 Filled{30, "Ship", 1, 2.25f, "S30", "ship.tga"}}) {
        auto* symbol = new TexBitmap;
        symbol->id = filled.id;
        symbol->rotatable = filled.rotatable;
        symbol->scale = filled.scale;
        std::snprintf(symbol->code, sizeof symbol->code, "%s", filled.code);
        std::snprintf(symbol->name, sizeof symbol->name, "%s", filled.name);
        std::snprintf(symbol->file, sizeof symbol->file, "%s", filled.file);
        db.symbols.addElem(symbol, MULTIPLE);
    }
}

// Every record of the set as the plug-ins read it: its numbers, the scale to the six decimals the
// file keeps, and each text up to its end.
std::string symbolsState()
{
    std::string records;
    char line[400];
    for (const TexBitmap* s : db.symbols) {
        std::snprintf(line, sizeof line, "%d %d %d %d %d %f|%.10s|%.30s|%.100s\n", s->id, s->rotatable,
                      s->reserved[0], s->reserved[1], s->reserved[2], static_cast<double>(s->scale), s->code,
                      s->name, s->file);
        records += line;
    }
    return records;
}

// The set, which a database's clear keeps, is all the reader reads or writes: it is filled
// afresh for each read without clearing the database around it.
const ExchangeReader kSymbols{
    "symbols", ".def", fillSymbols,
    [](const std::string& path) { return loadEntSymbols(&db.symbols, path.c_str()); },
    [](const std::string& base) { return saveEntSymbols(&db.symbols, (base + ".def").c_str()); },
    symbolsState, nullptr, false};

}  // namespace

#define BRX_MODEL_TARGET(name, reader) \
    BRX_FUZZ_TARGET(name, [] { return exchangeSeed(reader); }) { return checkExchange(reader, input); }

BRX_MODEL_TARGET(pattern, kPattern)
BRX_MODEL_TARGET(graph, kGraph)
BRX_MODEL_TARGET(datamodel, kDataModel)
BRX_MODEL_TARGET(component, kComponent)
BRX_MODEL_TARGET(symbols, kSymbols)
BRX_MODEL_TARGET(curves, kCurves)
BRX_MODEL_TARGET(chart, kChart)
BRX_MODEL_TARGET(glstudio, kGlStudio)
BRX_MODEL_TARGET(simulink, kSimulink)
