/*
 * Checks the two list classes that hold diagram objects. BaseList is reached through TestList,
 * which supplies the lookup and the member list, for choosing free names and for the lock line and
 * list file; GfxObjList is used directly for broadcasts, removal, sorting, lookups, saving and
 * cloning. Members mostly live in Owned or on the stack, and a list must not delete them unless a
 * removal asks for it. SpyList joins three spies to one log, so the order in which members are
 * called can be compared as text.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Files.h"
#include "database/BaseList.h"
#include "database/GfxObjList.h"
#include "database/TypeIds.h"
#include "DiagramKinds.h"
#include "model/behaviour/PointRep.h"
#include "TestSupport.h"

namespace {

// A list of one kind, finding its members by name (in a folder when one is given).
class TestList final : public BaseList {
public:
    // A null folder searches all members; otherwise only those filed in that folder count, so a
    // name may repeat in another folder. The call is counted for the test that limits lookups.
    BaseObj* find(const char* text, const char* folder) override
    {
        ++finds;
        return folder ? members.findByName(text, folder) : members.find(kAnyType, text);
    }
    GfxObjList* getList() override { return &members; }

    GfxObjList members{"TestList"};
    int finds = 0;
};

// Members owned by the test, deleted with it.
class Owned {
public:
    PlainObj* make(const char* text, int type = 5)
    {
        // Each object has its own allocation, so the returned pointers stay valid when the vector
        // grows.
        objects.push_back(std::make_unique<PlainObj>(type, text));
        return objects.back().get();
    }
    std::vector<std::unique_ptr<PlainObj>> objects;
};

TEST(BaseListNames, NewNamesNumberTheProposalPastTheMembers)
{
    struct Case {
        std::vector<const char*> members;
        const char* proposal;
        const char* folder;
        const char* name;
    };
    // Numbering starts after the proposal's own number and moves on past names that are taken:
    // "Ent9" goes to 10 and 11, finds both, and gives "Ent12". A proposal without a number starts
    // at 1. A numbered proposal moves on even when it is free itself: "Task4" gives "Task5".
    const Case cases[] = {
        {{}, "Lgk", nullptr, "Lgk1"},
        {{"Lgk1"}, "Lgk", nullptr, "Lgk2"},
        {{"Ent10", "Ent11"}, "Ent9", nullptr, "Ent12"},
        {{}, "Task4", nullptr, "Task5"},
        {{"Task5"}, "Task4", "", "Task6"},
        {{"Tsk1"}, "Tsk", "g2", "Tsk1"},   // Tsk1 is filed at the top, not in g2
        {{"V1.5"}, "V1.4", nullptr, "V2"},  // the number ends at the '.'
        {{"Ent9"}, "Ent9", nullptr, "Ent10"},
    };
    for (const Case& c : cases) {
        TestList list;
        Owned owned;
        for (const char* text : c.members)
            list.members.add(owned.make(text));
        EXPECT_STREQ(list.newName(c.proposal, c.folder), c.name) << c.proposal;
    }
    TestList list;
    EXPECT_STREQ(list.newName("", nullptr), "");
    EXPECT_EQ(list.newName(nullptr, nullptr), nullptr);
}

TEST(BaseListNames, TheStemIsCutSoThatTheNumberFitsInAName)
{
    const std::string stem(79, 's');
    const std::string cut1 = stem.substr(0, 78);
    const std::string cut2 = stem.substr(0, 77);
    struct Case {
        std::vector<std::string> members;
        std::string proposal;
        std::string name;
    };
    // A name holds 79 characters, and the digits take their place from the stem. In the third row
    // 9 is taken, so the counter needs two digits and the stem goes from 78 characters to 77. The
    // fourth proposal is 80 characters long; 10 is taken in its shortened form, which leaves 11.
    const Case cases[] = {
        {{stem}, stem, cut1 + "1"},
        {{stem, cut1 + "1"}, stem, cut1 + "2"},
        {{cut1 + "9"}, cut1 + "8", cut2 + "10"},
        {{cut2 + "10", cut1 + "9"}, stem + "9", cut2 + "11"},
        {{}, "Ent2147483647", "Ent2147483647"},  // no counter beyond the largest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposal);
        TestList list;
        Owned owned;
        for (const std::string& text : c.members)
            list.members.add(owned.make(text.c_str()));
        const char* name = list.newName(c.proposal.c_str(), nullptr);
        EXPECT_EQ(name, c.name);
        EXPECT_LE(std::strlen(name), 79u);
        for (const std::string& text : c.members)
            EXPECT_NE(name, text);
    }
}

TEST(BaseListNames, AnIdNameKeepsItsWholeId)
{
    const std::string stem(79, 's');
    char name[Root::kNameSize];
    BaseList::idName(name, stem.c_str(), 123);
    // The stem gives way, not the id: 75 characters and the four of "_123" make 79.
    EXPECT_EQ(std::string(name), stem.substr(0, 75) + "_123");
    // The smallest int is written as a difference because 2147483648 alone does not fit an int.
    BaseList::idName(name, "Patrol", -2147483647 - 1);
    EXPECT_STREQ(name, "Patrol_-2147483648");
}

// A name of digits alone is a stem that ends in a digit: "0" numbers as "01", "02" and so on.
TEST(BaseListNames, AFreeNameIsFoundWithoutAScanPerCandidate)
{
    for (const std::string stem : {"Lgk", "0"}) {
        SCOPED_TRACE(stem);
        TestList list;
        Owned owned;
        for (int i = 1; i <= 500; ++i)
            list.members.add(owned.make((stem + std::to_string(i)).c_str()));
        list.finds = 0;
        EXPECT_EQ(list.newName(stem.c_str(), nullptr), stem + "501");
        // One lookup in all: asking for each candidate in turn would take 501.
        EXPECT_EQ(list.finds, 1);
    }
}

TEST(BaseListFile, TheLockLineFromItsVersionAndTheListFile)
{
    TestList list;
    list.locked = 1;
    EXPECT_EQ(written([&](FILE* f) { list.save(f); }), "1\n");
    // Version 73 reads the lock line and 72 leaves it for the next reader, so the number that
    // follows is 7 in one case and 1 in the other.
    for (auto [version, locked] : {std::pair{73, 1}, std::pair{72, 0}}) {
        FileOf file("1\n7\n");
        TestList loaded;
        loaded.aux = 3;
        loaded.fileTime = 9;
        ASSERT_EQ(loaded.load(file, version), 1);
        EXPECT_EQ(loaded.locked, locked) << version;
        EXPECT_EQ(loaded.aux, 0);
        EXPECT_EQ(loaded.fileTime, 0);
        int next = 0;
        ASSERT_EQ(std::fscanf(file, "%d", &next), 1);
        EXPECT_EQ(next, locked ? 7 : 1);
    }

    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char pattern[] = "/tmp/brx_listfile_XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/logics.db";
    std::fclose(std::fopen(path.c_str(), "w"));
    setReadOnly(path.c_str());
    // The time of the file as the open found it: the write's truncation may fall in a later second.
    const time_t found = fileAge(path.c_str());
    // The file was made read-only above; opening it for writing lifts that, keeps locked at 1 and
    // remembers path and time.
    FILE* file = list.openFile("w", dir.c_str(), "logics.db");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(list.locked, 1);
    EXPECT_EQ(std::string(list.path), path);
    EXPECT_EQ(list.fileTime, found);
    EXPECT_FALSE(isReadOnly(path.c_str()));
    list.locked = 0;
    // The lock exists twice, as a flag and as the read-only state of the file at path, and
    // toggling changes both.
    list.toggleLock();
    EXPECT_EQ(list.locked, 1);
    EXPECT_TRUE(isReadOnly(path.c_str()));
    // Without a folder nothing is opened, and the path of the earlier open is forgotten.
    EXPECT_EQ(list.openFile("r", nullptr, "logics.db"), nullptr);
    EXPECT_EQ(list.path, nullptr);
    std::filesystem::remove_all(dir);
}

// Three spies A, B, C in that order.
struct SpyList {
    SpyList() : a("A", &log), b("B", &log), c("C", &log)
    {
        for (SpyObj* spy : {&a, &b, &c})
            list.add(spy);
    }
    // Declared before the spies, which keep a pointer to it. Because of that pointer, the spies of
    // a copied SpyList would still write to the old log.
    std::vector<std::string> log;
    SpyObj a, b, c;
    GfxObjList list;
};

TEST(GfxObjListBroadcast, EachOperationReachesTheMembersInItsOrder)
{
    struct Case {
        const char* what;
        std::function<void(SpyList&)> setUp;
        std::function<void(SpyList&)> run;
        std::vector<std::string> calls;
    };
    // Hit tests run from the last member down and end at the first hit, so B wins over A when both
    // are hit. A member filtered out by type is not even asked, whereas an excepted one is asked
    // and its hit is passed over. checkErrors and findById also end at the first answer.
    const Case cases[] = {
        {"draw in list order", {}, [](SpyList& s) { s.list.draw(nullptr, 0); },
         {"draw A", "draw B", "draw C"}},
        {"generate in list order", {}, [](SpyList& s) { s.list.generate(nullptr, 1); },
         {"generate A", "generate B", "generate C"}},
        {"attach", {}, [](SpyList& s) { s.list.attachAll(); }, {"runStart A", "runStart B", "runStart C"}},
        {"fade", {}, [](SpyList& s) { s.list.fadeAll(); }, {"fade A", "fade B", "fade C"}},
        {"hit tests from the last down", {}, [](SpyList& s) { EXPECT_EQ(s.list.pointedBy(1, 1, 0), nullptr); },
         {"pointedBy C", "pointedBy B", "pointedBy A"}},
        {"a hit stops the test", [](SpyList& s) { s.a.hits = s.b.hits = true; },
         [](SpyList& s) { EXPECT_EQ(s.list.pointedBy(1, 1, 0), &s.b); }, {"pointedBy C", "pointedBy B"}},
        {"filtered hit tests", [](SpyList& s) { s.c.hits = true; },
         [](SpyList& s) { EXPECT_EQ(s.list.pointedByExcept(1, 1, 0, &s.c), nullptr); },
         {"pointedBy C", "pointedBy B", "pointedBy A"}},
        {"type filter", [](SpyList& s) { s.c.hits = true; s.c.type = 6; },
         [](SpyList& s) { EXPECT_EQ(s.list.pointedByType(1, 1, 0, 5), nullptr); },
         {"pointedBy B", "pointedBy A"}},
        {"first error", [](SpyList& s) { s.b.message = "B broken"; s.c.message = "C broken"; },
         [](SpyList& s) { EXPECT_STREQ(s.list.checkErrors(), "B broken"); }, {"checkErrors A", "checkErrors B"}},
        {"no error", {}, [](SpyList& s) { EXPECT_EQ(s.list.checkErrors(), nullptr); },
         {"checkErrors A", "checkErrors B", "checkErrors C"}},
        {"first id", [](SpyList& s) { s.b.id = 7; s.c.id = 7; },
         [](SpyList& s) { EXPECT_EQ(s.list.findById(5, 7), &s.b); }, {"findById A", "findById B"}},
        {"translate all", {}, [](SpyList& s) { s.list.translate(1, 1, 1112); },
         {"translate A", "translate B", "translate C"}},
        {"translate the selected", [](SpyList& s) { s.b.selected = 1; },
         [](SpyList& s) { s.list.translate(1, 1, 1111); }, {"translate B"}},
        {"translate by another filter", [](SpyList& s) { s.b.selected = 1; },
         [](SpyList& s) { s.list.translate(1, 1, 5); }, {}},
    };
    for (const Case& c : cases) {
        SpyList spies;
        // Rows without a set-up hold an empty function, and calling that would throw.
        if (c.setUp)
            c.setUp(spies);
        c.run(spies);
        EXPECT_EQ(spies.log, c.calls) << c.what;
    }
}

// Counts its deletions.
class Counted final : public PlainObj {
public:
    explicit Counted(int* deletions) : PlainObj(5, "Counted"), deleted(deletions) {}
    ~Counted() override { ++*deleted; }
    int* deleted;
};

TEST(GfxObjListRemove, EveryOccurrenceGoesAndTheObjectIsDeletedOnce)
{
    int deletions = 0;
    auto* twice = new Counted(&deletions);
    twice->setFolder("g1");
    PlainObj other(5, "Other");
    GfxObjList list;
    list.addElem(twice, MULTIPLE);
    list.add(&other);
    list.addElem(twice, MULTIPLE);
    // The result counts places, not objects: two places go, and the object is deleted once.
    EXPECT_EQ(list.remove(twice, MDELETE), 2);
    EXPECT_EQ(list.nbElem(), 1);
    EXPECT_EQ(list[0], &other);
    EXPECT_EQ(deletions, 1);
    // The object is gone by now, so remove may only compare the address and must not look into it.
    EXPECT_EQ(list.remove(twice, MDELETE), 0);  // no longer a member: left alone

    auto* kept = new Counted(&deletions);
    list.add(kept);
    EXPECT_EQ(list.remove(kept, -1), 1);  // the list keeps its members
    EXPECT_EQ(deletions, 1);
    list.add(kept);
    // A place outside the list gives 0 and changes nothing; the list still holds other at 0 and
    // kept at 1.
    EXPECT_EQ(list.removeAt(5, MDELETE), 0);
    EXPECT_EQ(list.removeAt(-1, MDELETE), 0);
    EXPECT_EQ(list.nbElem(), 2);
    EXPECT_EQ(list.removeAt(1, MDELETE), 1);
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(list.nbElem(), 1);
}

TEST(GfxObjListSort, NamesFollowTheCollationOfTheCLibrary)
{
    // The order depends on the locale, so it is fixed here, for the whole process. In "C" capitals
    // come before the underscore and the underscore before small letters.
    std::setlocale(LC_COLLATE, "C");
    Owned owned;
    GfxObjList list;
    for (const char* text : {"beta", "Alpha", "same", "alpha", "Beta", "_x", "B", "same"})
        list.add(owned.make(text));
    list[2]->id = 1;
    list[7]->id = 2;
    list.sortByName();
    std::vector<std::string> names;
    for (BaseObj* member : list)
        names.push_back(member->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "B", "Beta", "_x", "alpha", "beta", "same", "same"}));
    EXPECT_EQ(list[6]->id, 1);
    EXPECT_EQ(list[7]->id, 2);
}

// Members out of order anywhere are sorted; equal names keep their order, and a list in order
// keeps every member where it is.
TEST(GfxObjListSort, OnlyAListOutOfOrderSomewhereIsReordered)
{
    std::setlocale(LC_COLLATE, "C");
    struct Row {
        std::vector<const char*> names;
        std::vector<int> order;  // the places the members held, in the order sorted
    };
    // For y, x, x the two equal names keep their order and move ahead of y, so the former places
    // read 1, 2, 0.
    const Row rows[] = {
        {{"a", "b", "c"}, {0, 1, 2}},
        {{"b", "a", "c", "d"}, {1, 0, 2, 3}},
        {{"a", "b", "d", "c"}, {0, 1, 3, 2}},
        {{"a", "c", "b", "d"}, {0, 2, 1, 3}},
        {{"x", "x", "y"}, {0, 1, 2}},
        {{"y", "x", "x"}, {1, 2, 0}},
    };
    for (const Row& row : rows) {
        Owned owned;
        GfxObjList list;
        for (const char* text : row.names)
            list.add(owned.make(text));
        for (int i = 0; i < list.nbElem(); ++i)
            list[i]->id = i;
        list.sortByName();
        std::vector<int> order;
        for (BaseObj* member : list)
            order.push_back(member->id);
        EXPECT_EQ(order, row.order) << row.names[0] << row.names[1];
    }
}

TEST(GfxObjListQueries, SelectionListsCountsAndLookups)
{
    GfxObjList list;
    EXPECT_EQ(list.getAll(1112), nullptr);
    EXPECT_EQ(list.getAllSelected(1112), nullptr);

    Owned owned;
    PlainObj* logic = owned.make("L", 1);
    PlainObj* task = owned.make("T", 5);
    TestState state(100, 100, "S");
    auto* entry = new PointRep(0, 0, kEntryPoint, &state);
    state.addPoint(entry);
    list.add(logic);
    list.add(task);
    list.add(&state);
    // Adding a member again returns it without a second entry.
    EXPECT_EQ(list.add(task), task);
    EXPECT_EQ(list.nbElem(), 3);

    EXPECT_EQ(list.getAll(5)->nbElem(), 2);
    EXPECT_EQ(list.getAll(1112)->nbElem(), 3);
    EXPECT_EQ(list.getAll(70), nullptr);
    EXPECT_EQ(list.hasEntryPoint(), 1);
    EXPECT_EQ(list.find(5, "S"), &state);
    EXPECT_EQ(list.find(1112, "L"), logic);
    EXPECT_EQ(list.find(5, "L"), nullptr);
    entry->id = 77;
    // The point is not a member; the search reaches it through the state that holds it.
    EXPECT_EQ(list.findById(2, 77), entry);
    EXPECT_EQ(list.findById(5, 77), entry);  // a point answers for its owner's type

    logic->select(1);
    entry->select(1);
    auto selected = list.getAllSelected(1112);
    ASSERT_NE(selected, nullptr);
    // getAllSelected also gathers points, here the entry of the state, but countSelected counts
    // members alone and so gives 1.
    ASSERT_EQ(selected->nbElem(), 2);
    EXPECT_EQ((*selected)[0], logic);
    EXPECT_EQ((*selected)[1], entry);
    EXPECT_EQ(list.getAllSelected(2)->nbElem(), 1);
    EXPECT_EQ(list.countSelected(1112), 1);
    EXPECT_EQ(list.countSelected(5), 0);
    EXPECT_EQ(list.getSelected(), logic);

    for (BaseObj* member : list)
        member->mark = 3;
    list.clearMarks();
    list.unselectAll();
    for (BaseObj* member : list) {
        EXPECT_EQ(member->mark, 0);
        EXPECT_EQ(member->selected, 0);
    }
    // unselectAll reaches the points of a member too.
    EXPECT_EQ(entry->selected, 0);
    EXPECT_EQ(list.getAllSelected(1112), nullptr);
}

TEST(GfxObjListFile, SaveWritesTheCountAndEveryMemberAndClonesCopyThem)
{
    Owned owned;
    GfxObjList list;
    for (const char* text : {"A", "B"})
        list.add(owned.make(text))->id = 1;
    EXPECT_EQ(written([&](FILE* f) { list.save(f); }),
              "2\nNULL\nA\n1\t5\n0\t0\n0\n-1\n0\n0\n0\n0\n0\n16777215\n"
              "NULL\nB\n1\t5\n0\t0\n0\n-1\n0\n0\n0\n0\n0\n16777215\n");

    GfxObjList copies;
    copies.add(owned.make("old"));
    // cloneTo replaces what the target held: "old" drops out, without being deleted, since Owned
    // still has it.
    list.cloneTo(&copies);
    ASSERT_EQ(copies.nbElem(), 2);
    EXPECT_STREQ(copies[0]->name, "A");
    EXPECT_NE(copies[0], list[0]);
    EXPECT_EQ(copies[1]->sourceId, 1);
    // The list does not own the clones, so the test deletes them.
    for (BaseObj* copy : copies)
        delete copy;
}

}  // namespace
