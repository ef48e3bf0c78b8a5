/*
 * Keeps pushed events as copies in memory, so the caller's texts and data need not outlive the
 * call.
 */
#include "launch/RtEvents.h"

#include <cstring>

namespace {

// Takes at most size - 1 characters, as a field with a terminator would; null gives an empty text.
std::string boundedText(const char* text, int size)
{
    if (!text)
        return {};
    return std::string(text, strnlen(text, size - 1));
}

} // namespace

int RtEvents::push(const char* name, const char* text, const void* data, int32_t code, int32_t argument)
{
    PushedEvent event;
    event.name = boundedText(name, kEventNameSize);
    event.text = boundedText(text, kEventTextSize);
    if (data)
        std::memcpy(event.data.data(), data, kEventDataSize);
    event.code = code;
    event.argument = argument;
    pushed_.push_back(std::move(event));
    return 1;
}

RtEvents& guiEvents()
{
    static RtEvents ring;
    return ring;
}
