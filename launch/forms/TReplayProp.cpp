/*
 * Shows where a replay stands and turns drags of the time bar into seek requests. Showing the
 * dialog reads the run's length and resets bar, labels and seek state; a one-second timer then
 * moves the bar to the simulation's time. A drag writes the wanted time into the shared control
 * block, pauses the run once and stops the timer until resumeReplay. The flag updating_ tells the
 * code's own bar moves from the user's, since both arrive in sl_timeChange.
 */
#include "launch/forms/TReplayProp.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>

#include "core/Format.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/LinkLayout.h"
#include "launch/Logger.h"
#include "launch/RtcBlock.h"

TReplayProp::TReplayProp(std::function<void()> pause, QWidget* parent) : QDialog(parent), pause_(std::move(pause))
{
    FormRows rows(this, "ReplayProp");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    sl_time = rows.named(new QSlider(Qt::Horizontal, this), "sl_time");
    lb_start = rows.label("lb_start", this);
    lb_end = rows.label("lb_end", this);
    lb_curr = rows.label("lb_curr", this);
    auto grid = new QGridLayout(this);
    grid->addWidget(sl_time, 0, 0, 1, 3);
    grid->addWidget(lb_start, 1, 0, Qt::AlignLeft);
    grid->addWidget(lb_curr, 1, 1, Qt::AlignHCenter);
    grid->addWidget(lb_end, 1, 2, Qt::AlignRight);
    resize(420, 80);
    // The member timer is destroyed before the QObject base deletes its children, so having this
    // parent does not delete it twice.
    Timer.setParent(this);
    Timer.setObjectName(QStringLiteral("Timer"));
    Timer.setInterval(1000);
    connect(&Timer, &QTimer::timeout, this, &TReplayProp::TimerTimer);
    connect(sl_time, &QSlider::valueChanged, this, &TReplayProp::sl_timeChange);
}

Logger& TReplayProp::logger()
{
    return database().logger;
}

bool TReplayProp::replaying()
{
    return simulationActive() && logger().isMode(kLoggerReplaying);
}

void TReplayProp::showEvent(QShowEvent* event)
{
    // Read before refresh, which takes the end label and the bar's maximum from it.
    duration_ = logger().currentDuration();
    Timer.start();
    refresh();
    QDialog::showEvent(event);
}

void TReplayProp::placeBar(int position)
{
    updating_ = true;
    sl_time->setValue(position);
    updating_ = false;
}

void TReplayProp::refresh()
{
    lb_start->setText(fromLatin1(secondsToText(startTime_)));
    lb_end->setText(fromLatin1(secondsToText(duration_)));
    lb_curr->setText(fromLatin1(secondsToText(startTime_)));
    // The guard spans both calls, as a smaller maximum can itself move the value and signal a
    // change. A run of 120 s gives a maximum of 360.
    updating_ = true;
    sl_time->setMaximum(static_cast<int>(duration_ * kStepsPerSecond));
    sl_time->setValue(static_cast<int>(startTime_ * kStepsPerSecond));
    updating_ = false;
    sl_time->setEnabled(false);
    Timer.start();
    controlBlock().setInt32(rtc::kReplaySeekState, 0);
    logger().rewind = 0;
}

void TReplayProp::TimerTimer()
{
    // Ends the block on drags that resumeReplay leaves set until the first tick.
    updating_ = false;
    if (!replaying()) {
        sl_time->setEnabled(false);
        return;
    }
    sl_time->setEnabled(true);
    const float now = rtcRunTime();
    lb_curr->setText(fromLatin1(secondsToText(now)));
    placeBar(static_cast<int>(now * kStepsPerSecond));
}

void TReplayProp::sl_timeChange(int position)
{
    if (updating_)
        return;
    const float seconds = static_cast<float>(position) / kStepsPerSecond;
    const LinkBytes block = controlBlock();
    const int32_t lastSeek = block.int32(rtc::kReplaySeekTime);
    Logger& log = logger();
    // Direction is judged against the last whole second sought. After a seek to 10, position 24
    // means 8 s and sets rewind; from 8, position 34 means 11.33 s, more than a second ahead, and
    // clears it.
    if (lastSeek >= seconds)
        log.rewind = 1;
    else if (log.rewind == 1 && lastSeek + 1 < seconds)
        log.rewind = 0;
    block.setInt32(rtc::kReplaySeekTime, static_cast<int32_t>(seconds));
    lb_curr->setText(fromLatin1(secondsToText(seconds)));
    // Further moves of the same drag find state 1, so the run is paused only once.
    if (block.int32(rtc::kReplaySeekState) == 0) {
        if (pause_)
            pause_();
        block.setInt32(rtc::kReplaySeekState, 1);
        // A running timer would pull the bar back to the simulation's time during the drag.
        Timer.stop();
    }
}

void TReplayProp::resumeReplay()
{
    if (!replaying())
        return;
    controlBlock().setInt32(rtc::kReplaySeekState, 2);
    Timer.start();
    updating_ = true;
}

void TReplayProp::closeEvent(QCloseEvent* event)
{
    if (MainApp)
        MainApp->setMenuChecked("MM_LogReplay", false);
    Timer.stop();
    logger().setMode(kLoggerOff);
    event->accept();
}

void TReplayProp::reject()
{
    // QDialog::reject would only hide the dialog; close goes through closeEvent, which turns the
    // logger off.
    close();
}
