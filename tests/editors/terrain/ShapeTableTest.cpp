// The shape list of one GIS layer without its window: its columns and rows, the column sort,
// the selection and the colours; and the query window's lines and the life of its record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/RandomSource.h"
#include "editors/terrain/ShapeQuery.h"
#include "editors/terrain/ShapeTable.h"
#include "ArcInfoFixture.h"

namespace {

using Names = std::vector<std::string>;

// ShapeTable::sortDirection is static, so it outlives the table of one test. It is put back to 1
// on both sides of a test, so the first column click sorts in a known direction whatever order the
// tests run in.
class ShapeTableTest : public ArcInfoFixture {
protected:
    void SetUp() override
    {
        ArcInfoFixture::SetUp();
        ShapeTable::sortDirection = 1;
    }
    void TearDown() override
    {
        ShapeTable::sortDirection = 1;
        ShapeQuery::setQuery(nullptr);
        ShapeQuery::setHide({});
        ArcInfoFixture::TearDown();
    }
    // The table is given the layer's address, so the layer has to outlive its use here. Activation
    // comes second because it builds the columns and rows from the layer just set; a second call
    // with another layer replaces them.
    void show(ArcInfLayer& layer)
    {
        table.setLayer(&layer);
        table.activate();
    }
    // The value at the field column of every row, top to bottom.
    Names column(std::size_t at) const
    {
        Names values;
        for (const ShapeRow& row : table.rows)
            values.push_back(row.cells.at(at));
        return values;
    }
    // Reads the flags from the layer's shapes, not from the table's rows, so a comparison with it
    // proves that a click reached the map data.
    static std::vector<int> selection(const ArcInfLayer& layer)
    {
        std::vector<int> flags;
        for (const ArcInfShp& shape : layer.shapes)
            flags.push_back(shape.selected);
        return flags;
    }
    ShapeTable table;
};

TEST_F(ShapeTableTest, ActivationShowsOneColumnPerFieldAndOneRowPerShape)
{
    ArcInfLayer& states = openStates();
    // Selection and colour are set before the table is shown, because activation copies them into
    // the rows.
    states.shapes[4].selected = 1;
    states.shapes[4].color[1] = 1.0f;
    show(states);
    EXPECT_EQ(table.columns, (Names{"AREA", "CODE", "NAME"}));
    ASSERT_EQ(table.rows.size(), 32u);
    EXPECT_EQ(table.rows[3].cells[1], "MX14");
    EXPECT_EQ(table.rows[3].cells[2], "Jalisco");
    EXPECT_EQ(table.rows[4].shape, 4u);
    EXPECT_TRUE(table.rows[4].selected);
    EXPECT_FALSE(table.rows[3].selected);
    // Colour part 1 fills the middle byte: 1.0 becomes 255, hence 0x00FF00.
    EXPECT_EQ(table.rows[4].color, 0x00FF00);
    EXPECT_EQ(table.status, "Resize the Window! Multiselect & Colorize");
    EXPECT_TRUE(table.ready);
    EXPECT_FALSE(table.control);

    // Missing values are empty cells; values are held whole, commas and all.
    const std::string longValue(200, 'v');
    ArcInfLayer& hand = addLayer("hand", {"A", "B", "C"}, {{"1", "2"}, {longValue, "x,y", "z", "extra"}});
    show(hand);
    EXPECT_EQ(table.rows[0].cells, (Names{"1", "2", ""}));
    // Three fields give three cells: the fourth value, "extra", has no column and is left out.
    EXPECT_EQ(table.rows[1].cells, (Names{longValue, "x,y", "z"}));
}

TEST_F(ShapeTableTest, AWideLayerShowsEveryFieldOfEveryShape)
{
    ASSERT_EQ(rep().open((fixturePath() + "/terrain/shapefile/blockgroups.shp").c_str()), 1);
    ArcInfLayer& groups = rep().layers.at(0);
    show(groups);
    EXPECT_EQ(table.columns.size(), 43u);
    ASSERT_EQ(table.rows.size(), 663u);
    // Cells are read by column index, so a row must have as many cells as there are columns.
    for (const ShapeRow& row : table.rows)
        ASSERT_EQ(row.cells.size(), 43u);
    EXPECT_EQ(table.rows[662].cells[0], groups.shapes[662].values[0]);
    table.columnClicked(0);
    EXPECT_EQ(table.rows.size(), 663u);
}

TEST_F(ShapeTableTest, SortingOrdersNumbersBeforeTextsAndKeepsEqualValuesInOrder)
{
    struct Case {
        Names values;
        int direction;
        Names order;  // the second field: each shape's place before the sort
    };
    // Direction 1 puts numbers first, rising, then texts, falling: 9, 10, 100 but c, b, a.
    // Direction -1 turns both the order of the groups and the order within them. Numbers compare
    // by value, so " 5.0 " equals "5" and stays behind the two that stood before it. A text must
    // be a number as a whole: "2a", "" and "nan" count as texts, so the last case gives 10, nan,
    // 2a and the empty one.
    const Case cases[] = {
        {{"10", "9", "100"}, 1, {"1", "0", "2"}},
        {{"10", "9", "100"}, -1, {"2", "0", "1"}},
        {{"b", "a", "c"}, 1, {"2", "0", "1"}},
        {{"b", "a", "c"}, -1, {"1", "0", "2"}},
        {{"12", "abc"}, 1, {"0", "1"}},
        {{"abc", "12"}, 1, {"1", "0"}},
        {{"abc", "12"}, -1, {"0", "1"}},
        {{"5", "1", "5", " 5.0 ", "1"}, 1, {"1", "4", "0", "2", "3"}},
        {{"5", "1", "5", "1"}, -1, {"0", "2", "1", "3"}},
        {{"2a", "10", "", "nan"}, 1, {"1", "3", "0", "2"}},
    };
    for (const Case& c : cases) {
        // Starts each case with a single layer of its own.
        rep().layers.clear();
        std::vector<std::vector<std::string>> values;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            values.push_back({c.values[i], std::to_string(i)});
        ArcInfLayer& layer = addLayer("l", {"V", "I"}, values);
        // The direction is passed in here, so the static one plays no part in these cases.
        ShapeTable::sortShapes(layer, 0, c.direction);
        Names order;
        for (const ArcInfShp& shape : layer.shapes)
            order.emplace_back(shape.values[1]);
        EXPECT_EQ(order, c.order) << c.values[0] << " direction " << c.direction;
    }
}

TEST_F(ShapeTableTest, AColumnClickSortsTheLayersShapesAndTurnsTheDirection)
{
    ArcInfLayer& states = openStates();
    // The index counts from 1: 3 is NAME, which the table holds in cells[2]. The refresh then
    // fills the shapes' names, which the checks below compare.
    states.nameIndex = 3;
    states.refresh();
    show(states);
    // The click sorts with the direction as it stands, 1, so the smallest area comes first, and
    // turns it to -1 afterwards for the next click.
    table.columnClicked(0);
    EXPECT_EQ(ShapeTable::sortDirection, -1);
    EXPECT_EQ(table.rows.front().cells[2], "Distrito Federal");
    EXPECT_EQ(std::stod(table.rows.front().cells[0]), 512.050);
    EXPECT_EQ(table.rows.back().cells[2], "Chihuahua");
    EXPECT_EQ(states.shapes.front().name, "Distrito Federal");
    EXPECT_EQ(states.shapes.back().name, "Chihuahua");

    table.columnClicked(0);
    EXPECT_EQ(ShapeTable::sortDirection, 1);
    EXPECT_EQ(states.shapes.front().name, "Chihuahua");

    // The direction is shared by the columns, not reset for a new one. It is 1 again after two
    // clicks, and with 1 texts fall, so Zacatecas leads.
    table.columnClicked(2);
    EXPECT_EQ(table.rows.front().cells[2], "Zacatecas");
    EXPECT_EQ(table.rows.back().cells[2], "Aguascalientes");
    // The sort moves the layer's shapes themselves, so the rows' indices must be renewed; a stale
    // one would make a click select the wrong shape.
    for (std::size_t i = 0; i < table.rows.size(); ++i)
        EXPECT_EQ(table.rows[i].shape, i);

    table.columnClicked(2);
    EXPECT_EQ(states.shapes.front().name, "Aguascalientes");
}

TEST_F(ShapeTableTest, SelectionFollowsThePlainOrCtrlClickedRows)
{
    ArcInfLayer& layer = addLayer("l", {"V"}, {{"a"}, {"b"}, {"c"}, {"d"}});
    show(layer);
    table.rowSelected(0, true);
    // A plain click on another row: the list deselects the first, then selects it.
    table.rowSelected(0, false);
    table.rowSelected(2, true);
    EXPECT_EQ(selection(layer), (std::vector<int>{0, 0, 1, 0}));

    // With control set, shape 2 stays selected while rows 3 and 0 join it.
    table.control = true;
    table.rowSelected(3, true);
    table.rowSelected(0, true);
    EXPECT_EQ(selection(layer), (std::vector<int>{1, 0, 1, 1}));
    table.rowSelected(2, false);
    EXPECT_EQ(selection(layer), (std::vector<int>{1, 0, 0, 1}));
    EXPECT_TRUE(table.rows[3].selected);

    // Two calls that must change nothing: one while the table is not ready, and one for row 9 of a
    // table with four rows.
    table.ready = false;
    table.rowSelected(1, true);
    table.ready = true;
    table.rowSelected(9, true);
    EXPECT_EQ(selection(layer), (std::vector<int>{1, 0, 0, 1}));

    table.selectAll();
    EXPECT_EQ(selection(layer), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(table.rows[1].selected);
    table.deselectAll();
    EXPECT_EQ(selection(layer), (std::vector<int>{0, 0, 0, 0}));
    table.selectAll();
    // Closing clears the flags in the layer; closed() then lets go of the layer, after which
    // anySelected() has to answer without one.
    table.close();
    EXPECT_EQ(selection(layer), (std::vector<int>{0, 0, 0, 0}));
    table.closed();
    EXPECT_EQ(table.layer(), nullptr);
    EXPECT_FALSE(table.ready);
    EXPECT_FALSE(table.anySelected());
}

TEST_F(ShapeTableTest, ColouringGivesTheSelectedShapesOneOrRandomColours)
{
    ArcInfLayer& layer = addLayer("l", {"V"}, {{"a"}, {"b"}, {"c"}, {"d"}});
    show(layer);
    EXPECT_FALSE(table.anySelected());
    // The flags are set in the layer behind the table's back, so anySelected() has to look at the
    // shapes.
    for (std::size_t i : {0u, 1u, 3u})
        layer.shapes[i].selected = 1;
    EXPECT_TRUE(table.anySelected());
    table.colorSelected(0xFF0000);
    for (std::size_t i = 0; i < 4; ++i) {
        // The high byte of 0xFF0000 goes to colour part 2, and the unselected shape 2 keeps its
        // zero.
        EXPECT_EQ(layer.shapes[i].color[2], i == 2 ? 0.0f : 1.0f) << i;
        EXPECT_EQ(table.rows[i].color, i == 2 ? 0 : 0xFF0000) << i;
    }

    // Three numbers make one colour, each taken modulo 256 and divided by 255: 511 gives 255 and
    // so 1.0, 512 gives 0, 51 gives 0.2. The third selected shape wraps round to the start of the
    // list.
    std::vector<int> numbers{255, 0, 51, 256 + 255, 512, 51};
    std::size_t next = 0;
    table.random = [&] { return numbers[next++ % numbers.size()]; };
    table.colorSelectedAtRandom();
    for (std::size_t i : {0u, 1u, 3u}) {
        EXPECT_EQ(layer.shapes[i].color[0], 1.0f) << i;
        EXPECT_EQ(layer.shapes[i].color[1], 0.0f) << i;
        EXPECT_EQ(layer.shapes[i].color[2], 0.2f) << i;
    }
    EXPECT_EQ(layer.shapes[2].color[0], 0.0f);
    // Three selected shapes take three numbers each; the unselected one draws none.
    EXPECT_EQ(next, 9u);

    // Without a script the numbers still fall within 0..255.
    table.random = {};
    table.colorSelectedAtRandom();
    for (float part : layer.shapes[0].color) {
        EXPECT_GE(part, 0.0f);
        EXPECT_LE(part, 1.0f);
    }
}

TEST_F(ShapeTableTest, TheQueryListsTheShapesFoundAndNeverOutlivesThem)
{
    ArcInfLayer& states = openStates();
    states.nameIndex = 3;
    states.refresh();
    int hides = 0;
    ShapeQuery::setHide([&] { ++hides; });

    rep().query(WCoord(WC_LLA, 20.67, -103.35, 0.0), 0.0);
    ASSERT_TRUE(ShapeQuery::setQuery(&rep().queryRecord));
    ASSERT_EQ(ShapeQuery::lines().size(), 1u);
    const std::string jalisco = ShapeQuery::lines()[0];
    EXPECT_EQ(jalisco.substr(0, 10), "Jalisco : ");
    EXPECT_NE(jalisco.find("(30736.386,MX14,Jalisco)"), std::string::npos) << jalisco;

    ArcInfShp one;
    one.name = "One";
    one.typeText = "Road";
    one.values = {"1", "a,b"};
    ArcInfShp two;
    two.name = "Two";
    ArcInfQuery record;
    // The record holds plain pointers to the two local shapes, so they are declared before it and
    // live longer.
    record.shapes = {&one, &two};
    ASSERT_TRUE(ShapeQuery::setQuery(&record));
    // A line is the name, " : ", the type and the values joined by commas in brackets. A comma
    // inside a value is not escaped, and an empty type leaves two spaces.
    EXPECT_EQ(ShapeQuery::lines(), (Names{"One : Road (1,a,b)", "Two :  ()"}));
    EXPECT_EQ(ShapeQuery::shown(), &record);
    ShapeQuery::close();
    EXPECT_TRUE(record.shapes.empty());
    EXPECT_EQ(ShapeQuery::shown(), nullptr);
    EXPECT_TRUE(ShapeQuery::lines().empty());
    // One call in all: replacing the first record by the second did not hide the window, closing
    // it did.
    EXPECT_EQ(hides, 1);

    // A null record is refused but still hides, even with nothing shown.
    EXPECT_FALSE(ShapeQuery::setQuery(nullptr));
    EXPECT_EQ(hides, 2);

    // Whatever empties or drops the record shown hides the window; another record does not.
    const std::vector<std::function<void()>> drops = {
        [&] { rep().close(); },
        [&] { rep().open(statesFile().c_str()); },
        [&] { rep().prune(WCoord(WC_LLA, 10.0, -120.0, 0.0), WCoord(WC_LLA, 40.0, -80.0, 0.0)); },
        [&] { ShapeTable table; table.setLayer(&rep().layers[0]); table.columnClicked(1); },
        [&] { scenario.terrain = std::make_unique<TerrainRep>(); },
    };
    for (std::size_t i = 0; i < drops.size(); ++i) {
        // Some steps leave no layer behind, such as close(), so the states are opened again before
        // the next query.
        if (rep().layers.empty())
            openStates();
        rep().query(WCoord(WC_LLA, 20.67, -103.35, 0.0), 0.0);
        ShapeQuery::setQuery(&rep().queryRecord);
        ASSERT_EQ(ShapeQuery::lines().size(), 1u);
        const int before = hides;
        ArcInfQuery other;
        other.forgetShapes();
        EXPECT_EQ(hides, before);
        drops[i]();
        EXPECT_EQ(hides, before + 1) << i;
        EXPECT_EQ(ShapeQuery::shown(), nullptr) << i;
    }
}

} // namespace
