#pragma once

// What a node of the object trees stands for, held by value in the node's data. A node without
// a record (a root's item folder) reads as kind, owner and object -1.

#include <QMetaType>

#include <cstdint>

class QTreeWidgetItem;

struct EnvData {
    EnvData() = default;
    // An object node or a root: the id in both id words.
    EnvData(int kind, int id) : kind(kind), ownerId(id), objectId(id) {}
    // An item inside a container.
    EnvData(int kind, int objectId, int ownerId) : kind(kind), ownerId(ownerId), objectId(objectId) {}

    bool operator==(const EnvData&) const = default;

    int32_t kind = -1;
    int32_t ownerId = -1;
    int32_t objectId = -1;
};

Q_DECLARE_METATYPE(EnvData)

// The node's record and its images: indexes into the tree's image list.
void setEnvData(QTreeWidgetItem* node, const EnvData& data);
void clearEnvData(QTreeWidgetItem* node);
bool hasEnvData(const QTreeWidgetItem* node);
EnvData envData(const QTreeWidgetItem* node);
int treeNodeKind(const QTreeWidgetItem* node);
int treeNodeOwner(const QTreeWidgetItem* node);
int treeNodeRef(const QTreeWidgetItem* node);

// The item data roles of the record, the normal, the selected and the state image.
inline constexpr int kNodeRecordRole = Qt::UserRole;
inline constexpr int kNodeImageRole = Qt::UserRole + 1;
inline constexpr int kNodeSelectedImageRole = Qt::UserRole + 2;
inline constexpr int kNodeStateImageRole = Qt::UserRole + 3;

// The normal and the selected image.
void setNodeImage(QTreeWidgetItem* node, int image);
void setNodeSelectedImage(QTreeWidgetItem* node, int image);
int nodeImage(const QTreeWidgetItem* node);
int nodeSelectedImage(const QTreeWidgetItem* node);
void setNodeStateImage(QTreeWidgetItem* node, int image);
int nodeStateImage(const QTreeWidgetItem* node);
