/*
 * Keeps the open tags and their names in two parallel stacks, with running counts per tag and for
 * the name last asked for, so a repeated question needs no walk.
 */
#include "hla/som/TagPile.h"

#include <iterator>

const char* TagPile::text(FedTag tag)
{
    // Indexed by the tag's value, so the texts must stand in the order of FedTag; the assertion
    // checks only their number.
    static constexpr const char* kTexts[] = {"objects", "interactions", "spaces",    "space", "dimension",
                                             "class",   "attribute",    "parameter", "other"};
    static_assert(std::size(kTexts) == static_cast<size_t>(FedTag::kOther) + 1, "a text for each tag");
    return kTexts[static_cast<size_t>(tag)];
}

void TagPile::push(FedTag tag, std::string_view name)
{
    tags_.push_back(tag);
    names_.push(name);
    ++counts_[static_cast<size_t>(tag)];
    if (named_ >= 0 && name == asked_)
        ++named_;
}

std::optional<FedTag> TagPile::pop()
{
    if (tags_.empty())
        return std::nullopt;
    const FedTag tag = tags_.back();
    --counts_[static_cast<size_t>(tag)];
    // Done before either stack shrinks, since size() counts tags_ and gives the top name's index.
    if (named_ > 0 && names_.view(size() - 1) == asked_)
        --named_;
    tags_.pop_back();
    names_.pop();
    return tag;
}

int TagPile::hasName(std::string_view name) const
{
    // Only a new name walks the pile; push and pop then keep its count. With a, b, a open, asking
    // for a sets named_ to 2 and returns 1.
    if (named_ < 0 || name != asked_) {
        asked_ = name;
        named_ = 0;
        for (int i = 0; i < size(); ++i)
            named_ += names_.view(i) == name;
    }
    return named_ > 0;
}

std::optional<TagItem> TagPile::top() const
{
    if (tags_.empty())
        return std::nullopt;
    return TagItem{tags_.back(), names_.view(size() - 1)};
}
