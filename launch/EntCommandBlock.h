#pragma once

// The data block of the events the workstation sends about one entity: 264 bytes, fields at
// fixed offsets, little-endian. Every field is read and written by copying its bytes; a new
// block is all zero, so no byte the event does not use carries anything.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"

class EntCommandBlock {
public:
    static constexpr size_t kSize = evt::kDataSize;
    static constexpr size_t kWordAt = 0;
    static constexpr size_t kCodeAt = 4;
    static constexpr size_t kNameAt = 8;
    static constexpr size_t kNameSize = 80;
    static constexpr size_t kTextAt = 88;
    static constexpr size_t kTextSize = 128;
    static constexpr size_t kValueAt = 216;
    static constexpr size_t kSpareAt = 220;
    static constexpr size_t kFirstAt = 228;
    static constexpr size_t kSecondAt = 232;
    static constexpr size_t kTailAt = 236;

    // The "_UpdateEnt" command codes.
    static constexpr int32_t kSpeed = 1;
    static constexpr int32_t kHeading = 2;
    static constexpr int32_t kAltitude = 3;
    static constexpr int32_t kPosition = 4;
    static constexpr int32_t kPitch = 5;
    static constexpr int32_t kRoll = 6;

    int32_t word() const { return get<int32_t>(kWordAt); }
    void setWord(int32_t value) { put(kWordAt, value); }
    int32_t code() const { return get<int32_t>(kCodeAt); }
    void setCode(int32_t value) { put(kCodeAt, value); }
    // At most 79 characters and a terminator.
    std::string name() const { return textAt(kNameAt, kNameSize); }
    void setName(const char* text) { putText(kNameAt, kNameSize, text); }
    // At most 127 characters and a terminator.
    std::string text() const { return textAt(kTextAt, kTextSize); }
    void setText(const char* text) { putText(kTextAt, kTextSize, text); }
    int32_t value() const { return get<int32_t>(kValueAt); }
    void setValue(int32_t value) { put(kValueAt, value); }
    float first() const { return get<float>(kFirstAt); }
    void setFirst(float value) { put(kFirstAt, value); }
    float second() const { return get<float>(kSecondAt); }
    void setSecond(float value) { put(kSecondAt, value); }

    const unsigned char* data() const { return bytes_; }
    // The block of an event's data, kSize bytes.
    static EntCommandBlock of(const unsigned char* data)
    {
        EntCommandBlock block;
        std::memcpy(block.bytes_, data, kSize);
        return block;
    }

protected:
    void putText(size_t offset, size_t size, const char* text) { bytes().setText(offset, size, text); }

private:
    // The link's field accessors over the bytes; the const ones only read.
    LinkBytes bytes() const { return {const_cast<unsigned char*>(bytes_), kSize}; }
    template <typename T>
    T get(size_t offset) const
    {
        return bytes().get<T>(offset);
    }
    template <typename T>
    void put(size_t offset, T value)
    {
        bytes().set(offset, value);
    }
    std::string textAt(size_t offset, size_t size) const
    {
        char text[kTextSize];
        bytes().text(offset, size, text, sizeof text);
        return text;
    }

    unsigned char bytes_[kSize] = {};
};

static_assert(sizeof(EntCommandBlock) == 264, "the block fills the event's data");
static_assert(EntCommandBlock::kWordAt == 0);
static_assert(EntCommandBlock::kCodeAt == EntCommandBlock::kWordAt + 4, "code follows the word");
static_assert(EntCommandBlock::kNameAt == EntCommandBlock::kCodeAt + 4 && EntCommandBlock::kNameAt == 8);
static_assert(EntCommandBlock::kTextAt == EntCommandBlock::kNameAt + EntCommandBlock::kNameSize
              && EntCommandBlock::kTextAt == 88);
static_assert(EntCommandBlock::kValueAt == EntCommandBlock::kTextAt + EntCommandBlock::kTextSize
              && EntCommandBlock::kValueAt == 216);
static_assert(EntCommandBlock::kSpareAt == EntCommandBlock::kValueAt + 4 && EntCommandBlock::kSpareAt == 220);
static_assert(EntCommandBlock::kFirstAt == EntCommandBlock::kSpareAt + 8 && EntCommandBlock::kFirstAt == 228);
static_assert(EntCommandBlock::kSecondAt == EntCommandBlock::kFirstAt + 4 && EntCommandBlock::kSecondAt == 232);
static_assert(EntCommandBlock::kTailAt == EntCommandBlock::kSecondAt + 4 && EntCommandBlock::kTailAt == 236);
static_assert(EntCommandBlock::kTailAt + 28 == EntCommandBlock::kSize, "28 bytes end the block");

// The same block as the behaviour commands read it: the value request's entity id in the first
// word, the behaviour's type id as the code, the behaviour's name in the text.
class BhvCommandBlock : public EntCommandBlock {
public:
    int32_t entityId() const { return word(); }
    void setEntityId(int32_t id) { setWord(id); }
    int32_t type() const { return code(); }
    void setType(int32_t type) { setCode(type); }
    std::string entityName() const { return name(); }
    void setEntityName(const char* text) { setName(text); }
    // At most 79 characters, as the behaviour's own name.
    std::string behaviourName() const { return text(); }
    void setBehaviourName(const char* text)
    {
        setText(nullptr);
        putText(kTextAt, kNameSize, text);
    }

    static BhvCommandBlock of(const unsigned char* data)
    {
        BhvCommandBlock block;
        static_cast<EntCommandBlock&>(block) = EntCommandBlock::of(data);
        return block;
    }
};

static_assert(sizeof(BhvCommandBlock) == sizeof(EntCommandBlock), "one layout for both");
