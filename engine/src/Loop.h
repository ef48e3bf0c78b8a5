#pragma once

// The engine's loop of an EXE build.

// Turns SIGINT and SIGTERM into a request the loop handles.
void watchStopSignals();
// Polls qx_rtc until the engine quits; the exit status.
int runLoop();
