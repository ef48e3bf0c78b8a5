#pragma once

#include "model/entities/forms/MatlabDialog.h"

class FileEdit;
class MFilRep;

// "M-File Settings": the properties of an M-file component: its name, its M-file (chosen,
// edited in place, saved, opened with the desktop's editor), its interface definition, its
// help text and its two flags.
class TMFileProp : public MatlabDialog {
    Q_OBJECT
public:
    explicit TMFileProp(QWidget* parent = nullptr);

    static int rememberedPage;

    void bt_saveClick();
    void bt_editClick();
    void bt_refreshClick();
    void tf_mfileAfterDialog();

    QTabWidget* PageCtrl;
    QLineEdit* tf_Name;
    QLineEdit* tf_Model;
    FileEdit* tf_mfile;
    QCheckBox* cb_matlab_only;
    QCheckBox* cb_disabled;
    QLabel* lb_funcDef;
    TExtendEdit* SrcCode;
    TExtendEdit* VarDef;
    TExtendEdit* HelpDef;
    QToolButton* bt_save;
    QToolButton* bt_edit;
    QToolButton* bt_refresh;

protected:
    int editedType() const override;
    void fill() override;
    bool writeBack() override;
    void closing() override;
    void setEditorContexts() override;
    TExtendEdit* pageEditor(int page) const override;
    TExtendEdit* helpEditor() const override { return HelpDef; }

private:
    MFilRep* component() const;
    // The editors shown again from the component, its interface parsed; nothing modified.
    void refreshEditors();
    // Writes the M-file's text to the path; false, told, when it cannot be written.
    bool saveMFile(const char* path);
    // A change of the M-file makes a compile pending when "Compile Later" is on.
    static void countChange();
};
