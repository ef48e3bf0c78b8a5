/*
 * Lets the user set the vertical stretch of the current scenario with a slider. Showing or
 * activating the window copies the terrain's stretch to the bar and the text, while moving the bar
 * writes a new stretch to the scenario and repaints. The two directions are kept apart by
 * placeBar(), which moves the bar without triggering a write.
 */
#include "map/forms/TVScaleSlct.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cstdio>

#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr const char* kSection = "VScaleSlct";
constexpr int kLeftEnd = -10;
constexpr int kRightEnd = 200;
constexpr int kHelpContext = 214;
constexpr int kViewChanged = 1116;

QString stretchText(float stretch)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", stretch);
    return fromLatin1(text);
}

} // namespace

TVScaleSlct::TVScaleSlct(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, kSection);
    lb_less = rows.label("lb_less", this);
    tb_Vstretch = rows.named(new QSlider(Qt::Horizontal, this), "tb_Vstretch");
    tb_Vstretch->setRange(kLeftEnd, kRightEnd);
    tb_Vstretch->setTickInterval(2);
    tb_Vstretch->setTickPosition(QSlider::TicksBelow);
    lb_more = rows.label("lb_more", this);
    tf_Vstretch = rows.named(new QLineEdit(this), "tf_Vstretch");
    tf_Vstretch->setReadOnly(true);
    bt_Vreset = rows.captioned(new QPushButton(this), "bt_Vreset");
    bt_close = rows.captioned(new QPushButton(this), "bt_close");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    // Dialog buttons are auto-default otherwise, and Enter could then press one of them.
    for (QPushButton* button : {bt_Vreset, bt_close, bt_help})
        button->setAutoDefault(false);

    auto bar = new QHBoxLayout;
    bar->addWidget(lb_less);
    bar->addWidget(tb_Vstretch, 1);
    bar->addWidget(lb_more);
    auto buttons = new QHBoxLayout;
    buttons->addWidget(tf_Vstretch);
    buttons->addStretch();
    buttons->addWidget(bt_Vreset);
    buttons->addWidget(bt_close);
    buttons->addWidget(bt_help);
    auto layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(buttons);

    connect(tb_Vstretch, &QSlider::valueChanged, this, [this] { tb_VstretchChange(tb_Vstretch); });
    connect(bt_Vreset, &QPushButton::clicked, this, &TVScaleSlct::bt_VresetClick);
    connect(bt_close, &QPushButton::clicked, this, &QDialog::close);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
}

// Two straight lines that meet at 1.0 in position 0. The left end gives (-5 + 10) / 10 = 0.5, the
// right end (200 + 3800) / 200 = 20, and position 100 gives 10.5.
float TVScaleSlct::stretchAt(int position)
{
    if (position < 0)
        return (0.5f * position - kLeftEnd) / (0.0f - kLeftEnd);
    if (position > 0)
        return (kRightEnd + 19.0f * position) / kRightEnd;
    return 1.0f;
}

// The inverse of stretchAt(), cut toward zero to a whole position: 0.75 gives -5, and 2.0 gives
// 10.5, cut to 10. A stretch below 0.5 falls left of the bar's range, and the slider holds it at
// its end.
int TVScaleSlct::positionOf(float stretch)
{
    if (stretch < 1.0f)
        return static_cast<int>(2.0f * kLeftEnd * (1.0f - stretch));
    if (stretch > 1.0f)
        return static_cast<int>(kRightEnd * (stretch - 1.0f) / 19.0f);
    return 0;
}

bool TVScaleSlct::event(QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        OnActivate();
    return QDialog::event(event);
}

void TVScaleSlct::OnActivate()
{
    const ScnRep* scenario = currentScenario;
    const TerrainRep* terrain = scenario ? scenario->terrain.get() : nullptr;
    const float stretch = terrain ? terrain->verticalScale : 1.0f;
    tf_Vstretch->setText(stretchText(stretch));
    placeBar(positionOf(stretch));
}

void TVScaleSlct::placeBar(int position)
{
    // With signals on, the rounded position would be written back: a terrain at 2.0 puts the bar
    // at 10, which stands for 1.95.
    const QSignalBlocker quiet(tb_Vstretch);
    tb_Vstretch->setValue(position);
}

void TVScaleSlct::tb_VstretchChange(QObject* sender)
{
    const float stretch = stretchAt(tb_Vstretch->value());
    tf_Vstretch->setText(stretchText(stretch));
    if (ScnRep* scenario = currentScenario) {
        scenario->setVerticalScale(stretch);
        scenario->reproject(kViewChanged);
    }
    // A null sender marks the call from bt_VresetClick(), which repaints by itself.
    if (sender && MainApp)
        MainApp->repaintAll();
}

void TVScaleSlct::bt_VresetClick()
{
    placeBar(0);
    // Called directly because the bar may already be at 0, as with a stretch of 1.05, and would
    // then report no change; the scenario is still set to exactly 1.0.
    tb_VstretchChange(nullptr);
    if (MainApp)
        MainApp->repaintAll();
}
