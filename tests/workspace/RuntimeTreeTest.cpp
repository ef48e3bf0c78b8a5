/*
 * Checks how DesignTree fills its runtime view with the players of the running scenario. The list
 * comes from the built-in code, from the default plug-in entry or from a test plug-in, and is left
 * in scenario.runtimeTree. The change count in the list's root decides whether the view is filled
 * again, and filling sets it back to zero. Entries refer to players and to their children through
 * handles, so HandmadeList builds such lists in memory, including malformed ones that
 * fillRuntimeTree must survive.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "TreeOutline.h"
#include "core/Handles.h"
#include "plugins/layerdraw/LayerDraw.h"
#include "tests/model/scenario/RuntimeFixture.h"
#include "workspace/forms/DesignTree.h"
#include "workspace/forms/RuntimeTree.h"

namespace {

// A runtime tree list as a plug-in would hand it over, its handles released at the end.
struct HandmadeList {
    RtTreeEntry root{};
    // Handles are made from the addresses of these entries. A deque does not move its elements
    // when it grows at the end, whereas a vector could leave earlier handles pointing at freed
    // memory.
    std::deque<RtTreeEntry> entries;
    std::deque<std::vector<uint32_t>> arrays;
    std::vector<uint32_t> handles;

    // Releases each handle that keep made, so one case leaves none behind for the next.
    ~HandmadeList()
    {
        for (uint32_t handle : handles)
            releaseHandle(handle);
    }
    // Makes a handle for the object and remembers it for release. The object itself is not owned.
    uint32_t keep(void* object)
    {
        handles.push_back(makeHandle(object));
        return handles.back();
    }
    // The returned reference stays valid while more entries are added, so callers can nest entries
    // step by step. The player may be null, which one of the cases needs.
    RtTreeEntry& entry(const char* name, EntScnRep* player, int image = 3)
    {
        RtTreeEntry& made = entries.emplace_back();
        std::snprintf(made.name, sizeof made.name, "%s", name);
        made.image = image;
        made.player = keep(player);
        return made;
    }
    // The entries below the parent, as their handles.
    void hold(RtTreeEntry& parent, const std::vector<uint32_t>& below, std::optional<int32_t> count = {})
    {
        // The handles are copied into storage that lives as long as the list, because the parent
        // keeps only a handle to the array. A given count replaces the real size, which lets a
        // case claim more or fewer entries than there are.
        std::vector<uint32_t>& array = arrays.emplace_back(below);
        parent.count = count.value_or(int32_t(below.size()));
        parent.entries = keep(array.data());
    }
    uint32_t handleOf(RtTreeEntry& made) { return keep(&made); }
};

class RuntimeTreeTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        scenario.runtimeTree = nullptr;
        currentScenario = &scenario;
        tree.runtimeView = &runtimeView;
        // populateRuntimeTree does nothing for a hidden view, so the view has to be shown first.
        runtimeView.show();
    }
    void TearDown() override
    {
        // The supplied list is local to a test and is already gone here, so the pointer must not
        // outlive it. The scenario's own pointer to that list is reset below, before the base
        // class tears down.
        supplied() = nullptr;
        tree.clearRuntimeTree();
        scenario.runtimeTree = nullptr;
        RuntimeTest::TearDown();
    }

    // The list the test plug-in supplies, and the plug-in.
    static HandmadeList*& supplied()
    {
        // A function-local static, because supply is bound as a plain function and has no fixture
        // object to read the list from.
        static HandmadeList* list = nullptr;
        return list;
    }
    // Acts as the plug-in: it records the call, then hands its list over by storing the root in
    // the scenario passed as data. It does not touch the change count, so the tests control when
    // the view is filled again.
    static int supply(Draw* draw, void* data, int code)
    {
        calls().push_back({Plugin::kEntList, data, code});
        EXPECT_EQ(draw, nullptr);
        static_cast<ScnRep*>(data)->runtimeTree = &supplied()->root;
        return 0;
    }

    // Tank, the unit Plt of A and B, and the external unit Ext, with their players built.
    void buildPlatoon()
    {
        design("Tank");
        EntRep* platoon = design("Plt");
        EntRep* a = design("A");
        EntRep* b = design("B");
        EntRep* external = design("Ext");
        // The units must be formed before buildRuntimePlayers, since the players are built from
        // these designs.
        platoon->makeUnit(0);
        platoon->joinUnit(a);
        platoon->joinUnit(b);
        external->makeUnit(0);
        external->rec->setControllable(1);
        scenario.buildRuntimePlayers();
    }

    QTreeWidget designView;
    QTreeWidget runtimeView;
    DesignTree tree{&designView};
};

TEST_F(RuntimeTreeTest, TheBuiltInListGroupsUnitsAndIsShownAgainOnlyWhenItChanged)
{
    buildPlatoon();
    EXPECT_EQ(tree.populateRuntimeTree(), 1);
    // An item reads as name(14,image), with its children in brackets. The top level is sorted by
    // name, so Tank comes last although it was designed first. A and B appear only below their
    // unit.
    EXPECT_EQ(outline(runtimeView), "Ext(14,29) Plt(14,33)[A(14,3) B(14,3)] Tank(14,3)");
    for (QTreeWidgetItemIterator it(&runtimeView); *it; ++it) {
        const EntRep* player = playerNamed((*it)->text(0).toLatin1().constData());
        ASSERT_NE(player, nullptr);
        // The record carries the player's id, which is how a node leads back to its player.
        EXPECT_EQ(envData(*it), EnvData(14, player->id));
        EXPECT_EQ(nodeSelectedImage(*it), nodeImage(*it));
    }
    // Zero means that the list has been shown; the next call then keeps the nodes, along with
    // whatever the user has selected or expanded.
    EXPECT_EQ(scenario.runtimeTree->changed, 0);

    QTreeWidgetItem* first = runtimeView.topLevelItem(0);
    EXPECT_EQ(tree.populateRuntimeTree(), 1);
    EXPECT_EQ(runtimeView.topLevelItem(0), first) << "nothing changed: the very same nodes";

    // The scenario raises the count when a player goes; a new run has new players.
    scenario.removeRuntimePlayer(playerNamed("Tank"));
    tree.populateRuntimeTree();
    EXPECT_EQ(outline(runtimeView), "Ext(14,29) Plt(14,33)[A(14,3) B(14,3)]");
    scenario.clearRuntimePlayers();
    design("Zed");
    scenario.buildRuntimePlayers();
    tree.populateRuntimeTree();
    // Tank is back because only its player was removed; the new run builds players from all
    // designs, including Zed.
    EXPECT_EQ(outline(runtimeView), "Ext(14,29) Plt(14,33)[A(14,3) B(14,3)] Tank(14,3) Zed(14,3)");
}

// The runtime slot's default entry lists the players as the tree does while the slot is unbound,
// and lets its list go when the players are cleared.
TEST_F(RuntimeTreeTest, TheDefaultListEntryFillsTheTreeAsTheBuiltInListDoes)
{
    buildPlatoon();
    db.plugins.calls[Plugin::kEntList].bindFunction(&layerdraw::EntList);
    EXPECT_EQ(tree.populateRuntimeTree(), 1);
    EXPECT_EQ(outline(runtimeView), "Ext(14,29) Plt(14,33)[A(14,3) B(14,3)] Tank(14,3)");
    ASSERT_NE(scenario.runtimeTree, nullptr);
    // Called without a scenario, the entry returns 0 and has no list to fill.
    EXPECT_EQ(layerdraw::EntList(nullptr, nullptr, 0), 0) << "no scenario";
    scenario.removeRuntimePlayer(playerNamed("Tank"));
    tree.populateRuntimeTree();
    EXPECT_EQ(outline(runtimeView), "Ext(14,29) Plt(14,33)[A(14,3) B(14,3)]");
    scenario.clearRuntimePlayers();
    EXPECT_EQ(scenario.runtimeTree, nullptr) << "the cleared players' list is let go";
    db.plugins.calls[Plugin::kEntList].unload();
}

TEST_F(RuntimeTreeTest, AHiddenOrHeldViewIsLeftAlone)
{
    buildPlatoon();
    runtimeView.hide();
    EXPECT_EQ(tree.populateRuntimeTree(), 0);
    // The call returns before a list is even built, so a hidden view costs nothing.
    EXPECT_EQ(scenario.runtimeTree, nullptr);
    EXPECT_EQ(runtimeView.topLevelItemCount(), 0);

    runtimeView.show();
    // Holding blocks the filling even while the view is visible, until releaseRuntimeTree drops
    // the flag.
    tree.runtimeTreeHeld = true;
    EXPECT_EQ(tree.populateRuntimeTree(), 0);
    EXPECT_EQ(runtimeView.topLevelItemCount(), 0);

    tree.releaseRuntimeTree();
    EXPECT_FALSE(tree.runtimeTreeHeld);
    EXPECT_EQ(tree.populateRuntimeTree(), 1);
    EXPECT_EQ(runtimeView.topLevelItemCount(), 3);
}

TEST_F(RuntimeTreeTest, ThePlugInsListIsShownSortedOrNotAsTheScenarioSays)
{
    EntRep* zulu = design("Zulu");
    EntRep* alpha = design("Alpha");
    HandmadeList list;
    // Zulu is listed before Alpha on purpose, so list order and name order differ. The images 7
    // and 8 show that each node takes its image from the plug-in's entry.
    list.hold(list.root, {list.handleOf(list.entry("Zulu", zulu, 7)), list.handleOf(list.entry("Alpha", alpha, 8))});
    list.root.changed = 1;
    supplied() = &list;
    db.plugins.calls[Plugin::kEntList].bindFunction(&supply);
    scenario.runtimeSorted = 0;

    EXPECT_EQ(tree.populateRuntimeTree(), 1);
    // One call to the plug-in for one filling, with the scenario as data and 0 as code.
    EXPECT_EQ(calls(), (std::vector<PluginCall>{{Plugin::kEntList, &scenario, 0}}));
    EXPECT_EQ(scenario.runtimeTree, &list.root);
    EXPECT_EQ(outline(runtimeView), "Zulu(14,7) Alpha(14,8)");
    EXPECT_EQ(envData(runtimeView.topLevelItem(0)), EnvData(14, zulu->id));

    scenario.runtimeSorted = 1;
    // The count is raised along with the setting, since an unchanged list would keep its nodes in
    // the old order.
    ++list.root.changed;
    tree.populateRuntimeTree();
    EXPECT_EQ(outline(runtimeView), "Alpha(14,8) Zulu(14,7)");
    scenario.runtimeSorted = 0;
    ++list.root.changed;
    tree.populateRuntimeTree();
    // Sorting affects the view only; the list keeps its own order, which returns once sorting is
    // off.
    EXPECT_EQ(outline(runtimeView), "Zulu(14,7) Alpha(14,8)");
}

TEST_F(RuntimeTreeTest, AHostileListIsReadWithinItsBounds)
{
    EntRep* tank = design("Tank");
    std::string unterminated(80, 'N');
    std::string deep;
    // Builds the expected outline of 32 nested nodes: the first D has no bracket before it, the
    // other 31 each open one, and 31 closing brackets follow.
    for (int level = 0; level < 32; ++level)
        deep += std::string(level ? "[" : "") + "D(14,3)";
    deep += std::string(31, ']');
    const struct {
        const char* what;
        std::function<void(HandmadeList&)> make;
        std::string shown;
    } cases[] = {
        {"a count beyond the handle table stops at the first null handle",
         [&](HandmadeList& l) { l.hold(l.root, {l.handleOf(l.entry("T", tank)), 0}, 1 << 30); }, "T(14,3)"},
        {"a negative count lists nothing",
         [&](HandmadeList& l) { l.hold(l.root, {l.handleOf(l.entry("T", tank))}, -5); }, ""},
        {"a released entry ends its level",
         [&](HandmadeList& l) {
             // The handle is released before use, so it no longer leads to an object. T before it
             // is shown, while U after it is not, because reading stops there.
             const uint32_t gone = makeHandle(&l.root);
             releaseHandle(gone);
             l.hold(l.root, {l.handleOf(l.entry("T", tank)), gone, l.handleOf(l.entry("U", tank))});
         },
         "T(14,3)"},
        {"an entry without a player ends its level",
         [&](HandmadeList& l) { l.hold(l.root, {l.handleOf(l.entry("X", nullptr)), l.handleOf(l.entry("T", tank))}); },
         ""},
        {"a unit holding itself is entered once",
         [&](HandmadeList& l) {
             RtTreeEntry& loop = l.entry("Loop", tank, 33);
             const uint32_t handle = l.handleOf(loop);
             // The entry is its own child. It appears once below the root and once below itself,
             // and the inner one is not opened again, which ends the recursion.
             l.hold(loop, {handle});
             l.hold(l.root, {handle});
         },
         "Loop(14,33)[Loop(14,33)]"},
        {"the nesting stops at 32 levels",
         [&](HandmadeList& l) {
             RtTreeEntry* parent = &l.root;
             // Nests 40 entries, 8 more than the 32 that may be shown, each held by the one before
             // it.
             for (int level = 0; level < 40; ++level) {
                 RtTreeEntry& below = l.entry("D", tank);
                 l.hold(*parent, {l.handleOf(below)});
                 parent = &below;
             }
         },
         deep},
        {"a name filling its field is cut at the field",
         [&](HandmadeList& l) {
             RtTreeEntry& named = l.entry("", tank);
             // Fills the whole field and leaves no ending zero, so the reader has to stop by size,
             // after 80 characters.
             std::memset(named.name, 'N', sizeof named.name);
             l.hold(l.root, {l.handleOf(named)});
         },
         unterminated + "(14,3)"},
    };
    for (const auto& c : cases) {
        HandmadeList list;
        c.make(list);
        list.root.changed = 1;
        // The view is shared by all cases, so nodes from the previous one are removed first.
        runtimeView.clear();
        // Even a list that shows nothing counts as filled: the call returns true and resets the
        // change count. The second call then returns false because nothing has changed.
        EXPECT_TRUE(fillRuntimeTree(&list.root, &runtimeView, nullptr)) << c.what;
        EXPECT_EQ(outline(runtimeView), c.shown) << c.what;
        EXPECT_EQ(list.root.changed, 0) << c.what;
        EXPECT_FALSE(fillRuntimeTree(&list.root, &runtimeView, nullptr)) << c.what;
    }
}

} // namespace
