/*
 * Exercises a publishing item's settings from the filled rows down to the records pushed into the
 * GUI ring, with no real window. The fixture builds one item tree and two players, and each test
 * drives them in the order the window would: setObject where needed, activate, setLoaded, then
 * edits and store or apply. What apply does depends on shared state outside the object, namely the
 * run state behind rtcBlock, the rtIntfc option and the ring of guiInterface(). Warnings are read
 * back from a text pane registered with WarnBox. The last tests cover the instance and player
 * lists and the choice of the run time window.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GuiInterfaceCapture.h"
#include "TextPane.h"
#include "core/Wording.h"
#include "database/CIntfcItem.h"
#include "database/CInterface.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "hla/federation/FedRep.h"
#include "hla/federation/FedRunLists.h"
#include "hla/federation/FedSettings.h"
#include "launch/RtcBlock.h"
#include "launch/WarnBox.h"
#include "model/entities/EntRep.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/ParamFakes.h"
#include "tests/launch/LinkTestSupport.h"

namespace {

using Cells = std::vector<std::string>;
using Record = IfcRecord;

// A publishing item "Radar" with the set "RadarSet": gain (int, 0 to 10), mode (a list), aim
// (nested set "Aim": az, el) and note (plain); and two players.
class FedSettingsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // From here on warnings land in the pane, which is how the tests read them.
        WarnBox::init(&pane);
        std::strcpy(item.name, "Radar");
        auto* set = new CInterface("RadarSet");
        // The last argument is the item's order, and it is this number, not the row, that goes out
        // in a message: gain is sent as "1", and el below as "8".
        gain = add(*set, "gain", "5", 1);
        std::strcpy(gain->typeName, "int");
        std::strcpy(gain->range, "0,10");
        std::strcpy(gain->defaultValue, "3");
        mode = add(*set, "mode", "scan", 2);
        // The entry "track=1" is picked and checked by its name alone, so the picks read scan,
        // track, off.
        mode->list = strdup("scan,track=1,off");
        aim = add(*set, "aim", "", 3);
        aim->nested = new UsrInterface(nullptr, "");
        auto* nested = new CInterface("Aim");
        add(*nested, "az", "", 7)->display = 1;
        add(*nested, "el", "", 8)->display = 1;
        aim->nested->add(nested);
        note = add(*set, "note", "", 4);
        item.tree->add(set);
        first.id = 11;
        std::strcpy(first.name, "Alpha");
        second.id = 12;
        std::strcpy(second.name, "Bravo");
        // The order of adding is the player index: 0 is Alpha, 1 is Bravo.
        item.players.addElem(&first, 0);
        item.players.addElem(&second, 0);
    }
    void TearDown() override
    {
        // rtcBlock points into this fixture's own buffer and WarnBox knows its pane, so both are
        // cut loose before the members go.
        rtcBlock = nullptr;
        WarnBox::forget(&pane);
        DatabaseTest::TearDown();
    }

    // Returns the new item as well as putting it into the set, so a test can keep a handle to it
    // or set more fields in the same line.
    static CIntfcItem* add(CInterface& set, const char* name, const char* value, int16_t order)
    {
        auto* added = new CIntfcItem(name, value);
        added->order = order;
        set.addItem(added);
        return added;
    }
    // Writes the state into the first four bytes of the zeroed block and makes that block the
    // current one. A test that never calls this runs without a block.
    void setRun(int32_t state)
    {
        std::memcpy(rtc.data(), &state, sizeof state);
        rtcBlock = rtc.data();
    }
    // The window activated on the item and filled.
    void activate()
    {
        // Between these two calls the settings count as still being filled, and edits are ignored.
        // A test that needs that phase calls activate on its own.
        settings.activate(&item);
        settings.setLoaded();
    }
    Cells cells() const
    {
        Cells texts;
        for (const FedSettings::Row& row : settings.rows())
            texts.push_back(row.value);
        return texts;
    }
    // Reads the expected words from the wording table itself, so the checks don't depend on a
    // fixed translation.
    static std::string lexical(const char* key) { return wording().getText(kLabelWord, "LexicalList", key); }

    LinkRecorder link;
    TextPane pane;
    // Reading the records also takes them out: after a second apply, the tests find that message
    // starting again at index 0.
    GuiInterfaceCapture ring;
    // Stands in for the run control block, all zero until setRun writes a state.
    std::vector<unsigned char> rtc = std::vector<unsigned char>(rtc::kSize, 0);
    FedRep item{0, -100, nullptr};
    EntRep first, second;
    // These four point at items inside the item's own tree, so they see each value that a store
    // writes.
    CIntfcItem* gain = nullptr;
    CIntfcItem* mode = nullptr;
    CIntfcItem* aim = nullptr;
    CIntfcItem* note = nullptr;
    FedSettings settings;
};

// The button sends only while the run is running or paused and no nested item is being edited.
// Every other case saves.
TEST_F(FedSettingsTest, ActivationTakesTheItemsTreeAndTheRunDecidesTheButton)
{
    struct Case {
        int32_t state;
        bool nested;
        const char* button;
    } cases[] = {
        {0, false, "lb_save"}, {kRunRunning, false, "lb_send"}, {kRunPaused, false, "lb_send"},
        {kRunRunning, true, "lb_save"}, {rtc::kStopped, false, "lb_save"},
    };
    for (const Case& c : cases) {
        setRun(c.state);
        // Naming a nested item without giving its tree changes only the button: the rows still
        // come from the item's own tree.
        settings.setObject(c.nested ? aim : nullptr, nullptr);
        activate();
        EXPECT_EQ(settings.item(), &item);
        EXPECT_EQ(settings.tree(), item.tree) << "no tree given: the item's";
        EXPECT_EQ(settings.className(), "RadarSet");
        EXPECT_EQ(settings.caption(), lexical("lb_settings") + " Radar");
        EXPECT_STREQ(settings.buttonKey(), c.button) << c.state << " " << c.nested;
    }

    settings.setObject(aim, aim->nested);
    activate();
    EXPECT_EQ(settings.tree(), aim->nested) << "a given tree stays";
    EXPECT_EQ(settings.className(), "Aim");
    // Activating again without a new setObject must not fall back to the item's tree.
    settings.activate(&item);
    EXPECT_EQ(settings.tree(), aim->nested) << "until the next set object";

    // A tree with no set gives an empty caption, no rows and current row 0, where a filled one
    // starts at row 1.
    UsrInterface empty(nullptr, "");
    settings.setObject(nullptr, &empty);
    activate();
    EXPECT_EQ(settings.caption(), "") << "without a set the caption stays";
    EXPECT_TRUE(settings.rows().empty());
    EXPECT_EQ(settings.currentRow(), 0);

    // The settings still hold the address of the local tree above, so it has to be dropped before
    // that tree goes out of scope.
    settings.forget();
    activate();
    EXPECT_EQ(settings.tree(), item.tree) << "the given tree is forgotten";
}

TEST_F(FedSettingsTest, RowsShowTheFirstSetWithTheirEditorsAndHints)
{
    // The cell of a nested item shows its nested values in item order, so 1 and 2 become "[1, 2]".
    aim->nested->sets[0]->item(0)->setValue("1");
    aim->nested->sets[0]->item(1)->setValue("2");
    activate();
    // Stops here on a wrong count, since the loop below indexes four rows.
    ASSERT_EQ(settings.rows().size(), 4u);
    using E = FedSettings::Editor;
    const struct {
        const char* name;
        const char* value;
        E editor;
    } expected[] = {{"gain", "5", E::kPlain}, {"mode", "scan", E::kPickList}, {"aim", "[1, 2]", E::kEllipsis},
                    {"note", "", E::kPlain}};
    // rows() counts from 0, while itemOf, hint and currentRow count grid rows, where 0 is the
    // title. So rows()[0] and itemOf(1) are both gain.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(settings.rows()[i].name, expected[i].name);
        EXPECT_EQ(settings.rows()[i].value, expected[i].value) << i;
        EXPECT_EQ(settings.rows()[i].editor, expected[i].editor) << i;
    }
    EXPECT_EQ(settings.rows()[1].picks, (Cells{"scan", "track", "off"}));
    EXPECT_EQ(settings.currentRow(), 1);
    EXPECT_EQ(settings.itemOf(1), gain);
    EXPECT_EQ(settings.itemOf(0), nullptr) << "the title row";
    // The hint joins type, default in braces and range in brackets, here "int", "3" and "0,10".
    EXPECT_EQ(settings.hint(1), "default= int  {3} [0,10]");
    EXPECT_EQ(settings.hint(2), "") << "no hint for an item with allowed values";

    ASSERT_EQ(settings.players().size(), 2u);
    EXPECT_EQ(settings.players()[0].name, "Alpha");
    EXPECT_EQ(settings.players()[1].id, 12);
}

TEST_F(FedSettingsTest, EditsAreCheckedAndPickTheirItemOnlyOnceLoaded)
{
    settings.activate(&item);
    // 99 lies outside 0 to 10, yet it is accepted, because no check runs before setLoaded.
    EXPECT_TRUE(settings.edited("99"));
    EXPECT_EQ(item.tree->pickCount, 0) << "ignored while the rows are filled";
    settings.setLoaded();

    // Gain takes 7 but not 11, mode takes only a name from its list, and note has neither range
    // nor list, so any text passes.
    const struct {
        int row;
        const char* text;
        bool accepted;
    } cases[] = {{1, "7", true}, {1, "11", false}, {2, "track", true}, {2, "fast", false}, {4, "anything", true}};
    int picks = 0;
    for (const auto& c : cases) {
        // Emptied each time, so that a message found afterwards belongs to this edit.
        pane.setText("");
        settings.selectRow(c.row);
        EXPECT_EQ(settings.edited(c.text), c.accepted) << c.text;
        EXPECT_EQ(pane.text().find(FedSettings::kIncorrect) != std::string::npos, !c.accepted) << c.text;
        // A refused edit marks the tree too: after 7 and 11 the count is 2.
        EXPECT_EQ(item.tree->pickCount, ++picks);
        EXPECT_GE(settings.itemOf(c.row)->pickCount, 1);
    }
    EXPECT_STREQ(gain->value, "5") << "editing stores nothing";
    settings.selectRow(0);
    settings.edited("x");
    EXPECT_EQ(item.tree->pickCount, picks) << "the title row picks nothing";
}

TEST_F(FedSettingsTest, StoreWritesTheCellsIntoTheItemsButNestedOnes)
{
    activate();
    // The texts are matched to the items by position, so a nested item needs its place in the list
    // although its text is skipped.
    settings.store({"8", "off", "ignored", "hello"});
    EXPECT_STREQ(gain->value, "8");
    EXPECT_STREQ(mode->value, "off");
    EXPECT_STREQ(aim->value, "") << "a nested item keeps its value";
    EXPECT_STREQ(note->value, "hello");

    // The text is one character longer than the 127 that fit. The result is false, but the other
    // cells are still written, so gain becomes 9.
    EXPECT_FALSE(settings.store({"9", "scan", "", std::string(CIntfcItem::kValueSize, 'x')}));
    EXPECT_STREQ(note->value, "hello") << "a text too long is not cut into the item";
    EXPECT_STREQ(gain->value, "9");
    EXPECT_NE(pane.text().find("note: the value holds more than 127 characters"), std::string::npos) << pane.text();

    setRun(0);
    settings.apply({"4", "scan", "", "n"}, guiInterface());
    EXPECT_STREQ(gain->value, "4");
    EXPECT_TRUE(ring.records().empty()) << "stopped, the button only stores";
}

TEST_F(FedSettingsTest, NestedSummaryFollowsTheNestedTreesChanges)
{
    activate();
    // No value means the cell needs no new text. That differs from an empty string, which is a new
    // text.
    EXPECT_FALSE(settings.nestedSummary(3)) << "unchanged";
    EXPECT_FALSE(settings.nestedSummary(1)) << "no nested tree";
    // Picking marks the nested tree as changed. El is still empty and is left out of the summary,
    // so no comma appears.
    aim->nested->pick("Aim", 0)->setValue("30");
    EXPECT_EQ(settings.nestedSummary(3), "[30]");
    UsrInterface* filled = aim->nested;
    aim->nested = new UsrInterface(nullptr, "");
    // The count is set by hand because a tree without a set has no item to pick.
    aim->nested->pickCount = 1;
    EXPECT_EQ(settings.nestedSummary(3), "") << "a changed tree without a set";
    // The swap above took this tree out of the item, so the test has to delete it.
    delete filled;
}

TEST_F(FedSettingsTest, SendPushesTheItemsMessageForTheChosenEntity)
{
    setRun(kRunRunning);
    // Only el gets a value. Az and note stay empty, and items without a value are not sent.
    aim->nested->sets[0]->item(1)->setValue("45");
    // A second set in the nested tree must go out as well, after the first.
    auto* deeper = new CInterface("Deep");
    add(*deeper, "range", "900", 9);
    aim->nested->add(deeper);
    activate();
    settings.selectPlayer(1);
    // Marks the tree, so that the reset after sending has something to clear.
    settings.edited("6");
    settings.apply({"6", "track", "", ""}, guiInterface());
    // A message opens with the item's name (53) and the entity's name (82), goes on with one 84
    // per value holding order, set and text, and closes with a 0 record. Aim has no 84 of its own;
    // its nested values follow under their own set names.
    EXPECT_EQ(ring.records(), (std::vector<Record>{{53, "", "", "Radar"},
                                                   {82, "", "", "Bravo"},
                                                   {84, "1", "RadarSet", "6"},
                                                   {84, "2", "RadarSet", "track"},
                                                   {84, "8", "Aim", "45"},
                                                   {84, "9", "Deep", "900"},
                                                   {0, "", "", ""}}));
    EXPECT_EQ(ring.announced(), 1);
    EXPECT_EQ(item.tree->pickCount, 0) << "the tree is reset";
    EXPECT_STREQ(gain->value, "6") << "and keeps the values";

    // Removing the chosen player must give an empty name, not the name of whoever is left.
    item.players.delItem(&second, -1, 0);
    settings.apply({"6", "track", "", ""}, guiInterface());
    EXPECT_EQ(ring.records().at(1), (Record{82, "", "", ""})) << "the chosen entity is gone";

    // With no player chosen, the next activation goes back to the first one, so Alpha appears in
    // the message.
    settings.selectPlayer(-1);
    UsrInterface empty(nullptr, "");
    settings.setObject(nullptr, &empty);
    activate();
    settings.apply({}, guiInterface());
    EXPECT_EQ(ring.records(), (std::vector<Record>{{53, "", "", "Radar"}, {82, "", "", "Alpha"}, {0, "", "", ""}}))
        << "a tree without a set; activation chose the first player again";
}

TEST_F(FedSettingsTest, WhatCannotBeSentWholeStaysStoredAndNothingIsPushed)
{
    setRun(kRunRunning);
    activate();
    item.tree->pick("RadarSet", 3);
    // Eighty characters fit the item, which holds 127, but not a record, which holds 79. The whole
    // message is held back, since sending only gain and mode would give the receiver half a state.
    settings.apply({"5", "scan", "", std::string(80, 'n')}, guiInterface());
    EXPECT_TRUE(ring.records().empty());
    EXPECT_EQ(ring.announced(), 0);
    EXPECT_EQ(std::strlen(note->value), 80u) << "stored";
    EXPECT_EQ(item.tree->pickCount, 1) << "still marked";
    EXPECT_NE(pane.text().find("note: the value holds more than 79 characters"), std::string::npos) << pane.text();

    // With the rings off, apply stores and clears the marks, unlike the case above, where the mark
    // stays. The option is set back before the checks because it is shared.
    database().options.rtIntfc = 0;
    settings.apply({"2", "scan", "", "short"}, guiInterface());
    database().options.rtIntfc = 1;
    EXPECT_TRUE(ring.records().empty()) << "rings off: stored only";
    EXPECT_STREQ(gain->value, "2");
    EXPECT_EQ(item.tree->pickCount, 0);
}

TEST_F(FedSettingsTest, AFullRingIsFlushedBoundedAndAnnouncedOnlyWithItsEnd)
{
    setRun(kRunRunning);
    activate();
    // Fills the ring until the five records of the next message (53, 82, two 84 and the end) no
    // longer fit.
    for (int i = 0; i < kFixedRingRecords - 3; ++i)
        guiInterface().push(1, "", "", "");
    settings.apply({"5", "scan", "", ""}, guiInterface());
    // The waits are recorded by the link, and together they come to 5 seconds.
    EXPECT_EQ(link.sleeps(), std::vector<int>(50, 100)) << "at most 50 waits of 100 ms";
    EXPECT_EQ(ring.announced(), 0) << "its end record still waits in the overflow list";
    EXPECT_EQ(item.tree->pickCount, 0) << "the send went on";
    // The number of records that found no place and wait in the overflow list.
    const int listed = guiInterface().ring().listed();
    ASSERT_GT(listed, 0);

    unsigned char bytes[ifc::kSize];
    // Frees one place fewer than needed, so that a flush moves everything but the end record.
    for (int i = 0; i < listed - 1; ++i)
        ASSERT_TRUE(ring.simulationEnd().pop(bytes));
    guiInterface().flush();
    EXPECT_EQ(ring.announced(), 0) << "not before the end record is in";
    ASSERT_TRUE(ring.simulationEnd().pop(bytes));
    guiInterface().flush();
    EXPECT_EQ(ring.announced(), 1) << "exactly once, with the end record";
    EXPECT_EQ(guiInterface().ring().listed(), 0);
}

// Both functions return no list for an object that is no federation item, or for null, but an
// empty list for an item that has nothing to show.
TEST_F(FedSettingsTest, ListsShowInstancesAndPlayersOfAFederationItemOnly)
{
    // The handles are added as 17 and then 4, to show that the lines keep the order of adding and
    // are not sorted.
    for (auto [handle, name] : {std::pair{17u, "Car:1"}, std::pair{4u, "Car:2"}}) {
        auto* instance = new ObjInst;
        instance->handle = handle;
        std::strcpy(instance->name, name);
        item.instances.addElem(instance, 0);
    }
    std::optional<FedRunList> instances = instanceList(&item);
    ASSERT_TRUE(instances);
    EXPECT_EQ(instances->caption, lexical("lb_discoveredFor") + ": Radar");
    EXPECT_EQ(instances->lines, (Cells{"17 - Car:1", "4 - Car:2"}));
    std::optional<FedRunList> users = usedByList(&item);
    ASSERT_TRUE(users);
    EXPECT_EQ(users->caption, lexical("lb_usedByListOf") + ": Radar");
    EXPECT_EQ(users->lines, (Cells{"Alpha", "Bravo"}));

    FedRep bare(0, 100, nullptr);
    std::strcpy(bare.name, "Bare");
    EXPECT_TRUE(instanceList(&bare)->lines.empty());
    EXPECT_EQ(usedByList(&bare)->caption, lexical("lb_usedByListOf") + ": Bare");
    PlainObject other{1, "Patrol"};
    EXPECT_FALSE(instanceList(&other));
    EXPECT_FALSE(usedByList(nullptr));
}

// Mode 0 opens the settings whatever the category. Mode 1 opens the list of users in category 0
// and no window in category 1.
TEST_F(FedSettingsTest, TheRunTimeWindowFollowsModeAndCategory)
{
    const struct {
        int mode, category;
        const char* window;
    } cases[] = {{0, 0, "TFedSettingProp"}, {0, 1, "TFedSettingProp"}, {1, 0, "TFedUsedByList"}, {1, 1, nullptr}};
    for (const auto& c : cases) {
        item.mode = c.mode;
        item.category = c.category;
        const char* window = runtimeWindowOf(item);
        EXPECT_STREQ(window ? window : "", c.window ? c.window : "") << c.mode << c.category;
    }
}

}  // namespace
