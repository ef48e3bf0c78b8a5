// The commands on a launched simulation: the time jump and maximum speed of the control tool
// bar, the snapshot, the Logger menu, the scenario analysis window, the runtime tree's double
// click and rename, and the save and print buttons of the run-time message pane. They reach the
// simulation only through the control block and the "gui" event ring, and never wait for it.

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdint>
#include <string>

#include "app/shell/ButtonIcons.h"
#include "app/LogText.h"
#include "app/shell/TMainApp.h"
#include "core/Format.h"
#include "core/Ui.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "launch/LinkBytes.h"
#include "launch/Logger.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "launch/WarnBox.h"
#include "launch/forms/TLoggerProp.h"
#include "launch/forms/TReplayProp.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/PopupEnv.h"
#include "workspace/forms/DesignTree.h"
#include "workspace/forms/EnvData.h"
#include "workspace/forms/PopupMenuView.h"

namespace {

// Stands in the jump field after text that is not a time. It reads as zero seconds, so the next
// click on maximum speed is a plain toggle and not a jump.
constexpr const char* kNoJump = "00:00:00";
// A jump must lie more than this many seconds ahead of the simulation time.
constexpr float kJumpMargin = 10.0f;

// The data blocks of "__Snapshot" and "_RenameEnt".
constexpr size_t kSnapshotSeconds = 0;
// The old name fills bytes 8 to 87 and the new one bytes 88 to 167, so the two fields touch
// without overlapping. Bytes 0 to 7 stay zero in a rename event.
constexpr size_t kOldName = 8;
constexpr size_t kNewName = 88;
constexpr size_t kNameSize = 80;

// Null when no startup form is registered under the name or the form is of another class, so the
// caller has to test it.
TLoggerProp* loggerProp()
{
    return dynamic_cast<TLoggerProp*>(DialogRegistry::startupFormOf("TLoggerProp"));
}

} // namespace

// To be called once: a second call would connect every handler again, and one double click would
// then run twice. The rename handler hangs on the delegate installed at this moment, so a delegate
// set later would not reach RuntimeEnvEdited.
void TMainApp::connectRuntimeCommands()
{
    connect(RuntimeEnv, &QTreeWidget::itemDoubleClicked, this, [this] { RuntimeEnvDblClick(RuntimeEnv); });
    // A double click opens the hook window, so a node is renamed by F2 or a click on the selected node.
    RuntimeEnv->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // After the view has written the edited text into the node.
    connect(RuntimeEnv->itemDelegate(), &QAbstractItemDelegate::commitData, &runtimeTreeLink_,
            [this] { RuntimeEnvEdited(RuntimeEnv); });
    for (QTreeWidget* tree : {DesignEnv, RuntimeEnv}) {
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tree, &QTreeWidget::customContextMenuRequested, this,
                [this, tree](const QPoint& at) { TViewPopup(tree, at); });
    }
}

// True means that the name was one of those handled here and has been run; false leaves the name
// to the caller.
bool TMainApp::runRuntimeCommand(const std::string& name, QObject* sender)
{
    if (name == "sl_savelogClick")
        sl_savelogClick(sender);
    else if (name == "sl_printlogClick")
        sl_printlogClick(sender);
    else
        return false;
    return true;
}

// One button serves two commands, told apart by the jump field: zero seconds switches maximum
// speed, any other time asks for a jump. With the simulation at 100 s, a field of 110 s is not
// beyond the margin and is ignored, while 111 s is written as the jump.
void TMainApp::sl_maxSpeedClick(QObject*)
{
    auto* field = findChild<QLineEdit*>(QStringLiteral("tf_timeJump"));
    const QByteArray text = toLatin1(field->text());
    if (!isTimeText(text.constData())) {
        field->setText(QLatin1String(kNoJump));
        sl_maxSpeed->setChecked(false);
        return;
    }
    const float seconds = parseTimeSeconds(text.constData());
    const LinkBytes block = controlBlock();
    if (seconds == 0.0f) {
        // The click has already toggled the button, so its state is the wanted one. Releasing it
        // writes 0 and leaves sl_normSpeed as it is.
        const bool maximum = sl_maxSpeed->isChecked();
        block.setInt32(rtc::kMaxSpeed, maximum ? 1 : 0);
        if (maximum) {
            sl_normSpeed->setEnabled(true);
            WarnBox::add("Simulation Maximum Speed!");
        }
        return;
    }
    if (seconds > rtcRunTime() + kJumpMargin) {
        // The value is the run time to reach, not the distance to it; the cast drops any fraction
        // of a second.
        block.setInt32(rtc::kTimeJump, static_cast<int32_t>(seconds));
        WarnBox::add(("Time Jump at:" + text.toStdString()).c_str());
    }
    // The button is no speed switch here, so it is released after a jump as well as after a time
    // that lies too near.
    sl_maxSpeed->setChecked(false);
}

void TMainApp::sl_snapshotClick(QObject*)
{
    if (!simulationActive()) {
        WarnBox::add("Snapshot available during Runtime only!");
        return;
    }
    // The fraction is cut once, and the name and the event both use the result, so they agree: at
    // 75.9 s a scenario "Alpha" gives "Alpha_75" and the event carries 75. Without a scenario the
    // name is "_75".
    const auto seconds = static_cast<int32_t>(rtcRunTime());
    const std::string name = std::string(currentScenario ? currentScenario->name : "") + "_" + std::to_string(seconds);
    unsigned char data[kEventDataSize] = {};
    LinkBytes{data, sizeof data}.setInt32(kSnapshotSeconds, seconds);
    guiEvents().push("__Snapshot", "", data, 0, 0);
    WarnBox::add("Snapshot Done!");
    snapshots.push_back({name, seconds});
    WarnBox::add(("Snapshot File: " + name).c_str());
}

// Outside a run a click on the checked entry switches logging off. During a run the click leaves
// the Logger recording, since the off branch needs an idle simulation.
void TMainApp::MM_LogRecordClick(QObject*)
{
    const Logger& logger = database().logger;
    if (!simulationActive() && isMenuChecked("MM_LogRecord")) {
        setMenuChecked("MM_LogRecord", false);
        logger.setMode(kLoggerOff);
        return;
    }
    if (!simulationActive() && logger.isMode(kLoggerReplaying)) {
        setMenuChecked("MM_LogReplay", false);
        hideReplayWindow();
    }
    setMenuChecked("MM_LogRecord", true);
    setMenuChecked("MM_LogReplay", false);
    logger.setMode(kLoggerRecording);
}

// Toggles replay, which needs a run selected in the Logger. The two menu marks exclude each other,
// so entering one mode clears the other's mark.
void TMainApp::MM_LogReplayClick(QObject*)
{
    if (simulationActive()) {
        TWarningDlg::ShowWarning("Logger", "Forbiden during runtime!", 1);
        return;
    }
    const Logger& logger = database().logger;
    if (isMenuChecked("MM_LogReplay")) {
        setMenuChecked("MM_LogReplay", false);
        logger.setMode(kLoggerOff);
        hideReplayWindow();
        return;
    }
    // The settings open modally, so the second test already sees a run chosen there. If there is
    // still none, the mode and both menu marks stay untouched.
    if (!logger.currentRun()) {
        openLoggerSettings(true);
        if (!logger.currentRun()) {
            TWarningDlg::ShowWarning("Logger", "No file selected.\nReplay mode cancelled!", 1);
            hideReplayWindow();
            return;
        }
    }
    setMenuChecked("MM_LogReplay", true);
    setMenuChecked("MM_LogRecord", false);
    logger.setMode(kLoggerReplaying);
    replayProp_->show();
}

void TMainApp::MM_LogSettingsClick(QObject*)
{
    openLoggerSettings(false);
}

void TMainApp::openLoggerSettings(bool replayPage)
{
    TLoggerProp* settings = loggerProp();
    if (!settings)
        return;
    // The page is chosen first because openModal does not return until the dialog is done.
    settings->openOnPage(replayPage ? settings->Replay : settings->Prop);
    DialogRegistry::openModal("TLoggerProp");
}

void TMainApp::MM_ScenAnalysisClick(QObject*)
{
    if (!simulationActive())
        TWarningDlg::ShowWarning("Hint", "Available at Runtime only", 1);
    else if (!currentScenario)
        TWarningDlg::ShowWarning("Hint", "No Scenario selected!", 1);
    else
        currentScenario->openHook();
}

// Null for no node, no scenario, or a node for which the scenario finds no player; the callers
// take null as "not a player".
EntRep* TMainApp::runtimePlayerOf(QTreeWidgetItem* node) const
{
    return node && currentScenario ? currentScenario->findRuntimePlayer(treeNodeRef(node)) : nullptr;
}

void TMainApp::RuntimeEnvDblClick(QObject*)
{
    QTreeWidgetItem* node = RuntimeEnv->currentItem();
    // Remembered for every node, also for one that has no hook window to open.
    backNode = node;
    if (EntRep* player = runtimePlayerOf(node))
        EntScnRep::openHookWindow(player);
}

QMenu* TMainApp::envMenu()
{
    return ownedMenu(QStringLiteral("EnvMenu"));
}

// The runtime menu is built for the tree's current item, not for the item under the position; "at"
// only places the menu. It is in viewport coordinates, as Qt reports them for scroll areas, hence
// the mapping through the viewport.
void TMainApp::TViewPopup(QObject* sender, const QPoint& at)
{
    auto* tree = qobject_cast<QTreeWidget*>(sender);
    if (!tree)
        return;
    PopupEnv& popup = popupEnv();
    if (tree == RuntimeEnv)
        popup.buildRuntimePopup(runtimePlayerOf(RuntimeEnv->currentItem()), [this] { designTree->populateRuntimeTree(); });
    else
        popup.buildDesignPopup(currentAttachment);
    QMenu* menu = envMenu();
    if (!fillMenu(*menu, popup, imageIcon))
        return;
    skinPopup(menu);
    menu->popup(tree->viewport()->mapToGlobal(at));
}

// Carries a node's edited text over to the entity and then tells the simulation. The event goes
// out last, and only for a rename the entity accepted, so a refused or unchanged name sends
// nothing.
void TMainApp::RuntimeEnvEdited(QObject*)
{
    QTreeWidgetItem* node = RuntimeEnv->currentItem();
    EntRep* player = runtimePlayerOf(node);
    if (!player)
        return;
    const QString text = node->text(0);
    const QByteArray newName = toLatin1(text);
    if (isLatin1(text) && newName == player->name)
        return;
    // Copied before the rename, which changes player->name; the event needs both names.
    char oldName[kNameSize];
    LinkBytes{reinterpret_cast<unsigned char*>(oldName), sizeof oldName}.setText(0, sizeof oldName, player->name);
    // The Latin-1 test comes first, so text outside that set never reaches rename and counts as a
    // refusal.
    const bool renamed = isLatin1(text) && player->rename(newName.constData(), 1);
    // The node shows the name the entity holds, also after a refusal.
    node->setText(0, fromLatin1(player->name));
    if (!renamed)
        return;
    unsigned char data[kEventDataSize] = {};
    const LinkBytes block{data, sizeof data};
    block.setText(kOldName, kNameSize, oldName);
    // Taken from the entity and not from the typed text, so the event carries the name that is
    // really in force.
    block.setText(kNewName, kNameSize, player->name);
    guiEvents().push("_RenameEnt", "", data, 0, 0);
}

void TMainApp::sl_savelogClick(QObject*)
{
    saveLogAs(*TextLog->document());
}

void TMainApp::sl_printlogClick(QObject*)
{
    printLog(*TextLog->document());
}
