// The elevation and hill-shading dialogs as a user works them in the real main window: opened
// from the Tools menu and the dialog registry, the ramps edited through the list and the
// buttons, the colour dialog answered through the modal runner, the effect position picked on
// the map pane and the layer saved through the file chooser.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/Format.h"
#include "core/forms/Colors.h"
#include "core/forms/FileChooser.h"
#include "core/forms/ModalRunner.h"
#include "editors/terrain/forms/TElevProp.h"
#include "editors/terrain/forms/THillshadeProp.h"
#include "DialogControls.h"
#include "MapPane.h"
#include "TestFiles.h"
#include "tests/database/TestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// Works on the main window with one real elevation file loaded afresh for each test. The property
// form and its list, the layer's ramps and the pick record in the workspace are checked against
// each other, so a test can see both what the form shows and what it stored.
class ElevationDialogsTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        // Clicks are sent to computed pixels, so the window gets a fixed size and its pending
        // layout events are run before a test asks for positions.
        main().resize(1000, 800);
        main().show();
        QApplication::processEvents();
        GuiLogCapture log;
        // A fatal failure in SetUp keeps the test body from running, so no test works on a layer
        // that did not load; the captured log then tells why.
        ASSERT_EQ(layer().open((fixturePath() + "/terrain/dted0/w122_n37.dt0").c_str()), 1) << log.text();
    }
    void TearDown() override
    {
        // The registry keeps these forms beyond a single test, so they are hidden, not deleted.
        // The null check covers a name for which the registry has no form.
        for (const char* name : {"TElevProp", "THillshadeProp"})
            if (QDialog* form = DialogRegistry::startupFormOf(name))
                form->hide();
        // The pick record holds a plain pointer to its dialog. Clearing it keeps a pick left under
        // way from catching a click in the next test.
        workspace.mapPick = {};
        main().hide();
        MapPaneTest::TearDown();
    }
    ElevRep& layer() { return terrain().elevation; }
    // The dialog as the Tools menu's "Elevations..." shows it.
    TElevProp* open()
    {
        main().findChild<QAction*>(QStringLiteral("MM_Elev"))->trigger();
        QApplication::processEvents();
        auto* dialog = dynamic_cast<TElevProp*>(DialogRegistry::startupFormOf("TElevProp"));
        // A function that returns a value cannot use the ASSERT macros, so a missing form is only
        // recorded here and callers assert on the result again before using it.
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    static QListWidget* list(TElevProp* dialog) { return control<QListWidget>(dialog, "lb_elev"); }
    void enterAltitude(TElevProp* dialog, int row, const char* altitude)
    {
        // The row has to be selected first, because the altitude field is usable only while a
        // layer is selected. Return then commits the typed text to the layer.
        clickRow(list(dialog), row);
        type(dialog, "tf_alt", altitude);
        QTest::keyClick(control<QLineEdit>(dialog, "tf_alt"), Qt::Key_Return);
    }
    // The map pick of the position's pixel, as the form's pick button and a click make it.
    void pickAt(TElevProp* dialog, const WCoord& position)
    {
        // The page with the pick button must already be shown. The press starts the pick and the
        // click on the map ends it, so the two cannot change places.
        press(dialog, "sb_xymanual");
        const ScreenPoint pixel = terrain().toScreen(position);
        // The pixel is cut to whole numbers, so the picked position can lie a fraction of a pixel
        // away from the one passed in.
        clickMap(main(), at(int(pixel.x), int(pixel.y)));
        QApplication::processEvents();
    }
    static bool layerControls(TElevProp* dialog)
    {
        // True only when all five controls are enabled. A false result therefore proves that at
        // least one is disabled, not that all of them are.
        return usable(dialog, "tf_alt") && usable(dialog, "bt_update") && usable(dialog, "bt_color")
               && usable(dialog, "bt_newLayer") && usable(dialog, "bt_delLayer");
    }
};

TEST_F(ElevationDialogsTest, TheToolsMenuShowsTheRampsOfTheCurrentElevationLayer)
{
    TElevProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(latin1(dialog->windowTitle()), "Elevation Properties");
    EXPECT_GE(dialog->minimumWidth(), 283);
    EXPECT_GE(dialog->minimumHeight(), 362);
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(latin1(control<QWidget>(dialog, "bt_wizard")->toolTip()), "Automatic Coloring");
    EXPECT_EQ(textOf(dialog, "lb_seLat"), "???:??:??");
    EXPECT_EQ(textOf(dialog, "bt_seApply"), "Apply Effect");
    EXPECT_FALSE(usable(dialog, "bt_seApply"));

    Lines shown = rows(list(dialog));
    // Fatal on a mismatch, because front and back of an empty list would be undefined.
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), "0   -   (0,128,0)");
    EXPECT_EQ(shown.back(), "1000   -   (255,0,0)");
    EXPECT_FALSE(layerControls(dialog));
    // The first and last layers lack a neighbour on one side, so the bar has no range to move them
    // in, while the other layer controls still work.
    for (int row : {0, 9}) {
        clickRow(list(dialog), row);
        EXPECT_FALSE(usable(dialog, "sb_varElev")) << row;
        EXPECT_TRUE(layerControls(dialog));
    }
    // The loop above ended on row 9, so the field shows the last layer's altitude.
    EXPECT_EQ(textOf(dialog, "tf_alt"), "1000");
    // The colour number holds red in its lowest byte: 0x0000FF is the same red that the list shows
    // as (255,0,0).
    EXPECT_EQ(control<QPushButton>(dialog, "bt_color")->palette().color(QPalette::ButtonText), toQColor(0x0000FF));

    // The bar moves a layer between its neighbours, the list following.
    clickRow(list(dialog), 3);
    auto* bar = control<QScrollBar>(dialog, "sb_varElev");
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->value(), 0);
    // Row 4 stands at 200, so the highest place for row 3 is 199, one below its neighbour. The
    // action goes through the slider's own handling, as a user's move to the end does.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(layer().terrain[3].altitude, 199);
    EXPECT_EQ(rows(list(dialog))[3], "199   -   (198,255,100)");
    EXPECT_EQ(textOf(dialog, "tf_alt"), "199");

    // The tab set shows the other ramp, nothing selected.
    auto* tabs = control<QTabBar>(dialog, "ts_lySelect");
    // The form opens on the ramp with ten layers; a click on the first tab brings up the one with
    // seven.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_EQ(rows(list(dialog)).size(), 7u);
    EXPECT_FALSE(layerControls(dialog));
    EXPECT_EQ(list(dialog)->currentRow(), -1);

    // Escape closes, the edits staying.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(layer().terrain[3].altitude, 199);
}

TEST_F(ElevationDialogsTest, HelpFollowsThePageShown)
{
    TElevProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    press(dialog, "btn_Help");
    // Each page has its own context number, so log text left from the first press cannot satisfy
    // the second check.
    EXPECT_NE(guiLogText().find("Help context 4400"), std::string::npos);
    showPage(dialog, "TabSheet2");
    press(dialog, "btn_Help");
    EXPECT_NE(guiLogText().find("Help context 4434"), std::string::npos);
}

TEST_F(ElevationDialogsTest, TheColourDialogsAnswerGoesIntoTheSelectedLayer)
{
    TElevProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Both rows expect the same layer on purpose. The first stores 0x804020 as red 0x20, green
    // 0x40, blue 0x80 at altitude 100; the second offers green and cancels, so the colour from the
    // first must still be there.
    const struct {
        bool accepted;
        DtedLayer expected;
    } cases[] = {{true, {0x20, 0x40, 0x80, 100}}, {false, {0x20, 0x40, 0x80, 100}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accepted);
        // Selected again in each round, since the selection is reset once the colour dialog has
        // closed.
        clickRow(list(dialog), 2);
        // Emptied beforehand, so that a filled plot afterwards can only come from a recomputation
        // caused by this round.
        layer().viewPlot.clear();
        int asked = 0;
        {
            // The script must exist before the button is pressed, because the modal dialog runs
            // and is answered inside that press.
            ScriptedModals script([&](QDialog& shown) {
                if (auto* colours = qobject_cast<QColorDialog*>(&shown)) {
                    ++asked;
                    colours->setCurrentColor(toQColor(c.accepted ? 0x804020 : 0x00FF00));
                    if (c.accepted)
                        colours->accept();
                }
                // This is what cancels the colour dialog in the second round. It also closes any
                // other dialog that turns up, so the test cannot hang in it.
                if (shown.isVisible())
                    shown.reject();
            });
            press(dialog, "bt_color");
        }
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(layer().terrain[2], c.expected);
        EXPECT_EQ(layer().viewPlot.empty(), !c.accepted) << "the plot is recomputed after a chosen colour";
        EXPECT_FALSE(layerControls(dialog)) << "the selection is reset";
    }
}

TEST_F(ElevationDialogsTest, TheEffectIsAppliedWhereTheMapIsClicked)
{
    // The middle of the loaded one-degree cell, which spans 122 to 121 west and 37 to 38 north.
    // Centring the map there puts the post's pixel inside the pane.
    WCoord post(WC_LLA, 37.5, -121.5, 0.0);
    post.convert(WC_XYZ);
    terrain().setCentre(post);
    main().refreshAll();
    TElevProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    showPage(dialog, "TabSheet2");
    press(dialog, "sb_xymanual");
    EXPECT_FALSE(dialog->isVisible());
    // A reference, not a copy: the later check for state 0 reads the live record after the click
    // has ended the pick.
    const MapPick& pick = workspace.mapPick;
    EXPECT_EQ(pick.state, 2);
    EXPECT_EQ(pick.requester, 1032);
    EXPECT_EQ(pick.dialog, static_cast<void*>(dialog));
    EXPECT_EQ(pick.shape, 4);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::CrossCursor);

    const ScreenPoint centre = terrain().toScreen(post);
    clickMap(main(), at(int(centre.x), int(centre.y)));
    // Computed from the mouse position the click left behind, not from the post, because the pixel
    // was cut to whole numbers and the comparison is exact.
    const WCoord expected = terrain().toWorld(workspace.mousePos.x, workspace.mousePos.y);
    EXPECT_EQ(dialog->editor().effectPosition().x, expected.x);
    EXPECT_EQ(dialog->editor().effectPosition().y, expected.y);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(pick.state, 0);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
    // Converted in a copy, since the labels show latitude and longitude while the editor's
    // position is kept in the other coordinates.
    WCoord geodetic = expected;
    geodetic.convert(WC_LLA);
    EXPECT_EQ(textOf(dialog, "lb_seLat"), latToText(geodetic.getLat(), 0));
    EXPECT_EQ(textOf(dialog, "lb_seLon"), lonToText(geodetic.getLon(), 0));
    EXPECT_TRUE(usable(dialog, "bt_seApply"));

    // The type decides the sign, whatever is typed: Cavity with 30 gives -30 and Hill with -30
    // gives 30. The second result also shows that the altitude is set, not added, as adding 30 to
    // the earlier -30 would give 0.
    const struct {
        const char* type;
        const char* altitude;
        double expected;
    } cases[] = {{"Cavity", "30", -30.0}, {"Hill", "-30", 30.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        choose(control<QComboBox>(dialog, "cb_seType"), c.type);
        type(dialog, "tf_seAlt", c.altitude);
        type(dialog, "tf_seArea", "-500");
        // Apply uses up the picked position and disables itself, so the second round has to pick
        // again.
        if (!usable(dialog, "bt_seApply"))
            pickAt(dialog, post);
        press(dialog, "bt_seApply");
        EXPECT_EQ(layer().getAltAt(post), c.expected);
        EXPECT_FALSE(usable(dialog, "bt_seApply"));
    }
}

TEST_F(ElevationDialogsTest, APickEndsWithTheDialogAndThePickButtonEndsAnotherOneUnderWay)
{
    TElevProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    showPage(dialog, "TabSheet2");

    // Another window's pick under way is ended, the form staying.
    int other = 0;
    // Stands for a pick begun by some other window: a different requester number, and the address
    // of a local as its dialog.
    workspace.mapPick = {2, 4242, &other, 4, 0, 0, 0, 0};
    main().MapArea->setCursor(Qt::CrossCursor);
    press(dialog, "sb_xymanual");
    // The press only ends the other pick. The requester number is still the other one's, so the
    // form has not started a pick of its own, and it stays visible.
    EXPECT_EQ(workspace.mapPick.state, 3);
    EXPECT_EQ(workspace.mapPick.requester, 4242);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(dialog->isVisible());

    // The dialog closed while its own pick is under way: the click is an ordinary one.
    workspace.mapPick = {};
    press(dialog, "sb_xymanual");
    EXPECT_EQ(workspace.mapPick.state, 2);
    dialog->reject();
    // Closing the form clears its own pick. Otherwise the click below would bring the form back
    // and fill in the position labels.
    EXPECT_EQ(workspace.mapPick.state, 0);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
    clickMap(main(), at(100, 100));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(textOf(dialog, "lb_seLat"), "???:??:??");
}

TEST_F(ElevationDialogsTest, OkKeepsCancelRestoresTheRampsAndAPickTakesANewSnapshot)
{
    // Traced from 150: the first round types 170 and Cancel returns to 150, the second types 170
    // and OK keeps it, the third types 180 and Escape keeps that too.
    const struct {
        const char* button;  // null: Escape
        int kept;
    } cases[] = {{"btn_Cancel", 150}, {"bt_ok", 170}, {nullptr, 180}};
    int before = 150;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "Escape");
        TElevProp* dialog = open();
        ASSERT_NE(dialog, nullptr);
        // A kept value of 150 marks the round that is undone, so something else must be typed
        // there for the undoing to show.
        const int altitude = c.kept == 150 ? 170 : c.kept;
        enterAltitude(dialog, 3, std::to_string(altitude).c_str());
        EXPECT_EQ(layer().terrain[3].altitude, altitude);
        // Comparing three characters is enough because each altitude used here has three digits.
        EXPECT_EQ(rows(list(dialog))[3].substr(0, 3), std::to_string(before)) << "the list keeps its text";
        if (c.button)
            press(dialog, c.button);
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(layer().terrain[3].altitude, c.kept);
        before = c.kept;
    }

    // Cancel after a pick undoes only what came after it, and never the posts.
    WCoord post(WC_LLA, 37.5, -121.5, 0.0);
    post.convert(WC_XYZ);
    terrain().setCentre(post);
    main().refreshAll();
    TElevProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Typed before the pick, so it belongs to the snapshot taken by the pick, and the later Cancel
    // leaves it at 160. Row 4 goes from 200 to 250 after the pick and is put back.
    enterAltitude(dialog, 3, "160");
    showPage(dialog, "TabSheet2");
    pickAt(dialog, post);
    ASSERT_TRUE(dialog->isVisible());
    choose(control<QComboBox>(dialog, "cb_seType"), "Cavity");
    type(dialog, "tf_seAlt", "25");
    type(dialog, "tf_seArea", "500");
    press(dialog, "bt_seApply");
    showPage(dialog, "TabSheet1");
    enterAltitude(dialog, 4, "250");
    press(dialog, "btn_Cancel");
    EXPECT_EQ(layer().terrain[3].altitude, 160);
    EXPECT_EQ(layer().terrain[4].altitude, 200);
    EXPECT_EQ(layer().getAltAt(post), -25.0);
    EXPECT_EQ(latin1(control<QWidget>(dialog, "btn_Cancel")->toolTip()),
              "Restore the colors; the surface effects stay");
}

TEST_F(ElevationDialogsTest, SaveWritesTheLayerAndClosesTheDialog)
{
    const std::string folder = std::string(getDataDir()) + "/Elev";
    std::filesystem::create_directories(folder);
    std::vector<FileQuery> asked;
    // The answer has no extension, yet the file is later read as mine.elev, so saving has to add
    // it. Each query is recorded to check how the chooser was asked.
    ScriptedFiles files([&](const FileQuery& query) {
        asked.push_back(query);
        return folder + "/mine";
    });
    TElevProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    messages.script({{1, 0}});
    press(dialog, "btn_Save");
    ASSERT_EQ(messages.of("question").size(), 1u);
    // Finding the text at position 0 is a test that the question starts with it; whatever follows
    // is left open.
    EXPECT_EQ(messages.of("question")[0].text.rfind("Overwrite Elevation Database\nwith current settings", 0), 0u);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].folder, folder);
    EXPECT_EQ(asked[0].filter, "Elevation File (*.elev)");
    EXPECT_FALSE(dialog->isVisible());
    // The layer is saved once more directly, giving a reference file to compare with the one
    // written through the dialog.
    ASSERT_EQ(layer().save((folder + "/check").c_str()), 1);
    EXPECT_EQ(fileBytes(folder + "/mine.elev"), fileBytes(folder + "/check.elev"));

    // A layer of its own file goes back there; No writes nothing; the dialog closes either way.
    ASSERT_EQ(layer().open("mine.elev"), 1);
    const struct {
        int answer;
        bool written;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Removed in each round, so that the file's existence afterwards shows whether this round
        // wrote it.
        std::filesystem::remove(folder + "/mine.elev");
        dialog = open();
        ASSERT_NE(dialog, nullptr);
        messages.script({{c.answer, 0}});
        press(dialog, "btn_Save");
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(std::filesystem::exists(folder + "/mine.elev"), c.written);
    }
    // Still the single query from the first save: a layer opened from its own file is saved
    // without asking for a name.
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(fileBytes(folder + "/mine.elev"), fileBytes(folder + "/check.elev"));
    EXPECT_TRUE(shown("error").empty());
}

TEST_F(ElevationDialogsTest, TheHillShadingSlidersStoreTheirValuesAsTheyMove)
{
    // Both start at values that differ from 1.0 and 0, so it shows which one opening the dialog
    // changes and which slider does not follow its field.
    layer().brightness = 0.5f;
    layer().sunPosition = 0.5f;
    THillshadeProp* seen = nullptr;
    auto run = [&](const std::function<void(THillshadeProp&)>& act) {
        ScriptedModals script([&](QDialog& shown) {
            if (auto* dialog = dynamic_cast<THillshadeProp*>(&shown)) {
                seen = dialog;
                act(*dialog);
            }
            if (shown.isVisible())
                shown.reject();
        });
        // The call returns only after the dialog has closed, so the script has run by then and the
        // captured pointer is set.
        EXPECT_TRUE(DialogRegistry::openModal("THillshadeProp"));
    };
    run([&](THillshadeProp& dialog) {
        EXPECT_EQ(latin1(dialog.windowTitle()), "HillShading Properties");
        EXPECT_FLOAT_EQ(layer().brightness, 1.0f) << "each activation";
        EXPECT_FLOAT_EQ(layer().sunPosition, 0.5f) << "never loaded into the slider";
        EXPECT_EQ(control<QSlider>(&dialog, "tb_position")->value(), 0);
        // Altitude is 100 plus 249.5 for each slider step: position 50 gives 12475 + 100 = 12575,
        // and 10 gives 2595. Brightness is the position divided by 100. The last value stored for
        // each field is what the second showing expects to find.
        const struct {
            const char* slider;
            int position;
            float ElevRep::*field;
            float stored;
        } cases[] = {
            {"tb_altitude", 0, &ElevRep::sunAltitude, 100.0f},
            {"tb_altitude", 200, &ElevRep::sunAltitude, 50000.0f},
            {"tb_altitude", 50, &ElevRep::sunAltitude, 12575.0f},
            {"tb_bright", 150, &ElevRep::brightness, 1.5f},
            {"tb_position", 200, &ElevRep::sunPosition, 1.0f},
            {"tb_altitude", 10, &ElevRep::sunAltitude, 2595.0f},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.slider);
            control<QSlider>(&dialog, c.slider)->setValue(c.position);
            EXPECT_FLOAT_EQ(layer().*c.field, c.stored);
        }
    });
    ASSERT_NE(seen, nullptr);
    EXPECT_FLOAT_EQ(layer().brightness, 1.5f) << "closing keeps the values";

    // Shown again: only the brightness goes back; Reset puts all three back.
    run([&](THillshadeProp& dialog) {
        EXPECT_EQ(&dialog, seen) << "one dialog for the run";
        EXPECT_FLOAT_EQ(layer().brightness, 1.0f);
        EXPECT_FLOAT_EQ(layer().sunPosition, 1.0f);
        EXPECT_FLOAT_EQ(layer().sunAltitude, 2595.0f);
        EXPECT_EQ(control<QSlider>(&dialog, "tb_bright")->value(), 100);
        EXPECT_EQ(control<QSlider>(&dialog, "tb_position")->value(), 200);
        press(&dialog, "bt_reset");
        EXPECT_FLOAT_EQ(layer().sunPosition, 0.0f);
        EXPECT_FLOAT_EQ(layer().sunAltitude, 12575.0f);
        EXPECT_EQ(control<QSlider>(&dialog, "tb_altitude")->value(), 50);
        press(&dialog, "bt_close");
    });

    // Without a current scenario the sliders store nothing.
    ScnRep* scenario = currentScenario;
    // The pointer is global, so it is saved and put back right after the run, before the layer is
    // read again. Position 20 would have stored 0.2.
    currentScenario = nullptr;
    run([&](THillshadeProp& dialog) { control<QSlider>(&dialog, "tb_bright")->setValue(20); });
    currentScenario = scenario;
    EXPECT_FLOAT_EQ(layer().brightness, 1.0f);
}

// Every icon button shows an icon, the theme's, or one the program draws when the theme has none.
TEST_F(ElevationDialogsTest, EveryIconButtonShowsAnIconWithOrWithoutTheDesktopTheme)
{
    // The search paths are settings of the whole process, so they are saved here and restored at
    // the end for the tests that follow.
    const QStringList themePaths = QIcon::themeSearchPaths();
    const QStringList fallbackPaths = QIcon::fallbackSearchPaths();
    const auto expectIcons = [](QWidget* form) {
        for (const char* name : {"bt_update", "bt_newLayer", "bt_delLayer", "bt_wizard", "sb_xymanual"}) {
            auto* button = control<QAbstractButton>(form, name);
            // Text counts as well as an icon; only a button with neither would be blank to the
            // user.
            EXPECT_TRUE(!button->icon().isNull() || !button->text().isEmpty()) << name;
        }
    };
    expectIcons(open());
    QIcon::setThemeSearchPaths({});
    QIcon::setFallbackSearchPaths({});
    {
        SCOPED_TRACE("no desktop theme");
        // A new form is built after the paths were emptied, because the one opened above already
        // has its icons. It is destroyed at the end of the block, before its parent.
        TElevProp bare(&main());
        expectIcons(&bare);
    }
    QIcon::setThemeSearchPaths(themePaths);
    QIcon::setFallbackSearchPaths(fallbackPaths);
}

} // namespace
