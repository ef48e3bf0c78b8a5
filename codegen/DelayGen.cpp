// The generators of a logic's delays: one class for all of them, a condition function for the
// delays that wait on a condition and a validation function for those that wait on a reaction.

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/LogkRep.h"

namespace {

const ItemClass kDelays{"DlyDef", "Delay", "delay_tbl", "\tint sel_func;\n\tint accept(void*);\n\tint cond();\n  public: \n",
                        "\t%s_Lgk*   logk();\n\tScenario* scen();\n\tEntity*   ent();\n\tPlayer*   ply();\n", true};

} // namespace

void DelayList::generate(FILE* out, int code, LogkRep* owner)
{
    const char* logic = owner->name;
    const char* cls = itemClassName(kDelays, logic);
    if (isPointPass(code))
        generatePoints(out, code, items);
    switch (code) {
    case 1:
        writeItemClassHead(out, kDelays, logic);
        items.generate(out, 1);
        writeItemClassEnd(out, cls, logic, kDelays.padded);
        break;
    case 20:
        writeItemTableHead(out, kDelays, logic);
        for (BaseObj* delay : items)
            writeItemRow(out, delay->id, delay->name, delay->folder);
        owner->actions.generate(out, 20, owner);
        genText(out, kItemTableEnd);
        break;
    case 2:
        writeItemFactory(out, kDelays, logic);
        writeDispatcherHead(out, "int %s::cond()\n", cls);
        items.generate(out, 21);
        writeDispatcherEnd(out, "  return false;\n");
        writeDispatcherHead(out, "int %s::accept(void* param)\n", cls);
        items.generate(out, 66);
        writeDispatcherEnd(out, "  return true;\n");
        items.generate(out, 2);
        break;
    case 3:
        items.generate(out, 3);
        break;
    default:
        break;
    }
}

void DelayRep::generate(FILE* out, int pass)
{
    const char* function = itemFunction(folder, name);
    const char* logic = ownerLogic ? ownerLogic->name : "";
    const char* cls = itemClassName(kDelays, logic);
    switch (pass) {
    case 1:
        if (conditionKind)
            genf(out, "    int %sCond();\n", function);
        if (reactionKind)
            genf(out, "    int %sValid(void*);\n", function);
        break;
    case 21:
        if (conditionKind)
            genf(out, "  if (sel_func == %d) return %sCond();\n", id, function);
        break;
    case 66:
        if (reactionKind)
            genf(out, "  if (sel_func == %d) return %sValid(param);\n", id, function);
        break;
    case 3:
        if (conditionKind) {
            genText(out, kBodyBanner);
            genf(out, "int %s::%sCond()\n{\n", cls, function);
            writeGroupCast(out, logic, folder);
            writeUserCode(out, conditionCode(*this));
            genText(out, "}\n\n");
        }
        if (reactionKind) {
            genText(out, kBodyBanner);
            genf(out, "int %s::%sValid(void* param)\n{\n", cls, function);
            if (!validation.text) {
                genText(out, "  return true;");
            } else {
                writeGroupCast(out, logic, folder);
                writeParamCast(out, reactionKind, "  ");
                writeUserCode(out, validation.text);
            }
            genText(out, "\n}\n\n");
        }
        break;
    default:
        break;
    }
}
