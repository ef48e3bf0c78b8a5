// The scenario dialog's reference time: date, time of day, clock flags, Julian date and the
// time-shift preview, which Cancel undoes.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "core/Format.h"
#include "core/LeadingDecimal.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/TScnProp.h"

namespace {

// Carries the reference date between the fields and the scenario's date record. fillTime and
// showDate read the record, storeTime writes it, and the enabling rules are gathered in
// cb_enableRefTimeClick. The slider previews a shift by changing the record at once: its first
// move keeps the start in savedTime and sets previewed, and restoreTime goes back to it. While
// busy is set, changes made by the preview itself are ignored. resetTime clears both flags and
// centres the slider.
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
constexpr long kOneDay = 86400;
// Also keeps the year within the 16 bits that storeTime casts it to.
constexpr int kHighestYear = 9999;
// Index of Minutes in kUnits, and so in the unit box, which is filled in the same order.
constexpr int kMinutes = 1;

// The units of the time shift: their length in seconds and the slider's reach.
struct ShiftUnit {
    const char* name;
    std::int64_t seconds;
    int reach;
};
// A month has a fixed length of 30.25 days, 30.25 * 86400 = 2613600 seconds, so shifting by one
// does not keep the day of the month. The reach holds in both directions: Hours runs from -12 to
// 12.
constexpr ShiftUnit kUnits[] = {
    {"Seconds", 1, 60}, {"Minutes", 60, 60}, {"Hours", 3600, 12}, {"Days", 86400, 31}, {"Months", 2613600, 12}};

QToolButton* toolButton(FormRows& rows, const char* name, const char* text)
{
    auto button = rows.hinted(rows.named(new QToolButton, name));
    button->setText(QString::fromLatin1(text));
    return button;
}

} // namespace

void TScnProp::buildTime(FormRows& rows, QGroupBox* group)
{
    auto grid = new QGridLayout(group);
    cb_enableRefTime = rows.captioned(new QCheckBox, "cb_enableRefTime");
    grid->addWidget(cb_enableRefTime, 0, 0);
    tf_year = rows.row(grid, "Label41", new QLineEdit, "tf_year");
    cb_month = rows.named(new QComboBox, "cb_month");
    for (const char* month : kMonths)
        cb_month->addItem(QString::fromLatin1(month));
    cb_day = rows.named(new QComboBox, "cb_day");
    for (int day = 1; day <= 31; ++day)
        cb_day->addItem(QString::number(day));
    grid->addWidget(cb_month, grid->rowCount() - 1, 2);
    grid->addWidget(cb_day, grid->rowCount() - 1, 3);
    tf_time = rows.hinted(rows.row(grid, "lb_time", new QLineEdit(QStringLiteral("00:00:00")), "tf_time"));
    // rows.row returns only the field, so its label is fetched from column 0 of the row just
    // added, to be enabled and disabled along with the field.
    lb_time = qobject_cast<QLabel*>(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget());
    bt_setDate = toolButton(rows, "bt_setDate", "*");
    grid->addWidget(bt_setDate, grid->rowCount() - 1, 2);
    const int clocks = grid->rowCount();
    cb_wallClock = rows.hinted(rows.captioned(new QCheckBox, "cb_wallClock"));
    cb_utcClock = rows.hinted(rows.captioned(new QCheckBox, "cb_utcClock"));
    cb_startAtTime = rows.hinted(rows.captioned(new QCheckBox, "cb_startAtTime"));
    grid->addWidget(cb_wallClock, clocks, 0);
    grid->addWidget(cb_utcClock, clocks, 1);
    grid->addWidget(cb_startAtTime, clocks, 2, 1, 2);
    tf_timeOffValue = rows.row(grid, "lb_timeOffValue", new QLineEdit, "tf_timeOffValue");
    lb_timeOffValue = qobject_cast<QLabel*>(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget());
    cb_timeOffUnit = rows.named(new QComboBox, "cb_timeOffUnit");
    for (const ShiftUnit& unit : kUnits)
        cb_timeOffUnit->addItem(QString::fromLatin1(unit.name));
    grid->addWidget(cb_timeOffUnit, grid->rowCount() - 1, 2);
    tb_timeOffScale = rows.named(new QSlider(Qt::Horizontal), "tb_timeOffScale");
    grid->addWidget(tb_timeOffScale, grid->rowCount(), 0, 1, 4);
    tf_julian = rows.row(grid, "lb_julian", new QLineEdit, "tf_julian");
    lb_julian = qobject_cast<QLabel*>(grid->itemAtPosition(grid->rowCount() - 1, 0)->widget());
    bt_setJulian = toolButton(rows, "bt_setJulian", "=");
    bt_setJulian->setEnabled(false);
    grid->addWidget(bt_setJulian, grid->rowCount() - 1, 2);

    // clicked is used instead of toggled, so the setChecked calls in fillTime do not run these
    // handlers and write to the record.
    connect(cb_enableRefTime, &QCheckBox::clicked, this, &TScnProp::cb_enableRefTimeClick);
    connect(cb_wallClock, &QCheckBox::clicked, this, [this] { cb_wallClockClick(true); });
    connect(cb_utcClock, &QCheckBox::clicked, this, &TScnProp::cb_utcClockClick);
    connect(bt_setDate, &QToolButton::clicked, this, &TScnProp::bt_setDateClick);
    connect(bt_setJulian, &QToolButton::clicked, this, &TScnProp::bt_setJulianClick);
    // textEdited reports typing only; the setText in fillTime therefore does not enable the
    // button.
    connect(tf_julian, &QLineEdit::textEdited, this, [this] { bt_setJulian->setEnabled(true); });
    // textChanged fires for setText as well, so showDate also reaches tf_timeChange. That is
    // harmless because the slot does no more than centre the slider.
    connect(tf_time, &QLineEdit::textChanged, this, &TScnProp::tf_timeChange);
    connect(tf_timeOffValue, &QLineEdit::textChanged, this, &TScnProp::tf_timeChange);
    for (QComboBox* date : {cb_month, cb_day})
        connect(date, &QComboBox::activated, this, &TScnProp::tf_timeChange);
    connect(cb_timeOffUnit, &QComboBox::activated, this, &TScnProp::cb_timeOffUnitChange);
    connect(tb_timeOffScale, &QSlider::valueChanged, this, &TScnProp::tb_timeOffScaleChange);
}

void TScnProp::fillTime()
{
    const ScnDate& date = scenario_->date;
    tf_julian->setText(fromLatin1(doubleToStr(date.julian(), 5)));
    showDate();
    cb_wallClock->setChecked(date.wallClock() != 0);
    cb_utcClock->setChecked(date.utc() != 0);
    cb_startAtTime->setChecked(date.startAtTime() != 0);
    cb_enableRefTime->setChecked(date.enabled() != 0);
    // False only brings the enabled states up to date; the record is not written and the clock is
    // not read.
    cb_wallClockClick(false);
}

void TScnProp::showDate()
{
    const ScnDate& date = scenario_->date;
    tf_time->setText(fromLatin1(timeToText(date.hour(), date.minute(), date.seconds())));
    // Year 0 stands for no year and is shown as an empty field.
    tf_year->setText(date.year() == 0 ? QString() : QString::number(date.year()));
    // Months and days count from 1 and the boxes from 0, so March, 3, is item 2. A stored 0 gives
    // -1, no selection, which storeTime turns back into 0.
    cb_month->setCurrentIndex(date.month() - 1);
    cb_day->setCurrentIndex(date.day() - 1);
}

bool TScnProp::yearAccepted()
{
    const int year = leadingDecimal(toLatin1(tf_year->text()).constData());
    // 0 passes because it means no year. The test must come before storeTime, where a year such as
    // 70000 would wrap to 4464 in 16 bits.
    if (year >= 0 && year <= kHighestYear)
        return true;
    TWarningDlg::ShowWarning("Warning", "The year must lie between 1 and 9999!", 1);
    if (isBound())
        tf_year->setText(scenario_->date.year() == 0 ? QString() : QString::number(scenario_->date.year()));
    return false;
}

// Callers check the year with yearAccepted first, as it is cast here without a test.
void TScnProp::storeTime()
{
    ScnDate& date = scenario_->date;
    short hour = 0;
    short minute = 0;
    float seconds = 0.0f;
    parseTime(toLatin1(tf_time->text()).constData(), hour, minute, seconds);
    date.setHour(hour);
    date.setMinute(minute);
    date.setSeconds(seconds);
    date.setDay(static_cast<std::int16_t>(cb_day->currentIndex() + 1));
    date.setMonth(static_cast<std::int16_t>(cb_month->currentIndex() + 1));
    date.setYear(static_cast<std::int16_t>(leadingDecimal(toLatin1(tf_year->text()).constData())));
    date.setWallClock(cb_wallClock->isChecked() ? 1 : 0);
    date.setUtc(cb_utcClock->isChecked() ? 1 : 0);
    date.setStartAtTime(cb_startAtTime->isChecked() ? 1 : 0);
    date.setEnabled(cb_enableRefTime->isChecked() ? 1 : 0);
    scenario_->fillDate(scenario_->currentTimeValue());
}

void TScnProp::cb_enableRefTimeClick()
{
    if (!isBound())
        return;
    const bool enabled = cb_enableRefTime->isChecked();
    const bool wall = cb_wallClock->isChecked();
    // The date can be typed only when it is enabled and does not follow the wall clock.
    for (QWidget* control : std::initializer_list<QWidget*>{lb_time, tf_time, lb_julian, tf_julian, cb_day, cb_month,
                                                             tf_year})
        control->setEnabled(enabled && !wall);
    for (QWidget* control : std::initializer_list<QWidget*>{cb_startAtTime, cb_wallClock, bt_setDate})
        control->setEnabled(enabled);
    // The UTC choice matters only for the wall clock, so it needs both boxes.
    cb_utcClock->setEnabled(enabled && wall);
    const ScnDate& date = scenario_->date;
    // Read from the record and not from the check box, so ticking the box alone does not open the
    // shift controls while the record is still disabled.
    workingTime = date.enabled() ? date.timeValue() : 0;
    // Shifting needs a time more than a day away from zero: 90000 seconds opens the controls,
    // 86400 does not. The absolute value admits dates before 1970, which are negative.
    const bool offset = enabled && !wall && std::llabs(static_cast<long long>(workingTime)) > kOneDay;
    for (QWidget* control : std::initializer_list<QWidget*>{lb_timeOffValue, tf_timeOffValue, cb_timeOffUnit,
                                                             tb_timeOffScale})
        control->setEnabled(offset);
    tf_timeChange();
}

void TScnProp::cb_wallClockClick(bool byUser)
{
    if (!isBound())
        return;
    if (byUser) {
        scenario_->date.setWallClock(cb_wallClock->isChecked() ? 1 : 0);
        cb_utcClock->setEnabled(cb_wallClock->isChecked());
        // Turning the wall clock on takes the present time over at once; turning it off leaves the
        // date as it stands.
        if (cb_wallClock->isChecked())
            bt_setDateClick();
    }
    cb_enableRefTimeClick();
}

void TScnProp::cb_utcClockClick()
{
    if (!isBound())
        return;
    // The flag is stored before the date is filled from the clock again, so that the new setting
    // is in place for it.
    scenario_->date.setUtc(cb_utcClock->isChecked() ? 1 : 0);
    bt_setDateClick();
}

// Writes the present time to the record straight away, without waiting for Apply, and then shows
// it.
void TScnProp::bt_setDateClick()
{
    if (!isBound())
        return;
    scenario_->fillDate(std::time(nullptr));
    scenario_->updateTime();
    showDate();
    tf_timeChange();
}

void TScnProp::bt_setJulianClick()
{
    if (!isBound())
        return;
    // On refusal the typed text and the enabled button stay, so the value can be corrected.
    if (!scenario_->setFromJulian(std::atof(toLatin1(tf_julian->text()).constData()))) {
        TWarningDlg::ShowWarning("Warning", "The Julian date must lie within the years 1 to 9999!", 1);
        return;
    }
    fillTime();
    followDate();
    bt_setJulian->setEnabled(false);
}

void TScnProp::followDate()
{
    scenario_->endDrag();
    if (TerrainRep* terrain = scenario_->terrain.get())
        terrain->drawEarth(1116, programPreferences());
    computeOrbits();
    // The repaint comes last so that the views show the new orbits.
    repaintViews();
}

void TScnProp::tf_timeChange()
{
    // During a preview the slider must keep its position, since it expresses the shift being
    // shown.
    if (busy || previewed)
        return;
    // Without the blocker, setting the slider to 0 would reach tb_timeOffScaleChange and start a
    // preview.
    const QSignalBlocker quiet(tb_timeOffScale);
    tb_timeOffScale->setValue(0);
}

void TScnProp::cb_timeOffUnitChange()
{
    const int unit = cb_timeOffUnit->currentIndex();
    if (unit >= 0) {
        // A narrower range can clamp the slider's value and emit valueChanged, which would shift
        // the date.
        const QSignalBlocker quiet(tb_timeOffScale);
        tb_timeOffScale->setRange(-kUnits[unit].reach, kUnits[unit].reach);
    }
    tf_timeChange();
}

void TScnProp::tb_timeOffScaleChange()
{
    if (!isBound() || busy)
        return;
    // Only the first move of a preview stores the fields, so savedTime is the date as typed. A
    // refused year stops here and leaves the record unchanged.
    if (!previewed) {
        if (!yearAccepted())
            return;
        storeTime();
        savedTime = scenario_->date.timeValue();
        previewed = true;
    }
    const int unit = cb_timeOffUnit->currentIndex();
    const std::int64_t length = unit >= 0 ? kUnits[unit].seconds : 0;
    // Counted from savedTime, so moves do not add up: with 2 Hours, slider -3 gives -21600
    // seconds, and moving on to -1 gives -7200 from the same start. The 64-bit cast matters, as 31
    // * 1000 days is 2678400000 seconds, more than an int holds.
    workingTime = savedTime + static_cast<std::int64_t>(tb_timeOffScale->value()) *
                                  leadingDecimal(toLatin1(tf_timeOffValue->text()).constData()) * length;
    busy = true;
    scenario_->fillDate(workingTime);
    scenario_->updateTime();
    fillTime();
    followDate();
    busy = false;
}

void TScnProp::resetTime()
{
    // Both flags must be cleared first, or tf_timeChange would return early and leave the slider
    // off centre.
    busy = false;
    previewed = false;
    tf_timeOffValue->setText(QStringLiteral("1"));
    cb_timeOffUnit->setCurrentIndex(kMinutes);
    // Called by hand because setCurrentIndex does not emit activated; it sets the range to -60 to
    // 60 and centres the slider.
    cb_timeOffUnitChange();
}

void TScnProp::restoreTime()
{
    // Without a preview there is no saved time, and savedTime must not be used.
    if (!previewed || !isBound())
        return;
    scenario_->fillDate(savedTime);
    scenario_->updateTime();
    fillTime();
    scenario_->endDrag();
    computeOrbits();
    previewed = false;
}
