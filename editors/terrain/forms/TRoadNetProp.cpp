/*
 * Shows the scenario's road network and carries its settings between the widgets and editor_. Each
 * show fills the editor and then the widgets; Apply and OK take the opposite way through
 * applyEdits, whereas the road commands act at once and report through showCommand. Roads can also
 * disappear through windows opened from here, so refreshStale compares the list with the network
 * on activation and before the list is used. Road windows opened while the form is visible become
 * its children, and done hands them back to the main window.
 */
#include "editors/terrain/forms/TRoadNetProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/CurrentObjects.h"
#include "database/FoundWindows.h"
#include "database/MainHooks.h"
#include "database/forms/BoundDialog.h"
#include "editors/terrain/forms/TRoadProp.h"
#include "terrain/RoadMgr.h"

namespace {

constexpr const char* kSection = "RoadNetProp";
constexpr const char* kClassName = "TRoadNetProp";

// The text is passed on as a C string, so it ends at the first zero byte.
QString textOf(const std::string& text)
{
    return fromLatin1(text.c_str());
}

// Text that doesn't fit Latin-1 has to be turned away beforehand, which applyEdits does with
// acceptLatin1Texts.
std::string bytesOf(const QString& text)
{
    return toLatin1(text).toStdString();
}

} // namespace

TRoadNetProp::TRoadNetProp(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    FormRows rows(this, kSection);
    setWindowTitle(QStringLiteral("Road Network Settings"));
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    makeGeneralPage(rows);

    QWidget* codePage = rows.page(PageCtrl, "TabSheet3");
    CostFunc = rows.named(new TExtendEdit(codePage), "CostFunc");
    markRawBytes(CostFunc);
    CostFunc->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab types a tab into the code and does not move on to the next widget.
    CostFunc->setTabChangesFocus(false);
    (new QVBoxLayout(codePage))->addWidget(CostFunc);
    CostFunc->setCompletion(true);

    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    bt_apply = rows.captioned(new QPushButton(this), "bt_apply");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(BoundDialog::buttonRow(bt_help, {bt_ok, bt_apply, bt_cancel}));

    connect(lb_roads, &QListWidget::itemSelectionChanged, this, &TRoadNetProp::onSelect);
    // A double click on a road does the same as the properties button; the item in the signal is
    // dropped, as bt_propClick works from the current road.
    connect(lb_roads, &QListWidget::itemDoubleClicked, this, &TRoadNetProp::bt_propClick);
    connect(bt_prop, &QPushButton::clicked, this, &TRoadNetProp::bt_propClick);
    connect(bt_del, &QPushButton::clicked, this, &TRoadNetProp::bt_delClick);
    connect(bt_delAll, &QPushButton::clicked, this, &TRoadNetProp::bt_delAllClick);
    connect(bt_optimize, &QPushButton::clicked, this, &TRoadNetProp::bt_optimizeClick);
    connect(cb_showSimple, &QCheckBox::clicked, this, &TRoadNetProp::cb_showSimpleClick);
    connect(bt_apply, &QPushButton::clicked, this, &TRoadNetProp::bt_applyClick);
    connect(bt_ok, &QPushButton::clicked, this, &TRoadNetProp::bt_okClick);
    connect(bt_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(RoadNetEditor::kHelpContext);
    });
}

void TRoadNetProp::makeGeneralPage(FormRows& rows)
{
    QWidget* page = rows.page(PageCtrl, "TabSheet1");
    auto pageLayout = new QVBoxLayout(page);

    QGroupBox* network = rows.group("gb_def", page);
    auto networkGrid = new QGridLayout(network);
    networkGrid->addWidget(rows.label("Label11", network), 0, 0, 1, 4);
    lb_roads = rows.named(new QListWidget(network), "lb_roads");
    networkGrid->addWidget(lb_roads, 1, 0, 1, 4);
    tf_points = rows.row(networkGrid, "Label1", new QLineEdit, "tf_points");
    tf_points->setReadOnly(true);
    bt_prop = rows.hinted(rows.named(new QPushButton(QIcon::fromTheme(QStringLiteral("document-properties")),
                                                     QString(), network), "bt_prop"));
    bt_del = rows.hinted(rows.named(new QPushButton(QIcon::fromTheme(QStringLiteral("edit-delete")), QString(), network),
                                    "bt_del"));
    bt_optimize = rows.hinted(rows.captioned(new QPushButton(network), "bt_optimize"));
    bt_delAll = rows.captioned(new QPushButton(network), "bt_delAll");
    // Taken once so that the four buttons share a row; the count grows as soon as the first is
    // added.
    const int buttons = networkGrid->rowCount();
    networkGrid->addWidget(bt_prop, buttons, 0);
    networkGrid->addWidget(bt_del, buttons, 1);
    networkGrid->addWidget(bt_optimize, buttons, 2);
    networkGrid->addWidget(bt_delAll, buttons, 3);

    pageLayout->addWidget(network);
    auto settings = new QGridLayout;
    pageLayout->addLayout(settings);
    cb_navigation = rows.row(settings, "lb_navigation", new QComboBox, "cb_navigation");
    // The order is significant: the row number itself is stored as navigationRow, so "Shorter in
    // Distance" is 1. Inserting or moving an entry would change the meaning of stored settings.
    cb_navigation->addItems({QStringLiteral("Faster in Time"), QStringLiteral("Shorter in Distance"),
                             QStringLiteral("Faster & Avoid Traffic")});
    tf_fdist = rows.row(settings, "Label2", new QLineEdit, "tf_fdist", "Label3");
    cb_dway = rows.check(settings, "cb_dway");
    cb_showSimple = rows.check(settings, "cb_showSimple");
    tf_simpleDist = rows.row(settings, "lb_simpleDist", new QLineEdit, "tf_simpleDist", "ut_simpleDist");
    // The row helper creates both labels, so they are looked up by object name. The names must
    // match those given in the row above: updateEnabledState uses the pointers without a null
    // check.
    lb_simpleDist = page->findChild<QLabel*>(QStringLiteral("lb_simpleDist"));
    ut_simpleDist = page->findChild<QLabel*>(QStringLiteral("ut_simpleDist"));
}

void TRoadNetProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showNetwork();
}

bool TRoadNetProp::event(QEvent* event)
{
    // Back from a road's window, which may have deleted its road.
    if (event->type() == QEvent::WindowActivate)
        refreshStale();
    return QDialog::event(event);
}

// QDialog's accept, reject and close box all end here, so this is the one place where the road
// windows have to be handed back.
void TRoadNetProp::done(int code)
{
    // The road windows opened from here go back to the main window.
    auto* main = dynamic_cast<QWidget*>(MainApp);
    // findChildren returns a list of its own, so changing parents inside the loop doesn't disturb
    // it.
    for (TRoadProp* road : findChildren<TRoadProp*>(QString(), Qt::FindDirectChildrenOnly)) {
        // setParent hides a widget, so its visibility is noted first and restored afterwards. The
        // flags are passed along because setParent without them would turn the window into a plain
        // child widget. With no main window the parent is null and the road window stands alone.
        const bool shown = road->isVisible();
        road->setParent(main, road->windowFlags());
        if (shown)
            road->show();
    }
    QDialog::done(code);
}

void TRoadNetProp::showNetwork()
{
    CostFunc->setContextWithClass("Qx_Roads", nullptr);
    if (!editor_.fill()) {
        // This runs inside showEvent, so closing is put off to the next pass of the event loop,
        // when the show has finished.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    showFields();
}

// Returns true both when the rows were filled again and when the form was closed for want of a
// network. Callers stop on true, since the row or road the user clicked may no longer be what it
// was. A hidden form is left alone; its next show fills everything anyway.
bool TRoadNetProp::refreshStale()
{
    if (!isVisible() || !editor_.stale())
        return false;
    if (editor_.fillRows())
        showRows();
    else
        reject();
    return true;
}

// Rebuilds only the road list and the points text, so settings being typed survive.
void TRoadNetProp::showRows()
{
    const RoadNetFields& fields = editor_.fields;
    tf_points->setText(textOf(fields.points));
    // Otherwise a selection change caused by the rebuild would reach onSelect, which could give
    // the editor a row of a half-filled list.
    lb_roads->blockSignals(true);
    lb_roads->clear();
    for (const std::string& row : fields.rows)
        lb_roads->addItem(textOf(row));
    lb_roads->blockSignals(false);
    updateEnabledState();
}

void TRoadNetProp::showFields()
{
    const RoadNetFields& fields = editor_.fields;
    showRows();
    cb_navigation->setCurrentIndex(fields.navigationRow);
    tf_fdist->setText(textOf(fields.findDistance));
    cb_dway->setChecked(fields.drawWays);
    cb_showSimple->setChecked(fields.showSimplified);
    tf_simpleDist->setText(textOf(fields.simplification));
    // The code editor is left untouched when it already holds the same text.
    if (CostFunc->code().toStdString() != fields.costCode)
        CostFunc->set(fields.costCode.c_str());
    // Needed a second time: showRows made this call before cb_showSimple had its new state, on
    // which the distance controls depend.
    updateEnabledState();
}

// Only the settings are read. The road list and the points text are output of the editor, and the
// chosen road reaches it through onSelect.
void TRoadNetProp::readFields()
{
    RoadNetFields& fields = editor_.fields;
    fields.navigationRow = cb_navigation->currentIndex();
    fields.findDistance = bytesOf(tf_fdist->text());
    fields.drawWays = cb_dway->isChecked();
    fields.showSimplified = cb_showSimple->isChecked();
    fields.simplification = bytesOf(tf_simpleDist->text());
    fields.costCode = CostFunc->code().toStdString();
}

// The road buttons follow the editor's choice, but the distance controls follow the check box
// itself, so they react to a click before anything is applied.
void TRoadNetProp::updateEnabledState()
{
    bt_del->setEnabled(editor_.fields.roadChosen);
    bt_prop->setEnabled(editor_.fields.roadChosen);
    for (QWidget* control : {static_cast<QWidget*>(lb_simpleDist), static_cast<QWidget*>(tf_simpleDist),
                             static_cast<QWidget*>(ut_simpleDist)})
        control->setEnabled(cb_showSimple->isChecked());
}

// The editor is given the row number, or -1 when nothing is selected: the third road gives 2. That
// number means something only while the list matches the network, hence the stale check first.
void TRoadNetProp::onSelect()
{
    if (refreshStale())
        return;
    const QList<QListWidgetItem*> chosen = lb_roads->selectedItems();
    editor_.select(chosen.isEmpty() ? -1 : lb_roads->row(chosen.first()));
    updateEnabledState();
}

// Opens the current road, which is shared state outside this form. It may be null or belong to
// another network, and in both cases nothing is opened.
void TRoadNetProp::bt_propClick()
{
    if (refreshStale())
        return;
    RoadRep* road = currentRoad;
    if (!road || road->network != editor_.network())
        return;
    // The callback adopts the window and then points it at the road. A window that is already a
    // child keeps its parent, because setting it again would hide the window for nothing.
    DialogRegistry::openProperties("TRoadProp", road, [this, road](QWidget& window) {
        // While this form is modal only its own windows take input.
        if (isVisible() && window.parentWidget() != this)
            window.setParent(this, window.windowFlags());
        if (auto* dialog = dynamic_cast<TRoadProp*>(&window))
            dialog->openOn(road);
    });
}

// The common end of the road commands. A command that refilled nothing leaves the widgets alone,
// including settings typed but not applied; a refill shows all fields again.
void TRoadNetProp::showCommand(bool refilled)
{
    if (!editor_.network())
        reject();
    else if (refilled)
        showFields();
}

// If the list was out of date, the click only refreshes it and deletes nothing; the user has to
// choose again from the new rows.
void TRoadNetProp::bt_delClick()
{
    if (refreshStale())
        return;
    showCommand(editor_.deleteRoad());
}

void TRoadNetProp::bt_delAllClick()
{
    showCommand(editor_.deleteAll());
}

void TRoadNetProp::bt_optimizeClick()
{
    showCommand(editor_.optimize());
}

// The texts are checked before any is read, so a refusal leaves the editor's fields and the
// network as they were.
bool TRoadNetProp::applyEdits()
{
    if (!acceptLatin1Texts(this))
        return false;
    readFields();
    editor_.apply();
    return true;
}

void TRoadNetProp::bt_applyClick()
{
    applyEdits();
}

// A refused text keeps the form open for correction.
void TRoadNetProp::bt_okClick()
{
    if (applyEdits())
        accept();
}

// Changes only which controls are enabled; the setting itself waits for Apply or OK.
void TRoadNetProp::cb_showSimpleClick()
{
    updateEnabledState();
}

// Both registrations use the same class name, by which the second finds the form. The object
// passed to the find handler is ignored, since showNetwork has the editor fill itself on each
// show.
void addRoadNetDialog(QWidget* owner)
{
    DialogRegistry::addStartupForm(kClassName, DialogRegistry::childForm<TRoadNetProp>(owner));
    foundWindows().add(RoadMgr::kType, [](Root*) { DialogRegistry::openModal(kClassName); });
}
