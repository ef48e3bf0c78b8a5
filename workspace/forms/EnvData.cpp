/*
 * Stores a tree node's record and its three image numbers as item data of column 0, each under its
 * own role, and reads them back. The setters need a real node, while the readers take null like a
 * node with nothing stored.
 */
#include "workspace/forms/EnvData.h"

#include <QTreeWidgetItem>

namespace {

int imageOf(const QTreeWidgetItem* node, int role)
{
    const QVariant image = node ? node->data(0, role) : QVariant();
    return image.isValid() ? image.toInt() : -1;
}

} // namespace

void setEnvData(QTreeWidgetItem* node, const EnvData& data)
{
    node->setData(0, kNodeRecordRole, QVariant::fromValue(data));
}

void clearEnvData(QTreeWidgetItem* node)
{
    // An invalid variant cannot convert to EnvData, so hasEnvData turns false and the kind reads
    // -1 again.
    node->setData(0, kNodeRecordRole, QVariant());
}

bool hasEnvData(const QTreeWidgetItem* node)
{
    return node && node->data(0, kNodeRecordRole).canConvert<EnvData>();
}

EnvData envData(const QTreeWidgetItem* node)
{
    if (!node)
        return EnvData();
    const QVariant data = node->data(0, kNodeRecordRole);
    return data.canConvert<EnvData>() ? data.value<EnvData>() : EnvData();
}

int treeNodeKind(const QTreeWidgetItem* node)
{
    return envData(node).kind;
}

int treeNodeOwner(const QTreeWidgetItem* node)
{
    return envData(node).ownerId;
}

int treeNodeRef(const QTreeWidgetItem* node)
{
    return envData(node).objectId;
}

void setNodeImage(QTreeWidgetItem* node, int image)
{
    node->setData(0, kNodeImageRole, image);
    // The selected image follows the normal one, so a differing selected image has to be set after
    // this call.
    setNodeSelectedImage(node, image);
}

void setNodeSelectedImage(QTreeWidgetItem* node, int image)
{
    node->setData(0, kNodeSelectedImageRole, image);
}

int nodeImage(const QTreeWidgetItem* node)
{
    return imageOf(node, kNodeImageRole);
}

int nodeSelectedImage(const QTreeWidgetItem* node)
{
    return imageOf(node, kNodeSelectedImageRole);
}

void setNodeStateImage(QTreeWidgetItem* node, int image)
{
    node->setData(0, kNodeStateImageRole, image);
}

int nodeStateImage(const QTreeWidgetItem* node)
{
    return imageOf(node, kNodeStateImageRole);
}
