#pragma once

// The setting of the SQL dialogs' tests: the database's SQL section with one schema, the current
// objects put back afterwards, a password folder and a main window of the tests' own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "../DiagramKinds.h"
#include "../SqlFixtures.h"
#include "GuiTest.h"
#include "core/MessageRecorder.h"
#include "database/Database.h"
#include "database/MainHooksRecorder.h"
#include "workspace/WorkspaceState.h"

class SqlDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(texts.loaded);
        database().clear();
        schema = database().sqlDbs.create("Shop");
        sqlBranchDirty = 0;
    }

    void TearDown() override
    {
        currentAttachment = nullptr;
        currentSqlDb = nullptr;
        database().clear();
    }

    static void click(const QWidget* form, const char* button)
    {
        QTest::mouseClick(control<QAbstractButton>(form, button), Qt::LeftButton);
    }

    // Lets the dialogs that close at once do so.
    static void settle() { QApplication::processEvents(); }

    std::vector<MessageRecorder::Message> messagesOf(const char* kind) const { return messages.of(kind); }

    EnglishTexts texts;
    IdCounter ids;
    Running running;
    PasswordHome passwords;
    MessageRecorder messages;
    MainHooksRecorder mainWindow;
    SqlDbRep* schema = nullptr;
};
