/*
 * Reads and writes the table of entity symbols, one line per symbol, and finds the files those
 * symbols name. Loading cuts each line into blank-separated words and turns them into a TexBitmap
 * owned by the list; saving writes the same six fields in the same order. File lookups try the
 * path as written first and then the Resource folder below the data directory.
 */
#include "map/EntSymbols.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <memory>
#include <string_view>

#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/SaveFile.h"

namespace {

constexpr size_t kLineSize = 1024;  // 1023 characters and the zero

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The next blank-separated word of the line; empty at its end.
std::string_view nextWord(const char*& cursor)
{
    while (*cursor && isBlank(*cursor))
        ++cursor;
    const char* start = cursor;
    while (*cursor && !isBlank(*cursor))
        ++cursor;
    return {start, static_cast<size_t>(cursor - start)};
}

// Copies a word into a fixed field, cut to N - 1 characters, so the field is terminated however
// long the word is.
template <size_t N>
void cutInto(char (&field)[N], std::string_view word)
{
    const size_t kept = word.size() < N - 1 ? word.size() : N - 1;
    std::memcpy(field, word.data(), kept);
    field[kept] = '\0';
}

// Gives 0 when the word is empty or does not start with a number; characters after the number are
// ignored, so "12abc" gives 12.
template <class Number>
Number numberOf(std::string_view word)
{
    Number value{};
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

// The symbol of a line; null for a comment, a blank line or a line without an id and a name.
std::unique_ptr<TexBitmap> symbolOf(const char* line)
{
    const char* cursor = line;
    const std::string_view id = nextWord(cursor);
    if (id.empty() || id.starts_with("//"))
        return nullptr;
    int32_t number = 0;
    // Only the start must be a number. A heading or other text in the first column makes the whole
    // line be skipped.
    if (std::from_chars(id.data(), id.data() + id.size(), number).ec != std::errc())
        return nullptr;
    const std::string_view name = nextWord(cursor);
    if (name.empty())
        return nullptr;
    auto symbol = std::make_unique<TexBitmap>();
    symbol->id = number;
    cutInto(symbol->name, name);
    // The words are taken in the order of the columns, so these four lines must not be swapped.
    // Columns missing at the end become 0 or an empty text, and the symbol is still kept.
    symbol->rotatable = numberOf<int32_t>(nextWord(cursor));
    symbol->scale = numberOf<float>(nextWord(cursor));
    cutInto(symbol->code, nextWord(cursor));
    cutInto(symbol->file, nextWord(cursor));
    return symbol;
}

} // namespace

int loadEntSymbols(DArray<TexBitmap>* list, const char* path)
{
    // Emptied before the file is opened, so a failed load leaves an empty list and not the old
    // one.
    list->clean(-1);
    FILE* file = path ? std::fopen(path, "r") : nullptr;
    if (!file)
        return 0;
    // Whole lines, so that a NUL byte ends the text of its line and not the line.
    std::string line;
    while (readWholeLine(file, line)) {
        // The rest of an overlong line is dropped, not read as a line of its own.
        if (line.size() >= kLineSize)
            line.resize(kLineSize - 1);
        // release passes the symbol's ownership on to the list.
        if (std::unique_ptr<TexBitmap> symbol = symbolOf(line.c_str()))
            list->addElem(symbol.release(), MULTIPLE);
    }
    std::fclose(file);
    return 1;
}

int saveEntSymbols(DArray<TexBitmap>* list, const char* path)
{
    SaveFile saved(path ? path : "");
    // The path is checked before open, so a null path creates no file.
    if (!path || !saved.open())
        return 0;
    for (const TexBitmap* symbol : *list)
        std::fprintf(saved.file(), "%d\t%s\t%d\t%f\t%s\t%s\n", symbol->id, symbol->name, symbol->rotatable,
                     static_cast<double>(symbol->scale), symbol->code, symbol->file);
    // The result is 1 only once commit has succeeded; a written but uncommitted file counts as a
    // failure.
    return saved.commit() ? 1 : 0;
}

namespace {

std::string belowResource(const char* file)
{
    return std::string(getDataDir()) + "/Resource/" + file;
}

std::string pictureOf(std::string file)
{
    // The case of the ending does not matter: "tank.TGA" is looked up as "tank.png". The length
    // test keeps the pointer inside names shorter than four characters.
    if (file.size() >= 4 && strcasecmp(file.c_str() + file.size() - 4, ".tga") == 0)
        file.replace(file.size() - 4, 4, ".png");
    return fileExists(file.c_str()) ? file : std::string();
}

} // namespace

std::string foundSymbolFile(const char* file)
{
    if (!file || !*file)
        return {};
    // A file found as written, relative to the working directory or absolute, wins over one of the
    // same name below Resource.
    if (fileExists(file))
        return file;
    std::string below = belowResource(file);
    return fileExists(below.c_str()) ? below : std::string();
}

std::string symbolPicture(const char* file)
{
    if (!file || !*file)
        return {};
    // Unlike foundSymbolFile, both places are searched with a .tga ending replaced by .png. The
    // result is empty when neither has the file.
    const std::string asWritten = pictureOf(file);
    return asWritten.empty() ? pictureOf(belowResource(file)) : asWritten;
}
