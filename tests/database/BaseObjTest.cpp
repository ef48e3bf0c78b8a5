#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/Files.h"
#include "core/MessageRecorder.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "database/BaseObj.h"
#include "DiagramKinds.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeMsg.h"
#include "TestSupport.h"

namespace {

// An empty BaseObj record after the folder line: Root, word and lock, description, code.
std::string recordOf(const char* folderLine, const char* name, int id, int type)
{
    return std::string(folderLine) + "\n" + name + "\n" + std::to_string(id) + "\t" + std::to_string(type)
           + "\n0\t0\n0\n-1\n0\n0\n0\n0\n0\n";
}

TEST(BaseObjCopy, ACopyOfACopyRemembersTheFirstObject)
{
    PlainObj first(5, "Move");
    first.id = 100;
    first.setFolder("g1");
    first.colour = 0x123456;
    first.locked = 1;
    first.selected = 2;
    first.setCode3("int steps = 0;\n");
    first.filePath = strAlloc("/tmp/Move.tsk");

    PlainObj second(5, "X");
    first.copyTo(&second);
    second.id = 200;
    PlainObj third(5, "Y");
    second.copyTo(&third);

    EXPECT_EQ(second.sourceId, 100);
    EXPECT_EQ(third.sourceId, 100);
    EXPECT_EQ(third.id, -1);
    EXPECT_STREQ(third.name, "Move");
    EXPECT_EQ(third.folder, nullptr);
    EXPECT_EQ(third.filePath, nullptr);
    EXPECT_STREQ(first.folder, "g1");
    EXPECT_EQ(third.isNew, 1);
    EXPECT_EQ(third.locked, 0);
    EXPECT_EQ(third.selected, 2);
    EXPECT_EQ(third.colour, 0x123456u);
    EXPECT_STREQ(third.code[BaseCode::kClasses].text, "int steps = 0;\n");

    PlainObj original(5, "Z");
    original.id = 300;
    PlainObj copy(5, "W");
    original.copyTo(&copy);
    EXPECT_EQ(copy.sourceId, 300);
}

TEST(BaseObjFolder, FoldersAreStoredWithoutBlanksAndTestedByComponent)
{
    PlainObj object(5, "Move");
    object.setFolder("my dir");
    EXPECT_STREQ(object.folder, "my_dir");
    object.setFolder("");
    EXPECT_EQ(object.folder, nullptr);
    EXPECT_EQ(object.hasFolder(), 0);

    struct Case {
        const char* folder;
        const char* name;
        int inPath;
    };
    const Case cases[] = {
        {"A::B::C", "B", 1}, {"A::B::C", "A::B", 1}, {"A::B::C", "B::C", 1}, {"A::B::C", "A", 1},
        {"A::B::C", "C", 1}, {"A::B::C", "X", 0},    {"A::B::C", "", 0},     {"AB::B", "B", 0},
        {"A::BC", "B", 0},   {nullptr, "", 1},       {nullptr, nullptr, 1},  {nullptr, "A", 0},
    };
    for (const Case& c : cases) {
        object.setFolder(c.folder);
        EXPECT_EQ(object.inFolderPath(c.name), c.inPath) << (c.folder ? c.folder : "none") << " / " << c.name;
    }

    const std::pair<const char*, const char*> parents[] = {
        {"A::B::C", "A::B"}, {"A::B", "A"}, {"A", ""}, {nullptr, ""}};
    for (auto [path, parent] : parents) {
        object.setFolder(path);
        EXPECT_STREQ(object.parentFolder(), parent) << (path ? path : "none");
    }

    struct InFolder {
        const char* mine;
        const char* asked;
        int answer;
    };
    const InFolder folders[] = {{"g1", "g1", 1}, {"g1", "g2", 0}, {"g1", nullptr, 0}, {nullptr, "g1", 0},
                                {nullptr, nullptr, 1}, {nullptr, "", 1}, {"g1::g2", "g1", 0}};
    for (const InFolder& f : folders) {
        object.setFolder(f.mine);
        EXPECT_EQ(object.inFolder(f.asked), f.answer);
    }
}

TEST(BaseObjRecord, WritesTheFolderLineAndTheColourAroundTheRootRecords)
{
    PlainObj object(5, "Move");
    object.id = 7;
    object.colour = 255;
    const std::string withFolder = recordOf("g1::g2", "Move", 7, 5) + "255\n";
    object.setFolder("g1::g2");
    EXPECT_EQ(written([&](FILE* f) { object.save(f); }), withFolder);
    object.setFolder(nullptr);
    EXPECT_EQ(written([&](FILE* f) { object.save(f); }), recordOf("NULL", "Move", 7, 5) + "255\n");

    struct Case {
        int version;
        std::string bytes;
        const char* folder;
        uint32_t colour;
    };
    const Case cases[] = {
        {490, withFolder + "99\n", "g1::g2", 255},
        {410, recordOf("NULL", "Move", 7, 5) + "255\n99\n", nullptr, 255},
        {409, recordOf("NULL", "Move", 7, 5) + "99\n", nullptr, 0xffffff},
    };
    for (const Case& c : cases) {
        FileOf file(c.bytes);
        PlainObj loaded(5, "X");
        loaded.sourceId = 5;
        loaded.setFolder("old");
        ASSERT_EQ(loaded.load(file, c.version), 1) << c.version;
        EXPECT_STREQ(loaded.name, "Move");
        EXPECT_EQ(loaded.id, 7);
        EXPECT_EQ(loaded.sourceId, 0);
        if (c.folder)
            EXPECT_STREQ(loaded.folder, c.folder) << c.version;
        else
            EXPECT_EQ(loaded.folder, nullptr) << c.version;
        EXPECT_EQ(loaded.colour, c.colour) << c.version;
        int next = 0;
        EXPECT_EQ(std::fscanf(file, "%d", &next), 1);
        EXPECT_EQ(next, 99) << c.version;
    }
}

TEST(BaseObjRecord, ABrokenRecordIsRefused)
{
    GuiLogCapture log;
    const std::string whole = recordOf("NULL", "Move", 7, 5) + "255\n";
    for (size_t cut : {size_t{0}, size_t{5}, whole.size() - 4}) {
        FileOf file(whole.substr(0, cut));
        PlainObj loaded(5, "X");
        EXPECT_EQ(loaded.load(file, 490), 0) << cut;
    }
    EXPECT_NE(log.text().find("Cannot read"), std::string::npos);
}

// A temporary folder holding one file, removed afterwards.
class ObjectFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/brx_objfile_XXXXXX";
        dir = mkdtemp(pattern);
        path = dir + "/Move.tsk";
        FILE* file = std::fopen(path.c_str(), "w");
        std::fputs("old\n", file);
        std::fclose(file);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string dir;
    std::string path;
};

TEST_F(ObjectFile, OpeningALockedFileForReadingKeepsItLocked)
{
    setReadOnly(path.c_str());
    PlainObj object(5, "Move");
    FILE* file = object.openFile("r", dir.c_str(), "tsk");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(object.locked, 1);
    EXPECT_EQ(std::string(object.filePath), path);
    EXPECT_EQ(object.fileTime, fileAge(path.c_str()));
    EXPECT_TRUE(isReadOnly(path.c_str()));
}

TEST_F(ObjectFile, WritingALockedFileUnlocksItAndLockFileLocksItAgain)
{
    setReadOnly(path.c_str());
    PlainObj object(5, "Move");
    FILE* file = object.openFile("w", dir.c_str(), "tsk");
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(isReadOnly(path.c_str()));
    std::fputs("new\n", file);
    std::fclose(file);
    EXPECT_EQ(object.locked, 1);
    object.lockFile();
    EXPECT_TRUE(isReadOnly(path.c_str()));

    clearReadOnly(path.c_str());
    PlainObj unlocked(5, "Move");
    std::fclose(unlocked.openFile("w", dir.c_str(), "tsk"));
    unlocked.lockFile();
    EXPECT_EQ(unlocked.locked, 0);
    EXPECT_FALSE(isReadOnly(path.c_str()));
}

TEST_F(ObjectFile, ANameOtherThanTheObjectsAndNoFolder)
{
    PlainObj object(5, "Other");
    FILE* file = object.openFile("r", dir.c_str(), "tsk", "Move");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(std::string(object.filePath), path);
    EXPECT_EQ(object.locked, 0);

    EXPECT_EQ(object.openFile("r", nullptr, "tsk"), nullptr);
    EXPECT_EQ(object.filePath, nullptr);
    EXPECT_EQ(object.openFile("r", "", "tsk"), nullptr);
}

TEST_F(ObjectFile, ToggleLockFollowsTheFile)
{
    MessageRecorder messages;
    PlainObj object(5, "Move");
    object.toggleLock();  // no file: nothing
    EXPECT_EQ(object.locked, 0);
    std::fclose(object.openFile("r", dir.c_str(), "tsk"));
    object.toggleLock();
    EXPECT_EQ(object.locked, 1);
    EXPECT_TRUE(isReadOnly(path.c_str()));
    object.toggleLock();
    EXPECT_EQ(object.locked, 0);
    EXPECT_FALSE(isReadOnly(path.c_str()));
    EXPECT_TRUE(messages.messages.empty());
}

TEST(BaseObjCode, DefaultTextsPerTypeAndTheSectionsThatUseThem)
{
    const std::string instance = fixture("object_callback_instance.txt");
    const std::string other = fixture("object_callback_other.txt");
    const std::pair<int, const std::string*> cases[] = {
        {32, &instance}, {64, &instance}, {5, &other}, {1, &other}, {31, &other}, {33, &other}, {14, &other}};
    for (auto [type, text] : cases) {
        PlainObj object(type, "Obj");
        object.ownerKind = 32;  // the test is on the type, not the owner kind
        EXPECT_EQ(object.defaultCallback(), *text) << type;
        EXPECT_EQ(object.getCode1(), *text) << type;
    }
    PlainObj object(5, "Obj");
    const char* condition = "// The function must return true or false\n\nreturn false;\n";
    EXPECT_STREQ(object.getCode2(), condition);
    EXPECT_STREQ(object.getCode3(), "// Declare here your local data\n\n");
    object.setCode2(condition);
    EXPECT_EQ(object.code[BaseCode::kMethods].text, nullptr);
    EXPECT_EQ(object.conditionText(), nullptr);
    object.setCode2("// speed check\nreturn speed > 3; // fast\n");
    EXPECT_STREQ(object.conditionText(), "return speed > 3; // fast\n");
}

TEST(BaseObjSelection, TheMapMarkFollowsTheSelectionOnlyAtDesignTime)
{
    struct Case {
        int32_t state;
        int mark;
    };
    const Case cases[] = {{0, 1}, {4, 0}, {6, 0}, {5, 1}};
    for (const Case& c : cases) {
        unsigned char block[16] = {};
        std::memcpy(block, &c.state, sizeof c.state);
        rtcBlock = block;
        PlainObj object(5, "Move");
        object.select(1);
        EXPECT_EQ(object.selected, 1) << c.state;
        EXPECT_EQ(object.mapMark, c.mark) << c.state;
        object.unselect();
        EXPECT_EQ(object.selected, 0);
        EXPECT_EQ(object.mapMark, 0);
        rtcBlock = nullptr;
    }
}

TEST(BaseObjRuntime, MonitorRecordsHighlightTheObjectTheyName)
{
    struct Case {
        const char* folder;
        const char* name;
        int type;
        int entered;  // value of rtEnter, and the highlight set
        int left;     // value of rtLeave
    };
    const Case cases[] = {
        {"g1", "Move", 5, 9, 9},   {nullptr, "Move", 5, 0, 0}, {"g1", "Move", 6, 0, 9},
        {"g1", "Stop", 5, 0, 0},   {"g2", "Move", 5, 0, 0},
    };
    for (const Case& c : cases) {
        PlainObj object(5, "Move");
        object.setFolder("g1");
        RuntimeMsg record(c.folder, c.name, c.type, 9);
        EXPECT_EQ(object.rtEnter(&record), c.entered) << c.name << c.type;
        EXPECT_EQ(object.highlight, c.entered ? programPreferences().highlightFade : 0);
        object.highlight = 2;
        EXPECT_EQ(object.rtLeave(&record), c.left) << c.name << c.type;
        EXPECT_EQ(object.highlight, c.left ? 1 : 2);
        object.fade();
        object.fade();
        object.fade();
        EXPECT_EQ(object.highlight, 0);
    }
}

TEST(BaseObjNames, FullNameTakesTheFirstHolder)
{
    PlainObj logic(1, "Patrol");
    PlainObj model(38, "Tank");
    PlainRoot scope(17, "Scn");
    PlainObj object(5, "Move");
    EXPECT_STREQ(object.fullName(), "Move");
    object.setParent(&scope);
    EXPECT_STREQ(object.fullName(), "Scn::Move");
    object.setOwnerModel(&model);
    EXPECT_STREQ(object.fullName(), "Tank::Move");
    object.setOwnerLogic(&logic);
    EXPECT_STREQ(object.fullName(), "Patrol::Move");
    object.unlinkOwners();
    EXPECT_EQ(object.ownerLogic, nullptr);
    EXPECT_EQ(&model, object.ownerModel);
}

TEST(BaseObjNames, RenameConvertsAndRefusesAnEmptyName)
{
    GuiLogCapture log;
    PlainObj object(5, "Move");
    EXPECT_EQ(object.rename("go home", 0), 1);
    EXPECT_STREQ(object.name, "go_home");
    EXPECT_EQ(object.rename("<>", 0), 0);
    EXPECT_STREQ(object.name, "go_home");
    EXPECT_EQ(object.rename("back", 1), 1);
    EXPECT_STREQ(object.name, "back");
    EXPECT_NE(log.text().find("BaseObj::checkRename void with type: Task\n"), std::string::npos);
}

TEST(BaseObjSearch, FindTextCountsTheCodeAndTheDescriptionAndListsTheObjectOnce)
{
    PlainObj object(5, "Move");
    object.setCode0("#include \"speed.h\"\n");
    object.setCode3("double speed;\n");
    object.desc.set("speed of the tank", nullptr);
    KArray<Root> found;
    EXPECT_EQ(object.findText("speed", "pace", 0, 0, &found), 3);
    EXPECT_EQ(found.nbElem(), 1);
    EXPECT_EQ(object.findText("speed", "pace", 1, 0, &found), 3);
    EXPECT_STREQ(object.code[BaseCode::kClasses].text, "double pace;\n");
    EXPECT_STREQ(object.desc.text, "pace of the tank");
    EXPECT_EQ(found.nbElem(), 1);
    EXPECT_EQ(object.findText("Mo", nullptr, 0, 1, &found), 1);
    EXPECT_EQ(object.findText("pace", nullptr, 0, 1, &found), 0);
}

TEST(BaseObjSearch, LookupsByTypeIdAndName)
{
    PlainObj object(5, "Move");
    object.id = 42;
    EXPECT_EQ(object.findById(5, 42), &object);
    EXPECT_EQ(object.findById(6, 42), nullptr);
    EXPECT_EQ(object.findById(5, 41), nullptr);
    EXPECT_EQ(object.findByIdOnly(42), &object);
    EXPECT_EQ(object.find(5, "Move"), &object);
    EXPECT_EQ(object.find(1112, "Move"), &object);
    EXPECT_EQ(object.find(5, "move"), nullptr);
    EXPECT_EQ(object.find(6, "Move"), nullptr);
}

}  // namespace
