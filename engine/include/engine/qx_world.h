#pragma once

// The world, plug-in and HMI names of the generated code: roads and meshes with their cost
// functions, winds, features, sprites, the SQL schemas, the HMI window and the orbits.

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/qx_array.h"
#include "engine/qx_roads.h"

class Qx_Entity;
class Entity;

// Meshes: a node of a mesh grid and the three mesh kinds made from their design object.
class TagNode {
public:
    int getWeight() const { return weight; }
    int x = 0;
    int y = 0;
    int weight = 10;
};
inline bool isDiagonal(const TagNode* f, const TagNode* t) { return f->x != t->x && f->y != t->y; }
typedef int (*MoveCostFunc)(TagNode*, TagNode*, Entity*);
class MeshRep {
public:
    int getId() const { return id; }
    void setRuntimeOwner(void* owner) { runtimeOwner = owner; }
    int id = 0;
    void* runtimeOwner = nullptr;
};
class Qx_Mesh {
public:
    explicit Qx_Mesh(MeshRep* design) : db(design) {}
    virtual ~Qx_Mesh() = default;
    void setMoveCostFunc(MoveCostFunc function) { costFunc = function; }
    MeshRep* db;
    MoveCostFunc costFunc = nullptr;
};
class Qx_MshMatl : public Qx_Mesh {
public:
    using Qx_Mesh::Qx_Mesh;
};
class Qx_MshProx : public Qx_Mesh {
public:
    using Qx_Mesh::Qx_Mesh;
};
class Qx_MshUser : public Qx_Mesh {
public:
    using Qx_Mesh::Qx_Mesh;
};

// Winds made from their design objects.
class WindArea {
public:
    int getId() const { return id; }
    int id = 0;
};
class WindTube : public WindArea {};
class Qx_WindArea {
public:
    Qx_WindArea(int id, WindArea* design) : id(id), db(design) {}
    int id;
    WindArea* db;
};
class Qx_WindTube {
public:
    Qx_WindTube(int id, WindTube* design) : id(id), db(design) {}
    int id;
    WindTube* db;
};

// Features and sprites of the plug-ins.

// A feature plug-in's manager in the run: the plug-in's header derives its manager class, which
// the generated createFeature makes under the plug-in's name, one for each scenario.
class FeatureMgr {
public:
    FeatureMgr(const char* managerName, void* database, void* events) : database(database), events(events)
    {
        std::snprintf(name, sizeof name, "%s", managerName ? managerName : "");
    }
    virtual ~FeatureMgr() = default;
    FeatureMgr(const FeatureMgr&) = delete;
    FeatureMgr& operator=(const FeatureMgr&) = delete;

    // Reads its features from what the plug-in's saveRuntime wrote, and only that; false when it
    // cannot.
    virtual bool readRuntime(FILE* in) = 0;

    char name[80];
    void* database;
    void* events;
};

// A scenario's feature managers, owned.
class Qx_FeatureMgrs {
public:
    // The manager of the name, or null.
    FeatureMgr* findMgr(const char* managerName) const
    {
        for (const std::unique_ptr<FeatureMgr>& manager : managers)
            if (std::strcmp(manager->name, managerName) == 0)
                return manager.get();
        return nullptr;
    }
    // Takes the manager; null is ignored.
    void addList(FeatureMgr* manager)
    {
        if (manager)
            managers.emplace_back(manager);
    }

    std::vector<std::unique_ptr<FeatureMgr>> managers;
};

// The generated factory of the feature plug-ins' managers; the engine's own makes none.
FeatureMgr* createFeature(char* name);

class SpriteMgr;
class Sprite;
// A scenario's features: the managers read from its runtime parts, then build, generated, makes
// one for each plug-in of the simulation the copy had none of.
class Qx_Features {
public:
    void build();
    void draw() {}
    std::unique_ptr<Qx_FeatureMgrs> db = std::make_unique<Qx_FeatureMgrs>();
};
class OpenGlLib;
// An input of the HMI window: a key typed, a mouse button pressed or released (the wheel's turns
// are buttons 3 and 4), the mouse moved with a button held (drag) or without; at the window's
// pixel with y upwards, as the sprites draw.
struct HmiInput {
    enum Kind { Key, Press, Release, Drag, Move };
    Kind kind = Key;
    int key = 0;
    int button = 0;
    int x = 0;
    int y = 0;
    bool alt = false;
    bool shift = false;
    bool ctrl = false;
};
// A sprite in the run: started and stopped with the scenario, updated each of its cycles, drawn
// into the HMI window, handed the window's input.
class Qx_Sprite {
public:
    virtual ~Qx_Sprite() = default;
    virtual void start() {}
    virtual void stop() {}
    virtual void update(float) {}
    virtual void draw(OpenGlLib*) {}
    // Non-zero when the sprite takes the input: no sprite under it gets it then.
    virtual int onEvent(const HmiInput&) { return 0; }
    char name[80] = "";
};
struct SpriteTbl {
    int used;
    int id;
    int type;
    int manager;
    int flags;
    char* name;
};

// The SQL schemas of the simulation: the generated code defines the three methods, which the
// engine calls at start-up (init, create) and at the end (clean).
class Qx_SqlDb {
public:
    void init();
    void create();
    void clean();
    bool ready = false;
};
// A row of the generated schema table.
struct SqlDbTbl {
    int used;
    int id;
    const char* name;
};

namespace brx_engine {
// The password of the SQL connection to host as user: BRINDLEX_SQL_PASSWORD when it is set,
// else the user's password file's entry, else "". Valid until the next call.
const char* sqlPassword(const char* host, const char* user);
}
inline const char* qx_sqlPassword(const char* host, const char* user)
{
    return brx_engine::sqlPassword(host, user);
}

// The HMI runtime window; the generated code defines its four methods. The HMI runtime
// (geometry.h) draws the sprites and hands them the window's input calls, which go nowhere
// without it.
class HmiRep;
// The phases of a panel's or window's event code beyond the init phases.
inline constexpr int ON_OPEN = 20;
inline constexpr int ON_CLOSE = 21;
class Qx_Hmi {
public:
    virtual ~Qx_Hmi() = default;
    struct Keys {
        bool alt = false;
        bool shft = false;
        bool ctrl = false;
    };

    void initiate();
    void close();
    void onEvent(int panel, int window, int phase);
    void display();

    void selectWinPanel(int panel) { winPanel = panel; }
    void selectHudPanel(int panel) { hudPanel = panel; }
    bool silentKeyboard() const { return silent_; }
    void silentKeyboard(bool on) { silent_ = on; }
    virtual void keyboard(unsigned char) {}
    // GLUT's button, state and window pixel (y downwards).
    virtual void mouseDown(int, int, int, int) {}
    virtual void mouseMove(int, int) {}
    virtual void mousePassiveMove(int, int) {}
    virtual void mouseWheel(int, int, int) {}
    // The sprites drawn into the window: the HMI runtime's.
    virtual void draw() {}
    void resize(int, int) {}

    HmiRep* db = nullptr;
    int dx = 0;
    int dy = 0;
    int win = 0;  // the GLUT window, 0 before it is made
    int init_x = 0;
    int init_y = 0;
    Keys keybd;
    int active_tool = 0;
    int mouse = 0;
    int mselect = 0;
    int slctd_area = 0;
    int lzoom_area = 0;
    int winPanel = 0;
    int hudPanel = -1;

private:
    bool silent_ = false;
};

class Qx_RTC;
namespace brx_engine {
// The HMI runtime of a simulation whose code holds the HMI (geometry.h): the engine opens it once
// it runs, starts and stops its sprites with the scenario, updates them each cycle, shows the
// window at the clock's rate and closes it at the end.
class HmiRuntime {
public:
    virtual void openHmi(Qx_RTC& rtc) = 0;
    virtual void startSprites() = 0;
    virtual void stopSprites() = 0;
    virtual void updateSprites(float time) = 0;
    virtual void showHmi() = 0;
    virtual void closeHmi(Qx_RTC& rtc) = 0;

protected:
    ~HmiRuntime() = default;
};
// The runtime the engine drives from now; null for none.
void installHmi(HmiRuntime* runtime);
} // namespace brx_engine

// An orbit from a two-line element set.
class OrbitTLE {
public:
    int update();
};
