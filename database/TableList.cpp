#include "database/TableList.h"

#include <cstring>

#include "core/Canvas.h"
#include "core/TokenFile.h"
#include "database/ListNaming.h"
#include "database/ObjectRecord.h"
#include "database/SqlDbRep.h"
#include "database/TableRep.h"
#include "database/TypeIds.h"
#include "workspace/WorkspaceState.h"

void drawEmptyPane(Canvas* canvas)
{
    canvas->setFontColor(0);
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(diagramBackground);
    canvas->textOut(100, 100, "Empty");
}

TableList::~TableList()
{
    clear();
}

BaseObj* TableList::find(const char* name, const char*)
{
    return tables.find(kAnyType, name);
}

GfxObjList* TableList::getList()
{
    return &tables;
}

void TableList::clear()
{
    for (BaseObj* table : tables)
        delete table;
    tables.clear();
}

void TableList::admit(TableRep* table)
{
    admitToList(table, this, [this, table](const char* name) {
        for (BaseObj* other : tables)
            if (other != table && std::strcmp(other->name, name) == 0)
                return true;
        return false;
    });
    table->list = this;
}

TableRep* TableList::add(TableRep* table)
{
    admit(table);
    table->resolveAll();
    tables.add(table);
    tables.sortByName();
    return table;
}

TableRep* TableList::create(SqlDbRep* schema, int x, int y, const char* name)
{
    auto* table = new TableRep(x, y, name, this);
    table->setParent(schema);
    return add(table);
}

void TableList::setParent(SqlDbRep* schema)
{
    for (BaseObj* table : tables)
        table->setParent(schema);
}

void TableList::save(FILE* file)
{
    tables.save(file);
}

int TableList::load(FILE* file, int version)
{
    clear();
    int count = 0;
    if (loadNumbers(file, count) != 1 || count < 0)
        return recordBroken("TableList", "the table count");
    for (int i = 0; i < count; ++i) {
        auto* table = new TableRep(0, 0, "", this);
        if (!table->load(file, version)) {
            delete table;
            return 0;
        }
        tables.add(table);
    }
    return 1;
}

void TableList::copyFrom(const TableList& other)
{
    clear();
    for (BaseObj* table : other.tables) {
        auto* copy = new TableRep(*static_cast<TableRep*>(table));
        copy->list = this;
        tables.add(copy);
    }
    resolveAll();
}

void TableList::closeWindows()
{
    for (BaseObj* table : tables)
        table->closeWin();
}

void TableList::resolveAll()
{
    for (BaseObj* table : tables)
        static_cast<TableRep*>(table)->resolveAll();
}

void TableList::unselectAll()
{
    for (BaseObj* table : tables)
        table->unselect();
}

void TableList::draw(Canvas* canvas, float scale)
{
    if (tables.nbElem() == 0) {
        drawEmptyPane(canvas);
        return;
    }
    for (BaseObj* table : tables)
        static_cast<TableRep*>(table)->drawScaled(canvas, scale);
}
