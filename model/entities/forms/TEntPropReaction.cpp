// The Reaction page of the entity dialog: user commands, event callbacks and facts.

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
#include "model/entities/EntRep.h"
#include "model/entities/forms/TEntProp.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr const char* kCommandFilter = "Entity Commands (*.ecmd)";
constexpr const char* kCommandCode =
    "// This code is called at User-Command activation.\n"
    "// To use 'my.command', see EvtData definition in runtime.h\n"
    "// Parameter is stored in char* 'my.command.value'\n\n"
    "  EvtData& my = *(EvtData*)_event->data;\n";
constexpr int kFactEventCode = 6;
constexpr int kStaticValue = 1;
constexpr int kRequestValue = 2;

// A name the event lists may change in place: at most an event name long.
struct EventName {
    explicit EventName(const char* text) { std::snprintf(text_, sizeof text_, "%.*s", int(sizeof text_) - 1, text ? text : ""); }
    char* get() { return text_; }
    char text_[EventCode::kNameSize];
};

QPushButton* button(FormRows& rows, QPushButton* control, const char* name)
{
    auto shown = rows.hinted(rows.named(control, name));
    shown->setAutoDefault(false);
    return shown;
}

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

void TEntProp::buildReaction(FormRows& rows)
{
    ReactPageCtrl = rows.named(new QTabWidget(Events), "ReactPageCtrl");
    (new QVBoxLayout(Events))->addWidget(ReactPageCtrl);
    TabSheet11 = rows.page(ReactPageCtrl, "TabSheet11");
    TabSheet3 = rows.page(ReactPageCtrl, "TabSheet3");
    TabSheet9 = rows.page(ReactPageCtrl, "TabSheet9");
    buildCommands(rows);
    buildCallbacks(rows);
    buildFacts(rows);
    connect(ReactPageCtrl, &QTabWidget::currentChanged, this, &TEntProp::ReactPageCtrlChange);
}

void TEntProp::buildCommands(FormRows& rows)
{
    auto page = new QHBoxLayout(TabSheet11);
    QGroupBox* defined = rows.group("GroupBox7", TabSheet11);
    auto definedLayout = new QVBoxLayout(defined);
    cl_ordList = rows.hinted(rows.named(new QListWidget, "cl_ordList"));
    definedLayout->addWidget(cl_ordList);
    auto listButtons = new QHBoxLayout;
    bt_ordDel = button(rows, new QPushButton(QStringLiteral("X")), "bt_ordDel");
    bt_cmdSort = button(rows, new QPushButton(QStringLiteral("A-Z")), "bt_cmdSort");
    bt_up = button(rows, new QPushButton(QStringLiteral("^")), "bt_up");
    bt_down = button(rows, new QPushButton(QStringLiteral("v")), "bt_down");
    bt_cmd_export = button(rows, rows.captioned(new QPushButton, "bt_cmd_export"), "bt_cmd_export");
    bt_cmd_import = button(rows, rows.captioned(new QPushButton, "bt_cmd_import"), "bt_cmd_import");
    for (QPushButton* shown : {bt_ordDel, bt_cmdSort, bt_up, bt_down, bt_cmd_export, bt_cmd_import})
        listButtons->addWidget(shown);
    definedLayout->addLayout(listButtons);
    page->addWidget(defined);

    QGroupBox* edit = rows.group("GroupBox9", TabSheet11);
    auto grid = new QGridLayout(edit);
    tf_ordName = rows.row(grid, "Label7", new QLineEdit, "tf_ordName");
    tf_ordGroup = rows.row(grid, "sLabel11", new QLineEdit, "tf_ordGroup");
    cb_ordType = rows.row(grid, "Label12", combo(rows, "cb_ordType", {"Nothing", "Mouse Position", "Mouse Selection"}),
                          "cb_ordType");
    // The position page's Label12 holds the table's caption of that key.
    setCaption(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget(), QStringLiteral("Input"));
    cb_ordValue = rows.row(grid, "Label14", combo(rows, "cb_ordValue", {"None", "Static", "Request"}), "cb_ordValue");
    tf_ordData = rows.row(grid, "lb_ordData", new QLineEdit, "tf_ordData");
    lb_ordData = findChild<QLabel*>(QStringLiteral("lb_ordData"));
    tf_ordHint = rows.row(grid, "lb_ordHint", new QLineEdit, "tf_ordHint");
    lb_ordHint = findChild<QLabel*>(QStringLiteral("lb_ordHint"));
    QGroupBox* availability = rows.group("GroupBox4", edit);
    auto offered = new QGridLayout(availability);
    cb_ordMenu = rows.check(offered, "cb_ordMenu");
    cb_ordHWin = rows.check(offered, "cb_ordHWin");
    grid->addWidget(availability, grid->rowCount(), 0, 1, 2);
    bt_ordUpdate = button(rows, new QPushButton(QStringLiteral("OK")), "bt_ordUpdate");
    grid->addWidget(bt_ordUpdate, grid->rowCount(), 1);
    page->addWidget(edit);

    connect(cl_ordList, &QListWidget::itemClicked, this, &TEntProp::selectOrder);
    connect(cl_ordList, &QListWidget::itemChanged, this, &TEntProp::enableOrder);
    connect(bt_ordUpdate, &QPushButton::clicked, this, &TEntProp::bt_ordUpdateClick);
    connect(bt_ordDel, &QPushButton::clicked, this, &TEntProp::bt_ordDelClick);
    connect(bt_cmdSort, &QPushButton::clicked, this, &TEntProp::bt_cmdSortClick);
    connect(bt_up, &QPushButton::clicked, this, [this] { moveOrder(-1); });
    connect(bt_down, &QPushButton::clicked, this, [this] { moveOrder(1); });
    connect(cb_ordValue, &QComboBox::activated, this, &TEntProp::cb_ordValueChange);
    connect(bt_cmd_export, &QPushButton::clicked, this, &TEntProp::bt_cmd_exportClick);
    connect(bt_cmd_import, &QPushButton::clicked, this, &TEntProp::bt_cmd_importClick);
}

void TEntProp::buildCallbacks(FormRows& rows)
{
    auto page = new QHBoxLayout(TabSheet3);
    QGroupBox* list = rows.group("gb_eventlist", TabSheet3);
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

    QGroupBox* code = rows.group("gb_eventcode", TabSheet3);
    auto codeTabs = new QTabWidget(code);
    QWidget* editorSheet = new QWidget;
    codeTabs->addTab(editorSheet, QString());
    EvtSrcCode = rows.named(new TExtendEdit(editorSheet), "EvtSrcCode");
    EvtSrcCode->setCompletion(true);
    (new QVBoxLayout(editorSheet))->addWidget(EvtSrcCode);
    rows.page(codeTabs, "TabSheet8");
    (new QVBoxLayout(code))->addWidget(codeTabs);
    page->addWidget(code, 1);

    connect(pb_EvtAdd, &QPushButton::clicked, this, &TEntProp::pb_EvtAddClick);
    connect(pb_EvtDel, &QPushButton::clicked, this, &TEntProp::pb_EvtDelClick);
    connect(lb_EventList, &QListWidget::itemClicked, this, &TEntProp::lb_EvtListClick);
}

void TEntProp::buildFacts(FormRows& rows)
{
    auto page = new QVBoxLayout(TabSheet9);
    QGroupBox* database = rows.group("GroupBox2", TabSheet9);
    auto grid = new QGridLayout(database);
    tf_fact = rows.row(grid, "Label8", new QLineEdit, "tf_fact");
    cb_factMode = rows.row(grid, "Label10", combo(rows, "cb_factMode", {"Unlimited", "Time Limit"}), "cb_factMode");
    tf_factDuration = rows.row(grid, "lb_duration", new QLineEdit, "tf_factDuration");
    pb_NewFact = button(rows, new QPushButton(QStringLiteral("+")), "pb_NewFact");
    pb_DelFact = button(rows, new QPushButton(QStringLiteral("-")), "pb_DelFact");
    grid->addWidget(pb_NewFact, 0, 2);
    grid->addWidget(pb_DelFact, 0, 3);
    lb_FactList = rows.named(new QListWidget, "lb_FactList");
    grid->addWidget(lb_FactList, grid->rowCount(), 0, 1, 4);
    page->addWidget(database);

    connect(pb_NewFact, &QPushButton::clicked, this, &TEntProp::pb_FctAddClick);
    connect(pb_DelFact, &QPushButton::clicked, this, &TEntProp::pb_FctDelClick);
    connect(lb_FactList, &QListWidget::itemClicked, this, &TEntProp::lb_FctListClick);
}

void TEntProp::loadCommands()
{
    {
        const QSignalBlocker quiet(cl_ordList);
        cl_ordList->clear();
        int row = 0;
        for (OrderRep* order : entity_->orders.items) {
            auto line = new QListWidgetItem(fromLatin1(order->getText()), cl_ordList);
            line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
            line->setCheckState(order->enabled ? Qt::Checked : Qt::Unchecked);
            if (order == curOrder)
                selectRow(cl_ordList, row);
            ++row;
        }
    }
    for (QLineEdit* edit : {tf_ordName, tf_ordGroup, tf_ordData, tf_ordHint})
        edit->clear();
    cb_ordType->setCurrentIndex(0);
    cb_ordValue->setCurrentIndex(0);
    cb_ordMenu->setChecked(true);
    cb_ordHWin->setChecked(true);
    cb_ordValueChange();
}

void TEntProp::selectOrder()
{
    if (!isBound())
        return;
    const int row = cl_ordList->currentRow();
    curOrder = row >= 0 && row < entity_->orders.count() ? entity_->orders.items[row] : nullptr;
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

void TEntProp::enableOrder()
{
    if (!isBound())
        return;
    for (int row = 0; row < cl_ordList->count() && row < entity_->orders.count(); ++row)
        entity_->orders.items[row]->enabled = cl_ordList->item(row)->checkState() == Qt::Checked ? 1 : 0;
}

void TEntProp::cb_ordValueChange()
{
    for (QWidget* control : std::initializer_list<QWidget*>{lb_ordData, tf_ordData, lb_ordHint, tf_ordHint})
        control->setEnabled(false);
    const int kind = cb_ordValue->currentIndex();
    if (kind != kStaticValue && kind != kRequestValue)
        return;
    lb_ordData->setText(fromLatin1(namedText(kind == kStaticValue ? "lb_value" : "lb_defaultValue")));
    lb_ordData->setEnabled(true);
    tf_ordData->setEnabled(true);
    lb_ordHint->setEnabled(kind == kRequestValue);
    tf_ordHint->setEnabled(kind == kRequestValue);
}

void TEntProp::bt_ordUpdateClick()
{
    if (!isBound())
        return;
    std::string name = toLatin1(tf_ordName->text()).toStdString();
    const char* group = strToIdent(toLatin1(tf_ordGroup->text()).constData());
    if (name.empty()) {
        TWarningDlg::ShowWarning("Warning", "Command must have a name!", 1);
        return;
    }
    const bool separator = name == OrderRep::kSeparator;
    if (!separator) {
        name = strToIdent(name.c_str());
        // The command and its callback carry one name, as long as an event name may be.
        if (name.size() >= EventCode::kNameSize) {
            name.resize(EventCode::kNameSize - 1);
            WarnBox::add(("Command name cut to " + name).c_str());
        }
    }
    entity_->orders.set(name.c_str(), group, cb_ordType->currentIndex(), cb_ordValue->currentIndex(),
                        toLatin1(tf_ordData->text()).constData(), toLatin1(tf_ordHint->text()).constData(),
                        cb_ordMenu->isChecked(), cb_ordHWin->isChecked());
    EventName event(name.c_str());
    if (!separator && !entity_->events.find(event.get())) {
        std::string code = kCommandCode;
        entity_->events.add(event.get(), code.data());
    }
    loadCommands();
    loadEventsFacts();
}

void TEntProp::bt_ordDelClick()
{
    if (!isBound())
        return;
    if (curOrder && TQuestionDlg::AskQuestion("", "Remove Command:", curOrder->name) == 1 && isBound() && curOrder) {
        EventName name(curOrder->name);
        if (curOrder->isSeparator()) {
            entity_->orders.remove(curOrder);
        } else {
            if (entity_->events.find(name.get()) == curEvent)
                curEvent = nullptr;
            entity_->events.remove(name.get());
            entity_->orders.removeName(curOrder->name);
        }
        curOrder = nullptr;
    }
    loadCommands();
    loadEventsFacts();
}

void TEntProp::bt_cmdSortClick()
{
    if (!isBound())
        return;
    entity_->orders.sort();
    entity_->events.sort();
    loadCommands();
}

void TEntProp::moveOrder(int step)
{
    if (!isBound())
        return;
    const QList<QListWidgetItem*> selected = cl_ordList->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = cl_ordList->row(selected.first());
    if (!entity_->orders.swap(row, row + step))
        return;
    entity_->events.swap(row, row + step);
    loadCommands();
}

void TEntProp::bt_cmd_exportClick()
{
    if (!isBound())
        return;
    QByteArray path = saveExchangeFile(kCommandFilter, fromLatin1(entity_->name));
    if (path.isEmpty() || !isBound())
        return;
    if (entity_->exportCommands(path.constData()))
        WarnBox::add("Entity Commands exported successfully");
    else
        TErrorDlg::ShowError("", "Cannot Export Entity Commands!", 1);
}

void TEntProp::bt_cmd_importClick()
{
    if (!isBound())
        return;
    QByteArray path = openExchangeFile(kCommandFilter);
    if (path.isEmpty() || !isBound())
        return;
    // The import may replace the commands, events and facts the dialog points at.
    curOrder = nullptr;
    curEvent = nullptr;
    curFact = nullptr;
    if (entity_->importCommands(path.constData()))
        TInformDlg::ShowInform("Importer", "Entity Commands imported successfully", 0);
    else
        TErrorDlg::ShowError("Importer", "Cannot Import Entity Commands!", 1);
    if (MainApp)
        MainApp->requestScenarioNodeRefresh();
    loadEntity();
}

void TEntProp::loadEventsFacts()
{
    {
        const QSignalBlocker quiet(lb_EventList);
        lb_EventList->clear();
        if (!curEvent && entity_->events.count() > 0)
            curEvent = entity_->events.items[0];
        int row = 0;
        for (const EventCode* event : entity_->events.items) {
            lb_EventList->addItem(fromLatin1(event->name));
            if (curEvent && std::strcmp(event->name, curEvent->name) == 0)
                selectRow(lb_EventList, row);
            ++row;
        }
    }
    EvtSrcCode->set(curEvent && curEvent->text ? curEvent->text : "");

    const QSignalBlocker quiet(lb_FactList);
    lb_FactList->clear();
    int row = 0;
    for (const FctObj* fact : entity_->facts.items) {
        lb_FactList->addItem(fact->value != 0 ? QString::asprintf("%s - Brief: %ds", fact->eventName, fact->value)
                                              : QString::asprintf("%s - Unlimited", fact->eventName));
        if (curFact && std::strcmp(fact->eventName, curFact->eventName) == 0)
            selectRow(lb_FactList, row);
        ++row;
    }
}

void TEntProp::storeEventCode()
{
    if (!isBound() || !curEvent)
        return;
    EventName name(curEvent->name);
    QByteArray code = EvtSrcCode->code();
    entity_->events.set(name.get(), code.data());
}

void TEntProp::pb_EvtAddClick()
{
    if (!isBound())
        return;
    EventName name(toLatin1(tf_Event->text()).constData());
    if (!*name.get() || entity_->events.find(name.get()))
        return;
    storeEventCode();
    char empty[] = "";
    curEvent = entity_->events.add(name.get(), empty);
    tf_Event->clear();
    loadEntity();
}

void TEntProp::pb_EvtDelClick()
{
    if (!isBound())
        return;
    if (curEvent && TQuestionDlg::AskQuestion("", "Remove Event:", curEvent->name) == 1 && isBound() && curEvent) {
        EventName name(curEvent->name);
        entity_->orders.removeName(name.get());
        entity_->events.remove(name.get());
        tf_Event->clear();
        curEvent = nullptr;
        curOrder = nullptr;
    }
    loadEntity();
}

void TEntProp::lb_EvtListClick()
{
    if (!isBound())
        return;
    storeEventCode();
    const int row = lb_EventList->currentRow();
    if (row < 0 || row >= entity_->events.count()) {
        curEvent = nullptr;
        return;
    }
    curEvent = entity_->events.items[row];
    tf_Event->setText(fromLatin1(curEvent->name));
    loadEntity();
}

void TEntProp::ReactPageCtrlChange()
{
    if (!isBound())
        return;
    storeEventCode();
    curEvent = nullptr;
    curOrder = nullptr;
    if (ReactPageCtrl->currentWidget() == TabSheet3)
        loadEventsFacts();
}

void TEntProp::pb_FctAddClick()
{
    if (!isBound())
        return;
    EventName name(toLatin1(tf_fact->text()).constData());
    if (!*name.get())
        return;
    const int duration = static_cast<int>(std::strtol(toLatin1(tf_factDuration->text()).constData(), nullptr, 10));
    entity_->facts.set(name.get(), cb_factMode->currentIndex() != 0, duration, kFactEventCode);
    curFact = entity_->facts.find(name.get());
    tf_fact->clear();
    tf_factDuration->clear();
    cb_factMode->setCurrentIndex(0);
    loadEntity();
}

void TEntProp::pb_FctDelClick()
{
    if (!isBound())
        return;
    if (curFact && TQuestionDlg::AskQuestion("", "Remove Fact:", curFact->eventName) == 1 && isBound() && curFact) {
        EventName name(curFact->eventName);
        entity_->facts.remove(name.get());
        curFact = nullptr;
    }
    loadEntity();
}

void TEntProp::lb_FctListClick()
{
    if (!isBound())
        return;
    const int row = lb_FactList->currentRow();
    if (row < 0 || row >= entity_->facts.count()) {
        curFact = nullptr;
        return;
    }
    curFact = entity_->facts.items[row];
    tf_fact->setText(fromLatin1(curFact->eventName));
    cb_factMode->setCurrentIndex(curFact->value != 0 ? 1 : 0);
    tf_factDuration->setText(QString::number(curFact->value));
    loadEntity();
}
