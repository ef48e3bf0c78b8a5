#include "core/forms/ModalRunner.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace {

ModalScript& installedScript()
{
    static ModalScript script;
    return script;
}

} // namespace

int runModal(QDialog& dialog)
{
    if (ModalScript script = installedScript()) {
        QPointer<QDialog> shown(&dialog);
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
