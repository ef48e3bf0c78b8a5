/*
 * Turns a stop signal into an ordinary exit from the Qt event loop. A handler may call only
 * async-signal-safe functions, so it writes one byte, and the notifier on the read end does the
 * rest inside the loop. The pipe is file-wide because a handler gets no object, so only one
 * StopSignals may live at a time.
 */
#include "app/run/StopSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

int pipeEnds[2] = {-1, -1};

void onStopSignal(int signal)
{
    // write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] ssize_t written = write(pipeEnds[1], &byte, 1);
    errno = saved;
}

} // namespace

StopSignals::StopSignals()
{
    // Non-blocking ends let the draining loop stop at an empty pipe and keep the handler from
    // hanging on a full one.
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [] {
        unsigned char byte;
        while (read(pipeEnds[0], &byte, 1) > 0) {
        }
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

StopSignals::~StopSignals()
{
    // The default actions return before the pipe closes, so no handler writes to a closed end.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
    delete notifier_;
    for (int& end : pipeEnds) {
        close(end);
        end = -1;
    }
}
