#pragma once

// What the network writers share: the walk over a manager's enabled items, the check of the
// names they write as C++ identifiers, and the pieces every item class and table has.

#include <cstdio>
#include <string>

#include "codegen/GenShapes.h"
#include "database/BaseObj.h"
#include "database/GfxObjList.h"

// Each enabled item of the kind in the list, in list order.
template <class Item, class Visit>
void eachEnabled(GfxObjList& items, Visit visit)
{
    for (BaseObj* item : items)
        if (auto* member = dynamic_cast<Item*>(item); member && member->isEnabled())
            visit(*member);
}

// Why an enabled item of the list cannot name its generated class (its name is no C++
// identifier): "<kind> <name>: its name must be a C++ identifier ..." (pool text); null when
// every enabled item's can.
const char* badClassName(GfxObjList& items, const char* kind);

// The table "<type> <table>[] = {" with a row per enabled item of the kind, then its end row.
template <class Item>
void writeItemTable(FILE* out, const char* type, const char* table, GfxObjList& items)
{
    genf(out, "\n\n//==================================\n%s %s[] = {\n", type, table);
    eachEnabled<Item>(items, [out](Item& item) { writeListRow(out, 1, item.id, item.name); });
    genText(out, "\t{0, 0, NULL }\n};\n\n");
}

// The factory of the head with a line per enabled item of the kind making its class
// prefix + name + suffix; none when made is false.
template <class Item>
void writeItemFactory(FILE* out, const char* head, GfxObjList& items, const char* prefix, const char* suffix,
                      bool made = true)
{
    writeFactory(out, head, [&] {
        if (made)
            eachEnabled<Item>(items, [&](Item& item) { writeFactoryLine(out, item.id, (prefix + std::string(item.name) + suffix).c_str()); });
    });
}

// The head of an item's class: "class <cls> : public <base>", its default constructor (with the
// extra initialisers, "" for none), its id constructor and destructor.
void writeClassHead(FILE* out, const char* cls, const char* base, const char* extraInit);
// An item's global declarations and the blank lines after them.
void writeDeclarations(FILE* out, const char* declarations);
// The inline net(), ent() and scen() of the class.
void writeNetAccessors(FILE* out, const char* cls);
// The class's init body: the engine's rule engine, then the callback code expanded.
void writeInitBody(FILE* out, const char* cls, const char* callback);
