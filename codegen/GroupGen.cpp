// The group generator: one class "<L>_Grp_<G>" per group, with its copy constructor and
// copyTo, and the logic's group table and factory.

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/Str.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/LogkRep.h"

namespace {

// "<L>_Grp_<scoped name>": the class the _group casts of the group's members name.
const char* groupClass(const char* logic, const BaseObj& group)
{
    return strAdd3(logic, "_Grp_", strScopedName(group.folder, group.name));
}

} // namespace

void GroupRep::generate(FILE* out, int pass)
{
    const char* logic = ownerLogic ? ownerLogic->name : "";
    const char* cls = groupClass(logic, *this);
    if (pass == 1) {
        genText(out, kClassBanner);
        genf(out, "class %s : public Qx_Group\n{\n  public:\n\n", cls);
        genf(out, "    %s(int id) : Qx_Group(id) {}\n", cls);
        genf(out, "    %s(%s*);\n", cls, cls);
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
        genf(out, "%s::%s(%s* base) :\n   Qx_Group(-1)\n{\n   base->copyTo(*this);\n}\n\n", cls, cls, cls);
        genText(out, kBodyBanner);
        genf(out, "void %s::init(int _phase, MData* _mdata)\n{\n", cls);
        genText(out, "  Qx_SREngine& sre = qx_rtc->srEngine();\n\n");
        writeUserCode(out, getCode1());
        genText(out, "}\n\n");
        writeUserCode(out, qualifyMethods(getCode2(), "Grp", "Group", cls));
        genText(out, "\n");
        genText(out, kBodyBanner);
        genf(out, "void %s::copyTo(%s& tgt)\n{\n   Qx_Group::copyTo(tgt);\n\n}\n\n", cls, cls);
    }
}

void GroupList::generate(FILE* out, int code, LogkRep* owner)
{
    const char* logic = owner->name;
    if (isPointPass(code))
        generatePoints(out, code, items);
    switch (code) {
    case 1:
        genText(out, "\n\n");
        items.generate(out, 1);
        break;
    case 26:
        genText(out, "\n\n");
        genText(out, kClassBanner);
        genf(out, "GroupTbl %s_Lgk::group_tbl[] = {\n", logic);
        for (BaseObj* group : items)
            writeItemRow(out, group->id, group->name, group->folder);
        genText(out, kItemTableEnd);
        break;
    case 2:
        genText(out, kBodyBanner);
        genf(out, "Qx_Group* %s_Lgk::createGroup(int id)\n{\n", logic);
        for (BaseObj* group : items)
            writeFactoryLine(out, group->id, groupClass(logic, *group));
        genText(out, kFactoryEnd);
        genText(out, "}\n\n");
        items.generate(out, 2);
        break;
    case 3:
        items.generate(out, 3);
        break;
    default:
        break;
    }
}
