// The menus of the navigation folder, the flight-plan page and the orbit page on the real main
// window: the lists opened, plans imported from the shared folder, a chosen file or in bulk,
// the arrangement switched, the item lists and windows opened, two-line orbits converted.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QMenu>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/NamedText.h"
#include "core/forms/FileChooser.h"
#include "database/CurrentObjects.h"
#include "database/CutPaste.h"
#include "navigation/Navigation.h"
#include "navigation/flightplan/FPlanEditor.h"
#include "navigation/flightplan/forms/TBulkImport.h"
#include "navigation/flightplan/forms/TFPlanProp.h"
#include "navigation/orbit/OrbitTLE.h"
#include "navigation/rnav/forms/TRNavItemList.h"
#include "DiagramMenus.h"

namespace {

using Lines = std::vector<std::string>;

// The two-line set of a satellite number of the verification file, cut at column 69.
std::string tleOf(const char* number)
{
    // The number is given with the letter that follows it in the file, as in "00005U", and is
    // matched at the start of a first line. What stands beyond column 69 is cut from both lines.
    // An unknown number gives an empty string, which the caller checks.
    std::ifstream in(fixturePath() + "/sgp4/SGP4-VER.TLE");
    const std::string start = std::string("1 ") + number;
    std::string line1, line2;
    while (std::getline(in, line1))
        if (line1.rfind(start, 0) == 0 && std::getline(in, line2))
            return line1.substr(0, 69) + "\n" + line2.substr(0, 69);
    return {};
}

// Drives the context menus on the real main window, with an empty shared folder at the start of
// each test. Menu entries are found by tag and picked as a user would, and the results are read
// from the plan and orbit lists of the database.
class NavigationMenusWindowTest : public DiagramMenusTest {
protected:
    void SetUp() override
    {
        DiagramMenusTest::SetUp();
        // The window is shown and active before the tests start, as they open real popup menus and
        // check that they are visible.
        main().show();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        shared = std::string(getDataDir()) + "/shared";
        // Files left from an earlier test would appear in the import submenus, whose entries the
        // tests compare exactly.
        std::filesystem::remove_all(shared);
        std::filesystem::create_directories(shared);
    }
    void TearDown() override
    {
        // Something left to paste would add an entry to the next test's menu, and the tag lists
        // there are compared in full.
        cutPaste.clear();
        navigation().fplans.clear();
        navigation().orbits.clear();
        // Set back by hand, since clearing the lists is no promise about their arrangement switch
        // and a test may stop while it is on.
        navigation().fplans.autoArrange = 0;
        navigation().orbits.autoArrange = 0;
        currentFlightPlans = nullptr;
        currentOrbits = nullptr;
        DiagramMenusTest::TearDown();
    }
    static Navigation& navigation() { return database().navigation; }
    static FPlanList& plans() { return navigation().fplans; }
    static OrbitList& orbits() { return navigation().orbits; }
    // Routes to the flight-plan page and checks that the page made the plan list current. A failed
    // ASSERT leaves this helper but not the test that called it.
    void showPlans()
    {
        route(root(1054));
        ASSERT_EQ(currentFlightPlans, &plans());
    }
    void showOrbits()
    {
        route(root(1067));
        ASSERT_EQ(currentOrbits, &orbits());
    }
    static FlightPlan* planNamed(const char* name) { return static_cast<FlightPlan*>(plans().find(name, nullptr)); }
    // A missing parent or index yields an empty static item, so the test reports a mismatch
    // instead of reading past the end. It is static because a reference to it is returned.
    const PopupItem& child(int parentTag, size_t index)
    {
        const PopupItem* parent = popupDiag().findItem(parentTag);
        EXPECT_NE(parent, nullptr) << parentTag;
        static const PopupItem none;
        return parent && index < parent->children.size() ? *parent->children[index] : none;
    }
    void pickItem(const PopupItem& item) { popupDiag().click(popupDiag().build(), &item); }
    // "<shared>/<name>.fpl" holding the six points of the X-Plane route under the plan name.
    void shareRoute(const char* name)
    {
        // The plan is built in a list of its own, so the database under test does not gain a plan
        // from preparing the file.
        FPlanList scratch;
        FlightPlan* route = scratch.create(0, 0, name);
        ASSERT_NE(route->readFms(xplaneRoute().c_str()), 0);
        ASSERT_EQ(route->points.nbElem(), 6);
        // The name is set once more after the read, so the written plan carries the wanted name
        // whatever the reading did to it.
        route->setName(name);
        ASSERT_EQ(route->writeFpl((shared + "/" + name + ".fpl").c_str()), 1);
    }
    static std::string xplaneRoute() { return fixturePath() + "/navdata/flightplans/xplane11.fms"; }

    std::string shared;
};

TEST_F(NavigationMenusWindowTest, TheNavigationFolderOpensEitherList)
{
    // Each menu entry with its picture and the second word of its caption. The first opens the
    // flight-plan list and the second the orbit list.
    const struct {
        int tag, image;
        const char* second;
    } rows[] = {{1, 147, "lb_rnav"}, {2, 173, "lb_orbits"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tag);
        route(root(Navigation::kPageKind));
        ASSERT_EQ(diagramMode, Navigation::kPageKind);
        // An orbit is made current so that the check after the choice can see the menu clear it.
        currentAttachment = orbits().create(10, 10, 0, "Kept");
        rightClick({300, 300});
        QMenu& menu = *main().popupMenu();
        ASSERT_TRUE(menu.isVisible());
        EXPECT_EQ(topTags(), (std::vector<int>{1, 2}));
        const PopupItem* item = popupDiag().findItem(row.tag);
        EXPECT_EQ(item->caption, std::string(namedText("lb_open")) + " " + namedText(row.second));
        EXPECT_EQ(item->image, row.image);
        choose(menu, actionOf(menu, row.tag));
        EXPECT_EQ(currentAttachment, nullptr);
        EXPECT_EQ(diagramMode, 0);
        if (row.tag == 1)
            EXPECT_EQ(currentFlightPlans, &plans());
        else
            EXPECT_EQ(currentOrbits, &orbits());
        // Removes the orbit of this pass, which nothing points at any more, so the next one starts
        // with an empty list.
        orbits().clear();
    }
}

TEST_F(NavigationMenusWindowTest, TheFlightPlanPageImportsSharedAndChosenFiles)
{
    showPlans();
    openAt(40.0f, 40.0f);
    // The tag 2000 is the import submenu. Its last entry "..." carries 2000 as well, while files
    // from the shared folder count up from 2001. With an empty folder "..." is the one entry.
    EXPECT_EQ(topTags(), (std::vector<int>{15, 16, 49, 2000, 10, 1029, 1023})) << "no plan, nothing to paste";
    EXPECT_EQ(captionsOf(*popupDiag().findItem(2000)), Lines{"..."});
    EXPECT_EQ(child(2000, 0).tag, 2000);
    EXPECT_EQ(child(2000, 0).image, 72);
    EXPECT_EQ(popupDiag().findItem(15)->caption, std::string(namedText("lb_add")) + " " + namedText("lb_flightPlan"));
    EXPECT_EQ(popupDiag().findItem(49)->caption, std::string(namedText("lb_edit")) + " ");
    EXPECT_EQ(captionsOf(*popupDiag().findItem(49)).size(), 8u);

    shareRoute("route1");
    std::ofstream(shared + "/up..fpl") << "x";
    // The plan is placed where the menu was opened, with the fractions cut off: 120.7 and 80.2
    // become 120 and 80.
    openAt(120.7f, 80.2f);
    EXPECT_EQ(captionsOf(*popupDiag().findItem(2000)), (Lines{"route1", "..."})) << "a name with \"..\" is not offered";
    EXPECT_EQ(child(2000, 0).tag, 2001);
    EXPECT_EQ(child(2000, 0).image, 72);
    pickItem(child(2000, 0));
    FlightPlan* shared1 = planNamed("route1");
    ASSERT_NE(shared1, nullptr);
    EXPECT_EQ(currentAttachment, shared1);
    EXPECT_EQ(std::make_tuple(shared1->x, shared1->y, shared1->points.nbElem()), std::make_tuple(120, 80, 6));

    // "..." starts in the shared folder with the four formats and reads the X-Plane route.
    std::vector<FileQuery> asked;
    // Stands in for the file dialog: it notes each query for the checks below and answers with the
    // X-Plane route.
    const ScriptedFiles chooser([&asked](const FileQuery& query) {
        asked.push_back(query);
        return FileAnswer(xplaneRoute());
    });
    openAt(200.0f, 90.0f);
    // A plan now exists, so the menu has gained the entry 99 that lists the plans.
    EXPECT_EQ(topTags(), (std::vector<int>{15, 99, 16, 49, 2000, 10, 1029, 1023}));
    // Index 1 is "...", because the shared file route1 takes index 0.
    pickItem(child(2000, 1));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].folder, shared);
    EXPECT_EQ(asked[0].filter, FPlanEditor::kImportFilter);
    FlightPlan* xplane = planNamed("xplane11");
    ASSERT_NE(xplane, nullptr);
    EXPECT_EQ(std::make_tuple(xplane->x, xplane->y, xplane->points.nbElem()), std::make_tuple(200, 90, 6));

    // A file no reader knows leaves an empty plan named after it.
    const std::string notes = shared + "/notes.dat";
    std::ofstream(notes) << "not a plan\n";
    // The return value 0 reports that nothing was read, yet the plan made for the file stays in
    // the list without points.
    EXPECT_EQ(popupDiag().importFlightPlanFile(30, 40, notes.c_str()), 0);
    FlightPlan* empty = planNamed("notes");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(std::make_tuple(empty->x, empty->y, empty->points.nbElem()), std::make_tuple(30, 40, 0));
}

// Seven files of which only the native plan reads: a plan for each on the grid, one counted.
TEST_F(NavigationMenusWindowTest, TheBulkImportCountsTheFilesReadAndEmptiesTheList)
{
    showPlans();
    shareRoute("route1");
    // The ending is the same as that of a native plan but the content is not, so a plan is made
    // for it that stays empty.
    std::filesystem::copy_file(fixturePath() + "/navdata/flightplans/garmin_basic.fpl", shared + "/garmin_basic.fpl");
    std::vector<std::string> chosen = {shared + "/route1.fpl", shared + "/garmin_basic.fpl"};
    for (const char* name : {"n3", "n4", "n5", "n6", "n7"}) {
        chosen.push_back(shared + "/" + name + ".dat");
        std::ofstream(chosen.back()) << "x";
    }
    TBulkImport* window = bulkImportWindow();
    ASSERT_NE(window, nullptr);
    // Makes a script that either cancels the window or fills in its result and paths and accepts
    // it. The paths are taken by reference, so the list has to outlive the scripts.
    const auto answer = [&chosen](bool import) {
        return ScriptedModals([&chosen, import](QDialog& shown) {
            auto& bulk = dynamic_cast<TBulkImport&>(shown);
            if (!import) {
                QTest::mouseClick(bulk.bt_cancel, Qt::LeftButton);
                return;
            }
            bulk.result = 1;
            bulk.paths = chosen;
            bulk.accept();
        });
    };
    {
        // Each script lives in a block of its own, so the cancelling one is gone before the
        // accepting one is set up.
        const ScriptedModals cancel = answer(false);
        openAt(5.0f, 5.0f);
        pick(10);
    }
    EXPECT_EQ(plans().plans.nbElem(), 0);
    EXPECT_TRUE(messages.shown("inform").empty());

    {
        const ScriptedModals import = answer(true);
        openAt(5.0f, 5.0f);
        pick(10);
    }
    const std::vector<MessageRecorder::Message> told = messages.of("inform");
    ASSERT_EQ(told.size(), 1u);
    // Seven plans are made, but the message counts the files that were read, which is route1
    // alone.
    EXPECT_EQ(told[0].title + "|" + told[0].text, "Bulk Import|1 Flight-Plans imported");
    EXPECT_FALSE(told[0].modal);
    // The window is used again on the next import, so paths left in it would be taken a second
    // time.
    EXPECT_TRUE(window->paths.empty());
    // The grid starts at 50, 150 and steps 60 to the right. Five plans fill a row, and the sixth
    // starts the next one 80 lower, at 50, 230.
    const std::tuple<const char*, int, int> places[] = {{"route1", 50, 150}, {"garmin_basic", 110, 150},
                                                        {"n3", 170, 150},     {"n4", 230, 150},
                                                        {"n5", 290, 150},     {"n6", 50, 230},
                                                        {"n7", 110, 230}};
    for (const auto& [name, x, y] : places) {
        SCOPED_TRACE(name);
        const FlightPlan* made = planNamed(name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(std::make_tuple(made->x, made->y), std::make_tuple(x, y));
    }
    EXPECT_EQ(planNamed("garmin_basic")->points.nbElem(), 0);
}

TEST_F(NavigationMenusWindowTest, RearrangeEditAndTheItemListsReachTheirPlansAndWindows)
{
    // The plans below all share one position and are made out of order, so both the arrangement
    // and the sorted submenu show a change.
    showPlans();
    for (const char* name : {"charlie", "alpha", "bravo"})
        plans().create(400, 400, name);
    openAt(5.0f, 5.0f);
    EXPECT_FALSE(popupDiag().findItem(1029)->checked);
    // The entry is a switch: this pick turns the arrangement on, and the same pick further down
    // turns it off.
    pick(1029);
    EXPECT_EQ(plans().autoArrange, 1);
    std::vector<std::tuple<int, int>> arranged;
    for (BaseObj* member : plans().plans)
        arranged.emplace_back(static_cast<FlightPlan*>(member)->x, static_cast<FlightPlan*>(member)->y);
    EXPECT_NE(std::get<0>(arranged[0]), 400);
    openAt(5.0f, 5.0f);
    EXPECT_TRUE(popupDiag().findItem(1029)->checked);
    pick(1029);
    EXPECT_EQ(plans().autoArrange, 0);
    // Turning it off leaves the plans where the arrangement put them and does not bring back 400,
    // 400. The comparison goes by index, so the list must also keep its order.
    for (int i = 0; i < plans().plans.nbElem(); ++i) {
        const auto* plan = static_cast<FlightPlan*>(plans().plans[i]);
        EXPECT_EQ(std::make_tuple(plan->x, plan->y), arranged[size_t(i)]) << plan->name;
    }

    openAt(5.0f, 5.0f);
    EXPECT_EQ(captionsOf(*popupDiag().findItem(99)), (Lines{"alpha", "bravo", "charlie"}));
    // The entries are numbered from 99 in the order shown, so bravo, the second by name, is 100.
    EXPECT_EQ(child(99, 1).tag, 100);
    pickItem(child(99, 1));
    FlightPlan* bravo = planNamed("bravo");
    EXPECT_EQ(currentAttachment, bravo);
    auto* editor = dynamic_cast<TFPlanProp*>(bravo->win);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());

    auto* list = qobject_cast<TRNavItemList*>(DialogRegistry::startupFormOf("TRNavItemList"));
    ASSERT_NE(list, nullptr);
    // Each entry of the edit submenu carries its kind as its tag, and the same number is the row
    // chosen in the window's box. One window serves all eight and stays open between picks.
    for (int kind = 0; kind < 8; ++kind) {
        SCOPED_TRACE(kind);
        openAt(5.0f, 5.0f);
        EXPECT_EQ(child(49, size_t(kind)).tag, kind);
        pickItem(child(49, size_t(kind)));
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->cb_select->currentIndex(), kind);
    }
    list->close();
}

TEST_F(NavigationMenusWindowTest, TheOrbitPageOffersWhatTheScenarioAndSharedFilesAllow)
{
    showOrbits();
    ScnRep* scenario = currentScenario;
    ASSERT_NE(scenario, nullptr);
    const struct {
        bool withScenario, withFile;
    } rows[] = {{false, false}, {true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.withScenario);
        // The scenario is taken away just while the menu is built and put back before the checks,
        // so a failed check cannot leave it null.
        currentScenario = row.withScenario ? scenario : nullptr;
        if (row.withFile)
            std::ofstream(shared + "/sat.orb") << "x";
        openAt(5.0f, 5.0f);
        currentScenario = scenario;
        for (int tag : {17, 18, 19})
            EXPECT_EQ(offers(tag), row.withScenario) << tag;
        const PopupItem* imports = popupDiag().findItem(2000);
        ASSERT_NE(imports, nullptr);
        // Here the import submenu lists shared files and nothing else. Without a file it is empty
        // and disabled, unlike the flight-plan one, which still offers "...".
        EXPECT_EQ(imports->enabled, row.withFile);
        EXPECT_EQ(captionsOf(*imports), row.withFile ? Lines{"sat"} : Lines{});
    }
    // Checked on the menu of the last pass, where both the scenario and a shared file were
    // present.
    EXPECT_EQ(topTags(), (std::vector<int>{14, 15, 17, 18, 19, 16, 2000, 1029, 1023}));

    // The orbits' own arrangement lines them up by name.
    orbits().create(400, 400, 0, "b");
    // Made second but first by name, so finding it at index 0 and in the first grid place shows
    // that the order comes from the name.
    OrbitRep* first = orbits().create(400, 400, 0, "a");
    openAt(5.0f, 5.0f);
    EXPECT_FALSE(popupDiag().findItem(1029)->checked);
    pick(1029);
    EXPECT_EQ(orbits().autoArrange, 1);
    EXPECT_EQ(orbits().orbits[0], first);
    EXPECT_EQ(std::make_tuple(first->iconX, first->iconY), std::make_tuple(50, 150));
}

// Two two-line orbits and a Keplerian one, all selected: the conversion replaces the two-line
// ones in their places, unselected, and leaves the Keplerian one as it was.
TEST_F(NavigationMenusWindowTest, TheKeplerianOrbitItemConvertsTheSelectedTwoLineOrbits)
{
    showOrbits();
    const std::string sets[] = {tleOf("00005U"), tleOf("06251U")};
    for (int i = 0; i < 2; ++i) {
        ASSERT_FALSE(sets[i].empty());
        // The third argument 1 asks for a two-line orbit, and 0 is used below for a Keplerian one.
        // The cast confirms which class was made.
        auto* orbit = dynamic_cast<OrbitTLE*>(orbits().create(100 + 100 * i, 200, 1, i ? "b" : "a"));
        ASSERT_NE(orbit, nullptr);
        orbit->setTle(sets[i].c_str());
        orbit->refresh();
    }
    OrbitRep* kepler = orbits().create(300, 200, 0, "c");
    // The names of the first two are read back after the element sets were loaded, so the later
    // comparison does not depend on what loading does to a name.
    const std::vector<std::string> names = {orbits().orbits[0]->name, orbits().orbits[1]->name, "c"};
    ASSERT_EQ(orbits().orbits[2], kepler);
    for (BaseObj* orbit : orbits().orbits)
        orbit->select(1);

    // The popup is opened directly and not by a click, so the mouse position has to be set by
    // hand.
    workspace.mousePos = {5.0f, 5.0f};
    popupDiag().showDiagramPopup(kepler);
    // The entry depends on the orbit under the menu and not on the selection: two-line orbits are
    // selected too, yet it is missing here.
    EXPECT_FALSE(offers(20)) << "a Keplerian orbit";
    popupDiag().showDiagramPopup(orbits().orbits[0]);
    ASSERT_TRUE(offers(20));
    // The conversion is appended at the end of the menu behind a separator, and so is read from
    // the back of the list.
    const PopupItem& convert = *popupDiag().items().back();
    EXPECT_EQ(std::make_tuple(convert.caption, convert.tag, convert.image),
              std::make_tuple(std::string("Keplerian Orbit"), 20, 10));
    EXPECT_TRUE(popupDiag().items()[popupDiag().items().size() - 2]->separator);
    messages.script({{0, 0}});
    pick(20);
    EXPECT_NE(dynamic_cast<OrbitTLE*>(orbits().orbits[0]), nullptr) << "No keeps them";

    messages.script({{1, 0}});
    popupDiag().showDiagramPopup(orbits().orbits[0]);
    pick(20);
    // The recorder keeps both rounds, so the question appears twice, once for the refusal and once
    // for the consent.
    EXPECT_EQ(messages.shown("question"), (Lines{"Conversion|Convert selected TLE orbits to Keplerian?",
                                                 "Conversion|Convert selected TLE orbits to Keplerian?"}));
    ASSERT_EQ(orbits().orbits.nbElem(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto* orbit = static_cast<OrbitRep*>(orbits().orbits[i]);
        SCOPED_TRACE(orbit->name);
        EXPECT_EQ(orbit->name, names[size_t(i)]);
        EXPECT_EQ(orbit->propagatorKind, 0);
        EXPECT_EQ(dynamic_cast<const OrbitTLE*>(orbit), nullptr);
        // The two converted orbits come back unselected, while the third, which needed no
        // conversion, keeps its selection.
        EXPECT_EQ(orbit->selected >= 1, i == 2);
    }
    // The same object and not an equal copy, which shows that the Keplerian orbit was passed over.
    EXPECT_EQ(orbits().orbits[2], kepler);
    // The menu was opened on an orbit that the conversion has replaced, so it must no longer be
    // the current object.
    EXPECT_EQ(currentAttachment, nullptr);
}

} // namespace
