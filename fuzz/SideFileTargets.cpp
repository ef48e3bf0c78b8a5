// The files that sit beside the database's records: the winds and the batch runs, the routine
// exchange files, the entity and scenario templates, and the logger's settings and recorded runs.

#include "FuzzSupport.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <sstream>

#include "FuzzFill.h"
#include "core/Environment.h"
#include "core/FormatVersion.h"
#include "core/Preferences.h"
#include "core/TokenFile.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "launch/Logger.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/RoutineRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/BatchRep.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/WindMgr.h"
#include "model/scenario/WindRep.h"

namespace {

namespace fs = std::filesystem;
using namespace fuzz;

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

File openFile(const std::string& path, const char* mode)
{
    return File(std::fopen(path.c_str(), mode), std::fclose);
}

ScnRep* intoScenario()
{
    return readTargets().scenario;
}

// The scenarios, with an area and a tube in the winds of "Into", each with fields of other than
// their default values.
void fillWinds()
{
    fillScenarios();
    WindMgr& winds = intoScenario()->winds;
    auto* area = new WindArea(WCoord(500.0, 500.0, 0.0), 2000, 2000, &winds);
    area->force = 4.0f;
    area->temperature = 12.5f;
    area->seeGrid = 0;
    area->codeSection.set("gust();", nullptr);
    area->build();
    winds.add(area);
    auto* tube = new WindTube(WCoord(3000.0, 1000.0, 0.0), &winds);
    tube->orientation = 1.5f;
    tube->hideAtRuntime = 1;
    tube->build();
    winds.add(tube);
}

// A stream that prints numbers as the wind file keeps them: fixed, six decimals.
std::ostringstream keptNumbers()
{
    std::ostringstream fields;
    fields << std::fixed << std::setprecision(6);
    return fields;
}

// The fields of a wind and of each of its cells, apart from its ids and map pixels.
std::string windFields(const WindRep& wind)
{
    std::ostringstream fields = keptNumbers();
    fields << wind.name << " " << wind.top << " " << wind.base << " " << wind.hideInMap << " " << wind.hideAtRuntime
           << " " << wind.seeGrid << " " << wind.vertSampling << " " << wind.orientation << " " << wind.force << " "
           << wind.temperature << " " << wind.pressure << " <" << (wind.codeSection.text ? wind.codeSection.text : "")
           << ">\n";
    return fields.str();
}

std::string cellFields(const WindNode& cell)
{
    std::ostringstream fields = keptNumbers();
    fields << cell.position.x << " " << cell.position.y << " " << cell.position.z << " " << cell.cellSize << " "
           << cell.orientation << " " << cell.force << " " << cell.temperature << " " << cell.pressure << "\n";
    return fields.str();
}

std::string windsFields()
{
    std::string fields;
    for (const WindArea* area : intoScenario()->winds.areas) {
        fields += "area " + windFields(*area) + cellFields(WindNode{area->origin}) + std::to_string(area->width)
                  + " " + std::to_string(area->height) + " " + std::to_string(area->horzSampling) + "\n";
        for (const WindLayer& layer : area->layers)
            for (const WindNode& cell : layer.cells)
                fields += cellFields(cell);
    }
    for (const WindTube* tube : intoScenario()->winds.tubes) {
        fields += "tube " + windFields(*tube) + cellFields(WindNode{tube->position}) + std::to_string(tube->radius) + "\n";
        for (const WindNode& cell : tube->nodes)
            fields += cellFields(cell);
    }
    return fields;
}

// The winds of the scenario "Into", in the side file "<dir>/<name>/<scenario>.wnd". As with the
// roads, the program reads that file only into the fresh scenario of a database it opens, whose
// open a failed read refuses as a whole.
const ExchangeReader kWinds{
    "winds", ".wnd", fillWinds,
    [](const std::string& path) {
        const fs::path file(path);
        intoScenario()->winds.clear();
        return intoScenario()->winds.loadFile(file.stem().c_str(), file.parent_path().parent_path().c_str(),
                                              file.parent_path().filename().c_str());
    },
    [](const std::string& base) {
        const fs::path file(base);
        const fs::path folder = file.parent_path();
        intoScenario()->winds.saveFile(file.filename().c_str(), folder.parent_path().c_str(),
                                       folder.filename().c_str());
        return 1;
    },
    [] { return std::string(); }, windsFields};

// The scenarios, and the batch runs A -> B -> C of "Into", B the starting one.
void fillBatches()
{
    fillScenarios();
    BatchList& batches = database().batches;
    BatchRep* a = batches.create(100, 100, "A");
    BatchRep* b = batches.create(300, 100, "B");
    BatchRep* c = batches.create(500, 100, "C");
    std::snprintf(a->scenario, sizeof a->scenario, "Into");
    a->runs = 3;
    a->setCode2("  return DONE;\n");
    a->exitLink->setTarget(b, 1);
    b->exitLink->setTarget(c, 1);
    batches.setActive(b);
}

// The list file of the batch runs, which the contents file names and the list always writes as
// "batchs.db"; a database open reads it into an empty list and refuses the whole open when the
// read fails.
const ExchangeReader kBatches{
    "batches", ".db", fillBatches,
    [](const std::string& path) {
        const fs::path file(path);
        const std::string name = written([&](FILE* f) { saveString(f, file.filename().c_str()); });
        File contents(fmemopen(const_cast<char*>(name.data()), name.size(), "r"), std::fclose);
        BatchList& batches = database().batches;
        const int read = batches.load(contents.get(), kFormatVersion, file.parent_path().c_str());
        if (read)
            batches.relink();
        return read;
    },
    [](const std::string& base) {
        const fs::path folder = fs::path(base).parent_path();
        written([&](FILE* f) { database().batches.save(f, folder.c_str()); });
        fs::rename(folder / BatchList::kFileName, base + ".db");
        return 1;
    },
    [] { return std::string(); }};

// The entity class "Walker" with the routines "go" and "stop" of its own.
RoutineList* walkerRoutines = nullptr;

void fillRoutines()
{
    Database& db = database();
    db.classes.reset();
    auto* walker = new ClassDef(kEntityCode, "Walker");
    db.classes.addToEntity(walker);
    walker->methods = std::make_unique<RoutineList>(walker, walker->name);
    walkerRoutines = walker->methods.get();
    RoutineRep* go = walkerRoutines->newRoutine("go");
    go->data.set("float speed;  //&&  DEF[] UNIT[m/s]\n", nullptr);
    go->code.set("return DONE;\n", nullptr);
    walkerRoutines->newRoutine("stop")->period = 2.0f;
}

// A routine file read into the routines of "Walker": with no one to ask, a routine whose name
// is taken is added under a free name. The routine written back is the one read, the last.
const ExchangeReader kRoutines{
    "routines", ".rtn", fillRoutines,
    [](const std::string& path) { return walkerRoutines->importRoutine(path.c_str()); },
    [](const std::string& base) {
        return walkerRoutines->exportRoutine(walkerRoutines->at(walkerRoutines->count() - 1), base.c_str());
    },
    [] { return written([](FILE* f) { walkerRoutines->save(f); }); }};

// The templates of the database template "Fuzz", in "<data>/Template/Fuzz/<prefix><name>.db". A
// read names its object after the template, so every file is read and written as the template
// of the object's own name: the file is moved there for the read and back after it.
constexpr const char* kTemplateFolder = "Fuzz";

void useTemplateFolder()
{
    std::snprintf(database().templateName, sizeof database().templateName, "%s", kTemplateFolder);
    fs::create_directories(fs::path(getDataDir()) / "Template" / kTemplateFolder);
}

fs::path templateFile(const char* prefix, const char* name)
{
    return fs::path(getDataDir()) / "Template" / kTemplateFolder / (std::string(prefix) + name + ".db");
}

template <class Object>
int readAsTemplate(Object* object, const char* prefix, const std::string& path)
{
    const std::string name = object->name;
    const fs::path file = templateFile(prefix, name.c_str());
    fs::rename(path, file);
    const int read = object->readTemplate(name.c_str());
    fs::rename(file, path);
    return read;
}

template <class Object>
int writeAsTemplate(Object* object, const char* prefix, const std::string& base)
{
    const std::string name = object->name;
    if (object->writeTemplate(name.c_str()) != 1)
        return 0;
    fs::rename(templateFile(prefix, name.c_str()), base + ".db");
    return 1;
}

// The scenarios, and the fresh objects the program reads a template into: a new scenario
// "Fresh" and a new entity "Fresh" of "Into".
ScnRep* freshScenario = nullptr;
EntRep* freshEntity = nullptr;

void fillTemplates()
{
    fillScenarios();
    useTemplateFolder();
    freshScenario = new ScnRep(&database());
    freshScenario->setName("Fresh");
    database().addScenario(freshScenario);
    freshEntity = new EntRep(intoScenario(), 14);
    freshEntity->copyName("Fresh", 0);
    intoScenario()->addEntity(freshEntity, 1);
}

const ExchangeReader kScenarioTemplates{
    "scntemplates", ".db", fillTemplates,
    [](const std::string& path) { return readAsTemplate(freshScenario, "Scn_", path); },
    [](const std::string& base) { return writeAsTemplate(freshScenario, "Scn_", base); },
    [] { return written([](FILE* f) { freshScenario->save(f); }); }};

const ExchangeReader kEntityTemplates{
    "enttemplates", ".db", fillTemplates,
    [](const std::string& path) { return readAsTemplate(freshEntity, "Ent_", path); },
    [](const std::string& base) { return writeAsTemplate(freshEntity, "Ent_", base); },
    [] {
        return written([](FILE* f) { freshEntity->save(f); }) + std::to_string(intoScenario()->entities.nbElem());
    }};

// The template the filled object writes: the scenario "Into" or its unit "Target".
template <class Object>
std::string templateSeed(const ExchangeReader& reader, Object* (*filled)(), const char* prefix)
{
    resetDatabase();
    fillTemplates();
    const std::string base = freshFolder("made") + "/made";
    const std::string made = writeAsTemplate(filled(), prefix, base) ? fileBytes(base + ".db") : "";
    exchangeHomeChanged();
    return wholeSeed(reader.target, checkExchange(reader, made));
}

EntRep* targetEntity()
{
    return readTargets().entity;
}

// The logger's section of the contents file, read into cleared settings of its own, as a
// database open reads it: the open refuses the whole database when it fails. The settings lie
// outside the database.
Logger readLogger;

void fillLogger()
{
    readLogger.clear();
    readLogger.period = 60;
    readLogger.folder = "Runs/Old";
    readLogger.graphicsEvents = 1;
    readLogger.commandEvents = 0;
    readLogger.userData = 1;
}

// The settings read, but for the mode, which a save takes from the run.
std::string loggerFields()
{
    return std::to_string(readLogger.period) + " <" + readLogger.folder
           + "> " + std::to_string(readLogger.graphicsEvents) + " " + std::to_string(readLogger.commandEvents) + " "
           + std::to_string(readLogger.userData);
}

const ExchangeReader kLogger{
    "logger", ".db", fillLogger,
    [](const std::string& path) {
        const File in = openFile(path, "r");
        readLogger.clear();
        return in ? readLogger.load(in.get(), kFormatVersion) : 0;
    },
    [](const std::string& base) {
        const File out = openFile(base + ".db", "w");
        if (!out)
            return 0;
        readLogger.save(out.get());
        return 1;
    },
    [] { return std::string(); }, loggerFields, false};

// The recorded run in the home's Log folder, by path relative to the home, but for the
// extensions of its files.
constexpr const char* kRun = "Log/Fuzz_1700000000";
constexpr const char* kRunExtensions[] = {".log", ".evt"};

// The input also as the head of a recorded run's ".log" (the scenario's name) and ".evt" (the
// duration) files in a Log folder of the process's own: a run the scan lists has a name that
// fits, lasts at least a second, and goes with its files when removed. No other file of the
// home is written or removed.
void checkRecordedRuns(std::string_view input)
{
    const std::string folder = freshFolder("Log");
    std::snprintf(programPreferences().databaseName, sizeof programPreferences().databaseName, "Fuzz");
    const std::string run = fuzzHome() + "/" + kRun;
    writeBytes(run + ".log", input);
    writeBytes(run + ".evt", input);
    Logger logger;
    logger.folder = folder;
    logger.scan(true);
    if (logger.runs.empty())
        return;
    if (logger.runs.size() != 1 || logger.runs[0].scenario.size() >= LoggedRun::kScenarioSize
        || logger.runs[0].label.empty())
        fuzzFault("logger", "a recorded run is listed wrong: <" + logger.runs[0].scenario + ">");
    const float duration = logger.currentDuration();
    if (!std::isfinite(duration) || duration < 1.0f)
        fuzzFault("logger", "a listed run lasts " + std::to_string(duration) + " s");
    logger.remove(logger.current);
    if (fs::exists(run + ".log") || fs::exists(run + ".evt") || !logger.runs.empty())
        fuzzFault("logger", "a removed run left its files");
}

}  // namespace

#define BRX_SIDE_TARGET(name, reader) \
    BRX_FUZZ_TARGET(name, [] { return exchangeSeed(reader); }) { return checkExchange(reader, input); }

BRX_SIDE_TARGET(winds, kWinds)
BRX_SIDE_TARGET(batches, kBatches)
BRX_SIDE_TARGET(routines, kRoutines)
BRX_FUZZ_TARGET(scntemplates, [] { return templateSeed(kScenarioTemplates, intoScenario, "Scn_"); })
{
    return checkExchange(kScenarioTemplates, input);
}
BRX_FUZZ_TARGET(enttemplates, [] { return templateSeed(kEntityTemplates, targetEntity, "Ent_"); })
{
    return checkExchange(kEntityTemplates, input);
}
BRX_FUZZ_TARGET(logger, [] { return exchangeSeed(kLogger); })
{
    checkRecordedRuns(input);
    for (const char* extension : kRunExtensions)
        exchangeHomeWrote(kRun + std::string(extension));
    return checkExchange(kLogger, input);
}
