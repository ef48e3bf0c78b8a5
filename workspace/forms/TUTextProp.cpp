/*
 * Edits one text note: the text is stored on OK, while a font chosen with the font button goes to
 * the note at once. Showing the dialog binds it to the current attachment, and the note is touched
 * only while that binding holds. The base class drives alive, apply and unbound around it.
 */
#include "workspace/forms/TUTextProp.h"

#include <QFontDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/FoundWindows.h"
#include "map/TextRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kHelpId = 6668;
constexpr int kEditorBackground = 0xF0FBFF;

// The lowest byte is red, the reverse of QRgb: 0xF0FBFF gives red 255, green 251, blue 240.
QColor toQColor(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace

TUTextProp::TUTextProp(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, "UTextProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    TabSheet1 = rows.page(PageCtrl, "TabSheet1");
    re_Text = rows.named(new QPlainTextEdit(TabSheet1), "re_Text");
    re_Text->setLineWrapMode(QPlainTextEdit::NoWrap);
    markBlockText(re_Text);
    re_Text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    re_Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(TabSheet1))->addWidget(re_Text);
    FontDialog = rows.named(new QFontDialog(this), "FontDialog");

    bt_Ok = rows.captioned(new QPushButton(this), "bt_Ok");
    bt_Cancel = rows.captioned(new QPushButton(this), "bt_Cancel");
    bt_Help = rows.captioned(new QPushButton(this), "bt_Help");
    bt_Font = rows.captioned(new QPushButton(this), "bt_Font");
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(bt_Help, {bt_Font, bt_Ok, bt_Cancel}));

    connect(bt_Ok, &QPushButton::clicked, this, &TUTextProp::bt_OkClick);
    connect(bt_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bt_Help, &QPushButton::clicked, this, &TUTextProp::bt_HelpClick);
    connect(bt_Font, &QPushButton::clicked, this, &TUTextProp::bt_FontClick);
}

// Closing without apply drops the edited text.
void TUTextProp::closeForm()
{
    if (isVisible())
        close();
}

void TUTextProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    // A dialog shown again while bound keeps its note and the text typed so far, which loading
    // below would overwrite.
    if (isBound())
        return;
    // The type is tested first and the cast then confirms it; either one failing leaves null.
    auto* shown = currentAttachment && currentAttachment->type == TextRep::kType
                      ? dynamic_cast<TextRep*>(currentAttachment)
                      : nullptr;
    if (!shown) {
        // The dialog is still inside its own show event here, so the closing is left to closeSoon.
        closeSoon();
        return;
    }
    QPalette palette = re_Text->palette();
    palette.setColor(QPalette::Base, toQColor(kEditorBackground));
    re_Text->setPalette(palette);
    if (!bind(*shown))
        return;
    // Set only after bind succeeds, so a refused dialog holds no note.
    note_ = shown;
    re_Text->setPlainText(fromLatin1(note_->getText().c_str()));
    centreOnMainWindow();
    re_Text->setFocus();
}

void TUTextProp::centreOnMainWindow()
{
    auto* main = dynamic_cast<QWidget*>(MainApp);
    // Half the dialog's size is taken off the main window's centre: with the centre at (800, 450)
    // and a dialog of 400 by 300, it moves to (601, 301).
    if (main && main != this)
        move(main->geometry().center() - rect().center());
}

bool TUTextProp::alive() const
{
    // The note's win must still point to this dialog. The cast matters, as the Form part may lie
    // at another address than the dialog itself.
    return note_ && note_->win == static_cast<const Form*>(this);
}

void TUTextProp::apply()
{
    const QString text = plainTextOf(re_Text);
    // A second guard besides the check in bt_OkClick, for an apply that comes by another way.
    if (!isLatin1(text))
        return;
    QByteArray bytes = toLatin1(text);
    bytes.replace('\r', '\n');
    note_->setText(bytes.constData());
}

void TUTextProp::unbound()
{
    note_ = nullptr;
}

void TUTextProp::bt_OkClick()
{
    if (!isBound())
        return;
    // A refusal leaves the dialog open and the note untouched, so the text can be corrected.
    if (!acceptLatin1Texts(this))
        return;
    apply();
    // Runs after apply, so that the windows redraw with the new text.
    if (MainApp)
        MainApp->refreshAll();
    accept();
}

void TUTextProp::bt_HelpClick()
{
    if (MainApp)
        MainApp->showHelp(kHelpId);
}

// Changes the note without waiting for OK, so a later Cancel does not bring the old font back.
void TUTextProp::bt_FontClick()
{
    if (!isBound())
        return;
    QFont font(fromLatin1(note_->fontName), note_->size);
    font.setBold(note_->bold);
    font.setItalic(note_->italic);
    font.setUnderline(note_->underline);
    FontDialog->setCurrentFont(font);
    // The modal dialog runs an event loop in which the note can go away, so the binding is tested
    // again before note_ is used.
    if (runModal(*FontDialog) != QDialog::Accepted || !isBound())
        return;
    const QFont chosen = FontDialog->currentFont();
    // Tested before any field is written, so a refused font changes nothing.
    if (!isLatin1(chosen.family())) {
        TErrorDlg::ShowError("", "The font name holds characters outside Latin-1!\nThe note keeps its font.", 1);
        return;
    }
    copyLatin1(chosen.family(), note_->fontName);
    // Qt gives -1 for a font sized in pixels; the note then keeps its size.
    if (chosen.pointSize() > 0)
        note_->size = static_cast<int16_t>(chosen.pointSize());
    note_->bold = chosen.bold() ? 1 : 0;
    note_->italic = chosen.italic() ? 1 : 0;
    note_->underline = chosen.underline() ? 1 : 0;
    // Must follow the font fields, since the box is worked out from them.
    note_->computeBox();
}

void addTextNoteDialog()
{
    DialogRegistry::addForm("TUTextProp", [] { return new TUTextProp; });
    // A note picked in the find window opens through the same registry, so both ways lead to this
    // dialog.
    foundWindows().add(TextRep::kType, [](Root* object) { DialogRegistry::openDialog(dynamic_cast<BaseObj*>(object)); });
}
