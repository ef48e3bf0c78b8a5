// The state generator: the logic's one class "<L>_SteDef" with a member function per state,
// picked by onDo() and onExit() through sel_func.

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/StateRep.h"

namespace {

const ItemClass kStates{"SteDef", "State", "state_tbl",
                        "\t int onDo();\n\t int onExit();\n\n  public:\n\t int sel_func;\n\n  public:\n",
                        "\t %s_Lgk*   logk();\n\t Scenario* scen();\n\t Entity*   ent();\n\t Player*   ply();\n",
                        true};

} // namespace

void StateRep::generate(FILE* out, int pass)
{
    const char* function = itemFunction(folder, name);
    switch (pass) {
    case 1:
        genf(out, "     int %s(int);\n", function);
        break;
    case 64:
        genf(out, "  if (sel_func == %d) { return %s(STATE_CALL_OD); }\n", id, function);
        break;
    case 65:
        genf(out, "  if (sel_func == %d) { return %s(STATE_CALL_OX); }\n", id, function);
        break;
    case 3: {
        const char* logic = ownerLogic ? ownerLogic->name : "";
        genText(out, kBodyBanner);
        genf(out, "int %s::%s(int mode)\n{\n", itemClassName(kStates, logic), function);
        writeGroupCast(out, logic, folder);
        genText(out, "  if (mode == STATE_CALL_OD) {\n");
        writeUserCode(out, getCode2());
        genText(out, "  }\n  else {\n");
        writeUserCode(out, getCode1());
        genText(out, "  }\n  return DONE;\n}\n\n");
        break;
    }
    default:
        break;
    }
}

void StateList::generate(FILE* out, int code, LogkRep* owner)
{
    const char* logic = owner->name;
    const char* cls = itemClassName(kStates, logic);
    if (isPointPass(code))
        generatePoints(out, code, items);
    switch (code) {
    case 1:
        writeItemClassHead(out, kStates, logic);
        items.generate(out, 1);
        writeItemClassEnd(out, cls, logic, kStates.padded);
        break;
    case 62:
        writeItemTableHead(out, kStates, logic);
        for (BaseObj* state : items)
            writeItemRow(out, state->id, state->name, state->folder);
        genText(out, kItemTableEnd);
        break;
    case 2:
        writeItemFactory(out, kStates, logic);
        writeDispatcherHead(out, "int %s::onDo()\n", cls);
        items.generate(out, 64);
        writeDispatcherEnd(out, "  return DONE;\n");
        writeDispatcherHead(out, "int %s::onExit()\n", cls);
        items.generate(out, 65);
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
