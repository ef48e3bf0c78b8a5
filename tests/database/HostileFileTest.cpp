// Every file the database writes, read back broken: cut, with numbers at their limits and with
// names that are too long or name other folders. Each read answers, with an error text when it
// fails, changes no file, leaves a failed import's object as it was, and leaves the database
// able to save a fresh one.

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "BehaviourFixtures.h"
#include "core/Preferences.h"
#include "core/UniqueId.h"
#include "database/ClassDef.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/entities/EntRep.h"
#include "terrain/MeshRep.h"
#include "DatabaseFixture.h"
#include "SqlFixtures.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The case under way, for the watchdog to name.
char currentCase[512];

extern "C" void onWatchdog(int)
{
    const char head[] = "\nendless read: ";
    (void)!write(2, head, sizeof head - 1);
    (void)!write(2, currentCase, std::strlen(currentCase));
    (void)!write(2, "\n", 1);
    _exit(3);
}

// Kills the test when one read takes longer than any read may.
class Watchdog {
public:
    explicit Watchdog(const std::string& label)
    {
        std::snprintf(currentCase, sizeof currentCase, "%s", label.c_str());
        std::signal(SIGALRM, onWatchdog);
        alarm(20);
    }
    ~Watchdog() { alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

struct Token {
    size_t at;
    size_t length;
    bool number;
};

// The words of a file between white space; a word of digits, sign and point is a number.
std::vector<Token> tokensOf(const std::string& bytes)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < bytes.size()) {
        while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i])))
            ++i;
        size_t start = i;
        bool number = i < bytes.size();
        while (i < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[i]))) {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            number = number && (std::isdigit(c) || c == '-' || c == '.');
            ++i;
        }
        if (i > start)
            tokens.push_back({start, i - start, number});
    }
    return tokens;
}

// What a number token is replaced by; "%huge" stands for a count far above the file's size.
const std::vector<std::string> kNumbers = {"-1", "0", "2147483647", "-2147483648",
                                           "99999999999", "1e308", "491", "%huge"};
// What a name token is replaced by; "%long" is a 300-character name, "%taken" the file's first name.
const std::vector<std::string> kNames = {"%long", "..", "a/b", "a\\b", "../x", "%taken"};

struct Mutation {
    std::string label;
    std::string bytes;
};

std::string replaced(const std::string& bytes, const Token& token, const std::string& by)
{
    return bytes.substr(0, token.at) + by + bytes.substr(token.at + token.length);
}

std::string valueFor(const std::string& value, const std::string& bytes, const std::string& taken)
{
    if (value == "%huge")
        return std::to_string(bytes.size() * 1000 + 7);
    if (value == "%long")
        return std::string(300, 'N');
    if (value == "%taken")
        return taken;
    return value;
}

// The cuts at every line end and at sixteen spread offsets (the first leaves nothing), every
// line left out and doubled, every number token at every limit and every name token under every
// hostile name; of them, at most budget picked by the seeded generator.
std::vector<Mutation> mutationsOf(const std::string& bytes, std::mt19937& pick, size_t budget)
{
    std::vector<Mutation> all;
    size_t lineStart = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n')
            continue;
        const std::string line = bytes.substr(lineStart, i + 1 - lineStart);
        all.push_back({"cut at line end " + std::to_string(i), bytes.substr(0, i)});
        const std::string at = std::to_string(lineStart);
        all.push_back({"line at " + at + " left out", bytes.substr(0, lineStart) + bytes.substr(i + 1)});
        all.push_back({"line at " + at + " twice", bytes.substr(0, i + 1) + line + bytes.substr(i + 1)});
        lineStart = i + 1;
    }
    for (size_t k = 0; k < 16; ++k) {
        const size_t at = bytes.size() * k / 16;
        all.push_back({"cut at " + std::to_string(at), bytes.substr(0, at)});
    }
    const std::vector<Token> tokens = tokensOf(bytes);
    std::string taken;
    for (const Token& token : tokens)
        if (!token.number && taken.empty())
            taken = bytes.substr(token.at, token.length);
    for (size_t t = 0; t < tokens.size(); ++t) {
        const Token& token = tokens[t];
        for (const std::string& value : token.number ? kNumbers : kNames) {
            const std::string by = valueFor(value, bytes, taken);
            all.push_back({"token " + std::to_string(t) + " '" + bytes.substr(token.at, token.length) + "' -> '"
                               + by.substr(0, 20) + "'",
                           replaced(bytes, token, by)});
        }
    }
    for (size_t i = 0; i + 1 < all.size() && i < budget; ++i)
        std::swap(all[i], all[i + pick() % (all.size() - i)]);
    if (all.size() > budget)
        all.resize(budget);
    return all;
}

CntxtRep* watchContext(Database& db)
{
    auto* scout = static_cast<KnowRep*>(db.knowledges.find("Scout", nullptr));
    return static_cast<CntxtRep*>(scout->find(CntxtRep::kType, "Watch"));
}

LogkRep* guardLogic(Database& db)
{
    return static_cast<LogkRep*>(db.logics.find("Guard", nullptr));
}

// A reader of one written file: the read, and the state of the object a failed import must leave
// alone. A reader without one opens the database, which then must clear and save a fresh one.
struct Reader {
    std::string label;
    std::string path;
    std::function<int()> read;
    std::function<std::string()> state;
};

// A database of every kind this probe covers: a scenario with an entity in a unit, a fact, an
// event, an order, meshes and roads; logics, a knowledge, both attached to the entity, an SQL
// schema with two related tables, another with one, and a user class.
class HostileFileTest : public DatabaseTest {
protected:
    void fill()
    {
        ScnRep* scenario = addScenario("S");
        auto* entity = new EntRep(scenario, 14);
        entity->copyName("Tank", 0);
        scenario->entities.addElem(entity, MULTIPLE);
        scenario->facts.set(const_cast<char*>("Alarm"), 1, 30, 2);
        char event[] = "Alert";
        char callback[] = "alert();";
        scenario->events.add(event, callback);
        scenario->orders.set("Halt", "Moves", 1, 2, "10", "Stop here", 1, 0);
        auto* ground = new MeshRep("Ground", kMaterialMesh);
        ground->upperRight = WCoord(20.0, 20.0, 0.0);
        ground->build(1);
        ground->setCell({1, 1}, kWallCell, 30);
        scenario->meshes.add(ground);
        RoadMgr& roads = scenario->roads;
        RoadPoint* a = roads.addPoint(WCoord(0.0, 0.0, 0.0));
        RoadPoint* b = roads.addPoint(WCoord(100.0, 50.0, 0.0));
        roads.addRoad("North");
        roads.findRoad("North")->addStrip(a, b)->speed = 10.0f;
        db.logics.addLogic(filledLogic("Guard"));
        db.logics.addLogic(filledLogic("Alarm"));
        filledKnowledge(db.knowledges, "Scout");
        SqlDbRep* shop = db.sqlDbs.create("Shop");
        addTable(*shop, "Orders", 200, 200, {{"id", "INT", 1}, {"item", "INT", 0, "Items", "id"}});
        addTable(*shop, "Items", 400, 200, {{"id", "INT", 1}, {"label", "VARCHAR(20)"}});
        addTable(*db.sqlDbs.create("Depot"), "Stock", 200, 200, {{"id", "INT", 1}, {"count", "INT"}});
        ClassDef* cls = db.classes.addEntityClass();
        cls->code.code[BaseCode::kMethods].set("int secret = 42;\n", nullptr);
        auto* platoon = new EntRep(scenario, 14);
        platoon->copyName("Platoon", 0);
        scenario->entities.addElem(platoon, MULTIPLE);
        platoon->makeUnit(1);
        platoon->joinUnit(entity);
        entity->addLogic(guardLogic(db), 0, 0, 0);
        entity->addKnowledge(db.knowledges.find("Scout", nullptr), 0, 0, 0);
        entity->orders.set("Halt", "Moves", 1, 2, "10", "Stop here", 1, 0);
        entity->events.add(event, callback);
    }

    // The readers of the exchange files of the filled database, written into folder.
    std::vector<Reader> exchangeReaders(const std::string& folder)
    {
        LogkRep* guard = static_cast<LogkRep*>(db.logics.find("Guard", nullptr));
        auto* scout = static_cast<KnowRep*>(db.knowledges.find("Scout", nullptr));
        auto* shop = static_cast<SqlDbRep*>(db.sqlDbs.find("Shop", nullptr));
        auto* depot = static_cast<SqlDbRep*>(db.sqlDbs.find("Depot", nullptr));
        // Of a schema of its own: the imports of the other schema replace its tables.
        auto* orders = static_cast<TableRep*>(depot->find(TableRep::kType, "Stock"));
        TerrainRep* terrain = db.scenarios[0]->terrain.get();
        const std::string base = folder + "/x";
        EXPECT_EQ(guard->exportFile(base.c_str()), 1);
        EXPECT_EQ(scout->exportFile(base.c_str()), 1);
        EXPECT_EQ(shop->exportSql(base.c_str()), 1);
        EXPECT_EQ(orders->exportTbl(base.c_str()), 1);
        EXPECT_EQ(terrain->exportFile(base.c_str()), 1);
        ScnRep* scenario = db.scenarios[0];
        EXPECT_EQ(scenario->findEntity("Platoon")->exportFile(base.c_str()), 1);
        EXPECT_EQ(scenario->findEntity("Tank")->exportCommands(base.c_str()), 1);
        EXPECT_EQ(scenario->meshes.find("Ground")->exportTo(base.c_str()), 1);
        EXPECT_EQ(scenario->exportScn(base.c_str()), 1);
        auto path = [base](const char* ext) { return base + ext; };
        LogkRep* alarm = static_cast<LogkRep*>(db.logics.find("Alarm", nullptr));
        Into& into = intoScenario();
        return {
            {"logic", path(".lgk"), [=, this] { return alarm->importFile(path(".lgk").c_str(), &db.logics); },
             [=] { return written([&](FILE* f) { alarm->save(f); }); }},
            {"knowledge", path(".knw"), [=] { return scout->importFile(path(".knw").c_str()); },
             [=] { return written([&](FILE* f) { scout->save(f); }); }},
            {"schema", path(".sql"), [=] { return shop->importSql(path(".sql").c_str()); },
             [=] { return written([&](FILE* f) { shop->save(f); }); }},
            {"table", path(".tbl"), [=] { return orders->importTbl(path(".tbl").c_str()); },
             [=] { return written([&](FILE* f) { orders->save(f); }); }},
            {"terrain", path(".ter"), [=] { return terrain->importFile(path(".ter").c_str()); },
             [=] { return written([&](FILE* f) { terrain->save(f); }); }},
            {"entity", path(".ent"), [=] { return into.target->importFile(path(".ent").c_str()); },
             [&into] { return into.entityState(); }},
            {"commands", path(".ecmd"), [=] { return into.target->importCommands(path(".ecmd").c_str()); },
             [&into] { return into.entityState(); }},
            {"mesh", path(".msh"), [=] { return into.mesh->importFrom(path(".msh").c_str()); },
             [&into] { return written([&](FILE* f) { into.mesh->save(f); }); }},
            // Last: a scenario read replaces the target entity and mesh.
            {"scenario", path(".scn"), [=] { return into.scenario->importScn(path(".scn").c_str()); },
             [&into] { return written([&](FILE* f) { into.scenario->save(f); }); }},
        };
    }

    // A scenario the imports of entities, meshes and scenarios go into, so that the filled one
    // stays as it is: an entity and a mesh.
    struct Into {
        ScnRep* scenario = nullptr;
        EntRep* target = nullptr;
        MeshRep* mesh = nullptr;

        // The entity's record and the number of entities of the scenario, which a refused unit
        // import leaves as they were.
        std::string entityState() const
        {
            return written([&](FILE* f) { target->save(f); }) + std::to_string(scenario->entities.nbElem());
        }
    };

    Into& intoScenario()
    {
        into_.scenario = addScenario("Into");
        into_.target = new EntRep(into_.scenario, 14);
        into_.target->copyName("Target", 0);
        into_.scenario->addEntity(into_.target, 1);
        into_.mesh = new MeshRep("Mesh", kMaterialMesh);
        into_.scenario->meshes.add(into_.mesh);
        return into_;
    }

    // The readers of the templates of the filled database's unit and scenario, written into the
    // template folder "Hostile".
    std::vector<Reader> templateReaders()
    {
        std::snprintf(db.templateName, sizeof db.templateName, "%s", "Hostile");
        fs::create_directories(data_.file("Template/Hostile"));
        ScnRep* scenario = db.scenarios[0];
        EXPECT_EQ(scenario->findEntity("Platoon")->writeTemplate("Unit"), 1);
        EXPECT_EQ(scenario->writeTemplate("Whole"), 1);
        Into& into = intoScenario();
        return {
            {"entity template", data_.file("Template/Hostile/Ent_Unit.db"),
             [&into] { return into.target->readTemplate("Unit"); }, [&into] { return into.entityState(); }},
            {"scenario template", data_.file("Template/Hostile/Scn_Whole.db"),
             [&into] { return into.scenario->readTemplate("Whole"); },
             [&into] { return written([&](FILE* f) { into.scenario->save(f); }); }},
        };
    }

    // Reads each mutation of the reader's file and checks what the read leaves.
    void probe(const Reader& reader, const std::string& folder, std::mt19937& pick, size_t budget)
    {
        const std::map<std::string, std::string> before = folderBytes(folder);
        const std::string good = before.at(fs::path(reader.path).filename().string());
        for (const Mutation& mutation : mutationsOf(good, pick, budget)) {
            const std::string state = reader.state ? reader.state() : std::string();
            const std::string label = reader.label + " " + reader.path + ": " + mutation.label;
            SCOPED_TRACE(label);
            writeBytes(reader.path, mutation.bytes);
            messages.messages.clear();
            int result;
            std::string log;
            {
                GuiLogCapture capture;
                Watchdog watchdog(label);
                result = reader.read();
                log = capture.text();
            }
            EXPECT_TRUE(result == 0 || result == 1) << result;
            if (result == 0) {
                EXPECT_FALSE(messages.messages.empty() && log.empty()) << "a failure without an error text";
                if (reader.state) {
                    EXPECT_TRUE(reader.state() == state) << "a failed import changed its object";
                }
            }
            std::map<std::string, std::string> after = folderBytes(folder);
            after[fs::path(reader.path).filename().string()] = good;
            EXPECT_EQ(after.size(), before.size()) << "the read left files";
            writeBytes(reader.path, good);
            // The id file hands out the ids of the objects a read adds.
            if (before.count(kIdFileName))
                after[kIdFileName] = before.at(kIdFileName);
            for (const auto& [name, bytes] : before)
                if (after[name] != bytes) {
                    ADD_FAILURE() << "the read changed " << name;
                    writeBytes(folder + "/" + name, bytes);
                }
            if (!reader.state)
                expectFreshSave();
            if (HasFailure())
                return;
        }
    }

    // The exchange file of the reader of the label, edited, read into a database filled afresh:
    // the read answers 0 with a log line and leaves its object as it was. The log is given back.
    std::string readRefused(const char* label, const std::function<std::string(const std::string&)>& edit)
    {
        reset();
        fill();
        TempDir exchange;
        std::string logged;
        for (const Reader& reader : exchangeReaders(exchange.path())) {
            if (reader.label != label)
                continue;
            writeBytes(reader.path, edit(fileBytes(reader.path)));
            const std::string state = reader.state();
            GuiLogCapture log;
            EXPECT_EQ(reader.read(), 0);
            logged = log.text();
            EXPECT_FALSE(logged.empty());
            EXPECT_TRUE(reader.state() == state);
        }
        return logged;
    }

    // 1 for a database read whole; 0 for one not opened or opened in part, which a save refuses.
    int openRefusingSave(const char* name)
    {
        if (db.open(dbs_.path().c_str(), name) != 1)
            return 0;
        if (!db.saveRefusal())
            return 1;
        EXPECT_EQ(db.save(dbs_.path().c_str(), name), 0) << "a database read in part was saved";
        return 0;
    }

    // After a clear, an empty database saves.
    void expectFreshSave()
    {
        reset();
        EXPECT_EQ(db.save(fresh_.path().c_str(), "Fresh"), 1);
        reset();
    }

    TempDir fresh_;
    Into into_;
};

// The files written for the database.
std::vector<std::string> writtenFiles(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& [name, bytes] : folderBytes(folder))
        files.push_back(folder + "/" + name);
    return files;
}

TEST_F(HostileFileTest, EveryDatabaseFileReadBrokenAnswersAndLosesNothing)
{
    std::mt19937 pick(20261227);
    for (int oneFile : {1, 0}) {
        reset();
        programPreferences().oneFilePackaging = oneFile;
        fill();
        const std::string folder = dbs_.file(oneFile ? "One" : "Multiple");
        const char* name = oneFile ? "One" : "Multiple";
        ASSERT_EQ(db.save(dbs_.path().c_str(), name), 1);
        reset();
        for (const std::string& path : writtenFiles(folder)) {
            Reader reader{oneFile ? "one file" : "multiple files", path, [&] { return openRefusingSave(name); },
                          nullptr};
            probe(reader, folder, pick, 80);
            if (HasFailure())
                return;
        }
    }
}

TEST_F(HostileFileTest, EveryTemplateReadBrokenAnswersAndChangesNothing)
{
    std::mt19937 pick(20261229);
    fill();
    for (const Reader& reader : templateReaders()) {
        probe(reader, data_.file("Template/Hostile"), pick, 400);
        if (HasFailure())
            return;
    }
}

TEST_F(HostileFileTest, EveryExchangeFileImportedBrokenAnswersAndChangesNothing)
{
    std::mt19937 pick(20261228);
    fill();
    TempDir exchange;
    for (const Reader& reader : exchangeReaders(exchange.path())) {
        probe(reader, exchange.path(), pick, 600);
        if (HasFailure())
            return;
    }
}

// Diagram values at the end of the int range, which the geometry of a read object would
// overflow: each written into an exchange file, which the import then refuses.
struct LimitCase {
    const char* name;
    const char* reader;
    std::function<void(Database&)> place;
};

const LimitCase kLimitCases[] = {
    {"a rule at the right end", "knowledge", [](Database& db) { watchContext(db)->rules[0]->x = INT_MAX; }},
    {"a context box reaching past the right end", "knowledge",
     [](Database& db) { watchContext(db)->x = INT_MAX - 40; }},
    {"an exit point at the right end", "logic",
     [](Database& db) { guardLogic(db)->find(5, "Search", nullptr)->getPoint(kExitPoint)->x = INT_MAX; }},
    {"a transition label at the left end", "logic",
     [](Database& db) {
         static_cast<LinkRep*>(guardLogic(db)->find(8, "Found", nullptr))->labelAnchor.x = INT_MIN;
     }},
    {"a table at the right end", "schema",
     [](Database& db) {
         auto* shop = static_cast<SqlDbRep*>(db.sqlDbs.find("Shop", nullptr));
         static_cast<TableRep*>(shop->find(TableRep::kType, "Orders"))->x = INT_MAX;
     }},
};

TEST_F(HostileFileTest, DiagramValuesAtTheIntLimitAreRefusedByTheImport)
{
    for (const LimitCase& limit : kLimitCases) {
        SCOPED_TRACE(limit.name);
        reset();
        fill();
        limit.place(db);
        TempDir exchange;
        for (const Reader& reader : exchangeReaders(exchange.path())) {
            if (reader.label != limit.reader)
                continue;
            const std::string state = reader.state();
            GuiLogCapture log;
            EXPECT_EQ(reader.read(), 0);
            EXPECT_NE(log.text().find("Cannot read <"), std::string::npos) << log.text();
            EXPECT_TRUE(reader.state() == state);
        }
    }
}

// Logic files edited where a read took them whole but wrote back what it could not read: an
// import either refuses the file or takes it so that its export imports again.
struct LogicEditCase {
    const char* name;
    const char* pattern;
    const char* replacement;
    int imported;
};

const LogicEditCase kLogicEditCases[] = {
    {"a state renamed away from its entry point's owner", "\nWait\n([0-9]+)\t70\n", "\nHold\n$1\t70\n", 1},
    {"a task renamed", "\nPatrol\n([0-9]+)\t5\n", "\nRound\n$1\t5\n", 1},
    {"a logic record of another type", "\nGuard\n([0-9]+)\t1\n", "\nGuard\n$1\t2147483647\n", 0},
};

TEST_F(HostileFileTest, AnImportedLogicExportsAFileThatImportsAgain)
{
    for (const LogicEditCase& edit : kLogicEditCases) {
        SCOPED_TRACE(edit.name);
        reset();
        fill();
        TempDir exchange;
        // The logic reader imports into "Alarm".
        auto* alarm = static_cast<LogkRep*>(db.logics.find("Alarm", nullptr));
        const Reader logic = exchangeReaders(exchange.path())[0];
        const std::string good = fileBytes(logic.path);
        const std::string edited = std::regex_replace(good, std::regex(edit.pattern), edit.replacement);
        ASSERT_NE(edited, good);
        writeBytes(logic.path, edited);
        GuiLogCapture log;
        ASSERT_EQ(logic.read(), edit.imported) << log.text();
        if (edit.imported == 0)
            continue;
        fs::remove(logic.path);
        ASSERT_EQ(alarm->exportFile(logic.path.c_str()), 1);
        EXPECT_EQ(logic.read(), 1) << log.text();
    }
}

// "NULL" is the word the rule, point and definition lines write for none: an object of every
// kind those lines name refuses it, and the database still saves one that opens whole.
TEST_F(HostileFileTest, NoObjectIsRenamedTheNoneWord)
{
    fill();
    LogkRep* guard = guardLogic(db);
    EntRep* tank = db.scenarios[0]->findEntity("Tank");
    ASSERT_EQ(tank->logics.nbElem(), 1);
    auto* attached = static_cast<BhvRep*>(tank->logics[0]);
    const struct {
        const char* kind;
        std::function<int()> rename;
        Base* object;
    } cases[] = {
        {"a context", [&] { return watchContext(db)->rename("NULL", 1); }, watchContext(db)},
        {"an attached behaviour", [&] { return attached->rename("NULL", 1); }, attached},
        {"a logic", [&] { return guard->rename("NULL", 1); }, guard},
        {"a logic in the tree", [&] { return db.logics.rename("Guard", "NULL"); }, guard},
        {"a knowledge in the tree", [&] { return db.knowledges.rename("Scout", "NULL"); },
         db.knowledges.find("Scout", nullptr)},
        {"a point owner", [&] { return guard->find(70, "Wait", nullptr)->rename("NULL", 1); },
         guard->find(70, "Wait", nullptr)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string before = c.object->name;
        EXPECT_EQ(c.rename(), 0);
        EXPECT_EQ(c.object->name, before);
    }
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Named"), 1);
    reset();
    EXPECT_EQ(openRefusingSave("Named"), 1);
}

// A name line whose first byte is NUL reads as no name: the record is broken, and the read says
// where.
struct NulNameCase {
    const char* reader;
    const char* name;
};

const NulNameCase kNulNameCases[] = {
    {"logic", "Search"}, {"knowledge", "Watch"}, {"entity", "Tank"}, {"entity", "Guard"},
    {"mesh", "Ground"},  {"scenario", "Tank"},
};

TEST_F(HostileFileTest, ANameLineStartingWithNulIsABrokenRecord)
{
    for (const NulNameCase& c : kNulNameCases) {
        SCOPED_TRACE(std::string(c.reader) + " " + c.name);
        const std::string log = readRefused(c.reader, [&c](std::string bytes) {
            const size_t at = bytes.find(std::string("\n") + c.name + "\n");
            EXPECT_NE(at, std::string::npos);
            if (at != std::string::npos)
                bytes[at + 1] = '\0';
            return bytes;
        });
        EXPECT_NE(log.find("cannot read a name: the line starts with a NUL byte"), std::string::npos) << log;
    }
    reset();
    programPreferences().oneFilePackaging = 0;
    fill();
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Roads"), 1);
    reset();
    for (const std::string& path : writtenFiles(dbs_.file("Roads"))) {
        if (fs::path(path).extension() != ".rds")
            continue;
        std::string bytes = fileBytes(path);
        const size_t at = bytes.find("\nNorth\n");
        ASSERT_NE(at, std::string::npos);
        bytes[at + 1] = '\0';
        writeBytes(path, bytes);
        GuiLogCapture log;
        EXPECT_EQ(openRefusingSave("Roads"), 0);
        EXPECT_NE(log.text().find("the line starts with a NUL byte"), std::string::npos) << log.text();
    }
}

// What follows a record, or a file that stops short of its record's end, refuses the file: a
// doubled "0" line would otherwise read as an empty list and leave the list's records unread.
struct TailCase {
    const char* reader;
    const char* what;
    std::function<std::string(const std::string&)> edit;
};

const TailCase kTailCases[] = {
    {"logic", "a line after the record", [](const std::string& good) { return good + "0\n"; }},
    {"knowledge", "a line after the record", [](const std::string& good) { return good + "0\n"; }},
    {"entity", "a line after the record", [](const std::string& good) { return good + "0\n"; }},
    {"commands", "a line after the record", [](const std::string& good) { return good + "x\n"; }},
    {"scenario", "a line after the record", [](const std::string& good) { return good + "0\n"; }},
    {"mesh", "a line after the record", [](const std::string& good) { return good + "0\n"; }},
    {"commands", "a file cut before its last line end",
     [](const std::string& good) { return good.substr(0, good.size() - 1); }},
    {"commands", "a header alone", [](const std::string&) { return std::string("68\t4"); }},
    {"commands", "a header alone on its line", [](const std::string&) { return std::string("68\t4\n"); }},
};

TEST_F(HostileFileTest, AFileWithMoreOrLessThanItsRecordIsRefused)
{
    for (const TailCase& c : kTailCases) {
        SCOPED_TRACE(std::string(c.reader) + ": " + c.what);
        readRefused(c.reader, c.edit);
    }
}

}  // namespace

// A contents file that names an own file "NULL", the file itself missing, is refused: the object
// would keep the none word as its name and the next open would refuse the saved database.
struct NoneOwnFileCase {
    const char* kind;
    const char* token;  // the contents file's line
    const char* none;   // that line naming the none word
    const char* file;
};

const NoneOwnFileCase kNoneOwnFileCases[] = {
    {"schema", "Shop", "NULL", "Shop.ptn"},
    {"knowledge", "Scout", "NULL", "Scout.knw"},
    {"logic", "Guard", "NULL", "Guard.lgk"},
    {"scenario", "S.db", "NULL.db", "S.db"},
};

TEST_F(HostileFileTest, AnOwnFileNamedTheNoneWordIsABrokenRecord)
{
    for (const NoneOwnFileCase& c : kNoneOwnFileCases) {
        SCOPED_TRACE(c.kind);
        reset();
        programPreferences().oneFilePackaging = 0;
        fill();
        ASSERT_EQ(db.save(dbs_.path().c_str(), "Named"), 1);
        reset();
        const std::string folder = dbs_.file("Named");
        const std::string contents = folder + "/Named.db";
        std::string bytes = fileBytes(contents);
        const size_t at = bytes.find(std::string("\n") + c.token + "\n");
        ASSERT_NE(at, std::string::npos) << bytes;
        bytes.replace(at + 1, std::strlen(c.token), c.none);
        writeBytes(contents, bytes);
        ASSERT_TRUE(fs::remove(folder + "/" + c.file));
        const auto before = folderBytes(folder);
        GuiLogCapture log;
        EXPECT_EQ(openRefusingSave("Named"), 0);
        EXPECT_NE(log.text().find("expected a name other than \"NULL\""), std::string::npos) << log.text();
        // The id file hands out the ids of the object model's standard content.
        auto after = folderBytes(folder);
        after[kIdFileName] = before.at(kIdFileName);
        EXPECT_EQ(after, before);
    }
}
