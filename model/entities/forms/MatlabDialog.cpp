/*
 * Carries the edits of a component dialog into the component. OK and Apply both pass writable
 * before the derived dialog's writeBack, so nothing is stored from an unbound dialog or from texts
 * outside Latin-1. OK closes only after a write-back without errors; otherwise the dialog stays
 * open.
 */
#include "model/entities/forms/MatlabDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include <cstring>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Ui.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "workspace/WorkspaceState.h"

MatlabDialog::MatlabDialog(const char* section, int helpId, int& rememberedPage, const char* errorTitle,
                           QWidget* parent)
    : BehaviourDialog(section, helpId, rememberedPage, parent), errorTitle_(errorTitle)
{
}

DModRep* MatlabDialog::item() const
{
    return static_cast<DModRep*>(object_);
}

bool MatlabDialog::alive() const
{
    if (!object_)
        return false;
    BaseObj* model = object_->ownerModel;
    // The model must still be listed before it is cast and asked for the component.
    return model && database().models.members.hasElem(model) && static_cast<ModelRep*>(model)->contains(object_);
}

void MatlabDialog::markTree()
{
    modelsNodeDirty = 1;
}

bool MatlabDialog::writable()
{
    return isBound() && btn_OK->isEnabled() && acceptLatin1Texts(this);
}

void MatlabDialog::btn_OKClick()
{
    if (!writable() || !writeBack())
        return;
    closing();
    if (MainApp)
        MainApp->refreshAll();
    accept();
}

void MatlabDialog::btn_ApplyClick()
{
    if (!writable())
        return;
    writeBack();
    // Loads the controls again even after an error, so they show what the component now holds.
    fill();
    if (MainApp)
        MainApp->refreshAll();
}

void MatlabDialog::storeName(const QLineEdit* name)
{
    const QByteArray text = toLatin1(name->text());
    if (std::strcmp(text.constData(), item()->name) == 0)
        return;
    item()->rename(text.constData(), 1);
    database().updateScenarios();
}

void MatlabDialog::storeDescription(const TExtendEdit* help)
{
    item()->desc.set(help->code().constData(), Base::defaultDescription());
}

bool MatlabDialog::freeOfErrors()
{
    // The tree is marked before the check, because the write-back may have changed a component
    // that has errors too.
    markTree();
    const char* error = item()->checkErrors();
    if (!error)
        return true;
    TErrorDlg::ShowError(errorTitle_, error, 1);
    return false;
}
