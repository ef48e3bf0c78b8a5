/*
 * Reads a list file line by line: the constructor checks the name and opens the file, next fills
 * the one line buffer, and the destructor closes it.
 */
#include "model/entities/ListFile.h"

#include <cstring>
#include <string>

#include "core/GuiLog.h"
#include "core/Preferences.h"

namespace {

bool isBareFileName(const char* name)
{
    return *name && !std::strchr(name, '/') && !std::strchr(name, '\\') && std::strcmp(name, ".") != 0
           && std::strcmp(name, "..") != 0;
}

}  // namespace

// Only the pointer is kept, so the caller's string must outlive this object.
ListFile::ListFile(const char* fileName) : name_(fileName ? fileName : "")
{
    if (!isBareFileName(name_)) {
        guiLogPrintf("The list file <%s> is no file of the model folder and is not read\n", name_);
        return;
    }
    in_ = std::fopen((std::string(programPreferences().modelPath) + "/" + name_).c_str(), "r");
}

ListFile::~ListFile()
{
    if (in_)
        std::fclose(in_);
}

bool ListFile::next()
{
    if (!in_ || !std::fgets(line_, kLineSize, in_))
        return false;
    ++lineNo_;
    const size_t length = std::strlen(line_);
    // A full buffer without a line end means the line goes on; its rest is skipped so that the
    // next call starts on a new line.
    if (length == kLineSize - 1 && line_[length - 1] != '\n')
        for (int c = std::fgetc(in_); c != EOF && c != '\n'; c = std::fgetc(in_)) {
        }
    return true;
}

bool ListFile::isComment(const char* line)
{
    line += std::strspn(line, " \t");
    return line[0] == '/' && line[1] == '/';
}
