/*
 * Keeps the three slider positions and writes the values computed from them straight into the
 * current scenario's elevation layer, without asking for a redraw.
 */
#include "editors/terrain/HillshadeEditor.h"

#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"

DtedDb* HillshadeEditor::layer()
{
    ScnRep* current = currentScenario;
    if (!current || current->type != ScnRep::kType || !current->terrain)
        return nullptr;
    return &current->terrain->elevation;
}

void HillshadeEditor::brightChanged(int position)
{
    // The position is kept even when there is no layer to receive the brightness.
    bright = position;
    if (DtedDb* shaded = layer())
        shaded->brightness = brightnessAt(position);
}

void HillshadeEditor::positionChanged(int position)
{
    sunPosition = position;
    if (DtedDb* shaded = layer())
        shaded->sunPosition = sunPositionAt(position);
}

void HillshadeEditor::altitudeChanged(int position)
{
    sunAltitude = position;
    if (DtedDb* shaded = layer())
        shaded->sunAltitude = sunAltitudeAt(position);
}

void HillshadeEditor::activate()
{
    brightChanged(kBrightDefault);
}

void HillshadeEditor::reset()
{
    // The defaults store brightness 100 * 0.01 = 1, sun position 0, and sun altitude (50 * 49900 +
    // 20000) * 0.005 = 12575.
    brightChanged(kBrightDefault);
    positionChanged(kPositionDefault);
    altitudeChanged(kAltitudeDefault);
}
