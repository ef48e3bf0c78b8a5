#pragma once

#include <QDialog>

#include "editors/terrain/NavChartEditor.h"

class ColorButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

// How the feature classes of the current scenario's navigation charts are drawn: which are
// shown, and for the selected (or checked) classes their colour, size and flags; it saves the
// layer to its file. One for the whole run, non-modal.
class TNavChartProp : public QDialog {
    Q_OBJECT
public:
    explicit TNavChartProp(QWidget* parent = nullptr);

    // The rows again from the current layer, the settings disabled.
    void onActivate();
    void classListClick();
    void classListClickCheck();
    // The colour chosen in the button's colour dialog: kept only when the user agrees.
    void bt_shpColorClick(int picked);
    void bt_shpUpdateClick();
    void bt_okClick();
    void btn_SaveClick();
    void btn_CancelClick();

    QTabWidget* PageControl1;
    QGroupBox* GroupBox6;
    QListWidget* classList;
    QGroupBox* gb_aiProp;
    ColorButton* bt_shpColor;
    QLabel* lb_shpSize;
    QLineEdit* tf_shpSize;
    QCheckBox* cb_showName;
    QCheckBox* cb_filled;
    QCheckBox* cb_onlyChecked;
    QToolButton* bt_shpUpdate;
    QPushButton* bt_ok;
    QPushButton* btn_Save;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The rows, settings and their enabled state from the editor's fields, and back.
    void showFields();
    void showSettings();
    void readFields();
    void readRows();
    void updateEnabledState();
    // false, with the rows made again, when the layer changed under the rows.
    bool keepRows();

    NavChartEditor editor_;
    bool filling_ = false;
};

// Registers the navigation chart dialog (a start-up form of owner).
void addNavChartDialog(QWidget* owner);
