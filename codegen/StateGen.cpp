// The state generator: the logic's one class "<L>_SteDef" with a member function per state,
// picked by onDo() and onExit() through sel_func.

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/CodeText.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/StateRep.h"

namespace {

// Each entry gives a function's opening, the pass in which the states add their lines, and its
// closing. The final return is reached when sel_func matches no state.
constexpr Dispatcher kStateDispatchers[] = {{"int %s::onDo()\n{\n", 64, "  return DONE;\n"},
                                            {"int %s::onExit()\n{\n", 65, "  return DONE;\n"}};

const ItemClass kStates{
    .suffix = "SteDef",
    .word = "State",
    .table = "state_tbl",
    .members = "\t int onDo();\n\t int onExit();\n\n  public:\n\t int sel_func;\n\n  public:\n",
    .accessors = "\t %s_Lgk*   logk();\n\t Scenario* scen();\n\t Entity*   ent();\n\t Player*   ply();\n",
    .padded = true,
    .tablePass = 62,
    .dispatchers = kStateDispatchers,
};

} // namespace

// Pass 1 declares the state's function, 64 and 65 write its calls for onDo() and onExit(), and 3
// defines it. All use the same folder and name, so the call matches the definition.
void StateRep::generate(FILE* out, int pass)
{
    const FunctionName function{folder, name};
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
        const char* logic = strToIdentStem(ownerLogic ? ownerLogic->name : "");
        genText(out, kBodyBanner);
        genf(out, "int %s::%s(int mode)\n{\n", itemClassName(kStates, logic), function);
        writeGroupCast(out, logic, folder);
        // One function serves both calls: the mode passed by the dispatch line selects getCode2()
        // for STATE_CALL_OD and getCode1() otherwise.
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
    // No return follows: a point pass also goes on to the class generator. The owner must not be
    // null, as its name is read unconditionally.
    if (isPointPass(code))
        generatePoints(out, code, items);
    generateItemClass(out, code, kStates, strToIdentStem(owner->name), items);
}
