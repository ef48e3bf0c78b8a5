#pragma once

#include <QTimer>
#include <QWidget>

#include <array>

#include "database/MainHooks.h"
#include "launch/HookValues.h"

class BaseBhv;
class EntRep;
class EntScnRep;
class FormRows;
class QGridLayout;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

// The live window on one runtime entity while the simulation runs or is paused: the state the
// simulation publishes in the entity pool, once a second, and the Update buttons that send it
// "_UpdateEnt". The runtime entity keeps the window; closing hides it, and the main window's
// release (or the entity going) lets go of the entity.
class THookEntWin : public QWidget, public Form {
    Q_OBJECT
public:
    static constexpr int kRequester = 1280;
    static constexpr int kHelpContext = 4099;

    explicit THookEntWin(QWidget* owner);
    ~THookEntWin() override;

    // Hides the window, withdraws its map pick, lets go of the entity and is released by the
    // main window.
    void closeForm() override;

    void open(EntScnRep* entity);
    // Brings the controls up to date from the entity: full once per show.
    void refresh(bool full);
    // Ends every edit: the flags cleared, the Update buttons off, the refresher started.
    void resetEdits();
    // The map's release at a pane pixel while this window's pick stands.
    void positionPicked(float x, float y);
    EntScnRep* entity() const { return entity_; }
    // The refresher's tick: a refresh while the simulation runs or is paused, else the window
    // closes.
    void refresherTimer();

    // One row of the Control box: the display, the new value, its unit and its Update button.
    struct ValueRow {
        HookValue value;
        QLineEdit* shown;
        QLineEdit* typed;
        QComboBox* unit;
        QPushButton* update;
        bool editing = false;
    };

    QTabWidget* PageCtrl;
    QWidget* pg_status;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* Unit;
    QGroupBox* GroupBox4;
    QLabel* lb_categ;
    QLabel* lb_type;
    QLabel* lb_force;
    QLabel* lb_health;
    QLabel* lb_damage;
    QLabel* lb_runtime;
    QLabel* lb_ordMess;
    QGroupBox* ControlBox;
    QLineEdit* tf_Spd;
    QLineEdit* tf_Alt;
    QLineEdit* tf_Hdg;
    QLineEdit* tf_Pitch;
    QLineEdit* tf_Roll;
    QLineEdit* tf_SpdT;
    QLineEdit* tf_AltT;
    QLineEdit* tf_HdgT;
    QLineEdit* tf_PitchT;
    QLineEdit* tf_RollT;
    QComboBox* cb_Spd;
    QComboBox* cb_Alt;
    QComboBox* cb_Hdg;
    QComboBox* cb_Pitch;
    QComboBox* cb_Roll;
    QPushButton* bt_Spd;
    QPushButton* bt_Alt;
    QPushButton* bt_Hdg;
    QPushButton* bt_Pitch;
    QPushButton* bt_Roll;
    QLineEdit* tf_PosX;
    QLineEdit* tf_PosY;
    QLabel* lb_PosX;
    QLabel* lb_PosY;
    QComboBox* cb_Pos;
    QPushButton* bt_Pos;
    QPushButton* bt_uPos;
    QCheckBox* cb_hide;
    QCheckBox* cb_plan;
    QCheckBox* cb_track;
    QPushButton* bt_close;
    QPushButton* bt_help;
    QTimer refresher;

    // The Commands, Behaviors and Unit pages (THookEntPages.cpp).
    QListWidget* lb_ordList;
    QPushButton* bt_process;
    QGroupBox* GroupBox2;
    QComboBox* cb_Ename;
    QLineEdit* tf_Edata;
    QPushButton* bt_SendEvent;
    QComboBox* cb_CtrlSelect;
    QListWidget* lb_CtrlRun;
    QListWidget* lb_CtrlOff;
    QPushButton* bt_On2Off;
    QPushButton* bt_Off2On;
    QLabel* lb_unitState;
    QComboBox* cb_unitState;
    QListWidget* umbrList;
    QPushButton* bt_umbrAdd;
    QPushButton* bt_umbrDel;
    QPushButton* bt_makeUnit;
    QPushButton* bt_freeUnit;
    QLabel* lb_umaster;
    QLineEdit* tf_umaster;

    void lb_ordListClick();
    void lb_ordListDblClick();
    void bt_SendEventClick();
    void lb_CtrlRunClick();
    void lb_CtrlOffClick();
    void bt_On2OffClick();
    void bt_Off2OnClick();
    void cb_unitStateChange();
    void umbrListClick();
    void bt_umbrAddClick();
    void bt_umbrDelClick();
    void bt_makeUnitClick();
    void bt_freeUnitClick();
    // The member list and the unit state from the entity's record.
    void fillUnitMembers();

protected:
    void showEvent(QShowEvent* event) override;   // FormShow
    void closeEvent(QCloseEvent* event) override; // FormClose
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStatus(FormRows& rows);
    void buildControl(FormRows& rows);
    ValueRow& addValueRow(FormRows& rows, QGridLayout* grid, HookValue value, const char* suffix);
    bool isExternal() const;
    bool statusShown() const;
    void refreshStatus();
    void showValue(ValueRow& row);
    void cb_PosClick();
    void send(ValueRow& row);
    void bt_PosClick();
    void bt_uPosClick();
    void positionEntered();
    void pushUpdate(int32_t code, float first, float second);
    void cb_hideClick();
    void cb_planClick();
    void cb_trackClick();
    // The entity's slot no longer holds this window.
    void letGo();

    void buildCommands(FormRows& rows);
    void buildBehaviours(FormRows& rows);
    void buildUnit(FormRows& rows);
    // The database entity the runtime entity was made from; none for one made during the run.
    EntRep* databaseEntity() const;
    // The runtime entity, whose behaviours the simulation runs, when it was made from a
    // database entity; else none.
    EntRep* runningEntity() const;
    // The order list and the event names, once per show.
    void fillCommands();
    void refreshBehaviours();
    void refreshUnit();
    // The behaviour of the first selected row of a behaviour list, if it is still listed there.
    BaseBhv* selectedBehaviour(QListWidget* list, bool running) const;
    void pushUnitControl(int32_t code, int32_t value);
    // The message label shows the text.
    void showOrderMessage(const QString& text);
    // The unit's own bookkeeping changed: the runtime tree, the members and the main window.
    void unitChanged();

    EntScnRep* entity_ = nullptr;
    std::array<ValueRow, 5> rows_{};  // in the order of HookValue
    double pickedX_ = 0.0;
    double pickedY_ = 0.0;
    bool positionPicked_ = false;
    bool editingPosition_ = false;
    bool centred_ = false;
};
