/*
 * Registers the behaviour dialogs by class name, so that other code can open them by a string such
 * as "TReactProp" without including their headers. Registration stores functions that make the
 * forms and constructs no dialog itself. The reaction dialog is kept as one shared instance, while
 * the other entries make a new dialog at each call of their function.
 */
#include "editors/behaviour/forms/BehaviourDialogs.h"

#include <QPointer>

#include "app/shell/DialogRegistry.h"
#include "database/MainHooks.h"
#include "editors/behaviour/forms/TActionProp.h"
#include "editors/behaviour/forms/TBehavGrpProp.h"
#include "editors/behaviour/forms/TBehavProp.h"
#include "editors/behaviour/forms/TChoiceProp.h"
#include "editors/behaviour/forms/TContextProp.h"
#include "editors/behaviour/forms/TDelayProp.h"
#include "editors/behaviour/forms/TGroupProp.h"
#include "editors/behaviour/forms/TKnowProp.h"
#include "editors/behaviour/forms/TLogkProp.h"
#include "editors/behaviour/forms/TPointProp.h"
#include "editors/behaviour/forms/TReactProp.h"
#include "editors/behaviour/forms/TRuleProp.h"
#include "editors/behaviour/forms/TSplitProp.h"
#include "editors/behaviour/forms/TStateProp.h"
#include "editors/behaviour/forms/TSynchroProp.h"
#include "editors/behaviour/forms/TTaskProp.h"
#include "editors/behaviour/forms/TTransProp.h"
#include "editors/behaviour/forms/TWatchProp.h"

namespace {

// The one reaction dialog, a child of the main window made on first use.
QDialog* reactionDialog()
{
    // QPointer turns null by itself when the dialog is deleted, for instance together with its
    // parent window. The next call then makes a new one instead of returning a dangling pointer.
    static QPointer<TReactProp> form;
    // MainApp is read here, at first use, and not at registration; if it is no widget, the dialog
    // is made without a parent.
    if (!form)
        form = new TReactProp(dynamic_cast<QWidget*>(MainApp));
    return form;
}

} // namespace

void addBehaviourDialogs()
{
    // The name must match the one editReaction passes to openModal. The function itself is
    // registered, not its result, so repeated calls give the same form.
    DialogRegistry::addStartupForm("TReactProp", reactionDialog);
    DialogRegistry::addForm("TLogkProp", [] { return new TLogkProp; });
    DialogRegistry::addForm("TKnowProp", [] { return new TKnowProp; });
    DialogRegistry::addForm("TBehavProp", [] { return new TBehavProp; });
    DialogRegistry::addForm("TDelayProp", [] { return new TDelayProp; });
    DialogRegistry::addForm("TContextProp", [] { return new TContextProp; });
    DialogRegistry::addForm("TRuleProp", [] { return new TRuleProp; });
    DialogRegistry::addForm("TActionProp", [] { return new TActionProp; });
    DialogRegistry::addForm("TTaskProp", [] { return new TTaskProp; });
    DialogRegistry::addForm("TStateProp", [] { return new TStateProp; });
    DialogRegistry::addForm("TTransProp", [] { return new TTransProp; });
    DialogRegistry::addForm("TPointProp", [] { return new TPointProp; });
    DialogRegistry::addForm("TChoiceProp", [] { return new TChoiceProp; });
    DialogRegistry::addForm("TSplitProp", [] { return new TSplitProp; });
    DialogRegistry::addForm("TSynchroProp", [] { return new TSynchroProp; });
    DialogRegistry::addForm("TWatchProp", [] { return new TWatchProp; });
    DialogRegistry::addForm("TGroupProp", [] { return new TGroupProp; });
    DialogRegistry::addForm("TBehavGrpProp", [] { return new TBehavGrpProp; });
}
