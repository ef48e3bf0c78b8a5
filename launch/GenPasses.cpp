/*
 * Holds the schedule of the generator calls as data and carries out one place of it at a time. A
 * writer names a place to runPlace, which looks up the matching row, asks the targets whether the
 * condition of a call holds, and hands the generator, the pass codes and the output file back to
 * them. The table is built on first use and is constant from then on, and nothing is remembered
 * between places. The order of text between places therefore follows the writer's own calls, while
 * within a row it follows the order of the calls listed there.
 */
#include "launch/GenPasses.h"

#include "codegen/GenShapes.h"

namespace {

using C = Callee;
using If = GenCondition;
using F = GenFile;
using P = GenPlace;

// A call that gives only its generator runs unconditionally, with the row's pass and no text after
// it. The -1 in entries such as {C::SqlDbList, If::SqlActive, -1, "\n"} is there just to reach the
// fourth field and still means the row's pass.
std::vector<PassRow> makeTable()
{
    // The CodeObjects row has pass 3 but calls HmiText twice, first with its own 117 and then with
    // 3, so the order of these two entries decides which output comes first. A number after the
    // calls, as the 48 of IntfPointTables, is the second pass; the rows that have one list
    // Scenarios alone.
    return {
        {F::Header, P::HeaderCompilerDefines, 45,
         {{C::SqlDbList}, {C::Networks}, {C::ViewerList}, {C::ClassList}, {C::HmiText, If::HmiNeeded},
          {C::BatchList, If::HasBatch}}},
        {F::Header, P::HeaderRuntimeIncludes, 0,
         {{C::Features, If::FeaturesNeeded}, {C::Sprites, If::HmiNeeded}, {C::ClassList}, {C::Networks},
          {C::ModelList}, {C::LogkList}, {C::KnowList}, {C::BatchList}, {C::Scenarios}}},
        {F::Header, P::HeaderTypedefs, 92, {{C::Networks}}},
        {F::Header, P::HeaderAfterTypedefs, 124, {{C::Networks}}},
        {F::Header, P::HeaderBeforeDeclarations, 118, {{C::HmiText, If::HmiNeeded}}},
        {F::Header, P::HeaderDeclarations, 1,
         {{C::HmiText, If::HmiNeeded}, {C::Hmi, If::HmiNeeded}, {C::ModelList}, {C::BatchList}, {C::SqlDbList}}},
        {F::Header, P::HeaderAfterScenario, 85, {{C::ClassList}}},
        {F::Header, P::PlayerMembers, 47, {{C::Scenarios}, {C::ClearGenNames}}},
        {F::Header, P::PlayerPublic, 81, {{C::Scenarios}}},
        {F::Header, P::EntityMembers, 27, {{C::Scenarios}, {C::ClearGenNames}}},
        {F::Header, P::EntityPublic, 82, {{C::Scenarios}}},
        {F::Header, P::HeaderAfterEntity, 1, {{C::ClassList}}},
        {F::Header, P::HeaderAfterPoints, 1,
         {{C::Scenarios}, {C::LogkList}, {C::KnowList}, {C::GraphList}, {C::PatternList}, {C::Networks}}},
        {F::Header, P::HeaderEnd, 108, {{C::HmiTextDropped, If::HmiNeeded}}},

        {F::Interface, P::IntfAfterInclude, 39, {{C::Features, If::FeaturesNeeded}, {C::Sprites, If::HmiNeeded}}},
        {F::Interface, P::IntfAfterPointers, 39, {{C::Ambassador}, {C::Stanag}, {C::ModelList}, {C::ViewerList}}},
        {F::Interface, P::IntfAfterPlugins, 2, {{C::SqlDbList}}},
        {F::Interface, P::IntfRoutineTable, 83, {{C::ClassList}}},
        {F::Interface, P::IntfRoutineFactory, 84, {{C::ClassList}}},
        {F::Interface, P::IntfHmi, 2, {{C::Hmi, If::HmiNeeded}}},
        {F::Interface, P::IntfHmiStubs, 104, {{C::Hmi, If::HmiNotNeeded}}},
        {F::Interface, P::IntfSpriteRows, 34, {{C::HmiText, If::HmiNeeded}}},
        {F::Interface, P::IntfSpriteFactory, 102, {{C::HmiText, If::HmiNeeded}}},
        {F::Interface, P::IntfAfterPoolSizes, 2, {{C::Features}, {C::Sprites}}},
        {F::Interface, P::IntfBatchTable, 74, {{C::BatchList}}},
        {F::Interface, P::IntfPatternTable, 90, {{C::PatternList}}},
        {F::Interface, P::IntfPointTables, 28, {{C::Scenarios}}, 48},
        {F::Interface, P::IntfObjects, 2,
         {{C::Scenarios}, {C::LogkList}, {C::KnowList}, {C::ModelList}, {C::GraphList}, {C::PatternList},
          {C::Networks}, {C::Navigation}, {C::BatchList}}},
        {F::Interface, P::PlayerPointTbl, 50, {{C::Scenarios}}},
        {F::Interface, P::UserData, 59, {{C::Scenarios}}},
        {F::Interface, P::EntityPointTbl, 30, {{C::Scenarios}}},
        {F::Interface, P::MatlMeshes, 43, {{C::Meshes}}},
        {F::Interface, P::ProxMeshes, 44, {{C::Meshes}}},
        {F::Interface, P::UserMeshes, 116, {{C::Meshes}}},
        {F::Interface, P::WindAreas, 106, {{C::Winds}}},
        {F::Interface, P::WindTubes, 107, {{C::Winds}}},

        {F::Code, P::CodeFirst, 45, {{C::ViewerList}}},
        {F::Code, P::CodeAfterInclude, 46, {{C::SqlDbList, If::SqlActive, -1, "\n"}, {C::ClassList}}},
        {F::Code, P::CodeIncludes, 0, {{C::Features, If::FeaturesNeeded}, {C::Sprites, If::HmiNeeded}, {C::ViewerList}}},
        {F::Code, P::CodeAfterMacros, 0, {{C::HmiText, If::HmiNeeded}}},
        {F::Code, P::CodeInterop, 40, {{C::Ambassador, If::HlaActive, -1, "\n"}, {C::Stanag, If::StanagActive, -1, "\n"}}},
        {F::Code, P::CodeMatlab, 56, {{C::ModelList, If::MatlabKinds, -1, "\n"}}},
        {F::Code, P::CodeAfterPlugins, 3, {{C::ClassList}}},
        {F::Code, P::CodeObjects, 3,
         {{C::Hmi, If::HmiNeeded}, {C::HmiText, If::HmiNeeded, 117}, {C::HmiText, If::HmiNeeded, 3}, {C::Scenarios},
          {C::LogkList}, {C::KnowList}, {C::ModelList}, {C::GraphList}, {C::PatternList}, {C::Networks},
          {C::BatchList}}},
        {F::Code, P::CodePointConditions, 31, {{C::Scenarios}}, 51},
        {F::Code, P::CodePointAccepts, 68, {{C::Scenarios}}, 69},
        {F::Code, P::CodeAfterFacts, 2, {{C::ClassList}}},
        {F::Code, P::CodeEnd, 109, {{C::HmiTextDropped, If::HmiNeeded}}},
    };
}

} // namespace

const std::vector<PassRow>& passTable()
{
    // A local static is initialized once, at the first call, so the reference returned stays valid
    // for later callers.
    static const std::vector<PassRow> table = makeTable();
    return table;
}

// The file field of a row is not consulted here, so the caller must pass the output file that the
// place belongs to.
void runPlace(GenTargets& targets, GenPlace place, FILE* out)
{
    for (const PassRow& row : passTable()) {
        // The scan goes on after a match: rows sharing a place would run in table order, and a
        // place without a row writes nothing.
        if (row.place != place)
            continue;
        for (const PassCall& call : row.calls) {
            // The condition is asked right before its own call, and a call left out loses its text
            // too. At CodeInterop with only StanagActive holding, Stanag runs with pass 40 and a
            // single "\n" follows.
            if (!targets.holds(call.condition))
                continue;
            // Zero is a real pass code, used by HeaderRuntimeIncludes for one, so only a negative
            // value falls back to the row's pass.
            targets.call(call.callee, out, call.pass >= 0 ? call.pass : row.pass, row.secondPass);
            genText(out, call.after);
        }
    }
}
