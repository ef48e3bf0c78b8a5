#pragma once

// What the navigation filters window shows and does, without its widgets: one check box per
// display switch of a navigation database, and Save, which stores them and has the map
// positions of the kinds now shown computed.

#include <array>
#include <vector>

#include "navigation/rnav/RNavRecords.h"

class RNavRep;

// A switch's check box: its name, caption, group (an index into kRNavFilterGroups) and whether
// the user may change it.
struct RNavFilterBox {
    const char* box;
    const char* caption;
    int group;
    bool enabled;
};

// The group boxes GroupBox1 to GroupBox6.
inline constexpr std::array<const char*, 6> kRNavFilterGroups = {
    "Geographic References", "Routes", "Airspaces", "Airports", "Heliports", "FMS / Flight Planning"};

// In switch order.
inline constexpr std::array<RNavFilterBox, kRNavSwitches> kRNavFilterBoxes = {{
    {"cb_navaids", "Navaids", 0, true},
    {"cb_waypoints", "Waypoints", 0, true},
    {"cb_holdings", "Holdings", 0, true},
    {"cb_markers", "Markers", 0, false},
    {"cb_enroutes", "Enroutes", 1, true},
    {"cb_rte_rest", "Airways Restrictions", 1, false},
    {"cb_rte_comm", "Enroute COMM", 1, false},
    {"cb_rte_pref", "Prefered Routes", 1, false},
    {"cb_rte_cie", "Company Route", 1, false},
    {"cb_sidstar", "SID/STAR", 1, true},
    {"cb_approach", "Approaches", 1, true},
    {"cb_ctrl_aspace", "Controlled Airspace", 2, false},
    {"cb_georef_tbl", "Reference Tables", 2, false},
    {"cb_crz_tbl", "Cruizing Tables", 2, false},
    {"cb_restrict", "Restrictive Airspace", 2, true},
    {"cb_region", "FIR/UIR", 2, true},
    {"cb_mora", "MORA", 2, false},
    {"cb_airports", "Airports", 3, true},
    {"cb_runways", "Runways", 3, true},
    {"cb_arpt_gates", "Gates", 3, false},
    {"cb_arpt_comm", "COMM", 3, false},
    {"cb_arpt_ils", "ILS", 3, false},
    {"cb_arpt_msl", "MLS", 3, false},
    {"cb_arpt_taa", "TAA", 3, false},
    {"cb_arpt_msa", "MSA", 3, false},
    {"cb_heliports", "Heliports", 4, false},
    {"cb_helo_twpt", "Terminal Waypoint", 4, false},
    {"cb_helo_comm", "COMM", 4, false},
    {"cb_helo_taa", "TAA", 4, false},
    {"cb_helo_msa", "MSA", 4, false},
    {"cb_fp_fplan", "Flight Plan", 5, false},
    {"cb_fp_ppnt", "Path Point", 5, false},
    {"cb_fp_alt", "Alternate Record", 5, false},
    {"cb_fp_gls", "GLS", 5, false},
}};

class RNavFiltersDialog {
public:
    static constexpr int kHelpContext = 5269;

    // Keeps the database and its switches.
    void open(RNavRep* database);
    // The boxes checked, in switch order; empty before open.
    std::vector<bool> shownFilters() const;
    // Each switch from its box; then the map positions for the current scenario's terrain.
    // Without a current scenario the switches are stored and the map takes them at its next
    // reprojection.
    void save(const std::vector<bool>& checked);

    RNavRep* rnavDb = nullptr;
    char* filters = nullptr;  // the database's switches; null until open
};
