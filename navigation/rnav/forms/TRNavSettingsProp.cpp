/*
 * Edits the display record of one kind of navigation item at a time, with `dialog.fields` as the
 * working copy between the controls and the database. showFields() writes that copy into the
 * controls and takeControls() reads it back; choosing another entry, saving and applying each take
 * the controls first, let `dialog` act, then show the fields again. While the controls are being
 * filled, `filling_` keeps their change signals from writing half-loaded values back. The window
 * is not modal, and showing or hiding it is passed on to `dialog`.
 */
#include "navigation/rnav/forms/TRNavSettingsProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <initializer_list>

#include "app/shell/DialogRegistry.h"
#include "core/forms/ColorButton.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "navigation/forms/NavControls.h"
#include "navigation/forms/NavFormTexts.h"

namespace {

// The number of entries comes from the array type, and an entry's place in the array is the index
// the combo reports, so reordering an array changes what a stored index means.
template <std::size_t N>
QComboBox* combo(const char* name, const std::array<const char*, N>& entries)
{
    auto* box = named(new QComboBox, name);
    for (const char* entry : entries)
        box->addItem(QString::fromLatin1(entry));
    return box;
}

QLineEdit* field(const char* name)
{
    return named(new QLineEdit, name);
}

QLabel* label(const char* name)
{
    return named(new QLabel, name);
}

QPushButton* button(const char* name)
{
    auto* made = named(new QPushButton, name);
    // In a QDialog push buttons are auto-default, so Enter in a text field would click one of
    // them. Turning this off leaves Enter without such an effect.
    made->setAutoDefault(false);
    return made;
}

void setText(QLineEdit* edit, const std::string& text)
{
    edit->setText(fromLatin1(text.c_str()));
}

std::string textOf(const QLineEdit* edit)
{
    return toLatin1(edit->text()).toStdString();
}

// The combo's index, or the field's own value when it shows none (a stored index beyond the
// entries).
void takeIndex(const QComboBox* box, int& index)
{
    // With 4 entries and a stored index of 9, setCurrentIndex(9) leaves the combo at -1; the test
    // then keeps the 9 instead of overwriting it with -1.
    if (box->currentIndex() >= 0)
        index = box->currentIndex();
}

void enable(std::initializer_list<QWidget*> controls, bool on)
{
    for (QWidget* control : controls)
        control->setEnabled(on);
}

} // namespace

TRNavSettingsProp::TRNavSettingsProp(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("RNavSettingsProp"));
    setModal(false);
    Label8 = label("Label8");
    // The combo lists the names in the order of kRNavDisplayEntries, so its index is also the
    // index into that table; this is what chooseEntry() receives and fields.entry holds.
    std::array<const char*, kRNavDisplays> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = kRNavDisplayEntries[i].name;
    cb_select = combo("cb_select", entries);
    // Adding the first item made it the current one. Nothing is to be selected until showFields()
    // sets the entry, and the signal is not connected yet, so selectChange() does not run.
    cb_select->setCurrentIndex(-1);
    Label8->setBuddy(cb_select);
    auto* select = new QHBoxLayout;
    select->addWidget(Label8);
    select->addWidget(cb_select, 1);

    gb_display = named(new QGroupBox(this), "gb_display");
    // The order matters: buildSymbolRows() gives gb_display its layout, and buildTextRows() adds
    // to that layout, which would be null the other way round.
    buildSymbolRows();
    buildTextRows();

    bt_hightlight = button("bt_hightlight");
    bt_save = button("bt_save");
    bt_apply = button("bt_apply");
    bt_cancel = button("bt_cancel");
    bt_help = button("bt_help");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bt_help);
    buttons->addWidget(bt_hightlight);
    buttons->addStretch();
    for (QPushButton* pressed : {bt_save, bt_apply, bt_cancel})
        buttons->addWidget(pressed);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(select);
    layout->addWidget(gb_display);
    layout->addLayout(buttons);

    // Connected only after the combos are filled, so adding their entries calls no handler.
    connect(cb_select, &QComboBox::currentIndexChanged, this, &TRNavSettingsProp::selectChange);
    connect(cb_useBitmap, &QCheckBox::toggled, this, &TRNavSettingsProp::updateEnabledState);
    connect(cb_stroked, &QCheckBox::toggled, this, &TRNavSettingsProp::updateEnabledState);
    connect(cb_drawMode, &QComboBox::currentIndexChanged, this, [this](int mode) {
        // Without this test, loading a record would call chooseSymbolMode() and could change the
        // text mode that is still to be shown.
        if (filling_)
            return;
        dialog.chooseSymbolMode(mode);
        // The text mode is read back from `dialog`, since choosing a symbol mode may change it. It
        // must reach the combo before updateEnabledState(), which copies the combo into the fields
        // and would restore the old mode. The blocker leaves that to the single call below.
        const QSignalBlocker quiet(cb_textMode);
        cb_textMode->setCurrentIndex(dialog.fields.textMode);
        updateEnabledState();
    });
    connect(cb_textMode, &QComboBox::currentIndexChanged, this, &TRNavSettingsProp::updateEnabledState);
    connect(bt_hightlight, &QPushButton::clicked, this, [this] { dialog.toggleHighlight(); });
    connect(bt_save, &QPushButton::clicked, this, &TRNavSettingsProp::saveClick);
    connect(bt_apply, &QPushButton::clicked, this, &TRNavSettingsProp::applyClick);
    connect(bt_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(RNavSettingsDialog::kHelpContext);
    });
    setInterfaceTexts(*this, "TRNavSettingsProp");
}

void TRNavSettingsProp::buildSymbolRows()
{
    cb_useBitmap = named(new QCheckBox, "cb_useBitmap");
    tf_filename = field("tf_filename");
    // Leaves one byte of the record's array for the terminating zero: an array of 64 bytes would
    // allow 63 characters.
    tf_filename->setMaxLength(sizeof(TexBitmap::file) - 1);
    cb_altDraw = combo("cb_altDraw", kRNavAltSymbols);
    bt_color = named(new ColorButton, "bt_color");
    bt_color->setAutoDefault(false);
    sLabel1 = label("sLabel1");
    cb_drawMode = combo("cb_drawMode", kRNavDrawModes);
    sLabel1->setBuddy(cb_drawMode);

    gb_scaling = named(new QGroupBox, "gb_scaling");
    lb_symbZoom = label("lb_symbZoom");
    lb_from1 = label("lb_from1");
    tf_zoomMin = field("tf_zoomMin");
    lb_to1 = label("lb_to1");
    tf_zoomMax = field("tf_zoomMax");
    lb_symbScale = label("lb_symbScale");
    lb_from2 = label("lb_from2");
    tf_scaleMin = field("tf_scaleMin");
    lb_to2 = label("lb_to2");
    tf_scaleMax = field("tf_scaleMax");
    auto* scaling = new QGridLayout(gb_scaling);
    QWidget* const rows[2][5] = {{lb_symbZoom, lb_from1, tf_zoomMin, lb_to1, tf_zoomMax},
                                 {lb_symbScale, lb_from2, tf_scaleMin, lb_to2, tf_scaleMax}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 5; ++column)
            scaling->addWidget(rows[row][column], row, column);

    auto* grid = new QGridLayout;
    grid->addWidget(cb_useBitmap, 0, 0);
    grid->addWidget(tf_filename, 0, 1);
    grid->addWidget(cb_altDraw, 1, 1);
    grid->addWidget(bt_color, 1, 0);
    grid->addWidget(sLabel1, 2, 0);
    grid->addWidget(cb_drawMode, 2, 1);
    // Spans both columns, as the group has its own grid of five.
    grid->addWidget(gb_scaling, 3, 0, 1, 2);
    auto* layout = new QVBoxLayout(gb_display);
    layout->addLayout(grid);
}

void TRNavSettingsProp::buildTextRows()
{
    GroupBox1 = named(new QGroupBox, "GroupBox1");
    sLabel2 = label("sLabel2");
    cb_textMode = combo("cb_textMode", kRNavDrawModes);
    lb_textZoom = label("lb_textZoom");
    tf_textZoom = field("tf_textZoom");
    lb_font_color = label("lb_font_color");
    bt_font_color = named(new ColorButton, "bt_font_color");
    bt_font_color->setAutoDefault(false);
    cb_stroked = named(new QCheckBox, "cb_stroked");
    lb_font_line = label("lb_font_line");
    tf_font_line = field("tf_font_line");
    lb_font_size = label("lb_font_size");
    tf_font_size = field("tf_font_size");
    auto* grid = new QGridLayout(GroupBox1);
    // A null caption leaves the first column empty; the check box needs no label beside it. The
    // row number advances after the control is placed, so caption and control share a row.
    const struct {
        QWidget* caption;
        QWidget* control;
    } rows[] = {{sLabel2, cb_textMode},      {lb_textZoom, tf_textZoom},   {lb_font_color, bt_font_color},
                {nullptr, cb_stroked},       {lb_font_line, tf_font_line}, {lb_font_size, tf_font_size}};
    int row = 0;
    for (const auto& pair : rows) {
        if (pair.caption)
            grid->addWidget(pair.caption, row, 0);
        grid->addWidget(pair.control, row++, 1);
    }
    gb_display->layout()->addWidget(GroupBox1);
}

// The database goes to the dialog before the window is shown, because showEvent() fills the
// controls from it.
void TRNavSettingsProp::open(RNavDb* database)
{
    dialog.open(database);
    show();
    raise();
    activateWindow();
}

void TRNavSettingsProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    dialog.show();
    showFields();
}

// Covers hiding without a close event. Closing a visible window sends the close event and then
// hides it, so dialog.close() is called twice in a row and has to bear that.
void TRNavSettingsProp::hideEvent(QHideEvent* event)
{
    dialog.close();
    QDialog::hideEvent(event);
}

void TRNavSettingsProp::closeEvent(QCloseEvent* event)
{
    dialog.close();
    QDialog::closeEvent(event);
}

// `f` refers to the live fields, not to a copy: a handler that wrote to them during the filling
// would change values not yet shown. Hence `filling_` is set for the whole block.
void TRNavSettingsProp::showFields()
{
    filling_ = true;
    const RNavSettingsFields& f = dialog.fields;
    {
        // selectChange() does not test `filling_`, so this combo needs a blocker; otherwise it
        // would take the old controls into the fields of the entry being shown.
        const QSignalBlocker quiet(cb_select);
        cb_select->setCurrentIndex(f.entry);
    }
    gb_display->setVisible(dialog.displayShown);
    if (dialog.displayShown) {
        cb_useBitmap->setChecked(f.useBitmap);
        setText(tf_filename, f.filename);
        bt_color->setColor(f.symbolColor);
        cb_altDraw->setCurrentIndex(f.altSymbol);
        cb_drawMode->setCurrentIndex(f.symbolMode);
        setText(tf_zoomMin, f.zoomFrom);
        setText(tf_zoomMax, f.zoomTo);
        setText(tf_scaleMin, f.scaleFrom);
        setText(tf_scaleMax, f.scaleTo);
        cb_textMode->setCurrentIndex(f.textMode);
        setText(tf_textZoom, f.textZoom);
        bt_font_color->setColor(f.textColor);
        cb_stroked->setChecked(f.stroked);
        setText(tf_font_line, f.lineWidth);
        setText(tf_font_size, f.textSize);
    }
    // Has to be cleared first, as updateEnabledState() returns at once while it is set.
    filling_ = false;
    updateEnabledState();
}

// With no display group shown there is nothing to take, and the hidden controls may still hold an
// earlier entry's values, so the fields stay as they are. The texts are checked before the first
// assignment: on false no field has changed. Numbers are passed on as typed text; they are not
// parsed here.
bool TRNavSettingsProp::takeControls()
{
    if (!dialog.displayShown)
        return true;
    if (!acceptLatin1Texts(this))
        return false;
    RNavSettingsFields& f = dialog.fields;
    f.useBitmap = cb_useBitmap->isChecked();
    f.filename = textOf(tf_filename);
    f.symbolColor = bt_color->color();
    takeIndex(cb_altDraw, f.altSymbol);
    takeIndex(cb_drawMode, f.symbolMode);
    f.zoomFrom = textOf(tf_zoomMin);
    f.zoomTo = textOf(tf_zoomMax);
    f.scaleFrom = textOf(tf_scaleMin);
    f.scaleTo = textOf(tf_scaleMax);
    takeIndex(cb_textMode, f.textMode);
    f.textZoom = textOf(tf_textZoom);
    f.textColor = bt_font_color->color();
    f.stroked = cb_stroked->isChecked();
    f.lineWidth = textOf(tf_font_line);
    f.textSize = textOf(tf_font_size);
    return true;
}

// Copies just the two check boxes and the two draw modes into the fields, then lets enabling()
// decide. Text typed so far is left in the controls until takeControls(), so an unfinished number
// does no harm here.
void TRNavSettingsProp::updateEnabledState()
{
    if (filling_)
        return;
    RNavSettingsFields& f = dialog.fields;
    f.useBitmap = cb_useBitmap->isChecked();
    f.stroked = cb_stroked->isChecked();
    takeIndex(cb_drawMode, f.symbolMode);
    takeIndex(cb_textMode, f.textMode);
    const RNavSettingsEnabling on = dialog.enabling();
    tf_filename->setEnabled(on.filename);
    cb_altDraw->setEnabled(on.altSymbol);
    enable({tf_font_size, lb_font_size, tf_font_line, lb_font_line}, on.strokeSizes);
    enable({lb_symbZoom, tf_zoomMin, tf_zoomMax, lb_from1, lb_to1, tf_scaleMin, tf_scaleMax}, on.zoomRange);
    enable({lb_from2, lb_to2, lb_symbScale}, on.scaleLabels);
    enable({lb_textZoom, tf_textZoom}, on.textZoom);
}

// The combo has already moved, but the controls still belong to the previous entry, so they are
// taken before chooseEntry() switches. If a text is refused, the combo is set back to the entry in
// the fields, with its signal blocked so that this function is not entered again, and the user can
// correct the text.
void TRNavSettingsProp::selectChange(int entry)
{
    if (!takeControls()) {
        const QSignalBlocker quiet(cb_select);
        cb_select->setCurrentIndex(dialog.fields.entry);
        return;
    }
    dialog.chooseEntry(entry);
    showFields();
}

void TRNavSettingsProp::saveClick()
{
    if (!takeControls())
        return;
    // The fields are shown again whatever ok() returns, so the controls match what it left in
    // them; the window closes only when it returned true.
    const bool valid = dialog.ok();
    showFields();
    if (valid)
        close();
}

// Like saveClick(), but through dialog.apply(), and the window stays open whatever the outcome.
void TRNavSettingsProp::applyClick()
{
    if (!takeControls())
        return;
    dialog.apply();
    showFields();
}

// Registers the window without an opener. The database properties window finds it under this name
// and calls open() itself, so the name has to match the one looked up there.
void addRNavSettingsDialog(QWidget* owner)
{
    DialogRegistry::addStartupForm("TRNavSettingsProp", DialogRegistry::childForm<TRNavSettingsProp>(owner));
}
