#pragma once

#include <cstdlib>
#include <cstring>

#include "core/Str.h"

// A text field that holds either a heap copy of its own or a fixed text that outlives it (a
// literal default), which costs no allocation. Reads as the text, null until set.
class HeapText {
public:
    HeapText() = default;
    ~HeapText() { reset(); }

    HeapText(const HeapText&) = delete;
    HeapText& operator=(const HeapText&) = delete;

    operator const char*() const { return text_; }
    const char* get() const { return text_; }

    // A heap copy of text; null leaves no text.
    void set(const char* text) { replace(text ? strAlloc(text) : nullptr, true); }
    // Takes the malloc'ed text as its own copy, which it frees; null leaves no text.
    void adopt(char* text) { replace(text, true); }
    // Points at text itself, which must outlive the field.
    void setFixed(const char* text) { replace(text, false); }
    // A heap copy of text, or the fixed fallback when text is null or reads the same.
    void copyOr(const char* text, const char* fallback)
    {
        if (!text || std::strcmp(text, fallback) == 0)
            setFixed(fallback);
        else
            set(text);
    }
    void reset() { replace(nullptr, false); }

private:
    void replace(const char* text, bool owned)
    {
        if (owned_)
            std::free(const_cast<char*>(text_));
        text_ = text;
        owned_ = owned && text;
    }

    const char* text_ = nullptr;
    bool owned_ = false;
};
