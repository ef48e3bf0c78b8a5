#pragma once

// The environment tree's nodes: the designed skeleton of roots, the image of each kind, the
// lookups that find a node again, the synchronisation of a node's children with an object
// list, and the selection of an object's node.

#include <QPersistentModelIndex>

#include <functional>
#include <unordered_map>
#include <vector>

#include "workspace/forms/EnvData.h"

class Base;
class QTreeWidget;
class QTreeWidgetItem;

// How a node's children follow an object list.
struct ChildSync {
    std::function<EnvData(const Base*)> record;
    std::function<int(const Base*)> image;
    // Reused children take the image too; new ones always do.
    bool imageOnReused = false;
    // Called for every child that is new or whose text had to change.
    std::function<void(QTreeWidgetItem*, Base*)> changed;
};

// Keeps the children of parent in line with the objects by position; answers the last child
// whose object is selected, or null.
QTreeWidgetItem* syncChildren(QTreeWidgetItem* parent, const std::vector<Base*>& objects, const ChildSync& how);
// Adds a last child with a text, an image and optionally a record.
QTreeWidgetItem* addChildNode(QTreeWidgetItem* parent, const char* text, int image);
void deleteChildren(QTreeWidgetItem* node);
// Builds the children of parent afresh with build, which answers the built node to select or
// null. When they come out as the ones parent holds (texts, records, images, nesting), parent
// keeps its own, so that a refresh leaves the node under the pointer in place; else the built
// ones replace them. Answers the node to select among parent's children.
QTreeWidgetItem* rebuildChildren(QTreeWidgetItem* parent, const std::function<QTreeWidgetItem*(QTreeWidgetItem*)>& build);

class EnvTree {
public:
    explicit EnvTree(QTreeWidget* view);

    // The designed roots and their designed children, each with a record of its root id;
    // roots with a text key take that key's text.
    void initEnvTree();
    // The fixed nodes captioned from the named texts, each found by its id.
    void captionFixedNodes();

    // The first node of the kind in tree order, all levels: a designed node from its index,
    // any other by a walk.
    QTreeWidgetItem* findEnvRoot(int id) const;
    // A direct child of a root by kind.
    QTreeWidgetItem* findEnvChild(int rootId, int kind) const;
    // A top-level object's node by its id, under its root.
    QTreeWidgetItem* findScenarioNode(int id) const { return findOwnedChild(1002, id); }
    QTreeWidgetItem* findLogicNode(int id) const { return findOwnedChild(1005, id); }
    QTreeWidgetItem* findKnowledgeNode(int id) const { return findOwnedChild(1016, id); }
    QTreeWidgetItem* findModelNode(int id) const { return findOwnedChild(1020, id); }
    QTreeWidgetItem* findGraphNode(int id) const { return findOwnedChild(1022, id); }
    QTreeWidgetItem* findPatternNode(int id) const { return findOwnedChild(1045, id); }
    QTreeWidgetItem* findSqlDbNode(int id) const { return findOwnedChild(1048, id); }
    QTreeWidgetItem* findOwnedChild(int rootId, int ownerId) const;

    static int envImage(int kind);

    // Selects the node of an object of the type (its name, or the first when empty) and routes
    // it; see the callbacks.
    void selectInEnvTree(int type, const char* name);
    // The node selectInEnvTree searches for the type, or null.
    QTreeWidgetItem* searchNode(int type) const;

    void select(QTreeWidgetItem* node);

    QTreeWidget* const view;
    // The router of a tree selection, and the entity diagram shown by name.
    std::function<void()> route;
    std::function<void(const char*)> showEntity;

private:
    void indexDesigned(QTreeWidgetItem* node);

    // The places of the designed nodes by kind, which the view invalidates when a node or an
    // ancestor leaves it, and which a lookup finding the node again renews; no other node takes
    // a designed kind.
    mutable std::unordered_map<int, QPersistentModelIndex> designed_;
};
