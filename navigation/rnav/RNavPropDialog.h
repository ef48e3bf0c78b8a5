#pragma once

// What the navigation database window shows and does, without its widgets: the counts of each
// kind and the file of the section's navigation database, and the commands on the database as a
// whole. The form mirrors the fields.

#include <array>
#include <string>

class Navigation;
class RNavRep;

// The value labels of the "Content" group, in the order of the counts below.
inline constexpr std::array<const char*, 13> kRNavContentLabels = {
    "lb_navaids", "lb_waypoints", "lb_holdings", "lb_routes",  "lb_sids",      "lb_stars",  "lb_apprs",
    "lb_airports", "lb_runways",  "lb_regions",  "lb_restrict", "lb_heliports", "lb_fplans"};

// What a refresh puts in the window.
struct RNavPropFields {
    bool acceptEnabled = true;  // btn_OK, btn_Apply: off in repository mode
    std::string file;           // tf_rnavFname
    std::array<int, kRNavContentLabels.size()> counts{};
};

class RNavPropDialog {
public:
    static constexpr int kHelpContext = 5091;

    // Keeps the section; nothing else.
    void setObject(Navigation* navigation) { section = navigation; }
    RNavRep* database() const;

    // The fields from the database.
    RNavPropFields fields() const;
    // The database read again from its file and processed; "RNav Database reloaded".
    void reload();
    // The database, its name and its file forgotten; no question.
    void clear();
    // The database given the chosen file and processed.
    void chooseFile(const std::string& path);
    // The Save command on the text of the file field, with its questions; on success the
    // database is read again from the file written.
    void save(const std::string& typed);
    // Every item outside the current scenario's terrain removed; nothing without one (false).
    bool pruneOutside();
    // Apply: the map parameters to the whole database, then a repaint.
    void apply();
    // The folder the file dialog starts in.
    static std::string fileFolder();

    Navigation* section = nullptr;
};
