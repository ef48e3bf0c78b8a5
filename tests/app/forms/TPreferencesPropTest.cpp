// The software preferences dialog, opened from the real main window's Tools menu on an
// installation of the test's own, edited, saved to its default.db and opened again.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/DatabaseWindow.h"
#include "app/shell/MainTexts.h"
#include "app/forms/TPreferencesProp.h"
#include "core/Environment.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "core/forms/ModalRunner.h"
#include "tests/viewers/ViewerFixtures.h"

namespace {

using Step = std::function<void(TPreferencesProp&)>;

// Has the form of the entries shown() returns, with a bar in front of the message text.
const char* const kRestart = "Warning|Brindlex needs to be restarted!";

std::string text(const QLineEdit* field)
{
    return latin1(field->text());
}

// Shows the control: the tabs above it turn to its page.
void reveal(QWidget* control)
{
    // A QTabWidget keeps its pages in an inner QStackedWidget, so a page is a widget whose parent
    // is that stack and whose grandparent is the tab widget. The walk goes on to the top after a
    // hit, so nested tab widgets are turned as well.
    for (QWidget* page = control; page; page = page->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs && tabs->indexOf(page) >= 0) {
                QTabBar* bar = tabs->findChild<QTabBar*>();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
            }
}

// The click is delivered synchronously: a dialog opened by the button has run and closed before
// press returns.
void press(QAbstractButton* button)
{
    reveal(button);
    // Near the left end: a check box takes clicks on its box and its text only.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(std::min(8, button->width() / 2), button->height() / 2));
}

// Replaces the whole content, so an empty text leaves the field empty. The Latin-1 and UTF-8 bytes
// agree only for ASCII: "3" is typed key by key, while the two Japanese characters of the
// tf_language row go in through insert().
void type(QLineEdit* field, const QString& typed)
{
    reveal(field);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // Keys for what a keyboard types; the rest is pasted.
    if (typed.toLatin1() == typed.toUtf8())
        QTest::keyClicks(field, typed);
    else
        field->insert(typed);
}

// Goes through the list with the arrow keys until the item shows.
void choose(QComboBox* combo, const char* item)
{
    // Starts from the first item and stops at the last one, so an item the list lacks ends in the
    // failed check below and not in an endless loop. The items passed on the way become current in
    // turn, and change handlers see them too.
    reveal(combo);
    QTest::keyClick(combo, Qt::Key_Home);
    while (combo->currentText() != fromLatin1(item) && combo->currentIndex() < combo->count() - 1)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(latin1(combo->currentText()), item);
}

// Opens the dialog through the main window and lets a test act inside it by a step. The path is
// openSystem, then the modal script, then answer, then the step. The tests compare three places
// afterwards: the record in preferences, the file read by saved(), and the program-wide record.
class TPreferencesPropTest : public DatabaseWindowTest {
protected:
    // "Slate" is the starting skin, with which the cb_defSkin box shows as checked.
    TPreferencesPropTest()
    {
        loadEnglishTexts();
        std::snprintf(preferences.skinName, sizeof preferences.skinName, "%s", "Slate");
    }
    // Saving the dialog also changes the fade in the program-wide record, which outlives the
    // fixture and would carry over into other tests.
    ~TPreferencesPropTest() override { programPreferences().highlightFade = fade_; }

    // Clicks Tools > Preferences > "System..." of the main window and runs the step inside the
    // dialog; a dialog the step leaves open is cancelled. The colour and font dialogs opened
    // meanwhile take nextColor and nextFont and are confirmed.
    void openSystem(const Step& step)
    {
        // Must stay alive until trigger() returns, because the dialog opens and closes within that
        // call.
        ScriptedModals script = answering(step);
        window().findChild<QAction*>(QStringLiteral("MM_System"))->trigger();
    }
    ScriptedModals answering(const Step& step)
    {
        // The step is captured by copy. A caller passing a lambda creates a temporary Step that is
        // gone at the end of its statement, before the dialog is shown.
        return ScriptedModals([this, step](QDialog& shown) { answer(shown, step); });
    }
    // Can be entered again while a step is running: pressing bt_textColor inside a step opens a
    // colour dialog, which is answered here before the press returns to the outer step.
    void answer(QDialog& shown, const Step& step)
    {
        if (auto* colors = qobject_cast<QColorDialog*>(&shown)) {
            colors->setCurrentColor(nextColor);
            colors->accept();
        } else if (auto* fonts = qobject_cast<QFontDialog*>(&shown)) {
            fonts->setCurrentFont(nextFont);
            fonts->accept();
        } else if (auto* form = qobject_cast<TPreferencesProp*>(&shown)) {
            ++opened;
            // Noted before the step can turn the page, so pages holds the page each show started
            // on.
            pages.push_back(form->PageCtrl->currentIndex());
            step(*form);
            // Covers steps that end without closing and saves that were refused. Without it the
            // modal loop would keep running and trigger() would not return.
            if (form->isVisible())
                press(form->btn_Cancel);
        }
    }
    static void save(TPreferencesProp& form) { press(form.btn_OK); }
    // The preferences file as the next run reads it.
    Preferences saved() const { return Preferences("default.db"); }

    int opened = 0;
    std::vector<int> pages;
    QColor nextColor;
    QFont nextFont;

private:
    int fade_ = programPreferences().highlightFade;
};

TEST_F(TPreferencesPropTest, TheSystemCommandShowsTheDialogModallyOnItsFirstPageAndSetsTheAutoSave)
{
    // The bytes from before the first show, compared at the end to prove that nothing was written.
    const std::string stored = fileBytes(install_.file("default.db"));
    preferences.autoSaveMinutes = 45;
    openSystem([this](TPreferencesProp& form) {
        EXPECT_EQ(QApplication::activeModalWidget(), &form);
        EXPECT_EQ(latin1(form.windowTitle()), "Software Preferences");
        EXPECT_EQ(latin1(form.btn_OK->text()), "Save");
        EXPECT_EQ(latin1(form.PageCtrl->tabText(0)), "Paths");
        // With the timer stopped first, a second run of the command would be noticed, since the
        // command starts the timer again when it finishes.
        window().autoSave.stop();
        window().findChild<QAction*>(QStringLiteral("MM_System"))->trigger();
        EXPECT_FALSE(window().autoSave.isActive()) << "a second click while shown does nothing";
        // Changes a value and turns to another page before Escape. The value must be lost while
        // the page is remembered.
        choose(form.cb_autoSave, "10 minutes");
        reveal(form.tf_tabSize);
        EXPECT_EQ(form.PageCtrl->currentIndex(), 4);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    EXPECT_EQ(opened, 1);
    // 45 minutes * 60 * 1000 = 2700000 ms: the interval comes from the record and not from the
    // discarded choice of 10 minutes.
    EXPECT_EQ(window().autoSave.interval(), 2700000);
    EXPECT_TRUE(window().autoSave.isActive());

    // The page turned to is the next show's when no page is asked for; the build asks for page 2.
    {
        ScriptedModals script = answering([](TPreferencesProp&) {});
        window().showPreferences(-1);
        window().showPreferences(TPreferencesProp::kCompilationPage);
    }
    // The command opened page 0, -1 kept page 4 where Escape had left the dialog, and the constant
    // for the compilation page gave 2.
    EXPECT_EQ(pages, (std::vector<int>{0, 4, 2}));

    preferences.autoSaveMinutes = 0;
    openSystem([](TPreferencesProp& form) {
        type(form.tf_tabSize, QStringLiteral("3"));
        press(form.btn_Cancel);
    });
    // The menu command goes back to the first page, although the show before it was on page 2.
    EXPECT_EQ(pages.back(), 0);
    // 0 minutes switches the automatic save off: after the dialog closes the timer is left
    // stopped.
    EXPECT_FALSE(window().autoSave.isActive());
    EXPECT_EQ(preferences.autoSaveMinutes, 0);
    EXPECT_EQ(preferences.tabSize, 8);
    EXPECT_EQ(fileBytes(install_.file("default.db")), stored) << "Escape and Cancel store nothing";
}

TEST_F(TPreferencesPropTest, TheBuildWithAMissingCompilerOpensTheCompilationPage)
{
    Database& db = database();
    addQuietConsole(db);
    // The simulation folder really exists, so the compiler path is what the build stumbles over.
    std::filesystem::create_directory(install_.file("Sim"));
    std::snprintf(db.options.simPath, sizeof db.options.simPath, "%s", install_.file("Sim").c_str());
    std::snprintf(db.options.simName, sizeof db.options.simName, "%s", "walk");
    std::snprintf(db.options.compName, sizeof db.options.compName, "%s", "/nowhere/g++");
    std::snprintf(preferences.compilerPath, sizeof preferences.compilerPath, "%s", "/nowhere/g++");
    std::snprintf(preferences.databaseName, sizeof preferences.databaseName, "%s", "walk");
    // Answers a file dialog with an empty name, so no real chooser can open and hold up the test.
    ScriptedFiles noFile([](const FileQuery&) { return std::string(); });
    // The generation writes under the program's folder of generated code.
    struct Restore {
        // Holds a copy of the text, because the buffer it came from is overwritten right after.
        // The destructor puts it back even when a check leaves the test early.
        std::string path;
        ~Restore() { std::snprintf(programPreferences().generationPath, sizeof preferences.generationPath, "%s", path.c_str()); }
    } restore{programPreferences().generationPath};
    std::snprintf(programPreferences().generationPath, sizeof preferences.generationPath, "%s", install_.path().c_str());
    // Has to be in place before the compile command, which opens the dialog from within its own
    // call.
    ScriptedModals script = answering([](TPreferencesProp& form) {
        EXPECT_EQ(latin1(form.PageCtrl->tabText(form.PageCtrl->currentIndex())), "Compilation");
        EXPECT_FALSE(form.lb_CompErr->isHidden());
    });
    window().findChild<QAction*>(QStringLiteral("MM_Compile"))->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Error|In Preferences, set a valid Compiler"});
}

TEST_F(TPreferencesPropTest, EachControlStoresItsFieldAndShowsItAgainFromTheRecordAndTheFile)
{
    // The list has no entry for 25 minutes, so the combo shows "No". Kind 3 likewise has no entry
    // and shows "Unknown". Both reach their rows without any input.
    preferences.autoSaveMinutes = 25;
    preferences.editorMaxLength = 500;
    preferences.oneFilePackaging = 0;
    preferences.compilerKind = 3;
    // Several rows store something other than what was typed. 65535 is stored as 0, and a stored 0
    // shows as 65535 again. "abc" becomes 0. "Gen2" becomes a full path under the installation,
    // while a globe map inside the Data folder is cut to its part below Data. An untouched
    // "Unknown" overwrites kind 3 with 0.
    const struct {
        const char* control;
        std::function<void(TPreferencesProp&)> before;  // what the fill shows
        std::function<void(TPreferencesProp&)> input;
        std::function<void(const Preferences&)> stored;  // in the record and in default.db
        std::function<void(TPreferencesProp&)> after;   // what the next fill shows
    } rows[] = {
        {"cb_autoSave", [](auto& f) { EXPECT_EQ(latin1(f.cb_autoSave->currentText()), "No"); },
         [](auto& f) { choose(f.cb_autoSave, "45 minutes"); }, [](auto& p) { EXPECT_EQ(p.autoSaveMinutes, 45); },
         [](auto& f) { EXPECT_EQ(latin1(f.cb_autoSave->currentText()), "45 minutes"); }},
        {"tf_mLength", [](auto& f) { EXPECT_EQ(text(f.tf_mLength), "500"); },
         [](auto& f) { type(f.tf_mLength, QStringLiteral("65535")); }, [](auto& p) { EXPECT_EQ(p.editorMaxLength, 0); },
         [](auto& f) { EXPECT_EQ(text(f.tf_mLength), "65535"); }},
        {"cb_packaging", [](auto& f) { EXPECT_EQ(latin1(f.cb_packaging->currentText()), "Multiple Files"); },
         [](auto& f) { choose(f.cb_packaging, "One File"); }, [](auto& p) { EXPECT_EQ(p.oneFilePackaging, 1); },
         [](auto& f) { EXPECT_EQ(latin1(f.cb_packaging->currentText()), "One File"); }},
        {"cb_compilerVersion", [](auto& f) { EXPECT_EQ(latin1(f.cb_compilerVersion->currentText()), "Unknown"); },
         [](auto&) {}, [](auto& p) { EXPECT_EQ(p.compilerKind, 0); },
         [](auto& f) { EXPECT_EQ(latin1(f.cb_compilerVersion->currentText()), "Unknown"); }},
        {"tf_maxEnt", [](auto& f) { EXPECT_EQ(text(f.tf_maxEnt), "100"); },
         [](auto& f) { type(f.tf_maxEnt, QStringLiteral("abc")); }, [](auto& p) { EXPECT_EQ(p.maxEntities, 0); },
         [](auto& f) { EXPECT_EQ(text(f.tf_maxEnt), "0"); }},
        {"tf_GenPath", [](auto&) {}, [](auto& f) { type(f.tf_GenPath, QStringLiteral("Gen2")); },
         [this](auto& p) { EXPECT_EQ(std::string(p.generationPath), install_.file("Gen2")); },
         [this](auto& f) { EXPECT_EQ(text(f.tf_GenPath), install_.file("Gen2")); }},
        {"tb_hiFade", [](auto& f) { EXPECT_EQ(f.tb_hiFade->value(), 6); },
         [](auto& f) {
             reveal(f.tb_hiFade);
             // Steps the slider with the arrow key from 6 up to 12, as a user would.
             while (f.tb_hiFade->value() < 12)
                 QTest::keyClick(f.tb_hiFade, Qt::Key_Right);
         },
         [](auto& p) { EXPECT_EQ(p.highlightFade, 12); }, [](auto& f) { EXPECT_EQ(f.tb_hiFade->value(), 12); }},
        {"cb_defSkin", [](auto& f) { EXPECT_TRUE(f.cb_defSkin->isChecked()); },
         [](auto& f) { press(f.cb_defSkin); }, [](auto& p) { EXPECT_STREQ(p.skinName, "WEB2"); },
         [](auto& f) { EXPECT_FALSE(f.cb_defSkin->isChecked()); }},
        {"tf_gridSize", [](auto& f) { EXPECT_EQ(text(f.tf_gridSize), "12"); },
         [](auto& f) { type(f.tf_gridSize, QStringLiteral("20")); }, [](auto& p) { EXPECT_EQ(p.gridStep, 20); },
         [](auto& f) { EXPECT_EQ(text(f.tf_gridSize), "20"); }},
        {"tf_globeSkin", [](auto& f) { EXPECT_EQ(text(f.tf_globeSkin), "Map/Globe/earth.map"); },
         [this](auto& f) { type(f.tf_globeSkin, fromLatin1(install_.file("Data/Map/Globe/Moon.map").c_str())); },
         [](auto& p) { EXPECT_STREQ(p.globeMap(), "Map/Globe/Moon.map"); },
         [](auto& f) { EXPECT_EQ(text(f.tf_globeSkin), "Map/Globe/Moon.map"); }},
    };
    // All rows share one show and one save. The before check of a row runs after the input of the
    // rows above it, so a new row must not touch a control that a later row reads.
    openSystem([&rows](TPreferencesProp& form) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.control);
            row.before(form);
            row.input(form);
        }
        save(form);
    });
    // Read back from disk after the save, so the same stored checks cover the record in memory and
    // the file.
    const Preferences file = saved();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        row.stored(preferences);
        row.stored(file);
    }
    // A save reaches beyond its own record: the fade goes to the program-wide preferences and the
    // grid step to the open database.
    EXPECT_EQ(programPreferences().highlightFade, 12) << "the next run-time highlight";
    EXPECT_EQ(database().grid.step, 20);
    // A second show fills the controls anew from the record. It is not saved, so answer cancels
    // it.
    openSystem([&rows](TPreferencesProp& form) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.control);
            row.after(form);
        }
    });

    // A kind the list lacks shows "Unknown"; g++ shows and saves as its own.
    preferences.compilerKind = kCompilerGcc;
    // Back to a value the list lacks. The dialog shows "No" for it, and saving without touching
    // the combo turns 25 into 0.
    preferences.autoSaveMinutes = 25;
    openSystem([](TPreferencesProp& form) {
        EXPECT_EQ(latin1(form.cb_compilerVersion->currentText()), "g++ (Linux)");
        save(form);
    });
    EXPECT_EQ(preferences.compilerKind, kCompilerGcc);
    EXPECT_EQ(preferences.autoSaveMinutes, 0) << "an untouched \"No\" stores 0";
    EXPECT_EQ(saved().compilerKind, kCompilerGcc);
}

TEST_F(TPreferencesPropTest, SaveWarnsOnceWhenAChangeNeedsARestart)
{
    // The second row changes two settings that need a restart and still expects one message. The
    // third changes a setting that takes effect without one.
    const struct {
        const char* change;
        Step input;
        std::function<void()> stored;
        size_t warnings;
    } rows[] = {
        {"Code Insight", [](auto& f) { press(f.cb_codeInsight); }, [this] { EXPECT_EQ(preferences.codeInsight, 0); }, 1},
        {"Maximum Entities and the language",
         [](auto& f) {
             type(f.tf_maxEnt, QStringLiteral("200"));
             type(f.tf_language, QStringLiteral("french"));
         },
         [this] {
             EXPECT_EQ(preferences.maxEntities, 200);
             EXPECT_STREQ(preferences.language, "french");
         },
         1},
        {"Tab Size", [](auto& f) { type(f.tf_tabSize, QStringLiteral("4")); }, [this] { EXPECT_EQ(preferences.tabSize, 4); }, 0},
    };
    // The record is not reset between rows, so changes add up. In the last row Code Insight and
    // the language are already changed, yet no warning comes: a save compares with the values
    // before it, not with those at program start.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.change);
        // Drops the messages of the row before, so the counts hold for this save alone.
        messages.messages.clear();
        openSystem([&row](TPreferencesProp& form) {
            row.input(form);
            save(form);
            EXPECT_FALSE(form.isVisible());
        });
        // Builds a vector with as many copies of the warning as the row expects; a count of 0
        // gives an empty one.
        EXPECT_EQ(shown("warning"), std::vector<std::string>(row.warnings, kRestart));
        for (const auto& message : messages.messages)
            EXPECT_TRUE(message.modal);
        row.stored();
        EXPECT_TRUE(messages.of("error").empty());
    }
    EXPECT_EQ(saved().tabSize, 4);
}

// Two rules fill the tool edits: choosing a version proposes both paths, and editing the compiler
// path derives the linker from it. The error marks are judged on the first occasion but not on the
// second.
TEST_F(TPreferencesPropTest, AVersionProposesItsCompilerAndLinkerAndTheLinkerFollowsTheCompiler)
{
    const std::string vc9 = "\\Microsoft Visual Studio 9.0\\VC\\bin\\";
    const std::string vc2017 = "C:\\Program Files\\Microsoft Visual Studio\\2017\\Enterprise\\VC\\Tools\\MSVC\\14.16.27023\\bin\\Hostx86\\x86\\";
    const std::string compiler = preferences.compilerPath;
    openSystem([&](TPreferencesProp& form) {
        auto expectTools = [&form](const std::string& compiler, const std::string& linker) {
            EXPECT_EQ(text(form.tf_CompName), compiler);
            EXPECT_EQ(text(form.tf_LinkName), linker);
        };
        // Changes the program folder used by the proposals. The first press leads to "Program
        // Files (x86)", and the second one further down goes back to "Program Files" and redoes
        // the current proposal at once.
        press(form.cb_os64);
        choose(form.cb_compilerVersion, "Microsoft Visual C++ 2008 (v90)");
        expectTools("C:\\Program Files (x86)" + vc9 + "cl.exe", "C:\\Program Files (x86)" + vc9 + "link.exe");
        // The proposed Windows paths name no file on the Linux machine running the test, so both
        // marks appear.
        EXPECT_FALSE(form.lb_CompErr->isHidden());
        EXPECT_FALSE(form.lb_LinkErr->isHidden());
        press(form.cb_os64);
        expectTools("C:\\Program Files" + vc9 + "cl.exe", "C:\\Program Files" + vc9 + "link.exe");
        choose(form.cb_compilerVersion, "Microsoft Visual C++ 2017 (v141)");
        expectTools(vc2017 + "cl.exe", vc2017 + "link.exe");

        choose(form.cb_compilerVersion, "g++ (Linux)");
        expectTools("/usr/bin/g++", "/usr/bin/g++");
        EXPECT_TRUE(form.lb_CompErr->isHidden());
        EXPECT_TRUE(form.lb_LinkErr->isHidden());
        // The linker stays in the folder of the compiler: cl.exe becomes link.exe beside it, while
        // g++ serves as its own linker.
        type(form.tf_CompName, QStringLiteral("D:\\VC\\cl.exe"));
        expectTools("D:\\VC\\cl.exe", "D:\\VC\\link.exe");
        EXPECT_TRUE(form.lb_CompErr->isHidden()) << "typing alone does not judge";
        // Choosing a version judges the paths again and brings the mark back.
        choose(form.cb_compilerVersion, "Microsoft Visual C++ 2010 x64 (v100)");
        EXPECT_FALSE(form.lb_CompErr->isHidden());
        type(form.tf_CompName, QStringLiteral("/usr/bin/g++"));
        expectTools("/usr/bin/g++", "/usr/bin/g++");
        // The mark still belongs to the version chosen before: typing g++ corrects the path but
        // leaves the mark standing.
        EXPECT_FALSE(form.lb_CompErr->isHidden());
    });
    EXPECT_EQ(std::string(preferences.compilerPath), compiler) << "a proposal only fills the edits";
}

TEST_F(TPreferencesPropTest, ControlsFollowTheirSwitchesAndSomeButtonsWriteAtOnce)
{
    // The answers for the colour and font dialogs must be set before the step presses the buttons
    // that open them.
    nextColor = QColor(0x11, 0x22, 0x33);
    // value(0) gives an empty name when no font family is installed, where indexing an empty list
    // would be out of range.
    nextFont = QFont(QFontDatabase::families().value(0), 13);
    openSystem([this](TPreferencesProp& form) {
        const struct {
            QCheckBox* box;
            std::vector<const char*> followers;
        } switches[] = {
            {form.cb_codeIndent, {"lb_tabSize", "tf_tabSize"}},
            {form.cb_gridMode, {"cb_gridSnap", "lb_gridSize", "tf_gridSize"}},
        };
        for (const auto& row : switches)
            for (int i = 0; i < 2; ++i) {
                // Two presses check both states of the switch and leave the box as it was found.
                press(row.box);
                for (const char* follower : row.followers)
                    EXPECT_EQ(control<QWidget>(&form, follower)->isEnabled(), row.box->isChecked()) << follower;
            }

        const char* const lanControls[] = {"lb_gPort", "tf_gPort", "lb_gIp", "tf_gIp", "lb_sPort",
                                           "tf_sPort", "lb_sIp", "tf_sIp", "cb_shostUnix"};
        // The switch starts off, so the first press gives 1 and the second 0. The record follows
        // at each press, without a save.
        for (int lan : {1, 0}) {
            press(form.cb_shdolan);
            EXPECT_EQ(preferences.lanEnabled, lan);
            for (const char* name : lanControls)
                EXPECT_EQ(control<QWidget>(&form, name)->isEnabled(), lan == 1) << name;
        }
        // A third press leaves the switch on, so the check after Cancel can tell a kept value from
        // the starting one.
        press(form.cb_shdolan);
        press(form.BitBtn2);
        EXPECT_EQ(text(form.tf_gIp), getLocalIp());

        press(form.bt_textColor);
        // The record keeps red in the lowest byte: red 0x11, green 0x22 and blue 0x33 become
        // 0x00332211.
        EXPECT_EQ(preferences.textColor, 0x00332211);
        EXPECT_EQ(form.bt_textColor->color(), 0x00332211);
        EXPECT_EQ(form.bt_textColor->palette().color(QPalette::ButtonText), nextColor);
        press(form.bt_fonts);
        EXPECT_EQ(fromLatin1(preferences.fontName), nextFont.family());
        EXPECT_EQ(preferences.fontSize, 13);
        // The height is the negative pixel size. It is asked from QFontInfo because a QFont set in
        // points reports -1 as its own pixel size.
        EXPECT_EQ(preferences.fontHeight, -QFontInfo(nextFont).pixelSize());

        EXPECT_FALSE(form.Edit1->isEnabled());
        EXPECT_FALSE(form.BitBtn1->isEnabled());
    });
    EXPECT_EQ(preferences.textColor, 0x00332211) << "Cancel undoes none of the immediate writes";
    EXPECT_EQ(fromLatin1(preferences.fontName), nextFont.family());
    EXPECT_EQ(preferences.lanEnabled, 1);
}

TEST_F(TPreferencesPropTest, AFileThatCannotBeWrittenKeepsTheValuesForTheRunAndCloses)
{
    std::filesystem::remove(install_.file("default.db"));
    // A folder in place of the file makes the write fail whatever rights the test runs with; a
    // read-only file would not stop root.
    std::filesystem::create_directory(install_.file("default.db"));
    openSystem([](TPreferencesProp& form) {
        type(form.tf_tabSize, QStringLiteral("3"));
        save(form);
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(shown("error"), std::vector<std::string>{"|Cannot Save the Options!"});
    EXPECT_TRUE(messages.of("error").front().modal);
    // The failed write does not take back the change in memory, and the dialog closes as after a
    // normal save.
    EXPECT_EQ(preferences.tabSize, 3);
}

TEST_F(TPreferencesPropTest, ATextItsFieldCannotHoldIsRefusedWithTheFieldFocused)
{
    const std::string path = preferences.databasePath;
    // 180 letters are one over the limit of 179. The 170 letters of the database path would fit
    // alone, so the refusal counts the path after it has been completed, in the way "Gen2" becomes
    // a full path.
    const struct {
        const char* field;
        QString typed;
        std::string error;
    } rows[] = {
        {"tf_DbPath", QString(170, QLatin1Char('d')),
         "|The text of Database Path is longer than 179 characters!\nThe preferences cannot store it."},
        {"tf_GenPath", QString(180, QLatin1Char('g')),
         "|The text of Code Gen. Path is longer than 179 characters!\nThe preferences cannot store it."},
        {"tf_language", QStringLiteral("\u65e5\u672c"),
         "|The text of tf_language holds characters outside Latin-1!\nThe database cannot store them."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        messages.messages.clear();
        openSystem([&row](TPreferencesProp& form) {
            type(control<QLineEdit>(&form, row.field), row.typed);
            // A valid change beside the refused one. It must not be stored either, so the tab size
            // stays 8. Typing here also moves the focus away, so finding it on the bad field shows
            // that the refusal put it there.
            type(form.tf_tabSize, QStringLiteral("5"));
            save(form);
            // The refusal keeps the dialog open for a correction; answer cancels it once the step
            // ends.
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.focusWidget(), control<QWidget>(&form, row.field));
        });
        EXPECT_EQ(shown("error"), std::vector<std::string>{row.error});
        EXPECT_TRUE(shown("warning").empty());
        EXPECT_EQ(preferences.tabSize, 8);
        EXPECT_EQ(std::string(preferences.databasePath), path);
        EXPECT_STREQ(preferences.language, "english");
    }
}

TEST_F(TPreferencesPropTest, TheLanguageEditorStartsWithItsArgumentsAndNoShell)
{
    window();  // it opens a log of its own
    // Must come after window(), which would otherwise replace this log with its own and leave it
    // empty.
    TemporaryGuiLog log;
    const std::string editor = install_.file("Lintrope");
    // No file exists at the editor path yet, so this start fails and leaves one line in the log.
    openSystem([](TPreferencesProp& form) { press(form.bt_langEditor); });
    EXPECT_EQ(log.text(), "Cannot start " + editor + "\n");

    // Each argument on a line of its own; a shell would split "old english".
    writeBytes(editor, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
    // The editor is started directly, with no shell to run the script for it, so the file needs
    // its execute bit.
    chmod(editor.c_str(), 0755);
    std::snprintf(preferences.language, sizeof preferences.language, "%s", "old english");
    openSystem([](TPreferencesProp& form) { press(form.bt_langEditor); });
    // The editor runs as a process of its own, so its result has to be waited for. The script
    // writes to a temporary name and renames it at the end, so the arguments are complete as soon
    // as the file exists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(editor + ".args"); }, 120000));
    EXPECT_EQ(fileBytes(editor + ".args"), "/l\nold english\n");
    // Still the single line of the failed start, so the second start reported nothing.
    EXPECT_EQ(log.text(), "Cannot start " + editor + "\n");
}

TEST_F(TPreferencesPropTest, ThePickersStartInTheirFoldersAndOnlyFillTheirEdits)
{
    const std::string compiler = preferences.compilerPath;
    std::vector<FileQuery> queries;
    // Stands in for the file chooser: notes each query and answers at once, with a folder or a
    // file depending on what was asked.
    ScriptedFiles files([&queries](const FileQuery& query) {
        queries.push_back(query);
        return query.folderOnly ? std::string("/srv/db") : std::string("/srv/picked.file");
    });
    openSystem([this](TPreferencesProp& form) {
        // The order of this list fixes the order of the queries checked below, from 0 for the
        // globe map to 3 for the compiler.
        for (FileEdit* edit : {form.tf_globeSkin, form.tf_language, form.tf_DbPath, form.tf_CompName})
            edit->browseAction()->trigger();
        EXPECT_EQ(text(form.tf_globeSkin), "/srv/picked.file");
        EXPECT_EQ(text(form.tf_DbPath), "/srv/db");
        EXPECT_EQ(text(form.tf_CompName), "/srv/picked.file");
        // No picker was opened for the linker: it followed the picked compiler path, as it does
        // when that path is typed.
        EXPECT_EQ(text(form.tf_LinkName), "/srv/picked.file");
    });
    // Fatal on purpose, because the lines below index the vector up to 3.
    ASSERT_EQ(queries.size(), 4u);
    EXPECT_EQ(queries[0].folder, install_.file("Data/Map/Globe"));
    EXPECT_EQ(queries[1].folder, install_.file("Data/Resource"));
    EXPECT_EQ(queries[1].filter, "Language Files (*.xml)");
    EXPECT_TRUE(queries[2].folderOnly);
    EXPECT_EQ(queries[3].folder, "/usr/bin");
    EXPECT_EQ(queries[3].filter, "");
    for (size_t i : {0u, 1u, 3u})
        EXPECT_FALSE(queries[i].folderOnly);
    EXPECT_EQ(std::string(preferences.compilerPath), compiler);
}

// Gives each listed key a text of its own, the key with "!" added, and looks for it in the built
// form. A caption that was hard-coded or bound to another key would show a different text.
TEST(TPreferencesPropTextsTest, EveryListedCaptionAndHintComesFromTheTableAndNoComboItem)
{
    TempDir folder;
    std::string table = "3\n<Class PreferencesProp>\n1\n";
    for (const KeyedText& pair : preferencesPropTexts())
        table += std::string("<") + kindName(pair.kind) + " " + pair.key + ">\n" + pair.key + "!\n" + pair.key + "!\n1\n490\n";
    // An entry for the combo itself, which is not among the listed texts. The form must ignore it,
    // so the first item still reads "No" at the end.
    table += "<Label cb_autoSave>\nnever\nnever\n1\n490\n</Class>\n";
    writeBytes(folder.file("texts.xml"), table);
    wording().clear();
    ASSERT_EQ(wording().load(folder.file("texts.xml").c_str()), 1);
    // Built after the table is loaded, so that its texts can come from there.
    TPreferencesProp form(programPreferences());
    for (const KeyedText& pair : preferencesPropTexts()) {
        SCOPED_TRACE(pair.key);
        const std::string expected = std::string(pair.key) + "!";
        // The form is not its own child, so a key that names the form is matched before the search
        // among its controls.
        QWidget* component = form.objectName() == fromLatin1(pair.key) ? &form : control<QWidget>(&form, pair.key);
        ASSERT_NE(component, nullptr);
        // Asked before the class of the component, because a hint belongs in the tool tip even
        // when the component is a label or a button with a caption.
        if (pair.kind == kHintWord) {
            EXPECT_EQ(latin1(component->toolTip()), expected);
        } else if (auto* label = qobject_cast<QLabel*>(component)) {
            EXPECT_EQ(latin1(label->text()), expected);
        } else if (auto* button = qobject_cast<QAbstractButton*>(component)) {
            EXPECT_EQ(latin1(button->text()), expected);
        } else if (auto* group = qobject_cast<QGroupBox*>(component)) {
            EXPECT_EQ(latin1(group->title()), expected);
        } else if (component == &form) {
            EXPECT_EQ(latin1(form.windowTitle()), expected);
        } else {
            // What is left is a tab page. Its parent is the inner stack and its grandparent the
            // tab widget, which holds the caption.
            auto* tabs = qobject_cast<QTabWidget*>(component->parentWidget()->parentWidget());
            ASSERT_NE(tabs, nullptr);
            EXPECT_EQ(latin1(tabs->tabText(tabs->indexOf(component))), expected);
        }
    }
    EXPECT_EQ(latin1(form.cb_autoSave->itemText(0)), "No");
    // The table is shared by the whole process, so the English texts are loaded again for the
    // tests that follow.
    loadEnglishTexts();
}

} // namespace
