/*
 * Keeps the repository tree in line with the repository, driven by constant tables of root ids,
 * types and images. initRepTree must come first, since captions, refreshes and clearing look the
 * roots up by the id in their record and skip those they don't find. A refresh compares each
 * category with what shown_ remembers of it and rewrites only the rows whose text differs.
 */
#include "workspace/forms/RepTree.h"

#include <QTreeWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "core/NamedText.h"
#include "core/forms/Latin1.h"
#include "database/Repository.h"
#include "workspace/forms/EnvTree.h"

namespace {

struct RepRoot {
    const char* text;
    int id;
    int type;
    // Image of the root when selected and of its children; -1 for none.
    int image;
    // Image of the root itself when not selected; it differs from image only for BTrees.
    int designedImage;
    const char* key;  // the named text of its caption; null keeps the designed text
};

// In the order the tree shows them.
constexpr RepRoot kRoots[] = {
    {"Models", 1019, 38, 19, 19, "lb_models"},
    {"DataModels", 1020, 40, 20, 20, nullptr},
    {"Components", 1012, 18, 12, 12, "lb_components"},
    {"Graphs", 1021, 41, 21, 21, "lb_graphs"},
    {"Curves", 1022, 42, 22, 22, "lb_curves"},
    {"Charts", 1030, 80, 37, 37, "lb_charts"},
    {"Logics", 1004, 1, 4, 4, "lb_logics"},
    {"Groups", 1013, 7, 13, 13, "lb_groups"},
    {"Tasks", 1005, 5, 5, 5, "lb_tasks"},
    {"States", 1027, 70, 34, 34, "lb_states"},
    {"Actions", 1006, 6, 6, 6, "lb_actions"},
    {"Transitions", 1007, 8, 7, 7, "lb_links"},
    {"Choices", 1008, 9, 8, 8, "lb_choices"},
    {"Delays", 1011, 13, 11, 11, "lb_delays"},
    {"Synchros", 1009, 10, 9, 9, "lb_synchros"},
    {"Knowledge", 1015, 28, 15, 15, "lb_knowledge"},
    {"BTrees", 1036, -1, -1, 64, nullptr},
    {"Contexts", 1016, 29, 16, 16, "lb_contexts"},
    {"Viewers", 1026, 65, 31, 31, "lb_viewers"},
    {"Batch", 1029, 81, 38, 38, "lb_batchs"},
    {"Patterns", 1031, 98, 40, 40, "lb_patterns"},
    {"Formations", 1032, 99, 41, 41, "lb_formations"},
    {"FlightPlans", 1037, 119, 52, 52, nullptr},
    {"Orbits", 1038, 131, 59, 59, "lb_orbits"},
};

// The ids that have a type or an image without a root.
struct RepKind {
    int id;
    int type;
    int image;
};
constexpr RepKind kOtherKinds[] = {
    {1001, 17, 2}, {1003, 14, 3}, {1028, 73, -1}, {1033, 46, -1}, {1034, 105, -1}, {1035, 106, -1},
};

// BTrees (1036) is left out, as its type of -1 names no category to list.
constexpr int kRefreshOrder[] = {1004, 1015, 1016, 1019, 1020, 1012, 1021, 1031, 1032, 1022, 1030,
                                 1013, 1005, 1027, 1006, 1007, 1008, 1009, 1011, 1026, 1029, 1037, 1038};
constexpr int kClearedRoots[] = {1004, 1015, 1016, 1019, 1012, 1021, 1022, 1030, 1031, 1032,
                                 1013, 1005, 1027, 1006, 1007, 1008, 1009, 1011, 1026, 1029, 1037, 1038};

const RepRoot* findRoot(int id)
{
    for (const RepRoot& root : kRoots)
        if (root.id == id)
            return &root;
    return nullptr;
}

const RepKind* findOtherKind(int id)
{
    for (const RepKind& kind : kOtherKinds)
        if (kind.id == id)
            return &kind;
    return nullptr;
}

} // namespace

RepTree::RepTree(QTreeWidget* view) : view(view)
{
}

int RepTree::repKindType(int id)
{
    // Roots are searched before the other kinds: 1019 gives 38 from kRoots, 1001 gives 17 from
    // kOtherKinds, and an id in neither gives -1.
    if (const RepRoot* root = findRoot(id))
        return root->type;
    const RepKind* kind = findOtherKind(id);
    return kind ? kind->type : -1;
}

int RepTree::repImage(int id)
{
    if (const RepRoot* root = findRoot(id))
        return root->image;
    const RepKind* kind = findOtherKind(id);
    return kind ? kind->image : -1;
}

void RepTree::initRepTree()
{
    // The remembered texts describe nodes that are about to be deleted, so they go with them.
    shown_.clear();
    view->clear();
    for (const RepRoot& root : kRoots) {
        auto* node = new QTreeWidgetItem;
        node->setText(0, fromLatin1(root.text));
        setEnvData(node, EnvData(root.id, -1));
        setNodeImage(node, root.designedImage);
        setNodeSelectedImage(node, root.image);
        view->addTopLevelItem(node);
    }
}

// Run after initRepTree, which puts the designed texts back.
void RepTree::captionFixedNodes()
{
    for (const RepRoot& root : kRoots)
        if (QTreeWidgetItem* node = root.key ? findRepRoot(root.id) : nullptr)
            node->setText(0, fromLatin1(namedText(root.key)));
}

// A linear search by record rather than by position or caption, so that renaming or reordering the
// roots does no harm; null when the id has no root.
QTreeWidgetItem* RepTree::findRepRoot(int id) const
{
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        if (treeNodeKind(view->topLevelItem(i)) == id)
            return view->topLevelItem(i);
    return nullptr;
}

void RepTree::refreshRepository()
{
    for (int id : kRefreshOrder)
        populateRepCategory(id);
}

// Brings one root's children in line with its category by position, reusing nodes. With A, B, C
// shown and A, X in the category, row 0 is kept, row 1 becomes X and row 2 is deleted. Does
// nothing when the root, its type or its category is missing.
void RepTree::populateRepCategory(int rootId)
{
    QTreeWidgetItem* root = findRepRoot(rootId);
    const int type = repKindType(rootId);
    const RepCateg* category = root && type >= 0 ? repository().getCateg(type) : nullptr;
    if (!category)
        return;
    Shown& state = shown_[rootId];
    const DArray<RepEntry>& entries = category->entries;
    const int count = entries.nbElem();
    // The first and last entries are remembered as bare addresses, only to be compared and never
    // followed, so it does not matter if they are gone by the next call.
    const void* first = count ? entries[0] : nullptr;
    const void* last = count ? entries[count - 1] : nullptr;
    if (state.changes == entries.changeCount() && state.renames == category->renames && state.first == first &&
        state.last == last && int(state.texts.size()) == count && root->childCount() == count)
        return;
    // The texts shown, as bytes: an unchanged entry costs one comparison.
    std::vector<std::string>& shown = state.texts;
    // The remembered texts can be out of step with the nodes, as after clearRepTree, which forgets
    // them yet leaves the DataModels children. They are then read back from the nodes, so that the
    // comparison below stays true to what is shown.
    if (int(shown.size()) != root->childCount()) {
        shown.clear();
        for (int i = 0; i < root->childCount(); ++i)
            shown.push_back(toLatin1(root->child(i)->text(0)).toStdString());
    }
    const int image = repImage(rootId);
    // Rows below this have a node to reuse; later ones need a new node.
    const int reused = std::min(count, root->childCount());
    QTreeWidgetItem* selected = nullptr;
    QList<QTreeWidgetItem*> added;
    for (int i = 0; i < count; ++i) {
        const RepEntry* entry = entries[i];
        if (i < reused && shown[size_t(i)] == entry->name)
            continue;
        // New nodes are gathered in added and inserted together after the loop, so the view is
        // told once and not for each node.
        QTreeWidgetItem* node = i < reused ? root->child(i) : added.emplace_back(new QTreeWidgetItem);
        node->setText(0, fromLatin1(entry->name));
        setEnvData(node, EnvData(type, entry->id));
        setNodeImage(node, image);
        if (i < reused)
            shown[size_t(i)] = entry->name;
        else
            shown.emplace_back(entry->name);
        // Only remembered here, because a new node is not in the view yet; with several, the last
        // one wins.
        if (entry->object && entry->object->selected >= 1)
            selected = node;
    }
    // Surplus rows are taken from the end, so the positions of the reused rows don't shift.
    while (root->childCount() > count)
        delete root->takeChild(root->childCount() - 1);
    root->addChildren(added);
    shown.resize(size_t(count));
    // Recorded only once the nodes are in line, for the early return of the next call to rely on.
    state.changes = entries.changeCount();
    state.renames = category->renames;
    state.first = first;
    state.last = last;
    if (selected)
        view->setCurrentItem(selected);
}

// Forgetting the state makes the next refresh compare every row again, even for a category that
// has not changed.
void RepTree::clearRepTree()
{
    shown_.clear();
    for (int id : kClearedRoots)
        if (QTreeWidgetItem* root = findRepRoot(id))
            deleteChildren(root);
}
