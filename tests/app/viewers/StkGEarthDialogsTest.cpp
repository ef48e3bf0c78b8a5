// The STK and Google Earth viewers' dialogs, opened from the viewers page.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/forms/FileEdit.h"
#include "viewers/VwrGEarth.h"
#include "viewers/VwrStk.h"
#include "viewers/forms/TGEarthProp.h"
#include "viewers/forms/TSTKProp.h"
#include "model/scenario/ScnRep.h"
#include "DialogControls.h"
#include "PointsPlugin.h"
#include "RunProgram.h"
#include "ViewerDialogs.h"

namespace {

namespace fs = std::filesystem;

// Opens the STK and Google Earth dialogs, changes their fields and checks what reaches the viewer
// record and the disk. Several tests open the form more than once on the same item, because a
// value stored by OK shows its formatted text only in a new form. Some changes take effect the
// moment they are made and others wait for OK or Apply, so the order of the steps matters.
class StkGEarthDialogsTest : public ViewerDialogsTest {
protected:
    // The casts here and in earthOf() are unchecked; the item must have been placed with the
    // matching kind.
    static VwrSTK& stkOf(ViewerRep* item) { return *static_cast<VwrSTK*>(item->viewer); }
    static VwrGEarth& earthOf(ViewerRep* item) { return *static_cast<VwrGEarth*>(item->viewer); }
    // Path of an STK source file in the installation. The modes take these as their default header
    // and source.
    static std::string runtime(const char* name) { return std::string(getInstallDir()) + "/Runtime/STK/" + name; }
};

// Goes through COM, Active-X and Connect on one viewer, so each step starts from what the previous
// one left in it.
TEST_F(StkGEarthDialogsTest, EachStkModeShowsItsPagesAndStoresItsFiles)
{
    ViewerRep* item = place(kStkViewer, 200, 200);
    VwrSTK& stk = stkOf(item);
    auto* form = open<TSTKProp>(item);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(latin1(form->windowTitle()), "STK Configuration Window");
    EXPECT_EQ(visibleTabs(form->PageCtrl), (std::vector<std::string>{"Setting", "Sources", "Help"})) << "COM";
    EXPECT_FALSE(form->gb_settings->isVisible());
    EXPECT_EQ(textOf(form, "tf_ms"), "30");
    EXPECT_EQ(textOf(form, "tf_rdelta"), "0.10");
    choose(form->cb_type, "COM");
    press(form, "btn_Apply");
    EXPECT_TRUE(stk.files.empty()) << "OK in COM empties the modules";
    EXPECT_EQ(std::string(stk.sourceFile), runtime("qx_com.cpp"));

    // Choosing Active-X swaps the Sources page for Modules and fills the module list straight
    // away. Cancel does not take that back: the mode is still COM afterwards, yet the 21 modules
    // stay.
    choose(form->cb_type, "Active-X");
    EXPECT_EQ(visibleTabs(form->PageCtrl), (std::vector<std::string>{"Setting", "Modules", "Help"}));
    EXPECT_EQ(stk.files.size(), 21u) << "the default modules at once";
    EXPECT_EQ(stk.mode, VwrSTK::kCom) << "the mode waits for OK";
    press(form, "btn_Cancel");
    EXPECT_EQ(stk.files.size(), 21u) << "kept after Cancel";

    // Cancel closed the earlier form, so the pointer is renewed before it is used again.
    form = open<TSTKProp>(item);
    choose(form->cb_type, "Connect");
    EXPECT_EQ(visibleTabs(form->PageCtrl), (std::vector<std::string>{"Setting", "Header", "Sources", "Help"}));
    EXPECT_TRUE(form->gb_settings->isVisible());
    EXPECT_FALSE(usable(form, "tf_ms"));
    type(form, "tf_xrt", "2.5");
    press(form, "btn_OK");
    EXPECT_EQ(stk.mode, VwrSTK::kConnect);
    EXPECT_EQ(std::string(stk.headerFile), runtime("qx_connect.h")) << "an unmodified header takes the field";
    EXPECT_EQ(std::string(stk.sourceFile), runtime("qx_connect.cpp"));

    const std::string old = install_.file("old.h");
    writeBytes(old, "int old;\n");
    // The old header is set in the viewer before the form opens, so that the editor loads its
    // text.
    std::snprintf(stk.headerFile, kViewerPathSize, "%s", old.c_str());
    form = open<TSTKProp>(item);
    // The typed text follows "int old;" on a new line, and the saved file ends in one newline.
    // Since the text was modified, it goes to old.h and the path put in the field is not taken
    // over.
    typeInto(form->HdrDef, "\nint typed;");
    form->tf_hdr->setText(QStringLiteral("/elsewhere/new.h"));
    press(form, "btn_OK");
    EXPECT_EQ(fileBytes(old), "int old;\nint typed;\n");
    EXPECT_STREQ(stk.headerFile, old.c_str()) << "a modified header is written to the old file, which stays";
}

// The fields are free text. The number at their start is stored in full, while a new form shows it
// with fewer digits.
TEST_F(StkGEarthDialogsTest, StkNumbersReadTheirLeadingNumber)
{
    ViewerRep* item = place(kStkViewer, 200, 200);
    VwrSTK& stk = stkOf(item);
    // The mode is set before the form opens so that tf_ms can be edited; Connect would disable it.
    stk.mode = VwrSTK::kActiveX;
    auto* form = open<TSTKProp>(item);
    ASSERT_NE(form, nullptr);
    type(form, "tf_ms", "30.4");
    type(form, "tf_rdelta", "0.256");
    choose(form->cb_rmode, "RefreshDelta");
    press(form, "btn_OK");
    EXPECT_FLOAT_EQ(stk.refreshRate, 30.4f);
    EXPECT_FLOAT_EQ(stk.refreshDelta, 0.256f);
    EXPECT_STREQ(stk.refreshMode, "RefreshDelta");
    form = open<TSTKProp>(item);
    // 30.4 is shown without decimals as 30, and 0.256 with two decimals as 0.26.
    EXPECT_EQ(textOf(form, "tf_ms"), "30");
    EXPECT_EQ(textOf(form, "tf_rdelta"), "0.26");
    // Text that starts with no number gives 0, and no error keeps the form from closing.
    type(form, "tf_ms", "abc");
    press(form, "btn_OK");
    EXPECT_FLOAT_EQ(stk.refreshRate, 0.0f);
    form = open<TSTKProp>(item);
    QTest::mouseClick(form->btn_Help, Qt::LeftButton);
    EXPECT_NE(guiLogText().find("Help context 416"), std::string::npos);
}

// Starts without a folder, then sets one and goes through good, unreadable and negative update
// rates, and ends without a current scenario.
TEST_F(StkGEarthDialogsTest, TheGoogleEarthDialogWritesTheKmlFileAndReportsFailures)
{
    ViewerRep* item = place(kGEarthViewer, 200, 200);
    VwrGEarth& earth = earthOf(item);
    auto* form = open<TGEarthProp>(item);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(latin1(form->windowTitle()), "GoogleEarth Configuration Window");
    EXPECT_EQ(visibleTabs(form->PageCtrl), (std::vector<std::string>{"Setting", "Styles", "Source", "Help"}));
    EXPECT_EQ(textOf(form, "tf_upd"), "3");

    press(form, "bt_test");
    // The folder is still empty, so the address in the first message ends after the slash. The
    // second message reports that no KML file can be made.
    EXPECT_EQ(shown("error"), (std::vector<std::string>{"GoogleEarth Viewer|http://localhost/: incorrect directory!",
                                                         "Error|LocalHost directory error!\nCannot generate KML Files!"}));
    // An empty folder joined to the file name would give a path in the root folder, so the test
    // makes sure nothing was written there.
    EXPECT_FALSE(fs::exists("/initial.kml"));

    // Drops the two errors above, so that the later checks count only what comes after this point.
    messages.messages.clear();
    const std::string folder = install_.file("kml");
    fs::create_directories(folder);
    form->tf_http->setText(QString::fromStdString(folder));
    // The leading 5 is taken and the letter after it ignored.
    type(form, "tf_upd", "5s");
    form->StyleDef->set("<Style id=\"mine\"/>\n");
    press(form, "btn_Apply");
    EXPECT_EQ(earth.updateRate, 5);
    EXPECT_STREQ(earth.kmlFolder, folder.c_str());
    ASSERT_NE(earth.styles.text, nullptr);
    // rfind with position 0 tests whether the text begins with the style. Only the beginning is
    // compared, so the stored text may go on after it.
    EXPECT_EQ(std::string(earth.styles.text).rfind("<Style id=\"mine\"/>", 0), 0u) << earth.styles.text;
    // The styles are followed directly by the closing tag, so Apply put nothing between them.
    EXPECT_NE(fileBytes(folder + "/initial.kml").find(std::string(earth.styles.text) + " </Document> \n"), std::string::npos);
    EXPECT_TRUE(shown("error").empty());

    press(form, "bt_test");
    EXPECT_NE(latin1(main().tf_warnBox->toPlainText()).find("KML Files generated successfully!"), std::string::npos);
    // "x" reads as 0 and is accepted, which replaces the 5. "-2" is then refused and leaves that
    // 0, and the single error covers both presses.
    type(form, "tf_upd", "x");
    press(form, "btn_Apply");
    EXPECT_EQ(earth.updateRate, 0);
    type(form, "tf_upd", "-2");
    press(form, "btn_Apply");
    EXPECT_EQ(earth.updateRate, 0) << "a negative rate is refused";
    EXPECT_EQ(shown("error").size(), 1u);

    ScnRep* scenario = currentScenario;
    currentScenario = nullptr;
    // The file written earlier has to go first, or its presence would say nothing about this
    // press. The scenario pointer is put back before the checks, so the rest of the test runs with
    // it again.
    fs::remove(folder + "/initial.kml");
    press(form, "bt_test");
    currentScenario = scenario;
    EXPECT_FALSE(fs::exists(folder + "/initial.kml")) << "no current scenario: nothing";
    QTest::mouseClick(form->btn_Help, Qt::LeftButton);
    EXPECT_NE(guiLogText().find("Help context 7938"), std::string::npos);
}

// "Generate KML Code" on a scenario holding TestPoints' two points writes both Placemarks, the
// second's name escaped, into a file an XML parser accepts.
TEST_F(StkGEarthDialogsTest, GenerateKmlCodeWritesThePlacemarksOfTheScenariosPoints)
{
    PointsPlugin points;
    ASSERT_TRUE(points.loaded());
    // The points are added to the scenario before the code is generated. The second name holds a
    // less-than sign, an ampersand and quotes, which XML must not carry unescaped here.
    points.manager({"Pt1", "a<b & \"c\""}, &currentScenario->features);
    ViewerRep* item = place(kGEarthViewer, 200, 200);
    auto* form = open<TGEarthProp>(item);
    ASSERT_NE(form, nullptr);
    const std::string folder = install_.file("kml");
    fs::create_directories(folder);
    form->tf_http->setText(QString::fromStdString(folder));
    press(form, "btn_Apply");
    EXPECT_EQ(fileBytes(folder + "/initial.kml").find("<Placemark>"), std::string::npos) << "Apply writes the styles only";
    press(form, "bt_test");
    EXPECT_TRUE(shown("error").empty());
    EXPECT_NE(latin1(main().tf_warnBox->toPlainText()).find("KML Files generated successfully!"), std::string::npos);
    const std::string kml = fileBytes(folder + "/initial.kml");
    EXPECT_NE(kml.find("<Placemark><name>Pt1</name>"), std::string::npos) << kml;
    // The name a<b & "c" comes out with &lt;, &amp; and &quot; in place of the special characters,
    // the ampersand escaped once and not again inside the others.
    EXPECT_NE(kml.find("<Placemark><name>a&lt;b &amp; &quot;c&quot;</name>"), std::string::npos) << kml;
    const std::string check = install_.file("check.txt");
    SpawnOptions spawn;
    // Both streams go to one file, so that a failure prints what the parser said. The options hold
    // a bare pointer into check, which therefore has to outlive the call.
    spawn.output = spawn.errors = check.c_str();
    // xmllint returns 0 only for well-formed XML, which covers the tags the searches above do not
    // look at.
    EXPECT_EQ(runProgram({"/usr/bin/xmllint", "--noout", folder + "/initial.kml"}, spawn, 60), 0) << fileBytes(check);
}

} // namespace
