#pragma once

#include <QDialog>

#include "editors/terrain/ArcInfoEditor.h"

class ColorButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

// How the layers of the current scenario's ArcInfo layer are drawn: which are shown, and for
// the selected (or checked) layers their colour, line size, naming field and flags; it opens
// one layer's shape list and saves the layers to their file. One for the whole run, non-modal.
class TArcinfoProp : public QDialog {
    Q_OBJECT
public:
    explicit TArcinfoProp(QWidget* parent = nullptr);

    // The rows again from the current layers, the settings disabled.
    void onActivate();
    void shapeListClick();
    void shapeListClickCheck();
    void bt_aiLayersClick();
    // The colour chosen in the button's colour dialog: kept only when the user agrees.
    void bt_aiColorClick(int picked);
    void bt_aiUpdateClick();
    void bt_okClick();
    void btn_SaveClick();
    void btn_CancelClick();

    QTabWidget* PageControl1;
    QGroupBox* GroupBox6;
    QListWidget* shapeList;
    QGroupBox* gb_aiProp;
    ColorButton* bt_aiColor;
    QLabel* lb_aiSize;
    QLineEdit* tf_aiSize;
    QLabel* lb_aiNameId;
    QComboBox* cb_aiNameId;
    QCheckBox* cb_showName;
    QCheckBox* cb_filled;
    QCheckBox* cb_select;
    QCheckBox* cb_onlyChecked;
    QToolButton* bt_aiUpdate;
    QPushButton* bt_aiLayers;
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
    // Whether the rows still name the current layers, in order, with their visibility.
    bool rowsCurrent() const;

    ArcInfoEditor editor_;
    bool filling_ = false;
};

// Registers the GIS layer dialog, its shape list and the query window (start-up forms of owner).
void addArcInfoDialogs(QWidget* owner);
