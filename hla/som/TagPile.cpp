#include "hla/som/TagPile.h"

#include <algorithm>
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
    if (named_ >= 0 && items_.back().name == asked_)
        ++named_;
}

std::optional<FedTag> TagPile::pop()
{
    if (items_.empty())
        return std::nullopt;
    const FedTag tag = items_.back().tag;
    --counts_[static_cast<size_t>(tag)];
    if (named_ > 0 && items_.back().name == asked_)
        --named_;
    items_.pop_back();
    return tag;
}

int TagPile::hasName(std::string_view name) const
{
    if (named_ < 0 || name != asked_) {
        asked_ = name;
        named_ = static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                                [name](const TagItem& item) { return item.name == name; }));
    }
    return named_ > 0;
}
