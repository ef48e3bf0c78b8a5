/*
 * Fills an area with clones of entities drawn at random from a list of sources, where a source may
 * be drawn repeatedly. populateArea checks its input, then clones, registers, places and fits one
 * entity at a time, while Populator turns the area's shape into a position. The segment, rectangle
 * and circle shapes work in map-pane pixels and go through moveTo; a zone yields map coordinates
 * that are set directly. Sorting waits until the loop ends, also after a cancel.
 */
#include "model/scenario/Populate.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/Geometry.h"
#include "core/ProgressWindow.h"
#include "core/RandomSource.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "plugins/ScnFeatures.h"

namespace {

constexpr double kDegree = 0.017453292519943295;

// Guards the remainder against a span of 0, which would divide by zero.
int randomBelow(int span)
{
    return span == 0 ? 0 : randomValue() % span;
}

// A random point within radius r of (x, y), at a tenth-degree heading in [-180, 180].
void inCircle(double x, double y, int r, double& outX, double& outY)
{
    // The distance is drawn evenly from 0 to r, not by area, so points lie denser towards the
    // centre. The 3601 headings run from -180.0 to 180.0 degrees.
    const int d = randomBelow(r + 1);
    const double heading = (randomBelow(3601) - 1800) * 0.1 * kDegree;
    movePoint(x, y, heading, d, outX, outY);
}

// A random whole offset in [trunc(-extent)/2, trunc(extent)/2].
int inSpan(float extent)
{
    // An extent of 7.8 gives low = -7 / 2 = -3 and a span of 3 + 1 + 3 = 7, hence offsets from -3
    // to 3.
    const int low = int(std::trunc(-extent)) / 2;
    return low + randomBelow(int(std::trunc(extent)) / 2 + 1 - low);
}

// A random whole value between the two, both included.
int between(float a, float b)
{
    // For 10.7 and 4.2, low is 4 and the span is 10 + 1 - 4 = 7, giving 4 to 10. The order of the
    // arguments doesn't matter.
    const int low = int(std::trunc(std::fmin(a, b)));
    return low + randomBelow(int(std::trunc(std::fmax(a, b))) + 1 - low);
}

class Populator {
public:
    Populator(const PopulateArea& area, int count) : area_(area), count_(count) {}

    // k counts from 1. With 4 copies on a segment from x = 0 to 100 they stand at 25, 50, 75 and
    // 100, and none on A.
    void place(EntRep& copy, int k) const
    {
        switch (area_.shape) {
        case PopulateArea::kSegment: {
            // k / count of the way from A to B: the last copy stands on B.
            const double share = double(k) / count_;
            const double x = area_.ax + (double(area_.bx) - area_.ax) * share;
            const double y = area_.ay + (double(area_.by) - area_.ay) * share;
            copy.EntScnRep::moveTo({int(std::trunc(x)), int(std::trunc(y))});
            break;
        }
        case PopulateArea::kRectangle:
            copy.EntScnRep::moveTo({between(area_.ax, area_.bx), between(area_.by, area_.ay)});
            break;
        case PopulateArea::kCircle: {
            double x, y;
            inCircle(area_.ax, area_.ay, int(std::trunc(area_.bx)), x, y);
            copy.EntScnRep::moveTo({int(std::trunc(x)), int(std::trunc(y))});
            break;
        }
        default:
            placeInZone(copy);
            break;
        }
    }

private:
    // Needs a zone with at least one part, which populateArea checks for kSpecialZone. Each part
    // is equally likely whatever its size, so small parts fill more densely.
    void placeInZone(EntRep& copy) const
    {
        const std::vector<ZonePart>& parts = area_.zone->parts;
        const ZonePart& part = parts[size_t(randomBelow(int(parts.size())))];
        double x, y;
        if (part.kind == ZonePart::kCircle) {
            inCircle(part.x, part.y, int(std::trunc(part.size)), x, y);
        } else {
            const int dx = inSpan(part.size);
            const int dy = inSpan(part.height);
            // The offset is drawn along the part's own axes and then turned about its centre,
            // which keeps the point inside a rotated rectangle.
            const Point2f turned = rotatePoint(part.x, part.y, -part.rotation, part.x + dx, part.y + dy);
            x = turned[0];
            y = turned[1];
        }
        if (copy.rec->isUnit()) {
            copy.setPosition(x, y);
        } else {
            copy.rec->setX(x);
            copy.rec->setY(y);
        }
    }

    // Held by reference, so the area must outlive the populator.
    const PopulateArea& area_;
    int count_;
};

} // namespace

int populationTarget(const char* text)
{
    // Parsing in long long leaves room for values beyond int: "-12 units" gives 12 and
    // "3000000000" gives INT_MAX.
    const long long value = std::strtoll(text ? text : "", nullptr, 10);
    const long long magnitude = value < 0 ? -value : value;
    return magnitude > INT_MAX ? INT_MAX : int(magnitude);
}

int populateArea(ScnRep& scenario, const std::vector<EntRep*>& sources, const PopulateArea& area, int count)
{
    // A locked scenario takes no entity: its clones would belong to nobody.
    if (sources.empty() || count <= 0 || scenario.Base::locked || !scenario.terrain)
        return 0;
    if (area.shape == PopulateArea::kSpecialZone && (!area.zone || area.zone->parts.empty()))
        return 0;
    if (progressWindow)
        progressWindow->start(nullptr, true);
    const Populator populator(area, count);
    int made = 0;
    while (made < count) {
        EntRep* source = sources[size_t(randomValue()) % sources.size()];
        auto* copy = static_cast<EntRep*>(source->clone());
        copy->isNew = 0;
        scenario.addEntity(copy, 0);
        copy->pickState = 1;
        ++made;
        // made is raised first, so place sees 1 for the first clone and a cancel still counts the
        // clone just added. The source's altitude is set after placing and before fitToTerrain,
        // which then works from it.
        populator.place(*copy, made);
        if (copy->rec && source->rec)
            copy->rec->setZ(source->rec->z());
        copy->fitToTerrain();
        copy->select(0);
        if (progressWindow) {
            progressWindow->step(int(double(made) / count * 100.0));
            if (progressWindow->cancelled())
                break;
        }
    }
    scenario.sortByName();
    if (progressWindow)
        progressWindow->finish();
    return made;
}
