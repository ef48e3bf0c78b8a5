/*
 * Shows one OMT data item on one of two pages and writes the edits back through an editor object.
 * The first showing opens the editor on the current attachment, binds the dialog to the item,
 * leaves only the editor's page visible and fills the fields. OK and Apply collect the fields into
 * an OmtDataFields and pass it to the editor, which may refuse it. Until the dialog is bound,
 * neither button writes anything.
 */
#include "hla/som/forms/TOmtDataProp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "hla/federation/FedList.h"
#include "hla/forms/HlaFormTexts.h"
#include "navigation/forms/NavFormTexts.h"

namespace {

std::string bytesOf(const QString& text)
{
    return toLatin1(text).toStdString();
}

QString textOf(const std::string& text)
{
    // Goes through c_str(), so the text ends at its first zero byte.
    return fromLatin1(text.c_str());
}

QLineEdit* lineOf(int width)
{
    auto* edit = new QLineEdit;
    // A width of 0 sets no limit of its own and leaves Qt's default; any other width is the most
    // characters the field holds.
    if (width > 0)
        edit->setMaxLength(width);
    return edit;
}

// The page's group of fields, above its description.
QGridLayout* fieldsGroup(FormRows& rows, QWidget* page, const char* name)
{
    // Installs the page's vertical layout, to which describedIn later adds, so this must be called
    // first for each page.
    QGroupBox* group = rows.group(name, page);
    (new QVBoxLayout(page))->addWidget(group);
    return new QGridLayout(group);
}

// The page's description in its group, below its fields.
QPlainTextEdit* describedIn(FormRows& rows, QWidget* page, const char* group, const char* name)
{
    QGroupBox* box = rows.group(group, page);
    auto* text = rows.named(new QPlainTextEdit(box), name);
    (new QVBoxLayout(box))->addWidget(text);
    // Uses the layout made by fieldsGroup; without it page->layout() would be null.
    page->layout()->addWidget(box);
    return text;
}

}  // namespace

TOmtDataProp::TOmtDataProp(QWidget* parent)
    : BoundDialog(parent), editor(database().networks.hla.omt, database().networks.hla)
{
    // The dialog is not modal, so it is kept above the other windows while the user works in them.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    FormRows rows(this, "OmtDataProp");
    Pages = rows.named(new QTabWidget(this), "Pages");
    QWidget* basic = rows.page(Pages, "Enum");
    QGridLayout* fields = fieldsGroup(rows, basic, "GroupBox1");
    tf_name = rows.row(fields, "Label1", lineOf(511), "tf_name");
    tf_size = rows.row(fields, "Label2", lineOf(0), "tf_size");
    tf_endian = rows.row(fields, "Label3", lineOf(19), "tf_endian");
    tf_encode = rows.row(fields, "Label4", lineOf(0), "tf_encode");
    mm_desc = describedIn(rows, basic, "GroupBox2", "mm_desc");
    QWidget* simple = rows.page(Pages, "Simple");
    fields = fieldsGroup(rows, simple, "GroupBox3");
    tf_sname = rows.row(fields, "Label5", lineOf(511), "tf_sname");
    tf_represent = rows.row(fields, "Label6", lineOf(511), "tf_represent");
    tf_units = rows.row(fields, "Label7", lineOf(49), "tf_units");
    tf_unotes = rows.row(fields, "Label8", lineOf(63), "tf_unotes");
    tf_resolution = rows.row(fields, "Label9", lineOf(9), "tf_resolution");
    tf_accuracy = rows.row(fields, "Label10", lineOf(51), "tf_accuracy");
    mm_sdesc = describedIn(rows, simple, "GroupBox12", "mm_sdesc");

    btn_ok = rows.captioned(new QPushButton(this), "btn_ok");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_cancel = rows.captioned(new QPushButton(this), "btn_cancel");
    btn_help = rows.captioned(new QPushButton(this), "btn_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addLayout(buttonRow(btn_help, {btn_ok, btn_Apply, btn_cancel}));
    setInterfaceTexts(*this, *hlaFormTexts("TOmtDataProp"));
    // Unbound, the dialog just closes, as there is no item to write to. Bound, it closes only once
    // the editor has accepted the fields.
    connect(btn_ok, &QPushButton::clicked, this, [this] {
        // A refused number keeps the dialog open.
        if (!isBound() || editor.apply(toObject()))
            accept();
    });
    connect(btn_Apply, &QPushButton::clicked, this, &TOmtDataProp::apply);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_help, &QPushButton::clicked, this, [this] {
        if (MainApp && editor.page() >= 0)
            MainApp->showHelp(editor.helpId());
    });
}

void TOmtDataProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    // A dialog already bound keeps its item and the edits in its fields when it is shown again.
    if (isBound())
        return;
    // With nothing to open, the dialog asks to be closed and stays unbound, so OK and Apply cannot
    // write.
    if (!editor.open(currentAttachment)) {
        closeSoon();
        return;
    }
    if (!bind(*editor.item())) {
        // The editor is already open here, so it is closed again when the item cannot be bound.
        editor.close();
        closeSoon();
        return;
    }
    // The tab order is the editor's page numbering: for page 1, tab 0 is hidden and tab 1 shown. A
    // negative page matches no tab, so all are hidden and no current tab is set.
    for (int index = 0; index < Pages->count(); ++index)
        Pages->setTabVisible(index, index == editor.page());
    if (editor.page() >= 0)
        Pages->setCurrentIndex(editor.page());
    fromObject();
}

void TOmtDataProp::fromObject()
{
    // Both pages are filled, including the hidden one, so that toObject can read every field
    // whichever page is visible. The name goes into the name field of both.
    const OmtDataFields fields = editor.fields();
    tf_name->setText(textOf(fields.name));
    tf_size->setText(textOf(fields.size));
    tf_endian->setText(textOf(fields.endian));
    tf_encode->setText(textOf(fields.encoding));
    mm_desc->setPlainText(textOf(fields.interpretation));
    tf_sname->setText(textOf(fields.name));
    tf_represent->setText(textOf(fields.representation));
    tf_units->setText(textOf(fields.units));
    tf_unotes->setText(textOf(fields.unitsNotes));
    tf_resolution->setText(textOf(fields.resolution));
    tf_accuracy->setText(textOf(fields.accuracy));
    mm_sdesc->setPlainText(textOf(fields.semantics));
}

OmtDataFields TOmtDataProp::toObject() const
{
    OmtDataFields fields;
    // The name is the one value with a field on each page, so it must come from the visible one:
    // tf_name for page 0, tf_sname otherwise. The other fields are read from both pages, and the
    // hidden ones return what fromObject put there.
    const bool basic = editor.page() == 0;
    fields.name = bytesOf((basic ? tf_name : tf_sname)->text());
    fields.size = bytesOf(tf_size->text());
    fields.endian = bytesOf(tf_endian->text());
    fields.encoding = bytesOf(tf_encode->text());
    fields.interpretation = bytesOf(mm_desc->toPlainText());
    fields.representation = bytesOf(tf_represent->text());
    fields.units = bytesOf(tf_units->text());
    fields.unitsNotes = bytesOf(tf_unotes->text());
    fields.resolution = bytesOf(tf_resolution->text());
    fields.accuracy = bytesOf(tf_accuracy->text());
    fields.semantics = bytesOf(mm_sdesc->toPlainText());
    return fields;
}

void TOmtDataProp::apply()
{
    // The editor's answer is not used, as the dialog stays open either way; only OK depends on it.
    if (isBound())
        editor.apply(toObject());
}

void addOmtDataDialog()
{
    // Registers a function that makes a new form at each call; no form is made here.
    DialogRegistry::addForm("TOmtDataProp", [] { return new TOmtDataProp; });
}
