#pragma once

// What the object model's two readers (OMT text and FOM definitions) share: the flags an
// ownership or sharing text stands for, the one-space copy of a description and the naming
// of a member apart from its data type.

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include <emmintrin.h>
#include <strings.h>

#include "core/HeapText.h"
#include "core/Str.h"

struct FlagRow {
    const char* values[3];
    int first;
    int second;
};

// Divest and acquire.
inline constexpr FlagRow kOwnershipRows[] = {{{"t", "transfer", "divest"}, 1, 0},
                                             {{"a", "accept", "acquire"}, 0, 1},
                                             {{"ta", "transferAccept", "divestAcquire"}, 1, 1}};
// Publish and subscribe.
inline constexpr FlagRow kSharingRows[] = {{{"u", "update", "publish"}, 1, 0},
                                           {{"r", "reflect", "subscribe"}, 0, 1},
                                           {{"ur", "updateReflect", "publishSubscribe"}, 1, 1}};

// The two flags of the row holding the text, both 0 for one of the texts of neither flag (all
// compared ignoring case); false, both 0, for a text of none of them.
inline bool flagsOf(const char* text, std::span<const FlagRow> rows, std::initializer_list<const char*> neither,
                    int32_t& first, int32_t& second)
{
    first = 0;
    second = 0;
    for (const FlagRow& row : rows)
        for (const char* known : row.values)
            if (strcasecmp(text, known) == 0) {
                first = row.first;
                second = row.second;
                return true;
            }
    for (const char* known : neither)
        if (strcasecmp(text, known) == 0)
            return true;
    return false;
}

// A heap copy of the text whose tabs are blanks and whose runs of blanks are one; null as "".
inline void setOneSpaceCopy(HeapText& field, std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    // Written once, into the field's own copy, which has room for the text as it stands.
    auto* const copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (!copy)
        throw std::bad_alloc();
    char* out = copy;
    bool blank = false;
    const auto put = [&](char c) {
        // Every character is written; a blank after a blank is written over by the next one.
        const bool isBlank = c == ' ' || c == '\t';
        *out = isBlank ? ' ' : c;
        out += !(isBlank & blank);
        blank = isBlank;
    };
    const char* in = text.data();
    const char* const end = in + text.size();
    // Sixteen characters at a time while they hold no tab and no blank after a blank: the copy
    // is never ahead of the text, so a whole chunk stays within it.
    for (; end - in >= 16; in += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const auto blanks = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '))));
        const int tabs = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')));
        if (tabs || (blanks & (blanks << 1 | static_cast<uint32_t>(blank)))) {
            for (int i = 0; i < 16; ++i)
                put(in[i]);
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
        out += 16;
        blank = (blanks >> 15) != 0;
    }
    for (; in != end; ++in)
        put(*in);
    *out = '\0';
    field.adopt(copy);
}

inline void setOneSpaceCopy(HeapText& field, const char* text)
{
    setOneSpaceCopy(field, std::string_view(text ? text : ""));
}

// A member named exactly as its data type gets the case of its first letter flipped.
inline void nameApartFromType(char* name, const char* dataType)
{
    const auto first = static_cast<unsigned char>(name[0]);
    if (std::strcmp(name, dataType) == 0 && std::isalpha(first))
        name[0] = static_cast<char>(std::islower(first) ? std::toupper(first) : std::tolower(first));
}
