#include "core/UniqueId.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/file.h>
#include <system_error>

namespace {

std::optional<std::string> idFile;
int builtInCounter = 0;
int* idCounter = &builtInCounter;
int idMode = 0;

bool fileMode()
{
    return idMode == 0;
}

void reportIdFile()
{
    printf("Cannot access the ID file (%s)\n", idFile ? idFile->c_str() : "NULL");
}

FILE* openIdFile(const char* mode)
{
    if (!idFile) {
        printf("Warning: setIdFile(null)!\n");
        return nullptr;
    }
    FILE* file = fopen(idFile->c_str(), mode);
    if (!file)
        reportIdFile();
    return file;
}

// Closes the file and tells whether every write before reached it.
bool closeIdFile(FILE* file, bool written)
{
    written = fflush(file) == 0 && written;
    written = fclose(file) == 0 && written;
    if (!written)
        reportIdFile();
    return written;
}

// The number at the head of the id file into last, which stays when the file holds none; false,
// reported, when the number does not fit an int or is negative (-1 answers a failure).
bool readIdNumber(FILE* file, int& last)
{
    char text[32] = {};
    if (fscanf(file, "%31s", text) != 1)
        return true;
    const char* digits = text[0] == '+' ? text + 1 : text;
    int value = 0;
    const std::from_chars_result read = std::from_chars(digits, text + std::strlen(text), value);
    if (read.ec == std::errc::result_out_of_range || (read.ec == std::errc() && value < 0)) {
        reportIdFile();
        return false;
    }
    if (read.ec == std::errc())
        last = value;
    return true;
}

} // namespace

void setIdFile(const char* folder)
{
    clearIdFile();
    idFile = std::string(folder ? folder : "") + "/" + kIdFileName;
}

void clearIdFile()
{
    idFile.reset();
}

int idFileExists()
{
    std::error_code error;
    return idFile && std::filesystem::exists(*idFile, error);
}

int* setIdCounter(int* counter)
{
    int* previous = idCounter;
    idCounter = counter ? counter : &builtInCounter;
    return previous;
}

void setIdMode(int mode)
{
    if (mode == 119) {
        *idCounter = readLastId();
        mode = 0;
    }
    idMode = mode;
}

int getIdMode()
{
    return fileMode() ? 0 : 1;
}

int readLastId()
{
    if (!fileMode())
        return *idCounter;
    FILE* file = openIdFile("r");
    if (!file)
        return -1;
    int last = 0;
    const bool fits = readIdNumber(file, last);
    fclose(file);
    return fits ? last : -1;
}

void writeLastId(int id)
{
    if (fileMode()) {
        FILE* file = openIdFile("w");
        if (!file || !closeIdFile(file, fprintf(file, "%d\n", id) > 0))
            return;
    }
    *idCounter = id;
}

void raiseIdCounter(int id)
{
    if (id > *idCounter)
        *idCounter = id;
}

int newUniqueId()
{
    if (fileMode()) {
        FILE* file = openIdFile("r+");
        if (!file)
            return -1;
        // Another program on the same database folder may hand out ids from this file too.
        flock(fileno(file), LOCK_EX);
        int last = *idCounter;
        if (!readIdNumber(file, last)) {
            fclose(file);
            return -1;
        }
        if (last == INT_MAX) {
            fclose(file);
            reportIdFile();
            return -1;
        }
        rewind(file);
        if (!closeIdFile(file, fprintf(file, "%d\n", last + 1) > 0))
            return -1;
        *idCounter = last;
    } else if (*idCounter == INT_MAX) {
        reportIdFile();
        return -1;
    }
    return ++*idCounter;
}
