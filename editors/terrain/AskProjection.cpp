/*
 * Turns the projection question's combo item and texts into a WCoord. open() sets the kind and
 * finds its item, labelsOf() supplies the texts for an item, and answer() rebuilds the result from
 * the fields.
 */
#include "editors/terrain/AskProjection.h"

#include <algorithm>
#include <cstdint>

#include "core/LeadingDecimal.h"

// The position in this array is the combo index, which labelsOf() and answer() use directly, so
// the combo must keep the same order. UTM, for example, is item 3.
const std::array<AskProjection::Item, 5> AskProjection::kItems = {{
    {"Unknown", kUnknown},
    {"XY - Flat", WC_XYZ},
    {"Lat-Lon", WC_LLA},
    {"UTM", WC_UTM},
    {"ECEF", WC_ECEF},
}};

WCoord AskProjection::unknownOrigin()
{
    WCoord origin;
    origin.kind = kUnknown;
    return origin;
}

AskProjection::Labels AskProjection::labelsOf(int item)
{
    if (item < 0 || item >= static_cast<int>(kItems.size()))
        return {nullptr, nullptr, false};
    switch (kItems[item].kind) {
    case WC_LLA: return {"Latitude", "Longitude", false};
    case WC_UTM: return {"Easting", "Northing", true};
    default: return {"X", "Y", false};
    }
}

int AskProjection::itemOfKind(int kind)
{
    const auto found = std::find_if(kItems.begin(), kItems.end(), [kind](const Item& item) { return item.kind == kind; });
    return found == kItems.end() ? -1 : static_cast<int>(found - kItems.begin());
}

int AskProjection::open(int kind)
{
    projection.kind = kind;
    return itemOfKind(kind);
}

void AskProjection::answer(const Fields& fields)
{
    // Starting afresh keeps the zone and hemisphere of an earlier UTM answer out of this one.
    projection = WCoord();
    if (fields.item >= 0 && fields.item < static_cast<int>(kItems.size())) {
        projection.kind = kItems[fields.item].kind;
        if (projection.kind == WC_UTM) {
            projection.zone = static_cast<std::int16_t>(leadingDecimal(fields.zone.c_str()));
            // An empty hemisphere text leaves the default; otherwise just its first character
            // counts.
            if (!fields.hemisphere.empty())
                projection.hemisphere = static_cast<unsigned char>(fields.hemisphere[0]);
        }
    }
    projection.x = leadingReal(fields.x.c_str());
    projection.y = leadingReal(fields.y.c_str());
}
