// The generators of a logic's delays: one class for all of them, a condition function for the
// delays that wait on a condition and a validation function for those that wait on a reaction.

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/CodeText.h"
#include "database/Annotation.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/LogkRep.h"

namespace {

// Each entry holds a function head, the code that asks the delays for their lines, and the line
// that ends the function when no delay matched. Codes 21 and 66 must stay the same as the cases in
// DelayRep::generate(), or the dispatchers come out without tests.
constexpr Dispatcher kDelayDispatchers[] = {{"int %s::cond()\n{\n", 21, "  return false;\n"},
                                            {"int %s::accept(void* param)\n{\n", 66, "  return true;\n"}};

const ItemClass kDelays{
    .suffix = "DlyDef",
    .word = "Delay",
    .table = "delay_tbl",
    .members = "\tint sel_func;\n\tint accept(void*);\n\tint cond();\n  public: \n",
    .accessors = "\t%s_Lgk*   logk();\n\tScenario* scen();\n\tEntity*   ent();\n\tPlayer*   ply();\n",
    .padded = true,
    .tablePass = 20,
    .dispatchers = kDelayDispatchers,
};

} // namespace

// Point passes write the points first and then carry on to the test below, as there is no return
// after them. The table pass is written here instead of by generateItemClass(), because rows from
// two sources have to stand between one head and one terminator.
void DelayList::generate(FILE* out, int code, LogkRep* owner)
{
    const char* logic = strToIdentStem(owner->name);
    if (isPointPass(code))
        generatePoints(out, code, items);
    if (code != kDelays.tablePass) {
        generateItemClass(out, code, kDelays, logic, items);
        return;
    }
    // The table also lists the actions' own delays.
    writeItemTableHead(out, kDelays, logic);
    writeItemRows(out, items);
    owner->actions.generate(out, 20, owner);
    genText(out, kItemTableEnd);
}

// Passes 1, 21 and 3 test conditionKind alike, and passes 1, 66 and 3 reactionKind, so a function
// is declared, called and defined together or not at all.
void DelayRep::generate(FILE* out, int pass)
{
    // Folder "A::B" and name "Go" make the pass 1 line declare "A_B_GoCond"; without a folder it
    // is "_GoCond". Pass 3 builds the same name through itemFunction().
    const FunctionName function{folder, name};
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
    case 3: {
        const char* logic = strToIdentStem(ownerLogic ? ownerLogic->name : "");
        const char* cls = itemClassName(kDelays, logic);
        auto casts = [&] { writeGroupCast(out, logic, folder); };
        if (conditionKind)
            writeConditionBody(out, qualifiedFunction(cls, itemFunction(folder, name), "Cond"), *this, casts);
        if (reactionKind)
            writeValidationBody(out, qualifiedFunction(cls, itemFunction(folder, name), "Valid"), *this, casts);
        break;
    }
    default:
        break;
    }
}
