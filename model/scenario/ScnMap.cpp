// The scenario on the map: drawing order, plug-in notices, hit test, moves, placing, reprojection,
// resize, vertical scale, map focus and stored view.

#include "database/Database.h"
#include "map/Draw.h"
#include "map/ViewRect.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/ScnRep.h"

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
    return entity->plan && entity->plan->count()
           && plugins().call(Plugin::kPlanDraw, view, entity, kMouseDown) == kPlanHit;
}

} // namespace

void ScnRep::drawMap(Draw* draw)
{
    const Plugin& calls = plugins();
    terrain->drawOnMap(draw);
    calls.call(Plugin::kGridDraw, draw, this, kPlainDraw);
    meshes.draw(draw);
    winds.draw(draw);
    roads.draw(draw);
    calls.call(Plugin::kScenDraw, draw, this, kPlainDraw);
    if (draw->viewMode == Draw::kPlanView) {
        if (draw->overviewShown())
            calls.call(Plugin::kOvrlyDraw, draw, this, kOverviewPass);
        if (draw->lineOfSightOn())
            calls.call(Plugin::kOvrlyDraw, draw, this, kLineOfSightPass);
        else if (draw->verticalViewShown())
            calls.call(Plugin::kOvrlyDraw, draw, this, kVerticalViewPass);
    }
    if (featuresShown(mapFocus))
        features.draw(draw);
    ::database().validation.mapNotify(draw, running() ? kRunningPass : kPlainDraw);
    calls.call(Plugin::kGfxDraw, draw, this, kPlainDraw);
    if (database)
        database->navigation.draw(draw);
    calls.call(Plugin::kExtraDraw, mapDrawing(), this, kPlainDraw);
    if (displayFlags[kAllEntities]) {
        const bool design = !running();
        for (EntRep* entity : players())
            if (!design || (entity->owner && entity->rec))
                entity->draw(draw);
    }
    if (Base::locked) {
        setRgb(draw->penColor, 1.0f, 1.0f, 0.0f);
        setRgb(draw->labelColor, 0.7f, 0.0f, 0.0f);
        draw->drawLabel(10.0f, 56.0f, " Locked! ", kLockedFont);
    }
}

int ScnRep::notifyPlugins(Draw* draw, int code)
{
    const bool editor = draw && draw->viewMode == Draw::kEditorView;
    plugins().call(editor ? Plugin::kEditor3D : Plugin::kScenDraw, draw, this, code);
    ::database().validation.mapNotify(draw, code);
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
    if (plugins().call(Plugin::kEditor3D, view, this, kEditorPick)) {
        const PickRecord& pick = view->pick;
        if (pick.object && pick.objectType == kEntityType) {
            auto* entity = static_cast<EntRep*>(pick.object);
            if (entity->plan)
                entity->plan->unselectAll();
            return entity;
        }
        if (pick.object && pick.objectType == PlanPoint::kType) {
            auto* point = static_cast<PlanPoint*>(pick.object);
            if (point->owner && point->owner->plan) {
                point->owner->plan->selectOnly(point);
                return point->owner;
            }
        }
    }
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
    if (entity->type == kEntityType)
        placeAt(entity, x, y);
    unselectAll(kAnyType);
    entity->select(1);
}

void ScnRep::placeAt(EntRep* entity, int x, int y)
{
    Draw* view = mapDrawing();
    if (!view || view->viewMode != Draw::kEditorView) {
        setMapPosition(entity, terrain->toWorldX(x), terrain->toWorldY(y));
        return;
    }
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
    if (mapFocus == kFocusSprites) {
        if (database)
            database->hmi.recompute();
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
    plugins().call(Plugin::kEditor3D, nullptr, &rect, kViewChanged);
    plugins().call(Plugin::kScenDraw, nullptr, &rect, kViewChanged);
    terrain->setSize(width, height);
    reproject(kAfterResize);
}

void ScnRep::setVerticalScale(float factor)
{
    verticalScale = factor;
    terrain->verticalScale = factor;
    if (Draw* view = mapDrawing())
        view->verticalScale = factor;
}

void ScnRep::setMapFocus(int value)
{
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

void ScnRep::fitToTerrain()
{
    for (EntRep* entity : entities)
        entity->fitToTerrain();
}
