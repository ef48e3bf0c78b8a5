#pragma once

#include <cstdio>

// A list file of the model folder (the preferences' model path) read a line at a time: lines of
// up to 511 characters, the rest of a longer one read past, counted from 1. Only a bare file
// name of the folder is opened; another name is refused with a GUI-log line. A file that does
// not open reads as empty.
class ListFile {
public:
    static constexpr int kLineSize = 512;

    explicit ListFile(const char* fileName);
    ~ListFile();
    ListFile(const ListFile&) = delete;
    ListFile& operator=(const ListFile&) = delete;

    // The next line, its line end kept; false at the end of the file.
    bool next();
    char* line() { return line_; }
    int lineNo() const { return lineNo_; }
    const char* name() const { return name_; }
    // Whether "//" stands first on the line, after blanks and tabs only.
    static bool isComment(const char* line);

private:
    const char* name_;
    FILE* in_ = nullptr;
    char line_[kLineSize] = "";
    int lineNo_ = 0;
};
