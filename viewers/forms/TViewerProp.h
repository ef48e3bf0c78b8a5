#pragma once

// The frame every viewer kind's configuration dialog shares: the source file with its picker
// and Save As, the Enabled box, the source editor, the description on the Help tab, OK, Apply,
// Cancel and Help. One dialog per kind lives for the whole run and edits the viewer last given
// to setObject; each activation reads the viewer and its files again.

#include <QDialog>

#include <vector>

#include "database/MainHooks.h"
#include "viewers/Viewer.h"

class FileEdit;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QByteArray;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class TExtendEdit;

class TViewerProp : public QDialog, public Form {
    Q_OBJECT
public:
    // The viewer the dialog edits from its next activation; nothing is shown or copied yet.
    void setObject(Viewer* viewer) { viewer_ = viewer; }
    Viewer* object() const { return viewer_; }

    // The description editor's look, the editors unmodified, copyIn, setCodeContext.
    virtual void onActivate();
    // The viewer's fields and files into the controls.
    virtual void copyIn();
    // The controls into the viewer, the modified editors into their files. False, with nothing
    // stored, when a text cannot be stored (shown, naming the field); false too when a file
    // could not be written (shown), its editor keeping the text.
    bool copyOut();
    virtual void setCodeContext();
    void cb_enabledClick();
    // The source editor takes the focus on its tab, the description is repainted on its.
    virtual void pageChange(int index);
    void bt_saveSrcClick();
    virtual void tf_srcBeforeDialog();
    virtual void tf_srcAfterDialog();
    void btn_OKClick();
    void btn_ApplyClick();
    void btn_CancelClick() { close(); }
    void btn_HelpClick();

    void closeForm() override { close(); }
    // An erased viewer lets go of its dialog, which closes without touching it.
    void listsChanged() override;

    QTabWidget* PageCtrl;
    QWidget* Setting;
    QWidget* Source;
    QWidget* Help;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    FileEdit* tf_src;
    QToolButton* bt_saveSrc;
    QGroupBox* GroupBox2;
    QCheckBox* cb_enabled;
    TExtendEdit* SrcCode;
    TExtendEdit* HelpDef;
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

    // The filters of the source picker and of Save As.
    static constexpr const char* kSourceFilter = "C/C++ Files (*.cpp *.c);;All Files (*)";
    static constexpr const char* kSaveFilter = "C/C++ Files (*.cpp *.c);;Header Files (*.h);;All Files (*)";

protected:
    struct Kind {
        const char* section;  // the interface texts' section, the class name without its T
        int helpContext;
        // The folder under the preferences' runtime folder where the pickers start ("/Console";
        // "" the runtime folder itself); null leaves the chooser's default.
        const char* folder;
        // A change of tab focuses the tab's editor.
        bool pageFocus = true;
        const char* sourceFilter = kSourceFilter;
        const char* saveFilter = kSaveFilter;
    };
    TViewerProp(QWidget* parent, const Kind& kind);

    const Kind& kind() const { return kind_; }
    // A new page of the tabs at the index, named and titled as the key says.
    QWidget* insertPage(int index, const char* name);
    // The page into the tabs at the index, named and titled as the key says.
    QWidget* insertPage(int index, QWidget* page, const char* name);
    // A new row of the files group: the label, the file field with its filter and the button
    // with its hint and icon. The field's path must fit when the dialog stores.
    struct FileRow {
        QLabel* label;
        FileEdit* field;
        QToolButton* button;
    };
    FileRow addFileRow(const char* labelName, const char* fieldName, const char* filter, const char* buttonName,
                       int icon);
    // A kind without source editor: the Source page and the Save As button go.
    void dropSourceEditor();
    // The picker's folder for a file field, as the kind says.
    void startInKindFolder(FileEdit* field) const;
    // The name the field's picker chose into the viewer's path field (kViewerPathSize bytes);
    // false, the field showing the path again, when it does not fit (shown). Not refused at
    // once, a name that does not fit stays in the field, unshown.
    bool acceptChosenPath(QLineEdit* field, char* path, bool refuseAtOnce = true);
    // The field's path must fit the viewer's path fields when the dialog stores.
    void addPathField(QLineEdit* field) { pathFields_.push_back(field); }
    // The Save As dialog in the folder of the path, its name proposed; the chosen path, empty
    // when cancelled or refused for its length.
    QByteArray saveAs(const char* path);
    // The editor's text into the path when it holds text and is modified (or always); the
    // failure shown with the path and the editor left modified. False when it failed.
    static bool writeEditor(TExtendEdit* editor, const char* path, bool evenUnmodified = false);
    // The file's whole text into the editor (empty when missing), unmodified.
    static void loadEditor(TExtendEdit* editor, const char* path);
    // The question about a modified editor, "Save modified <what>"; true on Yes.
    static bool askToSave(const TExtendEdit* editor, const char* what);

    // The kind's source and header files from their fields, written when edited; false when a
    // write failed.
    virtual bool storeFiles();
    // The kind's own fields, before the Enabled box.
    virtual void storeOptions() {}
    // The questions about unsaved editors, before the dialog closes.
    virtual void askAboutEdits();

    // Each activation by the user re-reads the viewer.
    bool event(QEvent* event) override;
    void done(int result) override;
    // Shown, the dialog is among the main window's open dialogs.
    void showEvent(QShowEvent* event) override;

    // The Setting page: its groups, then the kind's.
    QVBoxLayout* settingLayout;
    QGridLayout* filesGrid;
    QGridLayout* optionsGrid;

private:
    bool acceptPathLengths() const;
    void storeDescription();
    void storeEnabled();

    Kind kind_;
    Viewer* viewer_ = nullptr;
    std::vector<QLineEdit*> pathFields_;
    // A modal window (question, file or colour dialog) took the activation: its return is no
    // new activation.
    bool skipActivation_ = false;
};
