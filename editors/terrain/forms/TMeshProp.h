#pragma once

#include <QDialog>

#include "editors/terrain/MeshEditor.h"

class FormRows;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TExtendEdit;

// The properties of one path-finding mesh, the dialog's current mesh: its kind, name,
// resolution, options, walls, cost function and description. Its buttons build, resample,
// clear, free, export and import the mesh's grid at once; OK needs a built grid.
class TMeshProp : public QDialog {
    Q_OBJECT
public:
    explicit TMeshProp(QWidget* parent = nullptr);

    // The mesh the next showing edits.
    static void setCurrent(MeshRep* mesh);
    // The same, then the start-up form shown non-modally and brought to the front.
    static void open(MeshRep* mesh);
    // 1 after OK succeeded, 0 after Cancel or a refused OK.
    int accepted() const { return editor_.accepted; }

    void PageCtrlChange();
    void tf_samplingChange();
    void cb_mtypeChange();
    void cb_hideAtDesignClick();
    void cb_lockedClick();
    void bt_createClick();
    void bt_resampleClick();
    void bt_clearClick();
    void bt_deleteClick();
    void bt_wallApplyClick();
    void bt_exportClick();
    void bt_importClick();
    void bt_okClick();
    void bt_cancelClick();

    QTabWidget* PageCtrl;
    QComboBox* cb_mtype;
    QLineEdit* tf_name;
    QLineEdit* tf_sampling;
    QLabel* lb_size;
    QLabel* lb_cells;
    QPushButton* bt_create;
    QPushButton* bt_clear;
    QPushButton* bt_resample;
    QPushButton* bt_delete;
    QPushButton* bt_import;
    QPushButton* bt_export;
    QCheckBox* cb_hideAtDesign;
    QCheckBox* cb_hideAtRuntime;
    QCheckBox* cb_locked;
    QCheckBox* cb_grid;
    QLabel* lb_awall;
    QLineEdit* tf_awall;
    QLabel* ut_awall;
    QLabel* lb_wallc;
    QLineEdit* tf_wallc;
    QLabel* ut_wallc;
    QPushButton* bt_wallApply;
    TExtendEdit* CostFunc;
    TExtendEdit* HelpDef;
    QPushButton* bt_ok;
    QPushButton* bt_cancel;
    QPushButton* bt_help;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int code) override;
    // Escape and the window's close button cancel.
    void reject() override;

private:
    void makeGeneralPage(FormRows& rows);
    // The controls into the editor's fields, and back.
    void readFields();
    void showFields();
    void showSize();
    void updateEnabledState();
    // Reads the controls, runs the action, shows the fields again.
    template <class Action>
    void act(Action action);

    MeshEditor editor_;
};

// Registers the mesh dialog (a start-up form of owner) and has the find window open meshes in it.
void addMeshDialog(QWidget* owner);
