/*
 * Builds one tab page and fills the caller's own pointers: the members of controls are references,
 * so each assignment here lands in the dialog that passed them.
 */
#include "editors/terrain/forms/SurfaceEffectPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/forms/FormRows.h"
#include "editors/terrain/forms/DrawnIcons.h"

void makeSurfaceEffectPage(FormRows& rows, QTabWidget* pages, SurfaceEffectControls controls)
{
    QWidget* page = rows.page(pages, "TabSheet2");
    auto grid = new QGridLayout(page);
    QComboBox* type = controls.cb_seType = rows.named(new QComboBox(page), "cb_seType");
    type->addItems({QStringLiteral("Hill"), QStringLiteral("Cavity")});
    type->setPlaceholderText(QStringLiteral("Hill"));
    // Adding items to an empty box selects the first, so the choice is taken back here. The
    // placeholder then shows "Hill" while currentIndex() stays -1 until the user picks an entry.
    type->setCurrentIndex(-1);
    grid->addWidget(rows.label("Label4", page), 0, 0);
    grid->addWidget(type, 0, 1);
    controls.tf_seAlt = rows.row(grid, "Label2", new QLineEdit(page), "tf_seAlt", "Label3");
    controls.tf_seArea = rows.row(grid, "Label5", new QLineEdit(page), "tf_seArea", "Label6");

    QToolButton* pick = controls.sb_xymanual = rows.named(new QToolButton(page), "sb_xymanual");
    pick->setIcon(themeOrDrawnIcon("find-location"));
    controls.lb_seLat = rows.captioned(new QLabel(page), "lb_seLat");
    controls.lb_seLon = rows.captioned(new QLabel(page), "lb_seLon");
    // Fixed before the next widgets enlarge the grid. With position 3, the label and the pick
    // button share row 3, the coordinates take 4 and 5, and Apply takes 6.
    const int position = grid->rowCount();
    grid->addWidget(rows.label("Label7", page), position, 0);
    grid->addWidget(pick, position, 1);
    grid->addWidget(controls.lb_seLat, position + 1, 1);
    grid->addWidget(controls.lb_seLon, position + 2, 1);
    QPushButton* apply = controls.bt_seApply = rows.captioned(new QPushButton(page), "bt_seApply");
    apply->setAutoDefault(false);
    grid->addWidget(apply, position + 3, 0, 1, 3);
    // The empty row below takes all spare height and keeps the controls at the top.
    grid->setRowStretch(position + 4, 1);
}
