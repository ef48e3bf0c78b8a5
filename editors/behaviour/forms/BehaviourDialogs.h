#pragma once

// Gives the main window's dialog registry the behaviour dialogs of the kinds built so far.
void addBehaviourDialogs();
