/*
 * Drives the entity property dialog through its named controls and checks what reaches the entity.
 * A typical test makes an entity, opens its dialog, types into edits or picks units, presses a
 * button and then reads the entity's record back. The record holds metres, radians and metres per
 * second, while the edits show whatever unit their combo has chosen, so many expected values are
 * conversions between the two. Tests also lean on state outside the dialog: the current entity,
 * the program preferences, the run state and the counters of the main window. Messages and file
 * questions are caught in lists, so a test can compare their exact text.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "EntDialogFixture.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Preferences.h"
#include "core/WCoord.h"
#include "core/forms/UpDown.h"
#include "core/forms/Colors.h"
#include "launch/RuntimeLink.h"
#include "launch/UpdateBlock.h"
#include "terrain/TerrainRep.h"

namespace {

// An empty subclass gives these tests their own suite name while the set-up and helpers come from
// EntDialogTest.
class TEntPropTest : public EntDialogTest {};

TEST_F(TEntPropTest, TheSameEntityOpensOneDialogBroughtToTheFront)
{
    EntRep* tank = entity("Tank");
    TEntProp* first = open(tank);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // Opening again must hand back the same pointer. The count of owned dialogs on the next line
    // shows that no second one was made and then dropped.
    EXPECT_EQ(open(tank), first);
    EXPECT_EQ(mainWindow.owned.size(), 1u);
    EXPECT_EQ(first->entity(), tank);
    EXPECT_EQ(currentEntity, nullptr) << "the current entity is put back after the opening";
}

TEST_F(TEntPropTest, ANewEntityOpensOnGeneralWithItsNameSelectedThenOnTheLastPageShown)
{
    TEntProp* dialog = open(entity("Tank"));
    auto pages = control<QTabWidget>(dialog, "PageCtrl");
    EXPECT_EQ(pages->currentWidget(), control<QWidget>(dialog, "TabSheet1"));
    EXPECT_EQ(latin1(field(dialog, "tf_EntName")->selectedText()), "Tank");
    // Showing this page moves the static lastPage to 5. Being static, the value outlives the
    // cancelled dialog, and the dialog for Jeep starts from it.
    showPage(dialog, "PageCtrl", "TabSheet4");
    EXPECT_EQ(TEntProp::lastPage, 5);
    click(dialog, "btn_Cancel");

    TEntProp* next = open(entity("Jeep"));
    EXPECT_EQ(control<QTabWidget>(next, "PageCtrl")->currentIndex(), 5) << "the last page follows the load";
}

TEST_F(TEntPropTest, WithoutAnEntityOfTheThreeTypesTheDialogCloses)
{
    // Type 38 stands for an object the dialog does not accept. It takes the same path as a null
    // entity: the dialog ends up hidden and holds no entity.
    EntRep model(scenario, 38);
    // The cast gives both list elements the type EntRep*; a bare nullptr next to &model would
    // leave the list without a common type to deduce.
    for (EntRep* shown : {static_cast<EntRep*>(nullptr), &model}) {
        TEntProp dialog;
        // The dialog is made directly here, without open(), so the test has to set the entity to
        // be shown itself before show().
        currentEntity = shown;
        dialog.show();
        settle();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.entity(), nullptr);
    }
}

TEST_F(TEntPropTest, TheCaptionNamesTheKindTheEntityItsSlotAndTheScenario)
{
    EntRep* tank = entity("Tank");
    tank->id = 41;
    // The slot is set to 3 so that it differs from the id 41; a caption that mixed up the two
    // numbers would fail.
    tank->rec->setIndex(3);
    EntRep* entry = new EntRep(scenario, 63);
    entry->copyName("Truck", 0);
    entry->id = 42;
    scenario->catalog->addElem(entry, MULTIPLE);
    scenario->player.id = 43;
    struct Row {
        EntRep* entity;
        std::string caption;
    };
    // Built after the entry has joined the catalog, because the rows read the slot numbers of the
    // entry and the player from their records instead of fixing them here.
    const Row rows[] = {
        {tank, "Entity Properties (Tank) - 41 slot:3 (Alpha)"},
        {entry, "Catalog Entity Properties (Truck) - 42 slot:" + std::to_string(entry->rec->index()) + " (Alpha)"},
        {&scenario->player, "Player Properties (ScnPlayer) - 43 slot:" + std::to_string(scenario->player.rec->index()) + " (Alpha)"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(latin1(open(row.entity)->windowTitle()), row.caption);
}

TEST_F(TEntPropTest, TheDescriptionEditorHasItsColourAndHalfTheFontSize)
{
    // This is a reference to the program-wide preferences, so the change is seen outside this
    // test. The old size is put back at the end, and the checks in between are EXPECT so that a
    // failure still reaches that line.
    Preferences& preferences = programPreferences();
    const int size = preferences.fontSize;
    // An odd size shows the rounding: half of 15 is 7.5, and the editor gets 7.
    preferences.fontSize = 15;
    TEntProp* dialog = open(entity("Tank"));
    auto help = control<QWidget>(dialog, "HelpDef");
    EXPECT_EQ(fromQColor(help->palette().color(QPalette::Base)), 0xF0FBFF);
    EXPECT_EQ(help->font().pointSize(), 7);
    preferences.fontSize = size;
}

TEST_F(TEntPropTest, APlayerHasNoAspectReactionOptionsOrInitialSettingsAndAFixedName)
{
    TEntProp* dialog = open(&scenario->player);
    auto pages = control<QTabWidget>(dialog, "PageCtrl");
    // The tab is found through its page widget, so the check does not depend on the order of the
    // tabs.
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(control<QWidget>(dialog, "TabSheet14"))));
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(control<QWidget>(dialog, "Events"))));
    EXPECT_TRUE(pages->isTabVisible(pages->indexOf(control<QWidget>(dialog, "TabSheet6"))));
    // isHidden() tells whether the group itself was hidden. isVisible() would also be false for a
    // group that merely sits on a page not in front, and so could not tell the two apart.
    EXPECT_TRUE(control<QGroupBox>(dialog, "gb_options")->isHidden());
    EXPECT_TRUE(control<QGroupBox>(dialog, "gb_initial")->isHidden());
    EXPECT_FALSE(control<QGroupBox>(dialog, "gb_unit")->isHidden());
    EXPECT_FALSE(field(dialog, "tf_EntName")->isEnabled());

    // The same controls are checked for an ordinary entity, which shows that hiding them for the
    // player does not carry over to another dialog.
    TEntProp* other = open(entity("Tank"));
    EXPECT_FALSE(control<QGroupBox>(other, "gb_options")->isHidden());
    EXPECT_TRUE(field(other, "tf_EntName")->isEnabled());
}

TEST_F(TEntPropTest, ThePositionPageFollowsTheWorldCoordinateKind)
{
    const struct {
        int kind;
        const char* page;
    } rows[] = {{2, "TabSheet16"}, {0, "TabSheet15"}};
    for (const auto& row : rows) {
        // The option is set before the dialog opens, since the page is checked straight after
        // opening. Kind 2 gives the page with degrees, minutes and seconds, kind 0 the one with
        // flat x and y.
        db.options.wcoord = row.kind;
        TEntProp* dialog = open(entity(row.page));
        EXPECT_EQ(control<QTabWidget>(dialog, "pg_xyll")->currentWidget(), control<QWidget>(dialog, row.page));
    }
}

TEST_F(TEntPropTest, TheCodeEditorsCompleteInTheEntitysClass)
{
    EntRep* tank = entity("Tank");
    EntRep* truck = entity("Truck");
    truck->className.set("Lorry");
    // Both pairs deduce to an EntRep* and a const char*, so they fit one list although the names
    // differ in length. Tank has no class name of its own and completes as Entity; Truck completes
    // as Lorry and falls back to Entity.
    for (const auto& [shown, expected] : {std::pair{tank, "Entity"}, std::pair{truck, "Lorry"}}) {
        TEntProp* dialog = open(shown);
        for (const char* name : {"InitCode", "SrcCode", "SimDisplay"}) {
            auto* editor = control<TExtendEdit>(dialog, name);
            EXPECT_TRUE(editor->completion) << name;
            EXPECT_EQ(editor->contextClass(), expected) << name;
            EXPECT_EQ(editor->contextFallbackClass(), "Entity") << name;
        }
    }
}

TEST_F(TEntPropTest, TheArrowsStepHeadingAndSpeedWithinTheirRanges)
{
    EntRep* tank = entity("Tank");
    TEntProp* dialog = open(tank);
    struct Case {
        const char* updown;
        const char* edit;
        const char* before;
        int steps;
        const char* after;
    };
    // Heading steps by 10 within -180 to 180, speed by 1 within 0 to 1000. A result past a limit
    // stops there: -175 less 10 gives -180, and 999 plus 2 gives 1000. The text abc counts as 0
    // and steps to 10. A start out of range is brought in first, so 900 becomes 180 and one step
    // down shows 170.
    for (const Case& c : {Case{"bt_ud_hdg", "tf_Hdg", "170", 1, "180"}, Case{"bt_ud_hdg", "tf_Hdg", "180", 1, "180"},
                          Case{"bt_ud_hdg", "tf_Hdg", "-175", -1, "-180"}, Case{"bt_ud_hdg", "tf_Hdg", "abc", 1, "10"},
                          Case{"bt_ud_hdg", "tf_Hdg", "900", -1, "170"}, Case{"bt_ud_spd", "tf_Spd", "0", -1, "0"},
                          Case{"bt_ud_spd", "tf_Spd", "12.7", 1, "13"}, Case{"bt_ud_spd", "tf_Spd", "999", 2, "1000"}}) {
        // The text is typed before the step, because the arrows start from what the edit shows and
        // not from the stored value of the previous case.
        type(dialog, c.edit, c.before);
        control<UpDown>(dialog, c.updown)->stepBy(c.steps);
        EXPECT_EQ(text(dialog, c.edit), c.after) << c.updown << " from " << c.before;
    }

    // In m/s the shown number is the stored one, so the step from 4 to 5 can be compared with the
    // record directly.
    chooseUnit(dialog, "cb_Spd", "m/s");
    type(dialog, "tf_Spd", "4");
    control<UpDown>(dialog, "bt_ud_spd")->stepBy(1);
    EXPECT_FLOAT_EQ(tank->rec->speed(), 5.0f) << "a step stores the speed at once";
}

TEST_F(TEntPropTest, TypedValuesAreStoredInTheirUnitsAndShownInOthers)
{
    EntRep* tank = entity("Tank");
    TEntProp* dialog = open(tank);
    // The unit is chosen before the number is typed. Choosing a unit rewrites the edit, as the
    // rows below show, so the other order would convert the typed number instead of reading it in
    // the new unit.
    chooseUnit(dialog, "cb_Alt", "km");
    type(dialog, "tf_Alt", "1.5");
    chooseUnit(dialog, "cb_Hdg", "deg");
    type(dialog, "tf_Hdg", "90");
    chooseUnit(dialog, "cb_Spd", "knots");
    type(dialog, "tf_Spd", "10");
    EXPECT_EQ(tank->rec->z(), 0.0) << "the altitude waits for Apply";
    EXPECT_EQ(tank->rec->heading(), 0.0f);
    // Signals that the edit is left. Ten knots are 5.14444 m/s, and they reach the record here,
    // before Apply.
    emit field(dialog, "tf_Spd")->editingFinished();
    EXPECT_FLOAT_EQ(tank->rec->speed(), 5.14444f) << "the speed is stored when the edit is left";

    click(dialog, "btn_Apply");
    EXPECT_DOUBLE_EQ(tank->rec->z(), 1500.0);
    // The exact comparison repeats the arithmetic step by step: a float number of degrees,
    // multiplied in double, then narrowed to float. The line after it checks independently that
    // the result is a quarter turn.
    EXPECT_EQ(tank->rec->heading(), static_cast<float>(90.0f * 0.017453292519943295));
    EXPECT_NEAR(tank->rec->heading(), 1.5707963, 1e-7);

    // The rows run in order on one dialog and nothing is typed between them, so the texts come
    // from the values applied above. 1500 m are 4921.3 ft, and 5.14444 m/s are 18.52 km/h.
    // Kilometres, km/h and radians show two decimals, the other units one.
    const struct {
        const char* combo;
        const char* unit;
        const char* edit;
        const char* shown;
    } rows[] = {
        {"cb_Alt", "ft", "tf_Alt", "4921.3"},
        {"cb_Alt", "m", "tf_Alt", "1500.0"},
        {"cb_Alt", "km", "tf_Alt", "1.50"},
        {"cb_Spd", "km/h", "tf_Spd", "18.52"},
        {"cb_Spd", "m/s", "tf_Spd", "5.1"},
        {"cb_Hdg", "rad", "tf_Hdg", "1.57"},
        {"cb_Hdg", "deg", "tf_Hdg", "90.0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.unit);
        chooseUnit(dialog, row.combo, row.unit);
        EXPECT_EQ(text(dialog, row.edit), row.shown);
    }
}

TEST_F(TEntPropTest, ATextThatIsNoNumberStoresZero)
{
    EntRep* tank = entity("Tank");
    // The record starts with values other than zero, so a zero after Apply proves that the text
    // abc was stored as 0 and not skipped.
    tank->rec->setZ(80.0);
    tank->rec->setSpeed(12.0f);
    tank->rec->setX(30.0);
    TEntProp* dialog = open(tank);
    EXPECT_EQ(text(dialog, "tf_Alt"), "80.0");
    EXPECT_EQ(text(dialog, "tf_Spd"), "12.0");
    for (const char* edit : {"tf_Alt", "tf_Spd", "tf_xy_X"})
        type(dialog, edit, "abc");
    click(dialog, "btn_Apply");
    EXPECT_EQ(tank->rec->z(), 0.0);
    EXPECT_EQ(tank->rec->speed(), 0.0f);
    EXPECT_EQ(tank->rec->x(), 0.0);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(TEntPropTest, LatitudesAndLongitudesAreStoredAsFlatPositions)
{
    // The hemisphere letter may stand before or after the number, and S and W make it negative:
    // S45:30:00 is -(45 + 30/60) = -45.5, and W10:15:00 is -(10 + 15/60) = -10.25. The last row
    // uses the page for decimal degrees, where a plain sign does the same.
    const struct {
        const char* page;
        const char* lat;
        const char* lon;
        double latitude;
        double longitude;
    } rows[] = {
        {"TabSheet16", "N45:30:00", "E10:15:00", 45.5, 10.25},
        {"TabSheet16", "45:30:00N", "10:15:00E", 45.5, 10.25},
        {"TabSheet16", "S45:30:00", "W10:15:00", -45.5, -10.25},
        {"TabSheet16", "45:30:00S", "10:15:00W", -45.5, -10.25},
        {"sTabSheet1", "45.5", "-10.25", 45.5, -10.25},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.lat) + " " + row.lon);
        EntRep* tank = entity("Tank");
        TEntProp* dialog = open(tank);
        showPage(dialog, "pg_xyll", row.page);
        // Each page has its own pair of edits, so the row's page decides which pair is typed into.
        const bool dms = std::strcmp(row.page, "TabSheet16") == 0;
        type(dialog, dms ? "tf_ll_Lat" : "tf_lld_Lat", row.lat);
        type(dialog, dms ? "tf_ll_Lon" : "tf_lld_Lon", row.lon);
        click(dialog, "btn_OK");
        // The expected place goes through the same conversion as the dialog's, so the test holds
        // without writing flat coordinates down. toFlat() changes the object in place, after which
        // x and y are flat.
        WCoord expected(WC_LLA, row.latitude, row.longitude, 0.0);
        expected.toFlat();
        EXPECT_DOUBLE_EQ(tank->rec->x(), expected.x);
        EXPECT_DOUBLE_EQ(tank->rec->y(), expected.y);
        // Removed so that the next row can make a Tank with a fresh record at the origin.
        scenario->removeEntity(tank);
    }
}

TEST_F(TEntPropTest, ThePositionIsShownInItsThreeForms)
{
    EntRep* tank = entity("Tank");
    // The numbers are picked for their parts: 151.2125 degrees is 151 degrees and 12.75 minutes,
    // hence 12 minutes and 45 seconds. The south latitude shows as a letter in one form and as a
    // minus sign in the other, and the seconds are not padded, as 0.000 shows.
    WCoord place(WC_LLA, -33.5, 151.2125, 0.0);
    place.toFlat();
    tank->rec->setX(place.x);
    tank->rec->setY(place.y);
    TEntProp* dialog = open(tank);
    EXPECT_EQ(text(dialog, "tf_xy_X"), std::string(QString::asprintf("%.1f", place.x).toLatin1().constData()));
    EXPECT_EQ(text(dialog, "tf_ll_Lat"), "S33:30:0.000");
    EXPECT_EQ(text(dialog, "tf_ll_Lon"), "E151:12:45.000");
    EXPECT_EQ(text(dialog, "tf_lld_Lat"), "-33.50000");
    EXPECT_EQ(text(dialog, "tf_lld_Lon"), "151.21250");
}

TEST_F(TEntPropTest, ALockedEntityKeepsItsPositionButTakesItsMotion)
{
    EntRep* tank = entity("Tank");
    tank->rec->setX(10.0);
    TEntProp* dialog = open(tank);
    // The lock is set before the edits change. It holds back the flat position, so x stays 10
    // although 999 was typed, while altitude, heading and speed still go through Apply.
    click(dialog, "cb_locked");
    showPage(dialog, "pg_xyll", "TabSheet15");
    type(dialog, "tf_xy_X", "999");
    type(dialog, "tf_Alt", "40");
    type(dialog, "tf_Hdg", "180");
    type(dialog, "tf_Spd", "7");
    EXPECT_TRUE(control<QWidget>(dialog, "btn_Apply")->isEnabled());
    click(dialog, "btn_Apply");
    EXPECT_EQ(tank->rec->x(), 10.0);
    EXPECT_EQ(tank->rec->z(), 40.0);
    EXPECT_FLOAT_EQ(tank->rec->heading(), static_cast<float>(180.0f * 0.017453292519943295));
    EXPECT_EQ(tank->rec->speed(), 7.0f);
    EXPECT_EQ(tank->Base::locked, 1);
}

TEST_F(TEntPropTest, AGroundedEntityTakesTheTerrainAltitude)
{
    // The altitude source is set before the dialog opens, because the terrain altitude is already
    // shown on opening. It gives 250 at any place, so the entity's position does not matter.
    scenario->terrain->setAltitudeSource([](double, double) { return 250.0; });
    EntRep* tank = entity("Tank");
    TEntProp* dialog = open(tank);
    EXPECT_EQ(text(dialog, "tf_TAlt"), "250.0");
    // Ticking the box swaps which altitude edit is enabled and shows the terrain height in tf_Alt.
    // The record is checked after Apply.
    control<QCheckBox>(dialog, "cb_clamped")->setChecked(true);
    EXPECT_FALSE(field(dialog, "tf_Alt")->isEnabled());
    EXPECT_TRUE(field(dialog, "tf_TAlt")->isEnabled());
    EXPECT_EQ(text(dialog, "tf_Alt"), "250.0");
    click(dialog, "btn_Apply");
    EXPECT_EQ(tank->rec->clamped(), 1);
    EXPECT_EQ(tank->rec->z(), 250.0);
}

TEST_F(TEntPropTest, APickedPositionMovesTheEntityAtOnceAndShowsTheDialog)
{
    EntRep* tank = entity("Tank");
    TEntProp* dialog = open(tank);
    // Hidden first, so that its being visible after the pick shows that positionPicked() brought
    // it back.
    dialog->hide();
    dialog->positionPicked(120, 80);
    // The picked point is in map coordinates, and the terrain turns it into world coordinates. No
    // button is pressed: the record has already moved.
    EXPECT_DOUBLE_EQ(tank->rec->x(), scenario->terrain->toWorldX(120));
    EXPECT_DOUBLE_EQ(tank->rec->y(), scenario->terrain->toWorldY(80));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(text(dialog, "tf_xy_X"), std::string(QString::asprintf("%.1f", tank->rec->x()).toLatin1().constData()));
    EXPECT_TRUE(control<QWidget>(dialog, "sb_xymanual")->isEnabled());
}

TEST_F(TEntPropTest, UnchangedDefaultCodeIsNotStoredAndTheMapDisplayCodeIsEmptied)
{
    EntRep* tank = entity("Tank");
    // The map display code starts filled, so the null after Apply shows that it was emptied,
    // though nothing in the dialog was touched.
    tank->display.codeMap.set("glBegin(GL_LINES);", nullptr);
    TEntProp* dialog = open(tank);
    click(dialog, "btn_Apply");
    EXPECT_EQ(tank->code1.text, nullptr);
    EXPECT_EQ(tank->code2.text, nullptr);
    EXPECT_EQ(tank->display.codeMap.text, nullptr);
    EXPECT_EQ(tank->desc.text, nullptr);
    // The editor shows the default text while code1 stays null: Apply compares the two and stores
    // nothing when they agree.
    EXPECT_EQ(control<TExtendEdit>(dialog, "InitCode")->code().toStdString(), EntRep::defaultEntityCallback());

    control<QPlainTextEdit>(dialog, "SrcCode")->setPlainText(QStringLiteral("speed += 1;"));
    click(dialog, "btn_Apply");
    ASSERT_NE(tank->code2.text, nullptr);
    // The template's final line end stays.
    EXPECT_STREQ(tank->code2.text, "speed += 1;\n");
}

TEST_F(TEntPropTest, ApplyKeepsARefusedNameAndRefreshesTheScenarioNode)
{
    // Takes the name Jeep, so that renaming Tank to it is refused.
    entity("Jeep");
    EntRep* tank = entity("Tank");
    TEntProp* dialog = open(tank);
    type(dialog, "tf_EntName", "Jeep");
    // A refused name does not stop the rest of Apply. The profile is stored, the trees are
    // refreshed and no message appears, while the name edit goes back to Tank.
    type(dialog, "tf_Profile", "Armour");
    click(dialog, "btn_Apply");
    EXPECT_STREQ(tank->name, "Tank");
    EXPECT_EQ(text(dialog, "tf_EntName"), "Tank");
    EXPECT_STREQ(tank->profile, "Armour");
    EXPECT_EQ(tank->isNew, 0);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(mainWindow.scenarioNodeRefreshes, 1);
    EXPECT_EQ(mainWindow.refreshes, 1);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TEntPropTest, ANameLongerThanItsFieldIsRefusedWithItsLimit)
{
    EntRep* tank = entity("Tank");
    TEntProp* dialog = open(tank);
    // 200 characters are well past the limit of 79. Unlike a name already taken, which is refused
    // without a word, this one brings an error message.
    type(dialog, "tf_EntName", std::string(200, 'x').c_str());
    click(dialog, "btn_Apply");
    EXPECT_STREQ(tank->name, "Tank");
    EXPECT_EQ(text(dialog, "tf_EntName"), "Tank");
    EXPECT_EQ(shownOf("error"), std::vector<std::string>{"|The name is too long: a name has at most 79 characters!"});
}

TEST_F(TEntPropTest, NumbersThatAreNotFiniteOrOutOfRangeAreRefusedWithTheControlFocused)
{
    EntRep* tank = entity("Tank");
    tank->rec->setX(30.0);
    tank->rec->setY(40.0);
    tank->rec->setZ(80.0);
    tank->rec->setHeading(0.5f);
    tank->rec->setSpeed(12.0f);
    const struct {
        const char* edit;
        const char* error;
    } fields[] = {
        {"tf_xy_X", "|Enter a number from -1e+09 to 1e+09!"},
        {"tf_xy_Y", "|Enter a number from -1e+09 to 1e+09!"},
        {"tf_Alt", "|Enter a number from -1e+09 to 1e+09!"},
        {"tf_Hdg", "|Enter a number from -360 to 360!"},
        {"tf_Spd", "|Enter a number from -3e+08 to 3e+08!"},
    };
    for (const auto& field : fields) {
        // 1e400 is too large for a double, while -1e300 and -2e9 are finite and must fail on the
        // range alone. -2e9 lies below the lower limit of all five fields, so one list serves them
        // all.
        for (const char* typed : {"nan", "inf", "1e400", "-1e300", "-2e9"}) {
            SCOPED_TRACE(std::string(field.edit) + " " + typed);
            TEntProp* dialog = open(tank);
            showPage(dialog, "pg_xyll", "TabSheet15");
            type(dialog, field.edit, typed);
            // Cleared after typing, so the comparison below sees just the message that this OK
            // brings.
            messages.messages.clear();
            click(dialog, "btn_OK");
            EXPECT_EQ(shownOf("error"), std::vector<std::string>{field.error});
            EXPECT_EQ(dialog->focusWidget(), control<QLineEdit>(dialog, field.edit));
            EXPECT_TRUE(dialog->isVisible());
            // Leaving the speed edit stores the speed at once, so the refused text must be turned
            // away on that path too. The record is compared after the dialog is closed, when
            // neither path may have changed it.
            emit control<QLineEdit>(dialog, field.edit)->editingFinished();
            dialog->closeForm();
            settle();
            EXPECT_EQ(tank->rec->x(), 30.0);
            EXPECT_EQ(tank->rec->y(), 40.0);
            EXPECT_EQ(tank->rec->z(), 80.0);
            EXPECT_EQ(tank->rec->heading(), 0.5f);
            EXPECT_EQ(tank->rec->speed(), 12.0f);
        }
    }
}

TEST_F(TEntPropTest, TheSquareButtonsWithoutCaptionShowAPictureAndAHint)
{
    TEntProp* dialog = open(entity("Tank"));
    for (const char* name : {"bt_editClass", "sb_xymanual"}) {
        auto* button = control<QAbstractButton>(dialog, name);
        EXPECT_FALSE(button->icon().isNull()) << name;
        EXPECT_FALSE(button->toolTip().isEmpty()) << name;
    }
}

TEST_F(TEntPropTest, CancelWritesNothingAndRefreshes)
{
    EntRep* tank = entity("Tank");
    TEntProp* dialog = open(tank);
    type(dialog, "tf_Profile", "Armour");
    type(dialog, "tf_xy_X", "500");
    click(dialog, "btn_Cancel");
    EXPECT_EQ(tank->profile, nullptr);
    EXPECT_EQ(tank->rec->x(), 0.0);
    EXPECT_EQ(mainWindow.refreshes, 1);
    EXPECT_FALSE(dialog->isVisible());
    // The entity must let go of its dialog and the main window must unregister it. The dialog
    // pointer is still used after Cancel, so closing hides the form and does not destroy it within
    // the click.
    EXPECT_EQ(tank->win, nullptr);
    EXPECT_EQ(mainWindow.unregistered, std::vector<Form*>{dialog});
}

TEST_F(TEntPropTest, WhileRunningThePositionGoesIntoThePoolSlot)
{
    std::vector<unsigned char> upd(kUpdBlockSize, 0);
    std::vector<unsigned char> pool(4 * EntRecord::kSize, 0);
    const int32_t inUse = 1;
    const int32_t size = 4;
    // The update block is raw bytes, so the two counts are copied in at their offsets: a pool of 4
    // records with 1 in use.
    std::memcpy(upd.data() + upd::kMovingEntities, &inUse, sizeof inUse);
    std::memcpy(upd.data() + upd::kPoolSize, &size, sizeof size);
    runtimeLink().entities.map({pool.data(), pool.size()}, {upd.data(), upd.size()});
    setRunState(4);
    EntRep* tank = entity("Tank");
    // From here the entity's record is slot 2 of the pool, two record sizes from its start. The
    // ASSERT below makes sure of it, since the later checks read the slot directly.
    tank->attachPool(2);
    auto slot = reinterpret_cast<EntRecord*>(pool.data() + 2 * EntRecord::kSize);
    ASSERT_EQ(tank->rec, slot);
    TEntProp* dialog = open(tank);
    EXPECT_NE(latin1(dialog->windowTitle()).find("slot:2"), std::string::npos);
    showPage(dialog, "pg_xyll", "TabSheet15");
    type(dialog, "tf_xy_X", "500");
    type(dialog, "tf_xy_Y", "-20");
    click(dialog, "btn_OK");
    EXPECT_EQ(tank->rec, slot);
    EXPECT_EQ(tank->rec->x(), 500.0);
    EXPECT_EQ(slot->x(), 500.0);
    EXPECT_EQ(slot->y(), -20.0);
    // The link points into the two local vectors, so it is unmapped before they go out of scope.
    runtimeLink().entities.map({}, {});
}

TEST_F(TEntPropTest, AnImportReportsItselfAndRefillsTreesAndDialog)
{
    EntRep* source = entity("Source");
    // The profile marks the exported file: Tank has none, so Scout in its dialog can come only
    // from the import.
    source->profile.set("Scout");
    const std::string file = data_.file("Source.ent");
    ASSERT_EQ(source->exportFile(file.c_str()), 1);
    EntRep* tank = entity("Tank");
    TEntProp* dialog = open(tank);

    // The reply the file question will get. The question itself is kept in asked, with its folder
    // and filter.
    answer = file;
    click(dialog, "bt_import");
    EXPECT_EQ(asked, std::vector<std::string>{"open " + data_.file("shared") + " Entity Files (*.ent) "});
    EXPECT_EQ(shownOf("inform"), std::vector<std::string>{"Importer|Entity imported successfully"});
    EXPECT_EQ(text(dialog, "tf_Profile"), "Scout");
    EXPECT_EQ(mainWindow.entityTreeFills, 1);
    EXPECT_EQ(mainWindow.scenarioTreeRefreshes, 1);
    EXPECT_EQ(mainWindow.scenarioNodeRefreshes, 1);
    EXPECT_EQ(mainWindow.catalogTreeRefreshes, 1);

    answer = data_.file("missing.ent");
    click(dialog, "bt_import");
    EXPECT_EQ(shownOf("error"), std::vector<std::string>{"Importer|Cannot Import Entity!|modal"});
    // The trees are filled again even after the failed import, so the count goes from 1 to 2.
    EXPECT_EQ(mainWindow.entityTreeFills, 2);
}

TEST_F(TEntPropTest, AnExportReportsToTheOutputPaneOrFails)
{
    EntRep* tank = entity("Tank");
    TEntProp* dialog = open(tank);
    const std::string file = data_.file("Tank.ent");
    answer = file;
    click(dialog, "bt_export");
    EXPECT_EQ(asked, std::vector<std::string>{"save " + data_.file("shared") + " Entity Files (*.ent) Tank"});
    EXPECT_NE(pane.text().find("Entity exported successfully"), std::string::npos);
    EXPECT_TRUE(shownOf("error").empty());

    // The file exists by now. With a scripted reply of 0 the same export ends in an error.
    messages.script({{0, 0}});
    click(dialog, "bt_export");
    EXPECT_EQ(shownOf("error"), std::vector<std::string>{"|Cannot Export Entity!|modal"});

    answer = data_.file("no/such/folder/Tank.ent");
    click(dialog, "bt_export");
    // The errors add up across clicks, so 2 means one more for the folder that does not exist.
    EXPECT_EQ(shownOf("error").size(), 2u);
}

} // namespace
