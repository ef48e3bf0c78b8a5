// The routine generator: every routine of a user class becomes a class "<name>_Rtn" on the
// engine's plan point, with the routine table's row and the plan-point factory's line.

#include "codegen/RoutineGen.h"

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/Str.h"
#include "database/CInterface.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/Root.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/RoutineRep.h"

namespace {

// The parameter set of the data section as it is now, written with each pass in turn.
void writeParameters(FILE* out, const RoutineRep& routine, const char* dataText, std::initializer_list<int> passes)
{
    // The data text is parsed anew on each call, so declaration and bodies agree only because
    // RoutineRep::generate hands both the same text. The passes run in the order given, which
    // fixes the order of the output.
    CInterface parameters(routine.name);
    parameters.parse(dataText);
    for (int pass : passes)
        parameters.generate(out, pass, &routine, "");
}

void writeDeclaration(FILE* out, const RoutineRep& routine, const char* cls, const char* dataText)
{
    const char* r = routine.name;
    genText(out, kClassBanner);
    genf(out, "class %s_Rtn : public Qx_PlanPoint\n{\n  public: \n", r);
    genf(out, "     %s_Rtn(int lid, Qx_Entity* parent);\n\n", r);
    genText(out, "     int  tic(int);\n     void setDefault();\n     void setUserData(UsrInterface*);\n"
                 "     void update(char*);\n\n");
    genf(out, "     Scenario* scen();\n     %s* ent();\n\n  private:\n", cls);
    genText(out, dataText);
    // Pass 57 is written before the closing brace and so lands in the private part of the class,
    // after the user's data; pass 58 follows further down, outside the class.
    writeParameters(out, routine, dataText, {57});
    genText(out, "\n};\n\n");
    genf(out, "inline Scenario* %s_Rtn::scen() { return (Scenario*) scenario; }\n", r);
    genf(out, "inline %s* %s_Rtn::ent()  { return (%s*) entity; }\n", cls, r, cls);
    writeParameters(out, routine, dataText, {58});
    genText(out, "\n\n");
}

void writeBodies(FILE* out, const RoutineRep& routine, const char* cls, const char* dataText)
{
    const char* r = routine.name;
    genText(out, "\n");
    genText(out, kBodyBanner);
    genf(out, "%s_Rtn::%s_Rtn(int lid, Qx_Entity* parent) : Qx_PlanPoint(lid)\n{\n", r, r);
    // The entity must be assigned first, since the next generated statement reads the scenario
    // through it.
    genf(out, "   entity = (%s*) parent;\n   scenario = entity->scenario;\n}\n", cls);
    genText(out, "\n");
    genText(out, kBodyBanner);
    genf(out, "int %s_Rtn::tic(int call)\n{\n", r);
    // Only a null text selects the default code; a text that is present but empty is passed on as
    // it is.
    writeUserCode(out, routine.code.text ? routine.code.text : RoutineRep::defaultCode());
    genText(out, "}\n\n");
    writeParameters(out, routine, dataText, {77, 60, 75});
}

} // namespace

void RoutineRep::generate(FILE* out, int pass, const char* ownerClass)
{
    const char* dataText = data.text ? data.text : defaultData();
    if (pass == 1)
        writeDeclaration(out, *this, ownerClass, dataText);
    else if (pass == 2)
        writeBodies(out, *this, ownerClass, dataText);
}

void RoutineList::generate(FILE* out, int pass)
{
    // A list without an owner falls back to its own name as the class name. That name ends up in
    // the casts, in ent() and in the table row.
    const char* cls = owner ? owner->name : name;
    for (int i = 0; i < count(); ++i) {
        RoutineRep* routine = at(i);
        switch (pass) {
        case 1:
        case 2: routine->generate(out, pass, cls); break;
        // A routine Patrol with id 4 in class Tank gives the row {1, 4, "Patrol", "Tank" } here
        // and "if (id == 4) return new Patrol_Rtn(4, owner);" in pass 84. The generated class name
        // leaves out Tank, so routine names have to be unique across classes.
        case 83: genf(out, "\t{1, %d, \"%s\", \"%s\" },\n", routine->id, routine->name, cls); break;
        case 84: genf(out, "  if (id == %d) return new %s_Rtn(%d, owner);\n", routine->id, routine->name, routine->id); break;
        default: break;
        }
    }
}

const char* routineNameClash(const ClassList& classes)
{
    // Maps each routine name to the class where it was first met. The map spans all sections, so a
    // clash between classes of different sections is found too.
    std::map<std::string, const ClassDef*> owners;
    for (const DArray<ClassDef>& section : classes.sections)
        for (const ClassDef* cls : section) {
            for (int i = 0; cls->methods && i < cls->methods->count(); ++i) {
                const char* routine = cls->methods->at(i)->name;
                // When the name is already there, emplace changes nothing and returns the existing
                // entry, so first->second is the earlier class for the message.
                auto [first, added] = owners.emplace(routine, cls);
                if (added)
                    continue;
                // The message holds four names, the routine's twice, plus 73 fixed characters and
                // the terminator, so 80 extra bytes suffice while each name fits kNameSize;
                // snprintf would cut a longer one.
                char* text = strGetNew(4 * Root::kNameSize + 80);
                std::snprintf(text, 4 * Root::kNameSize + 80,
                              "Routine <%s> of the classes <%s> and <%s>: two classes %s_Rtn would be generated!",
                              routine, first->second->name, cls->name, routine);
                return text;
            }
        }
    return nullptr;
}
