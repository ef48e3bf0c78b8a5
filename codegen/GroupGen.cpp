// The group generator: one class "<L>_Grp_<G>" per group, with its copy constructor and
// copyTo, and the logic's group table and factory.

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/CodeText.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/LogkRep.h"

namespace {

// "<L>_Grp_<scoped name>" is the class the _group casts of the group's members name.
constexpr ObjectClass kGroups{.prefix = "Grp", .word = "Group", .table = "group_tbl", .owner = "Lgk", .tablePass = 26};

} // namespace

// Pass 1 writes the class and its inline methods, pass 3 the bodies. Both passes derive the class
// name in the same way, so declarations and definitions agree.
void GroupRep::generate(FILE* out, int pass)
{
    if (pass != 1 && pass != 3)
        return;
    // The stem goes into the class name and also into the "<L>_Lgk" type that logk() casts to.
    const char* logic = strToIdentStem(ownerLogic ? ownerLogic->name : "");
    const char* cls = objectClassName(kGroups, logic, *this);
    if (pass == 1) {
        genText(out, kClassBanner);
        genf(out, "class %s : public Qx_Group\n{\n  public:\n\n", cls);
        genf(out, "    %s(int id) : Qx_Group(id) {}\n", cls);
        genf(out, "    %s(%s*);\n", cls, cls);
        // The destructor runs init(CLEAN, NULL), so the user code that pass 3 puts into init also
        // runs when a group is destroyed.
        genf(out, "    ~%s() { init(CLEAN, NULL); }\n\n", cls);
        genText(out, "    void init(int, MData*);\n\n");
        genf(out, "  public: \n\t%s_Lgk*   logk();\n", logic);
        genf(out, "\tvoid copyTo(%s&);\n", cls);
        genText(out, "\tQx_Group* duplicate();\n\tScenario* scen();\n\tEntity*   ent();\n\tPlayer*   ply();\n\n");
        genText(out, "  public:\n\n");
        genText(out, getCode3());
        genText(out, "\n};\n\n");
        genf(out, "inline %s_Lgk* %s::logk() { return (%s_Lgk*)logic; }\n", logic, cls, logic);
        genf(out, "inline Qx_Group* %s::duplicate() { return new %s(this); }\n", cls, cls);
        genf(out, "inline Scenario* %s::scen() { return (Scenario*)scenario; }\n", cls);
        genf(out, "inline Entity*   %s::ent()  { return (Entity*)entity; }\n", cls);
        genf(out, "inline Player*   %s::ply()  { return scen()->ply(); }\n\n", cls);
    } else if (pass == 3) {
        genText(out, kBodyBanner);
        // The copy constructor starts the base with id -1 and lets the source fill the new object
        // through copyTo. duplicate() relies on this constructor.
        genf(out, "%s::%s(%s* base) :\n   Qx_Group(-1)\n{\n   base->copyTo(*this);\n}\n\n", cls, cls, cls);
        writeInitHead(out, cls);
        // The user code lands inside init: writeInitHead comes before it and the brace after it
        // closes the body.
        writeUserCode(out, getCode1());
        genText(out, "}\n\n");
        writeMethodsSection(out, getCode2(), "Grp", "Group", cls);
        genText(out, kBodyBanner);
        genf(out, "void %s::copyTo(%s& tgt)\n{\n   Qx_Group::copyTo(tgt);\n\n}\n\n", cls, cls);
    }
}

void GroupList::generate(FILE* out, int code, LogkRep* owner)
{
    // A point pass doesn't return after the points. The same code goes on to
    // generateObjectClasses, which gets the logic's stem for the class names.
    if (isPointPass(code))
        generatePoints(out, code, items);
    generateObjectClasses(out, code, kGroups, strToIdentStem(owner->name), items);
}
