#pragma once

// Small helpers of the viewer dialogs' controls.

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The item of the index selected, none for an index outside the list.
void selectIndex(QComboBox* box, int index);
// The items, Latin-1 texts, at the end of the box.
void addItems(QComboBox* box, const std::vector<const char*>& texts);
// The label that a form row gave the control, or null.
QLabel* rowLabelOf(const QWidget* control);
// The number a field's text starts with, 0 when it starts with none.
int leadingInt(const QLineEdit* field);
double leadingNumber(const QLineEdit* field);
