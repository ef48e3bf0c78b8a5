// The logic generator and the generators of its points, actions, choices, delays and
// transitions: rows of (logic set up, pass, expected text).

#include <gtest/gtest.h>

#include <string>

#include "TestFiles.h"
#include "codegen/GenShapes.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "tests/database/DiagramKinds.h"

namespace {

// Builds a logic with points, actions, choices, delays and transitions, and compares the C++ text
// written for them. The logic is asked for whole passes: 0 includes, 1 classes, 2 tables and
// dispatchers, 3 bodies. Single objects are asked for finer codes, such as a table row, a
// declaration or one dispatch line. Many tests take such a fragment first and then look for it in
// the pass of the logic, which shows that the logic really collects it. Ids are read from the
// objects, since the expected text must repeat them.
template <class Write>
std::string written(Write write)
{
    File out = fileWith("");
    write(out.get());
    return streamBytes(out.get());
}

// Row of the item tables, with the group as last field; for an item outside all groups it is the
// default, an empty string.
std::string row(int id, const char* name, const char* group = "")
{
    return "\t{1, " + std::to_string(id) + ", \"" + name + "\", \"" + group + "\" },\n";
}

// Body text for a condition the user has not written. Exit points, delays and transitions share
// it, and it returns false, so an unfinished condition never triggers.
constexpr const char* kTriggerDefault =
    "// The function must return true to Trigger\n// and false to keep trying\n\nreturn false;\n";

// Each test gets a new fixture and with it a new logic, so items and groups made in one test can't
// show up in another.
class LogicGen : public ::testing::Test {
protected:
    // Writes the logic as a whole, including whatever it gathers from its items for that pass.
    std::string pass(int code) { return written([&](FILE* out) { logic.generate(out, code); }); }
    // Writes a single object, so its fragment can be compared exactly without the text of its
    // neighbours.
    std::string of(BaseObj* object, int code)
    {
        return written([&](FILE* out) { object->generate(out, code); });
    }
    // Generates the pass anew on each call, so it reflects changes made to the items since the
    // last one.
    bool holds(int code, const std::string& text) { return pass(code).find(text) != std::string::npos; }

    // The cast relies on the type passed to newItem: the logic returns the general item type, and
    // kType asks for exactly the class cast to. The choice and delay helpers follow the same rule.
    ActnRep* action(const char* name) { return static_cast<ActnRep*>(logic.newItem(ActnRep::kType, 100, 100, name)); }
    ChoiceRep* choice(const char* name)
    {
        return static_cast<ChoiceRep*>(logic.newItem(ChoiceRep::kType, 100, 100, name));
    }
    DelayRep* delay(const char* name) { return static_cast<DelayRep*>(logic.newItem(DelayRep::kType, 100, 100, name)); }
    // The owner is given twice: to the point, and as the object that takes the point into its
    // list.
    PointRep* point(BaseObj* owner, int kind) { return owner->addPoint(new PointRep(0, 0, kind, owner)); }

    // Members are built in the order they are declared and destroyed in reverse, so the counter
    // and noSnap exist before the logic and outlast it. Keep them above it.
    IdCounter ids{100};
    NoSnap noSnap;
    LogkRep logic{"L"};
};

TEST_F(LogicGen, AnEntryPointWithoutTriggerWritesOnlyItsRowAndItsFactoryLine)
{
    ActnRep* a = action("A");
    PointRep* entry = point(a, kEntryPoint);
    const std::string id = std::to_string(entry->id);
    const std::string owner = std::to_string(a->id);
    // Row and factory line agree on kind, id and owner, so the point created for an id is the one
    // the table describes.
    EXPECT_EQ(of(entry, 5), "\t{1, 2, " + id + ", \"A\", \"\", 6, " + owner + " },\n");
    EXPECT_EQ(of(entry, 6), "  if (id == " + id + ") return new L_PntDef(2, id, 6, " + owner + ");\n");
    // Without a trigger there is nothing to call, so no function is declared, dispatched or
    // defined for the point.
    for (int code : {7, 8, 9, 10, 70, 31, 68})
        EXPECT_EQ(of(entry, code), "") << code;
    EXPECT_TRUE(holds(2, of(entry, 5)));
    EXPECT_TRUE(holds(2, of(entry, 6)));
}

// Unlike an entry point, an exit point has a condition from the start. The name xPntCond_A has to
// be the same in declaration, dispatch line and body, or the generated class would not link.
TEST_F(LogicGen, AnExitPointGetsTheDefaultCondition)
{
    ActnRep* a = action("A");
    PointRep* exit = point(a, kExitPoint);
    const std::string id = std::to_string(exit->id);
    EXPECT_EQ(of(exit, 8), "   int xPntCond_A();\n");
    EXPECT_EQ(of(exit, 7), "  if (sel_func == " + id + ") return xPntCond_A();\n");
    // The owner is cast to the class of its kind, here the action class, so that condition code
    // can reach it as _owner.
    EXPECT_EQ(of(exit, 10), std::string(kBodyBanner) + "int L_PntDef::xPntCond_A()\n{\n"
                                + "  L_ActDef* _owner = (L_ActDef*) parent;\n\n" + kTriggerDefault + "}\n\n");
    // The same condition as a case of a switch over ids: the code stands inline, without a
    // function or the owner cast.
    EXPECT_EQ(of(exit, 31), "     case " + id + ": {\n" + kTriggerDefault + "     } break;\n");
    // The declaration belongs to the class pass, the dispatch line to the tables and the body to
    // the last pass.
    EXPECT_TRUE(holds(1, "   int xPntCond_A();\n"));
    EXPECT_TRUE(holds(2, of(exit, 7)));
    EXPECT_TRUE(holds(3, "int L_PntDef::xPntCond_A()\n"));
}

TEST_F(LogicGen, PointsReactingToEventsAndFacts)
{
    ActnRep* a = action("A");
    PointRep* entry = point(a, kEntryPoint);
    // Choosing an event is enough to give the entry point a validation function, which takes the
    // event as an untyped pointer.
    entry->reactionKind = TriggerRep::kOnEvent;
    const std::string id = std::to_string(entry->id);
    EXPECT_EQ(of(entry, 8), "   int ePntValid_A(void*);\n");
    EXPECT_EQ(of(entry, 70), "  if (sel_func == " + id + ") return ePntValid_A(param);\n");
    // With no validation code of its own the function accepts everything, and no casts are written
    // because nothing would use them.
    EXPECT_EQ(of(entry, 10), std::string(kBodyBanner) + "int L_PntDef::ePntValid_A(void* param)\n{\n  return true;\n}\n\n");
    EXPECT_EQ(of(entry, 68), "");

    // Own code brings in the casts of the owner and the event, since it may refer to _owner and
    // _event by name.
    entry->setValidation("return _event->code == 3;\n");
    EXPECT_EQ(of(entry, 10), std::string(kBodyBanner) + "int L_PntDef::ePntValid_A(void* param)\n{\n"
                                 + "  L_ActDef* _owner = (L_ActDef*) parent;\n\n  Event* _event = (Event*) param;\n"
                                 + "return _event->code == 3;\n\n}\n\n");
    EXPECT_EQ(of(entry, 69), "     case " + id + ": {\n      Event* _event = (Event*) param;\nreturn _event->code == 3;\n"
                                 + "     } break;\n");
    // The same code now validates a fact: the cast changes to Fact and the case form comes under
    // code 127 instead of 69.
    entry->reactionKind = TriggerRep::kOnFact;
    EXPECT_NE(of(entry, 127).find("      Fact* _fact = (Fact*) param;\n"), std::string::npos);
    EXPECT_NE(of(entry, 10).find("  Fact* _fact = (Fact*) param;\n"), std::string::npos);
}

TEST_F(LogicGen, GroupedPointsCastTheirGroup)
{
    // Items created while a group is open belong to it, so the action has to be made before the
    // group is left again.
    logic.openGroupByName("X::Y");
    ActnRep* a = action("A");
    logic.groupUp(kAnyType);
    // Added after the group was left, yet the point lands in X::Y: it follows its owner and not
    // the group that is open.
    PointRep* exit = point(a, kExitPoint);
    // ASSERT stops here on a mismatch, as each text below is built from this folder.
    ASSERT_STREQ(exit->folder, "X::Y");
    // The separator :: can't be part of an identifier, so X::Y turns into X_Y in function and
    // class names. The table row keeps the original spelling.
    EXPECT_EQ(of(exit, 8), "   int xPntCond_X_Y_A();\n");
    EXPECT_NE(of(exit, 5).find("\"A\", \"X::Y\", 6,"), std::string::npos);
    EXPECT_NE(of(exit, 10).find("int L_PntDef::xPntCond_X_Y_A()\n{\n  L_ActDef* _owner = (L_ActDef*) parent;\n\n"
                                "  L_Grp_X_Y* _group = (L_Grp_X_Y*) group;\n\n"),
              std::string::npos);
}

TEST_F(LogicGen, ADisabledPointWritesNothing)
{
    ActnRep* a = action("A");
    PointRep* exit = point(a, kExitPoint);
    // Reaction and validation are filled in first, so there is text to suppress; a bare point
    // would be silent for many of these codes anyway.
    exit->reactionKind = TriggerRep::kOnEvent;
    exit->setValidation("return false;\n");
    exit->disabled = 1;
    // Covers the row and factory line as well as the function and case forms, so no caller can
    // pick up a remnant of the point.
    for (int code : {5, 6, 7, 8, 9, 10, 70, 28, 48, 125, 31, 51, 126, 68, 69, 127})
        EXPECT_EQ(of(exit, code), "") << code;
}

TEST_F(LogicGen, ADisabledLogicKeepsOnlyItsTableRow)
{
    // The action is there to show that disabling the logic silences its items too.
    action("A");
    logic.disabled = 1;
    for (int code : {0, 1, 2, 3})
        EXPECT_EQ(pass(code), "") << code;
    LogkList list;
    list.members.addElem(&logic, MULTIPLE);
    const std::string table = written([&](FILE* out) { list.generate(out, 2); });
    // The logic is a member of the fixture, not a heap object, so the list has to let go of it
    // without deleting it before its own destructor runs.
    list.members.clean(MKEEP);
    // The row stays while the factory line is gone, so the logic is still listed but can't be
    // created.
    EXPECT_NE(table.find("\t{1, " + std::to_string(logic.id) + ", \"L\" },\n"), std::string::npos);
    EXPECT_EQ(table.find("new L_Lgk("), std::string::npos);
}

TEST_F(LogicGen, TheTableAndFactoryOfLogics)
{
    LogkList list;
    // An empty list still writes a complete table with its end entry and a factory that returns
    // NULL.
    const std::string empty = std::string("\n\n\n\n") + kClassBanner + "LogicTbl logic_tbl[] = {\n" + kListTableEnd
                              + kBodyBanner + "Qx_Logic* createLogic(int id)\n{\n  return NULL;\n}\n\n";
    EXPECT_EQ(written([&](FILE* out) { list.generate(out, 2); }), empty);
    list.members.addElem(&logic, MULTIPLE);
    const std::string id = std::to_string(logic.id);
    const std::string table = written([&](FILE* out) { list.generate(out, 2); });
    EXPECT_NE(table.find("  if (id == " + id + ") return new L_Lgk(" + id + ");\n  return NULL;\n"), std::string::npos);
    // For the includes the list adds nothing of its own: with a single member its text equals that
    // of the logic.
    EXPECT_EQ(written([&](FILE* out) { list.generate(out, 0); }), pass(0));
    EXPECT_EQ(written([&](FILE* out) { list.generate(out, 4); }), "");
    list.members.clean(MKEEP);
}

TEST_F(LogicGen, ALogicWithoutItemsWritesBothClassesAndEmptyTables)
{
    const std::string header = pass(1);
    // Each class and accessor must be there even though the logic has no items, because the
    // generated code refers to them without knowing which tables are filled.
    for (const char* line : {"class L_Lgk : public Qx_Logic\n", "class L_PntDef : public Qx_Point \n",
                             "    PointTbl*    getPointTbl();\n", "    SplitterTbl* getSplitterTbl();\n",
                             "    GroupTbl*    getGroupTbl();\n\n", "    Qx_Point*    createPoint(int type, int id, int ptype, int pid);\n",
                             "    Qx_Group*    createGroup(int id);\n\n", "    static SplitterTbl splitter_tbl[];\n",
                             "inline PointTbl*    L_Lgk::getPointTbl()     { return point_tbl; }\n",
                             "inline SplitterTbl* L_Lgk::getSplitterTbl()  { return splitter_tbl; }\n",
                             "inline GroupTbl*    L_Lgk::getGroupTbl()     { return group_tbl; }\n\n",
                             "inline L_Lgk*      L_Lgk::logic()           { return this; }\n\n",
                             "inline Entity*   L_PntDef::ent()  { return (Entity*)entity; }\n",
                             "class L_ActDef : public Qx_Action\n", "class L_LnkDef : public Qx_Link\n",
                             "class L_ChcDef : public Qx_Choice\n", "class L_DlyDef : public Qx_Delay\n"})
        EXPECT_NE(header.find(line), std::string::npos) << line;
    // Counts every getter, so one added or dropped is noticed even if the lines above still match.
    // The 22 hits are 11 getters, each found twice.
    int getters = 0;
    for (size_t at = header.find("Tbl*"); at != std::string::npos; at = header.find("Tbl*", at + 1))
        ++getters;
    EXPECT_EQ(getters, 22);  // declared and defined

    // Tables without items keep their end entry, so a walk over them stops at once. With nothing
    // to dispatch, cond() returns false and accept() returns true.
    const std::string tables = pass(2);
    for (std::string table : {"PointTbl L_Lgk::point_tbl[] = {\n" + std::string(kPointTableEnd),
                              "ActionTbl L_Lgk::action_tbl[] = {\n" + std::string(kItemTableEnd),
                              "LinkTbl L_Lgk::link_tbl[] = {\n" + std::string(kItemTableEnd),
                              "ChoiceTbl L_Lgk::choice_tbl[] = {\n" + std::string(kItemTableEnd),
                              "DelayTbl L_Lgk::delay_tbl[] = {\n" + std::string(kItemTableEnd),
                              std::string("Qx_Point* L_Lgk::createPoint(int type, int id, int ptype, int pid)\n{\n  return NULL;\n}\n\n"),
                              std::string("Qx_Action* L_Lgk::createAction(int id)\n{\n  return new L_ActDef(id);\n}\n\n"),
                              std::string("int L_PntDef::cond()\n{\n  return false;\n}\n\n"),
                              std::string("int L_PntDef::accept(void* param)\n{\n  return true;\n}\n\n")})
        EXPECT_NE(tables.find(table), std::string::npos) << table;
}

TEST_F(LogicGen, SectionsOfTheLogicClass)
{
    logic.setCode0("#include <cmath>\n");
    // Written with the short qualifier Lgk::, which the body pass replaces by L_Lgk::.
    logic.setCode2("int Lgk::twice(int x) { return 2 * x; }\n");
    // Used twice: the declaration is copied into the class as it stands, and its //&& part is
    // parsed to produce the setter and the default.
    logic.setCode3("int x; //&& DEF[2]\n");
    EXPECT_EQ(pass(0), "#include <cmath>\n\n");
    // The setter is declared inside the class, and its inline definition follows after the class
    // has been closed.
    EXPECT_TRUE(holds(1, "  public: // Interface Generated\n     void setX(int);\n\n\n  public:\n"));
    EXPECT_TRUE(holds(1, "  public:\nint x; //&& DEF[2]\n\n};\n\n"));
    EXPECT_TRUE(holds(1, "//*******************************\ninline void L_Lgk::setX(int _data) { x = _data; }\n\n"));
    EXPECT_TRUE(holds(3, "void L_Lgk::init(int _phase, MData* _mdata)\n{\n  Qx_SREngine& sre = qx_rtc->srEngine();\n\n"));
    EXPECT_TRUE(holds(3, "int L_Lgk::twice(int x) { return 2 * x; }\n"));
    EXPECT_TRUE(holds(3, "int L_Lgk::tic()\n{\n  return AGAIN;\n}\n\n"));
    // The logic takes in the three methods written by its interface, so they need no separate
    // call.
    EXPECT_TRUE(holds(3, "void L_Lgk::setDefault()\n"));
    EXPECT_TRUE(holds(3, "void L_Lgk::setUserData(UsrInterface* setup)\n"));
    EXPECT_TRUE(holds(3, "void L_Lgk::update(char* ifc)\n"));
}

// Adds entities that use the logic. They live in the shared database, which is cleared before and
// after each test so that users left by one test don't appear in the code of another.
class UsersOfTheLogic : public LogicGen {
protected:
    UsersOfTheLogic() : scenario(new ScnRep(&database()))
    {
        database().clear();
        database().addScenario(scenario);
    }
    // This body runs before the members of the base fixture are destroyed, so the behaviours are
    // cleared while the logic they refer to still exists.
    ~UsersOfTheLogic() override { database().clear(); }

    BhvRep* attach(int entityId, const char* callback)
    {
        auto* entity = new EntRep(scenario, 14);
        // Fixed by hand so that the generated comparison, such as _id == 8, can be written out in
        // the test.
        entity->id = entityId;
        scenario->entities.addElem(entity, MULTIPLE);
        BhvRep* behaviour = entity->addLogic(&logic, 0, 0, 0);
        // Null leaves the user without a callback, which is a case of its own: the logic is used
        // but has no code to branch to.
        if (callback)
            behaviour->setCode1(callback);
        return behaviour;
    }
    std::string userCode()
    {
        const std::string code = pass(3);
        const size_t start = code.find("void L_Lgk::setUserCode()\n{\n");
        // The method ends at the first closing brace followed by an empty line; the 3 keeps that
        // brace and both newlines. The brace of an inner block is followed by another brace and so
        // doesn't match.
        return code.substr(start, code.find("}\n\n", start) + 3 - start);
    }

    ScnRep* scenario;
};

// Written once the logic has a user. A copied entity or behaviour answers to the id it was copied
// from, so it runs the same callback as its source.
constexpr const char* kUserCodePreamble = "  if (!entity || !bhv) return;\n  int _id = entity->getId(); \n"
                                          "  int _bid = bhv->getId(); \n  if (entity->copied) _id = entity->copied; \n"
                                          "  if (bhv->copied) _bid = bhv->copied; \n";

TEST_F(UsersOfTheLogic, SetUserCodeCarriesTheCallbacksOfTheUsers)
{
    // Three stages: no user gives an empty body, a user without callback adds only the preamble,
    // and a user with callback adds a branch that tests both entity id and behaviour id.
    EXPECT_EQ(userCode(), "void L_Lgk::setUserCode()\n{\n}\n\n");
    attach(7, nullptr);
    EXPECT_EQ(userCode(), std::string("void L_Lgk::setUserCode()\n{\n") + kUserCodePreamble + "}\n\n");
    BhvRep* user = attach(8, "int speed = 4;\n");
    // The id goes into the expected text, so the test stops if the behaviour has not been given
    // one.
    ASSERT_GT(user->id, 0);
    EXPECT_EQ(userCode(), std::string("void L_Lgk::setUserCode()\n{\n") + kUserCodePreamble + "  if (_id == 8 && _bid == "
                              + std::to_string(user->id) + ") {\nint speed = 4;\n  }\n}\n\n");
}

TEST_F(LogicGen, ActionsWithoutItemsAndWithDefaultCode)
{
    const std::string header = pass(1);
    EXPECT_NE(header.find("\t Entity*   ent(); \n\t Player*   ply(); \n};\n\n"
                          "inline L_Lgk*   L_ActDef::logk() { return (L_Lgk*)logic; }\n"),
              std::string::npos);
    // Without actions tic() has no dispatch lines and reports DONE at once; it is read before the
    // first action is added.
    EXPECT_TRUE(holds(2, "int L_ActDef::tic()\n{\n  return DONE;\n}\n\n"));
    ActnRep* a = action("a");
    // Outside a group the method name is an empty prefix, an underscore and the item name, giving
    // _a. The default text is taken from the action itself, followed by return DONE.
    EXPECT_EQ(of(a, 3), std::string(kBodyBanner) + "int L_ActDef::_a()\n{\n" + a->defaultCondition()
                            + "   return DONE;\n}\n\n");
    EXPECT_TRUE(holds(2, "  if (sel_func == " + std::to_string(a->id) + ") { return _a(); }\n  return DONE;\n"));
    ChoiceRep* c = choice("c");
    EXPECT_NE(of(c, 3).find("int L_ChcDef::_c()\n{\n// The function must return YES or NO\n\nreturn YES;\n}\n\n"),
              std::string::npos);
    EXPECT_EQ(of(c, 17), "  if (sel_func == " + std::to_string(c->id) + ") return _c();\n");
    // The dispatch line stands before the final return false, so an id that matches no choice
    // counts as a no.
    EXPECT_TRUE(holds(2, "int L_ChcDef::cond()\n{\n" + of(c, 17) + "  return false;\n}\n\n"));
    EXPECT_TRUE(holds(2, "ChoiceTbl L_Lgk::choice_tbl[] = {\n" + row(c->id, "c") + kItemTableEnd));
}

// The group prefix keeps the two methods apart; without it both actions would declare the same
// _a() in one class.
TEST_F(LogicGen, ActionsOfTheSameNameInTwoGroups)
{
    logic.openGroupByName("X");
    ActnRep* x = action("a");
    // X is left before Y is opened, so Y lies beside it and not inside it; otherwise the group
    // would read X::Y.
    logic.groupUp(kAnyType);
    logic.openGroupByName("Y");
    ActnRep* y = action("a");
    logic.groupUp(kAnyType);
    EXPECT_TRUE(holds(1, "    int X_a();\n"));
    EXPECT_TRUE(holds(1, "    int Y_a();\n"));
    EXPECT_TRUE(holds(2, row(x->id, "a", "X")));
    EXPECT_TRUE(holds(2, row(y->id, "a", "Y")));
    EXPECT_NE(of(x, 3).find("int L_ActDef::X_a()\n{\n  L_Grp_X* _group = (L_Grp_X*) group;\n\n"), std::string::npos);
}

TEST_F(LogicGen, AnActionsOwnDelayFollowsTheDelayRows)
{
    DelayRep* plain = delay("d");
    ActnRep* a = action("a");
    // A new action already has a delay of its own, which belongs to the action and not to the list
    // of the logic.
    DelayRep* own = a->getDelay();
    ASSERT_NE(own, nullptr);
    const std::string delayRows = written([&](FILE* out) { logic.delays.generate(out, 20, &logic); });
    std::string listRows;
    // The expected rows follow the list in its own order, so that the test fixes only the place of
    // the action's delay, after all of them.
    for (BaseObj* each : logic.delays.items)
        listRows += row(each->id, each->name);
    EXPECT_EQ(delayRows, std::string("\n\n") + kClassBanner + "DelayTbl L_Lgk::delay_tbl[] = {\n" + listRows
                             + row(own->id, own->name) + kItemTableEnd);
    EXPECT_NE(listRows.find(row(plain->id, "d")), std::string::npos);
}

TEST_F(LogicGen, ATimeOnlyDelayHasOnlyItsRow)
{
    DelayRep* d = delay("d");
    // A fixed time needs no user code, so no function is declared, dispatched or defined. The row
    // remains, because the delay itself still exists.
    d->timeKind = TriggerRep::kFixedTime;
    for (int code : {1, 21, 66, 3})
        EXPECT_EQ(of(d, code), "") << code;
    EXPECT_TRUE(holds(2, row(d->id, "d")));
}

TEST_F(LogicGen, DelaysOnConditionAndReaction)
{
    DelayRep* d = delay("d");
    // A reaction gives a _dValid function that takes the event as a parameter and accepts by
    // default, where a condition gives _dCond without parameters and returns false.
    d->reactionKind = TriggerRep::kOnEvent;
    const std::string id = std::to_string(d->id);
    EXPECT_EQ(of(d, 1), "    int _dValid(void*);\n");
    EXPECT_EQ(of(d, 66), "  if (sel_func == " + id + ") return _dValid(param);\n");
    EXPECT_EQ(of(d, 3), std::string(kBodyBanner) + "int L_DlyDef::_dValid(void* param)\n{\n  return true;\n}\n\n");
    // The reaction is taken back first, so that the texts below come from the condition alone.
    d->reactionKind = 0;
    d->conditionKind = TriggerRep::kOnCondition;
    EXPECT_EQ(of(d, 1), "    int _dCond();\n");
    EXPECT_EQ(of(d, 21), "  if (sel_func == " + id + ") return _dCond();\n");
    EXPECT_EQ(of(d, 3), std::string(kBodyBanner) + "int L_DlyDef::_dCond()\n{\n" + kTriggerDefault + "}\n\n");
    EXPECT_TRUE(holds(2, "int L_DlyDef::cond()\n{\n" + of(d, 21) + "  return false;\n}\n\n"));
}

TEST_F(LogicGen, TransitionsCastTheirEnds)
{
    ActnRep* a = action("a");
    ChoiceRep* c = choice("c");
    // Ends of two different kinds, so that the casts of _from and _to must each follow the class
    // of their own end.
    LinkRep* link = logic.links.newLink(&logic, a, 0, c, 1, "t");
    link->conditionKind = TriggerRep::kOnCondition;
    const std::string id = std::to_string(link->id);
    EXPECT_EQ(of(link, 1), "    int _tCond();\n");
    EXPECT_EQ(of(link, 14), "  if (sel_func == " + id + ") return _tCond();\n");
    EXPECT_EQ(of(link, 3), std::string(kBodyBanner) + "int L_LnkDef::_tCond()\n{\n"
                               + "  L_ActDef* _from = (L_ActDef*) from;\n  L_ChcDef* _to = (L_ChcDef*) to;\n\n"
                               + kTriggerDefault + "}\n\n");
    // Without action code the transition writes no act method and no dispatch line, and the act()
    // of the class stays empty.
    EXPECT_EQ(of(link, 15), "");
    EXPECT_EQ(of(link, 1).find("act_"), std::string::npos);
    EXPECT_TRUE(holds(2, "void L_LnkDef::act()\n{\n\n}\n\n"));
    EXPECT_TRUE(holds(2, "LinkTbl L_Lgk::link_tbl[] = {\n" + row(link->id, "t") + kItemTableEnd));

    // Action code brings in a second method beside the condition. Its name joins act_, the empty
    // group prefix, an underscore and the name t, hence the double underscore.
    link->setCode2("fired = 1;\n");
    EXPECT_EQ(of(link, 1), "    int _tCond();\n    void act__t();\n");
    EXPECT_EQ(of(link, 15), "  if (sel_func == " + id + ") act__t();\n");
    EXPECT_NE(of(link, 3).find("void L_LnkDef::act__t()\n{\n  L_ActDef* _from"), std::string::npos);
}

TEST_F(LogicGen, ATransitionWithoutEndsCastsNull)
{
    LinkRep* link = logic.links.newLink(&logic, nullptr, 0, nullptr, 0, "t");
    // Condition off and reaction on, so the validation function is the only one this transition
    // declares.
    link->conditionKind = 0;
    link->reactionKind = TriggerRep::kOnFact;
    link->setValidation("return true;\n");
    EXPECT_EQ(of(link, 1), "    int _tValid(void*);\n");
    EXPECT_EQ(of(link, 67), "  if (sel_func == " + std::to_string(link->id) + ") return _tValid(param);\n");
    // With no ends to cast, _from and _to are still declared, as NULL of the general base type, so
    // user code that names them compiles.
    EXPECT_EQ(of(link, 3), std::string(kBodyBanner) + "int L_LnkDef::_tValid(void* param)\n{\n"
                               + "  Qx_Base* _from = NULL;\n  Qx_Base* _to = NULL;\n\n  Fact* _fact = (Fact*) param;\n"
                               + "return true;\n\n}\n\n");
}

TEST_F(LogicGen, GroupedTransitionsCastTheirGroupOnOneLine)
{
    logic.openGroupByName("G");
    // Created while G is open, which gives the transition its group; the group is left before any
    // text is written.
    LinkRep* link = logic.links.newLink(&logic, nullptr, 0, nullptr, 0, "t");
    logic.groupUp(kAnyType);
    link->setCode2("go();\n");
    // The group cast stands directly before the casts of the ends, with no empty line between,
    // unlike the body of a grouped point.
    EXPECT_NE(of(link, 3).find("void L_LnkDef::act_G_t()\n{\n  L_Grp_G* _group = (L_Grp_G*) group;\n"
                               "  Qx_Base* _from = NULL;\n"),
              std::string::npos);
}

} // namespace
