#pragma once

#include <cstdio>

#include "database/BaseList.h"
#include "database/GfxObjList.h"

class BaseObj;
class Canvas;
class SqlDbRep;
class TableRep;

// The text "Empty" of a pane without objects, in black on the diagram pane's background.
void drawEmptyPane(Canvas* canvas);

// The data tables of one SQL schema, sorted by name. The list owns them.
class TableList : public BaseList {
public:
    TableList() = default;
    ~TableList() override;

    // The table with exactly this name; the folder does not count.
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override;

    // Deletes every table.
    void clear();
    // Gives the table an id when it has none and a name no other table carries.
    void admit(TableRep* table);
    // Takes the table in under a name no other table carries, then sorts by name; returns it.
    TableRep* add(TableRep* table);
    // A new table of the schema at (x, y), added.
    TableRep* create(SqlDbRep* schema, int x, int y, const char* name);
    void setParent(SqlDbRep* schema);
    // "%d\n" with the count, then every table's record.
    void save(FILE* file);
    // Replaces the tables with the count and records of the file; 0 when one is broken.
    int load(FILE* file, int version);
    // Replaces the tables with copies of the other list's, related only among themselves.
    void copyFrom(const TableList& other);
    void closeWindows();
    void resolveAll();
    void unselectAll();
    // "Empty" on the pane's background without tables.
    void draw(Canvas* canvas, float scale);
    // The tables' code for a pass; pass 2 first declares the locals of the reading code.
    void generate(FILE* out, int pass);

    GfxObjList tables;
};
