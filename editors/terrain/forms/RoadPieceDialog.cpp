/*
 * Builds parts of the grid that the road piece dialogs share. Both builders place their widgets by
 * the current row count, so the order of calls decides where they land.
 */
#include "editors/terrain/forms/RoadPieceDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "core/forms/FormRows.h"

namespace {

constexpr int kBoxColumn = 3;
constexpr int kColumns = 4;

} // namespace

std::string lineEditBytes(const QLineEdit* edit)
{
    return toLatin1(edit->text()).toStdString();
}

QCheckBox* propagationBox(FormRows& rows, QGridLayout* grid, const char* name)
{
    auto* box = rows.hinted(rows.named(new QCheckBox(grid->parentWidget()), name));
    // The box joins the last row already there, so that row must be added first: with five rows it
    // goes to row 4, column 3.
    grid->addWidget(box, grid->rowCount() - 1, kBoxColumn);
    return box;
}

StepButtons stepButtons(FormRows& rows, QGridLayout* grid)
{
    QWidget* parent = grid->parentWidget();
    StepButtons buttons{rows.named(new QPushButton(parent), "bt_prev"),
                        rows.hinted(rows.captioned(new QPushButton(parent), "bt_propagate")),
                        rows.named(new QPushButton(parent), "bt_next")};
    buttons.prev->setIcon(parent->style()->standardIcon(QStyle::SP_ArrowBack));
    buttons.next->setIcon(parent->style()->standardIcon(QStyle::SP_ArrowForward));
    buttons.propagate->setEnabled(false);
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {buttons.prev, buttons.propagate, buttons.next})
        row->addWidget(button);
    // rowCount() is one past the last row, which opens a new row across all four columns.
    grid->addLayout(row, grid->rowCount(), 0, 1, kColumns);
    return buttons;
}
