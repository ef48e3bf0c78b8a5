#pragma once

// The open tags of the FED reader's line, innermost on top.

#include <map>
#include <string>

#include "core/Array.h"

struct TagItem {
    std::string tag;   // "objects", "interactions", "spaces", "space", "dimension", "class"...
    std::string name;  // the record that opened it, or empty
};

class TagPile {
public:
    ~TagPile() { clear(); }

    // A new top item; a null name leaves its name empty. Answers 1.
    int push(const char* tag, const char* name);
    // Pool: the top item's tag, the item deleted; "" and no change when the pile is empty.
    const char* pop();
    // 1 when an item has exactly that tag, 0 otherwise.
    int hasTag(const char* tag) const;
    // 1 when an item has exactly that name, 0 otherwise.
    int hasName(const char* name) const;
    // The top item; null when the pile is empty.
    const TagItem* top() const { return items_.nbElem() ? items_[items_.nbElem() - 1] : nullptr; }
    void clear()
    {
        items_.clean(-1);
        tagCounts_.clear();
    }
    int size() const { return items_.nbElem(); }

private:
    DArray<TagItem> items_{"TagPile"};
    // How many items have each tag: a file nested deep asks on every element.
    std::map<std::string, int, std::less<>> tagCounts_;
};
