// The creation commands of the items of the database's sections: network items, viewers,
// batch runs, flight plans and orbits, each made by the section shown in the diagram pane.

#include "app/shell/TMainApp.h"
#include "app/shell/DialogRegistry.h"
#include "core/NamedText.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "hla/federation/FedRep.h"
#include "hla/federation/forms/TFedSettingProp.h"
#include "hla/som/forms/TImpOMT.h"
#include "interop/Networks.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/BatchRep.h"
#include "navigation/Navigation.h"
#include "navigation/flightplan/forms/TBulkImport.h"
#include "navigation/rnav/forms/TRNavItemList.h"
#include "viewers/ViewerList.h"
#include "workspace/PopupDiag.h"

namespace {

// Creates the items of the database's sections and opens the windows that import, convert or list
// some of them. Each creation command fills a SectionKind with its type, label word, tree branch
// and three callbacks, and newSectionItem runs them in a fixed order: create, label, ask for a
// name, select, repopulate, show. The network commands go through newNetworkItem, which adds a
// default name and picks the tree part to refill; federates build their own SectionKind to set a
// category too. The current section pointers, currentAttachment and designTree are shared with the
// rest of the main window.
constexpr int kNewWeight = 2;
constexpr int kSocketType = 54;
constexpr int kCigiPacketType = 127;
constexpr int kStanagMessageType = 125;
constexpr int kBatchType = 81;
constexpr int kFlightPlanType = 119;
constexpr int kOrbitType = 131;

const char* nameOr(const char* name, const char* fallback) { return name ? name : fallback; }

} // namespace

// Returns 1 when the item exists and is shown, 0 when create gave null or the name dialog was
// refused. A kind with askName set must supply remove, because a refusal calls it; the kinds that
// never ask pass nullptr there.
int TMainApp::newSectionItem(const SectionKind& kind)
{
    BaseObj* item = kind.create();
    if (!item)
        return 0;
    currentAttachment = item;
    setObjectLabels(namedText(kind.word), item->name);
    setControlText("lb_Ent", "");
    setControlText("lb_EntSelected", "");
    // The item is made before its name is asked for, so a refusal has to take it out of its
    // section again. currentAttachment is reset as well, or it would still point at the removed
    // item.
    if (kind.askName && !askNewObjectName(*item, kind.type)) {
        kind.remove(item);
        currentAttachment = nullptr;
        return 0;
    }
    item->select(kNewWeight);
    // kBranchCount stands for no branch, so it must not be used as an index into the flags.
    if (kind.branch != DesignTree::kBranchCount)
        designTree->treeDirtyFlags[kind.branch] = 1;
    kind.populate();
    showCurrentObject();
    return 1;
}

// The networks section is repopulated by every tree rebuild: its items set no branch flag.
int TMainApp::newNetworkItem(int type, const char* word, int x, int y, const char* name,
                             const char* defaultName)
{
    // The create callback copies its arguments and turns a missing networks section into null,
    // which newSectionItem answers with 0. The populate callback refills the part of the tree that
    // matches the type: a socket leads to 1026, a CIGI packet to 1046.
    return newSectionItem({type, word, false, DesignTree::kBranchCount,
                           [=]() -> BaseObj* {
                               return currentNetworks ? currentNetworks->newItem(type, x, y, nameOr(name, defaultName))
                                                      : nullptr;
                           },
                           nullptr, [this, type] {
                               if (type == FedRep::kType)
                                   designTree->populateHla(false);
                               else if (type == kStanagMessageType)
                                   designTree->populateStanag(false);
                               else
                                   designTree->populateNetworkManager(type == kSocketType ? 1026 : 1046);
                           }});
}

int TMainApp::newSocket(int x, int y, const char* name)
{
    return newNetworkItem(kSocketType, "lb_socket", x, y, name, "Skt");
}

int TMainApp::newCigiPacket(int x, int y, const char* name)
{
    return newNetworkItem(kCigiPacketType, "lb_packet", x, y, name, "Pkt");
}

int TMainApp::newStanagMessage(int x, int y, const char* name)
{
    return newNetworkItem(kStanagMessageType, "lb_stnmsg", x, y, name, "Msg");
}

int TMainApp::newFedItem(int x, int y, int kind, const char* name)
{
    return newSectionItem({FedRep::kType, "lb_federate", false, DesignTree::kBranchCount,
                           [=]() -> BaseObj* {
                               BaseObj* item =
                                   currentNetworks ? currentNetworks->newItem(FedRep::kType, x, y, nameOr(name, "Fed")) : nullptr;
                               // The cast gives null for a null item too, so one test covers both
                               // a missing section and a failed creation. The category is set
                               // here, before newSectionItem labels the item and repopulates the
                               // tree.
                               if (auto* federate = dynamic_cast<FedRep*>(item))
                                   federate->setCategory(kind);
                               return item;
                           },
                           nullptr, [this] { designTree->populateHla(false); }});
}

int TMainApp::newViewer(int x, int y, int viewerKind, int)
{
    return newSectionItem({kViewerType, "lb_viewer", false, DesignTree::kViewers,
                           [=]() { return currentViewers ? currentViewers->newViewer(x, y, viewerKind) : nullptr; },
                           nullptr, [this] { designTree->populateViewers(false); }});
}

int TMainApp::newBatch(int x, int y, const char* name)
{
    // A batch asks for its name every time, unlike flight plans and orbits, whose callers decide
    // through askName. The remove callback uses currentBatches without a test because it runs only
    // after that same list has returned an item.
    return newSectionItem({kBatchType, "lb_batch", true, DesignTree::kAnalytics,
                           [=]() { return currentBatches ? static_cast<BaseObj*>(currentBatches->create(x, y, name)) : nullptr; },
                           [](BaseObj* batch) { currentBatches->remove(batch); },
                           [this] { designTree->populateAnalytics(false); }});
}

int TMainApp::newFlightPlan(int x, int y, int askName, const char* name)
{
    return newSectionItem({kFlightPlanType, "lb_flightPlan", askName != 0, DesignTree::kRNav,
                           [=]() -> BaseObj* {
                               return currentFlightPlans ? currentFlightPlans->create(x, y, name) : nullptr;
                           },
                           [](BaseObj* plan) { currentFlightPlans->remove(plan); },
                           [this] { designTree->populateRNav(false); }});
}

int TMainApp::newOrbit(int x, int y, int fromTle, int askName, const char* name)
{
    return newSectionItem({kOrbitType, "lb_orbit", askName != 0, DesignTree::kOrbits,
                           [=]() -> BaseObj* {
                               OrbitRep* orbit = currentOrbits ? currentOrbits->create(x, y, fromTle, name) : nullptr;
                               // The orbit is refreshed inside the callback, so it is up to date
                               // before newSectionItem selects and shows it.
                               if (orbit)
                                   orbit->refresh();
                               return orbit;
                           },
                           [](BaseObj* orbit) { currentOrbits->remove(orbit); },
                           [this] { designTree->populateOrbits(false); }});
}

void TMainApp::bulkImportFlightPlans()
{
    if (TBulkImport* window = bulkImportWindow())
        ::bulkImportFlightPlans(*window, [](int x, int y, const std::string& path) {
            return popupDiag().importFlightPlanFile(x, y, path.c_str());
        });
}

void TMainApp::openFedItemWindow(const char* window)
{
    openFedRunWindow(window);
}

// The tool changed the database when it closed by its Generate button.
void TMainApp::convertOmtItem(OmtRep* item)
{
    TImpOMT::showModalFor(item);
    // The form is looked up again after the modal run to read its result. Any other way of closing
    // leaves the modified mark and the tree alone, while the final refresh happens in both cases.
    if (QDialog* tool = DialogRegistry::startupFormOf("TImpOMT"); tool && tool->result() == QDialog::Accepted) {
        database().modified = 1;
        rebuildTree(false);
    }
    refreshAll();
}

void TMainApp::openNavItemList(int kind)
{
    // The cast yields null when no form of that class comes back, and the command then does
    // nothing. The list receives the address of the database's own navigation data.
    if (auto* list = qobject_cast<TRNavItemList*>(DialogRegistry::startupFormOf("TRNavItemList")))
        list->open(&database().navigation.rnav, kind);
}
