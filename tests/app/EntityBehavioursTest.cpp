// The entity dialog's Behaviors and Models pages, on a dialog opened from the entity's node in
// the real main window's design tree: what is attached and offered, the buttons each click
// enables, attaching and detaching, and the dialogs of what is listed.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "editors/behaviour/forms/TBehavProp.h"
#include "editors/behaviour/forms/TLogkProp.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelRep.h"
#include "model/entities/forms/TComponentProp.h"
#include "DialogControls.h"
#include "WorkspaceCommands.h"

namespace {

using Lines = std::vector<std::string>;

Lines rowsOf(const QWidget* dialog, const char* name) { return rows(control<QListWidget>(dialog, name)); }

// Each root as "<root>: <child> <child>".
Lines nodesOf(const QWidget* dialog, const char* name)
{
    // Two levels are read, so grandchildren would not show. A root Drive with the child Engine
    // gives "Drive: Engine", a root without children gives "Drive:", and an empty tree gives an
    // empty vector.
    Lines roots;
    auto* tree = control<QTreeWidget>(dialog, name);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        std::string line = latin1(root->text(0)) + ":";
        for (int j = 0; j < root->childCount(); ++j)
            line += " " + latin1(root->child(j)->text(0));
        roots.push_back(line);
    }
    return roots;
}

// The rectangle of the row or node of that text in a list or a tree.
QRect itemRect(QAbstractItemView* view, const char* text)
{
    // The search starts at the first row and goes down into children, so "Engine" is found beneath
    // "Drive". The whole text must match: "Patrol" does not find a row "Patrol (orphan)". With one
    // hit asked for, the first of several equal texts wins.
    const QModelIndexList found =
        view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, fromLatin1(text), 1,
                             Qt::MatchExactly | Qt::MatchRecursive);
    // The failure recorded here is not fatal, and the caller goes on to click at the centre of an
    // empty rectangle. When this message appears, later failures in the same test may just follow
    // from it.
    if (found.isEmpty()) {
        ADD_FAILURE() << "no item " << text;
        return {};
    }
    // visualRect answers in viewport coordinates, so the item has to be scrolled into view before
    // its rectangle is of use for a click. In a tree, scrollTo also opens the collapsed parents of
    // the item.
    view->scrollTo(found.first());
    return view->visualRect(found.first());
}

// Item views take their mouse events on the viewport, and visualRect uses the viewport's
// coordinates, so the click has to go there and not to the view itself.
void clickItem(const QWidget* dialog, const char* view, const char* text)
{
    auto* shown = control<QAbstractItemView>(dialog, view);
    QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, itemRect(shown, text).center());
}

void doubleClickItem(const QWidget* dialog, const char* view, const char* text)
{
    auto* shown = control<QAbstractItemView>(dialog, view);
    // The point is worked out once, before any click. A double click can attach something and
    // refill the lists, so looking the item up again for the release might not find it.
    const QPoint at = itemRect(shown, text).center();
    QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(shown->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(shown->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

// Every test starts with the same stock: the logics Patrol and Guard, the knowledge Rules, the
// model Drive with four items, a model without items, and the entity Tank with nothing attached.
// Of Drive's items, Engine and Fuel are the ones the dialog should offer; Brake and Gps are there
// to be left out.
class EntityBehavioursTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        patrol = database().logics.newLogic("Patrol");
        guard = database().logics.newLogic("Guard");
        rules = database().knowledges.newKnow("Rules");
        drive = database().models.newModel("Drive");
        // Items made with 18 are expected in lb_AvailComp and the one made with 40 in
        // lb_AvailDmod. Changing a number here moves the item to the other tree.
        engine = item(18, "Engine");
        brake = item(18, "Brake");
        // A disabled item is not offered, yet it can still be attached through addModel, and its
        // row is then marked with "!!!".
        static_cast<DModRep*>(brake)->disabled = 1;
        static_cast<DModRep*>(item(18, "Gps"))->modelOnly = 1;
        fuel = item(40, "Fuel");
        // A model without items must not appear as a bare root in either tree of offers.
        database().models.newModel("Empty");
        tank = addEntity("Tank");
        // Whatever the set-up reported is dropped, so the tests can count questions from zero.
        messages.messages.clear();
    }

    // The item goes into drive, which is null until SetUp has made the model, so no call may come
    // before that.
    BaseObj* item(int type, const char* name)
    {
        BaseObj* made = drive->newItem(type, 100, 100, name);
        made->rename(name, 0);
        return made;
    }
    // The entity's dialog, as the design tree's double click on its node opens it, on a page.
    TEntProp* open(const char* page)
    {
        // The entity was added behind the tree's back, so its node has to be brought in before it
        // can be double-clicked.
        main().designTree->refreshScenarioNode(true);
        doubleClickTreeNode(14, tank->id);
        auto* dialog = dynamic_cast<TEntProp*>(tank->win);
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded
        // here and null is returned, so each test asserts on the result before using it.
        EXPECT_NE(dialog, nullptr);
        if (dialog)
            showPage(dialog, page);
        return dialog;
    }
    std::vector<std::string> questions() const { return messages.shown("question"); }

    LogkRep* patrol = nullptr;
    LogkRep* guard = nullptr;
    KnowRep* rules = nullptr;
    ModelRep* drive = nullptr;
    BaseObj* engine = nullptr;
    BaseObj* brake = nullptr;
    BaseObj* fuel = nullptr;
    EntRep* tank = nullptr;
};

TEST_F(EntityBehavioursTest, TheListsShowWhatIsAttachedAndWhatTheDatabaseOffers)
{
    tank->addLogic(patrol, 0, 0, 0);
    // Clearing the definition imitates an attachment whose logic no longer exists. The attachment
    // keeps its own name, which is why the row can still read "Guard (orphan)".
    tank->addLogic(guard, 0, 0, 0)->definition = nullptr;
    tank->addKnowledge(rules, 0, 0, 0);
    tank->addModel(engine, 0, 0);
    tank->addModel(brake, 0, 0);
    tank->addModel(fuel, 0, 0)->definition = nullptr;
    TEntProp* dialog = open("BhvLogics");
    ASSERT_NE(dialog, nullptr);

    EXPECT_EQ(rowsOf(dialog, "lb_SelectLogk"), (Lines{"Patrol", "Guard (orphan)"}));
    EXPECT_EQ(rowsOf(dialog, "lb_SelectKnow"), (Lines{"Rules"}));
    EXPECT_EQ(rowsOf(dialog, "lb_SelectModl"), (Lines{"Engine", "Brake !!!", "Fuel (orphan)"}));
    Lines logics;
    // The expectation is read from the database instead of being spelled out, so it covers any
    // logic the database holds besides the two made here, in the database's order.
    for (const BaseObj* logic : database().logics.members)
        logics.push_back(logic->name);
    EXPECT_EQ(rowsOf(dialog, "lb_AvailLogk"), logics);
    EXPECT_EQ(rowsOf(dialog, "lb_AvailKnow"), (Lines{"Rules"}));
    EXPECT_EQ(nodesOf(dialog, "lb_AvailComp"), (Lines{"Drive: Engine"})) << "disabled, model only and empty left out";
    EXPECT_EQ(nodesOf(dialog, "lb_AvailDmod"), (Lines{"Drive: Fuel"}));
    EXPECT_EQ(latin1(control<QWidget>(dialog, "pb_CCDel")->toolTip()), "Delete the selected Knowledge");

    // The repository: nothing offered, and the properties buttons open nothing.
    repositoryMode = 1;
    // The lists were filled before the mode changed, so the dialog is loaded again to take it into
    // account.
    dialog->loadEntity();
    for (const char* offered : {"lb_AvailLogk", "lb_AvailKnow"})
        EXPECT_TRUE(rowsOf(dialog, offered).empty()) << offered;
    for (const char* offered : {"lb_AvailComp", "lb_AvailDmod"})
        EXPECT_TRUE(nodesOf(dialog, offered).empty()) << offered;
    clickItem(dialog, "lb_SelectLogk", "Patrol");
    // Opening the entity's dialog was itself recorded as a request; it must go, or the check for
    // no requests below would fail.
    requests.requests.clear();
    for (const char* button : {"pb_CDProp", "pb_DProp", "pb_CKProp", "pb_KProp", "pb_CCProp", "pb_CProp", "pb_OProp"}) {
        // A disabled button ignores a press, and the test would then pass without reaching the
        // code behind it. Enabling it by force puts the refusal itself to the test.
        control<QWidget>(dialog, button)->setEnabled(true);
        press(dialog, button);
    }
    EXPECT_TRUE(requests.requests.empty());
    EXPECT_EQ(patrol->win, nullptr);
}

TEST_F(EntityBehavioursTest, EachClickClearsItsPartnerAndSetsTheButtons)
{
    tank->addLogic(patrol, 0, 0, 0);
    tank->addKnowledge(rules, 0, 0, 0);
    tank->addModel(engine, 0, 0);
    TEntProp* dialog = open("BhvLogics");
    ASSERT_NE(dialog, nullptr);
    // One row is one click: item is clicked in view, the selection in partner must vanish, the
    // buttons in on must become usable and those in off must not. The Drive rows click a model's
    // root node, which has properties to show but nothing to attach, so the add buttons stay off.
    const struct {
        const char* page;
        const char* view;
        const char* item;
        const char* partner;
        const char* partnerItem;
        Lines on;
        Lines off;
    } cases[] = {
        {"BhvLogics", "lb_SelectLogk", "Patrol", "lb_AvailLogk", "Guard", {"pb_CDDel", "pb_CDProp"},
         {"pb_AddLogk", "pb_DProp"}},
        {"BhvLogics", "lb_AvailLogk", "Guard", "lb_SelectLogk", "Patrol", {"pb_AddLogk", "pb_DProp"},
         {"pb_CDProp", "pb_CDDel"}},
        {"BhvKnowledge", "lb_SelectKnow", "Rules", "lb_AvailKnow", "Rules", {"pb_CKProp", "pb_CKDel"},
         {"pb_AddKnow", "pb_KProp"}},
        {"BhvKnowledge", "lb_AvailKnow", "Rules", "lb_SelectKnow", "Rules", {"pb_AddKnow", "pb_KProp"},
         {"pb_CKProp", "pb_CKDel"}},
        {"TabSheet4", "lb_SelectModl", "Engine", "lb_AvailComp", "Engine", {"pb_CCProp", "pb_CCDel"},
         {"pb_AddComp", "pb_AddDmod", "pb_CProp", "pb_OProp"}},
        {"TabSheet4", "lb_AvailComp", "Engine", "lb_SelectModl", "Engine", {"pb_CProp", "pb_AddComp"},
         {"pb_AddDmod", "pb_OProp", "pb_CCProp", "pb_CCDel"}},
        {"TabSheet4", "lb_AvailComp", "Drive", "lb_SelectModl", "Engine", {"pb_CProp"},
         {"pb_AddComp", "pb_AddDmod", "pb_OProp", "pb_CCProp", "pb_CCDel"}},
        {"TabSheet4", "lb_AvailDmod", "Fuel", "lb_SelectModl", "Engine", {"pb_OProp", "pb_AddDmod"},
         {"pb_AddComp", "pb_CProp", "pb_CCProp", "pb_CCDel"}},
        {"TabSheet4", "lb_AvailDmod", "Drive", "lb_SelectModl", "Engine", {"pb_OProp"},
         {"pb_AddDmod", "pb_AddComp", "pb_CProp", "pb_CCProp", "pb_CCDel"}},
    };
    for (const auto& c : cases) {
        showPage(dialog, c.page);
        // The partner gets a selection first, so there is something for the next click to clear.
        clickItem(dialog, c.partner, c.partnerItem);
        // The buttons are set to the opposite of what is expected, so a correct state can come
        // from the click alone. In the first row pb_CDDel and pb_CDProp are turned off and
        // pb_AddLogk and pb_DProp on, and clicking Patrol has to reverse all four.
        for (const std::string& name : c.on)
            control<QWidget>(dialog, name.c_str())->setEnabled(false);
        for (const std::string& name : c.off)
            control<QWidget>(dialog, name.c_str())->setEnabled(true);
        clickItem(dialog, c.view, c.item);
        EXPECT_TRUE(control<QAbstractItemView>(dialog, c.partner)->selectionModel()->selectedIndexes().isEmpty())
            << c.view << " " << c.item;
        for (const std::string& name : c.on)
            EXPECT_TRUE(usable(dialog, name.c_str())) << c.view << " " << c.item << ": " << name;
        for (const std::string& name : c.off)
            EXPECT_FALSE(usable(dialog, name.c_str())) << c.view << " " << c.item << ": " << name;
    }
}

TEST_F(EntityBehavioursTest, AttachingAsksForASecondLogicRefusesATakenModelAndReloadsTheDialog)
{
    TEntProp* dialog = open("BhvLogics");
    ASSERT_NE(dialog, nullptr);
    // The typed name is never applied and serves as a marker: once the field reads "Tank" again,
    // the dialog must have been loaded afresh from the entity.
    type(dialog, "tf_EntName", "Typed");
    doubleClickItem(dialog, "lb_AvailLogk", "Patrol");
    ASSERT_EQ(tank->logics.nbElem(), 1);
    EXPECT_EQ(tank->logics[0]->getPoint(kEntryPoint) != nullptr, true);
    EXPECT_EQ(rowsOf(dialog, "lb_SelectLogk"), (Lines{"Patrol"}));
    EXPECT_EQ(textOf(dialog, "tf_EntName"), "Tank") << "the whole dialog is loaded again";
    EXPECT_TRUE(questions().empty());

    // A scripted 0 declines the question. It has to be in place before the double click, since the
    // question comes up during it. The count below stays at 1.
    messages.script({{0, 0}});
    doubleClickItem(dialog, "lb_AvailLogk", "Patrol");
    ASSERT_EQ(questions().size(), 1u);
    // The text is searched for and not compared whole, so the wording after "Add another one" is
    // left open.
    EXPECT_NE(questions()[0].find("Duplicate|Entity <Tank> already has Logic <Patrol>\nAdd another one"),
              std::string::npos);
    EXPECT_EQ(tank->logics.nbElem(), 1);

    showPage(dialog, "BhvKnowledge");
    clickItem(dialog, "lb_AvailKnow", "Rules");
    press(dialog, "pb_AddKnow");
    EXPECT_EQ(tank->knowledge.nbElem(), 1);

    showPage(dialog, "TabSheet4");
    doubleClickItem(dialog, "lb_AvailComp", "Drive");
    EXPECT_EQ(tank->models.nbElem(), 0) << "a model node attaches nothing";
    // Each item is double-clicked twice: the first attaches it, the second is refused with an
    // error. Unlike a logic, a model item gets no question and cannot be attached again.
    for (const char* tree : {"lb_AvailComp", "lb_AvailDmod"}) {
        // The name is turned into a std::string because comparing two char pointers with == would
        // compare addresses, not text.
        const char* item = std::string(tree) == "lb_AvailComp" ? "Engine" : "Fuel";
        doubleClickItem(dialog, tree, item);
        doubleClickItem(dialog, tree, item);
    }
    EXPECT_EQ(rowsOf(dialog, "lb_SelectModl"), (Lines{"Engine", "Fuel"}));
    EXPECT_EQ(messages.shown("error"), (Lines{"|Component already selected!", "|Object already selected!"}));
}

TEST_F(EntityBehavioursTest, DeletingAsksFirstAndALockedEntityKeepsItsLogics)
{
    BhvRep* walk = tank->addLogic(patrol, 0, 0, 0);
    tank->addKnowledge(rules, 0, 0, 0);
    tank->addModel(engine, 0, 0);
    TEntProp* dialog = open("BhvLogics");
    ASSERT_NE(dialog, nullptr);
    // The attachment's own dialog is open: it closes before the attachment goes.
    doubleClickItem(dialog, "lb_SelectLogk", "Patrol");
    // A QPointer becomes null when its dialog is destroyed, which lets the end of the test tell a
    // closed dialog from a deleted one.
    QPointer<TBehavProp> behaviourDialog = dynamic_cast<TBehavProp*>(walk->win);
    ASSERT_NE(behaviourDialog, nullptr);
    ASSERT_TRUE(behaviourDialog->isVisible());

    tank->Base::locked = 1;
    clickItem(dialog, "lb_SelectLogk", "Patrol");
    // The button is enabled by force so that the press reaches the handler, which must itself stop
    // at the lock before asking anything.
    control<QWidget>(dialog, "pb_CDDel")->setEnabled(true);
    press(dialog, "pb_CDDel");
    EXPECT_TRUE(questions().empty());
    EXPECT_EQ(tank->logics.nbElem(), 1);
    tank->Base::locked = 0;

    const struct {
        const char* page;
        const char* list;
        const char* item;
        const char* button;
        const char* question;
        const GfxObjList* attached;
    } cases[] = {
        {"BhvLogics", "lb_SelectLogk", "Patrol", "pb_CDDel", "|Delete Selected Logic", &tank->logics},
        {"BhvKnowledge", "lb_SelectKnow", "Rules", "pb_CKDel", "|Delete Selected Knowledge", &tank->knowledge},
        {"TabSheet4", "lb_SelectModl", "Engine", "pb_CCDel", "|Delete Selected Component", &tank->models},
    };
    for (const auto& c : cases) {
        showPage(dialog, c.page);
        // The refusal has to come first: answer 0 leaves the attachment for the second pass, where
        // answer 1 removes it.
        for (int answer : {0, 1}) {
            // The messages are cleared for each pass, since exactly one question is expected from
            // each press.
            messages.messages.clear();
            messages.script({{answer, 0}});
            clickItem(dialog, c.list, c.item);
            press(dialog, c.button);
            ASSERT_EQ(questions().size(), 1u) << c.button;
            // rfind from position 0 is a starts-with test, so the rest of the question is left
            // open.
            EXPECT_EQ(questions()[0].rfind(c.question, 0), 0u) << questions()[0];
            EXPECT_EQ(c.attached->nbElem(), answer ? 0 : 1) << c.button;
            EXPECT_EQ(rowsOf(dialog, c.list).empty(), answer == 1) << c.button;
        }
    }
    // Closing and destroying are separate steps: the dialog is hidden at this point, but its
    // object lives until the deferred deletes run below.
    ASSERT_FALSE(behaviourDialog.isNull());
    EXPECT_FALSE(behaviourDialog->isVisible()) << "closed before its attachment went";
    QApplication::processEvents();
    // Without a running event loop, processEvents leaves deferred deletes pending, so they are run
    // on their own.
    runPostedDeletes();
    EXPECT_TRUE(behaviourDialog.isNull());
}

TEST_F(EntityBehavioursTest, RowsKeepTheirObjectWhenTheDatabaseChangesUnderTheDialog)
{
    TEntProp* dialog = open("BhvLogics");
    ASSERT_NE(dialog, nullptr);
    requests.requests.clear();
    // Guard is selected while Patrol still stands before it. Deleting Patrol moves Guard up in the
    // database but not in the list, so a lookup by row number would miss it.
    clickItem(dialog, "lb_AvailLogk", "Guard");
    // A logic before it goes away elsewhere: the row still means Guard.
    database().logics.delLogic(patrol);
    press(dialog, "pb_AddLogk");
    ASSERT_EQ(tank->logics.nbElem(), 1);
    EXPECT_EQ(static_cast<BhvRep*>(tank->logics[0])->definition, guard);

    // Attaching loaded the dialog again, so the row has to be selected anew.
    clickItem(dialog, "lb_AvailLogk", "Guard");
    database().logics.delLogic(guard);
    press(dialog, "pb_AddLogk");
    EXPECT_EQ(tank->logics.nbElem(), 1) << "a row whose logic is gone attaches nothing";
    // Guard is attached already, so an existing logic would have raised the duplicate question. A
    // row whose logic is gone must not get that far.
    EXPECT_TRUE(questions().empty());

    showPage(dialog, "TabSheet4");
    clickItem(dialog, "lb_AvailComp", "Engine");
    // The same holds for a model's item, for attaching it as well as for opening its properties.
    drive->delItem(engine);
    press(dialog, "pb_AddComp");
    press(dialog, "pb_CProp");
    EXPECT_EQ(tank->models.nbElem(), 0);
    EXPECT_TRUE(requests.requests.empty());
}

TEST_F(EntityBehavioursTest, ThePropertiesButtonsOpenTheDialogsOfWhatIsListed)
{
    BhvRep* walk = tank->addLogic(patrol, 0, 0, 0);
    TEntProp* dialog = open("BhvLogics");
    ASSERT_NE(dialog, nullptr);
    doubleClickItem(dialog, "lb_SelectLogk", "Patrol");
    EXPECT_EQ(currentAttachment, walk);
    EXPECT_NE(dynamic_cast<TBehavProp*>(walk->win), nullptr);

    clickItem(dialog, "lb_AvailLogk", "Guard");
    press(dialog, "pb_DProp");
    EXPECT_NE(dynamic_cast<TLogkProp*>(guard->win), nullptr);
    EXPECT_EQ(currentLogic, nullptr);

    showPage(dialog, "TabSheet4");
    clickItem(dialog, "lb_AvailComp", "Engine");
    press(dialog, "pb_CProp");
    EXPECT_NE(dynamic_cast<TComponentProp*>(engine->win), nullptr);
    EXPECT_EQ(currentAttachment, nullptr);
    // The requests are kept in order and start with the entity dialog that open() brought up, so
    // no button opened a second dialog along the way.
    EXPECT_EQ(requested(), (Lines{"TEntProp", "TBehavProp", "TLogkProp", "TComponentProp"}));
}

} // namespace
