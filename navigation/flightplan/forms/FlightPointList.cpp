/*
 * Builds the table widget for a plan's points and refills it from ready-made text rows. One column
 * table drives both steps, so titles and cells share their alignment. The list is made once, then
 * each fill replaces its whole content.
 */
#include "navigation/flightplan/forms/FlightPointList.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "core/forms/Latin1.h"

namespace {

struct Column {
    const char* caption;
    Qt::Alignment alignment;
    int width; // 0 fills the rest
};
// The order must match the cells of a FlightPointRow, which are placed by index.
constexpr Column kColumns[kFlightPointColumns] = {
    {"#", Qt::AlignLeft, 27},           {"Ident", Qt::AlignLeft, 65},     {"ICAO", Qt::AlignHCenter, 48},
    {"Description", Qt::AlignLeft, 96}, {"Freq", Qt::AlignRight, 58},     {"Lat", Qt::AlignRight, 58},
    {"Lon", Qt::AlignRight, 58},        {"Term", Qt::AlignHCenter, 48},   {"Track", Qt::AlignRight, 58},
    {"Speed", Qt::AlignRight, 58},      {"Distance", Qt::AlignRight, 65}, {"Altitude", Qt::AlignRight, 58},
    {"ETA", Qt::AlignHCenter, 74},      {"Remark", Qt::AlignLeft, 0},
};

} // namespace

QTreeWidget* makeFlightPointList(QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnCount(kFlightPointColumns);
    auto* header = new QTreeWidgetItem;
    for (int i = 0; i < kFlightPointColumns; ++i) {
        header->setText(i, QString::fromLatin1(kColumns[i].caption));
        header->setTextAlignment(i, kColumns[i].alignment);
        // The last column has width 0 and is left to the stretching set below.
        if (kColumns[i].width)
            list->setColumnWidth(i, kColumns[i].width);
    }
    list->setHeaderItem(header);
    list->header()->setStretchLastSection(true);
    return list;
}

void fillFlightPointList(QTreeWidget& list, const std::vector<FlightPointRow>& rows)
{
    // Holds back the list's signals until the return, so that handlers of a selection change do
    // not run on a half-filled list.
    const QSignalBlocker quiet(list);
    list.clear();
    for (const FlightPointRow& row : rows) {
        // Constructing the item with the list appends it and gives the list ownership.
        auto* item = new QTreeWidgetItem(&list);
        for (int i = 0; i < kFlightPointColumns; ++i) {
            item->setText(i, fromLatin1(row[i].c_str()));
            item->setTextAlignment(i, kColumns[i].alignment);
        }
    }
}
