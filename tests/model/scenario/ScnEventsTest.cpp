/*
 * Hands named events to a scenario and checks the players, layers, log lines and plug-in calls
 * they lead to, then makes requests of the scenario and checks the events it pushes in return.
 * Both directions carry their values at fixed byte offsets of a data block, so the tests write and
 * read those offsets directly. Design entities become runtime players when the scenario builds
 * them, and the events then act on the players by id or by name. The count of tree changes tells
 * whether an event ran to its end or left early.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "launch/LinkBytes.h"
#include "navigation/rnav/RNavRep.h"
#include "RuntimeFixture.h"
#include "tests/support/TestFiles.h"

namespace {

class ScnEventsTest : public RuntimeTest {
protected:
    // The record the extra plug-in saw last.
    static unsigned char* lastRecord()
    {
        // Static storage lets a lambda without captures fill it. It outlives a test, so it is
        // meaningful only after the test's own event.
        static unsigned char record[evt::kSize];
        return record;
    }
    template <typename T>
    static T at(const PushedEvent& event, size_t offset)
    {
        // Copied bytewise, because an offset need not be aligned for the type. The offset is not
        // checked: the whole value must lie inside the block.
        T value;
        std::memcpy(&value, event.data.data() + offset, sizeof value);
        return value;
    }
    static std::string nameAt(const PushedEvent& event, size_t offset)
    {
        // Reads up to the first zero byte, so the field must be terminated within the block.
        return reinterpret_cast<const char*>(event.data.data() + offset);
    }
    // The data block without the listed ranges is all zeros.
    static bool zeroOutside(const PushedEvent& event, std::vector<std::pair<size_t, size_t>> used)
    {
        // Each pair is an offset and a size, not an end: {8, 4} covers the bytes 8 to 11. Ranges
        // may overlap or touch.
        for (size_t i = 0; i < event.data.size(); ++i) {
            bool inUse = false;
            for (auto [from, size] : used)
                inUse = inUse || (i >= from && i < from + size);
            if (!inUse && event.data[i])
                return false;
        }
        return true;
    }
};

TEST_F(ScnEventsTest, NewEntMakesATypedPlayerFromTheCatalogOnceForAnId)
{
    EntRep* entry = design("Tank", 63);
    entry->setName("Tank");
    ASSERT_EQ(scenario.findCatalog("Tank"), entry);
    // The arguments after the event's name are the id, the record index, the unit id (0 for none),
    // the new name, the catalog entry's name and the position.
    handle(creation("_NewEnt", 7, 3, 0, "Tank_7", "Tank", 100, 200, 50));
    EntRep* tank = scenario.findEntity("Tank_7");
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(scenario.runtimePlayerCount(), 1);
    // The player gets the type of an entity, although its catalog entry is of type 63.
    EXPECT_EQ(tank->type, 14);
    EXPECT_EQ(tank->id, 7);
    EXPECT_EQ(tank->origin, 2);
    EXPECT_EQ(tank->rec->index(), 3);
    EXPECT_EQ(tank->rec->x(), 100.0);
    EXPECT_EQ(tank->rec->y(), 200.0);
    EXPECT_EQ(tank->rec->z(), 50.0);
    EXPECT_EQ(tree.changed, 1);

    // The name is new but id 7 is taken, and the id decides: the event is dropped with a warning.
    handle(creation("_NewEnt", 7, 4, 0, "Tank_8", "Tank"));
    EXPECT_EQ(log.text(), "Warning _NewEnt(7)\n");
    EXPECT_EQ(scenario.runtimePlayerCount(), 1);
    EXPECT_EQ(tree.changed, 1) << "an id in use ends after the warning";

    // An unknown catalog entry also makes no player, but here the event runs to its end and counts
    // as a tree change.
    handle(creation("_NewEnt", 8, 4, 0, "Ghost", "NoSuchEntry"));
    EXPECT_EQ(scenario.runtimePlayerCount(), 1);
    EXPECT_EQ(tree.changed, 2);
}

TEST_F(ScnEventsTest, RecordTextsEndAtTheirFields)
{
    design("Tank", 63)->setName("Tank");
    Event full = creation("_NewEnt", 7, 3, 0, "", "Tank");
    // Fills 12 to 91 without a zero byte, so a read that ignored the field's width would run on
    // into the entry's name.
    std::memset(full.item.data + 12, 'N', 80);  // no terminator before the entry's name at 92
    handle(full);
    ASSERT_EQ(scenario.runtimePlayerCount(), 1) << "the entry is found by its own field";
    const std::string made = scenario.runtimePlayers[0]->name;
    EXPECT_FALSE(made.empty());
    EXPECT_LE(made.size(), 80u);
    // A letter other than N would come from the neighbouring field.
    EXPECT_EQ(made.find_first_not_of('N'), std::string::npos) << made;

    Event rename("_RenameEnt");
    // A rename finds its player by the old name at 8 and takes the new one from 88.
    rename.text(8, made.c_str());
    // Nothing ends this text inside the data block, so only the limit of the field can stop the
    // read.
    std::memset(rename.item.data + 88, 'R', evt::kDataSize - 88);  // to the block's end
    handle(rename);
    const std::string renamed = scenario.runtimePlayers[0]->name;
    EXPECT_FALSE(renamed.empty());
    EXPECT_LE(renamed.size(), 80u);
    EXPECT_EQ(renamed.find_first_not_of('R'), std::string::npos) << renamed;
}

TEST_F(ScnEventsTest, RestoreAndCloneFindTheirSourcesWhereTheyShould)
{
    EntRep* truck = design("Truck");
    // Set before the players are built, as a mark that shows whose values the restored player
    // received.
    truck->rec->setSpeed(12.0f);
    scenario.buildRuntimePlayers();
    // A restore looks up the name at 12 among the design entities; the name at 92 matches nothing
    // and plays no part.
    handle(creation("_RestoreEnt", 40, 1, 0, "Truck", "Elsewhere"));
    EXPECT_EQ(log.text(), "") << "the source is the design entity named at 12";
    EXPECT_EQ(scenario.findEntityById(40)->rec->speed(), 12.0f);

    // A clone takes its source from the name at 92 and its own name from 12.
    handle(creation("_CloneEnt", 41, 2, 0, "Truck_41", "Truck"));
    EntRep* clone = scenario.findEntity("Truck_41");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->id, 41);
    // A source that does not exist makes no player and writes no log line: the log below holds
    // just the warning for the id in use.
    handle(creation("_CloneEnt", 42, 2, 0, "X", "Nobody"));
    EXPECT_EQ(scenario.findEntityById(42), nullptr);
    handle(creation("_CloneEnt", 41, 2, 0, "Truck_41b", "Truck"));
    EXPECT_EQ(log.text(), "Warning _CloneEnt(41)\n");
}

TEST_F(ScnEventsTest, PlayersAreFoundByIdAndKeptInNameOrderThroughTheirChanges)
{
    design("Tank", 63)->setName("Tank");
    design("Bravo");
    design("Delta");
    scenario.buildRuntimePlayers();
    handle(creation("_NewEnt", 7, 3, 0, "Charlie", "Tank"));
    handle(creation("_NewEnt", 8, 4, 0, "Alpha", "Tank"));
    handle(creation("_NewEnt", 9, 5, 0, "Echo", "Tank"));
    // Captures by reference, so each call reads the list as it stands after the latest event.
    auto names = [&] {
        std::vector<std::string> found;
        for (EntRep* runtimePlayer : scenario.runtimePlayers)
            found.push_back(runtimePlayer->name);
        return found;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta", "Echo"}));
    ASSERT_NE(scenario.findEntityById(8), nullptr);
    EXPECT_STREQ(scenario.findEntityById(8)->name, "Alpha");

    // Removing Charlie frees id 7. The lookup must forget the old player and then find the new one
    // made with the same id.
    handle(Event("_RemoveEnt").at<int32_t>(0, 7).text(8, "Charlie"));
    EXPECT_EQ(scenario.findEntityById(7), nullptr);
    handle(creation("_NewEnt", 7, 3, 0, "Charlie", "Tank"));
    ASSERT_NE(scenario.findEntityById(7), nullptr);
    EXPECT_STREQ(scenario.findEntityById(7)->name, "Charlie");
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta", "Echo"}));

    auto* outside = new EntRep(&scenario, 14);
    outside->setName("Zulu");
    outside->id = 40;
    // Goes straight into the list, without the scenario's own creation. An id lookup that relied
    // on being told of changes would miss this player.
    scenario.runtimePlayers.addElem(outside, 0);
    EXPECT_EQ(scenario.findEntityById(40), outside) << "a change made past the scenario is seen";
}

TEST_F(ScnEventsTest, ACreationOfANameTakenGoesAfterThePlayersOfThatName)
{
    design("Tank", 63)->setName("Tank");
    // The ids are taken from the design entities, since the players built from them carry the same
    // ids.
    const int bravo = design("Bravo")->id;
    const int delta = design("Delta")->id;
    scenario.buildRuntimePlayers();
    handle(creation("_NewEnt", 7, 3, 0, "Delta", "Tank"));
    handle(creation("_NewEnt", 8, 4, 0, "Bravo", "Tank"));
    handle(creation("_NewEnt", 9, 5, 0, "Delta", "Tank"));
    std::vector<int> ids;
    for (EntRep* runtimePlayer : scenario.runtimePlayers)
        ids.push_back(runtimePlayer->id);
    // Players of equal name stand in order of arrival: Bravo then 8, and Delta then 7 and 9.
    EXPECT_EQ(ids, (std::vector<int>{bravo, 8, delta, 7, 9}));
}

TEST_F(ScnEventsTest, ACreationJoinsTheUnitOfItsUnitId)
{
    EntRep* platoon = design("Platoon");
    platoon->makeUnit(1);
    design("Soldier");
    scenario.buildRuntimePlayers();
    // The unit joined is the runtime player and not the design entity of the same name, although
    // both carry the same id.
    EntRep* unitPlayer = scenario.findEntity("Platoon");
    handle(creation("_CloneEnt", 50, 5, platoon->id, "S1", "Soldier"));
    EXPECT_EQ(scenario.findEntity("S1")->unit, unitPlayer);
    EXPECT_EQ(scenario.findEntity("S1")->rec->unitId(), platoon->id);
    // No player has the id 999. The clone is still made, but its record's unit id becomes 0
    // instead of keeping a number that leads nowhere.
    handle(creation("_CloneEnt", 51, 6, 999, "S2", "Soldier"));
    EXPECT_EQ(scenario.findEntity("S2")->unit, nullptr);
    EXPECT_EQ(scenario.findEntity("S2")->rec->unitId(), 0);
}

TEST_F(ScnEventsTest, RemoveEntRemovesByIdOrLogsTheUnknown)
{
    design("Tank");
    scenario.buildRuntimePlayers();
    EntRep* tank = scenario.findEntity("Tank");
    currentEntity = tank;
    // The id decides, and none is 9. The name at 8 serves the log line, and the event still counts
    // as a tree change.
    handle(Event("_RemoveEnt").at<int32_t>(0, 9).text(8, "X"));
    EXPECT_EQ(log.text(), "Cannot _RemoveEnt(X, 9)\n");
    EXPECT_EQ(tree.changed, 1);
    // No name is sent, as the id is enough to find the player.
    handle(Event("_RemoveEnt").at<int32_t>(0, tank->id));
    EXPECT_EQ(scenario.runtimePlayerCount(), 0);
    // The current entity was the removed player, so it has to be cleared to avoid a dangling
    // pointer.
    EXPECT_EQ(currentEntity, nullptr);
    EXPECT_EQ(scenario.entities.nbElem(), 1) << "the design entity stays";
}

TEST_F(ScnEventsTest, RenameAndUnitEventsChangeThePlayers)
{
    design("Tank");
    design("Lead");
    scenario.buildRuntimePlayers();
    EntRep* tank = scenario.findEntity("Tank");
    EntRep* lead = scenario.findEntity("Lead");

    // The name asked for is held by the player itself, so it must not be treated as taken and
    // altered.
    handle(Event("_RenameEnt").text(8, "Tank").text(88, "Tank"));
    EXPECT_STREQ(tank->name, "Tank");
    handle(Event("_RenameEnt").text(8, "Tank").text(88, "Tiger"));
    EXPECT_STREQ(tank->name, "Tiger");
    EXPECT_EQ(scenario.findEntity("Tiger"), tank);

    // The player's id is at 0 and the kind of unit at 4; the join below has the member at 0 and
    // its unit at 4.
    handle(Event("_MakeUnit").at<int32_t>(0, lead->id).at<int32_t>(4, 3));
    EXPECT_EQ(lead->rec->isUnit(), 1);
    EXPECT_EQ(lead->rec->unitKind(), 3);
    handle(Event("_JoinUnit").at<int32_t>(0, tank->id).at<int32_t>(4, lead->id));
    EXPECT_EQ(tank->unit, lead);
    handle(Event("_LeaveUnit").at<int32_t>(0, tank->id));
    EXPECT_EQ(tank->unit, nullptr);
    // Joined again so that freeing the unit has a member to release.
    handle(Event("_JoinUnit").at<int32_t>(0, tank->id).at<int32_t>(4, lead->id));
    handle(Event("_FreeUnit").at<int32_t>(0, lead->id));
    EXPECT_EQ(lead->rec->isUnit(), 0);
    EXPECT_EQ(tank->unit, nullptr);
    // One change for each of the seven events: two renames, make, join, leave, join and free.
    EXPECT_EQ(tree.changed, 7);
}

TEST_F(ScnEventsTest, SymbolChangesTakeAcceptedFilesAndScalesAboveMinusOne)
{
    design("Tank");
    scenario.buildRuntimePlayers();
    EntRep* tank = scenario.findEntity("Tank");
    // The player's name is at 8, the picture file at 88, the symbol type at 216 and the scale, a
    // float, at 228.
    handle(Event("_SymbolChange").text(8, "Tank").text(88, "tank.png").at<int32_t>(216, 3).at(228, 2.5f));
    ASSERT_NE(tank->bmpFile, nullptr);
    EXPECT_STREQ(tank->bmpFile, "tank.png");
    EXPECT_EQ(tank->bmpScale, 2.5f);
    // A .bmp name is not accepted and clears the file kept so far, while a scale of -1 leaves the
    // 2.5 from before.
    handle(Event("_SymbolChange").text(8, "Tank").text(88, "tank.bmp").at<int32_t>(216, 3).at(228, -1.0f));
    EXPECT_EQ(tank->bmpFile, nullptr);
    EXPECT_EQ(tank->bmpScale, 2.5f);
    handle(Event("_SymbolChange").text(8, "Tank").at<int32_t>(216, 7).at(228, -1.0f));
    // The type is taken even when the event brings neither a file nor a usable scale.
    EXPECT_EQ(tank->symbType, 7);
}

TEST_F(ScnEventsTest, LayerEventsCloseAndOpenTheNamedLayers)
{
    WebMapRep& web = scenario.terrain->webMap;
    TerrainLayer* raster = scenario.terrain->layer(45);
    TerrainLayer* elevation = scenario.terrain->layer(kElevationLayer);
    ASSERT_TRUE(raster && elevation);
    // Switched on first so that the clean event has something to switch off; the load event for
    // 136 leaves it as it is.
    web.enabled = 1;
    handle(Event("_LoadLayer").at<int32_t>(0, 136).text(88, "other"));
    EXPECT_EQ(web.enabled, 1);
    handle(Event("_CleanLayer").at<int32_t>(0, 136));
    EXPECT_EQ(web.enabled, 0);
    // The simulation names a file of the data folder's layer folder.
    const std::string set = "map.map";
    std::filesystem::create_directories(std::string(getDataDir()) + "/Map");
    // The first line gives the layer's number and the format version. The folder must exist before
    // the file is written.
    writeBytes(std::string(getDataDir()) + "/Map/" + set, "45\t490\n0\n");
    handle(Event("_LoadLayer").at<int32_t>(0, 45).text(88, set.c_str()));
    // The layer keeps the bare name from the event, without the folder it was found in.
    EXPECT_EQ(raster->file, set);
    elevation->file = "dem";
    handle(Event("_CleanLayer").at<int32_t>(0, 50));
    EXPECT_EQ(elevation->file, "");
    // The raster layer answers to 45, so a clean event for 46 leaves its file alone.
    handle(Event("_CleanLayer").at<int32_t>(0, 46));
    EXPECT_EQ(raster->file, set);
}

TEST_F(ScnEventsTest, NavigationLayerEventsReadAndEmptyTheNavigationDatabase)
{
    std::filesystem::create_directories(std::string(getDataDir()) + "/RNav");
    RNavDb file;
    GeoRefNavaid* sea = file.addNavaid("SEA", "K1");
    sea->lat = 47.4;
    // A western longitude, which gives the negative flat x checked below.
    sea->lon = -122.3;
    file.clearAddedFlags();
    ASSERT_EQ(file.save((std::string(getDataDir()) + "/RNav/sea.rnav").c_str(), 0), 1);
    RNavRep& rnav = database().navigation.rnav;
    // The number 115 leads to the navigation database and not to a terrain layer.
    handle(Event("_LoadLayer").at<int32_t>(0, 115).text(88, "sea.rnav"));
    ASSERT_EQ(rnav.countNavaids(), 1);
    // The database takes the file's name without its ending.
    EXPECT_STREQ(rnav.name, "sea");
    // Processed once read: the navaid has its flat position.
    EXPECT_LT(rnav.geoRef()->navaids[0]->link.world.x, 0.0);
    handle(Event("_CleanLayer").at<int32_t>(0, 115));
    EXPECT_EQ(rnav.geoRef(), nullptr);
    EXPECT_STREQ(rnav.name, "");
}

TEST_F(ScnEventsTest, UnknownEventsReachTheExtraPluginWithTheScenarioAsOwner)
{
    scenario.id = 77;
    unsigned char seen[evt::kSize] = {};
    // The lambda copies the record while the call lasts, so the checks below do not depend on the
    // record outliving it.
    db.plugins.calls[Plugin::kExtraDraw].bindFunction([](Draw*, void* data, int code) {
        calls().push_back({Plugin::kExtraDraw, nullptr, code});
        std::memcpy(lastRecord(), data, evt::kSize);
        return 0;
    });
    handle(Event("_Custom").at<int32_t>(0, 5));
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].code, 26);
    std::memcpy(seen, lastRecord(), sizeof seen);
    // Offsets count from the start of the whole record here, not from its data block, so the
    // event's own value is read at kData. The scenario's id is found at 384.
    const LinkBytes record{seen, sizeof seen};
    EXPECT_STREQ(reinterpret_cast<const char*>(seen), "_Custom");
    EXPECT_EQ(record.int32(evt::kData), 5);
    EXPECT_EQ(record.int32(384), 77);
    EXPECT_EQ(tree.changed, 1);
}

TEST_F(ScnEventsTest, ANameThatOnlyStartsOrEndsAsAnEventsNameIsUnknown)
{
    design("Tank", 63)->setName("Tank");
    bindPlugin<Plugin::kExtraDraw>();
    // One letter short, a longer name, no underscore, a trailing blank and another case: the name
    // must match exactly.
    for (const char* eventName : {"_NewEn", "_NewEntity", "NewEnt", "_NewEnt ", "_newEnt"}) {
        // Cleared in each pass, so that a count of one speaks for this event name alone.
        calls().clear();
        handle(creation(eventName, 7, 3, 0, "Tank_7", "Tank"));
        EXPECT_EQ(scenario.runtimePlayerCount(), 0) << eventName;
        EXPECT_EQ(calls().size(), 1u) << eventName << " goes to the extra plug-in";
    }
    Event padded = creation("_NewEnt", 7, 3, 0, "Tank_7", "Tank");
    // The size of the literal includes its terminator, so the zero byte at index 7 stays and the
    // filling starts at 8.
    std::memset(padded.item.name + sizeof "_NewEnt", 'x', sizeof padded.item.name - sizeof "_NewEnt");
    handle(padded);
    EXPECT_EQ(scenario.runtimePlayerCount(), 1) << "bytes after the name's end are not read";
}

TEST_F(ScnEventsTest, RestartStopsTheRunAndTellsThePlugins)
{
    // The comma makes the lambda return 0 after recording. The slot is recorded as 0 throughout,
    // since the test compares codes alone.
    for (int slot : {Plugin::kGfxDraw, Plugin::kEditor3D, Plugin::kScenDraw, Plugin::kEntList})
        db.plugins.calls[slot].bindFunction([](Draw*, void*, int code) { return calls().push_back({0, nullptr, code}), 0; });
    scenario.date.setYear(2020);
    // The start must come after the year 2020 is set and before it is changed, because the restart
    // brings back the date of the start.
    scenario.runStart();
    scenario.date.setYear(2040);
    // Drops the calls made by the start, leaving those of the restart.
    calls().clear();
    handle(Event("_Restart"));
    EXPECT_EQ(scenario.date.year(), 2020);
    std::vector<int> codes;
    for (const PluginCall& call : calls())
        codes.push_back(call.code);
    // The order counts as well as the codes, so telling the plug-ins in another order fails here.
    EXPECT_EQ(codes, (std::vector<int>{15, 16, 15, 13, 16, 16, 16}));
}

// ---------------------------------------------------------------------------------------
// Requests

TEST_F(ScnEventsTest, RemoveRequestsRefuseExternalEntitiesAndAskWhenTold)
{
    EntRep* tank = design("Tank");
    // Set before the players are built, because the player takes over the id and the event sent
    // later must carry it.
    tank->id = 31;
    design("Jet");
    scenario.buildRuntimePlayers();
    scenario.findEntity("Jet")->rec->setControllable(1);
    events.clear();
    // The 0 asks for no confirmation, and the refusal comes nevertheless.
    scenario.requestRemove("Jet", 0);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Error");
    EXPECT_EQ(messages.messages[0].text, "Cannot remove an external entity!");
    EXPECT_TRUE(events.pushed().empty());

    // Answers the question with no: nothing is sent and both players stay.
    messages.script({{0, 0}});
    scenario.requestRemove("Tank", 1);
    EXPECT_EQ(messages.messages.back().text, "Remove Entity: Tank?");
    EXPECT_TRUE(events.pushed().empty());
    EXPECT_EQ(scenario.runtimePlayerCount(), 2);

    // Answers with yes this time.
    messages.script({{1, 0}});
    currentEntity = scenario.findEntity("Tank");
    scenario.requestRemove("Tank", 1);
    ASSERT_EQ(events.pushed().size(), 1u);
    const PushedEvent& sent = events.pushed()[0];
    EXPECT_EQ(sent.name, "_RemoveEnt");
    EXPECT_EQ(sent.text, "");
    EXPECT_EQ(sent.code, 0);
    EXPECT_EQ(sent.argument, 0);
    EXPECT_EQ(at<int32_t>(sent, 0), 31);
    EXPECT_EQ(at<int32_t>(sent, 4), 14);
    EXPECT_EQ(nameAt(sent, 8), "Tank");
    // The four letters of the name are the last bytes in use; the rest of its field must be zero
    // as well.
    EXPECT_TRUE(zeroOutside(sent, {{0, 8}, {8, 4}}));
    // The player is gone and the current entity cleared by the time the request returns.
    EXPECT_EQ(scenario.findEntity("Tank"), nullptr);
    EXPECT_EQ(currentEntity, nullptr);
}

TEST_F(ScnEventsTest, CloneAndNewEntityRequestsCarryNamesClassesAndMapValues)
{
    design("Tank");
    EntRep* entry = design("Jeep", 63);
    entry->setName("Jeep");
    entry->className.set("Car");
    scenario.buildRuntimePlayers();
    events.clear();
    // A zoom other than 1 makes the conversion from view to map values visible in the numbers.
    scenario.terrain->setZoom(2.0f);
    scenario.requestClone("Tank");
    scenario.requestClone("Nobody");
    scenario.requestNewEntity("Jeep", 30, 40);
    scenario.requestNewEntity("Nothing", 30, 40);
    // The requests for Nobody and Nothing send no event, so the two valid ones stand at 0 and 1.
    ASSERT_EQ(events.pushed().size(), 2u);
    const PushedEvent& clone = events.pushed()[0];
    const TerrainRep& terrain = *scenario.terrain;
    EXPECT_EQ(clone.name, "_CloneEnt");
    EXPECT_EQ(nameAt(clone, 12), "Tank");
    // Here 92 holds a class, "Entity" when none was set, whereas a creation handled by the
    // scenario has the name of its source there.
    EXPECT_EQ(nameAt(clone, 92), "Entity");
    // A clone carries a distance, 10 view units turned into map units. The subtraction takes out
    // the map's origin, which the position of a new entity below keeps.
    EXPECT_EQ(at<float>(clone, 172), static_cast<float>(terrain.toWorldX(10) - terrain.toWorldX(0)));
    EXPECT_EQ(at<float>(clone, 176), static_cast<float>(terrain.toWorldY(10) - terrain.toWorldY(0)));
    EXPECT_NE(at<float>(clone, 172), 0.0f);
    EXPECT_EQ(at<float>(clone, 180), 0.0f);
    EXPECT_TRUE(zeroOutside(clone, {{12, 80}, {92, 80}, {172, 8}}));

    const PushedEvent& made = events.pushed()[1];
    EXPECT_EQ(made.name, "_NewEnt");
    EXPECT_EQ(nameAt(made, 12), "Jeep");
    EXPECT_EQ(nameAt(made, 92), "Car");
    EXPECT_EQ(at<float>(made, 172), static_cast<float>(terrain.toWorldX(30)));
    EXPECT_EQ(at<float>(made, 176), static_cast<float>(terrain.toWorldY(40)));
}

TEST_F(ScnEventsTest, NoRequestIsSentWhileTheLoggerReplays)
{
    design("Tank");
    design("Jeep", 63)->setName("Jeep");
    scenario.buildRuntimePlayers();
    events.clear();
    // While the logger replays, the requests send nothing and the player to be removed stays.
    db.logger.setMode(kLoggerReplaying);
    scenario.requestRemove("Tank", 0);
    scenario.requestClone("Tank");
    scenario.requestNewEntity("Jeep", 0, 0);
    EXPECT_TRUE(events.pushed().empty());
    EXPECT_NE(scenario.findEntity("Tank"), nullptr);
    db.logger.setMode(0);
    // The same request works once the mode is set back, so the replay alone held it up.
    scenario.requestClone("Tank");
    EXPECT_EQ(events.pushed().size(), 1u);
}

}  // namespace
