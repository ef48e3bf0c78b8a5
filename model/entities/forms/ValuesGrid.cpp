/*
 * Shows the items of one class as a two-column table and passes what the user enters on to rows_,
 * which checks it and holds the items. A fill empties the table, lets rows_ collect its rows, then
 * builds the cells, with ValuesDelegate choosing the editor by the row's kind. Typed edits and
 * values set by code both end in stringsChange, which asks rows_ to judge the text. The flag
 * filled_ is false while the cells are rebuilt, so that building them does not count as editing.
 * Cell texts reach the items as a whole through store.
 */
#include "model/entities/forms/ValuesGrid.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <cstdlib>

#include "core/forms/Colors.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/UsrInterface.h"

namespace {

constexpr int kValueColumn = 1;

// An editable pick list that tells when its list drops down.
class PickList : public QComboBox {
public:
    PickList(QWidget* parent, std::function<void()> opening) : QComboBox(parent), opening_(std::move(opening))
    {
        setEditable(true);
        setObjectName(QStringLiteral("pickList"));
    }
    void showPopup() override
    {
        // The callback runs before the base class shows the list, so its work is done by the time
        // the list is visible.
        opening_();
        QComboBox::showPopup();
    }

private:
    std::function<void()> opening_;
};

// The read-only text of a cell with its ellipsis button.
class EllipsisCell : public QWidget {
public:
    EllipsisCell(QWidget* parent, std::function<void()> clicked) : QWidget(parent)
    {
        auto layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        text = new QLineEdit(this);
        text->setReadOnly(true);
        text->setFrame(false);
        button = new QToolButton(this);
        button->setObjectName(QStringLiteral("bt_ellipsis"));
        button->setText(QStringLiteral("..."));
        layout->addWidget(text);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, std::move(clicked));
        // Focus given to the cell goes to its text field, not to the bare container.
        setFocusProxy(text);
    }
    QLineEdit* text;
    QToolButton* button;
};

} // namespace

// The value cells' editors by the row's kind of editor.
class ValuesDelegate : public QStyledItemDelegate {
public:
    explicit ValuesDelegate(ValuesGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        // Column 0 and any row that rows_ does not know get the standard editor; the test also
        // keeps the index into rows() below in range.
        if (index.column() != kValueColumn || row >= grid_.rows_.count())
            return QStyledItemDelegate::createEditor(parent, option, index);
        const ValueRows::Row& shown = grid_.rows_.rows()[row];
        switch (shown.editor) {
        case ValueRows::Editor::kPickList: {
            auto list = new PickList(parent, [this, row] { grid_.pickListOpened(row); });
            for (const std::string& pick : shown.picks)
                list->addItem(fromLatin1(pick.c_str()));
            return list;
        }
        case ValueRows::Editor::kEllipsis:
            return new EllipsisCell(parent, [this, row] { grid_.onEdit(row); });
        default:
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
    }

    // Runs when an editor opens and again when the item of an open editor changes. The second case
    // is how a value set by setValueText appears in the read-only text of an ellipsis cell.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto list = dynamic_cast<PickList*>(editor))
            list->setCurrentText(text);
        else if (auto cell = dynamic_cast<EllipsisCell*>(editor))
            cell->text->setText(text);
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // An ellipsis cell has nothing to write back: its text is read-only and new values come
        // through setValueText.
        if (dynamic_cast<EllipsisCell*>(editor))
            return;
        // A changed text reaches stringsChange through itemChanged, an equal one does not, so the
        // old text is kept to tell the two apart and call it directly.
        const QString before = index.data(Qt::EditRole).toString();
        if (auto list = dynamic_cast<PickList*>(editor))
            model->setData(index, list->currentText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
        // Text typed again as it stood is an edit too, though the cell does not change.
        if (index.data(Qt::EditRole).toString() == before)
            grid_.stringsChange(grid_.item(index.row(), index.column()));
    }

private:
    ValuesGrid& grid_;
};

ValuesGrid::ValuesGrid(QLineEdit* infos, QWidget* parent) : QTableWidget(0, 2, parent), infos_(infos)
{
    setObjectName(QStringLiteral("vl_bvalues"));
    setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->resizeSection(0, 192);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every trigger starts editing, so a value can be typed as soon as its cell is selected;
    // setReadOnly switches this off.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Without tracking, mouseMoveEvent would come only while a button is held, and the hints could
    // not follow the pointer.
    setMouseTracking(true);
    setItemDelegate(new ValuesDelegate(*this));
    connect(this, &QTableWidget::itemChanged, this, &ValuesGrid::stringsChange);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row) { selectCell(row); });
}

void ValuesGrid::fillClasses(QComboBox* combo, const UsrInterface* sets)
{
    const QSignalBlocker quiet(combo);
    combo->clear();
    const int count = sets ? sets->sets.nbElem() : 0;
    // With sets 0, 1 and 2 the combo lists 2, 1, 0, so its last entry, index 2, is set 0. With no
    // sets the index becomes -1, no selection.
    for (int index = count - 1; index >= 0; --index)
        combo->addItem(fromLatin1(sets->sets[index]->className));
    combo->setCurrentIndex(combo->count() - 1);
    combo->setEnabled(count >= 2);
}

void ValuesGrid::clearRows()
{
    // Cleared first, so that stringsChange ignores signals sent while the rows go and are built
    // again.
    filled_ = false;
    rows_.clear();
    setRowCount(0);
}

ValueRows::Filled ValuesGrid::fill(UsrInterface* sets, const char* className, BaseBhv* behaviour)
{
    clearRows();
    return showRows(rows_.fill(sets, className, behaviour));
}

ValueRows::Filled ValuesGrid::fill(UsrInterface* sets, const char* className, EntRep* entity)
{
    clearRows();
    return showRows(rows_.fill(sets, className, entity));
}

// Call it before fill: showRows reads readOnly_ to decide on the ellipsis cells, and cells already
// open are not closed here.
void ValuesGrid::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers : QAbstractItemView::AllEditTriggers);
}

// Builds the cells for the outcome of rows_.fill. An outcome other than the two handled leaves the
// table empty and its enabled state as it was. filled_ is set last, once the cells stand.
ValueRows::Filled ValuesGrid::showRows(ValueRows::Filled filled)
{
    if (filled == ValueRows::Filled::kNoItems) {
        setRowCount(1);
        setItem(0, 0, new QTableWidgetItem);
        setItem(0, kValueColumn, new QTableWidgetItem);
        setEnabled(false);
    } else if (filled == ValueRows::Filled::kItems) {
        setEnabled(true);
        setRowCount(rows_.count());
        for (int row = 0; row < rows_.count(); ++row) {
            const ValueRows::Row& shown = rows_.rows()[row];
            auto name = new QTableWidgetItem(fromLatin1(shown.name.c_str()));
            name->setFlags(name->flags() & ~Qt::ItemIsEditable);
            setItem(row, 0, name);
            setItem(row, kValueColumn, new QTableWidgetItem(fromLatin1(shown.value.c_str())));
            // The button must be visible without editing, so the editor stays open. It needs the
            // item set just before.
            if (shown.editor == ValueRows::Editor::kEllipsis && !readOnly_)
                openPersistentEditor(item(row, kValueColumn));
        }
    }
    filled_ = true;
    return filled;
}

std::string ValuesGrid::valueText(int row) const
{
    const QTableWidgetItem* cell = item(row, kValueColumn);
    return cell ? toLatin1(cell->text()).toStdString() : std::string();
}

// Goes the way of a typed edit: a changed text sends itemChanged, so an armed grid checks it in
// stringsChange.
void ValuesGrid::setValueText(int row, const QString& text)
{
    if (QTableWidgetItem* cell = item(row, kValueColumn))
        cell->setText(text);
}

QToolButton* ValuesGrid::ellipsisOf(int row) const
{
    // The persistent editor opened by showRows is found as the index widget; a read-only fill
    // opens none, which gives null.
    auto cell = dynamic_cast<EllipsisCell*>(indexWidget(model()->index(row, kValueColumn)));
    return cell ? cell->button : nullptr;
}

void ValuesGrid::store()
{
    // Entry i is the text of row i, so the order must stay that of rows_.
    std::vector<std::string> cells;
    for (int row = 0; row < rows_.count(); ++row)
        cells.push_back(valueText(row));
    rows_.store(cells);
}

void ValuesGrid::stringsChange(QTableWidgetItem* cell)
{
    // armed is tested for being set before it is called, as calling an empty std::function throws.
    if (!filled_ || !armed || !armed() || cell->column() != kValueColumn)
        return;
    if (!rows_.edited(cell->row(), toLatin1(cell->text()).constData()) && infos_)
        infos_->setText(QString::fromLatin1(kIncorrect));
}

void ValuesGrid::selectCell(int row)
{
    CIntfcItem* shown = rows_.itemOf(row);
    if (!shown)
        return;
    if (infos_)
        infos_->setText(fromLatin1(shown->hintText));
    // The default value becomes the tool tip only for items that offer no list of choices; for the
    // others the tool tip is emptied.
    const bool hints = !(shown->list && *shown->list) && rows_.rows()[row].editor != ValueRows::Editor::kPickList;
    setToolTip(hints ? fromLatin1(shown->defaultText()) : QString());
}

void ValuesGrid::mouseMoveEvent(QMouseEvent* event)
{
    QTableWidget::mouseMoveEvent(event);
    if (!infos_)
        return;
    const QModelIndex under = indexAt(event->position().toPoint());
    CIntfcItem* shown = under.isValid() ? rows_.itemOf(under.row()) : nullptr;
    // A selected row keeps its text while the pointer is over values. With row 3 current, the
    // value cell of row 5 changes nothing, but its name cell shows the hint of row 5.
    if (shown && (currentRow() < 0 || under.column() == 0))
        infos_->setText(fromLatin1(shown->hint()));
    else if (!shown && currentRow() < 0)
        infos_->clear();
    infos_->setToolTip(infos_->text());
}

void ValuesGrid::keyPressEvent(QKeyEvent* event)
{
    if (readOnly_) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    const int row = currentRow();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The text being typed is the cell's before the rows are stored.
        if (QWidget* editor = indexWidget(currentIndex()))
            commitData(editor);
        if (enterPressed)
            enterPressed();
        // Enter ends here and does not reach the table, which could take it as a key for editing.
        return;
    case Qt::Key_Backspace:
        // Backspace empties these rows at one stroke; for other rows the key goes on to the table.
        if (CIntfcItem* shown = rows_.itemOf(row); shown && (shown->kind == 1 || shown->nested)) {
            setValueText(row, QString());
            return;
        }
        break;
    default:
        break;
    }
    QTableWidget::keyPressEvent(event);
}

// An item without a nested set is edited as a colour. For a nested one, the callback edits the set
// first, and the item is read again afterwards, so it must still exist when the callback returns.
void ValuesGrid::onEdit(int row)
{
    CIntfcItem* shown = rows_.itemOf(row);
    if (!shown)
        return;
    setCurrentCell(row, kValueColumn);
    if (!shown->nested) {
        editColour(row, *shown);
        return;
    }
    if (editNested)
        editNested(*shown);
    // Only sets with a pickCount show their content in the cell: the values of the first
    // sub-interface, or an empty text if there is none.
    if (shown->nested->pickCount) {
        CInterface* first = shown->subInterface();
        setValueText(row, first ? fromLatin1(first->valuesText()) : QString());
    }
}

void ValuesGrid::editColour(int row, CIntfcItem& shown)
{
    // The dialog starts from the item's own value, or from the default when that is empty. The
    // result goes back as a decimal number; cancelling leaves the cell as it was.
    const char* start = shown.value[0] ? shown.value : shown.defaultValue;
    QColorDialog dialog(toQColor(std::atoi(start)), this);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    if (runModal(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return;
    setValueText(row, QString::number(fromQColor(dialog.selectedColor())));
}
