// The entity hook window's Commands, Behaviors and Unit pages.

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <vector>

#include "app/shell/DialogRegistry.h"
#include "app/forms/TNameDlg.h"
#include "core/NamedText.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "launch/EntCommandBlock.h"
#include "launch/LinkLayout.h"
#include "launch/RtEvents.h"
#include "launch/forms/THookEntWin.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/TSlctEntList.h"
#include "plugins/RtTree.h"
#include "workspace/InteractionState.h"

namespace {

// Rows carry their key under this role: an order's index on the Commands page, a behaviour's
// address on the Behaviors page, an entity id on the Unit page and in the picker.
constexpr int kDataRole = Qt::UserRole;
// One less than the size, which leaves room for a closing zero. bt_SendEventClick refuses a longer
// name instead of cutting it.
constexpr qsizetype kEventNameMax = qsizetype(evt::kNameSize) - 1;
constexpr qsizetype kParameterMax = qsizetype(EntCommandBlock::kTextSize) - 1;


// One table serves both directions: buildBehaviours fills the box from it and chosenKind searches
// it, so a further kind needs only a further row here.
struct BehaviourKind {
    const char* text;
    int kind;
};
constexpr BehaviourKind kBehaviourKinds[] = {
    {"Logics", BaseBhv::kLogicKind}, {"Knowledge", BaseBhv::kKnowledgeKind}, {"Models", BaseBhv::kModelKind}};

// The kind the box names; Logics while it names none.
int chosenKind(const QComboBox* box)
{
    // The text decides and not the index, because the box is editable: "Models" typed by hand
    // counts even while the index is -1, and a half-typed "Mod" matches nothing and falls through
    // to Logics.
    for (const BehaviourKind& kind : kBehaviourKinds)
        if (box->currentText() == fromLatin1(kind.text))
            return kind.kind;
    return BaseBhv::kLogicKind;
}

QListWidgetItem* addRow(QListWidget* list, const char* text, const QVariant& data)
{
    // An item built with the list as its parent is appended to it and owned by it. The list's
    // clear() deletes the item, so a returned pointer must not be kept across a refill.
    auto* item = new QListWidgetItem(fromLatin1(text), list);
    item->setData(kDataRole, data);
    return item;
}

bool inUnit(const EntScnRep* entity)
{
    // The link and the record must both say so: an entity with a unit pointer but unit id 0, or
    // without a record, counts as free to join.
    return entity->unit && entity->rec && entity->rec->unitId() != 0;
}

// The member of the unit with that id; none when it left.
EntScnRep* memberById(const EntScnRep* unit, int id)
{
    for (EntScnRep* member : unit->members)
        if (member->id == id)
            return member;
    return nullptr;
}

} // namespace

void THookEntWin::buildCommands(FormRows& rows)
{
    lb_ordList = rows.named(new QListWidget(TabSheet1), "lb_ordList");
    lb_ordList->setSelectionMode(QAbstractItemView::SingleSelection);
    bt_process = rows.captioned(new QPushButton(TabSheet1), "bt_process");
    bt_process->setEnabled(false);
    GroupBox2 = rows.group("GroupBox2", TabSheet1);
    auto* events = new QGridLayout(GroupBox2);
    cb_Ename = rows.row(events, "Label20", new QComboBox(GroupBox2), "cb_Ename");
    // Editable, so that an event missing from the entity's own names can still be sent by typing
    // it.
    cb_Ename->setEditable(true);
    tf_Edata = rows.row(events, "Label21", new QLineEdit(GroupBox2), "tf_Edata");
    bt_SendEvent = rows.captioned(new QPushButton(GroupBox2), "bt_SendEvent");
    // rowCount() is the first row below the two fields, and column 1 lines the button up with
    // them.
    events->addWidget(bt_SendEvent, events->rowCount(), 1);

    auto* page = new QVBoxLayout(TabSheet1);
    page->addWidget(rows.label("Label16", TabSheet1));
    auto* orders = new QHBoxLayout;
    orders->addWidget(lb_ordList, 1);
    auto* hints = new QVBoxLayout;
    hints->addWidget(rows.label("Label17", TabSheet1));
    hints->addWidget(rows.label("Label19", TabSheet1));
    hints->addWidget(bt_process);
    hints->addStretch(1);
    orders->addLayout(hints);
    page->addLayout(orders, 1);
    // The constructor has to create this label before it calls buildCommands, since the layout
    // takes it in here.
    page->addWidget(lb_ordMess);
    page->addWidget(GroupBox2);

    connect(lb_ordList, &QListWidget::itemClicked, this, &THookEntWin::lb_ordListClick);
    // The double click and the button share one handler, which ignores the clicked item and works
    // from the list's selection.
    connect(lb_ordList, &QListWidget::itemDoubleClicked, this, &THookEntWin::lb_ordListDblClick);
    connect(bt_process, &QPushButton::clicked, this, &THookEntWin::lb_ordListDblClick);
    connect(bt_SendEvent, &QPushButton::clicked, this, &THookEntWin::bt_SendEventClick);
}

void THookEntWin::buildBehaviours(FormRows& rows)
{
    cb_CtrlSelect = rows.named(new QComboBox(TabSheet2), "cb_CtrlSelect");
    cb_CtrlSelect->setEditable(true);
    for (const BehaviourKind& kind : kBehaviourKinds)
        cb_CtrlSelect->addItem(fromLatin1(kind.text));
    // Adding the first item to an empty box selects it, so the index is reset and the default is
    // put in as plain text. chosenKind then reads "Logics" from the text.
    cb_CtrlSelect->setCurrentIndex(-1);
    cb_CtrlSelect->setEditText(fromLatin1(kBehaviourKinds[0].text));
    lb_CtrlRun = rows.named(new QListWidget(TabSheet2), "lb_CtrlRun");
    lb_CtrlOff = rows.named(new QListWidget(TabSheet2), "lb_CtrlOff");
    bt_On2Off = rows.named(new QPushButton(QStringLiteral(">"), TabSheet2), "bt_On2Off");
    bt_Off2On = rows.named(new QPushButton(QStringLiteral("<"), TabSheet2), "bt_Off2On");

    auto* grid = new QGridLayout(TabSheet2);
    grid->addWidget(cb_CtrlSelect, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Running"), TabSheet2), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Inactive"), TabSheet2), 1, 2);
    grid->addWidget(lb_CtrlRun, 2, 0);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(bt_On2Off);
    moves->addWidget(bt_Off2On);
    moves->addStretch(1);
    grid->addLayout(moves, 2, 1);
    grid->addWidget(lb_CtrlOff, 2, 2);

    connect(lb_CtrlRun, &QListWidget::itemClicked, this, &THookEntWin::lb_CtrlRunClick);
    connect(lb_CtrlOff, &QListWidget::itemClicked, this, &THookEntWin::lb_CtrlOffClick);
    connect(bt_On2Off, &QPushButton::clicked, this, &THookEntWin::bt_On2OffClick);
    connect(bt_Off2On, &QPushButton::clicked, this, &THookEntWin::bt_Off2OnClick);
}

void THookEntWin::buildUnit(FormRows& rows)
{
    auto* grid = new QGridLayout(Unit);
    cb_unitState = rows.row(grid, "lb_unitState", new QComboBox(Unit), "cb_unitState");
    // The row helper hands back only the field, so its label is fetched from column 0 of the last
    // grid row. This has to happen before anything else is added to the grid, or the last row
    // would be another one.
    lb_unitState = qobject_cast<QLabel*>(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget());
    cb_unitState->addItems({QStringLiteral("Disaggregated"), QStringLiteral("Aggregated")});
    cb_unitState->setCurrentIndex(0);
    umbrList = rows.row(grid, "lb_umbrLst", new QListWidget(Unit), "umbrList");
    umbrList->setSelectionMode(QAbstractItemView::MultiSelection);
    bt_umbrAdd = rows.hinted(rows.named(new QPushButton(QStringLiteral("+"), Unit), "bt_umbrAdd"));
    bt_umbrDel = rows.hinted(rows.named(new QPushButton(QStringLiteral("-"), Unit), "bt_umbrDel"));
    bt_makeUnit = rows.captioned(new QPushButton(Unit), "bt_makeUnit");
    bt_freeUnit = rows.captioned(new QPushButton(Unit), "bt_freeUnit");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {bt_umbrAdd, bt_umbrDel, bt_makeUnit, bt_freeUnit})
        buttons->addWidget(button);
    grid->addLayout(buttons, grid->rowCount(), 1);
    tf_umaster = rows.row(grid, "lb_umaster", new QLineEdit(Unit), "tf_umaster");
    lb_umaster = qobject_cast<QLabel*>(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget());
    tf_umaster->setReadOnly(true);

    // The activated signal comes only from a choice by the user. fillUnitMembers can therefore set
    // the index on each refresh without sending a unit command back.
    connect(cb_unitState, &QComboBox::activated, this, &THookEntWin::cb_unitStateChange);
    connect(umbrList, &QListWidget::itemClicked, this, &THookEntWin::umbrListClick);
    connect(bt_umbrAdd, &QPushButton::clicked, this, &THookEntWin::bt_umbrAddClick);
    connect(bt_umbrDel, &QPushButton::clicked, this, &THookEntWin::bt_umbrDelClick);
    connect(bt_makeUnit, &QPushButton::clicked, this, &THookEntWin::bt_makeUnitClick);
    connect(bt_freeUnit, &QPushButton::clicked, this, &THookEntWin::bt_freeUnitClick);
}

// Finds the scenario's design entity that the hooked one stands for. Name and id must both match,
// so another entity that merely bears the same name is not taken. Callers get null without a
// hooked entity, without a scenario or for origin 2, and have to check for it.
EntRep* THookEntWin::databaseEntity() const
{
    if (!entity_ || entity_->origin == 2 || !currentScenario)
        return nullptr;
    EntRep* design = currentScenario->findDesignEntity(entity_->name);
    return design && design->id == entity_->id ? design : nullptr;
}

// Runs only on a full refresh, not on the timer's ticks, so a selected order and a half-typed
// event name survive the ticks. Without a design entity both lists stay empty.
void THookEntWin::fillCommands()
{
    lb_ordList->clear();
    cb_Ename->clear();
    EntRep* design = databaseEntity();
    if (!design)
        return;
    for (int i = 0; i < design->orders.count(); ++i) {
        const OrderRep* order = design->orders.items[i];
        if (!order->hookWindow)
            continue;
        QString shown = fromLatin1(order->name);
        // The row keeps the index into the design's orders, which differs from the row number once
        // an order is skipped: if only orders 0 and 2 are for this window, rows 0 and 1 carry 0
        // and 2. Underscores are replaced in the shown copy alone, so order->name stays as it is.
        addRow(lb_ordList, "", i)->setText(shown.replace(QLatin1Char('_'), QLatin1Char(' ')));
    }
    const std::unique_ptr<FArray<char>> triggers = design->getTriggerNames(0);
    for (const char* name : *triggers)
        cb_Ename->addItem(fromLatin1(name));
    // An event that shares its name with an order is left out of the box.
    for (const EventCode* event : design->events.items)
        if (!design->orders.find(event->name))
            cb_Ename->addItem(fromLatin1(event->name));
    // The first name added became the current one; this leaves the field empty until the user
    // picks or types a name.
    cb_Ename->setCurrentIndex(-1);
}

void THookEntWin::showOrderMessage(const QString& text)
{
    lb_ordMess->setText(text);
    lb_ordMess->show();
}

void THookEntWin::lb_ordListClick()
{
    bt_process->setEnabled(true);
    // The ticks pause while an order is selected; lb_ordListDblClick starts them again at its end,
    // and so does resetEdits.
    refresher.stop();
}

// Processes the selected order, either by sending it at once or by handing it to the map. The
// design entity is looked up on each pass and the stored index is checked against the present
// count, because the rows may be older than the order list.
void THookEntWin::lb_ordListDblClick()
{
    // The prompt further down can outlast this window. The guarded pointer turns null when the
    // window is deleted, so the members are not touched after that.
    const QPointer<THookEntWin> alive(this);
    for (int row = 0; row < lb_ordList->count(); ++row) {
        EntRep* design = databaseEntity();
        if (!design)
            break;
        if (!lb_ordList->item(row)->isSelected())
            continue;
        const int index = lb_ordList->item(row)->data(kDataRole).toInt();
        if (index < 0 || index >= design->orders.count())
            break;
        OrderRep* order = design->orders.items[index];
        order->sender = entity_;
        if (order->input == OrderRep::kMousePosition || order->input == OrderRep::kMouseSelection) {
            // An order that needs the mouse is not sent here. It is left in the workspace as the
            // current order and tool, and the cursor shows that the map is waiting for input.
            workspace.currentOrder = order;
            workspace.currentTool = OrderRep::kType;
            if (MainApp)
                MainApp->setMapCursor(Qt::CrossCursor);
        } else {
            bool send = true;
            if (order->valueKind == OrderRep::kRequestValue) {
                TNameDlg prompt(this);
                // The precision limits both the copy and how far order->data is read, with one
                // byte kept for the closing zero.
                std::snprintf(prompt.initialName, sizeof prompt.initialName, "%.*s", int(sizeof prompt.initialName - 1), order->data);
                prompt.askName(order->hint, nullptr, 0);
                // The entity or the order may have gone while the prompt was up.
                if (!alive || databaseEntity() != design || index >= design->orders.count() ||
                    design->orders.items[index] != order)
                    return;
                send = !prompt.cancelled;
                // Only a confirmed prompt overwrites the order's data; after a cancel the earlier
                // value stays and nothing is sent.
                if (send)
                    std::snprintf(order->data, sizeof order->data, "%s", prompt.newName);
            }
            if (send)
                order->send(entity_->name);
        }
        showOrderMessage(fromLatin1(namedText("lb_commandProcessed")));
        // The list allows a single selection, so after this the remaining passes find no selected
        // row and the order is processed once.
        lb_ordList->clearSelection();
        bt_process->setEnabled(false);
    }
    refresher.start();
}

void THookEntWin::bt_SendEventClick()
{
    if (!entity_)
        return;
    const QString name = cb_Ename->currentText();
    const QString parameter = tf_Edata->text();
    // This check comes before the lengths: once a text is known to be Latin-1, its QString size
    // equals its number of bytes, which is what the limits count.
    if (!isLatin1(name) || !isLatin1(parameter)) {
        showOrderMessage(QStringLiteral("Not sent: the event takes Latin-1 characters only"));
        return;
    }
    if (name.size() > kEventNameMax) {
        showOrderMessage(QStringLiteral("Not sent: an event name has at most %1 characters").arg(kEventNameMax));
        return;
    }
    if (parameter.size() > kParameterMax) {
        showOrderMessage(QStringLiteral("Not sent: a parameter has at most %1 characters").arg(kParameterMax));
        return;
    }
    // The parameter travels in the block's text, while the event's name and the entity's name go
    // to the queue beside it.
    EntCommandBlock block;
    block.setCode(0);
    block.setName(entity_->name);
    block.setText(toLatin1(parameter).constData());
    guiEvents().push(toLatin1(name).constData(), entity_->name, block.data(), 0, 0);
    cb_Ename->setCurrentIndex(-1);
    cb_Ename->setEditText(QString());
    tf_Edata->clear();
    showOrderMessage(fromLatin1(namedText("lb_eventSent")));
}

// The hooked entity itself, not its design twin, since the behaviours shown are those of the
// running player. It is null when no design entity matches or when the hooked object is not an
// EntRep.
EntRep* THookEntWin::runningEntity() const
{
    return databaseEntity() ? dynamic_cast<EntRep*>(entity_) : nullptr;
}

// Refills both lists for the kind now in the box, which is read anew each time, so a changed kind
// shows up with the next refresh. Clearing drops the selection, which is why the click handlers of
// these lists stop the timer.
void THookEntWin::refreshBehaviours()
{
    EntRep* player = runningEntity();
    const int kind = chosenKind(cb_CtrlSelect);
    for (auto [list, running] : {std::pair{lb_CtrlRun, true}, std::pair{lb_CtrlOff, false}}) {
        list->clear();
        if (!player)
            continue;
        // The address is stored as a plain number to recognise the behaviour later;
        // selectedBehaviour compares it and does not dereference it.
        for (BaseBhv* behaviour : running ? player->runningBehaviours(kind) : player->inactiveBehaviours(kind))
            addRow(list, behaviour->name, QVariant::fromValue(reinterpret_cast<quintptr>(behaviour)));
    }
}

// Looks the stored address up among the player's present behaviours instead of casting it back to
// a pointer. A behaviour that has gone, has moved to the other list or is of a kind no longer
// chosen is not found, and the result is null.
BaseBhv* THookEntWin::selectedBehaviour(QListWidget* list, bool running) const
{
    EntRep* player = runningEntity();
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (!player || selected.isEmpty())
        return nullptr;
    const auto shown = selected.first()->data(kDataRole).value<quintptr>();
    const int kind = chosenKind(cb_CtrlSelect);
    for (BaseBhv* behaviour : running ? player->runningBehaviours(kind) : player->inactiveBehaviours(kind))
        if (reinterpret_cast<quintptr>(behaviour) == shown)
            return behaviour;
    return nullptr;
}

void THookEntWin::lb_CtrlRunClick()
{
    refresher.stop();
}

void THookEntWin::lb_CtrlOffClick()
{
    refresher.stop();
}

void THookEntWin::bt_On2OffClick()
{
    if (BaseBhv* behaviour = selectedBehaviour(lb_CtrlRun, true)) {
        // The lists are left alone here. The restarted timer refills them on its next tick, from
        // whatever state the behaviour has by then.
        sendBehaviourCommand(*behaviour, "_FreezeBhv");
        behaviour->highlight = 0;
    }
    refresher.start();
}

void THookEntWin::bt_Off2OnClick()
{
    if (BaseBhv* behaviour = selectedBehaviour(lb_CtrlOff, false)) {
        // An inactive behaviour is either frozen, and then released, or not running for another
        // reason, and then started.
        sendBehaviourCommand(*behaviour, behaviour->frozen ? "_ReleaseBhv" : "_StartBhv");
        behaviour->highlight = 3;
    }
    refresher.start();
}

void THookEntWin::fillUnitMembers()
{
    umbrList->clear();
    if (!entity_ || !entity_->rec || !entity_->rec->isUnit())
        return;
    const int state = entity_->rec->unitKind();
    // A kind without an entry in the box leaves the present choice standing; with the two entries
    // above only 0 and 1 are taken over.
    if (state >= 0 && state < cb_unitState->count())
        cb_unitState->setCurrentIndex(state);
    for (const EntScnRep* member : entity_->members)
        addRow(umbrList, member->name, member->id);
}

// Rebuilds the page from the entity's record. The member controls work only for a unit, Make Unit
// only for an entity that is not one, and the master field only for a member of a unit. An entity
// can be both a unit and a member, so the two tests are separate.
void THookEntWin::refreshUnit()
{
    fillUnitMembers();
    const bool unit = entity_ && entity_->rec && entity_->rec->isUnit();
    for (QWidget* control : std::initializer_list<QWidget*>{lb_unitState, cb_unitState, umbrList, bt_umbrAdd,
                                                            bt_umbrDel, bt_freeUnit})
        control->setEnabled(unit);
    bt_makeUnit->setEnabled(entity_ && !unit);
    const bool member = entity_ && inUnit(entity_);
    lb_umaster->setEnabled(member);
    tf_umaster->setEnabled(member);
    tf_umaster->setText(member ? fromLatin1(entity_->unit->name) : QStringLiteral("---"));
}

void THookEntWin::pushUnitControl(int32_t code, int32_t value)
{
    // Needs a hooked entity, which the callers have checked. The value's meaning follows the code:
    // a state for kUnitState, an entity id for joining and leaving, 0 for making and freeing.
    pushEntityCommand("_UnitCtrl", entity_->name, code, value);
}

// Ends each change of membership or of unit status: it bumps the runtime tree's change counter,
// then redraws this page and the application.
void THookEntWin::unitChanged()
{
    if (currentScenario && currentScenario->runtimeTree)
        ++currentScenario->runtimeTree->changed;
    refreshUnit();
    if (MainApp)
        MainApp->refreshAll();
}

void THookEntWin::umbrListClick()
{
    // A tick would refill the list and lose the selection. The timer starts again with resetEdits,
    // for instance on a change of page.
    refresher.stop();
}

void THookEntWin::cb_unitStateChange()
{
    if (!entity_ || !entity_->rec)
        return;
    const int state = cb_unitState->currentIndex();
    // The index is the state itself, 0 for Disaggregated and 1 for Aggregated, so the order of the
    // box's entries must not change.
    entity_->rec->setUnitKind(int16_t(state));
    pushUnitControl(kUnitState, state);
}

void THookEntWin::bt_makeUnitClick()
{
    if (!entity_ || !entity_->rec)
        return;
    // The unit takes the kind already held in the record. The local model changes first, then the
    // command goes out, then the views are redrawn.
    entity_->makeUnit(entity_->rec->unitKind());
    pushUnitControl(kMakeUnit, 0);
    unitChanged();
}

void THookEntWin::bt_freeUnitClick()
{
    if (!entity_)
        return;
    entity_->freeUnit();
    pushUnitControl(kFreeUnit, 0);
    unitChanged();
}

void THookEntWin::bt_umbrAddClick()
{
    auto* picker = dynamic_cast<TSlctEntList*>(DialogRegistry::startupFormOf("TSlctEntList"));
    ScnRep* scenario = currentScenario;
    if (!picker || !scenario || !entity_)
        return;
    picker->lb_availEnt->clear();
    // Offers the running players that could join: not the entity itself and none that already
    // belongs to a unit.
    for (const EntRep* player : scenario->runtimePlayers)
        if (player != entity_ && !inUnit(player))
            addRow(picker->lb_availEnt, player->name, player->id);
    picker->keepList = 1;
    picker->lb_availEnt->setSelectionMode(QAbstractItemView::MultiSelection);
    picker->kind = TSlctEntList::kEntities;
    picker->runtime = 1;
    const QPointer<THookEntWin> alive(this);
    DialogRegistry::openModal("TSlctEntList");
    // The beat may have removed players meanwhile: the rows are taken by id.
    if (!alive || !entity_ || currentScenario != scenario || TSlctEntList::selection().nbElem() == 0)
        return;
    // Each id is resolved again and tested again, since a player may have gone or joined another
    // unit while the picker was open. The command is pushed only after joinUnit succeeds, so a
    // refused player causes none.
    for (const QListWidgetItem* row : picker->lb_availEnt->selectedItems())
        if (EntRep* joining = scenario->findEntityById(row->data(kDataRole).toInt()))
            if (joining != entity_ && !inUnit(joining) && entity_->joinUnit(joining))
                pushUnitControl(kJoinUnit, joining->id);
    unitChanged();
}

void THookEntWin::bt_umbrDelClick()
{
    if (!entity_)
        return;
    // The ids are copied before the question is asked, because a refill of the list while it is
    // open would delete the selected rows.
    std::vector<int> leaving;
    for (const QListWidgetItem* row : umbrList->selectedItems())
        leaving.push_back(row->data(kDataRole).toInt());
    const QPointer<THookEntWin> alive(this);
    const int answer = TQuestionDlg::AskQuestion("", "Remove Selected", "");
    if (!alive || !entity_)
        return;
    if (answer == 1)
        for (int id : leaving)
            if (EntScnRep* member = memberById(entity_, id)) {
                pushUnitControl(kLeaveUnit, id);
                entity_->leaveUnit(member);
            }
    unitChanged();
}
