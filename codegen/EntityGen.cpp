// The entity's point table, its lookup line and its block of setUserData(), and the passes it
// hands to its attached behaviours.

#include "codegen/GenShapes.h"
#include "model/behaviour/BaseBhv.h"
#include "model/entities/EntRep.h"

namespace {

// The behaviours that are no group of behaviours.
void generateSingles(FILE* out, int pass, GfxObjList& behaviours)
{
    for (BaseObj* behaviour : behaviours) {
        auto* attached = dynamic_cast<BaseBhv*>(behaviour);
        if (attached && !attached->isGroup())
            behaviour->generate(out, pass);
    }
}

} // namespace

void EntRep::genBehaviours(FILE* out, int pass)
{
    switch (pass) {
    case 27:
    case 47:
        genf(out, "     static PointTbl point_tbl_%d[];\n", id);
        break;
    case 28:
    case 48:
        genf(out, "PointTbl %s::point_tbl_%d[] = {\n", pass == 28 ? "Entity" : "Player", id);
        logics.generate(out, pass);
        knowledge.generate(out, pass);
        genText(out, "\t{0, 0, 0, NULL, NULL, 0, 0}\n");
        genText(out, "};\n\n");
        break;
    case 29:
    case 31:
    case 68:
    case 49:
    case 51:
    case 69:
        logics.generate(out, pass);
        knowledge.generate(out, pass);
        break;
    case 81:
    case 82:
        models.generate(out, pass);
        break;
    case 30:
    case 50:
        genf(out, "  if (id == %d) return point_tbl_%d;\n", id, id);
        break;
    case 59:
        genf(out, "     // === Ent(%s) === \n", name);
        genf(out, "     entity = qx_rtc->scenario->findEntity(\"%s\");\n", cLiteral(name));
        // An entity the runtime copy lacks is not made: its block is skipped.
        genText(out, "     if (entity) {\n");
        generateSingles(out, 59, logics);
        generateSingles(out, 59, knowledge);
        generateSingles(out, 59, models);
        genText(out, "     }\n");
        break;
    default:
        break;
    }
}
