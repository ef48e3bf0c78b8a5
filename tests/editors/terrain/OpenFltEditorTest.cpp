// The OpenFlight layer dialog without its window: the list of the current scenario's records,
// their marks, the settings and offsets of Update, and the save of the layer.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageRecorder.h"
#include "core/Str.h"
#include "database/MainHooksRecorder.h"
#include "editors/terrain/OpenFltEditor.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "TestFiles.h"

namespace {

using Names = std::vector<std::string>;

// Fills a scenario's layer with six small records, works on them through the editor's rows and
// reads the records back. fill() lists the names that pass a filter; the tests then mark or select
// rows and call storeMarks(), setMarks() or update(), which write through the rows to the records.
// A row keeps its record's index and identity, and current() lists the layer again when the rows
// no longer fit it. A derived fixture adds a data folder of its own for the tests that save.
class OpenFltEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to exist before the first add(), which reaches the layer through the scenario's
        // terrain.
        scenario.terrain = std::make_unique<TerrainRep>();
        currentScenario = &scenario;
        // The names cover the filter's cases: blanks or a tab in front, a small letter, a B in
        // second place and a name without one.
        for (const char* name : {"Bridge", "  Barn", "\tBase", "bunker", "xB", "A"})
            add(name);
    }
    void TearDown() override
    {
        // The pointer is global and would otherwise outlast the scenario, which goes with the
        // fixture.
        currentScenario = nullptr;
        freeGlobalStrings();
    }

    OpenFltRep& layer() { return scenario.terrain->openFlight; }
    // A record of one triangle at the origin.
    void add(const char* name, int hidden = 0)
    {
        OpenFltLayer record;
        record.name = name;
        record.hidden = hidden;
        // The first corner has the smallest x and the other two share the largest, so the bounds
        // run from 0 to 10 in x. They are computed from the corners and so need the polygons
        // first.
        record.polygons = {{{0, 0, 0}, {10, 0, 0}, {10, 10, 5}}};
        record.computeBounds();
        layer().add(std::move(record));
    }
    Names listed() const
    {
        Names names;
        for (const OpenFltRow& row : editor.rows)
            names.push_back(row.name);
        return names;
    }
    // The numbers count rows of the filtered list, not records of the layer. Rows already selected
    // stay selected.
    void select(std::initializer_list<int> rows)
    {
        for (int row : rows)
            editor.rows[row].selected = true;
    }

    MessageRecorder messages;
    MainHooksRecorder hooks;
    ScnRep scenario{nullptr};
    OpenFltEditor editor;
};

TEST_F(OpenFltEditorTest, TheFilterListsTheNamesThatBeginWithItAfterBlanks)
{
    // Blanks and tabs before a name are skipped, but the case of letters counts: "B" finds "
    // Barn" and "\tBase", not "bunker", and "xB" fails because its B comes second. An empty filter
    // takes every name, and the listed names keep their blanks.
    const struct {
        const char* filter;
        Names names;
    } rows[] = {
        {"B", {"Bridge", "  Barn", "\tBase"}},
        {"", {"Bridge", "  Barn", "\tBase", "bunker", "xB", "A"}},
        {"Ba", {"  Barn", "\tBase"}},
        {"b", {"bunker"}},
        {"Z", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.filter);
        ASSERT_TRUE(editor.fill(row.filter));
        EXPECT_EQ(listed(), row.names);
    }
    // Record 1 is "  Barn", the second row under this filter. The check is the reverse of the
    // flag, so only that row comes up unchecked.
    layer().records[1].hidden = 1;
    ASSERT_TRUE(editor.fill("B"));
    EXPECT_TRUE(editor.rows[0].checked);
    EXPECT_FALSE(editor.rows[1].checked);
    EXPECT_EQ(editor.rows[2].index, 2u);

    // Without a current scenario the list stays as it was.
    currentScenario = nullptr;
    EXPECT_FALSE(editor.fill(""));
    EXPECT_EQ(listed(), (Names{"Bridge", "  Barn", "\tBase"}));
    EXPECT_FALSE(OpenFltEditor::movable());
}

TEST_F(OpenFltEditorTest, MarksWriteEveryListedRecordsHiddenFlag)
{
    // Lists records 0 to 2 only. The last three flags in the expectations below stay 0 throughout,
    // because marks never reach a record that is not listed.
    ASSERT_TRUE(editor.fill("B"));
    editor.rows[1].checked = false;
    editor.storeMarks();
    const auto hidden = [this] {
        std::vector<int> flags;
        for (const OpenFltLayer& record : layer().records)
            flags.push_back(record.hidden);
        return flags;
    };
    EXPECT_EQ(hidden(), (std::vector<int>{0, 1, 0, 0, 0, 0}));
    // These are steps, not separate cases: each starts from the flags the one before it left. From
    // {0, 1, 0} the first invert gives {1, 0, 1} and the second brings {0, 1, 0} back.
    const struct {
        OpenFltEditor::Marks marks;
        std::vector<int> flags;
    } rows[] = {
        {OpenFltEditor::Marks::invert, {1, 0, 1, 0, 0, 0}},
        {OpenFltEditor::Marks::invert, {0, 1, 0, 0, 0, 0}},
        {OpenFltEditor::Marks::none, {1, 1, 1, 0, 0, 0}},
        {OpenFltEditor::Marks::all, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.marks));
        editor.setMarks(row.marks);
        EXPECT_EQ(hidden(), row.flags);
        // The rows have to follow their records, or the next invert would start from old marks.
        for (size_t at = 0; at < editor.rows.size(); ++at)
            EXPECT_EQ(editor.rows[at].checked, row.flags[at] == 0);
    }
}

TEST_F(OpenFltEditorTest, TheFirstSelectedRowGivesTheSettings)
{
    // The reference stays good because no record is added after it is taken.
    OpenFltLayer& second = layer().records[1];
    second.setColor(0x0000FF);
    second.lineSize = 3;
    second.filled = 1;
    second.autoColor = 1;
    ASSERT_TRUE(editor.fill(""));
    OpenFltSettings shown;
    // With no row selected there is nothing to show, and the call says so by returning false.
    EXPECT_FALSE(editor.selectedSettings(shown));
    // Row 4 has default settings, so the values below show that the first selected row decides.
    select({1, 4});
    ASSERT_TRUE(editor.selectedSettings(shown));
    EXPECT_EQ(shown.color, 0x0000FF);
    EXPECT_EQ(shown.lineSize, "3");
    EXPECT_TRUE(shown.filled);
    EXPECT_TRUE(shown.autoColor);
    EXPECT_FALSE(shown.boxOnly);
}

TEST_F(OpenFltEditorTest, UpdateWritesTheSelectedRowsAndWhenAskedTheCheckedOnes)
{
    // Rows 1 and 3 are selected and rows 2 and 5 unchecked. Without onlyChecked that writes
    // records 1 and 3; with it, the checked rows 0 and 4 join them. The size text is read up to
    // the first character that is no digit: "7x" gives 7, and "x" gives 0.
    const struct {
        bool onlyChecked;
        const char* size;
        int lineSize;
        std::vector<bool> written;
    } rows[] = {
        {false, "7x", 7, {false, true, false, true, false, false}},
        {true, "x", 0, {true, true, false, true, true, false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size);
        // The records live on from case to case, so each pass first puts them back to known values
        // that differ from those it writes.
        for (OpenFltLayer& record : layer().records) {
            record.setColor(0xFFFFFF);
            record.lineSize = 1;
            record.filled = record.boxOnly = record.autoColor = 0;
        }
        ASSERT_TRUE(editor.fill(""));
        select({1, 3});
        editor.rows[2].checked = editor.rows[5].checked = false;
        const OpenFltSettings settings{0x123456, row.size, true, true, true, row.onlyChecked};
        editor.update(settings, "0", "0");
        for (size_t at = 0; at < layer().records.size(); ++at) {
            SCOPED_TRACE(at);
            const OpenFltLayer& record = layer().records[at];
            const bool written = row.written[at];
            EXPECT_EQ(record.color, written ? 0x123456 : 0xFFFFFF);
            // Blue sits in the high byte of the colour number: 0x123456 gives 0x12, that is 18 /
            // 255. The number and its separate parts have to change together.
            EXPECT_EQ(record.blue, written ? 0x12 / 255.0f : 1.0f);
            EXPECT_EQ(record.lineSize, written ? row.lineSize : 1);
            EXPECT_EQ(record.filled, written ? 1 : 0);
            EXPECT_EQ(record.boxOnly, written ? 1 : 0);
            EXPECT_EQ(record.autoColor, written ? 1 : 0);
        }
    }
}

TEST_F(OpenFltEditorTest, OffsetsMoveTheCheckedListedRecordsOfAMovableLayer)
{
    // Text that starts with no number counts as 0, and " 4m" gives 4. Values that are not finite
    // count as 0 too, as does 1e300, which fits a double but lies far beyond the largest float,
    // about 3.4e38. A layer that is not movable ignores its offsets.
    const struct {
        const char* name;
        int movable;
        const char* x;
        const char* y;
        double dx;
        double dy;
    } rows[] = {
        {"ten and no number", 1, "10", "abc", 10, 0},
        {"both", 1, "-2.5", " 4m", -2.5, 4},
        {"fixed", 0, "10", "abc", 0, 0},
        {"zeros", 1, "0", "0", 0, 0},
        {"not finite", 1, "nan", "inf", 0, 0},
        {"beyond a float", 1, "1e300", "-1e300", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        layer().movable = row.movable;
        // Moves add up over the cases, so each is measured from where the last one left the
        // records. The second corner of record 0 starts at x 10, stands at 20 after the first case
        // and at 17.5 after the second.
        std::vector<double> before;
        for (const OpenFltLayer& record : layer().records)
            before.push_back(record.polygons[0][1].x);
        ASSERT_TRUE(editor.fill("B"));
        editor.rows[1].checked = false;
        editor.update({}, row.x, row.y);
        for (size_t at = 0; at < layer().records.size(); ++at) {
            SCOPED_TRACE(at);
            const OpenFltLayer& record = layer().records[at];
            // Record 1 is listed but unchecked and the last three are not listed at all, so just
            // records 0 and 2 move.
            const bool moved = at == 0 || at == 2;
            EXPECT_EQ(record.polygons[0][1].x, before[at] + (moved ? row.dx : 0.0));
            // The first corner has the lowest x of its triangle, so a record's bounds must have
            // moved along with its corners.
            EXPECT_EQ(record.lowerLeft.x, record.polygons[0][0].x);
        }
        // The layer's own bounds have to follow as well. After the first case the moved records
        // reach x 20 and the others 10, so the layer's right edge is 20.
        double right = layer().records[0].upperRight.x;
        for (const OpenFltLayer& record : layer().records)
            right = std::max(right, record.upperRight.x);
        EXPECT_EQ(layer().upperRight.x, right);
    }
}

TEST_F(OpenFltEditorTest, RowsOfAClosedOrReopenedLayerAreListedAgainNotFollowed)
{
    ASSERT_TRUE(editor.fill("B"));
    // A copy, as the editor's own rows are replaced when it lists the layer again.
    const OpenFltRow old = editor.rows[0];
    ASSERT_TRUE(editor.current());

    // Closed, then read again: another record in the place of the first one is not taken for it.
    layer().close();
    add("Bay");
    // The new record lies at the very address the old row remembers. The address alone therefore
    // cannot tell the two apart, and recordOf() has to refuse the row all the same.
    ASSERT_EQ(&layer().records[0], old.identity);
    EXPECT_EQ(editor.recordOf(old), nullptr);
    // The three old rows are still in the list. Updating through them must leave "Bay" at its
    // default line size of 1.
    select({0, 1, 2});
    editor.update({0x1, "9", true, true, true, true}, "5", "5");
    EXPECT_EQ(layer().records[0].lineSize, 1);
    // The first call finds the rows out of date, lists the layer again and returns false; the
    // second finds them in order. The filter "B" is still in force, which is why the "Other"
    // records added below do not show up.
    EXPECT_FALSE(editor.current());
    EXPECT_EQ(listed(), Names{"Bay"});
    EXPECT_TRUE(editor.current());

    // More records move the storage: the rows find theirs no more.
    for (int i = 0; i < 20; ++i)
        add(("Other" + std::to_string(i)).c_str());
    select({0});
    editor.update({0x1, "9", true, true, true, false}, "0", "0");
    // "Bay" is still the first record, but no longer at the address its row holds, so the update
    // passes it by.
    EXPECT_EQ(layer().records[0].lineSize, 1);
    EXPECT_FALSE(editor.current());
    EXPECT_EQ(listed(), Names{"Bay"});

    // A scenario whose terrain was replaced lists its own records.
    scenario.terrain = std::make_unique<TerrainRep>();
    add("Bow");
    EXPECT_FALSE(editor.current());
    EXPECT_EQ(listed(), Names{"Bow"});
    currentScenario = nullptr;
    // Without a scenario current() empties the list, whereas fill() leaves it as it was.
    EXPECT_FALSE(editor.current());
    EXPECT_TRUE(editor.rows.empty());
}

class OpenFltSaveTest : public OpenFltEditorTest {
protected:
    void SetUp() override
    {
        // The data folder is read again.
        freeGlobalStrings();
        OpenFltEditorTest::SetUp();
    }
    std::string path(const char* name) const { return folder.file(name); }
    TempDir folder;
    // Has to stand after folder: members are built in the order of their declaration, and this one
    // needs the folder's path.
    EnvironmentValue data{"BRINDLEX_DATA", folder.path().c_str()};
};

TEST_F(OpenFltSaveTest, AnOpfLayerSavesUnderItsNameAnotherUnderTheChosenOne)
{
    EXPECT_TRUE(editor.saveNeedsName());
    // The ending .opf is added to the chosen name, and the layer takes over the full path. From
    // then on save() needs no name.
    ASSERT_TRUE(editor.save(path("b")));
    EXPECT_EQ(layer().fileName, path("b.opf"));
    EXPECT_FALSE(editor.saveNeedsName());
    const std::string first = fileBytes(path("b.opf"));

    layer().records[0].lineSize = 6;
    ASSERT_TRUE(editor.save());
    // A save without a name has to go to the same file, so its bytes must differ once a record has
    // changed.
    EXPECT_NE(fileBytes(path("b.opf")), first);
    OpenFltDb reread;
    ASSERT_EQ(reread.read(path("b.opf")), 1);
    EXPECT_EQ(reread.records[0].lineSize, 6);
    EXPECT_EQ(reread.records.size(), 6u);
    EXPECT_TRUE(messages.of("error").empty());
}

TEST_F(OpenFltSaveTest, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    ASSERT_TRUE(editor.save(path("a.opf")));
    const std::string before = fileBytes(path("a.opf"));
    layer().records[0].lineSize = 6;
    // Takes away the right to write, which makes the save fail, but leaves the file readable for
    // the comparison below.
    ASSERT_EQ(chmod(path("a.opf").c_str(), 0444), 0);
    EXPECT_FALSE(editor.save());
    EXPECT_EQ(messages.shown("error"), (Names{"Error|Cannot save database:\n" + path("a.opf")}));
    EXPECT_EQ(fileBytes(path("a.opf")), before);
    EXPECT_EQ(layer().fileName, path("a.opf"));

    // The folder is missing, so this save fails too. The message names the path with its ending
    // added, while the layer keeps its old name: a new one is taken over only after a save that
    // worked.
    EXPECT_FALSE(editor.save(path("missing/c")));
    EXPECT_EQ(messages.shown("error").back(), "Error|Cannot save database:\n" + path("missing/c.opf"));
    EXPECT_EQ(layer().fileName, path("a.opf"));
}

TEST_F(OpenFltSaveTest, TheSaveDialogStartsInTheDataFoldersOpenFlightFolder)
{
    // Neither folder exists yet, and the capitalised name is the default. The small-letter folder
    // is taken only while it is the one that exists; once both do, the capitalised one wins.
    EXPECT_EQ(OpenFltEditor::saveFolder(), path("OpenFlt"));
    std::filesystem::create_directories(path("openflt"));
    EXPECT_EQ(OpenFltEditor::saveFolder(), path("openflt"));
    std::filesystem::create_directories(path("OpenFlt"));
    EXPECT_EQ(OpenFltEditor::saveFolder(), path("OpenFlt"));
}

} // namespace
