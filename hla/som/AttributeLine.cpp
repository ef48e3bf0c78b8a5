#include "hla/som/AttributeLine.h"

#include <cstring>

#include "hla/som/HlaDef.h"

void AttributeLine::parse()
{
    parsed_ = true;
    attributes_.clear();
    slots_.fill(0);
    names_ = 0;
    crowded_ = false;
    HlaDef::attributeStart(line_, [this](const char* at) {
        // A key holds no blank, tab or quote before its '='.
        const std::size_t length = std::strcspn(at, "= \t\"");
        if (length == 0 || at[length] != '=')
            return false;
        const std::string_view name(at, length);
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
        attributes_.push_back({name, at + length + 1});
        return false;
    });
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
    value_ = HlaDef::quotedAfter(found ? found->value : nullptr);
    return value_.c_str();
}
