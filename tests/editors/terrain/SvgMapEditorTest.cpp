// The SVG map dialog without its window: the checked sets shifted and rescaled in place, the
// current set and its shape counts, and Cancel putting the sets back.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "database/MainHooksRecorder.h"
#include "editors/terrain/SvgMapEditor.h"
#include "tests/database/TestSupport.h"
#include "ArcInfoFixture.h"
#include "SvgSets.h"

namespace {

using Texts = std::vector<std::string>;
using Checks = std::vector<bool>;

const std::string kSvgFixtures = fixturePath() + "/terrain/svg/";

// Starts with three sets whose boxes lie apart, one of them at negative coordinates, so a change
// to the wrong set or a wrong sign shows up in the boxes.
class SvgMapEditorTest : public ArcInfoFixture {
protected:
    void SetUp() override
    {
        ArcInfoFixture::SetUp();
        // The numbers are the left and lower edge, then width and height, in the order expectBox
        // takes them.
        addSvgSet(map(), "roads", 0, 0, 100, 50);
        addSvgSet(map(), "rivers", 200, 100, 40, 20);
        addSvgSet(map(), "towns", -50, -50, 10, 10);
    }
    SvgMapRep& map() { return scenario.terrain->svgMap; }
    SvgMapSet& set(std::size_t i) { return map().sets.at(i); }
    // Gives the map as the bytes it would be stored as, so two calls compare the sets' whole
    // stored content and not just their boxes. Each call writes over the same file, which is why
    // the bytes are returned and not the path.
    std::string savedBytes()
    {
        const std::string path = data.shared("map.vgm");
        EXPECT_EQ(map().SvgMapDb::save(path.c_str()), 1);
        return fileBytes(path);
    }

    MainHooksRecorder hooks;
    SvgMapEditor editor;
};

TEST_F(SvgMapEditorTest, ActivationChecksEveryRowAndCancelPutsTheShiftedAndRescaledSetsBack)
{
    EXPECT_EQ(editor.activate(), (Texts{"roads", "rivers", "towns"}));
    // Activation makes one backup per set; cancel() later restores from these.
    EXPECT_EQ(editor.backups(), 3u);
    EXPECT_EQ(editor.modifications(), 0);

    // The flags stand for the rows in the order activate() returned them.
    editor.shift(SvgMapEditor::kUp, "10", {true, true, true});
    expectBox(set(0), 0, 10, 100, 50);
    expectBox(set(1), 200, 110, 40, 20);
    expectBox(set(2), -50, -40, 10, 10);
    EXPECT_EQ(editor.currentSet(), &set(2)) << "the lowest checked row's set";
    // The lowest edge belongs to the third set: -50 + 10 = -40.
    EXPECT_NEAR(map().lowerLeft.y, -40, 1e-9) << "the map's box follows";
    EXPECT_FALSE(set(0).shapes[kSvgRect][0].screen.empty()) << "reprojected for the map";

    // Scaling keeps the lower left corner: the first set grows from 100 to 200 wide with x still
    // 0, the third from 10 to 20 with x still -50.
    editor.rescale(SvgMapEditor::kWidthUp, "2", {true, false, true});
    expectBox(set(0), 0, 10, 200, 50);
    expectBox(set(1), 200, 110, 40, 20);
    expectBox(set(2), -50, -40, 20, 10);
    // A press counts once and repaints once, however many sets it changed.
    EXPECT_EQ(editor.modifications(), 2);
    EXPECT_EQ(hooks.repaints, 2);

    editor.cancel();
    expectBox(set(0), 0, 0, 100, 50);
    expectBox(set(1), 200, 100, 40, 20);
    expectBox(set(2), -50, -50, 10, 10);
    EXPECT_EQ(editor.modifications(), 0);
}

TEST_F(SvgMapEditorTest, EachPadButtonMovesOrScalesTheCheckedSetsOnly)
{
    // One press of a pad button and the box the first set must have afterwards. The button is a
    // plain int because shift and rescale have separate enums; the shift flag tells which one it
    // is cast to.
    struct Row {
        const char* name;
        bool shift;
        int button;
        const char* text;
        double x, y, w, h;
    };
    // The down buttons divide: height 50 / 2 = 25, width 100 / 4 = 25. An offset is read from the
    // start of its text, so "7.5m" moves by 7.5, and "abc" counts as 0 and moves nothing.
    const Row rows[] = {
        {"up", true, SvgMapEditor::kUp, "10", 0, 10, 100, 50},
        {"down", true, SvgMapEditor::kDown, "10", 0, -10, 100, 50},
        {"left", true, SvgMapEditor::kLeft, "10", -10, 0, 100, 50},
        {"right", true, SvgMapEditor::kRight, "7.5m", 7.5, 0, 100, 50},
        {"up by -5 goes south", true, SvgMapEditor::kUp, "-5", 0, -5, 100, 50},
        {"text without a number", true, SvgMapEditor::kUp, "abc", 0, 0, 100, 50},
        {"height up", false, SvgMapEditor::kHeightUp, "2", 0, 0, 100, 100},
        {"height down", false, SvgMapEditor::kHeightDown, "2", 0, 0, 100, 25},
        {"width up", false, SvgMapEditor::kWidthUp, "1.5", 0, 0, 150, 50},
        {"width down", false, SvgMapEditor::kWidthDown, "4", 0, 0, 25, 50},
        {"scale 1.0 changes nothing", false, SvgMapEditor::kWidthUp, "1.0", 0, 0, 100, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh activation brings the modification count back to 0, and the cancel below
        // restores the box, so the rows do not build on one another.
        editor.activate();
        if (row.shift)
            editor.shift(static_cast<SvgMapEditor::Shift>(row.button), row.text, {true, false, false});
        else
            editor.rescale(static_cast<SvgMapEditor::Rescale>(row.button), row.text, {true, false, false});
        expectBox(set(0), row.x, row.y, row.w, row.h);
        expectBox(set(1), 200, 100, 40, 20);
        EXPECT_EQ(editor.currentSet(), &set(0));
        // The press counts even where nothing moved, as with "abc" or the factor 1.0.
        EXPECT_EQ(editor.modifications(), 1);
        editor.cancel();
        expectBox(set(0), 0, 0, 100, 50);
    }
    // Exactly as it was: the default scale moves no point.
    const std::string before = savedBytes();
    editor.activate();
    for (int button : {SvgMapEditor::kHeightUp, SvgMapEditor::kHeightDown, SvgMapEditor::kWidthUp})
        editor.rescale(static_cast<SvgMapEditor::Rescale>(button), "1.0", {true, true, true});
    EXPECT_EQ(savedBytes(), before);
}

TEST_F(SvgMapEditorTest, FactorsAndOffsetsThatWouldCorruptASetAreRefusedAndLogged)
{
    editor.activate();
    // A click makes the topmost checked row current, here the second, whereas a shift or rescale
    // takes the lowest. All rows are checked below, so a refused call that still went on would
    // show up as the third set becoming current.
    editor.listClicked({false, true, true});
    const std::string before = savedBytes();
    struct Row {
        bool shift;
        const char* text;
    };
    // "abc" and the empty text are listed for scaling only: read as 0, they are a harmless offset
    // but a factor that would flatten the set.
    const Row rows[] = {{false, "0"}, {false, "-2"}, {false, "abc"}, {false, ""}, {false, "inf"},
                        {false, "nan"}, {true, "inf"}, {true, "-inf"}, {true, "nan"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Made anew for each row, so a message from an earlier row cannot satisfy the check.
        GuiLogCapture log;
        if (row.shift)
            editor.shift(SvgMapEditor::kUp, row.text, {true, true, true});
        else
            for (int button : {SvgMapEditor::kHeightUp, SvgMapEditor::kHeightDown, SvgMapEditor::kWidthDown})
                editor.rescale(static_cast<SvgMapEditor::Rescale>(button), row.text, {true, true, true});
        EXPECT_NE(log.text().find(row.shift ? "shift refused" : "rescale refused"), std::string::npos) << log.text();
        // A refused press is not counted, in contrast to an accepted one that moves nothing.
        EXPECT_EQ(editor.modifications(), 0);
        EXPECT_EQ(editor.currentSet(), &set(1)) << "the current set stays";
        EXPECT_EQ(savedBytes(), before);
    }
}

TEST_F(SvgMapEditorTest, WithoutACheckedRowAShiftChangesNothingButCountsAndClearsTheCurrentSet)
{
    editor.activate();
    editor.listClicked({false, true, false});
    EXPECT_EQ(editor.currentSet(), &set(1));
    EXPECT_EQ(editor.infos(), (std::array<std::string, 9>{"0", "0", "1", "0", "0", "1", "0", "0", "0"}));
    // A click without a checked row keeps the current set.
    editor.listClicked({false, false, false});
    EXPECT_EQ(editor.currentSet(), &set(1));

    const std::string before = savedBytes();
    // A shift takes the current set from the checked rows even when there are none, so it ends up
    // null, while a click without checked rows leaves it alone.
    editor.shift(SvgMapEditor::kLeft, "10", {false, false, false});
    EXPECT_EQ(savedBytes(), before);
    EXPECT_EQ(editor.modifications(), 1);
    EXPECT_EQ(editor.currentSet(), nullptr);
    EXPECT_EQ(editor.infos(), (std::array<std::string, 9>{"No layer selected", "-", "-", "-", "-", "-", "-", "-", "-"}));
    // Nothing to optimise or prune without a current set.
    editor.optimize();
    editor.prune();
    EXPECT_EQ(editor.modifications(), 1);
}

TEST_F(SvgMapEditorTest, TheInfosCountEachKindWithPathThenTextLast)
{
    // The three sets from the set-up go first, so the single row below stands for the file's
    // layer. Activation has to follow the adding, since the rows are taken from the sets present
    // at that moment.
    map().close();
    ASSERT_EQ(map().addLayer((kSvgFixtures + "two_paths.svg").c_str(), WCoord(WC_XYZ, 0, 0, 0)), 1);
    editor.activate();
    editor.listClicked({true});
    EXPECT_EQ(editor.infos(), (std::array<std::string, 9>{"1", "1", "1", "1", "1", "1", "1", "2", "1"}));
}

TEST_F(SvgMapEditorTest, CancelKeepsWhatOptimizeAndPruneRemovedAndWithoutChangesTouchesNothing)
{
    // Inside the first set's box: an empty circle, and a text beyond the terrain's east edge.
    scenario.terrain->setSize(120.0f, 120.0f);
    // The third value, 0, leaves the circle without any extent, which is what optimize() removes.
    SvgShape empty;
    empty.values = {10, 10, 0};
    set(0).shapes[kSvgCircle].push_back(empty);
    SvgShape buoy;
    buoy.values = {90, 40, 3};
    buoy.text = "buoy";
    set(0).shapes[kSvgText].push_back(buoy);
    const std::string before = savedBytes();

    // With no modification counted, cancel() must leave even the two odd shapes as they are.
    editor.activate();
    editor.cancel();
    EXPECT_EQ(savedBytes(), before) << "no modification, no set touched";

    editor.activate();
    // Optimize and prune work on the current set, not on checked rows passed in, so a row is
    // clicked first.
    editor.listClicked({true, false, false});
    editor.optimize();
    EXPECT_EQ(set(0).countOf(kSvgCircle), 0);
    editor.prune();
    EXPECT_EQ(set(0).countOf(kSvgText), 0);
    EXPECT_EQ(set(0).countOf(kSvgRect), 1);
    // Both removals count as modifications, so the cancel below has something to undo even before
    // the shift and the rescale.
    EXPECT_EQ(editor.modifications(), 2);
    editor.shift(SvgMapEditor::kUp, "10", {true, true, false});
    editor.rescale(SvgMapEditor::kHeightUp, "3", {true, true, false});
    // The first set stands at y 10 with height 150 by now. Cancel brings back position and size
    // but must cope with sets that hold fewer shapes than when they were backed up.
    editor.cancel();
    EXPECT_EQ(set(0).countOf(kSvgCircle), 0);
    EXPECT_EQ(set(0).countOf(kSvgText), 0);
    expectBox(set(0), 0, 0, 100, 50);
    expectBox(set(1), 200, 100, 40, 20);
}

TEST_F(SvgMapEditorTest, ASecondActivationStartsANewBaseline)
{
    editor.activate();
    editor.shift(SvgMapEditor::kRight, "10", {true, true, true});
    // Activating again takes the shifted sets as the new starting point. Cancel therefore undoes
    // the 5 upwards but keeps the 10 to the right: x stays 10 and -40.
    EXPECT_EQ(editor.activate().size(), 3u);
    EXPECT_EQ(editor.modifications(), 0);
    editor.shift(SvgMapEditor::kUp, "5", {true, true, true});
    editor.cancel();
    expectBox(set(0), 10, 0, 100, 50);
    expectBox(set(2), -40, -50, 10, 10);
}

TEST_F(SvgMapEditorTest, TheCurrentSetAndTheBackupsNeverOutliveTheirSets)
{
    editor.activate();
    editor.listClicked({false, false, true});
    ASSERT_EQ(editor.currentSet(), &set(2));

    // A set deleted before it: the same set, at its new place.
    map().removeLayer(0);
    // The current set is followed by identity, not by index: towns moves from place 2 to place 1
    // and stays current.
    EXPECT_EQ(editor.currentSet(), &set(1));
    EXPECT_EQ(editor.currentSet()->name, "towns");
    // The rows stand for their own sets: the deleted one is skipped.
    editor.shift(SvgMapEditor::kUp, "10", {true, true, true});
    // Row 1 still means rivers, now at place 0: 100 + 10 = 110. Using the row number as an index
    // would have moved towns for row 1 and run past the end for row 2.
    expectBox(set(0), 200, 110, 40, 20);
    expectBox(set(1), -50, -40, 10, 10);

    // The map read again from its file: new sets, none current, nothing restored.
    const std::string path = data.shared("again.vgm");
    ASSERT_EQ(map().SvgMapDb::save(path.c_str()), 1);
    // The sets read back have the same names and boxes, yet they are new ones, so matching by name
    // or place would wrongly tie them to the old rows and backups.
    ASSERT_EQ(map().open(path.c_str()), 1);
    EXPECT_EQ(editor.currentSet(), nullptr);
    EXPECT_EQ(editor.infos()[0], "No layer selected");
    // A restore from the old backup would put y back to -50; it has to stay at -40.
    editor.cancel();
    expectBox(set(1), -50, -40, 10, 10);

    // Closed: nothing current and nothing to act on.
    editor.activate();
    editor.listClicked({true, true});
    map().close();
    EXPECT_EQ(editor.currentSet(), nullptr);
    // The two flags still stand for rows whose sets are gone, so there is nothing left to move.
    editor.shift(SvgMapEditor::kUp, "10", {true, true});
    editor.optimize();
    EXPECT_TRUE(map().sets.empty());

    // Without a scenario the rows stay empty.
    currentScenario = nullptr;
    EXPECT_TRUE(editor.activate().empty());
    editor.cancel();
    editor.save();
}

TEST_F(SvgMapEditorTest, SaveAsksThenWritesTheMapUnderItsOwnName)
{
    const std::string path = data.shared("fit.vgm");
    // Saving and opening again gives the map a file name of its own, which the editor's save
    // writes to. Opening replaces the sets, so activation comes after it.
    ASSERT_EQ(map().SvgMapDb::save(path.c_str()), 1);
    ASSERT_EQ(map().open(path.c_str()), 1);
    editor.activate();
    editor.shift(SvgMapEditor::kUp, "10", {true, false, false});
    // Taken after the shift: the file still holds the unshifted sets, as a shift changes the map
    // in memory.
    const std::string before = fileBytes(path);

    // The first number is the answer to the question: 0 declines and the file stays, 1 further
    // down accepts.
    messages.script({{0, 0}});
    editor.save();
    EXPECT_EQ(fileBytes(path), before);
    // Messages are recorded as title, bar, text; the question has an empty title.
    EXPECT_EQ(messages.shown("question"), Texts{"|Overwrite SVG Map file?"});

    messages.script({{1, 0}});
    editor.save();
    EXPECT_NE(fileBytes(path), before);
    EXPECT_EQ(messages.shown("inform"), Texts{"Done|SvgMap Layers saved!"});
    // A separate map reads the file, so y 10 proves that the shift was written and is not just in
    // memory.
    SvgMapRep reread;
    ASSERT_EQ(reread.open(path.c_str()), 1);
    expectBox(reread.sets.at(0), 0, 10, 100, 50);

    // A file that cannot be replaced stays as it is.
    const std::string written = fileBytes(path);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // Shifted once more so that the map differs from the file; otherwise a save that went through
    // would leave equal bytes and pass unnoticed.
    editor.shift(SvgMapEditor::kUp, "10", {true, false, false});
    messages.script({{1, 0}});
    editor.save();
    EXPECT_EQ(fileBytes(path), written);
    EXPECT_EQ(messages.shown("error"), Texts{"Error|Cannot save SvgMap Layers:\n" + path});
    chmod(path.c_str(), 0644);
}

} // namespace
