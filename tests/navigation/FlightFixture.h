#pragma once

// Small pieces of the flight-point and flight-plan tests: a plan on its list, flat positions
// and the base records of hand-made files.

#include <string>

#include "../database/TestSupport.h"
#include "core/FormatVersion.h"
#include "core/WCoord.h"
#include "navigation/FlightPlan.h"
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
