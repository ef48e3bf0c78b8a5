// The object model written as an HLA 1.3 FED file and read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "tests/hla/FomFiles.h"
#include "OmtItems.h"
#include "TestFiles.h"
#include "core/MessageRecorder.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "tests/database/DataFolder.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

// The tree the writers read, as the HLA manager's, for the test's lifetime.
class CurrentTree {
public:
    // before_ takes the old pointer in the initializer list, before the body points the global at
    // this tree. The order matters, as the old value would be lost otherwise.
    CurrentTree() : before_(currentHlaDef) { currentHlaDef = &tree; }
    // The body runs before the members are destroyed, so the global no longer points at tree when
    // tree goes away.
    ~CurrentTree() { currentHlaDef = before_; }
    // A copy would put the global back a second time when destroyed, while another object still
    // counts on its own tree being current.
    CurrentTree(const CurrentTree&) = delete;
    CurrentTree& operator=(const CurrentTree&) = delete;

    HlaDef tree;

private:
    HlaDef* before_;
};

class OmtFedWriteTest : public ::testing::Test {
public:
    // Public, like the two helpers below, because the fill functions in the table of blocks reach
    // the fixture through a plain reference to this class, where protected members would be out of
    // reach. A super ID of 0 puts the class at the top level.
    OmtClass* addClass(const char* name, int classId, int superId)
    {
        return addOmtClassItem<OmtClass>(model, name, classId, superId);
    }
    OmtInteraction* addInteraction(const char* name, int classId, int superId)
    {
        return addOmtClassItem<OmtInteraction>(model, name, classId, superId);
    }
    // Transportation and order are fixed, so tests differ only in the dimensions. An empty text
    // and "NA" both mean no routing space and add nothing to the attribute's line.
    static void addAttribute(OmtClass* item, const char* name, const char* dimensions)
    {
        ClassAttribute* attribute = OmtClass::newAttribute();
        setField(attribute->name, name);
        setField(attribute->transportation, "reliable");
        setField(attribute->order, "timestamp");
        setField(attribute->dimensions, dimensions);
        item->attributes.addElem(attribute, MULTIPLE);
    }
protected:
    std::string fed()
    {
        return written([this](FILE* file) { model.writeFed(file); });
    }
    // The worked example: a space Geo with X and Y, ObjectRoot with privilegeToDelete and
    // Entity, InteractionRoot.
    void fillExample(HlaDef& tree)
    {
        setField(tree.fomName, "MyFom");
        auto* space = new SpaceDef;
        setField(space->name, "Geo");
        for (const char* name : {"X", "Y"}) {
            auto* dimension = new SpaceItemDef;
            setField(dimension->name, name);
            space->items.addElem(dimension, MULTIPLE);
        }
        tree.spaces.addElem(space, MULTIPLE);
        addAttribute(addClass("ObjectRoot", 1, 0), "privilegeToDelete", "NA");
        addClass("Entity", 2, 1);
        auto* root = addInteraction("InteractionRoot", 1, 0);
        setField(root->transportation, "reliable");
        setField(root->order, "receive");
    }

    IdCounter ids;
    DataFolder data{{"mom.txt"}};
    TempDir dir;
    OmtDef model;
};

TEST_F(OmtFedWriteTest, TheWorkedExample)
{
    // Has to live as long as fed() and saveFed() are called, since the name and the spaces are
    // read through the global it sets.
    CurrentTree current;
    fillExample(current.tree);
    // Compared character by character, including the blanks at some line ends. Entity has no
    // members and no sub-classes, so its block closes on its own line, while ObjectRoot closes on
    // a line below its content.
    EXPECT_EQ(fed(), "(FED \n"
                     "(Federation MyFom)\n"
                     "(FEDversion v1.3) \n"
                     "(spaces \n"
                     "  (space Geo\n"
                     "    (dimension X)\n"
                     "    (dimension Y)\n"
                     "  ) \n"
                     ") \n"
                     "(objects \n"
                     "   (class ObjectRoot\n"
                     "     (attribute privilegeToDelete reliable timestamp)\n"
                     "         (class Entity)\n"
                     "   )\n"
                     ")\n"
                     "(interactions \n"
                     "   (class InteractionRoot reliable receive)\n"
                     ")\n"
                     ")\n");

    // Read back, it is the same model.
    const std::string path = dir.file("model.fed");
    ASSERT_EQ(model.saveFed(path.c_str()), 1);
    HlaDef back;
    back.setFomFile(path.c_str());
    ASSERT_EQ(back.readFed(), 1);
    std::vector<std::string> records;
    // The reader puts classes and their members in one list, so an attribute appears as a record
    // whose parent is its class. A top-level class has an empty parent, hence "ObjectRoot<".
    for (const DArray<FomItem>* list : {&back.objects, &back.interactions})
        for (const FomItem* item : *list)
            records.push_back(std::string(item->name) + "<" + item->parent);
    EXPECT_EQ(records, (std::vector<std::string>{"ObjectRoot<", "privilegeToDelete<ObjectRoot", "Entity<ObjectRoot",
                                                 "InteractionRoot<"}));
    ASSERT_EQ(back.spaces.nbElem(), 1);
    EXPECT_STREQ(back.spaces[0]->name, "Geo");
    EXPECT_EQ(back.spaces[0]->items.nbElem(), 2);
}

TEST_F(OmtFedWriteTest, AnImportedModelReadsBack)
{
    CurrentTree current;
    // The spaces come from this FED file and the classes from the OMT file below. The two spaces
    // found at the end therefore show that the writer took them from the current tree.
    current.tree.setFomFile(fomFixture("portico_testfom.fed").c_str());
    ASSERT_EQ(current.tree.readFed(), 1);
    ASSERT_EQ(model.importFile(fomFixture("RPR_FOM_v2.0_1.3.omt").c_str()), 1);
    const std::string path = dir.file("rpr.fed");
    ASSERT_EQ(model.saveFed(path.c_str()), 1);

    // Each class and interaction with its parent, each member with its class.
    std::vector<std::string> expected;
    // The list is held by the loop's own init statement, so it stays alive while its items are
    // visited.
    for (int kind : {kOmtClass, kOmtInteraction})
        for (const std::unique_ptr<KArray<OmtRep>>& list = model.getList(kind, 0); OmtRep* item : *list) {
            // An item without a super gets an empty parent, the same form in which the reader
            // gives a top-level record.
            OmtRep* super = item->getSuper();
            expected.push_back(std::string(item->omtName) + "<" + (super ? super->omtName : ""));
            if (kind == kOmtClass)
                for (const ClassAttribute* attribute : static_cast<OmtClass*>(item)->attributes)
                    expected.push_back(std::string(attribute->name) + "<" + item->omtName);
            else
                for (const InterParameter* parameter : static_cast<OmtInteraction*>(item)->parameters)
                    expected.push_back(std::string(parameter->name) + "<" + item->omtName);
        }
    HlaDef back;
    back.setFomFile(path.c_str());
    ASSERT_EQ(back.readFed(), 1);
    std::vector<std::string> read;
    for (const DArray<FomItem>* list : {&back.objects, &back.interactions})
        for (const FomItem* item : *list)
            read.push_back(std::string(item->name) + "<" + item->parent);
    // The model's list and the nested file need not have the same order, so both sides are sorted.
    // A lost, doubled or wrongly placed record still shows up as a difference.
    std::sort(expected.begin(), expected.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, expected);
    ASSERT_EQ(back.spaces.nbElem(), 2);
    EXPECT_STREQ(back.spaces[0]->name, "TestSpace");
    EXPECT_STREQ(back.spaces[1]->name, "OtherSpace");
}

TEST_F(OmtFedWriteTest, BlocksAndTheirNesting)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and get the fixture as their
        // argument.
        void (*fill)(OmtFedWriteTest&);
        const char* objects;  // between "(objects \n" and ")\n(interactions"
    };
    const Case cases[] = {
        {"no class", [](OmtFedWriteTest&) {}, ""},
        {"sub-classes without attributes",
         [](OmtFedWriteTest& t) {
             t.addClass("A", 1, 0);
             t.addClass("B", 2, 1);
         },
         "   (class A\n         (class B)\n   )\n"},
        {"a routing space",
         [](OmtFedWriteTest& t) {
             OmtClass* item = t.addClass("A", 1, 0);
             addAttribute(item, "a", "Geo");
             addAttribute(item, "b", "");
         },
         "   (class A\n     (attribute a reliable timestamp Geo)\n     (attribute b reliable timestamp)\n   )\n"},
        {"two classes of one ID",
         [](OmtFedWriteTest& t) {
             // Sub names ID 1, which both classes carry. It must be written once, under First, and
             // Second stays empty.
             t.addClass("First", 1, 0);
             t.addClass("Second", 1, 0);
             t.addClass("Sub", 2, 1);
         },
         "   (class First\n         (class Sub)\n   )\n   (class Second)\n"},
        {"a cycle of super IDs",
         [](OmtFedWriteTest& t) {
             // A names B as its super and B names A, so neither is at the top level. The writer
             // must still end: it starts at A, puts B inside it and does not enter A again.
             t.addClass("A", 1, 2);
             t.addClass("B", 2, 1);
         },
         "   (class A\n         (class B)\n   )\n"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the message of one case cannot count for another. The
        // model is shared too and has to be emptied before it is filled.
        GuiLogCapture log;
        model.deleteAll();
        c.fill(*this);
        const std::string text = fed();
        // No tree is made current in this test, and so the federation name is empty and the spaces
        // block has no entries.
        const std::string head = "(FED \n(Federation )\n(FEDversion v1.3) \n(spaces \n) \n(objects \n";
        EXPECT_EQ(text, head + c.objects + ")\n(interactions \n)\n)\n") << c.what;
        const bool cycle = std::string(c.what) == "a cycle of super IDs";
        // The comparison works both ways: the message must appear for the cycle and must be absent
        // in all other cases.
        EXPECT_EQ(log.text().find("Omt <A>: its super classes lead back to it\n") != std::string::npos, cycle)
            << c.what;
    }
}

TEST_F(OmtFedWriteTest, AnInteractionBlock)
{
    OmtInteraction* root = addInteraction("Root", 1, 0);
    // The space comes last on the interaction's own line, not on its parameters as with
    // attributes. Sub has "NA" and so ends after the order. Neither sets transportation or order,
    // so best_effort and receive are what a new interaction starts with.
    setField(root->dimensions, "Geo");
    InterParameter* parameter = OmtInteraction::newParameter();
    setField(parameter->name, "p");
    root->parameters.addElem(parameter, MULTIPLE);
    OmtInteraction* sub = addInteraction("Sub", 2, 1);
    setField(sub->dimensions, "NA");
    const std::string text = fed();
    EXPECT_NE(text.find("(interactions \n"
                        "   (class Root best_effort receive Geo\n"
                        "     (parameter p)\n"
                        "         (class Sub best_effort receive)\n"
                        "   )\n"
                        ")\n"),
              std::string::npos)
        << text;
}

TEST_F(OmtFedWriteTest, TheNamesTheTreeSpells)
{
    CurrentTree current;
    FomItem* record = HlaDef::newFomItem();
    record->kind = 0;
    // The record carries two spellings, the identifier with an underscore and the HLA name with a
    // hyphen. The class item has only the first one.
    setField(record->name, "DDM_Test");
    record->hlaName.set("DDM-Test");
    current.tree.objects.addElem(record, MULTIPLE);
    OmtClass* item = addClass("DDM_Test", 1, 0);
    // This link is what leads the writer from the item to the spelling in the tree. Plain has no
    // record and is written under its own name.
    item->setFomItem(record);
    addClass("Plain", 2, 0);
    const std::string text = fed();
    EXPECT_NE(text.find("   (class DDM-Test)\n   (class Plain)\n"), std::string::npos) << text;
}

TEST_F(OmtFedWriteTest, TheOmtFormIsRefusedAndAnItemListsItsName)
{
    MessageRecorder messages;
    addClass("Car", 1, 0);
    // Refusing means returning 0 and showing one notice, which is not modal and so does not hold
    // up the caller.
    EXPECT_EQ(model.saveOmt(), 0);
    EXPECT_EQ(messages.shown("inform"),
              (std::vector<std::string>{"OMT Saving|Not available yet. Ask Quarrymoor for implementation."}));
    EXPECT_FALSE(messages.of("inform")[0].modal);
    std::ostringstream listing;
    // Called through the base class, so the listing checked is the one seen by code that knows
    // only OmtRep.
    static_cast<OmtRep*>(model.items[0])->describe(listing);
    EXPECT_EQ(listing.str(), "Omt <Car>: \n");
}

TEST_F(OmtFedWriteTest, AFailedSaveKeepsTheOldFile)
{
    GuiLogCapture log;
    addClass("A", 1, 0);
    // A null path, an empty path and a path in a folder that does not exist all return 0. Saving
    // must not create the folder either.
    EXPECT_EQ(model.saveFed(nullptr), 0);
    EXPECT_EQ(model.saveFed(""), 0);
    EXPECT_EQ(model.saveFed(dir.file("missing/model.fed").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));

    const std::string path = dir.file("locked.fed");
    writeBytes(path, "old");
    // The content is written before the mode is set, because afterwards the file is read-only. The
    // save must then fail without having emptied or replaced the old content.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(model.saveFed(path.c_str()), 0);
    EXPECT_EQ(fileBytes(path), "old");
    EXPECT_NE(log.text(), "") << "the reason is logged";
}

}  // namespace
