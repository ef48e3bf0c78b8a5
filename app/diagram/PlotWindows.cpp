// The main window's side of the graph editing: the point-plotting tool, the name dialog asking
// for a value, the curves dialogs, and the entity selection forgetting what goes away.

#include <QCursor>
#include <QWidget>

#include <cstdio>

#include <string>

#include "app/shell/DialogRegistry.h"
#include "app/shell/TMainApp.h"
#include "app/forms/TNameDlg.h"
#include "model/entities/CurvesRep.h"
#include "model/entities/forms/TCurvesProp.h"
#include "model/scenario/forms/TSlctEntList.h"
#include "workspace/InteractionState.h"

namespace {

// The tool with which a click in an open family adds a point.
constexpr int kPointTool = 47;

} // namespace

void TMainApp::sel_pplot()
{
    workspace.currentTool = isControlDown("sl_pplot") ? kPointTool : 0;
    repaintAll();
}

void TMainApp::setDiagramCursor(int shape)
{
    DrawArea->setCursor(QCursor(static_cast<Qt::CursorShape>(shape)));
}

bool TMainApp::askValue(const char* prompt, const char* caption, std::string& text)
{
    TNameDlg& dialog = nameDialog();
    snprintf(dialog.initialName, sizeof dialog.initialName, "%s", text.c_str());
    dialog.askName(prompt, caption, 0);
    if (dialog.cancelled)
        return false;
    text = dialog.newName;
    return true;
}

void TMainApp::openCurvesDialog(CurvesRep& family, PlotRep* curve)
{
    DialogRegistry::openProperties("TCurvesProp", &family, [curve](QWidget& window) {
        if (auto* dialog = dynamic_cast<TCurvesProp*>(&window))
            dialog->open(curve);
        else
            window.show();
    });
}

bool TMainApp::isStartupFormShown(const char* className)
{
    return DialogRegistry::isShown(className);
}

void TMainApp::forget(Base* object)
{
    shell.forgetObject(object);
    TSlctEntList::forget(object);
}
