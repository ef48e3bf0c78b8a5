// The SOM entries of a federation item: their record over the versions, the entry tree built
// from a hand-made definition tree and its edits, the flags, the runtime parameter tree and
// the default code texts.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/FormatVersion.h"
#include "core/RateTexts.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/CInterface.h"
#include "database/UsrInterface.h"
#include "hla/federation/FedRep.h"
#include "hla/som/HlaDef.h"
#include "interop/Networks.h"
#include "tests/database/TestSupport.h"

namespace {

// A federation item of a manager of its own over a small definition tree:
//   HLAobjectRoot { Vehicle { Speed Fuel Car { Doors } } Building }  Special (of a MOM parent)
//   HLAinteractionRoot { Radio { Channel } }
class SomEntryTest : public ::testing::Test {
protected:
    // The kinds are 0 for an object class, 1 for its attribute, 2 for an interaction class and 3
    // for its parameter. The last number marks a MOM record: both roots and MomThing have it, and
    // the adding tests rely on such parents getting no entry of their own.
    SomEntryTest() : previous_(currentHlaDef)
    {
        currentHlaDef = &hla;
        for (const auto& [name, parent, kind, mom] : std::vector<std::tuple<const char*, const char*, int, int>>{
                 {"HLAobjectRoot", "", 0, 1},  {"Vehicle", "HLAobjectRoot", 0, 0}, {"Speed", "Vehicle", 1, 0},
                 {"Fuel", "Vehicle", 1, 0},    {"Car", "Vehicle", 0, 0},            {"Doors", "Car", 1, 0},
                 {"Building", "HLAobjectRoot", 0, 0}, {"MomThing", "", 0, 1},      {"Special", "MomThing", 0, 0}})
            add(hla.objects, name, parent, kind, mom);
        add(hla.interactions, "HLAinteractionRoot", "", 2, 1);
        add(hla.interactions, "Radio", "HLAinteractionRoot", 2, 0);
        add(hla.interactions, "Channel", "Radio", 3, 0);
        // New entries take their ids from the manager's counter, so the item needs one before
        // anything is added.
        item.manager = &manager;
    }
    // The global is put back before hla is destroyed, so it is not left pointing at a dead tree.
    ~SomEntryTest() override { currentHlaDef = previous_; }

    // Builds one definition record and hands it to the list. Parents are linked by name only, so
    // the order of the calls sets the order in the list but not the structure.
    static void add(DArray<FomItem>& list, const char* name, const char* parent, int kind, int mom)
    {
        auto* record = new FomItem;
        setField(record->name, name);
        setField(record->parent, parent);
        record->kind = kind;
        record->isMom = mom;
        list.addElem(record, 0);
    }
    // Object records are searched before interactions and the first match wins, so the names in
    // the small tree must be unique. An unknown name gives null.
    const FomItem* def(const char* name) const
    {
        for (const DArray<FomItem>* list : {&hla.objects, &hla.interactions})
            for (const FomItem* record : *list)
                if (std::strcmp(record->name, name) == 0)
                    return record;
        return nullptr;
    }
    // Adds in the order given. The order counts, since an attribute whose class has no entry yet
    // is not added.
    void addAll(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            item.addEntry(def(name));
    }
    // "name<parent" of every entry in order.
    std::vector<std::string> tree() const
    {
        std::vector<std::string> out;
        for (const SomEntry* entry : item.entries)
            out.push_back(std::string(entry->name) + "<" + entry->parent);
        return out;
    }
    SomEntry* entry(const char* name) const { return item.entryByName(name); }

    // Members are destroyed in reverse order, so the item goes first, while its manager and the
    // definitions still exist.
    HlaDef hla;
    FedList manager;
    FedRep item{0, 0, "Fed1"};

private:
    HlaDef* previous_;
};

using Names = std::vector<std::string>;

// One entry as a file of that version holds it.
struct EntryFields {
    // The defaults describe an ordinary attribute: one line of code, not automatic, active and
    // spied on. A row then spells out only what differs from that, up to the last field it
    // changes.
    EntryFields(int kind = 1, std::string classPath = "", std::string code = "x = 1;\n", int automatic = 0,
                int active = 1, int spy = 1)
        : kind(kind), classPath(std::move(classPath)), code(std::move(code)), automatic(automatic), active(active), spy(spy)
    {
    }
    int kind;
    std::string classPath;
    std::string code;
    int automatic, active, spy;
};

// Writes the record field by field in the layout of the given version, leaving out what that
// version did not hold. Because the layout is built here and not by saveRecord, old layouts can be
// fed to the loader.
std::string entryRecord(int version, const EntryFields& f)
{
    return written([&](FILE* file) {
        saveNumbers(file, 7, f.kind, 0, 1);
        saveString(file, "Speed");
        if (version >= kVersionSomClassPath)
            saveString(file, f.classPath.c_str());
        saveString(file, "Vehicle");
        saveString(file, "HLAfloat32BE");
        const std::string code = f.code;
        const char* sections[] = {"reg();\n", "disc();\n", code.c_str(), "rem();\n", "call();\n", "gui();\n"};
        // For each section, the first version that holds it, in the same order as the texts above.
        // Zero means the section is there in all versions; the registration text and the runtime
        // code are the two of that kind.
        const int since[] = {0, kVersionSomDiscover, 0, kVersionSomRemove, kVersionSomCall, kVersionSomGui};
        for (int i = 0; i < 6; ++i)
            if (version >= since[i]) {
                // saveText takes a pointer to changeable characters, so the constant text is
                // copied first.
                std::string text = sections[i];
                saveText(file, text.data());
            }
        // The flags line grew from one number to three, so the newest layout is tested first. A
        // version older than all three tests has no such line.
        if (version >= kVersionSomSpyFlag)
            saveNumbers(file, f.automatic, f.active, f.spy);
        else if (version >= kVersionSomActiveFlag)
            saveNumbers(file, f.automatic, f.active);
        else if (version >= kVersionSomFlagsLine)
            saveNumbers(file, f.automatic);
    });
}

// Loads a record of each version and saves it again. The result must be the current layout, byte
// for byte, with the missing parts filled in by the loader.
TEST_F(SomEntryTest, RecordsOfEveryVersionSaveAsTheCurrentRecord)
{
    struct Row {
        int version;
        int mode;
        EntryFields in;
        EntryFields out;
        bool discover, remove, call, gui;
        const char* log;
    };
    const EntryFields plain;
    // Kind 13 loads as 1 in silence, while 10 is kept and logged. At version 120 a (string) cast
    // in code becomes (char*), and the same word in that text's comment changes with it, but a
    // text with the word only in a comment stays as it is; 121 changes nothing. Version 156 gives
    // spy 1 in mode 1 and 0 in mode 0. Without a flags line, as at 101 and 92, the entry is
    // automatic and neither active nor spied on.
    const Row rows[] = {
        {kFormatVersion, 1, {13, "A.Speed"}, {1, "A.Speed"}, true, true, true, true, ""},
        {kFormatVersion, 1, {10}, {10}, true, true, true, true, "SOM entry Speed of kind 10"},
        {kFormatVersion, 0, plain, {1, "", "x = 1;\n", 0, 1, 0}, true, true, true, true, ""},
        {120, 1, {1, "", "s = (string) v; // (string)\n"}, {1, "", "s = (char*) v; // (char*)\n"}, true, true, true, true, ""},
        {121, 1, {1, "", "s = (string) v;\n"}, {1, "", "s = (string) v;\n"}, true, true, true, true, ""},
        {120, 1, {1, "", "s = v; // (string)\n"}, {1, "", "s = v; // (string)\n"}, true, true, true, true, ""},
        {156, 1, plain, {1, "", "x = 1;\n", 0, 1, 1}, true, true, true, true, ""},
        {156, 0, plain, {1, "", "x = 1;\n", 0, 1, 0}, true, true, true, true, ""},
        {157, 1, {1, "", "x = 1;\n", 0, 0, 1}, {1, "", "x = 1;\n", 0, 0, 0}, true, true, true, true, ""},
        {158, 1, {1, "A.B", "x = 1;\n", 0, 1, 1}, {1, "A.B", "x = 1;\n", 0, 1, 0}, true, true, true, true, ""},
        {111, 1, plain, {1, "", "x = 1;\n", 0, 1, 1}, true, false, true, true, ""},
        {110, 1, plain, {1, "", "x = 1;\n", 0, 1, 1}, false, false, true, true, ""},
        {101, 1, plain, {1, "", "x = 1;\n", 1, 0, 0}, false, false, true, false, ""},
        {92, 1, plain, {1, "", "x = 1;\n", 1, 0, 0}, false, false, false, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.version);
        GuiLogCapture log;
        // The mode is set before loading because the result depends on it: the same version 156
        // record gets a different spy flag in each mode. The list is emptied so that index 0 is
        // the entry just loaded.
        item.mode = row.mode;
        item.entries.clean(-1);
        FileOf in(entryRecord(row.version, row.in));
        ASSERT_EQ(item.loadEntry(in, row.version), 1);
        ASSERT_EQ(item.entries.nbElem(), 1);
        SomEntry* loaded = item.entries[0];
        // Owner, owner name and the fixed flag are not in the record; loading sets them.
        EXPECT_EQ(loaded->owner, &item);
        EXPECT_STREQ(loaded->ownerName, "Fed1");
        EXPECT_EQ(loaded->fixed, 1);
        const std::string expected = written([&](FILE* file) {
            saveNumbers(file, 7, row.out.kind, 0, 1);
            for (const char* text : {"Speed", row.out.classPath.c_str(), "Vehicle", "HLAfloat32BE"})
                saveString(file, text);
            std::string code = row.out.code;
            const char* sections[] = {"reg();\n", row.discover ? "disc();\n" : nullptr, code.c_str(),
                                      row.remove ? "rem();\n" : nullptr, row.call ? "call();\n" : nullptr,
                                      row.gui ? "gui();\n" : nullptr};
            // A section the old record lacked is expected as a null text, not as an empty one. The
            // two are passed to saveText differently, so a loader that filled in "" could change
            // the saved file.
            for (const char* section : sections) {
                std::string text = section ? section : "";
                saveText(file, section ? text.data() : nullptr);
            }
            saveNumbers(file, row.out.automatic, row.out.active, row.out.spy);
        });
        EXPECT_EQ(written([&](FILE* file) { EXPECT_EQ(loaded->saveRecord(file), 0); }), expected);
        // Rows with no expected message demand an empty log, so a needless warning fails the test
        // too.
        if (row.log[0])
            EXPECT_NE(log.text().find(row.log), std::string::npos) << log.text();
        else
            EXPECT_EQ(log.text(), "");
    }
}

TEST_F(SomEntryTest, RecordsThatBreakOffOrOverflowTheirFields)
{
    const std::string good = entryRecord(kFormatVersion, {});
    // The cuts fall before the first byte, inside the first line, at the parent's name and three
    // characters before the end. Each must fail with a message and leave no half-read entry in the
    // list.
    for (size_t cut : {size_t(0), size_t(5), good.find("Vehicle"), good.size() - 3}) {
        SCOPED_TRACE(cut);
        GuiLogCapture log;
        FileOf in(good.substr(0, cut));
        EXPECT_EQ(item.loadEntry(in, kFormatVersion), 0);
        EXPECT_EQ(item.entries.nbElem(), 0);
        EXPECT_NE(log.text().find("cannot read"), std::string::npos) << log.text();
    }
    GuiLogCapture log;
    std::string record = good;
    const std::string longParent(600, 'P');
    // The class path is empty here, so the first "Vehicle" in the record is the parent. A name of
    // 600 characters is no reason to refuse the record: 511 are kept, the cut is logged, and the
    // fields after it are still read in step.
    record.replace(record.find("Vehicle"), 7, longParent);
    FileOf in(record);
    ASSERT_EQ(item.loadEntry(in, kFormatVersion), 1);
    EXPECT_EQ(std::strlen(item.entries[0]->parent), 511u);
    EXPECT_NE(log.text().find("was cut to 511 characters"), std::string::npos) << log.text();
}

TEST_F(SomEntryTest, AddingEntriesFromTheDefinitions)
{
    struct Row {
        std::vector<const char*> added;
        Names expected;
    };
    // Adding Car first brings in its missing parent Vehicle, but the roots and MomThing get no
    // entry. An attribute without its class adds nothing, and a repeated name adds nothing more.
    // Fuel, added after Car, still lands before it, because a class's attributes stand ahead of
    // its subclasses.
    const Row rows[] = {
        {{"Vehicle"}, {"Vehicle<HLAobjectRoot"}},
        {{"Car"}, {"Vehicle<HLAobjectRoot", "Car<Vehicle"}},
        {{"Special"}, {"Special<MomThing"}},
        {{"Vehicle", "Vehicle"}, {"Vehicle<HLAobjectRoot"}},
        {{"Speed"}, {}},
        {{"Vehicle", "Speed", "Speed"}, {"Vehicle<HLAobjectRoot", "Speed<Vehicle"}},
        {{"Vehicle", "Speed", "Car", "Fuel"}, {"Vehicle<HLAobjectRoot", "Speed<Vehicle", "Fuel<Vehicle", "Car<Vehicle"}},
        {{"Radio", "Channel"}, {"Radio<HLAinteractionRoot", "Channel<Radio"}},
    };
    for (const Row& row : rows) {
        // All rows share one item, so its list is emptied before each.
        item.entries.clean(-1);
        for (const char* name : row.added)
            item.addEntry(def(name));
        EXPECT_EQ(tree(), row.expected) << row.added.size() << " added, first " << row.added[0];
    }
}

TEST_F(SomEntryTest, EntriesTakeTheManagersIdsInOrder)
{
    // The counter is raised first and then used, so a counter at 40 gives 41 to the first entry.
    manager.entryIdCounter = 40;
    addAll({"Vehicle", "Speed", "Building"});
    EXPECT_EQ(entry("Vehicle")->id, 41);
    EXPECT_EQ(entry("Speed")->id, 42);
    EXPECT_EQ(entry("Building")->id, 43);
    // The item is in its starting mode, in which new entries are published and not subscribed.
    EXPECT_EQ(entry("Speed")->published, 1);
    EXPECT_EQ(entry("Speed")->subscribed, 0);
    EXPECT_STREQ(entry("Speed")->ownerName, "Fed1");
}

// The definition of Doors names Car as its parent, but after the merge the entry is called
// Vehicle.Car. The lookup has to find the merged class by its path, and the second call must find
// the Doors already there.
TEST_F(SomEntryTest, AMemberOfAMergedClassTakesItsPath)
{
    addAll({"Vehicle", "Car"});
    ASSERT_EQ(item.mergeWithParent(entry("Car")), 0);
    item.addEntry(def("Doors"));
    item.addEntry(def("Doors"));
    EXPECT_EQ(tree(), (Names{"Vehicle.Car<HLAobjectRoot", "Doors<Vehicle.Car"}));
}

TEST_F(SomEntryTest, AddingAClassWithItsMembersAndSubclasses)
{
    // The result is one more than the number of entries added: 6 for the five of Vehicle, and 3
    // for the two of Radio below. The call takes classes only, so an attribute gives -1 and leaves
    // the list alone.
    EXPECT_EQ(item.addEntryTree(def("Vehicle")), 6);
    EXPECT_EQ(tree(), (Names{"Vehicle<HLAobjectRoot", "Speed<Vehicle", "Fuel<Vehicle", "Car<Vehicle", "Doors<Car"}));
    EXPECT_EQ(item.addEntryTree(def("Speed")), -1);
    EXPECT_EQ(item.entries.nbElem(), 5);
    item.entries.clean(-1);
    EXPECT_EQ(item.addEntryTree(def("Radio")), 3);
    EXPECT_EQ(tree(), (Names{"Radio<HLAinteractionRoot", "Channel<Radio"}));
}

TEST_F(SomEntryTest, MergingAClassWithItsParent)
{
    addAll({"Vehicle", "Speed", "Car", "Doors", "Building"});
    // Only a class can be merged, so Speed gives -1. Building is a class, but its parent is the
    // root, which has no entry; that gives 3, and the list keeps its five entries.
    EXPECT_EQ(item.mergeWithParent(entry("Speed")), -1);
    EXPECT_EQ(item.mergeWithParent(entry("Building")), 3);
    EXPECT_EQ(item.entries.nbElem(), 5);
    // The merged class takes Vehicle's place at the front and Vehicle's own parent, and one entry
    // goes away. The members of both classes now name Vehicle.Car as parent, so Speed and Doors
    // end up side by side.
    ASSERT_EQ(item.mergeWithParent(entry("Car")), 0);
    EXPECT_EQ(tree(), (Names{"Vehicle.Car<HLAobjectRoot", "Speed<Vehicle.Car", "Doors<Vehicle.Car", "Building<HLAobjectRoot"}));
    EXPECT_STREQ(item.entries[0]->classPath, "Vehicle.Car");
    // A class that is already merged is refused, which keeps its path as it is.
    EXPECT_EQ(item.mergeWithParent(entry("Vehicle.Car")), -1);
}

TEST_F(SomEntryTest, RenamingRemovingAndMovingEntries)
{
    addAll({"Vehicle", "Speed", "Fuel", "Car", "Doors", "Building"});
    // Fuel is already taken by another attribute of Vehicle, so the rename is refused and Speed
    // keeps its name.
    EXPECT_EQ(item.renameEntry("Speed", "Vehicle", 1, "Fuel"), 0);
    EXPECT_NE(entry("Speed"), nullptr);
    // Direct children are linked by the parent's name, so their parent field must change along
    // with it. Doors hangs from Car and stays as it was.
    EXPECT_EQ(item.renameEntry("Vehicle", "HLAobjectRoot", 0, "Auto"), 1);
    EXPECT_EQ(tree(), (Names{"Auto<HLAobjectRoot", "Speed<Auto", "Fuel<Auto", "Car<Auto", "Doors<Car",
                             "Building<HLAobjectRoot"}));

    EXPECT_EQ(item.parentEntry(entry("Doors")), entry("Car"));
    // The parent is the root, which is not among the entries, so there is none to return.
    EXPECT_EQ(item.parentEntry(entry("Building")), nullptr);
    EXPECT_EQ(item.parentEntry(entry("Auto")), nullptr);
    EXPECT_EQ(item.entryById(entry("Fuel")->id), entry("Fuel"));
    EXPECT_EQ(item.entryById(-7), nullptr);
    // The result is a position counted from 1, which leaves 0 free for not found: Doors is at
    // index 4 and gives 5. A null parent matches any; a given one must be the direct parent, and
    // Auto is only the grandparent.
    EXPECT_EQ(item.findEntry("Doors", nullptr, 1), 5);
    EXPECT_EQ(item.findEntry("Doors", "Auto", 1), 0);

    // Moves swap an entry with its direct neighbour of the same class and sort. Car stands after
    // the attribute Fuel, so it can't go up. Building can't either, although Auto is a class under
    // the same root, because the entry right before it is Doors.
    EXPECT_EQ(item.moveEntryUp(entry("Fuel")), 1);
    EXPECT_EQ(tree()[1], "Fuel<Auto");
    EXPECT_EQ(item.moveEntryDown(entry("Fuel")), 1);
    EXPECT_EQ(tree()[1], "Speed<Auto");
    EXPECT_EQ(item.moveEntryUp(entry("Car")), 0);
    EXPECT_EQ(item.moveEntryUp(entry("Auto")), 0);
    EXPECT_EQ(item.moveEntryDown(entry("Doors")), 0);
    EXPECT_EQ(item.moveEntryDown(entry("Building")), 0);
    EXPECT_EQ(item.moveEntryUp(entry("Building")), 0);

    // Removing a class takes its members too: Doors goes with Car. Removing an attribute, as
    // below, takes that one entry.
    item.removeEntry("Car", "Auto", 0);
    EXPECT_EQ(tree(), (Names{"Auto<HLAobjectRoot", "Speed<Auto", "Fuel<Auto", "Building<HLAobjectRoot"}));
    item.removeEntry("Speed", "Auto", 1);
    EXPECT_EQ(tree(), (Names{"Auto<HLAobjectRoot", "Fuel<Auto", "Building<HLAobjectRoot"}));
    // Vehicle was renamed to Auto, so the parent named in Car's definition has no entry any more.
    // A new Vehicle is made for it, at the end of the list.
    item.addEntry(def("Car"));
    // Both arguments point into the entry that is removed, while its child Fuel has to be found by
    // the same name. The removal therefore must not read them after the entry is freed.
    item.removeEntry(entry("Auto")->name, entry("Auto")->parent, 0);
    EXPECT_EQ(tree(), (Names{"Building<HLAobjectRoot", "Vehicle<HLAobjectRoot", "Car<Vehicle"}));
}

TEST_F(SomEntryTest, SpyActiveAndTheRefreshFromCode)
{
    addAll({"Vehicle", "Speed", "Fuel", "Car", "Doors"});
    // The spy flag spreads from a class to its own attributes, but not to the subclass Car or its
    // Doors. Switching the class to inactive below clears it again on the attributes as well.
    item.setSpy(entry("Vehicle"), 1);
    std::vector<int> spies;
    for (const SomEntry* each : item.entries)
        spies.push_back(each->spy);
    EXPECT_EQ(spies, (std::vector<int>{1, 1, 1, 0, 0}));
    item.setActive(entry("Vehicle"), 1);
    EXPECT_EQ(entry("Vehicle")->active, 1);
    item.setActive(entry("Vehicle"), 0);
    for (const SomEntry* each : item.entries)
        EXPECT_EQ(each->spy, 0) << each->name;

    // Text is put straight into the sections, past any call that would set the flags. The refresh
    // then derives active from it: Speed and Car have code and become active, and Fuel, set active
    // by hand without code, is switched off.
    entry("Speed")->code[SomEntry::kGui].text = strAlloc("send(value);\n");
    entry("Fuel")->active = 1;
    entry("Car")->code[SomEntry::kDiscover].text = strAlloc("found();\n");
    EXPECT_EQ(item.refreshEntries(), 1);
    EXPECT_EQ(entry("Speed")->active, 1);
    EXPECT_EQ(entry("Fuel")->active, 0);
    EXPECT_EQ(entry("Car")->active, 1);
    EXPECT_EQ(entry("Doors")->active, 0);
    // A second refresh must find the same state, since the flags come from the texts and not from
    // their former values.
    item.refreshEntries();
    EXPECT_EQ(entry("Speed")->active, 1);
    // Speed is active too, but it is an attribute; Car is the one active class.
    EXPECT_EQ(item.countActiveClasses(), 1);
}

// Category 0 keeps object classes and attributes, category 1 interactions and parameters. The
// filter deletes the others rather than hiding them, so Radio and Channel have to be added again
// before the second half.
TEST_F(SomEntryTest, TheCategoryFilterKeepsTheItemsKinds)
{
    addAll({"Vehicle", "Speed", "Radio", "Channel"});
    item.category = 0;
    item.filterEntries();
    EXPECT_EQ(tree(), (Names{"Vehicle<HLAobjectRoot", "Speed<Vehicle"}));
    addAll({"Radio", "Channel"});
    item.category = 1;
    item.filterEntries();
    EXPECT_EQ(tree(), (Names{"Radio<HLAinteractionRoot", "Channel<Radio"}));
}

// "set: item=id ..." of every set of the tree, nested sets after their item.
std::string treeText(const UsrInterface* tree)
{
    std::string text;
    for (const CInterface* set : tree->sets) {
        text += std::string("[") + set->className + ":";
        for (const CIntfcItem* each : set->items) {
            text += std::string(" ") + each->name + "=" + std::to_string(each->order);
            if (each->nested)
                text += treeText(each->nested);
        }
        text += "]";
    }
    return text;
}

TEST_F(SomEntryTest, TheParameterTreeMirrorsTheEntries)
{
    struct Row {
        std::vector<const char*> added;
        const char* rootName;
        const char* text;
    };
    // A single top class becomes the root of the tree and is no item in it, so the numbers begin
    // with Speed=2. With two top classes the tree takes the root's name and both appear as items.
    // A class with no members, like Building, gets no nested set.
    const Row rows[] = {
        {{"Vehicle", "Speed", "Fuel"}, "Vehicle", "[Vehicle: Speed=2 Fuel=3]"},
        {{"Vehicle", "Building"}, "HLAobjectRoot", "[HLAobjectRoot: Vehicle=1 Building=2]"},
        {{"Vehicle", "Speed", "Car", "Doors"}, "Vehicle", "[Vehicle: Speed=2 Car=3[Car: Doors=4]]"},
        {{"Radio", "Channel"}, "Radio", "[Radio: Channel=2]"},
    };
    for (const Row& row : rows) {
        item.entries.clean(-1);
        // The item numbers follow the entries' ids, so the counter restarts for each row to make
        // them begin at 1.
        manager.entryIdCounter = 0;
        for (const char* name : row.added)
            item.addEntry(def(name));
        // Nothing here asks for the tree: adding entries builds it. After the row before emptied
        // the list, it must also show the new entries alone.
        ASSERT_NE(item.tree, nullptr);
        EXPECT_STREQ(item.tree->name, row.rootName);
        EXPECT_EQ(item.tree->object, &item);
        EXPECT_EQ(treeText(item.tree), row.text);
    }
}

TEST_F(SomEntryTest, TheLetterOfTheHandleNames)
{
    addAll({"Vehicle"});
    EXPECT_EQ(hlaPubSubLetter(entry("Vehicle")), 'p');
    // setMode also changes the entries that already exist, unlike an assignment to mode, and the
    // letter follows their flags.
    item.setMode(1);
    EXPECT_EQ(entry("Vehicle")->subscribed, 1);
    EXPECT_EQ(hlaPubSubLetter(entry("Vehicle")), 's');
}

TEST_F(SomEntryTest, TheDefaultTextsOfTheSections)
{
    EXPECT_STREQ(item.defaultRegisterCode(),
                 "// Called when a new Entity is created.\n// check entity and NULL it to avoid publishing:\n"
                 "// if (entity->... != ...) entity = NULL;\n\n");
    EXPECT_STREQ(item.defaultDiscoverCode(),
                 "// Code to react at the Object Discovering Event\n// You can use the following variables:\n"
                 "// - ObjectInstanceHandle& theObject;\n// - ObjectClassHandle& theObjectClass;\n"
                 "// - wstring& theObjectInstanceName; (char* in 1.3)\n// - char* objectInstanceName; (same as above)\n\n"
                 "   if (strFind(\"~{\", objectInstanceName)) {\n      objectInstanceName = strEndAt(objectInstanceName, '~');\n"
                 "   }\n\tif (strFind(\":\", objectInstanceName)) {\n\t    profile = strExtract(objectInstanceName, 1, ':'); \n"
                 "\t    objectInstanceName = strExtract(objectInstanceName, 2, ':');\n\t}\n"
                 "   entity = findExternal(objectInstanceName); \n");
    const std::string remove = "// Code to react at the Object Removal Event\n// You can use the following variables:\n"
                               "// - Entity* entity; // if paired with Object\n// - ObjectInstanceHandle& theObject;\n\n"
                               "   del(entity); // from used_list\n";
    EXPECT_EQ(item.defaultRemoveCode(), remove);
    // The flag adds one line to the same text: with runtime entities allowed, the entity is taken
    // out of the scenario as well.
    item.allowRuntimeEntities = 1;
    EXPECT_EQ(item.defaultRemoveCode(), remove + "   if (entity) entity->remove(); // from scenario\n");
    EXPECT_STREQ(item.defaultCallCode(),
                 "// Code for updateAttributeValues call.\n// Set useTime to true/false to add _userTime\n"
                 "// in the call. Change _userTime and _userTag\n//  variable here. These updates are volatile.\n\n"
                 "   useTime = false; \n\n");
    // The category chooses the call text: object updates have only useTime, while interactions
    // also set useRegion.
    item.category = 1;
    EXPECT_STREQ(item.defaultCallCode(),
                 "// Code for sendInteraction call.\n// Set useTime and useRegion to true/false \n"
                 "// to add _userTime or _userRegion in the call.\n// Change _userTime and _userTag variable here.\n"
                 "// These updates are volatile.\n\n   useRegion = false; \n   useTime   = false; \n\n");
    EXPECT_STREQ(item.defaultGuiCode(),
                 "// use the \"value\" string variable\n// to get the value entered by the user\n"
                 "// using the Interface. \n\n  if (GOTSTR(value)) {\n     // float foo;\n"
                 "\t // \"foo\" <- (&foo, sizeof(float));\n  }\n");
    // The text handles a value typed in for sending, and in mode 1 there is none, so the section
    // is empty.
    item.mode = 1;
    EXPECT_STREQ(item.defaultGuiCode(), "");
}

// The opening texts are named after mode and kind: Sub for mode 1, Pub for mode 0, and the digit
// is the entry's kind. They are compared character by character, so blanks and odd punctuation
// count.
const std::string kSub0 = "// Use 'handle' to get instance object handle.\n// All attributes of the object have\n"
                          "// already been updated and can be used.\n// Object name: objectInstanceName";
const std::string kSub1 = "// value.data() contains the received data pointer.\n// value.size() contains the size of the received data.\n"
                          "// Use dmodel-> to access associated DModRep.\n// float  flt <- (float)  // receive float\n"
                          "// string str <- (string) // receive std::string\n// char[] str <- (char*)  // receive char*\n"
                          "// rti_data.foo = ...;    // Evolved only.\n// dmodel->foo <-;        // memcpy of value\n\n";
const std::string kSub2 = "// All parameters (if any) of the interaction have\n// already been received and can be used.";
const std::string kSub3 = "// value.data() contains the received data pointer.\n// value.size() contains the size of the received data.\n"
                          "// Use rti_data. to access associated DModRep.\n// float  flt <- (float)  // receive float\n"
                          "// string str <- (string) // receive std::string\n// char[] str <- (char*)  // receive char*\n"
                          "// rti_data.foo = ...;    // Evolved only\n// rti_data.foo <-;       // memcpy of value\n\n";
const std::string kPub0 = "// Return here PROCEED, CONTINUE or LEAVE\n// PROCEED: updates the object and leaves\n"
                          "// CONTINUE: updates the object and returns here\n// SKIP: skip update but return here\n"
                          "// LEAVE: skip update and leaves";
// Texts 1 and 3 end in an empty line, which is cut off by two characters in the rows where a body
// follows.
const std::string kPub1 = "// if attribute name is \"foo\", assign value like this:\n// 1516: \"foo\" <- (float) &foo;\n"
                          "//       \"foo\" <- (string) foo;\n//       \"foo\" =  expression; // for Evolved only\n"
                          "// 1.3:  \"foo\" <- (char*)  sbuff; // char sbuff[250];\n"
                          "// All:  \"foo\" <- (&foo, sizeof(float)); // float foo;\n\n";
const std::string kPub2 = "// Return here PROCEED, CONTINUE or LEAVE\n// PROCEED: sends the interaction.\n"
                          "// CONTINUE: send the interaction and returns here!\n// LEAVE: does not send the interaction.";
const std::string kPub3 = "// if parameter name is \"foo\", assign value like this:\n// 1516: \"foo\" <- (float) &foo;\n"
                          "//       \"foo\" <- (string) foo;\n//       \"foo\" =  expression; // for Evolved only\n"
                          "// 1.3:  \"foo\" <- (char*)  sbuff; // char sbuff[250]\n"
                          "// All:  \"foo\" <- (&foo, sizeof(float)); // float foo;\n\n";

// Body and end are kept apart because a line that copies the event's data goes between them when
// the item runs on an event and has a data model.
const std::string kEventBody = "\n\n // get data from event or leave \n  if (gEvent()->data) { \n"
                               "     // store in rti_data the data to send \n";
const std::string kEventEnd = "     return PROCEED; \n  }\n  else { \n     // time tic maybe \n"
                              "     // store in rti_data the data to send \n  } \n  return LEAVE; \n";
// The generated code walks the entities one per call: it returns CONTINUE after each, and at the
// end sets ent_idx back to 0 and returns LEAVE.
const std::string kUsersBody = "\n\n if (ent_idx >= getEntities().count()) { ent_idx = 0; return LEAVE; } \n else {\n"
                               "    entity = getEntity(ent_idx++); \n";
// Added when the item has a data model. The %s marks belong to the generated snprintf, so they
// must come through the making of this text unchanged.
const std::string kUsersModel = "    local = entity? (Dm*)entity->findDataModel(\"Dm\"): NULL;\n    if (!local) {\n"
                                "       char str[100];\n"
                                "       snprintf(str, sizeof str, \"Cannot find DataModel %s for %s\", \"Dm\", entity? entity->getName():\"???\"); \n"
                                "       qx_rtc->inform(\"HLA\", str);\n    }\n";
const std::string kUsersEnd = "    // User can add his code here... \n\n    return CONTINUE; \n }\n return PROCEED; \n";
// The same walk over the registered handles instead of the entities. The class path is the one
// part that varies and appears inside a commented example call.
std::string handlesBody(const std::string& path)
{
    return "\n\n // this part can also be called from an event.  \n if (gEvent()) {  \n    // let's get it.  \n"
           "    if (strEqual(gEvent()->name, \"...\")) {  \n       //Whatever* data = (Whatever*) gEvent()->data;  \n"
           "       //registerObject(\"" + path + "\", uniq_name, entity, optional_data); \n    } \n    clearEvent(); \n } \n\n"
           " if (hdl_idx >= getHandles().count()) { hdl_idx = 0; return LEAVE; }  \n else {  \n"
           "   ObjectHandleData* data = getHandle(hdl_idx++); \n   entity = data->ent; \n";
}
// Does the same as the block for entities, but its indents and trailing blanks differ, so one
// can't stand in for the other in an exact comparison.
const std::string kHandlesModel = "   local = entity? (Dm*)entity->findDataModel(\"Dm\"): NULL; \n   if (!local) {\n"
                                  "      char str[100];\n"
                                  "      snprintf(str, sizeof str, \"Cannot find DataModel %s for %s\", \"Dm\", entity? entity->getName():\"???\"); \n"
                                  "      qx_rtc->inform(\"HLA\", str);\n   }\n";
// With a data model the generated code tests local, which is null when the entity lacks that
// model; without one it tests the entity itself. The other branch returns SKIP, so the walk goes
// on without sending.
std::string handlesEnd(bool model)
{
    return std::string("   // User can add his code here... \n") + (model ? "   if (local) {  \n" : "   if (entity) {  \n")
           + "     // ...  \n     return CONTINUE; \n   }  \n   else return SKIP; // do not send \n }  \n return PROCEED; \n";
}

// Each row picks one path through the choice of text: by mode and kind, then by whether the parent
// is a root, and last by users, runtime entities, data model and event.
TEST_F(SomEntryTest, TheDefaultRuntimeCodeOfEveryBranch)
{
    struct Row {
        int mode, kind;
        const char* parent;
        const char* model;
        int users, allowRt;
        bool onEvent;
        const char* classPath;
        std::string expected;
    };
    const std::string userTail = "\n\n// User can add his code here...\n";
    // An entry below another class gets the opening text alone; a body is added where the parent
    // is a root. For published object classes one user or allowed runtime entities choose the walk
    // over entities, and neither the one over handles. A data model changes an interaction's text
    // only if the item also runs on an event. A model name like D%s is treated as no model, and a
    // bad class path as an empty one.
    const Row rows[] = {
        {1, 0, "HLAobjectRoot", "", 0, 0, false, "", kSub0 + userTail + "// entity-> is normally available \n\n\n\n"},
        {1, 0, "HLAobjectRoot", "Dm", 0, 0, false, "",
         kSub0 + userTail + "// entity-> is normally available \n// dmodel-> is filled and ready to be used \n\n\n\n"},
        {1, 0, "Vehicle", "Dm", 0, 0, false, "", kSub0 + "\n\n"},
        {1, 1, "HLAobjectRoot", "Dm", 0, 0, false, "", kSub1},
        {1, 2, "HLAinteractionRoot", "", 0, 0, false, "", kSub2 + userTail + "\n\n\n"},
        {1, 2, "HLAinteractionRoot", "Dm", 0, 0, false, "", kSub2 + userTail + "// rti_data. is filled and ready to be used \n\n\n\n"},
        {1, 2, "Radio", "", 0, 0, false, "", kSub2 + "\n\n"},
        {1, 3, "Radio", "", 0, 0, false, "", kSub3},
        {0, 1, "Vehicle", "Dm", 1, 1, false, "", kPub1},
        {0, 1, "HLAobjectRoot", "", 1, 1, false, "", kPub1.substr(0, kPub1.size() - 2) + kEventBody + kEventEnd + "\n\n"},
        {0, 3, "Radio", "", 0, 0, false, "", kPub3},
        {0, 2, "Radio", "", 0, 0, false, "", kPub2 + "\n\n"},
        {0, 2, "HLAinteractionRoot", "", 0, 0, false, "", kPub2 + kEventBody + kEventEnd + "\n\n"},
        {0, 2, "HLAinteractionRoot", "Dm", 0, 0, false, "", kPub2 + kEventBody + kEventEnd + "\n\n"},
        {0, 2, "HLAinteractionRoot", "Dm", 0, 0, true, "",
         kPub2 + kEventBody + "     rti_data = *(Dm*)gEvent()->data;\n" + kEventEnd + "\n\n"},
        {0, 3, "HLAinteractionRoot", "Dm", 0, 0, true, "",
         kPub3.substr(0, kPub3.size() - 2) + kEventBody + "     rti_data = *(Dm*)gEvent()->data;\n" + kEventEnd + "\n\n"},
        {0, 0, "Vehicle", "", 1, 0, false, "", kPub0 + "\n\n"},
        {0, 0, "HLAobjectRoot", "", 2, 0, false, "", kPub0 + kUsersBody + kUsersEnd + "\n\n"},
        {0, 0, "HLAobjectRoot", "", 0, 1, false, "", kPub0 + kUsersBody + kUsersEnd + "\n\n"},
        {0, 0, "HLAobjectRoot", "Dm", 1, 0, false, "", kPub0 + kUsersBody + kUsersModel + kUsersEnd + "\n\n"},
        {0, 0, "HLAobjectRoot", "", 0, 0, false, "A.B", kPub0 + handlesBody("A.B") + handlesEnd(false) + "\n\n"},
        {0, 0, "HLAobjectRoot", "Dm", 0, 0, false, "", kPub0 + handlesBody("") + kHandlesModel + handlesEnd(true) + "\n\n"},
        // Names that are no identifiers enter no code.
        {0, 0, "HLAobjectRoot", "", 0, 0, false, "A\"); rm(\"", kPub0 + handlesBody("") + handlesEnd(false) + "\n\n"},
        {0, 0, "HLAobjectRoot", "D%s", 0, 0, false, "", kPub0 + handlesBody("") + handlesEnd(false) + "\n\n"},
        {0, 0, "HLAobjectRoot", "D%n", 1, 0, false, "", kPub0 + kUsersBody + kUsersEnd + "\n\n"},
    };
    int index = 0;
    for (const Row& row : rows) {
        // The rows have no names, so a failure is told by its place in the table, counted from 0.
        SCOPED_TRACE(index++);
        // A new item for each row, since the users and the event period would otherwise carry over
        // to the next.
        FedRep fed(0, 0, "Fed2");
        fed.mode = row.mode;
        setField(fed.dataModelName, row.model);
        fed.allowRuntimeEntities = row.allowRt;
        for (int i = 0; i < row.users; ++i)
            fed.users.addElem(new EntUsedBy{i + 1}, 0);
        // The period is set together with an event name, so the item both runs on an event and has
        // one to name.
        if (row.onEvent) {
            fed.set(kOnEventPeriod);
            setField(fed.eventName, "go");
        }
        // The entry is filled by hand and not added to the list, so rows may use pairs that the
        // small definition tree does not hold, such as an attribute directly under the root.
        SomEntry entry(&fed);
        entry.kind = row.kind;
        setField(entry.parent, row.parent);
        setField(entry.classPath, row.classPath);
        EXPECT_EQ(fed.defaultRuntimeCode(&entry), row.expected);
    }
    // A kind outside 0 to 3 can stay in an entry after loading, so it must give an empty text here
    // and not a null pointer.
    SomEntry odd(&item);
    odd.kind = 10;
    EXPECT_STREQ(item.defaultRuntimeCode(&odd), "");
}

}  // namespace
