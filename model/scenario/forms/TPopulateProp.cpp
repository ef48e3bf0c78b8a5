/*
 * Collects what is needed to populate an area of the scenario: the selected entities, a target
 * number and a shape or named zone. The member state steers it: choosing a shape gives
 * kShapeChosen, arming the map pick gives kDrawing, and a finished pick or a found zone gives
 * kAreaReady, which together with a selection enables bt_done. The dialog hides while the user
 * draws, and onMapPick() brings it back with the corners. refresh() rewrites the fields from the
 * members, so handlers call readTarget() first to keep a typed number.
 */
#include "model/scenario/forms/TPopulateProp.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "core/NamedText.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "model/scenario/Populate.h"
#include "model/scenario/ScnRep.h"
#include "workspace/InteractionState.h"

namespace {

constexpr int kPickUnderWay = 2;

void setMapCursor(int shape)
{
    if (MainApp)
        MainApp->setMapCursor(shape);
}

} // namespace

TPopulateProp::TPopulateProp(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    FormRows rows(this, "PopulateProp");
    auto grid = new QGridLayout;
    Label1 = rows.label("Label1", this);
    lb_nbent = rows.captioned(new QLabel(this), "lb_nbent");
    lb_nbent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lb_slctent = rows.named(new QListWidget(this), "lb_slctent");
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(lb_nbent, 0, 1);
    grid->addWidget(lb_slctent, 1, 0, 1, 2);
    tf_tpop = rows.row(grid, "Label2", new QLineEdit(this), "tf_tpop");
    Label2 = findChild<QLabel*>(QStringLiteral("Label2"));
    cb_shape = rows.named(new QComboBox(this), "cb_shape");
    // The order matters: the list index is used directly as the shape and compared with kRectangle
    // and kSpecialZone.
    for (const char* item : {"Segment", "Rectangle", "Circle", "Special Zone"})
        cb_shape->addItem(fromLatin1(item));
    bt_defshape = rows.captioned(new QPushButton(this), "bt_defshape");
    grid->addWidget(cb_shape, grid->rowCount(), 0);
    // Adding the combo box made a new row, so rowCount() - 1 is that same row: if the box went to
    // row 3, the count is now 4 and the button also goes to row 3.
    grid->addWidget(bt_defshape, grid->rowCount() - 1, 1);
    tf_xzone = rows.named(new QLineEdit(this), "tf_xzone");
    tf_xzone->setMaxLength(kZoneNameLength);
    bt_findxzone = rows.captioned(new QPushButton(this), "bt_findxzone");
    grid->addWidget(tf_xzone, grid->rowCount(), 0);
    grid->addWidget(bt_findxzone, grid->rowCount() - 1, 1);
    bt_done = rows.captioned(new QPushButton(this), "bt_done");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {bt_done, bt_cancel, bt_help})
        buttons->addWidget(button);
    auto layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    tf_tpop->installEventFilter(this);
    // activated is sent for a choice by the user, so setCurrentIndex() in openArea() does not run
    // this handler.
    connect(cb_shape, &QComboBox::activated, this, &TPopulateProp::cb_shapeChange);
    connect(bt_defshape, &QPushButton::clicked, this, &TPopulateProp::bt_defshapeClick);
    connect(bt_findxzone, &QPushButton::clicked, this, &TPopulateProp::bt_findxzoneClick);
    connect(bt_done, &QPushButton::clicked, this, &TPopulateProp::bt_doneClick);
    connect(bt_cancel, &QPushButton::clicked, this, &TPopulateProp::bt_cancelClick);
    connect(bt_help, &QPushButton::clicked, this, &TPopulateProp::bt_helpClick);
}

// Drops the area, the zone name and the target, and cancels the map pick only if this dialog armed
// it.
void TPopulateProp::clearRequest()
{
    if (workspace.mapPick.dialog == this)
        workspace.mapPick = {};
    state = kIdle;
    target = 0;
    zoneName.clear();
    ax = ay = bx = by = 0.0f;
}

void TPopulateProp::openArea()
{
    clearRequest();
    cb_shape->setCurrentIndex(kRectangle);
    show();
    raise();
    // show() sends no show event when the dialog is already visible, so the fields are refreshed
    // here as well.
    refresh();
}

void TPopulateProp::onMapPick()
{
    // pick refers to the workspace's own record, so the corners must be copied before that record
    // is reset below.
    const MapPick& pick = workspace.mapPick;
    ax = pick.x0;
    ay = pick.y0;
    bx = pick.x1;
    by = pick.y1;
    workspace.mapPick = {};
    // With state at kDrawing this second call ends the drawing and sets kAreaReady. It must come
    // before show(), whose show event runs refresh() and so enables bt_done.
    bt_defshapeClick();
    show();
    raise();
}

void TPopulateProp::readTarget()
{
    target = populationTarget(toLatin1(tf_tpop->text()).constData());
}

void TPopulateProp::refresh()
{
    KArray<EntRep>* selected = currentScenario ? currentScenario->getSelectedEntities() : nullptr;
    const int count = selected ? selected->nbElem() : 0;
    lb_nbent->setText(QString::number(count));
    lb_slctent->clear();
    for (int i = 0; i < count; ++i)
        lb_slctent->addItem(fromLatin1((*selected)[i]->name));
    tf_tpop->setText(QString::number(target));
    tf_xzone->setText(fromLatin1(zoneName.c_str()));
    // Both conditions must hold: a finished area with 0 entities selected leaves the button off.
    bt_done->setEnabled(state == kAreaReady && count > 0);
    shape = cb_shape->currentIndex();
    const bool zone = shape == kSpecialZone;
    bt_defshape->setEnabled(!zone);
    tf_xzone->setEnabled(zone);
    bt_findxzone->setEnabled(zone);
}

void TPopulateProp::activate()
{
    if (currentScenario)
        refresh();
    else
        bt_cancelClick();
}

void TPopulateProp::cb_shapeChange()
{
    clearRequest();
    // clearRequest() has just set target to 0, so the field is read again; otherwise refresh()
    // would overwrite the typed number with 0.
    readTarget();
    state = kShapeChosen;
    refresh();
}

// Works as a switch: the first call arms the map pick and hides the dialog, and a call while
// drawing ends it. The target is read each time because refresh() rewrites its field when the
// dialog returns.
void TPopulateProp::bt_defshapeClick()
{
    readTarget();
    if (state == kDrawing) {
        setMapCursor(Qt::ArrowCursor);
        state = kAreaReady;
        return;
    }
    setMapCursor(Qt::CrossCursor);
    shape = cb_shape->currentIndex();
    workspace.mapPick = {kPickUnderWay, kRequester, this, shape, 0.0f, 0.0f, 0.0f, 0.0f};
    state = kDrawing;
    // Hidden and not closed, because closeEvent() would cancel the pick and set the state back to
    // kIdle.
    hide();
}

void TPopulateProp::bt_findxzoneClick()
{
    zoneName = toLatin1(tf_xzone->text().left(kZoneNameLength)).toStdString();
    readTarget();
    // A zone needs no drawing, so a name that is found makes the area ready at once; an unknown
    // one keeps bt_done disabled.
    state = currentScenario && currentScenario->features.findSpecialZone(zoneName.c_str()) ? kAreaReady
                                                                                             : kShapeChosen;
    refresh();
}

void TPopulateProp::bt_doneClick()
{
    ScnRep* scenario = currentScenario;
    if (!scenario)
        return;
    KArray<EntRep>* selected = scenario->getSelectedEntities();
    // The selection is copied, so populateArea() works from a fixed list even if the scenario's
    // selection changes meanwhile.
    const std::vector<EntRep*> sources(selected->begin(), selected->end());
    readTarget();
    PopulateArea area{shape, ax, ay, bx, by, nullptr};
    if (shape == kSpecialZone) {
        area.zone = scenario->features.findSpecialZone(zoneName.c_str());
        // A zone without parts offers no area to fill. The state stays as it is, so the user can
        // look for another zone.
        if (area.zone && area.zone->parts.empty()) {
            TErrorDlg::ShowError(nullptr, ("Special Zone " + zoneName + " has no parts").c_str(), 1);
            return;
        }
    }
    populateArea(*scenario, sources, area, target);
    // Back to kIdle, so the refresh() below disables bt_done and the same area is not populated
    // twice by a second click.
    state = kIdle;
    bt_cancel->setText(fromLatin1(namedText("lb_close")));
    if (MainApp)
        MainApp->refreshAll();
    refresh();
}

void TPopulateProp::bt_cancelClick()
{
    state = kIdle;
    close();
}

void TPopulateProp::bt_helpClick()
{
    if (MainApp)
        MainApp->showHelp(kHelpContext);
}

void TPopulateProp::tf_tpopMouseLeave()
{
    readTarget();
}

void TPopulateProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activate();
}

// The cursor is set back only when this dialog's own pick was pending, so another dialog's pick
// goes on undisturbed.
void TPopulateProp::closeEvent(QCloseEvent* event)
{
    state = kIdle;
    if (workspace.mapPick.dialog == this) {
        workspace.mapPick = {};
        setMapCursor(Qt::ArrowCursor);
    }
    QDialog::closeEvent(event);
}

// Reads the number when the mouse leaves the field, and passes the event on so that the field
// still handles it.
bool TPopulateProp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tf_tpop && event->type() == QEvent::Leave)
        tf_tpopMouseLeave();
    return QDialog::eventFilter(watched, event);
}
