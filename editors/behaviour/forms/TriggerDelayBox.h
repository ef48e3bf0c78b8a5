#pragma once

#include <cstdint>

class FormRows;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QToolButton;
class QWidget;

// The "Trigger Delay" group of the splitter and synchro dialogs: the delay as a duration
// text, up-down arrows beside it when asked for, and the "Absolute Time" box.
class TriggerDelayBox {
public:
    TriggerDelayBox(FormRows& rows, QWidget* parent, bool arrows);

    void fill(int32_t delay, int32_t timeMode);
    // The text reads as a delay in any form it is shown in; else "Wrong time format!".
    bool check() const;
    // The whole seconds, and the mode 1 (absolute) or 2.
    void store(int32_t& delay, int32_t& timeMode) const;

    QGroupBox* box;
    QLineEdit* tf_TriggerDelay;
    QWidget* ud_TriggerDelay = nullptr;
    QCheckBox* cb_AbsoluteTime;

private:
    void step(int by);
};
