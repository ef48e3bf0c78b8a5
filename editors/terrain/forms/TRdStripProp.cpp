/*
 * Edits one road strip through editor_, with the widgets filled by showFields and read back by
 * readFields. Stepping and propagating run inside the inherited act, while Close goes through
 * storeAndClose. Three buttons lead to other dialogs by their registered names: the two end points
 * open while this dialog stays up, but the road's dialog opens only after this one has closed. The
 * editor owns the enabled flags of the step buttons, which are refreshed after a fill and after a
 * click on a propagation box.
 */
#include "editors/terrain/forms/TRdStripProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "core/forms/ComboItems.h"
#include "core/forms/FormRows.h"
#include "database/forms/BoundDialog.h"
#include "terrain/RoadRep.h"

namespace {

constexpr const char* kSection = "RdStripProp";

} // namespace

TRdStripProp::TRdStripProp(QWidget* parent) : RoadPieceDialog(parent)
{
    FormRows rows(this, kSection);
    GroupBox1 = rows.group("GroupBox1", this);
    auto* grid = new QGridLayout(GroupBox1);
    tf_name = rows.hinted(rows.row(grid, "Label1", new QLineEdit(GroupBox1), "tf_name"));
    cb_stripWay = rows.row(grid, "lb_way", new QComboBox(GroupBox1), "cb_stripWay");
    // The numbers are the values that selectValue and comboValue exchange with the editor's
    // fields: "Two Ways" stands for a way of 2. Changing one changes what is stored for the strip,
    // whereas the captions are only shown.
    addItems(cb_stripWay, {{"One Way Forward", 0}, {"One Way Backward", 1}, {"Two Ways", 2}, {"No Way", 3}});
    cb_pStripWay = propagationBox(rows, grid, "cb_pStripWay");
    cb_stripCateg = rows.row(grid, "lb_category", new QComboBox(GroupBox1), "cb_stripCateg");
    addItems(cb_stripCateg,
             {{"Street", 0}, {"Road", 1}, {"Main Road", 2}, {"HighWay", 3}, {"Ferry", 4}, {"Route", 5}});
    cb_pStripCateg = propagationBox(rows, grid, "cb_pStripCateg");
    tf_speed = rows.hinted(rows.row(grid, "lb_maxSpeed", new QLineEdit(GroupBox1), "tf_speed", "lb_unitSpeed"));
    cb_pSpeed = propagationBox(rows, grid, "cb_pSpeed");

    bt_from = rows.hinted(rows.captioned(new QPushButton(GroupBox1), "bt_from"));
    bt_to = rows.hinted(rows.captioned(new QPushButton(GroupBox1), "bt_to"));
    // The row is read once, before anything is added to it. Asking rowCount again after the label
    // went in would give the next row, and the label and its two buttons would end up on a
    // staircase.
    const int points = grid->rowCount();
    grid->addWidget(rows.label("Label2", GroupBox1), points, 0);
    grid->addWidget(bt_from, points, 1);
    grid->addWidget(bt_to, points, 2);

    const StepButtons steps = stepButtons(rows, grid);
    bt_prev = steps.prev;
    bt_propagate = steps.propagate;
    bt_next = steps.next;

    bt_close = rows.captioned(new QPushButton(this), "bt_close");
    bt_road = rows.captioned(new QPushButton(this), "bt_road");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    // Without this, Enter in the name or speed field could press one of the buttons, since push
    // buttons in a QDialog are auto-default.
    for (QPushButton* button : {bt_from, bt_to, bt_prev, bt_propagate, bt_next, bt_close, bt_road, bt_help})
        button->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(BoundDialog::buttonRow(bt_help, {bt_close, bt_road}));

    // Only a user's click emits clicked; the setChecked calls in showFields do not, so filling the
    // dialog never reads half-filled widgets back into the editor.
    for (QCheckBox* box : {cb_pStripWay, cb_pStripCateg, cb_pSpeed})
        connect(box, &QCheckBox::clicked, this, &TRdStripProp::cb_pStripWayClick);
    connect(bt_prev, &QPushButton::clicked, this, &TRdStripProp::bt_prevClick);
    connect(bt_next, &QPushButton::clicked, this, &TRdStripProp::bt_nextClick);
    connect(bt_propagate, &QPushButton::clicked, this, &TRdStripProp::bt_propagateClick);
    connect(bt_from, &QPushButton::clicked, this, &TRdStripProp::bt_fromClick);
    connect(bt_to, &QPushButton::clicked, this, &TRdStripProp::bt_toClick);
    connect(bt_close, &QPushButton::clicked, this, &TRdStripProp::bt_closeClick);
    connect(bt_road, &QPushButton::clicked, this, &TRdStripProp::bt_roadClick);
    connect(bt_help, &QPushButton::clicked, this, &TRdStripProp::bt_helpClick);
}

// Takes over the editable values and the three ticks. Each combo box is read with the field's
// present value as second argument. The speed stays text here and is not checked as a number.
void TRdStripProp::readFields()
{
    RoadStripFields& fields = editor_.fields;
    fields.name = bytesOf(tf_name);
    fields.way = comboValue(cb_stripWay, fields.way);
    fields.category = comboValue(cb_stripCateg, fields.category);
    fields.speed = bytesOf(tf_speed);
    fields.propagateWay = cb_pStripWay->isChecked();
    fields.propagateCategory = cb_pStripCateg->isChecked();
    fields.propagateSpeed = cb_pSpeed->isChecked();
}

// Shows the editor's present strip; the buttons come last and take their state from the same
// fields.
void TRdStripProp::showFields()
{
    const RoadStripFields& fields = editor_.fields;
    setWindowTitle(textOf(fields.caption));
    tf_name->setText(textOf(fields.name));
    selectValue(cb_stripWay, fields.way);
    selectValue(cb_stripCateg, fields.category);
    tf_speed->setText(textOf(fields.speed));
    cb_pStripWay->setChecked(fields.propagateWay);
    cb_pStripCateg->setChecked(fields.propagateCategory);
    cb_pSpeed->setChecked(fields.propagateSpeed);
    updateEnabledState();
}

void TRdStripProp::updateEnabledState()
{
    const RoadStripFields& fields = editor_.fields;
    bt_prev->setEnabled(fields.prevEnabled);
    bt_next->setEnabled(fields.nextEnabled);
    bt_propagate->setEnabled(fields.propagateEnabled);
}

void TRdStripProp::bt_closeClick()
{
    storeAndClose();
}

void TRdStripProp::bt_prevClick()
{
    act([this] { editor_.previous(); });
}

void TRdStripProp::bt_nextClick()
{
    act([this] { editor_.next(); });
}

void TRdStripProp::bt_propagateClick()
{
    act([this] { editor_.propagate(); });
}

// Shared by the three propagation boxes. The order matters: the editor must have the new ticks
// before boxClicked, and the buttons are updated from what it leaves in the fields.
void TRdStripProp::cb_pStripWayClick()
{
    readFields();
    editor_.boxClicked();
    updateEnabledState();
}

// Opens the point dialog on the strip's start; without a start point the click does nothing. This
// dialog is neither stored nor closed by it, and the same holds for bt_toClick.
void TRdStripProp::bt_fromClick()
{
    if (RoadPoint* start = editor_.startPoint())
        DialogRegistry::openProperties("TRdPointProp", start);
}

void TRdStripProp::bt_toClick()
{
    if (RoadPoint* end = editor_.endPoint())
        DialogRegistry::openProperties("TRdPointProp", end);
}

// The road is fetched before the dialog closes, so the call below doesn't depend on what the
// editor holds afterwards. The dialog is closed first because it is modal and could keep input
// from the road's window. It closes with Rejected and not through storeAndClose, and it closes
// even when there is no road to show.
void TRdStripProp::bt_roadClick()
{
    RoadRep* road = editor_.road();
    done(Rejected);
    if (road)
        DialogRegistry::openProperties("TRoadProp", road);
}

// Does nothing while there is no main window to show the help.
void TRdStripProp::bt_helpClick()
{
    if (MainApp)
        MainApp->showHelp(RoadStripEditor::kHelpContext);
}

void addRoadStripDialog(QWidget* owner)
{
    addRoadPieceDialog<TRdStripProp, RoadStrip>(owner, "TRdStripProp");
}
