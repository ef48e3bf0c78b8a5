// The check button: the error and warning tests of the tree's object, or of the whole database,
// without generating code. Only the first problem of each kind is shown.

#include <string>

#include "app/shell/TMainApp.h"
#include "core/NamedText.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/BaseObj.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "workspace/WorkspaceState.h"

namespace {

// The error check's text shown, then the warning check's; a note that all is well when neither
// answered. Each text is shown before the next check runs.
template <class Errors, class Warnings>
void reportCheck(const char* title, Errors errors, Warnings warnings, const std::string& clean)
{
    const char* error = errors();
    if (error)
        TErrorDlg::ShowError(title, error, 1);
    const char* warning = warnings();
    if (warning)
        TWarningDlg::ShowWarning(title, warning, 1);
    if (!error && !warning)
        TInformDlg::ShowInform(title, clean.c_str(), 0);
}

} // namespace

void TMainApp::sl_checkClick(QObject*)
{
    if (BaseObj* object = currentAttachment) {
        const std::string title = strCapital(getTypeName(object->type));
        reportCheck(
            title.c_str(), [object] { return object->checkErrors(); }, [object] { return object->checkWarnings(); },
            std::string("<") + object->name + "> seems correct.");
        return;
    }
    Database& db = database();
    db.checkSections();
    const std::string title = namedText("lb_scenario");
    reportCheck(
        title.c_str(), [&db] { return db.checkErrors(); }, [&db] { return db.checkWarnings(); }, "All Seems correct.");
}
