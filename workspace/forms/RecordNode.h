#pragma once

// A tree node that keeps its record and images in fields of its own. A plain item copies its
// list of values on each change of one; a tree of thousands of nodes made at once feels it.

#include <QTreeWidgetItem>
#include <QVariant>

#include <array>
#include <optional>

#include "workspace/forms/EnvData.h"

class RecordNode : public QTreeWidgetItem {
public:
    RecordNode() = default;
    // Every field of the other, its record and images too; not its children or place.
    RecordNode(const RecordNode&) = default;
    RecordNode& operator=(const RecordNode&) = default;

    QVariant data(int column, int role) const override;
    // A record that is no EnvData, or an image that is no int, is kept as a plain item keeps it.
    void setData(int column, int role, const QVariant& value) override;
    // As setEnvData, without the variant.
    void setRecord(const EnvData& record);

private:
    static constexpr int kImageRoles[] = {kNodeImageRole, kNodeSelectedImageRole, kNodeStateImageRole};
    // The image field of the role, null for another role or column.
    std::optional<int>* imageField(int column, int role);
    const std::optional<int>* imageField(int column, int role) const;
    // Sets the field, or clears it for the item to keep the value; false when nothing changed.
    template <class T>
    bool keep(std::optional<T>& field, int role, const QVariant& value);

    std::optional<EnvData> record_;
    std::array<std::optional<int>, std::size(kImageRoles)> images_;
};
