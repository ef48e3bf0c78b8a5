// The menus of a shown logic or knowledge and of the catalogues of all logics and knowledge.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/MessageRecorder.h"
#include "core/Str.h"
#include "core/Wording.h"
#include "database/CutPaste.h"
#include "database/MainHooksRecorder.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/PopupDiag.h"
#include "workspace/WorkspaceState.h"
#include "../database/DiagramKinds.h"
#include "TestFiles.h"

namespace {

using Lines = std::vector<std::string>;

// A main window that records the commands the menus run.
class CommandRecorder : public MainHooksRecorder {
public:
    // Commands overridden in this class land here in call order. Those left to the base class
    // appear in its own calls list, so a test that wants both has to join the two.
    Lines commands;
    int backEnabled = 0;
    std::string chosenFile;  // what the file-open dialog answers
    Lines fileQueries;       // "<folder>|<filter>"
    // Filled in the same call that records the dialog name, so the last entry belongs to the
    // dialog opened last. The pointers are borrowed and compared by identity.
    std::vector<BWin*> dialogObjects;

    // Returns 1 so that an int override can note its line and report a nonzero result in one
    // expression.
    int record(const std::string& line)
    {
        commands.push_back(line);
        return 1;
    }
    // The leading blank lets the result be appended straight to a command name: at(-3, 12) gives "
    // -3 12".
    static std::string at(int x, int y) { return " " + std::to_string(x) + " " + std::to_string(y); }
    int newTask(int x, int y, const char*) override { return record("newTask" + at(x, y)); }
    int newState(int x, int y, const char*) override { return record("newState" + at(x, y)); }
    int newAction(int x, int y, const char*) override { return record("newAction" + at(x, y)); }
    int newChoice(int x, int y, const char*) override { return record("newChoice" + at(x, y)); }
    int newSynchro(int x, int y, const char*) override { return record("newSynchro" + at(x, y)); }
    int newSplitter(int x, int y, const char*) override { return record("newSplitter" + at(x, y)); }
    int newDelay(int x, int y, const char*) override { return record("newDelay" + at(x, y)); }
    int newWatcher(int x, int y, const char*) override { return record("newWatcher" + at(x, y)); }
    int newContext(int x, int y, const char*) override { return record("newContext" + at(x, y)); }
    int newLink(int x, int y, const char*) override { return record("newLink" + at(x, y)); }
    // The owner's name goes into the line so that a test can tell whether the note was meant for
    // the shown logic or the shown knowledge. The owner must not be null.
    int newTextNote(Base* owner, int x, int y) override
    {
        return record("newTextNote " + std::string(owner->name) + at(x, y));
    }
    // The first number in the line is the empty flag, ahead of the position, so "newGroup 1 -3 12"
    // is an empty group at -3, 12.
    int newGroup(int empty, int x, int y, const char*) override
    {
        return record("newGroup " + std::to_string(empty) + at(x, y));
    }
    int newRule(const char*) override { return record("newRule"); }
    int canGoBack() const override { return backEnabled; }
    void GoBack() override { record("GoBack"); }
    // The name is read from the global, so currentLogic has to be set before the window is asked
    // to show it. showKnowledge depends on currentKnow in the same way.
    void showLogic() override { record(std::string("showLogic ") + currentLogic->name); }
    void showKnowledge() override { record(std::string("showKnowledge ") + currentKnow->name); }
    void requestBranchRefresh(int type) override { record("branch " + std::to_string(type)); }
    void openPropertyDialog(const char* dialog, BWin* object) override
    {
        record(dialog);
        dialogObjects.push_back(object);
    }
    // The query is noted before the answer is returned, so even a browse that leads to nothing
    // leaves a trace to check.
    std::string askOpenFile(const char* folder, const char* filter) override
    {
        fileQueries.push_back(std::string(folder) + "|" + filter);
        return chosenFile;
    }
};

// The popup, the clipboard, the database and the current pointers are shared by the whole test
// program. Each test sets what it needs, and the destructor puts the shared state back so that the
// next test starts from an empty one.
class BehaviourMenusTest : public ::testing::Test {
protected:
    // Member initialisers run before this body, so startedUp_ already holds the old flag when
    // startingUp is set to 0. The wording is loaded first because the tests compare English
    // captions.
    BehaviourMenusTest()
    {
        wording().load(stagedPath("/Data/Resource/english.xml").c_str());
        freeGlobalStrings();
        startingUp = 0;
    }
    // A test's local logics, scenarios and clipboard objects are already destroyed when this runs.
    // The current pointers may therefore dangle and are just overwritten here. The recorders and
    // the temporary folder are members and still exist.
    ~BehaviourMenusTest() override
    {
        popup.clear();
        cutPaste.clear();
        workspace.diagramMode = 0;
        workspace.mousePos = {};
        currentLogic = nullptr;
        currentKnow = nullptr;
        currentScenario = nullptr;
        currentAttachment = nullptr;
        // The catalogued logics and knowledge go here, after the current pointers that may refer
        // to them have been dropped.
        database().clear();
        wording().clear();
        freeGlobalStrings();
        startingUp = startedUp_;
    }

    // One line per item: caption, tag and image; sub-items indented by two blanks.
    static void list(const std::vector<std::unique_ptr<PopupItem>>& items, const std::string& indent, Lines& lines)
    {
        for (const auto& item : items) {
            lines.push_back(indent + item->caption + "|" + std::to_string(item->tag) + "|" + std::to_string(item->image));
            // Children follow their parent directly, so an index into the finished list counts
            // sub-items too: with a sub-menu first, index 1 is its first child and not the second
            // top-level item.
            list(item->children, indent + "  ", lines);
        }
    }
    // Reads the items left by the last open and does not refresh them, so a change of state shows
    // up after the next open.
    Lines shown() const
    {
        Lines lines;
        list(popup.items(), "", lines);
        return lines;
    }
    // Mode 0 is the diagram of whichever logic or knowledge is current, 1005 the catalogue of
    // logics and 1016 that of knowledge. The null argument means that no object was clicked.
    void open(int mode)
    {
        workspace.diagramMode = mode;
        popup.showDiagramPopup(nullptr);
    }
    // Suits tags that occur once in the open menu. Where two items share a tag, as Player and the
    // first entity do under Give To, pickIn is needed.
    void pick(int tag) const
    {
        const PopupItem* item = popup.findItem(tag);
        // A failed assertion returns from this helper and not from the test, which keeps a null
        // item from reaching click.
        ASSERT_NE(item, nullptr) << tag;
        popup.click(popup.build(), item);
    }
    // The item of that caption in the sub-menu of the tag.
    void pickIn(int menu, const char* caption) const
    {
        const PopupItem* parent = popup.findItem(menu);
        ASSERT_NE(parent, nullptr) << menu;
        // The comparison is exact and respects case, so "player" and "Player" pick different items
        // even inside one sub-menu.
        for (const auto& item : parent->children)
            if (item->caption == caption) {
                popup.click(popup.build(), item.get());
                return;
            }
        ADD_FAILURE() << "no item " << caption;
    }
    // The name is set before the entity is inserted. The returned pointer lets the caller select
    // the entity or look at its lists.
    EntRep* addEntity(ScnRep& scenario, const char* name)
    {
        auto* entity = new EntRep(&scenario, 14);
        entity->copyName(name, 0);
        scenario.insertEntity(entity, 0);
        return entity;
    }

    // Must be initialised here and not in the constructor body, which overwrites the flag.
    int startedUp_ = startingUp;
    IdCounter ids;
    // Declared ahead of dataDir, whose initialiser needs the path. Destruction runs in reverse, so
    // the environment value goes before the folder does.
    TempDir data;
    // Points the data folder at the temporary one, so the shared files a menu lists are just those
    // a test has written under it.
    EnvironmentValue dataDir{"BRINDLEX_DATA", data.path().c_str()};
    CommandRecorder main;
    MessageRecorder messages;
    PopupDiag& popup = popupDiag();
};

// Each entry reads caption, tag, image, and -1 stands for none. The tags do not follow the display
// order: Watcher is 12 but stands between Delay, 7, and Text, 8. The leading separator is part of
// the block.
const Lines kPalette{"-|-1|-1",          "Add Task|0|14",      "Add State|1|85",   "Add Action|2|13",
                     "Add Transition|3|15", "Add Choice|4|9",  "Add Synchro|5|27", "Add Splitter|6|12",
                     "Add Delay|7|28",   "-|-1|-1",            "Add Watcher|12|93", "Add Text|8|86",
                     "Add Group|9|20"};
// This block ends the logic menu both at the top level and inside a group.
const Lines kDiagramWide{"-|-1|-1", "Relink|14|-1", "Make Document|10|92", "Print|1024|155", "Select All|1023|154"};

// Keeps the order of the parts, so a menu with optional blocks can still be compared as a whole,
// separators included.
Lines joined(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// ---------------------------------------------------------------------------------------
// The logic diagram

TEST_F(BehaviourMenusTest, ALogicAtItsTopLevelOffersItsPaletteAndGoesBackOnlyWithAScenarioAndTheBackButton)
{
    LogkRep logic("Patrol");
    currentLogic = &logic;
    open(0);
    EXPECT_EQ(shown(), joined({{"Edit Logic...|1006|122"}, kPalette, kDiagramWide}));

    // Go Back needs both conditions, so they are tried one at a time: the button without a
    // scenario gives nothing, both together put the item first, and the scenario without the
    // button removes it again.
    main.backEnabled = 1;
    open(0);
    EXPECT_EQ(shown().front(), "Edit Logic...|1006|122") << "no scenario";
    ScnRep scenario;
    currentScenario = &scenario;
    open(0);
    EXPECT_EQ(shown(), joined({{"Go Back|11|11", "Edit Logic...|1006|122"}, kPalette, kDiagramWide}));
    main.backEnabled = 0;
    open(0);
    EXPECT_EQ(shown().front(), "Edit Logic...|1006|122");
}

TEST_F(BehaviourMenusTest, InsideAGroupTheLogicMenuEditsTheGroupAndGoesUp)
{
    LogkRep logic("Patrol");
    currentLogic = &logic;
    // The group is created at the top level and then opened; from then on the menu is about the
    // group and not the logic.
    logic.openGroup(logic.newItem(7, 300, 100, "G1"));
    ScnRep scenario;
    currentScenario = &scenario;
    // Both conditions for Go Back hold here, so its absence from the expected list shows that an
    // open group suppresses it.
    main.backEnabled = 1;
    open(0);
    EXPECT_EQ(shown(), joined({{"Edit Group...|1006|122"}, kPalette, {"-|-1|-1", "Up|1007|8", "Ungroup|1009|-1"},
                               kDiagramWide}));
}

TEST_F(BehaviourMenusTest, EachDiagramPastesOnlyTheKindsItHolds)
{
    LogkRep logic("Patrol");
    KnowRep knowledge;
    CntxtRep* context = knowledge.contexts.newContext(&knowledge, 100, 100, "Watch");
    // The type is that of the object in the clipboard, and each flag says whether that diagram
    // offers Paste for it. Type 71 fits both a logic and a knowledge, and the last three rows fit
    // nowhere.
    const struct {
        int type;
        bool logic, knowledge, context;
    } rows[] = {
        {5, true, false, false},  {70, true, false, false}, {73, true, false, false}, {6, true, false, false},
        {8, true, false, false},  {9, true, false, false},  {10, true, false, false}, {11, true, false, false},
        {13, true, false, false}, {71, true, true, false},  {7, true, false, false},  {29, false, true, false},
        {30, false, false, true}, {1, false, false, false}, {28, false, false, false}, {14, false, false, false},
    };
    for (const auto& row : rows) {
        PlainObj copied(row.type, "Copied");
        cutPaste.clear();
        cutPaste.add(&copied);
        currentLogic = &logic;
        open(0);
        EXPECT_EQ(popup.findItem(PopupMenu::kPaste) != nullptr, row.logic) << row.type;
        // Mode 0 serves both diagrams, so one current pointer is set at a time to make clear which
        // menu is being asked for.
        currentLogic = nullptr;
        currentKnow = &knowledge;
        context->open = 0;
        open(0);
        EXPECT_EQ(popup.findItem(PopupMenu::kPaste) != nullptr, row.knowledge) << row.type;
        // The same knowledge now shows the inside of its context, which takes other kinds: type 29
        // is refused here and type 30 accepted, the reverse of the level above.
        context->open = 1;
        open(0);
        EXPECT_EQ(popup.findItem(PopupMenu::kPaste) != nullptr, row.context) << row.type;
        currentKnow = nullptr;
        // Emptied while the copied object still exists, since it goes out of scope at the end of
        // this pass.
        cutPaste.clear();
    }
    // With nothing in the clipboard there is no Paste, even for a logic that accepts most of the
    // kinds above.
    currentLogic = &logic;
    open(0);
    EXPECT_EQ(popup.findItem(PopupMenu::kPaste), nullptr);
}

TEST_F(BehaviourMenusTest, TheLogicCommandsActAtThePointerTruncatedTowardZero)
{
    LogkRep logic("Patrol");
    currentLogic = &logic;
    // The values tell truncation from the other conversions: -3.7 must give -3 where rounding down
    // gives -4, and 12.9 must give 12 where rounding to nearest gives 13.
    workspace.mousePos = {-3.7f, 12.9f};
    const struct {
        int tag;
        const char* command;
    } rows[] = {
        {0, "newTask -3 12"},     {1, "newState -3 12"},    {2, "newAction -3 12"},
        {3, "newLink -3 12"},     {4, "newChoice -3 12"},   {5, "newSynchro -3 12"},
        {6, "newSplitter -3 12"}, {7, "newDelay -3 12"},    {12, "newWatcher -3 12"},
        {8, "newTextNote Patrol -3 12"}, {9, "newGroup 1 -3 12"}, {10, "makeDocument"},
        {1024, "printDiagram"},
    };
    for (const auto& row : rows) {
        open(0);
        // Both lists are cleared after opening, so what is compared stems from the click alone.
        main.commands.clear();
        main.calls.clear();
        pick(row.tag);
        // makeDocument and printDiagram are not overridden above and arrive through the base
        // class's list. Comparing the joined lines with a single entry also proves that a click
        // runs no second command.
        Lines done = main.commands;
        done.insert(done.end(), main.calls.begin(), main.calls.end());
        EXPECT_EQ(done, Lines{row.command}) << row.tag;
    }

    main.backEnabled = 1;
    ScnRep scenario;
    currentScenario = &scenario;
    open(0);
    main.commands.clear();
    pick(11);
    EXPECT_EQ(main.commands, Lines{"GoBack"});

    // Relink ties the links again and repaints.
    BaseObj* task = logic.newItem(5, 0, 0, "Move");
    // Gives Relink a link to work on; both of its ends are the same task.
    logic.newLink(8, task, 0, task, 1, "Again");
    open(0);
    pick(14);
    // The count covers the test from its start, so it also shows that none of the earlier commands
    // repainted.
    EXPECT_EQ(main.repaints, 1);

    open(0);
    main.commands.clear();
    pick(PopupMenu::kProperties);
    EXPECT_EQ(main.commands, Lines{"TLogkProp"});
    EXPECT_EQ(main.dialogObjects.back(), &logic);
}

TEST_F(BehaviourMenusTest, EditingInsideAGroupMakesTheOpenGroupTheAttachmentAndGoingUpIsTheWindowsCommand)
{
    LogkRep logic("Patrol");
    currentLogic = &logic;
    BaseObj* group = logic.newItem(7, 300, 100, "G1");
    logic.openGroup(group);
    open(0);
    pick(PopupMenu::kProperties);
    EXPECT_EQ(currentAttachment, group);
    EXPECT_EQ(main.commands, Lines{"TGroupProp"});
    EXPECT_EQ(main.dialogObjects.back(), group);

    // No reopening is needed, because the items stay in place after a click.
    pick(1007);
    EXPECT_EQ(main.calls, Lines{"sl_grpupClick"});

    // A click after the logic is gone does nothing.
    open(0);
    // The menu was opened while the logic was current and still holds its items, so the check has
    // to happen when the item is clicked.
    currentLogic = nullptr;
    main.commands.clear();
    pick(0);
    EXPECT_TRUE(main.commands.empty());
}

// ---------------------------------------------------------------------------------------
// The knowledge diagram

TEST_F(BehaviourMenusTest, TheKnowledgeMenuDependsOnItsOpenContextAndPastesWhatFitsThere)
{
    KnowRep knowledge;
    knowledge.rename("Rules", 0);
    currentKnow = &knowledge;
    // Truncation again: 40.6 gives 40, and -7.2 gives -7 and not -8.
    workspace.mousePos = {40.6f, -7.2f};
    open(0);
    EXPECT_EQ(shown(), (Lines{"Edit Knowledge...|1006|122", "-|-1|-1", "Add Context|0|35", "Add Text|2|86",
                              "Select All|1023|154"}));
    // Tags are read per diagram: 0 adds a context here and a task in a logic, and 2 adds a text
    // here but an action there. The three picks share one opening.
    pick(0);
    pick(2);
    pick(PopupMenu::kProperties);
    EXPECT_EQ(main.commands, (Lines{"newContext 40 -7", "newTextNote Rules 40 -7", "TKnowProp"}));

    CntxtRep* context = knowledge.contexts.newContext(&knowledge, 100, 100, "Watch");
    // Opening the context swaps the whole menu: rules can be added, Up appears, and Select All is
    // gone.
    context->open = 1;
    open(0);
    EXPECT_EQ(shown(), (Lines{"Edit Context...|1006|122", "-|-1|-1", "Add Rule|1|36", "-|-1|-1", "Up|1007|8"}));
    PlainObj rule(RuleRep::kType, "R1");
    cutPaste.add(&rule);
    open(0);
    // Paste comes directly after the edit item and ahead of the separator.
    EXPECT_EQ(shown()[1], "Paste|1002|31");

    main.commands.clear();
    pick(1);
    pick(PopupMenu::kProperties);
    pick(1007);
    EXPECT_EQ(main.commands, (Lines{"newRule", "TContextProp"}));
    EXPECT_EQ(main.dialogObjects.back(), context);
    EXPECT_EQ(currentAttachment, context);
    EXPECT_EQ(main.calls, Lines{"sl_grpupClick"});
    // The rule is a local of this test and is gone before the fixture's destructor runs, so the
    // clipboard is emptied while it still exists.
    cutPaste.clear();
}

// ---------------------------------------------------------------------------------------
// The catalogues

TEST_F(BehaviourMenusTest, ASelectedLogicIsGivenToThePlayerTheSelectedEntitiesOrAnyOfTheFirstHundred)
{
    LogkRep* logic = database().logics.newLogic("Patrol");
    logic->select(1);
    open(1005);
    // The first separator belongs to Give To, so a menu without that sub-menu equals this list
    // from index 1. Indexes 1 to 3 need a single selected logic, and the part from index 4 remains
    // for several.
    const Lines rest{"-|-1|-1", "Properties...|1011|18", "Open...|1006|-1", "Rename...|1010|-1", "-|-1|-1",
                     "-|-1|-1", "Copy|1000|30", "Duplicate|1003|-1", "Delete!|1005|1"};
    EXPECT_EQ(shown(), Lines(rest.begin() + 1, rest.end())) << "no scenario, no give-to";

    ScnRep scenario;
    currentScenario = &scenario;
    // Two entities more than the menu takes, so that the cut after the hundredth is visible.
    for (int i = 0; i < 102; ++i)
        addEntity(scenario, ("E" + std::to_string(1000 + i)).c_str());
    open(1005);
    Lines menu = shown();
    // Give To, Player, 100 entities and the 9 remaining lines make 111.
    ASSERT_EQ(menu.size(), 1 + 1 + 100 + rest.size());
    EXPECT_EQ(Lines(menu.begin(), menu.begin() + 4),
              (Lines{"Give To|3000|-1", "  Player|3001|-1", "  E1000|3001|-1", "  E1001|3002|-1"}));
    // E1000 stands at index 2 with tag 3001, so E1099 is at 2 + 99 = 101 with tag 3001 + 99 =
    // 3100. Player shares 3001 with the first entity, so the tag alone does not identify the
    // receiver.
    EXPECT_EQ(menu[101], "  E1099|3100|-1");
    EXPECT_EQ(Lines(menu.begin() + 102, menu.end()), rest);

    // One selected entity is enough to replace the list of entities by a single item for the
    // selection.
    scenario.entities[5]->select(1);
    open(1005);
    menu = shown();
    EXPECT_EQ(Lines(menu.begin(), menu.begin() + 4),
              (Lines{"Give To|3000|-1", "  Player|3001|-1", "  Selected Entities|9999|-1", "-|-1|-1"}));

    // A disabled logic keeps the rest of its menu; two selected logics lose the single ones.
    logic->disabled = 1;
    open(1005);
    EXPECT_EQ(shown(), Lines(rest.begin() + 1, rest.end()));
    logic->disabled = 0;
    database().logics.newLogic("Guard")->select(1);
    open(1005);
    menu = shown();
    // Index 3 of the menu is the separator that closes Give To. Properties, Open and Rename are
    // missing after it, so the next line already matches index 4 of rest.
    EXPECT_EQ(Lines(menu.begin() + 4, menu.end()), Lines(rest.begin() + 4, rest.end()));
}

TEST_F(BehaviourMenusTest, GivingGoesByTheEntityTheItemStandsForNotByItsCaption)
{
    LogkRep* logic = database().logics.newLogic("Patrol");
    logic->select(1);
    ScnRep scenario;
    currentScenario = &scenario;
    // Awkward names on purpose: one contains an ampersand, the other differs from the fixed Player
    // item just by case.
    EntRep* ampersand = addEntity(scenario, "A&B");
    EntRep* namedPlayer = addEntity(scenario, "player");
    open(1005);
    pickIn(3000, "A&B");
    pickIn(3000, "player");
    pickIn(3000, "Player");
    EXPECT_EQ(ampersand->logics.nbElem(), 1);
    EXPECT_EQ(namedPlayer->logics.nbElem(), 1);
    EXPECT_EQ(scenario.player.logics.nbElem(), 1);
    // One refresh for each of the three gifts. No receiver had the logic before, so no question
    // was asked either.
    EXPECT_EQ(main.refreshes, 3);
    EXPECT_TRUE(messages.of("question").empty());
}

TEST_F(BehaviourMenusTest, GivingToTheSelectedEntitiesStacksTheLogicsAndSkipsAnEntityThatSaysNo)
{
    LogkRep* logic = database().logics.newLogic("Patrol");
    LogkRep* other = database().logics.newLogic("Guard");
    ScnRep scenario;
    currentScenario = &scenario;
    EntRep* first = addEntity(scenario, "A");
    EntRep* second = addEntity(scenario, "B");
    EntRep* unselected = addEntity(scenario, "C");
    // The first entity holds a different logic and the second the very one to be given, so the
    // click adds a logic to the one and raises the duplicate question for the other.
    first->addLogic(other, 1, 0, 0);
    second->addLogic(logic, 1, 0, 0);
    const int firstY = static_cast<BhvRep*>(first->logics[0])->y;
    first->select(1);
    second->select(1);
    logic->select(1);
    // One scripted answer is enough, because a single entity raises the question. The 0 declines
    // it.
    messages.script({{0, 0}});
    open(1005);
    pick(9999);
    ASSERT_EQ(first->logics.nbElem(), 2);
    // The first entity held one logic before the click, so the new one gets a y that is 30 x 1 +
    // 100 = 130 larger.
    EXPECT_EQ(static_cast<BhvRep*>(first->logics[1])->y - firstY, 130) << "30 x 1 + 100";
    EXPECT_EQ(second->logics.nbElem(), 1);
    EXPECT_EQ(unselected->logics.nbElem(), 0);
    EXPECT_EQ(messages.shown("question"), Lines{"Duplicate|Entity <B> already has Logic <Patrol>\nAdd another one?"});
    // The gift to the whole selection costs one refresh, not one per entity.
    EXPECT_EQ(main.refreshes, 1);

    // Knowledge is given without an offset.
    KnowRep* knowledge = database().knowledges.newKnow("Rules");
    knowledge->select(1);
    open(1016);
    pick(9999);
    ASSERT_EQ(first->knowledge.nbElem(), 1);
    ASSERT_EQ(second->knowledge.nbElem(), 1);
    // The entities hold two logics and one logic by now, so equal y values show that the number of
    // logics plays no part for knowledge.
    EXPECT_EQ(static_cast<BhvRep*>(first->knowledge[0])->y, static_cast<BhvRep*>(second->knowledge[0])->y);
}

TEST_F(BehaviourMenusTest, EmptySpaceOffersOnlyTheSharedFilesOfTheCataloguesExtension)
{
    // This is just a path; the folder itself is created further down, after the menu has been
    // checked without it.
    const std::string shared = data.file("shared");
    open(1005);
    const Lines logicMenu{"Add Logic|0|71", "Add Folder|1|87", "Import|2000|-1", "  ...|15|7", "Rearrange|1029|-1",
                          "Select All|1023|154"};
    EXPECT_EQ(shown(), logicMenu) << "no shared folder";
    std::filesystem::create_directories(shared);
    open(1005);
    EXPECT_EQ(shown(), logicMenu) << "an empty shared folder";

    // The names test the extension match: a.lgk.bak fits neither catalogue, and d.lgk.knw counts
    // as knowledge and loses just its last extension, giving "d.lgk". b is written before a but
    // listed after it.
    for (const char* name : {"b.lgk", "a.lgk.bak", "a.lgk", "c.knw", "d.lgk.knw", "e&f.lgk"})
        std::ofstream(shared + "/" + name) << "x";
    open(1005);
    // File tags count up from 2000, so the first file shares its tag with the Import item above
    // it.
    EXPECT_EQ(shown(), (Lines{"Add Logic|0|71", "Add Folder|1|87", "Import|2000|-1", "  a|2000|71", "  b|2001|71",
                              "  e&f|2002|71", "  ...|15|7", "Rearrange|1029|-1", "Select All|1023|154"}));

    // A logic in the clipboard does not bring Paste into the catalogue of knowledge; a knowledge
    // does, further down.
    LogkRep copied("Copied");
    cutPaste.add(&copied);
    open(1016);
    EXPECT_EQ(shown(), (Lines{"Add Knowledge|0|70", "Import|2000|-1", "  c|2000|70", "  d.lgk|2001|70",
                              "  ...|15|7", "Select All|1023|154"}));
    cutPaste.clear();
    KnowRep knowledge;
    cutPaste.add(&knowledge);
    open(1016);
    // Index 5 follows Add Knowledge, Import, its two files and the browse item, which puts Paste
    // right before Select All.
    EXPECT_EQ(shown()[5], "Paste|1002|31");
    cutPaste.clear();
}

TEST_F(BehaviourMenusTest, TheCatalogueCommandsOfEmptySpace)
{
    workspace.mousePos = {250.8f, 75.1f};
    open(1005);
    pick(1);
    open(1005);
    pick(1);
    // The second Add Folder leaves the count at one, yet the menu still refreshes after it, hence
    // two refreshes below.
    ASSERT_EQ(database().logics.folders.folders.nbElem(), 1);
    const VFolder* folder = database().logics.folders.folders[0];
    EXPECT_STREQ(folder->name, "???");
    EXPECT_EQ(folder->x, 250);
    EXPECT_EQ(folder->y, 75);
    EXPECT_EQ(main.refreshes, 2);

    // A cancelled browse does nothing, not even a refresh.
    open(1005);
    pick(15);
    EXPECT_EQ(main.fileQueries, Lines{data.file("shared") + "|Logic (*.lgk)"});
    EXPECT_EQ(main.refreshes, 2);
    open(1016);
    pick(15);
    EXPECT_EQ(main.fileQueries.back(), data.file("shared") + "|Knowledge (*.knw)");

    LogkRep* patrol = database().logics.newLogic("Zulu");
    database().logics.newLogic("Alpha");
    // Moves the icon far to the right, so that a new layout must give it a smaller x. The variable
    // holds the logic named Zulu.
    patrol->iconX = 900;
    open(1005);
    pick(1029);
    EXPECT_LT(patrol->iconX, 900) << "laid out again in rows";
    EXPECT_EQ(main.refreshes, 3);
}

TEST_F(BehaviourMenusTest, TheCommandsOfOneSelectedDefinition)
{
    LogkRep* logic = database().logics.newLogic("Patrol");
    logic->select(1);
    open(1005);
    pick(1011);
    EXPECT_EQ(currentLogic, logic);
    EXPECT_EQ(main.commands, Lines{"TLogkProp"});

    // Reset so that the later check proves that Open makes the logic current by itself.
    currentLogic = nullptr;
    main.nameAnswer = "Scout";
    open(1005);
    pick(1010);
    EXPECT_STREQ(logic->name, "Scout");
    EXPECT_EQ(main.nameDialogTypes, std::vector<int>{LogkRep::kType});
    // A null answer cancels the name dialog, and the name must stay as it was.
    main.nameAnswer = nullptr;
    open(1005);
    pick(1010);
    EXPECT_STREQ(logic->name, "Scout");
    // The properties dialog at the front is skipped. The two renames, one of them cancelled, leave
    // two branch refreshes between them.
    EXPECT_EQ(Lines(main.commands.begin() + 1, main.commands.end()), (Lines{"branch 1", "branch 1"}));

    open(1005);
    pick(1006);
    EXPECT_EQ(currentLogic, logic);
    // Opening also takes the logic out of the selection.
    EXPECT_EQ(logic->selected, 0);
    EXPECT_EQ(main.commands.back(), "showLogic Scout");

    KnowRep* knowledge = database().knowledges.newKnow("Rules");
    knowledge->select(1);
    open(1016);
    pick(1011);
    pick(1006);
    EXPECT_EQ(currentKnow, knowledge);
    EXPECT_EQ(Lines(main.commands.end() - 2, main.commands.end()), (Lines{"TKnowProp", "showKnowledge Rules"}));
}

TEST_F(BehaviourMenusTest, DeleteAsksTheWindowForEachSelectedLogicInTurn)
{
    LogkRep* first = database().logics.newLogic("Patrol");
    LogkRep* second = database().logics.newLogic("Guard");
    first->select(1);
    second->select(1);
    open(1005);
    pick(1005);
    EXPECT_EQ(main.calls, (Lines{"sel_del", "sel_del"}));
    // Reading both logics after the click relies on sel_del being merely recorded here, so they
    // still exist.
    EXPECT_EQ(first->selected + second->selected, 0);
    EXPECT_EQ(currentLogic, nullptr);
    EXPECT_EQ(main.refreshes, 2);
}

} // namespace
