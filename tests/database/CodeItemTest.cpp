#include <gtest/gtest.h>

#include <string>

#include "database/CodeItem.h"
#include "TestSupport.h"

namespace {

// A text block as the files hold it: the byte count, then the bytes.
std::string block(const std::string& bytes)
{
    return std::to_string(bytes.size()) + "\n" + bytes;
}

TEST(CodeUpgrades, RenameOldCallsInEveryOccurrenceAndOnlyBelowTheirVersion)
{
    struct Case {
        int version;
        std::string stored;
        std::string loaded;
    };
    const Case cases[] = {
        {427, "a = getBaseFreq(); b = getBaseFreq(1);", "a = getClockFreq(); b = getClockFreq(1);"},
        {428, "a = getBaseFreq();", "a = getBaseFreq();"},
        {128, "N_Loop; N_Stop; N_Continue; N_Loop;", "TN_Loop; TN_Stop; TN_Continue; TN_Loop;"},
        {129, "N_Loop; N_Stop; N_Continue;", "N_Loop; N_Stop; N_Continue;"},
        {126, "drawCone(1); drawCone(2);", "drawPie(1); drawPie(2);"},
        {127, "drawCone(1);", "drawCone(1);"},
        {482, "t.since(0) + u.since(1)", "t.time(0) + u.time(1)"},
        {483, "t.since(0)", "t.since(0)"},
        {490, "getBaseFreq() N_Loop .since(", "getBaseFreq() N_Loop .since("},
        {100, "drawCone( N_Stop getBaseFreq( x.since(", "drawPie( TN_Stop getClockFreq( x.time("},
        {100, "getBaseFreq", "getBaseFreq"},  // only the call form
    };
    for (const Case& c : cases) {
        FileOf file(block(c.stored));
        CodeItem code;
        ASSERT_EQ(code.load(file, c.version), 1);
        ASSERT_NE(code.text, nullptr);
        EXPECT_EQ(std::string(code.text), c.loaded) << c.version << ": " << c.stored;
    }
}

TEST(CodeItemFile, AnEmptyBlockLeavesNoTextAndTheRuntimeCopyWritesEmptyBlocks)
{
    CodeItem code;
    code.set("old text", nullptr);
    FileOf empty("0\nnext");
    EXPECT_EQ(code.load(empty, 490), 1);
    EXPECT_EQ(code.text, nullptr);
    EXPECT_EQ(std::fgetc(empty), 'n');

    code.set("int x;\nint y;", nullptr);
    EXPECT_EQ(written([&](FILE* f) { code.save(f); }), "13\nint x;\xbcint y;");
    runtimeCopy = true;
    EXPECT_EQ(written([&](FILE* f) { code.save(f); }), "0\n");
    runtimeCopy = false;
    EXPECT_STREQ(code.text, "int x;\nint y;");
}

TEST(CodeItemSet, DropsShortTextsAndTheDefaultAndNormalisesTheRest)
{
    struct Case {
        const char* text;
        const char* defaultText;
        const char* stored;  // null: nothing stored
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr},
        {"", nullptr, nullptr},
        {"x", nullptr, nullptr},
        {"xy", nullptr, "xy"},
        {"// default\n", "// default\n", nullptr},
        {"// default\n", "// other\n", "// default\n"},
        {"a\r\nb\rc", nullptr, "a\nb\nc"},
        {"  lead", nullptr, "  lead"},
    };
    for (const Case& c : cases) {
        CodeItem code;
        code.set("previous", nullptr);
        code.set(c.text, c.defaultText);
        if (c.stored)
            EXPECT_STREQ(code.text, c.stored) << (c.text ? c.text : "null");
        else
            EXPECT_EQ(code.text, nullptr) << (c.text ? c.text : "null");
    }
}

TEST(CodeItemQueries, IsEmptyWhenOnlyCommentsAndWhiteSpaceRemain)
{
    struct Case {
        const char* text;
        int empty;
    };
    const Case cases[] = {
        {nullptr, 1},
        {"// only a comment\n \t\n", 1},
        {"/* block */\r\n  ", 1},
        {"  x = 1; // set", 0},
        {"/* a */ y", 0},
    };
    for (const Case& c : cases) {
        CodeItem code;
        code.set(c.text, nullptr);
        EXPECT_EQ(code.isEmpty(), c.empty) << (c.text ? c.text : "null");
    }
}

TEST(CodeItemEdits, RenameReplaceAppendAndCopy)
{
    CodeItem code;
    code.set("speed = Speed + speed;", nullptr);
    EXPECT_EQ(code.rename("speed", "velocity"), 1);
    EXPECT_STREQ(code.text, "velocity = Speed + velocity;");
    EXPECT_EQ(code.rename("SPEED", "x"), 1);  // found ignoring case, replaced only exactly
    EXPECT_STREQ(code.text, "velocity = Speed + velocity;");
    EXPECT_EQ(code.rename("height", "h"), 0);

    EXPECT_EQ(code.replace("velocity", "v", 0), 2);
    EXPECT_STREQ(code.text, "velocity = Speed + velocity;");
    EXPECT_EQ(code.replace("velocity", "v", 1), 2);
    EXPECT_STREQ(code.text, "v = Speed + v;");
    EXPECT_EQ(code.replace("height", "h", 1), 0);

    code.append(" // done");
    EXPECT_STREQ(code.text, "v = Speed + v; // done");

    CodeItem other;
    code.copyTo(&other);
    EXPECT_STREQ(other.text, code.text);
    EXPECT_NE(other.text, code.text);
    CodeItem none;
    none.copyTo(&other);
    EXPECT_EQ(other.text, nullptr);

    CodeItem empty;
    EXPECT_EQ(empty.rename("a", "b"), 0);
    EXPECT_EQ(empty.replace("a", "b", 1), 0);
    empty.append("tail");
    EXPECT_STREQ(empty.text, "tail");
}

const char* default3d()
{
    return "// 3-D code";
}

const char* defaultMap()
{
    return "// map code";
}

TEST(DisplayCodeFile, MapCodeIsReadFromVersion25)
{
    DisplayCode display;
    display.code3d.set("draw3d();", nullptr);
    display.codeMap.set("drawMap();", nullptr);
    const std::string record = "9\ndraw3d();10\ndrawMap();";
    EXPECT_EQ(written([&](FILE* f) { display.save(f); }), record);

    struct Case {
        int version;
        const char* map;
        int next;  // the byte after the record
    };
    const Case cases[] = {{25, "drawMap();", EOF}, {24, nullptr, '1'}};
    for (const Case& c : cases) {
        FileOf file(record);
        DisplayCode loaded;
        loaded.codeMap.set("stale map code", nullptr);
        loaded.load(file, c.version);
        EXPECT_STREQ(loaded.code3d.text, "draw3d();");
        if (c.map)
            EXPECT_STREQ(loaded.codeMap.text, c.map);
        else
            EXPECT_EQ(loaded.codeMap.text, nullptr);
        EXPECT_EQ(std::fgetc(file), c.next) << c.version;
    }
}

TEST(CodeItemFile, ABlockCutShortIsABrokenRecordWithNoText)
{
    for (const char* bytes : {"12\nint x;", "", "x"}) {
        SCOPED_TRACE(bytes);
        FileOf file(bytes);
        CodeItem code;
        code.set("old text", nullptr);
        EXPECT_EQ(code.load(file, 490), 0);
        EXPECT_EQ(code.text, nullptr);

        FileOf both(std::string("9\ndraw3d();") + bytes);
        DisplayCode display;
        EXPECT_EQ(display.load(both, 490), 0);
        EXPECT_STREQ(display.code3d.text, "draw3d();");
    }
}

TEST(DisplayCodeEdits, CopyReplaceAndClear)
{
    DisplayCode display;
    display.set(default3d, defaultMap);
    display.code3d.set("draw(a); draw(b);", nullptr);
    display.codeMap.set("draw(c);", nullptr);
    DisplayCode copy;
    display.copyTo(&copy);
    EXPECT_STREQ(copy.code3d.text, "draw(a); draw(b);");
    EXPECT_STREQ(copy.codeMap.text, "draw(c);");
    EXPECT_EQ(copy.default3d, &default3d);
    EXPECT_EQ(copy.defaultMap, &defaultMap);
    EXPECT_EQ(copy.replace("draw", "paint", 1), 3);
    EXPECT_STREQ(copy.code3d.text, "paint(a); paint(b);");
    copy.clear();
    EXPECT_EQ(copy.code3d.text, nullptr);
    EXPECT_EQ(copy.codeMap.text, nullptr);
    EXPECT_EQ(copy.default3d, nullptr);
    EXPECT_EQ(copy.defaultMap, nullptr);
}

}  // namespace
