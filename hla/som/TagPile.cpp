#include "hla/som/TagPile.h"

#include <iterator>

const char* TagPile::text(FedTag tag)
{
    static constexpr const char* kTexts[] = {"objects", "interactions", "spaces",    "space", "dimension",
                                             "class",   "attribute",    "parameter", "other"};
    static_assert(std::size(kTexts) == static_cast<size_t>(FedTag::kOther) + 1, "a text for each tag");
    return kTexts[static_cast<size_t>(tag)];
}

void TagPile::push(FedTag tag, const char* name)
{
    items_.push_back({tag, name ? name : ""});
    ++counts_[static_cast<size_t>(tag)];
}

std::optional<FedTag> TagPile::pop()
{
    if (items_.empty())
        return std::nullopt;
    const FedTag tag = items_.back().tag;
    --counts_[static_cast<size_t>(tag)];
    items_.pop_back();
    return tag;
}

int TagPile::hasName(std::string_view name) const
{
    for (const TagItem& item : items_)
        if (item.name == name)
            return 1;
    return 0;
}
