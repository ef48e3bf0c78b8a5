#pragma once

#include "database/forms/BoundDialog.h"

class BaseObj;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class ReactRep;
class TExtendEdit;

// The frame every behaviour property dialog shares: bound to its object from its show to its
// close, filled on show, stored by Apply and OK, the page last shown remembered for its class,
// OK and Apply only while the object may be written. A stay-on-top window centred on the main
// window.
class BehaviourDialog : public BoundDialog {
    Q_OBJECT
public:
    // The main window closing its dialogs: the dialog closes without storing.
    void closeForm() override;
    // Called without a sender: applies and closes. The user switching to another window (a
    // sender) leaves the edits pending.
    void FormDeactivate(QObject* sender);

    void btn_OKClick();
    void btn_ApplyClick();

    // How a thrown reaction reads: "then Raise Event" or plain "Raise Event".
    enum class Flavour { kThen, kPlain };
    static void showThrowCaption(QLabel* label, QPushButton* button, const ReactRep& reaction, Flavour flavour);
    // Paints the "Disabled" box in the tooltip colour while checked, else in the button colour.
    static void cb_disabledClick(QCheckBox* box);

protected:
    // section: the form's name without its T, which keys its texts and its caption.
    BehaviourDialog(const char* section, int helpId, int& rememberedPage, QWidget* parent);

    // The object the dialog is to show: the current attachment unless the kind says otherwise.
    virtual BaseObj* shownObject() const;
    virtual int editedType() const = 0;
    virtual void fill() = 0;
    virtual void store() = 0;
    // Tells the code editors the classes their code belongs to.
    virtual void setEditorContexts() {}
    // Marks the branch of the environment tree that a store changed.
    virtual void markTree() {}
    // The code editor of a page; null for a page without one.
    virtual TExtendEdit* pageEditor(int) const { return nullptr; }
    // The help editor; null when the dialog has none.
    virtual TExtendEdit* helpEditor() const { return nullptr; }

    // The page control, whose changes the frame follows; called once by the constructor.
    void setPages(QTabWidget* pages);
    // OK and Apply: enabled unless locked.
    void enableStoring(bool locked);
    // A new object: the first page, its whole name selected and focused.
    void nameFirst(QLineEdit* name);
    // Not built yet: the reaction dialog, which would edit the thrown reaction; nothing opens.
    static void editReaction(ReactRep& reaction);
    // Closes the dialogs open on an object that is about to be deleted.
    static void closeDialogsOn(BaseObj& object);

    void showEvent(QShowEvent* event) override;
    void apply() override { store(); }
    void unbound() override { object_ = nullptr; }

    BaseObj* object_ = nullptr;
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

private:
    void pageChange(int index);
    void centreOnMainWindow();

    const char* section_;
    int helpId_;
    int& rememberedPage_;
    QTabWidget* pages_ = nullptr;
};
