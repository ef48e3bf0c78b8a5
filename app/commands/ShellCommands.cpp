// The main window's own small commands: restore, find, the written document, the OpenFlight
// entries, the build errors, closing a pane, the symbol size, three viewer tools, the runtime
// tree's click and printing.

#include <QAction>
#include <QPainter>
#include <QPrinter>
#include <QSplitter>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "app/Printing.h"
#include "app/shell/TMainApp.h"
#include "app/forms/TFloatSlct.h"
#include "app/forms/TLogWindow.h"
#include "app/forms/TTextWin.h"
#include "core/GuiLog.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/forms/TFinderWin.h"
#include "launch/RtEvents.h"
#include "launch/forms/TCompError.h"
#include "launch/forms/TSnapSlctDlg.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/InteractionState.h"
#include "workspace/WorkspaceState.h"
#include "workspace/forms/EnvData.h"

namespace {

// Runs the main window's small commands and registers the dialogs some of them use.
// runShellCommand offers a name to the clipboard commands first and then looks it up in its own
// table of member functions. The handlers work on shared window state: the current scenario,
// logic, entity and attachment, the symbol size in shell, and the drawing area. Dialogs are
// reached through DialogRegistry by class name, so addShellForms has to run before the commands
// that open the forms it registers. Printing grabs the drawing area as a picture and paints it on
// the printer.
constexpr int kBandTool = 25;
// Steps of the value selector per unit of the symbol size, and its range.
constexpr float kSymbolSteps = 10.0f;
// At ten steps per unit the range 0.1 to 5.0 covers steps 1 to 50, and the 0.1 increment below
// equals one step.
constexpr float kSymbolMin = 0.1f;
constexpr float kSymbolMax = 5.0f;
constexpr float kSymbolStep = 0.1f;
// Where the restore event carries the snapshot's name, and how long the name may be.
constexpr int kRestoreNameAt = 4;
// The size includes the terminating zero, so a name keeps at most 79 characters. With the offset
// of 4 it fills bytes 4 to 83, and kEventDataSize must be at least 84.
constexpr int kRestoreNameSize = 80;

// The viewer buttons of this file and the kind of viewer each places.
constexpr struct {
    // The three viewer handlers index this table by position, so a reordered row would make a
    // button place another kind of viewer.
    const char* button;
    int kind;
} kViewerButtons[] = {{"sl_vwosg", 5}, {"sl_vwstk", 6}, {"sl_vwd3d", 7}};

} // namespace

// Registers factories without building the forms here. The two written out below reuse a form that
// is already a direct child of the window and otherwise create one with the window as its Qt
// parent, which then owns it. The empty name given to findChild matches a child of any name.
void TMainApp::addShellForms()
{
    DialogRegistry::addStartupForm("TFloatSlct", [this]() -> QDialog* {
        auto* form = findChild<TFloatSlct*>(QString(), Qt::FindDirectChildrenOnly);
        return form ? form : new TFloatSlct([this] { repaintAll(); }, this);
    });
    DialogRegistry::addStartupForm("TLogWindow", DialogRegistry::childForm<TLogWindow>(this));
    DialogRegistry::addStartupForm("TFinderWin", [this]() -> QDialog* {
        auto* form = findChild<TFinderWin*>(QString(), Qt::FindDirectChildrenOnly);
        return form ? form : new TFinderWin(databaseScopes(), this);
    });
    // Call this method once per window: a second connection would run the click handler twice for
    // each click.
    connect(RuntimeEnv, &QTreeWidget::itemClicked, this, [this] { RuntimeEnvClick(RuntimeEnv); });
}

// Returns true when a handler ran and false for an unknown name, so the caller can try elsewhere.
// Names must match exactly, including case.
bool TMainApp::runShellCommand(const std::string& name, QObject* sender)
{
    static const struct {
        const char* name;
        void (TMainApp::*handler)(QObject*);
    } kCommands[] = {
        {"sl_restoreClick", &TMainApp::sl_restoreClick},
        {"sl_findClick", &TMainApp::sl_findClick},
        {"MM_GenDocClick", &TMainApp::MM_GenDocClick},
        {"makeDocument", &TMainApp::MM_GenDocClick},
        {"sl_sSymbClick", &TMainApp::sl_sSymbClick},
        {"sl_zpSymbClick", &TMainApp::sl_zpSymbClick},
        {"sl_vwosgClick", &TMainApp::sl_vwosgClick},
        {"sl_vwstkClick", &TMainApp::sl_vwstkClick},
        {"sl_vwd3dClick", &TMainApp::sl_vwd3dClick},
        {"MM_PrintClick", &TMainApp::MM_PrintClick},
        {"printDiagram", &TMainApp::MM_PrintClick},
    };
    // A name accepted by the clipboard commands never reaches the table below.
    if (runClipboardCommand(name, sender))
        return true;
    for (const auto& command : kCommands)
        if (name == command.name) {
            (this->*command.handler)(sender);
            return true;
        }
    return false;
}

void TMainApp::sl_restoreClick(QObject*)
{
    if (!DialogRegistry::openModal("TSnapSlctDlg"))
        return;
    auto* selector = qobject_cast<TSnapSlctDlg*>(DialogRegistry::startupFormOf("TSnapSlctDlg"));
    // A missing form, a dialog left without ok and an empty choice all end the command before any
    // event is sent.
    if (!selector || !selector->ok() || selector->chosenName().empty())
        return;
    unsigned char data[kEventDataSize] = {};
    // The buffer starts zeroed and snprintf cuts long names while keeping the terminator: a name
    // of 100 characters is sent as its first 79.
    std::snprintf(reinterpret_cast<char*>(data + kRestoreNameAt), kRestoreNameSize, "%s", selector->chosenName().c_str());
    guiEvents().push("__Restore", "", data, 0, 0);
    // The message reads the name back from the event data, so it shows the name as sent, cut or
    // not.
    addOutput(("Restore Done: " + std::string(reinterpret_cast<const char*>(data + kRestoreNameAt))).c_str());
    database().fadeAll();
}

void TMainApp::sl_findClick(QObject*)
{
    DialogRegistry::openModal("TFinderWin");
}

void TMainApp::MM_GenDocClick(QObject*)
{
    std::ostringstream document;
    // The most specific subject wins: an attached behaviour, then the current logic, then the
    // whole database. The cast is also null when nothing is attached.
    if (auto* behaviour = dynamic_cast<BhvRep*>(currentAttachment))
        behaviour->describe(document);
    else if (currentLogic)
        currentLogic->describe(document);
    else
        database().writeDocument(document);
    // The temporary string lives until showModal returns, so the pointer stays valid during the
    // call.
    TTextWin::showModal(document.str().c_str());
}

void TMainApp::MM_OpenFltEditClick(QObject*)
{
    DialogRegistry::showForm("TOpenFltProp");
}

void TMainApp::MM_ViewOpenFltClick(QObject* sender)
{
    auto* entry = qobject_cast<QAction*>(sender);
    // A sender that is no action, or no sender at all, falls back to the menu entry found by name.
    if (!entry)
        entry = findChild<QAction*>(QStringLiteral("MM_ViewOpenFlt"));
    // The check mark is read before it is flipped: a checked entry sets hidden to 1 and ends
    // unchecked, an unchecked one sets it to 0 and ends checked. Without an entry wasChecked is
    // false, so hidden becomes 0.
    const bool wasChecked = entry && entry->isChecked();
    if (currentScenario && currentScenario->terrain)
        currentScenario->terrain->openFlight.hidden = wasChecked ? 1 : 0;
    if (entry) {
        // Qt ignores setChecked on an action that is not checkable, so this has to come first.
        entry->setCheckable(true);
        entry->setChecked(!wasChecked);
    }
    showCurrentObject();
}

void TMainApp::MM_BuildErrorsClick(QObject*)
{
    TCompError* window = buildOutput();
    if (window->isVisible())
        return;
    window->show();
    // repaint draws the window at once instead of waiting for the event loop.
    window->repaint();
}

void TMainApp::MM_CloseMapClick(QObject*)
{
    MapPanel->hide();
    // The sizes follow the order of the splitter's panes: the first gets the full width of
    // GDisplay, the second nothing. The diagram is laid out again after this, so that it sees the
    // new widths.
    MainSplitr->setSizes({GDisplay->width(), 0});
    relayoutDiagram();
    repaintAll();
}

void TMainApp::MM_CloseDiagClick(QObject*)
{
    DiagPanel->hide();
    relayoutDiagram();
    repaintAll();
}

void TMainApp::sl_sSymbClick(QObject*)
{
    // The selector receives the address of the size as well as its present value. The maximum
    // comes before the minimum in this call.
    if (auto* selector = dynamic_cast<TFloatSlct*>(DialogRegistry::startupFormOf("TFloatSlct")))
        selector->select(&shell.symbolSize, shell.symbolSize, kSymbolSteps, kSymbolMax, kSymbolMin);
}

void TMainApp::sl_zpSymbClick(QObject*)
{
    shell.symbolSize += kSymbolStep;
    // The terrain holds its own scale, which must be set before the repaint to match the new size.
    if (currentScenario && currentScenario->terrain)
        currentScenario->terrain->symbolScale = shell.symbolSize;
    repaintAll();
}

void TMainApp::sl_vwosgClick(QObject*)
{
    sel_viewer(kViewerButtons[0].button, kViewerButtons[0].kind);
}

void TMainApp::sl_vwstkClick(QObject*)
{
    sel_viewer(kViewerButtons[1].button, kViewerButtons[1].kind);
}

void TMainApp::sl_vwd3dClick(QObject*)
{
    sel_viewer(kViewerButtons[2].button, kViewerButtons[2].kind);
}

void TMainApp::RuntimeEnvClick(QObject*)
{
    QTreeWidgetItem* node = RuntimeEnv->currentItem();
    // The clicked node is remembered even when it stands for no player.
    backNode = node;
    EntRep* player = runtimePlayerOf(node);
    // A node without a player releases the runtime tree and leaves the current entity as it was.
    if (!player) {
        designTree->runtimeTreeHeld = false;
        return;
    }
    currentEntity = player;
    designTree->runtimeTreeHeld = true;
    // The empty tab name asks for no particular tab, so showEntity chooses by the diagram's focus.
    showEntity("");
}

void TMainApp::MM_PrintClick(QObject*)
{
    const std::unique_ptr<QPrinter> printer = jobPrinter(fromLatin1(database().name));
    if (!printDiagram(*printer))
        guiLogPrintf("Print: the printer cannot start the job\n");
}

// Paints the drawing area, or just the band while the band tool is active, over the whole device.
// Returns false if painting cannot begin or end.
bool TMainApp::printDiagram(QPaintDevice& device)
{
    QRect source = DrawArea->rect();
    if (currentTool == kBandTool) {
        // The band is normalized on a copy, so the live selection keeps its corners. Corners at x
        // 40 and 120 then give a source 80 wide.
        PaneRect band = bandRect;
        normalizeRect(band);
        source = QRect(band.x0, band.y0, band.x1 - band.x0, band.y1 - band.y0);
    }
    const QPixmap picture = DrawArea->grab(source);
    QPainter painter;
    // begin is called by hand rather than through the painter's constructor because its result
    // tells whether the device accepted the job.
    if (!painter.begin(&device))
        return false;
    // The picture is stretched to the device's full width and height, so its proportions follow
    // the page and not the screen.
    painter.drawPixmap(QRect(0, 0, device.width(), device.height()), picture);
    return painter.end();
}
