/*
 * Reads and writes an entity as a text record and carries that record in entity files, command
 * files and templates. Saving writes one layout, the current one, while loading branches on the
 * version number so that older records fill the same fields. For a unit, the body goes on after
 * the record with its members, each with its place relative to the unit, and recurses into members
 * that are units themselves. Imports first try the input on a scratch entity or in local lists,
 * and change the live entity once that has succeeded. The readers return 0 at the first failure
 * and their callers pass it up.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Angles.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Geometry.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/UniqueId.h"
#include "core/WCoord.h"
#include "database/Database.h"
#include "database/ObjectRecord.h"
#include "database/OwnFile.h"
#include "database/SqlExchange.h"
#include "database/TemplateLists.h"
#include "map/TextRep.h"
#include "model/behaviour/BhvTreeList.h"
#include "model/behaviour/EntBhvtRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/EntModlRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/ScnRep.h"

namespace {

// The type numbers go into the file header on export and are asked for on import, so a command
// file is not taken for an entity file. A unit member must carry kEntityType too.
constexpr int kEntityType = 14;
constexpr int kCommandsType = 68;
constexpr const char* kEntityExtension = "ent";
constexpr const char* kCommandsExtension = "ecmd";
constexpr const char* kTemplatePrefix = "Ent_";
constexpr const char* kNone = "NULL";
constexpr const char* kNoneToken = "NULL\n";
// The old call is looked up as exact text, blanks included, so reformatting this string would stop
// old code from being converted.
constexpr const char* kOldVec3Call = "qxOsg::sim2osg(0, 0, db->sim_3d.dt_offz)";
constexpr const char* kVec3Call = "osg::Vec3f(0,0,db->sim_3d.dt_offz)";

// The token of a file name that stands for none ("NULL", or "NULL" and a line feed as written).
bool isNoFile(const char* token)
{
    return std::strcmp(token, kNone) == 0 || std::strcmp(token, kNoneToken) == 0;
}

// The field owns its string: the old one is freed and the new one is taken over without a copy. So
// value must be null or a malloc'd block, and not the one the field already holds.
void replaceField(char*& field, char* value)
{
    std::free(field);
    field = value;
}

// Reads a count, then that many records of Kind, and appends them to the list without emptying it
// first. When a record fails, its unique_ptr frees the half-read object, while those read before
// it stay in the list.
template <class Kind>
int loadBehaviours(FILE* file, int version, EntRep* entity, GfxObjList& list, const char* what)
{
    int32_t count = 0;
    if (!loadCount(file, what, count))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto behaviour = std::make_unique<Kind>(entity);
        if (!behaviour->load(file, version))
            return readFailure(file, what);
        list.add(behaviour.release());
    }
    return 1;
}

// Appends as well, which is why loadLabelLists() removes the old labels before it calls this.
int loadLabels(FILE* file, int version, GfxObjList& list)
{
    int32_t count = 0;
    if (!loadCount(file, "labels", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto label = std::make_unique<TextRep>(0, 0);
        if (!label->load(file, version))
            return readFailure(file, "a label of an entity");
        list.add(label.release());
    }
    return 1;
}

// Whether an order of the list carries the event's name (blanks as '_', as events store them).
bool followsAnOrder(const OrderList& orders, const char* event)
{
    for (OrderRep* order : orders.items) {
        // The order keeps its blanks, since the replacement works on this copy: an order "Move to"
        // matches an event "Move_to". A name too long for the buffer is compared by the part that
        // fits.
        char key[EventCode::kNameSize];
        std::snprintf(key, sizeof key, "%s", order->name);
        if (std::strcmp(strReplaceChar(' ', '_', key), event) == 0)
            return true;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The record

void EntRep::save(FILE* file)
{
    // The sequence of these writes is the file layout. load() reads the same fields in the same
    // sequence, so a field added, dropped or moved here needs a version branch there as well.
    EntScnRep::save(file);
    BaseList::save(file);
    saveNumbers(file, int32_t{legacyFlag}, int32_t{rec->enabled()});
    saveNumbers(file, int32_t{showName}, int32_t{showHeading}, symbType, symbValue, bmpScale, bmpRotate,
                int32_t{showHdgSpd}, dynScale);
    saveNumbers(file, int32_t{boxX}, int32_t{boxY});
    events.save(file);
    code1.save(file);
    code2.save(file);
    display.save(file);
    logics.save(file);
    knowledge.save(file);
    facts.save(file);
    models.save(file);
    // A null string still writes a token, because the reader takes one string at this point. The
    // default written here is thus the class name the entity has after the next load; the catalog
    // key below works alike.
    saveString(file, className ? className : "Entity");
    orders.save(file);
    saveString(file, bmpFile ? bmpFile : kNoneToken);
    save3d(file, sim3d);
    save3d(file, gui3d);
    saveString(file, profile);
    saveString(file, catalogKey ? catalogKey : "default");
    saveNumbers(file, int32_t{catalogRef});
    logicLabels.save(file);
    knowLabels.save(file);
    modelLabels.save(file);
}

void EntRep::save3d(FILE* file, const Ent3dModel& setting)
{
    // Three steps that load3dSetting() repeats in this order: the numbers, the file name, the
    // offsets.
    saveNumbers(file, setting.type, setting.scale, setting.azimuth, setting.elevation, setting.roll);
    saveString(file, setting.file ? setting.file : kNoneToken);
    saveNumbers(file, setting.offsetX, setting.offsetY, setting.offsetZ);
}

// A field that an older record lacks is not read and, unless a helper resets it, keeps the value
// the entity had. A failure leaves the fields before it already overwritten, so callers with a
// live entity try the record on a scratch one first.
int EntRep::load(FILE* file, int version)
{
    if (!loadHead(file, version) || !loadDisplay(file, version) || !loadCode(file, version))
        return 0;
    if (!loadBehaviours<EntLogkRep>(file, version, this, logics, "logics"))
        return 0;
    if (version >= kVersionKnowledgeList
        && (!loadBehaviours<EntKnowRep>(file, version, this, knowledge, "knowledge") || !facts.load(file, version)))
        return 0;
    if (version >= kVersionEntityModels && !loadBehaviours<EntModlRep>(file, version, this, models, "models"))
        return 0;
    if (version >= kVersionEntityClass)
        className.set(loadString(file));
    if (!orders.load(file, version) || !loadIcon(file, version) || !load3d(file, version))
        return 0;
    if (version >= kVersionEntityProfile) {
        const char* token = loadString(file);
        // An empty token stands for no profile and is held as null.
        profile.set(*token ? token : nullptr);
    }
    if (version >= kVersionEntityCatalogKey) {
        catalogKey.set(loadString(file));
        // A record can hold the key without the reference, so the number is asked for from its own
        // version on.
        if (version >= kVersionEntityCatalogRef && loadNumbers(file, catalogRef) != 1)
            return readFailure(file, "the catalog reference of an entity");
    }
    if (!loadLabelLists(file, version) || !skipRetired(file, version))
        return 0;
    // Raised last, so that a record that failed halfway does not mark the entity as waiting to be
    // linked.
    linkPending_ = true;
    return 1;
}

int EntRep::loadHead(FILE* file, int version)
{
    int16_t enabled = 1;
    // From this version on the base classes read their own parts and two flags follow. Older
    // records hold one line of six values instead: x, y, z, heading and the two flags.
    if (version >= kVersionEntityCore) {
        if (!EntScnRep::load(file, version) || !BaseList::load(file, version))
            return 0;
        if (loadNumbers(file, legacyFlag, enabled) != 2)
            return readFailure(file, "the flags of an entity");
        rec->setEnabled(enabled);
        return 1;
    }
    if (!Base::load(file, version))
        return 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    float heading = 0.0f;
    // Noted before the read, so that a failure is reported at the line itself and not at the point
    // where reading stopped.
    const long line = std::ftell(file);
    // A text number can read as nan or inf. Such a line is refused before any of its coordinates
    // reach the record.
    if (loadNumbers(file, x, y, z, heading, legacyFlag, enabled) != 6 || !allFinite(x, y, z, heading))
        return readFailure(file, "the position line of an entity in finite numbers", line);
    if (rec->isUnit()) {
        setPosition(x, y);
    } else {
        rec->setX(x);
        rec->setY(y);
    }
    rec->setZ(z);
    rec->setHeading(heading);
    rec->setEnabled(enabled);
    fitToTerrain();
    return 1;
}

int EntRep::loadDisplay(FILE* file, int version)
{
    // The limits below are tested in ascending order, so a version takes the first branch it lies
    // under, and that branch sets how many numbers the line must give. A version from
    // kVersionEntityIconScale up to kVersionEntityShowHeading, for example, needs six: name flag,
    // symbol type and value, scale, rotation and the word. Values outside the chosen layout stay
    // as they were.
    int32_t word = 0;
    int read = 0;
    int wanted = 0;
    if (version < kVersionEntityDisplayWord) {
        read = loadNumbers(file, showName, symbType), wanted = 2;
    } else if (version < kVersionEntitySymbolValue) {
        read = loadNumbers(file, showName, symbType, word), wanted = 3;
    } else if (version < kVersionEntityIconScale) {
        read = loadNumbers(file, showName, symbType, symbValue, word), wanted = 4;
    } else if (version < kVersionEntityShowHeading) {
        read = loadNumbers(file, showName, symbType, symbValue, bmpScale, bmpRotate, word), wanted = 6;
    } else if (version < kVersionEntityNoWord) {
        read = loadNumbers(file, showName, showHeading, symbType, symbValue, bmpScale, bmpRotate, word), wanted = 7;
    } else if (version < kVersionEntityHdgSpd) {
        read = loadNumbers(file, showName, showHeading, symbType, symbValue, bmpScale, bmpRotate), wanted = 6;
    } else if (version < kVersionEntityDynScale) {
        read = loadNumbers(file, showName, showHeading, symbType, symbValue, bmpScale, bmpRotate, showHdgSpd), wanted = 7;
    } else {
        read = loadNumbers(file, showName, showHeading, symbType, symbValue, bmpScale, bmpRotate, showHdgSpd, dynScale),
        wanted = 8;
    }
    if (read != wanted)
        return readFailure(file, "the display line of an entity");
    // In these versions the word is the colour. The oldest layout has none, so the 0 that word
    // starts with is set.
    if (version < kVersionEntityNoWord)
        rec->setColor(word);
    if (version >= kVersionEntityBox && loadNumbers(file, boxX, boxY) != 2)
        return readFailure(file, "the diagram place of an entity");
    // A scale read as nan becomes 1 and does not fail the record.
    if (std::isnan(bmpScale))
        bmpScale = 1.0f;
    return 1;
}

int EntRep::loadCode(FILE* file, int version)
{
    if (!events.load(file, version) || !code1.load(file, version) || !code2.load(file, version)
        || !display.load(file, version))
        return readFailure(file, "the code of an entity");
    // The text is converted as it is loaded, so the next save() writes the new call and the
    // current version, and the replacement is not needed again.
    if (version < kVersionVec3fCall)
        code1.replace(kOldVec3Call, kVec3Call, 1);
    return 1;
}

int EntRep::loadIcon(FILE* file, int version)
{
    if (version < kVersionEntityIcon)
        return 1;
    const char* token = loadString(file);
    // strAlloc() makes the copy that the field then owns. No file is held as null, which save()
    // turns back into the "NULL" token.
    replaceField(bmpFile, isNoFile(token) ? nullptr : strAlloc(token));
    return 1;
}

int EntRep::load3d(FILE* file, int version)
{
    if (version < kVersionEntitySim3d)
        return 1;
    // Both settings go back to their defaults first, so that values missing from a shorter layout
    // do not linger from the model the entity had before.
    gui3d = Ent3dModel{};
    sim3d = Ent3dModel{};
    // The first version with this setting holds 2 numbers, type and scale. Later ones hold 4, with
    // azimuth and elevation, and from kVersionEntity3dRoll on 5, with the roll. The gui setting is
    // read with 5 wherever it is present.
    if (!load3dSetting(file, version, sim3d, version == kVersionEntitySim3d ? 2 : version < kVersionEntity3dRoll ? 4 : 5))
        return 0;
    return version < kVersionEntityGui3d || load3dSetting(file, version, gui3d, 5);
}

int EntRep::load3dSetting(FILE* file, int version, Ent3dModel& setting, int values)
{
    int read = 0;
    if (values == 2)
        read = loadNumbers(file, setting.type, setting.scale);
    else if (values == 4)
        read = loadNumbers(file, setting.type, setting.scale, setting.azimuth, setting.elevation);
    else
        read = loadNumbers(file, setting.type, setting.scale, setting.azimuth, setting.elevation, setting.roll);
    if (read != values)
        return readFailure(file, "the 3-D model line of an entity");
    setModelFile(&setting, loadString(file), 0.0f);
    if (version < kVersionEntity3dOffset)
        return 1;
    // Versions before kVersionEntity3dOffsets hold offsetZ alone; X and Y then keep the defaults
    // that load3d() set.
    bool whole = version < kVersionEntity3dOffsets
                     ? loadNumbers(file, setting.offsetZ) == 1
                     : loadNumbers(file, setting.offsetX, setting.offsetY, setting.offsetZ) == 3;
    return whole ? 1 : readFailure(file, "the 3-D model offsets of an entity");
}

int EntRep::loadLabelLists(FILE* file, int version)
{
    if (version < kVersionEntityLabels)
        return 1;
    // The lists hold plain pointers, so the labels are deleted one by one before the lists are
    // emptied. Records without label lists return above and leave the present labels alone.
    for (GfxObjList* labels : {&logicLabels, &knowLabels, &modelLabels}) {
        for (BaseObj* label : *labels)
            delete label;
        labels->clear();
    }
    return loadLabels(file, version, logicLabels) && loadLabels(file, version, knowLabels)
           && loadLabels(file, version, modelLabels);
}

int EntRep::skipRetired(FILE* file, int version)
{
    // Records from kVersionEntityTree up to, but not including, kVersionEntityLabelsGone end in
    // this extra part. It has to be read past, or the next item, such as the member count of a
    // unit, would be read from the wrong place.
    if (version < kVersionEntityTree || version >= kVersionEntityLabelsGone)
        return 1;
    // What is read here is dropped: its objects take no id of the database's.
    int dropIds = 0;
    const IdCounterScope ids(&dropIds);
    if (version < kVersionTreeAttachments && !skipTreeRecord(file, version))
        return 0;
    if (version >= kVersionTreeAttachments && !skipTreeAttachments(file, version, this))
        return 0;
    GfxObjList dropped;
    int read = loadLabels(file, version, dropped);
    // Runs after a failed read too, so the labels read up to the failure are freed before the
    // result is returned.
    for (BaseObj* label : dropped)
        delete label;
    return read;
}

// Reads a shorter record: a legacy head and the two flags, then display, code, models, orders,
// icon and 3-D settings through the helpers that load() uses. Logics, knowledge, class name,
// profile, catalog and labels have no place in it. The values set at the start stand where the
// layout of the version has none, as with symbValue.
int EntRep::loadShort(FILE* file, int version)
{
    gui3d = Ent3dModel{};
    sim3d = Ent3dModel{};
    symbType = 1;
    symbValue = 0;
    int16_t enabled = 1;
    if (!EntScnRep::loadLegacy(file, version))
        return 0;
    if (loadNumbers(file, legacyFlag, enabled) != 2)
        return readFailure(file, "the flags of an entity");
    rec->setEnabled(enabled);
    if (!loadDisplay(file, version) || !loadCode(file, version)
        || !loadBehaviours<EntModlRep>(file, version, this, models, "models"))
        return 0;
    if (!orders.load(file, version) || !loadIcon(file, version) || !load3d(file, version))
        return 0;
    linkPending_ = true;
    return 1;
}

// ---------------------------------------------------------------------------------------
// The body of entity files and templates

namespace {

// A bearing as saved, within -pi to pi once rounded: one just below pi saved as "3.141593" would
// read back past pi and be saved next as "-3.141592", one turns away would not be met again.
double savedBearing(double bearing)
{
    // remainder() folds whole turns away: 7.0 comes out as 0.716815. Rounding can still push a
    // result over the edge, which the two tests below undo: -3.1415926 rounds to -3.141593, lies
    // below -pi, and is returned as 3.141592.
    const double saved = savedNumber(std::remainder(bearing, kTwoPi));
    if (saved > kPi)
        return savedNumber(saved - kTwoPi);
    if (saved < -kPi)
        return savedNumber(saved + kTwoPi);
    // A hair below zero saves as zero, not "-0.000000": the place it reads back at is due north.
    return saved == 0.0 ? 0.0 : saved;
}

} // namespace

// Writes the record and, for a unit, the number of members followed by a name line, a distance and
// bearing from the unit, and the body of each entity among them. Because places are relative, a
// unit read at another place takes its members along: one 30 and 40 away along the axes is saved
// at distance 50.
void EntRep::writeBody(FILE* file)
{
    save(file);
    if (!rec->isUnit())
        return;
    saveNumbers(file, members.nbElem());
    for (EntScnRep* member : members) {
        saveLine(file, member->name);
        const double here[2] = {rec->x(), rec->y()};
        const double dx = member->rec->x() - rec->x();
        const double dy = member->rec->y() - rec->y();
        // One that saves at no distance has the bearing of the unit's own place, as it reads back.
        const double distance = savedNumber(std::sqrt(dx * dx + dy * dy));
        const double bearing = distance == 0.0 ? 0.0 : bearingOf(here, member->rec->x(), member->rec->y());
        saveNumbers(file, distance, savedBearing(bearing));
        if (auto* entity = dynamic_cast<EntRep*>(member))
            entity->writeBody(file);
    }
}

// fixAfterLoad() runs once the record and its members are in, so nested members are fixed before
// their unit. Callers that just want to get past a record, such as bodyFits(), use readRecords()
// and skip this step.
int EntRep::readBody(FILE* file, int version, int depth, const WCoord* place)
{
    if (!readRecords(file, version, depth, place))
        return 0;
    fixAfterLoad();
    return 1;
}

int EntRep::readRecords(FILE* file, int version, int depth, const WCoord* place)
{
    // Bounds the recursion through readMember(), so that a deeply nested file cannot exhaust the
    // stack. The outermost record has depth 0, and depth kMaxRecordDepth is still read.
    if (depth > kMaxRecordDepth)
        return readFailure(file, "a unit nested less deeply");
    // The plan the entity had goes; the record's own plan is kept.
    if (plan)
        clearPlan();
    // The record's kind is its writer's: the entity read into keeps its own, and a unit checks
    // its members'.
    const int kind = type;
    if (!load(file, version))
        return 0;
    if (depth == 0)
        type = kind;
    // Has to come before the members, because readMember() works out their places from the x and y
    // of this unit.
    if (place)
        placeAt(place->x, place->y);
    if (!rec->isUnit())
        return 1;
    int32_t count = 0;
    if (!loadCount(file, "unit members", count))
        return 0;
    for (int i = 0; i < count; ++i)
        if (!readMember(file, version, i, depth + 1))
            return 0;
    // The unit holds the members the file carries: a name its record lists beyond them would
    // take the scenario's entity of that name, which a write would then carry as a copy.
    memberNames.resize(static_cast<size_t>(count));
    return 1;
}

// Reads one member in the sequence writeBody() uses: name, place, body. The unique_ptr owns the
// new entity until the scenario takes it, so each failure before that frees it. The caller passes
// a depth one greater than the unit's.
int EntRep::readMember(FILE* file, int version, int index, int depth)
{
    char memberName[kNameSize];
    double distance = 0.0;
    double bearing = 0.0;
    if (!loadName(file, memberName))
        return readFailure(file, "the name of a unit member");
    const long line = std::ftell(file);
    if (loadNumbers(file, distance, bearing) != 2 || !allFinite(distance, bearing) || distance < 0.0)
        return readFailure(file, "the place of a unit member: a distance of 0 or more and a bearing", line);
    // Placed as the values are saved, so that the member saves the place it was read at.
    distance = savedNumber(distance);
    bearing = savedBearing(bearing);
    auto member = std::make_unique<EntRep>(scenario, kEntityType);
    // Where the unit puts it, so that its own members are placed around it there.
    const WCoord placed = WCoord::moveBy(WCoord(WC_XYZ, rec->x(), rec->y(), 0.0), bearing, 0.0, distance);
    // Without a scenario the member has no place to live: its record is read past.
    member->readUnder = this;
    // With a scenario the member is read at its computed place and fixed up. Without one the
    // record is read for its form alone, as happens below the scratch entity of bodyFits().
    const bool read = scenario ? member->readBody(file, version, depth, &placed) : member->readRecords(file, version, depth);
    // Cleared before the result is looked at, so a failed read leaves no pointer to the unit
    // behind.
    member->readUnder = nullptr;
    if (!read)
        return 0;
    // A member of another kind would escape the scenario's check of entity names.
    if (member->type != kEntityType)
        return readFailure(file, "a unit member of the entity type");
    member->boxX = 100;
    // Stacks the boxes of the members in one column, 50 apart: the third, index 2, gets y = 200.
    member->boxY = static_cast<int16_t>(100 + 50 * index);
    if (scenario) {
        EntRep* added = member.release();
        scenario->addEntity(added, 1);
        // Put back where a member that is no unit was moved from as it joined.
        added->placeAt(placed.x, placed.y);
        // The name is taken from the entity after it has joined, since memberNames has to match
        // the name it bears in the scenario, not the one in the file.
        std::strcpy(memberName, added->name);
    }
    // load() may have filled the list from the record already. Such an entry is overwritten, and
    // members beyond the end of the list are appended.
    if (static_cast<size_t>(index) < memberNames.size())
        memberNames[static_cast<size_t>(index)] = memberName;
    else
        memberNames.emplace_back(memberName);
    return 1;
}

// ---------------------------------------------------------------------------------------
// Entity and command files

int EntRep::exportFile(const char* path)
{
    return writeExchangeFile(exchangePath(path, kEntityExtension), kEntityType,
                             [this](FILE* file) { writeBody(file); });
}

// Reads the body twice: bodyFits() tries it on a scratch entity and goes back to its start, then
// readBody() reads it into this one. A file that does not fit is therefore refused while the
// entity still has its old content.
int EntRep::importFile(const char* path)
{
    const std::string file = importPath(path, kEntityExtension);
    char buffer[BUFSIZ];
    FILE* in = openLentForReading(file.c_str(), buffer, sizeof buffer);
    if (!in)
        return 0;
    // A copy, because reading the body overwrites the name.
    const std::string formerName = name;
    int version = 0;
    int read = readFileHeader(in, file.c_str(), kEntityType, &version) && bodyFits(in, version);
    if (read) {
        // The readers append to the behaviour lists, so the old behaviours have to go before the
        // second read.
        clearBehaviours();
        // The body reads as it did into the fresh entity of bodyFits: without the old orders,
        // which the record's would join, and not a unit unless the record says so (older
        // records do not).
        orders.items.clean(-1);
        rec->setIsUnit(0);
        read = readBody(in, version);
    }
    std::fclose(in);
    if (!read)
        return 0;
    newId();
    // Comes after the read, which brought in the name held in the file, and settles which name the
    // entity keeps.
    takeFreeName(formerName.c_str());
    return 1;
}

bool EntRep::bodyFits(FILE* file, int version)
{
    const long start = std::ftell(file);
    // The scratch entity has no scenario, so members read under it are dropped and join nothing.
    EntRep scratch(nullptr, type);
    // Data left over after the body makes the file unfit just as a failed record does.
    if (!scratch.readRecords(file, version) || !readToEnd(file))
        return false;
    // Members would have to be added to the scenario, which a locked one does not allow, so the
    // unit is refused here before anything changes. A record without members passes.
    if (!scratch.memberNames.empty() && scenario && scenario->Base::locked) {
        guiLogPrintf("%s: the unit's members have no place in the locked scenario <%s>\n",
                     streamPlace(file, start).c_str(), scenario->name);
        return false;
    }
    // The caller reads the same body again from here, so a stream that cannot go back counts as
    // unfit.
    return std::fseek(file, start, SEEK_SET) == 0;
}

// The same trial for the legacy layout: the record has to read and the stream has to return to its
// start.
bool EntRep::legacyFits(FILE* file, int version)
{
    const long start = std::ftell(file);
    EntRep scratch(nullptr, type);
    return scratch.loadLegacy(file, version) && std::fseek(file, start, SEEK_SET) == 0;
}

void EntRep::takeFreeName(const char* formerName)
{
    // Without a scenario the entity goes back to its former name. Within one it keeps the name
    // just read, unless uniqueName() gives a different one.
    if (!scenario) {
        if (std::strcmp(name, formerName) != 0)
            copyName(formerName, 0);
    } else if (const char* free = scenario->uniqueName(this); std::strcmp(free, name) != 0) {
        copyName(free, 0);
    }
    labelLists();
}

int EntRep::exportCommands(const char* path)
{
    return writeExchangeFile(
        exchangePath(path, kCommandsExtension), kCommandsType,
        [this](FILE* file) {
            // The order list comes first and the events follow it. importCommands() relies on
            // this, as it checks each event against the orders read before it.
            orders.save(file);
            for (OrderRep* order : orders.items) {
                char orderName[kNameSize];
                // find() is handed a copy, so the name in the order stays as it is. An order
                // without an event writes nothing here.
                std::snprintf(orderName, sizeof orderName, "%s", order->name);
                if (EventCode* event = events.find(orderName))
                    events.writeEvent(event, file);
            }
        },
        "Warning", "Replace current File:\\n");
}

// Reads everything into a local order list and local events, and merges them once the whole file
// has passed its checks. Until then the orders and events of the entity stay untouched.
int EntRep::importCommands(const char* path)
{
    const std::string file = exchangePath(path, kCommandsExtension);
    char buffer[BUFSIZ];
    FILE* in = openLentForReading(file.c_str(), buffer, sizeof buffer);
    if (!in)
        return 0;
    int version = 0;
    OrderList read("EntRep::importCommands");
    std::vector<std::unique_ptr<EventCode>> callbacks;
    bool whole = readFileHeader(in, file.c_str(), kCommandsType, &version);
    if (whole && version < kVersionOrderList) {
        guiLogPrintf("%s: version %d holds no order list\n", file.c_str(), version);
        whole = false;
    }
    whole = whole && read.load(in, version);
    // The writer leaves out the orders without an event: at most one event per order follows.
    for (int i = 0; whole && i < read.count() && !onlySpaceLeft(in); ++i) {
        // Stored before it is read, so the vector owns the event even when reading fails. With
        // five orders and two events the loop ends after two; a sixth event would stay unread and
        // make readToEnd() refuse the file.
        callbacks.push_back(std::make_unique<EventCode>());
        whole = events.readEvent(callbacks.back().get(), in);
    }
    // An event follows its order: one that names no order of the file is not the writer's.
    for (size_t i = 0; whole && i < callbacks.size(); ++i)
        if (!followsAnOrder(read, callbacks[i]->name)) {
            guiLogPrintf("%s: the event <%s> follows no order of its name\n", file.c_str(), callbacks[i]->name);
            whole = false;
        }
    // Orders that nothing follows end with their line end: without it the file was cut.
    if (whole && callbacks.empty() && !endsInLineEnd(in)) {
        guiLogPrintf("%s: the orders are cut short\n", file.c_str());
        whole = false;
    }
    whole = whole && readToEnd(in);
    std::fclose(in);
    if (!whole)
        return 0;
    // An order whose name is already present takes the place of the old one, others are added.
    // Orders that the file does not name stay.
    for (OrderRep* order : read.items)
        if (!orders.replace(order->name, order))
            orders.add(order);
    // An order that replaced one of its name may be of another group: sorted as an added one is.
    orders.sort();
    // The orders now belong to the list of the entity, so the local list lets go of them without
    // deleting them.
    read.items.clean(MKEEP);
    for (std::unique_ptr<EventCode>& callback : callbacks) {
        // An event already present keeps its object and takes the new text; the swap leaves the
        // old text to be freed with callbacks. If the file holds two events of one name, the later
        // text wins.
        if (EventCode* mine = events.find(callback->name)) {
            std::swap(mine->text, callback->text);
        } else {
            events.append(callback.release());
        }
    }
    events.sort();
    newId();
    return 1;
}

// ---------------------------------------------------------------------------------------
// Templates

int EntRep::writeTemplate(const char* templateName)
{
    const std::string target = templateItemFile(database().templateName, kTemplatePrefix, templateName);
    if (target.empty())
        return 0;
    OwnFile out(target);
    // Becomes true through commit() alone, so a file that could not be opened and one that could
    // not be completed end in the same message and return 0.
    bool written = false;
    if (out.open()) {
        // A template starts with the bare version number, without the header of an exchange file,
        // and readTemplate() reads it that way.
        saveNumbers(out.file(), kFormatVersion);
        writeBody(out.file());
        written = out.commit();
    }
    if (!written)
        guiLogPrintf("%s\n", out.errorText().c_str());
    return written;
}

int EntRep::readTemplate(const char* templateName)
{
    const std::string source = templateItemFile(database().templateName, kTemplatePrefix, templateName);
    char buffer[BUFSIZ];
    FILE* in = source.empty() ? nullptr : openLentForReading(source.c_str(), buffer, sizeof buffer);
    if (!in)
        return 0;
    int version = 0;
    // A template written in a newer format than this program knows is refused before its body is
    // read.
    int read = loadNumbers(in, version) == 1 && version <= kFormatVersion;
    // Both layouts are tried on a scratch entity first, and && keeps the live entity out of it
    // when the trial fails.
    if (read)
        read = version >= kVersionEntityRecord ? bodyFits(in, version) && readBody(in, version)
                                               : legacyFits(in, version) && loadLegacy(in, version);
    // readBody() has already done this for current records; loadLegacy() is called directly, so
    // its result is fixed up here.
    if (read && version < kVersionEntityRecord)
        fixAfterLoad();
    std::fclose(in);
    if (!read) {
        guiLogPrintf("Cannot load the entity template <%s>\n", source.c_str());
        return 0;
    }
    // Follows the read because the record brings its own saved name, which the name of the
    // template replaces.
    rename(templateName, 1);
    relink();
    return 1;
}
