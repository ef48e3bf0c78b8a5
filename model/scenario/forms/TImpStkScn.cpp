/*
 * Builds and drives the page that imports an STK scenario into the current one. Showing the dialog
 * fills a grid that pairs each STK category with an entry of the current scenario's catalog. Check
 * only counts what would come in, while Import first copies the grid picks and the three model
 * names into the importer, then runs it with the ticked kinds. Grid rows and importer bindings are
 * matched by index, so their order must stay the same between filling and storing.
 */
#include "model/scenario/forms/TImpStkScn.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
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

namespace {

// A catalog entry's name as the pick list shows it: no tabs, cut at '='.
std::string pickName(const char* name)
{
    // A name such as "\tTank=3" comes out as "Tank", and one without '=' is taken whole. The name
    // must not be null, since the loop reads it at once.
    std::string shown;
    for (const char* c = name; *c && *c != '='; ++c)
        if (*c != '\t')
            shown += *c;
    return shown;
}

std::string text(const QLineEdit* field)
{
    return toLatin1(field->text()).toStdString();
}

} // namespace

TImpStkScn::TImpStkScn(QWidget* parent) : StkDialog(parent, "ImpStkScn", "ImportSheet", kHelpId)
{
    FormRows& rows = rows_;
    tf_iScenario = rows.row(grid_, "lb_iScenario", new QLineEdit(page), "tf_iScenario");
    tf_iEntities = rows.row(grid_, "lb_iEntities", new QLineEdit(page), "tf_iEntities");
    tf_iRoutes = rows.row(grid_, "lb_iRoutes", new QLineEdit(page), "tf_iRoutes");
    tf_iSensors = rows.row(grid_, "lb_iSensors", new QLineEdit(page), "tf_iSensors");
    tf_iEmitters = rows.row(grid_, "lb_iEmitters", new QLineEdit(page), "tf_iEmitters");
    tf_iReceivers = rows.row(grid_, "lb_iReceivers", new QLineEdit(page), "tf_iReceivers");
    QGroupBox* includes = rows.group("GroupBox1", page);
    auto* includeRows = new QVBoxLayout(includes);
    // The pairs hold the addresses of the members, because the pointers themselves are not set
    // yet; the loop stores each new box through them.
    for (auto [box, name] : {std::pair{&cb_iEntities, "cb_iEntities"}, {&cb_iRoutes, "cb_iRoutes"},
                             {&cb_iSensors, "cb_iSensors"}, {&cb_iEmitters, "cb_iEmitters"},
                             {&cb_iReceivers, "cb_iReceivers"}}) {
        *box = rows.captioned(new QCheckBox(includes), name);
        includeRows->addWidget(*box);
    }
    cb_iEntities->setChecked(true);
    // One slot serves all three boxes, as it reads the state of each one anew. The toggled signal
    // also fires when code changes a box, so the model fields follow that too.
    for (QCheckBox* box : {cb_iSensors, cb_iEmitters, cb_iReceivers})
        connect(box, &QCheckBox::toggled, this, &TImpStkScn::cb_iSensorsClick);
    grid_->addWidget(includes, grid_->rowCount(), 0, 1, 2);
    QGroupBox* bindings = rows.group("gb_binbings", page);
    auto* bindingRows = new QGridLayout(bindings);
    vl_iValues = rows.named(new QTableWidget(0, 2, bindings), "vl_iValues");
    vl_iValues->setHorizontalHeaderLabels({QStringLiteral("STK Category"), QStringLiteral("Scenario Catalog")});
    bindingRows->addWidget(vl_iValues, 0, 0, 1, 2);
    // The label and the field must share the part after "lb_" and "tf_", because cb_iSensorsClick
    // derives the label's name from the field's.
    tf_sensorModel = rows.row(bindingRows, "lb_sensorModel", new QLineEdit(QStringLiteral("StkSensor"), bindings),
                              "tf_sensorModel");
    tf_emitterModel = rows.row(bindingRows, "lb_emitterModel", new QLineEdit(QStringLiteral("StkEmitter"), bindings),
                               "tf_emitterModel");
    tf_receiverModel = rows.row(bindingRows, "lb_receiverModel",
                                new QLineEdit(QStringLiteral("StkReceiver"), bindings), "tf_receiverModel");
    grid_->addWidget(bindings, grid_->rowCount(), 0, 1, 2);
    bt_iCheck = button(rows, "bt_iCheck", static_cast<void (StkDialog::*)()>(&TImpStkScn::bt_iCheckClick));
    bt_import = button(rows, "bt_import", static_cast<void (StkDialog::*)()>(&TImpStkScn::bt_importClick));
    grid_->addWidget(bt_iCheck, grid_->rowCount(), 0);
    // The check button has just opened a new row, so the last row is rowCount minus one and both
    // buttons stand side by side.
    grid_->addWidget(bt_import, grid_->rowCount() - 1, 1);
}

void TImpStkScn::showEvent(QShowEvent* event)
{
    StkDialog::showEvent(event);
    if (!classDefined("StkImport"))
        importer.message = "Import aborted!";
    FormActivate();
}

void TImpStkScn::FormActivate()
{
    // Bindings that are already built are kept, so the picks of an earlier showing come back.
    if (!importer.built)
        importer.buildBindings();
    importer.result = 0;
    for (QLineEdit* field : {tf_iScenario, tf_iEntities, tf_iRoutes, tf_iSensors, tf_iEmitters, tf_iReceivers})
        field->clear();
    std::vector<std::pair<std::string, std::string>> rows;
    // The category comes from the binding's code and the catalog name is the part to be picked.
    // Row i must stay bindings[i] for vl_iValuesMouseLeave.
    for (const ImpStkBrindlex& binding : importer.bindings)
        rows.emplace_back(stkCategoryName(binding.code), binding.catalog);
    std::vector<std::string> names{""};
    // The catalog is read again at every activation, so the pick list follows a change of the
    // current scenario. Without a scenario or a catalog only the first entry remains.
    if (ScnRep* scenario = currentScenario; scenario && scenario->catalog)
        for (const EntRep* entry : *scenario->catalog)
            names.push_back(pickName(entry->name));
    fillGrid(*vl_iValues, rows, names);
    // The toggled signal fires only on a change, so the fields of boxes nobody has touched are
    // brought into line here.
    cb_iSensorsClick();
}

void TImpStkScn::cb_iSensorsClick()
{
    for (auto [box, field] : {std::pair{cb_iSensors, tf_sensorModel}, {cb_iEmitters, tf_emitterModel},
                              {cb_iReceivers, tf_receiverModel}}) {
        field->setEnabled(box->isChecked());
        // For tf_sensorModel this looks up lb_sensorModel on the page. If no label has that name,
        // only the field is switched.
        if (QWidget* label = page->findChild<QLabel*>(field->objectName().replace(QStringLiteral("tf_"), QStringLiteral("lb_"))))
            label->setEnabled(box->isChecked());
    }
}

void TImpStkScn::vl_iValuesMouseLeave()
{
    const std::vector<std::string> values = gridValues(*vl_iValues);
    // The copy is cut to the size of the binding's field, with the last byte kept for the
    // terminator. This needs catalog to be an array, since sizeof a pointer would give the
    // pointer's own size.
    for (std::size_t i = 0; i < values.size() && i < importer.bindings.size(); ++i)
        std::snprintf(importer.bindings[i].catalog, sizeof importer.bindings[i].catalog, "%s", values[i].c_str());
}

void TImpStkScn::takeModels()
{
    // The names are taken even from disabled fields; whether a kind is imported at all is passed
    // separately in the includes.
    importer.sensorModel = text(tf_sensorModel);
    importer.emitterModel = text(tf_emitterModel);
    importer.receiverModel = text(tf_receiverModel);
}

void TImpStkScn::bt_iCheckClick()
{
    ScnRep* scenario = currentScenario;
    // Cleared ahead of the early return, so that a failed check does not leave the former scenario
    // name and entity count on view.
    tf_iScenario->clear();
    tf_iEntities->clear();
    StkImport::Counts counts;
    // The order of the tests matters: the scenario is dereferenced only once it is known to be
    // there, and the counts are read only after check has returned true.
    if (!scenario || !importer.check(*scenario, database().importers, counts))
        return;
    tf_iScenario->setText(fromLatin1(counts.scenario.c_str()));
    const std::pair<QLineEdit*, int> shown[] = {{tf_iEntities, counts.platforms}, {tf_iRoutes, counts.routes},
                                                {tf_iSensors, counts.sensors},    {tf_iEmitters, counts.emitters},
                                                {tf_iReceivers, counts.receivers}};
    for (const auto& [field, count] : shown)
        field->setText(QString::number(count));
}

void TImpStkScn::bt_importClick()
{
    ScnRep* scenario = currentScenario;
    if (!scenario)
        return;
    // Picks and model names have to be in the importer before run is called, because the call
    // itself passes only the scenario, the importers and the includes.
    vl_iValuesMouseLeave();
    takeModels();
    StkImport::Includes includes;
    includes.entities = cb_iEntities->isChecked();
    includes.routes = cb_iRoutes->isChecked();
    includes.sensors = cb_iSensors->isChecked();
    includes.emitters = cb_iEmitters->isChecked();
    includes.receivers = cb_iReceivers->isChecked();
    importer.run(*scenario, database().importers, includes);
}

void TImpStkScn::bt_resetClick()
{
    // Building first replaces the edited bindings; FormActivate then shows the fresh ones.
    importer.buildBindings();
    FormActivate();
}

void TImpStkScn::bt_closeClick()
{
    // Zeroed so that result() does not go on reporting the last run once the dialog is closed.
    importer.result = 0;
    close();
}

void addImpStkScnDialog(QWidget* owner)
{
    DialogRegistry::addStartupForm("TImpStkScn", DialogRegistry::childForm<TImpStkScn>(owner));
}
