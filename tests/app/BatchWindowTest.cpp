// The batch diagram of the main window: batches drawn, their dialog opened by a double click,
// edited and applied as a user does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstdio>
#include <string>

#include "TestPaths.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/Colors.h"
#include "core/forms/Latin1.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/ArrowRep.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/BatchRep.h"
#include "model/scenario/forms/TBatchProp.h"
#include "WorkspaceCommands.h"

namespace {

// Sets up a small batch diagram and drives it with clicks and typed keys, then compares the
// dialog's fields with the stored batch.
class BatchWindowTest : public WorkspaceCommandsTest {
protected:
    void TearDown() override
    {
        WorkspaceCommandsTest::TearDown();
        // The pointer set by showing the diagram leads into this test's database, so it must not
        // stay behind for the next test.
        workspace.currentBatch = nullptr;
    }

    // A (starting) -> B and C off the chain, shown as the batch diagram; the scenarios Alpha
    // and Beta, A running Beta.
    void batchDiagram()
    {
        // Only Beta is made here. Alpha already comes with the base fixture, which gives the two
        // entries the dialog's list is checked for.
        auto* beta = new ScnRep(&database());
        beta->setName("Beta");
        database().addScenario(beta);
        BatchList& list = database().batches;
        a = list.create(150, 150, "A");
        b = list.create(350, 150, "B");
        c = list.create(550, 150, "C");
        a->exitLink->setTarget(b, 1);
        list.setActive(a);
        // A batch refers to its scenario by name and not by pointer, so the name can outlive the
        // scenario.
        std::snprintf(a->scenario, sizeof a->scenario, "Beta");
        // The tree has to be filled before the node of A can be looked up in it.
        main().designTree->populateAnalytics(false);
        route(treeNode(main(), BatchRep::kType, a->id));
        // A failure here ends this helper but not the calling test, which then goes on to its own
        // checks.
        ASSERT_EQ(workspace.currentBatch, &list);
    }
    // A click, then a double click on the batch's centre in the painted diagram: its dialog.
    TBatchProp* doubleClickOn(BatchRep* batch)
    {
        // Returns null when the double click opened no dialog of this type, so callers assert the
        // result before using it.
        paint();
        const QPoint at(batch->x, batch->y);
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
        return dynamic_cast<TBatchProp*>(batch->win);
    }
    int32_t batchFlag() const { return controlBlock().int32(rtc::kBatch); }
    // Compares whole texts, so that a name of one letter such as A is not found inside a longer
    // text.
    static bool hasText(const CanvasRecorder& canvas, const char* text)
    {
        for (const std::string& written : canvas.texts())
            if (written == text)
                return true;
        return false;
    }

    BatchRep* a = nullptr;
    BatchRep* b = nullptr;
    BatchRep* c = nullptr;
};

TEST_F(BatchWindowTest, TheDiagramDrawsTheBatchesAndIsKeptAsAPicture)
{
    batchDiagram();
    main().resize(1280, 900);
    main().show();
    QApplication::processEvents();
    const CanvasRecorder canvas = paint();
    for (const char* text : {"A", "B", "C", "Start"})
        EXPECT_TRUE(hasText(canvas, text)) << text;
    const QImage shot = area()->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(testPath("BATCH_DIAGRAM_FILE"))));
    main().hide();

    BatchList& list = database().batches;
    // The current attachment may be one of the batches about to be removed, so it is cleared
    // before they go.
    currentAttachment = nullptr;
    while (list.members.nbElem() > 0)
        list.remove(list.members[0]);
    EXPECT_TRUE(hasText(paint(), "Empty"));
}

TEST_F(BatchWindowTest, ADoubleClickOpensTheDialogOnTheBatch)
{
    batchDiagram();
    TBatchProp* dialog = doubleClickOn(a);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(requested(), (std::vector<std::string>{"TBatchProp"}));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("A Properties (%1)").arg(a->id));
    EXPECT_TRUE(dialog->cb_start->isChecked());
    EXPECT_FALSE(dialog->cb_disabled->isChecked());
    EXPECT_EQ(dialog->HelpDef->toPlainText(), QStringLiteral("No Description"));
    EXPECT_EQ(fromQColor(dialog->HelpDef->palette().color(QPalette::Base)), 0xF0FBFF);
    // All four editors complete against the same class and share one fallback.
    for (TExtendEdit* editor : {dialog->CodeDef, dialog->VarDef, dialog->ExitDef, dialog->InitDef}) {
        EXPECT_EQ(editor->contextClass(), "A_BatDef");
        EXPECT_EQ(editor->contextFallbackClass(), "Qx_Batch");
        EXPECT_TRUE(editor->completion);
    }
    ASSERT_EQ(dialog->cb_scnlist->count(), 2);
    EXPECT_EQ(dialog->cb_scnlist->itemText(0), QStringLiteral("Alpha"));
    EXPECT_EQ(dialog->cb_scnlist->itemText(1), QStringLiteral("Beta"));
    EXPECT_EQ(dialog->cb_scnlist->currentText(), QStringLiteral("Beta"));
    // The editor shows the default text although the batch has none of its own stored.
    EXPECT_EQ(dialog->ExitDef->code().toStdString(), std::string(a->defaultInlines()));
}

TEST_F(BatchWindowTest, ApplyStoresTheFieldsInTheirOrder)
{
    batchDiagram();
    TBatchProp* dialog = doubleClickOn(a);
    ASSERT_NE(dialog, nullptr);
    struct Case {
        const char* runs;
        int stored;
    };
    // The number at the start of the text counts and the rest is ignored: 12abc gives 12, and abc,
    // which has none, gives 0. After Apply the field is rewritten with the stored number, so the
    // ignored letters disappear.
    for (const Case& c : {Case{"12abc", 12}, Case{"abc", 0}, Case{" -3", -3}}) {
        dialog->tf_runs->clear();
        QTest::keyClicks(dialog->tf_runs, fromLatin1(c.runs));
        QTest::mouseClick(dialog->btn_Apply, Qt::LeftButton);
        EXPECT_EQ(a->runs, c.stored) << c.runs;
        EXPECT_EQ(dialog->tf_runs->text(), QString::number(c.stored));
    }
    // The default texts stay empty; a typed name renames the batch.
    EXPECT_EQ(a->code[BaseCode::kCallback].text, nullptr);
    // Null means that the default applies. Storing the displayed default would turn it into a text
    // of the batch's own.
    EXPECT_EQ(a->code[BaseCode::kInlines].text, nullptr);
    dialog->tf_name->clear();
    QTest::keyClicks(dialog->tf_name, QStringLiteral("Opening"));
    dialog->cb_scnlist->setCurrentIndex(0);
    QTest::mouseClick(dialog->btn_Apply, Qt::LeftButton);
    EXPECT_STREQ(a->name, "Opening");
    EXPECT_STREQ(a->scenario, "Alpha");
    // The title was set when the dialog opened and keeps the old name A after the renaming to
    // Opening.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("A Properties (%1)").arg(a->id)) << "the caption of the show";
}

TEST_F(BatchWindowTest, UncheckingTheStartingBatchDisablesEveryBatch)
{
    batchDiagram();
    // Brings the flags up to date first. B must start out enabled and the control block must hold
    // 1, or the zeros and ones checked at the end would prove no change.
    database().batches.refreshGeometry();
    ASSERT_EQ(batchFlag(), 1);
    ASSERT_EQ(b->disabled, 0);
    TBatchProp* dialog = doubleClickOn(a);
    ASSERT_NE(dialog, nullptr);
    dialog->cb_start->click();
    QTest::mouseClick(dialog->btn_Apply, Qt::LeftButton);
    EXPECT_EQ(database().batches.startingBatch(), nullptr);
    // The chain hangs on the starting batch: without A as its start, B is no longer reached, and C
    // was off the chain from the beginning.
    for (BatchRep* batch : {a, b, c})
        EXPECT_EQ(batch->disabled, 1) << batch->name;
    EXPECT_TRUE(dialog->cb_disabled->isChecked());
    EXPECT_EQ(batchFlag(), 0);
}

TEST_F(BatchWindowTest, ADeletedScenarioShowsNoSelectionAndIsStoredEmpty)
{
    batchDiagram();
    std::snprintf(a->scenario, sizeof a->scenario, "Gone");
    TBatchProp* dialog = doubleClickOn(a);
    ASSERT_NE(dialog, nullptr);
    // No list entry matches the stored name, so nothing is selected. Apply then writes this empty
    // choice over the name Gone, although the user touched no field.
    EXPECT_EQ(dialog->cb_scnlist->currentIndex(), -1);
    QTest::mouseClick(dialog->btn_Apply, Qt::LeftButton);
    EXPECT_STREQ(a->scenario, "");
}

TEST_F(BatchWindowTest, ASecondDoubleClickRaisesTheSameWindowWithItsState)
{
    batchDiagram();
    TBatchProp* dialog = doubleClickOn(a);
    ASSERT_NE(dialog, nullptr);
    dialog->tf_runs->clear();
    QTest::keyClicks(dialog->tf_runs, QStringLiteral("99"));
    // The open dialog is reused and its fields are not loaded again, so the typed 99 survives
    // while the batch still has 0 runs.
    EXPECT_EQ(doubleClickOn(a), dialog);
    EXPECT_EQ(dialog->tf_runs->text(), QStringLiteral("99"));
    EXPECT_EQ(a->runs, 0);

    // The main window closing its dialogs: they apply and close.
    main().dialogs.closeDesignDialogs();
    EXPECT_EQ(a->runs, 99);
    EXPECT_EQ(a->win, nullptr);
}

TEST_F(BatchWindowTest, DeactivationWithoutSenderAppliesAndCloses)
{
    batchDiagram();
    TBatchProp* dialog = doubleClickOn(b);
    ASSERT_NE(dialog, nullptr);
    dialog->tf_runs->clear();
    QTest::keyClicks(dialog->tf_runs, QStringLiteral("4"));
    // The sender decides: with one, the edits stay in the dialog, and with null they are applied
    // and the dialog closes.
    dialog->FormDeactivate(dialog);
    EXPECT_EQ(b->runs, 0) << "a normal deactivation keeps the edits pending";
    EXPECT_TRUE(dialog->isVisible());
    dialog->FormDeactivate(nullptr);
    EXPECT_EQ(b->runs, 4);
    // The dialog is still read after it has closed, so closing must hide it and not destroy it at
    // once.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(b->win, nullptr);
}

}  // namespace
