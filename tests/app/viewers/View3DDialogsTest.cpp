// The OpenSceneGraph and Delta3D viewers' dialogs, opened from the viewers page.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "viewers/View3DKinds.h"
#include "viewers/forms/ModulesPage.h"
#include "viewers/forms/TDelta3DProp.h"
#include "viewers/forms/TOSGProp.h"
#include "DialogControls.h"
#include "ViewerDialogs.h"

namespace {

// Opens the OpenSceneGraph and Delta3D dialogs on items of the viewers page and compares the
// fields with the viewer record. Most of the checks are about timing: camera, focus and module
// changes reach the record at once, while numbers and the context folder wait for Apply or OK.
// Tests that need a scenario without terrain or entities set currentScenario to null for a few
// steps and restore it.
class View3DDialogsTest : public ViewerDialogsTest {
protected:
    // Unchecked casts, as in d3dOf() below: the kind the item was placed with must match.
    static VwrOSG& osgOf(ViewerRep* item) { return *static_cast<VwrOSG*>(item->viewer); }
    static VwrDelta3D& d3dOf(ViewerRep* item) { return *static_cast<VwrDelta3D*>(item->viewer); }
    // The current scenario's terrain centred at (1000, 2000), 50 m high.
    TerrainRep& terrainAt1000And2000()
    {
        // The scenario owns the terrain and drops the one it had. The returned reference holds
        // until the terrain is replaced again.
        currentScenario->terrain = std::make_unique<TerrainRep>();
        currentScenario->terrain->setCentre(WCoord(1000.0, 2000.0, 50.0));
        currentScenario->terrain->setSize(400.0f, 600.0f);
        return *currentScenario->terrain;
    }
};

TEST_F(View3DDialogsTest, AnOsgViewersDialogShowsItsDefaults)
{
    ViewerRep* item = place(kOsgViewer, 200, 200);
    auto* form = open<TOSGProp>(item);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(latin1(form->windowTitle()), "OpenSceneGraph Configuration Window");
    EXPECT_EQ(visibleTabs(form->PageCtrl),
              (std::vector<std::string>{"Setting", "3D  View", "Effects", "Header", "Source", "Modules", "Help"}));
    // Pairs of object name and expected text. The number of decimals belongs to the field: ambient
    // light has two, attenuation three and the offsets one.
    const std::pair<const char*, const char*> texts[] = {
        {"tf_posX", "300"},     {"tf_posY", "200"},        {"tf_width", "800"},     {"tf_height", "600"},
        {"cb_camMode", "Attached"}, {"tf_camOffset", "5"}, {"cb_focusMode", "On Select"}, {"tf_fogmin", "200"},
        {"tf_fogmax", "1000"},  {"tf_ambient", "1.00"},    {"tf_attenuation", "0.050"}, {"tf_ltime", "12"},
        {"tf_osgOrgX", "0.0"},  {"tf_xOffset", "0.0"},
    };
    for (auto [name, text] : texts)
        EXPECT_EQ(textOf(form, name), text) << name;
    // Of the terrain layers checked here only cb_tOsg starts switched on.
    for (const char* layer : {"cb_tRaster", "cb_tWframe", "cb_tChecker", "cb_tElev", "cb_tBorder"})
        EXPECT_FALSE(checked(form, layer)) << layer;
    EXPECT_TRUE(checked(form, "cb_tOsg"));
    EXPECT_TRUE(checked(form, "cb_gencode"));
    const char* lighting[] = {"tf_ambient", "tf_diffuse", "tf_specular", "tf_attenuation", "tf_ltime", "cb_simTime"};
    for (bool specific : {false, true}) {
        SCOPED_TRACE(specific);
        // The box is pressed only when its state differs from the wanted one, so the loop does not
        // depend on how the box starts out.
        if (checked(form, "cb_specific") != specific)
            press(form, "cb_specific");
        // The lighting fields follow the box in both directions: they can be used exactly while it
        // is checked.
        for (const char* name : lighting)
            EXPECT_EQ(usable(form, name), specific) << name;
    }
    // The page has to be in front before the form is grabbed, or the picture would show another
    // one.
    showPage(form, "Effects");
    form->grab().save(QString::fromStdString(testPath("OSG_PROP_FILE")));
    QTest::mouseClick(form->btn_Help, Qt::LeftButton);
    EXPECT_NE(guiLogText().find("Help context 7991"), std::string::npos);
}

// Types the same texts once for Apply and once for OK, since both must read the fields in the same
// way.
TEST_F(View3DDialogsTest, NumberFieldsTakeTheNumberTheirTextStartsWith)
{
    ViewerRep* item = place(kOsgViewer, 200, 200);
    auto* form = open<TOSGProp>(item);
    ASSERT_NE(form, nullptr);
    for (const char* button : {"btn_Apply", "btn_OK"}) {
        SCOPED_TRACE(button);
        // Opens a new form when the button of the previous pass closed the old one.
        if (!form->isVisible())
            form = open<TOSGProp>(item);
        type(form, "tf_fogmin", "250.9");
        // Stored are 250.9 for "250.9", 12 for "12abc", 0 for the empty text and for "abc", and
        // 12.34 for "12.34".
        type(form, "tf_width", "12abc");
        type(form, "tf_height", "");
        type(form, "tf_xOffset", "abc");
        type(form, "tf_osgOrgX", "12.34");
        press(form, button);
        VwrOSG& osg = osgOf(item);
        EXPECT_FLOAT_EQ(osg.fogMin, 250.9f);
        EXPECT_EQ(osg.winWidth, 12);
        EXPECT_EQ(osg.winHeight, 0);
        EXPECT_FLOAT_EQ(osg.objectOffset[0], 0.0f);
        EXPECT_FLOAT_EQ(osg.terrainOrigin[0], 12.34f);
        // Only Apply leaves a form to look at. It writes the stored numbers back into the fields
        // in their own format: 250.9 appears as 250, cut and not rounded, and 12.34 as 12.3.
        if (form->isVisible()) {
            EXPECT_EQ(textOf(form, "tf_fogmin"), "250");
            EXPECT_EQ(textOf(form, "tf_osgOrgX"), "12.3");
        }
    }
    form = open<TOSGProp>(item);
    EXPECT_EQ(textOf(form, "tf_fogmin"), "250");
}

// The buttons enter the point with its sign turned, so that adding it moves that point to the
// origin.
TEST_F(View3DDialogsTest, TheTerrainButtonsFillTheirGroupWithTheNegatedPoint)
{
    ViewerRep* item = place(kOsgViewer, 200, 200);
    TerrainRep& terrain = terrainAt1000And2000();
    WCoord lowerLeft, upperLeft, upperRight, lowerRight;
    // The expected corner comes from the terrain itself, so the test holds no second copy of the
    // corner calculation.
    terrain.getCorners4(lowerLeft, upperLeft, upperRight, lowerRight);
    auto* form = open<TOSGProp>(item);
    ASSERT_NE(form, nullptr);
    // The centre (1000, 2000, 50) gives -1000, -2000 and -50 in the terrain group, with no
    // decimals.
    press(form, "bt_mapCenterT");
    EXPECT_EQ(textOf(form, "tf_osgOrgX"), "-1000");
    EXPECT_EQ(textOf(form, "tf_osgOrgY"), "-2000");
    EXPECT_EQ(textOf(form, "tf_osgOrgZ"), "-50");
    EXPECT_EQ(textOf(form, "tf_xOffset"), "0.0") << "the other group stays";
    press(form, "bt_mapCornerO");
    // The corner button fills the object group and shows one decimal.
    EXPECT_EQ(textOf(form, "tf_xOffset"), doubleToStr(-lowerLeft.x, 1));
    EXPECT_EQ(textOf(form, "tf_yOffset"), doubleToStr(-lowerLeft.y, 1));
    EXPECT_FLOAT_EQ(osgOf(item).terrainOrigin[0], 0.0f) << "the viewer takes them at OK or Apply";
    press(form, "btn_Apply");
    EXPECT_FLOAT_EQ(osgOf(item).terrainOrigin[0], -1000.0f);
    EXPECT_FLOAT_EQ(osgOf(item).objectOffset[1], static_cast<float>(-lowerLeft.y));

    ScnRep* scenario = currentScenario;
    currentScenario = nullptr;
    // A 7 is typed first, because a field that already held -1000 could not show whether the
    // button had changed it.
    type(form, "tf_osgOrgX", "7");
    press(form, "bt_mapCenterT");
    currentScenario = scenario;
    EXPECT_EQ(textOf(form, "tf_osgOrgX"), "7") << "no current scenario: the fields stay";
}

// Steps through the focus and camera boxes on one viewer. The record is read right after each
// choice to show what is stored before OK, and again after it.
TEST_F(View3DDialogsTest, TheCameraAndFocusBoxesStoreTheirModeAtOnce)
{
    addEntity("Alpha");
    EntRep* outside = addEntity("Bravo");
    // Being controllable makes Bravo an external entity, which the focus list leaves out.
    outside->rec->setControllable(1);
    EntRep* charlie = addEntity("Charlie");
    ViewerRep* item = place(kOsgViewer, 200, 200);
    VwrOSG& osg = osgOf(item);
    // Charlie is the last entry of the list, so finding it selected cannot be mistaken for the
    // fallback to the first.
    osg.focusEntity = charlie->id;
    auto* form = open<TOSGProp>(item);
    ASSERT_NE(form, nullptr);
    choose(form->cb_focusMode, "Is Fixed On ->");
    EXPECT_EQ(osg.focusMode, 1);
    EXPECT_EQ(items(form->cb_focusList), (std::vector<std::string>{"Alpha", "Charlie"})) << "no external entity";
    EXPECT_EQ(textOf(form, "cb_focusList"), "Charlie") << "chosen by id";
    // No entity has the id 999. Choosing the same mode again refills the list, which then falls
    // back to Alpha.
    osg.focusEntity = 999;
    choose(form->cb_focusMode, "Is Fixed On ->");
    EXPECT_EQ(textOf(form, "cb_focusList"), "Alpha") << "else the first";

    // A free camera has no focus: the focus box is left without a selection and the fields that
    // depend on it are disabled.
    choose(form->cb_camMode, "Free");
    EXPECT_EQ(osg.cameraMode, 0);
    for (const char* name : {"cb_focusMode", "cb_focusList", "tf_camOffset", "lb_focusMode", "lb_camOffset1"})
        EXPECT_FALSE(usable(form, name)) << name;
    EXPECT_EQ(form->cb_focusMode->currentIndex(), -1);
    press(form, "btn_OK");
    EXPECT_EQ(osg.focusMode, -1);
    // The list showed Alpha, but without a focus mode OK does not read it, so the id stays 999.
    EXPECT_EQ(osg.focusEntity, 999) << "kept";

    // The camera is still Free here, so focus mode 0 does not fit it. Opening the form alone turns
    // it back to -1, and Cancel does not restore it.
    osg.focusMode = 0;
    form = open<TOSGProp>(item);
    EXPECT_EQ(osg.focusMode, -1) << "opening on a Free camera stores it at once";
    press(form, "btn_Cancel");
    EXPECT_EQ(osg.focusMode, -1) << "kept after Cancel";

    // A camera mode other than Free makes the focus box usable again.
    osg.cameraMode = 2;
    form = open<TOSGProp>(item);
    ScnRep* scenario = currentScenario;
    // Without a scenario there are no entities to list. OK then finds nothing selected and stores
    // -1 as the focus entity; the scenario has to stay away until after that press.
    currentScenario = nullptr;
    choose(form->cb_focusMode, "Is Fixed On ->");
    EXPECT_EQ(form->cb_focusList->count(), 0);
    press(form, "btn_OK");
    currentScenario = scenario;
    EXPECT_EQ(osg.focusEntity, -1);
}

TEST_F(View3DDialogsTest, TheModulesPageWorksOnTheFilesAtOnce)
{
    ViewerRep* osgItem = place(kOsgViewer, 200, 200);
    // Each request gets the same file, so the second press on add offers a duplicate. It is stored
    // once, with slashes for the backslashes and its capitals kept.
    ScriptedFiles files([](const FileQuery&) { return FileAnswer("C:\\RT\\OSG\\Extra.CPP"); });
    auto* form = open<TOSGProp>(osgItem);
    ASSERT_NE(form, nullptr);
    osgItem->viewer->files = {"/u/a.cpp"};
    // The list was changed behind the form's back, so the page has to be filled again to match it.
    form->Modules->fill();
    showPage(form, "Modules");
    press(form, "bt_umbrAdd");
    press(form, "bt_umbrAdd");
    EXPECT_EQ(osgItem->viewer->files, (std::vector<std::string>{"/u/a.cpp", "C:/RT/OSG/Extra.CPP"}));
    EXPECT_EQ(rows(form->Modules->lb_flist), osgItem->viewer->files);
    press(form, "bt_reset");
    EXPECT_EQ(osgItem->viewer->files.size(), 2u) << "OSG has no default modules";
    clickRow(form->Modules->lb_flist, 0);
    press(form, "bt_umbrDel");
    EXPECT_EQ(osgItem->viewer->files, std::vector<std::string>{"C:/RT/OSG/Extra.CPP"});
    // The first form is closed before the second viewer's form opens, so the two are not on screen
    // together.
    form->close();

    ViewerRep* d3dItem = place(kDelta3DViewer, 400, 200);
    auto* d3d = open<TDelta3DProp>(d3dItem);
    ASSERT_NE(d3d, nullptr);
    showPage(d3d, "Modules");
    const std::string base = std::string(getInstallDir()) + "/runtime/delta3d/d3d_base.cpp";
    // A new Delta3D viewer starts with one module, its default, and removing row 0 empties the
    // list.
    clickRow(d3d->Modules->lb_flist, 0);
    press(d3d, "bt_umbrDel");
    EXPECT_TRUE(d3dItem->viewer->files.empty());
    press(d3d, "bt_umbrAdd");
    // Reset adds the missing default behind the modules already there and keeps the added file, so
    // the order is Extra.CPP, then d3d_base.cpp.
    press(d3d, "bt_reset");
    EXPECT_EQ(d3dItem->viewer->files, (std::vector<std::string>{"C:/RT/OSG/Extra.CPP", base}));
}

// A new viewer has camera mode -1, which selects nothing in the box, and Cancel must leave it so.
// Along the way the test separates the choices stored at once from those that wait.
TEST_F(View3DDialogsTest, ANewDelta3DViewerOpensWithoutCameraMode)
{
    ViewerRep* item = place(kDelta3DViewer, 200, 200);
    VwrDelta3D& d3d = d3dOf(item);
    // Taken before the form opens, as a copy to compare with after Cancel.
    const std::string context = d3d.contextDir;
    const std::string header = install_.file("chosen.h");
    writeBytes(header, "int chosen;\n");
    std::string answer = install_.file("context");
    // The answer is captured by reference, so assigning to it later changes what the next request
    // returns.
    ScriptedFiles files([&](const FileQuery&) { return FileAnswer(answer); });
    auto* form = open<TDelta3DProp>(item);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(latin1(form->windowTitle()), "Delta3D Configuration Window");
    EXPECT_EQ(visibleTabs(form->PageCtrl), (std::vector<std::string>{"Setting", "3D  View", "Header", "Source", "Modules", "Help"}));
    EXPECT_EQ(items(form->cb_camMode), (std::vector<std::string>{"Free", "Cockpit", "Behind", "Top"}));
    EXPECT_EQ(form->cb_camMode->currentIndex(), -1);
    for (const char* name : {"cb_focusMode", "cb_focusList", "tf_camOffset"})
        EXPECT_FALSE(usable(form, name)) << name;
    form->tf_ctx->browse();
    EXPECT_EQ(textOf(form, "tf_ctx"), answer);
    // The context folder has only reached its field by now. The header chosen next is stored in
    // the viewer and loaded into the editor at once.
    answer = header;
    form->tf_hdr->browse();
    EXPECT_STREQ(d3d.headerFile, header.c_str()) << "at once";
    EXPECT_EQ(form->HdrDef->code(), QByteArray("int chosen;\n"));
    // One character more than fits beside the terminating null. The error names the field, and the
    // map name stays empty instead of taking the first part of the path.
    type(form, "tf_map", std::string(kViewerPathSize, 'm').c_str());
    press(form, "btn_Apply");
    EXPECT_EQ(shown("error"),
              std::vector<std::string>{"|The path of tf_map is longer than 255 characters!\nThe viewer cannot store it."});
    EXPECT_STREQ(d3d.mapName, "") << "refused, never cut";
    type(form, "tf_map", "");
    QTest::mouseClick(form->btn_Help, Qt::LeftButton);
    EXPECT_NE(guiLogText().find("Help context 8158"), std::string::npos);
    press(form, "btn_Cancel");
    EXPECT_EQ(d3d.cameraMode, -1);
    EXPECT_EQ(d3d.focusMode, -1);
    EXPECT_EQ(d3d.contextDir, context) << "the context folder waits for OK";
}

// Cancel with two edited texts asks twice, the header first; OK writes the edited header to its
// file.
TEST_F(View3DDialogsTest, ClosingAsksAboutTheHeaderThenTheSource)
{
    ViewerRep* item = place(kDelta3DViewer, 200, 200, "int source;\n");
    const std::string header = install_.file("d3d.h");
    writeBytes(header, "int header;\n");
    // The header must be known to the viewer before the form opens, so that its text is loaded and
    // there is a file to save to.
    std::snprintf(d3dOf(item).headerFile, kViewerPathSize, "%s", header.c_str());
    auto* form = open<TDelta3DProp>(item);
    ASSERT_NE(form, nullptr);
    typeInto(form->HdrDef, "\nint more;");
    typeInto(form->SrcCode, "\nint more;");
    // Two answers are queued, one for each question in the order they come. Both refuse the save,
    // so neither edit is written.
    messages.script({{0, 0}, {0, 0}});
    press(form, "btn_Cancel");
    EXPECT_EQ(shown("question"), (std::vector<std::string>{"|Save modified Header?", "|Save modified Source Code?"}));
    EXPECT_EQ(fileBytes(header), "int header;\n");

    form = open<TDelta3DProp>(item);
    typeInto(form->HdrDef, "\nint more;");
    press(form, "btn_OK");
    // The line stands there once: the text refused in the first form did not survive into the
    // second.
    EXPECT_EQ(fileBytes(header), "int header;\nint more;\n");
}

} // namespace
