// The task generator: one class "<L>_Tsk_<S>" per task, the logic's task table and factory.

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/CodeText.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/TaskRep.h"

namespace {

// A task without an ownerLogic gets the stem of an empty name, which avoids a null dereference.
const char* logicName(const BaseObj& item)
{
    return strToIdentStem(item.ownerLogic ? item.ownerLogic->name : "");
}

constexpr ObjectClass kTasks{.prefix = "Tsk", .word = "Task", .table = "task_tbl", .owner = "Lgk", .tablePass = 4};

} // namespace

void TaskRep::generate(FILE* out, int pass)
{
    if (pass != 1 && pass != 3)
        return;
    const char* logic = logicName(*this);
    const char* cls = objectClassName(kTasks, logic, *this);
    if (pass == 1) {
        genText(out, kClassBanner);
        genf(out, "class %s : public Qx_Task\n{\n  public:\n\n", cls);
        genf(out, "    %s(int id) : Qx_Task(id) {}\n", cls);
        // The generated destructor runs init(CLEAN, NULL), so the init code written in pass 3 is
        // also entered with CLEAN and a null MData pointer.
        genf(out, "    ~%s() { init(CLEAN, NULL); }\n\n", cls);
        genText(out, "    void init(int, MData*);\n    int  tic();\n\n");
        genf(out, "  public: \n\t %s_Lgk*   logk();\n", logic);
        genText(out, "\t Scenario* scen();\n\t Entity*   ent();\n\t Player*   ply();\n");
        genf(out, "    %s* task();\n\n", cls);
        genText(out, "  public:\n\n");
        // This code section lands inside the class body after a public label, so it has to consist
        // of member declarations.
        genText(out, getCode3());
        genText(out, "\n};\n\n");
        genf(out, "inline %s_Lgk*   %s::logk() { return (%s_Lgk*)logic; }\n", logic, cls, logic);
        genf(out, "inline Scenario* %s::scen() { return (Scenario*)scenario; }\n", cls);
        genf(out, "inline Entity*   %s::ent() { return (Entity*)entity; }\n", cls);
        genf(out, "inline Player*   %s::ply() { return scen()->ply(); }\n", cls);
        genf(out, "inline %s* %s::task() { return this; }\n\n", cls, cls);
    } else if (pass == 3) {
        writeInitHead(out, cls);
        writeGroupCast(out, logic, folder);
        writeUserCode(out, getCode1());
        genText(out, "}\n\n");
        genText(out, kBodyBanner);
        genf(out, "int %s::tic()\n{\n", cls);
        // tic() is a function of its own, where the group cast written for init is out of scope,
        // so it is written again.
        writeGroupCast(out, logic, folder);
        // A null or empty method text gives a body that returns AGAIN, since tic() is an int
        // function; a text that is present has to return a value itself.
        const char* run = code[kMethods].text;
        if (run && *run)
            writeUserCode(out, run);
        else
            genText(out, "  return AGAIN;\n");
        genText(out, "}\n\n");
    }
}

void TaskList::generate(FILE* out, int code, LogkRep* owner)
{
    // The points pass does not end the call: the same code goes on to generateObjectClasses. The
    // owner must not be null, as its name is read either way.
    if (isPointPass(code))
        generatePoints(out, code, items);
    generateObjectClasses(out, code, kTasks, strToIdentStem(owner->name), items);
}
