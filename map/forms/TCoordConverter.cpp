/*
 * Shows the current entity's position in a read-only dialog, in the form picked from a combo. Each
 * show takes the position afresh from the entity's record as XYZ and selects the first form; each
 * pick converts the held position in place and fills the fields again. The combo's index and the
 * position's kind have to agree: the index chooses captions and text format, the kind says what
 * the three coordinates hold.
 */
#include "map/forms/TCoordConverter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Format.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"

namespace {

// The forms of the combo, in item order, and the kind each converts to.
constexpr struct {
    const char* text;
    int kind;
} kForms[] = {{"XYZ", WC_XYZ}, {"LLA", WC_LLA}, {"LLA decimal", WC_LLA}, {"UTM", WC_UTM}, {"ECEF", WC_ECEF}};
// Rows of kForms, compared with the combo's index. The kind cannot serve instead, since rows 1 and
// 2 both convert to WC_LLA; reordering the table means changing these too.
constexpr int kDms = 1;
constexpr int kDecimal = 2;
constexpr int kUtm = 3;

// The general decimal form of up to 15 significant digits.
QString numberText(double value)
{
    // Trailing zeros are dropped, and large values turn to an exponent: 2.50 gives 2.5, 1e15 gives
    // 1e+15.
    return QString::number(value, 'g', 15);
}

template <class W>
W* named(W* control, const char* name)
{
    control->setObjectName(fromLatin1(name));
    return control;
}

} // namespace

TCoordConverter::TCoordConverter(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CoordConverter"));
    setWindowTitle(QStringLiteral("Converter"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    cb_coords = named(new QComboBox(this), "cb_coords");
    for (const auto& form : kForms)
        cb_coords->addItem(fromLatin1(form.text), form.kind);
    pg_xyll = named(new QTabWidget(this), "pg_xyll");
    auto* page = new QWidget(pg_xyll);
    pg_xyll->addTab(page, QStringLiteral("Coordinates"));
    auto grid = new QGridLayout(page);
    // The entries hold references to the member pointers, so the loop sets the members themselves.
    const struct {
        QLabel*& label;
        QLineEdit*& field;
        const char* labelName;
        const char* fieldName;
        const char* caption;
    } pairs[] = {{lb_x, tf_x, "lb_x", "tf_x", "X"},
                 {lb_y, tf_y, "lb_y", "tf_y", "Y"},
                 {lb_z, tf_z, "lb_z", "tf_z", "Z"},
                 {lb_zone, tf_zone, "lb_zone", "tf_zone", "Zone"},
                 {lb_h, tf_h, "lb_h", "tf_h", "Hemisphere"}};
    for (const auto& pair : pairs) {
        pair.label = named(new QLabel(fromLatin1(pair.caption), page), pair.labelName);
        pair.field = named(new QLineEdit(page), pair.fieldName);
        pair.field->setReadOnly(true);
        // Read once, before the label goes in and raises the count, so that label and field share
        // a row. An empty grid already counts one row: the first pair lands in row 1.
        const int row = grid->rowCount();
        grid->addWidget(pair.label, row, 0);
        grid->addWidget(pair.field, row, 1);
    }
    btn_OK = named(new QPushButton(QStringLiteral("Close"), this), "btn_OK");
    // Keeps Enter from pressing the button, as it would an auto-default one in a dialog.
    btn_OK->setAutoDefault(false);

    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(cb_coords);
    layout->addWidget(pg_xyll);
    layout->addLayout(buttons);

    connect(cb_coords, &QComboBox::activated, this, &TCoordConverter::cb_coordsChange);
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::close);
}

void TCoordConverter::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A null MainApp, or one that is no widget, leaves the dialog where it is. With the main
    // window centred on (800, 500), a 400 by 300 dialog moves to (601, 351).
    if (auto* main = dynamic_cast<QWidget*>(MainApp))
        move(main->geometry().center() - rect().center());
    FormShow();
}

void TCoordConverter::FormShow()
{
    // A design entity may have no pool record: it shows the origin.
    const EntRep* entity = currentEntity;
    const EntRecord* record = entity ? entity->rec : nullptr;
    if (record) {
        position = WCoord(WC_XYZ, record->x(), record->y(), record->z());
    } else {
        position.x = position.y = position.z = 0.0;
        position.kind = WC_XYZ;
    }
    {
        const QSignalBlocker quiet(cb_coords);
        cb_coords->setCurrentIndex(0);
    }
    showPosition();
}

void TCoordConverter::cb_coordsChange()
{
    // Picking UTM and then ECEF converts from the UTM values, not from the entity's XYZ.
    position.convert(cb_coords->currentData().toInt());
    showPosition();
}

void TCoordConverter::showPosition()
{
    const int form = cb_coords->currentIndex();
    // The zone and hemisphere show for UTM only, and always empty.
    for (QWidget* utmOnly : {static_cast<QWidget*>(lb_zone), static_cast<QWidget*>(tf_zone),
                             static_cast<QWidget*>(lb_h), static_cast<QWidget*>(tf_h)})
        utmOnly->setVisible(form == kUtm);
    tf_zone->clear();
    tf_h->clear();
    const bool geodetic = form == kDms || form == kDecimal;
    lb_x->setText(geodetic ? QStringLiteral("Lat") : QStringLiteral("X"));
    lb_y->setText(geodetic ? QStringLiteral("Lon") : QStringLiteral("Y"));
    lb_z->setText(geodetic ? QStringLiteral("Alt") : QStringLiteral("Z"));
    // For WC_LLA x is the latitude and y the longitude. Only this row writes them as angle text;
    // the decimal row takes the plain numbers below.
    if (form == kDms) {
        tf_x->setText(fromLatin1(latToText(position.x, 1)));
        tf_y->setText(fromLatin1(lonToText(position.y, 1)));
    } else {
        tf_x->setText(numberText(position.x));
        tf_y->setText(numberText(position.y));
    }
    tf_z->setText(numberText(position.z));
}
