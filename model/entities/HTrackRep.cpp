/*
 * Keeps a trail of positions with the newest at index 0: addPoint filters and inserts, prune drops
 * points by time, clear empties the trail.
 */
#include "model/entities/HTrackRep.h"

#include "database/Database.h"
#include "launch/RtcBlock.h"

namespace {

// Compared with dx² + dy², z left out: a move of (2, 0) gives 4 and is dropped, (2, 1) gives 5 and
// is kept.
constexpr double kMinStep2 = 5.0;

} // namespace

HTrackRep::HTrackRep(const HTrackRep& other)
    : on(other.on), refresh(1), style(other.style), length(other.length)
{
}

HTPlot* HTrackRep::addPoint(double x, double y, double z, float time)
{
    if (!on || (rtcLoggerMode() == kLoggerReplaying && database().logger.rewind))
        return nullptr;
    if (points.nbElem() > 0) {
        const HTPlot* newest = points[0];
        double dx = x - newest->x;
        double dy = y - newest->y;
        if (dx * dx + dy * dy < kMinStep2)
            return nullptr;
    }
    auto* point = new HTPlot;
    point->x = static_cast<float>(x);
    point->y = static_cast<float>(y);
    point->z = static_cast<float>(z);
    point->time = time;
    points.insElem(0, point, MULTIPLE);
    ++counter;
    return point;
}

void HTrackRep::prune(float now)
{
    if (length == -1)
        return;
    float oldest = now - static_cast<float>(length);
    // Runs from the end so that a deletion does not shift the indexes still to be visited.
    for (int i = points.nbElem() - 1; i >= 0; --i)
        if (points[i]->time < oldest || points[i]->time > now)
            points.delElem(i, MDELETE);
}

void HTrackRep::clear()
{
    points.clean(MDELETE);
    counter = 0;
}
