/*
 * Drives the default values window through its own widgets and checks what reaches the value set,
 * the pushed events and the ring of records. The fixture opens the window as its opener does, so
 * each test picks only the parent item, the behaviour and the set. The run state must be set
 * before the window opens, since the button captions, the live controls and the first request are
 * checked straight after. Closing the window clears the set's win pointer and leaves a deferred
 * delete, which tests flush themselves where the set is reused or a local behaviour is about to
 * go.
 */
#include <QCheckBox>
#include <QPushButton>

#include <memory>

#include "../launch/LinkTestSupport.h"
#include "GuiEventCapture.h"
#include "GuiInterfaceCapture.h"
#include "ParameterValues.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/entities/forms/TDefvaluesWin.h"

namespace {

using Rows = std::vector<std::string>;
using Record = IfcRecord;

class DefaultValuesWindowTest : public ParameterValuesTest {
protected:
    // The ring is taken over once the database is open, which links the real one.
    void SetUp() override
    {
        ParameterValuesTest::SetUp();
        ring = std::make_unique<GuiInterfaceCapture>();
    }
    void TearDown() override
    {
        // The ring capture is dropped after the base teardown, the reverse of SetUp, so the
        // capture is still in place while the base class shuts down.
        ParameterValuesTest::TearDown();
        ring.reset();
    }

    // A window of the main window's on the sets, shown as its opener shows it.
    TDefvaluesWin* openOn(CIntfcItem* parent, BaseBhv* behaviour, UsrInterface* sets)
    {
        // The tests never delete this pointer: the window is registered with the main window and
        // goes by a deferred delete once closed, so it must not be used after that delete is
        // flushed.
        auto* values = new TDefvaluesWin;
        window().registerOwnedDialog(values);
        values->setObject(parent, patrol, behaviour, sets);
        values->show();
        QApplication::processEvents();
        return values;
    }
    static std::string caption(const QWidget* form, const char* button)
    {
        return latin1(control<QAbstractButton>(form, button)->text());
    }
    // A behaviour no entity carries, of a logic with an entity row "X".
    static void makeLoose(EntLogkRep& loose)
    {
        LogkRep* mover = database().logics.newLogic("Mover");
        mover->isNew = 0;
        mover->setCode3("double x; //&& TYPE[ent-x]\n");
        // The logic's code has to be set before build() reads it. The declared member x becomes
        // the item found as "x", while the window shows its row as "X".
        loose.rename("Loose", 0);
        loose.definition = mover;
        loose.userInterface->build(mover);
    }
    static bool enabled(const QWidget* form, const char* name) { return control<QWidget>(form, name)->isEnabled(); }

    LinkRecorder link;
    // A pointer, because a plain member would be constructed before SetUp() has opened the
    // database.
    std::unique_ptr<GuiInterfaceCapture> ring;
    GuiEventCapture events;
};

TEST_F(DefaultValuesWindowTest, AtDesignTimeTheLiveControlsAreOff)
{
    EntLogkRep* walk = attach("Walk", patrol);
    CIntfcItem& spot = item(*walk, "spot");
    // Both cases open the same nested set, so the differences come from the parent alone: without
    // one the title is "Pos" and rebuild is on, with spot it is "Spot" and rebuild is off.
    struct {
        CIntfcItem* parent;
        const char* caption;
        bool rebuild;
    } cases[] = {
        {nullptr, "Pos", true},
        {&spot, "Spot", false},
    };
    for (const auto& c : cases) {
        TDefvaluesWin* values = openOn(c.parent, walk, spot.nested);
        EXPECT_EQ(latin1(values->windowTitle()), c.caption);
        EXPECT_EQ(caption(values, "btn_OK"), "OK");
        EXPECT_EQ(caption(values, "btn_Apply"), "Apply");
        EXPECT_FALSE(enabled(values, "bt_update"));
        EXPECT_FALSE(enabled(values, "cb_autoUpdate"));
        EXPECT_FALSE(values->updateTimer.isActive());
        EXPECT_EQ(enabled(values, "bt_rebuild"), c.rebuild) << c.caption;
        EXPECT_EQ(column(values->vl_bvalues, 0), (Rows{"East", "North"}));
        EXPECT_TRUE(events.pushed().empty());
        QTest::mouseClick(values->btn_Cancel, Qt::LeftButton);
        EXPECT_EQ(spot.nested->win, nullptr) << "the set forgets its window";
        // Plain event processing leaves deferred deletes pending here, so they are sent by hand
        // before the next pass opens a second window on the same set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DefaultValuesWindowTest, AtRunTimeItAsksForTheLiveValuesAndSendsTheChangedOnes)
{
    EntLogkRep* walk = attach("Walk", patrol);
    CIntfcItem& spot = item(*walk, "spot");
    setRun(kRunRunning);
    TDefvaluesWin* values = openOn(&spot, walk, spot.nested);
    EXPECT_EQ(caption(values, "btn_OK"), "Close");
    EXPECT_EQ(caption(values, "btn_Apply"), "Send");
    EXPECT_TRUE(enabled(values, "bt_update"));
    EXPECT_TRUE(enabled(values, "cb_autoUpdate"));
    EXPECT_TRUE(values->updateTimer.isActive());
    // Opening the window at run time already pushes one request, before any click or timer tick.
    ASSERT_EQ(events.pushed().size(), 1u);
    const PushedEvent request = events.pushed()[0];
    EXPECT_EQ(request.name, "_RequestUpd");
    EXPECT_EQ(request.text, "");
    EXPECT_EQ(request.code, 0);
    EXPECT_EQ(request.argument, 0);
    const BhvCommandBlock block = BhvCommandBlock::of(request.data.data());
    EXPECT_EQ(block.entityId(), 42);
    EXPECT_EQ(block.type(), 15);
    EXPECT_EQ(block.entityName(), "Tank");
    EXPECT_EQ(block.behaviourName(), "Walk");

    type(values->vl_bvalues, "East", "7");
    type(values->vl_bvalues, "North", "8");
    QTest::mouseClick(values->btn_Apply, Qt::LeftButton);
    // One send covers both edited rows: the records 14 and 15 name the entity and the behaviour,
    // 82 and 83 lead to spot, each changed row adds an 84 with its item, type and text, and a 0
    // record ends the batch. The eight records are announced once, not one by one.
    EXPECT_EQ(ring->records(), (std::vector<Record>{{14, "", "", "Tank"},
                                                   {15, "", "", "Walk"},
                                                   {82, "", "", ""},
                                                   {83, "spot", "Patrol", ""},
                                                   {82, "", "", ""},
                                                   {84, "east", "Pos", "7"},
                                                   {84, "north", "Pos", "8"},
                                                   {0, "", "", ""}}));
    EXPECT_EQ(ring->announced(), 1);
    EXPECT_EQ(spot.nested->pickCount, 0) << "the edit marks are reset";
    EXPECT_TRUE(link.sleeps().empty());

    // Reading the records above emptied the ring, so this filler leaves room for four. A send with
    // one edited row takes seven by the layout above (14, 15, 82, 83, 82, 84, 0), so it can't fit;
    // nothing drains the ring here, and the wait runs through its 50 sleeps of 100.
    for (int i = 0; i < kFixedRingRecords - 4; ++i)
        guiInterface().push(1, "", "", "");
    type(values->vl_bvalues, "East", "9");
    QTest::mouseClick(values->btn_Apply, Qt::LeftButton);
    EXPECT_EQ(link.sleeps(), std::vector<int>(50, 100)) << "the overflow waits for the ring to drain";
    EXPECT_EQ(ring->announced(), 1) << "its end record still waits in the list";

    // Eighty characters is one over the longest value that can be sent.
    type(values->vl_bvalues, "North", std::string(80, 'n').c_str());
    messages.messages.clear();
    // Called for its effect: reading takes the records out, so what the earlier send left can't be
    // mistaken for output of the next click.
    ring->records();
    QTest::mouseClick(values->btn_Apply, Qt::LeftButton);
    EXPECT_EQ(messages.shown("error").size(), 1u);
    EXPECT_EQ(messages.of("error")[0].title, "Value Error!");
    EXPECT_TRUE(ring->records().empty()) << "a value over 79 characters sends nothing";
}

TEST_F(DefaultValuesWindowTest, ATickShowsArrivedValuesOrAsksAgainWithAutoRefresh)
{
    EntLogkRep* walk = attach("Walk", patrol);
    CIntfcItem& spot = item(*walk, "spot");
    setRun(kRunRunning);
    TDefvaluesWin* values = openOn(&spot, walk, spot.nested);
    // Drops the request that opening pushed, so the counts below concern the ticks alone.
    events.clear();

    // Plays the arrival of a live value: the item is changed behind the window's back and updated
    // is raised. The tick is then called directly instead of waiting for the timer, copies 11 into
    // the row and lowers the flag, so the second tick finds nothing new.
    spot.nested->sets[0]->findItem("east")->setValue("11");
    spot.nested->updated = 1;
    values->updateTimerTimer();
    EXPECT_EQ(values->vl_bvalues->valueText(0), "11");
    EXPECT_EQ(spot.nested->updated, 0);
    values->updateTimerTimer();
    EXPECT_TRUE(events.pushed().empty()) << "without Auto Refresh";

    // With the box ticked and updated still 0, the same tick now pushes a request.
    QTest::mouseClick(values->cb_autoUpdate, Qt::LeftButton);
    values->updateTimerTimer();
    ASSERT_EQ(events.pushed().size(), 1u);
    EXPECT_EQ(events.pushed()[0].name, "_RequestUpd");
}

TEST_F(DefaultValuesWindowTest, WithoutOwningEntityAnEntityRowIsAPlainValue)
{
    EntLogkRep loose(nullptr);
    makeLoose(loose);
    TDefvaluesWin* values = openOn(nullptr, &loose, loose.userInterface);
    // "abc" is no known entity's name, yet with no owning entity the row takes it without a remark
    // in the info field, and OK stores it as typed.
    type(values->vl_bvalues, "X", "abc");
    EXPECT_TRUE(values->tf_infos->text().isEmpty());
    QTest::mouseClick(values->btn_OK, Qt::LeftButton);
    EXPECT_STREQ(loose.userInterface->sets[0]->findItem("x")->value, "abc");
    EXPECT_EQ(loose.userInterface->win, nullptr);
    // The window was given the address of the local behaviour, so it has to be destroyed before
    // loose leaves scope.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DefaultValuesWindowTest, ClosedByTheMainWindowItKeepsWhatWasTyped)
{
    EntLogkRep loose(nullptr);
    makeLoose(loose);
    TDefvaluesWin* values = openOn(nullptr, &loose, loose.userInterface);
    type(values->vl_bvalues, "X", "abc");
    // The handler is called directly, so the check doesn't depend on how the platform moves the
    // focus.
    values->FormDeactivate(values);
    EXPECT_TRUE(values->isVisible()) << "losing the focus changes nothing";
    // No button is clicked: closeForm() itself stores the typed text and detaches the window from
    // the set.
    values->closeForm();
    EXPECT_STREQ(loose.userInterface->sets[0]->findItem("x")->value, "abc");
    EXPECT_EQ(loose.userInterface->win, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
