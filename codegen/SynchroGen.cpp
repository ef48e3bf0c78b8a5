// The synchro and splitter generators: the logic's classes "<L>_SynDef" (an input table, a
// condition and a counting function per synchro) and "<L>_SplDef" (nothing but its class).

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/CodeText.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/SyncRep.h"

namespace {

// Each entry pairs a function's opening with the pass that fills it from the synchros. The closing
// return of cond() is reached only when no synchro has the id in sel_func.
constexpr Dispatcher kSynchroDispatchers[] = {
    {"void %s::init(int _phase, MData* _mdata)\n{\n  Qx_SREngine& sre = qx_rtc->srEngine();\n\n", 25, ""},
    {"int %s::cond()\n{\n", 23, "  return false;\n"},
    {"int %s::tic()\n{\n", 24, "  return DONE;\n"}};

const ItemClass kSynchros{
    .suffix = "SynDef",
    .word = "Synchro",
    .table = "synchro_tbl",
    .members = "\tint sel_func;\n\n\tvoid init(int, MData*);\n\tint cond();\n\tint tic();\n  public: \n",
    .accessors = "\t%s_Lgk*   logk();\n\tScenario* scen();\n\tEntity*   ent();\n\tPlayer*   ply();\n",
    .padded = false,
    .tablePass = 22,
    .dispatchers = kSynchroDispatchers,
    .constructorPass = 110,
};

// Has no dispatchers, so a splitter adds no function bodies through this description.
const ItemClass kSplitters{
    .suffix = "SplDef",
    .word = "Splitter",
    .table = "splitter_tbl",
    .members = "\t int sel_func;\n  public: \n",
    .accessors = "\t %s_Lgk*   logk();\n\t Scenario* scen();\n\t Entity*   ent();\n\t Player*   ply();\n",
    .padded = false,
    .tablePass = 18,
    .dispatchers = {},
};

} // namespace

void SyncRep::generate(FILE* out, int pass)
{
    const int inputCount = inputs.nbElem();
    // A synchro without inputs is left out of every pass alike, so no zero-length table is
    // declared and no call refers to a function that was not written.
    if (inputCount == 0)
        return;
    const FunctionName function{folder, name};
    // A lambda, so the class name is built only in passes 2 and 3, which need it.
    const auto cls = [this] { return itemClassName(kSynchros, strToIdentStem(ownerLogic ? ownerLogic->name : "")); };
    switch (pass) {
    case 1:
        genf(out, "    SyncIOTbl %s_io[%d];\n", function, inputCount);
        genf(out, "    int %s();\n", function);
        genf(out, "    int %s_tic();\n", function);
        break;
    case 110: {
        genf(out, "  if (id == %d) {\n", id);
        int i = 0;
        // The table keeps the order of the inputs: entry i holds the type and id of input i, with
        // its count at zero.
        for (BaseObj* input : inputs) {
            genf(out, "     %s_io[%d].input = 0;\n", function, i);
            genf(out, "     %s_io[%d].type = %d;\n", function, i, input->type);
            genf(out, "     %s_io[%d].id = %d;\n", function, i, input->id);
            ++i;
        }
        genText(out, "  }\n");
        break;
    }
    case 25:
        genf(out, "  if (sel_func == %d) {\n", id);
        // Only the counts are cleared; type and id stay as pass 110 set them.
        genf(out, "     for (int i=0; i<%d; i++) %s_io[i].input = 0;\n", inputCount, function);
        genText(out, "  }\n");
        break;
    case 23:
        genf(out, "  if (sel_func == %d) return %s();\n", id, function);
        break;
    case 24:
        genf(out, "  if (sel_func == %d) %s_tic();\n", id, function);
        break;
    case 2:
        genText(out, kBodyBanner);
        genf(out, "int %s::%s()\n{\n", cls(), function);
        genf(out, "  for (int i=0; i<%d; i++) {\n", inputCount);
        // The condition holds once every entry with an id above -1 has been counted. With ids 5
        // and 7 and counts 2 and 0 it is false; with ids 5 and -1 and the same counts it is true.
        genf(out, "\t  if (%s_io[i].id > -1 && %s_io[i].input == 0) return false;\n", function, function);
        genText(out, "  }\n  return true;\n}\n\n");
        break;
    case 3:
        genText(out, kBodyBanner);
        genf(out, "int %s::%s_tic()\n{\n", cls(), function);
        genf(out, "  for (int i=0; i<%d; i++) {\n", inputCount);
        // Counts the first entry whose type and id both match iotbl and returns 1 at once, so
        // later entries with the same pair are not counted. Without a match it returns 0.
        genf(out, "\t  if (%s_io[i].type == iotbl.type && %s_io[i].id == iotbl.id) {\n", function, function);
        genf(out, "\t\t%s_io[i].input++;\n", function);
        genText(out, "\t\treturn 1;\n\t  }\n  }\n  return 0;\n}\n\n");
        break;
    default:
        break;
    }
}

void SyncList::generate(FILE* out, int code, LogkRep* owner)
{
    // The points are written before the class generator runs, which happens for every pass.
    if (isPointPass(code))
        generatePoints(out, code, items);
    generateItemClass(out, code, kSynchros, strToIdentStem(owner->name), items);
}

void SplitList::generate(FILE* out, int code, LogkRep* owner)
{
    if (isPointPass(code))  // a splitter has an entry point only
        for (BaseObj* splitter : items)
            if (PointRep* entry = splitter->getPoint(kEntryPoint))
                entry->generate(out, code);
    // The class name comes from the owner's name, so the owner must not be null even when the list
    // is empty.
    generateItemClass(out, code, kSplitters, strToIdentStem(owner->name), items);
}
