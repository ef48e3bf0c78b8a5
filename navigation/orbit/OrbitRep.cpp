/*
 * Turns an orbit's elements into a series of track points and reads and writes its record.
 * setUpPropagator puts the elements and the epoch into a two-body propagator, and computeTrack
 * then samples it through sweepTrack, so set-up has to come first; refresh runs the two in that
 * order. Loading and copying fill fields without building a propagator, which is why importFile
 * ends with resetModified and its refresh. The sampling takes its states from a callback, so a
 * derived orbit can supply another source.
 */
#include "navigation/orbit/OrbitRep.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/TokenFile.h"
#include "database/MainHooks.h"
#include "database/SqlExchange.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "navigation/orbit/OrbitList.h"
#include "navigation/orbit/Geo.h"
#include "navigation/orbit/KitException.h"
#include "navigation/orbit/Satellite.h"
#include "navigation/orbit/TwoBody.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;
// 250 points a period, never closer than a second.
constexpr double kStepOfPeriod = 0.004;
constexpr double kLeastStep = 1.0;

// The window of a track in seconds around its date.
std::pair<double, double> trackWindow(int placement, double span)
{
    // With a span of 6000 s, placement 1 gives -2000 to 4000, placement 2 gives 0 to 6000 and
    // placement 3 gives -6000 to 0. Placement 0 and unknown values are centred, -3000 to 3000.
    switch (placement) {
    case 1:
        return {-span / 3.0, 2.0 * span / 3.0};
    case 2:
        return {0.0, span};
    case 3:
        return {-span, 0.0};
    default:
        return {-span / 2.0, span / 2.0};
    }
}

} // namespace

WCoord OrbData::mapPosition(double latitude, double longitude, double altitudeKm)
{
    // One turn at most is taken off or added: 190 becomes -170. A longitude beyond ±540 would
    // still be out of range afterwards.
    if (longitude > 180.0)
        longitude -= 360.0;
    else if (longitude < -180.0)
        longitude += 360.0;
    WCoord position(WC_LLA, latitude, longitude, altitudeKm * 1000.0);
    position.convert(WC_XYZ);
    return position;
}

OrbitRep::OrbitRep(OrbitList* owner, int x, int y, const char* name)
    : NoPointObj(kType, name), iconX(x), iconY(y), list(owner)
{
}

OrbitRep::OrbitRep(OrbitRep* source) : NoPointObj(kType, source->name)
{
    source->copyOrbitTo(this);
}

OrbitRep::~OrbitRep()
{
    // The entity's link is cleared only if it still points here, as it may have been given another
    // orbit since. The entity itself must be alive, or this pointer already null.
    if (entity && entity->orbit == this)
        entity->orbit = nullptr;
    release();
}

// The order and grouping of the numbers are the file format and must match what load reads for the
// newest version.
void OrbitRep::save(FILE* file)
{
    BaseObj::save(file);
    saveNumbers(file, visible, revolutions, trackPlacement, iconX, iconY);
    saveNumbers(file, raan, perigee, apogee, eccentricity, inclination, period);
    // The constant 0.0 fills the place of the float that load reads into dropped.
    saveNumbers(file, spare, propagatorKind, 0.0);
    saveNumbers(file, meanAnomaly, meanMotion, semiMajor, semiMinor, argPerigee);
    saveNumbers(file, trueAnomaly, epoch);
}

int OrbitRep::load(FILE* file, int version)
{
    clear();
    if (!BaseObj::load(file, version))
        return 0;
    if (loadNumbers(file, visible, revolutions, trackPlacement, iconX, iconY) != 5)
        return readFailure(file, "the orbit's display line");
    if (loadNumbers(file, raan, perigee, apogee, eccentricity, inclination, period) != 6)
        return readFailure(file, "the orbit's node, altitudes, eccentricity, inclination and period");
    // Older records have no mean motion; the field then keeps its value until setUpPropagator
    // derives it from the elements.
    if (version < kVersionOrbitMeanMotion) {
        if (loadNumbers(file, spare, propagatorKind, meanAnomaly, semiMajor, semiMinor, argPerigee) != 6)
            return readFailure(file, "the orbit's kind, anomaly and axes");
    } else {
        // The value is read just to move past it, so that the next line starts at the mean
        // anomaly.
        float dropped = 0.0f;
        const bool kind = version >= kVersionOrbitDroppedFloat
                              ? loadNumbers(file, spare, propagatorKind, dropped) == 3
                              : loadNumbers(file, spare, propagatorKind) == 2;
        if (!kind)
            return readFailure(file, "the orbit's kind");
        if (loadNumbers(file, meanAnomaly, meanMotion, semiMajor, semiMinor, argPerigee) != 5)
            return readFailure(file, "the orbit's anomaly, mean motion and axes");
    }
    // One version is excepted by name because its records carry no epoch. Where none is read, the
    // epoch stays as it was, J2000 on a new orbit.
    if (version >= kVersionOrbitEpoch && version != kVersionOrbitWithoutEpoch) {
        const bool read = version >= kVersionOrbitTrueAnomaly ? loadNumbers(file, trueAnomaly, epoch) == 2
                                                              : loadNumbers(file, epoch) == 1;
        if (!read)
            return readFailure(file, "the orbit's epoch");
    }
    return 1;
}

void OrbitRep::translate(int dx, int dy)
{
    iconX += dx;
    iconY += dy;
}

void OrbitRep::moveTo(CanvasPoint point)
{
    iconX = point.x;
    iconY = point.y;
}

int OrbitRep::selectInRect(int x1, int y1, int x2, int y2)
{
    const int inside = x1 < iconX && iconX < x2 && y1 < iconY && iconY < y2 ? 1 : 0;
    select(inside);
    return inside;
}

Base* OrbitRep::pointedBy(int, int, int)
{
    select(0);
    return nullptr;
}

OrbitRep* OrbitRep::clone()
{
    return new OrbitRep(this);
}

Base* OrbitRep::getSelectedOfType(int filter)
{
    return (filter == kType || filter == kAnyType) && selected >= 1 ? this : nullptr;
}

void OrbitRep::resetModified()
{
    BaseObj::resetModified();
    refresh();
}

// The result of the set-up is not needed: a refused one leaves no propagator, and computeTrack
// then answers 0.
int OrbitRep::refresh()
{
    setUpPropagator();
    if (currentScenario)
        return computeTrack(currentScenario->startDate());
    if (entity)
        entity->runValidation();
    return 1;
}

int OrbitRep::computeTrack(double julianDate)
{
    track.clear();
    trackDate = julianDate;
    // A date of 0 stands for no date; computeAtScenarioTime passes it when there is no scenario.
    // The old track is gone by then, so a refusal leaves an empty one.
    if (!propagator || julianDate == 0.0)
        return 0;
    try {
        sweepTrack(julianDate, propagator->period(),
                   [&](double date) { return std::optional(propagator->positionAt(date)); });
    } catch (const cKitException& e) {
        guiLogPrintf("Orbit <%s>: no track: %s\n", name, e.what());
        // sweepTrack appends point by point, so an exception can leave part of a track behind; it
        // is dropped rather than drawn.
        track.clear();
        return 0;
    }
    return 1;
}

void OrbitRep::sweepTrack(double julianDate, double orbitPeriod,
                          const std::function<std::optional<cEciTime>(double)>& stateAt)
{
    track.clear();
    trackDate = julianDate;
    // A period of 6000 s gives a step of 24 s and about 251 points for one revolution, both ends
    // included. A period of 100 s would give 0.4 s and is raised to 1 s.
    const double step = std::max(kStepOfPeriod * orbitPeriod, kLeastStep);
    const auto [from, to] = trackWindow(trackPlacement, revolutions * orbitPeriod);
    // Converting a negative or non-finite number to size_t is undefined, hence the test. With
    // negative revolutions the loop below does not start either; with 0 it yields the single point
    // at the date.
    if (std::isfinite(to - from) && to >= from)
        track.reserve(static_cast<size_t>((to - from) / step) + 2);
    // The cursor counts seconds from the track's date while date is a Julian date in days; both
    // move by the same step.
    double date = julianDate + from / kSecondsPerDay;
    for (double cursor = from; cursor <= to; cursor += step) {
        const std::optional<cEciTime> state = stateAt(date);
        // The date moves on before the state is tested, so that a point left out does not put it
        // behind the cursor.
        date += step / kSecondsPerDay;
        if (!state)
            continue;
        const cGeo geo(*state, kWgs84);
        OrbData& point = track.emplace_back();
        point.eci[0] = static_cast<float>(state->position.x);
        point.eci[1] = static_cast<float>(state->position.y);
        point.eci[2] = static_cast<float>(state->position.z);
        point.velocity = {static_cast<float>(state->velocity.x), static_cast<float>(state->velocity.y),
                          static_cast<float>(state->velocity.z)};
        point.position = OrbData::mapPosition(geo.latitude * kRadToDeg, geo.longitude * kRadToDeg, geo.altitude);
        // The difference is stored because a float near 2451545 has steps of 0.25 day, far too
        // coarse to tell neighbouring points apart.
        point.offset = static_cast<float>(state->date.date() - julianDate);
    }
}

int OrbitRep::setUpPropagator()
{
    if (propagatorKind != 0) {
        // The satellite was built over the propagator, so it goes first, here and wherever both
        // are dropped.
        satellite.reset();
        propagator.reset();
        return 0;
    }
    // An existing two-body propagator is kept and given the new elements, so a satellite built
    // over it can stay as well.
    auto* twoBody = dynamic_cast<cTwoBody*>(propagator.get());
    if (!twoBody) {
        satellite.reset();
        auto made = std::make_unique<cTwoBody>(kWgs84, name);
        twoBody = made.get();
        propagator = std::move(made);
    }
    if (!satellite)
        satellite = std::make_unique<cSatellite>(*propagator, kWgs84);
    bool accepted = std::isfinite(epoch) && epoch >= 0.0;
    if (accepted) {
        twoBody->elementEpoch = cJulian(epoch);
        accepted = twoBody->setElements(semiMajor, eccentricity, inclination, argPerigee, raan, meanAnomaly);
    }
    // Dropping both makes computeTrack answer 0 instead of sweeping with elements that were
    // refused. The derived fields below keep their former values.
    if (!accepted) {
        guiLogPrintf("Orbit <%s>: the elements and epoch describe no ellipse\n", name);
        satellite.reset();
        propagator.reset();
        return 0;
    }
    // These fields are results: whatever was loaded or typed into them is overwritten by each
    // successful set-up.
    perigee = twoBody->perigee();
    apogee = twoBody->apogee();
    period = twoBody->period();
    semiMinor = twoBody->semiMinor();
    meanMotion = twoBody->meanMotion();
    trueAnomaly = twoBody->trueAnomalyAtEpoch();
    return 1;
}

// The fields are listed by hand, so a new one must be added here or copies lose it. The track
// comes along with its date, but the target needs its own setUpPropagator before it can compute
// another.
void OrbitRep::copyOrbitTo(OrbitRep* target)
{
    BaseObj::copyTo(target);
    target->track = track;
    target->runtimeCreated = runtimeCreated;
    target->spare = spare;
    target->visible = visible;
    target->revolutions = revolutions;
    target->trackPlacement = trackPlacement;
    target->propagatorKind = propagatorKind;
    target->iconX = iconX;
    target->iconY = iconY;
    target->semiMajor = semiMajor;
    target->eccentricity = eccentricity;
    target->inclination = inclination;
    target->argPerigee = argPerigee;
    target->raan = raan;
    target->meanAnomaly = meanAnomaly;
    target->perigee = perigee;
    target->apogee = apogee;
    target->period = period;
    target->semiMinor = semiMinor;
    target->meanMotion = meanMotion;
    target->trueAnomaly = trueAnomaly;
    target->epoch = epoch;
    target->list = list;
    target->trackDate = trackDate;
    target->satellite.reset();
    target->propagator.reset();
    target->entity = nullptr;
}

int OrbitRep::computeAtScenarioTime()
{
    return computeTrack(currentScenario ? currentScenario->startDate() : 0.0);
}

int OrbitRep::importFile(const char* path)
{
    const std::string file = exchangePath(path, "orb");
    FILE* in = std::fopen(file.c_str(), "r");
    if (!in)
        return 0;
    int version = 0;
    bool read = readFileHeader(in, file.c_str(), kType, &version);
    // A trial orbit reads the record first, so that a broken one changes nothing.
    const long start = std::ftell(in);
    if (read) {
        OrbitRep trial(list, iconX, iconY, name);
        read = trial.load(in, version) && std::fseek(in, start, SEEK_SET) == 0;
    }
    if (read)
        read = load(in, version);
    std::fclose(in);
    if (!read)
        return 0;
    // The refresh in here rebuilds the propagator from the elements just read; the name and the id
    // from the file are replaced afterwards, as they may belong to another orbit.
    resetModified();
    if (list)
        setName(list->newName(this).c_str());
    newId();
    return 1;
}

void OrbitRep::release()
{
    track.clear();
    trackDate = 0.0;
    satellite.reset();
    propagator.reset();
}
