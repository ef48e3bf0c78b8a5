/*
 * Finds an edition's name table and reads it into memory. nameTablePath picks the path; readNames
 * takes the file line by line, with the number from leadingValue and the name from nameOf.
 * Repeated entries are kept, in file order.
 */
#include "interop/stanag4586/StnNames.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/Str.h"
#include "interop/stanag4586/StnRecord.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The digits the first token starts with; 0 for a token that starts otherwise.
int32_t leadingValue(const std::string& line)
{
    const char* token = strGetNthToken(1, line.c_str());
    int32_t value = 0;
    // from_chars leaves value at 0 when no number starts the token or it overflows: "12a" gives
    // 12, "x12" and "99999999999" give 0.
    if (token)
        std::from_chars(token, token + std::strlen(token), value);
    return value < 0 ? 0 : value;
}

// The text after the first blank, without blanks and tabs; "" when there is no blank.
std::string nameOf(const std::string& line)
{
    const size_t blank = line.find(' ');
    if (blank == std::string::npos)
        return "";
    std::string name = line.substr(blank + 1);
    std::erase_if(name, isBlank);
    return name;
}

}  // namespace

void readNames(const std::string& path, StnNameTable& table)
{
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return;
    std::string line;
    for (int number = 1; readWholeLine(file, line); ++number) {
        // The indent goes first, since nameOf splits at the first space.
        line.erase(line.begin(), std::find_if_not(line.begin(), line.end(), isBlank));
        // Otherwise a lone carriage return after the number would count as a name.
        std::erase(line, '\r');
        const std::string name = nameOf(line);
        if (name.empty())
            continue;
        StnName entry;
        entry.value = leadingValue(line);
        copyBounded(entry.name, name.c_str(), path + ":" + std::to_string(number), "name");
        table.push_back(entry);
    }
    std::fclose(file);
}

std::string nameTablePath(int edition, const char* file)
{
    const std::string inside = "/data/4586/ed" + std::to_string(edition) + "/" + file;
    const std::string user = getDataDir() + inside;
    std::error_code error;
    // With the error_code a failed lookup gives false instead of throwing. The installation's path
    // is returned unchecked.
    return std::filesystem::is_regular_file(user, error) ? user : getInstallDir() + inside;
}
