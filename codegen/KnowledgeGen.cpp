// The knowledge generator: the database's table and factory of knowledge, and per knowledge
// its class "<K>_Knw", its point class (pointClassName) and a class "<K>_Ctx_<C>" per context,
// whose tic() runs the context's rules in order.

#include <memory>

#include "codegen/BehaviourGen.h"
#include "codegen/DefinitionGen.h"
#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/CInterface.h"
#include "model/behaviour/KnowList.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/SyncRep.h"

namespace {

// Pass 32 is shared by the list and by KnowRep's tables callback, which reads it from here, so
// changing it in this place keeps both in step.
constexpr ObjectClass kContexts{
    .prefix = "Ctx", .word = "Context", .table = "context_tbl", .owner = "Knw", .tablePass = 32};

const char* contextClass(const BaseObj& context)
{
    // A context without an owner gets its name from an empty string instead of dereferencing null.
    // writeDeclaration uses the same fallback for the knowledge's name.
    return objectClassName(kContexts, strToIdentStem(context.ownerKnowledge ? context.ownerKnowledge->name : ""), context);
}

bool isRuleKind(int kind)
{
    // The range test relies on the order of the enumerators. A kind added between these two also
    // needs a case in writeFiring, or its opening brace in tic() would never be closed.
    return kind >= RuleRep::kDone && kind <= RuleRep::kExitKnowledge;
}

// What a firing of rule i does by the rule's kind, up to its closing brace, with the delay in
// seconds and the action or else text.
void writeFiring(FILE* out, int kind, int i, const char* delay, const char* text)
{
    // Rules count from 0 in _done and from 1 in traceRule and restart: the first rule uses
    // _done[0] and traceRule(1,1).
    const int number = i + 1;
    switch (kind) {
    // A nonzero _done entry blocks the rule in later tics until a restart clears it.
    case RuleRep::kDone: genf(out, "_done[%d]++; traceRule(%d,1);\n %s;\n }", i, number, text); break;
    case RuleRep::kRestartRule: genf(out, "_done[%d]=0; traceRule(%d,1);\n %s;\n}", i, number, text); break;
    case RuleRep::kRestartRuleAfter:
        // The call is qualified with Qx_Context because the generated class declares its own
        // restart methods, which hide those of the base. The rule stays blocked by its raised
        // counter meanwhile.
        genf(out, "_done[%d]++;\n Qx_Context::restart(%d,%s); traceRule(%d,1);\n %s;\n }", i, number, delay, number,
             text);
        break;
    // The reset is written before the action, so the action already runs in the reset context. The
    // exit kinds below do the reverse and deactivate only after their action.
    case RuleRep::kRestartContext: genf(out, "_done[%d]=0;\n reset();\n %s;\n }", i, text); break;
    case RuleRep::kRestartContextAfter:
        genf(out, "_done[%d]++;\n Qx_Context::restart(ALL,%s); traceRule(%d,1);\n %s;\n }", i, delay, number, text);
        break;
    case RuleRep::kExitContext: genf(out, "_done[%d]++;\n %s;\n deactivate(QUIT);\n }", i, text); break;
    case RuleRep::kExitKnowledge: genf(out, "_done[%d]++;\n %s;\n knowledge->deactivate(QUIT);\n }", i, text); break;
    default: break;
    }
}

// Rule i of the context's tic(): nothing when its condition or its action is empty.
void writeRule(FILE* out, const RuleRep& rule, int i)
{
    const char* condition = rule.condition.text;
    const char* action = rule.thenCode.text;
    const int kind = rule.action;
    // The null tests must precede the reads of the first characters. The kind is checked before
    // anything is written, since the text below opens a brace that only a known kind closes.
    if (!condition || !*condition || !action || !*action || !isRuleKind(kind))
        return;
    const char* delay = fixed6(triggerSeconds(rule.restartTime));
    // The parentheses keep the user's condition whole: "a || b" becomes "!_done[0] && (a || b)",
    // whereas without them b alone could fire a rule that is already done.
    genf(out, "  if (!_done[%d] && (%s)) { ", i, expandCodeShortcuts(condition));
    writeFiring(out, kind, i, delay, expandCodeShortcuts(action));
    // The semicolon is written only when no else follows, because "};" between the if block and
    // its else would not compile.
    if (!rule.hasElse()) {
        genText(out, ";\n");
        return;
    }
    // The done flag is tested again because the if above also fails for a rule that is done, and
    // its else code must not run then. The else branch treats the flag by the same kind as the
    // main one.
    genf(out, "  else if (!_done[%d]) { ", i);
    writeFiring(out, kind, i, delay, expandCodeShortcuts(rule.elseCode.text));
    // The semicolon after the block is an empty statement, so the two endings differ in the text
    // but not in what the generated code does.
    const bool counted = kind == RuleRep::kDone || kind == RuleRep::kRestartRuleAfter ||
                         kind == RuleRep::kRestartContextAfter;
    genText(out, counted ? ";\n" : "\n");
}

constexpr DefinitionKind kKnowledges{.suffix = "Knw",
                                     .word = "Knowledge",
                                     .table = "knowledge_tbl",
                                     .accessor = "know",
                                     .member = "knowledge",
                                     .accept = "\t int accept(void*);\n"};

} // namespace

void KnowList::generate(FILE* out, int pass)
{
    generateDefinitionList(out, pass, kKnowledges, members);
}

void KnowRep::generate(FILE* out, int pass)
{
    // The callbacks capture this and are handed over by generateDefinition's caller for this one
    // call. The contexts are reached by two routes: items passes the code on, while tables always
    // asks for the context table.
    DefinitionParts parts{
        .items = [this](FILE* file, int code) { contexts.generate(file, code, this); },
        .tables = [this](FILE* file) { contexts.generate(file, kContexts.tablePass, this); },
        .declaration = [this](FILE* file) { writeDeclaration(file); },
        .methods = [this](FILE* file) { writeMethods(file); },
    };
    generateDefinition(out, pass, *this, kKnowledges, parts);
}

void KnowRep::writeDeclaration(FILE* out)
{
    const char* cls = strAdd(strToIdentStem(name), "_Knw");
    genText(out, kClassBanner);
    genf(out, "class %s : public Qx_Knowledge\n{\n  public:\n", cls);
    genf(out, "    %s(int id): Qx_Knowledge(id) {}\n", cls);
    // The generated destructor runs init with CLEAN, so the user's init code also sees the end of
    // the object's life and can tell it by _phase.
    genf(out, "    ~%s() { init(CLEAN, NULL); }\n\n", cls);
    genText(out, "    int  tic();\n    void init(int _phase, MData*);\n"
                 "    Qx_Point*   createPoint(int type, int id, int ptype, int pid);\n"
                 "    Qx_Context* createContext(int id);\n"
                 "    PointTbl*   getPointTbl();\n    ContextTbl* getContextTbl();\n\n"
                 "    void        setScenario(Scenario*);\n    void        setEntity(Entity*);\n"
                 "    void        setDefault();\n    void        setUserCode();\n"
                 "    void        setUserData(UsrInterface*);\n    void        update(char* =0);\n"
                 "    Entity*     ent();\n    Player*     ply();\n    Scenario*   scen();\n");
    genf(out, "    %s*     know();\n\n", cls);
    genText(out, "  public: // Interface Generated\n");
    // One parameter set serves two passes, 57 inside the class and 58 after its inline accessors,
    // so it has to live until the end of the method.
    std::unique_ptr<CInterface> set = parameterSet(*this);
    set->generate(out, 57, this, nullptr);
    genText(out, "\n\n  public:\n    static PointTbl   point_tbl[];\n    static ContextTbl context_tbl[];\n\n");
    genText(out, "  public:\n");
    // This user code goes directly into the class body, without the shortcut expansion that the
    // init and methods sections get.
    genText(out, getCode3());
    genText(out, "\n};\n\n");
    genf(out, "inline PointTbl*   %s::getPointTbl()    { return point_tbl; }\n", cls);
    genf(out, "inline ContextTbl* %s::getContextTbl()  { return context_tbl; }\n", cls);
    genf(out, "inline Scenario*   %s::scen()           { return (Scenario*)scenario; }\n", cls);
    genf(out, "inline Entity*     %s::ent()            { return (Entity*)entity; }\n", cls);
    genf(out, "inline Player*     %s::ply()            { return scen()->ply(); }\n", cls);
    genf(out, "inline %s*     %s::know()           { return this; }\n\n", cls, cls);
    genf(out, "inline void %s::setScenario(Scenario* scen) { scenario = scen; }\n", cls);
    genf(out, "inline void %s::setEntity(Entity* ent) { entity = ent; }\n\n", cls);
    set->generate(out, 58, this, nullptr);
    genText(out, "\n");
}

void KnowRep::writeMethods(FILE* out)
{
    const char* cls = strAdd(strToIdentStem(name), "_Knw");
    writeInitHead(out, cls);
    // The user code fills the body that writeInitHead left open, and the brace below ends it.
    writeUserCode(out, getCode1());
    genText(out, "}\n\n");
    writeMethodsSection(out, getCode2(), "Knw", "Knowledge", cls);
    genText(out, kBodyBanner);
    // The knowledge's own tic() evaluates no rules; these are written into the tic() of each
    // context.
    genf(out, "int %s::tic()\n{\n  Fact* fact = (Fact*) gEvent();\n\n  return AGAIN;\n}\n\n", cls);
    genText(out, kBodyBanner);
    genf(out, "void %s::setUserCode()\n{\n", cls);
    writeUserCodeBlocks(out, this, kType, "    }\n");
    genText(out, "}\n\n");
    writeParameterMethods(out, *this);
}

void CntxtList::generate(FILE* out, int code, KnowRep* owner)
{
    // No return is needed after the points: generateObjectClasses reacts only to 1, 2, 3 and 32,
    // none of which is a point pass. The owner is read for its name in either case and must not be
    // null.
    if (isPointPass(code))
        generatePoints(out, code, members);
    generateObjectClasses(out, code, kContexts, strToIdentStem(owner->name), members);
}

void CntxtRep::generate(FILE* out, int pass)
{
    // Pass 2 writes nothing here, as the constructor is inline in the declaration and the list
    // writes the factory.
    if (pass == 1)
        writeDeclaration(out);
    else if (pass == 3)
        writeMethods(out);
}

void CntxtRep::writeDeclaration(FILE* out)
{
    const char* cls = contextClass(*this);
    const char* knowledge = strToIdentStem(ownerKnowledge ? ownerKnowledge->name : "");
    genText(out, kClassBanner);
    genf(out, "class %s : public Qx_Context\n{\n  public:\n\n", cls);
    genf(out, "    %s(int id) : Qx_Context(id) {}\n", cls);
    genf(out, "    ~%s() { init(CLEAN, NULL); }\n\n", cls);
    genText(out, "    void init(int, MData*);\n    int  tic();\n    int  restart();\n    int  restart(int i);\n"
                 "    void freeze();\n\n  public: \n");
    genf(out, "\t %s* ctx();\n", cls);
    genf(out, "\t %s_Knw*    know();\n", knowledge);
    genText(out, "\t Scenario*  scen();\n\t Entity*    ent();\n\t Player*    ply();\n\n  private: \n");
    // The extra element keeps the array valid for a context without rules, since C++ has no arrays
    // of size zero. Three rules give _done[4], of which 0 to 2 are used, and the initializer lets
    // each rule fire from the start.
    genf(out, "\t int _done[%d] = {}; \n\n", rules.nbElem() + 1);
    genText(out, "  public:\n\n");
    genText(out, getCode3());
    genText(out, "\n};\n\n");
    genf(out, "inline %s* %s::ctx() { return this; }\n", cls, cls);
    genf(out, "inline %s_Knw*   %s::know() { return (%s_Knw*)knowledge; }\n", knowledge, cls, knowledge);
    genf(out, "inline Scenario* %s::scen() { return (Scenario*)scenario; }\n", cls);
    genf(out, "inline Entity*   %s::ent() { return (Entity*)entity; }\n", cls);
    genf(out, "inline Player*   %s::ply() { return scen()->ply(); }\n\n", cls);
}

void CntxtRep::writeMethods(FILE* out)
{
    const char* cls = contextClass(*this);
    const int ruleCount = rules.nbElem();
    writeInitHead(out, cls);
    writeUserCode(out, getCode1());
    // The restart follows the user's init code and clears the flags, including any that this code
    // has set.
    genText(out, "  restart();\n}\n\n");
    writeMethodsSection(out, getCode2(), "Ctx", "Context", cls);
    genText(out, kBodyBanner);
    genf(out, "void %s::freeze()\n{ \n", cls);
    // Setting each flag makes the "!_done" tests in tic() fail, so no rule fires until a restart.
    // The rule count is written as a number, so it holds for the rules present at generation.
    genf(out, "   for (int i=0; i<%d; i++) _done[i] = 1;\n}\n\n", ruleCount);
    genText(out, "//********************************** \n");
    genf(out, "int %s::restart()\n{\n   int nb=0;\n", cls);
    genf(out, "   for (int i=0; i<%d; i++) {\n", ruleCount);
    // The result counts the rules whose flag was set, not their firings: flags of 1, 0 and 2
    // return 2. The trace is written before the flag is cleared, since it depends on it.
    genText(out, "\t   if (_done[i]) { nb++; traceRule(i+1,-1); }\n\t   _done[i] = 0;\n   }\n   return nb;\n}\n\n");
    genText(out, "//********************************** \n");
    genf(out, "int %s::restart(int i)\n{\n", cls);
    // The argument counts from 1: with three rules, 0 and 4 return 0, and 3 clears _done[2].
    genf(out, "   if (i<1 || i>%d) return 0;\n", ruleCount);
    // The else covers only the trace. Clearing the flag and returning 1 happen for a valid number
    // even if that rule had not fired.
    genText(out, "   else if (_done[i-1]) traceRule(i,-1);\n   _done[i-1] = 0;\n   return 1;\n}\n\n");
    genText(out, kBodyBanner);
    genf(out, "int %s::tic()\n{\n  activate();\n", cls);
    int i = 0;
    // The index advances even for a rule that writeRule leaves out, so numbers follow the list: if
    // the second of three is empty, the others still use _done[0] and _done[2]. The list order is
    // also the order of evaluation within a tic.
    for (RuleRep* rule : rules)
        writeRule(out, *rule, i++);
    genText(out, "  return AGAIN;\n}\n\n");
}
