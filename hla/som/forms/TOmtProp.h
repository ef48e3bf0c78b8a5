#pragma once

#include <QDialog>

#include "hla/som/OmtModelEdit.h"

class FileEdit;
class FormRows;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// "OMT Property Window": the HLA manager's object model as a whole. The General page acts on
// the model at once; the Information and Options pages are stored by Close. Every activation
// reloads the pages and shows the first one.
class TOmtProp : public QDialog {
    Q_OBJECT
public:
    explicit TOmtProp(QWidget* parent = nullptr);

    // Shows the form modally, as the start-up form of its class, on its first page.
    void open() override;

    void OnActivate();
    void bt_okClick();
    void bt_clearClick();
    void bt_fom_omtClick();
    void bt_reloadOMTClick();
    void cb_showMomClick();

    QTabWidget* pageCtrl;
    QPushButton* bt_clear;
    QPushButton* bt_fom_omt;
    QPushButton* bt_omt_models;
    QPushButton* bt_OmtSave;
    FileEdit* tf_omtFile;
    QPushButton* bt_reloadOMT;
    QCheckBox* cb_showMom;
    QCheckBox* switches[kOmtSwitchCount];
    QComboBox* cb_automaticResignAction;
    QLineEdit* counts[kOmtCountCount];
    QPushButton* bt_ok;
    QPushButton* bt_help;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildGeneral(FormRows& rows);
    void buildOptions(FormRows& rows);
    void buildInformation(FormRows& rows);
    void buildStatistics(FormRows& rows);
    void showIdentification(const OmtModelFields& fields);
    void showCounts(const OmtModelFields& fields);
    OmtModelFields controls() const;

    OmtModelEditor editor_;
    // The Information page's boxes, in the order of kIdentification.
    QWidget* identification_[13] = {};
};

// Registers "TOmtProp", "TImpOMT" and "TSaveFomDlg", children of the owner.
void addOmtToolDialogs(QWidget* owner);
