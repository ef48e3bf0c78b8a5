#pragma once

// The database of a test with the build folders of BuildFolders, the control block on the heap
// as the runtime link's block, and a GUI log of its own.

#include <cstdio>
#include <vector>

#include "BuildFolders.h"
#include "core/GuiLog.h"
#include "launch/LinkBytes.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "tests/database/DatabaseFixture.h"

class LaunchTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        folders_.setOptions(db.options);
        rtcBlock = rtc_.data();
        runtimeLink().rtc = control();
        control().setInt32(rtc::kState, rtc::kStopped);
        guiLog = std::tmpfile();
    }
    void TearDown() override
    {
        std::fclose(guiLog);
        guiLog = nullptr;
        runtimeLink().rtc = {};
        rtcBlock = nullptr;
        DatabaseTest::TearDown();
    }

    LinkBytes control() { return {rtc_.data(), rtc_.size()}; }

    BuildFolders folders_;
    std::vector<unsigned char> rtc_ = std::vector<unsigned char>(rtc::kSize);
};
