// The runway, procedure and transition boxes of an airport point in the flight-plan editor,
// chained from the airport to its runway, procedure and transition.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/Str.h"
#include "database/Annotation.h"
#include "database/MainHooks.h"
#include "navigation/flightplan/FPlanEditor.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/rnav/RNavDb.h"

namespace {

constexpr const char* kChoose = "Choose...";
constexpr int kFinalKind = 2312; // the item kind of a final approach

void paintMap()
{
    if (MainApp)
        MainApp->paintMap();
}

// A transition names the runway by its identifier or as its runway transition, in any case.
bool namesRunway(const char* transition, const GndRefRunway* runway)
{
    // No runway chosen matches no transition.
    return runway && (strSame(transition, runway->ident) || FlightPlan::isTransitionOf(transition, runway->ident));
}

// One fitting leg is enough. Without a runway, a procedure passes only by a leg marked "ALL".
bool servesRunway(const AirRefProcedure* procedure, const GndRefRunway* runway)
{
    for (const RNavProcLeg* leg : procedure->legs)
        if (strSame(leg->transIdent, "ALL") || namesRunway(leg->transIdent, runway))
            return true;
    return false;
}

// Whether the transition of a leg is a choice of the procedure kind.
bool isChoice(int kind, const char* transition, const GndRefRunway* runway)
{
    // "ALL" is never offered, as it stands for no particular transition. A SID also drops empty
    // names and the transitions of any runway, a STAR drops those of the chosen runway, and other
    // kinds drop just empty names.
    const bool all = strSame(transition, "ALL");
    switch (kind) {
    case kProcSid:
        return !namesRunway(transition, runway) && !all && transition[0] && !FlightPlan::isRunwayTransition(transition);
    case kProcStar:
        return !namesRunway(transition, runway) && !all;
    default:
        return !all && transition[0];
    }
}

} // namespace

std::string plainNumber(double value)
{
    char text[32];
    // Fifteen digits hide binary rounding: 0.1 gives "0.1", where seventeen would give
    // "0.10000000000000001".
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

std::string plainNumber(float value)
{
    char text[32];
    // The shortest text that reads back as the same float: 0.1f gives "0.1", whereas widened to
    // double it would show as 0.100000001490116. to_chars writes no terminator, so the string is
    // built from the range.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : plainNumber(static_cast<double>(value));
}

void FPlanEditor::fillRunways(GndRefAirport* airport, const char* runwayName)
{
    airport_ = airport;
    box.freq.clear();
    box.alt = plainNumber(airport->elevation);
    box.runway.clear();
    box.runway.enabled = true;
    for (GndRefRunway* each : airport->runways) {
        if (runwayName && strSame(each->ident, runwayName)) {
            // Taken before the entry is appended, so the current size is the index the entry is
            // about to get. With two entries listed, the match becomes index 2.
            box.runway.index = static_cast<int>(box.runway.entries.size());
            box.runway.text = each->ident;
        }
        box.runway.entries.push_back({each->ident, each});
    }
}

void FPlanEditor::fillApproaches(GndRefAirport* airport)
{
    airport_ = airport;
    box.freq.clear();
    box.alt = plainNumber(airport->elevation);
    // The runway box is disabled but keeps its entries and text, unlike the two boxes after it,
    // which are emptied.
    box.runway.enabled = false;
    box.procedure.clear();
    box.procedure.enabled = true;
    box.via.clear();
    if (procKind == kProcApproach) {
        box.procedureLabel = "APPR";
        for (AirRefProcedure* each : airport->approaches)
            box.procedure.entries.push_back({each->ident, each});
    }
    paintMap();
}

// A new runway makes the listed procedures and transitions stale, so both boxes are emptied before
// the list is built again. An index outside the entries, such as -1 for no choice, changes
// nothing.
void FPlanEditor::runwayClick(int index)
{
    if (index < 0 || index >= static_cast<int>(box.runway.entries.size()))
        return;
    box.procedure.clear();
    box.procedure.enabled = true;
    box.via.clear();
    // The old highlight goes off before the new one goes on, so choosing the same runway again
    // leaves it lit.
    if (runway_)
        runway_->link.highlight = 0;
    // The entries carry untyped records; the cast holds because fillRunways puts nothing but
    // runways in this box.
    runway_ = static_cast<GndRefRunway*>(box.runway.entries[static_cast<std::size_t>(index)].record);
    runway_->link.highlight = 1;
    box.runway.index = index;
    box.runway.text = runway_->ident;
    // Needs runway_ already set, since it filters by it, and the procedure box already emptied,
    // since it appends.
    listProcedures();
    box.track = plainNumber(runway_->bearing);
    box.alt = plainNumber(runway_->thresholdElevation);
    box.lat = plainNumber(runway_->lat);
    box.lon = plainNumber(runway_->lon);
    // The point stands at the threshold: its leg ends there.
    if (const FlightPoint* reference = referencePoint())
        distanceFrom(*reference, runway_->link.world);
    paintMap();
}

void FPlanEditor::listProcedures()
{
    // Approaches do not depend on the runway and are listed by fillApproaches instead.
    if (!airport_ || (procKind != kProcSid && procKind != kProcStar))
        return;
    box.procedureLabel = procKind == kProcSid ? "SID" : "STAR";
    for (AirRefProcedure* each : procKind == kProcSid ? airport_->sids : airport_->stars)
        if (servesRunway(each, runway_))
            box.procedure.entries.push_back({each->ident, each});
}

// Rebuilds the transition list from the procedure's legs. A procedure with no transition to choose
// is complete, so Add is enabled at once; otherwise it stays disabled until viaChange.
void FPlanEditor::procedureClick(int index)
{
    if (index < 0 || index >= static_cast<int>(box.procedure.entries.size()))
        return;
    if (procedure_)
        procedure_->highlight = 0;
    procedure_ = static_cast<AirRefProcedure*>(box.procedure.entries[static_cast<std::size_t>(index)].record);
    procedure_->highlight = 1;
    box.procedure.index = index;
    box.procedure.text = procedure_->ident;
    box.via.clear();
    std::vector<FPlanBox::Ident>& vias = box.via.entries;
    for (RNavProcLeg* leg : procedure_->legs) {
        const char* transition = leg->transIdent;
        // Consecutive legs of one transition give one entry: legs ABC, ABC, XYZ list ABC and XYZ.
        // The comparison is with the last entry alone, so a name that returns after another is
        // listed again.
        if (!vias.empty() && strSame(transition, vias.back().text.c_str()))
            continue;
        if (isChoice(procKind, transition, runway_))
            vias.push_back({transition, leg});
    }
    // A transition chosen for the previous procedure must not be stored with this one.
    viaChosen_ = 0;
    box.via.enabled = !vias.empty();
    box.via.text = vias.empty() ? "" : kChoose;
    box.addEnabled = vias.empty();
    paintMap();
}

void FPlanEditor::viaChange(int index)
{
    if (index < 0 || index >= static_cast<int>(box.via.entries.size()))
        return;
    // Stored one higher so that 0 can mean none: the first entry gives 1.
    viaChosen_ = index + 1;
    box.via.index = index;
    box.via.text = box.via.entries[static_cast<std::size_t>(index)].text;
    box.addEnabled = true;
}

FPlanEditor::NavItem FPlanEditor::seeRunway() const
{
    return runway_ ? NavItem{navDb(), RNAV_RUNWAY, runway_} : NavItem{};
}

FPlanEditor::NavItem FPlanEditor::seeProcedure() const
{
    if (!procedure_)
        return {};
    // Uses the procedure's own type, not the editor's current kind, which may have changed since.
    // The sum relies on the RNAV kinds following the same order as the procedure kinds: a SID adds
    // 0 and gives RNAV_SID. A final approach lies outside that order and has its own number.
    const int kind = procedure_->type == kProcFinal ? kFinalKind : RNAV_SID + (procedure_->type - kProcSid);
    return {navDb(), kind, procedure_};
}

void FPlanEditor::showProcedureOf(const FlightPoint& shown)
{
    // The stored texts are shown first, so they remain visible when there is no database or the
    // airport is not found.
    box.runway.text = shown.runway;
    box.procedure.text = shown.SidStar;
    box.via.text = shown.via;
    RNavDb* db = navDb();
    if (shown.refKind != RNAV_AIRPORT || !shown.runway[0] || !db)
        return;
    GndRefAirport* airport = db->findAirport(shown.name, shown.icao);
    runway_ = db->findRunway(shown.runway, shown.name, shown.icao);
    // Empties the runway box and fills its text again from the matching entry, so a stored name
    // that the airport does not list disappears from the box.
    if (airport)
        fillRunways(airport, shown.runway);
}

void FPlanEditor::storeProcedure(FlightPoint* stored) const
{
    // A box without a chosen record stores an empty text, which clears what the point held before.
    // Runway and procedure come from the remembered records, not from the box texts.
    setField(stored->runway, runway_ ? runway_->ident : "");
    setField(stored->SidStar, procedure_ ? procedure_->ident : "");
    setField(stored->via, viaChosen_ ? box.via.text.c_str() : "");
}

// Highlights are switched off while the pointers are still held, since afterwards the records
// could not be reached. The airport stays remembered and the map is not repainted here.
void FPlanEditor::forgetProcedure()
{
    if (runway_)
        runway_->link.highlight = 0;
    if (procedure_)
        procedure_->highlight = 0;
    runway_ = nullptr;
    procedure_ = nullptr;
    viaChosen_ = 0;
}
