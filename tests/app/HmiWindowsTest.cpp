/*
 * Drives the HMI page of the main window and the two property dialogs reached from it through
 * mouse events on tabs, menus, map pane and form controls, then checks the design held in
 * database().hmi. The fixture shows the page with one linked panel and empties the design
 * afterwards, so a test adds the windows, panels and knobs it needs. Knobs belong to the fixture,
 * while a panel's sprite list holds plain pointers to them. Answers to questions, file choosers
 * and modal dialogs are scripted, and a script has to be in place before the click that opens the
 * dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DialogControls.h"
#include "MapPane.h"
#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "database/Database.h"
#include "plugins/HmiSprites.h"
#include "tests/plugins/KnobSprite.h"
#include "viewers/HmiTemplates.h"
#include "viewers/forms/THmiProp.h"
#include "viewers/forms/THmiWinProp.h"

namespace {

// The HMI page of the shown main window, and the HMI's two dialogs reached from it.
class HmiWindowsTest : public MapPaneTest {
protected:
    // A failed ASSERT here keeps the test body from running, but TearDown still runs, so TearDown
    // copes with dialogs that were not opened.
    void SetUp() override
    {
        MapPaneTest::SetUp();
        showWithMapTabs();
        showTab(MainShell::kHmi);
        // The page must be showing sprites before the refresh, since the tests that follow press
        // in the pane and expect the HMI, not the map, to take the press.
        ASSERT_EQ(main().shell.spritePageShown, 1);
        // The refit after the window's resize relinks the HMI, choosing the first panel's base.
        main().refreshAll();
    }
    // The design and the dialogs outlive the fixture object, so both are put back here. The knobs
    // are destroyed only after this method, as members of the fixture, which means the panel lists
    // still point at live objects while clear() empties the design.
    void TearDown() override
    {
        // The dialogs are hidden, not destroyed; a form that the registry does not return is
        // skipped.
        for (const char* name : {"THmiProp", "THmiWinProp"})
            if (QDialog* form = DialogRegistry::startupFormOf(name))
                form->hide();
        hmi().clear();
        hmi().relink();
        // The shift is set to zero by hand because the pan test leaves it at the end point of its
        // last drag.
        hmi().shiftX = hmi().shiftY = 0.0f;
        MapPaneTest::TearDown();
    }
    HmiSprites& hmi() { return database().hmi; }
    // Needs at least one panel, as front() of an empty list is undefined. It is the first panel
    // and not the current one, so it stays the same when a test switches to "Second".
    HmiPanel& panel() { return *hmi().panels.front(); }
    // A double click in the HMI view, away from the runtime window area's outline.
    void doubleClickHmi() { doubleClickMap(main(), at(300, 250)); }
    // The HMI's properties, as a double click without a current window opens them.
    THmiProp* properties()
    {
        // The double click opens this dialog when no window is current; with a current window the
        // same gesture opens THmiWinProp instead. EXPECT is used because ASSERT cannot return from
        // a function with a result, so callers check the pointer for null themselves.
        doubleClickHmi();
        auto* form = dynamic_cast<THmiProp*>(DialogRegistry::startupFormOf("THmiProp"));
        EXPECT_NE(form, nullptr);
        EXPECT_TRUE(form && form->isVisible());
        return form;
    }
    // A knob of the first panel's base with its corner at pane point (x, y), y from the bottom.
    Knob& knobAt(const char* name, int x, int y)
    {
        // The fixture takes ownership first and the panel then gets the bare address. The knob
        // goes to the end of the sprite list, so the order of the calls is the drawing order that
        // the Forward and Backward checks start from.
        knobs_.push_back(std::make_unique<Knob>(name));
        Knob& knob = *knobs_.back();
        knob.x = x;
        knob.y = y;
        panel().sprites.push_back(&knob);
        return knob;
    }
    // Repaints and then handles the queued events, so that knobs just added or moved have been
    // drawn before a press has to find them.
    void paint()
    {
        main().repaintAll();
        QApplication::processEvents();
    }
    // A left press and release inside the knob, with the keys given.
    void pressKnob(const Knob& knob, Qt::KeyboardModifiers keys = {})
    {
        // Five units in from the corner on both axes: a knob at (300, 250) is pressed at (305,
        // 255). Press and release share the point, so the pair is a click and no drag.
        const QPoint inside = at(knob.x + 5, knob.y + 5);
        sendMapMouse(main(), QEvent::MouseButtonPress, Qt::LeftButton, inside, keys);
        sendMapMouse(main(), QEvent::MouseButtonRelease, Qt::LeftButton, inside, keys);
    }
    // The entry of the right press's menu under the parent entry's sub-menu, clicked.
    void chooseSubEntry(QPoint point, const char* parent, const char* entry)
    {
        // The right press opens the main window's popup menu, which is then searched by entry
        // text. The ASSERTs below leave this helper only; the calling test goes on after a
        // failure.
        clickMap(main(), at(point.x(), point.y()), Qt::RightButton);
        QMenu& menu = *main().popupMenu();
        ASSERT_TRUE(menu.isVisible());
        QAction* opener = nullptr;
        for (QAction* action : menu.actions())
            if (latin1(action->text()) == parent)
                opener = action;
        ASSERT_TRUE(opener && opener->menu()) << parent;
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(opener).center());
        QMenu& sub = *opener->menu();
        // A click on the opener may not have the sub-menu showing yet. It is then popped up at the
        // opener's top right corner, so that the action rectangles used for the next click belong
        // to a menu on screen.
        if (!sub.isVisible())
            sub.popup(menu.mapToGlobal(menu.actionGeometry(opener).topRight()));
        QAction* chosen = nullptr;
        for (QAction* action : sub.actions())
            if (latin1(action->text()) == entry)
                chosen = action;
        ASSERT_NE(chosen, nullptr) << entry;
        QTest::mouseClick(&sub, Qt::LeftButton, {}, sub.actionGeometry(chosen).center());
        QApplication::processEvents();
        // Closes the parent menu if it is still open, so it cannot catch the mouse events of the
        // next step.
        menu.hide();
    }
    // Returns a copy, so a result taken before a menu command does not change with it.
    std::vector<Sprite*> selection() const { return database().hmi.selection; }
    // Owned through pointers so that the references knobAt() returned, and the addresses in the
    // panels, stay valid when the vector grows.
    std::vector<std::unique_ptr<Knob>> knobs_;
};

// The first entries of a menu's texts.
std::vector<std::string> firstOf(const std::vector<std::string>& texts, size_t count)
{
    // The count is cut to the list's length: asking for 6 of 4 texts gives 4, and the comparison
    // then fails with a readable difference instead of reading past the end.
    return {texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(std::min(count, texts.size()))};
}

std::vector<std::string> tabTexts(const QTabBar* tabs)
{
    std::vector<std::string> texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts.push_back(latin1(tabs->tabText(i)));
    return texts;
}

void clickTabAt(QTabBar* tabs, int index)
{
    // Goes through the tab's centre with a real click, so the tab bar's own handling runs as it
    // does for a user; setting the index in code could take another path.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// The mode tabs name the panels, the view tabs the current panel's windows; "+" adds one.
TEST_F(HmiWindowsTest, TheTabsShowThePanelsAndWindowsAndPlusAddsAWindow)
{
    hmi().addPanel("Second");
    // Makes the first panel current whatever adding "Second" did, because the view tabs list the
    // current panel's windows.
    hmi().setCurrentPanel(0);
    main().runCommand("fillModeTabs");
    main().runCommand("fillViewTabs");
    EXPECT_EQ(tabTexts(main().ModeTab), (std::vector<std::string>{"Panel1", "Second"}));
    EXPECT_EQ(tabTexts(main().ViewTab), (std::vector<std::string>{"Base Window", "+"}));

    // Set to a selected outline beforehand, so the check after the click shows that changing the
    // window also drops the area's selection.
    hmi().areaEdit = 1;
    // Tab 1 is "+" here because the panel has no window yet. After the click the new window takes
    // index 1 and "+" moves to 2, so view tab n stands for windows[n - 1] and tab 0 for the base.
    clickTabAt(main().ViewTab, 1);
    EXPECT_EQ(hmi().areaEdit, 0);
    ASSERT_EQ(panel().windows.size(), 1u);
    EXPECT_EQ(tabTexts(main().ViewTab), (std::vector<std::string>{"Base Window", "Win1", "+"}));
    EXPECT_EQ(main().ViewTab->currentIndex(), 1);
    // Compares addresses: currentSprites must point at the window's own list, not at one with
    // equal contents, since both lists are empty here.
    EXPECT_EQ(hmi().currentSprites, &panel().windows[0]->sprites);
    clickTabAt(main().ViewTab, 0);
    EXPECT_EQ(hmi().currentSprites, &panel().sprites);

    clickTabAt(main().ModeTab, 1);
    EXPECT_EQ(hmi().currentPanel, 1);
    EXPECT_EQ(main().ModeTab->currentIndex(), 1);
}

// Goes through the frequency list by pressing Apply after each choice, then applies with nothing
// chosen.
TEST_F(HmiWindowsTest, TheDrawRateFollowsTheChosenFrequencyAndHelpOpensItsPage)
{
    THmiProp* form = properties();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(latin1(form->windowTitle()), "HMI Property Window");
    auto* rate = control<QComboBox>(form, "cb_Freq");
    const struct {
        const char* item;
        float period;
    } rows[] = {{"60 Hz", 1.0f / 60.0f}, {"30 Hz", 1.0f / 30.0f}, {"15 Hz", 1.0f / 15.0f},
                {"10 Hz", 0.1f},         {"5 Hz", 0.2f},         {"1 Hz", 1.0f}};
    // The row number doubles as the expected rateIndex, so the table has to keep the order of the
    // combo box. Row 3, "10 Hz", must give index 3 and a period of 0.1 seconds.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].item);
        choose(rate, rows[i].item);
        press(form, "btn_Apply");
        EXPECT_EQ(hmi().rateIndex, i);
        EXPECT_FLOAT_EQ(hmi().drawPeriod, rows[i].period);
    }
    // Index -1 is the state without a choice. Apply stores the -1 but has no frequency to derive a
    // period from, so the 1.0 of the last row, "1 Hz", remains.
    rate->setCurrentIndex(-1);
    EXPECT_EQ(latin1(rate->currentText()), "");
    EXPECT_EQ(latin1(rate->placeholderText()), "Choose...");
    press(form, "btn_Apply");
    EXPECT_EQ(hmi().rateIndex, -1);
    EXPECT_FLOAT_EQ(hmi().drawPeriod, 1.0f) << "the period is kept";
    press(form, "btn_Help");
    EXPECT_NE(guiLogText().find("Help context 2992"), std::string::npos);
}

// Resizable is pressed before Borderless so that there is a tick to be cleared: the excluding flag
// both unticks and greys the other. Releasing it makes the box usable again.
TEST_F(HmiWindowsTest, FullScreenAndBorderlessGreyTheFlagsTheyExclude)
{
    THmiProp* form = properties();
    ASSERT_NE(form, nullptr);
    showPage(form, "Settings");
    press(form, "cb_resizable");
    press(form, "cb_borderless");
    EXPECT_FALSE(checked(form, "cb_resizable"));
    EXPECT_FALSE(usable(form, "cb_resizable")) << "Borderless alone greys Resizable";
    EXPECT_TRUE(usable(form, "cb_borderless"));
    press(form, "cb_borderless");
    EXPECT_TRUE(usable(form, "cb_resizable"));

    // Both boxes are pressed again before Full Screen, which then has to clear and grey the two of
    // them together, Borderless included.
    press(form, "cb_resizable");
    press(form, "cb_borderless");
    press(form, "cb_fullscreen");
    for (const char* name : {"cb_resizable", "cb_borderless"}) {
        EXPECT_FALSE(checked(form, name)) << name;
        EXPECT_FALSE(usable(form, name)) << name;
    }
    press(form, "cb_fullscreen");
    for (const char* name : {"cb_resizable", "cb_borderless"})
        EXPECT_TRUE(usable(form, name)) << name;
}

// Builds two windows and three sprites in the first panel and compares the list rows as text, then
// presses both "Delete All" buttons.
TEST_F(HmiWindowsTest, ThePanelListCountsWindowsAndSpritesAndDeleteAllTakesThePanelsWindows)
{
    panel().addWindow();
    panel().addWindow()->disabled = 1;
    // Returns to the base, since a current window would make the double click in properties() open
    // the window's dialog instead.
    panel().selectWindow(-1);
    for (const char* name : {"Knob1", "Knob2", "Knob3"}) {
        knobs_.push_back(std::make_unique<Knob>(name));
        panel().sprites.push_back(knobs_.back().get());
    }
    hmi().addPanel("Second");
    hmi().setCurrentPanel(0);
    THmiProp* form = properties();
    ASSERT_NE(form, nullptr);
    showPage(form, "Panels");
    // The panel row gives index, name, window count and sprite count, so win(2) spt(3) comes from
    // the two addWindow() calls and the three knobs. In the window rows the disabled mark follows
    // a space, which is why an enabled row ends in one.
    EXPECT_EQ(rows(control<QListWidget>(form, "lb_panels")),
              (std::vector<std::string>{"0: Panel1 win(2) spt(3)", "1: Second win(0) spt(0)"}));
    EXPECT_EQ(rows(control<QListWidget>(form, "lb_windows")),
              (std::vector<std::string>{"0: Win1 spt(0) ", "1: Win2 spt(0) disabled"}));
    EXPECT_EQ(rows(control<QListWidget>(form, "lb_sprites")),
              (std::vector<std::string>{"-1: Knob1 []", "-1: Knob2 []", "-1: Knob3 []"}));

    // "Delete All" under the panels asks as the one under the windows does; No keeps them.
    for (const char* button : {"bt_delAllPanels", "bt_delAllWindows"}) {
        SCOPED_TRACE(button);
        clickRow(control<QListWidget>(form, "lb_panels"), 0);
        // The first number of a scripted answer is the reply: 0 is No and leaves both windows, 1
        // is Yes and removes them.
        messages.script({{0, 0}});
        press(form, button);
        EXPECT_EQ(panel().windows.size(), 2u);
        messages.script({{1, 0}});
        press(form, button);
        EXPECT_EQ(messages.of("question").back().text, "Delete all Windows?");
        EXPECT_TRUE(panel().windows.empty());
        EXPECT_EQ(hmi().panels.size(), 2u) << "the panels stay";
        // Puts two windows back so that the second button meets the same starting state, and its
        // No check again finds 2.
        panel().addWindow();
        panel().addWindow();
    }
    // Drops the pointers to the knobs while knobs_ still owns them.
    panel().sprites.clear();
}

// Exports through the dialog, changes the design, imports the file and exports again; equal bytes
// show that the round trip lost nothing that the file holds. Afterwards an unreadable file and an
// unwritable path each have to end in an error message.
TEST_F(HmiWindowsTest, AnExportedHmiImportsBackAndAFileThatDoesNotReadIsRefused)
{
    THmiProp* form = properties();
    ASSERT_NE(form, nullptr);
    panel().addWindow();
    std::snprintf(hmi().title, sizeof hmi().title, "Exported");
    const std::string shared = std::string(getDataDir()) + "/shared";
    std::filesystem::create_directories(shared);
    const std::string path = shared + "/desk.hmi";
    {
        // The chooser is answered by this callback only while the object lives, so each press has
        // its own block. The checks inside confirm that the export asks for a save and starts in
        // the shared folder.
        ScriptedFiles files([&](const FileQuery& query) {
            EXPECT_EQ(query.folder, shared);
            EXPECT_TRUE(query.save);
            return path;
        });
        press(form, "bt_export");
    }
    EXPECT_EQ(messages.of("inform").back().title, "Export");
    EXPECT_EQ(messages.of("inform").back().text, "HMI exported successfully");
    const std::string exported = fileBytes(path);

    // Reset and given another title, so that "Exported" can only come back from the file.
    hmi().reset();
    std::snprintf(hmi().title, sizeof hmi().title, "Changed");
    {
        ScriptedFiles files([&](const FileQuery&) { return path; });
        // Answers No to the merge question, so the file replaces the design instead of being added
        // to it.
        messages.script({{0, 0}});
        press(form, "bt_import");
    }
    EXPECT_EQ(messages.of("question").back().text, "Merge with the current HMI ?");
    EXPECT_EQ(messages.of("inform").back().text, "HMI imported successfully");
    EXPECT_STREQ(hmi().title, "Exported");
    EXPECT_EQ(textOf(form, "tf_wname"), "Exported") << "shown again";
    // The first file is removed before the second export, so the bytes compared cannot be left
    // over from it.
    std::filesystem::remove(path);
    ASSERT_EQ(hmi().exportHmi(path.c_str()), 1);
    EXPECT_EQ(fileBytes(path), exported) << "the same design";

    const std::string broken = shared + "/broken.hmi";
    writeBytes(broken, "490\t0\nno design here\n");
    {
        ScriptedFiles files([&](const FileQuery&) { return broken; });
        messages.script({{0, 0}});
        press(form, "bt_import");
    }
    EXPECT_EQ(messages.of("error").back().text, "Cannot Import HMI!");

    // A file that cannot be written: its folder would lie inside a file.
    writeBytes(shared + "/plain", "a file\n");
    {
        ScriptedFiles files([&](const FileQuery&) { return shared + "/plain/desk.hmi"; });
        press(form, "bt_export");
    }
    EXPECT_EQ(messages.of("error").back().text, "Cannot Export HMI!");
}

// Applying the template's own text leaves a null pointer, which means that no selector was
// written; any other text is kept exactly, leading blanks and line end included. Code reading
// winSelector.text has to allow for null.
TEST_F(HmiWindowsTest, TheWindowSelectorEqualToItsTemplateIsKeptAsNoText)
{
    THmiProp* form = properties();
    ASSERT_NE(form, nullptr);
    showPage(form, "Runtime");
    auto* code = control<TExtendEdit>(form, "WinCode");
    code->set(kHmiWinSelector);
    press(form, "btn_Apply");
    EXPECT_EQ(hmi().winSelector.text, nullptr);
    code->set("   qx_rtc->hmi->selectWinPanel(1);\n");
    press(form, "btn_Apply");
    ASSERT_NE(hmi().winSelector.text, nullptr);
    EXPECT_STREQ(hmi().winSelector.text, "   qx_rtc->hmi->selectWinPanel(1);\n");
}

// Makes a window current so that the double click opens its modal dialog, which the scripted
// callback fills in. The values are checked on the window itself once the dialog has closed.
TEST_F(HmiWindowsTest, AWindowsDialogFromTheHmiViewStoresWhatItCanAndRefusesWhatItCannot)
{
    HmiWindow* window = panel().addWindow();
    // All three flags start at 0, so the single press on Modal is what turns them to 1: it ticks
    // and greys the title bar and always-on-top boxes, and OK stores them as well.
    window->modal = 0;
    window->titleBar = 0;
    window->alwaysOnTop = 0;
    hmi().setCurrentPanel(0);
    panel().selectWindow(0);
    const std::string longName(100, 'W');
    bool shown = false;
    ScriptedModals script([&](QDialog& dialog) {
        auto* form = dynamic_cast<THmiWinProp*>(&dialog);
        // The callback may be handed other modal dialogs too, so those are left alone. The shown
        // flag is what proves afterwards that the checks below ran at all.
        if (!form)
            return;
        shown = true;
        EXPECT_EQ(latin1(form->windowTitle()), "HMI Window Properties");
        press(form, "cb_modal");
        for (const char* name : {"cb_titleBar", "cb_alwaysTop"}) {
            EXPECT_TRUE(checked(form, name)) << name;
            EXPECT_FALSE(usable(form, name)) << name;
        }
        press(form, "btn_Help");
        type(form, "tf_name", longName.c_str());
        // Three kinds of input at once: the 100-character name is cut to 79, "12px" is read as 12
        // from its leading digits, and 70000 is above 32767 and refused. The refusal keeps the
        // dialog open, so only the width is typed again before the second OK.
        type(form, "tf_x", "12px");
        type(form, "tf_width", "70000");
        press(form, "btn_OK");
        EXPECT_TRUE(form->isVisible()) << "a width beyond 16 bits is refused";
        type(form, "tf_width", "300");
        press(form, "btn_OK");
        EXPECT_FALSE(form->isVisible());
    });
    doubleClickHmi();
    ASSERT_TRUE(shown);
    EXPECT_EQ(messages.of("error").at(0).text, "Width: the value must lie within -32768 and 32767.");
    EXPECT_EQ(std::string(window->name), std::string(79, 'W'));
    EXPECT_NE(guiLogText().find("HmiWinProp: tf_name cut to 79 characters"), std::string::npos);
    EXPECT_NE(guiLogText().find("Help context 8795"), std::string::npos);
    EXPECT_EQ(window->x, 12);
    EXPECT_EQ(window->width, 300);
    EXPECT_EQ(window->modal, 1);
    EXPECT_EQ(window->titleBar, 1);
    EXPECT_EQ(window->alwaysOnTop, 1);
}

// The right press leaves the selection as it is and offers the selection's alignment, drawing
// order and deletion before the design's properties and the choice of every sprite.
TEST_F(HmiWindowsTest, TheRightPressMenuAlignsOrdersAndDeletesTheSelectedSprites)
{
    // The three knobs stand apart, and the ground point (350, 150) used for the right presses lies
    // below them all, so that press meets no sprite.
    Knob& first = knobAt("Knob1", 300, 250);
    Knob& second = knobAt("Knob2", 400, 300);
    Knob& third = knobAt("Knob3", 500, 200);
    paint();
    const QPoint ground{350, 150};
    EXPECT_EQ(firstOf(mapMenu(ground, nullptr), 2), (std::vector<std::string>{"Properties...", "Select All"}));

    pressKnob(first);
    // Shift adds to the selection; the first knob pressed stays in front and so becomes the
    // reference for Align.
    pressKnob(third, Qt::ShiftModifier);
    ASSERT_EQ(selection(), (std::vector<Sprite*>{&first, &third}));
    paint();
    EXPECT_EQ(firstOf(mapMenu(ground, nullptr), 6),
              (std::vector<std::string>{"Align", "Forward", "Backward", "Delete!", "Properties...", "Select All"}));
    EXPECT_EQ(selection(), (std::vector<Sprite*>{&first, &third})) << "the right press selects nothing";

    // The first selected sprite is the reference: Middle gives the others its y, Left moves nothing.
    chooseSubEntry(ground, "Align", "Middle");
    EXPECT_EQ(std::vector<int>({third.x, third.y}), std::vector<int>({500, 250}));
    chooseSubEntry(ground, "Align", "Left");
    EXPECT_EQ(std::vector<int>({third.x, third.y}), std::vector<int>({500, 250}));
    EXPECT_EQ(std::vector<int>({first.x, first.y}), std::vector<int>({300, 250}));

    // A later place in the list is further forward. The first knob passes the second, and the
    // third is already last and stays there.
    mapMenu(ground, "Forward");
    EXPECT_EQ(panel().sprites, (SpriteList{&second, &first, &third}));
    mapMenu(ground, "Backward");
    EXPECT_EQ(panel().sprites, (SpriteList{&first, &second, &third}));

    mapMenu(ground, "Delete!");
    // Only the unselected knob is left. The selection has to be emptied with the deletion, or it
    // would go on naming sprites that are no longer in the panel.
    EXPECT_EQ(panel().sprites, (SpriteList{&second}));
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(firstOf(mapMenu(ground, nullptr), 1), std::vector<std::string>{"Properties..."});
    mapMenu(ground, "Select All");
    EXPECT_EQ(selection(), (std::vector<Sprite*>{&second}));
    EXPECT_EQ(second.selected, 1);

    // No sprite shows its own properties and there is no current window: the HMI's dialog.
    mapMenu(ground, "Properties...");
    QDialog* form = DialogRegistry::startupFormOf("THmiProp");
    EXPECT_TRUE(form && form->isVisible());
}

// A press that picks a sprite ends the cross cursor of a sprite's placement and reports a list
// holding two GdiOsg sprites under the picked sprite's name; a press on empty ground does neither.
TEST_F(HmiWindowsTest, APickedSpriteEndsThePlacementCursorAndShowsTheGdiOsgError)
{
    Knob& osg = knobAt("Globe1", 300, 250);
    Knob& other = knobAt("Globe2", 400, 300);
    // Both knobs get the same kind, so the panel holds two of them and the press on either has
    // something to report.
    osg.kindCode = other.kindCode = kSpriteGdiOsg;
    paint();
    main().setMapCursor(Qt::CrossCursor);
    clickMap(main(), at(350, 150));
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::CrossCursor);
    EXPECT_TRUE(messages.of("error").empty());

    pressKnob(osg);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
    ASSERT_EQ(messages.of("error").size(), 1u);
    EXPECT_EQ(messages.of("error")[0].title, "Globe1");
    EXPECT_EQ(messages.of("error")[0].text, "HmiPanel Panel1can only have one GdiOsg!");

    // Leaves one such sprite in the panel. The recorded messages add up over the test, so a count
    // still at 1 means that this press reported nothing new.
    other.kindCode = kSpriteKnob;
    pressKnob(other);
    EXPECT_EQ(messages.of("error").size(), 1u) << "one GdiOsg is allowed";
}

// The pan of the HMI page shifts the design by the mouse travel from its shift at the press, from
// the first pixel on; with "Ctrl-Key to move Map" only a left press with Ctrl pans.
TEST_F(HmiWindowsTest, ADragPansTheHmiDesignFromItsShiftAtThePress)
{
    const struct {
        const char* what;
        int ctrlMove;
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        bool pans;
    } rows[] = {
        {"right button", 0, Qt::RightButton, {}, true},
        {"Ctrl and the left button", 1, Qt::LeftButton, Qt::ControlModifier, true},
        {"right button without Ctrl", 1, Qt::RightButton, {}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The shift starts away from zero, so a pan that forgot the shift at the press would show.
        preferences.ctrlMoveMap = row.ctrlMove;
        hmi().shiftX = 5.0f;
        hmi().shiftY = -3.0f;
        const float left = hmi().screenX(0.0f);
        paint();
        sendMapMouse(main(), QEvent::MouseButtonPress, row.button, at(300, 250), row.keys);
        // A travel of (2, 1) from the press turns (5, -3) into (7, -2) at once, without a
        // threshold. The next move is (40, -20) from the press and gives (45, -23); the travel
        // counts from the press point.
        sendMapMouse(main(), QEvent::MouseMove, row.button, at(302, 251), row.keys);
        const std::vector<float> firstMove{hmi().shiftX, hmi().shiftY};
        sendMapMouse(main(), QEvent::MouseMove, row.button, at(340, 230), row.keys);
        const Qt::CursorShape during = main().MapArea->cursor().shape();
        sendMapMouse(main(), QEvent::MouseButtonRelease, row.button, at(340, 230), row.keys);
        // A right release may bring up the popup menu, notably in the row that does not pan, and
        // it would stand in the way of the next row's press.
        main().popupMenu()->hide();
        if (row.pans) {
            EXPECT_EQ(firstMove, (std::vector<float>{7.0f, -2.0f}));
            EXPECT_EQ(std::vector<float>({hmi().shiftX, hmi().shiftY}), (std::vector<float>{45.0f, -23.0f}));
            EXPECT_FLOAT_EQ(hmi().screenX(0.0f), left + 40.0f);
        } else {
            EXPECT_EQ(std::vector<float>({hmi().shiftX, hmi().shiftY}), (std::vector<float>{5.0f, -3.0f}));
        }
        // The four-arrow cursor belongs to the right-button pan; the pan with Ctrl and the left
        // button keeps the arrow.
        EXPECT_EQ(during, row.button == Qt::RightButton && row.pans ? Qt::SizeAllCursor : Qt::ArrowCursor);
        EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
    }
    // The last row leaves the option at 1, so it is turned off again here.
    preferences.ctrlMoveMap = 0;
}

// Lock flips every panel's flag while the HMI page shows the design, and leaves them elsewhere.
TEST_F(HmiWindowsTest, LockTogglesThePanelsOnlyWhileTheHmiIsShown)
{
    hmi().addPanel("Second");
    // Collects the flags of all panels in order, so one comparison shows that the two panels
    // change together.
    auto locks = [this] {
        std::vector<int> flags;
        for (const auto& each : hmi().panels)
            flags.push_back(each->locked);
        return flags;
    };
    auto* lock = main().findChild<QToolButton*>(QStringLiteral("btn_lock"));
    ASSERT_NE(lock, nullptr);
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_EQ(locks(), (std::vector<int>{1, 1}));
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_EQ(locks(), (std::vector<int>{0, 0}));

    // The same button is pressed on another page, where the flags have to stay at the 0 the second
    // click left.
    showTab(MainShell::kTerrain);
    ASSERT_EQ(main().shell.spritePageShown, 0);
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_EQ(locks(), (std::vector<int>{0, 0}));
}

} // namespace
