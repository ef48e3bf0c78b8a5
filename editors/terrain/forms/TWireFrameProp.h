#pragma once

#include <QDialog>

#include "editors/terrain/WireFrameEditor.h"
#include "editors/terrain/forms/FormActivation.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QToolButton;

// The wire-frame layer of the current scenario, one dialog for the whole run that stays on top:
// the frames' raster texture hidden, the level of detail fixed or automatic, undone by Cancel, a
// hill or a cavity raised at a point picked on the map, and the layer saved to its ".wrf" file.
class TWireFrameProp : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPickRequester = 992;

    explicit TWireFrameProp(QWidget* parent = nullptr);

    // The answer to the map pick: the last mouse position becomes the effect's centre and the
    // form comes back.
    void positionPicked();
    const WireFrameEditor& editor() const { return editor_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void showFields();
    void readFields();
    void onActivate();
    void sb_xymanualClick();

    WireFrameEditor editor_;
    FormActivation activation_;

    QTabWidget* PageControl1;
    QCheckBox* cb_wfTex;
    QCheckBox* cb_wfAutoLod;
    QSlider* tb_wfLod;
    QComboBox* cb_seType;
    QLineEdit* tf_seAlt;
    QLineEdit* tf_seArea;
    QToolButton* sb_xymanual;
    QLabel* lb_seLat;
    QLabel* lb_seLon;
    QPushButton* bt_seApply;
    QPushButton* bt_ok;
    QPushButton* btn_Save;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;
};

// The wire-frame layer dialog becomes a start-up form of the owner.
void addWireFrameDialog(QWidget* owner);
