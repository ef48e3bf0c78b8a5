#pragma once

// Names the current database in the program's preferences for the lifetime of the guard, as
// the main window's open does, and puts back what was named before.

#include <cstdio>
#include <string>

#include "core/Preferences.h"

class ProgramDatabase {
public:
    ProgramDatabase(const char* folder, const char* name)
        : folder_(programPreferences().databasePath), name_(programPreferences().databaseName)
    {
        set(folder, name);
    }
    ~ProgramDatabase() { set(folder_.c_str(), name_.c_str()); }
    ProgramDatabase(const ProgramDatabase&) = delete;
    ProgramDatabase& operator=(const ProgramDatabase&) = delete;

private:
    static void set(const char* folder, const char* name)
    {
        Preferences& preferences = programPreferences();
        std::snprintf(preferences.databasePath, sizeof preferences.databasePath, "%s", folder);
        std::snprintf(preferences.databaseName, sizeof preferences.databaseName, "%s", name);
    }

    std::string folder_;
    std::string name_;
};
