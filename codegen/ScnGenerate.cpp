// The scenario's generator and the document entries of the database and of a scenario.

#include <ostream>

#include "core/Preferences.h"

#include "database/Database.h"
#include "model/scenario/ScnRep.h"

void ScnRep::generate(FILE* out, int pass)
{
    if (pass == 0 || pass == 1 || pass == 3) {
        meshes.generate(out, pass);
        winds.generate(out, pass);
        roads.generate(out, pass);
    }
}

void ScnRep::writeDocument(std::ostream& out)
{
    out << "Scenario <" << name << ">: ";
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
