// The navigation chart dialog without its window: one row per class of every chart, the ticks
// into the hidden flags, Update into the selected or checked classes, and Save.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/MainHooksRecorder.h"
#include "editors/terrain/NavChartEditor.h"
#include "ArcInfoFixture.h"

namespace {

using Names = std::vector<std::string>;

// Runs the editor against charts held in the fixture's scenario and reads the classes back to see
// what reached them. A test fills the layer, calls activate() to build one row per class, then
// selects or ticks rows and calls rowClicked(), checksChanged(), update() or save(). Row numbers
// run on across the charts, so with the two filled charts rows 0 to 2 belong to the first and rows
// 3 and 4 to the second. Charts exchanged after activate() can leave the rows out of date until it
// is called again.
class NavChartEditorTest : public ArcInfoFixture {
protected:
    NavChartRep& layer() { return scenario.terrain->navChart; }
    OGRClass& at(std::size_t chart, std::size_t item) { return layer().charts.at(chart).classes.at(item); }
    // Charts "Harbour" (a, b, c) and "Sea" (d, e hidden); class x's second text is "tx".
    void fillTwoCharts()
    {
        // Apart from name and text the classes keep their default values. The expectations below
        // count on a default size of 1 and on flags of 0.
        const auto chartOf = [](const char* name, std::vector<const char*> classes) {
            NavChart chart;
            chart.name = name;
            for (const char* item : classes) {
                OGRClass& added = chart.classes.emplace_back();
                added.name = item;
                added.text = std::string("t") + item;
            }
            return chart;
        };
        // Replaces the whole list, so a second call also wipes what an earlier pass wrote into the
        // classes.
        layer().charts = {chartOf("Harbour", {"a", "b", "c"}), chartOf("Sea", {"d", "e"})};
        at(1, 1).hidden = 1;
    }
    // Adds to the selection and clears nothing: rows selected earlier stay so until activate()
    // builds new ones. The click is reported once, after all the rows are marked.
    void select(std::vector<std::size_t> rows)
    {
        for (std::size_t row : rows)
            editor.fields.rows.at(row).selected = true;
        editor.rowClicked();
    }
    // Goes through the classes in row order, so a place in the result is also a row number.
    std::vector<int> sizes()
    {
        std::vector<int> found;
        for (const NavChart& chart : layer().charts)
            for (const OGRClass& item : chart.classes)
                found.push_back(item.size);
        return found;
    }

    MainHooksRecorder hooks;
    NavChartEditor editor;
};

TEST_F(NavChartEditorTest, ActivationListsEveryClassOfEveryChartWithTheSettingsDisabled)
{
    fillTwoCharts();
    // Leftovers from an earlier use, which activate() has to clear.
    editor.fields.settingsEnabled = true;
    editor.fields.sizeText = "7";
    editor.activate();
    Names texts;
    std::vector<bool> checks;
    for (const NavChartRow& row : editor.fields.rows) {
        texts.push_back(row.text);
        checks.push_back(row.checked);
        EXPECT_FALSE(row.selected);
    }
    EXPECT_EQ(texts, (Names{"a (ta)", "b (tb)", "c (tc)", "d (td)", "e (te)"}));
    // A check is the reverse of the hidden flag: only e is hidden, so only the last row is
    // unchecked.
    EXPECT_EQ(checks, (std::vector<bool>{true, true, true, true, false}));
    EXPECT_FALSE(editor.fields.settingsEnabled);
    EXPECT_EQ(editor.fields.sizeText, "");
    EXPECT_TRUE(editor.rowsCurrent());

    // Without a scenario the rows stay; they no longer name a class.
    currentScenario = nullptr;
    editor.activate();
    EXPECT_EQ(editor.fields.rows.size(), 5u);
    EXPECT_FALSE(editor.rowsCurrent());
    // The five kept rows can still be clicked, but the click finds no class and the settings stay
    // disabled.
    select({0});
    EXPECT_FALSE(editor.fields.settingsEnabled);
}

TEST_F(NavChartEditorTest, ARowClickShowsItsClassAndATickWritesEveryHiddenFlag)
{
    fillTwoCharts();
    at(0, 1).colour[0] = 1.0f;
    at(0, 1).colour[2] = 1.0f;
    at(0, 1).size = 4;
    at(0, 1).showNames = 1;
    at(0, 1).filled = 1;
    editor.activate();
    // Row 3 is d with its default values, so the size "4" below can only come from b, the first
    // selected row.
    select({1, 3});
    EXPECT_TRUE(editor.fields.settingsEnabled);
    EXPECT_EQ(editor.fields.color, 0xFF00FF);
    EXPECT_EQ(editor.fields.sizeText, "4");
    EXPECT_TRUE(editor.fields.showName);
    EXPECT_TRUE(editor.fields.filled);

    // Set behind the editor's back: row 0 is still checked, so checksChanged() writes 0 over this
    // 1. The rows win over the classes.
    at(0, 0).hidden = 1;
    editor.fields.rows[2].checked = false;
    editor.fields.rows[4].checked = true;
    editor.checksChanged();
    std::vector<int> hidden;
    for (const NavChart& chart : layer().charts)
        for (const OGRClass& item : chart.classes)
            hidden.push_back(item.hidden);
    EXPECT_EQ(hidden, (std::vector<int>{0, 0, 1, 0, 0}));
    // One refresh for the whole pass, not one for each flag written.
    EXPECT_EQ(hooks.refreshes, 1);
}

TEST_F(NavChartEditorTest, UpdateWritesTheSelectedRowsAndWithCheckedEveryCheckedOne)
{
    struct Case {
        const char* name;
        bool onlyChecked;
        const char* sizeText;
        std::vector<int> sizes;
    };
    // The size is read up to the first character that is no digit, so "12ab" gives 12 and an empty
    // text gives 0. Rows 1 and 3 are selected; with onlyChecked set, the checked rows 0 and 2 are
    // written as well, while e, which is unchecked, keeps its 1.
    const Case cases[] = {
        {"selected only", false, "12ab", {1, 12, 1, 12, 1}},
        {"and every checked", true, "12ab", {12, 12, 12, 12, 1}},
        {"an empty size", false, "", {1, 0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillTwoCharts();
        editor.activate();
        // Has to come before the settings are filled in, because the click loads them from the
        // selected class and would overwrite them.
        select({1, 3});
        editor.fields.color = 0x00FF00;
        editor.fields.sizeText = c.sizeText;
        editor.fields.showName = true;
        editor.fields.filled = true;
        editor.fields.onlyChecked = c.onlyChecked;
        editor.update();
        EXPECT_EQ(sizes(), c.sizes);
        EXPECT_EQ(at(0, 1).colour[1], 1.0f);
        EXPECT_EQ(at(0, 1).colour[0], 0.0f);
        EXPECT_EQ(at(1, 0).showNames, 1);
        EXPECT_EQ(at(1, 0).filled, 1);
        EXPECT_EQ(at(1, 1).filled, 0) << "the unchecked class of no selected row stays";
        EXPECT_EQ(at(0, 0).showNames, c.onlyChecked ? 1 : 0);
    }
}

TEST_F(NavChartEditorTest, RowsOfAClearedOrChangedLayerReachNoClass)
{
    fillTwoCharts();
    editor.activate();
    select({4});
    layer().close();
    EXPECT_FALSE(editor.rowsCurrent());
    editor.fields.rows[4].checked = true;
    editor.checksChanged();
    editor.fields.sizeText = "9";
    editor.update();
    EXPECT_TRUE(layer().charts.empty());

    // A smaller layer read in its place: the rows past its classes are left alone.
    layer().charts = {NavChart{"Sea", 0, {OGRClass{}}}};
    // The five old rows are still listed, and rows 0 and 4 are now selected. Row 0 reaches the new
    // class by its place and writes the 9 there; row 4 lies past the only class and writes
    // nothing.
    editor.fields.rows[0].selected = true;
    editor.update();
    EXPECT_EQ(at(0, 0).size, 9);
    EXPECT_FALSE(editor.rowsCurrent());
    editor.activate();
    EXPECT_EQ(editor.fields.rows.size(), 1u);
    EXPECT_TRUE(editor.rowsCurrent());
}

TEST_F(NavChartEditorTest, SaveWritesTheLayerFileOnYesAndReportsWhatCannotBeWritten)
{
    const std::string folder = std::string(getenv("BRINDLEX_DATA")) + "/NavChart";
    std::filesystem::create_directories(folder);
    fillTwoCharts();
    // The name has no ending; the layer is read back below as saved.nav.
    layer().file = "saved";
    editor.activate();
    select({2});
    editor.fields.sizeText = "5";

    // An answer of 0 declines. No file is written, yet save() returns true, since false stands for
    // a failed write.
    messages.script({{0, 0}});
    EXPECT_TRUE(editor.save());
    EXPECT_EQ(at(0, 2).size, 5) << "Update runs before the question";
    ASSERT_EQ(messages.of("question").size(), 1u);
    EXPECT_EQ(messages.of("question")[0].text, "Overwrite NavChart Database\nwith current settings?");
    EXPECT_FALSE(std::filesystem::exists(folder + "/saved.nav"));

    messages.script({{1, 0}});
    EXPECT_TRUE(editor.save());
    NavChartRep reopened;
    ASSERT_EQ(reopened.open("saved.nav"), 1);
    ASSERT_EQ(reopened.charts.size(), 2u);
    EXPECT_EQ(reopened.charts[0].classes[2].size, 5);
    EXPECT_EQ(reopened.charts[1].classes[1].hidden, 1);
    EXPECT_TRUE(messages.of("error").empty());

    struct Case {
        std::string file;
        std::string error;
    };
    const Case cases[] = {
        {"", "Error|Cannot save database:\n"},
        {folder + "/missing/x.nav", "Error|Cannot save database:\n" + folder + "/missing/x.nav"},
    };
    for (const Case& c : cases) {
        // Drops the messages of the earlier saves, so the list compared below holds this case's
        // error alone.
        messages.messages.clear();
        layer().file = c.file;
        messages.script({{1, 0}});
        EXPECT_FALSE(editor.save()) << c.file;
        EXPECT_EQ(messages.shown("error"), (Names{c.error}));
    }
}

} // namespace
