// The routine dialog opened by a double click on a class's routine list in the class diagram of
// the real main window.

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <memory>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "database/CInterface.h"
#include "database/ClassDef.h"
#include "database/UsrInterface.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/RoutineRep.h"
#include "model/scenario/forms/TRoutineProp.h"
#include "DialogControls.h"
#include "WorkspaceCommands.h"

namespace {

using Lines = std::vector<std::string>;

// Puts a class C with the routines go and stop into the diagram and opens its routine dialog by
// mouse. The class owns the list and the list holds the routines; go and stop are plain pointers
// into it and go stale when the list is replaced.
class RoutineDialogTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // The offset, the class position and the fixed click point in open() belong together:
        // moving one of them makes the double click miss the routine list.
        setDiagOffset(0, 0);
        cls = database().classes.addEntityClass();
        cls->rename("C", 0);
        cls->setPosition(200, 100);
        cls->methods = std::make_unique<RoutineList>(cls, "C");
        go = cls->methods->newRoutine("go");
        go->set(60);
        stop = cls->methods->newRoutine("stop");
    }

    // The dialog a double click on the class's routine list opens.
    TRoutineProp* open()
    {
        route(nodeOfKind(1032));
        // Clears what an earlier open() selected, so each double click starts from the same state.
        database().classes.unselectAll();
        const QPoint at(264, 60);
        // A plain click comes before the double click, as it does with a real mouse. The pending
        // events are then run before the list's win is read, which gives null if no routine dialog
        // came up.
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(area(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        return dynamic_cast<TRoutineProp*>(cls->methods->win);
    }
    static Lines lines(const QListWidget* list)
    {
        Lines texts;
        for (int row = 0; row < list->count(); ++row)
            texts.push_back(latin1(list->item(row)->text()));
        return texts;
    }
    static void pick(TRoutineProp* dialog, const char* name)
    {
        QListWidget* list = dialog->lb_routines;
        // value(0) gives null for an empty result, so an unknown name ends in the failure below
        // and not in an access past the end.
        QListWidgetItem* line = list->findItems(fromLatin1(name), Qt::MatchExactly).value(0);
        ASSERT_NE(line, nullptr) << name;
        // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not
        // to the list widget. The pick thus runs through the same mouse handling as a user's.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(line).center());
    }
    static void retype(TExtendEdit* editor, const char* text)
    {
        editor->set(text);
    }
    // An empty string stands for no current routine, which lets the case table below compare it
    // like a name.
    std::string current() const { return cls->methods->current ? cls->methods->current->name : ""; }

    ClassDef* cls = nullptr;
    RoutineRep* go = nullptr;
    RoutineRep* stop = nullptr;
};

TEST_F(RoutineDialogTest, ADoubleClickedListShowsItsRoutinesAndPickingOneLoadsIt)
{
    TRoutineProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(latin1(dialog->windowTitle()), "C (Routine Definition Window)");
    EXPECT_EQ(lines(dialog->lb_routines), (Lines{"go", "stop"}));
    // Opening the dialog picks no routine, so there is nothing to export or move, and the source
    // editor stays hidden until the first pick.
    for (const char* button : {"bt_export", "bt_up", "bt_down"})
        EXPECT_FALSE(usable(dialog, button)) << button << " before a pick";
    EXPECT_FALSE(dialog->SourceCtrl->isVisible());

    pick(dialog, "go");
    for (const char* button : {"bt_export", "bt_up", "bt_down"})
        EXPECT_TRUE(usable(dialog, button)) << button;
    EXPECT_TRUE(dialog->SourceCtrl->isVisible());
    EXPECT_EQ(textOf(dialog, "tf_routine"), "go");
    // The new routine has no texts of its own, so the three editors show the defaults.
    EXPECT_EQ(dialog->SrcDef->code().toStdString(), RoutineRep::defaultCode());
    EXPECT_EQ(dialog->VarDef->code().toStdString(), RoutineRep::defaultData());
    EXPECT_EQ(dialog->HelpDef->code().toStdString(), RoutineList::defaultDescription());
    // The editor's context class is the name of class C followed by _Routine.
    EXPECT_EQ(dialog->SrcDef->contextClass().toStdString(), "C_Routine");
}

TEST_F(RoutineDialogTest, PickingAnotherRoutineStoresTheEditsOfTheOneShown)
{
    TRoutineProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    pick(dialog, "go");
    // The edits are made in the editors alone; there is no Apply here. Picking stop is what must
    // carry them into go.
    retype(dialog->SrcDef, "  return AGAIN;\n");
    retype(dialog->VarDef, "int laps; //&& DEF[2]\n");
    retype(dialog->HelpDef, "Drives on.");
    pick(dialog, "stop");
    // The code is stored exactly as typed, with its leading blanks and line end.
    EXPECT_STREQ(go->code.text, "  return AGAIN;\n");
    EXPECT_STREQ(go->description.text, "Drives on.");
    ASSERT_NE(go->interface, nullptr) << "the parameters are declared again";
    // The typed declaration was read again when it was stored, so laps is now an item of the first
    // parameter set.
    EXPECT_NE(go->interface->sets[0]->findItem("laps"), nullptr);
    // The editor shows the default code for stop, but the routine's own text stays null: showing a
    // default must not write it into the routine.
    EXPECT_EQ(stop->code.text, nullptr) << "the default text stays empty";
    EXPECT_EQ(dialog->SrcDef->code().toStdString(), RoutineRep::defaultCode());
}

TEST_F(RoutineDialogTest, TheNameCommandsActOnlyWithANameAndRenameOnlyWithACurrentRoutine)
{
    // Each case picks a routine or none, types a name, presses one button and then compares the
    // list, the current routine and the question asked. An empty question means that none may
    // appear, so the answer 1 beside the blank name goes unused.
    struct {
        const char* pickFirst;  // null: no routine picked
        // The typed name decides what is deleted, not the pick: with stop picked and go typed, go
        // is deleted and stop stays current. Renaming works on the picked routine and keeps its
        // place, so go becomes ahead in the first row.
        const char* typed;
        const char* button;
        int answer;
        Lines names;
        const char* current;
        const char* question;
    } cases[] = {
        {nullptr, "stop", "bt_newRoutine", 0, {"go", "stop"}, "stop", ""},  // the existing one is taken
        {nullptr, "turn", "bt_newRoutine", 0, {"go", "stop", "turn"}, "turn", ""},
        {nullptr, "", "bt_newRoutine", 0, {"go", "stop"}, "", ""},
        {nullptr, "  ", "bt_delRoutine", 1, {"go", "stop"}, "", ""},
        {nullptr, "go", "bt_delRoutine", 0, {"go", "stop"}, "", "|Delete Routine: go?"},
        {"stop", "go", "bt_delRoutine", 1, {"stop"}, "stop", "|Delete Routine: go?"},
        {nullptr, "ahead", "bt_updRoutine", 0, {"go", "stop"}, "", ""},  // no current routine
        {"go", "", "bt_updRoutine", 0, {"go", "stop"}, "go", ""},
        {"go", "ahead", "bt_updRoutine", 0, {"ahead", "stop"}, "ahead", ""},
    };
    for (const auto& c : cases) {
        // A new list for each case keeps the cases independent. It destroys the old routines, so
        // go and stop are fetched again at once.
        cls->methods = std::make_unique<RoutineList>(cls, "C");
        go = cls->methods->newRoutine("go");
        stop = cls->methods->newRoutine("stop");
        TRoutineProp* dialog = open();
        ASSERT_NE(dialog, nullptr) << c.button;
        if (c.pickFirst)
            pick(dialog, c.pickFirst);
        // Drops the messages of the case before, so the comparison below sees this case's question
        // alone.
        messages.messages.clear();
        if (*c.question)
            messages.script({{c.answer, 0}});
        ::type(dialog, "tf_routine", c.typed);
        press(dialog, c.button);
        EXPECT_EQ(lines(dialog->lb_routines), c.names) << c.button << " " << c.typed;
        EXPECT_EQ(current(), c.current) << c.button << " " << c.typed;
        EXPECT_EQ(shown("question"), *c.question ? Lines{c.question} : Lines{}) << c.button;
        // The dialog works on the class's current list, so it is closed before the next case
        // replaces that list.
        QTest::mouseClick(dialog->btn_Cancel, Qt::LeftButton);
    }
}

TEST_F(RoutineDialogTest, TheRateControlsFollowCycleAtAndChangeTheFlagsOnApply)
{
    // Both flags are set before the pick, because the rate controls are loaded from the routine at
    // that moment.
    go->cycleAt = 1;
    go->fixedHz = 1;
    TRoutineProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    pick(dialog, "go");
    EXPECT_EQ(dialog->cb_Freq->count(), 0) << "Fixed Hz lists no rates";
    // With a fixed rate the box has no rows to choose from, yet it still shows the routine's own
    // rate text.
    EXPECT_EQ(latin1(dialog->cb_Freq->currentText()), go->text());
    press(dialog, "cb_RunAt");
    EXPECT_FALSE(usable(dialog, "cb_Freq"));
    EXPECT_FALSE(usable(dialog, "cb_fixedFreq"));
    EXPECT_EQ(go->cycleAt, 1) << "not before Apply";
    // Switches the box on again, because cb_fixedFreq is disabled without it and could not be
    // pressed next.
    press(dialog, "cb_RunAt");
    press(dialog, "cb_fixedFreq");
    EXPECT_EQ(dialog->cb_Freq->count(), kRateRows);
    // Leaves both boxes off, so that Apply has to write 0 to two flags that were 1.
    press(dialog, "cb_RunAt");
    QTest::mouseClick(dialog->btn_Apply, Qt::LeftButton);
    EXPECT_EQ(go->cycleAt, 0);
    EXPECT_EQ(go->fixedHz, 0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->cb_Freq->count(), kRateRows) << "the reload fills the rates only once";
}

TEST_F(RoutineDialogTest, ExportAndImportGoThroughRoutineFilesOfTheSharedFolder)
{
    const std::string shared = std::string(getDataDir()) + "/shared";
    std::filesystem::create_directories(shared);
    std::vector<FileQuery> queries;
    std::string answer;
    // The callback reads answer by reference, so setting it before a press chooses the file for
    // that press. The queries are kept to check what the dialog asked for.
    ScriptedFiles files([&](const FileQuery& query) {
        queries.push_back(query);
        return answer;
    });
    TRoutineProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    pick(dialog, "go");

    answer = shared + "/go.rtn";
    press(dialog, "bt_export");
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_TRUE(queries[0].save);
    EXPECT_EQ(queries[0].folder, shared);
    // The proposed name is the routine's, without the extension.
    EXPECT_EQ(queries[0].proposed, "go");
    EXPECT_EQ(queries[0].filter, "Routine File (*.rtn)");
    EXPECT_NE(output().find("Routine exported successfully"), std::string::npos);
    // The folder does not exist, so the file cannot be written and the export has to report an
    // error.
    answer = "/nonexistent/folder/go.rtn";
    press(dialog, "bt_export");
    EXPECT_EQ(shown("error"), Lines{"|Cannot Export Routine!"});

    // The file of the same name asks before it replaces the routine; No keeps both.
    std::filesystem::copy(shared + "/go.rtn", shared + "/old.prc");
    // The cases share one dialog, so the list carries over. Answering 0 for go.rtn keeps the old
    // routine and adds the import as go_1. Answering 1 for old.prc, a copy that also holds go,
    // replaces go and adds no row. The missing file leaves the list as it was.
    struct {
        const char* file;
        int replace;
        const char* told;
        Lines names;
    } cases[] = {
        {"/go.rtn", 0, "inform", {"go", "stop", "go_1"}},
        {"/old.prc", 1, "inform", {"go", "stop", "go_1"}},
        {"/missing.rtn", 0, "error", {"go", "stop", "go_1"}},
    };
    for (const auto& c : cases) {
        messages.messages.clear();
        messages.script({{c.replace, 0}});
        answer = shared + c.file;
        press(dialog, "bt_import");
        EXPECT_EQ(queries.back().filter, "Routine File (*.rtn *.prc)");
        EXPECT_FALSE(queries.back().save);
        // Stops at any other count, since the lines below read element 0.
        ASSERT_EQ(messages.of(c.told).size(), 1u) << c.file;
        EXPECT_EQ(messages.of(c.told)[0].title, "Importer") << c.file;
        // One side is made a std::string so that the text is compared; two character pointers
        // would compare addresses.
        EXPECT_EQ(messages.of(c.told)[0].text,
                  std::string(c.told == std::string("error") ? "Cannot Import Routine!" : "Routine imported successfully"));
        EXPECT_EQ(lines(dialog->lb_routines), c.names) << c.file;
    }
}

} // namespace
