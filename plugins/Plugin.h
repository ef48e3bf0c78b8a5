#pragma once

// The database's 25 map-drawing plug-in calls, their default libraries and their ".plg" file.

#include <bitset>

#include "plugins/PlugFunc.h"

class Draw;
class ScnRep;

class Plugin final {
public:
    // The newest file version this program reads and the one it writes.
    static constexpr int kFileVersion = 490;

    // Every slot named by its call, nothing loaded: a set never read writes the names it reads
    // back.
    Plugin();
    ~Plugin() { clear(); }
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // Every slot rebound to its default call name and library (none for 17, 23 and 24).
    void setDefaults();
    // Unloads every slot and empties its library name; call names stay.
    void clear();
    // The defaults, then the file's records: 1 read, 0 when it cannot be opened or its path is
    // longer than fileName (a log line), -1 for a version newer than kFileVersion (a log line;
    // the defaults stand).
    int read(const char* path);
    // Version 490 and the 27 records, through a safe save: 1 written, 0 with the previous file
    // left as it was.
    int write(const char* path);
    // The event call (the 24th), with a drawing, a scenario and an event code, when bound.
    void sendEvent(Draw*, ScnRep*, int) {}

    // The 25 calls, indexed 0 to 24.
    using Call = PlugFunc::Call;
    static constexpr int kRasterDraw = 0;
    static constexpr int kWebMapDraw = 1;
    static constexpr int kArcInfoDraw = 2;
    static constexpr int kOpenFltDraw = 3;
    static constexpr int kNavChartDraw = 4;
    static constexpr int kWireFrameDraw = 5;
    static constexpr int kSvgMapDraw = 6;
    static constexpr int kGridDraw = 7;
    static constexpr int kElevDraw = 8;
    static constexpr int kCoastDraw = 9;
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
    static constexpr int kGlobeView = 24;
    static constexpr int kCalls = 25;
    // The slot's answer, 0 when it is not bound.
    int call(int slot, Draw* draw, void* data, int mode) const
    {
        return bound(slot) ? calls[slot].call(draw, data, mode) : 0;
    }
    bool bound(int slot) const { return slot >= 0 && slot < kCalls && calls[slot].function; }
    PlugFunc calls[kCalls];
    int version = 0;
    char fileName[256] = "";
    // The sum of the calls' load statuses, 0 when every slot is bound or has no library.
    int loadErrors() const
    {
        int sum = 0;
        for (const PlugFunc& slot : calls)
            sum += slot.status;
        return sum;
    }
    // The simulation-side function of a slot that is in use, its call name when its library is
    // named; else null.
    const char* simFunction(int slot) const
    {
        return slot >= 0 && slot < kCalls && calls[slot].libName[0] ? calls[slot].callName : nullptr;
    }

private:
    // Copies a non-empty path into fileName; false, with a log line, when it does not fit.
    bool takeFileName(const char* path);
    // setDefaults for the slots not kept.
    void setDefaultsBut(const std::bitset<kCalls>& kept);
    // The file's records, as read answers; read marks the slots they bound.
    int readRecords(const char* path, std::bitset<kCalls>& read);
};
