#pragma once

// A tree node that keeps its record and images in fields of its own. A plain item copies its
// list of values on each change of one; a tree of thousands of nodes made at once feels it.

#include <QTreeWidgetItem>
#include <QVariant>

#include <array>

#include "workspace/forms/EnvData.h"

class RecordNode : public QTreeWidgetItem {
public:
    RecordNode() = default;
    // Every field of the other, its record and images too; not its children or place.
    RecordNode(const RecordNode&) = default;
    RecordNode& operator=(const RecordNode&) = default;

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

private:
    static constexpr int kFirstRole = kNodeRecordRole;
    static bool kept(int column, int role) { return column == 0 && role >= kFirstRole && role <= kNodeStateImageRole; }

    std::array<QVariant, kNodeStateImageRole - kFirstRole + 1> fields_;
};
