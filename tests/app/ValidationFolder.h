#pragma once

// A validation folder of the test's own holding the example routines test_valid.so, the list the
// database's set reads from it, and the file the routines record their calls in.

#include <filesystem>
#include <string>
#include <vector>

#include "PluginFolder.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "database/Database.h"
#include "tests/plugins/PluginTexts.h"

class ValidationFolder {
public:
    ValidationFolder() { std::filesystem::copy_file(testPath("TEST_VALIDATION", "/test_valid.so"), dir_.file("test_valid.so")); }
    // The set's routines go with the folder.
    ~ValidationFolder() { database().validation.clear(); }
    ValidationFolder(const ValidationFolder&) = delete;
    ValidationFolder& operator=(const ValidationFolder&) = delete;

    // Writes "validation.lst" and reads it into the database's set.
    void list(const std::string& lines)
    {
        writeBytes(dir_.file("validation.lst"), lines);
        database().validation.readLists();
    }
    std::string file(const std::string& name) const { return dir_.file(name); }
    std::vector<std::string> calls() const { return recordLines(record_); }
    void forgetCalls() const { std::filesystem::remove(record_); }

private:
    TempDir dir_;
    std::string record_ = dir_.file("calls.txt");
    EnvironmentValue recording_{"BRX_PLUGIN_RECORD", record_};
    PluginFolder folder_{dir_.path(), &Preferences::validationPath};
};
