/*
 * Points the program's shared state at a test's own surroundings and puts it back afterwards.
 * SetUp saves the preferences' model path, the published model list and the random source before
 * changing the first two; TearDown empties the database and restores all three. Between them,
 * tests write list files, build a filled model and read back saved bytes, recorded messages and
 * the info text.
 */
#pragma once

// The models' tests: a model folder of the test's own (the preferences' model path) that the
// list files are written into, the database's model list published, messages recorded.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "core/FormatVersion.h"
#include "core/Preferences.h"
#include "database/Database.h"
#include "map/TextRep.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/ParamFakes.h"
#include "tests/database/TestSupport.h"

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::snprintf(savedModelPath_, sizeof savedModelPath_, "%s", programPreferences().modelPath);
        std::snprintf(programPreferences().modelPath, sizeof programPreferences().modelPath, "%s",
                      modelFolder.path().c_str());
        previousModels_ = currentModels;
        savedRandom_ = database().models.random;
        currentModels = &database().models;
        resetInfo();
    }
    void TearDown() override
    {
        // The database is emptied while its model list is still the published one; the saved
        // pointer comes back only after that.
        database().clear();
        database().models.compCatalog.clear();
        database().models.dmodCatalog.clear();
        // A test may install a function that refers to its own local variables, so it must not
        // stay behind once the test body has ended.
        database().models.random = savedRandom_;
        currentModels = previousModels_;
        std::snprintf(programPreferences().modelPath, sizeof programPreferences().modelPath, "%s", savedModelPath_);
        resetInfo();
    }

    // A list file of the model folder.
    void listFile(const std::string& name, const std::string& text) const
    {
        writeBytes(modelFolder.path() + "/" + name, text);
    }

    // A model holding the component "Radar" (External, of "radar.h"), the data model "Track"
    // and a note.
    static ModelRep* filledModel(const char* name)
    {
        // The caller owns the model until it gives it to a list with addModel; a test that does
        // not must delete it.
        auto* model = new ModelRep(name);
        auto* radar = static_cast<DModRep*>(model->newItem(18, 120, 80, "Radar"));
        radar->setName("Radar");
        radar->libType = DModRep::kExternal;
        std::snprintf(radar->header, sizeof radar->header, "%s", "radar.h");
        std::snprintf(radar->library, sizeof radar->library, "%s", "sensors.lib");
        model->newItem(40, 300, 80, "Track")->setName("Track");
        static_cast<TextRep*>(model->newItem(TextRep::kType, 50, 200, nullptr))->setText("Sensor chain");
        return model;
    }

    // Returns the section only. With a folder, the save also writes the models' .mdl files there
    // as a side effect.
    static std::string listBytes(ModelList& list, const char* folder)
    {
        return written([&](FILE* file) { list.save(file, folder); });
    }

    // A std::string must not be built from a null pointer, so no info reads as empty text.
    static std::string infoText() { return database().info ? database().info : ""; }

    TempDir modelFolder;
    IdCounter ids;
    ShownMessages messages;

private:
    static void resetInfo()
    {
        std::free(database().info);
        // Without this, the next reset would free the same block again.
        database().info = nullptr;
    }

    // As large as the preference itself, so the path is never cut on the way out and back.
    char savedModelPath_[sizeof(Preferences::modelPath)] = "";
    ModelList* previousModels_ = nullptr;
    std::function<int()> savedRandom_;
};
