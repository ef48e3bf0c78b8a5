// The main window's keys and mouse wheel, as a user presses and turns them over the shown window.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "app/shell/TSplashForm.h"
#include "launch/RtcBlock.h"
#include "plugins/Plugin.h"
#include "terrain/RoadMgr.h"
#include "terrain/RoadRep.h"
#include "tests/support/GuiEventCapture.h"
#include "TestFeature.h"
#include "MapPane.h"

namespace {

// A map-drawing plug-in call as it was made.
struct DrawCall {
    // The index of the plug-in function in the database's call table, such as Plugin::kScenDraw.
    int slot;
    void* data;
    int code;
    bool operator==(const DrawCall&) const = default;
};

// The hooks are plain functions with no access to the fixture, so they record into this shared
// list. It lives across tests, which is why settle() or an explicit clear comes before each check.
std::vector<DrawCall>& drawCalls()
{
    static std::vector<DrawCall> calls;
    return calls;
}

// A hook is not told which slot it was bound to. Making the slot a template argument gives every
// slot a function of its own that knows it.
template <int Slot>
int recordDrawCall(Draw*, void* data, int code)
{
    drawCalls().push_back({Slot, data, code});
    return 0;
}

// The codes one plug-in slot was called with.
std::vector<int> codesOf(int slot)
{
    // The codes keep the order of the calls, so tests can also check which came first.
    std::vector<int> codes;
    for (const DrawCall& call : drawCalls())
        if (call.slot == slot)
            codes.push_back(call.code);
    return codes;
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false lets the event go on to the widget, which still paints as usual.
        return false;
    }
    int count = 0;
};

// Shows the real main window and watches it from two sides: the hooks record what the map plug-ins
// are told, and the paint counter sees whether the map was redrawn.
class KeysAndWheelTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        main().show();
        // Qt paints a window once it is exposed, so counting paints before that would tell
        // nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
        QApplication::setActiveWindow(&main());
        // The filter belongs to the fixture and is taken off again in TearDown, before the fixture
        // goes.
        main().MapArea->installEventFilter(&paints_);
        Plugin& plugins = database().plugins;
        plugins.calls[Plugin::kScenDraw].bindFunction(recordDrawCall<Plugin::kScenDraw>);
        plugins.calls[Plugin::kEditor3D].bindFunction(recordDrawCall<Plugin::kEditor3D>);
        plugins.calls[Plugin::kGfxDraw].bindFunction(recordDrawCall<Plugin::kGfxDraw>);
        plugins.calls[Plugin::kExtraDraw].bindFunction(recordDrawCall<Plugin::kExtraDraw>);
        terrain().setZoom(1.0f);
        // With this speed one step changes the zoom by 0.1, which the tables below count on, as in
        // 1.0 to 1.1.
        database().options.zoomSpeed = 10.0f;
        // Comes last, so that the paints and calls caused by the set-up itself are not counted in
        // the test.
        settle();
    }
    void TearDown() override
    {
        // Every slot is unloaded before the base tear-down, so that closing down does not call
        // into the recording hooks.
        for (PlugFunc& call : database().plugins.calls)
            call.unload();
        main().MapArea->removeEventFilter(&paints_);
        main().WheelTimer.stop();
        // Tests leave these window states set, some of them on purpose, and an assertion can end a
        // test before its own clean-up. They are put back here for either case.
        main().featureInput = 0;
        main().treeChangeArmed = 0;
        main().mouseOverDiagram = 0;
        currentScenario->features.selection.clean(MKEEP);
        currentScenario->features.managers.clear();
        MapPaneTest::TearDown();
    }

    // Pending paints delivered, then the plug-in calls and paints counted from nothing.
    void settle()
    {
        // The order matters: a paint still pending after the counters are reset would be taken for
        // an effect of the next key or turn.
        QApplication::processEvents();
        drawCalls().clear();
        paints_.count = 0;
    }
    int mapPaints()
    {
        // Repaints asked for by update() are merely queued, so they have to be delivered before
        // the count is read.
        QApplication::processEvents();
        return paints_.count;
    }
    // A wheel turn at a pixel of the widget; true when the window took it.
    bool turnWheel(QWidget* over, int delta, QPoint at = {10, 10})
    {
        // The turn goes into the vertical angle, where 120 is one notch of a common wheel. There
        // is no pixel delta, button or modifier.
        QWheelEvent wheel(at, over->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(over, &wheel);
        // The panes ignore a turn the window leaves.
        return wheel.isAccepted();
    }
    // The description box shown over the diagram for the scenario, then put in edit mode.
    QPlainTextEdit* editDescription()
    {
        currentScenario->desc.set("Harbour approach", nullptr);
        main().showObjectDescription(currentScenario, 40, 40);
        // The timer's handler is called directly, so the test does not have to wait for the hint
        // to appear.
        main().autoHintTimer();
        QTest::keyClick(main().DrawArea, Qt::Key_Return);
        return main().descriptionBox;
    }
    void enterDiagram() { sendCrossing(QEvent::Enter); }
    void leaveDiagram() { sendCrossing(QEvent::Leave); }
    // The real pointer is not moved, so the crossing is sent as an event. Entering needs the event
    // class that carries positions; leaving is a plain event.
    void sendCrossing(QEvent::Type type)
    {
        if (type == QEvent::Enter) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), main().DrawArea->mapToGlobal(QPointF(5, 5)));
            QCoreApplication::sendEvent(main().DrawArea, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(main().DrawArea, &leave);
        }
    }
    // Looks in the scenario tool bar by object name and gives null when there is no such button.
    QToolButton* scenarioButton(const char* name) { return main().TB_Scn->findChild<QToolButton*>(fromLatin1(name)); }
    // The world position under a map pixel (y up from the bottom).
    WCoord worldUnder(double x, double y) { return terrain().toWorld(float(x), float(y)); }

    PaintCounter paints_;
};

// The "__Keyboard" block of a key: the name, the shift, control and alt bytes and the code.
std::array<unsigned char, evt::kDataSize> keyboardBlock(const char* name, int shift, int ctrl, int alt, int code)
{
    // Zeroed first, because whole blocks are compared and the bytes after the name count too.
    std::array<unsigned char, evt::kDataSize> block{};
    // The name is copied without its end mark and must fit in the 12 bytes before the shift flag.
    // The longest one used here is SPACE, with 5.
    std::memcpy(block.data(), name, std::strlen(name));
    block[12] = static_cast<unsigned char>(shift);
    block[13] = static_cast<unsigned char>(ctrl);
    block[14] = static_cast<unsigned char>(alt);
    block[15] = static_cast<unsigned char>(code);
    return block;
}

TEST_F(KeysAndWheelTest, WhileTheSimulationRunsEveryKeyGoesToIt)
{
    GuiEventCapture capture;
    // The name sent for Escape is the character 27 itself, just as the plus key is named by its
    // own code 187.
    const char escape[] = {27, 0};
    // For Control+Alt+X, for example, the block holds "X", then 0, 1, 1 at bytes 12 to 14 and 88
    // at byte 15.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
        int shift, ctrl, alt, code;
    } rows[] = {
        {Qt::Key_F5, {}, "F5", 0, 0, 0, 116},
        {Qt::Key_F15, {}, "F15", 0, 0, 0, 126},
        {Qt::Key_Space, {}, "SPACE", 0, 0, 0, 32},
        {Qt::Key_A, Qt::ShiftModifier, "A", 1, 0, 0, 65},
        {Qt::Key_X, Qt::ControlModifier | Qt::AltModifier, "X", 0, 1, 1, 88},
        {Qt::Key_7, {}, "7", 0, 0, 0, 55},
        {Qt::Key_Plus, {}, "\xbb", 0, 0, 0, 187},
        {Qt::Key_Escape, {}, escape, 0, 0, 0, 27},
    };
    // A paused simulation gets the keys just as a running one does.
    for (int state : {rtc::kRunning, rtc::kPaused}) {
        setState(state);
        for (const auto& row : rows) {
            capture.clear();
            drawCalls().clear();
            // Any tool other than 0 will do; it is set to show that the key, Escape included,
            // leaves it alone.
            workspace.currentTool = 62;
            QTest::keyClick(main().DrawArea, row.key, row.modifiers);
            const std::vector<PushedEvent> pushed = capture.pushed();
            // QTest sends the modifier keys as presses of their own, yet one event is pushed per
            // click: neither they nor the release add another.
            ASSERT_EQ(pushed.size(), 1u) << row.name << " in state " << state;
            EXPECT_EQ(pushed[0].name, "__Keyboard");
            EXPECT_EQ(pushed[0].text, "");
            EXPECT_EQ(pushed[0].code, 0);
            EXPECT_EQ(pushed[0].argument, 0);
            EXPECT_EQ(pushed[0].data, keyboardBlock(row.name, row.shift, row.ctrl, row.alt, row.code)) << row.name;
            EXPECT_EQ(workspace.currentTool, 62) << "no tool is reset while running";
            EXPECT_EQ(codesOf(Plugin::kScenDraw), std::vector<int>{31}) << "the map plug-ins hear of the key";
        }
    }

    // Control alone only sets the flags; a key without a virtual-key code is not sent.
    capture.clear();
    QTest::keyPress(main().DrawArea, Qt::Key_Control);
    // The flag follows the key both ways, and the check further down shows that nothing was pushed
    // for it.
    EXPECT_EQ(workspace.keyFlags.ctrlDown, 1);
    QTest::keyRelease(main().DrawArea, Qt::Key_Control);
    EXPECT_EQ(workspace.keyFlags.ctrlDown, 0);
    for (Qt::Key unknown : {Qt::Key_Home, Qt::Key_Insert, Qt::Key_F16, Qt::Key_Meta})
        QTest::keyClick(main().DrawArea, unknown);
    EXPECT_TRUE(capture.pushed().empty());
    // The remembered key is overwritten even when nothing is sent: 0 after the unknown keys, then
    // 33 for Page Up.
    EXPECT_EQ(workspace.keyFlags.lastKey, 0) << "the last key had no code";
    QTest::keyClick(main().DrawArea, Qt::Key_PageUp);
    EXPECT_EQ(workspace.keyFlags.lastKey, 33);
}

TEST_F(KeysAndWheelTest, StoppedTheZoomKeysStepTheTerrainZoom)
{
    // The page keys multiply or divide by 1.5, while plus and minus add or take 0.1 whatever the
    // zoom is. The result does not go below 0.01: 0.05 - 0.1 and 0.012 / 1.5 both end there.
    const struct {
        Qt::Key key;
        float from;
        float to;
    } rows[] = {
        {Qt::Key_PageUp, 1.0f, 1.5f},     {Qt::Key_PageDown, 1.0f, 2.0f / 3.0f}, {Qt::Key_Plus, 1.0f, 1.1f},
        {Qt::Key_Minus, 1.0f, 0.9f},      {Qt::Key_Plus, 2.0f, 2.1f},           {Qt::Key_Minus, 0.05f, 0.01f},
        {Qt::Key_PageDown, 0.012f, 0.01f},
    };
    for (const auto& row : rows) {
        terrain().setZoom(row.from);
        // Setting the start zoom may itself cause calls and paints, which must not count for the
        // key.
        settle();
        QTest::keyClick(main().DrawArea, row.key);
        EXPECT_NEAR(terrain().getZoom(), row.to, 1e-6) << row.key << " from " << row.from;
        EXPECT_FALSE(codesOf(Plugin::kGfxDraw).empty()) << "the map is recomputed";
        EXPECT_GE(mapPaints(), 1) << row.key;
    }
}

TEST_F(KeysAndWheelTest, StoppedTheKeysAreTheWorkstationsShortcuts)
{
    // Backspace goes back to the remembered node.
    QTreeWidgetItem* scenarioNode = main().designTree->env.findScenarioNode(currentScenario->id);
    ASSERT_NE(scenarioNode, nullptr);
    main().backNode = scenarioNode;
    main().setControlEnabled("sl_back", true);
    // With no current item before the key, finding the scenario's node afterwards is the key's
    // doing.
    main().DesignEnv->setCurrentItem(nullptr);
    QTest::keyClick(main().DrawArea, Qt::Key_Backspace);
    EXPECT_EQ(main().DesignEnv->currentItem(), scenarioNode);
    main().backNode = nullptr;

    // F2 unselects everything and shows the scenario.
    EntRep* tank = addEntity("Tank_1");
    tank->select(1);
    auto* shown = main().findChild<QLabel*>(QStringLiteral("lb_ScnSelected"));
    // Emptied so that the name found below must have been written by F2.
    shown->clear();
    QTest::keyClick(main().DrawArea, Qt::Key_F2);
    EXPECT_EQ(tank->selected, 0);
    EXPECT_EQ(latin1(shown->text()), "Alpha");
    // On the design tree F2 is the tree's own: it renames the node in place and unselects nothing.
    tank->select(1);
    main().DesignEnv->setCurrentItem(scenarioNode);
    QTest::keyClick(main().DesignEnv, Qt::Key_F2);
    EXPECT_EQ(tank->selected, 1);
    // The in-place editor is a line edit below the tree; its presence shows that renaming has
    // begun.
    EXPECT_NE(main().DesignEnv->findChild<QLineEdit*>(QStringLiteral("DesignEnv")), nullptr);
    // Ends the renaming, so that no open editor takes the keys that follow.
    QTest::keyClick(main().DesignEnv->findChild<QLineEdit*>(QStringLiteral("DesignEnv")), Qt::Key_Escape);
    tank->select(0);

    // Space flips track mode: in the 3-D editor with an entity it follows it, then lets go.
    main().mainDraw.viewMode = Draw::kEditorView;
    // Track mode needs something to follow: this entity is the current one during both presses.
    currentEntity = tank;
    QTest::keyClick(main().DrawArea, Qt::Key_Space);
    EXPECT_EQ(main().GetToolButton(scenarioButton("sl_strack")), 1);
    EXPECT_EQ(main().trackFollow, 1);
    QTest::keyClick(main().DrawArea, Qt::Key_Space);
    EXPECT_EQ(main().GetToolButton(scenarioButton("sl_strack")), 0);
    EXPECT_EQ(main().trackFollow, 0);
    currentEntity = nullptr;
}

TEST_F(KeysAndWheelTest, DeleteActsOnThePaneWithTheFocus)
{
    LogkRep* logic = logicNode("Router");
    // Delete acts on the tree's current item, so the test first makes sure that this is the new
    // logic.
    ASSERT_EQ(main().DesignEnv->currentItem() ? treeNodeRef(main().DesignEnv->currentItem()) : 0, logic->id);
    QTest::keyClick(main().DesignEnv, Qt::Key_Delete);
    ASSERT_EQ(messages.of("question").size(), 1u) << "the tree's delete asks";
    EXPECT_NE(messages.of("question")[0].text.find("Router"), std::string::npos);

    // Over the diagram the keyboard's erase never takes the whole scenario; the tool bar's does ask.
    messages.messages.clear();
    // With no current logic and the scenario on show, the scenario itself is what an erase would
    // take.
    currentLogic = nullptr;
    main().showScenario();
    QTest::keyClick(main().DrawArea, Qt::Key_Delete);
    EXPECT_TRUE(messages.of("question").empty());
    // The mark for an erase that came from the keyboard must be down again, or the tool bar's
    // erase below would be held back too.
    EXPECT_EQ(workspace.keyboardErase, 0);
    EXPECT_EQ(database().scenarios.nbElem(), 1);
    // The tool bar's handler is called directly. It asks its question, which shows that the
    // silence before was due to the key.
    main().sel_erase(nullptr);
    EXPECT_EQ(messages.of("question").size(), 1u);
}

TEST_F(KeysAndWheelTest, TextControlsKeepTheirEditingKeys)
{
    GuiEventCapture capture;
    QPlainTextEdit* box = editDescription();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    ASSERT_FALSE(box->isReadOnly()) << "Enter edits the shown description";
    box->clear();
    // Typed into the box, Space and Backspace are text, and Delete erases nothing of the diagram.
    QTest::keyClicks(box, QStringLiteral("Harbor entrancex"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(latin1(box->toPlainText()), "Harbor entrance");
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(capture.pushed().empty());
}

TEST_F(KeysAndWheelTest, DownArmsTheTreesNextChange)
{
    LogkRep* first = database().logics.newLogic("First");
    LogkRep* second = database().logics.newLogic("Second");
    main().designTree->populateLogics(false);
    QTreeWidgetItem* firstNode = treeNode(main(), LogkRep::kType, first->id);
    ASSERT_NE(firstNode, nullptr);
    main().DesignEnv->scrollToItem(firstNode);
    // Starts from no current logic, so each check below shows whether the tree's change was passed
    // on.
    currentLogic = nullptr;
    // The program moves the tree here, not a key, and the current logic stays unset.
    main().DesignEnv->setCurrentItem(firstNode);
    EXPECT_EQ(currentLogic, nullptr) << "a change that no key armed routes nothing";

    // The key both arms the change and moves the tree from First to Second, so this time the
    // change makes Second current.
    QTest::keyClick(main().DesignEnv, Qt::Key_Down);
    EXPECT_TRUE(isSelectedNode(main(), LogkRep::kType, second->id));
    EXPECT_EQ(currentLogic, second);
}

TEST_F(KeysAndWheelTest, EscapeEndsTheFirstEditThatApplies)
{
    // The splash handed over at start-up.
    QPointer<TSplashForm> splash = new TSplashForm;
    main().setSplash(splash);
    QTest::keyClick(main().DrawArea, Qt::Key_Escape);
    EXPECT_TRUE(splash.isNull());
    EXPECT_EQ(main().splash(), nullptr);

    // The description box: an edited text becomes the description, one too short keeps none.
    for (const char* typed : {"Harbor entrance", "x"}) {
        ASSERT_NE(editDescription(), nullptr);
        main().descriptionBox->setPlainText(fromLatin1(typed));
        QTest::keyClick(main().descriptionBox, Qt::Key_Escape);
        EXPECT_STREQ(currentScenario->description(), std::strlen(typed) > 1 ? typed : "No Description");
        EXPECT_FALSE(main().descriptionBox->isVisible());
        EXPECT_TRUE(main().autoHint.isActive());
        // Leaves no text behind for the next run or for the steps after it.
        currentScenario->desc.clear();
    }

    // A road being edited goes back to edit mode 1.
    RoadMgr& roads = currentScenario->roads;
    // A null result means the road was added; the new one is then the last in the list.
    ASSERT_EQ(roads.addRoad("Coast"), nullptr);
    RoadRep* road = roads.roads[roads.roads.nbElem() - 1];
    workspace.currentRoad = road;
    roads.editMode = 2;
    main().MapArea->setCursor(Qt::CrossCursor);
    QTest::keyClick(main().DrawArea, Qt::Key_Escape);
    EXPECT_EQ(roads.editMode, 1);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
    // Each step takes its own state away again. Were the road still current, the next Escape could
    // end at it and not reach the feature.
    workspace.currentRoad = nullptr;

    // A selected feature of an editing kind gets input code 2; another kind goes on.
    std::vector<int> inputs;
    TestFeatureMgr zones("Zones", 3);
    TestFeatureMgr paths("Paths", 2);
    for (TestFeatureMgr* manager : {&zones, &paths}) {
        // Each part notes the code it is handed and returns 1, which counts as an answer. The code
        // is therefore recorded once although two managers are registered.
        manager->add("Part")->onInput = [&inputs](void* input) {
            inputs.push_back(*static_cast<int*>(input));
            return 1;
        };
        currentScenario->features.addManager(manager);
    }
    currentScenario->features.selectOnly(paths.features[0]);
    QTest::keyClick(main().DrawArea, Qt::Key_Escape);
    EXPECT_EQ(main().featureInput, 2);
    EXPECT_EQ(inputs, std::vector<int>{2}) << "handed until a manager answers";
    // The managers are locals of this test, so they are taken out of the scenario before they go
    // out of scope. The input code is cleared so that the next Escape goes on to the entity.
    currentScenario->features.selectOnly(nullptr);
    currentScenario->features.managers.clear();
    main().featureInput = 0;

    // An entity editing its plan stops; without an entity the group goes up.
    EntRep* tank = addEntity("Tank_2");
    tank->pendingPlanPoint = 1;
    currentEntity = tank;
    QTest::keyClick(main().DrawArea, Qt::Key_Escape);
    EXPECT_EQ(tank->pendingPlanPoint, 0);
    currentEntity = nullptr;
    LogkRep* logic = database().logics.newLogic("Patrol");
    currentLogic = logic;
    // With a logic open and nothing attached, going up is expected to make that logic the
    // attachment.
    currentAttachment = nullptr;
    QTest::keyClick(main().DrawArea, Qt::Key_Escape);
    EXPECT_EQ(currentAttachment, logic);
    currentLogic = nullptr;
}

TEST_F(KeysAndWheelTest, EscapeEndsTheSightToolsAndRecentresTheDiagram)
{
    QDialog* vertView = DialogRegistry::startupFormOf("TVertViewProp");
    ASSERT_NE(vertView, nullptr);
    vertView->show();
    main().setVerticalView(1);
    main().putToolButton(scenarioButton("sl_sline"), 1);
    main().putToolButton(scenarioButton("sl_slos"), 1);
    main().mainDraw.profilePanel.shown = 1;
    workspace.currentTool = 25;
    workspace.mapMouseMode = 4;
    // Scrolled away from 0, so that the re-centring at the end can be seen.
    main().sb_DiagV->setValue(30);
    enterDiagram();
    QTest::keyClick(main().DrawArea, Qt::Key_Escape);
    // The whole list is compared, so it also shows that switching the tools on above told this
    // slot nothing.
    EXPECT_EQ(codesOf(Plugin::kScenDraw), (std::vector<int>{31, 18, 19})) << "the key, then the two tools' ends";
    EXPECT_EQ(main().GetToolButton(scenarioButton("sl_sline")), 0);
    EXPECT_EQ(main().GetToolButton(scenarioButton("sl_slos")), 0);
    EXPECT_EQ(workspace.currentTool, 0);
    EXPECT_EQ(workspace.mapMouseMode, 0);
    EXPECT_FALSE(main().mainDraw.verticalViewShown());
    EXPECT_FALSE(main().mainDraw.lineOfSightOn());
    EXPECT_FALSE(vertView->isVisible());
    EXPECT_EQ(main().sb_DiagV->value(), 0) << "the diagram is re-centred";
    // Undoes the crossing, so that the window no longer takes the mouse to be over the diagram.
    leaveDiagram();
}

TEST_F(KeysAndWheelTest, TheWheelScrollsTheDiagramUnderTheMouse)
{
    main().sb_DiagV->setValue(50);
    // The window learns from the enter event that the mouse is over the diagram.
    enterDiagram();
    const float zoom = terrain().getZoom();
    EXPECT_TRUE(turnWheel(main().DrawArea, 120));
    // One notch forward moves the bar back by 6, from 50 to 44. Two notches the other way add 12
    // and give 56.
    EXPECT_EQ(main().sb_DiagV->value(), 44);
    EXPECT_TRUE(turnWheel(main().DrawArea, -240));
    EXPECT_EQ(main().sb_DiagV->value(), 56);
    EXPECT_EQ(terrain().getZoom(), zoom) << "the map keeps its zoom";
    leaveDiagram();
}

TEST_F(KeysAndWheelTest, APlanViewNotchAddsAStepAndKeepsItsCentre)
{
    main().MapArea->resize(400, 300);
    main().refitMap();
    // In mode 0 the point under the mouse stays in place; in mode 1 it is the centre of the view.
    // The zoom step is the same in both.
    const struct {
        int mode;
        int delta;
        float zoom;
    } rows[] = {{0, 120, 1.1f}, {0, -120, 0.9f}, {1, 120, 1.1f}, {1, -120, 0.9f}};
    for (const auto& row : rows) {
        database().options.zoomMode = row.mode;
        terrain().setZoom(1.0f);
        // An off-centre view, so that the kept point is tested with shifts that are not zero.
        terrain().shiftX = 30.0f;
        terrain().shiftY = -20.0f;
        // The window takes the pointed place from this move. The wheel event itself is sent at 10,
        // 10, so the position kept in mode 0 is not the event's own.
        sendMapMouse(main(), QEvent::MouseMove, Qt::NoButton, at(310, 70));
        // The point kept: under the mouse, or at the view's centre.
        const double keptX = row.mode == 0 ? 310.0 : terrain().width / 2.0;
        const double keptY = row.mode == 0 ? 70.0 : terrain().height / 2.0;
        const WCoord before = worldUnder(keptX, keptY);
        settle();
        EXPECT_TRUE(turnWheel(main().MapArea, row.delta));
        EXPECT_NEAR(terrain().getZoom(), row.zoom, 1e-6) << row.mode << " " << row.delta;
        // The same pixel is asked again at the new zoom; it has to show the same place of the
        // world.
        const WCoord after = worldUnder(keptX, keptY);
        EXPECT_NEAR(after.x, before.x, 1e-3) << row.mode << " " << row.delta;
        EXPECT_NEAR(after.y, before.y, 1e-3) << row.mode << " " << row.delta;
        // Both slots must have been called, and the first code each of them got must be 32.
        for (int slot : {Plugin::kGfxDraw, Plugin::kExtraDraw})
            EXPECT_FALSE(codesOf(slot).empty() || codesOf(slot)[0] != 32) << slot;
        EXPECT_GE(mapPaints(), 1);
    }
    database().options.zoomMode = 0;
}

TEST_F(KeysAndWheelTest, TheWheelKeepsTheBeatsInterval)
{
    // So long an interval cannot run out during the test, and any restart with another one would
    // show in the check.
    main().mapBeat.start(100000);
    for (int notch = 0; notch < 10; ++notch)
        turnWheel(main().MapArea, 120);
    EXPECT_EQ(main().mapBeat.interval(), 100000);
    EXPECT_TRUE(main().mapBeat.isActive());
    main().mapBeat.stop();
}

TEST_F(KeysAndWheelTest, AZeroTurnActsOnlyForALoadsMapReset)
{
    // Outside a load: the fixture's open has had its refit.
    main().mapResetPending = 0;
    EXPECT_FALSE(turnWheel(main().MapArea, 0));
    EXPECT_EQ(mapPaints(), 0);
    EXPECT_TRUE(drawCalls().empty());

    // A refit after a load runs the wheel once without a turn; a later refit does nothing.
    main().mapResetPending = 1;
    main().refitMap();
    // The reset recomputes and repaints the map but leaves the zoom as it was.
    EXPECT_EQ(terrain().getZoom(), 1.0f);
    EXPECT_FALSE(codesOf(Plugin::kGfxDraw).empty());
    EXPECT_GE(mapPaints(), 1);
    // Clears the record of the first refit, so that the second has to stay silent by itself.
    settle();
    main().refitMap();
    EXPECT_TRUE(drawCalls().empty());
    EXPECT_EQ(mapPaints(), 0);

    // Opening a database asks for that reset.
    ASSERT_EQ(main().openDatabase(dbFile("A").c_str(), 0), 1);
    EXPECT_EQ(main().mapResetPending, 1);

    // While a feature plug-in waits for input the wheel is left alone.
    main().mapResetPending = 0;
    main().featureInput = 2;
    // The database has just been opened again and its scenario may have no terrain. The same
    // fallback is used before and after, so the comparison holds either way.
    const float zoom = currentScenario->terrain ? currentScenario->terrain->getZoom() : 1.0f;
    EXPECT_FALSE(turnWheel(main().MapArea, 120));
    EXPECT_EQ(currentScenario->terrain ? currentScenario->terrain->getZoom() : 1.0f, zoom);
}

TEST_F(KeysAndWheelTest, TheEditorViewsWheelTellsThePluginsUntilItsTimerTicks)
{
    main().mainDraw.viewMode = Draw::kEditorView;
    EXPECT_TRUE(turnWheel(main().MapArea, 120, {20, 30}));
    EXPECT_EQ(codesOf(Plugin::kEditor3D), std::vector<int>{30});
    EXPECT_TRUE(main().WheelTimer.isActive());
    EXPECT_EQ(main().WheelTimer.interval(), 1000);
    EXPECT_EQ(workspace.mouseRecord.wheelPending, 1);
    EXPECT_EQ(workspace.mouseRecord.wheelDelta, 120);

    // Its tick ends the wheel: the timer stops, the wheel words clear and the plug-ins hear 30.
    drawCalls().clear();
    // Restarted with one millisecond, to spare the test the full second.
    main().WheelTimer.start(1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !main().WheelTimer.isActive(); }, 5000));
    EXPECT_EQ(workspace.mouseRecord.wheelPending, 0);
    EXPECT_EQ(workspace.mouseRecord.wheelDelta, 0);
    EXPECT_EQ(codesOf(Plugin::kEditor3D), std::vector<int>{30});
}

TEST_F(KeysAndWheelTest, TheMapScrollBarsMoveTheTerrainView)
{
    main().MapArea->resize(400, 300);
    main().refitMap();
    terrain().setZoom(2.0f);
    // A second terrain with the same size and zoom serves as the measure. It is scrolled by plain
    // calls, and the window's terrain must end up at the same values.
    TerrainRep expected;
    expected.setSize(terrain().width, terrain().height);
    expected.setZoom(2.0f);
    expected.setScrollY(20.0f);
    expected.setScrollX(-30.0f);
    settle();
    // This goes through the slider's action, as a user's drag does, while setValue() further down
    // raises no action. Position 10 stands for a scroll of 20, and -15 for -30.
    main().sb_MapV->setSliderPosition(10);
    main().sb_MapH->setSliderPosition(-15);
    EXPECT_FLOAT_EQ(terrain().scrollY, expected.scrollY);
    EXPECT_FLOAT_EQ(terrain().scrollX, expected.scrollX);
    EXPECT_FALSE(codesOf(Plugin::kGfxDraw).empty()) << "the map is recomputed";
    EXPECT_GE(mapPaints(), 1);

    // A position the program sets is no scroll of the user's.
    const float scrolled = terrain().scrollY;
    main().sb_MapV->setValue(0);
    EXPECT_FLOAT_EQ(terrain().scrollY, scrolled);
}

TEST_F(KeysAndWheelTest, ThePerspectiveAndGlobeWheelAimTheCamera)
{
    main().MapArea->resize(400, 300);
    main().refitMap();
    Draw& draw = main().mainDraw;
    // The camera is aimed by the last mouse position, so the pointer is placed before any turn.
    sendMapMouse(main(), QEvent::MouseMove, Qt::NoButton, at(120, 90));
    QToolButton* track = scenarioButton("sl_strack");

    // Perspective, track mode up: the camera looks where the pointed world position now is.
    draw.viewMode = Draw::k3DView;
    // Read before the turn, because the zoom moves this place on the screen. The camera must aim
    // at where it is afterwards.
    const WCoord pointed = worldUnder(120, 90);
    EXPECT_TRUE(turnWheel(main().MapArea, 120));
    EXPECT_NEAR(terrain().getZoom(), 1.1f, 1e-6);
    const ScreenPoint moved = terrain().toScreen(pointed);
    EXPECT_FLOAT_EQ(draw.camera.target[0], moved.x);
    EXPECT_FLOAT_EQ(draw.camera.target[1], moved.y);

    // Track mode down follows the current entity; without one it goes up.
    EntRep* tank = entityAt("Tank_3", 200, 100);
    currentEntity = tank;
    main().putToolButton(track, 1);
    EXPECT_TRUE(turnWheel(main().MapArea, 120));
    CanvasPoint screen;
    // Asked after the turn, since the target is the entity's position at the new zoom.
    ASSERT_TRUE(tank->screenPos(&screen));
    EXPECT_FLOAT_EQ(draw.camera.target[0], float(screen.x));
    EXPECT_FLOAT_EQ(draw.camera.target[1], float(screen.y));
    currentEntity = nullptr;
    // With no entity to follow, the turn itself lifts the track button.
    EXPECT_TRUE(turnWheel(main().MapArea, 120));
    EXPECT_EQ(main().GetToolButton(track), 0);

    // The globe's camera moves by the turn and looks at the earth's centre.
    draw.viewMode = Draw::kGlobeView;
    draw.camera.distance = 20000.0;
    // Aimed away from the centre first, so that the last check shows the wheel turning the camera
    // back to it.
    const float away[3] = {1.0f, 2.0f, 3.0f};
    draw.setTarget(away);
    EXPECT_TRUE(turnWheel(main().MapArea, 120));
    // A forward turn brings the globe's camera nearer.
    EXPECT_LT(draw.camera.distance, 20000.0);
    EXPECT_TRUE(draw.targetsEarthCentre());
}

TEST_F(KeysAndWheelTest, OnTheHmiPageTheArrowsNeverReachTheSimulation)
{
    GuiEventCapture capture;
    setState(rtc::kRunning);
    main().shell.mapPageShown = 0;
    main().shell.spritePageShown = 1;
    LogkRep* first = database().logics.newLogic("First");
    // Gives the Down key a second logic to move to, so that an unchanged current item means
    // something.
    database().logics.newLogic("Second");
    main().designTree->populateLogics(false);
    QTreeWidgetItem* firstNode = treeNode(main(), LogkRep::kType, first->id);
    main().DesignEnv->setCurrentItem(firstNode);
    for (Qt::Key arrow : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right})
        QTest::keyClick(main().DesignEnv, arrow);
    EXPECT_TRUE(capture.pushed().empty());
    EXPECT_EQ(main().DesignEnv->currentItem(), firstNode) << "the window took the arrows";
    // The simulation still runs and the focus is the same, so it is the kind of key that decides.
    QTest::keyClick(main().DesignEnv, Qt::Key_F3);
    EXPECT_EQ(capture.pushed().size(), 1u) << "other keys still go to the simulation";
    main().shell.spritePageShown = 0;
}

} // namespace
