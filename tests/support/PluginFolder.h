#pragma once

// A folder of the program preferences (the plug-in folder unless another field is named) set for
// an object's lifetime; the one before is put back after.

#include <cstdio>
#include <cstring>
#include <string>

#include "core/Preferences.h"

class PluginFolder {
public:
    using Field = char (Preferences::*)[sizeof Preferences::pluginsPath];

    explicit PluginFolder(const std::string& folder, Field field = &Preferences::pluginsPath)
        : field_(programPreferences().*field)
    {
        std::memcpy(saved_, field_, sizeof saved_);
        std::snprintf(field_, sizeof saved_, "%s", folder.c_str());
    }
    ~PluginFolder() { std::memcpy(field_, saved_, sizeof saved_); }
    PluginFolder(const PluginFolder&) = delete;
    PluginFolder& operator=(const PluginFolder&) = delete;

private:
    char* field_;
    char saved_[sizeof Preferences::pluginsPath];
};
