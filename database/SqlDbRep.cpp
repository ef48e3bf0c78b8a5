/*
 * Holds one SQL schema: its icon position, its flags and the list of its tables. Most of the
 * object interface is passed on to the tables, while the questions about points and handles get
 * fixed empty answers. Tables that are read or copied need setParent afterwards to belong to this
 * schema. Names are tested through the list that holds the schema; without a list there is nothing
 * to test against.
 */
#include "database/SqlDbRep.h"

#include <algorithm>

#include "core/FileLimits.h"
#include "core/Canvas.h"
#include "core/CodeText.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "database/SqlDbList.h"
#include "database/SqlExchange.h"
#include "database/TableRep.h"
#include "database/TypeIds.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kYellow = 0x00FFFF;
constexpr int kDisabledBrush = 0x880088;
constexpr int kLockedBrush = 0x0000AA;
constexpr int kCopyShift = 10;

} // namespace

SqlDbRep::SqlDbRep(const char* text) : BaseObj(kType, text)
{
    // A schema is its own parent; the copy constructor and resetModified set this again.
    setParent(this);
}

SqlDbRep::SqlDbRep(const SqlDbRep& source) : BaseObj(kType, source.name)
{
    const_cast<SqlDbRep&>(source).copyTo(static_cast<BaseObj*>(this));
    // Has to follow copyTo, so that the copy cannot end up with the id of its source. The list
    // pointer is not copied either: it stays null until a list takes the copy in.
    id = -1;
    x = source.x + kCopyShift;
    y = source.y + kCopyShift;
    disabled = source.disabled;
    recordWord = source.recordWord;
    tables.copyFrom(source.tables);
    setParent(this);
    // The copied tables must name this schema as their parent, not the source.
    tables.setParent(this);
}

SqlDbRep::~SqlDbRep()
{
    // Other code reaches the current schema through this global, which would otherwise point at a
    // deleted object.
    if (currentSqlDb == this)
        currentSqlDb = nullptr;
    tables.clear();
}

int SqlDbRep::newId()
{
    BaseObj::newId();
    tables.tables.newIds();
    return id;
}

void SqlDbRep::clear()
{
    // Position, disabled flag, record word and list pointer are left alone; importSql needs the
    // list pointer to survive.
    tables.clear();
    BaseObj::clear();
}

void SqlDbRep::save(FILE* file)
{
    // The order of the parts is the file format: record word, position with flag, object record,
    // tables. load reads them in the same order.
    saveNumbers(file, recordWord);
    saveNumbers(file, x, y, disabled);
    BaseObj::save(file);
    tables.save(file);
}

// Reads straight into the members, so a failure leaves the schema partly overwritten. The callers
// allow for that: SqlDbList::load deletes the schema, and importSql reads into a trial object
// first.
int SqlDbRep::load(FILE* file, int version)
{
    if (loadNumbers(file, recordWord) != 1)
        return recordBroken(name, "the schema's first word");
    if (version >= kVersionSchemaDisabled) {
        if (loadNumbers(file, x, y, disabled) != 3 || !onDiagram(x, y))
            return recordBroken(name, "the schema's position and disabled flag");
    } else {
        // Older records carry no flag, and this schema may have been disabled before the load.
        disabled = 0;
        if (loadNumbers(file, x, y) != 2 || !onDiagram(x, y))
            return recordBroken(name, "the schema's position");
    }
    if (!BaseObj::load(file, version))
        return 0;
    // Tested after the object record has been read, since that may have brought in another type.
    if (type != kType)
        return recordBroken(name, "the type of a schema");
    if (!tables.load(file, version))
        return 0;
    tables.setParent(this);
    return 1;
}

int SqlDbRep::rename(const char* text, int check)
{
    const char* converted = toObjectName(text);
    // The converted name is compared, as that is the form names are stored in. The schema itself
    // is excepted, so its present name is accepted.
    if (check && list && converted && list->nameTaken(converted, this))
        return 0;
    return BaseObj::rename(text, check);
}

// Moves the tables within the diagram; the icon position x, y stays. Icons are moved by
// SqlDbList::moveSelected.
void SqlDbRep::translate(int dx, int dy)
{
    tables.tables.translate(dx, dy, kAnyType);
}

void SqlDbRep::moveTo(CanvasPoint) {}

int SqlDbRep::selectInRect(int x1, int y1, int x2, int y2)
{
    return tables.tables.selectInRect(x1, y1, x2, y2);
}

Base* SqlDbRep::pointedBy(int px, int py, int mode)
{
    return tables.tables.pointedBy(px, py, mode);
}

SqlDbRep* SqlDbRep::clone()
{
    return new SqlDbRep(*this);
}

void SqlDbRep::draw(Canvas* canvas, int mode)
{
    // The mode is the scale here: mode 2 draws at 2.0.
    drawScaled(canvas, static_cast<float>(mode));
}

void SqlDbRep::drawScaled(Canvas* canvas, float s)
{
    // The banners have fixed places that do not follow the scale, 10 apart in y, so both can show
    // at once.
    if (disabled)
        drawBanner(canvas, 10, 46, " Disabled! ", kWhite, kDisabledBrush);
    if (locked)
        drawBanner(canvas, 10, 56, " Locked! ", kYellow, kLockedBrush);
    tables.draw(canvas, s);
}

void SqlDbRep::anchorPoint(int, CanvasPoint* out)
{
    *out = {0, 0};
}

Base* SqlDbRep::getSelected()
{
    if (Base* table = tables.tables.getSelected())
        return table;
    return win ? this : nullptr;
}

Base* SqlDbRep::getSelectedOfType(int filter)
{
    // kAnyType does not match here, so with that filter a selected schema is passed over and the
    // tables answer.
    if (filter == kType && selected >= 1)
        return this;
    return tables.tables.getSelectedOfType(filter);
}

std::unique_ptr<KArray<Base>> SqlDbRep::getAllSelected()
{
    return tables.tables.getAllSelected(kAnyType);
}

void SqlDbRep::resetModified()
{
    setParent(this);
    tables.setParent(this);
    BaseObj::resetModified();
    tables.tables.resetModified();
    tables.tables.sortByName();
}

int SqlDbRep::refresh()
{
    return 1;
}

void SqlDbRep::forget(Base*) {}

const char* SqlDbRep::checkErrors()
{
    return tables.tables.checkErrors();
}

int SqlDbRep::handleAt(int, int)
{
    return -1;
}

// A schema has no entry or exit point: none is found, none can be added, and no place for one is
// reported free.
PointRep* SqlDbRep::getPoint(int)
{
    return nullptr;
}

PointRep* SqlDbRep::addPoint(PointRep*)
{
    return nullptr;
}

int SqlDbRep::isPointFree(int)
{
    return 0;
}

void SqlDbRep::dropPoint(int) {}

Base* SqlDbRep::pointedByExcept(int px, int py, int mode, Base* ignored)
{
    return tables.tables.pointedByExcept(px, py, mode, ignored);
}

Base* SqlDbRep::pointedByType(int px, int py, int mode, int filter)
{
    return tables.tables.pointedByType(px, py, mode, filter);
}

Base* SqlDbRep::pointedByTypeExcept(int px, int py, int mode, int filter, Base* ignored)
{
    return tables.tables.pointedByTypeExcept(px, py, mode, filter, ignored);
}

void SqlDbRep::runDetach() {}

void SqlDbRep::unselect()
{
    tables.unselectAll();
}

int SqlDbRep::isEnabled()
{
    return disabled == 0;
}

int SqlDbRep::isDisabled()
{
    return disabled;
}

BaseObj* SqlDbRep::findById(int filter, int objectId)
{
    return tables.tables.findById(filter, objectId);
}

BaseObj* SqlDbRep::find(int filter, const char* text)
{
    if (filter != TableRep::kType && filter != kAnyType)
        return nullptr;
    return tables.find(text, nullptr);
}

TableRep* SqlDbRep::newTable(int type, int px, int py, const char* text)
{
    return type == TableRep::kType ? tables.create(this, px, py, text) : nullptr;
}

void SqlDbRep::addTable(Base* object)
{
    // The type number is tested first and the cast confirms the class; a null object or a mismatch
    // in either gives null.
    auto* table = object && object->type == TableRep::kType ? dynamic_cast<TableRep*>(object) : nullptr;
    if (!table)
        return;
    table->setParent(this);
    tables.add(table);
}

void SqlDbRep::removeTable(Base* object, int mode)
{
    // Membership first: a pointer the schema no longer holds may point at freed memory.
    auto held = std::find_if(tables.tables.begin(), tables.tables.end(),
                             [object](BaseObj* table) { return static_cast<Base*>(table) == object; });
    // The type is read through the pointer only after the search has found it in the list.
    if (!object || held == tables.tables.end() || (*held)->type != TableRep::kType)
        return;
    tables.tables.takeOut(*held, mode);
    // Has to come after the removal, so that the relations are looked up among the tables that
    // remain.
    tables.resolveAll();
}

void SqlDbRep::closeTableWindows()
{
    tables.closeWindows();
}

int SqlDbRep::countSelected(int type)
{
    if (type != TableRep::kType && type != kAnyType)
        return 0;
    return tables.tables.countSelected(kAnyType);
}

GfxObjList* SqlDbRep::getObjList2(int type)
{
    // Shared by all schemas, so a call on another schema also overwrites the result; use or copy
    // it before the next call.
    static GfxObjList shared("SqlDbRep::getObjList2");
    shared.clear();
    if (type == TableRep::kType) {
        for (BaseObj* table : tables.tables)
            shared.add(table);
        shared.sortByName();
    }
    return &shared;
}

int SqlDbRep::exportSql(const char* path)
{
    return writeExchangeFile(exchangePath(path, "sql"), kType, [this](FILE* file) { save(file); });
}

int SqlDbRep::importSql(const char* path)
{
    const std::string file = exchangePath(path, "sql");
    FILE* in = std::fopen(file.c_str(), "r");
    if (!in)
        return 0;
    int version = 0;
    bool read = readFileHeader(in, file.c_str(), kType, &version);
    // The record is read once on its own first, so that a broken one changes nothing.
    const long start = std::ftell(in);
    if (read) {
        SqlDbRep trial("");
        read = trial.load(in, version) && std::fseek(in, start, SEEK_SET) == 0;
    }
    if (read) {
        // The trial has read the same record in full, so the old content can now be given up.
        clear();
        read = load(in, version);
    }
    std::fclose(in);
    if (!read)
        return 0;
    resetModified();
    // The ids in the file may already be in use here, for instance when the schema is imported
    // back beside its source.
    newId();
    // load took the name from the file without testing it, so the list settles it now and sorts
    // again. A schema outside a list keeps the name as read.
    if (list) {
        list->admit(this);
        list->schemas.sortByName();
    }
    return 1;
}
