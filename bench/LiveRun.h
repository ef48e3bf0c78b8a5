#pragma once

// The main window's live run: a running scenario of kEntities runtime players in the entity pool,
// shown on its map tab as a user shows it, their records written between the beats as the
// simulation writes them.

#include <QApplication>

#include <ctime>

#include "app/shell/Application.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "launch/LinkLayout.h"
#include "launch/RtcBlock.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "BenchWindow.h"
#include "DesignEntities.h"

constexpr int kEntities = 10000;

// The pool holds kEntities records while the window lives.
class PoolSize {
public:
    PoolSize() : saved_(programPreferences().maxEntities) { programPreferences().maxEntities = kEntities; }
    ~PoolSize() { programPreferences().maxEntities = saved_; }
    PoolSize(const PoolSize&) = delete;
    PoolSize& operator=(const PoolSize&) = delete;

private:
    int saved_;
};

// A running scenario of kEntities players in the pool, current in the window.
struct LiveRun {
    LiveRun() : window("Beat", true)
    {
        startingUp = 0;
        setIdMode(1);
        scenario = new ScnRep(&database());
        scenario->setName("Beat");
        database().addScenario(scenario);
        addDesignEntities(*scenario, kEntities);
        currentScenario = scenario;
        window.main->showScenario();
        window.main->shell.beatBusy = 0;
        window.main->shell.cursorResetPending = 0;
        window.main->show();
        runtimeLink().rtc.setInt32(rtc::kState, rtc::kRunning);
        scenario->buildRuntimePlayers();
        move();
        window.main->refreshAll();
        QApplication::processEvents();
    }
    ~LiveRun()
    {
        scenario->clearRuntimePlayers();
        runtimeLink().rtc.setInt32(rtc::kState, rtc::kStopped);
        currentScenario = nullptr;
        database().clear();
    }

    // The simulation's step: every record a little further east.
    void move()
    {
        ++step;
        for (int i = 0; i < kEntities; ++i) {
            auto* record = reinterpret_cast<EntRecord*>(runtimeLink().entities.record(i).data);
            record->setId(i + 1);
            record->setIndex(i);
            record->setEnabled(1);
            record->setShown(1);
            record->setSpeed(10.0f);
            record->setX(100.0 * (i % 100) + step);
            record->setY(100.0 * (i / 100));
        }
    }

    // One tick of the map beat and the paints it asks for.
    void beat()
    {
        window.main->mapBeatTimer();
        QApplication::processEvents();
    }

    PoolSize pool;
    BenchWindow window;
    ScnRep* scenario = nullptr;
    int step = 0;
};

// The CPU time of the process (all its threads) or of the calling thread alone.
inline double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
