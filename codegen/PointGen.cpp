// The generator of entry and exit points: a point's table row and factory line, the
// declarations, dispatch lines and bodies of its condition and validation functions, and its
// cases in the shared condition and acceptance switches of the entities, player and packets.

#include "codegen/DefinitionGen.h"
#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "model/behaviour/PointRep.h"

namespace {

constexpr int kPacketType = 127;

// The names of a point's generated code.
struct PointNames {
    const char* prefix;  // the owning logic's or knowledge's name; null with neither
    char letter;         // 'e' for an entry point, 'x' otherwise
    const char* scoped;  // the owner's group path and the point's name, scoped
};

PointNames namesOf(const PointRep& point)
{
    const BaseObj* holder = point.ownerLogic ? point.ownerLogic : point.ownerKnowledge;
    const char* ownerGroup = point.pointOwner ? point.pointOwner->folder : nullptr;
    return {holder ? strToIdentStem(holder->name) : nullptr, point.type == kEntryPoint ? 'e' : 'x',
            strScopedName(ownerGroup, point.name)};
}

// The point class of the point's logic or knowledge, else the packets'.
const char* pointClassOf(const PointRep& point)
{
    if (point.ownerLogic)
        return pointClassName(*point.ownerLogic, false);
    if (point.ownerKnowledge)
        return pointClassName(*point.ownerKnowledge, true);
    return "Cgi_PntDef";
}

// "  <owner class>* _owner = (<owner class>*) parent;" of a logic's item or a knowledge's
// context; nothing otherwise.
void writeOwnerCast(FILE* out, const PointRep& point, const char* prefix)
{
    const BaseObj* owner = point.pointOwner;
    if (!owner)
        return;
    if (point.ownerLogic) {
        const char* cls = owner->defName(owner->folder, prefix);
        genf(out, "  %s* _owner = (%s*) parent;\n\n", cls, cls);
    } else if (point.ownerKnowledge) {
        genf(out, "  %s_Ctx_%s* _owner = (%s_Ctx_%s*) parent;\n\n", prefix, owner->name, prefix, owner->name);
    }
}

void writeTableRow(FILE* out, const PointRep& point)
{
    const BaseObj* owner = point.pointOwner;
    genf(out, "\t{1, %d, %d, \"%s\", \"%s\", %d, %d },\n", point.type, point.id, cLiteral(point.name),
         cLiteral(point.folder), owner ? owner->type : 0, owner ? owner->id : 0);
}

void writeCase(FILE* out, int id, const char* code, int reactionKind)
{
    genf(out, "     case %d: {\n", id);
    writeParamCast(out, reactionKind, "      ");
    writeUserCode(out, code);
    genText(out, "     } break;\n");
}

// The condition and validation functions of a point of a logic, a knowledge or a packet.
void writeBodies(FILE* out, PointRep& point)
{
    const PointNames names = namesOf(point);
    const bool packet = point.pointOwner && point.pointOwner->type == kPacketType;
    const char* prefix = names.prefix ? names.prefix : packet ? "Cgi" : nullptr;
    if (!prefix)
        return;
    auto casts = [&] {
        writeOwnerCast(out, point, prefix);
        writeGroupCast(out, prefix, point.folder);
    };
    if (point.conditionKind == TriggerRep::kOnCondition)
        writeConditionBody(out, poolPrintf("%s::%cPntCond_%s", pointClassOf(point), names.letter, names.scoped),
                           point, casts);
    if (point.reactionKind && names.prefix)
        writeValidationBody(out, poolPrintf("%s::%cPntValid_%s", pointClassOf(point), names.letter, names.scoped),
                            point, casts);
}

} // namespace

void PointRep::generate(FILE* out, int pass)
{
    if (disabled)
        return;
    const auto names = [this] { return namesOf(*this); };
    const bool onCondition = conditionKind == kOnCondition;
    switch (pass) {
    case 8: {
        const PointNames own = names();
        if (onCondition)
            genf(out, "   int %cPntCond_%s();\n", own.letter, own.scoped);
        if (reactionKind)
            genf(out, "   int %cPntValid_%s(void*);\n", own.letter, own.scoped);
        break;
    }
    case 5:
    case 28:
    case 48:
    case 125:
        writeTableRow(out, *this);
        break;
    case 6:
        if (names().prefix)
            genf(out, "  if (id == %d) return new %s(%d, id, %d, %d);\n", id, pointClassOf(*this), type,
                 pointOwner ? pointOwner->type : 0, pointOwner ? pointOwner->id : 0);
        break;
    case 7:
        if (onCondition) {
            const PointNames own = names();
            genf(out, "  if (sel_func == %d) return %cPntCond_%s();\n", id, own.letter, own.scoped);
        }
        break;
    case 70:
        if (reactionKind) {
            const PointNames own = names();
            genf(out, "  if (sel_func == %d) return %cPntValid_%s(param);\n", id, own.letter, own.scoped);
        }
        break;
    case 10:
        writeBodies(out, *this);
        break;
    case 31:
    case 51:
    case 126:
        if (onCondition)
            writeCase(out, id, conditionCode(*this), 0);
        break;
    case 68:
    case 69:
    case 127:
        if (validation.text && (reactionKind == kOnEvent || reactionKind == kOnFact))
            writeCase(out, id, validation.text, reactionKind);
        break;
    default:
        break;
    }
}
