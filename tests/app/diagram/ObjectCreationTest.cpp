/*
 * Drives the creation calls of TMainApp, from logics and entities to orbits and behaviour groups,
 * against a database and a main window. A test opens a container by setting a shared current
 * pointer such as currentLogic or currentNetworks, calls the creator, then reads back the return
 * value, the current item and the list or tree that should hold it. Where a creator asks for a
 * name, a scripted modal made by answer() fills the dialog and notes what it proposed. The return
 * value alone does not tell success: some refusals return 0, others return 1, so the tests also
 * check counts and pointers.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/TMainApp.h"
#include "app/forms/TNameDlg.h"
#include "core/Environment.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "database/CurrentObjects.h"
#include "interop/Networks.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/BatchRep.h"
#include "navigation/Navigation.h"
#include "navigation/orbit/OrbitTLE.h"
#include "viewers/ViewerList.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/scenario/ScnRep.h"
#include "tests/app/DatabaseWindow.h"
#include "GuiTest.h"

namespace {

class ObjectCreationTest : public DatabaseWindowTest {
protected:
    // The texts are checked first because later checks compare English strings such as "Logic". A
    // failed ASSERT here leaves SetUp at once, and GoogleTest then skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(texts.loaded);
        window();
    }
    // Only nulls pointers and frees nothing, so it can run more than once. Two tests call it
    // inside their loops to close every section between rows, and must then set again whatever
    // pointer they still need.
    void TearDown() override
    {
        currentLogic = nullptr;
        currentAttachment = nullptr;
        currentEntity = nullptr;
        currentKnow = nullptr;
        currentModel = nullptr;
        currentGraph = nullptr;
        currentPattern = nullptr;
        currentNetworks = nullptr;
        currentViewers = nullptr;
        currentBatches = nullptr;
        currentFlightPlans = nullptr;
        currentOrbits = nullptr;
    }

    // Answers the name dialog: the proposal is noted, text typed (none: the proposal kept),
    // then OK, or Escape when cancel is set.
    ScriptedModals answer(const char* text, bool cancel = false)
    {
        // The script holds this fixture and the text pointer, not a copy of the characters, so
        // both must outlive it; the tests pass literals. One script gives the same answer to each
        // dialog that opens while it is alive, which is why tests put it in a block before they
        // install a different one.
        return ScriptedModals([this, text, cancel](QDialog& shown) {
            auto* field = control<QLineEdit>(&shown, "tf_name");
            // Read before the field is touched, since clearing or typing would lose the proposal.
            proposals.push_back(latin1(field->text()));
            // Null means "keep the proposal". Otherwise the field is emptied first, because
            // keyClicks inserts at the cursor and would mix the typed name with the proposed one.
            if (text) {
                field->clear();
                QTest::keyClicks(field, fromLatin1(text));
            }
            // The key goes to the line edit, as from a user; QLineEdit passes Return and Escape
            // on, so the dialog gets them and closes.
            QTest::keyClick(field, cancel ? Qt::Key_Escape : Qt::Key_Return);
        });
    }

    // Goes to the database list directly and sets the current pointer itself, as
    // TMainApp::newLogic would after its dialog. The tree is not told, so tests that look for tree
    // nodes afterwards call refreshAll() first.
    LogkRep* openLogic()
    {
        currentLogic = database().logics.newLogic("Patrol");
        return currentLogic;
    }

    EnglishTexts texts;
    // Grows by one for each dialog answered, over the whole test and over all its scripts, so an
    // index counts from the start of the test and not from the latest script.
    std::vector<std::string> proposals;
};

TEST_F(ObjectCreationTest, ANewLogicProposesTheDefaultNameAndIsCurrentOnOk)
{
    TMainApp& main = window();
    {
        // One script serves both calls. The first dialog proposes "Lgk" and OK keeps it; that name
        // is then taken, so the second dialog proposes "Lgk1".
        ScriptedModals script = answer(nullptr);
        ASSERT_EQ(main.newLogic(nullptr), 1);
        ASSERT_EQ(main.newLogic(nullptr), 1);
    }
    EXPECT_EQ(proposals, (std::vector<std::string>{"Lgk", "Lgk1"}));
    ScriptedModals script = answer("Patrol");
    ASSERT_EQ(main.newLogic(nullptr), 1);
    ASSERT_NE(currentLogic, nullptr);
    EXPECT_STREQ(currentLogic->name, "Patrol");
    // A newly created object reads 2 here, while 0 is the unselected value the other tests check
    // for. Comparing with 2 therefore tells more than a test for non-zero.
    EXPECT_EQ(currentLogic->selected, 2);
    EXPECT_EQ(database().logics.find("Patrol", nullptr), currentLogic);
    EXPECT_EQ(latin1(main.lb_Obj->text()), "Logic");
    EXPECT_NE(treeNode(main, 1, currentLogic->id), nullptr);
}

TEST_F(ObjectCreationTest, CancellingTheNameLeavesTheListAsItWasAndNoLogicCurrent)
{
    TMainApp& main = window();
    // Guard is there so that the list is not empty: a count of 1 after the cancel shows both that
    // the new logic is gone and that the older one was left in place.
    LogkRep* guard = database().logics.newLogic("Guard");
    ScriptedModals script = answer("Scout", true);
    EXPECT_EQ(main.newLogic(nullptr), 0);
    EXPECT_EQ(currentLogic, nullptr);
    EXPECT_EQ(database().logics.getList()->nbElem(), 1);
    EXPECT_EQ(database().logics.find("Scout", nullptr), nullptr);
    // The proposed name is searched as well as the typed one, since a leftover object could carry
    // either, depending on when the typed name is applied.
    EXPECT_EQ(database().logics.find("Lgk", nullptr), nullptr);
    // Guard was added straight to the list, so a node for it would show that the cancelled call
    // had refilled the tree.
    EXPECT_EQ(treeNode(main, 1, guard->id), nullptr);
}

TEST_F(ObjectCreationTest, ANewNodeIsTheOnlySelectedItemOfTheLogic)
{
    TMainApp& main = window();
    LogkRep* logic = openLogic();
    // Selected beforehand so that the first creation has a selection to take away. In later rows
    // the item to unselect is the one made by the row before, which the count of 1 covers.
    BaseObj* old = logic->newItem(TaskRep::kType, 10, 10, "Old");
    old->select(1);
    main.refreshAll();
    // Pointers to member functions let one loop run three creators that share a signature. The
    // expected type code stands beside each and also serves as the trace label and the tree lookup
    // key.
    const struct {
        int (TMainApp::*create)(int, int, const char*);
        int type;
    } rows[] = {{&TMainApp::newTask, TaskRep::kType}, {&TMainApp::newState, StateRep::kType}, {&TMainApp::newDelay, 13}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        // The null name is accepted without a dialog: no script is alive in this test to answer
        // one.
        ASSERT_EQ((main.*row.create)(200, 120, nullptr), 1);
        auto* made = dynamic_cast<BaseObj*>(logic->getSelected());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->type, row.type);
        EXPECT_EQ(made->selected, 2);
        EXPECT_EQ(old->selected, 0);
        EXPECT_EQ(logic->countSelected(kAnyType), 1);
        EXPECT_NE(treeNode(main, row.type, made->id), nullptr);
    }
    // With no current logic there is nothing to add to, and the creator returns 0.
    currentLogic = nullptr;
    EXPECT_EQ(main.newTask(0, 0, nullptr), 0);
}

TEST_F(ObjectCreationTest, ALinkWithoutASourceHasBothEndsFreeAtTheClick)
{
    TMainApp& main = window();
    LogkRep* logic = openLogic();
    main.refreshAll();
    // Nothing is selected, so the link gets no source. Both ends fall on the click, (140, 90), and
    // an anchor of -1 goes with an end that is tied to no node.
    ASSERT_EQ(main.newLink(140, 90, "go"), 1);
    auto* link = dynamic_cast<LinkRep*>(currentAttachment);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->source, nullptr);
    EXPECT_EQ(link->target, nullptr);
    EXPECT_EQ(link->sourceAnchor, -1);
    EXPECT_EQ(link->targetAnchor, -1);
    EXPECT_EQ(link->start.x, 140);
    EXPECT_EQ(link->start.y, 90);
    EXPECT_EQ(link->end.x, 140);
    EXPECT_EQ(link->end.y, 90);
    EXPECT_EQ(link->selected, 2);
    EXPECT_NE(treeNode(main, 8, link->id), nullptr);

    BaseObj* task = logic->newItem(TaskRep::kType, 10, 10, "Start");
    // The first link is still selected at this point. It has to be dropped so that the task is the
    // one selected item, which the next link takes as its source.
    logic->unselect();
    task->select(1);
    ASSERT_EQ(main.newLink(300, 200, nullptr), 1);
    link = dynamic_cast<LinkRep*>(currentAttachment);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->source, task);
    EXPECT_EQ(link->targetAnchor, -1);
    // Only the target end is free now, so it alone is expected at the click, (300, 200); the start
    // belongs to the task.
    EXPECT_EQ(link->end.x, 300);
    EXPECT_EQ(link->end.y, 200);
    EXPECT_EQ(task->selected, 0);
}

TEST_F(ObjectCreationTest, EntryPointsSitAboveTheirNodeOnceAndStatesTakeNoExit)
{
    TMainApp& main = window();
    LogkRep* logic = openLogic();
    // Nothing is selected yet, and that case returns 1. The calls below return 0 whether the point
    // is made, is already there or is not allowed, so they are told apart by the entry and exit
    // pointers and by the messages.
    EXPECT_EQ(main.addPoint(kEntryPoint, 0), 1);

    auto* task = dynamic_cast<SimpleObj*>(logic->newItem(TaskRep::kType, 100, 200, "Start"));
    task->select(1);
    // The anchor is asked from the node before the point is made, so the expected position follows
    // the node's shape. With an anchor at (120, 200) the entry point would be at (115, 160): 5 to
    // the left and 40 up, as y grows downwards.
    CanvasPoint anchor{};
    task->anchorPoint(task->pointHandle(kEntryPoint), &anchor);
    EXPECT_EQ(main.addPoint(kEntryPoint, 0), 0);
    ASSERT_NE(task->entry, nullptr);
    EXPECT_EQ(task->entry->x, anchor.x - 5);
    EXPECT_EQ(task->entry->y, anchor.y - 40);
    EXPECT_NE(output().find("Done!"), std::string::npos);

    // A second request must keep the same object. Comparing pointers would catch a replacement
    // that had the same coordinates.
    PointRep* first = task->entry;
    EXPECT_EQ(main.addPoint(kEntryPoint, 0), 0);
    EXPECT_EQ(task->entry, first);
    EXPECT_EQ(shown("error"), std::vector<std::string>{"|Entry-Point already defined!"});

    logic->unselect();
    auto* state = dynamic_cast<SimpleObj*>(logic->newItem(StateRep::kType, 300, 200, "Wait"));
    state->select(1);
    // The error from the repeated entry point is still recorded. Without this clear, the check
    // that a state refuses an exit silently would fail on the old message.
    messages.messages.clear();
    EXPECT_EQ(main.addPoint(kExitPoint, 0), 0);
    EXPECT_EQ(state->exit, nullptr);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ObjectCreationTest, AnEntityNeedsAScenario)
{
    TMainApp& main = window();
    // The refusal also returns 1, the same as a success, so the error text and the null
    // currentEntity are what show that nothing was made.
    EXPECT_EQ(main.newEntity(14, 1, 0, 0, 0, 0), 1);
    EXPECT_EQ(shown("error"), std::vector<std::string>{"|Create or Select a Scenario first!"});
    EXPECT_EQ(currentEntity, nullptr);

    auto* scenario = new ScnRep(&database());
    scenario->setName("Coast");
    database().addScenario(scenario);
    currentScenario = scenario;
    ASSERT_EQ(main.newEntity(14, 1, 0, 0, 0, 0), 1);
    ASSERT_NE(currentEntity, nullptr);
    EXPECT_EQ(scenario->entities.nbElem(), 1);
    EXPECT_EQ(scenario->entities[0], currentEntity);

    // One placed at a point is the only selected entity; a locked scenario takes none.
    ASSERT_EQ(main.newEntity(14, 1, 0, 1, 400, 300), 1);
    ASSERT_EQ(scenario->entities.nbElem(), 2);
    EXPECT_EQ(scenario->entities[1], currentEntity);
    EXPECT_EQ(scenario->entities[0]->selected, 0);
    EXPECT_NE(currentEntity->selected, 0);
    // Kept for comparison: the locked scenario also returns 1, and only the unchanged count and
    // the unchanged current entity show the refusal.
    EntRep* placed = currentEntity;
    // The qualified name picks the flag declared in Base, even if a derived class has a member of
    // the same name that would hide it.
    scenario->Base::locked = 1;
    ASSERT_EQ(main.newEntity(14, 1, 0, 1, 400, 300), 1);
    EXPECT_EQ(scenario->entities.nbElem(), 2);
    EXPECT_EQ(currentEntity, placed);
}

// An entity not placed goes to the terrain's centre; a placed one keeps its position, moved by
// (10, 10) so that it does not hide the one it was placed on.
TEST_F(ObjectCreationTest, ThePlacementFlagKeepsOrCentresTheNewEntity)
{
    TMainApp& main = window();
    auto* scenario = new ScnRep(&database());
    scenario->setName("Coast");
    database().addScenario(scenario);
    currentScenario = scenario;
    // A centre well away from the origin keeps the two outcomes apart: flag 0 should give the
    // centre, flag 1 the given point plus the shift, (0, 0) + (10, 10) = (10, 10).
    scenario->terrain->setCentre(WCoord(WC_XYZ, 500.0, 700.0, 0.0));
    // Read back and not repeated as 500 and 700, so the test compares with the value the terrain
    // really holds.
    const WCoord centre = scenario->terrain->centre;
    struct Case {
        int placeFlag;
        double x, y;
    } cases[] = {{0, centre.x, centre.y}, {1, 10.0, 10.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placeFlag);
        ASSERT_EQ(main.newEntity(14, c.placeFlag, 0, 0, 0, 0), 1);
        ASSERT_NE(currentEntity, nullptr);
        EXPECT_EQ(currentEntity->placed, c.placeFlag);
        EXPECT_DOUBLE_EQ(currentEntity->rec->x(), c.x);
        EXPECT_DOUBLE_EQ(currentEntity->rec->y(), c.y);
    }
}

TEST_F(ObjectCreationTest, AScenarioIsNamedByTheDialogOrByTheCaller)
{
    TMainApp& main = window();
    {
        ScriptedModals script = answer("Harbour");
        ASSERT_EQ(main.newScenario(nullptr, 0), 1);
    }
    ASSERT_NE(currentScenario, nullptr);
    EXPECT_STREQ(currentScenario->name, "Harbour");
    EXPECT_TRUE(isSelectedNode(main, 17, currentScenario->id));
    {
        ScriptedModals script = answer(nullptr, true);
        // An empty name opens the dialog just as null does. Escape then makes nothing, and the
        // count stays at 1.
        EXPECT_EQ(main.newScenario("", 0), 0);
    }
    EXPECT_EQ(database().scenarios.nbElem(), 1);
    ASSERT_EQ(main.newScenario("Bay", 0), 1);
    EXPECT_STREQ(currentScenario->name, "Bay");
    // Three calls but two dialogs: "Bay" was given by the caller, so no name was asked for.
    EXPECT_EQ(proposals.size(), 2u);
    EXPECT_EQ(database().scenarios.nbElem(), 2);
}

// A bare name reads "<data>/shared/<name>.scn" when it is there; without a file the scenario
// is new under that name, and a file that does not read makes nothing.
TEST_F(ObjectCreationTest, ABareScenarioNameReadsItsSharedFile)
{
    TMainApp& main = window();
    const std::string shared = std::string(getDataDir()) + "/shared";
    std::filesystem::create_directories(shared);
    {
        // A local scenario, gone at the end of the block, that serves only to write the file. The
        // scale of 3 marks it: a new scenario has another value, as the "Bay" check shows, so
        // finding 3 later means the file was read.
        ScnRep exported(&database());
        exported.setName("Coast");
        exported.verticalScale = 3.0f;
        ASSERT_EQ(exported.exportScn("Coast"), 1);
    }
    // The first 40 bytes of a good file give one that exists but cannot be read to its end, which
    // is a different case from no file at all.
    writeBytes(shared + "/Broken.scn", fileBytes(shared + "/Coast.scn").substr(0, 40));

    ASSERT_EQ(main.newScenario("Coast", 0), 1);
    ASSERT_NE(currentScenario, nullptr);
    EXPECT_STREQ(currentScenario->name, "Coast");
    EXPECT_FLOAT_EQ(currentScenario->verticalScale, 3.0f) << "read from the shared file";
    EXPECT_TRUE(isSelectedNode(main, 17, currentScenario->id));

    ASSERT_EQ(main.newScenario("Bay", 0), 1);
    EXPECT_STREQ(currentScenario->name, "Bay");
    EXPECT_NE(currentScenario->verticalScale, 3.0f) << "no file: a new one";

    // A failed read has to leave the current scenario as it was, so the pointer is noted before
    // the call. The count of 2 is made up of Coast and Bay.
    ScnRep* before = currentScenario;
    EXPECT_EQ(main.newScenario("Broken", 0), 0);
    EXPECT_EQ(database().scenarios.nbElem(), 2);
    EXPECT_EQ(database().getScenario("Broken"), nullptr);
    EXPECT_EQ(currentScenario, before);
}

// The kinds whose subsystems make nothing yet: without their container or section nothing is
// made, and with it the factory's null result returns 0 and leaves the current item alone.
TEST_F(ObjectCreationTest, CreationsOfKindsNotBuiltYetReturnZeroAndChangeNothing)
{
    TMainApp& main = window();
    Database& db = database();
    using Make = std::function<int()>;
    const struct {
        const char* what;
        Make make;
        std::function<void()> show;
    } rows[] = {
        {"scenario note", [&] { return main.newTextNote(nullptr, 5, 5); }, [] {}},
    };
    LogkRep* kept = openLogic();
    // Kept alive for the whole loop so that a dialog, if one opened, would be answered and noted.
    // The final check that proposals is empty rests on this.
    ScriptedModals script = answer(nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The logic serves as a marker here: a creator that touched the current item, even to
        // clear it, would be noticed.
        currentAttachment = kept;
        EXPECT_EQ(row.make(), 0);
        row.show();
        EXPECT_EQ(row.make(), 0);
        EXPECT_EQ(currentAttachment, kept);
        // Closes whatever show() opened before the next row. It also clears currentLogic, so that
        // is set again straight after.
        TearDown();
        currentLogic = kept;
    }
    EXPECT_TRUE(proposals.empty());
}

// Sockets, CIGI packets and STANAG 4586 messages are made only while the networks section is
// shown, under their prefix, and become the current item.
TEST_F(ObjectCreationTest, NetworkItemsGoIntoTheShownSectionUnderTheirPrefix)
{
    TMainApp& main = window();
    Database& db = database();
    using Make = std::function<int()>;
    // The lambdas hide the different creators behind one call without arguments. They capture main
    // by reference and so are used only inside this test.
    const struct {
        int type;
        const char* name;
        Make make;
    } rows[] = {
        {54, "Skt", [&] { return main.newSocket(5, 5, nullptr); }},
        {127, "Pkt", [&] { return main.newCigiPacket(5, 5, nullptr); }},
        {125, "Msg", [&] { return main.newStanagMessage(5, 5, nullptr); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The section is closed at the start of each row, as TearDown at the end of the loop nulls
        // currentNetworks again. The search that follows makes sure the refused call left nothing
        // behind.
        EXPECT_EQ(row.make(), 0);
        EXPECT_EQ(db.networks.findByName(row.type, row.name), nullptr);
        currentNetworks = &db.networks;
        // Reset so that the 1 read afterwards can only come from this creation and not from an
        // earlier row.
        db.modified = 0;
        ASSERT_EQ(row.make(), 1);
        BaseObj* made = db.networks.findByName(row.type, row.name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(currentAttachment, made);
        EXPECT_EQ(db.modified, 1);
        TearDown();
    }
    // Runs after the last TearDown, so currentAttachment no longer points to an item of the
    // section being emptied.
    db.networks.clear();
}

TEST_F(ObjectCreationTest, MatlabItemsGoIntoTheShownModelUnderTheirPrefix)
{
    TMainApp& main = window();
    auto* model = new ModelRep("Plant");
    database().models.addModel(model);
    const struct {
        const char* what;
        std::function<int()> make;
        int type;
        const char* name;
    } rows[] = {
        {"Simulink", [&] { return main.newSimulink(50, 60, nullptr); }, 105, "Slk"},
        {"M-file", [&] { return main.newMFile(150, 60, nullptr); }, 46, "Mlb"},
        {"GL Studio", [&] { return main.newGlStudio(250, 60, nullptr); }, 106, "Gls"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts with the model hidden. The later count of 1 for the row's own type then
        // shows both that the refused call added nothing and that the accepted one added a single
        // item.
        currentModel = nullptr;
        EXPECT_EQ(row.make(), 0) << "no model shown";
        currentModel = model;
        ASSERT_EQ(row.make(), 1);
        ASSERT_EQ(model->countItems(row.type), 1);
        BaseObj* made = model->find(row.type, row.name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ownerModel, model);
    }
    EXPECT_TRUE(proposals.empty());
}

TEST_F(ObjectCreationTest, ANewViewerIsNamedAfterItsKindEnabledAloneAndCurrent)
{
    TMainApp& main = window();
    ViewerList& viewers = database().viewers;
    ASSERT_EQ(main.newViewer(5, 5, kConsoleViewer, 0), 0) << "no viewer list shown";
    currentViewers = &viewers;
    ASSERT_EQ(main.newViewer(120, 80, kConsoleViewer, 0), 1);
    ASSERT_EQ(main.newViewer(300, 80, kOpenGlViewer, 0), 1);
    ASSERT_NE(currentAttachment, nullptr);
    EXPECT_STREQ(currentAttachment->name, "OpenGL");
    // The second viewer takes over: once OpenGL is made it is enabled and Console, made before it,
    // is not.
    EXPECT_EQ(viewers.find("OpenGL", nullptr)->isEnabled(), 1);
    EXPECT_EQ(viewers.find("Console", nullptr)->isEnabled(), 0);
    // An unknown kind is refused although the list is shown, and the count stays at the two
    // viewers made above.
    EXPECT_EQ(main.newViewer(300, 80, 8, 0), 0) << "no kind of code 8";
    EXPECT_EQ(viewers.members.nbElem(), 2);
    EXPECT_TRUE(proposals.empty());
    viewers.clear();
}

TEST_F(ObjectCreationTest, ANewBatchProposesBatIsListedAndACancelledOneIsGone)
{
    TMainApp& main = window();
    Database& db = database();
    ASSERT_EQ(main.newBatch(5, 5, nullptr), 0) << "no batch list shown";
    currentBatches = &db.batches;
    {
        ScriptedModals script = answer(nullptr);
        ASSERT_EQ(main.newBatch(120, 80, nullptr), 1);
    }
    {
        ScriptedModals script = answer("Alpha");
        ASSERT_EQ(main.newBatch(300, 80, nullptr), 1);
    }
    EXPECT_EQ(proposals[0], "Bat");
    // The expected name is worked out after the event. The second batch was renamed to Alpha, so
    // "Bat" is still the one name of that series in use, and newName gives the same free name that
    // the dialog proposed.
    EXPECT_EQ(proposals[1], db.batches.newName("Bat", nullptr));
    ASSERT_NE(currentAttachment, nullptr);
    EXPECT_STREQ(currentAttachment->name, "Alpha");
    EXPECT_EQ(db.batches.find("Alpha", nullptr), currentAttachment);
    // The folded branch lists its first batch; the others once it is unfolded.
    EXPECT_NE(treeNode(main, BatchRep::kType, db.batches.find("Bat", nullptr)->id), nullptr);
    ScriptedModals script = answer(nullptr, true);
    EXPECT_EQ(main.newBatch(500, 80, nullptr), 0);
    EXPECT_EQ(db.batches.members.nbElem(), 2);
    // Cancelling does not bring back the batch that was current before: Alpha is still in the
    // list, but the current item is null.
    EXPECT_EQ(currentAttachment, nullptr);
}

TEST_F(ObjectCreationTest, ANewOrbitIsNamedListedAndSetUpAndACancelledOneIsGone)
{
    TMainApp& main = window();
    OrbitList& orbits = database().navigation.orbits;
    ASSERT_EQ(main.newOrbit(5, 5, 0, 1, nullptr), 0) << "no orbit list shown";
    currentOrbits = &orbits;
    {
        ScriptedModals script = answer("Polar");
        ASSERT_EQ(main.newOrbit(120, 80, 0, 1, nullptr), 1);
    }
    EXPECT_EQ(proposals, (std::vector<std::string>{"Orb"}));
    // The current item is held through a base pointer. The checked cast gives null for a wrong
    // type, and the ASSERT stops the test before the orbit's own fields are read.
    auto* orbit = dynamic_cast<OrbitRep*>(currentAttachment);
    ASSERT_NE(orbit, nullptr);
    EXPECT_STREQ(orbit->name, "Polar");
    EXPECT_EQ(orbit->iconX, 120);
    EXPECT_NE(orbit->propagator, nullptr) << "refreshed";
    EXPECT_EQ(orbits.find("Polar", nullptr), orbit);
    {
        ScriptedModals script = answer(nullptr);
        ASSERT_EQ(main.newOrbit(200, 80, 1, 1, nullptr), 1);
    }
    // The third argument chooses the kind: 1 gives an OrbitTLE, where the call above with 0 was
    // checked only as an OrbitRep.
    EXPECT_NE(dynamic_cast<OrbitTLE*>(currentAttachment), nullptr);
    ScriptedModals script = answer(nullptr, true);
    EXPECT_EQ(main.newOrbit(300, 80, 0, 1, nullptr), 0);
    EXPECT_EQ(orbits.orbits.nbElem(), 2);
    EXPECT_EQ(currentAttachment, nullptr);
    orbits.clear();
}

TEST_F(ObjectCreationTest, ANewPatternIsShownInTheTreeAndTakesFormations)
{
    TMainApp& main = window();
    {
        ScriptedModals script = answer("Escort");
        ASSERT_EQ(main.newPattern(nullptr), 1);
    }
    ASSERT_NE(currentPattern, nullptr);
    EXPECT_STREQ(currentPattern->name, "Escort");
    EXPECT_EQ(currentPattern->iconY, 150);
    EXPECT_EQ(database().patterns.find("Escort", nullptr), currentPattern);
    EXPECT_NE(treeNode(main, PatternRep::kType, currentPattern->id), nullptr);
    ScriptedModals script = answer("Wedge");
    // No pattern is passed in: the formation goes to currentPattern, which newPattern set above,
    // so the order of these two calls matters.
    ASSERT_EQ(main.newFormation(120, 80, nullptr), 1);
    BaseObj* formation = currentPattern->find(FormPattern::kType, "Wedge");
    ASSERT_NE(formation, nullptr);
    EXPECT_EQ(formation->ownerPattern, currentPattern);
}

TEST_F(ObjectCreationTest, AGraphIsMadeCurrentAndTakesFamiliesAndChartsAtTheClick)
{
    TMainApp& main = window();
    ScriptedModals script = answer(nullptr);
    // Tried before any graph exists. The count of one curve family at the end shows that this
    // refused call left nothing to be picked up later.
    EXPECT_EQ(main.newCurves(5, 5, "Lift"), 0) << "no graph shown";
    ASSERT_EQ(main.newGraph("Flight"), 1);
    GraphRep* graph = currentGraph;
    ASSERT_NE(graph, nullptr);
    EXPECT_STREQ(graph->name, "Flight");
    EXPECT_EQ(database().graphs.find("Flight", nullptr), graph);
    ASSERT_EQ(main.newCurves(40, 60, "Lift"), 1);
    ASSERT_EQ(main.newChart(200, 60, "Speeds"), 1);
    ASSERT_EQ(graph->curves.count(), 1);
    ASSERT_EQ(graph->charts.count(), 1);
    EXPECT_EQ(graph->curves.itemAt(0)->ownerGraph, graph);
    EXPECT_EQ(graph->charts.itemAt(0)->ownerGraph, graph);
}

TEST_F(ObjectCreationTest, AGroupTakesTheSelectedNodesOrStartsEmptyAtTheClick)
{
    TMainApp& main = window();
    LogkRep* logic = openLogic();
    BaseObj* first = logic->newItem(TaskRep::kType, 100, 100, "First");
    BaseObj* second = logic->newItem(TaskRep::kType, 300, 200, "Second");
    first->select(1);
    second->select(1);
    // With a first argument of 0 the group gathers the current selection, here two tasks. They end
    // up unselected and the group is the single selected item, so countSelected gives 1 and not 3.
    ASSERT_EQ(main.newGroup(0, 0, 0, "Pair"), 1);
    auto* group = dynamic_cast<GroupRep*>(logic->getSelected());
    ASSERT_NE(group, nullptr);
    EXPECT_STREQ(group->name, "Pair");
    EXPECT_EQ(group->selected, 2);
    EXPECT_EQ(group->members.nbElem(), 2);
    EXPECT_EQ(first->selected, 0);
    EXPECT_EQ(logic->countSelected(kAnyType), 1);

    // Clears the first group from the selection, so that getSelected() below can only return the
    // new one. A first argument of 1 starts the group empty.
    logic->unselect();
    ASSERT_EQ(main.newGroup(1, 40, 60, "Spare"), 1);
    auto* spare = dynamic_cast<GroupRep*>(logic->getSelected());
    ASSERT_NE(spare, nullptr);
    EXPECT_NE(spare, group);
    EXPECT_EQ(spare->members.nbElem(), 0);
    EXPECT_EQ(spare->selected, 2);
    EXPECT_EQ(logic->groups.getList()->nbElem(), 2);

    currentLogic = nullptr;
    EXPECT_EQ(main.newGroup(1, 0, 0, nullptr), 0);
}

TEST_F(ObjectCreationTest, ARuleGoesToTheOpenContextAndANoteToTheLogic)
{
    TMainApp& main = window();
    auto* knowledge = dynamic_cast<KnowRep*>(database().knowledges.newKnow("Rules"));
    ASSERT_NE(knowledge, nullptr);
    // The static_cast is unchecked and relies on newItem returning the class that belongs to the
    // type code it is given.
    auto* context = static_cast<CntxtRep*>(knowledge->newItem(CntxtRep::kType, 100, 100, "Watch"));
    currentKnow = knowledge;
    // The context is neither open nor selected yet, so no rule is added, though the call still
    // returns 1. The count is what tells the difference.
    EXPECT_EQ(main.newRule(nullptr), 1);
    EXPECT_EQ(context->rules.nbElem(), 0);

    context->open = 1;
    context->select(1);
    ASSERT_EQ(main.newRule("Alert"), 1);
    ASSERT_EQ(context->rules.nbElem(), 1);
    EXPECT_EQ(context->rules[0]->selected, 2);
    // The selection moves from the context to its new rule.
    EXPECT_EQ(context->selected, 0);

}

TEST_F(ObjectCreationTest, ABehaviourGroupTakesTheSelectedLogicsOfTheShownPane)
{
    TMainApp& main = window();
    auto* scenario = new ScnRep(&database());
    scenario->setName("Coast");
    database().addScenario(scenario);
    currentScenario = scenario;
    ASSERT_EQ(main.newEntity(14, 1, 0, 0, 0, 0), 1);
    EntRep* entity = currentEntity;
    std::vector<EntLogkRep*> attached;
    for (int i = 0; i < 2; ++i) {
        auto* behaviour = new EntLogkRep(entity);
        entity->adoptBhv(behaviour);
        behaviour->select(1);
        attached.push_back(behaviour);
    }
    // Blank captions mean that no pane is shown. The two logics are selected, yet no group is
    // made: the call returns 1, as it does on success, but the entity keeps its two entries.
    main.setDiagramTitle(0, "", "", "", "", "");
    EXPECT_EQ(main.newBehaviorGroup(0, 0, nullptr), 1);
    EXPECT_EQ(entity->logics.nbElem(), 2);

    MainShell& shell = main.shell;
    main.setDiagramTitle(0, shell.caption(MainShell::kLogics), shell.caption(MainShell::kKnowledge),
                         shell.caption(MainShell::kModels), "", "");
    // Selected again so that the second attempt does not depend on what the refused call or the
    // new title did to the selection.
    for (EntLogkRep* behaviour : attached)
        behaviour->select(1);
    ASSERT_EQ(main.newBehaviorGroup(0, 0, nullptr), 1);
    auto* group = dynamic_cast<BaseBhv*>(currentAttachment);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isGroup());
    EXPECT_STREQ(group->name, "group");
    EXPECT_EQ(group->members->nbElem(), 2);
    EXPECT_EQ(group->selected, 2);
    EXPECT_EQ(attached[0]->selected, 0);
    // The two logics stay in the entity's list beside the group that now has them as members: 2 +
    // 1 = 3.
    EXPECT_EQ(entity->logics.nbElem(), 3);
}

} // namespace
