// Writes the bundled "Demo" database with the workstation's own save: the "Basic" template, a
// catalog of two kinds, a scenario of three entities of those kinds, the logic "Patrol" (laid
// out as the diagram's tools lay it out) and the knowledge "Watch" attached to them, "Moving
// Entities" on.
//
//     BRINDLEX_DIR=<staged installation> brx_make_demo <database folder>
//
// writes <database folder>/Demo.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/CanvasRecorder.h"
#include "core/Preferences.h"
#include "database/Database.h"
#include "database/SimpleObj.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowList.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

namespace {

constexpr int kEntityType = 14;
constexpr int kCatalogType = 63;
constexpr int kTaskType = 5;
constexpr int kChoiceType = 9;
constexpr int kStateType = 70;

CanvasPoint middleOf(BaseObj* node)
{
    CanvasPoint at;
    node->anchorPoint(0, &at);
    return at;
}

// A transition as the transition tool draws it: pressed in the middle of the source, its end
// dragged to the middle of the target and released there, the diagram drawn on the way.
LinkRep* drawLink(LogkRep* logic, BaseObj* source, BaseObj* target, const char* name, Canvas* canvas)
{
    const CanvasPoint from = middleOf(source);
    const CanvasPoint to = middleOf(target);
    LinkRep* link = logic->links.newLink(logic, source, std::max(0, source->handleAt(from.x, from.y)), nullptr, -1,
                                         name);
    link->end = from;
    link->moveTo(to);
    link->draw(canvas, 1);
    link->dropEndOn(target, to.x, to.y);
    link->draw(canvas, 1);
    return link;
}

// An exit arrow as drawn, whose end is then dragged onto the middle of the target and dropped
// there.
void dropArrow(ArrowRep* arrow, BaseObj* target, Canvas* canvas)
{
    arrow->draw(canvas, 1);
    arrow->hitPart = Spline::kEndHandle;
    arrow->moveTo(middleOf(target));
    arrow->refresh();
    arrow->draw(canvas, 1);
}

// Patrol, drawn with the tools: the entry point on "Leave", then "Leave" -> "Turn" after 20 s,
// "Turn" -> the choice "Again" on the event "arrived", whose yes arrow leads back to "Leave"
// and its no arrow to the state "Rest".
LogkRep* makePatrol(Database& db)
{
    LogkRep* logic = db.logics.addLogic(new LogkRep("Patrol"));
    auto* leave = static_cast<SimpleObj*>(logic->newItem(kTaskType, 120, 100, "Leave"));
    BaseObj* turn = logic->newItem(kTaskType, 320, 100, "Turn");
    auto* again = static_cast<ChoiceRep*>(logic->newItem(kChoiceType, 320, 260, "Again"));
    again->setInvert(1);  // yes leaves toward "Leave", no toward "Rest"
    BaseObj* rest = logic->newItem(kStateType, 520, 260, "Rest");
    const CanvasPoint entry = pointPlace(*leave, kEntryPoint, leave->pointHandle(kEntryPoint));
    leave->addPoint(new PointRep(entry.x, entry.y, kEntryPoint, leave));
    CanvasRecorder canvas;
    LinkRep* onTime = drawLink(logic, leave, turn, "Out", &canvas);
    onTime->timeKind = TriggerRep::kFixedTime;
    onTime->setTime("00:00:20");
    LinkRep* onEvent = drawLink(logic, turn, again, "Back", &canvas);
    onEvent->reactionKind = TriggerRep::kOnEvent;
    onEvent->setReactNames("arrived");
    dropArrow(again->yes, leave, &canvas);
    dropArrow(again->no, rest, &canvas);
    return logic;
}

// Watch: the context "Near" with the rule "Repeat", which fires while the knowledge runs and
// re-arms itself after 30 s.
KnowRep* makeWatch(Database& db)
{
    KnowRep* knowledge = db.knowledges.add(new KnowRep("Watch"));
    CntxtRep* context = knowledge->contexts.newContext(knowledge, 150, 120, "Near");
    RuleRep* rule = context->newRule(RuleRep::kType, "Repeat");
    rule->condition.set("knowledge != 0", nullptr);
    rule->thenCode.set("Qx_Context::restart(1, 30.0);", nullptr);
    return knowledge;
}

EntRep* addKind(ScnRep* scenario, const char* name, float speed)
{
    auto* kind = new EntRep(scenario, kCatalogType);
    kind->rec->setSpeed(speed);
    scenario->addEntity(kind, 1);
    kind->rename(name, 1);
    return kind;
}

bool addEntity(ScnRep* scenario, EntRep* kind, const char* name, double x, double y, float heading, LogkRep* logic,
               KnowRep* knowledge)
{
    auto* entity = new EntRep(kind);
    entity->setType(kEntityType);
    entity->setName(name);
    scenario->addEntity(entity, 1);
    entity->rec->setX(x);
    entity->rec->setY(y);
    entity->rec->setHeading(heading);
    return entity->addLogic(logic, 1, 0, 0) && entity->addKnowledge(knowledge, 1, 0, 0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: brx_make_demo <database folder>\n");
        return 2;
    }
    Database& db = database();
    if (!db.createFromTemplate("Basic")) {
        std::fprintf(stderr, "brx_make_demo: the template Basic is not in the installation\n");
        return 1;
    }
    db.options.movingEnt = 1;
    // The options a new database takes, as on a default installation, so that opening the
    // database fills in nothing.
    const Preferences& preferences = programPreferences();
    std::snprintf(db.options.compName, sizeof db.options.compName, "%s", preferences.compilerPath);
    std::snprintf(db.options.linkName, sizeof db.options.linkName, "%s", preferences.linkerPath);
    db.options.setRuntimePath(preferences.runtimePath);
    db.options.setDbName("Demo");
    LogkRep* patrol = makePatrol(db);
    KnowRep* watch = makeWatch(db);
    auto* scenario = new ScnRep(&db);
    scenario->setName("Scenario_1");
    db.addScenario(scenario);
    db.setCurrentScenario(scenario);
    EntRep* rover = addKind(scenario, "Rover", 10);
    EntRep* drone = addKind(scenario, "Drone", 25);
    const bool attached = addEntity(scenario, rover, "Rover_1", 1250, 1300, 0, patrol, watch)
                          && addEntity(scenario, rover, "Rover_2", 3700, 2600, static_cast<float>(M_PI / 2), patrol, watch)
                          && addEntity(scenario, drone, "Drone_1", 2400, 3850, static_cast<float>(M_PI), patrol, watch);
    if (!attached) {
        std::fprintf(stderr, "brx_make_demo: the behaviours could not be attached\n");
        return 1;
    }
    // Saved, then opened and saved again: the files hold the diagram layout that opening
    // gives, so that the shipped Demo opens and saves to the same bytes.
    // No backup of the first save's files.
    programPreferences().autoBackup = 0;
    bool saved = db.save(argv[1], "Demo");
    if (saved) {
        db.clear();
        saved = db.open(argv[1], "Demo") && db.save(argv[1], "Demo");
    }
    if (!saved) {
        std::fprintf(stderr, "brx_make_demo: Demo could not be saved in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
