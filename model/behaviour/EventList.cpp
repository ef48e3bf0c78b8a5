/*
 * Keeps named callback texts in name order and stores them as length-prefixed records. Names given
 * to find and add pass through eventKey, so a lookup compares the same form that add stores. Each
 * event owns its heap text, which storeText, findText and readEvent replace as a whole. In memory
 * the text is decoded; writeEvent encodes it just for the time of writing, and readEvent decodes
 * it again.
 */
#include "model/behaviour/EventList.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TextStream.h"
#include "core/TokenFile.h"

namespace {

// Ample for a sign and the ten digits of an int32_t.
constexpr int kLengthLineSize = 24;

// The name an event of that name carries: the caller's blanks turned into '_', cut to 31.
void eventKey(char* name, char (&key)[EventCode::kNameSize])
{
    // Writes into the caller's buffer, so the name must be writable and not null. Names alike in
    // their first 31 characters give the same key and so the same event.
    strReplaceChar(' ', '_', name);
    std::snprintf(key, sizeof key, "%s", name);
}

int compareEvents(EventCode* a, EventCode* b)
{
    int r = std::strcmp(a->name, b->name);
    return (r > 0) - (r < 0);
}

// The line up to its line feed, of which the first limit characters are kept; false at the
// end of the file.
bool readLine(FILE* file, std::string& line, size_t limit)
{
    line.clear();
    int c = text_stream::getChar(file);
    if (c == EOF)
        return false;
    // The rest of an overlong line is read and dropped, so the next read starts on the following
    // line. An empty line is a success, and so is a last line without a line feed.
    for (; c != EOF && c != '\n'; c = text_stream::getChar(file))
        if (line.size() < limit)
            line.push_back(static_cast<char>(c));
    return true;
}

bool readLength(FILE* file, int32_t& length)
{
    std::string line;
    if (!readLine(file, line, kLengthLineSize))
        return false;
    const char* end = line.data() + line.size();
    auto [ptr, ec] = std::from_chars(line.data(), end, length);
    // The whole line must be the number: an empty line, "12 x" or a value beyond int32_t fails. A
    // minus sign passes, and readEvent rejects the negative length.
    return ec == std::errc() && ptr == end && ptr != line.data();
}

// Up to length bytes; the buffer grows only with the bytes actually read.
std::string readBytes(FILE* file, size_t length)
{
    std::string bytes;
    char chunk[4096];
    while (bytes.size() < length) {
        size_t got = std::fread(chunk, 1, std::min(sizeof chunk, length - bytes.size()), file);
        // The end of the file gives a short result; the caller has to compare the size.
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    return bytes;
}

}  // namespace

EventCode::~EventCode()
{
    std::free(text);
}

EventList::EventList(const char* name, Root* owner) : RecordList(kType, name, owner) {}

EventList::EventList(FixedName name, Root* owner) : RecordList(kType, name, owner) {}

void EventList::save(FILE* file)
{
    saveItems(file, [this](FILE* out, EventCode* event) { writeEvent(event, out); });
}

int EventList::load(FILE* file, int)
{
    // Read into a list of its own, so a broken record leaves the present events alone. The sort
    // follows because the file may hold another order.
    DArray<EventCode> read;
    auto readOne = [this](FILE* in, EventCode* event) { return readEvent(event, in); };
    if (!loadItems(file, "events", read, readOne))
        return 0;
    items = std::move(read);
    sort();
    return 1;
}

void EventList::copyTo(EventList* other) const
{
    copyItemsTo(other, [](const EventCode* event) {
        auto* copy = new EventCode;
        std::memcpy(copy->name, event->name, sizeof copy->name);
        // Each event frees its own text, so the copy needs its own allocation.
        copy->text = strAlloc(event->text);
        return copy;
    });
}

namespace {

void storeText(EventCode* event, char* text)
{
    const char* stored = EventList::kDefaultText;
    if (text && *text) {
        normalizeCodeText(text);
        stored = text;
    }
    // Copied before the old text is freed, so the caller may pass the event's own text.
    char* copy = strAlloc(stored);
    std::free(event->text);
    event->text = copy;
}

}  // namespace

EventCode* EventList::set(char* name, char* text)
{
    EventCode* event = find(name);
    if (!event)
        return add(name, text);
    // The name stays, so no sort is needed here, unlike in add.
    storeText(event, text);
    return event;
}

EventCode* EventList::add(char* name, char* text)
{
    if (!name)
        return nullptr;
    EventCode* event = find(name);
    // An existing event is reused, so adding a name twice just replaces the text. The array holds
    // pointers, so the returned event outlives the sort that follows.
    if (!event) {
        event = new EventCode;
        eventKey(name, event->name);
        items.addElem(event, MULTIPLE);
    }
    storeText(event, text);
    sort();
    return event;
}

void EventList::remove(char* name)
{
    if (EventCode* event = find(name))
        items.delItem(event, -1, 1);
}

EventCode* EventList::find(char* name) const
{
    if (!name)
        return nullptr;
    char key[EventCode::kNameSize];
    eventKey(name, key);
    // A plain scan that does not count on the order, since append and swap can break it.
    for (EventCode* event : items)
        if (std::strcmp(event->name, key) == 0)
            return event;
    return nullptr;
}

int EventList::swap(int i, int j)
{
    // The new order lasts until the next sort, which add and load both do.
    return items.swap(i, j);
}

void EventList::sort()
{
    items.sort(compareEvents, 0);
}

int EventList::findText(const char* search, const char* replacement, int replace, int byName,
                        KArray<Root>* result)
{
    if (!search)
        return 0;
    int hits = 0;
    for (EventCode* event : items) {
        if (byName) {
            // Compared as given, without the blank conversion: "my event" does not find
            // "my_event". Names are counted, never replaced.
            hits += std::strcmp(event->name, search) == 0;
            continue;
        }
        int found = strCount(event->text, search);
        if (found && replace) {
            // The new text is built from the old one, which may be freed only afterwards.
            char* changed = strAlloc(strReplace(search, replacement, event->text));
            std::free(event->text);
            event->text = changed;
        }
        hits += found;
    }
    if (hits && result)
        result->addElem(this, UNIQ);
    return hits;
}

void EventList::writeEvent(EventCode* event, FILE* file) const
{
    // Encodes in the event's own buffer, and the length is that of the encoded bytes. Until
    // decodeCodeText below, the event holds the encoded form, so nothing may leave in between.
    size_t length = encodeCodeText(event->text);
    saveNumbers(file, length);
    saveLine(file, event->name);
    if (length > 0)
        std::fwrite(event->text, 1, length, file);
    decodeCodeText(event->text, length);
}

int EventList::readEvent(EventCode* event, FILE* file) const
{
    // The position is taken before the read so that a message points at the faulty line, not
    // behind it.
    long lengthLine = std::ftell(file);
    int32_t length = 0;
    if (!readLength(file, length)) {
        guiLogPrintf("%s: expected the length of an event text\n", streamPlace(file, lengthLine).c_str());
        return 0;
    }
    if (length < 0) {
        guiLogPrintf("%s: an event text of negative length (%d)\n", streamPlace(file, lengthLine).c_str(),
                     length);
        return 0;
    }
    long left = bytesLeft(file);
    // Refuses an absurd length before anything is read. The bytes left still include the name
    // line, so this is a coarse test: length 100 with 105 left passes, but after a 10-byte name
    // line the size test below catches it. A negative count skips the test.
    if (left >= 0 && length > left) {
        guiLogPrintf("%s: an event text of %d bytes runs past the %ld bytes left in the file\n",
                     streamPlace(file, lengthLine).c_str(), length, left);
        return 0;
    }
    long nameLine = std::ftell(file);
    std::string name;
    if (!readLine(file, name, EventCode::kNameSize - 1)) {
        guiLogPrintf("%s: expected the name of an event\n", streamPlace(file, nameLine).c_str());
        return 0;
    }
    std::string bytes = readBytes(file, static_cast<size_t>(length));
    if (bytes.size() < static_cast<size_t>(length)) {
        guiLogPrintf("%s: the file ends inside the text of the event <%s>\n",
                     streamPlace(file, nameLine).c_str(), name.c_str());
        return 0;
    }
    // The copy ends at the first zero byte, so the decoding takes strlen and not the stored
    // length. From here on nothing can fail, which is why the event is changed only now.
    char* text = strAlloc(bytes.c_str());
    decodeCodeText(text, std::strlen(text));
    std::snprintf(event->name, sizeof event->name, "%s", name.c_str());
    // CRs that end the name go with the line's end: a save of the name could not keep them.
    for (size_t n = std::strlen(event->name); n > 0 && event->name[n - 1] == '\r'; --n)
        event->name[n - 1] = 0;
    std::free(event->text);
    event->text = text;
    return 1;
}

void EventList::append(EventCode* event)
{
    // Neither looks for an event of the same name nor adapts the name; the caller sorts when done.
    items.addElem(event, MULTIPLE);
}
