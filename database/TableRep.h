#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>

#include "core/Array.h"
#include "database/SimpleObj.h"
#include "database/TColumn.h"

class TableList;

// One data table of an SQL schema: a named list of columns and what the generated simulation does
// with the table at start. In the schema's diagram it is a box with a header band and one row per
// column, centred on (x, y) and sized from its contents before every draw, with a line from each
// related column to the column it names in another table of the schema.
class TableRep : public SimpleObj {
public:
    static constexpr int kType = 103;
    enum Action { kCreate = 0, kOpen = 1 };

    // A table centred on (x, y) in the list; the schema sets itself as the parent.
    TableRep(int x, int y, const char* name, TableList* owner);
    // A copy with id -1 in the source's list, until it is added to another.
    TableRep(const TableRep& source);
    TableRep& operator=(const TableRep&) = delete;
    ~TableRep() override;

    // Deletes the columns (unless destroying), then clears the box.
    void clear() override;
    void save(FILE* file) override;
    // Replaces the columns and fields with the record's; 0 when it is broken (logged).
    int load(FILE* file, int version) override;
    // With check, a name another table of the schema carries is refused with "Rename Error".
    int rename(const char* text, int check) override;
    void moveTo(CanvasPoint point) override;
    // Selects the table when its drawn box lies strictly inside the rectangle.
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    TableRep* clone() override;
    // Draws the table at the mode as its scale.
    void draw(Canvas* canvas, int mode) override;
    // The corners of the drawn box: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    void anchorPoint(int handle, CanvasPoint* out) override;
    // The table while its dialog is open.
    Base* getSelected() override;
    void resetModified() override;
    int refresh() override;
    // "Table %s of %s is empty!" for a table without columns.
    const char* checkErrors() override;
    void generate(FILE* out, int pass) override;
    // A table has neither entry nor exit point.
    PointRep* getPoint(int kind) override;
    PointRep* addPoint(PointRep* point) override;
    int isPointFree(int kind) override;
    void dropPoint(int kind) override;
    void defaultSize() override;
    void unselect() override;
    int isEnabled() override;
    int isDisabled() override;
    // Whether the handle in hitPart resizes the table: a corner handle (1, 3, 5 or 7).
    int kindOperation() override;

    // Draws the table at scale s; below 1.0 without texts.
    void drawScaled(Canvas* canvas, float s);
    // A new column of the table, selected and not yet in it; the others are unselected.
    TColumn* newColumn();
    // Appends the column as the selected one. Refuses (0) null, an empty name and a name a
    // column of the table carries in any letter case; the caller keeps a refused column.
    int addColumn(TColumn* column);
    // Deletes the column; 0 for null.
    int removeColumn(TColumn* column);
    // The column (or none, for null) becomes the only selected one.
    void selectColumn(TColumn* column);
    TColumn* selectedColumn() const;
    // A column other than except whose name is the text in any letter case, else null.
    TColumn* columnNamedLike(const char* text, const TColumn* except) const;
    // The column with exactly this name; null for none or no name.
    TColumn* findColumn(const char* text) const;
    // Looks the column's relation up among the tables of the list.
    void resolveRelation(TColumn* column);
    void resolveAll();
    // The drawn box at scale s and the rows' y.
    void computeBox(float s);
    // The ".tbl" file (see exchangePath); 1 on success.
    int exportTbl(const char* path);
    // Replaces the table with the one in the file, keeping its ids unless another table of the
    // list or the database carries the id, and under the next free name when another table of
    // the list carries its name; a file of another kind or a broken record leaves the table
    // unchanged (0).
    int importTbl(const char* path);
    // Whether another table of the list or the database carries the table's id.
    bool idTaken();

    // The column's field in the generated row structure ("int id", "char name[20]").
    static const char* columnDecl(const TColumn& column);
    // The generated statement that reads the fetched text src into the field lhs.
    static const char* assignFromText(const char* type, const char* lhs, const char* src);
    // Why the column cannot be generated (a type or size the generated SQL or C cannot hold, a
    // declared array without a numeric size); null when it can.
    const char* columnError(const TColumn& column) const;
    // "Table <name>: " and the description, for the database document.
    void writeDocument(std::ostream& out);

    float recordFloat = 100.0f;   // read, copied and written back unchanged
    int32_t disabled = 0;
    int32_t action = kCreate;
    int32_t dropFirst = 1;        // drop an existing table before creating it
    int32_t generateFlag = 0;     // the "Generate" switch of an opened table
    DArray<TColumn> columns;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    TableList* list;              // the list holding the table, not owned

private:
    // The colour of lines and texts; counts the run-time highlight down.
    int lineColour();
    // The rows, the handle or hook marks and the relation lines, shifted by (dx, dy).
    void drawRows(Canvas* canvas, int dx, int dy);
    void drawMarks(Canvas* canvas, int dx, int dy);
    void drawRelations(Canvas* canvas, int dx, int dy);
    // The handle of the box at a point, as a diagram box places them on (x, y, width, height).
    int boxHandleAt(int px, int py);
    void copyColumnsFrom(const TableRep& source);
    // The code of pass 2 in the engine's create: the table made on the server, or its rows read.
    void generateCreate(FILE* out, const std::string& lower);
    void generateOpen(FILE* out, const std::string& lower, const std::string& row);
};
