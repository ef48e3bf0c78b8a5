#pragma once

// The snapshot selector's answer to the restore command. The selector opens modally through the
// dialog registry as "TSnapSlctDlg" and leaves the chosen snapshot's name here; empty when the
// user chose none.

#include <string>

inline std::string& chosenSnapshot()
{
    static std::string name;
    return name;
}
