// The federation item: its record over the versions, its place on the SOM diagram, its files,
// checks, default code, links to entities and data models, copies and run-time records.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "core/Environment.h"
#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/CIntfcItem.h"
#include "database/CInterface.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "hla/federation/FedRep.h"
#include "interop/Networks.h"
#include "launch/RuntimeMsg.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"
#include "tests/database/DataFolder.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

// Items are placed by their centre in pane coordinates, while FedRep keeps its top left corner
// with y counted from this axis. With a box of 90 by 50, a centre at (300, 260) becomes x 300 - 45
// = 255 and y 260 - 25 - 200 = 35. The pane height, the hand-written records and the positions
// given to the items all derive from this constant, so they move together.
constexpr int kAxis = 200;

// Items of the networks' HLA manager, whose SOM diagram has its axis at kAxis (a view twice
// as high).
class FedRepTest : public ::testing::Test {
protected:
    // The globals' values are kept before the body replaces them, because code under test reads
    // them directly and one test must not leave its settings to the next.
    FedRepTest() : previous_(currentNetworks), startedUp_(startingUp), height_(diagPaneHeight)
    {
        currentNetworks = &networks;
        diagPaneHeight = 2 * kAxis;
        startingUp = 0;
    }
    // The body of a destructor runs before the members are destroyed, so currentNetworks stops
    // pointing at networks while that object still exists.
    ~FedRepTest() override
    {
        currentNetworks = previous_;
        startingUp = startedUp_;
        diagPaneHeight = height_;
    }

    // An item of the manager with the entries Car { Speed } (and Radio when asked).
    FedRep* filled(int x, int y, const char* name)
    {
        auto* item = new FedRep(x, y, name);
        item->manager = &networks.hla;
        // Kind 0 is an object class and kind 1 an attribute under its parent. Kind 2, an
        // interaction, is added only by the tests that need it.
        for (const auto& [entryName, parent, kind] :
             std::vector<std::tuple<const char*, const char*, int>>{{"Car", "HLAobjectRoot", 0}, {"Speed", "Car", 1}}) {
            auto* entry = new SomEntry(item);
            entry->copyName(entryName, 0);
            setField(entry->parent, parent);
            entry->kind = kind;
            entry->id = item->nextEntryId();
            item->entries.addElem(entry, 0);
        }
        // Comes after both entries are in the list. Callers go on to read item->tree without
        // building it themselves.
        item->pool();
        return item;
    }
    // Gives the record as a string, so two items, or one item before and after a call, can be
    // compared over everything that is saved.
    static std::string saved(FedRep& item)
    {
        return written([&item](FILE* file) { item.save(file); });
    }

    // Declared ahead of networks, so it is constructed first and destroyed after it.
    IdCounter ids;
    Networks networks;
    MessageRecorder messages;

private:
    Networks* previous_;
    int startedUp_;
    int height_;
};

TEST_F(FedRepTest, AnItemSavedAndReadBackSavesTheSameBytes)
{
    std::unique_ptr<FedRep> item(filled(300, kAxis + 60, "Radar"));
    item->set(CycleRate::fromText("2 sec"));
    setField(item->eventName, "tick");
    setField(item->dataModelName, "Dm");
    // A user is stored as a bare entity id; no entity with id 11 or 12 is needed here, because
    // load() does not have to resolve them. That is left to fixAfterLoad().
    item->users.addElem(new EntUsedBy{11}, 0);
    item->users.addElem(new EntUsedBy{12}, 0);
    item->disabled = 1;
    const std::string bytes = saved(*item);
    // After the event name come the mode, 1 for an item below the axis, then the box line, and on
    // its own line the allow-RT flag, which a new item takes from its mode.
    EXPECT_NE(bytes.find("\ntick\n1\t0\n255\t35\t90\t50\t1\t0\t0\n1\n"), std::string::npos) << bytes;
    // The users close the record as a count followed by one id per line: 2 + 3 + 3 characters make
    // the 8 compared here.
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "2\n11\n12\n") << bytes;

    // Starts with other values than the saved item, so whatever matches later must have come from
    // the record.
    FedRep again(0, 0, "");
    FileOf in(bytes);
    ASSERT_EQ(again.load(in, kFormatVersion), 1);
    EXPECT_EQ(again.entries.nbElem(), 2);
    EXPECT_EQ(again.users.nbElem(), 2);
    ASSERT_NE(again.tree, nullptr);
    EXPECT_STREQ(again.tree->name, "Car");
    // Saving again also covers the fields that have no check of their own, such as the rate and
    // the disabled flag.
    EXPECT_EQ(saved(again), bytes);
}

// A federation item's record as a file of that version holds it: the object part, the event
// name "on go", a subscriber of objects at x -45 and y 40 from the axis, allow-RT 1, the rate, an
// obsolete token, the data model "Dm", one entry, the tree "T" and the users 11 and 12.
std::string oldRecord(int version)
{
    FedRep model(0, 0, "");
    model.copyName("Radar", 0);
    model.id = 7;
    // The qualified call bypasses FedRep's own save(), so only the object part is written.
    std::istringstream in(written([&model](FILE* file) { model.BaseObj::save(file); }));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Before this version the third and fourth lines were a single line, so they are joined with a
    // tab and the fourth is removed.
    if (version < kVersionRootRecord) {
        lines[2] += "\t" + lines[3];
        lines.erase(lines.begin() + 3);
    }
    // The colour is the last line of the object part, so files older than it simply end one line
    // earlier.
    if (version < kVersionObjectColour)
        lines.pop_back();
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    // The event name must be one token in the file; OlderRecordsReadTheirFields expects it to be
    // read as "ongo", without the @.
    bytes += "on@go\n1\t0\n";
    // Older files hold y as a pane coordinate, 240, and newer ones the distance from the axis, 40.
    // The reader has to arrive at 40 from both, which works only with the pane height set by the
    // fixture.
    const int y = version < kVersionFedAxisOffset ? 40 + kAxis : 40;
    bytes += "-45\t" + std::to_string(y) + "\t90\t50\t0";
    // The box line has five, six or seven columns. The newest layout is tested first, because a
    // version that has seven columns also passes the test for six.
    bytes += version >= kVersionFedBoxSeven ? "\t0\t0\n" : version >= kVersionFedBoxSix ? "\t0\n" : "\n";
    if (version >= kVersionFedAllowRt)
        bytes += "1\n";
    bytes += version >= kVersionCycleRate ? "0\t60.000000\t0\t30\n" : "0\t30.000000\n";
    // The two conditions overlap on purpose of the format: a record of exactly
    // kVersionFedDataModel holds both the obsolete token and the data model, in this order.
    if (version <= kVersionFedDataModel)
        bytes += "old\n";
    if (version >= kVersionFedDataModel)
        bytes += "Dm\n";
    // The leading 1 is the number of entries; the lines from here to the flags belong to that
    // single entry.
    bytes += "1\n5\t0\t0\t1\nCar\n";
    if (version >= kVersionSomClassPath)
        bytes += "***\n";
    bytes += "HLAobjectRoot\nString\n0\n0\n";  // Register, Code
    // Each of these code parts came with its own version and is empty here, so a record gets one
    // more "0" line for every part its version knows.
    for (int since : {kVersionSomDiscover, kVersionSomRemove, kVersionSomCall, kVersionSomGui})
        if (version >= since)
            bytes += "0\n";
    // One, two or three flags stand on the line, or there is no line at all. Going from newest to
    // oldest makes sure that just one form is written.
    if (version >= kVersionSomSpyFlag)
        bytes += "1\t1\t0\n";
    else if (version >= kVersionSomActiveFlag)
        bytes += "1\t1\n";
    else if (version >= kVersionSomFlagsLine)
        bytes += "1\n";
    if (version >= kVersionFedTree)
        bytes += "T\n0\n";
    if (version >= kVersionFedUsers)
        bytes += "2\n11\n12\n";
    return bytes;
}

TEST_F(FedRepTest, OlderRecordsReadTheirFields)
{
    // Holds only what differs between versions; the checks that do not use a Row field apply to
    // all of them alike.
    struct Row {
        int version;
        int allowRt;
        const char* dataModel;
        int users;
    };
    // The steps show where fields begin to appear: the data model is there at 107 but not at 101,
    // the users from 110, and the allow-RT flag is read as 1 at 160 but stays 0 up to 113.
    for (const Row& row : {Row{101, 0, "", 0}, Row{107, 0, "Dm", 0}, Row{110, 0, "Dm", 2}, Row{112, 0, "Dm", 2},
                           Row{113, 0, "Dm", 2}, Row{160, 1, "Dm", 2}, Row{kFormatVersion, 1, "Dm", 2}}) {
        SCOPED_TRACE(row.version);
        GuiLogCapture log;
        FedRep item(0, 0, "");
        FileOf in(oldRecord(row.version));
        ASSERT_EQ(item.load(in, row.version), 1) << log.text();
        // Nothing but white space may be left over. A reader that skips a field of some version
        // could otherwise pass the checks below and still lose its place in a file with more
        // items.
        EXPECT_EQ(onlySpaceLeft(in), true);
        EXPECT_STREQ(item.name, "Radar");
        EXPECT_STREQ(item.eventName, "ongo");
        EXPECT_EQ(item.mode, 1);
        EXPECT_EQ(item.x, -45);
        // The same 40 for every version, whether the file held 240 or 40.
        EXPECT_EQ(item.y, 40);
        EXPECT_EQ(item.width, 90);
        EXPECT_EQ(item.allowRuntimeEntities, row.allowRt);
        EXPECT_STREQ(item.dataModelName, row.dataModel);
        ASSERT_EQ(item.entries.nbElem(), 1);
        EXPECT_STREQ(item.entries[0]->name, "Car");
        ASSERT_NE(item.tree, nullptr);
        // The only entry is called Car, so the name T can come only from the tree part of the
        // record.
        EXPECT_STREQ(item.tree->name, "T");
        EXPECT_EQ(item.users.nbElem(), row.users);
        // The drawing position is worked out again from the offset: 200 + 40 = 240.
        EXPECT_EQ(item.top, static_cast<float>(kAxis + 40));
    }
}

TEST_F(FedRepTest, AUserCountBeyondTheFileStopsTheRead)
{
    TempDir dir;
    std::string bytes = oldRecord(kFormatVersion);
    bytes.replace(bytes.size() - 9, 9, "99\n11\n");
    // A real file is used here instead of FileOf, because the logged error has to name the path.
    const std::string path = dir.file("broken.db");
    writeBytes(path, bytes);
    FILE* in = std::fopen(path.c_str(), "r");
    GuiLogCapture log;
    FedRep item(0, 0, "");
    EXPECT_EQ(item.load(in, kFormatVersion), 0);
    // load() leaves the stream open even when it fails; closing it is up to the caller.
    std::fclose(in);
    EXPECT_NE(log.text().find(path + ":"), std::string::npos) << log.text();
    // The entry stands ahead of the damaged end of the record, so an empty list shows that a
    // failed load keeps nothing of what it had already read.
    EXPECT_EQ(item.entries.nbElem(), 0);
    EXPECT_EQ(item.users.nbElem(), 0);
}

TEST_F(FedRepTest, ANewItemTakesTheSideOfItsCentre)
{
    // The centre decides, not the box: at y 201 the top edge is at 176, still above the axis, yet
    // the mode is 1. A centre exactly on the axis counts as the publishing side, mode 0.
    for (const auto& [y, mode] : std::vector<std::pair<int, int>>{
             {kAxis + 1, 1}, {kAxis + 25, 1}, {kAxis + 26, 1}, {kAxis, 0}, {kAxis - 1, 0}}) {
        FedRep item(300, y, "Fed");
        EXPECT_EQ(item.mode, mode) << y;
        // The default of allow-RT follows the mode at construction.
        EXPECT_EQ(item.allowRuntimeEntities, mode) << y;
        EXPECT_EQ(item.x, 300 - 45);
        EXPECT_EQ(item.y, y - 25 - kAxis);
        EXPECT_EQ(item.width, 90);
        EXPECT_EQ(item.height, 50);
        EXPECT_EQ(item.period, 30.0f);
        EXPECT_STREQ(item.text(), "1 hz");
    }
}

TEST_F(FedRepTest, CategoryModeAndSide)
{
    std::unique_ptr<FedRep> item(filled(300, kAxis - 60, "Pub"));
    item->setCategory(1);
    // On a newly made item, category 1 also replaces the default period.
    EXPECT_EQ(item->period, 100000000.0f);
    FedRep loaded(0, 0, "");
    std::unique_ptr<FedRep> stored(filled(300, kAxis - 60, "Loaded"));
    FileOf in(saved(*stored));
    ASSERT_EQ(loaded.load(in, kFormatVersion), 1);
    loaded.fixAfterLoad();
    loaded.setCategory(1);
    EXPECT_EQ(loaded.category, 1);
    // For an item read from a file the same call changes only the category, so a stored rate is
    // not lost.
    EXPECT_EQ(loaded.period, 30.0f);

    EXPECT_EQ(item->y, -60 - 25);
    item->setMode(1);
    // The switch reaches every entry, the attribute Speed as well as the object Car.
    for (const SomEntry* entry : item->entries) {
        EXPECT_EQ(entry->subscribed, 1);
        EXPECT_EQ(entry->published, 0);
    }
    item->fitSide();
    // Only the sign of the offset changes: the box goes from -85..-35 to 85..135 and is not
    // mirrored, which would give 35..85.
    EXPECT_EQ(item->y, 85);
    item->fitSide();
    // A second call changes nothing, since the item is already on the side of its mode.
    EXPECT_EQ(item->y, 85);
    item->setMode(0);
    item->fitSide();
    EXPECT_EQ(item->y, -85);
}

TEST_F(FedRepTest, ExportAndImportOfFedItemFiles)
{
    TempDir dir;
    DataFolder data({});
    std::filesystem::create_directories(std::string(getDataDir()) + "/shared");
    std::unique_ptr<FedRep> radio(filled(300, kAxis + 60, "Radio"));
    // Set directly, because setCategory() would change the period too.
    radio->category = 1;
    const std::string shared = std::string(getDataDir()) + "/shared/Radio.fsi";
    // A file left behind would make the export ask before overwriting.
    std::filesystem::remove(shared);
    ASSERT_EQ(radio->exportFile("Radio"), 1);
    // rfind() with position 0 matches only at the start, so this checks the header line without
    // searching the whole file.
    EXPECT_EQ(fileBytes(shared).rfind("53\t490\n", 0), 0u);
    std::filesystem::remove(shared);

    std::unique_ptr<FedRep> pub(filled(300, kAxis - 60, "Pub"));
    std::filesystem::create_directories(dir.file("x"));
    // A category 1 item went by its bare name into the shared folder with the ending .fsi; this
    // publishing item of category 0 goes to the given path and gets .fpo.
    ASSERT_EQ(pub->exportFile(dir.file("x/Pub").c_str()), 1);
    const std::string fpo = dir.file("x/Pub.fpo");
    EXPECT_EQ(fileBytes(fpo), "53\t490\n" + saved(*pub));

    // Scripts the one answer needed: the export below asks about the existing file and, with this
    // answer, returns 0 and leaves it as it was.
    messages.script({{0, 0}});
    writeBytes(fpo, "old");
    EXPECT_EQ(pub->exportFile(fpo.c_str()), 0);
    EXPECT_EQ(fileBytes(fpo), "old");
    ASSERT_EQ(messages.of("question").size(), 1u);
    EXPECT_NE(messages.of("question")[0].text.find("Overwrite existing file: "), std::string::npos);
    EXPECT_NE(messages.of("question")[0].text.find("Pub.fpo"), std::string::npos);
    // The export does not create a missing folder, it fails.
    EXPECT_EQ(pub->exportFile(dir.file("missing/Pub").c_str()), 0);

    const std::string before = saved(*pub);
    // A different first number, a different second number, a record cut after 40 characters and an
    // empty file. Each import must fail and leave the item as it was, even when part of the record
    // could be read.
    for (const std::string& bad : {"55\t490\n" + before, "53\t491\n" + before, "53\t490\n" + before.substr(0, 40),
                                   std::string("")}) {
        writeBytes(fpo, bad);
        EXPECT_EQ(pub->importFile(fpo.c_str(), nullptr), 0);
        EXPECT_EQ(saved(*pub), before);
    }

    writeBytes(fpo, "53\t490\n" + before);
    const int oldId = pub->id;
    // Taken before the import, because the imported entries draw their ids from this counter.
    const int counter = networks.hla.entryIdCounter;
    FedRep imported(0, 0, "Other");
    imported.manager = &networks.hla;
    GuiLogCapture log;
    ASSERT_EQ(imported.importFile(fpo.c_str(), "fpo"), 1);
    // Neither the name in the file, Pub, nor the item's own, Other, survives; the import gives a
    // fresh name and a fresh id, so the item does not clash with the one exported.
    EXPECT_STREQ(imported.name, "Fed1");
    EXPECT_NE(imported.id, oldId);
    ASSERT_EQ(imported.entries.nbElem(), 2);
    EXPECT_EQ(imported.entries[0]->id, counter + 1);
    EXPECT_EQ(imported.entries[1]->id, counter + 2);
    EXPECT_EQ(imported.isNew, 0);
    ASSERT_NE(imported.tree, nullptr);
    EXPECT_STREQ(imported.tree->name, "Car");
}

TEST_F(FedRepTest, ChecksBeforeGeneration)
{
    std::unique_ptr<FedRep> item(filled(300, kAxis - 60, "Radar"));
    EXPECT_EQ(item->checkErrors(), nullptr);
    // Each row is applied to its own clone, so the rows do not affect one another.
    struct Row {
        std::vector<std::pair<const char*, int>> added;  // active entries behind Car and Speed
        const char* dataModel;
        const char* classPath;  // of the last entry
        const char* expected;
    };
    // The second active entry of a kind is the one named in the message; an object and an
    // interaction may be active together. In "Dm%s" the percent sign must come out unchanged, so
    // the name may not be used as a format. A dotted class path is accepted.
    const Row rows[] = {
        {{{"Truck", 0}}, "", "", "FedItem Radar has two active Objects\nCreate another FedItem for: Truck"},
        {{{"Radio", 2}}, "", "", nullptr},
        {{{"Radio", 2}, {"Voice", 2}}, "", "", "FedItem Radar has two active Interactions\nCreate another FedItem for: Voice"},
        {{}, "Dm%s", "", "FedItem Radar: the DataModel name <Dm%s> is not a C++ name!"},
        {{}, "", "A.\"B", "FedItem Radar: the class path <A.\"B> is not a C++ name!"},
        {{}, "Dm", "Car.Truck", nullptr},
    };
    EXPECT_EQ(item->activeObjectEntry(), nullptr);
    // Set before the rows run, and carried over by clone(): that is why Truck alone is already a
    // second active object.
    item->entries[0]->active = 1;
    EXPECT_EQ(item->activeObjectEntry(), item->entries[0]);
    EXPECT_EQ(item->activeInteractionEntry(), nullptr);
    for (const Row& row : rows) {
        std::unique_ptr<FedRep> copy(item->clone());
        for (const auto& [name, kind] : row.added) {
            auto* entry = new SomEntry(copy.get());
            entry->copyName(name, 0);
            entry->kind = kind;
            entry->active = 1;
            copy->entries.addElem(entry, 0);
        }
        setField(copy->dataModelName, row.dataModel);
        // Behind the added entries if there are any, otherwise this is Speed.
        setField(copy->entries[copy->entries.nbElem() - 1]->classPath, row.classPath);
        const char* error = copy->checkErrors();
        if (row.expected)
            EXPECT_STREQ(error, row.expected);
        else
            EXPECT_EQ(error, nullptr) << error;
    }

    FedRep empty(0, 0, "Bare");
    EXPECT_STREQ(empty.checkErrors(), "FedItem Bare has no declaration!");
    // A value of 99 outside the range 0 to 10 must be reported from the item's tree even after the
    // entries have been removed.
    CIntfcItem* gain = item->tree->sets[0]->findOrAddItem("Gain", "");
    setField(gain->typeName, "int");
    setField(gain->range, "0,10");
    setField(gain->label, "Gain");
    setField(gain->value, "99");
    item->entries.clean(-1);
    // Checked first, since building a std::string from a null pointer is undefined.
    ASSERT_NE(item->checkErrors(), nullptr);
    EXPECT_NE(std::string(item->checkErrors()).find("Gain(99) is outbound [0,10]"), std::string::npos);

    EXPECT_EQ(item->checkWarnings(), nullptr);
    EntRep tank;
    tank.rename("Tank", 0);
    item->addUser(&tank);
    // Adding the same entity again leaves a single link.
    item->addUser(&tank);
    EXPECT_EQ(item->users.nbElem(), 1);
    // Without a data model name there is nothing the entity could be missing, so the warning
    // appears only once "Dm" is set.
    EXPECT_EQ(item->checkWarnings(), nullptr);
    setField(item->dataModelName, "Dm");
    EXPECT_STREQ(item->checkWarnings(), "FedItem Radar:\nEntity <Tank> is missing <Dm> DataModel.\nWill be skipped!");
    item->removeUser(&tank);
    EXPECT_EQ(item->users.nbElem(), 0);
}

TEST_F(FedRepTest, TheDefaultCodeOfTheItem)
{
    const std::string callback =
        "// Callback part\n// function udata() (returning void*) can be used.\n\nswitch (_phase) {\n\n"
        "  case INIT: {  // Note that scenario is not created yet!\n  } break;\n\n  case RESET: {\n  } break;\n\n"
        "  case CLEAN: {\n  } break;\n\n  case ADD_ENTITY: {\n\t Entity* ent = _udata(Entity);\n  } break;\n\n"
        "  case DEL_ENTITY: {\n\t Entity* ent = _udata(Entity);\n  } break;\n\n  case SNAPSHOT: {\n  } break;\n\n"
        "  case RESTORE: {\n  } break;\n\n  case REBUILD: {\n  } break;\n}\n";
    FedRep item(300, kAxis - 60, "Pub");
    EXPECT_EQ(item.defaultCallback(), callback);
    EXPECT_STREQ(item.defaultLocalData(), "// Declare here your private federate data\n"
                                          "// If you use a DataModel, dmodel-> and/or rti_data. is already defined\n\n");
    setField(item.dataModelName, "Dm");
    std::string withModel = callback;
    // "RESET: {" is 8 characters long, so the line goes right behind the brace. It is expected
    // only with a data model, category 0 and mode 0; the changes below take away one condition
    // after another.
    withModel.insert(withModel.find("RESET: {") + 8, "\n     local = NULL;");
    EXPECT_EQ(item.defaultCallback(), withModel);
    item.category = 1;
    EXPECT_EQ(item.defaultCallback(), callback);
    item.category = 0;
    item.mode = 1;
    EXPECT_EQ(item.defaultCallback(), callback);

    // Text equal to the default is not stored and the slot stays null; only code that differs, as
    // at the end of this test, is kept.
    item.setCode1(item.defaultCallback());
    EXPECT_EQ(item.code[1].text, nullptr);
    item.setCode3(item.defaultLocalData());
    EXPECT_EQ(item.code[3].text, nullptr);
    item.setCode1("int x = 0;\n");
    EXPECT_STREQ(item.getCode1(), "int x = 0;\n");
}

TEST_F(FedRepTest, LinksCopiesAndFinds)
{
    Database& db = database();
    auto* scenario = new ScnRep(&db);
    scenario->rename("Field", 0);
    db.addScenario(scenario);
    auto* tank = new EntRep(scenario, 14);
    tank->rename("Tank", 0);
    tank->id = 4242;
    scenario->entities.addElem(tank, MULTIPLE);

    std::unique_ptr<FedRep> item(filled(300, kAxis - 60, "Radar"));
    item->users.addElem(new EntUsedBy{tank->id}, 0);
    // 5242 belongs to no entity. fixAfterLoad() turns the known id into a pointer, drops this one
    // and logs it.
    item->users.addElem(new EntUsedBy{tank->id + 1000}, 0);
    {
        GuiLogCapture log;
        item->fixAfterLoad();
        ASSERT_EQ(item->users.nbElem(), 1);
        EXPECT_EQ(item->users[0]->entity, tank);
        EXPECT_NE(log.text().find("FedItem Radar: entity " + std::to_string(tank->id + 1000) + " is not found"),
                  std::string::npos)
            << log.text();
    }

    setField(item->dataModelName, "Dm");
    PlainBase otherModel(40, "Other");
    item->forget(&otherModel);
    EXPECT_STREQ(item->dataModelName, "Dm");
    // A different object from any the item has seen, but with the stored name: the link to a data
    // model is matched by name, and clearing the name ends it.
    PlainBase model(40, "Dm");
    item->forget(&model);
    EXPECT_STREQ(item->dataModelName, "");

    // Gives the item a run-time instance, to show below that clone() does not take it along.
    item->setInstance(3, "Car:1");
    item->entries[1]->code[SomEntry::kCode].text = strAlloc("speed = 1;\n");
    const int counter = networks.hla.entryIdCounter;
    std::unique_ptr<FedRep> copy(item->clone());
    // The copy has no id of its own yet, while its entries are numbered at once from the manager's
    // counter.
    EXPECT_EQ(copy->id, -1);
    ASSERT_NE(copy->tree, nullptr);
    EXPECT_NE(copy->tree, item->tree);
    EXPECT_STREQ(copy->tree->name, item->tree->name);
    EXPECT_EQ(copy->instances.nbElem(), 0);
    ASSERT_EQ(copy->entries.nbElem(), 2);
    EXPECT_EQ(copy->entries[0]->id, counter + 1);
    EXPECT_EQ(copy->entries[1]->id, counter + 2);
    EXPECT_EQ(copy->entries[1]->owner, copy.get());
    EXPECT_STREQ(copy->entries[1]->code[SomEntry::kCode].text, "speed = 1;\n");
    // The texts are equal but the pointers differ, so each entry can change or free its code
    // without touching the other's.
    EXPECT_NE(copy->entries[1]->code[SomEntry::kCode].text, item->entries[1]->code[SomEntry::kCode].text);
    ASSERT_EQ(copy->users.nbElem(), 1);
    EXPECT_EQ(copy->users[0]->entity, tank);

    KArray<Root> found;
    EXPECT_EQ(item->findText("speed", nullptr, 0, 0, &found), 1);
    EXPECT_TRUE(found.hasElem(item->entries[1]));
    found.clean(-1);
    // With two entries called Car, the search reports the first and leaves out the repeat.
    auto* again = new SomEntry(item.get());
    again->copyName("Car", 0);
    item->entries.addElem(again, 0);
    item->findText("Car", nullptr, 0, 1, &found);
    EXPECT_TRUE(found.hasElem(item->entries[0]));
    EXPECT_FALSE(found.hasElem(again));

    // For an entity, forget() removes the user link; for the data model above it cleared the name.
    item->forget(tank);
    EXPECT_EQ(item->users.nbElem(), 0);
    db.clear();
}

// An empty handle makes a record that only highlights; with a handle it also reports an instance.
RuntimeMsg monitorRecord(const char* object, const char* handle, const char* instance, int highlight)
{
    RuntimeMsg record;
    record.setName(object);
    record.setText(handle);
    record.setSecondName(instance);
    record.code = highlight;
    return record;
}

TEST_F(FedRepTest, RunTimeRecordsHighlightsAndInstances)
{
    std::unique_ptr<FedRep> item(filled(300, kAxis - 60, "Radar"));
    // Entering must reset a blink that is under way.
    item->blink = 5;
    RuntimeMsg highlight = monitorRecord("Radar", "", "", 2);
    EXPECT_EQ(item->rtEnter(&highlight), 2);
    EXPECT_EQ(item->highlight, 2);
    EXPECT_EQ(item->blink, 0);

    RuntimeMsg instance = monitorRecord("Radar", "17", "Car:1", 1);
    item->rtEnter(&instance);
    ASSERT_EQ(item->instances.nbElem(), 1);
    EXPECT_EQ(item->instances[0]->handle, 17u);
    EXPECT_STREQ(item->instances[0]->name, "Car:1");
    // The handle identifies an instance, so the same handle with another name renames it and adds
    // nothing.
    RuntimeMsg renamed = monitorRecord("Radar", "17", "Car:2", 1);
    item->rtEnter(&renamed);
    ASSERT_EQ(item->instances.nbElem(), 1);
    EXPECT_STREQ(item->instances[0]->name, "Car:2");
    {
        GuiLogCapture log;
        // A handle must be digits only and fit in 32 bits; 4294967296 is one too large. strtoul()
        // alone would accept " 9" and "-1" and read 17 from "17x".
        for (const char* garbage : {"x17", "17x", "-1", "4294967296", " 9"}) {
            RuntimeMsg bad = monitorRecord("Radar", garbage, "Bad", 1);
            item->rtEnter(&bad);
        }
        EXPECT_EQ(item->instances.nbElem(), 1);
        EXPECT_NE(log.text().find("the instance handle <x17> is no number"), std::string::npos) << log.text();
    }
    // A record naming another item returns 0 and changes nothing.
    RuntimeMsg other = monitorRecord("Sonar", "18", "Car:3", 1);
    EXPECT_EQ(item->rtEnter(&other), 0);
    EXPECT_EQ(item->rtLeave(&other), 0);
    EXPECT_EQ(item->instances.nbElem(), 1);
    // The records with highlight 1 that came later have not lowered the 2.
    EXPECT_EQ(item->highlight, 2);
    // This record still says Car:1 while the stored name is Car:2, so the instance is found by its
    // handle.
    EXPECT_EQ(item->rtLeave(&instance), 1);
    EXPECT_EQ(item->instances.nbElem(), 0);

    item->rtEnter(&instance);
    // Fading lowers the highlight and also drops the instances; the further calls must stop at 0.
    item->fade();
    EXPECT_EQ(item->highlight, 1);
    EXPECT_EQ(item->instances.nbElem(), 0);
    item->fade();
    item->fade();
    EXPECT_EQ(item->highlight, 0);
    // The return value is the record's own highlight, even though the item's has already faded.
    EXPECT_EQ(item->rtLeave(&highlight), 2);
    EXPECT_EQ(item->highlight, 0);

    // The players live on the stack, so the list only refers to them and must not delete them.
    EntRep player;
    item->players.addElem(&player, 0);
    EntRep second;
    item->players.addElem(&second, 0);
    item->forgetPlayer(&player);
    ASSERT_EQ(item->players.nbElem(), 1);
    EXPECT_EQ(item->players[0], &second);
    item->players.addElem(&player, 0);
    CIntfcItem* gain = item->tree->sets[0]->findOrAddItem("Gain", "");
    gain->setValue("5");
    // Starting a run commits the edited values of the tree; stopping it empties the player list.
    item->runStart();
    EXPECT_STREQ(gain->committedValue, "5");
    item->runStop();
    EXPECT_EQ(item->players.nbElem(), 0);
}

}  // namespace
