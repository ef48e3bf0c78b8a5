#pragma once

// What the orbit dialog shows and does, without its widgets: the texts and states of its
// controls, filled from one orbit and read back into it. The form mirrors the fields and calls
// the handlers; the orbit changes only through Apply, the track bar and the two-line update.

#include <array>
#include <string>

class Base;
class Form;
class OrbitRep;
class OrbitTLE;

// The texts and states of the controls.
struct OrbitFields {
    std::string name;
    std::string entity;
    std::string tle;
    // Semi-major axis, eccentricity, inclination, argument of perigee, RAAN, mean anomaly.
    std::array<std::string, 6> elements;
    bool visible = true;
    int revolCount = 0;  // item index
    int revolFrom = 0;   // item index
    std::string period, apogee, perigee, semiMinor, meanMotion, trueAnomaly;
    int epochMode = -1;  // no item, 0 "Julian Format", 1 "Date Format"
    std::string julian, date, time;
    bool readOnly = false;      // the element fields and the Julian date
    bool tlePage = false;
    bool julianEnabled = false;
    bool dateTimeEnabled = true;
    bool errorShown = false;    // "No Reference Time. Cannot display !"
    bool trackEnabled = false;
    int trackMinimum = 0, trackMaximum = 0, trackPosition = 0;
};

class OrbitDialog {
public:
    // One element of the track bar: its range and the scale from the element to a position.
    struct TrackRow {
        int minimum;
        int maximum;
        double scale;
    };
    static constexpr std::array<TrackRow, 6> kTrackRows = {{{6400, 100000, 1.0},
                                                            {0, 1000, 1000.0},
                                                            {-179000, 180000, 1000.0},
                                                            {0, 359999, 1000.0},
                                                            {0, 359999, 1000.0},
                                                            {0, 359999, 1000.0}}};
    // The least perigee height the track bar lets the axis or the eccentricity give, km.
    static constexpr double kLeastPerigee = 6400.0;
    static constexpr int kHelpContext = 7445;

    // The orbit when the object is one, else nothing; true when bound.
    bool bind(Base* object);
    // The steps of showing, the current object bound when no orbit is and the form made the
    // orbit's window; false when the dialog has no orbit and must close.
    bool show(Base* current, Form* form);
    // The orbit's deletion: the dialog lets go of it.
    void release();
    // Closing: the committed elements go back into the orbit, which lets go of the form, and
    // its entity loses its mark.
    void close();
    // Puts the committed elements back into a bound orbit.
    void destroy();

    void showFields();
    void showComputed();
    void showEpoch();
    void storeFields();
    void apply();
    // The epoch mode chosen: which epoch fields are enabled.
    void chooseEpochMode(int mode);

    // The track bar follows the element field entered (Keplerian orbits only).
    void enterElement(int element);
    void moveTrack(int position);
    void leaveElements();

    // A date or time typed: the Julian date and Apply, while both texts are valid.
    void dateTimeEdited();
    // The current scenario's reference time becomes the epoch.
    void scenarioTime();
    // The pasted two-line text becomes the orbit's set; one the kit refuses is named in a warning
    // and the orbit keeps its set, the text staying in the field to be mended.
    void updateFromTle();

    OrbitFields fields;
    OrbitRep* orbit = nullptr;
    OrbitTLE* tleOrbit = nullptr;
    std::array<double, 6> savedElements = {};
    int trackTarget = -1;  // the element the track bar edits, -1 for none
    bool filling = false;

private:
    void takeElements();
    void showElement(int element, int decimals);
    void refreshOrbit();
};
