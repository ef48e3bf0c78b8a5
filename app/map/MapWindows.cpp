// The small windows around the map: the overview, the vertical view's properties, the altitude
// scale variator and the coordinate converter.

#include <QPointer>
#include <QToolBar>

#include "app/shell/TMainApp.h"
#include "map/forms/TCoordConverter.h"
#include "map/forms/TOverview.h"
#include "map/forms/TVScaleSlct.h"
#include "map/forms/TVertViewProp.h"

// Each form is registered under a name, and the functions below look it up by that same string; a
// name changed here alone would leave them without a form.
void TMainApp::addMapWindows()
{
    DialogRegistry::addStartupForm("TOverview", DialogRegistry::childForm<TOverview>(this));
    DialogRegistry::addStartupForm("TVScaleSlct", DialogRegistry::childForm<TVScaleSlct>(this));
    DialogRegistry::addStartupForm("TCoordConverter", DialogRegistry::childForm<TCoordConverter>(this));
    const DialogRegistry::StartupForm vertView = DialogRegistry::childForm<TVertViewProp>(this);
    // The vertical view's factory is wrapped so that whoever asks for the form gets it with its
    // release hook already in place.
    DialogRegistry::addStartupForm("TVertViewProp", [this, vertView]() -> QDialog* {
        auto* form = static_cast<TVertViewProp*>(vertView());
        // A hook already set is kept, so calling the factory again on the same form changes
        // nothing. The QPointer turns null when the main window is destroyed, and a late call then
        // does nothing.
        if (form && !form->releaseSightTools)
            form->releaseSightTools = [main = QPointer<TMainApp>(this)] {
                if (!main)
                    return;
                main->setVerticalView(0);
                for (const char* tool : {"sl_slos", "sl_saos"})
                    main->releaseToolButton(main->TB_Scn, tool);
                main->MapArea->setCursor(Qt::ArrowCursor);
            };
        return form;
    });
}

void TMainApp::showVertViewProp(bool shown)
{
    // Without a form, both showing and hiding do nothing.
    QDialog* form = DialogRegistry::startupFormOf("TVertViewProp");
    if (!form)
        return;
    if (!shown) {
        form->hide();
        return;
    }
    form->show();
    form->raise();
}

void TMainApp::MM_CConverterClick(QObject*)
{
    if (QDialog* converter = DialogRegistry::startupFormOf("TCoordConverter")) {
        converter->show();
        converter->raise();
        converter->activateWindow();
    }
}
