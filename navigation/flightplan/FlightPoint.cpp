/*
 * Saves and loads one flight-plan point, ties it to the navigation database, tests it for screen
 * hits and sends it to the simulator. load fills the fields but sets no link; relink then finds
 * the record by refKind, name and icao, may add or move it, and ends in update, which copies the
 * record's position back to the point. Those three fields therefore have to be right before relink
 * runs, and a new runway takes effect at the next update. save and load go through the fields in
 * the same order.
 */
#include "navigation/flightplan/FlightPoint.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "launch/LinkBytes.h"
#include "launch/RtEvents.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/RNavDb.h"

namespace {

// The PT_ code is the index into this table, so the order must follow the codes: HM, the last of
// the 23, is 22. The assertion below catches a wrong number of texts but not two that have changed
// places.
constexpr const char* kCodeTexts[] = {"IF", "TF", "RF", "CF", "FC", "FD", "CR", "VR", "PI", "HA", "HF", "FA",
                                      "DF", "FM", "CA", "CD", "CI", "AF", "VA", "VD", "VI", "VM", "HM"};
constexpr int kCodeCount = static_cast<int>(std::size(kCodeTexts));
static_assert(kCodeCount == PT_HM + 1);

// Stands in the file for a point without a remark, so a remark that is exactly this word reads
// back as none.
constexpr const char* kNoRemark = "NULL";

// The next string token into a field; false, logged with the place, at the end of the file.
template <std::size_t N>
bool loadField(FILE* file, char (&field)[N], const char* point, const char* what)
{
    const char* token = loadString(file);
    if (!*token && std::feof(file)) {
        readFailure(file, what);
        return false;
    }
    FlightPoint::cutInto(field, token, point, what);
    return true;
}

// The flat position of geodetic degrees at height 0.
WCoord flatOf(double lat, double lon)
{
    WCoord position(WC_LLA, lat, lon, 0);
    position.toFlat();
    return position;
}

// Places a record's latitude, longitude and world position at the point's position.
template <class Record>
void placeAt(Record* record, const WCoord& pos)
{
    record->lat = pos.getLat();
    record->lon = pos.getLon();
    // Height 0: the record stays on the ground, and the point's own height is not passed on to it.
    record->link.world = flatOf(record->lat, record->lon);
}

} // namespace

FlightPoint::FlightPoint(FlightPlan* owner) : NoPointObj(kType, owner ? owner->name : nullptr)
{
    plan = owner;
}

FlightPoint::FlightPoint(FlightPoint* source) : NoPointObj(kType, source->name)
{
    source->copyTo(this);
}

const char* FlightPoint::codeText(int code)
{
    return code >= 0 && code < kCodeCount ? kCodeTexts[code] : "??";
}

void FlightPoint::setCode(const char* text)
{
    for (int code = 0; code < kCodeCount; ++code)
        if (strSame(text, kCodeTexts[code])) {
            terminator = code;
            return;
        }
}

bool FlightPoint::isPathTerminator(const char* text)
{
    for (const char* code : kCodeTexts)
        if (std::strcmp(code, text) == 0)
            return true;
    return false;
}

int FlightPoint::isCode(const char* text) const
{
    return strSame(codeText(), text) ? 1 : 0;
}

void FlightPoint::copyTo(BaseObj* other)
{
    BaseObj::copyTo(other);
    // Another kind of object, or the point itself, gets no more than the base part; the cast below
    // relies on this.
    if (other == this || other->type != kType)
        return;
    auto* target = static_cast<FlightPoint*>(other);
    static_cast<FlightPointFields&>(*target) = *this;
    target->remark_.set(remark_);
}

FlightPoint* FlightPoint::clone()
{
    return new FlightPoint(this);
}

void FlightPoint::save(FILE* file)
{
    BaseObj::save(file);
    saveNumbers(file, terminator, overfly, procedure, way);
    // The height of termPos is not written; load starts from a fresh WCoord and fills in x and y.
    saveNumbers(file, termPos.x, termPos.y, termDistance, termBearing, termRadius, termAltitude);
    for (const char* text : {icao, desc, runway, SidStar, via})
        saveString(file, text);
    pos.save(file);
    saveNumbers(file, frequency, speed, track);
    saveNumbers(file, distance, altitude, eta, refKind);
    saveString(file, remark_ ? remark_.get() : kNoRemark);
}

int FlightPoint::load(FILE* file, int version)
{
    termPos = WCoord();
    if (!BaseObj::load(file, version))
        return 0;
    // Older records keep the reference kind in the type that BaseObj::load reads; it moves to
    // refKind, and the object gets its own type back.
    if (version < kVersionFPointOwnType) {
        refKind = type;
        type = kType;
    }
    if (loadNumbers(file, terminator, overfly, procedure, way) != 4)
        return readFailure(file, "the flight point's code, fly-over, procedure and turn side");

    // The radius is present in two separate ranges of versions, with a gap between them where it
    // is absent; via below works alike. The test decides whether 6 or 5 numbers are read: one too
    // many or too few would shift the tokens that follow.
    const bool radius = (version >= kVersionFPointTermRadius && version < kVersionFPointGap)
                        || version >= kVersionFPointTermRadiusAgain;
    double x = 0, y = 0;
    const bool terms = radius ? loadNumbers(file, x, y, termDistance, termBearing, termRadius, termAltitude) == 6
                                    && allFinite(termRadius)
                              : loadNumbers(file, x, y, termDistance, termBearing, termAltitude) == 5;
    if (!terms || !allFinite(x, y, termDistance, termBearing, termAltitude))
        return readFailure(file, "the flight point's terminator position, distance, bearing and altitude");
    termPos.x = x;
    termPos.y = y;

    const bool hasVia = (version >= kVersionFPointVia && version < kVersionFPointGap)
                        || version >= kVersionFPointViaAgain;
    if (!loadField(file, icao, name, "ICAO code") || !loadField(file, desc, name, "description")
        || !loadField(file, runway, name, "runway") || !loadField(file, SidStar, name, "procedure")
        || (hasVia && !loadField(file, via, name, "transition")))
        return 0;
    if (!pos.load(file) || !allFinite(pos.x, pos.y, pos.z))
        return readFailure(file, "the flight point's position");
    if (loadNumbers(file, frequency, speed, track) != 3 || !allFinite(frequency, speed, track))
        return readFailure(file, "the flight point's frequency, speed and track");
    const bool timed = version >= kVersionFPointRefKind ? loadNumbers(file, distance, altitude, eta, refKind) == 4
                                                        : loadNumbers(file, distance, altitude, eta) == 3;
    if (!timed || !allFinite(distance, altitude, eta))
        return readFailure(file, "the flight point's distance, altitude, time and reference kind");

    const char* text = loadString(file);
    if (!*text && std::feof(file))
        return readFailure(file, "the flight point's remark");
    remark_.set(std::strcmp(text, kNoRemark) == 0 ? nullptr : text);
    if (refKind == RNAV_RUNWAY && !runway[0])
        runwayFromName();
    return 1;
}

void FlightPoint::runwayFromName()
{
    const char* text = name;
    while (*text == ' ')
        ++text;
    // Leading blanks and "RW" go: " RW16L" gives "16L", while "16L" is taken as it stands.
    cutInto(runway, strStartsWith(text, "RW") ? text + 2 : name, name, "runway");
}

// Sets link from refKind, name and icao; a record not found is added only under Repair. With
// force, a navaid, waypoint or airport found is moved to the point's position; without it, just a
// newly added one is placed there. Without a database nothing changes, the old link included.
void FlightPoint::relink(RNavDb* rnav, int force, MissingRecord missing)
{
    if (!rnav)
        return;
    // Doubles as the sign that a record was added, which the placing below tests.
    std::string message;
    auto repair = [&](const char* what) {
        message = std::string("Fixing missing ") + what + " <" + name + ">";
        if (plan && plan->list)
            ++plan->list->repairCount;
    };
    const bool repairs = missing == MissingRecord::Repair;
    switch (refKind) {
    case RNAV_NAVAID: {
        GeoRefNavaid* navaid = rnav->findNavaid(name, icao);
        if (!navaid && repairs && (navaid = rnav->addNavaid(name, icao)))
            repair("Navaid");
        if (navaid && (force || !message.empty()))
            placeAt(navaid, pos);
        link = navaid;
        break;
    }
    case RNAV_WAYPOINT: {
        GeoRefWaypoint* waypoint = rnav->findWaypoint(name, icao);
        if (!waypoint && repairs && (waypoint = rnav->addWaypoint(name, icao)))
            repair("Waypoint");
        if (waypoint && (force || !message.empty()))
            placeAt(waypoint, pos);
        link = waypoint;
        break;
    }
    case RNAV_HOLDING: {
        GeoRefHolding* holding = rnav->findHolding(name, icao);
        if (!holding && repairs && (holding = rnav->addHolding(name, icao))) {
            repair("Holding");
            // The holding itself is not placed here. What gets the point's position is the navaid
            // added as its fix, when neither a navaid nor a waypoint with these codes exists.
            if (!rnav->findNavaid(name, icao) && !rnav->findWaypoint(name, icao))
                if (GeoRefNavaid* fix = rnav->addNavaid(name, icao)) {
                    repair("Fix");
                    placeAt(fix, pos);
                }
        }
        link = holding;
        break;
    }
    case RNAV_AIRPORT: {
        GndRefAirport* airport = rnav->findAirport(name, icao);
        if (!airport && repairs && (airport = rnav->addAirport(name, icao)))
            repair("Airport");
        if (airport && (force || !message.empty()))
            placeAt(airport, pos);
        link = airport;
        break;
    }
    default:
        link = nullptr;
        break;
    }
    if (!message.empty())
        guiLogPrintf("%s: %s\n", plan ? plan->name : name, message.c_str());
    // Also run when no record was found: update then keeps pos but can still copy it to termPos.
    update(rnav);
}

bool FlightPoint::onEarth(double lat, double lon, float altitude, float speed)
{
    // The limits themselves pass: latitude 90 is accepted, 90.1 is not.
    return allFinite(lat, lon, altitude, speed) && std::fabs(lat) <= 90 && std::fabs(lon) <= 180;
}

bool FlightPoint::onEarth() const
{
    WCoord geodetic = pos;
    geodetic.convert(WC_LLA);
    return onEarth(geodetic.x, geodetic.y, altitude, speed);
}

void FlightPoint::update(RNavDb* rnav)
{
    switch (refKind) {
    case RNAV_NAVAID:
        if (link)
            pos = static_cast<GeoRefNavaid*>(link)->link.world;
        break;
    case RNAV_WAYPOINT:
        if (link)
            pos = static_cast<GeoRefWaypoint*>(link)->link.world;
        break;
    case RNAV_HOLDING:
        // Processing places a holding at its fix.
        if (link && static_cast<GeoRefHolding*>(link)->link.ref)
            pos = static_cast<GeoRefHolding*>(link)->link.world;
        break;
    case RNAV_AIRPORT:
        if (link) {
            const auto* airport = static_cast<GndRefAirport*>(link);
            // A runway that is empty, not found or looked up without a database falls back to the
            // airport's own position.
            const GndRefRunway* threshold =
                runway[0] && rnav ? rnav->findAirportRunway(runway, airport) : nullptr;
            pos = threshold ? threshold->link.world : airport->link.world;
        }
        break;
    default:
        guiLogPrintf("Error: FlightPoint::update() type %d not processed!\n", static_cast<int>(refKind));
        return;
    }
    if (keepsTermPos())
        termPos = pos;
}

int FlightPoint::forget(const void* record)
{
    // Null is refused first, as it would otherwise match a point without a link and wipe its
    // texts.
    if (!record || link != record)
        return 0;
    link = nullptr;
    // The name, position and kind stay, so the point keeps its place in the plan.
    for (char* text : {icao, desc, runway, SidStar, via})
        text[0] = 0;
    return 1;
}

Base* FlightPoint::pointedBy(int x, int y, int)
{
    // The hit area is a square around the screen position, edges included. A hit also marks the
    // point as selected; a miss leaves the mark alone.
    if (std::fabs(static_cast<float>(x) - posScreen[0]) > kHitRadius
        || std::fabs(static_cast<float>(y) - posScreen[1]) > kHitRadius)
        return nullptr;
    selected = 1;
    return this;
}

const char* FlightPoint::checkWarnings()
{
    if (!link)
        return strAdd3("FlightPoint ", name, " unknown!");
    if (refKind < RNAV_NAVAID || refKind > RNAV_APPROACH)
        return strAdd3("FlightPoint ", name, " has wrong type!");
    return nullptr;
}

void FlightPoint::pushToSim()
{
    // Zeroed at the start, so the plan name copied below, cut to one byte less than its field, is
    // followed by a zero.
    unsigned char block[kEventDataSize] = {};
    const LinkBytes data{block, sizeof block};
    data.setInt32(fplan_event::kId, id);
    data.setInt32(fplan_event::kType, kType);
    data.setInt32(fplan_event::kKind, fplan_event::kPointKind);
    if (plan)
        std::memcpy(block + fplan_event::kPlanName, plan->name, strnlen(plan->name, fplan_event::kPlanNameSize - 1));
    data.set(fplan_event::kPos, static_cast<float>(pos.x));
    data.set(fplan_event::kPos + 4, static_cast<float>(pos.y));
    data.set(fplan_event::kPos + 8, static_cast<float>(pos.z));
    // An empty text would leave two tabs side by side in the line; the marker keeps its column
    // filled.
    auto shown = [](const char* text) { return text[0] ? text : "???"; };
    // Bounded to its field, so that the floats after it stay as written.
    const int length = std::snprintf(reinterpret_cast<char*>(block + fplan_event::kLine), fplan_event::kLineSize,
                  "%s\t%s\t%s\t%d\t%d\t%f\t%f\t%f\t%f\t%f\t%f\t%d\t%d\t%f\t%f\t%f\t%f\t%f\t%f", shown(name), shown(icao),
                  shown(desc), static_cast<int>(refKind), static_cast<int>(overfly), frequency, speed, track, distance,
                  altitude, eta, static_cast<int>(terminator), static_cast<int>(way), termDistance, termBearing,
                  termRadius, termAltitude, pos.x, pos.y);
    // Negative means the line could not be formatted, and no event goes out. A line cut to
    // kLineSize gives a length of that size or more and is still sent.
    if (length < 0)
        return;
    guiEvents().push(fplan_event::kName, "", block, fplan_event::kPushCode, 0);
}
