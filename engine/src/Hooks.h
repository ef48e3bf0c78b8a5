#pragma once

// What the generated sources define and the engine calls. Free functions link by name and
// arguments alone, so the engine names the runtime base of each generated return type.

#include "qx_rtc.h"

void runtimeSetup();
void autorun();
void globalInit(int phase, MData* data);
int autostart();
int rtEntPoolSize();
int sgEvtPoolSize(char* mode);
char* getRuntimePath();
char* getDatabasePath();
char* getSnapshotPath();
// The stamp of the generation that wrote the code; 0 when none is known.
long long generationStamp();
extern char* curr_db;
ScenarioTbl* getScenarioTbl();
Qx_Scenario* createScenario(int id);
void setUserData(int id);
Qx_Logic* createLogic(int id);
Qx_Knowledge* createKnowledge(int id);
// The federate's entry points (empty without HLA): its state at each run-control state but the
// run, its reset at each start and its end at the quit.
void BrindlexAmbassadorState(int state);
void BrindlexAmbassadorReset();
void BrindlexAmbassadorExit();

// The generated root classes, as far as the engine calls their non-virtual members; Player and
// Entity derive from Qx_Player and Qx_Entity alone, so their objects start with those.
class Player;
class Entity;
class Scenario : public Qx_Scenario {
public:
    Player* createPlayer(int scenarioId);
    Entity* createEntity(char* cls, int type, int id);
    // The factories of entities made while running; a simulation whose code defines none
    // makes none.
    Entity* createEntity(char* cls, char* catalog, WCoord& pos);
    Entity* createEntity(char* cls, Qx_Entity* base, WCoord& pos);
};
