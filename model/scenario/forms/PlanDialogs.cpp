#include "model/scenario/forms/PlanDialogs.h"

#include "model/scenario/forms/TPlanPointProp.h"
#include "model/scenario/forms/TPlanProp.h"
#include "model/scenario/forms/TRoutineProp.h"

void addPlanDialogs(QWidget* owner)
{
    DialogRegistry::addStartupForm("TPlanProp", DialogRegistry::childForm<TPlanProp>(owner));
    DialogRegistry::addStartupForm("TPlanPointProp", DialogRegistry::childForm<TPlanPointProp>(owner));
    DialogRegistry::addStartupForm("TRoutineProp", DialogRegistry::childForm<TRoutineProp>(owner));
}
