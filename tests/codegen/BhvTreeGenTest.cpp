// The behaviour-tree generator: rows of (tree, pass, expected text), and the written classes,
// table and factory compiled with g++ against the staged engine.

#include <gtest/gtest.h>

#include <string>

#include "TestPaths.h"
#include "GenRows.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "codegen/BhvTreeGen.h"
#include "codegen/GenShapes.h"

namespace {

// The children are taken by value and moved into the node, so nested calls build a tree without
// copying at this step. A disabled leaf has to pass {} for its children to reach the last
// argument.
BhvTreeNode node(int id, const char* name, int kind, std::vector<BhvTreeNode> children = {}, int16_t disabled = 0)
{
    return {id, name, kind, disabled, std::move(children)};
}

// R (kind 0) holding S (a sequence) holding F (a function leaf) and a disabled decorator D.
BhvTreeNode fixtureTree()
{
    // The tree has one node for each treatment: R appears in the table and gets a decorator class
    // but no factory line, S and F get class, row and factory line, and the disabled D gets just a
    // row.
    return node(1, "R", 0,
                {node(2, "S", BhvTreeNode::kSequence,
                      {node(3, "F", BhvTreeNode::kFunctionLeaf), node(4, "D", BhvTreeNode::kDecorator, {}, 1)})});
}

// The suffix selects both the engine base and the class name: "S" with "BhvComposite" gives
// S_BhvComposite derived from Qx_BhvComposite.
std::string classOf(const char* name, const char* suffix)
{
    const std::string cls = std::string(name) + "_" + suffix;
    return std::string(kClassBanner) + "class " + cls + " : public Qx_" + suffix + "\n{\n  public:\n    " + cls +
           "(int id): Qx_" + suffix + "(id) {}\n    ~" + cls + "() { init(CLEAN, NULL); }\n\n" +
           "    int  tic();\n    void init(int _phase, MData*);\n\n};\n\n";
}

// Unlike the classes of classOf, this one declares neither tic nor init, and its destructor is
// empty.
const std::string kRootDecorator = std::string(kClassBanner) +
                                   "class R_BhvDeco : public Qx_BhvDeco\n{\n  public:\n"
                                   "    R_BhvDeco(int id): Qx_BhvDeco(id) {}\n    ~R_BhvDeco() {}\n\n};\n\n";

// Pass 2 writes the table and the factory together; the callers supply the parts that vary with
// the tree.
std::string tablePass(const std::string& rows, const std::string& factory)
{
    return std::string("\n\n") + kClassBanner + "BhvTreeTbl btree_tbl[] = {\n" + rows + kListTableEnd + kBodyBanner +
           "Qx_BhvNode* createBhvNode(int id)\n{\n" + factory + kFactoryEnd + "}\n\n";
}

TEST(BhvTreeGenTest, Passes)
{
    const BhvTreeNode tree = fixtureTree();
    // Pre-order puts S before its child F, and the root's decorator comes after both. An unknown
    // pass writes nothing.
    expectRows([&](FILE* out, int pass) { generateBhvTree(out, tree, pass); },
               {
                   {"classes in pre-order, then the decorator", 1,
                    classOf("S", "BhvComposite") + classOf("F", "BhvLeaf") + kRootDecorator, Match::Is},
                   {"table and factory", 2,
                    tablePass("\t{1, 1, \"R\" },\n\t{1, 2, \"S\" },\n\t{1, 3, \"F\" },\n\t{1, 4, \"D\" },\n",
                              "  if (id == 2) return new S_BhvComposite(2);\n"
                              "  if (id == 3) return new F_BhvLeaf(3);\n"),
                    Match::Is},
                   {"other pass", 3, "", Match::Is},
               });
}

TEST(BhvTreeGenTest, RootWithoutChildren)
{
    const BhvTreeNode root = node(7, "Solo", 0);
    // The root has its row, while the factory has no line to create it.
    expectRows([&](FILE* out, int pass) { generateBhvTree(out, root, pass); },
               {{"row and terminator only", 2, tablePass("\t{1, 7, \"Solo\" },\n", ""), Match::Is}});
}

TEST(BhvTreeGenTest, FactoryLinesByKind)
{
    // Kinds 101 and kParallel both create composites. Kind 103, the root kind 0 and a disabled
    // leaf give an empty line.
    struct Row {
        int kind;
        int16_t disabled;
        std::string line;
    } rows[] = {
        {101, 0, "  if (id == 9) return new N_BhvComposite(9);\n"},
        {BhvTreeNode::kParallel, 0, "  if (id == 9) return new N_BhvComposite(9);\n"},
        {BhvTreeNode::kDecorator, 0, "  if (id == 9) return new N_BhvDeco(9);\n"},
        {BhvTreeNode::kLogicLeaf, 0, "  if (id == 9) return new N_BhvLeaf(9);\n"},
        {BhvTreeNode::kLogicLeaf, 1, ""},
        {103, 0, ""},
        {0, 0, ""},
    };
    for (const Row& row : rows) {
        const BhvTreeNode n = node(9, "N", row.kind, {}, row.disabled);
        // Pass 123 writes the factory line of a single node, without the table or function around
        // it.
        EXPECT_EQ(written([&](FILE* out) { generateBhvNode(out, n, 123); }), row.line) << row.kind;
    }
}

TEST(BhvTreeGenTest, GeneratedTreeCompilesAgainstTheEngine)
{
    TempDir dir;
    const BhvTreeNode tree = fixtureTree();
    const std::string source = dir.file("tree.cpp");
    // Pass 1 has to come before pass 2, as the factory creates objects of the classes it declares.
    writeBytes(source, "#include \"qx_rtc.h\"\n\n" + written([&](FILE* out) { generateBhvTree(out, tree, 1); }) +
                           written([&](FILE* out) { generateBhvTree(out, tree, 2); }));
    const std::string errors = dir.file("errors.txt");
    // With -c the source is compiled but not linked, because the tic and init members are declared
    // without bodies here. The messages go to a file and are printed if the status is not 0.
    const int status = runProgram({"/usr/bin/g++", "-std=gnu++17", "-Wno-write-strings", "-c", "-I" + stagedPath("/include"),
                                   source, "-o", dir.file("tree.o")},
                                  {.errors = errors.c_str()}, 120);
    EXPECT_EQ(status, 0) << fileBytes(errors);
}

} // namespace
