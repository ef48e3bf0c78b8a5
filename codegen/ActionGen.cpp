// The generators of a logic's actions and choices: one class per list, one member function per
// item, selected by sel_func.

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/LogkRep.h"

namespace {

const ItemClass kActions{"ActDef", "Action", "action_tbl",
                         "\t int tic();\n\n  public:\n\t int sel_func;\n\n  public:\n",
                         "\t %s_Lgk*   logk();\n\t Scenario* scen();\n\t Entity*   ent(); \n\t Player*   ply(); \n",
                         true};

const ItemClass kChoices{"ChcDef", "Choice", "choice_tbl", "\t int sel_func;\n\t int cond();\n\n  public: \n",
                         "\t %s_Lgk*   logk();\n\t Scenario* scen();\n\t Entity*   ent();\n\t Player*   ply();\n",
                         false};

// The head of an item's function: "<int> <class>::<F>()" and "{", then its group cast.
void writeItemFunctionHead(FILE* out, const char* cls, BaseObj* item, const char* logic)
{
    genText(out, kBodyBanner);
    genf(out, "int %s::%s()\n{\n", cls, itemFunction(item->folder, item->name));
    writeGroupCast(out, logic, item->folder);
}

} // namespace

void ActnList::generate(FILE* out, int code, LogkRep* owner)
{
    const char* logic = owner->name;
    const char* cls = itemClassName(kActions, logic);
    if (isPointPass(code))
        generatePoints(out, code, items);
    switch (code) {
    case 1:
        writeItemClassHead(out, kActions, logic);
        items.generate(out, 1);
        writeItemClassEnd(out, cls, logic, kActions.padded);
        break;
    case 11:
        writeItemTableHead(out, kActions, logic);
        for (BaseObj* action : items)
            writeItemRow(out, action->id, action->name, action->folder);
        genText(out, kItemTableEnd);
        break;
    case 2:
        writeItemFactory(out, kActions, logic);
        writeDispatcherHead(out, "int %s::tic()\n", cls);
        items.generate(out, 12);
        writeDispatcherEnd(out, "  return DONE;\n");
        items.generate(out, 2);
        break;
    case 3:
    case 20:
        items.generate(out, code);
        break;
    default:
        break;
    }
}

void ActnRep::generate(FILE* out, int pass)
{
    const char* function = itemFunction(folder, name);
    switch (pass) {
    case 1:
        genf(out, "    int %s();\n", function);
        break;
    case 12:
        writeDispatchLine(out, id, function);
        break;
    case 20:
        if (delay)
            writeItemRow(out, delay->id, delay->name, delay->folder);
        break;
    case 3: {
        const char* logic = ownerLogic ? ownerLogic->name : "";
        writeItemFunctionHead(out, itemClassName(kActions, logic), this, logic);
        writeUserCode(out, getCode2());
        genText(out, "   return DONE;\n}\n\n");
        break;
    }
    default:
        break;
    }
}

void ChoiceList::generate(FILE* out, int code, LogkRep* owner)
{
    const char* logic = owner->name;
    const char* cls = itemClassName(kChoices, logic);
    if (isPointPass(code))
        generatePoints(out, code, items);
    switch (code) {
    case 1:
        writeItemClassHead(out, kChoices, logic);
        items.generate(out, 1);
        writeItemClassEnd(out, cls, logic, kChoices.padded);
        break;
    case 16:
        writeItemTableHead(out, kChoices, logic);
        for (BaseObj* choice : items)
            writeItemRow(out, choice->id, choice->name, choice->folder);
        genText(out, kItemTableEnd);
        break;
    case 2:
        writeItemFactory(out, kChoices, logic);
        writeDispatcherHead(out, "int %s::cond()\n", cls);
        items.generate(out, 17);
        writeDispatcherEnd(out, "  return false;\n");
        items.generate(out, 2);
        break;
    case 3:
        items.generate(out, 3);
        break;
    default:
        break;
    }
}

void ChoiceRep::generate(FILE* out, int pass)
{
    const char* function = itemFunction(folder, name);
    switch (pass) {
    case 1:
        genf(out, "    int %s();\n", function);
        break;
    case 17:
        genf(out, "  if (sel_func == %d) return %s();\n", id, function);
        break;
    case 3: {
        const char* logic = ownerLogic ? ownerLogic->name : "";
        writeItemFunctionHead(out, itemClassName(kChoices, logic), this, logic);
        writeUserCode(out, getCode2());
        genText(out, "}\n\n");
        break;
    }
    default:
        break;
    }
}
