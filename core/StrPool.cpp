// The ring of pooled strings, heap copies, joining and number texts.

#include "core/Str.h"

#include "core/StrDetail.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

using strdetail::view;

namespace {

constexpr int kSlots = 1024;

struct Slot {
    std::uint16_t locks = 0;
    std::uint16_t capacity = 0; // the request size the buffer was made for, modulo 65536
    char* buffer = nullptr;
};

Slot slots[kSlots];
int cursor = -1; // -1 until the first request: the slots are not yet cleared
bool busy = false;

// Buffers handed out while the ring could not serve a request.
FArray<char>& overflow()
{
    static FArray<char> list("strGetNew::overflow");
    return list;
}

std::vector<void (*)()>& releases()
{
    static std::vector<void (*)()> list;
    return list;
}

char* overflowBuffer(int n)
{
    auto buffer = static_cast<char*>(strdetail::checkedMalloc(static_cast<std::size_t>(n) + 1));
    buffer[0] = 0;
    overflow().addElem(buffer, MULTIPLE);
    return buffer;
}

void clearSlots()
{
    for (Slot& slot : slots)
        slot = Slot{};
}

// Advances the cursor to an unlocked slot; false when every slot is locked.
bool findFreeSlot()
{
    for (int tried = 0; slots[cursor].locks; ++tried) {
        if (tried == kSlots)
            return false;
        cursor = (cursor + 1) % kSlots;
    }
    return true;
}

} // namespace

namespace strdetail {

void* checkedMalloc(std::size_t size)
{
    void* block = std::malloc(size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

char* poolCopy(std::string_view text)
{
    char* buffer = strGetNew(static_cast<int>(text.size()));
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    return buffer;
}

char* poolJoin(std::initializer_list<std::string_view> parts)
{
    std::size_t length = 0;
    for (std::string_view part : parts)
        length += part.size();
    char* buffer = strGetNew(static_cast<int>(length));
    char* out = buffer;
    for (std::string_view part : parts)
        out = std::copy(part.begin(), part.end(), out);
    *out = 0;
    return buffer;
}

} // namespace strdetail

char* strGetNew(int n)
{
    n = std::max(n, 0);
    if (busy)
        return overflowBuffer(n);
    busy = true;
    if (cursor < 0) {
        clearSlots();
        cursor = 0;
    } else if (cursor >= kSlots) {
        cursor = 0;
    }
    if (!findFreeSlot()) {
        std::fputs("strGetNew() too many strings locked!\n", stdout);
        busy = false;
        return overflowBuffer(n);
    }
    Slot& slot = slots[cursor];
    if (!slot.buffer || slot.capacity < n) {
        std::free(slot.buffer);
        slot.buffer = static_cast<char*>(strdetail::checkedMalloc(static_cast<std::size_t>(n) + 1));
        slot.capacity = static_cast<std::uint16_t>(n);
    }
    slot.buffer[0] = 0;
    slot.locks = 0;
    cursor = (cursor + 1) % kSlots;
    busy = false;
    return slot.buffer;
}

void strLock(const char* buffer)
{
    if (!buffer)
        return;
    for (Slot& slot : slots)
        if (slot.buffer == buffer)
            ++slot.locks;
}

void strUnlock(const char* buffer)
{
    if (!buffer)
        return;
    for (Slot& slot : slots)
        if (slot.buffer == buffer)
            slot.locks = 0;
}

void strFreeAll()
{
    if (cursor < 0)
        return;
    for (Slot& slot : slots)
        std::free(slot.buffer);
    clearSlots();
    cursor = 0;
    overflow().clean(-1);
}

void freeGlobalStrings()
{
    strFreeAll();
    for (auto release : releases())
        release();
}

void onFreeGlobalStrings(void (*release)())
{
    auto& list = releases();
    if (release && std::find(list.begin(), list.end(), release) == list.end())
        list.push_back(release);
}

char* strAlloc(const char* text)
{
    if (!text)
        return nullptr;
    std::size_t size = std::strlen(text) + 1;
    auto copy = static_cast<char*>(strdetail::checkedMalloc(size));
    std::memcpy(copy, text, size);
    return copy;
}

char* strAllocN(int n)
{
    if (n < 1)
        return nullptr;
    auto block = static_cast<char*>(strdetail::checkedMalloc(static_cast<std::size_t>(n)));
    block[0] = 0;
    return block;
}

char* strGetCopy(const char* text)
{
    return text ? strdetail::poolCopy(text) : nullptr;
}

char* strGetDup(const char* text)
{
    return strGetCopy(text);
}

char* strGetNCopy(const char* text, int n)
{
    if (!text)
        return nullptr;
    std::size_t limit = static_cast<std::size_t>(std::max(n, 0));
    return strdetail::poolCopy(std::string_view(text, strnlen(text, limit)));
}

char* strGetNewCopy(const char* text, int n)
{
    char* buffer = strGetNew(n);
    std::size_t length = 0;
    if (text) {
        length = strnlen(text, static_cast<std::size_t>(std::max(n, 0)));
        std::memcpy(buffer, text, length);
    }
    buffer[length] = 0;
    return buffer;
}

char* strAdd(const char* a, const char* b)
{
    return strdetail::poolJoin({view(a), view(b)});
}

char* strAdd3(const char* a, const char* b, const char* c)
{
    return strdetail::poolJoin({view(a), view(b), view(c)});
}

char* strAddSpaced(const char* a, const char* b)
{
    if (a && *a && b && *b)
        return strdetail::poolJoin({a, " ", b});
    return strAdd(a, b);
}

char* strAddChar(const char* text, char c)
{
    return strdetail::poolJoin({view(text), std::string_view(&c, c ? 1 : 0)});
}

char* strFill(int n, char c)
{
    static char empty[1];
    if (n <= 0) {
        empty[0] = 0;
        return empty;
    }
    char* buffer = strGetNew(n);
    std::memset(buffer, c, static_cast<std::size_t>(n));
    buffer[n] = 0;
    return buffer;
}

char* strSpaces(int n)
{
    n = std::clamp(n, 0, 256);
    char* buffer = strGetNew(n);
    std::memset(buffer, ' ', static_cast<std::size_t>(n));
    buffer[n] = 0;
    return buffer;
}

char* strCollectAfter(const char* text, const char* key)
{
    std::string_view all = view(text), k = view(key);
    std::size_t length = 0;
    if (!k.empty())
        for (std::size_t at = all.find(k); at != all.npos; at = all.find(k, at + k.size()))
            length += std::strcspn(text + at + k.size(), "\r\n");
    char* buffer = strGetNew(static_cast<int>(length));
    char* out = buffer;
    if (!k.empty())
        for (std::size_t at = all.find(k); at != all.npos; at = all.find(k, at + k.size())) {
            const char* rest = text + at + k.size();
            out = std::copy_n(rest, std::strcspn(rest, "\r\n"), out);
        }
    *out = 0;
    return buffer;
}

char* strScopedName(const char* scope, const char* name)
{
    constexpr std::size_t kMax = 255;
    char* buffer = strGetNew(static_cast<int>(kMax));
    std::size_t length = 0;
    auto append = [&](std::string_view part) {
        std::size_t take = std::min(part.size(), kMax - length);
        std::copy_n(part.begin(), take, buffer + length);
        length += take;
    };
    std::string_view rest = view(scope);
    if (!rest.empty()) {
        for (std::size_t at; (at = rest.find("::")) != rest.npos; rest.remove_prefix(at + 2)) {
            append(rest.substr(0, at));
            append("_");
        }
        append(rest);
        append("_");
    }
    append(view(name));
    buffer[length] = 0;
    return buffer;
}

char* intToStr(int value)
{
    char* buffer = strGetNew(20);
    auto end = std::to_chars(buffer, buffer + 20, value).ptr;
    *end = 0;
    return buffer;
}

char* charToStr(char c)
{
    char* buffer = strGetNew(2);
    buffer[0] = c;
    buffer[1] = 0;
    return buffer;
}

char* doubleToStr(double value, int decimals)
{
    constexpr int kMax = 20;
    char* buffer = strGetNew(kMax);
    std::to_chars_result done{};
    for (int precision = decimals < 0 ? 6 : std::min(decimals, kMax); precision >= 0; --precision) {
        done = std::to_chars(buffer, buffer + kMax, value, std::chars_format::fixed, precision);
        if (done.ec == std::errc())
            break;
    }
    for (int precision = 17; done.ec != std::errc() && precision > 0; --precision)
        done = std::to_chars(buffer, buffer + kMax, value, std::chars_format::general, precision);
    *done.ptr = 0;
    std::size_t length = static_cast<std::size_t>(done.ptr - buffer);
    if (length >= 2 && buffer[length - 2] == '.' && buffer[length - 1] == '0')
        buffer[length - 2] = 0;
    return buffer;
}
