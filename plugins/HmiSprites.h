#pragma once

// Not built yet: the database's HMI with its sprite managers, whose sprites live in the files
// the sprite plug-ins write. It has no manager; the plug-ins subsystem replaces it.

#include "core/Array.h"
#include "viewers/HmiRep.h"

class BaseSprites;
class Draw;
class Root;
class ScnRep;

class HmiSprites final : public HmiRep {
public:
    // Start-up: a sprite manager for each loaded sprite plug-in not held yet, linked to the
    // GUI-to-simulation queue; no sprite plug-in loads yet.
    void init() {}
    void setDefinitions(BaseSprites* table) { definitions = table; }
    // Every sprite manager drops its sprites.
    void deleteAllSprites() {}
    // Hands every sprite manager back to its plug-in, then empties the managers and the design.
    void releaseRuntime() {}
    // The sprites' share of a run: none without sprite managers.
    void runStart() {}
    void runStop() {}
    void drawSprites(Draw*) {}
    // After a change of view: no sprite to recompute.
    void recompute() {}
    // The sprite files: there are none while no sprite manager is loaded.
    void saveFiles(const char*, const char*) {}
    int loadFiles(const char*, const char*) { return 1; }
    int loadScenarioFiles(const char*, const char*, const char*) { return 1; }
    void saveRT(const char*, const char*) {}
    // Whether the HMI has a sprite manager of the kind and it is in use.
    int managerInUse(const char*) { return 0; }
    int countSprites() { return 0; }
    // The text every sprite manager generates for the pass: none without managers.
    const char* genCode(int) { return ""; }
    // Adds one to the use counter of each definition whose manager is in use.
    void countUses() {}
    int findText(const char*, const char*, int, int, KArray<Root>*) { return 0; }
    void unselectAll() {}
    // Every sprite manager moves its selected sprites by (dx, dy): none without managers.
    void moveSelection(int, int) {}
    // The sprite selection: its count and its first sprite's name.
    int selectedCount() { return 0; }
    const char* selectedName() { return ""; }

    // Not built yet: the sprite design's release (the panel's answer, 0 when it did not take the
    // release, then the sprites'), and the sprite properties a double click opens (0: none).
    int panelMouseUp(int) { return 0; }
    void mouseUp(int, int) {}
    int showSpriteProperties() { return 0; }

    BaseSprites* definitions = nullptr;
    ScnRep* scenario = nullptr;  // the scenario the HMI shows
};
