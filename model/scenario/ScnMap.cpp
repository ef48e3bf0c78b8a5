// The scenario on the map: drawing order, plug-in notices, hit test, moves, placing, reprojection,
// resize, vertical scale, map focus and stored view.

#include <algorithm>
#include <cmath>

#include "database/Database.h"
#include "map/Draw.h"
#include "map/ViewRect.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kEntityType = 14;

// Plug-in codes.
constexpr int kPlainDraw = 0;
constexpr int kEditorPick = 1;
constexpr int kOverviewPass = 2;
constexpr int kVerticalViewPass = 7;
constexpr int kLineOfSightPass = 10;
constexpr int kMouseDown = 27;
constexpr int kViewChanged = 32;
constexpr int kEditorPlace = 33;
constexpr int kRunningPass = 35;
// Answers of the entity and plan plug-ins that mean "hit".
constexpr int kEntityHit = 11;
constexpr int kEntityPartHit = 13;
constexpr int kPlanHit = 12;

constexpr int kAfterResize = 1117;
constexpr int kLockedFont = kHelvetica10;

const Plugin& plugins()
{
    // Being a free function, this reaches the global database(); inside ScnRep's methods the
    // member of the same name hides it, which is why they write ::database().
    return database().plugins;
}

void setRgb(float* rgb, float r, float g, float b)
{
    rgb[0] = r;
    rgb[1] = g;
    rgb[2] = b;
}

// The position straight into the record, a unit's through its members' move.
void setMapPosition(EntRep* entity, double x, double y)
{
    if (entity->rec->isUnit()) {
        entity->setPosition(x, y);
        return;
    }
    entity->rec->setX(x);
    entity->rec->setY(y);
}

// The features are left out in the meshes, roads, winds and navigation focus values.
bool featuresShown(int focus)
{
    return focus != ScnRep::kFocusMeshes && focus != ScnRep::kFocusRoads && focus != ScnRep::kFocusWinds
           && focus != ScnRep::kFocusRNav;
}

bool selectedHit(const EntRep* entity, Draw* view)
{
    if (entity->selected < 1)
        return false;
    const int answer = plugins().call(Plugin::kEntDraw, view, const_cast<EntRep*>(entity), kMouseDown);
    return answer == kEntityHit || answer == kEntityPartHit;
}

bool planHit(EntRep* entity, Draw* view)
{
    // The plug-in is called last, so an entity without a plan, or with an empty one, costs no call
    // and cannot count as hit.
    return entity->plan && entity->plan->count()
           && plugins().call(Plugin::kPlanDraw, view, entity, kMouseDown) == kPlanHit;
}

constexpr int kNoGrid = 0;
constexpr int kCrossGrid = 1;
// Upper limit on extent divided by step for a step taken from the options. An extent of 100000
// with an option step of 100 would need 1000 lines, so gridStep drops the option and computes
// 10000 itself.
constexpr int kMaxGridLines = 200;

// A round step (1, 2 or 5 times a power of ten) of about a tenth of the extent, unless the
// options give one.
double gridStep(float optionStep, double extent)
{
    if (optionStep > 0.0f && extent / optionStep <= kMaxGridLines)
        return optionStep;
    // The extent must be above zero, because a logarithm is taken next; drawPlainGrid tests this
    // first. For an extent of 36000 the rough step is 3600 and the power 1000; 1000 and 2000 are
    // too small, so 5000 is returned.
    const double rough = extent / 10.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0})
        if (power * factor >= rough)
            return power * factor;
    // Reached when even five times the power falls short: an extent of 72000 gives a rough step of
    // 7200 and a power of 1000, hence 10000.
    return power * 10.0;
}

void drawPlainGrid(Draw& draw, const TerrainRep& terrain, const DbOptions& options)
{
    const double x0 = terrain.centre.x - terrain.worldWidth / 2.0;
    const double y0 = terrain.centre.y - terrain.worldHeight / 2.0;
    const double x1 = x0 + terrain.worldWidth;
    const double y1 = y0 + terrain.worldHeight;
    draw.pushColor(options.gridColor, 1.0f);
    // The border is drawn ahead of the grid-type test, so it appears even when the options ask for
    // no grid.
    draw.drawRect(terrain.toScreenX(x0), terrain.toScreenY(y0), terrain.toScreenX(x1), terrain.toScreenY(y1));
    if (options.gridType != kNoGrid && terrain.worldWidth > 0.0f && terrain.worldHeight > 0.0f) {
        const double stepX = gridStep(options.gridX, terrain.worldWidth);
        const double stepY = gridStep(options.gridY, terrain.worldHeight);
        const float arm = 4.0f * draw.pixelScale;
        // Rounding up to a multiple of the step starts at the first round coordinate inside the
        // border. A terrain of width 36000 centred on 0 has x0 at -18000; with a step of 5000 the
        // loop runs from -15000 to 15000, seven lines.
        for (double x = std::ceil(x0 / stepX) * stepX; x <= x1; x += stepX) {
            const float sx = terrain.toScreenX(x);
            if (options.gridType != kCrossGrid) {
                draw.drawLine2D(sx, terrain.toScreenY(y0), sx, terrain.toScreenY(y1));
                continue;
            }
            for (double y = std::ceil(y0 / stepY) * stepY; y <= y1; y += stepY) {
                const float sy = terrain.toScreenY(y);
                draw.drawLine2D(sx - arm, sy, sx + arm, sy);
                draw.drawLine2D(sx, sy - arm, sx, sy + arm);
            }
        }
        if (options.gridType != kCrossGrid)
            for (double y = std::ceil(y0 / stepY) * stepY; y <= y1; y += stepY)
                draw.drawLine2D(terrain.toScreenX(x0), terrain.toScreenY(y), terrain.toScreenX(x1), terrain.toScreenY(y));
    }
    draw.popColor();
}

} // namespace

void ScnRep::drawGrid(Draw* draw) const
{
    if (draw && draw->viewMode == Draw::kPlanView && terrain)
        drawPlainGrid(*draw, *terrain, ::database().options);
}

void ScnRep::drawMap(Draw* draw)
{
    const Plugin& calls = plugins();
    terrain->drawOnMap(draw);
    if (calls.bound(Plugin::kGridDraw))
        calls.call(Plugin::kGridDraw, draw, this, kPlainDraw);
    else
        drawGrid(draw);
    meshes.draw(draw);
    winds.draw(draw);
    roads.draw(draw);
    calls.call(Plugin::kScenDraw, draw, this, kPlainDraw);
    if (draw->viewMode == Draw::kPlanView) {
        if (draw->overviewShown())
            calls.call(Plugin::kOvrlyDraw, draw, this, kOverviewPass);
        // Line of sight wins over the vertical view: with both switched on, the vertical pass is
        // not requested. The overview above is independent of either.
        if (draw->lineOfSightOn())
            calls.call(Plugin::kOvrlyDraw, draw, this, kLineOfSightPass);
        else if (draw->verticalViewShown())
            calls.call(Plugin::kOvrlyDraw, draw, this, kVerticalViewPass);
    }
    if (featuresShown(mapFocus))
        features.draw(draw);
    ::database().validation.notifyAll(draw, running() ? kRunningPass : kPlainDraw);
    calls.call(Plugin::kGfxDraw, draw, this, kPlainDraw);
    if (database)
        database->navigation.draw(draw);
    calls.call(Plugin::kExtraDraw, mapDrawing(), this, kPlainDraw);
    if (displayFlags[kAllEntities]) {
        const bool design = !running();
        const DArray<EntRep>& shown = players();
        // Each entity's drawing reads lines of its own far apart, and what pointers among them
        // point to: the lines are asked for a few entities ahead, the pointed-to a few less.
        constexpr int kAhead = 4;
        // Entity 8 has its own fields requested at i = 0 and the rest at i = 4, then is drawn at i
        // = 8. The bounds tests stop both requests short of the list's end.
        constexpr int kFieldsAhead = 2 * kAhead;
        const int count = shown.nbElem();
        for (int i = 0; i < count; ++i) {
            if (i + kFieldsAhead < count)
                if (const EntRep* later = shown[i + kFieldsAhead])
                    later->prefetchDrawingFields();
            if (i + kAhead < count)
                if (const EntRep* later = shown[i + kAhead])
                    later->prefetchDrawing();
            EntRep* entity = shown[i];
            if (!design || (entity->owner && entity->rec))
                entity->draw(draw);
        }
    }
    if (Base::locked) {
        setRgb(draw->penColor, 1.0f, 1.0f, 0.0f);
        setRgb(draw->labelColor, 0.7f, 0.0f, 0.0f);
        draw->drawLabel(10.0f, 56.0f, " Locked! ", kLockedFont);
    }
}

int ScnRep::notifyPlugins(Draw* draw, int code)
{
    // A null draw counts as no editor, so the notice goes to the scenario plug-in.
    const bool editor = draw && draw->viewMode == Draw::kEditorView;
    plugins().call(editor ? Plugin::kEditor3D : Plugin::kScenDraw, draw, this, code);
    ::database().validation.notifyAll(draw, code);
    return 0;
}

Base* ScnRep::pointedBy(int x, int y, int mode)
{
    if (!entitiesActive())
        return nullptr;
    Draw* view = mapDrawing();
    if (view && view->viewMode == Draw::kEditorView)
        return editorPick(mode);
    DArray<EntRep>& walked = players();
    // Walks backwards through the list drawMap draws forwards, so where entities overlap the one
    // drawn last is found first.
    for (int i = walked.nbElem() - 1; i >= 0; --i) {
        EntRep* entity = walked[i];
        if (selectedHit(entity, view))
            return entity;
        if (Base* hit = entity->EntScnRep::pointedBy(x, y, mode))
            return hit;
        if (planHit(entity, view))
            return entity;
    }
    return nullptr;
}

Base* ScnRep::editorPick(int mode)
{
    Draw* view = mapDrawing();
    // The plug-in's find is taken from the view's pick record, which is read only after a non-zero
    // answer. pointedBy has already made sure that the view exists.
    if (plugins().call(Plugin::kEditor3D, view, this, kEditorPick)) {
        const PickRecord& pick = view->pick;
        if (pick.object && pick.objectType == kEntityType) {
            auto* entity = static_cast<EntRep*>(pick.object);
            if (entity->plan)
                entity->plan->unselectAll();
            return entity;
        }
        // A picked plan point goes to the plan's selectOnly, yet the entity is what the caller
        // gets. A point without entity or plan falls through to the miss handling.
        if (pick.object && pick.objectType == PlanPoint::kType) {
            auto* point = static_cast<PlanPoint*>(pick.object);
            if (point->entity && point->entity->plan) {
                point->entity->plan->selectOnly(point);
                return point->entity;
            }
        }
    }
    // Also reached when the plug-in reports an object of some other type.
    if (mode != kKeepSelection)
        unselectAll(kAnyType);
    return nullptr;
}

void ScnRep::moveEntities(int dx, int dy, int which)
{
    if (!entitiesActive())
        return;
    for (EntRep* entity : players())
        if (which == kAnyType || (which == kSelectedOnly && entity->selected >= 1))
            entity->EntScnRep::translate(dx, dy);
}

void ScnRep::addEntityAt(EntRep* entity, int x, int y, int sort)
{
    if (Base::locked || !entity)
        return;
    addEntity(entity, sort);
    // Placing follows addEntity, which may set a position of its own, so the screen point has the
    // last word. An object of another type, such as a catalog entry, is not placed here.
    if (entity->type == kEntityType)
        placeAt(entity, x, y);
    unselectAll(kAnyType);
    entity->select(1);
}

void ScnRep::placeAt(EntRep* entity, int x, int y)
{
    Draw* view = mapDrawing();
    // Outside the 3-D editor the terrain converts the point and only x and y are passed on; no
    // altitude is set.
    if (!view || view->viewMode != Draw::kEditorView) {
        setMapPosition(entity, terrain->toWorldX(x), terrain->toWorldY(y));
        return;
    }
    // The pick record serves both ways: the screen point goes in, and x, y and altitude are read
    // back after the call.
    PickRecord& pick = view->pick;
    pick.screenX = x;
    pick.screenY = y;
    plugins().call(Plugin::kEditor3D, view, this, kEditorPlace);
    setMapPosition(entity, pick.x, pick.y);
    entity->rec->setZ(pick.altitude);
    entity->fitToTerrain();
}

void ScnRep::reproject(int detail)
{
    // With the sprites focus the terrain and its layers are left alone; the plug-in notices below
    // go out in both cases.
    if (mapFocus == kFocusSprites) {
        if (database)
            database->hmi.updateSprites();
    } else {
        terrain->draw(detail);
        features.reproject();
        meshes.reproject();
        winds.reproject();
        roads.reproject();
        if (database)
            database->navigation.reproject(terrain.get());
    }
    plugins().call(Plugin::kGfxDraw, nullptr, this, kViewChanged);
    plugins().call(Plugin::kExtraDraw, nullptr, this, kViewChanged);
}

void ScnRep::resize(int width, int height)
{
    ViewRect rect{width, height};
    rect.setZoom(1.0f);
    // With this code these two plug-ins get the pane's ViewRect as their object, while reproject
    // sends the same code with the scenario to the graphics and extra plug-ins. The rectangle is a
    // local, so it must not be kept after the call.
    plugins().call(Plugin::kEditor3D, nullptr, &rect, kViewChanged);
    plugins().call(Plugin::kScenDraw, nullptr, &rect, kViewChanged);
    terrain->setSize(width, height);
    reproject(kAfterResize);
}

void ScnRep::setVerticalScale(float factor)
{
    // The scale lives in three places, which change together here; writing the member alone would
    // leave the terrain and the view behind. link passes the member's own value to bring a loaded
    // scale to the other two.
    verticalScale = factor;
    terrain->verticalScale = factor;
    if (Draw* view = mapDrawing())
        view->verticalScale = factor;
}

void ScnRep::setMapFocus(int value)
{
    // Beyond the copy in the view, this value decides whether entitiesActive allows picking,
    // whether drawMap shows the features and which branch reproject takes.
    mapFocus = value;
    if (Draw* view = mapDrawing())
        view->mapFocus = value;
}

void ScnRep::saveView()
{
    viewCentre = terrain->toWorld(terrain->width * 0.5f, terrain->height * 0.5f);
    viewZoom = terrain->getZoom();
    viewStored = 1;
}

void ScnRep::fitViewToEntities()
{
    // Reversed infinities let the first position set all four limits. With no entity holding a
    // record x0 stays above x1 and the view is left alone; a single entity gives x0 equal to x1
    // and still calls fitView, with a zero extent.
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (EntRep* entity : entities) {
        if (!entity->rec)
            continue;
        x0 = std::min(x0, entity->rec->x());
        y0 = std::min(y0, entity->rec->y());
        x1 = std::max(x1, entity->rec->x());
        y1 = std::max(y1, entity->rec->y());
    }
    if (x0 <= x1)
        terrain->fitView(x0, y0, x1, y1);
}

void ScnRep::fitToTerrain()
{
    for (EntRep* entity : entities) {
        entity->fitToTerrain();
        if (entity->plan)
            entity->plan->updateAltitudes();
    }
}
