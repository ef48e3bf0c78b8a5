// The exchange files read into an object of the database: logics, knowledge, entities and their
// commands, scenarios, meshes, terrains, roads, raster maps, SQL schemas and tables. Each target reads into an object
// of a database filled afresh, next to objects of the same kind whose names and ids it can meet.

#include "FuzzSupport.h"

#include <filesystem>

#include "FuzzFill.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "database/TableRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/MeshRep.h"
#include "terrain/TerrainRep.h"

namespace {

namespace fs = std::filesystem;
using namespace fuzz;

Database& db = database();

ScnRep* intoScenario()
{
    return readTargets().scenario;
}

EntRep* targetEntity()
{
    return readTargets().entity;
}

MeshRep* targetMesh()
{
    return readTargets().mesh;
}

// The entity's record and the scenario's count of entities, which a refused unit leaves alone.
std::string entityState()
{
    return written([](FILE* f) { targetEntity()->save(f); }) + std::to_string(intoScenario()->entities.nbElem());
}

LogkRep* alarmLogic()
{
    return readTargets().logic;
}

KnowRep* scoutKnowledge()
{
    return readTargets().knowledge;
}

SqlDbRep* shopSchema()
{
    return readTargets().schema;
}

TableRep* stockTable()
{
    return readTargets().table;
}

const ExchangeReader kLogic{
    "logic", ".lgk",
    fillBehaviours,
    [](const std::string& path) { return alarmLogic()->importFile(path.c_str(), &db.logics); },
    [](const std::string& base) { return alarmLogic()->exportFile(base.c_str()); },
    [] { return written([](FILE* f) { alarmLogic()->save(f); }); }};

const ExchangeReader kKnowledge{
    "knowledge", ".knw",
    fillBehaviours,
    [](const std::string& path) { return scoutKnowledge()->importFile(path.c_str()); },
    [](const std::string& base) { return scoutKnowledge()->exportFile(base.c_str()); },
    [] { return written([](FILE* f) { scoutKnowledge()->save(f); }); }};

const ExchangeReader kEntity{
    "entity", ".ent", fillScenarios,
    [](const std::string& path) { return targetEntity()->importFile(path.c_str()); },
    [](const std::string& base) { return targetEntity()->exportFile(base.c_str()); }, entityState};

const ExchangeReader kCommands{
    "commands", ".ecmd", fillScenarios,
    [](const std::string& path) { return targetEntity()->importCommands(path.c_str()); },
    [](const std::string& base) { return targetEntity()->exportCommands(base.c_str()); }, entityState};

const ExchangeReader kScenario{
    "scenario", ".scn", fillScenarios,
    [](const std::string& path) { return intoScenario()->importScn(path.c_str()); },
    [](const std::string& base) { return intoScenario()->exportScn(base.c_str()); },
    [] { return written([](FILE* f) { intoScenario()->save(f); }); }};

const ExchangeReader kMesh{
    "mesh", ".msh", fillScenarios,
    [](const std::string& path) { return targetMesh()->importFrom(path.c_str()); },
    [](const std::string& base) { return targetMesh()->exportTo(base.c_str()); },
    [] { return written([](FILE* f) { targetMesh()->save(f); }); }};

const ExchangeReader kTerrain{
    "terrain", ".ter", fillScenarios,
    [](const std::string& path) { return intoScenario()->terrain->importFile(path.c_str()); },
    [](const std::string& base) { return intoScenario()->terrain->exportFile(base.c_str()); },
    [] { return written([](FILE* f) { intoScenario()->terrain->save(f); }); }};

const ExchangeReader kSchema{
    "schema", ".sql", fillSchemas,
    [](const std::string& path) { return shopSchema()->importSql(path.c_str()); },
    [](const std::string& base) { return shopSchema()->exportSql(base.c_str()); },
    [] { return written([](FILE* f) { shopSchema()->save(f); }); }};

const ExchangeReader kTable{
    "table", ".tbl", fillSchemas,
    [](const std::string& path) { return stockTable()->importTbl(path.c_str()); },
    [](const std::string& base) { return stockTable()->exportTbl(base.c_str()); },
    [] { return written([](FILE* f) { stockTable()->save(f); }); }};

// The roads of the scenario "Into", in the side file "<dir>/<name>/<scenario>.rds". The program
// reads that file only into the fresh scenario of a database it opens, whose open a failed read
// refuses as a whole: the read starts from no roads and leaves no object to compare.
const ExchangeReader kRoads{
    "roads", ".rds", fillScenarios,
    [](const std::string& path) {
        const fs::path file(path);
        intoScenario()->roads.clear();
        return intoScenario()->roads.loadFile(file.stem().c_str(), file.parent_path().parent_path().c_str(),
                                              file.parent_path().filename().c_str());
    },
    [](const std::string& base) {
        const fs::path file(base);
        fs::path folder = file.parent_path();
        intoScenario()->roads.saveFile(file.filename().c_str(), folder.parent_path().c_str(),
                                       folder.filename().c_str());
        return 1;
    },
    [] { return std::string(); }};

RasterRep& intoRaster()
{
    return intoScenario()->terrain->raster;
}

// The scenario's raster map holds two tiles, one geodetic and hidden, whose pictures lie in the
// folder the target reads from.
void fillRasterMaps()
{
    fillScenarios();
    RasterRep& raster = intoRaster();
    raster.tiles.assign(2, RasterMap());
    raster.tiles[0].setName("harbour");
    raster.tiles[0].file = fuzzHome() + "/exchange/harbour.jpg";
    raster.tiles[0].setCorners(-500.0, -250.0, 500.0, 250.0);
    RasterMap& hills = raster.tiles[1];
    hills.setName("hills north");
    hills.file = fuzzHome() + "/exchange/tiles/hills.png";
    for (WCoord* corner : {&hills.lowerLeft, &hills.upperLeft, &hills.upperRight, &hills.lowerRight})
        corner->kind = WC_LLA;
    hills.setCorners(40.25, -3.5, 40.5, -3.25);
    hills.hidden = 1;
    hills.lodLevel = 2;
}

// A ".map" tile set read as the layer's file. A refused set leaves the tiles as they were.
const ExchangeReader kRasterMaps{
    "rastermaps", ".map", fillRasterMaps,
    [](const std::string& path) { return intoRaster().open(path.c_str()); },
    [](const std::string& base) { return intoRaster().save(base.c_str()); },
    [] { return written([](FILE* f) { intoRaster().writeTiles(f, "/"); }); }};

}  // namespace

// A target of the reader, seeded with the file its object writes.
#define BRX_EXCHANGE_TARGET(name, reader) \
    BRX_FUZZ_TARGET(name, [] { return exchangeSeed(reader); }) { return checkExchange(reader, input); }

BRX_EXCHANGE_TARGET(logic, kLogic)
BRX_EXCHANGE_TARGET(knowledge, kKnowledge)
BRX_EXCHANGE_TARGET(entity, kEntity)
BRX_EXCHANGE_TARGET(commands, kCommands)
BRX_EXCHANGE_TARGET(scenario, kScenario)
BRX_EXCHANGE_TARGET(mesh, kMesh)
BRX_EXCHANGE_TARGET(terrain, kTerrain)
BRX_EXCHANGE_TARGET(schema, kSchema)
BRX_EXCHANGE_TARGET(table, kTable)
BRX_EXCHANGE_TARGET(roads, kRoads)
BRX_EXCHANGE_TARGET(rastermaps, kRasterMaps)
