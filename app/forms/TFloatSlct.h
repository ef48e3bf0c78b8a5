#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QSlider;

// The value selector: a track bar over a float, in steps of 1/scale, shown modally. Each move
// sets the float at once and repaints the main window.
class TFloatSlct : public QDialog {
    Q_OBJECT
public:
    explicit TFloatSlct(std::function<void()> repaint, QWidget* parent = nullptr);

    // Edits the float at target between minimum and maximum; false, showing nothing, for a scale
    // of 0 or less.
    bool select(float* target, float value, float scale, float maximum, float minimum);

    // The target becomes position / scale.
    void tb_scaleChange(int position);
    // The position of the value 1.
    void bt_resetClick();
    void bt_closeClick();

    QSlider* tb_scale;
    QLineEdit* tf_value;
    QPushButton* bt_reset;
    QPushButton* bt_close;
    float* target = nullptr;
    float scale = 1.0f;

private:
    void showValue(float value);

    std::function<void()> repaint_;
};
