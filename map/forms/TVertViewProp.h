#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDown;

// "Vertical View Properties": the altitude range of the vertical view (the scale panel of the
// map's drawing object) and the terrain's ground sampling. It stays on top beside the
// line-of-sight tool; "Close" ends that tool.
class TVertViewProp : public QDialog {
    Q_OBJECT
public:
    explicit TVertViewProp(QWidget* parent = nullptr);

    // The main window's part of "Close": the vertical view off, the sight tools released and
    // the map's cursor back to the default.
    std::function<void()> releaseSightTools;

    void bt_applyClick();
    void bt_cancelClick();

    QLabel* lb_maxalt;
    QLineEdit* maxalt;
    UpDown* bt_ud_max;
    QLabel* lb_minalt;
    QLineEdit* minalt;
    UpDown* bt_up_min;
    QLabel* lb_curalt;
    QLineEdit* curalt;
    QLabel* lb_sample;
    QLineEdit* sample;
    QCheckBox* cb_profile;
    QPushButton* bt_apply;
    QPushButton* bt_cancel;
    QPushButton* bt_help;

protected:
    bool event(QEvent* event) override;

private:
    void onActivate();
    void bt_ud_maxClick();
    void bt_up_minClick();
    void cb_profileClick();
};
