/*
 * Shows one entity's plan as a numbered list and lets the user edit, add, delete and reorder its
 * points. open() stores the plan, its entity and its selected point, showEvent() binds the dialog
 * to the plan, and fill() redraws everything from the plan. Changes to the list go straight to the
 * plan or entity and end in another fill(), while the three plan settings are written by apply().
 * Questions and the point's own dialog can outlast a point or the whole plan, so handlers test
 * isBound() or selected() again after them.
 */
#include "model/scenario/forms/TPlanProp.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "model/behaviour/RoutineList.h"
#include "model/entities/EntRep.h"
#include "model/entities/forms/ValuesGrid.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/forms/PlanDialogs.h"
#include "model/scenario/forms/TPlanPointProp.h"
#include "model/scenario/forms/TRoutineProp.h"
#include "workspace/WorkspaceState.h"

// Builds the controls and wires them up; no plan is known yet, so the contents wait for fill().
TPlanProp::TPlanProp(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, "PlanProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    QWidget* page = rows.page(PageCtrl, "TabSheet1");
    auto* pageLayout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    pageLayout->addLayout(left);
    pageLayout->addLayout(right);
    left->addWidget(buildList(rows, page));
    right->addWidget(buildSettings(rows, page));
    gb_parameters = rows.group("gb_parameters", page);
    auto* parameters = new QVBoxLayout(gb_parameters);
    vl_bvalues = new ValuesGrid(nullptr, gb_parameters);
    vl_bvalues->setReadOnly(true);
    cb_onMap = rows.captioned(new QCheckBox(gb_parameters), "cb_onMap");
    parameters->addWidget(vl_bvalues);
    parameters->addWidget(cb_onMap);
    right->addWidget(gb_parameters);

    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    // Without this, Enter pressed in the dialog could trigger one of these four buttons, as
    // QDialog does with auto-default buttons.
    for (QPushButton* button : {btn_OK, btn_Apply, btn_Cancel, btn_Help})
        button->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    connect(lb_routineList, &QListWidget::itemClicked, this, &TPlanProp::lb_routineListClick);
    // A double click first sends itemClicked, so lb_routineListClick() has already set selected_
    // when the point's dialog opens.
    connect(lb_routineList, &QListWidget::itemDoubleClicked, this, &TPlanProp::bt_routinePropClick);
    connect(bt_routineProp, &QPushButton::clicked, this, &TPlanProp::bt_routinePropClick);
    connect(bt_routineDel, &QPushButton::clicked, this, &TPlanProp::bt_routineDelClick);
    connect(bt_routineAdd, &QPushButton::clicked, this, &TPlanProp::bt_routineAddClick);
    connect(bt_routineUp, &QPushButton::clicked, this, &TPlanProp::bt_routineUpClick);
    connect(bt_routineDown, &QPushButton::clicked, this, &TPlanProp::bt_routineDownClick);
    // clicked is sent for user actions and not for setChecked(), so fill() can set the boxes
    // without running these handlers.
    connect(cb_enableProcs, &QCheckBox::clicked, this, &TPlanProp::cb_enableProcsClick);
    connect(bt_routineDef, &QPushButton::clicked, this, &TPlanProp::bt_routineDefClick);
    connect(bt_delAll, &QPushButton::clicked, this, &TPlanProp::bt_delAllClick);
    connect(cb_onMap, &QCheckBox::clicked, this, &TPlanProp::cb_onMapClick);
    connect(btn_OK, &QPushButton::clicked, this, &TPlanProp::btn_OKClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TPlanProp::btn_ApplyClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &TPlanProp::btn_CancelClick);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpId);
    });
}

QGroupBox* TPlanProp::buildList(FormRows& rows, QWidget* page)
{
    QGroupBox* group = rows.group("GroupBox1", page);
    auto* grid = new QGridLayout(group);
    lb_routineList = rows.named(new QListWidget(group), "lb_routineList");
    // The list spans five columns, one for each of the buttons placed in the row below.
    grid->addWidget(lb_routineList, 0, 0, 1, 5);
    bt_routineProp = iconButton<QPushButton>(rows, group, "bt_routineProp", QStyle::SP_FileDialogDetailedView);
    bt_routineDel = iconButton<QPushButton>(rows, group, "bt_routineDel", QStyle::SP_TrashIcon);
    bt_routineAdd = iconButton<QPushButton>(rows, group, "bt_routineAdd", QStyle::SP_FileDialogNewFolder);
    bt_routineUp = iconButton<QPushButton>(rows, group, "bt_routineUp", QStyle::SP_ArrowUp);
    bt_routineDown = iconButton<QPushButton>(rows, group, "bt_routineDown", QStyle::SP_ArrowDown);
    int column = 0;
    for (QPushButton* button : {bt_routineProp, bt_routineDel, bt_routineAdd, bt_routineUp, bt_routineDown})
        grid->addWidget(button, 1, column++);
    return group;
}

QGroupBox* TPlanProp::buildSettings(FormRows& rows, QWidget* page)
{
    QGroupBox* group = rows.group("GroupBox2", page);
    auto* grid = new QGridLayout(group);
    cb_enableProcs = rows.check(grid, "cb_enableProcs");
    cb_displayProcs = rows.check(grid, "cb_displayProcs");
    cb_restartProcs = rows.check(grid, "cb_restartProcs");
    bt_routineDef = rows.captioned(new QPushButton(group), "bt_routineDef");
    bt_delAll = rows.captioned(new QPushButton(group), "bt_delAll");
    grid->addWidget(bt_routineDef, grid->rowCount(), 0);
    // rowCount() is read again here and has grown by the button just added, so this one lands a
    // row lower.
    grid->addWidget(bt_delAll, grid->rowCount(), 0);
    tf_length = rows.row(grid, "lb_length", new QLabel(group), "tf_length");
    // rows.row() hands back the value label, so the caption label is fetched by its object name.
    lb_length = findChild<QLabel*>(QStringLiteral("lb_length"));
    return group;
}

void TPlanProp::openOn(PlanDef* plan)
{
    DialogRegistry::openProperties("TPlanProp", plan);
}

// An earlier plan must be closed before the three fields are set, because unbound() nulls them
// all. The selection is taken over from the plan, so a point selected elsewhere is highlighted in
// the list.
void TPlanProp::open(PlanDef* plan)
{
    // One plan at a time: the one shown before keeps its edits.
    if (isBound() && plan_ != plan)
        closeForm();
    plan_ = plan;
    entity_ = plan ? plan->entity : nullptr;
    selected_ = plan ? plan->getSelected() : nullptr;
    show();
}

void TPlanProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    // A dialog that is already bound is not filled again, and a failed bind leaves it unfilled.
    // With no plan at all it goes on, and fill() shows an empty, disabled list.
    if (isBound() || (plan_ && !bind(*plan_)))
        return;
    centreOnMainWindow();
    fill();
}

// The link runs both ways: the dialog holds the plan, and the plan's win field must still point
// back at this dialog.
bool TPlanProp::alive() const
{
    return plan_ && plan_->win == static_cast<const Form*>(this);
}

void TPlanProp::unbound()
{
    plan_ = nullptr;
    entity_ = nullptr;
    selected_ = nullptr;
}

// selected_ can outlive its point, for instance when the point's own dialog deletes it. It is
// therefore looked up in the plan's list and given out as null once it is no longer there.
PlanPoint* TPlanProp::selected() const
{
    return plan_ && selected_ && plan_->points.hasElem(selected_) ? selected_ : nullptr;
}

// Qt can keep a current row that is not selected, so both are tested. Rows stand in the order of
// plan_->points, which makes the row the index; the range test covers a list longer than the plan.
PlanPoint* TPlanProp::pointAtSelection() const
{
    const int line = lb_routineList->currentRow();
    if (!plan_ || !lb_routineList->currentItem() || !lb_routineList->currentItem()->isSelected())
        return nullptr;
    return line >= 0 && line < plan_->count() ? plan_->points[line] : nullptr;
}

// Redraws the list, the settings and the length from the plan, so it must follow each change to
// the points. It hides the parameter group when nothing is selected but does not reload the
// values; that is the task of showParameters().
void TPlanProp::fill()
{
    lb_routineList->clear();
    const bool points = plan_ && plan_->count() > 0;
    for (QCheckBox* box : {cb_enableProcs, cb_displayProcs, cb_restartProcs})
        box->setEnabled(points);
    if (points) {
        PlanPoint* shown = selected();
        for (int index = 0; index < plan_->count(); ++index) {
            PlanPoint* point = plan_->points[index];
            // Numbering starts at 1 for the user: the point at index 0 reads "1: " and its name.
            lb_routineList->addItem(QStringLiteral("%1: %2").arg(index + 1).arg(fromLatin1(point->name)));
            if (point == shown)
                lb_routineList->setCurrentRow(index);
        }
    }
    if (plan_) {
        cb_enableProcs->setChecked(plan_->enabled != 0);
        cb_restartProcs->setChecked(plan_->restartAtEnd != 0);
        cb_displayProcs->setChecked(plan_->alwaysDisplay != 0);
    }
    // An empty plan can always take its first point.
    if (points)
        cb_enableProcsClick();
    else
        enableList(plan_ != nullptr);
    // The cast drops the fraction, so a length of 1234.9 reads "1234 m"; without a plan the text
    // is "0 m".
    tf_length->setText(QStringLiteral("%1 m").arg(plan_ ? static_cast<int>(plan_->length()) : 0));
    if (!selected()) {
        gb_parameters->hide();
        cb_onMap->hide();
    }
}

void TPlanProp::cb_enableProcsClick()
{
    enableList(cb_enableProcs->isChecked());
}

void TPlanProp::enableList(bool on)
{
    QPalette colours = lb_routineList->palette();
    colours.setColor(QPalette::Base, QApplication::palette().color(on ? QPalette::ToolTipBase : QPalette::Button));
    lb_routineList->setPalette(colours);
    for (QWidget* control : std::initializer_list<QWidget*>{lb_routineList, bt_routineProp, bt_routineAdd, bt_routineUp,
                                                            bt_routineDown, bt_routineDel})
        control->setEnabled(on);
}

// Moves the selection in the plan along with the one in the list; a click that leaves no line
// selected clears both. The point's interface is updated before showParameters() reads it.
void TPlanProp::lb_routineListClick()
{
    if (!plan_)
        return;
    selected_ = pointAtSelection();
    plan_->unselectAll();
    if (selected_) {
        plan_->selectOnly(selected_);
        selected_->updateInterface();
    }
    showParameters();
    if (MainApp)
        MainApp->repaintAll();
}

void TPlanProp::showParameters()
{
    PlanPoint* shown = selected();
    // The group is shown only when the grid reports real items. A missing point, missing
    // parameters or an empty result all clear and hide it.
    const bool items = shown && shown->parameters
                       && vl_bvalues->fill(shown->parameters, "", dynamic_cast<EntRep*>(entity_))
                              == ValueRows::Filled::kItems;
    if (!items)
        vl_bvalues->clearRows();
    gb_parameters->setVisible(items);
    cb_onMap->setVisible(items);
    vl_bvalues->setVisible(items);
    if (items)
        cb_onMap->setChecked(shown->onMap != 0);
}

void TPlanProp::bt_routinePropClick()
{
    PlanPoint* point = pointAtSelection();
    if (repositoryMode || !point)
        return;
    TPlanPointProp::runOn(point, true);
    // The point may be gone with its dialog, and the plan with its entity.
    if (!isBound())
        return;
    showParameters();
    fill();
}

// The new point belongs to this function until the entity takes it. Cancel, a missing routine, a
// plan that went away or a refusal by the entity all leave joined null, and the point is deleted
// here.
void TPlanProp::bt_routineAddClick()
{
    if (!plan_ || !entity_)
        return;
    auto* point = new PlanPoint("");
    point->setEntity(entity_);
    point->inheritRoutine();
    point->onMap = 0;
    const bool kept = TPlanPointProp::runOn(point, false);
    // Read after the modal dialog, so a selection that vanished meanwhile counts as none.
    PlanPoint* at = selected();
    PlanPoint* joined = nullptr;
    // A point left without routine was answered to be removed.
    if (kept && isBound() && point->routine) {
        if (at) {
            // The new point takes the id of the selected one before it is added: with id 3
            // selected it is handed over as 3. Without a selection newPlanPoint() places it.
            point->id = at->id;
            joined = entity_->addPlanPoint(point);
        } else {
            joined = entity_->newPlanPoint(point);
        }
    }
    // A point that does not join the plan goes.
    if (!joined)
        delete point;
    if (isBound())
        fill();
}

void TPlanProp::bt_routineDelClick()
{
    PlanPoint* point = pointAtSelection();
    // The tests run from left to right, so the question is not asked when there is nothing to
    // delete.
    if (repositoryMode || !point || TQuestionDlg::AskQuestion("Deletion", "Remove selected Routine", "") != 1)
        return;
    // The point may have left the plan while the question was open, so its membership is tested
    // before it is removed.
    if (!isBound() || !plan_->points.hasElem(point))
        return;
    entity_->removePlanPoint(point);
    database().modified = 1;
    selected_ = nullptr;
    fill();
}

// Both arrow buttons share this path and pass the PlanDef method to use. Without a valid selection
// nothing moves and the list is just redrawn.
void TPlanProp::moveSelected(int (PlanDef::*move)(PlanPoint*))
{
    if (PlanPoint* point = selected())
        (plan_->*move)(point);
    fill();
}

void TPlanProp::bt_routineUpClick()
{
    moveSelected(&PlanDef::moveUp);
}

void TPlanProp::bt_routineDownClick()
{
    moveSelected(&PlanDef::moveDown);
}

void TPlanProp::bt_delAllClick()
{
    // isBound() comes last because the plan may go away while the question is open, which nulls
    // entity_.
    if (!entity_ || TQuestionDlg::AskQuestion("Remove", "Clear the whole plan", "") != 1 || !isBound())
        return;
    entity_->clearPlan();
    // clearPlan() takes the points away, so the kept pointer is dropped before fill() runs.
    selected_ = nullptr;
    fill();
}

void TPlanProp::bt_routineDefClick()
{
    ClassDef* cls = entity_ ? routineClassOf(entity_, false) : nullptr;
    // No routine is passed, so the dialog opens on the class's list as a whole, unlike the point
    // dialog's edit button, which names one.
    if (cls && cls->methods)
        TRoutineProp::openOn(cls->methods.get(), nullptr);
}

// Takes effect at once on the point and does not wait for apply().
void TPlanProp::cb_onMapClick()
{
    if (PlanPoint* point = selected())
        point->onMap = cb_onMap->isChecked() ? 1 : 0;
}

// The settings are stored first, so the refreshes and the entity's update below work with the new
// values.
void TPlanProp::apply()
{
    if (!isBound())
        return;
    plan_->enabled = cb_enableProcs->isChecked() ? 1 : 0;
    plan_->alwaysDisplay = cb_displayProcs->isChecked() ? 1 : 0;
    plan_->restartAtEnd = cb_restartProcs->isChecked() ? 1 : 0;
    if (MainApp) {
        MainApp->requestScenarioNodeRefresh();
        MainApp->refreshAll();
    }
    if (auto* entity = dynamic_cast<EntRep*>(entity_)) {
        entity->updatePlanPoints();
        entity->registerValidation();
    }
}

void TPlanProp::btn_OKClick()
{
    apply();
    close();
}

void TPlanProp::btn_ApplyClick()
{
    apply();
}

void TPlanProp::btn_CancelClick()
{
    if (MainApp)
        MainApp->refreshAll();
    close();
}
