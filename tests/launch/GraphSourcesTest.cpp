// The graph table and the factories of graphs, curve families and charts: rows of (database
// set-up, pass, expected text), and the sources of a database with graphs compiled with g++.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "GenTestSupport.h"
#include "RunProgram.h"
#include "model/entities/GraphRep.h"

namespace {

using Setup = std::function<void(GraphList&)>;

// Graph "Flight" (id 7) with the families 11 and 12 and the chart 21; graph "Ground" (id 8)
// with the family 13. Both lists are in the order of their ids.
void twoGraphs(GraphList& graphs)
{
    // The ids are set by hand so that the expected texts can spell them out: flight's 7 comes out
    // as {1, 7, "Flight" } in the table.
    auto* flight = graphs.add(new GraphRep("Flight"));
    auto* ground = graphs.add(new GraphRep("Ground"));
    flight->id = 7;
    ground->id = 8;
    flight->setCode0("#include <math.h>");
    // The id newItem gave each family is overwritten. The tuple order yields 11, 12, 13 across the
    // two graphs, the order the createCurves row expects.
    for (auto [graph, id, name] : {std::tuple{flight, 11, "Alt"}, std::tuple{flight, 12, "Lift"}, std::tuple{ground, 13, "Drag"}})
        graph->newItem(CurvesRep::kType, 0, 0, name)->id = id;
    flight->newItem(ChartRep::kType, 0, 0, "Speeds")->id = 21;
}

void noGraphs(GraphList&) {}

// With present false the text must be missing from the output of the pass; what only labels a
// failure.
struct Row {
    const char* what;
    Setup setup;
    int pass;
    std::string text;
    bool present = true;
};

std::string generated(const Setup& setup, int pass)
{
    GenFolders folders;
    setup(folders.db.graphs);
    const std::string path = folders.sim.file("out.cpp");
    FILE* out = std::fopen(path.c_str(), "w");
    folders.db.graphs.generate(out, pass);
    // Closing flushes the buffered text; fileBytes reads by path and could otherwise see a cut-off
    // file.
    std::fclose(out);
    return fileBytes(path);
}

}  // namespace

TEST(GraphSourcesTest, TableAndFactories)
{
    // Put in front of the entries for both set-ups, so the first entry must directly follow the
    // opening brace: {1, 7, "Flight" } with graphs, the terminator without.
    const std::string table = "\n\n\n\n//==================================\nGraphTbl graph_tbl[] = {\n";
    const Row rows[] = {
        {"graph rows", twoGraphs, 2, table + "\t{1, 7, \"Flight\" },\n\t{1, 8, \"Ground\" },\n\t{0, 0, NULL }\n};\n\n"},
        {"table getter", twoGraphs, 2, "\n\n//**********************************\nGraphTbl* getGraphTbl() { return graph_tbl; }\n\n"},
        {"one graph class", twoGraphs, 2, "Qx_Graph* createGraph(int id)\n{\n  return new Qx_Graph(id);\n}\n\n"},
        {"families in graph then family order", twoGraphs, 2,
         "Qx_Curves* Qx_Graph::createCurves(int id)\n{\n  if (id == 11) return new Qx_Curves(11);\n"
         "  if (id == 12) return new Qx_Curves(12);\n  if (id == 13) return new Qx_Curves(13);\n  return NULL;\n}\n\n"},
        {"charts with their owner", twoGraphs, 2,
         "Qx_Chart* Qx_Graph::createChart(Qx_Entity* owner, int id)\n{\n"
         "  if (id == 21) return new Qx_Chart(owner->getId(), 21);\n  return NULL;\n}\n\n"},
        {"no graph: the terminator only", noGraphs, 2, table + "\t{0, 0, NULL }\n};\n\n"},
        {"no graph: no family", noGraphs, 2, "Qx_Curves* Qx_Graph::createCurves(int id)\n{\n  return NULL;\n}\n\n"},
        {"no graph: no chart", noGraphs, 2, "Qx_Chart* Qx_Graph::createChart(Qx_Entity* owner, int id)\n{\n  return NULL;\n}\n\n"},
        {"includes of pass 0", twoGraphs, 0, "#include <math.h>\n"},
        {"nothing of the table in pass 0", twoGraphs, 0, "graph_tbl", false},
        {"no factory line in pass 1", twoGraphs, 1, "return new", false},
    };
    for (const Row& row : rows) {
        // The search is for one unbroken piece of text, so a row also pins the order of its lines.
        // It fails when being found and present disagree, and the whole output is then printed.
        const std::string out = generated(row.setup, row.pass);
        EXPECT_EQ(out.find(row.text) != std::string::npos, row.present) << row.what << "\n" << out;
    }
}

TEST(GraphSourcesTest, SourcesWithGraphsCompileAgainstTheEngine)
{
    GenFolders folders;
    folders.addScenario(3, "First")->player.id = 30;
    twoGraphs(folders.db.graphs);
    ASSERT_EQ(folders.generate("demo"), 1);
    // Shows that the chart reached the generated source, so the compile below does cover a graph
    // factory with an entry.
    EXPECT_NE(folders.file("demo_intf.cpp").find("if (id == 21)"), std::string::npos);
    for (const char* source : {"demo_intf.cpp", "demo_code.cpp"}) {
        const std::string object = folders.sim.file(std::string(source) + ".o");
        const std::string errors = folders.sim.file("errors.txt");
        // -c stops at the object file, so the sources are checked against the staged headers with
        // no link step. Both sources share the name of the errors file, which is read before the
        // next round.
        const int status = runProgram({"/usr/bin/g++", "-std=gnu++17", "-Wno-write-strings", "-c",
                                       "-I" + stagedPath("/include"), folders.gen() + "/" + source, "-o", object},
                                      {.errors = errors.c_str()}, 120);
        EXPECT_EQ(status, 0) << source << "\n" << fileBytes(errors);
    }
}
