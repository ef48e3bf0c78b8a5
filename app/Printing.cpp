/*
 * Makes the printer of each job; a file name stored through the reference from printFile() turns
 * later jobs into PDF files.
 */
#include "app/Printing.h"

#include <QPrinter>

QString& printFile()
{
    static QString file;
    return file;
}

std::unique_ptr<QPrinter> jobPrinter(const QString& title)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!printFile().isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printFile());
    }
    printer->setDocName(title);
    return printer;
}
