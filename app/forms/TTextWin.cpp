#include "app/forms/TTextWin.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "core/forms/Latin1.h"

TTextWin::TTextWin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TTextWin"));
    tx_text = new QPlainTextEdit(this);
    tx_text->setObjectName(QStringLiteral("tx_text"));
    tx_text->setReadOnly(true);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(tx_text);
    resize(600, 400);
}

void TTextWin::setText(const char* text)
{
    text_ = text ? text : "";
    tx_text->setPlainText(fromLatin1(text_.c_str()));
}
