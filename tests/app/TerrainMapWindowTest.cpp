/*
 * Simulated mouse presses on the map and on the diagram pane's terrain page check which dialog,
 * query window or error follows. The fixture binds layer slots 0 and 2 and names a file for each
 * of the two layers; a test then sets the slots' hit areas or paints the page and clicks its
 * icons. Modal dialogs are rejected as soon as they show, and the page of the layers dialog is
 * noted first, so a test can read the result once the click returns. The icon list is shared
 * state: the page must be painted before an icon can be looked up.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "TestPaths.h"
#include "app/shell/DialogRegistry.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "editors/terrain/ShapeQuery.h"
#include "editors/terrain/forms/TTLayersProp.h"
#include "launch/DiagramOffset.h"
#include "plugins/Plugin.h"
#include "terrain/TerrainPage.h"
#include "workspace/InteractionState.h"
#include "MapPane.h"
#include "tests/support/LayerSlots.h"

namespace {

using layer_slots::hitAreas;

class TerrainMapWindowTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        layer_slots::bind(database().plugins, {0, 2});
        currentScenario->mapFocus = ScnRep::kFocusTerrain;
        terrain().raster.file = "tiles.map";
        terrain().arcInfo.file = "roads.geo";
        scenario_ = currentScenario;
    }
    void TearDown() override
    {
        // One test ends with no current scenario, so the pointer saved in SetUp is put back before
        // the rest of the teardown runs.
        currentScenario = scenario_;
        // Undoes the binding of slots 0 and 2 made in SetUp; a slot added to that list needs a
        // line here too.
        database().plugins.calls[0].bindFunction(nullptr);
        database().plugins.calls[2].bindFunction(nullptr);
        terrain().closeAll();
        // A click on the page's terrain icon leaves this dialog open after it returns, so it is
        // closed here if a form exists.
        if (QDialog* form = DialogRegistry::startupFormOf("TTerrainProp"))
            form->reject();
        terrainPageIcons.clear();
        MapPaneTest::TearDown();
    }
    // The middle of the page's icon with that answer, in diagram pane pixels.
    QPoint iconOnPage(int answer)
    {
        // Icon corners are page coordinates, so the pane's offset is added to reach the pixel:
        // corners 100 and 140 with an offset of 10 give 130.
        for (const TerrainPageIcon& icon : terrainPageIcons)
            if (icon.answer == answer)
                return {(icon.x0 + icon.x1) / 2 + getDiagOffsetX(), (icon.y0 + icon.y1) / 2 + getDiagOffsetY()};
        ADD_FAILURE() << "no icon " << answer;
        // ADD_FAILURE does not stop the test, so a point is still returned, one outside the pane.
        return {-100, -100};
    }
    // The page as a click on the scenario's "Terrain" node shows it.
    void showTerrainPage()
    {
        main().designTree->treeDirtyFlags[DesignTree::kScenarios] = 1;
        main().refreshAll();
        route(nodeOfKind(kTerrainNode));
        ASSERT_EQ(diagramMode, kTerrainNode);
        // Wide enough for the diagram pane to show the whole row.
        area()->resize(1250, 200);
        // grab() paints the pane before it returns, and the icon count below is checked on that
        // painting. A failed ASSERT here leaves only this helper, not the calling test.
        const QImage page = area()->grab().toImage();
        ASSERT_FALSE(page.isNull());
        std::filesystem::create_directories(std::filesystem::path(testPath("TERRAIN_PAGE_FILE")).parent_path());
        EXPECT_TRUE(page.save(QString::fromStdString(testPath("TERRAIN_PAGE_FILE"))));
        ASSERT_EQ(terrainPageIcons.size(), 11u);
    }

    // The pages the layers dialog was shown on since the last call, each showing closed at once.
    std::vector<int> layerPagesShown()
    {
        std::vector<int> pages;
        pages.swap(layerPages_);
        return pages;
    }

    static constexpr int kTerrainNode = 1056;
    ScnRep* scenario_ = nullptr;
    std::vector<int> layerPages_;
    // Declared after layerPages_, so it is destroyed before the vector it writes to. Dialogs are
    // told apart by address: the layers dialog has its page noted, others are just rejected.
    ScriptedModals modals_{[this](QDialog& shown) {
        if (&shown == &main().TLayersProp())
            layerPages_.push_back(main().TLayersProp().page());
        shown.reject();
    }};
};

TEST_F(TerrainMapWindowTest, AClickOnALayerOpensItsPageAndAnArcInfoHitItsQuery)
{
    // The two areas do not touch: (120, 120) falls in slot 0, (220, 120) in slot 2, and (400, 300)
    // in neither.
    hitAreas()[0] = {100, 100, 140, 140};
    hitAreas()[2] = {200, 100, 240, 140};

    QDialog* queryWindow = DialogRegistry::startupFormOf("TAifQuery");
    ASSERT_NE(queryWindow, nullptr);
    clickMap(main(), at(120, 120));
    EXPECT_EQ(layerPagesShown(), std::vector<int>{kRasterLayer});
    EXPECT_EQ(ShapeQuery::shown(), nullptr);
    EXPECT_FALSE(queryWindow->isVisible());

    clickMap(main(), at(220, 120));
    EXPECT_TRUE(layerPagesShown().empty());
    EXPECT_EQ(ShapeQuery::shown(), &terrain().arcInfo.queryRecord);
    EXPECT_TRUE(queryWindow->isVisible());
    const WCoord point = terrain().toWorld(220, 120);
    // The record holds the world position of the press, not its pixel.
    EXPECT_EQ(terrain().arcInfo.queryRecord.position.x, point.x);
    EXPECT_EQ(terrain().arcInfo.queryRecord.position.y, point.y);

    // A press on no layer closes the query window.
    clickMap(main(), at(400, 300));
    EXPECT_EQ(ShapeQuery::shown(), nullptr);
    EXPECT_FALSE(queryWindow->isVisible());
    EXPECT_TRUE(layerPagesShown().empty());

    // The 3-D editor view takes its presses itself.
    main().mainDraw.viewMode = Draw::kEditorView;
    // Earlier presses left calls in the record, so it is emptied first. The same pixel hit slot 0
    // above; in this view mode it must cause no call with code 1.
    layer_slots::calls().clear();
    clickMap(main(), at(120, 120));
    EXPECT_TRUE(std::none_of(layer_slots::calls().begin(), layer_slots::calls().end(), [](auto call) { return call.code == 1; }));
    EXPECT_TRUE(layerPagesShown().empty());
}

TEST_F(TerrainMapWindowTest, TheTerrainPageOpensTheLayersPageAndTheTerrainDialog)
{
    showTerrainPage();
    QTest::mouseClick(area(), Qt::LeftButton, {}, iconOnPage(kElevationLayer));
    EXPECT_EQ(layerPagesShown(), std::vector<int>{kElevationLayer});
    EXPECT_TRUE(messages.messages.empty());

    QTest::mouseClick(area(), Qt::LeftButton, {}, iconOnPage(kTerrainIcon));
    EXPECT_TRUE(DialogRegistry::isShown("TTerrainProp"));

    // The icon list still holds the page painted earlier, so the same icon is found and clicked;
    // only the missing scenario changes the outcome from a dialog to an error.
    currentScenario = nullptr;
    QTest::mouseClick(area(), Qt::LeftButton, {}, iconOnPage(kElevationLayer));
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Scenario|Forbidden without any Scenario defined"});
    EXPECT_TRUE(layerPagesShown().empty());
}

} // namespace
