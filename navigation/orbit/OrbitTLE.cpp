/*
 * Keeps a satellite's element set as text and derives the propagation, the orbit's name and the
 * Keplerian fields from it. setTle stores the text, setUpPropagator parses it into tle and builds
 * the satellite on that, and computeTrack samples the satellite instead of the base's propagator.
 * Set-up reuses tle and satellite while they exist, so a new text takes effect only once both have
 * been dropped. Loading also understands an older record layout, whose stored track is skipped.
 */
#include "navigation/orbit/OrbitTLE.h"

#include <string_view>
#include <vector>

#include "core/CodeText.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "launch/WarnBox.h"
#include "model/scenario/ScnRep.h"
#include "navigation/orbit/KitException.h"
#include "navigation/orbit/Satellite.h"
#include "navigation/orbit/Tle.h"

namespace {

constexpr double kRadToDeg = 57.29577951308232;
constexpr const char* kBlanks = " \t";

std::string_view trimmed(std::string_view text, const char* characters)
{
    // Once a first character to keep is found, a last one exists too, so the second search cannot
    // fail. The result points into the caller's text and is valid no longer than that.
    const size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

// The lines of a text split at each LF; a line end after the last line starts no line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        // A last line without LF ends at the end of the text. Empty lines inside count: "a\n\nb"
        // gives three lines.
        if (end == std::string::npos)
            end = text.size();
        lines.emplace_back(text, at, end - at);
        at = end + 1;
    }
    return lines;
}

} // namespace

OrbitTLE::OrbitTLE(OrbitList* owner, int x, int y, const char* name) : OrbitRep(owner, x, y, name)
{
    // The kind is written to the file, where the list's load uses it to choose this class again.
    propagatorKind = 1;
}

OrbitTLE::OrbitTLE(OrbitTLE* source) : OrbitRep(source)
{
    source->copyTleTo(this);
}

OrbitTLE::~OrbitTLE()
{
    reset();
}

void OrbitTLE::save(FILE* file)
{
    OrbitRep::save(file);
    saveString(file, tleText.c_str());
}

int OrbitTLE::load(FILE* file, int version)
{
    if (version >= kVersionOrbitRecord) {
        if (!OrbitRep::load(file, version))
            return 0;
    } else {
        clear();
        if (!BaseObj::load(file, version))
            return 0;
        if (version < kVersionOrbitWithoutOldTrack) {
            int32_t count = 0;
            if (!loadCount(file, "the orbit's stored positions", count))
                return 0;
            // Stored positions, states and velocities are read into throwaway variables purely to
            // reach the display line; the track is computed afresh from the element set.
            for (WCoord position; count > 0; --count)
                if (!position.load(file))
                    return readFailure(file, "the orbit's stored positions");
            for (const char* what : {"the orbit's stored states", "the orbit's stored velocities"}) {
                if (!loadCount(file, what, count))
                    return 0;
                for (float x, y, z; count > 0; --count)
                    if (loadNumbers(file, x, y, z) != 3)
                        return readFailure(file, what);
            }
        }
        // Records from before the track options hold three numbers; revolutions and placement then
        // keep their values.
        const bool display = version < kVersionOrbitTrackOptions
                                 ? loadNumbers(file, visible, iconX, iconY) == 3
                                 : loadNumbers(file, visible, revolutions, trackPlacement, iconX, iconY) == 5;
        if (!display)
            return readFailure(file, "the orbit's display line");
    }
    if (onlySpaceLeft(file))
        return readFailure(file, "the orbit's element set");
    // The name must have been read by now, since setTle may put it in front of the text.
    setTle(loadString(file));
    // In the newer layout OrbitRep::load has read the numbers already; in the older one they
    // follow the element set.
    if (version >= kVersionOrbitRecord)
        return 1;
    if (loadNumbers(file, raan, perigee, apogee, eccentricity, inclination, period) != 6)
        return readFailure(file, "the orbit's node, altitudes, eccentricity, inclination and period");
    if (version >= kVersionOrbitKindLine &&
        loadNumbers(file, spare, propagatorKind, meanAnomaly, semiMajor, semiMinor, argPerigee) != 6)
        return readFailure(file, "the orbit's kind, anomaly and axes");
    return 1;
}

OrbitTLE* OrbitTLE::clone()
{
    return new OrbitTLE(this);
}

void OrbitTLE::resetModified()
{
    OrbitRep::resetModified();
    refresh();
}

int OrbitTLE::refresh()
{
    setUpPropagator();
    if (currentScenario)
        return computeTrack(currentScenario->startDate());
    return 1;
}

int OrbitTLE::computeTrack(double julianDate)
{
    track.clear();
    trackDate = julianDate;
    if (!satellite || julianDate == 0.0)
        return 0;
    try {
        sweepTrack(julianDate, satellite->orbit().period(), [&](double date) -> std::optional<cEciTime> {
            // Decay is passed on and ends the sweep, while another kit error costs just the one
            // point. The decay handler has to stand first for that.
            try {
                return satellite->position(cJulian(date));
            } catch (const cDecayException&) {
                throw;
            } catch (const cKitException&) {
                return std::nullopt;
            }
        });
    } catch (const cDecayException&) {
        const std::string text =
            std::string("<") + name + "> Satellite has decayed.\nIt is no longer in orbit.\n";
        // The text goes through "%s" because the orbit's name in it could contain a percent sign.
        guiLogPrintf("%s", text.c_str());
        WarnBox::show();
        TWarningDlg::ShowWarning("Orbit Error", text.c_str(), 0);
        return 0;
    }
    return 1;
}

int OrbitTLE::setUpPropagator()
{
    refusal.clear();
    std::vector<std::string> lines = linesOf(tleText);
    // A usable set is a name line and two element lines. With fewer there is nothing to parse, and
    // refusal stays empty; lines after the third are ignored.
    if (lines.size() < 3)
        return 0;
    lines.resize(3);
    for (std::string& line : lines) {
        // Splitting at LF leaves the CR of a CR LF pair on the line; as a blank it is trimmed off
        // with the rest.
        for (char& c : line)
            if (c == '\r')
                c = ' ';
        line = trimmed(line, kBlanks);
    }
    try {
        if (!tle)
            tle = std::make_unique<cTle>(lines[0], lines[1], lines[2]);
        if (!satellite)
            satellite = std::make_unique<cSatellite>(*tle, kWgs84);
    } catch (const cKitException& e) {
        guiLogPrintf("Orbit <%s>: the element set cannot be used: %s\n", name, e.what());
        refusal = e.what();
        // Without this a set that parsed but gave no satellite would be kept and reused by the
        // next set-up.
        tle.reset();
        return 0;
    }
    // The base rename: its checks ask the navigation section for the name.
    Base::rename(strToIdent(satellite->name().c_str()), 1);
    const IOrbit& orbit = satellite->orbit();
    // The orbit gives its axes in radii of the model's body and its angles in radians, while the
    // fields hold kilometres and degrees: 0.9 rad becomes about 51.57.
    const double radius = satellite->model().radiusKm();
    semiMajor = orbit.semiMajor() * radius;
    eccentricity = orbit.eccentricity();
    inclination = orbit.inclination() * kRadToDeg;
    argPerigee = orbit.argPerigee() * kRadToDeg;
    raan = orbit.raan() * kRadToDeg;
    meanAnomaly = orbit.meanAnomaly() * kRadToDeg;
    perigee = orbit.perigee();
    apogee = orbit.apogee();
    period = orbit.period();
    semiMinor = orbit.semiMinor() * radius;
    meanMotion = orbit.meanMotion();
    return 1;
}

void OrbitTLE::copyTleTo(OrbitTLE* target)
{
    // This drops the target's satellite, and the reset below drops its parsed set. Both must be
    // gone before the set-up, which would otherwise reuse them and ignore the copied text.
    copyOrbitTo(target);
    target->tleText = tleText;
    target->tle.reset();
    target->setUpPropagator();
}

void OrbitTLE::setTle(const char* text)
{
    // A null text counts as empty. A text starting with "1" lacks its name line, so the orbit's
    // name is put before it: two element lines become the three that setUpPropagator asks for.
    std::string kept(trimmed(text ? text : "", kBlanks));
    if (!kept.empty() && kept.front() == '1')
        kept = std::string(name) + "\r\n" + kept;
    tleText = std::move(kept);
}

void OrbitTLE::reset()
{
    // release drops the satellite before the set it was built from is deleted.
    release();
    tleText.clear();
    tle.reset();
}
