/*
 * Checks the interface texts of the main window and of several dialogs against the translation
 * table that wording() returns. Two plain tests walk the key lists in kKeyLists, first for order
 * and counts, then against the shipped table. The fixture tests build the real window, make a
 * table current, either through the start-up beat or through loadTable() and setInterfaceTexts(),
 * and then read captions and hints back by component name. The table is shared state reached
 * through wording(), so which table is loaded when the texts are applied decides what a test sees.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QToolButton>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/shell/MainTexts.h"
#include "app/shell/StartupOptions.h"
#include "app/forms/TPreferencesProp.h"
#include "editors/terrain/forms/TTLayersProp.h"
#include "model/scenario/forms/ScenarioTexts.h"
#include "core/Wording.h"
#include "tests/app/DatabaseWindow.h"

namespace {

// What a component of the main window shows as its caption: a menu's title, an entry's,
// button's or label's text, else its window title.
std::string caption(TMainApp& main, const char* name)
{
    // findChild() searches descendants only, so the window itself has to be matched by name first;
    // otherwise "MainApp" would never be found.
    QObject* component = main.objectName() == fromLatin1(name) ? &main : main.findChild<QObject*>(fromLatin1(name));
    // The QWidget cast must stay last: menus, buttons and labels are widgets too, and would
    // otherwise report their window title instead of their visible text.
    if (auto* menu = qobject_cast<QMenu*>(component))
        return latin1(menu->title());
    if (auto* action = qobject_cast<QAction*>(component))
        return latin1(action->text());
    if (auto* button = qobject_cast<QAbstractButton*>(component))
        return latin1(button->text());
    if (auto* label = qobject_cast<QLabel*>(component))
        return latin1(label->text());
    if (auto* widget = qobject_cast<QWidget*>(component))
        return latin1(widget->windowTitle());
    // The failure is recorded here because the empty string returned next is also a legitimate
    // expected value, as for sl_cut, and would let a missing component pass.
    ADD_FAILURE() << "no component " << name;
    return {};
}

// The name other code finds a tool button by besides its own.
std::string lookupCaption(TMainApp& main, const char* name)
{
    // Unlike caption(), a missing button yields an empty string without a failure of its own, so a
    // row using this reader has to expect a non-empty text to notice the absence.
    auto* button = main.findChild<QToolButton*>(fromLatin1(name));
    return button ? latin1(button->property("caption").toString()) : std::string();
}

// Reads the tool tip of a widget; a missing one is reported as a failure, since several rows
// expect an empty hint.
std::string hint(TMainApp& main, const char* name)
{
    auto* widget = main.findChild<QWidget*>(fromLatin1(name));
    if (!widget) {
        ADD_FAILURE() << "no control " << name;
        return {};
    }
    return latin1(widget->toolTip());
}

// A table entry of the interface texts, source and translation alike; "???" is the empty text.
std::string entry(const char* kind, const char* key, const char* text)
{
    return std::string("<") + kind + " " + key + ">\n" + text + "\n" + text + "\n1\n490\n";
}

// The main window on its own installation folder, which is on PATH.
class MainTextsTest : public DatabaseWindowTest {
protected:
    ~MainTextsTest() override
    {
        startingUp = 1;  // the messages collected at start-up are shown and freed
        showPendingMessages();
    }
    // The first beat, which runs the start-up sequence.
    void startUp(TMainApp& main)
    {
        startingUp = 1;
        // The handler is called directly, so no timer has to elapse before a test can look at the
        // result.
        main.mapBeatTimer();
    }
    // Fills the options shared with the window; what the parser prints goes to a temporary file
    // that is closed on return.
    void parse(const char* line)
    {
        File out(std::tmpfile(), std::fclose);
        parseCommandLine(line, options, out.get());
    }
    // The table in place of the one the window loaded.
    void loadTable(const std::string& text)
    {
        const std::string table = install_.file("texts.xml");
        writeBytes(table, text);
        // Without clearing first, entries of the table loaded earlier could remain and answer
        // lookups that a test expects to miss.
        wording().clear();
        ASSERT_EQ(wording().load(table.c_str()), 1);
    }

    // The initializer reads install_, which comes from the base class and is therefore already
    // constructed when this member is.
    EnvironmentValue path_{"PATH", ("/usr/bin:/bin:" + install_.path() + "/bin").c_str()};
};

// The key lists of the shell's and the scenario's forms: counts and ends of their Label and Hint
// pairs, and whether the shipped table's section holds just these pairs (the forms built with
// other component names keep sections of their own).
const struct KeyList {
    const char* section;
    // A plain function pointer, which the captureless lambdas below convert to; each lambda fixes
    // the form name so that all rows can be called without arguments.
    std::span<const KeyedText> (*texts)();
    size_t labels, hints;
    // The hint ends are null where hints is 0, so they may be compared only after checking that
    // count.
    const char *firstLabel, *lastLabel, *firstHint, *lastHint;
    bool shipped;
} kKeyLists[] = {
    {kMainAppSection, mainAppTexts, 160, 171, "GDisplay", "lbcloserep", "MainPane", "tf_timeJump", true},
    {"PreferencesProp", preferencesPropTexts, 104, 23, "Dump", "ts_lan", "BitBtn2", "tf_tabSize", true},
    {"ScnProp", [] { return scenarioFormTexts("ScnProp"); }, 87, 29, "GroupBox1", "tb_general", "bt_changeBitmap", "tf_time", true},
    {"ScnHelpProp", [] { return scenarioFormTexts("ScnHelpProp"); }, 3, 0, "Button1", "lb_info", nullptr, nullptr, true},
    {"BatchProp", [] { return scenarioFormTexts("BatchProp"); }, 19, 0, "BatchProp", "cb_start", nullptr, nullptr, true},
    {"ImpStkScn", [] { return scenarioFormTexts("ImpStkScn"); }, 23, 0, "GroupBox1", "lb_sensorModel", nullptr, nullptr, true},
    {"ExpStkScn", [] { return scenarioFormTexts("ExpStkScn"); }, 16, 0, "ExpStkScn", "lb_xScenario", nullptr, nullptr, true},
    {"PopulateProp", [] { return scenarioFormTexts("PopulateProp"); }, 9, 0, "Label1", "lb_nbent", nullptr, nullptr, true},
    {"RoutineProp", [] { return scenarioFormTexts("RoutineProp"); }, 13, 7, "RoutineProp", "cb_fixedFreq", "bt_cmdSort", "cb_fixedFreq", false},
    {"PlanPointProp", [] { return scenarioFormTexts("PlanPointProp"); }, 30, 13, "Label11", "pb_seePlan", "bt_clearAll", "tf_infos", false},
    {"WindProp", [] { return scenarioFormTexts("WindProp"); }, 68, 16, "Area", "sLabel2", "tf_Abase", "tf_vspl", false},
    {"WindCell", [] { return scenarioFormTexts("WindCell"); }, 14, 7, "WindCell", "ut_temp", "bt_interpolate", "tf_temp", true},
    {"SlctEntList", [] { return scenarioFormTexts("SlctEntList"); }, 4, 0, "SlctEntList", "gb", nullptr, nullptr, true},
};

// Splits each list by kind and checks sizes, order and end keys. A key added to a form's list
// needs its count here raised, and its first or last key changed if the new one sorts outside
// them.
TEST(MainTextsListTest, LabelsComeFirstThenHintsEachInByteOrder)
{
    for (const KeyList& form : kKeyLists) {
        SCOPED_TRACE(form.section);
        std::map<int, std::vector<std::string>> keys;
        // Starting from the label kind allows just one change, from label to hint. A label that
        // follows a hint fails, even if the counts are right.
        int previousKind = kLabelWord;
        for (const KeyedText& pair : form.texts()) {
            EXPECT_TRUE(pair.kind == previousKind || (previousKind == kLabelWord && pair.kind == kHintWord)) << pair.key;
            previousKind = pair.kind;
            keys[pair.kind].push_back(pair.key);
        }
        EXPECT_EQ(keys[kLabelWord].size(), form.labels);
        EXPECT_EQ(keys[kHintWord].size(), form.hints);
        // With greater_equal, adjacent_find stops at the first neighbours where the left is not
        // smaller than the right, so it catches a repeated key as well as a wrong order.
        for (const auto& [kind, list] : keys)
            EXPECT_TRUE(std::adjacent_find(list.begin(), list.end(), std::greater_equal<>()) == list.end())
                << kindName(kind) << ": not in ascending byte order or twice";
        // Capitals before small letters.
        EXPECT_EQ(keys[kLabelWord].front(), form.firstLabel);
        EXPECT_EQ(keys[kLabelWord].back(), form.lastLabel);
        // A form without hints has an empty vector here, on which front() and back() would be
        // undefined.
        if (form.hints > 0) {
            EXPECT_EQ(keys[kHintWord].front(), form.firstHint);
            EXPECT_EQ(keys[kHintWord].back(), form.lastHint);
        }
    }
}

TEST(MainTextsListTest, TheShippedTableHoldsEveryPairAndNoOther)
{
    ASSERT_TRUE(loadEnglishTexts());
    for (const KeyList& form : kKeyLists) {
        if (!form.shipped)
            continue;
        SCOPED_TRACE(form.section);
        ClassObject* section = wording().findClass(form.section);
        ASSERT_NE(section, nullptr);
        // The keys are compared as whole sequences, so a missing key, an extra one or one in a
        // different position in the section fails.
        std::map<int, std::vector<std::string>> listed;
        for (const KeyedText& pair : form.texts())
            listed[pair.kind].push_back(pair.key);
        // For a form without hints, listed[kind] creates an empty vector, which requires the
        // section to have no hints either.
        for (const auto& [kind, words] : {std::pair{kLabelWord, &section->labels}, std::pair{kHintWord, &section->hints}}) {
            std::vector<std::string> shipped;
            for (const WordPair* word : *words)
                shipped.push_back(word->key);
            EXPECT_EQ(shipped, listed[kind]) << kindName(kind);
        }
    }
    // Empties the shared table so that the shipped texts do not carry over into later tests.
    wording().clear();
}

TEST_F(MainTextsTest, TheWindowShowsItsOwnTextsUntilTheFirstBeatThenTheTables)
{
    // The database name given here is what lb_DbSelected has to show once start-up has run.
    parse("/l Demo");
    TMainApp& main = window();
    const struct {
        const char* name;
        // The reader is part of the row, so one component can be checked in several ways: sl_cut
        // has a hint, an empty visible text and a lookup caption. The lookup caption may differ
        // from the object name, as sl_lepoint with "sl_epoint" shows.
        std::string (*read)(TMainApp&, const char*);
        const char* before;
        const char* after;
    } rows[] = {
        // The menus keep their keyboard accelerators.
        {"MM_File", caption, "&File", "&File"},
        {"MM_Tools", caption, "&Tools", "&Tools"},
        {"MM_Engine", caption, "&Engine", "&Engine"},
        {"MM_ReopenDb", caption, "Reopen", "Reopen"},
        {"MM_Exit", caption, "Exit", "Exit"},
        {"MM_System", caption, "System...", "System..."},
        {"bt_terrv", caption, "Map/3D", "Map/3D"},
        {"sl_cut", hint, "", "Cut selected object"},
        {"sl_newdb", hint, "Create a new Database", "Create a new Database"},
        {"sl_launch", hint, "", "Load the Simulation Engine"},
        {"sl_simSpeed", hint, "", "Simulation Speed"},
        {"btn_torep", hint, "Move to Repository", "Move to Repository"},
        // Tool buttons show their icons and keep their own captions, unseen, which other code
        // finds them by.
        {"sl_cut", caption, "", ""},
        {"sl_cut", lookupCaption, "sl_cut", "sl_cut"},
        {"sl_lepoint", lookupCaption, "sl_epoint", "sl_epoint"},
        {"sl_launch", caption, "Launch", "Launch"},
    };
    // This pass has to come before startUp(), which replaces the window's own texts; sl_cut, for
    // instance, gains its hint only then.
    for (const auto& row : rows)
        EXPECT_EQ(row.read(main, row.name), row.before) << row.name;

    TemporaryGuiLog log;
    startUp(main);
    for (const auto& row : rows)
        EXPECT_EQ(row.read(main, row.name), row.after) << row.name;
    // A failed lookup is logged with its section at the end of the line, so finding no such ending
    // means no text of the window was missed.
    EXPECT_EQ(log.text().find(" in MainApp\n"), std::string::npos) << log.text();
    // The labels that the sequence fills later do not keep the table's "xxx".
    EXPECT_EQ(caption(main, "lb_DbSelected"), "Demo");
    for (const char* label : {"lb_ScnSelected", "lb_Ent", "lb_EntSelected", "lb_Obj", "lb_ObjSelected"})
        EXPECT_NE(caption(main, label), "xxx") << label;
}

TEST_F(MainTextsTest, TheTerrainLayersDialogShowsTheShippedTextsOfItsSection)
{
    TMainApp& main = window();
    startUp(main);
    TTLayersProp& dialog = main.TLayersProp();
    // Looks a control's text up in the table by its object name, the same key for tab pages and
    // ordinary controls.
    auto shipped = [](const QObject* control) {
        return std::string(wording().getText(kLabelWord, "TLayersProp", latin1(control->objectName()).c_str()));
    };
    EXPECT_EQ(latin1(dialog.windowTitle()), "Terrain Layer Properties");
    QTabWidget* tabs = dialog.LayersCtrl;
    // With no tabs the loop below would pass without checking anything.
    ASSERT_GT(tabs->count(), 0);
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_EQ(latin1(tabs->tabText(i)), shipped(tabs->widget(i))) << latin1(tabs->widget(i)->objectName());
    const struct {
        const char* name;
        const char* text;
    } rows[] = {{"ArcInfoTab", "Arc/Info"}, {"lb_aFile", "File"},   {"lb_aLayers", "Layers:"},
                {"btn_OK", "OK"},           {"btn_Cancel", "Cancel"}, {"bt_arcbound", "Bound Terrain"}};
    for (const auto& row : rows) {
        auto* control = dialog.findChild<QWidget*>(fromLatin1(row.name));
        ASSERT_NE(control, nullptr) << row.name;
        // A page shows its text on its tab.
        const int tab = tabs->indexOf(control);
        // indexOf() gives -1 for a control that is not a page. ArcInfoTab is therefore read from
        // its tab, while btn_OK is read from its text property.
        const QString shown = tab >= 0 ? tabs->tabText(tab) : control->property("text").toString();
        EXPECT_EQ(latin1(shown), row.text) << row.name;
        // Checking the table against the literal as well shows that the expected text comes from
        // the section and not just from the dialog's own defaults.
        EXPECT_EQ(shipped(control), row.text) << row.name;
    }
}

TEST_F(MainTextsTest, WithoutItsSectionEachCaptionAndHintShowsItsKeyAndEachMissIsLogged)
{
    TMainApp& main = window();
    // A dialog of the window is a window of its own, with its own section.
    auto* dialog = new QDialog(&main);
    // The label sits below the main window in the object tree, so a plain recursive search would
    // reach it. It has to keep "Name:", and no lookup for Label7 may be logged.
    auto* label = new QLabel(QStringLiteral("Name:"), dialog);
    label->setObjectName(QStringLiteral("Label7"));
    // The table holds a section, but not MainApp, so every lookup for the window misses.
    loadTable("1\n<Class Other>\n0\n");
    TemporaryGuiLog log;
    main.setInterfaceTexts();
    EXPECT_EQ(latin1(label->text()), "Name:");
    for (const char* name : {"MainApp", "MM_Exit", "MM_ReopenDb", "bt_dualv"})
        EXPECT_EQ(caption(main, name), name);
    // The menu's title was "&File", so its accelerator is F; in the key MM_File the mark goes
    // before the first F, which gives "MM_&File".
    EXPECT_EQ(caption(main, "MM_File"), "MM_&File") << "a menu keeps its accelerator's letter";
    for (const char* name : {"sl_cut", "sl_simSpeed", "btn_new"})
        EXPECT_EQ(hint(main, name), name);
    const std::string lines = log.text();
    for (const char* miss : {"Label MainApp", "Label MM_File", "Label bt_dualv", "Hint sl_cut", "Hint btn_new"})
        EXPECT_NE(lines.find(std::string("Translator: Cannot find ") + miss + " in MainApp\n"), std::string::npos)
            << miss;
    // Components the window does not have are not looked up; tool buttons have no caption key.
    for (const char* absent : {"Label MM_CloseDiag", "Hint sl_find", "Label sl_cut", "Label Label7"})
        EXPECT_EQ(lines.find(absent), std::string::npos) << absent;
}

TEST_F(MainTextsTest, KeysMatchInTheirLetterCaseAndAnEmptyTextEmptiesTheProperty)
{
    TMainApp& main = window();
    loadTable("3\n<Class MainApp>\n1\n" + entry("Label", "MainApp", "Workshop") + entry("Label", "mm_file", "Files") +
              entry("Label", "MM_Exit", "???") + entry("Label", "bt_dualv", "Both Views") +
              entry("Label", "sl_cut", "Cut") + entry("Hint", "sl_cut", "Cut it out") +
              entry("Hint", "sl_newdb", "???") + "</Class>\n");
    main.setInterfaceTexts();
    EXPECT_EQ(latin1(main.windowTitle()), "Workshop");
    EXPECT_EQ(caption(main, "MM_File"), "MM_&File");
    EXPECT_EQ(caption(main, "MM_Exit"), "");
    EXPECT_EQ(caption(main, "bt_dualv"), "Both Views");
    EXPECT_EQ(caption(main, "sl_cut"), "");
    EXPECT_EQ(hint(main, "sl_cut"), "Cut it out");
    EXPECT_EQ(hint(main, "sl_newdb"), "");
}

} // namespace
