// The watcher generator: the logic's one class "<L>_WchDef" with a condition function per
// watcher, written only while the database enables watchers.

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/Str.h"
#include "database/Database.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/WatchRep.h"

namespace {

const ItemClass kWatchers{"WchDef", "Watcher", "watcher_tbl", "\t int  sel_func;\n\t int  cond();\n  public: \n",
                          "    %s_Lgk*   logk();\n\t Scenario* scen();\n\t Entity*   ent();\n\t Player*   ply();\n",
                          false};

bool watchersEnabled()
{
    return database().options.watchers != 0;
}

} // namespace

void WatchRep::generate(FILE* out, int pass)
{
    const char* function = strAdd(itemFunction(folder, name), "Cond");
    if (pass == 1) {
        genf(out, "    int %s();\n", function);
    } else if (pass == 72) {
        genf(out, "  if (sel_func == %d) return %s();\n", id, function);
    } else if (pass == 3) {
        const char* logic = ownerLogic ? ownerLogic->name : "";
        genText(out, kBodyBanner);
        genf(out, "int %s::%s()\n{\n", itemClassName(kWatchers, logic), function);
        writeGroupCast(out, logic, folder, true);
        writeUserCode(out, getCode2());
        genText(out, "}\n\n");
    }
}

void WatchList::generate(FILE* out, int code, LogkRep* owner)
{
    const char* logic = owner->name;
    const char* cls = itemClassName(kWatchers, logic);
    const bool enabled = watchersEnabled();
    switch (code) {
    case 1:
        if (!enabled)
            break;
        writeItemClassHead(out, kWatchers, logic);
        items.generate(out, 1);
        writeItemClassEnd(out, cls, logic, kWatchers.padded);
        break;
    case 71:
        writeItemTableHead(out, kWatchers, logic);
        if (enabled)
            for (BaseObj* watcher : items)
                writeItemRow(out, watcher->id, watcher->name, watcher->folder);
        genText(out, kItemTableEnd);
        break;
    case 2:
        if (!enabled) {
            genText(out, kBodyBanner);
            genf(out, "Qx_Watcher* %s_Lgk::createWatcher(int id)\n{\n", logic);
            genText(out, kFactoryEnd);
            genText(out, "}\n\n");
            break;
        }
        writeItemFactory(out, kWatchers, logic);
        writeDispatcherHead(out, "int %s::cond()\n", cls);
        items.generate(out, 72);
        writeDispatcherEnd(out, "  return false;\n");
        items.generate(out, 2);
        break;
    case 3:
        if (enabled)
            items.generate(out, 3);
        break;
    default:
        break;
    }
}
