/*
 * Builds logics with linked items and nested groups, then checks that saving, loading and copying
 * keep every link inside the right logic. Most tests save to a string, load it into a fresh
 * object, save again and compare the bytes; after loading a logic they call resetModified and
 * fillGroups before looking at members. Comparing bytes shows that nothing was lost, while a walk
 * over the pointers shows that nothing refers to another logic. The repository tests do the same
 * for groups kept outside a logic, where the owner pointer of the group and its members is the
 * main concern.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/FormatVersion.h"
#include "database/Repository.h"
#include "database/TypeIds.h"
#include "DiagramKinds.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/GrpListRp.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkList.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/SyncRep.h"
#include "model/behaviour/TaskRep.h"
#include "TestSupport.h"
#include "tests/database/ParamFakes.h"
#include "tests/support/TestFiles.h"

namespace {

// The cast is unchecked, so it relies on newItem returning an object of the class whose kType was
// passed. Kinds without a class included here are created by number through newItem directly.
template <class Kind>
Kind* add(LogkRep& logic, int x, int y, const char* name)
{
    return static_cast<Kind*>(logic.newItem(Kind::kType, x, y, name));
}

// A logic with an item of every kind, linked, and two nested groups with members linked
// among themselves.
std::unique_ptr<LogkRep> wholeLogic()
{
    auto logic = std::make_unique<LogkRep>("Whole");
    logic->newId();
    auto* task = add<TaskRep>(*logic, 100, 100, "T1");
    BaseObj* state = logic->newItem(70, 300, 100, "S1");
    auto* action = add<ActnRep>(*logic, 500, 100, "A1");
    // Called for its effect: the action gets a delay item of its own, which is counted among the
    // members when the action sits in a group.
    action->getDelay();
    auto* choice = add<ChoiceRep>(*logic, 100, 300, "C1");
    auto* synchro = add<SyncRep>(*logic, 300, 300, "Y1");
    auto* splitter = add<SplitRep>(*logic, 500, 300, "P1");
    auto* delay = add<DelayRep>(*logic, 700, 300, "D1");
    logic->newItem(73, 700, 100, "W1");
    synchro->addInput(task);
    logic->links.newLink(logic.get(), state, 4, action, 8, "StoA");
    logic->links.newLink(logic.get(), action, 6, choice, 2, "AtoC");
    choice->yes->setTarget(splitter, 1);
    splitter->right->setTarget(delay, 1);
    synchro->exitLink->setTarget(state, 2);

    auto* outer = add<GroupRep>(*logic, 100, 500, "G1");
    // Items created from here on become members of the opened group, so the order of creation and
    // opening decides the nesting: G2 is made inside G1, and A2 inside G2.
    logic->openGroup(outer);
    auto* inside = add<TaskRep>(*logic, 100, 600, "T2");
    auto* inner = add<GroupRep>(*logic, 300, 600, "G2");
    logic->openGroup(inner);
    auto* deep = add<ActnRep>(*logic, 100, 700, "A2");
    deep->getDelay();
    auto* join = add<SyncRep>(*logic, 300, 700, "Y2");
    join->addInput(deep);
    logic->groupUp(kAnyType);
    // This exit leads from a task in G1 to a group beside it, so a link to a group, and not just
    // to a plain item, goes through the round trip.
    inside->exitLink->setTarget(inner, 2);
    return logic;
}

// Gives the saved form as a string, so that two logics can be compared byte for byte.
std::string recordOf(LogkRep& logic)
{
    return written([&](FILE* file) { logic.save(file); });
}

// Every item of the logic's lists.
std::set<const void*> itemsOf(LogkRep& logic)
{
    std::set<const void*> items;
    // The entries are stored from BaseObj pointers. Whoever casts one back must cast to BaseObj as
    // well, as the link check does, since a void pointer no longer knows its type.
    for (ItemList* list : std::initializer_list<ItemList*>{&logic.tasks, &logic.states, &logic.actions, &logic.links,
                                                            &logic.synchros, &logic.choices, &logic.splitters,
                                                            &logic.delays, &logic.watchers, &logic.groups})
        for (BaseObj* item : list->items)
            items.insert(item);
    return items;
}

// Every exit target, transition end, synchro input and group member is set and an item of
// the logic's own lists.
void expectLinkedAmongItself(LogkRep& logic, bool copied = false)
{
    const std::set<const void*> items = itemsOf(logic);
    // Fails on null as well as on an object outside the set, so callers that allow an unset
    // pointer must test for it before calling.
    auto mine = [&](const void* object, const std::string& what) {
        EXPECT_TRUE(object != nullptr && items.count(object) == 1)
            << what << " " << (object ? static_cast<const Base*>(object)->name : "none");
    };
    for (const void* entry : items) {
        auto* item = static_cast<BaseObj*>(const_cast<void*>(entry));
        EXPECT_EQ(item->ownerLogic, &logic) << item->name;
        // An exit without a target is passed over here. A target lost in loading shows up in the
        // byte comparison instead.
        if (auto* node = dynamic_cast<StateObj*>(item); node && node->exitTarget())
            mine(node->exitTarget(), std::string(item->name) + " exit");
        // A transition's copy attaches where its ends meet an anchor; it may stay loose.
        if (auto* link = dynamic_cast<LinkRep*>(item))
            for (const Base* end : {link->source, link->target})
                if (end || !copied)
                    mine(end, std::string(item->name) + " end");
        if (auto* synchro = dynamic_cast<SyncRep*>(item))
            for (BaseObj* input : synchro->inputs)
                mine(input, std::string(item->name) + " input");
        if (auto* group = dynamic_cast<GroupRep*>(item))
            for (BaseObj* member : group->members)
                mine(member, std::string(item->name) + " member");
    }
}

// The folder is a path of group names such as "G1::G2"; the empty default looks at the top level.
// The result is null when nothing matches, and callers that cast it must know the type belonging
// to the number.
BaseObj* in(LogkRep& logic, int type, const char* name, const char* folder = "")
{
    return logic.find(type, name, folder);
}

TEST(WholeLogic, SavesLoadsAndSavesTheSameBytesWithEveryLinkResolved)
{
    IdCounter ids;
    std::unique_ptr<LogkRep> logic = wholeLogic();
    const std::string bytes = recordOf(*logic);
    LogkRep back("");
    FileOf file(bytes);
    ASSERT_EQ(back.load(file, kFormatVersion), 1);
    // The groups' members are examined only after both calls, and the second save also follows
    // them.
    back.resetModified();
    back.fillGroups();
    EXPECT_EQ(recordOf(back), bytes);
    // The pointer walk only sees items that exist, so the count is compared too.
    EXPECT_EQ(back.count(kAnyType), logic->count(kAnyType));
    expectLinkedAmongItself(back);

    auto* outer = static_cast<GroupRep*>(in(back, 7, "G1"));
    auto* inner = static_cast<GroupRep*>(in(back, 7, "G2", "G1"));
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    // T2 and G2 only: what lies inside G2 counts as a member of G2, not of G1.
    EXPECT_EQ(outer->members.nbElem(), 2);
    EXPECT_EQ(inner->members.nbElem(), 3) << "the action, its delay and the synchro";
    auto* task = static_cast<TaskRep*>(in(back, 5, "T1"));
    EXPECT_EQ(static_cast<SyncRep*>(in(back, 10, "Y1"))->inputs[0], task);
    EXPECT_EQ(static_cast<TaskRep*>(in(back, 5, "T2", "G1"))->exitTarget(), inner);
    // Y2 and A2 both lie two levels down, so the input has to be resolved within the nested
    // folder.
    EXPECT_EQ(static_cast<SyncRep*>(in(back, 10, "Y2", "G1::G2"))->inputs[0], in(back, 6, "A2", "G1::G2"));
}

TEST(WholeLogic, ANameInTwoFoldersResolvesInItsOwnAndFindFollowsLaterRenames)
{
    IdCounter ids;
    LogkRep logic("Twins");
    // Both levels get a synchro Y fed by a task T. If inputs were resolved by name alone, one of
    // the two synchros would end up with the other's task.
    auto* top = add<SyncRep>(logic, 300, 100, "Y");
    top->addInput(add<TaskRep>(logic, 100, 100, "T"));
    logic.openGroup(add<GroupRep>(logic, 100, 300, "G1"));
    auto* nested = add<SyncRep>(logic, 300, 400, "Y");
    nested->addInput(add<TaskRep>(logic, 100, 400, "T"));
    logic.groupUp(kAnyType);
    LogkRep back("");
    FileOf file(recordOf(logic));
    ASSERT_EQ(back.load(file, kFormatVersion), 1);
    back.resetModified();
    back.fillGroups();

    BaseObj* topTask = in(back, 5, "T");
    BaseObj* nestedTask = in(back, 5, "T", "G1");
    ASSERT_NE(topTask, nullptr);
    ASSERT_NE(nestedTask, nullptr);
    // Guards the checks below: were both lookups to give the same object, the inputs could look
    // right without being so.
    EXPECT_NE(topTask, nestedTask);
    EXPECT_EQ(static_cast<SyncRep*>(in(back, 10, "Y"))->inputs[0], topTask);
    EXPECT_EQ(static_cast<SyncRep*>(in(back, 10, "Y", "G1"))->inputs[0], nestedTask);
    EXPECT_EQ(static_cast<GroupRep*>(in(back, 7, "G1"))->members.nbElem(), 2);

    topTask->setName("U");
    EXPECT_EQ(in(back, 5, "U"), topTask);
    // The T inside G1 still exists, so the null result shows two things: the old name is gone, and
    // a lookup without a folder does not reach into groups.
    EXPECT_EQ(in(back, 5, "T"), nullptr);
}

TEST(WholeLogic, OwnFileAndInlineListsGiveTheSameBytesAgain)
{
    IdCounter ids;
    TempDir dir;
    for (bool ownFile : {false, true}) {
        SCOPED_TRACE(ownFile ? "own file" : "inline");
        // A null folder keeps the logics inside the catalog; with a folder, the logic goes to a
        // file named after it, Whole.lgk.
        const char* folder = ownFile ? dir.path().c_str() : nullptr;
        LogkList list;
        // The unique_ptr gives the logic up here, since the list holds it from now on.
        list.addLogic(wholeLogic().release());
        const std::string catalog = written([&](FILE* f) { list.save(f, folder); });
        // Read before the list is saved a second time: that save writes to the same path, and the
        // old bytes would be gone by then.
        const std::string logicFile = ownFile ? fileBytes(dir.file("Whole.lgk")) : std::string();
        LogkList back;
        FileOf file(catalog);
        ASSERT_EQ(back.load(file, kFormatVersion, folder), 1);
        back.resetModified();
        back.fillGroups();
        EXPECT_EQ(written([&](FILE* f) { back.save(f, folder); }), catalog);
        if (ownFile) {
            EXPECT_FALSE(logicFile.empty());
            EXPECT_EQ(fileBytes(dir.file("Whole.lgk")), logicFile);
        }
        // The list was given a single logic, so the first member is the one to check.
        auto* read = static_cast<LogkRep*>(back.members[0]);
        expectLinkedAmongItself(*read);
    }
}

TEST(WholeLogic, ACopyIsLinkedOnlyAmongItsOwnItems)
{
    IdCounter ids;
    std::unique_ptr<LogkRep> logic = wholeLogic();
    CanvasRecorder canvas;
    logic->draw(&canvas, 1);  // lays the transitions out: their copies attach by their ends
    // Taken from the source so that the copy's items can be checked against it: equal counts and
    // no shared address mean that each item was duplicated, not borrowed.
    const std::set<const void*> source = itemsOf(*logic);
    LogkRep copy(logic.get());
    EXPECT_EQ(copy.count(kAnyType), logic->count(kAnyType));
    // Passing true lets a copied transition have a null end; an end that is set must still belong
    // to the copy.
    expectLinkedAmongItself(copy, true);
    for (const void* item : itemsOf(copy))
        EXPECT_EQ(source.count(item), 0u);
    // Looking up by name and folder and looking up by path must reach the same copied group.
    EXPECT_EQ(in(copy, 7, "G2", "G1"), copy.groups.findByPath("G1::G2"));
}

// A group G1 holding a task and a group G2 with an action, copied as the repository keeps it.
struct RepGroup {
    RepGroup()
    {
        auto* outer = add<GroupRep>(logic, 100, 100, "G1");
        logic.openGroup(outer);
        add<TaskRep>(logic, 100, 200, "T1");
        auto* inner = add<GroupRep>(logic, 300, 200, "G2");
        logic.openGroup(inner);
        add<ActnRep>(logic, 100, 300, "A1")->getDelay();
        logic.groupUp(kAnyType);
        source = outer;
    }

    IdCounter ids;
    LogkRep logic{"L1"};
    // Points into the logic above and is not owned here, so it is valid only as long as this
    // fixture lives; tests clone it or pass it to a repository.
    GroupRep* source;
};

TEST(RepositoryGroups, SaveLoadSaveGivesTheSameBytesAndOwnersStay)
{
    RepGroup g;
    GrpListRp list;
    auto* kept = g.source->clone();
    // The clone gets a known owner first, so that the checks after the save can tell whether
    // saving left it in place.
    kept->setOwner(&g.logic, kAnyType);
    list.add(kept);
    const std::string bytes = written([&](FILE* f) { list.save(f); });
    // The record is written under a name ending in _tmp, not under that of the logic owning the
    // group.
    EXPECT_NE(bytes.find("_tmp\n"), std::string::npos);
    EXPECT_EQ(kept->ownerLogic, &g.logic) << "the owner it had";
    EXPECT_EQ(kept->members[0]->ownerLogic, &g.logic);

    GrpListRp back;
    FileOf file(bytes);
    ASSERT_EQ(back.load(file, kFormatVersion), 1);
    ASSERT_EQ(back.items.nbElem(), 1);
    GroupRep* read = back.find("G1");
    ASSERT_NE(read, nullptr);
    // A group read from a record belongs to no logic until somebody gives it an owner.
    EXPECT_EQ(read->ownerLogic, nullptr);
    ASSERT_EQ(read->members.nbElem(), 2);
    EXPECT_EQ(written([&](FILE* f) { back.save(f); }), bytes);
    EXPECT_EQ(back.find("G2"), nullptr) << "only the top-level group of a record";
}

TEST(RepositoryGroups, ARecordKeepsItsFirstTopLevelGroupAndDeletesTheRest)
{
    RepGroup g;
    add<TaskRep>(g.logic, 500, 100, "Loose");
    add<GroupRep>(g.logic, 500, 300, "Z9");
    // A repository list is a count followed by records in the form of a saved logic. Here a single
    // record holds three top-level items: G1, the task Loose and the group Z9.
    const std::string bytes = "1\n" + recordOf(g.logic);
    GrpListRp list;
    FileOf file(bytes);
    ASSERT_EQ(list.load(file, kFormatVersion), 1);
    ASSERT_EQ(list.items.nbElem(), 1);
    GroupRep* kept = list.find("G1");
    ASSERT_NE(kept, nullptr);
    // T1 and G2, as in the source: dropping the other top-level items leaves the kept group's
    // members alone.
    EXPECT_EQ(kept->members.nbElem(), 2);
    EXPECT_EQ(kept->ownerLogic, nullptr) << "nothing points at the temporary logic";

    GrpListRp broken;
    // Half of the bytes end the record in the middle. The load reports 0 and the list stays empty,
    // with no partly read group in it.
    FileOf cut(bytes.substr(0, bytes.size() / 2));
    EXPECT_EQ(broken.load(cut, kFormatVersion), 0);
    EXPECT_EQ(broken.items.nbElem(), 0);
}

TEST(RepositoryGroups, RemoveDeletesEveryGroupOfTheName)
{
    RepGroup g;
    GrpListRp list;
    // Two groups of one name are allowed in the list, and a single remove must take out both.
    for (int i = 0; i < 2; ++i)
        list.add(g.source->clone());
    auto* other = new GroupRep(0, 0, "Other");
    list.add(other);
    list.remove("G1");
    ASSERT_EQ(list.items.nbElem(), 1);
    // The same pointer comes back, so the list keeps the object it was given and makes no copy.
    EXPECT_EQ(list.find("Other"), other);
    EXPECT_EQ(list.find("G1"), nullptr);
}

TEST(RepositoryGroups, AnAddedGroupOutlivesTheLogicItCameFrom)
{
    ShownMessages messages;
    Repository repo;
    {
        // The fixture and its logic are destroyed at the end of this block, so a member still
        // referring to them would be left dangling. The checks below therefore run after it.
        RepGroup g;
        repo.add(g.source);
    }
    auto* group = dynamic_cast<GroupRep*>(repo.find(7, "G1"));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->members.nbElem(), 2);
    // The repository's own holder logic takes over as owner, for the members as well as for the
    // group.
    for (BaseObj* member : group->members)
        EXPECT_EQ(member->ownerLogic, &repo.logicHolder) << member->name;
    repo.remove(7, "G1");
    EXPECT_EQ(repo.find(7, "G1"), nullptr);
}

TEST(RepositoryGroups, TheRepositoryWritesReadsAndSelectsItsGroups)
{
    RepGroup g;
    TempDir dir;
    ShownMessages messages;
    {
        // The first repository ends with this block, so the groups checked later can only have
        // come from the files it wrote.
        Repository repo;
        repo.add(g.source);
        ASSERT_NE(repo.find(7, "G1"), nullptr);
        ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);
    }
    const std::string listFile = fileBytes(dir.file("lib/Group.db"));
    ASSERT_NE(listFile.find("_tmp"), std::string::npos) << listFile;
    GuiLogCapture log;
    Repository repo;
    ASSERT_EQ(repo.open(dir.path().c_str(), "lib"), 1);
    // Opening comes first; the groups are then loaded by category, 7 being the type number used
    // for groups throughout.
    EXPECT_EQ(repo.loadCategory(7), 1) << log.text();
    auto* group = dynamic_cast<GroupRep*>(repo.find(7, "G1"));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->members.nbElem(), 2);
    EXPECT_EQ(group->ownerLogic, &repo.logicHolder);
    repo.select(group);
    EXPECT_EQ(repo.current, group);
    for (BaseObj* member : group->members)
        EXPECT_EQ(member->ownerLogic, &repo.logicHolder) << member->name;
    auto* inner = dynamic_cast<GroupRep*>(group->findInside(7, "G2", "G1"));
    ASSERT_NE(inner, nullptr);
    // Two levels down the owner must be the holder as well, so setting it has to go through nested
    // groups.
    EXPECT_EQ(inner->members[0]->ownerLogic, &repo.logicHolder);
    // Nothing was edited since loading, so the category is marked as changed by hand before the
    // save whose output is compared.
    repo.getCateg(7)->changed = 1;
    ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);
    // Ownership by the holder and being selected leave no trace in the file.
    EXPECT_EQ(fileBytes(dir.file("lib/Group.db")), listFile);
}

}  // namespace
