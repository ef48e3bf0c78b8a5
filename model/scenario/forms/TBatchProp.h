#pragma once

#include "database/forms/BoundDialog.h"

class BatchRep;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TExtendEdit;

// The properties of one batch run: its name, starting flag, number of runs, scenario, exit
// condition, members, initialization callback, runtime code and description. Apply renames the
// batch, makes it the starting batch (or leaves the list without one) and walks the chain again.
class TBatchProp : public BoundDialog {
    Q_OBJECT
public:
    explicit TBatchProp(QWidget* parent = nullptr);

    // The page last shown in any batch dialog; -1 until the first page change.
    static int rememberedPage;

    // Called without a sender (the main window closing its dialogs): applies and closes. The
    // user switching to another window leaves the edits pending.
    void FormDeactivate(QObject* sender);
    void closeForm() override { FormDeactivate(nullptr); }

    void btn_okClick();
    void btn_ApplyClick();

    QTabWidget* PageCtrl;
    QCheckBox* cb_disabled;
    QCheckBox* cb_start;
    QLineEdit* tf_name;
    QLineEdit* tf_runs;
    TExtendEdit* ExitDef;
    QComboBox* cb_scnlist;
    TExtendEdit* VarDef;
    TExtendEdit* InitDef;
    TExtendEdit* CodeDef;
    TExtendEdit* HelpDef;
    QPushButton* btn_ok;
    QPushButton* btn_Apply;
    QPushButton* btn_cancel;
    QPushButton* btn_help;

protected:
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void apply() override;
    void unbound() override { batch_ = nullptr; }

private:
    // The batch's fields into the controls, and back in the order of the dialog's Apply.
    void fromObject();
    void toObject();

    BatchRep* batch_ = nullptr;
};

// Makes TBatchProp the dialog the registry opens for a batch.
void addBatchDialog();
