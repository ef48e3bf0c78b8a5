// The mesh dialog without its window: the fields it shows and stores, and its actions on the
// current mesh of a scenario.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "core/Wording.h"
#include "database/MainHooksRecorder.h"
#include "editors/terrain/MeshEditor.h"
#include "model/scenario/ScnRep.h"
#include "terrain/MeshMgr.h"
#include "terrain/TerrainRep.h"
#include "tests/terrain/TerrainTestSupport.h"

namespace {

// The cells of a material mesh as rows of characters from the top: '.' free, 'c' coat, '#' wall.
std::vector<std::string> picture(const MeshRep& mesh)
{
    std::vector<std::string> rows;
    // Row 0 of a mesh is its lowest row, so the loop runs downwards to put the top row first. A
    // mesh without rows gives an empty picture.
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

// Tells whether the whole grid holds one tag and one weight. A mesh without nodes also answers
// true, so the tests check the columns and rows before they rely on it.
bool everyNode(const MeshRep& mesh, int tag, int weight)
{
    for (int row = 0; row < mesh.rows; ++row)
        for (int column = 0; column < mesh.columns; ++column) {
            const TagNode* node = mesh.tagNode({column, row});
            if (!node || node->tag != tag || node->weight != weight)
                return false;
        }
    return true;
}

// Runs the editor against a real scenario while recorders take the place of message boxes and
// repaints. The tests set editor.fields as a user would, call an action, then compare the mesh,
// the fields and the recorded messages.
class MeshEditorTest : public ::testing::Test {
protected:
    // The expected texts are the English ones. A failed assertion here keeps the test body from
    // running at all.
    void SetUp() override { ASSERT_EQ(wording().load("english"), 1); }
    // The current mesh is static and outlives the fixture. It is cleared here because the scenario
    // and its meshes are destroyed right after, which would leave the pointer dangling for the
    // next test.
    void TearDown() override { MeshEditor::setCurrent(nullptr); }
    // A mesh of the scenario from (0, 0), the dialog's current mesh, shown.
    MeshRep& addMesh(double width, double height, int kind = kMaterialMesh, const char* name = "Quay")
    {
        // The tests never delete this mesh: from add() on it is held by the scenario's manager,
        // and callers get only a reference, good until the mesh is removed.
        auto* mesh = new MeshRep(name, kind);
        mesh->upperRight = WCoord(width, height, 0.0);
        scenario.meshes.add(mesh);
        show(*mesh);
        return *mesh;
    }
    // Adds a material mesh named "Quay" and builds its grid at the given resolution. addMesh() has
    // already shown it unbuilt, so it is shown a second time to bring the fields in line with the
    // grid.
    MeshRep& builtMesh(double width, double height, float resolution)
    {
        MeshRep& mesh = addMesh(width, height);
        mesh.resolution = resolution;
        // ASSERT_EQ returns without a value and so cannot stand in a function that returns a
        // reference; a failed build is reported and the test goes on.
        EXPECT_EQ(mesh.build(1), 1);
        show(mesh);
        return mesh;
    }
    void show(MeshRep& mesh)
    {
        // The mesh has to be current before activate(), which fills the dialog from the current
        // mesh.
        MeshEditor::setCurrent(&mesh);
        editor.activate();
    }
    // Members are destroyed from the bottom up: the editor goes first, then the scenario with its
    // meshes, while the recorders still exist to receive a message or a repaint.
    Running running;
    MessageRecorder messages;
    MainHooksRecorder hooks;
    ScnRep scenario{nullptr};
    MeshEditor editor;
};

TEST_F(MeshEditorTest, TheSizeTextsPreviewTheTypedResolutionOrTellTheBuiltGrid)
{
    // Unbuilt, the size is the extent divided by the typed resolution: 100 / 2.5 = 40 and 40 / 2.5
    // = 16, so 640 cells. Built, 105 / 10 is shown as 10 in the brackets, but the grid has 11
    // columns for the partial one, and 11 x 10 gives 110 cells. The last case needs a count wider
    // than 32 bits.
    const struct {
        const char* what;
        double width, height;
        float builtAt;  // 0: not built
        const char* typed;
        const char* size;
        const char* cells;
    } cases[] = {
        {"unbuilt at 2.5", 100.0, 40.0, 0.0f, "2.5", "Size is 40 x 16 (100.0, 40.0)", "Area has 640 cells"},
        {"no resolution", 100.0, 40.0, 0.0f, "0", "-", "-"},
        {"not a number", 100.0, 40.0, 0.0f, "abc", "-", "-"},
        {"built, brackets truncated", 105.0, 100.0, 10.0f, nullptr, "Size is 105.0 x 100.0 (10 x 10)",
         "Area has 110 cells"},
        {"beyond 32 bits", 100000.0, 100000.0, 0.0f, "1", "Size is 100000 x 100000 (100000.0, 100000.0)",
         "Area has 10000000000 cells"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MeshRep& mesh = c.builtAt > 0.0f ? builtMesh(c.width, c.height, c.builtAt) : addMesh(c.width, c.height);
        // Without a typed text the strings checked are those that show() left for the built mesh.
        if (c.typed) {
            editor.fields.sampling = c.typed;
            editor.previewSize();
        }
        EXPECT_EQ(editor.fields.sizeText, c.size);
        EXPECT_EQ(editor.fields.cellsText, c.cells);
        // The next pass adds a mesh of the same name, so this one leaves the list first. The
        // reference is not used after this.
        scenario.meshes.remove(&mesh);
    }
}

TEST_F(MeshEditorTest, FillShowsTheMeshAndStoreWritesTheFieldsBack)
{
    MeshRep& mesh = addMesh(100.0, 40.0, kProximityMesh);
    mesh.resolution = 2.5f;
    mesh.autoWall = 5.0f;
    mesh.wallCoat = 1.5f;
    // The values above were set after addMesh() had shown the mesh, so the fields are filled again
    // by hand.
    editor.fill();
    EXPECT_EQ(editor.fields.typeRow, 1);
    EXPECT_EQ(editor.fields.sampling, "2.5");
    EXPECT_EQ(editor.fields.autoWall, "5");
    EXPECT_EQ(editor.fields.wallCoat, "1.5");
    EXPECT_EQ(editor.fields.costCode, MeshRep::defaultCostCode());
    EXPECT_EQ(editor.fields.description, "No Description");
    EXPECT_FALSE(editor.fields.wallsEnabled) << "walls are a material mesh's";

    // This mesh lives on the stack and only points at the manager; it is in none of its lists, so
    // nothing else will free it. Kind 9 matches no row of the type list, which shows as row -1.
    MeshRep odd("Odd", 9);
    odd.manager = &scenario.meshes;
    show(odd);
    EXPECT_EQ(editor.fields.typeRow, -1);
    editor.store();
    EXPECT_EQ(odd.meshKind, 9) << "no row keeps the kind";
    // The odd mesh ends with the test body, so a mesh of the scenario becomes current again.
    show(mesh);

    // 0.05 is raised to 0.1, and store() then writes the stored value back into the field. The
    // long text is the float nearest 0.1 printed with 15 significant digits; 2.5 has an exact
    // float and stays short.
    const struct {
        const char* sampling;
        float stored;
        const char* shown;
    } resolutions[] = {{"2.5", 2.5f, "2.5"}, {"0.05", 0.1f, "0.100000001490116"}, {"x", 0.1f, "0.100000001490116"}};
    for (const auto& r : resolutions) {
        SCOPED_TRACE(r.sampling);
        editor.fields.sampling = r.sampling;
        editor.store();
        EXPECT_EQ(mesh.resolution, r.stored);
        EXPECT_EQ(editor.fields.sampling, r.shown);
    }

    editor.fields.typeRow = 2;
    editor.fields.hideAtDesign = editor.fields.hideAtRuntime = editor.fields.locked = editor.fields.seeGrid = true;
    // The leading number is read and the unit behind it dropped, so 7.5 is stored.
    editor.fields.autoWall = "7.5m";
    editor.fields.wallCoat = "3";
    editor.store();
    EXPECT_EQ(mesh.meshKind, kUserMesh);
    EXPECT_EQ(mesh.hideInMap, 1);
    EXPECT_EQ(mesh.hideAtRunTime, 1);
    EXPECT_EQ(mesh.locked, 1);
    EXPECT_EQ(mesh.seeGrid, 1);
    EXPECT_EQ(mesh.autoWall, 7.5f);
    EXPECT_EQ(mesh.wallCoat, 3.0f);
    // The two text fields still hold what fill() put there for a mesh without texts. Storing those
    // defaults must leave the pointers null rather than copy them into the mesh.
    EXPECT_EQ(mesh.costCode.text, nullptr) << "the default cost function is no code of the mesh";
    EXPECT_EQ(mesh.desc.text, nullptr);

    // Hiding at design time switches the runtime box off, and showing the mesh again switches it
    // back on.
    for (bool hidden : {true, false}) {
        editor.fields.hideAtDesign = hidden;
        editor.hideAtDesignClicked();
        EXPECT_EQ(editor.fields.hideAtRuntimeEnabled, !hidden);
    }

    // The cases build on each other: the first one stores a code, so the null expected for "x"
    // shows that store() also removes a code the mesh already had.
    const struct {
        const char* typed;
        const char* stored;  // null: none
    } codes[] = {{"return 3;", "return 3;"}, {"x", nullptr}, {MeshRep::defaultCostCode(), nullptr}};
    for (const auto& c : codes) {
        SCOPED_TRACE(c.typed);
        editor.fields.costCode = c.typed;
        editor.fields.description = c.typed;
        editor.store();
        // EXPECT_STREQ accepts null pointers, and null equals only null, so an empty string would
        // not pass for "none".
        EXPECT_STREQ(mesh.costCode.text, c.stored);
    }
    editor.fields.description = "Harbour";
    editor.store();
    EXPECT_STREQ(mesh.desc.text, "Harbour");
    // "Harbour" is in the mesh at this point, so typing the placeholder text has to remove a real
    // description.
    editor.fields.description = "No Description";
    editor.store();
    EXPECT_EQ(mesh.desc.text, nullptr);
}

TEST_F(MeshEditorTest, AStoredKindMovesTheMeshToTheListOfItsKindAndTheMeshesReadBack)
{
    MeshRep& mesh = addMesh(50.0, 50.0);
    addMesh(50.0, 50.0, kMaterialMesh, "Dock");
    // Adding "Dock" made it the current mesh; the store below is meant for the first one.
    show(mesh);
    editor.fields.typeRow = 2;
    editor.store();
    EXPECT_EQ(mesh.meshKind, kUserMesh);
    EXPECT_EQ(scenario.meshes.materials.nbElem(), 1);
    ASSERT_EQ(scenario.meshes.users.nbElem(), 1);
    // The same object changes lists; it is not copied, so pointers such as the dialog's current
    // mesh stay valid.
    EXPECT_EQ(scenario.meshes.users[0], &mesh);
    EXPECT_EQ(mesh.manager, &scenario.meshes);
    EXPECT_EQ(MeshEditor::current(), &mesh);

    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(scenario.meshes.save(file));
    // Writing left the position at the end of the file, and load() reads from where the file
    // stands.
    std::rewind(file);
    MeshMgr reread;
    EXPECT_EQ(reread.load(file, kFormatVersion), 1);
    std::fclose(file);
    // An assertion, since the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(reread.users.nbElem(), 1);
    EXPECT_STREQ(reread.users[0]->name, "Quay");
    EXPECT_EQ(reread.materials.nbElem(), 1);
}

TEST_F(MeshEditorTest, ANameOfAnotherMeshIsRefusedAndALockedMeshOpensWithOkOff)
{
    // The three meshes lie in three different lists, so the refusals below show that a name has to
    // be unique across the kinds and not just within one list.
    addMesh(50.0, 50.0, kProximityMesh, "Dock");
    addMesh(50.0, 50.0, kUserMesh, "Pier");
    MeshRep& mesh = builtMesh(50.0, 50.0, 10.0f);
    // "Quay" is the mesh's own name and simply stays. The other three are refused, and the field
    // goes back to the name the mesh has.
    for (const char* taken : {"Dock", "Pier", "Quay", ""}) {
        editor.fields.name = taken;
        editor.store();
        EXPECT_STREQ(mesh.name, "Quay") << taken;
        EXPECT_EQ(editor.fields.name, "Quay") << taken;
    }
    // The blank is stored as an underscore. Storing "Pier_2" once more must not count the mesh as
    // a clash with itself.
    editor.fields.name = "Pier 2";
    editor.store();
    EXPECT_STREQ(mesh.name, "Pier_2");
    editor.fields.name = "Pier_2";
    editor.store();
    EXPECT_STREQ(mesh.name, "Pier_2");

    mesh.id = 7;
    EXPECT_EQ(editor.caption(), "Mesh Property Window (7)");
    // The grid is built, so the lock alone turns OK off. Clearing the box and reporting the click
    // is enough to turn it on again, without a store.
    mesh.locked = 1;
    show(mesh);
    EXPECT_FALSE(editor.fields.okEnabled);
    editor.fields.locked = false;
    editor.lockedClicked();
    EXPECT_TRUE(editor.fields.okEnabled);
}

TEST_F(MeshEditorTest, CreateBuildsTheGridOfTheChosenTypeAndResampleClearAndDeleteRework)
{
    MeshRep& mesh = addMesh(105.0, 100.0, kMaterialMesh);
    // With no type chosen create() warns and stops before it builds anything.
    editor.fields.typeRow = -1;
    editor.create();
    EXPECT_EQ(messages.shown("warning"), std::vector<std::string>{"Unknown Type|Select the Mesh type first"});
    EXPECT_EQ(mesh.built, 0);

    editor.fields.typeRow = 0;
    // 105 / 10 is rounded up to 11 columns so that the grid covers the whole width; 100 / 10 gives
    // 10 rows exactly.
    editor.fields.sampling = "10";
    editor.fields.description = "Harbour walls";
    editor.create();
    ASSERT_EQ(mesh.built, 1);
    EXPECT_EQ(mesh.columns, 11);
    EXPECT_EQ(mesh.rows, 10);
    EXPECT_TRUE(everyNode(mesh, kFreeCell, 10));
    EXPECT_FALSE(editor.fields.createEnabled);
    EXPECT_TRUE(editor.fields.okEnabled);

    // At 5 the width divides evenly: 105 / 5 = 21 columns and 100 / 5 = 20 rows.
    editor.fields.sampling = "5";
    editor.resample();
    EXPECT_EQ(mesh.columns, 21);
    EXPECT_EQ(mesh.rows, 20);
    EXPECT_STREQ(mesh.description(), "Harbour walls") << "a new grid keeps the description";

    // One cell is made to differ in both tag and weight, otherwise clearing an already free grid
    // would prove nothing.
    mesh.setCell({3, 4}, kWallCell, 30);
    int repaints = hooks.repaints;
    editor.clearAll();
    EXPECT_TRUE(everyNode(mesh, kFreeCell, 10));
    EXPECT_GT(hooks.repaints, repaints);

    repaints = hooks.repaints;
    editor.deleteGrid();
    EXPECT_GT(hooks.repaints, repaints);
    EXPECT_EQ(mesh.built, 0);
    EXPECT_EQ(mesh.columns * mesh.rows, 0);
    EXPECT_EQ(scenario.meshes.materials.nbElem(), 1) << "only the grid goes";
    EXPECT_TRUE(editor.fields.createEnabled);
    EXPECT_FALSE(editor.fields.okEnabled);
}

TEST_F(MeshEditorTest, AGridBeyondTheNodeCapIsRefusedAndLeavesTheMeshUnbuilt)
{
    // At 100 the grid has 1000 x 1000 nodes and is built. A sampling of 1 asks for 100000 x
    // 100000, which is refused.
    MeshRep& mesh = builtMesh(100000.0, 100000.0, 100.0f);
    // The order matters: resample() starts from a built mesh and loses its grid, then create()
    // starts from the unbuilt mesh that is left.
    for (const auto action : {&MeshEditor::resample, &MeshEditor::create}) {
        editor.fields.sampling = "1";
        (editor.*action)();
        EXPECT_EQ(mesh.built, 0);
        EXPECT_TRUE(editor.fields.createEnabled);
        EXPECT_FALSE(editor.fields.okEnabled);
        ASSERT_FALSE(messages.of("warning").empty());
        EXPECT_EQ(messages.of("warning").back().text, "Out of Memory");
    }
    EXPECT_EQ(messages.of("warning").size(), 2u);
}

TEST_F(MeshEditorTest, ChangingTheTypeOfABuiltMeshAsksBeforeItFreesTheGrid)
{
    MeshRep& mesh = builtMesh(50.0, 50.0, 10.0f);
    // The first number of a scripted answer is the reply: 0 declines and 1 agrees.
    messages.script({{0, 0}});
    editor.changeType(1);
    EXPECT_EQ(messages.shown("question"),
              std::vector<std::string>{"Deletion|Current Mesh will be deleted.\nContinue?"});
    EXPECT_EQ(mesh.built, 1);
    EXPECT_EQ(editor.fields.typeRow, 0) << "the stored kind's row again";
    EXPECT_TRUE(editor.fields.wallsEnabled);

    messages.script({{1, 0}});
    editor.changeType(1);
    EXPECT_EQ(mesh.built, 0);
    EXPECT_TRUE(editor.fields.createEnabled);
    EXPECT_FALSE(editor.fields.wallsEnabled);
    EXPECT_EQ(mesh.meshKind, kMaterialMesh) << "the next store writes the kind";

    // The mesh has no grid any more, so these changes go through unasked. Row 0 comes in the
    // middle so that the wall fields are seen to switch on and then off again.
    for (int row : {2, 0, 1}) {
        editor.changeType(row);
        EXPECT_EQ(editor.fields.wallsEnabled, row == 0) << row;
    }
    EXPECT_EQ(messages.of("question").size(), 2u) << "an unbuilt mesh is not asked about";
}

TEST_F(MeshEditorTest, ApplyRaisesWallsFromTheGroundAndCoatsThem)
{
    // The ground steps up by 6 at x = 50. With cells of 10 that is the left edge of column 5,
    // where the wall is expected since 6 exceeds the limit of 5.
    scenario.terrain->setAltitudeSource([](double x, double) { return x < 50.0 ? 0.0 : 6.0; });
    MeshRep& mesh = builtMesh(100.0, 30.0, 10.0f);
    // The cases run one after another on the same mesh. A coat of 2.5 is narrower than a cell of
    // 10, so it is dropped with a message, while 0 asks for none and stays silent. A coat of 25
    // covers two whole cells on both sides of the wall.
    const struct {
        const char* autoWall;
        const char* coat;
        std::string row;
        std::vector<std::string> informed;
    } cases[] = {
        {"5", "0", ".....#....", {}},
        {"5", "2.5", ".....#....", {"Coating|Minimum value is the mesh resolution\nAll coating will be removed"}},
        {"0", "25", "...cc#cc..", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.autoWall) + " / " + c.coat);
        // Messages pile up over the passes; only those of this case are to be compared.
        messages.messages.clear();
        editor.fields.autoWall = c.autoWall;
        editor.fields.wallCoat = c.coat;
        editor.applyWalls();
        EXPECT_EQ(picture(mesh), (std::vector<std::string>{c.row, c.row, c.row}));
        EXPECT_EQ(messages.shown("inform"), c.informed);
        for (const auto& informed : messages.of("inform"))
            EXPECT_FALSE(informed.modal);
    }
}

TEST_F(MeshEditorTest, OkNeedsATypeAndABuiltGridAndAnswersTheAcceptedFlag)
{
    MeshRep& mesh = addMesh(50.0, 50.0);
    editor.fields.typeRow = -1;
    EXPECT_FALSE(editor.ok());
    EXPECT_EQ(editor.accepted, 0);
    // With a type chosen the check moves on to the missing grid, so the two refusals leave two
    // different warnings in this order.
    editor.fields.typeRow = 0;
    EXPECT_FALSE(editor.ok());
    EXPECT_EQ(editor.accepted, 0);
    EXPECT_EQ(messages.shown("warning"),
              (std::vector<std::string>{"Unknown Type|Select the Mesh type first",
                                        "Empty Mesh|Press the Create button to build the Mesh!\nor Cancel."}));

    editor.create();
    // The name is changed in the field alone, so finding it in the mesh shows that ok() stores
    // before it accepts.
    editor.fields.name = "Wharf";
    EXPECT_TRUE(editor.ok());
    EXPECT_EQ(editor.accepted, 1);
    EXPECT_STREQ(mesh.name, "Wharf");
}

TEST_F(MeshEditorTest, CancelRemovesOnlyAnUnbuiltMeshOfTheScenarioAndAsksFirst)
{
    MeshRep& built = builtMesh(50.0, 50.0, 10.0f);
    // A built mesh is kept without a question; cancel() only lets go of it as the current mesh.
    EXPECT_TRUE(editor.cancel());
    EXPECT_EQ(MeshEditor::current(), nullptr);
    EXPECT_EQ(scenario.meshes.materials.nbElem(), 1);

    show(built);
    // Without its grid the mesh counts as unfinished, so cancel() now offers to remove it.
    editor.deleteGrid();
    messages.script({{0, 0}});
    EXPECT_FALSE(editor.cancel()) << "No keeps the dialog open";
    EXPECT_EQ(scenario.meshes.materials.nbElem(), 1);
    messages.script({{1, 0}});
    EXPECT_TRUE(editor.cancel());
    EXPECT_EQ(scenario.meshes.materials.nbElem(), 0) << "freed once (ASan)";
    EXPECT_EQ(MeshEditor::current(), nullptr);

    MeshRep& removed = builtMesh(50.0, 50.0, 10.0f);
    currentMesh = nullptr;
    scenario.meshes.remove(&removed);
    EXPECT_EQ(MeshEditor::current(), nullptr) << "a mesh that left its manager is edited no more";

    // The mesh tool's new mesh belongs to the tool until it is accepted.
    auto drawn = std::make_unique<MeshRep>("Msh_1", 0);
    // The mesh knows the manager but is not in its lists. cancel() must neither ask nor free it,
    // because the unique_ptr does that at the end of the test.
    drawn->manager = &scenario.meshes;
    show(*drawn);
    EXPECT_TRUE(editor.cancel());
    EXPECT_EQ(editor.accepted, 0);
    EXPECT_EQ(MeshEditor::current(), nullptr);
    // The two questions are the declined and the accepted one above; the drawn mesh added none.
    EXPECT_EQ(messages.of("question").size(), 2u);
}

TEST_F(MeshEditorTest, ExportStaysInTheSharedFolderAndAnImportTakesOnlyAWholeMesh)
{
    SharedFolder folder;
    MeshRep& mesh = builtMesh(50.0, 50.0, 10.0f);
    // Of the given path only the file name counts: the file turns up in the shared folder.
    editor.exportTo("/elsewhere/../Harbour.msh");
    std::ifstream written(folder.shared("Harbour.msh"));
    std::string head;
    std::getline(written, head);
    EXPECT_EQ(head, "59\t490");
    EXPECT_TRUE(messages.shown("error").empty());

    // The file exists by now and the scripted reply is 0, so the export ends in the error. The
    // file stays usable and serves below as the whole mesh.
    messages.script({{0, 0}});
    editor.exportTo(folder.shared("Harbour.msh").c_str());
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"|Cannot Export Mesh!"});

    const std::string whole = folder.shared("Harbour.msh");
    const std::string cut = folder.shared("Cut.msh");
    std::filesystem::copy_file(whole, cut);
    // Half the length cuts the mesh off in the middle of its data.
    std::filesystem::resize_file(cut, std::filesystem::file_size(whole) / 2);
    // A grid of 50 / 25 = 2 columns differs from the 5 columns in the file, so the column count
    // tells whether an import replaced the grid.
    mesh.resolution = 25.0f;
    ASSERT_EQ(mesh.build(1), 1);
    messages.messages.clear();
    editor.importFrom(cut.c_str());
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Importer|Cannot Import Mesh!"});
    EXPECT_EQ(mesh.columns, 2) << "the grid stays";

    // A successful import repaints exactly once.
    const int repaints = hooks.repaints;
    editor.importFrom(whole.c_str());
    EXPECT_EQ(messages.shown("inform"), std::vector<std::string>{"Importer|Mesh imported successfully"});
    EXPECT_EQ(mesh.columns, 5);
    EXPECT_EQ(hooks.repaints, repaints + 1);
}

} // namespace
