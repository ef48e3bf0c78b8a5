/*
 * Ties the "Cycle at" box, the rate combo and the "Fixed Hz" box to one bound CycleRate. fill()
 * sets the boxes from the rate and runs their click handlers, which enable the controls and
 * rebuild the combo. A change of the combo's text goes into the rate at once, and store() writes
 * the flags and that text again. Without a bound rate, fill() and store() do nothing.
 */
#include "editors/behaviour/forms/RateControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>

#include "core/RateTexts.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/CycleRate.h"

RateControls::RateControls(FormRows& rows, QWidget* parent, const Names& names) : QObject(parent)
{
    if (names.runAt)
        cb_RunAt = rows.captioned(new QCheckBox(parent), names.runAt);
    cb_Freq = rows.named(new QComboBox(parent), names.freq);
    cb_Freq->setEditable(true);
    cb_fixedFreq = rows.hinted(rows.captioned(new QCheckBox(parent), names.fixedFreq));
    if (cb_RunAt)
        connect(cb_RunAt, &QCheckBox::clicked, this, &RateControls::cb_RunAtClick);
    connect(cb_fixedFreq, &QCheckBox::clicked, this, &RateControls::cb_fixedFreqClick);
    connect(cb_Freq, &QComboBox::currentTextChanged, this, &RateControls::cb_FreqChange);
}

void RateControls::setDesignItems(const QStringList& items)
{
    // Unblocked, clear() and addItems() would change the combo's text and so overwrite the bound
    // rate.
    const QSignalBlocker quiet(cb_Freq);
    cb_Freq->clear();
    cb_Freq->addItems(items);
}

void RateControls::fill()
{
    if (!rate_)
        return;
    if (cb_RunAt)
        cb_RunAt->setChecked(rate_->cycleAt != 0);
    cb_fixedFreq->setChecked(rate_->fixedHz != 0);
    // setChecked() emits no clicked signal, so both handlers are run by hand to bring the combo in
    // line with the boxes.
    cb_RunAtClick();
    cb_fixedFreqClick();
}

void RateControls::store()
{
    if (!rate_)
        return;
    if (cb_RunAt)
        rate_->cycleAt = cb_RunAt->isChecked() ? 1 : 0;
    rate_->fixedHz = cb_fixedFreq->isChecked() ? 1 : 0;
    rate_->set(CycleRate::fromText(toLatin1(cb_Freq->currentText()).constData()));
}

void RateControls::cb_RunAtClick()
{
    if (cb_RunAt) {
        cb_Freq->setEnabled(cb_RunAt->isChecked());
        cb_fixedFreq->setEnabled(cb_RunAt->isChecked());
    }
    // Emitted even when there is no "Cycle at" box, since fill() calls this handler in either
    // case.
    emit runAtClicked();
}

void RateControls::cb_fixedFreqClick()
{
    // Clearing the combo would otherwise send an empty text to cb_FreqChange() and change the rate
    // before its text is read below.
    const QSignalBlocker quiet(cb_Freq);
    if (cb_fixedFreq->isChecked()) {
        cb_Freq->clear();
    } else if (cb_Freq->count() == 0) {
        // Only an empty list is filled, so items from setDesignItems() stay until Fixed Hz clears
        // them. Without manualRow the last row is left out: a table of 5 rows would give 4.
        for (int row = 0; row < kRateRows - (manualRow ? 0 : 1); ++row)
            cb_Freq->addItem(fromLatin1(rateTable()[row].label));
    }
    cb_Freq->setEditText(rate_ ? fromLatin1(rate_->text()) : QString());
}

void RateControls::cb_FreqChange()
{
    if (rate_)
        rate_->set(CycleRate::fromText(toLatin1(cb_Freq->currentText()).constData()));
}
