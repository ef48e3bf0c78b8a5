/*
 * Fills an in-memory list of satellite element sets from text files, and saves only a name and a
 * file path. setFile and importText look a path up the same way, yet setFile keeps the path
 * without reading sets, and importText reads sets without touching the kept path. Each stored text
 * ends in CR LF, so an entry's three texts join into a complete set as they stand, and a lookup by
 * name must carry the CR LF too.
 */
#include "navigation/orbit/SpaceDb.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <strings.h>

#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/TokenFile.h"

namespace {

// CR, LF and the terminating null take the other 3 bytes, so the 50-byte field holds 47
// characters.
constexpr size_t kNameLength = sizeof(SatTLE::name) - 3;

// The text without trailing spaces, CR and LF.
std::string_view withoutEnd(std::string_view text)
{
    const size_t last = text.find_last_not_of(" \r\n");
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// The existing file a catalogue path names; "" when none.
std::string catalogueFile(const char* path)
{
    if (!path || !*path)
        return {};
    std::string given(path);
    std::replace(given.begin(), given.end(), '\\', '/');
    const std::string folder = std::string(getDataDir()) + "/Satellite/";
    const std::string found = isRelativePath(given.c_str()) ? folder + given : given;
    if (fileExists(found.c_str()))
        return found;
    // A path from another folder still resolves by its file name: with D:\sets\geo.txt absent,
    // Satellite/geo.txt in the data folder is tried.
    const std::string inFolder = folder + fileOfPath(given.c_str());
    return fileExists(inFolder.c_str()) ? inFolder : std::string();
}

// Copies text and CR LF into a field of size bytes; text must fit.
void setField(char* field, size_t size, std::string_view text)
{
    std::snprintf(field, size, "%.*s\r\n", static_cast<int>(text.size()), text.data());
}

} // namespace

void SpaceDb::clear()
{
    name[0] = '\0';
    std::free(file);
    // Nulled because reset ends in setFile, which frees file again.
    file = nullptr;
    reset();
}

void SpaceDb::reset()
{
    sats.clean(MDELETE);
    setFile("");
}

void SpaceDb::setFile(const char* path)
{
    name[0] = '\0';
    std::free(file);
    file = nullptr;
    const std::string found = catalogueFile(path);
    // strdup allocates with malloc, which pairs with the std::free above and in clear.
    if (!found.empty())
        file = strdup(found.c_str());
}

int SpaceDb::importText(const char* path)
{
    const std::string found = catalogueFile(path);
    FILE* in = found.empty() ? nullptr : std::fopen(found.c_str(), "r");
    if (!in)
        return 0;
    std::string current, line1, line2, line;
    bool elementCut = false;
    // The name of a name line, cut to its field and made unique.
    auto nameOf = [&](std::string_view text) {
        std::string made(withoutEnd(text));
        if (made.size() > kNameLength) {
            guiLogPrintf("Space: the satellite name <%s> is cut to %zu characters\n", made.c_str(), kNameLength);
            made.resize(kNameLength);
        }
        // Only entries already added are compared. With 12 entries, a repeated 47-character name
        // is cut to 44 so that "_12" still fits.
        if (findByName((made + "\r\n").c_str())) {
            const std::string suffix = "_" + std::to_string(sats.nbElem());
            if (made.size() + suffix.size() > kNameLength) {
                guiLogPrintf("Space: the satellite name <%s%s> is cut to %zu characters\n", made.c_str(),
                             suffix.c_str(), kNameLength);
                made.resize(kNameLength - suffix.size());
            }
            made += suffix;
        }
        return made;
    };
    auto elementLine = [&](const std::string& text) {
        std::string kept(text);
        if (kept.size() > kElementColumns) {
            kept.resize(kElementColumns);
            elementCut = true;
        }
        return kept;
    };
    int added = 0;
    while (readWholeLine(in, line)) {
        // A blank line gives npos; min turns it into the line's length, so substr yields an empty
        // rest instead of throwing.
        const size_t start = std::min(line.find_first_not_of(" \t"), line.size());
        const std::string_view rest = std::string_view(line).substr(start);
        if (rest.starts_with("0 ")) {
            current = nameOf(rest.substr(2));
        } else if (rest.starts_with("1 ")) {
            line1 = elementLine(line);
        } else if (rest.starts_with("2 ")) {
            line2 = elementLine(line);
            auto* entry = new SatTLE;
            setField(entry->name, sizeof entry->name, withoutEnd(current));
            setField(entry->line1, sizeof entry->line1, line1);
            setField(entry->line2, sizeof entry->line2, line2);
            sats.addElem(entry, MULTIPLE);
            // A name without the "0 " prefix counts only when a letter stands in the first column.
            // The cast keeps isalpha defined for bytes above 127.
            ++added;
        } else if (!line.empty() && std::isalpha(static_cast<unsigned char>(line[0]))) {
            current = nameOf(line);
        }
    }
    std::fclose(in);
    // Logged once per file, however many lines were cut.
    if (elementCut)
        guiLogPrintf("Space: element lines of %s longer than %zu columns are cut there\n", found.c_str(),
                     kElementColumns);
    return added;
}

SatTLE* SpaceDb::findByName(const char* text) const
{
    for (SatTLE* entry : sats)
        if (strcasecmp(entry->name, text) == 0)
            return entry;
    return nullptr;
}

void SpaceDb::save(FILE* out) const
{
    saveString(out, name);
    saveString(out, file);
}

int SpaceDb::load(FILE* in)
{
    if (onlySpaceLeft(in))
        return readFailure(in, "the satellite catalogue's name");
    std::snprintf(name, sizeof name, "%s", loadString(in));
    std::replace(name, name + std::strlen(name), ' ', '_');
    if (onlySpaceLeft(in))
        return readFailure(in, "the satellite catalogue's file");
    setFile(loadString(in));
    return 1;
}
