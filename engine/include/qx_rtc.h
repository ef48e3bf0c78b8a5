#pragma once

// The simulation engine: its clock, its scenario and its ends of the workstation's link.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "qx_batchs.h"
#include "qx_bhvtrees.h"
#include "qx_knowledge.h"
#include "qx_logics.h"
#include "qx_models.h"
#include "qx_networks.h"
#include "qx_opengl.h"
#include "qx_scenarios.h"
#include "engine/qx_db.h"

namespace brx_engine {
class Behaviours;
}
class Qx_Sprites;
class Qx_ScenarioViews;

using brx_engine::Database;
using brx_engine::EntRep;
using brx_engine::PointRep;
using brx_engine::ScnRep;

// The batches of the generated batch table, made when the runtime copy holds a starting batch.
class Qx_Batchs {
public:
    Qx_Batchs() = default;
    Qx_Batchs(const Qx_Batchs&) = delete;
    Qx_Batchs& operator=(const Qx_Batchs&) = delete;
    ~Qx_Batchs() { clear(); }
    // Deletes the batches: each cleans up.
    void clear()
    {
        for (Qx_Batch* batch : batches)
            delete batch;
        batches.clear();
    }

    // Makes the batch of every used row of the table, in the table's order, once.
    void build(Database*)
    {
        if (!batches.empty())
            return;
        for (BatchTbl* row = getBatchTbl(); row && row->used; ++row)
            if (Qx_Batch* batch = createBatch(row->id)) {
                batch->setName(row->name);
                batches.push_back(batch);
            }
    }

    // The batch of the name; null when none was made of it.
    Qx_Batch* find(const char* name) const
    {
        for (Qx_Batch* batch : batches)
            if (SAMESTR(batch->getName(), name))
                return batch;
        return nullptr;
    }

    std::vector<Qx_Batch*> batches;  // owned, in chain order
};

// The engine's end of the simulation-to-workstation event ring.
class Qx_SimEvents {
public:
    void push(const char* name, const char* text, EvtData& data);
    void push(const char* name, const char* text, EvtData& data, int code) { push(name, text, &data, code); }
    void push(const char* name, const char* text, const void* data, int code);
};

// The HLA settings the generated federate runs with.
class Qx_HlaDef {
public:
    // The callback pumps per second.
    double getRate() const { return rate; }
    double rate = 0;
};

class Qx_RTC {
public:
    // Attaches the link's segments and its event ring to the workstation, writes the process
    // as loaded, in state 2, reads the runtime copy "<getRuntimePath()>/<curr_db>.rt" and, when
    // it was read, sets up the SQL schemas; a copy of another generation than the code is told
    // at once ("_StaleCopy").
    Qx_RTC();
    // Cleans the SQL schemas up, writes the loaded word 0 and leaves the segments.
    ~Qx_RTC();
    Qx_RTC(const Qx_RTC&) = delete;
    Qx_RTC& operator=(const Qx_RTC&) = delete;

    bool attached() const { return rtc_shm != nullptr; }
    // Whether the runtime copy was read: without it no scenario starts.
    bool hasDatabase() const { return databaseRead_; }
    void init(MData*) {}
    // Starts the scenario named in the control block, or with the control block's batch flag
    // the batches of the generated table, one after the other. 0 when it refuses: the copy and
    // the code come from different generations, or the table or the runtime copy holds no
    // scenario of the name; the reason goes to the log and to the workstation ("_StartRefused").
    int start();
    // Ends the batches that run and the scenario.
    int stop();
    // One cycle of the running scenario.
    int tic();

    void engineIsRealTime() {}
    void engineIsAsynchronous() {}
    void setClockFreq(int hz) { clockFreq_ = hz > 0 ? hz : 1; }
    int getClockFreq() const { return clockFreq_; }
    void setIntegrationTime(double seconds) { integration_ = seconds > 0 ? seconds : 1.0 / clockFreq_; }
    double getIntegrationTime() const { return integration_; }
    void selectScenario(const char* name);
    void checkMonitor() {}
    void checkRtInterface() {}
    Database* getDatabase() { return &database_; }
    // The run-control state (RTC_Idle .. RTC_Started) the workstation's state word gives.
    int getSimMode() const;
    bool isIdle() const { return getSimMode() == RTC_Idle; }
    bool isStarting() const { return getSimMode() == RTC_Starting; }
    bool isStopping() const { return getSimMode() == RTC_Stopping; }
    bool isRunning() const { return getSimMode() == RTC_Started; }
    // How many times faster than real time the run goes.
    double getSimSpeedFactor() const { return 1; }
    // The HLA settings; null while the runtime copy carries none.
    Qx_HlaDef* getHlaDef() { return nullptr; }
    // Whether trace lines of the kind go to the monitor; none are sent yet.
    bool doMonitor(int) const { return false; }
    // The trace lines of the generated interfaces, pushed only while doMonitor answers yes.
    struct Monitor {
        void push(float, int, int, const char*, const char*, const char*, const char*, const char*, int, const char*) {}
    } monitor;
    // The next cycle is due from now: time spent waiting is not made up.
    void timeStart();
    // The database options the drawing reads (a stand-in: the background colour only).
    struct DbOptions {
        int bkgcolor = 0xFFFFFF;
    };
    DbOptions* getDbOptions() { return &dbOptions_; }
    Qx_SREngine& srEngine() { return srEngine_; }
    float getCurrentRealTime() const { return simTime_; }
    // The speed of simulated time against real time (a stand-in: real time).
    float getTimeMultiplier() const { return 1.0f; }
    float getCurrentTime() const { return simTime_; }

    // A message window on the workstation: a code-1000 event named by the title.
    void inform(const char* title, const char* text);
    // The same, with the title as a line of the simulation's log: a message sent before the
    // link's event ring is attached is still seen.
    void informGUI(const char* title, const char* text);

    // The design of an entity made while the scenario runs, from the catalog entry of the
    // name or from the base's design: under a fresh id and a name no running entity has; null
    // when there is no such entry or base design.
    EntRep* madeDesign(const char* catalog, Qx_Entity* base);

    // Handles the state word once and runs a cycle when one is due; false once the engine quits.
    bool poll();
    // An event for the behaviours' triggers in the next cycle.
    void raise(const Event& event);

    rtc_shm_t* rtc_shm = nullptr;
    Qx_Scenario* scenario = nullptr;
    // The HMI window, its sprite managers and the scenarios' drawing: set by the HMI runtime
    // (geometry.h) while it is open, else null.
    Qx_Hmi* hmi = nullptr;
    Qx_Sprites* sprites = nullptr;
    Qx_ScenarioViews* scenarios = nullptr;
    Qx_SimEvents sim_events;
    Qx_Batchs* batchs = &batchList_;
    // The batch of the name among those of the run; null when there is none.
    Qx_Batch* findBatch(const char* name) const { return batchList_.find(name); }
    Qx_Network* networks = nullptr;
    // Defined by the generated networks' glue: the simulation's networks object.
    Qx_Network* createNetwork();

private:
    void clean();
    void readDatabase();
    DbOptions dbOptions_;
    // A fresh start of the scenario of the name, the monitor's records kept or not.
    int startScenario(const char* name, bool keepRecords);
    // The batches from the first; the scenario named in the control block serves a batch that
    // names none.
    int startBatches(const char* named);
    // The running batch's next iteration, else the next batch's first; after the last batch the
    // run stops. 1 while an iteration runs.
    int nextIteration();
    // The running batch's exit condition, once each second of its iteration.
    void checkBatch();
    // Once batches ran: they are deleted, the running one reported left.
    void endBatches();
    // The batch's monitor record: code 1 running with its iteration, -1 left.
    void reportBatch(Qx_Batch& batch, int code);
    // The running entities of the scenario's design entities, with their logics and knowledge.
    void createEntities(int scenarioId);
    // The logics and knowledge attached to the design entity, made for the running one.
    void createBehaviours(Qx_Entity& entity, EntRep& design);
    // The scenario's player named after its design, running the behaviours attached to it.
    void setUpPlayer(Qx_Entity& player, EntRep& design);
    // A cycle of an entity's or the player's logics and knowledge, their flows unless its tic()
    // skipped them.
    inline void stepBehaviours(Qx_Entity& entity, bool skip);
    // Asks for the lines the cycle's steps of the entities a few places after index read.
    static inline void fetchAhead(const Qx_EntityList& entities, int index);
    void drainGuiEvents();
    // A recorded run: its replay replaces the scenario's start, its cycles and its events'
    // handling; a recording starts with the scenario.
    int startReplay();
    int replayTic();
    void followSeek();
    void replayEvent(const Event& event);
    void startRecording(const char* scenario);
    // The running entities and their units as their design records say; one whose unit is not
    // running belongs to none.
    void linkUnits();
    // A hook window's command on an entity, run when the event is one; false when it is not.
    bool entityCommand(const char* name, const unsigned char* data);
    void updateEntity(Qx_Entity& entity, int code, float first, float second);
    void controlUnit(Qx_Entity& unit, int code, int value);
    void joinUnit(Qx_Entity& unit, Qx_Entity& member);
    void leaveUnit(Qx_Entity& unit, Qx_Entity& member);
    static void setEnabled(Qx_Entity& entity, bool enabled);
    // The workstation's request to make, copy or remove an entity, run when the event is one;
    // false when it is not.
    bool entityRequest(const char* name, const unsigned char* data);
    // Through the generated factories: an entity of the class from the catalog entry at the
    // point, a copy of the base moved by the offset.
    void newEntity(const std::string& catalog, const std::string& cls, WCoord at);
    void cloneEntity(Qx_Entity& base, const std::string& cls, double dx, double dy);
    // The behaviours, models and plan of an entity a factory made, started; one that did not
    // join the scenario (its build failed and told so) is deleted. A copy starts with the
    // values its source's behaviours and models hold, and where the source is in its plan.
    void adopt(Qx_Entity* entity, const std::string& request, Qx_Entity* source = nullptr);
    static void copyValues(Qx_Entity& source, Qx_Entity& copy);
    // The entity leaves the run: out of its unit and the list, its behaviours dropped and its
    // pool slot freed, the other entities keeping theirs. It is deleted when the run ends.
    void removeEntity(Qx_Entity& entity);
    // The record's enabled flag, read in the cycle's line of the record.
    static bool isEnabled(const Qx_Entity& entity)
    {
        std::int16_t enabled;
        std::memcpy(&enabled, reinterpret_cast<const unsigned char*>(&entity.record_) + EntRecord::enabledAt,
                    sizeof enabled);
        return enabled != 0;
    }
    // The OpenGL view's picture of the running scenario, after each cycle; defined by the view's
    // source, nothing without it.
    void drawView();

    int clockFreq_ = 50;
    double integration_ = 0.02;
    float simTime_ = 0;
    double nextCycle_ = 0;
    double lastCycle_ = 0;
    Database database_;
    bool databaseRead_ = false;
    // Why no start is taken: the runtime copy and the code come from different generations.
    std::string staleCopy_;
    Qx_SREngine srEngine_;
    Qx_Batchs batchList_;
    // The networks section the generated code reads through networks->db, which outlives the
    // networks object.
    Networks networkSection_;
    std::unique_ptr<Qx_Network> network_;
    // The running batch's place in the batch list, -1 when none runs; the simulation time of
    // its next exit condition; the scenario of a batch that names none.
    int batchAt_ = -1;
    float batchSecond_ = 0;
    std::string batchScenario_;
    brx_engine::Behaviours* behaviours_ = nullptr;
    // The last id given to an entity made while running; the entities removed from the run.
    int lastId_ = 0;
    std::vector<Qx_Entity*> removed_;
    // The replay seek state and time last followed.
    int seekState_ = 0;
    int seekTime_ = 0;
    Qx_SqlDb schemas_;
};

// The start-up function the generated code defines and its entry points call.
void autorun();
// Lets other threads run, in the federate's waits for the RTI.
void qxYield();
// Waits the milliseconds, as the CIGI manager waits for the image generator's reset.
void qxSleep(int milliseconds);
// After a failure the federate reports: what was written so far is flushed out.
void qxPause();

extern Qx_RTC* qx_rtc;
// The simulation's log, "sim_out.txt" in the installation folder.
extern FILE* fout;
