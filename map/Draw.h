#pragma once

// The drawing object handed to every map draw operation and map-drawing plug-in call: the view
// with a list of after-draw callbacks, run by endFrame.

#include "core/Array.h"
#include "map/OpenGlLib.h"

// A callback record; further leading fields a plug-in adds are not read here.
struct DrawCallback {
    void (*fn)();
    int enabled;
};

// What the 3-D editor plug-in is handed and leaves behind: a screen point, the object it picked
// with that object's type id, and a map position with its altitude.
struct PickRecord {
    int screenX = 0;
    int screenY = 0;
    void* object = nullptr;
    int objectType = 0;
    double x = 0.0;
    double y = 0.0;
    double altitude = 0.0;
};

class Draw : public OpenGlLib {
public:
    explicit Draw(const char* name = nullptr);
    ~Draw();

    // Unless in the 3-D editor mode: the enabled callbacks in list order (and the camera's matrix
    // popped in 3-D and globe); then the buffers swapped and the per-frame pools emptied.
    void endFrame();

    // The overlays the main window switches: the overview inset, the vertical view (the altitude
    // scale panel) and the line of sight (the profile panel).
    bool overviewShown() const { return overviewPanel.shown != 0; }
    bool verticalViewShown() const { return scalePanel.shown != 0; }
    bool lineOfSightOn() const { return profilePanel.shown != 0; }

    DArray<DrawCallback> callbacks;
    int mapFocus = 0;  // the scenario's map focus
    PickRecord pick;
    void* currentObject = nullptr; // what a validation function called on the drawing works on
};
