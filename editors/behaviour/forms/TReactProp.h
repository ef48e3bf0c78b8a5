#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class ReactRep;
class TExtendEdit;

// The one reaction dialog of the run: edits the current reaction, an event with its names,
// scope and target or a fact with its name, scope and persistence. Shown modally by whoever set
// the current reaction; OK, Apply and Clear All store at once, Cancel and Esc store nothing.
class TReactProp : public QDialog {
    Q_OBJECT
public:
    explicit TReactProp(QWidget* parent = nullptr);

    void fill();
    void store();
    void cb_typeChange();
    void cb_evtScopeChange();
    void fctModeChange();
    void bt_clearClick();

    enum Choice { kChoose, kEvent, kFact, kComms };

    QTabWidget* PageCtrl;
    QComboBox* cb_type;
    QPushButton* bt_clear;
    QTabWidget* Pages;
    QLabel* lb_evtName;
    QLineEdit* tf_evtName;
    QLabel* lb_info1;
    QLabel* lb_evtScope;
    QComboBox* cb_evtScope;
    QLabel* lb_tgt;
    QLineEdit* tf_tgt;
    QLabel* ht_tgt;
    QPushButton* bt_selectEvt;
    QLabel* lb_fctName;
    QLineEdit* tf_fctName;
    QLabel* lb_fctMode;
    QComboBox* cb_fctMode;
    QLabel* lb_fctDuration;
    QLineEdit* tf_fctDuration;
    QLabel* lb_fctScope;
    QComboBox* cb_fctScope;
    QPushButton* bt_selectFact;
    TExtendEdit* HelpDef;
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showEventPage(bool enabled);
    void showFactPage(bool enabled);
    ReactRep* reaction() const;
};
