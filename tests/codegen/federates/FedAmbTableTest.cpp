/*
 * Checks the generated instance table, the BaseSom bodies that pair instance handles with
 * entities, in two ways. One test writes the table as text for three interface codes and searches
 * it for the method heads, their order and the fragments that differ by interface. The other
 * builds the ambassador with a driver, runs it, and compares both the printed lines and the
 * recorded RTI call with fixed text. Both take their federation from the fixture, and the run is
 * skipped where no OpenRTI archive was found.
 */
#include "FedCodeFixture.h"
#include "Federate13Run.h"

#include "codegen/federates/FedAmbassador.h"
#include "codegen/federates/FedWords.h"

namespace {

class FedAmbTableTest : public FedCodeFixture {
protected:
    // This code serves the test that builds and runs; the text test passes its own codes to
    // table() while the federation stays at 2.
    FedAmbTableTest() : FedCodeFixture(2) {}

    std::string table(int code)
    {
        // The result of fedWords is dereferenced directly, so the code must be one that has a set
        // of words.
        return written([&](FILE* file) { writeInstanceTable(*fedWords(code), hla(), file); });
    }
};

// The eight bodies in their order, each after the separator, in the words of each interface.
TEST_F(FedAmbTableTest, TheBodiesTakeTheirInterfacesHandlesTagsAndOrder)
{
    struct Row {
        int code;
        // Listed in the order the bodies must appear, which differs by code: 1 writes
        // getHandle(Qx_Entity* ent) before getHandle(), 4 and 7 the other way round.
        std::vector<std::string> heads;
        const char* deletion;
        const char* handleValue;
    };
    const std::vector<Row> rows = {
        {4,
         {"void BaseSom::release()", "int BaseSom::has(ObjectInstanceHandle const& ohdl)",
          "int BaseSom::del(ObjectInstanceHandle const& ohdl)",
          "ObjectInstanceHandle& BaseSom::pair(ObjectInstanceHandle const& ohdl, Qx_Entity* entity, void* ptr)",
          "Qx_Entity* BaseSom::getEntity(ObjectInstanceHandle const& ohdl)", "ObjectInstanceHandle& BaseSom::getHandle()",
          "ObjectInstanceHandle& BaseSom::getHandle(Qx_Entity* ent)",
          "ObjectHandleData* BaseSom::get(ObjectInstanceHandle const& ohdl)"},
         "qx_amb->_rtiAmbassador->deleteObjectInstance(list[i]->hdl, VariableLengthData(0,0));", "(int)(int(handleNumber(ohdl)))"},
        {1,
         {"void BaseSom::release()", "int BaseSom::has(ObjectInstanceHandle const& ohdl)",
          "int BaseSom::del(ObjectInstanceHandle const& ohdl)",
          "ObjectInstanceHandle& BaseSom::pair(ObjectInstanceHandle const& ohdl, Qx_Entity* entity, void* ptr)",
          "Qx_Entity* BaseSom::getEntity(ObjectInstanceHandle const& ohdl)",
          "ObjectInstanceHandle& BaseSom::getHandle(Qx_Entity* ent)", "ObjectInstanceHandle& BaseSom::getHandle()",
          "ObjectHandleData* BaseSom::get(ObjectInstanceHandle const& ohdl)"},
         "qx_amb->_rtiAmbassador->deleteObjectInstance(list[i]->hdl, UserSuppliedTag(0,0));",
         "(int)(ohdl.getImplementation())"},
        {7,
         {"void BaseSom::release()", "int BaseSom::has(RTI::ObjectHandle& ohdl)", "int BaseSom::del(RTI::ObjectHandle& ohdl)",
          "RTI::ObjectHandle& BaseSom::pair(RTI::ObjectHandle ohdl, Qx_Entity* entity, void* ptr)",
          "Qx_Entity* BaseSom::getEntity(RTI::ObjectHandle& ohdl)", "RTI::ObjectHandle& BaseSom::getHandle()",
          "RTI::ObjectHandle& BaseSom::getHandle(Qx_Entity* ent)", "ObjectHandleData* BaseSom::get(RTI::ObjectHandle& ohdl)"},
         "qx_amb->_rtiAmbassador.deleteObjectInstance(list[i]->hdl, \"\");", "(int)(ohdl)"},
    };
    for (const Row& row : rows) {
        const std::string text = table(row.code);
        size_t last = 0;
        for (const std::string& head : row.heads) {
            // The separator before and the brace after tie the match to a definition, so a call or
            // a longer signature with the same start does not count.
            const size_t at = text.find("//********************************** \n" + head + "\n{\n", last);
            // Has to stop the test: npos + 1 wraps to 0, and the next head would be searched from
            // the start, losing the order check.
            ASSERT_NE(at, std::string::npos) << row.code << " " << head;
            // Moving one past the match makes the next head appear strictly later in the text.
            last = at + 1;
        }
        EXPECT_NE(text.find(row.deletion), std::string::npos) << row.code;
        // For code 7 this looks for the printf ending in (int)(ohdl)); with no conversion call
        // around the handle.
        EXPECT_NE(text.find(std::string("printf(\"BaseSom::find(%d) Handle not paired with an Entity!\\n\", ") +
                            row.handleValue + ");"),
                  std::string::npos)
            << row.code;
    }
}

// Code 2's table built with the driver and run: the messages, the rows and the cursor.
TEST_F(FedAmbTableTest, TheTablePairsLooksUpAndForgetsAsItRuns)
{
    if (rtiPrefix().empty())
        GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    TempDir dir;
    std::string log;
    const std::string program = buildAmbassador13(dir, ambassador13Text(hla()), log);
    ASSERT_FALSE(program.empty()) << log;
    const FederateRun run = runAmbassador13(dir, program, "table");
    EXPECT_EQ(run.status, 0) << run.errors;
    // Handle 5 is paired twice, with Alpha and then Bravo, and still gives one row: the second
    // pairing replaces the entity and keeps the first ptr. The failed lookup of 9 leaves
    // getHandle() at 0, while getHandle(NULL) finds 7 and leaves the cursor there.
    EXPECT_EQ(run.output, "has 0\n"
                          "get 0\n"
                          "getHandle() 0\n"
                          "qx_amb->del(5)\n"
                          "del 0\n"
                          "Pairing Handle(5) -> Alpha\n"
                          "Pairing update, Handle(5) -> Bravo\n"
                          "rows 1\n"
                          "first ptr kept 1\n"
                          "entity replaced 1\n"
                          "BaseSom::find(9) Handle not paired with an Entity!\n"
                          "getEntity(9) 0\n"
                          "getHandle() after a failed lookup 0\n"
                          "getHandle(NULL) 7\n"
                          "getHandle() at the cursor 7\n"
                          "qx_amb->del(7)\n"
                          "del 1\n"
                          "getHandle() past the rows 0\n"
                          "rows after release 0\n");
    // Only the last release held a row; its tag is empty, not null.
    EXPECT_EQ(run.record, "deleteObjectInstance 5 \n");
}

} // namespace
