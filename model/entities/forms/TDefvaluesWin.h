#pragma once

#include <QDialog>
#include <QTimer>

#include <string>
#include <vector>

#include "database/MainHooks.h"

class BaseBhv;
class BaseObj;
class CIntfcItem;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class UsrInterface;
class ValuesGrid;

// The values of one parameter set in a grid of name and value: the defaults of a data model or
// component, or the values of a behaviour an entity carries, which while the simulation runs
// or is paused are fetched from it and sent to it. A structured value opens a nested window of
// the same kind. The window is the set's window while it is shown.
class TDefvaluesWin : public QDialog, public Form {
    Q_OBJECT
public:
    static constexpr int kHelpId = 4252;
    static constexpr int kTimerMs = 1000;

    explicit TDefvaluesWin(QWidget* parent = nullptr);

    // The set to edit; a parent item makes the window nested in the item's window.
    void setObject(CIntfcItem* parentItem, BaseObj* object, BaseBhv* behaviour, UsrInterface* interface);
    // A new window on the item's nested set, 20 pixels right of and below the opener, shown
    // modally and closed; the parent items of the opener lead to the item.
    static void editNested(QWidget& opener, CIntfcItem& item, BaseObj* object, BaseBhv* behaviour,
                           const std::vector<CIntfcItem*>& openerParents = {});

    void closeForm() override { FormDeactivate(nullptr); }

    void fillClasses();
    void fillValues();
    void commit();
    void requestUpdate();
    void sendToSim();
    // 1 after showing "Value Error!", else 0.
    int checkValues();

    void btn_OKClick();
    void btn_ApplyClick();
    void btn_CancelClick();
    // Without a sender: Apply, then close; the deactivation the window reports changes nothing.
    void FormDeactivate(QObject* sender);
    void bt_updateClick();
    void updateTimerTimer();
    void cb_autoUpdateClick();
    void bt_rebuildClick();
    void bt_clearClick();

    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_help;
    QComboBox* cb_vClass;
    ValuesGrid* vl_bvalues;
    QToolButton* bt_update;
    QLineEdit* tf_infos;
    QCheckBox* cb_autoUpdate;
    QPushButton* bt_rebuild;
    QPushButton* bt_clear;
    QTimer updateTimer;

    UsrInterface* interface() const { return interface_; }
    const std::vector<CIntfcItem*>& parents() const { return parents_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool running() const;
    // false when a value was refused.
    bool apply();
    void cb_vClassChange();

    std::string title_;
    std::string className_;
    BaseObj* object_ = nullptr;
    BaseBhv* behaviour_ = nullptr;
    UsrInterface* interface_ = nullptr;
    bool armed_ = false;
    std::vector<CIntfcItem*> parents_;
};
