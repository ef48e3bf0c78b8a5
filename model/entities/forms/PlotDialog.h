#pragma once

#include <functional>

#include "database/forms/BoundDialog.h"
#include "database/BaseObj.h"
#include "database/MainHooks.h"

class QVBoxLayout;

// What the chart, curves and formation dialogs share: OK, Apply, Cancel and Help; Apply and OK
// store the edits and have the main window rebuild the branch of the tree the object is in;
// the deactivation without a sender applies and closes; the exchange files' import and export.
class PlotDialog : public BoundDialog {
    Q_OBJECT
public:
    // Without a sender: applies and closes. The user switching windows (a sender) changes
    // nothing.
    void FormDeactivate(QObject* sender);

    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    // section: the form's texts; treeType: the type whose tree branch a store marks.
    PlotDialog(const char* section, int helpId, int treeType, QWidget* parent);

    // On show: the current attachment when it is of the kind T and has no window yet, now bound
    // to the dialog; null while the dialog is bound, or when the object has another window.
    // Anything else as the attachment closes the dialog.
    template <class T>
    T* bindAttachment()
    {
        if (isBound())
            return nullptr;
        auto* shown = currentAttachment && currentAttachment->type == T::kType ? dynamic_cast<T*>(currentAttachment)
                                                                                : nullptr;
        if (!shown)
            closeSoon();
        return shown && bind(*shown) ? shown : nullptr;
    }
    // The dialog's layout: the pages, then the row of buttons.
    void layOut(QWidget* pages);
    // After Apply has stored the edits.
    virtual void applied() {}

private:
    // Bound and the texts storable: the edits applied and the main window refreshed.
    bool store();

    int helpId_;
    int treeType_;
};
