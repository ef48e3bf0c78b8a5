/*
 * Writes and reads the part of an entity's record that lies between its base data and its
 * behaviours: position, display state, unit membership, track, plan and handle. Saving uses one
 * current layout, while loading picks the fields by version, so a change to the saved order needs
 * a matching version branch in the loader. The load steps run in file order and stop at the first
 * failure, which leaves the fields read so far in the entity. Members are stored by name only and
 * are not linked here.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/TextStream.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"
#include "model/entities/EntScnRep.h"
#include "model/entities/HTrackRep.h"
#include "model/scenario/PlanDef.h"

namespace {

// Radians per degree, for the headings of files older than kVersionEntityCore.
constexpr float kDegree = 0.017453292519943295f;
constexpr int kWriterWord = 1;
constexpr int kLongestOldTrack = 50000;

} // namespace

void HTrackRep::save(FILE* file) const
{
    saveNumbers(file, on, style, length);
}

// Returns 0 on a short read. Otherwise the track is marked for refresh and its counter restarts,
// as neither is in the record.
int HTrackRep::load(FILE* file, int version)
{
    if (loadNumbers(file, on, style, length) != 3)
        return readFailure(file, "the track settings");
    // A track of length 0 is switched off, whatever its stored flag says.
    if (length == 0)
        on = 0;
    // Applies to old files only: a stored length of 60000 or -60000 resets the whole track, while
    // exactly 50000 is kept.
    if (version < kVersionTrackLength && on && std::abs(length) > kLongestOldTrack) {
        on = 0;
        style = 0;
        length = 0;
    }
    refresh = 1;
    counter = 0;
    return 1;
}

void EntScnRep::save(FILE* file)
{
    Base::save(file);
    saveNumbers(file, rec->x(), rec->y(), rec->z(), rec->heading(), rec->speed());
    saveNumbers(file, int32_t{rec->geoValid()}, rec->lat(), rec->lon(), rec->alt());
    // The leading word carries no state: loadState reads it into a local and drops it.
    saveNumbers(file, kWriterWord, int32_t{rec->shown()}, int32_t{rec->clamped()}, int32_t{moveMembers});
    saveNumbers(file, int32_t{rec->isUnit()}, int32_t{rec->unitId()}, int32_t{rec->unitKind()}, rec->color());
    saveMemberNames(file);
    // A track that is switched off is written as flag 0, so its style and length do not survive a
    // save and load.
    if (track && track->on) {
        saveNumbers(file, 1);
        track->save(file);
    } else {
        saveNumbers(file, 0);
    }
    if (plan && plan->count() > 0) {
        saveNumbers(file, 1);
        plan->save(file);
    } else {
        saveNumbers(file, 0);
    }
    saveNumbers(file, int32_t{handleLen}, handleAngle);
}

// Writes the count, then one name per line, the form loadUnit reads back.
void EntScnRep::saveMemberNames(FILE* file) const
{
    // Names that fixAfterLoad could not resolve yet are written back as they were read.
    if (members.nbElem() == 0 && !memberNames.empty()) {
        saveNumbers(file, static_cast<int32_t>(memberNames.size()));
        for (const std::string& memberName : memberNames)
            saveLine(file, memberName.c_str());
        return;
    }
    saveNumbers(file, members.nbElem());
    for (EntScnRep* member : members)
        saveLine(file, member->name);
}

int EntScnRep::load(FILE* file, int version)
{
    if (!Base::load(file, version))
        return 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    float heading = 0.0f;
    float speed = 0.0f;
    // The place is taken before reading so that a failure is reported at the start of the line,
    // not where parsing stopped.
    const long line = std::ftell(file);
    // Older records have no speed on this line; it then stays 0.
    const bool whole = version >= kVersionEntityCore ? loadNumbers(file, x, y, z, heading, speed) == 5
                                                     : loadNumbers(file, x, y, z, heading) == 4;
    if (!whole || !allFinite(x, y, z, heading, speed))
        return readFailure(file, "the position line of an entity in finite numbers", line);
    // Old headings are in degrees: 90 becomes about 1.5708.
    if (version < kVersionEntityCore)
        heading *= kDegree;
    rec->setX(x);
    rec->setY(y);
    rec->setZ(z);
    rec->setHeading(heading);
    rec->setSpeed(speed);
    // Defaults for fields that older versions lack. They must be set before the load steps below,
    // which return early or skip fields by version.
    rec->setShown(1);
    rec->setClamped(0);
    rec->setMark(0);
    rec->setGeoValid(0);
    rec->setFree(0);
    rec->setColor(0);
    return loadState(file, version) && loadUnit(file, version) && loadTrackAndPlan(file, version)
           && loadHandle(file, version);
}

int EntScnRep::loadState(FILE* file, int version)
{
    if (version >= kVersionEntityGeodetic) {
        int16_t geoValid = 0;
        float lat = 0.0f;
        float lon = 0.0f;
        float alt = 0.0f;
        const long line = std::ftell(file);
        if (loadNumbers(file, geoValid, lat, lon, alt) != 4 || !allFinite(lat, lon, alt))
            return readFailure(file, "the geodetic line of an entity in finite numbers", line);
        rec->setGeoValid(geoValid);
        rec->setLat(lat);
        rec->setLon(lon);
        rec->setAlt(alt);
    }
    if (version < kVersionEntityWord)
        return 1;
    int32_t word = 0;
    // Starting from the record's values lets a version without these fields write them back
    // unchanged below.
    int16_t shown = rec->shown();
    int16_t clamped = rec->clamped();
    int read = 0;
    int wanted = 1;
    if (version < kVersionEntityShown) {
        read = loadNumbers(file, word);
    } else if (version < kVersionEntityClamped) {
        read = loadNumbers(file, word, shown);
        wanted = 2;
    } else if (version < kVersionEntityMoveMembers) {
        read = loadNumbers(file, word, shown, clamped);
        wanted = 3;
    } else {
        read = loadNumbers(file, word, shown, clamped, moveMembers);
        wanted = 4;
    }
    if (read != wanted)
        return readFailure(file, "the state line of an entity");
    rec->setShown(shown);
    rec->setClamped(clamped);
    return 1;
}

int EntScnRep::loadUnit(FILE* file, int version)
{
    if (version < kVersionEntityUnit)
        return 1;
    // The old membership goes first, so that the names read next are not mixed with members from
    // before the load.
    dropMembers();
    memberNames.clear();
    unit = nullptr;
    int16_t isUnit = 0;
    int16_t unitId = 0;
    int16_t unitKind = 0;
    int32_t color = 0;
    bool whole = version >= kVersionEntityUnitColour ? loadNumbers(file, isUnit, unitId, unitKind, color) == 4
                                                     : loadNumbers(file, isUnit, unitId, unitKind) == 3;
    if (!whole)
        return readFailure(file, "the unit line of an entity");
    rec->setIsUnit(isUnit);
    rec->setUnitId(unitId);
    rec->setUnitKind(unitKind);
    if (version >= kVersionEntityUnitColour)
        rec->setColor(color);
    int32_t count = 0;
    if (!loadCount(file, "unit members", count))
        return 0;
    // Room for as many names as the bytes already read in can hold, each two at least: a
    // count the file does not bear out asks for no more.
    memberNames.reserve(static_cast<size_t>(std::min<long>(count, text_stream::bufferedBytes(file) / 2)));
    for (int i = 0; i < count; ++i) {
        char memberName[kNameSize];
        if (!loadName(file, memberName))
            return readFailure(file, "the name of a unit member");
        memberNames.emplace_back(memberName);
    }
    return 1;
}

int EntScnRep::loadTrackAndPlan(FILE* file, int version)
{
    if (plan)
        clearPlan();
    if (version < kVersionEntityTrack)
        return 1;
    // The flag starts at 1 because versions from kVersionEntityTrack up to kVersionEntityTrackFlag
    // store a track without a flag in front.
    int32_t flag = 1;
    if (version >= kVersionEntityTrackFlag && loadNumbers(file, flag) != 1)
        return readFailure(file, "the track flag of an entity");
    delete track;
    track = nullptr;
    if (flag) {
        // The new track is attached before it is read, so after a failed read the entity still
        // holds it and it is not leaked.
        track = new HTrackRep;
        if (!track->load(file, version))
            return 0;
    }
    if (version < kVersionEntityPlan)
        return 1;
    if (loadNumbers(file, flag) != 1)
        return readFailure(file, "the plan flag of an entity");
    if (!flag)
        return 1;
    // A plan object still present after clearPlan is reused; otherwise one is made for this
    // entity.
    if (!plan)
        plan = new PlanDef(this);
    return plan->load(file, version);
}

int EntScnRep::loadHandle(FILE* file, int version)
{
    // Records older than the handle line leave the entity's present handle values as they are.
    if (version >= kVersionEntityHandle && loadNumbers(file, handleLen, handleAngle) != 2)
        return readFailure(file, "the handle line of an entity");
    return 1;
}

// Versions before kVersionEntityRecord count as success with nothing read from the file.
int EntScnRep::loadLegacy(FILE* file, int version)
{
    return version < kVersionEntityRecord || load(file, version);
}
