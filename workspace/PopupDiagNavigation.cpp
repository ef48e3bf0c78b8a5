// The menus of the navigation folder, of the flight-plan page and of the orbit page: plans and
// orbits made, edited, imported one by one, from the shared folder or in bulk, computed, shown,
// hidden and arranged; the navigation database, its item lists and the satellite catalogue.

#include <iterator>
#include <string>

#include "core/Paths.h"
#include "core/Ui.h"
#include "database/CurrentObjects.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "navigation/Navigation.h"
#include "navigation/flightplan/FPlanEditor.h"
#include "workspace/InteractionState.h"
#include "workspace/PopupDiag.h"

namespace {

constexpr int kOpenFlightPlans = 1;
constexpr int kOpenOrbits = 2;
constexpr int kBulkImport = 10;
constexpr int kAddOrbit = 14;
constexpr int kAddPlan = 15;
// Shares 15 with kAddPlan. The two never meet, since the plans' and the orbits' menus have
// separate handlers; a new tag has to be unique within its own menu only.
constexpr int kAddTleOrbit = 15;
constexpr int kEditDatabase = 16;
constexpr int kRefreshOrbits = 17;
constexpr int kShowOrbits = 18;
constexpr int kHideOrbits = 19;
constexpr int kConvertTle = 20;
constexpr int kItemLists = 49;
constexpr int kEditMenu = 99;
constexpr int kRearrange = 1029;
// On the flight-plan page this is also the tag of the browse item, so the shared plans there start
// one higher. The orbit page has no browse item and starts its files at 2000 itself.
constexpr int kImportMenu = 2000;
// Shared plans take the tags 2001 .. 2999, shared orbits 2000 .. 2999.
constexpr int kMaxSharedPlans = 999;
constexpr int kMaxSharedOrbits = 1000;
constexpr int kImportImage = 72;

// The item lists of the navigation database, in the order of their kinds.
constexpr const char* kItemListKeys[] = {"lb_airports", "lb_waypoints", "lb_navaids",    "lb_hpatterns",
                                         "lb_enroutes", "lb_sidstars",  "lb_approaches", "lb_runways"};

Navigation& navigation()
{
    return database().navigation;
}

// Serves the flight plans and the orbits alike; a list needs an autoArrange flag and an arrange
// method. Callers must have tested MainApp.
template <class List>
void invertArrange(List& list)
{
    list.autoArrange = list.autoArrange ? 0 : 1;
    // Called after either change of the flag, so arrange already sees the new value when arranging
    // is switched off as well.
    list.arrange();
    MainApp->refreshAll();
}

// Each member of the list under an edit sub-menu, tagged 99 + index; a pick opens its window.
void addEditEntries(PopupDiag& menu, GfxObjList& members, const char* window)
{
    // An empty list gets no edit entry at all, rather than an empty sub-menu.
    if (members.nbElem() == 0)
        return;
    // These tags can meet others of the page: index 930 gives 99 + 930 = 1029, the tag of
    // kRearrange. The picks still stay apart, because every entry here has its own handler, which
    // uses the index and not the tag.
    PopupItem* edit = menu.addItem(Caption::ofKey("lb_edit"), kEditMenu);
    for (int i = 0; i < members.nbElem(); ++i)
        menu.addSubItem(*edit, Caption::literal(members[i]->name), kEditMenu + i)->onClick =
            [&members, window, i](const PopupItem&) {
                // The handler keeps the index and a reference to the list, not the member's
                // pointer. The list may have become shorter since the menu was built, so the index
                // is checked before it is used; the list itself must outlive the menu.
                if (i >= members.nbElem() || !MainApp)
                    return;
                // The member becomes the current attachment before its window opens, so both name
                // the same object.
                currentAttachment = members[i];
                MainApp->openPropertyDialog(window, members[i]);
            };
}

} // namespace

void PopupDiag::buildNavigationMenu()
{
    const PopupHandler own = [this](const PopupItem& item) { onNavigationMenu(&item); };
    addItem(Caption::pair("lb_open", "lb_rnav"), kOpenFlightPlans, 147)->onClick = own;
    addItem(Caption::pair("lb_open", "lb_orbits"), kOpenOrbits, 173)->onClick = own;
}

void PopupDiag::onNavigationMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    if (sender->tag == kOpenFlightPlans) {
        // showFlightPlans takes no argument, so the list is made current first. The attachment is
        // cleared because it may belong to the page being left; the orbits below follow the same
        // order.
        currentFlightPlans = &navigation().fplans;
        currentAttachment = nullptr;
        MainApp->showFlightPlans();
    } else if (sender->tag == kOpenOrbits) {
        currentOrbits = &navigation().orbits;
        currentAttachment = nullptr;
        MainApp->showOrbits();
    }
}

void PopupDiag::buildFlightPlanMenu()
{
    const PopupHandler own = [this](const PopupItem& item) { onFlightPlanMenu(&item); };
    if (cutPaste.hasType(FlightPlan::kType)) {
        addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = standardHandler();
        addSeparator();
    }
    addItem(Caption::pair("lb_add", "lb_flightPlan"), kAddPlan, 135)->onClick = own;
    addEditEntries(*this, navigation().fplans.plans, "TFPlanProp");
    addSeparator();
    addItem(Caption::pair("lb_edit", "lb_database"), kEditDatabase, 18)->onClick = own;
    const Caption edit = Caption::ofKey("lb_edit");
    // The same key as the edit entry that addEditEntries may have added above, but with one more
    // space in the text, so that the two texts differ.
    PopupItem* lists = addItem({edit.key, edit.text + " "}, kItemLists);
    // The index serves as the tag and later as the argument of openNavItemList: "lb_navaids" at
    // index 2 opens list 2. Reordering the keys would therefore open the wrong lists.
    for (int kind = 0; kind < int(std::size(kItemListKeys)); ++kind)
        addSubItem(*lists, Caption::ofKey(kItemListKeys[kind]), kind)->onClick = own;
    addSeparator();
    PopupItem* imports = addItem(Caption::ofKey("lb_import"), kImportMenu);
    // Each file carries its own import handler and does not pass through onFlightPlanMenu. With
    // 999 plans the last tag is 2001 + 998 = 2999.
    addFileEntries(*imports, sharedFolder(), ".fpl", kImportMenu + 1, kMaxSharedPlans, kImportImage,
                   [this](const std::string& path) { importSharedFlightPlan(path); });
    addSubItem(*imports, Caption::literal("..."), kImportMenu, kImportImage)->onClick = own;
    addItem(Caption::ofKey("lb_bulk_import"), kBulkImport)->onClick = own;
    addCheckItem(Caption::ofKey("lb_rearrange"), kRearrange, navigation().fplans.autoArrange != 0)->onClick = own;
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = standardHandler();
}

void PopupDiag::onFlightPlanMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    const int tag = sender->tag;
    // Tags 0 to 7 are the item lists and are handled before the switch. The page's other commands
    // must keep clear of that range; the lowest in use here is 10.
    if (tag >= 0 && tag < int(std::size(kItemListKeys))) {
        MainApp->openNavItemList(tag);
        return;
    }
    switch (tag) {
    case kAddPlan: MainApp->newFlightPlan(pointer().x, pointer().y, 1, nullptr); break;
    case kEditDatabase: MainApp->openPropertyDialog("TRNavProp", &navigation()); break;
    case kBulkImport: MainApp->bulkImportFlightPlans(); break;
    case kImportMenu: {
        const std::string path = MainApp->askOpenFile(sharedFolder().c_str(), FPlanEditor::kImportFilter);
        // A cancelled choice gives an empty path and makes no plan; the refresh below runs all the
        // same.
        if (!path.empty())
            importFlightPlanFile(pointer().x, pointer().y, path.c_str());
        MainApp->refreshAll();
        break;
    }
    case kRearrange: invertArrange(navigation().fplans); break;
    default: break;
    }
}

FlightPlan* PopupDiag::newFlightPlanAt(int x, int y, const char* name)
{
    // The creation command returns only a number, so the plan is taken from currentAttachment,
    // where the command is expected to leave it. The cast gives null if something else is there.
    // MainApp must have been tested by the caller.
    if (!MainApp->newFlightPlan(x, y, 0, name))
        return nullptr;
    return dynamic_cast<FlightPlan*>(currentAttachment);
}

int PopupDiag::importFlightPlanFile(int x, int y, const char* path)
{
    // The plan is named after the file before the file is read. The result is 0 when there is no
    // main window or no plan, otherwise what readPlanAt returns. The display is not refreshed
    // here: that is left to the caller.
    FlightPlan* plan = MainApp ? newFlightPlanAt(x, y, baseName(path)) : nullptr;
    return plan ? FPlanEditor::readPlanAt(*plan, path, x, y) : 0;
}

void PopupDiag::importSharedFlightPlan(const std::string& path)
{
    if (!MainApp)
        return;
    if (FlightPlan* plan = newFlightPlanAt(pointer().x, pointer().y, nullptr)) {
        // The order matters: the file is read first, then the pointer's position replaces whatever
        // position the read left, and the terminators and the projection are worked out last, from
        // the finished plan.
        plan->readFpl(path.c_str());
        plan->x = pointer().x;
        plan->y = pointer().y;
        plan->computeTerminators();
        plan->reproject(nullptr);
    }
    // Runs even when no plan was made.
    MainApp->refreshAll();
}

void PopupDiag::buildOrbitListMenu()
{
    const PopupHandler own = [this](const PopupItem& item) { onOrbitListMenu(&item); };
    if (cutPaste.hasType(OrbitRep::kType)) {
        addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = standardHandler();
        addSeparator();
    }
    addItem(Caption::pair("lb_add", "lb_orbit"), kAddOrbit, 177)->onClick = own;
    addItem(Caption::pair("lb_add", "lb_tle_orbit"), kAddTleOrbit, 174)->onClick = own;
    addEditEntries(*this, navigation().orbits.orbits, "TOrbitProp");
    // Refreshing needs the scenario's start date, so these three commands are offered only with a
    // current scenario.
    if (currentScenario) {
        addItem(Caption::pair("lb_refresh", "lb_orbits"), kRefreshOrbits)->onClick = own;
        addItem(Caption::pair("lb_show", "lb_orbits"), kShowOrbits)->onClick = own;
        addItem(Caption::pair("lb_hide", "lb_orbits"), kHideOrbits)->onClick = own;
    }
    addSeparator();
    addItem(Caption::pair("lb_edit", "lb_database"), kEditDatabase, 18)->onClick = own;
    PopupItem* imports = addItem(Caption::ofKey("lb_import"), kImportMenu);
    // The sub-menu holds nothing but the shared files, so it is disabled when none is listed. With
    // 1000 orbits the last tag is 2000 + 999 = 2999.
    imports->enabled = addFileEntries(*imports, sharedFolder(), ".orb", kImportMenu, kMaxSharedOrbits, kImportImage,
                                      [this](const std::string& path) { importSharedOrbit(path); }) > 0;
    addCheckItem(Caption::ofKey("lb_rearrange"), kRearrange, navigation().orbits.autoArrange != 0)->onClick = own;
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = standardHandler();
}

void PopupDiag::addTleOrbitItem(const OrbitRep& orbit)
{
    // An orbit whose propagatorKind is 0 has nothing to convert and gets neither the separator nor
    // the item.
    if (orbit.propagatorKind == 0)
        return;
    addSeparator();
    // The orbit passed in only decides whether the item appears. The command goes through
    // onOrbitListMenu and works on the list's selected orbits, not on this one alone.
    addItem(Caption::literal("Keplerian Orbit"), kConvertTle, 10)->onClick = [this](const PopupItem& item) {
        onOrbitListMenu(&item);
    };
}

void PopupDiag::onOrbitListMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    OrbitList& orbits = navigation().orbits;
    switch (sender->tag) {
    case kAddOrbit:
    case kAddTleOrbit:
        // Both add commands share this call; the third argument is 1 for the TLE orbit and 0 for
        // the other.
        MainApp->newOrbit(pointer().x, pointer().y, sender->tag == kAddTleOrbit ? 1 : 0, 1, nullptr);
        break;
    case kEditDatabase: MainApp->showSatelliteCatalogue(); break;
    case kRefreshOrbits:
        // Tested again at the pick, as the scenario may have gone since the menu was built.
        if (currentScenario)
            orbits.computeAll(currentScenario->startDate());
        MainApp->refreshAll();
        break;
    case kShowOrbits:
    case kHideOrbits:
        if (sender->tag == kShowOrbits)
            orbits.showAll();
        else
            orbits.hideAll();
        MainApp->refreshAll();
        break;
    case kConvertTle:
        // Only the answer 1 converts; another answer leaves the orbits as they are.
        if (TQuestionDlg::AskQuestion("Conversion", "Convert selected TLE orbits to Keplerian", nullptr) == 1)
            orbits.convertTleToKepler();
        MainApp->refreshAll();
        break;
    case kRearrange: invertArrange(orbits); break;
    default: break;
    }
}

void PopupDiag::importSharedOrbit(const std::string& path)
{
    if (!MainApp)
        return;
    // As with the plans, the new orbit is taken from currentAttachment, and only when newOrbit
    // reports success.
    auto* orbit = MainApp->newOrbit(pointer().x, pointer().y, 0, 1, nullptr) ? dynamic_cast<OrbitRep*>(currentAttachment)
                                                                            : nullptr;
    if (orbit) {
        // The file is read before the icon is placed and the orbit computed, so that the pointer's
        // position is kept and the computation uses the orbit as read.
        orbit->importFile(path.c_str());
        orbit->iconX = pointer().x;
        orbit->iconY = pointer().y;
        orbit->computeAtScenarioTime();
    }
    MainApp->refreshAll();
}
