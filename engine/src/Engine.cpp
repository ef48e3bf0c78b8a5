/*
 * Runs the simulation under a workstation's control through shared memory. runLoop() calls poll()
 * over and over; poll() reads the state word and turns it into a start, pause, resume, stop or,
 * while running, a cycle when one is due. start() makes a scenario from the runtime copy read by
 * the constructor, alone or as a batch iteration, or replays a recorded run. A cycle steps the
 * player, then each entity and its pool slot, then networks, workstation events, recorder and
 * batch check. The link behind ends is shared by all of it and may be null. clean() undoes a start
 * and comes before the next one.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "BlockStore.h"
#include "EngineLog.h"
#include "EntityPool.h"
#include "Flow.h"
#include "FeatureRuns.h"
#include "HmiRuns.h"
#include "Hooks.h"
#include "Loop.h"
#include "ModelRuns.h"
#include "PlanRuns.h"
#include "ValueMessages.h"
#include "Recorder.h"
#include "Replayer.h"
#include "Presence.h"
#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "launch/RtEnds.h"
#include "launch/SharedMem.h"

namespace {

// The engine's ends of the link.
struct Link {
    // Declared first so that it is destroyed last: rtc and upd point into memory got from it.
    RtSharedMem segments;
    LinkBytes rtc;
    LinkBytes upd;
    RtEvents simEvents;
    RtEvents guiEvents;
    RtEntities entities;
    brx_engine::EntityPool pool;
    brx_engine::Recorder recorder;
    brx_engine::Replayer replayer;
};

// Null until a Qx_RTC has got both blocks of the link, and null again once that object is
// destroyed, hence the tests before its use.
Link* ends = nullptr;

// The length is the one the segment reports, not the size asked for, so the caller still checks
// with holds() that its whole block fits. A segment that cannot be got gives an empty LinkBytes.
LinkBytes segment(uint32_t key, size_t size)
{
    unsigned char* data = ends->segments.get(key, static_cast<int>(size));
    return data ? LinkBytes{data, ends->segments.dataLength(data)} : LinkBytes{};
}

// Seconds of the steady clock. Its start is arbitrary, so just differences have a meaning, and
// setting the system's clock neither delays nor hurries the cycles.
double now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The signal handler does no more than store the signal's number here, since little else is
// allowed in one; runLoop() acts on it between two polls.
volatile std::sig_atomic_t stopSignal = 0;
// Called by runLoop() after a stop signal, in the loop's own context and not in the signal
// handler's, so it may free memory and delete the engine.
PHANDLER_ROUTINE ctrlHandler = nullptr;

void onStopSignal(int signal) { stopSignal = signal; }

// The kind of a batch's monitor records.
constexpr int kBatchKind = 15;

// Whether the generated set-up of a starting scenario runs: an entity it looks for then and
// does not find is one the runtime copy lacks.
bool settingUp = false;

// init(INIT, NULL) of the entity, its logics and its knowledge.
void initAll(Qx_Entity& entity)
{
    // The entity comes first, so the INIT of its logics and knowledge finds it initialized.
    entity.init(INIT, NULL);
    for (Qx_Logic* logic : entity.logics)
        logic->init(INIT, NULL);
    for (Qx_Knowledge* knowledge : entity.knowledges)
        knowledge->init(INIT, NULL);
}

// A reason of the engine's to the workstation: logged, and sent as the event's data text.
void tellWorkstation(const char* event, const std::string& reason)
{
    brx_engine::logLine(reason);
    // Zero-filled, with the last byte left out of the copy: a reason longer than the block is cut
    // and still ends in a zero.
    char data[evt::kDataSize] = {};
    std::strncpy(data, reason.c_str(), sizeof data - 1);
    if (ends) {
        ends->simEvents.push(event, "", data, 0, 0);
        // Flushed here, as a refused start runs no cycle whose end would do it.
        ends->simEvents.flush();
    }
}

// Returns 0 so that a start can end with it in one statement. The state goes to stopped because a
// start request left standing would make poll() try the same start again at once.
int refuseStart(const std::string& reason)
{
    tellWorkstation("_StartRefused", reason);
    if (ends)
        ends->rtc.storeRelease(rtc::kState, rtc::kStopped);
    return 0;
}

// The id of the generated table's row with the name, 0 when there is none. The table ends at its
// first row whose used flag is zero.
int scenarioId(const char* name)
{
    if (!GOTSTR(name))
        return 0;
    for (ScenarioTbl* row = getScenarioTbl(); row && row->used; ++row)
        if (SAMESTR(row->name, name))
            return row->id;
    return 0;
}

} // namespace

void brx_engine::logLine(const std::string& line)
{
    // Each line goes to the error stream and, once the log is open, to the log too, which is
    // flushed line by line so that a crash loses none of the lines before it.
    std::fprintf(stderr, "%s\n", line.c_str());
    if (fout) {
        std::fprintf(fout, "%s\n", line.c_str());
        std::fflush(fout);
    }
}

using brx_engine::logLine;

// ---------------------------------------------------------------------------------------
// Platform helpers

BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE handler, BOOL add)
{
    // One handler is kept: adding another replaces it, and removing one that is not the current
    // one changes nothing.
    if (add)
        ctrlHandler = handler;
    else if (ctrlHandler == handler)
        ctrlHandler = nullptr;
    return true;
}

DWORD GetModuleFileNameA(void*, char* name, DWORD size)
{
    if (!name || size == 0)
        return 0;
    // readlink() writes no terminator, so a byte is kept for it: with a size of 8, at most 7 bytes
    // are read and the zero goes to name[7] at the latest. A longer path is cut.
    ssize_t n = readlink("/proc/self/exe", name, size - 1);
    if (n <= 0) {
        name[0] = '\0';
        return 0;
    }
    name[n] = '\0';
    return static_cast<DWORD>(n);
}

// ---------------------------------------------------------------------------------------
// Runtime objects

double qx_simTime()
{
    return qx_rtc ? qx_rtc->getCurrentRealTime() : 0;
}

// Without a place of its own the new entity stands where its base stands now.
Qx_Entity::Qx_Entity(Qx_Entity* base, char* name) : Qx_Base(TT_Entity, 0)
{
    if (base)
        pos = base->pos;
    madeFrom(nullptr, base, name);
}

Qx_Entity::Qx_Entity(Qx_Entity* base, WCoord& at, char* name) : Qx_Base(TT_Entity, 0), pos(at)
{
    madeFrom(nullptr, base, name);
}

Qx_Entity::Qx_Entity(char* catalog, char* name) : Qx_Base(TT_Entity, 0)
{
    madeFrom(catalog, nullptr, name);
}

Qx_Entity::Qx_Entity(char* catalog, WCoord& at, char* name) : Qx_Base(TT_Entity, 0), pos(at)
{
    madeFrom(catalog, nullptr, name);
}

// The common end of the four constructors. madeDesign() makes a design for the new entity, from
// which it takes its id and its record; without a running scenario or a known source, db stays
// null and the id stays 0.
void Qx_Entity::madeFrom(const char* catalog, Qx_Entity* base, char* name)
{
    scenario = qx_rtc ? qx_rtc->scenario : nullptr;
    db = qx_rtc ? qx_rtc->madeDesign(catalog, base) : nullptr;
    if (db) {
        setId(db->getId());
        std::memcpy(&record_, db->record, sizeof record_);
    }
    // The caller's name goes first, then the design's, which freeName() has made different from
    // the running entities', then the base's, then the catalog's. Made from a design "Tank" while
    // a "Tank" runs, the entity with id 57 becomes "Tank_57".
    setName(name ? name : db ? db->name : base ? base->getName() : catalog);
}

// Never destroyed: an object deleted late in the exit still gives its block back. The chunks of
// a size are freed once no object of that size lives.
brx_engine::BlockStore& brx_engine::runBlocks()
{
    static auto* blocks = new BlockStore;
    return *blocks;
}

// The cycle's time follows the lines of an entity it reads at every step: the first four of six.
constexpr int kSteppedLines = 4;
// Six cache lines, 384 bytes. A member that changes the size stops the build here, so that the
// order of the members and kSteppedLines are looked at again.
static_assert(sizeof(Qx_Entity) == 6 * 64);

// Entities and the other classes with this operator get blocks that start a cache line, and those
// made in a row lie side by side, which the cycle's loop profits from.
void* brx_engine::InRunBlocks::operator new(std::size_t size)
{
    return runBlocks().take(size);
}

// The store finds the shelf by the size, so it must be the size the block was taken for. In a
// delete through a base pointer, the virtual destructor is what makes the language pass the real
// object's size.
void brx_engine::InRunBlocks::operator delete(void* object, std::size_t size)
{
    runBlocks().give(object, size);
}

// The entity owns its logics and knowledge. Its design, db, is not freed here: clean() lets go of
// the designs made during a run after their entities are deleted.
Qx_Entity::~Qx_Entity()
{
    brx_engine::EntityPool::forget(*this);
    for (Qx_Logic* logic : logics)
        delete logic;
    for (Qx_Knowledge* knowledge : knowledges)
        delete knowledge;
}

namespace {

// The first item of the name, null for a null name or when none has it.
template <class Kind>
Qx_Base* namedIn(DArray<Kind*>& list, const char* name)
{
    for (Kind* item : list)
        if (name && std::strcmp(item->getName(), name) == 0)
            return item;
    return nullptr;
}

} // namespace

Qx_Base* Qx_Entity::find(int type, const char* name)
{
    if (type == TT_Logic)
        return namedIn(logics, name);
    if (type == TT_Knowledge)
        return namedIn(knowledges, name);
    // Logics and knowledge are looked up in the entity's own lists; other types are left to the
    // running models.
    return brx_engine::ModelRuns::running().find(*this, type, name);
}

void Qx_Entity::raiseEvent(const char* name, int code, void* data)
{
    Event event = {};
    qx_strcpy(event.name, name);
    // The text carries the raiser's name, so a receiver can tell whose event it is.
    qx_strcpy(event.text, getName());
    event.code = code;
    // The pointer itself goes into the data block, not what it points to: a receiver reads an
    // address back, and the object there must still live by then.
    if (data)
        std::memcpy(event.data, &data, sizeof data);
    if (qx_rtc)
        qx_rtc->raise(event);
}

void Qx_Scenario::raiseEvent(const char* name)
{
    Event event = {};
    qx_strcpy(event.name, name);
    qx_strcpy(event.text, getName());
    if (qx_rtc)
        qx_rtc->raise(event);
}

namespace {

// The move along the record's heading and pitch at its speed, inline in the cycle's loop. The
// two floats lie side by side: the course is aimed only when their bytes changed.
inline void moveAlong(EntityExport& record, WCoord::Course& course, std::uint64_t& aimedAt, WCoord& pos,
                      double seconds)
{
    // Heading and pitch are compared as one 64-bit word, which needs them adjacent. Comparing
    // bytes and not values means that a change from 0.0 to -0.0 aims the course once more, which
    // costs time and changes nothing else.
    static_assert(offsetof(EntityExport, pitch) == offsetof(EntityExport, heading) + sizeof(float));
    std::uint64_t angles;
    std::memcpy(&angles, reinterpret_cast<const unsigned char*>(&record) + offsetof(EntityExport, heading),
                sizeof angles);
    if (angles != aimedAt) {
        course.aim(record.heading, record.pitch);
        aimedAt = angles;
    }
    // At speed 20 and a step of 0.1 s the place advances by 2. pos is the master copy: the
    // record's x, y and z are written from it, so a place set in the record alone is lost at the
    // next move.
    pos.advance(course, record.speed * seconds);
    record.x = pos.x;
    record.y = pos.y;
    record.z = pos.z;
}

// The entities lie in blocks apart from their list: the lines a step reads of the one some
// steps ahead are asked for before its own, and come in while the steps between run. While the
// entity stepped has a list of logics, the lists of those ahead are asked for too, once their
// lines are in, and the list's items once the list is, unless a lone run ticks the logic.
// Inlined always: GCC takes a call that only loads and asks for lines for one without effect,
// and drops it.
constexpr int kStepsAhead = 9;
// Traced for the entity at index 9: its lines are asked for at step 0, its list of logics at step
// 4 and the list's items at step 7. Each request reads what the one before it brought in, so the
// three distances must keep falling.
constexpr int kListAhead = 5;
constexpr int kLogicsAhead = 2;

} // namespace

__attribute__((always_inline)) inline void Qx_RTC::fetchAhead(const Qx_EntityList& entities, int index)
{
    // Each distance is checked against the count, so the last steps ask for nothing beyond the
    // list.
    const int count = entities.size();
    if (index + kStepsAhead < count) {
        // The second argument of the prefetch, 1, asks for the lines to be written to, as the move
        // changes the place in them.
        const auto* lines = reinterpret_cast<const char*>(entities[index + kStepsAhead]);
        for (int line = 0; line < kSteppedLines; ++line)
            __builtin_prefetch(lines + line * 64, 1);
    }
    auto listed = [](const Qx_Entity* entity) { return entity->runs_ && !(entity->runs_ & Qx_Entity::kLoneRun); };
    // An entity without a list to step ends the look-ahead here, which spares the reads of the
    // entities ahead.
    if (!listed(entities[index]))
        return;
    if (index + kListAhead < count)
        if (const Qx_Entity* entity = entities[index + kListAhead]; listed(entity))
            __builtin_prefetch(&entity->logics);
    if (index + kLogicsAhead < count)
        if (Qx_Entity* entity = entities[index + kLogicsAhead]; listed(entity) && entity->logics.size() > 0)
            __builtin_prefetch(&entity->logics[0]);
}

// The move for callers outside the cycle's loop, such as an entity's logic. It marks the entity as
// changed, which the loop leaves out because it writes the pool slot right after its own move.
void Qx_Entity::move(double seconds)
{
    moveAlong(record_, course_, aimedAt_, pos, seconds);
    changed();
}

// The scenario owns its entities, catalog and player. An entity taken out by removeEntity() is no
// longer in the list, and clean() deletes it.
Qx_Scenario::~Qx_Scenario()
{
    for (Qx_Entity* entity : entities)
        delete entity;
    for (Qx_Entity* entry : catalog)
        delete entry;
    delete player;
}

// The first entity of the name in list order; the player is not searched. A miss is logged during
// the generated set-up alone, since later a search without a result can be an ordinary question.
Qx_Entity* Qx_Scenario::findEntity(char* name)
{
    for (Qx_Entity* entity : entities)
        if (SAMESTR(entity->getName(), name))
            return entity;
    if (settingUp)
        logLine(std::string("The runtime copy lacks entity <") + (name ? name : "") + ">: it is skipped");
    return nullptr;
}

Qx_Entity* Qx_Scenario::findEntity(int id)
{
    for (Qx_Entity* entity : entities)
        if (entity->getId() == id)
            return entity;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// The link

void Qx_SimEvents::push(const char* name, const char* text, EvtData& data)
{
    push(name, text, &data, 0);
}

// The event goes to the workstation and to the recorder, so that a replay can send it again.
// tellWorkstation() pushes straight to the link, so its events are not recorded.
void Qx_SimEvents::push(const char* name, const char* text, const void* data, int code)
{
    if (!ends)
        return;
    ends->simEvents.push(name, text, data, code, 0);
    ends->recorder.event(record_set::kFromSimulation, name, text, code, 0, data);
}

Qx_RTC::Qx_RTC() : network_(createNetwork())
{
    networks = network_.get();
    Qx_Base::network = networks;
    networks->db = &networkSection_;
    // With the link already made by another Qx_RTC, this one stops here: it reads no database and
    // makes no behaviours.
    if (ends)
        return;
    ends = new Link;
    ends->rtc = segment(rtcKey(), rtc::kSize);
    ends->upd = segment(updKey(), upd::kSize);
    // Both blocks must be there in full. Without them ends goes back to null, start() then answers
    // 0 and poll() false, which ends runLoop().
    if (!ends->rtc.holds(0, rtc::kSize) || !ends->upd.holds(0, upd::kSize)) {
        delete ends;
        ends = nullptr;
        return;
    }
    rtc_shm = reinterpret_cast<rtc_shm_t*>(ends->rtc.data);
    behaviours_ = new brx_engine::Behaviours;
    ends->simEvents.attach(ends->segments, ends->upd, "sim", sgEvtPoolSize((char*)"sim"));
    // The process id tells the workstation that the simulation is loaded, and by which process;
    // the destructor sets it back to 0.
    ends->rtc.storeRelease(rtc::kLoaded, static_cast<int32_t>(getpid()));
    int32_t state = ends->rtc.loadAcquire(rtc::kState);
    // A fresh block, or a stop or quit request left in it, has nothing to act on yet and becomes
    // stopped. A start request already waiting is kept, and the first poll() serves it.
    if (state == rtc::kFresh || state == rtc::kStopRequest || state == rtc::kQuitRequest)
        ends->rtc.storeRelease(rtc::kState, rtc::kStopped);
    readDatabase();
    // The SQL schemas are connected and their tables made or read before anything runs, in an
    // executable as in a shared object.
    if (databaseRead_) {
        schemas_.init();
        schemas_.create();
    }
}

void Qx_RTC::readDatabase()
{
    // With the runtime path /run and the database demo this reads /run/demo.rt.
    std::string path = std::string(getRuntimePath()) + "/" + (curr_db ? curr_db : "") + ".rt";
    databaseRead_ = brx_engine::readRuntimeCopy(path.c_str(), database_);
    if (!databaseRead_) {
        logLine("Cannot read the runtime copy <" + path + ">");
        return;
    }
    // The sockets open from the networks section, so it gets its own LAN part.
    networkSection_.lan = database_.lan;
    // The generated code and the runtime copy each carry a stamp, and both must come from the same
    // generation. A zero on either side means no stamp, and nothing is compared. With 200 in the
    // code and 150 in the copy, the copy is the older one.
    const long long code = generationStamp();
    const long long copy = database_.generation;
    if (!code || !copy || code == copy)
        return;
    staleCopy_ = copy < code ? "The runtime copy <" + path + "> is older than the simulation's code: generate the code again"
                             : "The simulation's code is older than its runtime copy <" + path + ">: build it again";
    // Told at once, and kept in staleCopy_, for which startScenario() refuses each start.
    tellWorkstation("_StaleCopy", staleCopy_);
}

Qx_RTC::~Qx_RTC()
{
    // The batches' clean-up code reaches the engine through qx_rtc.
    endBatches();
    batchs->clear();
    networks->feditems.clear();
    if (Qx_Base::network == networks)
        Qx_Base::network = nullptr;
    // clean() still uses the behaviours, the database and the link, so it runs before they are
    // taken down.
    clean();
    brx_engine::hmiClose(*this);
    if (databaseRead_)
        schemas_.clean();
    delete behaviours_;
    // Tested with rtc_shm as well, so that an object that set up no link leaves the one in use
    // alone. The loaded mark is cleared first, because the block goes with the link.
    if (ends && rtc_shm) {
        ends->rtc.storeRelease(rtc::kLoaded, 0);
        delete ends;
        ends = nullptr;
    }
    if (qx_rtc == this)
        qx_rtc = nullptr;
}

// Writes the name for the next start, which reads it back from the block; a run under way goes on
// unchanged.
void Qx_RTC::selectScenario(const char* name)
{
    if (ends)
        ends->rtc.setText(rtc::kScenario, rtc::kScenarioSize, name);
}

int Qx_RTC::start()
{
    if (!ends)
        return 0;
    // Each pool is attached at the first start that finds it missing, and later starts keep it.
    if (!ends->entities.attached())
        ends->entities.attach(ends->segments, ends->upd, rtEntPoolSize());
    if (!ends->simEvents.attached())
        ends->simEvents.attach(ends->segments, ends->upd, "sim", sgEvtPoolSize((char*)"sim"));
    if (!ends->guiEvents.attached())
        ends->guiEvents.attach(ends->segments, ends->upd, "gui", sgEvtPoolSize((char*)"gui"));
    // Asked before batches and scenario, as a replay makes no scenario at all.
    if (ends->rtc.int32(rtc::kLoggerMode) == rtc::kReplayRun)
        return startReplay();
    char name[rtc::kScenarioSize];
    ends->rtc.text(rtc::kScenario, rtc::kScenarioSize, name, sizeof name);
    // A start during a batch gives up the rest of that batch first, with its clean-up code.
    endBatches();
    if (ends->rtc.int32(rtc::kBatch) && database_.batchs.hasStart())
        return startBatches(name);
    return startScenario(name, false);
}

namespace {

// The highest id of the copy's entities, catalog entries and players, or the workstation's last
// id when that is higher.
int highestId(const Database& database)
{
    // Ids for entities made during the run count on from here: with a last id of 40 and a member
    // of id 57 the answer is 57, and the first one made gets 58.
    int highest = database.lastId;
    for (const ScnRep* design : database.scenarios) {
        highest = std::max(highest, design->player.id);
        for (const std::vector<EntRep*>* list : {&design->members, &design->catalog})
            for (const EntRep* entity : *list)
                highest = std::max(highest, entity->id);
    }
    return highest;
}

// The name when no running entity of the scenario has it, else the name with the id, cut first
// where both would not fit the name's field (cut after, it would be the taken name again).
std::string freeName(Qx_Scenario& scenario, const char* name, int id)
{
    bool taken = scenario.player && SAMESTR(scenario.player->getName(), name);
    for (Qx_Entity* entity : scenario.entities)
        taken = taken || SAMESTR(entity->getName(), name);
    if (!taken)
        return name;
    const std::string suffix = "_" + std::to_string(id);
    // Were the field 32 bytes, id 57 would leave 32 - 1 - 3 = 28 characters of the name, then
    // "_57" and the terminator.
    return std::string(name).substr(0, brx_engine::kNameSize - 1 - suffix.size()) + suffix;
}

} // namespace

// Answers 1 once the run is on, or 0 when it is refused. keepRecords is set for the later
// iterations of a batch, whose monitor records join those already there.
int Qx_RTC::startScenario(const char* name, bool keepRecords)
{
    int id = scenarioId(name);
    // Before the checks, so a refused start ends the previous run too.
    clean();
    const std::string named = std::string("<") + name + ">";
    if (!staleCopy_.empty())
        return refuseStart(staleCopy_);
    if (!GOTSTR(name))
        return refuseStart("No scenario is named to start");
    if (!id)
        return refuseStart("The simulation's code holds no scenario " + named + ": generate the code and build it again");
    // The generated set-up finds the scenario's entities that the runtime copy makes.
    if (!database_.find(id))
        return refuseStart("The runtime copy holds no scenario " + named + ": generate the code again");
    // The managers' INIT comes before the scenario is made.
    networks->initManagers(INIT, NULL);
    scenario = createScenario(id);
    if (!scenario)
        return refuseStart("The simulation's code makes no scenario " + named);
    scenario->setName(name);
    brx_engine::readFeatures(scenario->features, *database_.find(id));
    // Before the player and the entities, whose createBehaviours() attaches runs to what is set up
    // here.
    behaviours_->reset(database_, ends->upd, id, keepRecords);
    brx_engine::ModelRuns::running().forgetLogged();
    Player* player = static_cast<Scenario*>(scenario)->createPlayer(id);
    scenario->player = reinterpret_cast<Qx_Player*>(player);
    if (scenario->player)
        setUpPlayer(*scenario->player, database_.find(id)->player);
    createEntities(id);
    // Set before the user code below, which may make entities and so use up ids.
    lastId_ = highestId(database_);
    settingUp = true;
    setUserData(id);
    settingUp = false;
    // User code fills in the behaviours before any INIT, which can then rely on it.
    behaviours_->setUserCode();
    brx_engine::ModelRuns::running().start(clockFreq_);
    scenario->init(INIT, NULL);
    if (scenario->player)
        initAll(*scenario->player);
    for (Qx_Entity* entity : scenario->entities)
        initAll(*entity);
    simTime_ = 0;
    // The first cycle is due at once, and a lastCycle_ of 0 keeps it from reporting a rate, as
    // there is no cycle before it to measure from.
    nextCycle_ = now();
    lastCycle_ = 0;
    behaviours_->start(nextCycle_, clockFreq_, fout);
    BrindlexAmbassadorReset();
    if (ends->rtc.int32(rtc::kLoggerMode) == rtc::kRecordRun)
        startRecording(name);
    brx_engine::hmiStart(*this);
    ends->rtc.set(rtc::kSimTime, simTime_);
    // Last, and with release order: a workstation that reads the running state also sees what was
    // written to the block before it, such as the time set back.
    ends->rtc.storeRelease(rtc::kState, rtc::kRunning);
    return 1;
}

void Qx_RTC::createEntities(int scenarioId)
{
    ScnRep* design = database_.find(scenarioId);
    if (!design)
        return;
    auto* generated = static_cast<Scenario*>(scenario);
    for (EntRep* rep : design->members) {
        // A design without a class name is made as a plain Entity.
        char* cls = rep->className[0] ? rep->className : const_cast<char*>("Entity");
        auto* entity = reinterpret_cast<Qx_Entity*>(generated->createEntity(cls, TT_Entity, rep->id));
        // A class the generated code does not make is left out of the run, and the others go on.
        if (!entity)
            continue;
        entity->setName(rep->name);
        entity->scenario = scenario;
        entity->db = rep;
        // The whole record first: copied later, it would overwrite the place, speed and angles set
        // below.
        std::memcpy(&entity->record_, rep->record, sizeof entity->record_);
        // The entity is not in the list yet, so the list's size is the index it is about to get.
        brx_engine::EntityPool::placeNext(*entity, scenario->entities.size());
        entity->initPos(rep->pos);
        entity->setSpeed(rep->speed);
        entity->setHeading(rep->heading);
        entity->setPitch(rep->pitch);
        createBehaviours(*entity, *rep);
        brx_engine::ModelRuns::running().attach(*entity, *rep);
        brx_engine::PlanRuns::running().attach(*entity, *rep);
        // The way back from the design to the running object; removeEntity() and clean() set it to
        // null before the object is gone.
        rep->rt = entity;
        scenario->entities.add(entity);
    }
    // After the loop, since a unit and its members can stand in any order in the design.
    linkUnits();
}

// A simulation whose code defines no factories of its own makes no entity while running.
__attribute__((weak)) Entity* Scenario::createEntity(char*, char*, WCoord&)
{
    // The generated code's own definition replaces this weak one at link time. The null leads
    // adopt() to log the request and make nothing.
    return nullptr;
}

__attribute__((weak)) Entity* Scenario::createEntity(char*, Qx_Entity*, WCoord&)
{
    return nullptr;
}

// The design for an entity made during the run: a copy of its base's design or, without a base, of
// the catalog entry of that name. Null when no scenario runs or the source is not found.
EntRep* Qx_RTC::madeDesign(const char* catalog, Qx_Entity* base)
{
    ScnRep* design = scenario ? database_.find(scenario->getId()) : nullptr;
    const EntRep* from = !design ? nullptr : base ? base->db : design->findCatalog(catalog);
    if (!from)
        return nullptr;
    // Counted up for each design made, so an id is not given out again when its entity is removed.
    const int id = ++lastId_;
    // Its place stays its source's: a unit's members keep their places around it.
    EntRep* made = from->copyAs(id, freeName(*scenario, from->name, id).c_str());
    // A copy of a running entity is made as that entity is now.
    if (base)
        std::memcpy(made->record, &base->record_, sizeof made->record);
    std::int16_t unit = 0;
    // Copied as bytes, since the record is a byte block and the unit's id need not be aligned in
    // it.
    std::memcpy(&unit, made->record + EntRecord::unitIdAt, sizeof unit);
    made->memberOf = unit;
    // Kept with the scenario's design until clean() has deleted the entities that point to it.
    design->made.push_back(made);
    return made;
}

// The generated factory runs the entity's constructor, which gets the design through madeFrom();
// adopt() then does what createEntities() does for the entities of the start.
void Qx_RTC::newEntity(const std::string& catalog, const std::string& cls, WCoord at)
{
    auto* generated = static_cast<Scenario*>(scenario);
    adopt(reinterpret_cast<Qx_Entity*>(
              generated->createEntity(const_cast<char*>(cls.c_str()), const_cast<char*>(catalog.c_str()), at)),
          "_NewEnt of <" + catalog + ">");
}

void Qx_RTC::cloneEntity(Qx_Entity& base, const std::string& cls, double dx, double dy)
{
    auto* generated = static_cast<Scenario*>(scenario);
    // The offset is from where the base is now: a base at x 100, y 50 with dx 10 and dy 0 gives a
    // copy at 110, 50 and the same height.
    WCoord at(base.pos.x + dx, base.pos.y + dy, base.pos.z);
    adopt(reinterpret_cast<Qx_Entity*>(generated->createEntity(const_cast<char*>(cls.c_str()), &base, at)),
          std::string("_CloneEnt of <") + base.getName() + ">", &base);
}

// Brings an entity made during the run to the state a start would give it: behaviours, models and
// plans, then user code, then INIT. The source, when there is one, is the running entity it was
// cloned from.
void Qx_RTC::adopt(Qx_Entity* entity, const std::string& request, Qx_Entity* source)
{
    if (!entity) {
        brx_engine::logLine(request + ": the simulation's code makes no entity of its class");
        return;
    }
    Qx_EntityList& entities = scenario->entities;
    // The generated code enters what it makes in the scenario's list. An entity that is not there
    // takes no part in the run and is deleted.
    if (std::find(entities.begin(), entities.end(), entity) == entities.end()) {
        delete entity;
        return;
    }
    // The record was copied from the source and still holds the source's place; pos has the new
    // one.
    entity->record_.x = entity->pos.x;
    entity->record_.y = entity->pos.y;
    entity->record_.z = entity->pos.z;
    EntRep& design = *entity->db;
    design.rt = entity;
    createBehaviours(*entity, design);
    brx_engine::ModelRuns::running().attach(*entity, design);
    brx_engine::PlanRuns::running().attach(*entity, design, source);
    // The source's values go in before user code and INIT, either of which may still change them.
    if (source)
        copyValues(*source, *entity);
    for (Qx_Logic* logic : entity->logics)
        logic->setUserCode();
    for (Qx_Knowledge* knowledge : entity->knowledges)
        knowledge->setUserCode();
    brx_engine::ModelRuns::running().startLate(*entity, clockFreq_, source);
    initAll(*entity);
    behaviours_->startLate(*entity);
    // A unit's members, which its build made after it, in its source's order.
    for (int i = 0; i < entity->members.size(); ++i) {
        // Member i of the copy takes its values from member i of the source. Where the source has
        // fewer by now, the member gets null and starts from its design alone.
        Qx_Entity* from = source && i < source->members.size() ? source->members[i] : nullptr;
        adopt(entity->members[i], request, from);
    }
}

namespace {

// The behaviours of the source's list into those of the copy's, which its design made alike.
template <class Kind>
void copyAll(DArray<Kind*>& source, DArray<Kind*>& copy)
{
    // Pairs are made by place in the list and checked by name; a pair whose names differ is left
    // as its design made it.
    for (int i = 0; i < source.size() && i < copy.size(); ++i)
        if (SAMESTR(source[i]->getName(), copy[i]->getName()))
            brx_engine::copyValues(*source[i], *copy[i]);
}

} // namespace

void Qx_RTC::copyValues(Qx_Entity& source, Qx_Entity& copy)
{
    copyAll(source.logics, copy.logics);
    copyAll(source.knowledges, copy.knowledges);
}

// Takes the entity out of its unit, the list, the behaviours and the pool, in that order, but does
// not delete it.
void Qx_RTC::removeEntity(Qx_Entity& entity)
{
    if (entity.master)
        leaveUnit(*entity.master, entity);
    // The loop ends because leaveUnit() takes the member out of the list, so the next one moves to
    // the front.
    while (entity.members.size() > 0)
        leaveUnit(entity, *entity.members[0]);
    scenario->entities.remove(&entity);
    behaviours_->drop(entity);
    ends->pool.leave(ends->entities, entity);
    if (entity.db)
        entity.db->rt = nullptr;
    // Deleted by clean() and not now: the request can come from code that still runs in this
    // entity or holds a pointer to it.
    removed_.push_back(&entity);
}

// Makes the design's enabled logics and knowledge. The lists of behaviours run parallel to them by
// index and may be shorter; an item beyond their end is made without a flow.
void Qx_RTC::createBehaviours(Qx_Entity& entity, EntRep& design)
{
    for (size_t i = 0; i < design.logics.size(); ++i) {
        const brx_engine::BehaviourDef* behaviour = i < design.behaviours.size() ? &design.behaviours[i] : nullptr;
        if (behaviour && behaviour->disabled)
            continue;
        Qx_Logic* logic = createLogic(design.logics[i]);
        if (!logic)
            continue;
        logic->scenario = scenario;
        logic->entity = &entity;
        entity.logics.add(logic);
        // runs_ collects what the cycle has to step: kTics for a listed logic or knowledge, kFlows
        // for an attached behaviour. While it is zero, tic() passes stepBehaviours() by.
        entity.runs_ |= Qx_Entity::kTics;
        if (behaviour) {
            behaviours_->attach(entity, *logic, *behaviour, static_cast<int>(i));
            entity.runs_ |= Qx_Entity::kFlows;
        }
    }
    for (size_t i = 0; i < design.knowledges.size(); ++i) {
        // A disabled behaviour is not made.
        if (i < design.knowledgeBehaviours.size() && design.knowledgeBehaviours[i].disabled)
            continue;
        if (Qx_Knowledge* knowledge = createKnowledge(design.knowledges[i])) {
            knowledge->scenario = scenario;
            knowledge->entity = &entity;
            entity.knowledges.add(knowledge);
            entity.runs_ |= Qx_Entity::kTics;
            if (i < design.knowledgeBehaviours.size()) {
                behaviours_->attach(entity, *knowledge, design.knowledgeBehaviours[i], static_cast<int>(i));
                entity.runs_ |= Qx_Entity::kFlows;
            }
        }
    }
    // With one logic, no knowledge and the agreement of the behaviours, the cycle goes straight to
    // that one run and leaves the lists alone.
    if (entity.logics.size() == 1 && entity.knowledges.size() == 0 && behaviours_->runsAlone(entity, *entity.logics[0]))
        entity.runs_ |= Qx_Entity::kLoneRun;
}

// The player gets its own set-up because it is not in the entities' list: tic() steps it ahead of
// them and does not move it along its heading.
void Qx_RTC::setUpPlayer(Qx_Entity& player, EntRep& design)
{
    player.scenario = scenario;
    player.setName(design.name);
    player.db = &design;
    std::memcpy(&player.record_, design.record, sizeof player.record_);
    design.rt = &player;
    // Before the entities': the player's runs come first in the cycle, as it steps first.
    createBehaviours(player, design);
    brx_engine::ModelRuns::running().attach(player, design);
    brx_engine::PlanRuns::running().attach(player, design);
}

// The order is logics, flows, knowledge. skip says that the entity's own tic answered SKIP; it is
// passed on to the flows, while logics and knowledge tic all the same.
void Qx_RTC::stepBehaviours(Qx_Entity& entity, bool skip)
{
    if (entity.runs_ & Qx_Entity::kLoneRun) {
        // The last argument marks the lone run, which ticks the logic itself, so it is not ticked
        // here as well.
        behaviours_->run(entity, skip, true);
        return;
    }
    for (Qx_Logic* logic : entity.logics)
        logic->tic();
    // Most entities of a simulation run behaviours: laid out for them, the loop keeps the
    // logics' speed.
    if (__builtin_expect(entity.runs_ & Qx_Entity::kFlows, 1))
        behaviours_->run(entity, skip);
    for (Qx_Knowledge* knowledge : entity.knowledges)
        knowledge->tic();
}

int Qx_RTC::startBatches(const char* named)
{
    batchs->build(&database_);
    // With no batch built, this is a plain start of the named scenario. Otherwise the name serves
    // those batches whose definition gives none.
    if (batchs->batches.empty())
        return startScenario(named, false);
    batchScenario_ = named;
    batchAt_ = 0;
    return nextIteration();
}

// Starts the next iteration, of this batch or a later one: 1 when one runs, 0 when a start fails
// or the batches are done. For a batch of 2 runs, the first call does its INIT and iteration 1,
// the second iteration 2, and the third ends it and goes on to the next batch.
int Qx_RTC::nextIteration()
{
    std::vector<Qx_Batch*>& batches = batchs->batches;
    for (; batchAt_ >= 0 && batchAt_ < static_cast<int>(batches.size()); ++batchAt_) {
        Qx_Batch& batch = *batches[batchAt_];
        const brx_engine::BatchDef* def = database_.batchs.find(batch.getId());
        if (batch.iteration == 0) {
            // No definition, or a negative count, gives 0 runs: the batch then has its INIT and is
            // ended at once.
            batch.runs = def ? std::max(def->runs, 0) : 0;
            batch.init(INIT, NULL);
        }
        if (batch.iteration < batch.runs) {
            ++batch.iteration;
            const std::string& scenarioName = def && !def->scenario.empty() ? def->scenario : batchScenario_;
            // The workstation reads every iteration's records: only the first start empties the ring.
            const bool first = batchAt_ == 0 && batch.iteration == 1;
            if (!startScenario(scenarioName.c_str(), !first)) {
                endBatches();
                return 0;
            }
            // Each iteration makes a new scenario, so the batch must let go of the last one.
            batch.setScenario(scenario);
            batch.chrono.reset();
            batch.init(RESET, NULL);
            logLine("Batch <" + std::string(batch.getName()) + ">: iteration " + std::to_string(batch.iteration)
                    + " of " + std::to_string(batch.runs));
            reportBatch(batch, 1);
            const int answer = batch.tic();
            // QUIT ends all the batches. DONE, below, ends this one with the iterations it has
            // left and goes on to the next.
            if (answer == QUIT)
                break;
            if (answer != DONE) {
                // cond() is first asked after one simulated second of the iteration.
                batchSecond_ = 1;
                return 1;
            }
        }
        reportBatch(batch, -1);
        // Deleted at its end: it cleans up before the next batch starts.
        delete batches[batchAt_];
        // Null tells endBatches() that this batch has already been reported and deleted.
        batches[batchAt_] = nullptr;
    }
    logLine("The batches are done");
    stop();
    return 0;
}

void Qx_RTC::checkBatch()
{
    // cond() is asked once per simulated second, not each cycle: with steps of 0.1 s, about every
    // tenth cycle.
    if (batchAt_ < 0 || simTime_ < batchSecond_)
        return;
    // Advanced before the answer is acted on, as nextIteration() sets it back to 1 for a new
    // iteration.
    batchSecond_ += 1;
    const int answer = batchs->batches[batchAt_]->cond();
    // Here DONE ends the iteration alone, and the batch goes on with the runs it has left.
    if (answer == DONE) {
        nextIteration();
    } else if (answer == QUIT) {
        logLine("The batches are done");
        stop();
    }
}

void Qx_RTC::endBatches()
{
    // A negative index means no batch, so a repeated call, such as from stop(), does nothing.
    if (batchAt_ < 0)
        return;
    if (batchAt_ < static_cast<int>(batchs->batches.size()) && batchs->batches[batchAt_])
        reportBatch(*batchs->batches[batchAt_], -1);
    // Marked as ended before clear() runs the batches' clean-up code, so a stop() from there does
    // not come back in.
    batchAt_ = -1;
    batchs->clear();
}

// Code 1 marks the start of an iteration and carries its number as text; -1 marks the end of the
// batch and carries none.
void Qx_RTC::reportBatch(Qx_Batch& batch, int code)
{
    RuntimeMsg record("", batch.getName(), TT_Batch, code);
    record.kind = kBatchKind;
    if (code >= 0)
        record.setText(std::to_string(batch.iteration).c_str());
    behaviours_->record(record);
}

// Batches end before clean(), while the scenario their clean-up code may use still exists.
int Qx_RTC::stop()
{
    endBatches();
    clean();
    if (ends)
        ends->rtc.storeRelease(rtc::kState, rtc::kStopped);
    return 1;
}

// Ends whatever runs, in the reverse sense of a start: the users of the entities let go of them
// first, then the entities are deleted, then the designs made for them.
void Qx_RTC::clean()
{
    // The recorder and the replayer are stopped ahead of the scenario test, since a replay has no
    // scenario.
    if (ends && ends->recorder.on() && !ends->recorder.stop(simTime_))
        logLine("The recorded run was not written whole");
    if (ends)
        ends->replayer.stop();
    if (!scenario)
        return;
    brx_engine::hmiStop();
    networks->initManagers(CLEAN, NULL);
    // The designs outlive the run, so their pointers to running objects are cleared before those
    // objects go.
    for (ScnRep* design : database_.scenarios) {
        design->player.rt = nullptr;
        for (EntRep* rep : design->members)
            rep->rt = nullptr;
    }
    // Stopped while the objects its runs use still exist; clear() follows at the end, when they
    // are gone.
    behaviours_->stop();
    if (long dropped = behaviours_->dropped(); dropped > 0 && fout) {
        std::fprintf(fout, "%ld monitor records dropped\n", dropped);
        std::fflush(fout);
    }
    if (ends)
        ends->pool.clear();
    brx_engine::ModelRuns::running().clear();
    brx_engine::PlanRuns::running().clear();
    networks->feditems.forgetEntities();
    for (Qx_Entity* entity : removed_)
        delete entity;
    removed_.clear();
    delete scenario;
    scenario = nullptr;
    // After the entities, whose db points to these designs.
    for (ScnRep* design : database_.scenarios)
        design->forgetMade();
    behaviours_->clear();
}

// One cycle: 1 when it ran, 0 when there is nothing to run or a replay has reached its end.
int Qx_RTC::tic()
{
    if (ends && ends->replayer.on())
        return replayTic();
    if (!scenario || !ends)
        return 0;
    // The pool is the recorder's until it has taken the last cycle's frame.
    ends->recorder.settle();
    scenario->tic();
    // The player's own tic runs even when it is disabled; the test further down holds back its
    // behaviours, models and plans.
    const bool playerSkips = scenario->player && scenario->player->tic() == SKIP;
    behaviours_->beginCycle(now(), clockFreq_);
    brx_engine::ModelRuns& models = brx_engine::ModelRuns::running();
    brx_engine::PlanRuns& plans = brx_engine::PlanRuns::running();
    models.beginCycle();
    plans.beginCycle();
    if (scenario->player && isEnabled(*scenario->player)) {
        stepBehaviours(*scenario->player, playerSkips);
        models.step(*scenario->player);
        plans.step(*scenario->player);
    }
    // The entities the cycle started with: one made during it is stepped from the next.
    Qx_EntityList& entities = scenario->entities;
    brx_engine::EntityPool& pool = ends->pool;
    pool.beginCycle(ends->entities, entities);
    // Models and plans are attached between cycles only: asked once a cycle, not at each step.
    const bool modelsOrPlans = models.holdsAny() || plans.holdsAny();
    const int stepping = entities.size();
    const brx_engine::EntityPool::Steps steps = pool.steps();
    // The second test is for removals: if entity 3 of 10 is removed while stepping, the list ends
    // at 9 and the loop must end with it.
    for (int index = 0; index < stepping && index < entities.size(); ++index) {
        fetchAhead(entities, index);
        Qx_Entity* entity = entities[index];
        pool.stepping(*entity);
        // A disabled entity keeps its slot and does nothing.
        if (__builtin_expect(!isEnabled(*entity), 0)) {
            pool.stepped(steps, *entity, index);
            continue;
        }
        const bool skip = entity->tic() == SKIP;
        if (entity->runs_)
            stepBehaviours(*entity, skip);
        if (modelsOrPlans) {
            models.step(*entity);
            plans.step(*entity);
        }
        // move() but for its change mark: the slot is written next.
        moveAlong(entity->record_, entity->course_, entity->aimedAt_, entity->pos, integration_);
        pool.stepped(steps, *entity, index);
    }
    // After the entities, so the networks see the places of this cycle.
    networks->tic();
    networks->runManagers(simTime_);
    networks->feditems.tic();
    behaviours_->endCycle();
    brx_engine::hmiCycle(simTime_);
    // Advanced after the steps: what ran above saw the time at which the cycle began.
    simTime_ += static_cast<float>(integration_);
    ends->rtc.set(rtc::kSimTime, simTime_);
    double at = now();
    // The rate is that of the last interval: 0.02 s between two cycles reports 50. The test leaves
    // out the first cycle and a zero interval.
    if (lastCycle_ > 0 && at > lastCycle_)
        ends->rtc.set(rtc::kRate, static_cast<int32_t>(std::lround(1.0 / (at - lastCycle_))));
    lastCycle_ = at;
    // Between the steps of two cycles, so a request that makes or removes an entity does not
    // change the list while it is walked.
    drainGuiEvents();
    // The pool's cycle is closed before the recorder takes the frame from it.
    ends->pool.endCycle(ends->entities, entities);
    ends->recorder.cycle(simTime_, ends->entities.pool(), ends->pool.slotsInUse(entities));
    ends->simEvents.flush();
    // Last: an iteration's end starts the scenario afresh.
    checkBatch();
    return 1;
}

void Qx_RTC::drainGuiEvents()
{
    while (const EvtItem* item = ends->guiEvents.pop()) {
        Event event = {};
        qx_strcpy(event.name, item->name);
        qx_strcpy(event.text, item->text);
        event.code = item->code;
        event.arg = item->argument;
        std::memcpy(event.data, item->data, sizeof event.data);
        ends->recorder.event(record_set::kFromWorkstation, event.name, event.text, event.code, event.arg, event.data);
        // A replay has no scenario to react, so its events go to replayEvent() alone.
        if (ends->replayer.on()) {
            replayEvent(event);
            continue;
        }
        // What is not a command for an entity is tried as a request; either way the scenario and
        // the behaviours get the event as well.
        if (!entityCommand(event.name, item->data))
            entityRequest(event.name, item->data);
        scenario->react(&event);
        behaviours_->take(event);
    }
}

// For events raised inside the simulation: they go straight to the behaviours, and neither the
// recorder nor the scenario's react() gets them from here.
void Qx_RTC::raise(const Event& event)
{
    if (behaviours_)
        behaviours_->take(event);
}

void Qx_RTC::informGUI(const char* title, const char* text)
{
    logLine(title ? title : "");
    inform(title, text);
}

void Qx_RTC::inform(const char* title, const char* text)
{
    // Zero-filled and one byte spared, so a text that is too long is cut and still terminated.
    char data[evt::kDataSize] = {};
    if (text)
        std::strncpy(data, text, sizeof data - 1);
    sim_events.push(title, "", data, 1000);
    // Sent at once, so the message also arrives when no cycle follows.
    if (ends)
        ends->simEvents.flush();
}

namespace {

// The run-control state (RTC_Idle .. RTC_Started) of the workstation's state word.
int runControlState(int32_t word)
{
    // Stop and quit requests look the same from outside, and a fresh, stopped or unknown word
    // counts as idle.
    switch (word) {
    case rtc::kStartRequest: return RTC_Starting;
    case rtc::kRunning: return RTC_Started;
    case rtc::kPauseRequest: return RTC_Pausing;
    case rtc::kPaused: return RTC_Paused;
    case rtc::kResumeRequest: return RTC_Resuming;
    case rtc::kStopRequest:
    case rtc::kQuitRequest: return RTC_Stopping;
    default: return RTC_Idle;
    }
}

} // namespace

int Qx_RTC::getSimMode() const
{
    return ends ? runControlState(ends->rtc.loadAcquire(rtc::kState)) : RTC_Idle;
}

void Qx_RTC::timeStart()
{
    // Makes the next cycle due now, so time spent before this call is not made up for.
    nextCycle_ = now();
}

// A simulation without the OpenGL view's source draws nothing.
__attribute__((weak)) void Qx_RTC::drawView() {}

// One turn of the loop; false tells runLoop() to end, for want of a link or on a quit request.
bool Qx_RTC::poll()
{
    if (!ends)
        return false;
    brx_engine::hmiPoll(*this, now(), clockFreq_);
    if (ends->replayer.on())
        followSeek();
    // Read once, so that the federate and the switch below act on the same state.
    const int32_t state = ends->rtc.loadAcquire(rtc::kState);
    // The federate follows every state but the run, whose cycles drive it.
    if (state != rtc::kRunning)
        BrindlexAmbassadorState(runControlState(state));
    switch (state) {
    case rtc::kStartRequest:
        start();
        break;
    case rtc::kPauseRequest:
        // The request is answered by the new state, in which no cycle runs until a resume, stop or
        // quit.
        ends->rtc.storeRelease(rtc::kState, rtc::kPaused);
        break;
    case rtc::kResumeRequest:
        // The schedule starts afresh, so the pause does not count as lateness.
        nextCycle_ = now();
        ends->rtc.storeRelease(rtc::kState, rtc::kRunning);
        break;
    case rtc::kStopRequest:
        stop();
        break;
    case rtc::kQuitRequest:
        BrindlexAmbassadorExit();
        return false;
    case rtc::kRunning:
        // At maximum speed the schedule is passed by, and each poll runs a cycle.
        if (ends->rtc.int32(rtc::kMaxSpeed) || now() >= nextCycle_) {
            // The speed factor stretches the period: above 1 slower, below 1 faster.
            float factor = ends->rtc.get<float>(rtc::kSpeed);
            // At 10 cycles a second, a factor of 2 gives 0.2 s a cycle and 0.5 gives 0.05 s. Zero
            // or less counts as 1, which also keeps the period above zero.
            double period = (factor > 0 ? factor : 1.0f) / clockFreq_;
            // Lateness is made up for by one period at most. With a period of 0.1, a cycle due at
            // 10.0 and run at 12.0 sets the next to 11.9, not 10.1, so a long halt is not followed
            // by a burst of 20 cycles.
            nextCycle_ = std::max(nextCycle_ + period, now() - period);
            tic();
            drawView();
            return true;
        }
        break;
    default:
        break;
    }
    // Reached when no cycle ran: the short sleep keeps the waiting loop from taking up a whole
    // processor core.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// ---------------------------------------------------------------------------------------
// Recorded runs

namespace {

// The database's name: the last part of its path.
std::string databaseName()
{
    const char* path = getDatabasePath();
    const char* slash = path ? std::strrchr(path, '/') : nullptr;
    const char* backslash = path ? std::strrchr(path, '\\') : nullptr;
    // Either separator counts, whichever comes last: both "data/demo" and "data\demo" give "demo".
    const char* last = std::max(slash, backslash);
    return last ? last + 1 : path ? path : "";
}

// The data block's snapshot time and restored name.
constexpr size_t kSnapshotSeconds = 0;
// Both are byte offsets into an event's data; the name fills the block from byte 4 to its end.
constexpr size_t kRestoreName = 4;

} // namespace

void Qx_RTC::startRecording(const char* scenarioName)
{
    std::string why;
    // A recording that cannot start is logged, and the run goes on without it.
    if (!ends->recorder.start(database_.logger, databaseName(), scenarioName, static_cast<int32_t>(std::time(nullptr)), why))
        logLine("The run is not recorded: " + why);
}

// Replays the record the workstation chose. No scenario is made: the replayer writes its frames
// straight into the pool the workstation reads.
int Qx_RTC::startReplay()
{
    clean();
    std::string why;
    if (!ends->replayer.start(database_.logger, databaseName(), ends->rtc.int32(rtc::kReplayRecord), why)) {
        logLine("The run cannot be replayed: " + why);
        ends->rtc.storeRelease(rtc::kState, rtc::kStopped);
        return 0;
    }
    simTime_ = 0;
    nextCycle_ = now();
    lastCycle_ = 0;
    // Cleared so that a seek already asked for in the block counts as a new one at the next poll.
    seekState_ = 0;
    seekTime_ = 0;
    ends->replayer.show(simTime_, ends->entities);
    ends->rtc.set(rtc::kSimTime, simTime_);
    ends->rtc.storeRelease(rtc::kState, rtc::kRunning);
    return 1;
}

int Qx_RTC::replayTic()
{
    // The replay advances by the same step as a run, so the speed factor and the pause in poll()
    // work on it unchanged.
    simTime_ += static_cast<float>(integration_);
    // The replay ends where its recording ended.
    if (simTime_ > ends->replayer.duration()) {
        stop();
        return 0;
    }
    ends->replayer.show(simTime_, ends->entities);
    // Recorded events go into the ring as the bytes they were, without passing through push()
    // again.
    ends->replayer.sendEvents(simTime_, [](const unsigned char* event) { ends->simEvents.ring().push(event); });
    ends->rtc.set(rtc::kSimTime, simTime_);
    drainGuiEvents();
    ends->simEvents.flush();
    return 1;
}

void Qx_RTC::followSeek()
{
    // A seek asked anew, or a seek time moved since: the pool shows that time at once.
    const int state = ends->rtc.int32(rtc::kReplaySeekState);
    const int at = ends->rtc.int32(rtc::kReplaySeekTime);
    // Asked at 30 and then unchanged, a seek acts once. A move to 31 acts again while the state is
    // not zero, and so does a new request for 30 after the state was something else in between.
    const bool asked = state != 0 && (at != seekTime_ || (state == rtc::kSeekAsked && seekState_ != rtc::kSeekAsked));
    seekState_ = state;
    if (!asked)
        return;
    seekTime_ = at;
    // A time outside the recording shows its first or last moment.
    simTime_ = std::clamp(static_cast<float>(at), 0.0f, ends->replayer.duration());
    ends->replayer.show(simTime_, ends->entities);
    // The events jump along with the time, so that the next sendEvents() goes on from the new
    // place.
    ends->replayer.jumpEvents(simTime_);
    ends->rtc.set(rtc::kSimTime, simTime_);
}

// Handles the two events a replay knows, saving a snapshot and restoring one; others are passed
// over.
void Qx_RTC::replayEvent(const Event& event)
{
    const std::string folder = getSnapshotPath() ? getSnapshotPath() : "";
    std::string why;
    if (std::strcmp(event.name, "__Snapshot") == 0) {
        int32_t seconds = 0;
        std::memcpy(&seconds, event.data + kSnapshotSeconds, sizeof seconds);
        char scenarioName[rtc::kScenarioSize];
        ends->rtc.text(rtc::kScenario, rtc::kScenarioSize, scenarioName, sizeof scenarioName);
        // The scenario demo at 90 seconds is saved as "demo_90".
        const std::string name = std::string(scenarioName) + "_" + std::to_string(seconds);
        if (!ends->replayer.snapshot(folder, name, simTime_, why))
            logLine("Snapshot not saved: " + why);
    } else if (std::strcmp(event.name, "__Restore") == 0) {
        // One byte longer than the part of the data it takes, and zero-filled, so a name that
        // fills the block to its end is still terminated.
        char name[sizeof event.data - kRestoreName + 1] = "";
        std::memcpy(name, event.data + kRestoreName, sizeof name - 1);
        float at = 0;
        if (!ends->replayer.restore(folder, name, at, why)) {
            logLine("Snapshot not restored: " + why);
            return;
        }
        // The replay goes on from the snapshot's own time, so the pool, the events and the block
        // must all follow it.
        simTime_ = at;
        ends->replayer.show(simTime_, ends->entities);
        ends->replayer.jumpEvents(simTime_);
        ends->rtc.set(rtc::kSimTime, simTime_);
    }
}

// ---------------------------------------------------------------------------------------
// The loop

void watchStopSignals()
{
    // Zeroed flags leave out SA_RESTART, so a blocking system call may return early with EINTR on
    // a stop signal. The handler stays installed after its first call.
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// After a stop signal the engine ends by that signal, once it has cleaned up, so that its
// parent learns which signal ended it; else 0.
int endStatus()
{
    if (const int signal = stopSignal) {
        // Ending by a signal skips the flush of a normal exit, so it is done here.
        std::fflush(nullptr);
        // Without the default action back in place, raise() would just run onStopSignal() again
        // and the process would go on.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return 0;
}

int runLoop()
{
    brx_engine::Presence workstation(brx_engine::launchingWorkstation());
    std::string gone;
    // Tested each time round, as the engine's destructor sets qx_rtc to null, also when other code
    // deletes it.
    while (qx_rtc) {
        if (stopSignal) {
            // The handler may have deleted the engine itself; then nothing is left to clean up
            // here.
            if (ctrlHandler && ctrlHandler(0) && !qx_rtc)
                return endStatus();
            break;
        }
        if (ends && !workstation.there(ends->rtc.loadAcquire(rtc::kPresent), now(), &gone)) {
            logLine(gone + ": the simulation ends");
            // The next workstation finds no run left in the block.
            ends->rtc.storeRelease(rtc::kState, rtc::kStopped);
            break;
        }
        if (!qx_rtc->poll())
            break;
    }
    // The global exit code runs while the engine still exists; deleting the engine then ends the
    // batches and cleans up the run.
    globalInit(EXIT, NULL);
    delete qx_rtc;
    return endStatus();
}
