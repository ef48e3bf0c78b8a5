#pragma once

// Small pieces of the flight-point and flight-plan tests: a plan on its list, flat positions,
// the base records of hand-made files and the reports of the simulation.

#include <cstring>
#include <string>

#include "tests/database/TestSupport.h"
#include "core/FormatVersion.h"
#include "core/WCoord.h"
#include "launch/RtEnds.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/Navigation.h"

inline WCoord flatAt(double lat, double lon)
{
    WCoord p(WC_LLA, lat, lon, 0);
    p.toFlat();
    return p;
}

struct PlanOnList {
    FPlanList list;
    FlightPlan plan{&list, nullptr, 0, 0, "Plan_1"};
};

// The BaseObj record of the object as a file of the version holds it: no colour line before
// the colour was stored.
inline std::string baseRecord(BaseObj& object, int version)
{
    std::string bytes = written([&](FILE* f) { object.BaseObj::save(f); });
    if (version < kVersionObjectColour)
        bytes.erase(bytes.rfind('\n', bytes.size() - 2) + 1);
    return bytes;
}

// A report of the simulation about an entity flying the plan.
inline EvtItem report(const char* entity, int kind, const char* fields, float x = 0, float y = 0, float z = 0)
{
    EvtItem event;
    std::memcpy(event.text, entity, strnlen(entity, sizeof event.text));
    event.code = fplan_event::kReportCode;
    std::memcpy(event.data + fplan_event::kKind, &kind, sizeof kind);
    std::strncpy(reinterpret_cast<char*>(event.data + fplan_event::kLine), fields, fplan_event::kLineSize);
    const float floats[] = {x, y, z};
    std::memcpy(event.data + fplan_event::kPos, floats, sizeof floats);
    return event;
}
