#pragma once

#include <QObject>
#include <QStringList>

class CycleRate;
class FormRows;
class QCheckBox;
class QComboBox;
class QWidget;

// The execution-rate controls over an object's rate: "Cycle at", the rate combo and "Fixed Hz".
// A dialog without its own "Cycle at" box keeps the combo and Fixed Hz always enabled and
// leaves the rate's cycle-at flag alone. A change of the combo's text sets the period at once.
class RateControls : public QObject {
    Q_OBJECT
public:
    struct Names {
        const char* runAt;  // null: no "Cycle at" box
        const char* freq;
        const char* fixedFreq;
    };
    static constexpr Names kNames{"cb_RunAt", "cb_Freq", "cb_fixedFreq"};

    RateControls(FormRows& rows, QWidget* parent, const Names& names = kNames);

    // The rate the controls act on; null for none.
    void bind(CycleRate* rate) { rate_ = rate; }
    // The combo's list until Fixed Hz empties it.
    void setDesignItems(const QStringList& items);
    // The boxes from the rate's flags, then their click handlers.
    void fill();
    // The flags and the period from the combo's text.
    void store();

    void cb_RunAtClick();
    void cb_fixedFreqClick();
    void cb_FreqChange();

    QCheckBox* cb_RunAt = nullptr;
    QComboBox* cb_Freq;
    QCheckBox* cb_fixedFreq;
    // Whether the list offers "Manual", the last row of the rate table.
    bool manualRow = true;

signals:
    // "Cycle at" was clicked (or filled).
    void runAtClicked();

private:
    CycleRate* rate_ = nullptr;
};
