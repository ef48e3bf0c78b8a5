/*
 * Lets the user pick entities by name and keeps the picks in one static array that outlives each
 * showing of the form. Showing the form empties the array, OK looks up the selected names in the
 * current scenario and stores the results, and Cancel empties it again. A caller therefore sets
 * kind, runtime and keepList before the form is shown, and reads selection() after it closes.
 */
#include "model/scenario/forms/TSlctEntList.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/ScenarioTexts.h"

namespace {

constexpr int kScenarioType = 17;
constexpr const char* kPlayerName = "ScnPlayer";

// The scenario the selection was picked in.
const ScnRep*& selectionScenario()
{
    static const ScnRep* scenario = nullptr;
    return scenario;
}

KArray<EntRep>& picked()
{
    static KArray<EntRep> entities("slctentM");
    return entities;
}

} // namespace

TSlctEntList::TSlctEntList(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "SlctEntList");
    gb = rows.group("gb", this);
    lb_availEnt = rows.named(new QListWidget(gb), "lb_availEnt");
    (new QVBoxLayout(gb))->addWidget(lb_availEnt);
    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_ok);
    buttons->addWidget(bt_cancel);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(gb);
    layout->addLayout(buttons);
    applyInterfaceTexts(*this, "SlctEntList", scenarioFormTexts("SlctEntList"));

    connect(lb_availEnt, &QListWidget::itemClicked, this, [this] { bt_ok->setEnabled(true); });
    connect(lb_availEnt, &QListWidget::itemDoubleClicked, this, &TSlctEntList::bt_okClick);
    connect(bt_ok, &QPushButton::clicked, this, &TSlctEntList::bt_okClick);
    connect(bt_cancel, &QPushButton::clicked, this, &TSlctEntList::bt_cancelClick);
}

KArray<EntRep>& TSlctEntList::selection()
{
    // The check is made on reading, so a change of scenario need not be announced here: the first
    // read after it drops the old picks.
    if (selectionScenario() != currentScenario)
        picked().clean(MKEEP);
    return picked();
}

void TSlctEntList::forget(const Base* object)
{
    if (!object)
        return;
    if (object->type == kScenarioType)
        picked().clean(MKEEP);
    else if (auto* entity = dynamic_cast<const EntRep*>(object))
        picked().delItem(entity, MKEEP, 0);
}

void TSlctEntList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    picked().clean(MKEEP);
    if (!keepList)
        fillList();
    bt_ok->setEnabled(false);
    // move() places the top left corner, so the dialog's own centre is subtracted. With the main
    // window centred on (960, 540) and a dialog of 400 by 300, whose rect() centre is (199, 149),
    // the corner goes to (761, 391).
    if (auto* main = dynamic_cast<QWidget*>(MainApp))
        move(main->geometry().center() - rect().center());
}

void TSlctEntList::fillList()
{
    lb_availEnt->clear();
    const ScnRep* scenario = currentScenario;
    if (!scenario)
        return;
    for (const EntRep* entity : runtime ? scenario->runtimePlayers : scenario->entities)
        if (entity != currentEntity)
            lb_availEnt->addItem(fromLatin1(entity->name));
}

void TSlctEntList::bt_okClick()
{
    picked().clean(MKEEP);
    ScnRep* scenario = currentScenario;
    selectionScenario() = scenario;
    for (const QListWidgetItem* item : lb_availEnt->selectedItems()) {
        const QByteArray text = toLatin1(item->text());
        // Reset for each name, so that a kind without a lookup cannot carry over the entity of the
        // row before.
        result = nullptr;
        // The player is a member of the scenario itself, so its fixed name is tested before
        // findEntity() is asked.
        if (scenario && kind == kEntities)
            result = text == kPlayerName ? &scenario->player : scenario->findEntity(text.constData());
        else if (scenario && kind == kCatalog)
            result = scenario->findCatalog(text.constData());
        picked().addElem(result, UNIQ);
    }
    accept();
}

void TSlctEntList::bt_cancelClick()
{
    result = nullptr;
    picked().clean(MKEEP);
    reject();
}
