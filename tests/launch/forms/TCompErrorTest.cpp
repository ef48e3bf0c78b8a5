// The compile-error list: the filtered build output, numbered listings of the generated files,
// and a click on an error line that jumps to its line.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "TestFiles.h"
#include "app/TProgressDlg.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Preferences.h"
#include "database/Database.h"
#include "database/DbOptions.h"
#include "launch/ErrorLine.h"
#include "launch/forms/TCompError.h"
#include "viewers/ViewerList.h"

namespace {

// Feeds TCompError made-up build output and numbered listings, then clicks through it as a user
// would; ErrorLine's reading of single lines is tested on its own. The fixture puts demo.h and
// demo_code.cpp in a gen folder below the simulation folder, where io1.err and io2.err go. A test
// writes the output first and then calls open, which has the window read it. Page 0 holds the
// output, page 1 the header and page 2 the code, and a click on an error in page 0 leads to one of
// the other two.
std::string numbered(const char* prefix, int lines)
{
    std::string text;
    for (int n = 1; n <= lines; ++n)
        text += std::string(prefix) + " line " + std::to_string(n) + "\n";
    return text;
}

class TCompErrorTest : public ::testing::Test {
protected:
    TCompErrorTest()
    {
        // The generation path is shared by the whole program, so it is kept for the destructor to
        // put back.
        std::snprintf(savedGen_, sizeof savedGen_, "%s", programPreferences().generationPath);
        std::snprintf(programPreferences().generationPath, sizeof savedGen_, "%s", gen().c_str());
        std::filesystem::create_directories(gen());
        std::snprintf(options.simPath, sizeof options.simPath, "%s", sim.path().c_str());
        // The name carries an extension, while the files looked for are demo.h and demo_code.cpp:
        // the window has to drop ".db".
        std::snprintf(options.simName, sizeof options.simName, "%s", "demo.db");
        setCurrentDbOptions(&options);
        writeBytes(gen() + "/demo.h", numbered("header", 40));
        writeBytes(gen() + "/demo_code.cpp", numbered("code", 130));
    }
    ~TCompErrorTest() override
    {
        // The pointer set in the constructor leads to a member of this fixture, so it is cleared
        // before that member is destroyed.
        setCurrentDbOptions(nullptr);
        std::snprintf(programPreferences().generationPath, sizeof savedGen_, "%s", savedGen_);
    }

    std::string gen() const { return sim.file("gen"); }
    // All lines go to io1.err. io2.err is written empty, so what the page shows comes from the
    // lines given.
    void output(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        writeBytes(sim.file("io1.err"), text);
        writeBytes(sim.file("io2.err"), "");
    }
    void open()
    {
        form.showList();
        // Mouse clicks need a window on the screen. A failed ASSERT here leaves open, not the
        // calling test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // A press and release of the mouse on the output line.
    void click(int line)
    {
        // Blocks count from 0, and they count the lines shown after filtering, not those in the
        // file. cursorRect gives viewport coordinates, hence the click on the viewport; the 4
        // pixels move the point off the line's left edge into its text.
        QTextCursor cursor(form.BldOutput->document()->findBlockByNumber(line));
        QPoint at = form.BldOutput->cursorRect(cursor).center() + QPoint(4, 0);
        QTest::mouseClick(form.BldOutput->viewport(), Qt::LeftButton, {}, at);
    }
    std::string selected(TExtendEdit* view) const { return latin1(view->textCursor().selectedText()); }
    void userSelects(int page)
    {
        // Clicks the tab itself, so the page change takes the same path as a user's.
        QTabBar* tabs = form.PageCtrl->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }

    EnglishTexts texts;
    TempDir sim;
    DbOptions options;
    TCompError form;

private:
    // As large as the preference it holds, so copying either way cuts nothing off.
    char savedGen_[sizeof(Preferences::generationPath)];
};

TEST_F(TCompErrorTest, OutputDropsNoiseLines)
{
    // The flag tells whether the line is kept. Warnings go in both compiler styles, while notes
    // and "In function" lines stay, as they help to read the errors around them.
    const std::pair<const char*, bool> lines[] = {
        {"a.cpp:3:1: warning: unused variable", false},
        {"sim_code.cpp(4) : warning C4996: old", false},
        {"cl.exe /nologo x.cpp", false},
        {"link.exe /out:x.exe", false},
        {"Will automatically restart", false},
        {"x.cpp: In function 'int f()':", true},
        {"x.cpp:12:3: error: boom", true},
        {"x.cpp:4:2: note: declared here", true},
        {"x.o: undefined reference to `g'", true},
    };
    std::vector<std::string> written;
    std::string kept;
    for (auto [line, keep] : lines) {
        written.push_back(line);
        // The line end goes between kept lines and not after the last, as in the page's plain
        // text.
        if (keep)
            kept += std::string(kept.empty() ? "" : "\n") + line;
    }
    output(written);
    open();
    EXPECT_EQ(form.PageCtrl->currentIndex(), 0);
    EXPECT_EQ(latin1(form.BldOutput->toPlainText()), kept);
}

// The database's active sister viewer builds in its own folder, whichever viewer list the window
// shows: the output comes from there.
TEST_F(TCompErrorTest, TheSisterViewersOutputComesFromItsBuildFolder)
{
    // This line must not show up; it is there to reveal a read from the wrong folder.
    output({"sim.cpp:1:1: error: in the runtime folder"});
    TempDir build;
    writeBytes(build.file("io1.err"), "viewer.cpp:2:1: error: in the build folder\n");
    ViewerList& viewers = database().viewers;
    ViewerRep* ostravel = viewers.add(new ViewerRep(0, 0, kOstravelViewer));
    ostravel->enabled = 1;
    std::snprintf(static_cast<VwrOstravel*>(ostravel->viewer)->buildDir, kViewerPathSize, "%s", build.path().c_str());
    // With no current list, the viewer can be found only through the database.
    ASSERT_EQ(currentViewers, nullptr);
    open();
    EXPECT_EQ(latin1(form.BldOutput->toPlainText()), "viewer.cpp:2:1: error: in the build folder");
    // The database outlives the test, so the viewer is taken out again.
    viewers.remove(ostravel);
}

TEST_F(TCompErrorTest, ClickOnAnErrorJumpsToItsGeneratedLine)
{
    const std::string code = gen() + "/demo_code.cpp";
    const std::string header = gen() + "/demo.h";
    output({code + ":120:5: error: 'x' was not declared", header + ":37:1: error: y",
            "demo_code.cpp(120) : error C2065: x", gen() + "/demo_intf.cpp:5:1: error: z",
            "x.cpp:120: error without place", code + ":9:1: warning: no"});
    open();

    click(0);
    EXPECT_EQ(form.PageCtrl->currentIndex(), 2);
    EXPECT_EQ(latin1(form.PageCtrl->tabText(2)), code);
    EXPECT_EQ(latin1(form.BldErrorC->document()->firstBlock().text()), "1: code line 1");
    EXPECT_EQ(selected(form.BldErrorC), "120:");
    EXPECT_EQ(latin1(form.BldErrorC->textCursor().block().text()), "120: code line 120");

    userSelects(0);
    EXPECT_EQ(form.PageCtrl->currentIndex(), 0);
    click(1);
    EXPECT_EQ(form.PageCtrl->currentIndex(), 1);
    EXPECT_EQ(latin1(form.PageCtrl->tabText(1)), header);
    EXPECT_EQ(selected(form.BldErrorH), "37:");

    userSelects(0);
    // Moving the cursor drops the selection left by the first click, so finding "120:" again
    // proves that this click made it.
    form.BldErrorC->moveCursor(QTextCursor::Start);
    click(2);
    EXPECT_EQ(form.PageCtrl->currentIndex(), 2);
    EXPECT_EQ(selected(form.BldErrorC), "120:");

    // Neither line leads to a listing, so the page stays and nothing becomes selected.
    for (int line : {3, 4}) {
        userSelects(0);
        form.BldErrorC->moveCursor(QTextCursor::Start);
        form.BldErrorH->moveCursor(QTextCursor::Start);
        click(line);
        EXPECT_EQ(form.PageCtrl->currentIndex(), 0) << line;
        EXPECT_EQ(selected(form.BldErrorC), "") << line;
        EXPECT_EQ(selected(form.BldErrorH), "") << line;
    }
}

TEST(ErrorLine, OfCompilerLines)
{
    // The blank before the colon decides in the parenthesis style: "(120) :" is read, "(120):" is
    // not. Where found is false, the file and number are not compared.
    const struct {
        const char* line;
        bool found;
        const char* file;
        int number;
    } cases[] = {
        {"/g/demo_code.cpp:120:5: error: 'x' was not declared", true, "/g/demo_code.cpp", 120},
        {"demo.h:37: fatal error: y.h: No such file", true, "demo.h", 37},
        {"demo_code.cpp(120) : error C2065: x", true, "demo_code.cpp", 120},
        {"demo_code.cpp(120): error C2065: x", false, "", 0},
        {"x.cpp: In function 'int f()':", false, "", 0},
        {"collect2: error: ld returned 1 exit status", false, "", 0},
    };
    for (const auto& c : cases) {
        ErrorLine place;
        ASSERT_EQ(ErrorLine::read(c.line, place), c.found) << c.line;
        if (c.found) {
            EXPECT_EQ(place.file, c.file);
            EXPECT_EQ(place.line, c.number);
        }
    }
}

TEST_F(TCompErrorTest, CancelWhileProcessingKeepsTheLinesRead)
{
    // Replaces the fixture's 130 lines with enough for the reading to be still under way when
    // Cancel is clicked.
    writeBytes(gen() + "/demo_code.cpp", numbered("code", 3000));
    output({gen() + "/demo_code.cpp:2900:1: error: late"});
    open();
    // The timer fires when events are next handled, and it is set before the tab is clicked. Its
    // checks expect the progress window to be up, so they rely on events being handled while the
    // listing is read.
    QTimer::singleShot(0, &form, [this] {
        EXPECT_TRUE(form.progress->isVisible());
        EXPECT_EQ(latin1(form.progress->lb_label->text()), "Processing...");
        form.progress->bt_cancel->click();
    });
    userSelects(2);
    const int read = form.BldErrorC->document()->blockCount();
    EXPECT_GE(read, 1);
    EXPECT_LT(read, 3000);
    EXPECT_FALSE(form.progress->isVisible());
    userSelects(0);
    userSelects(2);
    // Coming back to the page must not start the reading again: the count stays at what was read
    // before the cancel.
    EXPECT_EQ(form.BldErrorC->document()->blockCount(), read);
}

TEST_F(TCompErrorTest, MissingListingShowsItsPathOnly)
{
    // Removed before open, so the window never finds it. The tab still gets the full path, which
    // tells the user which file was expected.
    std::filesystem::remove(gen() + "/demo.h");
    output({"x"});
    open();
    userSelects(1);
    EXPECT_EQ(latin1(form.PageCtrl->tabText(1)), gen() + "/demo.h");
    EXPECT_TRUE(form.BldErrorH->document()->isEmpty());
}

TEST_F(TCompErrorTest, CleanDeletesTheOutputFilesAndKeepsTheText)
{
    output({"x.cpp:1:1: error: e"});
    open();
    QTest::mouseClick(form.btn_Clean, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(sim.file("io1.err")));
    EXPECT_FALSE(std::filesystem::exists(sim.file("io2.err")));
    // The page keeps its own copy of the text, so it outlasts the files until clear empties it.
    EXPECT_EQ(latin1(form.BldOutput->toPlainText()), "x.cpp:1:1: error: e");
    form.clear();
    EXPECT_TRUE(form.BldOutput->document()->isEmpty());
}

TEST_F(TCompErrorTest, TextsAndEscape)
{
    // Without any output the window still has to open, with its texts in place.
    output({});
    open();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Build Output"));
    EXPECT_EQ(form.PageCtrl->tabText(0), QStringLiteral("Output"));
    EXPECT_EQ(form.btn_Clean->text(), QStringLiteral("Clean"));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
