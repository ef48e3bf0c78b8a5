#pragma once

// A database with a Gen folder of the test's own, and the three generated sources read back.

#include <filesystem>
#include <string>

#include "MakefileTestSupport.h"
#include "RunProgram.h"
#include "core/Str.h"
#include "database/Database.h"
#include "model/scenario/ScnRep.h"

class GenFolders : public MakefileFolders {
public:
    // A scenario of the id and name, its player with an id of its own, added to the database.
    ScnRep* addScenario(int id, const char* name)
    {
        auto* scenario = new ScnRep(&db);
        scenario->rename(name, 0);
        scenario->id = id;
        scenario->player.newId();
        db.addScenario(scenario);
        return scenario;
    }
    // An entity of the id and name in the scenario's entities, or in its catalog.
    EntRep* addEntity(ScnRep* scenario, int id, const char* name, bool catalog = false)
    {
        auto* entity = new EntRep(scenario, catalog ? 63 : 14);
        entity->rename(name, 0);
        entity->id = id;
        (catalog ? *scenario->catalog : scenario->entities).addElem(entity, MULTIPLE);
        return entity;
    }
    int generate(const char* name = "demo") { return db.generate(name); }
    // The makefile of the name written and run by GNU make in the simulation folder: make's
    // status, with its output and errors in log.
    int buildWithMakefile(const std::string& name, std::string& log)
    {
        if (makefile(name).empty())
            return -1;
        const std::string out = sim.file("io1.err");
        const std::string err = sim.file("io2.err");
        const int status = runProgram({"/usr/bin/make", "-f", name + ".mak"},
                                      {.dir = sim.path().c_str(), .output = out.c_str(), .errors = err.c_str()}, 300);
        log = fileBytes(out) + fileBytes(err);
        return status;
    }
    // Generated under the name, its runtime copy saved in dir and built by the written makefile:
    // the program, or "" with the reason in log.
    std::string buildProgram(const std::string& name, const std::string& dir, std::string& log)
    {
        if (generate(name.c_str()) != 1 || db.saveRT(dir.c_str(), name.c_str()) != 1) {
            log = "not generated";
            return {};
        }
        return buildWithMakefile(name, log) == 0 ? sim.file(name) : std::string();
    }
    std::string file(const std::string& name) const { return fileBytes(gen() + "/" + name); }
};
