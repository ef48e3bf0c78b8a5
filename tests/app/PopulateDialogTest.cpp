#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ProgressRecorder.h"
#include "core/RandomSource.h"
#include "model/scenario/forms/TPopulateProp.h"
#include "plugins/ScnFeatures.h"
#include "MapPane.h"
#include "TestFeature.h"

namespace {

// The populate dialog on the shown scenario, with the entity "Tank" selected at altitude 37.5.
class PopulateDialogTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        tank = entityAt("Tank", 20, 20);
        tank->rec->setZ(37.5);
        tank->select(1);
    }
    TPopulateProp& dialog() { return main().populateProp(); }
    void choose(int shape)
    {
        dialog().cb_shape->setCurrentIndex(shape);
        emit dialog().cb_shape->activated(shape);
    }
    void populate(const char* target)
    {
        dialog().tf_tpop->setText(QString::fromLatin1(target));
        QTest::mouseClick(dialog().bt_done, Qt::LeftButton);
    }
    // The scenario's entities made after the source, in list order.
    std::vector<EntRep*> copies() const
    {
        std::vector<EntRep*> made;
        for (EntRep* entity : currentScenario->entities)
            if (entity != tank)
                made.push_back(entity);
        return made;
    }
    // The area ready for Populate, as the map's drawing leaves it.
    void areaReady(int shape, float ax, float ay, float bx, float by)
    {
        main().MM_PopulateClick(nullptr);
        choose(shape);
        dialog().state = TPopulateProp::kAreaReady;
        dialog().ax = ax;
        dialog().ay = ay;
        dialog().bx = bx;
        dialog().by = by;
        dialog().activate();
    }
    // A special zone of the name and parts in the scenario's "Special_Zones" manager.
    void installZone(const char* name, std::vector<ZonePart> parts)
    {
        zones_.addFeature(new TestZone(name, std::move(parts)));
        currentScenario->features.addManager(&zones_);
    }
    void TearDown() override
    {
        currentScenario->features.managers.clear();
        dialog().close();
        MapPaneTest::TearDown();
    }

    EntRep* tank = nullptr;
    TestFeatureMgr zones_{"Special_Zones", TestZone::kKind, 4};
};

TEST_F(PopulateDialogTest, ASegmentDrawnOnTheMapIsFilledWithClonesAtEqualSpacing)
{
    main().MM_PopulateClick(nullptr);
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().cb_shape->currentIndex(), TPopulateProp::kRectangle);
    EXPECT_EQ(dialog().lb_nbent->text(), QStringLiteral("1"));
    choose(TPopulateProp::kSegment);
    EXPECT_EQ(dialog().state, TPopulateProp::kShapeChosen);

    QTest::mouseClick(dialog().bt_defshape, Qt::LeftButton);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(workspace.mapPick.state, 2);
    EXPECT_EQ(workspace.mapPick.requester, 944);
    EXPECT_EQ(workspace.mapPick.dialog, &dialog());

    dragOnMap(main(), Qt::LeftButton, {at(100, 50), at(180, 90), at(300, 150)});
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().state, TPopulateProp::kAreaReady);
    EXPECT_EQ(workspace.mapPick.state, 0);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(dialog().ax, 100.0f);
    EXPECT_EQ(dialog().ay, 50.0f);
    EXPECT_EQ(dialog().bx, 300.0f);
    EXPECT_EQ(dialog().by, 150.0f);
    EXPECT_EQ(tank->selected, 1) << "drawing the area keeps the selection";
    ASSERT_TRUE(dialog().bt_done->isEnabled());

    ScopedRandomSource random([] { return 7; });
    populate("4");
    const std::vector<EntRep*> made = copies();
    ASSERT_EQ(made.size(), 4u);
    std::vector<std::pair<double, double>> placed;
    for (const EntRep* copy : made) {
        placed.emplace_back(copy->rec->x(), copy->rec->y());
        EXPECT_EQ(copy->selected, 0) << copy->name;
        EXPECT_EQ(copy->rec->z(), 37.5) << copy->name;
        EXPECT_EQ(copy->isNew, 0) << copy->name;
        EXPECT_EQ(std::strncmp(copy->name, "Tank", 4), 0) << copy->name;
    }
    std::vector<std::pair<double, double>> expected;
    for (int k = 1; k <= 4; ++k)
        expected.emplace_back(terrain().toWorldX(100 + 50 * k), terrain().toWorldY(50 + 25 * k));
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, expected);
    EXPECT_TRUE(std::is_sorted(currentScenario->entities.begin(), currentScenario->entities.end(),
                               [](const EntRep* a, const EntRep* b) { return std::strcmp(a->name, b->name) < 0; }));
    EXPECT_EQ(dialog().state, TPopulateProp::kIdle);
    EXPECT_EQ(dialog().bt_cancel->text(), QStringLiteral("Close"));
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().lb_nbent->text(), QStringLiteral("1")) << "the copies are not selected";

    QTest::mouseClick(dialog().bt_defshape, Qt::LeftButton);
    dragOnMap(main(), Qt::LeftButton, {at(10, 10), at(40, 40)});
    populate("2");
    EXPECT_EQ(copies().size(), 6u);
    for (const EntRep* copy : copies())
        EXPECT_EQ(std::strncmp(copy->name, "Tank", 4), 0) << copy->name;
}

TEST_F(PopulateDialogTest, EachShapePlacesItsCopiesByItsRule)
{
    installZone("Turned", {{ZonePart::kRectangle, 1000.0, 2000.0, float(M_PI / 2), 10.0f, 4.0f}});
    const struct {
        const char* name;
        int shape;
        float ax, ay, bx, by;
        const char* target;
        std::vector<int> random;
        size_t count;
        // Where every copy stands, in world metres.
        std::function<void(const EntRep&)> check;
    } rows[] = {
        {"target -5 reads 5", TPopulateProp::kSegment, 0, 0, 50, 0, "-5", {0}, 5u, nullptr},
        {"no target", TPopulateProp::kSegment, 0, 0, 50, 0, "", {0}, 0u, nullptr},
        {"rectangle of one x", TPopulateProp::kRectangle, 120, 90, 120, 40, "6", {0, 3, 11, 0, 25, 1}, 6u,
         [this](const EntRep& copy) { EXPECT_EQ(copy.rec->x(), terrain().toWorldX(120)); }},
        {"circle of radius 0", TPopulateProp::kCircle, 80, 60, 0, 0, "3", {0, 900, 17}, 3u,
         [this](const EntRep& copy) {
             EXPECT_EQ(copy.rec->x(), terrain().toWorldX(80));
             EXPECT_EQ(copy.rec->y(), terrain().toWorldY(60));
         }},
        // dx = -5 + 7 mod 11 = 2, dy = -2 + 7 mod 5 = 0, turned by minus a quarter turn.
        {"rotated rectangle zone", TPopulateProp::kSpecialZone, 0, 0, 0, 0, "2", {7}, 2u,
         [](const EntRep& copy) {
             EXPECT_NEAR(copy.rec->x(), 1000.0, 1e-3);
             EXPECT_NEAR(copy.rec->y(), 2002.0, 1e-3);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (EntRep* copy : copies())
            currentScenario->removeEntity(copy);
        areaReady(row.shape, row.ax, row.ay, row.bx, row.by);
        if (row.shape == TPopulateProp::kSpecialZone) {
            dialog().tf_xzone->setText(QStringLiteral("Turned"));
            QTest::mouseClick(dialog().bt_findxzone, Qt::LeftButton);
        }
        size_t next = 0;
        ScopedRandomSource random([&] { return row.random[next++ % row.random.size()]; });
        populate(row.target);
        ASSERT_EQ(copies().size(), row.count);
        if (row.check)
            for (const EntRep* copy : copies())
                row.check(*copy);
    }
}

TEST_F(PopulateDialogTest, TheTargetIsReadWithoutOverflow)
{
    main().MM_PopulateClick(nullptr);
    const struct {
        const char* text;
        int target;
    } rows[] = {{"-2147483648", INT_MAX}, {"99999999999", INT_MAX}, {"12abc", 12}, {"abc", 0}, {"-7", 7}};
    for (const auto& row : rows) {
        dialog().tf_tpop->setText(QString::fromLatin1(row.text));
        dialog().tf_tpopMouseLeave();
        EXPECT_EQ(dialog().target, row.target) << row.text;
    }
}

TEST_F(PopulateDialogTest, TheZoneIsFoundByNameAndAZoneWithoutPartsIsRefused)
{
    installZone("Forest", {{ZonePart::kCircle, 0.0, 0.0, 0.0f, 5.0f, 0.0f}});
    installZone("Empty", {});
    main().MM_PopulateClick(nullptr);
    choose(TPopulateProp::kSpecialZone);
    EXPECT_FALSE(dialog().bt_defshape->isEnabled());
    EXPECT_TRUE(dialog().tf_xzone->isEnabled());
    EXPECT_EQ(dialog().tf_xzone->maxLength(), 79);
    const struct {
        const char* name;
        int state;
    } rows[] = {{"Forest", TPopulateProp::kAreaReady}, {"Nowhere", TPopulateProp::kShapeChosen},
                {"Empty", TPopulateProp::kAreaReady}};
    for (const auto& row : rows) {
        dialog().tf_xzone->setText(QString::fromLatin1(row.name));
        QTest::mouseClick(dialog().bt_findxzone, Qt::LeftButton);
        EXPECT_EQ(dialog().state, row.state) << row.name;
        EXPECT_EQ(dialog().bt_done->isEnabled(), row.state == TPopulateProp::kAreaReady) << row.name;
    }
    populate("3");
    EXPECT_TRUE(copies().empty());
    EXPECT_EQ(shown("error"), std::vector<std::string>{"|Special Zone Empty has no parts"});
}

TEST_F(PopulateDialogTest, PopulateNeedsAnAreaAndASelectionAndCancelOrCloseGoIdle)
{
    areaReady(TPopulateProp::kRectangle, 10, 40, 30, 20);
    dialog().activate();
    EXPECT_TRUE(dialog().bt_done->isEnabled());
    tank->select(0);
    dialog().activate();
    EXPECT_FALSE(dialog().bt_done->isEnabled()) << "no selection";
    tank->select(1);
    dialog().state = TPopulateProp::kShapeChosen;
    dialog().activate();
    EXPECT_FALSE(dialog().bt_done->isEnabled()) << "no area";

    dialog().state = TPopulateProp::kAreaReady;
    QTest::mouseClick(dialog().bt_cancel, Qt::LeftButton);
    EXPECT_EQ(dialog().state, TPopulateProp::kIdle);
    EXPECT_FALSE(dialog().isVisible());

    main().MM_PopulateClick(nullptr);
    QTest::mouseClick(dialog().bt_defshape, Qt::LeftButton);
    ASSERT_EQ(workspace.mapPick.dialog, &dialog());
    dialog().show();
    dialog().close();
    EXPECT_EQ(dialog().state, TPopulateProp::kIdle);
    EXPECT_EQ(workspace.mapPick.state, 0) << "a closed dialog takes back its drawing";
}

TEST_F(PopulateDialogTest, TheCopyLoopStepsTheProgressAndStopsAtCancelKeepingItsCopies)
{
    areaReady(TPopulateProp::kSegment, 0, 0, 100, 0);
    {
        ProgressRecorder progress;
        populate("4");
        EXPECT_EQ(progress.steps, (std::vector<int>{25, 50, 75, 100}));
        EXPECT_TRUE(progress.cancellable);
        EXPECT_TRUE(progress.finishes == 1);
    }
    EXPECT_EQ(copies().size(), 4u);
    areaReady(TPopulateProp::kSegment, 0, 0, 100, 0);
    ProgressRecorder cancelling(3);
    populate("1000");
    EXPECT_EQ(copies().size(), 7u);
    EXPECT_TRUE(cancelling.finishes == 1);
}

TEST_F(PopulateDialogTest, PopulateRefusesAnEmptySelectionAndOpensFromTheMenus)
{
    tank->select(0);
    main().findChild<QAction*>(QStringLiteral("MM_Populate"))->trigger();
    EXPECT_EQ(shown("warning"), std::vector<std::string>{"Populate Tool|No Entity Selected!\nSelect one or many first."});
    EXPECT_FALSE(dialog().isVisible());
    tank->select(1);
    EXPECT_EQ(latin1(main().findChild<QAction*>(QStringLiteral("MM_Populate"))->text()), "Populate...");
    main().runCommand("MM_PopulateClick");
    EXPECT_TRUE(dialog().isVisible());
}

} // namespace
