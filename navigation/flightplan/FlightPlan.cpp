/*
 * Keeps an ordered list of flight points together with the entities reported as flying it. Edits
 * change the order, and renumber then makes each point's id equal to its index again. After a
 * load, relinkAll ties the points to the navigation database and recomputes end points, times and
 * turn angles in that order, since each step reads what the one before has set. During a run,
 * pushToSim sends the plan and its points out, and onRuntimeEvent turns the reports coming back
 * into followers. A follower taken out while a window still holds it moves to a second list until
 * it is released.
 */
#include "navigation/flightplan/FlightPlan.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <memory>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Geometry.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/MainHooks.h"
#include "database/TypeIds.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "model/scenario/ScnRep.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/RNavDb.h"
#include "terrain/TerrainRep.h"

// Both callbacks may be empty, so each is tested before it is called.
std::function<void(double, double)> FlightPlan::positionReceiver;
std::function<void(FlightPlan*)> FlightPlan::closeRuntimeWindow;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kOldWhite = 0xFFFF00;
// The speed a last airport point without one gets (about 50 m/s), by its bits.
constexpr float kArrivalSpeed = std::bit_cast<float>(0x4248000Au);

// The fields of a report's text, tab-separated: leg, speed and altitude, read without the
// locale. False when one is missing or no number.
bool reportFields(const char* text, std::int32_t& leg, float& speed, float& altitude)
{
    const char* end = text + std::strlen(text);
    // Each call continues where the last number ended. The blanks are skipped by hand because
    // from_chars does not skip them: "3", tab, "120.5", tab, "900" gives leg 3, speed 120.5 and
    // altitude 900. Text after the third number is ignored.
    auto field = [&](auto& value) {
        while (text < end && (*text == '\t' || *text == ' '))
            ++text;
        auto [ptr, ec] = std::from_chars(text, end, value);
        if (ec != std::errc() || ptr == text)
            return false;
        text = ptr;
        return true;
    };
    return field(leg) && field(speed) && field(altitude);
}

} // namespace

FlightPlan::FlightPlan(FPlanList* owner, RNavDb* database, int x, int y, const char* name)
    : NoPointObj(kType, name), list(owner), rnav(database), x(x), y(y)
{
}

FlightPlan::FlightPlan(FlightPlan* source) : NoPointObj(kType, source->name)
{
    source->copyTo(this);
}

FlightPlan::~FlightPlan()
{
    if (closeRuntimeWindow)
        closeRuntimeWindow(this);
}

void FlightPlan::copyTo(BaseObj* other)
{
    BaseObj::copyTo(other);
    // Copying a plan onto itself has to stop here, or the reset below would empty the very points
    // that are to be cloned.
    if (other == this || other->type != kType)
        return;
    auto* target = static_cast<FlightPlan*>(other);
    target->list = list;
    target->rnav = rnav;
    target->show = show;
    target->x = x;
    target->y = y;
    target->rtCreated = rtCreated;
    target->points.reset(-1);
    // The points are cloned and each copy is pointed at its new plan. Followers are not copied, as
    // they belong to the run of the source.
    for (FlightPoint* point : points) {
        FlightPoint* copy = point->clone();
        copy->plan = target;
        target->points.addElem(copy, 0);
    }
}

FlightPlan* FlightPlan::clone()
{
    return new FlightPlan(this);
}

int FlightPlan::indexOf(const FlightPoint* point) const
{
    for (int i = 0; i < points.nbElem(); ++i)
        if (points[i] == point)
            return i;
    return -1;
}

// A point that is last, or not in the plan, leads to the new one being appended. Only then are the
// end points recomputed here; after an insertion further forward they stay as they were until
// computeTerminators runs again.
void FlightPlan::insertAfter(FlightPoint* point, FlightPoint* added)
{
    added->plan = this;
    const int at = indexOf(point);
    if (at >= 0 && at < points.nbElem() - 1) {
        points.insElem(at + 1, added, 0);
    } else {
        points.addElem(added, 0);
        computeTerminators();
    }
    renumber();
}

int FlightPlan::moveUp(FlightPoint* point)
{
    const int at = indexOf(point);
    if (at <= 0)
        return 0;
    // The points take their ids along, so id and index differ until renumber runs.
    points.swap(at, at - 1);
    return 1;
}

int FlightPlan::moveDown(FlightPoint* point)
{
    const int at = indexOf(point);
    if (at < 0 || at >= points.nbElem() - 1)
        return 0;
    points.swap(at, at + 1);
    return 1;
}

void FlightPlan::removePoint(FlightPoint* point, int ask)
{
    if (ask)
        deleteProcedure(point);
    // The question above may already have deleted the point. indexOf compares addresses only and
    // never reads through the pointer, so this test also holds for a deleted point.
    if (indexOf(point) >= 0)
        points.delItem(point, -1, 1);
    renumber();
}

int FlightPlan::forget(const void* record)
{
    int deleted = 0;
    // Goes backwards, so that a deletion does not shift the indexes still to be visited.
    for (int i = points.nbElem() - 1; i >= 0; --i)
        if (points[i]->forget(record)) {
            points.delElem(i, -1);
            ++deleted;
        }
    renumber();
    return deleted;
}

void FlightPlan::propagate(const FlightPoint* point)
{
    // Starts behind the point. For a point not in the plan indexOf gives -1, i starts at 0, and
    // the i > 0 test ends the loop at once.
    for (int i = indexOf(point) + 1; i > 0 && i < points.nbElem(); ++i) {
        FlightPoint* later = points[i];
        // Airports keep their zero speed and altitude; other points are filled only where the
        // value is zero.
        if (later->refKind == RNAV_AIRPORT)
            continue;
        if (later->speed == 0)
            later->speed = point->speed;
        if (later->altitude == 0)
            later->altitude = point->altitude;
    }
}

bool FlightPlan::endsAtTermPos(int code)
{
    return code == PT_FC || code == PT_FD || code == PT_CR || code == PT_VR;
}

bool FlightPlan::isHold(int code)
{
    return code == PT_HA || code == PT_HF || code == PT_HM;
}

// The index must be valid. The reference leads into the point itself, so it must not outlive the
// point or be kept across a change of termPos.
const WCoord& FlightPlan::legPoint(int index) const
{
    const FlightPoint* point = points[index];
    return endsAtTermPos(point->terminator) ? point->termPos : point->pos;
}

void FlightPlan::relinkAll(MissingRecord missing)
{
    // Without a database there is nothing to link to, and only the turn angles are recomputed from
    // the positions at hand.
    if (rnav) {
        for (FlightPoint* point : points)
            point->relink(rnav, 0, missing);
        computeTerminators();
        computeTimes(0, nullptr);
    }
    computeTurnAngles();
}

void FlightPlan::unselectPoints()
{
    for (FlightPoint* point : points)
        point->unselect();
}

FltEntData* FlightPlan::findFollower(const char* entityName) const
{
    for (FltEntData* follower : followers)
        if (entityName && std::strcmp(follower->name, entityName) == 0)
            return follower;
    return nullptr;
}

int FlightPlan::hasFollower(const Root* entity) const
{
    return entity && findFollower(entity->name) ? 1 : 0;
}

void FlightPlan::holdFollower(FltEntData* follower)
{
    ++follower->holders;
}

// The follower may be deleted here, so the caller must not use the pointer afterwards. One still
// listed in followers stays alive at zero holders, since only those in held_ are deleted.
void FlightPlan::releaseFollower(FltEntData* follower)
{
    if (follower->holders > 0)
        --follower->holders;
    if (follower->holders == 0 && held_.hasElem(follower))
        held_.delItem(follower, -1, 1);
}

// MKEEP takes the follower out of the list without deleting it. Ownership then passes to held_
// while a window shows it; otherwise it is deleted at once.
void FlightPlan::deleteFollower(FltEntData* follower)
{
    followers.delItem(follower, MKEEP, 1);
    if (follower->holders > 0)
        held_.addElem(follower, 1);
    else
        delete follower;
}

void FlightPlan::pushToSim()
{
    const int state = rtcRunState();
    if (state == kRunRunning || state == kRunPaused) {
        unsigned char block[kEventDataSize] = {};
        const LinkBytes data{block, sizeof block};
        data.setInt32(fplan_event::kId, id);
        data.setInt32(fplan_event::kType, kType);
        data.setInt32(fplan_event::kKind, fplan_event::kPlanKind);
        // At most 79 characters are copied into the zeroed block, so the 80-byte name field always
        // ends in a zero.
        std::memcpy(block + fplan_event::kPlanName, name, strnlen(name, fplan_event::kPlanNameSize - 1));
        guiEvents().push(fplan_event::kName, "", block, fplan_event::kPushCode, 0);
        // The record of the plan goes out before those of its points.
        for (FlightPoint* point : points)
            point->pushToSim();
    }
    // Zero stays zero; any other value counts up with each push, whether or not a run is on.
    if (rtCreated)
        ++rtCreated;
}

// The follower is written only after the text has been read and the leg found in range, so a
// refused report leaves its last values whole.
void FlightPlan::takeReport(FltEntData& follower, const EvtItem& event)
{
    const LinkBytes data{const_cast<unsigned char*>(event.data), sizeof event.data};
    // One byte longer than the field and zeroed, so the text ends even when the field is full.
    char line[fplan_event::kLineSize + 1] = {};
    std::memcpy(line, event.data + fplan_event::kLine, fplan_event::kLineSize);
    std::int32_t leg = 0;
    float speed = 0;
    float altitude = 0;
    if (!reportFields(line, leg, speed, altitude)) {
        guiLogPrintf("FlightPlan %s: the report of <%s> is no leg, speed and altitude: %s\n", name, follower.name,
                     line);
        return;
    }
    if (leg < 0 || leg >= points.nbElem()) {
        guiLogPrintf("FlightPlan %s: the report of <%s> names leg %d of %d points\n", name, follower.name, leg,
                     points.nbElem());
        return;
    }
    follower.leg = leg;
    follower.speed = speed;
    follower.altitude = altitude;
    // The position is three floats in a row, at bytes 220, 224 and 228 of the event data.
    follower.pos = WCoord(data.get<float>(fplan_event::kPos), data.get<float>(fplan_event::kPos + 4),
                          data.get<float>(fplan_event::kPos + 8));
}

void FlightPlan::onRuntimeEvent(const EvtItem& event)
{
    if (!rnav)
        return;
    char entity[sizeof FltEntData::name] = {};
    std::memcpy(entity, event.text, strnlen(event.text, std::min(sizeof event.text, sizeof entity - 1)));
    const std::int32_t kind = LinkBytes{const_cast<unsigned char*>(event.data), sizeof event.data}.int32(
        fplan_event::kKind);
    FltEntData* follower = findFollower(entity);
    if (kind == fplan_event::kStartKind) {
        if (follower)
            return;
        auto* added = new FltEntData;
        std::memcpy(added->name, entity, sizeof entity);
        // takeReport accepts only legs from 0 up, so a leg still at -1 afterwards means the report
        // was refused and the new follower is dropped.
        added->leg = -1;
        takeReport(*added, event);
        if (added->leg < 0) {
            delete added;
            return;
        }
        followers.addElem(added, 0);
    } else if (kind == fplan_event::kStopKind) {
        // All followers are marked before one is taken out, so one that moves to held_ carries the
        // mark too.
        for (FltEntData* each : followers)
            each->stale = 1;
        if (follower)
            deleteFollower(follower);
    } else if (follower) {
        takeReport(*follower, event);
    }
}

// Only the plan draws a fresh id; its points are numbered by their index.
int FlightPlan::newId()
{
    Root::newId();
    for (int i = 0; i < points.nbElem(); ++i)
        points[i]->id = i;
    return id;
}

void FlightPlan::clear()
{
    points.reset(-1);
    runStop();
}

// The order of the fields is the file format, and load reads them in the same order.
void FlightPlan::save(FILE* file)
{
    BaseObj::save(file);
    saveNumbers(file, show, x, y);
    saveNumbers(file, static_cast<std::int32_t>(points.nbElem()));
    for (FlightPoint* point : points)
        point->save(file);
}

// The plan is emptied first, so a failed read never leaves old points mixed with new ones. Older
// versions hold no position, and x and y then keep their values.
int FlightPlan::load(FILE* file, int version)
{
    clear();
    if (!BaseObj::load(file, version))
        return 0;
    const bool placed = version >= kVersionFPlanPosition ? loadNumbers(file, show, x, y) == 3
                                                         : loadNumbers(file, show) == 1;
    if (!placed)
        return readFailure(file, "the flight plan's display flag and position");
    std::int32_t count = 0;
    if (!loadCount(file, "flight points", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        const long start = std::ftell(file);
        // The point is owned here until release hands it to the list, so the failed and dropped
        // ones are deleted on their own.
        auto point = std::make_unique<FlightPoint>(this);
        if (!point->load(file, version)) {
            points.reset(-1);
            return 0;
        }
        // A whole record off the Earth is dropped alone.
        if (point->onEarth())
            points.addElem(point.release(), 0);
        else
            readFailure(file, FlightPoint::kOffEarth, start);
    }
    // Older files may lack a usable kind. The first and last of the points kept become airports;
    // one between them becomes a navaid when it has a frequency, else a waypoint.
    if (version < kVersionFPlanPointKinds)
        for (int i = 0; i < points.nbElem(); ++i) {
            FlightPoint* point = points[i];
            if (point->refKind >= RNAV_NAVAID && point->refKind <= RNAV_APPROACH)
                continue;
            if (i == 0 || i == points.nbElem() - 1)
                point->refKind = RNAV_AIRPORT;
            else
                point->refKind = point->frequency == 0 ? RNAV_WAYPOINT : RNAV_NAVAID;
        }
    if (version < kVersionFPlanColour && colour == kWhite)
        colour = kOldWhite;
    return 1;
}

void FlightPlan::translate(int dx, int dy)
{
    x += dx;
    y += dy;
}

void FlightPlan::moveTo(CanvasPoint point)
{
    x = point.x;
    y = point.y;
}

// The comparisons are strict: a position on the edge is outside, and the corners must come in
// rising order.
int FlightPlan::selectInRect(int x1, int y1, int x2, int y2)
{
    const int inside = x1 < x && x < x2 && y1 < y && y < y2 ? 1 : 0;
    selected = static_cast<std::int16_t>(inside);
    return inside;
}

Base* FlightPlan::pointedBy(int sx, int sy, int mode)
{
    // In this mode the click gives a position and selects nothing. The mode ends after one click,
    // even when there is no terrain to convert it.
    if (list && list->pickMode == kPickPosition) {
        TerrainRep* terrain = currentScenario ? currentScenario->terrain.get() : nullptr;
        if (terrain && positionReceiver) {
            const WCoord world = terrain->toWorld(static_cast<float>(sx), static_cast<float>(sy));
            positionReceiver(world.getLat(), world.getLon());
        }
        list->pickMode = 0;
        return nullptr;
    }
    // Points are tried before legs, because a click on a point also lies on the legs that meet
    // there.
    for (FlightPoint* point : points)
        if (Base* hit = point->pointedBy(sx, sy, mode))
            return hit;
    // Matches legPoint on the screen. The values come from reproject and are only as fresh as its
    // last run.
    auto screenOf = [this](int i) {
        const FlightPoint* point = points[i];
        return endsAtTermPos(point->terminator) ? point->termScreen : point->posScreen;
    };
    for (int i = 0; i + 1 < points.nbElem(); ++i) {
        const float* a = screenOf(i);
        const float* b = screenOf(i + 1);
        if (distToSegment(sx, sy, a[0], a[1], b[0], b[1]) < kLegHitDistance) {
            selected = 1;
            return this;
        }
    }
    return nullptr;
}

Base* FlightPlan::getSelectedOfType(int filter)
{
    if (filter == kAnyType || filter == FlightPoint::kType)
        for (FlightPoint* point : points)
            if (point->selected >= 1)
                return point;
    if ((filter == kAnyType || filter == kType) && selected >= 1)
        return this;
    return nullptr;
}

void FlightPlan::fixAfterLoad(MissingRecord missing)
{
    relinkAll(missing);
    renumber();
}

// Besides the ids it keeps two rules: the first point is IF or DF, and a last airport point has a
// speed. Run it after any change to the order or number of points.
int FlightPlan::renumber()
{
    for (int i = 0; i < points.nbElem(); ++i)
        points[i]->id = i;
    if (points.nbElem() == 0)
        return 1;
    FlightPoint* first = points[0];
    if (first->terminator != PT_IF && first->terminator != PT_DF)
        first->terminator = PT_IF;
    FlightPoint* last = points[points.nbElem() - 1];
    if (last->refKind == RNAV_AIRPORT && last->speed == 0)
        last->speed = kArrivalSpeed;
    return 1;
}

const char* FlightPlan::checkErrors()
{
    for (FlightPoint* point : points)
        if (const char* error = point->checkErrors())
            return error;
    // Reached only when no point reports an error; otherwise the end points are left as they are.
    computeTerminators();
    return nullptr;
}

const char* FlightPlan::checkWarnings()
{
    for (FlightPoint* point : points)
        if (const char* warning = point->checkWarnings())
            return warning;
    if (points.nbElem() == 0)
        return strAdd3("FlightPlan ", name, " is empty!");
    return nullptr;
}

// The windows close before the lists are emptied, because they may still show the followers
// deleted here.
void FlightPlan::runStop()
{
    if (closeRuntimeWindow)
        closeRuntimeWindow(this);
    followers.reset(-1);
    held_.reset(-1);
}

void FlightPlan::unselect()
{
    BaseObj::unselect();
    unselectPoints();
}

BaseObj* FlightPlan::findById(int filter, int objectId)
{
    if (filter == type && objectId == id)
        return this;
    // A point is matched by its kind of navigation record and not by its object type.
    for (FlightPoint* point : points)
        if (point->refKind == filter && point->id == objectId)
            return point;
    return nullptr;
}

BaseObj* FlightPlan::findByIdOnly(int objectId)
{
    // Point ids are small indexes and may equal the plan's own id; the plan is then the one
    // returned.
    if (objectId == id)
        return this;
    for (FlightPoint* point : points)
        if (point->id == objectId)
            return point;
    return nullptr;
}
