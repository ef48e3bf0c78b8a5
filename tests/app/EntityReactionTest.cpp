// The entity dialog's unit, track and Reaction controls, on a dialog opened from the entity's
// node in the real main window's design tree.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cstring>
#include <string>
#include <vector>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/NamedText.h"
#include "core/forms/FileChooser.h"
#include "launch/LinkLayout.h"
#include "launch/RuntimeLink.h"
#include "launch/UpdateBlock.h"
#include "model/entities/EntRecord.h"
#include "model/entities/HTrackRep.h"
#include "model/scenario/forms/TSlctEntList.h"
#include "DialogControls.h"
#include "TestFiles.h"
#include "WorkspaceCommands.h"

namespace {

using Lines = std::vector<std::string>;

// The code a new command's callback starts out with. Tests compare it character by character, so
// the blank line and the final newline count.
constexpr const char* kCommandCode =
    "// This code is called at User-Command activation.\n"
    "// To use 'my.command', see EvtData definition in runtime.h\n"
    "// Parameter is stored in char* 'my.command.value'\n\n"
    "  EvtData& my = *(EvtData*)_event->data;\n";

QListWidget* listOf(const QWidget* form, const char* name) { return control<QListWidget>(form, name); }

// There is no common stock of entities here: each test adds its own, because units, commands and
// tracks need different ones. The name helpers read from the entity and not from the dialog, so
// they show what was stored.
class EntityReactionTest : public WorkspaceCommandsTest {
protected:
    // The entity's dialog, as the design tree's double click on its node opens it.
    TEntProp* open(EntRep* entity)
    {
        // Entities are added directly to the database, so the tree is brought up to date before
        // the node is looked for. The result may be null, and callers assert on it.
        main().designTree->refreshScenarioNode(true);
        doubleClickTreeNode(14, entity->id);
        auto* dialog = dynamic_cast<TEntProp*>(entity->win);
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    // The names the member picker offers; the rows named pick are picked and confirmed.
    Lines pickMembers(TEntProp* dialog, const Lines& pick)
    {
        Lines offered;
        // The script has to exist before the button is pressed: the picker is modal, and press
        // does not return until the script has answered it. By then offered has been filled
        // through the reference.
        ScriptedModals script([&](QDialog& shown) {
            auto* list = listOf(&shown, "lb_availEnt");
            offered = rows(list);
            // A name in pick that is not offered is passed over silently. A test can therefore ask
            // for an entity that must be missing and judge by the list returned.
            for (int row = 0; row < list->count(); ++row)
                for (const std::string& name : pick)
                    if (latin1(list->item(row)->text()) == name)
                        clickRow(list, row);
            // An empty pick cancels the picker, which is a way to read what is offered without
            // changing the unit.
            press(&shown, pick.empty() ? "bt_cancel" : "bt_ok");
        });
        press(dialog, "bt_umbrAdd");
        return offered;
    }

    // A command as the user types and updates it.
    void command(TEntProp* dialog, const char* name, const char* group = "")
    {
        // The group is typed even when it is empty, so that none is left over from the command
        // before.
        type(dialog, "tf_ordName", name);
        type(dialog, "tf_ordGroup", group);
        press(dialog, "bt_ordUpdate");
    }

    // Names come in stored order, which the tests about moving and sorting rely on, as do those
    // that turn a name into a row number.
    static Lines orderNames(const EntRep* entity)
    {
        Lines names;
        for (const OrderRep* order : entity->orders.items)
            names.push_back(order->name);
        return names;
    }

    static Lines eventNames(const EntRep* entity)
    {
        Lines names;
        for (const EventCode* event : entity->events.items)
            names.push_back(event->name);
        return names;
    }

    static Lines memberNames(const EntRep* entity)
    {
        Lines names;
        for (const EntScnRep* member : entity->members)
            names.push_back(member->name);
        return names;
    }

    static void typeCode(const QWidget* dialog, const char* code)
    {
        // The code goes in as key strokes, as from a user, after the old text is cleared. The text
        // is stored with a newline at the end: "int beta;" becomes "int beta;\n".
        auto* editor = control<TExtendEdit>(dialog, "EvtSrcCode");
        editor->clear();
        QTest::keyClicks(editor, fromLatin1(code));
    }
};

TEST_F(EntityReactionTest, TheMasterManagesItsMembersAtOnce)
{
    EntRep* master = addEntity("A");
    EntRep* b = addEntity("B");
    EntRep* c = addEntity("C");
    addEntity("D");
    EntRep* e = addEntity("E");
    EntRep* other = addEntity("X");
    master->makeUnit(0);
    master->joinUnit(b);
    master->joinUnit(c);
    other->makeUnit(0);
    other->joinUnit(e);

    TEntProp* dialog = open(master);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(rows(listOf(dialog, "umbrList")), (Lines{"B", "C"}));
    EXPECT_FALSE(control<QWidget>(dialog, "pb_uMaster")->isEnabled()) << "A is in no unit";

    // Unchecking the box dissolves the unit at once, without Apply: the members lose their pointer
    // to the master, and their records go back to unit 0.
    press(dialog, "cb_isUnit");
    EXPECT_EQ(b->unit, nullptr);
    EXPECT_EQ(c->rec->unitId(), 0);
    EXPECT_TRUE(master->members.nbElem() == 0);
    EXPECT_FALSE(control<QWidget>(dialog, "bt_umbrAdd")->isEnabled());
    // Checking it again makes a unit without members; the former ones do not come back by
    // themselves.
    press(dialog, "cb_isUnit");
    EXPECT_EQ(master->rec->isUnit(), 1);
    EXPECT_TRUE(rows(listOf(dialog, "umbrList")).empty());

    choose(control<QComboBox>(dialog, "cb_uState"), "Aggregated");
    EXPECT_EQ(master->rec->unitKind(), 1);
    // The picker leaves out the master itself and whoever is in a unit already. X is offered
    // although it is the master of a unit, since it belongs to none.
    EXPECT_EQ(pickMembers(dialog, {"B", "C"}), (Lines{"B", "C", "D", "X"})) << "E is in X's unit";
    EXPECT_EQ(memberNames(master), (Lines{"B", "C"}));
    // Joining passes the master's state on: Aggregated was chosen before the members were picked,
    // and B's record now carries the same 1.
    EXPECT_EQ(b->rec->unitKind(), 1);
    EXPECT_EQ(b->unit, master);
    EXPECT_EQ(pickMembers(dialog, {}), (Lines{"D", "X"})) << "members are not offered again";

    TEntProp* member = open(e);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(textOf(member, "tf_uMaster"), "X");
    // Leaving a unit from the member's side takes effect at once too, so E appears in the next
    // picker, opened from A's dialog, which has been open all along.
    press(member, "pb_uMaster");
    EXPECT_EQ(e->unit, nullptr);
    EXPECT_FALSE(control<QWidget>(member, "tf_uMaster")->isEnabled());
    EXPECT_EQ(pickMembers(dialog, {"D"}), (Lines{"D", "E", "X"}));
    EXPECT_EQ(memberNames(master), (Lines{"B", "C", "D"}));
}

// While a run is on the entity's record is its slot of the mapped pool: the unit state reaches
// the simulation at once.
TEST_F(EntityReactionTest, TheUnitStateIsWrittenIntoThePoolSlotWhileARunIsOn)
{
    EntRep* master = addEntity("A");
    master->makeUnit(0);
    TEntProp* dialog = open(master);
    ASSERT_NE(dialog, nullptr);

    // The entity points into the pool until its database goes, after the test.
    static std::vector<unsigned char> update(kUpdBlockSize, 0);
    // Room for four records, so slot 2 has neighbours on both sides. The size must agree with the
    // count written into the update block below.
    static std::vector<unsigned char> pool(4 * EntRecord::kSize, 0);
    const int32_t inUse = 1;
    const int32_t records = 4;
    // The update block is raw bytes with its fields at fixed offsets, so the two counts are copied
    // in with memcpy. Both must be there before the block is mapped.
    std::memcpy(update.data() + upd::kMovingEntities, &inUse, sizeof inUse);
    std::memcpy(update.data() + upd::kPoolSize, &records, sizeof records);
    runtimeLink().entities.map({pool.data(), pool.size()}, {update.data(), update.size()});
    // From here on the entity's record is the third one in the pool, at byte 2 * kSize. The dialog
    // was opened earlier, so it has to go through the entity to its present record and not through
    // one it remembers.
    master->attachPool(2);
    const auto* slot = reinterpret_cast<const EntRecord*>(pool.data() + 2 * EntRecord::kSize);
    ASSERT_EQ(master->rec, slot);
    setState(4);
    const struct {
        const char* state;
        int kind;
    } rows[] = {{"Aggregated", 1}, {"Disaggregated", 0}};
    // Aggregated comes first because the unit was made with 0: the first choice has to write 1,
    // and the second has to bring it back to 0.
    for (const auto& row : rows) {
        choose(control<QComboBox>(dialog, "cb_uState"), row.state);
        EXPECT_EQ(slot->unitKind(), row.kind) << row.state;
    }
    // The state and the mapping are shared beyond this test, so both are put back for the tests
    // that follow.
    setState(2);
    runtimeLink().entities.map({}, {});
}

TEST_F(EntityReactionTest, AUnitThisEntityBelongsToIsNeitherOfferedNorJoined)
{
    EntRep* master = addEntity("A");
    EntRep* top = addEntity("T");
    EntRep* middle = addEntity("M");
    addEntity("F");
    top->makeUnit(0);
    middle->makeUnit(0);
    // joinUnit is called on the master with the member as its argument, so T holds M and M holds
    // A. Taking T into A's unit would close the loop A, T, M, A.
    top->joinUnit(middle);
    middle->joinUnit(master);
    master->makeUnit(0);
    TEntProp* dialog = open(master);
    ASSERT_NE(dialog, nullptr);
    // T is asked for on purpose; as it is not offered, F alone is picked. M, the direct master, is
    // missing from the list as well.
    EXPECT_EQ(pickMembers(dialog, {"F", "T"}), (Lines{"F"})) << "M holds A and T holds M";
    EXPECT_EQ(memberNames(master), (Lines{"F"}));
    EXPECT_EQ(master->unit, middle);
}

TEST_F(EntityReactionTest, RemovingMembersAsksAndTakesTheSelectedRowsUnlessLocked)
{
    EntRep* master = addEntity("A");
    master->makeUnit(0);
    for (const char* name : {"B", "C", "D"})
        master->joinUnit(addEntity(name));
    TEntProp* dialog = open(master);
    ASSERT_NE(dialog, nullptr);
    QListWidget* list = listOf(dialog, "umbrList");
    // With the lock on, the press must end before the question, so no answer is scripted for it.
    master->Base::locked = 1;
    clickRow(list, 1);
    clickRow(list, 2, Qt::ShiftModifier);
    press(dialog, "bt_umbrDel");
    EXPECT_TRUE(messages.of("question").empty());
    EXPECT_EQ(memberNames(master), (Lines{"B", "C", "D"}));

    master->Base::locked = 0;
    clickRow(list, 1);
    // The shift click extends the selection from row 1 to row 2, which covers C and D. One
    // question stands for both rows.
    clickRow(list, 2, Qt::ShiftModifier);
    messages.script({{1, 0}});
    press(dialog, "bt_umbrDel");
    EXPECT_EQ(shown("question"), (Lines{"|Remove Selected?"}));
    EXPECT_EQ(memberNames(master), (Lines{"B"}));
    EXPECT_EQ(rows(list), (Lines{"B"}));
}

TEST_F(EntityReactionTest, TheHistoryTrackStoresItsLengthWithinSixteenBits)
{
    EntRep* tank = addEntity("Tank");
    TEntProp* dialog = open(tank);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "tf_httime"), "");
    // Without a track no line type is chosen: index -1 makes the combo box show its placeholder
    // text.
    EXPECT_EQ(control<QComboBox>(dialog, "cb_httype")->currentIndex(), -1);
    EXPECT_EQ(latin1(control<QComboBox>(dialog, "cb_httype")->placeholderText()), "Choose...");
    // The track object is made when the box is first checked, and starts as a solid line of length
    // 15.
    press(dialog, "cb_hton");
    ASSERT_NE(tank->track, nullptr);
    EXPECT_EQ(textOf(dialog, "cb_httype"), "Solid Line");
    EXPECT_EQ(textOf(dialog, "tf_httime"), "15");
    EXPECT_TRUE(control<QWidget>(dialog, "tf_httime")->isEnabled());

    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // 42abc" gives 42 and "abc" gives 0. The result is held between -1 and 32767: 65535 becomes
    // 32767 instead of wrapping round to -1, and -40000 becomes -1.
    const struct {
        const char* typed;
        int stored;
    } cases[] = {{"  42abc", 42}, {"abc", 0}, {"-1", -1}, {"70000", 32767}, {"65535", 32767}, {"-40000", -1}};
    for (const auto& c : cases) {
        control<QLineEdit>(dialog, "tf_httime")->setText(QString::fromLatin1(c.typed));
        press(dialog, "btn_Apply");
        EXPECT_EQ(tank->track->length, c.stored) << c.typed;
    }
    // Switching the track off keeps the object and clears its flag. Apply, which stores the page
    // again, must not switch it back on.
    press(dialog, "cb_hton");
    ASSERT_NE(tank->track, nullptr);
    EXPECT_EQ(tank->track->on, 0);
    press(dialog, "btn_Apply");
    EXPECT_EQ(tank->track->on, 0);
}

TEST_F(EntityReactionTest, TheFutureTrackStaysOffAndTheTrackColoursCannotBePressed)
{
    TEntProp* dialog = open(addEntity("Tank"));
    ASSERT_NE(dialog, nullptr);
    // The press must leave no trace: the box stays unchecked, no type is chosen, and the fields
    // belonging to it stay disabled.
    press(dialog, "cb_fton");
    EXPECT_FALSE(control<QCheckBox>(dialog, "cb_fton")->isChecked());
    EXPECT_EQ(control<QComboBox>(dialog, "cb_fttype")->currentIndex(), -1);
    for (const char* name : {"cb_fttype", "tf_ftestim", "tf_ftsteps", "lb_ftestim", "ut_ftsteps"})
        EXPECT_FALSE(control<QWidget>(dialog, name)->isEnabled()) << name;
    EXPECT_EQ(textOf(dialog, "tf_ftestim"), "");
    for (const char* name : {"bt_htCol", "bt_ftColE", "bt_ftColS"})
        EXPECT_FALSE(control<QWidget>(dialog, name)->isEnabled()) << name;
}

TEST_F(EntityReactionTest, ACommandIsStoredAsAnIdentifierWithItsCallback)
{
    EntRep* tank = addEntity("Tank");
    TEntProp* dialog = open(tank);
    ASSERT_NE(dialog, nullptr);
    showPage(dialog, "Events");
    // The blank and the hyphen both turn into underscores, giving my_cmd_1, and the callback is
    // stored under that same name.
    command(dialog, "my cmd-1");
    EXPECT_EQ(orderNames(tank), (Lines{"my_cmd_1"}));
    char name[] = "my_cmd_1";
    ASSERT_NE(tank->events.find(name), nullptr);
    EXPECT_STREQ(tank->events.find(name)->text, kCommandCode);
    char kept[] = "// mine\n";
    // Updating a command that exists must not put the starting code over what the user wrote, so
    // the callback is changed first and the command updated again.
    tank->events.set(name, kept);
    command(dialog, "my cmd-1");
    EXPECT_STREQ(tank->events.find(name)->text, "// mine\n");

    // An empty name is refused with a warning and stores nothing, which the count of two orders
    // below confirms.
    command(dialog, "");
    EXPECT_EQ(shown("warning"), (Lines{"Warning|Command must have a name!"}));
    // A lone "-" is a separator: it is stored as it stands, without becoming an underscore, and it
    // gets no callback. That makes two orders but a single event.
    command(dialog, "-");
    EXPECT_EQ(orderNames(tank).size(), 2u);
    EXPECT_EQ(eventNames(tank), (Lines{"my_cmd_1"}));

    // Names are limited to 31 characters: of the 40 typed, the first 31 remain for the command and
    // its callback alike, and the warning box says so.
    const std::string longName(40, 'q');
    command(dialog, longName.c_str());
    const std::string cut(31, 'q');
    EXPECT_NE(tank->orders.find(cut.c_str()), nullptr);
    EXPECT_EQ(eventNames(tank), (Lines{"my_cmd_1", cut}));
    EXPECT_NE(latin1(main().tf_warnBox->toPlainText()).find("Command name cut to " + cut), std::string::npos);
}

TEST_F(EntityReactionTest, DeletingACommandOrACallbackTakesThePairAlong)
{
    EntRep* tank = addEntity("Tank");
    TEntProp* dialog = open(tank);
    ASSERT_NE(dialog, nullptr);
    showPage(dialog, "Events");
    command(dialog, "my cmd-1");
    command(dialog, "fire");
    command(dialog, "-");
    QListWidget* list = listOf(dialog, "cl_ordList");
    ASSERT_EQ(list->count(), 3);
    const Lines before = orderNames(tank);
    // The separator's place depends on how the commands were arranged, so its row is looked up by
    // name. This works because the list shows the commands in stored order.
    const int separator = static_cast<int>(std::find(before.begin(), before.end(), "-") - before.begin());
    clickRow(list, separator);
    messages.script({{1, 0}});
    press(dialog, "bt_ordDel");
    // The separator has no callback, so removing it leaves both events alone.
    EXPECT_EQ(eventNames(tank), (Lines{"fire", "my_cmd_1"}));

    // The names are read again because the deletion has shifted the rows.
    const Lines left = orderNames(tank);
    clickRow(list, static_cast<int>(std::find(left.begin(), left.end(), "my_cmd_1") - left.begin()));
    messages.script({{1, 0}});
    press(dialog, "bt_ordDel");
    EXPECT_EQ(shown("question").back(), "|Remove Command: my_cmd_1?");
    EXPECT_EQ(orderNames(tank), (Lines{"fire"}));
    EXPECT_EQ(eventNames(tank), (Lines{"fire"}));

    // Now the other way round: deleting the callback fire must take the command fire with it.
    showPage(dialog, "TabSheet3");
    clickRow(listOf(dialog, "lb_EventList"), 0);
    messages.script({{1, 0}});
    press(dialog, "pb_EvtDel");
    EXPECT_TRUE(orderNames(tank).empty());
    EXPECT_TRUE(eventNames(tank).empty());
}

TEST_F(EntityReactionTest, CommandsMoveSortAndShowTheirParameterFields)
{
    EntRep* tank = addEntity("Tank");
    TEntProp* dialog = open(tank);
    ASSERT_NE(dialog, nullptr);
    showPage(dialog, "Events");
    command(dialog, "alpha");
    command(dialog, "bravo", "b");
    command(dialog, "charlie", "a");
    // Commands are arranged by group, a before b, with the one without a group last, while the
    // callbacks go by name.
    ASSERT_EQ(orderNames(tank), (Lines{"charlie", "bravo", "alpha"}));
    ASSERT_EQ(eventNames(tank), (Lines{"alpha", "bravo", "charlie"}));
    QListWidget* list = listOf(dialog, "cl_ordList");
    // Moving the first row up or the last one down has nowhere to go and must change neither
    // order.
    clickRow(list, 0);
    press(dialog, "bt_up");
    clickRow(list, 2);
    press(dialog, "bt_down");
    EXPECT_EQ(orderNames(tank), (Lines{"charlie", "bravo", "alpha"}));
    EXPECT_EQ(eventNames(tank), (Lines{"alpha", "bravo", "charlie"}));
    clickRow(list, 0);
    press(dialog, "bt_down");
    EXPECT_EQ(orderNames(tank), (Lines{"bravo", "charlie", "alpha"}));
    // The move reaches the callbacks as well, though they do not simply copy the commands' order:
    // bravo comes to the front, and alpha stays ahead of charlie.
    EXPECT_EQ(eventNames(tank), (Lines{"bravo", "alpha", "charlie"}));
    // Sorting undoes the move for both, back to the order by group and the order by name.
    press(dialog, "bt_cmdSort");
    EXPECT_EQ(orderNames(tank), (Lines{"charlie", "bravo", "alpha"}));
    EXPECT_EQ(eventNames(tank), (Lines{"alpha", "bravo", "charlie"}));

    const struct {
        const char* kind;
        const char* caption;
        bool value;
        bool hint;
    } cases[] = {{"Static", namedText("lb_value"), true, false},
                 {"Request", namedText("lb_defaultValue"), true, true},
                 {"None", nullptr, false, false}};
    for (const auto& c : cases) {
        choose(control<QComboBox>(dialog, "cb_ordValue"), c.kind);
        // With None the caption is left open. The null pointer must not reach the comparison,
        // which would read it as text.
        if (c.caption) {
            EXPECT_EQ(textOf(dialog, "lb_ordData"), c.caption) << c.kind;
        }
        EXPECT_EQ(control<QWidget>(dialog, "tf_ordData")->isEnabled(), c.value) << c.kind;
        EXPECT_EQ(control<QWidget>(dialog, "lb_ordData")->isEnabled(), c.value) << c.kind;
        EXPECT_EQ(control<QWidget>(dialog, "tf_ordHint")->isEnabled(), c.hint) << c.kind;
    }
}

TEST_F(EntityReactionTest, CommandFilesTellHowTheExchangeWent)
{
    EntRep* tank = addEntity("Tank");
    TEntProp* dialog = open(tank);
    ASSERT_NE(dialog, nullptr);
    showPage(dialog, "Events");
    command(dialog, "fire");
    TempDir dir;
    Lines asked;
    // The script holds answer by reference, so assigning another path later changes what the next
    // file dialog returns.
    std::string answer = dir.file("cmds.ecmd");
    ScriptedFiles files([&](const FileQuery& query) {
        asked.push_back(std::string(query.save ? "save " : "open ") + query.folder + " " + query.filter + " " +
                        query.proposed);
        return answer;
    });
    press(dialog, "bt_cmd_export");
    const std::string shared = std::string(getDataDir()) + "/shared";
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].rfind("save " + shared + " Entity Commands (*.ecmd)", 0), 0u) << asked[0];
    // The name proposed for the file is the entity's, and it comes last in the recorded line.
    EXPECT_TRUE(asked[0].ends_with(" Tank")) << asked[0];
    EXPECT_NE(latin1(main().tf_warnBox->toPlainText()).find("Entity Commands exported successfully"), std::string::npos);
    // The file exists since the first export. With 0 scripted as the answer, the second export
    // ends in the error message.
    messages.script({{0, 0}});
    press(dialog, "bt_cmd_export");
    EXPECT_EQ(shown("error"), (Lines{"|Cannot Export Entity Commands!"}));

    // The import replaces the selected command of the same name.
    clickRow(listOf(dialog, "cl_ordList"), 0);
    // The flag is cleared so that the 1 checked below can come from the import alone.
    main().designTree->treeDirtyFlags[DesignTree::kScenarioEntities] = 0;
    press(dialog, "bt_cmd_import");
    EXPECT_EQ(shown("inform"), (Lines{"Importer|Entity Commands imported successfully"}));
    EXPECT_EQ(main().designTree->treeDirtyFlags[DesignTree::kScenarioEntities], 1);
    EXPECT_EQ(orderNames(tank), (Lines{"fire"}));
    // Updating the command after the import must find the imported one and not add a second
    // "fire".
    type(dialog, "tf_ordName", "fire");
    press(dialog, "bt_ordUpdate");
    EXPECT_EQ(orderNames(tank), (Lines{"fire"}));

    // Nothing was ever written under this name, so the import has no file to read.
    answer = dir.file("none.ecmd");
    press(dialog, "bt_cmd_import");
    EXPECT_EQ(shown("error").back(), "Importer|Cannot Import Entity Commands!");
}

TEST_F(EntityReactionTest, CallbackCodeIsKeptWhenThePageOrTheDialogMovesOn)
{
    EntRep* tank = addEntity("Tank");
    TEntProp* dialog = open(tank);
    ASSERT_NE(dialog, nullptr);
    showPage(dialog, "Events");
    showPage(dialog, "TabSheet3");
    // Four presses give two callbacks: the second "alpha" and the empty name are ignored.
    for (const char* name : {"alpha", "beta", "alpha", ""}) {
        type(dialog, "tf_Event", name);
        press(dialog, "pb_EvtAdd");
    }
    EXPECT_EQ(eventNames(tank), (Lines{"alpha", "beta"}));
    QListWidget* list = listOf(dialog, "lb_EventList");
    clickRow(list, 1);
    typeCode(dialog, "int beta;");
    // Leaving the page stores the code without Apply.
    showPage(dialog, "TabSheet9");
    char beta[] = "beta";
    EXPECT_STREQ(tank->events.find(beta)->text, "int beta;\n");
    showPage(dialog, "TabSheet3");
    // Coming back selects the first callback, although beta was the one edited last, so the code
    // typed further down goes to alpha.
    EXPECT_EQ(list->currentRow(), 0);
    char alpha[] = "alpha";
    const std::string shownCode = latin1(control<TExtendEdit>(dialog, "EvtSrcCode")->toPlainText());
    // Every text starts with an empty one, so without this check the comparison below would prove
    // nothing.
    EXPECT_FALSE(shownCode.empty());
    // The stored text may go on after what the editor shows, for example with its closing newline,
    // so the beginning is compared.
    EXPECT_TRUE(std::string(tank->events.find(alpha)->text).starts_with(shownCode)) << shownCode;
    typeCode(dialog, "int alpha;");
    // The second way to store the code: Apply, with the page still showing.
    press(dialog, "btn_Apply");
    EXPECT_STREQ(tank->events.find(alpha)->text, "int alpha;\n");
}

TEST_F(EntityReactionTest, FactsShowTheirPersistence)
{
    EntRep* tank = addEntity("Tank");
    TEntProp* dialog = open(tank);
    ASSERT_NE(dialog, nullptr);
    showPage(dialog, "Events");
    showPage(dialog, "TabSheet9");
    const struct {
        const char* mode;
        const char* line;
    } cases[] = {{"Time Limit", "fuel - Brief: 30s"}, {"Unlimited", "fuel - Unlimited"}};
    QListWidget* list = listOf(dialog, "lb_FactList");
    // Both passes use the same name, and the list keeps a single row: the second fact replaces the
    // first. The 30 is typed for Unlimited too, but does not show in its line.
    for (const auto& c : cases) {
        type(dialog, "tf_fact", "fuel");
        choose(control<QComboBox>(dialog, "cb_factMode"), c.mode);
        type(dialog, "tf_factDuration", "30");
        press(dialog, "pb_NewFact");
        EXPECT_EQ(rows(list), (Lines{c.line}));
        // Adding a fact resets the input fields, so the next one starts from Unlimited and an
        // empty name.
        EXPECT_EQ(textOf(dialog, "cb_factMode"), "Unlimited");
        EXPECT_EQ(textOf(dialog, "tf_fact"), "");
    }
    type(dialog, "tf_fact", "fuel");
    choose(control<QComboBox>(dialog, "cb_factMode"), "Time Limit");
    type(dialog, "tf_factDuration", "30");
    press(dialog, "pb_NewFact");
    // The fields were reset when the fact was added, so the values checked next must come from the
    // row that was clicked.
    clickRow(list, 0);
    EXPECT_EQ(textOf(dialog, "cb_factMode"), "Time Limit");
    EXPECT_EQ(textOf(dialog, "tf_factDuration"), "30");
    EXPECT_EQ(textOf(dialog, "tf_fact"), "fuel");
    messages.script({{1, 0}});
    press(dialog, "pb_DelFact");
    EXPECT_EQ(shown("question"), (Lines{"|Remove Fact: fuel?"}));
    EXPECT_EQ(tank->facts.count(), 0);
}

}  // namespace
