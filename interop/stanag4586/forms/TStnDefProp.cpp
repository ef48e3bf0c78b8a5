/*
 * Edits one message definition and its list of fields. A definition arrives through open or,
 * failing that, from the current attachment; showEvent checks its type, binds it and fills the
 * controls. Field edits, moves, sorts and deletions act directly on the definition's vector, and a
 * table row is used as the index into that vector, so both must stay in step. Name, description
 * and typed type text wait for storeDef, while picking a type from the list takes effect at once.
 * Single fields are edited in the shared TStnFldProp start-up dialog.
 */
#include "interop/stanag4586/forms/TStnDefProp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/shell/DialogRegistry.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "interop/forms/NetDialogs.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsgList.h"
#include "interop/stanag4586/forms/TStnFldProp.h"

namespace {

constexpr const char* kSection = "StnDefProp";
constexpr QColor kCream(255, 251, 240);
constexpr QColor kMarked(255, 202, 202);

TStnFldProp* fieldDialog()
{
    // Null when no such start-up form is registered or it has another type; the callers then do
    // nothing.
    return dynamic_cast<TStnFldProp*>(DialogRegistry::startupFormOf("TStnFldProp"));
}

} // namespace

TStnDefProp::TStnDefProp(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, kSection);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(489, 505);
    Pages = rows.named(new QTabWidget(this), "Pages");
    Enum = rows.page(Pages, "Enum");
    Description = rows.page(Pages, "Description");
    cb_definition = rows.group("cb_definition", Enum);
    auto* grid = new QGridLayout(cb_definition);
    tf_eName = rows.row(grid, "Label1", new QLineEdit(cb_definition), "tf_eName");
    setBaseColour(tf_eName, kCream);
    cb_eType = rows.row(grid, "Label2", new QComboBox(cb_definition), "cb_eType");
    cb_eType->setEditable(true);
    cb_eType->setEditText(QStringLiteral("Choose..."));
    vl_eList = rows.named(new QTableWidget(0, 2, Enum), "vl_eList");
    vl_eList->setHorizontalHeaderLabels({QStringLiteral("Variable"), QStringLiteral("Type")});
    vl_eList->setColumnWidth(0, 245);
    vl_eList->setColumnWidth(1, 180);
    vl_eList->verticalHeader()->setDefaultSectionSize(20);
    vl_eList->verticalHeader()->hide();
    vl_eList->setSelectionBehavior(QAbstractItemView::SelectRows);
    vl_eList->setSelectionMode(QAbstractItemView::SingleSelection);
    vl_eList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* page = new QGridLayout(Enum);
    page->addWidget(cb_definition, 0, 0, 1, 2);
    page->addWidget(vl_eList, 1, 0);
    // The grid layout of the page has to exist by now, because buildButtons adds its column to it.
    buildButtons(Enum);
    mm_eDesc = rows.named(new QPlainTextEdit(Description), "mm_eDesc");
    (new QVBoxLayout(Description))->addWidget(mm_eDesc);

    btn_ok = rows.captioned(new QPushButton(this), "btn_ok");
    btn_apply = rows.captioned(new QPushButton(this), "btn_apply");
    btn_cancel = rows.captioned(new QPushButton(this), "btn_cancel");
    btn_help = rows.captioned(new QPushButton(this), "btn_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addLayout(buttonRow(btn_help, {btn_ok, btn_apply, btn_cancel}));

    connect(cb_eType, &QComboBox::currentIndexChanged, this, &TStnDefProp::cb_eTypeChange);
    // The signal also carries the column and the previous cell; only the current row is kept. It
    // is -1 when the table has no current cell.
    connect(vl_eList, &QTableWidget::currentCellChanged, this, [this](int row) { selected_ = row; });
    // A double click makes the cell current first, so selected_ already names the clicked row when
    // bt_propClick reads it.
    connect(vl_eList, &QTableWidget::cellDoubleClicked, this, &TStnDefProp::bt_propClick);
    connect(btn_ok, &QPushButton::clicked, this, [this] {
        btn_applyClick();
        accept();
    });
    connect(btn_apply, &QPushButton::clicked, this, &TStnDefProp::btn_applyClick);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Help opens nothing for STANAG 4586.
}

void TStnDefProp::buildButtons(QWidget* page)
{
    FormRows rows(this, kSection);
    auto button = [&](const char* name, QStyle::StandardPixmap picture) {
        auto* made = rows.hinted(rows.named(new QToolButton(page), name));
        made->setIcon(style()->standardIcon(picture));
        return made;
    };
    bt_prop = button("bt_prop", QStyle::SP_FileDialogDetailedView);
    bt_add = button("bt_add", QStyle::SP_FileDialogNewFolder);
    bt_up = button("bt_up", QStyle::SP_ArrowUp);
    bt_down = button("bt_down", QStyle::SP_ArrowDown);
    bt_eSort = rows.hinted(rows.captioned(new QToolButton(page), "bt_eSort"));
    bt_vSort = rows.hinted(rows.captioned(new QToolButton(page), "bt_vSort"));
    bt_del = button("bt_del", QStyle::SP_TrashIcon);
    auto* column = new QVBoxLayout;
    for (QToolButton* made : {bt_prop, bt_add, bt_up, bt_down, bt_eSort, bt_vSort, bt_del})
        column->addWidget(made);
    column->addStretch();
    // The cast relies on the page having a QGridLayout, as the constructor sets up. Row 1, column
    // 1 is the place beside the field table, under the group that spans both columns.
    static_cast<QGridLayout*>(page->layout())->addLayout(column, 1, 1);
    connect(bt_prop, &QToolButton::clicked, this, &TStnDefProp::bt_propClick);
    connect(bt_add, &QToolButton::clicked, this, &TStnDefProp::bt_addClick);
    connect(bt_up, &QToolButton::clicked, this, [this] { moveField(-1); });
    connect(bt_down, &QToolButton::clicked, this, [this] { moveField(1); });
    connect(bt_eSort, &QToolButton::clicked, this, [this] { sortFields(0); });
    connect(bt_vSort, &QToolButton::clicked, this, [this] { sortFields(1); });
    connect(bt_del, &QToolButton::clicked, this, &TStnDefProp::bt_delClick);
}

StnDefList& TStnDefProp::list() const
{
    return database().networks.stanag.defs;
}

void TStnDefProp::open(StnDef* def)
{
    if (!def)
        return;
    // A definition that already has a window is not opened twice. The window is held as a form, so
    // it is cast to a widget before it can be raised.
    if (def->win) {
        if (auto* own = dynamic_cast<QWidget*>(def->win)) {
            own->raise();
            own->activateWindow();
        }
        return;
    }
    // Hands the definition to showEvent, which runs inside runModal. It is cleared afterwards so
    // that a later show without open falls back to the current attachment.
    given_ = def;
    setBaseColour(tf_eName, def->importError ? kMarked : kCream);
    runModal(*this);
    given_ = nullptr;
}

void TStnDefProp::closeForm()
{
    if (isVisible())
        close();
}

bool TStnDefProp::alive() const
{
    return def_ && def_->win == static_cast<const Form*>(this) && list().defs.hasElem(def_);
}

void TStnDefProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    // A bound dialog that is shown again keeps its definition and any unsaved text.
    if (def_)
        return;
    BaseObj* shown = given_ ? given_ : currentAttachment;
    // The type test has to precede the static_cast below, because the current attachment can be an
    // object of another kind or null.
    if (!shown || shown->type != StnDef::kType) {
        closeSoon();
        return;
    }
    if (!bind(*shown))
        return;
    // Set only after bind has succeeded, so that a refused object leaves the dialog without a
    // definition.
    def_ = static_cast<StnDef*>(shown);
    setWindowTitle(fromLatin1(def_->name));
    selected_ = -1;
    loadDef();
    centreOnMainWindow();
}

void TStnDefProp::loadDef()
{
    {
        // Adding the first item to an empty combo box makes it current, and cb_eTypeChange answers
        // an index change by renaming the definition. Loading must therefore not reach that
        // handler.
        const QuietControls quiet(this);
        tf_eName->setText(fromLatin1(def_->name));
        mm_eDesc->setPlainText(fromLatin1(def_->description.c_str()));
        cb_eType->clear();
        for (const StnName& entry : list().msgNames) {
            char text[160];
            // The number comes first so that storeDef can read it back from the text with atoi:
            // "20 - Name" gives 20. Items are added in the order of msgNames, which cb_eTypeChange
            // relies on when it uses the item index there.
            std::snprintf(text, sizeof text, "%d - %s\n", entry.value, entry.name);
            cb_eType->addItem(fromLatin1(text), entry.value);
        }
        // findData gives -1 for a type missing from the table. The bare number is then shown, so
        // an unlisted type 7 appears as "7" and is stored as 7 again.
        cb_eType->setCurrentIndex(cb_eType->findData(def_->msgType));
        if (cb_eType->currentIndex() < 0)
            cb_eType->setEditText(QString::number(def_->msgType));
    }
    fillFieldList(-1);
}

void TStnDefProp::fillFieldList(int row)
{
    {
        const QuietControls quiet(this);
        vl_eList->setRowCount(0);
        for (const StnField& field : def_->fields) {
            const int at = vl_eList->rowCount();
            vl_eList->insertRow(at);
            vl_eList->setItem(at, 0, new QTableWidgetItem(fromLatin1(field.name)));
            // A type code outside the table yields an empty name instead of an out-of-range read,
            // so such an unsigned field shows just "unsigned ".
            const std::string type = std::string(field.isUnsigned ? "unsigned " : "") +
                                     (field.type >= 0 && static_cast<std::size_t>(field.type) < list().typeNames.size()
                                          ? list().typeNames[field.type]
                                          : "");
            vl_eList->setItem(at, 1, new QTableWidgetItem(fromLatin1(type.c_str())));
        }
        // Set by hand, as the selection is made while the controls are quiet. Given -1, a list of
        // three fields selects row 0 and an empty list selects nothing.
        selected_ = row >= 0 ? row : def_->fields.empty() ? -1 : 0;
        if (selected_ >= 0)
            vl_eList->setCurrentCell(selected_, 0);
    }
    // The check runs after each refill, so loading, adding, editing, moving and sorting can all
    // bring up the message. It waits until the table is complete and the quiet scope has ended.
    if (const char* error = def_->checkErrors(); error && *error)
        TErrorDlg::ShowError("Error", error, 1);
}

int TStnDefProp::selectedField() const
{
    // isBound is tested first because def_ may be null otherwise. The upper bound guards against a
    // remembered row beyond the end of the vector.
    return isBound() && selected_ >= 0 && static_cast<std::size_t>(selected_) < def_->fields.size() ? selected_ : -1;
}

void TStnDefProp::cb_eTypeChange()
{
    const int item = cb_eType->currentIndex();
    if (!isBound() || item < 0 || static_cast<std::size_t>(item) >= list().msgNames.size())
        return;
    const StnName& entry = list().msgNames[item];
    // Choosing the type the definition already has must not rename it, which would discard a name
    // given by hand.
    if (entry.value == def_->msgType)
        return;
    def_->msgType = entry.value;
    // The definition takes the name of the message type. The box is then refreshed from the
    // definition itself, so it shows the name actually in force even if the rename was refused.
    // Cancel does not undo this.
    def_->rename(entry.name, 1);
    tf_eName->setText(fromLatin1(def_->name));
}

void TStnDefProp::bt_propClick()
{
    const int row = selectedField();
    TStnFldProp* dialog = fieldDialog();
    if (row < 0 || !dialog)
        return;
    // The dialog works on the vector element itself, so the vector must not be resized while it is
    // open. The list is refilled whether or not the dialog was accepted.
    dialog->open(def_->fields[row], list(), false);
    if (isBound())
        fillFieldList(row);
}

void TStnDefProp::bt_addClick()
{
    TStnFldProp* dialog = fieldDialog();
    if (!isBound() || !dialog)
        return;
    // A local copy is edited and appended only after OK, so a cancelled dialog leaves the
    // definition as it was.
    StnField field = def_->newField();
    if (!dialog->open(field, list(), true) || !isBound())
        return;
    def_->fields.push_back(field);
    // The new field is last: with three fields before, it gets row 3 and is selected.
    fillFieldList(static_cast<int>(def_->fields.size()) - 1);
}

void TStnDefProp::moveField(int by)
{
    const int row = selectedField();
    const int other = row + by;
    // Stops a move past either end: row 0 moved by -1 gives -1, and row 3 of four fields moved by
    // 1 gives 4. The test on row is needed too, since no selection (-1) moved by 1 would give the
    // valid row 0.
    if (row < 0 || other < 0 || static_cast<std::size_t>(other) >= def_->fields.size())
        return;
    std::swap(def_->fields[row], def_->fields[other]);
    fillFieldList(other);
}

void TStnDefProp::sortFields(int mode)
{
    if (!isBound())
        return;
    def_->sortFields(mode);
    // Sorting can put the selected field anywhere, so the selection returns to the first row.
    fillFieldList(-1);
}

void TStnDefProp::bt_delClick()
{
    const int row = selectedField();
    if (row < 0)
        return;
    // The field and its table row go together, which keeps row numbers equal to vector indexes
    // without a refill.
    def_->fields.erase(def_->fields.begin() + row);
    vl_eList->removeRow(row);
    // Comes after removeRow, because the table may report a new current row through
    // currentCellChanged while the row is being removed.
    selected_ = -1;
}

void TStnDefProp::storeDef()
{
    if (!isBound())
        return;
    const std::string name = toLatin1(tf_eName->text()).toStdString();
    // An unchanged name skips the rename. A refused one puts the old name back in the box, and
    // type and description are still stored.
    if (name != def_->name && !def_->rename(name.c_str(), 1)) {
        TErrorDlg::ShowError("", "The name is empty or another definition has it!", 1);
        tf_eName->setText(fromLatin1(def_->name));
    }
    // Reads the leading number, whether the text is a list entry or typed by hand; text without
    // one gives 0.
    def_->msgType = static_cast<int32_t>(std::atoi(toLatin1(cb_eType->currentText()).constData()));
    def_->setDescription(toLatin1(mm_eDesc->toPlainText()).constData());
}

void TStnDefProp::btn_applyClick()
{
    if (!isBound())
        return;
    storeDef();
    // The marks are cleared across the whole definition list, not just for this definition, and
    // the name box loses its tint to match.
    list().clearImportMarks();
    setBaseColour(tf_eName, kCream);
}

void addStanagDefDialogs(QWidget* owner)
{
    DialogRegistry::addForm("TStnDefProp", [] { return new TStnDefProp; });
    DialogRegistry::addStartupForm("TStnDefProp", DialogRegistry::childForm<TStnDefProp>(owner));
    // The field dialog is registered here as well, since fieldDialog looks it up by this name;
    // without it the property and add buttons would do nothing.
    DialogRegistry::addStartupForm("TStnFldProp", DialogRegistry::childForm<TStnFldProp>(owner));
}
