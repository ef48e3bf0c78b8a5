/*
 * Builds the road window from code and carries values between its controls and the fields of a
 * RoadEditor, which does the actual work on the road. openOn() gives the editor its road, and the
 * show event that follows binds the window, has the editor fill its fields and copies them into
 * the controls. The handlers pass a choice to the editor, then copy back the texts and enabled
 * flags it may have changed. OK goes the other way: the controls are read into the fields and the
 * editor decides whether the window may close.
 */
#include "editors/terrain/forms/TRoadProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "terrain/RoadMgr.h"

namespace {

constexpr const char* kSection = "RoadProp";
// Both calls in addRoadDialog() use this key, so the form and its opener are found under the same
// name.
constexpr const char* kClassName = "TRoadProp";

// Goes through c_str(), so a text with a zero byte inside is shown only up to that byte.
QString textOf(const std::string& text)
{
    return fromLatin1(text.c_str());
}

// A QString can hold characters that Latin-1 has no byte for, which is why bt_okClick() calls
// acceptLatin1Texts() before any text comes through here.
std::string bytesOf(const QString& text)
{
    return toLatin1(text).toStdString();
}

// The box starts without a parent and gets one when it is put in a layout. The order of the items
// matters: the fields hold row numbers, not texts, so moving an item changes what a stored row
// means.
QComboBox* combo(std::initializer_list<const char*> items)
{
    auto* box = new QComboBox;
    for (const char* item : items)
        box->addItem(QLatin1String(item));
    return box;
}

} // namespace

TRoadProp::TRoadProp(QWidget* parent) : BoundDialog(parent)
{
    FormRows rows(this, kSection);
    setWindowTitle(QStringLiteral("Road Property Window"));
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    // The control pointers have no initial values. Both pages must be made before the connect
    // calls below use strips, bt_prop and the rest.
    makeGeneralPage(rows);
    makeSettingsPage(rows);

    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(bt_help, {bt_ok, bt_cancel}));

    connect(strips, &QListWidget::itemSelectionChanged, this, &TRoadProp::onSelect);
    connect(strips, &QListWidget::itemDoubleClicked, this, &TRoadProp::bt_propClick);
    connect(bt_prop, &QPushButton::clicked, this, &TRoadProp::bt_propClick);
    connect(bt_del, &QPushButton::clicked, this, &TRoadProp::bt_delClick);
    // activated is emitted for a choice by the user and not for setCurrentIndex(), so showFields()
    // can set the combo boxes without running these handlers. The same holds for clicked and
    // setChecked() on the check box.
    connect(cb_location, &QComboBox::activated, this, &TRoadProp::cb_locationChange);
    connect(cb_visual, &QComboBox::activated, this, &TRoadProp::cb_visualChange);
    connect(cb_locked, &QCheckBox::clicked, this, &TRoadProp::cb_lockedClick);
    connect(bt_ok, &QPushButton::clicked, this, &TRoadProp::bt_okClick);
    // Cancel goes straight to reject() and does not read the controls into the fields.
    connect(bt_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(RoadEditor::kHelpContext);
    });
}

void TRoadProp::makeGeneralPage(FormRows& rows)
{
    QWidget* page = rows.page(PageCtrl, "TabSheet1");
    auto pageLayout = new QVBoxLayout(page);
    QGroupBox* definition = rows.group("gb_def", page);
    auto grid = new QGridLayout(definition);
    tf_name = rows.row(grid, "lb_name", new QLineEdit, "tf_name");
    tf_id = rows.row(grid, "lb_id", new QLineEdit, "tf_id");
    // The id is for display only; readFields() leaves it out.
    tf_id->setReadOnly(true);
    lb_strips = rows.named(new QLabel(definition), "lb_strips");
    // rowCount() serves as the number of the next free row, and adding a widget there raises it by
    // one.
    grid->addWidget(lb_strips, grid->rowCount(), 0, 1, 2);
    strips = rows.named(new QListWidget(definition), "strips");
    grid->addWidget(strips, grid->rowCount(), 0, 1, 2);
    bt_prop = rows.hinted(rows.named(
        new QPushButton(QIcon::fromTheme(QStringLiteral("document-properties")), QString(), definition), "bt_prop"));
    bt_del = rows.hinted(
        rows.named(new QPushButton(QIcon::fromTheme(QStringLiteral("edit-delete")), QString(), definition), "bt_del"));
    // Taken once for both buttons: after the first is added rowCount() is one higher, and the
    // second would land on a row of its own.
    const int buttons = grid->rowCount();
    grid->addWidget(bt_prop, buttons, 0);
    grid->addWidget(bt_del, buttons, 1);
    pageLayout->addWidget(definition);
}

void TRoadProp::makeSettingsPage(FormRows& rows)
{
    QWidget* page = rows.page(PageCtrl, "TabSheet2");
    auto pageLayout = new QVBoxLayout(page);

    QGroupBox* geometry = rows.group("GroupBox3", page);
    auto grid = new QGridLayout(geometry);
    cb_location = rows.row(grid, "lb_location", combo({"Ground", "Air"}), "cb_location");
    tf_width = rows.row(grid, "lb_width", new QLineEdit, "tf_width", "lb_unitWidth");
    tf_height = rows.row(grid, "lb_height", new QLineEdit, "tf_height", "lb_unitHeight");
    // rows.row() returns the field only, so the label and the unit beside it are looked up by
    // object name. updateEnabledState() greys them together with the height field.
    lb_height = geometry->findChild<QLabel*>(QStringLiteral("lb_height"));
    lb_unitHeight = geometry->findChild<QLabel*>(QStringLiteral("lb_unitHeight"));
    // The row is one less than the number shown: "3" is row 2 in lanesRow.
    cb_lanes = rows.row(grid, "lb_lanes", combo({"1", "2", "3", "4", "5"}), "cb_lanes");
    cb_ways = rows.row(grid, "lb_way", combo({"One Way Forward", "One Way Backward", "Two Ways", "No Way"}), "cb_ways");

    QGroupBox* visual = rows.group("GroupBox1", page);
    auto look = new QGridLayout(visual);
    cb_visual = rows.named(combo({"Outline", "Opaque", "Transparent"}), "cb_visual");
    bt_color = rows.captioned(new ColorButton(visual), "bt_color");
    tb_transp = rows.named(new QSlider(Qt::Horizontal, visual), "tb_transp");
    // The same 0 to 100 scale is used for fields.transparency, which goes to and from the slider
    // unchanged. The 50 only stands until showFields() runs.
    tb_transp->setRange(0, 100);
    tb_transp->setValue(50);
    look->addWidget(cb_visual, 0, 0, 1, 2);
    look->addWidget(bt_color, 0, 2);
    look->addWidget(rows.label("lb_min", visual), 1, 0);
    look->addWidget(tb_transp, 1, 1);
    look->addWidget(rows.label("lb_max", visual), 1, 2);

    auto flags = new QGridLayout;
    cb_hidden = rows.check(flags, "cb_hidden");
    cb_locked = rows.check(flags, "cb_locked");
    for (QGroupBox* group : {geometry, visual})
        pageLayout->addWidget(group);
    pageLayout->addLayout(flags);
}

// The road has to be in the editor before show(), because showEvent() takes it from there. A
// window that is already bound keeps its road and the argument is ignored.
void TRoadProp::openOn(RoadRep* road)
{
    if (!isBound())
        editor_.setRoad(road);
    show();
}

// Runs at every show, also when the window comes back after a strip's window has closed. It is
// still bound then, so it returns early and texts typed before hiding are kept.
void TRoadProp::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    RoadRep* road = editor_.road();
    if (isBound() || !road)
        return;
    if (!bind(*road)) {
        // The road has a window of its own already.
        editor_.forget();
        closeSoon();
        return;
    }
    // fill() puts the road's values in editor_.fields and showFields() reads only those, so the
    // order is fixed.
    editor_.fill();
    showFields();
}

// The road's own win pointer decides: once it names another window or none, this one no longer
// counts as the road's window.
bool TRoadProp::alive() const
{
    const RoadRep* road = editor_.road();
    return road && road->win == this;
}

// Stores what the controls show without passing through ok(), so nothing here can refuse the
// values or move the focus.
void TRoadProp::apply()
{
    readFields();
    editor_.store();
}

void TRoadProp::unbound()
{
    editor_.forget();
}

void TRoadProp::showFields()
{
    const RoadFields& fields = editor_.fields;
    tf_name->setText(textOf(fields.name));
    tf_id->setText(textOf(fields.id));
    lb_strips->setText(textOf(fields.stripCount));
    // Signals are off while the rows are replaced; otherwise onSelect() could run half way and
    // hand the editor a selection from a list that is being rebuilt.
    strips->blockSignals(true);
    strips->clear();
    for (const std::string& row : fields.strips)
        strips->addItem(textOf(row));
    strips->blockSignals(false);
    cb_location->setCurrentIndex(fields.locationRow);
    tf_width->setText(textOf(fields.width));
    tf_height->setText(textOf(fields.height));
    cb_lanes->setCurrentIndex(fields.lanesRow);
    cb_ways->setCurrentIndex(fields.waysRow);
    cb_visual->setCurrentIndex(fields.lookRow);
    bt_color->setColor(fields.colour);
    tb_transp->setValue(fields.transparency);
    cb_locked->setChecked(fields.locked);
    cb_hidden->setChecked(fields.hidden);
    // Comes last and works from the flags in the fields, not from the controls set above.
    updateEnabledState();
}

// The counterpart of showFields(), without the id, the strip count and the strip rows, which the
// user can't edit here.
void TRoadProp::readFields()
{
    RoadFields& fields = editor_.fields;
    fields.name = bytesOf(tf_name->text());
    fields.locationRow = cb_location->currentIndex();
    fields.width = bytesOf(tf_width->text());
    fields.height = bytesOf(tf_height->text());
    fields.lanesRow = cb_lanes->currentIndex();
    fields.waysRow = cb_ways->currentIndex();
    fields.lookRow = cb_visual->currentIndex();
    fields.transparency = tb_transp->value();
    fields.colour = bt_color->color();
    fields.hidden = cb_hidden->isChecked();
    fields.locked = cb_locked->isChecked();
}

// Only mirrors flags that the editor has worked out. A handler must therefore tell the editor
// about the change first and call this afterwards.
void TRoadProp::updateEnabledState()
{
    const RoadFields& fields = editor_.fields;
    // The casts give the braced list a single element type; a mix of QLabel* and QLineEdit* can't
    // be deduced.
    for (QWidget* control : {static_cast<QWidget*>(lb_height), static_cast<QWidget*>(tf_height),
                             static_cast<QWidget*>(lb_unitHeight)})
        control->setEnabled(fields.heightEnabled);
    tb_transp->setEnabled(fields.transparencyEnabled);
    bt_ok->setEnabled(fields.okEnabled);
    bt_del->setEnabled(fields.stripChosen);
    bt_prop->setEnabled(fields.stripChosen);
}

// Turns the selection into a row number, with -1 for no selection, and the two strip buttons
// follow stripChosen.
void TRoadProp::onSelect()
{
    const QList<QListWidgetItem*> chosen = strips->selectedItems();
    editor_.selectStrip(chosen.isEmpty() ? -1 : strips->row(chosen.first()));
    updateEnabledState();
}

// Reached by the button and by a double click on a row. The road window steps aside while the
// strip's window is open and is shown again by that window's finished signal. The connection
// serves once, so opening strips repeatedly does not pile up handlers, and it ends with this
// window.
void TRoadProp::bt_propClick()
{
    RoadStrip* strip = editor_.selectedStrip();
    if (!strip)
        return;
    hide();
    auto* stripDialog = qobject_cast<QDialog*>(DialogRegistry::openProperties("TRdStripProp", strip));
    // Back when the strip's window closes; at once when it did not stay open.
    if (stripDialog && stripDialog->isVisible())
        connect(
            stripDialog, &QDialog::finished, this,
            [this] {
                // The road may have gone while the strip's window was open; then this window stays
                // hidden.
                if (editor_.road())
                    show();
            },
            Qt::SingleShotConnection);
    else if (editor_.road())
        show();
}

// The editor deletes the strip and reports what became of the window. After kRefilled every
// control is written again from the fields, not just the strip list.
void TRoadProp::bt_delClick()
{
    switch (editor_.deleteStrip()) {
    case RoadEditor::StripDeletion::kRefilled:
        showFields();
        break;
    case RoadEditor::StripDeletion::kClosed:
        // The deletion may have closed the window already, so it is closed only if still visible.
        if (isVisible())
            close();
        break;
    case RoadEditor::StripDeletion::kKept:
        break;
    }
}

// Only the row goes to the editor. The width and height shown afterwards come from its fields, and
// the height controls follow heightEnabled.
void TRoadProp::cb_locationChange()
{
    editor_.locationChanged(cb_location->currentIndex());
    tf_width->setText(textOf(editor_.fields.width));
    tf_height->setText(textOf(editor_.fields.height));
    updateEnabledState();
}

// Same pattern as for the location: the row goes in, the transparency comes back, and
// transparencyEnabled decides whether the slider can be moved.
void TRoadProp::cb_visualChange()
{
    editor_.lookChanged(cb_visual->currentIndex());
    tb_transp->setValue(editor_.fields.transparency);
    updateEnabledState();
}

void TRoadProp::cb_lockedClick()
{
    // lockedClicked() takes no argument, so the new tick has to be in the fields before the call.
    editor_.fields.locked = cb_locked->isChecked();
    editor_.lockedClicked();
    updateEnabledState();
}

// The text check comes before readFields(), so a refused text leaves the fields as they were. When
// ok() returns false the window stays open with everything the user typed.
void TRoadProp::bt_okClick()
{
    if (!acceptLatin1Texts(this))
        return;
    readFields();
    if (editor_.ok()) {
        if (isVisible())
            close();
        return;
    }
    if (editor_.fields.nameWanted) {
        // tf_name is on the first page, and it can only take the focus while that page is showing.
        PageCtrl->setCurrentIndex(0);
        tf_name->selectAll();
        tf_name->setFocus();
    }
}

// The opener receives the window and the object by their base types. A window that is not a
// TRoadProp is left alone.
void addRoadDialog()
{
    DialogRegistry::addForm(kClassName, [] { return new TRoadProp; });
    DialogRegistry::setOpener(kClassName, [](QWidget& window, BWin& object) {
        if (auto* dialog = dynamic_cast<TRoadProp*>(&window))
            dialog->openOn(dynamic_cast<RoadRep*>(&object));
    });
}
