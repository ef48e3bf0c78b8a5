// The windows the main window opens, on a screen of 1280 x 800 (tests/fixtures/screens): each
// lies inside the screen, and a dialog taller than the screen scrolls its pages above its
// buttons.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>

#include <functional>
#include <string>

#include "WorkspaceCommands.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/entities/forms/TEntProp.h"
#include "workspace/forms/DesignTree.h"

namespace {

std::string text(const QRect& rect)
{
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

QScrollArea* scrolledRows(const QWidget* window)
{
    return window->findChild<QScrollArea*>(QStringLiteral("ScrolledContent"), Qt::FindDirectChildrenOnly);
}

// Every shown window lies inside the screen's available area, and so do the shown buttons of
// each outside its scrolled rows.
void expectInsideScreen(const std::string& row)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        const std::string name = row + ": " + latin1(window->objectName());
        EXPECT_TRUE(area.contains(window->frameGeometry())) << name << " at " << text(window->frameGeometry());
        const QScrollArea* scrolled = scrolledRows(window);
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            if (!button->isVisible() || (scrolled && scrolled->isAncestorOf(button)))
                continue;
            const QRect shown(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(area.contains(shown)) << name << " " << latin1(button->objectName()) << " at " << text(shown);
        }
    }
}

class ScreenFitWindowTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1280, 800));
        main().showMaximized();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The scenario dialog is the window's one: it closes with the test's database.
        if (QDialog* form = DialogRegistry::startupFormOf("TScnProp"))
            form->reject();
        currentModel = nullptr;
        currentKnow = nullptr;
        WorkspaceCommandsTest::TearDown();
    }
    LogkRep* logic()
    {
        if (!logic_) {
            logic_ = database().logics.newLogic("Patrol");
            logic_->isNew = 0;
            currentLogic = logic_;
        }
        return logic_;
    }
    ModelRep* model()
    {
        if (!model_) {
            model_ = database().models.newModel("M");
            currentModel = model_;
        }
        return model_;
    }
    BaseObj* logicNode(int type) { return logic()->newItem(type, 100, 100, nullptr); }
    BaseObj* modelItem(int type) { return model()->newItem(type, 150, 120, nullptr); }
    static void open(BaseObj* object)
    {
        ASSERT_NE(object, nullptr);
        ASSERT_NE(DialogRegistry::openDialog(object), nullptr) << object->type;
    }

    LogkRep* logic_ = nullptr;
    ModelRep* model_ = nullptr;
};

TEST_F(ScreenFitWindowTest, EveryDialogOpenedFromTheWindowLiesInsideTheScreen)
{
    const struct {
        const char* dialog;
        std::function<void()> open;
    } rows[] = {
        {"TEntProp", [this] { DialogRegistry::openEntityDialog(addEntity("Rover")); }},
        {"TComponentProp", [this] { open(modelItem(CompRep::kType)); }},
        {"TDataModelProp", [this] { open(modelItem(DModRep::kType)); }},
        {"TScnProp", [this] {
             main().designTree->treeDirtyFlags[DesignTree::kScenarios] = 1;
             main().refreshAll();
             doubleClickTreeNode(ScnRep::kType, currentScenario->id);
         }},
        {"TLogkProp", [this] { open(logic()); }},
        {"TTaskProp", [this] { open(logicNode(TaskRep::kType)); }},
        {"TStateProp", [this] { open(logicNode(StateRep::kType)); }},
        {"TChoiceProp", [this] { open(logicNode(ChoiceRep::kType)); }},
        {"TKnowProp", [] {
             KnowRep* knowledge = database().knowledges.newKnow("Rules");
             currentKnow = knowledge;
             open(knowledge);
         }},
        {"TContextProp", [] {
             auto* knowledge = static_cast<KnowRep*>(currentKnow);
             open(knowledge->contexts.newContext(knowledge, 100, 100, "Alert"));
         }},
    };
    for (const auto& row : rows) {
        requests.requests.clear();
        row.open();
        QApplication::processEvents();
        EXPECT_EQ(requested(), std::vector<std::string>{row.dialog});
        expectInsideScreen(row.dialog);
    }
}

// The entity dialog is taller than the screen: its pages scroll, its buttons stay in view.
TEST_F(ScreenFitWindowTest, ADialogTallerThanTheScreenScrollsItsPagesAboveItsButtons)
{
    EntRep* entity = addEntity("Rover");
    DialogRegistry::openEntityDialog(entity);
    auto* dialog = dynamic_cast<TEntProp*>(entity->win);
    ASSERT_NE(dialog, nullptr);
    QApplication::processEvents();
    QScrollArea* scrolled = scrolledRows(dialog);
    ASSERT_NE(scrolled, nullptr);
    auto* pages = control<QTabWidget>(dialog, "PageCtrl");
    EXPECT_TRUE(scrolled->isAncestorOf(pages));
    EXPECT_TRUE(pages->isVisible());
    EXPECT_LE(dialog->frameGeometry().height(), 800);
    for (const char* name : {"btn_OK", "btn_Apply", "btn_Cancel"}) {
        auto* button = control<QPushButton>(dialog, name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_FALSE(scrolled->isAncestorOf(button)) << name;
    }
    expectInsideScreen("TEntProp");

    // Shown again, it keeps its one scroll area.
    QTest::mouseClick(control<QPushButton>(dialog, "btn_Cancel"), Qt::LeftButton);
    DialogRegistry::openEntityDialog(entity);
    dialog = dynamic_cast<TEntProp*>(entity->win);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChildren<QScrollArea*>(QStringLiteral("ScrolledContent")).size(), 1);
    expectInsideScreen("TEntProp again");
}

// The name dialog centres on the cursor: asked from the tree's "+" at the screen's left edge,
// it still lies inside the screen.
TEST_F(ScreenFitWindowTest, TheNameDialogAtTheTreesPlusLiesInsideTheScreen)
{
    route(root(1005));
    QToolButton* plus = button("btn_new");
    QCursor::setPos(plus->mapToGlobal(plus->rect().center()));
    ASSERT_LT(QCursor::pos().x(), 100);
    bool asked = false;
    {
        ScriptedModals script([&asked](QDialog& shown) {
            asked = true;
            expectInsideScreen("TNameDlg");
            shown.reject();
        });
        click("btn_new");
    }
    EXPECT_TRUE(asked);
}

} // namespace
