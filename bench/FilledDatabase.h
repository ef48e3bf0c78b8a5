/*
 * Fills the one shared database in its constructor, scenarios first, then classes, then logics,
 * and clears the whole of it in its destructor. Two instances alive at once would therefore fill
 * the same data, and the first to go would empty it for both.
 */
#pragma once

// The global database filled with 5,000 objects (2,500 scenarios and 2,500 user classes) and a
// number of logics of 50 tasks, 50 states and 50 transitions each; emptied when it goes.

#include <string>

#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "model/behaviour/LogkRep.h"

class FilledDatabase {
public:
    static constexpr int kScenarios = 2500;
    static constexpr int kClasses = 2500;
    static constexpr int kEachKind = 50;

    explicit FilledDatabase(int logics)
    {
        startingUp = 0;
        setIdMode(1);
        programPreferences().autoBackup = 0;
        for (int i = 0; i < kScenarios; ++i) {
            auto* scenario = new ScnRep(&db);
            scenario->setName(("Scenario" + std::to_string(i)).c_str());
            scenario->desc.set("A scenario of the benchmark\nwith a description of two lines", nullptr);
            db.addScenario(scenario);
        }
        for (int i = 0; i < kClasses; ++i)
            db.classes.addEntityClass()->code.code[BaseCode::kMethods].set("int speed = 3;\nreturn speed;\n", nullptr);
        // With logics at 0 this loop is skipped and just the scenarios and classes remain.
        for (int i = 0; i < logics; ++i) {
            LogkRep* logic = db.logics.newLogic(("Logic" + std::to_string(i)).c_str());
            // Each pass makes one column and links its own task to its own state; n = 2 puts them
            // at x = 340, y 100 and 300.
            for (int n = 0; n < kEachKind; ++n) {
                BaseObj* task = logic->newItem(5, 100 + 120 * n, 100, nullptr);
                BaseObj* state = logic->newItem(70, 100 + 120 * n, 300, nullptr);
                logic->newLink(8, task, 6, state, 2, nullptr);
            }
        }
    }
    ~FilledDatabase() { db.clear(); }
    // A copy would refer to the same database and clear it a second time.
    FilledDatabase(const FilledDatabase&) = delete;
    FilledDatabase& operator=(const FilledDatabase&) = delete;

    // Bound before the constructor body runs, which already uses it.
    Database& db = database();
};
