#pragma once

// The folders of a build: installation, simulation, generation and runtime folders of the
// test's own, named in the program's preferences (put back afterwards) and in the options of
// the database, whose simulation is "walk" built with g++.

#include <cstdio>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "core/Preferences.h"
#include "database/Database.h"

class BuildFolders {
public:
    BuildFolders()
    {
        Preferences& p = programPreferences();
        saved_ = {p.generationPath, p.databaseName, p.runtimePath, p.compilerPath, p.linkerPath};
        set(p.generationPath, gen.path());
        set(p.databaseName, "Harbour");
        set(p.runtimePath, runtime.path());
        set(p.compilerPath, "/usr/bin/g++");
        set(p.linkerPath, "/usr/bin/g++");
        p.saveAtGeneration = 0;
    }
    ~BuildFolders()
    {
        Preferences& p = programPreferences();
        set(p.generationPath, saved_[0]);
        set(p.databaseName, saved_[1]);
        set(p.runtimePath, saved_[2]);
        set(p.compilerPath, saved_[3]);
        set(p.linkerPath, saved_[4]);
    }
    BuildFolders(const BuildFolders&) = delete;
    BuildFolders& operator=(const BuildFolders&) = delete;

    // The database's options of the walk simulation; after each clear of the database.
    void setOptions(DbOptions& options) const
    {
        set(options.simPath, sim.path());
        set(options.simName, "walk");
        set(options.compName, "/usr/bin/g++");
        set(options.linkName, "/usr/bin/g++");
    }

    template <size_t N>
    static void set(char (&field)[N], const std::string& text)
    {
        std::snprintf(field, N, "%s", text.c_str());
    }

    TempDir install;
    TempDir sim;
    TempDir gen;
    TempDir runtime;
    EnvironmentValue installDir{"BRINDLEX_DIR", install.path().c_str()};

private:
    std::vector<std::string> saved_;
};
