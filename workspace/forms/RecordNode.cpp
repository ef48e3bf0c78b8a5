/*
 * Routes column 0's record and image roles to typed fields and leaves other data to
 * QTreeWidgetItem. Reads try the field first and fall back to the item, so a value of an
 * unexpected type still comes back. Writes announce a change only when a field really changed.
 */
#include "workspace/forms/RecordNode.h"

#include <algorithm>
#include <iterator>

std::optional<int>* RecordNode::imageField(int column, int role)
{
    return const_cast<std::optional<int>*>(std::as_const(*this).imageField(column, role));
}

const std::optional<int>* RecordNode::imageField(int column, int role) const
{
    const auto* at = std::find(std::begin(kImageRoles), std::end(kImageRoles), role);
    // The role's position in kImageRoles is also its slot in images_, so the two must keep the
    // same order.
    return column == 0 && at != std::end(kImageRoles) ? &images_[size_t(at - std::begin(kImageRoles))] : nullptr;
}

QVariant RecordNode::data(int column, int role) const
{
    if (column == 0 && role == kNodeRecordRole && record_)
        return QVariant::fromValue(*record_);
    if (const std::optional<int>* image = imageField(column, role); image && *image)
        return **image;
    return QTreeWidgetItem::data(column, role);
}

template <class T>
bool RecordNode::keep(std::optional<T>& field, int role, const QVariant& value)
{
    // The type must match exactly: a QString "5" given for an image is not converted but goes to
    // the item.
    if (value.metaType() == QMetaType::fromType<T>()) {
        const T kept = value.value<T>();
        if (field == kept)
            return false;
        field = kept;
        return true;
    }
    // The field must be emptied, or data would go on returning it ahead of the item's value.
    // Clearing a field that held 5 returns true, clearing an empty one false.
    const bool had = field.has_value();
    field.reset();
    // An invalid value clears what the item may keep; another is the item's to keep.
    if (value.isValid() || QTreeWidgetItem::data(0, role).isValid())
        QTreeWidgetItem::setData(0, role, value);
    return had;
}

void RecordNode::setData(int column, int role, const QVariant& value)
{
    bool changed = false;
    if (column == 0 && role == kNodeRecordRole)
        changed = keep(record_, role, value);
    else if (std::optional<int>* image = imageField(column, role))
        changed = keep(*image, role, value);
    else
        return QTreeWidgetItem::setData(column, role, value);
    if (changed)
        emitDataChanged();
}

void RecordNode::setRecord(const EnvData& record)
{
    if (record_ == record)
        return;
    record_ = record;
    emitDataChanged();
}
