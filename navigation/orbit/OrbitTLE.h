#pragma once

// An orbit whose elements come from a NORAD two-line element set: the kit's satellite over the
// set propagates it with SGP4 or SDP4, and the orbit reads the set's mean elements back into
// its fields and its track from the satellite's positions.

#include <memory>
#include <string>

#include "navigation/orbit/OrbitRep.h"

class cTle;

class OrbitTLE : public OrbitRep {
public:
    OrbitTLE(OrbitList* owner, int x, int y, const char* name);
    // A copy of the source with its own set-up (see copyTleTo).
    explicit OrbitTLE(OrbitTLE* source);
    ~OrbitTLE() override;

    // The orbit record, then the element set as one text token.
    void save(FILE* file) override;
    // The record of a file version; 0 when it cannot be read whole (logged with the place).
    int load(FILE* file, int version) override;
    OrbitTLE* clone() override;
    void resetModified() override;
    // Set-up, then the track at the current scenario's date; 1 without a scenario.
    int refresh() override;
    // The track around a Julian date from the satellite's positions: 1; 0 without satellite or
    // date, and once the satellite has decayed (said in the log, the output pane and a warning,
    // the points before kept). A point the kit cannot propagate is left out.
    int computeTrack(double julianDate) override;
    // Builds the set and the satellite when there are none, renames the orbit after the
    // satellite and reads its elements back: 1; 0, building nothing, for a text of fewer than
    // three lines or one the kit refuses (logged).
    int setUpPropagator() override;
    // copyOrbitTo, the text, then the target's own set-up.
    void copyTleTo(OrbitTLE* target);

    // Keeps a copy of the text without its leading and trailing blanks and tabs, the orbit's
    // name and CR LF put in front when it starts with line 1. The kit sees it after reset.
    void setTle(const char* text);
    // Releases the track and the satellite, then drops the text and the set.
    void reset();

    std::string tleText;   // name line, line 1, line 2, each but the last ending in CR LF or LF
    std::unique_ptr<cTle> tle;
    std::string refusal;   // why the kit refused the set at the last set-up; empty otherwise
};
