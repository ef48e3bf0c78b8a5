/*
 * Tests the navigation section as a whole: its round trip through a database file, reading by
 * format version, refusal of broken input, run start and stop, selection, naming, removal of
 * objects, and the drawing of its page. Tests that need a real database work through one fixture,
 * which fills the section of the shared database from a copied example file. The others build a
 * section on the stack and feed it streams or objects made by hand. The page tests draw on a
 * recording canvas and compare the recorded calls, with the pictures and help text taken from a
 * temporary data folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/CanvasRecorder.h"
#include "core/FormatVersion.h"
#include "core/NamedText.h"
#include "core/Wording.h"
#include "database/SharedBitmap.h"
#include "launch/DiagramOffset.h"
#include "tests/database/CanvasCalls.h"
#include "tests/database/DataFolder.h"
#include "workspace/WorkspaceState.h"
#include "navigation/Navigation.h"
#include "navigation/orbit/OrbitTLE.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"
#include "tests/navigation/flightplan/FlightFixture.h"
#include "tests/navigation/NavigationListTest.h"

namespace {

namespace fs = std::filesystem;

// Every entry built here shares these two element lines, so entries differ by their name line
// alone.
const char* const kIssLine1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const char* const kIssLine2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

// The last line has no line end, so a caller that joins several entries into a catalogue must add
// "\r\n" after each one.
std::string tleText(const char* name)
{
    return std::string(name) + "\r\n" + kIssLine1 + "\r\n" + kIssLine2;
}

// Gives the point just what a lookup needs: a name, a kind and the region "K1", the same pair that
// findNavaid is asked for in the tests. Tying the point to its navaid is left to relink(). The
// plan is renumbered after each insertion, since addElem works on the bare list.
FlightPoint* addPoint(FlightPlan& plan, const char* name, int kind)
{
    auto* point = new FlightPoint(&plan);
    point->setName(name);
    point->refKind = kind;
    std::strcpy(point->icao, "K1");
    plan.points.addElem(point, 0);
    plan.renumber();
    return point;
}

// A null list reads as empty, so results of getAll() can be passed in directly. The names are
// copied, which lets the list be a temporary that dies at the end of the caller's statement.
std::vector<std::string> names(const GfxObjList* list)
{
    std::vector<std::string> found;
    if (list)
        for (BaseObj* member : *list)
            found.emplace_back(member->name);
    return found;
}

// The database on its folders, its navigation section filled from the ARINC examples' database.
class NavigationSectionTest : public DatabaseTest {
protected:
    // Works on a copy, so the example file stays as it is and a test can compare the copy's bytes
    // before and after a save.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        rnavFile = dbs_.file("examples.rnav");
        fs::copy_file(testPath("ARINC_RNAV"), rnavFile);
    }

    // Returns void because the ASSERT macros need it. The navigation file is loaded first, since
    // relink() looks the points' names up in it.
    void fill()
    {
        ASSERT_EQ(nav().loadRNav(rnavFile.c_str()), 1);
        FlightPlan* north = nav().fplans.create(60, 60, "North");
        addPoint(*north, "BTG", RNAV_NAVAID);
        addPoint(*north, "KSEA", RNAV_AIRPORT);
        nav().fplans.create(120, 60, "South");
        nav().orbits.create(60, 200, 0, "Kepler")->inclination = 63.4;
        // The third argument of create() picks the kind of orbit: 1 gives an OrbitTLE, which makes
        // the static_cast valid, while 0 gives the Kepler orbit above.
        static_cast<OrbitTLE*>(nav().orbits.create(120, 200, 1, "Station"))->setTle(tleText("Station").c_str());
        const std::string catalogue = data_.file("Satellite");
        fs::create_directories(catalogue);
        writeBytes(catalogue + "/stations.txt", tleText("ISS") + "\r\n" + tleText("ZARYA") + "\r\n");
        nav().spaceDb.setFile("stations.txt");
        // The result is the number of entries read, here ISS and ZARYA.
        ASSERT_EQ(nav().spaceDb.importText("stations.txt"), 2);
        // As after an open: the plans relinked, the orbits computed, the object model standard.
        nav().relink();
        ASSERT_EQ(nav().orbits.refreshAll(), 1);
        db.networks.afterLoad();
    }

    Navigation& nav() { return db.navigation; }
    int save() { return db.save(dbs_.path().c_str(), "Nav"); }
    int open() { return db.open(dbs_.path().c_str(), "Nav"); }
    std::string contents() const { return fileBytes(dbFile("Nav", "Nav.db")); }

    std::string rnavFile;
    GuiLogCapture log;
};

// Compares the file's bytes rather than single fields: a value that is lost, reordered or changed
// on the way through load and save makes the second file differ from the first. The ids are noted
// before the reopening, which has to bring them back unchanged.
TEST_F(NavigationSectionTest, ASavedSectionReopensToTheSameObjectsAndSavesBackTheSameBytes)
{
    fill();
    const std::string rnavBytes = fileBytes(rnavFile);
    ASSERT_EQ(save(), 1) << log.text();
    const std::string first = contents();
    const int northId = nav().fplans.find("North", nullptr)->id;
    const int stationId = nav().orbits.find("Station", nullptr)->id;

    ASSERT_EQ(open(), 1) << log.text();
    EXPECT_EQ(db.saveRefusal(), nullptr) << log.text();
    EXPECT_EQ(names(nav().fplans.getList()), (std::vector<std::string>{"North", "South"}));
    EXPECT_EQ(names(nav().orbits.getList()), (std::vector<std::string>{"Kepler", "Station"}));
    ASSERT_NE(nav().find(FlightPlan::kType, northId), nullptr);
    EXPECT_STREQ(nav().find(FlightPlan::kType, northId)->name, "North");
    ASSERT_NE(nav().find(OrbitRep::kType, stationId), nullptr);
    EXPECT_STREQ(nav().find(OrbitRep::kType, stationId)->name, "Station");
    EXPECT_NE(dynamic_cast<OrbitTLE*>(nav().find(OrbitRep::kType, stationId)), nullptr);
    // The id alone is not enough: the same id under another type number finds nothing.
    EXPECT_EQ(nav().find(53, northId), nullptr);
    EXPECT_NE(nav().rnav.findNavaid("BTG", "K1"), nullptr);
    EXPECT_STREQ(nav().spaceDb.name, "");
    ASSERT_NE(nav().spaceDb.file, nullptr);
    EXPECT_NE(std::string(nav().spaceDb.file).find("stations.txt"), std::string::npos);

    ASSERT_EQ(save(), 1) << log.text();
    EXPECT_EQ(contents(), first);
    EXPECT_EQ(fileBytes(rnavFile), rnavBytes);
}

// A database whose orbits cannot be read is never written back without them.
TEST_F(NavigationSectionTest, UnreadableOrbitsStopTheReadAndRefuseTheSave)
{
    fill();
    ASSERT_EQ(save(), 1) << log.text();
    std::string text = contents();
    // The 2 is the number of orbits, followed by the record of the first one, Kepler.
    const size_t orbits = text.find("\n2\n0\nNULL\nKepler\n");
    ASSERT_NE(orbits, std::string::npos);
    // Three characters replace three, so nothing after them moves. The reader now expects a third
    // orbit and runs into the lines that follow the second.
    text.replace(orbits, 3, "\n3\n");
    writeBytes(dbFile("Nav", "Nav.db"), text);

    // The open itself still answers 1; the failure shows in the refusal text and the log. The save
    // then answers 0 and leaves the file byte for byte as it was.
    EXPECT_EQ(open(), 1);
    EXPECT_NE(db.saveRefusal(), nullptr);
    EXPECT_NE(log.text().find("Nav.db:"), std::string::npos) << log.text();
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(contents(), text);
}

// A section as a file of the version holds it, hand-made: an empty navigation database, one
// plan without points, no orbit and a catalogue, then the next section's first token.
std::string sectionOfVersion(int version)
{
    // The plan is saved whole, then its leading base part is cut off by length and replaced with
    // the one the version would have written. This relies on the plan's record starting with its
    // BaseObj record.
    RNavRep rnav;
    FPlanList list;
    FlightPlan plan(&list, nullptr, 10, 20, "Made");
    const std::string record = written([&](FILE* f) { plan.save(f); });
    const std::string base = written([&](FILE* f) { plan.BaseObj::save(f); });
    return written([&](FILE* f) { rnav.save(f); }) + "1\n" + baseRecord(plan, version) + record.substr(base.size())
           + "0\n" + "0\n0\nCatalogue\n***\nNEXT\n";
}

TEST(NavigationSection, OrbitsAndCatalogueAreReadFromTheirVersionOnAndEveryLoadStartsEmpty)
{
    GuiLogCapture log;
    const struct {
        int version;
        const char* next;
    } rows[] = {
        {kVersionNavigationOrbits - 1, "0"},
        {kVersionNavigationOrbits, "NEXT"},
        {kFormatVersion, "NEXT"},
    };
    // The row's next token shows how far the read went. Before the orbits' version it stops ahead
    // of them and leaves "0"; from that version on it takes orbits and catalogue and leaves
    // "NEXT".
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        Navigation section;
        section.orbits.create(0, 0, 0, "Before");
        const std::string bytes = sectionOfVersion(row.version);
        // The second load goes into the filled section from a freshly opened stream. A load that
        // only added would end with two plans called "Made". The orbit "Before" has to go too,
        // even for the version that reads no orbits.
        for (int load = 0; load < 2; ++load) {
            FileOf file(bytes);
            ASSERT_EQ(section.load(file, row.version), 1) << log.text();
            EXPECT_STREQ(loadString(file), row.next);
        }
        EXPECT_EQ(names(section.fplans.getList()), (std::vector<std::string>{"Made"}));
        EXPECT_EQ(section.orbits.orbits.nbElem(), 0);
    }
}

// Each block that breaks stops the read with its place logged.
TEST(NavigationSection, ABrokenBlockRefusesTheSection)
{
    GuiLogCapture log;
    const std::string whole = sectionOfVersion(kFormatVersion);
    const size_t orbits = whole.rfind("0\n0\nCatalogue");
    // The cuts move forward through the section: inside the navigation database, just before the
    // orbits, after an orbit count of 1 with no orbit behind it, and inside the catalogue after an
    // orbit count of 0.
    const std::vector<std::string> broken = {
        whole.substr(0, 3),
        whole.substr(0, orbits),
        whole.substr(0, orbits) + "1\n",
        whole.substr(0, orbits) + "0\n0\n",
    };
    for (const std::string& bytes : broken) {
        SCOPED_TRACE(bytes.size());
        Navigation section;
        FileOf file(bytes);
        EXPECT_EQ(section.load(file, kFormatVersion), 0);
    }
    EXPECT_NE(log.text().find("<stream>:"), std::string::npos) << log.text();
}

// An object that reports an error or a warning, put in a list of the section for a check.
class Erring final : public PlainObj {
public:
    // The pointer is held, not a copy of the text, so the text must outlive the object. The tests
    // pass string literals.
    explicit Erring(const char* text) : PlainObj(53, text), text_(text) {}
    const char* checkErrors() override { return text_; }
    const char* checkWarnings() override { return text_; }

private:
    const char* text_;
};

// The first half needs a name the example file lacks, which the findNavaid check confirms. The
// second half edits a navaid that the file does have.
TEST_F(NavigationSectionTest, TheRelinkRemakesAMissingNavaidAndTheRunStopPutsTheEditsBack)
{
    ASSERT_EQ(nav().loadRNav(rnavFile.c_str()), 1);
    ASSERT_EQ(nav().rnav.findNavaid("ZZZ", "K1"), nullptr);
    FlightPlan* plan = nav().fplans.create(0, 0, "Missing");
    addPoint(*plan, "ZZZ", RNAV_NAVAID);
    nav().relink();
    EXPECT_EQ(nav().fplans.repairCount, 1);
    EXPECT_NE(nav().rnav.findNavaid("ZZZ", "K1"), nullptr);

    GeoRefNavaid* btg = nav().rnav.findNavaid("BTG", "K1");
    ASSERT_NE(btg, nullptr);
    const float frequency = btg->frequency;
    {
        // The run state holds for this block only, and the control block is unbound again before
        // runStop() is called.
        RunState run(4);
        nav().runStart();
        // The backup has to come before the edit, because it is what runStop() puts back. Taken
        // afterwards, it would hold 108.0.
        ASSERT_EQ(nav().rnav.backupItem(btg, RNAV_NAVAID), 1);
        btg->frequency = 108.0f;
        EXPECT_EQ(nav().fplans.create(0, 0, "During")->rtCreated, 1);
        EXPECT_EQ(nav().orbits.create(0, 0, 0, "Spent")->runtimeCreated, 1);
    }
    nav().runStop();
    EXPECT_EQ(btg->frequency, frequency);
    // Objects flagged as created during the run are removed by the stop; "Missing" was created
    // before it and stays.
    EXPECT_EQ(names(nav().fplans.getList()), (std::vector<std::string>{"Missing"}));
    EXPECT_EQ(nav().orbits.orbits.nbElem(), 0);
}

TEST(NavigationSection, ChecksAskThePlansBeforeTheOrbitsAndTheHandleSkipsZero)
{
    Navigation section;
    EXPECT_EQ(section.checkErrors(), nullptr);
    Erring orbitError("orbit");
    Erring planError("plan");
    // The orbit goes in first and alone, to show that it is asked at all. Once the plan is there
    // too, its text hides the orbit's.
    section.orbits.orbits.addElem(&orbitError, 0);
    EXPECT_STREQ(section.checkErrors(), "orbit");
    EXPECT_STREQ(section.checkWarnings(), "orbit");
    section.fplans.plans.addElem(&planError, 0);
    EXPECT_STREQ(section.checkErrors(), "plan");
    EXPECT_STREQ(section.checkWarnings(), "plan");
    // Both objects live on the stack and are destroyed before the section, so they must leave its
    // lists first. MKEEP takes them out without deleting them.
    section.orbits.orbits.takeOut(&orbitError, MKEEP);
    section.fplans.plans.takeOut(&planError, MKEEP);

    section.setHandle(7);
    section.setHandle(0);
    EXPECT_EQ(section.handle, 7);
    EXPECT_EQ(section.rnav.handle, 7);
}

TEST(NavigationSection, GetAllCountAndTheRectangleFollowTheKinds)
{
    Navigation section;
    FlightPlan* first = section.fplans.create(100, 100, "First");
    FlightPlan* second = section.fplans.create(200, 100, "Second");
    OrbitRep* orbit = section.orbits.create(100, 200, 0, "Orbit");

    // 1112 asks for both kinds, plans ahead of orbits whatever their positions. A single type
    // number gives that kind alone.
    const std::unique_ptr<GfxObjList> all = section.getAll(1112);
    ASSERT_NE(all, nullptr);
    EXPECT_STREQ(all->label(), "Navigation::getAll");
    EXPECT_EQ(names(all.get()), (std::vector<std::string>{"First", "Second", "Orbit"}));
    EXPECT_EQ(names(section.getAll(FlightPlan::kType).get()), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(names(section.getAll(OrbitRep::kType).get()), (std::vector<std::string>{"Orbit"}));
    // With nothing to return the answer is null, not an empty list, both for a type the section
    // does not hold and for a known type with no members.
    EXPECT_EQ(section.getAll(53), nullptr);
    Navigation empty;
    EXPECT_EQ(empty.getAll(OrbitRep::kType), nullptr);

    const struct {
        int kind;
        int plans, orbits;
    } rows[] = {{0, 0, 0}, {FlightPlan::kType, 2, 0}, {OrbitRep::kType, 0, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // Clears the previous row's selection, which would otherwise be counted again. The
        // rectangle covers all three objects, so currentKind alone decides what is taken; kind 0
        // takes nothing.
        section.unselectAll();
        section.currentKind = row.kind;
        EXPECT_EQ(section.selectInRect(0, 0, 1000, 1000), row.plans + row.orbits);
        EXPECT_EQ(section.countSelected(), row.plans + row.orbits);
        EXPECT_EQ(first->selected >= 1, row.plans > 0);
        EXPECT_EQ(second->selected >= 1, row.plans > 0);
        EXPECT_EQ(orbit->selected >= 1, row.orbits > 0);
    }
    first->select(0);
    EXPECT_EQ(section.countSelected(), 1);
}

// Each row holds a name in use, the object to rename, and an object of a second section whose name
// must not count as taken. The orbit row pairs kind 0 with kind 1, so the two kinds share one set
// of names.
TEST(NavigationSection, ARenameIsRefusedTheNameOfAnotherPlanOrOrbitOfTheSection)
{
    Navigation section;
    Navigation other;
    const struct {
        const char* what;
        BaseObj* taken;
        BaseObj* renamed;
        BaseObj* elsewhere;
    } rows[] = {
        {"plans", section.fplans.create(0, 0, "Alpha"), section.fplans.create(0, 0, "Bravo"),
         other.fplans.create(0, 0, "Charlie")},
        {"orbits", section.orbits.create(0, 0, 0, "Alpha"), section.orbits.create(0, 0, 1, "Bravo"),
         other.orbits.create(0, 0, 0, "Charlie")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A refused rename answers 0 and leaves the old name in place.
        EXPECT_EQ(row.renamed->rename(row.taken->name, 1), 0);
        EXPECT_STREQ(row.renamed->name, "Bravo");
        // Another section's names are free.
        EXPECT_EQ(row.renamed->rename(row.elsewhere->name, 1), 1);
        EXPECT_STREQ(row.renamed->name, "Charlie");
    }
    OrbitRep* orbit = section.orbits.create(0, 0, 0, "Delta");
    section.fplans.create(0, 0, "Echo");
    // A plan's name is free for an orbit.
    EXPECT_EQ(orbit->rename("Echo", 1), 1);
}

TEST_F(NavigationSectionTest, AForgottenObjectLeavesTheSectionBeforeItIsFreed)
{
    ASSERT_EQ(nav().loadRNav(rnavFile.c_str()), 1);
    FlightPlan* plan = nav().fplans.create(0, 0, "Lone");
    FlightPoint* point = addPoint(*plan, "BTG", RNAV_NAVAID);
    nav().relink();
    ASSERT_NE(point->link, nullptr);
    // Deleting the navaid takes the plan that has a point linked to it off the list as well, which
    // is why the link is checked first.
    ASSERT_EQ(nav().rnav.deleteItem(RNAV_NAVAID, point->link), 1);
    EXPECT_EQ(nav().fplans.plans.nbElem(), 0);

    OrbitRep* orbit = nav().orbits.create(0, 0, 0, "Gone");
    // Forgetting drops the orbit from the list and from the lookup by id but does not free it. Its
    // id can still be read afterwards, and the test deletes it.
    db.forget(orbit);
    EXPECT_EQ(nav().orbits.orbits.nbElem(), 0);
    EXPECT_EQ(nav().find(OrbitRep::kType, orbit->id), nullptr);
    delete orbit;
}

TEST(NavigationSection, PageIconsAnswerInsideTheirSquaresOnTheNavigationPageOnly)
{
    const Navigation section;
    const struct {
        int x, y, page, kind;
    } rows[] = {
        {75, 75, 1055, FlightPlan::kType}, {75, 175, 1055, OrbitRep::kType}, {50, 50, 1055, FlightPlan::kType},
        {100, 100, 1055, FlightPlan::kType}, {50, 200, 1055, OrbitRep::kType}, {101, 75, 1055, 0},
        {75, 125, 1055, 0}, {49, 175, 1055, 0}, {75, 75, 1054, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(section.pageHit(row.x, row.y, row.page), row.kind) << row.x << ", " << row.y << " on " << row.page;
}

class NavigationPageTest : public ::testing::Test {
protected:
    NavigationPageTest() { wording().load("english"); }
    // The diagram offset is global, so it is put back for the tests that follow.
    ~NavigationPageTest() override { setDiagOffset(0, 0); }

    // Takes the text drawn from y 250 down as help lines, which leaves out the icon labels higher
    // up. Each line stands at x 20, 20 below the one before: with dy 30 the first three are at
    // 280, 300 and 320.
    std::vector<std::string> textLines(const CanvasRecorder& canvas, int dy) const
    {
        std::vector<std::string> lines;
        for (const CanvasRecorder::Call& call : canvas.callsOf("textOut"))
            if (call.args[1] >= 250 + dy) {
                EXPECT_EQ(call.args, (std::vector<int>{20, 250 + dy + 20 * int(lines.size())})) << call.text;
                EXPECT_EQ(call.state.fontColor, 0);
                EXPECT_EQ(call.state.brushColor, diagramBackground);
                lines.push_back(call.text);
            }
        return lines;
    }

    // The settings picture is not drawn on the page; it serves as a replacement of another width
    // in a test below.
    DataFolder data{"navigation.bmp", "orbits.bmp", "settings.bmp"};
};

TEST_F(NavigationPageTest, ThePageDrawsTheHelpSentencesAndTheTwoIconsWithTheirLabels)
{
    const int dy = 30;
    setDiagOffset(0, dy);
    Navigation section;
    const SharedBitmap& plans = Navigation::planIcon();
    const SharedBitmap& orbits = Navigation::orbitIcon();
    ASSERT_TRUE(plans.loaded && orbits.loaded);
    EXPECT_EQ(plans.path, data.resource("navigation.bmp"));
    // Written after the section was made: the help text is read when the page is drawn, not when
    // the section is built.
    writeBytes(data.resource("navigation.txt"), "One. Two. Three");
    CanvasRecorder canvas;
    // A style that the page does not use for its labels, so the last check can tell that the
    // canvas font was put back.
    canvas.setFontStyle(FontItalic);
    section.drawPage(&canvas);

    EXPECT_EQ(textLines(canvas, dy), (std::vector<std::string>{"One", " Two", " Three"}));
    const std::vector<CanvasRecorder::Call> pictures = canvas.callsOf("drawBitmap");
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].text, plans.path);
    EXPECT_EQ(pictures[0].args, (std::vector<int>{50, 50 + dy}));
    EXPECT_EQ(pictures[1].text, orbits.path);
    EXPECT_EQ(pictures[1].args, (std::vector<int>{50, 150 + dy}));
    const struct {
        const char* key;
        // The label is centred on its picture, less 10, and moved by the offset. A picture 50 high
        // at y 50 with dy 30 gives 50 + 25 - 10 + 30 = 95.
        int y;
    } labels[] = {{"lb_rnav", 50 + plans.height / 2 - 10 + dy}, {"lb_orbits", 150 + orbits.height / 2 - 10 + dy}};
    for (const auto& label : labels) {
        const CanvasRecorder::Call* call = textCall(canvas, namedText(label.key));
        ASSERT_NE(call, nullptr) << label.key;
        EXPECT_EQ(call->args, (std::vector<int>{120, label.y})) << label.key;
        EXPECT_EQ(call->state.fontStyle, FontBold) << label.key;
        EXPECT_EQ(call->state.fontColor, 0) << label.key;
    }
    EXPECT_EQ(canvas.font().style, FontItalic);
}

TEST_F(NavigationPageTest, TheHelpTextIsOneLinePerFullStop)
{
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } rows[] = {
        {nullptr, {}},
        {"", {}},
        {"No stop here", {"No stop here"}},
        {"Caf\xe9 ouvert. Ferm\xe9", {"Caf\xe9 ouvert", " Ferm\xe9"}},
        {"Ends with a stop.\n", {"Ends with a stop"}},
        {"Two lines.\r\n Each a sentence.", {"Two lines", " Each a sentence"}},
    };
    Navigation section;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text ? row.text : "no file");
        // No file and an empty file are separate cases, though neither draws a line.
        if (row.text)
            writeBytes(data.resource("navigation.txt"), row.text);
        else
            std::filesystem::remove(data.resource("navigation.txt"));
        CanvasRecorder canvas;
        section.drawPage(&canvas);
        EXPECT_EQ(textLines(canvas, 0), row.lines);
    }
}

TEST_F(NavigationPageTest, EachNewSectionAfterTheLastOneWentLoadsThePicturesAgain)
{
    { Navigation released; }
    // The pictures are shared by all sections and released with the last one, so no other section
    // may be alive here.
    EXPECT_FALSE(Navigation::planIcon().loaded);
    {
        Navigation first;
        EXPECT_EQ(Navigation::planIcon().width, 50);
        EXPECT_EQ(Navigation::orbitIcon().width, 50);
    }
    EXPECT_FALSE(Navigation::planIcon().loaded);
    EXPECT_FALSE(Navigation::orbitIcon().loaded);
    // The replacement is 48 wide instead of 50, so the width tells a fresh read of the file from a
    // kept picture. The orbit picture is untouched and stays at 50.
    std::filesystem::copy_file(data.resource("settings.bmp"), data.resource("navigation.bmp"),
                               std::filesystem::copy_options::overwrite_existing);
    Navigation second;
    EXPECT_TRUE(Navigation::planIcon().loaded);
    EXPECT_EQ(Navigation::planIcon().width, 48);
    EXPECT_EQ(Navigation::orbitIcon().width, 50);
}

TEST_F(NavigationPageTest, ThePageDrawsThePicturesOfTheDataFolderInUse)
{
    Navigation section;
    // Becomes the folder in use after the section has loaded its pictures from the fixture's
    // folder. The drawing must notice the change, as no new section is made.
    DataFolder moved{"navigation.bmp", "orbits.bmp"};
    CanvasRecorder canvas;
    section.drawPage(&canvas);
    const std::vector<CanvasRecorder::Call> pictures = canvas.callsOf("drawBitmap");
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].text, moved.resource("navigation.bmp"));
    EXPECT_EQ(pictures[1].text, moved.resource("orbits.bmp"));
}

}  // namespace
