/*
 * Runs dialogs modally, or rejects them unseen in an unattended run. One installed script is
 * shared by the whole program, so nested ScriptedModals must end in reverse order for each to put
 * back the right one.
 */
#include "core/forms/ModalRunner.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <cstdio>

#include "core/GuiLog.h"
#include "core/Ui.h"

namespace {

ModalScript& installedScript()
{
    static ModalScript script;
    return script;
}

} // namespace

int runModal(QDialog& dialog)
{
    // No user watches: the window is not shown, as if it were closed at once.
    if (unattended) {
        const QByteArray title = dialog.windowTitle().toLatin1();
        guiLogPrintf("Not shown: %s\n", title.constData());
        std::fprintf(stderr, "Not shown: %s\n", title.constData());
        return QDialog::Rejected;
    }
    if (ModalScript script = installedScript()) {
        QPointer<QDialog> shown(&dialog);
        // The zero timer fires once exec runs its event loop. The script is captured by copy, so a
        // later installation does not affect this dialog.
        QTimer::singleShot(0, &dialog, [shown, script] {
            if (shown)
                script(*shown);
        });
    }
    return dialog.exec();
}

ScriptedModals::ScriptedModals(ModalScript script) : previous_(std::move(installedScript()))
{
    installedScript() = std::move(script);
}

ScriptedModals::~ScriptedModals()
{
    installedScript() = std::move(previous_);
}
