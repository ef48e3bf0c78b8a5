#pragma once

#include <array>
#include <string>
#include <vector>

class QTreeWidget;
class QWidget;

// The list of a plan's points that the flight-plan editor and the run-time window show: one line
// a point, in the fourteen columns "#" .. "Remark".
constexpr int kFlightPointColumns = 14;
using FlightPointRow = std::array<std::string, kFlightPointColumns>;

// A read-only list of whole-line single choices with the columns' titles, alignments and widths.
QTreeWidget* makeFlightPointList(QWidget* parent);
// The list holds these rows, in order.
void fillFlightPointList(QTreeWidget& list, const std::vector<FlightPointRow>& rows);
