/*
 * Converts between a terrain's area and the texts of the two settings pages. Loading fills both
 * pages from the terrain's centre and size; storing parses the texts, checks the ticked way,
 * writes it to the terrain and fills both pages again from the result. The texts are the only
 * store of what was typed, so what is written back has the precision shown. The ticked boxes
 * decide both which fields are enabled and which are read back, and boxClicked leaves exactly one
 * ticked.
 */
#include "editors/terrain/TerrainSettings.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/Format.h"
#include "core/LeadingDecimal.h"
#include "core/NumberText.h"
#include "core/WCoord.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr double kMetresPerKm = 1000.0;

bool finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
}

// A size as the terrain keeps it: a 32-bit float above 0.
bool validSize(float width, float height)
{
    // Sizes arrive already narrowed, so a double too small for a float has become 0 and is refused
    // here.
    return std::isfinite(width) && std::isfinite(height) && width > 0.0f && height > 0.0f;
}

// After the conversion x is the latitude and y the longitude, the order the callers rely on.
WCoord geodetic(double x, double y)
{
    WCoord position(WC_XYZ, x, y, 0.0);
    position.toGeodetic();
    return position;
}

} // namespace

double TerrainSettings::number(Field field) const
{
    return leadingReal(fields[field].text.c_str());
}

double TerrainSettings::degrees(Field field) const
{
    return parseLatLon(fields[field].text.c_str());
}

void TerrainSettings::setText(Field field, double value)
{
    fields[field].text = fixedText(value, 1);
}

// The hint carries up to 15 significant digits but is for display only; degrees reads the text.
void TerrainSettings::setAngle(Field field, double degrees, bool latitude)
{
    fields[field].text = latitude ? latToText(degrees, 0) : lonToText(degrees, 0);
    fields[field].hint = generalText(degrees, 15);
}

void TerrainSettings::showXYFields(const TerrainRep& terrain)
{
    // Corners are derived from the centre: (1000, 2000) with a size of 500 by 300 gives (750,
    // 1850) and (1250, 2150).
    const WCoord& c = terrain.centre;
    const double halfWidth = terrain.worldWidth / 2.0;
    const double halfHeight = terrain.worldHeight / 2.0;
    setText(tf_ox, c.x);
    setText(tf_oy, c.y);
    setText(tf_oz, c.z);
    setText(tf_twidth, terrain.worldWidth);
    setText(tf_theight, terrain.worldHeight);
    setText(tf_blx, c.x - halfWidth);
    setText(tf_bly, c.y - halfHeight);
    setText(tf_blz, c.z);
    setText(tf_trx, c.x + halfWidth);
    setText(tf_try, c.y + halfHeight);
    setText(tf_trz, c.z);
}

void TerrainSettings::showLLFields(const TerrainRep& terrain)
{
    const WCoord& c = terrain.centre;
    const double halfWidth = terrain.worldWidth / 2.0;
    const double halfHeight = terrain.worldHeight / 2.0;
    const WCoord origin = geodetic(c.x, c.y);
    setAngle(tf_orgLat, origin.x, true);
    setAngle(tf_orgLon, origin.y, false);
    fields[tf_orgAlt].text = generalText(c.z, 15);
    // One decimal of a kilometre is 100 m: a width of 12340 m shows as "12.3" and would be read
    // back as 12300 m.
    setText(tf_lwidth, terrain.worldWidth / kMetresPerKm);
    setText(tf_lheight, terrain.worldHeight / kMetresPerKm);
    // Half sizes are metres, so each corner is found in flat coordinates first and then converted
    // by itself.
    const WCoord lowerLeft = geodetic(c.x - halfWidth, c.y - halfHeight);
    const WCoord upperRight = geodetic(c.x + halfWidth, c.y + halfHeight);
    setAngle(tf_blLat, lowerLeft.x, true);
    setAngle(tf_blLon, lowerLeft.y, false);
    setAngle(tf_trLat, upperRight.x, true);
    setAngle(tf_trLon, upperRight.y, false);
    fields[tf_blAlt].text = generalText(c.z, 15);
    fields[tf_trAlt].text = generalText(c.z, 15);
}

void TerrainSettings::boxClicked(Box box)
{
    const bool xyPage = box == cb_xy_center || box == cb_xy_rect;
    const Box sibling = xyPage ? (box == cb_xy_center ? cb_xy_rect : cb_xy_center)
                               : (box == cb_ll_center ? cb_ll_rect : cb_ll_center);
    // ticked[box] must already hold the state after the click. Ticking cb_xy_rect clears
    // cb_xy_center and both Lat-Lon boxes; clearing it ticks cb_xy_center instead, so a page is
    // never left without a choice.
    ticked[sibling] = !ticked[box];
    ticked[xyPage ? cb_ll_center : cb_xy_center] = false;
    ticked[xyPage ? cb_ll_rect : cb_xy_rect] = false;
    enableFields();
}

void TerrainSettings::enableFields()
{
    // Each way covers an unbroken run of the Field enum, for example the five fields from tf_ox to
    // tf_theight. Reordering the enum or adding a field inside a run changes what gets enabled.
    const struct {
        Box box;
        Field first;
        Field last;
    } ways[] = {{cb_xy_center, tf_ox, tf_theight},
                {cb_xy_rect, tf_blx, tf_trz},
                {cb_ll_center, tf_orgLat, tf_lheight},
                {cb_ll_rect, tf_blLat, tf_trAlt}};
    for (const auto& way : ways)
        for (int field = way.first; field <= way.last; ++field)
            fields[field].enabled = ticked[way.box];
}

void TerrainSettings::load(const TerrainRep& terrain)
{
    showXYFields(terrain);
    showLLFields(terrain);
    boxClicked(terrain.areaKind == 0 ? cb_xy_center : cb_ll_center);
}

bool TerrainSettings::store(TerrainRep& terrain)
{
    // All four ways are parsed before anything is written, so a refusal can leave the terrain as
    // it was.
    const WCoord xyCentre(WC_XYZ, number(tf_ox), number(tf_oy), number(tf_oz));
    const float xyWidth = static_cast<float>(number(tf_twidth));
    const float xyHeight = static_cast<float>(number(tf_theight));
    const WCoord xyLowerLeft(WC_XYZ, number(tf_blx), number(tf_bly), number(tf_blz));
    const WCoord xyUpperRight(WC_XYZ, number(tf_trx), number(tf_try), number(tf_trz));
    const WCoord llCentre(WC_LLA, degrees(tf_orgLat), degrees(tf_orgLon), number(tf_orgAlt));
    const float llWidth = static_cast<float>(number(tf_lwidth) * kMetresPerKm);
    const float llHeight = static_cast<float>(number(tf_lheight) * kMetresPerKm);
    const WCoord llLowerLeft(WC_LLA, degrees(tf_blLat), degrees(tf_blLon), number(tf_blAlt));
    const WCoord llUpperRight(WC_LLA, degrees(tf_trLat), degrees(tf_trLon), number(tf_trAlt));
    // Infinite or NaN x and y values show up in the differences, so only the altitudes need their
    // own test. The upper right must exceed the lower left in both coordinates, which for Lat-Lon
    // means a greater latitude and longitude.
    auto validRect = [](const WCoord& lowerLeft, const WCoord& upperRight) {
        return finite({lowerLeft.z, upperRight.z})
               && validSize(static_cast<float>(upperRight.x - lowerLeft.x), static_cast<float>(upperRight.y - lowerLeft.y));
    };
    // Only the ticked way is judged; unusable text in a disabled field does not block storing.
    if ((ticked[cb_xy_center] && !(finite({xyCentre.x, xyCentre.y, xyCentre.z}) && validSize(xyWidth, xyHeight)))
        || (ticked[cb_xy_rect] && !validRect(xyLowerLeft, xyUpperRight))
        || (ticked[cb_ll_center] && !(finite({llCentre.x, llCentre.y, llCentre.z}) && validSize(llWidth, llHeight)))
        || (ticked[cb_ll_rect] && !validRect(llLowerLeft, llUpperRight)))
        return false;

    // A rectangle keeps the area kind.
    const auto setArea = [&terrain](const WCoord& lowerLeft, const WCoord& upperRight) {
        const int kind = terrain.areaKind;
        terrain.setArea(lowerLeft, upperRight);
        terrain.areaKind = kind;
    };
    if (ticked[cb_xy_center]) {
        terrain.setCentre(xyCentre);
        terrain.areaKind = WC_XYZ;
        // The elevation's maps need a square terrain.
        if (terrain.elevation.maps.empty()) {
            terrain.setSize(xyWidth, xyHeight);
        } else {
            // The longer side wins: 4000 by 2500 becomes 4000 by 4000, so the area grows and never
            // cuts off what was asked for.
            const float side = std::max(xyWidth, xyHeight);
            terrain.setSize(side, side);
        }
    }
    if (ticked[cb_xy_rect])
        setArea(xyLowerLeft, xyUpperRight);
    if (ticked[cb_ll_center]) {
        terrain.setCentre(llCentre);
        terrain.areaKind = WC_LLA;
        terrain.setSize(llWidth, llHeight);
    }
    if (ticked[cb_ll_rect])
        setArea(llLowerLeft, llUpperRight);
    // The terrain may now differ from the typed texts, for example after squaring, and the other
    // page still shows the old area.
    showXYFields(terrain);
    showLLFields(terrain);
    return true;
}
