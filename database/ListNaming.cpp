/*
 * Settles the id before the name, because both numbered names end in it; the first name that taken
 * does not report ends the search.
 */
#include "database/ListNaming.h"

#include <cstdio>

#include "database/BaseList.h"
#include "database/BaseObj.h"

void admitToList(BaseObj* object, BaseList* list, const std::function<bool(const char*)>& taken,
                 const char* folder, const char* prefix)
{
    if (object->id == -1)
        object->newId();
    // An empty name is never kept, whatever taken would say of it.
    if (object->name[0] && !taken(object->name))
        return;
    const char* next = list->newName(object->name, folder);
    if (next && *next && !taken(next)) {
        object->rename(next, 0);
        return;
    }
    char numbered[Root::kNameSize + 16];  // cut to a name by rename
    std::snprintf(numbered, sizeof numbered, "%s_%d", prefix ? prefix : object->defaultPrefix(), object->id);
    if (taken(numbered))
        std::snprintf(numbered, sizeof numbered, "%s_%d", object->name, object->id);
    object->rename(numbered, 0);
}
