/*
 * Draws the current scenario's map into a second window, with the map area calling paintOverview()
 * whenever it needs a frame. Activating the window only requests a repaint through update().
 */
#include "map/forms/TOverview.h"

#include <QEvent>
#include <QVBoxLayout>

#include "core/forms/FormRows.h"
#include "database/MainHooks.h"
#include "map/forms/MapArea.h"
#include "model/scenario/ScnRep.h"

TOverview::TOverview(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "Overview");
    // The area makes the context when it is first shown and repaints on paint, resize and show.
    OvwArea = MapArea::create(&ogl_ovw, this, [this] { paintOverview(); });
    // A null area is replaced by a plain widget, so the layout and event() can use OvwArea without
    // a check.
    if (!OvwArea)
        OvwArea = new QWidget(this);
    rows.named(OvwArea, "OvwArea");
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(OvwArea);
    resize(313, 300);
}

bool TOverview::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        OvwArea->update();
    return QDialog::event(event);
}

void TOverview::paintOverview()
{
    ogl_ovw.beginFrame();
    if (ScnRep* scenario = currentScenario)
        scenario->drawMap(&ogl_ovw);
    ogl_ovw.endFrame();
}
