#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "database/BaseObj.h"
#include "database/TableList.h"

class SqlDbList;
class TableRep;

// An SQL schema of the generated simulation: a set of data tables, shown as an icon in the SQL
// pane and, when opened, as the diagram of its tables and their relations.
class SqlDbRep : public BaseObj {
public:
    static constexpr int kType = 102;

    // An empty name gives the kind's prefix.
    explicit SqlDbRep(const char* name);
    // A copy 10 pixels right of and below the source, with id -1 and copies of its tables that
    // relate only among themselves.
    SqlDbRep(const SqlDbRep& source);
    SqlDbRep& operator=(const SqlDbRep&) = delete;
    ~SqlDbRep() override;

    // New ids for the schema and every table.
    int newId() override;
    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // With check, a name another schema or a pattern carries is refused (0): they would share
    // the own file.
    int rename(const char* text, int check) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    SqlDbRep* clone() override;
    // Draws the schema's diagram at the mode as its scale.
    void draw(Canvas* canvas, int mode) override;
    void anchorPoint(int handle, CanvasPoint* out) override;
    // The first selected table, else the schema while its dialog is open.
    Base* getSelected() override;
    Base* getSelectedOfType(int filter) override;
    // The selected tables; null when none is.
    std::unique_ptr<KArray<Base>> getAllSelected() override;
    void resetModified() override;
    int refresh() override;
    void forget(Base* object) override;
    const char* checkErrors() override;
    int handleAt(int x, int y) override;
    void generate(FILE* out, int pass) override;
    PointRep* getPoint(int kind) override;
    PointRep* addPoint(PointRep* point) override;
    int isPointFree(int kind) override;
    void dropPoint(int kind) override;
    Base* pointedByExcept(int x, int y, int mode, Base* ignored) override;
    Base* pointedByType(int x, int y, int mode, int filter) override;
    Base* pointedByTypeExcept(int x, int y, int mode, int filter, Base* ignored) override;
    void runDetach() override;
    // Unselects the tables; the schema's own selection stays.
    void unselect() override;
    int isEnabled() override;
    int isDisabled() override;
    BaseObj* findById(int filter, int objectId) override;
    // The table of that name for the table type or kAnyType.
    BaseObj* find(int filter, const char* text) override;

    // " Disabled! " and " Locked! " as they apply, then the tables at scale s.
    void drawScaled(Canvas* canvas, float s);
    // A new table of the schema at (x, y); null for a type other than the table's.
    TableRep* newTable(int type, int x, int y, const char* name);
    // Takes a table in (a pasted one); other objects are ignored.
    void addTable(Base* object);
    // Deletes a table of the schema (MKEEP: takes it out alive); relations that named it become
    // unresolved.
    void removeTable(Base* object, int mode = MDELETE);
    void closeTableWindows();
    int countSelected(int type);
    // One shared list, refilled on every call: the tables sorted by name for the table type,
    // empty for any other.
    GfxObjList* getObjList2(int type);
    // The ".sql" file (see exchangePath); 1 on success.
    int exportSql(const char* path);
    // Replaces the schema, name included, with the one in the file and gives it and its tables
    // new ids; a name the list cannot take is replaced as the list's add does. A file of another
    // kind or a broken record leaves the schema unchanged (0).
    int importSql(const char* path);

    TableList tables;
    int32_t x = 100;
    int32_t y = 100;
    int32_t disabled = 0;
    int32_t recordWord = 0;       // read and written back unchanged
    SqlDbList* list = nullptr;    // the list holding the schema, not owned
};
