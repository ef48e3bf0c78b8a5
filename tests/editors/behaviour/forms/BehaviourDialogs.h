#pragma once

// The setting of the behaviour dialogs' tests: an empty database with one scenario, the
// English texts, message and main-window recorders, the current objects put back afterwards,
// and the dialogs the registry opened destroyed at the end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "../../../database/DiagramKinds.h"
#include "../../../database/SqlFixtures.h"
#include "GuiTest.h"
#include "app/shell/DialogRegistry.h"
#include "core/MessageRecorder.h"
#include "database/Database.h"
#include "database/MainHooksRecorder.h"
#include "editors/behaviour/forms/BehaviourDialogs.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"

// A window on an object that counts how often it was closed.
struct FakeForm : Form {
    int closed = 0;
    void closeForm() override { ++closed; }
};

class BehaviourDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(texts.loaded);
        database().clear();
        addBehaviourDialogs();
        scenario = new ScnRep(&database());
        scenario->setName("Scn");
        database().addScenario(scenario);
        logicTreeDirty = knowledgeTreeDirty = 0;
        repositoryMode = 0;
    }

    void TearDown() override
    {
        for (Form* form : mainWindow.owned) {
            form->closeForm();
            delete dynamic_cast<QWidget*>(form);
        }
        currentAttachment = nullptr;
        currentLogic = nullptr;
        currentKnow = nullptr;
        repositoryMode = 0;
        database().clear();
    }

    // Opens the object's dialog as the workspace does and lets it show.
    template <class D>
    D* open(BaseObj* object)
    {
        auto dialog = dynamic_cast<D*>(DialogRegistry::openDialog(object));
        QApplication::processEvents();
        return dialog;
    }

    static void click(const QWidget* form, const char* button)
    {
        QTest::mouseClick(control<QAbstractButton>(form, button), Qt::LeftButton);
    }

    static std::vector<std::string> rows(const QListWidget* list)
    {
        std::vector<std::string> shown;
        for (int i = 0; i < list->count(); ++i)
            shown.push_back(latin1(list->item(i)->text()));
        return shown;
    }

    static void chooseRow(QListWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    std::vector<MessageRecorder::Message> messagesOf(const char* kind) const { return messages.of(kind); }

    // An entity of the scenario.
    EntRep* addEntity(const char* name)
    {
        auto* entity = new EntRep(scenario, 14);
        entity->copyName(name, 0);
        scenario->insertEntity(entity, 0);
        return entity;
    }

    EnglishTexts texts;
    IdCounter ids;
    Running running;
    MessageRecorder messages;
    MainHooksRecorder mainWindow;
    ScnRep* scenario = nullptr;
};
