/*
 * Puts a ModulesPage right after the source page and refills it after the header and source in
 * copyIn; the page gets a callback to the derived class's setDefaultModules.
 */
#include "viewers/forms/TViewerFilesProp.h"

#include <QTabWidget>

#include "viewers/forms/ModulesPage.h"

TViewerFilesProp::TViewerFilesProp(QWidget* parent, const Kind& kind, const Files& files)
    : TViewerHeaderProp(parent, kind, {files.headerLabel, false, "Header", false})
{
    Modules = new ModulesPage(this, {kind.section, kind.folder, files.moduleFilter, [this] { setDefaultModules(); }});
    insertPage(PageCtrl->indexOf(Source) + 1, Modules, "Modules");
}

void TViewerFilesProp::copyIn()
{
    if (!object())
        return;
    TViewerHeaderProp::copyIn();
    Modules->fill();
}
