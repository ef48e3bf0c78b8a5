/*
 * Moves names, numbers and units between plot objects and line edits. Numbers go out through a
 * printf format and come back through strtod, while units pass through Latin-1 both ways. The
 * structs returned here only point to widgets that their Qt parents own.
 */
#include "model/entities/forms/PlotFields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Root.h"
#include "model/entities/PlotBox.h"

QString numberText(const char* format, double value)
{
    // Holds 63 characters and the terminating zero; longer output is cut. With "%.2f", 3.14159
    // gives "3.14".
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return fromLatin1(text);
}

float fieldNumber(const QLineEdit* field)
{
    // strtod reads the leading number only: "12abc" gives 12, an empty text 0.
    const float number = static_cast<float>(std::strtod(toLatin1(field->text()).constData(), nullptr));
    // "nan", "inf" and a value beyond the range of a float are no numbers here.
    return std::isfinite(number) ? number : 0.0f;
}

NameEdits NameEdits::rows(FormRows& rows, QGridLayout* grid, const char* nameLabel, const char* holderLabel,
                          const char* holderName)
{
    QWidget* parent = grid->parentWidget();
    auto name = rows.row(grid, nameLabel, new QLineEdit(parent), "tf_Name");
    name->setMaxLength(Root::kNameSize - 1);
    auto holder = rows.row(grid, holderLabel, new QLineEdit(parent), holderName);
    holder->setReadOnly(true);
    return {name, holder};
}

AxisEdits AxisEdits::group(FormRows& rows, QWidget* parent, const char* groupName, const char* const labels[4],
                           const char* const names[4])
{
    QGroupBox* box = rows.group(groupName, parent);
    auto grid = new QGridLayout(box);
    QLineEdit* edits[4];
    for (int i = 0; i < 4; ++i)
        edits[i] = rows.row(grid, labels[i], new QLineEdit(box), names[i]);
    // The fourth edit is the units, so labels and names must come as minimum, maximum, step,
    // units. The limit leaves room for the terminating zero.
    edits[3]->setMaxLength(static_cast<int>(sizeof PlotAxis::units) - 1);
    return {edits[0], edits[1], edits[2], edits[3]};
}

void AxisEdits::show(const PlotAxis& axis, const char* format) const
{
    min->setText(numberText(format, axis.min));
    max->setText(numberText(format, axis.max));
    step->setText(numberText(format, axis.step));
    units->setText(fromLatin1(axis.units));
}

void AxisEdits::store(PlotAxis& axis) const
{
    axis.min = fieldNumber(min);
    axis.max = fieldNumber(max);
    axis.step = fieldNumber(step);
    copyLatin1(units->text(), axis.units);
}

QWidget* AxisEdits::box() const
{
    // Works because group created the edits as children of the box.
    return min->parentWidget();
}
