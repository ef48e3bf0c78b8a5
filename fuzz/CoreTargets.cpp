// The readers under every database file: tokens, XML lines, the wording and preferences files,
// the id file and picture headers.

#include "FuzzSupport.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/GifSize.h"
#include "core/Preferences.h"
#include "core/TokenFile.h"
#include "core/UniqueId.h"
#include "core/Wording.h"
#include "core/Xml.h"

namespace {

using namespace fuzz;

// A value read from one stream; written into another, it reads back as it stands after the
// writing (a text block's write gives its text the form a read gives).
struct TokenValue {
    int kind;          // 0 string token, 1 number, 2 text block
    std::string text;  // the string or the block, "" for an empty block
    long long number = 0;

    bool read(FILE* file)
    {
        if (kind == 0) {
            text = loadString(file);
            return true;
        }
        if (kind == 1)
            return loadNumbers(file, number) == 1;
        char* block = nullptr;
        if (!loadText(file, block))
            return false;
        text = block ? block : "";
        std::free(block);
        return true;
    }

    std::string write()
    {
        if (kind == 0)
            return written([&](FILE* f) { saveString(f, text.c_str()); });
        if (kind == 1)
            return written([&](FILE* f) { saveNumbers(f, number); });
        std::string block = text;
        const std::string bytes = written([&](FILE* f) { saveText(f, block.empty() ? nullptr : block.data()); });
        text = block.c_str();
        return bytes;
    }

    bool operator==(const TokenValue& other) const { return text == other.text && number == other.number; }
};

// Whether only white space is left.
bool atEnd(FILE* file)
{
    int next = std::fgetc(file);
    while (next != EOF && std::isspace(next))
        next = std::fgetc(file);
    if (next == EOF)
        return true;
    std::ungetc(next, file);
    return false;
}

// The input read as string tokens, numbers and text blocks in turn; each value written reads
// back as it was. Whole when every value of the input reads; the values written are then its
// rewrite.
FuzzRead checkTokens(std::string_view input)
{
    static MemoryReader inputs;
    static MemoryReader values;
    FILE* file = inputs.over(input);
    FuzzRead result{true, std::string()};
    for (int kind = 0; !atEnd(file); kind = (kind + 1) % 3) {
        TokenValue value{kind, {}};
        if (!value.read(file)) {
            result.whole = false;
            continue;
        }
        const std::string saved = value.write();
        *result.written += saved;
        TokenValue back{kind, {}};
        if (!back.read(values.over(saved)) || !(back == value))
            fuzzFault("tokens", "a value reads back otherwise from \"" + saved + "\"");
    }
    if (!result.whole)
        result.written.reset();
    return result;
}

// A string token, a number and a text block of two lines, as their writers write them.
std::string tokensSeed()
{
    std::string block = "first line\nsecond";
    return written([&](FILE* f) {
        saveString(f, "Name");
        saveNumbers(f, -12);
        saveText(f, block.data());
        saveString(f, "with blank");
    });
}

// Each line of the input through the line parsers, then the whole input as a stream of elements:
// whole when every element reads to the end of the input.
FuzzRead checkXml(std::string_view input)
{
    const std::string text(input);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        xmlParseTag(line.c_str());
        xmlTagNameAt(line.c_str());
        xmlValueOf(line.c_str(), "Name");
        xmlGetAttr(line.c_str(), "version");
        start = end + 1;
    }
    static MemoryReader reader;
    FILE* file = reader.over(input);
    xmlReset();
    bool whole = true;
    while (whole && !std::feof(file))
        whole = xmlReadElement(file, 1, 0) != nullptr || std::feof(file);
    return {whole, std::nullopt};
}

// The preferences read, written, read into fresh ones and written again: the same bytes. Whole
// when the read takes the input to its end.
FuzzRead checkPreferences(std::string_view input)
{
    static MemoryReader reader;
    Preferences first;
    FILE* file = reader.over(input);
    first.read(file);
    const bool whole = std::fgetc(file) == EOF;
    const std::string once = written([&](FILE* f) { first.write(f); });
    Preferences second;
    second.read(reader.over(once));
    const std::string twice = written([&](FILE* f) { second.write(f); });
    if (twice != once)
        fuzzFault("preferences", "the preferences written twice differ:\n" + once + "\n----\n" + twice);
    return {whole, once};
}

// The input as the list of recent databases: written, read again and written again, the same
// list and bytes. Whole when the first write keeps every name read.
FuzzRead checkRecent(std::string_view input)
{
    const std::string path = installFolder() + "/lastdb.lst";
    writeBytes(path, input);
    Preferences first;
    if (!first.loadRecent())
        fuzzFault("recent", "a list that is there is refused");
    if (!first.saveRecent())
        fuzzFault("recent", "the list cannot be written");
    const std::string once = fileBytes(path);
    Preferences second;
    if (!second.loadRecent() || !second.saveRecent())
        fuzzFault("recent", "the list written is refused");
    if (fileBytes(path) != once)
        fuzzFault("recent", "the list written twice differs:\n" + once + "\n----\n" + fileBytes(path));
    const int kept = second.recentDatabases.nbElem();
    for (int i = 0; i < kept; ++i)
        if (std::strcmp(first.recentDatabases[i], second.recentDatabases[i]) != 0)
            fuzzFault("recent", std::string("the name ") + first.recentDatabases[i] + " reads back otherwise");
    if (kept != first.recentDatabases.nbElem())
        return {};
    return {true, once};
}

std::string recentSeed()
{
    Preferences preferences;
    for (const char* name : {"/data/Fleet", "/data/Demo", "Local"})
        preferences.addRecent(name);
    const std::string path = installFolder() + "/lastdb.lst";
    preferences.saveRecent();
    const std::string seed = fileBytes(path);
    std::remove(path.c_str());
    return seed;
}

FuzzRead checkWording(std::string_view input)
{
    const std::string path = freshFolder("wording") + "/words.xml";
    writeBytes(path, input);
    Wording words;
    const bool whole = words.load(path.c_str()) == 1;
    for (const ClassObject* section : words.classes)
        for (const WordPair* label : section->labels)
            words.getText(kLabelWord, section->name.c_str(), label->key.c_str());
    return {whole, std::nullopt};
}

// The id file in file mode: a new id follows the file's number (the counter's for a file without
// one) and is written back, or is -1 with the file as it was. Whole when the file holds a number,
// which then writes as the file.
FuzzRead checkIdFile(std::string_view input)
{
    const std::string folder = freshFolder("ids");
    const std::string path = folder + "/" + kIdFileName;
    writeBytes(path, input);
    setIdFile(folder.c_str());
    setIdMode(0);
    const int last = readLastId();
    const int id = newUniqueId();
    const std::string after = fileBytes(path);
    setIdMode(1);
    clearIdFile();
    if (id == -1) {
        if (after != input)
            fuzzFault("idfile", "a refused id file was changed");
        return {};
    }
    if (last < 0 || (last > 0 && id != last + 1))
        fuzzFault("idfile", "the new id " + std::to_string(id) + " does not follow " + std::to_string(last));
    setIdFile(folder.c_str());
    setIdMode(0);
    const int stored = readLastId();
    setIdMode(1);
    clearIdFile();
    if (stored != id)
        fuzzFault("idfile", "the id file does not hold the new id");
    if (last <= 0)
        return {};
    setIdFile(folder.c_str());
    setIdMode(0);
    writeLastId(last);
    setIdMode(1);
    clearIdFile();
    return {true, fileBytes(path)};
}

// Whole when the header gives a size.
FuzzRead checkPicture(std::string_view input)
{
    const std::string path = freshFolder("picture") + "/picture.gif";
    writeBytes(path, input);
    int width = 0;
    int height = 0;
    const bool whole = gifSize(width, height, path.c_str()) == 1;
    if (whole && (width < 0 || height < 0))
        fuzzFault("picture", "a negative picture size");
    int holder[2] = {0, 0};
    unsigned char* pixels = nullptr;
    gifImageInfo(holder, path.c_str(), &pixels);
    return {whole, std::nullopt};
}

std::string preferencesSeed()
{
    return written([](FILE* f) { Preferences().write(f); });
}

std::string wordingSeed()
{
    return fileBytes(BRX_SOURCE_DIR "/resources/Data/Resource/english.xml").substr(0, 4000);
}

}  // namespace

BRX_FUZZ_TARGET(tokens, tokensSeed) { return checkTokens(input); }
BRX_FUZZ_TARGET(xml, wordingSeed) { return checkXml(input); }
BRX_FUZZ_TARGET(preferences, preferencesSeed) { return checkPreferences(input); }
BRX_FUZZ_TARGET(recent, recentSeed) { return checkRecent(input); }
BRX_FUZZ_TARGET(wording, wordingSeed) { return checkWording(input); }
BRX_FUZZ_TARGET(idfile, [] { return std::string("4711\n"); }) { return checkIdFile(input); }
BRX_FUZZ_TARGET(picture, [] { return fileBytes(BRX_SOURCE_DIR "/tests/fixtures/map/picture_6x3.gif"); })
{
    return checkPicture(input);
}
