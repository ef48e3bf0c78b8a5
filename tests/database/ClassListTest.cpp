#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Files.h"
#include "core/UniqueId.h"
#include "core/Wording.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "database/SharedBitmap.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/Spline.h"
#include "tests/database/TestSupport.h"
#include "workspace/WorkspaceState.h"

namespace {

// The database's classes, fresh for every test, with ids from a counter.
class ClassListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousCounter_ = setIdCounter(&counter_);
        setIdMode(1);
        database().classes.reset();
        database().modified = 0;
        std::free(database().info);
        database().info = nullptr;
        diagramMode = 1032;
    }
    void TearDown() override
    {
        database().classes.reset();
        setIdMode(0);
        setIdCounter(previousCounter_);
        diagramMode = 0;
        setDiagOffset(0, 0);
    }

    ClassList& classes = database().classes;
    ClassDef* builtIn(ClassList::Section s) { return classes.sections[s][0]; }
    ClassDef* entity(const char* name)
    {
        auto* cls = new ClassDef(kEntityCode, name);
        classes.addToEntity(cls);
        return cls;
    }
    std::vector<std::string> names(ClassList::Section s)
    {
        std::vector<std::string> list;
        for (ClassDef* cls : classes.sections[s])
            list.push_back(cls->name);
        return list;
    }
    static std::string code(ClassDef* cls, BaseCode::Section s)
    {
        const char* text = cls->code.code[s].text;
        return text ? text : "";
    }

    int counter_ = 100;

private:
    int* previousCounter_ = nullptr;
};

TEST_F(ClassListTest, NewListHoldsTheFourBuiltInClasses)
{
    struct Row {
        ClassList::Section section;
        const char* name;
        int type;
        int y;
    } rows[] = {
        {ClassList::kGlobal, "Global", 33, 150},
        {ClassList::kScenario, "Scenario", 31, 150},
        {ClassList::kEntity, "Entity", 32, 150},
        {ClassList::kPlayer, "Player", 64, 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(classes.sections[row.section].nbElem(), 1);
        ClassDef* cls = builtIn(row.section);
        EXPECT_STREQ(cls->name, row.name);
        EXPECT_EQ(cls->type, row.type);
        EXPECT_EQ(cls->code.ownerKind, row.type);
        EXPECT_EQ(cls->builtIn, 1);
        EXPECT_EQ(cls->base, nullptr);
        EXPECT_EQ(cls->x, 200);
        EXPECT_EQ(cls->y, row.y);
    }
}

TEST_F(ClassListTest, NewClassesGetTheTemplatesOfTheirSection)
{
    EXPECT_EQ(code(builtIn(ClassList::kGlobal), BaseCode::kMethods),
              "// Declare here all your defined class methods and data\n\n");
    EXPECT_EQ(code(builtIn(ClassList::kGlobal), BaseCode::kClasses), "");
    ClassDef* tank = entity("Tank");
    EXPECT_EQ(code(tank, BaseCode::kMethods),
              "// Declare here all your Tank methods\n// Do not forget to write Tank|Ent::method(...\n\n");
    EXPECT_EQ(code(tank, BaseCode::kInlines),
              "// Declare here all your Tank inlines\n// Do not forget to write inline Tank|Ent::method(...\n\n");
    EXPECT_EQ(code(tank, BaseCode::kClasses),
              "// Declare here your class data and methods\n\n// Methods section:\npublic:\n\nprotected:\n\nprivate:\n\n\n"
              "// Data section:\npublic:\n\nprotected:\n\nprivate:\n\n");
    EXPECT_NE(code(builtIn(ClassList::kPlayer), BaseCode::kMethods).find("Player|Ply::"), std::string::npos);
    EXPECT_NE(code(builtIn(ClassList::kScenario), BaseCode::kInlines).find("Scenario|Scn::"), std::string::npos);

    // Made again by a reset, the built-in classes have their templates, whatever the ones
    // before were edited into.
    const std::string playerMethods = code(builtIn(ClassList::kPlayer), BaseCode::kMethods);
    const std::string scenarioInlines = code(builtIn(ClassList::kScenario), BaseCode::kInlines);
    builtIn(ClassList::kPlayer)->code.code[BaseCode::kMethods].text[0] = 'X';
    builtIn(ClassList::kScenario)->code.setCode4("int edited;\n");
    for (int reset = 0; reset < 2; ++reset) {
        classes.reset();
        EXPECT_EQ(code(builtIn(ClassList::kPlayer), BaseCode::kMethods), playerMethods);
        EXPECT_EQ(code(builtIn(ClassList::kScenario), BaseCode::kInlines), scenarioInlines);
        EXPECT_EQ(code(builtIn(ClassList::kGlobal), BaseCode::kMethods),
                  "// Declare here all your defined class methods and data\n\n");
    }
}

TEST_F(ClassListTest, AddedClassesGetUniqueNamesAndTheBuiltInBase)
{
    ClassDef* first = classes.addEntityClass();
    ClassDef* second = classes.addEntityClass();
    ClassDef* pilot = classes.addPlayerClass();
    EXPECT_STREQ(first->name, "Class101");
    EXPECT_STREQ(second->name, "Class102");
    EXPECT_EQ(first->base, builtIn(ClassList::kEntity));
    EXPECT_EQ(pilot->base, builtIn(ClassList::kPlayer));
    EXPECT_EQ(first->builtIn, 0);
    EXPECT_EQ(database().modified, 1);

    entity("Tank");
    ClassDef* again = entity("Tank");
    EXPECT_STREQ(again->name, "Tank104");
    EXPECT_EQ(names(ClassList::kEntity), (std::vector<std::string>{"Entity", "Class101", "Class102", "Tank", "Tank104"}));

    std::string longName(79, 'n');
    entity(longName.c_str());
    ClassDef* longAgain = entity(longName.c_str());
    EXPECT_EQ(std::string(longAgain->name), longName.substr(0, 76) + "105") << "the number is never cut off";
}

TEST_F(ClassListTest, RemovingAClassPassesItsDerivedClassesToItsBase)
{
    ClassDef* vehicle = entity("Vehicle");
    ClassDef* tank = entity("Tank");
    tank->setBase(vehicle);
    database().modified = 0;

    classes.remove(vehicle);
    EXPECT_EQ(tank->base, builtIn(ClassList::kEntity));
    EXPECT_EQ(tank->arrow->target, builtIn(ClassList::kEntity));
    EXPECT_EQ(names(ClassList::kEntity), (std::vector<std::string>{"Entity", "Tank"}));
    EXPECT_EQ(database().modified, 1);

    classes.remove(builtIn(ClassList::kEntity));
    EXPECT_EQ(names(ClassList::kEntity), (std::vector<std::string>{"Entity", "Tank"})) << "built-in classes stay";
}

TEST_F(ClassListTest, BaseChainsNeverLoop)
{
    ClassDef* a = entity("A");
    ClassDef* b = entity("B");
    EXPECT_TRUE(b->setBase(a));
    EXPECT_FALSE(a->setBase(b));
    EXPECT_FALSE(a->setBase(a));
    EXPECT_EQ(a->base, builtIn(ClassList::kEntity));
    EXPECT_EQ(b->depthOf(), 2);
    EXPECT_EQ(b->isDerivedFrom("Entity"), 1);
    EXPECT_EQ(classes.isDerivedFrom(kEntityCode, "B", "A"), 1);
    EXPECT_EQ(classes.isDerivedFrom(kEntityCode, "A", "B"), 0);
    EXPECT_EQ(classes.isDerivedFrom(17, "B", "A"), 0);
}

TEST_F(ClassListTest, SortByDepthPutsEveryClassAfterItsBase)
{
    ClassDef* c = entity("C");
    ClassDef* b = entity("B");
    ClassDef* a = entity("A");
    ClassDef* d = entity("D");
    c->setBase(b);  // Entity <- A, D; A <- B <- C
    b->setBase(a);
    classes.sortByDepth();
    EXPECT_EQ(names(ClassList::kEntity), (std::vector<std::string>{"Entity", "A", "D", "B", "C"}));
    EXPECT_EQ(c->depth, 3);
    EXPECT_EQ(d->depth, 1);

    classes.sortByName();
    EXPECT_EQ(names(ClassList::kEntity), (std::vector<std::string>{"Entity", "A", "B", "C", "D"}))
        << "the built-in class stays first, where the file keeps it";
}

TEST_F(ClassListTest, FindLooksUpClassesByTypeAndName)
{
    ClassDef* tank = entity("Tank");
    ClassDef* pilot = classes.addPlayerClass();
    tank->newId();
    EXPECT_EQ(classes.find(kEntityCode, "Tank"), tank);
    EXPECT_EQ(classes.find(kAnyType, "Tank"), tank);
    EXPECT_EQ(classes.find(kPlayerCode, "Tank"), nullptr);
    EXPECT_EQ(classes.find(kAnyType, pilot->name), pilot);
    EXPECT_EQ(classes.find(kAnyType, "tank"), nullptr);
    EXPECT_EQ(classes.findById(tank->id), tank);
    EXPECT_EQ(classes.findById(-7), nullptr);
}

TEST_F(ClassListTest, RenameRewritesTheClassCode)
{
    ClassDef* tank = entity("Tank");
    tank->code.setCode2("void Tank::fire() {}\nTank* self; // xTank and (Tank) stay, Tank goes\n");
    ASSERT_EQ(tank->rename("Panzer", 1), 1);
    EXPECT_STREQ(tank->name, "Panzer");
    EXPECT_EQ(code(tank, BaseCode::kMethods), "void Panzer::fire() {}\nTank* self; // xTank and (Tank) stay, Panzer goes\n");
    EXPECT_NE(code(tank, BaseCode::kInlines).find("all your Panzer inlines"), std::string::npos);
    EXPECT_EQ(tank->textWidth, 4 * 6);
}

TEST_F(ClassListTest, RenameToATakenNameIsRefusedWhenChecked)
{
    ClassDef* tank = entity("Tank");
    entity("Jeep");
    EXPECT_EQ(tank->rename("Jeep", 1), 0);
    EXPECT_EQ(tank->rename("Scenario", 1), 0) << "a name of any section counts";
    EXPECT_STREQ(tank->name, "Tank");
    EXPECT_EQ(tank->rename("", 0), 0);
    EXPECT_EQ(tank->rename("Jeep", 0), 1);
}

TEST_F(ClassListTest, CopyIsAClassOfItsOwn)
{
    ClassDef* tank = entity("Tank");
    tank->newId();
    tank->code.setCode2("int armour;\n");
    std::unique_ptr<ClassDef> copy(static_cast<ClassDef*>(builtIn(ClassList::kEntity)->clone()));
    EXPECT_EQ(copy->builtIn, 0);
    EXPECT_EQ(copy->id, -1);
    std::unique_ptr<ClassDef> tankCopy(static_cast<ClassDef*>(tank->clone()));
    EXPECT_EQ(code(tankCopy.get(), BaseCode::kMethods), "int armour;\n");
    EXPECT_EQ(tankCopy->code.owner, tankCopy.get());
    EXPECT_EQ(tankCopy->base, tank->base);
    EXPECT_NE(tankCopy->arrow.get(), tank->arrow.get());
    EXPECT_EQ(tankCopy->arrow->source, tankCopy.get());
}

// The list saved into a folder and read back into a fresh list.
class ClassFileTest : public ClassListTest {
protected:
    std::string saveToFolder()
    {
        FILE* catalog = std::tmpfile();
        classes.save(catalog, dir.path().c_str());
        std::string token = streamBytes(catalog);
        std::fclose(catalog);
        return token;
    }
    int loadFromFolder(const std::string& token = "classes.db\n")
    {
        FileOf catalog(token);
        return classes.load(catalog, 490, dir.path().c_str());
    }
    std::string listFile() const { return dir.file("classes.db"); }

    TempDir dir;
};

TEST_F(ClassFileTest, ListFileReadsBackWhole)
{
    ClassDef* vehicle = entity("Vehicle");
    ClassDef* tank = entity("Tank");
    tank->setBase(vehicle);
    tank->setPosition(320, 240);
    tank->code.setCode0("#include <cmath>\n");
    tank->desc.set("Heavy tank", nullptr);
    classes.addPlayerClass();
    classes.newIds();
    std::string before = written([this](FILE* f) { classes.save(f, nullptr); });

    EXPECT_EQ(saveToFolder(), "classes.db\n");
    EXPECT_EQ(fileBytes(listFile()).substr(0, 6), "0\t490\n");

    classes.reset();
    ASSERT_EQ(loadFromFolder(), 1);
    classes.resetAll();
    EXPECT_EQ(names(ClassList::kEntity), (std::vector<std::string>{"Entity", "Vehicle", "Tank"}));
    ClassDef* loaded = classes.sections[ClassList::kEntity][2];
    ASSERT_NE(loaded->base, nullptr);
    EXPECT_STREQ(loaded->base->name, "Vehicle");
    EXPECT_EQ(loaded->arrow->target, loaded->base);
    EXPECT_EQ(loaded->x, 320);
    EXPECT_EQ(loaded->isNew, 0);
    EXPECT_EQ(classes.sections[ClassList::kEntity][1]->base, builtIn(ClassList::kEntity));
    EXPECT_EQ(written([this](FILE* f) { classes.save(f, nullptr); }), before);
}

TEST_F(ClassFileTest, MissingListFileLeavesTheListAlone)
{
    entity("Tank");
    EXPECT_EQ(loadFromFolder(), 1);
    EXPECT_EQ(names(ClassList::kEntity), (std::vector<std::string>{"Entity", "Tank"}));
}

TEST_F(ClassFileTest, ListFileNameMustNameAFileOfTheFolder)
{
    GuiLogCapture log;
    EXPECT_EQ(loadFromFolder("../classes.db\n"), 0);
    EXPECT_NE(log.text().find("is not a file of the database folder"), std::string::npos);
}

TEST_F(ClassFileTest, UnwritableListFileIsReportedInTheInfoText)
{
    std::filesystem::create_directory(listFile());  // a folder where the file should go
    saveToFolder();
    ASSERT_NE(database().info, nullptr);
    EXPECT_STREQ(database().info, "\nClasses (sources) are read-only!");
}

TEST_F(ClassFileTest, LockedListFileIsWrittenAndLockedAgain)
{
    saveToFolder();
    setReadOnly(listFile().c_str());
    entity("Tank");
    saveToFolder();
    EXPECT_EQ(database().info, nullptr);
    EXPECT_EQ(isReadOnly(listFile().c_str()), 1);
    EXPECT_NE(fileBytes(listFile()).find("Tank\n"), std::string::npos);
    EXPECT_EQ(classes.locked, 1);
    classes.reset();
    EXPECT_EQ(classes.locked, 0);  // the next database starts unlocked
}

struct VersionCase {
    const char* file;
    std::vector<std::string> entities;
    std::vector<std::string> players;
};

void PrintTo(const VersionCase& c, std::ostream* out)
{
    *out << c.file;
}

class ClassVersionTest : public ClassListTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(ClassVersionTest, ReadsTheFormOfItsVersion)
{
    const VersionCase& c = GetParam();
    TempDir dir;
    writeBytes(dir.file("classes.db"), fixture((std::string("classes/") + c.file).c_str()));
    FileOf catalog("classes.db\n");
    ASSERT_EQ(classes.load(catalog, 490, dir.path().c_str()), 1);
    classes.resetAll();
    EXPECT_EQ(names(ClassList::kEntity), c.entities);
    EXPECT_EQ(names(ClassList::kPlayer), c.players);
    for (ClassList::Section s : {ClassList::kEntity, ClassList::kPlayer})
        for (ClassDef* cls : classes.sections[s]) {
            EXPECT_EQ(cls->base, cls->builtIn ? nullptr : builtIn(s)) << cls->name;
            EXPECT_EQ(cls->methods, nullptr) << "an empty method list is dropped";
        }
}

INSTANTIATE_TEST_SUITE_P(Versions, ClassVersionTest,
                         ::testing::Values(VersionCase{"v044.db", {"Entity", "Tank"}, {"Player"}},
                                           VersionCase{"v137.db", {"Entity", "Jeep"}, {"Player", "Pilot"}},
                                           VersionCase{"v165.db", {"Entity", "Tank"}, {"Player"}}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST_F(ClassListTest, OldFilesMoveClassesAndRewriteTheOpponentTest)
{
    struct Case {
        const char* file;
        int x, y;
    } cases[] = {{"v044.db", 200, 400}, {"v137.db", 150, 180}, {"v165.db", 200, 400}};
    const std::string upgraded =
        "if (status && tgt) { \n      if (status->isOpponent(tgt->status)) return true;\n   }\n\n   return false;\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        classes.reset();
        TempDir dir;
        writeBytes(dir.file("classes.db"), fixture((std::string("classes/") + c.file).c_str()));
        FileOf catalog("classes.db\n");
        ASSERT_EQ(classes.load(catalog, 490, dir.path().c_str()), 1);
        ClassDef* cls = classes.sections[ClassList::kEntity][1];
        EXPECT_EQ(cls->x, c.x);
        EXPECT_EQ(cls->y, c.y);
        if (std::strcmp(c.file, "v137.db") != 0) {
            EXPECT_EQ(code(cls, BaseCode::kMethods), upgraded);
        }
    }
}

TEST_F(ClassFileTest, MethodsThatCannotBeReadKeepTheFileAsItIs)
{
    std::string bytes = fixture("classes/v165.db");
    size_t at = bytes.find("260\t110\n0\n");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 10, "260\t110\n2\n");
    writeBytes(listFile(), bytes);
    GuiLogCapture log;
    EXPECT_EQ(loadFromFolder(), 0);
    EXPECT_EQ(classes.unreadable, 1);
    // The next class's lines are no routine record.
    EXPECT_NE(log.text().find("expected the id and the type after the name"), std::string::npos);

    saveToFolder();
    EXPECT_EQ(fileBytes(listFile()), bytes);
    EXPECT_STREQ(database().info, "\nClasses (sources) are read-only!");

    classes.reset();
    EXPECT_EQ(classes.unreadable, 0);
}

TEST_F(ClassFileTest, BrokenListFilesAreRefused)
{
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"newer version", "0\t491\n0\n1\n"},
        {"cut in a record", "0\t490\n0\n1\nGlobal\n10\t33\n"},
        {"more classes than written", "0\t490\n0\n3\nGlobal\n10\t33\n0\t0\n0\n33\n0\n0\n0\n0\n0\n200\t150\nNULL\n0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        classes.reset();
        writeBytes(listFile(), c.bytes);
        EXPECT_EQ(loadFromFolder(), 0);
        EXPECT_EQ(classes.unreadable, 1);
        EXPECT_EQ(classes.sections[ClassList::kGlobal].nbElem(), 1) << "a half-read class is not kept";
    }
}

TEST_F(ClassListTest, UnknownBaseLeavesTheClassWithoutBase)
{
    FileOf file("0\n1\nGlobal\n1\t33\n0\t0\n0\n33\n0\n0\n0\n0\n0\n200\t150\nNULL\n0\n"
                "1\nScenario\n2\t31\n0\t0\n0\n31\n0\n0\n0\n0\n0\n200\t150\nNULL\n0\n"
                "2\nEntity\n3\t32\n0\t0\n0\n32\n0\n0\n0\n0\n0\n200\t150\nNULL\n0\n"
                "Tank\n4\t32\n0\t0\n0\n32\n0\n0\n0\n0\n0\n260\t200\nGone\n0\n"
                "1\nPlayer\n5\t64\n0\t0\n0\n64\n0\n0\n0\n0\n0\n200\t400\nEntity\n0\n");
    ASSERT_EQ(classes.load(file, 490, nullptr), 1);
    GuiLogCapture log;
    classes.resetAll();
    EXPECT_EQ(classes.sections[ClassList::kEntity][1]->base, nullptr);
    EXPECT_EQ(builtIn(ClassList::kPlayer)->base, nullptr) << "a base of another section is not taken";
    EXPECT_EQ(classes.sections[ClassList::kEntity][1]->pendingBase, nullptr);
    EXPECT_NE(log.text().find("Class <Tank>: no base class <Gone>"), std::string::npos);
}

TEST_F(ClassListTest, SharedPicturesOutliveEveryList)
{
    {
        ClassList other;
        CanvasRecorder canvas;
        other.draw(&canvas);
    }
    const SharedBitmap& icon = resourceBitmap("classe.bmp");
    ASSERT_TRUE(icon.loaded);
    CanvasRecorder canvas;
    classes.draw(&canvas);
    std::vector<CanvasRecorder::Call> bitmaps = canvas.callsOf("drawBitmap");
    ASSERT_EQ(bitmaps.size(), 2u) << "the Entity and Player classes";
    EXPECT_EQ(bitmaps[0].text, icon.path);
    EXPECT_EQ(bitmaps[0].args, (std::vector<int>{200 - icon.width / 2, 150 - icon.height / 2}));
}

} // namespace
