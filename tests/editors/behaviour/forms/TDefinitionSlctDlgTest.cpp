/*
 * Runs the modal selectors for logics and knowledge and checks the row they return and the
 * property dialogs they open. Each run goes through select, which scripts a step inside the
 * dialog's own loop, notes the rows listed at that moment and hands back the result of execute. A
 * step has to close the dialog, or execute would not return.
 */
#include <QDialog>

#include <functional>

#include "BehaviourDialogs.h"
#include "core/forms/ModalRunner.h"
#include "editors/behaviour/forms/TDefinitionSlctDlg.h"
#include "editors/behaviour/forms/TKnowProp.h"
#include "editors/behaviour/forms/TLogkProp.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"

namespace {

class TDefinitionSlctDlgTest : public BehaviourDialogTest {
protected:
    void SetUp() override
    {
        BehaviourDialogTest::SetUp();
        for (const char* name : {"Patrol", "Guard", "Scout"})
            database().logics.newLogic(name)->isNew = 0;
        database().knowledges.newKnow("Rules")->isNew = 0;
    }

    // Runs the selector with a step acting inside it; its result.
    int select(TDefinitionSlctDlg& dialog, std::function<void(TDefinitionSlctDlg&)> step)
    {
        ScriptedModals script([&dialog, step](QDialog&) {
            listed = rows(dialog.list);
            step(dialog);
        });
        return dialog.execute();
    }

    // Static, so the script can fill it without capturing the fixture; it holds the rows of the
    // latest run.
    static inline std::vector<std::string> listed;
};

TEST_F(TDefinitionSlctDlgTest, TheSelectorListsInListOrderAndGivesTheRowChosen)
{
    TLogkSlctDlg logics;
    std::vector<std::string> names;
    // The expected order is read from the list itself, so the test does not depend on where
    // newLogic puts a new entry.
    for (BaseObj* logic : database().logics.members)
        names.push_back(logic->name);

    EXPECT_EQ(select(logics, [](TDefinitionSlctDlg& d) { click(&d, "bt_Cancel"); }), -1);
    EXPECT_EQ(listed, names);
    // OK with no row selected gives -1, the same as Cancel.
    EXPECT_EQ(select(logics, [](TDefinitionSlctDlg& d) { click(&d, "bt_Ok"); }), -1);
    EXPECT_EQ(select(logics, [](TDefinitionSlctDlg& d) {
                  d.list->item(1)->setSelected(true);
                  click(&d, "bt_Ok");
              }),
              1);
    EXPECT_EQ(select(logics, [](TDefinitionSlctDlg& d) {
                  // A double click alone ends the dialog with its row, without OK.
                  d.list->setCurrentRow(2);
                  emit d.list->itemDoubleClicked(d.list->item(2));
              }),
              2);
    EXPECT_EQ(select(logics, [](TDefinitionSlctDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }), -1);
    EXPECT_EQ(listed.size(), 3u) << "refilled, not added to";

    TKnowSlctDlg knowledge;
    EXPECT_EQ(select(knowledge, [](TDefinitionSlctDlg& d) { click(&d, "bt_Cancel"); }), -1);
    EXPECT_EQ(listed, (std::vector<std::string>{"Rules"}));
}

TEST_F(TDefinitionSlctDlgTest, ShowPropertiesOpensTheDialogOfEachSelectedRow)
{
    TLogkSlctDlg logics;
    select(logics, [](TDefinitionSlctDlg& d) {
        d.list->item(0)->setSelected(true);
        d.list->item(2)->setSelected(true);
        click(&d, "pb_AProp");
        click(&d, "bt_Cancel");
    });
    QApplication::processEvents();
    ASSERT_EQ(mainWindow.owned.size(), 2u);
    BaseObj* first = database().logics.members[0];
    BaseObj* third = database().logics.members[2];
    EXPECT_EQ(first->win, mainWindow.owned[0]);
    EXPECT_EQ(third->win, mainWindow.owned[1]);
    // Opening property dialogs from the selector must not change which logic is current.
    EXPECT_EQ(currentLogic, nullptr);
}

} // namespace
