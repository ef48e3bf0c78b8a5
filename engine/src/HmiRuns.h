#pragma once

// The engine's side of the HMI runtime a simulation's code installs: each call does nothing
// without one. The runtime is opened at its first call.

class Qx_RTC;

namespace brx_engine {

// The window shown, at most once in the clock's period.
void hmiPoll(Qx_RTC& rtc, double now, int clockHz);
void hmiStart(Qx_RTC& rtc);
void hmiStop();
// The sprites' update of a cycle.
void hmiCycle(float time);
// The window closed; a later call opens it again.
void hmiClose(Qx_RTC& rtc);

} // namespace brx_engine
