#pragma once

// Graphs filled for the tests, with the entities their charts follow filed in the database's
// catalog for the time of a test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "database/Database.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphList.h"
#include "model/entities/GraphRep.h"
#include "model/scenario/ScnRep.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"
#include "workspace/WorkspaceState.h"

class GraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        diagPaneWidth = 800;
        diagPaneHeight = 600;
        startedUp_ = startingUp;
        startingUp = 0;
        resetInfo();
        scenario_ = new ScnRep(&database());
        scenario_->rename("Field", 0);
        database().addScenario(scenario_);
    }
    void TearDown() override
    {
        database().clear();
        resetInfo();
        startingUp = startedUp_;
    }

    // An entity of the database's scenario.
    EntRep* entity(const char* name)
    {
        auto* made = new EntRep(scenario_, 14);
        made->rename(name, 0);
        made->newId();
        scenario_->entities.addElem(made, MULTIPLE);
        return made;
    }

    // A family "Lift" of the curves of Z 1 and 2, two points each, and a chart "Speeds" of two
    // entities.
    GraphRep* filledGraph(const char* name)
    {
        auto* graph = new GraphRep(name);
        auto* family = static_cast<CurvesRep*>(graph->newItem(CurvesRep::kType, 20, 30, "Lift"));
        for (float z : {2.0f, 1.0f}) {
            family->newCurve(z);
            family->findCurve(z)->points = {{0.0f, z, 20, 540, 0}, {50.0f, 10 * z, 400, 300, 0}};
        }
        family->zAxis.units[0] = 'm';
        auto* chart = static_cast<ChartRep*>(graph->newItem(ChartRep::kType, 200, 30, "Speeds"));
        chart->addEntity(entity("Tank"));
        chart->addEntity(entity("Jeep"));
        chart->closeAt = ChartRep::kStopAtExit;
        return graph;
    }

    static std::string infoText() { return database().info ? database().info : ""; }

    IdCounter ids;
    MessageRecorder messages;

private:
    static void resetInfo()
    {
        std::free(database().info);
        database().info = nullptr;
    }

    ScnRep* scenario_ = nullptr;
    int startedUp_ = 0;
};

// The Base record of an object without description (one line of numbers before 138).
inline std::string baseRecord(int version, const char* name, int id, int type)
{
    const std::string head = std::string(name) + "\n" + std::to_string(id) + "\t" + std::to_string(type);
    return head + (version >= kVersionRootRecord ? "\n0\t0\n" : "\t0\t0\n") + "0\n";
}

// The BaseObj record of an object without folder or code.
inline std::string objectRecord(int version, const char* name, int id, int type)
{
    return "NULL\n" + baseRecord(version, name, id, type) + "-1\n0\n0\n0\n0\n"
           + (version >= kVersionInlineSection ? "0\n" : "") + (version >= kVersionObjectColour ? "16777215\n" : "");
}

// A box at (10, 20) of 140 by 110, without points, and its object record.
inline std::string boxRecord(int version, const char* name, int id, int type)
{
    return "10\t20\t140\t110\n" + std::string(version >= kVersionBoxPoints ? "NULL\nNULL\n" : "")
           + objectRecord(version, name, id, type);
}

// Three axes 0 / 100 / step, without units.
inline std::string axesRecord(const char* step = "10.000000")
{
    const std::string axis = std::string("0.000000\t100.000000\t") + step + "\n***\n";
    return axis + axis + axis;
}
