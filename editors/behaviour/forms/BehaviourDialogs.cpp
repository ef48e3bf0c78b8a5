#include "editors/behaviour/forms/BehaviourDialogs.h"

#include "app/DialogRegistry.h"
#include "editors/behaviour/forms/TBehavProp.h"
#include "editors/behaviour/forms/TKnowProp.h"
#include "editors/behaviour/forms/TLogkProp.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"

void addBehaviourDialogs()
{
    DialogRegistry::addDialogKind(LogkRep::kType, [] { return new TLogkProp; });
    DialogRegistry::addDialogKind(KnowRep::kType, [] { return new TKnowProp; });
    for (int attached : {BaseBhv::kLogicKind, BaseBhv::kKnowledgeKind, BaseBhv::kModelKind})
        DialogRegistry::addDialogKind(attached, [] { return new TBehavProp; });
}
