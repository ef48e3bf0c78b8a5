#pragma once

// Helpers of the form tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <string>

#include "GuiLogCapture.h"
#include "TestPaths.h"
#include "TestFiles.h"
#include "core/GuiLog.h"
#include "core/Wording.h"
#include "core/forms/Latin1.h"

// Loads the English interface texts of the staged installation in place of any others.
inline bool loadEnglishTexts()
{
    wording().clear();
    return wording().load(stagedPath("/Data/Resource/english.xml").c_str()) == 1;
}

// As the first member of a fixture, so that the forms made by the later members take their
// texts from the table.
struct EnglishTexts {
    EnglishTexts() { loaded = loadEnglishTexts(); }
    bool loaded = false;
};

// The control of a form by its name.
template <class W>
W* control(const QWidget* form, const char* name)
{
    return form->findChild<W*>(fromLatin1(name));
}

inline std::string latin1(const QString& text)
{
    return toLatin1(text).toStdString();
}

// Runs the step as soon as the event loop runs again: inside the modal window about to open.
inline void onceShown(std::function<void()> step)
{
    QTimer::singleShot(0, qApp, std::move(step));
}

// Runs a step once a condition holds, looking again every few milliseconds while the event loop
// runs; after the time-out the test fails and timedOut runs instead. It stops looking when it is
// stopped or destroyed.
class Poll {
public:
    Poll() = default;
    ~Poll() { stop(); }
    Poll(const Poll&) = delete;
    Poll& operator=(const Poll&) = delete;

    void start(std::function<bool()> condition, std::function<void()> step, std::function<void()> timedOut,
               int ms = 30000)
    {
        stop();
        timer_ = new QTimer;
        clock_.start();
        QObject::connect(timer_, &QTimer::timeout, [=, this] {
            bool done = condition();
            if (!done && clock_.elapsed() < ms)
                return;
            stop();
            if (done) {
                step();
            } else {
                ADD_FAILURE() << "time-out";
                timedOut();
            }
        });
        timer_->start(5);
    }
    void stop()
    {
        // Stopped at once: the deferred deletion may come only after the objects the steps use.
        if (timer_) {
            timer_->stop();
            timer_->deleteLater();
        }
        timer_ = nullptr;
    }

private:
    QTimer* timer_ = nullptr;
    QElapsedTimer clock_;
};

// The top-level window of a class that is on show, or null.
template <class W>
W* shownWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto found = qobject_cast<W*>(window); found && found->isVisible())
            return found;
    return nullptr;
}

// Opens the GUI log on a temporary file for the test's lifetime.
using TemporaryGuiLog = GuiLogCapture;
