/*
 * Edits one field of a message definition through a pointer borrowed from the caller. open sets
 * the pointer, loads the controls and blocks until the dialog ends; OK writes the controls into
 * the field, and Cancel leaves it unchanged. Choosing a type sets the matching size, except for
 * the last type code, whose size is typed in. The dialog object is reused for one field after
 * another, so open and loadField reset what the previous field left behind.
 */
#include "interop/stanag4586/forms/TStnFldProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <climits>
#include <cstdlib>
#include <string>

#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/forms/BoundDialog.h"
#include "interop/forms/NetDialogs.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnDefList.h"

namespace {

// The last type code has no fixed size. It must not exceed 13, the number of entries in kSizes,
// because cb_typeChange indexes that table with each code below it.
constexpr int kArray = StnDef::kLastFieldType;
// The sizes of the type codes 0 .. 12.
constexpr int kSizes[] = {1, 2, 4, 4, 8, 1, 2, 3, 4, 5, 6, 7, 8};

QLineEdit* colouredBox(QWidget* parent, QColor colour)
{
    auto* box = new QLineEdit(parent);
    setBaseColour(box, colour);
    return box;
}

// The float widened to double, in at most 15 significant digits.
QString floatText(float value)
{
    // 0.1f appears as 0.100000001490116. These digits are more than a float needs, so floatOf
    // turns the text back into the same value.
    return QString::number(static_cast<double>(value), 'g', 15);
}

float floatOf(const QLineEdit* box)
{
    // Takes the leading number of the text; with none, the result is 0.
    return static_cast<float>(std::strtod(toLatin1(box->text()).constData(), nullptr));
}

} // namespace

TStnFldProp::TStnFldProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "StnFldProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    TabSheet1 = rows.page(PageCtrl, "TabSheet1");
    auto* grid = new QGridLayout(TabSheet1);
    tf_name = rows.row(grid, "lb_name", colouredBox(TabSheet1, QColor(255, 251, 240)), "tf_name");
    cb_type = rows.row(grid, "lb_cardinality", new QComboBox(TabSheet1), "cb_type");
    cb_type->setEditable(true);
    tf_size = rows.row(grid, "Label1", new QLineEdit(TabSheet1), "tf_size", "Label2");
    cb_usgn = rows.check(grid, "cb_usgn");
    tf_def = rows.row(grid, "Label3", colouredBox(TabSheet1, QColor(240, 240, 240)), "tf_def");
    tf_min = rows.row(grid, "Label4", colouredBox(TabSheet1, QColor(220, 235, 255)), "tf_min");
    tf_max = rows.row(grid, "Label5", colouredBox(TabSheet1, QColor(220, 235, 255)), "tf_max");
    tf_scale = rows.row(grid, "Label6", new QLineEdit(TabSheet1), "tf_scale");
    mm_desc = rows.row(grid, "lb_description", new QPlainTextEdit(TabSheet1), "mm_desc");

    btn_ok = rows.captioned(new QPushButton(this), "btn_ok");
    btn_cancel = rows.captioned(new QPushButton(this), "btn_cancel");
    btn_help = rows.captioned(new QPushButton(this), "btn_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(BoundDialog::buttonRow(btn_help, {btn_ok, btn_cancel}));

    connect(cb_type, &QComboBox::currentIndexChanged, this, &TStnFldProp::cb_typeChange);
    connect(btn_ok, &QPushButton::clicked, this, [this] {
        storeField();
        accept();
    });
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Help opens nothing for STANAG 4586.
}

bool TStnFldProp::open(StnField& field, const StnDefList& list, bool isNew)
{
    // The caller's field has to outlive the modal run, because the controls are loaded from it and
    // stored to it directly.
    field_ = &field;
    list_ = &list;
    isNew_ = isNew;
    QPalette colours = mm_desc->palette();
    // The normal colour is set explicitly too, otherwise the tint of a marked field would remain
    // when the next one is opened.
    colours.setColor(QPalette::Base, field.errorMark ? QColor(255, 202, 202) : palette().color(QPalette::Base));
    mm_desc->setPalette(colours);
    loadField();
    const bool stored = runModal(*this) == QDialog::Accepted;
    // Once the pointer is cleared, a late activation or store finds no field and leaves the
    // caller's object alone.
    field_ = nullptr;
    return stored;
}

void TStnFldProp::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // An activation outside open has no field to show. During open, coming back to the window
    // reloads the field and drops text not yet stored.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && field_)
        loadField();
}

void TStnFldProp::loadField()
{
    // Refilling the emptied type list makes its first item current, and cb_typeChange would answer
    // by writing 1 over the size just loaded.
    const QuietControls quiet(this);
    setWindowTitle(fromLatin1(field_->name));
    tf_name->setText(fromLatin1(field_->name));
    tf_size->setText(QString::number(field_->size));
    tf_def->setText(fromLatin1(field_->defaultValue));
    tf_min->setText(floatText(field_->minimum));
    tf_max->setText(floatText(field_->maximum));
    tf_scale->setText(floatText(field_->scale));
    mm_desc->setPlainText(fromLatin1(field_->description.c_str()));
    cb_usgn->setChecked(field_->isUnsigned != 0);
    cb_type->clear();
    for (const std::string& name : list_->typeNames)
        cb_type->addItem(fromLatin1(name.c_str()));
    // A new field starts with no type chosen, so the user has to pick one; the cursor goes to the
    // name.
    if (isNew_) {
        cb_type->setCurrentIndex(-1);
        cb_type->setEditText(QStringLiteral("Select..."));
        tf_name->setFocus();
    } else {
        cb_type->setCurrentIndex(field_->type);
    }
}

void TStnFldProp::cb_typeChange()
{
    const int code = cb_type->currentIndex();
    tf_size->setReadOnly(code != kArray);
    // Code 4, for example, puts 8 in the size box. For kArray the box becomes editable and keeps
    // its present text, and -1 changes no size.
    if (code >= 0 && code < kArray)
        tf_size->setText(QString::number(kSizes[code]));
}

void TStnFldProp::storeField()
{
    if (!field_)
        return;
    storeBoxText(field_->name, tf_name, "StnFldProp");
    storeBoxText(field_->defaultValue, tf_def, "StnFldProp");
    const int code = cb_type->currentIndex();
    // The text must still match the item, because the box is editable. Without a valid choice the
    // field keeps the type it came with, which for a new field is the one set by newField.
    if (code >= 0 && code <= kArray && cb_type->currentText() == cb_type->itemText(code))
        field_->type = static_cast<int16_t>(code);
    long long size = 0;
    leadingNumber(tf_size, INT32_MIN, INT32_MAX, size);
    field_->size = static_cast<int16_t>(size);
    field_->minimum = floatOf(tf_min);
    field_->maximum = floatOf(tf_max);
    field_->scale = floatOf(tf_scale);
    field_->isUnsigned = cb_usgn->isChecked() ? 1 : 0;
    field_->description = toLatin1(mm_desc->toPlainText()).toStdString();
}
