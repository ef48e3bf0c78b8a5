/*
 * Checks a class's list of routines through its whole life: records and loading, copying, naming
 * and ordering, the icon in the diagram, and the exchange of single routines as .rtn files. The
 * first fixture puts a class with an empty list into the global database before a test and empties
 * that database afterwards; the second adds a data folder and a recorder that answers the
 * questions import and export ask. Most checks compare saved bytes, so a changed record format
 * shows up at once. Tests that load classes again must fetch the class pointer anew, since the
 * reset before it replaces the object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EditedBytes.h"
#include "core/CanvasRecorder.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/MessageRecorder.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "database/SharedBitmap.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/RoutineRep.h"
#include "../../database/DataFolder.h"
#include "../../database/DiagramKinds.h"
#include "../../database/SqlFixtures.h"
#include "../../database/TestSupport.h"

namespace {

// The annotated comment in this line makes the variable a parameter: a routine with this data is
// saved with an interface that names speed, while one with plain "int count;" is saved without
// any.
constexpr const char* kSpeedData = "float speed;  //&&  DEF[] UNIT[m/s]\n";

// An entity class C of the database with a routine list, fresh for every test.
class RoutineTest : public ::testing::Test {
protected:
    // The list is created last, when the class already stands at (200, 100), and is expected 60 to
    // the right and 40 above it, at (260, 60). The class owns the list through its methods
    // pointer, and the database holds the class, so emptying the database in TearDown ends both.
    void SetUp() override
    {
        database().classes.reset();
        cls = new ClassDef(kEntityCode, "C");
        database().classes.addToEntity(cls);
        cls->setPosition(200, 100);
        cls->methods = std::make_unique<RoutineList>(cls, cls->name);
    }
    void TearDown() override { database().classes.reset(); }

    // Valid only while cls points to a live class with a list; a test that reloads the database or
    // replaces the class has to set cls first.
    RoutineList& list() { return *cls->methods; }
    // Because newRoutine answers the existing routine for a name already in the list, a second
    // call in the same test would set the data of the first routine again, not add another.
    RoutineRep* go()
    {
        RoutineRep* routine = list().newRoutine("go");
        routine->data.set(kSpeedData, nullptr);
        return routine;
    }
    // Joins the names in list order with commas, as in "go,go_1", so one comparison covers the
    // count, the order and the renaming.
    std::string names() const
    {
        std::string text;
        for (int i = 0; i < cls->methods->count(); ++i)
            text += (i ? "," : "") + std::string(cls->methods->at(i)->name);
        return text;
    }
    // Gives the exact bytes that save writes, which lets two states be compared without looking at
    // their fields.
    static std::string record(Root& object)
    {
        return written([&](FILE* f) { object.save(f); });
    }

    // Ids handed out in a test start at 700, so an id of 700 or more shows that it is newly given
    // and not read from a record. Setting next restarts the numbering at a chosen value.
    IdCounter ids{700};
    ClassDef* cls = nullptr;
};

TEST_F(RoutineTest, ClassRecordWithRoutinesReadsBackToTheSameBytes)
{
    RoutineRep* routine = go();
    routine->code.set("return DONE;\n", nullptr);
    routine->description.set("Drives on", nullptr);
    // The ids are given before the records are taken, since the id is part of the routine's bytes.
    database().classes.newIds();
    const std::string listRecord = record(list());
    const std::string routineRecord = record(*routine);
    // The length adds up from the 3 bytes of "go\n", the digits of the id and the 4 bytes of
    // "\t92\n"; with id 700 that makes 10 bytes.
    EXPECT_EQ(routineRecord.substr(0, 3 + std::to_string(routine->id).size() + 4),
              "go\n" + std::to_string(routine->id) + "\t92\n");
    // Position, number of routines and then the first routine's name follow each other in the
    // list's record.
    EXPECT_NE(listRecord.find(std::to_string(list().x) + "\t" + std::to_string(list().y) + "\n1\ngo\n"),
              std::string::npos)
        << listRecord;
    // The description is written without a line end of its own, so the flag 1 comes directly after
    // its last letter.
    const size_t flag = routineRecord.find("Drives on1\n");
    ASSERT_NE(flag, std::string::npos) << "the description, then the interface flag";
    EXPECT_NE(routineRecord.find("speed", flag), std::string::npos) << "the interface follows";

    // The first pass keeps everything in one stream, the second saves into a folder, where the
    // bytes to compare are in classes.db. The second pass starts from the classes the first one
    // loaded, so it also shows that loaded classes can be saved again.
    for (const char* folder : {"", "folder"}) {
        SCOPED_TRACE(*folder ? "Multiple Files" : "one file");
        TempDir dir;
        const char* into = *folder ? dir.path().c_str() : nullptr;
        FILE* file = std::tmpfile();
        database().classes.save(file, into);
        const std::string saved = *folder ? fileBytes(dir.file("classes.db")) : streamBytes(file);
        // Reading has to start at the beginning again, and C demands a repositioning between
        // writing and reading the same stream.
        std::rewind(file);
        database().classes.reset();
        ASSERT_EQ(database().classes.load(file, 490, into), 1);
        std::fclose(file);
        database().classes.resetAll();
        // The reset has removed the class cls pointed to; without this line list() would go
        // through a dangling pointer.
        cls = database().classes.sections[ClassList::kEntity][1];
        ASSERT_NE(cls->methods, nullptr);
        EXPECT_EQ(list().type, RoutineList::kType);
        EXPECT_EQ(list().current, nullptr);
        EXPECT_EQ(list().x, cls->x + 60);
        EXPECT_EQ(list().y, cls->y - 40);
        ASSERT_EQ(list().count(), 1);
        EXPECT_EQ(list().at(0)->list, &list());
        ASSERT_NE(list().at(0)->interface, nullptr);
        FILE* again = std::tmpfile();
        // In the folder pass this save replaces classes.db, which is why its earlier bytes were
        // put aside in saved.
        database().classes.save(again, into);
        EXPECT_EQ(*folder ? fileBytes(dir.file("classes.db")) : streamBytes(again), saved);
        std::fclose(again);
    }
}

TEST_F(RoutineTest, RecordsOfRoutinesWithoutParametersAndOfOldVersions)
{
    // The data has no annotated comment, so no parameter results and the interface stays null even
    // after saving.
    RoutineRep* plain = list().newRoutine("plain");
    plain->data.set("int count;\n", nullptr);
    const std::string bytes = record(*plain);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "0\n0\n") << "no description, no interface";
    EXPECT_EQ(plain->interface, nullptr);

    // Version 304: name, id and type, the old rate, code, data and the interface flag.
    FileOf old("old\n-1\t92\n1\t30.000000\n0\n12\nint count;\n\n0\n");
    RoutineRep read("", &list());
    ASSERT_EQ(read.load(old, 304), 1);
    EXPECT_STREQ(read.name, "old");
    EXPECT_STREQ(read.data.text, "int count;\n\n");
    EXPECT_EQ(read.description.text, nullptr);
    EXPECT_EQ(read.id, -1) << "the list that reads it gives it an id";
    const std::string idLine = "\n" + std::to_string(plain->id) + "\t" + std::to_string(RoutineRep::kType) + "\n";
    // Swaps the routine's id for -1 inside an otherwise valid list record, to show that the list
    // supplies the id the routine alone does not.
    FileOf inList(replacedOnce(record(list()), idLine, "\n-1\t" + std::to_string(RoutineRep::kType) + "\n"));
    RoutineList other(cls, "other");
    ASSERT_EQ(other.load(inList, 490), 1);
    ASSERT_EQ(other.count(), 1);
    EXPECT_GE(other.at(0)->id, 700) << "a routine read with id -1 gets a new id";
    // The same old record without its last line, the interface flag; the load has to answer 0 and
    // not take the missing flag for 0.
    FileOf cut("old\n-1\t92\n1\t30.000000\n0\n12\nint count;\n\n");
    RoutineRep broken("", &list());
    GuiLogCapture log;
    EXPECT_EQ(broken.load(cut, 304), 0);
}

TEST_F(RoutineTest, ACopiedClassHasRoutinesOfItsOwn)
{
    go();
    // clone answers a base type pointer, and the copy does not enter the database, so the test has
    // to own it.
    std::unique_ptr<ClassDef> copy(static_cast<ClassDef*>(cls->clone()));
    ASSERT_NE(copy->methods, nullptr);
    ASSERT_EQ(copy->methods->count(), 1);
    EXPECT_NE(copy->methods->at(0), list().at(0));
    // Both back pointers must lead into the copy; if they still led to the original, the copy
    // would depend on the life of another class.
    EXPECT_EQ(copy->methods->at(0)->list, copy->methods.get());
    EXPECT_EQ(copy->methods->owner, copy.get());
    // Removing the original first makes the two checks below prove that name and data were copied
    // and are not shared.
    list().removeRoutine("go");
    EXPECT_STREQ(copy->methods->at(0)->name, "go");
    EXPECT_STREQ(copy->methods->at(0)->data.text, kSpeedData);
}

TEST_F(RoutineTest, NewRoutinesTakeTheDefaultsAndFreeNames)
{
    RoutineRep* routine = list().newRoutine("go");
    EXPECT_EQ(routine->period, 30.0f);
    EXPECT_EQ(routine->cycleAt, 1);
    EXPECT_EQ(routine->interface, nullptr);
    EXPECT_EQ(routine->code.text, nullptr) << "the editors show the default texts";
    EXPECT_EQ(std::string(RoutineList::defaultDescription()), "No Description");
    EXPECT_NE(std::string(RoutineRep::defaultCode()).find("return AGAIN;"), std::string::npos);
    // Asking for a name already in the list gives the existing routine; names stay unique that
    // way.
    EXPECT_EQ(list().newRoutine("go"), routine);

    // A second list supplies a foreign routine of the same name. The scripted answer 0 declines
    // the replacement, so the import adds it under the first free name: go is taken in the first
    // pass, go and go_1 in the second.
    for (const char* expected : {"go_1", "go_2"}) {
        RoutineList other(cls, "other");
        other.newRoutine("go")->data.set(kSpeedData, nullptr);
        TempDir dir;
        Running running;
        MessageRecorder messages;
        messages.script({{0, 0}});
        ASSERT_EQ(other.exportRoutine(other.at(0), dir.file("go").c_str()), 1);
        ASSERT_EQ(list().importRoutine(dir.file("go.rtn").c_str()), 1);
        // Takes the text after the last comma, which is the routine just added at the end.
        EXPECT_EQ(names().substr(names().rfind(',') + 1), expected);
    }
    EXPECT_EQ(names(), "go,go_1,go_2");
}

TEST_F(RoutineTest, RemovingMovingAndSorting)
{
    // "C" and "c" stay two routines, so names are compared with regard to case.
    for (const char* name : {"b", "a", "C", "c"})
        list().newRoutine(name);
    // The current routine is the one removed next; the list must forget it, or current would point
    // to a routine that is gone.
    list().current = list().find("a");
    list().removeRoutine("a");
    EXPECT_EQ(list().current, nullptr);
    EXPECT_EQ(names(), "b,C,c");
    list().removeRoutine("none");
    list().moveUp(list().find("b"));
    EXPECT_EQ(names(), "b,C,c") << "the first stays first";
    list().moveUp(list().find("c"));
    EXPECT_EQ(names(), "b,c,C");
    list().moveDown(list().find("C"));
    EXPECT_EQ(names(), "b,c,C") << "the last stays last";
    list().moveDown(list().find("b"));
    EXPECT_EQ(names(), "c,b,C");
    // From c,b,C the order becomes C (67), b (98), c (99), by character code.
    list().sort();
    EXPECT_EQ(names(), "C,b,c") << "byte order: capitals first";
}

TEST_F(RoutineTest, TheIconSitsNextToTheClass)
{
    const SharedBitmap& icon = resourceBitmap("routine.bmp");
    ASSERT_TRUE(icon.loaded);
    // The icon's left edge lies at the list's x, while its y is the middle of the icon; its top is
    // therefore at 60 - half.
    const int half = icon.height / 2;
    EXPECT_EQ(list().x, 260);
    EXPECT_EQ(list().y, 60);

    for (int selected : {0, 1}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        list().select(0);
        list().select(selected);
        CanvasRecorder canvas;
        list().draw(&canvas, 1);
        auto bitmaps = canvas.callsOf("drawBitmap");
        // Selection adds four bitmaps after the icon itself, so index 4 below is the last of them.
        ASSERT_EQ(bitmaps.size(), selected ? 5u : 1u);
        EXPECT_EQ(bitmaps[0].args, (std::vector<int>{260, 60 - half}));
        EXPECT_EQ(bitmaps[0].text, icon.path);
        EXPECT_EQ(canvas.callsOf("moveTo")[0].args, (std::vector<int>{200, 100}));
        EXPECT_EQ(canvas.callsOf("lineTo")[0].args, (std::vector<int>{260, 60}));
        auto label = canvas.callsOf("textOut");
        ASSERT_EQ(label.size(), 1u);
        EXPECT_EQ(label[0].args, (std::vector<int>{247, 60 + half + 6}));
        EXPECT_EQ(label[0].text, "Routines");
        EXPECT_EQ(label[0].state.fontColor, selected ? 0xFF0000 : 0);
        EXPECT_EQ(label[0].state.brushColor, 0xB0FFFF);
        if (selected) {
            EXPECT_EQ(bitmaps[4].args, (std::vector<int>{252, 60 + half - 4}));
        }
    }
    EXPECT_EQ(list().placing, 0);

    // The borders themselves do not count: x must lie strictly between 260 and 260 + width, y
    // strictly between 60 - half and 65 + half. The lower limit goes beyond the icon.
    struct Hit {
        int x, y;
        bool hits;
    } hits[] = {{261, 60, true},       {260, 60, false},           {259 + icon.width, 60, true},
                {260 + icon.width, 60, false}, {261, 61 - half, true}, {261, 60 - half, false},
                {261, 64 + half, true},        {261, 65 + half, false}};
    for (const Hit& hit : hits) {
        SCOPED_TRACE(std::to_string(hit.x) + "," + std::to_string(hit.y));
        list().select(0);
        // The class starts out selected so that a real hit can be seen to take the selection from
        // it, and a miss to leave it alone.
        cls->select(1);
        EXPECT_EQ(list().pointedBy(hit.x, hit.y, 1118) != nullptr, hit.hits);
        EXPECT_EQ(list().selected, 0) << "mode 1118 only answers";
        EXPECT_EQ(list().pointedBy(hit.x, hit.y, 0) != nullptr, hit.hits);
        EXPECT_EQ(list().selected >= 1, hit.hits);
        EXPECT_EQ(cls->selected >= 1, !hit.hits);
    }
    list().select(0);
    // The rectangle must reach past the icon's bounds; moving its left edge from 259 to 260, or
    // its bottom from 66 + half to 65 + half, already loses the list.
    EXPECT_EQ(list().selectInRect(259, 59 - half, 261 + icon.width, 66 + half), 1);
    list().select(0);
    EXPECT_EQ(list().selectInRect(260, 59 - half, 261 + icon.width, 66 + half), 0);
    EXPECT_EQ(list().selectInRect(259, 59 - half, 261 + icon.width, 65 + half), 0);
    EXPECT_EQ(list().selected, 0);
}

// The exchange files of the routines, in a data folder of the test's own.
class RoutineExchangeTest : public RoutineTest {
protected:
    // The base version has to be called by hand, as the override replaces it; without it cls stays
    // null. The data folder is a member and so exists before this runs, which lets getDataDir()
    // lead into it.
    void SetUp() override
    {
        RoutineTest::SetUp();
        std::filesystem::create_directories(std::string(getDataDir()) + "/shared");
    }
    // A bare name such as "go" given to export or import ends up here with .rtn added.
    std::string shared(const char* name) const { return std::string(getDataDir()) + "/shared/" + name; }

    DataFolder data{{"routine.bmp"}};
    Running running;
    MessageRecorder messages;
};

TEST_F(RoutineExchangeTest, ExportWritesTheSharedFolderAndAsksBeforeReplacing)
{
    RoutineRep* routine = go();
    const std::string path = shared("go.rtn");
    ASSERT_EQ(list().exportRoutine(routine, "go"), 1);
    const std::string bytes = fileBytes(path);
    // The exchange file is one line with type and version, then exactly the record the routine
    // writes in its list.
    EXPECT_EQ(bytes, "92\t490\n" + record(*routine));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(list().exportRoutine(nullptr, "go"), 0);

    // Foreign content makes it visible whether the export touched the file after the answer 0.
    writeBytes(path, "kept");
    messages.script({{0, 0}});
    EXPECT_EQ(list().exportRoutine(routine, "go"), 0);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Overwrite existing file:  " + path + "?");
    EXPECT_EQ(fileBytes(path), "kept");

    setReadOnly(path.c_str());
    // Now the question is answered with 1, so the export gets as far as writing and fails there.
    messages.script({{1, 0}});
    GuiLogCapture log;
    EXPECT_EQ(list().exportRoutine(routine, "go"), 0) << "a failed write answers 0";
    EXPECT_EQ(fileBytes(path), "kept");
}

TEST_F(RoutineExchangeTest, ImportReplacesOrAddsTheRoutine)
{
    RoutineRep* routine = go();
    routine->code.set("return DONE;\n", nullptr);
    ASSERT_EQ(list().exportRoutine(routine, "go"), 1);
    // The routine in memory now differs from the file, so the code shows which of the two is left
    // after the import.
    routine->code.set("return AGAIN;\n", nullptr);

    messages.script({{1, 0}});
    ASSERT_EQ(list().importRoutine("go"), 1);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Replace current  go?");
    EXPECT_EQ(names(), "go");
    // Replacing fills the existing routine and does not exchange the object, so pointers to it
    // stay valid.
    EXPECT_EQ(list().at(0), routine);
    EXPECT_STREQ(routine->code.text, "return DONE;\n");
    EXPECT_EQ(routine->list, &list());

    messages.script({{0, 0}});
    ASSERT_EQ(list().importRoutine("go"), 1);
    EXPECT_EQ(names(), "go,go_1");
    EXPECT_EQ(list().at(1)->list, &list());
    EXPECT_NE(list().at(1)->id, list().at(0)->id);
}

// An import numbers the whole list anew: a routine written without an id takes none first.
TEST_F(RoutineExchangeTest, AnImportGivesTheSameIdsToARoutineWrittenWithAnIdOrWithout)
{
    RoutineRep* routine = go();
    ASSERT_EQ(list().exportRoutine(routine, "go"), 1);
    const std::string named = fileBytes(shared("go.rtn"));
    const std::string idLine = "\n" + std::to_string(routine->id) + "\t" + std::to_string(RoutineRep::kType) + "\n";
    std::string none = named;
    ASSERT_NE(none.find(idLine), std::string::npos);
    none.replace(none.find(idLine), idLine.size(), "\n-1\t" + std::to_string(RoutineRep::kType) + "\n");
    std::string records[2];
    for (int i = 0; i < 2; ++i) {
        // With no routine of that name left, the import has nothing to ask and needs no scripted
        // answer.
        list().removeRoutine("go");
        writeBytes(shared("go.rtn"), i == 0 ? named : none);
        // Both passes start counting at 900. If the routine with -1 took a number while being
        // read, the renumbering would begin one higher and the records would differ.
        ids.next = 900;
        ASSERT_EQ(list().importRoutine("go"), 1);
        records[i] = record(list());
    }
    EXPECT_EQ(records[1], records[0]);
}

TEST_F(RoutineExchangeTest, BrokenFilesChangeNothing)
{
    RoutineRep* routine = go();
    ASSERT_EQ(list().exportRoutine(routine, "go"), 1);
    const std::string good = fileBytes(shared("go.rtn"));
    const std::string body = good.substr(good.find('\n') + 1);
    const std::string before = record(list());
    GuiLogCapture log;
    // Names a token reads back otherwise: the interface would not know its own class.
    const std::string rest = body.substr(body.find('\n'));
    // In order: another type, a version one above the exported one, a cut record, an empty file
    // and two unusable names. The missing questions checked below show that a file is refused
    // before the user is asked anything.
    for (const std::string& bytes : {"91\t490\n" + body, "92\t491\n" + body, good.substr(0, good.size() - 10),
                                     std::string(), "92\t490\ng@o" + rest, "92\t490\n***" + rest}) {
        SCOPED_TRACE(bytes.substr(0, 8));
        writeBytes(shared("go.rtn"), bytes);
        EXPECT_EQ(list().importRoutine("go"), 0);
        EXPECT_EQ(record(list()), before);
    }
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(list().importRoutine("missing"), 0);
}

// The interface takes a routine for what its type says: a logic, knowledge or data model.
TEST_F(RoutineExchangeTest, ARoutineRecordOfAnotherTypeIsRefused)
{
    RoutineRep* routine = go();
    routine->rebuildInterface();
    ASSERT_EQ(list().exportRoutine(routine, "go"), 1);
    const std::string good = fileBytes(shared("go.rtn"));
    // The search starts after the header line, so the type changed below is the one in the
    // routine's record. The header keeps its 92, and the refusal must come from the record.
    const size_t typeAt = good.find("\t92\n", good.find('\n') + 1);
    ASSERT_NE(typeAt, std::string::npos);
    const std::string before = record(list());
    for (const char* type : {"1", "28", "18", "40", "0"}) {
        SCOPED_TRACE(type);
        // Every round starts from the good bytes, as the replaced types differ in length and would
        // shift the text.
        std::string bytes = good;
        bytes.replace(typeAt + 1, 2, type);
        writeBytes(shared("go.rtn"), bytes);
        GuiLogCapture log;
        EXPECT_EQ(list().importRoutine("go"), 0);
        EXPECT_NE(log.text().find("expected the type of a routine"), std::string::npos) << log.text();
        EXPECT_EQ(record(list()), before);
    }
}

} // namespace
