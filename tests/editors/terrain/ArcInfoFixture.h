#pragma once

// The current scenario with a terrain of its own, whose ArcInfo layer the GIS windows work on,
// and small layers made by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "tests/terrain/TerrainTestSupport.h"

class ArcInfoFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        scenario.terrain = std::make_unique<TerrainRep>();
        currentScenario = &scenario;
        startedUp_ = startingUp;
        startingUp = 0;
    }
    void TearDown() override
    {
        startingUp = startedUp_;
        currentScenario = nullptr;
    }

    ArcInfRep& rep() { return scenario.terrain->arcInfo; }
    static std::string statesFile() { return fixturePath() + "/terrain/shapefile/mexico/states.shp"; }
    ArcInfLayer& openStates()
    {
        EXPECT_EQ(rep().open(statesFile().c_str()), 1);
        return rep().layers.at(0);
    }
    // A layer of the fields, one shape per list of values, named after the layer and its row.
    ArcInfLayer& addLayer(const char* name, std::vector<std::string> fields,
                          const std::vector<std::vector<std::string>>& values)
    {
        ArcInfLayer& layer = rep().layers.emplace_back();
        layer.name = name;
        layer.fieldNames = std::move(fields);
        for (std::size_t i = 0; i < values.size(); ++i) {
            ArcInfShp& shape = layer.shapes.emplace_back();
            shape.type = 1;
            shape.vertices.push_back({double(i), double(i), 0.0});
            shape.values = values[i];
            shape.name = std::string(name) + std::to_string(i);
        }
        return layer;
    }

    SharedFolder data;
    ScnRep scenario{nullptr};
    MessageRecorder messages;

private:
    int startedUp_ = 0;
};
