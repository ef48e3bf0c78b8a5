#pragma once

#include <QDialog>

#include "database/MainHooks.h"
#include "navigation/orbit/OrbitDialog.h"

class Base;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;

// The property window of one orbit, not modal, over the main window: the controls mirror the
// dialog's fields and hand every edit to it.
class TOrbitProp : public QDialog, public Form {
    Q_OBJECT
public:
    explicit TOrbitProp(QWidget* parent = nullptr);
    ~TOrbitProp() override;

    // Binds an orbit and shows the window; another object does nothing.
    void open(Base* object);

    void closeForm() override { close(); }
    void objectReleased() override { dialog.release(); }

    OrbitDialog dialog;
    QTabWidget* pages;
    QLineEdit* tf_name;
    QCheckBox* cb_visible;
    QLineEdit* tf_entity;
    QGroupBox* OrbitalElements;
    QLineEdit* elementFields[6];
    QSlider* tb_meanAnomaly;
    QComboBox* cb_revolCount;
    QComboBox* cb_revolFrom;
    QLabel* lb_error;
    QPlainTextEdit* mm_tle;
    QPushButton* bt_tle2orbit;
    QLineEdit* tf_period;
    QLineEdit* tf_apogee;
    QLineEdit* tf_perigee;
    QLineEdit* tf_semiminor;
    QLineEdit* tf_meanmotion;
    QLineEdit* tf_trueanomaly;
    QComboBox* cb_coordEpoch;
    QLineEdit* tf_coordEpoch;
    QLineEdit* dt_coordEpoch;
    QLineEdit* tm_coordEpoch;
    QPushButton* bt_getScnTime;
    QPushButton* bt_ok;
    QPushButton* bt_apply;
    QPushButton* bt_cancel;
    QPushButton* bt_help;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The fields into the controls, and the controls' texts into the fields.
    void showDialogFields();
    void takeControls();
    void applyClick();

    QWidget* tlePage_;
};

// Makes TOrbitProp the dialog the registry opens for an orbit.
void addOrbitDialog();
