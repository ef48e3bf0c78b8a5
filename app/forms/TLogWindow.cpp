/*
 * Shows the log in a read-only text area and hands its document to the shared log functions for
 * saving and printing, so the window itself holds no file or printer logic.
 */
#include "app/forms/TLogWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/LogText.h"
#include "core/forms/FormRows.h"

TLogWindow::TLogWindow(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "LogWindow");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    TextArea = rows.named(new QTextEdit(this), "TextArea");
    TextArea->setReadOnly(true);
    // A log entry stays on one line however long; the area scrolls sideways instead.
    TextArea->setLineWrapMode(QTextEdit::NoWrap);
    bt_Close = rows.captioned(new QPushButton(this), "bt_Close");
    bt_clear = rows.captioned(new QPushButton(this), "bt_clear");
    bt_saveAs = rows.captioned(new QPushButton(this), "bt_saveAs");
    bt_print = rows.captioned(new QPushButton(this), "bt_print");
    // Closing only hides the window, as no delete-on-close attribute is set here, so the text is
    // still there at the next show.
    connect(bt_Close, &QPushButton::clicked, this, &QDialog::close);
    connect(bt_clear, &QPushButton::clicked, this, &TLogWindow::bt_clearClick);
    connect(bt_saveAs, &QPushButton::clicked, this, &TLogWindow::bt_saveAsClick);
    connect(bt_print, &QPushButton::clicked, this, &TLogWindow::bt_printClick);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {bt_clear, bt_saveAs, bt_print})
        buttons->addWidget(button);
    // The stretch keeps bt_Close at the far edge, apart from the actions on the text.
    buttons->addStretch();
    buttons->addWidget(bt_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TextArea);
    layout->addLayout(buttons);
    resize(589, 366);
}

void TLogWindow::bt_clearClick()
{
    TextArea->clear();
}

void TLogWindow::bt_saveAsClick()
{
    saveLogAs(*TextArea->document());
}

void TLogWindow::bt_printClick()
{
    printLog(*TextArea->document());
}

QString TLogWindow::jobTitle()
{
    return logJobTitle();
}
