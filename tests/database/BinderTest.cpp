/*
 * Checks how the binder keeps pairs of source and target ends, stores them as text, and turns them
 * into links between the interface items of an entity's behaviours. File tests compare whole files
 * written to a temporary folder. Entity tests attach named behaviours first, add bindings by name,
 * and then bind, because the links are made from what is attached at that moment. The last tests
 * cover bitmapSize, which reads picture dimensions and must leave its outputs alone on failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "database/Annotation.h"
#include "database/Binder.h"
#include "database/MainHooks.h"
#include "database/UsrInterface.h"
#include "model/behaviour/EntModlRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "tests/database/ParamFakes.h"
#include "tests/database/TestSupport.h"
#include "tests/support/TestFiles.h"

namespace {


// Builds one end of a binding. snprintf cuts a name or path that is too long for its array and
// still terminates it.
BindDef end(int type, const char* name, const char* path)
{
    BindDef made;
    made.type = type;
    std::snprintf(made.name, sizeof made.name, "%s", name);
    std::snprintf(made.path, sizeof made.path, "%s", path);
    return made;
}

// Joins the three fields into one string, so a failed comparison shows the whole end at once.
std::string endText(const BindDef& e)
{
    return std::to_string(e.type) + " " + e.name + " " + e.path;
}

TEST(BinderFileTest, AnEmptyBinderLoadsAndWritesBackTwoLines)
{
    TempDir dir;
    writeBytes(dir.file("db.bdr"), "490\n0\n");
    Binder binder;
    // This binding is there before the read, so the count of 0 below shows that read replaces what
    // the binder held.
    binder.addBinding(end(18, "Old", "x"), end(18, "Older", "y"));
    EXPECT_EQ(binder.read(dir.file("db.bdr").c_str()), 1);
    EXPECT_EQ(binder.bindings.nbElem(), 0);
    EXPECT_EQ(binder.write(dir.file("out.bdr").c_str()), 1);
    EXPECT_EQ(fileBytes(dir.file("out.bdr")), "490\n0\n");
}

TEST(BinderFileTest, BindingsRoundTripInFileOrder)
{
    TempDir dir;
    Binder binder;
    binder.addBinding(end(18, "Radar Unit", "range"), end(40, "Display", "Display:scale"));
    binder.addBinding(end(40, "Display", "gain"), end(14, "Tank", "speed"));
    ASSERT_EQ(binder.write(dir.file("db.bdr").c_str()), 1);
    // After the first line and the count, each binding takes six lines: type, name and path of the
    // source, then of the target. The space in Radar Unit is written as @ and is a space again
    // after reading.
    EXPECT_EQ(fileBytes(dir.file("db.bdr")), "490\n2\n"
                                             "18\nRadar@Unit\nrange\n40\nDisplay\nDisplay:scale\n"
                                             "40\nDisplay\ngain\n14\nTank\nspeed\n");
    Binder again;
    ASSERT_EQ(again.read(dir.file("db.bdr").c_str()), 1);
    ASSERT_EQ(again.bindings.nbElem(), 2);
    EXPECT_EQ(endText(again.bindings[0]->source), "18 Radar Unit range");
    EXPECT_EQ(endText(again.bindings[0]->target), "40 Display Display:scale");
    EXPECT_EQ(endText(again.bindings[1]->target), "14 Tank speed");
}

TEST(BinderFileTest, FilesThatCannotBeUsedAnswerZero)
{
    GuiLogCapture log;
    TempDir dir;
    Binder binder;
    binder.addBinding(end(18, "A", "a"), end(18, "B", "b"));
    EXPECT_EQ(binder.read(dir.file("missing.bdr").c_str()), 0);
    EXPECT_EQ(binder.bindings.nbElem(), 0) << "the binder is cleared";

    // The count promises 3, but the file has one whole binding, A to B, and then a source C
    // without its path. The read fails, keeps the first and logs the break.
    writeBytes(dir.file("short.bdr"), "490\n3\n18\nA\na\n18\nB\nb\n18\nC\n");
    EXPECT_EQ(binder.read(dir.file("short.bdr").c_str()), 0);
    EXPECT_EQ(binder.bindings.nbElem(), 1) << "the whole bindings before the break stay";
    EXPECT_NE(log.text().find("short.bdr: the bindings break off after 1"), std::string::npos);

    // In turn: nothing at all, no count, a count that is not a number, and a negative count.
    for (const char* text : {"", "490\n", "490\nmany\n", "490\n-2\n"}) {
        writeBytes(dir.file("bad.bdr"), text);
        EXPECT_EQ(binder.read(dir.file("bad.bdr").c_str()), 0) << text;
    }

    // write does not create missing folders; it fails and leaves nothing behind.
    EXPECT_EQ(binder.write(dir.file("no/such/folder/db.bdr").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

TEST(BinderTest, DuplicatesStayAndRemoveTargetTakesThemAll)
{
    Binder binder;
    binder.addBinding(end(18, "Radar", "range"), end(40, "Display", "scale"));
    binder.addBinding(end(18, "Radar", "range"), end(40, "Display", "scale"));
    binder.addBinding(end(18, "Sonar", "depth"), end(18, "Display", "scale"));
    binder.addBinding(end(18, "Radar", "range"), end(40, "Display", "zoom"));
    EXPECT_EQ(binder.bindings.nbElem(), 4);

    KArray<BindData> sources;
    // The type 0 matches the stored 18, so name and path decide. Three of the four bindings start
    // at Radar range. The two equal ones both count, since uniqueness goes by the binding and not
    // by its content; the repeated call adds none.
    binder.collectSource(end(0, "Radar", "range"), sources);
    binder.collectSource(end(0, "Radar", "range"), sources);
    EXPECT_EQ(sources.nbElem(), 3) << "each binding once";

    // Takes both equal bindings of type 40 and the Sonar one of type 18, because all three end at
    // Display scale.
    binder.removeTarget(end(0, "Display", "scale"));
    ASSERT_EQ(binder.bindings.nbElem(), 1) << "the type id is not compared";
    EXPECT_STREQ(binder.bindings[0]->target.path, "zoom");
}

// An entity with behaviours attached, each made from a named definition and holding one class
// with the items given.
class EntityBindTest : public testing::Test {
protected:
    // Gives the entity a behaviour in the list that kind selects, and returns the item that a link
    // should point at. The same name goes to the definition, the interface and its class, so a
    // binding can find the item by either form of path. Without to, the fixture's own entity
    // receives it.
    CIntfcItem* attach(GfxObjList EntRep::*kind, const char* definitionName, const char* itemName,
                       EntRep* to = nullptr)
    {
        EntRep* owner = to ? to : &entity;
        auto* definition = new PlainObject(18, definitionName);
        definitions.emplace_back(definition);
        auto* behaviour = new EntModlRep(owner);
        behaviour->definition = definition;
        setField(behaviour->userInterface->name, definitionName);
        auto* set = new CInterface(definitionName);
        behaviour->userInterface->add(set);
        (owner->*kind).add(behaviour);
        return set->findOrAddItem(itemName, "");
    }

    // Declared before entity and so destroyed after it: the behaviours hold plain pointers to
    // these definitions.
    std::vector<std::unique_ptr<PlainObject>> definitions;
    EntRep entity;
    Binder binder;
};

TEST_F(EntityBindTest, LinksTheItemsOfTheEntitysOwnBehaviours)
{
    CIntfcItem* range = attach(&EntRep::models, "Radar", "range");
    CIntfcItem* scale = attach(&EntRep::logics, "Display", "scale");
    // Also has an item called range, but its name merely begins with Radar. A match on the
    // beginning would produce a second link.
    attach(&EntRep::knowledge, "Radar Notes", "range");
    // Only the first binding resolves, through the path with the class in front. The second names
    // an item that is missing, the third a behaviour that is not attached.
    binder.addBinding(end(18, "Radar", "range"), end(1, "Display", "Display:scale"));
    binder.addBinding(end(18, "Radar", "missing"), end(1, "Display", "scale"));
    binder.addBinding(end(18, "Radar", "range"), end(1, "Nowhere", "scale"));
    binder.bindEntity(&entity);
    ASSERT_EQ(binder.entityBinds.nbElem(), 1);
    EntityBinds* binds = binder.entityBinds[0];
    EXPECT_EQ(binds->entity, &entity);
    ASSERT_EQ(binds->links.nbElem(), 1);
    EXPECT_EQ(binds->links[0]->word, 0);
    EXPECT_EQ(binds->links[0]->source, range);
    EXPECT_EQ(binds->links[0]->target, scale);

    binder.bindEntity(&entity);
    EXPECT_EQ(binder.entityBinds.nbElem(), 1) << "binding again replaces the entity's links";
    binder.unbindEntity(&entity);
    EXPECT_EQ(binder.entityBinds.nbElem(), 0);
}

TEST_F(EntityBindTest, ASourceOfTwoBehavioursLinksFromEach)
{
    CIntfcItem* first = attach(&EntRep::models, "Radar", "range");
    CIntfcItem* second = attach(&EntRep::models, "Radar", "range");
    CIntfcItem* scale = attach(&EntRep::models, "Display", "scale");
    // One binding gives two links here, as both behaviours called Radar have the item; they come
    // in the order of attachment.
    binder.addBinding(end(18, "Radar", "range"), end(18, "Display", "scale"));
    binder.bindEntity(&entity);
    ASSERT_EQ(binder.entityBinds.nbElem(), 1);
    const DArray<BindLink>& links = binder.entityBinds[0]->links;
    ASSERT_EQ(links.nbElem(), 2);
    EXPECT_EQ(links[0]->source, first);
    EXPECT_EQ(links[1]->source, second);
    EXPECT_EQ(links[1]->target, scale);
}

TEST_F(EntityBindTest, EntityTargetsAndUnmatchedBehavioursGiveNoBinding)
{
    attach(&EntRep::models, "Radar", "range");
    attach(&EntRep::models, "Display", "scale");
    // The names match, but type 14 makes the target an entity, which gives no link. The second
    // binding has no behaviour for its source. Without links the entity gets no entry at all.
    binder.addBinding(end(18, "Radar", "range"), end(14, "Display", "scale"));
    binder.addBinding(end(18, "Sonar", "range"), end(18, "Display", "scale"));
    binder.bindEntity(&entity);
    EXPECT_EQ(binder.entityBinds.nbElem(), 0);
}

TEST_F(EntityBindTest, BindAllWalksBothEntityListsOfTheCurrentScenario)
{
    ScnRep scenario;
    auto* designed = new EntRep();
    scenario.entities.addElem(designed, MULTIPLE);
    DArray<EntRep> catalog;
    auto* entry = new EntRep();
    catalog.addElem(entry, MULTIPLE);
    scenario.catalog = &catalog;
    for (EntRep* each : {designed, entry}) {
        attach(&EntRep::models, "Radar", "range", each);
        attach(&EntRep::models, "Display", "scale", each);
    }
    // bindAll takes the scenario from this global, so it must be set before the call.
    currentScenario = &scenario;
    binder.bindAll();
    EXPECT_EQ(binder.entityBinds.nbElem(), 0) << "no binding, nothing to do";
    binder.addBinding(end(18, "Radar", "range"), end(18, "Display", "scale"));
    binder.bindAll();
    // Reset before the assertion below, which could leave the test early and keep a pointer to a
    // local scenario for later tests.
    currentScenario = nullptr;
    ASSERT_EQ(binder.entityBinds.nbElem(), 2);
    // The scenario's own entities come before those of the catalog.
    EXPECT_EQ(binder.entityBinds[0]->entity, designed);
    EXPECT_EQ(binder.entityBinds[1]->entity, entry);
    binder.clear();
    EXPECT_EQ(binder.entityBinds.nbElem(), 0);
    EXPECT_EQ(binder.bindings.nbElem(), 0);
}

std::string bitmap(const char* name)
{
    return fixturePath() + "/database/bitmaps/" + name;
}

TEST(BitmapSizeTest, GivesWidthAndHeight)
{
    // A bitmap stored from the top row down has a negative height in its header; the expected
    // answer is positive either way.
    struct {
        const char* file;
        int width, height;
    } cases[] = {{"bottom_up_7x5.bmp", 7, 5}, {"top_down_7x5.bmp", 7, 5}, {"core_3x2.bmp", 3, 2}};
    for (const auto& c : cases) {
        // Start values that no file would give, so that the results are known to come from the
        // call.
        int size[2] = {-1, -1};
        int flag = 9;
        EXPECT_EQ(bitmapSize(bitmap(c.file).c_str(), size, &flag), 0) << c.file;
        EXPECT_EQ(size[0], c.width) << c.file;
        EXPECT_EQ(size[1], c.height) << c.file;
        EXPECT_EQ(flag, 0);
    }
}

TEST(BitmapSizeTest, AFileThatIsNotAWholePictureLeavesTheSize)
{
    TempDir dir;
    const std::string whole = fileBytes(bitmap("bottom_up_7x5.bmp"));
    // One missing byte at the end is enough for a refusal, so the pixel data is checked as well as
    // the header.
    writeBytes(dir.file("cut.bmp"), whole.substr(0, whole.size() - 1));
    // 20 bytes end 6 bytes into the info header, which follows the 14 bytes of the file header.
    writeBytes(dir.file("header.bmp"), whole.substr(0, 20));
    writeBytes(dir.file("text.bmp"), "BM this is not a picture at all, only some words of text");
    std::string wide = whole;
    // Bytes 18 and 19 are the low bytes of the width, so 7 becomes 65535 and the picture would
    // need far more pixel data than the file has.
    wide[18] = '\xff';
    wide[19] = '\xff';
    writeBytes(dir.file("wide.bmp"), wide);
    for (const std::string& path : {dir.file("missing.bmp"), dir.file("cut.bmp"), dir.file("header.bmp"),
                                    dir.file("text.bmp"), dir.file("wide.bmp")}) {
        // On failure these three values must come back untouched.
        int size[2] = {11, 12};
        int flag = 9;
        EXPECT_EQ(bitmapSize(path.c_str(), size, &flag), -1) << path;
        EXPECT_EQ(size[0], 11) << path;
        EXPECT_EQ(size[1], 12) << path;
        EXPECT_EQ(flag, 9);
    }
}

} // namespace
