/*
 * Lists the items of one kind from the navigation database and runs the user's commands on them
 * through an RNavItemBrowser. The widgets hold the choices: each refill copies the kind and the
 * two check boxes into the browser, lets it build its lines and shows them row by row. Table row
 * and browser line share one index, which is how a clicked row finds its item. A changed filter or
 * kind, a finished deletion or a change reported by the browser leads back to the same refill. The
 * busy_ flag keeps clicks out while rows and lines may differ.
 */
#include "navigation/rnav/forms/TRNavItemList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "core/forms/Latin1.h"
#include "navigation/rnav/RNavRep.h"
#include "navigation/forms/NavControls.h"
#include "navigation/forms/NavFormTexts.h"
#include "navigation/rnav/forms/TRNavEnroute.h"
#include "navigation/rnav/forms/TRNavItemProp.h"

namespace {

void repaintAll()
{
    if (MainApp)
        MainApp->repaintAll();
}

} // namespace

TRNavItemList::TRNavItemList(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("RNavItemList"));
    setModal(false);
    setWindowTitle(QStringLiteral("RNav Items"));
    resize(420, 520);
    Label8 = named(new QLabel(QStringLiteral("Select")), "Label8");
    cb_select = named(new QComboBox, "cb_select");
    // Added in index order, so the position in the combo box can be used directly as the browser's
    // index.
    for (int index = 0; index < RNavItemBrowser::kKinds; ++index)
        cb_select->addItem(QString::fromLatin1(RNavItemBrowser::entryOf(index)));
    vl_data = named(new QTableWidget(0, 2), "vl_data");
    vl_data->setHorizontalHeaderLabels({QStringLiteral("Identifier"), QStringLiteral("Name/Description")});
    vl_data->verticalHeader()->setVisible(false);
    vl_data->horizontalHeader()->setStretchLastSection(true);
    vl_data->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vl_data->setSelectionBehavior(QAbstractItemView::SelectRows);
    vl_data->setSelectionMode(QAbstractItemView::SingleSelection);
    tf_filter = named(new QLineEdit, "tf_filter");
    lb_nb = named(new QLabel(QStringLiteral("0")), "lb_nb");
    cb_errors = named(new QCheckBox(QStringLiteral("Errors Only")), "cb_errors");
    cb_user = named(new QCheckBox(QStringLiteral("User Defined")), "cb_user");
    bt_get = button("bt_get", "Get");
    bt_delSelect = button("bt_delSelect", "Delete", "Delete selected item");
    bt_delListed = button("bt_delListed", "Del Listed", "Delete all items displayed on this list");
    bt_delOthers = button("bt_delOthers", "Del Others", "Delete all other items not displayed on this list");
    bt_clean = button("bt_clean", "Clean");
    bt_add = button("bt_add", "Add");
    bt_close = button("bt_close", "Close");
    bt_help = button("bt_help", "Help");

    auto* top = new QHBoxLayout;
    top->addWidget(Label8);
    top->addWidget(cb_select, 1);
    auto* filter = new QHBoxLayout;
    filter->addWidget(tf_filter, 1);
    filter->addWidget(lb_nb);
    filter->addWidget(bt_get);
    auto* checks = new QHBoxLayout;
    checks->addWidget(cb_errors);
    checks->addWidget(cb_user);
    checks->addStretch();
    auto* commands = new QGridLayout;
    QPushButton* const order[] = {bt_delSelect, bt_delListed, bt_delOthers, bt_clean, bt_add, bt_close, bt_help};
    for (int at = 0; at < 7; ++at)
        commands->addWidget(order[at], at / 4, at % 4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(vl_data, 1);
    layout->addLayout(filter);
    layout->addLayout(checks);
    layout->addLayout(commands);

    connect(cb_select, &QComboBox::currentIndexChanged, this, &TRNavItemList::cb_selectChange);
    // The clicked signal comes from the user only, so a box set by code does not start a refill.
    connect(cb_errors, &QCheckBox::clicked, this, &TRNavItemList::fillList);
    connect(cb_user, &QCheckBox::clicked, this, &TRNavItemList::fillList);
    connect(tf_filter, &QLineEdit::textChanged, this, &TRNavItemList::tf_filterChange);
    connect(vl_data, &QTableWidget::cellClicked, this, [this](int row, int) { vl_dataSelectCell(row); });
    connect(vl_data, &QTableWidget::cellDoubleClicked, this, &TRNavItemList::bt_getClick);
    connect(bt_get, &QPushButton::clicked, this, &TRNavItemList::bt_getClick);
    connect(bt_delSelect, &QPushButton::clicked, this, [this] { afterCommand(browser.deleteSelected()); });
    connect(bt_delListed, &QPushButton::clicked, this, [this] { afterCommand(browser.deleteListed()); });
    connect(bt_delOthers, &QPushButton::clicked, this, [this] { afterCommand(browser.deleteOthers()); });
    // A result of 0 still refreshes the list; a negative one leaves it alone.
    connect(bt_clean, &QPushButton::clicked, this, [this] { afterCommand(browser.clean() >= 0); });
    connect(bt_close, &QPushButton::clicked, this, &QDialog::close);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(RNavItemBrowser::kHelpContext);
    });
    // Queued, so the rows are rebuilt after the code that changed the items has returned.
    browser.itemsChanged = [this] { QMetaObject::invokeMethod(this, [this] { fillList(); }, Qt::QueuedConnection); };
    setInterfaceTexts(*this, "TRNavItemList");
}

void TRNavItemList::open(RNavRep* database, int index)
{
    rnavDb_ = database;
    browser.open(database, index);
    {
        // Blocked so that setting the kind does not run cb_selectChange, which would drop the
        // database's selection and fill the list an extra time. An index outside 0 to kKinds - 1
        // becomes -1, no choice.
        const QSignalBlocker quiet(cb_select);
        cb_select->setCurrentIndex(index >= 0 && index < RNavItemBrowser::kKinds ? index : -1);
    }
    // For a hidden window, showEvent does the filling.
    if (isVisible())
        fillList();
    else
        show();
}

void TRNavItemList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!placed_) {
        if (QWidget* owner = parentWidget())
            move(owner->geometry().center() - rect().center());
        placed_ = true;
    }
    // If the text differs from the one in the field, this already runs tf_filterChange and a
    // refill. If it is the same Qt sends no signal, so the explicit fillList below is needed.
    tf_filter->setText(fromLatin1(browser.rememberedText()));
    fillList();
    // Paired with the unregistering in closeEvent, so the form is registered only while shown.
    if (MainApp)
        MainApp->registerDialog(this);
}

void TRNavItemList::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // The browser is released and the rows are emptied together, so no row is left without a line
    // behind it. The next showing fills both again.
    browser.release();
    {
        const QSignalBlocker quiet(vl_data);
        vl_data->setRowCount(0);
    }
    repaintAll();
    if (MainApp)
        MainApp->unregisterDialog(this);
}

void TRNavItemList::fillList()
{
    // From here until the end the table and browser.lines can differ, and vl_dataSelectCell
    // ignores clicks.
    busy_ = true;
    vl_data->setRowCount(0);
    cb_errors->setEnabled(false);
    lb_nb->setText(QStringLiteral("wait..."));
    // The browser takes its settings from the controls just before it fills its lines, so setting
    // these fields elsewhere has no lasting effect. The index is -1 when no kind is chosen.
    browser.index = cb_select->currentIndex();
    browser.errorsOnly = cb_errors->isChecked();
    browser.userOnly = cb_user->isChecked();
    browser.fillList();
    // The browser decides during filling whether the errors box can be used. A disabled box keeps
    // its check mark, and that mark is still passed on at the next refill.
    cb_errors->setEnabled(browser.errorsEnabled);
    vl_data->setRowCount(static_cast<int>(browser.lines.size()));
    for (int row = 0; row < vl_data->rowCount(); ++row) {
        const RNavListLine& line = browser.lines[static_cast<std::size_t>(row)];
        vl_data->setItem(row, 0, new QTableWidgetItem(fromLatin1(line.key.c_str())));
        vl_data->setItem(row, 1, new QTableWidgetItem(fromLatin1(line.value.c_str())));
    }
    lb_nb->setText(QString::number(vl_data->rowCount()));
    busy_ = false;
}

void TRNavItemList::cb_selectChange(int)
{
    // Drops the selection made under the previous kind before the new one is listed.
    if (rnavDb_)
        rnavDb_->select(nullptr, RNAV_NONE);
    fillList();
    repaintAll();
}

void TRNavItemList::tf_filterChange()
{
    // The browser works with Latin-1 text, so the field is converted before the filter is applied;
    // the refill then shows what passes.
    browser.applyFilter(toLatin1(tf_filter->text()).constData());
    fillList();
}

void TRNavItemList::vl_dataSelectCell(int row)
{
    if (busy_)
        return;
    busy_ = true;
    browser.selectRow(row);
    // A click in the description column also ends on the identifier cell of that row.
    vl_data->setCurrentCell(row, 0);
    busy_ = false;
    repaintAll();
}

void TRNavItemList::bt_getClick()
{
    // Taken again from the combo box, so the browser looks up the item under the kind now shown.
    browser.index = cb_select->currentIndex();
    const RNavPair found = browser.get();
    if (!found.item)
        return;
    // The new window belongs to the list's own parent, not to the list; the list is the owner only
    // when it has no parent.
    QWidget* owner = parentWidget() ? parentWidget() : this;
    // Kinds made up of legs open the leg table, the others the property window.
    if (RNavItemBrowser::opensLegs(found.kind))
        TRNavEnroute::openOn(owner, rnavDb_, found.kind, found.item);
    else
        TRNavItemProp::openItem(owner, rnavDb_, found.kind, found.item);
    repaintAll();
}

void TRNavItemList::afterCommand(bool changed)
{
    // The command has already run when its result arrives here; false means the rows still hold,
    // so nothing is rebuilt.
    if (!changed)
        return;
    fillList();
    repaintAll();
}

void addRNavItemList(QWidget* owner)
{
    DialogRegistry::addStartupForm("TRNavItemList", DialogRegistry::childForm<TRNavItemList>(owner));
}
