/*
 * Builds the orbit property window and passes data between its controls and the OrbitDialog
 * member, which does the work. Most handlers follow one path: takeControls copies the controls
 * into dialog.fields, a dialog method works on them, and showDialogFields writes the result back.
 * Some skip the first step and hand over a single value, such as a slider position. Since
 * showDialogFields runs inside handlers, it must not set them off again.
 */
#include "navigation/orbit/forms/TOrbitProp.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/forms/BoundDialog.h"
#include "navigation/orbit/OrbitRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr const char* kSection = "OrbitProp";
// The index is the element's number throughout: it picks the label, the field, the entry of
// OrbitFields::elements and the argument of enterElement, so the order here must match the one
// OrbitDialog uses.
constexpr const char* kElementNames[6] = {"tf_semimajor", "tf_eccentricity", "tf_inclination",
                                          "tf_argperiaxis", "tf_raan",         "tf_meananomaly"};
constexpr const char* kElementLabels[6] = {"lb_semimajor", "lb_eccentricity", "lb_inclination",
                                           "lb_argperiaxis", "lb_raan",        "lb_meananomaly"};

QLineEdit* readOnlyRow(FormRows& rows, QGridLayout* grid, const char* label, const char* name)
{
    QLineEdit* field = rows.row(grid, label, new QLineEdit, name);
    field->setReadOnly(true);
    return field;
}

// A field that shows the text already keeps its cursor: the user may be typing into it.
void setText(QLineEdit* field, const std::string& text)
{
    const QString shown = fromLatin1(text.c_str());
    if (field->text() == shown)
        return;
    const QSignalBlocker quiet(field);
    field->setText(shown);
}

std::string textOf(const QLineEdit* field)
{
    return toLatin1(field->text()).toStdString();
}

} // namespace

TOrbitProp::TOrbitProp(QWidget* parent) : QDialog(parent)
{
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    FormRows rows(this, kSection);
    pages = rows.named(new QTabWidget(this), "pages");

    QWidget* design = rows.page(pages, "Design");
    auto* designLayout = new QVBoxLayout(design);
    auto* head = new QGridLayout;
    designLayout->addLayout(head);
    tf_name = rows.row(head, "lb_name", new QLineEdit, "tf_name");
    tf_name->setMaxLength(79);
    tf_entity = readOnlyRow(rows, head, "lb_entity", "tf_entity");
    cb_visible = rows.check(head, "cb_visible");
    OrbitalElements = rows.group("OrbitalElements", design);
    designLayout->addWidget(OrbitalElements);
    auto* elements = new QGridLayout(OrbitalElements);
    for (int i = 0; i < 6; ++i) {
        elementFields[i] = rows.row(elements, kElementLabels[i], new QLineEdit, kElementNames[i]);
        elementFields[i]->installEventFilter(this);
    }
    OrbitalElements->installEventFilter(this);
    tb_meanAnomaly = rows.named(new QSlider(Qt::Horizontal), "tb_meanAnomaly");
    designLayout->addWidget(tb_meanAnomaly);
    auto* span = new QGridLayout;
    designLayout->addLayout(span);
    cb_revolCount = rows.row(span, "lb_revolCount", new QComboBox, "cb_revolCount");
    // OrbitFields keeps the index of the chosen item and not its text: "3" is stored as 2.
    // Reordering the items changes what a stored index means, and the same holds for cb_revolFrom.
    for (const char* count : {"1", "2", "3", "4", "5"})
        cb_revolCount->addItem(QString::fromLatin1(count));
    cb_revolFrom = rows.row(span, "lb_revolFrom", new QComboBox, "cb_revolFrom");
    for (const char* from : {"Centered", "At 1/3", "At Start", "At End"})
        cb_revolFrom->addItem(QString::fromLatin1(from));
    lb_error = rows.captioned(new QLabel(design), "lb_error");
    lb_error->setStyleSheet(QStringLiteral("color: red;"));
    designLayout->addWidget(lb_error);

    tlePage_ = rows.page(pages, "TLE");
    auto* tleLayout = new QVBoxLayout(tlePage_);
    mm_tle = rows.named(new QPlainTextEdit(tlePage_), "mm_tle");
    bt_tle2orbit = rows.captioned(new QPushButton(tlePage_), "bt_tle2orbit");
    tleLayout->addWidget(mm_tle);
    tleLayout->addWidget(bt_tle2orbit);

    QWidget* parameters = rows.page(pages, "Parameters");
    auto* computed = new QGridLayout(parameters);
    tf_period = readOnlyRow(rows, computed, "lb_period", "tf_period");
    tf_apogee = readOnlyRow(rows, computed, "lb_apogee", "tf_apogee");
    tf_perigee = readOnlyRow(rows, computed, "lb_perigee", "tf_perigee");
    tf_semiminor = readOnlyRow(rows, computed, "lb_semiminor", "tf_semiminor");
    tf_meanmotion = readOnlyRow(rows, computed, "lb_meanmotion", "tf_meanmotion");
    tf_trueanomaly = readOnlyRow(rows, computed, "lb_trueanomaly", "tf_trueanomaly");
    cb_coordEpoch = rows.row(computed, "lb_coordEpoch", new QComboBox, "cb_coordEpoch");
    cb_coordEpoch->addItem(QStringLiteral("Julian Format"));
    cb_coordEpoch->addItem(QStringLiteral("Date Format"));
    cb_coordEpoch->setEditable(true);
    tf_coordEpoch = rows.row(computed, "lb_julian", new QLineEdit, "tf_coordEpoch");
    dt_coordEpoch = rows.row(computed, "lb_date", new QLineEdit, "dt_coordEpoch");
    // A masked field returns its separators even when no digit is typed, so textOf gives "//" here
    // and "::" for the time, not an empty string.
    dt_coordEpoch->setInputMask(QStringLiteral("99/99/9999"));
    tm_coordEpoch = rows.row(computed, "lb_time", new QLineEdit, "tm_coordEpoch");
    tm_coordEpoch->setInputMask(QStringLiteral("99:99:99"));
    bt_getScnTime = rows.captioned(new QPushButton(parameters), "bt_getScnTime");
    computed->addWidget(bt_getScnTime, computed->rowCount(), 1);

    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    bt_apply = rows.captioned(new QPushButton(this), "bt_apply");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(BoundDialog::buttonRow(bt_help, {bt_ok, bt_apply, bt_cancel}));

    connect(bt_ok, &QPushButton::clicked, this, [this] {
        applyClick();
        close();
    });
    connect(bt_apply, &QPushButton::clicked, this, &TOrbitProp::applyClick);
    connect(bt_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(OrbitDialog::kHelpContext);
    });
    connect(bt_tle2orbit, &QPushButton::clicked, this, [this] {
        dialog.fields.tle = toLatin1(mm_tle->toPlainText()).toStdString();
        dialog.updateFromTle();
        showDialogFields();
    });
    // takeControls comes first, so that texts typed but not yet applied are in the fields when
    // showDialogFields writes them back.
    connect(bt_getScnTime, &QPushButton::clicked, this, [this] {
        takeControls();
        dialog.scenarioTime();
        showDialogFields();
    });
    // activated comes from the user's choice alone, so setting the index in code does not lead
    // back here.
    connect(cb_coordEpoch, &QComboBox::activated, this, [this](int index) {
        dialog.chooseEpochMode(index);
        showDialogFields();
    });
    // textEdited is not emitted by setText, so the refresh at the end does not call this handler
    // again. It runs at each keystroke, which means that half-typed dates reach dateTimeEdited.
    for (QLineEdit* epochPart : {dt_coordEpoch, tm_coordEpoch})
        connect(epochPart, &QLineEdit::textEdited, this, [this] {
            takeControls();
            dialog.dateTimeEdited();
            showDialogFields();
        });
    // valueChanged also follows from setValue in code, hence the signal blocker in
    // showDialogFields.
    connect(tb_meanAnomaly, &QSlider::valueChanged, this, [this](int position) {
        dialog.moveTrack(position);
        showDialogFields();
    });
}

TOrbitProp::~TOrbitProp()
{
    // Copied before destroy, so that the test below does not depend on what destroy leaves in the
    // dialog. win is cleared only if it still points to this window; an entry for another window
    // stays.
    OrbitRep* orbit = dialog.orbit;
    dialog.destroy();
    if (orbit && orbit->win == this)
        orbit->win = nullptr;
}

void TOrbitProp::open(Base* object)
{
    if (!dialog.bind(object))
        return;
    setWindowTitle(QStringLiteral("Orbit Property Window"));
    show();
}

void TOrbitProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Subtracting the centre of the dialog's own rectangle makes the two centres meet: a 1000 x
    // 800 main window at (100, 50) has its centre at (599, 449), so a 400 x 300 dialog goes to
    // (400, 300).
    if (auto* main = dynamic_cast<QWidget*>(MainApp))
        move(main->geometry().center() - rect().center());
    if (!dialog.show(currentAttachment, this)) {
        // Queued, because the window is still being shown; the close runs once control is back in
        // the event loop, and it passes through closeEvent.
        QMetaObject::invokeMethod(this, &QDialog::close, Qt::QueuedConnection);
        return;
    }
    showDialogFields();
}

void TOrbitProp::closeEvent(QCloseEvent* event)
{
    dialog.close();
    QDialog::closeEvent(event);
}

// A press on the group box leaves the element being edited, and a field that gains focus enters
// its own. The events are passed on to the base class and not consumed, so the widgets still react
// as usual.
bool TOrbitProp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == OrbitalElements && event->type() == QEvent::MouseButtonPress) {
        dialog.leaveElements();
        showDialogFields();
    }
    for (int i = 0; i < 6; ++i)
        if (watched == elementFields[i] && event->type() == QEvent::FocusIn) {
            dialog.enterElement(i);
            showDialogFields();
        }
    return QDialog::eventFilter(watched, event);
}

void TOrbitProp::applyClick()
{
    takeControls();
    dialog.apply();
    showDialogFields();
}

// Leaves out the TLE text, the epoch mode and the slider, which reach the dialog through their own
// handlers, and the read-only entity and computed fields.
void TOrbitProp::takeControls()
{
    OrbitFields& f = dialog.fields;
    f.name = textOf(tf_name);
    for (int i = 0; i < 6; ++i)
        f.elements[i] = textOf(elementFields[i]);
    f.visible = cb_visible->isChecked();
    f.revolCount = cb_revolCount->currentIndex();
    f.revolFrom = cb_revolFrom->currentIndex();
    f.julian = textOf(tf_coordEpoch);
    f.date = textOf(dt_coordEpoch);
    f.time = textOf(tm_coordEpoch);
}

void TOrbitProp::showDialogFields()
{
    const OrbitFields& f = dialog.fields;
    setText(tf_name, f.name);
    setText(tf_entity, f.entity);
    for (int i = 0; i < 6; ++i) {
        setText(elementFields[i], f.elements[i]);
        elementFields[i]->setReadOnly(f.readOnly);
    }
    {
        const QSignalBlocker quiet(tb_meanAnomaly);
        // The range goes first because setValue clamps to it: a new slider runs from 0 to 99, so a
        // position of 200 set too early would end as 99. Both calls can emit valueChanged, which
        // would call moveTrack from within the refresh.
        tb_meanAnomaly->setRange(f.trackMinimum, f.trackMaximum);
        tb_meanAnomaly->setValue(f.trackPosition);
        tb_meanAnomaly->setEnabled(f.trackEnabled);
    }
    cb_visible->setChecked(f.visible);
    cb_revolCount->setCurrentIndex(f.revolCount);
    cb_revolFrom->setCurrentIndex(f.revolFrom);
    lb_error->setVisible(f.errorShown);
    // setPlainText replaces the whole text and resets the cursor, so without a TLE orbit the box
    // keeps what it holds.
    if (dialog.tleOrbit)
        mm_tle->setPlainText(fromLatin1(f.tle.c_str()));
    pages->setTabVisible(pages->indexOf(tlePage_), f.tlePage);
    setText(tf_period, f.period);
    setText(tf_apogee, f.apogee);
    setText(tf_perigee, f.perigee);
    setText(tf_semiminor, f.semiMinor);
    setText(tf_meanmotion, f.meanMotion);
    setText(tf_trueanomaly, f.trueAnomaly);
    {
        const QSignalBlocker quiet(cb_coordEpoch);
        cb_coordEpoch->setCurrentIndex(f.epochMode);
        // Index -1 empties the box, and the text is then written by hand: "Date Format" shows
        // while currentIndex stays -1. This works because the box is editable.
        if (f.epochMode < 0)
            cb_coordEpoch->setEditText(QStringLiteral("Date Format"));
    }
    setText(tf_coordEpoch, f.julian);
    tf_coordEpoch->setReadOnly(f.readOnly);
    tf_coordEpoch->setEnabled(f.julianEnabled);
    setText(dt_coordEpoch, f.date);
    setText(tm_coordEpoch, f.time);
    dt_coordEpoch->setEnabled(f.dateTimeEnabled);
    tm_coordEpoch->setEnabled(f.dateTimeEnabled);
}

void addOrbitDialog()
{
    DialogRegistry::addForm("TOrbitProp", [] { return new TOrbitProp; });
    // The static_cast relies on the registry passing a window made by the factory above. An object
    // that is not a Base reaches open as null, and open shows the window only if bind accepts it.
    DialogRegistry::setOpener("TOrbitProp", [](QWidget& window, BWin& object) {
        static_cast<TOrbitProp&>(window).open(dynamic_cast<Base*>(&object));
    });
}
