// The terminal procedures of a flight plan: the legs of an airport's SID, STAR or approach
// inserted as points, and deleted again as a whole.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>

#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/NavUnits.h"
#include "navigation/rnav/RNavDb.h"

namespace {

// The words that open a procedure point's description. isSid, isStar, isAppr and isFinal look for
// the same words in desc, so a changed spelling here must be changed there too. The default serves
// kProcFinal, since insertProcedure turns away codes outside its range.
const char* procedurePrefix(int code)
{
    switch (code) {
    case kProcSid:
        return "SID ";
    case kProcStar:
        return "STAR ";
    case kProcApproach:
        return "APPR ";
    default:
        return "FINAL ";
    }
}

// The text after its blanks and "RW", else the whole text.
const char* withoutRw(const char* text)
{
    // The blanks are dropped only together with the prefix: " RW09L" gives "09L", while " 09L"
    // comes back with its blank.
    const char* start = text;
    while (*start == ' ')
        ++start;
    return strStartsWith(start, "RW") ? start + 2 : text;
}

// Whether the text, after its blanks, begins with the word in any case.
bool beginsWith(const char* text, const char* word)
{
    while (*text == ' ')
        ++text;
    return strncasecmp(text, word, std::strlen(word)) == 0;
}

bool isCodeOf(const char* text, std::initializer_list<const char*> codes)
{
    for (const char* code : codes)
        if (strSame(text, code))
            return true;
    return false;
}

} // namespace

// Answers 1 for "RW" in any case followed by a number, whatever follows the digits: "RW09L" reads
// 9 and stops at the L. Null and texts under four characters, such as "RW9", answer 0.
int FlightPlan::isRunwayTransition(const char* transition)
{
    if (!transition || std::strlen(transition) < 4 || strncasecmp(transition, "RW", 2) != 0)
        return 0;
    const char* digits = transition + 2;
    const char* end = digits + std::min<std::size_t>(std::strlen(digits), 3);
    int number = 0;
    const auto [ptr, ec] = std::from_chars(digits, end, number);
    return ec == std::errc() && ptr != digits ? 1 : 0;
}

// Takes the runway's own transition, and for a runway ending in L, C or R also the one ending in B
// that parallel runways share: "09L" matches "RW09L" and "RW09B", but "09" matches only "RW09".
// The size test guarantees a character between "RW" and the suffix for the digit check.
bool FlightPlan::isTransitionOf(const char* transition, const char* runway)
{
    const std::string rw = std::string("RW") + runway;
    if (strSame(transition, rw.c_str()))
        return true;
    const std::size_t size = rw.size();
    const bool suffixed = size >= 4 && std::strchr("LCR", std::toupper(static_cast<unsigned char>(rw[size - 1])))
                          && std::isdigit(static_cast<unsigned char>(rw[size - 2]));
    return suffixed && strSame(transition, (rw.substr(0, size - 1) + "B").c_str());
}

// Answers 0 only for a code outside SID to final, otherwise 1, even when no leg was added. The
// airport supplies the procedure name, via and runway that select the legs, and it is read until
// the last leg, so given must live until the return.
int FlightPlan::insertProcedure(FlightPoint* airport, int code)
{
    // The airport point is the plan's once inserted; else it goes with this call.
    std::unique_ptr<FlightPoint> given(indexOf(airport) >= 0 ? nullptr : airport);
    if (code < kProcSid || code > kProcFinal)
        return 0;
    if (code == kProcSid) {
        setField(airport->desc, (std::string("Departure ") + airport->runway).c_str());
        if (given && points.nbElem() > 0 && points[points.nbElem() - 1]->refKind != RNAV_AIRPORT) {
            airport->plan = this;
            points.insElem(0, given.release(), 0);
        }
    }
    const AirRefProcedure* procedure = nullptr;
    if (rnav) {
        switch (code) {
        case kProcSid:
            procedure = rnav->findSid(airport->SidStar, airport->name, airport->icao);
            break;
        case kProcStar:
            procedure = rnav->findStar(airport->SidStar, airport->name, airport->icao);
            break;
        case kProcApproach:
            procedure = rnav->findApproach(airport->SidStar, airport->name, airport->icao);
            break;
        default:
            procedure = rnav->findFinal(airport->SidStar, airport->name);
            break;
        }
    }
    // Not an error for the caller: the SID branch may already have put the airport in front, so
    // the points are renumbered all the same.
    if (!procedure) {
        renumber();
        return 1;
    }
    // The altitude carried from leg to leg of a SID: a minimum raises it, a maximum lowers it.
    // Legs with minimum 2000, then no limits, then minimum 5000, then maximum 4000 give 2000,
    // 2000, 5000 and 4000 feet. Legs that are not taken leave it alone.
    double ceiling = 0; // feet
    for (const RNavProcLeg* leg : procedure->legs) {
        const char* transition = leg->transIdent;
        const bool via = !airport->via[0] || strSame(transition, airport->via) || strSame(transition, "ALL")
                         || !transition[0];
        // For a SID or STAR, a runway transition must belong to the airport's runway, and then
        // passes whatever the via: with runway 27R, "RW27R" and "RW27B" are taken and "RW09L" is
        // dropped. Other transitions, and all those of approaches and finals, go by the via alone.
        const bool taken = code == kProcSid || code == kProcStar
                               ? (!isRunwayTransition(transition) || isTransitionOf(transition, airport->runway))
                                     && (via || isTransitionOf(transition, airport->runway))
                               : via;
        if (!taken)
            continue;
        auto point = std::make_unique<FlightPoint>(this);
        point->procedure = static_cast<std::int16_t>(code);
        if (code == kProcSid) {
            if (leg->minAlt != 0 && leg->minAlt > ceiling)
                ceiling = leg->minAlt;
            if (leg->maxAlt != 0 && leg->maxAlt < ceiling)
                ceiling = leg->maxAlt;
            if (point->altitude < ceiling * kFeet)
                point->altitude = static_cast<float>(ceiling * kFeet);
        }
        setField(point->desc, (std::string(procedurePrefix(code)) + procedure->ident).c_str());
        // A refused point is freed with its unique_ptr. Each point must join the plan before the
        // next leg is filled, because the duplicate test there looks at the plan's last point.
        if (fillFromProcLeg(airport, point.get(), leg))
            points.addElem(point.release(), 0);
    }
    renumber();
    return 1;
}

// Fills the point from one leg and answers 0 when the leg is to be skipped. The fix is sought as
// navaid, then waypoint, then runway of the airport, and the first hit sets link, position and
// kind.
int FlightPlan::fillFromProcLeg(FlightPoint* airport, FlightPoint* point, const RNavProcLeg* leg)
{
    // Only these four codes may come without a fix; such a point is named "--" below and gets no
    // link here.
    if (!leg->fixIdent[0]) {
        if (!isCodeOf(leg->pathTerm, {"HA", "FA", "CA", "VA"}))
            return 0;
    } else if (GeoRefNavaid* navaid = rnav ? rnav->findNavaid(leg->fixIdent, leg->fixIcao) : nullptr) {
        point->link = navaid;
        point->pos = navaid->link.world;
        point->refKind = RNAV_NAVAID;
        point->frequency = navaid->frequency;
    } else if (GeoRefWaypoint* waypoint = rnav ? rnav->findWaypoint(leg->fixIdent, leg->fixIcao) : nullptr) {
        point->link = waypoint;
        point->pos = waypoint->link.world;
        point->refKind = RNAV_WAYPOINT;
        point->frequency = 0;
    } else {
        const char* ident = withoutRw(leg->fixIdent);
        GndRefRunway* runway = rnav ? rnav->findRunway(ident, airport->name, airport->icao) : nullptr;
        if (!runway)
            return 0;
        point->link = runway;
        point->pos = runway->link.world;
        point->refKind = RNAV_RUNWAY;
        setField(point->runway, ident);
        // This replaces the procedure prefix set by insertProcedure, so isAppr and isFinal
        // recognise a runway point by its procedure code instead.
        setField(point->desc, airport->name);
        point->frequency = 0;
    }
    point->copyName(leg->fixIdent[0] ? leg->fixIdent : "--", 0);
    setField(point->icao, leg->fixIcao);
    setField(point->SidStar, airport->SidStar);
    setField(point->via, airport->via);

    // Drops a leg that repeats the name and code of the plan's last point. Legs without a fix
    // share the name "--", so of two "CA" legs in a row the second is dropped, while "CA" then
    // "VA" keeps both.
    if (points.nbElem() > 0) {
        const FlightPoint* last = points[points.nbElem() - 1];
        if (strSame(last->name, point->name) && strSame(last->codeText(), leg->pathTerm))
            return 0;
    }
    // Zero means not yet set. A SID point arrives with its carried altitude, which therefore wins
    // over the leg's own minimum.
    if (point->track == 0)
        point->track = static_cast<float>(leg->theta * kDegree);
    if (point->speed == 0)
        point->speed = static_cast<float>(leg->speedLimit * kKnot);
    if (point->altitude == 0)
        point->altitude = static_cast<float>(leg->minAlt * kFeet);
    point->overfly = 0;
    point->setRemark(nullptr);
    point->setCode(leg->pathTerm);
    point->termRadius = static_cast<float>(leg->arcRadius * kNauticalMile);
    // Whole hundreds from 100 up are converted from feet, so 5000 becomes 1524; other values are
    // stored as they come, so 50 stays 50.
    const long whole = static_cast<long>(leg->minAlt);
    point->termAltitude = whole >= 100 && whole % 100 == 0 ? static_cast<float>(leg->minAlt * kFeet) : leg->minAlt;
    point->termDistance = static_cast<float>(leg->rho * kNauticalMile);
    // The turn direction is read for the three hold codes only; every other leg gets +1.
    const bool hold = point->terminator == PT_HA || point->terminator == PT_HF || point->terminator == PT_HM;
    point->way = hold && leg->turnDir == 'L' ? -1 : 1;
    // For an arc termPos holds the centre, sought as navaid before waypoint. Without one the point
    // is still kept.
    if (point->terminator == PT_RF) {
        const GeoRefNavaid* navaid = rnav ? rnav->findNavaid(leg->centerFix, leg->centerFixIcao) : nullptr;
        const GeoRefWaypoint* waypoint =
            navaid || !rnav ? nullptr : rnav->findWaypoint(leg->centerFix, leg->centerFixIcao);
        if (navaid || waypoint) {
            point->termPos = navaid ? navaid->link.world : waypoint->link.world;
        } else {
            point->termPos = point->pos;
            guiLogPrintf("%s: the centre <%s> of the arc to %s is not found: the arc centres on its fix\n", name,
                         leg->centerFix, point->name);
        }
    }
    // Comes after the name and ICAO code are set, as the record is found by them. Force 0 lets the
    // point take the record's position and not the reverse.
    point->relink(rnav, 0);
    return 1;
}

// The first point's name counts as SID too, and any later point of that name with it.
int FlightPlan::isSid(const FlightPoint* point) const
{
    return beginsWith(point->desc, "SID") || (points.nbElem() > 0 && std::strcmp(point->name, points[0]->name) == 0);
}

// Needs two points, so that a lone airport is not taken for the arrival end.
int FlightPlan::isStar(const FlightPoint* point) const
{
    return beginsWith(point->desc, "STAR")
           || (points.nbElem() >= 2 && std::strcmp(point->name, points[points.nbElem() - 1]->name) == 0);
}

// Compares names, not objects: a point entered by hand matches when a procedure point shares its
// name.
int FlightPlan::hasProcedurePoint(const FlightPoint* point, int code) const
{
    for (const FlightPoint* each : points)
        if (each->procedure == code && std::strcmp(each->name, point->name) == 0)
            return 1;
    return 0;
}

int FlightPlan::isAppr(const FlightPoint* point) const
{
    return beginsWith(point->desc, "APPR") || hasProcedurePoint(point, kProcApproach);
}

int FlightPlan::isFinal(const FlightPoint* point) const
{
    return beginsWith(point->desc, "FINAL") || hasProcedurePoint(point, kProcFinal);
}

// The first matching kind wins, so a point named like both ends of a round trip counts as SID.
// Answers 1 only when the single point was deleted, 0 when there is no procedure or the whole one
// was removed.
int FlightPlan::deleteProcedure(FlightPoint* point)
{
    const int code = isSid(point)    ? kProcSid
                     : isStar(point) ? kProcStar
                     : isAppr(point) ? kProcApproach
                     : isFinal(point) ? kProcFinal
                                      : 0;
    if (!code)
        return 0;
    if (TQuestionDlg::AskQuestion("Deletion", "Delete the full Procedure", nullptr) == 1) {
        // Runs backwards so that a removal does not shift the points still to be visited. Points
        // with another procedure code stay, even if isSid or isStar accepts them by name.
        for (int i = points.nbElem() - 1; i >= 0; --i)
            if (points[i]->procedure == code)
                points.delElem(i, -1);
        return 0;
    }
    points.delItem(point, -1, 1);
    return 1;
}
