#pragma once

#include <QDialog>

#include "editors/terrain/OpenFltEditor.h"

class ColorButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QToolButton;

// The records of the current scenario's OpenFlight layer, one window for the whole run, shown
// non-modally: which are drawn, their drawing settings, an offset for the checked ones, their
// headers and the save of the layer as an ".opf" file.
class TOpenFltProp : public QDialog {
    Q_OBJECT
public:
    explicit TOpenFltProp(QWidget* parent = nullptr);

    void cl_layersClick();
    void cl_layersClickCheck();
    void cl_layersDblClick();
    void bt_allClick() { marksClick(OpenFltEditor::Marks::all); }
    void bt_noneClick() { marksClick(OpenFltEditor::Marks::none); }
    void bt_invertClick() { marksClick(OpenFltEditor::Marks::invert); }
    void bt_filterClick();
    void bt_ofUpdateClick();
    void bt_okClick();
    void btn_SaveClick();

    QTabWidget* PageControl1;
    QListWidget* cl_layers;
    QPushButton* bt_all;
    QPushButton* bt_none;
    QPushButton* bt_invert;
    QLineEdit* tf_filter;
    QPushButton* bt_filter;
    ColorButton* bt_ofColor;
    QLabel* lb_ofSize;
    QLineEdit* tf_ofSize;
    QCheckBox* cb_filled;
    QCheckBox* cb_dbox;
    QCheckBox* cb_autocolor;
    QCheckBox* cb_onlyChecked;
    QToolButton* bt_ofUpdate;
    QToolButton* bt_prop;
    QLabel* lb_ofs;
    QLineEdit* tf_ofsx;
    QLineEdit* tf_ofsy;
    QPushButton* bt_ok;
    QPushButton* btn_Save;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The filter and the offsets cleared, their state shown and the list filled.
    void activate();
    // The offsets enabled when they can move the records.
    void showMovable();
    void fillList();
    // The rows' marks and selection from the list, and back.
    void readRows();
    void showRows();
    // False when a row had lost its record: the list is then filled again.
    bool rowsCurrent();
    void setSettingsEnabled(bool enabled);
    void marksClick(OpenFltEditor::Marks marks);
    void colorChosen(int color);

    OpenFltEditor editor_;
    // The button's colour before a choice, kept when the choice is not confirmed.
    int colorBefore_ = 0;
};

// Registers the OpenFlight layer dialog and the header window as start-up forms of owner.
void addOpenFltDialogs(QWidget* owner);
