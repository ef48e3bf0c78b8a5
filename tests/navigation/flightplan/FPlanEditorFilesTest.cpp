// The flight-plan editor's files without its window: the format a chosen name and filter entry
// give, what export and import report, and the folder walk of the bulk import.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "tests/database/DiagramKinds.h"
#include "tests/support/TestFiles.h"
#include "FlightFixture.h"
#include "core/Environment.h"
#include "core/MessageRecorder.h"
#include "launch/WarnBox.h"
#include "tests/support/TextPane.h"
#include "navigation/flightplan/FPlanEditor.h"
#include "navigation/flightplan/FPlanFolder.h"
#include "navigation/rnav/RNavDb.h"

namespace {

using Texts = std::vector<std::string>;

// Puts a plan of two points, ALPHA and BRAVO, into an editor that has no window. Members are
// destroyed in the reverse order of their declaration, so the editor goes before the list, and
// both go before the navigation database the plan points to.
class FPlanEditorFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startingUp = 0;
        freeGlobalStrings();
        ASSERT_EQ(db.open(testPath("ARINC_RNAV").c_str()), 1);
        db.process();
        plan = list.create(30, 40, "Route");
        plan->rnav = &db;
        for (const char* name : {"ALPHA", "BRAVO"}) {
            auto* p = new FlightPoint(plan);
            p->setName(name);
            p->refKind = RNAV_WAYPOINT;
            // The count is read before the point is added: ALPHA finds 0 and gets PT_IF, BRAVO
            // finds 1 and gets PT_TF. The same count puts them at latitudes 47.0 and 47.1.
            p->terminator = plan->points.nbElem() == 0 ? PT_IF : PT_TF;
            p->pos = flatAt(47 + plan->points.nbElem() * 0.1, -122);
            plan->points.addElem(p, 0);
        }
        plan->renumber();
        editor.openItem(plan);
    }
    void TearDown() override
    {
        startingUp = startedUp_;
        freeGlobalStrings();
    }
    Texts names() const
    {
        Texts out;
        for (const FlightPoint* p : plan->points)
            out.emplace_back(p->name);
        return out;
    }
    std::string file(const char* name) const { return dir.file(name); }

    IdCounter ids;
    TempDir data;
    // Has to stay below the folder it names, because members are initialised in the order of their
    // declaration and data.path() is read here.
    EnvironmentValue dataFolder{"BRINDLEX_DATA", data.path().c_str()};
    TempDir dir;
    RNavDb db;
    FPlanList list;
    FlightPlan* plan = nullptr;
    FPlanEditor editor;
    MessageRecorder messages;
    GuiLogCapture log;

private:
    // Takes the value while the fixture is constructed, before SetUp clears startingUp, so that
    // TearDown can put it back for the tests that follow.
    int startedUp_ = startingUp;
};

// Entry 1 wins over a typed extension, so p.xml is written as p.fpl. With entry 3 a known
// extension decides, in either case of letters: r.XML becomes r.xml, while the bare name s gets
// .txt.
TEST_F(FPlanEditorFilesTest, ExportWritesTheFormatOfTheEntryOrTheExtension)
{
    EXPECT_EQ(FPlanEditor::filesFolder(), std::string(getDataDir()) + "/shared");
    TextPane pane{true};
    AttachedPane attached{pane};
    const struct {
        int entry;
        const char* chosen;
        const char* written;
        const char* firstLine;
    } rows[] = {
        {2, "a", "a.xml", "<FlightPlan>"},
        {1, "p.xml", "p.fpl", "119\t490"},
        {3, "q.fpl", "q.fpl", "119\t490"},
        {3, "r.XML", "r.xml", "<FlightPlan>"},
        {3, "s", "s.txt", "ALPHA"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chosen);
        pane.setText("");
        editor.exportPlan(file(row.chosen), row.entry);
        const std::string bytes = fileBytes(file(row.written));
        // Without a line break find returns npos, and substr then takes the whole file.
        EXPECT_EQ(bytes.substr(0, bytes.find('\n')), row.firstLine);
        EXPECT_EQ(pane.text(), "\nFlight-Plan exported successfully\n");
    }
    EXPECT_TRUE(messages.messages.empty());

    pane.setText("");
    // The parent folder does not exist, so the export fails. The failure is told in a message and
    // not in the pane, and the folder must not be created on the way.
    editor.exportPlan(file("missing/p"), 1);
    EXPECT_EQ(messages.shown("error"), (Texts{"|Cannot Export Flight-Plan!"}));
    EXPECT_EQ(pane.text(), "");
    EXPECT_FALSE(std::filesystem::exists(file("missing")));
}

// A refused file must leave the point KEPT as it was, while an accepted one replaces the points,
// even where the message speaks of errors. The plan object and its place on the page outlast the
// import, since the list and the editor both hold its address.
TEST_F(FPlanEditorFilesTest, ImportReportsTheReadersResultAndKeepsThePlanInTheEditor)
{
    FPlanList others;
    FlightPlan source(&others, &db, 0, 0, "Imported");
    for (const char* name : {"ELN", "NOWHERE"}) {
        auto* p = new FlightPoint(&source);
        p->setName(name);
        p->refKind = RNAV_WAYPOINT;
        // The count before the insertion spaces the points: ELN lies at longitude -121.5 and
        // NOWHERE at -121.4.
        p->pos = flatAt(47.5, -121.5 + source.points.nbElem() * 0.1);
        source.points.addElem(p, 0);
    }
    source.renumber();
    ASSERT_EQ(source.writeFpl(file("x.fpl").c_str()), 1);
    writeBytes(file("r.fms"), "I\n3 version\n1\n3\n1 KDEP 400.0 47.0 -122.0\n28 ZZZZ 0.0 10.0 10.0\n"
                              "1 KARR 300.0 46.0 -122.5\n");
    const std::string garmin = fixturePath() + "/navdata/flightplans/garmin_basic.fpl";
    const std::string xplane = fixturePath() + "/navdata/flightplans/xplane11.fms";

    const struct {
        std::string chosen;
        int entry;
        const char* shown;
        Texts points; // empty: as it was
    } rows[] = {
        {file("x.FMS"), 1, "inform|Importer|Flight-Plan imported successfully", {"ELN", "NOWHERE"}},
        {file("r.fms"), 2, "inform|Importer|Flight-Plan imported with errors", {"KDEP", "ZZZZ", "KARR"}},
        {file("none.xml"), 3, "error|Importer|Cannot Import Flight-plan!", {}},
        {garmin, 1, "error|Importer|Cannot Import Flight-plan!", {}},
        {xplane, 4, "inform|Importer|Flight-Plan imported with errors", {"KHHR", "SPACX", "LAX", "VTU", "RZS", "KSBP"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chosen);
        // An earlier row may have replaced the points and the name, so each row starts again from
        // a plan with the single point KEPT.
        plan->clear();
        auto* kept = new FlightPoint(plan);
        kept->setName("KEPT");
        plan->points.addElem(kept, 0);
        plan->renumber();
        plan->x = 30;
        plan->y = 40;
        messages.messages.clear();
        editor.importPlan(row.chosen, row.entry);
        // Fatal on failure, because names() reads the fixture's plan and would prove nothing if
        // the editor now held another one.
        ASSERT_EQ(editor.plan(), plan);
        EXPECT_EQ(names(), row.points.empty() ? Texts{"KEPT"} : row.points);
        Texts shown;
        for (const MessageRecorder::Message& m : messages.messages)
            if (m.title == "Importer")
                shown.push_back(m.kind + "|" + m.title + "|" + m.text);
        EXPECT_EQ(shown, Texts{row.shown});
        EXPECT_EQ(editor.name, plan->name);
        EXPECT_EQ(plan->x, 30);
        EXPECT_EQ(plan->y, 40);
        EXPECT_EQ(editor.rows.size(), static_cast<std::size_t>(plan->points.nbElem()));
    }
}

// Files in subfolders come before those of the folder itself, and each group is sorted. The
// extension has to end the name but may differ in case: b.XML is found, a.xml.bak is not. Hidden
// folders are skipped.
TEST(FPlanFolder, TheFilesOfOneTypeSubFoldersFirst)
{
    namespace fs = std::filesystem;
    TempDir tree;
    for (const char* name : {"b.XML", "a.xml", "a.xml.bak", "c/d.xml", ".hidden/e.xml", "f.fpl"}) {
        fs::create_directories(fs::path(tree.file(name)).parent_path());
        writeBytes(tree.file(name), "x");
    }
    TempDir outside;
    writeBytes(outside.file("g.xml"), "x");
    // A link to a folder must not be followed, or g.xml from outside the tree would join the
    // result.
    fs::create_directory_symlink(outside.path(), tree.file("link"));
    fs::create_directories(tree.file("empty"));

    const struct {
        std::string folder;
        const char* extension;
        bool subfolders;
        Texts found;
    } rows[] = {
        {tree.path(), ".xml", true, {"c/d.xml", "a.xml", "b.XML"}},
        {tree.path(), ".xml", false, {"a.xml", "b.XML"}},
        {tree.path(), ".fpl", true, {"f.fpl"}},
        {tree.file("empty"), ".xml", true, {}},
        {tree.file("gone"), ".xml", true, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.folder + " " + row.extension);
        Texts found;
        // Cutting the root and its slash leaves relative paths such as c/d.xml. The rows with
        // another root expect no file, so nothing is cut there.
        for (const std::string& path : FPlanFolder::files(row.folder, row.extension, row.subfolders))
            found.push_back(path.substr(tree.path().size() + 1));
        EXPECT_EQ(found, row.found);
    }
}

// Folders are nested kDeepest + 2 deep with one file in each, and the root holds none. Only
// kDeepest files may come back, so the two lowest levels lie beyond the limit; a limit of 3 would
// mean five folders and three files.
TEST(FPlanFolder, TheWalkStopsAtItsDepth)
{
    TempDir tree;
    std::string deep = tree.path();
    for (int depth = 0; depth <= FPlanFolder::kDeepest + 1; ++depth) {
        deep += "/d";
        std::filesystem::create_directory(deep);
        writeBytes(deep + "/p.fpl", "x");
    }
    EXPECT_EQ(FPlanFolder::files(tree.path(), ".fpl", true).size(), static_cast<std::size_t>(FPlanFolder::kDeepest));
}

} // namespace
