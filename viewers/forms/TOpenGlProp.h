#pragma once

#include "viewers/forms/TViewerProp.h"

class ColorButton;

// The OpenGL viewer's dialog: what the user may do in the window, its size and background.
class TOpenGlProp final : public TViewerProp {
    Q_OBJECT
public:
    explicit TOpenGlProp(QWidget* parent = nullptr);

    void copyIn() override;

    QCheckBox* cb_can_move;
    QCheckBox* cb_can_zoom;
    QCheckBox* cb_ent_move;
    QGroupBox* GroupBox3;
    ColorButton* bt_bkg;
    QLabel* lb_winsize;
    QLineEdit* tf_width;
    QLabel* Label3;
    QLineEdit* tf_height;

protected:
    void storeOptions() override;
};

// The number the leading decimal digits of the text form; 0 when there are none or it is too
// large for 32 bits.
int leadingNumber(const QString& text);
