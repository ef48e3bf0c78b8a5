/*
 * Shows the rows of an RNavLegList as a table and passes the user's choices back to that list.
 * Opening hands the database and item to the list, and the rows are then filled on showing, or at
 * once if the window is already up. The chosen row lives in currentRow_, which edit and delete use
 * as their index and which each refill resets to -1. News from the list arrives through two
 * callbacks: one closes the window, the other queues a refill.
 */
#include "navigation/rnav/forms/TRNavEnroute.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/forms/Latin1.h"
#include "navigation/rnav/RNavRep.h"
#include "navigation/forms/NavControls.h"
#include "navigation/forms/NavFormTexts.h"
#include "navigation/rnav/forms/TRNavItemProp.h"

namespace {

void repaintAll()
{
    if (MainApp)
        MainApp->repaintAll();
}

} // namespace

TRNavEnroute::TRNavEnroute(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("RNavEnroute"));
    setModal(false);
    resize(760, 400);
    lv_list = new QTreeWidget(this);
    lv_list->setObjectName(QStringLiteral("lv_list"));
    lv_list->setRootIsDecorated(false);
    lv_list->setSelectionMode(QAbstractItemView::SingleSelection);
    lv_list->header()->setSectionsClickable(true);
    bt_edit = button("bt_edit", "Edit");
    bt_del = button("bt_del", "Delete");
    bt_add = button("bt_add", "Add");
    lb_revolFrom = new QLabel(QStringLiteral("Insert New"));
    lb_revolFrom->setObjectName(QStringLiteral("lb_revolFrom"));
    cb_newWpoint = new QComboBox;
    cb_newWpoint->setObjectName(QStringLiteral("cb_newWpoint"));
    cb_newWpoint->addItems({QStringLiteral("Navaid"), QStringLiteral("Waypoint"), QString()});
    bt_close = button("bt_close", "Close");
    bt_help = button("bt_help", "Help");
    auto* buttons = new QHBoxLayout;
    for (QWidget* control : std::initializer_list<QWidget*>{bt_edit, bt_del, bt_add, lb_revolFrom, cb_newWpoint})
        buttons->addWidget(control);
    buttons->addStretch();
    buttons->addWidget(bt_close);
    buttons->addWidget(bt_help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lv_list, 1);
    layout->addLayout(buttons);

    // The signal carries no row, so it is worked out from the current item. Items are added in the
    // order of list.rows, so the third item gives 2, which is also its index in the list.
    connect(lv_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (QTreeWidgetItem* chosen = lv_list->currentItem())
            lv_listSelectItem(lv_list->indexOfTopLevelItem(chosen));
    });
    connect(lv_list, &QTreeWidget::itemDoubleClicked, this, &TRNavEnroute::bt_editClick);
    connect(bt_edit, &QPushButton::clicked, this, &TRNavEnroute::bt_editClick);
    connect(bt_del, &QPushButton::clicked, this, &TRNavEnroute::bt_delClick);
    connect(bt_add, &QPushButton::clicked, this, &TRNavEnroute::bt_addClick);
    connect(bt_close, &QPushButton::clicked, this, &QDialog::close);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(RNavLegList::kHelpContext);
    });
    list.itemGone = [this] { close(); };
    // Queued, so the table is rebuilt after the code that reported the change has returned and not
    // in the middle of it. Qt drops the call if this window is destroyed first.
    list.legsChanged = [this] { QMetaObject::invokeMethod(this, [this] { fillLegs(); }, Qt::QueuedConnection); };
    setInterfaceTexts(*this, "TRNavEnroute");
}

TRNavEnroute* TRNavEnroute::openOn(QWidget* owner, RNavRep* database, int kind, void* item)
{
    auto* window = new TRNavEnroute(owner);
    if (MainApp)
        MainApp->registerOwnedDialog(window);
    window->open(database, kind, item);
    window->raise();
    window->activateWindow();
    return window;
}

void TRNavEnroute::open(RNavRep* database, int kind, void* item)
{
    rnavDb_ = database;
    list.open(database, kind, item);
    // A window already visible gets no new show event, so it is filled here; otherwise showEvent
    // fills it.
    if (isVisible())
        fillLegs();
    else
        show();
}

void TRNavEnroute::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!placed_) {
        // Centres the window on its owner, on the first showing only, so a later one keeps the
        // place the user gave it. With an owner of 1000 x 800 at (100, 50) and this window at 760
        // x 400, the centres are (599, 449) and (379, 199), which puts the corner at (220, 250).
        if (QWidget* owner = parentWidget())
            move(owner->geometry().center() - rect().center());
        placed_ = true;
    }
    fillLegs();
    repaintAll();
}

void TRNavEnroute::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (MainApp)
        MainApp->unregisterDialog(this);
}

void TRNavEnroute::fillLegs()
{
    // Keeps clearing and refilling from reaching lv_listSelectItem, which would turn the buttons
    // on again and select a leg in the middle of the rebuild.
    const QSignalBlocker quiet(lv_list);
    lv_list->clear();
    // After a refill the old index may stand for another leg, so the choice is dropped and both
    // buttons wait for a new one.
    currentRow_ = -1;
    bt_edit->setEnabled(false);
    bt_del->setEnabled(false);
    list.fillLegs();
    QStringList titles;
    for (const std::string& title : list.columns)
        titles << fromLatin1(title.c_str());
    lv_list->setColumnCount(titles.size());
    lv_list->setHeaderLabels(titles);
    lv_list->setHeaderHidden(false);
    for (int column = 0; column < titles.size(); ++column)
        lv_list->setColumnWidth(column, list.columnWidth);
    for (const RNavLegRow& row : list.rows) {
        auto* item = new QTreeWidgetItem(lv_list);
        for (std::size_t column = 0; column < row.cells.size(); ++column)
            item->setText(static_cast<int>(column), fromLatin1(row.cells[column].c_str()));
    }
    setWindowTitle(fromLatin1(list.caption.c_str()));
    lv_list->viewport()->update();
    update();
}

void TRNavEnroute::lv_listSelectItem(int row)
{
    currentRow_ = row;
    bt_edit->setEnabled(true);
    bt_del->setEnabled(true);
    list.selectRow(row);
    repaintAll();
}

void TRNavEnroute::bt_editClick()
{
    // Without a chosen row this passes -1, and a null leg ends the call.
    void* leg = list.legAt(currentRow_);
    if (!leg)
        return;
    auto* editor = new TRNavItemProp(this);
    if (MainApp)
        MainApp->registerOwnedDialog(editor);
    editor->openModal(rnavDb_, list.legKind(), leg);
}

void TRNavEnroute::bt_delClick()
{
    if (currentRow_ < 0)
        return;
    // A refusal leaves the table and the choice as they are. After a removal the later legs move
    // up, row 3 becoming row 2 when row 2 goes, so the table is rebuilt to keep its rows in step
    // with the list.
    if (!list.removeRow(currentRow_))
        return;
    fillLegs();
    repaintAll();
}

void TRNavEnroute::bt_addClick()
{
    fillLegs();
    repaintAll();
}
