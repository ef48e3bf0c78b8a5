// The General page of the entity dialog: identity, initial position and motion, options.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/shell/DialogRegistry.h"
#include "core/Format.h"
#include "core/Ui.h"
#include "core/WCoord.h"
#include "core/forms/Colors.h"
#include "core/forms/ComboItems.h"
#include "core/forms/FormRows.h"
#include "core/forms/UpDown.h"
#include "core/forms/Latin1.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "editors/terrain/forms/PointPick.h"
#include "model/entities/EntRep.h"
#include "model/entities/RecordRanges.h"
#include "model/entities/forms/TBaseClassList.h"
#include "model/entities/forms/TEntProp.h"
#include "workspace/InteractionState.h"

namespace {

// Builds the dialog's General tab, copies the bound entity's values into its widgets and writes
// the typed ones back. The build methods create and connect the widgets, the load methods fill
// them from entity_ and its record, and the apply methods store them. Altitude, heading and speed
// live in the record as m, rad and m/s, and pass through the unit tables in both directions.
// numbersAccepted has to succeed before applyPosition, which writes position and altitude with no
// range test of its own. A class choice, a finished speed edit and a map pick do not wait for an
// apply: they change the entity at once.
constexpr int kEntityType = 14;
constexpr int kPlayerType = 60;
constexpr int kCatalogType = 63;
constexpr int kInfoBackground = 0xE1FFFF;  // clInfoBk
constexpr int kButtonFace = 0xF0F0F0;      // clBtnFace

// A unit of a shown value: its text, the factor and format that show a stored value, and the
// factor that stores a typed one.
struct Unit {
    const char* text;
    // Multiplies a stored value for display: 1000 m with km chosen gives 1.0, which the format
    // "%.2f" prints as 1.00.
    double shown;
    const char* format;
    // Multiplies a typed value for storage, so it must stay the inverse of shown: 1.5 typed in km
    // is stored as 1500 m.
    double stored;
};

// Entry 0 of each unit table is the record's own unit or, for headings, degrees. loadMotion
// selects entry 0, and unitOf falls back to it, so reordering a table changes the unit the dialog
// opens with.
constexpr Unit kAltitudeUnits[] = {
    {"m", 1.0, "%.1f", 1.0}, {"km", 0.001, "%.2f", 1000.0}, {"ft", 3.280839895013123, "%.1f", 0.3048}};
constexpr Unit kHeadingUnits[] = {
    {"deg", 57.29577951308232, "%.1f", 0.017453292519943295}, {"rad", 1.0, "%.2f", 1.0}};
constexpr Unit kSpeedUnits[] = {
    {"m/s", 1.0, "%.1f", 1.0}, {"km/h", 3.5999971200023038, "%.2f", 0.277778}, {"knots", 1.9438461717893492, "%.2f", 0.514444}};

template <std::size_t N>
void addUnits(QComboBox* combo, const Unit (&units)[N])
{
    // Each item carries its table index as item data, which ties the combo to the table it was
    // filled from. A combo must therefore be read with unitOf and that same table.
    for (std::size_t i = 0; i < N; ++i)
        combo->addItem(fromLatin1(units[i].text), static_cast<int>(i));
}

template <std::size_t N>
const Unit& unitOf(const QComboBox* combo, const Unit (&units)[N])
{
    int index = comboValue(combo, 0);
    // An index outside the table, such as a negative one, gives the first unit, so callers can use
    // the reference without a test.
    return units[index >= 0 && index < static_cast<int>(N) ? index : 0];
}

QString shownIn(const Unit& unit, double value)
{
    return QString::asprintf(unit.format, value * unit.shown);
}

// The C library's reading of a typed number, as a float: a text that is no number gives 0.
float typedNumber(const QLineEdit* edit)
{
    // The temporary byte array lives until the end of the full expression, so the pointer handed
    // to strtod stays valid while it reads.
    return static_cast<float>(std::strtod(toLatin1(edit->text()).constData(), nullptr));
}

double typedDouble(const QLineEdit* edit)
{
    return std::strtod(toLatin1(edit->text()).constData(), nullptr);
}

double storedIn(const Unit& unit, const QLineEdit* edit)
{
    // Works from the float reading of the text, so about seven significant digits of the typed
    // number count. With deg chosen, a typed 90 becomes about 1.5708 rad; with ft chosen, a typed
    // 100 becomes about 30.48 m.
    return typedNumber(edit) * unit.stored;
}

using namespace record_ranges;

bool storable(double value, const Range& range)
{
    // strtod also reads words such as "inf" and "nan", so the value must be finite as well as
    // inside the range. Both bounds are themselves allowed.
    return std::isfinite(value) && value >= range.lowest && value <= range.highest;
}

// The picture of a button without caption: the icon theme's, else the style's.
QIcon buttonIcon(const QWidget* button, const char* themeName, QStyle::StandardPixmap fallback)
{
    return QIcon::fromTheme(QString::fromLatin1(themeName), button->style()->standardIcon(fallback));
}

QComboBox* unitCombo(FormRows& rows, const char* name)
{
    return rows.named(new QComboBox, name);
}

void paintBox(QCheckBox* box, int colour)
{
    QPalette shown = box->palette();
    shown.setColor(QPalette::Window, toQColor(colour));
    box->setPalette(shown);
    // Qt paints a child widget's Window colour only when the widget fills its own background;
    // without this line the new palette would not show behind the caption.
    box->setAutoFillBackground(true);
}

} // namespace

void TEntProp::buildGeneral(FormRows& rows)
{
    auto page = new QVBoxLayout(TabSheet1);
    auto identity = new QGridLayout;
    page->addLayout(identity);
    tf_EntName = rows.row(identity, "Label1", new QLineEdit, "tf_EntName");
    tf_Profile = rows.row(identity, "lb_Profile", new QLineEdit, "tf_Profile");
    tf_ClassName = rows.row(identity, "Label4", new QLineEdit, "tf_ClassName");
    tf_ClassName->setReadOnly(true);
    bt_changeClass = rows.hinted(rows.named(new QToolButton, "bt_changeClass"));
    bt_changeClass->setText(QStringLiteral("..."));
    bt_editClass = rows.hinted(rows.named(new QToolButton, "bt_editClass"));
    bt_editClass->setIcon(buttonIcon(bt_editClass, "document-edit", QStyle::SP_FileDialogContentsView));
    // The class row is the last one added so far, so its two buttons are placed by counting back
    // from the row count. Adding another row before this line would move them away from the class
    // name.
    int classRow = identity->rowCount() - 1;
    identity->addWidget(bt_changeClass, classRow, 2);
    identity->addWidget(bt_editClass, classRow, 3);
    cb_catRef = rows.captioned(new QCheckBox, "cb_catRef");
    // Stays off until loadGeneral finds a catalog reference on the entity.
    cb_catRef->setEnabled(false);
    lb_catLink = rows.label("lb_catLink", TabSheet1);
    cb_catLink = rows.hinted(rows.named(new QComboBox, "cb_catLink"));
    cb_catLink->setEditable(true);
    cb_catLink->setEditText(QStringLiteral("None"));
    int catalogRow = identity->rowCount();
    identity->addWidget(cb_catRef, catalogRow, 0);
    identity->addWidget(lb_catLink, catalogRow, 1);
    identity->addWidget(cb_catLink, catalogRow, 2, 1, 2);

    gb_initial = rows.group("gb_initial", TabSheet1);
    // Has to run before buildOptions, which connects sb_xymanual, a button created here.
    buildInitial(rows, gb_initial);
    gb_options = rows.group("gb_options", TabSheet1);
    buildOptions(rows, gb_options);
    auto settings = new QHBoxLayout;
    settings->addWidget(gb_initial);
    settings->addWidget(gb_options);
    page->addLayout(settings);
    // The three groups must exist before buildUnit and buildTracks, which install their layouts in
    // them.
    gb_unit = rows.group("gb_unit", TabSheet1);
    gb_hisTrak = rows.group("gb_hisTrak", TabSheet1);
    gb_futTrak = rows.group("gb_futTrak", TabSheet1);
    buildUnit(rows);
    buildTracks(rows);
    for (QGroupBox* group : {gb_unit, gb_hisTrak, gb_futTrak})
        page->addWidget(group);
    page->addStretch();

    connect(bt_changeClass, &QToolButton::clicked, this, &TEntProp::bt_changeClassClick);
    connect(bt_editClass, &QToolButton::clicked, this, &TEntProp::bt_editClassClick);
    connect(cb_catRef, &QCheckBox::clicked, this, &TEntProp::cb_catRefClick);
}

void TEntProp::buildInitial(FormRows& rows, QGroupBox* group)
{
    auto layout = new QVBoxLayout(group);
    pg_xyll = rows.named(new QTabWidget(group), "pg_xyll");
    // Makes one coordinate page with two edits. The edits come back through pointer references
    // into the dialog's members, and the returned sheet is what refusedNumbers and applyPosition
    // later compare with the current page to learn which notation was typed.
    auto pair = [&](const char* name, const char* first, const char* firstEdit, const char* second,
                    const char* secondEdit, QLineEdit*& a, QLineEdit*& b) {
        QWidget* sheet = rows.page(pg_xyll, name);
        auto grid = new QGridLayout(sheet);
        a = rows.row(grid, first, new QLineEdit, firstEdit);
        b = rows.row(grid, second, new QLineEdit, secondEdit);
        return sheet;
    };
    TabSheet15 = pair("TabSheet15", "Label5", "tf_xy_X", "Label6", "tf_xy_Y", tf_xy_X, tf_xy_Y);
    TabSheet16 = pair("TabSheet16", "Label11", "tf_ll_Lat", "Label12", "tf_ll_Lon", tf_ll_Lat, tf_ll_Lon);
    sTabSheet1 = pair("sTabSheet1", "sLabel1", "tf_lld_Lat", "sLabel2", "tf_lld_Lon", tf_lld_Lat, tf_lld_Lon);
    layout->addWidget(pg_xyll);

    auto motion = new QGridLayout;
    layout->addLayout(motion);
    tf_Alt = rows.row(motion, "lb_Alt", new QLineEdit, "tf_Alt");
    cb_Alt = unitCombo(rows, "cb_Alt");
    addUnits(cb_Alt, kAltitudeUnits);
    motion->addWidget(cb_Alt, motion->rowCount() - 1, 2);
    tf_TAlt = rows.row(motion, "Label13", new QLineEdit, "tf_TAlt", "lb_TAlt");
    tf_TAlt->setReadOnly(true);
    tf_TAlt->setEnabled(false);
    // The row helper creates these labels, so they are fetched by object name. The names must
    // match those passed above, or findChild returns null and the calls below would use it.
    Label13 = findChild<QLabel*>(QStringLiteral("Label13"));
    lb_TAlt = findChild<QLabel*>(QStringLiteral("lb_TAlt"));
    Label13->setEnabled(false);
    lb_TAlt->setEnabled(false);
    cb_clamped = rows.check(motion, "cb_clamped");
    tf_Hdg = rows.row(motion, "Label3", new QLineEdit, "tf_Hdg");
    cb_Hdg = unitCombo(rows, "cb_Hdg");
    addUnits(cb_Hdg, kHeadingUnits);
    motion->addWidget(cb_Hdg, motion->rowCount() - 1, 2);
    bt_ud_hdg = rows.named(new UpDown(tf_Hdg, -180, 180, 10, group), "bt_ud_hdg");
    motion->addWidget(bt_ud_hdg, motion->rowCount() - 1, 3);
    tf_Spd = rows.row(motion, "lb_Spd", new QLineEdit, "tf_Spd");
    cb_Spd = unitCombo(rows, "cb_Spd");
    addUnits(cb_Spd, kSpeedUnits);
    motion->addWidget(cb_Spd, motion->rowCount() - 1, 2);
    bt_ud_spd = rows.named(new UpDown(tf_Spd, 0, 1000, 1, group), "bt_ud_spd");
    motion->addWidget(bt_ud_spd, motion->rowCount() - 1, 3);
    sb_xymanual = rows.hinted(rows.named(new QToolButton(group), "sb_xymanual"));
    sb_xymanual->setIcon(buttonIcon(sb_xymanual, "find-location", QStyle::SP_ArrowDown));
    motion->addWidget(sb_xymanual, motion->rowCount(), 0);

    // activated fires for a choice made by the user, not for setCurrentIndex. That is why
    // loadMotion can reset the combos without triggering these handlers, and must refresh the
    // edits itself.
    connect(cb_Alt, &QComboBox::activated, this, &TEntProp::cb_AltChange);
    connect(cb_Hdg, &QComboBox::activated, this, &TEntProp::cb_HdgChange);
    connect(cb_Spd, &QComboBox::activated, this, &TEntProp::cb_SpdChange);
    // Speed reaches the record as soon as an edit finishes or the up-down control steps, both
    // through the same handler.
    connect(tf_Spd, &QLineEdit::editingFinished, this, &TEntProp::onSpdDone);
    connect(bt_ud_spd, &UpDown::stepped, this, &TEntProp::onSpdDone);
    connect(cb_clamped, &QCheckBox::toggled, this, &TEntProp::cb_clampedClick);
}

void TEntProp::buildOptions(FormRows& rows, QGroupBox* group)
{
    auto grid = new QGridLayout(group);
    cb_locked = rows.check(grid, "cb_locked");
    cb_disabled = rows.check(grid, "cb_disabled");
    cb_catalog = rows.check(grid, "cb_catalog");
    cb_catalog->setEnabled(false);
    bt_import = rows.captioned(new QPushButton(group), "bt_import");
    bt_export = rows.captioned(new QPushButton(group), "bt_export");
    Button1 = rows.captioned(new QPushButton(group), "Button1");
    for (QPushButton* button : {bt_import, bt_export, Button1}) {
        // A push button in a dialog is auto-default unless told otherwise, and Enter in an edit
        // could then press it.
        button->setAutoDefault(false);
        grid->addWidget(button, grid->rowCount(), 0);
    }
    connect(cb_locked, &QCheckBox::clicked, this, &TEntProp::cb_lockedClick);
    connect(sb_xymanual, &QToolButton::clicked, this, &TEntProp::sb_xymanualClick);
    connect(cb_disabled, &QCheckBox::toggled, this, &TEntProp::cb_disabledClick);
}

void TEntProp::loadGeneral()
{
    tf_EntName->setText(fromLatin1(entity_->name));
    tf_ClassName->setText(fromLatin1(entity_->className ? entity_->className : "Entity"));
    tf_Profile->setText(fromLatin1(entity_->profile));
    cb_catRef->setEnabled(entity_->catalogRef != 0);
    cb_catRef->setChecked(entity_->catalogRef != 0);
    // setChecked does not emit clicked, so the handler is called by hand. It comes last because it
    // can overrule the enabling above: for a type other than kEntityType it switches the box off
    // again.
    cb_catRefClick();
}

void TEntProp::loadPosition()
{
    if (!isBound() || !entity_->rec)
        return;
    const EntRecord& rec = *entity_->rec;
    WCoord position(WC_XYZ, rec.x(), rec.y(), rec.z());
    tf_xy_X->setText(QString::asprintf("%.1f", position.x));
    tf_xy_Y->setText(QString::asprintf("%.1f", position.y));
    // Converts the coordinate in place, so the flat x and y must already have been written to
    // their edits. The two latitude and longitude pages then show the same converted point in
    // different notations.
    position.toGeodetic();
    tf_ll_Lat->setText(fromLatin1(latToText(position.getLat(), 1)));
    tf_ll_Lon->setText(fromLatin1(lonToText(position.getLon(), 1)));
    tf_lld_Lat->setText(fromLatin1(doubleToStr(position.getLat(), 5)));
    tf_lld_Lon->setText(fromLatin1(doubleToStr(position.getLon(), 5)));
}

// Needs an entity with a record. The units go back to the first entries before any text is
// written, so values are shown in m, deg and m/s after each load.
void TEntProp::loadMotion()
{
    const EntRecord& rec = *entity_->rec;
    cb_Alt->setCurrentIndex(0);
    cb_Hdg->setCurrentIndex(0);
    cb_Spd->setCurrentIndex(0);
    showAltitude();
    cb_HdgChange();
    cb_SpdChange();
    cb_clamped->setChecked(rec.clamped() != 0);
    // toggled is emitted only when the state changes, so the explicit call sets the edits up even
    // if the box already had this state. It must follow showAltitude, whose terrain altitude it
    // copies.
    cb_clampedClick();
}

void TEntProp::loadOptions()
{
    cb_disabled->setChecked(!entity_->rec->enabled());
    cb_catalog->setChecked(entity_->type == kCatalogType);
    cb_locked->setChecked(entity_->Base::locked != 0);
    // Called directly because setChecked emits nothing when the state stays the same, and the box
    // colour still has to match.
    cb_disabledClick();
}

void TEntProp::applyGeneral()
{
    const QByteArray name = toLatin1(tf_EntName->text());
    // A null result means the length is acceptable; otherwise it is the text to show, and the
    // rename is skipped.
    if (const char* refusal = nameLengthRefusal(name.constData()))
        TErrorDlg::ShowError("", refusal, 0);
    else
        entity_->rename(name.constData(), 1);
    // A refused name gives way to the one the entity kept.
    tf_EntName->setText(fromLatin1(entity_->name));
    entity_->profile.set(toLatin1(tf_Profile->text()).constData());
}

// Collects the numbers an apply would store, converted to stored units, and then drops those in
// range, so an empty result means everything can be stored. Position counts only for an unlocked
// entity, and only on the page in front; text on the other two pages is not checked.
std::vector<TEntProp::TypedNumber> TEntProp::refusedNumbers() const
{
    auto typed = [](QLineEdit* edit, double stored, const Range& range, double shownPerStored = 1.0) {
        return TypedNumber{edit, stored, range.lowest, range.highest, shownPerStored};
    };
    std::vector<TypedNumber> numbers;
    if (!cb_locked->isChecked()) {
        if (pg_xyll->currentWidget() == TabSheet15) {
            numbers.push_back(typed(tf_xy_X, typedDouble(tf_xy_X), kPlane));
            numbers.push_back(typed(tf_xy_Y, typedDouble(tf_xy_Y), kPlane));
        } else if (pg_xyll->currentWidget() == TabSheet16) {
            numbers.push_back(typed(tf_ll_Lat, parseLatLon(toLatin1(tf_ll_Lat->text()).constData()), kLatitude));
            numbers.push_back(typed(tf_ll_Lon, parseLatLon(toLatin1(tf_ll_Lon->text()).constData()), kLongitude));
        } else {
            numbers.push_back(typed(tf_lld_Lat, typedDouble(tf_lld_Lat), kLatitude));
            numbers.push_back(typed(tf_lld_Lon, typedDouble(tf_lld_Lon), kLongitude));
        }
    }
    const Unit& altitude = unitOf(cb_Alt, kAltitudeUnits);
    const Unit& heading = unitOf(cb_Hdg, kHeadingUnits);
    const Unit& speed = unitOf(cb_Spd, kSpeedUnits);
    // The display factor travels with the number so that a message can give the limits in the
    // chosen unit.
    numbers.push_back(typed(tf_Alt, storedIn(altitude, tf_Alt), kAltitude, altitude.shown));
    numbers.push_back(typed(tf_Hdg, storedIn(heading, tf_Hdg), kAngle, heading.shown));
    numbers.push_back(typed(tf_Spd, storedIn(speed, tf_Spd), kSpeed, speed.shown));
    std::erase_if(numbers, [](const TypedNumber& number) {
        return storable(number.stored, {number.lowest, number.highest});
    });
    return numbers;
}

bool TEntProp::numbersAccepted()
{
    for (const TypedNumber& number : refusedNumbers()) {
        char message[96];
        // The limits are kept in stored units and scaled for display: a limit of 1000 m with ft
        // chosen is printed as 3280.84. Only the first refused number is reported; its edit gets
        // the focus, and the next one shows up on the next attempt.
        std::snprintf(message, sizeof message, "Enter a number from %g to %g!", number.lowest * number.shownPerStored,
                      number.highest * number.shownPerStored);
        TErrorDlg::ShowError("", message, 0);
        number.edit->setFocus();
        return false;
    }
    return true;
}

// A locked entity keeps its position; its altitude is stored all the same.
void TEntProp::applyPosition()
{
    EntRecord& rec = *entity_->rec;
    const double z = storedIn(unitOf(cb_Alt, kAltitudeUnits), tf_Alt);
    if (!cb_locked->isChecked()) {
        WCoord position(WC_XYZ, typedDouble(tf_xy_X), typedDouble(tf_xy_Y), z);
        // Either latitude and longitude page replaces the x and y read above. The degrees are
        // turned into a flat position in place, because the record holds x and y.
        if (pg_xyll->currentWidget() != TabSheet15) {
            const bool dms = pg_xyll->currentWidget() == TabSheet16;
            const double lat = dms ? parseLatLon(toLatin1(tf_ll_Lat->text()).constData()) : typedDouble(tf_lld_Lat);
            const double lon = dms ? parseLatLon(toLatin1(tf_ll_Lon->text()).constData()) : typedDouble(tf_lld_Lon);
            position = WCoord(WC_LLA, lat, lon, z);
            position.toFlat();
        }
        if (rec.isUnit())
            entity_->setPosition(position.x, position.y);
        else {
            rec.setX(position.x);
            rec.setY(position.y);
        }
    }
    // The order matters from here on. The altitude is stored and fitted, and showAltitude puts the
    // result in the edit. The clamp flag is then stored and the fit repeated with that flag in the
    // record. onAltDone reads the edit back, so without the refresh in between it would store the
    // number as first typed.
    rec.setZ(z);
    entity_->fitToTerrain();
    showAltitude();
    rec.setClamped(cb_clamped->isChecked() ? 1 : 0);
    entity_->fitToTerrain();
    onAltDone();
    onHdgDone();
    onSpdDone();
}

void TEntProp::applyOptions()
{
    if (cb_disabled->isChecked())
        entity_->disable();
    else
        entity_->enable();
    entity_->Base::locked = cb_locked->isChecked() ? 1 : 0;
}

void TEntProp::showAltitude()
{
    // Both altitudes use the one unit combo. They have to, since cb_clampedClick copies the
    // terrain text straight into the altitude edit without converting it.
    const Unit& unit = unitOf(cb_Alt, kAltitudeUnits);
    tf_Alt->setText(shownIn(unit, entity_->rec->z()));
    tf_TAlt->setText(shownIn(unit, entity_->terrainAlt()));
}

void TEntProp::cb_AltChange()
{
    if (!isBound())
        return;
    // Refills the edits from the record instead of converting their text, so a number typed but
    // not yet stored is replaced. The heading and speed handlers work the same way.
    showAltitude();
    lb_TAlt->setText(cb_Alt->currentText());
}

void TEntProp::cb_HdgChange()
{
    if (isBound())
        tf_Hdg->setText(shownIn(unitOf(cb_Hdg, kHeadingUnits), entity_->rec->heading()));
}

void TEntProp::cb_SpdChange()
{
    if (isBound())
        tf_Spd->setText(shownIn(unitOf(cb_Spd, kSpeedUnits), entity_->rec->speed()));
}

void TEntProp::onAltDone()
{
    if (!isBound())
        return;
    const double z = storedIn(unitOf(cb_Alt, kAltitudeUnits), tf_Alt);
    // An out-of-range number is ignored without a message and the record keeps its value; telling
    // the user is left to numbersAccepted.
    if (!storable(z, kAltitude))
        return;
    entity_->rec->setZ(z);
    entity_->fitToTerrain();
}

void TEntProp::onHdgDone()
{
    const double heading = storedIn(unitOf(cb_Hdg, kHeadingUnits), tf_Hdg);
    if (isBound() && storable(heading, kAngle))
        entity_->rec->setHeading(static_cast<float>(heading));
}

void TEntProp::onSpdDone()
{
    const double speed = storedIn(unitOf(cb_Spd, kSpeedUnits), tf_Spd);
    if (isBound() && storable(speed, kSpeed))
        entity_->rec->setSpeed(static_cast<float>(speed));
}

void TEntProp::cb_clampedClick()
{
    const bool grounded = cb_clamped->isChecked();
    tf_Alt->setEnabled(!grounded);
    tf_TAlt->setEnabled(grounded);
    // A clamped entity shows the terrain altitude in the disabled edit, and applyPosition then
    // stores that text like a typed one. Clearing the box enables the edit but leaves the copied
    // number in it.
    if (grounded)
        tf_Alt->setText(tf_TAlt->text());
}

void TEntProp::setClassName(const char* text)
{
    // Takes effect at once on the entity, without waiting for an apply.
    entity_->className.set(text);
    tf_ClassName->setText(fromLatin1(text));
}

void TEntProp::bt_changeClassClick()
{
    if (!isBound() || !BaseClassList)
        return;
    // Types 14 and 63 are offered the entity classes, and every other type the player classes.
    const int kind = entity_->type == kEntityType || entity_->type == kCatalogType ? kEntityCode : kPlayerCode;
    const char* chosen = BaseClassList->select(kind);
    // The binding is tested again because the list has been open in between. A null or empty
    // choice leaves the class as it was.
    if (isBound() && chosen && *chosen)
        setClassName(chosen);
}

// The code dialog of the entity's class; an unknown class gives way to the section's default.
void TEntProp::bt_editClassClick()
{
    if (!isBound())
        return;
    const char* shown = entity_->className ? entity_->className : "Entity";
    Root* found = database().classes.find(isPlayer() ? kPlayerCode : kEntityCode, shown);
    // The cast yields null both when no class was found and when the object found is not a
    // ClassDef, so either case falls through to the default name.
    if (auto cls = dynamic_cast<ClassDef*>(found))
        DialogRegistry::openCodeWindow(&cls->code);
    else
        setClassName(isPlayer() ? "Player" : "Entity");
}

void TEntProp::cb_catRefClick()
{
    // Only kEntityType entities can carry a catalog link. For the others the controls are disabled
    // and emptied, so no key from a previously shown entity stays visible.
    if (entity_->type != kEntityType) {
        cb_catRef->setEnabled(false);
        lb_catLink->setEnabled(false);
        cb_catLink->setEnabled(false);
        cb_catLink->clear();
        cb_catLink->setEditText(QString());
        return;
    }
    const bool linked = cb_catRef->isChecked();
    lb_catLink->setEnabled(linked);
    cb_catLink->setEnabled(linked);
    cb_catLink->setEditText(fromLatin1(entity_->catalogKey ? entity_->catalogKey : "default"));
}

void TEntProp::cb_lockedClick()
{
    // Unlocking makes Apply available so that the change can be stored; locking leaves the button
    // as it is.
    if (!cb_locked->isChecked())
        btn_Apply->setEnabled(true);
}

void TEntProp::cb_disabledClick()
{
    paintBox(cb_disabled, cb_disabled->isChecked() ? kInfoBackground : kButtonFace);
}

void TEntProp::sb_xymanualClick()
{
    if (!isBound())
        return;
    startFormPick(*this, kPickRequester);
}

void TEntProp::onMapPick()
{
    const MapPick& pick = workspace.mapPick;
    // pick refers to the shared workspace state, so both coordinates are copied out before
    // endPointPick ends the pick. The conversion to int drops the fraction: 12.9 becomes 12.
    const int x = int(pick.x0);
    const int y = int(pick.y0);
    endPointPick();
    positionPicked(x, y);
}

void TEntProp::positionPicked(int x, int y)
{
    if (!isBound())
        return;
    entity_->pickState = 1;
    // The qualified call runs EntScnRep's own moveTo, bypassing any override. The entity moves
    // right away, and loadPosition then brings all three coordinate pages in line with it.
    entity_->EntScnRep::moveTo({x, y});
    loadPosition();
    show();
    raise();
    if (MainApp)
        MainApp->setMapCursor(0);
}
