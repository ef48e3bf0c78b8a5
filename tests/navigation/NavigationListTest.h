#pragma once

// What the tests of the navigation section's lists (flight plans, orbits) share: a list with ids,
// the GUI log and the main window's hooks recorded, a run state, and a recorder for a map call.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "database/Database.h"
#include "database/MainHooksRecorder.h"
#include "launch/LinkLayout.h"
#include "launch/RtcBlock.h"
#include "plugins/Plugin.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

// The run state word of a control block the test holds.
class RunState {
public:
    explicit RunState(int32_t state)
    {
        std::memcpy(block_, &state, sizeof state);
        rtcBlock = block_;
    }
    ~RunState() { rtcBlock = nullptr; }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

private:
    alignas(8) unsigned char block_[rtc::kSize] = {};
};

// A map call of the database's plug-ins, once bound to its slot: what it was handed and what it
// answers. The slot is unbound again when the recorder goes.
class MapCallRecorder {
public:
    MapCallRecorder() = default;
    ~MapCallRecorder()
    {
        if (slot_ >= 0)
            database().plugins.calls[slot_].bindFunction(nullptr);
        bound_ = nullptr;
    }
    MapCallRecorder(const MapCallRecorder&) = delete;
    MapCallRecorder& operator=(const MapCallRecorder&) = delete;

    void bind(int slot)
    {
        slot_ = slot;
        bound_ = this;
        database().plugins.calls[slot].bindFunction(record);
    }

    Draw* drawing = nullptr;
    void* data = nullptr;
    int mode = -1;
    int calls = 0;
    int answer = 0;

private:
    static int record(Draw* drawing, void* data, int mode)
    {
        bound_->drawing = drawing;
        bound_->data = data;
        bound_->mode = mode;
        ++bound_->calls;
        return bound_->answer;
    }

    static inline MapCallRecorder* bound_ = nullptr;
    int slot_ = -1;
};

// A list of the navigation section on its own, with its members read back by name and index.
template <class List, class Member>
class NavigationListTest : public ::testing::Test {
protected:
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (BaseObj* member : *list.getList())
            out.push_back(member->name);
        return out;
    }
    Member* at(int index) { return static_cast<Member*>((*list.getList())[index]); }
    std::string saved()
    {
        return written([&](FILE* file) { list.save(file); });
    }

    IdCounter ids;
    GuiLogCapture log;
    MainHooksRecorder hooks;
    List list;
};
