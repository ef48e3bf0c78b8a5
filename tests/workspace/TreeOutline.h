#pragma once

// The nodes of a tree as text, for comparing whole branches at once.

#include <QTreeWidget>

#include <string>

#include "workspace/forms/EnvData.h"

inline std::string text(const QTreeWidgetItem* node)
{
    return node ? node->text(0).toStdString() : std::string("<none>");
}

// A node's subtree as "text(kind,image)[children]".
inline std::string outline(const QTreeWidgetItem* node)
{
    std::string out = text(node) + "(" + std::to_string(treeNodeKind(node)) + "," + std::to_string(nodeImage(node)) + ")";
    if (node->childCount() == 0)
        return out;
    out += "[";
    for (int i = 0; i < node->childCount(); ++i)
        out += (i ? " " : "") + outline(node->child(i));
    return out + "]";
}

// The top-level nodes' outlines, apart by blanks.
inline std::string outline(const QTreeWidget& view)
{
    std::string out;
    for (int i = 0; i < view.topLevelItemCount(); ++i)
        out += (i ? " " : "") + outline(view.topLevelItem(i));
    return out;
}
