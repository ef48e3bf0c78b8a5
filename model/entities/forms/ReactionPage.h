#pragma once

// The Reaction page of the entity and scenario dialogs: the owner's user commands, event
// callbacks and facts. Every command acts on the owner's lists at once.

#include <QObject>

#include <functional>

class EventList;
class FactList;
class FormRows;
class OrderList;
class OrderRep;
struct EventCode;
class FctObj;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;
class TExtendEdit;

// What differs between the owners of the page: the names of its components, its questions,
// the scope of its facts and the code of a new command's callback.
struct ReactionOwner {
    const char* commandsPage;
    const char* callbacksPage;
    const char* factsPage;
    const char* definedGroup;
    const char* editGroup;
    const char* availabilityGroup;
    const char* factsGroup;
    const char* nameLabel;
    const char* groupLabel;
    const char* inputLabel;
    // The input label's caption where its key holds another control's text; null keeps the
    // table's.
    const char* inputCaption;
    const char* valueLabel;
    const char* factLabel;
    const char* modeLabel;
    // The tab around the callback editor; null for none.
    const char* codeSheet;
    // The questions asked before a command, a callback or a fact goes.
    const char* deleteCommand;
    const char* deleteEvent;
    const char* deleteFact;
    int factScope;
    // A fact without a time limit shows an empty duration rather than 0.
    bool emptyZeroDuration;
    const char* commandCode;
};

extern const ReactionOwner kEntityReaction;
extern const ReactionOwner kScenarioReaction;

// The lists of the object the dialog is bound to; all null while it is bound to none.
struct ReactionLists {
    OrderList* orders = nullptr;
    EventList* events = nullptr;
    FactList* facts = nullptr;
};

class ReactionPage : public QObject {
public:
    ReactionPage(const ReactionOwner& owner, QObject* dialog);

    // The pages of the owner's Reaction tab sheet.
    void build(FormRows& rows, QWidget* sheet);

    // The bound object's lists.
    std::function<ReactionLists()> lists;
    // Refills the whole dialog.
    std::function<void()> refill;
    // Runs after the parameter kind's fields were set.
    std::function<void()> afterValueChange;

    // No current command, callback or fact.
    void clearCurrent();
    void loadCommands();
    void loadEventsFacts();
    // The code shown for the current callback becomes its code.
    void storeEventCode();

    QTabWidget* ReactPageCtrl;
    QWidget* commandsPage;
    QWidget* callbacksPage;
    QWidget* factsPage;
    // The row of the command list's buttons, which an owner may extend.
    QHBoxLayout* listButtons;
    QListWidget* cl_ordList;
    QPushButton* bt_ordDel;
    QPushButton* bt_cmdSort;
    QPushButton* bt_up;
    QPushButton* bt_down;
    QLineEdit* tf_ordName;
    QLineEdit* tf_ordGroup;
    QComboBox* cb_ordType;
    QComboBox* cb_ordValue;
    QLabel* lb_ordData;
    QLineEdit* tf_ordData;
    QLabel* lb_ordHint;
    QLineEdit* tf_ordHint;
    QCheckBox* cb_ordMenu;
    QCheckBox* cb_ordHWin;
    QPushButton* bt_ordUpdate;
    QLineEdit* tf_Event;
    QPushButton* pb_EvtAdd;
    QPushButton* pb_EvtDel;
    QListWidget* lb_EventList;
    TExtendEdit* EvtSrcCode;
    QLineEdit* tf_fact;
    QComboBox* cb_factMode;
    QLineEdit* tf_factDuration;
    QPushButton* pb_NewFact;
    QPushButton* pb_DelFact;
    QListWidget* lb_FactList;

private:
    void buildCommands(FormRows& rows);
    void buildCallbacks(FormRows& rows);
    void buildFacts(FormRows& rows);
    void selectOrder();
    void enableOrder();
    void cb_ordValueChange();
    void bt_ordUpdateClick();
    void bt_ordDelClick();
    void bt_cmdSortClick();
    void moveOrder(int step);
    void pb_EvtAddClick();
    void pb_EvtDelClick();
    void lb_EvtListClick();
    void ReactPageCtrlChange();
    void pb_FctAddClick();
    void pb_FctDelClick();
    void lb_FctListClick();

    const ReactionOwner& owner_;
    OrderRep* curOrder = nullptr;
    EventCode* curEvent = nullptr;
    FctObj* curFact = nullptr;
};
