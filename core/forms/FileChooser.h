#pragma once

// Every file dialog of the main window's commands opens through chooseFile. A test installs a
// chooser that answers in place of the dialog.

#include <functional>
#include <string>
#include <utility>

struct FileQuery {
    bool save = false;          // a save dialog, else an open dialog
    bool folderOnly = false;    // an open dialog that chooses a folder
    std::string folder;         // where the dialog starts
    std::string filter;         // Qt filter text, "Database Files (*.db);;All Files (*)"
    std::string proposed;       // the file name proposed by a save dialog
    bool askOverwrite = true;   // false when the caller's own write asks before replacing a file
};

// The chosen file as Latin-1 bytes, empty when the dialog was cancelled, and the entry of the
// filter chosen with it, counted from 1.
struct FileAnswer {
    FileAnswer(std::string chosen = {}, int entry = 1) : path(std::move(chosen)), filterEntry(entry) {}
    FileAnswer(const char* chosen) : path(chosen ? chosen : "") {}
    std::string path;
    int filterEntry = 1;
};
using FileChooser = std::function<FileAnswer(const FileQuery&)>;

std::string chooseFile(const FileQuery& query);
FileAnswer chooseFileAndFilter(const FileQuery& query);

// Installs the chooser for its lifetime and puts back the one it replaced.
class ScriptedFiles {
public:
    explicit ScriptedFiles(FileChooser chooser);
    ~ScriptedFiles();
    ScriptedFiles(const ScriptedFiles&) = delete;
    ScriptedFiles& operator=(const ScriptedFiles&) = delete;

private:
    FileChooser previous_;
};
