// The GIS layer dialog without its window: the rows of the current scenario's layers, the
// settings of the clicked layer, Update into the selected or checked layers, and Save.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editors/terrain/ArcInfoEditor.h"
#include "ArcInfoFixture.h"

namespace {

using Names = std::vector<std::string>;

// The tests prepare layers through rep(), call activate to build one row per layer in the same
// order, and then work on the editor's fields as the window would. A row's index is also its
// layer's index.
class ArcInfoEditorTest : public ArcInfoFixture {
protected:
    // Three small layers "a", "b" (hidden) and "c", with fields NAME,TYPE,CODE.
    void addThree()
    {
        for (const char* name : {"a", "b", "c"})
            addLayer(name, {"NAME", "TYPE", "CODE"}, {{"n1", "t1", "c1"}, {"n2", "t2", "c2"}});
        // Counted from the end, so "b" is the one hidden even when other layers were loaded before
        // these three.
        rep().layers[rep().layers.size() - 2].hidden = 1;
    }
    // Marks rows and reports one click for all of them. It never removes a mark, so tests change
    // the selection by activating again or by clearing the mark themselves. A row that does not
    // exist throws.
    void select(std::vector<std::size_t> rows)
    {
        for (std::size_t row : rows)
            editor.fields.rows.at(row).selected = true;
        editor.rowClicked();
    }
    // Puts the data folder in place of "{data}", because the folder comes from the environment at
    // run time and cannot stand in a constant table. Text without the placeholder comes back
    // unchanged.
    static std::string withData(std::string text)
    {
        if (const auto at = text.find("{data}"); at != std::string::npos)
            text.replace(at, 6, getenv("BRINDLEX_DATA"));
        return text;
    }
    ArcInfoEditor editor;
};

TEST_F(ArcInfoEditorTest, ActivationListsTheLayersWithTheSettingsDisabled)
{
    openStates();
    addThree();
    // Left over on purpose: activation has to clear the size and disable the settings, not just
    // leave initial values alone.
    editor.fields.sizeText = "7";
    editor.fields.settingsEnabled = true;
    editor.activate();
    ASSERT_EQ(editor.fields.rows.size(), 4u);
    Names names;
    std::vector<bool> checks;
    for (const ArcInfoRow& row : editor.fields.rows) {
        names.push_back(row.name);
        checks.push_back(row.checked);
        EXPECT_FALSE(row.selected);
    }
    EXPECT_EQ(names, (Names{"states", "a", "b", "c"}));
    // The tick is the opposite of the hidden flag, so the hidden layer "b" is the unchecked one.
    EXPECT_EQ(checks, (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(editor.fields.settingsEnabled);
    EXPECT_EQ(editor.fields.sizeText, "");
    EXPECT_TRUE(editor.fields.nameItems.empty());

    currentScenario = nullptr;
    editor.activate();
    EXPECT_TRUE(editor.fields.rows.empty());
    EXPECT_EQ(editor.selectedLayer(), nullptr);
}

TEST_F(ArcInfoEditorTest, ARowClickShowsItsLayersSettings)
{
    struct Case {
        std::vector<std::string> fields;
        // The items start with "Nothing", so the index counts fields from 1: with AREA, CODE and
        // NAME, index 3 chooses NAME and 0 chooses "Nothing". One field gives two items, so index
        // 4 chooses none and the row is -1.
        int nameIndex;
        Names items;
        int row;
    };
    const Case cases[] = {
        {{"AREA", "CODE", "NAME"}, 3, {"Nothing", "AREA", "CODE", "NAME"}, 3},
        {{"NAME", "TYPE", "CODE"}, 0, {"Nothing", "NAME", "TYPE", "CODE"}, 0},
        {{}, 0, {"Nothing"}, 0},
        // An index past the fields chooses no entry.
        {{"NAME"}, 4, {"Nothing", "NAME"}, -1},
    };
    for (const Case& c : cases) {
        rep().layers.clear();
        ArcInfLayer& layer = addLayer("l", c.fields, {});
        layer.nameIndex = c.nameIndex;
        layer.color = 0x336699;
        layer.lineSize = 5;
        layer.showNames = 1;
        layer.selectable = 0;
        layer.filled = 1;
        editor.activate();
        select({0});
        EXPECT_TRUE(editor.fields.settingsEnabled);
        EXPECT_EQ(editor.fields.nameItems, c.items);
        EXPECT_EQ(editor.fields.nameRow, c.row);
        EXPECT_EQ(editor.fields.color, 0x336699);
        EXPECT_EQ(editor.fields.sizeText, "5");
        EXPECT_TRUE(editor.fields.showName);
        EXPECT_FALSE(editor.fields.select);
        EXPECT_TRUE(editor.fields.filled);
    }
    // Once the last selected row is released, the settings are disabled and the name items emptied
    // again.
    editor.fields.rows[0].selected = false;
    editor.rowClicked();
    EXPECT_FALSE(editor.fields.settingsEnabled);
    EXPECT_TRUE(editor.fields.nameItems.empty());
}

TEST_F(ArcInfoEditorTest, UpdateNamesTheShapesAfterTheChosenField)
{
    openStates();
    // The shapes have three, two and one values, so the later ones lack some of the fields.
    addLayer("hand", {"NAME", "TYPE", "CODE"}, {{"n1", "t1", "c1"}, {"n2", "t2"}, {"n3"}});
    struct Case {
        std::size_t row;
        int nameRow;
        Names firstNames;
    };
    // Field 2 of "hand" is TYPE, which gives t1 and t2, and an empty name for the third shape,
    // which has no second value. The last case relies on the one before it: index 0 is stored, but
    // the names stay as that case left them.
    const Case cases[] = {
        {0, 3, {"Baja California Norte", "Baja California Sur", "Nayarit"}},
        {1, 2, {"t1", "t2", ""}},
        // "Nothing" keeps the names the shapes have.
        {1, 0, {"t1", "t2", ""}},
    };
    for (const Case& c : cases) {
        editor.activate();
        select({c.row});
        editor.fields.nameRow = c.nameRow;
        editor.update();
        const ArcInfLayer& layer = rep().layers[c.row];
        EXPECT_EQ(layer.nameIndex, c.nameRow);
        Names names;
        for (std::size_t i = 0; i < 3; ++i)
            names.push_back(layer.shapes[i].name);
        EXPECT_EQ(names, c.firstNames);
    }
    // The names checked above are the first three; the last of the 32 shapes shows that the
    // renaming runs through the whole layer.
    EXPECT_EQ(rep().layers[0].shapes.size(), 32u);
    EXPECT_EQ(rep().layers[0].shapes[31].name, "Veracruz-Llave");
}

TEST_F(ArcInfoEditorTest, UpdateWritesTheSelectedLayersAndWithCheckedEveryCheckedOne)
{
    struct Case {
        bool onlyChecked;
        const char* sizeText;
        int lineSize;
        std::vector<bool> written;
    };
    // Rows a and b selected; b is hidden, c only checked.
    const Case cases[] = {
        {false, "4", 4, {true, true, false}},
        {true, "x", 0, {true, true, true}},
    };
    for (const Case& c : cases) {
        rep().layers.clear();
        addThree();
        editor.activate();
        select({0, 1});
        // Red is the low byte: FF gives 1.0, 00 gives 0.0, and 33 is 51 of 255, or 0.2, in the
        // shapes' colours.
        editor.fields.color = 0x3300FF;
        editor.fields.sizeText = c.sizeText;
        editor.fields.nameRow = 2;
        editor.fields.showName = true;
        editor.fields.filled = true;
        editor.fields.select = false;
        editor.fields.onlyChecked = c.onlyChecked;
        EXPECT_EQ(rep().layers[0].color, 0) << "nothing reaches a layer before Update";
        editor.update();
        for (std::size_t i = 0; i < 3; ++i) {
            const ArcInfLayer& layer = rep().layers[i];
            SCOPED_TRACE(layer.name);
            // A layer that was not written has to keep the values it was created with, down to the
            // colour of its shapes.
            if (!c.written[i]) {
                EXPECT_EQ(layer.color, 0);
                EXPECT_EQ(layer.lineSize, 1);
                EXPECT_EQ(layer.nameIndex, 0);
                EXPECT_EQ(layer.selectable, 1);
                EXPECT_EQ(layer.shapes[0].color[0], 0.0f);
                continue;
            }
            EXPECT_EQ(layer.color, 0x3300FF);
            EXPECT_EQ(layer.lineSize, c.lineSize);
            EXPECT_EQ(layer.nameIndex, 2);
            EXPECT_EQ(layer.showNames, 1);
            EXPECT_EQ(layer.filled, 1);
            EXPECT_EQ(layer.selectable, 0);
            EXPECT_EQ(layer.shapes[1].name, "t2");
            for (const ArcInfShp& shape : layer.shapes) {
                EXPECT_EQ(shape.color[0], 1.0f);
                EXPECT_EQ(shape.color[1], 0.0f);
                EXPECT_EQ(shape.color[2], 0.2f);
            }
        }
    }
}

TEST_F(ArcInfoEditorTest, ATickChangeWritesEveryLayersHiddenFlagFromItsRow)
{
    addThree();
    editor.activate();
    editor.fields.rows[0].checked = false;
    editor.fields.rows[1].checked = true;
    // Each layer takes the opposite of its row's tick: a becomes hidden, b visible, and c is
    // written with the value it had.
    editor.checksChanged();
    EXPECT_EQ(rep().layers[0].hidden, 1);
    EXPECT_EQ(rep().layers[1].hidden, 0);
    EXPECT_EQ(rep().layers[2].hidden, 0);

    // The layers went while the rows stayed: nothing is written past them.
    rep().layers.resize(1);
    editor.fields.rows[0].checked = true;
    editor.checksChanged();
    // Row 2 is still there but its layer is gone, so Update has to pass over the selected row as
    // well.
    editor.fields.rows[2].selected = true;
    editor.update();
    EXPECT_EQ(rep().layers[0].hidden, 0);
}

TEST_F(ArcInfoEditorTest, SaveWritesTheLayerFileOnYesAndReportsWhatCannotBeWritten)
{
    // The folder that the layer file goes into has to be there before the save answered with Yes.
    std::filesystem::create_directories(std::string(getenv("BRINDLEX_DATA")) + "/ArcInfo");
    addThree();
    rep().file = "saved";
    editor.activate();
    select({2});
    editor.fields.color = 0x0000FF;
    editor.fields.nameRow = 3;

    messages.script({{0, 0}});
    // Answering No counts as success: save returns true and writes no file, yet the layer already
    // holds the new settings.
    EXPECT_TRUE(editor.save());
    EXPECT_EQ(rep().layers[2].nameIndex, 3) << "Update runs before the question";
    ASSERT_EQ(messages.of("question").size(), 1u);
    EXPECT_EQ(messages.of("question")[0].text, "Overwrite Arc/Info Database\nwith current settings?");
    const std::string path = ArcInfoEditor::savePath();
    EXPECT_EQ(path, std::string(getenv("BRINDLEX_DATA")) + "/ArcInfo/saved.geo");
    EXPECT_FALSE(std::filesystem::exists(path));

    messages.script({{1, 0}});
    EXPECT_TRUE(editor.save());
    ASSERT_TRUE(std::filesystem::exists(path));
    // Read back through a separate object, so the values compared come from the file and not from
    // the layers in memory. Layer a keeps name index 0, because c alone was selected.
    ArcInfRep reopened;
    ASSERT_EQ(reopened.open("saved.geo"), 1);
    ASSERT_EQ(reopened.layers.size(), 3u);
    EXPECT_EQ(reopened.layers[2].color, 0x0000FF);
    EXPECT_EQ(reopened.layers[2].nameIndex, 3);
    EXPECT_EQ(reopened.layers[0].nameIndex, 0);
    EXPECT_TRUE(messages.of("error").empty());

    struct Case {
        const char* file;
        const char* error;
    };
    // An empty file name fails too, and its message ends after the line break. The second path
    // fails because its folder does not exist.
    const Case cases[] = {
        {"", "Error|Cannot save database:\n"},
        {"{data}/missing/x.geo", "Error|Cannot save database:\n{data}/missing/x.geo"},
    };
    for (const Case& c : cases) {
        // Dropped so that the error list compared below holds this case's message alone.
        messages.messages.clear();
        rep().file = withData(c.file);
        messages.script({{1, 0}});
        EXPECT_FALSE(editor.save()) << c.file;
        EXPECT_EQ(messages.shown("error"), (Names{withData(c.error)}));
    }
}

} // namespace
