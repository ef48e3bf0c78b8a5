/*
 * Wraps each buffer in its own heap item, and on clear frees owned text and data buffers before
 * the list is emptied.
 */
#include "core/Storage.h"

#include <cstdlib>

void Storage::add(int16_t kind, void* buffer, bool owned)
{
    auto item = new StorageItem;
    item->kind = kind;
    item->owned = owned ? 1 : 0;
    item->buffer = buffer;
    items.addElem(item, MULTIPLE);
}

void Storage::clear()
{
    for (StorageItem* item : items)
        if (item->owned && (item->kind == StorageItem::kText || item->kind == StorageItem::kData))
            std::free(item->buffer);
    items.clean(-1);
}
