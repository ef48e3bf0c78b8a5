#include "hla/som/TagPile.h"

#include "core/Str.h"


int& TagPile::countOf(const std::string& tag)
{
    for (auto& [counted, count] : tagCounts_)
        if (counted == tag)
            return count;
    return tagCounts_.emplace_back(tag, 0).second;
}

int TagPile::push(const char* tag, const char* name)
{
    items_.push_back({tag ? tag : "", name ? name : ""});
    ++countOf(items_.back().tag);
    return 1;
}

const char* TagPile::pop()
{
    if (items_.empty())
        return strGetCopy("");
    const char* tag = strGetCopy(items_.back().tag.c_str());
    --countOf(items_.back().tag);
    items_.pop_back();
    return tag;
}

int TagPile::hasTag(const char* tag) const
{
    for (const auto& [counted, count] : tagCounts_)
        if (count > 0 && counted == tag)
            return 1;
    return 0;
}

int TagPile::hasName(const char* name) const
{
    for (const TagItem& item : items_)
        if (item.name == name)
            return 1;
    return 0;
}
