// The Aspect page of the entity dialog: 3-D models, display flags, colour, symbol and preview.

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EntDialogFixture.h"
#include "core/CanvasRecorder.h"
#include "core/Environment.h"
#include "core/forms/ColorButton.h"
#include "core/forms/Colors.h"
#include "core/forms/FileEdit.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"

namespace {

// The slots in the order they were called. It lives outside the fixture because recordSlot is a
// plain function with no access to the test object, so SetUp has to clear it for each test.
std::vector<int> pluginSlots;

// The arguments do not tell which slot was called, so each slot gets its own instantiation with
// the number built in. Calls with a mode other than 25 are ignored.
template <int Slot>
int recordSlot(Draw*, void*, int mode)
{
    if (mode == 25)
        pluginSlots.push_back(Slot);
    return 0;
}

// Adds a small set of symbols to the entity dialog's setting. Their order and scales matter:
// "hostile" is element 0 of the 2525B list and has scale 0, "friend" comes second with id 31, and
// the tests rely on both.
class TEntPropAspectTest : public EntDialogTest {
protected:
    void SetUp() override
    {
        EntDialogTest::SetUp();
        pluginSlots.clear();
        Database& db = database();
        db.symbols.addElem(symbol(1, "tank", "symbols/tank.tga", 1.0f), MULTIPLE);
        db.symbols2525b.addElem(symbol(30, "hostile", "2525b/hostile.tga", 0.0f), MULTIPLE);
        db.symbols2525b.addElem(symbol(31, "friend", "2525b/friend.tga", 2.0f), MULTIPLE);
    }

    void TearDown() override
    {
        // The plugin table belongs to the database and not to the fixture, so the recording
        // functions are unbound here, whether or not the test had bound them.
        Plugin& plugins = database().plugins;
        plugins.calls[Plugin::kEntDraw].bindFunction(nullptr);
        plugins.calls[Plugin::kEditor3D].bindFunction(nullptr);
        database().symbols.clean(-1);
        database().symbols2525b.clean(-1);
        EntDialogTest::TearDown();
    }

    // Makes the symbol on the heap for the caller to put in a database list. The name and file
    // must fit the arrays of TexBitmap, since strcpy checks no length.
    static TexBitmap* symbol(int id, const char* name, const char* file, float scale)
    {
        auto* made = new TexBitmap;
        made->id = id;
        made->scale = scale;
        std::strcpy(made->name, name);
        std::strcpy(made->file, file);
        return made;
    }

    TEntProp* openAspect(EntRep* entity)
    {
        TEntProp* dialog = open(entity);
        showPage(dialog, "PageCtrl", "TabSheet14");
        return dialog;
    }

    // Goes through chooseUnit because setCurrentIndex alone does not emit activated, the signal a
    // user's choice gives. An unknown item ends only that helper with a failure, and the test
    // itself runs on.
    static void choose(const QWidget* form, const char* combo, const char* item)
    {
        chooseUnit(form, combo, item);
    }

    static std::string current(const QWidget* form, const char* combo)
    {
        return latin1(control<QComboBox>(form, combo)->currentText());
    }

    static QCheckBox* box(const QWidget* form, const char* name) { return control<QCheckBox>(form, name); }

    // Runs the preview against a recorder and turns each call into one line: the operation, its
    // arguments, the pen and brush colours as six hex digits, and the text if there is one. A dot
    // in green gives "fillRect 30 30 34 34 pen 000000 brush 00FF00". An empty result means that
    // nothing was drawn.
    static std::vector<std::string> drawn(const TEntProp* dialog)
    {
        CanvasRecorder canvas;
        dialog->drawThumbnail(canvas);
        std::vector<std::string> calls;
        for (const CanvasRecorder::Call& call : canvas.calls()) {
            std::string line = call.op;
            for (int arg : call.args)
                line += " " + std::to_string(arg);
            char colours[40];
            std::snprintf(colours, sizeof colours, " pen %06X brush %06X", call.state.penColor, call.state.brushColor);
            calls.push_back(line + colours + (call.text.empty() ? "" : " " + call.text));
        }
        return calls;
    }
};

// Angles are kept in radians and shown in degrees with one decimal: 0.5 is 28.648 degrees and
// shows as "28.6", and a typed 90 is stored as 1.5707963. Offsets also have one decimal, scales
// have six. Text that is no number, such as "abc", is stored as 0.
TEST_F(TEntPropAspectTest, EachFieldIsShownInItsFormatAndStoredOnApply)
{
    const struct {
        const char* control;
        std::function<void(EntRep&)> set;
        const char* shown;
        const char* typed;
        std::function<double(EntRep&)> field;
        double stored;
        const char* shownAgain;
    } rows[] = {
        {"tf_gui3dAzim", [](EntRep& e) { e.gui3d.azimuth = 0.5f; }, "28.6", "90",
         [](EntRep& e) { return e.gui3d.azimuth; }, 1.5707963, "90.0"},
        {"tf_gui3dElev", [](EntRep& e) { e.gui3d.elevation = -0.25f; }, "-14.3", "abc",
         [](EntRep& e) { return e.gui3d.elevation; }, 0.0, "0.0"},
        {"tf_gui3dScale", [](EntRep& e) { e.gui3d.scale = 2.0f; }, "2.000000", "0.125",
         [](EntRep& e) { return e.gui3d.scale; }, 0.125, "0.125000"},
        {"tf_gui3dOffz", [](EntRep& e) { e.gui3d.offsetZ = 2.5f; }, "2.5", "-7.5",
         [](EntRep& e) { return e.gui3d.offsetZ; }, -7.5, "-7.5"},
        {"tf_sim3dRoll", [](EntRep& e) { e.sim3d.roll = 1.0f; }, "57.3", "45",
         [](EntRep& e) { return e.sim3d.roll; }, 0.78539818525314331, "45.0"},
        {"tf_sim3dScale", [](EntRep& e) { e.sim3d.scale = 1.0f; }, "1.000000", "abc",
         [](EntRep& e) { return e.sim3d.scale; }, 0.0, "0.000000"},
        {"tf_sim3dOffx", [](EntRep& e) { e.sim3d.offsetX = 12.0f; }, "12.0", "3.5",
         [](EntRep& e) { return e.sim3d.offsetX; }, 3.5, "3.5"},
        {"tf_bmpScale", [](EntRep& e) { e.setIcon("own.png", 0); e.symbType = 3; e.bmpScale = 0.25f; }, "0.250000", "2",
         [](EntRep& e) { return e.bmpScale; }, 2.0, "2.000000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        // A new entity for each row, so that no value from an earlier row can reach this one.
        EntRep* tank = entity(row.control);
        row.set(*tank);
        TEntProp* dialog = openAspect(tank);
        EXPECT_EQ(text(dialog, row.control), row.shown);
        type(dialog, row.control, row.typed);
        click(dialog, "btn_Apply");
        // The fields are floats, so the tolerance covers their rounding: pi/2 as a float differs
        // from the expected 1.5707963 by about 0.00000007.
        EXPECT_NEAR(row.field(*tank), row.stored, 1e-7);
        // Fills the page from the entity again, so the next check sees the stored value in its
        // format and not the typed text: "90" comes back as "90.0".
        dialog->loadEntity();
        EXPECT_EQ(text(dialog, row.control), row.shownAgain);
    }
}

TEST_F(TEntPropAspectTest, TheDisplayFlagsAreShownAndStoredOnApply)
{
    const struct {
        const char* control;
        std::function<int(EntRep&)> field;
    } rows[] = {
        {"cb_visible", [](EntRep& e) { return int(e.rec->shown()); }},
        {"cb_dname", [](EntRep& e) { return int(e.showName); }},
        {"cb_dheading", [](EntRep& e) { return int(e.showHeading); }},
        {"cb_hdgspd", [](EntRep& e) { return int(e.showHdgSpd); }},
    };
    EntRep* tank = entity("Tank");
    // The one flag set by hand; the loop below expects the other three to be on already in a new
    // entity.
    tank->showHdgSpd = 1;
    TEntProp* dialog = openAspect(tank);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        EXPECT_TRUE(box(dialog, row.control)->isChecked());
        box(dialog, row.control)->setChecked(false);
    }
    // One Apply after all four boxes are cleared, so the second loop proves that it stores every
    // flag and not just the last one changed.
    click(dialog, "btn_Apply");
    for (const auto& row : rows)
        EXPECT_EQ(row.field(*tank), 0) << row.control;
}

// Follows one entity through a chain of file choices, each step starting from the state the last
// one left, so the order of the blocks matters.
TEST_F(TEntPropAspectTest, ChosenModelFilesSetTheTypeAndACopyIsTheOtherSidesOwn)
{
    Plugin& plugins = database().plugins;
    plugins.calls[Plugin::kEntDraw].bindFunction(recordSlot<Plugin::kEntDraw>);
    plugins.calls[Plugin::kEditor3D].bindFunction(recordSlot<Plugin::kEditor3D>);
    EntRep* tank = entity("Tank");
    TEntProp* dialog = openAspect(tank);
    auto guiFile = control<FileEdit>(dialog, "tf_gui3dFile");
    EXPECT_FALSE(guiFile->isEnabled()) << "Default";

    // The extension is in capitals on purpose: it must still be recognised as OpenFlight. The
    // field shows only the file name, while the entity and the tool tip hold the full path.
    answer = "/models/tank.FLT";
    guiFile->browse();
    EXPECT_STREQ(tank->gui3d.file, "/models/tank.FLT");
    EXPECT_EQ(current(dialog, "cb_gui3dType"), "OpenFlight");
    EXPECT_EQ(text(dialog, "tf_gui3dFile"), "tank.FLT");
    EXPECT_EQ(latin1(guiFile->toolTip()), "/models/tank.FLT");
    // The line is put together by the fixture's file dialog handler. The blank at the end is its
    // separator before the proposed name, which is empty here.
    EXPECT_EQ(asked.back(), "open " + std::string(getDataDir()) + " " +
                                "3DS Max Files (*.3ds);;OpenFlight Files (*.flt);;OpenScenGraph Files (*.osg *.ive);;"
                                "Delta3D Files (*.xml);;Collada Files (*.dae);;Object Files (*.obj) ");
    click(dialog, "btn_Apply");
    EXPECT_EQ(tank->gui3d.type, 2);
    EXPECT_EQ(pluginSlots, (std::vector<int>{Plugin::kEntDraw, Plugin::kEditor3D})) << "a model change is told";
    // Nothing about the model has changed since the last Apply, so the count stays at the two
    // calls already recorded.
    click(dialog, "btn_Apply");
    EXPECT_EQ(pluginSlots.size(), 2u) << "and only once";

    answer = "/models/tank.txt";
    guiFile->browse();
    EXPECT_EQ(tank->gui3d.file, nullptr) << "another extension is not kept";
    EXPECT_EQ(current(dialog, "cb_gui3dType"), "Default");

    // Sets a file again, since the rejected one left none, to tell the two types apart: both are
    // chosen without a new file, but only Default drops the one already there.
    answer = "/models/truck.osg";
    guiFile->browse();
    choose(dialog, "cb_gui3dType", "Bitmap");
    EXPECT_FALSE(guiFile->isEnabled());
    EXPECT_STREQ(tank->gui3d.file, "/models/truck.osg") << "Bitmap keeps the file";
    choose(dialog, "cb_gui3dType", "Default");
    EXPECT_EQ(tank->gui3d.file, nullptr) << "Default clears it";
    EXPECT_EQ(text(dialog, "tf_gui3dFile"), "");

    answer = "/models/jeep.3ds";
    control<FileEdit>(dialog, "tf_sim3dFile")->browse();
    // Written straight into the entity, past the dialog's field. That the copy still shows
    // "3.000000" proves that the button takes the scale from the entity.
    tank->sim3d.scale = 3.0f;
    click(dialog, "bt_sim2gui");
    ASSERT_NE(tank->gui3d.file, nullptr);
    EXPECT_STREQ(tank->gui3d.file, "/models/jeep.3ds");
    // Compares the pointers, not the text. With a shared string, a new file on one side would
    // change or free the other side's, which the last browse below checks as well.
    EXPECT_NE(tank->gui3d.file, tank->sim3d.file) << "a copy of its own";
    EXPECT_EQ(text(dialog, "tf_gui3dScale"), "3.000000");
    EXPECT_EQ(current(dialog, "cb_gui3dType"), "3DS Max");
    answer = "/models/other.dae";
    guiFile->browse();
    EXPECT_STREQ(tank->sim3d.file, "/models/jeep.3ds");
    EXPECT_EQ(tank->sim3d.scale, 3.0f);
}

// The codes do not follow the order of the items: "Normal Filled" is third in this table but has
// code 7, and "Dot" after it has code 2. An index can therefore not be used as a code, and both
// directions are checked for each pair.
TEST_F(TEntPropAspectTest, TheSymbolTypeItemsAndCodesTranslateBothWays)
{
    const struct {
        const char* item;
        int code;
    } rows[] = {{"None", 0}, {"Normal", 1}, {"Normal Filled", 7}, {"Dot", 2}, {"Bitmap File", 3}, {"Symbol", 4}, {"2525B", 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        EntRep* tank = entity(row.item);
        tank->symbType = row.code;
        TEntProp* dialog = openAspect(tank);
        EXPECT_EQ(current(dialog, "cb_symbType"), row.item);
        EXPECT_EQ(dialog->symbolTypeCode(), row.code);
        // Moves away first, so that choosing the item is a real change and the code stored by
        // Apply comes from the choice and not from the value loaded.
        choose(dialog, "cb_symbType", "None");
        choose(dialog, "cb_symbType", row.item);
        click(dialog, "btn_Apply");
        EXPECT_EQ(tank->symbType, row.code);
        // Clears the selection, so the next call has to find the item again from its code.
        dialog->setSymbolTypeIndex(6);
        EXPECT_EQ(control<QComboBox>(dialog, "cb_symbType")->currentIndex(), -1) << "code 6 has no item";
        dialog->setSymbolTypeIndex(row.code);
        EXPECT_EQ(current(dialog, "cb_symbType"), row.item);
    }
}

TEST_F(TEntPropAspectTest, The2525bTypeListsItsSetDropsTheBitmapFileAndAPickedSymbolHasAScale)
{
    EntRep* tank = entity("Tank");
    tank->symbType = 3;
    tank->setIcon("/pictures/own.png", 1);
    // Names "friend" while the type is still a bitmap file, so that the switch to 2525B has a
    // value to find in the new list.
    tank->symbValue = 31;
    TEntProp* dialog = openAspect(tank);
    EXPECT_EQ(text(dialog, "tf_bmpFile"), "own.png");
    EXPECT_TRUE(control<QLineEdit>(dialog, "tf_bmpScale")->isEnabled()) << "the icon record";

    choose(dialog, "cb_symbType", "2525B");
    auto values = control<QComboBox>(dialog, "cb_symbValue");
    ASSERT_EQ(values->count(), 2);
    // Each item carries the symbol's id as its data beside the visible name; the id is what ends
    // up in symbValue.
    EXPECT_EQ(latin1(values->itemText(0)) + " " + values->itemData(0).toString().toStdString(), "hostile 30");
    EXPECT_EQ(latin1(values->itemText(1)) + " " + values->itemData(1).toString().toStdString(), "friend 31");
    EXPECT_EQ(values->currentIndex(), 1) << "the item of symbValue";
    EXPECT_EQ(tank->bmpFile, nullptr) << "the bitmap file is dropped";
    EXPECT_EQ(text(dialog, "tf_bmpFile"), "");
    EXPECT_FALSE(control<QLineEdit>(dialog, "tf_bmpScale")->isEnabled()) << "no icon record yet";
    EXPECT_EQ(text(dialog, "tf_bmpScale"), "1");

    // Picking a symbol sets the image at once, and with it the scale field comes to life.
    // "hostile" was added with scale 0, which is replaced by 0.1; type, value and scale are
    // checked after Apply.
    choose(dialog, "cb_symbValue", "hostile");
    EXPECT_EQ(tank->bmpImage, database().symbols2525b[0]);
    EXPECT_EQ(text(dialog, "tf_bmpScale"), "0.100000") << "a scale of 0 gives 0.1";
    EXPECT_TRUE(control<QLineEdit>(dialog, "tf_bmpScale")->isEnabled());
    click(dialog, "btn_Apply");
    EXPECT_EQ(tank->symbType, 5);
    EXPECT_EQ(tank->symbValue, 30);
    EXPECT_FLOAT_EQ(tank->bmpScale, 0.1f);
}

// The shapes are centred on 32, 32: the rectangle from 22 to 42 is 20 wide, the dot from 30 to 34
// is 4 wide. The outline takes the colour with its pen and has a white brush, while the filled
// shapes take it with their brush and leave the pen black.
TEST_F(TEntPropAspectTest, ThePreviewDrawsTheShapeInTheButtonsColourWhichApplyStores)
{
    EntRep* tank = entity("Tank");
    tank->rec->setColor(0x00FF00);
    TEntProp* dialog = openAspect(tank);
    auto color = control<ColorButton>(dialog, "bt_color");
    EXPECT_EQ(color->color(), 0x00FF00);
    EXPECT_EQ(drawn(dialog), std::vector<std::string>{"rectangle 22 22 42 42 pen 00FF00 brush FFFFFF"}) << "Normal";
    choose(dialog, "cb_symbType", "Dot");
    EXPECT_EQ(drawn(dialog), std::vector<std::string>{"fillRect 30 30 34 34 pen 000000 brush 00FF00"});
    choose(dialog, "cb_symbType", "None");
    EXPECT_TRUE(drawn(dialog).empty());
    choose(dialog, "cb_symbType", "Normal Filled");

    {
        // The script must exist before the click, which returns only when the colour dialog is
        // closed, and the block ends it right afterwards. The cast leaves any other dialog alone.
        ScriptedModals script([](QDialog& shown) {
            if (auto* colors = qobject_cast<QColorDialog*>(&shown)) {
                colors->setCurrentColor(toQColor(0x0000FF));
                colors->accept();
            }
        });
        click(dialog, "bt_color");
    }
    // The new colour is first held by the button, from which the preview draws, while the entity
    // keeps green until Apply.
    EXPECT_EQ(color->palette().color(QPalette::ButtonText), toQColor(0x0000FF));
    EXPECT_EQ(drawn(dialog), std::vector<std::string>{"fillRect 22 22 42 42 pen 000000 brush 0000FF"});
    EXPECT_EQ(tank->rec->color(), 0x00FF00) << "the colour waits for Apply";
    click(dialog, "btn_Apply");
    EXPECT_EQ(tank->rec->color(), 0x0000FF);
    EXPECT_EQ(tank->symbType, 7);
}

TEST_F(TEntPropAspectTest, ASymbolIsPreviewedFromThePngBesideItsFileInTheResourceFolder)
{
    std::filesystem::create_directories(data_.file("Resource/symbols"));
    // The symbol is registered as "symbols/tank.tga", and the preview is expected to draw the .png
    // of the same name below Resource. Three bytes of text will do as its content, because the
    // recorder notes the path and no pixels.
    writeBytes(data_.file("Resource/symbols/tank.png"), "png");
    EntRep* tank = entity("Tank");
    tank->symbType = 4;
    // The 4 repeats the symbol type set above, and the 1 is the id given to "tank" in SetUp, which
    // is why the value list shows that name.
    tank->setSymbol(4, 1, 0);
    TEntProp* dialog = openAspect(tank);
    EXPECT_EQ(current(dialog, "cb_symbValue"), "tank");
    EXPECT_EQ(drawn(dialog), std::vector<std::string>{"drawBitmap 0 0 pen 000000 brush FFFFFF " +
                                                      data_.file("Resource/symbols/tank.png")});
    // The entity has no bitmap file, so the preview must come out empty and not go on showing the
    // symbol drawn before.
    choose(dialog, "cb_symbType", "Bitmap File");
    EXPECT_TRUE(drawn(dialog).empty()) << "no bitmap file";
}

} // namespace
