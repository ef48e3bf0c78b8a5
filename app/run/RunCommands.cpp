// The run commands of the main window: its buttons and menu entries forward to the shell's
// RunControl, which calls back through the window operations below.

#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <string>

#include "app/shell/TMainApp.h"
#include "core/forms/Latin1.h"
#include "launch/forms/THookEntWin.h"
#include "launch/forms/THookScnWin.h"

// Each lambda passes its own button, so the sender is never null for a click. That matters for
// stop, where a non-null sender makes the run control write the stop request; start and pause
// ignore it.
void TMainApp::connectRunButtons()
{
    connect(sl_start, &QToolButton::clicked, this, [this] { sl_startClick(sl_start); });
    connect(sl_pause, &QToolButton::clicked, this, [this] { sl_pauseClick(sl_pause); });
    connect(sl_stop, &QToolButton::clicked, this, [this] { sl_stopClick(sl_stop); });
    connect(sl_maxSpeed, &QToolButton::clicked, this, [this] { sl_maxSpeedClick(sl_maxSpeed); });
}

void TMainApp::sl_startClick(QObject*)
{
    shell.run.sl_startClick();
}

void TMainApp::sl_pauseClick(QObject*)
{
    shell.run.sl_pauseClick();
}

void TMainApp::sl_stopClick(QObject* sender)
{
    shell.run.sl_stopClick(sender != nullptr);
}

void TMainApp::MM_StartClick(QObject* sender)
{
    // The menu entry flips the button as a click on it would. The run control then sets the
    // buttons again, so a command that changes nothing does not leave the flip standing.
    sl_start->setChecked(!sl_start->isChecked());
    sl_startClick(sender);
}

void TMainApp::MM_PauseClick(QObject* sender)
{
    sl_pause->setChecked(!sl_pause->isChecked());
    sl_pauseClick(sender);
}

void TMainApp::MM_StopClick(QObject* sender)
{
    // The sender is passed on unchanged: with null, the run's view is reset but the simulation
    // gets no stop request.
    sl_stopClick(sender);
}

void TMainApp::MM_DetachClick(QObject* sender)
{
    // A non-null sender makes the run control reset the run before it detaches.
    shell.run.MM_DetachClick(sender != nullptr);
}

void TMainApp::sl_clearlogClick()
{
    shell.run.sl_clearlogClick();
}

void TMainApp::restartRun()
{
    shell.run.restartSimulation();
}

void TMainApp::sendSelection(Base* object, int command, const char* text)
{
    shell.run.sendSelection(object, command, text);
}

void TMainApp::clearSelection()
{
    shell.run.clearSelection();
}

bool TMainApp::isControlDown(const char* name)
{
    // The search is by the common button base class, so different kinds of button are found by
    // name. A missing button reads as not down.
    const auto* button = findChild<QAbstractButton*>(fromLatin1(name));
    return button && button->isChecked();
}

void TMainApp::releaseToolButtons(const char* bar)
{
    if (auto* toolBar = findChild<QToolBar*>(fromLatin1(bar)))
        releaseToolButtons(toolBar, nullptr);
}

void TMainApp::selectTab(const char* name, int index)
{
    if (auto* tabs = findChild<QTabBar*>(fromLatin1(name)))
        tabs->setCurrentIndex(index);
}

void TMainApp::setTabText(const char* name, int index, const char* text)
{
    if (auto* tabs = findChild<QTabBar*>(fromLatin1(name)))
        tabs->setTabText(index, fromLatin1(text));
}

void TMainApp::selectEnvNode(int kind, const char* name)
{
    designTree->env.selectInEnvTree(kind, name);
}

// Handles the names that RunControl sends through runCommand, among others. False means the name
// is not known here and nothing was done.
bool TMainApp::runRunCommand(const std::string& name)
{
    if (name == "nameRunScenario") {
        shell.run.nameRunScenario();
    } else if (name == "MM_DetachClick") {
        // The null sender means detach without the stop step.
        MM_DetachClick(nullptr);
    } else if (name == "clearRuntimeTree") {
        designTree->clearRuntimeTree();
    } else if (name == "clearBackMemory") {
        // Unlike dropBackMemory, this leaves backNode and the enabled state of the back control
        // alone.
        backEntity = nullptr;
        backAttachment = nullptr;
        backKind = 0;
    } else if (name == "showScenario") {
        showScenario();
    } else if (name == "showEntity") {
        showEntity("");
    } else if (name == "releaseMapToolButtons") {
        // There may be no current map tool bar; the command still counts as handled.
        if (QToolBar* bar = currentMapToolBar())
            releaseToolButtons(bar, nullptr);
    } else {
        return false;
    }
    return true;
}

Form* TMainApp::newEntityHookWindow()
{
    return new THookEntWin(this);
}

void TMainApp::openEntityHookWindow(Form* window, EntScnRep* entity)
{
    // The caller holds the window as a Form, so the cast checks its real type; null or another
    // kind of window is ignored. The scenario calls below do the same.
    if (auto* hookWindow = dynamic_cast<THookEntWin*>(window))
        hookWindow->open(entity);
}

Form* TMainApp::newScenarioHookWindow(ScnRep* scenario)
{
    // The scenario is bound at construction, which is why openScenarioHookWindow takes no
    // scenario, while the entity window gets its entity at each opening.
    return new THookScnWin(scenario, this);
}

void TMainApp::openScenarioHookWindow(Form* window)
{
    if (auto* hookWindow = dynamic_cast<THookScnWin*>(window))
        hookWindow->open();
}

void TMainApp::dropHookRow(Form* window, EntRep* entity)
{
    if (auto* hookWindow = dynamic_cast<THookScnWin*>(window))
        hookWindow->removeEntity(entity);
}

void TMainApp::setMapCursor(int shape)
{
    // The range is checked before the cast, so a number outside it, such as -1, shows the arrow.
    const bool known = shape >= Qt::ArrowCursor && shape <= Qt::LastCursor;
    MapArea->setCursor(QCursor(known ? static_cast<Qt::CursorShape>(shape) : Qt::ArrowCursor));
}
