// Models through the main window: their pane and tree branch, the model configuration window of
// Tools > Preferences and the component import window.

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "WorkspaceCommands.h"
#include "core/NamedText.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "core/forms/ModalRunner.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/entities/forms/TImpCompList.h"
#include "model/entities/forms/TModelConfig.h"

namespace {

// The rows' texts in display order, so a comparison with a list of names checks the order as well
// as the names.
std::vector<std::string> shownNames(const QListWidget* list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list->count(); ++i)
        names.push_back(latin1(list->item(i)->text()));
    return names;
}

// Copies the option entries into strings, so the result can be compared by value and does not
// depend on the array afterwards.
std::vector<std::string> optionNames(const FArray<char>& list)
{
    std::vector<std::string> names;
    for (const char* name : list)
        names.emplace_back(name);
    return names;
}

std::vector<std::string> catalogNames(const std::vector<CompData>& entries)
{
    std::vector<std::string> names;
    for (const CompData& entry : entries)
        names.emplace_back(entry.name);
    return names;
}

// The node's text with its children's, as "text(child(...) ...)".
std::string treeText(const QTreeWidgetItem* node)
{
    // A node without children is its bare text. Otherwise each child is written by the same
    // function and separated by a space, so a Sensors node holding Radar and Sonar, with one entry
    // each, gives "Sensors(Radar(Pulse) Sonar(Active))".
    std::string text = latin1(node->text(0));
    if (node->childCount() == 0)
        return text;
    text += "(";
    for (int i = 0; i < node->childCount(); ++i)
        text += (i ? " " : "") + treeText(node->child(i));
    return text + ")";
}

// Points the program-wide model path at a temporary folder for the length of each test, so the
// list files written by listFile are the ones the windows and the catalog read. The helpers work
// the windows through their real actions and buttons.
class ModelWindowTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // The old path has to be copied out before the next statement overwrites it in place.
        std::snprintf(savedModelPath_, sizeof savedModelPath_, "%s", programPreferences().modelPath);
        std::snprintf(programPreferences().modelPath, sizeof programPreferences().modelPath, "%s",
                      modelFolder.path().c_str());
    }
    void TearDown() override
    {
        // The preferences outlive the test, so a path left here would still name this test's
        // temporary folder when the next one runs.
        std::snprintf(programPreferences().modelPath, sizeof programPreferences().modelPath, "%s", savedModelPath_);
        // This global may point at a model of the test database, so it is dropped before the base
        // fixture takes its turn.
        currentModel = nullptr;
        WorkspaceCommandsTest::TearDown();
    }
    void listFile(const std::string& name, const std::string& text) const
    {
        writeBytes(modelFolder.path() + "/" + name, text);
    }
    static void press(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void selectRow(QListWidget* list, int row, Qt::KeyboardModifiers keys = {})
    {
        // The click goes to the viewport because visualItemRect answers in viewport coordinates.
        // The keys allow a Ctrl click that adds a row to the selection.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(list->item(row)).center());
    }
    // Clicks Tools > Preferences > "Models..." and runs the step inside the window; a window
    // the step leaves open is cancelled.
    void openModels(const std::function<void(TModelConfig&)>& step)
    {
        // The script must exist before the action is triggered, because the step has to run while
        // the modal window is up. An ASSERT in here leaves just this lambda, so the test itself
        // goes on after a failure.
        ScriptedModals script([step](QDialog& shown) {
            auto* form = qobject_cast<TModelConfig*>(&shown);
            ASSERT_NE(form, nullptr);
            step(*form);
            // A step that pressed OK or Cancel has already hidden the window, so it is pressed
            // here just for a step that did neither.
            if (form->isVisible())
                press(form->btn_Cancel);
        });
        main().findChild<QAction*>(QStringLiteral("MM_Components"))->trigger();
    }
    // The start-up form, made as the registry makes it on its first show.
    TImpCompList& importWindow()
    {
        // The form is looked up among the main window's direct children first, so later calls
        // reach the same form and a test can read its result after it has closed.
        auto* form = main().findChild<TImpCompList*>(QString(), Qt::FindDirectChildrenOnly);
        return form ? *form : *new TImpCompList(&main());
    }
    // Shows the import window for a kind and runs the step inside it.
    void openImport(int kind, const std::function<void(TImpCompList&)>& step)
    {
        // The kind is set before the window is shown, since its titles and its tree depend on it:
        // 18 lists components and 40 data models.
        importWindow().setKind(kind);
        ScriptedModals script([step](QDialog& shown) {
            auto* form = qobject_cast<TImpCompList*>(&shown);
            ASSERT_NE(form, nullptr);
            step(*form);
            if (form->isVisible()) {
                // Unlike openModels, a step here must close the window itself. One left open is
                // reported as a failure, then rejected so that the modal call can return.
                ADD_FAILURE() << "the window is still open: " << latin1(form->windowTitle()) << " " << form->cancelled;
                form->reject();
            }
        });
        ASSERT_TRUE(DialogRegistry::openModal("TImpCompList"));
    }

    TempDir modelFolder;

private:
    // Sized from the preference field itself, so a saved path is never cut short on its way out or
    // back.
    char savedModelPath_[sizeof(Preferences::modelPath)] = "";
};

TEST_F(ModelWindowTest, ADragOnTheModelsPageMovesTheSelectedModelsAndTheTreeListsTheirItems)
{
    Database& db = database();
    ModelRep* first = db.models.newModel("Alpha");
    ModelRep* second = db.models.newModel("Beta");
    // Items of type 18 are listed under the component branch and those of type 40 under the data
    // model branch. Track is made before Fix so that the expected "Fix Track" shows the tree
    // sorting by name.
    first->newItem(18, 100, 100, nullptr)->setName("Radar");
    first->newItem(40, 300, 100, "Track");
    first->newItem(40, 300, 200, "Fix");
    route(root(1020));
    ASSERT_EQ(workspace.diagramMode, 1020);
    const CanvasRecorder drawn = paint();
    const std::vector<std::string> texts = drawn.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Alpha"), texts.end());

    // A band around both icons selects them; a drag from the first moves both.
    QTest::mousePress(area(), Qt::LeftButton, {}, {60, 120});
    QTest::mouseMove(area(), {61, 121});
    QTest::mouseMove(area(), {200, 330});
    QTest::mouseRelease(area(), Qt::LeftButton, {}, {200, 330});
    ASSERT_EQ(first->selected, 1);
    ASSERT_EQ(second->selected, 1);
    // The positions are read after the selection and before the drag, as the base for the expected
    // offsets.
    const int x = first->x;
    const int y = first->y;
    const int secondY = second->y;
    paint();
    // The press lands 5 pixels inside the icon and the release at x + 45, y + 35, so the models
    // move by 45 - 5 = 40 and 35 - 5 = 30. The stop on the way must not add to that.
    QTest::mousePress(area(), Qt::LeftButton, {}, {x + 5, y + 5});
    QTest::mouseMove(area(), {x + 25, y + 15});
    QTest::mouseMove(area(), {x + 45, y + 35});
    QTest::mouseRelease(area(), Qt::LeftButton, {}, {x + 45, y + 35});
    EXPECT_EQ(first->x, x + 40);
    EXPECT_EQ(first->y, y + 30);
    EXPECT_EQ(second->y, secondY + 30);
    // Icon layout alone leaves the database unmarked.
    EXPECT_EQ(db.modified, 0);

    currentModel = first;
    main().designTree->populateModels(false);
    QTreeWidgetItem* node = treeNode(main(), ModelRep::kType, first->id);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(treeText(node), "Alpha(" + std::string(namedText("lb_datamodel")) + "(Fix Track) " +
                                  namedText("lb_component") + "(Radar))");
}

TEST_F(ModelWindowTest, TheModelsWindowEditsTheListFilesAndRebuildsTheCatalogOnSave)
{
    Database& db = database();
    // An entry line holds label, name, header and library, parted by tabs. One letter per file
    // shows which files reached the catalog.
    listFile("default_cp.lst", "A\tA\ta.h\tlib\n");
    listFile("military_cp.lst", "M\tM\tm.h\tlib\n");
    listFile("user_cp.lst", "U\tU\tu.h\tlib\n");
    // This file lies in the folder but is not yet named in the options, so the first reload gives
    // A, M and U without E.
    listFile("extra_cp.lst", "E\tE\te.h\tlib\n");
    db.models.reloadCatalog(18);
    ASSERT_EQ(catalogNames(db.models.compCatalog), (std::vector<std::string>{"A", "M", "U"}));
    // The chosen path is in another folder on purpose. The list keeps just the file name, and the
    // entry E comes from the extra_cp.lst in the model folder.
    ScriptedFiles chooser([](const FileQuery&) { return std::string("/somewhere/else/extra_cp.lst"); });
    openModels([&](TModelConfig& form) {
        // The rows show the file names without their "_cp.lst" ending, while the options keep the
        // full names.
        EXPECT_EQ(shownNames(form.lb_comp), (std::vector<std::string>{"default", "military", "user"}));
        EXPECT_EQ(shownNames(form.lb_dml), (std::vector<std::string>{"default", "user"}));
        form.tf_compFile->browse();
        EXPECT_EQ(latin1(form.tf_compFile->text()), "/somewhere/else/extra_cp.lst");
        press(form.bt_addComp);
        EXPECT_EQ(shownNames(form.lb_comp), (std::vector<std::string>{"default", "military", "user", "extra"}));
        EXPECT_TRUE(form.tf_compFile->text().isEmpty());
        press(form.btn_OK);
    });
    EXPECT_EQ(optionNames(db.options.list_cmp),
              (std::vector<std::string>{"default_cp.lst", "military_cp.lst", "user_cp.lst", "extra_cp.lst"}));
    // OK has read the list files again, in the order of the options, so E comes last.
    EXPECT_EQ(catalogNames(db.models.compCatalog), (std::vector<std::string>{"A", "M", "U", "E"}));

    openModels([&](TModelConfig& form) {
        // The plain click selects military and the Ctrl click adds user. With both selected, the
        // delete button takes out military and user stays.
        selectRow(form.lb_comp, 1);
        selectRow(form.lb_comp, 2, Qt::ControlModifier);
        ASSERT_EQ(form.lb_comp->selectedItems().size(), 2);
        press(form.bt_delComp);
        EXPECT_EQ(shownNames(form.lb_comp), (std::vector<std::string>{"default", "user", "extra"}));
        press(form.btn_Cancel);
    });
    // The removal stays in the options after Cancel, but the catalog is not rebuilt and still
    // holds M.
    EXPECT_EQ(optionNames(db.options.list_cmp),
              (std::vector<std::string>{"default_cp.lst", "user_cp.lst", "extra_cp.lst"}));
    EXPECT_EQ(catalogNames(db.models.compCatalog), (std::vector<std::string>{"A", "M", "U", "E"}))
        << "Cancel leaves the catalog";
}

TEST_F(ModelWindowTest, TheImportWindowGroupsTheEntriesAndAnswersItsButtons)
{
    Database& db = database();
    // A line starting with "+" opens a group, and a dot in it starts a level below, so
    // Sensors.Radar and Sensors.Sonar share one top node. A comment line makes no entry. The label
    // "Active  sonar" ends at its double space and shows as "Active", and a line with just two
    // fields still makes an entry.
    listFile("default_cp.lst", "Before\tBefore\tb.h\tlib\n+Sensors.Radar\nPulse\tPulseRadar\tpulse.h\tsensors.lib\n"
                               "+Sensors.Sonar\n// a comment\nActive  sonar\tActiveSonar\n");
    listFile("default_dm.lst", "+Tracks\nFix\tFix\tfix.h\ttracks.lib\n");
    (void)db;
    openImport(18, [&](TImpCompList& form) {
        EXPECT_EQ(latin1(form.windowTitle()), std::string(namedText("lb_importComponent")));
        EXPECT_EQ(latin1(form.gb->title()), std::string(namedText("lb_availableComponents")));
        ASSERT_EQ(form.tv_CList->topLevelItemCount(), 1) << "lines before the first group make nothing";
        EXPECT_EQ(treeText(form.tv_CList->topLevelItem(0)), "Sensors(Radar(Pulse) Sonar(Active))");
        EXPECT_FALSE(form.bt_import->isEnabled());
        QTreeWidgetItem* group = form.tv_CList->topLevelItem(0);
        // Clicking the group makes it the current item, so the button is then pressed with a
        // current item that is no entry.
        QTest::mouseClick(form.tv_CList->viewport(), Qt::LeftButton, {}, form.tv_CList->visualItemRect(group).center());
        ASSERT_EQ(form.tv_CList->currentItem(), group);
        press(form.bt_import);
    });
    // The flag and the selection are read from the same form after it has closed. A group counts
    // as no choice and not as Cancel, so the flag stays 0 and the label is empty.
    EXPECT_EQ(importWindow().cancelled, 0);
    EXPECT_STREQ(importWindow().selection().label, "") << "Import on a group chooses nothing";

    openImport(18, [&](TImpCompList& form) {
        QTreeWidgetItem* leaf = form.tv_CList->topLevelItem(0)->child(0)->child(0);
        // The leaf lies two levels down. Making it current first has the view bring it into sight,
        // so that its rectangle is a place the mouse can hit.
        form.tv_CList->setCurrentItem(leaf);
        QTest::mouseClick(form.tv_CList->viewport(), Qt::LeftButton, {}, form.tv_CList->visualItemRect(leaf).center());
        EXPECT_TRUE(form.bt_import->isEnabled());
        press(form.bt_import);
    });
    EXPECT_EQ(importWindow().cancelled, 0);
    EXPECT_STREQ(importWindow().selection().name, "PulseRadar");
    EXPECT_STREQ(importWindow().selection().header, "pulse.h");
    EXPECT_STREQ(importWindow().selection().library, "sensors.lib");

    openImport(40, [&](TImpCompList& form) {
        EXPECT_EQ(latin1(form.windowTitle()), std::string(namedText("lb_importDataModel")));
        EXPECT_EQ(latin1(form.gb->title()), std::string(namedText("lb_availableDataModels")));
        EXPECT_EQ(treeText(form.tv_CList->topLevelItem(0)), "Tracks(Fix)");
        QTest::keyClick(form.tv_CList, Qt::Key_Escape);
    });
    // Cancelled tells Cancel from the rest, and an empty label tells Ignore from Import: Import
    // gives 0 with a label, Ignore 0 without one, Cancel 1.
    EXPECT_EQ(importWindow().cancelled, 0) << "Escape is Ignore";
    EXPECT_STREQ(importWindow().selection().label, "");

    // One form serves all these calls, so the flag must be set afresh on each closing. The order
    // Cancel, Ignore, frame expects 1, 0, 1 and would show a value left over from the call before.
    openImport(40, [&](TImpCompList& form) { press(form.bt_cancel); });
    EXPECT_EQ(importWindow().cancelled, 1);
    openImport(40, [&](TImpCompList& form) { press(form.bt_ignore); });
    EXPECT_EQ(importWindow().cancelled, 0);
    openImport(40, [&](TImpCompList& form) { form.close(); });
    EXPECT_EQ(importWindow().cancelled, 1) << "a close by the frame is Cancel";
}

}  // namespace
