/*
 * Types and clicks in the features dialog while its modal loop runs, then checks what that did to
 * the feature manager, the scenario and the main window. openOn is the shared path: it hands the
 * case's manager to the current scenario, arms a script, opens the dialog and lets the script run
 * the case's act. Widget state is checked inside the act, whereas recorded messages, file queries
 * and the manager's contents are checked after the dialog has gone. The search path case opens no
 * dialog and goes through the main window's pattern double click instead. Managers are locals of
 * the test bodies, so the scenario must drop its pointers to them after each case.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstdio>

#include <functional>
#include <string>
#include <vector>

#include "TestFeature.h"
#include "core/MessageRecorder.h"
#include "core/Preferences.h"
#include "core/forms/FileChooser.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "map/forms/TFeatureProp.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/SearchPathRep.h"
#include "tests/app/MapPane.h"

namespace {

// The features dialog on a manager of the scenario's, opened from the real main window's
// start-up form; each case acts inside the dialog's modal loop.
class FeatureDialogTest : public MapPaneTest {
protected:
    void TearDown() override
    {
        // The test body has returned by now and its local managers are destroyed, so the workspace
        // and the scenario must let go of them before the base class tears down.
        workspace.currentFeature = nullptr;
        currentScenario->features.managers.clear();
        // An accepted name leaves the cross cursor on the map; the next case has to start from the
        // arrow.
        main().setMapCursor(Qt::ArrowCursor);
        MapPaneTest::TearDown();
    }

    // Opens the dialog on the manager with the shape and runs the act in its modal loop; whether
    // the dialog was still shown when the act ended.
    bool openOn(TestFeatureMgr& manager, int shape, const std::function<void(TFeatureProp&)>& act)
    {
        currentScenario->features.addManager(&manager);
        workspace.currentFeature = &manager;
        bool shown = false;
        TFeatureProp dialog(&main());
        // The script is armed before open, which does not return until the modal loop ends. It
        // holds the act, the dialog and the flag by reference, and all three outlive it.
        ScriptedModals script([&](QDialog&) {
            act(dialog);
            shown = dialog.isVisible();
            // An act may have closed the dialog itself, as an accepted name does. One that left it
            // open needs the reject, or the modal loop would go on.
            if (shown)
                dialog.reject();
        });
        dialog.open(shape);
        return shown;
    }
    // The texts come back as a plain vector, so one comparison covers the count, the order and the
    // wording.
    static std::vector<std::string> items(const QComboBox* box)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < box->count(); ++i)
            texts.push_back(box->itemText(i).toStdString());
        return texts;
    }
    static std::vector<std::string> rows(const QListWidget* list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list->count(); ++i)
            texts.push_back(list->item(i)->text().toStdString());
        return texts;
    }
};

TEST_F(FeatureDialogTest, TheShapeListFollowsTheManagerAndANameIsRefusedOrPlaced)
{
    TestFeatureMgr zones("Special_Zones", 4, 4);
    // While this text is set the manager turns the new feature down; the null further on lets the
    // same name through.
    zones.refusal = "A zone needs a name";
    EXPECT_TRUE(openOn(zones, 2, [&](TFeatureProp& dialog) {
        EXPECT_FALSE(dialog.cb_type->isHidden());
        EXPECT_EQ(items(dialog.cb_type), (std::vector<std::string>{"Circle", "Rectangle", "Polygon", "Segment"}));
        EXPECT_EQ(dialog.cb_type->currentIndex(), 2) << "the opening kind";
        EXPECT_FALSE(dialog.bt_import->isEnabled()) << "no import pattern";
        EXPECT_FALSE(dialog.bt_export->isEnabled()) << "no features";
        QTest::keyClicks(dialog.tf_feaName, QStringLiteral("North"));
        // The refusal keeps the dialog visible when the act ends, so openOn returns true and
        // rejects it afterwards.
        QTest::mouseClick(dialog.bt_feaNew, Qt::LeftButton);
    })) << "a refused name leaves the dialog open";
    // The text is searched for rather than compared whole, so other lines in the warning box do
    // not matter.
    EXPECT_NE(toLatin1(main().tf_warnBox->toPlainText()).toStdString().find("A zone needs a name"), std::string::npos);

    zones.refusal = nullptr;
    EXPECT_FALSE(openOn(zones, 0, [&](TFeatureProp& dialog) {
        // The dialog opens on index 0, Circle, and index 3 moves it to Segment before the name is
        // entered.
        dialog.cb_type->setCurrentIndex(3);
        QTest::keyClicks(dialog.tf_feaName, QStringLiteral("North"));
        QTest::mouseClick(dialog.bt_feaNew, Qt::LeftButton);
    })) << "an accepted name closes it";
    // A count of one also shows that the refused attempt added nothing. It is asserted because the
    // next check reads element 0.
    ASSERT_EQ(zones.features.nbElem(), 1);
    EXPECT_STREQ(zones.features[0]->name, "North");
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::CrossCursor);

    // For this manager the shape list is hidden and the kind is -1, although the dialog was opened
    // with shape 2.
    TestFeatureMgr points("Points", 1, 1);
    openOn(points, 2, [&](TFeatureProp& dialog) {
        EXPECT_TRUE(dialog.cb_type->isHidden());
        EXPECT_EQ(dialog.kind, -1);
    });
}

TEST_F(FeatureDialogTest, TheListMovesDeletesImportsAndExportsItsFeatures)
{
    TestFeatureMgr zones("Special_Zones", 4, 4);
    zones.add("A", 4);
    zones.add("B", 4);
    zones.add("C", 4);
    zones.importPattern = "*.zon";
    zones.exportPattern = "*.zon";
    MessageRecorder messages;
    std::vector<FileQuery> queries;
    // Each query is copied before it is answered, so it can be read after the dialog has closed.
    // All of them get the same path.
    ScriptedFiles files([&](const FileQuery& query) {
        queries.push_back(query);
        return FileAnswer("/tmp/zones.zon");
    });
    openOn(zones, 0, [&](TFeatureProp& dialog) {
        EXPECT_EQ(rows(dialog.lb_fea), (std::vector<std::string>{"A", "B", "C"}));
        EXPECT_FALSE(dialog.bt_up->isEnabled());
        dialog.lb_fea->setCurrentRow(0);
        EXPECT_EQ(dialog.current, zones.features[0]);
        EXPECT_EQ(dialog.current->selected, 1);
        // Moving A down from row 0 swaps it with B and leaves C in place, so row 2 and feature 2
        // are both still C for the deletion below.
        QTest::mouseClick(dialog.bt_down, Qt::LeftButton);
        EXPECT_EQ(rows(dialog.lb_fea), (std::vector<std::string>{"B", "A", "C"}));
        EXPECT_EQ(dialog.lb_fea->selectedItems().size(), 0) << "the selection is lost";
        dialog.lb_fea->setCurrentRow(2);
        // The scenario's own selection is set to C as well, to prove that the deletion clears it
        // there and not just in the dialog.
        currentScenario->features.select(zones.features[2]);
        QTest::mouseClick(dialog.bt_del, Qt::LeftButton);
        EXPECT_EQ(rows(dialog.lb_fea), (std::vector<std::string>{"B", "A"}));
        EXPECT_EQ(currentScenario->features.selectedFeature(), nullptr) << "no selection keeps the deleted feature";

        // With no row chosen after the deletion the export covers the whole manager, B and A,
        // hence the count of 2. With row 1 current the next click exports A alone and proposes its
        // name for the file.
        QTest::mouseClick(dialog.bt_export, Qt::LeftButton);
        dialog.lb_fea->setCurrentRow(1);
        QTest::mouseClick(dialog.bt_export, Qt::LeftButton);
        QTest::mouseClick(dialog.bt_import, Qt::LeftButton);
        dialog.bt_helpClick();
    });
    // Messages and queries both follow the order of the clicks: 0 is the manager's export, 1 the
    // export of A, 2 the import.
    ASSERT_EQ(messages.messages.size(), 3u);
    EXPECT_EQ(messages.messages[0].title, "Export Manager");
    EXPECT_EQ(messages.messages[0].text, "2 Special_Zones exported");
    EXPECT_EQ(messages.messages[1].title, "Export Feature");
    EXPECT_EQ(messages.messages[1].text, "A exported");
    EXPECT_EQ(messages.messages[2].title, "Import");
    EXPECT_EQ(messages.messages[2].text, "2 Special_Zones imported");
    ASSERT_EQ(queries.size(), 3u);
    EXPECT_EQ(queries[1].proposed, "A");
    EXPECT_EQ(queries[2].filter, "Special_Zones (*.zon)");
    EXPECT_EQ(zones.filePath, "/tmp/zones.zon");
    EXPECT_NE(guiLogText().find("Help context 2874"), std::string::npos);
}

} // namespace

namespace {

// A search path double clicked in its pattern's diagram goes to the scenario's search patterns.
TEST_F(FeatureDialogTest, ASearchPathGoesToTheScenariosSearchPatterns)
{
    Preferences& preferences = programPreferences();
    // Copies are taken because the preferences are program-wide and their buffers are overwritten
    // below; the end of the case writes them back.
    const std::string path = preferences.databasePath;
    const std::string name = preferences.databaseName;
    std::snprintf(preferences.databasePath, sizeof preferences.databasePath, "%s", "/data/Db");
    std::snprintf(preferences.databaseName, sizeof preferences.databaseName, "%s", "Harbour");
    PatternRep* pattern = database().patterns.newPattern("Searches");
    auto* sweep = static_cast<SearchPathRep*>(pattern->newItem(SearchPathRep::kType, 200, 80, "Sweep"));
    sweep->setFile("sweep");
    TestFeatureMgr patterns("Search_Patterns", 0, 14);
    currentScenario->features.addManager(&patterns);
    currentPattern = pattern;
    // The double click handler takes no argument, so the pattern must be current and the item
    // selected before it is called.
    sweep->select(1);
    main().patternDoubleClick();
    // The path is joined from the database path, the database name and the item's file with its
    // extension: /data/Db, then Harbour, then sweep.spn.
    EXPECT_EQ(patterns.filePath, "/data/Db/Harbour/sweep.spn");
    // The current pattern is cleared before the pattern is removed, so the global never points at
    // a removed one.
    currentPattern = nullptr;
    database().patterns.remove(pattern);
    std::snprintf(preferences.databasePath, sizeof preferences.databasePath, "%s", path.c_str());
    std::snprintf(preferences.databaseName, sizeof preferences.databaseName, "%s", name.c_str());
}

} // namespace
