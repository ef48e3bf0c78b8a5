/*
 * Builds the check boxes and command buttons of three layer pages and carries their values to and
 * from the tab object behind each page. A constructor lays its controls out in one row, connects
 * the commands and plugs the page into the dialog's editor under its layer number. On load the tab
 * loads first and the boxes copy it; on store the boxes go into the tab first, and the tab then
 * stores. The commands act on the tab at once and need a terrain in the editor.
 */
#include "editors/terrain/forms/VectorPages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>

#include "core/forms/FormRows.h"
#include "editors/terrain/forms/TTLayersProp.h"

namespace {

using E = LayersEditor;

QPushButton* commandButton(FormRows& rows, TTLayersProp& dialog, int page, const char* name)
{
    auto* button = rows.hinted(rows.captioned(new QPushButton(dialog.controls(page).page), name));
    // A push button on a QDialog is auto-default unless told otherwise, so Enter in a text field
    // could press it and run the command.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* box(FormRows& rows, TTLayersProp& dialog, int page, const char* name)
{
    return rows.captioned(new QCheckBox(dialog.controls(page).page), name);
}

} // namespace

void addPageRow(TTLayersProp& dialog, int page, std::initializer_list<QWidget*> controls)
{
    auto* row = new QHBoxLayout;
    for (QWidget* control : controls)
        row->addWidget(control);
    row->addStretch();
    // The cast is unchecked: the page must already have a QVBoxLayout that ends in the stretch.
    // Inserting at count - 1 keeps that item last; with 3 items the row goes in at 2 and the
    // stretch moves to 3.
    auto* column = static_cast<QVBoxLayout*>(dialog.controls(page).page->layout());
    column->insertLayout(column->count() - 1, row);
}

CoastPage::CoastPage(FormRows& rows, TTLayersProp& dialog, std::function<void()> reload)
    : QObject(&dialog), tab_(dialog.editor())
{
    cb_coastSelectable = box(rows, dialog, E::kCoast, "cb_coastSelectable");
    bt_coastOptimize = commandButton(rows, dialog, E::kCoast, "bt_coastOptimize");
    bt_cWide = commandButton(rows, dialog, E::kCoast, "bt_cWide");
    addPageRow(dialog, E::kCoast, {cb_coastSelectable, bt_coastOptimize, bt_cWide});
    // The lambda holds its own copy of reload, since the constructor's parameter is gone by the
    // time of a click.
    connect(bt_coastOptimize, &QPushButton::clicked, this, [this, &dialog, reload] {
        if (!dialog.editor().terrain())
            return;
        tab_.prune();
        reload();
    });
    connect(bt_cWide, &QPushButton::clicked, this, [this, &dialog, reload] {
        if (!dialog.editor().terrain())
            return;
        tab_.pacificCentre();
        reload();
    });
    // Plugged in last, when the box that load and store dereference exists.
    dialog.editor().plugTab(E::kCoast, *this);
}

void CoastPage::load()
{
    tab_.load();
    cb_coastSelectable->setChecked(tab_.selectable);
}

void CoastPage::store()
{
    tab_.selectable = cb_coastSelectable->isChecked();
    tab_.store();
}

ArcInfoPage::ArcInfoPage(FormRows& rows, TTLayersProp& dialog, std::function<void()> reload)
    : QObject(&dialog), tab_(dialog.editor())
{
    cb_arcinfoSelectable = box(rows, dialog, E::kArcInfo, "cb_arcinfoSelectable");
    bt_arcinfoOptimize = commandButton(rows, dialog, E::kArcInfo, "bt_arcinfoOptimize");
    addPageRow(dialog, E::kArcInfo, {cb_arcinfoSelectable, bt_arcinfoOptimize});
    connect(bt_arcinfoOptimize, &QPushButton::clicked, this, [this, &dialog, reload] {
        if (!dialog.editor().terrain())
            return;
        tab_.prune();
        reload();
    });
    dialog.editor().plugTab(E::kArcInfo, *this);
}

void ArcInfoPage::load()
{
    tab_.load();
    cb_arcinfoSelectable->setChecked(tab_.selectable);
}

void ArcInfoPage::store()
{
    tab_.selectable = cb_arcinfoSelectable->isChecked();
    tab_.store();
}

// No command here changes the layer, so this page takes no reload.
NavChartPage::NavChartPage(FormRows& rows, TTLayersProp& dialog) : QObject(&dialog), tab_(dialog.editor())
{
    cb_navchartSelectable = box(rows, dialog, E::kNavChart, "cb_navchartSelectable");
    cb_navchartOutlined = box(rows, dialog, E::kNavChart, "cb_navchartOutlined");
    addPageRow(dialog, E::kNavChart, {cb_navchartSelectable, cb_navchartOutlined});
    dialog.editor().plugTab(E::kNavChart, *this);
}

void NavChartPage::load()
{
    tab_.load();
    cb_navchartSelectable->setChecked(tab_.selectable);
    cb_navchartOutlined->setChecked(tab_.outlined);
}

void NavChartPage::store()
{
    tab_.selectable = cb_navchartSelectable->isChecked();
    tab_.outlined = cb_navchartOutlined->isChecked();
    tab_.store();
}
