// The pattern generator: the database's pattern table, createPattern, which makes every
// pattern a plain Qx_Pattern, and Qx_Pattern::createFormation, which makes every formation of
// every pattern a plain Qx_Formation by its id. Search paths generate nothing.

#include "codegen/GenShapes.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/PatternList.h"
#include "model/behaviour/PatternRep.h"

namespace {

// Pass 91 stays inside this generator: PatternList::generate uses it during its own pass 2 to
// collect the formation lines for the body of createFormation.
constexpr int kFormationPass = 91;
constexpr const char* kRule = "//**********************************\n";

} // namespace

void FormPattern::generate(FILE* out, int pass)
{
    // A formation with id 12 gives "if (id == 12) return new Qx_Formation(12);", a statement that
    // is valid only inside a function body, so other passes must write nothing here.
    if (pass == kFormationPass)
        genf(out, "  if (id == %d) return new Qx_Formation(%d);\n", id, id);
}

void FormPtnList::generate(FILE* out, int pass)
{
    if (pass != 1 && pass != 2 && pass != 3 && pass != kFormationPass)
        return;
    if (pass == 1)
        genText(out, "\n\n");
    members.generate(out, pass);
}

void PatternRep::generate(FILE* out, int pass)
{
    // Pass 91 is dropped here, which is why PatternList::generate calls the formations directly
    // for it.
    if (pass < 1 || pass > 3)
        return;
    if (pass == 1)
        genText(out, "\n\n");
    formations.generate(out, pass);
    genText(out, "\n");
}

void PatternList::generate(FILE* out, int pass)
{
    if (pass == 1 || pass == 3) {
        members.generate(out, pass);
        return;
    }
    if (pass != 2)
        return;
    genText(out, "\n\n\n\n//==================================\nPatternTbl pattern_tbl[] = {\n");
    for (BaseObj* member : members)
        genf(out, "\t{1, %d, \"%s\" },\n", member->id, member->name);
    // The zero row ends the table, as its first column is 1 in the rows above; it is written even
    // when there are no patterns.
    genText(out, "\t{0, 0, NULL }\n};\n\n");
    members.generate(out, pass);
    genText(out, "\n\n");
    genText(out, kRule);
    genText(out, "PatternTbl* getPatternTbl() { return pattern_tbl; }\n\n");
    genText(out, kRule);
    genText(out, "Qx_Pattern* createPattern(int id)\n{\n  return new Qx_Pattern(id);\n}\n\n");
    genText(out, kRule);
    genText(out, "Qx_Formation* Qx_Pattern::createFormation(int id)\n{\n");
    // The lines of all patterns land in one flat function that tests the formation id alone, so
    // the pattern asked plays no part in the choice. The cast relies on the list holding only
    // PatternRep objects.
    for (BaseObj* member : members)
        static_cast<PatternRep*>(member)->formations.generate(out, kFormationPass);
    genText(out, "  return NULL;\n}\n\n");
}
