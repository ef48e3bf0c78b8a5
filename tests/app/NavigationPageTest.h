#pragma once

// The real main window on the page of one of the navigation section's lists (flight plans,
// orbits): the page shown, the list emptied again after each test with the stores that may still
// hold its members.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>

#include <string>
#include <vector>

#include "database/CutPaste.h"
#include "database/Undelete.h"
#include "navigation/Navigation.h"
#include "WorkspaceCommands.h"

template <class List>
class NavigationPageTest : public WorkspaceCommandsTest {
protected:
    using Lines = std::vector<std::string>;

    NavigationPageTest(int page, List*& current, List Navigation::*members)
        : page_(page), current_(current), members_(members)
    {
    }

    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        main().show();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        route(root(page_));
        ASSERT_EQ(current_, &list());
        messages.messages.clear();
    }
    void TearDown() override
    {
        undeleteObj.clear();
        cutPaste.clear();
        list().clear();
        current_ = nullptr;
        currentTool = 0;
        preferences.showHints = 0;
        WorkspaceCommandsTest::TearDown();
    }

    List& list() const { return database().navigation.*members_; }
    Lines names() const
    {
        Lines out;
        for (BaseObj* member : *list().getList())
            out.push_back(member->name);
        return out;
    }
    // A command of the main tool bar, its questions answered in turn.
    void press(const char* name, std::vector<MessageRecorder::Reply> answers = {})
    {
        messages.script(answers);
        main().MainToolBar->setEnabled(true);
        click(name);
    }
    void moveTo(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, area()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(area(), &move);
    }

    static constexpr MessageRecorder::Reply kYes{1, 0};

private:
    int page_;
    List*& current_;
    List Navigation::*members_;
};
