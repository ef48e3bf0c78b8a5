#pragma once

// The rows the road point and road strip dialogs share.

class FormRows;
class QCheckBox;
class QGridLayout;
class QPushButton;

// A propagation box, hinted, at the end of the grid's last row.
QCheckBox* propagationBox(FormRows& rows, QGridLayout* grid, const char* name);

struct StepButtons {
    QPushButton* prev;
    QPushButton* propagate;
    QPushButton* next;
};
// Previous, Propagate (disabled until a box is ticked) and Next in a new row of the grid.
StepButtons stepButtons(FormRows& rows, QGridLayout* grid);
