// A database with an active MySQL schema: generated, built with its written makefile against
// Debian's client library and run against a MariaDB server of the test's own, which it
// connects to with the password of its environment.

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <memory>

#include "EngineTestSupport.h"
#include "GenTestSupport.h"
#include "tests/database/DiagramKinds.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/SqlDbList.h"
#include "database/SqlDbRep.h"
#include "database/TableRep.h"

using namespace engine_test;

namespace {

constexpr const char* kServer = "/usr/sbin/mariadbd";
constexpr const char* kInstall = "/usr/bin/mariadb-install-db";
constexpr const char* kClient = "/usr/bin/mariadb";
constexpr const char* kUser = "brx_sim";
constexpr const char* kPassword = "fleet-pw-7";

std::string processUser()
{
    const passwd* entry = getpwuid(geteuid());
    return entry ? entry->pw_name : "root";
}

// A server on a data folder, socket and log of its own, without networking; killed with the
// test.
class MariaDb {
public:
    static bool installed()
    {
        return access(kServer, X_OK) == 0 && access(kInstall, X_OK) == 0 && access(kClient, X_OK) == 0;
    }
    explicit MariaDb(const fs::path& dir) : dir_(dir), socket_((dir / "mysqld.sock").string()) {}

    // The data folder made and the server answering on its socket; false with the reason in log().
    bool start()
    {
        const std::string data = (dir_ / "data").string();
        // Temporary tables in a folder of this server's own: servers of runs side by side would
        // take the same names in /tmp.
        fs::create_directories(dir_ / "tmp");
        const std::vector<std::string> engine = {"--skip-innodb", "--default-storage-engine=MyISAM",
                                                 "--tmpdir=" + (dir_ / "tmp").string()};
        std::vector<std::string> install = {kInstall, "--no-defaults", "--datadir=" + data,
                                            "--auth-root-authentication-method=normal", "--skip-test-db",
                                            "--user=" + processUser()};
        install.insert(install.end(), engine.begin(), engine.end());
        if (Process(install, {}, (dir_ / "install.log").string()).wait(60) != 0)
            return false;
        std::vector<std::string> server = {kServer, "--no-defaults", "--datadir=" + data, "--socket=" + socket_,
                                           "--skip-networking", "--pid-file=" + (dir_ / "mysqld.pid").string(),
                                           "--user=" + processUser(), "--log-error=" + (dir_ / "server.log").string()};
        server.insert(server.end(), engine.begin(), engine.end());
        server_ = std::make_unique<Process>(server, std::map<std::string, std::string>{},
                                            (dir_ / "server.out").string());
        return waitFor([&] { return fs::exists(socket_) && sql("SELECT 1") == 0; }, 30);
    }
    // The client's status for the statements, run as the server's root.
    int sql(const std::string& statements)
    {
        return Process({kClient, "--no-defaults", "--socket=" + socket_, "-uroot", "-N", "-e", statements}, {},
                       (dir_ / "client.log").string())
            .wait(30);
    }
    std::string answer() const { return readFile(dir_ / "client.log"); }
    std::string log() const { return readFile(dir_ / "install.log") + readFile(dir_ / "server.log"); }
    const std::string& socket() const { return socket_; }

private:
    fs::path dir_;
    std::string socket_;
    std::unique_ptr<Process> server_;
};

class SqlRun : public ::testing::Test {
protected:
    SqlRun() : dir_(tempDir("sql")), server_(dir_ / "server") {}
    ~SqlRun() override { fs::remove_all(dir_); }

    void SetUp() override
    {
        if (!MariaDb::installed())
            GTEST_SKIP() << "No MariaDB server (" << kServer << "): scripts/setup.sh installs mariadb-server";
        fs::create_directories(dir_ / "server");
        fs::create_directories(dir_ / "home");
        ASSERT_TRUE(server_.start()) << server_.log();
        // Database names are case-sensitive here: a connection to "fleet" is refused.
        ASSERT_EQ(server_.sql(std::string("CREATE DATABASE Fleet; CREATE USER '") + kUser + "'@'localhost' IDENTIFIED BY '" +
                              kPassword + "'; GRANT ALL ON Fleet.* TO '" + kUser + "'@'localhost'; " +
                              "CREATE TABLE Fleet.Crew (id INT, `rank` VARCHAR(10), note TEXT); " +
                              "INSERT INTO Fleet.Crew VALUES (1, 'captain', 'first'), (2, NULL, 'second');"),
                  0)
            << server_.answer();
        designFleet();
    }

    // The columns of Crew that the server's table lacks, one of each type: the field and how
    // the global code prints it.
    struct Missing {
        const char* type;
        const char* size;
        const char* format;
        const char* value;  // printed from the field item
    };
    static constexpr Missing kMissing[] = {
        {"INT", nullptr, "%g", "(double) item.f"},       {"INT()", "11", "%g", "(double) item.f"},
        {"DECIMAL", nullptr, "%g", "(double) item.f"},   {"DECIMAL()", "10,2", "%g", "(double) item.f"},
        {"FLOAT", nullptr, "%g", "(double) item.f"},     {"DOUBLE", nullptr, "%g", "(double) item.f"},
        {"BINARY", nullptr, "%g", "(double) item.f"},    {"VARBINARY()", "4", "%g", "(double) item.f[3]"},
        {"CHAR", nullptr, "%g", "(double) item.f"},      {"VARCHAR()", "8", "<%s>", "item.f"},
        {"TEXT", nullptr, "<%s>", "item.f ? item.f : \"null\""},
        {"LONGTEXT", nullptr, "<%s>", "item.f ? item.f : \"null\""},
        {"BLOB", nullptr, "<%s>", "item.f ? item.f : \"null\""},
        {"LONGBLOB", nullptr, "<%s>", "item.f ? item.f : \"null\""},
        {"BIT", nullptr, "%g", "(double) item.f"},       {"DATE", nullptr, "<%s>", "item.f"},
        {"DATETIME", nullptr, "%g", "(double) item.f"},  {"TIME", nullptr, "%g", "(double) item.f"},
        {"TIMESTAMP", nullptr, "%g", "(double) item.f"}, {"YEAR", nullptr, "%g", "(double) item.f"},
        {"ENUM", nullptr, "<%s>", "item.f ? item.f : \"null\""},
        {"SET", nullptr, "<%s>", "item.f ? item.f : \"null\""},
    };
    // What a row prints for the missing columns when each reads as a NULL does.
    static std::string missingAsNull()
    {
        std::string line;
        for (const Missing& column : kMissing)
            line += std::string(" ") + (column.format[0] == '<' ? "<>" : "0");
        return line;
    }

    // The schema "Fleet": Ships made anew, Crew read; the global code prints what was read.
    void designFleet()
    {
        Database& db = folders_.db;
        setField(db.sqlDbs.host, "localhost");
        setField(db.sqlDbs.userName, kUser);
        SqlDbRep* fleet = db.sqlDbs.create("Fleet");
        TableRep* ships = fleet->newTable(TableRep::kType, 100, 100, "Ships");
        ships->generateFlag = 1;
        addColumn(*ships, "id", "INT", nullptr).autoInc = 1;
        ships->columns[0]->primaryKey = 1;
        ships->columns[0]->notNull = 1;
        addColumn(*ships, "name", "varchar()", "20");
        TableRep* crew = fleet->newTable(TableRep::kType, 300, 100, "Crew");
        crew->action = TableRep::kOpen;
        crew->generateFlag = 1;
        addColumn(*crew, "id", "INT", nullptr);
        addColumn(*crew, "rank", "VARCHAR()", "10");
        addColumn(*crew, "note", "TEXT", nullptr);
        std::string formats, values;
        for (const Missing& column : kMissing) {
            const std::string field = "m" + std::to_string(&column - kMissing);
            addColumn(*crew, field.c_str(), column.type, column.size);
            std::string value = column.value;
            for (size_t at; (at = value.find("item.f")) != std::string::npos;)
                value.replace(at, 6, "db_fleet.Crew[i]." + field);
            formats += std::string(" ") + column.format;
            values += ", " + value;
        }
        folders_.addScenario(1, "S");
        ClassDef* global = db.classes.sections[ClassList::kGlobal][0];
        const std::string code = "   if (_phase == INIT) {\n"
                                 "      for (int i = 0; i < db_fleet.Crew.size(); i++) {\n"
                                 "         printf(\"crew %d <%s> <%s>\\n\", db_fleet.Crew[i].id, db_fleet.Crew[i].rank,"
                                 " db_fleet.Crew[i].note);\n"
                                 "         printf(\"missing %d:" + formats + "\\n\", db_fleet.Crew[i].id" + values + ");\n"
                                 "      }\n"
                                 "      printf(\"crew-end\\n\");\n"
                                 "      fflush(stdout);\n"
                                 "   }\n";
        global->code.setCode1(code.c_str());
    }
    static TColumn& addColumn(TableRep& table, const char* name, const char* type, const char* size)
    {
        TColumn* column = table.newColumn();
        column->setName(name);
        column->setType(type);
        column->setTypeArg(size);
        table.addColumn(column);
        return *column;
    }

    // Generated, its runtime copy saved and built by the written makefile; the program or "".
    std::string build()
    {
        setField(folders_.db.options.simName, "sql");
        std::string log;
        const std::string program = folders_.buildProgram("sql", dir_.string(), log);
        if (program.empty())
            ADD_FAILURE() << log;
        return program;
    }
    // The simulation run until its schemas are done and its global code has run, then quit;
    // what it printed and logged.
    std::string run(const std::string& program, const char* password)
    {
        fs::remove(dir_ / "sim_out.txt");
        Workstation ws;
        Process sim({program},
                    {{"BRINDLEX_DIR", dir_.string()},
                     {"BRINDLEX_RT_DIR", dir_.string()},
                     {"BRINDLEX_SQL_PASSWORD", password},
                     // Fresh memory is filled with junk, so that a field left unset shows.
                     {"MALLOC_PERTURB_", "165"},
                     {"MYSQL_UNIX_PORT", server_.socket()},
                     {"XDG_CONFIG_HOME", (dir_ / "home").string()}},
                    (dir_ / "output.txt").string());
        const auto log = [&] { return readFile(dir_ / "output.txt") + readFile(dir_ / "sim_out.txt"); };
        EXPECT_TRUE(waitFor([&] { return log().find("crew-end") != std::string::npos || !sim.running(); }, 20))
            << log();
        EXPECT_TRUE(ws.reaches(rtc::kStopped)) << log();
        ws.request(rtc::kQuitRequest);
        EXPECT_EQ(sim.wait(20), 0) << log() << "state " << ws.state();
        return log();
    }

    fs::path dir_;
    MariaDb server_;
    GenFolders folders_;
    IdCounter ids_{500};
};

TEST_F(SqlRun, TheSimulationConnectsCreatesAndReadsItsTables)
{
    const std::string program = build();
    ASSERT_FALSE(program.empty());
    for (const auto& file : fs::recursive_directory_iterator(folders_.gen()))
        EXPECT_EQ(readFile(file.path()).find(kPassword), std::string::npos) << file.path();

    const std::string out = run(program, kPassword);
    EXPECT_NE(out.find(std::string("Connected to Database(Fleet) as localhost@") + kUser + "\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("crew 1 <captain> <first>\n"), std::string::npos) << out;
    EXPECT_NE(out.find("crew 2 <> <second>\n"), std::string::npos) << out;
    for (const char* id : {"1", "2"})
        EXPECT_NE(out.find(std::string("missing ") + id + ":" + missingAsNull() + "\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Cannot "), std::string::npos) << out;
    ASSERT_EQ(server_.sql("SHOW COLUMNS FROM Fleet.Ships"), 0) << server_.answer();
    EXPECT_NE(server_.answer().find("auto_increment"), std::string::npos) << server_.answer();

    const std::string refused = run(program, "wrong");
    EXPECT_NE(refused.find("mySQL Error"), std::string::npos) << refused;
    EXPECT_NE(refused.find("Access denied"), std::string::npos) << refused;
    EXPECT_EQ(refused.find("Connected to"), std::string::npos) << refused;
    EXPECT_NE(refused.find("crew-end"), std::string::npos) << refused;
}

// A host of a shared-object simulation, as the DLL kind is run: it loads the object, sets the
// simulation up and cleans it up.
constexpr const char* kHost = R"(#include <dlfcn.h>
#include <cstdio>
int main(int argc, char** argv)
{
    void* simulation = argc > 1 ? dlopen(argv[1], RTLD_NOW) : nullptr;
    if (!simulation) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto entry = [&](const char* name) { return reinterpret_cast<int (*)(void*)>(dlsym(simulation, name)); };
    int (*init)(void*) = entry("initRtc");
    int (*clean)(void*) = entry("cleanRtc");
    if (!init || !clean)
        return 3;
    const int made = init(nullptr);
    std::printf("host made %d\n", made);
    std::fflush(stdout);
    return clean(nullptr) == 1 && made == 1 ? 0 : 4;
}
)";

// The DLL kind sets its schemas up as the executable does: connected, Ships made.
TEST_F(SqlRun, ASharedObjectSimulationSetsUpItsSchemas)
{
    folders_.db.options.out = DbOptions::kDll;
    const std::string library = build() + ".so";
    ASSERT_TRUE(fs::is_regular_file(library)) << library;
    std::ofstream(dir_ / "host.cpp") << kHost;
    const std::string host = (dir_ / "host").string();
    ASSERT_EQ(gxx({(dir_ / "host.cpp").string(), "-ldl", "-o", host}, dir_ / "host.log"), 0) << readFile(dir_ / "host.log");

    Workstation ws;
    Process sim({host, library},
                {{"BRINDLEX_DIR", dir_.string()},
                 {"BRINDLEX_RT_DIR", dir_.string()},
                 {"BRINDLEX_SQL_PASSWORD", kPassword},
                 {"MYSQL_UNIX_PORT", server_.socket()},
                 {"XDG_CONFIG_HOME", (dir_ / "home").string()}},
                (dir_ / "output.txt").string());
    EXPECT_EQ(sim.wait(60), 0) << readFile(dir_ / "output.txt");
    const std::string out = readFile(dir_ / "output.txt") + readFile(dir_ / "sim_out.txt");
    EXPECT_NE(out.find(std::string("Connected to Database(Fleet) as localhost@") + kUser + "\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("host made 1\n"), std::string::npos) << out;
    ASSERT_EQ(server_.sql("SHOW COLUMNS FROM Fleet.Ships"), 0) << server_.answer();
    EXPECT_NE(server_.answer().find("auto_increment"), std::string::npos) << server_.answer();
}

} // namespace
