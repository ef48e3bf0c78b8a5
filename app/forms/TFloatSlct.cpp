/*
 * Edits a caller's float through a track bar that holds whole steps. select stores the pointer and
 * the scale, places the bar with its signals blocked and enters the modal run. From then on each
 * move runs tb_scaleChange, which divides the position by the scale, writes the float, updates the
 * text and calls the repaint callback. Nothing is held back for closing, so leaving the dialog
 * undoes nothing.
 */
#include "app/forms/TFloatSlct.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "core/forms/FormRows.h"
#include "core/forms/ModalRunner.h"

namespace {

// A product of single-precision values, computed in double and truncated toward zero: 0.7 x 10
// gives 6, as 0.7 is just below its decimal value.
int steps(float value, float scale)
{
    return static_cast<int>(static_cast<double>(value) * static_cast<double>(scale));
}

} // namespace

TFloatSlct::TFloatSlct(std::function<void()> repaint, QWidget* parent) : QDialog(parent), repaint_(std::move(repaint))
{
    FormRows rows(this, "FloatSlct");
    tb_scale = rows.named(new QSlider(Qt::Horizontal, this), "tb_scale");
    tf_value = rows.named(new QLineEdit(this), "tf_value");
    tf_value->setReadOnly(true);
    bt_reset = rows.captioned(new QPushButton(this), "bt_reset");
    bt_close = rows.captioned(new QPushButton(this), "bt_close");
    connect(tb_scale, &QSlider::valueChanged, this, &TFloatSlct::tb_scaleChange);
    connect(bt_reset, &QPushButton::clicked, this, &TFloatSlct::bt_resetClick);
    connect(bt_close, &QPushButton::clicked, this, &TFloatSlct::bt_closeClick);
    auto* grid = new QGridLayout(this);
    grid->addWidget(tb_scale, 0, 0, 1, 3);
    grid->addWidget(tf_value, 1, 0);
    grid->addWidget(bt_reset, 1, 1);
    grid->addWidget(bt_close, 1, 2);
    setMinimumSize(345, 115);
    setMaximumSize(419, 140);
    resize(345, 115);
}

bool TFloatSlct::select(float* edited, float value, float stepsPerUnit, float maximum, float minimum)
{
    if (stepsPerUnit <= 0.0f)
        return false;
    target = edited;
    scale = stepsPerUnit;
    {
        // Without the blocker, setRange and setValue would run tb_scaleChange and write a
        // truncated value before the user moves anything: 0.7 at scale 10 would become 6 / 10 =
        // 0.6.
        const QSignalBlocker quiet(tb_scale);
        tb_scale->setRange(steps(minimum, scale), steps(maximum, scale));
        tb_scale->setValue(steps(value, scale));
    }
    showValue(value);
    runModal(*this);
    return true;
}

void TFloatSlct::tb_scaleChange(int position)
{
    const float value = static_cast<float>(position) / scale;
    if (target)
        *target = value;
    showValue(value);
    if (repaint_)
        repaint_();
}

void TFloatSlct::bt_resetClick()
{
    {
        const QSignalBlocker quiet(tb_scale);
        // setValue emits nothing when the position is unchanged, so the handler is called directly
        // below; a float of 1.05 at scale 10 already sits at position 10 and still becomes 1.
        tb_scale->setValue(static_cast<int>(scale));
    }
    tb_scaleChange(tb_scale->value());
}

void TFloatSlct::bt_closeClick()
{
    if (repaint_)
        repaint_();
    accept();
}

void TFloatSlct::showValue(float value)
{
    // Seven significant digits hide the float's rounding: 0.7f widened to double shows as 0.7.
    tf_value->setText(QString::number(static_cast<double>(value), 'g', 7));
}
