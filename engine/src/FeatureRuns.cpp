/*
 * Turns the feature parts of a scenario definition into managers of the run: each part goes
 * through a manager from the factory, which is kept if it could read its bytes, and the build
 * comes last.
 */
#include "FeatureRuns.h"

#include <cstdio>
#include <string>

#include "EngineLog.h"
#include "engine/qx_db.h"
#include "engine/qx_world.h"

// A simulation without feature plug-ins has neither factory nor build of its own.
__attribute__((weak)) FeatureMgr* createFeature(char*)
{
    return nullptr;
}

__attribute__((weak)) void Qx_Features::build() {}

namespace brx_engine {

namespace {

enum class PartRead { Read, NoPlugIn, Broken };

// The part's manager, made under its name and filled from the part's bytes alone, into managers.
PartRead readPart(const FeaturePart& part, Qx_FeatureMgrs& managers)
{
    // The factory takes a writable text, so it gets a copy of the name.
    std::string name = part.manager;
    FeatureMgr* manager = createFeature(name.data());
    if (!manager)
        return PartRead::NoPlugIn;
    // The stream reads the part's bytes in place, without a copy; a null stream counts as Broken,
    // like a reader that fails.
    FILE* in = fmemopen(const_cast<char*>(part.bytes.data()), part.bytes.size(), "r");
    const bool read = in && manager->readRuntime(in);
    if (in)
        std::fclose(in);
    // A failed manager may be half filled, so it is deleted before it could reach the list.
    if (!read) {
        delete manager;
        return PartRead::Broken;
    }
    managers.addList(manager);
    return PartRead::Read;
}

} // namespace

void readFeatures(Qx_Features& into, const ScnRep& design)
{
    const std::string scenario = std::string(" in scenario <") + design.name + ">";
    for (const FeaturePart& part : design.featureParts) {
        const std::string manager = "<" + part.manager + ">";
        switch (readPart(part, *into.db)) {
        case PartRead::Read: break;
        case PartRead::NoPlugIn:
            logLine("The simulation has no feature plug-in " + manager + ": its features" + scenario + " are not read");
            break;
        case PartRead::Broken:
            logLine("The features of " + manager + scenario + " cannot be read: they are left out");
            break;
        }
    }
    if (!design.featuresUnread.empty())
        logLine("The features" + scenario + " are not read whole: " + design.featuresUnread);
    // Runs whatever became of the parts, since it has to see which managers they left.
    into.build();
}

} // namespace brx_engine
