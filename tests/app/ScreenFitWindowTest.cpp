// The windows the main window opens, on a screen of 1280 x 800 (tests/fixtures/screens): each
// lies inside the screen, and a dialog taller than the screen scrolls its pages above its
// buttons.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "WorkspaceCommands.h"
#include "map/TextRep.h"
#include "interop/cigi/CigiPkt.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"
#include "interop/stanag4586/StnMsgList.h"
#include "interop/lan/SocketRep.h"
#include "database/ClassDef.h"
#include "database/CurrentObjects.h"
#include "database/SqlDbRep.h"
#include "database/TableRep.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/SyncRep.h"
#include "model/behaviour/WatchRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/ChartRep.h"
#include "model/entities/CompRep.h"
#include "model/scenario/BatchRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/GlStRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/MFilRep.h"
#include "model/entities/SFilRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/entities/forms/TEntProp.h"
#include "workspace/forms/DesignTree.h"

namespace {

// Formats a rectangle for failure messages as position and size, for example "0,0 1280x800".
std::string text(const QRect& rect)
{
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

// Looks at direct children only, so a scroll area deeper inside a page is not mistaken for the one
// around the pages. Returns null for a window without one.
QScrollArea* scrolledRows(const QWidget* window)
{
    return window->findChild<QScrollArea*>(QStringLiteral("ScrolledContent"), Qt::FindDirectChildrenOnly);
}

// Every shown window lies inside the screen's available area, and so do the shown buttons of
// each outside its scrolled rows.
void expectInsideScreen(const std::string& row)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden windows, popup menus and tooltips are not held to the rule.
        if (!window->isVisible() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        const std::string name = row + ": " + latin1(window->objectName());
        // The frame geometry includes the title bar and borders, so a window whose content fits
        // can still fail here.
        EXPECT_TRUE(area.contains(window->frameGeometry())) << name << " at " << text(window->frameGeometry());
        const QScrollArea* scrolled = scrolledRows(window);
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            // A button inside the scrolled rows may lie outside the visible part and still be
            // reached by scrolling, so it is left out.
            if (!button->isVisible() || (scrolled && scrolled->isAncestorOf(button)))
                continue;
            // A button's position is relative to its parent and has to be mapped to global
            // coordinates before it can be compared with the screen.
            const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(area.contains(shown)) << name << " " << latin1(button->objectName()) << " at " << text(shown);
        }
    }
}

// The helpers make their objects on first use and keep them for the rest of the test, so a dialog
// can be opened on a logic, model, knowledge or graph without setting one up. Several also set the
// matching global current object. Tests open a dialog, let events run, check the geometry with
// expectInsideScreen and close the dialog before opening another.
class ScreenFitWindowTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // Every geometry check assumes this screen; on another one the test stops here, before its
        // body runs.
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1280, 800));
        main().showMaximized();
        // Lets the maximized size take effect before a dialog is placed.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The scenario dialog is the window's one: it closes with the test's database.
        if (QDialog* form = DialogRegistry::startupFormOf("TScnProp"))
            form->reject();
        // These globals point to objects made in this test's database. knowledge() and graph()
        // make a new object only when theirs is null, so a leftover pointer would be handed to the
        // next test.
        currentModel = nullptr;
        currentKnow = nullptr;
        currentGraph = nullptr;
        currentPattern = nullptr;
        WorkspaceCommandsTest::TearDown();
    }
    // Made once per test and also set as the current logic. Later calls return the same object, so
    // the nodes of one test all land in one logic.
    LogkRep* logic()
    {
        if (!logic_) {
            logic_ = database().logics.newLogic("Patrol");
            logic_->isNew = 0;
            currentLogic = logic_;
        }
        return logic_;
    }
    ModelRep* model()
    {
        if (!model_) {
            model_ = database().models.newModel("M");
            currentModel = model_;
        }
        return model_;
    }
    // Unlike logic(), this makes a new node on every call, at the same place.
    BaseObj* logicNode(int type) { return logic()->newItem(type, 100, 100, nullptr); }
    // Keyed on the global and not on a member: a knowledge that is already current is reused,
    // whoever made it.
    KnowRep* knowledge()
    {
        if (!currentKnow)
            currentKnow = database().knowledges.newKnow("Rules");
        return static_cast<KnowRep*>(currentKnow);
    }
    CntxtRep* context()
    {
        // Goes through knowledge(), so asking for a context also creates the knowledge it belongs
        // to when there is none.
        if (!context_)
            context_ = knowledge()->contexts.newContext(knowledge(), 100, 100, "Alert");
        return context_;
    }
    // Whether a window besides the main one is on show.
    bool dialogShown()
    {
        // Popups and tooltips do not count, so a stray tooltip cannot pass for an opened dialog.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != &main() && window->windowType() != Qt::Popup &&
                window->windowType() != Qt::ToolTip)
                return true;
        return false;
    }
    static GraphRep* graph()
    {
        if (!currentGraph)
            currentGraph = database().graphs.newGraph("G");
        return currentGraph;
    }
    // Every shown dialog closed, the scenario dialog kept.
    void closeDialogs()
    {
        // topLevelWidgets() returns its own list, so windows closing during the loop do not change
        // what is being iterated.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<QDialog*>(window); dialog && dialog->isVisible())
                dialog->reject();
        main().dialogs.closeDesignDialogs();
        // Deletions posted by the closing dialogs run now, so that their windows do not linger
        // into the next check.
        runPostedDeletes();
        QApplication::processEvents();
    }
    BaseObj* modelItem(int type) { return model()->newItem(type, 150, 120, nullptr); }
    static void open(BaseObj* object)
    {
        // A null object ends the helper here, before its type is read for the message below.
        ASSERT_NE(object, nullptr);
        ASSERT_NE(DialogRegistry::openDialog(object), nullptr) << object->type;
    }

    LogkRep* logic_ = nullptr;
    ModelRep* model_ = nullptr;
    CntxtRep* context_ = nullptr;
};

// Every class the registry holds, opened through it: a class whose forms serve an object on one
// the fixture makes, any other by its start-up form.
TEST_F(ScreenFitWindowTest, EveryRegisteredDialogLiesInsideTheScreen)
{
    // Maps a form's class name to the code that opens it. Nothing is created while the table is
    // built; the objects a form needs are made when its entry is called, so entries can share the
    // logic, model or graph that an earlier one made.
    const std::map<std::string, std::function<void()>> onObject = {
        {"TEntProp", [this] { DialogRegistry::openEntityDialog(addEntity("Rover")); }},
        {"TComponentProp", [this] { open(modelItem(CompRep::kType)); }},
        {"TDataModelProp", [this] { open(modelItem(DModRep::kType)); }},
        {"TMFileProp", [this] { open(modelItem(MFilRep::kType)); }},
        {"TSimulinkProp", [this] { open(modelItem(SFilRep::kType)); }},
        {"TGlStudioProp", [this] { open(modelItem(GlStRep::kType)); }},
        {"TScnProp", [this] {
             // The tree is marked as changed and refreshed first, so that it has a node for the
             // current scenario when the double click looks for it.
             main().designTree->treeDirtyFlags[DesignTree::kScenarios] = 1;
             main().refreshAll();
             doubleClickTreeNode(ScnRep::kType, currentScenario->id);
         }},
        {"TLogkProp", [this] { open(logic()); }},
        {"TTaskProp", [this] { open(logicNode(TaskRep::kType)); }},
        {"TStateProp", [this] { open(logicNode(StateRep::kType)); }},
        {"TChoiceProp", [this] { open(logicNode(ChoiceRep::kType)); }},
        {"TActionProp", [this] { open(logicNode(ActnRep::kType)); }},
        {"TSynchroProp", [this] { open(logicNode(SyncRep::kType)); }},
        {"TSplitProp", [this] { open(logicNode(SplitRep::kType)); }},
        {"TDelayProp", [this] { open(logicNode(DelayRep::kType)); }},
        {"TWatchProp", [this] { open(logicNode(WatchRep::kType)); }},
        {"TGroupProp", [this] { open(logicNode(GroupRep::kType)); }},
        {"TUTextProp", [this] { open(logicNode(TextRep::kType)); }},
        {"TTransProp", [this] {
             // A link needs two ends, so a task and a state are made for it.
             open(logic()->newLink(LinkRep::kType, logicNode(TaskRep::kType), 0, logicNode(StateRep::kType), 0, "Go"));
         }},
        {"TPointProp", [this] {
             BaseObj* task = logicNode(TaskRep::kType);
             // The exit point is added to the task by hand and then fetched through getPoint, so
             // the dialog opens on a point that has an owner.
             task->addPoint(new PointRep(0, 0, kExitPoint, task));
             open(task->getPoint(kExitPoint));
         }},
        {"TBehavProp", [this] {
             EntRep* walker = addEntity("Walker");
             auto* behaviour = new EntLogkRep(walker);
             behaviour->rename("Walk", 0);
             // The behaviour gets its logic and is attached to the entity before its dialog opens,
             // so the form finds both.
             behaviour->definition = logic();
             behaviour->isNew = 0;
             walker->logics.add(behaviour);
             open(behaviour);
         }},
        {"TSqlDbProp", [] { open(currentSqlDb = database().sqlDbs.create("Store")); }},
        {"TTableProp", [] {
             SqlDbRep* schema = currentSqlDb = database().sqlDbs.create("Store");
             open(schema->newTable(TableRep::kType, 10, 10, "Tab"));
         }},
        {"TBatchProp", [] { open(database().batches.create(100, 100, "Night")); }},
        {"TCodeProp", [] {
             // This window opens on the code of a class and not on an object, so it cannot go
             // through open().
             ASSERT_NE(DialogRegistry::openCodeWindow(&database().classes.sections[ClassList::kGlobal][0]->code),
                       nullptr);
         }},
        {"TFormationProp", [] {
             // The pattern is made current before the item is created in it; TearDown clears the
             // global again.
             currentPattern = database().patterns.newPattern("Wedge");
             open(currentPattern->newItem(99, 100, 100, "F"));
         }},
        {"TChartProp", [this] { open(graph()->charts.create(graph(), 150, 50, "Chart")); }},
        {"TCurvesProp", [this] { open(graph()->curves.create(graph(), 150, 150, "Speed")); }},
        {"TKnowProp", [this] { open(knowledge()); }},
        {"TContextProp", [this] { open(context()); }},
        {"TSocketProp", [] { open(database().networks.newItem(SocketRep::kType, 200, 100, "Link")); }},
        {"TLanProp", [] { DialogRegistry::openProperties("TLanProp", &database().networks.lan); }},
        {"TCigiPktProp", [] { open(database().networks.newItem(CigiPkt::kType, 200, 100, "View")); }},
        {"TStn4586Prop", [] { DialogRegistry::openProperties("TStn4586Prop", &database().networks.stanag); }},
        {"TStnDefProp", [] { open(database().networks.stanag.defs.newDef(200, 100, "Status")); }},
        {"TStnMsgProp", [] { open(database().networks.newItem(StnMsg::kType, 200, 100, "Beacon")); }},
    };
    // Forms on an object the fixture does not make: opened alone, the start-up ones among them
    // close at once.
    const std::set<std::string> notOpened = {
        "TBehavGrpProp", "TDefvaluesWin", "TDisProp", "TFPlanProp", "TFPlanRtProp",
        "TFedInstList", "TFedItemProp", "TFedProp", "TFedUsedByList", "THlaProp",
        "TOmtDataProp", "TOmtObjProp", "TOrbitProp", "TPlanPointProp", "TRNavProp", "TReactProp",
        "TRoadProp", "TRoutineProp", "TRuleProp", "TSpaceDbProp", "TWindCell",
    };
    // Goes through the registry and not through the table, so a newly registered class is covered
    // at once. It must have an entry above, a start-up form or a place in the excluded set, or the
    // test fails for it.
    for (const std::string& name : DialogRegistry::classNames()) {
        if (notOpened.count(name))
            continue;
        SCOPED_TRACE(name);
        // Dropping the earlier requests lets the comparison below see only what this class asked
        // for.
        requests.requests.clear();
        const auto opener = onObject.find(name);
        if (opener != onObject.end()) {
            opener->second();
            QApplication::processEvents();
            // Exactly one request under this name: an entry that opens another form, or a second
            // one besides, fails here.
            EXPECT_EQ(requested(), std::vector<std::string>{name});
        } else if (DialogRegistry::startupFormOf(name.c_str())) {
            EXPECT_TRUE(DialogRegistry::showForm(name.c_str()));
            QApplication::processEvents();
        } else {
            ADD_FAILURE() << "no object to open it on";
            // The failure above does not end the test; the loop moves on, since there is no window
            // to measure.
            continue;
        }
        // Without this check a form that never appeared would pass, because the main window alone
        // satisfies the geometry check.
        EXPECT_TRUE(dialogShown()) << "nothing shown";
        expectInsideScreen(name);
        // A dialog left open would make dialogShown() true for the next class and be measured
        // under its name.
        closeDialogs();
    }
}

// The entity dialog is taller than the screen: its pages scroll, its buttons stay in view.
TEST_F(ScreenFitWindowTest, ADialogTallerThanTheScreenScrollsItsPagesAboveItsButtons)
{
    EntRep* entity = addEntity("Rover");
    DialogRegistry::openEntityDialog(entity);
    // The entity keeps a pointer to its open window; the cast also confirms that it is the entity
    // form.
    auto* dialog = dynamic_cast<TEntProp*>(entity->win);
    ASSERT_NE(dialog, nullptr);
    QApplication::processEvents();
    QScrollArea* scrolled = scrolledRows(dialog);
    ASSERT_NE(scrolled, nullptr);
    auto* pages = control<QTabWidget>(dialog, "PageCtrl");
    // The pages lie inside the scroll area and the three buttons below outside it. That split
    // keeps the buttons in view however tall the pages are.
    EXPECT_TRUE(scrolled->isAncestorOf(pages));
    EXPECT_TRUE(pages->isVisible());
    EXPECT_LE(dialog->frameGeometry().height(), 800);
    for (const char* name : {"btn_OK", "btn_Apply", "btn_Cancel"}) {
        auto* button = control<QPushButton>(dialog, name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_FALSE(scrolled->isAncestorOf(button)) << name;
    }
    expectInsideScreen("TEntProp");

    // Shown again, it keeps its one scroll area.
    QTest::mouseClick(control<QPushButton>(dialog, "btn_Cancel"), Qt::LeftButton);
    DialogRegistry::openEntityDialog(entity);
    // The pointer is read again, as reopening need not give the same window object.
    dialog = dynamic_cast<TEntProp*>(entity->win);
    ASSERT_NE(dialog, nullptr);
    // This search covers all depths, so a second scroll area wrapped around or inside the first
    // would be counted.
    EXPECT_EQ(dialog->findChildren<QScrollArea*>(QStringLiteral("ScrolledContent")).size(), 1);
    expectInsideScreen("TEntProp again");
}

// The name dialog centres on the cursor: asked from the tree's "+" at the screen's left edge,
// it still lies inside the screen.
TEST_F(ScreenFitWindowTest, TheNameDialogAtTheTreesPlusLiesInsideTheScreen)
{
    route(root(1005));
    QToolButton* plus = button("btn_new");
    QCursor::setPos(plus->mapToGlobal(plus->rect().center()));
    // Guards the premise: a dialog centred less than 100 pixels from the left edge would start off
    // the screen if it were wider than 200 and not moved back.
    ASSERT_LT(QCursor::pos().x(), 100);
    bool asked = false;
    {
        // The handler runs while the dialog is open, so the check sees it in place. Rejecting it
        // ends the dialog and lets the click return.
        ScriptedModals script([&asked](QDialog& shown) {
            asked = true;
            expectInsideScreen("TNameDlg");
            shown.reject();
        });
        click("btn_new");
    }
    // The geometry check sits inside the handler, so if no dialog appeared it would never run; the
    // flag turns that case into a failure.
    EXPECT_TRUE(asked);
}

} // namespace
