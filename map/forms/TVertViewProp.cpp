/*
 * Edits the altitude range of the map drawing's scale panel and the ground sampling of the current
 * scenario's terrain. Both objects are looked up again for each action, and either may be absent,
 * in which case its part is skipped. The edit fields hold the pending values: activation
 * overwrites them from the model, and applying parses them back into it. The step buttons first
 * keep the two bounds in order, then apply and repaint, while closing applies nothing and ends the
 * line of sight.
 */
#include "map/forms/TVertViewProp.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <cstring>

#include "core/Str.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/UpDown.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "map/Draw.h"
#include "model/scenario/ScnRep.h"
#include "plugins/Plugin.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"

namespace {

constexpr const char* kSection = "VertViewProp";
constexpr int kHelpContext = 4348;
constexpr int kAltitudeStep = 100;
// The ScenDraw modes that end the line of sight.
constexpr int kSightEnding = 19;
constexpr int kSightEnded = 20;

AltitudePanel* scalePanel()
{
    Draw* draw = MainApp ? MainApp->mainDrawing() : nullptr;
    return draw ? &draw->scalePanel : nullptr;
}

TerrainRep* currentTerrain()
{
    ScnRep* scenario = currentScenario;
    return scenario ? scenario->terrain.get() : nullptr;
}

// The shortest text that reads back as the same value.
QString altitudeText(float value)
{
    char text[32];
    // to_chars writes no terminator, so the last byte of the buffer is held back for the one added
    // below.
    const auto written = std::to_chars(text, text + sizeof text - 1, value);
    *written.ptr = '\0';
    return fromLatin1(text);
}

// The decimal number the field's text starts with (blanks skipped, a sign allowed); 0 when it
// starts with none.
float leadingNumber(const QLineEdit* field)
{
    const QByteArray text = toLatin1(field->text()).trimmed();
    const char* start = text.constData();
    const char* end = start + text.size();
    // from_chars takes a minus sign but no plus, so a plus is stepped over here: "+250" reads as
    // 250.
    if (start != end && *start == '+')
        ++start;
    float value = 0.0f;
    const auto read = std::from_chars(start, end, value, std::chars_format::fixed);
    // Text after the number is ignored, so "1200 m" gives 1200. An empty field or a value out of
    // range comes back as an error, and "inf" or "nan" parses but is not finite; these all give 0.
    return read.ec == std::errc() && std::isfinite(value) ? value : 0.0f;
}

} // namespace

TVertViewProp::TVertViewProp(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    FormRows rows(this, kSection);
    auto fields = new QGridLayout;
    maxalt = rows.row(fields, "lb_maxalt", new QLineEdit(this), "maxalt");
    bt_ud_max = rows.named(new UpDown(maxalt, 0, 10000, kAltitudeStep, this), "bt_ud_max");
    // The buttons go into column 2 of the grid's last row, so this must run before the next row is
    // added.
    fields->addWidget(bt_ud_max, fields->rowCount() - 1, 2);
    minalt = rows.row(fields, "lb_minalt", new QLineEdit(this), "minalt");
    bt_up_min = rows.named(new UpDown(minalt, -2000, 10000, kAltitudeStep, this), "bt_up_min");
    fields->addWidget(bt_up_min, fields->rowCount() - 1, 2);
    curalt = rows.row(fields, "lb_curalt", new QLineEdit(this), "curalt");
    sample = rows.row(fields, "lb_sample", new QLineEdit(this), "sample");
    // The rows were given only the names of their labels, so the label pointers are looked up by
    // object name once the rows exist.
    auto label = [this](const char* name) { return findChild<QLabel*>(fromLatin1(name)); };
    lb_maxalt = label("lb_maxalt");
    lb_minalt = label("lb_minalt");
    lb_curalt = label("lb_curalt");
    lb_sample = label("lb_sample");
    cb_profile = rows.check(fields, "cb_profile");
    bt_apply = rows.captioned(new QPushButton(this), "bt_apply");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    // Push buttons in a dialog are auto-default, and Enter in an edit field would press one of
    // them; switched off, Enter neither applies nor closes.
    for (QPushButton* button : {bt_apply, bt_cancel, bt_help})
        button->setAutoDefault(false);

    auto buttons = new QHBoxLayout;
    buttons->addWidget(bt_help);
    buttons->addStretch();
    buttons->addWidget(bt_apply);
    buttons->addWidget(bt_cancel);
    auto layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(bt_ud_max, &UpDown::stepped, this, &TVertViewProp::bt_ud_maxClick);
    connect(bt_up_min, &UpDown::stepped, this, &TVertViewProp::bt_up_minClick);
    connect(cb_profile, &QCheckBox::clicked, this, &TVertViewProp::cb_profileClick);
    connect(bt_apply, &QPushButton::clicked, this, &TVertViewProp::bt_applyClick);
    connect(bt_cancel, &QPushButton::clicked, this, &TVertViewProp::bt_cancelClick);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
}

bool TVertViewProp::event(QEvent* event)
{
    // Text typed but not applied is replaced by the model's values when the window is activated
    // again. The event still goes on to QDialog.
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        onActivate();
    return QDialog::event(event);
}

void TVertViewProp::onActivate()
{
    if (const AltitudePanel* panel = scalePanel()) {
        minalt->setText(altitudeText(panel->minAltitude));
        maxalt->setText(altitudeText(panel->maxAltitude));
        curalt->setText(altitudeText(panel->altitude));
    }
    if (const TerrainRep* terrain = currentTerrain())
        sample->setText(fromLatin1(doubleToStr(terrain->groundSampling, 1)));
}

void TVertViewProp::bt_applyClick()
{
    // An emptied field is stored as 0. Nothing is repainted here; the step handlers do that
    // themselves after calling this.
    if (AltitudePanel* panel = scalePanel()) {
        panel->minAltitude = leadingNumber(minalt);
        panel->maxAltitude = leadingNumber(maxalt);
        panel->altitude = leadingNumber(curalt);
    }
    if (TerrainRep* terrain = currentTerrain())
        terrain->groundSampling = leadingNumber(sample);
}

void TVertViewProp::bt_ud_maxClick()
{
    // A maximum below the minimum is raised to it: with a minimum of 500, a maximum of 400 becomes
    // 500.
    const float lowest = leadingNumber(minalt);
    if (leadingNumber(maxalt) < lowest)
        maxalt->setText(QString::number(static_cast<int>(lowest)));
    // The panel must hold the new values before the repaint.
    bt_applyClick();
    if (MainApp)
        MainApp->repaintAll();
}

void TVertViewProp::bt_up_minClick()
{
    // The mirror case: with a maximum of 500, a minimum of 600 is brought back to 500.
    const float highest = leadingNumber(maxalt);
    if (leadingNumber(minalt) > highest)
        minalt->setText(QString::number(static_cast<int>(highest)));
    bt_applyClick();
    if (MainApp)
        MainApp->repaintAll();
}

void TVertViewProp::cb_profileClick()
{
    // The box's checked state is not read: a click either way takes over the terrain's own extent.
    // Without a terrain, a panel or an extent the panel keeps its range, but the fields are
    // refilled from it all the same.
    const TerrainRep* terrain = currentTerrain();
    AltitudePanel* panel = scalePanel();
    float lowest = 0.0f;
    float highest = 0.0f;
    if (terrain && panel && terrain->altitudeExtent(lowest, highest)) {
        panel->minAltitude = lowest;
        panel->maxAltitude = highest;
    }
    onActivate();
}

void TVertViewProp::bt_cancelClick()
{
    workspace.mapMouseMode = 0;
    Draw* draw = MainApp ? MainApp->mainDrawing() : nullptr;
    ScnRep* scenario = currentScenario;
    const Plugin& plugins = database().plugins;
    // The two modes go out in this order, ending and then ended, and draw or scenario may be null
    // in both calls.
    plugins.call(Plugin::kScenDraw, draw, scenario, kSightEnding);
    plugins.call(Plugin::kScenDraw, draw, scenario, kSightEnded);
    if (draw)
        draw->profilePanel.shown = 0;
    // The hook is optional, and calling an empty std::function would throw.
    if (releaseSightTools)
        releaseSightTools();
    close();
}
