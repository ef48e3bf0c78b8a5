#pragma once

// The ticks and the selection of a list of checkable rows, read back into the rows it shows.

#include <QListWidget>

#include <algorithm>
#include <vector>

template <class Row>
void readListRows(const QListWidget& list, std::vector<Row>& rows)
{
    const int count = std::min(list.count(), static_cast<int>(rows.size()));
    for (int at = 0; at < count; ++at) {
        const QListWidgetItem* item = list.item(at);
        rows[static_cast<size_t>(at)].checked = item->checkState() == Qt::Checked;
        rows[static_cast<size_t>(at)].selected = item->isSelected();
    }
}
