#pragma once

#include <QDialog>

#include "navigation/rnav/RNavSettingsDialog.h"

class ColorButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "RNav General Settings": how each kind of navigation item shows on the map, one display
// record at a time, and the highlighting of every item of a kind. One for the whole run, not
// modal, on top of its owner.
class TRNavSettingsProp : public QDialog {
    Q_OBJECT
public:
    explicit TRNavSettingsProp(QWidget* parent = nullptr);

    // Keeps the database, resets the highlighting and shows the window.
    void open(RNavDb* database);

    RNavSettingsDialog dialog;
    QLabel* Label8;
    QComboBox* cb_select;
    QGroupBox* gb_display;
    QCheckBox* cb_useBitmap;
    QLineEdit* tf_filename;
    QComboBox* cb_altDraw;
    ColorButton* bt_color;
    QLabel* sLabel1;
    QComboBox* cb_drawMode;
    QGroupBox* gb_scaling;
    QLabel* lb_symbZoom;
    QLabel* lb_from1;
    QLineEdit* tf_zoomMin;
    QLabel* lb_to1;
    QLineEdit* tf_zoomMax;
    QLabel* lb_symbScale;
    QLabel* lb_from2;
    QLineEdit* tf_scaleMin;
    QLabel* lb_to2;
    QLineEdit* tf_scaleMax;
    QGroupBox* GroupBox1;
    QLabel* sLabel2;
    QComboBox* cb_textMode;
    QLabel* lb_textZoom;
    QLineEdit* tf_textZoom;
    QLabel* lb_font_color;
    ColorButton* bt_font_color;
    QCheckBox* cb_stroked;
    QLabel* lb_font_line;
    QLineEdit* tf_font_line;
    QLabel* lb_font_size;
    QLineEdit* tf_font_size;
    QPushButton* bt_hightlight;
    QPushButton* bt_save;
    QPushButton* bt_apply;
    QPushButton* bt_cancel;
    QPushButton* bt_help;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildSymbolRows();
    void buildTextRows();
    // The fields into the controls, and the controls into the fields; false, with the error
    // shown, when a text holds a character the database cannot store.
    void showFields();
    bool takeControls();
    void updateEnabledState();
    void selectChange(int entry);
    void saveClick();
    void applyClick();

    bool filling_ = false;
};

// Makes the window a start-up form of the owner.
void addRNavSettingsDialog(QWidget* owner);
