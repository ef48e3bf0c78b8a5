// The logic generator: the database's table and factory of logics, and per logic its class
// "%s_Lgk", its point class (pointClassName) and the passes it hands to its item lists.

#include <cstring>
#include <memory>
#include <string>

#include "codegen/BehaviourGen.h"
#include "codegen/DefinitionGen.h"
#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "database/CInterface.h"
#include "database/Database.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/LogkList.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRep.h"

namespace {

// The item lists by their letters (tasks T, states S, actions A, transitions L, synchros Y,
// choices C, splitters P, delays D, watchers W, groups G) in the orders of the passes.
constexpr const char* kPointOrder = "TSACPDYG";     // point rows, factory lines, declarations, bodies
// Holds the same letters as the point order with Y moved ahead of D. L and W are in neither, so
// generateItems gives those two lists only passes 1, 2 and 3.
constexpr const char* kDispatchOrder = "TSACPYDG";  // point cond(), accept() and code 9
// This order and the next two each hold all ten letters once; they differ only in sequence, with G
// first here and last in the others. A new item list needs its letter in each of them, or its
// classes or bodies are left out.
constexpr const char* kClassOrder = "GTSALCPDWY";
constexpr const char* kInterfaceOrder = "TSALCPYDWG";
constexpr const char* kBodyOrder = "TSALCPDWYG";

// The order in which the lists get a pass.
const char* orderOf(int code)
{
    // A code without a case of its own falls to the point order, which leaves out transitions and
    // watchers.
    switch (code) {
    case 1: return kClassOrder;
    case 2: return kInterfaceOrder;
    case 3: return kBodyOrder;
    case 7:
    case 70:
    case 9: return kDispatchOrder;
    default: return kPointOrder;
    }
}

// The tables of the items: the list and its table code.
struct ItemTable {
    char list;
    int code;
};
// Each list answers to its own table code, and the rows give the order of the tables in the
// output. point_tbl has no row, since no letter stands for points.
constexpr ItemTable kTables[] = {{'T', 4},  {'S', 62}, {'A', 11}, {'C', 16}, {'P', 18},
                                 {'D', 20}, {'W', 71}, {'Y', 22}, {'G', 26}, {'L', 13}};

// The table kinds of the logic class: the table type, its getter and its member name.
struct LogicTable {
    const char* type;
    const char* getter;
    const char* member;
};
// One array feeds both the getter declarations and their inline definitions, so the two can't
// drift apart. Each member name must also occur in kStaticTables, because the inline getter
// returns that static array.
constexpr LogicTable kLogicTables[] = {
    {"PointTbl", "getPointTbl", "point_tbl"},       {"TaskTbl", "getTaskTbl", "task_tbl"},
    {"StateTbl", "getStateTbl", "state_tbl"},       {"ActionTbl", "getActionTbl", "action_tbl"},
    {"LinkTbl", "getLinkTbl", "link_tbl"},          {"ChoiceTbl", "getChoiceTbl", "choice_tbl"},
    {"SplitterTbl", "getSplitterTbl", "splitter_tbl"}, {"DelayTbl", "getDelayTbl", "delay_tbl"},
    {"WatcherTbl", "getWatcherTbl", "watcher_tbl"}, {"SynchroTbl", "getSynchroTbl", "synchro_tbl"},
    {"GroupTbl", "getGroupTbl", "group_tbl"},
};

// The static tables as the class declares them: in this order, aligned to the widest type.
constexpr const char* kStaticTables[] = {"PointTbl    point_tbl",    "TaskTbl     task_tbl",
                                         "StateTbl    state_tbl",    "ActionTbl   action_tbl",
                                         "ChoiceTbl   choice_tbl",   "SplitterTbl splitter_tbl",
                                         "DelayTbl    delay_tbl",    "WatcherTbl  watcher_tbl",
                                         "LinkTbl     link_tbl",     "SynchroTbl  synchro_tbl",
                                         "GroupTbl    group_tbl"};

// Each text is a complete declaration, inner blanks included; writeDeclaration adds only the
// indent and the semicolon.
constexpr const char* kFactories[] = {
    "Qx_Point*    createPoint(int type, int id, int ptype, int pid)",
    "Qx_Task*     createTask(int id)",
    "Qx_State*    createState(int id)",
    "Qx_Action*   createAction(int id)",
    "Qx_Link*     createLink(int id)",
    "Qx_Choice*   createChoice(int id)",
    "Qx_Splitter* createSplitter(int id)",
    "Qx_Delay*    createDelay(int id)",
    "Qx_Watcher*  createWatcher(int id)",
    "Qx_Synchro*  createSynchro(int id)",
    "Qx_Group*    createGroup(int id)",
};

// "<type>" padded to the column of the getters' declarations.
const char* padded(const char* text, int width)
{
    std::string wide(text);
    // Text that already fills the width passes through uncut. "TaskTbl*" has 8 characters, so
    // width 12 adds four blanks.
    if (wide.size() < static_cast<size_t>(width))
        wide.append(static_cast<size_t>(width) - wide.size(), ' ');
    // The caller needs a copy, because the buffer of the local string ends with this function.
    return strGetCopy(wide.c_str());
}

void writeTableGetters(FILE* out)
{
    // Width 12 is the length of "SplitterTbl*", the longest type here once its star is added.
    for (const LogicTable& table : kLogicTables)
        genf(out, "    %s %s();\n", padded(strAdd(table.type, "*"), 12), table.getter);
    genText(out, "\n");
}

void writeInlineGetters(FILE* out, const char* logic)
{
    for (const LogicTable& table : kLogicTables) {
        const char* getter = strAdd3(logic, "_Lgk::", strAdd(table.getter, "()"));
        // The getter column is the logic's name plus 23: 6 for "_Lgk::", 16 for
        // "getSplitterTbl()", the longest getter, and one blank. A logic named "Nav" gets a column
        // of 26. A longer getter in the table needs a larger number, or its line loses the
        // alignment.
        genf(out, "inline %s %s { return %s; }\n", padded(strAdd(table.type, "*"), 12),
             padded(getter, static_cast<int>(std::strlen(logic)) + 23), table.member);
    }
    genText(out, "\n");
}

// The suffix is also spelled out as "_Lgk" in the texts of writeDeclaration, writeMethods and
// writeInlineGetters, so all of them have to change together.
constexpr DefinitionKind kLogics{.suffix = "Lgk",
                                 .word = "Logic",
                                 .table = "logic_tbl",
                                 .accessor = "logk",
                                 .member = "logic",
                                 .accept = "    int accept(void*);\n"};

} // namespace

void LogkList::generate(FILE* out, int pass)
{
    generateDefinitionList(out, pass, kLogics, members);
}

// The letters decide the order of the text in the output, and this logic goes along as the owner
// from which a list takes the class name prefix.
void LogkRep::generateItems(FILE* out, int code, const char* order)
{
    for (const char* letter = order; *letter; ++letter)
        itemListOf(*letter)->generate(out, code, this);
}

void LogkRep::generate(FILE* out, int pass)
{
    DefinitionParts parts{
        .items = [this](FILE* file, int code) { generateItems(file, code, orderOf(code)); },
        .tables =
            [this](FILE* file) {
                // The tables can't go through generateItems, which sends one code to all its
                // lists, while here each list needs a different one.
                for (const ItemTable& table : kTables)
                    itemListOf(table.list)->generate(file, table.code, this);
            },
        .declaration = [this](FILE* file) { writeDeclaration(file); },
        .methods = [this](FILE* file) { writeMethods(file); },
    };
    generateDefinition(out, pass, *this, kLogics, parts);
}

void LogkRep::writeDeclaration(FILE* out)
{
    // The lists derive their prefix from the same strToIdentStem, as LinkList::generate does;
    // another derivation here would leave item classes naming a logic class that doesn't exist.
    const char* ident = strToIdentStem(name);
    genText(out, kClassBanner);
    genf(out, "class %s_Lgk : public Qx_Logic\n{\n  public:\n", ident);
    genf(out, "    %s_Lgk(int id): Qx_Logic(id) {}\n", ident);
    // The generated destructor runs init() in the CLEAN phase, so the user code that writeMethods
    // places in init() also runs when the logic is destroyed, then with a NULL data pointer.
    genf(out, "    ~%s_Lgk() { init(CLEAN, NULL); }\n\n", ident);
    genText(out, "    int  tic();\n    void init(int _phase, MData*);\n\n");
    writeTableGetters(out);
    for (const char* factory : kFactories)
        genf(out, "    %s;\n", factory);
    genText(out, "\n");
    genText(out, "    void         setScenario(Scenario*);\n"
                 "    void         setEntity(Entity*);\n"
                 "    void         setDefault();\n"
                 "    void         setUserCode();\n"
                 "    void         setUserData(UsrInterface*);\n"
                 "    void         update(char* =0);\n\n"
                 "    Entity*      ent();\n"
                 "    Player*      ply();\n"
                 "    Scenario*    scen();\n");
    genf(out, "    %s_Lgk*      logic();\n", ident);
    genf(out, "    %s_Lgk*      logk();\n\n", ident);
    genText(out, "  public: // Interface Generated\n");
    // The same parameter set writes twice: pass 57 inside the class and pass 58 after its closing
    // brace. It must therefore live until the end of this method, where the unique_ptr frees it.
    std::unique_ptr<CInterface> set = parameterSet(*this);
    set->generate(out, 57, this, nullptr);
    genText(out, "\n\n  public:\n");
    for (const char* table : kStaticTables)
        genf(out, "    static %s[];\n", table);
    genText(out, "\n  public:\n");
    // This user code lands inside the class, after a "public:" label, so it has to consist of
    // member declarations.
    genText(out, getCode3());
    genText(out, "\n};\n\n");
    // From here on the text defines members by qualified name, which C++ allows only once the
    // class is complete; it can't move above the closing brace.
    writeInlineGetters(out, ident);
    const char* cls = strAdd(ident, "_Lgk");
    genf(out, "inline Scenario*    %s::scen()            { return (Scenario*)scenario; }\n", cls);
    genf(out, "inline Entity*      %s::ent()             { return (Entity*)entity; }\n", cls);
    // The generated ply() goes through scen(), so Scenario must be a complete type wherever this
    // header text is compiled.
    genf(out, "inline Player*      %s::ply()             { return scen()->ply(); }\n", cls);
    genf(out, "inline %s*      %s::logk()            { return this; }\n", cls, cls);
    genf(out, "inline %s*      %s::logic()           { return this; }\n\n", cls, cls);
    genf(out, "inline void         %s::setScenario(Scenario* scen) { scenario = scen; }\n", cls);
    genf(out, "inline void         %s::setEntity(Entity* ent) { entity = ent; }\n\n", cls);
    set->generate(out, 58, this, nullptr);
    genText(out, "\n");
}

void LogkRep::writeMethods(FILE* out)
{
    const char* ident = strToIdentStem(name);
    const char* cls = strAdd(ident, "_Lgk");
    // writeInitHead leaves the body of init() open; the user code fills it and the brace two lines
    // below closes it.
    writeInitHead(out, cls);
    writeUserCode(out, getCode1());
    genText(out, "}\n\n");
    writeMethodsSection(out, getCode2(), "Lgk", "Logic", cls);
    genText(out, kBodyBanner);
    // The generated tic() of a logic does no work of its own and just returns AGAIN.
    genf(out, "int %s_Lgk::tic()\n{\n  return AGAIN;\n}\n\n", ident);
    genText(out, kBodyBanner);
    genf(out, "void %s_Lgk::setUserCode()\n{\n", ident);
    writeUserCodeBlocks(out);
    genText(out, "}\n\n");
    writeParameterMethods(out, *this);
}

// The leading "::" in the body is needed: the member hides the free function of the same name, and
// an unqualified call would find only the member, whose parameters don't fit.
void LogkRep::writeUserCodeBlocks(FILE* out)
{
    ::writeUserCodeBlocks(out, this, kType, "  }\n");
}
