#include "core/Xml.h"

#include "core/Str.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr int kIndentStep = 5;
constexpr int kLineSize = 1024;
constexpr int kElementStep = 1024;
constexpr int kNameSize = 512;

int level = 0;
FArray<char> xmlPile("xmlPile");
DArray<XmlTag> tagList("xmlTagList");
char* lineBuffer = nullptr;

struct Entity {
    std::string_view text;
    char c;
};
constexpr Entity kEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

// Reads one line into the line buffer without its line end; null at the end of the file.
char* readLine(FILE* file)
{
    if (!lineBuffer)
        lineBuffer = static_cast<char*>(malloc(kLineSize));
    if (!fgets(lineBuffer, kLineSize, file))
        return nullptr;
    size_t n = strlen(lineBuffer);
    bool ended = n > 0 && lineBuffer[n - 1] == '\n';
    if (ended)
        lineBuffer[--n] = 0;
    if (n > 0 && lineBuffer[n - 1] == '\r') {
        lineBuffer[--n] = 0;
        if (!ended) {  // a CR LF split by the line size
            int next = fgetc(file);
            if (next != '\n' && next != EOF)
                ungetc(next, file);
        }
    }
    return lineBuffer;
}

// Length of the tag name that starts at text.
size_t nameLength(const char* text)
{
    return strcspn(text, "> \r\n");
}

// Writes the text with the XML entities decoded to out, which has room for the text; gives the
// decoded length.
size_t decodeTo(std::string_view text, char* out)
{
    size_t o = 0;
    for (size_t i = 0; i < text.size();) {
        const Entity* found = nullptr;
        if (text[i] == '&')
            for (const Entity& e : kEntities)
                if (text.substr(i).starts_with(e.text)) {
                    found = &e;
                    break;
                }
        if (found) {
            out[o++] = found->c;
            i += found->text.size();
        } else {
            out[o++] = text[i++];
        }
    }
    return o;
}

// Pool copy of the n characters at text with the XML entities decoded.
char* decodedCopy(const char* text, size_t n)
{
    char* out = strGetNew(static_cast<int>(n));
    out[decodeTo(std::string_view(text, n), out)] = 0;
    return out;
}

// A record of a tag: its name and its value before decoding, parts of the line.
struct TagRecord {
    std::string_view name;
    std::string_view value;
};

// The attribute that the blank at begins: its name runs to the '=' (or the line feed), its value
// is the first quoted text after the blank.
TagRecord attributeAt(const char* at)
{
    const char* name = at + 1;
    const char* first = std::strchr(at, '"');
    const char* second = first ? std::strchr(first + 1, '"') : nullptr;
    const std::string_view value = second ? std::string_view(first + 1, second - first - 1) : std::string_view();
    return {std::string_view(name, std::strcspn(name, "=\n")), value};
}

// Past the attribute that the blank at begins: the first character after its third mark ('=',
// or a '"' after the first mark) that is no mark, or the end of the line.
const char* attributeEnd(const char* at)
{
    int marks = 0;
    for (++at; *at; ++at) {
        if (*at == '=' || (*at == '"' && marks > 0))
            ++marks;
        else if (marks >= 3)
            break;
    }
    return at;
}

// Splits the tag that begins at the line's first '<': gives its name (its first kNameSize - 1
// characters) and hands its records to take, which answers whether to go on. The name ends at a
// blank, which begins the attributes, at a '>', which begins the one record of the inner text,
// or at the line's end.
template <class Take>
std::string_view splitTag(const char* line, Take take)
{
    const char* open = std::strchr(line, '<');
    if (!open)
        return {};
    const char* at = open + 1;
    const size_t length = std::strcspn(at, " >\r\n");
    const std::string_view name(at, std::min<size_t>(length, kNameSize - 1));
    at += length;
    if (*at == '>')
        take(TagRecord{name, std::string_view(at + 1, std::strcspn(at + 1, "<\r\n"))});
    while (*at == ' ' && take(attributeAt(at)))
        at = attributeEnd(at);
    return name;
}

// Pool copy of the text from begin up to the first of the stop characters (or the end),
// spaces and tabs trimmed, entities decoded.
char* trimmedValue(const char* begin, const char* stops)
{
    const char* end = begin + strcspn(begin, stops);
    while (begin < end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    return decodedCopy(begin, end - begin);
}

// Reads a line and tells whether it holds the tag; the stream goes back to the start of
// the line when it does. -1 at the end of the file.
int peekTag(FILE* file, const char* tag)
{
    long start = ftell(file);
    char* line = readLine(file);
    if (!line)
        return -1;
    if (!xmlLineHasTag(line, tag))
        return 0;
    fseek(file, start, SEEK_SET);
    return 1;
}

void writeEscaped(FILE* file, const char* text)
{
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '&': fputs("&amp;", file); break;
        case '<': fputs("&lt;", file); break;
        case '>': fputs("&gt;", file); break;
        case '"': fputs("&quot;", file); break;
        default: fputc(*p, file);
        }
    }
}

}  // namespace

void xmlReset()
{
    free(lineBuffer);
    lineBuffer = nullptr;
    xmlPile.clean(-1);
    level = 0;
}

void xmlOpen(FILE* file, const char* tag)
{
    fprintf(file, "%s<%s>\n", strSpaces(level), tag);
    xmlPile.insElem(0, strAlloc(tag), MULTIPLE);
    level += kIndentStep;
}

void xmlClose(FILE* file, const char* tag)
{
    fprintf(file, "%s</%s>\n", strSpaces(level), tag);
    free(xmlPile.extract(0));
    level = std::max(0, level - kIndentStep);
}

void xmlWriteInt(FILE* file, const char* tag, long value)
{
    fprintf(file, "%s<%s>%ld</%s>\n", strSpaces(level), tag, value, tag);
}

void xmlWriteDouble(FILE* file, const char* tag, double value)
{
    char number[400];  // "%lf" of the largest double
    auto result = std::to_chars(number, number + sizeof number - 1, value, std::chars_format::fixed, 6);
    *result.ptr = 0;
    fprintf(file, "%s<%s>%s</%s>\n", strSpaces(level), tag, number, tag);
}

void xmlWriteString(FILE* file, const char* tag, const char* text)
{
    fprintf(file, "%s<%s>", strSpaces(level), tag);
    writeEscaped(file, text ? text : "");
    fprintf(file, "</%s>\n", tag);
}

char* xmlTagNameAt(const char* text)
{
    const char* open = strchr(text, '<');
    if (!open)
        return strGetNew(0);
    return strGetNCopy(open + 1, static_cast<int>(nameLength(open + 1)));
}

int xmlLineHasTag(const char* line, const char* tag)
{
    if (*tag == '<')
        ++tag;
    size_t len = strlen(tag);
    for (const char* open = strchr(line, '<'); open; open = strchr(open + 1, '<')) {
        if (nameLength(open + 1) == len && strSame(strGetNCopy(open + 1, static_cast<int>(len)), tag))
            return 1;
    }
    return 0;
}

char* xmlValueOf(const char* line, const char* tag)
{
    const char* open = strchr(line, '<');
    const char* close = open ? strchr(open, '>') : nullptr;
    if (!close)
        return strGetNew(0);
    if (tag && !strSame(strGetNCopy(open + 1, static_cast<int>(close - open - 1)), tag))
        return strGetNew(0);
    return trimmedValue(close + 1, "<\r\n");
}

char* xmlGetAttr(const char* line, const char* name)
{
    const char* key = strAdd(name, "=");
    const char* at = strstr(line, key);
    if (!at)
        return nullptr;
    const char* first = strchr(at + strlen(key), '"');
    const char* second = first ? strchr(first + 1, '"') : nullptr;
    if (!second)
        return strGetNew(0);
    return decodedCopy(first + 1, second - first - 1);
}

int xmlPeekTag(FILE* file, const char* tag)
{
    return peekTag(file, tag) == 1;
}

int xmlSeekTag(FILE* file, const char* tag)
{
    for (;;) {
        int found = peekTag(file, tag);
        if (found != 0)
            return found == 1;
    }
}

char* xmlReadTagName(FILE* file)
{
    const char* line = readLine(file);
    const char* open = line ? strchr(line, '<') : nullptr;
    const char* close = open ? strchr(open + 1, '>') : nullptr;
    if (!close)
        return strGetNew(0);
    return strGetNCopy(open + 1, static_cast<int>(close - open - 1));
}

int xmlIsNextTag(FILE* file, const char* tag)
{
    return strSame(xmlReadTagName(file), tag);
}

char* xmlReadValue(FILE* file, const char* tag)
{
    const char* line = readLine(file);
    return line ? xmlValueOf(line, tag) : strGetNew(0);
}

char* xmlReadElement(FILE* file, int keepBrackets, int asHeap)
{
    int c;
    while ((c = fgetc(file)) != EOF && c != '<') {
    }
    if (c == EOF)
        return asHeap ? nullptr : strGetNew(0);

    size_t size = kElementStep;
    size_t n = 0;
    char* text = static_cast<char*>(malloc(size));
    for (; c != EOF && c != '\n'; c = fgetc(file)) {
        bool bracket = c == '<' || c == '>';
        if (c != '\r' && (keepBrackets || !bracket)) {
            if (n + 1 >= size) {
                size += kElementStep;
                text = static_cast<char*>(realloc(text, size));
            }
            text[n++] = static_cast<char>(c);
        }
        if (c == '>')
            break;
    }
    text[n] = 0;
    if (asHeap)
        return text;
    char* copy = strGetCopy(text);
    free(text);
    return copy;
}

char* xmlParseTag(const char* line)
{
    tagList.clean(-1);
    const std::string_view name = splitTag(line, [](const TagRecord& record) {
        char* value = decodedCopy(record.value.data(), record.value.size());
        tagList.addElem(new XmlTag{strGetNewCopy(record.name.data(), static_cast<int>(record.name.size())), value},
                        MULTIPLE);
        return true;
    });
    return strGetNewCopy(name.data(), static_cast<int>(name.size()));
}

void xmlFirstRecord(const char* line, std::string& name, std::string& value)
{
    value.clear();
    name = splitTag(line, [&value](const TagRecord& record) {
        value.resize(record.value.size());
        value.resize(decodeTo(record.value, value.data()));
        return false;
    });
}

char* xmlTagValue(int index)
{
    if (index < 0 || index >= tagList.nbElem())
        return strGetNew(0);
    return tagList[index]->value;
}

DArray<XmlTag>& xmlTagList()
{
    return tagList;
}
