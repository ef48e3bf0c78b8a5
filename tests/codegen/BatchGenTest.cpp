// The batch generator: rows of (fixture list, pass, expected text).

#include <gtest/gtest.h>

#include <string>

#include "GenRows.h"
#include "core/UniqueId.h"
#include "model/behaviour/ArrowRep.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/BatchRep.h"

namespace {

// The closing row and brace that end the batch table. Wrapped in std::string where it is appended,
// since a literal and a char pointer cannot be added.
constexpr const char* kTerminator = "\t{0, 0, NULL }\n};\n\n";

// The id that create assigned is overwritten with a fixed one, because ids appear in the generated
// text: 11 gives "if (id == 11)" in the factory.
BatchRep* batchOf(BatchList& list, const char* name, int id)
{
    BatchRep* batch = list.create(100, 100 * id, name);
    batch->id = id;
    return batch;
}

// "Alpha" (id 11, starting, with code of its own) -> "Beta" (12); "Gamma" (13) off the chain.
void fillChain(BatchList& list)
{
    // Beta gets no code, so the passes write their default texts for it. Gamma has no link leading
    // to it and counts as disabled.
    BatchRep* alpha = batchOf(list, "Alpha", 11);
    BatchRep* beta = batchOf(list, "Beta", 12);
    batchOf(list, "Gamma", 13);
    alpha->exitLink->setTarget(beta, 1);
    // Each code slot ends up in its own place: 0 in the includes of pass 0, 1 in init, 2 in tic
    // and 4 in cond, all in pass 3, and 3 among the class members of pass 1.
    alpha->setCode0("#include <cmath>\n");
    alpha->setCode1("  sre.reset();\n");
    alpha->setCode2("  return DONE;\n");
    alpha->setCode3("  int count;\n");
    alpha->setCode4("  return cIter() > 3 ? DONE : AGAIN;\n");
    // The active batch is the start of the chain; the generator follows the exit links from here.
    list.setActive(alpha);
}

// Returns the whole output of one pass, for checks that a table of rows cannot express, such as
// relative order.
std::string generated(BatchList& list, int pass)
{
    return written([&](FILE* out) { list.generate(out, pass); });
}

} // namespace

// New batches take ids from a counter of the test's own.
class BatchGenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The previous counter is kept so that TearDown can put it back; otherwise the global
        // pointer would outlive counter_, which dies with this fixture.
        previous_ = setIdCounter(&counter_);
        setIdMode(1);
    }
    void TearDown() override
    {
        setIdMode(0);
        setIdCounter(previous_);
    }

private:
    // Starts at 0 for each test, since gtest builds a new fixture object every time.
    int counter_ = 0;
    int* previous_ = nullptr;
};

TEST_F(BatchGenTest, PassesOfAChainWithADisabledBatch)
{
    BatchList list;
    fillChain(list);
    // Rows marked Match::Is give the complete output of a pass, Match::Lacks names text that must
    // not occur, and the others give a fragment, so several rows can look at one pass. Pass 45
    // writes the define, 0 the includes, 1 the classes, 74 the table, 2 the lookup and factory,
    // and 3 the bodies. Two enabled batches give two defines. The last row shows pass 0 in full:
    // Alpha's include, then the default text for Beta, and nothing for Gamma.
    expectRows([&](FILE* out, int pass) { list.generate(out, pass); },
               {
                   {"the define, once per enabled batch", 45, "\n#define _BATCH\n\n\n#define _BATCH\n\n", Match::Is},
                   {"the includes section", 0, "#include <cmath>\n\n\n"},
                   {"the class head", 1,
                    "\n\n//==================================\nclass Alpha_BatDef : public Qx_Batch\n{\n  public:\n\n"
                    "    Alpha_BatDef() : Qx_Batch(0) { init(INIT, NULL); }\n"
                    "    Alpha_BatDef(int id) : Qx_Batch(id) {}\n"
                    "    ~Alpha_BatDef() { init(CLEAN, NULL);}\n\n"
                    "    void init(int, MData*);\n    void setScenario(Qx_Scenario*);\n    int  cond();\n    int  tic();\n\n"
                    "  public: \n\t Scenario*  scen();\n\t Player*    ply();\n\n  public:\n\n  int count;\n\n};\n\n"},
                   {"the accessors", 1,
                    "inline Scenario* Alpha_BatDef::scen() { return (Scenario*)Qx_Base::scenario; }\n"
                    "inline Player*   Alpha_BatDef::ply() { return (Player*)Qx_Base::scenario->player; }\n"
                    "inline void      Alpha_BatDef::setScenario(Qx_Scenario* scn) { Qx_Base::scenario = scn; }\n\n\n"},
                   {"the default members of Beta", 1,
                    "// Define here all batch Members\n// Retreive this batch with: qx_rtc->findBatch(...)\n\n"},
                   {"the table", 74,
                    "\n\n//==================================\nBatchTbl batch_tbl[] = {\n"
                    "\t{1, 11, \"Alpha\" },\n\t{1, 12, \"Beta\" },\n" + std::string(kTerminator), Match::Is},
                   {"the lookup and the factory", 2,
                    "//**********************************\nBatchTbl* getBatchTbl() { return batch_tbl; }\n\n"
                    "//**********************************\nQx_Batch* createBatch(int id)\n{\n"
                    "  if (id == 11) return new Alpha_BatDef(11);\n"
                    "  if (id == 12) return new Beta_BatDef(12);\n  return NULL;\n}\n\n", Match::Is},
                   {"init with its scenario and the callback", 3,
                    "//**********************************\nvoid Alpha_BatDef::init(int _phase, MData* _mdata)\n{\n"
                    "  Qx_SREngine& sre = qx_rtc->srEngine();\n  setScenario(qx_rtc->scenario);\n\n  sre.reset();\n}\n\n"},
                   {"tic", 3, "//**********************************\nint Alpha_BatDef::tic()\n{\n  return DONE;\n\n}\n\n"},
                   {"cond", 3,
                    "//**********************************\nint Alpha_BatDef::cond()\n{\n"
                    "  return cIter() > 3 ? DONE : AGAIN;\n\n}\n\n"},
                   {"Beta's default tic", 3, "int Beta_BatDef::tic()\n{\n// Runtime part called at each iteration.\n"},
                   {"Beta's default callback", 3, "switch (_phase) {\n\n  case INIT: {\n"},
                   {"the disabled batch has no class", 1, "Gamma", Match::Lacks},
                   {"nor bodies", 3, "Gamma", Match::Lacks},
                   {"nor includes", 0, "#include <cmath>\n\n\n// Declare here #include, #define and typedef\n\n\n\n", Match::Is},
               });
}

// "P:" becomes "ply()->" and "S:" becomes "scen()->", the two accessors that pass 1 declares in
// each batch class. So "P:reset();" is written as "ply()->reset();". Expansion covers init, tic
// and cond.
TEST_F(BatchGenTest, ShortcutsOfTheBodiesAreExpanded)
{
    BatchList list;
    fillChain(list);
    // fillChain hands nothing back, so Alpha is looked up by name; setting its code again replaces
    // what fillChain gave it.
    auto* alpha = static_cast<BatchRep*>(list.find("Alpha", nullptr));
    alpha->setCode1("  P:reset();\n");
    alpha->setCode2("  S:stop();\n  return DONE;\n");
    alpha->setCode4("  return P:done() ? DONE : AGAIN;\n");
    expectRows([&](FILE* out, int pass) { list.generate(out, pass); },
               {
                   {"init", 3, "setScenario(qx_rtc->scenario);\n\n  ply()->reset();\n}\n"},
                   {"tic", 3, "int Alpha_BatDef::tic()\n{\n  scen()->stop();\n  return DONE;\n\n}\n"},
                   {"cond", 3, "int Alpha_BatDef::cond()\n{\n  return ply()->done() ? DONE : AGAIN;\n\n}\n"},
                   {"the members stay as typed", 1, "  int count;\n"},
               });
}

// The batches are created as C, A, B but linked as A, B, C, so a generator that walked the list in
// creation order would fail here.
TEST_F(BatchGenTest, BatchesAreWrittenInChainOrder)
{
    BatchList list;
    BatchRep* c = batchOf(list, "C", 3);
    BatchRep* a = batchOf(list, "A", 1);
    BatchRep* b = batchOf(list, "B", 2);
    a->exitLink->setTarget(b, 1);
    b->exitLink->setTarget(c, 1);
    list.setActive(a);
    // Exchanges two list entries without touching the links, so that list order and chain order
    // differ when the passes run.
    list.members.swap(0, 2);  // C, B, A
    const std::string classes = generated(list, 1);
    // find returns npos, the largest value, for missing text, so a missing class A fails this
    // check too.
    EXPECT_LT(classes.find("class A_BatDef"), classes.find("class B_BatDef"));
    EXPECT_LT(classes.find("class B_BatDef"), classes.find("class C_BatDef"));
    // The table has to follow the same chain order as the classes, with the ids 1, 2, 3 rising
    // along the links.
    EXPECT_EQ(generated(list, 74),
              "\n\n//==================================\nBatchTbl batch_tbl[] = {\n"
              "\t{1, 1, \"A\" },\n\t{1, 2, \"B\" },\n\t{1, 3, \"C\" },\n" + std::string(kTerminator));
}

TEST_F(BatchGenTest, PassesWithoutBatches)
{
    // With an empty list, passes 45, 1 and 3 write nothing, but the table keeps its heading and
    // closing row, and the factory is still a complete function returning NULL.
    BatchList list;
    expectRows([&](FILE* out, int pass) { list.generate(out, pass); },
               {
                   {"no define", 45, "", Match::Is},
                   {"an empty table", 74,
                    "\n\n//==================================\nBatchTbl batch_tbl[] = {\n" + std::string(kTerminator),
                    Match::Is},
                   {"createBatch returns NULL", 2, "Qx_Batch* createBatch(int id)\n{\n  return NULL;\n}\n\n"},
                   {"no class", 1, "", Match::Is},
                   {"no bodies", 3, "", Match::Is},
               });
}

TEST_F(BatchGenTest, BatchNamesInTheTableAreCLiterals)
{
    BatchList list;
    BatchRep* batch = batchOf(list, "Run", 5);
    // A single active batch without links is a chain of one, enough to get a table row.
    list.setActive(batch);
    // Names are identifiers when the user gives them; a name read from a file may hold more.
    std::snprintf(batch->name, sizeof batch->name, "%s", "Run\"1\\");
    EXPECT_NE(generated(list, 74).find("\t{1, 5, \"Run\\\"1\\\\\" },\n"), std::string::npos) << generated(list, 74);
}
