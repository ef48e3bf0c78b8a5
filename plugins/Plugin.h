#pragma once

// Not built yet: the 25 map-drawing plug-in calls of the database, kept in its ".plg" file.
// None is bound; the plug-ins subsystem replaces it.

#include "database/EmptySection.h"

class Draw;
class ScnRep;

class Plugin final : public EmptySection {
public:
    Plugin() : EmptySection("the map-drawing plug-ins") {}

    // Unloads and resets every call.
    void clear() {}
    // The ".plg" file: read only when missing or empty, written empty.
    int load(const char* path) const { return loadFile(path); }
    int save(const char* path) const { return saveFile(path); }
    // The event call (the 24th), with a drawing, a scenario and an event code, when bound.
    void sendEvent(Draw*, ScnRep*, int) {}

    // The 25 calls, indexed 0 to 24; none is bound until the plug-ins load.
    using Call = int (*)(Draw* draw, void* data, int mode);
    static constexpr int kGridDraw = 7;
    static constexpr int kRNavDraw = 10;
    static constexpr int kMeshDraw = 11;
    static constexpr int kWindDraw = 12;
    static constexpr int kRoadDraw = 13;
    static constexpr int kScenDraw = 14;
    static constexpr int kFlightPlanDraw = 15;
    static constexpr int kOrbitDraw = 16;
    static constexpr int kExtraDraw = 17;
    static constexpr int kGfxDraw = 18;
    static constexpr int kOvrlyDraw = 19;
    static constexpr int kEntList = 20;
    static constexpr int kEntDraw = 21;
    static constexpr int kPlanDraw = 22;
    static constexpr int kEditor3D = 23;
    static constexpr int kCalls = 25;
    // The slot's answer, 0 when it is not bound.
    int call(int slot, Draw* draw, void* data, int mode) const
    {
        return bound(slot) ? calls[slot](draw, data, mode) : 0;
    }
    bool bound(int slot) const { return slot >= 0 && slot < kCalls && calls[slot]; }
    Call calls[kCalls] = {};
    // The sum of the calls' load-status codes, 0 when all loaded; nothing loads yet.
    int loadErrors() const { return failedLoads; }
    int failedLoads = 0;
    // The simulation-side function of a slot that is in use (its library named); null for a
    // slot not in use: none is until the plug-ins load.
    const char* simFunction(int) const { return nullptr; }
};
