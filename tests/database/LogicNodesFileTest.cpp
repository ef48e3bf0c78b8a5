/*
 * Builds a logic with nodes of several kinds, saves it to text, loads it back and compares fields
 * and bytes. One helper makes the sample, one turns a logic into its record, and one checks a
 * loaded copy. The remaining tests take the watchers out of a runtime copy, or damage an item
 * count in the text and expect the load to fail with nothing kept. Two settings are process-wide,
 * the watchers option and the runtime copy flag, and the test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/FormatVersion.h"
#include "database/CodeItem.h"
#include "database/Database.h"
#include "DiagramKinds.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/LogkList.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/WatchRep.h"
#include "TestSupport.h"

namespace {

// A logic with an action and its delay, a free delay, two choices out of name order (a rename
// does not sort) and a watcher.
std::unique_ptr<LogkRep> nodesLogic()
{
    auto logic = std::make_unique<LogkRep>("Guard");
    logic->newId();
    auto* action = static_cast<ActnRep*>(logic->newItem(ActnRep::kType, 100, 100, "Open"));
    action->getDelay()->timeKind = TriggerRep::kFixedTime;
    auto* free = static_cast<DelayRep*>(logic->newItem(DelayRep::kType, 300, 50, "Wait"));
    free->reactionKind = TriggerRep::kOnEvent;
    free->setReactNames("alarm");
    auto* alpha = static_cast<ChoiceRep*>(logic->newItem(ChoiceRep::kType, 300, 300, "Alpha"));
    logic->newItem(ChoiceRep::kType, 100, 300, "Beta");
    alpha->setInvert(1);
    alpha->rename("Zulu", 1);
    action->exitLink->setTarget(alpha, 1);
    logic->newItem(WatchRep::kType, 500, 100, "Lamp");
    return logic;
}

std::string recordOf(LogkRep& logic)
{
    return written([&](FILE* file) { logic.save(file); });
}

std::vector<std::string> namesOf(GfxObjList& list)
{
    std::vector<std::string> names;
    for (BaseObj* item : list)
        names.push_back(item->name);
    return names;
}

// Void because ASSERT_ macros return from the function they stand in; a failure here ends this
// helper and the calling test goes on.
void expectNodesBack(LogkRep& back)
{
    ASSERT_EQ(back.actions.items.nbElem(), 1);
    auto* action = static_cast<ActnRep*>(back.actions.items[0]);
    ASSERT_NE(action->delay, nullptr);
    EXPECT_STREQ(action->delay->name, "Open_dly");
    EXPECT_EQ(action->delay->ownedByAction, 1);
    EXPECT_EQ(action->delay->timeKind, TriggerRep::kFixedTime);
    // The free delay "Wait" and the action's own "Open_dly" share this list, which makes two.
    EXPECT_EQ(back.delays.items.nbElem(), 2);
    // Beta sorts before Zulu, so a load that put the choices in name order would show up here.
    EXPECT_EQ(namesOf(back.choices.items), (std::vector<std::string>{"Zulu", "Beta"}));
    EXPECT_EQ(static_cast<ChoiceRep*>(back.choices.items[0])->invert, 1);
    EXPECT_EQ(back.watchers.items.nbElem(), 1);
    // The link must lead to the choice of the loaded logic; a pointer into the source would not
    // compare equal.
    EXPECT_EQ(action->exitTarget(), back.choices.items[0]);
}

TEST(LogicNodesFile, InlineRecordRoundTripsWithTheDelayBound)
{
    IdCounter ids;
    std::unique_ptr<LogkRep> logic = nodesLogic();
    const std::string bytes = recordOf(*logic);
    LogkRep back("");
    FileOf file(bytes);
    ASSERT_EQ(back.load(file, kFormatVersion), 1);
    back.resetModified();
    expectNodesBack(back);
    // Saving the loaded copy must reproduce the same bytes, which also covers fields that the
    // helper does not look at.
    EXPECT_EQ(recordOf(back), bytes);
}

TEST(LogicNodesFile, OwnFileAndInlineListsRoundTrip)
{
    for (bool ownFiles : {true, false}) {
        SCOPED_TRACE(ownFiles ? "own file" : "inline");
        IdCounter ids;
        TempDir folder;
        TempDir again;
        // A null folder keeps the logic's record inside the catalog; with a folder the record goes
        // to Guard.lgk and the catalog is compared separately.
        const char* first = ownFiles ? folder.path().c_str() : nullptr;
        const char* second = ownFiles ? again.path().c_str() : nullptr;
        LogkList list;
        list.addLogic(nodesLogic().release());
        const std::string catalog = written([&](FILE* file) { list.save(file, first); });
        const std::string bytes = ownFiles ? fileBytes(folder.path() + "/Guard.lgk") : catalog;
        ASSERT_FALSE(bytes.empty());

        LogkList back;
        FileOf file(catalog);
        ASSERT_EQ(back.load(file, kFormatVersion, first), 1);
        back.resetModified();
        ASSERT_EQ(back.members.nbElem(), 1);
        expectNodesBack(*static_cast<LogkRep*>(back.members[0]));
        const std::string catalogAgain = written([&](FILE* out) { back.save(out, second); });
        EXPECT_EQ(catalogAgain, catalog);
        if (ownFiles) {
            EXPECT_EQ(fileBytes(again.path() + "/Guard.lgk"), bytes);
        }
    }
}

TEST(LogicNodesFile, TheRuntimeCopyLeavesWatchersOutWhileTheyAreOff)
{
    IdCounter ids;
    const int saved = database().options.watchers;
    std::unique_ptr<LogkRep> logic = nodesLogic();
    database().options.watchers = 0;
    const std::string ordinary = recordOf(*logic);
    runtimeCopy = true;
    const std::string runtime = recordOf(*logic);
    runtimeCopy = false;
    // Both settings are back before the first check, so a failed ASSERT cannot leave them changed
    // for later tests.
    database().options.watchers = saved;
    const std::string lamp = "15\t0\t500\t100\t65280\t10066329\t0\n";
    EXPECT_EQ(ordinary.substr(ordinary.size() - lamp.size()), lamp);
    EXPECT_EQ(runtime.find(lamp), std::string::npos);
    // The runtime record still closes with a watcher count, now zero, so the load finds the list
    // where it expects one.
    EXPECT_EQ(runtime.substr(runtime.size() - 2), "0\n");
    LogkRep back("");
    FileOf file(runtime);
    ASSERT_EQ(back.load(file, kFormatVersion), 1);
    EXPECT_EQ(back.watchers.items.nbElem(), 0);
    EXPECT_EQ(back.actions.items.nbElem(), 1);
}

TEST(LogicNodesFile, BrokenCountsStopTheReadWithNothingHalfRead)
{
    IdCounter ids;
    GuiLogCapture log;
    LogkRep one("Guard");
    one.newId();
    one.newItem(ActnRep::kType, 100, 100, "Open");
    const std::string bytes = recordOf(one);
    // The action count follows the task count "0\n" after the object record.
    const size_t actions = bytes.find("\n0\n1\nXARROW\n") + 3;
    // The pattern starts at a newline: offset 0 is that newline, 1 the "0", 2 the next newline and
    // 3 the action count. A failed search gives npos, and npos + 3 wraps round, so the check
    // compares with the same sum.
    ASSERT_NE(actions, std::string::npos + 3);
    for (const char* count : {"-1", "900"}) {
        SCOPED_TRACE(count);
        std::string broken = bytes;
        broken.replace(actions, 1, count);
        LogkRep back("");
        FileOf file(broken);
        EXPECT_EQ(back.load(file, kFormatVersion), 0);
        EXPECT_EQ(back.actions.items.nbElem(), 0);
    }
    EXPECT_NE(log.text().find(":"), std::string::npos);
}

TEST(LogicNodesFile, ABrokenCountOfAnyKindNamesFileAndLine)
{
    struct Case {
        int type;
        const char* label;
    };
    const Case kinds[] = {{ActnRep::kType, "ActnList"},
                          {ChoiceRep::kType, "ChoiceList"},
                          {DelayRep::kType, "DelayList"},
                          {WatchRep::kType, "WatchList"}};
    struct Count {
        const char* text;
        const char* says;
    };
    const Count counts[] = {{"-1", "is negative"}, {"99999", "cannot fit"}};
    for (const Case& kind : kinds) {
        for (const Count& count : counts) {
            SCOPED_TRACE(std::string(kind.label) + " " + count.text);
            IdCounter ids;
            GuiLogCapture log;
            TempDir folder;
            LogkRep logic("Guard");
            logic.newId();
            // Taken from the same logic before the item is added, so id and name agree in both
            // records and the new item is what makes them differ.
            const std::string empty = recordOf(logic);
            logic.newItem(kind.type, 100, 100, "N1");
            // The line put in front is six bytes long, which is why the comparison starts at
            // offset 6 and adds 6 back to the place found.
            std::string bytes = "1\t490\n" + recordOf(logic);
            // The first byte that differs from the empty logic is the count of the kind.
            const size_t at = std::mismatch(empty.begin(), empty.end(), bytes.begin() + 6).first - empty.begin() + 6;
            ASSERT_EQ(bytes.substr(at, 2), "1\n");
            bytes.replace(at, 1, count.text);
            writeBytes(folder.path() + "/Guard.lgk", bytes);
            const long line = 1 + std::count(bytes.begin(), bytes.begin() + static_cast<long>(at), '\n');

            LogkList list;
            FileOf catalog("1\nGuard\n");
            EXPECT_EQ(list.load(catalog, kFormatVersion, folder.path().c_str()), 0);
            EXPECT_EQ(list.members.nbElem(), 0);
            const std::string place = folder.path() + "/Guard.lgk:" + std::to_string(line) + ": ";
            EXPECT_NE(log.text().find(place), std::string::npos) << log.text();
            EXPECT_NE(log.text().find(kind.label), std::string::npos) << log.text();
            EXPECT_NE(log.text().find(count.says), std::string::npos) << log.text();
        }
    }
}

}  // namespace
