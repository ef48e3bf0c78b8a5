#pragma once

// The generation driver and its three source writers: the database header, the interface
// source and the code source of the simulation.

#include <cstdio>
#include <string>

#include "launch/GenPasses.h"

class CodeInsight;
class Database;
class ScnRep;

// One run of the writers: the database, the targets of the passes and the simulation name
// without its first ".db".
struct GenRun {
    Database& db;
    GenTargets& targets;
    std::string sim;

    void run(GenPlace place, FILE* out) { runPlace(targets, place, out); }
    bool holds(GenCondition condition) { return targets.holds(condition); }
};

void writeHeader(GenRun& run, FILE* out);
void writeInterface(GenRun& run, FILE* out);
void writeCode(GenRun& run, FILE* out);

// The Gen folder: that of the sister 3-D viewer when it is the active viewer, else the
// preferences' code generation path.
std::string genFolder(Database& db);

// The driver of Database::generate with the targets given.
int generateSources(Database& db, const char* simName, GenTargets& targets);

// The first two objects of one kind (logics, knowledge, classes, scenarios, the entities of a
// scenario) whose names start the same identifier (strToIdentStem), as the generated classes
// take them: "<a> and <b> give the same name <c> in the generated code", a pool text; else
// the first routine name of two classes (routineNameClash); null when there are none.
const char* generatedNameClash(Database& db);

// The case head of a scenario ("     case %d: ...") or of its player, entities and catalog
// entries (nested, two blanks more).
void writeCaseHead(FILE* out, int id, const char* name, bool nested);

// The targets of a real run: the database's generators and conditions.
class DatabaseTargets : public GenTargets {
public:
    DatabaseTargets(Database& db, CodeInsight* insight) : db_(db), insight_(insight) {}
    void call(Callee callee, FILE* out, int pass, int secondPass) override;
    bool holds(GenCondition condition) override;
    void parseHeader(const char* path) override;
    void freeTexts() override;

private:
    void eachScenario(FILE* out, int pass, int secondPass);

    Database& db_;
    CodeInsight* insight_;
};
