/*
 * Edits one road point through editor_: the constructor builds the widgets and connects them,
 * showFields copies editor_.fields into them and readFields copies them back. The step and
 * propagate buttons hand their command to the inherited act, and Close goes through storeAndClose.
 * A click on a propagation box and a key press in a position field are passed to the editor at
 * once. The editor decides which of the three step buttons are enabled, and updateEnabledState
 * only carries its flags over.
 */
#include "editors/terrain/forms/TRdPointProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/forms/ComboItems.h"
#include "core/forms/FormRows.h"
#include "database/forms/BoundDialog.h"
#include "terrain/RoadRep.h"

namespace {

constexpr const char* kSection = "RdPointProp";

} // namespace

TRdPointProp::TRdPointProp(QWidget* parent) : RoadPieceDialog(parent)
{
    FormRows rows(this, kSection);
    GroupBox1 = rows.named(new QGroupBox(this), "GroupBox1");
    auto* grid = new QGridLayout(GroupBox1);
    tf_name = rows.row(grid, "Label1", new QLineEdit(GroupBox1), "tf_name");
    cb_wptCateg = rows.row(grid, "lb_type", new QComboBox(GroupBox1), "cb_wptCateg");
    addItems(cb_wptCateg, {{"Way", 0}, {"Intersect", 1}});
    // The category is for display only: showFields selects it, and readFields leaves it out.
    cb_wptCateg->setEnabled(false);
    tf_altitude = rows.row(grid, "lb_altitude", new QLineEdit(GroupBox1), "tf_altitude", "lb_unitAltitude");
    cb_pAltitude = propagationBox(rows, grid, "cb_pAltitude");
    tf_proximity = rows.row(grid, "lb_proximity", new QLineEdit(GroupBox1), "tf_proximity", "lb_unitProximity");
    cb_pProximity = propagationBox(rows, grid, "cb_pProximity");
    cb_wptSignal = rows.row(grid, "lb_signal", new QComboBox(GroupBox1), "cb_wptSignal");
    addItems(cb_wptSignal, {{"Pass", 0}, {"Stop", 1}, {"Yield", 2}, {"Crossing", 3}, {"Traffic-Light", 4}});
    cb_pWptSignal = propagationBox(rows, grid, "cb_pWptSignal");

    pg_xyll = rows.named(new QTabWidget(GroupBox1), "pg_xyll");
    TabSheet15 = rows.page(pg_xyll, "TabSheet15");
    TabSheet16 = rows.page(pg_xyll, "TabSheet16");
    auto* flat = new QGridLayout(TabSheet15);
    tf_xy_X = rows.row(flat, "Label5", new QLineEdit(TabSheet15), "tf_xy_X", "m");
    tf_xy_Y = rows.row(flat, "Label6", new QLineEdit(TabSheet15), "tf_xy_Y", "Label11");
    auto* geodetic = new QGridLayout(TabSheet16);
    tf_ll_Lat = rows.row(geodetic, "Label15", new QLineEdit(TabSheet16), "tf_ll_Lat");
    tf_ll_Lon = rows.row(geodetic, "Label18", new QLineEdit(TabSheet16), "tf_ll_Lon");
    // A column span of -1 stretches the tab pages to the right edge of the grid, in the next free
    // row.
    grid->addWidget(pg_xyll, grid->rowCount(), 0, 1, -1);

    const StepButtons steps = stepButtons(rows, grid);
    bt_prev = steps.prev;
    bt_propagate = steps.propagate;
    bt_next = steps.next;

    bt_close = rows.captioned(new QPushButton(this), "bt_close");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter typed in a field
    // could press one of them and step, propagate or close.
    for (QPushButton* button : {bt_prev, bt_propagate, bt_next, bt_close, bt_help})
        button->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(BoundDialog::buttonRow(bt_help, {bt_close}));

    // eventFilter recognises exactly these four fields, so a position field added later needs an
    // entry both here and there.
    for (QLineEdit* field : {tf_xy_X, tf_xy_Y, tf_ll_Lat, tf_ll_Lon})
        field->installEventFilter(this);
    // The signal is clicked and not toggled, because showFields calls setChecked on these boxes.
    // With toggled, setting cb_pAltitude would run readFields while cb_pProximity still had its
    // old state, and that state would overwrite the editor's value before it was shown.
    for (QCheckBox* box : {cb_pAltitude, cb_pProximity, cb_pWptSignal})
        connect(box, &QCheckBox::clicked, this, &TRdPointProp::cb_pWptCategClick);
    connect(bt_prev, &QPushButton::clicked, this, &TRdPointProp::bt_prevClick);
    connect(bt_next, &QPushButton::clicked, this, &TRdPointProp::bt_nextClick);
    connect(bt_propagate, &QPushButton::clicked, this, &TRdPointProp::bt_propagateClick);
    connect(bt_close, &QPushButton::clicked, this, &TRdPointProp::bt_closeClick);
    connect(bt_help, &QPushButton::clicked, this, &TRdPointProp::bt_helpClick);
}

// Tells the editor of a key press before the field itself handles it, so the field still has its
// old text at that moment. The event is then passed on, so the key still has its normal effect. No
// key is singled out: Tab or an arrow key counts as well as a digit.
bool TRdPointProp::eventFilter(QObject* watched, QEvent* event)
{
    const bool positionField = watched == tf_xy_X || watched == tf_xy_Y || watched == tf_ll_Lat || watched == tf_ll_Lon;
    if (positionField && event->type() == QEvent::KeyPress)
        tf_posKeyDown();
    return QDialog::eventFilter(watched, event);
}

// Copies what the user can change into the editor's fields. The caption, category, hints and
// enabled flags come from the editor and are not read back. Texts are taken as typed, with no
// check here.
void TRdPointProp::readFields()
{
    RoadPointFields& fields = editor_.fields;
    fields.name = bytesOf(tf_name);
    fields.altitude = bytesOf(tf_altitude);
    fields.proximity = bytesOf(tf_proximity);
    fields.signal = comboValue(cb_wptSignal, fields.signal);
    fields.x = bytesOf(tf_xy_X);
    fields.y = bytesOf(tf_xy_Y);
    fields.latitude = bytesOf(tf_ll_Lat);
    fields.longitude = bytesOf(tf_ll_Lon);
    // Both pages' texts are copied above, and this flag records which page is in front: true for
    // latitude and longitude, false for X-Y.
    fields.latLonPage = pg_xyll->currentWidget() == TabSheet16;
    fields.propagateAltitude = cb_pAltitude->isChecked();
    fields.propagateProximity = cb_pProximity->isChecked();
    fields.propagateSignal = cb_pWptSignal->isChecked();
}

// Fills the widgets from the editor's fields. The tab page in front is left as the user had it.
void TRdPointProp::showFields()
{
    const RoadPointFields& fields = editor_.fields;
    setWindowTitle(textOf(fields.caption));
    tf_name->setText(textOf(fields.name));
    selectValue(cb_wptCateg, fields.category);
    tf_altitude->setText(textOf(fields.altitude));
    tf_proximity->setText(textOf(fields.proximity));
    selectValue(cb_wptSignal, fields.signal);
    tf_xy_X->setText(textOf(fields.x));
    tf_xy_Y->setText(textOf(fields.y));
    tf_ll_Lat->setText(textOf(fields.latitude));
    tf_ll_Lat->setToolTip(textOf(fields.latitudeHint));
    tf_ll_Lon->setText(textOf(fields.longitude));
    tf_ll_Lon->setToolTip(textOf(fields.longitudeHint));
    cb_pAltitude->setChecked(fields.propagateAltitude);
    cb_pProximity->setChecked(fields.propagateProximity);
    cb_pWptSignal->setChecked(fields.propagateSignal);
    updateEnabledState();
}

// Touches the buttons only, so cb_pWptCategClick can refresh them without rewriting text that is
// being edited.
void TRdPointProp::updateEnabledState()
{
    const RoadPointFields& fields = editor_.fields;
    bt_prev->setEnabled(fields.prevEnabled);
    bt_next->setEnabled(fields.nextEnabled);
    bt_propagate->setEnabled(fields.propagateEnabled);
}

void TRdPointProp::bt_closeClick()
{
    storeAndClose();
}

void TRdPointProp::bt_prevClick()
{
    act([this] { editor_.previous(); });
}

void TRdPointProp::bt_nextClick()
{
    act([this] { editor_.next(); });
}

void TRdPointProp::bt_propagateClick()
{
    act([this] { editor_.propagate(); });
}

// Serves all three propagation boxes. The widgets are read first so that boxClicked works with the
// new ticks, and the buttons follow last because their flags are the editor's to set.
void TRdPointProp::cb_pWptCategClick()
{
    readFields();
    editor_.boxClicked();
    updateEnabledState();
}

void TRdPointProp::tf_posKeyDown()
{
    editor_.positionKey();
}

void TRdPointProp::bt_helpClick()
{
    if (MainApp)
        MainApp->showHelp(RoadPointEditor::kHelpContext);
}

// The name must stay the same as the one TRdStripProp passes to DialogRegistry::openProperties for
// the end points of a strip.
void addRoadPointDialog(QWidget* owner)
{
    addRoadPieceDialog<TRdPointProp, RoadPoint>(owner, "TRdPointProp");
}
