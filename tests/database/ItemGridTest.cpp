/*
 * Compares what the item grid hands on for a view with a plain scan of every list, both filtered
 * by meetsView, so a difference in content or order points at the grid. Crowd builds and paints a
 * large logic, a step changes it, and throughGrid and fullScan are then compared over kViews. A
 * second test counts how many items the grid hands on, since a grid that returned everything would
 * still pass the comparison. The id mode, pane size and diagram offset are globals, so the helpers
 * set them before use and put them back or zero them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/UniqueId.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "map/TextRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/ItemGrid.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/TaskRep.h"
#include "workspace/WorkspaceState.h"

namespace {

// The tasks are created from (60, 60) to (60 + 59 * 100, 60 + 29 * 50) = (5960, 1510), so the
// views starting at y 2600, y 6800 and (8500, 8500) lie clear of them until a step moves something
// there.
constexpr int kColumns = 60;
constexpr int kRows = 30;
constexpr int kLetter = 13;

// The views the grid is asked about after each step: the pane at the origin, scrolled into the
// middle, below the diagram and to far corners, zoomed out over everything, and in a larger font.
const DiagramView kViews[] = {
    {0, 0, 1200, 800, kLetter},         {2400, 500, 3600, 1300, kLetter},   {0, 2600, 1200, 3400, kLetter},
    {0, 6800, 1200, 7600, kLetter},     {-900, -600, 300, 200, kLetter},    {8500, 8500, 9700, 9300, kLetter},
    {-20000, -20000, 20000, 20000, kLetter}, {0, 0, 1200, 800, 40},
};

// Paints the logic in a pane of 1200 by 800 scrolled to the origin.
void paint(LogkRep& logic)
{
    // The pane size is global and is restored after the draw; the offset is not restored and stays
    // at the origin.
    const int width = std::exchange(diagPaneWidth, 1200);
    const int height = std::exchange(diagPaneHeight, 800);
    setDiagOffset(0, 0);
    CanvasRecorder canvas;
    logic.draw(&canvas, 1);
    diagPaneWidth = width;
    diagPaneHeight = height;
}

// A logic of kColumns by kRows tasks "T<column>_<row>", 100 apart across and 50 down from
// (60, 60), a transition along the first row and one across the diagram, an action, a state, a
// synchro and a note; task T5_5 has an entry point. It is painted once, which lays out the
// transitions.
struct Crowd {
    // The logic member is constructed before this body runs, so the id mode covers the items made
    // here but not the logic's own construction. The tasks must come first, because the
    // transitions find their ends by name.
    Crowd()
    {
        setIdMode(1);
        char name[32];
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                std::snprintf(name, sizeof name, "T%d_%d", column, row);
                logic.newItem(TaskRep::kType, 60 + column * 100, 60 + row * 50, name);
            }
        for (int column = 0; column + 1 < 10; ++column)
            link(task(column, 0), task(column + 1, 0), nullptr);
        link(task(0, 0), task(kColumns - 1, kRows - 1), "Across");
        logic.newItem(ActnRep::kType, 700, 300, "Act");
        logic.newItem(StateRep::kType, 3000, 900, "Wait");
        logic.newItem(SyncRep::kType, 400, 700, "Meet");
        logic.newItem(TextRep::kType, 200, 200, nullptr);
        task(5, 5)->addPoint(new PointRep(task(5, 5)->x, task(5, 5)->y, kEntryPoint, task(5, 5)));
        // With nothing selected, a later kSelectedOnly move shifts just the tasks its own step
        // selects.
        logic.unselect();
        paint(logic);
    }
    ~Crowd() { setIdMode(0); }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // A transition with both ends placed by the paint, none held.
    void link(TaskRep* from, TaskRep* to, const char* name)
    {
        logic.newLink(LinkRep::kType, from, 0, to, 0, name)->hitPart = 0;
    }
    // Looks the task up by its current name and the callers use the result unchecked, so a step
    // must not ask for a task after deleting or renaming it.
    TaskRep* task(int column, int row)
    {
        char name[32];
        std::snprintf(name, sizeof name, "T%d_%d", column, row);
        return static_cast<TaskRep*>(logic.find(TaskRep::kType, name, nullptr));
    }
    // The lists in the paint's order.
    std::vector<GfxObjList*> drawOrder()
    {
        // The order matters: fullScan joins the lists in this sequence and the comparison with the
        // grid is by position, so swapping two lists here fails the test even when the same items
        // are found.
        return {&logic.groups.items,   &logic.tasks.items,     &logic.states.items,    &logic.actions.items,
                &logic.choices.items,  &logic.synchros.items,  &logic.splitters.items, &logic.delays.items,
                &logic.links.items,    &logic.watchers.items,  &logic.labels};
    }
    LogkRep logic{"Crowd"};
};

// The items the grid hands on that meetsView passes, in the order handed on; how many it
// handed on into visited.
std::vector<BaseObj*> throughGrid(Crowd& crowd, const DiagramView& view, int* visited = nullptr)
{
    std::vector<BaseObj*> drawn;
    int handed = 0;
    crowd.logic.itemGrid.visit(view, [&](BaseObj* item) {
        // Counted before the filter, so items the grid offers in vain are included; the second
        // test limits this number.
        ++handed;
        if (!meetsView(item, view))
            return false;
        drawn.push_back(item);
        return true;
    });
    if (visited)
        *visited = handed;
    return drawn;
}

// The items a scan of every list that meetsView passes, in the paint's order.
std::vector<BaseObj*> fullScan(Crowd& crowd, const DiagramView& view)
{
    std::vector<BaseObj*> drawn;
    for (GfxObjList* list : crowd.drawOrder())
        for (BaseObj* item : *list)
            if (meetsView(item, view))
                drawn.push_back(item);
    return drawn;
}

// The vectors hold pointers, so the very same items must appear in the same order. The first and
// last view share the origin, and only the letter size in the trace tells them apart.
void expectAsFullScan(Crowd& crowd)
{
    for (const DiagramView& view : kViews) {
        SCOPED_TRACE("view " + std::to_string(view.x0) + "," + std::to_string(view.y0) + " letter " +
                     std::to_string(view.letter));
        EXPECT_EQ(throughGrid(crowd, view), fullScan(crowd, view));
    }
}

TEST(ItemGrid, DrawsWhatAFullScanDrawsAfterMovesAddsAndDeletes)
{
    const struct {
        const char* name;
        std::function<void(Crowd&)> step;
    } cases[] = {
        {"nothing changed", [](Crowd&) {}},
        {"a task added in view", [](Crowd& c) { c.logic.newItem(TaskRep::kType, 500, 330, "Added"); }},
        {"a task added far away", [](Crowd& c) { c.logic.newItem(TaskRep::kType, 9000, 9000, "Far"); }},
        {"a task appended to its list directly",
         [](Crowd& c) {
             // The task enters the list without newItem, so adoptItems is the only call after
             // which the grid can be expected to know it. It lands inside the view starting at
             // (8500, 8500).
             c.logic.tasks.items.addElem(new TaskRep(9100, 8900, "Direct"), MULTIPLE);
             c.logic.adoptItems(0);
         }},
        {"a task in view deleted", [](Crowd& c) { c.logic.delItem(c.task(3, 3)); }},
        {"a task deleted and one added in its place",
         [](Crowd& c) {
             TaskRep* gone = c.task(2, 2);
             // Read before delItem, since the task must not be touched after its deletion. T2_2 is
             // created at x 260, so its namesake goes to 2260.
             const int x = gone->x + 2000;
             c.logic.delItem(gone);
             c.logic.newItem(TaskRep::kType, x, 200, "T2_2");
         }},
        {"a far task deleted", [](Crowd& c) { c.logic.delItem(c.task(kColumns - 1, kRows - 1)); }},
        {"the selection moved into the view",
         [](Crowd& c) {
             c.task(50, 20)->select(1);
             c.task(51, 20)->select(1);
             // T50_20 is created at (5060, 1060) and ends at (260, 360), T51_20 at (360, 360),
             // both inside the first view.
             c.logic.translateItems(-4800, -700, kSelectedOnly);
         }},
        {"the selection moved out of the view",
         [](Crowd& c) {
             c.task(4, 4)->select(1);
             c.logic.translateItems(9000, 9000, kSelectedOnly);
         }},
        {"every item moved", [](Crowd& c) { c.logic.translateItems(-1500, -400, kAnyType); }},
        {"a task moved on its own and reported",
         [](Crowd& c) {
             c.task(40, 10)->translate(-3500, 0);
             c.logic.itemGrid.moved(c.task(40, 10));
         }},
        {"an entry point dragged far away and reported",
         [](Crowd& c) {
             PointRep* entry = c.task(5, 5)->entry;
             entry->translate(2600, 600);
             // The point starts at its task's place, (560, 310), and ends at (3160, 910), inside
             // the second view while its task stays in the first.
             c.logic.itemGrid.moved(entry);
         }},
        {"an exit arrow's end dragged into the view and reported",
         [](Crowd& c) {
             ArrowRep* arrow = c.task(45, 25)->exitLink;
             arrow->end = {600, 400};
             arrow->kind = Spline::kStraight;
             c.logic.itemGrid.moved(arrow);
         }},
        {"a task renamed at length just left of the view",
         [](Crowd& c) {
             BaseObj* node = c.logic.newItem(TaskRep::kType, -700, 460, "Short");
             // Asking for the view first, with the result dropped, makes the grid deal with the
             // node under its short name. The rename is then not reported through moved, so the
             // case fails if the grid keeps relying on the old extent.
             throughGrid(c, kViews[0]);
             node->rename(std::string(70, 'N').c_str(), 0);
         }},
        {"an action renamed at length just right of the view: its name is centred",
         [](Crowd& c) {
             BaseObj* node = c.logic.newItem(ActnRep::kType, 1650, 460, "Short");
             throughGrid(c, kViews[0]);
             node->rename(std::string(Root::kNameSize - 1, 'A').c_str(), 0);
         }},
        {"a state renamed at length left of the view",
         [](Crowd& c) {
             BaseObj* node = c.logic.newItem(StateRep::kType, -900, 600, "Short");
             throughGrid(c, kViews[0]);
             node->rename(std::string(Root::kNameSize - 1, 'S').c_str(), 0);
         }},
        {"the tasks sorted anew after renames",
         [](Crowd& c) {
             c.task(1, 1)->rename("Z1", 0);
             c.task(9, 9)->rename("A9", 0);
             // Sorting changes no position, only the order in the list, which fullScan reads
             // directly; the grid has to follow the new order.
             c.logic.tasks.items.sortByName();
         }},
        {"a task just right of the view selected: its handles reach in",
         [](Crowd& c) { c.task(12, 3)->select(1); }},
        {"a task just below the view locked and marked in the map",
         [](Crowd& c) {
             c.task(3, 16)->locked = 1;
             c.task(4, 16)->mapMark = 1112;
         }},
        {"a task moved by a direct write, then every grid refiled",
         [](Crowd& c) {
             // Writing x directly bypasses translate and moved, so the refiling of all grids is
             // what must bring the task to its new place.
             c.task(30, 15)->x = 300;
             refileItemGrids();
         }},
        {"a transition's end moved, then the logic painted",
         [](Crowd& c) {
             c.task(1, 0)->select(1);
             // T1_0 goes from y 60 to 3060, into the view starting at y 2600, and the transitions
             // from T0_0 and to T2_0 each have an end that moves with it.
             c.logic.translateItems(0, 3000, kSelectedOnly);
             paint(c.logic);
         }},
        {"the logic painted after its first row moved away",
         [](Crowd& c) {
             for (int column = 0; column < kColumns; ++column)
                 c.task(column, 0)->select(1);
             c.logic.translateItems(0, 7000, kSelectedOnly);
             paint(c.logic);
             // The second paint starts from transitions the first has already laid out, and the
             // grid must still agree afterwards.
             paint(c.logic);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Crowd crowd;
        // This first comparison shows that the untouched logic agrees and has the grid answer
        // every view before the step, so the second one tests how it keeps up with a change rather
        // than how it is first filled.
        expectAsFullScan(crowd);
        c.step(crowd);
        expectAsFullScan(crowd);
    }
    setDiagOffset(0, 0);
}

TEST(ItemGrid, AViewOfALargeLogicVisitsOnlyTheItemsNearIt)
{
    Crowd crowd;
    const int items = crowd.logic.count(kAnyType);
    // Every item, once, in a view of the whole diagram.
    int visited = 0;
    const DiagramView everything{-20000, -20000, 20000, 20000, kLetter};
    EXPECT_EQ(throughGrid(crowd, everything, &visited).size(), size_t(items));
    EXPECT_EQ(visited, items);

    // The synchro, the note and the transition across the diagram are taken for every view.
    EXPECT_EQ(crowd.logic.itemGrid.everywhereCount(), 3);
    // The filed count includes the three items taken for every view, as it equals the full count.
    EXPECT_EQ(crowd.logic.itemGrid.filedCount(), items);

    const struct {
        const char* name;
        DiagramView view;
        // An upper limit, not an exact count, so the grid may hand on some neighbours. The first
        // pane holds 12 columns by 15 rows of task positions, 180 of 1800, against a limit of at
        // least 360. Far from everything the limit is 3, leaving room for the items taken for
        // every view and no others.
        int mostVisited;
    } cases[] = {
        {"the pane at the origin", {0, 0, 1200, 800, kLetter}, items / 5},
        {"the pane in the middle", {2400, 500, 3600, 1300, kLetter}, items / 3},
        {"far from every item", {50000, 50000, 51200, 50800, kLetter}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t drawn = throughGrid(crowd, c.view, &visited).size();
        EXPECT_LE(visited, c.mostVisited);
        EXPECT_LE(drawn, size_t(visited));
        // Sizes are enough here, because identity and order are compared in the test above.
        EXPECT_EQ(drawn, fullScan(crowd, c.view).size());
    }
}

}  // namespace
