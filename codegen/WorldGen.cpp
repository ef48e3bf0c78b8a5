// The generators of the world managers of a scenario (meshes and roads), of the orbit list and
// the orbit stub.

#include "codegen/GenShapes.h"
#include "model/scenario/ScnRep.h"
#include "navigation/Navigation.h"
#include "terrain/MeshMgr.h"
#include "terrain/RoadMgr.h"

namespace {

const char* scenarioName(const ScnRep* scenario)
{
    return scenario ? scenario->name : "";
}

} // namespace

void MeshMgr::generate(FILE* out, int pass)
{
    for (DArray<MeshRep>* list : lists_) {
        // Passes 43, 44 and 116 each serve one list: materials, proximities and users, in that
        // order. Another pass, such as 0 or 3, visits the meshes of each list in lists_.
        const bool chosen = pass == 43 ? list == &materials
                          : pass == 44 ? list == &proximities
                          : pass == 116 ? list == &users
                                        : true;
        if (chosen)
            for (MeshRep* mesh : *list)
                mesh->generate(out, pass);
    }
}

void MeshRep::generate(FILE* out, int pass)
{
    const char* scenario = scenarioName(manager ? manager->scenario : nullptr);
    switch (pass) {
    case 0:
        genf(out, "extern int %s_%sCostFunc(TagNode*, TagNode*, Entity*);\n", scenario, name);
        break;
    case 43:
    case 44:
    case 116:
        // The mesh is picked at run time by its database id: for id 7 the generated code tests
        // getId() == 7, creates the wrapper and then makes it the runtime owner of its db.
        genf(out, "   if (mesh_db->getId() == %d) {\n", id);
        genf(out, "      mesh = new %s(mesh_db);\n",
             pass == 43 ? "Qx_MshMatl" : pass == 44 ? "Qx_MshProx" : "Qx_MshUser");
        // The function named here is declared in pass 0 and defined in pass 3, so the three passes
        // must build its name from the same two parts.
        if (pass == 43)
            genf(out, "      mesh->setMoveCostFunc(%s_%sCostFunc);\n", scenario, name);
        genText(out, "      mesh->db->setRuntimeOwner(mesh);\n   }\n");
        break;
    case 3:
        genText(out, "\n");
        genText(out, kClassBanner);
        genf(out, "int %s_%sCostFunc(TagNode* f, TagNode* t, Entity* ent)\n{\n", scenario, name);
        // The code goes through genText because genf would read a % in it as a conversion.
        genText(out, costCode.text ? costCode.text : defaultCostCode());
        genText(out, "\n}\n\n");
        break;
    default:
        break;
    }
}

void RoadMgr::generate(FILE* out, int pass)
{
    const char* scn = scenarioName(scenario);
    if (pass == 0) {
        genf(out, "extern void %s_RoadCostFunc(RoadData*, RdNavType);\n", scn);
    } else if (pass == 3) {
        genText(out, "\n");
        genText(out, kClassBanner);
        // The signature repeats the extern line of pass 0, so the two have to change together.
        genf(out, "void %s_RoadCostFunc(RoadData* n, RdNavType mode)\n{\n", scn);
        genText(out, costCode.text ? costCode.text : defaultCostCode());
        genText(out, "\n} \n\n");
    }
}

void OrbitList::generate(FILE* out, int pass)
{
    // An empty orbit list gets a stub, so that OrbitTLE::update() has a definition; with at least
    // one orbit nothing is written here.
    if (pass == 2 && orbits.nbElem() == 0) {
        genText(out, "\n\n");
        genText(out, kClassBanner);
        genText(out, "int OrbitTLE::update() { return 0; }\n");
    }
}
