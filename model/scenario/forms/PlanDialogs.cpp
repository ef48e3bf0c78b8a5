/*
 * Registers three dialogs, each under a class name that ties the form to create to the opener that
 * hands it an object. Nothing is opened here: the openers run later, with the window and the
 * object the registry passes them.
 */
#include "model/scenario/forms/PlanDialogs.h"

#include "model/scenario/forms/TPlanPointProp.h"
#include "model/scenario/forms/TPlanProp.h"
#include "model/behaviour/RoutineList.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/forms/TRoutineProp.h"

void addPlanDialogs(QWidget* owner)
{
    DialogRegistry::addStartupForm("TPlanProp", DialogRegistry::childForm<TPlanProp>(owner));
    DialogRegistry::addStartupForm("TPlanPointProp", DialogRegistry::childForm<TPlanPointProp>(owner));
    DialogRegistry::addStartupForm("TRoutineProp", DialogRegistry::childForm<TRoutineProp>(owner));
    // The opener receives base types and casts both back to the dialog's own; a window of another
    // class is left alone.
    DialogRegistry::setOpener("TPlanProp", [](QWidget& window, BWin& object) {
        if (auto* dialog = dynamic_cast<TPlanProp*>(&window))
            dialog->open(dynamic_cast<PlanDef*>(&object));
    });
    DialogRegistry::setOpener("TPlanPointProp", [](QWidget& window, BWin& object) {
        if (auto* dialog = dynamic_cast<TPlanPointProp*>(&window))
            dialog->open(dynamic_cast<PlanPoint*>(&object), false, false);
    });
    DialogRegistry::setOpener("TRoutineProp", [](QWidget& window, BWin& object) {
        if (auto* dialog = dynamic_cast<TRoutineProp*>(&window))
            dialog->open(dynamic_cast<RoutineList*>(&object), nullptr);
    });
}
