/*
 * Runs one build script at a time and follows it from start to end. execute resets the state,
 * starts the script and enters the modal loop, where the timer polls for the exit; without a user,
 * waitUnattended blocks for it instead. Both ways lead to ended, which loads the output files and
 * decides whether the window stays open. A positive pid_ means that the script still runs, and the
 * Close button, the timer and the destructor all act on that.
 */
#include "launch/forms/TCommand.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "platform/Process.h"

namespace {

constexpr int kPollMs = 100;
constexpr int kOutputPage = 1;

// Compiler and linker errors, of MSVC and of g++ and ld; warnings never count.
bool holdsErrors(const char* text)
{
    for (const char* mark : {"fatal error", ") : error", ": error:", "undefined reference", "collect2: error"})
        if (strFind(mark, text, true))
            return true;
    return false;
}

// Only read access is needed, because the script is given to /bin/sh as an argument and not
// executed itself.
bool isReadableScript(const char* path)
{
    struct stat info {};
    return stat(path, &info) == 0 && S_ISREG(info.st_mode) && access(path, R_OK) == 0;
}

// The whole file, or "" when there is none.
std::string fileText(const std::string& path)
{
    char* text = readFile(path.c_str());
    std::string bytes = text ? text : "";
    std::free(text);
    return bytes;
}

// make runs as many jobs as the machine has cores, unless our environment gives it flags.
std::vector<std::string> buildEnvironment()
{
    if (std::getenv("MAKEFLAGS"))
        return {};
    // hardware_concurrency may return 0 when the count is unknown; the minimum of 1 then gives
    // "-j1". Eight cores give "-j8".
    return {"MAKEFLAGS=-j" + std::to_string(std::max(1u, std::thread::hardware_concurrency()))};
}

TExtendEdit* outputView(FormRows& rows, QWidget* page, const char* name, bool bothBars)
{
    auto* view = rows.named(new TExtendEdit(page), name);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (bothBars) {
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(view);
    return view;
}

} // namespace

TCommand::TCommand(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "Command");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    Batch = outputView(rows, rows.page(PageCtrl, "TabSheet3"), "Batch", true);
    Output = outputView(rows, rows.page(PageCtrl, "TabSheet1"), "Output", false);
    Errors = outputView(rows, rows.page(PageCtrl, "TabSheet2"), "Errors", false);
    btn_Close = rows.captioned(new QPushButton(this), "btn_Close");
    btn_Debug = rows.captioned(new QPushButton(this), "btn_Debug");
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(kPollMs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_Debug);
    buttons->addWidget(btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl, 1);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(btn_Close, &QPushButton::clicked, this, &TCommand::btn_CloseClick);
    connect(btn_Debug, &QPushButton::clicked, this, &TCommand::btn_DebugClick);
    connect(Timer, &QTimer::timeout, this, &TCommand::TimerTimer);
    // Mouse events of a text view arrive at its viewport, so the filter must sit there and not on
    // the view.
    for (TExtendEdit* view : {Output, Errors})
        view->viewport()->installEventFilter(this);
}

TCommand::~TCommand()
{
    // A script still running when the window is destroyed is ended with its whole group, so that
    // no make or compiler of it lives on.
    if (pid_ > 0)
        endProcessGroup(pid_);
}

// A window can run several scripts in turn, so the views, flags and texts of the last run are
// reset first. A null command counts as "", which is no readable script and takes the "Cannot
// execute" branch.
void TCommand::execute(const char* command, const char* outputDir, const char* message)
{
    if (!command)
        command = "";
    for (TExtendEdit* view : {Batch, Output, Errors})
        view->clear();
    Batch->setPlainText(fromLatin1((fileText(command) + "\n").c_str()));
    outputDir_ = outputDir ? outputDir : "";
    hasMessage_ = message != nullptr;
    message_ = message ? message : "";
    aborted = 0;
    debug = 0;
    exitStatus = -1;
    btn_Debug->setEnabled(false);

    pid_ = isReadableScript(command) ? spawnProgram({"/bin/sh", command}, {.ownGroup = true, .environment = buildEnvironment()}) : -1;
    // Kept apart from pid_, which goes back to -1 at the end of the run, so the caller can still
    // read the group afterwards.
    group = pid_;
    if (pid_ > 0) {
        // Ticks are delivered only once runModal below processes events, so the script's end
        // cannot be handled before the window opens.
        Timer->start();
        btn_Close->setText(fromLatin1("Cancel"));
    } else {
        Output->setPlainText(fromLatin1((std::string("Cannot execute: ") + command).c_str()));
        btn_Close->setText(fromLatin1("Close"));
        aborted = 1;
    }
    if (unattended)
        return waitUnattended();
    runModal(*this);
}

// Blocks in waitpid, starting again when a signal interrupts it, and then takes the same path
// through ended as the timer does. When the script did not start, only the copying of io2.err is
// done.
void TCommand::waitUnattended()
{
    int status = 0;
    while (pid_ > 0 && waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    if (pid_ > 0)
        ended(status);
    const std::string errors = fileText(outputDir_ + "/io2.err");
    std::fputs(errors.c_str(), stderr);
    std::fflush(stderr);
    guiLogPrintf("%s", errors.c_str());
}

void TCommand::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    PageCtrl->setCurrentIndex(0);
    Batch->repaint();
    btn_Close->setFocus();
}

void TCommand::TimerTimer()
{
    setCursor(Qt::WaitCursor);
    int status = 0;
    // WNOHANG makes waitpid return 0 at once while the script runs; the next tick then asks again.
    if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) == 0)
        return;
    ended(status);
}

// Takes the status from waitpid, so the script itself is already collected. A script that exits
// with 2 gives exitStatus 2; one killed by a signal gives -1.
void TCommand::ended(int status)
{
    exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    reapProcessGroup(pid_);
    // Must come before btn_CloseClick below, which would otherwise take the finished script for a
    // running one, end its group and set aborted.
    pid_ = -1;
    Output->appendPlainText(fromLatin1(fileText(outputDir_ + "/io1.err").c_str()));
    const std::string errors = fileText(outputDir_ + "/io2.err");
    Errors->appendPlainText(fromLatin1(errors.c_str()));
    PageCtrl->setCurrentIndex(kOutputPage);
    unsetCursor();
    Timer->stop();
    btn_Close->setText(fromLatin1("Close"));
    if (holdsErrors(errors.c_str()))
        btn_Debug->setEnabled(true);
    // Without a completion message a run free of errors closes the window by itself, while errors
    // keep it open for the user. With a message the window stays open in both cases.
    if (!hasMessage_) {
        if (!btn_Debug->isEnabled())
            btn_CloseClick();
        return;
    }
    TInformDlg::ShowInform("Command", message_.c_str(), 1);
}

// Cancel and Close are the same button: while the script runs, its group is ended and the run
// counts as aborted; afterwards the window just closes.
void TCommand::btn_CloseClick()
{
    if (pid_ > 0) {
        Timer->stop();
        endProcessGroup(pid_);
        pid_ = -1;
        aborted = 1;
    }
    unsetCursor();
    // Names the base class because our own reject calls this method and would recurse without end.
    QDialog::reject();
}

// Escape and the window's close box come through here, so they cancel a running script just as the
// button does.
void TCommand::reject()
{
    btn_CloseClick();
}

// The button is enabled only by ended, so no script is running at this point.
void TCommand::btn_DebugClick()
{
    debug = 1;
    QDialog::accept();
}

bool TCommand::eventFilter(QObject* watched, QEvent* event)
{
    // A double click in an output view asks for the error list, once there are errors.
    if (event->type() == QEvent::MouseButtonDblClick && btn_Debug->isEnabled()) {
        btn_DebugClick();
        // The event is consumed, so the view does not also select the word under the mouse.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
