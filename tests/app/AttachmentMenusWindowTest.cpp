// The menus of an entity's diagram on the real main window: a picked attachment's at design time
// and while the simulation runs, and the empty space of the logics, knowledge and models views.

#include <gtest/gtest.h>

#include <QMenu>

#include <string>
#include <vector>

#include "core/NamedText.h"
#include "launch/EntCommandBlock.h"
#include "launch/LinkLayout.h"
#include "launch/RuntimeLink.h"
#include "map/TextRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/KnowList.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelRep.h"
#include "DiagramMenus.h"
#include "GuiEventCapture.h"

namespace {

using Captions = std::vector<std::string>;

// An absent item and an item without children both give an empty list, so a comparison with a
// non-empty list also proves that the parent is there.
Captions childCaptions(int tag)
{
    Captions captions;
    if (const PopupItem* parent = popupDiag().findItem(tag))
        for (const auto& item : parent->children)
            captions.push_back(item->caption);
    return captions;
}

bool offers(int tag)
{
    return popupDiag().findItem(tag) != nullptr;
}

// Counts entries without the separators, so index 1 is the second real entry even when a line is
// drawn between the two. Past the end the result is null, which a test can use to show that a menu
// has no further entry. The pointer belongs to the popup's item list.
const PopupItem* topItem(size_t index)
{
    size_t seen = 0;
    for (const auto& item : popupDiag().items())
        if (!item->separator && seen++ == index)
            return item.get();
    return nullptr;
}

// Tank carries four attachments of the one logic Patrol, spaced 150 apart so that each can be hit
// on its own. Adding Walk to Moves and Step to Convoy makes two groups at the top level with one
// member each. The tests rely on this shape when they compare the offered groups.
class AttachmentMenusWindowTest : public DiagramMenusTest {
protected:
    void SetUp() override
    {
        DiagramMenusTest::SetUp();
        patrol = database().logics.newLogic("Patrol");
        tank = addEntity("Tank");
        currentEntity = tank;
        moves = attach("Moves", 0);
        walk = attach("Walk", 150);
        step = attach("Step", 300);
        convoy = attach("Convoy", 450);
        moves->add(walk);
        convoy->add(step);
        main().show();
        main().showEntity("");
        // Whatever the setup reported is dropped, so that a test sees just the messages it causes
        // itself.
        messages.messages.clear();
    }
    BhvRep* attach(const char* name, int dy)
    {
        // From the second attachment on, a reply for addLogic is queued first. The first
        // attachment to the empty entity gets none.
        if (tank->logics.nbElem() > 0)
            messages.script({{1, 0}});
        BhvRep* made = tank->addLogic(patrol, 0, 0, dy);
        made->rename(name, 0);
        made->isNew = 0;
        return made;
    }
    // Searches the view by the entity's own hit test instead of relying on drawing coordinates.
    // Rows are scanned from the top in steps of 2, so the result is the first hit in the topmost
    // row that has one. A member of a group can be found once that group is shown. Without a hit
    // the failure is recorded, but the test goes on with the point (0, 0).
    QPoint pointOn(Base* behaviour)
    {
        for (int y = 0; y < 700; y += 2)
            for (int x = 0; x < 800; x += 2)
                if (tank->pointedBy(x, y, 1113) == behaviour)
                    return {x, y};
        ADD_FAILURE() << "no point on " << behaviour->name;
        return {};
    }
    // A left click picks the attachment, then the right click opens its menu.
    // The menu of an object picked with others by dragging: no current behaviour.
    void openOn(Base* picked)
    {
        // Drops a behaviour picked by an earlier click, which would otherwise take part in
        // building this menu.
        workspace.currentBehaviour = nullptr;
        workspace.mousePos = {1.0f, 1.0f};
        popupDiag().showDiagramPopup(picked);
    }
    // Both clicks go to the same point, found once before the first click can change the view. The
    // returned menu belongs to the main window, so callers check that it is visible before they
    // use it.
    QMenu& rightClickOn(Base* behaviour)
    {
        const QPoint at = pointOn(behaviour);
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        rightClick(at);
        return *main().popupMenu();
    }

    LogkRep* patrol = nullptr;
    EntRep* tank = nullptr;
    BhvRep* moves = nullptr;
    BhvRep* walk = nullptr;
    BhvRep* step = nullptr;
    BhvRep* convoy = nullptr;
};

TEST_F(AttachmentMenusWindowTest, AGroupAndAPlainAttachmentOfferTheirOwnEditsAndTheOtherGroups)
{
    QMenu& menu = rightClickOn(moves);
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(workspace.currentBehaviour, moves);
    // At design time tag 1 dissolves a group, 0 leads to the definition and 2 moves out of the
    // group. The running simulation gives the same small tags other meanings, so a tag says
    // nothing without the state.
    EXPECT_EQ(topItem(0)->tag, 1006);
    EXPECT_EQ(topItem(0)->caption, std::string(namedText("lb_edit")) + " " + namedText("lb_group") + "...");
    EXPECT_EQ(topItem(1)->tag, 1);
    EXPECT_EQ(childCaptions(99), Captions{"Convoy"}) << "never the clicked group";
    EXPECT_FALSE(offers(0));
    menu.hide();

    // Inside Convoy the clicked member is offered the way out.
    tank->showBhv(convoy);
    // Step is a member of Convoy, so pointOn can find it just because Convoy was opened first.
    QMenu& inside = rightClickOn(step);
    ASSERT_TRUE(inside.isVisible());
    EXPECT_EQ(topItem(0)->caption, std::string(namedText("lb_edit")) + " " + namedText("lb_behavior") + "...");
    EXPECT_EQ(topItem(1)->tag, 0);
    EXPECT_TRUE(offers(2));
    EXPECT_FALSE(offers(1));

    // Go to the definition: the logic is shown and current.
    choose(inside, actionOf(inside, 0));
    EXPECT_EQ(currentLogic, patrol);
    EXPECT_EQ(workspace.currentBehaviour, nullptr);
}

TEST_F(AttachmentMenusWindowTest, SelectedAttachmentsAndANoteMoveIntoAGroupAndOneLevelUp)
{
    BhvRep* solo = attach("Solo", 600);
    TextRep* note = tank->newLabel(600, 50, "remember");
    ASSERT_NE(note, nullptr);
    // Clears any selection left by creating the attachments and the note, so that the three picked
    // below are the whole selection.
    tank->unselect();
    for (BaseObj* picked : {static_cast<BaseObj*>(solo), static_cast<BaseObj*>(convoy), static_cast<BaseObj*>(note)})
        picked->select(1);
    openOn(solo);
    // Solo is no group, so nothing is left out of the list: Convoy is offered although it is
    // selected itself.
    EXPECT_EQ(childCaptions(99), (Captions{"Moves", "Convoy"}));
    EXPECT_FALSE(offers(2)) << "the first selected is in no group";
    const PopupItem* into = popupDiag().findItem(99)->children[0].get();
    // The choice goes straight to the popup with a freshly built menu, without showing it or using
    // the mouse.
    popupDiag().click(popupDiag().build(), into);
    EXPECT_EQ(solo->parentGroup, moves);
    EXPECT_EQ(convoy->parentGroup, moves);
    // A note keeps its group in attached, where a behaviour uses parentGroup, so both fields have
    // to follow a move.
    EXPECT_EQ(note->attached, moves);
    for (BaseObj* picked : {static_cast<BaseObj*>(solo), static_cast<BaseObj*>(convoy), static_cast<BaseObj*>(note)})
        EXPECT_EQ(picked->selected, 0);

    // A group never becomes its own member: moving Moves and Walk into Convoy, which Moves now
    // holds, leaves Moves where it is.
    tank->showBhv(moves);
    moves->select(1);
    walk->select(1);
    openOn(moves);
    // Moves is the picked group here and is left out, which leaves Convoy as the one target.
    ASSERT_EQ(childCaptions(99), Captions{"Convoy"});
    popupDiag().click(popupDiag().build(), popupDiag().findItem(99)->children[0].get());
    EXPECT_EQ(walk->parentGroup, convoy);
    // Had Moves been accepted, Moves and Convoy would each be the other's parent and the chain of
    // parents would have no end. Walk still moves, so one refused object does not stop the rest,
    // and the refused one loses its selection as well.
    EXPECT_EQ(convoy->parentGroup, moves);
    EXPECT_EQ(moves->parentGroup, nullptr);
    EXPECT_EQ(moves->selected, 0);

    // Group out: the members of the shown group go one level up, with the note.
    solo->select(1);
    note->select(1);
    openOn(solo);
    ASSERT_TRUE(offers(2));
    pick(2);
    // Moves lies at the top level, so one level up from it means no parent at all. Convoy was not
    // selected and stays inside.
    EXPECT_EQ(solo->parentGroup, nullptr);
    EXPECT_EQ(note->attached, nullptr);
    EXPECT_EQ(convoy->parentGroup, moves);
}

TEST_F(AttachmentMenusWindowTest, UngroupDissolvesTheClickedGroup)
{
    QMenu& menu = rightClickOn(moves);
    ASSERT_TRUE(menu.isVisible());
    choose(menu, actionOf(menu, 1));
    EXPECT_EQ(walk->parentGroup, nullptr);
    // The search goes by name, so the pointer to the dissolved group is not followed again.
    for (BaseObj* left : tank->logics)
        EXPECT_STRNE(left->name, "Moves");
    // Both globals could still refer to the clicked group, so the ungroup has to reset them.
    EXPECT_EQ(workspace.currentBehaviour, nullptr);
    EXPECT_EQ(currentAttachment, nullptr);
}

TEST_F(AttachmentMenusWindowTest, WhileRunningTheMenuDrivesTheAttachmentThroughTheEventRing)
{
    GuiEventCapture events;
    tank->showBhv(moves);
    // Walk is picked once, before the simulation state is set. The rows below just click right on
    // it.
    QTest::mouseClick(area(), Qt::LeftButton, {}, pointOn(walk));
    setState(4);
    // The order of the rows matters, because frozen is carried from one row to the next. The first
    // row freezes Walk, so the second finds the release entry in place of the freeze entry and
    // sets the flag back to 0 for the remaining four.
    const struct {
        int state;
        int tag;
        const char* event;
        int frozenAfter;
    } cases[] = {
        {4, 0, "_FreezeBhv", 1}, {6, 1, "_ReleaseBhv", 0}, {4, 2, "_StopBhv", 0},
        {4, 3, "_StartBhv", 0},  {6, 4, "_RestartBhv", 0}, {4, 5, "_LeaveBhv", 0},
    };
    for (const auto& c : cases) {
        setState(c.state);
        // A disabled attachment offers nothing but its properties, so a flag left by the previous
        // row would hide the entry this row chooses.
        walk->disabled = 0;
        rightClick(pointOn(walk));
        QMenu& menu = *main().popupMenu();
        ASSERT_TRUE(menu.isVisible()) << c.event;
        EXPECT_EQ(topItem(0)->tag, 1006);
        EXPECT_EQ(topItem(0)->caption, std::string(namedText("lb_properties")) + "...");
        EXPECT_EQ(offers(0), walk->frozen == 0);
        EXPECT_EQ(offers(1), walk->frozen != 0);
        choose(menu, actionOf(menu, c.tag));
        ASSERT_EQ(events.pushed().size(), 1u) << c.event;
        const PushedEvent& sent = events.pushed()[0];
        EXPECT_EQ(sent.name, c.event);
        EXPECT_EQ(sent.text, "");
        EXPECT_EQ(sent.code, 0);
        EXPECT_EQ(sent.argument, 0);
        // The event itself carries no text, code or argument. The target travels in the data
        // block, which names the entity and the behaviour by their names.
        const BhvCommandBlock block = BhvCommandBlock::of(sent.data.data());
        EXPECT_EQ(block.type(), 15);
        EXPECT_EQ(block.entityName(), "Tank");
        EXPECT_EQ(block.behaviourName(), "Walk");
        EXPECT_EQ(walk->frozen, c.frozenAfter) << c.event;
        // Emptied after each row, so that the count of one event holds for the next row too.
        events.clear();
    }

    // Leave clears the own disabled flag; a disabled attachment offers its properties only.
    walk->frozen = 0;
    walk->disabled = 1;
    openOn(walk);
    EXPECT_EQ(topItem(0)->tag, 1006);
    EXPECT_EQ(topItem(1), nullptr);
    walk->disabled = 0;
    setState(2);
}

// Same entity and groups, but with nothing selected and no current behaviour, so that the menu is
// that of the diagram and not of an attachment.
class EntityDiagramMenuTest : public AttachmentMenusWindowTest {
protected:
    void SetUp() override
    {
        AttachmentMenusWindowTest::SetUp();
        tank->unselect();
        workspace.currentBehaviour = nullptr;
    }
};

TEST_F(EntityDiagramMenuTest, TheLogicsViewAttachesEveryLogicAtThePointer)
{
    LogkRep* scout = database().logics.newLogic("Scout");
    // A point far to the lower right, away from the attachments, so that the click meets empty
    // space.
    rightClick({780, 690});
    QMenu& menu = *main().popupMenu();
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(topItem(0)->tag, 1006) << "no open group";
    EXPECT_FALSE(offers(1027));
    const PopupItem* logics = popupDiag().findItem(99);
    ASSERT_NE(logics, nullptr);
    ASSERT_EQ(logics->children.size(), size_t(database().logics.members.nbElem()));
    for (size_t i = 0; i < logics->children.size(); ++i) {
        // The tags count up from 99, which is also the parent's tag: the first logic has 99 and
        // the third 101. A lookup of 99 therefore has to meet the parent before its first child.
        EXPECT_EQ(logics->children[i]->tag, 99 + int(i));
        EXPECT_EQ(logics->children[i]->image, 71);
        EXPECT_EQ(logics->children[i]->caption, database().logics.members[int(i)]->name);
    }
    menu.hide();

    // The fractions show that the position is cut off and not rounded: 640.9 becomes 640, where
    // rounding would give 641.
    openAt(612.4f, 640.9f);
    for (const auto& item : popupDiag().findItem(99)->children)
        if (item->caption == "Scout")
            popupDiag().click(popupDiag().build(), item.get());
    auto* attached = static_cast<BhvRep*>(tank->logics[tank->logics.nbElem() - 1]);
    EXPECT_EQ(attached->definition, scout);
    EXPECT_EQ(attached->x, 612);
    EXPECT_EQ(attached->y, 640);
    EXPECT_EQ(attached->width, 50);
    EXPECT_EQ(attached->height, 20);

    // Inside an open group the first item edits the group.
    tank->showBhv(moves);
    openAt(1.0f, 1.0f);
    EXPECT_EQ(topItem(0)->tag, 1027);
    EXPECT_EQ(topItem(0)->caption, std::string(namedText("lb_edit")) + " " + namedText("lb_group") + "...");

    // A logic list changed before the choice attaches nothing else.
    tank->openParent(15);
    openAt(1.0f, 1.0f);
    // Counted before the logic is deleted, so the check covers both steps: neither the deletion
    // nor the stale choice may change the number of attachments. The last entry is Scout's, the
    // newest logic, so its index lies past the end of the shortened list.
    const int before = tank->logics.nbElem();
    const PopupItem* last = popupDiag().findItem(99)->children.back().get();
    database().logics.delLogic(scout);
    popupDiag().click(popupDiag().build(), last);
    EXPECT_EQ(tank->logics.nbElem(), before);
}

TEST_F(EntityDiagramMenuTest, ANewGroupIsNamedAtOnceInTheLogicsViewOnly)
{
    {
        // The scripted answer lives just for this block. The second group below is made without
        // one and keeps the default name.
        ScriptedModals name(nameAnswer("Squad"));
        openAt(30.0f, 640.0f);
        pick(1008);
    }
    auto* squad = dynamic_cast<BaseBhv*>(currentAttachment);
    ASSERT_NE(squad, nullptr);
    EXPECT_TRUE(squad->isGroup());
    EXPECT_STREQ(squad->name, "Squad");

    // Gives the knowledge list an entry, so that the submenu has a first child to look at.
    database().knowledges.newKnow("Rules");
    main().showEntity("Knowledge");
    ASSERT_EQ(main().diagramAttachmentKind(), 16);
    openAt(30.0f, 640.0f);
    ASSERT_TRUE(offers(99));
    EXPECT_EQ(popupDiag().findItem(99)->children[0]->image, 70);
    pick(1008);
    auto* kept = dynamic_cast<BaseBhv*>(currentAttachment);
    ASSERT_NE(kept, nullptr);
    // The new group takes the kind of the view in which it was made, 16 as checked above.
    EXPECT_EQ(kept->type, 16);
    EXPECT_STREQ(kept->name, "group");
}

TEST_F(EntityDiagramMenuTest, TheModelsViewOffersEachModelsItemsAndReportsOneThatIsGone)
{
    ModelList& models = database().models;
    ModelRep* engines = models.newModel("Engines");
    models.newModel("Empty");
    // The cast is unchecked, so the type passed in must be one whose items are DModRep or derived
    // from it.
    auto item = [](ModelRep* model, int type, int x, const char* name) {
        BaseObj* made = model->newItem(type, x, 10, nullptr);
        made->rename(name, 0);
        return static_cast<DModRep*>(made);
    };
    DModRep* turbine = item(engines, CompRep::kType, 10, "Turbine");
    item(engines, CompRep::kType, 60, "Hidden")->modelOnly = 1;
    item(engines, DModRep::kType, 110, "Fuel");
    main().showEntity("Models");
    ASSERT_EQ(main().diagramAttachmentKind(), 39);

    openAt(320.6f, 410.3f);
    std::vector<const PopupItem*> fromModels;
    // The parents are found by the start of their caption, because their tags can coincide with
    // those of items.
    for (const auto& item : popupDiag().items())
        if (item->caption.rfind("Add From ", 0) == 0)
            fromModels.push_back(item.get());
    ASSERT_EQ(fromModels.size(), size_t(models.members.nbElem()));
    const PopupItem* ofEngines = nullptr;
    for (const PopupItem* item : fromModels) {
        if (item->caption == "Add From Engines")
            ofEngines = item;
        if (item->caption == "Add From Empty") {
            EXPECT_TRUE(item->children.empty());
        }
    }
    ASSERT_NE(ofEngines, nullptr);
    ASSERT_EQ(ofEngines->children.size(), 2u) << "no model-only item";
    EXPECT_EQ(ofEngines->children[0]->caption, "Turbine");
    // Hidden was made between Turbine and Fuel but uses up no tag, so the two offered items are
    // numbered 100 and 101 without a gap.
    EXPECT_EQ(ofEngines->children[0]->tag, 100);
    EXPECT_EQ(ofEngines->children[0]->image, 19);
    EXPECT_EQ(ofEngines->children[1]->caption, "Fuel");
    EXPECT_EQ(ofEngines->children[1]->tag, 101);
    EXPECT_EQ(ofEngines->children[1]->image, 41);

    const int before = tank->models.nbElem();
    popupDiag().click(popupDiag().build(), ofEngines->children[0].get());
    // Stops the test unless exactly one attachment was added, since the next line reads the
    // element at the old count.
    ASSERT_EQ(tank->models.nbElem(), before + 1);
    auto* attached = static_cast<BhvRep*>(tank->models[before]);
    EXPECT_EQ(attached->definition, turbine);
    EXPECT_EQ(attached->x, 320);
    EXPECT_EQ(attached->y, 410);
    EXPECT_STREQ(attached->name, "Turbine");

    // An item gone between the right click and the choice is reported.
    openAt(1.0f, 1.0f);
    const PopupItem* fuel = nullptr;
    for (const auto& item : popupDiag().items())
        if (item->caption == "Add From Engines")
            fuel = item->children[1].get();
    ASSERT_NE(fuel, nullptr);
    // Fuel is the one item of this kind in Engines, so index 0 removes it while its menu entry
    // lives on. The entry's caption is still there to name it in the error.
    engines->delItem(engines->getAll(DModRep::kType)->operator[](0));
    popupDiag().click(popupDiag().build(), fuel);
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Error|Cannot Find: Fuel!"});
    EXPECT_EQ(tank->models.nbElem(), before + 1);

    // From the 101st model on, the parents' tags meet the items' tags: each item still sits
    // under its own model.
    for (int i = 0; i < 101; ++i)
        models.newModel(("Bay" + std::to_string(100 + i)).c_str());
    item(models.newModel("Zulu"), CompRep::kType, 10, "Rotor");
    openAt(1.0f, 1.0f);
    for (const auto& parent : popupDiag().items()) {
        if (parent->caption == "Add From Zulu") {
            // Shows that the overlap really occurs, as item tags start at 100. If Rotor were
            // placed by looking up its parent's tag, it could end up under one of the Bay models,
            // which the other branch rules out.
            EXPECT_GT(parent->tag, 100);
            ASSERT_EQ(parent->children.size(), 1u);
            EXPECT_EQ(parent->children[0]->caption, "Rotor");
        } else if (parent->caption.rfind("Add From Bay", 0) == 0) {
            EXPECT_TRUE(parent->children.empty()) << parent->caption;
        }
    }
}

TEST_F(EntityDiagramMenuTest, WhileRunningTheMenuEndsWithTheRefreshThatHandsTheEntityOver)
{
    setState(4);
    openAt(1.0f, 1.0f);
    const PopupItem* last = popupDiag().items().back().get();
    EXPECT_EQ(last->tag, 1026);
    EXPECT_FALSE(offers(1008));
    EXPECT_FALSE(offers(99));
    // Zeroed first, so that the values read afterwards can come from the refresh alone.
    runtimeLink().upd.setInt32(upd::kSelectionKind, 0);
    runtimeLink().upd.setInt32(upd::kSelectionFlag, 0);
    pick(1026);
    EXPECT_EQ(runtimeLink().upd.int32(upd::kSelectionKind), 69);
    EXPECT_EQ(runtimeLink().upd.int32(upd::kSelectionFlag), 1);
    char name[upd::kSelectionSize];
    runtimeLink().upd.text(upd::kSelectionName, upd::kSelectionSize, name, sizeof name);
    EXPECT_STREQ(name, "Tank");
    setState(2);
}

} // namespace
