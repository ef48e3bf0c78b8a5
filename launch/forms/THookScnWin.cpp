/*
 * Polls a scenario's runtime entities once a second into a table and turns clicks into scenario
 * requests or entity commands. The refresher timer drives the table: each tick walks
 * runtimePlayers, finds an entity's row by the pointer stored in its name column, and rewrites or
 * creates it. The buttons act on the global currentEntity, which a row click sets, not on the
 * table's selection. Adding an entity takes two user steps, a modal catalog choice and then a map
 * pick, and pickedEntry_ carries the chosen name between them.
 */
#include "launch/forms/THookScnWin.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <iterator>

#include "app/shell/DialogRegistry.h"
#include "core/Format.h"
#include "core/WCoord.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/forms/BoundDialog.h"
#include "editors/terrain/forms/PointPick.h"
#include "launch/HookValues.h"
#include "launch/RtcBlock.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/TSlctEntList.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"

namespace {

constexpr const char* kSection = "HookScnWin";
constexpr int kRefreshMs = 1000;
constexpr int kColumnWidth = 100;
constexpr int kRuntimeEntityType = 1112;
constexpr int kGeographic = 2;

constexpr const char* kForces[] = {"Blue", "Red", "White"};
constexpr const char* kStatuses[] = {"Healthy", "Damaged", "Wreck", "Dead"};

enum Column { kName, kForce, kStatus, kFirst, kSecond, kAltitude };

// The table's text of a code, or null outside it.
template <size_t N>
const char* codeText(const char* const (&texts)[N], int code)
{
    // With the three forces, code 2 gives "White", while 3 or -1 gives null and leaves the
    // decision to fillRow.
    return code >= 0 && code < static_cast<int>(N) ? texts[code] : nullptr;
}

QString printed(double value)
{
    // One decimal, so 1234.56 prints as 1234.6; a number too long for the buffer is cut short, not
    // written past its end.
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return fromLatin1(text);
}

QPushButton* glyphButton(FormRows& rows, QWidget* parent, const char* name, const char* glyph)
{
    return rows.hinted(rows.named(new QPushButton(fromLatin1(glyph), parent), name));
}

} // namespace

THookScnWin::THookScnWin(ScnRep* scenario, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint), scenario_(scenario)
{
    FormRows rows(this, kSection);
    PageControl = rows.named(new QTabWidget(this), "PageControl");
    TabSheet1 = rows.page(PageControl, "TabSheet1");
    lv_report = rows.named(new QTreeWidget(TabSheet1), "lv_report");
    lv_report->setRootIsDecorated(false);
    lv_report->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_report->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Force"), QStringLiteral("Status"),
                                QStringLiteral("X - Lat"), QStringLiteral("Y - Lon"), QStringLiteral("Z - Alt")});
    bt_add = glyphButton(rows, TabSheet1, "bt_add", "+");
    bt_hookwin = glyphButton(rows, TabSheet1, "bt_hookwin", "?");
    bt_disable = glyphButton(rows, TabSheet1, "bt_disable", "||");
    bt_enable = glyphButton(rows, TabSheet1, "bt_enable", ">");
    bt_delete = glyphButton(rows, TabSheet1, "bt_delete", "x");
    auto* glyphs = new QHBoxLayout;
    for (QPushButton* button : {bt_add, bt_hookwin, bt_disable, bt_enable, bt_delete})
        glyphs->addWidget(button);
    glyphs->addStretch();
    auto* page = new QVBoxLayout(TabSheet1);
    page->addWidget(lv_report);
    page->addLayout(glyphs);

    bt_Close = rows.captioned(new QPushButton(this), "bt_Close");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(BoundDialog::buttonRow(bt_help, {bt_Close}));

    refresher.setInterval(kRefreshMs);
    connect(&refresher, &QTimer::timeout, this, &THookScnWin::refresherTimer);
    connect(lv_report, &QTreeWidget::itemClicked, this, &THookScnWin::lv_reportClick);
    connect(lv_report, &QTreeWidget::itemDoubleClicked, this, &THookScnWin::bt_hookwinClick);
    connect(bt_hookwin, &QPushButton::clicked, this, &THookScnWin::bt_hookwinClick);
    connect(bt_delete, &QPushButton::clicked, this, &THookScnWin::bt_deleteClick);
    connect(bt_disable, &QPushButton::clicked, this, [this] { sendToCurrent("_DisableEnt"); });
    connect(bt_enable, &QPushButton::clicked, this, [this] { sendToCurrent("_EnableEnt"); });
    connect(bt_add, &QPushButton::clicked, this, &THookScnWin::bt_addClick);
    connect(bt_Close, &QPushButton::clicked, this, &QWidget::close);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
    // Ticking starts at construction; after a close has stopped it, onActivate starts it again.
    refresher.start();
}

THookScnWin::~THookScnWin()
{
    // The map pick and the scenario's hookWin can both still refer to this window, so both are
    // released before the object goes.
    withdrawPointPick(this);
    letGo();
}

void THookScnWin::closeForm()
{
    close();
    lv_report->clear();
    withdrawPointPick(this);
    letGo();
    // Kept last because the main window releases the form here; members should not be used after
    // it.
    if (MainApp)
        MainApp->unregisterDialog(this);
}

void THookScnWin::open()
{
    show();
    raise();
    activateWindow();
    repaint();
}

ScnRep* THookScnWin::shownScenario() const
{
    // Null after letGo, and also while another scenario is current, so a window left over from an
    // earlier scenario neither lists nor changes anything in it.
    return scenario_ && scenario_ == currentScenario ? scenario_ : nullptr;
}

void THookScnWin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    onActivate();
}

void THookScnWin::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange also arrives when the window loses activation; the second test filters that
    // case out.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        onActivate();
}

// No width change on activation: Qt repaints the list without one.
void THookScnWin::onActivate()
{
    const ScnRep* scenario = currentScenario;
    setWindowTitle(QStringLiteral(" %1").arg(scenario ? fromLatin1(scenario->name) : QStringLiteral("???")));
    // Sorting happens only here. Rows that a later refresh creates stay at the end until the next
    // activation.
    lv_report->sortItems(kName, Qt::AscendingOrder);
    // closeEvent stopped the timer, so a window shown again would stay empty without this. On a
    // running timer it only restarts the interval.
    refresher.start();
}

void THookScnWin::closeEvent(QCloseEvent* event)
{
    refresher.stop();
    // Rows hold raw entity pointers, so a hidden window keeps none of them; the next refresh
    // builds them anew.
    lv_report->clear();
    withdrawPointPick(this);
    // With the name gone, a map release that still reaches positionPicked creates no entity.
    pickedEntry_.clear();
    QWidget::closeEvent(event);
}

void THookScnWin::refresherTimer()
{
    // The close runs through closeEvent, which stops this timer, so the ticks end together with
    // the simulation.
    if (simulationActive())
        refresh();
    else
        close();
}

void THookScnWin::refresh()
{
    ScnRep* scenario = shownScenario();
    if (!scenario)
        return;
    raise();
    // This loop only adds and updates. A row whose entity has left the list is not noticed here:
    // removeEntity must be called before the entity is destroyed, or the row keeps a dangling
    // pointer.
    for (EntRep* entity : scenario->runtimePlayers) {
        if (QTreeWidgetItem* row = findRow(entity)) {
            updateRow(row, entity);
        } else {
            // Reuses the null row from the condition above. The pointer is stored so that the next
            // tick finds this row instead of adding a second one; selection and button states
            // follow at that tick, through updateRow.
            row = new QTreeWidgetItem(lv_report);
            row->setData(kName, Qt::UserRole, QVariant::fromValue(static_cast<void*>(entity)));
            addRow(row, entity);
        }
    }
    for (int column = kName; column <= kAltitude; ++column)
        lv_report->setColumnWidth(column, kColumnWidth);
}

EntRep* THookScnWin::entityOf(const QTreeWidgetItem* row)
{
    // The pointer was stored as void*, so it is read back as void* before the cast.
    return row ? static_cast<EntRep*>(row->data(kName, Qt::UserRole).value<void*>()) : nullptr;
}

QTreeWidgetItem* THookScnWin::findRow(const EntRep* entity) const
{
    // A linear search, run once per entity by refresh: 200 entities with 200 rows take about
    // 20,000 comparisons a tick.
    for (int index = 0; index < lv_report->topLevelItemCount(); ++index)
        if (entityOf(lv_report->topLevelItem(index)) == entity)
            return lv_report->topLevelItem(index);
    return nullptr;
}

void THookScnWin::fillRow(QTreeWidgetItem* row, EntRep* entity, bool keepUnknown)
{
    row->setText(kName, fromLatin1(entity->name));
    const EntRecord& record = *entity->rec;
    // On an update, a status code of 4 has no text, so a row showing "Wreck" keeps it. A new row
    // has nothing to keep and takes the null text.
    const auto setCode = [&](int column, const char* text) {
        if (text || !keepUnknown)
            row->setText(column, fromLatin1(text));
    };
    setCode(kForce, codeText(kForces, record.force()));
    setCode(kStatus, codeText(kStatuses, record.damage()));
    WCoord position(record.x(), record.y(), record.z());
    const TerrainRep* terrain = scenario_ ? scenario_->terrain.get() : nullptr;
    if (terrain && terrain->projection == kGeographic) {
        // Converts position in place, which is why the altitude below comes from the record's own
        // z and is the same in both branches.
        position.toGeodetic();
        row->setText(kFirst, fromLatin1(latToText(position.getLat(), 0)));
        row->setText(kSecond, fromLatin1(lonToText(position.getLon(), 0)));
    } else {
        row->setText(kFirst, printed(record.x()));
        row->setText(kSecond, printed(record.y()));
    }
    row->setText(kAltitude, printed(record.z()));
}

void THookScnWin::addRow(QTreeWidgetItem* row, EntRep* entity)
{
    fillRow(row, entity, false);
}

void THookScnWin::updateRow(QTreeWidgetItem* row, EntRep* entity)
{
    fillRow(row, entity, true);
    const EntRep* current = currentEntity;
    // Makes the table follow currentEntity even when it was changed outside this window. Selecting
    // from code emits no itemClicked, so lv_reportClick does not run.
    row->setSelected(entity == current);
    bt_delete->setEnabled(current);
    bt_hookwin->setEnabled(current);
    // With no current entity both toggles end up off; one without a record counts as disabled, so
    // only bt_enable is on.
    const bool enabled = current && current->rec && current->rec->enabled() != 0;
    bt_enable->setEnabled(current && !enabled);
    bt_disable->setEnabled(enabled);
}

void THookScnWin::removeEntity(const EntRep* entity)
{
    // Deleting a tree item also takes it out of the table, and an entity without a row gives a
    // null delete, which does nothing.
    delete findRow(entity);
}

void THookScnWin::lv_reportClick()
{
    ScnRep* scenario = shownScenario();
    if (!scenario)
        return;
    scenario->unselectAll(kRuntimeEntityType);
    const QList<QTreeWidgetItem*> selected = lv_report->selectedItems();
    // A Ctrl click can deselect the row. currentEntity then stays as it was, though the scenario's
    // runtime selection has already been cleared.
    if (selected.isEmpty())
        return;
    currentEntity = entityOf(selected.front());
    if (MainApp)
        MainApp->runCommand("showEntity");
}

void THookScnWin::bt_hookwinClick()
{
    // On a double click, itemClicked has already come with the first click and set currentEntity,
    // so the window opened belongs to that row.
    if (EntRep* entity = currentEntity)
        EntScnRep::openHookWindow(entity);
}

void THookScnWin::bt_deleteClick()
{
    ScnRep* scenario = shownScenario();
    if (EntRep* entity = currentEntity; entity && scenario) {
        // The copy keeps the characters alive even if the entity goes away during the request.
        const std::string name = entity->name;
        scenario->requestRemove(name.c_str(), 1);
    }
}

void THookScnWin::sendToCurrent(const char* eventName)
{
    const EntRep* entity = currentEntity;
    if (!entity)
        return;
    pushEntityCommand(eventName, entity->name);
}

void THookScnWin::bt_addClick()
{
    auto* picker = dynamic_cast<TSlctEntList*>(DialogRegistry::startupFormOf("TSlctEntList"));
    ScnRep* scenario = shownScenario();
    if (!picker || !scenario)
        return;
    // refresh raises this window at each tick and would put it over the picker. Once the window is
    // active again, onActivate restarts the timer.
    refresher.stop();
    picker->lb_availEnt->clear();
    if (scenario->catalog)
        for (const EntRep* entry : *scenario->catalog)
            picker->lb_availEnt->addItem(fromLatin1(entry->name));
    picker->keepList = 1;
    picker->lb_availEnt->setSelectionMode(QAbstractItemView::SingleSelection);
    picker->kind = TSlctEntList::kCatalog;
    const QPointer<THookScnWin> alive(this);
    DialogRegistry::openModal("TSlctEntList");
    // The modal loop handles events, so this window may be destroyed or the scenario replaced
    // before it returns. alive is tested first because shownScenario reads members.
    if (!alive || !shownScenario() || TSlctEntList::selection().nbElem() == 0)
        return;
    // Set before the pick starts, since positionPicked ignores a release while the name is empty.
    // Single selection makes the first element the whole choice.
    pickedEntry_ = TSlctEntList::selection()[0]->name;
    startFormPick(*this, kRequester);
}

void THookScnWin::positionPicked(float x, float y)
{
    // The casts drop the fraction, so pixel 120.9 becomes 120. If the scenario is no longer
    // current nothing is requested, but the pick still ends and the refresher still starts.
    if (ScnRep* scenario = shownScenario(); scenario && !pickedEntry_.empty())
        scenario->requestNewEntity(pickedEntry_.c_str(), static_cast<int>(x), static_cast<int>(y));
    pickedEntry_.clear();
    endFormPick(*this);
    refresher.start();
}

void THookScnWin::letGo()
{
    // Clears the scenario's pointer only while it names this window, so a newer window there is
    // left alone. A second call, as from the destructor after closeForm, finds scenario_ null and
    // changes nothing.
    if (scenario_ && scenario_->hookWin == this)
        scenario_->hookWin = nullptr;
    scenario_ = nullptr;
}
