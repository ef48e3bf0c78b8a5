#pragma once

// The generated source of a behaviour tree: a class per composite and leaf node, a decorator
// class named after the node the tree is generated from, the tree table and its factory.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One node of a behaviour tree as the generator reads it.
struct BhvTreeNode {
    // Node kinds: 100 to 102 composites, 200 a decorator, 300 and 301 leaves.
    static constexpr int kSequence = 100;
    static constexpr int kParallel = 102;
    static constexpr int kDecorator = 200;
    static constexpr int kFunctionLeaf = 300;
    static constexpr int kLogicLeaf = 301;

    int id = 0;
    std::string name;
    int32_t kind = 0;
    int16_t disabled = 0;
    std::vector<BhvTreeNode> children;
};

// The node's own share for passes 121 (decorator class), 1 (its class), 122 (its table row)
// and 123 (its factory line).
void generateBhvNode(FILE* out, const BhvTreeNode& node, int pass);
// generateBhvNode for the node, then for every node below it, in pre-order.
void generateBhvNodes(FILE* out, const BhvTreeNode& node, int pass);
// Pass 1 the classes of the tree, then the decorator class of the node; pass 2 the tree table
// and the factory; other passes nothing.
void generateBhvTree(FILE* out, const BhvTreeNode& root, int pass);
