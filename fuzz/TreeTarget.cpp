// The behaviour trees, a retired kind read past and dropped: a database's inline list of trees
// and a tree's own file.

#include "FuzzSupport.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "model/behaviour/BhvTreeList.h"
#include "tests/model/behaviour/TreeRecords.h"

namespace {

// The version of a database that held its trees inline.
constexpr int kTreeVersion = 470;

bool onlySpaceAfter(FILE* file)
{
    int next = std::fgetc(file);
    while (next != EOF && std::isspace(next))
        next = std::fgetc(file);
    return next == EOF;
}

// The input as an inline list, whole when it is read to its end, then as the own file of the one
// tree of a list kept in a folder.
FuzzRead checkTrees(std::string_view input)
{
    FileOf inlineList{std::string(input)};
    BhvTreeList trees;
    const bool whole = trees.load(inlineList, kTreeVersion, nullptr) == 1 && onlySpaceAfter(inlineList);
    if (trees.members.nbElem() != 0)
        fuzz::fuzzFault("trees", "a tree outlived its reading");
    const std::string folder = fuzz::freshFolder("trees");
    fuzz::writeBytes(folder + "/T1.bvt", input);
    FileOf section("1\nT1\n");
    if (trees.load(section, kTreeVersion, folder.c_str()) != 1)
        fuzz::fuzzFault("trees", "a list naming its tree file is refused");
    return {whole, std::nullopt};
}

// Two trees as a database of their days wrote them, one nested four deep.
std::string treesSeed()
{
    return "2\n" + nestedTree(kTreeVersion, "T1") + treeNode(kTreeVersion, 138, "T2", 0);
}

}  // namespace

BRX_FUZZ_TARGET(trees, treesSeed) { return checkTrees(input); }
