// A logic with every kind of top-level action, choice, delay and transition, points of every
// trigger, a parameter set of every type test and two users with callbacks: the three
// generated sources compile with g++ against the engine's headers.

#include <gtest/gtest.h>

#include <string>

#include "TestPaths.h"
#include "GenTestSupport.h"
#include "PointTestSupport.h"
#include "RunProgram.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "tests/database/DiagramKinds.h"

namespace {

// Builds one logic diagram in memory, lets the generator turn it into sources, and checks those
// first as text and then with the compiler. richLogic fills the logic from the declaration text
// below and hand-placed items; the test adds it to the fixture's database, attaches it to two
// entities, generates, and compiles the three results one by one. Nothing is linked or run, so the
// proof covers syntax, types and names only. The snippets set on the items use members declared
// here, such as count, armed and ready, so renaming a declaration means changing the snippets too.
constexpr const char* kDeclarations =
    "int speed; //&& DEF[3] LIST[slow=1,fast=3]\n"
    "int count; //&& DEF[2]\n"
    "long ticks; //&& NOSET DEF[5]\n"
    "bool armed; //&& DEF[true]\n"
    "bool ready; //&& NOSET\n"
    "double rate; //&& DEF[1.5]\n"
    "float gain; //&& NOSET DEF[2]\n"
    "char mark; //&& DEF['a']\n"
    "char grade; //&& NOSET\n"
    "char name[32]; //&& DEF[scout]\n"
    "char code[8]; //&& NOSET DEF[x1]\n"
    "char mode[16]; //&& TYPE[string] LIST[low=lo, high=hi] DEF[hi]\n"
    "std::string label; //&& DEF[go]\n"
    "std::string note; //&& NOSET\n"
    "char** names; //&& DEF[NULL]\n"
    "Tag tag; //&& \n"
    "Qx_Entity* target; //&& TYPE[null]\n"
    "int custom; //&& USRSET DEF[1]\n"
    "void setCustom(int value) { custom = value; }\n"
    "int twice(int x);\n";

LogkRep* richLogic()
{
    auto* logic = new LogkRep("Patrol");
    // Tag has to be known before the class body, because kDeclarations uses it as a member type.
    logic->setCode0("#include <cmath>\ntypedef const char* Tag;\n");
    // twice is only declared in kDeclarations; this is its body, written outside the class.
    logic->setCode2("int Lgk::twice(int x) { return 2 * x; }\n");
    logic->setCode3(kDeclarations);
    logic->setCode1("switch (_phase) {\n  case INIT: setDefault(); break;\n}\n");
    auto* go = static_cast<ActnRep*>(logic->newItem(ActnRep::kType, 100, 100, "Go"));
    go->setCode2("logk()->count = logk()->twice(logk()->count);\n");
    go->getDelay()->timeKind = TriggerRep::kFixedTime;
    auto* wait = static_cast<ActnRep*>(logic->newItem(ActnRep::kType, 100, 200, "Wait"));
    auto* ask = static_cast<ChoiceRep*>(logic->newItem(ChoiceRep::kType, 100, 300, "Ask"));
    ask->setCode2("return logk()->armed ? YES : NO;\n");
    auto* hold = static_cast<DelayRep*>(logic->newItem(DelayRep::kType, 100, 400, "Hold"));
    hold->conditionKind = TriggerRep::kOnCondition;
    hold->setCondition("return logk()->ready;\n");
    auto* alarm = static_cast<DelayRep*>(logic->newItem(DelayRep::kType, 100, 500, "Alarm"));
    alarm->reactionKind = TriggerRep::kOnEvent;
    alarm->setValidation("return _event->code > 0;\n");
    auto* fact = static_cast<DelayRep*>(logic->newItem(DelayRep::kType, 100, 600, "Fact"));
    fact->reactionKind = TriggerRep::kOnFact;
    // The four calls vary trigger and text: neither, event with text, fact with text, and event
    // without text.
    addPoints(go, 0, nullptr);
    addPoints(wait, TriggerRep::kOnEvent, "return _event->arg == 1;\n");
    addPoints(ask, TriggerRep::kOnFact, "return _fact != NULL;\n");
    addPoints(hold, TriggerRep::kOnEvent, nullptr);
    LinkRep* toAsk = logic->links.newLink(logic, go, 0, ask, 1, "toAsk");
    // Link code reaches both ends through _from and _to, so it compiles only if both item types
    // have sel_func.
    toAsk->setCode2("_to->sel_func = _from->sel_func;\n");
    LinkRep* toHold = logic->links.newLink(logic, ask, 2, hold, 0, "toHold");
    toHold->conditionKind = 0;
    toHold->reactionKind = TriggerRep::kOnEvent;
    toHold->setValidation("return _event != NULL && _to != NULL;\n");
    // This link has a null target, so the generator also has to write code that compiles for a
    // link without a destination item.
    LinkRep* loose = logic->links.newLink(logic, wait, 0, nullptr, 0, "loose");
    loose->conditionKind = 0;
    loose->reactionKind = TriggerRep::kOnFact;
    return logic;
}

TEST(LogicSourcesTest, ALogicOfEveryTopLevelKindCompilesAgainstTheEngine)
{
    GenFolders folders;
    IdCounter ids{500};
    LogkRep* logic = folders.db.logics.addLogic(richLogic());
    ScnRep* scenario = folders.addScenario(50, "Scn");
    // The behaviour ids exist only after addLogic, so the users are kept for the expected text
    // further down.
    BhvRep* users[2] = {};
    for (int i = 0; i < 2; ++i) {
        EntRep* entity = folders.addEntity(scenario, 60 + i, i ? "Truck" : "Tank");
        BhvRep* user = entity->addLogic(logic, 0, 0, 0);
        ASSERT_NE(user, nullptr);
        users[i] = user;
        // setName is not declared in kDeclarations, so this compiles only if the generated class
        // brings a setter for name. The cast drops the const of the literal.
        user->setCode1(i ? "logk()->speed = 3;\n" : "logk()->setName((char*)\"lead\");\n");
    }
    ASSERT_EQ(folders.generate("demo"), 1);
    const std::string code = folders.file("demo_code.cpp");
    // Both users share one logic, so a callback is chosen by entity id and behaviour id together.
    // The first one is expected to begin with "if (_id == 60 && _bid == " and the id of users[0].
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(code.find("  if (_id == " + std::to_string(60 + i) + " && _bid == " + std::to_string(users[i]->id)
                            + ") {\n"),
                  std::string::npos);
    EXPECT_NE(folders.file("demo_intf.cpp").find("Qx_Logic* createLogic(int id)\n{\n  if (id == "), std::string::npos);
    for (const char* source : {"demo.h", "demo_intf.cpp", "demo_code.cpp"}) {
        const std::string object = folders.sim.file(std::string(source) + ".o");
        const std::string errors = folders.sim.file("errors.txt");
        // With "-x c++" the header is compiled as a source of its own into an object, not into a
        // precompiled header, so demo.h must stand without help from the other two.
        const int status = runProgram({"/usr/bin/g++", "-std=gnu++17", "-Wno-write-strings", "-x", "c++", "-c",
                                       "-I" + stagedPath("/include"), folders.gen() + "/" + source, "-o", object},
                                      {.errors = errors.c_str()}, 120);
        EXPECT_EQ(status, 0) << source << "\n" << fileBytes(errors);
    }
}

} // namespace
