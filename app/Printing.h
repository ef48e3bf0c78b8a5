#pragma once

// The print jobs of the window's commands: the system's default printer, or, while printFile()
// names a file, that PDF file (unattended runs and tests).

#include <QString>

#include <memory>

class QPrinter;

QString& printFile();
// A printer for a job of the title.
std::unique_ptr<QPrinter> jobPrinter(const QString& title);
