#pragma once

// Every file dialog of the program opens through chooseFile. A test installs a chooser that
// answers in place of the user.

#include <QString>

#include <functional>

class QWidget;

struct FileQuestion {
    bool save = false;   // a file to write; the dialog does not ask before replacing one
    QString start;       // the folder shown first, or a path in it proposing a file name
    QString filter;
};

// The chosen path; empty when the user cancels.
using FileChooser = std::function<QString(const FileQuestion&)>;

QString chooseFile(QWidget* parent, const FileQuestion& question);

// Installs the chooser for its lifetime and puts back the one it replaced.
class ScriptedFileChooser {
public:
    explicit ScriptedFileChooser(FileChooser chooser);
    ~ScriptedFileChooser();
    ScriptedFileChooser(const ScriptedFileChooser&) = delete;
    ScriptedFileChooser& operator=(const ScriptedFileChooser&) = delete;

private:
    FileChooser previous_;
};
