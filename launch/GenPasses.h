#pragma once

// The table of the generation passes: at which place of which output file which generators are
// called with which pass code, and under which condition. The source writers walk it at each of
// their places; the targets (GenTargets) carry the calls out.

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

enum class GenFile { None, Header, Interface, Code };

// The generators the driver calls.
enum class Callee {
    // Preparation, before any file.
    CountFeatures,
    CountSprites,
    MarkModels,
    MarkRoads,
    SortClasses,
    // The writers of the object kinds.
    SqlDbList,
    Networks,
    ViewerList,
    ClassList,
    HmiText,         // HmiSprites::genCode, its text written
    HmiTextDropped,  // HmiSprites::genCode, its text dropped
    BatchList,
    Features,        // genFeatures
    Sprites,         // genSprites
    ModelList,
    LogkList,
    KnowList,
    Scenarios,       // ScnRep::generate of every scenario
    Hmi,             // Database::genHmi
    GraphList,
    PatternList,
    Ambassador,      // FedList::genAmbassador
    Stanag,          // StnMsgList::genStanag4586
    Navigation,
    Meshes,          // the mesh list of every scenario
    Winds,           // the wind list of every scenario
    ClearGenNames,
    // After the sources.
    MatlabScripts,   // Database::compileMFiles
    GlStudioBuilds,  // GlStRep::buildApp of every GL Studio component
};

enum class GenCondition {
    Always,
    HmiNeeded,
    HmiNotNeeded,
    HasBatch,
    FeaturesNeeded,
    HlaActive,
    StanagActive,
    SqlActive,
    MatlabKinds,
    KdRti,
    MapDrawing,
    SocketsConnect,
    StandaloneScenario,
    OpenGlView,
};

// The places of the writers, one per row of the table.
enum class GenPlace {
    HeaderCompilerDefines,
    HeaderRuntimeIncludes,
    HeaderTypedefs,
    HeaderAfterTypedefs,
    HeaderBeforeDeclarations,
    HeaderDeclarations,
    HeaderAfterScenario,
    PlayerMembers,
    PlayerPublic,
    EntityMembers,
    EntityPublic,
    HeaderAfterEntity,
    HeaderAfterPoints,
    HeaderEnd,
    IntfAfterInclude,
    IntfAfterPointers,
    IntfAfterPlugins,
    IntfRoutineTable,
    IntfRoutineFactory,
    IntfHmi,
    IntfHmiStubs,
    IntfSpriteRows,
    IntfSpriteFactory,
    IntfAfterPoolSizes,
    IntfBatchTable,
    IntfPatternTable,
    IntfPointTables,
    IntfObjects,
    PlayerPointTbl,
    UserData,
    EntityPointTbl,
    MatlMeshes,
    ProxMeshes,
    UserMeshes,
    WindAreas,
    WindTubes,
    CodeFirst,
    CodeAfterInclude,
    CodeIncludes,
    CodeAfterMacros,
    CodeInterop,
    CodeMatlab,
    CodeAfterPlugins,
    CodeObjects,
    CodePointConditions,
    CodePointAccepts,
    CodeAfterFacts,
    CodeEnd,
};

// One call of a row: the generator, its condition, the pass when it is not the row's, and a
// text written after the call.
struct PassCall {
    Callee callee;
    GenCondition condition = GenCondition::Always;
    int pass = -1;
    const char* after = nullptr;
};

struct PassRow {
    GenFile file;
    GenPlace place;
    int pass;
    std::vector<PassCall> calls;
    int secondPass = -1;  // the scenarios take the second pass right after the first, each
};

// The rows in the order of the output files.
const std::vector<PassRow>& passTable();

// What the passes call and the conditions they test; the driver's are those of the database,
// a test records them.
class GenTargets {
public:
    virtual ~GenTargets() = default;
    // Calls the generator with the pass (and, for the scenarios, each one with both passes).
    virtual void call(Callee callee, FILE* out, int pass, int secondPass) = 0;
    virtual bool holds(GenCondition condition) = 0;
    // The code insight reads the header just written.
    virtual void parseHeader(const char* path) = 0;
    // The pooled texts are released at the end of a run.
    virtual void freeTexts() = 0;
};

// Walks the rows of the place: each call whose condition holds, then its text.
void runPlace(GenTargets& targets, GenPlace place, FILE* out);
