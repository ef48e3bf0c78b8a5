#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>
#include <initializer_list>

#include "database/MainHooks.h"

class BWin;
class QHBoxLayout;
class QPushButton;
class QTabWidget;
class TExtendEdit;

// A property dialog bound to one database object from its show until it closes. While bound it
// is the object's window (registered with the main window), so the workspace reuses it for that
// object; closing it closes and unregisters that window.
class BoundDialog : public QDialog, public Form {
    Q_OBJECT
public:
    // The main window closing its dialogs: the edits are applied, then the dialog closes.
    void closeForm() override;
    // Before the user's Close All: a dialog whose controls changed since its fill asks whether
    // to store them, as OK would, or drop them, as Cancel would; false when the user cancels or
    // the store is refused. A dialog that closes storing anyway agrees at once.
    virtual bool settleEdits() { return true; }

    // The editor of a description: its background and half the preferences' font size.
    static void prepareDescription(TExtendEdit* editor);
    // The editor of the code page shown gets the focus back.
    static void refocusShownEditor(QTabWidget* codePages);
    // Help on the left, the others on the right.
    static QHBoxLayout* buttonRow(QPushButton* help, std::initializer_list<QPushButton*> others);

    // The texts and the filter of an object's exchange files.
    struct Exchange {
        const char* filter;
        const char* imported;
        const char* cannotImport;
        const char* exported;
        const char* cannotExport;
        // An import told as an export is: a success in the output pane, a failure untitled.
        bool importToOutput = false;
    };

protected:
    explicit BoundDialog(QWidget* parent);

    // Becomes the window of the object whose window holder is given; false, and nothing is
    // bound, when the object already has a window.
    bool bind(BWin& holder);
    // Bound to an object that is still alive.
    bool isBound() const { return holder_ && alive(); }
    // Ends the binding, the dialog staying open, so that it can be bound to another object.
    void unbind();
    // The bound object lets go of the dialog: the dialog forgets it and closes without touching
    // it.
    void dropObject();
    // The dialog closes as soon as the event loop runs: nothing to show.
    void closeSoon();
    // "<caption of the section's key> (<name>)".
    void showCaption(const char* section, const char* name);
    void centreOnMainWindow();
    // The exchange file the user picks in the data folder's shared folder, as the file system
    // names it; empty when the user picks none. proposed: the file name offered for a save.
    QByteArray openExchangeFile(const char* filter);
    QByteArray saveExchangeFile(const char* filter, const QString& proposed);
    // Tells how an import or an export went.
    static void report(bool done, const char* title, const char* success, const char* failure);
    // A success in the output pane, a failure in an untitled error.
    static void tell(bool done, const char* success, const char* failure);
    // The export of the bound object to the file the user picks in the shared folder, proposing
    // the name: the output pane tells it was written, an error that it was not.
    void exportObject(const char* filter, const char* name, const std::function<int(const char*)>& write,
                      const char* exported, const char* cannotExport);
    using FileAction = std::function<int(const char*)>;
    // The file picked in the shared folder read by the action (1 when read), the outcome told.
    void importFile(const Exchange& texts, const FileAction& read);
    // The file picked, proposed after name, written by the action; the outcome told, a success
    // in the output pane.
    void exportFile(const Exchange& texts, const char* name, const FileAction& write);

    // Whether the bound object is still held by the database: another window may have deleted
    // it, and then its window holder is gone with it.
    virtual bool alive() const = 0;
    // Writes the controls back into the object.
    virtual void apply() = 0;
    // The object goes away with the binding.
    virtual void unbound() = 0;

    // OK, Cancel, Escape and closing the window all end here: the binding ends with the dialog.
    void done(int result) override;

    // The state of the controls as filled, which edits are told from; whether they changed since.
    void keepFilledState();
    bool edited() const;

private:
    BWin* holder_ = nullptr;
    QStringList filledState_;
};
