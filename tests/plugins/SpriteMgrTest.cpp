/*
 * Tests SpriteMgr and its sprites through Knobs, a small concrete manager whose file calls are
 * mostly stubs. The tests cover four things: reading and writing a sprite's record across file
 * versions, naming and copying clones, keeping the list's order and identifiers, and writing
 * runtime files. Sprites enter a manager through addSprite, and most checks then read the sprite
 * or the list directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <type_traits>
#include <string>
#include <vector>

#include "core/TokenFile.h"
#include "KnobSprite.h"
#include "plugins/sdk/SpriteMgr.h"
#include "tests/database/TestSupport.h"

namespace {

static_assert(!std::is_destructible_v<SpriteMgr>, "only a plug-in's dataClean deletes its managers");

// The public destructor lets a test keep its manager on the stack, which SpriteMgr itself does not
// allow.
class Knobs final : public SpriteMgr {
public:
    Knobs() { kindCode = kSpriteKnob; }
    ~Knobs() = default;
    const char* newSprite(const char*, int) override { return nullptr; }
    int save(const char*, const char*) override { return 1; }
    void load(const char*, const char*, int) override {}
    void loadScenario(const char*, const char*, const char*) override {}
    // This line follows the manager's name in a runtime file, which is how the tests tell the two
    // writers apart.
    void writeRuntime(FILE* file) override { std::fputs("knobs\n", file); }
    const char* className() override { return "Knobs"; }

    // Creates a knob and hands it to the manager. The returned pointer is for reading and changing
    // the sprite; the tests never delete it.
    Knob* add(const char* knobName, int x = 0, int y = 0)
    {
        auto* knob = new Knob(knobName);
        knob->x = x;
        knob->y = y;
        addSprite(knob);
        return knob;
    }
    // Gives name#id in list order, so one comparison checks both the order and the numbering.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (Sprite* sprite : sprites)
            found.push_back(std::string(sprite->name) + "#" + std::to_string(sprite->id));
        return found;
    }
};

std::string bytesOf(const std::function<void(FILE*)>& write)
{
    File file(std::tmpfile(), std::fclose);
    write(file.get());
    return streamBytes(file.get());
}

// The pieces of a record as their own writers write them.
std::string rateRecord()
{
    CycleRate rate;
    return bytesOf([&](FILE* file) { rate.save(file); });
}

// A null text gives the record of an empty code, which the reader still expects in its place.
std::string codeRecord(const char* text)
{
    CodeItem code;
    code.set(text, nullptr);
    return bytesOf([&](FILE* file) { code.save(file); });
}

TEST(SpriteMgrTest, TheSpriteRecordReadsEachVersionAndSavesTheSameBytes)
{
    Knob saved("Dial");
    // Mostly different values, so that fields read or written in the wrong order show up.
    saved.id = 2;
    saved.type = 0;
    saved.attrF = 4;
    saved.attrA = 5;
    saved.attrC = 6;
    saved.drawOrder = 7;
    saved.attrB = 8;
    saved.mainCode.set("int main_code;", nullptr);
    saved.code2.set("int second;", nullptr);
    const std::string record = bytesOf([&](FILE* file) { saved.save(file); });
    const std::string head = "Dial\n2\t0\n4\t4\t5\n";
    // rfind from position 0 can match only at the start, so this is a prefix test. It must hold
    // before substr skips the head.
    ASSERT_EQ(record.rfind(head, 0), 0u) << record;
    EXPECT_EQ(record.substr(head.size(), 6), "6\t7\t8\n");

    struct Row {
        int version;
        std::string bytes;
        int attrC, drawOrder, attrB;
        const char* second;  // code 2, null when the version has none
    };
    // From version 13 a record carries four codes: the main one, an empty one, the second and
    // another empty one. Version 12 has the main code alone.
    const std::string codes = codeRecord("int main_code;") + codeRecord(nullptr) + codeRecord("int second;") + codeRecord(nullptr);
    // Version 13 adds the type after the id, 19 the draw order and 20 attrB. A field the version
    // lacks reads as -1 for drawOrder and 0 for attrB.
    const Row rows[] = {
        {490, record, 6, 7, 8, "int second;"},
        {12, "Dial\n2\t4\t4\t5\n6\n" + rateRecord() + codeRecord("int main_code;"), 6, -1, 0, nullptr},
        {13, "Dial\n2\t0\n4\t4\t5\n6\n" + rateRecord() + codes, 6, -1, 0, "int second;"},
        {19, "Dial\n2\t0\n4\t4\t5\n6\t7\n" + rateRecord() + codes, 6, 7, 0, "int second;"},
        {20, "Dial\n2\t0\n4\t4\t5\n6\t7\t8\n" + rateRecord() + codes, 6, 7, 8, "int second;"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        File file = fileWith(row.bytes);
        Knob read("Blank");
        ASSERT_EQ(read.load(file.get(), row.version, 490), 1);
        EXPECT_STREQ(read.name, "Dial");
        EXPECT_EQ(read.id, 2);
        EXPECT_EQ(read.kindCode, kSpriteKnob);
        EXPECT_EQ(read.attrF, 4);
        EXPECT_EQ(read.attrA, 5);
        EXPECT_EQ(read.attrC, row.attrC);
        EXPECT_EQ(read.drawOrder, row.drawOrder);
        EXPECT_EQ(read.attrB, row.attrB);
        EXPECT_STREQ(read.mainCode.text, saved.mainCode.text);
        // EXPECT_STREQ takes two null pointers as equal, so version 12 must leave code 2 null, not
        // empty.
        EXPECT_STREQ(read.code2.text, row.second ? saved.code2.text : nullptr);
        // Save takes no version and writes the full layout, so older bytes would not come back the
        // same.
        if (row.version == 490)
            EXPECT_EQ(bytesOf([&](FILE* out) { read.save(out); }), record);
    }
    // A record cut short is refused.
    File cut = fileWith("Dial\n2\t0\n4\t4\n");
    // The third line holds two of its three numbers, so attrA is missing.
    Knob broken("Blank");
    EXPECT_EQ(broken.load(cut.get(), 490, 490), 0);
}

TEST(SpriteMgrTest, ClonesTakeTheNextFreeNumberedIdentifier)
{
    Knobs knobs;
    Knob* knob = knobs.add("Knob");
    knobs.add("Knob2");
    knob->attrF = 9;
    knob->text.append("shown text");
    Knob* copy = static_cast<Knob*>(knobs.cloneSprite(knob, 0, 0));
    ASSERT_NE(copy, nullptr);
    // Knob2 is taken, so the search goes on to Knob3.
    EXPECT_STREQ(copy->name, "Knob3");
    EXPECT_EQ(copy->id, 3);
    // The clone does not take over attrF, which was 9 in the original.
    EXPECT_EQ(copy->attrF, 0);
    ASSERT_NE(copy->text.buffer, nullptr);
    // The text is copied into a buffer of the clone's own, so changing one sprite's text leaves
    // the other's alone.
    EXPECT_NE(copy->text.buffer, knob->text.buffer);
    EXPECT_STREQ(copy->text.buffer, "shown text");

    Knob* five = knobs.add("Knob5");
    // Counting starts from the number in the name: Knob4 is free, yet the clone of Knob5 is Knob6.
    EXPECT_STREQ(knobs.cloneSprite(five, 0, 0)->name, "Knob6");
    Knob* spaced = knobs.add("My Knob");
    EXPECT_STREQ(spaced->name, "My_Knob");
    EXPECT_STREQ(knobs.cloneSprite(spaced, 0, 0)->name, "My_Knob2");
    // With 0 as its second argument the knob cannot be cloned, and the answer is null.
    Knob* fixed = new Knob("Fixed", 0);
    knobs.addSprite(fixed);
    EXPECT_EQ(knobs.cloneSprite(fixed, 0, 0), nullptr);
    EXPECT_EQ(knobs.cloneSprite(nullptr, 0, 0), nullptr);
    EXPECT_STREQ(knobs.uniqueName("Free"), "Free");
}

TEST(SpriteMgrTest, TheListKeepsItsOrderNumbersAndBounds)
{
    Knobs knobs;
    int left, right, top, bottom;
    knobs.bounds(left, right, top, bottom);
    // The empty list's bounds are inside out, left above right and bottom above top, so the first
    // sprite replaces all four.
    EXPECT_EQ(std::vector<int>({left, right, top, bottom}), std::vector<int>({99999, -99999, -99999, 99999}));

    Knob* first = knobs.add("Lamp1", 5, 20);
    knobs.add("MyLamp", -3, 40);
    Knob* third = knobs.add("Lamp3", 8, 0);
    knobs.bounds(left, right, top, bottom);
    // Right and top include the sprite's size: 8 + 10 is 18 and 40 + 10 is 50.
    EXPECT_EQ(std::vector<int>({left, right, top, bottom}), std::vector<int>({-3, 18, 50, 0}));
    EXPECT_EQ(knobs.findSprite(kSpriteKnob, 3), third);
    EXPECT_EQ(knobs.findSprite(kSpriteLamp, 3), nullptr);
    EXPECT_EQ(knobs.findSpriteByName(kSpriteKnob, "Lamp1"), first);
    EXPECT_STREQ(knobs.generateText(1), "Lamp1MyLampLamp3");

    EXPECT_EQ(knobs.moveUp(first), 0);
    EXPECT_EQ(knobs.moveDown(third), 0);
    EXPECT_EQ(knobs.moveDown(first), 1);
    // A move changes the place in the list but not the id; the removal below closes the gap, so
    // Lamp3 goes from 3 to 2.
    EXPECT_EQ(knobs.names(), (std::vector<std::string>{"MyLamp#2", "Lamp1#1", "Lamp3#3"}));
    knobs.removeSpriteByName("MyLamp");
    EXPECT_EQ(knobs.names(), (std::vector<std::string>{"Lamp1#1", "Lamp3#2"}));

    KArray<Sprite>* found = knobs.finder("Lamp", nullptr, 0, 1);
    ASSERT_EQ(found->nbElem(), 2);
    // A match anywhere in the name would now find three.
    knobs.add("MyLamp");
    EXPECT_EQ(knobs.finder("Lamp", nullptr, 0, 1)->nbElem(), 2) << "by name: at the start of the name only";

    knobs.add("Lamp1");
    // Relinking drops the second Lamp1 and keeps the earlier object, so the pointer first stays
    // valid.
    knobs.relinkSprites();
    EXPECT_EQ(knobs.names(), (std::vector<std::string>{"Lamp1#1", "Lamp3#2", "MyLamp#3"}));
    EXPECT_EQ(first->manager, &knobs);
    EXPECT_EQ(first->updates, 1);

    first->selected = 1;
    knobs.applyToSelected(42);
    EXPECT_EQ(first->attrA, 42);
    EXPECT_EQ(third->attrA, 0);
    knobs.start();
    EXPECT_EQ(knobs.running, 1);
    knobs.stop();
    EXPECT_EQ(knobs.running, 0);
}

TEST(SpriteMgrTest, RuntimeFilesStayInTheirFolder)
{
    TempDir folder;
    GuiLogCapture log;
    Knobs knobs;
    std::strcpy(knobs.name, "Knobs");
    EXPECT_EQ(knobs.saveRuntime(folder.path().c_str(), "panel"), 1);
    EXPECT_EQ(knobs.saveRuntime(folder.path().c_str(), "panel"), 1);
    EXPECT_EQ(fileBytes(folder.file("panel.rt")), "Knobs\nknobs\nKnobs\nknobs\n") << "appended";
    // A name with an extension is kept as it is; plain panel became panel.rt.
    EXPECT_EQ(knobs.saveRuntime(folder.path().c_str(), "panel.txt"), 1);
    EXPECT_EQ(fileBytes(folder.file("panel.txt")), "Knobs\nknobs\n");
    // A missing folder answers 0 without a log line; only a refused name is logged.
    EXPECT_EQ(knobs.saveRuntime(folder.file("missing").c_str(), "panel"), 0);
    EXPECT_EQ(log.text(), "");
    for (const char* refused : {"../panel", "sub/panel", ""})
        EXPECT_EQ(knobs.saveRuntime(folder.path().c_str(), refused), 0) << refused;
    EXPECT_EQ(log.text(), "SpriteMgr Knobs: runtime file name refused: ../panel\n"
                          "SpriteMgr Knobs: runtime file name refused: sub/panel\n"
                          "SpriteMgr Knobs: runtime file name refused: \n");
    EXPECT_STREQ(spriteKindName(kSpriteLamp), "Lamp");
    EXPECT_STREQ(spriteKindName(kSpriteGdiOsg), "GdiOsg");
    EXPECT_STREQ(spriteKindName(17), "Unknown or user SpriteManager");
}

} // namespace
