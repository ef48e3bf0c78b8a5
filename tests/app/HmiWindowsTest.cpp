#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTabBar>
#include <QTest>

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
    void SetUp() override
    {
        MapPaneTest::SetUp();
        showWithMapTabs();
        showTab(MainShell::kHmi);
        ASSERT_EQ(main().shell.spritePageShown, 1);
        // The refit after the window's resize relinks the HMI, choosing the first panel's base.
        main().refreshAll();
    }
    void TearDown() override
    {
        for (const char* name : {"THmiProp", "THmiWinProp"})
            if (QDialog* form = DialogRegistry::startupFormOf(name))
                form->hide();
        hmi().clear();
        hmi().relink();
        MapPaneTest::TearDown();
    }
    HmiSprites& hmi() { return database().hmi; }
    HmiPanel& panel() { return *hmi().panels.front(); }
    // A double click in the HMI view, away from the runtime window area's outline.
    void doubleClickHmi() { doubleClickMap(main(), at(300, 250)); }
    // The HMI's properties, as a double click without a current window opens them.
    THmiProp* properties()
    {
        doubleClickHmi();
        auto* form = dynamic_cast<THmiProp*>(DialogRegistry::startupFormOf("THmiProp"));
        EXPECT_NE(form, nullptr);
        EXPECT_TRUE(form && form->isVisible());
        return form;
    }
    std::vector<std::unique_ptr<Knob>> knobs_;
};

std::vector<std::string> tabTexts(const QTabBar* tabs)
{
    std::vector<std::string> texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts.push_back(latin1(tabs->tabText(i)));
    return texts;
}

void clickTabAt(QTabBar* tabs, int index)
{
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// The mode tabs name the panels, the view tabs the current panel's windows; "+" adds one.
TEST_F(HmiWindowsTest, TheTabsShowThePanelsAndWindowsAndPlusAddsAWindow)
{
    hmi().addPanel("Second");
    hmi().setCurrentPanel(0);
    main().runCommand("fillModeTabs");
    main().runCommand("fillViewTabs");
    EXPECT_EQ(tabTexts(main().ModeTab), (std::vector<std::string>{"Panel1", "Second"}));
    EXPECT_EQ(tabTexts(main().ViewTab), (std::vector<std::string>{"Base Window", "+"}));

    hmi().areaEdit = 1;
    clickTabAt(main().ViewTab, 1);
    EXPECT_EQ(hmi().areaEdit, 0);
    ASSERT_EQ(panel().windows.size(), 1u);
    EXPECT_EQ(tabTexts(main().ViewTab), (std::vector<std::string>{"Base Window", "Win1", "+"}));
    EXPECT_EQ(main().ViewTab->currentIndex(), 1);
    EXPECT_EQ(hmi().currentSprites, &panel().windows[0]->sprites);
    clickTabAt(main().ViewTab, 0);
    EXPECT_EQ(hmi().currentSprites, &panel().sprites);

    clickTabAt(main().ModeTab, 1);
    EXPECT_EQ(hmi().currentPanel, 1);
    EXPECT_EQ(main().ModeTab->currentIndex(), 1);
}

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
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].item);
        choose(rate, rows[i].item);
        press(form, "btn_Apply");
        EXPECT_EQ(hmi().rateIndex, i);
        EXPECT_FLOAT_EQ(hmi().drawPeriod, rows[i].period);
    }
    rate->setCurrentIndex(-1);
    EXPECT_EQ(latin1(rate->currentText()), "");
    EXPECT_EQ(latin1(rate->placeholderText()), "Choose...");
    press(form, "btn_Apply");
    EXPECT_EQ(hmi().rateIndex, -1);
    EXPECT_FLOAT_EQ(hmi().drawPeriod, 1.0f) << "the period is kept";
    press(form, "btn_Help");
    EXPECT_NE(guiLogText().find("Help context 2992"), std::string::npos);
}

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

TEST_F(HmiWindowsTest, ThePanelListCountsWindowsAndSpritesAndDeleteAllTakesThePanelsWindows)
{
    panel().addWindow();
    panel().addWindow()->disabled = 1;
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
        messages.script({{0, 0}});
        press(form, button);
        EXPECT_EQ(panel().windows.size(), 2u);
        messages.script({{1, 0}});
        press(form, button);
        EXPECT_EQ(messages.of("question").back().text, "Delete all Windows?");
        EXPECT_TRUE(panel().windows.empty());
        EXPECT_EQ(hmi().panels.size(), 2u) << "the panels stay";
        panel().addWindow();
        panel().addWindow();
    }
    panel().sprites.clear();
}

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

    hmi().reset();
    std::snprintf(hmi().title, sizeof hmi().title, "Changed");
    {
        ScriptedFiles files([&](const FileQuery&) { return path; });
        messages.script({{0, 0}});
        press(form, "bt_import");
    }
    EXPECT_EQ(messages.of("question").back().text, "Merge with the current HMI ?");
    EXPECT_EQ(messages.of("inform").back().text, "HMI imported successfully");
    EXPECT_STREQ(hmi().title, "Exported");
    EXPECT_EQ(textOf(form, "tf_wname"), "Exported") << "shown again";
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

TEST_F(HmiWindowsTest, AWindowsDialogFromTheHmiViewStoresWhatItCanAndRefusesWhatItCannot)
{
    HmiWindow* window = panel().addWindow();
    window->modal = 0;
    window->titleBar = 0;
    window->alwaysOnTop = 0;
    hmi().setCurrentPanel(0);
    panel().selectWindow(0);
    const std::string longName(100, 'W');
    bool shown = false;
    ScriptedModals script([&](QDialog& dialog) {
        auto* form = dynamic_cast<THmiWinProp*>(&dialog);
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

} // namespace
