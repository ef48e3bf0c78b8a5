/*
 * Shows one column of a wind object as a table and edits its cells in place. openOn() sets the
 * object and shows the window, showEvent() binds to it, and fillList() builds rows that each carry
 * a pointer to their cell. A change of selection updates selected_, from which
 * updateEnabledState() derives the current cell, the field texts and the enabled buttons. Each
 * edit writes straight into the cells and then calls fillList() again, which selects the current
 * cell's row and so refreshes the fields.
 */
#include "model/scenario/forms/TWindCell.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Format.h"
#include "core/Str.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "model/scenario/WindRep.h"
#include "model/scenario/forms/ScenarioTexts.h"
#include "model/scenario/forms/WindUnits.h"

namespace {

constexpr const char* kSection = "WindCell";
constexpr int kHelpId = 4826;

QString numberText(double value, int decimals, const char* unit)
{
    return fromLatin1(doubleToStr(value, decimals)) + QLatin1Char(' ') + QLatin1String(unit);
}

} // namespace

TWindCell::TWindCell(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, kSection);
    lv_list = rows.named(new QTreeWidget(this), "lv_list");
    lv_list->setRootIsDecorated(false);
    // In this mode a plain click toggles a row, so several cells can be gathered for interpolation
    // without a modifier key.
    lv_list->setSelectionMode(QAbstractItemView::MultiSelection);
    lv_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The column titles are the form's own, not the table's.
    lv_list->setHeaderLabels({QStringLiteral("Altitude"), QStringLiteral("Force"), QStringLiteral("Orientation"),
                              QStringLiteral("Temperature"), QStringLiteral("Pressure")});

    auto grid = new QGridLayout;
    tf_force = rows.hinted(rows.row(grid, "lb_force", new QLineEdit, "tf_force", "ut_force"));
    tf_orient = rows.hinted(rows.row(grid, "lb_orient", new QLineEdit, "tf_orient", "ut_orient"));
    tf_temp = rows.hinted(rows.row(grid, "lb_temp", new QLineEdit, "tf_temp", "ut_temp"));
    tf_press = rows.hinted(rows.row(grid, "lb_press", new QLineEdit, "tf_press", "ut_press"));
    // Gathers every widget the grid holds, labels and units included, so that updateEnabledState()
    // can switch whole rows at once. Grid positions may be empty, hence the test on the item.
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            if (QLayoutItem* item = grid->itemAtPosition(row, column); item && item->widget())
                fieldControls_.push_back(item->widget());

    bt_update = rows.hinted(rows.named(new QPushButton(QStringLiteral("Update"), this), "bt_update"));
    bt_toAll = rows.hinted(rows.captioned(new QPushButton(this), "bt_toAll"));
    bt_interpolate = rows.hinted(rows.captioned(new QPushButton(this), "bt_interpolate"));
    bt_apply = rows.captioned(new QPushButton(this), "bt_apply");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    auto edits = new QHBoxLayout;
    for (QPushButton* button : {bt_update, bt_toAll, bt_interpolate})
        edits->addWidget(button);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(lv_list);
    layout->addLayout(grid);
    layout->addLayout(edits);
    layout->addLayout(buttonRow(bt_help, {bt_apply, bt_cancel}));
    applyInterfaceTexts(*this, kSection, scenarioFormTexts(kSection));

    connect(lv_list, &QTreeWidget::itemSelectionChanged, this, &TWindCell::lv_listSelectItem);
    connect(bt_update, &QPushButton::clicked, this, &TWindCell::bt_updateClick);
    connect(bt_toAll, &QPushButton::clicked, this, &TWindCell::bt_toAllClick);
    connect(bt_interpolate, &QPushButton::clicked, this, &TWindCell::bt_interpolateClick);
    // Both buttons only close the window. The edits are already in the cells by then, and closing
    // does not take them back.
    connect(bt_apply, &QPushButton::clicked, this, &QWidget::close);
    connect(bt_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpId);
    });
}

void TWindCell::openOn(WindRep* wind)
{
    // A window already bound to this object only rereads the cells, and current_ is kept so that
    // its row is selected again.
    if (isBound() && wind_ == wind) {
        fillList();
        return;
    }
    wind_ = wind;
    // The old pointer refers to a cell of the previous object, so it goes before the new list is
    // built.
    current_ = nullptr;
    if (wind && wind->columnCell())
        show();
    else
        closeSoon();
}

void TWindCell::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    centreOnMainWindow();
    // Showing a window that is already bound skips the setup below, so its selection and fields
    // stay as they were.
    if (isBound() || !wind_ || !bind(*wind_))
        return;
    fillList();
    // With no current cell fillList() selects nothing and no selection signal arrives, so the
    // controls are switched off here by hand.
    for (QWidget* control : fieldControls_)
        control->setEnabled(false);
    bt_update->setEnabled(false);
    bt_interpolate->setEnabled(false);
}

bool TWindCell::alive() const
{
    // The link must hold from both sides: the object's win has to name this very window.
    return wind_ && wind_->win == this;
}

void TWindCell::unbound()
{
    selected_.clear();
    wind_ = nullptr;
    current_ = nullptr;
}

void TWindCell::fillList()
{
    // Blocked so that clearing and refilling do not run lv_listSelectItem() on a half-built list.
    lv_list->blockSignals(true);
    lv_list->clear();
    selected_.clear();
    QTreeWidgetItem* currentRow = nullptr;
    for (WindNode* cell : wind_->column()) {
        auto* row = new QTreeWidgetItem(lv_list);
        row->setText(0, QString::number(cell->position.z));
        row->setText(1, numberText(knotsOf(cell->force), 1, "kt"));
        row->setText(2, numberText(radToDeg360(cell->orientation), 1, "deg"));
        row->setText(3, numberText(cell->temperature, 1, "C"));
        row->setText(4, numberText(hectopascalsOf(cell->pressure), 2, "hPa"));
        // The row holds the bare address of its cell, so the list has to be rebuilt whenever the
        // column's cells are replaced.
        row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(cell)));
        if (cell == current_)
            currentRow = row;
    }
    lv_list->blockSignals(false);
    for (QLineEdit* field : {tf_force, tf_orient, tf_temp, tf_press})
        field->clear();
    // Done after the signals are back on and the fields are cleared: this selection runs
    // lv_listSelectItem(), which fills selected_ and the fields again.
    if (currentRow)
        currentRow->setSelected(true);
}

void TWindCell::lv_listSelectItem()
{
    if (!isBound())
        return;
    std::vector<WindNode*> now;
    for (QTreeWidgetItem* row : lv_list->selectedItems())
        now.push_back(static_cast<WindNode*>(row->data(0, Qt::UserRole).value<void*>()));
    // Keeps the order of the clicks, which the tree does not supply. Rows that are no longer
    // selected drop out and new ones go to the end: after clicks on 300, 100 and 200 the order is
    // 300, 100, 200, and a second click on 300 leaves 100 in front as the current cell.
    for (auto cell = selected_.begin(); cell != selected_.end();) {
        if (std::find(now.begin(), now.end(), *cell) == now.end())
            cell = selected_.erase(cell);
        else
            ++cell;
    }
    for (WindNode* cell : now)
        if (std::find(selected_.begin(), selected_.end(), cell) == selected_.end())
            selected_.push_back(cell);
    updateEnabledState();
}

void TWindCell::updateEnabledState()
{
    const bool one = selected_.size() == 1;
    for (QWidget* control : fieldControls_)
        control->setEnabled(one);
    bt_update->setEnabled(one);
    // With nothing selected the button keeps its last state; bt_toAllClick() itself returns when
    // there is no current cell.
    if (one)
        bt_toAll->setEnabled(true);
    else if (selected_.size() > 1)
        bt_toAll->setEnabled(false);
    bt_interpolate->setEnabled(selected_.size() > 1);
    // With several rows selected the disabled fields show the cell that was selected first.
    current_ = selected_.empty() ? nullptr : selected_.front();
    if (!current_)
        return;
    tf_force->setText(QString::number(knotsOf(current_->force), 'f', 1));
    tf_orient->setText(QString::number(radToDeg360(current_->orientation), 'f', 1));
    tf_temp->setText(QString::number(current_->temperature, 'f', 1));
    tf_press->setText(QString::number(hectopascalsOf(current_->pressure), 'f', 2));
}

// Reverses the conversions of updateEnabledState(): knots, degrees and hectopascals go back to the
// units of the cell. All four values come from the texts, so a field left untouched is stored as
// displayed, with one decimal, or two for pressure. The altitude is not changed.
void TWindCell::store(WindNode& cell) const
{
    cell.force = static_cast<float>(metresPerSecond(decimalValue(tf_force)));
    cell.orientation = static_cast<float>(radiansOfDirection(decimalValue(tf_orient)));
    cell.temperature = static_cast<float>(decimalValue(tf_temp));
    cell.pressure = static_cast<float>(pascals(decimalValue(tf_press)));
}

void TWindCell::bt_updateClick()
{
    if (!isBound() || !current_)
        return;
    store(*current_);
    fillList();
}

void TWindCell::bt_toAllClick()
{
    if (!isBound() || !current_)
        return;
    // Covers the whole column, not just the selected rows; each cell keeps its own altitude.
    for (WindNode* cell : wind_->column())
        store(*cell);
    fillList();
}

void TWindCell::bt_interpolateClick()
{
    if (!isBound() || selected_.size() < 2)
        return;
    // Sorted as a copy, because selected_ has to stay in click order.
    std::vector<WindNode*> cells = selected_;
    std::stable_sort(cells.begin(), cells.end(),
                     [](const WindNode* a, const WindNode* b) { return a->position.z > b->position.z; });
    const WindNode& first = *cells.front();
    const WindNode& last = *cells.back();
    // Negative, since the highest cell comes first; the differences below have the same sign, so t
    // runs from 0 at the top to 1 at the bottom. With ends at 3000 and 1000, a cell at 2500 gets t
    // = -500 / -2000 = 0.25, and forces of 20 and 10 give it 17.5.
    const double span = last.position.z - first.position.z;
    // Two ends at one altitude leave nothing to interpolate along.
    if (span != 0.0)
        for (size_t i = 1; i + 1 < cells.size(); ++i) {
            // The ends are left out of the loop and keep their values, so two selected cells
            // change nothing. The last cell computed stays current, and fillList() selects its
            // row. Temperature and pressure are not interpolated.
            current_ = cells[i];
            const double t = (current_->position.z - first.position.z) / span;
            current_->force = static_cast<float>(first.force + (last.force - first.force) * t);
            current_->orientation = static_cast<float>(first.orientation + (last.orientation - first.orientation) * t);
        }
    fillList();
}
