// The OpenGL view of a simulation, built into it with its generated sources: after each cycle
// it draws the running scenario through the generated draw code, which calls the map-drawing
// libraries with the view's drawing context. It opens no window of its own yet.

#include "qx_rtc.h"

void Qx_RTC::drawView()
{
    if (!ogl_draw || !scenario)
        return;
    // The map's layers lie under the entities.
    scenario->drawExtras();
    scenario->draw(BEFORE_DRAW);
    for (Qx_Entity* entity : scenario->entities)
        entity->draw();
    scenario->draw(AFTER_DRAW);
}
