#pragma once

// A flight plan: a named list of flight points in flight order, held by the flight-plan list of
// the navigation section. While a run goes on it is sent to the simulation as the
// "__FlightPlan" events and keeps the entities the simulation reports flying it.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "core/Array.h"
#include "core/WCoord.h"
#include "database/NoPointObj.h"
#include "navigation/flightplan/FlightPoint.h"

class FPlanList;
class RNavDb;
class TerrainRep;
struct EvtItem;
struct RNavProcLeg;

// The procedure code of a final approach, after those of the navigation database.
inline constexpr std::int16_t kProcFinal = 114;

// An entity flying a plan, as the simulation last reported it.
struct FltEntData {
    char name[80] = {};
    WCoord pos;             // flat
    float speed = 0;        // m/s
    float altitude = 0;     // metres
    std::int32_t leg = 0;   // index of the point flown to
    std::int16_t holders = 0; // run-time windows showing it
    std::int16_t stale = 0;   // 1 once the followers changed
};

// The records of the "__FlightPlan" sequence and of the reports of code 1005.
namespace fplan_event {
inline constexpr const char* kName = "__FlightPlan";
inline constexpr int kPushCode = 1001;
inline constexpr int kReportCode = 1005;
inline constexpr int kPointKind = 18;
inline constexpr int kPlanKind = 20;
inline constexpr int kStartKind = 17;
inline constexpr int kStopKind = 19;
inline constexpr std::size_t kId = 0;
inline constexpr std::size_t kType = 4;
inline constexpr std::size_t kKind = 8;
inline constexpr std::size_t kPlanName = 12;
inline constexpr std::size_t kPlanNameSize = 80;
inline constexpr std::size_t kLine = 92;
inline constexpr std::size_t kLineSize = 128;
inline constexpr std::size_t kPos = 220;
static_assert(kPlanName + kPlanNameSize == kLine && kLine + kLineSize == kPos);
} // namespace fplan_event

class FlightPlan final : public NoPointObj {
public:
    static constexpr int kType = 119;
    // Pixels within which a click hits a leg.
    static constexpr float kLegHitDistance = 6.0f;
    // The list's pick mode in which a click on the map hands the position to the dialog.
    static constexpr int kPickPosition = 8;

    // Receives the latitude and longitude (degrees) a click picks in position mode: the
    // flight-plan dialog's; none until it is built.
    static std::function<void(double lat, double lon)> positionReceiver;
    // Closes the run-time flight-plan windows showing the plan; installed with their form.
    static std::function<void(FlightPlan*)> closeRuntimeWindow;

    FlightPlan(FPlanList* owner, RNavDb* database, int x, int y, const char* name);
    explicit FlightPlan(FlightPlan* source);
    // The run-time windows on the plan close first.
    ~FlightPlan() override;
    FlightPlan(const FlightPlan&) = delete;
    FlightPlan& operator=(const FlightPlan&) = delete;

    // Point operations; each ends in renumber.
    void insertAfter(FlightPoint* point, FlightPoint* added);
    int moveUp(FlightPoint* point);
    int moveDown(FlightPoint* point);
    // With ask, offers to delete the whole procedure of the point first.
    void removePoint(FlightPoint* point, int ask);
    // Deletes the points linked to the navigation record; their number.
    int forget(const void* record);
    using Base::forget;
    void propagate(const FlightPoint* point);
    // Where the leg of the point at the index ends: its terminator position for FC, FD, CR and
    // VR, its fix for the others.
    const WCoord& legPoint(int index) const;
    static bool endsAtTermPos(int code);
    // HA, HF and HM: a holding, flown round its racetrack.
    static bool isHold(int code);
    // Relinks every point (FlightPoint::relink without force), then the legs and times.
    void relinkAll(MissingRecord missing = MissingRecord::Repair);
    void unselectPoints();
    FltEntData* findFollower(const char* entityName) const;
    int hasFollower(const Root* entity) const;
    // A window starts or stops showing a follower; one taken out of the plan meanwhile is
    // deleted when its last holder lets go.
    void holdFollower(FltEntData* follower);
    void releaseFollower(FltEntData* follower);

    // The end points the legs' codes construct (FD, FC, CR, VR, RF, holds), then renumber; a
    // construction without a crossing sets the point's leg error.
    void computeTerminators();
    // Tracks, distances and times from the point at start on, from the follower's position,
    // speed and altitude when given; then reproject.
    void computeTimes(int start, const FltEntData* follower);
    // The angle at every point between its legs in and out, 180 at the ends.
    void computeTurnAngles();
    // The screen positions on the terrain, the current scenario's when none is given.
    void reproject(TerrainRep* terrain);
    // Inserts the legs of the airport point's procedure (111 SID, 112 STAR, 113 approach, 114
    // final approach) that its runway and transition take; the plan owns the airport point from
    // here, and one it does not insert is deleted. 0 for any other code.
    int insertProcedure(FlightPoint* airport, int code);
    // Fills the point from the leg and relinks it; 0 when the leg is refused.
    int fillFromProcLeg(FlightPoint* airport, FlightPoint* point, const RNavProcLeg* leg);
    // "RW" and a number: a transition for a runway.
    static int isRunwayTransition(const char* transition);
    // Whether the transition is the runway's: "RW" and its ident, or "RWnnB" for a runway nn
    // with a suffix L, C or R (both, centre and left or right).
    static bool isTransitionOf(const char* transition, const char* runway);
    int isSid(const FlightPoint* point) const;
    int isStar(const FlightPoint* point) const;
    int isAppr(const FlightPoint* point) const;
    int isFinal(const FlightPoint* point) const;
    // Asks whether to delete the whole procedure of the point: Yes deletes it (0), No the point
    // alone (1); 0, nothing deleted, for a point of no procedure.
    int deleteProcedure(FlightPoint* point);

    // The "__FlightPlan" events while the simulation runs or is paused.
    void pushToSim();
    // A report of code 1005 from the simulation.
    void onRuntimeEvent(const EvtItem& event);

    // The flight-plan files: native (.fpl), exchange (.xml), simplified (.txt) and X-Plane
    // (.fms, read only). A name with a folder part ('\\' read as '/') names the file in that
    // folder, a bare name the file in the data folder's shared folder; the format's extension
    // replaces the name's. The writers ask before replacing a file and answer 1 when written.
    // The readers answer 1 when read, 0 when the file is missing or not of the format, the plan
    // then as it was, and -1 (.txt, .fms) when a point stayed unlinked; a plan read is
    // relinked, renumbered, named apart from the other plans of its list and given a fresh id.
    static std::string filePath(const char* name, const char* ext);
    int writeFpl(const char* name);
    int readFpl(const char* name);
    int writeXml(const char* name);
    int readXml(const char* name);
    int writeTxt(const char* name);
    int readTxt(const char* name);
    int readFms(const char* name);

    int newId() override;
    void clear() override;
    void save(FILE* file) override;
    // 0, logged with the place, when the record is broken; the plan then holds no point.
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    FlightPlan* clone() override;
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint*) override {}
    Base* getSelectedOfType(int filter) override;
    // relinkAll, then renumber.
    void fixAfterLoad(MissingRecord missing = MissingRecord::Repair);
    int renumber();
    const char* checkErrors() override;
    const char* checkWarnings() override;
    void generate(FILE*, int) override {}
    void runStop();
    void unselect() override;
    BaseObj* findById(int filter, int objectId) override;
    BaseObj* findByIdOnly(int objectId) override;
    void copyTo(BaseObj* other) override;

    DArray<FlightPoint> points;
    DArray<FltEntData> followers;
    FPlanList* list = nullptr; // the owner list
    RNavDb* rnav = nullptr;    // the navigation database of the section; may be none
    std::int16_t rtCreated = 0;
    std::int16_t show = 1;
    std::int32_t x = 0;
    std::int32_t y = 0;

private:
    DArray<FltEntData> held_; // taken out while a window holds them
    void deleteFollower(FltEntData* follower);
    void takeReport(FltEntData& follower, const EvtItem& event);
    int indexOf(const FlightPoint* point) const;
    // The points of a simplified or X-Plane file in place of the plan's, their end points and
    // links to the records the database holds set: 1, or -1 when a point stayed unlinked.
    int takeListedPoints(DArray<FlightPoint>& read);
    // Relink (no record added to the database), renumber, the name (made unique on the list)
    // and a fresh id.
    void endImport(const char* name);
    // Whether a point of the procedure bears the point's name.
    int hasProcedurePoint(const FlightPoint* point, int code) const;
};
