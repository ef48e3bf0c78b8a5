/*
 * Keeps the SQL section of a database: the connection settings and the owned schemas, stored
 * either inline or as one file per schema, and shown as icons in a pane. Reading takes two steps:
 * load replaces the section and appends the schemas in file order without testing their names,
 * then afterLoad sorts them and gives each an id and a free name. A schema that arrives later goes
 * through add, which does the same for that one schema. Sorting is left to the callers of admit
 * and admitAll, because both may change names while the list keeps its order.
 */
#include "database/SqlDbList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "core/Canvas.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/Base.h"
#include "database/Database.h"
#include "database/FolderPath.h"
#include "database/IconView.h"
#include "database/ListNaming.h"
#include "database/ObjectRecord.h"
#include "database/OwnFile.h"
#include "database/SharedBitmap.h"
#include "database/SqlDbRep.h"
#include "database/SqlExchange.h"
#include "database/SqlPasswords.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kPatternType = 98;
constexpr int kTestOnly = 1118;
// Also the x of new schemas, so that their icons start out in one column at x = 100.
constexpr int kFirstY = 100;
constexpr int kSpacing = 50;
constexpr int kWhite = 0xFFFFFF;
// Red sits in the low byte of a colour, so 0x0000FF is red and not blue.
constexpr int kRed = 0x0000FF;
constexpr int kGrey = 0x808080;
constexpr const char* kOwnFileExtension = "ptn";
constexpr const char* kDefaultHost = "localhost";
// The generated makefile's MySQL folder when the environment names none.
constexpr const char* kDefaultMySqlDir = "/usr";
constexpr const char* kDefaultUser = "root";

const SharedBitmap& iconOn()
{
    return resourceBitmap("sqldb_on.bmp");
}

const SharedBitmap& iconOff()
{
    return resourceBitmap("sqldb_off.bmp");
}

// The array size is deduced, so a text too long for the field is cut to N - 1 characters and still
// terminated. A null text empties the field. The text must not lie inside the field itself, since
// snprintf does not allow overlap.
template <size_t N>
void copyField(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text ? text : "");
}

// The cast is unchecked: the list of schemas must hold nothing but SqlDbRep objects.
SqlDbRep* schemaOf(BaseObj* object)
{
    return static_cast<SqlDbRep*>(object);
}

// Gives references rather than copies, so that an icon helper can change the position of the
// schema through them.
std::pair<int32_t&, int32_t&> placeOf(BaseObj* object)
{
    return {schemaOf(object)->x, schemaOf(object)->y};
}

// The client header where the generated makefile's include folders look for it.
bool mySqlClientFound()
{
    const char* named = std::getenv("MYSQL_DIR");
    // A variable that is set but empty counts as unset; the headers tried are then
    // /usr/include/mysql.h and /usr/include/mariadb/mysql.h.
    const std::string dir = named && *named ? named : kDefaultMySqlDir;
    for (const char* header : {"/include/mysql.h", "/include/mariadb/mysql.h"})
        if (fileExists((dir + header).c_str()))
            return true;
    return false;
}

} // namespace

SqlDbList::SqlDbList()
{
    setDefaults();
}

SqlDbList::~SqlDbList()
{
    clear();
}

void SqlDbList::setDefaults()
{
    copyField(host, kDefaultHost);
    copyField(userName, kDefaultUser);
    copyField(password, "");
    disabled = 0;
}

BaseObj* SqlDbList::find(const char* name, const char*)
{
    return schemas.find(kAnyType, name);
}

GfxObjList* SqlDbList::getList()
{
    return &schemas;
}

void SqlDbList::reset()
{
    clear();
    setDefaults();
}

void SqlDbList::clear()
{
    // The destructor of a schema does not take it out of this list, so the pointers dangle until
    // the list is emptied below; nothing may walk the list in between.
    for (BaseObj* schema : schemas)
        delete schema;
    schemas.clear();
}

// SqlDbRep::findById hands the search to its tables, so the answer is a table. The id of a schema
// itself is matched by getById.
BaseObj* SqlDbList::findById(int type, int id)
{
    for (BaseObj* schema : schemas)
        if (BaseObj* hit = schema->findById(type, id))
            return hit;
    return nullptr;
}

SqlDbRep* SqlDbList::getById(int id)
{
    for (BaseObj* schema : schemas)
        if (schema->id == id)
            return schemaOf(schema);
    return nullptr;
}

bool SqlDbList::nameTaken(const char* name, const SqlDbRep* except) const
{
    for (BaseObj* schema : schemas)
        if (schema != except && std::strcmp(schema->name, name) == 0)
            return true;
    return patternCarries(name);
}

bool SqlDbList::patternCarries(const char* name) const
{
    return patterns && patterns->holdsName(kPatternType, name);
}

void SqlDbList::admit(SqlDbRep* schema)
{
    // The schema is already a member when this runs, so it is passed as the exception; otherwise
    // its own name would count as taken.
    admitToList(schema, this, [this, schema](const char* name) { return nameTaken(name, schema); });
    schema->list = this;
}

void SqlDbList::admitAll()
{
    // The names are counted once, so that each check is a look-up rather than a scan.
    std::unordered_map<std::string, int> carriers;
    for (BaseObj* schema : schemas)
        ++carriers[schema->name];
    for (BaseObj* member : schemas) {
        SqlDbRep* schema = schemaOf(member);
        // A copy, because admitToList may change the name in place and the old one is still needed
        // for the counts.
        const std::string own = schema->name;
        admitToList(schema, this, [&](const char* name) {
            auto found = carriers.find(name);
            // The schema's own entry is taken off the count. With two schemas called A, the first
            // sees 2 - 1 = 1 and must change its name; the count of A then drops to 1, so the
            // second sees 1 - 1 = 0 and may keep it.
            int others = found == carriers.end() ? 0 : found->second - (own == name ? 1 : 0);
            return others > 0 || patternCarries(name);
        });
        schema->list = this;
        // Keeps the counts in step with the new name, so that the schemas still to come are tested
        // against it.
        if (own != schema->name) {
            --carriers[own];
            ++carriers[schema->name];
        }
    }
}

SqlDbRep* SqlDbList::add(SqlDbRep* schema)
{
    schemas.add(schema);
    admit(schema);
    schemas.sortByName();
    return schema;
}

SqlDbRep* SqlDbList::create(const char* name)
{
    auto* schema = new SqlDbRep(name);
    // The start value is a floor for the new position: in an empty list y becomes 100 + 50 = 150,
    // and below a schema at 250 it becomes 350.
    int lowestY = kSpacing;
    for (BaseObj* other : schemas)
        lowestY = std::max(lowestY, schemaOf(other)->y);
    schema->x = kFirstY;
    schema->y = kFirstY + lowestY;
    return add(schema);
}

int SqlDbList::renameSchema(const char* oldName, const char* newName)
{
    const char* converted = toObjectName(newName);
    // No schema is excepted here, so giving a schema the name it already has also returns 0.
    if (!converted || !*converted || nameTaken(converted, nullptr))
        return 0;
    // The name was tested above, so the schema is told to skip its own check.
    if (BaseObj* schema = find(oldName, nullptr))
        schema->rename(newName, 0);
    schemas.sortByName();
    return 1;
}

void SqlDbList::save(FILE* file, const char* folder)
{
    saveString(file, host);
    saveString(file, userName);
    // load expects three strings, so the empty one holds the place of the password.
    saveString(file, "");
    saveNumbers(file, disabled);
    saveNumbers(file, schemas.nbElem());
    for (BaseObj* schema : schemas) {
        // Nothing in the section records which of the two forms was written, so load must be given
        // a folder exactly when save was.
        if (folder) {
            saveString(file, schema->name);
            saveOwnFile(schemaOf(schema), folder);
        } else {
            schema->save(file);
        }
    }
}

void SqlDbList::saveOwnFile(SqlDbRep* schema, const char* folder)
{
    // A failed write adds a line to the database's messages, and the save goes on with the next
    // schema.
    if (!saveObjectFile(schema, folder, kOwnFileExtension))
        database().addInfo(strAdd3("\nSqlDb <", schema->name, "> is read-only!"));
}

int SqlDbList::load(FILE* file, int version, const char* folder)
{
    clear();
    setDefaults();
    const char* fromFile = "";
    if (version >= kVersionSqlConnection) {
        copyField(host, loadString(file));
        copyField(userName, loadString(file));
        fromFile = loadString(file);
    }
    // Must follow the reading of host and user name, which are the key of the stored password.
    takePassword(fromFile);
    // An older file has no flag here, and the section stays enabled as setDefaults left it.
    if (version >= kVersionSqlDisabled && loadNumbers(file, disabled) != 1)
        return recordBroken("SQL", "the disabled flag of the section");
    int count = 0;
    if (loadNumbers(file, count) != 1 || !countFits(file, count))
        return recordBroken("SQL", "the schema count");
    for (int i = 0; i < count; ++i) {
        // A start position by index, so that schemas without a readable record do not cover each
        // other: the third one (i = 2) gets y = 100 + 50 * 2 = 200. A record that is read replaces
        // it.
        auto placed = [i] {
            auto* schema = new SqlDbRep("");
            schema->x = kFirstY;
            schema->y = kFirstY + kSpacing * i;
            return schema;
        };
        SqlDbRep* schema = placed();
        if (folder) {
            char name[Root::kNameSize];
            copyField(name, loadString(file));
            if (!storedNameOtherThanNone(name)) {
                delete schema;
                return 0;
            }
            // A failed read may have filled the schema in part, so it is replaced by an empty one
            // in the same place. The new one does not take the name of the unreadable file, and
            // the load goes on.
            if (!loadOwnFile(schema, name, folder)) {
                delete schema;
                schema = placed();
            }
        } else if (!schema->load(file, version)) {
            // Not in the list yet, so clear would not reach it. The schemas appended before it
            // stay in the list.
            delete schema;
            return 0;
        }
        schema->list = this;
        // A schema just read is no member yet: no membership scan.
        schemas.addElem(schema, MULTIPLE);
    }
    return 1;
}

bool SqlDbList::loadOwnFile(SqlDbRep* schema, const char* name, const char* folder)
{
    FILE* in = schema->openFile("r", folder, kOwnFileExtension, name);
    if (!in) {
        // The schema keeps the name of its file, so that a save writes the same name back.
        if (schema->filePath) {
            schema->setName(name);
            guiLogPrintf("Cannot open the schema file <%s>\n", schema->filePath);
        }
        // Counts as success, so that the caller keeps this schema and its name instead of
        // replacing it.
        return true;
    }
    int fileVersion = 0;
    // The schema is read with the version from its own header, which may differ from that of the
    // contents file; the header therefore has to be read first.
    bool read = readFileHeader(in, schema->filePath, SqlDbRep::kType, &fileVersion) && schema->load(in, fileVersion);
    std::fclose(in);
    if (!read)
        guiLogPrintf("%s: the schema cannot be read; it stays empty and is saved under another name\n",
                     schema->filePath);
    return read;
}

void SqlDbList::takePassword(const char* fromFile)
{
    // The user's own password wins over one an old file still holds.
    std::string stored = storedSqlPassword(host, userName);
    if (stored.empty() && fromFile && *fromFile) {
        copyField(password, fromFile);
        storeSqlPassword(host, userName, password);
        return;
    }
    copyField(password, stored.c_str());
}

bool SqlDbList::storePassword() const
{
    return storeSqlPassword(host, userName, password);
}

void SqlDbList::afterLoad()
{
    schemas.resetModified();
    // This sort settles the order in which admitAll deals out names; the second one is needed
    // because some names may have changed.
    schemas.sortByName();
    admitAll();
    schemas.sortByName();
    if (countActive() != 0 && !disabled && !mySqlClientFound())
        TErrorDlg::ShowError("mySQL", "Define %MYSQL_DIR% Environment variable\npointing to the mySQL Server directory", 1);
}

int SqlDbList::countActive()
{
    if (disabled)
        return 0;
    int active = 0;
    for (BaseObj* schema : schemas)
        active += schema->isEnabled() ? 1 : 0;
    return active;
}

const char* SqlDbList::checkErrors()
{
    // A disabled section counts no active schema and so passes this test, but the errors of the
    // schemas themselves are still reported below.
    if (countActive() > 1)
        return strGetCopy("More than one SQL Schema active!\nOnly one is allowed.");
    return schemas.checkErrors();
}

const char* SqlDbList::checkWarnings()
{
    return schemas.checkWarnings();
}

void SqlDbList::updateMap() {}

// The size of the enabled icon stands for both icons in hit tests and selection.
int SqlDbList::iconWidth()
{
    return iconOn().width;
}

int SqlDbList::iconHeight()
{
    return iconOn().height;
}

void SqlDbList::draw(Canvas* canvas)
{
    canvas->setBrushStyle(BrushStyle::Solid);
    // Drawn before the test for an empty list, so the banner also shows when there is no schema.
    if (disabled) {
        canvas->setFontColor(kWhite);
        canvas->setBrushColor(kRed);
        canvas->textOut(10, 46, " Disabled! ");
    }
    if (schemas.nbElem() == 0) {
        drawEmptyPane(canvas);
        return;
    }
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    // Set again here because the banner may have left the brush red.
    canvas->setBrushColor(diagramBackground);
    for (BaseObj* object : schemas) {
        SqlDbRep* schema = schemaOf(object);
        const bool enabled = schema->isEnabled();
        drawIconMember(canvas, schema->x + dx, schema->y + dy, enabled ? iconOn() : iconOff(), IconLook{10, 8},
                       schema->selected >= 1, enabled ? 0 : kGrey, schema->isDisabled(), schema->name);
    }
}

Base* SqlDbList::pointAt(int x, int y, int mode)
{
    if (BaseObj* schema = iconAt(schemas, x, y, iconWidth(), iconHeight(), placeOf))
        return schema;
    if (mode != kTestOnly)
        for (BaseObj* schema : schemas)
            schema->select(0);
    return nullptr;
}

int SqlDbList::selectInRect(int x1, int y1, int x2, int y2)
{
    return selectIconsInRect(schemas, x1, y1, x2, y2, iconWidth(), iconHeight(), placeOf);
}

int SqlDbList::moveSelected(int dx, int dy)
{
    return moveSelectedIcons(schemas, dx, dy, placeOf);
}
