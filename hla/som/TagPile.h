#pragma once

// The open tags of the FED reader's line, innermost on top.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hla/som/NamePile.h"

// The elements the FED reader opens; other stands for those it nests without reading them.
enum class FedTag { kObjects, kInteractions, kSpaces, kSpace, kDimension, kClass, kAttribute, kParameter, kOther };

struct TagItem {
    FedTag tag;
    std::string_view name;  // the record that opened it, or empty; valid while the item is on the pile
};

class TagPile {
public:
    // The tag as the file writes it: "objects", "class"...
    static const char* text(FedTag tag);

    // A new top item.
    void push(FedTag tag, std::string_view name = {});
    // The top item's tag, the item deleted; none and no change when the pile is empty.
    std::optional<FedTag> pop();
    // Whether an item has that tag.
    bool hasTag(FedTag tag) const { return counts_[static_cast<size_t>(tag)] > 0; }
    // 1 when an item has exactly that name, 0 otherwise.
    int hasName(std::string_view name) const;
    // The top item; none when the pile is empty.
    std::optional<TagItem> top() const;
    void clear()
    {
        tags_.clear();
        names_.clear();
        counts_.fill(0);
        named_ = 0;
    }
    int size() const { return static_cast<int>(tags_.size()); }

private:
    std::vector<FedTag> tags_;
    NamePile names_;  // the items' names, by the tags
    // How many items have each tag: a file nested deep asks on every element.
    std::array<int, static_cast<size_t>(FedTag::kOther) + 1> counts_{};
    // How many items have the name last asked for (the reader asks the same on every class), kept
    // from that question on; -1 before it.
    mutable std::string asked_;
    mutable int named_ = -1;
};
