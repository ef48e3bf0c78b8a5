/*
 * Checks how logics are written, read, exchanged and drawn, from a single record up to a catalog
 * with one file per logic and the view of their icons. Input comes from two sources: logicRecord
 * spells out a record by hand for a given format version, while recordOf has a filled logic write
 * its own, which a second object then reads back. Comparing whole records byte by byte shows both
 * that a round trip loses nothing and that a refused import changes nothing. The tests create an
 * IdCounter before their logics, and those that read the database's info text hold an InfoText,
 * since that text is shared by the whole program.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Environment.h"
#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "BehaviourFixtures.h"
#include "DiagramKinds.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/LogkList.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/TaskRep.h"
#include "SqlFixtures.h"
#include "TestSupport.h"
#include "tests/database/DataFolder.h"
#include "workspace/WorkspaceState.h"

namespace {

// The Base record: name, id and type, then the word and the lock (one line before 138), and
// an empty description.
std::string baseRecord(int version, const char* name, int id, int type)
{
    // For "Wait", 1003 and 70 the new form is "Wait", "1003\t70", "0\t0", "0" on four lines; the
    // old one joins the middle two into "1003\t70\t0\t0".
    const std::string head = std::string(name) + "\n" + std::to_string(id) + "\t" + std::to_string(type);
    return head + (version >= kVersionRootRecord ? "\n0\t0\n" : "\t0\t0\n") + "0\n";
}

// The BaseObj record of an object without folder or code (one section less before 20); the
// colour line from 410.
std::string objectRecord(int version, const char* name, int id, int type)
{
    // The colour has to stay the last line: a test below searches for 16777215 to find the item
    // counts, which follow it directly.
    return "NULL\n" + baseRecord(version, name, id, type) + "-1\n0\n0\n0\n0\n"
           + (version >= kVersionInlineSection ? "0\n" : "")
           + (version >= kVersionObjectColour ? "16777215\n" : "");
}

// A logic record of a version: reserved 7, disabled 1 where the version has it, the reaction,
// the icon at (300, 400), the object record of "Guard", no items but one state "Wait" where the
// version has states, no parameter set, no note, no watcher; then "END".
std::string logicRecord(int v)
{
    // The oldest layout carries the scope of the reaction, 3, behind the reserved number. The
    // newest layout is asked for first, because a later version passes the older gates as well.
    std::string r = v >= kVersionLogicDisabled ? "7\t1\n" : v >= kVersionReactionRecord ? "7\n" : "7\t3\n";
    const std::string scope = v >= kVersionScopeArgument ? "6\t0\n" : "6\n";
    // The oldest form is the bare name of the event; the later ones hold a whole reaction record,
    // the newest with a base record of its own in it.
    if (v >= kVersionReactionPosition)
        r += "0\t0\n" + baseRecord(v, "???", 1002, 0) + scope + "***\n0\n***\n";
    else if (v >= kVersionReactionRecord)
        r += "0\n" + scope + "***\n0\n***\n";
    else
        r += "Alarm\n";
    if (v >= kVersionLogicIcon)
        r += "300\t400\n";
    r += objectRecord(v, "Guard", 1001, 1);
    // Eight counts of one digit and a line end each, so that count n starts 2 * n characters after
    // the first.
    r += "0\n0\n0\n0\n0\n0\n0\n0\n";
    if (v >= kVersionLogicInterface)
        r += "Guard\n0\n";
    // One state: its count, its position and size, two unset strings, then its object record with
    // type 70.
    if (v >= kVersionLogicStates)
        r += "1\n100\t100\t80\t40\nNULL\nNULL\n" + objectRecord(v, "Wait", 1003, 70);
    if (v >= kVersionLogicLabels)
        r += "0\n";
    if (v >= kVersionLogicWatchers)
        r += "0\n";
    // END is no part of the record but a marker behind it: a load that reads a line too many or
    // too few leaves something else in the file. Tests that need the bare record cut off its four
    // characters.
    return r + "END\n";
}

// What is left of the file after a read.
std::string rest(FILE* file)
{
    // The character is held in an int, so that the byte 0xFF is not taken for EOF.
    std::string bytes;
    for (int c; (c = std::fgetc(file)) != EOF;)
        bytes += static_cast<char>(c);
    return bytes;
}

std::string recordOf(LogkRep& logic)
{
    // This is the record alone. A logic's own file has a header line of six characters before it,
    // which tests skip or add.
    return written([&](FILE* file) { logic.save(file); });
}

std::vector<std::string> namesOf(GfxObjList& list)
{
    // The names keep the order of the list, so comparing them checks the sorting too.
    std::vector<std::string> names;
    for (BaseObj* item : list)
        names.push_back(item->name);
    return names;
}

// Empties the database's info text before and after a test.
class InfoText {
public:
    InfoText() { reset(); }
    ~InfoText() { reset(); }
    // No text at all reads as an empty string, so a test can compare with "" to say that nothing
    // was reported.
    std::string text() const { return database().info ? database().info : ""; }

private:
    static void reset()
    {
        // The pointer is cleared along with the free: reset runs again in the destructor, which
        // would otherwise free the same text twice.
        std::free(database().info);
        database().info = nullptr;
    }
};

}  // namespace

TEST(LogicRecord, ALogicSavesLoadsAndSavesTheSameBytes)
{
    IdCounter ids;
    std::unique_ptr<LogkRep> logic(filledLogic("Guard"));
    logic->disabled = 1;
    logic->iconX = 230;
    const std::string bytes = recordOf(*logic);
    LogkRep back("");
    FileOf file(bytes + "END\n");
    ASSERT_EQ(back.load(file, kFormatVersion), 1);
    EXPECT_EQ(rest(file), "END\n");
    back.resetModified();
    EXPECT_EQ(recordOf(back), bytes);
    EXPECT_EQ(back.count(5), 2);
    EXPECT_EQ(back.count(70), 1);
    EXPECT_EQ(back.count(8), 2);
    EXPECT_EQ(back.disabled, 1);
    EXPECT_EQ(back.iconX, 230);
    EXPECT_STREQ(back.interface->name, "Guard");
    // An owner is a pointer and cannot come from the file; the load has to set it to the new logic
    // in each task.
    for (BaseObj* task : back.tasks.items)
        EXPECT_EQ(task->ownerLogic, &back);
}

TEST(LogicRecord, RecordsOnBothSidesOfTheirGates)
{
    // Versions stand in pairs around a gate: from 14 to 15 the reaction becomes a record, from 25
    // to 26 the disabled flag appears, from 37 to 38 the icon, from 63 to 64 the states. Pairs
    // that expect the same values, such as 57 and 58, are still told apart by what the load leaves
    // in the file.
    struct Case {
        int version;
        int disabled, scope;
        const char* reaction;
        int iconY, states;
    } cases[] = {
        {14, 0, 3, "Alarm", 250, 0},
        {15, 0, 6, "", 250, 0},
        {25, 0, 6, "", 250, 0},
        {26, 1, 6, "", 250, 0},
        {37, 1, 6, "", 250, 0},
        {38, 1, 6, "", 400, 0},
        {57, 1, 6, "", 400, 0},
        {58, 1, 6, "", 400, 0},
        {63, 1, 6, "", 400, 0},
        {64, 1, 6, "", 400, 1},
        {65, 1, 7, "", 400, 1},
        {66, 1, 7, "", 400, 1},
        {75, 1, 7, "", 400, 1},
        {76, 1, 7, "", 400, 1},
        {kFormatVersion, 1, 6, "", 400, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        IdCounter ids;
        LogkRep logic("");
        // No record holds this height. It survives the load where the version has no icon line, as
        // in 37, and gives way to 400 from 38 on.
        logic.iconY = 250;
        FileOf file(logicRecord(c.version));
        ASSERT_EQ(logic.load(file, c.version), 1);
        EXPECT_EQ(rest(file), "END\n");
        EXPECT_EQ(logic.reserved, 7);
        EXPECT_EQ(logic.disabled, c.disabled);
        EXPECT_STREQ(logic.reaction.eventName, c.reaction);
        EXPECT_EQ(logic.iconY, c.iconY);
        EXPECT_STREQ(logic.name, "Guard");
        EXPECT_EQ(logic.count(70), c.states);
        // The scope is compared only for the layout that keeps it on the first line, behind the
        // reserved number.
        if (c.version < kVersionReactionRecord) {
            EXPECT_EQ(logic.reaction.scope, c.scope);
        }
    }
}

TEST(LogicRecord, ItemsOfKindsThisBuildCannotReadStopTheRead)
{
    IdCounter ids;
    GuiLogCapture log;
    const std::string good = logicRecord(kFormatVersion);
    // The counts follow the object record: tasks, actions, transitions, choices, synchros,
    // splitters, delays, groups.
    const size_t counts = good.find("16777215\n") + 9;
    struct Case {
        const char* what;
        int list;  // which of the eight counts
        const char* count;
    } cases[] = {
        {"an action", 1, "1"},
        {"a choice", 3, "1"},
        {"a group", 7, "1"},
        {"a negative task count", 0, "-1"},
        {"a task count beyond the file", 0, "900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        // The group count, list 7, lies 14 characters after the task count. Only one character is
        // replaced, though the new text may be longer, as with 900.
        bytes.replace(counts + 2 * c.list, 1, c.count);
        LogkRep logic("");
        FileOf file(bytes);
        EXPECT_EQ(logic.load(file, kFormatVersion), 0);
        // A refused load leaves no task behind, even where the count promised 900.
        EXPECT_EQ(logic.count(5), 0);
    }
    // The capture spans all the cases, so this asks only that something was reported.
    EXPECT_NE(log.text().find(":"), std::string::npos);
}

TEST(LogicRecord, AnItemOfAnotherTypeThanItsListStopsTheRead)
{
    IdCounter ids;
    GuiLogCapture log;
    const std::string good = logicRecord(kFormatVersion);
    // Name, id and type together pick out the state's own record; its name alone would not say
    // where the type stands.
    const std::string state = "Wait\n1003\t70\n";
    ASSERT_NE(good.find(state), std::string::npos);
    // The state has type 70. Of the types put in its place, 7 is that of a group and 5 that of a
    // task: valid types, but not in the list of states.
    for (const char* type : {"7", "5", "0"}) {
        SCOPED_TRACE(type);
        std::string bytes = good;
        bytes.replace(good.find(state), state.size(), std::string("Wait\n1003\t") + type + "\n");
        LogkRep logic("");
        FileOf file(bytes);
        EXPECT_EQ(logic.load(file, kFormatVersion), 0);
        // Counted over all types, so that an item of the wrong type cannot be left in the logic
        // unnoticed.
        EXPECT_EQ(logic.count(kAnyType), 0);
    }
    EXPECT_NE(log.text().find("Cannot read <Wait>: expected a record of the type of its list"), std::string::npos);
}

TEST(LogicRecord, APointOfAnotherTypeThanItsPlaceStopsTheRead)
{
    IdCounter ids;
    std::unique_ptr<LogkRep> logic(filledLogic("Guard"));
    const std::string good = recordOf(*logic);
    // A point's record is named after its owner; 1 is also a logic's type, whose name must be
    // kept by a string token, which an owner's name need not be.
    struct Case {
        const char* owner;
        char type, other;
        const char* kind;
    } cases[] = {
        {"Wait", '2', '1', "an entry point"},
        {"Wait", '2', '3', "an entry point"},
        {"Search", '3', '2', "an exit point"},
        {"Search", '3', '7', "an exit point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.owner) + " as " + c.other);
        std::smatch point;
        // The pattern wants the name on a line of its own, then the id, a tab and the type. The
        // line end behind the type keeps a longer number that starts with the same digit from
        // matching.
        const std::regex record("\\n" + std::string(c.owner) + "\\n[0-9]+\\t" + c.type + "\\n");
        ASSERT_TRUE(std::regex_search(good, point, record));
        std::string bytes = good;
        // The match ends with the type and a line end, so the type is its last character but one.
        // The match points into good, which is why only positions are taken from it and the copy
        // is changed.
        bytes[point.position(0) + point.length(0) - 2] = c.other;
        // A new capture for each case, so that the message of one cannot satisfy the check of the
        // next.
        GuiLogCapture log;
        LogkRep back("");
        FileOf file(bytes + "END\n");
        EXPECT_EQ(back.load(file, kFormatVersion), 0);
        EXPECT_NE(log.text().find("Cannot read <" + std::string(c.owner) + ">: expected the type of " + c.kind),
                  std::string::npos);
    }
}

TEST(LogicRecord, ABrokenNoteStopsTheRead)
{
    IdCounter ids;
    GuiLogCapture log;
    std::string bytes = logicRecord(kFormatVersion);
    // The record ends with the count of notes and the count of watchers before the marker, so the
    // last place of this text is the count of notes.
    const size_t notes = bytes.rfind("0\n0\nEND\n");
    // One note is now promised, but only the count of watchers and the marker follow, which make
    // no note.
    bytes.replace(notes, 1, "1");
    LogkRep logic("");
    FileOf file(bytes);
    EXPECT_EQ(logic.load(file, kFormatVersion), 0);
    EXPECT_NE(log.text().find("note 1 of the logic Guard cannot be read"), std::string::npos);
}

TEST(LogicList, NamesOfAddedLogics)
{
    IdCounter ids;
    LogkList list;
    // A taken name gets the first free number, so three logics called Patrol can live in one list.
    for (const char* expected : {"Patrol", "Patrol1", "Patrol2"})
        EXPECT_STREQ(list.addLogic(new LogkRep("Patrol"))->name, expected);
    auto* first = new LogkRep("");
    // Emptied in place, so that addLogic meets an empty name whatever the constructor made of its
    // argument.
    first->name[0] = 0;
    list.addLogic(first);
    auto* second = new LogkRep("");
    second->name[0] = 0;
    list.addLogic(second);
    // A logic without a name is named after its id, which keeps two of them apart.
    EXPECT_EQ(std::string(first->name), "Logk_" + std::to_string(first->id));
    EXPECT_EQ(std::string(second->name), "Logk_" + std::to_string(second->id));
    EXPECT_EQ(namesOf(list.members).size(), 5u);
    // A name that is taken refuses the rename and leaves the logic as it was.
    EXPECT_EQ(list.rename("Patrol", "Patrol1"), 0);
    // The list is kept by name and not in the order of adding: the two Logk_ names come first, so
    // Patrol stands at index 2.
    EXPECT_STREQ(list.members[2]->name, "Patrol");
    EXPECT_EQ(list.rename("Patrol", "Watch"), 1);
    EXPECT_NE(list.find("Watch", nullptr), nullptr);
    EXPECT_EQ(list.findLogicById(second->id), second);
}

TEST(LogicList, NewLogicsGoBelowTheLowestIcon)
{
    IdCounter ids;
    LogkList list;
    EXPECT_EQ(list.newLogic("A")->iconY, 150);
    EXPECT_EQ(list.newLogic("B")->iconY, 250);
    // The first logic is now the lowest, at 400 against 250, so the next one must go by the lowest
    // icon, to 500, and not by the last one added.
    static_cast<LogkRep*>(list.find("A", nullptr))->iconY = 400;
    LogkRep* c = list.newLogic("C");
    EXPECT_EQ(c->iconX, 100);
    EXPECT_EQ(c->iconY, 500);
}

TEST(LogicList, OldCatalogsPlaceTheIconsBelowEachOther)
{
    IdCounter ids;
    std::string section = "4\n";
    for (const char* name : {"D", "C", "B", "A"}) {
        std::string one = logicRecord(37);
        // The records follow each other directly in the section, so the four characters of END
        // have to go from each.
        one = one.substr(0, one.size() - 4);
        // In version 37 the first "Guard" is the name in the object record, as the reaction before
        // it holds no such line.
        const size_t at = one.find("Guard\n");
        one.replace(at, 5, name);
        section += one;
    }
    LogkList list;
    FileOf file(section);
    // Without a folder the records are read from the section itself; with one, only names stand
    // there.
    ASSERT_EQ(list.load(file, 37, nullptr), 1);
    std::vector<int> ys;
    for (BaseObj* logic : list.members)
        ys.push_back(static_cast<LogkRep*>(logic)->iconY);
    // Version 37 knows no icon position, so the load gives heights from 100 on, 50 apart. All four
    // differ, so no icon hides another.
    EXPECT_EQ(ys, (std::vector<int>{100, 150, 200, 250}));
    list.resetModified();
    EXPECT_EQ(namesOf(list.members), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST(LogicList, AfterALoadTheItemsAreSortedByName)
{
    IdCounter ids;
    std::unique_ptr<LogkRep> logic(filledLogic("Guard"));
    // Puts the tasks out of order before the save, so that the sorted names at the end are the
    // work of the load.
    logic->tasks.items.swap(0, 1);
    ASSERT_EQ(namesOf(logic->tasks.items), (std::vector<std::string>{"Search", "Patrol"}));
    LogkList list;
    FileOf file("1\n" + recordOf(*logic));
    ASSERT_EQ(list.load(file, kFormatVersion, nullptr), 1);
    list.resetModified();
    auto* back = static_cast<LogkRep*>(list.members[0]);
    EXPECT_EQ(namesOf(back->tasks.items), (std::vector<std::string>{"Patrol", "Search"}));
}

TEST(LogicList, ArrangedIconsMakeRoomForLongNames)
{
    IdCounter ids;
    LogkList list;
    list.addLogic(new LogkRep("Short"));
    list.addLogic(new LogkRep("TenLetters"));
    list.addLogic(new LogkRep("Zed"));
    list.arrangeIcons();
    std::vector<std::pair<int, int>> at;
    for (BaseObj* logic : list.members)
        at.emplace_back(static_cast<LogkRep*>(logic)->iconX, static_cast<LogkRep*>(logic)->iconY);
    // Short at 50; TenLetters 30 right of 100; then 50 + 30 further.
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{50, 100}, {130, 100}, {210, 100}}));

    const int width = diagPaneWidth;
    // In the wide pane the third icon stood at 210. With 250 there is no room for it: it starts a
    // second row at 50, 80 below the first.
    diagPaneWidth = 250;
    list.arrangeIcons();
    // The pane width is shared by the program, so it is put back before the checks, where a
    // failure cannot leave it changed.
    diagPaneWidth = width;
    EXPECT_EQ(static_cast<LogkRep*>(list.members[2])->iconX, 50);
    EXPECT_EQ(static_cast<LogkRep*>(list.members[2])->iconY, 180);
}

TEST(LogicListFiles, EachLogicGoesToItsOwnFile)
{
    IdCounter ids;
    InfoText info;
    TempDir folder;
    LogkList list;
    list.addLogic(filledLogic("Guard"));
    list.addLogic(filledLogic("Alarm"));
    const std::string section = written([&](FILE* file) { list.save(file, folder.path().c_str()); });
    // With a folder the section is only a catalog, the count and the names in order; the records
    // go to the files.
    EXPECT_EQ(section, "2\nAlarm\nGuard\n");
    EXPECT_EQ(info.text(), "");
    const std::string own = fileBytes(folder.path() + "/Guard.lgk");
    // The header line takes six characters; everything after it must be the very record the logic
    // saves by itself.
    EXPECT_EQ(own.substr(0, 6), "1\t490\n");
    EXPECT_EQ(own.substr(6), recordOf(*static_cast<LogkRep*>(list.find("Guard", nullptr))));

    LogkList back;
    FileOf file(section);
    ASSERT_EQ(back.load(file, kFormatVersion, folder.path().c_str()), 1);
    back.resetModified();
    EXPECT_EQ(namesOf(back.members), (std::vector<std::string>{"Alarm", "Guard"}));
    // Saving the loaded list writes the files again, so the comparison of Guard.lgk below checks a
    // second write and not the first file left over.
    EXPECT_EQ(written([&](FILE* out) { back.save(out, folder.path().c_str()); }), section);
    EXPECT_EQ(fileBytes(folder.path() + "/Guard.lgk"), own);
}

TEST(LogicListFiles, ALogicThatCannotBeWrittenIsReportedAndTheOthersAreWritten)
{
    IdCounter ids;
    InfoText info;
    TempDir folder;
    // A directory in the file's place cannot be opened for writing whatever the user's rights are,
    // which a mere write protection would not ensure.
    std::filesystem::create_directory(folder.path() + "/Guard.lgk");
    LogkList list;
    list.addLogic(filledLogic("Guard"));
    list.addLogic(filledLogic("Alarm"));
    GuiLogCapture log;
    // The catalog text is not needed here; the save is run for the files and messages it leaves.
    written([&](FILE* file) { list.save(file, folder.path().c_str()); });
    EXPECT_EQ(info.text(), "Logic <Guard> is read-only!\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/Guard.lgk"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() + "/Alarm.lgk"));
}

TEST(LogicListFiles, ALockedFileIsLockedAgainAfterItsWrite)
{
    IdCounter ids;
    InfoText info;
    TempDir folder;
    const std::string path = folder.path() + "/Guard.lgk";
    writeBytes(path, "old");
    ::chmod(path.c_str(), 0444);
    LogkList list;
    list.addLogic(filledLogic("Guard"));
    written([&](FILE* file) { list.save(file, folder.path().c_str()); });
    // No report: a protected file that can be unlocked is written, unlike one that cannot be
    // opened at all.
    EXPECT_EQ(info.text(), "");
    EXPECT_EQ(fileBytes(path).substr(0, 6), "1\t490\n");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The text was replaced, yet the owner's write bit is off again, and the logic itself counts
    // as locked.
    EXPECT_EQ(status.st_mode & S_IWUSR, 0u);
    EXPECT_EQ(static_cast<LogkRep*>(list.members[0])->locked, 1);
}

TEST(LogicListFiles, AMissingOrUnreadableFileLeavesAnEmptyLogicUnderItsCatalogName)
{
    IdCounter ids;
    InfoText info;
    GuiLogCapture log;
    Running running;
    MessageRecorder messages;
    TempDir folder;
    const std::string unreadable = folder.path() + "/Alarm.lgk";
    std::filesystem::create_directory(unreadable);
    // The entry keeps the directory from being removed by a plain remove, and shows later that
    // nothing took its place.
    std::filesystem::create_directory(unreadable + "/keep");
    LogkList list;
    FileOf file("2\nAlarm\nGhost\n");
    // A file that is missing or cannot be opened does not refuse the section, unlike one that
    // opens with wrong content.
    ASSERT_EQ(list.load(file, kFormatVersion, folder.path().c_str()), 1);
    EXPECT_EQ(namesOf(list.members), (std::vector<std::string>{"Alarm", "Ghost"}));
    EXPECT_EQ(static_cast<LogkRep*>(list.members[0])->count(kAnyType), 0);
    // Its parameter sets go under its name, as a logic read from its file has them.
    EXPECT_STREQ(static_cast<LogkRep*>(list.members[1])->interface->name, "Ghost");
    EXPECT_NE(log.text().find("Logic Alarm"), std::string::npos);
    // Both names share one message, so a folder with many missing files does not ask for many
    // answers.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "The files of these logics cannot be read; they stay empty: Alarm, Ghost");

    // The unreadable file is never replaced by the empty logic; the missing one is written.
    written([&](FILE* out) { list.save(out, folder.path().c_str()); });
    EXPECT_EQ(info.text(), "Logic <Alarm> is read-only!\n");
    EXPECT_TRUE(std::filesystem::exists(unreadable + "/keep"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() + "/Ghost.lgk"));
}

TEST(LogicListFiles, AFileThatBreaksOffRefusesTheSection)
{
    IdCounter ids;
    GuiLogCapture log;
    TempDir folder;
    std::unique_ptr<LogkRep> logic(filledLogic("Guard"));
    const std::string record = recordOf(*logic);
    // Three faults in a file that can be opened: a record cut in half, a version one higher than
    // the one written, and a different first number.
    for (const std::string& bytes : {"1\t490\n" + record.substr(0, record.size() / 2), std::string("1\t491\n") + record,
                                     "2\t490\n" + record}) {
        writeBytes(folder.path() + "/Guard.lgk", bytes);
        LogkList list;
        FileOf file("1\nGuard\n");
        EXPECT_EQ(list.load(file, kFormatVersion, folder.path().c_str()), 0);
        // A refused section leaves no logic in the list, not even an empty one under the catalog's
        // name.
        EXPECT_EQ(list.members.nbElem(), 0);
    }
}

TEST(LogicListFiles, ACatalogLineWithoutANameRefusesTheSection)
{
    IdCounter ids;
    GuiLogCapture log;
    TempDir folder;
    // *** reads as an empty string. In the second catalog a good name comes first, so the refusal
    // must also come from a later line.
    for (const char* catalog : {"1\n***\n", "2\nGuard\n***\n"}) {
        LogkList list;
        FileOf file(catalog);
        EXPECT_EQ(list.load(file, kFormatVersion, folder.path().c_str()), 0) << catalog;
        EXPECT_NE(log.text().find("the name of a logic"), std::string::npos) << log.text();
    }
    // Refusing a catalog must not leave a file for a name that was already read.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(LogicListFiles, ANameItsOwnFileCannotHoldIsRefused)
{
    IdCounter ids;
    TempDir folder;
    // A name whose line end or blank a string token holds would be written into the logic's own
    // record, which reads it back as another name; nor can a name stored as none or as the none word.
    for (const char* catalog : {"1\nNULL\xAC\n", "1\nGone@again\n", "1\n>>#\n", "1\nNU<LL\n"}) {
        GuiLogCapture log;
        LogkList list;
        FileOf file(catalog);
        EXPECT_EQ(list.load(file, kFormatVersion, folder.path().c_str()), 0) << catalog;
        EXPECT_NE(log.text().find(": cannot read the name of a logic: one word other than \"NULL\""), std::string::npos)
            << log.text();
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(LogicExchange, ExportToTheSharedFolderAndAskBeforeReplacing)
{
    IdCounter ids;
    DataFolder data({});
    // An export under a bare name goes to this folder and gets the .lgk ending.
    std::filesystem::create_directories(std::string(getDataDir()) + "/shared");
    const std::string path = std::string(getDataDir()) + "/shared/Guard.lgk";
    std::unique_ptr<LogkRep> logic(filledLogic("Guard"));
    Running running;
    MessageRecorder messages;
    ASSERT_EQ(logic->exportFile("Guard"), 1);
    EXPECT_EQ(fileBytes(path), "1\t490\n" + recordOf(*logic));
    EXPECT_TRUE(messages.messages.empty());

    writeBytes(path, "kept");
    // The scripted answer turns the question down: the export then returns 0 and the file keeps
    // its text.
    messages.script({{0, 0}});
    EXPECT_EQ(logic->exportFile("Guard"), 0);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Overwrite existing file:  " + path + "?");
    EXPECT_EQ(fileBytes(path), "kept");

    TempDir elsewhere;
    // A name with a folder is taken as a path, and its ending is replaced: Other.txt becomes
    // Other.lgk.
    EXPECT_EQ(logic->exportFile((elsewhere.path() + "/Other.txt").c_str()), 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(elsewhere.path() + "/Other.lgk"));
}

TEST(LogicExchange, ImportTakesOnlyAWholeFileOfALogic)
{
    IdCounter ids;
    GuiLogCapture log;
    TempDir folder;
    std::unique_ptr<LogkRep> source(filledLogic("Guard"));
    const std::string record = recordOf(*source);
    const std::string path = folder.path() + "/Guard.lgk";
    std::unique_ptr<LogkRep> logic(filledLogic("Mine"));
    // Taken before any import, to show that a refused file leaves the logic as it was, down to the
    // byte.
    const std::string before = recordOf(*logic);
    for (const std::string& bytes : {"2\t490\n" + record, "1\t491\n" + record,
                                     "1\t490\n" + record.substr(0, record.size() - 20)}) {
        writeBytes(path, bytes);
        EXPECT_EQ(logic->importFile(path.c_str(), nullptr), 0);
        EXPECT_EQ(recordOf(*logic), before);
    }
    EXPECT_EQ(logic->importFile((folder.path() + "/Missing").c_str(), nullptr), 0);
    // Files are written with version 490, so the one marked 491 is the newer one.
    EXPECT_NE(log.text().find("newer"), std::string::npos);
}

// The first parameter class of an imported logic is its own, named after it: another class of
// its name goes, as the next import would drop it.
TEST(LogicExchange, AParameterClassOfTheLogicsNameGoesOnceTheFirstIsNamedAfterIt)
{
    IdCounter ids;
    TempDir folder;
    std::string record = logicRecord(kFormatVersion);
    record.resize(record.size() - 4);
    const std::string none = "\nGuard\n0\n";
    ASSERT_NE(record.rfind(none), std::string::npos);
    // The parameter set now has three classes without entries. The first, Other, is the one to be
    // renamed to Guard, which makes it clash with the second.
    record.replace(record.rfind(none), none.size(), "\nGuard\n3\nOther\n0\nGuard\n0\nSpare\n0\n");
    const std::string path = folder.path() + "/Guard.lgk";
    writeBytes(path, "1\t" + std::to_string(kFormatVersion) + "\n" + record);
    LogkRep logic("Mine");
    // An import gives new ids. Starting both imports from the same number makes their records
    // comparable byte by byte.
    ids.next = 1000;
    ASSERT_EQ(logic.importFile(path.c_str(), nullptr), 1);
    std::vector<std::string> classes;
    for (CInterface* set : logic.interface->sets)
        classes.push_back(set->className);
    // Other has become Guard, the Guard of the file is gone, and Spare is untouched.
    EXPECT_EQ(classes, (std::vector<std::string>{"Guard", "Spare"}));
    const std::string once = recordOf(logic);
    writeBytes(path, "1\t" + std::to_string(kFormatVersion) + "\n" + once);
    LogkRep back("Mine");
    ids.next = 1000;
    ASSERT_EQ(back.importFile(path.c_str(), nullptr), 1);
    // Importing the result once more changes nothing, so the clash is settled after the first
    // time.
    EXPECT_EQ(recordOf(back), once);
}

TEST(LogicExchange, AnImportNamedLikeAnotherLogicIsRenamedAndRenumbered)
{
    IdCounter ids;
    TempDir folder;
    LogkList list;
    LogkRep* guard = list.addLogic(filledLogic("Guard"));
    LogkRep* other = list.addLogic(new LogkRep("Other"));
    const std::string path = folder.path() + "/Guard.lgk";
    writeBytes(path, "1\t490\n" + recordOf(*guard));
    // Kept as a number, because the later import into guard itself may replace its tasks.
    const int oldTask = guard->tasks.items[0]->id;
    ASSERT_EQ(other->importFile(path.c_str(), &list), 1);
    EXPECT_STREQ(other->name, "Guard1");
    EXPECT_STREQ(other->interface->name, "Guard1");
    EXPECT_EQ(other->count(5), 2);
    EXPECT_NE(other->id, guard->id);
    EXPECT_NE(other->tasks.items[0]->id, oldTask);
    for (BaseObj* task : other->tasks.items)
        EXPECT_EQ(task->ownerLogic, other);

    // Here the name in the file belongs to the importing logic, which must not count as a clash
    // with itself.
    ASSERT_EQ(guard->importFile(path.c_str(), &list), 1);
    EXPECT_STREQ(guard->name, "Guard") << "its own name is no clash";
}

TEST(LogicIcons, TheViewOfAllLogics)
{
    IdCounter ids;
    DataFolder data({"logic_on.bmp", "logic_off.bmp", "handle.bmp"});
    const int w = LogkList::iconWidth();
    const int h = LogkList::iconHeight();
    ASSERT_GT(w, 0);
    LogkList list;
    {
        CanvasRecorder canvas;
        list.draw(&canvas);
        const auto texts = canvas.callsOf("textOut");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Empty");
        EXPECT_EQ(texts[0].args, (std::vector<int>{100, 100}));
        EXPECT_EQ(texts[0].state.brushColor, diagramBackground);
    }
    LogkRep* on = list.newLogic("Guard");
    LogkRep* off = list.newLogic("Alarm");
    off->disabled = 1;
    on->select(1);
    CanvasRecorder canvas;
    list.draw(&canvas);
    std::vector<std::string> pictures;
    std::vector<std::vector<int>> at;
    for (const CanvasRecorder::Call& call : canvas.callsOf("drawBitmap")) {
        pictures.push_back(std::filesystem::path(call.text).filename().string());
        at.push_back(call.args);
    }
    const int x = on->iconX;
    const int y = on->iconY;
    // Icons are drawn by name, Alarm before Guard, whatever the order of adding; the four handles
    // of the selected one come after both icons.
    EXPECT_EQ(pictures, (std::vector<std::string>{"logic_off.bmp", "logic_on.bmp", "handle.bmp", "handle.bmp",
                                                  "handle.bmp", "handle.bmp"}));
    // The first two calls are the icons. The handles frame Guard from outside: 8 left of it and 4
    // above, or right at its far edges x + w and y + h.
    EXPECT_EQ(std::vector<std::vector<int>>(at.begin() + 2, at.end()),
              (std::vector<std::vector<int>>{{x - 8, y - 4}, {x + w, y - 4}, {x + w, y + h}, {x - 8, y + h}}));
    const auto names = canvas.callsOf("textOut");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].state.fontStyle, FontStrikeOut);
    EXPECT_EQ(names[0].state.fontColor, 0);
    EXPECT_EQ(names[1].state.fontStyle, FontBold);
    EXPECT_EQ(names[1].state.fontColor, 0xFF0000);
    // "Guard" has five characters; half its width is taken from the middle of the icon to centre
    // the name, 8 below the picture.
    const int textWidth = canvas.charWidth * 5;
    EXPECT_EQ(names[1].args, (std::vector<int>{x + w / 2 - textWidth / 2, y + h + 8}));
}

TEST(LogicIcons, HitsSelectionAndMoves)
{
    IdCounter ids;
    DataFolder data({"logic_on.bmp"});
    const int w = LogkList::iconWidth();
    LogkList list;
    LogkRep* a = list.newLogic("A");
    LogkRep* b = list.newLogic("B");
    // Two icons in one place show that the hit goes to the later one in the list.
    b->iconY = a->iconY;  // b on top of a
    struct Case {
        int x, y;
        LogkRep* hit;
    } cases[] = {
        {a->iconX - 4, a->iconY, b}, {a->iconX - 5, a->iconY, nullptr}, {a->iconX + w + 4, a->iconY, b},
        {a->iconX + w + 5, a->iconY, nullptr}, {a->iconX, a->iconY - 5, nullptr},
    };
    // The icon is hit up to 4 outside its left and right edges and missed at 5.
    for (const Case& c : cases)
        EXPECT_EQ(list.pointedBy(c.x, c.y, kAnyType), c.hit) << c.x << "," << c.y;
    a->select(1);
    EXPECT_EQ(list.pointedBy(0, 0, 1118), nullptr);
    EXPECT_EQ(a->selected, 1) << "a test-only hit keeps the selection";
    // The same miss with kAnyType does clear the selection, so the type passed decides whether a
    // call changes anything.
    EXPECT_EQ(list.pointedBy(0, 0, kAnyType), nullptr);
    EXPECT_EQ(a->selected, 0);

    // Moves the second icon below the rectangle, which ends 100 under the top of the first.
    b->iconY = 300;
    EXPECT_EQ(list.selectInRect(a->iconX - 6, a->iconY - 6, a->iconX + w + 6, a->iconY + 100), 1);
    // The rectangle must reach 6 beyond the icon: with a left edge at 5 nothing is taken.
    EXPECT_EQ(list.selectInRect(a->iconX - 5, a->iconY - 6, a->iconX + w + 6, a->iconY + 100), 0);
    const int x = a->iconX;
    // Only the first icon moves: the rectangle that took nothing left the earlier selection in
    // place.
    EXPECT_EQ(list.translate(10, 20), 1);
    EXPECT_EQ(a->iconX, x + 10);
    EXPECT_EQ(b->iconY, 300);
}
