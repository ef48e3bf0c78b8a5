/*
 * Shows three sliders for the hill shading and passes each movement straight to a HillshadeEditor,
 * so there is nothing left to confirm and the close button merely closes. Values flow back through
 * showSliders, which runs at construction, on each activation and after a reset, with the signals
 * blocked so that showing a value does not store it again.
 */
#include "editors/terrain/forms/THillshadeProp.h"

#include <QEvent>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/forms/FormRows.h"
#include "database/MainHooks.h"

namespace {

constexpr const char* kSection = "HillshadeProp";
// Each slider gives whole positions from 0 to 200, and a tick every 2 positions divides the track
// into 100 steps. QSlider clamps values outside the range.
constexpr int kSliderMax = 200;
constexpr int kTick = 2;

// A group of a slider between its two end labels.
QSlider* sliderGroup(FormRows& rows, QVBoxLayout* page, const char* group, const char* low, const char* high,
                     const char* name)
{
    // The layout was created on the page widget, so its parentWidget() is that page and the group
    // box becomes the page's child.
    QGroupBox* box = rows.group(group, page->parentWidget());
    auto grid = new QGridLayout(box);
    auto slider = rows.named(new QSlider(Qt::Horizontal, box), name);
    slider->setRange(0, kSliderMax);
    slider->setTickInterval(kTick);
    slider->setTickPosition(QSlider::TicksBelow);
    grid->addWidget(slider, 0, 0, 1, 2);
    grid->addWidget(rows.label(low, box), 1, 0, Qt::AlignLeft);
    grid->addWidget(rows.label(high, box), 1, 1, Qt::AlignRight);
    page->addWidget(box);
    return slider;
}

} // namespace

THillshadeProp::THillshadeProp(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    FormRows rows(this, kSection);
    auto pages = rows.named(new QTabWidget(this), "PageControl1");
    auto page = new QVBoxLayout(rows.page(pages, "TabSheet1"));
    tb_bright = sliderGroup(rows, page, "cb_brightness", "Label3", "Label4", "tb_bright");
    tb_position = sliderGroup(rows, page, "cb_position", "Label1", "Label2", "tb_position");
    tb_altitude = sliderGroup(rows, page, "cb_altitude", "Label5", "Label6", "tb_altitude");
    bt_close = rows.captioned(new QPushButton(this), "bt_close");
    bt_reset = rows.captioned(new QPushButton(this), "bt_reset");
    // With auto-default off here, Return falls to the close button and cannot reset the shading by
    // accident.
    bt_reset->setAutoDefault(false);
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_close);
    buttons->addWidget(bt_reset);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    // The sliders get their first values before the connections are made, so building the form
    // sends nothing to the editor.
    showSliders();

    connect(tb_bright, &QSlider::valueChanged, this, [this](int position) { editor_.brightChanged(position); });
    connect(tb_position, &QSlider::valueChanged, this, [this](int position) { editor_.positionChanged(position); });
    connect(tb_altitude, &QSlider::valueChanged, this, [this](int position) { editor_.altitudeChanged(position); });
    connect(bt_reset, &QPushButton::clicked, this, &THillshadeProp::bt_resetClick);
    connect(bt_close, &QPushButton::clicked, this, &QDialog::accept);
}

void THillshadeProp::showSliders()
{
    // All three blockers last to the end of the function. Without them setValue would call
    // brightChanged, positionChanged or altitudeChanged, and merely showing the state would count
    // as an edit.
    const QSignalBlocker bright(tb_bright);
    const QSignalBlocker position(tb_position);
    const QSignalBlocker altitude(tb_altitude);
    tb_bright->setValue(editor_.bright);
    tb_position->setValue(editor_.sunPosition);
    tb_altitude->setValue(editor_.sunAltitude);
}

void THillshadeProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres on the main window only when the program shows the form; a spontaneous event, such
    // as a restore, leaves it where the user put it.
    if (auto* main = dynamic_cast<QWidget*>(MainApp); main && !event->spontaneous())
        move(main->geometry().center() - rect().center());
    activation_.shown();
    OnActivate();
}

void THillshadeProp::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (activation_.changed(*this, *event))
        OnActivate();
}

// The editor refreshes its values first and the sliders follow; in the other order they would show
// the state from before the activation.
void THillshadeProp::OnActivate()
{
    editor_.activate();
    showSliders();
}

void THillshadeProp::bt_resetClick()
{
    // The reset changes only the editor's values, so the sliders have to be brought into line
    // afterwards.
    editor_.reset();
    showSliders();
}
