// The entity on the map: screen point, hit tests, moves, terrain fit, drawing and units.

#include <climits>
#include <cmath>
#include <cstdint>

#include "database/Database.h"
#include "launch/RtcBlock.h"
#include "map/Draw.h"
#include "model/entities/EntScnRep.h"
#include "model/entities/HTrackRep.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kHalfSize = 8;
constexpr float kHitReach = kHalfSize * 1.2f;
constexpr double kPi = 3.14159265358979323846;

// A screen value as whole pixels; false for NaN, infinities and values outside the int range.
bool toPixel(float value, int* out)
{
    if (!std::isfinite(value) || value < static_cast<float>(INT_MIN) || value >= static_cast<float>(INT_MAX))
        return false;
    *out = static_cast<int>(value);
    return true;
}

// A record's point on the screen before it is cut to whole pixels.
ScreenPoint screenPointOf(const TerrainRep& view, const EntRecord& rec)
{
    return {view.toScreenX(rec.x()), view.toScreenY(rec.y()), 0.0f};
}

// The point in whole pixels; false when either side is not one.
bool toCanvas(ScreenPoint p, CanvasPoint* out)
{
    CanvasPoint point;
    if (!toPixel(p.x, &point.x) || !toPixel(p.y, &point.y))
        return false;
    *out = point;
    return true;
}

// Whether nothing of the default symbol or of the cross at s shows: both lie within the tick's
// reach of s, and the name starts there.
bool symbolBeyondView(const Draw& draw, CanvasPoint s)
{
    const float reach = 2.0f * kHalfSize * draw.pixelScale + 3.0f;
    const auto x = static_cast<float>(s.x);
    const auto y = static_cast<float>(s.y);
    return draw.beyondView(x - reach, y - reach, x + reach, y + reach);
}

// The symbol of an entity without one at its screen point at, s in whole pixels: a circle with a
// tick towards its heading, and its name.
void drawSymbol(Draw& draw, const TerrainRep& view, const EntRecord& rec, ScreenPoint at, CanvasPoint s,
                const char* name)
{
    const float r = kHalfSize * draw.pixelScale;
    const double heading = rec.heading();
    // The heading's direction on the screen, one metre ahead, as a unit vector.
    float dx = view.toScreenX(rec.x() + std::sin(heading)) - at.x;
    float dy = view.toScreenY(rec.y() + std::cos(heading)) - at.y;
    const float length = std::hypot(dx, dy);
    const float unit = length > 0.0f && std::isfinite(length) ? 1.0f / length : 0.0f;
    dx *= unit;
    dy *= unit;
    draw.penColor[0] = 0.1f;
    draw.penColor[1] = 0.2f;
    draw.penColor[2] = 0.6f;
    draw.drawCircle(static_cast<float>(s.x), static_cast<float>(s.y), r);
    draw.drawLine2D(static_cast<float>(s.x), static_cast<float>(s.y), s.x + dx * r * 2.0f, s.y + dy * r * 2.0f);
    draw.drawText(s.x + r + 3.0f, static_cast<float>(s.y) - r, name, kHelvetica10);
}

} // namespace

TerrainRep* EntScnRep::terrain() const
{
    return scenario ? scenario->terrain.get() : nullptr;
}

void EntScnRep::drawDefaultSymbol(Draw* draw) const
{
    const TerrainRep* view = terrain();
    if (!draw || !view || !rec)
        return;
    const ScreenPoint at = screenPointOf(*view, *rec);
    CanvasPoint s;
    if (toCanvas(at, &s) && !symbolBeyondView(*draw, s))
        drawSymbol(*draw, *view, *rec, at, s, name);
}

bool EntScnRep::screenPos(CanvasPoint* out) const
{
    const TerrainRep* view = terrain();
    return view && rec && toCanvas(screenPointOf(*view, *rec), out);
}

Base* EntScnRep::pointedBy(int x, int y, int)
{
    if (!mapDragging)
        pickState = -1;
    CanvasPoint s;
    if (!screenPos(&s))
        return nullptr;
    if (s.x - kHitReach < x && x < s.x + kHitReach && s.y - kHitReach < y && y < s.y + kHitReach) {
        pickState = 1;
        return this;
    }
    return nullptr;
}

int EntScnRep::selectInRect(int x1, int y1, int x2, int y2)
{
    CanvasPoint s;
    if (!screenPos(&s))
        return 0;
    // In 64 bits: a symbol at the int limit has its box beyond it.
    const int64_t sx = s.x;
    const int64_t sy = s.y;
    if (!(x1 < sx - kHalfSize && sx + kHalfSize < x2 && y1 < sy - kHalfSize && sy + kHalfSize < y2))
        return 0;
    select(1);
    return 1;
}

void EntScnRep::translate(int dx, int dy)
{
    const TerrainRep* view = terrain();
    if (locked || !rec || !view)
        return;
    double perPixel = 1.0 / view->getZoom() / view->scale;
    if (!std::isfinite(perPixel))
        return;
    rec->setX(rec->x() + dx * perPixel);
    rec->setY(rec->y() + dy * perPixel);
    fitToTerrain();
    if (rec->isUnit() && moveMembers)
        for (EntScnRep* member : members)
            member->EntScnRep::translate(dx, dy);
}

void EntScnRep::moveBy(double dx, double dy)
{
    if (!locked)
        shiftBy(dx, dy);
}

void EntScnRep::shiftBy(double dx, double dy)
{
    if (rec)
        shiftTo(rec->x() + dx, rec->y() + dy, dx, dy);
}

void EntScnRep::shiftTo(double x, double y, double dx, double dy)
{
    rec->setX(x);
    rec->setY(y);
    fitToTerrain();
    if (moveMembers)
        for (EntScnRep* member : members)
            member->moveBy(dx, dy);
    float position[3] = {static_cast<float>(rec->x()), static_cast<float>(rec->y()), static_cast<float>(rec->z())};
    sendEvent("_EntUpdatePos", position, sizeof position);
}

void EntScnRep::moveTo(CanvasPoint point)
{
    const TerrainRep* view = terrain();
    if (locked || pickState != 1 || !rec || !view)
        return;
    moveBy(view->toWorldX(point.x) - rec->x(), view->toWorldY(point.y) - rec->y());
}

void EntScnRep::setPosition(double x, double y)
{
    if (rec)
        moveBy(x - rec->x(), y - rec->y());
}

void EntScnRep::placeAt(double x, double y)
{
    // At that place itself: its place plus the way there can miss it by a hair, more or less as
    // the place it was at.
    if (rec)
        shiftTo(x, y, x - rec->x(), y - rec->y());
}

double EntScnRep::terrainAlt() const
{
    const TerrainRep* view = terrain();
    return view && rec ? view->getAltAt(rec->x(), rec->y()) : 0.0;
}

// Clamped: the entity sits on the ground, pitched and rolled by the slope 3 m ahead and 2 m to
// its right. Otherwise it is only kept from going below a terrain that has an altitude.
void EntScnRep::fitToTerrain()
{
    if (!rec)
        return;
    double alt = terrainAlt();
    if (rec->clamped() && terrain()) {
        double z = alt;
        rec->setZ(z);
        WCoord here(WC_XYZ, rec->x(), rec->y(), z);
        WCoord ahead = WCoord::moveBy(here, rec->heading(), 0.0, 3.0);
        WCoord side = WCoord::moveBy(here, rec->heading() + kPi / 2, 0.0, 2.0);
        double a1 = terrain()->getAltAt(ahead.x, ahead.y);
        double a2 = terrain()->getAltAt(side.x, side.y);
        rec->setPitch(static_cast<float>(std::atan((a1 - z) / 3.0)));
        rec->setRoll(static_cast<float>(-std::atan((a2 - z) / 2.0)));
    } else if (rec->z() < alt && alt != 0.0) {
        rec->setZ(alt);
    }
    if (plan)
        plan->followHooks();
}

void EntScnRep::draw(Draw* draw)
{
    const TerrainRep* view = terrain();
    const ScreenPoint at = view && rec ? screenPointOf(*view, *rec) : ScreenPoint{};
    CanvasPoint s;
    const bool placed = view && rec && toCanvas(at, &s);
    if (simulationActive() && track && track->on && rec) {
        float now = rtcRunTime();
        if (HTPlot* point = track->addPoint(rec->x(), rec->y(), rec->z(), now); point && rec->geoValid()) {
            point->lat = rec->lat();
            point->lon = rec->lon();
            point->alt = rec->alt();
        }
        track->prune(now);
    }
    const Plugin& plugins = database().plugins;
    const bool shown = placed && draw && !symbolBeyondView(*draw, s);
    if (plugins.bound(Plugin::kEntDraw))
        plugins.call(Plugin::kEntDraw, draw, this, 0);
    else if (shown)
        drawSymbol(*draw, *view, *rec, at, s, name);
    if (plan && plan->count()) {
        plugins.call(Plugin::kPlanDraw, draw, this, 0);
        plan->redraw = 0;
    }
    if (shown && !repositoryMode && checkErrors()) {
        float half = kHalfSize * draw->pixelScale;
        draw->penColor[0] = 1.0f;
        draw->penColor[1] = 0.0f;
        draw->penColor[2] = 0.0f;
        draw->drawLine2D(s.x - half, s.y - half, s.x + half, s.y + half);
        draw->drawLine2D(s.x - half, s.y + half, s.x + half, s.y - half);
    }
}

int EntScnRep::makeUnit(int16_t state)
{
    rec->setIsUnit(1);
    rec->setUnitKind(state);
    return 1;
}

int EntScnRep::joinUnit(EntScnRep* member)
{
    if (!member || within(member) || !rec->isUnit())
        return 0;
    if (member->unit && member->unit != this)
        member->unit->leaveUnit(member);
    member->rec->setUnitId(static_cast<int16_t>(id));
    member->rec->setUnitKind(rec->unitKind());
    member->unit = this;
    members.addElem(member, UNIQ);
    return 1;
}

int EntScnRep::leaveUnit(EntScnRep* member)
{
    if (!members.hasElem(member))
        return 0;
    members.delItem(member, MKEEP, 1);
    member->rec->setUnitId(0);
    member->unit = nullptr;
    return 1;
}

int EntScnRep::freeUnit()
{
    rec->setIsUnit(0);
    detachMembers();
    return 1;
}

bool EntScnRep::within(const EntScnRep* other) const
{
    for (const EntScnRep* at = this; at; at = at->unit)
        if (at == other)
            return true;
    return false;
}

bool EntScnRep::readWithin(const EntScnRep* other) const
{
    for (const EntScnRep* at = readUnder; at; at = at->readUnder)
        if (at == other)
            return true;
    return false;
}

void EntScnRep::detachMembers()
{
    for (EntScnRep* member : members) {
        member->rec->setUnitId(0);
        member->unit = nullptr;
    }
    members.clean(MKEEP);
}
