// The presses, releases and drags of the interface diagrams: the networks, the viewers, the
// batches, the flight plans, the orbits and the SQL databases, with their placement tools.

#include <functional>
#include <memory>
#include <vector>

#include "app/diagram/DiagramPress.h"
#include "app/shell/TMainApp.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "database/TypeIds.h"
#include "hla/federation/FedRep.h"
#include "interop/Networks.h"
#include "interop/cigi/CigiPkt.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/BatchRep.h"
#include "navigation/Navigation.h"
#include "viewers/ViewerList.h"
#include "workspace/InteractionState.h"

using namespace diagram_press;

namespace {

// Compared with currentTool by both closures of batchesMouseDown. This tool acts on a batch that
// already exists, so it has no entry among the placements there.
constexpr int kBatchActivation = 2;

// The closures hold the list by reference, so the list must outlive the owner; the callers build
// an owner afresh for one press, release or drag. The count covers only the given type, and
// severalSelected stays empty, so a drag treats the selection as several once that count exceeds
// 1.
DiagramOwner listOwner(GfxObjList& members, int type)
{
    DiagramOwner owner;
    owner.selected = [&members] { return members.getSelected(); };
    owner.hit = [&members](int x, int y, int mode) { return members.pointedBy(x, y, mode); };
    owner.unselectAll = [&members] { members.unselectAll(); };
    owner.selectInRect = [&members](const PaneRect& r) { return members.selectInRect(r.x0, r.y0, r.x1, r.y1); };
    owner.countSelected = [&members, type] { return members.countSelected(type); };
    owner.ownTypes = {type};
    owner.updatedTypes = {type};
    return owner;
}

// The flight-plan and orbit pages: the list's own hit tests, which know its database icon.
template <class List>
DiagramOwner iconListOwner(List* list, int type)
{
    DiagramOwner owner = listOwner(*list->getList(), type);
    // Replaces two closures of listOwner; the selected item, the unselect and the count still come
    // from the member list. Both pairs must therefore speak of the same items.
    owner.hit = [list](int x, int y, int mode) { return list->pointedBy(x, y, mode, nullptr); };
    owner.selectInRect = [list](const PaneRect& r) { return list->selectInRect(r.x0, r.y0, r.x1, r.y1); };
    return owner;
}

// The items of the networks panel shown.
DiagramOwner networksOwner(Networks* networks)
{
    DiagramOwner owner;
    owner.selected = [networks] { return networks->getSelected(); };
    owner.hit = [networks](int x, int y, int mode) { return networks->pointedBy(x, y, mode); };
    owner.unselectAll = [networks] { networks->unselectAll(); };
    owner.selectInRect = [networks](const PaneRect& r) { return networks->selectInRect(r.x0, r.y0, r.x1, r.y1); };
    owner.countSelected = [networks] { return networks->countSelected(); };
    // Type 55 is among the own types but not among the updated ones, so a swallowed press skips it
    // like the others while a click on it is followed by no update.
    owner.ownTypes = {53, 90, 127, 54, 125, 126, 55};
    owner.updatedTypes = {54, 127, 53, 90, 125, 126};
    return owner;
}

DiagramOwner sqlDbOwner(SqlDbRep* schema)
{
    DiagramOwner owner = objectOwner(schema);
    // Asks the schema for the number directly, in place of objectOwner's count over the list that
    // getAllSelected returns.
    owner.countSelected = [schema] { return schema->countSelected(kAnyType); };
    owner.ownTypes = owner.updatedTypes = {103};
    // sqlDbDrag hands the move tool to moveToolDrag, which leaves currentTool as it is; this flag
    // lets the release end the tool.
    owner.moveToolEnds = true;
    return owner;
}

// The selection closure keeps its own copy of the owner, so the returned tools do not depend on
// the caller's variable.
PressTools sqlDbTools(TMainApp& main, const DiagramOwner& owner)
{
    PressTools tools;
    tools.bar = main.TB_Sql;
    tools.placements = {{103, "sl_table", item(main, &TMainApp::newTable)}};
    tools.select = [owner](int x, int y) {
        // Only type 103 can be picked, and the second predicate keeps nothing, so a press on any
        // other item acts like a press on the background: the schema is unselected and the tool
        // ends.
        pickStep(owner, x, y, [](Base* hit) { return hit->type == 103; }, [](Base*) { return false; });
    };
    return tools;
}

// The point tools on the networks page: the CIGI packet under the press takes its point and
// the tool ends; a press elsewhere leaves the tool armed.
bool packetPointTool(TMainApp& main, int x, int y)
{
    InteractionState& ws = workspace;
    if (ws.currentTool != kEntryTool && ws.currentTool != kExitTool)
        return false;
    // One null result covers three cases: no panel shown, nothing under the press, and an item
    // that is no CIGI packet, because dynamic_cast passes a null through.
    auto* packet = ws.currentNetItem ? dynamic_cast<CigiPkt*>(ws.currentNetItem->pointedBy(x, y, kNarrowHit)) : nullptr;
    if (!packet)
        return false;
    // The database is marked only when the packet reports that it took the point; the tool ends in
    // both cases.
    if (packet->addPoint(ws.currentTool))
        database().modified = 1;
    // The button name is chosen from currentTool, so this must come before the tool is set to 0;
    // otherwise the exit button would be released for an entry point too.
    main.releaseToolButton(main.TB_Cgi, ws.currentTool == kEntryTool ? "sl_cepoint" : "sl_cxpoint");
    ws.currentTool = 0;
    return true;
}

PressTools networksTools(TMainApp& main)
{
    PressTools tools;
    tools.creationsMark = true;
    tools.openObjectTool = [&main](int x, int y) { return packetPointTool(main, x, y); };
    // Tools 96 and 97 share one creation and differ only in its third argument, 0 or 1. The entry
    // for 55 has an empty creation: the tool counts as a placement of this kind but creates
    // nothing.
    tools.placements = {{96, nullptr, [&main](int x, int y) { main.newFedItem(x, y, 0, nullptr); }},
                        {97, nullptr, [&main](int x, int y) { main.newFedItem(x, y, 1, nullptr); }},
                        {54, nullptr, item(main, &TMainApp::newSocket)},
                        {127, nullptr, item(main, &TMainApp::newCigiPacket)},
                        {55, nullptr, [](int, int) {}},
                        {125, nullptr, item(main, &TMainApp::newStanagMessage)}};
    return tools;
}

} // namespace

void TMainApp::networksMouseDown(int, int x, int y)
{
    // Without a shown panel the press is ignored. The same test stands in networksMouseUp and
    // networksDrag, so a whole gesture passes without effect.
    if (Networks* networks = workspace.currentNetItem)
        pressDiagram(*this, networksOwner(networks), x, y, networksTools(*this));
}

void TMainApp::viewersMouseDown(int, int x, int y)
{
    ViewerList* viewers = workspace.currentViewer;
    PressTools tools;
    tools.bar = TB_Vwr;
    // nextKind is read when the placement runs, not when the tools are built, so the viewer gets
    // the kind set at that moment. The closure's px and py are the diagram point handed over by
    // the placement step.
    tools.placements = {{65, nullptr, [this, viewers](int px, int py) { newViewer(px, py, viewers->nextKind, 0); }}};
    pressDiagram(*this, listOwner(viewers->members, 65), x, y, tools);
}

void TMainApp::batchesMouseDown(int, int x, int y)
{
    InteractionState& ws = workspace;
    BatchList* batches = ws.currentBatch;
    const DiagramOwner owner = listOwner(batches->members, 81);
    PressTools tools;
    tools.bar = TB_Bat;
    tools.placements = {{81, nullptr, item(*this, &TMainApp::newBatch)}};
    // The activation tool takes the selected batch, else the one under the press; the press
    // ends with it.
    tools.openObjectTool = [this, batches, owner](int px, int py) {
        if (workspace.currentTool != kBatchActivation)
            return false;
        // A selected batch wins over the one under the pointer, so with a selection the place of
        // the press does not matter.
        Base* batch = batches->members.getSelected();
        if (!batch)
            batch = owner.hit(px, py, kAnyType);
        // The cast gives null when nothing is selected and nothing was hit, or when the object is
        // no batch; the tool then stays armed and the user can press again.
        if (auto* active = dynamic_cast<BatchRep*>(batch)) {
            batches->setActive(active);
            releaseToolButton(TB_Bat, "sl_bstart");
            database().modified = 1;
            workspace.currentTool = 0;
        }
        // True even when no batch was activated, so that the common placement does not run for
        // this tool.
        return true;
    };
    // Whether the tool was armed is captured now, before the press runs. The activation sets
    // currentTool to 0 and the selection step follows it, so a test made there would find no tool
    // and would change the selection with the same press.
    tools.select = [owner, armed = ws.currentTool == kBatchActivation](int px, int py) {
        if (!armed)
            selectStep(owner, px, py);
    };
    pressDiagram(*this, owner, x, y, tools);
}

void TMainApp::flightPlansMouseDown(int, int x, int y)
{
    PressTools tools;
    tools.bar = TB_Fpl;
    tools.placements = {{119, nullptr, [this](int px, int py) { newFlightPlan(px, py, 1, nullptr); }}};
    pressDiagram(*this, iconListOwner(workspace.currentFlightPlan, FlightPlan::kType), x, y, tools);
}

void TMainApp::orbitsMouseDown(int, int x, int y)
{
    PressTools tools;
    tools.bar = TB_Orb;
    // Both tools use one creation; the third argument, 0 for tool 131 and 1 for tool 135, is all
    // that tells them apart.
    tools.placements = {{131, nullptr, [this](int px, int py) { newOrbit(px, py, 0, 1, nullptr); }},
                        {135, nullptr, [this](int px, int py) { newOrbit(px, py, 1, 1, nullptr); }}};
    pressDiagram(*this, iconListOwner(workspace.currentOrbit, OrbitRep::kType), x, y, tools);
}

void TMainApp::sqlDbMouseDown(int, int x, int y)
{
    // One owner serves both the common steps and the table selection, which copies it.
    const DiagramOwner owner = sqlDbOwner(workspace.currentSqlDb);
    pressDiagram(*this, owner, x, y, sqlDbTools(*this, owner));
}

void TMainApp::networksMouseUp()
{
    if (Networks* networks = workspace.currentNetItem)
        releaseDiagram(*this, networksOwner(networks));
}

void TMainApp::viewersMouseUp()
{
    // The owner is built again from the list current at the release; nothing is carried over from
    // the press except what the workspace and the items themselves hold.
    releaseDiagram(*this, listOwner(workspace.currentViewer->members, 65));
}

void TMainApp::batchesMouseUp()
{
    releaseDiagram(*this, listOwner(workspace.currentBatch->members, 81));
}

void TMainApp::flightPlansMouseUp()
{
    releaseDiagram(*this, iconListOwner(workspace.currentFlightPlan, FlightPlan::kType));
}

void TMainApp::orbitsMouseUp()
{
    releaseDiagram(*this, iconListOwner(workspace.currentOrbit, OrbitRep::kType));
}

void TMainApp::sqlDbMouseUp()
{
    releaseDiagram(*this, sqlDbOwner(workspace.currentSqlDb));
}

namespace {

// The drag of a list diagram whose items of the type only move.
void dragList(GfxObjList& members, int type, int x, int y)
{
    // The type serves twice: its items can be dragged while their placement tool is still armed,
    // and they are drop targets for each other. With no singleMove, one selected item follows the
    // pointer only at a count of 2 or more, while several are translated by the way from the
    // anchor.
    const DragRules rules{{type}, {type}, [&members](int dx, int dy) { members.translate(dx, dy, kSelectedOnly); }};
    dragDiagram(members, listOwner(members, type), rules, x, y);
}

// A flight-plan or orbit page: one icon follows the anchor, several move together.
template <class List>
void dragIconList(List* list, int type, int x, int y)
{
    GfxObjList& members = *list->getList();
    // The empty target list means that no item is ever marked as a drop target here; the marking
    // step can only clear a target left from before.
    DragRules rules{{type}, {}, [&members](int dx, int dy) { members.translate(dx, dy, kSelectedOnly); }};
    // Moves one icon by a distance instead of to the pointer, so it does not jump when grabbed off
    // its own point, and it asks for no selection count.
    rules.singleMove = moveByFromAnchor;
    dragDiagram(members, iconListOwner(list, type), rules, x, y);
}

} // namespace

// The items of the panel shown, through the list of their type.
void TMainApp::networksDrag(int x, int y)
{
    Networks* networks = workspace.currentNetItem;
    if (!networks)
        return;
    // shownSection is both the key of the list and the type of its items, which is why it can be
    // passed on to dragList as the type.
    GfxObjList& members = *networks->getObjList2(networks->shownSection);
    if (networks->shownSection != FedRep::kType) {
        dragList(members, networks->shownSection, x, y);
        return;
    }
    // Federation items keep to their side of the SOM band, also when several move.
    const DragRules rules{{FedRep::kType}, {FedRep::kType}, [&members](int dx, int dy) {
                              // A null list means that nothing is selected. The list is owned here
                              // and freed after the loop, and the static_cast relies on having
                              // asked for FedRep::kType alone.
                              if (const std::unique_ptr<KArray<Base>> selected = members.getAllSelected(FedRep::kType))
                                  for (Base* item : *selected)
                                      static_cast<FedRep*>(item)->dragBy(dx, dy);
                          }};
    dragDiagram(members, listOwner(members, FedRep::kType), rules, x, y);
}

void TMainApp::viewersDrag(int x, int y)
{
    dragList(workspace.currentViewer->members, 65, x, y);
}

void TMainApp::batchesDrag(int x, int y)
{
    dragList(workspace.currentBatch->members, 81, x, y);
}

void TMainApp::flightPlansDrag(int x, int y)
{
    dragIconList(workspace.currentFlightPlan, FlightPlan::kType, x, y);
}

void TMainApp::orbitsDrag(int x, int y)
{
    dragIconList(workspace.currentOrbit, OrbitRep::kType, x, y);
}

void TMainApp::sqlDbDrag(int x, int y)
{
    SqlDbRep* schema = workspace.currentSqlDb;
    // No type is dragged while its placement tool is armed, so a drag with the table tool still
    // active moves nothing.
    DragRules rules{{}, {103}, [schema](int dx, int dy) { translateEach(schema->getAllSelected(), dx, dy); }};
    rules.singleMove = [](Base& selected, int px, int py) {
        // A count of 1 is enough here, unlike the common rule of 2, so a table follows the pointer
        // from the first press on it.
        if (selected.selected >= 1)
            selected.moveTo(diagramPoint(px, py));
    };
    // Reached for tools other than 0, the band and the multiple selection; it accepts the move
    // tool only, and for any other the drag ends without marking the database.
    rules.toolMove = [schema](int px, int py) { return moveToolDrag(schema, px, py); };
    dragDiagram(*schema, sqlDbOwner(schema), rules, x, y);
}
