// The tab rows of the diagram and map panes, the mode and view tabs of the map, the view memory
// and the Back memory.

#include <QAbstractButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeWidget>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/TMainApp.h"
#include "core/NamedText.h"
#include "core/ViewMemory.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "launch/DiagramOffset.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kMapView = 11;
constexpr int kDiagramView = 13;
constexpr int kHmiView = 17;
constexpr int kTabPixels = 30;
constexpr int kCharPixels = 8;

TerrainRep* currentTerrain()
{
    return currentScenario ? currentScenario->terrain.get() : nullptr;
}

bool rowShows(const QTabBar* row, const char* name)
{
    const int index = row->currentIndex();
    return index >= 0 && row->tabText(index) == fromLatin1(name);
}

// Empties the tab set and adds the names, the one at selected selected, with the guard raised.
void refill(QTabBar* tabs, int& guard, const std::vector<std::string>& names, int selected)
{
    // Removing, adding and selecting tabs can make QTabBar emit currentChanged. The signals are
    // not blocked here, so guard is what tells a handler that the row is being refilled. A
    // selected index out of range leaves the first tab current, as the first one added to an empty
    // row becomes current by itself.
    guard = 1;
    while (tabs->count())
        tabs->removeTab(0);
    for (const std::string& name : names)
        tabs->addTab(fromLatin1(name.c_str()));
    if (selected >= 0 && selected < tabs->count())
        tabs->setCurrentIndex(selected);
    guard = 0;
}

// The tab names of a text the HMI gives, split at its commas.
std::vector<std::string> tabNames(const std::string& text)
{
    std::vector<std::string> names;
    std::istringstream in(text);
    // Empty pieces are dropped, and places count without them: "A,,B" gives A at 0 and B at 1.
    for (std::string name; std::getline(in, name, ',');)
        if (!name.empty())
            names.push_back(name);
    return names;
}

} // namespace

int TMainApp::diagramShows(const char* name) const
{
    return rowShows(DiagramControl, name);
}

int TMainApp::mapShows(const char* name) const
{
    // An empty name is refused before the row is asked, so a caption without text counts as not
    // shown.
    return name[0] && rowShows(MapControl, name);
}

int TMainApp::diagramControlWidth()
{
    return DiagramControl->width();
}

int TMainApp::diagramAreaWidth()
{
    return DrawArea->width();
}

int TMainApp::diagramAreaHeight()
{
    return DrawArea->height();
}

int TMainApp::DiagFocusOnLogics() const { return diagramShows(shell.caption(MainShell::kLogics)); }
int TMainApp::DiagFocusOnKnowledge() const { return diagramShows(shell.caption(MainShell::kKnowledge)); }
int TMainApp::DiagFocusOnModels() const { return diagramShows(shell.caption(MainShell::kModels)); }
int TMainApp::DiagFocusOnScenario() const
{
    return diagramShows(kDescriptionTab) || diagramShows(kScenarioLogTab);
}
int TMainApp::DiagFocusOnHLA() const { return DiagFocusOnSOM() || DiagFocusOnOMT(); }
int TMainApp::DiagFocusOnSOM() const { return diagramShows(shell.caption(MainShell::kSom)); }
int TMainApp::DiagFocusOnOMT() const { return diagramShows(shell.caption(MainShell::kOmt)); }
int TMainApp::DiagFocusOn4586() const { return DiagFocusOnMSG() || DiagFocusOnDEF(); }
int TMainApp::DiagFocusOnMSG() const { return diagramShows(shell.caption(MainShell::kMessages)); }
int TMainApp::DiagFocusOnDEF() const { return diagramShows(shell.caption(MainShell::kDefinitions)); }
int TMainApp::MapFocusOnTerrain() const { return mapShows(shell.caption(MainShell::kTerrain)); }
int TMainApp::MapFocusOnMap() const { return mapShows(shell.caption(MainShell::kMap)); }
int TMainApp::MapFocusOnWelcome() const { return mapShows(shell.caption(MainShell::kWelcome)); }
int TMainApp::MapFocusOnSprites() const { return mapShows(shell.caption(MainShell::kHmi)); }
int TMainApp::MapFocusOnMeshes() const { return mapShows(shell.caption(MainShell::kMeshes)); }
int TMainApp::MapFocusOnWinds() const { return mapShows(shell.caption(MainShell::kWinds)); }
int TMainApp::MapFocusOnRoads() const { return mapShows(shell.caption(MainShell::kRoads)); }
int TMainApp::MapFocusOnRNav() const { return mapShows(shell.caption(MainShell::kRNav)); }
int TMainApp::MapFocusOnFeatures() const { return mapShows(shell.caption(MainShell::kFeatures)); }

int TMainApp::isBehaviorDiagram() const
{
    return DiagFocusOnLogics() || DiagFocusOnKnowledge() || DiagFocusOnModels();
}

BaseObj* TMainApp::currentBehaviorAttachment()
{
    return currentEntity ? currentEntity->getOpenBhv(diagramAttachmentKind()) : nullptr;
}

// Answers 1 only when the current tab changed: 0 means either that no tab has the name or that it
// is current already. The row's signals are blocked during the change, so no handler hears of it,
// and follow-up work is left to the caller.
int TMainApp::selectMapTab(const char* name)
{
    const QString text = fromLatin1(name);
    for (int i = 0; i < MapControl->count(); ++i) {
        if (MapControl->tabText(i) != text)
            continue;
        if (i == MapControl->currentIndex())
            return 0;
        const QSignalBlocker quiet(MapControl);
        MapControl->setCurrentIndex(i);
        return 1;
    }
    return 0;
}

// Rebuilds a row in place unless its signature is the stored one. An index of 0 or more selects
// that tab and then runs the row's change handler once; a negative one leaves tab 0 current,
// disables the row and calls no handler.
void TMainApp::rebuildTabRow(QTabBar* row, unsigned& signature, int index, const char* const* names, int count)
{
    // The signature is the index plus the lengths of the names: index 1 with names of 5 and 7
    // letters gives 13. A negative index wraps as unsigned, which is well defined: -1 with the
    // same names gives 11.
    unsigned wanted = unsigned(index);
    for (int i = 0; i < count; ++i)
        wanted += unsigned(std::strlen(names[i]));
    if (wanted == signature)
        return;
    signature = wanted;
    {
        const QSignalBlocker quiet(row);
        while (row->count() > 1)
            row->removeTab(row->count() - 1);
        const QString first = fromLatin1(names[0][0] ? names[0] : namedText("lb_void"));
        if (row->count())
            row->setTabText(0, first);
        else
            row->addTab(first);
        // Empty names get no tab, so index counts tabs in the row and not places in names: "A",
        // "", "B" puts B at 1.
        for (int i = 1; i < count; ++i)
            if (names[i][0])
                row->addTab(fromLatin1(names[i]));
        row->setCurrentIndex(index >= 0 ? index : 0);
        row->setEnabled(index >= 0);
    }
    if (index < 0)
        return;
    // The blocker held back currentChanged during the rebuild and ended with the inner block, so
    // the handler is called directly, with the row's signals working again.
    if (row == DiagramControl)
        onDiagChange(nullptr);
    else
        onMapChange(nullptr);
}

void TMainApp::setDiagramTitle(int index, const char* name0, const char* name1, const char* name2,
                               const char* name3, const char* name4)
{
    const char* const names[] = {name0, name1, name2, name3, name4};
    rebuildTabRow(DiagramControl, diagSignature_, index, names, 5);
}

void TMainApp::setMapTitle(int index, const char* const (&names)[10])
{
    // The parameter is a reference to an array of ten, so the compiler rejects an array of another
    // length.
    rebuildTabRow(MapControl, mapSignature_, index, names, 10);
}

void TMainApp::removeDiagramTab(const char* name)
{
    const QString text = fromLatin1(name);
    for (int i = 0; i < DiagramControl->count(); ++i) {
        // Only the first tab with the name goes; the loop ends there, since removal shifts the
        // tabs after it.
        if (DiagramControl->tabText(i) == text) {
            const QSignalBlocker quiet(DiagramControl);
            DiagramControl->removeTab(i);
            return;
        }
    }
}

void TMainApp::fillModeTabs(const char* mapTab)
{
    // Map tabs other than the terrain's and the HMI's leave names empty, which empties ModeTab.
    std::vector<std::string> names;
    if (std::strcmp(mapTab, shell.caption(MainShell::kTerrain)) == 0)
        for (const char* key : {"lb_planView", "lb_perspective", "lb_globeView", "lb_editor3d"})
            names.push_back(namedText(key));
    int current = 0;
    if (std::strcmp(mapTab, shell.caption(MainShell::kHmi)) == 0)
        names = tabNames(database().hmi.panelTabText(current));
    refill(ModeTab, modeTabsFilling, names, current);
    // Read back from the row, since a row without tabs gives -1 and not current.
    modeTabIndex_ = ModeTab->currentIndex();
}

void TMainApp::fillViewTabs(const char* mapTab)
{
    std::vector<std::string> names;
    if (std::strcmp(mapTab, shell.caption(MainShell::kTerrain)) == 0)
        names.push_back("View 1");
    int current = 0;
    if (std::strcmp(mapTab, shell.caption(MainShell::kHmi)) == 0)
        names = tabNames(database().hmi.windowTabText(current));
    refill(ViewTab, viewTabsFilling, names, current);
    viewTabIndex_ = ViewTab->currentIndex();
    // An estimate in pixels, not a measured width: "View 1" has six characters and gives 30 + 6 *
    // 8 = 78.
    int width = 0;
    for (const std::string& name : names)
        width += kTabPixels + kCharPixels * int(name.size());
    ViewTab->resize(width, ViewTab->sizeHint().height());
}

// Reduces the diagram row to one void tab and lets go of the current objects. The row is touched
// only when an entity was current. Outside a simulation the current logic, knowledge and model
// stay; during one, each is dropped unless it is kept.
void TMainApp::clearDiagram(Base* kept)
{
    if (currentEntity) {
        const QSignalBlocker quiet(DiagramControl);
        while (DiagramControl->count() > 1)
            DiagramControl->removeTab(DiagramControl->count() - 1);
        const QString name = fromLatin1(shell.caption(MainShell::kVoid));
        if (DiagramControl->count())
            DiagramControl->setTabText(0, name);
        else
            DiagramControl->addTab(name);
        DiagramControl->setCurrentIndex(0);
    }
    currentEntity = nullptr;
    currentAttachment = nullptr;
    if (simulationActive()) {
        if (static_cast<Base*>(currentLogic) != kept)
            currentLogic = nullptr;
        if (currentKnow != kept)
            currentKnow = nullptr;
        if (currentModel != kept)
            currentModel = nullptr;
    }
    DrawArea->update();
}

void TMainApp::storeView(int kind, int tab)
{
    if (kind == kDiagramView) {
        // The diagram is stored at zoom 1, and its offsets lose their fraction: 12.7 is stored as
        // 12.
        storeViewPos(viewMemory(), kind, tab, 1.0f, int(diagOffsetX), int(diagOffsetY));
        return;
    }
    // The HMI view is stored as the map's, with the terrain's zoom: the HMI has no zoom yet.
    const TerrainRep* terrain = currentTerrain();
    // Map tab 2 with mode tab 3 gives 23. The parameter tab plays no part here.
    const int key = MapControl->currentIndex() * 10 + ModeTab->currentIndex();
    storeViewPos(viewMemory(), kind, key, terrain ? terrain->getZoom() : 1.0f, sb_MapH->value(), sb_MapV->value());
}

WPData* TMainApp::recallView(int kind, int tab)
{
    if (!shell.run.viewRecallEnabled)
        return nullptr;
    // For the map, tab is the mode tab, so this builds the key storeView wrote: tab 3 on map tab 2
    // looks for 23.
    const int key = kind == kMapView ? tab + MapControl->currentIndex() * 10 : tab;
    WPData* record = findViewPos(viewMemory(), kind, key);
    if (!record)
        return nullptr;
    // Moving the bars sends valueChanged, so the flag stays up until the whole position is back. A
    // return added before its reset would leave it raised.
    recallingView = 1;
    if (kind == kMapView || kind == kHmiView) {
        sb_MapH->setValue(record->position1);
        sb_MapV->setValue(record->position2);
        if (TerrainRep* terrain = currentTerrain(); terrain && kind == kMapView)
            terrain->setZoom(record->zoom);
    } else if (kind == kDiagramView) {
        diagOffsetX = float(record->position1);
        diagOffsetY = float(record->position2);
        setDiagOffset(diagOffsetX, diagOffsetY);
    }
    recallingView = 0;
    return record;
}

void TMainApp::memorize()
{
    // Without an attachment the earlier memory stays as it is.
    if (!currentAttachment)
        return;
    backEntity = currentEntity;
    backAttachment = currentAttachment;
    backKind = currentAttachment->type;
    setControlEnabled("sl_back", true);
}

// Disabling forgets backNode only; what memorize stored stays. Enabling acts only outside a
// simulation, where it records the current item of RuntimeEnv; during one the call changes
// nothing.
void TMainApp::setBackEnabled(int enable)
{
    if (!enable) {
        backNode = nullptr;
        setControlEnabled("sl_back", false);
    } else if (!simulationActive()) {
        backNode = RuntimeEnv->currentItem();
        setControlEnabled("sl_back", true);
    }
}
