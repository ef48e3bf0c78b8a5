/*
 * Shows a delay in seconds as editable text and turns it back into seconds. fill sets the
 * controls, the arrows rewrite the text alone, and store reads the result. store does not test the
 * text, so check has to succeed first: a text that cannot be read gives a negative number of
 * seconds.
 */
#include "editors/behaviour/forms/TriggerDelayBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "editors/behaviour/TimeCheck.h"

TriggerDelayBox::TriggerDelayBox(FormRows& rows, QWidget* parent, bool arrows)
{
    box = rows.group("GroupBox1", parent);
    auto grid = new QGridLayout(box);
    tf_TriggerDelay = rows.named(new QLineEdit(box), "tf_TriggerDelay");
    tf_TriggerDelay->setText(QStringLiteral("00:00:00"));
    grid->addWidget(tf_TriggerDelay, 0, 0);
    if (arrows) {
        ud_TriggerDelay = rows.named(new QWidget(box), "ud_TriggerDelay");
        auto column = new QVBoxLayout(ud_TriggerDelay);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (const auto& [arrow, by] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
            auto button = new QToolButton(ud_TriggerDelay);
            button->setObjectName(by > 0 ? QStringLiteral("ud_TriggerDelayUp") : QStringLiteral("ud_TriggerDelayDown"));
            button->setArrowType(arrow);
            column->addWidget(button);
            // This class is not a QObject, so the text field is the context and the connection
            // ends with it. The lambda keeps this, so the object must stay at its address while
            // the arrows can be clicked. by is copied under its own name because it is a
            // structured binding.
            QObject::connect(button, &QToolButton::clicked, tf_TriggerDelay, [this, by = by] { step(by); });
        }
        grid->addWidget(ud_TriggerDelay, 0, 1);
    }
    cb_AbsoluteTime = rows.captioned(new QCheckBox(box), "cb_AbsoluteTime");
    grid->addWidget(cb_AbsoluteTime, 1, 0, 1, 2);
}

void TriggerDelayBox::fill(int32_t delay, int32_t timeMode)
{
    tf_TriggerDelay->setText(fromLatin1(delayText(delay).c_str()));
    // Any mode other than 1 shows as unchecked, and store then writes it as 2.
    cb_AbsoluteTime->setChecked(timeMode == 1);
    cb_AbsoluteTime->setEnabled(true);
}

bool TriggerDelayBox::check() const
{
    if (delayTextSeconds(toLatin1(tf_TriggerDelay->text()).constData()) >= 0)
        return true;
    TErrorDlg::ShowError("Time", "Wrong time format!", 1);
    return false;
}

void TriggerDelayBox::store(int32_t& delay, int32_t& timeMode) const
{
    timeMode = cb_AbsoluteTime->isChecked() ? 1 : 2;
    delay = delayTextSeconds(toLatin1(tf_TriggerDelay->text()).constData());
}

void TriggerDelayBox::step(int by)
{
    tf_TriggerDelay->setText(fromLatin1(steppedDelay(toLatin1(tf_TriggerDelay->text()).constData(), by).c_str()));
}
