#pragma once

// Not built yet: the flight plan. It holds only what its points need: its name, its list and
// its navigation database.

#include "database/NoPointObj.h"

class FPlanList;
class RNavDb;

class FlightPlan final : public NoPointObj {
public:
    static constexpr int kType = 119;

    FlightPlan(FPlanList* owner, RNavDb* database, const char* name)
        : NoPointObj(kType, name), list(owner), rnav(database)
    {
    }

    void translate(int, int) override {}
    void moveTo(CanvasPoint) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pointedBy(int, int, int) override { return nullptr; }
    FlightPlan* clone() override { return new FlightPlan(list, rnav, name); }
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint*) override {}
    void generate(FILE*, int) override {}

    FPlanList* list = nullptr; // the owner list
    RNavDb* rnav = nullptr;    // the navigation database of the section
};
