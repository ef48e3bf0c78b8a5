/*
 * Exercises a sorted list of named event texts: edits, search and replace, and the saved record.
 * Names and texts go in through writable buffers, which the list normalises in place, so the tests
 * look at both the caller's buffer and the stored copy. The record tests save to bytes, read them
 * into another list and compare. Broken records must be reported with file and line while the list
 * keeps its former events.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ListTestSupport.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "model/behaviour/EventList.h"
#include "CaseNumber.h"

namespace {

std::string namesOf(const EventList& list)
{
    return joined(list.items, [](const EventCode* event) { return event->name; });
}

// Adds the events in that order, each with the text "<name>();".
void addEvents(EventList& list, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        // The list writes into the buffers it is given, so each literal is copied into a string of
        // its own first.
        std::string buffer = name;
        std::string text = buffer + "();";
        list.add(buffer.data(), text.data());
    }
}

TEST(EventListNames, BlanksBecomeUnderscoresInTheCallersTextAndAnAddAgainUpdatesTheText)
{
    EventList list;
    char name[] = "my event";
    char text[] = "go();";
    list.add(name, text);
    EXPECT_STREQ(name, "my_event");

    char again[] = "my event";
    char other[] = "stop();";
    list.add(again, other);
    // The second add finds "my_event" only because its blank is replaced before the lookup;
    // compared raw, "my event" would make a second entry.
    ASSERT_EQ(list.count(), 1);
    EXPECT_STREQ(list.items[0]->name, "my_event");
    EXPECT_STREQ(list.items[0]->text, "stop();");

    char search[] = "my event";
    EXPECT_EQ(list.find(search), list.items[0]);
    EXPECT_STREQ(search, "my_event");
}

TEST(EventListNames, ANameLongerThanAnEventHoldsNamesOneEvent)
{
    EventList list;
    std::string first(40, 'a');
    std::string second = first;
    char text[] = "x();";
    list.add(first.data(), text);
    // set must cut the name before it looks for it. Comparing all 40 letters with the 31 stored
    // would find nothing and add a twin.
    list.set(second.data(), text);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(std::string(list.items[0]->name), std::string(31, 'a'));
    // The search name is over-long as well, so find has to cut it the same way.
    std::string search(40, 'a');
    EXPECT_EQ(list.find(search.data()), list.items[0]);
}

struct TextCase {
    const char* text;      // null for none
    const char* stored;
    const char* caller;    // the caller's buffer afterwards
};

class EventListTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(EventListTexts, SetStoresTheDefaultOrTheNormalisedText)
{
    const TextCase& c = GetParam();
    EventList list;
    char name[] = "hit";
    // A null text cannot initialise a std::string, so that case leaves the buffer empty and hands
    // nullptr to set below.
    std::string buffer = c.text ? c.text : "";
    list.set(name, c.text ? buffer.data() : nullptr);
    ASSERT_EQ(list.count(), 1);
    EXPECT_STREQ(list.items[0]->text, c.stored);
    if (c.text) {
        EXPECT_STREQ(buffer.c_str(), c.caller);
    }
}

// An empty and a null text both give the default. A CR before an LF is dropped, while a lone CR
// becomes a blank, so "a();\rb();" turns into "a(); b();" on one line.
INSTANTIATE_TEST_SUITE_P(
    Texts, EventListTexts,
    ::testing::Values(TextCase{"", EventList::kDefaultText, ""},
                      TextCase{nullptr, EventList::kDefaultText, nullptr},
                      TextCase{"a();\r\nb();", "a();\nb();", "a();\nb();"},
                      TextCase{"a();\rb();", "a(); b();", "a(); b();"}), CaseNumber());

TEST(EventListEdits, EventsStaySortedAndRemoveSwapWorkByNameAndIndex)
{
    EventList list;
    addEvents(list, {"b", "a", "c"});
    EXPECT_EQ(namesOf(list), "a,b,c");

    // Removing a name the list does not hold changes nothing.
    char absent[] = "zz";
    list.remove(absent);
    char b[] = "b";
    list.remove(b);
    EXPECT_EQ(namesOf(list), "a,c");

    EXPECT_EQ(list.swap(0, 1), 1);
    EXPECT_EQ(namesOf(list), "c,a");
    // With two events the valid indices are 0 and 1. An index swapped with itself, a negative one
    // and one equal to the count all give 0.
    for (auto [i, j] : std::initializer_list<std::pair<int, int>>{{0, 0}, {-1, 0}, {0, 2}})
        EXPECT_EQ(list.swap(i, j), 0) << i << "," << j;
    list.sort();
    EXPECT_EQ(namesOf(list), "a,c");
}

TEST(EventListEdits, CopyToReplacesTheOtherListWithCopies)
{
    EventList source;
    addEvents(source, {"fire", "land"});
    EventList target;
    addEvents(target, {"old"});
    source.copyTo(&target);
    EXPECT_EQ(namesOf(target), "fire,land");
    EXPECT_STREQ(target.items[0]->text, "fire();");
    // Compares the pointers, not the characters: the copy must have a text buffer of its own.
    EXPECT_NE(target.items[0]->text, source.items[0]->text);
    // Copying a list onto itself must not empty it first, or the events would be lost.
    source.copyTo(&source);
    EXPECT_EQ(namesOf(source), "fire,land");
}

TEST(EventListSearch, CountsOccurrencesOrNamesAndReplacesInTheTexts)
{
    EventList list;
    std::string name = "go";
    std::string text = "speed = 1; speed += 2;";
    list.add(name.data(), text.data());
    addEvents(list, {"stop"});

    KArray<Root> found;
    // The result counts occurrences, two in one text, while the list itself goes into found just
    // once.
    EXPECT_EQ(list.findText("speed", nullptr, 0, 0, &found), 2);
    EXPECT_EQ(found.nbElem(), 1);
    EXPECT_EQ(found[0], &list);
    // With 1 as the fourth argument whole names are compared: "stop" matches and its beginning
    // "sto" does not.
    EXPECT_EQ(list.findText("stop", nullptr, 0, 1, nullptr), 1);
    EXPECT_EQ(list.findText("sto", nullptr, 0, 1, nullptr), 0);
    EXPECT_EQ(list.findText("absent", nullptr, 0, 0, nullptr), 0);

    EXPECT_EQ(list.findText("speed", "rate", 1, 0, nullptr), 2);
    EXPECT_STREQ(list.items[0]->text, "rate = 1; rate += 2;");
}

TEST(EventListRecord, WritesTheEncodedTextAfterItsLengthAndNameWithoutALineBreak)
{
    EventList list;
    std::string name = "ev";
    std::string text = "x = 1;\ny = 2;";
    list.add(name.data(), text.data());
    std::string bytes = written([&](FILE* file) { list.save(file); });
    // The length is 13: six bytes for "x = 1;", one for the byte that stands for the line break,
    // six for "y = 2;". One byte replaces one, so encoding leaves the length unchanged.
    EXPECT_EQ(bytes, "1\n13\nev\nx = 1;\xBCy = 2;");
    // Encoding for the file must not show in the list's own text after the save.
    EXPECT_STREQ(list.items[0]->text, "x = 1;\ny = 2;");

    // The next field of the owner's record follows the text at once.
    FileOf file(bytes + "7\n");
    EventList read;
    ASSERT_EQ(read.load(file, 490), 1);
    EXPECT_STREQ(read.items[0]->text, "x = 1;\ny = 2;");
    int next = 0;
    EXPECT_EQ(loadNumbers(file, next), 1);
    EXPECT_EQ(next, 7);
}

TEST(EventListRecord, LoadReplacesTheEventsAndSortsThem)
{
    EventList list;
    // append keeps the order given, unlike add, so the record really holds b, a, c and the sorting
    // below is the work of load.
    for (const char* name : {"b", "a", "c"}) {
        auto* event = new EventCode;
        std::strcpy(event->name, name);
        event->text = strAlloc(name);
        list.append(event);
    }
    EXPECT_EQ(namesOf(list), "b,a,c");
    FileOf file(written([&](FILE* out) { list.save(out); }));

    EventList read;
    addEvents(read, {"old"});
    ASSERT_EQ(read.load(file, 490), 1);
    EXPECT_EQ(namesOf(read), "a,b,c");
    EXPECT_STREQ(read.items[2]->text, "c");
}

TEST(EventListRecord, ReadEventCutsALongNameAndTakesCrLfLines)
{
    // The length 3 counts just the text "abc", not the CRs or the name. The text has no line end
    // after it, so the length alone tells where it stops.
    FileOf file("3\r\n" + std::string(40, 'n') + "\r\nabc");
    EventList list;
    EventCode event;
    ASSERT_EQ(list.readEvent(&event, file), 1);
    EXPECT_EQ(std::string(event.name), std::string(31, 'n'));
    EXPECT_STREQ(event.text, "abc");
}

struct NameCase {
    std::string nameLine;
    std::string name;
};

class EventListNameLines : public ::testing::TestWithParam<NameCase> {};

// The name read is the one its save gives back: CRs that end the line, or the name where a
// NUL cuts it, go with the line's end.
TEST_P(EventListNameLines, ANameReadIsTheOneItsSaveGivesBack)
{
    // One event with a text of length 0, so the name line is all that varies.
    FileOf file("1\n0\n" + GetParam().nameLine + "\n");
    EventList list;
    ASSERT_EQ(list.load(file, 490), 1);
    ASSERT_EQ(list.items.nbElem(), 1);
    EXPECT_EQ(std::string(list.items[0]->name), GetParam().name);

    FileOf saved(written([&](FILE* out) { list.save(out); }));
    EventList again;
    ASSERT_EQ(again.load(saved, 490), 1);
    EXPECT_EQ(std::string(again.items[0]->name), GetParam().name);
}

// Only CRs at the end go: "a\rb\r" keeps its inner one. The string with a NUL needs its explicit
// length 5, or the literal would stop at the NUL. In the last case the cut to 31 characters leaves
// 30 letters and a CR; kept, that CR would vanish at the next load and the name would change.
INSTANTIATE_TEST_SUITE_P(
    Names, EventListNameLines,
    ::testing::Values(NameCase{"\x14\r\r", "\x14"}, NameCase{"ab\r", "ab"}, NameCase{"a\rb\r", "a\rb"},
                      NameCase{std::string("\x14\r\0 x", 5), "\x14"},
                      NameCase{std::string(30, 'n') + "\r" + std::string(9, 'n'), std::string(30, 'n')}),
    CaseNumber());

// The line is counted from 1 and is the one the message must point at. The message may be just the
// beginning of the real one, as the test searches for it within the log.
struct BrokenCase {
    const char* bytes;
    int line;
    const char* message;
};

class EventListBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(EventListBroken, StopsWithThePlaceAndKeepsTheList)
{
    const BrokenCase& c = GetParam();
    GuiLogCapture log;
    EventList list;
    addEvents(list, {"kept"});
    NamedFile file(c.bytes);
    EXPECT_EQ(list.load(file, 490), 0);
    EXPECT_EQ(namesOf(list), "kept");
    EXPECT_STREQ(list.items[0]->text, "kept();");
    std::string expected = file.path() + ":" + std::to_string(c.line) + ": " + c.message;
    EXPECT_NE(log.text().find(expected), std::string::npos) << log.text();
}

INSTANTIATE_TEST_SUITE_P(
    Records, EventListBroken,
    ::testing::Values(
        BrokenCase{"x\n", 1, "expected the number of events"},
        BrokenCase{"-1\n", 1, "the number of events is negative (-1)"},
        BrokenCase{"5\n0\na\n", 1, "5 events cannot fit in the 4 bytes left in the file"},
        BrokenCase{"1\nabc\nev\n", 2, "expected the length of an event text"},
        BrokenCase{"1\n-3\nev\n", 2, "an event text of negative length (-3)"},
        BrokenCase{"1\n50\nev\nshort", 2, "an event text of 50 bytes runs past the 8 bytes left"},
        BrokenCase{"1\n2147483647\nev\n", 2, "an event text of 2147483647 bytes runs past"},
        BrokenCase{"1\n0\n", 3, "expected the name of an event"},
        BrokenCase{"2\n1\na\nx", 4, "expected the length of an event text"}), CaseNumber());

}  // namespace
