// The terrain dialog, opened from the terrain's "Settings" node of the real main window's design
// tree: its life cycle, Apply, the terrain files and the centre picked on the map.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "database/Database.h"
#include "editors/terrain/forms/TTerrainProp.h"
#include "map/GlRecorder.h"
#include "map/MapPaint.h"
#include "plugins/Plugin.h"
#include "DialogControls.h"
#include "MapPane.h"
#include "TestFiles.h"

namespace {

using Lines = std::vector<std::string>;

// One call that reached the bound plug-in slot, kept so that a test can count the calls and
// compare the drawing, the data pointer and the code it was given.
struct EditorCall {
    Draw* draw;
    void* data;
    int code;
};

// The slot takes a plain function with no object behind it, so the calls go to one list shared by
// the whole process. It outlives each test, which is why SetUp empties it.
std::vector<EditorCall>& editorCalls()
{
    static std::vector<EditorCall> calls;
    return calls;
}

int recordEditor(Draw* draw, void* data, int code)
{
    editorCalls().push_back({draw, data, code});
    return 0;
}

constexpr int kSettingsNode = 1057;

// Every test starts from a terrain centred at (100, 200, 5) and 4000 by 3000 metres in size. The
// expected texts and sizes below follow from these numbers, so changing them here means changing
// the tests too.
class TerrainDialogTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        editorCalls().clear();
        database().plugins.calls[Plugin::kEditor3D].bindFunction(recordEditor);
        terrain().setCentre(WCoord(WC_XYZ, 100.0, 200.0, 5.0));
        terrain().setSize(4000.0f, 3000.0f);
    }
    void TearDown() override
    {
        // The recorder is unbound before the form closes, so closing cannot add to the list. The
        // reject matters when a failed assertion left the dialog open: it lets go of the terrain
        // before the base class tears the rest down.
        database().plugins.calls[Plugin::kEditor3D].bindFunction(nullptr);
        if (QDialog* form = DialogRegistry::startupFormOf("TTerrainProp"))
            form->reject();
        // A test that stops halfway through a pick would otherwise leave it waiting in the
        // workspace, and the next test's first map click would be taken as its answer.
        workspace.mapPick = {};
        MapPaneTest::TearDown();
    }

    // The dialog as a click on the terrain's "Settings" node shows it.
    TTerrainProp* open()
    {
        // Marking the scenarios branch makes the refresh rebuild it, so the node looked up next
        // belongs to the present scenario.
        main().designTree->treeDirtyFlags[DesignTree::kScenarios] = 1;
        main().refreshAll();
        QTreeWidgetItem* settings = nodeOfKind(kSettingsNode);
        // The ASSERT macros return void and cannot be used in a function with a result. The
        // failure is noted here, null is returned, and the callers assert on that.
        EXPECT_NE(settings, nullptr);
        if (!settings)
            return nullptr;
        route(settings);
        QApplication::processEvents();
        return dynamic_cast<TTerrainProp*>(DialogRegistry::startupFormOf("TTerrainProp"));
    }
    static std::string sharedFolder() { return std::string(getDataDir()) + "/shared"; }
    // The pane pixel (y from the bottom) where a frame of the main window's map starts the
    // heading tick of the entity's symbol, drawn on a recorded context; (-1, -1) when none is.
    QPoint drawnAt(const EntRep* entity)
    {
        // The symbol is found in two steps: first the text equal to the entity's name, then a
        // two-point line with blue at 0.6 that starts 8 pixels above the text's origin. Only the
        // height is compared, so a second entity on the same row, or one with the same name, could
        // be mistaken for this one.
        GlRecorder gl;
        paintRecordedMap(gl);
        const auto named = std::find_if(gl.texts.begin(), gl.texts.end(),
                                        [entity](const GlRecorder::Text& text) { return text.text == entity->name; });
        if (named == gl.texts.end())
            return {-1, -1};
        // The name starts right of the symbol's circle, level with its bottom.
        for (const GlRecorder::Shape& shape : gl.shapes)
            if (shape.mode == GL_LINES && shape.vertices.size() == 2 && shape.color[2] == 0.6f &&
                std::abs(shape.vertices[0].y - (named->y + 8.0f)) < 0.5f)
                return {static_cast<int>(shape.vertices[0].x), static_cast<int>(shape.vertices[0].y)};
        return {-1, -1};
    }
};

TEST_F(TerrainDialogTest, TheSettingsNodeOpensTheDialogOnTheCurrentTerrain)
{
    TTerrainProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(latin1(dialog->windowTitle()), "Terrain Properties");
    EXPECT_GE(dialog->minimumWidth(), 711);
    EXPECT_GE(dialog->minimumHeight(), 498);
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(terrain().win.win, dialog);
    EXPECT_EQ(dialog->terrain(), &terrain());
    EXPECT_EQ(textOf(dialog, "tf_ox"), "100.0");
    EXPECT_EQ(textOf(dialog, "tf_twidth"), "4000.0");
    // The right edge is the centre plus half the width: 100 + 4000 / 2 = 2100. The Lat-Lon page
    // counts in kilometres, so the height of 3000 metres shows as 3.0.
    EXPECT_EQ(textOf(dialog, "tf_trx"), "2100.0");
    EXPECT_EQ(textOf(dialog, "tf_lheight"), "3.0");
    EXPECT_EQ(textOf(dialog, "cb_xy_center"), "Select");
    EXPECT_EQ(latin1(control<QWidget>(dialog, "tf_oz")->toolTip()), "In meters");
    EXPECT_EQ(latin1(control<QWidget>(dialog, "tf_theight")->toolTip()), "Height of the terrain");
    EXPECT_EQ(latin1(control<QWidget>(dialog, "sb_xymanual")->toolTip()), "Center Mouse Selector");
    EXPECT_FALSE(control<QWidget>(dialog, "tf_orgLat")->toolTip().isEmpty());

    // Shown again while it holds the terrain, the dialog keeps the edits on screen.
    type(dialog, "tf_twidth", "123");
    // Hiding is not closing: the terrain and the dialog stay linked, so the next open finds the
    // dialog in use and does not reload its fields. Cancel below cuts the link on both sides and
    // drops the typed 123.
    dialog->hide();
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(textOf(dialog, "tf_twidth"), "123");

    press(dialog, "btn_Help");
    EXPECT_NE(guiLogText().find("Help context 5402"), std::string::npos);
    press(dialog, "btn_Cancel");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(terrain().win.win, nullptr);
    EXPECT_EQ(dialog->terrain(), nullptr);
    EXPECT_EQ(terrain().worldWidth, 4000.0f);
}

TEST_F(TerrainDialogTest, WithoutACurrentScenarioTheDialogClosesAtOnce)
{
    QDialog* form = DialogRegistry::startupFormOf("TTerrainProp");
    ASSERT_NE(form, nullptr);
    ScnRep* scenario = currentScenario;
    // Two ways to have no usable scenario: no current object at all, or a current object whose
    // type field is not that of a scenario. In both the form must close without linking itself to
    // the terrain.
    const struct {
        const char* name;
        bool current;
        int type;
    } cases[] = {{"no scenario", false, ScnRep::kType}, {"another object's type", true, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        currentScenario = c.current ? scenario : nullptr;
        scenario->type = c.type;
        form->show();
        QApplication::processEvents();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(scenario->terrain->win.win, nullptr);
        // The type is put back inside the loop, and the current scenario after it, because both
        // are shared state that the fixture still uses.
        scenario->type = ScnRep::kType;
    }
    currentScenario = scenario;
}

TEST_F(TerrainDialogTest, ALockedScenarioOrTheRepositoryDisablesOnlyOkAndApply)
{
    const struct {
        int locked;
        int repository;
        bool storing;
    } rows[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}};
    for (const auto& row : rows) {
        // The trace number names the row: 0 for neither, 10 for locked, 1 for the repository.
        SCOPED_TRACE(row.locked * 10 + row.repository);
        currentScenario->Base::locked = static_cast<short>(row.locked);
        repositoryMode = row.repository;
        ASSERT_TRUE(DialogRegistry::showForm("TTerrainProp"));
        auto* dialog = dynamic_cast<TTerrainProp*>(DialogRegistry::startupFormOf("TTerrainProp"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->terrain(), &terrain());
        EXPECT_EQ(usable(dialog, "btn_OK"), row.storing);
        EXPECT_EQ(usable(dialog, "btn_Apply"), row.storing);
        for (const char* name : {"btn_Cancel", "btn_Help", "bt_import", "bt_export", "sb_xymanual"})
            EXPECT_TRUE(usable(dialog, name)) << name;
        // Closing releases the terrain, so the next row's show sets the buttons anew from the
        // changed flags.
        dialog->reject();
    }
    currentScenario->Base::locked = 0;
    repositoryMode = 0;
}

TEST_F(TerrainDialogTest, ApplyStoresTheAreaAndTellsThePluginsAndTheScenario)
{
    TTerrainProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The two centre buttons exclude each other, and the choice decides which size fields can be
    // edited.
    press(dialog, "cb_ll_center");
    EXPECT_TRUE(checked(dialog, "cb_ll_center"));
    EXPECT_FALSE(checked(dialog, "cb_xy_center"));
    EXPECT_FALSE(usable(dialog, "tf_twidth"));
    EXPECT_TRUE(usable(dialog, "tf_lwidth"));
    type(dialog, "tf_lwidth", "2.5");
    type(dialog, "tf_lheight", "1");
    press(dialog, "btn_Apply");
    // Entries on this page are kilometres while the terrain stores metres: 2.5 becomes 2500 and 1
    // becomes 1000. The metre fields are refreshed from the stored values.
    EXPECT_EQ(terrain().worldWidth, 2500.0f);
    EXPECT_EQ(terrain().worldHeight, 1000.0f);
    EXPECT_EQ(terrain().areaKind, 2);
    EXPECT_EQ(textOf(dialog, "tf_twidth"), "2500.0");
    EXPECT_EQ(textOf(dialog, "tf_theight"), "1000.0");
    ASSERT_EQ(editorCalls().size(), 1u);
    EXPECT_EQ(editorCalls()[0].code, 36);
    EXPECT_EQ(editorCalls()[0].draw, &main().mainDraw);
    EXPECT_EQ(editorCalls()[0].data, currentScenario);
    EXPECT_EQ(terrain().scenario, currentScenario) << "the terrain keeps its owner";
    EXPECT_TRUE(dialog->isVisible());

    // A size the terrain cannot take is refused with the entry left to correct.
    type(dialog, "tf_lwidth", "0");
    // The refusal comes before anything is stored or announced: the width stays 2500, the plug-in
    // count stays at 1, and OK does not close the dialog.
    press(dialog, "btn_OK");
    EXPECT_EQ(shown("warning"), (Lines{"Warning|Check terrain size (width & height)"}));
    EXPECT_EQ(terrain().worldWidth, 2500.0f);
    EXPECT_EQ(textOf(dialog, "tf_lwidth"), "0");
    EXPECT_EQ(editorCalls().size(), 1u);
    EXPECT_TRUE(dialog->isVisible());

    // Cancel stores nothing; the earlier Apply stays.
    press(dialog, "btn_Cancel");
    EXPECT_EQ(terrain().worldWidth, 2500.0f);
    EXPECT_EQ(terrain().win.win, nullptr);

    // OK stores and closes.
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(checked(dialog, "cb_ll_center")) << "a Lat-Lon terrain opens on its page";
    type(dialog, "tf_lheight", "4");
    press(dialog, "btn_OK");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(terrain().worldHeight, 4000.0f);
    EXPECT_EQ(editorCalls().size(), 2u);
    EXPECT_EQ(terrain().win.win, nullptr);
}

// A wider terrain halves the scale: the map draws an entity, and a click picks it, halfway
// between the terrain's centre and its old pixel; the entity keeps its world place and is
// relinked, so that the pick it had is gone.
TEST_F(TerrainDialogTest, ApplyRedrawsTheEntitiesAtTheNewScale)
{
    const QPoint centre(static_cast<int>(terrain().toScreenX(terrain().centre.x)),
                        static_cast<int>(terrain().toScreenY(terrain().centre.y)));
    const QPoint before = centre + QPoint(80, 60);
    // Doubling the width from 4000 to 8000 doubles the metres per pixel, so an offset of (80, 60)
    // from the centre shrinks to (40, 30).
    const QPoint after = centre + QPoint(40, 30);
    EntRep* scout = entityAt("Scout", before.x(), before.y());
    const double x = scout->rec->x();
    const double y = scout->rec->y();
    ASSERT_EQ(drawnAt(scout), before);
    clickMap(main(), at(before.x(), before.y()));
    ASSERT_EQ(scout->selected, 1);
    ASSERT_EQ(scout->pickState, 1);

    TTerrainProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_twidth", "8000");
    // Typing alone changes nothing in the scenario; the pick is lost only when Apply relinks the
    // entity.
    ASSERT_EQ(scout->pickState, 1);
    press(dialog, "btn_Apply");
    ASSERT_EQ(terrain().worldWidth, 8000.0f);
    EXPECT_EQ(scout->rec->x(), x);
    EXPECT_EQ(scout->rec->y(), y);
    EXPECT_EQ(scout->pickState, -1) << "relinked";
    EXPECT_EQ(drawnAt(scout), after);

    // The selection is cleared first, so that a zero after the click at the old pixel proves a
    // miss.
    currentScenario->unselectAll(1112);
    clickMap(main(), at(before.x(), before.y()));
    EXPECT_EQ(scout->selected, 0) << "nothing stands at the old pixel";
    clickMap(main(), at(after.x(), after.y()));
    EXPECT_EQ(scout->selected, 1);
    EXPECT_EQ(scout->rec->x(), x) << "a click moves nothing";
}

TEST_F(TerrainDialogTest, TerrainFilesTellHowTheExchangeWent)
{
    std::filesystem::create_directories(sharedFolder());
    TTerrainProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    currentScenario->setName("Alps");
    std::string answer;
    Lines asked;
    // The script captures the answer by reference, so each later assignment decides what the next
    // chooser returns. While it is empty, the chooser counts as cancelled.
    ScriptedFiles files([&](const FileQuery& query) {
        asked.push_back(std::string(query.save ? "save " : "open ") + query.folder + " " + query.filter + " " +
                        query.proposed);
        return answer;
    });

    // A cancelled chooser does nothing.
    press(dialog, "bt_export");
    press(dialog, "bt_import");
    EXPECT_EQ(asked, (Lines{"save " + sharedFolder() + " Terrain Files (*.ter) Alps",
                            "open " + sharedFolder() + " Terrain Files (*.ter) "}));
    EXPECT_TRUE(messages.messages.empty());

    const std::string exported = sharedFolder() + "/Alps.ter";
    answer = exported;
    press(dialog, "bt_export");
    // The first line is seven characters long and starts with the type number, 44. The file
    // refused further down differs in that field, with 17.
    EXPECT_EQ(fileBytes(exported).substr(0, 7), "44\t490\n");
    EXPECT_NE(output().find("Scenario exported successfully"), std::string::npos);

    // No to the overwrite question keeps the old file.
    const std::string before = fileBytes(exported);
    // The small size tells the outcomes apart: an overwritten file would no longer match the saved
    // bytes, and only a successful import can bring back 4000.
    terrain().setSize(10.0f, 10.0f);
    messages.script({{0, 0}});
    press(dialog, "bt_export");
    EXPECT_EQ(shown("question").size(), 1u);
    EXPECT_EQ(shown("error"), (Lines{"|Cannot Export Scenario!"}));
    EXPECT_EQ(fileBytes(exported), before);

    // A file of another type is refused and leaves the terrain as it was.
    TempDir dir;
    answer = dir.file("scenario.ter");
    writeBytes(answer, "17\t490\n");
    press(dialog, "bt_import");
    // The last message is taken because the refused export has already left an error in the list.
    EXPECT_EQ(shown("error").back(), "|Cannot Import Scenario!");
    EXPECT_EQ(terrain().worldWidth, 10.0f);

    auto& marks = main().designTree->treeDirtyFlags;
    // The marks are cleared first, so any found set afterwards come from the import.
    for (auto branch : {DesignTree::kScenarios, DesignTree::kScenarioEntities, DesignTree::kCatalogs})
        marks[branch] = 0;
    answer = exported;
    press(dialog, "bt_import");
    EXPECT_NE(output().find("Scenario imported successfully"), std::string::npos);
    EXPECT_EQ(terrain().worldWidth, 4000.0f);
    EXPECT_EQ(textOf(dialog, "tf_twidth"), "4000.0");
    // The refresh rebuilds the scenarios branch at once; the other two wait for the beat.
    for (auto branch : {DesignTree::kScenarioEntities, DesignTree::kCatalogs})
        EXPECT_EQ(marks[branch], 1) << branch;
    EXPECT_EQ(terrain().win.win, dialog);
    EXPECT_NE(treeNode(main(), ScnRep::kType, currentScenario->id), nullptr);
}

TEST_F(TerrainDialogTest, TheCentrePickedOnTheMapMovesTheTerrain)
{
    TTerrainProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    press(dialog, "sb_xymanual");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::CrossCursor);
    const MapPick& pick = workspace.mapPick;
    EXPECT_EQ(pick.state, 2);
    EXPECT_EQ(pick.requester, 1448);
    EXPECT_EQ(pick.dialog, static_cast<void*>(dialog));
    EXPECT_EQ(pick.shape, 4);

    // The world point must be worked out before the click: once the centre moves, the same pixel
    // stands for another place.
    const WCoord expected = terrain().toWorld(120.0f, 80.0f);
    clickMap(main(), at(120, 80));
    EXPECT_EQ(terrain().centre.x, expected.x);
    EXPECT_EQ(terrain().centre.y, expected.y);
    EXPECT_EQ(terrain().worldWidth, 4000.0f);
    EXPECT_EQ(terrain().areaKind, 0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(pick.state, 0);
    char shownX[64];
    std::snprintf(shownX, sizeof shownX, "%.1f", expected.x);
    EXPECT_EQ(textOf(dialog, "tf_ox"), shownX);

    // A pick whose dialog closed meanwhile only ends.
    press(dialog, "sb_xymanual");
    // The dialog is already hidden by the pick, but rejecting it also releases the terrain. The
    // click that follows then has no one to report to, so it resets the pick and the cursor and
    // leaves the centre alone.
    dialog->reject();
    const WCoord centre = terrain().centre;
    clickMap(main(), at(30, 40));
    EXPECT_EQ(terrain().centre.x, centre.x);
    EXPECT_EQ(terrain().centre.y, centre.y);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(pick.state, 0);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
