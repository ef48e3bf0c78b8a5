/*
 * Lays typed views over the raw byte blocks that the STK exchange refers to by handle. StkBlock
 * does the bounds-checked copying, and the record classes add the offsets, sizes and field types.
 * StkArray sits at an offset inside a record and leads on to further records: its items field
 * names a block of handles, which read() resolves to one StkBlock per item for the caller to wrap.
 * The views own no memory, so the blocks must outlive them, and copies of a view share the same
 * bytes. A fresh array needs reset() before hold(), which leaves mode, step and maximum untouched.
 */
#pragma once

// The STK exchange's records (brx_stk.h) read and written field by field, for the program and
// for the plug-in alike: a view copies each field's bytes at its offset, a field outside the
// block reads as zero and is not written, and a text is read up to its field's end at most.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "brx_stk.h"

// A pointer and a length. The setters are const because they change the block's bytes and not the
// view itself.
class StkBlock {
public:
    StkBlock() = default;
    // Null data forces the size to 0, so a null view has no room for a field whatever length was
    // passed.
    StkBlock(void* data, std::size_t size) : data_(static_cast<unsigned char*>(data)), size_(data ? size : 0) {}

    explicit operator bool() const { return data_ != nullptr; }
    unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }
    // Compares by subtraction, since at + width could wrap round for a huge offset. With size_
    // 100, at 96 and width 8, 8 <= 4 fails; at <= size_ must be tested first or size_ - at would
    // itself wrap.
    bool holds(std::size_t at, std::size_t width) const { return data_ && at <= size_ && width <= size_ - at; }

    template <typename T>
    T get(std::size_t at) const
    {
        // Value-initialised, so a field that does not fit comes back as zero. The bytes are copied
        // rather than read through a cast pointer because an offset need not be aligned for T; T
        // must be trivially copyable.
        T value{};
        if (holds(at, sizeof value))
            std::memcpy(&value, data_ + at, sizeof value);
        return value;
    }
    // The width written is that of the argument's type, so a caller must pass exactly the field's
    // type: an int32_t writes 4 bytes, a double 8.
    template <typename T>
    void set(std::size_t at, T value) const
    {
        if (holds(at, sizeof value))
            std::memcpy(data_ + at, &value, sizeof value);
    }
    // At most size - 1 characters: a text without its terminator is cut at the field's end.
    std::string text(std::size_t at, std::size_t size) const
    {
        // A size of 0 must stop here, or size - 1 below would wrap to a huge length. The whole
        // field has to lie in the block; a partly covered one gives an empty text.
        if (!size || !holds(at, size))
            return {};
        const char* field = reinterpret_cast<const char*>(data_ + at);
        return std::string(field, strnlen(field, size - 1));
    }
    // Cut to size - 1 characters, terminated, the rest of the field zero.
    void setText(std::size_t at, std::size_t size, const std::string& text) const
    {
        if (!size || !holds(at, size))
            return;
        // Leaves room for the terminator. In a field of 8, a text of 10 characters gives n = 7 and
        // one zero byte after it; a text of 3 gives n = 3 and five zero bytes, so nothing of a
        // longer earlier text remains.
        const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
        std::memcpy(data_ + at, text.data(), n);
        std::memset(data_ + at + n, 0, size - n);
    }

private:
    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

// An array of item handles inside a block.
class StkArray {
public:
    // The capacity is both what reset() writes and the least that hold() writes.
    static constexpr int32_t kCapacity = 20;
    static constexpr int32_t kStep = 100;
    static constexpr int32_t kMax = 999999999;

    StkArray(StkBlock block, std::size_t at) : block_(block), at_(at) {}
    int32_t count() const { return block_.get<int32_t>(at_ + BRX_STK_ARRAY_COUNT_AT); }
    int32_t mode() const { return block_.get<int32_t>(at_ + BRX_STK_ARRAY_MODE_AT); }
    uint32_t items() const { return block_.get<uint32_t>(at_ + BRX_STK_ARRAY_ITEMS_AT); }
    // 0: the items stay their maker's; the program takes any other mode as 0.
    void setMode(int32_t mode) const { block_.set(at_ + BRX_STK_ARRAY_MODE_AT, mode); }
    // Empty, its items not owned.
    void reset() const
    {
        // Clears the count, mode and items handle along with the rest, so it must come before the
        // three sets below. The old items handle is forgotten here, not released.
        for (std::size_t i = 0; i < BRX_STK_ARRAY_SIZE; i += 4)
            block_.set<int32_t>(at_ + i, 0);
        block_.set(at_ + BRX_STK_ARRAY_CAPACITY_AT, kCapacity);
        block_.set(at_ + BRX_STK_ARRAY_STEP_AT, kStep);
        block_.set(at_ + BRX_STK_ARRAY_MAX_AT, kMax);
    }
    // The items block of count handles, registered by its maker.
    void hold(int32_t count, uint32_t itemsHandle) const
    {
        block_.set(at_ + BRX_STK_ARRAY_COUNT_AT, count);
        // The capacity does not fall below the count: 3 items give 20, 35 items give 35.
        block_.set(at_ + BRX_STK_ARRAY_CAPACITY_AT, count > kCapacity ? count : kCapacity);
        block_.set(at_ + BRX_STK_ARRAY_ITEMS_AT, itemsHandle);
    }
    // The items of the kind, each at least size bytes; false, with nothing taken, when the count
    // is negative, the items block is missing or shorter than the count, or an item is not a
    // block of the kind and size.
    bool read(int32_t kind, std::size_t size, std::vector<StkBlock>& out) const
    {
        out.clear();
        const int32_t n = count();
        // An empty array succeeds before the handle lookup, because reset() leaves the items
        // handle 0 and there is no block to find.
        if (n == 0)
            return true;
        uint32_t blockSize = 0;
        auto* handles = static_cast<const unsigned char*>(brx_handle_find(items(), BRX_STK_ITEMS, &blockSize));
        // The product is taken in 64 bits: a count of 1073741825 times 4 would wrap to 4 in 32
        // bits and pass for a tiny block.
        if (n < 0 || !handles || static_cast<uint64_t>(n) * 4 > blockSize)
            return false;
        for (int32_t i = 0; i < n; ++i) {
            uint32_t handle;
            std::memcpy(&handle, handles + 4 * i, sizeof handle);
            uint32_t itemSize = 0;
            void* item = brx_handle_find(handle, kind, &itemSize);
            // A longer item is accepted, and its view keeps the full length found.
            if (!item || itemSize < size) {
                // Drops the items already gathered, so the caller gets the complete list or none
                // of it.
                out.clear();
                return false;
            }
            // The view points into the item's own block, so writes through it change the item.
            out.emplace_back(item, itemSize);
        }
        return true;
    }

private:
    StkBlock block_;
    std::size_t at_;
};

// One platform.
class StkPtfData {
public:
    explicit StkPtfData(StkBlock block) : b_(block) {}
    std::string name() const { return b_.text(BRX_STK_PTF_NAME_AT, BRX_STK_PTF_NAME_SIZE); }
    void setName(const std::string& text) const { b_.setText(BRX_STK_PTF_NAME_AT, BRX_STK_PTF_NAME_SIZE, text); }
    std::string link() const { return b_.text(BRX_STK_PTF_LINK_AT, BRX_STK_PTF_LINK_SIZE); }
    void setLink(const std::string& text) const { b_.setText(BRX_STK_PTF_LINK_AT, BRX_STK_PTF_LINK_SIZE, text); }
    double speed() const { return b_.get<double>(BRX_STK_PTF_SPEED_AT); }
    void setSpeed(double value) const { b_.set(BRX_STK_PTF_SPEED_AT, value); }
    double heading() const { return b_.get<double>(BRX_STK_PTF_HEADING_AT); }
    void setHeading(double value) const { b_.set(BRX_STK_PTF_HEADING_AT, value); }
    int32_t category() const { return b_.get<int32_t>(BRX_STK_PTF_CATEGORY_AT); }
    void setCategory(int32_t value) const { b_.set(BRX_STK_PTF_CATEGORY_AT, value); }
    int32_t color() const { return b_.get<int32_t>(BRX_STK_PTF_COLOR_AT); }
    void setColor(int32_t value) const { b_.set(BRX_STK_PTF_COLOR_AT, value); }
    // Two bytes wide in the block; a wider type here would also read or overwrite the bytes that
    // follow.
    int16_t known() const { return b_.get<int16_t>(BRX_STK_PTF_KNOWN_AT); }
    void setKnown(int16_t value) const { b_.set(BRX_STK_PTF_KNOWN_AT, value); }
    float x() const { return b_.get<float>(BRX_STK_PTF_X_AT); }
    float y() const { return b_.get<float>(BRX_STK_PTF_Y_AT); }
    float z() const { return b_.get<float>(BRX_STK_PTF_Z_AT); }
    void setPosition(float x, float y, float z) const
    {
        // Each coordinate is checked against the block by itself, so a block that ends early can
        // take some of the three and not the others.
        b_.set(BRX_STK_PTF_X_AT, x);
        b_.set(BRX_STK_PTF_Y_AT, y);
        b_.set(BRX_STK_PTF_Z_AT, z);
    }
    // The four arrays are views at their offsets in this same block; a reset() or hold() on one
    // writes straight into the platform.
    StkArray route() const { return {b_, BRX_STK_PTF_ROUTE_AT}; }
    StkArray sensors() const { return {b_, BRX_STK_PTF_SENSORS_AT}; }
    StkArray emitters() const { return {b_, BRX_STK_PTF_EMITTERS_AT}; }
    StkArray receivers() const { return {b_, BRX_STK_PTF_RECEIVERS_AT}; }

private:
    StkBlock b_;
};

// A sensor, emitter or receiver.
class StkDevice {
public:
    // One layout serves all three, and the view does not record which it is; the kind is checked
    // when StkArray::read looks the item up.
    explicit StkDevice(StkBlock block) : b_(block) {}
    std::string name() const { return b_.text(BRX_STK_DEVICE_NAME_AT, BRX_STK_DEVICE_NAME_SIZE); }
    void setName(const std::string& text) const { b_.setText(BRX_STK_DEVICE_NAME_AT, BRX_STK_DEVICE_NAME_SIZE, text); }
    std::string profile() const { return b_.text(BRX_STK_DEVICE_PROFILE_AT, BRX_STK_DEVICE_PROFILE_SIZE); }
    void setProfile(const std::string& text) const
    {
        b_.setText(BRX_STK_DEVICE_PROFILE_AT, BRX_STK_DEVICE_PROFILE_SIZE, text);
    }

private:
    StkBlock b_;
};

// The call block and the two options blocks.
class StkCallBlock {
public:
    explicit StkCallBlock(StkBlock block) : b_(block) {}
    std::string message() const { return b_.text(BRX_STK_CALL_MESSAGE_AT, BRX_STK_CALL_MESSAGE_SIZE); }
    void setMessage(const std::string& text) const
    {
        b_.setText(BRX_STK_CALL_MESSAGE_AT, BRX_STK_CALL_MESSAGE_SIZE, text);
    }
    void setWord(int32_t value) const { b_.set(BRX_STK_CALL_WORD_AT, value); }
    // Links to other blocks are stored as 32-bit handles rather than pointers, so the field has
    // the same width in 32-bit and 64-bit builds.
    uint32_t translator() const { return b_.get<uint32_t>(BRX_STK_CALL_TRANSLATOR_AT); }
    void setTranslator(uint32_t handle) const { b_.set(BRX_STK_CALL_TRANSLATOR_AT, handle); }
    uint32_t options() const { return b_.get<uint32_t>(BRX_STK_CALL_OPTIONS_AT); }
    void setOptions(uint32_t handle) const { b_.set(BRX_STK_CALL_OPTIONS_AT, handle); }

private:
    StkBlock b_;
};

class StkExportOptions {
public:
    explicit StkExportOptions(StkBlock block) : b_(block) {}
    int32_t entities() const { return b_.get<int32_t>(BRX_STK_EXPORT_ENTITIES_AT); }
    int32_t routes() const { return b_.get<int32_t>(BRX_STK_EXPORT_ROUTES_AT); }
    void setIncludes(int32_t entities, int32_t routes) const
    {
        b_.set(BRX_STK_EXPORT_ENTITIES_AT, entities);
        b_.set(BRX_STK_EXPORT_ROUTES_AT, routes);
    }
    // The array lies inside the options block, but the platforms are separate blocks reached
    // through its handles.
    StkArray platforms() const { return {b_, BRX_STK_EXPORT_PLATFORMS_AT}; }

private:
    StkBlock b_;
};

class StkImportOptions {
public:
    explicit StkImportOptions(StkBlock block) : b_(block) {}
    std::string scenario() const { return b_.text(BRX_STK_IMPORT_SCENARIO_AT, BRX_STK_IMPORT_SCENARIO_SIZE); }
    void setScenario(const std::string& text) const
    {
        b_.setText(BRX_STK_IMPORT_SCENARIO_AT, BRX_STK_IMPORT_SCENARIO_SIZE, text);
    }
    std::string message() const { return b_.text(BRX_STK_IMPORT_MESSAGE_AT, BRX_STK_IMPORT_MESSAGE_SIZE); }
    void setMessage(const std::string& text) const
    {
        b_.setText(BRX_STK_IMPORT_MESSAGE_AT, BRX_STK_IMPORT_MESSAGE_SIZE, text);
    }
    StkArray platforms() const { return {b_, BRX_STK_IMPORT_PLATFORMS_AT}; }

private:
    StkBlock b_;
};

// These checks stop the build when an offset or size in brx_stk.h changes without its neighbours.
// Here the four-byte maximum is followed by four more bytes, which reset() clears with the rest.
static_assert(BRX_STK_ARRAY_MAX_AT + 8 == BRX_STK_ARRAY_SIZE);
static_assert(BRX_STK_CALL_MESSAGE_SIZE == BRX_STK_CALL_WORD_AT && BRX_STK_CALL_OPTIONS_AT + 4 == BRX_STK_CALL_SIZE);
static_assert(BRX_STK_EXPORT_PLATFORMS_AT + BRX_STK_ARRAY_SIZE == BRX_STK_EXPORT_SIZE);
static_assert(BRX_STK_IMPORT_MESSAGE_AT == BRX_STK_IMPORT_SCENARIO_SIZE);
// With the lines around it, this ties the import block together without gaps: scenario, message,
// then the platforms array, which ends the block.
static_assert(BRX_STK_IMPORT_PLATFORMS_AT == BRX_STK_IMPORT_MESSAGE_AT + BRX_STK_IMPORT_MESSAGE_SIZE);
static_assert(BRX_STK_IMPORT_PLATFORMS_AT + BRX_STK_ARRAY_SIZE == BRX_STK_IMPORT_SIZE);
static_assert(BRX_STK_PTF_LINK_AT == BRX_STK_PTF_NAME_SIZE && BRX_STK_PTF_SPEED_AT == 80 + BRX_STK_PTF_LINK_SIZE);
static_assert(BRX_STK_PTF_RECEIVERS_AT + BRX_STK_ARRAY_SIZE == BRX_STK_PTF_SIZE);
// The sensors array starts where the route array ends, so a change to the array's size must move
// the offsets after it.
static_assert(BRX_STK_PTF_SENSORS_AT == BRX_STK_PTF_ROUTE_AT + BRX_STK_ARRAY_SIZE);
static_assert(BRX_STK_DEVICE_PROFILE_AT + BRX_STK_DEVICE_PROFILE_SIZE == BRX_STK_DEVICE_SIZE);
