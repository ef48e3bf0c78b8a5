// The generators of a logic's transitions: one class for all of them, with the condition,
// validation and action functions that each transition's trigger and code call for.

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/CodeText.h"
#include "database/Annotation.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"

namespace {

// The middle number of each row is a pass that LinkRep::generate answers with "if (sel_func ==
// id)" lines, and the last text is what follows them. A transition without a condition therefore
// yields false from cond(), while one without a validation accepts whatever it is offered.
constexpr Dispatcher kLinkDispatchers[] = {{"int %s::cond()\n{\n", 14, "  return false;\n"},
                                           {"int %s::accept(void* param)\n{\n", 67, "  return true;\n"},
                                           {"void %s::act()\n{\n", 15, "\n"}};

// The dispatch lines compare the sel_func declared here with a transition's id. The table pass 13
// has to stay equal to the code of 'L' in kTables in LogicGen.cpp.
const ItemClass kLinks{
    .suffix = "LnkDef",
    .word = "Link",
    .table = "link_tbl",
    .members = "\tint  sel_func;\n\tint  accept(void*);\n\tint  cond();\n\tvoid act();\n  public: \n",
    .accessors = "   %s_Lgk*   logk();\n\tScenario* scen();\n\tEntity*   ent();\n\tPlayer*   ply();\n",
    .padded = false,
    .tablePass = 13,
    .dispatchers = kLinkDispatchers,
};

// "  <class>* _<role> = (<class>*) <role>;" with the generated class of the end, or a null
// Qx_Base without one.
void writeEndCast(FILE* out, const char* role, Base* end, const char* logic, const char* lineEnd)
{
    // The cast yields null both for a missing end and for an end that is no BaseObj, so either
    // case declares the null variable and user code can name _from and _to regardless.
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
    generateItemClass(out, code, kLinks, strToIdentStem(owner->name), items);
}

// Declaration (1), dispatch line (14, 67, 15) and body (3) must test the same flag, or the
// generated class would call a function that it lacks or declare one without a body.
void LinkRep::generate(FILE* out, int pass)
{
    const FunctionName function{folder, name};
    const bool onCondition = conditionKind == kOnCondition;
    // Only the pointer is tested, so an empty but non-null text still counts as code and gets its
    // act_ function.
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
        const char* logic = strToIdentStem(ownerLogic ? ownerLogic->name : "");
        const char* cls = itemClassName(kLinks, logic);
        // The casts go to the body writers as a callable, whereas the action body below writes
        // them itself, directly after its opening brace and ahead of the user code that may use
        // them.
        auto ends = [&] { writeEnds(out, *this, logic); };
        if (onCondition)
            writeConditionBody(out, qualifiedFunction(cls, itemFunction(folder, name), "Cond"), *this, ends);
        if (reactionKind)
            writeValidationBody(out, qualifiedFunction(cls, itemFunction(folder, name), "Valid"), *this, ends);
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
