/*
 * Shows and edits one plan point: its routine with parameter values, its map flags and its
 * position. Opening the dialog sets the point, and the show event binds it and loads the controls.
 * A routine is put into the point as soon as it is loaded or chosen, while flags and position wait
 * in the controls until writeBack. The armed_ flag is down while the controls are being loaded,
 * and the grid asks for it through a callback. Whether the point belongs to a plan, was opened as
 * the current one or is shown modally decides which buttons can be used.
 */
#include "model/scenario/forms/TPlanPointProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "core/Format.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/RoutineRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/forms/TDefvaluesWin.h"
#include "model/entities/forms/ValuesGrid.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/forms/PlanDialogs.h"

namespace {

constexpr const char* kSection = "PlanPointProp";
// Passed to the plan routine by showPoint before the controls are loaded; kValuesEvent goes out
// from validate, which checks the stored values.
constexpr int kShownEvent = 111;
constexpr int kValuesEvent = 134;

// The leading number of the text, 0 when there is none.
double typedNumber(const QLineEdit* edit)
{
    // Whatever follows the number is ignored, so "12.5 m" reads as 12.5. The decimal sign strtod
    // accepts depends on the C locale.
    return std::strtod(toLatin1(edit->text()).constData(), nullptr);
}

QString oneDecimal(double value)
{
    // A value of 12.34 is shown as 12.3, and writeBack reads this text, so one decimal is also the
    // precision that comes back from an unlocked point.
    return QString::asprintf("%.1f", value);
}

} // namespace

TPlanPointProp::TPlanPointProp(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    TabSheet1 = rows.page(PageCtrl, "TabSheet1");
    TabSheet2 = rows.page(PageCtrl, "TabSheet2");
    buildSettings(rows);
    buildPosition(rows);
    pb_prevPoint = rows.hinted(rows.named(new QPushButton(this), "pb_prevPoint"));
    pb_prevPoint->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    pb_nextPoint = rows.hinted(rows.named(new QPushButton(this), "pb_nextPoint"));
    pb_nextPoint->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field would
    // then press one of them. Enter is needed by the values grid, which stores and validates on
    // it.
    for (QPushButton* button : {pb_prevPoint, pb_nextPoint, btn_OK, btn_Cancel, btn_Help, btn_Apply})
        button->setAutoDefault(false);
    updateTimer.setObjectName(QStringLiteral("updateTimer"));
    // This only sets the interval; the timer does not run until it is started.
    updateTimer.setInterval(kTimerMs);

    auto* buttons = buttonRow(btn_Help, {pb_prevPoint, pb_nextPoint, btn_OK, btn_Apply, btn_Cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttons);
    // Must come last, since it dereferences controls made by buildSettings, buildPosition and the
    // lines above.
    connectControls();
}

void TPlanPointProp::buildSettings(FormRows& rows)
{
    auto* page = new QGridLayout(TabSheet1);
    cb_routine = rows.row(page, "lb_routine", new QComboBox(TabSheet1), "cb_routine");
    lb_id = rows.named(new QLabel(TabSheet1), "lb_id");
    page->addWidget(lb_id, 0, 2);
    gb_parameters = rows.group("gb_parameters", TabSheet1);
    auto* group = new QGridLayout(gb_parameters);
    tf_infos = rows.hinted(rows.named(new QLineEdit(gb_parameters), "tf_infos"));
    tf_infos->setReadOnly(true);
    // The grid is handed tf_infos, so that field has to exist before it.
    vl_bvalues = new ValuesGrid(tf_infos, gb_parameters);
    bt_update = iconButton<QToolButton>(rows, gb_parameters, "bt_update", QStyle::SP_BrowserReload);
    bt_rebuildAll = rows.hinted(rows.captioned(new QPushButton(gb_parameters), "bt_rebuildAll"));
    bt_clearAll = rows.hinted(rows.captioned(new QPushButton(gb_parameters), "bt_clearAll"));
    group->addWidget(vl_bvalues, 0, 0, 1, 4);
    group->addWidget(tf_infos, 1, 0, 1, 4);
    group->addWidget(bt_update, 2, 0);
    group->addWidget(bt_rebuildAll, 2, 1);
    group->addWidget(bt_clearAll, 2, 2);
    page->addWidget(gb_parameters, page->rowCount(), 0, 1, 3);

    cb_onMap = rows.hinted(rows.captioned(new QCheckBox(TabSheet1), "cb_onMap"));
    cb_autoUpdate = rows.hinted(rows.captioned(new QCheckBox(TabSheet1), "cb_autoUpdate"));
    cb_showLine = rows.hinted(rows.captioned(new QCheckBox(TabSheet1), "cb_showLine"));
    pb_delPoint = rows.hinted(rows.named(new QPushButton(TabSheet1), "pb_delPoint"));
    pb_delPoint->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    bt_editRoutine = rows.hinted(rows.named(new QPushButton(TabSheet1), "bt_editRoutine"));
    bt_editRoutine->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    pb_seePlan = rows.hinted(rows.captioned(new QPushButton(TabSheet1), "pb_seePlan"));
    auto* flags = new QHBoxLayout;
    // The list type is spelled out because the controls are of different classes and no common
    // element type could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{cb_onMap, cb_autoUpdate, cb_showLine, pb_delPoint,
                                                            bt_editRoutine, pb_seePlan})
        flags->addWidget(control);
    page->addLayout(flags, page->rowCount(), 0, 1, 3);
}

void TPlanPointProp::buildPosition(FormRows& rows)
{
    auto* page = new QVBoxLayout(TabSheet2);
    pg_xyll = rows.named(new QTabWidget(TabSheet2), "pg_xyll");
    TabSheet3 = rows.page(pg_xyll, "TabSheet3");
    TabSheet4 = rows.page(pg_xyll, "TabSheet4");
    auto* flat = new QGridLayout(TabSheet3);
    tf_xy_X = rows.row(flat, "Label1", new QLineEdit(TabSheet3), "tf_xy_X", "Label4");
    tf_xy_Y = rows.row(flat, "Label2", new QLineEdit(TabSheet3), "tf_xy_Y", "Label5");
    tf_xy_Z = rows.row(flat, "Label3", new QLineEdit(TabSheet3), "tf_xy_Z", "Label6");
    sb_xymanual = iconButton<QToolButton>(rows, TabSheet3, "sb_xymanual", QStyle::SP_ArrowDown);
    flat->addWidget(sb_xymanual, flat->rowCount(), 0);
    auto* geodetic = new QGridLayout(TabSheet4);
    tf_ll_Lat = rows.row(geodetic, "lb_lat", new QLineEdit(TabSheet4), "tf_ll_Lat");
    tf_ll_Lon = rows.row(geodetic, "lb_lon", new QLineEdit(TabSheet4), "tf_ll_Lon");
    tf_ll_Alt = rows.row(geodetic, "lb_alt", new QLineEdit(TabSheet4), "tf_ll_Alt");
    sb_llmanual = iconButton<QToolButton>(rows, TabSheet4, "sb_llmanual", QStyle::SP_ArrowDown);
    geodetic->addWidget(sb_llmanual, geodetic->rowCount(), 0);
    page->addWidget(pg_xyll);
    cb_locked = rows.captioned(new QCheckBox(TabSheet2), "cb_locked");
    cb_grounded = rows.captioned(new QCheckBox(TabSheet2), "cb_grounded");
    page->addWidget(cb_locked);
    page->addWidget(cb_grounded);
    lb_description = rows.label("lb_description", TabSheet2);
    mm_help = rows.named(new QPlainTextEdit(TabSheet2), "mm_help");
    page->addWidget(lb_description);
    page->addWidget(mm_help);
}

void TPlanPointProp::connectControls()
{
    // The activated signal fires only when the user picks an item. Filling the box in fillRoutines
    // therefore does not reach cb_routineChange, which would mark the routine as changed.
    connect(cb_routine, &QComboBox::activated, this, &TPlanPointProp::cb_routineChange);
    connect(btn_OK, &QPushButton::clicked, this, &TPlanPointProp::btn_OKClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TPlanPointProp::btn_ApplyClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &TPlanPointProp::btn_CancelClick);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpId);
    });
    connect(bt_update, &QToolButton::clicked, this, &TPlanPointProp::bt_updateClick);
    connect(bt_rebuildAll, &QPushButton::clicked, this, &TPlanPointProp::bt_rebuildAllClick);
    connect(bt_clearAll, &QPushButton::clicked, this, &TPlanPointProp::bt_clearAllClick);
    // The clicked signal does not fire on setChecked, so loading a point triggers none of the
    // check box slots; load calls the ones it needs itself.
    connect(cb_onMap, &QCheckBox::clicked, this, &TPlanPointProp::cb_onMapClick);
    connect(cb_autoUpdate, &QCheckBox::clicked, this, &TPlanPointProp::cb_autoUpdateClick);
    connect(cb_locked, &QCheckBox::clicked, this, &TPlanPointProp::cb_lockedClick);
    connect(cb_grounded, &QCheckBox::clicked, this, &TPlanPointProp::cb_groundedClick);
    connect(sb_xymanual, &QToolButton::clicked, this, &TPlanPointProp::sb_manualClick);
    connect(sb_llmanual, &QToolButton::clicked, this, &TPlanPointProp::sb_manualClick);
    connect(pb_prevPoint, &QPushButton::clicked, this, &TPlanPointProp::pb_prevPointClick);
    connect(pb_nextPoint, &QPushButton::clicked, this, &TPlanPointProp::pb_nextPointClick);
    connect(pb_delPoint, &QPushButton::clicked, this, &TPlanPointProp::pb_delPointClick);
    connect(bt_editRoutine, &QPushButton::clicked, this, &TPlanPointProp::bt_editRoutineClick);
    connect(pb_seePlan, &QPushButton::clicked, this, &TPlanPointProp::pb_seePlanClick);
    connect(&updateTimer, &QTimer::timeout, this, &TPlanPointProp::updateTimerTimer);
    // The grid holds a reference to this dialog through the callback, so it always sees the
    // present state of armed_ and not the one at connection time.
    vl_bvalues->armed = [this] { return armed_; };
    // The typed cells have to be stored first, because validate looks at the point's parameters
    // and not at the grid.
    vl_bvalues->enterPressed = [this] {
        vl_bvalues->store();
        validate();
    };
    vl_bvalues->editNested = [this](CIntfcItem& item) { TDefvaluesWin::editNested(*this, item, nullptr, nullptr); };
}

// Runs modally and returns true only when the dialog was accepted. A null point gives false
// without a dialog being looked up.
bool TPlanPointProp::runOn(PlanPoint* point, bool asCurrent)
{
    auto* dialog = point ? planDialogFor<TPlanPointProp>(*point, "TPlanPointProp") : nullptr;
    return dialog && dialog->open(point, true, asCurrent);
}

void TPlanPointProp::openOn(PlanPoint* point)
{
    DialogRegistry::openProperties("TPlanPointProp", point);
}

bool TPlanPointProp::open(PlanPoint* point, bool modal, bool asCurrent)
{
    // Reset before the tests, so that a refused point does not leave the dialog marked as current
    // from an earlier call.
    current_ = false;
    if (!point || point->type != PlanPoint::kType)
        return false;
    // One point at a time: the one shown before keeps its edits.
    if (isVisible() && point_ != point)
        closeForm();
    // The point is replaced only after closeForm, which thus still runs with the former point in
    // place.
    point_ = point;
    current_ = asCurrent;
    modal_ = modal;
    if (modal)
        return runModal(*this) == QDialog::Accepted;
    // A modeless dialog returns at once with no outcome to report, so false here does not mean
    // that the user cancelled.
    show();
    return false;
}

bool TPlanPointProp::inPlan() const
{
    // A plan pointer alone is not enough: the plan's list must really hold the point. A point that
    // names a plan but is not in its list counts as unplanned.
    return point_ && point_->plan && point_->plan->points.hasElem(point_);
}

bool TPlanPointProp::alive() const
{
    // The point must still name this very dialog as its window. The cast makes the comparison use
    // the address of the Form base, which may differ from this under multiple inheritance.
    return point_ && point_->win == static_cast<const Form*>(this);
}

void TPlanPointProp::unbound()
{
    // From here on inPlan and alive both answer false, as each tests the pointer first.
    point_ = nullptr;
}

void TPlanPointProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    // A dialog that is hidden and shown again while bound, as around a map pick, skips the reload
    // and so keeps what was typed.
    if (!isBound()) {
        centreOnMainWindow();
        showPoint();
    }
}

void TPlanPointProp::showPoint()
{
    if (!point_) {
        closeSoon();
        return;
    }
    if (inPlan()) {
        point_->plan->selectOnly(point_);
        point_->plan->changeCount = 1;
    }
    // Binding is done only when it is still missing, and if it fails nothing is loaded.
    if (!isBound() && !bind(*point_))
        return;
    // Keeps the grid disarmed until the last line, so that filling the controls is not taken for
    // editing.
    armed_ = false;
    routineChanged_ = false;
    // Runs ahead of load, so that the controls show whatever the routine has changed in the point.
    database().validation.runPlanRoutine(kShownEvent, point_, nullptr);
    load();
    setWindowTitle(QStringLiteral("%1 (%2)").arg(fromLatin1(point_->name),
                                                 fromLatin1(wording().getText(kLabelWord, kSection, kSection))));
    lb_id->setText(QString::number(point_->id));
    const bool planned = inPlan();
    // The routine is locked only for a planned point during a simulation; an unplanned point can
    // change it at any time.
    cb_routine->setEnabled(!planned || !simulationActive());
    for (QWidget* control : std::initializer_list<QWidget*>{btn_Apply, pb_delPoint, bt_editRoutine})
        control->setVisible(planned);
    showRunState();
    armed_ = true;
}

void TPlanPointProp::load()
{
    // Has to come before applyRoutine, which takes the routine from the current item of this box.
    fillRoutines();
    cb_locked->setChecked(point_->locked != 0);
    cb_grounded->setChecked(point_->grounded != 0);
    showPosition();
    cb_onMap->setChecked(point_->onMap != 0);
    cb_showLine->setChecked(point_->connect != 0);
    // These two calls do what the clicked signal would have done. cb_lockedClick goes on to
    // cb_groundedClick, so the height fields are covered as well.
    cb_onMapClick();
    cb_lockedClick();
    const RoutineRep* routine = point_->routine;
    // There are three outcomes: no routine leaves the text empty, a routine with a null or empty
    // description shows the default one, and otherwise its own text appears.
    const char* description = routine ? routine->description.text : nullptr;
    mm_help->setPlainText(
        fromLatin1(routine ? (description && *description ? description : RoutineList::defaultDescription()) : ""));
    enableNavigation();
    applyRoutine();
}

void TPlanPointProp::fillRoutines()
{
    cb_routine->clear();
    int chosen = -1;
    // Goes from the entity's class up through its bases, so a class's own routines are listed
    // before the inherited ones. A class without a method list is passed over, but its bases are
    // still visited.
    for (ClassDef* cls = routineClassOf(point_->entity, true); cls; cls = cls->base) {
        if (!cls->methods)
            continue;
        for (int index = 0; index < cls->methods->count(); ++index) {
            RoutineRep* routine = cls->methods->at(index);
            // The count before addItem is the row the routine is about to get. The method index
            // would not do, as it restarts in each class: after 2 routines of a class, the first
            // of its base has index 0 but row 2.
            if (routine == point_->routine)
                chosen = cb_routine->count();
            // The pointer is stored as void*, and applyRoutine casts it back to RoutineRep*, so
            // the two places must agree on the type.
            cb_routine->addItem(fromLatin1(routine->name), QVariant::fromValue<void*>(routine));
        }
    }
    // If the point's routine is not in the list, this stays -1 and the box has no current item;
    // applyRoutine then takes the routine as null.
    cb_routine->setCurrentIndex(chosen);
}

void TPlanPointProp::showPosition()
{
    // Works on a copy, so converting for display does not alter the point.
    WCoord flat = point_->position;
    flat.convert(WC_XYZ);
    tf_xy_X->setText(oneDecimal(flat.x));
    tf_xy_Y->setText(oneDecimal(flat.y));
    tf_xy_Z->setText(oneDecimal(flat.z));
    WCoord geodetic = flat;
    geodetic.toGeodetic();
    tf_ll_Lat->setText(fromLatin1(latToText(geodetic.getLat(), 1)));
    // The field shows the angle as formatted text, and the tooltip gives the same value as a plain
    // number with six decimals.
    tf_ll_Lat->setToolTip(QString::number(geodetic.getLat(), 'f', 6));
    tf_ll_Lon->setText(fromLatin1(lonToText(geodetic.getLon(), 1)));
    tf_ll_Lon->setToolTip(QString::number(geodetic.getLon(), 'f', 6));
    // The height is taken from the flat coordinates, so both position pages show the same figure.
    tf_ll_Alt->setText(oneDecimal(flat.z));
}

void TPlanPointProp::enableNavigation()
{
    const bool planned = inPlan();
    pb_delPoint->setEnabled(true);
    pb_seePlan->setEnabled(true);
    // Neighbours are found by id: point 3 can go back if the plan has a point 2 and forward if it
    // has a point 4. A gap in the ids disables the button just as the end of the plan does.
    pb_prevPoint->setEnabled(planned && point_->plan->findById(point_->id - 1));
    pb_nextPoint->setEnabled(planned && point_->plan->findById(point_->id + 1));
    // For a planned point that was not opened as the current one, this overrides the states set
    // above. An unplanned point keeps deletion and the plan view enabled.
    if (planned && !current_)
        for (QWidget* control : std::initializer_list<QWidget*>{pb_delPoint, pb_prevPoint, pb_nextPoint, pb_seePlan})
            control->setEnabled(false);
}

void TPlanPointProp::cb_routineChange()
{
    applyRoutine();
    // Set here and not in applyRoutine, because load calls that too without any choice by the
    // user.
    routineChanged_ = true;
}

void TPlanPointProp::applyRoutine()
{
    auto* routine = static_cast<RoutineRep*>(cb_routine->currentData().value<void*>());
    // The point takes the routine at once, without waiting for writeBack.
    point_->routine = routine;
    point_->copyName(routine ? routine->name : "???", 0);
    point_->setInterface(routine ? routine->interface.get() : nullptr);
    tf_infos->clear();
    // The grid counts as filled only when there are parameters and fill reports items. In every
    // other case its rows are cleared and it is hidden, so no values of the former routine remain.
    const bool items = point_->parameters
                       && vl_bvalues->fill(point_->parameters, "", dynamic_cast<EntRep*>(point_->entity))
                              == ValueRows::Filled::kItems;
    if (!items)
        vl_bvalues->clearRows();
    vl_bvalues->setVisible(items);
    bt_clearAll->setEnabled(items);
    // Rebuilding is barred while a simulation is active, whereas clearing depends only on there
    // being items.
    bt_rebuildAll->setEnabled(items && !simulationActive());
    if (items)
        point_->parameters->updated = 0;
}

void TPlanPointProp::cb_onMapClick()
{
    // The position page is shown only for a point on the map; the tab is hidden, but its controls
    // keep their contents.
    PageCtrl->setTabVisible(PageCtrl->indexOf(TabSheet2), cb_onMap->isChecked());
}

void TPlanPointProp::cb_lockedClick()
{
    // The height fields are missing from this list because they also depend on the grounded box.
    const bool free = !cb_locked->isChecked();
    for (QWidget* field : std::initializer_list<QWidget*>{tf_xy_X, tf_xy_Y, tf_ll_Lat, tf_ll_Lon})
        field->setEnabled(free);
    // The map pick hides the dialog, which would end a modal one.
    for (QWidget* picker : std::initializer_list<QWidget*>{sb_xymanual, sb_llmanual})
        picker->setEnabled(free && !current_ && !modal_);
    // Called last so that a change of the lock also updates the height fields.
    cb_groundedClick();
}

void TPlanPointProp::cb_groundedClick()
{
    // The height can be edited only when both boxes are clear. Ticking either one disables it, and
    // clearing one is not enough while the other is still ticked.
    const bool free = !cb_locked->isChecked() && !cb_grounded->isChecked();
    tf_xy_Z->setEnabled(free);
    tf_ll_Alt->setEnabled(free);
}

void TPlanPointProp::writeBack()
{
    // The parameter values are stored before the locked test below, so they are kept for a locked
    // point too.
    vl_bvalues->store();
    point_->onMap = cb_onMap->isChecked() ? 1 : 0;
    point_->connect = cb_showLine->isChecked() ? 1 : 0;
    point_->locked = cb_locked->isChecked() ? 1 : 0;
    point_->grounded = cb_grounded->isChecked() ? 1 : 0;
    // A locked point has taken its values and flags by now but keeps its former position, whatever
    // the coordinate fields contain.
    if (point_->locked)
        return;
    WCoord typed;
    // Only the page in front is read. Coordinates typed on the other page are ignored, so the
    // visible page decides which entry counts.
    if (pg_xyll->currentWidget() == TabSheet4) {
        typed = WCoord(WC_LLA, parseLatLon(toLatin1(tf_ll_Lat->text()).constData()),
                       parseLatLon(toLatin1(tf_ll_Lon->text()).constData()), typedNumber(tf_ll_Alt));
        // The point keeps its position in flat coordinates, so latitude, longitude and altitude
        // are converted before being stored.
        typed.toFlat();
    } else {
        typed = WCoord(WC_XYZ, typedNumber(tf_xy_X), typedNumber(tf_xy_Y), typedNumber(tf_xy_Z));
    }
    point_->position = typed;
    point_->position.kind = WC_XYZ;
}

// Returns 0 when the values are accepted and 1 after an error has been shown, so a caller has to
// read nonzero as failure.
int TPlanPointProp::validate()
{
    const char* message = point_->parameters ? point_->parameters->errorText() : nullptr;
    // The plan routine is asked only if the parameters report no error of their own and no
    // simulation is active. It gets the address of message and can set an error text there.
    if (!message && !simulationActive())
        database().validation.runPlanRoutine(kValuesEvent, point_, &message);
    // Null and an empty text both count as no error.
    if (!message || !*message)
        return 0;
    TErrorDlg::ShowError("Value Error!", message, 1);
    return 1;
}
