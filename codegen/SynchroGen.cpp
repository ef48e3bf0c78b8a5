// The synchro and splitter generators: the logic's classes "<L>_SynDef" (an input table, a
// condition and a counting function per synchro) and "<L>_SplDef" (nothing but its class).

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/SyncRep.h"

namespace {

const ItemClass kSynchros{"SynDef", "Synchro", "synchro_tbl",
                          "\tint sel_func;\n\n\tvoid init(int, MData*);\n\tint cond();\n\tint tic();\n  public: \n",
                          "\t%s_Lgk*   logk();\n\tScenario* scen();\n\tEntity*   ent();\n\tPlayer*   ply();\n",
                          false};

const ItemClass kSplitters{"SplDef", "Splitter", "splitter_tbl", "\t int sel_func;\n  public: \n",
                           "\t %s_Lgk*   logk();\n\t Scenario* scen();\n\t Entity*   ent();\n\t Player*   ply();\n",
                           false};

void writeRows(FILE* out, GfxObjList& items)
{
    for (BaseObj* item : items)
        writeItemRow(out, item->id, item->name, item->folder);
    genText(out, kItemTableEnd);
}

} // namespace

void SyncRep::generate(FILE* out, int pass)
{
    const int inputCount = inputs.nbElem();
    if (inputCount == 0)
        return;
    const char* function = itemFunction(folder, name);
    const char* cls = itemClassName(kSynchros, ownerLogic ? ownerLogic->name : "");
    switch (pass) {
    case 1:
        genf(out, "    SyncIOTbl %s_io[%d];\n", function, inputCount);
        genf(out, "    int %s();\n", function);
        genf(out, "    int %s_tic();\n", function);
        break;
    case 110: {
        genf(out, "  if (id == %d) {\n", id);
        int i = 0;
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
        genf(out, "int %s::%s()\n{\n", cls, function);
        genf(out, "  for (int i=0; i<%d; i++) {\n", inputCount);
        genf(out, "\t  if (%s_io[i].id > -1 && %s_io[i].input == 0) return false;\n", function, function);
        genText(out, "  }\n  return true;\n}\n\n");
        break;
    case 3:
        genText(out, kBodyBanner);
        genf(out, "int %s::%s_tic()\n{\n", cls, function);
        genf(out, "  for (int i=0; i<%d; i++) {\n", inputCount);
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
    const char* logic = owner->name;
    const char* cls = itemClassName(kSynchros, logic);
    if (isPointPass(code))
        generatePoints(out, code, items);
    switch (code) {
    case 1:
        writeItemClassHead(out, kSynchros, logic);
        items.generate(out, 1);
        writeItemClassEnd(out, cls, logic, kSynchros.padded);
        break;
    case 22:
        writeItemTableHead(out, kSynchros, logic);
        writeRows(out, items);
        break;
    case 2:
        genText(out, kBodyBanner);
        genf(out, "Qx_Synchro* %s_Lgk::createSynchro(int id)\n{\n", logic);
        genf(out, "  return new %s(id);\n}\n\n", cls);
        genText(out, kBodyBanner);
        genf(out, "%s::%s(int id) :\n    Qx_Synchro(id),\n    sel_func(id)\n{\n", cls, cls);
        items.generate(out, 110);
        genText(out, "}\n\n");
        writeDispatcherHead(out, "void %s::init(int _phase, MData* _mdata)\n", cls);
        genText(out, "  Qx_SREngine& sre = qx_rtc->srEngine();\n\n");
        items.generate(out, 25);
        writeDispatcherEnd(out, "");
        writeDispatcherHead(out, "int %s::cond()\n", cls);
        items.generate(out, 23);
        writeDispatcherEnd(out, "  return false;\n");
        writeDispatcherHead(out, "int %s::tic()\n", cls);
        items.generate(out, 24);
        writeDispatcherEnd(out, "  return DONE;\n");
        items.generate(out, 2);
        break;
    case 3:
        items.generate(out, 3);
        break;
    default:
        break;
    }
}

void SplitList::generate(FILE* out, int code, LogkRep* owner)
{
    const char* logic = owner->name;
    if (isPointPass(code))
        for (BaseObj* splitter : items)
            if (PointRep* entry = splitter->getPoint(kEntryPoint))
                entry->generate(out, code);
    switch (code) {
    case 1:
        writeItemClassHead(out, kSplitters, logic);
        items.generate(out, 1);
        writeItemClassEnd(out, itemClassName(kSplitters, logic), logic, kSplitters.padded);
        break;
    case 18:
        writeItemTableHead(out, kSplitters, logic);
        writeRows(out, items);
        break;
    case 2:
        writeItemFactory(out, kSplitters, logic);
        items.generate(out, 2);
        break;
    case 3:
        items.generate(out, 3);
        break;
    default:
        break;
    }
}
