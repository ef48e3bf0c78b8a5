// The scenario's generator and the document entries of the database and of a scenario.

#include <ostream>

#include "codegen/GenShapes.h"
#include "core/Preferences.h"

#include "database/Database.h"
#include "model/scenario/ScnRep.h"

namespace {

// Whether the scenario writes its catalog entries: each its own, or the first one the shared
// catalog.
bool writesCatalog(const ScnRep& scenario)
{
    DArray<ScnRep>& scenarios = database().scenarios;
    return !database().singleCatalog || (scenarios.nbElem() > 0 && scenarios[0] == &scenario);
}

bool isEntityPass(int pass)
{
    // Pass 59 is left out on purpose: ScnRep::generate handles it separately because its lines
    // need an enclosing block per scenario.
    return (pass >= 27 && pass <= 31) || pass == 68 || pass == 82;
}

bool isPlayerPass(int pass)
{
    // Passes 47 to 51 mirror the entity passes 27 to 31; PointRep::generate, for example, writes
    // the same table row in 28 and 48.
    return (pass >= 47 && pass <= 51) || pass == 69 || pass == 81;
}

} // namespace

void ScnRep::generate(FILE* out, int pass)
{
    if (pass == 0 || pass == 1 || pass == 3) {
        meshes.generate(out, pass);
        winds.generate(out, pass);
        roads.generate(out, pass);
    }
    if (isPlayerPass(pass))
        player.genBehaviours(out, pass);
    if (isEntityPass(pass)) {
        for (EntRep* entity : entities)
            entity->genBehaviours(out, pass);
        // With a single catalog, three scenarios would otherwise write its entries three times;
        // only the scenario at index 0 does so. Scenario entities come before catalog entries.
        if (catalog && writesCatalog(*this))
            for (EntRep* entry : *catalog)
                entry->genBehaviours(out, pass);
    }
    if (pass == 59) {
        // The block opens and closes even for a scenario without entities, so the braces stay
        // balanced. Catalog entries take no part in this pass.
        genf(out, "  if (id == %d) { // === Scn(%s) ===\n", id, name);
        for (EntRep* entity : entities)
            entity->genBehaviours(out, 59);
        genText(out, "  }\n");
    }
}

void ScnRep::writeDocument(std::ostream& out)
{
    out << "Scenario <" << name << ">: ";
    // A scenario without a description still gets its heading and line end.
    if (desc.text)
        out << desc.text;
    out << "\n";
}

void Database::writeDocument(std::ostream& out)
{
    out << "Database <" << programPreferences().databaseName << ">: ";
    logics.members.describeAll(out);
    out << "\n";
}
