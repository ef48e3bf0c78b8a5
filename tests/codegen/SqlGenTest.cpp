// The SQL section of the generated code: schema classes, instances, the connection, and the
// tables' row structures, arrays and create or read code.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "GenRows.h"
#include "codegen/SqlValue.h"
#include "core/Str.h"
#include "database/SqlDbList.h"
#include "database/SqlDbRep.h"
#include "database/TableRep.h"

namespace {

// The whole pass 2 text when there is nothing to connect to. The three methods are still defined,
// so calls to them link and do nothing.
constexpr const char* kStubs =
    "//**********************************\n"
    "void Qx_SqlDb::init() {}\nvoid Qx_SqlDb::create() {}\nvoid Qx_SqlDb::clean() {}\n\n";

// A column as the tests list it, filled by position. {"id", "INT", nullptr, 1, 1, 1} is a primary
// key that counts up and is not null; what is left out at the end means no size, no flag and no
// default.
struct Col {
    const char* name;
    const char* type;
    const char* size = nullptr;
    int primaryKey = 0;
    int autoInc = 0;
    int notNull = 0;
    const char* defValue = nullptr;
};

class SqlGen : public ::testing::Test {
protected:
    // Host and user are fixed because the expected connection texts quote them. A test may set
    // others before it runs a pass.
    SqlGen()
    {
        setHost("localhost");
        setUser("brx");
    }
    void setHost(const char* text) { std::snprintf(list.host, sizeof list.host, "%s", text); }
    void setUser(const char* text) { std::snprintf(list.userName, sizeof list.userName, "%s", text); }

    SqlDbRep* schema(const char* name, int disabled = 0)
    {
        // The list gives the schema its id, so tests read it from the object instead of assuming a
        // number.
        SqlDbRep* made = list.create(name);
        made->disabled = disabled;
        return made;
    }
    // Static and given its owner, so it also works for schemas of other lists than the fixture's.
    // The columns keep the order of the braces, which becomes the order of the structure's fields
    // and of the column numbers in the reading code.
    static TableRep* table(SqlDbRep* owner, const char* name, int action, int generate,
                           std::initializer_list<Col> columns)
    {
        TableRep* made = owner->newTable(TableRep::kType, 100, 100, name);
        // The action chooses between a table that is created and one that is opened and read. The
        // generate flag is separate: it asks for the row structure and the array.
        made->action = action;
        made->generateFlag = generate;
        // Set explicitly so that no DROP TABLE appears unless a test asks for it.
        made->dropFirst = 0;
        for (const Col& wanted : columns) {
            // The column is made by the table, filled in, and then added to it.
            TColumn* column = made->newColumn();
            column->setName(wanted.name);
            // A type ending in "()" takes the size between its parentheses: "varchar()" with "20"
            // becomes varchar(20) in the SQL statement and char name[20] in the row structure.
            column->setType(wanted.type);
            column->setTypeArg(wanted.size);
            column->primaryKey = static_cast<int16_t>(wanted.primaryKey);
            column->autoInc = static_cast<int16_t>(wanted.autoInc);
            column->notNull = static_cast<int16_t>(wanted.notNull);
            column->setDefValue(wanted.defValue);
            made->addColumn(column);
        }
        return made;
    }
    // The ships of the fleet: an id made by the server and a name of 20 characters.
    static TableRep* ships(SqlDbRep* owner, int action = TableRep::kCreate, int generate = 1)
    {
        return table(owner, "Ships", action, generate,
                     {{"id", "INT", nullptr, 1, 1, 1}, {"name", "varchar()", "20"}});
    }
    // Runs a pass over the whole list, with its connection and schemas. tablePass below runs one
    // table alone, so its text can be compared without the code around it.
    std::string pass(int code)
    {
        return written([&](FILE* out) { list.generate(out, code); });
    }
    static std::string tablePass(TableRep* owner, int code)
    {
        return written([&](FILE* out) { owner->generate(out, code); });
    }

    SqlDbList list;
};

TEST_F(SqlGen, AnActiveSchemaConnectsCreatesAndCloses)
{
    SqlDbRep* fleet = schema("fleet");
    const std::string id = std::to_string(fleet->id);
    const std::string header = pass(1);
    const std::string body = pass(2);
    // Four passes share the work: 45 writes the includes, 1 the class, 46 the extern declaration,
    // and 2 the instance, the table and the three methods. The names have to agree across them, as
    // FleetDb and db_fleet do here.
    expectRows([&](FILE* out, int code) { list.generate(out, code); },
               {
                   {"includes", 45, "#define _VSQL \n#include <mysql.h>\n", Match::Is},
                   {"class", 1, "class FleetDb : public Qx_SqlDb \n{ \n  public: \n\tMYSQL *ptr;\n\n"},
                   {"class banner", 1, "\n//================================== \nclass FleetDb"},
                   {"declared instance", 46, "extern FleetDb db_fleet; \n", Match::Is},
                   {"instance", 2, "FleetDb db_fleet; \n\n\n\n\n//==================================\n"},
                   {"table", 2, "SqlDbTbl sqldb_tbl[] = {\n\t{1, " + id + ", \"fleet\" },\n\t{0, 0, NULL }\n};\n\n"},
                   {"table getter", 2, "\n\n//**********************************\nSqlDbTbl* getSqlDbTbl() { return sqldb_tbl; }\n\n"},
                   {"init", 2, "void Qx_SqlDb::init()\n{\n  ready = false; // for now\n  db_fleet.ptr = mysql_init(NULL);\n"},
                   {"connection", 2,
                    "  if (mysql_real_connect(db_fleet.ptr, \"localhost\", \"brx\", qx_sqlPassword(\"localhost\", \"brx\"), "
                    "\"fleet\", 0, NULL, 0) == NULL) { \n"},
                   {"error number", 2,
                    "     snprintf(msg, sizeof(msg), \"Error %u: %s\\nCreate it under mySQL Workbench\", "
                    "mysql_errno(db_fleet.ptr), mysql_error(db_fleet.ptr)); \n"},
                   {"error report", 2, "     if (fout) fputs(msg, fout); \n     qx_rtc->informGUI(\"mySQL Error\", msg); \n     return; \n  } \n"},
                   {"message", 2, "  printf(\"Connected to Database(%s) as %s@%s\\n\", \"fleet\", \"localhost\", \"brx\");\n"
                                  "  ready = true; // ok\n}\n\n"},
                   {"create", 2, "void Qx_SqlDb::create()\n{\n  if (!ready) return; \n"},
                   {"clean", 2, "void Qx_SqlDb::clean()\n{\n  mysql_close(db_fleet.ptr); \n}\n\n"},
                   {"no copy of the error into an unbounded buffer", 2, "sprintf(msg, \"", Match::Lacks},
                   {"no strcat", 2, "strcat(", Match::Lacks},
                   {"no early header include", 45, "my_global.h", Match::Lacks},
                   {"nothing for other passes", 93, "", Match::Is},
               });
    // The rows above find a text wherever it stands. These checks add that the class and init come
    // once and that init, create and clean follow in this order.
    EXPECT_EQ(occurrences(header, "class FleetDb"), 1);
    EXPECT_EQ(occurrences(body, "void Qx_SqlDb::init()"), 1);
    EXPECT_LT(body.find("void Qx_SqlDb::init()"), body.find("void Qx_SqlDb::create()"));
    EXPECT_LT(body.find("void Qx_SqlDb::create()"), body.find("void Qx_SqlDb::clean()"));
}

TEST_F(SqlGen, DisabledConnectionsAndSchemasWriteTheEmptyMethods)
{
    struct Case {
        const char* what;
        int connectionDisabled;
        int schemaDisabled;
        bool includes;
        bool classes;
    };
    // The two switches reach differently far. A disabled connection writes neither includes nor
    // classes; with its schema disabled the connection still writes both, but no instance. In
    // either case pass 2 shrinks to the stubs.
    const Case cases[] = {
        {"connection disabled", 1, 0, false, false},
        {"every schema disabled", 0, 1, true, true},
    };
    for (const Case& c : cases) {
        // A new list for each case, so the switches of the first case do not act on the second.
        SqlDbList fresh;
        fresh.disabled = c.connectionDisabled;
        fresh.create("fleet")->disabled = c.schemaDisabled;
        auto out = [&](int code) { return written([&](FILE* file) { fresh.generate(file, code); }); };
        // The comparison covers the whole text, so a table or an instance beside the stubs would
        // fail it.
        EXPECT_EQ(out(2), kStubs) << c.what;
        EXPECT_EQ(out(46), "") << c.what;
        EXPECT_EQ(out(45).find("#include <mysql.h>") != std::string::npos, c.includes) << c.what;
        EXPECT_EQ(out(1).find("class FleetDb : public Qx_SqlDb") != std::string::npos, c.classes) << c.what;
    }
}

TEST_F(SqlGen, ADisabledSchemaKeepsItsClassAndRowOnly)
{
    // An active schema stands beside the disabled one, so the methods are really written and the
    // test can show that "x" is left out of them.
    schema("fleet");
    SqlDbRep* x = schema("x", 1);
    const std::string body = pass(2);
    EXPECT_NE(pass(1).find("class XDb : public Qx_SqlDb \n"), std::string::npos);
    // The disabled schema keeps its row, with 0 in the first field where an active one has 1.
    EXPECT_NE(body.find("\t{0, " + std::to_string(x->id) + ", \"x\" },\n"), std::string::npos) << body;
    EXPECT_EQ(pass(46), "extern FleetDb db_fleet; \n");
    // The instance would be named db_x, so its absence means that no code declares, connects or
    // closes it.
    EXPECT_EQ(body.find("db_x"), std::string::npos) << body;
    // One close and one connection for two schemas: both belong to "fleet".
    EXPECT_EQ(occurrences(body, "mysql_close("), 1);
    EXPECT_EQ(occurrences(body, "mysql_real_connect("), 1);
}

// The names a schema gives: its class upper-cases the first letter, the instance is all lower
// case, and the message and the server's database name the schema as written.
TEST_F(SqlGen, NamesFollowTheSchemasCase)
{
    // A name of mixed case tells the three forms apart: RadarDataDb for the class, db_radardata
    // for the instance and "radarData" for the server. With "fleet" the last two would share one
    // spelling.
    schema("radarData");
    EXPECT_NE(pass(1).find("class RadarDataDb : public Qx_SqlDb \n"), std::string::npos);
    const std::string body = pass(2);
    EXPECT_NE(body.find("RadarDataDb db_radardata; \n"), std::string::npos);
    EXPECT_NE(body.find("\"radarData\", \"localhost\", \"brx\");\n"), std::string::npos) << body;
    EXPECT_NE(body.find("qx_sqlPassword(\"localhost\", \"brx\"), \"radarData\","), std::string::npos) << body;
    // The quotes matter in this search: the lower-case form is right in db_radardata but must not
    // reach the server as a name.
    EXPECT_EQ(body.find("\"radardata\""), std::string::npos) << body;
}

// Connection texts are C literals and never part of a format; the password never stands in the
// generated text.
TEST_F(SqlGen, ConnectionTextsAreEscapedAndThePasswordStaysOut)
{
    schema("fleet");
    setHost("db\"1\\");
    // Format signs in a user name must arrive as plain data. The generated printf keeps its fixed
    // format with three %s and passes this text as an argument, so "%n" is printed and not carried
    // out.
    setUser("%n%s");
    // Given a value so that its absence from the output means something. The generated code asks
    // qx_sqlPassword for the password at run time, by host and user.
    std::snprintf(list.password, sizeof list.password, "%s", "s3cret-word");
    const std::string body = pass(2);
    EXPECT_NE(body.find("\"db\\\"1\\\\\", \"%n%s\", qx_sqlPassword(\"db\\\"1\\\\\", \"%n%s\")"), std::string::npos)
        << body;
    EXPECT_NE(body.find("printf(\"Connected to Database(%s) as %s@%s\\n\", \"fleet\", \"db\\\"1\\\\\", \"%n%s\");"),
              std::string::npos) << body;
    EXPECT_EQ(body.find("s3cret-word"), std::string::npos);
}

TEST_F(SqlGen, ACreateTableWritesItsStructureArrayAndStatement)
{
    SqlDbRep* fleet = schema("fleet");
    TableRep* created = ships(fleet);
    // One table feeds three places: the structure TFleetShips in pass 1, the array of that type in
    // pass 36, and the statement in pass 2. Schema and table name together form the type's name,
    // so tables of the same name in two schemas get different types.
    expectRows([&](FILE* out, int code) { created->generate(out, code); },
               {
                   {"structure", 1, "\ntypedef struct { \n\tint id;\n\tchar name[20];\n} TFleetShips; \n\n", Match::Is},
                   {"array", 36, "\tDArray<TFleetShips> Ships; \n", Match::Is},
                   {"statement", 2,
                    "  // create the SQL database\n"
                    "  if (mysql_query(db_fleet.ptr, \"CREATE TABLE `Ships`(`id` INT PRIMARY KEY AUTO_INCREMENT NOT NULL , "
                    "`name` varchar(20) NULL )\")) { \n"},
                   {"failure", 2,
                    "      if (fout) fprintf(fout, \"Cannot create SQL table: <%s>!\\n\", \"Ships\");\n"
                    "      if (fout) fprintf(fout, \"Error %u: %s\\n\", mysql_errno(db_fleet.ptr), mysql_error(db_fleet.ptr)); \n"
                    "  } \n"},
                   {"no drop", 2, "DROP TABLE", Match::Lacks},
                   {"pass 93", 93, "", Match::Is},
                   {"pass 3", 3, "", Match::Is},
               });

    // Without the flag the structure and the array go, but the statement stays, since creating a
    // table on the server needs no row type in the program.
    created->generateFlag = 0;
    EXPECT_EQ(tablePass(created, 1), "");
    EXPECT_EQ(tablePass(created, 36), "");
    EXPECT_NE(tablePass(created, 2).find("CREATE TABLE `Ships`("), std::string::npos);

    // The drop has to stand before the creation, as CREATE TABLE fails while a table of that name
    // exists. IF EXISTS keeps the drop from failing on the first run.
    created->dropFirst = 1;
    EXPECT_NE(tablePass(created, 2).find("  // drop the table \n  mysql_query(db_fleet.ptr, \"DROP TABLE IF EXISTS `Ships`\");\n"
                                         "  // create the SQL database\n"),
              std::string::npos);
}

TEST_F(SqlGen, CreateStatementsOfColumnFlagsAndEmptyTables)
{
    // The flag is a pointer to a member of TColumn, for the attributes that Col does not hold.
    // Null means that the column is used as the braces describe it.
    struct Case {
        const char* what;
        Col column;
        int16_t TColumn::*flag;
        const char* sql;
    };
    // Each text shows where an attribute stands: after the type and before NULL, with the default
    // last. A default is taken as typed, so '7' keeps its quotes and a double quote is escaped for
    // the C literal around the statement.
    const Case cases[] = {
        {"no flag", {"a", "TEXT"}, nullptr, "`a` TEXT NULL "},
        {"unsigned", {"a", "INT"}, &TColumn::isUnsigned, "`a` INT UNSIGNED NULL "},
        {"binary", {"a", "CHAR"}, &TColumn::isBinary, "`a` CHAR BINARY NULL "},
        {"zerofill", {"a", "INT"}, &TColumn::zeroFill, "`a` INT ZEROFILL NULL "},
        {"unique", {"a", "INT"}, &TColumn::uniqIndex, "`a` INT UNIQUE NULL "},
        {"size missing", {"a", "VARCHAR()"}, nullptr, "`a` VARCHAR() NULL "},
        {"decimal size", {"a", "DECIMAL()", "10,2"}, nullptr, "`a` DECIMAL(10,2) NULL "},
        {"default as typed", {"a", "INT", nullptr, 0, 0, 1, "'7'"}, nullptr, "`a` INT NOT NULL DEFAULT '7' "},
        {"default with quotes", {"a", "TEXT", nullptr, 0, 0, 0, "\"x\""}, nullptr, "`a` TEXT NULL DEFAULT \\\"x\\\" "},
    };
    for (const Case& c : cases) {
        // A list for each case, so each table holds one column and the closing parenthesis follows
        // it directly.
        SqlDbList fresh;
        TableRep* t = table(fresh.create("fleet"), "T", TableRep::kCreate, 0, {c.column});
        // The table has just this column, so index 0 is the one under test.
        if (c.flag)
            t->columns[0]->*c.flag = 1;
        EXPECT_NE(tablePass(t, 2).find(std::string("CREATE TABLE `T`(") + c.sql + ")\")) { \n"), std::string::npos)
            << c.what << "\n" << tablePass(t, 2);
    }
    // No column leaves the parentheses empty, without a stray comma.
    TableRep* empty = table(schema("fleet"), "Empty", TableRep::kCreate, 0, {});
    EXPECT_NE(tablePass(empty, 2).find("\"CREATE TABLE `Empty`()\")) { \n"), std::string::npos);
}

// A column name holding a backtick or a quote stays one SQL identifier inside one C literal.
TEST_F(SqlGen, ColumnNamesAreQuotedIdentifiers)
{
    // Two layers of quoting meet in the first name. SQL doubles the backtick inside an identifier
    // and the C literal escapes the double quote, so c`d"e becomes `c``d\"e`. The second name
    // stays as it is, because the statement is not used as a format.
    TableRep* odd = table(schema("fleet"), "T", TableRep::kCreate, 0, {{"c`d\"e", "INT"}, {"%s", "INT"}});
    const std::string out = tablePass(odd, 2);
    EXPECT_NE(out.find("\"CREATE TABLE `T`(`c``d\\\"e` INT NULL , `%s` INT NULL )\""), std::string::npos) << out;
}

TEST_F(SqlGen, AnOpenTableReadsItsRowsOnlyWithTheGenerateFlag)
{
    SqlDbRep* fleet = schema("fleet");
    // The same columns as the created table, but opened: the table is expected on the server, so
    // the code selects its rows and writes no CREATE.
    TableRep* opened = ships(fleet, TableRep::kOpen);
    const std::string out = tablePass(opened, 2);
    // The whole text is compared. The generated loop runs over the 2 columns the table has here,
    // and the test against mysql_num_fields guards against a server table with fewer. A missing or
    // NULL field is read as an empty text, so atoi gives 0 for the id.
    EXPECT_EQ(out,
              "  if (!mysql_query(db_fleet.ptr, \"SELECT * FROM `Ships`\")) { \n"
              "     myRES = mysql_store_result(db_fleet.ptr); \n"
              "     if (myRES) {  \n"
              "        for (unsigned int i = 0; i < myRES->row_count; i++) {  \n"
              "            myROW = mysql_fetch_row(myRES);  \n"
              "  \t\t   TFleetShips* item = new TFleetShips(); \n"
              "              for (unsigned int j = 0; j < 2; j++) { \n"
              "                  aStr = j < mysql_num_fields(myRES) && myROW[j] ? myROW[j] : (char*) \"\"; \n"
              "                 if (j==0) item->id = atoi(aStr);\n"
              "                 if (j==1) qx_strcpy(item->name,aStr);\n"
              "              }  \n"
              "   \t\t\tdb_fleet.Ships.addElem(item);\n"
              "          } \n"
              "          mysql_free_result(myRES); \n"
              "      } \n"
              "  } \n"
              "  else { \n"
              "     if (fout) fprintf(fout, \"Cannot select SQL table: <%s>!\\n\", \"Ships\"); \n"
              "     if (fout) fprintf(fout, \"Error %u: %s\\n\", mysql_errno(db_fleet.ptr), mysql_error(db_fleet.ptr)); \n"
              "  } \n");
    // Reading needs the row type and the array, which exist only with the flag. Without it an
    // opened table writes nothing at all, unlike a created one, which keeps its statement.
    opened->generateFlag = 0;
    for (int code : {1, 36, 2, 93, 3})
        EXPECT_EQ(tablePass(opened, code), "") << code;
}

// The schema hands its passes to the tables; the locals of the reading code come once.
TEST_F(SqlGen, TheSchemasPassesReachItsTables)
{
    SqlDbRep* fleet = schema("fleet");
    // One created and one opened table, so both kinds of code end up in the same generated method.
    ships(fleet);
    table(fleet, "Ports", TableRep::kOpen, 1, {{"code", "INT"}});
    // Include code entered at the schema comes out in pass 0, ahead of the declarations of pass 1.
    fleet->code[BaseCode::kIncludes].set("#include <cmath>", nullptr);
    const std::string header = pass(1);
    const std::string body = pass(2);
    EXPECT_EQ(pass(0), "#include <cmath>\n");
    // The order is needed for the header to compile: the structure comes first, then the class,
    // and inside the class the array that uses the structure as its element type.
    EXPECT_LT(header.find("} TFleetShips; "), header.find("class FleetDb"));
    EXPECT_LT(header.find("class FleetDb"), header.find("\tDArray<TFleetShips> Ships; \n"));
    EXPECT_NE(header.find("\tDArray<TFleetPorts> Ports; \n"), std::string::npos);
    // The locals belong to the method and not to a table. Written once per table, they would be
    // declared twice in one scope.
    EXPECT_EQ(occurrences(body, "  MYSQL_RES* myRES; \n  MYSQL_ROW myROW; \n  char* aStr; \n\n"), 1);
    // They stand at the top of create, before the code of the first table, so that the tables
    // after them can use them.
    EXPECT_LT(body.find("void Qx_SqlDb::create()\n{\n  if (!ready) return; \n  MYSQL_RES* myRES; "), body.find("CREATE TABLE `"));
    EXPECT_NE(body.find("SELECT * FROM `Ports`"), std::string::npos);
}

// The declaration and the assignment of a type have to fit together: a char array is filled by a
// bounded copy and a char* by an allocated one. A change to one column of this list usually needs
// the same change in the other.
TEST(SqlFieldTest, EveryTypeDeclaresAndReadsItsField)
{
    struct Case {
        const char* type;
        std::string declaration;
        std::string assignment;
    };
    // Parentheses can change the field: INT is an int read by atoi, INT() a long read by atol. The
    // size is used for the arrays alone, as in char f[8], while DATE has a fixed 100. The last
    // three rows show that the letter case of a type does not matter.
    const Case cases[] = {
        {"INT", "int f", "item->f = atoi(aStr)"},
        {"INT()", "long f", "item->f = atol(aStr)"},
        {"DECIMAL", "float f", "item->f = atof(aStr)"},
        {"DECIMAL()", "double f", "item->f = atof(aStr)"},
        {"FLOAT", "float f", "item->f = atof(aStr)"},
        {"DOUBLE", "double f", "item->f = atof(aStr)"},
        {"BINARY", "bool f", "item->f = (bool) atoi(aStr)"},
        {"VARBINARY()", "bool f[8]", "// unsupported yet!"},
        {"CHAR", "char f", "item->f = (char)atoi(aStr)"},
        {"VARCHAR()", "char f[8]", "qx_strcpy(item->f,aStr)"},
        {"TEXT", "char* f", "item->f = strAlloc(aStr)"},
        {"LONGTEXT", "char* f", "item->f = strAlloc(aStr)"},
        {"BLOB", "char* f", "item->f = strAlloc(aStr)"},
        {"LONGBLOB", "char* f", "item->f = strAlloc(aStr)"},
        {"BIT", "bool f", "item->f = (bool) atoi(aStr)"},
        {"DATE", "char f[100]", "qx_strcpy(item->f,aStr)"},
        {"DATETIME", "long f", "item->f = atol(aStr)"},
        {"TIME", "long f", "item->f = atol(aStr)"},
        {"TIMESTAMP", "long f", "item->f = atol(aStr)"},
        {"YEAR", "int f", "item->f = atoi(aStr)"},
        {"ENUM", "char* f", "item->f = strAlloc(aStr)"},
        {"SET", "char* f", "item->f = strAlloc(aStr)"},
        {"GEOMETRY", "char* f", "item->f = strAlloc(aStr)"},
        {"varchar()", "char f[8]", "qx_strcpy(item->f,aStr)"},
        {"double", "double f", "item->f = atof(aStr)"},
        {"date", "char f[100]", "qx_strcpy(item->f,aStr)"},
    };
    // A column is constructed with its table, so one serves all the cases.
    TableRep owner(0, 0, "T", nullptr);
    for (const Case& c : cases) {
        TColumn column(&owner);
        column.setName("f");
        column.setType(c.type);
        // The size is set for all the types, which also shows that those without an array ignore
        // it: INT still declares "int f".
        column.setTypeArg("8");
        EXPECT_EQ(TableRep::columnDecl(column), c.declaration) << c.type;
        // The type, the target and the source are passed as texts, and the expression comes back
        // without a closing semicolon.
        EXPECT_EQ(TableRep::assignFromText(c.type, "item->f", "aStr"), c.assignment) << c.type;
    }
}

// A field whose assignment is not supported yet leaves the next column's line its own.
TEST_F(SqlGen, AnUnsupportedFieldDoesNotSwallowTheNextLine)
{
    // The unsupported column stands first, so that there is a next line to lose.
    TableRep* opened = table(schema("fleet"), "Flags", TableRep::kOpen, 1,
                             {{"bits", "VARBINARY()", "4"}, {"n", "INT"}});
    const std::string out = tablePass(opened, 2);
    // The lone semicolon is the body of the first if. With just the comment there, that if would
    // take the following line as its body, and "j==0" followed by "j==1" would mean that n is
    // never read.
    EXPECT_NE(out.find("if (j==0) ; // unsupported yet!\n                 if (j==1) item->n = atoi(aStr);\n"),
              std::string::npos) << out;
}

// The rules depend on where the size is used. In SQL a list such as "10,2" is fine for DECIMAL(),
// but an array needs one number: an empty size or "1,2" would give char name[] or char name[1,2].
// Without the generate flag no array is declared, so the missing size passes.
TEST_F(SqlGen, ColumnsTheGeneratedCodeCannotHoldStopGeneration)
{
    struct Case {
        const char* what;
        Col column;
        int generate;
        bool refused;
    };
    // Sizes with other characters are refused even without a declared structure, as they would
    // still be written into the SQL statement. A size like "1]; int x[2" would otherwise close the
    // array and add a declaration of its own.
    const Case cases[] = {
        {"a size", {"name", "VARCHAR()", "20"}, 1, false},
        {"a size list", {"price", "DECIMAL()", "10,2"}, 1, false},
        {"no size, not declared", {"name", "VARCHAR()"}, 0, false},
        {"no size of a declared array", {"name", "VARCHAR()"}, 1, true},
        {"a size list of a declared array", {"name", "VARCHAR()", "1,2"}, 1, true},
        {"a size with letters", {"name", "VARCHAR()", "2x"}, 0, true},
        {"a size breaking out", {"name", "VARCHAR()", "1]; int x[2"}, 0, true},
        {"a size of a type without one", {"n", "INT", "4"}, 0, true},
        {"a type with a quote", {"n", "INT\"", nullptr}, 0, true},
    };
    for (const Case& c : cases) {
        SqlDbList fresh;
        table(fresh.create("fleet"), "T", TableRep::kCreate, c.generate, {c.column});
        // Asked of the list, so the check reaches down through the schema to each column before a
        // pass is run.
        const char* error = fresh.generationError();
        // A null result means that generation may go on; a text is the reason to stop.
        EXPECT_EQ(error != nullptr, c.refused) << c.what;
        if (error) {
            // The message must name the column and its table, since the user has to find the entry
            // among all the schemas.
            EXPECT_NE(std::string(error).find(std::string("Column <") + c.column.name + "> of table <T>"),
                      std::string::npos) << error;
        }
    }
    // The size "2x" is refused in an active list, but with the connection disabled no table code
    // is written, so the bad column does not stop the generation of the rest.
    SqlDbList disabled;
    table(disabled.create("fleet"), "T", TableRep::kCreate, 1, {{"name", "VARCHAR()", "2x"}});
    disabled.disabled = 1;
    EXPECT_EQ(disabled.generationError(), nullptr);
}

TEST(TableDocumentTest, NamesTheTableAndItsDescription)
{
    TableRep table(0, 0, "Ships", nullptr);
    std::ostringstream plain;
    table.writeDocument(plain);
    // Without a description the line still ends properly, with the blank after the colon left in
    // place.
    EXPECT_EQ(plain.str(), "Table <Ships>: \n");
    table.desc.set("The fleet's ships", nullptr);
    // A new stream, because the first one already holds the plain line and would give both.
    std::ostringstream described;
    table.writeDocument(described);
    EXPECT_EQ(described.str(), "Table <Ships>: The fleet's ships\n");
}

} // namespace
