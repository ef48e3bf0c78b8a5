// The SQL section of the generated simulation: one class per schema over the engine's
// Qx_SqlDb, the connection made at start-up, and per table a row structure, its array and the
// code that creates the table or reads its rows.

#include <cstring>
#include <ostream>
#include <string>

#include "codegen/GenShapes.h"
#include "codegen/SqlValue.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "database/SqlDbList.h"
#include "database/SqlDbRep.h"
#include "database/TableList.h"
#include "database/TableRep.h"

namespace {

constexpr const char* kSchemaBanner = "//================================== \n";

SqlDbRep* schemaAt(GfxObjList& schemas, int i)
{
    return static_cast<SqlDbRep*>(schemas[i]);
}

bool isActive(const SqlDbRep& schema)
{
    return schema.disabled == 0;
}

// The class of a schema ("FleetDb" for "fleet" is "Fleet" + "Db") and its instance ("db_fleet").
std::string upperName(const char* name)
{
    return strUpFirst(name);
}

std::string lowerName(const char* name)
{
    return strLower(name);
}

// Empty bodies for the three members of Qx_SqlDb, so that generated code without an active schema
// still defines them.
void writeStubs(FILE* out)
{
    genText(out, kBodyBanner);
    genText(out, "void Qx_SqlDb::init() {}\nvoid Qx_SqlDb::create() {}\nvoid Qx_SqlDb::clean() {}\n\n");
}

// The report of a failed call on the schema's handle, into a buffer the size of the message.
void writeErrorLines(FILE* out, const char* errorNumber, const char* errorText)
{
    // The lines declare a local msg and end in a return, so the caller must have opened a block of
    // its own; two reports in one function then do not clash.
    genText(out, "     char msg[200]; \n");
    // The doubled percent signs survive genf as single ones and become the format of the generated
    // snprintf, which cuts a long message to the 200 characters of msg.
    genf(out, "     snprintf(msg, sizeof(msg), \"Error %%u: %%s\\nCreate it under mySQL Workbench\", %s, %s); \n",
         errorNumber, errorText);
    genText(out, "     if (fout) fputs(msg, fout); \n");
    genText(out, "     qx_rtc->informGUI(\"mySQL Error\", msg); \n");
    genText(out, "     return; \n");
}

// The password is asked for at run time: it never stands in the generated text. The server's
// database is named as the schema is written: database names are case-sensitive on this
// platform.
void writeConnection(FILE* out, const SqlDbList& list, const SqlDbRep& schema)
{
    // Writes the rest of Qx_SqlDb::init() including its closing brace, so the caller must have
    // written the opening and can call this only once per body.
    const std::string l = lowerName(schema.name);
    const std::string host = cLiteral(list.host);
    const std::string user = cLiteral(list.userName);
    genf(out, "  db_%s.ptr = mysql_init(NULL);\n", l.c_str());
    genf(out, "  if (db_%s.ptr == NULL) { \n", l.c_str());
    // Without a handle there is nothing to ask for an error, so number and text are constants;
    // "0u" is unsigned to fit the %u of the message.
    writeErrorLines(out, "0u", "\"out of memory\"");
    genText(out, "  }\n");
    genf(out, "  if (mysql_real_connect(db_%s.ptr, \"%s\", \"%s\", qx_sqlPassword(\"%s\", \"%s\"), \"%s\", 0, NULL, 0) == NULL) { \n",
         l.c_str(), host.c_str(), user.c_str(), host.c_str(), user.c_str(), cLiteral(schema.name));
    const std::string handle = "db_" + l + ".ptr";
    writeErrorLines(out, ("mysql_errno(" + handle + ")").c_str(), ("mysql_error(" + handle + ")").c_str());
    genText(out, "  } \n");
    // The names are arguments of the generated printf and not part of its format, so a percent
    // sign in one is printed as it stands.
    genf(out, "  printf(\"Connected to Database(%%s) as %%s@%%s\\n\", \"%s\", \"%s\", \"%s\");\n", cLiteral(schema.name),
         host.c_str(), user.c_str());
    // Reached only when neither error branch has returned. create() tests this flag before its
    // first query.
    genText(out, "  ready = true; // ok\n");
    genText(out, "}\n\n");
}

// "Error <number>: <text>" of the schema's last call, to the simulation's log.
void writeLoggedError(FILE* out, const char* indent, const std::string& l)
{
    genf(out, "%sif (fout) fprintf(fout, \"Error %%u: %%s\\n\", mysql_errno(db_%s.ptr), mysql_error(db_%s.ptr)); \n",
         indent, l.c_str(), l.c_str());
}

// A table or column name as an SQL identifier: between backticks, a backtick doubled.
std::string sqlIdentifier(const char* name)
{
    // The name a`b becomes `a``b`, so a backtick inside does not end the identifier.
    std::string quoted = "`";
    for (const char* at = name; *at; ++at) {
        quoted += *at;
        if (*at == '`')
            quoted += '`';
    }
    return quoted + "`";
}

// The column's type as the CREATE statement writes it: the first "()" holds the size.
std::string sqlType(const TColumn& column)
{
    // DECIMAL() with the size 10,2 gives "DECIMAL(10,2) ". A type without parentheses is left as
    // it is, and a null size leaves them empty.
    std::string type = column.type;
    const size_t parens = type.find("()");
    if (parens != std::string::npos)
        type.insert(parens + 1, column.typeArg ? column.typeArg : "");
    return type + " ";
}

std::string columnDefinition(const TColumn& column)
{
    // Each part brings its own trailing space, so parts can be left out freely. An INT column id
    // with the unsigned, primary key and not-null flags gives the quoted name followed by "INT
    // UNSIGNED PRIMARY KEY NOT NULL ".
    std::string text = sqlIdentifier(column.name) + " " + sqlType(column);
    const struct {
        int16_t flag;
        const char* word;
    } flags[] = {{column.isUnsigned, "UNSIGNED "},   {column.isBinary, "BINARY "}, {column.zeroFill, "ZEROFILL "},
                 {column.primaryKey, "PRIMARY KEY "}, {column.uniqIndex, "UNIQUE "}, {column.autoInc, "AUTO_INCREMENT "}};
    // The array order is the order of the words in the statement. UNSIGNED, BINARY and ZEROFILL
    // belong to the data type in MySQL's grammar and have to stay ahead of the column attributes.
    for (const auto& flag : flags)
        if (flag.flag)
            text += flag.word;
    text += column.notNull ? "NOT NULL " : "NULL ";
    // The default is copied as written, so a text value has to carry its own SQL quotes. An empty
    // one writes no DEFAULT at all.
    if (column.defValue[0])
        text += std::string("DEFAULT ") + column.defValue + " ";
    return text;
}

std::string createStatement(const TableRep& table)
{
    std::string sql = "CREATE TABLE " + sqlIdentifier(table.name) + "(";
    for (int i = 0; i < table.columns.nbElem(); ++i) {
        if (i > 0)
            sql += ", ";
        sql += columnDefinition(*table.columns[i]);
    }
    return sql + ")";
}

// Digits, optionally in groups separated by commas ("20", "10,2").
bool isSizeList(const char* size)
{
    // True while the last character read was a digit. A comma needs a digit before it and clears
    // the flag, so "10,2" passes while "", ",2", "10," and "10,,2" fail.
    bool digit = false;
    for (const char* at = size; *at; ++at) {
        if (*at >= '0' && *at <= '9')
            digit = true;
        else if (*at == ',' && digit)
            digit = false;
        else
            return false;
    }
    return digit;
}

bool isDigits(const char* size)
{
    // strspn gives the length of the leading run of digits, which equals the whole length only
    // when nothing else occurs. An empty size is refused.
    return *size && std::strspn(size, "0123456789") == std::strlen(size);
}

} // namespace

void SqlDbList::generate(FILE* out, int pass)
{
    // A disabled list leaves no trace but the stubs of pass 2.
    if (disabled) {
        if (pass == 2)
            writeStubs(out);
        return;
    }
    const int count = schemas.nbElem();
    switch (pass) {
    case 45:
        // Counts disabled schemas too, because pass 1 writes a class with a MYSQL pointer for each
        // schema in the list.
        if (count > 0)
            genText(out, "#define _VSQL \n#include <mysql.h>\n");
        break;
    case 0:
    case 3:
        for (int i = 0; i < count; ++i)
            schemaAt(schemas, i)->generate(out, pass);
        break;
    case 1:
        for (int i = 0; i < count; ++i) {
            SqlDbRep* schema = schemaAt(schemas, i);
            // The row structures must come before the class, whose body, written by pass 36, holds
            // arrays of them.
            schema->generate(out, 1);
            genText(out, "\n");
            genText(out, kSchemaBanner);
            // A disabled schema still gets its class, with the handle as its only member, since
            // SqlDbRep::generate writes nothing for it.
            genf(out, "class %sDb : public Qx_SqlDb \n", upperName(schema->name).c_str());
            genText(out, "{ \n  public: \n\tMYSQL *ptr;\n\n");
            schema->generate(out, 36);
            genText(out, "}; \n\n");
        }
        break;
    case 46:
        // The same test as for the definitions in generateBody: an extern without its definition
        // would fail at link time once it is used.
        for (int i = 0; i < count; ++i)
            if (const SqlDbRep* schema = schemaAt(schemas, i); isActive(*schema))
                genf(out, "extern %sDb db_%s; \n", upperName(schema->name).c_str(), lowerName(schema->name).c_str());
        break;
    case 2:
        generateBody(out);
        break;
    default:
        break;
    }
}

void SqlDbList::generateBody(FILE* out)
{
    if (countActive() == 0) {
        writeStubs(out);
        return;
    }
    const int count = schemas.nbElem();
    for (int i = 0; i < count; ++i)
        if (const SqlDbRep* schema = schemaAt(schemas, i); isActive(*schema))
            genf(out, "%sDb db_%s; \n", upperName(schema->name).c_str(), lowerName(schema->name).c_str());
    genText(out, "\n\n\n\n");
    genText(out, kClassBanner);
    genText(out, "SqlDbTbl sqldb_tbl[] = {\n");
    for (int i = 0; i < count; ++i) {
        const SqlDbRep* schema = schemaAt(schemas, i);
        // Disabled schemas keep their row, marked 0 instead of 1, so the table shows the whole
        // list.
        writeListRow(out, isActive(*schema) ? 1 : 0, schema->id, schema->name);
    }
    genText(out, kListTableEnd);
    genText(out, "\n\n");
    genText(out, kBodyBanner);
    genText(out, "SqlDbTbl* getSqlDbTbl() { return sqldb_tbl; }\n\n");

    genText(out, kBodyBanner);
    // The text is left open here; writeConnection supplies the rest of the body and its closing
    // brace. The countActive() test above ensures that an active schema exists to do so.
    genText(out, "void Qx_SqlDb::init()\n{\n  ready = false; // for now\n");
    for (int i = 0; i < count; ++i)
        if (const SqlDbRep* schema = schemaAt(schemas, i); isActive(*schema)) {
            writeConnection(out, *this, *schema);
            break;
        }

    genText(out, kBodyBanner);
    genText(out, "void Qx_SqlDb::create()\n{\n");
    // No query goes over a connection that failed.
    genText(out, "  if (!ready) return; \n");
    // No active test is needed, as SqlDbRep::generate returns at once for a disabled schema.
    for (int i = 0; i < count; ++i)
        schemaAt(schemas, i)->generate(out, 2);
    genText(out, "}\n\n");

    genText(out, kBodyBanner);
    genText(out, "void Qx_SqlDb::clean()\n{\n");
    for (int i = 0; i < count; ++i)
        if (const SqlDbRep* schema = schemaAt(schemas, i); isActive(*schema))
            genf(out, "  mysql_close(db_%s.ptr); \n", lowerName(schema->name).c_str());
    genText(out, "}\n\n");
}

// Returns the message for the first column that cannot be generated, or null when none is found.
// Disabled lists and schemas are skipped, since their columns are not written either.
const char* SqlDbList::generationError()
{
    if (disabled)
        return nullptr;
    for (int i = 0; i < schemas.nbElem(); ++i) {
        SqlDbRep* schema = schemaAt(schemas, i);
        if (!isActive(*schema))
            continue;
        for (BaseObj* object : schema->tables.tables) {
            auto* table = static_cast<TableRep*>(object);
            for (TColumn* column : table->columns)
                if (const char* error = table->columnError(*column))
                    return error;
        }
    }
    return nullptr;
}

void SqlDbRep::generate(FILE* out, int pass)
{
    if (disabled)
        return;
    // Pass 0 writes the schema's own include text. The other listed passes go on to the tables:
    // row structures in 1, array members in 36 and statements in 2.
    switch (pass) {
    case 0:
        genText(out, code[kIncludes].text);
        genText(out, "\n");
        break;
    case 1:
    case 2:
    case 3:
    case 36:
        tables.generate(out, pass);
        genText(out, "\n");
        break;
    default:
        break;
    }
}

void TableList::generate(FILE* out, int pass)
{
    if (pass == 2)
        genText(out, "  MYSQL_RES* myRES; \n  MYSQL_ROW myROW; \n  char* aStr; \n\n");
    for (BaseObj* table : tables)
        table->generate(out, pass);
}

const char* TableRep::columnDecl(const TColumn& column)
{
    return sqlFieldDeclaration(column.type, column.name, column.typeArg ? column.typeArg : "");
}

const char* TableRep::assignFromText(const char* type, const char* lhs, const char* src)
{
    return sqlFieldAssignment(type, lhs, src);
}

// Returns null for a column that can be generated. It guards the text building above: sqlType puts
// the size into the statement unescaped, and columnDecl uses it as an array bound.
const char* TableRep::columnError(const TColumn& column) const
{
    const char* size = column.typeArg ? column.typeArg : "";
    const bool sized = std::strstr(column.type, "()") != nullptr;
    // Only a table with generateFlag gets a row structure, so only there does the size become a
    // C++ array bound. It must then be plain digits: VARCHAR() with "20" passes, while "10,2" or
    // an empty size does not.
    const bool declaredArray = generateFlag && sqlFieldIsArray(column.type);
    // A size on a type without "()" is refused as well, because sqlType would drop it silently.
    if (!column.hasSqlSafeType() || (*size && !isSizeList(size)) || (!sized && *size) ||
        (declaredArray && !isDigits(size)))
        return poolPrintf("Column <%s> of table <%s>: the type %s(%s) cannot be generated;\nits size must be a number",
                          column.name, name, column.type, size);
    return nullptr;
}

void TableRep::generate(FILE* out, int pass)
{
    const char* schemaName = parent ? parent->name : "";
    const std::string u = upperName(schemaName);
    const std::string l = lowerName(schemaName);
    // The schema is part of the structure's name, so equal table names in two schemas stay apart:
    // table ship of schema fleet gives TFleetShip.
    const std::string row = "T" + u + upperName(name);
    switch (pass) {
    case 1:
        if (!generateFlag)
            break;
        genText(out, "\n");
        genText(out, "typedef struct { \n");
        for (TColumn* column : columns)
            genf(out, "\t%s;\n", columnDecl(*column));
        genf(out, "} %s; \n\n", row.c_str());
        break;
    case 36:
        if (generateFlag)
            genf(out, "\tDArray<%s> %s; \n", row.c_str(), name);
        break;
    case 2:
        // Creating wins over reading: a table to be created is not selected from, even with
        // generateFlag set. With neither, the pass writes nothing.
        if (action == kCreate)
            generateCreate(out, l);
        else if (generateFlag)
            generateOpen(out, l, row);
        break;
    default:
        break;
    }
}

void TableRep::generateCreate(FILE* out, const std::string& l)
{
    // Escaped twice, in this order: first as an SQL identifier, then as the inside of the C string
    // that carries the statement.
    const std::string table = cLiteral(sqlIdentifier(name).c_str());
    if (dropFirst) {
        genText(out, "  // drop the table \n");
        genf(out, "  mysql_query(db_%s.ptr, \"DROP TABLE IF EXISTS %s\");\n", l.c_str(), table.c_str());
    }
    genText(out, "  // create the SQL database\n");
    // mysql_query returns zero on success, so the generated block is the failure branch;
    // generateOpen negates the same call to get its success branch.
    genf(out, "  if (mysql_query(db_%s.ptr, \"%s\")) { \n", l.c_str(), cLiteral(createStatement(*this).c_str()));
    genf(out, "      if (fout) fprintf(fout, \"Cannot create SQL table: <%%s>!\\n\", \"%s\");\n", cLiteral(name));
    writeLoggedError(out, "      ", l);
    genText(out, "  } \n");
}

// Writes code that selects the whole table, builds one row structure per fetched row and adds it
// to the schema's array. A failed query is logged and leaves the array as it was.
void TableRep::generateOpen(FILE* out, const std::string& l, const std::string& row)
{
    genf(out, "  if (!mysql_query(db_%s.ptr, \"SELECT * FROM %s\")) { \n", l.c_str(),
         cLiteral(sqlIdentifier(name).c_str()));
    // Storing the result brings all rows to the client at once, which is why the loop below can
    // use row_count. The call can return null, hence the test that follows.
    genf(out, "     myRES = mysql_store_result(db_%s.ptr); \n", l.c_str());
    genText(out, "     if (myRES) {  \n");
    genText(out, "        for (unsigned int i = 0; i < myRES->row_count; i++) {  \n");
    genText(out, "            myROW = mysql_fetch_row(myRES);  \n");
    // Every field starts at zero, and a column the server's table lacks reads as a NULL does.
    genf(out, "  \t\t   %s* item = new %s(); \n", row.c_str(), row.c_str());
    // The limit is the number of columns in the model, not in the server's table, so further
    // columns there are ignored.
    genf(out, "              for (unsigned int j = 0; j < %d; j++) { \n", columns.nbElem());
    genText(out, "                  aStr = j < mysql_num_fields(myRES) && myROW[j] ? myROW[j] : (char*) \"\"; \n");
    // Fields are matched by position and not by name: model column k reads field k of SELECT *.
    // The model must therefore list its columns in the order of the server's table.
    for (int k = 0; k < columns.nbElem(); ++k) {
        const TColumn& column = *columns[k];
        const std::string lhs = std::string("item->") + column.name;
        const char* assignment = assignFromText(column.type, lhs.c_str(), "aStr");
        // A comment as the assignment must not swallow the statement's end.
        if (strStartsWith(assignment, "//"))
            genf(out, "                 if (j==%d) ; %s\n", k, assignment);
        else
            genf(out, "                 if (j==%d) %s;\n", k, assignment);
    }
    genText(out, "              }  \n");
    genf(out, "   \t\t\tdb_%s.%s.addElem(item);\n", l.c_str(), name);
    genText(out, "          } \n");
    // Freed only after the loop, because aStr points into the rows the result owns.
    genText(out, "          mysql_free_result(myRES); \n");
    genText(out, "      } \n");
    genText(out, "  } \n");
    genText(out, "  else { \n");
    genf(out, "     if (fout) fprintf(fout, \"Cannot select SQL table: <%%s>!\\n\", \"%s\"); \n", cLiteral(name));
    writeLoggedError(out, "     ", l);
    genText(out, "  } \n");
}

void TableRep::writeDocument(std::ostream& out)
{
    out << "Table <" << name << ">: ";
    // Streaming a null char pointer is undefined, so a table without a description gets just its
    // name and the line end.
    if (desc.text)
        out << desc.text;
    out << "\n";
}
