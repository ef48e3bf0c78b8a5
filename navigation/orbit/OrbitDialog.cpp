/*
 * Moves an orbit's values into the dialog's fields and back, and keeps a committed copy of the six
 * elements beside them. Apply reads the fields into the orbit, renews that copy and recomputes the
 * orbit. The track bar instead writes straight into the orbit as a preview and leaves the copy
 * alone, so closing the dialog undoes it. Fields written by the dialog itself are guarded by
 * filling, so they do not count as typed input.
 */
#include "navigation/orbit/OrbitDialog.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/Format.h"
#include "core/LeadingDecimal.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnCalendar.h"
#include "model/scenario/ScnRep.h"
#include "navigation/orbit/OrbitTLE.h"

namespace {

constexpr double kJ2000 = 2451545.0;
// julianToDate is defined from 1 January of year 1 on.
constexpr double kFirstCalendarDay = 1721424.5;
constexpr int kElementDecimals = 5;
constexpr int kTrackedDecimals = 10;
constexpr int kSemiMajor = 0;
constexpr int kEccentricity = 1;

// The index into this table is shared with fields.elements, savedElements and kTrackRows; a change
// of order here must be made in those too.
constexpr std::array<double OrbitRep::*, 6> kElements = {&OrbitRep::semiMajor, &OrbitRep::eccentricity,
                                                          &OrbitRep::inclination, &OrbitRep::argPerigee,
                                                          &OrbitRep::raan, &OrbitRep::meanAnomaly};
// The order in which Apply reads the element fields.
constexpr int kStoreOrder[6] = {4, 1, 3, 2, 5, 0};

int decimalsOf(int element)
{
    return element == kEccentricity ? kTrackedDecimals : kElementDecimals;
}

std::string number(double value, int decimals)
{
    return doubleToStr(value, decimals);
}

// The elements the orbit accepts: an ellipse, finite values.
bool acceptable(int element, double value)
{
    if (!std::isfinite(value))
        return false;
    if (element == kSemiMajor)
        return value > 0.0;
    if (element == kEccentricity)
        return value < 1.0;
    return true;
}

double scenarioEpoch()
{
    return currentScenario ? julianDate(currentScenario->date) : kJ2000;
}

} // namespace

bool OrbitDialog::bind(Base* object)
{
    // A refused object leaves an earlier binding as it was.
    if (!object || object->type != OrbitRep::kType)
        return false;
    orbit = static_cast<OrbitRep*>(object);
    // tleOrbit stays null for an orbit whose propagatorKind is 0, which makes updateFromTle do
    // nothing for it.
    tleOrbit = orbit->propagatorKind ? dynamic_cast<OrbitTLE*>(orbit) : nullptr;
    return true;
}

bool OrbitDialog::show(Base* current, Form* form)
{
    // An orbit bound beforehand takes precedence over the current object.
    if (!orbit)
        bind(current);
    if (!orbit)
        return false;
    // An orbit that already has a window is left alone: refilling the fields would discard what
    // was typed, and a new copy of the elements would commit a track bar preview.
    if (orbit->win)
        return true;
    orbit->setWin(form);
    orbit->select(1);
    fields.name = orbit->name;
    fields.errorShown = currentScenario && julianDate(currentScenario->date) == 0.0;
    if (orbit->entity)
        orbit->entity->select(1);
    // Taken before the user can change anything, so closing without Apply has values to return to.
    takeElements();
    showFields();
    leaveElements();
    return true;
}

void OrbitDialog::release()
{
    orbit = nullptr;
    tleOrbit = nullptr;
}

void OrbitDialog::close()
{
    if (!orbit)
        return;
    // Copied to locals because release() clears the member while the orbit and its entity are
    // still needed. destroy() must run first, as it needs the binding; release() precedes
    // closeWin(), so a close() called again from there returns at once.
    OrbitRep* closing = orbit;
    EntRep* entity = closing->entity;
    destroy();
    release();
    closing->closeWin();
    if (entity)
        entity->select(0);
}

void OrbitDialog::destroy()
{
    if (!orbit)
        return;
    // Only the six elements are put back; the refresh then brings the values derived from them
    // into line.
    for (int i = 0; i < 6; ++i)
        orbit->*kElements[i] = savedElements[i];
    refreshOrbit();
}

void OrbitDialog::takeElements()
{
    for (int i = 0; i < 6; ++i)
        savedElements[i] = orbit->*kElements[i];
}

void OrbitDialog::showElement(int element, int decimals)
{
    fields.elements[element] = number(orbit->*kElements[element], decimals);
}

void OrbitDialog::showFields()
{
    fields.name = orbit->name;
    if (tleOrbit)
        fields.tle = tleOrbit->tleText;
    for (int i = 0; i < 6; ++i)
        showElement(i, decimalsOf(i));
    fields.visible = orbit->visible != 0;
    // The list index starts at 0 for one revolution: 3 revolutions show item 2, and storeFields
    // adds the 1 again.
    fields.revolCount = orbit->revolutions - 1;
    fields.revolFrom = orbit->trackPlacement;
    fields.entity = orbit->entity ? orbit->entity->name : "";
    showComputed();
    fields.readOnly = orbit->propagatorKind != 0;
    fields.tlePage = fields.readOnly;
}

void OrbitDialog::showComputed()
{
    fields.period = number(orbit->period / 60.0, kElementDecimals);
    fields.apogee = number(orbit->apogee, kElementDecimals);
    fields.perigee = number(orbit->perigee, kElementDecimals);
    fields.semiMinor = number(orbit->semiMinor, kElementDecimals);
    fields.meanMotion = number(orbit->meanMotion, kElementDecimals);
    fields.trueAnomaly = number(orbit->trueAnomaly, 3);
    showEpoch();
    // Choosing the unchanged mode again sets the enabled states to match it; the initial -1 leaves
    // date and time enabled and the Julian field disabled.
    chooseEpochMode(fields.epochMode);
}

void OrbitDialog::showEpoch()
{
    // While this is set, dateTimeEdited returns at once, so filling the date and time does not
    // trigger an Apply from half-written fields.
    filling = true;
    ScnDate date;
    // The range is tested first because the conversion is not defined before year 1; such an epoch
    // leaves date and time blank and shows only as a Julian number.
    if (orbit->epoch >= kFirstCalendarDay && setFromJulian(orbit->epoch, date)) {
        fields.time = timeToText(date.hour(), date.minute(), date.seconds());
        char text[32];
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day(), date.month(), date.year());
        fields.date = text;
    } else {
        fields.time.clear();
        fields.date.clear();
    }
    fields.julian = number(orbit->epoch, kElementDecimals);
    filling = false;
}

void OrbitDialog::chooseEpochMode(int mode)
{
    fields.epochMode = mode;
    fields.julianEnabled = mode == 0;
    fields.dateTimeEnabled = mode != 0;
}

void OrbitDialog::storeFields()
{
    orbit->setName(fields.name.c_str());
    for (int element : kStoreOrder) {
        // A refused value leaves the orbit's own in place and writes it back to the field: an
        // eccentricity typed as 1.2 is replaced by the one in force.
        const double value = leadingReal(fields.elements[element].c_str());
        if (acceptable(element, value))
            orbit->*kElements[element] = value;
        else
            showElement(element, decimalsOf(element));
    }
    // The epoch is read from the Julian field, not from date and time, so whoever changes it must
    // update that text before Apply. A value of 0 stands for no epoch and takes the scenario's
    // time, or J2000 without a scenario.
    orbit->epoch = leadingReal(fields.julian.c_str());
    if (orbit->epoch == 0.0)
        orbit->epoch = scenarioEpoch();
    orbit->visible = fields.visible ? 1 : 0;
    orbit->revolutions = static_cast<int16_t>(fields.revolCount + 1);
    orbit->trackPlacement = static_cast<int16_t>(fields.revolFrom);
}

void OrbitDialog::apply()
{
    if (!orbit)
        return;
    storeFields();
    // The stored elements become the new committed copy, so closing later keeps them. The refresh
    // must precede showComputed, which shows the values it derives.
    takeElements();
    refreshOrbit();
    showComputed();
}

void OrbitDialog::refreshOrbit()
{
    orbit->refresh();
}

void OrbitDialog::enterElement(int element)
{
    if (!orbit || orbit->propagatorKind != 0 || element < 0 || element >= 6)
        return;
    leaveElements();
    const TrackRow& row = kTrackRows[element];
    fields.trackEnabled = true;
    fields.trackMinimum = row.minimum;
    fields.trackMaximum = row.maximum;
    // The bar starts from the committed element, not from a preview: an eccentricity of 0.25 times
    // 1000 gives position 250.
    fields.trackPosition = static_cast<int>(std::trunc(savedElements[element] * row.scale));
    trackTarget = element;
}

void OrbitDialog::moveTrack(int position)
{
    if (!orbit)
        return;
    fields.trackPosition = position;
    if (trackTarget >= 0) {
        double& element = orbit->*kElements[trackTarget];
        const double before = element;
        element = position / kTrackRows[trackTarget].scale;
        // Only the axis and the eccentricity shape the perigee, which is known after a refresh.
        // When it falls below the limit the old value returns, and the second refresh further down
        // recomputes the orbit from it.
        if (trackTarget == kSemiMajor || trackTarget == kEccentricity) {
            refreshOrbit();
            if (orbit->perigee < kLeastPerigee)
                element = before;
        }
        // Shown after the limit check, so the field holds the value really in force, with ten
        // decimals even for elements that otherwise show five.
        showElement(trackTarget, kTrackedDecimals);
    }
    refreshOrbit();
    showComputed();
}

void OrbitDialog::leaveElements()
{
    // With no target, a later move of the bar changes its position but no element.
    trackTarget = -1;
    fields.trackEnabled = false;
}

void OrbitDialog::dateTimeEdited()
{
    if (filling || !orbit)
        return;
    short hours = -1, minutes = -1, year = -1, month = -1, day = -1;
    float seconds = -1.0f;
    // Text that does not parse yet, as while typing, leaves the epoch and the Julian field
    // untouched.
    if (parseTime(fields.time.c_str(), hours, minutes, seconds) < 0
        || parseDateDays(fields.date.c_str(), year, month, day) < 0 || month < 1 || month > 12 || day < 1)
        return;
    ScnDate date;
    date.setYear(year);
    date.setMonth(month);
    date.setDay(day);
    date.setHour(hours);
    date.setMinute(minutes);
    date.setSeconds(seconds);
    date.setEnabled(1);
    // The date reaches the orbit through the Julian field's text, which apply() reads back. Five
    // decimals of a day make steps of 0.864 seconds.
    fields.julian = number(julianDate(date), kElementDecimals);
    apply();
}

void OrbitDialog::scenarioTime()
{
    if (!orbit)
        return;
    orbit->epoch = scenarioEpoch();
    // Must come before apply(), which reads the epoch from the Julian field; otherwise the old
    // text would overwrite the epoch just set.
    showEpoch();
    apply();
}

void OrbitDialog::updateFromTle()
{
    if (!tleOrbit)
        return;
    // Both texts are copied first: setTle replaces the orbit's set, and showFields overwrites the
    // field with it.
    const std::string previous = tleOrbit->tleText;
    const std::string typed = fields.tle;
    tleOrbit->reset();
    tleOrbit->setTle(typed.c_str());
    refreshOrbit();
    // Read after the refresh and kept as a copy, since restoring the previous set runs the same
    // steps on the orbit again.
    const std::string refusal = tleOrbit->refusal;
    if (!refusal.empty()) {
        TWarningDlg::ShowWarning("Orbit Error", ("The element set cannot be used:\n" + refusal).c_str(), 1);
        tleOrbit->reset();
        tleOrbit->setTle(previous.c_str());
        refreshOrbit();
    }
    showFields();
    // showFields has just put the restored set into the field; the refused text goes back so that
    // it can be corrected.
    if (!refusal.empty())
        fields.tle = typed;
}
