#pragma once

// What the flight-plan editor shows and does, without its widgets: the plan's header, one row of
// texts per point, the edition box of one point and the point commands. Every command acts on
// the plan at once. The editor holds the plan and the selected point by id and finds them again
// on each command, so a plan deleted elsewhere is noticed and never used.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "navigation/flightplan/FPlanTerm.h"
#include "navigation/rnav/RNavItemWatcher.h"

class Base;
class FlightPlan;
class FlightPoint;
class FPlanList;
class Form;
class RNavDb;
struct GeoRefHolding;
struct GeoRefNavaid;
struct GeoRefWaypoint;
struct GndRefAirport;
struct GndRefRunway;
struct AirRefProcedure;
struct WCoord;

// The altitude text of metres: whole feet below 10000 ft, else "FL" and hundreds of feet.
std::string altitudeText(float metres);
// A number as it is: up to 15 significant digits without trailing zeros, a float's shortest.
std::string plainNumber(double value);
std::string plainNumber(float value);

// The edition box: its texts and the states of its controls.
struct FPlanBox {
    int typeIndex = -1; // the cb_type entry, -1 for none
    std::string ident = "Choose...";
    std::string desc, freq, track, speed, alt, dist, eta, lat, lon, remark;
    bool overfly = false;
    // The ident list: each entry's text and its record.
    struct Ident {
        std::string text;
        void* record;
    };
    std::vector<Ident> idents;
    bool identEnabled = false;
    // The runway, procedure and transition boxes: entries, chosen entry (-1 none) and text.
    struct Choice {
        std::vector<Ident> entries;
        int index = -1;
        std::string text;
        bool enabled = false;
        void clear() { *this = Choice{}; }
    };
    Choice runway, procedure, via;
    FPlanTerm term;
    bool legsEnabled = true;      // tf_track, tf_dist, tf_eta and their labels
    bool referenceEnabled = true; // cb_type, cb_ident and cb_term
    bool addEnabled = false;
    bool updateEnabled = false;
    bool deleteEnabled = false;
    std::string procedureLabel = "SID/STAR/APPR/FINAL";
};

class FPlanEditor : public RNavItemWatcher {
public:

    static constexpr int kColumns = 14;
    using Row = std::array<std::string, kColumns>;
    static constexpr int kHelpContext = 1522;
    // The cb_type entries.
    static constexpr int kArrivalType = 1;
    static constexpr int kHoldingType = 4;
    static constexpr int kApproachType = 5;
    static constexpr const char* kTypeEntries[6] = {"Departure", "Arrival", "Waypoint",
                                                    "Navaid",    "Holding", "Approach"};

    // Metres of an altitude text: "F..." a flight level read from its third character, else feet;
    // a text without a number is 0.
    static float parseAltitude(const char* text);
    // The reference kind of a cb_type entry, which also sets the procedure kind; and back.
    int kindOfTypeIndex(int index);
    int typeIndexOfKind(int kind) const;
    // The cb_term entry of a code, -1 for none; the code of an entry's text, 0 for none.
    static int termIndexOfCode(int code) { return FPlanTerm::indexOfCode(code); }
    static int termCodeOfText(const char* text) { return FPlanTerm::codeOfText(text); }

    // The ident list for the type, filtered by the distance from the plan's last point; with
    // reset the edition box is reset first.
    void typeClick(bool reset);
    // The ident chosen: the box takes its values.
    void identClick(int index);
    // The terminator chosen: its fields enabled.
    void termClick();
    // The chosen records lose their highlight and are forgotten.
    void clearHighlights();
    // A navigation record and its kind.
    struct NavItem {
        RNavDb* database = nullptr;
        int kind = -1;
        void* record = nullptr;
    };
    // The record the "..." button opens: none for Approach or when nothing is chosen.
    NavItem seeIdent() const;

    // The airport's runways listed, the entry of the runway name (any case) chosen; the airport's
    // approaches listed for an approach. Both remember the airport.
    void fillRunways(GndRefAirport* airport, const char* runwayName);
    void fillApproaches(GndRefAirport* airport);
    // A runway entry chosen: its values shown and the procedures of the kind that serve it listed.
    void runwayClick(int index);
    // A procedure chosen: its transitions listed; Add waits for one when there are any.
    void procedureClick(int index);
    void viaChange(int index);
    // The remembered runway, and procedure with its own kind; none when nothing is remembered.
    NavItem seeRunway() const;
    NavItem seeProcedure() const;

    // The flight-plan files: the folder the file dialogs start in, the filters and the format
    // of a chosen name and filter entry (1-based): the first extension the name has or the
    // entry names, 0 for none.
    static std::string filesFolder();
    static constexpr const char* kExportFilter =
        "Flight-Plan Files (*.fpl);;Flight-Plan Exchange (*.xml);;Flight-Plan Simplified (*.txt)";
    static constexpr const char* kImportFilter = "Flight-Plan Files (*.fpl);;Flight-Plan X-Plane (*.fms);;"
                                                 "Flight-Plan Exchange (*.xml);;Flight-Plan Simplified (*.txt)";
    static int fileFormat(const char* path, int entry, const std::vector<const char*>& extensions);
    // Reads the file into the plan by its extension or the filter entry (fpl, fms, xml, txt):
    // the reader's result, 0 for another extension.
    static int readPlanFile(FlightPlan& plan, const char* path, int entry);
    // readPlanFile by the extension alone, then the plan's icon put at (x, y).
    static int readPlanAt(FlightPlan& plan, const char* path, int x, int y);
    // Writes the plan in the format of the name and entry, reported in the output pane or an error.
    void exportPlan(const std::string& path, int entry);
    // Reads the file into the plan and reports the reader's result; the plan keeps its map
    // position and the editor shows it again.
    void importPlan(const std::string& path, int entry);
    // A new airport, waypoint or navaid of the typed ident at the position (degrees) in the
    // plan's database, opened modally; the database then resolved and reprojected.
    void newNavItemAt(FlightPlan* plan, double lat, double lon);
    // Opens the editor of a navigation record, modally or not; set by the window.
    std::function<void(const NavItem&, bool modal)> openNavItem;
    void itemDeleted(const void* item) override;

    // A plan, or the plan of a point; false for another object.
    bool openItem(Base* object);
    // The point's row selected, the point shown.
    void selectPoint(const FlightPoint* picked);
    // The steps of showing, the current object taken when no plan is held; false when the editor
    // has no plan and the window must close.
    bool show(Base* current, Form* form);
    // Closing: the window lets go of the plan, which is unselected.
    void close();

    FlightPlan* plan() const;
    FlightPoint* point() const;

    // The list rebuilt from the plan; the row of the selected point stays highlighted.
    void refreshList();
    void selectRow(int row);
    void unselectRow();
    void showPoint(FlightPoint* point);
    void clearEdition(bool reset);
    void storePoint(FlightPoint* point);
    // Refuses a point whose leg cannot be made or that names no fix: it leaves the plan and is
    // deleted; false then.
    bool checkPoint(FlightPoint* point);
    // The duration of the leg from the distance and speed texts; kept below 1 m/s.
    void duration();

    void add();
    void update();
    void remove();
    void moveUp();
    void moveDown();
    void clear();
    void clearAll();
    void refresh();
    void setVisible(bool visible);
    void setColour(std::uint32_t colour);
    void wizard();
    // What OK leaves to do: whether the window closes, and the plan to drop once it has.
    struct Closing {
        bool closes = true;
        FPlanList* list = nullptr;
        int planId = -1;
    };
    Closing ok();
    // The empty plan OK dropped, when it is still there: out of its list and deleted.
    static void drop(const Closing& closing);

    // The run-time lock on OK, Delete and Update.
    void applyRuntimeLock();

    FPlanBox box;
    std::vector<Row> rows;
    int highlighted = -1; // the row shown selected, -1 for none
    std::string name;
    bool visible = true;
    std::uint32_t colour = 0;
    bool okEnabled = true;
    bool termEnabled = false;
    int procKind = 0;
    std::string filter = "100"; // nmi; 0 or no number lists every record

private:
    RNavDb* navDb() const;
    void listRecords(RNavDb& db, const WCoord* from, double metres);
    void chooseAirport(GndRefAirport* record);
    // The runway, procedure and transition texts of a shown airport point, its runway listed.
    void showProcedureOf(const FlightPoint& shown);
    void listProcedures();
    void storeProcedure(FlightPoint* stored) const;
    void forgetProcedure();
    void chooseHolding(GeoRefHolding* record);
    // The point a new one follows: the selected one, else the plan's last; null for none.
    const FlightPoint* referencePoint() const;
    void fromReference(const FlightPoint& reference, const WCoord& at);
    // The leg's length from the reference to the position, as the leg geometry takes it.
    void distanceFrom(const FlightPoint& reference, const WCoord& at);

    void forgetPoint() { pointId_ = -1; }
    void showTerm(FlightPoint& shown);
    void recompute();
    void move(int (FlightPlan::*step)(FlightPoint*));

    FPlanList* list_ = nullptr;
    int planId_ = -1;
    int pointId_ = -1;
    GndRefAirport* airport_ = nullptr;
    GeoRefWaypoint* waypoint_ = nullptr;
    GeoRefNavaid* navaid_ = nullptr;
    GeoRefHolding* holding_ = nullptr;
    GndRefRunway* runway_ = nullptr;
    AirRefProcedure* procedure_ = nullptr;
    int viaChosen_ = 0; // the chosen transition's entry + 1, 0 for none
};
