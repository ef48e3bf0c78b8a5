// The run-time windows of federation items through the real main window while the simulation
// runs: a double click on an item of the SOM page, the settings window's send into the "gui"
// interface ring, the nested window of a structured value and the two lists.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GuiInterfaceCapture.h"
#include "HookWindows.h"
#include "database/CIntfcItem.h"
#include "database/CInterface.h"
#include "database/UsrInterface.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "hla/federation/forms/TFedRunLists.h"
#include "hla/federation/forms/TFedSettingProp.h"
#include "interop/Networks.h"

namespace {

using Lines = std::vector<std::string>;
using Record = IfcRecord;

// Places federation items with a known value set above or below the diagram's axis, double-clicks
// them and checks the modal window that opens. Work inside a window is done by a ScriptedModals
// callback created before the click, and the checks after the click rely on the modal run having
// ended. place() and doubleClickOn() share the column x = 80 and the axis, so one dy names the
// same item in both. What a window sends is read from the captured ring; what it stores is read
// from the item's own tree.
class FedRuntimeWindowsTest : public HookWindowsTest {
protected:
    void SetUp() override
    {
        HookWindowsTest::SetUp();
        ring = std::make_unique<GuiInterfaceCapture>();
        main().resize(1280, 900);
        main().show();
        route(root(1025));
        // The mouse helpers click on whatever page is on show, so the set-up stops here unless
        // routing really led to the section of federation items.
        ASSERT_EQ(database().networks.shownSection, FedList::kItemType);
        // The axis follows the pane's height, known once the pane of this size is painted.
        paint();
        axis = FedRep::axisY();
    }
    void TearDown() override
    {
        // The capture was made after the base set-up and is released before the base tear-down, so
        // it exists only while the main window's fixture does.
        ring.reset();
        HookWindowsTest::TearDown();
    }

    // An item of the diagram with the set "RadarSet" (gain, aim with the nested set "Aim": az)
    // and the tank's runtime player.
    FedRep* place(const char* name, int dy, int category)
    {
        // dy counts from the axis, with y growing downwards: -150 puts the item 150 pixels above
        // it, where the tests expect a publisher's settings, and positive values put it below,
        // where subscribers are.
        auto* item = static_cast<FedRep*>(database().networks.newItem(FedList::kItemType, 80, axis + dy, name));
        // The tests use 0 for objects and 1 for an interaction; below the axis the first opens the
        // used-by list and the second opens nothing.
        item->category = category;
        auto* set = new CInterface("RadarSet");
        auto* gain = new CIntfcItem("gain", "5");
        gain->order = 1;
        set->addItem(gain);
        auto* aim = new CIntfcItem("aim", "");
        aim->order = 2;
        // This nested interface is what makes aim a structured value: its own text stays empty,
        // and the settings window puts an ellipsis button into its value cell.
        aim->nested = new UsrInterface(nullptr, "");
        auto* nested = new CInterface("Aim");
        auto* az = new CIntfcItem("az", "");
        az->order = 3;
        az->display = 1;
        nested->addItem(az);
        aim->nested->add(nested);
        set->addItem(aim);
        item->tree->add(set);
        // The player supplies the name Tank_7 that the tests expect in a publisher's entity box
        // and in a subscriber's used-by list.
        item->players.addElem(playerOf(tank), 0);
        return item;
    }
    // The mouse's click and double click on the item's oval.
    void doubleClickOn(int dy)
    {
        paint();
        const QPoint at(80, axis + dy);
        // A real double click delivers a plain click first, so both are sent, at the same point.
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
    }
    // Types the text into the value cell of the row as a user does, Return ending the edit.
    static void type(QTableWidget* grid, int row, const char* text)
    {
        grid->setCurrentCell(row, 1);
        grid->editItem(grid->item(row, 1));
        // editItem() makes the delegate create its line edit as a child of the viewport, which is
        // why the editor is looked for there and not in the grid's cell.
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        // A failed ASSERT leaves only this helper; the calling script goes on with the old text
        // still in the cell.
        ASSERT_NE(editor, nullptr);
        // With the old text selected the first key replaces it; otherwise typing 7 into the cell
        // holding 5 could give 57 or 75.
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(text));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits the edit from the event queue.
        QCoreApplication::processEvents();
    }
    static Lines lines(const QListWidget* list)
    {
        Lines texts;
        for (int i = 0; i < list->count(); ++i)
            texts.push_back(latin1(list->item(i)->text()));
        return texts;
    }

    std::unique_ptr<GuiInterfaceCapture> ring;
    // Read once the page has been painted at its final size; a value taken earlier would shift
    // both the items and the clicks.
    int axis = 0;
};

TEST_F(FedRuntimeWindowsTest, ADoubleClickOnAPublisherOpensTheSettingsAndSendSendsTheValues)
{
    place("Radar", -150, 0);
    std::vector<std::string> titles;
    ScriptedModals script([&](QDialog& dialog) {
        auto* settings = dynamic_cast<TFedSettingProp*>(&dialog);
        ASSERT_NE(settings, nullptr);
        titles.push_back(latin1(dialog.windowTitle()));
        EXPECT_EQ(latin1(settings->btn_send->text()), "Send");
        EXPECT_EQ(latin1(settings->lb_interface->text()), "RadarSet");
        EXPECT_EQ(latin1(settings->cb_selEnt->currentText()), "Tank_7");
        // Row 0 is gain, preset to 5 in place(); row 1 is the structured aim and is left alone
        // here.
        type(settings->vl_bvalues, 0, "7");
        QTest::mouseClick(settings->btn_send, Qt::LeftButton);
        QTest::mouseClick(settings->btn_close, Qt::LeftButton);
    });
    doubleClickOn(-150);
    // One title proves that the script ran, and ran once; without it the checks inside the
    // callback could be skipped unnoticed.
    EXPECT_EQ(titles, (Lines{"Settings Radar"}));
    // The order matters: item name, chosen entity, the value with its set, then an empty record.
    // The "1" beside RadarSet equals the order place() gave gain, and the untouched aim adds no
    // record.
    EXPECT_EQ(ring->records(), (std::vector<Record>{{53, "", "", "Radar"},
                                                    {82, "", "", "Tank_7"},
                                                    {84, "1", "RadarSet", "7"},
                                                    {0, "", "", ""}}));
    // The four records of one send are announced together, not one by one.
    EXPECT_EQ(ring->announced(), 1);
    EXPECT_FALSE(DialogRegistry::isShown("TFedSettingProp"));
}

TEST_F(FedRuntimeWindowsTest, TheEllipsisEditsTheNestedSetBesideTheWindow)
{
    FedRep* radar = place("Radar", -150, 0);
    QPoint outer, inner;
    // The callback is entered twice: the outer window's click on the ellipsis runs a second modal,
    // which calls it again before the outer call goes on. nested() tells the two apart.
    ScriptedModals script([&](QDialog& dialog) {
        auto* settings = dynamic_cast<TFedSettingProp*>(&dialog);
        ASSERT_NE(settings, nullptr);
        if (settings->settings.nested()) {
            inner = dialog.pos();
            EXPECT_EQ(latin1(settings->btn_send->text()), "Save") << "a nested window stores";
            EXPECT_EQ(latin1(settings->lb_interface->text()), "Aim");
            type(settings->vl_bvalues, 0, "30");
            QTest::mouseClick(settings->btn_send, Qt::LeftButton);
            QTest::mouseClick(settings->btn_close, Qt::LeftButton);
            return;
        }
        outer = dialog.pos();
        auto* ellipsis = settings->vl_bvalues->cellWidget(1, 1)->findChild<QToolButton*>();
        ASSERT_NE(ellipsis, nullptr);
        QTest::mouseClick(ellipsis, Qt::LeftButton);
        // Reached once the nested window has closed: the cell sums up the nested set in brackets,
        // here the single az typed as 30.
        EXPECT_EQ(latin1(settings->vl_bvalues->item(1, 1)->text()), "[30]");
        EXPECT_TRUE(ring->records().empty()) << "the nested window only stored";
        QTest::mouseClick(settings->btn_close, Qt::LeftButton);
    });
    doubleClickOn(-150);
    EXPECT_EQ(inner, outer + QPoint(20, 20));
    // item(1) is aim. The 30 is in the item's own tree although the outer window was closed
    // without a send, so saving in the nested window writes through at once.
    EXPECT_STREQ(radar->tree->find("RadarSet")->item(1)->nested->sets[0]->item(0)->value, "30");
}

TEST_F(FedRuntimeWindowsTest, TheEndOfTheRunClosesTheSettingsAndForgetsTheItem)
{
    FedRep* radar = place("Radar", -150, 0);
    TFedSettingProp* open = nullptr;
    ScriptedModals script([&](QDialog& dialog) {
        open = dynamic_cast<TFedSettingProp*>(&dialog);
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->settings.item(), radar);
        // No button is pressed in this script; the modal run has to end through this call alone.
        main().dialogs.closeRuntimeDialogs();
    });
    doubleClickOn(-150);
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->isVisible());
    // The form is still readable after closing, so it can outlive the run; item and tree must both
    // be null or it would keep pointers to things of a finished run.
    EXPECT_EQ(open->settings.item(), nullptr);
    EXPECT_EQ(open->settings.tree(), nullptr);
}

TEST_F(FedRuntimeWindowsTest, SubscribersOpenTheUsedByListOfObjectsAndNothingForInteractions)
{
    place("Track", 150, 0);
    place("Shot", 250, 1);
    // Records the form classes requested. Two items are double-clicked below, yet one entry is
    // expected at the end.
    DialogRegistry::Recorder requests;
    Lines shown;
    std::string title;
    ScriptedModals script([&](QDialog& dialog) {
        auto* list = dynamic_cast<TFedUsedByList*>(&dialog);
        ASSERT_NE(list, nullptr);
        title = latin1(dialog.windowTitle());
        shown = lines(list->lb_list);
        QTest::mouseClick(list->bt_close, Qt::LeftButton);
    });
    doubleClickOn(150);
    EXPECT_EQ(title, "Used by List of: Track");
    EXPECT_EQ(shown, (Lines{"Tank_7"}));
    doubleClickOn(250);
    EXPECT_EQ(requests.classes(), (std::vector<std::string>{"TFedUsedByList"})) << "the interaction opens nothing";
}

TEST_F(FedRuntimeWindowsTest, TheInstanceListClosesOnAnythingButAFederationItem)
{
    FedRep* radar = place("Radar", -150, 0);
    auto* instance = new ObjInst;
    instance->handle = 17;
    std::strcpy(instance->name, "Car:1");
    radar->instances.addElem(instance, 0);
    int shows = 0;
    ScriptedModals script([&](QDialog& dialog) {
        ++shows;
        // The button is pressed only while the federation item is attached. In the second showing
        // the window has to end by itself, or openModal() would not return.
        if (currentAttachment == radar)
            QTest::mouseClick(dynamic_cast<TFedInstList&>(dialog).bt_close, Qt::LeftButton);
    });
    // openModal() is given just the class name, so the window takes its item from this global,
    // which has to be set first.
    currentAttachment = radar;
    ASSERT_TRUE(DialogRegistry::openModal("TFedInstList"));
    // The start-up form is one lasting object, so the same pointer can be examined after both
    // openings.
    auto* list = dynamic_cast<TFedInstList*>(DialogRegistry::startupFormOf("TFedInstList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(latin1(list->windowTitle()), "Discovered for: Radar");
    EXPECT_EQ(lines(list->lb_list), (Lines{"17 - Car:1"}));

    currentAttachment = database().logics.newLogic("Patrol");
    ASSERT_TRUE(DialogRegistry::openModal("TFedInstList"));
    // Counting two showings tells a window that opened and closed itself from one that was not
    // opened at all.
    EXPECT_EQ(shows, 2);
    EXPECT_FALSE(list->isVisible()) << "closed by itself";
    EXPECT_EQ(lines(list->lb_list), (Lines{"17 - Car:1"})) << "the list as it was";
    // The global outlives the test, so it is reset here and not left pointing at this test's logic
    // item.
    currentAttachment = nullptr;
}

}  // namespace
