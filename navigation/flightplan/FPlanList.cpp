/*
 * Owns the flight plans of a section and passes loading, saving, drawing, picking and run events
 * on to them. Plans enter through add, which settles id, name and scope and keeps the list sorted,
 * and those to be deleted go through dispose, which detaches them from their dialog and the
 * database first. Loops that may delete run from the end, so that extracting a plan does not shift
 * those still to be visited. Icon positions live in the plans themselves, and the shared icon
 * helpers reach them through references.
 */
#include "navigation/flightplan/FPlanList.h"

#include <cstring>
#include <utility>
#include <vector>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/TokenFile.h"
#include "database/CodeItem.h"
#include "database/Database.h"
#include "database/IconView.h"
#include "database/MainHooks.h"
#include "database/SharedBitmap.h"
#include "launch/DiagramOffset.h"
#include "launch/LinkBytes.h"
#include "launch/RtEnds.h"
#include "launch/RtcBlock.h"
#include "model/scenario/ScnRep.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/IconRows.h"
#include "navigation/rnav/RNavRep.h"
#include "plugins/Plugin.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kPickMode = 1;
constexpr int kBlack = 0x000000;
// Colours hold blue in the high byte and red in the low one, so 0xFF0000 is blue and 0x0000FF red.
constexpr int kBlue = 0xFF0000;
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x008000;
constexpr IconLook kPlanLook{10, 8, 8, kGreen};

const SharedBitmap& databaseIcon()
{
    return resourceBitmap("map.bmp");
}

const SharedBitmap& planIcon()
{
    return resourceBitmap("fplan.bmp");
}

FlightPlan* planOf(BaseObj* member)
{
    return static_cast<FlightPlan*>(member);
}

// Returns references to the plan's own coordinates, not copies, so a helper that writes to the
// pair moves the icon.
std::pair<int32_t&, int32_t&> placeOf(BaseObj* member)
{
    FlightPlan* plan = planOf(member);
    return {plan->x, plan->y};
}

} // namespace

FPlanList::~FPlanList()
{
    clear();
}

// The dialog is closed and the database told while the plan still exists; delete must come last.
// The caller has already taken the plan out of the list.
void FPlanList::dispose(FlightPlan* plan)
{
    plan->closeWin();
    database().forget(plan);
    delete plan;
}

BaseObj* FPlanList::find(const char* name, const char*)
{
    for (BaseObj* plan : plans)
        if (std::strcmp(plan->name, name) == 0)
            return plan;
    return nullptr;
}

void FPlanList::clear()
{
    // Each plan is extracted before it is disposed of, so the list never holds a deleted one.
    while (plans.nbElem() > 0)
        dispose(planOf(plans.extract(plans.nbElem() - 1)));
}

FlightPlan* FPlanList::findByObjectId(int id)
{
    for (BaseObj* plan : plans)
        if (plan->id == id)
            return planOf(plan);
    return nullptr;
}

std::unique_ptr<GfxObjList> FPlanList::getAll(int type)
{
    if (type != FlightPlan::kType)
        return nullptr;
    auto all = std::make_unique<GfxObjList>("FPlanList::getAll");
    for (BaseObj* plan : plans)
        all->add(plan);
    return all;
}

Base* FPlanList::getSelectedOfType(int type)
{
    return plans.getSelectedOfType(type);
}

FlightPlan* FPlanList::create(int x, int y, const char* name)
{
    auto* plan = new FlightPlan(this, rnav, x, y, name);
    // The constructor has already given the plan a name, which serves as the base for a free one
    // when the caller passes null or an empty text.
    if (!name || !*name)
        plan->copyName(BaseList::newName(plan->name, nullptr), 0);
    return add(plan);
}

// The id is settled first because a replacement name is built from it. The list must hold the plan
// before it is sorted, and sorting comes last because the name may have changed.
FlightPlan* FPlanList::add(FlightPlan* plan)
{
    if (plan->id == -1)
        plan->newId();
    BaseObj* namesake = find(plan->name, nullptr);
    // Finding the plan itself is no clash, so it keeps its name when it is already in the list.
    if (namesake && namesake != plan)
        plan->copyName(clashFreeName(plan->defaultPrefix(), "fplan", plan->id).c_str(), 0);
    if (simulationActive())
        plan->rtCreated = 1;
    plan->list = this;
    plan->setSection(this);
    plans.add(plan);
    plans.sortByName();
    return plan;
}

std::string FPlanList::newName(const FlightPlan* plan)
{
    return importedName(*plan, "FPlan");
}

void FPlanList::finishLoad()
{
    // Reset before the plans are fixed, so that the count covers this load alone.
    repairCount = 0;
    for (BaseObj* plan : plans)
        planOf(plan)->fixAfterLoad();
}

void FPlanList::relinkAll()
{
    for (BaseObj* plan : plans)
        planOf(plan)->relinkAll();
}

void FPlanList::reproject(TerrainRep* terrain)
{
    for (BaseObj* plan : plans)
        planOf(plan)->reproject(terrain);
}

void FPlanList::arrange()
{
    if (!autoArrange)
        return;
    arrangeByName(plans, [](BaseObj& plan, int x, int y) {
        planOf(&plan)->x = x;
        planOf(&plan)->y = y;
    });
}

void FPlanList::forget(Base* object)
{
    // Most databases have none: the cast walks the object's type.
    if (plans.nbElem() == 0)
        return;
    auto* member = dynamic_cast<BaseObj*>(object);
    // MKEEP takes the plan out without deleting it, so the caller decides what becomes of it.
    if (plans.hasElem(member))
        plans.takeOut(member, MKEEP);
}

void FPlanList::forget(const void* record)
{
    for (int i = plans.nbElem() - 1; i >= 0; --i) {
        FlightPlan* plan = planOf(plans[i]);
        // Both conditions are needed: a plan that was already empty and had no point on the record
        // stays in the list.
        if (plan->forget(record) > 0 && plan->points.nbElem() == 0)
            dispose(planOf(plans.extract(i)));
    }
}

void FPlanList::remove(BaseObj* plan)
{
    // Disposes of the object only when it really was in the list, which also makes the cast to a
    // plan valid.
    if (plans.takeOut(plan, MKEEP))
        dispose(planOf(plan));
}

void FPlanList::onRuntimeEvent(const EvtItem& event)
{
    const LinkBytes data{const_cast<unsigned char*>(event.data), sizeof event.data};
    // One byte more than the name field, which leaves room for the terminator when the name fills
    // the field.
    char name[fplan_event::kPlanNameSize + 1];
    data.text(fplan_event::kPlanName, fplan_event::kPlanNameSize, name, sizeof name);
    if (BaseObj* plan = find(name, nullptr))
        planOf(plan)->onRuntimeEvent(event);
}

FlightPlan* FPlanList::findPlanOfEntity(const Root* entity)
{
    for (BaseObj* plan : plans)
        if (planOf(plan)->hasFollower(entity))
            return planOf(plan);
    return nullptr;
}

// Two passes: every plan lets its followers go before the first run-time plan is deleted. The
// second pass runs backwards because it extracts.
void FPlanList::runStop()
{
    for (BaseObj* plan : plans)
        planOf(plan)->runStop();
    for (int i = plans.nbElem() - 1; i >= 0; --i)
        if (planOf(plans[i])->rtCreated)
            dispose(planOf(plans.extract(i)));
}

void FPlanList::drawMap(Draw* drawing)
{
    database().plugins.call(Plugin::kFlightPlanDraw, drawing, currentScenario, 0);
}

int FPlanList::pickMap(Draw* drawing)
{
    // The same plug-in call as for drawing, told apart by its last argument: 0 draws, kPickMode
    // picks.
    return database().plugins.call(Plugin::kFlightPlanDraw, drawing, currentScenario, kPickMode);
}

void FPlanList::paint(Canvas* canvas)
{
    // Plans store their position without the diagram's scroll offset, which is added for drawing
    // alone.
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    drawDatabaseIcon(canvas, dx, dy, databaseIcon(), kBlue);
    if (plans.nbElem() == 0) {
        canvas->setFontStyle(FontPlain);
        canvas->setBrushColor(diagramBackground);
        canvas->setFontColor(kRed);
        canvas->textOut(100, 150, "No Flight-Plan");
    }
    for (BaseObj* member : plans) {
        FlightPlan* plan = planOf(member);
        drawIconMember(canvas, plan->x + dx, plan->y + dy, planIcon(), kPlanLook, plan->selected >= 1, kBlack, false,
                       plan->name);
    }
    canvas->setFontStyle(FontPlain);
}

Base* FPlanList::pointedBy(int x, int y, int mode, Base* except)
{
    // The callback opens the property dialog on the section and does nothing while there is no
    // main application object.
    return pageHit(plans, x, y, mode, dynamic_cast<BaseObj*>(except), planIcon(), placeOf, [this] {
        if (MainApp)
            MainApp->openPropertyDialog("TRNavProp", section);
    });
}

int FPlanList::selectInRect(int x1, int y1, int x2, int y2)
{
    const SharedBitmap& icon = planIcon();
    return selectIconsInRect(plans, x1, y1, x2, y2, icon.width, icon.height, placeOf);
}

int FPlanList::moveSelected(int dx, int dy)
{
    return moveSelectedIcons(plans, dx, dy, placeOf);
}

void FPlanList::save(FILE* file)
{
    // Stays in force until the function returns, so it covers the plans and the trailer alike.
    const WholeInRuntimeCopy whole;
    saveNumbers(file, plans.nbElem());
    for (BaseObj* plan : plans)
        plan->save(file);
    BaseList::save(file);
}

// The old plans go first, so a failed load leaves the list empty. New ones are held in a local
// vector until the count, all records and the trailer have been read; an early return frees them
// without their ever joining the list.
int FPlanList::load(FILE* file, int version)
{
    clear();
    int32_t count = 0;
    if (!loadCount(file, "flight plans", count))
        return 0;
    std::vector<std::unique_ptr<FlightPlan>> read;
    for (int32_t i = 0; i < count; ++i) {
        read.push_back(std::make_unique<FlightPlan>(this, rnav, 0, 0, nullptr));
        if (!read.back()->load(file, version))
            return 0;
    }
    if (!BaseList::load(file, version))
        return 0;
    // Ownership passes from the vector to the list. Going through add sorts the plans and renames
    // one whose name is already taken by a plan added before it.
    for (std::unique_ptr<FlightPlan>& plan : read)
        add(plan.release());
    return 1;
}
