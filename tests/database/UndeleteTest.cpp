/*
 * Tests UndeleteObj, the store that keeps deleted objects so that they can be revived. push puts
 * an object on top; revive asks about the top one and either hands it to the main window or, when
 * refused, releases it. Releasing means that the main window, the clipboard and the other kept
 * objects forget the object before it is deleted. Tracked objects and the main window write to one
 * shared log, so the tests can check the order of these steps as well as their number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/ClassDef.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/MainHooksRecorder.h"
#include "database/Undelete.h"
#include "model/behaviour/Spline.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/ParamFakes.h"

namespace {

using Log = std::vector<std::string>;

// A task that writes into a shared log what it forgets and when it is deleted.
class TrackedObj final : public PlainObj {
public:
    TrackedObj(const char* text, Log* events) : PlainObj(5, text), log(events) {}
    // Runs before the base class is destroyed, so the name can still be read. The log must outlive
    // the object.
    ~TrackedObj() override { log->push_back(std::string("deleted ") + name); }

    // The copy writes into the same log, so copies held by the clipboard show up there too.
    TrackedObj* clone() override
    {
        auto* copy = new TrackedObj(name, log);
        copyTo(copy);
        return copy;
    }
    void forget(Base* object) override { log->push_back(std::string(name) + " forgets " + object->name); }

    Log* log;
};

// The main window: it writes its forgetting into the same log.
class LoggingMain final : public MainHooksRecorder {
public:
    explicit LoggingMain(Log* events) : log(events) {}
    void forget(Base* object) override
    {
        // The recorder's own list is filled as well, since some tests count its entries.
        MainHooksRecorder::forget(object);
        log->push_back(std::string("main forgets ") + object->name);
    }
    Log* log;
};

class UndeleteTest : public ::testing::Test {
protected:
    // The database is shared by all tests of the program, so its modified flag and, at the end,
    // its selection are reset around each one.
    void SetUp() override { database().modified = 0; }
    void TearDown() override
    {
        database().modified = 0;
        database().unselectAll();
    }

    // A new object that the test hands to the store (or deletes itself).
    TrackedObj* object(const char* name) { return new TrackedObj(name, &events); }

    std::vector<std::string> texts(const std::string& kind) const
    {
        std::vector<std::string> found;
        for (const auto& message : messages.messages)
            if (message.kind == kind)
                found.push_back(message.title + ": " + message.text);
        return found;
    }
    // Counts how often an object of this name was deleted. A result of 2 would mean a double
    // deletion or a second object of the same name.
    int deletions(const std::string& name) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), "deleted " + name));
    }

    // The order of these members matters. They are destroyed from last to first, so the store goes
    // first and can still tell the main window and write to the log while it deletes what it
    // holds.
    Log events;
    ShownMessages messages;
    LoggingMain main{&events};
    UndeleteObj store;
};

// The answers No (0) and Cancel (-1) have the same effect: the object is released and revive
// returns 0. B was pushed last and is offered first.
TEST_F(UndeleteTest, OffersTheLastDeletedFirstAndDropsWhatIsRefused)
{
    struct Case {
        const char* name;
        int answer;
    } cases[] = {{"No", 0}, {"Cancel", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        events.clear();
        store.push(object("A"));
        store.push(object("B"));
        // Two answers are enough for three calls, because the empty store shows a warning instead
        // of a question.
        messages.script({{c.answer, 0}, {c.answer, 0}});

        EXPECT_EQ(store.revive(), 0);
        EXPECT_EQ(deletions("B"), 1) << "a refused object is released";
        EXPECT_EQ(store.revive(), 0);
        EXPECT_EQ(deletions("A"), 1);
        EXPECT_EQ(store.revive(), 0);

        EXPECT_EQ(texts("question"),
                  (std::vector<std::string>{"Undelete: Undelete Task <B> ?", "Undelete: Undelete Task <A> ?"}));
        EXPECT_EQ(texts("warning"), std::vector<std::string>{"Undelete: Nothing left to revive"});
        EXPECT_EQ(store.items.nbElem(), 0);
        EXPECT_TRUE(main.pastedObjects.empty());
    }
}

TEST_F(UndeleteTest, RevivingPutsTheObjectBackThroughTheMainWindow)
{
    ClassDef* someClass = database().classes.sections[ClassList::kEntity][0];
    someClass->selected = 1;
    TrackedObj* task = object("Task1");
    store.push(task);
    // Puts something on the clipboard's pasted list, so that the check for its emptying below
    // means something.
    cutPaste.addPasted(task);
    messages.script({{1, 0}});

    EXPECT_EQ(store.revive(), 1);

    EXPECT_EQ(main.pastedObjects, std::vector<Base*>{task}) << "the object itself, not a copy";
    EXPECT_EQ(store.items.nbElem(), 0);
    EXPECT_EQ(cutPaste.pasted.nbElem(), 0) << "the clipboard's pasted list is emptied first";
    EXPECT_EQ(someClass->selected, 0) << "every object of the database is unselected";
    EXPECT_EQ(database().modified, 1);
    EXPECT_EQ(main.refreshes, 1);
    EXPECT_EQ(deletions("Task1"), 0) << "the object belongs to the database again";
    EXPECT_TRUE(texts("warning").empty());
    // The recording main window does not take the object over, so the test deletes it.
    delete task;
}

// When the main window refuses the object, the item stays in the store and the database is not
// marked as modified. The second attempt then asks the same question and succeeds.
TEST_F(UndeleteTest, FailedReinsertionKeepsTheItem)
{
    TrackedObj* task = object("Task1");
    store.push(task);
    main.pasteResult = 0;
    messages.script({{1, 0}});

    EXPECT_EQ(store.revive(), 0);
    EXPECT_EQ(texts("warning"), std::vector<std::string>{"Undelete: Failed to Undelete"});
    ASSERT_EQ(store.items.nbElem(), 1);
    EXPECT_EQ(store.items[0]->clone, task);
    EXPECT_EQ(database().modified, 0);
    EXPECT_EQ(deletions("Task1"), 0);

    main.pasteResult = 1;
    messages.script({{1, 0}});
    EXPECT_EQ(store.revive(), 1);
    EXPECT_EQ(texts("question"),
              (std::vector<std::string>{"Undelete: Undelete Task <Task1> ?", "Undelete: Undelete Task <Task1> ?"}));
    delete task;
}

TEST_F(UndeleteTest, WithoutMainWindowNothingIsPutBack)
{
    MainHooks* shown = MainApp;
    MainApp = nullptr;
    store.push(object("Task1"));
    messages.script({{1, 0}});
    EXPECT_EQ(store.revive(), 0);
    // Put back before the checks, so that the main window is there again when the fixture's store
    // releases Task1.
    MainApp = shown;
    EXPECT_EQ(texts("warning"), std::vector<std::string>{"Undelete: Failed to Undelete"});
    EXPECT_EQ(store.items.nbElem(), 1);
}

// An object may be held by several items. Refusing the upper one removes that item only; the
// object is neither forgotten nor deleted while the lower item still points to it.
TEST_F(UndeleteTest, ObjectHeldTwiceIsReleasedWithItsLastItem)
{
    TrackedObj* task = object("Task1");
    store.push(task);
    store.push(object("Other"));
    store.push(task);
    messages.script({{0, 0}, {0, 0}});

    EXPECT_EQ(store.revive(), 0);
    EXPECT_EQ(deletions("Task1"), 0) << "another item still holds it";
    EXPECT_TRUE(main.forgotten.empty());
    EXPECT_EQ(store.revive(), 0);
    EXPECT_EQ(deletions("Other"), 1);
    ASSERT_EQ(store.items.nbElem(), 1);
    EXPECT_EQ(store.items[0]->clone, task);
}

// Reviving has to remove the lower item too. Otherwise a later clear would delete an object that
// is back in the database.
TEST_F(UndeleteTest, RevivedObjectLeavesEveryItemThatHeldIt)
{
    TrackedObj* task = object("Task1");
    store.push(task);
    store.push(object("Other"));
    store.push(task);
    messages.script({{1, 0}});

    EXPECT_EQ(store.revive(), 1);
    ASSERT_EQ(store.items.nbElem(), 1) << "no item may offer or release the revived object";
    EXPECT_STREQ(store.items[0]->clone->name, "Other");
    store.clear();
    EXPECT_EQ(deletions("Task1"), 0);
    EXPECT_EQ(deletions("Other"), 1);
    delete task;
}

TEST_F(UndeleteTest, ReleasedObjectIsForgottenEverywhereBeforeItIsDeleted)
{
    TrackedObj* kept = object("Kept");
    TrackedObj* copied = object("Copied");
    cutPaste.add(copied);
    // The clipboard keeps a clone, so the original can go. Its deletion is logged and then removed
    // by events.clear below.
    delete copied;
    store.push(kept);
    store.push(object("Gone"));
    events.clear();
    messages.script({{0, 0}});

    EXPECT_EQ(store.revive(), 0);

    // Deletion comes last, because the others read the name of the object while they forget it.
    EXPECT_EQ(events, (Log{"main forgets Gone", "Copied forgets Gone", "Kept forgets Gone", "deleted Gone"}));
    ASSERT_EQ(main.forgotten.size(), 1u);
    // The clipboard outlives the fixture, and its copy points to the fixture's log, so it is
    // emptied here.
    cutPaste.clear();
}

// Three items hold two objects, and each object is forgotten and deleted once, not once per item.
TEST_F(UndeleteTest, ClearReleasesEveryObjectOnce)
{
    TrackedObj* twice = object("Twice");
    store.push(twice);
    store.push(object("Once"));
    store.push(twice);
    store.clear();
    EXPECT_EQ(store.items.nbElem(), 0);
    EXPECT_EQ(deletions("Twice"), 1);
    EXPECT_EQ(deletions("Once"), 1);
    EXPECT_EQ(main.forgotten.size(), 2u);
}

TEST_F(UndeleteTest, EndOfTheRunDeletesWhatIsStillHeld)
{
    {
        // Lives in its own block, so its destructor runs before the checks.
        UndeleteObj ending;
        TrackedObj* twice = object("Twice");
        ending.push(twice);
        ending.push(twice);
        ending.push(object("Once"));
    }
    EXPECT_EQ(deletions("Twice"), 1);
    EXPECT_EQ(deletions("Once"), 1);
}

TEST_F(UndeleteTest, FeaturesAndSpritesAreNotKept)
{
    EXPECT_EQ(store.pushFeature(nullptr), 0);
    EXPECT_EQ(store.pushSprite(nullptr), 0);
    EXPECT_EQ(store.items.nbElem(), 0);
    EXPECT_EQ(store.push(object("Task1")), 1);
}

// The derived class stays in the store while its base is released from above it. Both its base
// pointer and the target of its arrow must be cleared, or they would point to a deleted class.
TEST_F(UndeleteTest, AKeptClassForgetsItsBaseWhenTheStoreReleasesIt)
{
    auto* base = new ClassDef(32, "Vehicle");
    auto* derived = new ClassDef(32, "Tank");
    ASSERT_TRUE(derived->setBase(base));
    store.push(derived);
    store.push(base);
    messages.script({{0, 0}});
    EXPECT_EQ(store.revive(), 0);
    EXPECT_EQ(derived->base, nullptr);
    EXPECT_EQ(derived->arrow->target, nullptr);
    store.clear();
}

// Positions outside the store, here -1 and one past the end, give null. A valid one removes the
// item and moves the later ones up.
TEST_F(UndeleteTest, ExtractClosesTheGap)
{
    TrackedObj* first = object("First");
    TrackedObj* second = object("Second");
    store.push(first);
    store.push(second);
    EXPECT_EQ(store.extract(2), nullptr);
    EXPECT_EQ(store.extract(-1), nullptr);
    CutPasteItem* item = store.extract(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->clone, first);
    ASSERT_EQ(store.items.nbElem(), 1);
    EXPECT_EQ(store.items[0]->clone, second);
    // extract hands over the item, and deleting it leaves its object alone, so both have to be
    // deleted.
    delete item;
    delete first;
}

} // namespace
