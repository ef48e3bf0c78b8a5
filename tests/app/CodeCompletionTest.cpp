#include <gtest/gtest.h>

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTest>

#include <filesystem>
#include <string>

#include "codeedit/CodeInsight.h"
#include "codeedit/forms/TExtendEdit.h"
#include "editors/behaviour/forms/TLogkProp.h"
#include "model/behaviour/LogkList.h"
#include "model/behaviour/LogkRep.h"
#include "DatabaseWindow.h"

namespace {

// The generated header of database A: the logic's class with a member target of the entity
// class, which has more members than the list shows at once.
constexpr const char* kHeader = R"(class Qx_Base
{
public:
  char* getName();
};
class Qx_Entity : public Qx_Base
{
public:
  double getSpeed();
  void moveTo(double x, double y);
  void moveTo(WCoord& at);
  void stop();
  void setAVeryLongMemberNameThatRunsOnAndOn01(int first, int second, int third);
  void setAVeryLongMemberNameThatRunsOnAndOn02(int first, int second, int third);
  void setAVeryLongMemberNameThatRunsOnAndOn03(int first, int second, int third);
  void setAVeryLongMemberNameThatRunsOnAndOn04(int first, int second, int third);
  void setAVeryLongMemberNameThatRunsOnAndOn05(int first, int second, int third);
  void setAVeryLongMemberNameThatRunsOnAndOn06(int first, int second, int third);
  void setAVeryLongMemberNameThatRunsOnAndOn07(int first, int second, int third);
  void setAVeryLongMemberNameThatRunsOnAndOn08(int first, int second, int third);
};
class Qx_Logic : public Qx_Base
{
public:
  Qx_Entity* getOwner();
};
class Patrol_Lgk : public Qx_Logic
{
public:
  Qx_Entity* target;
};
extern int qx_print(const char* format);
extern int qx_print(const char* format, int value);
)";

constexpr int kEntityMembers = 13;

class CodeCompletionTest : public DatabaseWindowTest {
protected:
    void SetUp() override
    {
        // The engine's own classes would keep their first definition over the header's.
        std::filesystem::remove(install_.file("Data/Resource/cinside.db"));
        writeBytes(install_.file("A.h"), kHeader);
        makeDatabase(dbFolder(), "A", {"Alpha"});
        TMainApp& main = window();
        ASSERT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);
        logicId = database().logics.newLogic("Patrol")->id;
        ASSERT_TRUE(main.sl_savedbClick(nullptr));
        ASSERT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
    void TearDown() override
    {
        if (window_)
            window_->dialogs.closeDesignDialogs();
        currentLogic = nullptr;
        currentAttachment = nullptr;
    }

    // Opens the logic's dialog by a double click on its icon in the design tree, on the page
    // of its methods.
    TLogkProp* openPatrol()
    {
        QTreeWidget* tree = window().DesignEnv;
        QTreeWidgetItem* node = treeNode(window(), 1, logicId);
        EXPECT_NE(node, nullptr);
        if (!node)
            return nullptr;
        tree->scrollToItem(node);
        const QRect row = tree->visualItemRect(node);
        const QPoint icon(row.left() + 8, row.center().y());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, icon);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, icon);
        QApplication::processEvents();
        for (Form* form : window().dialogs.ownedDialogs())
            if (auto* dialog = dynamic_cast<TLogkProp*>(form); dialog && dialog->isVisible()) {
                dialog->findChild<QTabWidget*>(QStringLiteral("PageCtrl"))->setCurrentIndex(4);
                dialog->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
                return dialog;
            }
        ADD_FAILURE() << "no logic dialog";
        return nullptr;
    }
    // The logic's methods editor, focused and emptied as a user would.
    static TExtendEdit* methods(TLogkProp* dialog)
    {
        auto* editor = dialog->findChild<TExtendEdit*>(QStringLiteral("SrcCode"));
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        return editor;
    }
    static QListWidget* list(TExtendEdit* editor) { return editor->hintList(); }
    static bool listed(TExtendEdit* editor) { return list(editor) && list(editor)->isVisible(); }
    static std::string selected(TExtendEdit* editor)
    {
        const QListWidgetItem* item = list(editor)->currentItem();
        return item ? latin1(item->text()) : "";
    }
    static std::string text(TExtendEdit* editor) { return latin1(editor->toPlainText()); }
    // Types on an empty editor with no choice pending.
    static void restart(TExtendEdit* editor, const char* keys)
    {
        QTest::keyClick(editor, Qt::Key_Semicolon);
        editor->clear();
        QTest::keyClicks(editor, QString::fromLatin1(keys));
    }

    CodeInsight& insight() { return window().shell.codeInsight(); }

    int logicId = 0;
};

TEST_F(CodeCompletionTest, MembersFollowAPointerAndAcceptedMethodsGoInWithTheirParentheses)
{
    TLogkProp* dialog = openPatrol();
    ASSERT_NE(dialog, nullptr);
    TExtendEdit* editor = methods(dialog);
    ASSERT_TRUE(editor->hasFocus());
    ASSERT_EQ(text(editor), "");

    QTest::keyClicks(editor, QStringLiteral("target->"));
    ASSERT_TRUE(listed(editor));
    EXPECT_EQ(selected(editor), "method   getSpeed()  [double]");
    EXPECT_EQ(list(editor)->count(), kEntityMembers);
    EXPECT_EQ(list(editor)->parentWidget(), editor->parentWidget());
    EXPECT_EQ(list(editor)->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(editor->hasFocus());
    // Never wider than the editor right of the caret, nor taller than eight rows.
    EXPECT_LE(list(editor)->geometry().right(), editor->geometry().right());
    EXPECT_EQ(list(editor)->height(), 200);
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(selected(editor), "method   moveTo(double x, double y)");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(listed(editor));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(text(editor), "target->");

    // '.' after a pointer lists nothing; the typed letter narrows the list, case-sensitive.
    restart(editor, "target.");
    EXPECT_FALSE(listed(editor));
    restart(editor, "target->G");
    EXPECT_FALSE(listed(editor));
    restart(editor, "target->g");
    ASSERT_TRUE(listed(editor));
    EXPECT_EQ(list(editor)->count(), 2);
    EXPECT_EQ(selected(editor), "method   getSpeed()  [double]");
    EXPECT_EQ(latin1(list(editor)->item(1)->text()), "method   getName()  [char*]");

    // Enter accepts without breaking the line; with the choice pending the first Enter clears
    // it and the next one breaks the line.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(text(editor), "target->getSpeed()");
    EXPECT_FALSE(listed(editor));
    EXPECT_NE(editor->chosenMethod, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(text(editor), "target->getSpeed()");
    EXPECT_EQ(editor->chosenMethod, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(editor->document()->blockCount(), 2);

    // A method with arguments gets only its parenthesis, and its argument lists show while the
    // arguments are typed.
    restart(editor, "target->mo");
    ASSERT_TRUE(listed(editor));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(text(editor), "target->moveTo(");
    QTest::keyClicks(editor, QStringLiteral("1"));
    ASSERT_TRUE(listed(editor));
    EXPECT_TRUE(editor->hintOnly);
    ASSERT_EQ(list(editor)->count(), 2);
    EXPECT_EQ(latin1(list(editor)->item(0)->text()), "double x, double y");
    EXPECT_EQ(latin1(list(editor)->item(1)->text()), "WCoord& at");
    QTest::keyClicks(editor, QStringLiteral(", 2"));
    EXPECT_TRUE(listed(editor));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(text(editor), "target->moveTo(1, 2");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(listed(editor));
}

TEST_F(CodeCompletionTest, F1ListsTheMembersOfTheClassACallChainReaches)
{
    TLogkProp* dialog = openPatrol();
    ASSERT_NE(dialog, nullptr);
    TExtendEdit* editor = methods(dialog);
    QTest::keyClicks(editor, QStringLiteral("this->getOwner()->"));
    QTest::keyClick(editor, Qt::Key_Escape);
    ASSERT_FALSE(listed(editor));
    QTest::keyClick(editor, Qt::Key_F1);
    ASSERT_TRUE(listed(editor));
    EXPECT_EQ(list(editor)->count(), kEntityMembers);
    EXPECT_EQ(selected(editor), "method   getSpeed()  [double]");
    EXPECT_TRUE(editor->hintOnly);
    // A hint is not accepted.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(text(editor), "this->getOwner()->");

    // Clearing the engine drops the list and the pending state; closing the dialog drops its
    // identifier table.
    insight().clear();
    EXPECT_FALSE(listed(editor));
    EXPECT_EQ(editor->context, nullptr);
    const void* owner = dialog;
    insight().selectWindow(owner);
    insight().addContext("kept", 0, nullptr, nullptr, nullptr, 0);
    const QPointer<TLogkProp> closing(dialog);
    dialog->findChild<QPushButton*>(QStringLiteral("btn_Cancel"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return closing.isNull();
    }));
    EXPECT_TRUE(insight().selectWindow(owner)->contexts.empty());
    insight().selectWindow(nullptr);
}

TEST_F(CodeCompletionTest, DeclaredLocalsGlobalFunctionsAndADoubleClickedMember)
{
    TLogkProp* dialog = openPatrol();
    ASSERT_NE(dialog, nullptr);
    TExtendEdit* editor = methods(dialog);

    // A local declaration counts once its line is scanned by Enter.
    QTest::keyClicks(editor, QStringLiteral("other->"));
    EXPECT_FALSE(listed(editor));
    restart(editor, "Qx_Entity* other;");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("other->st"));
    ASSERT_TRUE(listed(editor));
    ASSERT_EQ(list(editor)->count(), 1);

    // A double click takes the member with its parentheses.
    const QRect row = list(editor)->visualItemRect(list(editor)->item(0));
    QTest::mouseClick(list(editor)->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list(editor)->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(latin1(editor->document()->lastBlock().text()), "other->stop()");
    EXPECT_FALSE(listed(editor));
    EXPECT_TRUE(editor->hasFocus());

    // A global function's overloads, one row each, after its '('.
    restart(editor, "x = qx_print(");
    ASSERT_TRUE(listed(editor));
    ASSERT_EQ(list(editor)->count(), 2);
    EXPECT_EQ(latin1(list(editor)->item(0)->text()), "const char* format");
    EXPECT_EQ(latin1(list(editor)->item(1)->text()), "const char* format, int value");
    EXPECT_TRUE(editor->hintOnly);
}

} // namespace
