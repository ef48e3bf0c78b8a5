#pragma once

#include <QDialog>

#include <initializer_list>

class ColorButton;
class HmiWindow;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TExtendEdit;

// One runtime window of an HMI panel: its name, rectangle, flags, colours and callback code.
// It opens modally on the window it is given.
class THmiWinProp : public QDialog {
    Q_OBJECT
public:
    explicit THmiWinProp(QWidget* parent = nullptr);

    // The start-up form shown modally on the window; nothing for null.
    static void open(HmiWindow* window);

private:
    void copyIn();
    // false, with the field named, when a value cannot be stored; nothing is stored then.
    bool copyOut();
    void btn_OKClick();
    void btn_HelpClick();
    void cb_modalClick();
    void cb_titleBarClick();

    HmiWindow* window_ = nullptr;

    QTabWidget* PageCtrl;
    QCheckBox* cb_disabled;
    QLineEdit* tf_name;
    QLineEdit* tf_x;
    QLineEdit* tf_y;
    QLineEdit* tf_width;
    QLineEdit* tf_height;
    QCheckBox* cb_modal;
    QCheckBox* cb_resizable;
    QCheckBox* cb_borderless;
    QCheckBox* cb_alwaysTop;
    QCheckBox* cb_titleBar;
    QCheckBox* cb_moveable;
    ColorButton* bt_tbColor;
    ColorButton* bt_bkgColor;
    TExtendEdit* Code;
    QPushButton* btn_OK;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;
};

// While locked, the boxes show the state and are greyed; unlocked, they can be used again.
void lockBoxes(bool locked, bool state, std::initializer_list<QCheckBox*> boxes);
