/*
 * Turns a behaviour tree into source text by walking it in pre-order once per kind of output.
 * generateBhvTree maps the two outer passes to the inner ones: pass 1 walks the tree for the
 * classes and adds the root's decorator class, pass 2 walks it once for the table rows and once
 * for the factory lines. The class name is always the node's name plus a suffix chosen from its
 * kind, so the class and factory passes must use the same suffix.
 */
#include "codegen/BhvTreeGen.h"

#include "codegen/GenShapes.h"

namespace {

bool isComposite(int kind)
{
    // A range test, so kind 101 between the two named ends is a composite too.
    return kind >= BhvTreeNode::kSequence && kind <= BhvTreeNode::kParallel;
}

bool isLeaf(int kind)
{
    return kind == BhvTreeNode::kFunctionLeaf || kind == BhvTreeNode::kLogicLeaf;
}

// The class suffix of the node's kind, null for a kind without class.
const char* classSuffix(int kind)
{
    if (isComposite(kind))
        return "BhvComposite";
    if (kind == BhvTreeNode::kDecorator)
        return "BhvDeco";
    if (isLeaf(kind))
        return "BhvLeaf";
    return nullptr;
}

// The class of a leaf or composite node; each initialises its direct runtime base.
void writeNodeClass(FILE* out, const char* name, const char* suffix)
{
    genText(out, kClassBanner);
    genf(out, "class %s_%s : public Qx_%s\n", name, suffix, suffix);
    genText(out, "{\n  public:\n");
    genf(out, "    %s_%s(int id): Qx_%s(id) {}\n", name, suffix, suffix);
    genf(out, "    ~%s_%s() { init(CLEAN, NULL); }\n\n", name, suffix);
    genText(out, "    int  tic();\n    void init(int _phase, MData*);\n\n};\n\n");
}

} // namespace

// A node of id 4, name Patrol and kind 101 gives class Patrol_BhvComposite in pass 1, a row with 4
// and "Patrol" in pass 122, and "if (id == 4) return new Patrol_BhvComposite(4);" in pass 123.
void generateBhvNode(FILE* out, const BhvTreeNode& node, int pass)
{
    const char* name = node.name.c_str();
    switch (pass) {
    // The kind is not looked at here: generateBhvTree asks for this class for the root whatever
    // the root is.
    case 121:
        genText(out, kClassBanner);
        genf(out, "class %s_BhvDeco : public Qx_BhvDeco\n", name);
        genText(out, "{\n  public:\n");
        genf(out, "    %s_BhvDeco(int id): Qx_BhvDeco(id) {}\n", name);
        genf(out, "    ~%s_BhvDeco() {}\n\n", name);
        genText(out, "};\n\n");
        break;
    case 1:
        if (isComposite(node.kind) || isLeaf(node.kind))
            writeNodeClass(out, name, classSuffix(node.kind));
        break;
    case 122:
        // Every node gets a row, disabled ones and those of a kind without class included; only
        // the factory line below is held back for them.
        genf(out, "\t{1, %d, \"%s\" },\n", node.id, name);
        break;
    case 123:
        if (const char* suffix = classSuffix(node.kind); suffix && !node.disabled)
            genf(out, "  if (id == %d) return new %s_%s(%d);\n", node.id, name, suffix, node.id);
        break;
    default:
        break;
    }
}

void generateBhvNodes(FILE* out, const BhvTreeNode& node, int pass)
{
    generateBhvNode(out, node, pass);
    for (const BhvTreeNode& child : node.children)
        generateBhvNodes(out, child, pass);
}

void generateBhvTree(FILE* out, const BhvTreeNode& root, int pass)
{
    if (pass == 1) {
        generateBhvNodes(out, root, 1);
        // A composite or leaf root gets two classes, which the suffixes keep apart:
        // Patrol_BhvComposite from the walk and Patrol_BhvDeco from here.
        generateBhvNode(out, root, 121);
    } else if (pass == 2) {
        genText(out, "\n\n");
        genText(out, kClassBanner);
        genText(out, "BhvTreeTbl btree_tbl[] = {\n");
        generateBhvNodes(out, root, 122);
        genText(out, kListTableEnd);
        genText(out, kBodyBanner);
        genText(out, "Qx_BhvNode* createBhvNode(int id)\n{\n");
        generateBhvNodes(out, root, 123);
        genText(out, kFactoryEnd);
        genText(out, "}\n\n");
    }
}
