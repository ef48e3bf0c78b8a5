#pragma once

#include <QDialog>

#include "core/WCoord.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Converter": the current entity's position in the five forms of a world position, for
// reading only. Each choice of form converts the held position further, in place.
class TCoordConverter : public QDialog {
    Q_OBJECT
public:
    explicit TCoordConverter(QWidget* parent = nullptr);

    void cb_coordsChange();

    QComboBox* cb_coords;
    QTabWidget* pg_xyll;
    QLabel* lb_x;
    QLineEdit* tf_x;
    QLabel* lb_y;
    QLineEdit* tf_y;
    QLabel* lb_z;
    QLineEdit* tf_z;
    QLabel* lb_zone;
    QLineEdit* tf_zone;
    QLabel* lb_h;
    QLineEdit* tf_h;
    QPushButton* btn_OK;

    WCoord position;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void showPosition();
};
