#pragma once

#include <cstdint>
#include <cstring>

// The scenario's date record: 40 bytes whose layout is also the raw block of older scenario
// files and of templates. Fields are read and written through their offsets, so the block
// keeps that layout on every compiler.
class ScnDate {
public:
    static constexpr int kSize = 40;
    static constexpr int kShortSize = 16;  // year to seconds: the raw block of older files

    std::int16_t year() const { return get<std::int16_t>(0); }
    std::int16_t month() const { return get<std::int16_t>(2); }
    std::int16_t day() const { return get<std::int16_t>(4); }
    std::int16_t hour() const { return get<std::int16_t>(6); }
    std::int16_t minute() const { return get<std::int16_t>(8); }
    float seconds() const { return get<float>(12); }
    // A C time value, or the elapsed simulation seconds without a calendar.
    std::int32_t timeValue() const { return get<std::int32_t>(16); }
    double julian() const { return get<double>(24); }
    std::int16_t wallClock() const { return get<std::int16_t>(32); }
    std::int16_t utc() const { return get<std::int16_t>(34); }
    std::int16_t startAtTime() const { return get<std::int16_t>(36); }
    std::int16_t enabled() const { return get<std::int16_t>(38); }

    void setYear(std::int16_t v) { set(0, v); }
    void setMonth(std::int16_t v) { set(2, v); }
    void setDay(std::int16_t v) { set(4, v); }
    void setHour(std::int16_t v) { set(6, v); }
    void setMinute(std::int16_t v) { set(8, v); }
    void setSeconds(float v) { set(12, v); }
    void setTimeValue(std::int32_t v) { set(16, v); }
    void setJulian(double v) { set(24, v); }
    void setWallClock(std::int16_t v) { set(32, v); }
    void setUtc(std::int16_t v) { set(34, v); }
    void setStartAtTime(std::int16_t v) { set(36, v); }
    void setEnabled(std::int16_t v) { set(38, v); }

    void clear() { std::memset(bytes, 0, sizeof bytes); }
    bool operator==(const ScnDate& other) const {
        return std::memcmp(bytes, other.bytes, sizeof bytes) == 0;
    }

    unsigned char bytes[kSize] = {};

private:
    template <typename T>
    T get(int offset) const {
        T value;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    }
    template <typename T>
    void set(int offset, T value) {
        std::memcpy(bytes + offset, &value, sizeof value);
    }
};
