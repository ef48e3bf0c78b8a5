// The main window's keys: every key of the window reaches its handlers before the focused
// control. While the simulation runs or is paused the keys go to it as "__Keyboard" events;
// otherwise they are the workstation's shortcuts.

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <cstring>

#include "app/shell/TMainApp.h"
#include "core/Preferences.h"
#include "core/forms/Latin1.h"
#include "database/Base.h"
#include "database/Database.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "plugins/Plugin.h"
#include "terrain/RoadMgr.h"
#include "terrain/RoadRep.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"
#include "workspace/WorkspaceState.h"

namespace {

// Bits of the modifier state that shiftState packs into one integer and recordKeyState unpacks;
// they combine by OR, so Shift with Ctrl is 1 | 4 = 5.
constexpr int kShiftBit = 1;
constexpr int kAltBit = 2;
constexpr int kCtrlBit = 4;

// The codes that virtualKey returns and the handlers compare. Two runs must stay consecutive: the
// arrows, 37 to 40, index the move table of OnKeydown, and F1 to F15, 112 to 126, are counted from
// kF1 in virtualKey and writeKeyName.
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kAlt = 18;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kDelete = 46;
constexpr int kF1 = 112;
constexpr int kF2 = 113;
constexpr int kF15 = 126;
constexpr int kPlus = 187;
constexpr int kMinus = 189;

constexpr int kKeyNotice = 31;
constexpr int kReprojectMap = 1116;
constexpr float kZoomKeyStep = 0.1f;
constexpr float kPageZoom = 1.5f;

// The "__Keyboard" block: the key name (11 characters and the terminator), the shift, control
// and alt bytes and the key code's low byte.
constexpr int kKeyNameSize = 12;
// These offsets follow straight after the 12 name bytes, so the block fills bytes 0 to 15 and
// kEventDataSize has to be at least 16.
constexpr int kShiftAt = 12;
constexpr int kCtrlAt = 13;
constexpr int kAltAt = 14;
constexpr int kCodeAt = 15;

// The info line, line of sight and area of sight buttons and the ScenDraw code that ends each.
constexpr int kInfoLineEnd = 18;
constexpr int kLineOfSightEnd = 19;
constexpr int kAreaOfSightEnd = 20;

// The virtual-key codes of the Qt keys the window knows; 0 for any other key.
int virtualKey(int qtKey)
{
    // Qt numbers letters and digits by their ASCII codes, 'A' as 65 and '0' as 48, which are their
    // virtual-key codes too, so they pass unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    // F5 lies 4 past F1 and gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F15)
        return kF1 + (qtKey - Qt::Key_F1);
    static constexpr struct {
        int qt;
        int code;
    } kKeys[] = {
        {Qt::Key_Return, kEnter},   {Qt::Key_Enter, kEnter},       {Qt::Key_Escape, kEscape},
        {Qt::Key_Space, kSpace},    {Qt::Key_Backspace, kBackspace}, {Qt::Key_Delete, kDelete},
        {Qt::Key_PageUp, kPageUp},  {Qt::Key_PageDown, kPageDown}, {Qt::Key_Left, kLeft},
        {Qt::Key_Up, kUp},          {Qt::Key_Right, kRight},       {Qt::Key_Down, kDown},
        {Qt::Key_Shift, kShift},    {Qt::Key_Control, kControl},   {Qt::Key_Alt, kAlt},
        {Qt::Key_Plus, kPlus},      {Qt::Key_Minus, kMinus},
    };
    for (const auto& key : kKeys)
        if (key.qt == qtKey)
            return key.code;
    // takeKey and OnKeydown both rely on 0 meaning a key without a code.
    return 0;
}

// A control whose text the user types: its editing keys stay its own.
bool editsText(const QObject* control)
{
    // These two count whether or not they are read-only; the controls below count only while their
    // text can be changed.
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control))
        return true;
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return !plain->isReadOnly();
    if (auto* rich = qobject_cast<const QTextEdit*>(control))
        return !rich->isReadOnly();
    // A null control fails each cast above and this one too, so the answer for it is false.
    auto* combo = qobject_cast<const QComboBox*>(control);
    return combo && combo->isEditable();
}

// The keys that both edit a text and have a shortcut. OnKeydown asks this together with editsText,
// so that Backspace in a text box does not also run GoBack.
bool isEditingKey(int key)
{
    return key == kBackspace || key == kDelete || key == kSpace;
}

// The key's name in the "__Keyboard" block.
void writeKeyName(unsigned char* block, int key)
{
    // The block arrives zeroed from pushKeyboardEvent, which is why the single character of the
    // last branch needs no terminator. Code 116 is written as "F5", 65 as "A".
    char* name = reinterpret_cast<char*>(block);
    if (key == kSpace)
        std::snprintf(name, kKeyNameSize, "SPACE");
    else if (key >= kF1 && key <= kF15)
        std::snprintf(name, kKeyNameSize, "F%d", key - kF1 + 1);
    else
        name[0] = static_cast<char>(key);
}

// Expects the flags that recordKeyState has just filled for this press, so that the modifier bytes
// belong to the same key as the name and the code.
void pushKeyboardEvent(int key, const KeyFlags& flags)
{
    unsigned char block[kEventDataSize] = {};
    writeKeyName(block, key);
    block[kShiftAt] = flags.shiftDown;
    block[kCtrlAt] = flags.ctrlDown;
    block[kAltAt] = flags.altDown;
    block[kCodeAt] = static_cast<unsigned char>(key & 0xFF);
    guiEvents().push("__Keyboard", "", block, 0, 0);
}

} // namespace

// Modifiers other than these three, such as the keypad's, are dropped.
int TMainApp::shiftState(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? kShiftBit : 0) | (modifiers.testFlag(Qt::AltModifier) ? kAltBit : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? kCtrlBit : 0);
}

// Turns a Qt key event into a code and a modifier state for OnKeydown or OnKeyup. The answer is
// true only for the press of a known key that OnKeydown used up by setting it to 0; a release
// always answers false.
bool TMainApp::takeKey(QObject* receiver, const QKeyEvent& event)
{
    const int code = virtualKey(event.key());
    const bool press = event.type() == QEvent::KeyPress;
    // A modifier key's own event counts as the state after it.
    const int own = code == kShift ? kShiftBit : code == kControl ? kCtrlBit : code == kAlt ? kAltBit : 0;
    const int modifiers = shiftState(event.modifiers());
    // The result is the same whether or not Qt already counted the key itself. Releasing Ctrl with
    // Shift held gives 5 & ~4 = 1.
    const int shift = press ? modifiers | own : modifiers & ~own;
    int key = code;
    if (!press) {
        // Held keys repeat their press alone.
        if (!event.isAutoRepeat())
            OnKeyup(receiver, key, shift);
        return false;
    }
    OnKeydown(receiver, key, shift);
    // An unknown key starts as 0, so without the test of code it would pass for one that was used
    // up.
    return code != 0 && key == 0;
}

// Both key handlers call this first, before any early return, so the shared flags also follow the
// modifier keys, which OnKeydown otherwise leaves alone.
void TMainApp::recordKeyState(int shift)
{
    KeyFlags& flags = workspace.keyFlags;
    flags.shiftDown = (shift & kShiftBit) ? 1 : 0;
    flags.altDown = (shift & kAltBit) ? 1 : 0;
    flags.ctrlDown = (shift & kCtrlBit) ? 1 : 0;
}

// The order of the steps is the priority of the key's takers: description box, plugins, zoom,
// sprite moves, simulation, typed text, shortcuts. The key is passed by reference, and a step that
// sets it to 0 makes takeKey answer true.
void TMainApp::OnKeydown(QObject* sender, int& key, int shift)
{
    recordKeyState(shift);
    workspace.keyFlags.lastKey = static_cast<std::uint8_t>(key & 0xFF);
    // Done ahead of the return for modifier keys, because the press of Ctrl itself has to change
    // the cursor. OnKeyup puts the arrow back.
    if (preferences_.ctrlMoveMap && (shift & kCtrlBit))
        MapArea->setCursor(Qt::SizeAllCursor);
    // A key without a code is nobody's: neither a shortcut nor sent to the simulation.
    if (key == 0 || key == kShift || key == kControl || key == kAlt)
        return;
    // Enter only opens a read-only description for editing. Once the box is editable this test
    // fails and Enter goes on to the steps below.
    if (key == kEnter && descriptionBox && descriptionBox->isVisible() && descriptionBox->isReadOnly()) {
        descriptionBox->setReadOnly(false);
        descriptionBox->setFocus();
        descriptionBox->selectAll();
        return;
    }
    ScnRep* scenario = currentScenario;
    if (scenario)
        scenario->notifyPlugins(&mainDraw, kKeyNotice);
    // There is no return here: a plus or minus also goes to the simulation when one is active.
    if (key == kPlus || key == kMinus)
        addMapZoom(key == kPlus ? kZoomKeyStep : -kZoomKeyStep);
    if (shell.spritePageShown && scenario && key >= kLeft && key <= kDown) {
        // Rows stand in the order Left, Up, Right, Down. Up is 38, so 38 - 37 picks row 1, a step
        // of 0 across and +1 in the second coordinate.
        static constexpr int kMoves[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
        database().hmi.moveSelected(kMoves[key - kLeft][0], kMoves[key - kLeft][1]);
        key = 0;
        database().hmi.draw(&mainDraw);
        repaintAll();
        return;
    }
    // Tested before editsText, so an active simulation receives Space or Delete even when a text
    // control has the focus.
    if (simulationActive()) {
        pushKeyboardEvent(key, workspace.keyFlags);
        return;
    }
    if (isEditingKey(key) && editsText(sender))
        return;
    runShortcut(sender, key);
}

// Reached only when no simulation is active and the key is not being typed into a text. Of the
// cases here, only the erase through sel_erase clears the key.
void TMainApp::runShortcut(QObject* sender, int& key)
{
    switch (key) {
    case kPageUp: multiplyMapZoom(kPageZoom); break;
    // The inverse of the Page Up factor, so one press of each brings the zoom back, apart from
    // rounding and any limit: 2 to 3 and back to 2.
    case kPageDown: multiplyMapZoom(1.0f / kPageZoom); break;
    case kUp:
    // The arrow itself is left to the tree; arming lets sel_env_change or sel_rep_change act on
    // the selection change that follows.
    case kDown: treeChangeArmed = 1; break;
    case kDelete:
        // The key's receiver is the widget with the focus.
        if (sender == DesignEnv) {
            sel_del(DesignEnv);
        } else if (sender == Repository) {
            btn_delrepClick(Repository);
        } else {
            // Raised just for the length of the call, so that an erase started elsewhere does not
            // find it set.
            workspace.keyboardErase = 1;
            sel_erase(nullptr);
            workspace.keyboardErase = 0;
            key = 0;
        }
        break;
    case kBackspace: GoBack(); break;
    case kF2:
        // On the design tree F2 renames its node in place.
        if (currentScenario && sender != DesignEnv) {
            resetCurrentObjects();
            database().unselectAll();
            designTree->refreshScenarioNode(true);
            showScenario();
        }
        break;
    case kSpace:
        // setChecked does not emit clicked, so the button's handler has to be called by hand after
        // the toggle.
        if (auto* track = TB_Scn->findChild<QToolButton*>(QStringLiteral("sl_strack"))) {
            track->setChecked(!track->isChecked());
            sl_strackClick(track);
        }
        break;
    case kEscape: escapeKey(); break;
    default: break;
    }
}

// Cancels one open edit through cancelFirstEdit, then ends whichever sight tools are down, so a
// single Escape can do both.
void TMainApp::escapeKey()
{
    cancelFirstEdit();
    const Plugin& plugins = database().plugins;
    const struct {
        const char* button;
        int end;
    } kSightTools[] = {{"sl_sline", kInfoLineEnd}, {"sl_slos", kLineOfSightEnd}, {"sl_saos", kAreaOfSightEnd}};
    for (const auto& tool : kSightTools) {
        auto* button = TB_Scn->findChild<QToolButton*>(fromLatin1(tool.button));
        if (!button || !GetToolButton(button))
            continue;
        plugins.call(Plugin::kScenDraw, &mainDraw, currentScenario, tool.end);
        releaseToolButton(TB_Scn, tool.button);
        workspace.currentTool = 0;
        workspace.mapMouseMode = 0;
        // The info line leaves the vertical view as it is; the line and area of sight close it.
        if (tool.end != kInfoLineEnd) {
            setVerticalView(0);
            showVertViewProp(false);
        }
        if (tool.end == kLineOfSightEnd)
            mainDraw.profilePanel.shown = 0;
        MapArea->setCursor(Qt::ArrowCursor);
    }
    if (mouseOverDiagram)
        bt_CenterAllClick();
    workspace.currentTool = 0;
}

// Cancels at most one thing per call. The branches are a priority list and each one that applies
// returns, so an open description box is closed before a road edit is touched.
void TMainApp::cancelFirstEdit()
{
    if (splash()) {
        closeSplash();
        releaseSplash();
        return;
    }
    if (descriptionBox && descriptionBox->isVisible()) {
        if (!descriptionBox->isReadOnly()) {
            // A refused text leaves the box open with the user's typing in it. The check comes
            // before toLatin1, which cannot carry characters outside Latin-1.
            if (!acceptLatin1Texts(DAPanel))
                return;
            if (hintObject)
                hintObject->desc.set(toLatin1(descriptionBox->toPlainText()).constData(), Base::defaultDescription());
        }
        hideObjectDescription();
        autoHint.start();
        return;
    }
    RoadRep* road = workspace.currentRoad;
    if (road && (road->isMode(1) || road->isMode(2))) {
        road->setNetworkMode(1);
        MapArea->setCursor(Qt::ArrowCursor);
        return;
    }
    if (ScnRep* scenario = currentScenario) {
        const Feature* feature = scenario->features.selectedFeature();
        if (feature && feature->manager && feature->manager->isEditKind()) {
            featureInput = 2;
            scenario->features.dispatchKey(&featureInput);
            return;
        }
    }
    if (EntRep* entity = currentEntity) {
        entity->pendingPlanPoint = 0;
        return;
    }
    // Nothing was being edited, so Escape runs the same command as groupUp.
    sl_grpupClick(nullptr);
}

void TMainApp::OnKeyup(QObject*, int& key, int shift)
{
    recordKeyState(shift);
    // The press has armed the tree already, but a selection change uses that up; arming again
    // covers a change that comes after the release.
    if (key == kUp || key == kDown)
        treeChangeArmed = 1;
    // Tests the state after the release, not the key, so letting go of any key while Ctrl is up
    // restores the arrow.
    if (preferences_.ctrlMoveMap && !(shift & kCtrlBit)) {
        MapArea->setCursor(Qt::ArrowCursor);
        shell.beatBusy = 0;
    }
}

// Lets a selection change through only if treeChangeArmed was set, as the Up and Down keys do;
// other changes are ignored. One arming is good for one change.
void TMainApp::sel_env_change(QObject* sender)
{
    if (!treeChangeArmed)
        return;
    // Cleared before the call, so that a selection change made inside sel_environment does not
    // start it again.
    treeChangeArmed = 0;
    sel_environment(sender);
}

void TMainApp::sel_rep_change(QObject*)
{
    if (!treeChangeArmed)
        return;
    treeChangeArmed = 0;
    sel_repository(Repository);
}

void TMainApp::addMapZoom(float step)
{
    ScnRep* scenario = currentScenario;
    if (!scenario)
        return;
    if (shell.mapPageShown && scenario->terrain)
        scenario->terrain->setZoom(scenario->terrain->getZoom() + step);
    else if (shell.spritePageShown)
        database().hmi.zoomBy(step);
    scenario->reproject(kReprojectMap);
    paintMap();
}

// The counterpart of addMapZoom for the page keys: it scales, so the step grows with the zoom, 2
// to 3 but 4 to 6.
void TMainApp::multiplyMapZoom(float factor)
{
    ScnRep* scenario = currentScenario;
    if (!scenario)
        return;
    if (shell.mapPageShown && scenario->terrain)
        scenario->terrain->zoomBy(factor);
    else if (shell.spritePageShown)
        database().hmi.setZoom(database().hmi.zoom() * factor);
    scenario->reproject(kReprojectMap);
    paintMap();
}
