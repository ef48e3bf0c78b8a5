#pragma once

// Not built yet: the workstation-to-simulation event ring. Until the shared rings are mapped,
// the "gui" ring end keeps what is pushed, so the senders can be followed.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kEventDataSize = 264;
inline constexpr int kEventNameSize = 32;
inline constexpr int kEventTextSize = 80;

struct PushedEvent {
    std::string name;
    std::string text;
    std::array<unsigned char, kEventDataSize> data{};
    int32_t code = 0;
    int32_t argument = 0;
};

class RtEvents {
public:
    // Queues one event: the name cut to 31 characters, the text to 79 (empty for null), the
    // 264 bytes of data. Answers 1.
    int push(const char* name, const char* text, const void* data, int32_t code, int32_t argument);

    const std::vector<PushedEvent>& pushed() const { return pushed_; }
    void clearPushed() { pushed_.clear(); }

private:
    std::vector<PushedEvent> pushed_;
};

// The ring end the workstation writes ("gui").
RtEvents& guiEvents();
