/*
 * Exercises terrain meshes and the manager that lists them: text form, export and import, the cell
 * limit on loading, ownership around undeletion, and picking. The file cases turn a mesh into text
 * with written and feed that text, whole or damaged, back through a load. proximityRecord supplies
 * short hand-cut records, and loadUnder64Mb reads them in a child process with capped memory. The
 * manager's cases hand over raw pointers and follow which list or store holds them.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "database/Undelete.h"
#include "model/scenario/ScnRep.h"
#include "tests/database/TestSupport.h"
#include "terrain/MeshMgr.h"
#include "TerrainTestSupport.h"

namespace {

// A built material mesh of 3 columns and 2 rows with cells of their own.
MeshRep* builtMesh(const char* name)
{
    auto* mesh = new MeshRep(name, kMaterialMesh);
    mesh->upperRight = WCoord(30.0, 20.0, 0.0);
    mesh->build(0);
    // Cells are named column first and stored row by row, so {1, 1} is node 1 + 1 * 3 = 4 and {1,
    // 0} is node 1.
    mesh->setCell({1, 1}, kWallCell, 250);
    mesh->setCell({1, 0}, kCoatCell, 12);
    mesh->costCode.set("return 1;\n", MeshRep::defaultCostCode());
    return mesh;
}

TEST(MeshRep, ANewMeshHasItsWallsAndNoGridAndTheDefaultCostFunction)
{
    MeshRep mesh("M");
    EXPECT_FLOAT_EQ(mesh.wallCoat, 1.0f);
    EXPECT_FLOAT_EQ(mesh.autoWall, 5.0f);
    EXPECT_EQ(mesh.columns, 0);
    EXPECT_EQ(mesh.rows, 0);
    EXPECT_EQ(mesh.type, 59);
    EXPECT_STREQ(MeshRep::defaultCostCode(),
                 "// This function is called with arguments:\n// (TagNode* f, TagNode* t, Entity* ent).\n"
                 "// Must return an integer cost for moving f -> t\n\n"
                 "  if (isDiagonal(f,t)) return f->getWeight()+2;\n  else return f->getWeight();\n");
}

TEST(MeshRep, KeepsItsCellsAsRead)
{
    std::unique_ptr<MeshRep> mesh(builtMesh("Ground"));
    const std::string first = written([&](FILE* f) { mesh->save(f); });
    // The grid line says built, 3 columns, 2 rows. The rows follow from row 0 as tag and weight, a
    // free cell being 1 10, so the coat stands in the first row and the wall in the second.
    EXPECT_NE(first.find("1\t3\t2\n1 10\t2 12\t1 10\n1 10\t4 250\t1 10\n"), std::string::npos) << first;
    MeshRep read;
    FileOf in(first);
    ASSERT_EQ(read.load(in, kFormatVersion), 1);
    EXPECT_EQ(read.tagNodes[4].tag, 4);
    EXPECT_EQ(read.tagNodes[4].weight, 250);
    EXPECT_STREQ(read.costCode.text, "return 1;\n");
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), first);

    // Two nodes remain while columns and rows still say 3 by 2, so the save has to supply the
    // other four cells instead of indexing past the vector.
    read.tagNodes.resize(2);
    const std::string shortGrid = written([&](FILE* f) { read.save(f); });
    EXPECT_NE(shortGrid.find("1 10\t2 12\t1 10\n1 10\t1 10\t1 10\n"), std::string::npos)
        << "the cells a grid lacks are written free";
    read.tagNodes.resize(6);
    read.setCell({1, 1}, kWallCell, 250);

    std::unique_ptr<BaseObj> copy(read.clone());
    // The offset found in the first text is used on both, so what stands before it may differ in
    // content but not in length.
    EXPECT_EQ(written([&](FILE* f) { copy->save(f); }).substr(first.find("1\t10.0")), first.substr(first.find("1\t10.0")));
}

TEST(MeshRep, ExportsToTheSharedFolderAndImportsOnlyAMeshFile)
{
    SharedFolder folders;
    Running running;
    MessageRecorder messages;
    std::unique_ptr<MeshRep> mesh(builtMesh("Ground"));
    mesh->id = 7;
    ASSERT_EQ(mesh->exportTo("m1"), 1);
    const std::string good = fileBytes(folders.shared("m1.msh"));
    EXPECT_EQ(good.substr(0, 7), "59\t490\n");

    MeshRep other("Other", kUserMesh);
    other.id = 12;
    // Another type number, a newer version, and a text without its last 8 bytes. The last is good
    // up to its end, so an import may not touch the name or kind until the whole file has been
    // read.
    for (const std::string& bad : {"130\t490\n" + good.substr(7), "59\t491\n" + good.substr(7), good.substr(0, good.size() - 8)}) {
        writeBytes(folders.shared("m2.msh"), bad);
        EXPECT_EQ(other.importFrom("m2"), 0);
        EXPECT_STREQ(other.name, "Other");
        EXPECT_EQ(other.meshKind, kUserMesh);
    }
    ASSERT_EQ(other.importFrom("m1"), 1);
    EXPECT_STREQ(other.name, "Ground");
    EXPECT_EQ(other.tagNodes.size(), 6u);
    EXPECT_EQ(other.id, 12) << "the mesh keeps its own id";
    EXPECT_EQ(other.isNew, 0);
}

// The meshes' record of one unbuilt proximity mesh at resolution 10, cut by hand to its
// shortest numbers, whose grid line asks for built, columns and rows as given.
std::string proximityRecord(const char* grid)
{
    MeshRep mesh("P", kProximityMesh);
    std::string record = written([&](FILE* f) { mesh.save(f); });
    record.replace(record.rfind("0\t0\t0\n"), 6, grid);
    for (size_t at; (at = record.find(".000000")) != std::string::npos;)
        record.erase(at, 7);
    return "130\n0\n1\n" + record + "0\n";
}

// Loads the record in a child process whose address space may grow by 64 MB only: 0 when the
// child read it as expected (refused or taken) without running out of memory.
int loadUnder64Mb(const std::string& record, bool taken)
{
    ScnRep scenario{nullptr};
    FileOf in(record);
    const pid_t child = fork();
    if (child == 0) {
        // A load that hangs is ended by SIGALRM, which the parent returns as 128 + 14 = 142.
        alarm(60);
        long pages = 0;
        // The first number in statm is the virtual size in pages, the quantity RLIMIT_AS caps, so
        // what is already mapped does not use up the 64 MB.
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (64ull << 20);
        const rlimit capped{limit, limit};
        if (setrlimit(RLIMIT_AS, &capped) != 0)
            _exit(3);
        const int loaded = scenario.meshes.load(in, kFormatVersion);
        // _exit skips the exit handlers and the output buffers copied from the parent. Return
        // value and list length must both fit, so a refused record may not leave a mesh in the
        // list.
        _exit(loaded == (taken ? 1 : 0) && scenario.meshes.proximities.nbElem() == (taken ? 1 : 0) ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(MeshRep, ARecordAskingForMoreCellsThanItsTerrainHoldsIsRefusedWithoutAllocating)
{
    // At 4 bytes a node, 4096 * 4096 nodes would already take the full 64 MB, so the counts must
    // be turned down before nodes are allocated.
    const std::string hostile = proximityRecord("1\t4096\t4096\n");
    EXPECT_LE(hostile.size() - 10, 80u) << "a few bytes asking for 16,777,216 nodes:\n" << hostile;
    EXPECT_EQ(loadUnder64Mb(hostile, false), 0);
    // The default terrain's frame, 11,000 m, at 10 m holds 1,100 cells a side.
    EXPECT_EQ(loadUnder64Mb(proximityRecord("1\t1100\t1100\n"), true), 0);

    // The limit holds for a side, not for the product: 1101 by 1 is refused although 1100 by 3 has
    // more cells. An unbuilt grid passes at 4096 by 4096 because no nodes are made for it.
    struct Case {
        const char* grid;
        bool taken;
    } cases[] = {{"1\t1101\t1\n", false}, {"1\t1\t1101\n", false}, {"1\t1100\t3\n", true}, {"0\t4096\t4096\n", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        GuiLogCapture log;
        ScnRep scenario{nullptr};
        FileOf in(proximityRecord(c.grid));
        EXPECT_EQ(scenario.meshes.load(in, kFormatVersion), c.taken ? 1 : 0);
        EXPECT_EQ(log.text().find("cannot read the grid of a mesh: more cells than its terrain holds at its resolution")
                      != std::string::npos,
                  !c.taken)
            << log.text();
        if (c.taken) {
            EXPECT_EQ(scenario.meshes.proximities[0]->proxNodes.size(), c.grid[0] == '1' ? 3300u : 0u);
        }
    }

    // Without a terrain the mesh's own area bounds it.
    MeshRep bare;
    FileOf in(proximityRecord("1\t2\t1\n").substr(8));
    EXPECT_EQ(bare.load(in, kFormatVersion), 0) << "a 1 x 1 cell area";
}

TEST(MeshMgr, ADetachedMeshBelongsToTheUndeleteStoreUntilRevivedOrReleased)
{
    Running running;
    MessageRecorder messages;
    MeshMgr meshes;
    // Declared after meshes, which the lambda holds by reference, so that it is destroyed first.
    Reviver main([&](Base* object) { meshes.add(static_cast<MeshRep*>(object)); });
    MeshRep* kept = builtMesh("Kept");
    MeshRep* dropped = new MeshRep("Dropped", kProximityMesh);
    meshes.add(kept);
    meshes.add(dropped);
    // detach has to clear this global too, or it would still point at a mesh that has left the
    // manager.
    currentMesh = kept;

    ASSERT_EQ(meshes.detach(kept), 1);
    EXPECT_EQ(currentMesh, nullptr);
    EXPECT_EQ(meshes.find("Kept"), nullptr);
    EXPECT_EQ(meshes.detach(kept), 0);
    // The store holds the mesh from here on; revive brings back the same object with its 6 nodes,
    // not a copy.
    undeleteObj.push(kept);
    messages.script({{1, 0}});
    ASSERT_EQ(undeleteObj.revive(), 1);
    EXPECT_EQ(meshes.find("Kept"), kept);
    EXPECT_EQ(kept->tagNodes.size(), 6u);

    meshes.detach(dropped);
    undeleteObj.push(dropped);
    undeleteObj.clear();
    EXPECT_EQ(meshes.proximities.nbElem(), 0);

    meshes.remove(kept);
    EXPECT_EQ(meshes.materials.nbElem(), 0);
}

TEST(MeshMgr, FindsByExactNameAndKeepsEachKindInItsList)
{
    MeshMgr meshes;
    for (auto [name, kind] : {std::pair{"A", kMaterialMesh}, {"B", kProximityMesh}, {"C", kUserMesh}, {"D", kUserMesh}})
        ASSERT_EQ(meshes.add(new MeshRep(name, kind)), 1);
    // Kind 3 has no list, so add turns the mesh down and it can live on the stack.
    MeshRep stray("E", 3);
    EXPECT_EQ(meshes.add(&stray), 0);
    EXPECT_EQ(meshes.materials.nbElem(), 1);
    EXPECT_EQ(meshes.proximities.nbElem(), 1);
    EXPECT_EQ(meshes.users.nbElem(), 2);
    EXPECT_STREQ(meshes.find("D")->name, "D");
    EXPECT_EQ(meshes.find("d"), nullptr);
    EXPECT_EQ(meshes.getSelected(), nullptr);
    meshes.find("C")->select(1);
    EXPECT_EQ(meshes.getSelected(), meshes.find("C"));
    meshes.unselectAll();
    EXPECT_EQ(meshes.getSelected(), nullptr);
}

TEST(MeshMgr, APressSelectsOnlyTheFirstMeshWhoseAreaHoldsThePoint)
{
    MeshMgr meshes;
    // A user mesh over the whole ground, a material mesh drawn from its upper corner down.
    auto* ground = new MeshRep("Ground", kUserMesh);
    ground->lowerLeft = WCoord(-1000.0, -1000.0, 0.0);
    ground->upperRight = WCoord(1000.0, 1000.0, 0.0);
    auto* dock = new MeshRep("Dock", kMaterialMesh);
    dock->lowerLeft = WCoord(200.0, 300.0, 0.0);
    dock->upperRight = WCoord(100.0, 100.0, 0.0);
    meshes.add(ground);
    meshes.add(dock);
    // (150, 200) lies in both areas, and the dock wins though the ground was added first. (100,
    // 300) is a corner of the dock, so edges count as inside. The last point misses both and
    // clears the selection left by the row before.
    const struct {
        double x, y;
        MeshRep* picked;
    } rows[] = {{150, 200, dock}, {100, 300, dock}, {250, 200, ground}, {1000.5, 0, nullptr}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + ", " + std::to_string(row.y));
        EXPECT_EQ(meshes.mouseDown(WCoord(row.x, row.y, 0.0)), row.picked);
        EXPECT_EQ(ground->selected, row.picked == ground ? 1 : 0);
        EXPECT_EQ(dock->selected, row.picked == dock ? 1 : 0);
    }
}

} // namespace
