#pragma once

#include <QDialog>

#include "editors/terrain/AskProjection.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// Asks in which coordinate system a file about to be read is written, and a reference position
// in it. One for the whole run, modal; the fields stay as left from one opening to the next.
class TAskProjection : public QDialog {
    Q_OBJECT
public:
    explicit TAskProjection(QWidget* parent = nullptr);

    // Shows the "Projection" page alone, the answer's kind set to kind and the system chosen by
    // it (another kind keeps the choice), modally; the answer is read from projection() after.
    void open(int page, int kind);
    const WCoord& projection() const { return ask_.projection; }

    void cb_projChange();
    void bt_okClick();

    QTabWidget* PageControl;
    QWidget* TabSheet1;
    QLabel* sLabel15;
    QComboBox* cb_proj;
    QLabel* lb_zone;
    QLineEdit* tf_zone;
    QLabel* lb_hemi;
    QComboBox* cb_hemi;
    QLabel* lb_x;
    QLineEdit* tf_x;
    QLabel* lb_y;
    QLineEdit* tf_y;
    QPushButton* bt_ok;

private:
    AskProjection ask_;
};
