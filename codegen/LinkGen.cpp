// The generators of a logic's transitions: one class for all of them, with the condition,
// validation and action functions that each transition's trigger and code call for.

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"

namespace {

const ItemClass kLinks{"LnkDef", "Link", "link_tbl",
                       "\tint  sel_func;\n\tint  accept(void*);\n\tint  cond();\n\tvoid act();\n  public: \n",
                       "   %s_Lgk*   logk();\n\tScenario* scen();\n\tEntity*   ent();\n\tPlayer*   ply();\n", false};

// "  <class>* _<role> = (<class>*) <role>;" with the generated class of the end, or a null
// Qx_Base without one.
void writeEndCast(FILE* out, const char* role, Base* end, const char* logic, const char* lineEnd)
{
    auto* node = dynamic_cast<BaseObj*>(end);
    if (!node) {
        genf(out, "  Qx_Base* _%s = NULL;\n%s", role, lineEnd);
        return;
    }
    const char* cls = node->defName(node->folder, logic);
    genf(out, "  %s* _%s = (%s*) %s;\n%s", cls, role, cls, role, lineEnd);
}

// The preamble of a transition's functions: its group cast, then the casts of its ends.
void writeEnds(FILE* out, LinkRep& link, const char* logic)
{
    writeGroupCast(out, logic, link.folder, true);
    writeEndCast(out, "from", link.source, logic, "");
    writeEndCast(out, "to", link.target, logic, "\n");
}

} // namespace

void LinkList::generate(FILE* out, int code, LogkRep* owner)
{
    const char* logic = owner->name;
    const char* cls = itemClassName(kLinks, logic);
    switch (code) {
    case 1:
        writeItemClassHead(out, kLinks, logic);
        items.generate(out, 1);
        writeItemClassEnd(out, cls, logic, kLinks.padded);
        break;
    case 13:
        writeItemTableHead(out, kLinks, logic);
        for (BaseObj* link : items)
            writeItemRow(out, link->id, link->name, link->folder);
        genText(out, kItemTableEnd);
        break;
    case 2:
        writeItemFactory(out, kLinks, logic);
        writeDispatcherHead(out, "int %s::cond()\n", cls);
        items.generate(out, 14);
        writeDispatcherEnd(out, "  return false;\n");
        writeDispatcherHead(out, "int %s::accept(void* param)\n", cls);
        items.generate(out, 67);
        writeDispatcherEnd(out, "  return true;\n");
        writeDispatcherHead(out, "void %s::act()\n", cls);
        items.generate(out, 15);
        writeDispatcherEnd(out, "\n");
        items.generate(out, 2);
        break;
    case 3:
        items.generate(out, 3);
        break;
    default:
        break;
    }
}

void LinkRep::generate(FILE* out, int pass)
{
    const char* function = itemFunction(folder, name);
    const bool onCondition = conditionKind == kOnCondition;
    const bool hasCode = code[kMethods].text != nullptr;
    switch (pass) {
    case 1:
        if (onCondition)
            genf(out, "    int %sCond();\n", function);
        if (reactionKind)
            genf(out, "    int %sValid(void*);\n", function);
        if (hasCode)
            genf(out, "    void act_%s();\n", function);
        break;
    case 14:
        if (onCondition)
            genf(out, "  if (sel_func == %d) return %sCond();\n", id, function);
        break;
    case 67:
        if (reactionKind)
            genf(out, "  if (sel_func == %d) return %sValid(param);\n", id, function);
        break;
    case 15:
        if (hasCode)
            genf(out, "  if (sel_func == %d) act_%s();\n", id, function);
        break;
    case 3: {
        const char* logic = ownerLogic ? ownerLogic->name : "";
        const char* cls = itemClassName(kLinks, logic);
        if (onCondition) {
            genText(out, kBodyBanner);
            genf(out, "int %s::%sCond()\n{\n", cls, function);
            writeEnds(out, *this, logic);
            writeUserCode(out, conditionCode(*this));
            genText(out, "}\n\n");
        }
        if (reactionKind) {
            genText(out, kBodyBanner);
            genf(out, "int %s::%sValid(void* param)\n{\n", cls, function);
            if (!validation.text) {
                genText(out, "  return true;");
            } else {
                writeEnds(out, *this, logic);
                writeParamCast(out, reactionKind, "  ");
                writeUserCode(out, validation.text);
            }
            genText(out, "\n}\n\n");
        }
        if (hasCode) {
            genText(out, kBodyBanner);
            genf(out, "void %s::act_%s()\n{\n", cls, function);
            writeEnds(out, *this, logic);
            writeUserCode(out, getCode2());
            genText(out, "}\n\n");
        }
        break;
    }
    default:
        break;
    }
}
