// The Qt and Ostravel dialogs: build folders, the proposed executable and the project file.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "core/Environment.h"
#include "viewers/ViewerQt.h"
#include "viewers/forms/TQtProp.h"
#include "DialogControls.h"
#include "ViewerDialogs.h"

namespace {

namespace fs = std::filesystem;

// Follows the executable name from the proposal made on browsing, through a name typed over it, to
// the one stored by Apply. It ends with a name too long to store.
TEST_F(ViewerDialogsTest, TheQtDialogProposesTheExecutableOfTheChosenBuildFolder)
{
    ViewerRep* item = place(kQtViewer, 200, 200);
    auto* qt = static_cast<VwrQt*>(item->viewer);
    auto* form = dynamic_cast<TQtProp*>(doubleClick(item));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(latin1(form->windowTitle()), "QtProp");
    EXPECT_EQ(visibleTabs(form->PageCtrl), (std::vector<std::string>{"General", "Help"}));
    EXPECT_EQ(latin1(form->tf_build->text()), qt->buildDir);
    EXPECT_FALSE(form->tf_src->isVisible());
    QTest::mouseClick(form->btn_Help, Qt::LeftButton);
    EXPECT_NE(guiLogText().find("Help context 8527"), std::string::npos);

    std::vector<FileQuery> queries;
    // The proposal is the text between the first two hyphens of the whole path. The first folder
    // gives "Viewer"; in "/my-work/build-Viewer" the first hyphen is the one after "my", which
    // gives "work/build".
    ScriptedFiles files(answering({"/q/build-Viewer-Desktop_Qt_5-Debug", "/my-work/build-Viewer"}, queries));
    form->tf_build->browse();
    // The first query must ask for a folder, not for a file.
    EXPECT_TRUE(queries[0].folderOnly);
    EXPECT_EQ(latin1(form->tf_exe->text()), "Viewer");
    EXPECT_STREQ(qt->exeName, "") << "the viewer changes only on Apply";
    form->tf_build->browse();
    EXPECT_EQ(latin1(form->tf_exe->text()), "work/build");
    // A typed name replaces the proposal, and Apply stores it as it stands.
    type(form, "tf_exe", "Viewer");
    press(form, "cb_opengl");
    QTest::mouseClick(form->btn_Apply, Qt::LeftButton);
    EXPECT_STREQ(qt->buildDir, "/my-work/build-Viewer");
    EXPECT_STREQ(qt->exeName, "Viewer");
    EXPECT_EQ(qt->openGl, 1);
    EXPECT_TRUE(form->isVisible());
    // With its terminating null this name needs kQtExeNameSize + 1 bytes. It is refused whole and
    // not cut: the viewer keeps "Viewer", one error is shown, and OK still closes the form.
    type(form, "tf_exe", std::string(kQtExeNameSize, 'e').c_str());
    QTest::mouseClick(form->btn_OK, Qt::LeftButton);
    EXPECT_STREQ(qt->exeName, "Viewer");
    EXPECT_EQ(shown("error").size(), 1u);
    EXPECT_FALSE(form->isVisible());
}

// The project file is checked when it is chosen, not at OK, so a wrong choice never reaches the
// viewer or the field.
TEST_F(ViewerDialogsTest, TheOstravelDialogRefusesAProjectThatIsNotThere)
{
    ViewerRep* item = place(kOstravelViewer, 200, 200);
    auto* ostravel = static_cast<VwrOstravel*>(item->viewer);
    auto* form = dynamic_cast<TOstravelProp*>(doubleClick(item));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(latin1(form->windowTitle()), "Ostravel Configuration Window");
    EXPECT_EQ(visibleTabs(form->PageCtrl), (std::vector<std::string>{"Setting", "Help"}));
    // The member tf_src carries the object name tf_pro, so a lookup by name has to use the latter.
    EXPECT_EQ(form->tf_src->objectName(), QStringLiteral("tf_pro"));
    EXPECT_FALSE(form->Button1->isEnabled());

    const std::string project = install_.file("Ostravel-osg.pro");
    // The second answer needs a real file behind it. "missing.pro" is never created, which is what
    // makes the first choice fail.
    writeBytes(project, "TARGET = x\n");
    std::vector<FileQuery> queries;
    ScriptedFiles files(answering({install_.file("missing.pro"), project}, queries));
    form->tf_src->browse();
    // The chooser starts in the Gui folder below the viewer directory.
    EXPECT_EQ(queries[0].folder, std::string(getViewerDir()) + "/Gui");
    EXPECT_EQ(shown("warning"), std::vector<std::string>{"Error|Cannot find/open selected file"});
    EXPECT_STREQ(ostravel->sourceFile, "");
    EXPECT_EQ(latin1(form->tf_src->text()), "");
    form->tf_src->browse();
    // An existing project is stored as soon as it is chosen, before OK is pressed.
    EXPECT_STREQ(ostravel->sourceFile, project.c_str());

    press(form, "cb_incHmi");
    type(form, "tf_build", "/o/build");
    QTest::mouseClick(form->btn_OK, Qt::LeftButton);
    EXPECT_EQ(ostravel->includeHmi, 1);
    EXPECT_STREQ(ostravel->buildDir, "/o/build");
    EXPECT_EQ(fileBytes(project), "TARGET = x\n") << "the project is not written by the dialog";
}

} // namespace
