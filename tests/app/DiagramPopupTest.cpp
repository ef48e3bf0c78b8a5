#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <string>
#include <vector>

#include "app/shell/TMainApp.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "model/behaviour/LogkRep.h"
#include "workspace/InteractionState.h"
#include "workspace/PopupDiag.h"
#include "workspace/forms/PopupMenuView.h"
#include "DatabaseWindow.h"
#include "GuiTest.h"

namespace {

// The diagram pane's menu on the main window: built for a picked logic, shown as a Qt menu and
// picked there.
class DiagramPopupTest : public DatabaseWindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(texts.loaded); }
    void TearDown() override { popupDiag().clear(); }

    QAction* actionOf(int tag) const
    {
        for (QAction* action : menu.actions())
            if (!action->isSeparator() && action->data().toInt() == tag)
                return action;
        return nullptr;
    }
    std::vector<std::string> recordedCalls(TMainApp& main) const
    {
        std::vector<std::string> names;
        for (const auto& call : main.notBuiltCalls)
            names.push_back(call.handler);
        return names;
    }

    // Types the name and presses Enter in the name dialog, then Escape when asked.
    ScriptedModals answer(const char* text, bool thenEscape)
    {
        return ScriptedModals([this, text, thenEscape](QDialog& shown) {
            auto* field = control<QLineEdit>(&shown, "tf_name");
            proposals.push_back(latin1(field->text()));
            field->clear();
            QTest::keyClicks(field, fromLatin1(text));
            QTest::keyClick(field, Qt::Key_Return);
            if (thenEscape)
                QTest::keyClick(field, Qt::Key_Escape);
        });
    }

    EnglishTexts texts;
    QMenu menu;
    std::vector<std::string> proposals;
};

TEST_F(DiagramPopupTest, RenameGoesThroughTheNameDialogAndCopyAndPropertiesReachTheMainWindow)
{
    TMainApp& main = window();
    LogkRep* logic = database().logics.newLogic("Patrol");
    database().logics.newLogic("Guard");
    popupDiag().showDiagramPopup(logic);
    ASSERT_TRUE(fillMenu(menu, popupDiag()));
    EXPECT_EQ(latin1(actionOf(1006)->text()), "Edit Logic...");

    {
        // A name another logic has is refused in the dialog, which then takes Escape.
        ScriptedModals script = answer("Guard", true);
        actionOf(1010)->trigger();
        EXPECT_STREQ(logic->name, "Patrol");
    }
    {
        ScriptedModals script = answer("Scout", false);
        actionOf(1010)->trigger();
    }
    EXPECT_STREQ(logic->name, "Scout");
    EXPECT_EQ(proposals, (std::vector<std::string>{"Patrol", "Patrol"}));

    main.notBuiltCalls.clear();
    // On the logics page the logic's editor is its diagram.
    workspace.diagramMode = 1005;
    workspace.currentAttachment = logic;
    logic->select(1);
    actionOf(1000)->trigger();
    actionOf(1006)->trigger();
    // Copy is the main window's own command now: nothing is recorded for it.
    EXPECT_TRUE(recordedCalls(main).empty());
    EXPECT_EQ(workspace.currentLogic, logic);
}

} // namespace
