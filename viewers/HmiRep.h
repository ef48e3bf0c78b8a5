#pragma once

// Not built yet: the HMI design of the database, its record closing the contents file. It holds
// no panel; the viewers subsystem replaces it.

#include "database/BWin.h"
#include "database/EmptySection.h"

class Draw;

// The design remembers its own property window (BWin).
class HmiRep : public EmptySection, public BWin {
public:
    HmiRep() : EmptySection("the HMI design") {}

    // The HMI's error check: the first error, else null.
    const char* checkGdiOsg() { return nullptr; }
    // Draws the HMI panels.
    void draw(Draw*) {}
    // Deletes every panel of the design: there is none.
    void clearPanels() {}
    // The panel view: without a panel its zoom stays 1.0 and its position does not move.
    float zoom() const { return 1.0f; }
    void setZoom(float) {}
    // Adds the step to the zoom, kept at least 0.01.
    void addZoom(float) {}
    void setViewX(float) {}
    void setViewY(float) {}

    int disabled = 0;
};
