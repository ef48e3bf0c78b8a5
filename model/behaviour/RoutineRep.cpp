/*
 * Stores a routine's record together with the parameter interface derived from its data text.
 * Saving rebuilds that interface before writing it, and loading reads it and then rebuilds it from
 * the data just read, so the text rules and the interface follows. The routine owns the interface,
 * which is null while the text declares no parameter, so each use tests it first. The fields go
 * out and come back in one fixed order, so save and load must change together.
 */
#include "model/behaviour/RoutineRep.h"

#include "core/Array.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/ObjectRecord.h"
#include "database/UsrInterface.h"

namespace {

constexpr float kRoutinePeriod = 30.0f;

} // namespace

RoutineRep::RoutineRep(const char* routineName, RoutineList* owner)
    : Root(kType, routineName), CycleRate(kRoutinePeriod), list(owner)
{
    cycleAt = 1;
}

RoutineRep::~RoutineRep() = default;

const char* RoutineRep::defaultCode()
{
    return "// call: number of iterations. Starts at 1\n"
           "// change: true after each interface update.\n"
           "// coords: WCoord& routine coordinates on Terrain.\n"
           "// chrono.time(\"activate\") is available.\n"
           "\n"
           "// This call moves the entity, with its current speed,// (unless another one specified on parameter) \n"
           "// towards the point coordinates, until it is reached \n"
           "if (reachedPos(speed)) {  // entity does not stop, use moveToPos() otherwise\n"
           "   // add your code here...  \n"
           "} \n"
           "return AGAIN; // or DONE to jump to the next plan's point \n";
}

const char* RoutineRep::defaultData()
{
    return "// Declare here your data (for the interface)\n"
           "// All parameters are private to the Routine.\n"
           "// To define Interface (public), add //&& LBL[...\n"
           "\n"
           "   float speed;  //&&  DEF[] UNIT[m/s]\n"
           "   // add your declarations here...\n";
}

void RoutineRep::clear()
{
    Root::clear();
    interface.reset();
}

void RoutineRep::save(FILE* file)
{
    Root::save(file);
    CycleRate::save(file);
    code.save(file);
    data.save(file);
    description.save(file);
    // Must run before the flag is written: the flag and the interface then match the data text as
    // it is now, not as it was at the last build.
    rebuildInterface();
    saveNumbers(file, interface ? 1 : 0);
    if (interface)
        interface->save(file);
}

int RoutineRep::load(FILE* file, int version)
{
    if (!Root::load(file, version))
        return 0;
    // The type decides what the interface takes the routine for.
    if (type != kType)
        return recordBroken(name, "the type of a routine");
    // The interface's class of the routine is written as a string token of its name, which must
    // read back as the name.
    if (!keptByStringToken(name))
        return recordBroken(name, "a routine name that a string token keeps");
    if (!CycleRate::load(file, version))
        return recordBroken(name, "the rate of a routine");
    if (!code.load(file, version) || !data.load(file, version))
        return recordBroken(name, "the code and the data of a routine");
    // Older records hold no description. The version test skips the read for them, as it would
    // otherwise swallow the interface flag that follows.
    if (version >= kVersionRoutineDescription && !description.load(file, version))
        return recordBroken(name, "the description of a routine");
    int hasInterface = 0;
    if (loadNumbers(file, hasInterface) != 1)
        return recordBroken(name, "the interface flag of a routine");
    interface.reset();
    if (hasInterface) {
        interface = std::make_unique<UsrInterface>(this, name);
        if (!interface->load(file, version))
            return 0;
        // May drop the interface again although the flag was 1, when the data text just read
        // yields no parameter.
        rebuildInterface();
    }
    return 1;
}

int RoutineRep::rename(const char* text, int)
{
    Root::setName(text);
    if (interface) {
        // Taken from name after setName has run, so the interface carries what the routine really
        // stored.
        setField(interface->name, name);
        interface->update(this);
    }
    return 1;
}

void RoutineRep::rebuildInterface()
{
    if (!interface)
        interface = std::make_unique<UsrInterface>(this, name);
    interface->build(this);
    // The first set alone decides. Its items are looked at after the count of sets, since without
    // a set there is no element 0.
    if (interface->sets.nbElem() == 0 || interface->sets[0]->items.nbElem() == 0)
        interface.reset();
}

void RoutineRep::copyTo(Root* other)
{
    Root::copyTo(other);
    auto* copy = dynamic_cast<RoutineRep*>(other);
    // A target of another type has received the Root fields by now and gets nothing more.
    if (!copy)
        return;
    CycleRate::copyTo(*copy);
    code.copyTo(&copy->code);
    data.copyTo(&copy->data);
    description.copyTo(&copy->description);
    copy->list = list;
    copy->interface.reset(interface ? interface->clone() : nullptr);
    // The clone must refer to the routine that now owns it, not to the one it was cloned from.
    if (copy->interface)
        copy->interface->object = copy;
}

int RoutineRep::findText(const char* search, const char* replacement, int replace, KArray<Root>* result)
{
    // Both sections are processed even when the first has hits; the description is not searched.
    int hits = code.replace(search, replacement, replace) + data.replace(search, replacement, replace);
    if (hits && result)
        result->addElem(this, UNIQ);
    return hits;
}

void RoutineRep::closeEditor()
{
    if (interface)
        interface->closeWin();
}
