#pragma once

#include "database/forms/BoundDialog.h"

class FileEdit;
class GlStRep;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class RateControls;
class TExtendEdit;

// The properties of a GL Studio component: its name, design file and source folder, rate and
// flags, the declarations, the user's init, runtime and clean code and the description; it shows
// what the design holds, opens the design and regenerates and re-reads the application. One
// window per component, reused while open.
class TGlStudioProp : public BoundDialog {
    Q_OBJECT
public:
    explicit TGlStudioProp(QWidget* parent = nullptr);

    GlStRep* component() const { return component_; }

    void tf_DesignAfterDialog();
    void tf_PathAfterDialog();
    void bt_editClick();
    void bt_refreshClick();
    void btn_OKClick();
    void btn_ApplyClick();
    void btn_HelpClick();
    void PageCtrlChange();
    void SourceCtrlChange();
    // Without a sender: applies and closes. The user switching windows changes nothing.
    void FormDeactivate(QObject* sender);

    QTabWidget* PageCtrl;
    QWidget* General;
    QWidget* TabSheet2;
    QWidget* Interface;
    QWidget* Help;
    QLineEdit* tf_Name;
    FileEdit* tf_Design;
    FileEdit* tf_Path;
    QToolButton* bt_edit;
    QToolButton* bt_refresh;
    QCheckBox* cb_disabled;
    QCheckBox* cb_gencode;
    QListWidget* lb_submodels;
    RateControls* rate;
    QListWidget* lb_propy;
    QListWidget* lb_callb;
    QTabWidget* SourceCtrl;
    TExtendEdit* VarDef;
    TExtendEdit* InitCode;
    TExtendEdit* RuntimeCode;
    TExtendEdit* CleanCode;
    TExtendEdit* HelpDef;
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    // FormShow: the current attachment's GL Studio component, else the form closes.
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void apply() override { applyEdits(); }
    void unbound() override { component_ = nullptr; }

private:
    void buildGeneral(QWidget* page);
    void buildInterface(QWidget* page);
    void buildCode(QWidget* page);
    void fromObject();
    // The edits into the component; false when it then reports an error, which is shown.
    bool applyEdits();

    GlStRep* component_ = nullptr;
};
