#pragma once

#include <QDialog>
#include <QPointer>

#include <array>

#include "editors/terrain/SvgMapEditor.h"
#include "editors/terrain/forms/FormActivation.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

// Fits the sets of the current scenario's SVG map onto the terrain: shifts and rescales the
// checked sets while the map shows them, counts the current set's shapes, removes its empty or
// outlying shapes, and undoes the shifts and rescales on Cancel. One for the whole run,
// non-modal.
class TSvgMapProp : public QDialog {
    Q_OBJECT
public:
    explicit TSvgMapProp(QWidget* parent = nullptr);

    // Shown from the modal layers dialog: its child while it stays open, so that it takes input.
    void showFrom(QDialog& opener);

    // The rows again from the map, every one checked, with new backups.
    void onActivate();
    void svgListClick();
    void shiftClick(SvgMapEditor::Shift direction);
    void rescaleClick(SvgMapEditor::Rescale which);
    void PageCtrlChange();
    void bt_optimizeClick();
    void bt_pruneTerrainClick();
    void btn_SaveClick();
    void btn_CancelClick();

    const SvgMapEditor& editor() const { return editor_; }

    QTabWidget* PageCtrl;
    QWidget* TabSheet1;
    QWidget* sTabSheet1;
    QGroupBox* GroupBox6;
    QListWidget* svgList;
    QLabel* Label1;
    QLineEdit* tf_offset;
    QToolButton* bt_offsetUp;
    QToolButton* bt_offsetDown;
    QToolButton* bt_offsetLeft;
    QToolButton* bt_offsetRight;
    QLabel* sLabel1;
    QLineEdit* tf_scale;
    QToolButton* bt_heightUp;
    QToolButton* bt_heightDown;
    QToolButton* bt_widthUp;
    QToolButton* bt_widthDown;
    // The "Infos" page's value labels from top to bottom: polygon, polyline, rectangle, circle,
    // ellipse, line, image, path, text.
    std::array<QLabel*, 9> counts{};
    QPushButton* bt_optimize;
    QPushButton* bt_pruneTerrain;
    QPushButton* bt_ok;
    QPushButton* btn_Save;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

    // Every way of closing: the backups are dropped.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<bool> checks() const;
    // Back to the owner's children once the layers dialog closed, shown as it was.
    void comeHome();

    SvgMapEditor editor_;
    FormActivation activation_;
    QPointer<QWidget> home_;
    bool moving_ = false;
};

// Registers the SVG map layer dialog and the projection question (start-up forms of owner).
void addSvgMapDialogs(QWidget* owner);
