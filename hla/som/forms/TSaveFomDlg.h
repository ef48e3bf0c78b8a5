#pragma once

#include <QDialog>

#include "hla/som/FomSave.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

// "FDD Save": the object model written as a FED 1.3 file or an IEEE 1516 FDD, and the FOM name
// of the HLA definitions.
class TSaveFomDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSaveFomDlg(QWidget* parent = nullptr);

    void OnActivate();
    void btn_okClick();
    void bt_changeFOMClick();
    void setFormatButtons();

    FomSaveTool tool;
    QPushButton* btn_ok;
    QPushButton* btn_cancel;
    QPushButton* btn_help;
    QTabWidget* PageControl1;
    QLineEdit* tf_fddFile;
    QToolButton* bt_changeFOM;
    QLineEdit* tf_fomName;
    QGroupBox* rg_fom;
    QRadioButton* formats[4];

protected:
    void showEvent(QShowEvent* event) override;
};
