/*
 * Reads and writes the tab-separated lists of sprite and feature add-ons. Both families share the
 * same code and differ only in a Family record. Loading merges a plain and a user file into one
 * vector, marking entries with their origin in the user field; saving splits the vector again by
 * that mark. Text passes through readLine, listFields and entryOf on the way in, and writeList
 * produces lines that these accept.
 */
#include "plugins/AddOnList.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Environment.h"
#include "core/SaveFile.h"
#include "core/Ui.h"

namespace {

// What tells one family from the other: its folder under the install directory, its two files and
// the title of its error dialog.
struct Family {
    const char* folder;
    const char* plainFile;
    const char* userFile;
    const char* errorTitle;
};

constexpr Family kSprites{"Sprite", "sprites.lst", "sprites_user.lst", "Sprites"};
constexpr Family kFeatures{"Feature", "features.lst", "features_user.lst", "Importer"};
// Starts with "//", so isListComment skips it when the file is read back.
constexpr const char* kHeader = "//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n";
// Holds the place of an empty field. listFields takes a run of tabs as one gap, so a field left
// blank would vanish and leave four fields instead of five.
constexpr const char* kEmptyField = "-";

std::string listPath(const Family& family, const char* fileName)
{
    return std::string(getInstallDir()) + "/" + family.folder + "/" + fileName;
}

// The entry of five fields that fit; false for any other line.
bool entryOf(const std::vector<std::string>& fields, int user, AddOnCfg& entry)
{
    if (fields.size() != 5)
        return false;
    // Text that is no number gives 0.
    entry.enabled = std::atoi(fields[0].c_str());
    entry.user = user;
    char* targets[] = {entry.Name, entry.DLL, entry.Lib, entry.Include};
    for (int i = 0; i < 4; ++i) {
        const std::string& field = fields[i + 1] == kEmptyField ? std::string() : fields[i + 1];
        // The size of Name is the limit for all four texts, so the other arrays must not be
        // smaller. An equal length is refused too, as the copy below includes the closing null.
        if (field.size() >= sizeof entry.Name)
            return false;
        std::memcpy(targets[i], field.c_str(), field.size() + 1);
    }
    return true;
}

// One line without its line end; false at the end of the file.
bool readLine(FILE* file, std::string& line)
{
    line.clear();
    // An int, so that EOF stays distinct from every byte value.
    int c;
    while ((c = std::fgetc(file)) != EOF && c != '\n')
        line += static_cast<char>(c);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // A last line without a line end still counts, while an empty line in the middle gives true
    // with empty text.
    return c != EOF || !line.empty();
}

// Appends to the list without clearing it. A file that cannot be opened adds nothing and raises no
// error.
void readList(const Family& family, std::vector<AddOnCfg>& list, const char* fileName, int user)
{
    FILE* file = std::fopen(listPath(family, fileName).c_str(), "rb");
    if (!file)
        return;
    std::string line;
    // Comments and blank lines are counted as well, so the number in the error message is the real
    // line of the file.
    for (int number = 1; readLine(file, line); ++number) {
        if (isListComment(line))
            continue;
        const std::vector<std::string> fields = listFields(line);
        if (fields.empty())
            continue;
        AddOnCfg entry;
        if (entryOf(fields, user, entry)) {
            list.push_back(entry);
            continue;
        }
        // A malformed line is reported and left out, and reading goes on with the next.
        char text[300];
        std::snprintf(text, sizeof text, "Error line %d in file: %s\n", number, fileName);
        TErrorDlg::ShowError(family.errorTitle, text, 1);
    }
    std::fclose(file);
}

const char* written(const char* field)
{
    return *field ? field : kEmptyField;
}

// Empty when written; else what went wrong, with the path.
std::string writeList(const Family& family, const std::vector<AddOnCfg>& list, const char* fileName, bool user)
{
    const std::string path = listPath(family, fileName);
    SaveFile save(path);
    if (save.open()) {
        std::fputs(kHeader, save.file());
        // Entries of the other origin are passed over; those written keep their order in the list.
        for (const AddOnCfg& entry : list)
            if ((entry.user != 0) == user)
                std::fprintf(save.file(), "%d\t%s\t%s\t%s\t%s\n", entry.enabled, written(entry.Name),
                             written(entry.DLL), written(entry.Lib), written(entry.Include));
        if (save.commit())
            return {};
    }
    // Falls back to the path, which is never empty, because an empty result would mean success to
    // the caller.
    return save.errorText().empty() ? path : save.errorText();
}

// Reads both files afresh at each call, plain entries first, then the user's.
std::vector<AddOnCfg>& config(const Family& family, std::vector<AddOnCfg>& list)
{
    list.clear();
    readList(family, list, family.plainFile, 0);
    readList(family, list, family.userFile, 1);
    return list;
}

std::string writeLists(const Family& family, const std::vector<AddOnCfg>& list)
{
    // The calls stand apart so that the user file is written even when the plain one failed. If
    // both fail, the first message is returned.
    std::string failed = writeList(family, list, family.plainFile, false);
    const std::string user = writeList(family, list, family.userFile, true);
    return failed.empty() ? user : failed;
}

} // namespace

std::vector<std::string> listFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        // Blanks and tabs before a field are dropped, but only a tab ends it: "1", two tabs, "My
        // Sprite", a tab and "x" give three fields, the inner blank kept.
        at = line.find_first_not_of(" \t", at);
        if (at == std::string::npos)
            break;
        // Without a further tab find gives npos, the largest value, so min picks the line's end.
        const std::size_t end = std::min(line.find('\t', at), line.size());
        fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

bool isListComment(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    // Leading blanks are allowed before the "//"; a line with a single character left compares
    // unequal.
    return first != std::string::npos && line.compare(first, 2, "//") == 0;
}

std::vector<SpriteCfg>& getSpriteConfig()
{
    // One list serves all callers: the next call refills it, which discards changes not yet
    // written and invalidates pointers to its entries.
    static std::vector<SpriteCfg> list;
    return config(kSprites, list);
}

std::vector<FeatureCfg>& getFeatureConfig()
{
    static std::vector<FeatureCfg> list;
    return config(kFeatures, list);
}

// The file name is taken inside the sprite folder, and user is stored as given in the entries
// read.
void readSpriteList(std::vector<SpriteCfg>& list, const char* fileName, int user)
{
    readList(kSprites, list, fileName, user);
}

void readFeatureList(std::vector<FeatureCfg>& list, const char* fileName, int user)
{
    readList(kFeatures, list, fileName, user);
}

std::string writeSpriteLists(const std::vector<SpriteCfg>& list)
{
    return writeLists(kSprites, list);
}

std::string writeFeatureLists(const std::vector<FeatureCfg>& list)
{
    return writeLists(kFeatures, list);
}

bool fitsListField(const std::string& text)
{
    // The strict comparison leaves room for the closing null, matching entryOf. A tab would split
    // the field and a line end the entry when read back.
    return text.size() < sizeof AddOnCfg::Name && text.find_first_of("\t\r\n") == std::string::npos;
}
