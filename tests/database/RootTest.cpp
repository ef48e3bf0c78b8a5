/*
 * Checks how a root object stores, converts, saves, loads, copies and compares its name and how it
 * handles its id, type and window. PlainRoot stands for the object under test, mostly in tables of
 * inputs with their expected results. Names given to the constructor, setName or rename are
 * converted to identifiers, while copyName with 0 stores raw bytes, which the pattern and ordering
 * tests depend on. GuiLogCapture has to exist before the call whose warnings it collects. Record
 * tests pass through real streams, so that the read position after a load can be checked too.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/Str.h"
#include "core/UniqueId.h"
#include "database/MainHooksRecorder.h"
#include "database/ObjectRecord.h"
#include "database/Root.h"
#include "TestSupport.h"

namespace {

// Conversion treats characters in three ways: letters and digits stay, some characters turn into
// an underscore and others vanish. In "a b/c.d&e<f>\n" the blank, slash and dot become
// underscores, the ampersand becomes n, and the angle brackets and line end are dropped, which
// gives "a_b_c_dnef". A name of exactly 79 characters passes without a warning.
TEST(RootNames, AreConvertedToIdentifiersAndCutTo79Characters)
{
    struct Case {
        std::string given;
        std::string stored;
        bool cutLogged;
    };
    const Case cases[] = {
        {"Tank 1", "Tank_1", false},
        {"a b/c.d&e<f>\n", "a_b_c_dnef", false},
        {"x-y,z;w\tv", "x_y_z_w_v", false},
        {"#Red\r\n", "Red", false},
        {"caf\xe9@home", "caf__home", false},
        {"9lives", "9lives", false},
        {"default", "default", false},
        {std::string(79, 'n'), std::string(79, 'n'), false},
        {std::string(100, 'n'), std::string(79, 'n'), true},
        {std::string(95, ' '), std::string(79, '_'), true},
    };
    for (const Case& c : cases) {
        // The capture comes before the object because the constructor already converts the name
        // and logs the cut.
        GuiLogCapture log;
        PlainRoot object(14, c.given.c_str());
        EXPECT_EQ(std::string(object.name), c.stored) << c.given;
        // The warning shows the stored name, after conversion and cutting: 95 blanks are reported
        // as 79 underscores.
        std::string expectedLog =
            c.cutLogged ? "Warning: name <" + c.stored + "> cut to 79 characters !!\n" : "";
        EXPECT_EQ(log.text(), expectedLog) << c.given;
    }
}

TEST(RootNames, AnEmptyNameTakesTheKindsPrefix)
{
    struct Case {
        int type;
        const char* given;
        const char* stored;
    };
    const Case cases[] = {
        {1, "", "Lgk"}, {1, nullptr, "Lgk"}, {131, "", "Orb"}, {67, "", "FPt"},
        {15, "", "???"}, {999, "", "???"}, {1, "Move", "Move"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(PlainRoot(c.type, c.given).name, c.stored) << c.type;
        EXPECT_STREQ(PlainBase(c.type, c.given).name, c.stored) << c.type;
    }
    PlainRoot plain;
    EXPECT_STREQ(plain.name, "");
    EXPECT_EQ(plain.type, 0);
    EXPECT_EQ(plain.id, -1);
}

// Null means different things to the two setters: setName leaves the old name alone, while
// copyName empties it. The second argument of copyName decides whether the text is converted.
TEST(RootNames, SetNameIgnoresNullAndKeepsCopyNameUnconverted)
{
    PlainRoot object(1, "Start");
    object.setName(nullptr);
    EXPECT_STREQ(object.name, "Start");
    object.setName("go on");
    EXPECT_STREQ(object.name, "go_on");
    EXPECT_STREQ(object.copyName("as typed", 0), "as typed");
    EXPECT_STREQ(object.copyName("as typed", 1), "as_typed");
    EXPECT_STREQ(object.copyName(nullptr, 1), "");
    EXPECT_EQ(object.rename("again here", 1), 1);
    EXPECT_STREQ(object.name, "again_here");
}

// An empty name does not count as plain, but a byte above 127 does.
TEST(RootNames, PlainNamesHoldNoPatternCharacters)
{
    struct Case {
        const char* name;
        int plain;
    };
    const Case cases[] = {
        {"Tank_1", 1}, {"", 0}, {"Ta?nk", 0}, {"Ta*", 0}, {"f(x", 0},
        {"x)", 0}, {"a^b", 0}, {"a&b", 0}, {"caf\xe9", 1},
    };
    for (const Case& c : cases) {
        PlainRoot object;
        // The raw copy is needed because conversion would turn an ampersand into n and so hide the
        // character being tested.
        object.copyName(c.name, 0);
        EXPECT_EQ(object.isPlainName(), c.plain) << c.name;
    }
}

// The record is the name on a line of its own, then id, tab and type.
TEST(RootRecord, SavesTheNameLineAndIdAndTypeAndReadsThemBack)
{
    PlainRoot object(28, "Pilot");
    object.id = 4711;
    EXPECT_EQ(written([&](FILE* f) { object.save(f); }), "Pilot\n4711\t28\n");

    FileOf file("Pilot\r\n4711\t28\r\nnext");
    PlainRoot loaded;
    EXPECT_EQ(loaded.load(file, 490), 1);
    EXPECT_STREQ(loaded.name, "Pilot");
    EXPECT_EQ(loaded.id, 4711);
    EXPECT_EQ(loaded.type, 28);
    // Loading must also consume the carriage return and line feed after the type, so that the next
    // read starts at the following record.
    EXPECT_EQ(std::fgetc(file), 'n');
}

// A new object has id -1 until one is assigned. Saving still writes the record, so the warning is
// the only sign of the missing id.
TEST(RootRecord, SavingWithoutIdLogsAWarningAndWritesAnyway)
{
    GuiLogCapture log;
    PlainRoot object(1, "X");
    EXPECT_EQ(written([&](FILE* f) { object.save(f); }), "X\n-1\t1\n");
    EXPECT_EQ(log.text(), "Warning: <X> has id == -1 !!\n");
}

// The 11 characters beyond the 79 kept must be read and thrown away, or the id would be looked for
// in the rest of the name.
TEST(RootRecord, AnOverlongNameInAFileIsCutAndTheRecordStaysAligned)
{
    GuiLogCapture log;
    FileOf file(std::string(90, 'q') + "\n7\t1\n");
    PlainRoot loaded;
    EXPECT_EQ(loaded.load(file, 490), 1);
    EXPECT_EQ(std::string(loaded.name), std::string(79, 'q'));
    EXPECT_EQ(loaded.id, 7);
    EXPECT_EQ(loaded.type, 1);
    EXPECT_NE(log.text().find("cut to 79 characters"), std::string::npos);
}

// The text is 107 bytes long with its two leading blanks, so even the 40-byte buffer has to be
// refilled. Smaller buffers move the refill points through the words and the blanks.
TEST(RootRecord, WordsReadTheSameWhereverTheStreamsBufferEnds)
{
    // Words of every length up to past the field, a NUL byte inside one, blank runs of each
    // kind between them; read through buffers of 1 to 40 bytes, so that each word ends within
    // the bytes read ahead in some reads and past them in others.
    std::string bytes;
    std::vector<std::string> words;
    const char* blanks[] = {"\n", " \t", "\r\n", "\n\n  "};
    for (int length = 1; length <= 12; ++length) {
        std::string word(static_cast<size_t>(length), static_cast<char>('a' + length));
        if (length == 5)
            word[2] = '\0';
        bytes += word + blanks[length % 4];
        // The field of 10 holds 9 characters and the closing NUL, so words of 10 to 12 characters
        // are expected cut to 9, with their rest skipped.
        words.push_back(word.substr(0, 9));
    }
    for (size_t buffer = 1; buffer <= 40; ++buffer) {
        SCOPED_TRACE(buffer);
        // Declared before the stream so that it is destroyed after it: fclose may still use the
        // buffer given to setvbuf.
        std::vector<char> space(buffer);
        std::unique_ptr<FILE, int (*)(FILE*)> stream(std::tmpfile(), &std::fclose);
        FILE* file = stream.get();
        ASSERT_EQ(setvbuf(file, space.data(), _IOFBF, buffer), 0);
        std::fputs("  ", file);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        // Besides going back to the start, this is the positioning call that C requires between
        // writing and reading on one stream.
        std::rewind(file);
        for (const std::string& expected : words) {
            char word[10];
            ASSERT_EQ(loadWord(file, word, sizeof word), 1);
            // Compares by length, since the five-letter word has a NUL in its middle where a C
            // string comparison would stop.
            EXPECT_EQ(std::string(word, expected.size()), expected);
            EXPECT_EQ(word[expected.size()], '\0');
        }
        char word[10];
        EXPECT_EQ(loadWord(file, word, sizeof word), 0) << "at the end";
        EXPECT_EQ(std::fgetc(file), EOF);
    }
}

// The message names whatever was read before the failure, so an empty file gives "<>". An id
// without a type is refused just like an id that is no number.
TEST(RootRecord, ABrokenRecordIsRefusedAndLogged)
{
    struct Case {
        std::string bytes;
        std::string logged;
    };
    const Case cases[] = {
        {"", "Cannot read <>: expected a name\n"},
        {"Pilot\n", "Cannot read <Pilot>: expected the id and the type after the name\n"},
        {"Pilot\n12\n", "Cannot read <Pilot>: expected the id and the type after the name\n"},
        {"Pilot\nabc\t1\n", "Cannot read <Pilot>: expected the id and the type after the name\n"},
    };
    for (const Case& c : cases) {
        GuiLogCapture log;
        FileOf file(c.bytes);
        PlainRoot loaded;
        EXPECT_EQ(loaded.load(file, 490), 0) << c.bytes;
        EXPECT_EQ(log.text(), c.logged) << c.bytes;
    }
}

// An object closes its window when it is destroyed, so a shared window pointer would close the
// form twice. The form lives outside the inner block so that its count can be read after both
// objects are gone.
TEST(RootCopy, CopiesTheFieldsButNeitherTheWindowNorTheId)
{
    CountingForm form;
    {
        PlainRoot source(40, "Engine");
        source.id = 12;
        source.mark = 3;
        source.user = 0xdeadbeef;
        source.win = &form;
        PlainRoot copy;
        CountingForm other;
        // Gives the target a window beforehand to show that copying resets the pointer to null and
        // does not merely leave it alone.
        copy.win = &other;
        source.copy(&copy);
        EXPECT_STREQ(copy.name, "Engine");
        EXPECT_EQ(copy.type, 40);
        EXPECT_EQ(copy.mark, 3);
        EXPECT_EQ(copy.user, 0xdeadbeefu);
        EXPECT_EQ(copy.id, -1);
        EXPECT_EQ(copy.win, nullptr);
        EXPECT_EQ(source.win, &form);
        EXPECT_EQ(source.id, 12);
    }
    EXPECT_EQ(form.closed, 1);  // the source closed its own window when it went
}

// The counter holds the last id given out: from 41, newId first raises it and then returns 42.
TEST(RootIds, NewIdTakesTheNextUniqueId)
{
    int counter = 41;
    int* previous = setIdCounter(&counter);
    setIdMode(1);
    PlainRoot object(1, "A");
    EXPECT_EQ(object.newId(), 42);
    EXPECT_EQ(object.id, 42);
    setIdMode(0);
    // The counter is a local variable, so the earlier pointer must be put back before it goes out
    // of scope.
    setIdCounter(previous);
}

// While a main window exists, clear hands the form to it and leaves the closing to it, so the
// recorder sees one unregistration and the form counts no close. A second clear finds a null
// pointer and does nothing.
TEST(RootWindow, IsRegisteredWithTheMainWindowAndClosedThroughIt)
{
    CountingForm form;
    {
        MainHooksRecorder mainWindow;
        PlainRoot object(1, "A");
        object.setWin(&form);
        EXPECT_EQ(mainWindow.registered, std::vector<Form*>{&form});
        object.clear();
        EXPECT_EQ(object.win, nullptr);
        EXPECT_EQ(mainWindow.unregistered, std::vector<Form*>{&form});
        object.clear();
        EXPECT_EQ(mainWindow.unregistered.size(), 1u);
    }
    EXPECT_EQ(form.closed, 0);
    {
        PlainRoot object(1, "A");
        object.setWin(&form);
    }
    EXPECT_EQ(form.closed, 1);  // no main window: closed directly
}

// The type picks the pattern, and types without one give an empty string. Type 5 joins base,
// "Tsk", scope and name, with each "::" of the scope turned into one underscore. A null or empty
// scope drops out together with its separator.
TEST(RootDefName, FillsTheKindsClassPattern)
{
    struct Case {
        int type;
        const char* name;
        const char* scope;
        const char* base;
        std::string expected;
    };
    // Both long names are at the 79-character limit. With the 22 characters between them the
    // result has 180, so a buffer sized for one name would not hold it.
    const std::string task(79, 't');
    const std::string knowledge(79, 'k');
    const Case cases[] = {
        {5, "Move", "A::B", "Knw1", "Knw1_Tsk_A_B_Move"},
        {5, "Move", "", "Knw1", "Knw1_Tsk_Move"},
        {5, "Move", nullptr, "Knw1", "Knw1_Tsk_Move"},
        {7, "Attack", "G", "Lgk1", "Lgk1_Grp_G_Attack"},
        {1, "Patrol", "X", "Patrol", "Patrol_LgkDef"},
        {105, "Ctrl", "", "Ctrl", "s_Ctrl"},
        {106, "Panel", "", "Panel", "g_Panel"},
        {46, "Fn", "", "Fn", "m_Fn"},
        {18, "Ctrl", "", "Ctrl", "Ctrl"},
        {40, "Fuel", "", "Fuel", "Fuel"},
        {125, "Msg1", "", "Msg1", "Msg1_StnMsg"},
        {4, "Arw", "", "L", ""},
        {67, "FPt", "", "P", ""},
        {999, "Odd", "", "Odd", ""},
        // never cut, however long the names
        {5, task.c_str(), "Alpha::Beta::Gamma", knowledge.c_str(),
         knowledge + "_Tsk_Alpha_Beta_Gamma_" + task},
    };
    for (const Case& c : cases) {
        PlainRoot object(c.type, c.name);
        EXPECT_EQ(std::string(object.defName(c.scope, c.base)), c.expected) << c.type;
    }
}

// Prefix and own class are independent: type 14 has a prefix but no class of its own. Type 4 does
// have one, although defName gives an empty string for it.
TEST(RootDefName, PrefixAndOwnClassFollowTheType)
{
    struct Case {
        int type;
        const char* prefix;
        int ownClass;
    };
    const Case cases[] = {{1, "Lgk", 1}, {4, "Arw", 1}, {14, "Ent", 0}, {17, "Scn", 0},
                          {67, "FPt", 0}, {27, "???", 0}, {1112, "???", 0}};
    for (const Case& c : cases) {
        PlainRoot object(c.type, "A");
        EXPECT_STREQ(object.defaultPrefix(), c.prefix) << c.type;
        EXPECT_EQ(object.hasDefClass(), c.ownClass) << c.type;
    }
}

// Digits are compared as characters, so "Logic10" comes before "Logic2". The byte 0xe9 sorts after
// "z" only when read as unsigned; as a signed char it would be negative and come first.
TEST(CompareByName, OrdersByUnsignedBytesCaseIncluded)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"Logic10", "Logic2", -1}, {"Zeta", "alpha", -1}, {"Log", "Logic", -1},
        {"Logic", "Log", 1},       {"Same", "Same", 0},   {"\xe9t\xe9", "zeta", 1},
        {"a\x7f", "a\x80", -1},    {"", "a", -1},         {"", "", 0},
    };
    for (const Case& c : cases) {
        PlainRoot a(1, nullptr);
        PlainRoot b(1, nullptr);
        // Stored raw, since conversion would replace the high bytes that this order is about.
        a.copyName(c.a, 0);
        b.copyName(c.b, 0);
        EXPECT_EQ(compareByName(&a, &b), c.expected) << c.a << " vs " << c.b;
    }
}

}  // namespace
