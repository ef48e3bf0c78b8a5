#pragma once

// Constants, records and table rows of the generated code.

#include <cstddef>
#include <cstdint>

#include "model/entities/EntRecord.h"

// Phases of init and the results of tic.
inline constexpr int INIT = 1;
inline constexpr int CLEAN = 2;
inline constexpr int EXIT = 3;
inline constexpr int RESET = 4;
inline constexpr int START = 5;
inline constexpr int PAUSE = 6;
inline constexpr int RESUME = 7;
inline constexpr int STOP = 8;
inline constexpr int ENABLE = 9;
inline constexpr int DISABLE = 10;
inline constexpr int ENTITY_FOCUS = 11;
inline constexpr int ENTITY_UNFOCUS = 12;
inline constexpr int SNAPSHOT = 13;
inline constexpr int RESTORE = 14;
inline constexpr int REBUILD = 15;
inline constexpr int ADD_ENTITY = 16;
inline constexpr int DEL_ENTITY = 17;
inline constexpr int TIME_JUMP = 18;
inline constexpr int RESIZE = 19;
inline constexpr int DONE = 0;
inline constexpr int AGAIN = 1;
inline constexpr int ALL = -1;
inline constexpr int QUIT = -2;
inline constexpr int YES = 1;
inline constexpr int NO = 0;
inline constexpr int ON = 1;
inline constexpr int OFF = 0;
// Further results: an action's RESTART, ABORT ending a flow, an entity's SKIP of its behaviours.
inline constexpr int ABORT = -3;
inline constexpr int RESTART = -4;
inline constexpr int SKIP = -5;
// Results of a federation item's tic and react: done for now, go on, go on with the next.
inline constexpr int LEAVE = 0;
inline constexpr int PROCEED = 1;
inline constexpr int CONTINUE = 2;

// The phases of a scenario's draw: before and after its entities are drawn.
inline constexpr int BEFORE_DRAW = 1;
inline constexpr int AFTER_DRAW = 2;
// The modes the map-drawing libraries are called with, the workstation's codes of the same
// calls: draw, a graphics record, the run stopped, the scenario cleaned up.
inline constexpr int DRW_MAIN = 0;
inline constexpr int GFX_CALL = 13;
inline constexpr int GFX_STOP = 15;
inline constexpr int GFX_CLEAN = 16;

// The state the simulation leaves when it ends.
inline constexpr int RTC_Terminated = 2;

// Object kinds of the runtime objects.
inline constexpr int TT_Logic = 1;
inline constexpr int TT_Entity = 14;
inline constexpr int TT_Player = 15;
inline constexpr int TT_Scenario = 17;
inline constexpr int TT_Component = 18;
inline constexpr int TT_Knowledge = 28;
inline constexpr int TT_DataModel = 40;
inline constexpr int TT_Simulink = 105;
inline constexpr int TT_GlStudio = 106;
inline constexpr int TT_FedItem = 110;
inline constexpr int TT_Pdu = 55;
inline constexpr int TT_CigiPkt = 127;
inline constexpr int TT_StnMsg = 125;

// The run-control states of the runtime controller.
enum { RTC_Idle, RTC_Stopping, RTC_Starting, RTC_Pausing, RTC_Paused, RTC_Resuming, RTC_Started };

// The monitor's trace kinds.
inline constexpr int EE_HLA = 1;
inline constexpr int EE_4586 = 2;
// The kind and diagram of a STANAG 4586 message's trace line.
inline constexpr int NSTNMSG = 125;
inline constexpr int DNETWORK = 19;

// The event code of a message window on the workstation, and the size of its text.
inline constexpr int Evt_Inform = 1000;
inline constexpr int MESSAGE_SIZE = 256;

// The phase a user class's own constructor runs its init with.
inline constexpr int _INIT = 0;

// Kinds of event data.
inline constexpr int T_Ptr = 1;

// Operations of a remote-control action.
enum { EA_UpdSpeed = 1, EA_UpdHeading, EA_UpdAltitude, EA_UpdPitch, EA_UpdRoll, EA_UpdPosition };

// The data block of an event: 264 bytes.
union EvtData {
    struct __attribute__((packed)) {
        int32_t id;
        int32_t slot;
        int32_t unit;
        char name[80];
        char base[80];
        float x;
        float y;
        float z;
    } new_ent;
    struct __attribute__((packed)) {
        int32_t id;
        int32_t oper;
        char name[80];
        char text[128];
        char value[12];
        float f1;
        float f2;
    } action;
    struct {
        char value[MESSAGE_SIZE];
    } message;
    unsigned char bytes[264];
};
static_assert(sizeof(EvtData) == 264, "the data block of an event record");
static_assert(offsetof(EvtData, new_ent.name) == 12 && offsetof(EvtData, new_ent.base) == 92);
static_assert(offsetof(EvtData, new_ent.x) == 172 && offsetof(EvtData, new_ent.z) == 180);
static_assert(offsetof(EvtData, action.oper) == 4 && offsetof(EvtData, action.name) == 8);
static_assert(offsetof(EvtData, action.text) == 88 && offsetof(EvtData, action.value) == 216);
static_assert(offsetof(EvtData, action.f1) == 228 && offsetof(EvtData, action.f2) == 232);

// One event as the rings carry it.
struct Event {
    Event() = default;
    // An event of the name whose data block holds the pointer (kind T_Ptr); the origin is the
    // database the raiser belongs to, kept by no field.
    Event(const char* eventName, int kind, void* pointer, void* origin);

    char name[32];
    char text[80];
    int code;
    int arg;
    // The data block: its bytes as edata() gives them (an event raised with a pointer holds
    // that pointer), and its typed view.
    union {
        unsigned char data[sizeof(EvtData)];
        EvtData block;
    };

    int isName(const char* other) const
    {
        for (int i = 0; i < 32; ++i) {
            if (name[i] != other[i])
                return 0;
            if (!name[i])
                return 1;
        }
        return other[32] == '\0';
    }
};

// User data handed to init.
struct MData {
    MData(int kind, void* data) : kind(kind), data(data) {}
    int kind;
    void* data;
};

// The entity record of the pool under the names of the generated code. A packed struct over
// the shared record (the runtime code writes its fields directly), each offset checked
// against EntRecord.
struct __attribute__((packed)) EntityExport {
    int32_t id;
    int32_t slot;
    int32_t color;
    int16_t is_frozen;
    unsigned char status[20];
    int16_t free;
    unsigned char kinds[10];
    int16_t member_of;
    int16_t source;
    float speed;
    float heading;
    float pitch;
    float roll;
    double x;
    double y;
    double z;
    float lat;
    float lon;
    float alt;
};
static_assert(sizeof(EntityExport) == EntRecord::kSize);
static_assert(offsetof(EntityExport, slot) == EntRecord::indexAt);
static_assert(offsetof(EntityExport, is_frozen) == 12);
static_assert(offsetof(EntityExport, free) == EntRecord::freeAt);
static_assert(offsetof(EntityExport, member_of) == EntRecord::unitIdAt);
static_assert(offsetof(EntityExport, speed) == EntRecord::speedAt);
static_assert(offsetof(EntityExport, heading) == EntRecord::headingAt);
static_assert(offsetof(EntityExport, x) == EntRecord::xAt && offsetof(EntityExport, z) == EntRecord::zAt);
static_assert(offsetof(EntityExport, alt) == EntRecord::altAt);

// The run-time control block. A packed struct rather than per-field accessors, because the
// generated code assigns its members by name; each offset is checked below.
struct __attribute__((packed)) rtc_shm_t {
    int32_t sim_mode;
    unsigned char logger[16];
    int32_t batch;
    int32_t sim;
    int32_t gui;
    unsigned char rest[156 - 32];
};
typedef rtc_shm_t rtc_shm_block;
static_assert(offsetof(rtc_shm_t, sim_mode) == 0);
static_assert(offsetof(rtc_shm_t, batch) == 20);
static_assert(offsetof(rtc_shm_t, sim) == 24);
static_assert(offsetof(rtc_shm_t, gui) == 28);
static_assert(sizeof(rtc_shm_t) == 156);

// Table rows of the generated tables.
struct ListTbl {
    int used;
    int id;
    char* name;
};
typedef ListTbl LogicTbl;
typedef ListTbl KnowledgeTbl;
typedef ListTbl ScenarioTbl;
typedef ListTbl ModelTbl;
typedef ListTbl ComponentTbl;
typedef ListTbl DataModelTbl;
typedef ListTbl SimulinkTbl;
typedef ListTbl GlStudioTbl;

// A routine's row: also the class it belongs to.
struct RoutineTbl {
    int used;
    int id;
    char* name;
    char* className;
};

struct ItemTbl {
    int used;
    int id;
    char* name;
    char* group;
};
typedef ItemTbl ContextTbl;
typedef ItemTbl TaskTbl;
typedef ItemTbl StateTbl;
typedef ItemTbl ActionTbl;
typedef ItemTbl LinkTbl;
typedef ItemTbl ChoiceTbl;
typedef ItemTbl SplitterTbl;
typedef ItemTbl DelayTbl;
typedef ItemTbl WatcherTbl;
typedef ItemTbl SynchroTbl;
typedef ItemTbl GroupTbl;

struct PointTbl {
    int used;
    int type;
    int id;
    char* name;
    char* group;
    int ptype;
    int pid;
};
