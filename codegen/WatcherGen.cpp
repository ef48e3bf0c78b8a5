// The watcher generator: the logic's one class "<L>_WchDef" with a condition function per
// watcher, written only while the database enables watchers.

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "database/Database.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/WatchRep.h"

namespace {

// The number 72 ties this row to WatchRep::generate, which writes a watcher's sel_func test in
// that pass; when no test matches, cond() ends at return false.
constexpr Dispatcher kWatcherDispatchers[] = {{"int %s::cond()\n{\n", 72, "  return false;\n"}};

const ItemClass kWatchers{
    .suffix = "WchDef",
    .word = "Watcher",
    .table = "watcher_tbl",
    .members = "\t int  sel_func;\n\t int  cond();\n  public: \n",
    .accessors = "    %s_Lgk*   logk();\n\t Scenario* scen();\n\t Entity*   ent();\n\t Player*   ply();\n",
    .padded = false,
    .tablePass = 71,
    .dispatchers = kWatcherDispatchers,
};

bool watchersEnabled()
{
    return database().options.watchers != 0;
}

} // namespace

void WatchRep::generate(FILE* out, int pass)
{
    if (pass != 1 && pass != 72 && pass != 3)
        return;
    // Declaration, dispatch line and definition take the function name from this one expression,
    // so the three passes agree on it.
    const char* function = strAdd(itemFunction(folder, name), "Cond");
    if (pass == 1) {
        genf(out, "    int %s();\n", function);
    } else if (pass == 72) {
        // A watcher with id 4 is reached when sel_func is 4. Ids must differ within a logic, since
        // the first matching line returns.
        genf(out, "  if (sel_func == %d) return %s();\n", id, function);
    } else if (pass == 3) {
        const char* logic = strToIdentStem(ownerLogic ? ownerLogic->name : "");
        genText(out, kBodyBanner);
        genf(out, "int %s::%s()\n{\n", itemClassName(kWatchers, logic), function);
        writeGroupCast(out, logic, folder, true);
        writeUserCode(out, getCode2());
        genText(out, "}\n\n");
    }
}

void WatchList::generate(FILE* out, int code, LogkRep* owner)
{
    const char* logic = strToIdentStem(owner->name);
    // Disabled watchers leave two passes with output, the table pass and pass 2; the passes that
    // would declare and define the class write nothing.
    if (watchersEnabled()) {
        generateItemClass(out, code, kWatchers, logic, items);
    } else if (code == kWatchers.tablePass) {  // an empty table and a factory that makes none
        writeItemTableHead(out, kWatchers, logic);
        genText(out, kItemTableEnd);
    } else if (code == 2) {
        writeFactory(out, poolPrintf("Qx_Watcher* %s_Lgk::createWatcher(int id)", logic), [] {});
    }
}
