/*
 * Checks how graphs, with their curve families and charts, are written and read back: inline in a
 * list section, in a file per graph, in exchange files and in a repository. A folder passed to the
 * list's save and load selects the form: with null the section holds whole graphs, with a folder
 * it holds their names and each graph goes to its own .gph file there. Most tests write good bytes
 * first, then change one piece or build an older record, and check the result together with the
 * logged message.
 */
#include <filesystem>
#include <string>

#include "GraphFixture.h"
#include "core/Environment.h"
#include "database/Repository.h"
#include "tests/database/DataFolder.h"

namespace {

// With a folder the returned bytes are just the catalog of names, and the graph files are written
// as a side effect; some tests call it for that effect alone.
std::string listBytes(GraphList& list, const char* folder)
{
    return written([&](FILE* file) { list.save(file, folder); });
}

// A graph list section of one graph of a version, holding one chart of flagsLine, read back.
struct OldGraph {
    int version;
    const char* flagsLine;  // what the version writes after the chart's axes
};

// Gives the count 2 and the same graph twice, so a test can see how a reader places a second
// graph. Files from version 39 on carry a position, here 300, 400, and those from 98 on one chart,
// whose last "0" says that it has no entries. flagsLine is therefore left out below 98.
std::string oldGraphSection(const OldGraph& old)
{
    const int v = old.version;
    std::string graph = "0\n" + std::string(v >= 39 ? "300\t400\n" : "") + objectRecord(v, "Old", 900, 41) + "0\n";
    if (v >= 98)
        graph += "1\n" + boxRecord(v, "Speeds", 901, 80) + axesRecord() + old.flagsLine + "0\n";
    return "2\n" + graph + graph;
}

// Needs a list whose first member is a graph with a chart; the callers check the chart count or
// use filledGraph().
ChartRep* firstChart(GraphList& list)
{
    return static_cast<GraphRep*>(list.members[0])->charts.itemAt(0);
}

}  // namespace

TEST_F(GraphTest, AGraphSavesLoadsAndSavesTheSameBytesInlineAndInItsOwnFile)
{
    TempDir folder;
    // The cast gives both elements of the braces the same type, which the loop needs to deduce
    // one; a plain nullptr would not compile.
    for (const char* where : {static_cast<const char*>(nullptr), folder.path().c_str()}) {
        GraphList list;
        list.add(filledGraph("Flight"));
        const std::string section = listBytes(list, where);
        GraphList back;
        FileOf file(section);
        ASSERT_EQ(back.load(file, kFormatVersion, where), 1);
        back.resetModified();
        ASSERT_EQ(back.members.nbElem(), 1);
        auto* graph = static_cast<GraphRep*>(back.members[0]);
        EXPECT_EQ(graph->curves.itemAt(0)->curves.size(), 2u);
        EXPECT_EQ(graph->charts.itemAt(0)->entries.size(), 2u);
        EXPECT_EQ(graph->charts.itemAt(0)->closeAt, ChartRep::kStopAtExit);
        // With a folder this compares the catalogs only, so the counts above are what shows that
        // the graph's own file was read.
        EXPECT_EQ(listBytes(back, where), section);
    }
    // The file starts with the graph's type, 41, and the format version, 490, ahead of the record.
    const std::string own = fileBytes(folder.path() + "/Flight.gph");
    EXPECT_EQ(own.substr(0, 7), "41\t490\n");
}

// Version 38 has no positions, so the graphs are set one below the other, at y 100 and 150.
// Version 97 has positions but no charts. A chart of version 98 has no flags and gets enabled 1,
// closeAt 8 and highPrecision 1; version 105 adds the first flag, 185 the second and 186 the
// third, and a flag not yet in the file keeps its default.
TEST_F(GraphTest, OlderFilesPlaceGraphsAndReadTheChartFlagsTheyCarry)
{
    struct Case {
        OldGraph old;
        int charts, enabled, closeAt, highPrecision;
        int y0, y1;
    };
    const Case cases[] = {
        {{38, ""}, 0, 0, 0, 0, 100, 150},
        {{97, ""}, 0, 0, 0, 0, 400, 400},
        {{98, ""}, 1, 1, 8, 1, 400, 400},
        {{105, "0\n"}, 1, 0, 8, 1, 400, 400},
        {{185, "0\t9\n"}, 1, 0, 9, 1, 400, 400},
        {{186, "1\t9\t0\n"}, 1, 1, 9, 0, 400, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old.version);
        GraphList list;
        FileOf file(oldGraphSection(c.old));
        ASSERT_EQ(list.load(file, c.old.version, nullptr), 1);
        auto* first = static_cast<GraphRep*>(list.members[0]);
        auto* second = static_cast<GraphRep*>(list.members[1]);
        // The table has no column for x: a y of 100 marks the case without stored positions, where
        // x is 100 too.
        EXPECT_EQ(first->x, c.y0 == 100 ? 100 : 300);
        EXPECT_EQ(first->y, c.y0);
        EXPECT_EQ(second->y, c.y1);
        ASSERT_EQ(first->charts.count(), c.charts);
        if (c.charts) {
            EXPECT_EQ(firstChart(list)->enabled, c.enabled);
            EXPECT_EQ(firstChart(list)->closeAt, c.closeAt);
            EXPECT_EQ(firstChart(list)->highPrecision, c.highPrecision);
        }
    }
}

// The step written is 5 for both versions. A file of version 212 still gets 10, and from 213 on
// the value in the file counts.
TEST_F(GraphTest, AFamilyOfAnOldFileGetsAZStepOfTen)
{
    for (int version : {212, 213}) {
        const std::string record = boxRecord(version, "Lift", 902, 42) + "0\n" + axesRecord("5.000000") + "0\t0\t0.000000\n";
        CurvesRep family(0, 0, "");
        FileOf file(record);
        ASSERT_EQ(family.load(file, version), 1);
        EXPECT_EQ(family.zAxis.step, version == 212 ? 10.0f : 5.0f);
    }
}

TEST_F(GraphTest, CountsBeyondTheFileAnotherTypeAndNewerVersionsStopTheRead)
{
    GraphList list;
    list.add(filledGraph("Flight"));
    const std::string good = listBytes(list, nullptr);
    GuiLogCapture log;
    const std::vector<DataList>& entries = firstChart(list)->entries;
    // The chart's entry count is found by the two entity ids behind it, because a bare "2" line
    // also occurs as the count of curves and of points.
    const std::string ids = std::to_string(entries[0].entityId) + "\n" + std::to_string(entries[1].entityId) + "\n";
    struct Case {
        std::string from, to;
    };
    // The counts of the curves, of the first curve's points and of the chart's entries; the
    // graph's own type.
    for (const Case& c : {Case{"\n2\n2\n0.000000\t", "\n999999\n2\n0.000000\t"},
                          Case{"\n2\n2\n0.000000\t", "\n2\n999999\n0.000000\t"},
                          Case{"\n2\n" + ids, "\n999999\n" + ids}, Case{"\t41\n", "\t1\n"}}) {
        std::string broken = good;
        const size_t at = broken.find(c.from);
        // A pattern that is not found would make the replace throw, so the test stops here and
        // names the pattern.
        ASSERT_NE(at, std::string::npos) << c.from;
        broken.replace(at, c.from.size(), c.to);
        GraphList back;
        FileOf file(broken);
        // A count of 999999 is far more than the short file can hold, and the load must fail
        // instead of going on with what it has.
        EXPECT_EQ(back.load(file, kFormatVersion, nullptr), 0) << c.to;
    }
    TempDir folder;
    // 491 is one above the current version. The file ends after this line, so the message about
    // the version shows that the refusal comes before any reading of the record.
    writeBytes(folder.path() + "/Newer.gph", "41\t491\n");
    GraphList back;
    FileOf file("1\nNewer\n");
    EXPECT_EQ(back.load(file, kFormatVersion, folder.path().c_str()), 0);
    EXPECT_NE(log.text().find("Newer.gph: version 491"), std::string::npos) << log.text();
}

TEST_F(GraphTest, AnUnwritableGraphFileIsReportedAndTheOthersAreWritten)
{
    TempDir folder;
    // A directory in the place of the file cannot be opened for writing, whatever rights the user
    // running the test has.
    std::filesystem::create_directory(folder.path() + "/Guard.gph");
    GraphList list;
    list.add(filledGraph("Guard"));
    // Alarm comes after the graph that fails, so its file proves that the save goes on past the
    // failure.
    list.add(filledGraph("Alarm"));
    GuiLogCapture log;
    listBytes(list, folder.path().c_str());
    EXPECT_EQ(infoText(), "Graph <Guard> is read-only!\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() + "/Alarm.gph"));
}

TEST_F(GraphTest, AGraphWhoseFileCannotBeReadKeepsItsNameAndItsFile)
{
    TempDir folder;
    const std::string unreadable = folder.path() + "/Alarm.gph";
    std::filesystem::create_directory(unreadable);
    // The entry inside lets the end of the test see that the save left the directory and its
    // content alone.
    std::filesystem::create_directory(unreadable + "/keep");
    GuiLogCapture log;
    GraphList list;
    FileOf file("2\nAlarm\nMissing\n");
    // The load succeeds although neither file gives a graph: both names stay in the list, so a
    // later save does not lose them from the catalog.
    ASSERT_EQ(list.load(file, kFormatVersion, folder.path().c_str()), 1);
    ASSERT_EQ(list.members.nbElem(), 2);
    EXPECT_STREQ(list.members[0]->name, "Alarm");
    EXPECT_STREQ(list.members[1]->name, "Missing");
    EXPECT_NE(log.text().find("Graph Alarm: its file"), std::string::npos);
    // The two graphs part here: the one whose file exists but was not readable is reported and not
    // written over, while Missing, which had no file, gets one.
    listBytes(list, folder.path().c_str());
    EXPECT_EQ(infoText(), "Graph <Alarm> is read-only!\n");
    EXPECT_TRUE(std::filesystem::is_directory(unreadable + "/keep"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() + "/Missing.gph"));
}

TEST_F(GraphTest, AnOwnFileWhoseRecordNamesTheGraphAsNoRenameWouldIsRefused)
{
    TempDir folder;
    GraphList list;
    list.add(filledGraph("Flight"));
    const std::string catalog = listBytes(list, folder.path().c_str());
    const std::string path = folder.path() + "/Flight.gph";
    const std::string own = fileBytes(path);
    // The line ends around the name make sure that the whole name line is found and not a part of
    // another text.
    const size_t name = own.find("\nFlight\n");
    ASSERT_NE(name, std::string::npos);
    // A record naming "NULL" is refused as every record is.
    for (const char* hostile : {"../x", "a/b", "a\\b", "x-y"}) {
        SCOPED_TRACE(hostile);
        // The offset points at the line end before the name: adding 1 skips it, and adding 7 also
        // skips the six letters of Flight, so the line end after the name is kept.
        const std::string bytes = own.substr(0, name + 1) + hostile + own.substr(name + 7);
        writeBytes(path, bytes);
        GuiLogCapture log;
        GraphList back;
        FileOf file(catalog);
        EXPECT_EQ(back.load(file, kFormatVersion, folder.path().c_str()), 0);
        // The header is the first line of the file and the name stands on the second, hence the
        // ":2:" in the message.
        EXPECT_NE(log.text().find(path + ":2: the name <" + hostile + "> is not one a rename gives"), std::string::npos)
            << log.text();
        // The refused file must keep its bytes, so that its content can still be recovered.
        EXPECT_EQ(fileBytes(path), bytes);
    }
}

TEST_F(GraphTest, ANameItsOwnFileCannotHoldIsRefused)
{
    TempDir folder;
    // A name whose line end or blank a string token holds would be written into the graph's own
    // record, which reads it back as another name; the none word would be written back as none.
    const struct {
        const char* catalog;
        const char* logged;
    } cases[] = {
        {"1\nNULL\xAC\n", ": cannot read the name of a graph: one word other than \"NULL\""},
        {"1\nGone@again\n", ": cannot read the name of a graph: one word other than \"NULL\""},
        {"1\nNULL\n", "expected a name other than \"NULL\""},
    };
    for (const auto& c : cases) {
        GuiLogCapture log;
        GraphList list;
        FileOf file(c.catalog);
        EXPECT_EQ(list.load(file, kFormatVersion, folder.path().c_str()), 0) << c.catalog;
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
    }
    // A refused name must not leave a graph file behind either.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(GraphTest, ChartEntriesFollowTheirEntities)
{
    EntRep* tank = entity("Tank");
    EntRep* jeep = entity("Jeep");
    ChartRep chart(0, 0, "Speeds");
    chart.addEntity(tank);
    chart.addEntity(tank);
    chart.addEntity(jeep);
    // An entry with points but without an entity: it stays in the chart, but savedEntries() counts
    // 3 of the 4 and the record leaves it out.
    chart.entries.push_back({3, 1, nullptr, {{1.0f, 2.0f}}});
    EXPECT_EQ(chart.savedEntries(), 3);
    const std::string record = written([&](FILE* file) { chart.save(file); });
    const std::string ids = "3\n" + std::to_string(tank->id) + "\n" + std::to_string(tank->id) + "\n"
                            + std::to_string(jeep->id) + "\n";
    // The entries come last in the record, so its tail is compared: the count 3, then the ids,
    // with Tank twice because the chart was given it twice.
    EXPECT_EQ(record.substr(record.size() - ids.size()), ids);

    // The points are given to the first entry too, so the empty ones in the copy show that copying
    // drops them for entries with and without an entity. The copy still has the 4 entries but no
    // id yet.
    chart.entries[0].points = {{1.0f, 1.0f}};
    ChartRep copy(chart);
    EXPECT_EQ(copy.id, -1);
    ASSERT_EQ(copy.entries.size(), 4u);
    for (const DataList& entry : copy.entries)
        EXPECT_TRUE(entry.points.empty());

    chart.forget(tank);
    // Both entries of Tank go at once, which leaves Jeep and the entry without an entity.
    ASSERT_EQ(chart.entries.size(), 2u);
    EXPECT_EQ(chart.entries[0].entity, jeep);

    // After a load, ids resolve; an id without entity is dropped.
    ChartRep back(0, 0, "");
    std::string stale = record;
    // The tail is exchanged for two ids, Jeep's and one that no entity has, with the count changed
    // to match; one entry is left after the load.
    stale.replace(stale.size() - ids.size(), ids.size(), "2\n" + std::to_string(jeep->id) + "\n77777\n");
    FileOf file(stale);
    ASSERT_EQ(back.load(file, kFormatVersion), 1);
    back.resetModified();
    ASSERT_EQ(back.entries.size(), 1u);
    EXPECT_EQ(back.entries[0].entity, jeep);
}

TEST_F(GraphTest, ChartFilesExportAndImport)
{
    DataFolder data({});
    std::filesystem::create_directories(std::string(getDataDir()) + "/shared");
    ChartRep chart(0, 0, "Speeds");
    chart.addEntity(entity("Tank"));
    chart.xAxis.max = 500.0f;
    chart.highPrecision = 0;
    ASSERT_EQ(chart.exportFile("Speeds"), 1);
    const std::string shared = std::string(getDataDir()) + "/shared/Speeds.cht";
    EXPECT_EQ(fileBytes(shared).substr(0, 7), "80\t490\n");
    // No file was there before, so the first export must not ask.
    EXPECT_TRUE(messages.of("question").empty());

    // Asked before an existing file is replaced; No keeps it.
    writeBytes(shared, "old");
    // Queues the answer No for the next question.
    messages.script({{0, 0}});
    EXPECT_EQ(chart.exportFile("Speeds"), 0);
    ASSERT_EQ(messages.of("question").size(), 1u);
    EXPECT_NE(messages.of("question")[0].text.find("Overwrite existing file: "), std::string::npos);
    EXPECT_NE(messages.of("question")[0].text.find("Speeds.cht"), std::string::npos);
    EXPECT_EQ(fileBytes(shared), "old");

    TempDir elsewhere;
    ASSERT_EQ(chart.exportFile((elsewhere.path() + "/plots.txt").c_str()), 1);
    // The extension given, .txt, is replaced by the chart's own, while the folder of the path is
    // kept.
    const std::string beside = elsewhere.path() + "/plots.cht";
    ASSERT_TRUE(std::filesystem::is_regular_file(beside));

    ChartRep other(5, 5, "Other");
    const int oldId = other.id;
    ASSERT_EQ(other.importFile(beside.c_str()), 1);
    EXPECT_STREQ(other.name, "Speeds");
    EXPECT_EQ(other.xAxis.max, 500.0f);
    EXPECT_EQ(other.highPrecision, 0);
    ASSERT_EQ(other.entries.size(), 1u);
    EXPECT_NE(other.entries[0].entity, nullptr);
    // The import replaces the name and content and also takes a new id, so the chart is not
    // mistaken for the one exported.
    EXPECT_NE(other.id, oldId);

    // A family file, a broken file, one whose record is of another type or a missing one
    // leaves the chart unchanged.
    CurvesRep family(0, 0, "Lift");
    ASSERT_EQ(family.exportFile((elsewhere.path() + "/lift.crv").c_str()), 1);
    const std::string before = written([&](FILE* file) { other.save(file); });
    GuiLogCapture log;
    writeBytes(elsewhere.path() + "/broken.cht", fileBytes(beside).substr(0, 40));
    std::string retyped = fileBytes(beside);
    // The search starts at 7, the length of "80\t490\n", so it finds the type inside the record.
    // The header still says 80, and the refusal has to come from the record.
    const size_t recordType = retyped.find("\t80\n", 7);
    ASSERT_NE(recordType, std::string::npos);
    writeBytes(elsewhere.path() + "/retyped.cht", retyped.replace(recordType, 4, "\t1080\n"));
    for (const char* name : {"/lift.cht", "/broken.cht", "/retyped.cht", "/none.cht"}) {
        // The family's file is copied under a chart's extension, so the name fits and the type in
        // the header is what differs. No file is made for none.cht.
        if (std::string(name) == "/lift.cht")
            std::filesystem::copy_file(elsewhere.path() + "/lift.crv", elsewhere.path() + name);
        EXPECT_EQ(other.importFile((elsewhere.path() + name).c_str()), 0) << name;
        EXPECT_EQ(written([&](FILE* file) { other.save(file); }), before) << name;
    }
}

TEST_F(GraphTest, AFamilyExportsIntoTheSharedFolderAndImportsABareNameFromTheGraphsFolder)
{
    DataFolder data({});
    const std::string dir = getDataDir();
    std::filesystem::create_directories(dir + "/shared");
    std::filesystem::create_directories(dir + "/graphs");
    CurvesRep family(0, 0, "Lift");
    family.newCurve(4.0f);
    ASSERT_EQ(family.exportFile("Lift"), 1);
    EXPECT_EQ(fileBytes(dir + "/shared/Lift.crv").substr(0, 7), "42\t490\n");
    CurvesRep other(0, 0, "Other");
    // The file lies in the shared folder at this point, and a bare name is not looked up there;
    // the copy into graphs makes the same call succeed.
    EXPECT_EQ(other.importFile("Lift"), 0);
    std::filesystem::copy_file(dir + "/shared/Lift.crv", dir + "/graphs/Lift.crv");
    ASSERT_EQ(other.importFile("Lift"), 1);
    EXPECT_STREQ(other.name, "Lift");
    ASSERT_EQ(other.curves.size(), 1u);
    EXPECT_EQ(other.curves[0]->z, 4.0f);
}

// The first repository ends with its block, so what the second one finds must come from the saved
// files. A category is loaded before its objects are looked up.
TEST_F(GraphTest, TheRepositoryKeepsGraphsFamiliesAndCharts)
{
    TempDir dir;
    {
        Repository repo;
        std::unique_ptr<GraphRep> graph(filledGraph("Flight"));
        CurvesRep family(0, 0, "Drag");
        family.newCurve(1.0f);
        ChartRep chart(0, 0, "Rates");
        // The casts bring the three pointers to one type, as the braces of the loop need.
        for (BaseObj* object : {static_cast<BaseObj*>(graph.get()), static_cast<BaseObj*>(&family),
                                static_cast<BaseObj*>(&chart)})
            repo.add(object);
        ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);
    }
    Repository fresh;
    ASSERT_EQ(fresh.open(dir.path().c_str(), "lib"), 1);
    for (int kind : {41, 42, 80})
        EXPECT_EQ(fresh.loadCategory(kind), 1) << kind;
    auto* graph = dynamic_cast<GraphRep*>(fresh.find(41, "Flight"));
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->curves.count(), 1);
    EXPECT_EQ(graph->curves.itemAt(0)->curves.size(), 2u);
    auto* family = dynamic_cast<CurvesRep*>(fresh.find(42, "Drag"));
    ASSERT_NE(family, nullptr);
    // A loaded family belongs to the holder of its own repository, and its curves must point to
    // the loaded family and not to the one that was saved.
    EXPECT_EQ(family->ownerGraph, &fresh.graphHolder);
    ASSERT_EQ(family->curves.size(), 1u);
    EXPECT_EQ(family->curves[0]->owner, family);
    EXPECT_NE(dynamic_cast<ChartRep*>(fresh.find(80, "Rates")), nullptr);
}
