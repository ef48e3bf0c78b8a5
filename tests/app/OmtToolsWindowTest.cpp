// The object-model dialog and the conversion tool through the main window: a double click on
// empty space of the OMT page opens the dialog, its "OMT -> Models" the conversion tool, whose
// Generate puts the model group with its data models in the model tree.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/shell/DialogRegistry.h"
#include "core/forms/ModalRunner.h"
#include "database/Annotation.h"
#include "hla/federation/FedList.h"
#include "hla/som/FomToOmt.h"
#include "hla/som/OmtRep.h"
#include "hla/som/forms/TImpOMT.h"
#include "hla/som/forms/TOmtProp.h"
#include "hla/som/forms/TSaveFomDlg.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelRep.h"
#include "tests/app/DialogControls.h"
#include "tests/app/OmtWindow.h"

namespace {

// Each test starts on a window whose object model was just merged from the 1516 FOM. Modal dialogs
// block the call that opens them, so what a dialog shows is checked inside a scripted callback,
// and what it left in the model, the messages or the tree after that call returns. An ASSERT
// inside a callback leaves the callback alone, not the test.
class OmtToolsWindowTest : public OmtWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because showObjectModel uses the main window and the
        // database. A fatal failure in either makes gtest skip the test body.
        OmtWindowTest::SetUp();
        showObjectModel("RPR_FOM_v2.0_1516-2000.xml");
    }

    // A point of the pane where the diagram shows nothing.
    QPoint emptySpot()
    {
        paint();
        // The pane is probed row by row on a 10 pixel grid, (5,5), (15,5) and so on; a point
        // counts as empty when neither the object model nor the manager around it claims it.
        for (int y = 5; y < area()->height(); y += 10)
            for (int x = 5; x < area()->width(); x += 10)
                if (!hla().omt.pointedBy(x, y, 0) && !hla().pointedBy(x, y, 0))
                    return {x, y};
        // The caller still gets a point, (0,0), and goes on clicking; the recorded failure is what
        // marks the test as failed.
        ADD_FAILURE() << "the pane is full";
        return {};
    }
    // A click, then a double click on empty space; the script acts in each modal dialog.
    void doubleClickEmptySpace(const ModalScript& act)
    {
        const QPoint at = emptySpot();
        // The script has to exist before the clicks, as the dialog runs inside them. Whatever the
        // callback leaves open is rejected, also after an ASSERT has cut the callback short, since
        // the double click returns only once the dialog is closed.
        ScriptedModals script([&](QDialog& dialog) {
            act(dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
        // Events still pending are handled while the script is alive, so a dialog opened by one of
        // them meets it too.
        QApplication::processEvents();
    }
    // Null both for an unknown name and for an entry of another type.
    ModelRep* model(const char* name) { return dynamic_cast<ModelRep*>(database().models.find(name, nullptr)); }
};

TEST_F(OmtToolsWindowTest, ADoubleClickOnEmptySpaceOpensTheDialogOnItsFirstPage)
{
    // The titles also prove that the callback ran: without a dialog the vector stays empty and the
    // comparison after the double click fails.
    std::vector<std::string> shown;
    doubleClickEmptySpace([&](QDialog& dialog) {
        auto* omtProp = dynamic_cast<TOmtProp*>(&dialog);
        ASSERT_NE(omtProp, nullptr);
        shown.push_back(latin1(dialog.windowTitle()));
        EXPECT_EQ(omtProp->pageCtrl->currentIndex(), 0);
        EXPECT_EQ(textOf(omtProp, "tf_classes"), std::to_string(hla().omt.countKind(kOmtClass)));
        EXPECT_TRUE(checked(omtProp, "cb_showMom"));
        EXPECT_TRUE(usable(omtProp, "cb_autoProvide")) << "a 1516 FOM";
        showPage(omtProp, "tf_name");
        type(omtProp, "tf_name", "Renamed");
        press(omtProp, "bt_ok");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(shown, std::vector<std::string>{"OMT Property Window"});
    EXPECT_STREQ(hla().omt.name, "Renamed");
}

TEST_F(OmtToolsWindowTest, ClearAllEmptiesTheFileBoxAndKeepsTheCountsShownUntilTheNextActivation)
{
    // A file name in the model tells the box from the field: the clearing empties the box, while
    // the field keeps its text and fills the box at the next opening.
    setField(hla().omt.fomFile, "/fom/rpr.omt");
    // Taken before the clearing, because the dialog is expected to go on showing this number when
    // the model already counts 0.
    const std::string classes = std::to_string(hla().omt.countKind(kOmtClass));
    // The answer is queued ahead, since the question is asked while bt_clear is being pressed; 1
    // confirms it.
    messages.script({{1, 0}});
    doubleClickEmptySpace([&](QDialog& dialog) {
        auto* omtProp = dynamic_cast<TOmtProp*>(&dialog);
        ASSERT_NE(omtProp, nullptr);
        EXPECT_EQ(textOf(omtProp, "tf_omtFile"), "/fom/rpr.omt");
        press(omtProp, "bt_clear");
        EXPECT_EQ(textOf(omtProp, "tf_omtFile"), "");
        EXPECT_EQ(textOf(omtProp, "tf_classes"), classes);
        EXPECT_EQ(textOf(omtProp, "tf_type"), "FOM") << "the identification reset";
    });
    EXPECT_EQ(hla().omt.items.nbElem(), 0);
    EXPECT_EQ(messages.shown("question"), std::vector<std::string>{"|Delete all OMT Definitions?"});

    // Without this flag the expectations in the callback would pass unnoticed if no dialog came
    // up.
    bool reopened = false;
    doubleClickEmptySpace([&](QDialog& dialog) {
        reopened = true;
        EXPECT_EQ(textOf(&dialog, "tf_omtFile"), "/fom/rpr.omt") << "the model's file name again";
        EXPECT_EQ(textOf(&dialog, "tf_classes"), "0");
    });
    EXPECT_TRUE(reopened);
}

TEST_F(OmtToolsWindowTest, OmtToModelsGeneratesTheModelGroupIntoTheModelTree)
{
    std::vector<std::string> shown;
    doubleClickEmptySpace([&](QDialog& dialog) {
        shown.push_back(latin1(dialog.windowTitle()));
        if (auto* omtProp = dynamic_cast<TOmtProp*>(&dialog)) {
            // The tool opens inside this press, so the callback is entered a second time, for the
            // TImpOMT, before the next line runs. That nesting gives the order of the two titles
            // checked below.
            press(omtProp, "bt_omt_models");
            EXPECT_TRUE(dialog.isVisible()) << "back in the object-model dialog";
        } else if (auto* tool = dynamic_cast<TImpOMT*>(&dialog)) {
            EXPECT_TRUE(checked(tool, "cb_makeObj"));
            EXPECT_TRUE(checked(tool, "cb_optimize"));
            EXPECT_EQ(tool->cl_objMap->count(), 0) << "no FedItem uses a class";
            // The press unticks the box. Ticked, it limits the list to classes in use, of which
            // there are none here; unticked, the classes appear.
            press(tool, "cb_optimize");
            ASSERT_GT(tool->cl_objMap->count(), 0);
            tool->cb_models->lineEdit()->clear();
            QTest::keyClicks(tool->cb_models->lineEdit(), QStringLiteral("My Fom"));
            press(tool, "bt_generate");
            EXPECT_FALSE(dialog.isVisible()) << "a successful run closes the tool";
            EXPECT_EQ(tool->tool.done, 1);
        }
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"OMT Property Window", "OMT Conversion Tool"}));
    // The typed "My Fom" becomes "My_Fom" as the group's name and the prefix of its data model,
    // while the message keeps the blank.
    ModelRep* made = model("My_Fom");
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->find(DModRep::kType, "My_Fom_basic"), nullptr);
    EXPECT_EQ(messages.shown("inform"),
              std::vector<std::string>{"Process|Generation was successful!\nAll objects available in Models My Fom\n"});
    QTreeWidgetItem* node = treeNode(main(), ModelRep::kType, made->id);
    ASSERT_NE(node, nullptr) << "the model tree holds the group";
    EXPECT_EQ(latin1(node->text(0)), "My_Fom");
}

TEST_F(OmtToolsWindowTest, OpenedForOneClassTheToolListsOnlyThatClassOnceNotOptimized)
{
    OmtRep* picked = hla().omt.findItem(kOmtClass, "BaseEntity", nullptr);
    ASSERT_NE(picked, nullptr);
    bool shown = false;
    // showModalFor opens the tool directly, without the object-model dialog, so any other dialog
    // type fails the cast.
    ScriptedModals script([&](QDialog& dialog) {
        auto* tool = dynamic_cast<TImpOMT*>(&dialog);
        ASSERT_NE(tool, nullptr);
        shown = true;
        press(tool, "cb_optimize");
        ASSERT_EQ(tool->cl_objMap->count(), 1);
        EXPECT_EQ(latin1(tool->cl_objMap->item(0)->text()), "BaseEntity");
        EXPECT_EQ(tool->cl_objMap->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(tool->cl_intMap->count(), 0);
        EXPECT_EQ(tool->cl_entMap->count(), 0);
        press(tool, "bt_objSelect");
        EXPECT_EQ(tool->cl_objMap->item(0)->checkState(), Qt::Unchecked);
        // This press ends the modal run and lets showModalFor return, so it comes last.
        press(tool, "bt_close");
    });
    TImpOMT::showModalFor(picked);
    EXPECT_TRUE(shown);
}

TEST_F(OmtToolsWindowTest, TheSaveDialogOpensWithTheFomFileAndItsFormat)
{
    std::vector<std::string> shown;
    doubleClickEmptySpace([&](QDialog& dialog) {
        shown.push_back(latin1(dialog.windowTitle()));
        if (auto* omtProp = dynamic_cast<TOmtProp*>(&dialog)) {
            press(omtProp, "bt_OmtSave");
        } else if (auto* save = dynamic_cast<TSaveFomDlg*>(&dialog)) {
            EXPECT_EQ(textOf(save, "tf_fddFile"), hla().fomFile);
            // The format follows the FOM read in SetUp, a 1516 file.
            EXPECT_TRUE(checked(save, "rb_1516"));
            EXPECT_FALSE(checked(save, "rb_omt"));
            type(save, "tf_fomName", "");
            press(save, "btn_ok");
            EXPECT_TRUE(dialog.isVisible()) << "an empty FOM name keeps it open";
            // Cancel returns to the object-model dialog, which doubleClickEmptySpace then rejects.
            press(save, "btn_cancel");
        }
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"OMT Property Window", "FDD Save"}));
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Error|FOM name is empty or invalid!"});
}

}  // namespace
