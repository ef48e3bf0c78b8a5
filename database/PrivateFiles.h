#pragma once

#include <string>

// Files of the user's own that hold secrets (passwords, service tokens), which never go into a
// database file: "$XDG_CONFIG_HOME/brindlex/<name>", or "$HOME/.config/brindlex/<name>", in a
// folder of mode 0700, each file of mode 0600.

// The file's path; "" when neither variable is set.
std::string privateFile(const char* name);

// Replaces the file's bytes the safe way, the file readable by its user only. false, with the file
// unchanged, when it cannot be written (logged).
bool writePrivateFile(const char* name, const std::string& bytes);

// The file's bytes; "" when it is missing or cannot be read.
std::string readPrivateFile(const char* name);
