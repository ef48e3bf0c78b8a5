#pragma once

// The program preferences' plug-in folder set for an object's lifetime; the one before is put
// back after.

#include <cstdio>
#include <cstring>
#include <string>

#include "core/Preferences.h"

class PluginFolder {
public:
    explicit PluginFolder(const std::string& folder)
    {
        std::memcpy(saved_, programPreferences().pluginsPath, sizeof saved_);
        std::snprintf(programPreferences().pluginsPath, sizeof saved_, "%s", folder.c_str());
    }
    ~PluginFolder() { std::memcpy(programPreferences().pluginsPath, saved_, sizeof saved_); }
    PluginFolder(const PluginFolder&) = delete;
    PluginFolder& operator=(const PluginFolder&) = delete;

private:
    char saved_[sizeof Preferences::pluginsPath];
};
