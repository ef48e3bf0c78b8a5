#pragma once

// The runtime tree's filling from a runtime tree list, read as untrusted: counts are bounded by
// the handle table, a handle that resolves to nothing ends its level, the nesting is capped
// and an entry met twice is not entered again.

struct RtTreeEntry;
class QTreeWidget;
class QTreeWidgetItem;

// When the list's changed flag is set: the parent's children (the whole tree for null) rebuilt
// from the entries, each node the entry's name, EnvData(14, player id) and the entry's image;
// the changed flags of the list and the entries read are cleared; true. Else nothing, false.
bool fillRuntimeTree(RtTreeEntry* list, QTreeWidget* tree, QTreeWidgetItem* parent);
