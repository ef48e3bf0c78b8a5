#include "workspace/forms/RecordNode.h"

QVariant RecordNode::data(int column, int role) const
{
    return kept(column, role) ? fields_[size_t(role - kFirstRole)] : QTreeWidgetItem::data(column, role);
}

void RecordNode::setData(int column, int role, const QVariant& value)
{
    if (!kept(column, role))
        return QTreeWidgetItem::setData(column, role, value);
    QVariant& field = fields_[size_t(role - kFirstRole)];
    if (field == value)
        return;
    field = value;
    emitDataChanged();
}
