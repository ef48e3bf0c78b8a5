#pragma once

// The controls the plot dialogs share: an axis group of four edits, and numbers read from edits
// the way the C library reads them (a text that is no number, "nan" and "inf" among them, gives 0).

#include <QString>

class FormRows;
class QGridLayout;
class QLineEdit;
class QWidget;
struct PlotAxis;

float fieldNumber(const QLineEdit* field);
// The value in a printf format ("%.2f").
QString numberText(const char* format, double value);

// The object's name edit and the shown-only edit of the item that holds it (its graph or
// pattern), each on a new row of the grid.
struct NameEdits {
    QLineEdit* name;
    QLineEdit* holder;

    static NameEdits rows(FormRows& rows, QGridLayout* grid, const char* nameLabel, const char* holderLabel,
                          const char* holderName);
};

// The minimum, maximum, step and units edits of one axis.
struct AxisEdits {
    QLineEdit* min;
    QLineEdit* max;
    QLineEdit* step;
    QLineEdit* units;

    // The group of the axis on its own grid: labels[i] captions the edit of names[i].
    static AxisEdits group(FormRows& rows, QWidget* parent, const char* groupName, const char* const labels[4],
                           const char* const names[4]);
    // The three numbers in the printf format ("%.2f"), and the units.
    void show(const PlotAxis& axis, const char* format) const;
    void store(PlotAxis& axis) const;
    // The group box that holds the edits.
    QWidget* box() const;
};
