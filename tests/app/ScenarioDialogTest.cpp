// The scenario dialog, opened by a double click on the scenario's node of the real main window's
// design tree, and the scenario's help window.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QListWidget>
#include <QSlider>
#include <QTreeWidget>

#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Format.h"
#include "core/NamedText.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FileChooser.h"
#include "map/EntSymbols.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/EntModlRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/ScnCalendar.h"
#include "model/scenario/forms/TBatchProp.h"
#include "model/scenario/forms/TScnHelpProp.h"
#include "model/scenario/forms/TScnProp.h"
#include "model/scenario/forms/TSlctEntList.h"
#include "model/scenario/forms/TWindCell.h"
#include "plugins/ScnFeatures.h"
#include "TestFeature.h"
#include "DialogControls.h"
#include "GuiEventCapture.h"
#include "TestFiles.h"
#include "WorkspaceCommands.h"

namespace {

using Lines = std::vector<std::string>;

// A list is found by its object name, so the names used in the tests have to match the dialog's
// own.
QListWidget* listOf(const QWidget* form, const char* name) { return control<QListWidget>(form, name); }

// The record set to a local date and time, enabled.
void setDate(ScnRep& scenario, int year, int month, int day, int hour)
{
    // The C calendar fields count years from 1900 and months from 0, so June 2024 goes in as 124
    // and 5.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    // A negative flag leaves it to mktime to find out whether summer time holds on that date. A
    // fixed 0 would move a June time by an hour in zones that keep summer time.
    local.tm_isdst = -1;
    scenario.date.setEnabled(1);
    scenario.fillDate(std::mktime(&local));
}

// Each test gets the main window of the base fixture and a current scenario named Scn_1. The
// helpers below add scenarios and entities straight to the records and open the dialog through the
// tree, so a test compares what the controls show with what the records hold.
class ScenarioDialogTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // The pointer is kept because some tests set currentScenario to null or make another
        // scenario current, and need this one to put back or to compare with.
        scenario = currentScenario;
        // A fatal failure here keeps the test body from running, so the bodies use the scenario
        // without checking it again.
        ASSERT_NE(scenario, nullptr);
        scenario->setName("Scn_1");
    }
    void TearDown() override
    {
        // The dialog is the window's one: it closes with the test's database.
        if (auto* form = DialogRegistry::startupFormOf("TScnProp"))
            form->reject();
        WorkspaceCommandsTest::TearDown();
    }

    // The dialog of the scenario, as the design tree's double click on its node opens it.
    TScnProp* open(ScnRep* shown = nullptr)
    {
        // Without an argument the fixture's own scenario is opened.
        shown = shown ? shown : scenario;
        // The mark is raised before the refresh so that a scenario the test has just added to the
        // database has a node to click.
        main().designTree->treeDirtyFlags[DesignTree::kScenarios] = 1;
        main().refreshAll();
        // A click on another scenario's node makes it current and rebuilds the tree first.
        if (shown != currentScenario)
            route(treeNode(main(), ScnRep::kType, shown->id));
        doubleClickTreeNode(ScnRep::kType, shown->id);
        // The dialog is taken from the scenario's win field, which links a record to the dialog
        // open on it; a null or other window gives null here. The check is not a fatal one because
        // those need a function returning void, so each caller asserts the pointer itself.
        auto* dialog = dynamic_cast<TScnProp*>(shown->win);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Opens the dialog and turns to a page. When opening fails the page is left alone and null
    // goes back to the caller.
    TScnProp* openOn(const char* page)
    {
        TScnProp* dialog = open();
        if (dialog)
            showPage(dialog, page);
        return dialog;
    }
    // Adds a scenario to the database without making it current; open() does that by a click on
    // its node when the dialog is wanted for it.
    ScnRep* addScenario(const char* name)
    {
        auto* added = new ScnRep(&database());
        added->setName(name);
        database().addScenario(added);
        return added;
    }
    // Adds an entity to whichever scenario is given, which the tests use for the ones that are not
    // current. The type 14 is the one that the tests of copied entities expect back.
    static EntRep* addEntityTo(ScnRep* holder, const char* name)
    {
        auto* entity = new EntRep(holder, 14);
        entity->copyName(name, 0);
        holder->addEntity(entity, 1);
        return entity;
    }
    // The names are copied into strings in the order of the list, so a result can still be
    // compared after its entities have been removed.
    static Lines entityNames(const DArray<EntRep>& list)
    {
        Lines names;
        for (const EntRep* entity : list)
            names.push_back(entity->name);
        return names;
    }
    static QSlider* slider(const QWidget* dialog) { return control<QSlider>(dialog, "tb_timeOffScale"); }

    ScnRep* scenario = nullptr;
};

TEST_F(ScenarioDialogTest, TheTreeOpensTheDialogCaptionedWithItsScenario)
{
    TScnProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(latin1(dialog->windowTitle()), "Scenario Properties (Scn_1)");
    EXPECT_EQ(dialog->scenario(), scenario);
    EXPECT_EQ(requested().back(), "TScnProp");
}

// The form is shown directly, since the tree offers no node to click when there is no scenario.
// Both a missing scenario and a current record of another type must make it close, without leaving
// itself in the record's win field.
TEST_F(ScenarioDialogTest, WithoutACurrentScenarioTheDialogClosesAtOnce)
{
    QDialog* form = DialogRegistry::startupFormOf("TScnProp");
    ASSERT_NE(form, nullptr);
    const struct {
        const char* name;
        bool scenario;
        int type;
    } cases[] = {{"no scenario", false, ScnRep::kType}, {"an entity's type", true, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        currentScenario = c.scenario ? scenario : nullptr;
        scenario->type = c.type;
        form->show();
        // Pending events are handled first, so that a close queued while the form was being shown
        // has taken place before visibility is checked.
        QApplication::processEvents();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(scenario->win, nullptr);
        // The type is put back within the round, because the fixture's other code relies on the
        // record being a scenario.
        scenario->type = ScnRep::kType;
    }
    currentScenario = scenario;
}

// A null text in the record stands for the default code. The editors show the default, and Apply
// must recognise it as unchanged and leave the pointer null rather than store a copy.
TEST_F(ScenarioDialogTest, CodeSectionsShowTheirDefaultsAndKeepThemOutOfTheScenario)
{
    TScnProp* dialog = openOn("tab_code");
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* editor;
        const char* shown;
        CodeItem* stored;
    } cases[] = {{"InitCode", ScnRep::defaultCallback(), &scenario->callbackCode},
                 {"SrcCode", ScnRep::defaultCycleCode(), &scenario->cycleCode},
                 {"SimDisplay", ScnRep::default3dCode(), &scenario->displayCode.code3d}};
    // The editor keeps no blanks at the ends of lines.
    for (const auto& c : cases) {
        const std::string shown = latin1(control<TExtendEdit>(dialog, c.editor)->toPlainText());
        // strcspn gives the length up to the first line break, or the whole length if there is
        // none. Comparing just that line keeps the check clear of blanks the editor drops further
        // down.
        const std::string firstLine(c.shown, std::strcspn(c.shown, "\n"));
        EXPECT_TRUE(shown.starts_with(firstLine)) << c.editor << ": " << shown;
    }
    press(dialog, "btn_Apply");
    for (const auto& c : cases)
        EXPECT_EQ(c.stored->text, nullptr) << c.editor;
}

// The name of another scenario is refused by putting the old name back into both record and field.
// The second name, used by nobody, goes through the same steps and is stored, which shows that the
// first was refused for being taken.
TEST_F(ScenarioDialogTest, ATakenNameIsRefusedWithoutAMessageAndTheKeptNameShows)
{
    addScenario("Scn_2");
    TScnProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_ScnName", "Scn_2");
    press(dialog, "btn_Apply");
    EXPECT_STREQ(scenario->name, "Scn_1");
    EXPECT_EQ(textOf(dialog, "tf_ScnName"), "Scn_1");
    EXPECT_TRUE(messages.messages.empty());
    type(dialog, "tf_ScnName", "Harbour");
    press(dialog, "btn_Apply");
    EXPECT_STREQ(scenario->name, "Harbour");
}

TEST_F(ScenarioDialogTest, ALockedScenarioOrTheRepositoryDisablesItsChanges)
{
    const char* guarded[] = {"btn_OK", "btn_Apply", "pb_EntAdd", "pb_EntDel", "pb_CatDel", "pb_EvtAdd", "pb_EvtDel"};
    const struct {
        const char* name;
        int locked;
        int repository;
        bool editable;
    } cases[] = {{"editable", 0, 0, true}, {"locked", 1, 0, false}, {"repository", 0, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scenario->Base::locked = static_cast<int16_t>(c.locked);
        TScnProp* dialog = open();
        ASSERT_NE(dialog, nullptr);
        // The design tree leaves the repository: the dialog fills again in it.
        repositoryMode = c.repository;
        dialog->fill();
        // pb_CatDel is expected disabled even in the editable case: it takes a click on a catalog
        // row to enable it, as the test of the lists' clicks shows. The other buttons follow the
        // lock and the repository mode.
        for (const char* name : guarded)
            EXPECT_EQ(usable(dialog, name), c.editable && std::strcmp(name, "pb_CatDel") != 0) << name;
        // The database field is filled in normal mode and empty in the repository, so the
        // comparison holds when exactly one of the two is true.
        EXPECT_EQ(textOf(dialog, "tf_ScnDb").empty(), c.repository != 0);
        press(dialog, "btn_Cancel");
    }
    // The last round ends in repository mode, so the mode has to be put back before the fixture is
    // taken down.
    scenario->Base::locked = 0;
    repositoryMode = 0;
}

// The page is remembered across a close: the dialog is cancelled on the reactions page and a plain
// open() must come up on that page again.
TEST_F(ScenarioDialogTest, ThePageShownIsShownAgainAndApplyRaisesTheTreeMarks)
{
    TScnProp* dialog = openOn("tab_reactions");
    ASSERT_NE(dialog, nullptr);
    press(dialog, "btn_Cancel");
    EXPECT_FALSE(dialog->isVisible());
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(control<QTabWidget>(dialog, "PageCtrl")->currentWidget(), control<QWidget>(dialog, "tab_reactions"));
    auto& marks = main().designTree->treeDirtyFlags;
    // The marks are cleared after the dialog is open, since open() raises the scenario mark
    // itself. Cleared earlier, a mark of 1 would not prove that Apply had raised it.
    for (auto branch : {DesignTree::kScenarios, DesignTree::kScenarioEntities, DesignTree::kCatalogs})
        marks[branch] = 0;
    press(dialog, "btn_Apply");
    for (auto branch : {DesignTree::kScenarios, DesignTree::kScenarioEntities, DesignTree::kCatalogs})
        EXPECT_EQ(marks[branch], 1) << branch;
    press(dialog, "btn_OK");
    EXPECT_FALSE(dialog->isVisible());
    // Closing with OK cuts the link from the record to the dialog; open() reads that same field to
    // find the dialog.
    EXPECT_EQ(scenario->win, nullptr);
}

TEST_F(ScenarioDialogTest, AScenarioDeletedUnderItsDialogLeavesTheDialogHarmless)
{
    ScnRep* other = addScenario("Scn_2");
    // The scenario is current before the first dialog opens on it.
    TScnProp* dialog = open(other);
    ASSERT_NE(dialog, nullptr);
    // The record goes away while the dialog still shows it. From here on the dialog must hold null
    // instead of the old pointer, and its handlers must cope with that.
    database().delScenario(other);
    QApplication::processEvents();
    EXPECT_EQ(dialog->scenario(), nullptr);
    for (const char* name : {"btn_Apply", "pb_EntAdd", "bt_ordUpdate", "pb_NewFact", "ga_apply", "btn_OK"}) {
        // click() does nothing on a disabled button, so each one is enabled first to make sure
        // that its handler runs. btn_OK comes last in the list because it is the one that closes
        // the dialog.
        control<QPushButton>(dialog, name)->setEnabled(true);
        control<QPushButton>(dialog, name)->click();
    }
    // The slider's handler works on the scenario's date, so it too has to be tried without a
    // scenario.
    slider(dialog)->setValue(3);
    // Only Scn_1 is left: the deletion took the other one, and none of the handlers added anything
    // to the database.
    EXPECT_EQ(database().scenarios.nbElem(), 1);
}

// The database names its active scenario by id, with 0 for none. The standalone and mute options
// belong to the active scenario alone: giving up that role clears both, though they were set to 1
// and never unticked by hand.
TEST_F(ScenarioDialogTest, TheActiveScenarioAndItsRunOptionsFollowActiveOne)
{
    ScnRep* other = addScenario("Scn_2");
    database().defaultScenario = scenario->id;
    scenario->standalone = 1;
    scenario->muteSharedMem = 1;
    TScnProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(checked(dialog, "cb_Default"));
    EXPECT_TRUE(checked(dialog, "cb_Standalone"));
    press(dialog, "cb_Default");
    EXPECT_FALSE(usable(dialog, "cb_Standalone"));
    press(dialog, "btn_OK");
    EXPECT_EQ(database().defaultScenario, 0);
    EXPECT_EQ(scenario->standalone, 0);
    EXPECT_EQ(scenario->muteSharedMem, 0);

    dialog = open(other);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(checked(dialog, "cb_Default"));
    // The second scenario takes the active role before its mute box is pressed, so this time the
    // option is kept, while the untouched standalone option stays 0.
    press(dialog, "cb_Default");
    press(dialog, "cb_MuteSharedMem");
    press(dialog, "btn_OK");
    EXPECT_EQ(database().defaultScenario, other->id);
    EXPECT_EQ(other->standalone, 0);
    EXPECT_EQ(other->muteSharedMem, 1);
}

TEST_F(ScenarioDialogTest, TheNineDisplayFlagsGoBothWays)
{
    const char* boxes[] = {"cb_allEnt",  "cb_allEName", "cb_allLogk",  "cb_allKnow", "cb_allModl",
                           "cb_allGraph", "cb_allPattn", "cb_allFplan", "cb_allOrbit"};
    // The flags start as 0, 1, 0, 1 and so on, so neighbouring boxes differ and a box tied to the
    // wrong flag shows up. The names in boxes have to stand in the order of the flags.
    for (int flag = 0; flag < ScnRep::kDisplayFlagCount; ++flag)
        scenario->displayFlags[flag] = static_cast<int16_t>(flag % 2);
    TScnProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    for (int flag = 0; flag < ScnRep::kDisplayFlagCount; ++flag) {
        EXPECT_EQ(checked(dialog, boxes[flag]), flag % 2 == 1) << boxes[flag];
        // Each box is pressed once, so after Apply the pattern must be the reverse, with 1 at the
        // even places and 0 at the odd ones.
        press(dialog, boxes[flag]);
    }
    press(dialog, "btn_Apply");
    for (int flag = 0; flag < ScnRep::kDisplayFlagCount; ++flag)
        EXPECT_EQ(scenario->displayFlags[flag], flag % 2 == 0 ? 1 : 0) << boxes[flag];
}

// The group titles carry the counts, here three entities and one catalog entry. The third list
// leaves out the dialog's own scenario and puts the owner in brackets, since equal names may occur
// in several scenarios.
TEST_F(ScenarioDialogTest, TheListsCountTheirEntitiesAndOfferTheOtherScenarios)
{
    for (const char* name : {"A", "B", "C"})
        addEntity(name);
    scenario->copyToCatalog(scenario->entities[0], "Tmpl");
    ScnRep* other = addScenario("Scn_2");
    addEntityTo(other, "Far");
    TScnProp* dialog = openOn("tab_entities");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(control<QGroupBox>(dialog, "gb_entlist")->title()), "Local Entities (3)");
    EXPECT_EQ(latin1(control<QGroupBox>(dialog, "gb_CatalogList")->title()), "Local Catalog (1)");
    EXPECT_EQ(rows(listOf(dialog, "lb_EntityList")), (Lines{"A", "B", "C"}));
    EXPECT_EQ(rows(listOf(dialog, "lb_dbEntList")), (Lines{"Far (Scn_2)"}));
    repositoryMode = 1;
    // Setting the mode does not refill an open dialog, so the lists are filled again by hand.
    dialog->fill();
    EXPECT_TRUE(rows(listOf(dialog, "lb_dbEntList")).empty());
    press(dialog, "btn_Cancel");
    repositoryMode = 0;
}

// The three lists share one choice: a click in one clears the other two, sets the current entity
// and enables the buttons that suit its kind of row. The current entity may therefore belong to
// another scenario or to the catalog.
TEST_F(ScenarioDialogTest, EachListsClickChoosesItsButtonsAndTheCurrentEntity)
{
    EntRep* a = addEntity("A");
    EntRep* entry = scenario->copyToCatalog(a, "Tmpl");
    ScnRep* other = addScenario("Scn_2");
    EntRep* far = addEntityTo(other, "Far");
    TScnProp* dialog = openOn("tab_entities");
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* list;
        EntRep* current;
        std::vector<const char*> enabled;
        std::vector<const char*> disabled;
        std::vector<const char*> cleared;
    } cases[] = {
        {"lb_EntityList", a, {"pb_EntProp", "pb_EntAdd", "pb_EntDel", "pb_MkTmpl"},
         {"pb_dbEntProp", "pb_CatProp", "pb_CatDel", "pb_addEnt", "pb_addCat"}, {"lb_dbEntList", "lb_CatalogList"}},
        {"lb_dbEntList", far, {"pb_dbEntProp", "pb_addEnt"}, {"pb_EntProp", "pb_EntAdd", "pb_EntDel", "pb_MkTmpl", "pb_addCat"},
         {"lb_EntityList", "lb_CatalogList"}},
        {"lb_CatalogList", entry, {"pb_CatProp", "pb_CatDel"}, {"pb_addEnt", "pb_EntProp", "pb_EntAdd", "pb_EntDel", "pb_MkTmpl"},
         {"lb_EntityList", "lb_dbEntList"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // Every row in all three lists is selected beforehand. Otherwise the lists checked for
        // being cleared could simply have been empty of selection from the start.
        for (const char* list : {"lb_EntityList", "lb_dbEntList", "lb_CatalogList"})
            listOf(dialog, list)->selectAll();
        clickRow(listOf(dialog, c.list), 0);
        EXPECT_EQ(currentEntity, c.current);
        for (const char* name : c.enabled)
            EXPECT_TRUE(usable(dialog, name)) << name;
        for (const char* name : c.disabled)
            EXPECT_FALSE(usable(dialog, name)) << name;
        for (const char* name : c.cleared)
            EXPECT_TRUE(listOf(dialog, name)->selectedItems().isEmpty()) << name;
    }
    EXPECT_EQ(a->selected, 0) << "each click unselects the scenario's entities first";
}

TEST_F(ScenarioDialogTest, ShowPropertiesOpensOneEntityOnly)
{
    EntRep* a = addEntity("A");
    EntRep* b = addEntity("B");
    TScnProp* dialog = openOn("tab_entities");
    ASSERT_NE(dialog, nullptr);
    QListWidget* list = listOf(dialog, "lb_EntityList");
    clickRow(list, 0);
    // A click with Ctrl adds the row to the selection. With two entities selected there is no
    // single current one, so the pointer goes to null and the property button is disabled.
    clickRow(list, 1, Qt::ControlModifier);
    EXPECT_EQ(a->selected, 1);
    EXPECT_EQ(b->selected, 1);
    EXPECT_EQ(currentEntity, nullptr);
    EXPECT_FALSE(usable(dialog, "pb_EntProp"));
    control<QPushButton>(dialog, "pb_EntProp")->click();
    EXPECT_EQ(a->win, nullptr);
    EXPECT_EQ(b->win, nullptr);
    // A plain click narrows the selection to B alone, which brings the button back and makes clear
    // which entity's dialog must open.
    clickRow(list, 1);
    press(dialog, "pb_EntProp");
    EXPECT_NE(dynamic_cast<TEntProp*>(b->win), nullptr);
}

// While the simulation runs, its players exist beside the entities. Additions are refused with a
// warning, and a deletion is passed on as an event, leaving the scenario's own list as it was.
TEST_F(ScenarioDialogTest, DuringARunEntitiesAreNeitherAddedNorDeletedHere)
{
    EntRep* a = addEntity("A");
    scenario->copyToCatalog(a, "Tmpl");
    TScnProp* dialog = openOn("tab_entities");
    ASSERT_NE(dialog, nullptr);
    setState(4);
    clickRow(listOf(dialog, "lb_CatalogList"), 0);
    for (const char* name : {"pb_addCat", "pb_addEnt", "pb_EntAdd"}) {
        // The buttons are enabled by force so that the refusal in the handlers is tested and not
        // just the state of the buttons. Three presses must give three equal warnings.
        control<QPushButton>(dialog, name)->setEnabled(true);
        press(dialog, name);
    }
    EXPECT_EQ(shown("warning"), (Lines(3, "|Not allowed during Runtime!\nUse Context menu on Scenario Map.")));
    EXPECT_EQ(entityNames(scenario->entities), (Lines{"A"}));
    // A deletion asks the simulation to remove the entity's player.
    scenario->buildRuntimePlayers();
    GuiEventCapture events;
    clickRow(listOf(dialog, "lb_EntityList"), 0);
    // The scripted answer is the yes to the deletion question; without it the entity would stay
    // for the wrong reason.
    messages.script({{1, 0}});
    press(dialog, "pb_EntDel");
    // The entity is still listed, because the dialog has only asked for the removal and nothing in
    // this test carries the event out.
    EXPECT_EQ(entityNames(scenario->entities), (Lines{"A"}));
    ASSERT_EQ(events.pushed().size(), 1u);
    EXPECT_EQ(events.pushed()[0].name, "_RemoveEnt");
    // The entity's name starts eight bytes into the event's data.
    EXPECT_STREQ(reinterpret_cast<const char*>(events.pushed()[0].data.data() + 8), "A");
    // The state is set back and the players are cleared before the fixture closes the database
    // that holds their entities.
    setState(2);
    scenario->clearRuntimePlayers();
}

// Both actions work on all selected rows. Rows 0 and 2 become two templates, then rows 0 and 1 are
// deleted, which leaves C.
TEST_F(ScenarioDialogTest, DeletionAndTemplatesActOnTheSelectedEntities)
{
    addEntity("A");
    addEntity("B");
    addEntity("C");
    TScnProp* dialog = openOn("tab_entities");
    ASSERT_NE(dialog, nullptr);
    QListWidget* list = listOf(dialog, "lb_EntityList");
    clickRow(list, 0);
    clickRow(list, 2, Qt::ControlModifier);
    messages.script({{1, 0}});
    press(dialog, "pb_MkTmpl");
    EXPECT_EQ(messages.of("question").back().title, "Template");
    EXPECT_EQ(entityNames(*scenario->catalog).size(), 2u);
    EXPECT_EQ(latin1(control<QGroupBox>(dialog, "gb_CatalogList")->title()), "Local Catalog (2)");
    clickRow(list, 0);
    clickRow(list, 1, Qt::ControlModifier);
    // No answer is scripted for this press, so the question does not count as answered yes. The
    // selection survives that, and the next press deletes the same two entities.
    press(dialog, "pb_EntDel");
    EXPECT_EQ(entityNames(scenario->entities).size(), 3u) << "a question not answered yes keeps them";
    messages.script({{1, 0}});
    press(dialog, "pb_EntDel");
    EXPECT_EQ(messages.of("question").back().title, "Deletion");
    EXPECT_EQ(entityNames(scenario->entities), (Lines{"C"}));
    EXPECT_EQ(rows(list), (Lines{"C"}));
    EXPECT_EQ(database().modified, 1);
}

TEST_F(ScenarioDialogTest, ARowOfAnEntityDeletedElsewhereDoesNothing)
{
    EntRep* a = addEntity("A");
    addEntity("B");
    TScnProp* dialog = openOn("tab_entities");
    ASSERT_NE(dialog, nullptr);
    // The entity is removed behind the dialog's back, so its row is still shown. A click on the
    // row must find no entity for it and leave the current entity null.
    scenario->removeEntity(a);
    clickRow(listOf(dialog, "lb_EntityList"), 0);
    EXPECT_EQ(currentEntity, nullptr);
    // The answer yes is prepared so that B cannot survive merely because a question was refused.
    messages.script({{1, 0}});
    press(dialog, "pb_EntDel");
    EXPECT_EQ(entityNames(scenario->entities), (Lines{"B"}));
}

// The scenario ends with three entities: A, the copy of Far and the copy made from the template.
// The sources must be unchanged, with Far still in its scenario and the entry still in the
// catalog.
TEST_F(ScenarioDialogTest, EntitiesOfOtherScenariosAndCatalogEntriesAreAddedAsCopies)
{
    EntRep* a = addEntity("A");
    EntRep* entry = scenario->copyToCatalog(a, "Tmpl");
    ScnRep* other = addScenario("Scn_2");
    addEntityTo(other, "Far");
    TScnProp* dialog = openOn("tab_entities");
    ASSERT_NE(dialog, nullptr);
    clickRow(listOf(dialog, "lb_dbEntList"), 0);
    press(dialog, "pb_addEnt");
    clickRow(listOf(dialog, "lb_CatalogList"), 0);
    // The double click goes to the viewport because that is the widget in which an item view takes
    // its mouse events, and visualItemRect gives the row's place in the viewport's coordinates.
    QTest::mouseDClick(listOf(dialog, "lb_CatalogList")->viewport(), Qt::LeftButton, {},
                       listOf(dialog, "lb_CatalogList")->visualItemRect(listOf(dialog, "lb_CatalogList")->item(0)).center());
    const Lines names = entityNames(scenario->entities);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Far"), 1);
    EXPECT_EQ(entityNames(other->entities), (Lines{"Far"}));
    // A copy must belong to its new scenario and be an ordinary entity, also when it comes from a
    // catalog entry.
    for (const EntRep* entity : scenario->entities) {
        EXPECT_EQ(entity->type, 14) << entity->name;
        EXPECT_EQ(entity->scenario, scenario) << entity->name;
    }
    EXPECT_EQ(entityNames(*scenario->catalog), (Lines{entry->name}));
    EXPECT_EQ(latin1(control<QGroupBox>(dialog, "gb_entlist")->title()), "Local Entities (3)");
}

TEST_F(ScenarioDialogTest, ANewEntityIsOfferedTheTemplatesOfTheDatabasesTemplate)
{
    TScnProp* dialog = openOn("tab_entities");
    ASSERT_NE(dialog, nullptr);
    // The first entity is added before a template is named in the database, and no script for a
    // modal window is in place, so this press has to finish by itself.
    press(dialog, "pb_EntAdd");
    ASSERT_EQ(scenario->entities.nbElem(), 1);
    std::snprintf(database().templateName, sizeof database().templateName, "%s", "Basic");
    std::vector<std::string> offered;
    {
        // A modal window runs its own event loop and would hold up the press for good, so the
        // script notes its title and rejects it from within.
        ScriptedModals script([&](QDialog& shown) {
            offered.push_back(latin1(shown.windowTitle()));
            shown.reject();
        });
        press(dialog, "pb_EntAdd");
    }
    // The name is cleared before the next fatal assertion, which would leave the function and skip
    // the clean-up.
    database().templateName[0] = '\0';
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_NE(offered[0].find("Template"), std::string::npos) << offered[0];
    // Rejecting the offered templates does not call off the addition: the count still goes from 1
    // to 2.
    EXPECT_EQ(scenario->entities.nbElem(), 2);
    EXPECT_EQ(currentEntity, nullptr);
    EXPECT_EQ(database().modified, 1);
}

TEST_F(ScenarioDialogTest, ScenarioFilesTellHowTheExchangeWent)
{
    addEntity("A");
    TScnProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    TempDir dir;
    std::string answer = dir.file("Scn_1.scn");
    Lines asked;
    // Each file question is noted as mode, filter and proposed name, then answered with the path
    // that answer holds at that moment. The export proposes the scenario's name; the import
    // proposes nothing, which is why its line ends with a blank.
    ScriptedFiles files([&](const FileQuery& query) {
        asked.push_back(std::string(query.save ? "save " : "open ") + query.filter + " " + query.proposed);
        return answer;
    });
    press(dialog, "bt_scnExport");
    EXPECT_EQ(asked.back(), "save Scenario Files (*.scn) Scn_1");
    // A successful export is reported in the output panel, a successful import by a message.
    EXPECT_NE(output().find("Scenario exported successfully"), std::string::npos);
    press(dialog, "bt_scnImport");
    EXPECT_EQ(asked.back(), "open Scenario Files (*.scn) ");
    EXPECT_EQ(shown("inform"), (Lines{"Importer|Scenario imported successfully"}));

    // A file of a later version is refused and changes nothing.
    std::string bytes = fileBytes(answer);
    // The version is looked for with its tab and line break, so that the same digits inside
    // another number are not taken for it.
    const size_t version = bytes.find("\t490\n");
    ASSERT_NE(version, std::string::npos);
    // Five characters replace five, the tab, three digits and the line break, so the rest of the
    // file keeps its place and the version is the only difference.
    bytes.replace(version, 5, "\t491\n");
    // The script reads this variable by reference, so the next import is given the changed file.
    answer = dir.file("later.scn");
    writeBytes(answer, bytes);
    // The count is taken after the first import, which may itself have changed the entities; only
    // the refused import must leave it alone.
    const int before = scenario->entities.nbElem();
    press(dialog, "bt_scnImport");
    EXPECT_EQ(shown("error"), (Lines{"Importer|Cannot Import Scenario!"}));
    EXPECT_EQ(scenario->entities.nbElem(), before);
}

TEST_F(ScenarioDialogTest, TheGroupActionCountsItsModifications)
{
    for (const char* name : {"A", "B", "C"})
        addEntity(name)->showName = 1;
    TScnProp* dialog = openOn("tab_entities");
    ASSERT_NE(dialog, nullptr);
    showPage(dialog, "tab_filters");
    // The report counts selected entities and modifications separately. The word modification
    // takes its plural from the number, so 0 and 1 keep the singular, while entities is fixed.
    const struct {
        const char* name;
        int selected;
        const char* report;
    } cases[] = {
        {"none", 0, "0 selected entities\n0 modification performed"},
        {"one", 1, "1 selected entities\n1 modification performed"},
        {"three", 3, "3 selected entities\n3 modifications performed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scenario->unselectAll(kAnyType);
        int row = 0;
        for (EntRep* entity : scenario->entities) {
            // The flag is set again in each round, since the round before has switched it off. An
            // entity that already had the wanted value would leave nothing to modify.
            entity->showName = 1;
            // The first entities of the list are selected, as many as the case asks for: with 1 it
            // is A alone.
            if (row++ < c.selected)
                entity->select(1);
        }
        control<QCheckBox>(dialog, "ga_dname")->setChecked(false);
        press(dialog, "ga_apply");
        EXPECT_EQ(shown("inform").back(), std::string("Done|") + c.report);
    }
}

TEST_F(ScenarioDialogTest, TheGroupActionSetsSymbolsAndCopiesBehaviours)
{
    EntRep* source = addEntity("A");
    EntRep* target = addEntity("B");
    TexBitmap symbol;
    symbol.id = 7;
    std::snprintf(symbol.name, sizeof symbol.name, "%s", "Frigate");
    // The table gets a copy made with new, as the local symbol ends with the test function.
    database().symbols2525b.addElem(new TexBitmap(symbol), MULTIPLE);
    TScnProp* dialog = openOn("tab_entities");
    ASSERT_NE(dialog, nullptr);
    showPage(dialog, "tab_filters");
    choose(control<QComboBox>(dialog, "ga_symbType"), "2525B");
    // Choosing the symbol type fills the second box with the names of that type's table, here the
    // one symbol added above.
    EXPECT_EQ(items(control<QComboBox>(dialog, "cb_symbValue")), (std::vector<std::string>{"Frigate"}));
    EXPECT_TRUE(usable(dialog, "cb_symbValue"));
    control<QCheckBox>(dialog, "ga_symChange")->setChecked(true);
    target->select(1);
    source->select(1);
    type(dialog, "tf_cent", "A");
    press(dialog, "ga_apply");
    EXPECT_EQ(target->symbType, 5);
    // What is stored is the symbol's id, 7, and not its row in the box, which would be 0.
    EXPECT_EQ(target->symbValue, 7);
    EXPECT_EQ(textOf(dialog, "tf_cent"), "");
    // There are three modifications for two entities because one entity can be changed in more
    // than one way by the same press.
    EXPECT_EQ(shown("inform").back(), "Done|2 selected entities\n3 modifications performed");
    // A type without a table of its own empties the second box and disables it, so no value of the
    // former type can be applied by mistake.
    choose(control<QComboBox>(dialog, "ga_symbType"), "Dot");
    EXPECT_FALSE(usable(dialog, "cb_symbValue"));
    EXPECT_EQ(control<QComboBox>(dialog, "cb_symbValue")->count(), 0);
    database().symbols2525b.clean(-1);
}

// Logics, knowledge and models are copied independently, each by its own box. The two cases
// between them have each box once ticked and once not, so a box tied to the wrong list would fail
// one of them.
TEST_F(ScenarioDialogTest, TheNamedEntityLendsWhatTheBoxesSayToTheSelected)
{
    const struct {
        const char* name;
        bool logics, knowledge, models;
    } cases[] = {{"logics", true, false, false}, {"knowledge and models", false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both entities are made anew in each round, so the target's lists start empty and the
        // counts come from this round's copy alone.
        EntRep* source = addEntity("Src");
        EntRep* target = addEntity("Dst");
        auto* logic = new EntLogkRep(source);
        logic->setName("Patrol");
        source->logics.add(logic);
        auto* knowledge = new EntKnowRep(source);
        knowledge->setName("Rules");
        source->knowledge.add(knowledge);
        auto* model = new EntModlRep(source);
        model->setName("Engine");
        source->models.add(model);
        TScnProp* dialog = openOn("tab_entities");
        ASSERT_NE(dialog, nullptr);
        showPage(dialog, "tab_filters");
        control<QCheckBox>(dialog, "cb_clogk")->setChecked(c.logics);
        control<QCheckBox>(dialog, "cb_cknow")->setChecked(c.knowledge);
        control<QCheckBox>(dialog, "cb_cmodl")->setChecked(c.models);
        // The source is selected along with the target. It must be passed over as a receiver, or
        // it would end up with its own logic twice.
        source->select(1);
        target->select(1);
        type(dialog, "tf_cent", "Src");
        press(dialog, "ga_apply");
        EXPECT_EQ(target->logics.nbElem(), c.logics ? 1 : 0);
        EXPECT_EQ(target->knowledge.nbElem(), c.knowledge ? 1 : 0);
        EXPECT_EQ(target->models.nbElem(), c.models ? 1 : 0);
        EXPECT_EQ(source->logics.nbElem(), 1) << "the source keeps its own";
        EXPECT_EQ(textOf(dialog, "tf_cent"), "");
        // The dialog is closed before the entities it lists are removed.
        press(dialog, "btn_Cancel");
        scenario->removeEntity(source);
        scenario->removeEntity(target);
    }
}

TEST_F(ScenarioDialogTest, TheSliderPreviewsAShiftThatCancelPutsBack)
{
    setDate(*scenario, 2024, 6, 1, 12);
    const std::time_t saved = scenario->date.timeValue();
    TScnProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(usable(dialog, "tb_timeOffScale"));
    // The shift is the slider's position times the unit in seconds: -3 minutes is -180. A month
    // counts as 30.25 days, and 30.25 times 86400 gives 2613600.
    const struct {
        const char* unit;
        int reach;
        int position;
        long shift;
    } cases[] = {{"Seconds", 60, 5, 5},       {"Minutes", 60, -3, -180}, {"Hours", 12, 2, 7200},
                 {"Days", 31, 1, 86400},     {"Months", 12, 1, 2613600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        choose(control<QComboBox>(dialog, "cb_timeOffUnit"), c.unit);
        EXPECT_EQ(slider(dialog)->minimum(), -c.reach);
        EXPECT_EQ(slider(dialog)->maximum(), c.reach);
        slider(dialog)->setValue(c.position);
        EXPECT_EQ(scenario->date.timeValue(), saved + c.shift);
        // Back at 0 the date must be exactly the saved one. Each preview is thus reckoned from the
        // saved date and not from the last preview, or the rounds would add up.
        slider(dialog)->setValue(0);
        EXPECT_EQ(scenario->date.timeValue(), saved);
    }
    choose(control<QComboBox>(dialog, "cb_timeOffUnit"), "Hours");
    // This preview is left standing on purpose: noon plus two hours shows as 14:00:00, and Cancel
    // then has to undo it.
    slider(dialog)->setValue(2);
    EXPECT_EQ(textOf(dialog, "tf_time"), "14:00:00");
    press(dialog, "btn_Cancel");
    EXPECT_EQ(scenario->date.timeValue(), saved);
    EXPECT_EQ(scenario->date.hour(), 12);
}

// Apply, a time preview and its undo settle the entities again: plan points of entities and
// catalog entries move to the features they hang on.
TEST_F(ScenarioDialogTest, ApplyAndTheTimePreviewBringHookedPlanPointsToTheirFeatures)
{
    setDate(*scenario, 2024, 6, 1, 12);
    EntRep* tank = addEntityTo(scenario, "Tank");
    EntRep* entry = scenario->copyToCatalog(tank, "Spare");
    ASSERT_NE(entry, nullptr);
    TestFeature feature(2, "Track");
    feature.id = 7;
    std::vector<PlanPoint*> points;
    // One point hangs on an entity and one on a catalog entry, as both holders have to be settled.
    for (EntRep* holder : {tank, entry}) {
        auto* point = new PlanPoint("Goal");
        holder->newPlanPoint(point);
        point->hook = &feature;
        points.push_back(point);
    }
    TScnProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"Apply", [&] { press(dialog, "btn_Apply"); }},
        {"preview", [&] { slider(dialog)->setValue(2); }},
        {"Cancel", [&] { press(dialog, "btn_Cancel"); }},
    };
    // The feature moves before each step, to x 200, 300 and 400 with y twice as large. A step that
    // settled nothing would leave the points at the former place and fail.
    double x = 100.0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        x += 100.0;
        feature.position = WCoord(WC_XYZ, x, 2 * x, 0.0);
        step.act();
        for (PlanPoint* point : points) {
            EXPECT_DOUBLE_EQ(point->position.x, x);
            EXPECT_DOUBLE_EQ(point->position.y, 2 * x);
        }
    }
    // The feature is local to the test while the points live on with their holders, so the hooks
    // are cut before it is destroyed.
    for (PlanPoint* point : points)
        point->hook = nullptr;
}

TEST_F(ScenarioDialogTest, AShiftBeyondThirtyTwoBitsIsComputedWhole)
{
    setDate(*scenario, 2024, 6, 1, 12);
    TScnProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // 69 times 12 months of 2613600 seconds is 2164060800, just above the 32-bit limit of
    // 2147483647. Computed in 32 bits it would wrap to a negative shift and give a date long
    // before 2024, not one at the upper end.
    type(dialog, "tf_timeOffValue", "69");
    choose(control<QComboBox>(dialog, "cb_timeOffUnit"), "Months");
    // The log is caught before the slider moves, as the move itself writes the message.
    TemporaryGuiLog log;
    slider(dialog)->setValue(12);
    EXPECT_EQ(scenario->date.timeValue(), INT32_MAX) << "the record's field is clamped";
    EXPECT_NE(log.text().find("beyond the date record's range"), std::string::npos) << log.text();
    press(dialog, "btn_Cancel");
}

// The offset controls need a date that is enabled, not taken from the wall clock and not close to
// the epoch. The UTC box is the opposite case and is usable with the wall clock only.
TEST_F(ScenarioDialogTest, TheOffsetNeedsAnEnabledTimeOffTheWallClock)
{
    const struct {
        const char* name;
        bool enabled;
        bool wall;
        bool nearEpoch;
        bool offset;
        bool utc;
    } cases[] = {{"enabled", true, false, false, true, false},
                 {"disabled", false, false, false, false, false},
                 {"a day from 1970", true, false, true, false, false},
                 {"wall clock", true, true, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDate(*scenario, 2024, 6, 1, 12);
        // One hour after the epoch, so the date lies within a day of 1970. The offset is then
        // disabled although the date is enabled, while the year field stays usable.
        if (c.nearEpoch)
            scenario->fillDate(3600);
        scenario->date.setEnabled(c.enabled ? 1 : 0);
        scenario->date.setWallClock(c.wall ? 1 : 0);
        TScnProp* dialog = open();
        ASSERT_NE(dialog, nullptr);
        for (const char* name : {"lb_timeOffValue", "tf_timeOffValue", "cb_timeOffUnit", "tb_timeOffScale"})
            EXPECT_EQ(usable(dialog, name), c.offset) << name;
        EXPECT_EQ(usable(dialog, "cb_utcClock"), c.utc);
        EXPECT_EQ(usable(dialog, "tf_year"), c.enabled && !c.wall);
        press(dialog, "btn_Cancel");
    }
}

TEST_F(ScenarioDialogTest, ADateAppliedIsNormalisedWithItsJulianDate)
{
    // 30 February runs over into March: by one day in the leap year 2024, giving 1 March, and by
    // two in 2023, giving 2 March. Julian days change at noon, so a midnight ends in .5.
    const struct {
        const char* year;
        int storedYear;
        int month;
        int day;
        double julian;
    } cases[] = {{"2024", 2024, 3, 1, 2460370.5}, {"2023", 2023, 3, 2, 2460005.5}};
    setDate(*scenario, 2024, 6, 1, 0);
    TScnProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        type(dialog, "tf_year", c.year);
        choose(control<QComboBox>(dialog, "cb_month"), "February");
        choose(control<QComboBox>(dialog, "cb_day"), "30");
        type(dialog, "tf_time", "00:00:00");
        press(dialog, "btn_Apply");
        EXPECT_EQ(scenario->date.year(), c.storedYear);
        EXPECT_EQ(scenario->date.month(), c.month);
        EXPECT_EQ(scenario->date.day(), c.day);
        EXPECT_DOUBLE_EQ(scenario->date.julian(), c.julian);
        // The dialog stays open after Apply and must show the normalised date, not the February
        // that was chosen.
        EXPECT_EQ(textOf(dialog, "cb_month"), "March");
    }
}

TEST_F(ScenarioDialogTest, AYearTheRecordCannotTakeIsRefused)
{
    setDate(*scenario, 2024, 6, 1, 0);
    TScnProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The values lie above the range, below it and far beyond it. Cut to 16 bits, 70000 would
    // become 4464 and pass as valid, so the number has to be checked as it was typed.
    for (const char* year : {"10000", "-5", "70000"}) {
        SCOPED_TRACE(year);
        type(dialog, "tf_year", year);
        press(dialog, "btn_Apply");
        EXPECT_EQ(scenario->date.year(), 2024);
        EXPECT_EQ(textOf(dialog, "tf_year"), "2024");
    }
    // One warning for each refused year; putting the old year back into the field must not raise
    // another.
    EXPECT_EQ(shown("warning").size(), 3u);
    EXPECT_EQ(shown("warning").back(), "Warning|The year must lie between 1 and 9999!");
}

// An empty year is no refusal, unlike the years out of range: it is stored as 0, the month and day
// keep their values, and the field stays empty instead of showing a 0.
TEST_F(ScenarioDialogTest, AnEmptyYearIsStoredAsZeroBeforeTheNormalisation)
{
    setDate(*scenario, 2024, 6, 1, 0);
    TScnProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_year", "");
    press(dialog, "btn_Apply");
    EXPECT_EQ(scenario->date.year(), 0);
    EXPECT_EQ(scenario->date.month(), 6);
    EXPECT_EQ(scenario->date.day(), 1);
    EXPECT_EQ(textOf(dialog, "tf_year"), "");
}

// The Reaction page with the scenario's own texts.
constexpr const char* kScenarioCommandCode =
    "// This code is called at User-Command activation.\n"
    "// To use 'my.command', see EvtData definition in runtime.h\n\n"
    "// Parameter is stored in char* 'my.command.value'\n\n"
    "  EvtData& my = *(EvtData*)_event->data;\n";

// A command consists of an order and an event of the same name, the event holding its callback
// code. Adding creates both and deleting removes both; an event added on the callback page stands
// alone.
TEST_F(ScenarioDialogTest, CommandsGetTheScenariosCallbackAndItsQuestions)
{
    TScnProp* dialog = openOn("tab_reactions");
    ASSERT_NE(dialog, nullptr);
    // The blank and the hyphen each become an underscore, so the name is stored as my_cmd_1, and
    // the lookups and the question use that form.
    type(dialog, "tf_ordName", "my cmd-1");
    press(dialog, "bt_ordUpdate");
    char name[] = "my_cmd_1";
    ASSERT_NE(scenario->orders.find(name), nullptr);
    ASSERT_NE(scenario->events.find(name), nullptr);
    EXPECT_STREQ(scenario->events.find(name)->text, kScenarioCommandCode);
    EXPECT_EQ(textOf(dialog, "cb_ordMenu"), "Scenario Menu");

    clickRow(listOf(dialog, "cl_ordList"), 0);
    messages.script({{1, 0}});
    press(dialog, "bt_ordDel");
    EXPECT_EQ(shown("question").back(), "|Delete Command: my_cmd_1?");
    EXPECT_EQ(scenario->orders.count(), 0);
    EXPECT_EQ(scenario->events.count(), 0);

    showPage(dialog, "tab_callbacks");
    type(dialog, "tf_Event", "alarm");
    press(dialog, "pb_EvtAdd");
    auto* code = control<TExtendEdit>(dialog, "EvtSrcCode");
    // The editor is told which class the code runs in, and a second one to fall back on, so a
    // scenario's event must name the scenario's classes.
    EXPECT_EQ(code->contextClass(), "Scenario");
    EXPECT_EQ(code->contextFallbackClass(), "Qx_Scenario");
    clickRow(listOf(dialog, "lb_EventList"), 0);
    messages.script({{1, 0}});
    press(dialog, "pb_EvtDel");
    EXPECT_EQ(shown("question").back(), "|Delete Event: alarm?");
    EXPECT_EQ(scenario->events.count(), 0);
}

TEST_F(ScenarioDialogTest, FactsAreTheScenariosAndAnUnlimitedOneShowsNoDuration)
{
    TScnProp* dialog = openOn("tab_reactions");
    ASSERT_NE(dialog, nullptr);
    showPage(dialog, "tb_facts");
    const struct {
        const char* fact;
        const char* mode;
        const char* line;
        const char* duration;
    } cases[] = {{"fuel", "Time Limit", "fuel - Brief: 30s", "30"}, {"ammo", "Unlimited", "ammo - Unlimited", ""}};
    QListWidget* list = listOf(dialog, "lb_FactList");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fact);
        type(dialog, "tf_fact", c.fact);
        choose(control<QComboBox>(dialog, "cb_factMode"), c.mode);
        // A duration is typed in both cases. The unlimited fact must drop it, so its line has no
        // seconds and the field is empty once its row is clicked.
        type(dialog, "tf_factDuration", "30");
        press(dialog, "pb_NewFact");
        char name[16];
        std::snprintf(name, sizeof name, "%s", c.fact);
        ASSERT_NE(scenario->facts.find(name), nullptr);
        EXPECT_EQ(scenario->facts.find(name)->scope, 7);
        // The row is looked up by its text, so the test does not depend on the order in which the
        // list shows the facts.
        const Lines shownRows = rows(list);
        const auto at = std::find(shownRows.begin(), shownRows.end(), c.line);
        ASSERT_NE(at, shownRows.end());
        clickRow(list, static_cast<int>(at - shownRows.begin()));
        EXPECT_EQ(textOf(dialog, "tf_factDuration"), c.duration);
        EXPECT_EQ(textOf(dialog, "cb_factMode"), c.mode);
    }
    // The last round left the row of ammo selected, so that is the fact the question has to name.
    messages.script({{1, 0}});
    press(dialog, "pb_DelFact");
    EXPECT_EQ(shown("question").back(), "|Delete Fact: ammo?");
}

TEST_F(ScenarioDialogTest, AParameterKindChangeResetsTheTimeSlider)
{
    setDate(*scenario, 2024, 6, 1, 0);
    TScnProp* dialog = openOn("tab_reactions");
    ASSERT_NE(dialog, nullptr);
    {
        // The slider is set without its signals, so no preview starts and only the position is
        // changed. The blocker ends with the inner block, before the kind is chosen, so the reset
        // itself runs with signals on.
        const QSignalBlocker quiet(slider(dialog));
        slider(dialog)->setValue(3);
    }
    choose(control<QComboBox>(dialog, "cb_ordValue"), "Static");
    EXPECT_EQ(slider(dialog)->value(), 0);
}

// Adds the help window to the dialog's fixture, whose scenario supplies the description.
class ScenarioHelpTest : public ScenarioDialogTest {
protected:
    // Shows the application's own help window and handles the pending events, so that its text is
    // in place when the caller reads it. Calling it again after a close shows the text for the
    // scenario current by then.
    QDialog* help()
    {
        QDialog* window = DialogRegistry::startupFormOf("TScnHelpProp");
        EXPECT_NE(window, nullptr);
        window->show();
        QApplication::processEvents();
        return window;
    }
    static std::string helpText(const QDialog* window)
    {
        return latin1(control<TExtendEdit>(window, "HelpDef")->toPlainText());
    }
};

TEST_F(ScenarioHelpTest, ItShowsTheDescriptionAndKeepsItsEditsToItself)
{
    scenario->desc.set("Harbour defence at dawn.", Base::defaultDescription());
    QDialog* window = help();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(latin1(window->windowTitle()), "Scenario Help Window");
    EXPECT_EQ(helpText(window), "Harbour defence at dawn.");
    EXPECT_EQ(control<QLabel>(window, "lb_info")->palette().color(QPalette::WindowText), QColor(0x00, 0x80, 0x80));
    // The editor takes typing, but the window has no way of storing it: the scenario's description
    // must be the same afterwards.
    QTest::keyClicks(control<TExtendEdit>(window, "HelpDef"), QStringLiteral("more"));
    EXPECT_STREQ(scenario->description(), "Harbour defence at dawn.");
    press(window, "Button1");
    EXPECT_FALSE(window->isVisible());

    // Without a scenario the window still opens, unlike the scenario dialog, and explains itself
    // in place of the description.
    currentScenario = nullptr;
    window = help();
    EXPECT_EQ(helpText(window), "No Description available. No scenario selected!");
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    currentScenario = scenario;
}

// What a form shows for a key: a caption or a hint.
std::string shownText(const QWidget* form, const char* key, int kind)
{
    // A key is either the form's own object name, which stands for its window title, or the name
    // of a control on it.
    const QWidget* component = form->objectName() == fromLatin1(key) ? form : control<QWidget>(form, key);
    // A missing control gives a text that equals no expected one, so the comparison fails with the
    // key named instead of following a null pointer.
    if (!component)
        return "no " + std::string(key);
    // Hints come first because every widget can have one, whatever its kind; only captions need
    // the distinctions below.
    if (kind == kHintWord)
        return latin1(component->toolTip());
    if (component == form)
        return latin1(form->windowTitle());
    if (auto* box = qobject_cast<const QGroupBox*>(component))
        return latin1(box->title());
    // A tab widget keeps its pages in an inner stack, so the tab widget is the page's grandparent.
    // The caption belongs to the tab and is found by the page's index. For other controls the cast
    // gives null and the last line answers.
    if (auto* tabs = qobject_cast<const QTabWidget*>(component->parentWidget()->parentWidget()))
        return latin1(tabs->tabText(tabs->indexOf(const_cast<QWidget*>(component))));
    return textOf(form, key);
}

TEST_F(ScenarioDialogTest, TheFormsShowTheTextsOfTheirSections)
{
    // The forms are built here and never shown, so the texts must be in place once the
    // constructors have run.
    TScnProp dialog;
    TScnHelpProp help;
    TSlctEntList entities;
    TBatchProp batch;
    TWindCell column;
    const struct {
        const QWidget* form;
        const char* key;
        int kind;
        const char* text;
    } cases[] = {
        {&dialog, "ScnProp", kLabelWord, "Scenario Properties"},
        {&dialog, "GroupBox5", kLabelWord, "Reference Time"},
        {&dialog, "gb_entlist", kLabelWord, "Current"},
        {&dialog, "tab_reactions", kLabelWord, "Reaction"},
        {&dialog, "TabSheet13", kLabelWord, " Help"},
        {&dialog, "cb_ordMenu", kLabelWord, "Scenario Menu"},
        {&dialog, "lb_timeOffValue", kLabelWord, "Offset Time by"},
        {&dialog, "ga_apply", kLabelWord, "Apply on Selected"},
        {&dialog, "pb_EntAdd", kHintWord, "Add a new Entity"},
        {&dialog, "tf_time", kHintWord, "Scenario Start Time"},
        {&dialog, "cb_symbValue", kHintWord, "This List comes from Data/Rsc/Ent_usr_symbol.def"},
        {&help, "ScnHelpProp", kLabelWord, "Scenario Help Window"},
        {&help, "lb_info", kLabelWord, "The text below will appear on the Diagram Panel when the Scenario is opened"},
        {&help, "Button1", kLabelWord, "Close"},
        {&entities, "gb", kLabelWord, "Available Entities"},
        {&batch, "BatchProp", kLabelWord, "Batch Properties"},
        {&batch, "GroupBox4", kLabelWord, "Scenario to Use"},
        {&batch, "Label3", kLabelWord, "Number of Runs"},
        {&batch, "TabSheet5", kLabelWord, "Initialization"},
        {&column, "WindCell", kLabelWord, "Wind Column Property Window"},
        {&column, "ut_press", kLabelWord, "hPa"},
        {&column, "bt_cancel", kLabelWord, "Close"},
        {&column, "bt_update", kHintWord, "Update the Selected line"},
        {&column, "tf_temp", kHintWord, "In Celcius"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownText(c.form, c.key, c.kind), c.text) << c.key;
}

// Loads a table that lacks the forms' sections. Each label and hint must then fall back to its own
// key, and each miss must be written to the log with its kind, key and form.
TEST_F(ScenarioDialogTest, WithoutItsSectionEachKeyShowsItselfAndEachMissIsLogged)
{
    TempDir dir;
    const std::string table = dir.file("texts.xml");
    writeBytes(table, "1\n<Class Other>\n0\n");
    // The old texts are cleared first, as anything left from them would hide a miss. The forms are
    // built only after the new table is loaded, since they take their texts while being built.
    wording().clear();
    ASSERT_EQ(wording().load(table.c_str()), 1);
    TemporaryGuiLog log;
    {
        TScnProp dialog;
        TScnHelpProp help;
        TBatchProp batch;
        TWindCell column;
        const struct {
            const QWidget* form;
            const char* key;
            int kind;
        } cases[] = {{&dialog, "ScnProp", kLabelWord}, {&dialog, "btn_OK", kLabelWord}, {&dialog, "GroupBox21", kLabelWord},
                     {&dialog, "pb_EvtDel", kHintWord}, {&help, "ScnHelpProp", kLabelWord}, {&help, "Button1", kLabelWord},
                     {&batch, "BatchProp", kLabelWord}, {&batch, "GroupBox1", kLabelWord}, {&batch, "TabSheet2", kLabelWord},
                     {&column, "WindCell", kLabelWord}, {&column, "bt_apply", kLabelWord}, {&column, "bt_toAll", kLabelWord},
                     {&column, "tf_force", kHintWord}, {&column, "tf_press", kHintWord}};
        // The column titles and the update button's caption are the form's own.
        const QTreeWidgetItem* titles = control<QTreeWidget>(&column, "lv_list")->headerItem();
        EXPECT_EQ(latin1(titles->text(0)), "Altitude");
        EXPECT_EQ(latin1(titles->text(4)), "Pressure");
        EXPECT_EQ(latin1(control<QPushButton>(&column, "bt_update")->text()), "Update");
        // Two things in the wind column form do not come from the table, its column titles and the
        // update button's caption, which is why they are checked apart from these keys.
        for (const auto& c : cases)
            EXPECT_EQ(shownText(c.form, c.key, c.kind), c.key);
    }
    const std::string lines = log.text();
    // The line break ends each expected message, so a form whose name merely begins the same way
    // does not match.
    for (const char* miss : {"Label btn_OK in ScnProp", "Hint pb_EvtDel in ScnProp", "Label lb_info in ScnHelpProp",
                             "Label GroupBox3 in BatchProp", "Label ut_temp in WindCell", "Hint bt_update in WindCell"})
        EXPECT_NE(lines.find(std::string("Translator: Cannot find ") + miss + "\n"), std::string::npos) << miss;
    // The texts are shared by all forms, so the English ones are loaded again for the tests that
    // follow.
    ASSERT_TRUE(loadEnglishTexts());
}

}  // namespace
