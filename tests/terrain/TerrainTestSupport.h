#pragma once

// A data folder of the test's own with its shared folder, and the user's settings folder pointed
// at a temporary one, for the time of a test.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/Str.h"
#include "database/CutPaste.h"
#include "database/MainHooksRecorder.h"
#include "tests/database/SqlFixtures.h"
#include "TestFiles.h"

class SharedFolder {
public:
    SharedFolder()
    {
        std::filesystem::create_directories(data_.file("shared"));
        setenv("BRINDLEX_DATA", data_.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        freeGlobalStrings();
    }
    ~SharedFolder()
    {
        unsetenv("BRINDLEX_DATA");
        unsetenv("XDG_CONFIG_HOME");
        freeGlobalStrings();
    }
    SharedFolder(const SharedFolder&) = delete;
    SharedFolder& operator=(const SharedFolder&) = delete;

    std::string shared(const std::string& name) const { return data_.file("shared/" + name); }
    std::string config(const std::string& name) const { return config_.file("brindlex/" + name); }

private:
    TempDir data_;
    TempDir config_;
};

// The main window of the undelete: a revived object goes back where put puts it.
class Reviver final : public MainHooksRecorder {
public:
    explicit Reviver(std::function<void(Base*)> put) : put_(std::move(put)) {}
    int pasteItem(CutPasteItem* item, int) override
    {
        put_(item->clone);
        return 1;
    }

private:
    std::function<void(Base*)> put_;
};
