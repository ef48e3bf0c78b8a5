/*
 * Shows a ShapeTable in a tree widget. The table holds the rows, colours, selection and sort
 * order, and the widget is rebuilt from it. Each showing activates the table and then fills
 * titles, rows and column widths; each hiding tells the table it was closed. The header and button
 * slots change the table first and then call fillRows, while a selection made by the user goes the
 * other way, through selectionChanged. filling_ keeps these two directions apart, and widget row i
 * has to stay table row i.
 */
#include "editors/terrain/forms/TAifLayers.h"

#include <QColorDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/forms/Colors.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/MainHooks.h"

namespace {

constexpr const char* kSection = "AifLayers";

// A row drawn in its shape's colour in every column.
class ShapeItem final : public QTreeWidgetItem {
public:
    ShapeItem(const QStringList& cells, const QColor& color) : QTreeWidgetItem(cells), color_(color) {}
    QVariant data(int column, int role) const override
    {
        // The colour is answered on request for whichever column asks, so no cell stores a brush;
        // the other roles fall through to the base class.
        return role == Qt::ForegroundRole ? QVariant(QBrush(color_)) : QTreeWidgetItem::data(column, role);
    }

private:
    QColor color_;
};

QPushButton* plainButton(FormRows& rows, const char* name, QWidget* parent)
{
    auto* button = rows.captioned(new QPushButton(parent), name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TAifLayers::TAifLayers(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, kSection);
    lv_list = rows.named(new QTreeWidget(this), "lv_list");
    lv_list->setRootIsDecorated(false);
    lv_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lv_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The table does the sorting. If the widget sorted as well, its row numbers would no longer
    // match table_.rows, and selectionChanged would report the wrong shapes.
    lv_list->setSortingEnabled(false);
    // With the widget's own sorting off, the sections still have to be clickable, or
    // sectionClicked would not arrive and lv_listColumnClick would not run.
    lv_list->header()->setSectionsClickable(true);
    // Key events go to the focused list and not to the dialog, so the filter is what lets the
    // dialog see Ctrl before the list handles it.
    lv_list->installEventFilter(this);

    bt_close = plainButton(rows, "bt_close", this);
    bt_manualColor = rows.hinted(plainButton(rows, "bt_manualColor", this));
    bt_selectAll = rows.hinted(plainButton(rows, "bt_selectAll", this));
    bt_deselectAll = rows.hinted(plainButton(rows, "bt_deselectAll", this));
    bt_autoColor = rows.hinted(rows.named(new QToolButton(this), "bt_autoColor"));
    bt_autoColor->setIcon(QIcon::fromTheme(QStringLiteral("color-management")));
    bt_help = plainButton(rows, "bt_help", this);
    StatusBar = rows.named(new QStatusBar(this), "StatusBar");
    StatusBar->setSizeGripEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bt_help);
    buttons->addStretch();
    for (QWidget* button : std::initializer_list<QWidget*>{bt_autoColor, bt_manualColor, bt_selectAll, bt_deselectAll,
                                                           bt_close})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lv_list, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar);

    connect(lv_list->header(), &QHeaderView::sectionClicked, this, &TAifLayers::lv_listColumnClick);
    // clear() empties the tree but keeps its selection model, so this one connection lasts through
    // every refill.
    connect(lv_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TAifLayers::selectionChanged);
    connect(lv_list, &QTreeWidget::itemDoubleClicked, this, &TAifLayers::bt_colorClick);
    connect(bt_manualColor, &QPushButton::clicked, this, &TAifLayers::bt_colorClick);
    connect(bt_autoColor, &QToolButton::clicked, this, &TAifLayers::bt_autocolorClick);
    connect(bt_selectAll, &QPushButton::clicked, this, &TAifLayers::bt_selectAllClick);
    connect(bt_deselectAll, &QPushButton::clicked, this, &TAifLayers::bt_deselectAllClick);
    connect(bt_close, &QPushButton::clicked, this, &TAifLayers::bt_closeClick);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(ShapeTable::kHelpContext);
    });
}

void TAifLayers::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    onActivate();
}

void TAifLayers::hideEvent(QHideEvent* event)
{
    // Reached however the dialog goes away, by the button, Esc or the window frame, so the table
    // is told in each case.
    table_.closed();
    QDialog::hideEvent(event);
}

void TAifLayers::onActivate()
{
    // Has to come first: the columns, rows and status text read below are the table's.
    table_.activate();
    QStringList titles;
    for (const std::string& column : table_.columns)
        titles << fromLatin1(column.c_str());
    lv_list->clear();
    lv_list->setColumnCount(static_cast<int>(titles.size()));
    lv_list->setHeaderLabels(titles);
    lv_list->setHeaderHidden(false);
    fillRows();
    fitColumns();
    StatusBar->showMessage(fromLatin1(table_.status.c_str()));
    resize(width() + 1, height());
}

void TAifLayers::fitColumns()
{
    // Each column as wide as its title or its longest value, whichever is wider; measuring every
    // cell would cost more than filling the rows.
    const QFontMetrics metrics(lv_list->font());
    const QFontMetrics titleMetrics(lv_list->header()->font());
    constexpr int kMargin = 16;
    for (std::size_t column = 0; column < table_.columns.size(); ++column) {
        const std::string* longest = nullptr;
        // Length is counted in characters, one byte each in Latin-1, and a tie keeps the earlier
        // row: of "Rio", "Bonn" and "Kiel", "Bonn" is measured. Each row needs a cell for every
        // column, since cells are indexed by column number.
        for (const ShapeRow& row : table_.rows)
            if (!longest || row.cells[column].size() > longest->size())
                longest = &row.cells[column];
        int width = titleMetrics.horizontalAdvance(fromLatin1(table_.columns[column].c_str()));
        // With no rows the title alone decides. A title of 40 pixels over a value of 62 gives a
        // section of 62 + 16 = 78.
        if (longest)
            width = std::max(width, metrics.horizontalAdvance(fromLatin1(longest->c_str())));
        lv_list->header()->resizeSection(static_cast<int>(column), width + kMargin);
    }
}

void TAifLayers::fillRows()
{
    // Selecting items below raises selectionChanged; without this flag it would write back into
    // the table while the loop is still reading it.
    filling_ = true;
    lv_list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<int>(table_.rows.size()));
    for (const ShapeRow& row : table_.rows) {
        QStringList cells;
        cells.reserve(static_cast<int>(row.cells.size()));
        for (const std::string& cell : row.cells)
            cells << QString::fromLatin1(cell.data(), static_cast<qsizetype>(cell.size()));
        items << new ShapeItem(cells, toQColor(row.color));
    }
    // The items have to be in the tree before they are selected, because selection belongs to the
    // view. The tree also takes ownership of them here.
    lv_list->addTopLevelItems(items);
    for (std::size_t i = 0; i < table_.rows.size(); ++i)
        if (table_.rows[i].selected)
            items[static_cast<int>(i)]->setSelected(true);
    filling_ = false;
}

void TAifLayers::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (filling_)
        return;
    // Rows that lost the selection are reported before those that gained it: moving from row 2 to
    // row 5 gives rowSelected(2, false), then rowSelected(5, true).
    for (const auto& [rows, state] : {std::pair{&deselected, false}, std::pair{&selected, true}})
        for (const QModelIndex& index : rows->indexes())
            if (index.column() == 0)
                table_.rowSelected(static_cast<std::size_t>(index.row()), state);
}

bool TAifLayers::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl going down sets the flag and the release of a key clears it. The event is passed on
    // either way, so the list still does its own key handling.
    if (watched == lv_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control)
        table_.control = true;
    else if (watched == lv_list && event->type() == QEvent::KeyRelease)
        table_.control = false;
    return QDialog::eventFilter(watched, event);
}

void TAifLayers::lv_listColumnClick(int column)
{
    // The column number goes to the table, which settles the new order; the rows are then made
    // again in that order, with the selection restored from the table.
    table_.columnClicked(static_cast<std::size_t>(column));
    fillRows();
}

void TAifLayers::bt_colorClick()
{
    // Checked before the dialog opens, so the user isn't asked for a colour that no row would
    // take.
    if (!table_.anySelected())
        return;
    QColorDialog dialog(this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    if (runModal(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return;
    // Each item holds its own copy of the colour, so the rows have to be rebuilt before the new
    // one shows.
    table_.colorSelected(fromQColor(dialog.selectedColor()));
    fillRows();
}

void TAifLayers::bt_autocolorClick()
{
    table_.colorSelectedAtRandom();
    fillRows();
}

void TAifLayers::bt_selectAllClick()
{
    table_.selectAll();
    fillRows();
}

void TAifLayers::bt_deselectAllClick()
{
    table_.deselectAll();
    fillRows();
}

void TAifLayers::bt_closeClick()
{
    // The table hears close() first; closing the window then hides it, and hideEvent follows with
    // closed().
    table_.close();
    close();
}
