#include <gtest/gtest.h>

#include <string>

#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "database/Undelete.h"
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
    EXPECT_NE(first.find("1\t3\t2\n1 10\t2 12\t1 10\n1 10\t4 250\t1 10\n"), std::string::npos) << first;
    MeshRep read;
    FileOf in(first);
    ASSERT_EQ(read.load(in, kFormatVersion), 1);
    EXPECT_EQ(read.tagNodes[4].tag, 4);
    EXPECT_EQ(read.tagNodes[4].weight, 250);
    EXPECT_STREQ(read.costCode.text, "return 1;\n");
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), first);

    read.tagNodes.resize(2);
    const std::string shortGrid = written([&](FILE* f) { read.save(f); });
    EXPECT_NE(shortGrid.find("1 10\t2 12\t1 10\n1 10\t1 10\t1 10\n"), std::string::npos)
        << "the cells a grid lacks are written free";
    read.tagNodes.resize(6);
    read.setCell({1, 1}, kWallCell, 250);

    std::unique_ptr<BaseObj> copy(read.clone());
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

TEST(MeshMgr, ADetachedMeshBelongsToTheUndeleteStoreUntilRevivedOrReleased)
{
    Running running;
    MessageRecorder messages;
    MeshMgr meshes;
    Reviver main([&](Base* object) { meshes.add(static_cast<MeshRep*>(object)); });
    MeshRep* kept = builtMesh("Kept");
    MeshRep* dropped = new MeshRep("Dropped", kProximityMesh);
    meshes.add(kept);
    meshes.add(dropped);
    currentMesh = kept;

    ASSERT_EQ(meshes.detach(kept), 1);
    EXPECT_EQ(currentMesh, nullptr);
    EXPECT_EQ(meshes.find("Kept"), nullptr);
    EXPECT_EQ(meshes.detach(kept), 0);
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
