#pragma once

#include <QDialog>

#include "editors/terrain/RasterEditor.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

// The tiles of the current scenario's raster layer, one window for the whole run, shown
// non-modally: which are drawn, an offset for the checked ones and the save of the set as a
// ".map" file.
class TRasterProp : public QDialog {
    Q_OBJECT
public:
    explicit TRasterProp(QWidget* parent = nullptr);

    void bt_allClick() { marksClick(RasterEditor::Marks::all); }
    void bt_noneClick() { marksClick(RasterEditor::Marks::none); }
    void bt_invertClick() { marksClick(RasterEditor::Marks::invert); }
    void bt_ofUpdateClick();
    void bt_okClick();
    void btn_SaveClick();
    const RasterEditor& editor() const { return editor_; }

    QTabWidget* PageControl1;
    QListWidget* cb_mList;
    QPushButton* bt_all;
    QPushButton* bt_none;
    QPushButton* bt_invert;
    QToolButton* bt_ofUpdate;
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
    void showRows();
    // The rows' marks from the list.
    void readRows();
    // False when a row had lost its tile: the list is then filled again.
    bool rowsCurrent();
    void marksClick(RasterEditor::Marks marks);

    RasterEditor editor_;
};

// Registers the raster map dialog as a start-up form of owner.
void addRasterDialog(QWidget* owner);
