// The main window's own small commands on the real window: the written document in the text
// window, the value selector of the symbol size, printing the diagram, a table of the other
// commands, the runtime tree's click and the log window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <filesystem>
#include <sys/stat.h>

#include "GuiEventCapture.h"
#include "app/Printing.h"
#include "app/forms/TFloatSlct.h"
#include "app/forms/TLogWindow.h"
#include "app/forms/TTextWin.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "database/forms/TFinderWin.h"
#include "launch/forms/TCompError.h"
#include "launch/forms/TSnapSlctDlg.h"
#include "model/behaviour/BhvRep.h"
#include "model/entities/EntRep.h"
#include "viewers/ViewerList.h"
#include "workspace/forms/EnvData.h"
#include "tests/app/DiagramMenus.h"
#include "tests/app/DialogControls.h"

namespace {

// Runs main window commands against a real window, with helpers to read a modal dialog from inside
// its own event loop. A command that opens a modal dialog does not return until the dialog closes,
// so checks on an open dialog have to sit in a ScriptedModals callback.
class ShellCommandsTest : public DiagramMenusTest {
protected:
    void TearDown() override
    {
        // The print file name and the viewer pointer are shared state that tests here set. The
        // pointer leads into the test's database, so it is dropped before the base teardown runs.
        printFile().clear();
        DialogRegistry::removeForm("TSnapSlctDlg");
        workspace.currentViewer = nullptr;
        DiagramMenusTest::TearDown();
    }

    // What the text window shows when the command runs, read inside its modal loop.
    std::string documentShown(const std::function<void()>& command)
    {
        std::string shown;
        ScriptedModals script([&](QDialog& dialog) {
            // A dialog of another type leaves the result empty, so the caller's text comparison
            // fails instead of the cast crashing.
            if (auto* window = dynamic_cast<TTextWin*>(&dialog)) {
                EXPECT_EQ(latin1(window->windowTitle()), "Text Window");
                EXPECT_TRUE(window->re_text->isReadOnly());
                shown = latin1(window->re_text->toPlainText());
            }
            // Closing whatever dialog came up ends the modal loop; otherwise the command would
            // never return to the test.
            dialog.reject();
        });
        command();
        return shown;
    }
    TFloatSlct& selector() { return *dynamic_cast<TFloatSlct*>(DialogRegistry::startupFormOf("TFloatSlct")); }
};

// The same command walks down an order of preference: the current attachment, then the current
// logic, then the whole database. Each step below takes away or adds one pointer to reach the next
// case.
TEST_F(ShellCommandsTest, MakeDocumentShowsTheCurrentAttachmentElseLogicElseTheDatabase)
{
    LogkRep* patrol = logicNode("Patrol");
    patrol->newItem(TaskRep::kType, 100, 100, "Scan");
    EXPECT_EQ(documentShown([&] { main().MM_GenDocClick(nullptr); }),
              "Logic <Patrol>\nTask <Scan>: running at 15 hz - \n");
    // The logic's pop-up item runs the same command.
    openAt(0.0f, 0.0f);
    EXPECT_EQ(documentShown([&] { pick(10); }), "Logic <Patrol>\nTask <Scan>: running at 15 hz - \n");

    EntRep* tank = addEntity("Tank");
    BhvRep* attached = tank->addLogic(patrol, 0, 0, 0);
    currentAttachment = attached;
    // Finding the prefix at position 0 means that the text starts with it. The current logic is
    // still set here, so this also shows that the attachment wins over it.
    EXPECT_EQ(documentShown([&] { main().MM_GenDocClick(nullptr); }).rfind("Behavior <", 0), 0u);

    currentAttachment = nullptr;
    currentLogic = nullptr;
    const std::string whole = documentShown([&] { main().MM_GenDocClick(nullptr); });
    EXPECT_EQ(whole.rfind("Database <", 0), 0u) << whole;
    // The database document contains the documents of its logics, so the logic from the first step
    // has to turn up inside it.
    EXPECT_NE(whole.find("Logic <Patrol>\n"), std::string::npos) << whole;
}

TEST_F(ShellCommandsTest, TextWindowCopiesAllAndShowsLines)
{
    auto& window = *dynamic_cast<TTextWin*>(DialogRegistry::startupFormOf("TTextWin"));
    // Each line gets its own line end, the last one too: two lines give "a\nb\n", while an empty
    // list gives an empty text and not a lone line end.
    window.setLines({"a", "b"});
    EXPECT_EQ(latin1(window.re_text->toPlainText()), "a\nb\n");
    EXPECT_EQ(window.re_text->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_FALSE(window.re_text->completion);
    // Emptied first, so that the text found afterwards can only have come from the button.
    QApplication::clipboard()->clear();
    QTest::mouseClick(window.bt_copy, Qt::LeftButton);
    EXPECT_EQ(latin1(QApplication::clipboard()->text()), "a\nb\n");
    EXPECT_EQ(latin1(window.bt_copy->toolTip()), "Select All & Copy to Clipboard");
    window.setLines({});
    EXPECT_EQ(latin1(window.re_text->toPlainText()), "");
}

// The bar holds whole steps and the value is steps divided by a scale. With a scale of 10, size
// 1.0 sits at step 10 and step 23 gives 2.3. The target is written while the dialog is still open,
// not when it closes.
TEST_F(ShellCommandsTest, SymbolSizeThroughTheValueSelector)
{
    int repaints = 0;
    bool opened = false;
    main().shell.symbolSize = 1.0f;
    {
        // This script lives in its own block so that it is gone before the second one, with other
        // expectations, is set up.
        ScriptedModals script([&](QDialog& dialog) {
            auto* shown = dynamic_cast<TFloatSlct*>(&dialog);
            ASSERT_NE(shown, nullptr);
            opened = true;
            EXPECT_EQ(latin1(shown->windowTitle()), "Value Selector");
            EXPECT_EQ(shown->tb_scale->minimum(), 1);
            EXPECT_EQ(shown->tb_scale->maximum(), 50);
            EXPECT_EQ(shown->tb_scale->value(), 10);
            EXPECT_EQ(latin1(shown->tf_value->text()), "1");
            shown->tb_scale->setValue(23);
            EXPECT_FLOAT_EQ(main().shell.symbolSize, 2.3f);
            EXPECT_EQ(latin1(shown->tf_value->text()), "2.3");
            // Reset goes back to the value the dialog opened with, which is why the size is 1.0
            // again after closing.
            QTest::mouseClick(shown->bt_reset, Qt::LeftButton);
            EXPECT_EQ(shown->tb_scale->value(), 10);
            EXPECT_EQ(latin1(shown->tf_value->text()), "1");
            QTest::mouseClick(shown->bt_close, Qt::LeftButton);
        });
        click("sl_sSymb");
    }
    // The checks in the callback run only if a dialog appears, so without this flag a command that
    // opened nothing would pass most of the test.
    EXPECT_TRUE(opened);
    EXPECT_FLOAT_EQ(main().shell.symbolSize, 1.0f);

    float target = 0.0f;
    // A selector built directly takes a callback for changes; counting its calls shows how often a
    // move asks for a repaint.
    TFloatSlct counting([&] { ++repaints; });
    ScriptedModals script([&](QDialog& dialog) {
        auto* shown = dynamic_cast<TFloatSlct*>(&dialog);
        ASSERT_NE(shown, nullptr);
        // 0.7 in single precision is just below 0.7.
        EXPECT_EQ(shown->tb_scale->value(), 6);
        // The text shows the value as given, not the one the bar stands for, so 0.7 is shown
        // although the bar is at step 6.
        EXPECT_EQ(latin1(shown->tf_value->text()), "0.7");
        EXPECT_FLOAT_EQ(target, 0.0f) << "setting the bar up is no move";
        shown->tb_scale->setValue(23);
        dialog.reject();
    });
    // Rejecting the dialog does not undo the move: the call returns true and the target keeps 23 /
    // 10 = 2.3.
    EXPECT_TRUE(counting.select(&target, 0.7f, 10.0f, 5.0f, 0.1f));
    EXPECT_FLOAT_EQ(target, 2.3f);
    // One move makes one call; placing the bar at its start made none.
    EXPECT_EQ(repaints, 1);
    // A scale of 0 is refused. No dialog may open here either: the script is still active and
    // would fail on a target that is now 2.3 instead of 0.
    EXPECT_FALSE(counting.select(&target, 0.7f, 0.0f, 5.0f, 0.1f));

    // The step button adds 0.1 and is not held to the bar's upper end: 4.95 becomes 5.05, though
    // the bar stops at 50 steps, or 5.0. The new size must also reach the current terrain.
    main().shell.symbolSize = 4.95f;
    main().sl_zpSymbClick(nullptr);
    EXPECT_NEAR(main().shell.symbolSize, 5.05f, 1e-5);
    ASSERT_NE(currentScenario->terrain, nullptr);
    EXPECT_NEAR(currentScenario->terrain->symbolScale, 5.05f, 1e-5);
}

TEST_F(ShellCommandsTest, PrintingTakesTheOrderedBandOrTheWholeDiagram)
{
    LogkRep* patrol = logicNode("Patrol");
    // Places five tasks, at x = 60, 130, 200, 270 and 340, with y growing from 80 to 173, so that
    // a part of the diagram looks different from the whole.
    for (int x = 60; x < 400; x += 70)
        patrol->newItem(TaskRep::kType, x, 60 + x / 3, nullptr);
    // Fixes the drawing area's size, so that a band from 0, 0 to 400, 300 covers exactly all of
    // it.
    main().DrawArea->resize(400, 300);
    // Each print starts from a fresh white page of the same size and format, which lets whole
    // images be compared.
    const auto printed = [&] {
        QImage page(200, 150, QImage::Format_RGB32);
        page.fill(Qt::white);
        EXPECT_TRUE(main().printDiagram(page));
        return page;
    };
    // With this tool current the print is limited to the band; the later part switches to tool 0
    // to turn that off.
    workspace.currentTool = 25;
    // The band is two corners, not a corner and a size. Here the lower right one comes first, and
    // the print must match the one with the corners in order.
    bandRect = {300, 200, 100, 50};
    const QImage backwards = printed();
    bandRect = {100, 50, 300, 200};
    EXPECT_EQ(printed(), backwards);
    bandRect = {0, 0, 400, 300};
    const QImage bandOfAll = printed();
    // Proves that the band has an effect; if it were ignored, the comparison of the two corner
    // orders would hold for nothing.
    EXPECT_NE(bandOfAll, backwards);
    workspace.currentTool = 0;
    // A small band is left in place on purpose: with tool 0 it must not matter, and the page
    // equals the one for the full area.
    bandRect = {100, 50, 300, 200};
    EXPECT_EQ(printed(), bandOfAll);

    const std::string pdf = install_.file("diagram.pdf");
    // A name set here sends the print command's output to that file as a PDF.
    printFile() = fromLatin1(pdf.c_str());
    main().runCommand("MM_PrintClick");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(fileBytes(pdf).rfind("%PDF", 0), 0u);
}

// The rows run in order on one window and share the event capture, the menu entry and the logic's
// highlight, so a row may rely on what earlier ones left. Moving a row can change what its check
// should expect.
TEST_F(ShellCommandsTest, Commands)
{
    GuiEventCapture events;
    main().snapshots = {{"Alpha_11", 11}, {"Alpha_12", 12}};
    auto* entry = new QAction(&main());
    entry->setObjectName(QStringLiteral("MM_ViewOpenFlt"));
    entry->setCheckable(true);
    LogkRep* lit = database().logics.newLogic("Lit");
    // Starts at 3 so that a restore, which lowers it by one, is told apart from one that clears
    // it: 2 after the first row, and still 2 after the cancelled one.
    lit->highlight = 3;
    const struct {
        const char* what;
        std::function<void()> command;
        std::function<void()> check;
    } rows[] = {
        {"restore of a chosen snapshot",
         [&] {
             setState(6);
             ScriptedModals script([](QDialog& dialog) {
                 auto& selector = dynamic_cast<TSnapSlctDlg&>(dialog);
                 clickRow(selector.lb_snap, 1);
                 selector.bt_ok->click();
             });
             click("sl_restore");
         },
         [&] {
             const auto& pushed = events.pushed();
             ASSERT_EQ(pushed.size(), 1u);
             EXPECT_EQ(pushed[0].name, "__Restore");
             // The snapshot's name starts four bytes into the event data and is read up to its
             // zero byte.
             EXPECT_EQ(std::string(reinterpret_cast<const char*>(pushed[0].data.data() + 4)), "Alpha_12");
             EXPECT_NE(output().find("Restore Done: Alpha_12"), std::string::npos) << output();
             EXPECT_EQ(lit->highlight, 2) << "one step down";
         }},
        {"restore cancelled",
         [&] {
             // Drops the event of the row before, so that an empty list speaks for the cancelled
             // restore alone.
             events.clear();
             ScriptedModals script([](QDialog& dialog) {
                 auto& selector = dynamic_cast<TSnapSlctDlg&>(dialog);
                 // A row is selected before cancelling, to show that the selection by itself
                 // restores nothing.
                 clickRow(selector.lb_snap, 0);
                 selector.bt_cancel->click();
             });
             main().sl_restoreClick(nullptr);
         },
         [&] {
             EXPECT_TRUE(events.pushed().empty());
             EXPECT_EQ(lit->highlight, 2);
         }},
        {"find",
         [&] {
             bool finder = false;
             ScriptedModals script([&](QDialog& dialog) {
                 finder = dynamic_cast<TFinderWin*>(&dialog) != nullptr;
                 dialog.reject();
             });
             click("sl_find");
             // Checked inside the command because the flag is local to it, which leaves this row's
             // check empty.
             EXPECT_TRUE(finder);
         },
         [] {}},
        {"build errors", [&] { main().MM_BuildErrorsClick(nullptr); },
         [&] {
             ASSERT_NE(main().CompError, nullptr);
             EXPECT_TRUE(main().CompError->isVisible());
             // The form is not modal and would otherwise stay open during the rows that follow.
             main().CompError->hide();
         }},
        {"OpenFlight dialog", [&] { main().MM_OpenFltEditClick(nullptr); },
         [&] {
             QDialog* form = DialogRegistry::startupFormOf("TOpenFltProp");
             ASSERT_NE(form, nullptr);
             EXPECT_TRUE(form->isVisible());
             EXPECT_EQ(latin1(form->windowTitle()), "OpenFlight Properties");
             form->hide();
         }},
        {"OpenFlight shown, then hidden",
         [&] {
             // The tick is set first, so that the command has something to remove: afterwards the
             // hidden flag is 1 and the tick is off. The second call in the check turns both round
             // again.
             entry->setChecked(true);
             main().MM_ViewOpenFltClick(entry);
         },
         [&] {
             EXPECT_EQ(currentScenario->terrain->openFlight.hidden, 1);
             EXPECT_FALSE(entry->isChecked());
             main().MM_ViewOpenFltClick(entry);
             EXPECT_EQ(currentScenario->terrain->openFlight.hidden, 0);
             EXPECT_TRUE(entry->isChecked());
         }},
        {"close the map", [&] { main().MM_CloseMapClick(nullptr); },
         [&] {
             EXPECT_TRUE(main().MapPanel->isHidden());
             EXPECT_EQ(main().MainSplitr->sizes()[1], 0);
             // Runs after the checks, so that the next row does not start from the closed map.
             main().bt_dualvClick();
         }},
        {"close the diagram", [&] { main().MM_CloseDiagClick(nullptr); },
         [&] {
             EXPECT_TRUE(main().DiagPanel->isHidden());
             main().bt_dualvClick();
         }},
    };
    for (const auto& row : rows) {
        // Adds the row's name to failure messages. A failed ASSERT leaves only the lambda it
        // stands in, so the remaining rows still run.
        SCOPED_TRACE(row.what);
        row.command();
        row.check();
    }
}

// Each button works as a toggle: the first click selects the tool and stores the button's kind in
// the current list, the second puts the tool back to 0.
TEST_F(ShellCommandsTest, ViewerToolsChooseTheirKindInTheCurrentList)
{
    // The kind is written into whichever list is current, so one has to be set before the first
    // click.
    workspace.currentViewer = &database().viewers;
    const struct {
        const char* button;
        int kind;
    } rows[] = {{"sl_vwosg", 5}, {"sl_vwstk", 6}, {"sl_vwd3d", 7}};
    for (const auto& row : rows) {
        click(row.button);
        EXPECT_EQ(workspace.currentTool, 65) << row.button;
        EXPECT_EQ(workspace.currentViewer->nextKind, row.kind) << row.button;
        click(row.button);
        EXPECT_EQ(workspace.currentTool, 0) << row.button;
    }
}

TEST_F(ShellCommandsTest, ARuntimeNodeMakesItsPlayerCurrentAndHoldsTheTree)
{
    QTreeWidget* tree = main().RuntimeEnv;
    auto* node = new QTreeWidgetItem(tree, {QStringLiteral("Player")});
    // The node carries a kind and an id, and the click finds the object through these; the
    // player's own id must therefore lead back to the player.
    setEnvData(node, EnvData(14, currentScenario->player.id));
    tree->setCurrentItem(node);
    main().RuntimeEnvClick(tree);
    EXPECT_EQ(currentEntity, &currentScenario->player);
    EXPECT_TRUE(main().designTree->runtimeTreeHeld);
    EXPECT_EQ(main().backNode, node);

    // Without a current item the same click lets go of the tree and forgets the node.
    tree->setCurrentItem(nullptr);
    main().RuntimeEnvClick(tree);
    EXPECT_FALSE(main().designTree->runtimeTreeHeld);
    EXPECT_EQ(main().backNode, nullptr);
    currentEntity = nullptr;
}

// Works on a log window of its own, filled afresh for each test. The text has no line end after
// its last line, which makes the one added on saving visible.
class LogWindowTest : public DatabaseWindowTest {
protected:
    LogWindowTest() { window.TextArea->setPlainText(QStringLiteral("started\nstopped")); }
    TLogWindow window;
};

TEST_F(LogWindowTest, SaveAsWritesEveryLineAsATextFile)
{
    std::filesystem::create_directories(install_.file("Data/data"));
    std::string startedIn;
    ScriptedFiles files([&](const FileQuery& query) {
        startedIn = query.folder;
        // The chosen name ends in .log, but the file is written as run1.txt: the ending is
        // replaced, not added to.
        return install_.file("Data/data/run1.log");
    });
    QTest::mouseClick(window.bt_saveAs, Qt::LeftButton);
    EXPECT_EQ(startedIn, std::string(getDataDir()) + "/data");
    const std::string saved = install_.file("Data/data/run1.txt");
    EXPECT_EQ(fileBytes(saved), "started\nstopped\n");
    EXPECT_EQ(shown("inform"), std::vector<std::string>{saved + "|Log file saved successfully"});

    // A read-only file makes the second save fail. The error must be reported and the earlier
    // contents kept.
    chmod(saved.c_str(), 0444);
    QTest::mouseClick(window.bt_saveAs, Qt::LeftButton);
    EXPECT_EQ(shown("error"), std::vector<std::string>{saved + "|Cannot Save Log file!"});
    EXPECT_EQ(fileBytes(saved), "started\nstopped\n");
    chmod(saved.c_str(), 0644);

    QTest::mouseClick(window.bt_clear, Qt::LeftButton);
    EXPECT_TRUE(window.TextArea->toPlainText().isEmpty());
}

TEST_F(LogWindowTest, PrintNamesTheJobAfterTheScenario)
{
    auto* scenario = new ScnRep(&database());
    scenario->setName("Alpha");
    database().addScenario(scenario);
    // The job title is built from the current scenario's name, so the scenario must be current
    // before the title is asked for.
    currentScenario = scenario;
    EXPECT_EQ(latin1(TLogWindow::jobTitle()), "Alpha Log Output");
    printFile() = fromLatin1(install_.file("log.pdf").c_str());
    QTest::mouseClick(window.bt_print, Qt::LeftButton);
    EXPECT_EQ(fileBytes(install_.file("log.pdf")).rfind("%PDF", 0), 0u);
    // This fixture has no teardown of its own, so the test itself resets the shared print file and
    // scenario pointer.
    printFile().clear();
    currentScenario = nullptr;
}

TEST_F(LogWindowTest, WithoutTheirSectionsTheSmallFormsShowTheirKeys)
{
    const std::string table = install_.file("texts.xml");
    // A table that loads correctly but has no section for these forms, so every lookup they make
    // comes up empty.
    writeBytes(table, "1\n<Class Other>\n0\n</Class>\n");
    wording().clear();
    ASSERT_EQ(wording().load(table.c_str()), 1);
    // Built only after the table was swapped; the fixture's own window was made before that and
    // would not show the keys.
    TTextWin text;
    TLogWindow log;
    TFloatSlct value(nullptr);
    const struct {
        QWidget* form;
        const char* key;
    } rows[] = {{&text, "TextWin"}, {&text, "bt_copy"},   {&text, "btn_close"}, {&log, "LogWindow"},
                {&log, "bt_Close"}, {&log, "bt_clear"},   {&log, "bt_print"},   {&log, "bt_saveAs"},
                {&value, "FloatSlct"}, {&value, "bt_close"}, {&value, "bt_reset"}};
    for (const auto& row : rows) {
        const QString key = fromLatin1(row.key);
        auto* button = row.form->findChild<QPushButton*>(key);
        // A key with a button of that name is compared with the button's text; one without, such
        // as "TextWin", is compared with the form's title.
        EXPECT_EQ(button ? button->text() : row.form->windowTitle(), key) << row.key;
    }
    EXPECT_EQ(latin1(text.bt_copy->toolTip()), "bt_copy");
    // Puts the English texts back, since the table is shared with tests that compare real wording.
    EXPECT_TRUE(loadEnglishTexts());
}

} // namespace
