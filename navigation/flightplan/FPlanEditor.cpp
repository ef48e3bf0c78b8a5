/*
 * Keeps the state of a flight plan dialog and carries edits between its text fields and the plan.
 * openItem() or show() picks the plan, which is then held as a list and an id; plan() and point()
 * look the objects up again for each operation. refreshList() turns the points into text rows,
 * selectRow() fills the edit box through showPoint(), and storePoint() parses that box back into a
 * point for add() and update(). Changes to the points are followed by new terminators and times
 * and by rebuilt rows. ok() returns a Closing, which drop() uses to remove an empty plan.
 */
#include "navigation/flightplan/FPlanEditor.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/Format.h"
#include "core/LeadingDecimal.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/RtcBlock.h"
#include "map/Draw.h"
#include "navigation/flightplan/FPlanList.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/NavUnits.h"
#include "navigation/rnav/RNavRecords.h"
#include "plugins/Validation.h"

namespace {

constexpr double kKnotsPerMs = 1.9438461717893492;
constexpr double kNmiPerMetre = 0.0005399568034557236;
constexpr float kFlightLevelFeet = 10000.0f;
constexpr float kLeastSpeed = 1.0f; // m/s below which the duration is kept
constexpr const char* kNone = "---";

struct TypeEntry {
    int kind;
    int procKind; // -1 leaves it
};
// The position in this table is the value of box.typeIndex, and kHoldingType is compared with that
// same index, so the order of the entries matters. RNAV_AIRPORT stands here four times and only
// procKind tells those entries apart.
constexpr TypeEntry kTypes[] = {{RNAV_AIRPORT, kProcSid},       {RNAV_AIRPORT, kProcStar},
                                {RNAV_WAYPOINT, -1},            {RNAV_NAVAID, -1},
                                {RNAV_HOLDING, -1},             {RNAV_AIRPORT, kProcApproach},
                                {RNAV_AIRPORT, kProcFinal},     {RNAV_PROC_LEG, -1}};

std::string number(double value, int decimals)
{
    return doubleToStr(value, decimals);
}

// The caller decides what counts as absent, so a true zero can still be shown, as with the speed
// column.
std::string orNone(bool absent, double value, int decimals)
{
    return absent ? kNone : number(value, decimals);
}

// A paused simulation counts as running, so the lock and the push to the simulation apply to it
// too.
bool running()
{
    const int state = rtcRunState();
    return state == kRunRunning || state == kRunPaused;
}

// Works on a copy because toGeodetic() converts in place. In the result x is shown as latitude and
// y as longitude.
WCoord geodetic(const WCoord& flat)
{
    WCoord position = flat;
    position.toGeodetic();
    return position;
}

const char* procedureLabel(int kind)
{
    switch (kind) {
    case kProcSid: return "SID";
    case kProcStar: return "STAR";
    case kProcApproach: return "APPR";
    case kProcFinal: return "FINAL";
    default: return "SID/STAR/APPR/FINAL";
    }
}

} // namespace

// Takes metres and writes plain feet below 10000 and a flight level from there on. 1500 m gives
// "4921", while 3657.6 m is 12000 ft and gives "FL120". A level keeps only hundreds of feet, so
// 12345 ft reads "FL123".
std::string altitudeText(float metres)
{
    const float feet = static_cast<float>(metres * kFeetPerMetre);
    char text[32];
    if (feet < kFlightLevelFeet)
        std::snprintf(text, sizeof text, "%.0f", feet);
    else
        std::snprintf(text, sizeof text, "FL%.0f", feet * 0.01f);
    return text;
}

// Reverse of altitudeText(), giving metres. "FL120" skips to "120", becomes 12000 ft and returns
// about 3657.6; "4500" is read as feet directly. Only a capital F in the first position marks a
// flight level, and a null text gives 0.
float FPlanEditor::parseAltitude(const char* text)
{
    if (!text)
        return 0.0f;
    double feet = 0.0;
    if (text[0] == 'F') {
        // The letters of "FL" or "F" are skipped, never past the end of the text.
        const char* level = text + 1;
        // The cast is needed because isalpha() is undefined for negative char values. The
        // terminating zero is not a letter, so it ends the loop.
        while (std::isalpha(static_cast<unsigned char>(*level)))
            ++level;
        feet = leadingReal(level) * 100.0;
    } else {
        feet = leadingReal(text);
    }
    return static_cast<float>(feet) * static_cast<float>(kFeet);
}

// Also sets procKind as a side effect, which add() later hands to insertProcedure(). Index 1
// returns RNAV_AIRPORT with procKind kProcStar; index 3 returns RNAV_NAVAID and leaves procKind at
// 0. An index outside the table returns -1, also with procKind 0.
int FPlanEditor::kindOfTypeIndex(int index)
{
    procKind = 0;
    if (index < 0 || index >= static_cast<int>(std::size(kTypes)))
        return -1;
    if (kTypes[index].procKind >= 0)
        procKind = kTypes[index].procKind;
    return kTypes[index].kind;
}

// For airports the current procKind must match as well, so it has to be set before the call.
// RNAV_AIRPORT with kProcFinal gives 6, and RNAV_WAYPOINT gives 2 whatever procKind holds. A kind
// without an entry gives -1.
int FPlanEditor::typeIndexOfKind(int kind) const
{
    for (int i = 0; i < static_cast<int>(std::size(kTypes)); ++i)
        if (kTypes[i].kind == kind && (kind != RNAV_AIRPORT || kTypes[i].procKind == procKind))
            return i;
    return -1;
}

// Finds the plan by id instead of keeping a pointer, so callers must test for null: no list, a
// negative id or an object that is not a FlightPlan all end there.
FlightPlan* FPlanEditor::plan() const
{
    return list_ && planId_ >= 0 ? dynamic_cast<FlightPlan*>(list_->findById(FlightPlan::kType, planId_))
                                 : nullptr;
}

FlightPoint* FPlanEditor::point() const
{
    FlightPlan* edited = plan();
    if (!edited || pointId_ < 0)
        return nullptr;
    for (FlightPoint* each : edited->points)
        if (each->id == pointId_)
            return each;
    return nullptr;
}

// Accepts a plan or one of its points, in which case the point's plan is opened. A null object, or
// a plan that belongs to no list, is refused and leaves the current choice as it was.
bool FPlanEditor::openItem(Base* object)
{
    FlightPlan* owner = dynamic_cast<FlightPlan*>(object);
    if (auto* picked = dynamic_cast<FlightPoint*>(object))
        owner = picked->plan;
    if (!owner || !owner->list)
        return false;
    list_ = owner->list;
    planId_ = owner->id;
    return true;
}

void FPlanEditor::selectPoint(const FlightPoint* picked)
{
    if (FlightPlan* edited = plan())
        for (int row = 0; row < edited->points.nbElem(); ++row)
            if (edited->points[row] == picked)
                selectRow(row);
}

// An already opened plan wins over the current object. If that plan has a window already, the call
// succeeds without loading the fields again, so edits in progress stay.
bool FPlanEditor::show(Base* current, Form* form)
{
    if (!plan() && dynamic_cast<FlightPlan*>(current))
        openItem(current);
    FlightPlan* edited = plan();
    if (!edited)
        return false;
    if (edited->win)
        return true;
    edited->setWin(form);
    edited->select(1);
    edited->relinkAll();
    name = edited->name;
    visible = edited->show != 0;
    colour = edited->colour;
    okEnabled = true;
    refreshList();
    // Must follow refreshList(), which ends by replacing the whole box and with it these flags.
    // The lock comes last because it only switches flags off.
    box.updateEnabled = box.deleteEnabled = true;
    applyRuntimeLock();
    return true;
}

void FPlanEditor::close()
{
    // Fetched before the ids are reset, since plan() returns null once planId_ is -1.
    FlightPlan* edited = plan();
    planId_ = -1;
    pointId_ = -1;
    if (!edited)
        return;
    edited->closeWin();
    edited->unselect();
}

void FPlanEditor::refreshList()
{
    FlightPlan* edited = plan();
    if (!edited)
        return;
    termEnabled = edited->points.nbElem() >= 2;
    rows.clear();
    highlighted = -1;
    // Terminators come before times, here and in recompute(), because the times are worked out
    // over the legs the terminators leave.
    edited->computeTerminators();
    edited->computeTimes(0, nullptr);
    for (int i = 0; i < edited->points.nbElem(); ++i) {
        const FlightPoint* p = edited->points[i];
        const WCoord at = geodetic(p->pos);
        const bool first = i == 0;
        rows.push_back({std::to_string(i + 1), p->name, p->icao, p->desc,
                        orNone(p->frequency == 0, p->frequency, 1), orNone(at.x == 0, at.x, 3),
                        orNone(at.y == 0, at.y, 3), p->codeText(),
                        orNone(first, radToDeg360(p->track), 0), number(p->speed * kKnotsPerMs, 1),
                        orNone(first || p->distance <= 0, p->distance * kNmiPerMetre, 1), altitudeText(p->altitude),
                        p->eta > 0 ? secondsToText(p->eta) : kNone, p->remark() ? p->remark() : ""});
        // Compared inside the loop, while pointId_ still names the chosen point; forgetPoint()
        // comes after it.
        if (p->id == pointId_)
            highlighted = i;
    }
    forgetPoint();
    clearEdition(true);
}

void FPlanEditor::selectRow(int row)
{
    FlightPlan* edited = plan();
    if (!edited || row < 0 || row >= edited->points.nbElem())
        return;
    FlightPoint* picked = edited->points[row];
    highlighted = row;
    // Set before showPoint() so that point() already answers with the new row's point during the
    // update.
    pointId_ = picked->id;
    edited->unselectPoints();
    picked->select(1);
    showPoint(picked);
    if (MainApp)
        MainApp->repaintAll();
}

void FPlanEditor::unselectRow()
{
    highlighted = -1;
    forgetPoint();
    clearEdition(true);
    if (MainApp)
        MainApp->repaintAll();
}

void FPlanEditor::showPoint(FlightPoint* shown)
{
    FlightPlan* edited = plan();
    if (!edited || !shown)
        return;
    const bool first = edited->points.nbElem() > 0 && edited->points[0] == shown;
    // Has to be known before typeIndexOfKind(), which reads procKind to choose among the airport
    // entries.
    procKind = edited->isSid(shown) ? kProcSid : edited->isStar(shown) ? kProcStar : 0;
    box.typeIndex = typeIndexOfKind(shown->refKind);
    typeClick(false);
    showProcedureOf(*shown);
    box.ident = std::string(shown->name) + " (" + shown->icao + ")";
    box.desc = shown->desc;
    box.freq = shown->frequency == 0 ? "" : number(shown->frequency, 1);
    box.overfly = shown->overfly != 0;
    // The first point has no leg leading to it, so its track, distance and duration stay blank.
    box.legsEnabled = !first;
    box.track = first ? "" : number(radToDeg360(shown->track), 1);
    box.dist = first ? "" : number(shown->distance * kNmiPerMetre, 1);
    // Emptied first because duration() leaves the old text in place when the speed is too low,
    // which would show the previous point's value.
    box.eta.clear();
    box.speed = number(shown->speed * kKnotsPerMs, 1);
    if (!first)
        duration();
    box.alt = altitudeText(shown->altitude);
    const WCoord at = geodetic(shown->pos);
    box.lat = number(at.x, 5);
    box.lon = number(at.y, 5);
    box.remark = shown->remark() ? shown->remark() : "";
    box.procedureLabel = procedureLabel(procKind);
    showTerm(*shown);
    box.referenceEnabled = shown->procedure == 0;
    box.deleteEnabled = box.updateEnabled = true;
    box.addEnabled = false;
    applyRuntimeLock();
    shown->select(1);
}

// Replaces the box with a default one, so every field and flag not set again afterwards is lost.
// With reset false the chosen type survives and the points keep their selection.
void FPlanEditor::clearEdition(bool reset)
{
    FlightPlan* edited = plan();
    if (!edited)
        return;
    const int typeIndex = reset ? -1 : box.typeIndex;
    box = FPlanBox{};
    box.typeIndex = typeIndex;
    clearHighlights();
    termEnabled = false;
    if (reset)
        edited->unselectPoints();
    typeClick(false);
}

void FPlanEditor::showTerm(FlightPoint& shown)
{
    FPlanTerm& term = box.term;
    term.index = termIndexOfCode(shown.terminator);
    termEnabled = shown.procedure == 0;
    if (termEnabled)
        term.enableFor(shown.terminator, box.typeIndex == kHoldingType);
    // The cast relies on refKind: link is taken as a holding only when the point says it refers to
    // one, otherwise null is passed.
    term.show(shown, shown.refKind == RNAV_HOLDING ? static_cast<const GeoRefHolding*>(shown.link) : nullptr);
}

void FPlanEditor::termClick()
{
    box.term.enableFor(box.term.code(), box.typeIndex == kHoldingType);
}

// Writes the box into the point. A point with a non-zero procedure keeps its identity, frequency,
// track and terminator; speed, altitude, overfly and remark are taken from the box in both cases.
void FPlanEditor::storePoint(FlightPoint* stored)
{
    if (stored->procedure == 0) {
        stored->refKind = kindOfTypeIndex(box.typeIndex);
        const char* token = strGetNthToken(1, box.ident.c_str());
        stored->copyName(token ? token : "", 0);
        // Reads back the form showPoint() writes, a name followed by the code in parentheses: "ABC
        // (XY)" yields "XY". Without a parenthesis the code becomes empty.
        const char* icao = box.ident.find('(') != std::string::npos ? strGetBetween(box.ident.c_str(), '(', ')', false)
                                                                    : "";
        FlightPoint::cutInto(stored->icao, icao, stored->name, "ICAO code");
        FlightPoint::cutInto(stored->desc, box.desc.c_str(), stored->name, "description");
        storeProcedure(stored);
        stored->frequency = static_cast<float>(leadingReal(box.freq.c_str()));
        stored->track = static_cast<float>(degToRad2Pi(leadingReal(box.track.c_str())));
    }
    stored->speed = static_cast<float>(leadingReal(box.speed.c_str()) * kKnot);
    stored->altitude = parseAltitude(box.alt.c_str());
    stored->overfly = box.overfly ? 1 : 0;
    stored->setRemark(box.remark.empty() ? nullptr : box.remark.c_str());
    if (stored->runway[0]) {
        WCoord at(WC_LLA, leadingReal(box.lat.c_str()), leadingReal(box.lon.c_str()), stored->altitude);
        at.convert(WC_XYZ);
        stored->pos = at;
    }
    if (FlightPlan* edited = plan())
        edited->propagate(stored);
    if (stored->procedure == 0)
        box.term.store(*stored);
    // Gives an unnamed point its code text as name, before relink() is called on it.
    if (!stored->name[0])
        stored->copyName(stored->codeText(), 0);
    if (FlightPlan* edited = plan())
        stored->relink(edited->rnav, 0);
}

// On refusal the point is deleted, so the caller must not touch it after a false result. A leg
// error is reported ahead of a missing fix.
bool FPlanEditor::checkPoint(FlightPoint* checked)
{
    const char* refusal = checked->legError                                     ? "Cannot process the Terminator"
                          : !checked->link && checked->terminator == PT_IF ? "Cannot find the Fix in database!"
                                                                                : nullptr;
    if (!refusal)
        return true;
    TErrorDlg::ShowError("Error", refusal, 1);
    if (FlightPlan* edited = plan()) {
        // The point leaves the list before it is freed. One that add() has not inserted yet is not
        // found there, and then no renumbering is needed.
        if (edited->points.delItem(checked, MKEEP, 1))
            edited->renumber();
    }
    delete checked;
    return false;
}

// Works from the texts in the box, so distance and speed must be filled in first. 20 NM at 240
// knots gives 300 seconds. The speed limit also keeps the division away from zero.
void FPlanEditor::duration()
{
    const double metres = leadingReal(box.dist.c_str()) * kNauticalMile;
    const double speed = leadingReal(box.speed.c_str()) * kKnot;
    if (speed > kLeastSpeed)
        box.eta = secondsToText(static_cast<float>(metres / speed));
}

// Does not test the plan, so callers must have checked that there is one.
void FPlanEditor::recompute()
{
    FlightPlan* edited = plan();
    edited->computeTerminators();
    edited->computeTimes(0, nullptr);
}

// The new point belongs to this method until it is inserted; a refused one has already been freed
// by checkPoint(). A point with a procedure goes in through insertProcedure(), otherwise it
// follows the selected point if there is one.
void FPlanEditor::add()
{
    FlightPlan* edited = plan();
    if (!edited)
        return;
    auto* added = new FlightPoint(edited);
    storePoint(added);
    if (!checkPoint(added))
        return;
    if (airport_ && added->SidStar[0]) {
        edited->insertProcedure(added, procKind);
    } else if (FlightPoint* after = point()) {
        edited->insertAfter(after, added);
    } else {
        edited->points.addElem(added, 0);
        edited->computeTerminators();
        edited->renumber();
    }
    recompute();
    edited->reproject(nullptr);
    refreshList();
}

void FPlanEditor::update()
{
    FlightPlan* edited = plan();
    FlightPoint* updated = point();
    if (!edited || !updated)
        return;
    // A procedure chosen in the dialog that differs from the point's own means the old one is
    // deleted before the new values are stored.
    if (procedure_ && std::strcmp(procedure_->ident, updated->SidStar) != 0) {
        edited->deleteProcedure(updated);
        // The answer may have deleted the point itself.
        updated = point();
        if (!updated) {
            recompute();
            refreshList();
            return;
        }
    }
    storePoint(updated);
    // The check reads the leg error the terminators leave; the times clear it.
    edited->computeTerminators();
    if (!checkPoint(updated))
        forgetPoint();
    refreshList();
}

void FPlanEditor::remove()
{
    FlightPlan* edited = plan();
    FlightPoint* removed = point();
    if (!edited || !removed)
        return;
    if (removed->SidStar[0])
        edited->deleteProcedure(removed);
    // Only when the procedure's deletion left it: removePoint looks the point up first.
    edited->removePoint(removed, 0);
    forgetPoint();
    recompute();
    refreshList();
}

// Shared by moveUp() and moveDown(), which pass the plan's method to call.
void FPlanEditor::move(int (FlightPlan::*step)(FlightPoint*))
{
    FlightPlan* edited = plan();
    FlightPoint* moved = point();
    if (!edited || !moved)
        return;
    (edited->*step)(moved);
    edited->renumber();
    // Read again after renumber(), so that refreshList() looks for the moved point under its
    // current id.
    pointId_ = moved->id;
    refreshList();
}

void FPlanEditor::moveUp()
{
    move(&FlightPlan::moveUp);
}

void FPlanEditor::moveDown()
{
    move(&FlightPlan::moveDown);
}

void FPlanEditor::clear()
{
    box.referenceEnabled = true;
    clearEdition(true);
}

void FPlanEditor::clearAll()
{
    FlightPlan* edited = plan();
    if (!edited || TQuestionDlg::AskQuestion("", "Empty/Clean Flight-Plan", "") != 1)
        return;
    edited->clear();
    edited->computeTerminators();
    edited->reproject(nullptr);
    forgetPoint();
    clear();
    refresh();
}

void FPlanEditor::refresh()
{
    if (!plan())
        return;
    recompute();
    refreshList();
    if (MainApp)
        MainApp->repaintAll();
}

void FPlanEditor::setVisible(bool shown)
{
    visible = shown;
    if (FlightPlan* edited = plan())
        edited->show = shown ? 1 : 0;
    if (MainApp)
        MainApp->repaintAll();
}

void FPlanEditor::setColour(std::uint32_t chosen)
{
    colour = chosen;
    if (FlightPlan* edited = plan())
        edited->colour = chosen;
}

void FPlanEditor::wizard()
{
    FlightPlan* edited = plan();
    if (!edited || TQuestionDlg::AskQuestion("Wizard", "Vertical Path Rebuild", "") != 1)
        return;
    const ValidFunc* routine = database().validation.find(Validation::kFunction, "FPlanWizard");
    if (!routine) {
        TInformDlg::ShowInform("Missing", "Cannot Find FPlanWizard Validation Function", 1);
        return;
    }
    Draw* drawing = MainApp ? MainApp->mainDrawing() : nullptr;
    // The routine is not handed the plan as an argument; it is set as the current object of the
    // drawing that is passed. Without a main drawing the routine is still called, with null.
    if (drawing)
        drawing->currentObject = edited;
    routine->callNotify(drawing, nullptr, nullptr, 32);
    recompute();
    refreshList();
}

FPlanEditor::Closing FPlanEditor::ok()
{
    FlightPlan* edited = plan();
    if (!edited)
        return {};
    // The list is searched only when the name changed, since an unchanged name would find this
    // very plan and be refused.
    if (name != edited->name) {
        if (edited->list->find(name.c_str(), nullptr)) {
            TWarningDlg::ShowWarning("", wording().getText(1, "LexicalList", "lb_thisNameIsAlreadyDefined"), 1);
            return {false};
        }
        edited->setName(name.c_str());
    }
    if (edited->points.nbElem() == 0) {
        TWarningDlg::ShowWarning("Warning", "Flight-Plan is empty.\nWill be deleted.", 1);
        // The empty plan is not removed here. List and id travel in the result because close()
        // resets planId_, and drop() can still find the plan with them.
        return {true, list_, planId_};
    }
    if (running())
        edited->pushToSim();
    return {};
}

void FPlanEditor::drop(const Closing& closing)
{
    // A default Closing, or one for a plan that has already left the list, removes nothing.
    if (closing.list && closing.planId >= 0)
        if (BaseObj* gone = closing.list->findById(FlightPlan::kType, closing.planId))
            closing.list->remove(gone);
}

// While the simulation runs or is paused, only a plan whose rtCreated is 1 stays editable. Flags
// are never switched on here, so call it after the code that enables them.
void FPlanEditor::applyRuntimeLock()
{
    FlightPlan* edited = plan();
    if (edited && running() && edited->rtCreated != 1)
        okEnabled = box.deleteEnabled = box.updateEnabled = false;
}
