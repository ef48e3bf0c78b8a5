/*
 * Shows one hooked entity in a window of its own and turns what the user types into commands on
 * the GUI event queue. Opening sets the entity, showing does a full refresh, and then a timer
 * rereads the visible page each second until the window closes. A value being edited is marked, so
 * the ticks pass over it until it is sent or resetEdits drops it. A position may also be picked on
 * the map, which returns through positionPicked. The entity is borrowed: letGo cuts the link on
 * both sides, and most methods must cope with there being none.
 */
#include "launch/forms/THookEntWin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>
#include <string>

#include "core/GuiLog.h"
#include "core/WCoord.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/forms/BoundDialog.h"
#include "launch/EntCommandBlock.h"
#include "launch/RtEvents.h"
#include "editors/terrain/forms/PointPick.h"
#include "launch/RtcBlock.h"
#include "model/entities/EntRep.h"
#include "model/entities/HTrackRep.h"
#include "model/scenario/PlanDef.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"

namespace {

constexpr const char* kSection = "HookEntWin";
constexpr int kRefreshMs = 1000;
// Has to match the order in which the constructor adds the pages; refresh counts on the other
// three being 1, 2 and 3.
constexpr int kStatusPage = 0;
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);
const QColor kCream(255, 251, 240);
const QColor kGreyText(128, 128, 128);

constexpr const char* kCategories[] = {"Ground", "Air", "Surface", "Subsurface"};
constexpr const char* kPlatforms[] = {"Unknown",  "Platform", "Ship",    "Helicopter", "Aircraft", "Airplane",
                                      "Submarine", "Land",     "Truck",   "Tank",       "Launcher", "Building",
                                      "Missile",  "Site",     "UAV",     "Car"};
constexpr const char* kDamages[] = {"Intact", "Damaged", "Wreck", "Dead"};
// The colour is a reference to one of the constants above, so they have to stay alive as long as
// the table does.
struct ForceText {
    const char* text;
    const QColor& colour;
};
const ForceText kForces[] = {{"Blue", kBlue}, {"Red", kRed}, {"White", kGreen}};

// The table's text of a code; false (the label keeps its text) outside the table.
template <size_t N>
bool showCode(QLabel* label, const char* const (&texts)[N], int code)
{
    // With the four damage texts, codes 0 to 3 are shown while -1 and 4 are turned down.
    // refreshStatus uses the result to leave the colour alone as well.
    if (code < 0 || code >= static_cast<int>(N))
        return false;
    label->setText(fromLatin1(texts[code]));
    return true;
}

void setTextColour(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    // Labels draw with WindowText and line edits with Text, so setting both lets one helper serve
    // either control.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    control->setPalette(palette);
}

void setBase(QLineEdit* edit, const QColor& colour)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, colour);
    edit->setPalette(palette);
}

QComboBox* unitBox(FormRows& rows, QWidget* parent, const char* name, const std::vector<const char*>& units)
{
    auto* box = rows.named(new QComboBox(parent), name);
    for (const char* unit : units)
        box->addItem(fromLatin1(unit), box->count());
    box->setCurrentIndex(0);
    return box;
}

} // namespace

// Builds the pages first and connects the shared signals last, because resetEdits, run on a page
// change, reaches into controls of the status page that must exist by then.
THookEntWin::THookEntWin(QWidget* owner) : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    pg_status = rows.page(PageCtrl, "pg_status");
    TabSheet1 = rows.page(PageCtrl, "TabSheet1");
    TabSheet2 = rows.page(PageCtrl, "TabSheet2");
    Unit = rows.page(PageCtrl, "Unit");
    // The message label of the Commands page.
    lb_ordMess = rows.label("lb_ordMess", TabSheet1);
    // Hidden until showOrderMessage has something to report; a full refresh hides it again.
    lb_ordMess->hide();
    buildStatus(rows);
    buildControl(rows);
    buildCommands(rows);
    buildBehaviours(rows);
    buildUnit(rows);

    bt_close = rows.captioned(new QPushButton(this), "bt_close");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(BoundDialog::buttonRow(bt_help, {bt_close}));
    setMinimumSize(329, 403);

    // Only the interval is set here. The timer starts with resetEdits, once the window is shown.
    refresher.setInterval(kRefreshMs);
    connect(&refresher, &QTimer::timeout, this, &THookEntWin::refresherTimer);
    connect(PageCtrl, &QTabWidget::currentChanged, this, &THookEntWin::resetEdits);
    connect(bt_close, &QPushButton::clicked, this, &QWidget::close);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
}

// A pending map pick and the entity's pointer to this window must both be undone, or either could
// lead back to a deleted window.
THookEntWin::~THookEntWin()
{
    withdrawPointPick(this);
    letGo();
}

void THookEntWin::buildStatus(FormRows& rows)
{
    GroupBox4 = rows.group("GroupBox4", pg_status);
    auto* grid = new QGridLayout(GroupBox4);
    lb_categ = rows.row(grid, "Label1", new QLabel(GroupBox4), "lb_categ");
    lb_type = rows.row(grid, "Label2", new QLabel(GroupBox4), "lb_type");
    lb_force = rows.row(grid, "Label3", new QLabel(GroupBox4), "lb_force");
    lb_health = rows.row(grid, "Label8", new QLabel(GroupBox4), "lb_health", "Label9");
    lb_damage = rows.row(grid, "Label13", new QLabel(GroupBox4), "lb_damage");
    lb_runtime = rows.row(grid, "Label14", new QLabel(GroupBox4), "lb_runtime");
    for (QLabel* label : {lb_categ, lb_type, lb_force, lb_health, lb_damage, lb_runtime})
        label->clear();
}

// Builds one line of the control box: the present value, a field for a new one, the unit and the
// send button. The suffix gives the object names, so "Spd" yields tf_Spd, tf_SpdT, cb_Spd and
// bt_Spd. The enum value indexes both the label table and rows_, so their orders must agree.
THookEntWin::ValueRow& THookEntWin::addValueRow(FormRows& rows, QGridLayout* grid, HookValue value,
                                                const char* suffix)
{
    static constexpr const char* kLabels[] = {"lb_speed", "lb_altitude", "lb_heading", "lb_pitch", "lb_roll"};
    const std::string name(suffix);
    ValueRow& row = rows_[static_cast<size_t>(value)];
    row.value = value;
    // Read once, because the grid's row count grows with the first widget added.
    const int at = grid->rowCount();
    grid->addWidget(rows.label(kLabels[static_cast<size_t>(value)], ControlBox), at, 0);
    row.shown = rows.named(new QLineEdit(ControlBox), ("tf_" + name).c_str());
    row.shown->setReadOnly(true);
    setBase(row.shown, kCream);
    row.typed = rows.named(new QLineEdit(ControlBox), ("tf_" + name + "T").c_str());
    setTextColour(row.typed, kGreyText);
    // The filter is what notices typing and arms the row, see eventFilter.
    row.typed->installEventFilter(this);
    row.unit = unitBox(rows, ControlBox, ("cb_" + name).c_str(), hookUnits(value));
    row.update = rows.hinted(rows.named(new QPushButton(QStringLiteral(">"), ControlBox), ("bt_" + name).c_str()));
    row.update->setEnabled(false);
    grid->addWidget(row.shown, at, 1);
    grid->addWidget(row.typed, at, 2);
    grid->addWidget(row.unit, at, 3);
    grid->addWidget(row.update, at, 4);
    // The captured reference points into rows_, a member of the window, so it is valid whenever
    // these slots run. Connecting after unitBox has set its index keeps showValue from running on
    // a half-built row.
    connect(row.unit, &QComboBox::currentIndexChanged, this, [this, &row] { showValue(row); });
    connect(row.update, &QPushButton::clicked, this, [this, &row] { send(row); });
    return row;
}

void THookEntWin::buildControl(FormRows& rows)
{
    ControlBox = rows.group("ControlBox", pg_status);
    ControlBox->installEventFilter(this);
    auto* grid = new QGridLayout(ControlBox);
    tf_Spd = addValueRow(rows, grid, HookValue::Speed, "Spd").shown;
    tf_Alt = addValueRow(rows, grid, HookValue::Altitude, "Alt").shown;
    tf_Hdg = addValueRow(rows, grid, HookValue::Heading, "Hdg").shown;
    tf_Pitch = addValueRow(rows, grid, HookValue::Pitch, "Pitch").shown;
    tf_Roll = addValueRow(rows, grid, HookValue::Roll, "Roll").shown;
    // The names bind by position, so they have to follow the order of HookValue. The fields
    // assigned below are further names for the same widgets, not copies.
    const auto& [speed, altitude, heading, pitch, roll] = rows_;
    tf_SpdT = speed.typed, tf_AltT = altitude.typed, tf_HdgT = heading.typed;
    tf_PitchT = pitch.typed, tf_RollT = roll.typed;
    cb_Spd = speed.unit, cb_Alt = altitude.unit, cb_Hdg = heading.unit, cb_Pitch = pitch.unit, cb_Roll = roll.unit;
    bt_Spd = speed.update, bt_Alt = altitude.update, bt_Hdg = heading.update;
    bt_Pitch = pitch.update, bt_Roll = roll.update;

    const int at = grid->rowCount();
    lb_PosX = rows.label("lb_PosX", ControlBox);
    lb_PosY = rows.label("lb_PosY", ControlBox);
    tf_PosX = rows.named(new QLineEdit(ControlBox), "tf_PosX");
    tf_PosY = rows.named(new QLineEdit(ControlBox), "tf_PosY");
    cb_Pos = unitBox(rows, ControlBox, "cb_Pos", {"XY", "LL", "LL dec"});
    bt_Pos = rows.hinted(rows.named(new QPushButton(QStringLiteral(">"), ControlBox), "bt_Pos"));
    bt_Pos->setEnabled(false);
    bt_uPos = rows.hinted(rows.named(new QPushButton(QStringLiteral("+"), ControlBox), "bt_uPos"));
    grid->addWidget(lb_PosX, at, 0);
    grid->addWidget(tf_PosX, at, 1);
    grid->addWidget(lb_PosY, at, 2);
    grid->addWidget(tf_PosY, at, 3);
    grid->addWidget(cb_Pos, at + 1, 1);
    grid->addWidget(bt_uPos, at + 1, 3);
    grid->addWidget(bt_Pos, at + 1, 4);
    // Both position fields share one editing flag, which the filter raises on entry and lowers on
    // exit.
    for (QLineEdit* field : {tf_PosX, tf_PosY})
        field->installEventFilter(this);
    connect(cb_Pos, &QComboBox::currentIndexChanged, this, &THookEntWin::cb_PosClick);
    connect(bt_Pos, &QPushButton::clicked, this, &THookEntWin::bt_PosClick);
    connect(bt_uPos, &QPushButton::clicked, this, &THookEntWin::bt_uPosClick);

    auto* checks = new QHBoxLayout;
    cb_hide = rows.captioned(new QCheckBox(pg_status), "cb_hide");
    cb_plan = rows.captioned(new QCheckBox(pg_status), "cb_plan");
    cb_track = rows.captioned(new QCheckBox(pg_status), "cb_track");
    for (QCheckBox* box : {cb_hide, cb_plan, cb_track})
        checks->addWidget(box);
    connect(cb_hide, &QCheckBox::clicked, this, &THookEntWin::cb_hideClick);
    connect(cb_plan, &QCheckBox::clicked, this, &THookEntWin::cb_planClick);
    connect(cb_track, &QCheckBox::clicked, this, &THookEntWin::cb_trackClick);

    auto* page = new QVBoxLayout(pg_status);
    page->addWidget(GroupBox4);
    page->addWidget(ControlBox);
    page->addLayout(checks);
}

// Closes the window for good: besides hiding it, this lets the entity go and takes the window off
// the application's list. A plain close() keeps the entity.
void THookEntWin::closeForm()
{
    close();
    withdrawPointPick(this);
    letGo();
    if (MainApp)
        MainApp->unregisterDialog(this);
}

void THookEntWin::open(EntScnRep* entity)
{
    entity_ = entity;
    // A picked position that was not yet shown belongs to the earlier entity and must not appear
    // for this one.
    positionPicked_ = false;
    if (!centred_) {
        centred_ = true;
        // Only the first opening centres the window, so later ones keep the place the user gave
        // it. The size is settled first because the offset depends on it: a window of 400 by 440
        // around the point (800, 500) gets its corner at (601, 281).
        adjustSize();
        if (auto* main = dynamic_cast<QWidget*>(MainApp))
            move(main->geometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
    repaint();
}

bool THookEntWin::isExternal() const
{
    return entity_ && entity_->rec && entity_->rec->controllable() != 0;
}

bool THookEntWin::statusShown() const
{
    return PageCtrl->currentIndex() == kStatusPage;
}

void THookEntWin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!entity_ || !entity_->rec)
        return;
    // While a map pick is under way the title and the full refresh are skipped, as the full
    // refresh would clear the values typed so far.
    if (workspace.mapPick.state == 0) {
        const auto* design = dynamic_cast<const EntRep*>(entity_);
        const char* entry = design && design->catalogKey ? design->catalogKey : "default";
        // An entity named Alpha with id 12 and no catalogue key reads " Alpha [default] (12)".
        QString caption = QStringLiteral(" %1 [%2] (%3)").arg(fromLatin1(entity_->name), fromLatin1(entry)).arg(entity_->id);
        if (isExternal())
            caption += QStringLiteral(" - External");
        setWindowTitle(caption);
        refresh(true);
    }
    // This is where the pick button comes back to life after bt_uPosClick has disabled it.
    bt_uPos->setEnabled(!isExternal());
    resetEdits();
}

void THookEntWin::closeEvent(QCloseEvent* event)
{
    // A hidden window needs no ticks. The entity stays set, and the next showing starts the timer
    // again through resetEdits.
    refresher.stop();
    withdrawPointPick(this);
    QWidget::closeEvent(event);
}

void THookEntWin::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void THookEntWin::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    // A press that no child control took counts as leaving the fields and drops pending edits.
    resetEdits();
}

// Watches the control box, the five input fields and the two position fields. A key press arms a
// value row, while merely entering a position field arms the position. The event is passed on in
// each case, so the field still receives the key.
bool THookEntWin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ControlBox && event->type() == QEvent::MouseButtonPress) {
        resetEdits();
    } else if (watched == tf_PosX || watched == tf_PosY) {
        if (event->type() == QEvent::FocusIn)
            positionEntered();
        else if (event->type() == QEvent::FocusOut)
            editingPosition_ = false;
    } else if (event->type() == QEvent::KeyPress) {
        for (ValueRow& row : rows_)
            if (watched == row.typed) {
                row.editing = true;
                row.update->setEnabled(true);
            }
    }
    return QWidget::eventFilter(watched, event);
}

// Gives up unsent edits and restarts the timer. The typed text itself stays, as only a full
// refresh clears it, but its send button is disabled until the next key press.
void THookEntWin::resetEdits()
{
    for (ValueRow& row : rows_) {
        row.editing = false;
        row.update->setEnabled(false);
    }
    editingPosition_ = false;
    bt_Pos->setEnabled(false);
    // Moving the focus to the box takes it out of the input fields; on the other pages the focus
    // is left where it is.
    if (statusShown())
        ControlBox->setFocus();
    refresher.start();
}

// A full refresh, done when the window is shown, also sets what ticks leave alone: category,
// platform, page tabs, typed values and the order list. A tick rereads just the visible page, and
// on the Commands page it does nothing.
void THookEntWin::refresh(bool full)
{
    if (!entity_ || !entity_->rec)
        return;
    const EntRecord& record = *entity_->rec;
    if (full) {
        showCode(lb_categ, kCategories, record.category());
        showCode(lb_type, kPlatforms, record.platform());
        lb_ordMess->hide();
        setTextColour(lb_ordMess, kRed);
        // An externally controlled entity keeps only the status page.
        for (int page : {1, 2, 3})
            PageCtrl->setTabVisible(page, !isExternal());
        for (ValueRow& row : rows_)
            row.typed->clear();
        fillCommands();
    }
    if (statusShown())
        refreshStatus();
    else if (PageCtrl->currentWidget() == TabSheet2)
        refreshBehaviours();
    else if (PageCtrl->currentWidget() == Unit)
        refreshUnit();
}

// Relies on refresh having checked the entity and its record.
void THookEntWin::refreshStatus()
{
    const EntRecord& record = *entity_->rec;
    const int damage = record.damage();
    if (showCode(lb_damage, kDamages, damage))
        setTextColour(lb_damage, damage > 1 ? kRed : kBlue);
    lb_health->setText(QString::number(record.health()));
    const int force = record.force();
    if (force >= 0 && force < static_cast<int>(std::size(kForces))) {
        lb_force->setText(fromLatin1(kForces[force].text));
        setTextColour(lb_force, kForces[force].colour);
    }
    lb_runtime->setText(record.runtime() ? QStringLiteral("yes") : QStringLiteral("no"));
    for (ValueRow& row : rows_)
        if (!row.editing) {
            showValue(row);
            row.update->setEnabled(false);
        }
    if (!editingPosition_) {
        // Rewrites both position fields, which would wipe out a half-typed position; hence the
        // test of the flag.
        cb_PosClick();
        bt_Pos->setEnabled(false);
    }
    // Setting the boxes from code emits no clicked signal, so the three handlers do not write the
    // state back.
    cb_track->setChecked(entity_->track && entity_->track->on);
    cb_hide->setChecked(record.shown() == 0);
    cb_plan->setChecked(entity_->plan && entity_->plan->alwaysDisplay);
}

// Runs on a refresh and on a change of unit. The record's number is fetched anew and hookValueText
// renders it for the chosen unit, so nothing is converted back from the shown text.
void THookEntWin::showValue(ValueRow& row)
{
    if (!entity_ || !entity_->rec)
        return;
    const EntRecord& record = *entity_->rec;
    double value = 0.0;
    switch (row.value) {
    case HookValue::Speed: value = record.speed(); break;
    case HookValue::Altitude: value = record.z(); break;
    case HookValue::Heading: value = record.heading(); break;
    case HookValue::Pitch: value = record.pitch(); break;
    case HookValue::Roll: value = record.roll(); break;
    }
    row.shown->setText(fromLatin1(hookValueText(row.value, row.unit->currentIndex(), value).c_str()));
}

// Writes the position in the chosen format, on a refresh, on a change of format and after a pick.
void THookEntWin::cb_PosClick()
{
    if (!entity_ || !entity_->rec)
        return;
    WCoord position(entity_->rec->x(), entity_->rec->y(), entity_->rec->z());
    if (positionPicked_)
        position = WCoord(pickedX_, pickedY_, 0.0);
    // A picked point is shown once. The next call takes the entity's own position again, and
    // editingPosition_ is what keeps the ticks from making that call too early.
    positionPicked_ = false;
    std::string first;
    std::string second;
    const int format = cb_Pos->currentIndex();
    hookPositionTexts(format, position, &first, &second);
    tf_PosX->setText(fromLatin1(first.c_str()));
    tf_PosY->setText(fromLatin1(second.c_str()));
    const bool flat = format == kPositionXY;
    lb_PosX->setText(flat ? QStringLiteral("X") : QStringLiteral("Lat"));
    lb_PosY->setText(flat ? QStringLiteral("Y") : QStringLiteral("Lon"));
}

// Needs a hooked entity, whose name travels inside the block. Values with a single number pass 0
// as the second.
void THookEntWin::pushUpdate(int32_t code, float first, float second)
{
    EntCommandBlock block;
    block.setCode(code);
    block.setName(entity_->name);
    block.setFirst(first);
    block.setSecond(second);
    guiEvents().push("_UpdateEnt", "", block.data(), 0, 0);
}

void THookEntWin::send(ValueRow& row)
{
    if (!entity_)
        return;
    float value = 0.0f;
    std::string why;
    const QByteArray typed = toLatin1(row.typed->text());
    // Text that cannot be read as a value is logged with the reason, and the row stays armed so
    // that it can be corrected and sent again.
    if (!hookValueToSend(row.value, row.unit->currentIndex(), typed.constData(), &value, &why)) {
        guiLogPrintf("%s: not sent: %s\n", entity_->name, why.c_str());
        return;
    }
    // Once sent, the row is released, and the next tick shows the entity's actual value, which
    // need not have followed the command yet.
    pushUpdate(hookCommandCode(row.value), value, 0.0f);
    row.update->setEnabled(false);
    row.editing = false;
}

void THookEntWin::bt_PosClick()
{
    if (!entity_)
        return;
    float x = 0.0f;
    float y = 0.0f;
    std::string why;
    const QByteArray first = toLatin1(tf_PosX->text());
    const QByteArray second = toLatin1(tf_PosY->text());
    // On failure the function returns before touching button or flag, so the typed position can
    // still be corrected.
    if (!hookPositionToSend(cb_Pos->currentIndex(), first.constData(), second.constData(), &x, &y, &why)) {
        guiLogPrintf("%s: not sent: %s\n", entity_->name, why.c_str());
        return;
    }
    pickedX_ = x;
    pickedY_ = y;
    pushUpdate(EntCommandBlock::kPosition, x, y);
    bt_Pos->setEnabled(false);
    editingPosition_ = false;
}

void THookEntWin::bt_uPosClick()
{
    if (!isExternal()) {
        startFormPick(*this, kRequester);
    }
    // Disabled until the window is next shown, so a second pick cannot be started from here
    // meanwhile.
    bt_uPos->setEnabled(false);
}

// Takes the map's answer to bt_uPosClick. The point is in terrain coordinates, so without a
// terrain there is nothing to convert it with and the call has no effect.
void THookEntWin::positionPicked(float x, float y)
{
    TerrainRep* terrain = entity_ ? entity_->terrain() : nullptr;
    if (!terrain)
        return;
    const WCoord world = terrain->toWorld(x, y);
    pickedX_ = world.x;
    pickedY_ = world.y;
    // The pick ends before the button is armed, because a showing of the window runs resetEdits,
    // which would disable it again.
    endFormPick(*this);
    bt_Pos->setEnabled(true);
    // Has to be set before cb_PosClick, which reads the flag, shows the picked point and clears
    // it.
    positionPicked_ = true;
    cb_PosClick();
    tf_PosX->setFocus();
    tf_PosY->setFocus();
    // The entry of the field arms Update Position even where the window has no focus to give.
    positionEntered();
}

void THookEntWin::positionEntered()
{
    // The position of an externally controlled entity cannot be armed for sending.
    if (isExternal())
        return;
    editingPosition_ = true;
    bt_Pos->setEnabled(true);
}

void THookEntWin::cb_hideClick()
{
    if (entity_ && entity_->rec)
        entity_->rec->setShown(cb_hide->isChecked() ? 0 : 1);
}

void THookEntWin::cb_planClick()
{
    if (entity_ && entity_->plan)
        entity_->plan->alwaysDisplay = cb_plan->isChecked() ? 1 : 0;
}

void THookEntWin::cb_trackClick()
{
    if (!entity_)
        return;
    if (cb_track->isChecked()) {
        if (!entity_->track)
            entity_->track = new HTrackRep;
        entity_->track->on = 1;
        entity_->track->refresh = 1;
    } else if (HTrackRep* track = entity_->track) {
        track->on = 0;
        track->clear();
        track->refresh = 0;
    }
}

// Closing here, when the entity is gone or the simulation has stopped, also ends the ticks through
// closeEvent.
void THookEntWin::refresherTimer()
{
    if (entity_ && simulationActive())
        refresh(false);
    else
        close();
}

void THookEntWin::letGo()
{
    // The entity's pointer is cleared only if it names this window, so a link to another one
    // survives. A second call finds no entity and does nothing, which lets both closeForm and the
    // destructor call it.
    if (entity_ && entity_->hookWin == this)
        entity_->hookWin = nullptr;
    entity_ = nullptr;
}
