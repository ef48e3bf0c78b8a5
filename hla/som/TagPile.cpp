#include "hla/som/TagPile.h"

#include "core/Str.h"

#include <string_view>

int TagPile::push(const char* tag, const char* name)
{
    auto* item = new TagItem{tag ? tag : "", name ? name : ""};
    if (!items_.addElem(item, MULTIPLE)) {
        delete item;
        return 1;
    }
    ++tagCounts_[item->tag];
    return 1;
}

const char* TagPile::pop()
{
    if (items_.nbElem() == 0)
        return strGetCopy("");
    TagItem* top = items_.extract(items_.nbElem() - 1);
    const char* tag = strGetCopy(top->tag.c_str());
    if (auto counted = tagCounts_.find(top->tag); --counted->second == 0)
        tagCounts_.erase(counted);
    delete top;
    return tag;
}

int TagPile::hasTag(const char* tag) const
{
    return tagCounts_.find(std::string_view(tag)) != tagCounts_.end() ? 1 : 0;
}

int TagPile::hasName(const char* name) const
{
    for (const TagItem* item : items_)
        if (item->name == name)
            return 1;
    return 0;
}
