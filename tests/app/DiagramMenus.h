#pragma once

// The diagram pane's right-click menu on the real main window: opened by a right click or
// built for a diagram point, and picked with the mouse or by its tag.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <string>
#include <vector>

#include "launch/DiagramOffset.h"
#include "workspace/PopupDiag.h"
#include "workspace/forms/PopupMenuView.h"
#include "WorkspaceCommands.h"

// The name dialog answered with a name, or cancelled for none.
inline ModalScript nameAnswer(const char* text)
{
    return [text](QDialog& shown) {
        auto* field = control<QLineEdit>(&shown, "tf_name");
        ASSERT_NE(field, nullptr);
        if (!text) {
            QTest::keyClick(field, Qt::Key_Escape);
            return;
        }
        field->clear();
        QTest::keyClicks(field, fromLatin1(text));
        QTest::keyClick(field, Qt::Key_Return);
    };
}

class DiagramMenusTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        setDiagOffset(0, 0);
        workspace.diagramMode = 0;
    }
    void TearDown() override
    {
        main().popupMenu()->hide();
        popupDiag().clear();
        workspace.mousePos = {};
        workspace.mouseButton = 0;
        WorkspaceCommandsTest::TearDown();
    }

    void rightClick(QPoint at)
    {
        QTest::mousePress(area(), Qt::RightButton, {}, at);
        QTest::mouseRelease(area(), Qt::RightButton, {}, at);
    }
    // The top-level tags, separators left out; whether an item of the tag is offered; the
    // captions under a sub-menu.
    static std::vector<int> topTags()
    {
        std::vector<int> tags;
        for (const auto& item : popupDiag().items())
            if (!item->separator)
                tags.push_back(item->tag);
        return tags;
    }
    static bool offers(int tag) { return popupDiag().findItem(tag) != nullptr; }
    static std::vector<std::string> captionsOf(const PopupItem& parent)
    {
        std::vector<std::string> captions;
        for (const auto& item : parent.children)
            captions.push_back(item->caption);
        return captions;
    }
    static QAction* actionOf(QMenu& menu, int tag)
    {
        for (QAction* action : menu.actions())
            if (!action->isSeparator() && action->data().toInt() == tag)
                return action;
        return nullptr;
    }
    static QAction* actionNamed(QMenu& menu, const char* text)
    {
        for (QAction* action : menu.actions())
            if (action->text() == fromLatin1(text))
                return action;
        return nullptr;
    }
    // A mouse click on the action where the shown menu draws it.
    static void choose(QMenu& menu, QAction* action)
    {
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(menu.isVisible());
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
    }
    // The menu built for empty space of the shown diagram at a diagram point.
    void openAt(float x, float y)
    {
        workspace.mousePos = {x, y};
        popupDiag().showDiagramPopup(nullptr);
    }
    void pick(int tag)
    {
        const PopupItem* item = popupDiag().findItem(tag);
        ASSERT_NE(item, nullptr) << tag;
        popupDiag().click(popupDiag().build(), item);
    }
};
