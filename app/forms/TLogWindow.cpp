#include "app/forms/TLogWindow.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/Printing.h"
#include "core/Environment.h"
#include "core/SaveFile.h"
#include "core/Ui.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"

namespace {

// The name with ".txt" in place of any extension of its last component.
std::string asTextFile(const std::string& name)
{
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    const bool extended = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (extended ? name.substr(0, dot) : name) + ".txt";
}

} // namespace

TLogWindow::TLogWindow(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "LogWindow");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    TextArea = rows.named(new QTextEdit(this), "TextArea");
    TextArea->setReadOnly(true);
    TextArea->setLineWrapMode(QTextEdit::NoWrap);
    bt_Close = rows.captioned(new QPushButton(this), "bt_Close");
    bt_clear = rows.captioned(new QPushButton(this), "bt_clear");
    bt_saveAs = rows.captioned(new QPushButton(this), "bt_saveAs");
    bt_print = rows.captioned(new QPushButton(this), "bt_print");
    connect(bt_Close, &QPushButton::clicked, this, &QDialog::close);
    connect(bt_clear, &QPushButton::clicked, this, &TLogWindow::bt_clearClick);
    connect(bt_saveAs, &QPushButton::clicked, this, &TLogWindow::bt_saveAsClick);
    connect(bt_print, &QPushButton::clicked, this, &TLogWindow::bt_printClick);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {bt_clear, bt_saveAs, bt_print})
        buttons->addWidget(button);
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
    FileQuery query;
    query.save = true;
    query.folder = std::string(getDataDir()) + "/data";
    query.filter = "Text Files (*.txt);;All Files (*)";
    const std::string chosen = chooseFile(query);
    if (chosen.empty())
        return;
    const std::string path = asTextFile(chosen);
    if (saveLines(path))
        TInformDlg::ShowInform(path.c_str(), "Log file saved successfully", 1);
    else
        TErrorDlg::ShowError(path.c_str(), "Cannot Save Log file!", 1);
}

bool TLogWindow::saveLines(const std::string& path) const
{
    SaveFile file(path);
    if (!file.open())
        return false;
    const QTextDocument* text = TextArea->document();
    for (QTextBlock line = text->begin(); !text->isEmpty() && line.isValid(); line = line.next()) {
        const QByteArray bytes = toLatin1(line.text());
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file.file());
        std::fputc('\n', file.file());
    }
    return file.commit();
}

void TLogWindow::bt_printClick()
{
    const std::unique_ptr<QPrinter> printer = jobPrinter(jobTitle());
    TextArea->document()->print(printer.get());
}

QString TLogWindow::jobTitle()
{
    return fromLatin1(currentScenario ? currentScenario->name : "") + QStringLiteral(" Log Output");
}
