#pragma once

// The workstation's "gui" event ring over memory of the test's own while it lives, and the events
// pushed into it, read back in order.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "launch/RtEvents.h"

struct PushedEvent {
    std::string name;
    std::string text;
    std::array<unsigned char, evt::kDataSize> data{};
    int32_t code = 0;
    int32_t argument = 0;
};

class GuiEventCapture {
public:
    explicit GuiEventCapture(int records = 64) : head_(kEventHead.size, 0), records_(records * evt::kSize, 0)
    {
        guiEvents().ring().attach({head_.data(), head_.size()}, {records_.data(), records_.size()}, records);
        guiEvents().reset();
    }
    ~GuiEventCapture()
    {
        guiEvents().reset();
        guiEvents().ring().attach({}, {}, 0);
    }
    GuiEventCapture(const GuiEventCapture&) = delete;
    GuiEventCapture& operator=(const GuiEventCapture&) = delete;

    // Takes every event pushed since the last call out of the ring.
    const std::vector<PushedEvent>& pushed()
    {
        while (const EvtItem* item = guiEvents().pop()) {
            PushedEvent event;
            event.name = item->name;
            event.text = item->text;
            std::copy(std::begin(item->data), std::end(item->data), event.data.begin());
            event.code = item->code;
            event.argument = item->argument;
            taken_.push_back(std::move(event));
        }
        return taken_;
    }
    void clear()
    {
        pushed();
        taken_.clear();
    }

private:
    std::vector<unsigned char> head_;
    std::vector<unsigned char> records_;
    std::vector<PushedEvent> taken_;
};
