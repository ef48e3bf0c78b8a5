#include <gtest/gtest.h>

#include <vector>

#include "app/shell/TMainApp.h"
#include "database/Database.h"
#include "editors/behaviour/forms/TBehavGrpProp.h"
#include "editors/behaviour/forms/TBehavProp.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"
#include "tests/app/DatabaseWindow.h"

namespace {

class BehaviourPropertiesTest : public DatabaseWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(texts.loaded);
        makeDatabase(dbFolder(), "A", {"Alpha"});
        ASSERT_EQ(window().openDatabase(dbFile("A").c_str(), 1), 1);
        tank = new EntRep(currentScenario, 14);
        tank->copyName("Tank", 0);
        currentScenario->addEntity(tank, 1);
    }
    void TearDown() override
    {
        window().dialogs.closeDesignDialogs();
        currentAttachment = nullptr;
        currentEntity = nullptr;
    }

    EntLogkRep* attach(const char* name)
    {
        auto* behaviour = new EntLogkRep(tank);
        behaviour->rename(name, 0);
        behaviour->definition = database().logics.newLogic("Patrol");
        behaviour->isNew = 0;
        tank->logics.add(behaviour);
        return behaviour;
    }
    std::vector<TBehavProp*> opened()
    {
        std::vector<TBehavProp*> dialogs;
        for (Form* form : window().dialogs.ownedDialogs())
            if (auto* dialog = dynamic_cast<TBehavProp*>(form); dialog && dialog->isVisible())
                dialogs.push_back(dialog);
        return dialogs;
    }

    EnglishTexts texts;
    EntRep* tank = nullptr;
};

TEST_F(BehaviourPropertiesTest, AnAttachedBehaviourOpensInItsDialogOnce)
{
    EntLogkRep* walk = attach("Walk");
    currentAttachment = walk;
    window().openBehaviorProp();
    QApplication::processEvents();
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(walk->win, opened()[0]);

    currentAttachment = walk;
    window().openBehaviorProp();
    QApplication::processEvents();
    EXPECT_EQ(opened().size(), 1u);
}

TEST_F(BehaviourPropertiesTest, GroupsOpenTheirGroupDialogAndOtherObjectsNoBehaviourDialog)
{
    EntLogkRep* walk = attach("Walk");
    EntLogkRep* group = attach("Moves");
    group->add(walk);
    currentAttachment = group;
    window().openBehaviorProp();
    QApplication::processEvents();
    EXPECT_TRUE(opened().empty());
    auto* groupDialog = dynamic_cast<TBehavGrpProp*>(group->win);
    ASSERT_NE(groupDialog, nullptr);
    EXPECT_TRUE(groupDialog->isVisible());

    currentAttachment = database().logics.newLogic("Guard");
    currentEntity = nullptr;
    window().openBehaviorProp();
    QApplication::processEvents();
    EXPECT_TRUE(opened().empty());
    group->removeMember(walk);
}

} // namespace
