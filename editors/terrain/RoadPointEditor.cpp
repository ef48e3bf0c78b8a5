/*
 * Carries a road point's values into the dialog's text fields and back. Activation links the kept
 * point to the window and fills the fields; storing parses the texts into the point again. A step
 * along the road stores the shown point, lets it go, then links, selects and fills its neighbour,
 * so storing has to come while the old point is still kept. Steps and propagation work on the road
 * selected in the current scenario, looked up afresh at each call, and not on a road remembered
 * with the point.
 */
#include "editors/terrain/RoadPointEditor.h"

#include <algorithm>

#include "core/Format.h"
#include "core/LeadingDecimal.h"
#include "core/NumberText.h"
#include "core/WCoord.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "terrain/RoadMgr.h"

namespace {

// The points of the current scenario's first selected road, taken again at each use so that
// no list outlives its road; null without a selected road.
KArray<RoadPoint>* selectedRoadPoints()
{
    RoadRep* road = currentScenario ? currentScenario->roads.getSelected() : nullptr;
    return road ? &road->pointList() : nullptr;
}

} // namespace

void RoadPointEditor::setObject(RoadPoint* point)
{
    point_.keep(point);
}

// Nothing is stored here: texts that did not go through store() before are dropped.
void RoadPointEditor::closed()
{
    point_.letGo();
}

bool RoadPointEditor::activate()
{
    // The fields are filled only after the link is made, so a refused activation leaves them as
    // they were.
    if (!point_.link())
        return false;
    fill();
    return true;
}

void RoadPointEditor::fill()
{
    const RoadPoint* point = point_.get();
    if (!point)
        return;
    fields.name = point->name;
    // The point's id and its use count: id 12 used by 3 gives "Point (12/3)".
    fields.caption = "Point (" + std::to_string(point->id) + "/" + std::to_string(point->usedBy) + ")";
    fields.category = point->category;
    fields.signal = point->signal;
    fields.altitude = fixedText(point->position.z, 1);
    fields.proximity = fixedText(point->proximity, 1);
    fields.x = fixedText(point->position.x, 1);
    fields.y = fixedText(point->position.y, 1);
    WCoord geodetic(WC_XYZ, point->position.x, point->position.y, point->position.z);
    geodetic.toGeodetic();
    fields.latitude = latToText(geodetic.getLat(), 0);
    fields.longitude = lonToText(geodetic.getLon(), 0);
    fields.latitudeHint = generalText(geodetic.getLat(), 15);
    fields.longitudeHint = generalText(geodetic.getLon(), 15);
    // Cleared once the position texts are fresh. Were it left set, the next store() would write
    // the rounded texts back: an x of 1234.56 is shown as 1234.6.
    positionEdited_ = 0;
    fields.prevEnabled = true;
    fields.nextEnabled = true;
}

void RoadPointEditor::store()
{
    RoadPoint* point = point_.get();
    if (!point)
        return;
    point->setName(fields.name.c_str());
    // Stored before the position, because the Lat-Lon conversion below takes the point's altitude
    // as its third coordinate.
    point->position.z = leadingReal(fields.altitude.c_str());
    point->proximity = static_cast<float>(leadingReal(fields.proximity.c_str()));
    point->signal = fields.signal;
    // Only the page in front is read. What was typed on the other page is ignored, even though a
    // key pressed there sets the same flag.
    if (positionEdited_ && fields.latLonPage) {
        WCoord typed(WC_LLA, parseLatLon(fields.latitude.c_str()), parseLatLon(fields.longitude.c_str()),
                     point->position.z);
        typed.toFlat();
        point->position.x = typed.x;
        point->position.y = typed.y;
    } else if (positionEdited_) {
        point->position.x = leadingReal(fields.x.c_str());
        point->position.y = leadingReal(fields.y.c_str());
    }
    point->select(0);
}

void RoadPointEditor::step(int offset, bool& pressed)
{
    KArray<RoadPoint>* points = selectedRoadPoints();
    RoadPoint* point = point_.get();
    int at = -1;
    if (points) {
        auto found = std::find(points->begin(), points->end(), point);
        at = found == points->end() ? -1 : static_cast<int>(found - points->begin());
    }
    // With three points the indexes run from 0 to 2: a step back needs at least 1, a step forward
    // at most 1. A point not found has index -1, which also rules out a step back.
    const bool possible = point && points && (offset < 0 ? at >= 1 : at < points->nbElem() - 1);
    if (!possible) {
        pressed = false;
        return;
    }
    RoadPoint* other = (*points)[at + offset];
    // An empty entry in the list ends the step before anything is stored, and the button stays
    // enabled.
    if (!other)
        return;
    // Has to precede letGo(): store() takes the point from the link and does nothing once that is
    // empty.
    store();
    point->select(0);
    point_.letGo();
    point_.keep(other);
    point_.link();
    other->select(1);
    // Runs whether or not link() succeeded, unlike in activate(), so the fields always match the
    // point now kept. It also clears the edited flag left by the previous point.
    fill();
    if (MainApp)
        MainApp->refreshAll();
}

void RoadPointEditor::propagate()
{
    if (KArray<RoadPoint>* points = selectedRoadPoints()) {
        // Read from the texts and not from the shown point, so values typed but not yet stored are
        // spread too.
        const double altitude = leadingReal(fields.altitude.c_str());
        const auto proximity = static_cast<float>(leadingReal(fields.proximity.c_str()));
        for (RoadPoint* point : *points) {
            if (!point)
                continue;
            if (fields.propagateAltitude)
                point->position.z = altitude;
            if (fields.propagateProximity)
                point->proximity = proximity;
            if (fields.propagateSignal)
                point->signal = fields.signal;
        }
    }
    // The boxes are cleared even when no road is selected and nothing was written.
    fields.propagateAltitude = fields.propagateProximity = fields.propagateSignal = false;
    fields.propagateEnabled = false;
}

void RoadPointEditor::boxClicked()
{
    fields.propagateEnabled = fields.propagateAltitude || fields.propagateProximity || fields.propagateSignal;
}
