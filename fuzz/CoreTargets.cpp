// The readers under every database file: tokens, XML lines, the wording and preferences files,
// the id file and picture headers.

#include "FuzzSupport.h"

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

// A stream on a copy of bytes, closed with the object.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes) : bytes_(bytes)
    {
        file_ = bytes_.empty() ? std::tmpfile() : fmemopen(bytes_.data(), bytes_.size(), "rb");
    }
    ~MemoryFile() { std::fclose(file_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    operator FILE*() const { return file_; }

private:
    std::string bytes_;
    FILE* file_;
};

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

// The input read as string tokens, numbers and text blocks in turn; each value written reads
// back as it was.
void checkTokens(std::string_view input)
{
    MemoryFile file(input);
    for (int kind = 0; !std::feof(file); kind = (kind + 1) % 3) {
        TokenValue value{kind, {}};
        if (!value.read(file))
            continue;
        const std::string saved = value.write();
        MemoryFile again(saved);
        TokenValue back{kind, {}};
        if (!back.read(again) || !(back == value))
            fuzzFault("tokens", "a value reads back otherwise from \"" + saved + "\"");
    }
}

// Each line of the input through the line parsers, then the whole input as a stream of elements.
void checkXml(std::string_view input)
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
    MemoryFile file(input);
    xmlReset();
    while (!std::feof(file) && xmlReadElement(file, 1, 0))
        ;
}

// The preferences read, written, read into fresh ones and written again: the same bytes.
void checkPreferences(std::string_view input)
{
    Preferences first;
    MemoryFile file(input);
    first.read(file);
    const std::string once = written([&](FILE* f) { first.write(f); });
    Preferences second;
    MemoryFile again(once);
    second.read(again);
    const std::string twice = written([&](FILE* f) { second.write(f); });
    if (twice != once)
        fuzzFault("preferences", "the preferences written twice differ:\n" + once + "\n----\n" + twice);
}

void checkWording(std::string_view input)
{
    const std::string path = freshFolder("wording") + "/words.xml";
    writeBytes(path, input);
    Wording words;
    words.load(path.c_str());
    for (const ClassObject* section : words.classes)
        for (const WordPair* label : section->labels)
            words.getText(kLabelWord, section->name.c_str(), label->key.c_str());
}

// The id file in file mode: a new id follows the file's number (the counter's for a file without
// one) and is written back, or is -1 with the file as it was.
void checkIdFile(std::string_view input)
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
        return;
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
}

void checkPicture(std::string_view input)
{
    const std::string path = freshFolder("picture") + "/picture.gif";
    writeBytes(path, input);
    int width = 0;
    int height = 0;
    if (gifSize(width, height, path.c_str()) == 1 && (width < 0 || height < 0))
        fuzzFault("picture", "a negative picture size");
    int holder[2] = {0, 0};
    unsigned char* pixels = nullptr;
    gifImageInfo(holder, path.c_str(), &pixels);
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

BRX_FUZZ_TARGET(tokens, [] { return std::string("Name\n12\t-3\n5\nab@c\n***\n"); }) { checkTokens(input); }
BRX_FUZZ_TARGET(xml, wordingSeed) { checkXml(input); }
BRX_FUZZ_TARGET(preferences, preferencesSeed) { checkPreferences(input); }
BRX_FUZZ_TARGET(wording, wordingSeed) { checkWording(input); }
BRX_FUZZ_TARGET(idfile, [] { return std::string("4711\n"); }) { checkIdFile(input); }
BRX_FUZZ_TARGET(picture, [] { return fileBytes(BRX_SOURCE_DIR "/tests/fixtures/map/picture_6x3.gif"); })
{
    checkPicture(input);
}
