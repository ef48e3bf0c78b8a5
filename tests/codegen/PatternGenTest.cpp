// The pattern generator: rows of (fixture list, pass, expected text).

#include <gtest/gtest.h>

#include <string>

#include "GenRows.h"
#include "model/behaviour/PatternList.h"
#include "model/behaviour/PatternRep.h"

namespace {

// The row that closes the table in the expected text of both tests. With an empty list it follows
// the opening line directly, so the generated array still has one row for a reader to stop at.
constexpr const char* kTerminator = "\t{0, 0, NULL }\n};\n\n";

// Two patterns of fixed ids: "Escort" with formations 31 and 32 and a search path, "Guard"
// with none.
void fillTwoPatterns(PatternList& list)
{
    // The ids are set by hand after each item is made, because the expected text names them: 11
    // and 12 in the table rows, 31 and 32 in the tests of createFormation.
    auto* escort = new PatternRep("Escort");
    escort->id = 11;
    list.add(escort);
    escort->newItem(FormPattern::kType, 0, 0, "Box")->id = 31;
    escort->newItem(FormPattern::kType, 0, 100, "Vee")->id = 32;
    escort->newItem(SearchPathRep::kType, 0, 200, "Loop")->id = 33;
    auto* guard = new PatternRep("Guard");
    guard->id = 12;
    list.add(guard);
}

} // namespace

// Both patterns share one pass 2 text, and each row looks for its own part of it. The search path
// has the id 33, so the absence of "33" shows that it gives no line, while 31 and 32 each give
// one.
TEST(PatternGenTest, PassesOfTwoPatterns)
{
    PatternList list;
    fillTwoPatterns(list);
    // The lambda captures the list by reference and takes the pass from the row, so one filled
    // list serves passes 1, 2, 3 and 90.
    expectRows([&](FILE* out, int pass) { list.generate(out, pass); },
               {
                   {"the table", 2,
                    "//==================================\nPatternTbl pattern_tbl[] = {\n"
                    "\t{1, 11, \"Escort\" },\n\t{1, 12, \"Guard\" },\n" + std::string(kTerminator)},
                   {"the lookup", 2, "PatternTbl* getPatternTbl() { return pattern_tbl; }\n"},
                   {"the pattern factory", 2, "Qx_Pattern* createPattern(int id)\n{\n  return new Qx_Pattern(id);\n}\n"},
                   {"one test per formation", 2,
                    "Qx_Formation* Qx_Pattern::createFormation(int id)\n{\n"
                    "  if (id == 31) return new Qx_Formation(31);\n"
                    "  if (id == 32) return new Qx_Formation(32);\n"
                    "  return NULL;\n}\n\n"},
                   {"search paths write nothing", 2, "33", Match::Lacks},
                   {"the header pass leaves blank lines", 1, std::string(10, '\n'), Match::Is},
                   {"the code pass leaves blank lines", 3, "\n\n", Match::Is},
                   {"pass 90 writes nothing", 90, "", Match::Is},
               });
}

// With no patterns the factories must still be complete functions. Passes 1 and 3 write nothing
// here, so the ten and two newlines of the test above come from its two patterns and not from the
// list itself.
TEST(PatternGenTest, PassesWithoutPatterns)
{
    PatternList list;
    expectRows([&](FILE* out, int pass) { list.generate(out, pass); },
               {
                   {"only the terminator", 2, "PatternTbl pattern_tbl[] = {\n" + std::string(kTerminator)},
                   {"createPattern still makes one", 2, "  return new Qx_Pattern(id);\n"},
                   {"createFormation returns NULL", 2,
                    "Qx_Formation* Qx_Pattern::createFormation(int id)\n{\n  return NULL;\n}\n\n"},
                   {"nothing in pass 1", 1, "", Match::Is},
                   {"nothing in pass 3", 3, "", Match::Is},
               });
}
