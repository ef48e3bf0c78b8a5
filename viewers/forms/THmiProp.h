#pragma once

#include <QDialog>

class HmiPanel;
class HmiSprites;
class HmiWindow;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class Sprite;
class TExtendEdit;

// The database's HMI as a whole: the design area, the runtime window and the draw rate, the
// panels, windows and sprites of the current list, the two panel selectors, and the export and
// import of ".hmi" files. It edits the database's HMI each time it is shown.
class THmiProp : public QDialog {
    Q_OBJECT
public:
    explicit THmiProp(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    // However it closes: the sprites follow the design.
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildSettings(QTabWidget* pages);
    QWidget* buildPanels(QTabWidget* pages);
    QWidget* buildRuntime(QTabWidget* pages);
    void connectControls();

    void copyIn();
    // false, with the field named, when a value cannot be stored.
    bool apply();
    void fillLists();
    void fillWindows();
    void fillSprites();
    // The panel, window and sprite commands end with the main window's refresh.
    void repaintMain(bool windowTabs);

    void btn_OKClick();
    void btn_ApplyClick();
    void btn_HelpClick();
    void cb_autowinClick();
    void cb_borderlessClick();
    void cb_fullscreenClick();
    void cb_RunAtClick();
    void lb_panelsClick();
    void lb_windowsClick();
    void lb_spritesClick();
    void bt_spritePropClick();
    void bt_spriteDelClick();
    void bt_backwardClick();
    void bt_forwardClick();
    void bt_delAllSpritesClick();
    void bt_move2winClick();
    void bt_windowDescClick();
    void bt_windowDelClick();
    void bt_delAllWindowsClick();
    void bt_importClick();
    void bt_exportClick();

    HmiSprites* hmi_ = nullptr;
    HmiPanel* panel_ = nullptr;
    HmiWindow* window_ = nullptr;
    Sprite* sprite_ = nullptr;
    int selectedSprites_ = 0;

    QTabWidget* PageCtrl;
    QLineEdit* tf_width;
    QLineEdit* tf_height;
    QCheckBox* cb_canzoom;
    QCheckBox* cb_grid;
    QLineEdit* tf_gsize;
    QCheckBox* cb_disabled;
    QLineEdit* tf_wwidth;
    QLineEdit* tf_wheight;
    QLineEdit* tf_rtwX;
    QLineEdit* tf_rtwY;
    QLineEdit* tf_wname;
    QCheckBox* cb_autowin;
    QCheckBox* cb_resizable;
    QCheckBox* cb_fullscreen;
    QCheckBox* cb_borderless;
    QCheckBox* cb_alwaystop;
    QLineEdit* tf_dskX;
    QLineEdit* tf_dskY;
    QCheckBox* cb_RunAt;
    QComboBox* cb_Freq;
    QCheckBox* cb_fixedFreq;
    QPushButton* bt_import;
    QPushButton* bt_export;
    QListWidget* lb_panels;
    QLineEdit* tf_pName;
    QPushButton* bt_panelDel;
    QPushButton* bt_panelDesc;
    QPushButton* bt_delAllPanels;
    QListWidget* lb_windows;
    QLineEdit* tf_pwName;
    QPushButton* bt_windowDesc;
    QPushButton* bt_windowDel;
    QPushButton* bt_delAllWindows;
    QListWidget* lb_sprites;
    QPushButton* bt_spriteProp;
    QPushButton* bt_spriteDel;
    QPushButton* bt_backward;
    QPushButton* bt_forward;
    QPushButton* bt_delAllSprites;
    QPushButton* bt_move2win;
    QComboBox* cb_windows;
    TExtendEdit* WinCode;
    TExtendEdit* HudCode;
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;
};

// Registers the HMI's two dialogs: "THmiProp" and "THmiWinProp", children of the main window.
void addHmiDialogs(QWidget* mainWindow);
