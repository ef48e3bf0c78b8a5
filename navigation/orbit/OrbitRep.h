#pragma once

// An orbit of the navigation data: one satellite's Keplerian elements, propagated by the
// two-body orbit of the kit, and the ground track computed from them around a date, which the
// map's orbit plug-in draws. The orbit list of the navigation section owns it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/WCoord.h"
#include "database/NoPointObj.h"

class EntRep;
class IOrbit;
class OrbitList;
class cSatellite;
struct cEciTime;

struct Vec3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// One point of a track.
struct OrbData {
    // The flat map position (kind 0) of a geodetic point: degrees, altitude in km; a longitude
    // beyond ±180 is brought back first.
    static WCoord mapPosition(double latitude, double longitude, double altitudeKm);

    WCoord position;       // flat map metres
    float eci[3] = {};     // ECI position, km
    Vec3f velocity;        // ECI velocity, km/s
    float offset = 0.0f;   // the point's date minus the track's date, days
};

class OrbitRep : public NoPointObj {
public:
    static constexpr int kType = 131;

    OrbitRep(OrbitList* owner, int x, int y, const char* name);
    // A copy of the source (see copyOrbitTo).
    explicit OrbitRep(OrbitRep* source);
    OrbitRep(const OrbitRep&) = delete;
    OrbitRep& operator=(const OrbitRep&) = delete;
    // Has the entity forget the orbit, then releases the propagator and the track.
    ~OrbitRep() override;

    void clear() override {}
    void save(FILE* file) override;
    // The record of a file version; 0 when a line is cut short (logged with the place).
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    // Selected when the icon point lies strictly inside.
    int selectInRect(int x1, int y1, int x2, int y2) override;
    // Unselects: the list does the hit tests of orbits.
    Base* pointedBy(int x, int y, int mode) override;
    OrbitRep* clone() override;
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint*) override {}
    // The orbit for its type or any type while selected.
    Base* getSelectedOfType(int filter) override;
    void resetModified() override;
    // Set-up and the track at the current scenario's date; without a scenario the entity is
    // validated and 1 returned.
    int refresh() override;
    void generate(FILE*, int) override {}

    // The track around a Julian date: 1 when computed, 0 without propagator or date.
    virtual int computeTrack(double julianDate);
    // Builds the two-body propagator and the satellite and reads the derived values back: 1;
    // 0, with neither kept, for the two-line kind or elements without an ellipse.
    virtual int setUpPropagator();
    // Every field and the track; the target then has no propagator, satellite or entity.
    virtual void copyOrbitTo(OrbitRep* target);

    int computeAtScenarioTime();
    // Reads the orbit from "<folder><base>.orb", or "<data>/shared/<base>.orb" for a bare name,
    // with a fresh id: 1; 0, the orbit unchanged, for a missing file, another type, a newer
    // version or a broken record (logged).
    int importFile(const char* path);
    // Empties the track, forgets its date, and deletes the propagator and the satellite.
    void release();

    std::vector<OrbData> track;
    int16_t runtimeCreated = 0;
    int16_t spare = 0;
    int16_t visible = 1;
    int16_t revolutions = 1;
    int16_t trackPlacement = 1;  // 0 centred, 1 at 1/3, 2 at the start, 3 at the end
    int16_t propagatorKind = 0;  // 0 two-body, else two-line elements
    int32_t iconX = 0;
    int32_t iconY = 0;
    double semiMajor = 20000.0;
    double eccentricity = 0.0003;
    double inclination = 28.4;
    double argPerigee = 288.35;
    double raan = 204.0;
    double meanAnomaly = 18.17;
    double perigee = 0.0;
    double apogee = 0.0;
    double period = 0.0;
    double semiMinor = 0.0;
    double meanMotion = 0.0;
    double trueAnomaly = 0.0;
    double epoch = 2451545.0;
    std::unique_ptr<IOrbit> propagator;
    OrbitList* list = nullptr;   // the owner list, not owned
    EntRep* entity = nullptr;    // not owned
    double trackDate = 0.0;
    std::unique_ptr<cSatellite> satellite;  // over the propagator

protected:
    // Empties the track and fills it with a point for each step of the window of the period
    // around the date, from the state stateAt answers at the step's Julian date; no state
    // leaves the point out. What stateAt raises ends the sweep and passes on.
    void sweepTrack(double julianDate, double orbitPeriod,
                    const std::function<std::optional<cEciTime>(double)>& stateAt);
};
