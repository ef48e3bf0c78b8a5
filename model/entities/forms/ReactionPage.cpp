// The Reaction page of the entity and scenario dialogs: user commands, event callbacks and facts.

#include "model/entities/forms/ReactionPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "codeedit/forms/TExtendEdit.h"
#include "core/CodeText.h"
#include "core/NamedText.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "launch/WarnBox.h"
#include "model/behaviour/EventList.h"
#include "model/behaviour/FactList.h"
#include "model/behaviour/OrderList.h"

// The values fill ReactionOwner by position, so a field added to the struct needs its value at the
// same place here and in kScenarioReaction. The caption "Input" replaces the one that the Label12
// key would give.
const ReactionOwner kEntityReaction{
    "TabSheet11", "TabSheet3", "TabSheet9", "GroupBox7", "GroupBox9", "GroupBox4", "GroupBox2",
    "Label7", "sLabel11", "Label12", "Input", "Label14", "Label8", "Label10", "TabSheet8",
    "Remove Command:", "Remove Event:", "Remove Fact:", 6, false,
    "// This code is called at User-Command activation.\n"
    "// To use 'my.command', see EvtData definition in runtime.h\n"
    "// Parameter is stored in char* 'my.command.value'\n\n"
    "  EvtData& my = *(EvtData*)_event->data;\n"};

// The first null keeps the caption of Label46, the second puts the callback editor straight into
// its group without a tab. The flag true makes a fact without a time limit show an empty duration.
const ReactionOwner kScenarioReaction{
    "tab_commands", "tab_callbacks", "tb_facts", "GroupBox21", "GroupBox9", "GroupBox22", "GroupBox2",
    "Label20", "Label21", "Label46", nullptr, "Label47", "Label8", "Label10", nullptr,
    "Delete Command:", "Delete Event:", "Delete Fact:", 7, true,
    "// This code is called at User-Command activation.\n"
    "// To use 'my.command', see EvtData definition in runtime.h\n\n"
    "// Parameter is stored in char* 'my.command.value'\n\n"
    "  EvtData& my = *(EvtData*)_event->data;\n"};

namespace {

// These are the positions of "Static" and "Request" in cb_ordValue, so they must change together
// with the item order given in buildCommands.
constexpr int kStaticValue = 1;
constexpr int kRequestValue = 2;

// A name the event lists may change in place: at most an event name long.
struct EventName {
    // A longer text is cut to kNameSize - 1 characters, which keeps the terminating zero, and null
    // gives an empty name.
    explicit EventName(const char* text) { std::snprintf(text_, sizeof text_, "%.*s", int(sizeof text_) - 1, text ? text : ""); }
    char* get() { return text_; }
    char text_[EventCode::kNameSize];
};

QPushButton* button(FormRows& rows, QPushButton* control, const char* name)
{
    auto shown = rows.hinted(rows.named(control, name));
    // In a dialog, Qt makes push buttons auto-default, so Enter in a line edit could otherwise
    // press one of these.
    shown->setAutoDefault(false);
    return shown;
}

// The position of an item is data: the indexes of cb_ordType and cb_ordValue are stored with a
// command and set again from it, so reordering items would change the meaning of stored commands.
QComboBox* combo(FormRows& rows, const char* name, std::initializer_list<const char*> items)
{
    auto shown = rows.named(new QComboBox, name);
    for (const char* item : items)
        shown->addItem(QString::fromLatin1(item));
    return shown;
}

// The row becomes the list's only selected and current row.
void selectRow(QListWidget* list, int row)
{
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

} // namespace

// The dialog becomes the QObject parent and so deletes this object. The owner table is held by
// reference and must outlive the page.
ReactionPage::ReactionPage(const ReactionOwner& owner, QObject* dialog) : QObject(dialog), owner_(owner) {}

// The widgets exist only after this call, so the load methods must not run before it. The lists
// and refill functions must be set before the user can act, because the handlers call them without
// a test.
void ReactionPage::build(FormRows& rows, QWidget* sheet)
{
    ReactPageCtrl = rows.named(new QTabWidget(sheet), "ReactPageCtrl");
    (new QVBoxLayout(sheet))->addWidget(ReactPageCtrl);
    commandsPage = rows.page(ReactPageCtrl, owner_.commandsPage);
    callbacksPage = rows.page(ReactPageCtrl, owner_.callbacksPage);
    factsPage = rows.page(ReactPageCtrl, owner_.factsPage);
    buildCommands(rows);
    buildCallbacks(rows);
    buildFacts(rows);
    // Connected last, because adding the first tab already emits currentChanged, and the handler
    // needs the finished widgets and the lists function.
    connect(ReactPageCtrl, &QTabWidget::currentChanged, this, &ReactionPage::ReactPageCtrlChange);
}

void ReactionPage::buildCommands(FormRows& rows)
{
    auto page = new QHBoxLayout(commandsPage);
    QGroupBox* defined = rows.group(owner_.definedGroup, commandsPage);
    auto definedLayout = new QVBoxLayout(defined);
    cl_ordList = rows.hinted(rows.named(new QListWidget, "cl_ordList"));
    definedLayout->addWidget(cl_ordList);
    listButtons = new QHBoxLayout;
    bt_ordDel = button(rows, new QPushButton(QStringLiteral("X")), "bt_ordDel");
    bt_cmdSort = button(rows, new QPushButton(QStringLiteral("A-Z")), "bt_cmdSort");
    bt_up = button(rows, new QPushButton(QStringLiteral("^")), "bt_up");
    bt_down = button(rows, new QPushButton(QStringLiteral("v")), "bt_down");
    for (QPushButton* shown : {bt_ordDel, bt_cmdSort, bt_up, bt_down})
        listButtons->addWidget(shown);
    definedLayout->addLayout(listButtons);
    page->addWidget(defined);

    QGroupBox* edit = rows.group(owner_.editGroup, commandsPage);
    auto grid = new QGridLayout(edit);
    tf_ordName = rows.row(grid, owner_.nameLabel, new QLineEdit, "tf_ordName");
    tf_ordGroup = rows.row(grid, owner_.groupLabel, new QLineEdit, "tf_ordGroup");
    cb_ordType = rows.row(grid, owner_.inputLabel,
                          combo(rows, "cb_ordType", {"Nothing", "Mouse Position", "Mouse Selection"}), "cb_ordType");
    // The row just added is the last one and its label is in column 0, so this must run before
    // another row is added.
    if (owner_.inputCaption)
        setCaption(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget(), QString::fromLatin1(owner_.inputCaption));
    cb_ordValue = rows.row(grid, owner_.valueLabel, combo(rows, "cb_ordValue", {"None", "Static", "Request"}),
                           "cb_ordValue");
    tf_ordData = rows.row(grid, "lb_ordData", new QLineEdit, "tf_ordData");
    // The label is kept because cb_ordValueChange changes its caption and enables or disables it.
    lb_ordData = qobject_cast<QLabel*>(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget());
    tf_ordHint = rows.row(grid, "lb_ordHint", new QLineEdit, "tf_ordHint");
    lb_ordHint = qobject_cast<QLabel*>(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget());
    QGroupBox* availability = rows.group(owner_.availabilityGroup, edit);
    auto offered = new QGridLayout(availability);
    cb_ordMenu = rows.check(offered, "cb_ordMenu");
    cb_ordHWin = rows.check(offered, "cb_ordHWin");
    // rowCount() is the number of the next free row, so the group goes below the rows added so
    // far.
    grid->addWidget(availability, grid->rowCount(), 0, 1, 2);
    bt_ordUpdate = button(rows, new QPushButton(QStringLiteral("OK")), "bt_ordUpdate");
    grid->addWidget(bt_ordUpdate, grid->rowCount(), 1);
    page->addWidget(edit);

    connect(cl_ordList, &QListWidget::itemClicked, this, &ReactionPage::selectOrder);
    // Emitted for changes made by code as well as by the user, which is why loadCommands blocks
    // the list's signals while filling it.
    connect(cl_ordList, &QListWidget::itemChanged, this, &ReactionPage::enableOrder);
    connect(bt_ordUpdate, &QPushButton::clicked, this, &ReactionPage::bt_ordUpdateClick);
    connect(bt_ordDel, &QPushButton::clicked, this, &ReactionPage::bt_ordDelClick);
    connect(bt_cmdSort, &QPushButton::clicked, this, &ReactionPage::bt_cmdSortClick);
    connect(bt_up, &QPushButton::clicked, this, [this] { moveOrder(-1); });
    connect(bt_down, &QPushButton::clicked, this, [this] { moveOrder(1); });
    // activated is emitted only for a choice by the user. Code that sets the index has to call
    // cb_ordValueChange itself, as loadCommands and selectOrder do.
    connect(cb_ordValue, &QComboBox::activated, this, &ReactionPage::cb_ordValueChange);
}

void ReactionPage::buildCallbacks(FormRows& rows)
{
    auto page = new QHBoxLayout(callbacksPage);
    QGroupBox* list = rows.group("gb_eventlist", callbacksPage);
    auto listLayout = new QGridLayout(list);
    tf_Event = rows.named(new QLineEdit, "tf_Event");
    pb_EvtAdd = button(rows, new QPushButton(QStringLiteral("+")), "pb_EvtAdd");
    pb_EvtDel = button(rows, new QPushButton(QStringLiteral("-")), "pb_EvtDel");
    lb_EventList = rows.named(new QListWidget, "lb_EventList");
    listLayout->addWidget(tf_Event, 0, 0);
    listLayout->addWidget(pb_EvtAdd, 0, 1);
    listLayout->addWidget(pb_EvtDel, 0, 2);
    listLayout->addWidget(lb_EventList, 1, 0, 1, 3);
    page->addWidget(list);

    QGroupBox* code = rows.group("gb_eventcode", callbacksPage);
    auto codeLayout = new QVBoxLayout(code);
    if (owner_.codeSheet) {
        auto codeTabs = new QTabWidget(code);
        QWidget* editorSheet = rows.page(codeTabs, owner_.codeSheet);
        EvtSrcCode = rows.named(new TExtendEdit(editorSheet), "EvtSrcCode");
        (new QVBoxLayout(editorSheet))->addWidget(EvtSrcCode);
        codeLayout->addWidget(codeTabs);
    } else {
        EvtSrcCode = rows.named(new TExtendEdit(code), "EvtSrcCode");
        codeLayout->addWidget(EvtSrcCode);
    }
    EvtSrcCode->setCompletion(true);
    // The stretch of 1 gives the spare width to the code group rather than to the list of
    // callbacks.
    page->addWidget(code, 1);

    connect(pb_EvtAdd, &QPushButton::clicked, this, &ReactionPage::pb_EvtAddClick);
    connect(pb_EvtDel, &QPushButton::clicked, this, &ReactionPage::pb_EvtDelClick);
    connect(lb_EventList, &QListWidget::itemClicked, this, &ReactionPage::lb_EvtListClick);
}

void ReactionPage::buildFacts(FormRows& rows)
{
    auto page = new QVBoxLayout(factsPage);
    QGroupBox* database = rows.group(owner_.factsGroup, factsPage);
    auto grid = new QGridLayout(database);
    tf_fact = rows.row(grid, owner_.factLabel, new QLineEdit, "tf_fact");
    cb_factMode = rows.row(grid, owner_.modeLabel, combo(rows, "cb_factMode", {"Unlimited", "Time Limit"}),
                           "cb_factMode");
    tf_factDuration = rows.row(grid, "lb_duration", new QLineEdit, "tf_factDuration");
    pb_NewFact = button(rows, new QPushButton(QStringLiteral("+")), "pb_NewFact");
    pb_DelFact = button(rows, new QPushButton(QStringLiteral("-")), "pb_DelFact");
    // Row 0 holds the fact's name, so the two buttons stand beside it in columns 2 and 3, and the
    // list below spans all four columns.
    grid->addWidget(pb_NewFact, 0, 2);
    grid->addWidget(pb_DelFact, 0, 3);
    lb_FactList = rows.named(new QListWidget, "lb_FactList");
    grid->addWidget(lb_FactList, grid->rowCount(), 0, 1, 4);
    page->addWidget(database);

    connect(pb_NewFact, &QPushButton::clicked, this, &ReactionPage::pb_FctAddClick);
    connect(pb_DelFact, &QPushButton::clicked, this, &ReactionPage::pb_FctDelClick);
    connect(lb_FactList, &QListWidget::itemClicked, this, &ReactionPage::lb_FctListClick);
}

// The three pointers refer to entries of the owner's lists and do not own them. They have to be
// dropped before those entries go or the lists of another object are shown.
void ReactionPage::clearCurrent()
{
    curOrder = nullptr;
    curEvent = nullptr;
    curFact = nullptr;
}

// Adds one line for each command in list order, so a row number is also an index into the
// commands. selectOrder, enableOrder and moveOrder depend on that.
void ReactionPage::loadCommands()
{
    const ReactionLists owned = lists();
    if (!owned.orders)
        return;
    {
        // Without the blocker, setting the flags of a new line would run enableOrder, which would
        // store the still unchecked state as the command's enabled flag before that flag is read
        // below.
        const QSignalBlocker quiet(cl_ordList);
        cl_ordList->clear();
        int row = 0;
        for (OrderRep* order : owned.orders->items) {
            auto line = new QListWidgetItem(fromLatin1(order->getText()), cl_ordList);
            line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
            line->setCheckState(order->enabled ? Qt::Checked : Qt::Unchecked);
            // Compared by pointer, so the selection follows the command to its new row after a
            // move.
            if (order == curOrder)
                selectRow(cl_ordList, row);
            ++row;
        }
    }
    // The edits return to the defaults of a new command even when a row stays selected;
    // selectOrder fills them from a command.
    for (QLineEdit* edit : {tf_ordName, tf_ordGroup, tf_ordData, tf_ordHint})
        edit->clear();
    cb_ordType->setCurrentIndex(0);
    cb_ordValue->setCurrentIndex(0);
    cb_ordMenu->setChecked(true);
    cb_ordHWin->setChecked(true);
    cb_ordValueChange();
}

void ReactionPage::selectOrder()
{
    const ReactionLists owned = lists();
    if (!owned.orders)
        return;
    const int row = cl_ordList->currentRow();
    // No current row (-1) or a row past the end leaves no current command, and the edits then keep
    // their contents.
    curOrder = row >= 0 && row < owned.orders->count() ? owned.orders->items[row] : nullptr;
    if (curOrder) {
        tf_ordName->setText(fromLatin1(curOrder->name));
        tf_ordGroup->setText(fromLatin1(curOrder->group ? curOrder->group : ""));
        cb_ordType->setCurrentIndex(curOrder->input);
        cb_ordValue->setCurrentIndex(curOrder->valueKind);
        tf_ordData->setText(fromLatin1(curOrder->data));
        tf_ordHint->setText(fromLatin1(curOrder->hint));
        cb_ordMenu->setChecked(curOrder->menu != 0);
        cb_ordHWin->setChecked(curOrder->hookWindow != 0);
    }
    cb_ordValueChange();
}

void ReactionPage::enableOrder()
{
    const ReactionLists owned = lists();
    if (!owned.orders)
        return;
    // Copies the check marks of all rows instead of finding the changed one. The double bound
    // keeps both accesses in range if the counts differ.
    for (int row = 0; row < cl_ordList->count() && row < owned.orders->count(); ++row)
        owned.orders->items[row]->enabled = cl_ordList->item(row)->checkState() == Qt::Checked ? 1 : 0;
}

void ReactionPage::cb_ordValueChange()
{
    // Everything starts disabled, so "None" needs no case of its own. Index 1 then enables the
    // data edit alone, index 2 the data and the hint.
    for (QWidget* control : std::initializer_list<QWidget*>{lb_ordData, tf_ordData, lb_ordHint, tf_ordHint})
        control->setEnabled(false);
    const int kind = cb_ordValue->currentIndex();
    if (kind == kStaticValue || kind == kRequestValue) {
        // Both kinds share one edit: it holds the fixed value of a "Static" parameter or the
        // default of a "Request" one, and the label says which.
        lb_ordData->setText(fromLatin1(namedText(kind == kStaticValue ? "lb_value" : "lb_defaultValue")));
        lb_ordData->setEnabled(true);
        tf_ordData->setEnabled(true);
        lb_ordHint->setEnabled(kind == kRequestValue);
        tf_ordHint->setEnabled(kind == kRequestValue);
    }
    if (afterValueChange)
        afterValueChange();
}

// Stores the edited command and makes sure that it has a callback of the same name. An empty name
// stops with a warning before anything is changed.
void ReactionPage::bt_ordUpdateClick()
{
    const ReactionLists owned = lists();
    if (!owned.orders)
        return;
    std::string name = toLatin1(tf_ordName->text()).toStdString();
    const char* group = strToIdent(toLatin1(tf_ordGroup->text()).constData());
    if (name.empty()) {
        TWarningDlg::ShowWarning("Warning", "Command must have a name!", 1);
        return;
    }
    // A separator keeps its text as typed and gets no callback.
    const bool separator = name == OrderRep::kSeparator;
    if (!separator) {
        name = strToIdent(name.c_str());
        // The command and its callback carry one name, as long as an event name may be.
        if (name.size() >= EventCode::kNameSize) {
            // A name of exactly kNameSize characters is cut too, since the last place belongs to
            // the terminating zero.
            name.resize(EventCode::kNameSize - 1);
            WarnBox::add(("Command name cut to " + name).c_str());
        }
    }
    owned.orders->set(name.c_str(), group, cb_ordType->currentIndex(), cb_ordValue->currentIndex(),
                      toLatin1(tf_ordData->text()).constData(), toLatin1(tf_ordHint->text()).constData(),
                      cb_ordMenu->isChecked(), cb_ordHWin->isChecked());
    EventName event(name.c_str());
    // A callback that already has this name is left alone, so updating a command does not
    // overwrite its code with the template.
    if (!separator && !owned.events->find(event.get())) {
        // add takes writable text, so it gets a copy and not the constant of the owner table.
        std::string code = owner_.commandCode;
        owned.events->add(event.get(), code.data());
    }
    loadCommands();
    loadEventsFacts();
}

void ReactionPage::bt_ordDelClick()
{
    if (!lists().orders)
        return;
    // The lists and the current command are tested again after the question, because either may
    // have gone by the time it is answered. The answer 1 means delete.
    if (curOrder && TQuestionDlg::AskQuestion("", owner_.deleteCommand, curOrder->name) == 1 && lists().orders &&
        curOrder) {
        const ReactionLists owned = lists();
        EventName name(curOrder->name);
        // A separator is removed by its pointer and has no callback to take along. Any other
        // command goes by name, together with the callback of that name.
        if (curOrder->isSeparator()) {
            owned.orders->remove(curOrder);
        } else {
            // Dropped before the removal, so that loadEventsFacts does not read a removed callback
            // and picks the first one left instead.
            if (owned.events->find(name.get()) == curEvent)
                curEvent = nullptr;
            owned.events->remove(name.get());
            owned.orders->removeName(curOrder->name);
        }
        curOrder = nullptr;
    }
    loadCommands();
    loadEventsFacts();
}

void ReactionPage::bt_cmdSortClick()
{
    const ReactionLists owned = lists();
    if (!owned.orders)
        return;
    owned.orders->sort();
    owned.events->sort();
    loadCommands();
}

// The step is -1 for up and 1 for down. The selected line decides what moves, and without a
// selection nothing happens.
void ReactionPage::moveOrder(int step)
{
    const ReactionLists owned = lists();
    if (!owned.orders)
        return;
    const QList<QListWidgetItem*> selected = cl_ordList->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = cl_ordList->row(selected.first());
    // The target is not checked here: row 0 with step -1 asks for row -1. A false result leaves
    // the lists and the display as they are.
    if (!owned.orders->swap(row, row + step))
        return;
    owned.events->swap(row, row + step);
    loadCommands();
}

void ReactionPage::loadEventsFacts()
{
    const ReactionLists owned = lists();
    if (!owned.events)
        return;
    {
        const QSignalBlocker quiet(lb_EventList);
        lb_EventList->clear();
        // Without a current callback the first one is taken, so the editor shows code whenever the
        // object has any callback.
        if (!curEvent && owned.events->count() > 0)
            curEvent = owned.events->items[0];
        int row = 0;
        for (const EventCode* event : owned.events->items) {
            lb_EventList->addItem(fromLatin1(event->name));
            if (curEvent && std::strcmp(event->name, curEvent->name) == 0)
                selectRow(lb_EventList, row);
            ++row;
        }
    }
    // Replaces the text in the editor, so storeEventCode has to run first wherever typed code must
    // be kept.
    EvtSrcCode->set(curEvent && curEvent->text ? curEvent->text : "");

    const QSignalBlocker quiet(lb_FactList);
    lb_FactList->clear();
    int row = 0;
    for (const FctObj* fact : owned.facts->items) {
        // A value of 30 is shown as "name - Brief: 30s", a value of 0 as "name - Unlimited".
        lb_FactList->addItem(fact->value != 0 ? QString::asprintf("%s - Brief: %ds", fact->eventName, fact->value)
                                              : QString::asprintf("%s - Unlimited", fact->eventName));
        if (curFact && std::strcmp(fact->eventName, curFact->eventName) == 0)
            selectRow(lb_FactList, row);
        ++row;
    }
}

// Must run while the editor still shows the code of curEvent, that is before curEvent changes or
// the editor is refilled; otherwise one callback would get the code of another. Without a current
// callback it does nothing.
void ReactionPage::storeEventCode()
{
    const ReactionLists owned = lists();
    if (!owned.events || !curEvent)
        return;
    EventName name(curEvent->name);
    QByteArray code = EvtSrcCode->code();
    owned.events->set(name.get(), code.data());
}

void ReactionPage::pb_EvtAddClick()
{
    const ReactionLists owned = lists();
    if (!owned.events)
        return;
    EventName name(toLatin1(tf_Event->text()).constData());
    // An empty name or one already in the list is ignored, and the edit keeps its text.
    if (!*name.get() || owned.events->find(name.get()))
        return;
    // curEvent still names the previous callback here, so the typed code goes to the right one
    // before the new callback becomes current.
    storeEventCode();
    char empty[] = "";
    curEvent = owned.events->add(name.get(), empty);
    tf_Event->clear();
    refill();
}

// The counterpart of bt_ordDelClick: commands with the callback's name go as well.
void ReactionPage::pb_EvtDelClick()
{
    if (!lists().events)
        return;
    if (curEvent && TQuestionDlg::AskQuestion("", owner_.deleteEvent, curEvent->name) == 1 && lists().events &&
        curEvent) {
        const ReactionLists owned = lists();
        // Copied because curEvent->name belongs to the callback that is about to be removed.
        EventName name(curEvent->name);
        owned.orders->removeName(name.get());
        owned.events->remove(name.get());
        tf_Event->clear();
        // Both are dropped, since the current command may have been one of those removed by name.
        curEvent = nullptr;
        curOrder = nullptr;
    }
    refill();
}

void ReactionPage::lb_EvtListClick()
{
    const ReactionLists owned = lists();
    if (!owned.events)
        return;
    // Saves the code of the callback being left, before the clicked row replaces curEvent.
    storeEventCode();
    const int row = lb_EventList->currentRow();
    if (row < 0 || row >= owned.events->count()) {
        curEvent = nullptr;
        return;
    }
    curEvent = owned.events->items[row];
    tf_Event->setText(fromLatin1(curEvent->name));
    refill();
}

// Runs after the switch, so currentWidget() is already the new page. The typed code is saved
// first, whichever page is opened.
void ReactionPage::ReactPageCtrlChange()
{
    if (!lists().events)
        return;
    storeEventCode();
    // With no current callback, a later storeEventCode cannot write old editor text back, and
    // loadEventsFacts starts again from the first callback.
    curEvent = nullptr;
    curOrder = nullptr;
    if (ReactPageCtrl->currentWidget() == callbacksPage)
        loadEventsFacts();
}

void ReactionPage::pb_FctAddClick()
{
    const ReactionLists owned = lists();
    if (!owned.facts)
        return;
    EventName name(toLatin1(tf_fact->text()).constData());
    if (!*name.get())
        return;
    // strtol reads the leading digits: "90s" gives 90, while an empty text gives 0.
    const int duration = static_cast<int>(std::strtol(toLatin1(tf_factDuration->text()).constData(), nullptr, 10));
    // The mode is passed as a flag, false for "Unlimited" at index 0 and true for "Time Limit" at
    // index 1.
    owned.facts->set(name.get(), cb_factMode->currentIndex() != 0, duration, owner_.factScope);
    curFact = owned.facts->find(name.get());
    tf_fact->clear();
    tf_factDuration->clear();
    cb_factMode->setCurrentIndex(0);
    refill();
}

void ReactionPage::pb_FctDelClick()
{
    if (!lists().facts)
        return;
    if (curFact && TQuestionDlg::AskQuestion("", owner_.deleteFact, curFact->eventName) == 1 && lists().facts &&
        curFact) {
        // The name is copied because the fact that holds it is being removed.
        EventName name(curFact->eventName);
        lists().facts->remove(name.get());
        curFact = nullptr;
    }
    refill();
}

void ReactionPage::lb_FctListClick()
{
    const ReactionLists owned = lists();
    if (!owned.facts)
        return;
    const int row = lb_FactList->currentRow();
    if (row < 0 || row >= owned.facts->count()) {
        curFact = nullptr;
        return;
    }
    curFact = owned.facts->items[row];
    tf_fact->setText(fromLatin1(curFact->eventName));
    cb_factMode->setCurrentIndex(curFact->value != 0 ? 1 : 0);
    // A value of 30 shows "30". A value of 0 shows an empty edit for a scenario and "0" for an
    // entity.
    tf_factDuration->setText(curFact->value == 0 && owner_.emptyZeroDuration ? QString()
                                                                             : QString::number(curFact->value));
    refill();
}
