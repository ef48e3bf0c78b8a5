#pragma once

// The log texts of the window (the run-time message pane, the log window): saved as a text
// file of their lines and printed as the current scenario's log.

#include <QString>

#include <string>

class QTextDocument;

// Writes every line of the text, each followed by "\n"; false, with an existing file left
// whole, when any write fails.
bool writeLogLines(const QTextDocument& text, const std::string& path);
// Asks for a file in the data folder's "data" folder and writes the lines there with ".txt" as
// its extension; tells how it went, titled with the file's name. Cancelled: nothing.
void saveLogAs(const QTextDocument& text);
// "<scenario> Log Output"; "Log Output" without a current scenario.
QString logJobTitle();
void printLog(QTextDocument& text);
