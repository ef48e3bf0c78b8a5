/*
 * Tests how a behaviour is saved, read back, linked, grouped and driven by monitor records, using
 * a minimal concrete subclass of the abstract base. Reading back runs in steps whose order
 * matters: load fills a behaviour that still holds ids and names, relinkIds turns the ids into
 * group pointers, updateFolders derives paths from those groups, and link resolves the definition
 * and the exit target. Record tests compare saved text before and after such a round. The fixture
 * supplies the entity that owns the behaviours, while definitions go into shared database lists
 * that must be emptied after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Preferences.h"
#include "database/TypeIds.h"
#include "map/TextRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "../../database/DiagramKinds.h"
#include "../../database/TestSupport.h"
#include "../entities/EntityFixture.h"

namespace {

constexpr int kLogic = BaseBhv::kLogicKind;
constexpr int kKnow = BaseBhv::kKnowledgeKind;

// The concrete kinds come later: this one fills the abstract operations with nothing.
class TestBhv final : public BaseBhv {
public:
    TestBhv() = default;
    TestBhv(int kind, EntRep* owningEntity, const char* text) : BaseBhv(kind, owningEntity) { setName(text); }

    void moveTo(CanvasPoint) override {}
    TestBhv* clone() override
    {
        // The copy starts from the default constructor, so it has no owning entity, and copyBhvTo
        // fills in the shared part. It is on no list, so the caller has to delete it or hand it
        // over.
        auto* copy = new TestBhv();
        copyBhvTo(copy);
        return copy;
    }
    void draw(Canvas*, int) override {}
    void generate(FILE*, int) override {}
    int kindOperation() override { return 0; }
    int isResizeHandle(int) override { return 0; }
    TestBhv* runtimeClone() override { return clone(); }
    int relinkByName() override { return 0; }
};

// Uses the object's own save, so tests can compare whole records as text and edit single fields
// without spelling out the full layout.
std::string recordOf(Root& object)
{
    return written([&](FILE* f) { object.save(f); });
}

// The record of a knowledge behaviour of that id whose tail names the members and the parent.
std::string groupRecord(int objectId, const char* text, const std::vector<int>& memberIds, int parentId)
{
    // A behaviour without members or parent is saved first, and only the end of its record is
    // rewritten. Everything before the member count therefore comes from the real save.
    TestBhv behaviour(kKnow, nullptr, text);
    behaviour.id = objectId;
    std::string record = recordOf(behaviour);
    // The end of a record with no group links: member count 0, parent id 0, no definition, then
    // the disabled and inactive-at-start flags on one line. The check below must hold before the
    // cut, since the cut goes by length alone.
    const std::string tail = "0\n0\nNULL\n0\t0\n";
    EXPECT_EQ(record.substr(record.size() - tail.size()), tail);
    record.resize(record.size() - tail.size());
    record += std::to_string(memberIds.size()) + "\n";
    // Every member is written under the name M whatever it is really called, so a link that
    // succeeds has been made by id. For members {102} and parent 103 the new end is
    // "1\n102\tM\n103\nNULL\n0\t0\n".
    for (int memberId : memberIds)
        record += std::to_string(memberId) + "\tM\n";
    return record + std::to_string(parentId) + "\nNULL\n0\t0\n";
}

// The records of ids 101, 102, ... named "A", "B", ...: the members and the parent of each.
std::vector<std::string> groupRecords(const std::vector<std::vector<int>>& members, const std::vector<int>& parents)
{
    std::vector<std::string> records;
    // Ids follow the position: index 0 gives 101 and "A", index 2 gives 103 and "C". The tables of
    // the tests refer to members and parents by these ids, with parent 0 for none. Both vectors
    // need the same length, as parents is indexed by the position in members.
    for (size_t i = 0; i < members.size(); ++i) {
        const std::string name(1, static_cast<char>('A' + i));
        records.push_back(groupRecord(101 + static_cast<int>(i), name.c_str(), members[i], parents[i]));
    }
    return records;
}

RuntimeMsg monitorRecord(const char* node, int nodeType, int code)
{
    RuntimeMsg record(nullptr, node, nodeType, code);
    return record;
}

} // namespace

class BehaviourTest : public EntityTest {
protected:
    void TearDown() override
    {
        // Tests add definitions that live on their own stack, and the test body has ended by the
        // time this runs. The lists would otherwise carry dangling pointers into the base
        // tear-down and the next test.
        database().logics.members.clear();
        database().knowledges.members.clear();
        EntityTest::TearDown();
    }

    // A behaviour of the kind attached to the entity, with an id.
    TestBhv* attach(int kind, const char* text, EntRep& owner)
    {
        // The constructor only records the owner. The behaviour joins the entity when it is added
        // to the list of its kind, after it has received its id.
        auto* behaviour = new TestBhv(kind, &owner, text);
        behaviour->newId();
        owner.bhvList(kind)->add(behaviour);
        return behaviour;
    }
    TestBhv* attach(int kind, const char* text) { return attach(kind, text, entity); }

    // A behaviour read from a record into the entity's knowledge; null when the read failed.
    TestBhv* readInto(EntRep& owner, const std::string& record, int version = 490)
    {
        // The unique_ptr frees the behaviour when load refuses the record. After a successful load
        // the list takes the pointer first and release follows, so there is no moment without an
        // owner.
        auto behaviour = std::make_unique<TestBhv>(kKnow, &owner, "");
        FileOf file(record);
        if (!behaviour->load(file, version))
            return nullptr;
        // The behaviour always goes to the knowledge list, whatever kind the record names. The
        // relink test depends on this for records of a kind that has no list.
        owner.knowledge.add(behaviour.get());
        return behaviour.release();
    }

    // The records read into the owner's knowledge, then linked as an entity links what it read:
    // ids first, then folders; empty when a record is refused.
    std::vector<TestBhv*> readLinked(EntRep& owner, const std::vector<std::string>& records)
    {
        std::vector<TestBhv*> read;
        for (const std::string& record : records) {
            // A refused record leaves null at the back of the vector, which is why the whole
            // result is dropped instead of returned with a hole in it.
            read.push_back(readInto(owner, record));
            if (!read.back()) {
                ADD_FAILURE() << "a record is refused:\n" << record;
                return {};
            }
        }
        // All ids are resolved before any folder is computed, because a path runs through every
        // enclosing group. With A in B and B in C, A can only get "C:B" once B knows its own
        // parent, and A may well be read first.
        for (TestBhv* behaviour : read)
            behaviour->relinkIds();
        for (TestBhv* behaviour : read)
            behaviour->updateFolders();
        return read;
    }

    // Source of the ids that newId hands out; its next field lets a test predict the id a
    // generated name will carry. Declared before the entity, it is built first and destroyed last.
    IdCounter ids;
    EntRep entity;
};

// ---------------------------------------------------------------------------------------
// Records

TEST_F(BehaviourTest, RecordWithoutDefinitionLinksToTheDefinitionOfItsName)
{
    KnowRep scout("Scout");
    database().knowledges.members.add(&scout);
    TestBhv* source = attach(kKnow, "Scout");
    const std::string record = recordOf(*source);
    // The text looked for is the end of a record with no members, no parent and no definition, so
    // the name is the only clue left for the link.
    EXPECT_NE(record.find("\n0\n0\nNULL\n0\t0\n"), std::string::npos) << record;

    EntRep other;
    TestBhv* read = readInto(other, record);
    ASSERT_NE(read, nullptr);
    // Compared before link, because linking sets the definition and the record would then no
    // longer be one without it.
    EXPECT_EQ(recordOf(*read), record) << "written back as read before the link";
    read->link(&other);
    EXPECT_EQ(read->definition, &scout);
    EXPECT_EQ(read->ownerKnowledge, &scout);
}

TEST_F(BehaviourTest, OlderFilesNameTheLibraryComponentsOfToday)
{
    struct Case { int version; const char* definition; const char* behaviour; const char* readAs; const char* namedAs; };
    // Each renaming is tested on both sides of its last version: SGP4 becomes pSGP4 in 421 but
    // stays in 422, and pJ2 becomes pTwoBody in 450 but stays in 451. The behaviour called pJ2
    // like its definition is renamed along with it, while Orbit keeps its own name.
    const Case cases[] = {
        {421, "SGP4", "Orbit", "pSGP4", "Orbit"},
        {421, "Orbit_SGP4", "Orbit", "pSGP4", "Orbit"},
        {422, "SGP4", "Orbit", "SGP4", "Orbit"},
        {450, "pJ2", "pJ2", "pTwoBody", "pTwoBody"},
        {451, "pJ2", "pJ2", "pJ2", "pJ2"},
    };
    for (const Case& c : cases) {
        KnowRep definition(c.definition);
        TestBhv source(kKnow, nullptr, c.behaviour);
        // Assigned directly instead of through setDefinition, so the name chosen for the behaviour
        // cannot be changed before it is saved.
        source.definition = &definition;
        // The record has today's layout in every case; only the version number passed to load
        // differs, and that alone triggers the renaming.
        TestBhv* read = readInto(entity, recordOf(source), c.version);
        ASSERT_NE(read, nullptr) << c.version;
        ASSERT_NE(read->pendingDefinition(), nullptr);
        EXPECT_STREQ(read->pendingDefinition(), c.readAs) << c.version << " " << c.definition;
        EXPECT_STREQ(read->name, c.namedAs) << c.version;
        EXPECT_EQ(read->definitionType, KnowRep::kType);
    }
}

TEST_F(BehaviourTest, RecordBefore129HoldsTheDisabledFlagAlone)
{
    TestBhv source(kKnow, nullptr, "Old");
    delete source.exitLink;  // no arrow and no colour: the rest reads alike in version 128
    // Cleared after the delete so that neither save nor the destructor meets the freed arrow.
    source.exitLink = nullptr;
    source.colour = 4242;
    source.disabled = 1;
    source.inactiveAtStart = 1;
    std::string record = recordOf(source);
    // Removes the colour line, four digits and a newline. The unusual colour value makes the line
    // easy to find in the record.
    record.erase(record.find("4242\n"), 5);
    ASSERT_EQ(record.substr(record.size() - 4), "1\t1\n");
    // The flag line "1\t1\n" becomes a lone "1", followed by a marker. If load tried to read a
    // second flag it would consume the marker, and the loadString at the end of the test would not
    // return END.
    record.replace(record.size() - 4, 4, "1\nEND\n");

    auto read = std::make_unique<TestBhv>(kKnow, nullptr, "");
    FileOf file(record);
    ASSERT_EQ(read->load(file, 128), 1);
    EXPECT_EQ(read->disabled, 1);
    EXPECT_EQ(read->inactiveAtStart, 0);
    EXPECT_STREQ(loadString(file), "END");
}

TEST_F(BehaviourTest, GroupsAndDefinitionsReadBackToTheSameBytes)
{
    KnowRep scout("Scout");
    database().knowledges.members.add(&scout);
    TestBhv* group = attach(kKnow, "G");
    TestBhv* linked = attach(kKnow, "A");
    TestBhv* lost = attach(kKnow, "B");
    group->add(linked);
    group->add(lost);
    linked->setDefinition(&scout);
    linked->disabled = 1;
    linked->inactiveAtStart = 1;
    // This definition is never added to the database, so the link cannot find it. The behaviour
    // must then keep the name pending, or saving it again would lose the reference.
    KnowRep gone("Gone");
    lost->setDefinition(&gone);
    std::vector<std::string> records;
    // Saved only after all groups, definitions and flags are set. The group comes first, so index
    // 0 is the group and indexes 1 and 2 are its members in the checks below.
    for (TestBhv* behaviour : {group, linked, lost})
        records.push_back(recordOf(*behaviour));

    EntRep other;
    const std::vector<TestBhv*> read = readLinked(other, records);
    ASSERT_EQ(read.size(), records.size());
    // link runs once ids and folders are settled for all three, as definitions are looked up
    // separately from the group links.
    for (TestBhv* behaviour : read)
        behaviour->link(&other);
    EXPECT_EQ(read[1]->parentGroup, read[0]);
    EXPECT_EQ(read[1]->definition, &scout);
    EXPECT_EQ(read[2]->definition, nullptr);
    EXPECT_STREQ(read[2]->pendingDefinition(), "Gone") << "a definition not found keeps its name";
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(recordOf(*read[i]), records[i]) << i;
}

TEST_F(BehaviourTest, UnknownMemberAndParentIdsLeaveNone)
{
    TestBhv* read = readInto(entity, groupRecord(7, "G", {999, 998}, 997));
    ASSERT_NE(read, nullptr);
    // Ids still waiting to be resolved already count as members, so the behaviour is a group until
    // relinkIds finds that neither 999 nor 998 exists.
    EXPECT_TRUE(read->isGroup());
    read->relinkIds();
    EXPECT_FALSE(read->isGroup()) << "as its record of no members reads";
    EXPECT_EQ(read->parentGroup, nullptr);
    // The unresolved ids are dropped for good: the record now says 0 members and parent 0, not the
    // numbers that were read.
    EXPECT_NE(recordOf(*read).find("\n0\n0\nNULL\n0\t0\n"), std::string::npos);
}

TEST_F(BehaviourTest, GroupsWhoseLinksDoNotMatchReadBackAsTheyWereWritten)
{
    // The members and the parent each of "A", "B", "C" names; the folder "A" takes.
    struct Case {
        const char* what;
        std::vector<std::vector<int>> members;
        std::vector<int> parents;
        const char* folder;
    };
    const Case cases[] = {
        {"a group whose members are gone", {{999}}, {0}, nullptr},
        {"a member its group does not list, read before the group", {{}, {103}, {}}, {102, 0, 0}, "B"},
        {"nested groups read from the inside out", {{}, {101}, {102}}, {102, 103, 0}, "C:B"},
    };
    // Saves the behaviours in the order they were read, so two rounds can be compared entry by
    // entry.
    const auto recordsOf = [](const std::vector<TestBhv*>& read) {
        std::vector<std::string> records;
        for (TestBhv* behaviour : read)
            records.push_back(recordOf(*behaviour));
        return records;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> records = groupRecords(c.members, c.parents);
        EntRep first;
        const std::vector<TestBhv*> read = readLinked(first, records);
        ASSERT_EQ(read.size(), records.size());
        // In the second case A names B as its parent though B lists only C, and A still gets the
        // folder "B". In the third, A lies in B and B in C, which gives "C:B" although A was read
        // before both.
        EXPECT_STREQ(read[0]->folder, c.folder);
        EXPECT_STREQ(read[0]->exitLink->folder, c.folder) << "the exit arrow keeps its state's folder";
        const std::vector<std::string> written = recordsOf(read);
        EntRep second;
        // Compared with the first rewrite, not with the handmade input, because linking may repair
        // one-sided or dead links. What has to hold is that a record written after the repair
        // reads back unchanged.
        EXPECT_EQ(recordsOf(readLinked(second, written)), written);
    }
}

TEST_F(BehaviourTest, MemberCountBeyondTheFileStopsTheRead)
{
    GuiLogCapture log;
    for (const char* count : {"-1", "50000"}) {
        std::string record = groupRecord(7, "G", {}, 0);
        // Replaces the three characters "\n0\n", which hold the member count, and leaves the
        // parent id behind them alone. Searching from the end avoids an equal run of zeros earlier
        // in the record.
        record.replace(record.rfind("\n0\n0\nNULL"), 3, std::string("\n") + count + "\n");
        EXPECT_EQ(readInto(entity, record), nullptr) << count;
    }
    EXPECT_NE(log.text().find("behaviour members"), std::string::npos) << log.text();
}

// Also when the records name a kind of which the entity has no list, so that the groups holding
// one cannot be looked up among its own kind.
TEST_F(BehaviourTest, GroupsThatHoldEachOtherAreCutOnceOnRelink)
{
    struct Case { const char* what; std::vector<std::vector<int>> members; std::vector<int> parents; };
    const Case cases[] = {
        {"its own member", {{101}}, {0}},
        {"members of each other", {{102}, {101}}, {0, 0}},
        {"parents of each other", {{}, {}}, {102, 101}},
        {"a ring of three", {{102}, {103}, {101}}, {103, 101, 102}},
    };
    // The kind field as it stands after the id on its line, with the tab before it and the newline
    // behind it.
    const std::string known = "\t" + std::to_string(kKnow) + "\n";
    for (const Case& c : cases) {
        for (const bool listed : {true, false}) {
            SCOPED_TRACE(listed ? "of its own kind" : "of no list");
            std::vector<std::string> records = groupRecords(c.members, c.parents);
            // Runs only for the unlisted variant. It finds for example "\n101" followed by the
            // kind, skips those four characters and writes kind 0 over the rest. The offset of 4
            // holds because all ids here have three digits.
            for (size_t i = 0; !listed && i < records.size(); ++i) {
                const size_t kind = records[i].find("\n" + std::to_string(101 + i) + known);
                ASSERT_NE(kind, std::string::npos) << records[i];
                records[i].replace(kind + 4, known.size(), "\t0\n");
            }
            GuiLogCapture log;
            EntRep owner;
            const std::vector<TestBhv*> read = readLinked(owner, records);
            ASSERT_EQ(read.size(), c.members.size()) << c.what;
            // isDisabled depends on the enclosing groups, so each call that returns 0 also shows
            // that the way up from that behaviour comes to an end.
            for (TestBhv* behaviour : read)
                EXPECT_EQ(behaviour->isDisabled(), 0) << c.what;
            EXPECT_NE(log.text().find("which holds it"), std::string::npos) << c.what << ": " << log.text();
            // Removing a group takes its members with it, so this follows the links downwards as
            // well. It would not come to an end on a ring that is still closed.
            owner.removeBhv(read[0], MDELETE);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Linking

TEST_F(BehaviourTest, DefinitionNamesTheBehaviourOnlyOnAClash)
{
    LogkRep patrol("Patrol");
    struct Case { const char* name; std::vector<const char*> others; const char* named; int renamed; };
    const Case cases[] = {
        {"Guard", {"Guard"}, "Patrol", 1},
        {"Guard", {}, "Guard", 0},
        {"Patrol", {"Patrol"}, "Patrol", 0},
        {"???", {}, "Patrol", 0},
    };
    for (const Case& c : cases) {
        EntRep owner;
        TestBhv* behaviour = attach(kLogic, c.name, owner);
        for (const char* other : c.others)
            attach(kLogic, other, owner);
        EXPECT_EQ(behaviour->setDefinition(&patrol), c.renamed) << c.name;
        EXPECT_STREQ(behaviour->name, c.named);
        EXPECT_EQ(behaviour->ownerLogic, &patrol);
    }
}

TEST_F(BehaviourTest, ATakenDefinitionNameGetsAFreshUniqueId)
{
    LogkRep patrol("Patrol");
    for (const char* first : {"Guard", "???"}) {
        EntRep owner;
        TestBhv* behaviour = attach(kLogic, first, owner);
        attach(kLogic, first == std::string("???") ? "Patrol" : "Guard", owner);
        attach(kLogic, "Patrol", owner);
        // Read after the three attach calls, as each of them uses up an id. If next stands at 3
        // here, the behaviour must end up as "Patrol_4".
        const int fresh = ids.next + 1;
        EXPECT_EQ(behaviour->setDefinition(&patrol), 1);
        EXPECT_EQ(std::string(behaviour->name), "Patrol_" + std::to_string(fresh)) << first;
    }
}

TEST_F(BehaviourTest, LinkFindsTheLogicOfTheRecord)
{
    LogkRep patrol("Patrol");
    database().logics.members.add(&patrol);
    TestBhv source(kLogic, nullptr, "Guard");
    source.definition = &patrol;
    const std::string record = recordOf(source);
    // Never added to the entity's list, so the unique_ptr stays the owner. The entity is passed
    // only as the place to link in.
    auto read = std::make_unique<TestBhv>(kLogic, &entity, "");
    FileOf file(record);
    ASSERT_EQ(read->load(file, 490), 1);
    read->link(&entity);
    EXPECT_EQ(read->definition, &patrol);
    EXPECT_STREQ(read->name, "Guard");
}

TEST_F(BehaviourTest, ADefinitionIndexLinksAsTheListsDoWhileItLives)
{
    LogkRep first("Patrol"), second("Patrol"), guard("Guard"), missing("Missing"), later("Later");
    KnowRep scout("Scout");
    // Two logics share the name Patrol, and the first one added must win. The logic called Missing
    // is left out on purpose, and Later is added only at the end.
    for (LogkRep* logic : {&first, &second, &guard})
        database().logics.members.add(logic);
    database().knowledges.members.add(&scout);
    // A behaviour read from a record that names the definition, then linked.
    auto linked = [&](int kind, BaseObj* definition) {
        TestBhv source(kind, nullptr, "B");
        source.definition = definition;
        const std::string record = recordOf(source);
        auto read = std::make_unique<TestBhv>(kind, &entity, "");
        FileOf file(record);
        EXPECT_EQ(read->load(file, 490), 1);
        read->link(&entity);
        return read->definition;
    };
    // The third and fifth rows name a definition that exists but in the list of the other kind, so
    // a search that mixed logics and knowledges would be caught here.
    const struct {
        int kind;
        BaseObj* named;
        BaseObj* found;
    } cases[] = {{kLogic, &second, &first}, {kLogic, &guard, &guard}, {kLogic, &scout, nullptr},
                 {kKnow, &scout, &scout}, {kKnow, &guard, nullptr}, {kLogic, &missing, nullptr}};
    {
        // Built after the lists are filled and destroyed at the end of this block. The same cases
        // then run without it and must give the same answers.
        const DefinitionIndex index;
        for (const auto& c : cases)
            EXPECT_EQ(linked(c.kind, c.named), c.found) << c.kind << " " << c.named->name;
    }
    for (const auto& c : cases)
        EXPECT_EQ(linked(c.kind, c.named), c.found) << "without the index: " << c.kind << " " << c.named->name;
    database().logics.members.add(&later);
    // This would fail if link still consulted the entries of the destroyed index, since Later was
    // not in the lists when the index was built.
    EXPECT_EQ(linked(kLogic, &later), &later) << "a logic added after the index went";
}

TEST_F(BehaviourTest, ExitLinkFindsItsTargetInTheEntityOrSaysWhy)
{
    TestBhv* next = attach(kKnow, "Next");
    PointRep* entry = next->addPoint(new PointRep(0, 0, kEntryPoint, next));
    ASSERT_NE(entry, nullptr);
    entry->newId();
    // The exit arrow may end at a behaviour or at one of its points, so both kinds of target go
    // through the same checks.
    for (BaseObj* target : {static_cast<BaseObj*>(next), static_cast<BaseObj*>(entry)}) {
        TestBhv source(kKnow, nullptr, "Scan");
        source.exitLink->setTarget(target, 2);
        const std::string record = recordOf(source);
        for (bool present : {true, false}) {
            EntRep other;
            other.copyName("Tank", 0);
            // The target exists only in the fixture's entity. The other one is empty and named
            // Tank, because the log message must name the entity that lacks the target.
            EntRep& owner = present ? entity : other;
            GuiLogCapture log;
            // Hidden first so that a box left open by an earlier round does not affect the count
            // of boxes shown, which must rise by exactly one.
            WarnBox::hide();
            const int shownBefore = pane_.shown;
            TestBhv* read = readInto(owner, record);
            ASSERT_NE(read, nullptr);
            read->link(&owner);
            if (present) {
                EXPECT_EQ(read->exitLink->target, target);
                EXPECT_EQ(read->exitLink->targetAnchor, 2);
                EXPECT_EQ(log.text(), "");
            } else {
                EXPECT_EQ(read->exitLink->target, nullptr);
                EXPECT_EQ(read->hitPart, 11);
                EXPECT_EQ(log.text(), "Cannot link Behavior <Scan> of <Tank>!!\n");
                EXPECT_EQ(pane_.shown, shownBefore + 1);
                EXPECT_EQ(recordOf(*read), record) << "the target keeps its name";
            }
            // Takes the behaviour out before the next round, so the fixture's entity again holds
            // Next alone and the local one is emptied before it goes out of scope.
            owner.removeBhv(read, MDELETE);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Groups

TEST_F(BehaviourTest, LeavingAGroupRenamesPastTheNamesOfTheLevelAbove)
{
    TestBhv* group = attach(kKnow, "G");
    struct Case { const char* name; const char* named; };
    // A name taken on the level above gets a number at its end, and a number already there is
    // counted up: Alpha gives Alpha2 and Beta9 gives Beta10. A name made of digits alone stays as
    // it is even when taken, and Solo has no rival at all.
    for (const Case& c : {Case{"Alpha", "Alpha2"}, Case{"Beta9", "Beta10"}, Case{"123", "123"}, Case{"Solo", "Solo"}}) {
        if (std::string(c.name) != "Solo")
            attach(kKnow, c.name);
        TestBhv* member = attach(kKnow, c.name);
        group->add(member);
        EXPECT_EQ(member->leaveGroup(), 1);
        EXPECT_STREQ(member->name, c.named);
        EXPECT_EQ(member->parentGroup, nullptr);
        // A second call finds no group to leave and reports 0, which also shows that the first
        // call cleared the link.
        EXPECT_EQ(member->leaveGroup(), 0);
    }
}

TEST_F(BehaviourTest, FoldersFollowTheGroupPath)
{
    TestBhv* outer = attach(kKnow, "F");
    TestBhv* inner = attach(kKnow, "G");
    TestBhv* member = attach(kKnow, "M");
    // Turns a behaviour without members into a group, so an empty group is possible before
    // anything is added to it.
    outer->makeGroup();
    outer->add(inner);
    inner->add(member);
    EXPECT_STREQ(outer->folder, "F");
    // A group's folder includes its own name, while a plain behaviour takes the folder of the
    // group it is in. That is why G and its member M both have "F:G".
    EXPECT_STREQ(inner->folder, "F:G");
    EXPECT_STREQ(member->folder, "F:G");
    ASSERT_EQ(member->leaveGroup(), 1);
    // Leaving climbs a single level: M moves from G to F and not to the top.
    EXPECT_EQ(member->parentGroup, outer);
    EXPECT_STREQ(member->folder, "F");
    inner->ungroup();
    EXPECT_FALSE(inner->isGroup());
    // No longer a group, G drops its own name from the path and keeps only that of its parent.
    EXPECT_STREQ(inner->folder, "F");
}

TEST_F(BehaviourTest, ShownAndDisabledFollowTheGroups)
{
    TestBhv* group = attach(kKnow, "G");
    TestBhv* member = attach(kKnow, "M");
    group->add(member);
    // With no group open the top level is what is shown, so the group is visible and its member is
    // not until the group is opened.
    EXPECT_EQ(group->isShown(), 1);
    EXPECT_EQ(member->isShown(), 0);
    entity.setOpen(kKnow, group);
    EXPECT_EQ(member->isShown(), 1);
    EXPECT_EQ(member->isDisabled(), 0);
    // Only the group's flag is set. The member's own flag stays 0, so isDisabled has to look at
    // the groups around it.
    group->disabled = 1;
    EXPECT_EQ(member->isDisabled(), 1);
    EXPECT_EQ(member->isEnabled(), 0);
}

TEST_F(BehaviourTest, DeletingAGroupDeletesItsMembersThroughTheEntity)
{
    TestBhv* outer = attach(kKnow, "F");
    TestBhv* inner = attach(kKnow, "G");
    TestBhv* member = attach(kKnow, "M");
    TestBhv* other = attach(kKnow, "Other");
    outer->add(inner);
    inner->add(member);
    other->exitLink->setTarget(member, 1);
    entity.setOpen(kKnow, inner);
    // Removing the outermost group must reach M two levels down. It must also clear what pointed
    // into the removed part from outside: the exit target of the remaining behaviour and the
    // entity's open group.
    entity.removeBhv(outer, MDELETE);
    ASSERT_EQ(entity.knowledge.nbElem(), 1);
    EXPECT_EQ(entity.knowledge[0], other);
    EXPECT_EQ(other->exitLink->target, nullptr);
    EXPECT_EQ(entity.getOpenBhv(kKnow), nullptr);
}

TEST_F(BehaviourTest, CopyOfAGroupHoldsCopiesAndAHistoryOfItsOwn)
{
    TestBhv* group = attach(kKnow, "G");
    TestBhv* member = attach(kKnow, "M");
    TestBhv* outer = attach(kKnow, "F");
    outer->add(group);
    group->add(member);
    const RuntimeMsg record = monitorRecord("G", kKnow, 1);
    group->addMonitorRecord(&record);
    std::unique_ptr<TestBhv> copy(group->clone());
    // A copy gets no id of its own until newId is called, and it does not join the group of its
    // original.
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->parentGroup, nullptr);
    EXPECT_TRUE(copy->monitorRecords.empty());
    EXPECT_EQ(group->monitorRecords.size(), 1u);
    ASSERT_EQ(copy->members->nbElem(), 1);
    // The copied member is on no entity list, so the test takes ownership of it. Declared after
    // the copy, it is destroyed first.
    std::unique_ptr<BaseBhv> copiedMember((*copy->members)[0]);
    EXPECT_NE(copiedMember.get(), member);
    EXPECT_EQ(copiedMember->parentGroup, copy.get());
    EXPECT_STREQ(copiedMember->name, "M");
    EXPECT_EQ(copy->reaction.owner, copy.get());
}

// ---------------------------------------------------------------------------------------
// Run time

TEST_F(BehaviourTest, HistoryStartsOverWhenFull)
{
    TestBhv* behaviour = attach(kKnow, "Scan");
    for (int code = 1; code <= 21; ++code) {
        const RuntimeMsg record = monitorRecord("Scan", kKnow, code);
        behaviour->addMonitorRecord(&record);
    }
    // The history is emptied before the 21st record goes in, so that record is the only one left.
    ASSERT_EQ(behaviour->monitorRecords.size(), 1u);
    EXPECT_EQ(behaviour->monitorRecords[0].code, 21);
}

TEST_F(BehaviourTest, ReplayGoesToTheDefinitionAndRemovesWhatItReplayed)
{
    struct Case { int n; int stored; std::vector<int> left; };
    // A negative count takes the newest records and a positive one the oldest: from 1, 2, 3 a
    // count of -1 leaves 1, 2 and a count of 1 leaves 2, 3. Asking for three of two stored records
    // takes both, and 0 replays nothing.
    const Case cases[] = {{-3, 2, {}}, {-1, 3, {1, 2}}, {1, 3, {2, 3}}, {0, 2, {1, 2}}};
    for (const Case& c : cases) {
        TestBhv definition(kKnow, nullptr, "Def");
        TestBhv* behaviour = attach(kKnow, "Scan");
        behaviour->definition = &definition;
        for (int i = 1; i <= c.stored; ++i) {
            // The record bears the definition's name, since the definition is what receives it on
            // replay and a record is matched against the name of its receiver.
            const RuntimeMsg record = monitorRecord("Def", kKnow, i);
            behaviour->addMonitorRecord(&record);
        }
        behaviour->replayMonitor(c.n);
        std::vector<int> left;
        for (const RuntimeMsg& record : behaviour->monitorRecords)
            left.push_back(record.code);
        EXPECT_EQ(left, c.left) << c.n;
        EXPECT_EQ(definition.highlight > 0, c.n != 0) << c.n;
        // The behaviour points at a definition local to this round, so it has to go before that
        // definition does.
        entity.removeBhv(behaviour, MDELETE);
    }
}

TEST_F(BehaviourTest, MonitorRecordsHighlightTheBehaviourItsPointsAndItsGroup)
{
    const auto length = static_cast<int16_t>(programPreferences().highlightFade);
    TestBhv* group = attach(kKnow, "G");
    TestBhv* behaviour = attach(kKnow, "Scan");
    group->add(behaviour);
    behaviour->addPoint(new PointRep(0, 0, kEntryPoint, behaviour));

    RuntimeMsg atEntry = monitorRecord("Scan", kEntryPoint, 704);
    // For a record of a point, rtEnter returns the code and lights the point, leaving the
    // behaviour itself dark. Once a second name is set the node lies deeper inside, so the
    // behaviour lights up instead and the result is 0.
    EXPECT_EQ(behaviour->rtEnter(&atEntry), 704);
    EXPECT_EQ(behaviour->entry->highlight, length);
    EXPECT_EQ(behaviour->highlight, 0);
    atEntry.setSecondName("Inner");
    EXPECT_EQ(behaviour->rtEnter(&atEntry), 0) << "a node inside the definition";
    EXPECT_EQ(behaviour->highlight, length);

    const RuntimeMsg waiting = monitorRecord("Scan", kKnow, 7);
    // For a record of the behaviour itself, rtEnter returns 0, marks it as waiting and lights the
    // enclosing group too.
    EXPECT_EQ(behaviour->rtEnter(&waiting), 0);
    EXPECT_EQ(behaviour->waiting, 1);
    EXPECT_EQ(group->highlight, length);
    const RuntimeMsg other = monitorRecord("Other", kKnow, 7);
    EXPECT_EQ(behaviour->rtEnter(&other), 0);

    // Set by hand to show that leaving clears it. Leaving also takes the highlight one step below
    // its full length, for the group as well, which lets the fading begin.
    behaviour->frozen = 1;
    EXPECT_EQ(behaviour->rtLeave(&waiting), 7);
    EXPECT_EQ(behaviour->highlight, length - 1);
    EXPECT_EQ(group->highlight, length - 1);
    EXPECT_EQ(behaviour->frozen, 0);
    const RuntimeMsg leaveEntry = monitorRecord("Elsewhere", kEntryPoint, 3);
    EXPECT_EQ(behaviour->rtLeave(&leaveEntry), 3);
    EXPECT_EQ(behaviour->entry->highlight, length - 1) << "whatever node the record names";
}

// ---------------------------------------------------------------------------------------
// The entity's lookups

TEST_F(BehaviourTest, EntityFindsBehavioursAndLabels)
{
    TestBhv* scan = attach(kKnow, "Scan");
    TestBhv* move = attach(kLogic, "Move");
    auto* note = new TextRep();
    note->setName("Note");
    note->setFolder("F");
    note->newId();
    entity.knowLabels.add(note);

    EXPECT_EQ(entity.find(kKnow, "Scan", nullptr, nullptr), scan);
    // The last argument is an object to pass over, so a behaviour can look for others of its name
    // without finding itself. The folder before it restricts the search only when it is not null.
    EXPECT_EQ(entity.find(kKnow, "Scan", nullptr, scan), nullptr);
    EXPECT_EQ(entity.find(kLogic, "Scan", nullptr, nullptr), nullptr);
    EXPECT_EQ(entity.find(kLogic, "Move", nullptr, nullptr), move);
    EXPECT_EQ(entity.find(TextRep::kType, "Note", nullptr, nullptr), note);
    EXPECT_EQ(entity.find(TextRep::kType, "Note", "F", nullptr), note);
    EXPECT_EQ(entity.find(TextRep::kType, "Note", "G", nullptr), nullptr);
    EXPECT_EQ(entity.find(TextRep::kType, "Note", nullptr, note), nullptr);
    EXPECT_EQ(entity.find(28, "Scan", nullptr, nullptr), nullptr);

    EXPECT_EQ(entity.findById(kKnow, scan->id), scan);
    // Ids are looked up within the given kind, so the right id with the wrong kind finds nothing.
    EXPECT_EQ(entity.findById(kLogic, scan->id), nullptr);
    EXPECT_EQ(entity.findById(TextRep::kType, note->id), note);
}

TEST_F(BehaviourTest, EntityKeepsOneShownGroupPerKind)
{
    TestBhv* logic = attach(kLogic, "L");
    TestBhv* model = attach(BaseBhv::kModelKind, "M");
    EXPECT_EQ(entity.getOpenBhv(kAnyType), nullptr);
    entity.setOpen(BaseBhv::kModelKind, model);
    EXPECT_EQ(entity.getOpenBhv(kAnyType), model);
    entity.setOpen(kLogic, logic);
    // With a logic and a model both set as open, a search over any kind returns the logic,
    // although alone the model was found too.
    EXPECT_EQ(entity.getOpenBhv(kAnyType), logic);
    EXPECT_EQ(entity.getOpenBhv(kKnow), nullptr);
    EXPECT_EQ(entity.isOpen(kLogic, logic), 1);
    EXPECT_EQ(entity.isOpen(kKnow, logic), 0);
    // isOpen wants the exact kind: kAnyType does not stand for all kinds here, unlike in
    // getOpenBhv. A null behaviour under an unlisted kind does not count as open either.
    EXPECT_EQ(entity.isOpen(kAnyType, logic), 0);
    EXPECT_EQ(entity.isOpen(28, nullptr), 0);
}
