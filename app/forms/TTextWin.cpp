/*
 * Shows a text in a read-only editor with a close and a copy button. The window is filled through
 * setText, which setLines and showModal also use, so text_ and the editor hold the same content.
 * The static showModal reuses the registered start-up window.
 */
#include "app/forms/TTextWin.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FormRows.h"

TTextWin::TTextWin(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "TextWin");
    re_text = rows.named(new TExtendEdit(this), "re_text");
    re_text->setReadOnly(true);
    re_text->autoColoring(false);
    re_text->setCompletion(false);
    re_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    re_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    re_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btn_close = rows.captioned(new QPushButton(this), "btn_close");
    bt_copy = rows.hinted(rows.captioned(new QPushButton(this), "bt_copy"));
    connect(btn_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(bt_copy, &QPushButton::clicked, this, &TTextWin::bt_copyClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_copy);
    buttons->addWidget(btn_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(re_text);
    layout->addLayout(buttons);
    resize(728, 411);
}

void TTextWin::setText(const char* text)
{
    // Null counts as an empty text. The window keeps its own copy, so the caller's buffer may go.
    text_ = text ? text : "";
    re_text->set(text_.c_str());
}

void TTextWin::setLines(const std::vector<std::string>& lines)
{
    std::string text;
    // The lines "a" and "b" become "a\nb\n"; an empty list gives an empty text.
    for (const std::string& line : lines)
        text += line + "\n";
    setText(text.c_str());
}

void TTextWin::showModal(const char* text)
{
    auto* window = dynamic_cast<TTextWin*>(DialogRegistry::startupFormOf("TTextWin"));
    if (!window)
        return;
    // Filled before opening, so the window appears with the new text.
    window->setText(text);
    DialogRegistry::openModal("TTextWin");
}

void TTextWin::bt_copyClick()
{
    re_text->setFocus();
    re_text->selectAll();
    re_text->copy();
}
