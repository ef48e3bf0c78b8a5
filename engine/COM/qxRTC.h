#pragma once

// The simulation engine of the COM library: the one engine object the library serves, made,
// driven and released by the library's entry points.

// Makes the engine object as the simulation program does at its start and runs the generated
// start-up; 0 when one lives already, or when the link or the runtime copy cannot be read.
int qxRtcCreate();
// 1 while the engine object lives.
int qxRtcExists();
// Starts or stops the run; 0 without an engine object.
int qxRtcStart();
int qxRtcStop();
// Runs one cycle; 0 without an engine object.
int qxRtcTic();
// Handles the link's state word once and runs a cycle when one is due; 0, with the engine
// object released, once the engine quits.
int qxRtcPoll();
// Runs the generated exit code and releases the engine object; 0 when none lived.
int qxRtcRelease();
