// The M-file and Simulink component dialogs opened by a double click on their boxes, the MATLAB
// settings from Tools > Preferences > "MATLAB...", and the model-item selector of a behaviour
// dialog, on the real main window; the MATLAB tools are stand-ins of the test's own.

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DialogControls.h"
#include "RunProgram.h"
#include "StandIns.h"
#include "WorkspaceCommands.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "database/TypeIds.h"
#include "editors/behaviour/forms/RateControls.h"
#include "editors/behaviour/forms/TBehavProp.h"
#include "launch/DiagramOffset.h"
#include "launch/forms/TCommand.h"
#include "model/behaviour/BhvRep.h"
#include "model/entities/CompRep.h"
#include "model/entities/MFilRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/entities/SFilRep.h"
#include "model/entities/forms/TComponentProp.h"
#include "model/entities/forms/TMFileProp.h"
#include "model/entities/forms/TMatlabProp.h"
#include "model/entities/forms/TModelSlctDlg.h"
#include "model/entities/forms/TSimulinkProp.h"

namespace fs = std::filesystem;

namespace {

// One result and one argument: enough for the dialog to derive an interface with "return f scalar"
// and "n scalar". The final newline lets typed lines start on a line of their own.
constexpr const char* kFactorial = "function f = fact(n)\n  f = prod(1:n);\n";

// Takes the array by reference, so its size is deduced and a plain pointer will not compile.
// Longer text is cut to N - 1 characters and still terminated, and going through "%s" keeps a
// percent sign in a path literal.
template <size_t N>
void setField(char (&field)[N], const std::string& text)
{
    std::snprintf(field, N, "%s", text.c_str());
}

// Types the lines at the end of the editor's text, or over all of it.
void typeLines(TExtendEdit* editor, const std::vector<const char*>& lines, bool replace = false)
{
    editor->setFocus();
    if (replace)
        editor->selectAll();
    else
        editor->moveCursor(QTextCursor::End);
    // Return follows the last line too, so the text always ends with a newline, and the tests
    // expect it in the written file.
    for (const char* line : lines) {
        QTest::keyClicks(editor, fromLatin1(line));
        QTest::keyClick(editor, Qt::Key_Return);
    }
}

// Picks the file or folder in the edit's dialog, as the user does.
void browseTo(FileEdit* edit, const std::string& chosen)
{
    // The scripted answer holds while this object lives, so it must be in place before the action
    // opens the file dialog.
    ScriptedFiles files([&](const FileQuery&) { return chosen; });
    edit->browseAction()->trigger();
}

// Builds a model "M" with an M-file box "Fact", backed by a real file, and a Simulink box "Slk".
// Tests open a box's dialog, work its controls and then compare the component, the files on disk
// and the messages shown.
class MatlabDialogsTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        setDiagOffset(0, 0);
        fs::create_directories(functions());
        // Written before any dialog opens, because the M-file dialog loads the source from this
        // path.
        writeBytes(functions() + "/fact.m", kFactorial);
        model = database().models.newModel("M");
        fact = static_cast<MFilRep*>(item(model, MFilRep::kType, "Fact", 150, 120));
        fact->setMFile((functions() + "/fact.m").c_str());
        simulink = static_cast<SFilRep*>(item(model, SFilRep::kType, "Slk", 420, 120));
        currentModel = model;
        main().showModel();
        // Compile later is off from the start. Tests that count pending changes switch it on
        // themselves.
        database().models.matlab.compile = 0;
    }
    void TearDown() override
    {
        WorkspaceCommandsTest::TearDown();
        // The remembered pages are static and outlive the dialogs. At -1 the next test does not
        // inherit the page this one left open.
        TMFileProp::rememberedPage = -1;
        TSimulinkProp::rememberedPage = -1;
        modelsNodeDirty = 0;
        currentModel = nullptr;
    }

    static BaseObj* item(ModelRep* owner, int type, const char* name, int x, int y)
    {
        // An M-file component takes its kind's prefix: the name comes after.
        auto* made = static_cast<DModRep*>(owner->newItem(type, x, y, name));
        made->setName(name);
        // A component still marked new takes its name from the file chosen for it. Cleared here,
        // "Fact" keeps its name.
        made->isNew = 0;
        return made;
    }
    std::string functions() const { return install_.file("functions"); }
    std::string matlabDir() const { return install_.file("matlab"); }
    std::string record() const { return install_.file("record"); }
    // A MATLAB installation of stand-ins: bin/mcc and bin/matlab.
    void installMatlab(const std::string& waitFor = "")
    {
        fs::create_directories(matlabDir() + "/bin");
        writeStandIn(matlabDir() + "/bin/mcc", record());
        writeStandIn(matlabDir() + "/bin/matlab", record(), waitFor);
    }
    // The MATLAB settings as Tools > Preferences > "MATLAB..." shows them, worked by act; the
    // command window of a script closes by itself once the script has ended.
    void inMatlabSettings(const std::function<void(TMatlabProp&)>& act)
    {
        // A limit for a script that never ends: after 30 seconds the command window is closed, so
        // the test fails instead of hanging.
        QTimer timeOut;
        timeOut.setSingleShot(true);
        QObject::connect(&timeOut, &QTimer::timeout, [this] {
            if (main().Command && main().Command->isVisible())
                main().Command->reject();
        });
        bool ran = false;
        ScriptedModals script([&](QDialog& dialog) {
            // The command window is modal as well and comes through the same script. It is left
            // open to close by itself, where falling through would reject it while its program
            // still runs.
            if (dynamic_cast<TCommand*>(&dialog)) {
                timeOut.start(30000);
                return;
            }
            if (auto* settings = dynamic_cast<TMatlabProp*>(&dialog)) {
                ran = true;
                act(*settings);
            }
            // An act that pressed OK has closed the dialog already. In the other cases it is
            // closed here, because trigger() below does not return while the modal dialog is open.
            if (dialog.isVisible())
                dialog.reject();
        });
        main().findChild<QAction*>(QStringLiteral("MM_Matlab"))->trigger();
        // Without this, settings that never opened would skip the checks inside act and the test
        // would still pass.
        EXPECT_TRUE(ran);
    }

    // Created through the database in SetUp and not deleted by the fixture.
    ModelRep* model = nullptr;
    MFilRep* fact = nullptr;
    SFilRep* simulink = nullptr;
};

// ---------------------------------------------------------------------------------------
// The M-file dialog

TEST_F(MatlabDialogsTest, TheMFileIsWrittenOnApplyOnlyWhenItsTextChanged)
{
    auto* dialog = openBox<TMFileProp>(fact);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(requested(), std::vector<std::string>{"TMFileProp"});
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("M-File Settings (Fact)"));
    EXPECT_EQ(textOf(dialog, "tf_Model"), "M");
    EXPECT_EQ(textOf(dialog, "tf_mfile"), functions() + "/fact.m");
    EXPECT_EQ(dialog->SrcCode->code(), QByteArray(kFactorial));
    const QByteArray interface = dialog->VarDef->code();
    // The interface comes from the source's function line: f is its result and n its argument.
    EXPECT_TRUE(interface.contains("\nreturn f scalar\nn scalar\n")) << interface.constData();

    // Changes the file behind the editor's back. The editor's own text is untouched, so Apply must
    // not write it over the new content. It loads that content instead, and since it holds no
    // function line the error follows.
    writeBytes(functions() + "/fact.m", "% changed on disk\n");
    press(dialog, "btn_Apply");
    EXPECT_EQ(fileBytes(functions() + "/fact.m"), "% changed on disk\n");
    EXPECT_EQ(dialog->SrcCode->code(), QByteArray("% changed on disk\n")) << "Apply loads the file again";
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Matlab|Function term missing for\nMatlab function: Fact"});
    messages.messages.clear();

    // Replaces the whole text, which marks it changed: Apply now writes it out and takes the
    // function's name "twice" from its first line.
    typeLines(dialog->SrcCode, {"function g = twice(x)", "g = 2 * x;"}, true);
    press(dialog, "btn_Apply");
    EXPECT_EQ(fileBytes(functions() + "/fact.m"), "function g = twice(x)\ng = 2 * x;\n");
    EXPECT_STREQ(fact->funcName, "twice");
    EXPECT_TRUE(shown("error").empty());
}

TEST_F(MatlabDialogsTest, AChangeMakesACompilePendingOnlyWithCompileLaterOn)
{
    auto* dialog = openBox<TMFileProp>(fact);
    ASSERT_NE(dialog, nullptr);
    const struct {
        int before;
        int after;
    } cases[] = {{0, 0}, {1, 2}, {2, 3}};
    for (const auto& c : cases) {
        database().models.matlab.compile = c.before;
        // A comment line changes the text but leaves the function itself valid, so Apply meets no
        // error.
        typeLines(dialog->SrcCode, {"% again"});
        press(dialog, "btn_Apply");
        EXPECT_EQ(database().models.matlab.compile, c.after) << c.before;
        // The first Apply saved the text, so this one finds nothing changed and leaves the counter
        // alone.
        press(dialog, "btn_Apply");
        EXPECT_EQ(database().models.matlab.compile, c.after) << "an unchanged text counts nothing";
    }
}

TEST_F(MatlabDialogsTest, SavingUnderAnotherPathWritesTheTextThereAndAFailedSaveTellsIt)
{
    auto* dialog = openBox<TMFileProp>(fact);
    ASSERT_NE(dialog, nullptr);
    database().models.matlab.compile = 1;
    const std::string copy = functions() + "/copy of fact.m";
    std::vector<FileQuery> asked;
    {
        ScriptedFiles files([&](const FileQuery& query) {
            asked.push_back(query);
            return copy;
        });
        press(dialog, "bt_save");
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].save);
    // The proposal is the bare file name, without the folder.
    EXPECT_EQ(asked[0].proposed, "fact.m");
    EXPECT_EQ(fileBytes(copy), kFactorial);
    EXPECT_STREQ(fact->mfile, copy.c_str());
    EXPECT_EQ(textOf(dialog, "tf_mfile"), copy);
    EXPECT_FALSE(dialog->SrcCode->document()->isModified());
    // Saving under another path counts as a change though nothing was typed: the counter goes from
    // 1 to 2.
    EXPECT_EQ(database().models.matlab.compile, 2);

    // The folder does not exist, so the file cannot be created and the save has to fail.
    const std::string nowhere = install_.file("no folder/fact.m");
    {
        ScriptedFiles files([&](const FileQuery&) { return nowhere; });
        press(dialog, "bt_save");
    }
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Error|Cannot Save the M-File!"});
    // The text was unmodified after the first save and nothing was typed since, so it is the
    // failed save that marks it. The counter stays at 2.
    EXPECT_TRUE(dialog->SrcCode->document()->isModified()) << "the text stays unsaved";
    EXPECT_EQ(database().models.matlab.compile, 2);
}

TEST_F(MatlabDialogsTest, AChosenFileThatDoesNotExistIsCreatedWithTheEditorsText)
{
    auto* dialog = openBox<TMFileProp>(fact);
    ASSERT_NE(dialog, nullptr);
    const std::string fresh = functions() + "/fresh.m";
    // The file is not there yet, so choosing it writes the editor's present text to it. An
    // existing file, as further down, is loaded into the editor instead.
    browseTo(dialog->tf_mfile, fresh);
    EXPECT_EQ(fileBytes(fresh), kFactorial);
    EXPECT_STREQ(fact->mfile, fresh.c_str());
    EXPECT_EQ(textOf(dialog, "tf_Name"), "Fact") << "an existing component keeps its name";

    // Marks the component as new, which is when a chosen file also gives it its name: speed.m
    // makes it "speed".
    fact->isNew = 1;
    writeBytes(functions() + "/speed.m", "function v = speed(d, t)\n  v = d / t;\n");
    browseTo(dialog->tf_mfile, functions() + "/speed.m");
    EXPECT_EQ(textOf(dialog, "tf_Name"), "speed");
    EXPECT_EQ(dialog->SrcCode->code(), QByteArray("function v = speed(d, t)\n  v = d / t;\n"));
    fact->isNew = 0;
}

TEST_F(MatlabDialogsTest, AnErrorKeepsTheDialogOpenAndAnUndefinedInterfaceWarnsButCloses)
{
    auto* dialog = openBox<TMFileProp>(fact);
    ASSERT_NE(dialog, nullptr);
    // An empty path is an error, which refuses OK and keeps the dialog open. The missing interface
    // further down is just a warning and lets it close.
    type(dialog, "tf_mfile", "");
    press(dialog, "btn_OK");
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Matlab|Specify an M-file for\nMatlab function: Fact"});
    EXPECT_TRUE(dialog->isVisible());

    // A function with neither result nor arguments gives nothing to derive an interface from, and
    // the interface text is emptied as well.
    writeBytes(functions() + "/tick.m", "function tick\n  count = count + 1;\n");
    type(dialog, "tf_mfile", (functions() + "/tick.m").c_str());
    dialog->VarDef->clear();
    // OK may delete the dialog as it closes. The QPointer then turns null, so the check below can
    // tell a deleted dialog from a hidden one without touching freed memory.
    QPointer<TMFileProp> watched(dialog);
    press(dialog, "btn_OK");
    EXPECT_EQ(shown("warning"), std::vector<std::string>{"Interface|Interface must be defined"});
    EXPECT_TRUE(!watched || !watched->isVisible());
    EXPECT_STREQ(fact->funcName, "tick");
}

// ---------------------------------------------------------------------------------------
// The Simulink dialog

TEST_F(MatlabDialogsTest, TheSimulinkDialogOffersTheSolversAndStaysOpenWithoutAModelName)
{
    auto* dialog = openBox<TSimulinkProp>(simulink);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Simulink Property Window (Slk)"));
    const std::vector<std::string> solvers = {"None",        "ode5 (Dormand-Prince)", "ode4 (Runge-Kutta)",
                                              "ode3 (Bogacki-Shampine)", "ode2 (Heun)", "ode1 (Euler)",
                                              "ode14x (extrapolation)"};
    EXPECT_EQ(items(dialog->cb_Solver), solvers);
    // The list position is compared directly with the solver constant, so the entries must keep
    // the order of those constants.
    EXPECT_EQ(dialog->cb_Solver->currentIndex(), SFilRep::kOde4);
    choose(dialog->cb_Solver, "ode1 (Euler)");
    press(dialog, "btn_OK");
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Simulink|Model Name missing for\nSimulink: Slk"});
    EXPECT_TRUE(dialog->isVisible());
    // The choice is stored although OK was refused: the controls are taken over even when the
    // model name is missing.
    EXPECT_EQ(simulink->solver, SFilRep::kOde1);
}

TEST_F(MatlabDialogsTest, AChosenCodeFolderRefillsTheFilesAndTheDefinesAtOnce)
{
    auto* dialog = openBox<TSimulinkProp>(simulink);
    ASSERT_NE(dialog, nullptr);
    const std::string code = install_.file("rtw code");
    fs::create_directories(code);
    for (const char* file : {"tick.c", "tick_data.cpp"})
        writeBytes(code + "/" + file, "");
    writeBytes(code + "/defines.txt", "MODEL=tick NUMST=2\n");
    browseTo(dialog->tf_Path, code);
    EXPECT_STREQ(simulink->codeDir, code.c_str());
    // The .cpp file comes first, which plain name order would not give, since "." sorts before "_"
    // and would put tick.c ahead.
    EXPECT_EQ(rows(dialog->lb_files), (std::vector<std::string>{"tick_data.cpp", "tick.c"}));
    // The second tab shows the defines in the same list box, one row for each word of the line in
    // defines.txt.
    QTest::mouseClick(dialog->TabSet, Qt::LeftButton, {}, dialog->TabSet->tabRect(1).center());
    EXPECT_EQ(rows(dialog->lb_files), (std::vector<std::string>{"MODEL=tick", "NUMST=2"}));

    // The defines tab is still in front. Choosing the same folder again has to read it anew, or
    // the two old rows would remain.
    fs::remove(code + "/defines.txt");
    browseTo(dialog->tf_Path, code);
    EXPECT_TRUE(rows(dialog->lb_files).empty()) << "no defines.txt: no defines";
}

TEST_F(MatlabDialogsTest, FixedHzEmptiesTheRateListAndUncheckingRefillsItOnce)
{
    auto* dialog = openBox<TSimulinkProp>(simulink);
    ASSERT_NE(dialog, nullptr);
    QComboBox* rates = dialog->rate->cb_Freq;
    ASSERT_EQ(rates->count(), 20);
    press(dialog, "cb_fixedFreq");
    EXPECT_EQ(rates->count(), 0);
    // Unchecking must fill the list once. Filling it twice would leave 40 entries instead of 20.
    press(dialog, "cb_fixedFreq");
    EXPECT_EQ(rates->count(), 20);
    EXPECT_EQ(latin1(rates->itemText(0)), "30 hz");
    EXPECT_EQ(latin1(rates->itemText(19)), "Manual");
}

TEST_F(MatlabDialogsTest, CallTheMatlabEditorStartsSimulinkInTheModelsFolderWithoutWaiting)
{
    auto* dialog = openBox<TSimulinkProp>(simulink);
    ASSERT_NE(dialog, nullptr);
    // Spaces, quotes and a dollar sign in the folder's name show that it reaches the started
    // program unaltered by any shell.
    const std::string models = install_.file("my 'models' $x");
    fs::create_directories(models);
    type(dialog, "tf_Model", (models + "/tick.mdl").c_str());
    {
        // The variable is unset within this block alone and put back at its end, before the test
        // sets its own value.
        EnvironmentValue unset{"MATLAB", nullptr};
        press(dialog, "bt_edit");
    }
    EXPECT_EQ(shown("error"),
              std::vector<std::string>{"Matlab|Define %MATLAB% Environment variable\npointing to the Matlab directory"});

    const std::string go = install_.file("go");
    installMatlab(go);
    EnvironmentValue matlab{"MATLAB", matlabDir().c_str()};
    // The go file does not exist yet, so the started tool is still waiting. If the click waited
    // for the tool, neither could go on.
    press(dialog, "bt_edit");
    // The session waits for the test, which goes on only when the click has returned.
    writeBytes(go, "");
    // The tool runs as a process of its own, so its record turns up some time after the go file.
    // Twenty seconds is the limit.
    ASSERT_TRUE(waitUntil(20, [&] { return fs::exists(record()); }));
    // The record begins with the folder the tool ran in, here the model's folder, followed by its
    // arguments.
    EXPECT_EQ(textLines(fileBytes(record())), (std::vector<std::string>{models, "-r", "simulink"}));
}

// ---------------------------------------------------------------------------------------
// The MATLAB settings

TEST_F(MatlabDialogsTest, CheckTellsOfTheMatlabVariableFirstThenOfTheCompiler)
{
    EnvironmentValue unset{"MATLAB", nullptr};
    // The compiler path is wrong from the start, so two things are amiss at once. Just the missing
    // variable is told, and the path comes up once the variable is set.
    setField(database().models.matlab.mccPath, install_.file("wrong/mcc"));
    inMatlabSettings([](TMatlabProp& settings) { press(&settings, "bt_checkNow"); });
    EXPECT_EQ(shown("error"),
              std::vector<std::string>{"Matlab|Define %MATLAB% Environment variable\npointing to the Matlab directory"});
    EXPECT_TRUE(shown("warning").empty());

    installMatlab();
    // Declared after the unset value and so destroyed before it, which puts the environment back
    // in the reverse order.
    EnvironmentValue matlab{"MATLAB", matlabDir().c_str()};
    messages.messages.clear();
    inMatlabSettings([](TMatlabProp& settings) { press(&settings, "bt_checkNow"); });
    EXPECT_EQ(shown("warning"), std::vector<std::string>{"Matlab|Cannot find mcc.exe"});

    messages.messages.clear();
    inMatlabSettings([&](TMatlabProp& settings) {
        type(&settings, "tf_appDir", matlabDir().c_str());
        type(&settings, "tf_funcDir", functions().c_str());
        // Fills in the default compiler path, bin/mcc under the application folder typed above,
        // replacing the wrong one.
        press(&settings, "bt_CompDef");
        EXPECT_EQ(textOf(&settings, "tf_mcc"), matlabDir() + "/bin/mcc");
        press(&settings, "bt_checkNow");
    });
    EXPECT_EQ(shown("inform"), std::vector<std::string>{"Matlab|Compiler ok"});
    // The check runs the compiler in the functions folder on the name "foo". Compile now passes
    // the M-file's name in that place.
    EXPECT_EQ(textLines(fileBytes(record())),
              (std::vector<std::string>{functions(), "-W", "cpplib:matlab", "-T", "link:lib", "foo"}));
}

TEST_F(MatlabDialogsTest, CompileNowNeedsACompilerAndLeavesCompileOffWithoutCompileLater)
{
    installMatlab();
    EnvironmentValue matlab{"MATLAB", matlabDir().c_str()};
    // Without a compiler path Compile now cannot be pressed. Choosing the file inside the dialog
    // makes it usable at once.
    setField(database().models.matlab.mccPath, "");
    fs::create_directories(install_.file("sim"));
    // The library built by Compile now is expected in this folder at the end of the test, so it
    // has to exist first.
    setField(database().options.simPath, install_.file("sim"));
    inMatlabSettings([&](TMatlabProp& settings) {
        EXPECT_FALSE(usable(&settings, "bt_compileNow"));
        type(&settings, "tf_funcDir", functions().c_str());
        browseTo(settings.tf_mcc, matlabDir() + "/bin/mcc");
        EXPECT_TRUE(usable(&settings, "bt_compileNow"));
        EXPECT_FALSE(checked(&settings, "cb_force_compile"));
        press(&settings, "bt_compileNow");
        // Compiling by hand does not switch compile later on. OK then stores the settings, and the
        // value is still 0.
        EXPECT_FALSE(checked(&settings, "cb_force_compile"));
        press(&settings, "btn_OK");
    });
    EXPECT_EQ(database().models.matlab.compile, 0);
    EXPECT_EQ(textLines(fileBytes(record())),
              (std::vector<std::string>{functions(), "-W", "cpplib:matlab", "-T", "link:lib", "fact.m"}));
    EXPECT_TRUE(fs::exists(install_.file("sim/libmatlab.so")));
}

// ---------------------------------------------------------------------------------------
// The model-item selector

class ModelSelectorTest : public MatlabDialogsTest {
protected:
    void SetUp() override
    {
        MatlabDialogsTest::SetUp();
        other = database().models.newModel("Other");
        radar = item(model, DModRep::kType, "Radar", 150, 200);
        item(model, CompRep::kType, "Filter", 300, 200);
        // Marked as belonging to the model only, which keeps it out of the selector's list.
        static_cast<DModRep*>(item(model, CompRep::kType, "Hidden", 300, 260))->modelOnly = 1;
        item(model, DModRep::kType, "Shared", 150, 260);
        // The same name as the data model in "M", but a component of another model, so a choice by
        // name can be told from a choice by object.
        shared = item(other, CompRep::kType, "Shared", 150, 120);
        tank = addEntity("Tank");
        attachment = tank->addModel(radar, 0, 0);
        currentEntity = tank;
        // Opening the dialog sets the object's win, which the next line reads. The opening is also
        // recorded, so "TBehavProp" comes first in the list of requested dialogs.
        DialogRegistry::openDialog(attachment);
        behaviour = dynamic_cast<TBehavProp*>(attachment->win);
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with a
        // null dialog.
        ASSERT_NE(behaviour, nullptr);
    }
    // Presses Change in the behaviour dialog and works the selector.
    void inSelector(const std::function<void(TModelSlctDlg&)>& act)
    {
        bool ran = false;
        ScriptedModals script([&](QDialog& dialog) {
            if (auto* selector = dynamic_cast<TModelSlctDlg*>(&dialog)) {
                ran = true;
                act(*selector);
            }
            // The modal selector blocks the press below until it closes, so one that act left open
            // is rejected here.
            if (dialog.isVisible())
                dialog.reject();
        });
        press(behaviour, "changeObj");
        EXPECT_TRUE(ran);
    }
    // Finds a model's node by its exact name, or one of its items by position. A negative row
    // gives the model node itself, and null comes back when the model or the row does not exist.
    static QTreeWidgetItem* node(TModelSlctDlg& selector, const char* modelName, int row)
    {
        QTreeWidgetItem* top =
            selector.lb_AvailModels->findItems(fromLatin1(modelName), Qt::MatchExactly).value(0, nullptr);
        return top && row >= 0 ? top->child(row) : top;
    }
    static void select(TModelSlctDlg& selector, QTreeWidgetItem* chosen)
    {
        // Cleared first, so that the chosen node is the only one selected. It must not be null.
        selector.lb_AvailModels->clearSelection();
        chosen->setSelected(true);
    }
    BaseObj* definition() const { return static_cast<BhvRep*>(attachment)->definition; }

    ModelRep* other = nullptr;
    BaseObj* radar = nullptr;
    BaseObj* shared = nullptr;
    EntRep* tank = nullptr;
    BaseObj* attachment = nullptr;
    TBehavProp* behaviour = nullptr;
};

TEST_F(ModelSelectorTest, ListsEachModelsDataModelsThenComponentsWithoutTheMatlabKinds)
{
    // Filled inside the script and compared after it, when the selector has already closed.
    std::vector<std::string> tree;
    inSelector([&](TModelSlctDlg& selector) {
        for (int top = 0; top < selector.lb_AvailModels->topLevelItemCount(); ++top) {
            QTreeWidgetItem* modelNode = selector.lb_AvailModels->topLevelItem(top);
            tree.push_back(latin1(modelNode->text(0)));
            for (int row = 0; row < modelNode->childCount(); ++row)
                tree.push_back("  " + latin1(modelNode->child(row)->text(0)));
        }
    });
    // The items of "M" were made as Radar, Filter, Hidden, Shared, so the list is grouped by kind
    // and not by creation: data models first, then components. Hidden, Fact and Slk are missing
    // from it.
    EXPECT_EQ(tree, (std::vector<std::string>{"M", "  Radar", "  Shared", "  Filter", "Other", "  Shared"}));
}

TEST_F(ModelSelectorTest, AModelNodeChoosesNothingAndASharedNameTheFirstItemFound)
{
    inSelector([&](TModelSlctDlg& selector) {
        // Row -1 selects the model's own node. OK with it leaves the definition at Radar, as SetUp
        // attached it.
        select(selector, node(selector, "Other", -1));
        press(&selector, "bt_Ok");
    });
    EXPECT_EQ(definition(), radar);
    inSelector([&](TModelSlctDlg& selector) {
        select(selector, node(selector, "Other", 0));
        press(&selector, "bt_Ok");
    });
    ASSERT_NE(definition(), nullptr);
    // The selection is resolved by its name, and "M" is searched before "Other". Picking the
    // component of "Other" therefore gives the data model "Shared" of "M".
    EXPECT_NE(definition(), shared);
    EXPECT_EQ(definition()->ownerModel, model);
    EXPECT_STREQ(definition()->name, "Shared");
}

TEST_F(ModelSelectorTest, ShowPropertiesOpensTheItemsDialogThroughTheRegistry)
{
    inSelector([&](TModelSlctDlg& selector) {
        // Row 2 of "M" is the component Filter and row 0 the data model Radar, so the two presses
        // ask for two different kinds of dialog while the selector stays open.
        select(selector, node(selector, "M", 2));
        press(&selector, "pb_AProp");
        select(selector, node(selector, "M", 0));
        press(&selector, "pb_AProp");
    });
    const std::vector<std::string> opened = {"TBehavProp", "TComponentProp", "TDataModelProp"};
    EXPECT_EQ(requested(), opened);
    EXPECT_NE(dynamic_cast<TComponentProp*>(database().models.find(kAnyType, "Filter")->win), nullptr);
    // Showing an item's properties from the selector does not make it the current attachment.
    EXPECT_EQ(currentAttachment, nullptr);
}

} // namespace
