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

    // The texts and the filter of an object's exchange files.
    struct Exchange {
        const char* filter;
        const char* imported;
        const char* cannotImport;
        const char* exported;
        const char* cannotExport;
    };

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

    using FileAction = std::function<int(const char*)>;
    // The file picked in the shared folder read by the action (1 when read), the outcome told.
    void importFile(const Exchange& texts, const FileAction& read);
    // The file picked, proposed after name, written by the action; the outcome told, a success
    // in the output pane.
    void exportFile(const Exchange& texts, const char* name, const FileAction& write);

private:
    // Bound and the texts storable: the edits applied and the main window refreshed.
    bool store();

    int helpId_;
    int treeType_;
};
