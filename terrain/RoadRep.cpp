/*
 * Implements the points, strips and roads of a network: naming, records, copying, measuring and
 * stepping along a road. A road is an ordered chain of strips, and its point list and simplified
 * list are derived from that chain without owning the points. Strip ids run from 1 in chain order,
 * which the steps to the next and previous strip depend on, so numberStrips must run after strips
 * are removed. Saving and loading of roads and strips is done by RoadMgr, which knows the point
 * list.
 */
#include "terrain/RoadRep.h"

#include <cmath>
#include <string>

#include "core/FileLimits.h"
#include "core/TokenFile.h"
#include "database/TypeIds.h"
#include "terrain/RoadMgr.h"
#include "terrain/Narrow.h"

namespace {

constexpr float kNoTravelTime = 99999.0f;

// A non-empty name as an identifier, an empty one as the fallback.
void nameOr(Root& object, const char* text, const std::string& fallback)
{
    if (text && *text)
        object.setName(text);
    else
        object.copyName(fallback.c_str(), 0);
}

} // namespace

void RoadPoint::setName(const char* text)
{
    // Points are numbered from 0 but named from 1, so id 0 gives "#1".
    nameOr(*this, text, "#" + std::to_string(id + 1));
}

void RoadPoint::save(FILE* file)
{
    Root::save(file);
    position.save(file);
    saveNumbers(file, proximity, category, signal);
}

int RoadPoint::load(FILE* file, int version)
{
    // The type check rejects a record of another kind before its position and numbers are read.
    if (!Root::load(file, version) || type != kType || !position.load(file)
        || loadNumbers(file, proximity, category, signal) != 3)
        return readFailure(file, "a road point");
    return 1;
}

BaseObj* RoadPoint::clone()
{
    auto* copy = new RoadPoint(name);
    copyTo(copy);
    copy->position = position;
    copy->proximity = proximity;
    copy->category = category;
    copy->signal = signal;
    return copy;
}

// Strip ids already start at 1, so unlike a point's name nothing is added: id 1 gives "~1".
void RoadStrip::setName(const char* text)
{
    nameOr(*this, text, "~" + std::to_string(id));
}

const char* RoadStrip::typeText() const
{
    switch (stripType) {
    case 1: return "Road";
    case 3: return "HighWay";
    case 4: return "Ferry";
    case 5: return "Route";
    default: return "???";
    }
}

const char* RoadStrip::wayText() const
{
    static const char* const texts[] = {"Forward", "Backward", "Two Ways", "No Way"};
    // The table follows the numeric order of the way values; a value outside the range, as a file
    // may bring, gives the question marks instead of reading past the table.
    return way >= kForward && way <= kNoWay ? texts[way] : "???";
}

float RoadStrip::length() const
{
    if (!start || !end)
        return 0.0f;
    return narrowToFloat(std::hypot(end->position.x - start->position.x, end->position.y - start->position.y));
}

BaseObj* RoadStrip::clone()
{
    // The copy shares the two points with the original and gets no road here; the caller sets it.
    auto* copy = new RoadStrip(name);
    copyTo(copy);
    copy->start = start;
    copy->end = end;
    copy->way = way;
    copy->stripType = stripType;
    copy->speed = speed;
    return copy;
}

RoadStrip* RoadRep::addStrip(RoadPoint* from, RoadPoint* to)
{
    auto* strip = new RoadStrip();
    strip->start = from;
    strip->end = to;
    strip->road = this;
    strips.addElem(strip, MULTIPLE);
    // Taken after the strip was added, so the first strip gets 1, as numberStrips would give it.
    strip->id = strips.nbElem();
    return strip;
}

void RoadRep::numberStrips()
{
    for (int i = 0; i < strips.nbElem(); ++i)
        strips[i]->id = i + 1;
}

float RoadRep::length() const
{
    float total = 0.0f;
    for (RoadStrip* strip : strips)
        total += strip->length();
    return total;
}

float RoadRep::travelTime() const
{
    if (strips.nbElem() == 0 || strips[0]->speed == 0.0f)
        return kNoTravelTime;
    // The first strip's speed stands for the whole road; the test above keeps an empty road or
    // speed 0 from reaching this division.
    return length() / strips[0]->speed;
}

// Takes each strip's start and then the last strip's end, so A-B, B-C gives A, B, C. The list is a
// member rebuilt on each call: a reference from an earlier call sees the new contents.
KArray<RoadPoint>& RoadRep::pointList()
{
    points_.clean(MKEEP);
    for (RoadStrip* strip : strips)
        points_.addElem(strip->start, MULTIPLE);
    if (strips.nbElem() > 0)
        points_.addElem(strips[strips.nbElem() - 1]->end, MULTIPLE);
    return points_;
}

RoadPoint* RoadRep::lastPoint() const
{
    // Before the first strip exists this is the pending point, or null when none has been placed.
    return strips.nbElem() > 0 ? strips[strips.nbElem() - 1]->end : pending;
}

// Keeps a point only when it lies at least the distance from the last one kept. With 500 and
// points at 0, 300, 600, 900 and 1000, the loop keeps 0 and 600; the end at 1000 is only 400 from
// 600, so 600 goes and 0 and 1000 remain. A road of two near points keeps both.
void RoadRep::simplify(float distance)
{
    simplified.clean(MKEEP);
    KArray<RoadPoint>& all = pointList();
    const int count = all.nbElem();
    auto apart = [distance](const RoadPoint* a, const RoadPoint* b) {
        return std::hypot(b->position.x - a->position.x, b->position.y - a->position.y) >= distance;
    };
    for (int i = 0; i < count; ++i) {
        RoadPoint* point = all[i];
        const bool end = i == count - 1;
        if (i == 0 || end || apart(simplified[simplified.nbElem() - 1], point)) {
            // The last point stays: the one kept before it goes when too near, but for the first.
            if (end && simplified.nbElem() > 1 && !apart(simplified[simplified.nbElem() - 1], point))
                simplified.delElem(simplified.nbElem() - 1, MKEEP);
            simplified.addElem(point, MULTIPLE);
        }
    }
}

int RoadRep::isMode(int mode) const
{
    return network && network->editMode == mode ? 1 : 0;
}

void RoadRep::setNetworkMode(int mode)
{
    // A refusal by setMode is not passed on; isMode tells whether the mode changed.
    if (network)
        network->setMode(mode);
}

RoadStrip* RoadRep::stripAfter(const RoadStrip* strip) const
{
    // Ids start at 1 and indexes at 0, so a strip's id is the index of the one after it. In a road
    // of three, id 2 leads to index 2 here and to index 0 in stripBefore.
    int next = strip ? strip->id : 0;
    return next >= 1 && next < strips.nbElem() ? strips[next] : nullptr;
}

RoadStrip* RoadRep::stripBefore(const RoadStrip* strip) const
{
    int previous = strip ? strip->id - 2 : -1;
    return previous >= 0 && previous < strips.nbElem() ? strips[previous] : nullptr;
}

void RoadRep::unselectStrips()
{
    for (RoadStrip* strip : strips)
        strip->selected = 0;
}

BaseObj* RoadRep::getSelectedItem(int filter)
{
    // With kAnyType the order below decides: a selected point wins over a strip, and a strip over
    // the road, which is usually selected along with them.
    auto wanted = [filter](int kind) { return filter == kind || filter == kAnyType; };
    if (wanted(RoadPoint::kType))
        for (RoadPoint* point : pointList())
            if (point && point->selected >= 1)
                return point;
    if (wanted(RoadStrip::kType))
        for (RoadStrip* strip : strips)
            if (strip->selected >= 1)
                return strip;
    return wanted(kType) && selected >= 1 ? this : nullptr;
}

BaseObj* RoadRep::clone()
{
    auto* copy = new RoadRep(name);
    copyTo(copy);
    copy->location = location;
    copy->roadWidth = roadWidth;
    copy->roadHeight = roadHeight;
    copy->lanes = lanes;
    copy->way = way;
    copy->look = look;
    copy->transparency = transparency;
    copy->shown = shown;
    copy->colour = colour;
    for (RoadStrip* strip : strips) {
        auto* stripCopy = static_cast<RoadStrip*>(strip->clone());
        // Each copied strip must name the new road. The points are shared with the original, and
        // the copy's network is not set here, so it belongs to none until add is called.
        stripCopy->road = copy;
        copy->strips.addElem(stripCopy, MULTIPLE);
    }
    return copy;
}
