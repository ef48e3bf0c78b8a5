// The knowledge and context generators: rows of (fixture knowledge, pass, expected text), and
// the statement of each rule kind as a golden snippet.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GenRows.h"
#include "codegen/GenShapes.h"
#include "model/behaviour/KnowList.h"
#include "model/behaviour/KnowRep.h"

namespace {

// Builds knowledge, contexts and rules in memory and compares the C++ text their generators write.
// Pass 0 gives includes, 1 classes, 2 tables and factories, and 3 method bodies. Tables of rows
// look for fragments in a pass, while rule statements are cut out of tic() and, for the rule
// kinds, compared whole. Rules are numbered in the order they are added to a context, so that
// order decides the flag index and trace number in the text.
RuleRep* addRule(CntxtRep& context, int kind, const char* condition, const char* action, const char* otherwise = nullptr)
{
    RuleRep* rule = context.newRule(RuleRep::kType, "r");
    rule->action = kind;
    rule->condition.set(condition, nullptr);
    rule->thenCode.set(action, nullptr);
    rule->elseCode.set(otherwise, nullptr);
    return rule;
}

// The statements of the context's tic(): what stands between activate() and the return.
std::string ruleStatements(CntxtRep& context)
{
    // Rules are written only as part of the whole body pass, so that pass is generated first and
    // tic() is cut out of it.
    const std::string out = written([&](FILE* file) { context.generate(file, 3); });
    const std::string open = "  activate();\n";
    // Searches from the end for the last activate() line, then steps over the marker itself, 14
    // characters with its newline, to the first statement.
    const size_t from = out.rfind(open) + open.size();
    // The second argument of substr is a length, hence the subtraction. If no rule writes a
    // statement the two markers adjoin and the result is empty.
    return out.substr(from, out.rfind("  return AGAIN;\n") - from);
}

// The flag array has one element more than there are rules, since C++ has no arrays of length
// zero: no rules give _done[1]. The bounds test i<1 || i>0 then turns away every rule number.
TEST(KnowledgeGenTest, ContextWithoutRules)
{
    KnowRep knowledge("K");
    CntxtRep* context = knowledge.contexts.newContext(&knowledge, 100, 100, "C");
    // The lambda adapts the member function to the (file, pass) form, so expectRows can ask for
    // whichever pass a row names.
    expectRows([&](FILE* out, int pass) { context->generate(out, pass); },
               {
                   {"one flag", 1, "  private: \n\t int _done[1] = {}; \n\n"},
                   {"class", 1, "class K_Ctx_C : public Qx_Context\n"},
                   {"restart of none", 3, "int K_Ctx_C::restart(int i)\n{\n   if (i<1 || i>0) return 0;\n"},
                   {"restart loops zero times", 3, "   for (int i=0; i<0; i++) {\n"},
                   {"tic only activates", 3, "int K_Ctx_C::tic()\n{\n  activate();\n  return AGAIN;\n}\n\n"},
                   {"init restarts", 3, "  restart();\n}\n\n"},
               });
}

TEST(KnowledgeGenTest, DelayedRestartOfTheFirstRule)
{
    KnowRep knowledge("K");
    CntxtRep* context = knowledge.contexts.newContext(&knowledge, 100, 100, "C");
    RuleRep* rule = addRule(*context, RuleRep::kRestartRuleAfter, "x > 1", "go()");
    // Hours, minutes and seconds: 00:01:30 is 60 + 30 = 90 seconds, written with six decimals as
    // 90.000000. The 1 before it in the expected call is the number of the rule, counted from one.
    std::snprintf(rule->restartTime, sizeof rule->restartTime, "%s", "00:01:30");
    EXPECT_NE(ruleStatements(*context).find("Qx_Context::restart(1,90.000000)"), std::string::npos);
}

// A rule without a condition writes no statement but keeps its place. Closing the gap would shift
// the numbers of later rules, which restart(i) and the trace calls use.
TEST(KnowledgeGenTest, RuleWithoutConditionKeepsItsNumber)
{
    KnowRep knowledge("K");
    CntxtRep* context = knowledge.contexts.newContext(&knowledge, 100, 100, "C");
    addRule(*context, RuleRep::kDone, "x > 1", "f()");
    // The middle position matters: only a rule after it can show whether the numbering has moved.
    addRule(*context, RuleRep::kDone, nullptr, "g()");
    addRule(*context, RuleRep::kDone, "x > 3", "h()");
    const std::string statements = ruleStatements(*context);
    EXPECT_EQ(statements.find("g()"), std::string::npos) << statements;
    // The third rule still uses index 2 in the flags, counted from zero, and number 3 in the
    // trace, counted from one.
    EXPECT_NE(statements.find("  if (!_done[2] && (x > 3\n)) { _done[2]++; traceRule(3,1);\n h()\n;\n }"), std::string::npos)
        << statements;
    // Flags and bounds count all three rules, the silent one included: 3 + 1 = 4 flags, and
    // restart accepts 1 to 3.
    expectRows([&](FILE* out, int pass) { context->generate(out, pass); },
               {{"flags for three", 1, "\t int _done[4] = {}; \n\n"}, {"bounds", 3, "   if (i<1 || i>3) return 0;\n"}});
}

// Each kind is checked with and without an else part, apart from kind 8, which writes nothing even
// though it is given both.
TEST(KnowledgeGenTest, RuleKinds)
{
    struct Case {
        int kind;
        bool withElse;
        std::string statement;
    };
    // The flag decides repetition: _done[0]++ blocks the rule until it is restarted, while
    // _done[0]=0 in kinds 2 and 4 leaves it free to fire again. Kind 3 restarts this rule after
    // the delay and kind 5 ALL; 4 resets before the action, and 6 and 7 deactivate after it. The
    // else part tests the flag again because the first test also fails for a rule that has fired;
    // without that the else code would run on later tics.
    const Case cases[] = {
        {1, false, "  if (!_done[0] && (ok()\n)) { _done[0]++; traceRule(1,1);\n go()\n;\n };\n"},
        {1, true, "  if (!_done[0] && (ok()\n)) { _done[0]++; traceRule(1,1);\n go()\n;\n }"
                  "  else if (!_done[0]) { _done[0]++; traceRule(1,1);\n no()\n;\n };\n"},
        {2, false, "  if (!_done[0] && (ok()\n)) { _done[0]=0; traceRule(1,1);\n go()\n;\n};\n"},
        {2, true, "  if (!_done[0] && (ok()\n)) { _done[0]=0; traceRule(1,1);\n go()\n;\n}"
                  "  else if (!_done[0]) { _done[0]=0; traceRule(1,1);\n no()\n;\n}\n"},
        {3, false, "  if (!_done[0] && (ok()\n)) { _done[0]++;\n Qx_Context::restart(1,5.000000); traceRule(1,1);\n go()\n;\n };\n"},
        {3, true, "  if (!_done[0] && (ok()\n)) { _done[0]++;\n Qx_Context::restart(1,5.000000); traceRule(1,1);\n go()\n;\n }"
                  "  else if (!_done[0]) { _done[0]++;\n Qx_Context::restart(1,5.000000); traceRule(1,1);\n no()\n;\n };\n"},
        {4, false, "  if (!_done[0] && (ok()\n)) { _done[0]=0;\n reset();\n go()\n;\n };\n"},
        {4, true, "  if (!_done[0] && (ok()\n)) { _done[0]=0;\n reset();\n go()\n;\n }"
                  "  else if (!_done[0]) { _done[0]=0;\n reset();\n no()\n;\n }\n"},
        {5, false, "  if (!_done[0] && (ok()\n)) { _done[0]++;\n Qx_Context::restart(ALL,5.000000); traceRule(1,1);\n go()\n;\n };\n"},
        {5, true, "  if (!_done[0] && (ok()\n)) { _done[0]++;\n Qx_Context::restart(ALL,5.000000); traceRule(1,1);\n go()\n;\n }"
                  "  else if (!_done[0]) { _done[0]++;\n Qx_Context::restart(ALL,5.000000); traceRule(1,1);\n no()\n;\n };\n"},
        {6, false, "  if (!_done[0] && (ok()\n)) { _done[0]++;\n go()\n;\n deactivate(QUIT);\n };\n"},
        {6, true, "  if (!_done[0] && (ok()\n)) { _done[0]++;\n go()\n;\n deactivate(QUIT);\n }"
                  "  else if (!_done[0]) { _done[0]++;\n no()\n;\n deactivate(QUIT);\n }\n"},
        {7, false, "  if (!_done[0] && (ok()\n)) { _done[0]++;\n go()\n;\n knowledge->deactivate(QUIT);\n };\n"},
        {7, true, "  if (!_done[0] && (ok()\n)) { _done[0]++;\n go()\n;\n knowledge->deactivate(QUIT);\n }"
                  "  else if (!_done[0]) { _done[0]++;\n no()\n;\n knowledge->deactivate(QUIT);\n }\n"},
        {8, true, ""},
    };
    for (const Case& test : cases) {
        // New knowledge for each case makes the rule the first of its context, which is why the
        // expected texts can use index 0 and number 1 throughout.
        KnowRep knowledge("K");
        CntxtRep* context = knowledge.contexts.newContext(&knowledge, 100, 100, "C");
        RuleRep* rule = addRule(*context, test.kind, "ok()", "go()", test.withElse ? "no()" : nullptr);
        // Set for every kind but visible only in 3 and 5, as 5.000000; the exact comparison shows
        // that the others ignore it.
        std::snprintf(rule->restartTime, sizeof rule->restartTime, "%s", "00:00:05");
        EXPECT_EQ(ruleStatements(*context), test.statement) << "kind " << test.kind << (test.withElse ? " with else" : "");
    }
}

TEST(KnowledgeGenTest, DisabledKnowledgeKeepsOnlyItsRow)
{
    KnowList list;
    KnowRep* knowledge = list.newKnow("K");
    knowledge->contexts.newContext(knowledge, 100, 100, "C");
    // Set after the context has been added, so the empty passes below show that disabling the
    // knowledge silences its contexts too.
    knowledge->disabled = 1;
    // The list hands out the id, so the row is built from the object and not from a fixed number.
    const std::string row = "\t{1, " + std::to_string(knowledge->id) + ", \"K\" },\n";
    // The row stays in the table but the factory has no line for it, so createKnowledge returns
    // NULL for this id. Match::Is demands that the whole pass equals the text, here that it is
    // empty.
    expectRows([&](FILE* out, int pass) { list.generate(out, pass); },
               {
                   {"row", 2, "KnowledgeTbl knowledge_tbl[] = {\n" + row + kListTableEnd},
                   {"not made", 2, "Qx_Knowledge* createKnowledge(int id)\n{\n  return NULL;\n}\n\n"},
                   {"no includes", 0, "", Match::Is},
                   {"no classes", 1, "", Match::Is},
                   {"no bodies", 3, "", Match::Is},
               });
}

// Empty tables are still written with their end entry, and the factories still exist and return
// NULL, so the generated class is complete without contexts.
TEST(KnowledgeGenTest, KnowledgeWithoutContexts)
{
    KnowList list;
    KnowRep* knowledge = list.newKnow("K");
    const std::string id = std::to_string(knowledge->id);
    expectRows([&](FILE* out, int pass) { list.generate(out, pass); },
               {
                   {"class", 1, "class K_Knw : public Qx_Knowledge\n"},
                   {"point class", 1, "class K_PntDef : public Qx_Point \n"},
                   {"empty point table", 2, std::string("PointTbl K_Knw::point_tbl[] = {\n") + kPointTableEnd},
                   {"empty context table", 2, std::string("ContextTbl K_Knw::context_tbl[] = {\n") + kItemTableEnd},
                   {"no point", 2, "Qx_Point* K_Knw::createPoint(int type, int id, int ptype, int pid)\n{\n  return NULL;\n}\n\n"},
                   {"no context", 2, "Qx_Context* K_Knw::createContext(int id)\n{\n  return NULL;\n}\n\n"},
                   {"made", 2, "  if (id == " + id + ") return new K_Knw(" + id + ");\n"},
                   {"tic", 3, "int K_Knw::tic()\n{\n  Fact* fact = (Fact*) gEvent();\n\n  return AGAIN;\n}\n\n"},
                   {"used by nobody", 3, "void K_Knw::setUserCode()\n{\n}\n\n"},
               });
}

TEST(KnowledgeGenTest, ContextsInTheTablesAndFactory)
{
    KnowList list;
    KnowRep* knowledge = list.newKnow("K");
    CntxtRep* context = knowledge->contexts.newContext(knowledge, 100, 100, "C");
    // The user writes the short qualifier Ctx:: and the generator replaces it with the full class
    // name, giving K_Ctx_C::f() in the last row.
    context->code[BaseCode::kMethods].set("int Ctx::f() { return 1; }\n", nullptr);
    // The table row and the factory line must carry the same id, or the generated table would list
    // a context that its factory can't create.
    const std::string id = std::to_string(context->id);
    expectRows([&](FILE* out, int pass) { list.generate(out, pass); },
               {
                   {"row", 2, "\t{1, " + id + ", \"C\", \"\" },\n"},
                   {"factory", 2, "  if (id == " + id + ") return new K_Ctx_C(" + id + ");\n"},
                   {"class", 1, "class K_Ctx_C : public Qx_Context\n"},
                   {"qualified methods", 3, "int K_Ctx_C::f() { return 1; }\n"},
               });
}

} // namespace
