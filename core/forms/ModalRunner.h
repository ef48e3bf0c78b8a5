#pragma once

// Every modal window of the program opens through runModal. A test installs a script that acts
// on each modal window once it shows, inside the window's modal loop.

#include <functional>

class QDialog;

using ModalScript = std::function<void(QDialog&)>;

// Shows the dialog modally and returns its result code. In an unattended run (core/Ui.h) the
// dialog is not shown: its title goes to the GUI log and standard error, and the result is
// Rejected.
int runModal(QDialog& dialog);

// Installs the script for its lifetime and puts back the one it replaced.
class ScriptedModals {
public:
    explicit ScriptedModals(ModalScript script);
    ~ScriptedModals();
    ScriptedModals(const ScriptedModals&) = delete;
    ScriptedModals& operator=(const ScriptedModals&) = delete;

private:
    ModalScript previous_;
};
