// The generators of a logic's actions and choices: one class per list, one member function per
// item, selected by sel_func.

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/CodeText.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/LogkRep.h"

namespace {

// The head of the generated tic(), the pass that fills it and its end. Pass 12 must match the case
// in ActnRep::generate that writes the lines; a sel_func that none of them handles falls through
// to DONE.
constexpr Dispatcher kActionDispatchers[] = {{"int %s::tic()\n{\n", 12, "  return DONE;\n"}};

const ItemClass kActions{
    .suffix = "ActDef",
    .word = "Action",
    .table = "action_tbl",
    .members = "\t int tic();\n\n  public:\n\t int sel_func;\n\n  public:\n",
    .accessors = "\t %s_Lgk*   logk();\n\t Scenario* scen();\n\t Entity*   ent(); \n\t Player*   ply(); \n",
    .padded = true,
    .tablePass = 11,
    .dispatchers = kActionDispatchers,
};

// Pass 17 pairs with the case in ChoiceRep::generate; without a matching line cond() ends in
// false.
constexpr Dispatcher kChoiceDispatchers[] = {{"int %s::cond()\n{\n", 17, "  return false;\n"}};

const ItemClass kChoices{
    .suffix = "ChcDef",
    .word = "Choice",
    .table = "choice_tbl",
    .members = "\t int sel_func;\n\t int cond();\n\n  public: \n",
    .accessors = "\t %s_Lgk*   logk();\n\t Scenario* scen();\n\t Entity*   ent();\n\t Player*   ply();\n",
    .padded = false,
    .tablePass = 16,
    .dispatchers = kChoiceDispatchers,
};

// The head of an item's function: "<int> <class>::<F>()" and "{", then its group cast.
void writeItemFunctionHead(FILE* out, const char* cls, BaseObj* item, const char* logic)
{
    // Leaves the function's body open: the caller adds the item's code and the closing brace.
    genText(out, kBodyBanner);
    genf(out, "int %s::%s()\n{\n", cls, itemFunction(item->folder, item->name));
    writeGroupCast(out, logic, item->folder);
}

} // namespace

void ActnList::generate(FILE* out, int code, LogkRep* owner)
{
    // A point pass writes the points and then still goes on to the class below.
    if (isPointPass(code))
        generatePoints(out, code, items);
    if (code == 20)  // the rows of the actions' own delays in the delay table
        items.generate(out, 20);
    else
        generateItemClass(out, code, kActions, strToIdentStem(owner->name), items);
}

void ActnRep::generate(FILE* out, int pass)
{
    const FunctionName function{folder, name};
    switch (pass) {
    case 1:
        genf(out, "    int %s();\n", function);
        break;
    case 12:
        writeDispatchLine(out, id, itemFunction(folder, name));
        break;
    case 20:
        // An action without a delay adds no row.
        if (delay)
            writeItemRow(out, delay->id, delay->name, delay->folder);
        break;
    case 3: {
        const char* logic = strToIdentStem(ownerLogic ? ownerLogic->name : "");
        writeItemFunctionHead(out, itemClassName(kActions, logic), this, logic);
        writeUserCode(out, getCode2());
        // Added after the item's code, so code that runs to its end without returning yields DONE.
        genText(out, "   return DONE;\n}\n\n");
        break;
    }
    default:
        break;
    }
}

void ChoiceList::generate(FILE* out, int code, LogkRep* owner)
{
    if (isPointPass(code))
        generatePoints(out, code, items);
    generateItemClass(out, code, kChoices, strToIdentStem(owner->name), items);
}

void ChoiceRep::generate(FILE* out, int pass)
{
    const FunctionName function{folder, name};
    switch (pass) {
    case 1:
        genf(out, "    int %s();\n", function);
        break;
    case 17:
        // With id 7 the line starts "if (sel_func == 7) return", followed by the call. The ids
        // have to differ within a list, or the first line with the number would answer for both.
        genf(out, "  if (sel_func == %d) return %s();\n", id, function);
        break;
    case 3: {
        const char* logic = strToIdentStem(ownerLogic ? ownerLogic->name : "");
        writeItemFunctionHead(out, itemClassName(kChoices, logic), this, logic);
        writeUserCode(out, getCode2());
        // No return is added here, unlike for an action, so the item's own code has to give the
        // result.
        genText(out, "}\n\n");
        break;
    }
    default:
        break;
    }
}
