/*
 * Checks how the main window's show operations turn the current-object pointers into what is on
 * screen. A test sets one or more of these pointers, calls the matching operation and reads back
 * tabs, labels, toolbars and the diagram mode. The pointers are shared by the whole program, and
 * showing one kind of container can clear those of another, so the order of calls within a test
 * matters. The entity test also follows the selection into the block of bytes shared with the
 * simulation.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <string>
#include <vector>

#include "app/shell/TMainApp.h"
#include "database/Database.h"
#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "launch/UpdateBlock.h"
#include "database/SqlDbRep.h"
#include "model/behaviour/KnowList.h"
#include "database/CurrentObjects.h"
#include "interop/Networks.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/forms/TEntProp.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "workspace/WorkspaceState.h"
#include "tests/app/DatabaseWindow.h"

namespace {

class ShowOperationsTest : public DatabaseWindowTest {
protected:
    // Labels and tabs are compared with English wording, so a test is abandoned before its body
    // when the texts did not load.
    void SetUp() override { ASSERT_TRUE(texts.loaded); }
    void TearDown() override
    {
        // These can point into the test's database or at objects on a test's stack, so none may be
        // carried into the next test. They are only overwritten here, never followed.
        currentEntity = nullptr;
        currentLogic = nullptr;
        currentKnow = nullptr;
        currentAttachment = nullptr;
        currentModel = nullptr;
        currentGraph = nullptr;
        currentPattern = nullptr;
        currentNetworks = nullptr;
    }

    static std::vector<std::string> tabs(const QTabBar* row)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < row->count(); ++i)
            texts.push_back(latin1(row->tabText(i)));
        return texts;
    }
    std::string label(const char* name) { return latin1(window().findChild<QLabel*>(fromLatin1(name))->text()); }
    ScnRep* openScenario()
    {
        // Writes a database with the single scenario "Alpha" and opens it through the window,
        // which makes that scenario current.
        makeDatabase(dbFolder(), "A", {"Alpha"});
        EXPECT_EQ(window().openDatabase(dbFile("A").c_str(), 1), 1);
        return currentScenario;
    }

    EnglishTexts texts;
};

TEST_F(ShowOperationsTest, AnEmptyDatabaseShowsNothing)
{
    TMainApp& main = window();
    // A mode other than 0 is chosen because showing a diagram sets 0; a call that did more than
    // return would be noticed.
    diagramMode = 1002;
    const std::vector<std::string> before = tabs(main.MapControl);
    main.showScenario();
    EXPECT_EQ(currentScenario, nullptr);
    EXPECT_EQ(diagramMode, 1002);
    EXPECT_EQ(tabs(main.MapControl), before);
    diagramMode = 0;
}

// A stored view is used up by the first show: zoom 2.0 is applied and the flag falls to 0, so
// later shows leave the user's zoom alone.
TEST_F(ShowOperationsTest, AScenarioGetsItsTabsAndItsStoredViewOnce)
{
    ScnRep* scenario = openScenario();
    ASSERT_NE(scenario, nullptr);
    TMainApp& main = window();
    scenario->viewZoom = 2.0f;
    scenario->viewStored = 1;
    main.showScenario();
    const std::vector<std::string> mapTabs = tabs(main.MapControl);
    ASSERT_GE(mapTabs.size(), 8u);
    // Only the first eight tabs are fixed; more may follow them.
    EXPECT_EQ(std::vector<std::string>(mapTabs.begin(), mapTabs.begin() + 8),
              (std::vector<std::string>{"Terrain", "Features", "Meshes", "Winds", "Roads", "RNav", "HMI", "Welcome"}));
    EXPECT_EQ(tabs(main.DiagramControl), (std::vector<std::string>{"Description", "Scenario Log"}));
    EXPECT_EQ(label("lb_ScnSelected"), "Alpha");
    EXPECT_EQ(scenario->viewStored, 0);
    EXPECT_FLOAT_EQ(scenario->terrain->getZoom(), 2.0f);
    // Set to something other than the stored 2.0, so that applying the view a second time would
    // show.
    scenario->terrain->setZoom(1.0f);
    main.showScenario();
    EXPECT_FLOAT_EQ(scenario->terrain->getZoom(), 1.0f);
}

// The selection count rises with each show, but the name is posted only when the mailbox's name is
// empty.
TEST_F(ShowOperationsTest, AnEntityIsSelectedOnceMorePerShowAndPostedOnce)
{
    ScnRep* scenario = openScenario();
    ASSERT_NE(scenario, nullptr);
    TMainApp& main = window();
    auto* tank = new EntRep(scenario, 14);
    tank->copyName("Tank", 0);
    scenario->addEntity(tank, 1);
    const LinkBytes mailbox{updBlock, upd::kSize};
    // Reads the posted name and flag back as one text, such as "Tank 1".
    auto posted = [&mailbox] {
        char name[upd::kSelectionSize];
        mailbox.text(upd::kSelectionName, upd::kSelectionSize, name, sizeof name);
        return std::string(name) + " " + std::to_string(mailbox.int32(upd::kSelectionFlag));
    };
    currentEntity = tank;
    main.showEntity("");
    EXPECT_EQ(tank->selected, 1);
    EXPECT_EQ(posted(), "Tank 1");

    mailbox.setText(upd::kSelectionName, upd::kSelectionSize, nullptr); // the simulation took it
    mailbox.setInt32(upd::kSelectionFlag, 0);
    main.showEntity("");
    EXPECT_EQ(tank->selected, 2);
    EXPECT_EQ(label("lb_Ent"), "Entity");
    EXPECT_EQ(label("lb_EntSelected"), "Tank");
    EXPECT_EQ(tabs(main.DiagramControl), (std::vector<std::string>{"Logics", "Knowledge", "Models"}));
    EXPECT_EQ(posted(), "Tank 1");

    // Only the flag is cleared and the name stays, so a new post would turn the 0 back into 1.
    mailbox.setInt32(upd::kSelectionFlag, 0);
    main.showEntity("");
    EXPECT_EQ(posted(), "Tank 0") << "the mailbox holds the name: nothing is posted";

    main.DiagramControl->setCurrentIndex(2);
    // Naming another tab does not move the row: it stays at index 2, "Models", although
    // "Knowledge" is at index 1.
    main.showEntity("Knowledge");
    EXPECT_EQ(main.DiagramControl->currentIndex(), 2);

    currentEntity = &scenario->player;
    main.showEntity("");
    EXPECT_EQ(label("lb_Ent"), "Player");
}

TEST_F(ShowOperationsTest, TheWindowOpensAnEntityInItsPropertiesDialog)
{
    ScnRep* scenario = openScenario();
    ASSERT_NE(scenario, nullptr);
    TMainApp& main = window();
    auto* tank = new EntRep(scenario, 14);
    tank->copyName("Tank", 0);
    scenario->addEntity(tank, 1);
    DialogRegistry::openEntityDialog(tank);
    std::vector<TEntProp*> opened;
    // Searches the dialogs the window owns, which shows that the registry's call ended in this
    // window and made exactly one dialog for the entity.
    for (Form* form : main.dialogs.ownedDialogs())
        if (auto* dialog = dynamic_cast<TEntProp*>(form))
            opened.push_back(dialog);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->entity(), tank);
    EXPECT_TRUE(opened[0]->isVisible());
    main.dialogs.closeDesignDialogs();
}

TEST_F(ShowOperationsTest, AContainerIsTheOneCurrentDiagramAndLogicsAndKnowledgeTheCurrentItem)
{
    openScenario();
    TMainApp& main = window();
    Database& db = database();
    LogkRep* logic = db.logics.newLogic("Patrol");
    BaseObj* knowledge = db.knowledges.newKnow("Rules");
    SqlDbRep* schema = db.sqlDbs.create("Stock");

    diagramMode = 1005;
    // With no current logic the call changes nothing, so the mode set above survives.
    main.showLogic();
    EXPECT_EQ(diagramMode, 1005);

    currentLogic = logic;
    // Set alongside the logic to show that showing a logic drops the schema: only one container
    // stays current.
    currentSqlDb = schema;
    main.showLogic();
    EXPECT_EQ(diagramMode, 0);
    EXPECT_EQ(currentAttachment, logic);
    EXPECT_EQ(logic->selected, 1);
    EXPECT_EQ(currentSqlDb, nullptr);
    // Asks whether the toolbar would be visible if the window were, so the answer does not depend
    // on the window being on screen.
    EXPECT_TRUE(main.TB_Lgk->isVisibleTo(&main));

    currentKnow = knowledge;
    main.showKnowledge();
    EXPECT_EQ(currentAttachment, knowledge);
    EXPECT_EQ(currentLogic, nullptr);
    EXPECT_EQ(latin1(main.lb_Obj->text()), "Knowledge");

    // Emptied first, because unlike a logic or knowledge a schema must not become the current
    // attachment.
    currentAttachment = nullptr;
    currentSqlDb = schema;
    main.showSqlDb();
    EXPECT_EQ(currentAttachment, nullptr);
    EXPECT_EQ(currentKnow, nullptr);
    EXPECT_EQ(currentSqlDb, schema);
    EXPECT_TRUE(main.TB_Sql->isVisibleTo(&main));
    // TearDown does not reset this pointer, so the test does.
    currentSqlDb = nullptr;
}

TEST_F(ShowOperationsTest, ModelsAndGraphsLeaveTheCurrentItemAndAGraphKeepsTheEntity)
{
    ScnRep* scenario = openScenario();
    TMainApp& main = window();
    ModelRep model("Engine");
    GraphRep graph("Speeds");
    EntRep* tank = &scenario->player;

    currentModel = &model;
    main.showModel();
    EXPECT_EQ(diagramMode, 0);
    EXPECT_EQ(currentAttachment, nullptr);
    EXPECT_EQ(label("lb_Obj"), "Model");
    EXPECT_TRUE(main.TB_Mdl->isVisibleTo(&main));
    EXPECT_EQ(currentModel, &model);

    // An entity is set to show that a graph leaves it current while it replaces the model.
    currentEntity = tank;
    currentGraph = &graph;
    main.showGraph();
    EXPECT_EQ(currentEntity, tank);
    EXPECT_EQ(currentModel, nullptr);
    EXPECT_EQ(currentGraph, &graph);
    EXPECT_EQ(currentAttachment, nullptr);
    EXPECT_EQ(label("lb_Obj"), "Graph");
    EXPECT_FALSE(main.findChild<QToolButton*>(QStringLiteral("sl_pplot"))->isEnabled());
}

TEST_F(ShowOperationsTest, APatternNamesItsCurrentItemAndTheContainerUnselectClearsItsOwn)
{
    openScenario();
    TMainApp& main = window();
    PatternRep pattern("Wedge");
    LogkRep* outside = database().logics.newLogic("Patrol");
    // The attachment lies outside the pattern, so it is selected and its name, not the pattern's,
    // appears in the label.
    currentAttachment = outside;
    currentPattern = &pattern;
    main.showPattern();
    EXPECT_EQ(outside->selected, 1);
    EXPECT_EQ(label("lb_ObjSelected"), "Patrol");
    EXPECT_EQ(currentPattern, &pattern);
    EXPECT_TRUE(main.TB_Ptn->isVisibleTo(&main));

    // Now the pattern is its own current item: a selection made beforehand must be cleared by the
    // show, and the label falls back to the pattern's name.
    pattern.select(1);
    currentAttachment = &pattern;
    main.showPattern();
    EXPECT_EQ(pattern.selected, 0);
    EXPECT_EQ(label("lb_ObjSelected"), "Wedge");
}

TEST_F(ShowOperationsTest, NetworkSectionsSetTheShownSectionAndTheirTabs)
{
    openScenario();
    TMainApp& main = window();
    Networks& networks = database().networks;
    // Without current networks the call leaves the section at 0; the same call further down sets
    // it.
    main.showHla();
    EXPECT_EQ(networks.shownSection, 0);

    currentNetworks = &networks;
    main.showStanag();
    EXPECT_EQ(networks.shownSection, 125);
    main.showStanagDefinitions();
    EXPECT_EQ(networks.shownSection, 126);
    main.showHlaObjectModels();
    EXPECT_EQ(networks.shownSection, 90);
    main.showHla();
    EXPECT_EQ(networks.shownSection, 53);
    EXPECT_EQ(tabs(main.DiagramControl), (std::vector<std::string>{"SOM", "OMT"}));
    EXPECT_TRUE(main.TB_Hla->isVisibleTo(&main));
    main.showDis();
    EXPECT_EQ(networks.shownSection, 55);
    EXPECT_EQ(currentNetworks, &networks);
    // The section is stored in the database's networks, not in a pointer that TearDown clears, so
    // it is put back by hand.
    networks.shownSection = 0;
}

} // namespace
