// The grid of a path-finding mesh: its build, walls, cell edits and path search, and the meshes'
// share of a run.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "core/ProgressRecorder.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "database/MainHooksRecorder.h"
#include "model/scenario/ScnRep.h"
#include "plugins/Plugin.h"
#include "terrain/MeshMgr.h"
#include "terrain/TerrainRep.h"
#include "tests/database/TestSupport.h"
#include "TerrainTestSupport.h"

namespace {

// A material mesh from (0, 0) of that size at that resolution.
std::unique_ptr<MeshRep> meshOf(double width, double height, float resolution, int kind = kMaterialMesh)
{
    // The mesh comes back unbuilt: it has no columns, rows or nodes until the caller runs build().
    auto mesh = std::make_unique<MeshRep>("M", kind);
    mesh->upperRight = WCoord(width, height, 0.0);
    mesh->resolution = resolution;
    return mesh;
}

// The links are a mask with one bit for each of the eight neighbours, so a node inside a grid
// without walls counts 8, one on an edge 5 and one in a corner 3.
int linkCount(const MeshNode& node)
{
    int count = 0;
    for (int bit = 0; bit < 8; ++bit)
        count += (node.links >> bit) & 1;
    return count;
}

// The cells of a material mesh as rows of characters from the top: '.' free, 'c' coat, '#' wall.
std::vector<std::string> picture(const MeshRep& mesh)
{
    std::vector<std::string> rows;
    // Rows are numbered from the bottom up, so the highest is written first: in a mesh of 7 rows,
    // picture()[0] is row 6. The mesh must have been built as a material mesh, since tagNode gives
    // null for the other kinds.
    for (int row = mesh.rows - 1; row >= 0; --row) {
        std::string line;
        for (int column = 0; column < mesh.columns; ++column) {
            const int tag = mesh.tagNode({column, row})->tag;
            line += tag == kWallCell ? '#' : tag == kCoatCell ? 'c' : '.';
        }
        rows.push_back(line);
    }
    return rows;
}

// A world position at the centre of a cell of a mesh of 10 m cells from (0, 0).
WCoord centreOf(int column, int row)
{
    // Cell (2, 2) gives (25, 25). With another cell size the position would fall into a different
    // cell.
    return WCoord(column * 10.0 + 5.0, row * 10.0 + 5.0, 0.0);
}

TEST(MeshGrid, BuildsColumnsAndRowsHalfUpAndLinksEachNodeToItsNeighbours)
{
    // 105 m at 10 m is 10.5 cells and rounds up to 11. 3 m at 10 m is 0.3 and would round to none,
    // but a mesh keeps at least one cell each way. A NaN resolution is treated like one that is
    // too fine, so 2 m gives 20 columns.
    const struct {
        double width, height;
        float resolution;
        int columns, rows;
    } cases[] = {
        {105.0, 100.0, 10.0f, 11, 10},
        {100.0, 40.0, 2.5f, 40, 16},
        {3.0, 3.0, 10.0f, 1, 1},
        {2.0, 1.0, 0.0f, 20, 10},                      // finer than 0.1 m is taken as 0.1 m
        {2.0, 1.0, std::nanf(""), 20, 10},
        {-30.0, -20.0, 10.0f, 3, 2},                     // corners given the other way round
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " + std::to_string(c.resolution));
        auto mesh = meshOf(c.width, c.height, c.resolution);
        ASSERT_EQ(mesh->build(0), 1);
        EXPECT_EQ(mesh->columns, c.columns);
        EXPECT_EQ(mesh->rows, c.rows);
        EXPECT_EQ(mesh->tagNodes.size(), static_cast<size_t>(c.columns * c.rows));
    }
    auto mesh = meshOf(105.0, 100.0, 10.0f);
    mesh->build(0);
    for (int row = 0; row < mesh->rows; ++row)
        for (int column = 0; column < mesh->columns; ++column) {
            const bool edgeX = column == 0 || column == mesh->columns - 1;
            const bool edgeY = row == 0 || row == mesh->rows - 1;
            EXPECT_EQ(linkCount(*mesh->node({column, row})), edgeX && edgeY ? 3 : edgeX || edgeY ? 5 : 8)
                << column << ", " << row;
        }
    // The other kinds are linked in the same way but carry no tag nodes, so code that works on any
    // kind has to expect null from tagNode.
    for (int kind : {kProximityMesh, kUserMesh}) {
        auto other = meshOf(30.0, 30.0, 10.0f, kind);
        ASSERT_EQ(other->build(1), 1);
        EXPECT_EQ(linkCount(*other->node({1, 1})), 8);
        EXPECT_EQ(other->tagNode({1, 1}), nullptr);
    }
}

TEST(MeshGrid, AFinishedBuildCutsTheDiagonalsPassingByAWallAndKeepsTheCells)
{
    auto mesh = meshOf(30.0, 30.0, 10.0f);
    mesh->build(0);
    // The diagonal from (0, 0) to (1, 1) brushes the corner of the wall cell (1, 0). setCell
    // changes the tag alone; the link is cut by the finished build, build(1), and from both of its
    // ends, so that neither direction stays open.
    ASSERT_EQ(mesh->setCell({1, 0}, kWallCell, 10), 1);
    mesh->build(0);
    EXPECT_TRUE(mesh->node({0, 0})->links & kLinkNorthEast) << "an unfinished build keeps every link";
    mesh->build(1);
    EXPECT_EQ(mesh->tagNode({1, 0})->tag, kWallCell) << "a grid of the same size keeps its cells";
    EXPECT_FALSE(mesh->node({0, 0})->links & kLinkNorthEast);
    EXPECT_FALSE(mesh->node({1, 1})->links & kLinkSouthWest);
    EXPECT_TRUE(mesh->node({0, 1})->links & kLinkNorthEast) << "a diagonal away from the wall stays";
    EXPECT_TRUE(mesh->node({0, 0})->links & kLinkEast) << "the straight link to the wall stays";
}

TEST(MeshGrid, AGridOfTooManyNodesIsRefusedBeforeAnythingIsAllocated)
{
    const struct {
        int kind;
        const char* title;
    } kinds[] = {{kMaterialMesh, "tag Mesh"}, {kProximityMesh, "Proximity Mesh"}, {kUserMesh, "UserType Mesh"}};
    Running running;
    for (const auto& k : kinds) {
        MessageRecorder messages;
        // 100 km at 0.1 m is about a million cells each way, some 10^12 nodes. That is more than a
        // 32-bit product can hold, so the limit cannot be tested on an int product of columns and
        // rows.
        auto mesh = meshOf(100000.0, 100000.0, 0.1f, k.kind);
        EXPECT_EQ(mesh->build(1), 0);
        EXPECT_EQ(messages.shown("warning"), std::vector<std::string>{std::string(k.title) + "|Out of Memory"});
        EXPECT_EQ(mesh->built, 0);
        EXPECT_EQ(mesh->columns, 0);
    }
    MessageRecorder messages;
    // 4096 x 4096 is 16,777,216 nodes, which is still allowed; one column more is refused.
    auto limit = meshOf(4096.0, 4096.0, 1.0f);
    EXPECT_EQ(limit->build(0), 1) << "exactly the most nodes a mesh can have";
    EXPECT_EQ(limit->tagNodes.size(), static_cast<size_t>(MeshRep::kMaxNodes));
    auto beyond = meshOf(4097.0, 4096.0, 1.0f);
    EXPECT_EQ(beyond->build(0), 0);
}

TEST(MeshGrid, ResetNodesFreesTheTagAskedAndClearLeavesNoGrid)
{
    auto mesh = meshOf(30.0, 10.0, 10.0f);
    mesh->build(1);
    mesh->setCell({0, 0}, kWallCell, 40);
    mesh->setCell({1, 0}, kCoatCell, 30);
    mesh->setCell({2, 0}, kFreeCell, 1);
    // Resetting one tag frees the cells that have it and leaves their weight alone, so the former
    // coat cell still weighs 30. With 1112 the wall is freed too, and the weights 40, 30 and 1 all
    // go back to 10.
    mesh->resetNodes(kCoatCell);
    EXPECT_EQ(picture(*mesh), std::vector<std::string>{"#.."});
    EXPECT_EQ(mesh->tagNode({1, 0})->weight, 30);
    mesh->resetNodes(1112);
    EXPECT_EQ(picture(*mesh), std::vector<std::string>{"..."});
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(mesh->tagNode({column, 0})->weight, 10);

    mesh->desc.set("a quay", nullptr);
    mesh->clear();
    EXPECT_EQ(mesh->columns, 0);
    EXPECT_EQ(mesh->rows, 0);
    EXPECT_TRUE(mesh->tagNodes.empty());
    EXPECT_EQ(mesh->node({0, 0}), nullptr);
    EXPECT_STREQ(mesh->desc.text ? mesh->desc.text : "", "");
}

TEST(MeshGrid, ABuiltMaterialMeshSavesAndReopensToTheSameBytesAndLinks)
{
    auto mesh = meshOf(40.0, 30.0, 10.0f);
    mesh->build(0);
    mesh->setCell({1, 0}, kWallCell, 12);
    // A weight of 300 does not fit in 8 bits: a reader that dropped the high byte would write 44
    // in the second save, and the bytes would differ.
    mesh->setCell({2, 2}, kCoatCell, 300);
    mesh->build(1);
    const std::string first = written([&](FILE* f) { mesh->save(f); });
    MeshRep read;
    FileOf in(first);
    ASSERT_EQ(read.load(in, kFormatVersion), 1);
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), first);
    EXPECT_FALSE(read.node({0, 0})->links & kLinkNorthEast) << "the read grid is linked as built";
    // Node (2, 1) touches the wall at (1, 0) and the coat at (2, 2), yet keeps all eight links. A
    // diagonal that ends in a wall stays, only one passing beside it is cut, and a coat cell cuts
    // none.
    EXPECT_EQ(linkCount(*read.node({2, 1})), 8);
}

// ---------------------------------------------------------------------------------------
// Walls

class MeshWallsTest : public ::testing::Test {
protected:
    // The mesh joins the scenario's list before it is built, and the tests reach it both through
    // the reference and through scenario.meshes. The pointer is handed over: no test deletes the
    // mesh itself.
    MeshRep& addMesh(double width, double height)
    {
        auto* mesh = new MeshRep("Quay", kMaterialMesh);
        mesh->upperRight = WCoord(width, height, 0.0);
        scenario.meshes.add(mesh);
        mesh->build(1);
        return *mesh;
    }
    // Declared before the scenario, the hooks are in place while it is constructed and still there
    // while it is destroyed.
    MainHooksRecorder hooks;
    ScnRep scenario{nullptr};
};

TEST_F(MeshWallsTest, TheGroundStepWallsTheHigherColumnWhenItRisesMoreThanTheAutoWall)
{
    for (const double step : {6.0, 4.0}) {
        SCOPED_TRACE(step);
        // The ground jumps at x = 50, between the centres of column 4 (45 m) and column 5 (55 m),
        // so the wall belongs to column 5, on the higher side. The height ignores y, which makes
        // the three rows alike.
        scenario.terrain->setAltitudeSource([step](double x, double) { return x < 50.0 ? 0.0 : step; });
        ProgressRecorder progress;
        MeshRep& mesh = addMesh(100.0, 30.0);
        mesh.buildWalls();
        const std::string row = step > mesh.autoWall ? ".....#...." : "..........";
        EXPECT_EQ(picture(mesh), (std::vector<std::string>{row, row, row}));
        EXPECT_EQ(progress.label, "Building Walls...");
        EXPECT_EQ(progress.starts, 1);
        EXPECT_EQ(progress.finishes, 1);
        // Each step gets a mesh of its own, so walls found for the 6 m step cannot show up in the
        // round for 4 m.
        scenario.meshes.remove(&mesh);
    }
}

TEST_F(MeshWallsTest, SecuringCoatsTheRingsTheWallCoatReachesOrOnlyTheCornersOfTwoWalls)
{
    MeshRep& mesh = addMesh(70.0, 70.0);
    mesh.setCell({3, 3}, kWallCell, 10);
    mesh.wallCoat = 1.0f;
    mesh.markWalls(1);
    EXPECT_EQ(picture(mesh)[3], "...#...") << "a cell of 10 m is wider than a coat of 1 m";
    // A coat of 25 m covers two whole rings of 10 m cells but not a third, which gives the 5 x 5
    // block around the wall at (3, 3).
    mesh.wallCoat = 25.0f;
    mesh.markWalls(1);
    EXPECT_EQ(picture(mesh), (std::vector<std::string>{
                                 ".......",
                                 ".ccccc.",
                                 ".ccccc.",
                                 ".cc#cc.",
                                 ".ccccc.",
                                 ".ccccc.",
                                 ".......",
                             }));
    // An infinite coat has no finite number of rings, so the size of the grid has to be what ends
    // the marking.
    mesh.wallCoat = std::numeric_limits<float>::infinity();
    mesh.markWalls(1);
    EXPECT_EQ(picture(mesh)[0], "ccccccc") << "an endless coat stops at the grid's edge";

    // The two walls now meet only at a corner. With 0, markWalls coats just the two cells that
    // complete the square, (3, 3) and (4, 4). The coat of the earlier calls is gone as well, so
    // marking starts by freeing the old coat cells.
    mesh.setCell({4, 3}, kWallCell, 10);
    mesh.setCell({3, 4}, kWallCell, 10);
    mesh.setCell({3, 3}, kFreeCell, 10);
    mesh.markWalls(0);
    EXPECT_EQ(picture(mesh), (std::vector<std::string>{
                                 ".......",
                                 ".......",
                                 "...#c..",
                                 "...c#..",
                                 ".......",
                                 ".......",
                                 ".......",
                             }));
}

// ---------------------------------------------------------------------------------------
// Path search

class MeshPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The mouse mode belongs to the global workspace and decides whether applyTool searches at
        // all, so it is set before each test and put back to 0 afterwards for the tests that
        // follow.
        workspace.mapMouseMode = 3;
        mesh = meshOf(100.0, 100.0, 10.0f);
        mesh->build(1);
    }
    void TearDown() override { workspace.mapMouseMode = 0; }
    // A gapRow of -1 matches no row and closes the whole column. Cells are turned into walls here
    // but not freed, so a second call can close the gap left by the first. The finished build is
    // needed to cut the diagonals beside the new walls.
    void wallColumn(int column, int gapRow)
    {
        for (int row = 0; row < mesh->rows; ++row)
            if (row != gapRow)
                mesh->setCell({column, row}, kWallCell, 10);
        mesh->build(1);
    }
    void probe(MeshCellAt from, MeshCellAt to) { mesh->applyTool(centreOf(from.column, from.row), centreOf(to.column, to.row)); }
    std::unique_ptr<MeshRep> mesh;
};

TEST_F(MeshPathTest, TheCornerToCornerPathOfAFreeMeshIsItsDiagonal)
{
    probe({0, 0}, {9, 9});
    std::vector<MeshCellAt> diagonal;
    for (int i = 0; i < 10; ++i)
        diagonal.push_back({i, i});
    EXPECT_EQ(mesh->path(), diagonal);
    // Cells on the kept path are marked with pathData 1 in the grid itself, beside the list that
    // path() returns; a neighbour off the path stays 0.
    EXPECT_EQ(mesh->tagNode({4, 4})->pathData, 1);
    EXPECT_EQ(mesh->tagNode({4, 5})->pathData, 0);
}

TEST_F(MeshPathTest, AWallWithAGapRoutesThroughTheGapAndAClosedWallHasNoPath)
{
    wallColumn(5, 7);
    probe({0, 0}, {9, 0});
    const std::vector<MeshCellAt>& path = mesh->path();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), (MeshCellAt{0, 0}));
    EXPECT_EQ(path.back(), (MeshCellAt{9, 0}));
    // Column 5 can be crossed at row 7 alone, so a path cell in that column has to be the gap. The
    // way from row 0 up to row 7 and back shows that the search goes around walls instead of
    // through them.
    for (const MeshCellAt& cell : path)
        EXPECT_TRUE(cell.column != 5 || cell.row == 7) << cell.column << ", " << cell.row;
    EXPECT_NE(std::find(path.begin(), path.end(), MeshCellAt{5, 7}), path.end());

    wallColumn(5, -1);
    probe({0, 0}, {9, 0});
    EXPECT_TRUE(mesh->path().empty());
    // The search before this one left marks on its path. A search that finds nothing must clear
    // them too, or the cells would show a path that path() no longer returns.
    for (const TagNode& node : mesh->tagNodes)
        EXPECT_EQ(node.pathData, 0) << "no cell kept";
}

TEST_F(MeshPathTest, OnlyTheStringModeSearchesAndUpdateNodesDropsTheKeptPaths)
{
    workspace.mapMouseMode = 4;
    probe({0, 0}, {9, 9});
    EXPECT_TRUE(mesh->path().empty());
    workspace.mapMouseMode = 3;
    MeshMgr meshes;
    // The pointer leaves the fixture here, so that the manager and the fixture do not both own the
    // mesh; from now on the fixture's own pointer is null and the test goes through listed.
    MeshRep* listed = mesh.release();
    meshes.add(listed);
    listed->applyTool(centreOf(0, 0), centreOf(3, 0));
    // Both end cells count: columns 0 to 3 make four.
    ASSERT_EQ(listed->path().size(), 4u);
    meshes.updateNodes();
    EXPECT_TRUE(listed->path().empty());
    for (const TagNode& node : listed->tagNodes)
        EXPECT_EQ(node.pathData, 0);
}

TEST_F(MeshPathTest, ALongSearchRunsInSlicesKeepingTheLastPathAndOnlyANewCellStartsOne)
{
    // 400 x 400 cells, a wall down column 200 open only at the top row: the search fills the
    // left half, more than one slice.
    mesh = meshOf(4000.0, 4000.0, 10.0f);
    // wallColumn reads the number of rows from the mesh, so the grid has to exist before it is
    // called. The finished build inside it then makes the links.
    mesh->build(0);
    wallColumn(200, 399);
    MeshMgr meshes;
    MeshRep* listed = mesh.release();
    meshes.add(listed);
    auto* other = new MeshRep("Other", kMaterialMesh);
    other->upperRight = WCoord(30.0, 30.0, 0.0);
    other->build(0);
    other->applyTool(centreOf(0, 0), centreOf(2, 2));
    ASSERT_EQ(other->path().size(), 3u);
    meshes.add(other);
    listed->select(1);

    // applyTool runs the first slice itself and answers true while work is left. The caller then
    // repeats continueTool until that answers false.
    EXPECT_FALSE(meshes.applyTool(centreOf(0, 0), centreOf(3, 0))) << "a short search ends at once";
    EXPECT_TRUE(other->path().empty()) << "a mesh not selected drops its path";
    const std::vector<MeshCellAt> shortPath = listed->path();
    ASSERT_EQ(shortPath.size(), 4u);

    EXPECT_TRUE(meshes.applyTool(centreOf(0, 0), centreOf(399, 0))) << "more than one slice";
    EXPECT_EQ(listed->path(), shortPath) << "the last answer stays until the next ends";
    EXPECT_EQ(listed->tagNode({3, 0})->pathData, 1);
    // Starts at 1 for the slice applyTool ran. The call that ends the search is not counted, so a
    // count above 1 means that at least one continueTool still left work over.
    int slices = 1;
    while (meshes.continueTool())
        ++slices;
    EXPECT_GT(slices, 1);
    // findPath answers in a single call and serves as the reference: cutting the search into
    // slices must not change the path found.
    const std::vector<MeshCellAt> longPath = listed->findPath({0, 0}, {399, 0});
    ASSERT_FALSE(longPath.empty());
    EXPECT_EQ(listed->path(), longPath);
    const auto marked = std::count_if(listed->tagNodes.begin(), listed->tagNodes.end(),
                                      [](const TagNode& node) { return node.pathData == 1; });
    EXPECT_EQ(marked, static_cast<long>(longPath.size())) << "only the new path is marked";
    EXPECT_EQ(listed->tagNode({200, 399})->pathData, 1);

    // Another position in the same end cell searches nothing again.
    EXPECT_FALSE(meshes.applyTool(centreOf(0, 0), WCoord(3992.0, 2.0, 0.0)));
    // (3992, 2) lies in cell (399, 0), as does its centre (3995, 5). The search is keyed on cells,
    // not positions, so small mouse moves within a cell cost nothing.
    EXPECT_FALSE(meshes.continueTool());
    EXPECT_EQ(listed->path(), longPath);

    // A cell edited under way starts the search again; a grid rebuilt to another size ends it.
    EXPECT_TRUE(meshes.applyTool(centreOf(0, 1), centreOf(399, 0)));
    // The gap is closed while the search is still running. The same two cells are asked for again
    // below, and this time that does start a search, because the nodes already visited were
    // reached under the old walls and links.
    listed->setCell({200, 399}, kWallCell, 10);
    listed->build(1);
    EXPECT_TRUE(meshes.applyTool(centreOf(0, 1), centreOf(399, 0)));
    while (meshes.continueTool()) {
    }
    EXPECT_TRUE(listed->path().empty()) << "the wall is closed";
    EXPECT_TRUE(meshes.applyTool(centreOf(0, 2), centreOf(399, 0)));
    // At 20 m the mesh has 200 x 200 cells, so indices held by the running search, such as column
    // 399, no longer exist. The search is dropped rather than continued, and no path is kept.
    listed->resolution = 20.0f;
    listed->build(1);
    EXPECT_FALSE(meshes.continueTool());
    EXPECT_TRUE(listed->path().empty());
}

// ---------------------------------------------------------------------------------------
// The meshes in a run and on the map

struct DrawCall {
    Draw* drawing;
    void* data;
    int mode;
};
// The slot is bound to a plain function, which can carry no state of its own, so the calls are
// collected in a global that TearDown empties.
std::vector<DrawCall> meshDraws;

int recordMeshDraw(Draw* drawing, void* data, int mode)
{
    meshDraws.push_back({drawing, data, mode});
    return 0;
}

// A "_MeshData" block of little-endian words.
std::vector<unsigned char> block(std::vector<std::int32_t> words)
{
    // The lowest byte goes first: 70000 is 0x11170 and becomes 70 11 01 00. The cast to unsigned
    // keeps the bits of a negative word, so -5 becomes FB FF FF FF.
    std::vector<unsigned char> bytes;
    for (std::int32_t word : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(word) >> (8 * i)));
    return bytes;
}

class MeshRunTest : public MeshWallsTest {
protected:
    // The slot sits in the global database and outlives the test; left bound, it would go on
    // recording draws made by later tests.
    void TearDown() override
    {
        ::database().plugins.calls[Plugin::kMeshDraw].bindFunction(nullptr);
        meshDraws.clear();
    }
};

TEST_F(MeshRunTest, TheMapDrawCallsTheMeshSlotOnceWithTheScenario)
{
    ::database().plugins.calls[Plugin::kMeshDraw].bindFunction(recordMeshDraw);
    scenario.meshes.draw(nullptr);
    ASSERT_EQ(meshDraws.size(), 1u);
    EXPECT_EQ(meshDraws[0].data, &scenario);
    EXPECT_EQ(meshDraws[0].mode, 0);
}

TEST_F(MeshRunTest, ARunListsTheShownMeshesAndTheirCellsTakeOnlyWellFormedMeshData)
{
    MeshRep& quay = addMesh(100.0, 100.0);
    MeshRep& hidden = addMesh(50.0, 50.0);
    // Hiding must precede runStart, which gathers the meshes that take part in the run; only quay
    // is then listed.
    hidden.hideAtRunTime = 1;
    quay.id = 5;
    hidden.id = 6;
    scenario.meshes.runStart();
    EXPECT_EQ(scenario.meshes.runtimeMeshes(), std::vector<MeshRep*>{&quay});

    // The whole saved mesh is compared, so a refused block that altered some other cell would be
    // noticed too.
    const std::string before = written([&](FILE* f) { quay.save(f); });
    // The words are mesh id, column, row, tag and weight. Each refused block has one thing wrong:
    // column 10 is the first outside a grid of 10, and 70000 cut to 16 bits would pass as a weight
    // of 4464.
    const struct {
        const char* what;
        std::vector<std::int32_t> words;
    } refused[] = {
        {"unknown id", {quay.id + 1000, 4, 8, 4, 16}},
        {"hidden mesh", {hidden.id, 1, 1, 4, 16}},
        {"column outside", {quay.id, 10, 8, 4, 16}},
        {"negative row", {quay.id, 4, -1, 4, 16}},
        {"tag 3", {quay.id, 4, 8, 3, 16}},
        {"weight beyond 16 bits", {quay.id, 4, 8, 4, 70000}},
        {"negative weight", {quay.id, 4, 8, 4, -5}},
    };
    for (const auto& r : refused) {
        const std::vector<unsigned char> data = block(r.words);
        scenario.meshes.takeRuntimeData(data.data(), data.size());
        EXPECT_EQ(written([&](FILE* f) { quay.save(f); }), before) << r.what;
    }
    std::vector<unsigned char> data = block({quay.id, 4, 8, 4, 16});
    // Five words make 20 bytes; 19 are refused as a whole. The same block at full length is then
    // taken, which shows that the mesh does accept data during the run.
    scenario.meshes.takeRuntimeData(data.data(), data.size() - 1);
    EXPECT_EQ(written([&](FILE* f) { quay.save(f); }), before) << "a short block";
    scenario.meshes.takeRuntimeData(data.data(), data.size());
    EXPECT_EQ(quay.tagNode({4, 8})->tag, kWallCell);
    EXPECT_EQ(quay.tagNode({4, 8})->weight, 16);

    // Removing a mesh during a run must take it off the run's list as well, or the list would go
    // on pointing to a mesh the scenario no longer has.
    scenario.meshes.remove(&quay);
    EXPECT_TRUE(scenario.meshes.runtimeMeshes().empty());
    scenario.meshes.runStop();
    EXPECT_TRUE(scenario.meshes.runtimeMeshes().empty());
}

// ---------------------------------------------------------------------------------------
// The mesh tool and cell edits, at world positions

class MeshToolTest : public MeshWallsTest {
protected:
    void TearDown() override
    {
        // Both are globals. currentMesh may point to a mesh of this scenario, and TearDown runs
        // before the fixture's members are destroyed, so it is cleared while that mesh still
        // exists.
        workspace.currentTool = 0;
        currentMesh = nullptr;
    }
    // The tool's drag from a to b, each a world position.
    void drag(WCoord a, WCoord b)
    {
        workspace.currentTool = MeshMgr::kMeshTool;
        scenario.meshes.mouseDown(a);
        scenario.meshes.mouseMove(WCoord((a.x + b.x) / 2, (a.y + b.y) / 2, 0.0));
        scenario.meshes.mouseMove(b);
        scenario.meshes.mouseUp(b);
    }
    // What the dialog saw is copied into these members, because a mesh that is refused no longer
    // exists once the drag has ended.
    int asked = 0;
    int kindAsked = -1;
    WCoord lowerLeft, upperRight;
    std::string nameAsked;
    void answer(int accepted, int kind)
    {
        asked = 0;
        // The function is called later, during the drag, so accepted and kind are captured by
        // value. The kind is recorded before it is overwritten, so kindAsked is the one the tool
        // proposed.
        hooks.meshDialogAnswer = [=, this](MeshRep& mesh) {
            ++asked;
            kindAsked = mesh.meshKind;
            nameAsked = mesh.name;
            lowerLeft = mesh.lowerLeft;
            upperRight = mesh.upperRight;
            mesh.meshKind = kind;
            return accepted;
        };
    }
};

TEST_F(MeshToolTest, TheDraggedRectangleIsKeptOnlyWhenTheDialogAcceptsIt)
{
    answer(1, kMaterialMesh);
    // The existing mesh is of another kind than the one about to be drawn: names are numbered
    // across the kinds, so the new mesh becomes Msh_2.
    scenario.meshes.add(new MeshRep("Msh_1", kUserMesh));
    drag(WCoord(10, 20, 0), WCoord(110, 70, 0));
    ASSERT_EQ(asked, 1);
    EXPECT_EQ(kindAsked, 0);
    EXPECT_EQ(nameAsked, "Msh_2") << "the smallest number no mesh has";
    EXPECT_DOUBLE_EQ(lowerLeft.x, 10);
    EXPECT_DOUBLE_EQ(lowerLeft.y, 20);
    EXPECT_DOUBLE_EQ(upperRight.x, 110);
    EXPECT_DOUBLE_EQ(upperRight.y, 70);
    ASSERT_EQ(scenario.meshes.materials.nbElem(), 1);
    EXPECT_EQ(currentMesh, scenario.meshes.materials[0]);

    MeshRep* kept = currentMesh;
    answer(0, kMaterialMesh);
    drag(WCoord(200, 200, 0), WCoord(300, 300, 0));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(scenario.meshes.materials.nbElem(), 1) << "a refused mesh is deleted (LSan)";
    EXPECT_EQ(currentMesh, kept);

    // Kind 3 belongs to none of the lists, so the mesh is dropped even though the dialog accepted
    // it. Msh_1 and Msh_2 are taken, which makes Msh_3 the name it would have had.
    answer(1, 3);
    drag(WCoord(200, 200, 0), WCoord(300, 300, 0));
    EXPECT_EQ(scenario.meshes.find("Msh_3"), nullptr) << "a kind with no list is deleted";

    answer(1, kMaterialMesh);
    workspace.currentTool = MeshMgr::kMeshTool;
    scenario.meshes.mouseDown(WCoord(5, 5, 0));
    scenario.meshes.mouseUp(WCoord(5, 5, 0));
    EXPECT_EQ(asked, 0) << "a click without a drag makes no mesh";
}

TEST_F(MeshToolTest, DrawnMeshesTakeTheirOwnIdsAndMeshDataReachesOnlyItsMesh)
{
    int ids = 0;
    const IdCounterScope counter(&ids);
    answer(1, kMaterialMesh);
    ::database().modified = 0;
    drag(WCoord(0, 0, 0), WCoord(100, 100, 0));
    EXPECT_EQ(::database().modified, 1) << "a kept mesh modifies the database";
    drag(WCoord(200, 0, 0), WCoord(300, 100, 0));
    ASSERT_EQ(scenario.meshes.materials.nbElem(), 2);
    MeshRep& first = *scenario.meshes.materials[0];
    MeshRep& second = *scenario.meshes.materials[1];
    EXPECT_GE(first.id, 0);
    EXPECT_GE(second.id, 0);
    EXPECT_NE(first.id, second.id);
    for (MeshRep* mesh : {&first, &second})
        ASSERT_EQ(mesh->build(1), 1);
    scenario.meshes.runStart();

    const std::string firstBefore = written([&](FILE* f) { first.save(f); });
    // Data finds its mesh by id alone. If both drawn meshes had the same id, the block could land
    // in the first one, so its saved bytes are compared as well.
    const std::vector<unsigned char> data = block({second.id, 4, 8, kWallCell, 16});
    scenario.meshes.takeRuntimeData(data.data(), data.size());
    EXPECT_EQ(second.tagNode({4, 8})->tag, kWallCell);
    EXPECT_EQ(written([&](FILE* f) { first.save(f); }), firstBefore) << "the first mesh keeps its cells";
    scenario.meshes.runStop();
}

TEST_F(MeshToolTest, APressInsideAMeshEditsItAndADragSetsTheCellsOfTheEditMode)
{
    MeshRep& quay = addMesh(100.0, 100.0);
    // With the cell tools off, a press inside the mesh selects it for editing and changes no cell.
    scenario.meshes.mouseDown(centreOf(2, 2));
    EXPECT_EQ(quay.selected, 1);
    EXPECT_EQ(quay.editState, 1);
    currentMesh = &quay;
    scenario.cellEdit = 1;
    // Each mode overwrites the cells left by the one before, so a mode that did nothing would show
    // the earlier values. Modes 4 and 1 both free a cell and differ in its weight alone, 1 against
    // 10.
    const struct {
        int mode;
        int tag, weight;
    } modes[] = {{2, kWallCell, 10}, {3, kCoatCell, 10}, {4, kFreeCell, 1}, {1, kFreeCell, 10}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        quay.cellEditMode = m.mode;
        // The press sets the first cell and each move the cell it reaches, so (5, 2), just past
        // the end of the drag, stays free.
        scenario.meshes.mouseDown(centreOf(2, 2));
        scenario.meshes.mouseMove(centreOf(3, 2));
        scenario.meshes.mouseMove(centreOf(4, 2));
        for (int column : {2, 3, 4}) {
            EXPECT_EQ(quay.tagNode({column, 2})->tag, m.tag) << column;
            EXPECT_EQ(quay.tagNode({column, 2})->weight, m.weight) << column;
        }
        EXPECT_EQ(quay.tagNode({5, 2})->tag, kFreeCell);
    }
    scenario.cellEdit = 0;
    quay.cellEditMode = 2;
    scenario.meshes.mouseMove(centreOf(6, 6));
    EXPECT_EQ(quay.tagNode({6, 6})->tag, kFreeCell) << "no cell edit without the cell tools";

    ::database().modified = 0;
    scenario.cellEdit = 1;
    // Edit mode 2 is still set from above and just the cell tools were switched back on, so the
    // press alone, without a move, is enough to mark the database as modified.
    scenario.meshes.mouseDown(centreOf(6, 6));
    EXPECT_EQ(::database().modified, 1) << "an edited cell modifies the database";
    scenario.cellEdit = 0;
}

} // namespace
