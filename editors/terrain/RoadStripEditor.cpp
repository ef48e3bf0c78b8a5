/*
 * Shows one road strip as dialog fields and writes the fields back, turning the speed from metres
 * per second to km/h and back on the way. Steps and propagation go through the strip's own road,
 * so without a strip or a road they change no strip. A step stores the strip and lets it go before
 * the neighbour is kept and activated, because storing needs the strip still in place.
 */
#include "editors/terrain/RoadStripEditor.h"

#include "core/LeadingDecimal.h"
#include "core/NumberText.h"
#include "database/MainHooks.h"
#include "terrain/RoadRep.h"

namespace {

// Text in km/h to metres per second: "50" gives 50 * 0.277778 = 13.8889. kToKmh is the reciprocal
// of that factor, so the same speed is shown as "50.0" again.
float typedSpeed(const std::string& kmh)
{
    return static_cast<float>(leadingReal(kmh.c_str()) * RoadStripEditor::kFromKmh);
}

} // namespace

RoadRep* RoadStripEditor::road() const
{
    return strip() ? strip()->road : nullptr;
}

RoadPoint* RoadStripEditor::startPoint() const
{
    return strip() ? strip()->start : nullptr;
}

RoadPoint* RoadStripEditor::endPoint() const
{
    return strip() ? strip()->end : nullptr;
}

void RoadStripEditor::setObject(RoadStrip* strip)
{
    strip_.keep(strip);
}

void RoadStripEditor::closed()
{
    strip_.letGo();
}

bool RoadStripEditor::activate()
{
    if (!strip_.link())
        return false;
    fill();
    return true;
}

void RoadStripEditor::fill()
{
    const RoadStrip* strip = strip_.get();
    if (!strip)
        return;
    // A strip without a road leaves the name part empty: id 7 gives " (7)".
    fields.caption = std::string(strip->road ? strip->road->name : "") + " (" + std::to_string(strip->id) + ")";
    fields.name = strip->name;
    fields.way = strip->way;
    fields.category = strip->stripType;
    fields.speed = fixedText(strip->speed * kToKmh, 1);
    fields.prevEnabled = true;
    fields.nextEnabled = true;
}

void RoadStripEditor::store()
{
    RoadStrip* strip = strip_.get();
    if (!strip)
        return;
    strip->setName(fields.name.c_str());
    strip->way = fields.way;
    strip->stripType = fields.category;
    strip->speed = typedSpeed(fields.speed);
    strip->select(0);
}

void RoadStripEditor::previous()
{
    // road() is null without a strip as well, so the road is never asked about a null strip.
    stepTo(road() ? road()->stripBefore(strip()) : nullptr, fields.prevEnabled);
}

void RoadStripEditor::next()
{
    stepTo(road() ? road()->stripAfter(strip()) : nullptr, fields.nextEnabled);
}

void RoadStripEditor::stepTo(RoadStrip* other, bool& pressed)
{
    // Covers the end of the road as well as a missing strip or road. Past this check a strip is
    // kept, since only a kept strip can lead to a neighbour; the dereference below relies on that.
    if (!other) {
        pressed = false;
        return;
    }
    store();
    strip()->select(0);
    strip_.letGo();
    strip_.keep(other);
    other->select(1);
    activate();
    if (MainApp)
        MainApp->refreshAll();
}

void RoadStripEditor::propagate()
{
    if (RoadRep* shownRoad = road()) {
        // Parsed once from the text, so every strip gets the same value, the shown one included,
        // even if it was not stored yet.
        const float speed = typedSpeed(fields.speed);
        for (RoadStrip* each : shownRoad->strips) {
            if (fields.propagateWay)
                each->way = fields.way;
            if (fields.propagateCategory)
                each->stripType = fields.category;
            if (fields.propagateSpeed)
                each->speed = speed;
        }
    }
    fields.propagateWay = fields.propagateCategory = fields.propagateSpeed = false;
    fields.propagateEnabled = false;
}

void RoadStripEditor::boxClicked()
{
    fields.propagateEnabled = fields.propagateWay || fields.propagateCategory || fields.propagateSpeed;
}
