/*
 * Exercises the shared base object through PlainBase and PlainRoot, in memory and through its text
 * records. Load tests feed hand-written bytes through FileOf, save tests compare the bytes that
 * written captures, and refusals are checked by the exact text held in GuiLogCapture. Objects to
 * be loaded start as type 0 with the name X, so a name that is still X afterwards shows that the
 * record did not replace it. The change counters are one global array, so the test that reads them
 * zeroes it before counting. NameList answers the name checks, as the manager or as the section.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "database/Base.h"
#include "TestSupport.h"

namespace {

TEST(BaseSelection, SelectAddsCountsAndZeroClears)
{
    // The counts go to select one after another on the same object; selected is the value left
    // after the last one.
    struct Case {
        std::vector<int> counts;
        int16_t selected;
    };
    // For {5, 0, 1} the value goes 5, 0, 1: a zero resets instead of adding nothing. {-1} ends at
    // -1, so the sum is not held at zero from below.
    const Case cases[] = {
        {{2, 2}, 4}, {{2, 2, 0}, 0}, {{0}, 0}, {{1, -1}, 0}, {{-1}, -1}, {{5, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        PlainBase object(1, "A");
        for (int n : c.counts)
            object.select(n);
        EXPECT_EQ(object.selected, c.selected);
    }
}

TEST(BaseSelection, GettersAnswerForTheOwnTypeAndTheWildcardOnlyWhereThePartSays)
{
    // The object under test has type 28 throughout; type here is the type asked for.
    struct Case {
        int16_t selected;
        int type;
        bool single;  // getSelectedOfType answers the object
        bool list;    // getAllSelectedOfType answers a list
    };
    // 1112 is the wildcard: with one selection the single getter answers the object, while the
    // list getter still answers null. Type 1 matches neither way, and a selected value of -1
    // counts as not selected.
    const Case cases[] = {
        {1, 1112, true, false}, {0, 1112, false, false}, {1, 28, true, true},
        {3, 28, true, true},    {1, 1, false, false},    {0, 28, false, false},
        {-1, 28, false, false},
    };
    for (const Case& c : cases) {
        PlainBase object(28, "K");
        object.selected = c.selected;
        EXPECT_EQ(object.getSelectedOfType(c.type), c.single ? &object : nullptr)
            << c.selected << " " << c.type;
        auto list = object.getAllSelectedOfType(c.type);
        // Null is a valid answer for half of the cases, so the presence of a list is settled here
        // before its contents are looked at.
        ASSERT_EQ(list != nullptr, c.list) << c.selected << " " << c.type;
        if (list) {
            ASSERT_EQ(list->nbElem(), 1);
            EXPECT_EQ((*list)[0], &object);
        }
        // The getters without a type need a value of at least 1, so 0 and -1 both give null.
        EXPECT_EQ(object.getSelected(), c.selected >= 1 ? &object : nullptr);
        EXPECT_EQ(object.getAllSelected() != nullptr, c.selected >= 1);
    }
}

TEST(BaseRecord, RoundTripWithThePartsLines)
{
    PlainBase object(14, "Tank");
    object.id = 901;
    object.saveWord = 7;
    object.locked = 1;
    object.desc.set("Main battle tank\nof the blue side", nullptr);
    // 33 is the length of the description: 16 characters, the line break, 16 more. The break is
    // stored as the single byte 0xbc, so it still counts as one. The hex escape ends there because
    // the letter o is not a hex digit.
    const std::string record = "Tank\n901\t14\n7\t1\n33\nMain battle tank\xbcof the blue side";
    EXPECT_EQ(written([&](FILE* f) { object.save(f); }), record);

    // The 5 follows the last description byte with no separator, so load must consume exactly 33
    // bytes of text for the next read to find it.
    FileOf file(record + "5\n");
    PlainBase loaded(0, "X");
    EXPECT_EQ(loaded.load(file, 490), 1);
    EXPECT_STREQ(loaded.name, "Tank");
    EXPECT_EQ(loaded.id, 901);
    EXPECT_EQ(loaded.type, 14);
    EXPECT_EQ(loaded.saveWord, 7);
    EXPECT_EQ(loaded.locked, 1);
    EXPECT_STREQ(loaded.desc.text, "Main battle tank\nof the blue side");
    int next = 0;
    // Reading goes on from where load stopped; one byte too many would swallow the 5.
    EXPECT_EQ(std::fscanf(file, "%d", &next), 1);
    EXPECT_EQ(next, 5);
}

TEST(BaseRecord, OldVersionsReadTheOneLineLayoutAndConvertTheName)
{
    struct Case {
        int version;
        std::string bytes;
        const char* name;
    };
    // Up to 137 the word and the lock stand on the line of the id and the type, and the name is
    // converted: Ta.nk becomes Ta_nk. From 138 they have a line of their own and the dot stays.
    // The last row has the old layout with carriage returns, which must not end up in the name.
    const Case cases[] = {
        {137, "Ta.nk\n42\t14\t3\t1\n0\n", "Ta_nk"},  // through setName
        {138, "Ta.nk\n42\t14\n3\t1\n0\n", "Ta.nk"},  // stored as read
        {12, "Ta.nk\r\n42\t14\t3\t1\r\n0\r\n", "Ta_nk"},
    };
    for (const Case& c : cases) {
        FileOf file(c.bytes);
        PlainBase loaded(0, "X");
        EXPECT_EQ(loaded.load(file, c.version), 1) << c.version;
        EXPECT_STREQ(loaded.name, c.name) << c.version;
        EXPECT_EQ(loaded.id, 42);
        EXPECT_EQ(loaded.type, 14);
        EXPECT_EQ(loaded.saveWord, 3);
        EXPECT_EQ(loaded.locked, 1);
        // A description length of 0 leaves the text null, not an empty string.
        EXPECT_EQ(loaded.desc.text, nullptr);
    }
}

TEST(BaseRecord, TheDescriptionGetsTheCodeUpgradesOfItsVersion)
{
    // 17 is the length of the text as stored. The upgraded text has 18 characters, so the upgrade
    // cannot be done within the stored length.
    const std::string record = "Clock\n1\t1\n0\t0\n17\nuse getBaseFreq()";
    // The same bytes are loaded twice: 427 is the last version whose text is upgraded, and 428
    // keeps getBaseFreq as it stands.
    for (auto [version, text] : {std::pair{427, "use getClockFreq()"}, std::pair{428, "use getBaseFreq()"}}) {
        FileOf file(record);
        PlainBase loaded(0, "X");
        ASSERT_EQ(loaded.load(file, version), 1);
        EXPECT_STREQ(loaded.desc.text, text) << version;
    }
}

TEST(BaseRecord, ABrokenRecordIsRefusedAndLogged)
{
    struct Case {
        int version;
        std::string bytes;
        std::string logged;
    };
    // The name in the message shows how far the load came. In the newer layout the name is already
    // stored when the numbers fail, so Tank is reported; in the older one it is still X. For <#>
    // the conversion leaves no character, and the message quotes the name as read, inside its own
    // brackets.
    const Case cases[] = {
        {490, "", "Cannot read <X>: expected a name\n"},
        {490, "Tank\n1\t14\n", "Cannot read <Tank>: expected the word and the lock after the id and the type\n"},
        {490, "Tank\n1\t14\n0\n", "Cannot read <Tank>: expected the word and the lock after the id and the type\n"},
        {137, "Tank\n1\t14\t0\n", "Cannot read <X>: expected the id, the type, the word and the lock after the name\n"},
        {137, "", "Cannot read <X>: expected a name\n"},
        {137, "<#>\n1\t14\t0\t0\n", "Cannot read <<#>>: expected a name with characters an identifier keeps\n"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the text of earlier refusals out of the comparison.
        GuiLogCapture log;
        FileOf file(c.bytes);
        PlainBase loaded(0, "X");
        EXPECT_EQ(loaded.load(file, c.version), 0) << c.bytes;
        EXPECT_EQ(log.text(), c.logged) << c.bytes;
    }
}

TEST(BaseRecord, ShortRecordRoundTrip)
{
    PlainBase object(93, "P1");
    object.id = 3;
    object.saveWord = -2;
    object.desc.set("waypoint", nullptr);
    // The short record has neither name nor lock: id, type and word share a line, then come the
    // length 8 and the text.
    const std::string record = "3\t93\t-2\n8\nwaypoint";
    EXPECT_EQ(written([&](FILE* f) { object.saveShort(f); }), record);

    FileOf file(record);
    PlainBase loaded(0, "X");
    EXPECT_EQ(loaded.loadShort(file, 490), 1);
    EXPECT_EQ(loaded.id, 3);
    EXPECT_EQ(loaded.type, 93);
    EXPECT_EQ(loaded.saveWord, -2);
    EXPECT_STREQ(loaded.desc.text, "waypoint");
    // With no name in the record, the loaded object keeps the one it had.
    EXPECT_STREQ(loaded.name, "X");

    GuiLogCapture log;
    // The word is missing after the id and the type, which is enough to refuse the record.
    FileOf broken("3\t93\n");
    EXPECT_EQ(loaded.loadShort(broken, 490), 0);
    EXPECT_EQ(log.text(), "Cannot read <X>: expected the id, the type and the word of the short record\n");
}

// A source object with every field set apart from its defaults.
struct CopySource {
    // Members are destroyed in reverse order of declaration, so this one must stay above object to
    // be destroyed after it.
    CountingForm form;  // outlives the object that has it open
    PlainBase owner{17, "Scn"};
    PlainRoot parent{1, "Top"};
    PlainBase object{38, "Engine"};

    // The values differ from what the copies are expected to reset: id 77 against -1, isNew 0
    // against 1, locked 1 against 0. A field copied by mistake therefore shows up.
    CopySource()
    {
        object.id = 77;
        object.selected = 2;
        object.locked = 1;
        object.highlight = 5;
        object.hitPart = 10;
        object.saveWord = 9;
        object.scale = 2.5f;
        object.isNew = 0;
        object.user = 4;
        object.owner = &owner;
        object.parent = &parent;
        object.desc.set("Runs the engine", nullptr);
        object.win = &form;
    }
};

TEST(BaseCopy, ACopyOfALockedSelectedObjectIsNewUnlockedAndKeepsTheSelection)
{
    CopySource source;
    PlainBase copy(0, "X");
    source.object.copyTo(&copy);
    EXPECT_STREQ(copy.name, "Engine");
    EXPECT_EQ(copy.type, 38);
    // The id is not shared with the source; -1 marks a copy that has none yet.
    EXPECT_EQ(copy.id, -1);
    EXPECT_EQ(copy.win, nullptr);
    EXPECT_EQ(copy.user, 4u);
    EXPECT_EQ(copy.isNew, 1);
    EXPECT_EQ(copy.locked, 0);
    EXPECT_EQ(copy.selected, 2);
    EXPECT_EQ(copy.highlight, 5);
    EXPECT_EQ(copy.hitPart, 10);
    EXPECT_EQ(copy.saveWord, 9);
    EXPECT_FLOAT_EQ(copy.scale, 2.5f);
    EXPECT_EQ(copy.owner, &source.owner);
    EXPECT_EQ(copy.parent, &source.parent);
    // self must point at the copy; taking over the field from the source would leave it pointing
    // at the wrong object.
    EXPECT_EQ(copy.self, &copy);
    ASSERT_NE(copy.desc.text, nullptr);
    EXPECT_STREQ(copy.desc.text, "Runs the engine");
    // Equal text at a different address: the description is duplicated, so changing one object
    // does not change the other.
    EXPECT_NE(copy.desc.text, source.object.desc.text);
    EXPECT_EQ(source.object.locked, 1);
    EXPECT_EQ(source.object.id, 77);
}

TEST(BaseCopy, ARunTimeCopyIsNeitherSelectedLockedNorHighlightedAndHasNoDescription)
{
    CopySource source;
    PlainBase copy(0, "X");
    // The target starts with a description, so the null expected below proves that copyToRT
    // removes old text and does not merely skip the field.
    copy.desc.set("old text", nullptr);
    source.object.copyToRT(&copy);
    EXPECT_STREQ(copy.name, "Engine");
    EXPECT_EQ(copy.id, -1);
    EXPECT_EQ(copy.win, nullptr);
    EXPECT_EQ(copy.isNew, 1);
    EXPECT_EQ(copy.selected, 0);
    EXPECT_EQ(copy.locked, 0);
    EXPECT_EQ(copy.highlight, 0);
    EXPECT_EQ(copy.desc.text, nullptr);
    EXPECT_EQ(copy.hitPart, 10);
    EXPECT_EQ(copy.owner, &source.owner);
    EXPECT_STREQ(source.object.desc.text, "Runs the engine");
}

TEST(BaseCopy, IntoAPlainRootOnlyTheRootFieldsGo)
{
    CopySource source;
    PlainRoot copy;
    // The target is a PlainRoot this time. The name arrives, and the id is again -1 rather than
    // the 77 of the source.
    source.object.copyTo(&copy);
    EXPECT_STREQ(copy.name, "Engine");
    EXPECT_EQ(copy.id, -1);
}

// A stand-in for an interface manager or the navigation section: names by kind.
class NameList final : public NameScope {
public:
    explicit NameList(std::set<std::pair<int, std::string>> names) : names_(std::move(names)) {}
    // Matches the type and the exact bytes of the name together, so the same name under another
    // type is not found. The lookup builds a std::string from name, which must not be null.
    int holdsName(int type, const char* name) const override { return names_.count({type, name}) ? 1 : 0; }

private:
    std::set<std::pair<int, std::string>> names_;
};

TEST(BaseNames, AreUniqueAmongTheKindInTheManagerOrTheSection)
{
    // One list plays both roles; which one it has in a case depends on the setter that receives
    // it.
    NameList scope({{54, "Skt1"}, {54, "Skt2"}, {53, "Fed1"}, {119, "Route"}, {131, "Sat"}});
    struct Case {
        int type;
        bool inManager;
        bool inSection;
        const char* name;
        // The expected answer of checkName: 1 when the name may be used, 0 when it is taken.
        int free;
    };
    const Case cases[] = {
        {54, true, false, "Skt2", 0},    // a sibling's name
        {54, true, false, "Skt1", 0},    // its own current name counts too
        {54, true, false, "Skt3", 1},
        {54, true, false, "skt2", 1},    // exact bytes
        {54, true, false, "Fed1", 1},    // another kind's name
        {53, true, false, "Fed1", 0},
        {1, true, false, "Skt2", 1},     // a kind that no manager checks
        {54, false, false, "Skt2", 1},   // no manager, no section: free
        {119, false, true, "Route", 0},
        {131, false, true, "Sat", 0},
        {131, true, false, "Sat", 1},    // orbits are checked by the section only
        {54, false, true, "Skt2", 1},    // sockets by the manager only
    };
    for (const Case& c : cases) {
        // The object is itself called Skt1, which is what makes the second case a check against
        // its own name.
        PlainBase object(c.type, "Skt1");
        if (c.inManager)
            object.setManager(&scope);
        if (c.inSection)
            object.setSection(&scope);
        EXPECT_EQ(object.checkName(c.name), c.free) << c.type << " " << c.name;
    }
}

TEST(BaseNames, RenameConvertsAndRefusesEmptyOrTakenNames)
{
    NameList scope({{54, "Skt1"}, {54, "Skt_2"}});
    PlainBase socket(54, "Skt1");
    socket.setManager(&scope);
    struct Case {
        const char* given;
        int check;
        int result;
        const char* name;
    };
    // The rows share one socket and build on each other, so their order matters. A space becomes
    // an underscore before the check, which is why Skt 2 collides with Skt_2. With check 0 a taken
    // name is accepted, but one that converts to nothing is still refused.
    const Case cases[] = {
        {"Skt 2", 1, 0, "Skt1"},  // converted, then refused
        {"Skt1", 1, 0, "Skt1"},
        {"<>", 0, 0, "Skt1"},     // nothing left
        {"", 1, 0, "Skt1"},
        {"Skt 2", 0, 1, "Skt_2"},
        {"New one", 1, 1, "New_one"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(socket.rename(c.given, c.check), c.result) << c.given;
        EXPECT_STREQ(socket.name, c.name) << c.given;
    }
}

TEST(BaseChangeCounters, CountTypeRaisesTheCounterOfItsKindOnly)
{
    // The position in this list is the index of the counter: type 14 stands at 1, so it must raise
    // changeCounters[1] and no other. Reordering the list breaks the test.
    const int counted[] = {17, 14, 63, 1, 28, 38, 41, 54, 65, 81, 98, 102, 119, 131};
    for (size_t i = 0; i < std::size(counted); ++i) {
        std::fill(std::begin(changeCounters), std::end(changeCounters), 0);
        PlainBase(counted[i], "A").countType();
        for (size_t j = 0; j < std::size(counted); ++j)
            EXPECT_EQ(changeCounters[j], i == j ? 1 : 0) << counted[i] << " raised " << counted[j];
        EXPECT_EQ(changeCounterOf(counted[i]), &changeCounters[i]);
    }
    std::fill(std::begin(changeCounters), std::end(changeCounters), 0);
    // These types have no counter, so counting them must leave the whole array at zero.
    for (int type : {0, 5, 53, 1112})
        PlainBase(type, "A").countType();
    for (uint16_t counter : changeCounters)
        EXPECT_EQ(counter, 0);
    EXPECT_EQ(changeCounterOf(5), nullptr);
}

TEST(BaseFind, CountsOrReplacesInTheDescriptionAndAddsTheObjectOnce)
{
    PlainBase object(1, "Patrol");
    object.desc.set("go north, then go south", nullptr);
    KArray<Root> found;
    EXPECT_EQ(object.findText("go", "", 0, 0, &found), 2);
    // The second search reports the same two hits, but the object is already in the list and is
    // not added again.
    EXPECT_EQ(object.findText("go", "", 0, 0, &found), 2);
    EXPECT_EQ(found.nbElem(), 1);
    EXPECT_STREQ(object.desc.text, "go north, then go south");
    // A third argument of 1 replaces the hits; with 0 above they were counted and the text stayed
    // as it was.
    EXPECT_EQ(object.findText("go", "run", 1, 0, &found), 2);
    EXPECT_STREQ(object.desc.text, "run north, then run south");
    EXPECT_EQ(object.findText("walk", "x", 1, 0, &found), 0);
    EXPECT_EQ(found.nbElem(), 1);

    struct Case {
        const char* search;
        int hits;
    };
    // A last flag of 1 searches the name, from its start: Pat hits Patrol, trol does not. A search
    // longer than the name or an empty one gives no hit.
    const Case byName[] = {{"Pat", 1}, {"Patrol", 1}, {"trol", 0}, {"Patrols", 0}, {"", 0}};
    for (const Case& c : byName) {
        KArray<Root> names;
        EXPECT_EQ(object.findText(c.search, nullptr, 0, 1, &names), c.hits) << c.search;
        EXPECT_EQ(names.nbElem(), c.hits) << c.search;
    }
}

TEST(BaseUsedBy, EmptiesTheListWithoutDeletingItsMembers)
{
    PlainBase model(38, "Mdl");
    PlainBase user(14, "Ent");
    PlainRoot other(1, "L");
    KArray<Root> list;
    // The members are local variables, so a list that deleted them would free memory that was
    // never allocated with new.
    list.addElem(&user, MULTIPLE);
    list.addElem(&other, MULTIPLE);
    EXPECT_EQ(model.getUsedBy(&list), &list);
    EXPECT_EQ(list.nbElem(), 0);
    // Reading the name after the list was emptied shows that the object is still alive.
    EXPECT_STREQ(user.name, "Ent");
}

TEST(BaseDefaults, TheLeafOperationsAnswerThePartsDefaults)
{
    PlainBase object(1, "A");
    EXPECT_STREQ(object.description(), "No Description");
    // A text of its own takes the place of the default answer, while the static default stays the
    // same.
    object.desc.set("Mine", nullptr);
    EXPECT_STREQ(object.description(), "Mine");
    EXPECT_STREQ(Base::defaultDescription(), "No Description");
    EXPECT_EQ(object.refresh(), 1);
    EXPECT_EQ(object.isImmediate(), 0);
    EXPECT_EQ(object.checkErrors(), nullptr);
    EXPECT_EQ(object.checkWarnings(), nullptr);
    EXPECT_EQ(object.isNew, 1);
    // A constructed object counts as new until this call resets the flag.
    object.resetModified();
    EXPECT_EQ(object.isNew, 0);
    object.toggleLock();
    EXPECT_EQ(object.locked, 1);
    object.toggleLock();
    EXPECT_EQ(object.locked, 0);
    EXPECT_EQ(object.self, &object);
    EXPECT_FLOAT_EQ(object.scale, 1.0f);
    // clear drops the description set above, back to null.
    object.clear();
    EXPECT_EQ(object.desc.text, nullptr);
}

}  // namespace
