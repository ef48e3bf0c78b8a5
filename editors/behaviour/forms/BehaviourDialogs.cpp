#include "editors/behaviour/forms/BehaviourDialogs.h"

#include "app/DialogRegistry.h"
#include "editors/behaviour/forms/TBehavProp.h"
#include "editors/behaviour/forms/TKnowProp.h"
#include "editors/behaviour/forms/TLogkProp.h"

void addBehaviourDialogs()
{
    DialogRegistry::addForm("TLogkProp", [] { return new TLogkProp; });
    DialogRegistry::addForm("TKnowProp", [] { return new TKnowProp; });
    DialogRegistry::addForm("TBehavProp", [] { return new TBehavProp; });
}
