// The menus of the scenarios folder and of a scenario's entities and catalog folders on the real
// main window: what a right click offers for the selection, and what the chosen commands make
// of the database.

#include <gtest/gtest.h>

#include <QMenu>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/NamedText.h"
#include "core/forms/FileChooser.h"
#include "database/TypeIds.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "DiagramMenus.h"

namespace {

using Captions = std::vector<std::string>;

// Tests here share one pattern. workspace.diagramMode picks the folder whose menu is tested (1002
// for the scenarios, 1027 for a scenario's entities, 1029 for its catalog), selectOnly sets the
// selection, and openAt or a real right click then builds the popup. Items are looked up by tag
// and picked. Mode and selection must be set before the popup is opened, because its items depend
// on both.
class ScenarioMenusWindowTest : public DiagramMenusTest {
protected:
    void SetUp() override
    {
        DiagramMenusTest::SetUp();
        shared = std::string(getDataDir()) + "/shared";
        // Files left by an earlier test would show up in the import list. The folder is not made
        // again here, so it stays missing until shareScenario, shareEntity or touch creates it;
        // remove_all accepts a path that does not exist.
        std::filesystem::remove_all(shared);
    }
    ScnRep* scenario(int index) { return database().scenarios[index]; }
    // Clears the selection in both places that hold one, the list of scenarios and the contents of
    // the current scenario, before selecting the given objects. An empty list leaves nothing
    // selected, which is how the tests ask for the empty-space menu.
    void selectOnly(std::initializer_list<Base*> objects)
    {
        for (ScnRep* listed : database().scenarios)
            listed->select(0);
        if (currentScenario)
            currentScenario->unselectAll(1112);
        for (Base* object : objects)
            object->select(1);
    }
    // A scenario written to the shared folder under a file name of its own.
    void shareScenario(const char* name, const std::string& fileName)
    {
        ScnRep written(&database());
        written.setName(name);
        // SetUp has removed the folder, so the first call makes it and later calls find it there.
        std::filesystem::create_directories(shared);
        // The file is written under the scenario's own name and only then renamed, so the name
        // inside can differ from the file name: "R&D.scn" still holds "Reef". A failed assertion
        // leaves this helper only; the calling test goes on.
        ASSERT_EQ(written.exportScn((shared + "/" + name + ".scn").c_str()), 1);
        if (fileName != std::string(name) + ".scn")
            std::filesystem::rename(shared + "/" + name + ".scn", shared + "/" + fileName);
    }
    static void touch(const std::string& path)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a menu lists it. Its content is no valid scenario, which also makes it usable as a
        // broken file.
        std::ofstream(path) << "x";
    }
    // A point of the pane where the shown folder finds the object.
    static QPoint pointOn(Base* object)
    {
        // Tries every second pixel of an 800 x 700 area, row by row, and returns the first hit.
        for (int y = 0; y < 700; y += 2)
            for (int x = 0; x < 800; x += 2) {
                // The hit test follows the shown folder: mode 1002 asks the database, and every
                // other mode asks the current scenario, which must then not be null.
                Base* hit = workspace.diagramMode == 1002 ? database().pointedBy(x, y, kAnyType)
                                                          : currentScenario->diagramHit(x, y, ScnRep::kKeepSelection);
                if (hit == object)
                    return {x, y};
            }
        // This failure does not stop the test, which carries on with the point (0, 0).
        ADD_FAILURE() << "no point on " << object->name;
        return {};
    }
    const PopupItem& importMenu()
    {
        const PopupItem* menu = popupDiag().findItem(2000);
        EXPECT_NE(menu, nullptr);
        // Returned by reference, so it has to outlive the call. It lets a test without an import
        // item fail on its expectations instead of dereferencing null.
        static const PopupItem none;
        return menu ? *menu : none;
    }

    std::string shared;
};

TEST_F(ScenarioMenusWindowTest, TheScenariosFolderOffersWhatTheSelectionAllows)
{
    ScnRep* alpha = scenario(0);
    auto* bravo = new ScnRep(&database());
    bravo->setName("Bravo");
    database().addScenario(bravo);
    // Adding a scenario leaves the current one unchanged. The cases below rely on that, as item
    // 1028 is offered for a scenario that is not current.
    ASSERT_EQ(currentScenario, alpha);
    workspace.diagramMode = 1002;

    // The real right click on the other scenario selects it.
    database().arrangeScenarios();
    // Starting from alpha shows that the click itself moves the selection: with alpha still
    // selected, 1028 would be absent.
    selectOnly({alpha});
    rightClick(pointOn(bravo));
    QMenu& menu = *main().popupMenu();
    ASSERT_TRUE(menu.isVisible());
    EXPECT_NE(actionOf(menu, 1028), nullptr);
    const std::vector<int> single = topTags();
    // Compares the first four tags in order; the last one is checked separately, and what lies
    // between is left open.
    EXPECT_EQ(std::vector<int>(single.begin(), single.begin() + 4), (std::vector<int>{1011, 1028, 1006, 1010}));
    EXPECT_EQ(popupDiag().findItem(1011)->caption, std::string(namedText("lb_properties")) + "...");
    EXPECT_EQ(popupDiag().findItem(1011)->image, 18);
    EXPECT_EQ(single.back(), 1005);
    EXPECT_EQ(popupDiag().items().back()->image, 1);
    menu.hide();

    // Properties need exactly one selected scenario, and activation also needs it not to be the
    // current one. So alpha alone gives no 1028, bravo alone gives both, and the two together give
    // neither.
    const struct {
        std::vector<Base*> selected;
        bool activate, properties;
    } cases[] = {
        {{alpha}, false, true},
        {{bravo}, true, true},
        {{alpha, bravo}, false, false},
    };
    for (const auto& c : cases) {
        // The case holds a vector, which selectOnly does not take, so the empty call clears and
        // the loop selects.
        selectOnly({});
        for (Base* object : c.selected)
            object->select(1);
        openAt(10.0f, 10.0f);
        EXPECT_EQ(offers(1028), c.activate) << c.selected.size();
        EXPECT_EQ(offers(1011), c.properties) << c.selected.size();
        EXPECT_EQ(offers(1006), c.properties);
        EXPECT_TRUE(offers(1000)) << "copy";
        EXPECT_TRUE(offers(1005)) << "delete";
        // Tag 0 adds a scenario and belongs to the menu of empty space, so any selection hides it.
        EXPECT_FALSE(offers(0));
    }

    // Empty space: add, arrange and the shared files without the first ".scn".
    selectOnly({});
    openAt(10.0f, 10.0f);
    EXPECT_EQ(captionsOf(importMenu()), Captions{"..."}) << "a missing folder";
    // Only the first ".scn" is cut from a file name: "a.scn.scn" is listed as "a.scn" and
    // "b.scn.bak" as "b.bak". "c.lgk" has no ".scn" and is not listed.
    touch(shared + "/a.scn.scn");
    touch(shared + "/b.scn.bak");
    touch(shared + "/c.lgk");
    // The menu has to be opened again for the new files to appear in it.
    openAt(10.0f, 10.0f);
    EXPECT_EQ(topTags(), (std::vector<int>{0, 1029, 2000, 1023}));
    EXPECT_EQ(popupDiag().findItem(0)->caption,
              std::string(namedText("lb_add")) + " " + namedText("lb_scenario"));
    EXPECT_EQ(popupDiag().findItem(0)->image, 72);
    Captions listed = captionsOf(importMenu());
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed.back(), "...");
    EXPECT_EQ(importMenu().children.back()->tag, 15);
    EXPECT_EQ(importMenu().children.back()->image, 7);
    // The browse item is known to be last and is dropped; sorting then makes the check independent
    // of the order in which the files are listed.
    listed.pop_back();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (Captions{"a.scn", "b.bak"}));
}

TEST_F(ScenarioMenusWindowTest, ActivatingMakesThePickedScenarioCurrentAndArrangingStacksTheBoxes)
{
    ScnRep* alpha = scenario(0);
    auto* bravo = new ScnRep(&database());
    bravo->setName("Bravo");
    database().addScenario(bravo);
    workspace.diagramMode = 1002;
    selectOnly({bravo});
    // Enabled beforehand, so that finding it disabled later proves the pick did it. Clearing
    // viewStored serves the same purpose.
    main().setControlEnabled("sl_addnew", true);
    alpha->viewStored = 0;
    openAt(5.0f, 5.0f);
    pick(1028);
    EXPECT_EQ(alpha->viewStored, 1) << "the old scenario keeps its view";
    EXPECT_EQ(bravo->viewStored, 0);
    EXPECT_EQ(currentScenario, bravo);
    EXPECT_EQ(alpha->selected, 0);
    EXPECT_FALSE(enabled(main(), "sl_addnew"));
    EXPECT_EQ(workspace.diagramMode, 0) << "the scenario is shown";

    // Activating has left the mode at 0, so the scenarios folder must be shown again before its
    // menu can be opened.
    workspace.diagramMode = 1002;
    selectOnly({});
    openAt(5.0f, 5.0f);
    pick(1029);
    for (int i = 0; i < database().scenarios.nbElem(); ++i) {
        EXPECT_EQ(scenario(i)->boxX, 100);
        // The boxes share one column, 100 apart: index 0 lies at y 100, index 1 at y 200.
        EXPECT_EQ(scenario(i)->boxY, 100 + 100 * i);
    }
}

TEST_F(ScenarioMenusWindowTest, AnImportedScenarioIsReadFromItsListedFileAtThePointer)
{
    // A name of 90 characters has to come through the menu uncut, or its file could not be found
    // again.
    const std::string longName(90, 'L');
    shareScenario("Harbour", "Harbour.scn");
    shareScenario("Reef", "R&D.scn");
    shareScenario("Dunes", longName + ".scn");
    shareScenario("Old", "old.scn.bak");
    workspace.diagramMode = 1002;
    selectOnly({});
    const int before = database().scenarios.nbElem();
    // The caption comes from the file name and the scenario's name from the file's content. The
    // ampersand matters because Qt menu text treats it as a shortcut marker.
    const struct {
        std::string caption;
        const char* name;
        float x, y;
    } cases[] = {
        {"Harbour", "Harbour", 410.7f, 220.2f},
        {"R&D", "Reef", 30.0f, 40.0f},
        {longName, "Dunes", 50.0f, 60.0f},
        {"old.bak", "Old", 70.0f, 80.0f},
    };
    for (const auto& c : cases) {
        workspace.diagramMode = 1002;
        selectOnly({});
        openAt(c.x, c.y);
        const PopupItem* item = nullptr;
        for (const auto& listed : importMenu().children)
            if (listed->caption == c.caption)
                item = listed.get();
        ASSERT_NE(item, nullptr) << c.caption;
        popupDiag().click(popupDiag().build(), item);
        ASSERT_NE(currentScenario, nullptr);
        EXPECT_STREQ(currentScenario->name, c.name);
        // The pointer position is truncated, not rounded: 410.7 becomes 410.
        EXPECT_EQ(currentScenario->boxX, int(c.x));
        EXPECT_EQ(currentScenario->boxY, int(c.y));
    }
    EXPECT_EQ(database().scenarios.nbElem(), before + 4);

    // The browse item starts in the shared folder; a broken file makes nothing.
    touch(shared + "/broken.scn");
    // Answers the file chooser in place of a user and checks the folder and filter it was asked
    // with.
    ScriptedFiles chosen([&](const FileQuery& query) {
        EXPECT_EQ(query.folder, shared);
        EXPECT_EQ(query.filter, "Scenario (*.scn)");
        return shared + "/broken.scn";
    });
    workspace.diagramMode = 1002;
    selectOnly({});
    openAt(1.0f, 1.0f);
    pick(15);
    EXPECT_EQ(database().scenarios.nbElem(), before + 4);
}

// Adds one entity to the scenario, scout, and one to its catalog, entry, so each test starts with
// a catalog of one. The entities folder is shown at first; tests of the catalog switch the mode to
// 1029.
class EntityListMenuTest : public ScenarioMenusWindowTest {
protected:
    void SetUp() override
    {
        ScenarioMenusWindowTest::SetUp();
        scout = addEntity("Scout");
        scout->setType(14);
        entry = addEntity("Depot");
        currentScenario->moveToCatalog(entry, entry->name);
        workspace.diagramMode = 1027;
    }
    // An entity written to the shared entities folder under a file name of its own.
    void shareEntity(const char* name, const std::string& fileName)
    {
        EntRep written(currentScenario, 14);
        written.copyName(name, 0);
        const std::string folder = shared + "/entities";
        std::filesystem::create_directories(folder);
        ASSERT_EQ(written.exportFile((folder + "/" + fileName).c_str()), 1);
    }
    // Searches the scenario's own entities and not its catalog, so null is also the answer for an
    // entity that has been moved there.
    EntRep* entityNamed(const char* name)
    {
        for (EntRep* entity : currentScenario->entities)
            if (std::string(entity->name) == name)
                return entity;
        return nullptr;
    }

    EntRep* scout = nullptr;
    EntRep* entry = nullptr;
};

TEST_F(EntityListMenuTest, WithoutAScenarioTheMenuIsRefused)
{
    currentScenario = nullptr;
    rightClick({200, 200});
    EXPECT_TRUE(popupDiag().items().empty());
    EXPECT_FALSE(main().popupMenu()->isVisible());
    EXPECT_EQ(shown("error"), std::vector<std::string>{"|Create or Select a Scenario first!"});
}

TEST_F(EntityListMenuTest, OnlyAnEntityCanBeMovedOrCopiedToTheCatalog)
{
    currentScenario->arrangeEntities();
    selectOnly({});
    rightClick(pointOn(scout));
    QMenu& menu = *main().popupMenu();
    ASSERT_TRUE(menu.isVisible());
    // Tag 3 copies: scout stays where it is and the catalog grows from 1 to 2.
    choose(menu, actionOf(menu, 3));
    EXPECT_EQ(entityNamed("Scout"), scout) << "a copy stays in the scenario";
    ASSERT_EQ(currentScenario->catalog->nbElem(), 2);
    EXPECT_EQ(currentEntity, nullptr);

    selectOnly({scout});
    openAt(1.0f, 1.0f);
    for (int tag : {1011, 1006, 1010, 1005, 2, 3})
        EXPECT_TRUE(offers(tag)) << tag;
    // Tag 2 moves: the same object leaves the scenario's entities, takes type 63 and brings the
    // catalog to 3.
    pick(2);
    EXPECT_EQ(entityNamed("Scout"), nullptr);
    EXPECT_EQ(scout->type, 63);
    EXPECT_EQ(currentScenario->catalog->nbElem(), 3);

    workspace.diagramMode = 1029;
    selectOnly({entry});
    openAt(1.0f, 1.0f);
    EXPECT_TRUE(offers(1011));
    EXPECT_TRUE(offers(1005));
    EXPECT_FALSE(offers(2));
    EXPECT_FALSE(offers(3));
}

TEST_F(EntityListMenuTest, SelectAllInTheCatalogSelectsTheScenariosEntitiesOnly)
{
    EntRep* second = addEntity("Second");
    second->setType(14);
    workspace.diagramMode = 1029;
    selectOnly({});
    openAt(1.0f, 1.0f);
    EXPECT_EQ(topTags(), (std::vector<int>{0, 1029, 2000, 1023}));
    EXPECT_EQ(popupDiag().findItem(0)->image, 66);
    pick(1023);
    EXPECT_GT(second->selected, 0);
    EXPECT_EQ(entry->selected, 0);
    EXPECT_EQ(workspace.currentTool, 26);
    // The workspace is shared state, so the tool chosen by the command is put back for the tests
    // that follow.
    workspace.currentTool = 0;
}

TEST_F(EntityListMenuTest, AnImportedEntityIsReadFromTheSharedEntitiesAndPlacedAtThePointer)
{
    shareEntity("Sniper", "Sniper.ent");
    shareEntity("Medic", "M&M.ent");
    touch(shared + "/Elsewhere.ent");
    selectOnly({});
    openAt(123.9f, 77.2f);
    Captions listed = captionsOf(importMenu());
    EXPECT_EQ(listed.back(), "...");
    listed.pop_back();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (Captions{"M&M", "Sniper"}));
    // The item is found by its caption and clicked directly, without going through a tag.
    for (const auto& item : importMenu().children)
        if (item->caption == "M&M")
            popupDiag().click(popupDiag().build(), item.get());
    EntRep* medic = entityNamed("Medic");
    ASSERT_NE(medic, nullptr);
    EXPECT_EQ(medic->type, 14);
    EXPECT_EQ(medic->boxX, 123);
    EXPECT_EQ(medic->boxY, 77);

    // The browse item starts in the shared folder itself; in the catalog folder the imported
    // entity becomes a catalog entry.
    workspace.diagramMode = 1029;
    const int entries = currentScenario->catalog->nbElem();
    ScriptedFiles chosen([&](const FileQuery& query) {
        EXPECT_EQ(query.folder, shared);
        EXPECT_EQ(query.filter, "Entities (*.ent)");
        return shared + "/entities/Sniper.ent";
    });
    selectOnly({});
    openAt(40.0f, 50.0f);
    pick(15);
    // The entity was written with type 14. Imported while the catalog is shown, it is missing from
    // the scenario's entities and sits in the catalog with type 63.
    EXPECT_EQ(entityNamed("Sniper"), nullptr);
    ASSERT_EQ(currentScenario->catalog->nbElem(), entries + 1);
    EntRep* sniper = nullptr;
    for (EntRep* listed : *currentScenario->catalog)
        if (std::string(listed->name) == "Sniper")
            sniper = listed;
    ASSERT_NE(sniper, nullptr);
    EXPECT_EQ(sniper->type, 63);
    EXPECT_EQ(sniper->boxX, 40);
    EXPECT_EQ(sniper->boxY, 50);
}

} // namespace
