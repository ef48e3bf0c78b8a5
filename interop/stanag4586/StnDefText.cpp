// The definition importers' dispatcher and the reader of the "def" text format: three header
// lines, then per message a class line, its name and type number, and an args block of fields.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/Array.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/LeadingDecimal.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/Xml.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnDefList.h"
#include "interop/stanag4586/StnMsgList.h"
#include "interop/stanag4586/StnRecord.h"

namespace {

// A field type by a text it holds; the first row found wins. Size 0: the number in "[...]".
struct TextType {
    const char* sought;
    int16_t type;
    int16_t size;
};
constexpr TextType kTextTypes[] = {
    {"byte", 0, 1},   {"short", 1, 2},  {"float", 3, 4},  {"double", 4, 8}, {"long long", 12, 8},
    {"long", 8, 4},   {"int8", 5, 1},   {"int16", 6, 2},  {"int24", 7, 3},  {"int32", 8, 4},
    {"int40", 9, 5},  {"int48", 10, 6}, {"int56", 11, 7}, {"int64", 12, 8}, {"int", 2, 4},
    {"[", 13, 0},     {"char", 0, 1},
};

// The array size between "[" and "]"; -1 when it is no size a field can hold.
int arraySize(const char* open)
{
    const char* digits = open + 1;
    const char* close = std::strchr(digits, ']');
    int size = -1;
    if (!close || std::from_chars(digits, close, size).ptr != close || size < 0 || size > INT16_MAX)
        return -1;
    return size;
}

// The type, size and unsigned mark of a type text; false when no row matches.
bool mapTextType(StnField& field, const char* text)
{
    field.isUnsigned = strFind("unsigned", text, false) != nullptr;
    for (const TextType& row : kTextTypes) {
        const char* found = strFind(row.sought, text, false);
        if (!found)
            continue;
        const int size = row.size ? row.size : arraySize(found);
        if (size < 0)
            return false;
        field.type = row.type;
        field.size = static_cast<int16_t>(size);
        return true;
    }
    return false;
}

// The fields of a tab-separated line.
class Fields {
public:
    explicit Fields(const std::string& line) { strExplodeTo(line.c_str(), '\t', list_); }
    int count() const { return list_.nbElem(); }
    const char* operator[](int i) const { return i < count() ? list_[i] : ""; }

private:
    FArray<char> list_{"defFields"};
};

// The lines of a "def" file, read whole.
class DefLines {
public:
    explicit DefLines(FILE* file) : file_(file) {}

    bool next()
    {
        ++number_;
        return readWholeLine(file_, line_) != 0;
    }
    // Reads up to and including the next line holding the tag; false when none is left.
    bool seek(const char* tag)
    {
        while (next())
            if (xmlLineHasTag(line_.c_str(), tag))
                return true;
        return false;
    }
    // The value of the line's tag, "" when it holds another.
    std::string valueOf(const char* tag) { return next() ? xmlValueOf(line_.c_str(), tag) : ""; }
    const std::string& line() const { return line_; }
    std::string place(const char* path) const { return std::string(path) + ":" + std::to_string(number_); }

private:
    FILE* file_;
    std::string line_;
    int number_ = 0;
};

// A field line: its name, its type text and its description, the one after "//" in the type
// text when there is no third field.
StnField readField(const StnDef& def, const Fields& fields, const std::string& place)
{
    std::string type = fields[1];
    std::string description = fields[2];
    if (fields.count() < 3)
        if (const size_t comment = type.find("//"); comment != std::string::npos) {
            description = type.substr(comment);
            type.erase(comment ? comment - 1 : 0);
        }
    StnField field = def.newField();
    copyBounded(field.name, fields[0], place, "field name");
    if (!mapTextType(field, type.c_str()))
        guiLogPrintf("4586 Importer: Cannot find type<%s> for <%s>\n", type.c_str(), field.name);
    field.description = description;
    return field;
}

}  // namespace

int StnDefList::importFile(const char* path)
{
    const int made = isExtension(path, "def") ? importText(path) : isExtension(path, "xml") ? importXml(path) : 0;
    if (!made)
        return 0;
    arrange(0);
    strFreeAll();
    return made;
}

int StnDefList::exportDefs(const char*)
{
    return 0;
}

int StnDefList::importText(const char* path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "r"), std::fclose);
    if (!file)
        return 0;
    DefLines lines(file.get());
    const std::string type = lines.valueOf("type");
    lines.valueOf("version");
    const int edition = leadingDecimal(lines.valueOf("edition").c_str());
    if (!strSame(type.c_str(), "messages")) {
        TErrorDlg::ShowError("Cannot Import", "File type is not supported!", 1);
        return 0;
    }
    if (edition != manager_.link.edition) {
        const std::string text = "Definition Edition is " + std::to_string(edition) + "\nCurrent Edition is "
                                 + std::to_string(manager_.link.edition);
        TErrorDlg::ShowError("Cannot Import", text.c_str(), 1);
        return 0;
    }
    int column = 100;
    int row = 100;
    int made = 0;
    while (lines.seek("class")) {
        lines.next();
        const Fields heading(lines.line());
        StnDef* def = newDef(column, row, heading[0]);
        if (heading.count() > 1)
            def->msgType = leadingDecimal(heading[1]);
        row += 80;
        if (row > 600) {
            row = 100;
            column += 200;
        }
        if (!lines.seek("args")) {
            const std::string text = lines.place(path) + ": the definition " + def->name + " has no args block\n"
                                     + std::to_string(made + 1) + " Definitions imported";
            TErrorDlg::ShowError("Cannot Import", text.c_str(), 1);
            return 0;
        }
        while (lines.next() && !xmlLineHasTag(lines.line().c_str(), "/args")) {
            const Fields fields(lines.line());
            if (fields.count() >= 2)
                def->fields.push_back(readField(*def, fields, lines.place(path)));
        }
        ++made;
    }
    return made;
}
