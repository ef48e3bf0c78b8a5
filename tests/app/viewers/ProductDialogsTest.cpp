// The Triton and SilverLining dialogs: the mode, the modules and the configuration edited
// setting by setting.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "viewers/ViewerProducts.h"
#include "viewers/forms/ModulesPage.h"
#include "viewers/forms/TProductProp.h"
#include "DialogControls.h"
#include "ViewerDialogs.h"

namespace {

namespace fs = std::filesystem;

// Works the Triton and SilverLining dialogs through their widgets, then checks the viewer record,
// the table of settings or the configuration file on disk. The tests start with open(), which
// leaves the viewers page item in item and the path of the copied configuration in config;
// viewer() reads the record through that item and so is valid only after open(). A test that edits
// settings compares the bytes of the copy before and after the close.
class ProductDialogsTest : public ViewerDialogsTest {
protected:
    // A hosted viewer of the kind over an OpenSceneGraph item, its configuration a copy of the
    // fixture; its dialog opened by a double click.
    TProductProp* open(int kind, const char* fixture)
    {
        // The two items are placed once per test. A later open() in the same test reuses the
        // viewer, while the configuration below is copied afresh.
        if (!item) {
            place(kOsgViewer, 420, 200);
            item = place(kind, 200, 200);
        }
        config = install_.file(fixture);
        // Without overwrite_existing the second open() of a test would throw, because the copy of
        // the first one is still there.
        fs::copy_file(fixturePath(std::string("/viewers/") + fixture), config, fs::copy_options::overwrite_existing);
        // The path has to be in the viewer before the double click, since the tests read the
        // settings from the form as soon as it is open.
        std::snprintf(viewer()->configFile, kViewerPathSize, "%s", config.c_str());
        // Gives null when no form or one of another class comes up, so callers assert on the
        // result before they use it.
        return dynamic_cast<TProductProp*>(doubleClick(item));
    }
    // The cast is unchecked: it holds for the product kinds that open() places, and item must not
    // be null.
    VwrProduct* viewer() const { return static_cast<VwrProduct*>(item->viewer); }
    static std::vector<std::string> tabs(const QTabBar* bar)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < bar->count(); ++i)
            texts.push_back(latin1(bar->tabText(i)));
        return texts;
    }

    // Null until the first open(), which takes this as the sign that nothing is placed yet.
    ViewerRep* item = nullptr;
    std::string config;
};

TEST_F(ProductDialogsTest, TheTritonDialogShowsTheConfigurationSettingBySetting)
{
    TProductProp* form = open(kTritonViewer, "Triton.config");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(latin1(form->objectName()), "TritonProp");
    EXPECT_EQ(visibleTabs(form->PageCtrl),
              (std::vector<std::string>{"General", "Configuration", "Header", "Sources", "Modules", "Help"}));
    EXPECT_EQ(tabs(form->TabCtrl), (std::vector<std::string>{"General", "Tessendorf"}));
    ASSERT_EQ(form->vl_values->rowCount(), 2);
    EXPECT_EQ(latin1(form->vl_values->item(0, 0)->text()), "ocean-quality");
    EXPECT_EQ(latin1(form->vl_values->item(0, 1)->text()), "high");
    // No cell widget means the value is edited as plain text in the item. Row 1 holds a yes/no
    // setting and carries a combo box instead.
    EXPECT_EQ(form->vl_values->cellWidget(0, 1), nullptr);
    auto* pick = qobject_cast<QComboBox*>(form->vl_values->cellWidget(1, 1));
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(items(pick), (std::vector<std::string>{"yes", "no"}));
    EXPECT_EQ(pick->currentIndex(), 0);
    ASSERT_NE(form->cb_skybox, nullptr);
    EXPECT_TRUE(form->cb_skybox->isChecked());

    // The mouse over a row shows the comments of its setting.
    form->PageCtrl->setCurrentWidget(form->Configuration);
    // The page change has to be laid out first, or the rectangle of the row would not match what
    // is on screen. That rectangle is in viewport coordinates, so the mouse move goes to the
    // viewport and not to the table.
    QApplication::processEvents();
    const QRect row = form->vl_values->visualItemRect(form->vl_values->item(0, 0));
    QTest::mouseMove(form->vl_values->viewport(), row.center());
    EXPECT_EQ(latin1(form->mm_desc->toPlainText()), "How finely the ocean is drawn.\nlow, medium or high.\n");
    EXPECT_TRUE(form->TabCtrl->isVisible());
    // A bar squeezed to no height would still count as visible, hence the check on its height as
    // well.
    EXPECT_GT(form->TabCtrl->height(), 10);
    const QImage shot = form->grab().toImage();
    const std::string picture = testPath("VIEWER_PICTURES", "/triton_prop.png");
    // QImage::save does not create folders, so the parent folder must exist before the picture is
    // written.
    fs::create_directories(fs::path(picture).parent_path());
    EXPECT_TRUE(shot.save(QString::fromStdString(picture)));

    // The other category refills the same table, now with one row. Filling it changes cell texts
    // too, and cfgModified staying 0 shows that this is not taken for an edit by the user.
    form->TabCtrl->setCurrentIndex(1);
    ASSERT_EQ(form->vl_values->rowCount(), 1);
    EXPECT_EQ(latin1(form->vl_values->item(0, 0)->text()), "choppiness");
    EXPECT_EQ(form->cfgModified, 0);
}

// Goes from hosted to standalone and back in one form. Apply keeps the form open between the two
// halves, and OK ends the test.
TEST_F(ProductDialogsTest, TheHostedModeEmptiesAndDisablesTheOwnFiles)
{
    TProductProp* form = open(kTritonViewer, "Triton.config");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(latin1(form->cb_type->currentText()), "OpenScengraph");
    EXPECT_FALSE(form->tf_src->isEnabled());
    EXPECT_FALSE(form->tf_hdr->isEnabled());

    // Typing the text stands for picking the standalone mode, which is stored as -1. The file
    // fields become usable at once, before Apply.
    form->cb_type->setEditText(QStringLiteral("Standalone"));
    EXPECT_TRUE(form->tf_src->isEnabled());
    EXPECT_TRUE(form->bt_saveHdr->isEnabled());
    type(form, "tf_hdr", "/h/ocean.h");
    QTest::mouseClick(form->btn_Apply, Qt::LeftButton);
    EXPECT_EQ(viewer()->mode, -1);
    EXPECT_STREQ(viewer()->headerFile, "/h/ocean.h");

    // Entry 0 is the host again. The header field is emptied right away, but the viewer holds
    // "/h/ocean.h" until OK stores the empty text together with mode 0.
    form->cb_type->setCurrentIndex(0);
    EXPECT_EQ(latin1(form->tf_hdr->text()), "");
    EXPECT_FALSE(form->tf_hdr->isEnabled());
    // The box starts out checked for a Triton viewer, so one press clears it and OK stores 0.
    press(form, "cb_skybox");
    QTest::mouseClick(form->btn_OK, Qt::LeftButton);
    EXPECT_EQ(viewer()->mode, 0);
    EXPECT_STREQ(viewer()->headerFile, "");
    EXPECT_EQ(static_cast<VwrTriton*>(viewer())->skyBox, 0);
}

// A value typed in the list reaches the file only through the question at the close.
TEST_F(ProductDialogsTest, AnEditedConfigurationIsSavedWhenTheUserSaysSo)
{
    // Answer 1 saves the edits and 0 drops them. Both passes make the same edits on a fresh copy
    // of the fixture.
    for (int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        // The list of shown messages is compared whole below, so the question of the previous pass
        // must not remain in it.
        messages.messages.clear();
        TProductProp* form = open(kSilverLiningViewer, "SilverLining.config");
        ASSERT_NE(form, nullptr);
        // The sky box control exists in the Triton form only; here the pointer is null and must
        // not be followed.
        EXPECT_EQ(form->cb_skybox, nullptr);
        const std::string before = fileBytes(config);
        ASSERT_EQ(form->vl_values->rowCount(), 2);
        // The fixture already holds 0.6, so writing it again raises no modified flag. The later
        // change to 0.9 is a real edit.
        form->vl_values->item(1, 1)->setText(QStringLiteral("0.6"));
        EXPECT_EQ(form->cfgModified, 0) << "the same value";
        auto* pick = qobject_cast<QComboBox*>(form->vl_values->cellWidget(0, 1));
        ASSERT_NE(pick, nullptr);
        pick->setCurrentIndex(0);
        // setCurrentIndex does not emit textActivated, which Qt keeps for a choice made by the
        // user. The test emits it by hand so that the form sees the pick.
        emit pick->textActivated(pick->currentText());
        form->vl_values->item(1, 1)->setText(QStringLiteral("0.9"));
        EXPECT_EQ(form->cfgModified, 1);
        // The answer is queued before the click, because the question comes up while the click is
        // still being handled.
        messages.script({{answer, 0}});
        QTest::mouseClick(form->btn_Cancel, Qt::LeftButton);
        EXPECT_EQ(shown("question"), std::vector<std::string>{"|Save modified Config File?"});
        EXPECT_TRUE(viewer()->configs.empty()) << "dropped at the close";
        if (!answer) {
            // Comparing the bytes shows that a refused save leaves the file untouched, down to its
            // comments and spacing.
            EXPECT_EQ(fileBytes(config), before);
            continue;
        }
        const std::string after = fileBytes(config);
        // The newline in the searched text proves that the line ends right after the new value,
        // with nothing of the old one left behind it.
        EXPECT_NE(after.find("draw-clouds = yes\n"), std::string::npos) << after;
        EXPECT_NE(after.find("cumulus-density = 0.9\n"), std::string::npos) << after;
    }
}

TEST_F(ProductDialogsTest, ModulesKeepTheirLetterCaseAndStandOnce)
{
    TProductProp* form = open(kTritonViewer, "Triton.config");
    ASSERT_NE(form, nullptr);
    std::vector<FileQuery> queries;
    // The second answer is the first one written with backslashes. Once the separators are turned
    // into slashes both are "/My/Ocean.CPP", so three clicks leave two modules, with the capitals
    // of the extension kept.
    ScriptedFiles files(answering({"/My/Ocean.CPP", "\\My\\Ocean.CPP", "/My/Waves.cpp"}, queries));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(form->Modules->bt_umbrAdd, Qt::LeftButton);
    EXPECT_EQ(queries[0].filter, "C/C++ Files (*.cpp *.c);;Header Files (*.h);;OpenSceneGraph (*.ive *.osg *.flt);;All Files (*)");
    EXPECT_EQ(viewer()->files, (std::vector<std::string>{"/My/Ocean.CPP", "/My/Waves.cpp"}));
    ASSERT_EQ(form->Modules->lb_flist->count(), 2);
    // Reset brings in no further module for this viewer, and it does not clear the ones the user
    // added.
    QTest::mouseClick(form->Modules->bt_reset, Qt::LeftButton);
    EXPECT_EQ(form->Modules->lb_flist->count(), 2);
    // Removal works on the selected rows and changes the viewer's list and the shown list
    // together, with no Apply in between.
    form->Modules->lb_flist->item(0)->setSelected(true);
    QTest::mouseClick(form->Modules->bt_umbrDel, Qt::LeftButton);
    EXPECT_EQ(viewer()->files, std::vector<std::string>{"/My/Waves.cpp"});
    EXPECT_EQ(latin1(form->Modules->lb_flist->item(0)->text()), "/My/Waves.cpp");
}

} // namespace
