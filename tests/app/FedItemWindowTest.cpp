// The federation item dialog through the main window: opened by a double click on an item of
// the SOM page and worked with the mouse and keys as a user does.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "TestPaths.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/RateTexts.h"
#include "database/CurrentObjects.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "hla/federation/forms/TFedItemProp.h"
#include "hla/federation/forms/TFedProp.h"
#include "interop/Networks.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/TSlctEntList.h"
#include "tests/app/DialogControls.h"
#include "tests/app/FedItemWindow.h"
#include "tests/app/WorkspaceCommands.h"
#include "workspace/forms/EnvData.h"
#include "workspace/forms/EnvTree.h"

namespace {

// Drives the federation item dialog and its member dialogs with simulated mouse and key input,
// then checks both the widgets and the model objects behind them. The usual path is showItem,
// which makes a publisher and records it in made_, then openItem, which clicks the item's body and
// hands back the dialog found in item->win. For member dialogs, radioItem also loads the FOM and
// adds a class, and showProperties opens the dialog of one entry. TearDown removes whatever is
// still in made_, so a test that removes its item itself empties made_ first. Events are processed
// after a closing button before win is read, because the pointer is expected to be null only once
// the close has run its course.
class FedItemWindowTest : public FedItemWindow {};

TEST_F(FedItemWindowTest, ADoubleClickOpensTheItemsDialogOnItsName)
{
    FedRep* item = showItem("Radar");
    ASSERT_NE(item, nullptr);
    TFedProp* dialog = openItem(item);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // Not modal, so the main window stays usable behind it; the stay-on-top flag keeps the dialog
    // in sight meanwhile.
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Properties Radar (" + std::to_string(item->id) + ")");
    std::vector<std::string> pages;
    for (int page = 0; page < dialog->PageCtrl->count(); ++page)
        pages.push_back(latin1(dialog->PageCtrl->tabText(page)));
    EXPECT_EQ(pages, (std::vector<std::string>{"General", "SOM", "Declarations", "Initialization", "Help"}));
    EXPECT_EQ(dialog->PageCtrl->currentIndex(), TFedProp::kGeneralPage);
    EXPECT_EQ(latin1(dialog->tf_name->selectedText()), "Radar") << "a new item's whole name is selected";
    EXPECT_EQ(latin1(dialog->gb_Mode->title()), "Publishing Mode");

    // Turning the item into a subscriber changes the page at once, without OK: the event box takes
    // the item's name, the group's title follows the mode and the rate box goes out of use.
    choose(dialog->cb_mode, "Subscriber");
    EXPECT_EQ(textOf(dialog, "tf_OnEvent"), "Radar");
    EXPECT_EQ(latin1(dialog->gb_Mode->title()), "Subscribing Mode");
    EXPECT_FALSE(usable(dialog, "cb_Freq"));
    // Back to Publisher first, as the rate box chosen from below cannot be used while the item
    // subscribes.
    choose(dialog->cb_mode, "Publisher");
    choose(dialog->cb_categ, "Interactions");
    EXPECT_EQ(item->category, 1) << "stored at once";
    EXPECT_FALSE(usable(dialog, "cl_entList"));
    // Interactions took the entity list out of use, so the category goes back to Objects before a
    // rate is chosen.
    choose(dialog->cb_categ, "Objects");
    // The label comes from the rate table itself, so the choice follows the table's wording; this
    // row is one that makes the fixed rate box usable.
    choose(dialog->cb_Freq, rateTable()[5].label);
    EXPECT_TRUE(usable(dialog, "cb_fixedFreq"));

    // The model's name is compared only after OK, unlike the category above, which is checked
    // right after the choice.
    type(dialog, "tf_name", "Sonar");
    press(dialog, "btn_ok");
    QApplication::processEvents();
    EXPECT_STREQ(item->name, "Sonar");
    EXPECT_EQ(item->win, nullptr) << "OK closed the dialog";
}

TEST_F(FedItemWindowTest, AClassAddedFromTheFomBecomesTheItemsEntries)
{
    // The FOM is read before the dialog opens, so that the tree of available classes has something
    // to list.
    networks().hla.setFomFile((fixturePath() + "/hla/RPR_FOM_v2.0_1516-2010.xml").c_str());
    ASSERT_EQ(networks().hla.readFom(), 1);
    FedRep* item = showItem("Radio");
    TFedProp* dialog = openItem(item);
    ASSERT_NE(dialog, nullptr);
    dialog->PageCtrl->setCurrentIndex(TFedProp::kSomPage);
    QApplication::processEvents();
    EXPECT_TRUE(dialog->cb_excludesys->isChecked());
    // The root class counts as a system class and is hidden by the ticked box, while RadioReceiver
    // below is still found in the same tree.
    EXPECT_EQ(nodeNamed(dialog->tv_available, "HLAobjectRoot"), nullptr);
    // Nothing is selected yet, so there is nothing to add; the click on a class node below enables
    // the button.
    EXPECT_FALSE(dialog->pb_add->isEnabled());

    QTreeWidgetItem* radio = nodeNamed(dialog->tv_available, "RadioReceiver");
    ASSERT_NE(radio, nullptr);
    clickNode(dialog->tv_available, radio);
    EXPECT_TRUE(dialog->pb_add->isEnabled());
    QTest::mouseClick(dialog->pb_add, Qt::LeftButton);
    // One press of the add button brings the class and its attributes together: the class is an
    // entry of its own beside them.
    for (const char* name : {"RadioReceiver", "RadioIndex", "ReceivedPower"})
        EXPECT_NE(nodeNamed(dialog->tv_selected, name), nullptr) << name;

    // The key event is sent straight to the dialog, so the result does not hang on which child has
    // the focus. The same event is used on both pages: on the General page the entry must survive
    // it, on the SOM page it must go.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    dialog->PageCtrl->setCurrentIndex(TFedProp::kGeneralPage);
    clickNode(dialog->tv_selected, nodeNamed(dialog->tv_selected, "ReceivedPower"));
    QApplication::sendEvent(dialog, &del);
    EXPECT_NE(item->entryByName("ReceivedPower"), nullptr) << "Delete on the General page does nothing";
    dialog->PageCtrl->setCurrentIndex(TFedProp::kSomPage);
    QApplication::processEvents();
    // The node is looked up again by name instead of being kept from before, since a rebuilt tree
    // would leave an old node pointer dangling.
    QTreeWidgetItem* power = nodeNamed(dialog->tv_selected, "ReceivedPower");
    ASSERT_NE(power, nullptr);
    clickNode(dialog->tv_selected, power);
    EXPECT_TRUE(dialog->bt_up->isEnabled());
    // A single selected attribute can be moved up, but there is nothing to merge it with.
    EXPECT_FALSE(dialog->bt_merge->isEnabled());
    QApplication::sendEvent(dialog, &del);
    EXPECT_EQ(nodeNamed(dialog->tv_selected, "ReceivedPower"), nullptr);

    press(dialog, "btn_ok");
    QApplication::processEvents();
    EXPECT_EQ(item->win, nullptr);
    std::vector<std::string> names;
    // The names are copied into strings so that std::find compares their text and not the
    // addresses of the character arrays.
    for (const SomEntry* entry : item->entries)
        names.emplace_back(entry->name);
    for (const char* name : {"RadioReceiver", "RadioIndex", "ReceivedTransmitterIdentifier", "ReceiverOperationalStatus"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    // The deletion made in the dialog has to reach the item's own entries, not only the tree that
    // showed them.
    EXPECT_EQ(std::find(names.begin(), names.end(), "ReceivedPower"), names.end());
}

// Both groups get half of the page width less 74, rounded up: 1000 gives 926 / 2 = 463, and 631
// gives 557 / 2 = 278.5, so 279. The add button starts 18 past the first group's width (463 + 18 =
// 481) and the available group 38 after that (481 + 38 = 519). The second group then ends at 519 +
// 463 = 982, short of the page's right edge.
TEST_F(FedItemWindowTest, TheSomGroupsShareThePageWidth)
{
    // (page width, group width, pb_add, gb_available)
    for (const auto& [width, group, add, available] :
         std::vector<std::tuple<int, int, int, int>>{{1000, 463, 481, 519}, {600, 263, 281, 319}, {631, 279, 297, 335}}) {
        const TFedProp::SomLayout layout = TFedProp::somLayout(width);
        EXPECT_EQ(layout.groupWidth, group) << width;
        EXPECT_EQ(layout.addLeft, add) << width;
        EXPECT_EQ(layout.availableLeft, available) << width;
    }
    FedRep* item = showItem("Radar");
    TFedProp* dialog = openItem(item);
    ASSERT_NE(dialog, nullptr);
    dialog->resize(900, 600);
    QApplication::processEvents();
    // The layout is worked out from the width the page control really got, not from the 900 asked
    // for, so the dialog's margins do not matter. It is read after the events, when the resize has
    // been carried through.
    const TFedProp::SomLayout layout = TFedProp::somLayout(dialog->PageCtrl->width());
    EXPECT_EQ(dialog->gb_selected->width(), layout.groupWidth);
    EXPECT_EQ(dialog->gb_available->x(), layout.availableLeft);
}

// The dialog opens wide enough for the SOM page's five buttons to show their captions whole, and
// stays so when made narrower; "Exclude System" leaves the 1.3 RTIprivate class out.
TEST_F(FedItemWindowTest, TheSomButtonsShowWholeAndExcludeSystemLeavesRtiPrivateOut)
{
    networks().hla.setFomFile((fixturePath() + "/hla/RPR_FOM_v2.0_1.3.fed").c_str());
    ASSERT_EQ(networks().hla.readFom(), 1);
    TFedProp* dialog = openItem(showItem("Radio"));
    ASSERT_NE(dialog, nullptr);
    dialog->PageCtrl->setCurrentIndex(TFedProp::kSomPage);
    // 0 stands for the width the dialog opens with, left as it is. 360 asks for less than the
    // buttons need, and the dialog must hold at 634 or more in both rounds.
    for (int width : {0, 360}) {
        if (width)
            dialog->resize(width, dialog->height());
        QApplication::processEvents();
        EXPECT_GE(dialog->width(), 634) << width;
        // A button's size hint is the room it wants for its caption, so a width below it would cut
        // the text.
        for (QPushButton* button : {dialog->pb_del, dialog->pb_prop, dialog->bt_merge, dialog->bt_up, dialog->bt_down})
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString() << " at " << width;
    }
    EXPECT_TRUE(dialog->cb_excludesys->isChecked());
    EXPECT_EQ(nodeNamed(dialog->tv_available, "RTIprivate"), nullptr);
    // Finding an ordinary class shows that the tree was filled, so RTIprivate is missing because
    // of the box and not because nothing was read.
    EXPECT_NE(nodeNamed(dialog->tv_available, "BaseEntity"), nullptr);
    // The click lands near the left edge, on the box itself; the middle of a wide check box can
    // lie beyond its caption, where a click does not toggle it.
    QTest::mouseClick(dialog->cb_excludesys, Qt::LeftButton, {}, QPoint(8, dialog->cb_excludesys->height() / 2));
    EXPECT_FALSE(dialog->cb_excludesys->isChecked());
    EXPECT_NE(nodeNamed(dialog->tv_available, "RTIprivate"), nullptr) << "shown when not excluded";
}

// Two publishers dragged by the mouse below the SOM band stop at their side of it.
TEST_F(FedItemWindowTest, APublisherDraggedBelowTheBandStaysAboveIt)
{
    FedRep* item = showItem("Radar");
    ASSERT_TRUE(item->isPublisher());
    // The second item is made directly and not with showItem, which would place it on top of the
    // first at x 80. It goes into made_ so that TearDown removes it as well.
    FedRep* other = static_cast<FedRep*>(networks().newItem(FedList::kItemType, 300, FedRep::axisY() - 150, "Sonar"));
    made_.push_back(other);
    paint();
    const QPoint from(80, FedRep::axisY() - 150);
    QTest::mouseClick(area(), Qt::LeftButton, {}, from);
    // The click with Control adds the second item to the selection, so the press on the first one
    // drags both.
    QTest::mouseClick(area(), Qt::LeftButton, Qt::ControlModifier, QPoint(300, FedRep::axisY() - 150));
    QTest::mousePress(area(), Qt::LeftButton, {}, from);
    // Ten steps of 40 carry the pointer 400 down from 150 above the axis, so it ends 250 below it,
    // well past where the items may go.
    for (int step = 1; step <= 10; ++step) {
        const QPointF at(from.x(), from.y() + step * 40);
        // A move event has no button that caused it, but lists the left one as held down; that is
        // what makes it a drag.
        QMouseEvent move(QEvent::MouseMove, at, area()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area(), &move);
    }
    QTest::mouseRelease(area(), Qt::LeftButton, {}, QPoint(from.x(), from.y() + 400));
    QApplication::processEvents();
    for (const FedRep* each : {item, other}) {
        // Y grows downwards. The bottom edge may touch the axis but not cross it, and a top below
        // the height the items were made at proves that they moved at all, so a drag that did
        // nothing would not pass.
        EXPECT_LE(each->bottom, FedRep::axisY()) << each->name;
        EXPECT_GT(each->top, FedRep::axisY() - 150) << each->name << " moved down to the band";
    }
}

TEST_F(FedItemWindowTest, AnItemRemovedTakesItsDialogWithIt)
{
    FedRep* item = showItem("Radar");
    // The guarded pointer turns null if the dialog is destroyed, so the last check can ask about
    // it whether it was deleted or merely hidden.
    QPointer<TFedProp> dialog = openItem(item);
    ASSERT_NE(dialog, nullptr);
    // Emptied before the removal, or TearDown would remove the same item a second time through a
    // stale pointer.
    made_.clear();
    networks().remove(item);
    QApplication::processEvents();
    runPostedDeletes();
    EXPECT_TRUE(!dialog || !dialog->isVisible());
}

TEST_F(FedItemWindowTest, UsersArePickedFromTheScenarioOnceAndDeletedOnYes)
{
    ScnRep* scenario = currentScenario;
    ASSERT_NE(scenario, nullptr);
    // The tank gives the picker a second row next to the player, so that two users can be chosen.
    auto* tank = new EntRep(scenario, 14);
    tank->rename("Tank", 0);
    scenario->entities.addElem(tank, MULTIPLE);
    FedRep* item = showItem("Radar");
    TFedProp* dialog = openItem(item);
    ASSERT_NE(dialog, nullptr);
    // The same two rows are picked in two rounds. The second round must add nothing, which leaves
    // two users and not four.
    for (int time = 0; time < 2; ++time)
        inModal<TSlctEntList>(dialog, "bt_entAdd", [&](TSlctEntList& picker) {
            ASSERT_GE(picker.lb_availEnt->count(), 2);
            EXPECT_EQ(latin1(picker.lb_availEnt->item(0)->text()), scenario->player.name) << "the player first";
            clickRow(picker.lb_availEnt, 0);
            clickRow(picker.lb_availEnt, 1);
            press(&picker, "bt_ok");
        });
    const std::string name = scenario->name;
    EXPECT_EQ(rows(dialog->cl_entList),
              (std::vector<std::string>{"Player - Scenario: " + name,
                                        "Entity: Tank - Scenario: " + name}));
    EXPECT_EQ(item->users.nbElem(), 2) << "no duplicate";

    // Rows and users share their order: unticking row 1 clears the flag of users[1], the tank, and
    // leaves it in the list.
    dialog->cl_entList->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(item->users[1]->active, 0);
    clickRow(dialog->cl_entList, 1);
    // The answer is set up before the press, because the question comes up while the press is
    // being handled.
    messages.script({{1, 0}});
    press(dialog, "bt_entDel");
    EXPECT_EQ(rows(dialog->cl_entList), (std::vector<std::string>{"Player - Scenario: " + name}));
    EXPECT_EQ(item->users.nbElem(), 1);
}

TEST_F(FedItemWindowTest, ADialogShownOnAnotherObjectCloses)
{
    FedRep* item = showItem("Radar");
    // With no current attachment the dialog made below has no item to show. It is built directly,
    // as a double click on the item would supply one.
    currentAttachment = nullptr;
    auto* dialog = new TFedProp(&main());
    dialog->show();
    // Runs the event loop until the dialog has hidden itself or the wait times out, since it
    // closes on its own some time after show.
    QTRY_VERIFY(!dialog->isVisible());
    EXPECT_EQ(item->win, nullptr);
    delete dialog;
}

TEST_F(FedItemWindowTest, ShowPropertiesOpensTheMemberCodeAndTheTreesNodeReusesIt)
{
    TFedProp* dialog = radioItem();
    ASSERT_NE(dialog, nullptr);
    FedRep* item = made_.back();
    SomEntry* index = item->entryByName("RadioIndex");
    ASSERT_NE(index, nullptr);
    // Cleared before the member dialog opens, so that the flag found set later can only come from
    // the typing.
    index->active = 0;
    TFedItemProp* member = showProperties(dialog, item, "RadioIndex");
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(member->isVisible());
    EXPECT_FALSE(member->isModal());
    EXPECT_TRUE(member->windowFlags() & Qt::WindowStaysOnTopHint);
    const std::string caption = latin1(member->windowTitle());
    // Searching backwards from position 0 can match only at the start, so this tests the caption's
    // beginning.
    EXPECT_EQ(caption.rfind("Publishing code for RadioReceiver::", 0), 0u) << caption;
    EXPECT_NE(caption.find("(" + std::to_string(index->id) + ")"), std::string::npos) << caption;
    EXPECT_EQ(visibleTabs(member->PageCtrl), (std::vector<std::string>{"Runtime", "Help"}));
    EXPECT_EQ(visibleTabs(member->CodeCtrl), (std::vector<std::string>{"Code", "GUI"}));
    EXPECT_EQ(member->PageCtrl->currentIndex(), TFedItemProp::kRuntimePage);
    EXPECT_FALSE(member->cb_spy->isVisible()) << "a publisher has no spy";
    EXPECT_TRUE(member->cb_dtype->isEnabled());
    EXPECT_EQ(latin1(member->cb_dname->currentText()), "RadioIndex");

    member->CodeDef->setFocus();
    QTest::keyClicks(member->CodeDef, QStringLiteral("index = 1;"));
    EXPECT_TRUE(member->cb_enabled->isChecked()) << "typing code activates the entry";
    EXPECT_EQ(index->active, 1) << "at once";

    // The entry's node as the tree lists it under its item.
    root(1025)->setExpanded(true);
    main().designTree->populateHla(false);
    // Emptied so that the list below holds only what the double click asks for.
    requests.requests.clear();
    doubleClickTreeNode(88, index->id);
    // The double click does ask for a member dialog, yet the entry's win still names the first one
    // and only one is visible: the request ends in the open dialog.
    EXPECT_EQ(requested(), std::vector<std::string>{"TFedItemProp"});
    EXPECT_EQ(index->win, static_cast<Form*>(member)) << "the same dialog";
    EXPECT_EQ(memberDialogsShown(), 1) << "not a second one";
    EXPECT_NE(member->CodeDef->toPlainText().indexOf(QStringLiteral("index = 1;")), -1) << "its edits kept";

    press(member, "btn_Ok");
    QApplication::processEvents();
    // Checked for null first, because building a std::string from a null pointer is undefined.
    ASSERT_NE(index->code[SomEntry::kCode].text, nullptr);
    EXPECT_NE(std::string(index->code[SomEntry::kCode].text).find("index = 1;"), std::string::npos);
    EXPECT_EQ(index->win, nullptr) << "OK closed it";
    QTreeWidgetItem* shown = nodeNamed(dialog->tv_selected, "RadioIndex");
    ASSERT_NE(shown, nullptr);
    // The node's data holds its image number: 2 for an active member, while an inactive one has 0.
    EXPECT_EQ(shown->data(0, Qt::UserRole + 1).toInt(), 2) << "the owner's tree rebuilt: an active member";
}

TEST_F(FedItemWindowTest, AMemberDialogClosesBeforeItsEntryGoesAway)
{
    TFedProp* dialog = radioItem();
    ASSERT_NE(dialog, nullptr);
    FedRep* item = made_.back();
    SomEntry* index = item->entryByName("RadioIndex");
    QPointer<TFedItemProp> member = showProperties(dialog, item, "RadioIndex");
    ASSERT_NE(member, nullptr);

    // The name box edits a sibling; the dialog stays the window of the first entry.
    messages.script({{0, 0}});
    choose(member->cb_dname, "ReceivedPower");
    ASSERT_NE(member->code(), nullptr);
    // Choosing another name moves the editing to that entry, but win stays with the entry the
    // dialog was opened on. The two ends are therefore checked apart.
    EXPECT_EQ(member->code()->entry(), item->entryByName("ReceivedPower"));
    EXPECT_EQ(index->win, static_cast<Form*>(member.data()));

    // The SOM page has to be in front, as the Delete key does nothing on the General page.
    dialog->PageCtrl->setCurrentIndex(TFedProp::kSomPage);
    clickNode(dialog->tv_selected, nodeNamed(dialog->tv_selected, "ReceivedPower"));
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(dialog, &del);
    QApplication::processEvents();
    EXPECT_EQ(item->entryByName("ReceivedPower"), nullptr);
    // The dialog was opened on RadioIndex, which still exists. It closes because it was editing
    // ReceivedPower, and the win of RadioIndex is cleared with it.
    EXPECT_TRUE(!member || !member->isVisible()) << "the edited entry is gone";
    EXPECT_EQ(index->win, nullptr);

    // Opened again on the surviving entry, to see the dialog close when the whole item is removed.
    member = showProperties(dialog, item, "RadioIndex");
    ASSERT_NE(member, nullptr);
    made_.clear();
    networks().remove(item);
    QApplication::processEvents();
    runPostedDeletes();
    EXPECT_TRUE(!member || !member->isVisible()) << "the item is gone";
}

TEST_F(FedItemWindowTest, ClosingAMemberDialogRebuildsItsOwnersTreeOnlyAfterAChange)
{
    TFedProp* dialog = radioItem();
    ASSERT_NE(dialog, nullptr);
    FedRep* item = made_.back();
    SomEntry* power = item->entryByName("ReceivedPower");
    ASSERT_NE(power, nullptr);
    // Looks the node up on every call, since a rebuild of the tree replaces its nodes.
    const auto image = [&] { return nodeNamed(dialog->tv_selected, "ReceivedPower")->data(0, Qt::UserRole + 1).toInt(); };
    power->active = 0;
    // The flag was written straight into the entry, which the tree does not notice, so it is
    // rebuilt by hand to start from image 0.
    dialog->rebuildSelected();
    ASSERT_EQ(image(), 0);

    TFedItemProp* member = showProperties(dialog, item, "ReceivedPower");
    ASSERT_NE(member, nullptr);
    showPage(member, "TabSheet5");
    // The code box is enabled exactly when Automatic is not ticked. The same comparison before and
    // after the press covers both states, whichever comes first.
    EXPECT_EQ(member->cb_uvAuto->isChecked(), !member->UserVal->isEnabled());
    press(member, "cb_uvAuto");
    EXPECT_EQ(member->cb_uvAuto->isChecked(), !member->UserVal->isEnabled()) << "Automatic leaves no GUI code to type";
    // Changed behind the dialog's back as a probe: a rebuild would now show image 2, so an image
    // still at 0 proves that closing did not rebuild the tree.
    power->active = 1;
    press(member, "btn_Cancel");
    QApplication::processEvents();
    EXPECT_EQ(image(), 0) << "no change: the tree stays";

    member = showProperties(dialog, item, "ReceivedPower");
    ASSERT_NE(member, nullptr);
    // Two presses take the flag from 1 to 0 and back to 1. Its value ends where it began, but the
    // dialog was used to change it, so the owner rebuilds its tree even after Cancel, and the
    // image goes from 0 to 2.
    press(member, "cb_enabled");
    EXPECT_EQ(power->active, 0) << "the box writes the flag at once";
    press(member, "cb_enabled");
    EXPECT_EQ(power->active, 1);
    press(member, "btn_Cancel");
    QApplication::processEvents();
    EXPECT_EQ(image(), 2) << "after a change the owner rebuilt its tree";

    // The owner closes first: its member dialog stays open without it.
    QPointer<TFedItemProp> left = showProperties(dialog, item, "ReceivedPower");
    ASSERT_NE(left, nullptr);
    press(dialog, "btn_cancel");
    QApplication::processEvents();
    ASSERT_TRUE(left && left->isVisible());
    // Typing and OK are carried out with the owner already closed, so saving must work without a
    // tree to rebuild.
    QTest::keyClicks(left->CodeDef, QStringLiteral("x"));
    press(left, "btn_Ok");
    QApplication::processEvents();
    EXPECT_EQ(power->win, nullptr);
}

// The Distribution branch lists each manager's items: the federation items sorted with their
// attribute and parameter entries below them, the sockets and the messages.
TEST_F(FedItemWindowTest, TheDistributionBranchListsTheManagersItems)
{
    TFedProp* dialog = radioItem();
    ASSERT_NE(dialog, nullptr);
    FedRep* radio = made_.back();
    press(dialog, "btn_ok");
    QApplication::processEvents();
    // Moved aside because showItem puts Beacon on the spot where Radio was made, and openItem
    // clicks that same spot later.
    radio->translate(300, 0);
    FedRep* beacon = showItem("Beacon");
    // The socket and the message are not in made_, so the end of the test removes them itself.
    BaseObj* socket = networks().newItem(54, 300, 300, "Uplink");
    BaseObj* message = networks().newItem(125, 300, 400, "Status");
    for (int id : {1024, 1025, 1026, 1066})
        root(id)->setExpanded(true);
    // The beat after the open lets the rebuilds fill the branch.
    main().mapBeatTimer();
    main().refreshAll();

    using Shown = std::vector<std::tuple<std::string, int, int, int>>;
    // A node is reduced to its text, image, kind and the id of its object, which lets whole
    // branches be compared in one go.
    const auto shown = [](QTreeWidgetItem* node) {
        return std::make_tuple(latin1(node->text(0)), nodeImage(node), treeNodeKind(node), treeNodeRef(node));
    };
    const auto children = [&](QTreeWidgetItem* parent) {
        Shown listed;
        for (int i = 0; i < parent->childCount(); ++i)
            listed.push_back(shown(parent->child(i)));
        return listed;
    };
    // Radio was made first but Beacon stands before it: the items are listed by name and not in
    // the order they were made.
    EXPECT_EQ(children(root(1025)), (Shown{{"Beacon", 24, 53, beacon->id}, {"Radio", 24, 53, radio->id}}));
    EXPECT_EQ(children(root(1026)), (Shown{{"Uplink", EnvTree::envImage(1026), 54, socket->id}}));
    EXPECT_EQ(children(root(1066)), (Shown{{"Status", 57, 125, message->id}}));

    QTreeWidgetItem* radioNode = root(1025)->child(1);
    // The expected rows are built from the item's own entries in their order: image 50 for an
    // active one and 49 for an inactive one, kind 88. Entries that are neither attribute nor
    // parameter are passed over.
    Shown entries;
    for (SomEntry* entry : radio->entries)
        if (entry->kind == SomEntry::kAttribute || entry->kind == SomEntry::kParameter)
            entries.emplace_back(entry->name, entry->active ? 50 : 49, 88, entry->id);
    // Two empty lists would compare equal, so there must be something to compare.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(children(radioNode), entries) << "the class entry is not listed";
    for (int i = 0; i < radioNode->childCount(); ++i)
        EXPECT_EQ(treeNodeOwner(radioNode->child(i)), radio->id);

    SomEntry* index = radio->entryByName("RadioIndex");
    ASSERT_NE(index, nullptr);
    // Opened so that the entry's node is there to be double clicked.
    radioNode->setExpanded(true);
    doubleClickTreeNode(88, index->id);
    auto* member = dynamic_cast<TFedItemProp*>(index->win);
    ASSERT_NE(member, nullptr) << "the entry's member code dialog";
    EXPECT_TRUE(member->isVisible());
    press(member, "btn_Cancel");
    QApplication::processEvents();

    TFedProp* renamed = openItem(beacon);
    ASSERT_NE(renamed, nullptr);
    type(renamed, "tf_name", "Tower");
    press(renamed, "btn_ok");
    QApplication::processEvents();
    // The new name moves the item behind Radio while its id stays the same. Radio is now the first
    // child, which is why its entries are looked for under child 0 next.
    EXPECT_EQ(children(root(1025)), (Shown{{"Radio", 24, 53, radio->id}, {"Tower", 24, 53, beacon->id}}));
    EXPECT_EQ(children(root(1025)->child(0)), entries) << "the entries follow their item";
    networks().remove(socket);
    networks().remove(message);
}

}  // namespace
