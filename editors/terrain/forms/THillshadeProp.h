#pragma once

#include <QDialog>

#include "editors/terrain/forms/FormActivation.h"

#include "editors/terrain/HillshadeEditor.h"

class QPushButton;
class QSlider;

// The hill shading of the current scenario's elevation layer, one dialog for the whole run:
// brightness, sun position and sun altitude, each slider stored as it moves.
class THillshadeProp : public QDialog {
    Q_OBJECT
public:
    explicit THillshadeProp(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showSliders();
    void OnActivate();
    void bt_resetClick();

    HillshadeEditor editor_;
    FormActivation activation_;

    QSlider* tb_bright;
    QSlider* tb_position;
    QSlider* tb_altitude;
    QPushButton* bt_close;
    QPushButton* bt_reset;
};
