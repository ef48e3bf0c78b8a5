// The GL Studio component dialog on the real main window: opened by a double click on the box
// in the shown model, its design chosen through the file dialog, Apply and OK checked, and
// Refresh running a stand-in GL Studio through gbuild.sh in the command window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include "DialogControls.h"
#include "WorkspaceCommands.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/ShellWords.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "editors/behaviour/forms/RateControls.h"
#include "launch/DiagramOffset.h"
#include "launch/forms/TCommand.h"
#include "model/entities/GlStRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/entities/forms/TGlStudioProp.h"

namespace {

// Each block feeds one list of the dialog: the property shows as "speed (float)", the object with
// callback code as "needle", and the component by its file, "knob.gls", rather than by its name k.
const char* const kDesign = "Properties:\nItem:\nName: speed\nType: float\n"
                            "ObjectClass: GlsPolygon\nName: needle\nObjectCallbackCode: x\nEndMarker: needle\n"
                            "ObjectClass: Component\nName: k\nComponentFileName: knob.gls\n"
                            "LiveComponentObjectName: live\nEndMarker: k\n";
// The tests check only the initialisation part, which is what stands between the glsCommandLine
// line and the "do" line. Here that is "setUp();\n", and it ends up in item->appInitCode.
const char* const kApp = "int main(int argc, char** argv)\n{\nglsCommandLine::Instance();\nsetUp();\ndo\n{\nframe();\n}\n"
                         "while(go);\nbye();\n}\n";

void press(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// SetUp puts one GL Studio box in a model and shows that model. The tests reach the dialog through
// open(), or through openOn() when the box should already have its design. Both return null if no
// such dialog came up, so each test asserts the result before using it.
class GlStudioWindowTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // With no diagram offset the item's x and y are also mouse positions in the drawing area,
        // which open() relies on.
        setDiagOffset(0, 0);
        model = database().models.newModel("M");
        item = static_cast<GlStRep*>(model->newItem(GlStRep::kType, 300, 120, nullptr));
        item->isNew = 0;
        // The current model is set before showModel().
        currentModel = model;
        main().showModel();
    }
    void TearDown() override
    {
        WorkspaceCommandsTest::TearDown();
        modelsNodeDirty = 0;
        // This global outlives the fixture. Left set, it would hand this test's model to the next
        // test.
        currentModel = nullptr;
    }

    // The design "<folder>/panel.gls" with its application source in "<folder>/source".
    std::string design(const std::string& folder)
    {
        std::filesystem::create_directories(folder + "/source");
        writeBytes(folder + "/panel.gls", kDesign);
        writeBytes(folder + "/knob.gls", "");
        writeBytes(folder + "/source/panelApp.cpp", kApp);
        return folder + "/panel.gls";
    }
    // A click, then a double click on the centre of the box in the painted diagram.
    TGlStudioProp* open()
    {
        paint();
        const QPoint at(item->x, item->y);
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
        // The dialog is read back from the item, so a double click that opened nothing gives null
        // here.
        return dynamic_cast<TGlStudioProp*>(item->win);
    }
    // The dialog on the component of the design, applied.
    TGlStudioProp* openOn(const std::string& path)
    {
        item->setDesignFile(path.c_str());
        // The design is read before the dialog opens, so its lists, title and code sections are
        // filled from the start.
        item->readDesign();
        return open();
    }

    TempDir files;
    ModelRep* model = nullptr;
    GlStRep* item = nullptr;
};

// A stand-in GL Studio on PATH: it records its folder and arguments in "<folder>/args", then
// runs the body.
class StandInTool {
public:
    // The members are set up before this body runs, so the folder is already on PATH when the
    // script is written into it. The tool is only looked up later, when a test presses Refresh.
    explicit StandInTool(const std::string& body)
    {
        std::filesystem::create_directories(bin.path());
        const std::string tool = bin.file("glstudio");
        // The single > starts "args" afresh on each run, and the loop then appends one argument
        // per line, so an argument holding a space would still take one line. "made" goes to
        // standard output, where a test can find it again.
        writeBytes(tool, "pwd > args\nfor a in \"$@\"; do echo \"$a\" >> args; done\necho made\n" + body);
        // The script needs its execute permission, or the shell could not run it by name.
        std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    }
    // It must stay above path, whose initial value uses bin.path(). Members are destroyed in
    // reverse, so path goes first and the folder after it.
    TempDir bin;
    // The folder goes in front, so this glstudio is found before an installed one. The rest of
    // PATH stays because the bodies call mkdir, basename, rm and sleep.
    EnvironmentValue path{"PATH", (bin.path() + ":" + std::getenv("PATH")).c_str()};
};

} // namespace

// Choosing a file writes the name, source folder and initialisation code to the item at once,
// without Apply. Cancel therefore does not take them back, and a name typed by hand gives way to
// the design's on Apply.
TEST_F(GlStudioWindowTest, ChoosingTheDesignNamesTheComponentAtOnceAndApplyKeepsTheDesignName)
{
    const std::string path = design(files.path() + "/ui");
    TGlStudioProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(requested(), std::vector<std::string>{"TGlStudioProp"});
    {
        // The scripted chooser lives only in this block. It answers the browse action with the
        // path and records the query for the filter check.
        std::vector<FileQuery> asked;
        ScriptedFiles chooser([&](const FileQuery& query) {
            asked.push_back(query);
            return path;
        });
        dialog->tf_Design->browseAction()->trigger();
        // A fatal check, because the next line reads asked[0].
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].filter.find("*.gls"), std::string::npos);
    }
    EXPECT_STREQ(item->name, "panel");
    EXPECT_STREQ(item->appName, "panel");
    EXPECT_EQ(std::string(item->sourceDir), files.path() + "/ui/source");
    EXPECT_STREQ(item->appInitCode.text, "setUp();\n");
    EXPECT_EQ(dialog->tf_Name->text(), QStringLiteral("panel"));
    press(dialog->btn_Cancel);
    EXPECT_EQ(item->win, nullptr);
    EXPECT_STREQ(item->name, "panel");

    // Cancel has closed the first dialog and cleared item->win, so the old pointer is replaced
    // before it is used again.
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->tf_Name->clear();
    QTest::keyClicks(dialog->tf_Name, QStringLiteral("Typed"));
    press(dialog->btn_Apply);
    EXPECT_STREQ(item->name, "panel");
    EXPECT_EQ(dialog->tf_Name->text(), QStringLiteral("panel"));
    EXPECT_TRUE(shown("error").empty());
}

TEST_F(GlStudioWindowTest, TheDialogShowsTheDesignTheRateChoicesAndFocusesTheCodeEditor)
{
    TGlStudioProp* dialog = openOn(design(files.path() + "/ui"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("GL-Studio Properties (panel)"));
    EXPECT_EQ(rows(dialog->lb_propy), std::vector<std::string>{"speed (float)"});
    EXPECT_EQ(rows(dialog->lb_callb), std::vector<std::string>{"needle"});
    EXPECT_EQ(rows(dialog->lb_submodels), std::vector<std::string>{"knob.gls"});
    // The editor's context class is "g_" followed by the component's name.
    EXPECT_EQ(dialog->VarDef->contextClass(), "g_panel");

    QComboBox* rates = dialog->rate->cb_Freq;
    EXPECT_EQ(rates->count(), 20);
    // The first click empties the list of rates and the second fills it with the 20 choices again.
    dialog->rate->cb_fixedFreq->click();
    EXPECT_EQ(rates->count(), 0);
    // Read while the list is empty, this text must still be the current one once the choices are
    // back.
    const QString kept = rates->currentText();
    dialog->rate->cb_fixedFreq->click();
    EXPECT_EQ(rates->count(), 20);
    EXPECT_EQ(rates->itemText(0), QStringLiteral("30 hz"));
    EXPECT_EQ(rates->currentText(), kept);

    // Qt reports a focus widget only for the active window, so the dialog is activated before the
    // focus checks.
    dialog->activateWindow();
    dialog->PageCtrl->setCurrentWidget(dialog->Interface);
    dialog->SourceCtrl->setCurrentIndex(2);
    // Pending events are run before the focus is read, so a focus change that was only queued
    // counts too.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog->RuntimeCode);
    dialog->SourceCtrl->setCurrentIndex(3);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog->CleanCode);
}

TEST_F(GlStudioWindowTest, AnIncompleteComponentIsAppliedButOkStaysOpen)
{
    // No design is set here, which is what makes the component incomplete.
    TGlStudioProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->RuntimeCode->set("step();\n");
    press(dialog->btn_Apply);
    EXPECT_EQ(shown("error"), std::vector<std::string>{"GL-Studio|Specify a Design file for\nGL-Studio: Gls"});
    // The code is stored although the error was shown: Apply reports the missing design but does
    // not hold back the rest.
    EXPECT_STREQ(item->runtimeCode.text, "step();\n");
    press(dialog->btn_OK);
    // The messages add up over the test: one error from Apply and one from OK.
    EXPECT_EQ(shown("error").size(), 2u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(item->win, static_cast<Form*>(dialog));
}

TEST_F(GlStudioWindowTest, RefreshRunsGlStudioOnceInTheDesignFolderWhoseNameIsOneWord)
{
    // The arguments are -m, standalone, -g and panel.gls, so $4 is the design and basename turns
    // it into panelApp.cpp. The doubled backslashes leave \n for the shell's printf to expand.
    StandInTool tool("mkdir -p source\nprintf 'int main(int argc)\\nglsCommandLine::Instance;\\nfresh();\\ndo\\n' > "
                     "\"source/$(basename \"$4\" .gls)App.cpp\"\n");
    // A space, a quote and a dollar sign would each split or change the folder's name in a shell
    // command that did not quote it.
    const std::string folder = files.path() + "/ui dir'$x";
    TGlStudioProp* dialog = openOn(design(folder));
    ASSERT_NE(dialog, nullptr);
    Poll poll;
    int runs = 0;
    ScriptedModals commandWindow([&](QDialog& shown) {
        // A failed ASSERT in this lambda leaves only the lambda, not the test.
        auto* command = dynamic_cast<TCommand*>(&shown);
        ASSERT_NE(command, nullptr);
        ++runs;
        // The button reading "Close" is the sign that the run has ended. Until then the window has
        // to stay open, since rejecting it earlier is how the next test cancels a run.
        poll.start([command] { return command->btn_Close->text() == QStringLiteral("Close"); },
                   [command] { command->reject(); }, [command] { command->reject(); });
    });
    press(dialog->bt_refresh);
    poll.stop();
    EXPECT_EQ(runs, 1);
    // The first line is the folder the tool ran in, and the unbroken name shows that cd took it as
    // one word. The other lines are its four arguments.
    EXPECT_EQ(fileBytes(folder + "/args"), folder + "\n-m\nstandalone\n-g\npanel.gls\n");
    const std::string script = fileBytes(install_.file("gbuild.sh"));
    EXPECT_EQ(script, "cd " + shellQuoted(folder + "/") + "\nglstudio -m standalone -g 'panel.gls' 1> io1.err 2> io2.err\n");
    // The script sends standard output to io1.err, so the tool's "made" lands there.
    EXPECT_EQ(fileBytes(folder + "/io1.err"), "made\n");
    EXPECT_EQ(shown("inform"), std::vector<std::string>{"Command|Compilation Done"});
    EXPECT_TRUE(shown("warning").empty());
    // The code now comes from the source the tool has just written, in place of the "setUp();\n"
    // of the first reading.
    EXPECT_STREQ(item->appInitCode.text, "fresh();\n");

    // Regenerate off: nothing runs, the design is read again.
    std::filesystem::remove(folder + "/args");
    dialog->cb_gencode->click();
    press(dialog->bt_refresh);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(std::filesystem::exists(folder + "/args"));
    EXPECT_EQ(item->regenerate, 0);
}

TEST_F(GlStudioWindowTest, AMissingOrCancelledToolAbortsAndAnUnreadableSourceWarns)
{
    const std::string path = design(files.path() + "/ui");
    TGlStudioProp* dialog = openOn(path);
    ASSERT_NE(dialog, nullptr);
    // A null warning means the case must end in an abort. The last body succeeds as a tool but
    // puts a directory where panelApp.cpp should be, so the source cannot be read. All rows share
    // one design folder, and that row leaves it without its source.
    const struct {
        const char* label;
        const char* body;  // null: no tool on PATH
        bool cancel;
        const char* warning;
    } cases[] = {
        {"missing tool", nullptr, false, nullptr},
        {"cancelled", "sleep 30\n", true, nullptr},
        {"unreadable source", "rm -f source/panelApp.cpp\nmkdir -p source/panelApp.cpp\n", false,
         "Warning|Cannot process App code!\nCheck that File and Path are correct."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this, the messages of earlier cases would count in the checks of this one.
        messages.messages.clear();
        // Exactly one of the two is set in each pass. Both are declared outside the if, so that
        // the changed PATH lasts through the press and ends with the pass.
        std::unique_ptr<StandInTool> tool;
        std::unique_ptr<EnvironmentValue> noTool;
        if (c.body)
            tool = std::make_unique<StandInTool>(c.body);
        else
            noTool = std::make_unique<EnvironmentValue>("PATH", "/nonexistent");
        Poll poll;
        ScriptedModals commandWindow([&](QDialog& shown) {
            auto* command = dynamic_cast<TCommand*>(&shown);
            ASSERT_NE(command, nullptr);
            // The window is rejected as soon as it shows, while the tool would still sleep for 30
            // seconds.
            if (c.cancel)
                command->reject();
            else
                poll.start([command] { return command->btn_Close->text() == QStringLiteral("Close"); },
                           [command] { command->reject(); }, [command] { command->reject(); });
        });
        press(dialog->bt_refresh);
        poll.stop();
        const std::vector<std::string> informed = shown("inform");
        const bool aborted = std::find(informed.begin(), informed.end(), "GlStudio Compiler|Compilation Aborted!\n") != informed.end();
        // The abort message and the warning exclude each other: a case that expects a warning must
        // not report an abort.
        EXPECT_EQ(aborted, !c.warning) << testing::PrintToString(informed);
        EXPECT_EQ(shown("warning"), c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    }
}
