#include "hla/som/AttributeLine.h"

#include <algorithm>
#include <cstring>

#include "hla/som/HlaDef.h"

namespace {

// What memchr found, or end.
const char* orEnd(const void* at, const char* end)
{
    return at ? static_cast<const char*>(at) : end;
}

// The start of the name before a '=' at end, which runs back to a blank, a tab or from.
const char* nameStart(const char* from, const char* end)
{
    const auto after = [from, end](int c) {
        const void* at = memrchr(from, c, static_cast<std::size_t>(end - from));
        return at ? static_cast<const char*>(at) + 1 : from;
    };
    return std::max(after(' '), after('\t'));
}

}  // namespace

void AttributeLine::parse()
{
    parsed_ = true;
    attributes_.clear();
    slots_.fill(0);
    names_ = 0;
    crowded_ = false;
    // Each '=' outside quoted values ends a name that runs back to a blank, a tab or the line's
    // start, where an attribute may begin; a name reached from another place is none.
    const char* end = line_ + std::strlen(line_);
    values_.assign(line_, static_cast<std::size_t>(end - line_));
    for (const char* from = line_; from < end;) {
        const char* quote = orEnd(std::memchr(from, '"', end - from), end);
        // A name runs back no further than the '=' before it or the closing quote at from.
        const char* after = from;
        for (const char* sign = orEnd(std::memchr(from, '=', quote - from), quote); sign < quote;
             after = sign + 1, sign = orEnd(std::memchr(sign + 1, '=', quote - sign - 1), quote)) {
            const char* name = nameStart(after, sign);
            const bool begins = name == line_ || name[-1] == ' ' || name[-1] == '\t';
            if (name < sign && begins)
                add({name, static_cast<std::size_t>(sign - name)}, sign + 1);
        }
        if (quote == end)
            break;
        const char* closing = orEnd(std::memchr(quote + 1, '"', end - quote - 1), end);
        from = closing + (closing < end);
    }
}

void AttributeLine::add(std::string_view name, const char* value)
{
    if (!crowded_ && !inSlots(name)) {
        if (names_ == kMostNames) {
            crowded_ = true;
        } else {
            std::size_t slot = slotOf(name);
            while (slots_[slot])
                slot = (slot + 1) & (kSlots - 1);
            slots_[slot] = static_cast<std::uint32_t>(attributes_.size() + 1);
            ++names_;
        }
    }
    attributes_.push_back({name, value});
}

const AttributeLine::Attribute* AttributeLine::inSlots(std::string_view name) const
{
    for (std::size_t slot = slotOf(name); slots_[slot]; slot = (slot + 1) & (kSlots - 1))
        if (const Attribute& attribute = attributes_[slots_[slot] - 1]; attribute.name == name)
            return &attribute;
    return nullptr;
}

const char* AttributeLine::quoted(std::string_view key)
{
    if (!parsed_)
        parse();
    const std::string_view name = key.substr(0, key.empty() ? 0 : key.size() - 1);
    const Attribute* found = name.empty() ? nullptr : inSlots(name);
    if (!found && crowded_)
        for (const Attribute& attribute : attributes_)
            if (attribute.name == name) {
                found = &attribute;
                break;
            }
    const std::string_view value = HlaDef::quotedAfter(found ? found->value : nullptr);
    if (value.empty())
        return "";
    // Its end in the copy: no value runs over the end of another, a quote or a line end.
    char* copy = values_.data() + (value.data() - line_);
    copy[value.size()] = '\0';
    return copy;
}
