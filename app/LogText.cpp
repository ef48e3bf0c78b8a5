/*
 * Saves and prints log texts. saveLogAs picks the path and leaves the writing to writeLogLines,
 * while printLog sends the document to a printer from jobPrinter under the title of logJobTitle.
 */
#include "app/LogText.h"

#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>

#include "app/Printing.h"
#include "core/Environment.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/Ui.h"
#include "core/forms/FileChooser.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"

bool writeLogLines(const QTextDocument& text, const std::string& path)
{
    SaveFile file(path);
    if (!file.open()) {
        guiLogPrintf("%s\n", file.errorText().c_str());
        return false;
    }
    // An empty QTextDocument still has one block, so without the isEmpty test an empty log would
    // be written as a blank line.
    for (QTextBlock line = text.begin(); !text.isEmpty() && line.isValid(); line = line.next()) {
        const QByteArray bytes = toLatin1(line.text());
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file.file());
        std::fputc('\n', file.file());
    }
    // The loop checks no write result; success is decided by commit() alone.
    if (file.commit())
        return true;
    guiLogPrintf("%s\n", file.errorText().c_str());
    return false;
}

void saveLogAs(const QTextDocument& text)
{
    FileQuery query;
    query.save = true;
    query.folder = std::string(getDataDir()) + "/data";
    query.filter = "Text Files (*.txt);;All Files (*)";
    const std::string chosen = chooseFile(query);
    // An empty path means the chooser was cancelled.
    if (chosen.empty())
        return;
    const std::string path = setExtension(chosen.c_str(), ".txt");
    if (writeLogLines(text, path))
        TInformDlg::ShowInform(path.c_str(), "Log file saved successfully", 1);
    else
        TErrorDlg::ShowError(path.c_str(), "Cannot Save Log file!", 1);
}

// A scenario named "Alpha" gives "Alpha Log Output".
QString logJobTitle()
{
    const QString output = QStringLiteral("Log Output");
    return currentScenario ? fromLatin1(currentScenario->name) + QLatin1Char(' ') + output : output;
}

void printLog(QTextDocument& text)
{
    // The printer lives until print() has returned, then is destroyed with this pointer.
    const std::unique_ptr<QPrinter> printer = jobPrinter(logJobTitle());
    text.print(printer.get());
}
