// The viewer list: viewers.db, naming, enabling, the active viewer, the runtime folder and the
// check before generation.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Environment.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"
#include "tests/viewers/ViewerFixtures.h"
#include "viewers/ViewerList.h"

namespace {

// Exercises the list that a database holds in db.viewers, from adding items to saving, loading,
// drawing and checking them. The fixture's list member refers to that same list, so what a test
// adds is what db.save(), db.open() and checkErrors() work on. item() adds a viewer directly with
// a chosen enabled flag, while newViewer() and checkErrors() can put questions that are answered
// from messages.script(), which therefore has to be set before the call. The file tests compare
// bytes or load hand-written ones, and helpers reduce the list to plain vectors for comparison.
std::vector<std::string> names(const ViewerList& list)
{
    std::vector<std::string> out;
    for (BaseObj* item : list.members)
        out.push_back(item->name);
    return out;
}

// Goes through isEnabled() in list order, which is the sorted order of the names, so a whole list
// compares with one vector.
std::vector<int> enabledFlags(const ViewerList& list)
{
    std::vector<int> out;
    for (BaseObj* item : list.members)
        out.push_back(item->isEnabled());
    return out;
}

// A kind that works inside another viewer, as a hosted Triton does.
class HostedViewer final : public Viewer {
public:
    // It hands on the Console kind, so the override below is what sets it apart: an ordinary
    // enabled Console in the same test does become active.
    explicit HostedViewer(ViewerRep* holder) : Viewer(kConsoleViewer, holder) {}
    int isSubordinate() override { return 1; }
};

class ViewerListTest : public DatabaseTest {
protected:
    // The preference is program-wide and reached by reference, so a value left by an earlier test
    // would still hold. It is set after the base class has done its own setup.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        programPreferences().oneFilePackaging = 0;
    }
    // The flag is set by hand after the add, so two main viewers can stand enabled together, which
    // newViewer() would not leave. The source path is emptied so that the item names no file. The
    // centre 100, 100 is what the drawing tests calculate with.
    ViewerRep* item(int kind, int enabled = 0)
    {
        ViewerRep* added = list.add(new ViewerRep(100, 100, kind));
        added->enabled = static_cast<int16_t>(enabled);
        added->viewer->sourceFile[0] = '\0';
        return added;
    }
    std::string listFile(const char* name) const { return fileBytes(dbFile(name, "viewers.db")); }

    // A reference and not a copy: after reset() and db.open() the same name shows the reloaded
    // items.
    ViewerList& list = db.viewers;
};

TEST_F(ViewerListTest, ItemsAreNamedAfterTheirKindAndSorted)
{
    // The first of a kind gets the bare name and numbering starts at 2, so three Consoles become
    // Console, Console2 and Console3.
    for (int i = 0; i < 3; ++i)
        item(kConsoleViewer);
    item(kOpenGlViewer);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Console", "Console2", "Console3", "OpenGL"}));
    // An item added after the sort continues the numbering: three Consoles are there, so this one
    // is Console4.
    ViewerRep* pasted = item(kConsoleViewer);
    EXPECT_STREQ(pasted->name, "Console4");
    EXPECT_NE(pasted->id, -1);
}

TEST_F(ViewerListTest, ADatabaseWritesItsViewersIntoViewersDbAndReadsThemBack)
{
    for (int i = 0; i < 3; ++i)
        item(kConsoleViewer);
    item(kOpenGlViewer);
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Four"), 1);
    const std::string four = listFile("Four");
    // After the version come two words, one of them the lock, then the count 4, then the kind 0 of
    // the first Console and the first line of its record. rfind with position 0 tests for a
    // beginning.
    EXPECT_EQ(four.rfind("65\t490\n0\n0\n4\n0\n0\n", 0), 0u) << four;
    std::vector<size_t> at;
    // The line breaks on both sides keep "Console" from matching inside "Console2".
    for (const char* name : {"\nConsole\n", "\nConsole2\n", "\nConsole3\n", "\nOpenGL\n"})
        at.push_back(four.find(name));
    // npos is the largest size_t, so a name missing before a found one breaks the ascending order,
    // and a missing last name is caught by the second condition.
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.back() != std::string::npos) << four;

    list.remove(list.find("OpenGL", nullptr));
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Three"), 1);
    const std::string three = listFile("Three");
    // The database is emptied first, so the names compared below can come just from the file.
    reset();
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Three"), 1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Console", "Console2", "Console3"}));
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Three"), 1);
    // Saving what was loaded has to give the same bytes, which shows that no field is lost or
    // changed on the way through load and save.
    EXPECT_EQ(listFile("Three"), three);
}

TEST_F(ViewerListTest, TheListReadsOldFilesAndRefusesHostileOnes)
{
    ViewerRep* console = item(kConsoleViewer, 1);
    // The record is taken from a real item, so the cases follow the record format of the running
    // program. The list is cleared afterwards, or this Console would be counted in the first case.
    const std::string record = written([&](FILE* f) { console->save(f); });
    list.clear();
    struct Case {
        const char* what;
        std::string bytes;  // after the token line
        // The expected answer of loadFile(), followed by the number of items left in the list. A
        // refused file leaves none.
        int read;
        size_t items;
        const char* logged;
    };
    const Case cases[] = {
        {"version 72 has no lock word", "65\t72\n7\n0\n", 1, 0, ""},
        {"version 73 has one", "65\t73\n7\n0\n", 0, 0, "viewers.db:"},
        {"version 490", "65\t490\n0\n0\n1\n0\n" + record, 1, 1, ""},
        {"a newer version", "65\t491\n0\n0\n1\n0\n" + record, 0, 0, "version 491 is newer"},
        {"a count larger than the file", "65\t490\n0\n0\n99999\n0\n" + record, 0, 0, "viewers"},
        {"a kind outside the table", "65\t490\n0\n0\n1\n8\n" + record, 0, 0, "no viewer has the kind 8"},
        {"a record that breaks off", "65\t490\n0\n0\n1\n0\n0\n***\n", 0, 0, "viewers.db:"},
    };
    TempDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(folder.file("viewers.db"), c.bytes);
        // Captured anew for each case, so a message of the case before cannot satisfy this one.
        GuiLogCapture log;
        // The stream holds just the name of the list file; loadFile() looks for it in the folder
        // it is given.
        File in = fileWith("viewers.db\n");
        // The version passed here belongs to the stream with the name. The list file is read by
        // the version in its own first line, as the different results of versions 72 and 73 show.
        EXPECT_EQ(list.loadFile(in.get(), kFormatVersion, folder.path().c_str()), c.read) << log.text();
        EXPECT_EQ(static_cast<size_t>(list.members.nbElem()), c.items);
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
        if (c.bytes.rfind("65\t72", 0) == 0)
            EXPECT_EQ(list.reserved, 7);
        // Without this the item read by the version 490 case would still be counted in the next
        // one.
        list.clear();
    }
    // A list file that does not exist is no failure: the load answers 1 and the list is empty.
    File missing = fileWith("none.db\n");
    EXPECT_EQ(list.loadFile(missing.get(), kFormatVersion, folder.path().c_str()), 1);
    EXPECT_EQ(list.members.nbElem(), 0);
}

TEST_F(ViewerListTest, WithoutAFolderTheListStandsInline)
{
    item(kConsoleViewer, 1);
    // With a null folder the list goes into the stream itself and has no version line of its own.
    // The text starts with the two words, the count 1 and the kind 0, and loading depends on the
    // version passed as argument.
    const std::string inline_ = written([&](FILE* f) { list.saveFile(f, nullptr); });
    EXPECT_EQ(inline_.rfind("0\n0\n1\n0\n0\n***\n", 0), 0u) << inline_;
    list.clear();
    File in = fileWith(inline_);
    ASSERT_EQ(list.loadFile(in.get(), kFormatVersion, nullptr), 1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"Console"}));
}

TEST_F(ViewerListTest, EnablingKeepsOneMainViewerAndTheOthersTheirOwnState)
{
    // Answers for the questions that newViewer() may ask; a leading 0 is No. The test does not
    // count how many are used.
    messages.script({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    ViewerRep* console = list.newViewer(10, 10, kConsoleViewer);
    // A new main viewer takes over: OpenGL is enabled and the Console before it is switched off.
    ViewerRep* opengl = list.newViewer(20, 20, kOpenGlViewer);
    EXPECT_EQ(console->enabled, 0);
    EXPECT_EQ(opengl->enabled, 1);
    // Triton starts as a viewer hosted by another one, so it is enabled beside OpenGL and the
    // flags read 0, 1, 1.
    ViewerRep* triton = list.newViewer(30, 30, kTritonViewer);
    EXPECT_EQ(enabledFlags(list), (std::vector<int>{0, 1, 1}));
    list.clear();
    ViewerRep* ostravel = list.newViewer(10, 10, kOstravelViewer);
    ViewerRep* osg = list.newViewer(20, 20, kOsgViewer);
    EXPECT_EQ(ostravel->enabled, 1);
    EXPECT_EQ(osg->enabled, 1);
    EXPECT_EQ(list.getActive(), ostravel) << "the OSG viewer works inside the Ostravel one";
    (void)triton;
}

TEST_F(ViewerListTest, AnOpenGlViewerWorksInsideAnEnabledOstravel)
{
    ViewerRep* ostravel = item(kOstravelViewer, 1);
    ViewerRep* opengl = item(kOpenGlViewer, 1);
    ostravel->x = 300;
    ostravel->halfWidth = 24;
    ostravel->halfHeight = 18;
    opengl->halfHeight = 18;
    EXPECT_EQ(opengl->viewer->isSubordinate(), 1);
    EXPECT_EQ(list.getActive(), ostravel);
    // isOpenGl() asks about the active viewer, here Ostravel, while isOpenGlView() also sees the
    // OpenGL viewer that works inside it.
    EXPECT_EQ(list.isOpenGl(), 0);
    EXPECT_EQ(list.isOpenGlView(), 1);
    CanvasRecorder canvas;
    opengl->draw(&canvas, 1.0f);
    const auto lines = canvas.callsOf("lineTo");
    // The test has to stop here if nothing was drawn, since lines[0] is read next.
    ASSERT_FALSE(lines.empty());
    // The dotted link to the Ostravel item: 300 plus half of the half width 24 gives 312, and 100
    // plus the half height 18 gives 118.
    EXPECT_EQ(lines[0].args, (std::vector<int>{300 + 12, 100 + 18}));
    EXPECT_EQ(lines[0].state.penStyle, PenStyle::Dot);
    EXPECT_TRUE(canvas.callsOf("ellipse").empty()) << "no Start marker";
    // Being subordinate is worked out from the Ostravel item's current flag, so switching that off
    // is enough to make OpenGL active again.
    ostravel->enabled = 0;
    EXPECT_EQ(opengl->viewer->isSubordinate(), 0);
    EXPECT_EQ(list.getActive(), opengl);
}

TEST_F(ViewerListTest, ASubordinateViewerIsNeverActive)
{
    ViewerRep* hosted = item(kConsoleViewer, 1);
    // The item holds its viewer by a plain pointer, so the old one is deleted before the pointer
    // is overwritten. The new one gets the same item as its holder.
    delete hosted->viewer;
    hosted->viewer = new HostedViewer(hosted);
    EXPECT_EQ(list.getActive(), nullptr);
    EXPECT_EQ(list.isConsole(), 0);
    // An enabled viewer does not satisfy the check if it is subordinate; it takes one that can be
    // active.
    EXPECT_STREQ(list.checkErrors(), "Enable at least one Viewer!");
    ViewerRep* console = item(kConsoleViewer, 1);
    EXPECT_EQ(list.getActive(), console);
    EXPECT_EQ(list.isConsole(), 1);
    EXPECT_EQ(list.checkErrors(), nullptr);
}

TEST_F(ViewerListTest, WithoutViewersTheCheckOffersAConsole)
{
    messages.script({{0, 0}});
    // No to the question leaves the list empty and gives the error text that stops generation.
    EXPECT_STREQ(db.viewers.checkErrors(), "Create a Viewer First!\nCannot continue.");
    ASSERT_EQ(messages.of("question").size(), 1u);
    EXPECT_EQ(messages.of("question")[0].title, "Question");
    EXPECT_NE(messages.of("question")[0].text.find("No Viewer defined!"), std::string::npos);
    EXPECT_EQ(list.members.nbElem(), 0);
    messages.script({{1, 0}, {0, 0}});
    // Yes creates an enabled Console at 200, 200 and the check passes in the same call.
    EXPECT_EQ(db.viewers.checkErrors(), nullptr);
    ASSERT_EQ(list.members.nbElem(), 1);
    auto* console = static_cast<ViewerRep*>(list.members[0]);
    EXPECT_EQ((CanvasPoint{console->x, console->y}), (CanvasPoint{200, 200}));
    EXPECT_EQ(console->isEnabled(), 1);
}

TEST_F(ViewerListTest, TheRuntimeFolderIsOfferedOnlyInsideTheInstallation)
{
    TempDir install;
    TempDir ostravel;
    EnvironmentValue installDir("BRINDLEX_DIR", install.path());
    EnvironmentValue ostravelDir("OSTRAVEL_DIR", ostravel.path());
    const std::string consoleFolder = install.path() + "/Runtime/Console";
    struct Case {
        const char* what;
        std::string runtime;
        int answer;
        std::string question;  // empty: none asked
        std::string after;
    };
    const std::string openglFolder = install.path() + "/Runtime/OpenGL";
    // The question comes when the current path lies in the installation or the Ostravel folder and
    // is not yet the folder of the new kind. The sibling case shares its first characters with the
    // installation, as in /a/inst and /a/inst2, so a comparison of prefixes has to end at a folder
    // boundary.
    const Case cases[] = {
        {"the Console folder, Yes", consoleFolder, 1, "Change Runtime Path to:\n " + openglFolder + "?", openglFolder},
        {"the Console folder, No", consoleFolder, 0, "Change Runtime Path to:\n " + openglFolder + "?", consoleFolder},
        {"outside the installation", "/srv/sim", 1, "", "/srv/sim"},
        {"a sibling of the installation", install.path() + "2/Runtime", 1, "", install.path() + "2/Runtime"},
        {"already the OpenGL folder", openglFolder, 1, "", openglFolder},
        {"the Ostravel folder", ostravel.path() + "/Run", 1, "Change Runtime Path to:\n " + openglFolder + "?",
         openglFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.clear();
        // Questions of earlier cases are dropped, so the count below belongs to this case.
        messages.messages.clear();
        db.options.setRuntimePath(c.runtime.c_str());
        // The answer is scripted even where no question is expected: if one came, the Yes would
        // change the path and the last comparison would fail too.
        messages.script({{c.answer, 0}});
        list.newViewer(10, 10, kOpenGlViewer);
        const auto asked = messages.of("question");
        if (c.question.empty()) {
            EXPECT_TRUE(asked.empty());
        } else {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].title, "Runtime Path");
            EXPECT_EQ(asked[0].text, c.question);
        }
        EXPECT_EQ(std::string(db.options.simPath), c.after);
    }
}

TEST_F(ViewerListTest, AnUnwritableListFileFailsTheSaveAndKeepsItsLock)
{
    item(kConsoleViewer, 1);
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Locked"), 1);
    const std::string path = dbFile("Locked", "viewers.db");
    const std::string kept = fileBytes(path);
    // A folder in the file's place cannot be replaced: the write fails as on a full disk.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_EQ(db.save(dbs_.path().c_str(), "Locked"), 0);
    // A null pointer must not reach the std::string below, so the test stops here.
    ASSERT_NE(db.info, nullptr);
    EXPECT_NE(std::string(db.info).find("\nViewers are read-only!"), std::string::npos);
    // The folder has to go before a file can be written under that name again.
    std::filesystem::remove(path);

    writeBytes(path, kept);
    // The file is now read-only and the list locked, yet the save below has to succeed and leave
    // the file read-only again.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    list.locked = 1;
    // The additional Console changes the content, so bytes that differ from the kept ones show
    // that the file was really rewritten.
    item(kConsoleViewer);
    EXPECT_EQ(db.save(dbs_.path().c_str(), "Locked"), 1);
    EXPECT_NE(fileBytes(path), kept);
    EXPECT_EQ((std::filesystem::status(path).permissions() & std::filesystem::perms::owner_write),
              std::filesystem::perms::none);
}

TEST_F(ViewerListTest, AnEmptyListDrawsEmptyAndAScrolledOneMovesItsItemsBack)
{
    CanvasRecorder empty;
    list.draw(&empty, 1);
    ASSERT_EQ(empty.texts(), (std::vector<std::string>{"Empty"}));
    EXPECT_EQ(empty.callsOf("textOut")[0].args, (std::vector<int>{100, 100}));
    ViewerRep* console = item(kConsoleViewer, 1);
    CanvasRecorder canvas;
    list.draw(&canvas, 1);
    EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"Start", "Console"}));
    // Drawing may shift an item for the canvas but has to restore it, or repeated painting would
    // move the stored position.
    EXPECT_EQ((CanvasPoint{console->x, console->y}), (CanvasPoint{100, 100}));
}

} // namespace
