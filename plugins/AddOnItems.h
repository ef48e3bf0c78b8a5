#pragma once

// What the sprite and feature managers do alike over their owned item lists.

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Array.h"
#include "core/Str.h"
#include "database/DynStr.h"

// The place of the item in the list, -1 when it is not there.
template <class T>
int itemIndex(const DArray<T>& list, const T* item)
{
    for (int i = 0; i < list.nbElem(); ++i)
        if (list[i] == item)
            return i;
    return -1;
}

// Exchanges the item with the one before (after) it: 1, or 0 at the list's end.
template <class T>
int moveItemUp(DArray<T>& list, const T* item)
{
    const int at = itemIndex(list, item);
    return at > 0 ? list.swap(at, at - 1) : 0;
}

template <class T>
int moveItemDown(DArray<T>& list, const T* item)
{
    const int at = itemIndex(list, item);
    return at >= 0 && at + 1 < list.nbElem() ? list.swap(at, at + 1) : 0;
}

// Deletes every item of the name, then numbers the rest 1..n.
template <class T>
void removeNamedItems(DArray<T>& list, const char* itemName)
{
    const std::string doomed = itemName ? itemName : "";
    for (int i = list.nbElem() - 1; i >= 0; --i)
        if (doomed == list[i]->name)
            list.delElem(i, MDELETE);
    for (int i = 0; i < list.nbElem(); ++i)
        list[i]->setId(i + 1);
}

// 1 when the name, leading blanks left out, starts with the text.
inline int nameStartsWith(const char* name, const char* text)
{
    while (*name == ' ')
        ++name;
    return text && *text && std::strncmp(name, text, std::strlen(text)) == 0 ? 1 : 0;
}

// The other buffer holds a copy of the text.
inline void copyDynText(const DynStr& from, DynStr& to)
{
    to.length = 0;
    if (to.buffer)
        to.buffer[0] = '\0';
    if (from.buffer)
        to.append(from.buffer);
}

// The name when it is not taken; else its name part with the first free number after its own
// (a pool text), trying at most tries numbers; the name itself when none is free.
template <class Taken>
const char* freeNumberedName(const char* itemName, int tries, Taken taken)
{
    if (!itemName || !*itemName || !taken(itemName))
        return itemName;
    char* base = nullptr;
    char* number = nullptr;
    strSplitNumber(itemName, &base, &number);
    const std::string stem = base ? base : itemName;
    int n = number && *number ? std::atoi(number) : 1;
    for (int i = 0; i <= tries; ++i) {
        const std::string candidate = stem + std::to_string(++n);
        if (!taken(candidate.c_str()))
            return strGetCopy(candidate.c_str());
    }
    return itemName;
}
