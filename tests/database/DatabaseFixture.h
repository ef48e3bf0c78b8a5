#pragma once

// The global database on folders of the test's own: a data folder holding the shipped
// templates, a parent folder for databases, ids from a counter until a save sets up the id
// file, and the messages and main-window calls recorded. The database is cleared before and
// after every test, and the preferences it reads are put back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/MessageRecorder.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "database/MainHooksRecorder.h"
#include "TestFiles.h"

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy(stagedPath() + "/Data/Template", data_.file("Template"),
                              std::filesystem::copy_options::recursive);
        setenv("BRINDLEX_DATA", data_.path().c_str(), 1);
        freeGlobalStrings();
        std::filesystem::create_directories(data_.file("Resource"));
        for (auto [field, file] : {std::pair{db.options.symbolFile, "ent_symbol.def"}, {db.options.symbol2525bFile, "ent_2525b.def"}}) {
            writeBytes(data_.file("Resource/") + file, "");
            std::snprintf(field, DbOptions::kPathSize, "%s", data_.file("Resource/").append(file).c_str());
        }
        Preferences& preferences = programPreferences();
        packaging_ = preferences.oneFilePackaging;
        backup_ = preferences.autoBackup;
        preferences.autoBackup = 0;
        previousCounter_ = setIdCounter(&counter_);
        setIdMode(1);
        startingUp_ = startingUp;
        startingUp = 0;
        reset();
    }

    void TearDown() override
    {
        reset();
        startingUp = startingUp_;
        clearIdFile();
        setIdMode(0);
        setIdCounter(previousCounter_);
        Preferences& preferences = programPreferences();
        preferences.oneFilePackaging = packaging_;
        preferences.autoBackup = backup_;
        unsetenv("BRINDLEX_DATA");
        freeGlobalStrings();
    }

    // An empty database, also of what a clear leaves for the next open to set.
    void reset()
    {
        db.clear();
        db.name[0] = '\0';
        db.binder.clear();
        db.singleCatalog = 0;
        db.locked = 0;
        // A failed open leaves the HMI design reset, without a panel: it gets its default one.
        db.hmi.relink();
    }

    // A new scenario added to the database under a name.
    ScnRep* addScenario(const char* name)
    {
        auto* scenario = new ScnRep(&db);
        scenario->setName(name);
        db.addScenario(scenario);
        return scenario;
    }

    std::vector<std::string> scenarioNames() const
    {
        std::vector<std::string> names;
        for (ScnRep* scenario : db.scenarios)
            names.push_back(scenario->name);
        return names;
    }

    // A file of the database folder name under the parent folder.
    std::string dbFile(const char* name, const std::string& file) const
    {
        return dbs_.file(name) + "/" + file;
    }

    // The messages of a kind and title, as "title|text".
    std::vector<std::string> shown(const char* kind) const { return messages.shown(kind); }

    Database& db = database();
    TempDir data_;
    TempDir dbs_;
    MessageRecorder messages;
    MainHooksRecorder mainWindow;

private:
    int counter_ = 0;
    int startingUp_ = 0;
    int* previousCounter_ = nullptr;
    int packaging_ = 1;
    int backup_ = 1;
};
