// The OpenFlight and wire-frame pages of the terrain layers dialog on the real main window: the
// records listed with their size, header and options, the levels of detail, the chosen wire
// frame's texture and mode, and the terrain fitted to the layers.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "core/forms/ModalRunner.h"
#include "editors/terrain/forms/TTLayersProp.h"
#include "tests/editors/terrain/WireFrameFixture.h"
#include "tests/terrain/FltFile.h"
#include "DialogControls.h"
#include "MapPane.h"
#include "TestFiles.h"

namespace {

using Names = std::vector<std::string>;

constexpr const char* kCoordinates[] = {"tf_oll_x", "tf_oll_y",     "tf_our_x",
                                        "tf_our_y", "tf_opf_width", "tf_opf_height"};
constexpr const char* kWireLod[] = {"tb_wfLod", "lb_wfLod", "lb_wfMin", "lb_wfMax"};

class ModelPagesTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        std::filesystem::create_directories(folder());
    }
    void TearDown() override
    {
        for (const char* name : {"TOpenFltProp", "TOpenFltHdr", "TWireFrameProp"})
            if (QDialog* form = DialogRegistry::startupFormOf(name))
                form->hide();
        if (dialog().isVisible())
            dialog().reject();
        MapPaneTest::TearDown();
    }

    TTLayersProp& dialog() { return main().TLayersProp(); }
    OpenFltRep& openFlt() { return terrain().openFlight; }
    WireFrameRep& wire() { return terrain().wireFrame; }
    std::string folder() { return std::string(getDataDir()) + "/OpenFlt"; }
    // Acts in the dialog while it shows the page of the layer kind modally; other modal
    // windows are recorded by their caption and closed.
    void inPage(int kind, const std::function<void(TTLayersProp&)>& act)
    {
        bool ran = false;
        ScriptedModals script([&](QDialog& shown) {
            if (&shown == &dialog()) {
                ran = true;
                act(dialog());
            } else {
                modals.push_back(latin1(shown.windowTitle()));
            }
            if (shown.isVisible())
                shown.reject();
        });
        dialog().showLayerPage(kind);
        EXPECT_TRUE(ran);
    }
    // A generated OpenFlight file of the data folder, a square from (x0, y0) of the side.
    std::string fltFile(const char* name, double x0, double y0, double side)
    {
        FltFile file;
        file.header(OpenFltHeader{})
            .palette({{x0, y0, 10}, {x0 + side, y0, 10}, {x0 + side, y0 + side, 12}, {x0, y0 + side, 12}});
        file.face({8, 48, 88, 128});
        const std::string path = folder() + "/" + name + ".flt";
        writeBytes(path, file.bytes);
        return path;
    }
    void openRecords(std::initializer_list<const char*> names)
    {
        double x = 0.0;
        for (const char* name : names) {
            ASSERT_EQ(openFlt().open(fltFile(name, x, 0.0, 100.0).c_str()), 1) << name;
            x += 200.0;
        }
    }
    static QListWidget* list(TTLayersProp& shown, const char* name) { return control<QListWidget>(&shown, name); }
    static std::vector<std::string> texts(TTLayersProp& shown, std::initializer_list<const char*> names)
    {
        std::vector<std::string> found;
        for (const char* name : names)
            found.push_back(textOf(&shown, name));
        return found;
    }

    Names modals;
};

TEST_F(ModelPagesTest, TheOpenFlightBarShowsTheLevelOfDetailAndAutomaticReprojects)
{
    openRecords({"east", "west"});
    openFlt().setLod(20);
    openFlt().autoLod = 0;
    inPage(kOpenFltLayer, [&](TTLayersProp& shown) {
        auto* bar = control<QScrollBar>(&shown, "sb_openfltLOD");
        EXPECT_EQ(bar->value(), 81);
        EXPECT_FALSE(checked(&shown, "cb_openfltAutoLOD"));
        EXPECT_TRUE(bar->isEnabled());
        EXPECT_EQ(rows(list(shown, "cl_opfLayers")), (Names{"east", "west"}));

        bar->setValue(51);
        EXPECT_EQ(openFlt().lod, 50);
        for (const OpenFltLayer& record : openFlt().records)
            EXPECT_EQ(record.lod, 50);
        bar->setValue(81);
        EXPECT_EQ(openFlt().lod, 20);
        EXPECT_EQ(openFlt().records[1].lod, 20);
        EXPECT_FALSE(checked(&shown, "cb_openfltAutoLOD"));

        // "Automatic" reprojects for the zoom and the bar gives way.
        press(&shown, "cb_openfltAutoLOD");
        EXPECT_EQ(openFlt().autoLod, 1);
        OpenFltDb zoomed = openFlt();
        zoomed.reproject(terrain().getZoom(), 1116);
        EXPECT_EQ(openFlt().lod, zoomed.lod);
        for (const char* name : {"sb_openfltLOD", "lb_openfltLOD", "lb_openfltLODmin", "lb_openfltLODmax"})
            EXPECT_FALSE(usable(&shown, name)) << name;
        bar->setValue(31);
        EXPECT_FALSE(checked(&shown, "cb_openfltAutoLOD"));
        EXPECT_EQ(openFlt().autoLod, 0);
        EXPECT_TRUE(usable(&shown, "sb_openfltLOD"));
    });
}

TEST_F(ModelPagesTest, TheOpenFlightSizeAndCornersFollowTheChosenRecord)
{
    inPage(kOpenFltLayer, [&](TTLayersProp& shown) {
        for (const char* name : kCoordinates)
            EXPECT_EQ(textOf(&shown, name), "") << name;
    });
    openRecords({"hangar", "tower"});
    OpenFltLayer& hangar = openFlt().records[0];
    hangar.lowerLeft = WCoord(WC_XYZ, 100.7, 20.0, 0.0);
    hangar.upperRight = WCoord(WC_XYZ, 350.2, 95.5, 0.0);
    inPage(kOpenFltLayer, [&](TTLayersProp& shown) {
        EXPECT_EQ(texts(shown, {"tf_our_x", "tf_opf_width", "tf_opf_height"}), (Names{"300", "300", "100"}))
            << "the layer";
        clickRow(list(shown, "cl_opfLayers"), 0);
        EXPECT_EQ(texts(shown, {"tf_oll_x", "tf_our_x", "tf_opf_width", "tf_opf_height"}),
                  (Names{"100.7", "350.2", "249", "75"}));

        press(&shown, "bt_clearOpenFlt");
        EXPECT_TRUE(openFlt().records.empty());
        EXPECT_TRUE(rows(list(shown, "cl_opfLayers")).empty());
        EXPECT_EQ(textOf(&shown, "tf_openfltFname"), "");
        for (const char* name : kCoordinates)
            EXPECT_EQ(textOf(&shown, name), "") << name;
    });
}

TEST_F(ModelPagesTest, TheOpenFlightBoxesAreStoredByApply)
{
    openRecords({"one"});
    const struct {
        bool hidden;
        bool selectable;
        bool movable;
    } cases[] = {{true, false, true}, {false, true, false}, {true, true, true}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hidden << c.selectable << c.movable);
        openFlt().hidden = !c.hidden;
        openFlt().selectable = !c.selectable;
        openFlt().movable = !c.movable;
        inPage(kOpenFltLayer, [&](TTLayersProp& shown) {
            EXPECT_EQ(checked(&shown, "cb_opfSelectable"), !c.selectable);
            EXPECT_EQ(checked(&shown, "cb_opfMoveable"), !c.movable);
            for (const char* name : {"cb_openfltHide", "cb_opfSelectable", "cb_opfMoveable"})
                press(&shown, name);
            EXPECT_EQ(openFlt().selectable, c.selectable ? 0 : 1) << "stored by Apply only";
            press(&shown, "btn_Apply");
        });
        EXPECT_EQ(openFlt().hidden, c.hidden ? 1 : 0);
        EXPECT_EQ(openFlt().selectable, c.selectable ? 1 : 0);
        EXPECT_EQ(openFlt().movable, c.movable ? 1 : 0);
    }
}

TEST_F(ModelPagesTest, SeeHeaderShowsTheFirstSelectedRecordAndBoundTerrainFitsTheLayer)
{
    openRecords({"alpha", "beta"});
    openFlt().lowerLeft = WCoord(WC_XYZ, 300.0, 0.0, 7.0);
    openFlt().upperRight = WCoord(WC_XYZ, -100.0, 200.0, 3.0);
    openFlt().autoLod = 1;
    openFlt().setLod(42);
    inPage(kOpenFltLayer, [&](TTLayersProp& shown) {
        press(&shown, "bt_opfHdr");
        EXPECT_FALSE(usable(&shown, "bt_opfHdr")) << "no line selected";
        EXPECT_TRUE(modals.empty());

        clickRow(list(shown, "cl_opfLayers"), 1);
        EXPECT_TRUE(usable(&shown, "bt_opfHdr"));
        press(&shown, "bt_opfHdr");
        EXPECT_EQ(modals, Names{"beta"});
        QListWidget* lines = list(shown, "cl_opfLayers");
        clickRow(lines, 0);
        QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(lines->item(0)).center());
        QApplication::processEvents();
        EXPECT_EQ(modals, (Names{"beta", "alpha"}));

        press(&shown, "bt_opfBound");
        EXPECT_DOUBLE_EQ(terrain().centre.x, 100.0);
        EXPECT_DOUBLE_EQ(terrain().centre.y, 100.0);
        EXPECT_DOUBLE_EQ(terrain().centre.z, 3.0);
        EXPECT_FLOAT_EQ(terrain().worldWidth, 400.0f);
        EXPECT_FLOAT_EQ(terrain().worldHeight, 200.0f);
        EXPECT_EQ(openFlt().lod, 42) << "not reprojected";

        press(&shown, "bt_opfEdit");
        EXPECT_TRUE(DialogRegistry::isShown("TOpenFltProp"));
    });
}

TEST_F(ModelPagesTest, AChosenOpenFlightFileIsOpenedAndGivesTheTerrainItsCorners)
{
    const std::string chosen = fltFile("site", 1000.0, 2000.0, 500.0);
    std::vector<FileQuery> queries;
    ScriptedFiles files([&](const FileQuery& query) {
        queries.push_back(query);
        return chosen;
    });
    inPage(kOpenFltLayer, [&](TTLayersProp& shown) {
        press(&shown, "tf_openfltFnameBrowse");
        ASSERT_EQ(queries.size(), 1u);
        EXPECT_EQ(queries[0].folder, folder());
        ASSERT_EQ(openFlt().records.size(), 1u);
        EXPECT_EQ(rows(list(shown, "cl_opfLayers")), Names{"site"});
        WCoord lowerLeft;
        WCoord upperRight;
        terrain().getCorners(lowerLeft, upperRight);
        lowerLeft.convert(WC_XYZ);
        upperRight.convert(WC_XYZ);
        EXPECT_NEAR(lowerLeft.x, 1000.0, 1e-3);
        EXPECT_NEAR(lowerLeft.y, 2000.0, 1e-3);
        EXPECT_NEAR(upperRight.x, 1500.0, 1e-3);
        EXPECT_NEAR(upperRight.y, 2500.0, 1e-3);
        EXPECT_EQ(textOf(&shown, "tf_opf_width"), "500");
    });
}

TEST_F(ModelPagesTest, TheWireFrameBarStoresElevenLessItsPositionAndThePixelsAreTypedIntoTheLayer)
{
    fillThreeFrames(wire());
    wire().lod = 3;
    wire().autoLod = 0;
    inPage(kWireFrameLayer, [&](TTLayersProp& shown) {
        auto* bar = control<QSlider>(&shown, "tb_wfLod");
        EXPECT_EQ(bar->value(), 8);
        EXPECT_EQ(bar->minimum(), 1);
        EXPECT_EQ(bar->maximum(), 10);
        for (const char* name : kWireLod)
            EXPECT_TRUE(usable(&shown, name)) << name;
        const struct {
            int position;
            int lod;
        } cases[] = {{1, 10}, {10, 1}, {5, 6}};
        for (const auto& c : cases) {
            bar->setValue(c.position);
            EXPECT_EQ(wire().lod, c.lod) << c.position;
        }

        clickRow(list(shown, "cl_wfLayers"), 0);
        press(&shown, "cb_wfAutoLod");
        for (const char* name : kWireLod)
            EXPECT_FALSE(usable(&shown, name)) << name;
        EXPECT_EQ(bar->value(), 5) << "back at the layer's level";

        // Each key release writes the pixel size.
        clickRow(list(shown, "cl_wfLayers"), 1);
        QLineEdit* pixels = control<QLineEdit>(&shown, "tf_wpixels");
        pixels->clear();
        QTest::keyClicks(pixels, QStringLiteral("25"));
        EXPECT_EQ(wire().minPixels, 25);

        EXPECT_EQ(wire().autoLod, 0) << "the box is stored by Apply";
        press(&shown, "btn_Apply");
        EXPECT_EQ(wire().autoLod, 1);
        EXPECT_EQ(wire().lod, 6);
    });
}

TEST_F(ModelPagesTest, AClickedWireFrameShowsItsTextureAndModeAndTheModeIsNotChangedByAClick)
{
    fillThreeFrames(wire());
    const struct {
        int row;
        const char* texture;
        bool hidden;
        int mode;
        bool pixels;
    } cases[] = {{0, "tex/mesh.tga", false, 0, false}, {1, "quad_tex", true, 1, true}, {2, "", true, -1, false}};
    wire().autoLod = 0;
    inPage(kWireFrameLayer, [&](TTLayersProp& shown) {
        for (const char* name : {"cb_wfTex", "rg_wfMode", "tf_wpixels", "cb_wfAutoLod"})
            EXPECT_FALSE(usable(&shown, name)) << name;
        QListWidget* lines = list(shown, "cl_wfLayers");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.row);
            clickRow(lines, c.row);
            EXPECT_TRUE(usable(&shown, "cb_wfTex"));
            EXPECT_TRUE(usable(&shown, "rg_wfMode"));
            EXPECT_EQ(textOf(&shown, "tf_wfTex"), c.texture);
            EXPECT_EQ(checked(&shown, "cb_wfTex"), c.hidden);
            for (int item = 0; item < 2; ++item)
                EXPECT_EQ(checked(&shown, ("rg_wfMode" + std::to_string(item)).c_str()), item == c.mode);
            for (const char* name : {"lb_wpixels", "tf_wpixels", "ut_wpixels"})
                EXPECT_EQ(usable(&shown, name), c.pixels) << name;

            const int other = c.mode == 0 ? 1 : 0;
            press(&shown, ("rg_wfMode" + std::to_string(other)).c_str());
            for (int item = 0; item < 2; ++item)
                EXPECT_EQ(checked(&shown, ("rg_wfMode" + std::to_string(item)).c_str()), item == c.mode);
        }
        EXPECT_EQ(wire().frames[1].textureMode, WireFrame::kQuadTree);
        EXPECT_EQ(wire().frames[0].rows(), 3);

        // "Temporary Hide" at once.
        clickRow(lines, 0);
        press(&shown, "cb_wfTex");
        EXPECT_EQ(wire().frames[0].textureShown, 0);
        press(&shown, "cb_wfTex");
        EXPECT_EQ(wire().frames[0].textureShown, 1);

        // "Bound Terrain": the layer's area at its lower altitude.
        press(&shown, "bt_wfBounds");
        WCoord lowerLeft;
        WCoord upperRight;
        terrain().getCorners(lowerLeft, upperRight);
        lowerLeft.convert(WC_XYZ);
        upperRight.convert(WC_XYZ);
        EXPECT_NEAR(lowerLeft.x, 0.0, 1e-3);
        EXPECT_NEAR(upperRight.x, 1500.0, 1e-3);
        EXPECT_NEAR(upperRight.y, 1800.0, 1e-3);
        EXPECT_DOUBLE_EQ(terrain().centre.z, wire().lowerLeft.z);

        // "Clear" also ends the automatic LOD.
        EXPECT_TRUE(usable(&shown, "cb_wfAutoLod"));
        press(&shown, "cb_wfAutoLod");
        ASSERT_TRUE(checked(&shown, "cb_wfAutoLod"));
        press(&shown, "bt_clearWFrame");
        EXPECT_TRUE(wire().frames.empty());
        EXPECT_TRUE(rows(lines).empty());
        EXPECT_FALSE(checked(&shown, "cb_wfAutoLod"));
        EXPECT_EQ(textOf(&shown, "tf_wfTex"), "");
        EXPECT_EQ(textOf(&shown, "tf_wframeFname"), "");
        EXPECT_FALSE(usable(&shown, "cb_wfTex"));
    });
}

} // namespace
