// The work of the federation item dialog on one item: the load and Apply orders, the mode, rate
// and category rules, the trees of the SOM page over the RPR FOM, the SOM commands, the used-by
// list and the FedItem files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tests/hla/FomFiles.h"
#include "TestFiles.h"
#include "core/Environment.h"
#include "core/MessageRecorder.h"
#include "core/RateTexts.h"
#include "core/Ui.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/MainHooksRecorder.h"
#include "hla/federation/FedItemSettings.h"
#include "hla/federation/FedRep.h"
#include "interop/Networks.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"
#include "tests/database/DataFolder.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

using Fields = FedItemSettings::Fields;

// The fixture points the current-network globals at a Networks of its own, so the item under test
// belongs to a manager that lives and dies with the test. Each test starts with one publisher
// item, Radar, and a FedItemSettings that works directly on it: some choices reach the item at
// once, the others when the fields are applied.
class FedItemSettingsTest : public ::testing::Test {
protected:
    FedItemSettingsTest() : networks_(currentNetworks), hla_(currentHlaDef), height_(diagPaneHeight)
    {
        // The old value is already kept at this point: startedUp_ reads startingUp in its member
        // initializer, which runs before this body.
        startingUp = 0;
        diagPaneHeight = 400;
        currentNetworks = &networks;
        currentHlaDef = &networks.hla;
        // The item is made after the globals point at this test's networks, and the settings after
        // the item, because they are built on a reference to it.
        item = newItem("Radar", -100);
        settings = std::make_unique<FedItemSettings>(*item);
        // Stands in for the dialog's refill of the HLA tree and just counts, so a test can tell
        // how often a refresh was asked for.
        settings->populateHla = [this] { ++hlaRefreshes; };
    }
    ~FedItemSettingsTest() override
    {
        // The settings go first, while the item they refer to still exists and the globals still
        // point at this test's networks. The networks themselves are a member and are destroyed
        // after this body.
        settings.reset();
        startingUp = startedUp_;
        currentNetworks = networks_;
        currentHlaDef = hla_;
        diagPaneHeight = height_;
    }

    // An item of the manager, above the axis (publisher) or below it (subscriber).
    FedRep* newItem(const char* name, int fromAxis)
    {
        // The y position decides the mode: 100 above the axis Radar loads with mode 0 and an
        // editor class that begins with FedP_, 100 below it Track gets one that begins with FedS_.
        return static_cast<FedRep*>(networks.newItem(FedList::kItemType, 100, FedRep::axisY() + fromAxis, name));
    }
    // Replaces the empty FOM by the RPR one for the tests that need real classes. A failed ASSERT
    // leaves this helper and not the calling test, and it requires the void return type.
    void readRpr()
    {
        networks.hla.setFomFile(fomFixture("RPR_FOM_v2.0_1516-2010.xml").c_str());
        ASSERT_EQ(networks.hla.readFom(), 1);
    }
    // The node of that text in a tree; null for none.
    static const SomNode* nodeOf(const std::vector<SomNode>& nodes, const std::string& text)
    {
        // The first match wins when a text occurs twice. The result points into the vector passed
        // in, so it is good only until that vector is reassigned or destroyed.
        const auto found = std::find_if(nodes.begin(), nodes.end(), [&](const SomNode& n) { return n.text == text; });
        return found == nodes.end() ? nullptr : &*found;
    }
    std::vector<std::string> entryNames() const
    {
        std::vector<std::string> names;
        for (const SomEntry* entry : item->entries)
            names.emplace_back(entry->name);
        return names;
    }
    // Loads the fields afresh, lets the caller change some of them and hands the whole set back,
    // as a user would who opens the page, edits and presses a button. Fields that are not edited
    // go back as they were loaded. The flag picks Ok or Apply.
    bool applyEdited(const std::function<void(Fields&)>& edit, bool ok)
    {
        Fields fields = settings->load();
        edit(fields);
        return ok ? settings->ok(fields) : settings->applyButton(fields);
    }

    // The id source and the two recorders are declared before networks, so they are built before
    // it and outlive both it and the settings.
    IdCounter ids;
    MessageRecorder messages;
    MainHooksRecorder main;
    Networks networks;
    FedRep* item = nullptr;
    std::unique_ptr<FedItemSettings> settings;
    int hlaRefreshes = 0;

private:
    Networks* networks_;
    HlaDef* hla_;
    int height_;
    // Must stay a default initializer or move into the initializer list: an assignment in the
    // constructor body after startingUp is set to 0 would keep 0 and restore the wrong value.
    int startedUp_ = startingUp;
};

TEST_F(FedItemSettingsTest, TheControlsShowTheItemAndNameTheEditorsClass)
{
    EXPECT_EQ(settings->caption("Properties of"), "Properties of Radar (" + std::to_string(item->id) + ")");
    EXPECT_EQ(settings->editorClass(), "FedP_Radar");
    // A second item below the axis gives the subscriber side of the same checks.
    FedItemSettings track(*newItem("Track", 100));
    EXPECT_EQ(track.editorClass(), "FedS_Track");
    EXPECT_STREQ(FedItemSettings::kEditorBase, "Qx_FedItem");

    const Fields fields = settings->load();
    EXPECT_EQ(fields.name, "Radar");
    EXPECT_EQ(fields.mode, 0);
    EXPECT_EQ(fields.localData, item->defaultLocalData());
    EXPECT_EQ(fields.callback, item->defaultCallback());
    EXPECT_EQ(fields.help, "No Description");
    EXPECT_EQ(track.load().rate, "On Interaction") << "a subscriber always shows it";
    EXPECT_EQ(track.load().event, "") << "loading a subscriber fills in no event";
}

TEST_F(FedItemSettingsTest, ModeRateAndCategoryRules)
{
    EXPECT_STREQ(FedItemSettings::modeGroupKey(0), "lb_publish_mode");
    EXPECT_STREQ(FedItemSettings::modeGroupKey(1), "lb_subscribe_mode");
    EXPECT_STREQ(FedItemSettings::eventLabelKey(0), "lb_on_event");
    EXPECT_STREQ(FedItemSettings::eventLabelKey(1), "lb_raise_event");
    // Changing to mode 1 with no event fills in the item's name, an event already typed is kept,
    // and changing to mode 0 fills in nothing.
    EXPECT_EQ(settings->eventAfterModeChange(1, ""), "Radar");
    EXPECT_EQ(settings->eventAfterModeChange(1, "go"), "go");
    EXPECT_EQ(settings->eventAfterModeChange(0, ""), "");

    // (rate text, waits for an event, the period stored at once)
    const std::vector<std::tuple<const char*, bool, float>> rates = {
        {"On Event", true, 1.0f}, {"on EVENT", true, 1.0f}, {"2 sec", false, 60.0f}, {"10 Hz", false, 3.0f}};
    for (const auto& [text, waits, period] : rates) {
        SCOPED_TRACE(text);
        // Each row starts from a period of 1, so the event rows show that choosing an event leaves
        // the period alone. The other rows fit 30 steps a second: 2 seconds give 2 * 30 = 60 and
        // 10 Hz gives 30 / 10 = 3. The event text is matched without regard to case.
        item->set(1.0f);
        EXPECT_EQ(FedItemSettings::waitsForEvent(text), waits);
        settings->chooseRate(text);
        EXPECT_FLOAT_EQ(item->period, period);
    }
    EXPECT_EQ(FedItemSettings::rateLabels(true).size(), 0u);
    EXPECT_EQ(FedItemSettings::rateLabels(false).size(), static_cast<size_t>(kRateRows));

    settings->chooseCategory(1);
    EXPECT_EQ(item->category, 1) << "stored at once";
}

TEST_F(FedItemSettingsTest, ApplyWritesTheItemInItsOrder)
{
    // A sibling that already holds the name Radar is about to ask for.
    newItem("Sonar", -100);
    item->isNew = 1;
    // Apply returns true although the name is refused and the data model name is cut: both give a
    // warning, and the remaining fields are still written.
    ASSERT_TRUE(applyEdited(
        [](Fields& f) {
            f.name = "Sonar";
            f.rate = "2 sec";
            f.event = " on go ";
            f.disabled = f.trace = f.allowRuntimeEntities = true;
            f.localData = "int x;\n";
            f.help = "Finds ships";
            f.dataModel = std::string(90, 'd');
        },
        false));
    EXPECT_STREQ(item->name, "Radar") << "a sibling's name is refused";
    // The order of the two matters here: the name is dealt with before the data model name, whose
    // warning is therefore at index 1.
    ASSERT_EQ(messages.of("warning").size(), 2u);
    EXPECT_EQ(messages.of("warning")[1].text, "The data model name was cut to 79 characters.");
    // The blanks inside the text go as well as those around it: " on go " becomes "ongo".
    EXPECT_STREQ(item->eventName, "ongo");
    EXPECT_FLOAT_EQ(item->period, 60.0f);
    // The sum is 3 only because each of the three flags is stored as exactly 1.
    EXPECT_EQ(item->disabled + item->trace + item->allowRuntimeEntities, 3);
    EXPECT_STREQ(item->getCode3(), "int x;\n");
    EXPECT_STREQ(item->description(), "Finds ships");
    EXPECT_EQ(std::string(item->dataModelName), std::string(79, 'd'));
    EXPECT_EQ(item->isNew, 0);

    ASSERT_TRUE(applyEdited([](Fields& f) { f.name = "Lidar"; }, false));
    EXPECT_STREQ(item->name, "Lidar");
}

TEST_F(FedItemSettingsTest, OkChecksTheEventAndTheActiveClasses)
{
    messages.messages.clear();
    // Two blanks count as no event, since blanks are dropped from the text. With a rate that waits
    // for an event nothing would ever trigger the item, so Ok refuses.
    EXPECT_FALSE(applyEdited([](Fields& f) { f.rate = "On Event"; f.event = "  "; }, true));
    EXPECT_EQ(messages.shown("error"), (std::vector<std::string>{"|Set a Cycle-at Frequency or an Event!"}));
    EXPECT_EQ(main.refreshes, 0) << "nothing after Apply runs";
    EXPECT_FALSE(applyEdited([](Fields& f) { f.event = ""; }, false)) << "Apply checks it too";

    messages.messages.clear();
    // A fixed rate needs no event, so Ok goes through. The item has no entries yet, and that
    // brings the warning without stopping the refresh of the main window.
    EXPECT_TRUE(applyEdited([](Fields& f) { f.rate = "1 Hz"; }, true));
    EXPECT_EQ(messages.shown("warning"),
              (std::vector<std::string>{"|Radar has no Object active\nWill not publish nor subscribe."}));
    EXPECT_EQ(main.refreshes, 1);

    messages.messages.clear();
    EXPECT_TRUE(applyEdited([](Fields& f) { f.rate = "1 Hz"; f.category = 1; }, true));
    EXPECT_TRUE(messages.of("warning").empty()) << "interactions are not warned of";
}

TEST_F(FedItemSettingsTest, TheDataModelsAreThoseNotModelOnly)
{
    // The model goes into the database that database() returns, not into the fixture's networks,
    // which is why the test takes it out again at its end.
    auto* model = new ModelRep("Sensors");
    database().models.members.addElem(model, 0);
    for (const auto& [name, only] : std::vector<std::pair<const char*, int>>{{"Eye", 0}, {"Ear", 1}, {"Nose", 0}}) {
        auto* dm = new DModRep(0, 0, name);
        dm->modelOnly = static_cast<int16_t>(only);
        model->dataModels.members.addElem(dm, 0);
    }
    // Ear is marked model-only and drops out; the others keep the order in which they were added.
    EXPECT_EQ(settings->dataModels(), (std::vector<std::string>{"Eye", "Nose"}));
    database().models.members.delItem(model, MDELETE, 1);
}

TEST_F(FedItemSettingsTest, TheAvailableTreeShowsTheFomOfTheCategory)
{
    readRpr();
    // Both settings of the flag must give the same shape of tree; they may differ only in the
    // system records.
    for (bool exclude : {true, false}) {
        SCOPED_TRACE(exclude);
        const std::vector<SomNode> nodes = settings->availableTree(exclude);
        ASSERT_FALSE(nodes.empty());
        for (const SomNode& node : nodes) {
            EXPECT_EQ(node.image, 0);
            EXPECT_NE(node.text, "HLAobjectRoot");
            const FomItem* record = settings->recordOf(node);
            ASSERT_NE(record, nullptr) << node.text;
            // Reads as an implication: if system records are excluded, the record must not be one.
            // With the flag off the check holds for every record.
            EXPECT_TRUE(!exclude || !record->isMom) << node.text;
            // The parent of a node is an index into the same vector, with -1 for a root. Kind 1 is
            // a member, and its record names the class it belongs to.
            if (node.parent >= 0 && record->kind == 1)
                EXPECT_EQ(nodes[node.parent].text, record->parent) << "a member hangs under its class";
        }
        const SomNode* radio = nodeOf(nodes, "RadioReceiver");
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(nodes[radio->parent].text, "EmbeddedSystem");
        const SomNode* base = nodeOf(nodes, "BaseEntity");
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->parent, -1) << "its parent, the object root, is left out";
    }
    // The same call now lists interactions, because the tree follows the category stored on the
    // item. Object classes such as RadioReceiver are gone from it.
    settings->chooseCategory(1);
    const std::vector<SomNode> interactions = settings->availableTree(false);
    EXPECT_EQ(nodeOf(interactions, "HLAinteractionRoot"), nullptr);
    EXPECT_NE(nodeOf(interactions, "WeaponFire"), nullptr);
    EXPECT_EQ(nodeOf(interactions, "RadioReceiver"), nullptr);
}

// A small FOM with management classes: system records show only when asked, never the root.
TEST_F(FedItemSettingsTest, SystemRecordsShowWhenNotExcluded)
{
    // (name, parent, kind, system)
    for (const auto& [name, parent, kind, system] : std::vector<std::tuple<const char*, const char*, int, int>>{
             {"HLAobjectRoot", "", 0, 1}, {"HLAprivilegeToDeleteObject", "HLAobjectRoot", 1, 1},
             {"HLAmanager", "HLAobjectRoot", 0, 1}, {"HLAfederate", "HLAmanager", 0, 1},
             {"HLAfederateHandle", "HLAfederate", 1, 1}, {"RTIprivate", "HLAobjectRoot", 0, 0},
             {"Car", "HLAobjectRoot", 0, 0}, {"Speed", "Car", 1, 0},
             {"Wheel", "Axle", 0, 0}}) {
        // The records are put straight into the manager's list, without a file, so the table above
        // controls each flag and parent.
        auto* record = new FomItem;
        setField(record->name, name);
        setField(record->parent, parent);
        record->kind = kind;
        record->isMom = system;
        networks.hla.objects.addElem(record, 0);
    }
    // Writes each node as its direct parent and its own text, not the full path:
    // HLAfederateHandle, two levels below HLAmanager, shows as "HLAfederate/HLAfederateHandle".
    const auto shown = [this](bool exclude) {
        std::vector<std::string> lines;
        const std::vector<SomNode> nodes = settings->availableTree(exclude);
        for (const SomNode& node : nodes)
            lines.push_back((node.parent < 0 ? "" : nodes[node.parent].text + "/") + node.text);
        return lines;
    };
    // RTIprivate is left out although its system flag is 0, so the flag alone does not decide.
    // Wheel names a parent, Axle, that has no record, and is shown as a root instead of being
    // lost.
    EXPECT_EQ(shown(true), (std::vector<std::string>{"Car", "Car/Speed", "Wheel"}));
    // The object root and its own member HLAprivilegeToDeleteObject stay hidden even now.
    EXPECT_EQ(shown(false),
              (std::vector<std::string>{"HLAmanager", "HLAmanager/HLAfederate", "HLAfederate/HLAfederateHandle",
                                        "RTIprivate", "Car", "Car/Speed", "Wheel"}));
}

// Classes (kinds 0 and 2) show 6 when active and 5 when not. For members (kinds 1 and 3) an
// inactive one shows 4 if spied and 0 if not; an active one in a subscriber shows 3 if spied and 2
// if not, while in a publisher a spied one shows 2.
TEST_F(FedItemSettingsTest, TheSelectedTreeShowsEachEntryWithTheImageOfItsState)
{
    // (kind, active, spied, subscriber, image)
    const std::vector<std::tuple<int, int, int, int, int>> rows = {
        {0, 1, 0, 0, 6}, {0, 0, 0, 0, 5}, {1, 1, 1, 1, 3}, {1, 1, 1, 0, 2}, {1, 1, 0, 1, 2},
        {1, 0, 1, 0, 4}, {1, 0, 0, 0, 0}, {2, 1, 0, 0, 6}, {3, 0, 1, 1, 4},
    };
    for (const auto& [kind, active, spied, subscriber, image] : rows) {
        SCOPED_TRACE(testing::Message() << kind << active << spied << subscriber);
        // Each row starts with an empty list, so the tree has exactly one node, the entry built
        // below.
        item->entries.clean(-1);
        item->mode = subscriber;
        auto* entry = new SomEntry(item);
        entry->copyName("Car", 0);
        entry->kind = kind;
        entry->active = active;
        entry->spy = spied;
        entry->id = item->nextEntryId();
        item->entries.addElem(entry, 0);
        const std::vector<SomNode> nodes = settings->selectedTree();
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0].image, image);
        EXPECT_EQ(settings->entryOf(nodes[0]), entry);
    }
}

TEST_F(FedItemSettingsTest, TheSomCommandsWorkOnWhatTheNodesNameNow)
{
    readRpr();
    const std::vector<SomNode> available = settings->availableTree(true);
    // Adding a member works upwards: its class and that class's parent come in first, so the list
    // keeps parents before their children.
    ASSERT_TRUE(settings->add(*nodeOf(available, "ReceivedPower")));
    EXPECT_EQ(entryNames(), (std::vector<std::string>{"EmbeddedSystem", "RadioReceiver", "ReceivedPower"}))
        << "an attribute alone brings its class and the class its parent";
    item->entries.clean(-1);
    // Adding a class works downwards too and brings its attributes. The available nodes are still
    // good after the clean, since they name FOM records and not entries of the item.
    ASSERT_TRUE(settings->add(*nodeOf(available, "RadioReceiver")));
    const std::vector<std::string> radio = entryNames();
    for (const char* name : {"RadioIndex", "ReceivedPower", "ReceivedTransmitterIdentifier", "ReceiverOperationalStatus"})
        EXPECT_NE(std::find(radio.begin(), radio.end(), name), radio.end()) << name;
    // One for each add; emptying the list by hand is not counted.
    EXPECT_EQ(settings->changes(), 2);

    std::vector<SomNode> selected = settings->selectedTree();
    ASSERT_FALSE(selected.empty());
    const SomNode* power = nodeOf(selected, "ReceivedPower");
    ASSERT_NE(power, nullptr);
    EXPECT_TRUE(FedItemSettings::canMove(*settings->entryOf(*power)));
    // Members can be moved within the list, classes cannot.
    EXPECT_FALSE(FedItemSettings::canMove(*settings->entryOf(*nodeOf(selected, "RadioReceiver"))));
    EXPECT_FALSE(settings->merge(*power));
    EXPECT_EQ(messages.shown("error"), (std::vector<std::string>{"Error!|Cannot merge Parameter or Attributes!"}));

    EXPECT_TRUE(settings->rename(*power, "Power"));
    // The nodes were built before the rename above and still lead to their entries, so a tree need
    // not be rebuilt after a rename. The new name is refused because the entry renamed above now
    // holds it.
    EXPECT_FALSE(settings->rename(*nodeOf(selected, "RadioIndex"), "Power"));
    EXPECT_EQ(main.outputs, (std::vector<std::string>{"Done!", "Cannot rename! Duplicate names!"}));

    // A copy, because the next line reassigns the vector that power points into.
    const SomNode stale = *power;
    selected = settings->selectedTree();
    // Removing the class takes its attributes along, so the copied node of ReceivedPower no longer
    // finds an entry and the commands on it return false.
    ASSERT_TRUE(settings->remove(*nodeOf(selected, "RadioReceiver")));
    EXPECT_EQ(settings->entryOf(stale), nullptr);
    EXPECT_FALSE(settings->remove(stale)) << "a stale node does nothing";
    EXPECT_FALSE(settings->moveUp(stale));

    // The first call uses up the pending changes; the second finds none and leaves the callback
    // alone.
    settings->refreshHlaTree();
    settings->refreshHlaTree();
    EXPECT_EQ(hlaRefreshes, 1) << "the changes refresh the HLA tree once";

    // The nodes in available outlive the records they were made from. Each command looks its
    // record up again, so add finds nothing and returns false.
    networks.hla.objects.clean(-1);
    EXPECT_FALSE(settings->add(*nodeOf(available, "RadioReceiver"))) << "a FOM reloaded leaves no record behind";
}

// The list order is Vehicle, Boat, Car, Jeep. Merging Car into its parent Vehicle would have to
// pass Boat, so it is refused and Boat is named. Boat stands right after Vehicle and merges.
TEST_F(FedItemSettingsTest, AMergeBlockedByAClassBetweenNamesIt)
{
    for (const auto& [name, parent] : std::vector<std::pair<const char*, const char*>>{
             {"Vehicle", "Thing"}, {"Boat", "Vehicle"}, {"Car", "Vehicle"}, {"Jeep", "Boat"}}) {
        auto* entry = new SomEntry(item);
        entry->copyName(name, 0);
        setField(entry->parent, parent);
        entry->id = item->nextEntryId();
        item->entries.addElem(entry, 0);
    }
    const std::vector<SomNode> nodes = settings->selectedTree();
    EXPECT_EQ(nodes[nodeOf(nodes, "Jeep")->parent].text, "Boat");
    EXPECT_EQ(nodes[nodeOf(nodes, "Car")->parent].text, "Vehicle");
    EXPECT_EQ(nodeOf(nodes, "Vehicle")->parent, -1) << "a class whose parent is absent is a root";
    EXPECT_FALSE(settings->merge(*nodeOf(nodes, "Car")));
    EXPECT_EQ(messages.shown("error"),
              (std::vector<std::string>{"Cannot merge!|Found Object/Interaction:\nBoat\nbetween selected and its parent!"}));
    // A refused merge is not counted as a change, so it asks for no refresh, and the nodes built
    // before it can still be used.
    EXPECT_EQ(settings->changes(), 0);
    EXPECT_TRUE(settings->merge(*nodeOf(nodes, "Boat")));
    EXPECT_EQ(settings->changes(), 1);
}

TEST_F(FedItemSettingsTest, TheUsedByListShowsTheScenariosUsers)
{
    Database& db = database();
    auto* scenario = new ScnRep(&db);
    scenario->rename("Field", 0);
    db.addScenario(scenario);
    auto* tank = new EntRep(scenario, 14);
    tank->rename("Tank", 0);
    scenario->entities.addElem(tank, MULTIPLE);
    // Belongs to no scenario, so it is accepted as a user but does not appear in the list for
    // Field.
    EntRep stranger;
    stranger.rename("Stranger", 0);

    // Four pointers with the tank twice give three users.
    settings->addUsers({&scenario->player, tank, tank, &stranger});
    ASSERT_EQ(item->users.nbElem(), 3) << "no duplicate";
    std::vector<FedItemSettings::UsedByLine> lines = settings->usedBy(scenario);
    ASSERT_EQ(lines.size(), 2u) << "users of another scenario are not listed";
    EXPECT_EQ(lines[0].text, "Player - Scenario: Field");
    EXPECT_EQ(lines[1].text, "Entity: Tank - Scenario: Field");
    EXPECT_TRUE(lines[1].checked);

    // Unchecking keeps the user in the item's list and clears its active flag; removeUser below
    // takes it out.
    settings->setUserChecked(lines[1].user, false);
    EXPECT_EQ(item->users[1]->active, 0);
    settings->removeUser(lines[1].user);
    lines = settings->usedBy(scenario);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Player - Scenario: Field");
    // The list is emptied while the users it refers to still exist: the scenario is deleted next,
    // and stranger ends with this function, before the item does.
    item->users.clean(-1);
    db.delScenario(scenario);
}

TEST_F(FedItemSettingsTest, FedItemFilesFollowTheModeAndCategory)
{
    // (mode, category, pattern)
    for (const auto& [mode, category, pattern] : std::vector<std::tuple<int, int, const char*>>{
             {0, 0, "*.fpo"}, {0, 1, "*.fpi"}, {1, 0, "*.fso"}, {1, 1, "*.fsi"}}) {
        // The two fields are set directly, so the pattern is seen to follow the item: the second
        // letter is p or s for the mode, the third o or i for the category.
        item->mode = mode;
        item->category = category;
        EXPECT_EQ(settings->filePattern(), pattern);
    }
    // The last row left the item at mode 1 and category 1.
    EXPECT_EQ(settings->fileFilter(), "FedItem File (*.fsi)");

    TempDir dir;
    DataFolder data({});
    item->mode = 0;
    item->category = 1;
    // The name is given without an extension. The export adds the one of mode 0 and category 1,
    // which is why the import below reads Radar.fpi.
    ASSERT_TRUE(settings->exportFile(dir.file("Radar").c_str()));
    EXPECT_EQ(main.outputs, (std::vector<std::string>{"FedItem exported successfully"}));
    // The folder does not exist, and the export does not create it.
    EXPECT_FALSE(settings->exportFile(dir.file("missing/Radar").c_str()));
    EXPECT_EQ(messages.shown("error"), (std::vector<std::string>{"|Cannot Export FedItem!"}));

    // Drops the export's error, so that the error list checked below holds only what the import
    // reports.
    messages.messages.clear();
    EXPECT_TRUE(settings->importFile(dir.file("Radar.fpi").c_str()));
    ASSERT_EQ(messages.of("inform").size(), 1u);
    EXPECT_EQ(messages.shown("inform")[0], "Importer|FedItem imported successfully");
    EXPECT_FALSE(messages.of("inform")[0].modal);
    writeBytes(dir.file("Bad.fpi"), "junk");
    EXPECT_FALSE(settings->importFile(dir.file("Bad.fpi").c_str()));
    EXPECT_EQ(messages.shown("error"), (std::vector<std::string>{"Importer|Cannot Import FedItem!"}));
    // Both imports refresh the HLA tree, the good one and the one that failed on junk.
    EXPECT_EQ(hlaRefreshes, 2) << "either way";
}

}  // namespace
