#pragma once

#include <cstdio>
#include <string>

#include "TestFiles.h"
#include "core/GuiLog.h"

// Opens the GUI log on a temporary file for the time of a test.
class GuiLogCapture {
public:
    GuiLogCapture() : previous_(guiLog) { guiLog = std::tmpfile(); }
    ~GuiLogCapture()
    {
        std::fclose(guiLog);
        guiLog = previous_;
    }
    GuiLogCapture(const GuiLogCapture&) = delete;
    GuiLogCapture& operator=(const GuiLogCapture&) = delete;

    std::string text() const { return streamBytes(guiLog); }

private:
    FILE* previous_;
};
