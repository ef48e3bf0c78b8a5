#pragma once

#include <QDialog>

class FileEdit;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
struct MatlabSettings;

// "Matlab Settings": the MATLAB settings of the database's models (the installation folder,
// the compiler, the M-files' folder, the library's name, "Compile Later"), and the compiler's
// set-up, test and compile of every M-file.
class TMatlabProp : public QDialog {
    Q_OBJECT
public:
    explicit TMatlabProp(QWidget* parent = nullptr);

    void btn_OKClick();
    void bt_CompDefClick();
    void bt_compileNowClick();
    void bt_checkNowClick();
    void bt_setupClick();

    QTabWidget* PageCtrl;
    QLineEdit* tf_lib;
    FileEdit* tf_mcc;
    FileEdit* tf_appDir;
    FileEdit* tf_funcDir;
    QCheckBox* cb_force_compile;
    QPushButton* bt_compileNow;
    QToolButton* bt_CompDef;
    QPushButton* bt_checkNow;
    QPushButton* bt_setup;
    QPushButton* btn_OK;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void store();
    void updateCompileButton();

    MatlabSettings* settings_ = nullptr;
};
