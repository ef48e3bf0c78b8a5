/*
 * Puts two small auto-repeating arrow buttons beside a line edit; each click reads the edit's text
 * anew, so whatever was typed since the last step counts.
 */
#include "core/forms/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

UpDown::UpDown(QLineEdit* associate, int min, int max, int increment, QWidget* parent)
    : QWidget(parent), associate_(associate), min_(min), max_(max), increment_(increment)
{
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [arrow, steps] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        // The buttons take no focus, so clicking them leaves the cursor in the edit.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedHeight(11);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, steps = steps] { stepBy(steps); });
    }
}

void UpDown::stepBy(int steps)
{
    const QByteArray text = associate_->text().toLatin1();
    const long current = std::strtol(text.constData(), nullptr, 10);
    // The inner clamp brings a typed number into the range before the step: with a range of 0 to
    // 10 and an increment of 1, stepping down from 50 gives 9, not 10.
    const long next = std::clamp<long>(std::clamp<long>(current, min_, max_) + long(steps) * increment_, min_, max_);
    associate_->setText(QString::number(next));
    emit stepped();
}
