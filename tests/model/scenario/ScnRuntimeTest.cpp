/*
 * Exercises how a scenario turns its design entities into separate runtime players when a run
 * begins, and how those players are then looked up, ordered, joined into units, removed and
 * cleared. The tests make entities through the fixture, call buildRuntimePlayers and compare the
 * players with their designs by id, name, record and unit. Later tests follow a run from start to
 * stop through its date and clock, and feed monitor, interface and graphics records to the
 * scenario. The run state decides which list the entity operations address, and a mapped pool
 * decides where a player's record lies, so both have to be set up before the build.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/Preferences.h"
#include "database/UsrInterface.h"
#include "launch/RuntimeLink.h"
#include "launch/UpdateBlock.h"
#include "model/behaviour/EntLogkRep.h"
#include "RuntimeFixture.h"

namespace {

// A pool of that many slots in use, mapped as the simulation's; the players built on it go
// before it does.
struct MappedPool {
    // The pool starts as zeros, so a record that the test has not written holds nothing the
    // players could take from it.
    MappedPool(ScnRep& owner, int32_t slots) : scenario(owner), pool(static_cast<size_t>(slots) * EntRecord::kSize, 0)
    {
        // Both words are in the update block before it is mapped, so whoever reads the block
        // through the link finds the pool in use and its number of slots.
        const int32_t inUse = 1;
        std::memcpy(upd.data() + upd::kMovingEntities, &inUse, sizeof inUse);
        std::memcpy(upd.data() + upd::kPoolSize, &slots, sizeof slots);
        runtimeLink().entities.map({pool.data(), pool.size()}, {upd.data(), upd.size()});
    }
    ~MappedPool()
    {
        // The players' records point into the pool, so the players go while it is still mapped.
        // The mapping goes next, because the two vectors are freed as soon as this body ends.
        scenario.clearRuntimePlayers();
        runtimeLink().entities.map({}, {});
    }
    // A copy would clear the same players and the same mapping a second time, and its vectors
    // would lie at other addresses than the mapped ones.
    MappedPool(const MappedPool&) = delete;
    MappedPool& operator=(const MappedPool&) = delete;

    ScnRep& scenario;
    // An initialiser inside the class cannot use plain parentheses, and braces would take the size
    // and the zero as the contents of the vector, hence the vector written out in full.
    std::vector<unsigned char> upd = std::vector<unsigned char>(kUpdBlockSize, 0);
    std::vector<unsigned char> pool;
};

// Adds a ring of interface records to the runtime fixture. A test attaches it with interfaceRing,
// queues a group of records with send, and lets applyNext hand the group to the scenario.
class ScnRuntimeTest : public RuntimeTest {
protected:
    // The sim interface ring over an update block of the test's own.
    RtInterface& interfaceRing()
    {
        // The ring works on the memory of update_, so it has to be attached before the first send.
        ring_.attach({update_.data(), update_.size()}, "sim");
        return ring_;
    }
    void send(int32_t code, const char* value, const char* item = "")
    {
        ring_.push(code, value, item, "");
    }
    void applyNext()
    {
        // Just the first record is taken here. The scenario gets the ring along with it and pops
        // the rest of the group itself, so one call uses up a whole group.
        const IfcItem* first = ring_.pop();
        // A fatal assertion leaves this helper and not the test that called it; it keeps the
        // dereference below from running on an empty ring.
        ASSERT_NE(first, nullptr);
        scenario.applyInterfaceRecords(*first, ring_);
    }

    // Declared before the ring, so it is destroyed after the ring that is attached to it.
    std::vector<unsigned char> update_ = std::vector<unsigned char>(upd::kSize, 0);
    RtInterface ring_;
};

// The second round starts with the players of the first still in place, so a build that only added
// would end with four instead of two.
TEST_F(ScnRuntimeTest, BuildingTwiceLeavesOnePlayerPerDesignEntityAndSaysGuiReadyEachTime)
{
    EntRep* tank = design("Tank");
    EntRep* truck = design("Truck");
    // An index that does not fit the name order, to show that the build numbers the players
    // itself: Tank gets 0 and Truck 1.
    tank->rec->setIndex(3);
    for (int round = 0; round < 2; ++round) {
        scenario.buildRuntimePlayers();
        ASSERT_EQ(scenario.runtimePlayerCount(), 2) << round;
        EXPECT_EQ(scenario.entities.nbElem(), 2);
        EXPECT_EQ(scenario.runtimeBuilt, 1);
    }
    EntRep* tankPlayer = playerNamed("Tank");
    ASSERT_NE(tankPlayer, nullptr);
    // A player is an object of its own that shares the id of its design entity; the id is what
    // links the two.
    EXPECT_NE(tankPlayer, tank);
    EXPECT_EQ(tankPlayer->id, tank->id);
    EXPECT_EQ(tankPlayer->origin, 1);
    EXPECT_EQ(tankPlayer->rec->index(), 0) << "numbered again in name order, not the stale 3";
    EXPECT_EQ(playerNamed("Truck")->id, truck->id);
    EXPECT_EQ(playerNamed("Truck")->rec->index(), 1);

    // One event for each of the two builds, with everything but the name left empty or zero.
    ASSERT_EQ(events.pushed().size(), 2u);
    for (const PushedEvent& event : events.pushed()) {
        EXPECT_EQ(event.name, "_GuiReady");
        EXPECT_EQ(event.text, "");
        EXPECT_EQ(event.code, 0);
        EXPECT_EQ(event.argument, 0);
        EXPECT_EQ(event.data, (std::array<unsigned char, evt::kDataSize>{}));
    }
}

TEST_F(ScnRuntimeTest, ThePlayerOfTheScenarioAnswersItsOwnIdBeforeAnyRuntimePlayer)
{
    EntRep* tank = design("Tank");
    EntRep* twin = design("Twin");
    // Gives a design entity the id of the scenario's own player, so that one id now fits two
    // objects and the order of the search shows.
    twin->id = scenario.player.id;
    scenario.buildRuntimePlayers();
    ASSERT_EQ(scenario.runtimePlayerCount(), 2);
    EXPECT_EQ(scenario.findRuntimePlayer(tank->id), playerNamed("Tank"));
    EXPECT_EQ(scenario.findRuntimePlayer(-12345), nullptr);
    EXPECT_EQ(scenario.findRuntimePlayer(scenario.player.id), &scenario.player);

    // The runtime player of that id is the one removed, never the scenario's own.
    EXPECT_EQ(scenario.removeRuntimePlayer(twin), 1);
    // One of two players is left. The lookup by the shared id gives the same answer as before the
    // removal, since it never depended on the twin's player.
    EXPECT_EQ(scenario.runtimePlayerCount(), 1);
    EXPECT_EQ(playerNamed("Twin"), nullptr);
    EXPECT_EQ(scenario.findRuntimePlayer(scenario.player.id), &scenario.player);
}

// Lookups by name and id and the selection switch from the design entities to the players while a
// run is on. findDesignEntity reaches the design entity in either case.
TEST_F(ScnRuntimeTest, WhileRunningTheEntityOperationsAddressThePlayers)
{
    EntRep* tank = design("Tank");
    EXPECT_EQ(scenario.findEntity("Tank"), nullptr) << "running, before the players are built";
    scenario.buildRuntimePlayers();
    EntRep* tankPlayer = scenario.findEntity("Tank");
    ASSERT_NE(tankPlayer, nullptr);
    EXPECT_NE(tankPlayer, tank);
    EXPECT_EQ(scenario.findEntityById(tank->id), tankPlayer);
    EXPECT_EQ(scenario.findDesignEntity("Tank"), tank);
    // 14 is the type the design entities of these tests are made with. The result is 1 because one
    // player was selected, and the design entity behind it stays unselected.
    EXPECT_EQ(scenario.selectAll(14), 1);
    EXPECT_EQ(tankPlayer->selected, 1);
    EXPECT_EQ(tank->selected, 0);

    // State 2 is designing: the same name leads to the design entity again although the players
    // still exist, so the state decides and not the presence of players.
    setRunState(2);
    EXPECT_EQ(scenario.findEntity("Tank"), tank);
    scenario.clearRuntimePlayers();
    EXPECT_EQ(scenario.runtimePlayerCount(), 0);
    EXPECT_EQ(scenario.runtimeBuilt, 0);
}

TEST_F(ScnRuntimeTest, ClearingDeletesAPlayerHeldInTwoSlotsOnceAndPassesOverAnEmptySlot)
{
    EntRep* tank = design("Tank");
    design("Truck");
    scenario.buildRuntimePlayers();
    EntRep* tankPlayer = playerNamed("Tank");
    ASSERT_NE(tankPlayer, nullptr);
    // The list goes from Tank, Truck to Tank, Truck, Tank, Tank, and the next statement empties
    // the last slot. Deleting slot by slot would free Tank twice and then meet a null pointer.
    for (int copy = 0; copy < 2; ++copy)
        scenario.runtimePlayers.addElem(tankPlayer, MULTIPLE);
    scenario.runtimePlayers.setElem(scenario.runtimePlayerCount() - 1, nullptr, -1);
    scenario.clearRuntimePlayers();
    EXPECT_EQ(scenario.runtimePlayerCount(), 0);
    EXPECT_EQ(scenario.findRuntimePlayer(tank->id), nullptr);

    // The next build finds the design entities' ids again.
    scenario.buildRuntimePlayers();
    // Two again, so neither the doubled slot nor the empty one has left anything behind in the
    // list or in the lookup by id.
    EXPECT_EQ(scenario.runtimePlayerCount(), 2);
    EXPECT_EQ(scenario.findRuntimePlayer(tank->id), playerNamed("Tank"));
}

TEST_F(ScnRuntimeTest, TheBuiltPlayersStandInNameOrderHoweverTheyAreMade)
{
    // One row: the design names in their stored order, whether the first of them is a unit holding
    // the others, and the players expected from the build.
    struct Case {
        const char* what;
        std::vector<const char*> designOrder;  // as the design list holds them, ids from 1
        bool firstIsUnitOfTheRest;
        std::vector<std::pair<std::string, int>> players;  // names and ids, in the list's order
    };
    // The ids follow the stored order, so they tell equal names apart: for B, A, B the two Bs have
    // ids 1 and 3 and must come out in that order. In the last row Platoon is met first and brings
    // its members along, yet it stands last.
    const Case cases[] = {
        {"in order", {"A", "B", "C"}, false, {{"A", 1}, {"B", 2}, {"C", 3}}},
        {"one out of order", {"B", "C", "A"}, false, {{"A", 3}, {"B", 1}, {"C", 2}}},
        {"last out of order", {"A", "C", "B"}, false, {{"A", 1}, {"B", 3}, {"C", 2}}},
        {"equal names keep their order", {"B", "A", "B"}, false, {{"A", 2}, {"B", 1}, {"B", 3}}},
        {"a unit made before its members", {"Platoon", "A", "B"}, true, {{"A", 2}, {"B", 3}, {"Platoon", 1}}},
    };
    for (const Case& c : cases) {
        // The players of the row before go first, then the design list is emptied, so each row
        // starts with ids from 1.
        scenario.clearRuntimePlayers();
        scenario.entities.clean(-1);
        int id = 0;
        for (const char* text : c.designOrder) {
            auto* entity = new EntRep(&scenario, 14);
            entity->copyName(text, 0);
            entity->id = ++id;
            scenario.entities.addElem(entity, MULTIPLE);
        }
        if (c.firstIsUnitOfTheRest) {
            scenario.entities[0]->makeUnit(1);
            for (int i = 1; i < scenario.entities.nbElem(); ++i)
                scenario.entities[0]->joinUnit(scenario.entities[i]);
        }
        scenario.buildRuntimePlayers();
        std::vector<std::pair<std::string, int>> made;
        for (EntRep* runtimePlayer : scenario.runtimePlayers)
            made.emplace_back(runtimePlayer->name, runtimePlayer->id);
        EXPECT_EQ(made, c.players) << c.what;
        // The lookup by id has to survive the sorting: in the second row id 1 belongs to B, which
        // was stored first and now stands second.
        EXPECT_EQ(scenario.findRuntimePlayer(1)->id, 1) << c.what;
    }

    // While designing, the build puts the design entities themselves in name order.
    scenario.clearRuntimePlayers();
    // The last row left Platoon, A, B in the design list, as a build during a run does not reorder
    // it. Renaming the first to Z gives Z, A, B, which has to become A, B, Z.
    scenario.entities[0]->copyName("Z", 0);
    setRunState(2);
    scenario.buildRuntimePlayers();
    std::vector<std::string> designs;
    for (EntRep* entity : scenario.entities)
        designs.emplace_back(entity->name);
    EXPECT_EQ(designs, (std::vector<std::string>{"A", "B", "Z"}));
}

// Joining is checked from both sides, the member's unit and the unit's member list, and the design
// unit must not lose its members to the players.
TEST_F(ScnRuntimeTest, AUnitBringsItsMembersJoinedToItsPlayer)
{
    EntRep* unit = design("Platoon");
    EntRep* first = design("A");
    EntRep* second = design("B");
    unit->makeUnit(1);
    unit->joinUnit(first);
    unit->joinUnit(second);
    scenario.buildRuntimePlayers();
    ASSERT_EQ(scenario.runtimePlayerCount(), 3);
    EntRep* unitPlayer = playerNamed("Platoon");
    ASSERT_EQ(unitPlayer->members.nbElem(), 2);
    for (const char* text : {"A", "B"}) {
        EXPECT_EQ(playerNamed(text)->unit, unitPlayer) << text;
        EXPECT_TRUE(unitPlayer->members.hasElem(playerNamed(text))) << text;
    }
    EXPECT_EQ(unit->members.nbElem(), 2) << "the design unit keeps its members";

    // Makes a member the current entity, so that removing its unit deletes the object this pointer
    // names; the pointer must be null afterwards and not dangle.
    currentEntity = playerNamed("A");
    EXPECT_EQ(scenario.removeRuntimePlayer(unit), 1);
    EXPECT_EQ(scenario.runtimePlayerCount(), 0) << "the unit went with its members";
    EXPECT_EQ(currentEntity, nullptr);
    // As many tree changes as players gone: the unit and its two members.
    EXPECT_EQ(tree.changed, 3);
    // The design unit still exists but has no player any more, so there is nothing to remove and
    // the result is 0.
    EXPECT_EQ(scenario.removeRuntimePlayer(unit), 0);
}

// With the pool in use, the players are built on the run state, perhaps before the simulation
// wrote its first records into their slots: the bonds are the design's, the member met before
// its unit (B, by its record) joins it too.
TEST_F(ScnRuntimeTest, ThePlayersOfAUnitAreJoinedBeforeTheSimulationWroteTheirSlots)
{
    MappedPool mapped(scenario, 4);
    std::vector<unsigned char>& pool = mapped.pool;
    EntRep* first = design("A");
    EntRep* second = design("B");
    EntRep* unit = design("Platoon");
    unit->makeUnit(1);
    unit->joinUnit(first);
    // Only the record of B names the unit, while A is in the unit's member list; the build has to
    // follow both kinds of bond. The cast matches the 16 bits that the record keeps for a unit id.
    second->rec->setUnitId(static_cast<int16_t>(unit->id));
    int index = 0;
    // The indexes agree with the name order, A 0, B 1 and Platoon 2, so Platoon's player must use
    // the third slot of the pool.
    for (EntRep* entity : {first, second, unit})
        entity->rec->setIndex(index++);
    scenario.buildRuntimePlayers();
    ASSERT_EQ(scenario.runtimePlayerCount(), 3);
    EntRep* unitPlayer = playerNamed("Platoon");
    EXPECT_EQ(unitPlayer->rec, reinterpret_cast<EntRecord*>(pool.data() + 2 * EntRecord::kSize));
    EXPECT_EQ(unitPlayer->members.nbElem(), 2);
    for (const char* text : {"A", "B"}) {
        EXPECT_EQ(playerNamed(text)->unit, unitPlayer) << text;
        EXPECT_TRUE(unitPlayer->members.hasElem(playerNamed(text))) << text;
    }
}

// Entities stored Z, A, M, numbered in that order as they were read: each player reads the
// slot the simulation fills for its entity, whose place in name order it is.
TEST_F(ScnRuntimeTest, EachPlayerReadsTheSlotOfItsOwnEntityWhateverTheStoredOrder)
{
    MappedPool mapped(scenario, 3);
    std::vector<unsigned char>& pool = mapped.pool;
    int id = 0;
    for (const char* text : {"Z", "A", "M"}) {
        auto* entity = new EntRep(&scenario, 14);
        entity->copyName(text, 0);
        entity->id = ++id;
        // The numbers as stored are Z 0, A 1 and M 2, while the slots expected below are A 0, M 1
        // and Z 2. A player that kept its stored number would read the record of another entity.
        entity->rec->setIndex(id - 1);
        scenario.entities.addElem(entity, MULTIPLE);
    }
    scenario.buildRuntimePlayers();
    const char* const slots[] = {"A", "M", "Z"};
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_NE(playerNamed(slots[slot]), nullptr) << slots[slot];
        // Compares addresses and not contents: the player has to use the slot itself, since all
        // the slots hold the same zeros here.
        EXPECT_EQ(playerNamed(slots[slot])->rec, reinterpret_cast<EntRecord*>(pool.data() + slot * EntRecord::kSize))
            << slots[slot];
    }
}

// A member whose record names its unit, met before the unit (the unit's design lists no
// member): the unit is built then and the member joins it; a unit id of no entity is reported.
TEST_F(ScnRuntimeTest, AMemberMetBeforeItsUnitJoinsItAndAMissingUnitIsReported)
{
    EntRep* member = design("A");
    EntRep* unit = design("Z");
    EntRep* stray = design("B");
    unit->makeUnit(1);
    member->rec->setUnitId(static_cast<int16_t>(unit->id));
    // With positive ids the sum plus 100 is larger than each of them, so it names no entity: ids
    // 1, 2 and 3 would give 106.
    stray->rec->setUnitId(static_cast<int16_t>(unit->id + member->id + stray->id + 100));
    ASSERT_EQ(member->unit, nullptr);
    // The capture covers the build alone and is ended before the first assertion that can leave
    // the test, so the output is not kept redirected after a failure.
    testing::internal::CaptureStdout();
    scenario.buildRuntimePlayers();
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(scenario.runtimePlayerCount(), 3);
    EntRep* unitPlayer = playerNamed("Z");
    ASSERT_NE(unitPlayer, nullptr);
    EXPECT_EQ(playerNamed("A")->unit, unitPlayer);
    EXPECT_TRUE(unitPlayer->members.hasElem(playerNamed("A")));
    EXPECT_EQ(unitPlayer->members.nbElem(), 1);
    EXPECT_EQ(playerNamed("B")->unit, nullptr);
    EXPECT_EQ(printed, "Error!!!\n") << "once, for B's unit";
}

TEST_F(ScnRuntimeTest, RemovingAPlayerTellsTheGraphicsAndScenarioPlugins)
{
    bindPlugin<Plugin::kGfxDraw>();
    bindPlugin<Plugin::kScenDraw>();
    EntRep* tank = design("Tank");
    scenario.buildRuntimePlayers();
    ASSERT_EQ(scenario.removeRuntimePlayer(tank), 1);
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].slot, Plugin::kGfxDraw);
    EXPECT_EQ(calls()[0].code, 13);
    // The scenario plugin is given the design entity, which outlives the removal, and not the
    // player that is being deleted.
    EXPECT_EQ((PluginCall{Plugin::kScenDraw, tank, 38}), calls()[1]);
    EXPECT_EQ(gfxFirstEntity, nullptr) << "the removed player is not named after its deletion";
}

TEST_F(ScnRuntimeTest, ClearingTheScenarioTellsItsDrawingPluginsAndThenTheRuntimeList)
{
    bindPlugin<Plugin::kGridDraw>();
    bindPlugin<Plugin::kScenDraw>();
    bindPlugin<Plugin::kGfxDraw>();
    bindPlugin<Plugin::kEntList>();
    design("Tank");
    scenario.clear();
    const std::vector<PluginCall> expected = {{Plugin::kGridDraw, &scenario, 16},
                                              {Plugin::kScenDraw, &scenario, 16},
                                              {Plugin::kGfxDraw, &scenario, 16},
                                              {Plugin::kEntList, &scenario, 16}};
    // Guards the iterator four places on from the beginning. Calls beyond the first four are
    // allowed; their order is not part of this test.
    ASSERT_GE(calls().size(), expected.size());
    EXPECT_EQ(std::vector<PluginCall>(calls().begin(), calls().begin() + 4), expected);
}

TEST_F(ScnRuntimeTest, ARunPutsTheDateBack)
{
    scenario.date.setYear(2020);
    scenario.runStart();
    // Stands for a run that moved the date on; the stop must bring back the year that was set
    // before the start.
    scenario.date.setYear(2031);
    scenario.runStop();
    EXPECT_EQ(scenario.date.year(), 2020);
}

// A run started at the scenario's date, 12:00:00: the control block carries the start, and the
// clock shows the start plus the elapsed seconds.
TEST_F(ScnRuntimeTest, TheClockShowsTheStartPlusTheElapsedSeconds)
{
    ScnDate& date = scenario.date;
    date.setEnabled(1);
    date.setYear(2026);
    date.setMonth(3);
    date.setDay(14);
    date.setHour(12);
    date.setMinute(0);
    date.setSeconds(0.0f);
    // The elapsed time is zero before the run starts, so the first text shows the start time
    // itself.
    setRunTime(0.0f);
    scenario.runStart();
    EXPECT_EQ(controlBlock().get(rtc::kStartTime), static_cast<int32_t>(currentTimeValue(date, false)));
    EXPECT_STREQ(scenario.timeText(), "14 Mar 2026 - 12:00:00");
    setRunTime(5.0f);
    // The text follows the run time through this call: 12:00:00 plus 5 seconds gives 12:00:05.
    scenario.updateTime();
    EXPECT_STREQ(scenario.timeText(), "14 Mar 2026 - 12:00:05");
    scenario.runStop();
    // The stop puts the start time back into the date, without the five seconds.
    EXPECT_EQ(date.hour(), 12);
    EXPECT_EQ(date.seconds(), 0.0f);
}

TEST_F(ScnRuntimeTest, MonitorRecordsHighlightAndFade)
{
    // A monitor record sets the highlight to this preference, and each leave record takes one off,
    // so the scenario goes 6, 5, 4 in this test.
    programPreferences().highlightFade = 6;
    design("Tank");
    scenario.buildRuntimePlayers();
    EntRep* tankPlayer = playerNamed("Tank");

    RuntimeMsg entered;
    entered.setBehaviour("Nothing");
    std::strcpy(entered.entity, "Tank");
    scenario.rtEnter(&entered);
    EXPECT_EQ(scenario.highlight, 6);

    tankPlayer->Base::highlight = 3;
    scenario.player.Base::highlight = 2;
    RuntimeMsg fadeAll;
    // Code -2 fades everything by one step at once: the scenario from 6 to 5, the Tank player from
    // 3 to 2 and the scenario's own player from 2 to 1.
    fadeAll.code = -2;
    EXPECT_EQ(scenario.rtLeave(&fadeAll), 0);
    EXPECT_EQ(scenario.highlight, 5);
    EXPECT_EQ(tankPlayer->Base::highlight, 2);
    EXPECT_EQ(scenario.player.Base::highlight, 1);

    RuntimeMsg scenarioLeft;
    // Code -1 with type 17 addresses the scenario, which goes from 5 to 4.
    scenarioLeft.code = -1;
    scenarioLeft.type = 17;
    EXPECT_EQ(scenario.rtLeave(&scenarioLeft), 0);
    EXPECT_EQ(scenario.highlight, 4);

    // A record for an entity that the scenario does not have is answered with 0.
    RuntimeMsg stranger;
    std::strcpy(stranger.entity, "Nobody");
    EXPECT_EQ(scenario.rtEnter(&stranger), 0);
}

TEST_F(ScnRuntimeTest, AnInterfaceGroupSetsTheValuesOfTheAttachedLogic)
{
    EntRep* tank = design("Tank");
    // The logic is attached to the design entity before the build, and the player gets a logic of
    // that name with the same interface values to change.
    auto* logic = new EntLogkRep(tank);
    logic->setName("Patrol");
    tank->logics.add(logic);
    logic->userInterface->add(new CInterface("Patrol"));
    logic->userInterface->find("Patrol")->findOrAddItem("speed", "3");
    logic->userInterface->find("Patrol")->findOrAddItem("range", "1");
    scenario.buildRuntimePlayers();
    auto* running = static_cast<EntRep*>(playerNamed("Tank"));
    BaseObj* runningLogic = running->find(15, "Patrol", nullptr, nullptr);
    ASSERT_NE(runningLogic, nullptr);
    UsrInterface* values = runningLogic->getInterface();
    ASSERT_NE(values, nullptr);

    interfaceRing();
    // Two groups, each closed by a record of code 0. The first has four records and names no known
    // entity; the second has six and names the entity, its logic and two values.
    send(14, "Nobody");
    send(82, "");
    send(1, "99", "speed");
    send(0, "");
    send(14, "Tank");
    send(15, "Patrol");
    send(82, "");
    send(1, "12", "speed");
    send(1, "4", "range");
    send(0, "");
    applyNext();
    // Had the draining stopped early, the rest of the first group would be taken for the start of
    // the next and its 99 could reach the wrong object.
    EXPECT_EQ(ring_.pending(), 6) << "the unknown entity's group is drained to its end record";
    EXPECT_STREQ(values->find("Patrol")->findItem("speed")->value, "3");
    applyNext();
    EXPECT_EQ(ring_.pending(), 0);
    EXPECT_STREQ(values->find("Patrol")->findItem("speed")->value, "12");
    EXPECT_STREQ(values->find("Patrol")->findItem("range")->value, "4");
    EXPECT_EQ(values->updated, 1);
}

TEST_F(ScnRuntimeTest, GraphicsRecordsAreStampedAndNameTheirEntities)
{
    bindPlugin<Plugin::kGfxDraw>();
    design("Tank");
    scenario.buildRuntimePlayers();
    setRunTime(12.5f);
    GphItem record;
    std::strcpy(reinterpret_cast<char*>(record.bytes + gph::kFirstEntity), "Tank");
    std::strcpy(reinterpret_cast<char*>(record.bytes + gph::kSecondEntity), "Nobody");
    // Set beforehand, so that the null found below comes from the unknown name in the record and
    // not from a pointer that was null all along.
    gfxSecondEntity = playerNamed("Tank");
    scenario.forwardGraphics(&record);
    EXPECT_EQ(record.record().get<float>(gph::kSimTime), 12.5f);
    EXPECT_EQ(gfxFirstEntity, playerNamed("Tank"));
    EXPECT_EQ(gfxSecondEntity, nullptr);
    // A null record is passed on to the plugin as it is, with nothing stamped or looked up in it.
    scenario.forwardGraphics(nullptr);
    EXPECT_EQ(calls(), (std::vector<PluginCall>{{Plugin::kGfxDraw, &record, 13}, {Plugin::kGfxDraw, nullptr, 13}}));
    // This pointer is not local to the test, so it is put back to null and not left naming a
    // player of this test.
    gfxFirstEntity = nullptr;
}

}  // namespace
