// The space database window's instantiation without its widgets: what it tells the database and
// the main window, whether it ends with its summary or stops.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/MessageRecorder.h"
#include "database/Database.h"
#include "database/MainHooksRecorder.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelRep.h"
#include "navigation/Navigation.h"
#include "navigation/orbit/SpaceDb.h"
#include "navigation/orbit/SpaceDbDialog.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"
#include "tests/navigation/ScenarioOnDate.h"

namespace {

constexpr int kCatalogType = 63;

// The fixture fills the global database as well as its own members, so the destructor has to empty
// the database again or the next test would find the leftovers.
class SpaceDbDialogTest : public ::testing::Test {
protected:
    SpaceDbDialogTest()
    {
        ScnDate& date = scenario.scenario.date;
        date.setYear(2005);
        date.setMonth(11);
        date.setDay(29);
        date.setHour(0);
        date.setMinute(29);
        auto* satellite = new EntRep(&scenario.scenario, kCatalogType);
        satellite->copyName("Sat", 0);
        scenario.scenario.addEntity(satellite, 1);
        ModelRep* kit = database().models.newModel("Kit");
        for (const char* name : {"Sgp", "Sgp4"})
            static_cast<DModRep*>(kit->newItem(40, 100, 100, name))->rename(name, 0);
        const std::string file = fixturePath() + "/sgp4/near_earth_catalogue.txt";
        // Six entries are imported, and the selection below has one flag for each of them.
        EXPECT_EQ(catalogue.importText(file.c_str()), 6);
        dialog.spaceDb = &catalogue;
        dialog.fill();
        dialog.catalogChoice = 0;
        // Two entries are chosen, which is where the 2 in the answer and in the summary of the
        // successful case comes from.
        dialog.selected = {true, true, false, false, false, false};
    }
    ~SpaceDbDialogTest() override
    {
        // This runs before the members are destroyed, so the scenario and the recorders still
        // exist while the database is cleared.
        database().navigation.orbits.clear();
        database().models.clear();
        database().modified = 0;
    }
    // The index of the model choice of that name.
    int modelNamed(const char* name) const
    {
        for (size_t i = 0; i < dialog.models.size(); ++i)
            if (dialog.models[i].name == name)
                return static_cast<int>(i);
        // The test uses the result as an index without checking it, so it may ask only for models
        // created in the constructor.
        return -1;
    }

    IdCounter ids;
    GuiLogCapture log;
    MainHooksRecorder hooks;
    MessageRecorder messages;
    ScenarioOnDate scenario;
    SpaceDb catalogue;
    // Points to the catalogue and is declared after it, so it is destroyed first and its pointer
    // does not outlive the target.
    SpaceDbDialog dialog;
};

TEST_F(SpaceDbDialogTest, WhatWasMadeIsMarkedForTheAutoSaveAndShownByOneRefreshEvenWhenTheCommandStops)
{
    const struct {
        const char* model;
        bool renamed;      // the model's name as a file may hold it, not an identifier
        int answer;
        // Adds up over the cases, because only the orbits are cleared between them. It stays at 2
        // in the second case, so the stopped command added one orbit but no entity.
        int entities;  // in the scenario so far
        int orbits;
        std::vector<std::string> informs;
    } cases[] = {{"Sgp", false, 2, 2, 2, {"Instantiation|2 Orbits/Entities added"}},
                 {"Sgp4", true, -1, 2, 1, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        DModRep* model = static_cast<DModRep*>(dialog.models[modelNamed(c.model)].object);
        // Writes the name directly instead of calling rename, which gives the model a name with a
        // space in it.
        if (c.renamed)
            std::snprintf(model->name, sizeof model->name, "Sgp 4");
        dialog.modelChoice = modelNamed(c.model);
        // The counters are reset for each case, so the checks below see only what this one command
        // did.
        database().modified = 0;
        hooks.refreshes = 0;
        messages.messages.clear();
        EXPECT_EQ(dialog.instantiate(), c.answer);
        EXPECT_EQ(database().modified, 1);
        // One refresh for the whole command, whether it made two orbits or stopped after the
        // first.
        EXPECT_EQ(hooks.refreshes, 1);
        // The stopped case expects an empty list: no summary is shown when the answer is -1.
        EXPECT_EQ(messages.shown("inform"), c.informs);
        EXPECT_EQ(scenario.scenario.entities.nbElem(), c.entities);
        EXPECT_EQ(database().navigation.orbits.orbits.nbElem(), c.orbits);
        database().navigation.orbits.clear();
    }
}

} // namespace
