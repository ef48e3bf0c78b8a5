// Writes the bundled "Demo" database with the workstation's own save: the "Basic" template, one
// scenario, one entity of speed 10 running one logic, "Moving Entities" on.
//
//     BRINDLEX_DIR=<staged installation> brx_make_demo <database folder>
//
// writes <database folder>/Demo.

#include <cstdio>
#include <string>

#include "core/Environment.h"
#include "core/Preferences.h"
#include "database/Database.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: brx_make_demo <database folder>\n");
        return 2;
    }
    Database& db = database();
    db.createFromTemplate("Basic");
    db.options.movingEnt = 1;
    // The options a new database takes, as on a default installation, so that opening the
    // database fills in nothing.
    const Preferences& preferences = programPreferences();
    std::snprintf(db.options.compName, sizeof db.options.compName, "%s", preferences.compilerPath);
    std::snprintf(db.options.linkName, sizeof db.options.linkName, "%s", preferences.linkerPath);
    db.options.setRuntimePath((std::string(defaultInstallDir()) + "/Runtime").c_str());
    db.options.setDbName("Demo");
    LogkRep* logic = db.logics.addLogic(new LogkRep("Patrol"));
    auto* scenario = new ScnRep(&db);
    scenario->setName("Scenario_1");
    db.addScenario(scenario);
    db.setCurrentScenario(scenario);
    auto* entity = new EntRep(scenario, 14);
    entity->setName("Rover");
    entity->rec->setSpeed(10);
    scenario->addEntity(entity, 1);
    if (!entity->addLogic(logic, 1, 0, 0)) {
        std::fprintf(stderr, "brx_make_demo: the logic could not be attached\n");
        return 1;
    }
    if (!db.save(argv[1], "Demo")) {
        std::fprintf(stderr, "brx_make_demo: Demo could not be saved in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
