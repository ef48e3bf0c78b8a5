#pragma once

// The open tags of the FED reader's line, innermost on top.

#include <string>
#include <utility>
#include <vector>

struct TagItem {
    std::string tag;   // "objects", "interactions", "spaces", "space", "dimension", "class"...
    std::string name;  // the record that opened it, or empty
};

class TagPile {
public:
    // A new top item; a null name leaves its name empty. Answers 1.
    int push(const char* tag, const char* name);
    // Pool: the top item's tag, the item deleted; "" and no change when the pile is empty.
    const char* pop();
    // 1 when an item has exactly that tag, 0 otherwise.
    int hasTag(const char* tag) const;
    // 1 when an item has exactly that name, 0 otherwise.
    int hasName(const char* name) const;
    // The top item; null when the pile is empty.
    const TagItem* top() const { return items_.empty() ? nullptr : &items_.back(); }
    void clear()
    {
        items_.clear();
        tagCounts_.clear();
    }
    int size() const { return static_cast<int>(items_.size()); }

private:
    std::vector<TagItem> items_;
    // How many items have each tag seen, a tag at 0 kept: a file nested deep asks on every
    // element, and the reader's tags are few.
    std::vector<std::pair<std::string, int>> tagCounts_;

    int& countOf(const std::string& tag);
};
