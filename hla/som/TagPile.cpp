#include "hla/som/TagPile.h"

#include "core/Str.h"

int TagPile::push(const char* tag, const char* name)
{
    items_.addElem(new TagItem{tag ? tag : "", name ? name : ""}, MULTIPLE);
    return 1;
}

const char* TagPile::pop()
{
    if (items_.nbElem() == 0)
        return strGetCopy("");
    TagItem* top = items_.extract(items_.nbElem() - 1);
    const char* tag = strGetCopy(top->tag.c_str());
    delete top;
    return tag;
}

int TagPile::hasTag(const char* tag) const
{
    for (int i = items_.nbElem() - 1; i >= 0; --i)
        if (items_[i]->tag == tag)
            return 1;
    return 0;
}

int TagPile::hasName(const char* name) const
{
    for (const TagItem* item : items_)
        if (item->name == name)
            return 1;
    return 0;
}
