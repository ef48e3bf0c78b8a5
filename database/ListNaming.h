#pragma once

#include <functional>

class BaseList;
class BaseObj;

// Prepares an object to join a list: a new id when it has none (-1), and a name no member
// carries, as taken tells: its own name when that is free, else the list's next free name, else
// the kind's prefix and its id ("Tbl_12"), else its name and its id ("Orders_12"). The next
// free name is counted in folder when one is given; prefix, when given, stands for the kind's.
void admitToList(BaseObj* object, BaseList* list, const std::function<bool(const char*)>& taken,
                 const char* folder = nullptr, const char* prefix = nullptr);
