#pragma once

// Files and texts for the tests of the lists of entities and scenarios.

#include <cstdio>
#include <string>

#include "../../database/TestSupport.h"

// A file of the given bytes in a folder of its own, open for reading, so that the messages
// of its readers name it.
class NamedFile {
public:
    explicit NamedFile(const std::string& bytes) : path_(dir_.file("record.txt"))
    {
        writeBytes(path_, bytes);
        file_ = std::fopen(path_.c_str(), "r");
    }
    ~NamedFile() { std::fclose(file_); }
    NamedFile(const NamedFile&) = delete;
    NamedFile& operator=(const NamedFile&) = delete;

    operator FILE*() const { return file_; }
    const std::string& path() const { return path_; }

private:
    TempDir dir_;
    std::string path_;
    FILE* file_;
};

// The items' names (as nameOf gives them) joined by ','.
template <class Items, class NameOf>
std::string joined(const Items& items, NameOf nameOf)
{
    std::string text;
    for (auto* item : items)
        text += (text.empty() ? "" : ",") + std::string(nameOf(item));
    return text;
}
