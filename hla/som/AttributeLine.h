#pragma once

// A line of XML attributes, parsed once for all the keys a reader asks of it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class AttributeLine {
public:
    // Takes the line, which must outlive the questions; it is parsed at the first question.
    void read(const char* line)
    {
        line_ = line;
        parsed_ = false;
    }
    // HlaDef::getQuoted of the key (a name and its '=') in the line, valid up to the next
    // line.
    const char* quoted(std::string_view key);

private:
    struct Attribute {
        std::string_view name;
        const char* value;  // just after the '='
    };
    static constexpr std::size_t kSlots = 64;
    static constexpr std::size_t kMostNames = kSlots * 3 / 4;
    static std::size_t slotOf(std::string_view name)
    {
        return (static_cast<unsigned char>(name[0]) * 31u + name.size()) & (kSlots - 1);
    }
    // The name of every place where an attribute may begin (HlaDef::attributeStart) that a '='
    // ends.
    void parse();
    void add(std::string_view name, const char* value);
    // The attribute named so that the slots hold; null for none.
    const Attribute* inSlots(std::string_view name) const;

    const char* line_ = "";
    bool parsed_ = true;
    std::vector<Attribute> attributes_;  // in the line's order
    // The first attribute of each name, by the name's slot and on to the next free one; the
    // place in attributes_ + 1, 0 when free. A line of more names is searched in order.
    std::array<std::uint32_t, kSlots> slots_{};
    std::size_t names_ = 0;
    bool crowded_ = false;
    // The line up to its first NUL, with a NUL after each value asked for.
    std::string values_;
};
