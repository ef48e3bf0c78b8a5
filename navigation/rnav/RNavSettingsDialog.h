#pragma once

// What the navigation display settings window shows and does, without its widgets: the texts
// and states of the controls of one display record, loaded from it and stored back, the zoom
// check and the highlighting of every item of a kind. The form mirrors the fields.

#include <array>
#include <string>

#include "navigation/rnav/RNavRecords.h"

class RNavDb;

// An entry of the kind choice: its name, the display record it edits, the kind it highlights
// and whether its symbols are scaled.
struct RNavDisplayEntry {
    const char* name;
    int record;
    RNavKind kind;
    bool scaled;
};

inline constexpr std::array<RNavDisplayEntry, kRNavDisplays> kRNavDisplayEntries = {{
    {"Airports", DSP_AIRPORTS, RNAV_AIRPORT, true},
    {"Waypoints", DSP_WAYPOINTS, RNAV_WAYPOINT, true},
    {"Navaids", DSP_NAVAIDS, RNAV_NAVAID, true},
    {"Holdings", DSP_HOLDINGS, RNAV_HOLDING, true},
    {"Enroutes", DSP_ENROUTES, RNAV_ENROUTE, false},
    {"SIDs", DSP_SIDS, RNAV_SID, false},
    {"STARs", DSP_STARS, RNAV_STAR, false},
    {"Approaches", DSP_APPROACHES, RNAV_APPROACH, false},
    {"Runways", DSP_RUNWAYS, RNAV_RUNWAY, true},
    {"FIR/UIRs", DSP_REGIONS, RNAV_REGION, false},
    {"Restricted Areas", DSP_RESTRICTS, RNAV_RESTRICT, false},
}};

// The display modes of symbols and texts, and the symbols drawn without a bitmap, by index.
inline constexpr std::array<const char*, 4> kRNavDrawModes = {"Never Draw", "On Zoom", "On Select", "Always"};
inline constexpr int kRNavOnZoom = 1;
inline constexpr int kRNavOnSelect = 2;
inline constexpr std::array<const char*, 8> kRNavAltSymbols = {
    "Default", "Dot", "Circle", "Reticle", "Square", "Triangle Up", "Triangle Down", "Diamond"};

// The controls' texts and states.
struct RNavSettingsFields {
    int entry = -1; // none chosen
    bool useBitmap = false;
    std::string filename;
    int symbolColor = 0; // 0x00BBGGRR
    int altSymbol = 0;
    int symbolMode = 0;
    std::string zoomFrom, zoomTo, scaleFrom, scaleTo;
    int textMode = 0;
    std::string textZoom;
    int textColor = 0;
    bool stroked = false;
    std::string lineWidth, textSize;
};

// Which controls the enabling rules leave enabled.
struct RNavSettingsEnabling {
    bool filename = false;     // tf_filename
    bool altSymbol = false;    // cb_altDraw
    bool strokeSizes = false;  // tf_font_size, lb_font_size, tf_font_line, lb_font_line
    bool zoomRange = false;    // lb_symbZoom, the zoom and scale fields, lb_from1, lb_to1
    bool scaleLabels = false;  // lb_from2, lb_to2, lb_symbScale
    bool textZoom = false;     // lb_textZoom, tf_textZoom
};

class RNavSettingsDialog {
public:
    static constexpr int kHelpContext = 5161;
    static constexpr int kReprojectDetail = 1116;

    // Keeps the database; the highlight flag off, every kind cleared on closing.
    void open(RNavDb* database);
    // Showing: "Waypoints" when no entry is chosen, then its record loaded.
    void show();
    // Another entry chosen, the fields holding the controls of the one before: the highlight
    // marks cleared, the fields stored into the record that was current, the new one loaded.
    void chooseEntry(int entry);
    // OK and Apply store and check the zoom range; Apply then reprojects and repaints. True
    // when the range is valid (OK closes then).
    bool ok();
    bool apply();
    // Closing, however it happens: the highlight marks of every kind cleared.
    void close();
    // Toggles the flag and marks every item of the chosen entry's kind (every kind without one).
    void toggleHighlight();
    // The symbol display mode chosen: "On Select" also for the text.
    void chooseSymbolMode(int mode);
    RNavSettingsEnabling enabling() const;
    // Sets the highlight mark of every item of the kind, or of every kind for RNAV_NONE; a kind
    // whose container the database lacks is passed over.
    void setHighlight(int kind, int value);

    RNavSettingsFields fields;
    RNavDb* database = nullptr;
    bool highlighted = false;
    int clearKind = RNAV_NONE;
    RNavDisplay* current = nullptr;
    bool displayShown = false; // gb_display

private:
    void loadDisplay();
    void storeDisplay();
    bool checkZoom();
    void clearHighlights();
};
