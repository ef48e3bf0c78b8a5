// The generators of a logic's tasks, states, synchros, splitters, watchers and groups: rows of
// (fixture logic, item pass, expected text).

#include <gtest/gtest.h>

#include <string>

#include "GenRows.h"
#include "codegen/GenShapes.h"
#include "database/Database.h"
#include "model/behaviour/LogkRep.h"

namespace {

// Builds the expected table line of an item, its first field fixed at 1. Id 7, name T and group
// A::B give {1, 7, "T", "A::B" }, between a tab and a line feed. Pass "" for an ungrouped item,
// since a null pointer must not be appended to a std::string.
std::string itemRow(const BaseObj* item, const char* group)
{
    return "\t{1, " + std::to_string(item->id) + ", \"" + item->name + "\", \"" + group + "\" },\n";
}

// With a null group the folder is left as newItem set it, which the tests use for ungrouped items.
// The tests keep the returned pointer only to read ids and types or to fill in code, and do not
// delete it.
BaseObj* addItem(LogkRep& logic, int type, const char* name, const char* group = nullptr)
{
    BaseObj* item = logic.newItem(type, 100, 100, name);
    if (group)
        item->setFolder(group);
    return item;
}

// Sets the database's "Enable Watchers" option for the test's lifetime.
class WatchersOption {
public:
    // The initialiser list runs before the body, so saved_ holds the old value by the time the
    // option is overwritten.
    explicit WatchersOption(int on) : saved_(database().options.watchers) { database().options.watchers = on; }
    ~WatchersOption() { database().options.watchers = saved_; }
    // A copy would write saved_ back a second time, possibly while another test's setting is in
    // force, so copying is ruled out.
    WatchersOption(const WatchersOption&) = delete;
    WatchersOption& operator=(const WatchersOption&) = delete;

private:
    int saved_;
};

// The folder A::B must appear in two forms: joined with underscores in C++ names such as
// L_Tsk_A_B_T, but unchanged in the table row.
TEST(LogicItemsGenTest, GroupedTask)
{
    LogkRep logic("L");
    BaseObj* task = addItem(logic, TaskRep::kType, "T", "A::B");
    const std::string cast = "  L_Grp_A_B* _group = (L_Grp_A_B*) group;\n\n";
    expectRows([&](FILE* out, int pass) { logic.tasks.generate(out, pass, &logic); },
               {
                   {"class", 1, "class L_Tsk_A_B_T : public Qx_Task\n"},
                   {"accessor", 1, "inline L_Tsk_A_B_T* L_Tsk_A_B_T::task() { return this; }\n\n"},
                   {"init with the cast", 3, "void L_Tsk_A_B_T::init(int _phase, MData* _mdata)\n{\n"
                                             "  Qx_SREngine& sre = qx_rtc->srEngine();\n\n" + cast},
                   {"tic with the cast", 3, "int L_Tsk_A_B_T::tic()\n{\n" + cast},
                   {"row keeps the path", 4, itemRow(task, "A::B")},
                   {"factory", 2, "  if (id == " + std::to_string(task->id) + ") return new L_Tsk_A_B_T(" +
                                      std::to_string(task->id) + ");\n"},
               });
    // The rows above only show that the cast is present. Counting it over the whole of pass 3
    // shows that init and tic get it once each and nothing else does.
    const std::string bodies = written([&](FILE* out) { logic.tasks.generate(out, 3, &logic); });
    EXPECT_EQ(occurrences(bodies, cast), 2);
}

// A task with no code of its own still needs bodies that compile: tic falls back to returning
// AGAIN, and with no folder no _group cast is written.
TEST(LogicItemsGenTest, UnwrittenTask)
{
    LogkRep logic("L");
    BaseObj* task = addItem(logic, TaskRep::kType, "U");
    // The L: inside this text is a probe. Declarations must come out exactly as typed, whereas the
    // same prefix in run code is expanded.
    task->code[BaseCode::kClasses].set("int hits; // L:x stays\n", nullptr);
    expectRows([&](FILE* out, int pass) { logic.tasks.generate(out, pass, &logic); },
               {
                   {"whole tic body", 3, "int L_Tsk_U::tic()\n{\n  return AGAIN;\n}\n\n"},
                   {"callback template", 3, "  Qx_SREngine& sre = qx_rtc->srEngine();\n\n// Callback part\n"},
                   {"phase switch", 3, "switch (_phase)"},
                   {"no cast", 3, "_group", Match::Lacks},
                   {"declarations unexpanded", 1, "  public:\n\nint hits; // L:x stays\n\n};\n\n"},
               });
    // Set only after the first round, which needs the default tic body. Now L:run() must become
    // logk()->run(), and the user's return takes the place of the default one directly after the
    // opening brace.
    task->code[BaseCode::kMethods].set("L:run();\nreturn DONE;\n", nullptr);
    expectRows([&](FILE* out, int pass) { logic.tasks.generate(out, pass, &logic); },
               {{"run code expanded", 3, "int L_Tsk_U::tic()\n{\nlogk()->run();\nreturn DONE;\n"}});
}

// An empty list still writes its table terminator and a factory returning NULL, so the logic's
// members stay defined. Match::Is compares the whole output of a pass, which rules out stray text
// as well.
TEST(LogicItemsGenTest, LogicWithoutTasks)
{
    LogkRep logic("L");
    expectRows([&](FILE* out, int pass) { logic.tasks.generate(out, pass, &logic); },
               {
                   {"empty table", 4, std::string("\n\n") + kClassBanner + "TaskTbl L_Lgk::task_tbl[] = {\n" + kItemTableEnd,
                    Match::Is},
                   {"factory", 2, std::string(kBodyBanner) + "Qx_Task* L_Lgk::createTask(int id)\n{\n  return NULL;\n}\n\n",
                    Match::Is},
                   {"no class", 1, "\n\n", Match::Is},
               });
}

// States share one class, L_SteDef, with one member function each, chosen by comparing sel_func
// with the state's id. The function gets STATE_CALL_OD from onDo and STATE_CALL_OX from onExit.
// Its name is the folder path, an underscore and the state name, so ungrouped Idle becomes _Idle
// and Run in A::B becomes A_B_Run.
TEST(LogicItemsGenTest, States)
{
    LogkRep logic("L");
    BaseObj* idle = addItem(logic, StateRep::kType, "Idle");
    BaseObj* grouped = addItem(logic, StateRep::kType, "Run", "A::B");
    // Idle is added first, so its branch is expected right after the opening brace of onDo and
    // onExit. Adding another state before it would break those two rows.
    const std::string id = std::to_string(idle->id);
    expectRows([&](FILE* out, int pass) { logic.states.generate(out, pass, &logic); },
               {
                   {"member", 1, "     int _Idle(int);\n"},
                   {"grouped member", 1, "     int A_B_Run(int);\n"},
                   {"class", 1, "class L_SteDef : public Qx_State\n"},
                   {"on do", 2, "int L_SteDef::onDo()\n{\n  if (sel_func == " + id + ") { return _Idle(STATE_CALL_OD); }\n"},
                   {"on exit", 2, "int L_SteDef::onExit()\n{\n  if (sel_func == " + id + ") { return _Idle(STATE_CALL_OX); }\n"},
                   {"two branches", 3, "int L_SteDef::_Idle(int mode)\n{\n  if (mode == STATE_CALL_OD) {\n"
                                       "// Put here the State code.\n\n  }\n  else {\n"
                                       "// Put here the On Exit State code.\n\n  }\n  return DONE;\n}\n\n"},
                   {"grouped cast", 3, "int L_SteDef::A_B_Run(int mode)\n{\n  L_Grp_A_B* _group = (L_Grp_A_B*) group;\n\n"},
                   {"row", 62, itemRow(grouped, "A::B")},
               });
}

// Unlike tasks, the shared state class is written even when there are no states; both dispatchers
// then shrink to returning DONE.
TEST(LogicItemsGenTest, LogicWithoutStates)
{
    LogkRep logic("L");
    expectRows([&](FILE* out, int pass) { logic.states.generate(out, pass, &logic); },
               {
                   {"class", 1, "class L_SteDef : public Qx_State\n"},
                   {"empty table", 62, std::string("StateTbl L_Lgk::state_tbl[] = {\n") + kItemTableEnd},
                   {"on do", 2, "int L_SteDef::onDo()\n{\n  return DONE;\n}\n\n"},
                   {"on exit", 2, "int L_SteDef::onExit()\n{\n  return DONE;\n}\n\n"},
               });
}

TEST(LogicItemsGenTest, SynchroWithThreeInputs)
{
    LogkRep logic("L");
    auto* synchro = static_cast<SyncRep*>(addItem(logic, SyncRep::kType, "S"));
    // Tasks and a state are mixed because an input is recognised by its type and id together, as
    // the counting function's comparison shows.
    BaseObj* inputs[] = {addItem(logic, TaskRep::kType, "A"), addItem(logic, StateRep::kType, "B"),
                         addItem(logic, TaskRep::kType, "C")};
    // The order of these calls fixes the indices of _S_io: A gets 0, B gets 1 and C gets 2.
    for (BaseObj* input : inputs)
        synchro->addInput(input);
    // Assembles the constructor block as one string, so the row checks order and adjacency too.
    // For i = 1 it adds _S_io[1].input = 0, then the type and the id of B, each on its own line.
    std::string block = "  if (id == " + std::to_string(synchro->id) + ") {\n";
    for (int i = 0; i < 3; ++i) {
        const std::string at = "     _S_io[" + std::to_string(i) + "].";
        block += at + "input = 0;\n" + at + "type = " + std::to_string(inputs[i]->type) + ";\n" + at + "id = " +
                 std::to_string(inputs[i]->id) + ";\n";
    }
    block += "  }\n";
    const std::string id = std::to_string(synchro->id);
    expectRows([&](FILE* out, int pass) { logic.synchros.generate(out, pass, &logic); },
               {
                   {"io table", 1, "    SyncIOTbl _S_io[3];\n    int _S();\n    int _S_tic();\n"},
                   {"constructor block in input order", 2, block},
                   {"init loop", 2, "  if (sel_func == " + id + ") {\n     for (int i=0; i<3; i++) _S_io[i].input = 0;\n  }\n"},
                   {"cond", 2, "  if (sel_func == " + id + ") return _S();\n  return false;\n"},
                   {"tic", 2, "  if (sel_func == " + id + ") _S_tic();\n  return DONE;\n"},
                   {"condition function", 2, "int L_SynDef::_S()\n{\n  for (int i=0; i<3; i++) {\n"},
                   {"counting function", 3, "int L_SynDef::_S_tic()\n{\n  for (int i=0; i<3; i++) {\n"
                                            "\t  if (_S_io[i].type == iotbl.type && _S_io[i].id == iotbl.id) {\n"
                                            "\t\t_S_io[i].input++;\n"},
               });
}

// A synchro with nothing to wait for keeps its table row, but loses the io table, the constructor
// block and the branch in cond, which then returns false. Pass 3 must be completely empty.
TEST(LogicItemsGenTest, SynchroWithoutInputsKeepsOnlyItsRow)
{
    LogkRep logic("L");
    BaseObj* synchro = addItem(logic, SyncRep::kType, "S");
    const std::string cls = std::string(kClassBanner) + "class L_SynDef : public Qx_Synchro\n";
    expectRows([&](FILE* out, int pass) { logic.synchros.generate(out, pass, &logic); },
               {
                   {"row", 22, itemRow(synchro, "")},
                   {"class without io table", 1, "SyncIOTbl", Match::Lacks},
                   {"class", 1, cls},
                   {"no constructor block", 2, "  if (id ==", Match::Lacks},
                   {"empty constructor", 2, "L_SynDef::L_SynDef(int id) :\n    Qx_Synchro(id),\n    sel_func(id)\n{\n}\n\n"},
                   {"cond falls through", 2, "int L_SynDef::cond()\n{\n  return false;\n}\n\n"},
                   {"no counting function", 3, "", Match::Is},
               });
}

// The splitter factory creates L_SplDef for whatever id it is given, even with no splitters, where
// the task factory returns NULL. The constructor keeps the id in sel_func.
TEST(LogicItemsGenTest, LogicWithoutSplitters)
{
    LogkRep logic("L");
    expectRows([&](FILE* out, int pass) { logic.splitters.generate(out, pass, &logic); },
               {
                   {"class", 1, "class L_SplDef : public Qx_Splitter\n{\n  public:\n    L_SplDef(int id);\n"
                                "    ~L_SplDef() {}\n\n\t int sel_func;\n  public: \n\t L_Lgk*   logk();\n"},
                   {"empty table", 18, std::string("SplitterTbl L_Lgk::splitter_tbl[] = {\n") + kItemTableEnd},
                   {"factory", 2, "Qx_Splitter* L_Lgk::createSplitter(int id)\n{\n  return new L_SplDef(id);\n}\n\n"},
                   {"constructor", 2, "L_SplDef::L_SplDef(int id) :\n    Qx_Splitter(id),\n    sel_func(id)\n{\n}\n\n"},
               });
}

TEST(LogicItemsGenTest, WatchersOff)
{
    // It has to be a named object: a temporary would put the option back at the end of this
    // statement, before anything is generated.
    WatchersOption off(0);
    LogkRep logic("L");
    // A watcher is present on purpose, so that the empty table and the missing class follow from
    // the option and not from an empty list.
    addItem(logic, WatchRep::kType, "W");
    expectRows([&](FILE* out, int pass) { logic.watchers.generate(out, pass, &logic); },
               {
                   {"terminator only", 71,
                    std::string("\n\n") + kClassBanner + "WatcherTbl L_Lgk::watcher_tbl[] = {\n" + kItemTableEnd, Match::Is},
                   {"factory of nothing", 2,
                    std::string(kBodyBanner) + "Qx_Watcher* L_Lgk::createWatcher(int id)\n{\n  return NULL;\n}\n\n", Match::Is},
                   {"no class", 1, "", Match::Is},
                   {"no function", 3, "", Match::Is},
               });
}

// Once the option is on, an empty list behaves as it does for states: the class and a factory
// creating it are written, and cond simply returns false.
TEST(LogicItemsGenTest, WatchersOnWithoutWatchers)
{
    WatchersOption on(1);
    LogkRep logic("L");
    expectRows([&](FILE* out, int pass) { logic.watchers.generate(out, pass, &logic); },
               {
                   {"class", 1, "class L_WchDef : public Qx_Watcher\n"},
                   {"empty table", 71, std::string("WatcherTbl L_Lgk::watcher_tbl[] = {\n") + kItemTableEnd},
                   {"factory", 2, "  return new L_WchDef(id);\n"},
                   {"cond", 2, "int L_WchDef::cond()\n{\n  return false;\n}\n\n"},
               });
}

// The condition function's name is the folder path, the watcher's name and Cond, here G_WCond, and
// declaration, dispatch and definition must agree on it. The cast is followed by one line feed,
// where a task's has two.
TEST(LogicItemsGenTest, GroupedWatcher)
{
    WatchersOption on(1);
    LogkRep logic("L");
    BaseObj* watcher = addItem(logic, WatchRep::kType, "W", "G");
    expectRows([&](FILE* out, int pass) { logic.watchers.generate(out, pass, &logic); },
               {
                   {"member", 1, "    int G_WCond();\n"},
                   {"dispatch", 2, "  if (sel_func == " + std::to_string(watcher->id) + ") return G_WCond();\n"},
                   {"cast with one line feed", 3,
                    "int L_WchDef::G_WCond()\n{\n  L_Grp_G* _group = (L_Grp_G*) group;\n// Return ON or OFF"},
                   {"default lamp code", 3, "return OFF;\n}\n\n"},
               });
}

// A group's class name includes its own name after its parents', giving Patrol_Grp_Outer_Inner,
// while its table row holds only the parent path Outer. The copy constructor takes a pointer,
// passes -1 to the base class and leaves the rest to copyTo.
TEST(LogicItemsGenTest, NestedGroup)
{
    LogkRep logic("Patrol");
    addItem(logic, GroupRep::kType, "Outer");
    BaseObj* inner = addItem(logic, GroupRep::kType, "Inner", "Outer");
    BaseObj* action = addItem(logic, ActnRep::kType, "Go", "Outer::Inner");
    const std::string id = std::to_string(inner->id);
    expectRows([&](FILE* out, int pass) { logic.groups.generate(out, pass, &logic); },
               {
                   {"class", 1, "class Patrol_Grp_Outer_Inner : public Qx_Group\n"},
                   {"duplicate", 1, "inline Qx_Group* Patrol_Grp_Outer_Inner::duplicate() { return new Patrol_Grp_Outer_Inner(this); }\n"},
                   {"copy constructor", 3, "Patrol_Grp_Outer_Inner::Patrol_Grp_Outer_Inner(Patrol_Grp_Outer_Inner* base) :\n"
                                           "   Qx_Group(-1)\n{\n   base->copyTo(*this);\n}\n\n"},
                   {"copyTo", 3, "void Patrol_Grp_Outer_Inner::copyTo(Patrol_Grp_Outer_Inner& tgt)\n{\n   Qx_Group::copyTo(tgt);\n\n}\n\n"},
                   {"factory", 2, "  if (id == " + id + ") return new Patrol_Grp_Outer_Inner(" + id + ");\n"},
                   {"row", 26, itemRow(inner, "Outer")},
                   {"top group", 1, "class Patrol_Grp_Outer : public Qx_Group\n"},
               });
    // An action inside the nested group must cast to exactly the class name the group generator
    // declares. If the two ways of building that name drifted apart, the generated code would not
    // compile.
    const std::string body = written([&](FILE* out) { action->generate(out, 3); });
    EXPECT_NE(body.find("  Patrol_Grp_Outer_Inner* _group = (Patrol_Grp_Outer_Inner*) group;\n"), std::string::npos) << body;
}

// With no groups the factory is the whole of pass 2, and the table consists of its terminator
// alone.
TEST(LogicItemsGenTest, LogicWithoutGroups)
{
    LogkRep logic("L");
    expectRows([&](FILE* out, int pass) { logic.groups.generate(out, pass, &logic); },
               {
                   {"empty table", 26, std::string("GroupTbl L_Lgk::group_tbl[] = {\n") + kItemTableEnd},
                   {"factory", 2, std::string(kBodyBanner) + "Qx_Group* L_Lgk::createGroup(int id)\n{\n  return NULL;\n}\n\n", Match::Is},
               });
}

} // namespace
