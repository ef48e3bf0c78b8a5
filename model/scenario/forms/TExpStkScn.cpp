/*
 * Builds and drives the page that exports the current scenario to STK. Showing the dialog zeroes
 * the result, clears the count fields and fills the grid from the exporter's bindings. From then
 * on the grid is the user's working copy, and its picks go back to the exporter by row position
 * just before a run. The bindings live in the exporter and not in the grid, so they outlast a
 * closed dialog until Reset builds them again.
 */
#include "model/scenario/forms/TExpStkScn.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

TExpStkScn::TExpStkScn(QWidget* parent) : StkDialog(parent, "ExpStkScn", "ExportSheet", kHelpId)
{
    FormRows& rows = rows_;
    tf_xScenario = rows.row(grid_, "lb_xScenario", new QLineEdit(page), "tf_xScenario");
    tf_xEntities = rows.row(grid_, "lb_xEntities", new QLineEdit(page), "tf_xEntities");
    tf_xRoutes = rows.row(grid_, "lb_xRoutes", new QLineEdit(page), "tf_xRoutes");
    QGroupBox* includes = rows.group("GroupBox3", page);
    auto* includeRows = new QVBoxLayout(includes);
    cb_xEntities = rows.captioned(new QCheckBox(includes), "cb_xEntities");
    cb_xEntities->setChecked(true);
    cb_xRoutes = rows.captioned(new QCheckBox(includes), "cb_xRoutes");
    includeRows->addWidget(cb_xEntities);
    includeRows->addWidget(cb_xRoutes);
    grid_->addWidget(includes, grid_->rowCount(), 0, 1, 2);
    // The cast turns a member pointer of this class into one of StkDialog, the type shared by all
    // pages that use button. Calling through it is valid only because the object behind it is a
    // TExpStkScn.
    bt_xCheck = button(rows, "bt_xCheck", static_cast<void (StkDialog::*)()>(&TExpStkScn::bt_xCheckClick));
    bt_export = button(rows, "bt_export", static_cast<void (StkDialog::*)()>(&TExpStkScn::bt_exportClick));
    grid_->addWidget(bt_xCheck, grid_->rowCount(), 0);
    // Adding bt_xCheck has already raised rowCount, hence the minus one: with 5 rows taken the
    // check button goes to row 5, the count becomes 6, and 6 - 1 puts this button beside it.
    grid_->addWidget(bt_export, grid_->rowCount() - 1, 1);
    QGroupBox* bindings = rows.group("GroupBox4", page);
    vl_xValues = rows.named(new QTableWidget(0, 2, bindings), "vl_xValues");
    vl_xValues->setHorizontalHeaderLabels({QStringLiteral("Entity Class"), QStringLiteral("STK Category")});
    (new QVBoxLayout(bindings))->addWidget(vl_xValues);
    grid_->addWidget(bindings, grid_->rowCount(), 0, 1, 2);
}

void TExpStkScn::showEvent(QShowEvent* event)
{
    StkDialog::showEvent(event);
    // Only the message is set here. The page is still filled below, and FormActivate resets the
    // result but leaves the message as it is.
    if (!classDefined("StkExport"))
        exporter.message = "Export aborted!";
    FormActivate();
}

void TExpStkScn::FormActivate()
{
    // Without this test every showing would build the bindings anew and drop the categories picked
    // earlier.
    if (!exporter.built)
        exporter.buildBindings(database().classes);
    exporter.result = 0;
    for (QLineEdit* field : {tf_xScenario, tf_xEntities, tf_xRoutes})
        field->clear();
    // Row i of the grid has to stand for bindings[i], since vl_xValuesMouseLeave stores the picks
    // by index alone.
    std::vector<std::pair<std::string, std::string>> rows;
    for (const ExpBrindlexStk& binding : exporter.bindings)
        rows.emplace_back(binding.className, stkCategoryName(binding.code));
    std::vector<std::string> names{""};
    for (const StkCategory& category : kStkCategories)
        names.emplace_back(category.name);
    fillGrid(*vl_xValues, rows, names);
}

void TExpStkScn::vl_xValuesMouseLeave()
{
    const std::vector<std::string> values = gridValues(*vl_xValues);
    // The loop stops at the shorter of the two lists: with 3 grid values and 5 bindings, the last
    // two keep their codes.
    for (std::size_t i = 0; i < values.size() && i < exporter.bindings.size(); ++i)
        exporter.bindings[i].code = stkCategoryCode(values[i].c_str());
}

void TExpStkScn::bt_xCheckClick()
{
    ScnRep* scenario = currentScenario;
    int count = 0;
    // Each match adds a bool as 0 or 1, so two matching entities out of five give 2. Without a
    // scenario the count stays 0 and the name is shown empty.
    if (scenario)
        for (const EntRep* entity : scenario->entities)
            count += isOfClass(*entity, "StkExport");
    tf_xScenario->setText(fromLatin1(scenario ? scenario->name : ""));
    tf_xEntities->setText(QString::number(count));
}

void TExpStkScn::bt_exportClick()
{
    // The export does not rely on an earlier call having stored the picks; it copies them into the
    // bindings itself before the run.
    vl_xValuesMouseLeave();
    if (ScnRep* scenario = currentScenario)
        exporter.run(*scenario, database().importers, cb_xEntities->isChecked(), cb_xRoutes->isChecked());
}

void TExpStkScn::bt_resetClick()
{
    // The rebuild has to come first, because FormActivate alone would show the edited bindings
    // again.
    exporter.buildBindings(database().classes);
    FormActivate();
}

void TExpStkScn::bt_closeClick()
{
    // A closed dialog reports 0 through result(), whatever the last run left there.
    exporter.result = 0;
    close();
}

void addExpStkScnDialog(QWidget* owner)
{
    DialogRegistry::addStartupForm("TExpStkScn", DialogRegistry::childForm<TExpStkScn>(owner));
}
