#pragma once

// The main window on a database whose entity "Tank" is of the class "Heavy": Heavy's routines
// "Drive" (with an item of TYPE[null] between its two items) and "Wait", its base class Entity's
// routine "Idle"; the plan dialogs as the user opens them from the entity dialog.

#include <QListWidget>
#include <QPushButton>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/DialogRegistry.h"
#include "core/Str.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/RoutineRep.h"
#include "model/entities/forms/TEntProp.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/forms/TPlanPointProp.h"
#include "model/scenario/forms/TPlanProp.h"
#include "model/scenario/forms/TRoutineProp.h"
#include "DialogControls.h"
#include "ParameterValues.h"

using Lines = std::vector<std::string>;

inline constexpr const char* kDriveData =
    "double speed; //&& DEF[5] MMX[1,50]\n"
    "int gap; //&& TYPE[null]\n"
    "double range; //&& DEF[1]\n";

inline Lines lines(const QListWidget* list)
{
    Lines texts;
    for (int row = 0; row < list->count(); ++row)
        texts.push_back(latin1(list->item(row)->text()));
    return texts;
}

inline void clickLine(QListWidget* list, int row)
{
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

class PlanDialogsTest : public ParameterValuesTest {
protected:
    void SetUp() override
    {
        ParameterValuesTest::SetUp();
        heavy = database().classes.addEntityClass();
        heavy->rename("Heavy", 0);
        heavy->methods = std::make_unique<RoutineList>(heavy, "Heavy");
        drive = heavy->methods->newRoutine("Drive");
        drive->data.set(kDriveData, nullptr);
        drive->rebuildInterface();
        wait = heavy->methods->newRoutine("Wait");
        ClassDef* entity = database().classes.sections[ClassList::kEntity][0];
        entity->methods = std::make_unique<RoutineList>(entity, "Entity");
        idle = entity->methods->newRoutine("Idle");
        tank->className.set("Heavy");
    }
    void TearDown() override
    {
        repositoryMode = 0;
        mapPick = {};
        ParameterValuesTest::TearDown();
    }

    // A point of the tank's plan running the routine (none: "???"), off the ground.
    PlanPoint* addPoint(RoutineRep* routine, double x = 0)
    {
        auto* point = new PlanPoint("");
        point->copyName(routine ? routine->name : "???", 0);
        point->routine = routine;
        point->updateInterface();
        point->grounded = 0;
        point->position = WCoord(WC_XYZ, x, 0, 0);
        tank->newPlanPoint(point);
        return point;
    }
    std::string pointNames() const
    {
        std::string names;
        for (PlanPoint* point : tank->plan->points)
            names += std::string(names.empty() ? "" : " ") + point->name;
        return names;
    }

    // The entity dialog as the design tree's double click on the entity opens it.
    TEntProp* entityDialog()
    {
        if (!tank->win)
            DialogRegistry::openEntityDialog(tank);
        QApplication::processEvents();
        return dynamic_cast<TEntProp*>(tank->win);
    }
    // The plan dialog as the entity dialog's plan button opens it.
    TPlanProp* openPlan()
    {
        TEntProp* entity = entityDialog();
        EXPECT_NE(entity, nullptr);
        if (!entity)
            return nullptr;
        QTest::mouseClick(control<QPushButton>(entity, "bt_plan"), Qt::LeftButton);
        QApplication::processEvents();
        return dynamic_cast<TPlanProp*>(tank->plan ? tank->plan->win : nullptr);
    }
    // The point dialog the plan dialog's edit button opens on the line, worked by the steps.
    void editLine(TPlanProp* plan, int line, const std::function<void(TPlanPointProp&)>& steps)
    {
        clickLine(plan->lb_routineList, line);
        ScriptedModals script([&](QDialog& shown) {
            auto* point = dynamic_cast<TPlanPointProp*>(&shown);
            ASSERT_NE(point, nullptr);
            steps(*point);
            if (point->isVisible())
                QTest::mouseClick(point->btn_Cancel, Qt::LeftButton);
        });
        QTest::mouseClick(plan->bt_routineProp, Qt::LeftButton);
    }
    static Lines routineChoices(const TPlanPointProp& dialog)
    {
        Lines names;
        for (int i = 0; i < dialog.cb_routine->count(); ++i)
            names.push_back(latin1(dialog.cb_routine->itemText(i)));
        return names;
    }

    ClassDef* heavy = nullptr;
    RoutineRep* drive = nullptr;
    RoutineRep* wait = nullptr;
    RoutineRep* idle = nullptr;
};
