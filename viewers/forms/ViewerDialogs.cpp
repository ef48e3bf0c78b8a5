/*
 * Opens the configuration dialog that fits a viewer's kind. The path runs from the kind through a
 * fixed table to a class name, from there to DialogRegistry, and on to showOnViewer, which hands
 * over the viewer and shows the dialog. The class name is the only link between table and
 * registration, so both must spell it alike, and addViewerDialogs has to run before a dialog can
 * open.
 */
#include "viewers/forms/ViewerDialogs.h"

#include "viewers/Viewer.h"
#include "viewers/forms/TConsoleProp.h"
#include "viewers/forms/TDelta3DProp.h"
#include "viewers/forms/TGEarthProp.h"
#include "viewers/forms/TOSGProp.h"
#include "viewers/forms/TSTKProp.h"
#include "viewers/forms/TGlStudioViewerProp.h"
#include "viewers/forms/TOpenGlProp.h"
#include "viewers/forms/TProductProp.h"
#include "viewers/forms/TQtProp.h"
#include "viewers/forms/TVUserProp.h"
#include "viewers/forms/TVegaPrimeProp.h"

namespace {

struct KindForm {
    int kind;
    const char* className;
};
constexpr KindForm kKindForms[] = {
    {kConsoleViewer, "TConsoleProp"},   {kUserViewer, "TVUserProp"},
    {kOpenGlViewer, "TOpenGlProp"},     {kVegaPrimeViewer, "TVegaPrimeProp"},
    {kGEarthViewer, "TGEarthProp"},     {kOsgViewer, "TOSGProp"},
    {kStkViewer, "TSTKProp"},           {kDelta3DViewer, "TDelta3DProp"},
    {kGlStudioViewer, "TGlStudioViewerProp"}, {kTritonViewer, "TTritonProp"},
    {kQtViewer, "TQtProp"},             {kOstravelViewer, "TOstravelProp"},
    {kSilverLiningViewer, "TSilverLiningProp"},
};

} // namespace

const char* viewerFormOf(int kind)
{
    for (const KindForm& row : kKindForms)
        if (row.kind == kind)
            return row.className;
    return nullptr;
}

QWidget* openViewerProp(ViewerRep* item)
{
    // The tests run left to right: a null item or an item without a viewer gives no class name,
    // just as an unlisted kind does, and the registry is then not asked.
    const char* className = item && item->viewer ? viewerFormOf(item->viewer->kind) : nullptr;
    return className ? DialogRegistry::openProperties(className, item) : nullptr;
}

void showOnViewer(QWidget& form, BWin& item)
{
    auto* viewer = dynamic_cast<ViewerRep*>(&item);
    auto* dialog = dynamic_cast<TViewerProp*>(&form);
    if (!viewer || !dialog)
        return;
    // The viewer is set before the dialog is shown, because activation fills the controls from it;
    // in reverse order they could show the previous viewer.
    dialog->setObject(viewer->viewer);
    dialog->show();
}

void addViewerDialogs(QWidget* owner)
{
    addViewerDialog<TConsoleProp>(owner, "TConsoleProp");
    addViewerDialog<TOSGProp>(owner, "TOSGProp");
    addViewerDialog<TDelta3DProp>(owner, "TDelta3DProp");
    addViewerDialog<TSTKProp>(owner, "TSTKProp");
    addViewerDialog<TGEarthProp>(owner, "TGEarthProp");
    addViewerDialog<TVUserProp>(owner, "TVUserProp");
    addViewerDialog<TOpenGlProp>(owner, "TOpenGlProp");
    addViewerDialog<TVegaPrimeProp>(owner, "TVegaPrimeProp");
    addViewerDialog<TGlStudioViewerProp>(owner, "TGlStudioViewerProp");
    addViewerDialog<TTritonProp>(owner, "TTritonProp");
    addViewerDialog<TSilverLiningProp>(owner, "TSilverLiningProp");
    addViewerDialog<TQtProp>(owner, "TQtProp");
    addViewerDialog<TOstravelProp>(owner, "TOstravelProp");
}
