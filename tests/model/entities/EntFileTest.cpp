/*
 * Checks the text form of scenario entities: the record an entity saves and loads, the exchange
 * files for entities and for commands, and the templates. Most tests build an entity, save or
 * export it to bytes, sometimes edit those bytes, read them into another entity, and compare
 * fields or a second export with the first. A plain record needs load and then fixAfterLoad, since
 * members are linked by name in the second step, while imports and templates are single calls. The
 * fixture shares a temporary data folder, an id counter, a recorder for message boxes and one
 * scenario; tests where names or ids must not collide build a scenario of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "map/TextRep.h"
#include "model/behaviour/EntBhvtRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/entities/HTrackRep.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "../../database/DiagramKinds.h"
#include "../../database/TestSupport.h"
#include "EntityFixture.h"
#include "EntityRecordText.h"

namespace {

// Pi divided by 180, in float like the headings it is compared with: 90 * kDegree is about 1.5708.
constexpr float kDegree = 0.017453292519943295f;

// The list's add writes into its arguments.
void addEvent(EventList& events, const char* name, const char* text)
{
    // A string literal must not be written to, so each text is first copied into a std::string,
    // whose data() gives a writable, null-terminated buffer. Both buffers end with this function.
    std::string nameBuffer = name;
    std::string textBuffer = text;
    events.add(nameBuffer.data(), textBuffer.data());
}

} // namespace

// Fixture for the tests here. It gives them an empty data folder with its "shared" subfolder and
// the helpers that fill, read, alter and export entities.
class EntFileTest : public EntityTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and, in TearDown, taken down last, so the steps in
        // between run while it is in place.
        EntityTest::SetUp();
        freeGlobalStrings();
        // An export or import given a bare name such as "x" works on "shared/x.ent" below the data
        // folder, so this folder has to exist before a test exports by name.
        std::filesystem::create_directories(data.file("shared"));
    }
    void TearDown() override
    {
        // Freed before the base fixture goes, the reverse of the order in SetUp, so that a test's
        // global strings do not stay for the next one.
        freeGlobalStrings();
        EntityTest::TearDown();
    }

    // A record read into a fresh entity and fixed; false when it did not read.
    bool read(EntRep& entity, const std::string& bytes, int version)
    {
        FileOf file(bytes);
        // A failed load ends here without fixAfterLoad, so links are not resolved on a half-read
        // entity. Tests that look at the state before the links are resolved call load themselves.
        if (!entity.load(file, version))
            return false;
        entity.fixAfterLoad();
        return true;
    }

    // Gives the entity a value in many of its saved parts, picked to differ from one another
    // (scale 1.5 for the icon, 2 and 3 for the two models), so that a field that is lost or
    // swapped shows in the bytes.
    void fill(EntRep& entity)
    {
        addEvent(entity.events, "Hit", "hit();");
        // A named string, because set is handed a pointer to writable characters, which a literal
        // cannot give.
        std::string fact = "Alive";
        entity.facts.set(fact.data(), 0, 0, 1);
        entity.orders.set("Go", "Move", 1, 0, "1", "go on", 1, 0);
        entity.code1.set("int a = 1;", nullptr);
        entity.code2.set("a = 2;", nullptr);
        entity.display.code3d.set("draw3d();", nullptr);
        entity.display.codeMap.set("drawMap();", nullptr);
        entity.setIcon("a.png", 0);
        entity.bmpScale = 1.5f;
        EntRep::setModelFile(&entity.sim3d, "tank.osg", 2.0f);
        EntRep::setModelFile(&entity.gui3d, "tank.3ds", 3.0f);
        entity.sim3d.offsetX = 1.0f;
        entity.gui3d.offsetZ = 2.0f;
        entity.className.set("Tank");
        entity.profile.set("Heavy");
        entity.catalogKey.set("T72");
        entity.track = new HTrackRep;
    }

    // The exchange file of those bytes written with the record of that name and id of
    // another kind.
    void writeOfKind(const std::string& path, const std::string& bytes, const char* name, int entityId,
                     const char* kind)
    {
        // The search text takes in the newline before the name, the id and the tab, so that a mere
        // mention of the name in a member list does not match. For "Unit" with id 1 the line "1",
        // tab, "14" below the name becomes "1", tab, "63" when kind is "63".
        const std::string head = "\n" + std::string(name) + "\n" + std::to_string(entityId) + "\t";
        const std::string entityLine = head + "14\n";
        const size_t at = bytes.find(entityLine);
        // A fatal assertion returns from this helper, not from the test that called it, and it
        // needs a function that returns void. The file is then left unwritten.
        ASSERT_NE(at, std::string::npos);
        writeBytes(path, bytes.substr(0, at) + head + kind + "\n" + bytes.substr(at + entityLine.size()));
    }

    // A new entity "Fresh" of the scenario, to import into.
    EntRep* freshEntity()
    {
        // Type 14 is the kind that an entity's record carries. The entity enters the scenario
        // before the import, so it already counts in scenario.entities when a test notes the
        // number of entities.
        auto* target = new EntRep(&scenario, 14);
        target->copyName("Fresh", 0);
        scenario.addEntity(target, 1);
        return target;
    }

    // Feeding its own output back in gives a second export, which a test compares byte for byte
    // with the first to show that the text has settled.
    std::string readAndExported(const std::string& from, const std::string& as);

    // Declared before dataDir, whose initializer takes this folder's path: members are built in
    // the order of their declaration.
    TempDir data;
    EnvironmentValue dataDir{"BRINDLEX_DATA", data.path().c_str()};
    // Where new ids come from in these tests. A test that compares exports sets next to a fixed
    // value first, since ids are part of the bytes.
    IdCounter ids;
    MessageRecorder messages;
    // Declared last and therefore destroyed first, while the id counter, the message recorder and
    // the data folder still exist.
    ScnRep scenario;
};

// ---------------------------------------------------------------------------------------
// The record

TEST_F(EntFileTest, AUnitWithEverythingSavesAndLoadsToTheSameBytes)
{
    EntRep* unit = addEntity(scenario, "Unit", 1);
    addEntity(scenario, "M1", 2, 30, 40);
    addEntity(scenario, "M2", 3, -10, 0);
    unit->makeUnit(1);
    unit->joinUnit(scenario.findEntity("M1"));
    unit->joinUnit(scenario.findEntity("M2"));
    fill(*unit);
    // Taken before detachMembers, because the saved record lists the unit's members and detaching
    // them empties that list.
    const std::string first = written([&](FILE* f) { unit->save(f); });
    // A member belongs to one unit: the read takes them free.
    unit->detachMembers();

    // Built with the scenario, since fixAfterLoad has to look up "M1" and "M2" there by the names
    // in the record.
    auto* again = new EntRep(&scenario, 14);
    ASSERT_TRUE(read(*again, first, kFormatVersion));
    // Equal bytes prove that what is written survives the trip. A field that save leaves out would
    // pass this comparison, so some fields are also checked by value below.
    EXPECT_EQ(written([&](FILE* f) { again->save(f); }), first);
    EXPECT_EQ(again->members.nbElem(), 2);
    EXPECT_FLOAT_EQ(again->bmpScale, 1.5f);
    ASSERT_NE(again->track, nullptr);
    EXPECT_STREQ(again->className, "Tank");
    EXPECT_STREQ(again->sim3d.file, "tank.osg");
    EXPECT_FLOAT_EQ(again->gui3d.scale, 3.0f);
    // The entity was built outside the scenario's list; it joins it only after the comparisons, so
    // the load runs while "Unit" names one listed entity.
    scenario.entities.addElem(again, MULTIPLE);
}

// Until fixAfterLoad finds the members, a unit saves their names as it read them.
TEST_F(EntFileTest, AUnitSavesTheMemberNamesItReadBeforeTheyResolve)
{
    // The longest name that fits a name buffer: one place of kNameSize is kept for the terminating
    // zero.
    const std::string longest(Root::kNameSize - 1, 'L');
    // The rows cover no member, a single one, and a mix of lengths in an order that is not
    // alphabetical, so sorting or cutting the names would show.
    const std::vector<std::vector<std::string>> rows = {
        {},
        {"A"},
        {"Scout", "A_member_named_past_any_short_text", longest, "B"},
    };
    for (const std::vector<std::string>& names : rows) {
        // A scenario for each row lets every row use the name "Unit" and ids from 1 again without
        // meeting those of the row before.
        ScnRep own;
        EntRep* unit = addEntity(own, "Unit", 1);
        unit->makeUnit(1);
        int memberId = 2;
        for (const std::string& name : names)
            unit->joinUnit(addEntity(own, name.c_str(), memberId++));
        const std::string first = written([&](FILE* f) { unit->save(f); });

        // Built without a scenario and loaded without fixAfterLoad, so no member can be found:
        // save has just memberNames to write from.
        EntRep again;
        FileOf file(first);
        ASSERT_EQ(again.load(file, kFormatVersion), 1) << names.size();
        EXPECT_EQ(again.memberNames, names);
        EXPECT_EQ(written([&](FILE* f) { again.save(f); }), first) << names.size();
    }
}

// A saved behaviour refers to its definition, its entity and its group. The test checks that
// reading turns these back into pointers to the right objects, not to copies.
TEST_F(EntFileTest, BehavioursComeBackLinkedToTheirDefinitionsAndGroups)
{
    auto* patrol = new LogkRep("Patrol");
    // The definition has to be in the database while the record is read, as the loaded behaviour
    // must end up pointing at this very object.
    database().logics.members.add(patrol);
    EntRep entity;
    entity.copyName("E1", 0);
    entity.id = 3;
    BhvRep* attached = entity.addLogic(patrol, 0, 0, 0);
    auto* group = new EntLogkRep(&entity);
    group->setName("Grp");
    group->id = ids.next++;
    // groupSelected works on the current selection, so the behaviour is selected first; that is
    // how it comes to lie in "Grp".
    attached->select(1);
    entity.groupSelected(group);
    const std::string bytes = written([&](FILE* f) { entity.save(f); });

    EntRep again;
    ASSERT_TRUE(read(again, bytes, kFormatVersion));
    // The group and the behaviour inside it both stand in the entity's list, hence two elements
    // and not one.
    ASSERT_EQ(again.logics.nbElem(), 2);
    auto* logic = static_cast<BhvRep*>(again.logics.find(kAnyType, "Patrol"));
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->definition, patrol);
    EXPECT_EQ(logic->entity, &again);
    // The parent must be the group of the new entity. A pointer to the first entity's "Grp" would
    // have the same name but fail this comparison of addresses.
    EXPECT_EQ(logic->parentGroup, again.logics.find(kAnyType, "Grp"));
    EXPECT_NE(logic->getPoint(kEntryPoint), nullptr);
    EXPECT_EQ(written([&](FILE* f) { again.save(f); }), bytes);
    database().logics.members.remove(patrol, MDELETE);
}

TEST_F(EntFileTest, AnIconWithoutScaleTakesOne)
{
    EntRep entity;
    entity.setIcon("a.png", 0);
    entity.bmpScale = 0.0f;
    EntRep again;
    ASSERT_TRUE(read(again, written([&](FILE* f) { entity.save(f); }), kFormatVersion));
    EXPECT_FLOAT_EQ(again.bmpScale, 1.0f);
}

TEST_F(EntFileTest, WhatIsNullWritesItsStandInAndReadsBackAsNull)
{
    EntRep entity;
    entity.copyName("Bare", 0);
    entity.id = 7;
    const std::string bytes = written([&](FILE* f) { entity.save(f); });
    EXPECT_NE(bytes.find("\nEntity\n"), std::string::npos);
    // The byte after NULL is not ASCII, so it is written as a hex escape; the backslash of the
    // newline that follows ends the escape.
    EXPECT_NE(bytes.find("\nNULL\xAC\n"), std::string::npos);
    EXPECT_NE(bytes.find("\n***\ndefault\n"), std::string::npos);
    EntRep again;
    ASSERT_TRUE(read(again, bytes, kFormatVersion));
    EXPECT_EQ(again.bmpFile, nullptr);
    EXPECT_EQ(again.bmpImage, nullptr);
    EXPECT_EQ(again.sim3d.file, nullptr);
}

// ---------------------------------------------------------------------------------------
// Version gates

TEST_F(EntFileTest, TheCoreTakesDegreesBeforeVersion26)
{
    EntRep v25;
    FileOf old(baseRecord(25, "E") + "1\t2\t3\t90\n");
    // The qualified call runs the base class's load alone, so the text can stop after the position
    // line and needs none of the lines that EntRep::load reads after it.
    ASSERT_TRUE(v25.EntScnRep::load(old, 25));
    EXPECT_FLOAT_EQ(v25.rec->heading(), 90 * kDegree);
    // The older line has four numbers and no speed, so the speed keeps its starting value of 0.
    EXPECT_EQ(v25.rec->speed(), 0.0f);

    EntRep v26;
    FileOf newer(baseRecord(26, "E") + "1\t2\t3\t1.5\t7\n");
    // From version 26 the fourth number is already in radians and is kept as it stands, 1.5, and a
    // fifth number gives the speed.
    ASSERT_TRUE(v26.EntScnRep::load(newer, 26));
    EXPECT_FLOAT_EQ(v26.rec->heading(), 1.5f);
    EXPECT_FLOAT_EQ(v26.rec->speed(), 7.0f);
    EXPECT_DOUBLE_EQ(v26.rec->y(), 2.0);
}

// Through EntRep::load the same old heading of 90 stays 90, unlike in the core's own load just
// above. The fifth number of the line, 4, arrives as legacyFlag, and the 9 that ends the next line
// as the colour.
TEST_F(EntFileTest, TheEntityRecordBefore26ReadsItsOwnLineUnconverted)
{
    EntRep entity;
    const std::string record = baseRecord(25, "E") + "1\t2\t3\t90\t4\t0\n" + "1\t1\t9\n" + "0\n" + block("")
                               + block("") + block("") + block("") + "0\n0\n0\n0\n";
    ASSERT_TRUE(read(entity, record, 25));
    EXPECT_FLOAT_EQ(entity.rec->heading(), 90.0f);
    EXPECT_EQ(entity.legacyFlag, 4);
    EXPECT_EQ(entity.rec->enabled(), 0);
    EXPECT_EQ(entity.rec->color(), 9);
}

// The versions come in pairs on either side of a gate: the class name appears at 41, the command
// list at 50 and the icon at 80. A gate set one version off reads a line too many or too few,
// which shifts what follows it.
TEST_F(EntFileTest, EachGateReadsTheLinesOfItsVersion)
{
    struct Case {
        int version;
        const char* className;  // null: the field stays null
        int orders;             // whether the command list is read (a count line)
        const char* icon;
    };
    for (const Case& c : std::vector<Case>{{40, nullptr, 0, nullptr}, {41, "Tank", 0, nullptr},
                                           {49, "Tank", 0, nullptr}, {50, "Tank", 1, nullptr},
                                           {79, "Tank", 1, nullptr}, {80, "Tank", 1, "a.png"}}) {
        EntRep entity;
        HandRecord record{c.version};
        ASSERT_TRUE(read(entity, record.text(), c.version)) << c.version;
        // Null becomes the text "(null)" on both sides, so a field that should have stayed null
        // matches null alone and a failure prints readably.
        EXPECT_STREQ(entity.className ? entity.className : "(null)", c.className ? c.className : "(null)") << c.version;
        EXPECT_STREQ(entity.bmpFile ? entity.bmpFile : "(null)", c.icon ? c.icon : "(null)") << c.version;
    }
}

// In version 213 the display line carries a seventh number, the colour. The 255 there must reach
// rec->color().
TEST_F(EntFileTest, TheColourComesFromTheDisplayLineBefore214)
{
    EntRep entity;
    HandRecord record{213};
    record.display = "1\t0\t1\t0\t1.000000\t0\t255\n";
    ASSERT_TRUE(read(entity, record.text(), 213));
    EXPECT_EQ(entity.rec->color(), 255);
    EXPECT_EQ(entity.showHeading, 0);
}

// Versions 142, 485 and 486 stand for three layouts of the model lines: type and scale with a
// file, an offset in z alone, and offsets on three axes.
TEST_F(EntFileTest, The3dModelLinesOfTheirVersions)
{
    EntRep v142;
    HandRecord only{142};
    only.sim3d = "2\t1.5\n";
    ASSERT_TRUE(read(v142, only.text(), 142));
    EXPECT_EQ(v142.sim3d.type, 2);
    EXPECT_FLOAT_EQ(v142.sim3d.scale, 1.5f);
    EXPECT_STREQ(v142.sim3d.file, "m.osg");

    EntRep v485;
    ASSERT_TRUE(read(v485, HandRecord{485}.text(), 485));
    EXPECT_FLOAT_EQ(v485.sim3d.offsetZ, 3.0f);
    // The line of version 485 has no x offset, so offsetX stays 0, while the z offset 3 and the
    // roll 30 must not slip into each other's place. From 486 the offsets 1, 2 and 3 arrive in x,
    // y and z.
    EXPECT_FLOAT_EQ(v485.sim3d.offsetX, 0.0f);
    EXPECT_FLOAT_EQ(v485.sim3d.roll, 30.0f);
    EXPECT_FLOAT_EQ(v485.gui3d.offsetZ, 3.0f);

    EntRep v486;
    ASSERT_TRUE(read(v486, HandRecord{486}.text(), 486));
    EXPECT_FLOAT_EQ(v486.sim3d.offsetX, 1.0f);
    EXPECT_FLOAT_EQ(v486.sim3d.offsetY, 2.0f);
    EXPECT_FLOAT_EQ(v486.gui3d.offsetZ, 3.0f);
}

// The same source text is read with both versions. At 349 the call qxOsg::sim2osg(0, 0, ...)
// becomes osg::Vec3f(0,0,...) with its last argument kept; at 350 the text must come through
// untouched, since the name is then taken as meant.
TEST_F(EntFileTest, TheOldPositionCallIsReplacedBefore350)
{
    for (int version : {349, 350}) {
        EntRep entity;
        HandRecord record{version};
        record.code1 = "p = qxOsg::sim2osg(0, 0, db->sim_3d.dt_offz);";
        ASSERT_TRUE(read(entity, record.text(), version));
        EXPECT_STREQ(entity.code1.text, version == 349 ? "p = osg::Vec3f(0,0,db->sim_3d.dt_offz);"
                                                       : "p = qxOsg::sim2osg(0, 0, db->sim_3d.dt_offz);");
    }
}

TEST_F(EntFileTest, AVersion470RecordDropsItsTreeKnowledge)
{
    // The tree knowledge is saved once by the real writer, and its text is then pasted into a
    // record written by hand, so the reader meets genuine records to skip.
    EntRep tree(nullptr, 14);
    EntBhvtRep attached(&tree);
    attached.setName("Old");
    attached.id = 77;
    const std::string saved = written([&](FILE* f) { attached.save(f); });
    TextRep label(0, 0);
    label.setName("Note");
    const std::string labelRecord = written([&](FILE* f) { label.save(f); });
    const std::string labels = "2\n" + labelRecord + labelRecord;
    // What the record drops takes no id: the next id is the one a record without it leaves.
    int next[2] = {};
    // The first pass reads a record with two empty counts, the second one with two trees and two
    // labels. Apart from that the records are the same, so a difference in the next id can come
    // only from what was dropped.
    for (int trees = 0; trees < 2; ++trees) {
        int ids = 100;
        // Both passes count from 100, on a local counter that hides the fixture's ids; without the
        // same start the two next ids could not be compared.
        const IdCounterScope counter(&ids);
        HandRecord record{470};
        record.retired = trees ? "2\n" + saved + saved + labels : "0\n0\n";
        EntRep entity;
        // The extra line is a marker: if loadString then returns "Next", the load consumed exactly
        // the record, with nothing of the dropped parts left over.
        FileOf old(record.text() + "Next\n");
        ASSERT_TRUE(entity.load(old, 470)) << trees;
        EXPECT_EQ(entity.knowledge.nbElem(), 0);
        EXPECT_STREQ(loadString(old), "Next");
        // Must be asked for inside the loop, while this pass's counter is still in force.
        next[trees] = newUniqueId();
    }
    EXPECT_EQ(next[1], next[0]);

    EntRep current;
    FileOf file(HandRecord{490}.text() + "Next\n");
    ASSERT_TRUE(current.load(file, 490));
    EXPECT_STREQ(loadString(file), "Next");
}

// Each broken record must make load return 0 and leave a log entry that says where reading
// stopped.
TEST_F(EntFileTest, BrokenRecordsStopWithThePlace)
{
    const std::string whole = HandRecord{490}.text();
    struct Case {
        const char* what;
        std::string bytes;
    };
    HandRecord negative{490};
    negative.logics = "-1\n";
    // The cases are a record cut in half, counts that announce a label or a plan that does not
    // follow, 99999 members where one name is left, and a negative count. For the label, the last
    // six bytes are replaced by three counts, the first of them 1.
    for (const Case& c : std::vector<Case>{{"truncated", whole.substr(0, whole.size() / 2)},
                                           {"a label", whole.substr(0, whole.size() - 6) + "1\n0\n0\n"},
                                           {"a plan", baseRecord(490, "E") + "1\t2\t3\t0\t0\n0\t0\t0\t0\n1\t1\t0\t1\n"
                                                          "0\t0\t0\t0\n0\n0\n1\n"},
                                           {"members beyond the file", baseRecord(490, "E") + "1\t2\t3\t0\t0\n0\t0\t0\t0\n"
                                                                           "1\t1\t0\t1\n1\t0\t0\t0\n99999\nA\n"},
                                           {"negative logics", negative.text()}}) {
        GuiLogCapture log;
        EntRep entity;
        FileOf file(c.bytes);
        EXPECT_EQ(entity.load(file, kFormatVersion), 0) << c.what;
        // The bytes come from an open stream and not from a named file, so the log gives
        // "<stream>" in the place of a path.
        EXPECT_NE(log.text().find("<stream>"), std::string::npos) << c.what << ": " << log.text();
    }
}

// ---------------------------------------------------------------------------------------
// Entity and command files

TEST_F(EntFileTest, FileNamesFollowThePath)
{
    EntRep entity;
    entity.copyName("E1", 0);
    entity.id = 3;
    std::filesystem::create_directories(data.file("d"));
    ASSERT_EQ(entity.exportFile(data.file("d/x.foo").c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(data.file("d/x.ent")));
    // The export does not create folders; it fails instead.
    EXPECT_EQ(entity.exportFile(data.file("missing/x").c_str()), 0) << "a folder that is not there";
    ASSERT_EQ(entity.exportFile("x"), 1);
    // The first line holds the file's kind and the format version, parted by a tab: 14 for an
    // entity, and 68 for the command file below. Seven characters take in the line with its
    // newline.
    EXPECT_EQ(fileBytes(data.file("shared/x.ent")).substr(0, 7), "14\t490\n");
    ASSERT_EQ(entity.exportCommands("x"), 1);
    EXPECT_EQ(fileBytes(data.file("shared/x.ecmd")).substr(0, 7), "68\t490\n");
}

TEST_F(EntFileTest, AnExistingFileIsReplacedOnlyOnYes)
{
    EntRep entity;
    entity.copyName("E1", 0);
    entity.id = 3;
    writeBytes(data.file("shared/x.ent"), "old");
    writeBytes(data.file("shared/x.ecmd"), "old");
    // Two scripted answers, one for each export's question; 0 means no, and the export then
    // returns 0 with the old file intact.
    messages.script({{0, 0}, {0, 0}});
    EXPECT_EQ(entity.exportFile("x"), 0);
    EXPECT_EQ(entity.exportCommands("x"), 0);
    EXPECT_EQ(fileBytes(data.file("shared/x.ent")), "old");
    EXPECT_EQ(fileBytes(data.file("shared/x.ecmd")), "old");
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].title, "");
    EXPECT_EQ(messages.messages[0].text, "Overwrite existing file:  " + data.file("shared/x.ent") + "?");
    EXPECT_EQ(messages.messages[1].title, "Warning");
    // The doubled backslash is part of the expected text: the message holds a backslash and an n,
    // not a line break.
    EXPECT_EQ(messages.messages[1].text, "Replace current File:\\n " + data.file("shared/x.ecmd") + "?");
    // A script of its own for the yes. Once it is given, the file begins with the entity header in
    // place of "old".
    messages.script({{1, 0}});
    EXPECT_EQ(entity.exportFile("x"), 1);
    EXPECT_EQ(fileBytes(data.file("shared/x.ent")).substr(0, 7), "14\t490\n");
}

TEST_F(EntFileTest, CommandsCarryTheirEventsAndReplaceOrdersOfTheirName)
{
    EntRep source;
    source.copyName("S", 0);
    source.orders.set("Go", "", 1, 0, "fast", "", 1, 0);
    source.orders.set("Stop", "", 1, 0, "", "", 1, 0);
    addEvent(source.events, "Go", "go();");
    ASSERT_EQ(source.exportCommands("cmd"), 1);
    const std::string bytes = fileBytes(data.file("shared/cmd.ecmd"));
    // Orders are written before the events that belong to them, so even the last order, "Stop",
    // comes ahead of the event text of "Go". The import relies on this to know an event's order
    // when it meets the event.
    EXPECT_LT(bytes.find("Stop"), bytes.find("go();"));

    EntRep target;
    target.orders.set("Go", "", 1, 0, "slow", "", 1, 0);
    addEvent(target.events, "Go", "old();");
    ASSERT_EQ(target.importCommands("cmd"), 1);
    // "Go" is in both entities and is replaced, "Stop" is new and is added: two orders, not three.
    ASSERT_EQ(target.orders.count(), 2);
    EXPECT_STREQ(target.orders.find("Go")->data, "fast");
    // The event's text is replaced together with its order, so the new "Go" does not run the old
    // code.
    EXPECT_STREQ(target.events.find(std::string("Go").data())->text, "go();");
}

TEST_F(EntFileTest, AnOrderReplacedFromAnotherGroupIsSortedIntoItsGroup)
{
    // Lists the orders as "group:name," in their stored order, so one comparison covers both the
    // groups and the sorting. A null group is written as an empty text.
    auto groupsOf = [](const EntRep& entity) {
        std::string groups;
        for (const OrderRep* order : entity.orders.items)
            groups += std::string(order->group ? order->group : "") + ":" + order->name + ",";
        return groups;
    };
    EntRep source;
    source.copyName("S", 0);
    source.orders.set("Go", "C", 1, 0, "", "", 1, 0);
    ASSERT_EQ(source.exportCommands("cmd"), 1);
    EntRep target;
    target.orders.set("Go", "A", 1, 0, "", "", 1, 0);
    target.orders.set("Stop", "B", 1, 0, "", "", 1, 0);
    ASSERT_EQ(groupsOf(target), "A:Go,B:Stop,");
    ASSERT_EQ(target.importCommands("cmd"), 1);
    // "Go" moves from group A to C and so must pass behind "Stop" of group B. Replaced where it
    // stood, it would give "C:Go,B:Stop,".
    EXPECT_EQ(groupsOf(target), "B:Stop,C:Go,");
    // Written and read again, the orders come back in the same order.
    ASSERT_EQ(target.exportCommands("back"), 1);
    EntRep again;
    ASSERT_EQ(again.importCommands("back"), 1);
    EXPECT_EQ(groupsOf(again), groupsOf(target));
}

TEST_F(EntFileTest, CommandsTakeOnlyEventsThatFollowAnOrderOfTheirName)
{
    EntRep source;
    source.copyName("S", 0);
    source.orders.set("Go home", "", 1, 0, "", "", 1, 0);
    addEvent(source.events, "Go home", "home();");
    ASSERT_EQ(source.exportCommands("cmd"), 1);
    const std::string bytes = fileBytes(data.file("shared/cmd.ecmd"));
    // A space in a name is written as an underscore, so "Go home" appears as "Go_home", and that
    // is the name its event has after the import.
    ASSERT_NE(bytes.find("Go_home"), std::string::npos);

    EntRep target;
    ASSERT_EQ(target.importCommands("cmd"), 1);
    ASSERT_NE(target.events.find(std::string("Go_home").data()), nullptr);
    EXPECT_STREQ(target.events.find(std::string("Go_home").data())->text, "home();");

    // The same file with the event renamed: an event the export would never write again.
    std::string stray = bytes;
    // The new name also has seven characters, so the rest of the file stays where it was. One
    // occurrence is changed, which leaves an event that no longer follows an order of its name.
    stray.replace(stray.find("Go_home"), 7, "Gone_by");
    writeBytes(data.file("shared/stray.ecmd"), stray);
    EntRep kept;
    kept.orders.set("Stop", "", 1, 0, "", "", 1, 0);
    // The whole file is refused, not just the stray event: the entity keeps its own "Stop" and
    // gains neither orders nor events.
    EXPECT_EQ(kept.importCommands("stray"), 0);
    EXPECT_EQ(kept.orders.count(), 1);
    EXPECT_EQ(kept.events.count(), 0);
}

TEST_F(EntFileTest, EachImportRefusesTheOtherKindOfFile)
{
    EntRep entity;
    entity.copyName("E1", 0);
    entity.orders.set("Go", "", 1, 0, "", "", 1, 0);
    ASSERT_EQ(entity.exportCommands("same"), 1);
    ASSERT_EQ(entity.exportFile("same"), 1);
    // The two files swap extensions. Each import now finds a file with the ending it looks for,
    // but with the other kind, 14 or 68, in its first line, so the content has to decide and not
    // the name.
    std::filesystem::rename(data.file("shared/same.ecmd"), data.file("shared/other.ent"));
    std::filesystem::rename(data.file("shared/same.ent"), data.file("shared/other.ecmd"));
    EntRep target;
    target.copyName("T", 0);
    target.code1.set("keep();", nullptr);
    EXPECT_EQ(target.importFile("other"), 0);
    EXPECT_EQ(target.importCommands("other"), 0);
    // The refusal has to come before anything is taken over from the file: code and orders are as
    // they were.
    EXPECT_STREQ(target.code1.text, "keep();");
    EXPECT_EQ(target.orders.count(), 0);
}

TEST_F(EntFileTest, ATruncatedImportLeavesTheEntity)
{
    EntRep source;
    source.copyName("S", 0);
    source.code1.set("new();", nullptr);
    ASSERT_EQ(source.exportFile("cut"), 1);
    const std::string bytes = fileBytes(data.file("shared/cut.ent"));
    // Cutting just the last 20 bytes lets the reader get far into the record before it fails. An
    // import that wrote straight into the target would by then have changed it.
    writeBytes(data.file("shared/cut.ent"), bytes.substr(0, bytes.size() - 20));

    EntRep target;
    target.copyName("T", 0);
    target.code1.set("keep();", nullptr);
    auto* logic = new EntLogkRep(&target);
    target.logics.add(logic);
    EXPECT_EQ(target.importFile("cut"), 0);
    EXPECT_STREQ(target.code1.text, "keep();");
    ASSERT_EQ(target.logics.nbElem(), 1);
    // Compares the pointer, so the behaviour must be the same object and not one that was rebuilt.
    EXPECT_EQ(target.logics[0], logic);
}

TEST_F(EntFileTest, AUnitComesBackWithItsMembersUnderFreeNames)
{
    EntRep* unit = addEntity(scenario, "Unit", 1);
    EntRep* m1 = addEntity(scenario, "M1", 2, 30, 40);
    EntRep* m2 = addEntity(scenario, "M2", 3, -10, 0);
    unit->makeUnit(1);
    unit->joinUnit(m1);
    unit->joinUnit(m2);
    // Set to a value the import must not bring back: imported members get their boxes laid out
    // anew.
    m2->boxY = 400;
    ASSERT_EQ(unit->exportFile("unit"), 1);

    auto* target = new EntRep(&scenario, 14);
    target->copyName("Fresh", 0);
    scenario.addEntity(target, 1);
    ASSERT_EQ(target->importFile("unit"), 1);
    // The exported unit is still in the scenario, so its name is taken and the import has to
    // choose another; the same goes for "M1" and "M2".
    EXPECT_STRNE(target->name, "Unit");
    ASSERT_EQ(target->members.nbElem(), 2);
    struct Expected {
        double x, y;
        int boxY;
    };
    // Positions are those of the exported members. Boxes start at 100 and go down by 50 for each
    // member, so the second stands at 150 and not at the 400 set above.
    const Expected expected[] = {{30, 40, 100}, {-10, 0, 150}};
    for (int i = 0; i < 2; ++i) {
        auto* member = static_cast<EntRep*>(target->members[i]);
        EXPECT_NE(member, m1);
        EXPECT_NE(member, m2);
        EXPECT_STRNE(member->name, "M1");
        EXPECT_STRNE(member->name, "M2");
        // The scenario must find this very member by its new name, which fails if two entities
        // share a name.
        EXPECT_EQ(scenario.findEntity(member->name), member);
        // The place is rebuilt from a distance and a bearing that the file holds with six
        // decimals, so it agrees closely but not exactly.
        EXPECT_NEAR(member->rec->x(), expected[i].x, 0.001) << i;
        EXPECT_NEAR(member->rec->y(), expected[i].y, 0.001) << i;
        EXPECT_EQ(member->boxX, 100);
        EXPECT_EQ(member->boxY, expected[i].boxY);
        EXPECT_EQ(member->unit, target);
    }
}

// A unit of a file holds the members the file carries: a name its record lists beyond them
// does not take the scenario's entity of that name, which a write would carry as a copy.
TEST_F(EntFileTest, AUnitHoldsOnlyTheMembersItsFileCarries)
{
    EntRep* unit = addEntity(scenario, "Unit", 1);
    unit->makeUnit(1);
    unit->joinUnit(addEntity(scenario, "M1", 2));
    EntRep* bystander = addEntity(scenario, "Bystander", 3);
    ASSERT_EQ(unit->exportFile("listed"), 1);
    const std::string path = data.file("shared/listed.ent");
    std::string bytes = fileBytes(path);
    const size_t names = bytes.find("\n1\nM1\n");
    ASSERT_NE(names, std::string::npos);
    // The count goes from 1 to 2 along with the added name; otherwise "Bystander" would be read as
    // the next line of the record. The six characters replaced are the count, the name and the
    // newlines around them.
    bytes.replace(names, 6, "\n2\nM1\nBystander\n");
    writeBytes(path, bytes);

    EntRep* target = freshEntity();
    ASSERT_EQ(target->importFile("listed"), 1);
    ASSERT_EQ(target->members.nbElem(), 1);
    EXPECT_NE(target->members[0], bystander);
    EXPECT_EQ(bystander->unit, nullptr);
}

// The entity's own orders give way to the file's: none is kept twice or left from before.
TEST_F(EntFileTest, AnImportReplacesTheOrdersTheEntityHad)
{
    EntRep source;
    source.copyName("S", 0);
    source.orders.set("Go", "", 1, 0, "fast", "", 1, 0);
    ASSERT_EQ(source.exportFile("orders"), 1);
    EntRep target;
    target.copyName("T", 0);
    target.orders.set("Go", "", 1, 0, "slow", "", 1, 0);
    target.orders.set("Halt", "", 1, 0, "", "", 1, 0);
    ASSERT_EQ(target.importFile("orders"), 1);
    // "Halt" is gone too, although the file does not mention it: the list is replaced as a whole,
    // unlike importCommands, which keeps orders the file does not name.
    ASSERT_EQ(target.orders.count(), 1);
    EXPECT_STREQ(target.orders.find("Go")->data, "fast");
    // A second import of the same file must not add "Go" again.
    ASSERT_EQ(target.importFile("orders"), 1);
    EXPECT_EQ(target.orders.count(), 1);
}

// A member record of another kind would keep a name another entity of the scenario carries.
TEST_F(EntFileTest, AUnitMemberOfAnotherKindIsRefused)
{
    EntRep* unit = addEntity(scenario, "Unit", 1);
    EntRep* member = addEntity(scenario, "M1", 2);
    unit->makeUnit(1);
    unit->joinUnit(member);
    ASSERT_EQ(unit->exportFile("kind"), 1);
    const std::string path = data.file("shared/kind.ent");
    writeOfKind(path, fileBytes(path), "M1", member->id, "410");

    EntRep* target = freshEntity();
    // Counted with the target already in the scenario. The same number after the refusal shows
    // that no member was left behind.
    const int entities = scenario.entities.nbElem();
    GuiLogCapture log;
    EXPECT_EQ(target->importFile("kind"), 0);
    EXPECT_NE(log.text().find("a unit member of the entity type"), std::string::npos) << log.text();
    EXPECT_EQ(scenario.entities.nbElem(), entities);
    EXPECT_EQ(target->members.nbElem(), 0);
}

// The file's record may name another kind than an entity's (a catalog entry's, or any): the
// entity read into stays an entity, and its unit finds the members the file brings.
TEST_F(EntFileTest, AnImportedRecordOfAnotherKindLeavesTheEntityOfItsOwn)
{
    EntRep* unit = addEntity(scenario, "Unit", 1);
    unit->makeUnit(1);
    unit->joinUnit(addEntity(scenario, "M1", 2));
    ASSERT_EQ(unit->exportFile("kind"), 1);
    const std::string path = data.file("shared/kind.ent");
    const std::string bytes = fileBytes(path);
    // The record's own kind is set to one after the other, always from the unchanged bytes, and
    // read into a new entity each time.
    for (const char* kind : {"1", "63", "410"}) {
        SCOPED_TRACE(kind);
        writeOfKind(path, bytes, "Unit", 1, kind);
        EntRep* target = freshEntity();
        const int entities = scenario.entities.nbElem();
        GuiLogCapture log;
        ASSERT_EQ(target->importFile("kind"), 1);
        EXPECT_EQ(target->type, 14);
        ASSERT_EQ(target->members.nbElem(), 1) << log.text();
        EXPECT_EQ(target->members[0]->unit, target);
        // The target was counted before, so the one entity more is the member that the file
        // brought.
        EXPECT_EQ(scenario.entities.nbElem(), entities + 1);
        const std::string again = std::string("again") + kind;
        ASSERT_EQ(target->exportFile(again.c_str()), 1);
        // The export has to write the entity's own kind, 14, beside its id, and not the kind read
        // from the file.
        EXPECT_NE(fileBytes(data.file("shared/" + again + ".ent")).find("\n" + std::to_string(target->id) + "\t14\n"),
                  std::string::npos);
    }
}

TEST_F(EntFileTest, ALongMemberNameIsCutAndLogged)
{
    EntRep* unit = addEntity(scenario, "Unit", 1);
    EntRep* member = addEntity(scenario, "M1", 2, 5, 5);
    unit->makeUnit(1);
    unit->joinUnit(member);
    ASSERT_EQ(unit->exportFile("long"), 1);
    std::string bytes = fileBytes(data.file("shared/long.ent"));
    const std::string longName(200, 'N');
    size_t at = 0;
    // The name stands both in the unit's member list and at the head of the member's record, so
    // every such line is changed. After a replacement the search goes on from the last N, so the
    // newline behind it can start the next match.
    while ((at = bytes.find("\nM1\n", at)) != std::string::npos) {
        bytes.replace(at + 1, 2, longName);
        at += longName.size();
    }
    writeBytes(data.file("shared/long.ent"), bytes);

    GuiLogCapture log;
    auto* target = new EntRep(&scenario, 14);
    scenario.addEntity(target, 1);
    ASSERT_EQ(target->importFile("long"), 1);
    // Both places are cut to the same 79 characters, so the listed name still finds its member.
    ASSERT_EQ(target->members.nbElem(), 1);
    EXPECT_EQ(std::string(target->members[0]->name), std::string(79, 'N'));
    EXPECT_NE(log.text().find("cut to 79 characters"), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// Templates

TEST_F(EntFileTest, TemplatesNeedATemplateName)
{
    EntRep entity;
    entity.copyName("E1", 0);
    // With an empty template name there is no folder to write to: the call returns 0 and must
    // create nothing, neither in the shared folder nor a "Template" folder.
    database().templateName[0] = 0;
    EXPECT_EQ(entity.writeTemplate("Tpl"), 0);
    EXPECT_TRUE(std::filesystem::is_empty(data.path() + "/shared"));
    EXPECT_FALSE(std::filesystem::exists(data.file("Template")));
}

TEST_F(EntFileTest, TemplatesRoundTripAndOldOnesReadTheShortRecord)
{
    std::snprintf(database().templateName, sizeof database().templateName, "%s", "Base");
    std::filesystem::create_directories(data.file("Template/Base"));
    EntRep entity;
    entity.copyName("E1", 0);
    entity.code1.set("tpl();", nullptr);
    ASSERT_EQ(entity.writeTemplate("Tank"), 1);
    // A template begins with the version alone, without the kind that opens an exchange file.
    EXPECT_EQ(fileBytes(data.file("Template/Base/Ent_Tank.db")).substr(0, 4), "490\n");
    EntRep back;
    ASSERT_EQ(back.readTemplate("Tank"), 1);
    EXPECT_STREQ(back.code1.text, "tpl();");
    // The entity takes the name the template was asked for by, not the "E1" that was saved in it.
    EXPECT_STREQ(back.name, "Tank");

    // The short record: flags, display, box, events, code and models.
    writeBytes(data.file("Template/Base/Ent_Old.db"), "47\n3\t1\n1\t1\t2\t0\n100\t120\n0\n" + block("old();")
                                                       + block("") + block("") + block("") + "0\n");
    EntRep old;
    ASSERT_EQ(old.readTemplate("Old"), 1);
    EXPECT_EQ(old.legacyFlag, 3);
    EXPECT_STREQ(old.code1.text, "old();");
    EXPECT_EQ(old.symbValue, 2);
    EXPECT_EQ(old.boxY, 120);
    EXPECT_STREQ(old.name, "Old");
    // The name was set in the database and not in the fixture, so it is cleared to keep templates
    // switched off for what runs next.
    database().templateName[0] = 0;
}

TEST_F(EntFileTest, AnOldTemplateCutShortLeavesTheEntityAsItWas)
{
    std::snprintf(database().templateName, sizeof database().templateName, "%s", "Base");
    std::filesystem::create_directories(data.file("Template/Base"));
    const std::string whole = "47\n3\t1\n1\t1\t2\t0\n100\t120\n0\n" + block("old();") + block("") + block("")
                              + block("") + "0\n";
    EntRep entity;
    entity.copyName("E1", 0);
    entity.code1.set("mine();", nullptr);
    // The whole saved text serves as the picture of the entity, so a change in any saved field is
    // noticed without naming the field.
    const std::string before = written([&](FILE* f) { entity.save(f); });
    GuiLogCapture log;
    // Cut in the flags, in the display line and in the code.
    for (size_t cut : {size_t{6}, size_t{16}, whole.size() / 2}) {
        SCOPED_TRACE(whole.substr(0, cut));
        writeBytes(data.file("Template/Base/Ent_Old.db"), whole.substr(0, cut));
        EXPECT_EQ(entity.readTemplate("Old"), 0);
        // The same entity goes through each cut, so what one failed read had changed would still
        // show at the next.
        EXPECT_EQ(written([&](FILE* f) { entity.save(f); }), before);
    }
    database().templateName[0] = 0;
}

// The ".ent" bytes of the shared file of that name read into a fresh entity "Unit" of a scenario
// of its own, with ids from 1000, and exported as another.
std::string EntFileTest::readAndExported(const std::string& from, const std::string& as)
{
    // An empty scenario leaves the file's names free, and the fixed entity id and start id give
    // the same ids on each call. Without these, two exports of the same unit would differ in names
    // or ids.
    ScnRep own;
    EntRep* unit = addEntity(own, "Unit", 1);
    ids.next = 1000;
    // Checked with EXPECT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(unit->importFile(from.c_str()), 1);
    EXPECT_EQ(unit->exportFile(as.c_str()), 1);
    return fileBytes(data.file("shared/" + as + ".ent"));
}

// A member is placed where its distance and bearing put it as they are saved, within -pi to pi:
// it then saves the place it was read at. One placed a hair below pi was saved "3.141593", read
// back past pi and saved next as "-3.141592"; one placed finer than saved moved once read back.
TEST_F(EntFileTest, AMemberPlacedFinerThanSavedSavesTheSameOnceReadBack)
{
    ScnRep own;
    EntRep* unit = addEntity(own, "Unit", 1, 100.0, 200.0);
    // moveBy gives the point at bearing 1.0 and distance 50 from the unit, so the place line of
    // the file has known numbers that the cases can replace.
    const WCoord at = WCoord::moveBy(WCoord(WC_XYZ, 100.0, 200.0, 0.0), 1.0, 0.0, 50.0);
    unit->makeUnit(1);
    unit->joinUnit(addEntity(own, "M1", 2, at.x, at.y));
    ASSERT_EQ(unit->exportFile("plain"), 1);
    const std::string plain = fileBytes(data.file("shared/plain.ent"));
    const std::string place = "\n50.000000\t1.000000\n";
    ASSERT_NE(plain.find(place), std::string::npos);
    const struct {
        const char* name;
        const char* place;
    } cases[] = {
        {"below_pi", "50\t3.1415925"},        {"pi", "50\t3.14159265358979"},
        {"above_minus_pi", "50\t-3.1415926"}, {"finer_bearing", "50\t1.0000004"},
        {"finer_distance", "50.0000004\t1"},  {"as_saved", "50.000000\t1.000000"},
        {"turns_beyond", "50\t20"},            {"turns_below", "50\t-100.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string input = plain;
        // Adding 1 and taking 2 from the length leaves the newlines at both ends in place, so just
        // the two numbers of the line change.
        input.replace(input.find(place) + 1, place.size() - 2, c.place);
        writeBytes(data.file(std::string("shared/") + c.name + ".ent"), input);
        const std::string first = readAndExported(c.name, std::string(c.name) + "_first");
        EXPECT_EQ(readAndExported(std::string(c.name) + "_first", std::string(c.name) + "_second"), first);
    }
}

// A member a hair from its unit's place saves at no distance with the bearing it reads back with.
TEST_F(EntFileTest, AMemberThatSavesAtNoDistanceSavesNoBearing)
{
    ScnRep own;
    EntRep* unit = addEntity(own, "Unit", 1, 10.0, 20.0);
    unit->makeUnit(1);
    // The member lies 0.0000004 from its unit, which six decimals write as 0. A member read back
    // at distance 0 has no direction, so a bearing written beside it could not be found again.
    unit->joinUnit(addEntity(own, "M1", 2, 10.0000004, 20.0));
    ASSERT_EQ(unit->exportFile("near"), 1);
    const std::string near = fileBytes(data.file("shared/near.ent"));
    EXPECT_NE(near.find("\nM1\n0.000000\t0.000000\n"), std::string::npos) << near;
    const std::string once = readAndExported("near", "near_again");
    EXPECT_EQ(readAndExported("near_again", "near_twice"), once);
}

// A member a hair west of due north of its unit saves the bearing 0 as "0.000000": saved as
// "-0.000000", it read back due north and saved "0.000000" next.
TEST_F(EntFileTest, AMemberAHairBelowBearingZeroSavesBearingZero)
{
    ScnRep own;
    EntRep* unit = addEntity(own, "Unit", 1, 10.0, 20.0);
    // A bearing of -1e-9 rounds to zero in six decimals, but number formatting keeps the minus
    // sign unless the value is first made a plain zero.
    const WCoord at = WCoord::moveBy(WCoord(WC_XYZ, 10.0, 20.0, 0.0), -1e-9, 0.0, 50.0);
    unit->makeUnit(1);
    unit->joinUnit(addEntity(own, "M1", 2, at.x, at.y));
    ASSERT_EQ(unit->exportFile("north"), 1);
    const std::string north = fileBytes(data.file("shared/north.ent"));
    EXPECT_NE(north.find("\nM1\n50.000000\t0.000000\n"), std::string::npos) << north;
    const std::string once = readAndExported("north", "north_again");
    EXPECT_EQ(readAndExported("north_again", "north_twice"), once);
}

// A locked member stands where its unit puts it too: it kept its record's place, saved finer
// than the file's decimals, so that its next save gave another bearing from its unit.
TEST_F(EntFileTest, ALockedMemberIsPlacedWhereItsUnitPutsIt)
{
    ScnRep own;
    EntRep* unit = addEntity(own, "Unit", 1, 0.0, 0.00008);
    // With distances this small the rounding of the record is large in proportion. The member's x
    // is 0.00042 times the sine of 0.002857, about 0.0000012, which its own record can save just
    // as 0.000001.
    const WCoord at = WCoord::moveBy(WCoord(WC_XYZ, 0.0, 0.00008, 0.0), 0.002857, 0.0, 0.00042);
    EntRep* member = addEntity(own, "M1", 2, at.x, at.y);
    unit->makeUnit(1);
    unit->joinUnit(member);
    // Set through the base class, the same way the loaded member's flag is read below.
    static_cast<EntScnRep*>(member)->locked = 1;
    ASSERT_EQ(unit->exportFile("locked"), 1);
    ASSERT_NE(fileBytes(data.file("shared/locked.ent")).find("\nM1\n0.000420\t0.002857\n"), std::string::npos);

    ScnRep into;
    EntRep* back = addEntity(into, "Unit", 1);
    ASSERT_EQ(back->importFile("locked"), 1);
    ASSERT_EQ(back->members.nbElem(), 1);
    const EntScnRep* backMember = back->members[0];
    EXPECT_EQ(backMember->locked, 1);
    // The tolerance is far finer than the 0.0000002 by which the record's rounded x is off, so a
    // member left where its record put it fails here.
    EXPECT_NEAR(backMember->rec->x(), at.x, 1e-9);
    EXPECT_NEAR(backMember->rec->y(), at.y, 1e-9);
    const std::string once = readAndExported("locked", "locked_once");
    EXPECT_NE(once.find("\nM1\n0.000420\t0.002857\n"), std::string::npos);
    EXPECT_EQ(readAndExported("locked_once", "locked_twice"), once);
}

// A unit's member that is a unit stands where its unit puts it before its own members are placed
// around it: they keep the place the file gives them from it, wherever the file put its record,
// also when it does not move its members as it moves.
TEST_F(EntFileTest, AMemberUnitsOwnMembersArePlacedAroundItWhereItsUnitPutsIt)
{
    ScnRep own;
    EntRep* unit = addEntity(own, "Unit", 1);
    EntRep* scout = addEntity(own, "Scout", 2, 30.0, 40.0);
    unit->makeUnit(1);
    scout->makeUnit(1);
    // With moveMembers at 0, moving the scout does not carry the rover along, so the rover comes
    // out right only if it is placed after the scout has moved.
    scout->moveMembers = 0;
    unit->joinUnit(scout);
    scout->joinUnit(addEntity(own, "Rover", 3, 33.0, 44.0));
    ASSERT_EQ(unit->exportFile("moved"), 1);
    const std::string path = data.file("shared/moved.ent");
    std::string moved = fileBytes(path);
    const size_t record = moved.find("\n30.000000\t40.000000\t");
    ASSERT_NE(record, std::string::npos);
    // Moves just the scout's own record from x 30 to 35. The unit's line for the scout, distance
    // 50 and its bearing, still says 30, and the two now disagree.
    moved.replace(record + 1, 9, "35.000000");
    writeBytes(path, moved);

    ScnRep into;
    EntRep* back = addEntity(into, "Unit", 1);
    ASSERT_EQ(back->importFile("moved"), 1);
    ASSERT_EQ(back->members.nbElem(), 1);
    EntScnRep* backScout = back->members[0];
    ASSERT_EQ(backScout->members.nbElem(), 1);
    const EntScnRep* backRover = backScout->members[0];
    // The unit's line wins over the scout's record. The tolerance allows for a bearing of six
    // decimals at distance 50.
    EXPECT_NEAR(backScout->rec->x(), 30.0, 1e-4);
    // The rover belongs 3 east of the scout. Placed around the record's 35 before the scout went
    // back to 30, it would stand at 38, which is 8 away.
    EXPECT_NEAR(backRover->rec->x() - backScout->rec->x(), 3.0, 1e-6);
    EXPECT_NEAR(backRover->rec->y() - backScout->rec->y(), 4.0, 1e-6);
    ASSERT_EQ(back->exportFile("once"), 1);
    EXPECT_EQ(readAndExported("once", "twice"), fileBytes(data.file("shared/once.ent")));
}

// A member's record that names as its member the entity whose record holds it, however far up,
// cannot take it: the entity read into joined its own member's member before, which its file
// could not say, so that it read back otherwise. Other names it holds still join it.
TEST_F(EntFileTest, AMemberRecordCannotHoldTheEntityWhoseRecordHoldsIt)
{
    ScnRep own;
    EntRep* unit = addEntity(own, "Unit", 1);
    EntRep* scout = addEntity(own, "Scout", 2);
    EntRep* rover = addEntity(own, "Rover", 3);
    unit->makeUnit(1);
    scout->makeUnit(1);
    unit->joinUnit(scout);
    scout->joinUnit(rover);
    // The names are put in by hand, without joining, since they are saved as long as they are not
    // resolved. "Unit" would close a ring: Unit holds Scout, Scout holds Rover, Rover holds Unit.
    rover->memberNames = {"Unit", "Other"};
    ASSERT_EQ(unit->exportFile("chain"), 1);

    ScnRep into;
    // Present before the import and not carried by the file, so the name "Other" in the rover's
    // record can be resolved from the scenario.
    EntRep* other = addEntity(into, "Other", 1);
    EntRep* back = addEntity(into, "Unit", 2);
    GuiLogCapture log;
    ASSERT_EQ(back->importFile("chain"), 1);
    // The entity read into must stay at the top: joined to the rover, it would lie inside its own
    // member.
    EXPECT_EQ(back->unit, nullptr);
    ASSERT_EQ(back->members.nbElem(), 1);
    EntScnRep* backScout = back->members[0];
    ASSERT_EQ(backScout->members.nbElem(), 1);
    EntScnRep* backRover = backScout->members[0];
    ASSERT_EQ(backRover->members.nbElem(), 1);
    EXPECT_EQ(backRover->members[0], other);
    EXPECT_EQ(other->unit, backRover);
    EXPECT_NE(log.text().find("Unit <Rover> cannot hold <Unit>, which holds it"), std::string::npos) << log.text();
}

// ---------------------------------------------------------------------------------------
// Hostile entity files

TEST_F(EntFileTest, AnEntityFileWithoutFiniteNumbersOrWithANegativeDistanceIsRefusedWithItsLine)
{
    EntRep* unit = addEntity(scenario, "Unit", 1, 11.5, 22.5);
    addEntity(scenario, "M1", 2, 41.5, 62.5);
    unit->makeUnit(1);
    unit->joinUnit(scenario.findEntity("M1"));
    ASSERT_EQ(unit->exportFile("hostile"), 1);
    const std::string path = data.file("shared/hostile.ent");
    const std::string good = fileBytes(path);
    const std::string position = "11.500000\t22.500000\t";
    // Adding 1 moves from the newline to the first character of the line. It also turns npos into
    // 0, which is why the checks below compare with 0.
    const size_t unitLine = good.find("\n" + position) + 1;
    const size_t geodetic = good.find('\n', unitLine) + 1;
    const size_t memberLine = good.find("\n41.500000\t62.500000\t") + 1;
    // The member lies 30 and 40 from its unit, so the distance in its place line is 50.
    const size_t placeLine = good.find("\n50.000000\t") + 1;
    ASSERT_NE(unitLine, 0u);
    ASSERT_NE(memberLine, 0u);
    ASSERT_NE(placeLine, 0u);
    ASSERT_EQ(good.substr(geodetic, 2), "0\t");
    struct Case {
        size_t at;
        const char* from;
        const char* to;
        const char* what;
    };
    const char* const kPosition = "the position line of an entity in finite numbers";
    const char* const kPlace = "the place of a unit member: a distance of 0 or more and a bearing";
    // Each case changes one number at a known offset to nan, to an infinity or to a negative
    // distance, and names the line that must be reported. One case puts an extra infinity in the
    // place of the bearing.
    const Case cases[] = {
        {unitLine, "11.500000", "nan", kPosition},
        {unitLine, "11.500000", "inf", kPosition},
        {memberLine, "41.500000", "-inf", kPosition},
        {geodetic, "0\t0.000000", "0\tnan", "the geodetic line of an entity in finite numbers"},
        {placeLine, "50.000000", "-50.000000", kPlace},
        {placeLine, "50.000000", "nan", kPlace},
        {placeLine, "50.000000\t", "50.000000\tinf\t", kPlace},
    };
    auto* target = new EntRep(&scenario, 14);
    target->copyName("Fresh", 0);
    target->code1.set("keep();", nullptr);
    scenario.addEntity(target, 1);
    const size_t entities = scenario.entities.nbElem();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.to));
        std::string hostile = good;
        // Makes sure the offset really points at the number to be replaced, so a changed layout
        // fails here and not with a puzzling log.
        ASSERT_EQ(hostile.compare(c.at, std::strlen(c.from), c.from), 0);
        hostile.replace(c.at, std::strlen(c.from), c.to);
        writeBytes(path, hostile);
        // The newlines before the changed number, plus one, give the line counted from 1, which
        // the log must name after the path.
        const long line = std::count(good.begin(), good.begin() + static_cast<long>(c.at), '\n') + 1;
        GuiLogCapture log;
        EXPECT_EQ(target->importFile("hostile"), 0);
        EXPECT_NE(log.text().find(path + ":" + std::to_string(line) + ": cannot read " + c.what), std::string::npos)
            << log.text();
        // One target goes through every case, so a name, a code text or an extra entity left over
        // from a refused file would be seen.
        EXPECT_STREQ(target->name, "Fresh");
        EXPECT_STREQ(target->code1.text, "keep();");
        EXPECT_EQ(scenario.entities.nbElem(), entities);
        EXPECT_EQ(fileBytes(path), hostile);
    }
}

TEST_F(EntFileTest, AnImportedEntityKeepsThePlanOfItsFileInPlaceOfItsOwn)
{
    EntRep* source = addEntity(scenario, "Planned", 1);
    auto* point = new PlanPoint("P");
    point->position = WCoord(WC_XYZ, 5, 6, 0);
    source->newPlanPoint(point);
    ASSERT_EQ(source->exportFile("planned"), 1);

    auto* target = new EntRep(&scenario, 14);
    target->copyName("Fresh", 0);
    scenario.addEntity(target, 1);
    // Two points against the file's one: a count of 1 afterwards can come only from replacing the
    // plan, as appending would give 3.
    target->newPlanPoint(new PlanPoint("Old1"));
    target->newPlanPoint(new PlanPoint("Old2"));
    ASSERT_EQ(target->importFile("planned"), 1);
    ASSERT_NE(target->plan, nullptr);
    ASSERT_EQ(target->plan->count(), 1);
    EXPECT_EQ(target->plan->points[0]->position.x, 5);
    EXPECT_EQ(target->plan->points[0]->position.y, 6);
    // The point must belong to the entity that imported it and not to "Planned", whose plan was
    // saved.
    EXPECT_EQ(target->plan->points[0]->entity, target);
}
