// What a new flight point refers to: the ident list of the chosen type, the values the choice of
// a record puts into the edition box, and a new navigation record made at a map position.

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Format.h"
#include "core/Geometry.h"
#include "core/LeadingDecimal.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "navigation/flightplan/FPlanEditor.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/NavUnits.h"
#include "navigation/rnav/RNavDb.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr double kKnotsPerMs = 1.9438461717893492;
constexpr double kNmiPerMetre = 0.0005399568034557236;
// 111.11 m/s comes to about 215.98 knots, which identClick shows as "216.0" until the record or
// the reference point supplies another speed.
constexpr double kDefaultSpeed = 111.11 * kKnotsPerMs; // knots
constexpr double kHoldDefaultSpeed = 220.0;            // knots
// Hours in one minute: knots times minutes times this gives nautical miles, so 1 minute at 220
// knots makes about 3.7.
constexpr double kPerMinute = 0.016666666666666666;
constexpr const char* kChoose = "Choose...";
// The descriptions of the airport types, by type index.
constexpr const char* kAirportDescs[] = {"SID/", "STAR", "", "", "", "Approach", "Final"};

std::string number(double value, int decimals)
{
    return doubleToStr(value, decimals);
}

// Does nothing while there is no main application, so callers need no check of their own.
void paintMap()
{
    if (MainApp)
        MainApp->paintMap();
}

bool isFlat(const WCoord& at)
{
    return at.kind == WC_XYZ;
}

// The kind of the first position alone picks the formula, so both must be in the same kind of
// coordinates. Flat ones give the straight line with the height difference included; others go
// through WCoord::distanceTo.
double distanceOf(const WCoord& from, const WCoord& to)
{
    return isFlat(from) ? std::sqrt(dist2(from, to.x, to.y, to.z)) : WCoord::distanceTo(from, to);
}

// The record highlighted and remembered; the one remembered before loses its highlight.
template <class Record>
void remember(Record*& slot, Record* record)
{
    record->link.highlight = 1;
    if (slot)
        slot->link.highlight = 0;
    slot = record;
}

// Writes to the remembered record, so the slot must be null or point at a live record. For a
// record being deleted, dropIf is the one to use, as it compares addresses only.
template <class Record>
void forget(Record*& slot)
{
    if (slot)
        slot->link.highlight = 0;
    slot = nullptr;
}

// A record the database deletes is forgotten without being touched.
template <class Record>
void dropIf(Record*& slot, const void* item)
{
    if (slot == item)
        slot = nullptr;
}

// The pointers to members let one loop serve record types whose ident fields differ in name and
// length; N and M are deduced from those fields. A null from means no range limit, and metres is
// then not looked at. Each entry keeps the bare record pointer, so the list must be purged when a
// record goes.
template <class Record, std::size_t N, std::size_t M>
void listAll(std::vector<FPlanBox::Ident>& idents, const DArray<Record>& records, const WCoord* from,
             double metres, char (Record::*ident)[N], char (Record::*icao)[M])
{
    for (Record* record : records)
        if (!from || distanceOf(*from, record->link.world) <= metres)
            idents.push_back({std::string(record->*ident) + " (" + (record->*icao) + ")", record});
}

// The ident and ICAO code of a typed text: "ABC, LF", or the list's own "ABC (LF)".
std::pair<std::string, std::string> identAndIcao(const std::string& text)
{
    // A comma wins over a parenthesis. "ABC, LF" gives "ABC" and "LF", the blanks after the comma
    // being skipped; "ABC," gives an empty code.
    if (const std::size_t comma = text.find(','); comma != std::string::npos) {
        const std::size_t code = text.find_first_not_of(" \t", comma + 1);
        return {text.substr(0, comma), code == std::string::npos ? "" : text.substr(code)};
    }
    // For "ABC (LF)" open is 4, the last non-blank before it is at 2, so the ident is the first 3
    // characters; close is 7, so 7 - 4 - 1 = 2 characters make the code. Without a closing
    // parenthesis the code runs to the end, and a text starting with "(" has an empty ident.
    if (const std::size_t open = text.find('('); open != std::string::npos) {
        const std::size_t end = text.find_last_not_of(" \t", open == 0 ? 0 : open - 1);
        const std::size_t close = text.find(')', open);
        return {open == 0 || end == std::string::npos ? "" : text.substr(0, end + 1),
                text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1)};
    }
    return {text, ""};
}

// A new record of the ident and ICAO code, both cut to their fields, at the position; null, with
// the error shown under the title, when the database holds one already or makes none.
template <class Record, class Find, class Add>
Record* makeRecord(const char* title, const std::string& identText, const std::string& icaoText, Find find, Add add,
                   double lat, double lon)
{
    // The buffers take their sizes from the record's own fields, so a type with longer idents
    // needs no change here.
    decltype(Record::ident) ident{};
    decltype(Record::icao) icao{};
    setIdent(ident, identText.c_str(), strAdd(title, " identifier"));
    setIdent(icao, icaoText.c_str(), strAdd(title, " ICAO code"));
    // The search uses the ident and code already cut, so two long texts that differ only beyond
    // the field length count as the same record.
    if (find(ident, icao)) {
        TErrorDlg::ShowError(title, (std::string(ident) + "already exist!").c_str(), 1);
        return nullptr;
    }
    Record* made = add(ident, icao);
    if (!made) {
        TErrorDlg::ShowError(title, (std::string("Cannot find ") + ident).c_str(), 1);
        return nullptr;
    }
    made->lat = lat;
    made->lon = lon;
    return made;
}

// Binds makeRecord to the find and add calls of the kind. The result is untyped, so it must travel
// with its kind, as in NavItem. The caller passes a title only for airports, waypoints and
// navaids, which leaves navaids to the default case.
void* makeOfKind(RNavDb& db, int kind, const char* title, const std::string& ident, const std::string& icao,
                 double lat, double lon)
{
    switch (kind) {
    case RNAV_AIRPORT:
        return makeRecord<GndRefAirport>(
            title, ident, icao, [&db](const char* i, const char* c) { return db.findAirport(i, c); },
            [&db](const char* i, const char* c) { return db.addAirport(i, c); }, lat, lon);
    case RNAV_WAYPOINT:
        return makeRecord<GeoRefWaypoint>(
            title, ident, icao, [&db](const char* i, const char* c) { return db.findWaypoint(i, c); },
            [&db](const char* i, const char* c) { return db.addWaypoint(i, c); }, lat, lon);
    default:
        return makeRecord<GeoRefNavaid>(
            title, ident, icao, [&db](const char* i, const char* c) { return db.findNavaid(i, c); },
            [&db](const char* i, const char* c) { return db.addNavaid(i, c); }, lat, lon);
    }
}

} // namespace

RNavDb* FPlanEditor::navDb() const
{
    FlightPlan* edited = plan();
    return edited ? edited->rnav : nullptr;
}

void FPlanEditor::clearHighlights()
{
    forget(airport_);
    forget(waypoint_);
    forget(navaid_);
    forget(holding_);
    forgetProcedure();
}

// Nothing here reads through item, only its address is compared, so it may already be half
// destroyed. Both the remembered records and the four lists of the box are purged; a pointer left
// in a list would come back through the next choice of the user.
void FPlanEditor::itemDeleted(const void* item)
{
    dropIf(airport_, item);
    dropIf(waypoint_, item);
    dropIf(navaid_, item);
    dropIf(holding_, item);
    dropIf(runway_, item);
    dropIf(procedure_, item);
    for (std::vector<FPlanBox::Ident>* entries :
         {&box.idents, &box.runway.entries, &box.procedure.entries, &box.via.entries})
        std::erase_if(*entries, [item](const FPlanBox::Ident& entry) { return entry.record == item; });
}

void FPlanEditor::typeClick(bool reset)
{
    box.idents.clear();
    if (reset)
        clearEdition(false);
    FlightPlan* edited = plan();
    // The filter is a range in nautical miles around the last point of the plan: "50" keeps the
    // records within 92600 m. An empty or zero filter, or a plan without points, leaves from null
    // and lists every record of the kind.
    const double metres = leadingReal(filter.c_str()) * kNauticalMile;
    const WCoord* from = metres != 0 && edited && edited->points.nbElem() > 0
                             ? &edited->points[edited->points.nbElem() - 1]->pos
                             : nullptr;
    clearHighlights();
    box.idents.clear();
    if (RNavDb* db = navDb())
        listRecords(*db, from, metres);
    // An index of airport kind reads the table of descriptions directly, so it must stay below its
    // 7 entries. The other types in the range get an empty description.
    const int index = box.typeIndex;
    if (kindOfTypeIndex(index) == RNAV_AIRPORT)
        box.desc = kAirportDescs[index];
    else if (index >= 2 && index <= kHoldingType)
        box.desc.clear();
    box.identEnabled = index != -1;
    paintMap();
}

// The type index is first reduced to a kind, so several airport types share one list. When the
// database has no ground or geographic reference the list stays as it was, which is empty when
// typeClick calls.
void FPlanEditor::listRecords(RNavDb& db, const WCoord* from, double metres)
{
    const int kind = kindOfTypeIndex(box.typeIndex);
    if (kind == RNAV_AIRPORT && db.gndRef())
        listAll(box.idents, db.gndRef()->airports, from, metres, &GndRefAirport::ident, &GndRefAirport::icao);
    else if (kind == RNAV_WAYPOINT && db.geoRef())
        listAll(box.idents, db.geoRef()->waypoints, from, metres, &GeoRefWaypoint::ident, &GeoRefWaypoint::icao);
    else if (kind == RNAV_NAVAID && db.geoRef())
        listAll(box.idents, db.geoRef()->navaids, from, metres, &GeoRefNavaid::ident, &GeoRefNavaid::icao);
    else if (kind == RNAV_HOLDING && db.geoRef())
        listAll(box.idents, db.geoRef()->holdings, from, metres, &GeoRefHolding::fixIdent, &GeoRefHolding::fixIcao);
}

// Fills the box in layers, each overwriting the one before: fixed defaults, then the values of the
// chosen record, then those of the reference point. An index outside the list, or no plan, changes
// nothing.
void FPlanEditor::identClick(int index)
{
    FlightPlan* edited = plan();
    if (!edited || index < 0 || index >= static_cast<int>(box.idents.size()))
        return;
    void* record = box.idents[static_cast<std::size_t>(index)].record;
    box.ident = box.idents[static_cast<std::size_t>(index)].text;
    box.addEnabled = true;
    box.speed = number(kDefaultSpeed, 1);
    box.alt = "7000";
    box.track = "0";
    box.dist = "0";
    box.eta = "00:00:00";
    const FlightPoint* reference = referencePoint();
    WCoord at;
    switch (kindOfTypeIndex(box.typeIndex)) {
    case RNAV_AIRPORT:
        chooseAirport(static_cast<GndRefAirport*>(record));
        at = airport_->link.world;
        break;
    case RNAV_WAYPOINT:
        remember(waypoint_, static_cast<GeoRefWaypoint*>(record));
        at = waypoint_->link.world;
        box.freq.clear();
        break;
    case RNAV_NAVAID:
        remember(navaid_, static_cast<GeoRefNavaid*>(record));
        at = navaid_->link.world;
        box.freq = number(navaid_->frequency, 1);
        break;
    case RNAV_HOLDING:
        chooseHolding(static_cast<GeoRefHolding*>(record));
        at = holding_->link.world;
        break;
    default: return;
    }
    // Without a reference point, track and distance keep the "0" set above.
    if (reference)
        fromReference(*reference, at);
    // Converted on a copy, because toGeodetic works in place. Afterwards x holds the latitude and
    // y the longitude.
    WCoord geodetic = at;
    geodetic.toGeodetic();
    box.lat = number(geodetic.x, 5);
    box.lon = number(geodetic.y, 5);
    // The first point of a plan has no leg leading to it and gets PT_IF; a later one defaults to
    // PT_TF.
    box.term.index = termIndexOfCode(edited->points.nbElem() > 0 ? PT_TF : PT_IF);
    // With no snapshot of shown texts, FPlanTerm::store takes every field as changed and writes
    // them all to the new point.
    box.term.shown.reset();
    termEnabled = true;
    paintMap();
}

// The speed limit is in m/s and shown in knots. It lasts only for the arrival type or without a
// reference point, since fromReference replaces it otherwise. The approach type lists approaches,
// the other airport types runways.
void FPlanEditor::chooseAirport(GndRefAirport* record)
{
    box.speed = number(record->speedLimit * kKnotsPerMs, 0);
    remember(airport_, record);
    if (box.typeIndex == kApproachType)
        fillApproaches(record);
    else
        fillRunways(record, nullptr);
}

// A zero in the record means not given: the box then keeps its default altitude or speed. Unlike
// an airport's limit, the holding's speed is already in knots and is not converted.
void FPlanEditor::chooseHolding(GeoRefHolding* record)
{
    remember(holding_, record);
    box.freq.clear();
    if (record->minAlt != 0)
        box.alt = altitudeText(record->minAlt);
    if (record->speed != 0)
        box.speed = number(record->speed, 0);
    FPlanTerm& term = box.term;
    term.index = termIndexOfCode(PT_HF);
    termEnabled = true;
    // Must come before the texts are filled, because enableFor empties them all.
    term.enableFor(PT_HF, true);
    // A holding with no leg length gets one from its time: 1 minute at the default 220 knots gives
    // 220 / 60, shown as "3.7".
    const double knots = record->speed != 0 ? record->speed : kHoldDefaultSpeed;
    term.texts.len = number(record->legLength != 0 ? record->legLength : record->legTime * knots * kPerMinute, 1);
    term.texts.agl = number(record->inboundCourse, 0);
    term.texts.rad = number(record->arcRadius, 0);
    term.texts.alt = number(record->minAlt, 0);
}

// The selected point, or the last one of the plan when none is selected. Null means there is
// nothing to measure from, as in an empty plan.
const FlightPoint* FPlanEditor::referencePoint() const
{
    const FlightPoint* selected = point();
    const FlightPlan* edited = plan();
    if (selected || !edited || edited->points.nbElem() == 0)
        return selected;
    return edited->points[edited->points.nbElem() - 1];
}

// Track and distance as the legs of the list take them: on the Earth, whatever the projection.
void FPlanEditor::fromReference(const FlightPoint& reference, const WCoord& at)
{
    // An arrival keeps the speed limit of its airport and the default altitude; the other types
    // carry on with those of the reference point.
    if (box.typeIndex != kArrivalType) {
        box.speed = number(reference.speed * kKnotsPerMs, 0);
        box.alt = altitudeText(reference.altitude);
    }
    box.track = number(radToDeg360(WCoord::bearingTo(reference.pos, at)), 0);
    distanceFrom(reference, at);
}

// The distance goes into the box before duration() is called, so that call finds the new value
// there. 18520 m reads "10.0".
void FPlanEditor::distanceFrom(const FlightPoint& reference, const WCoord& at)
{
    box.dist = number(WCoord::distanceTo(reference.pos, at) * kNmiPerMetre, 1);
    duration();
}

// Gives the remembered record of the chosen type, or an empty item when none is remembered.
// Approach and final types give an empty item too, though they keep an airport.
FPlanEditor::NavItem FPlanEditor::seeIdent() const
{
    RNavDb* db = navDb();
    switch (box.typeIndex) {
    case 0:
    case kArrivalType: return airport_ ? NavItem{db, RNAV_AIRPORT, airport_} : NavItem{};
    case 2: return waypoint_ ? NavItem{db, RNAV_WAYPOINT, waypoint_} : NavItem{};
    case 3: return navaid_ ? NavItem{db, RNAV_NAVAID, navaid_} : NavItem{};
    case kHoldingType: return holding_ ? NavItem{db, RNAV_HOLDING, holding_} : NavItem{};
    default: return {};
    }
}

void FPlanEditor::newNavItemAt(FlightPlan* target, double lat, double lon)
{
    // Split before openItem is called, so the two copies hold the text as it stood on entry.
    const auto [ident, icao] = identAndIcao(box.ident);
    openItem(target);
    RNavDb* db = navDb();
    if (!db)
        return;
    const int index = box.typeIndex;
    // The title doubles as a flag: null means no record is made. The steps at the end run all the
    // same, so the database is processed and the list rebuilt even after a refused ident.
    const char* title = index == 0 || index == kArrivalType ? "Airport"
                        : index == 2                         ? "Waypoint"
                        : index == 3                         ? "Navaid"
                                                             : nullptr;
    if (title && (ident.empty() || box.ident == kChoose)) {
        TErrorDlg::ShowError(title, ("Cannot find " + box.ident).c_str(), 1);
        title = nullptr;
    }
    NavItem made{db, kindOfTypeIndex(index), nullptr};
    if (title)
        made.record = makeOfKind(*db, made.kind, title, ident, icao, lat, lon);
    // The new record is in its list, which the searches scan until the processing sorts it in.
    if (made.record && openNavItem)
        openNavItem(made, true);
    // The processing may delete records: none is held through it.
    clearHighlights();
    // The entries hold bare record pointers, which must be gone before process() runs. typeClick
    // then lists the records afresh, and its false keeps the texts in the edition box.
    box.idents.clear();
    db->process();
    db->project(currentScenario ? currentScenario->terrain.get() : nullptr);
    typeClick(false);
}
