/*
 * Writes the generated C++ of a logic or a knowledge in passes 0 to 3, with a DefinitionKind
 * supplying the words that differ between the two. generateDefinitionList() serves a whole list
 * and generateDefinition() a single definition, which leaves its items' text to the
 * DefinitionParts callbacks, each call of items() naming the piece wanted by a code. Text goes
 * straight to the file, so the order of the calls is the order of the generated source. Pass 1
 * declares the point class and pass 2 defines its methods; both take its name from
 * pointClassName(), so that they agree.
 */
#include "codegen/DefinitionGen.h"

#include <cstring>
#include <optional>

#include "codegen/BehaviourIndex.h"
#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "database/BaseObj.h"
#include "database/CInterface.h"
#include "database/Database.h"
#include "database/GfxObjList.h"

namespace {

// Compares the suffix text, so any DefinitionKind with "Knw" counts as a knowledge and every other
// one is treated as a logic.
bool isKnowledge(const DefinitionKind& kind)
{
    return std::strcmp(kind.suffix, "Knw") == 0;
}

// The point class's declaration, with its items' members, and its inline accessors.
void writePointClass(FILE* out, BaseObj& definition, const DefinitionKind& kind, const DefinitionParts& parts)
{
    const char* name = strToIdentStem(definition.name);
    const char* owner = strAdd3(name, "_", kind.suffix);
    const char* cls = pointClassName(definition, isKnowledge(kind));
    genText(out, "\n\n");
    genText(out, kClassBanner);
    genf(out, "class %s : public Qx_Point \n{\n  public:\n", cls);
    genf(out, "    %s(int type, int id, int ptype, int pid);\n", cls);
    genf(out, "    ~%s() {}\n\n", cls);
    genf(out, "    int sel_func;\n%s    int cond();\n\n  public: \n", kind.accept);
    genf(out, "\t%s*   %s();\n\tScenario* scen();\n\tEntity*   ent();\n\tPlayer*   ply();\n\n", owner, kind.accessor);
    parts.items(out, 8);
    writeClassEnd(out, cls, owner, kind.accessor, kind.member, true);
}

// The point table and the items' tables, the point factory, the constructor and the dispatchers.
void writePointMethods(FILE* out, BaseObj& definition, const DefinitionKind& kind, const DefinitionParts& parts)
{
    const char* name = strToIdentStem(definition.name);
    const char* owner = strAdd3(name, "_", kind.suffix);
    genText(out, "\n\n");
    genText(out, kClassBanner);
    genf(out, "PointTbl %s::point_tbl[] = {\n", owner);
    parts.items(out, 5);
    genText(out, kPointTableEnd);
    parts.tables(out);
    genText(out, "\n\n");
    // The cases run inside writeFactory(), between the function's head and its final "return
    // NULL", so a type and id that no item claims give NULL.
    writeFactory(out, poolPrintf("Qx_Point* %s::createPoint(int type, int id, int ptype, int pid)", owner),
                 [&] { parts.items(out, 6); });
    genText(out, kBodyBanner);
    const char* cls = pointClassName(definition, isKnowledge(kind));
    genf(out, "%s::%s(int type, int id, int ptype, int pid) :\n", cls, cls);
    genText(out, "    Qx_Point(type, id, ptype, pid),\n    sel_func(id)\n{\n}\n\n");
    // Each dispatcher is a head, a line from each item that has one, and a fallback. Code 7 fills
    // cond(), which falls back to false, and code 70 fills accept(), which falls back to true.
    writeDispatcherHead(out, "int %s::cond()\n{\n", cls);
    parts.items(out, 7);
    writeDispatcherEnd(out, "  return false;\n");
    writeDispatcherHead(out, "int %s::accept(void* param)\n{\n", cls);
    parts.items(out, 70);
    writeDispatcherEnd(out, "  return true;\n");
}

} // namespace

const char* pointClassName(const BaseObj& definition, bool knowledge)
{
    const char* name = strToIdentStem(definition.name);
    // These two stems always get the longer form: a logic "Ent" gives "Ent_LgkPntDef", a knowledge
    // "Ent" gives "Ent_KnwPntDef". The test is on the identifier stem, not on the name as typed.
    bool taken = std::strcmp(name, "Ent") == 0 || std::strcmp(name, "Cgi") == 0;
    if (knowledge && !taken) {
        // The current index is used when there is one; otherwise one is built from the database
        // for this call alone. It is held in ownIndex because index only points at it.
        std::optional<BehaviourIndex> ownIndex;
        const BehaviourIndex* index = BehaviourIndex::current();
        if (!index)
            index = &ownIndex.emplace(database());
        // Only a knowledge gives way, so with a logic and a knowledge both of stem "Pump" the
        // logic keeps "Pump_PntDef" and the knowledge becomes "Pump_KnwPntDef".
        taken = index->logicNamed(name);
    }
    return taken ? strAdd3(name, knowledge ? "_Knw" : "_Lgk", "PntDef") : strAdd(name, "_PntDef");
}

std::unique_ptr<CInterface> parameterSet(BaseObj& definition, BaseObj* definer)
{
    auto set = std::make_unique<CInterface>(definition.name);
    set->parse(definition.getCode3(), definer);
    return set;
}

void writeParameterMethods(FILE* out, BaseObj& definition, BaseObj* definer)
{
    // The temporary set lives until the end of this statement, long enough for generateMethods()
    // to use it.
    parameterSet(definition, definer)->generateMethods(out, &definition);
}

void generateDefinitionList(FILE* out, int pass, const DefinitionKind& kind, GfxObjList& members)
{
    if (pass == 0 || pass == 1 || pass == 3) {
        members.generate(out, pass);
        return;
    }
    if (pass != 2)
        return;
    genText(out, "\n\n\n\n");
    genText(out, kClassBanner);
    genf(out, "%sTbl %s[] = {\n", kind.word, kind.table);
    // Every member gets a row marked used, disabled ones included.
    for (BaseObj* member : members)
        writeListRow(out, 1, member->id, member->name);
    genText(out, kListTableEnd);
    members.generate(out, 2);
    // Disabled members are left out here because generateDefinition() writes no class for them,
    // and a factory line would name an undeclared type. Their ids therefore reach the final NULL.
    writeFactory(out, poolPrintf("Qx_%s* create%s(int id)", kind.word, kind.word), [&] {
        for (BaseObj* member : members)
            if (!member->isDisabled())
                writeFactoryLine(out, member->id, strAdd3(strToIdentStem(member->name), "_", kind.suffix));
    });
}

void generateDefinition(FILE* out, int pass, BaseObj& definition, const DefinitionKind& kind,
                        const DefinitionParts& parts)
{
    if (definition.isDisabled())
        return;
    switch (pass) {
    case 0:
        genText(out, definition.getCode0());
        genText(out, "\n");
        break;
    case 1:
        genText(out, "\n\n");
        parts.declaration(out);
        writePointClass(out, definition, kind, parts);
        parts.items(out, 1);
        genText(out, "\n");
        break;
    case 2:
        writePointMethods(out, definition, kind, parts);
        parts.items(out, 9);
        parts.items(out, 2);
        genText(out, "\n");
        break;
    case 3:
        parts.items(out, 10);
        parts.methods(out);
        parts.items(out, 3);
        genText(out, "\n");
        break;
    default:
        break;
    }
}
