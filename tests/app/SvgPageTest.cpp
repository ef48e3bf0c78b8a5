// The vector-graphics page of the terrain layers dialog on the real main window: SVG drawings
// added at the origin the projection question gives, ".vgm" maps opened and saved, the commands
// on the sets and the SVG map dialog taking clicks while the layers dialog stays open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/Format.h"
#include "core/Str.h"
#include "core/forms/FileChooser.h"
#include "core/forms/ModalRunner.h"
#include "editors/terrain/forms/TAskProjection.h"
#include "editors/terrain/forms/TSvgMapProp.h"
#include "editors/terrain/forms/TTLayersProp.h"
#include "DialogControls.h"
#include "MapPane.h"
#include "tests/editors/terrain/SvgSets.h"

namespace {

using Names = std::vector<std::string>;

// Records whether the window is blocked by a modal one.
class BlockWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt sends WindowBlocked to a window that a modal dialog shuts off and WindowUnblocked
        // when it is released, so the flag holds the present state, not whether a block ever
        // happened.
        if (event->type() == QEvent::WindowBlocked)
            blocked = true;
        if (event->type() == QEvent::WindowUnblocked)
            blocked = false;
        // False passes the event on, so watching does not change how the window behaves.
        return false;
    }
    bool blocked = false;
};

class SvgPageTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        // Tests write files here directly, so the folder must exist first; an existing one is no
        // error.
        std::filesystem::create_directories(folder());
    }
    void TearDown() override
    {
        // The map dialog goes first, since it may still be a child window of the layers dialog
        // closed next.
        if (QDialog* form = DialogRegistry::startupFormOf("TSvgMapProp"))
            form->hide();
        if (dialog().isVisible())
            dialog().reject();
        MapPaneTest::TearDown();
    }
    TTLayersProp& dialog() { return main().TLayersProp(); }
    SvgMapRep& map() { return terrain().svgMap; }
    SvgMapSet& set(std::size_t i) { return map().sets.at(i); }
    static std::string folder() { return std::string(getDataDir()) + "/SvgMaps"; }
    // Acts in the dialog while it shows the vector-graphics page modally; the projection
    // question, when it opens, is answered by ask.
    void inPage(const std::function<void(TTLayersProp&)>& act,
                const std::function<void(TAskProjection&)>& ask = {})
    {
        bool ran = false;
        ScriptedModals script([&](QDialog& shown) {
            // The script is called for both windows. The projection question opens inside act,
            // while the layers dialog is still showing, so that call is nested in this one. The
            // dialog is told apart by its address and the question by its type.
            if (&shown == &dialog()) {
                ran = true;
                act(dialog());
            } else if (auto* question = dynamic_cast<TAskProjection*>(&shown); question && ask) {
                ask(*question);
            }
            // Rejects whatever the callbacks left open. A question that comes up without an ask is
            // cancelled this way, and the layers dialog cannot hold up showLayerPage().
            if (shown.isVisible())
                shown.reject();
        });
        dialog().showLayerPage(kSvgMapLayer);
        EXPECT_TRUE(ran);
    }
    static QListWidget* list(TTLayersProp& shown) { return control<QListWidget>(&shown, "cl_svgLayers"); }
    static Names fields(TTLayersProp& shown)
    {
        Names texts;
        // The order the expectations rely on: lower-left corner, upper-right corner, width and
        // height, symbol scale. A set at (200, 100) measuring 40.25 by 20 with scale 1.5 reads
        // 200, 100, 240.2, 120, 40.2, 20, 1.5000.
        for (const char* name : {"tf_svll_x", "tf_svll_y", "tf_svur_x", "tf_svur_y", "tf_svg_w", "tf_svg_h", "tf_svgScale"})
            texts.push_back(textOf(&shown, name));
        return texts;
    }
    static void pressPage(TTLayersProp& shown)
    {
        // Two pixels in from the corner, so that the click lands on the page itself and not on a
        // control.
        QTest::mouseClick(shown.controls(LayersEditor::kSvg).page, Qt::LeftButton, {}, QPoint(2, 2));
    }
};

TEST_F(SvgPageTest, AnSvgFileWaitsForAddWhichAsksItsOriginAndAVgmFileOpensAndFitsTheTerrain)
{
    const std::string drawing = fixturePath() + "/terrain/svg/two_paths.svg";
    const std::string broken = folder() + "/broken.svg";
    // The tag is never closed, so the file exists and can be chosen but cannot be read as a
    // drawing.
    writeBytes(broken, "<svg");
    std::string chosen = drawing;
    std::vector<FileQuery> queries;
    // chosen is captured by reference: assigning to it later changes the file the next browse
    // returns.
    ScriptedFiles files([&](const FileQuery& query) {
        queries.push_back(query);
        return chosen;
    });
    std::vector<int> askedKinds;
    inPage(
        [&](TTLayersProp& shown) {
            EXPECT_EQ(visibleTabs(shown.LayersCtrl), Names{"VectorGraphics"});
            EXPECT_FALSE(usable(&shown, "bt_svgAdd"));
            for (const char* name : {"bt_svgOffsetLL", "bt_svgOffsetUR", "bt_svgResize"})
                EXPECT_FALSE(usable(&shown, name)) << name;
            press(&shown, "tf_svgFnameBrowse");
            // A failed ASSERT leaves only this lambda; inPage() then rejects the dialog and the
            // test body goes on.
            ASSERT_EQ(queries.size(), 1u);
            EXPECT_EQ(queries[0].folder, folder());
            EXPECT_TRUE(map().sets.empty()) << "an SVG file is only put in the field";
            EXPECT_EQ(textOf(&shown, "tf_svgFname"), drawing);
            EXPECT_TRUE(usable(&shown, "bt_svgAdd"));

            // The question opens and is answered by the second lambda before this press returns,
            // so the new set can be checked right after it.
            press(&shown, "bt_svgAdd");
            ASSERT_EQ(map().sets.size(), 1u);
            EXPECT_EQ(rows(list(shown)), Names{"two_paths"});
            EXPECT_EQ(textOf(&shown, "tf_svgFname"), "");
            EXPECT_FALSE(usable(&shown, "bt_svgAdd"));

            chosen = broken;
            press(&shown, "tf_svgFnameBrowse");
            press(&shown, "bt_svgAdd");
            EXPECT_EQ(map().sets.size(), 1u);
            // A failed add keeps the name in the field, unlike a successful one, which clears it.
            // Add is disabled in both cases.
            EXPECT_EQ(textOf(&shown, "tf_svgFname"), broken);
            EXPECT_FALSE(usable(&shown, "bt_svgAdd"));
        },
        [&](TAskProjection& question) {
            // Read before the answer is filled in. It is 99 the second time too, although the
            // first answer was UTM, so an earlier answer does not carry over.
            askedKinds.push_back(question.projection().kind);
            EXPECT_EQ(textOf(&question, "cb_proj"), "Unknown");
            choose(question.cb_proj, "UTM");
            type(&question, "tf_zone", "33");
            choose(question.cb_hemi, "South");
            type(&question, "tf_x", "500000");
            type(&question, "tf_y", "4649776");
            press(&question, "bt_ok");
        });
    // Two entries show that the broken drawing is asked about as well: the origin comes before the
    // attempt to read the file.
    EXPECT_EQ(askedKinds, (std::vector<int>{99, 99}));
    // The answer is the origin: the drawing lies at the UTM position, as flat metres.
    SvgMapRep atZero;
    // The same drawing placed at zero serves as a reference. Subtracting its corner removes the
    // drawing's own offset and leaves the origin alone.
    ASSERT_EQ(atZero.addLayer(drawing.c_str(), WCoord(WC_XYZ, 0, 0, 0)), 1);
    WCoord flat;
    WCoord::convertedTo(flat, WCoord(500000.0, 4649776.0, 33, 'S'), WC_XYZ);
    EXPECT_NEAR(set(0).lowerLeft.x - atZero.sets[0].lowerLeft.x, flat.x, 1e-3);
    EXPECT_NEAR(set(0).lowerLeft.y - atZero.sets[0].lowerLeft.y, flat.y, 1e-3);

    // A ".vgm" file in capitals opens and the terrain takes the map's corners.
    map().close();
    addSvgSet(map(), "quay", 1000, 2000, 400, 200);
    const std::string saved = folder() + "/M.VGM";
    ASSERT_EQ(map().SvgMapDb::save(saved.c_str()), 1);
    // Empties the map after the save, so the "quay" listed below can only have come from the file.
    map().close();
    chosen = saved;
    inPage([&](TTLayersProp& shown) {
        // Browsing alone opens a map file: no Add is pressed and no origin is asked, so inPage()
        // gets no ask here.
        press(&shown, "tf_svgFnameBrowse");
        EXPECT_EQ(rows(list(shown)), Names{"quay"});
        EXPECT_EQ(textOf(&shown, "tf_svgFname"), saved);
        EXPECT_FALSE(usable(&shown, "bt_svgAdd"));
    });
    // The corners are (1000, 2000) and (1400, 2200), which gives the centre (1200, 2100) and a
    // size of 400 by 200 with no margin added.
    EXPECT_DOUBLE_EQ(terrain().centre.x, 1200);
    EXPECT_DOUBLE_EQ(terrain().centre.y, 2100);
    EXPECT_FLOAT_EQ(terrain().worldWidth, 400.0f);
    EXPECT_FLOAT_EQ(terrain().worldHeight, 200.0f);
}

TEST_F(SvgPageTest, ALineShowsItsSetAndTheCommandsActOnItOrOnTheWholeMap)
{
    addSvgSet(map(), "roads", 0, 0, 100, 50);
    addSvgSet(map(), "rivers", 200, 100, 40.25, 20);
    set(1).symbolScale = 1.5f;
    inPage([&](TTLayersProp& shown) {
        EXPECT_EQ(rows(list(shown)), (Names{"roads", "rivers"}));
        // With no line selected the fields describe the whole map, from (0, 0) to (240.25, 120),
        // and the scale is blank because it belongs to a single set. 240.25 is an exact tie at one
        // decimal and shows as 240.2.
        EXPECT_EQ(fields(shown), (Names{"0", "0", "240.2", "120", "240.2", "120", ""}));
        clickRow(list(shown), 1);
        for (const char* name : {"bt_svgOffsetLL", "bt_svgOffsetUR", "bt_svgResize"})
            EXPECT_TRUE(usable(&shown, name)) << name;
        EXPECT_EQ(fields(shown), (Names{"200", "100", "240.2", "120", "40.2", "20", "1.5000"}));
        choose(control<QComboBox>(&shown, "cb_svgCoord"), "LL Decimal");
        // The expected text is worked out from the set itself: changing the coordinate system
        // converts what is shown, here to five decimals, and leaves the set in metres.
        WCoord low;
        WCoord::convertedTo(low, set(1).lowerLeft, WC_LLA);
        EXPECT_EQ(textOf(&shown, "tf_svll_x"), doubleToStr(low.x, 5));
        // Back to metres, because the numbers typed below are meant as X and Y.
        choose(control<QComboBox>(&shown, "cb_svgCoord"), "X-Y");

        // The scale is the set's at once.
        type(&shown, "tf_svgScale", "2.5");
        EXPECT_FLOAT_EQ(set(1).symbolScale, 2.5f);

        // Offset LL of the selected line, then of the whole map.
        type(&shown, "tf_svll_x", "300");
        type(&shown, "tf_svll_y", "400");
        messages.script({{1, 0}});
        press(&shown, "bt_svgOffsetLL");
        expectBox(set(1), 300, 400, 40.25, 20);
        expectBox(set(0), 0, 0, 100, 50);
        // The upper-right x is 300 + 40.25, shown as 340.2. The move has also released the line,
        // so the next Offset LL acts on the whole map.
        EXPECT_EQ(textOf(&shown, "tf_svur_x"), "340.2") << "the map's corners again";
        type(&shown, "tf_svll_x", "-100");
        type(&shown, "tf_svll_y", "0");
        messages.script({{1, 0}});
        press(&shown, "bt_svgOffsetLL");
        // The map's lower-left corner was (0, 0), so the new origin moves both sets by -100: roads
        // to -100, and rivers from 300 to 200, as the check after the resize shows.
        expectBox(set(0), -100, 0, 100, 50);
        // Offset UR without a line asks nothing; Resize of every set.
        press(&shown, "bt_svgOffsetUR");
        type(&shown, "tf_svg_w", "30");
        type(&shown, "tf_svg_h", "60");
        messages.script({{1, 0}});
        press(&shown, "bt_svgResize");
        // Both sets take the typed size of 30 by 60 and keep their own lower-left corners.
        expectBox(set(0), -100, 0, 30, 60);
        expectBox(set(1), 200, 400, 30, 60);
        EXPECT_EQ(messages.shown("question"), (Names{"Question|Move the layer to the new origin?",
                                           "Question|Move SVG database to the new origin?", "Question|Resize all maps?"}));

        // Prune Out asks nothing; a press on the page shows the map and disables the set's commands.
        terrain().setSize(1000.0f, 1000.0f);
        // The terrain reaches from -500 to 500 both ways. Rivers, at 200 to 230 by 400 to 460, lie
        // inside it, so pruning keeps their rectangle.
        press(&shown, "bt_svgPrune");
        EXPECT_EQ(set(1).countOf(kSvgRect), 1);
        // A line is selected first so that the press on the page has a selection to release.
        clickRow(list(shown), 0);
        pressPage(shown);
        EXPECT_FALSE(usable(&shown, "bt_svgOffsetLL"));
        EXPECT_EQ(textOf(&shown, "tf_svgScale"), "");

        // Stretch to Terrain.
        messages.script({{1, 0}});
        press(&shown, "bt_svgStretch");
        // Each set is stretched by itself to fill the terrain, so both end with the same box; the
        // map is not scaled as a whole.
        expectBox(set(0), -500, -500, 1000, 1000);
        expectBox(set(1), -500, -500, 1000, 1000);

        // A ticked flag reaches the map before OK.
        press(&shown, "cb_vgText");
        EXPECT_EQ(map().ignore[SvgMapRep::kText], 1);
        EXPECT_EQ(map().ignore[SvgMapRep::kPath], 0);

        // Delete the selected line's set.
        clickRow(list(shown), 0);
        press(&shown, "bt_svgDel");
        EXPECT_EQ(rows(list(shown)), Names{"rivers"});
    });
}

TEST_F(SvgPageTest, ResizeTerrainNeedsTenMetresAndLatitudeLongitudeCornersResizeInMetres)
{
    addSvgSet(map(), "pier", 100, 100, 9, 0);
    inPage([&](TTLayersProp& shown) {
        // The only set is 9 wide and 0 high, less than ten metres, so the command leaves the
        // terrain at its width of 10000.
        press(&shown, "bt_svgBound");
        EXPECT_FLOAT_EQ(terrain().worldWidth, 10000.0f) << "corners 9 m apart";

        addSvgSet(map(), "dock", 100, 100, 400, 300);
        // The set was added straight to the map, behind the dialog's back. Apply brings the list
        // up to date so that row 1 can be clicked.
        press(&shown, "btn_Apply");
        clickRow(list(shown), 1);
        choose(control<QComboBox>(&shown, "cb_svgCoord"), "Lat-Lon");
        // The new upper-right corner is measured from the dock's lower-left corner at (100, 100),
        // so the set should become 500 by 200.
        WCoord corner(WC_XYZ, 100 + 500, 100 + 200, 0);
        corner.convert(WC_LLA);
        // After the conversion x holds the latitude and y the longitude, each written in its own
        // text form.
        type(&shown, "tf_svur_x", latToText(corner.x, 1));
        type(&shown, "tf_svur_y", lonToText(corner.y, 1));
        messages.script({{1, 0}});
        press(&shown, "bt_svgOffsetUR");
        EXPECT_EQ(messages.shown("question"), Names{"Question|Extend the layer to the new corner?"});
        // The corner has been through rounded text and back, hence the tolerance of 0.1 metre.
        EXPECT_NEAR(set(1).getWidth(), 500, 0.1);
        EXPECT_NEAR(set(1).getHeight(), 200, 0.1);

        press(&shown, "bt_svgBound");
        // The pier ends at 109 and the dock at 600, so the map runs from 100 to 600: 500 wide,
        // centred on 350.
        EXPECT_NEAR(terrain().worldWidth, 500, 0.1);
        EXPECT_NEAR(terrain().centre.x, 350, 0.1);
    });
}

TEST_F(SvgPageTest, SaveAsksBeforeReplacingTheFileAndEditLayersTakesClicksWhileTheDialogStaysOpen)
{
    addSvgSet(map(), "roads", 0, 0, 100, 50);
    const std::string target = folder() + "/fit.vgm";
    // The file must exist beforehand, or there would be nothing to overwrite and no question.
    writeBytes(target, "old\n");
    inPage([&](TTLayersProp& shown) {
        // A bare name is enough: the save puts it in the map folder and adds the ".vgm" ending.
        type(&shown, "tf_svgFname", "fit");
        messages.script({{0, 0}});
        QTest::mouseClick(control<QToolButton>(&shown, "bt_svgSave"), Qt::LeftButton);
        EXPECT_EQ(fileBytes(target), "old\n");
        messages.script({{1, 0}});
        QTest::mouseClick(control<QToolButton>(&shown, "bt_svgSave"), Qt::LeftButton);
        EXPECT_NE(fileBytes(target), "old\n");
        // Messages add up over both saves: two questions, but one "saved" notice, since the first
        // answer was No.
        EXPECT_EQ(messages.shown("question"),
                  (Names{"Warning|Overwrite existing database?", "Warning|Overwrite existing database?"}));
        EXPECT_EQ(messages.shown("inform"), Names{"Done|SvgMap Database saved!"});

        auto* form = dynamic_cast<TSvgMapProp*>(DialogRegistry::startupFormOf("TSvgMapProp"));
        ASSERT_NE(form, nullptr);
        BlockWatch watch;
        // Installed before the press, so that a block sent while the form opens is seen.
        form->installEventFilter(&watch);
        press(&shown, "bt_svgEdit");
        QApplication::processEvents();
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->isModal());
        EXPECT_TRUE(shown.isVisible());
        // A modal dialog shuts off other windows but not its own children. Making the form a child
        // of the layers dialog is what lets it take clicks while that dialog stays modal.
        EXPECT_EQ(form->parentWidget(), &shown);
        EXPECT_FALSE(watch.blocked);
        EXPECT_EQ(rows(form->svgList), Names{"roads"});
        QTest::mouseClick(form->bt_offsetUp, Qt::LeftButton);
        // The default offset of 10 reaches the shared map at once, with the layers dialog still
        // open.
        expectBox(set(0), 0, 10, 100, 50);
        form->removeEventFilter(&watch);
    });
    // Back with the main window once the layers dialog closed, still shown.
    auto* form = dynamic_cast<TSvgMapProp*>(DialogRegistry::startupFormOf("TSvgMapProp"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->parentWidget(), &main());
    // Qt hides a window when its parent changes, so staying visible means the form was shown again
    // after the move.
    EXPECT_TRUE(form->isVisible());
    // The backup from the form's opening has survived the change of parent: Cancel takes roads
    // from y 10 back to 0.
    press(form, "btn_Cancel");
    expectBox(set(0), 0, 0, 100, 50);
}

// Sets added that no ".vgm" holds are asked about once at the dialog's OK and once at File >
// Save; Yes writes the map under the scenario's name, and the reopened database holds the set.
TEST_F(SvgPageTest, SetsNoVgmHoldsAreAskedAboutAtOkAndAtTheSaveWhichKeepsThemOnYes)
{
    const std::string drawing = fixturePath() + "/terrain/svg/shapes.svg";
    ScriptedFiles files([&](const FileQuery&) { return drawing; });
    const Names asked{"Question|The vector map holds sets no file holds.\nSave the vector map?"};
    inPage(
        [&](TTLayersProp& shown) {
            press(&shown, "tf_svgFnameBrowse");
            press(&shown, "bt_svgAdd");
            // No at the dialog's OK writes nothing and still closes the dialog; the set stays in
            // the map, as checked below.
            messages.script({{0, 0}});
            press(&shown, "btn_OK");
        },
        [](TAskProjection& question) { press(&question, "bt_ok"); });
    EXPECT_EQ(messages.shown("question"), asked);
    ASSERT_EQ(map().sets.size(), 1u);
    // Position and size are copied out now, because reopening the database replaces the set that
    // set(0) refers to.
    const WCoord low = set(0).lowerLeft;
    const double width = set(0).getWidth();
    const double height = set(0).getHeight();

    // Earlier messages are dropped so that the comparison with asked covers this save alone.
    messages.messages.clear();
    messages.script({{1, 0}});
    // The question comes again because the No above left the set without a file. This time the
    // scripted 1 is Yes.
    ASSERT_TRUE(main().sl_savedbClick());
    EXPECT_EQ(messages.shown("question"), asked);
    EXPECT_TRUE(std::filesystem::exists(folder() + "/Alpha.vgm"));
    messages.messages.clear();
    // No reply is scripted: with the set now in a file, the second save must go through without
    // asking.
    ASSERT_TRUE(main().sl_savedbClick());
    EXPECT_TRUE(messages.shown("question").empty()) << "the file holds the set";

    ASSERT_EQ(main().openDatabase(dbFile("A").c_str(), 1), 1);
    // The reopened database has its own scenario objects, so currentScenario is looked up again
    // before map() is used.
    currentScenario = database().getScenario("Alpha");
    ASSERT_NE(currentScenario, nullptr);
    ASSERT_NE(currentScenario->terrain, nullptr);
    ASSERT_EQ(map().sets.size(), 1u);
    EXPECT_EQ(set(0).name, "shapes");
    expectBox(set(0), low.x, low.y, width, height);
    // Removes the saved map so that no later test finds one under this scenario's name.
    std::filesystem::remove(folder() + "/Alpha.vgm");
}

} // namespace
