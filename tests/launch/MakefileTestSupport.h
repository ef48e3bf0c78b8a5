#pragma once

// The program's database, with a simulation folder and a code generation path of the test's own.

#include <cstdio>
#include <string>

#include "TestFiles.h"
#include "core/Preferences.h"
#include "database/Database.h"
#include "plugins/PlugFunc.h"

template <size_t N>
void setField(char (&field)[N], const std::string& text)
{
    std::snprintf(field, N, "%s", text.c_str());
}

// How often part stands in text, overlaps counted.
inline size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class MakefileFolders {
public:
    MakefileFolders()
    {
        Preferences& prefs = programPreferences();
        savedGen_ = prefs.generationPath;
        savedModel_ = prefs.modelPath;
        savedName_ = prefs.databaseName;
        setField(prefs.generationPath, gen());
        setField(prefs.modelPath, "/opt/models");
        db.clear();
        setField(db.options.simPath, sim.path());
        setField(db.options.simName, "demo");
        std::filesystem::create_directories(gen());
    }
    ~MakefileFolders()
    {
        Preferences& prefs = programPreferences();
        setField(prefs.generationPath, savedGen_);
        setField(prefs.modelPath, savedModel_);
        setField(prefs.databaseName, savedName_);
        db.clear();
    }
    MakefileFolders(const MakefileFolders&) = delete;
    MakefileFolders& operator=(const MakefileFolders&) = delete;

    std::string gen() const { return sim.file("gen"); }
    // Writes the makefile of the name and reads it back; empty when none was written.
    std::string makefile(const std::string& name)
    {
        if (db.makefile(name.c_str()) != 1)
            return {};
        return fileBytes(std::string(db.options.simPath) + "/" + name + ".mak");
    }

    TempDir sim;
    Database& db = database();

private:
    std::string savedGen_;
    std::string savedModel_;
    std::string savedName_;
};

// A slot of the database's plug-in set given a call and library name for the object's lifetime.
class SlotLibrary {
public:
    SlotLibrary(PlugFunc& slot, const char* call, const char* library) : slot_(slot)
    {
        slot_.setCallName(call);
        slot_.setLib(library);
    }
    ~SlotLibrary()
    {
        slot_.setCallName("");
        slot_.setLib("");
    }
    SlotLibrary(const SlotLibrary&) = delete;
    SlotLibrary& operator=(const SlotLibrary&) = delete;

private:
    PlugFunc& slot_;
};
