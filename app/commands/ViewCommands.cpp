// The View menu's toggles: the panes and tool bars, and the layers of the current scenario's
// terrain. A check mark is the state; each handler flips it.

#include <QAction>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

#include <cstdint>

#include "app/commands/LayerItems.h"
#include "app/shell/TMainApp.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "launch/WarnBox.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "workspace/WorkspaceState.h"

namespace {

// Leaving full screen restores the environment pane at 200, while ticking its menu entry shows it
// at 210.
constexpr int kEnvironmentWidth = 200;
constexpr int kShownEnvironmentWidth = 210;
// These are bits of the terrain's meshMask. Each mask owns its own bit, so one can be added or
// taken away without touching the other.
constexpr int kMaterialMask = 1;
constexpr int kProximityMask = 2;

} // namespace

// The first pane of the splitter gets the width and the second gets what is left, so the total
// stays the same. Panes of 300 and 700 with a width of 210 become 210 and 790; a width of 0 gives
// all 1000 to the second. The splitter must hold at least two panes, as both sizes are read by
// index.
void TMainApp::setEnvironmentWidth(int width)
{
    const QList<int> sizes = LeftSplitr->sizes();
    LeftSplitr->setSizes({width, sizes[0] + sizes[1] - width});
}

// Returns the state after the flip, so a caller can act on the new state directly. The entry must
// name an action that viewAction finds, because the result is used at once.
bool TMainApp::flipCheck(const char* entry)
{
    QAction* action = viewAction(entry);
    action->setChecked(!action->isChecked());
    return action->isChecked();
}

void TMainApp::MM_ViewRepClick(QObject*)
{
    const bool on = flipCheck("MM_ViewRep");
    GRep->setVisible(on);
    if (on)
        GRep->repaint();
    relayoutDiagram();
}

void TMainApp::MM_ViewEnvClick(QObject*)
{
    // The flip runs first and its result picks the width: newly ticked gives 210, newly unticked
    // gives 0.
    setEnvironmentWidth(flipCheck("MM_ViewEnv") ? kShownEnvironmentWidth : 0);
    relayoutDiagram();
}

void TMainApp::MM_ViewWarnClick(QObject*)
{
    if (flipCheck("MM_ViewWarn"))
        WarnBox::show();
    else
        WarnBox::hide();
    relayoutDiagram();
}

// Full screen takes both pane entries out of use and sets their ticks itself, so the ticks and the
// panes agree while the user cannot flip them.
void TMainApp::MM_FullScreenClick(QObject*)
{
    const bool full = flipCheck("MM_FullScreen");
    QAction* repository = viewAction("MM_ViewRep");
    QAction* environment = viewAction("MM_ViewEnv");
    repository->setEnabled(!full);
    environment->setEnabled(!full);
    // The repository is unticked and hidden on entering. Leaving enables its entry again but does
    // not tick it; the environment pane does come back, at 200.
    if (full)
        repository->setChecked(false);
    environment->setChecked(!full);
    setEnvironmentWidth(full ? 0 : kEnvironmentWidth);
    if (full)
        GRep->hide();
    DAPanel->show();
    statusBar()->setVisible(!full);
    findChild<QToolBar*>(QStringLiteral("ControlBar"))->setVisible(!full);
    relayoutDiagram();
}

// The bar's own visibility is the state here, with no check mark read or set. The name is the
// widget's object name, and it must match an existing child.
void TMainApp::flipVisible(const char* name)
{
    QWidget* bar = findChild<QWidget*>(fromLatin1(name));
    bar->setVisible(!bar->isVisible());
}

void TMainApp::MM_ViewTBClick(QObject*)
{
    flipVisible("MainToolBar");
}

void TMainApp::MM_ViewRBClick(QObject*)
{
    flipVisible("ControlToolBar");
}

void TMainApp::MM_ViewVBClick(QObject*)
{
    flipVisible("ViewToolBar");
}

// A layer's hide flag: 1 hides it.
void TMainApp::toggleLayer(const char* entry, std::int32_t* (*flag)(TerrainRep&), bool refreshObject)
{
    // With no scenario, or a scenario without terrain, there is no flag to write, so the tick is
    // left as it was too.
    TerrainRep* terrain = currentScenario ? currentScenario->terrain.get() : nullptr;
    if (!terrain)
        return;
    // The tick is read before the flip, so it tells the old state. A ticked layer is shown: its
    // flag becomes 1 and the tick goes; an unticked one gets 0 and the tick returns.
    const bool ticked = viewAction(entry)->isChecked();
    if (flag)
        *flag(*terrain) = ticked ? 1 : 0;
    flipCheck(entry);
    if (refreshObject)
        showCurrentObject();
    else
        repaintAll();
}

void TMainApp::MM_ViewElevClick(QObject*)
{
    const LayerItem& item = layerItem("MM_ViewElev");
    toggleLayer(item.entry, item.flag, false);
}

void TMainApp::MM_ViewRasterClick(QObject*)
{
    const LayerItem& item = layerItem("MM_ViewRaster");
    toggleLayer(item.entry, item.flag, false);
}

// This layer passes true and so refreshes through showCurrentObject, where most of the others ask
// for repaintAll.
void TMainApp::MM_ViewCoastClick(QObject*)
{
    const LayerItem& item = layerItem("MM_ViewCoast");
    toggleLayer(item.entry, item.flag, true);
}

void TMainApp::MM_ViewArcInfoClick(QObject*)
{
    const LayerItem& item = layerItem("MM_ViewArcInfo");
    toggleLayer(item.entry, item.flag, true);
}

void TMainApp::MM_ViewWFrameClick(QObject*)
{
    const LayerItem& item = layerItem("MM_ViewWFrame");
    toggleLayer(item.entry, item.flag, false);
}

void TMainApp::MM_ViewNavClick(QObject*)
{
    const LayerItem& item = layerItem("MM_ViewNav");
    toggleLayer(item.entry, item.flag, false);
}

void TMainApp::MM_ViewWebMapClick(QObject*)
{
    const LayerItem& item = layerItem("MM_ViewWebMap");
    toggleLayer(item.entry, item.flag, false);
}

void TMainApp::MM_ViewSvgMapClick(QObject*)
{
    const LayerItem& item = layerItem("MM_ViewSvgMap");
    toggleLayer(item.entry, item.flag, false);
}

void TMainApp::MM_ViewRNavClick(QObject*)
{
    // The RNav layer's flag is the navigation database's, not the terrain's.
    std::int16_t& hidden = database().navigation.rnav.hidden;
    // The old state has to be kept here, because toggleLayer flips the tick before the flag is
    // written below.
    const bool ticked = viewAction("MM_ViewRNav")->isChecked();
    toggleLayer("MM_ViewRNav", nullptr, false);
    // This is the same condition under which toggleLayer flips the tick, so the flag and the tick
    // change together or not at all.
    if (currentScenario && currentScenario->terrain)
        hidden = ticked ? 1 : 0;
}

void TMainApp::toggleMeshMask(const char* entry, int bit)
{
    TerrainRep* terrain = currentScenario ? currentScenario->terrain.get() : nullptr;
    if (!terrain)
        return;
    // Adding and subtracting works as setting and clearing a bit as long as the tick and the mask
    // agree. From a mask of 0 with the entry ticked, bit 1 gives 1 and the tick goes; the next
    // click gives 0 again. If they disagreed, adding 1 to a mask of 1 would give 2 and change the
    // other entry's bit.
    terrain->meshMask += viewAction(entry)->isChecked() ? bit : -bit;
    flipCheck(entry);
    repaintAll();
}

void TMainApp::MM_ViewMatlClick(QObject*)
{
    toggleMeshMask("MM_ViewMatl", kMaterialMask);
}

void TMainApp::MM_ViewProxClick(QObject*)
{
    toggleMeshMask("MM_ViewProx", kProximityMask);
}
