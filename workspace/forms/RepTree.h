#pragma once

// The repository tree: its fixed roots, one per kind the repository keeps, and their children
// kept in line with the repository's categories.

#include <map>
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

class RepTree {
public:
    explicit RepTree(QTreeWidget* view);

    // The designed roots, each with the record of its id and its image.
    void initRepTree();
    // The roots captioned from the named texts, each found by its id.
    void captionFixedNodes();
    // Every category in its fixed order.
    void refreshRepository();
    void populateRepCategory(int rootId);
    // Deletes the children of the roots that a repository open empties; the DataModels root
    // keeps its own until the next refresh.
    void clearRepTree();
    QTreeWidgetItem* findRepRoot(int id) const;

    // The object type a root id lists; -1 for none.
    static int repKindType(int id);
    // The image of a root id's nodes; -1 for none.
    static int repImage(int id);

    QTreeWidget* const view;

private:
    // What a root's children show, and the state of the category they were last brought in
    // line with: while the category has neither grown, shrunk nor renamed an entry since, holds
    // the same first and last entries, and the root holds as many children, they are in line.
    struct Shown {
        std::vector<std::string> texts;
        int changes = -1;
        int renames = -1;
        const void* first = nullptr;
        const void* last = nullptr;
    };
    std::map<int, Shown> shown_;
};
