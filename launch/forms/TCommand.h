#pragma once

#include <sys/types.h>

#include <QDialog>

#include <string>

class QPushButton;
class QTabWidget;
class QTimer;
class TExtendEdit;

// The compiler runner: runs a build script with /bin/sh in a process group of its own, make in
// it running as many jobs as the machine has cores, shows the script, polls its end and then
// shows the two output files it wrote. The caller reads the flags and the script's exit status
// after execute returns.
class TCommand : public QDialog {
    Q_OBJECT
public:
    explicit TCommand(QWidget* parent = nullptr);
    ~TCommand() override;

    // Runs the script, its output files io1.err and io2.err read from outputDir, and shows the
    // window modally; returns when it closes. A completion message (or null) is shown when the
    // script ends.
    void execute(const char* command, const char* outputDir, const char* message);

    void btn_CloseClick();
    void btn_DebugClick();
    void TimerTimer();

    int aborted = 0;       // the script did not start or was cancelled
    int debug = 0;         // the user asked for the error list
    int exitStatus = -1;   // of the script when it ended by itself
    pid_t group = -1;      // the process group of the last run

    QTabWidget* PageCtrl;
    TExtendEdit* Batch;
    TExtendEdit* Output;
    TExtendEdit* Errors;
    QPushButton* btn_Close;
    QPushButton* btn_Debug;
    QTimer* Timer;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ended(int status);
    // No user watches: waits for the script without showing the window, and copies its
    // standard error to ours and to the GUI log.
    void waitUnattended();

    pid_t pid_ = -1;
    std::string outputDir_;
    std::string message_;
    bool hasMessage_ = false;
};
