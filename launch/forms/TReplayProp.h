#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

class Logger;
class QLabel;
class QSlider;

// The position of the replayed run; dragging the time bar makes the simulation seek there.
class TReplayProp : public QDialog {
    Q_OBJECT
public:
    // Three steps of the time bar per second.
    static constexpr int kStepsPerSecond = 3;

    // pause: the main window's pause of the run.
    explicit TReplayProp(std::function<void()> pause, QWidget* parent = nullptr);

    // The bar and the labels from the start; the seek state and the rewind flag are 0.
    void refresh();
    // The bar follows the simulation time while the run is replayed.
    void TimerTimer();
    // The start button resumes a paused run: the simulation goes on from the seek time.
    void resumeReplay();

    QSlider* sl_time;
    QLabel* lb_start;
    QLabel* lb_end;
    QLabel* lb_curr;
    QTimer Timer;

protected:
    void showEvent(QShowEvent* event) override;
    // Closing, also by Escape: the Replay menu item is unticked and the logger is off.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void sl_timeChange(int position);
    // Sets the bar's position without taking it as a drag.
    void placeBar(int position);
    static bool replaying();
    // The database's logger: always the open database's.
    static Logger& logger();

    std::function<void()> pause_;
    float startTime_ = 0.0f;
    float duration_ = 0.0f;
    bool updating_ = false;
};
