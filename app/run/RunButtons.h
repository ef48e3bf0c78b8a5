#pragma once

// The start and pause buttons follow the state the control block holds or asks for, after
// every run command and every beat: start down while the run goes or is asked to, pause down
// while it is paused or asked to pause.
void showRunState();
