#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class Sprite;
class SpriteMgr;

// "Sprites": the sprites of the current sprite manager in drawing order; creates one by name,
// deletes, moves, opens, imports and exports them through the plug-in.
class TSpriteProp : public QDialog {
    Q_OBJECT
public:
    explicit TSpriteProp(QWidget* parent = nullptr);

    // Shows the dialog modally on the current sprite manager; nothing without one.
    void run();
    // Refills the list.
    void Update();

    void onActivate();
    void lb_sptClick();
    void bt_feaNewClick();
    void bt_propClick();
    void bt_delClick();
    void bt_upClick();
    void bt_downClick();
    void bt_importClick();
    void bt_exportClick();
    void Button1Click();
    void bt_helpClick();

    Sprite* current = nullptr;

    QGroupBox* gb_feature;
    QListWidget* lb_spt;
    QLineEdit* tf_sptName;
    QPushButton* bt_feaNew;
    QPushButton* bt_prop;
    QPushButton* bt_del;
    QPushButton* bt_up;
    QPushButton* bt_down;
    QPushButton* bt_import;
    QPushButton* bt_export;
    QPushButton* bt_help;
    QPushButton* Button1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static SpriteMgr* manager();
    // The selectable buttons on or off.
    void enableSelected(bool on);
};
