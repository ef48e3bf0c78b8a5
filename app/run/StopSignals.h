#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP leave the event loops, asking no window, instead of ending the
// process at once, so that the program's exit runs the window's close (the simulation asked to
// quit) and removes the shared segments. The handler only writes the signal to a pipe, which
// the event loop reads.
class StopSignals : public QObject {
    Q_OBJECT
public:
    StopSignals();
    ~StopSignals() override;
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    QSocketNotifier* notifier_ = nullptr;
};
