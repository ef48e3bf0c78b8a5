/*
 * Edits the reaction in workspace.currentReaction, which has to be set before the dialog is shown.
 * fill() copies it into the controls of its kind and store() writes them back. The type list
 * steers both: cb_typeChange() decides which tab shows, while showEventPage() and showFactPage()
 * enable the fields and blank the name of a reaction that has no type yet. The signals used for
 * the lists fire on user choices only, so code that sets a list must call the matching handler
 * itself where its effect is needed.
 */
#include "editors/behaviour/forms/TReactProp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "codeedit/forms/TExtendEdit.h"
#include "core/CodeText.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "database/forms/BoundDialog.h"
#include "editors/behaviour/forms/BehaviourDialog.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "model/behaviour/ReactRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kHelpId = 3559;
// Leaves one byte of the fixed-size name for the terminating zero.
constexpr int kNameLength = EvtObj::kNameSize - 1;

// The names are both the texts shown and the keys given to scopeCode(), so changing a spelling
// changes the code that is looked up.
constexpr const char* kEventScopes[] = {"Logic", "Group", "Knowledge", "Entity", "Master", "Members",
                                        "Player", "Scenario", "Network", "Batch", "HMI"};
constexpr const char* kFactScopes[] = {"Logic", "Knowledge", "Context", "Entity", "Master",
                                       "Members", "Player", "Scenario", "HMI"};

// "Choose..." (code 0), then the scopes, each carrying its code.
template <std::size_t N>
void addScopes(QComboBox* combo, const char* const (&names)[N])
{
    combo->addItem(QStringLiteral("Choose..."), 0);
    for (const char* name : names)
        combo->addItem(fromLatin1(name), scopeCode(name));
}

void showScope(QComboBox* combo, int code)
{
    // findData() returns -1 for a code the list does not hold, and the clamp turns that into row
    // 0, "Choose...". The scope Group, for example, is offered for events but not for facts, so
    // the fact list would show "Choose..." for it.
    combo->setCurrentIndex(std::max(0, combo->findData(code)));
}

int selectedScopeCode(const QComboBox* combo)
{
    // An empty selection counts as code 0, the same as "Choose...".
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

void enable(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

} // namespace

TReactProp::TReactProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "ReactProp");
    setMinimumSize(352, 313);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    QWidget* general = rows.page(PageCtrl, "General");
    auto grid = new QGridLayout(general);
    cb_type = rows.row(grid, "Label1", new QComboBox, "cb_type");
    // The rows must keep the order of the Choice enum, because the list's index is compared with
    // its values directly.
    cb_type->addItems({QStringLiteral("Choose..."), QStringLiteral("Event"), QStringLiteral("Fact"),
                       QStringLiteral("Comms")});
    bt_clear = rows.captioned(new QPushButton(general), "bt_clear");
    grid->addWidget(bt_clear, 0, 2);
    Pages = rows.named(new QTabWidget(general), "Pages");
    // A column span of -1 stretches the tabs to the right edge of the grid, below the clear button
    // in column 2 as well.
    grid->addWidget(Pages, grid->rowCount(), 0, 1, -1);

    QWidget* events = rows.page(Pages, "Events");
    auto eventGrid = new QGridLayout(events);
    tf_evtName = rows.row(eventGrid, "lb_evtName", new QLineEdit, "tf_evtName");
    // rows.row() returns just the field, so its label is fetched by name to be enabled and
    // disabled together with it. A name that does not match would give null, which enable() would
    // then dereference.
    lb_evtName = events->findChild<QLabel*>(QStringLiteral("lb_evtName"));
    lb_info1 = rows.captioned(new QLabel(events), "lb_info1");
    eventGrid->addWidget(lb_info1, eventGrid->rowCount(), 1);
    cb_evtScope = rows.row(eventGrid, "lb_evtScope", new QComboBox, "cb_evtScope");
    lb_evtScope = events->findChild<QLabel*>(QStringLiteral("lb_evtScope"));
    addScopes(cb_evtScope, kEventScopes);
    tf_tgt = rows.row(eventGrid, "lb_tgt", new QLineEdit, "tf_tgt");
    lb_tgt = events->findChild<QLabel*>(QStringLiteral("lb_tgt"));
    bt_selectEvt = rows.captioned(new QPushButton(events), "bt_selectEvt");
    bt_selectEvt->setEnabled(false);
    // rowCount() - 1 is the row just added for the target, so the button lands beside it;
    // rowCount() alone would start a new row.
    eventGrid->addWidget(bt_selectEvt, eventGrid->rowCount() - 1, 2);
    ht_tgt = rows.captioned(new QLabel(events), "ht_tgt");
    eventGrid->addWidget(ht_tgt, eventGrid->rowCount(), 1);

    QWidget* facts = rows.page(Pages, "Facts");
    auto factGrid = new QGridLayout(facts);
    tf_fctName = rows.row(factGrid, "lb_fctName", new QLineEdit, "tf_fctName");
    lb_fctName = facts->findChild<QLabel*>(QStringLiteral("lb_fctName"));
    cb_fctMode = rows.row(factGrid, "lb_fctMode", new QComboBox, "cb_fctMode");
    lb_fctMode = facts->findChild<QLabel*>(QStringLiteral("lb_fctMode"));
    // Row 0 stands for a stored value of 0 and row 1 for a duration; fill(), store() and
    // fctModeChange() rely on this order.
    cb_fctMode->addItems({QStringLiteral("Unlimited"), QStringLiteral("Time Limit")});
    tf_fctDuration = rows.row(factGrid, "lb_fctDuration", new QLineEdit, "tf_fctDuration");
    lb_fctDuration = facts->findChild<QLabel*>(QStringLiteral("lb_fctDuration"));
    cb_fctScope = rows.row(factGrid, "lb_fctScope", new QComboBox, "cb_fctScope");
    lb_fctScope = facts->findChild<QLabel*>(QStringLiteral("lb_fctScope"));
    addScopes(cb_fctScope, kFactScopes);
    bt_selectFact = rows.captioned(new QPushButton(facts), "bt_selectFact");
    bt_selectFact->setEnabled(false);
    factGrid->addWidget(bt_selectFact, factGrid->rowCount() - 1, 2);

    // Nothing enables, fills or reads the Comms page.
    QWidget* comms = rows.page(Pages, "Comms");
    comms->setEnabled(false);

    for (QLineEdit* name : {tf_evtName, tf_fctName})
        name->setMaxLength(kNameLength);
    BehaviourDialog::paintInfo(lb_info1);
    BehaviourDialog::paintInfo(lb_tgt);

    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet2", "HelpDef");

    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(BoundDialog::buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    connect(cb_type, &QComboBox::activated, this, &TReactProp::cb_typeChange);
    connect(cb_evtScope, &QComboBox::activated, this, &TReactProp::cb_evtScopeChange);
    connect(cb_fctMode, &QComboBox::activated, this, &TReactProp::fctModeChange);
    connect(bt_clear, &QPushButton::clicked, this, &TReactProp::bt_clearClick);
    connect(btn_OK, &QPushButton::clicked, this, [this] {
        store();
        accept();
    });
    // Filling again after storing shows what the reaction really holds now, which can differ from
    // the text that was typed.
    connect(btn_Apply, &QPushButton::clicked, this, [this] {
        store();
        fill();
    });
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpId);
    });
    connect(PageCtrl, &QTabWidget::currentChanged, this, [this](int page) {
        // The editor's parent is its tab page, so the page is recognised without relying on its
        // index.
        if (PageCtrl->widget(page) == HelpDef->parentWidget())
            HelpDef->repaint();
    });
}

// Read from the workspace at every call, so the dialog keeps no pointer of its own. It may be
// null, and callers test for that.
ReactRep* TReactProp::reaction() const
{
    return workspace.currentReaction;
}

void TReactProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Subtracting the dialog's own centre puts the two centres together. With an owner of 1000 x
    // 800 at the origin, whose centre is (499, 399), a dialog of 352 x 313 moves to (324, 243).
    if (auto owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    if (!reaction()) {
        // The rejection waits for the event loop, because closing the dialog here would happen
        // while it is still being shown.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    fill();
    // fill() sets the type from code, which emits no activated signal, so the tabs have to be
    // matched to it here, after the fill.
    cb_typeChange();
    BoundDialog::prepareDescription(HelpDef);
}

void TReactProp::fill()
{
    ReactRep* shown = reaction();
    if (!shown)
        return;
    // Both sets of fields are switched off first, so that each branch below enables only its own.
    showEventPage(false);
    showFactPage(false);
    HelpDef->set(shown->description());
    if (shown->type == 0) {
        cb_type->setCurrentIndex(kChoose);
    } else if (shown->type == ReactRep::kEventReaction) {
        showEventPage(true);
        cb_type->setCurrentIndex(kEvent);
        tf_evtName->setText(fromLatin1(shown->eventName));
        showScope(cb_evtScope, shown->scope);
        tf_tgt->setText(fromLatin1(shown->argument));
        // Has to follow the target text: it enables the target for scopes that take one and clears
        // it for the others.
        cb_evtScopeChange();
    } else {
        showFactPage(true);
        cb_type->setCurrentIndex(kFact);
        tf_fctName->setText(fromLatin1(shown->eventName));
        // One number holds both mode and duration: 0 shows Unlimited with an empty field, 5 shows
        // Time Limit with "5".
        cb_fctMode->setCurrentIndex(shown->value != 0 ? 1 : 0);
        enable({lb_fctDuration, tf_fctDuration}, shown->value != 0);
        tf_fctDuration->setText(shown->value != 0 ? QString::number(shown->value) : QString());
        showScope(cb_fctScope, shown->scope);
    }
}

void TReactProp::store()
{
    ReactRep* edited = reaction();
    // With no reaction, or when the texts are refused, the method returns before anything has been
    // changed.
    if (!edited || !acceptLatin1Texts(this))
        return;
    switch (cb_type->currentIndex()) {
    case kChoose:
        edited->type = 0;
        edited->select(0);
        edited->setName("");
        break;
    case kEvent:
        edited->type = ReactRep::kEventReaction;
        edited->setName(toLatin1(tf_evtName->text()).constData());
        edited->setEvent(selectedScopeCode(cb_evtScope), toLatin1(tf_tgt->text()).constData());
        break;
    case kFact:
        edited->type = ReactRep::kFactReaction;
        edited->setName(toLatin1(tf_fctName->text()).constData());
        // atoi() gives 0 for text that does not start with a number, so a Time Limit of "abc" is
        // stored as 0, which fill() shows as Unlimited.
        edited->value = cb_fctMode->currentIndex() == 0 ? 0 : std::atoi(toLatin1(tf_fctDuration->text()).constData());
        // A fact has no target, so its argument is stored empty.
        edited->setEvent(selectedScopeCode(cb_fctScope), "");
        break;
    // With any other selection the type, name and scope stay as they are and only the description
    // is stored.
    default:
        break;
    }
    edited->desc.set(HelpDef->code().constData(), Base::defaultDescription());
}

void TReactProp::showEventPage(bool enabled)
{
    enable({lb_evtName, lb_evtScope, tf_evtName, cb_evtScope}, enabled);
    // Only a reaction without a type starts with a blank name. One that has a type keeps what the
    // controls hold when the user switches pages.
    if (enabled && reaction() && reaction()->type == 0) {
        tf_evtName->clear();
        showScope(cb_evtScope, reaction()->scope);
        tf_tgt->setText(fromLatin1(reaction()->argument));
    }
    // The target controls are missing from the list above because they depend on the scope, which
    // is judged here.
    cb_evtScopeChange();
}

void TReactProp::showFactPage(bool enabled)
{
    enable({lb_fctName, lb_fctMode, lb_fctDuration, lb_fctScope, tf_fctName, cb_fctMode, tf_fctDuration, cb_fctScope},
           enabled);
    if (enabled && reaction() && reaction()->type == 0) {
        tf_fctName->clear();
        tf_fctDuration->clear();
        cb_fctMode->setCurrentIndex(0);
        showScope(cb_fctScope, reaction()->scope);
    }
}

void TReactProp::cb_typeChange()
{
    // Hiding all tabs first means that at most one is visible afterwards, and none for "Choose..."
    // or Comms.
    for (int tab = 0; tab < Pages->count(); ++tab)
        Pages->setTabVisible(tab, false);
    const int choice = cb_type->currentIndex();
    if (choice == kEvent || choice == kFact) {
        if (choice == kEvent)
            showEventPage(true);
        else
            showFactPage(true);
        // The tabs have no page for "Choose...", so they run one behind the list: Event is choice
        // 1 and tab 0, Fact is choice 2 and tab 1.
        Pages->setTabVisible(choice - 1, true);
        Pages->setCurrentIndex(choice - 1);
        return;
    }
    showEventPage(false);
    showFactPage(false);
}

void TReactProp::cb_evtScopeChange()
{
    const int code = selectedScopeCode(cb_evtScope);
    const bool targeted = code == scopeCode("Group") || code == scopeCode("Entity") || code == scopeCode("Master") ||
                          code == scopeCode("Members");
    enable({lb_tgt, tf_tgt, ht_tgt}, targeted);
    // Clearing the text makes store() write an empty argument for a scope without a target.
    if (!targeted)
        tf_tgt->clear();
}

void TReactProp::fctModeChange()
{
    const bool limited = cb_fctMode->currentIndex() != 0;
    enable({lb_fctDuration, tf_fctDuration}, limited);
    // A time limit starts from a proposal of 5, replacing any earlier text; Unlimited empties the
    // field.
    tf_fctDuration->setText(limited ? QStringLiteral("5") : QString());
}

void TReactProp::bt_clearClick()
{
    cb_type->setCurrentIndex(kChoose);
    // Set directly as well, so the type is cleared even if store() returns early because a text is
    // refused.
    if (reaction())
        reaction()->type = 0;
    store();
    fill();
}
