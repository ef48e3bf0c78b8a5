// The merge of FOM definitions into an object model: the items of each data type list, the
// member names, the classes with their IDs and parent links, the ownership and sharing flags,
// the MOM flags, damaged definitions and the public FOM files merged twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/hla/FomFiles.h"
#include "TextPane.h"
#include "core/GuiLog.h"
#include "core/MessageRecorder.h"
#include "database/Annotation.h"
#include "hla/som/FomToOmt.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypes.h"
#include "launch/WarnBox.h"
#include "tests/database/DataFolder.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

// Makes a record on the heap, names it and appends it to the list. The list keeps this very
// pointer: the tests fill in further fields through the returned pointer after the record is in
// the list, and the merge sees those values.
template <class Record>
Record* addRecord(DArray<Record>& list, const char* name)
{
    auto* record = new Record;
    setField(record->name, name);
    list.addElem(record, MULTIPLE);
    return record;
}

// The kind tells what the item is: 0 is an object class, 1 an attribute, 2 an interaction and 3 a
// parameter. For 0 and 2 the parent names the super class, for 1 and 3 the class that owns the
// member. An empty parent makes a root.
FomItem* addFomItem(DArray<FomItem>& list, int kind, const char* name, const char* parent)
{
    FomItem* item = addRecord(list, name);
    item->kind = kind;
    setField(item->parent, parent);
    return item;
}

// The names come in list order, so comparing the result with an expected vector checks the order
// and the number of the records as well as their names.
template <class Record>
std::vector<std::string> namesOf(const DArray<Record>& list)
{
    std::vector<std::string> names;
    for (const Record* record : list)
        names.emplace_back(record->name);
    return names;
}

// Each class and interaction with its super item's name, in model order.
std::vector<std::pair<std::string, std::string>> supersOf(OmtDef& model)
{
    std::vector<std::pair<std::string, std::string>> supers;
    // The list is bound in the loop's init part so that a pointer returned by value lives until
    // the loop ends. With the call written straight into the range expression, the list could be
    // freed before the first step. Classes come before interactions, and an item without a super
    // class gets an empty second name.
    for (int kind : {kOmtClass, kOmtInteraction})
        for (const std::unique_ptr<KArray<OmtRep>>& list = model.getList(kind, 0); OmtRep* item : *list)
            supers.emplace_back(item->omtName, item->hasSuper() ? item->getSuper()->omtName : "");
    return supers;
}

bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class FomToOmtTest : public ::testing::Test {
protected:
    // The pane registers with WarnBox here so that a test can tell from pane.shown whether a
    // warning came up. Only the fixture's own def gets this format; a test that declares a local
    // HlaDef starts from that type's defaults or from the file it reads.
    FomToOmtTest()
    {
        WarnBox::init(&pane);
        def.fomFormat = 2;
    }
    // The body of the destructor runs before the members are destroyed, so WarnBox lets go of the
    // pane while the pane still exists.
    ~FomToOmtTest() override { WarnBox::forget(&pane); }

    // The cast is unchecked, so the kind and the Item type given by the caller must belong
    // together. A name that is not found stays a null pointer through the cast, which is why
    // callers can compare the result with nullptr.
    template <class Item>
    Item* item(int kind, const char* name)
    {
        return static_cast<Item*>(model.findItem(kind, name, nullptr));
    }

    // The order of the members matters: they are built from top to bottom and destroyed from
    // bottom to top. The two definitions come last, so the counter, the recorder, the data folder
    // and the log capture are in place before a model is built and outlive it.
    IdCounter ids;
    MessageRecorder messages;
    DataFolder data{{"mom.txt"}};
    CountingPane pane;
    GuiLogCapture log;
    HlaDef def;
    OmtDef model;
};

// Each row fills one list of a FOM, merges it and checks the item made from it. The checks cast
// the item to the type of the row's kind, so kind and check have to be changed together.
TEST_F(FomToOmtTest, EachDataTypeListMakesItemsOfItsKind)
{
    struct Row {
        const char* what;
        int kind;
        const char* name;
        std::function<void(HlaDef&)> fill;
        std::function<void(OmtRep*)> check;
    };
    const Row rows[] = {
        {"basic", kOmtBasic, "Int16BE",
         [](HlaDef& fom) {
             auto* record = addRecord(fom.basicData, "Int16BE");
             record->size = 16;
             setField(record->endian, "Big");
             // Free texts are normalised on the way into the model: a run of tabs and spaces
             // becomes one space. Here one tab and three spaces each shrink to a single space,
             // giving "two's complement signed".
             record->encoding.set("two's\tcomplement   signed");
             record->interpretation.set("a  number");
         },
         [](OmtRep* made) {
             auto* basic = static_cast<OmtBasic*>(made);
             EXPECT_EQ(basic->size, 16);
             EXPECT_STREQ(basic->endian, "Big");
             EXPECT_STREQ(basic->encoding, "two's complement signed");
             EXPECT_STREQ(basic->interpretation, "a number");
         }},
        {"simple", kOmtSimple, "Meters",
         [](HlaDef& fom) {
             auto* record = addRecord(fom.simpleData, "Meters");
             setField(record->representation, "Int16BE");
             setField(record->units, "m");
             setField(record->unitsNotes, "note1");
             setField(record->resolution, "0.5");
             setField(record->accuracy, "1");
             record->semantics.set("a\t\tlength");
         },
         [](OmtRep* made) {
             auto* simple = static_cast<OmtSimple*>(made);
             EXPECT_STREQ(simple->representation, "Int16BE");
             EXPECT_STREQ(simple->units, "m");
             EXPECT_STREQ(simple->unitsNotes, "note1");
             EXPECT_STREQ(simple->resolution, "0.5");
             EXPECT_STREQ(simple->accuracy, "1");
             EXPECT_STREQ(simple->semantics, "a length");
         }},
        {"enumerated", kOmtEnum, "Colour",
         [](HlaDef& fom) {
             auto* record = addRecord(fom.enumData, "Colour");
             setField(record->representation, "Int16BE");
             setField(record->nameNotes, "note2");
             record->semantics.set("hues");
             addRecord(record->enumerators, "Red")->values = 1;
             // The space makes this name no identifier, so the model holds "Dark_Blue". The value
             // 7 is checked on the second entry to show that name and value stay together.
             addRecord(record->enumerators, "Dark Blue")->values = 7;
         },
         [](OmtRep* made) {
             auto* colour = static_cast<OmtEnum*>(made);
             EXPECT_STREQ(colour->representation, "Int16BE");
             EXPECT_STREQ(colour->nameNotes, "note2");
             EXPECT_STREQ(colour->semantics, "hues");
             EXPECT_EQ(namesOf(colour->enumerators), (std::vector<std::string>{"Red", "Dark_Blue"}));
             EXPECT_EQ(colour->enumerators[1]->value, 7);
         }},
        {"array", kOmtArray, "Path",
         [](HlaDef& fom) {
             auto* record = addRecord(fom.arrayData, "Path");
             // A reference to a data type goes through the same conversion as a name, so
             // "Point.Ref" arrives as "Point_Ref". Without that, a reference would no longer match
             // a type whose own name had been converted.
             setField(record->dataType, "Point.Ref");
             setField(record->cardinality, "1+");
             setField(record->encoding, "HLAvariableArray");
             record->semantics.set("points");
         },
         [](OmtRep* made) {
             auto* path = static_cast<OmtArray*>(made);
             EXPECT_STREQ(path->dataType, "Point_Ref");
             EXPECT_STREQ(path->cardinality, "1+");
             EXPECT_STREQ(path->encoding, "HLAvariableArray");
             EXPECT_STREQ(path->semantics, "points");
         }},
        {"fixed record", kOmtComplex, "Point",
         [](HlaDef& fom) {
             auto* record = addRecord(fom.recordData, "Point");
             setField(record->nameNotes, "note3");
             record->semantics.set("a point");
             auto* field = addRecord(record->fields, "x");
             setField(field->dataType, "Meters");
             setField(field->nameNotes, "fieldNote");
             field->semantics.set("the  x");
         },
         [](OmtRep* made) {
             auto* point = static_cast<OmtComplex*>(made);
             EXPECT_STREQ(point->nameNotes, "note3");
             EXPECT_STREQ(point->semantics, "a point");
             ASSERT_EQ(point->fields.nbElem(), 1);
             const TypeItem* x = point->fields[0];
             EXPECT_STREQ(x->name, "x");
             EXPECT_STREQ(x->dataType, "Meters");
             // A FOM field here brings only a type, notes and semantics. The measures that the
             // model's field has besides these must be empty strings and not null, since
             // EXPECT_STREQ tells the two apart.
             for (const char* measure : {x->resolution, x->cardinality, x->units, x->accuracy, x->accuracyCondition})
                 EXPECT_STREQ(measure, "");
             EXPECT_STREQ(x->nameNotes, "fieldNote");
             EXPECT_STREQ(x->semantics, "the x");
         }},
        {"variant record", kOmtVariant, "Shape",
         [](HlaDef& fom) {
             auto* record = addRecord(fom.variantData, "Shape");
             setField(record->discriminant, "kind");
             setField(record->dataType, "Colour");
             setField(record->nameNotes, "note4");
             record->semantics.set("a shape");
             auto* round = addRecord(record->alternatives, "round");
             setField(round->enumerator, "Red");
             setField(round->dataType, "Point");
             round->semantics.set("round\tone");
         },
         [](OmtRep* made) {
             auto* shape = static_cast<OmtVariant*>(made);
             EXPECT_STREQ(shape->nameNotes, "note4");
             EXPECT_STREQ(shape->semantics, "a shape");
             // The discriminant is kept apart from the alternatives: its name and type come from
             // the variant record itself, and the field count below covers the alternatives only,
             // which is why it is 1 and not 2.
             EXPECT_STREQ(shape->discriminant.name, "kind");
             EXPECT_STREQ(shape->discriminant.dataType, "Colour");
             EXPECT_STREQ(shape->discriminant.cardinality, "");
             EXPECT_STREQ(shape->discriminant.semantics, "");
             ASSERT_EQ(shape->fields.nbElem(), 1);
             EXPECT_STREQ(shape->fields[0]->name, "round");
             EXPECT_STREQ(shape->fields[0]->dataType, "Point");
             EXPECT_STREQ(shape->fields[0]->accuracy, "");
             EXPECT_STREQ(shape->fields[0]->semantics, "round one");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The FOM and the model are new for each row, so an item found below can only come from
        // this row's merge and not from an earlier one.
        HlaDef fom;
        row.fill(fom);
        OmtDef into;
        fomToOmt(&into, &fom);
        OmtRep* made = into.findItem(row.kind, row.name, nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->kind, row.kind);
        row.check(made);
    }
}

// Between two merges a member is added by hand. The second merge must leave that member alone,
// reuse the members it finds by name and append the new ones at the end.
TEST_F(FomToOmtTest, ASecondMergeUpdatesTheItemsInPlaceAndAppendsNewMembers)
{
    struct Row {
        const char* what;
        int kind;
        const char* name;
        // The record's members on the first merge (pass 0) and the second (pass 1).
        std::function<void(HlaDef&, int)> fill;
        std::function<void(OmtRep*)> addOwnMember;
        std::function<std::vector<std::string>(OmtRep*)> members;
        std::vector<std::string> expected;
        std::function<const char*(OmtRep*)> semantics;
    };
    // These helpers serve the variant row as well as the record row, so they rely on an OmtVariant
    // being an OmtComplex with its alternatives in the same fields list.
    auto fields = [](OmtRep* made) { return namesOf(static_cast<OmtComplex*>(made)->fields); };
    auto recordSemantics = [](OmtRep* made) { return static_cast<OmtComplex*>(made)->semantics.get(); };
    auto addOwnField = [](OmtRep* made) {
        auto* own = new TypeItem;
        setField(own->name, "own");
        static_cast<OmtComplex*>(made)->fields.addElem(own, 0);
    };
    const Row rows[] = {
        {"enumerators", kOmtEnum, "Colour",
         [](HlaDef& fom, int pass) {
             auto* record = addRecord(fom.enumData, "Colour");
             record->semantics.set(pass ? "second" : "first");
             // The two passes overlap in one name: the first gives Red and Green, the second Green
             // and Blue. Green is found again, Blue is new and goes behind Own, and Red stays
             // although the second pass no longer names it. The result is Red, Green, Own, Blue.
             for (const char* name : {pass ? "Green" : "Red", pass ? "Blue" : "Green"})
                 addRecord(record->enumerators, name)->values = pass * 10;
         },
         [](OmtRep* made) { static_cast<OmtEnum*>(made)->addEnumerator("Own", 99); },
         [](OmtRep* made) { return namesOf(static_cast<OmtEnum*>(made)->enumerators); },
         {"Red", "Green", "Own", "Blue"},
         [](OmtRep* made) { return static_cast<OmtEnum*>(made)->semantics.get(); }},
        {"record fields", kOmtComplex, "Point",
         [](HlaDef& fom, int pass) {
             auto* record = addRecord(fom.recordData, "Point");
             record->semantics.set(pass ? "second" : "first");
             for (const char* name : {pass ? "y" : "x", pass ? "z" : "y"})
                 setField(addRecord(record->fields, name)->dataType, pass ? "Float" : "Int");
         },
         addOwnField, fields, {"x", "y", "own", "z"}, recordSemantics},
        {"variant alternatives", kOmtVariant, "Shape",
         [](HlaDef& fom, int pass) {
             auto* record = addRecord(fom.variantData, "Shape");
             record->semantics.set(pass ? "second" : "first");
             for (const char* name : {pass ? "square" : "round", pass ? "oval" : "square"})
                 setField(addRecord(record->alternatives, name)->dataType, pass ? "Float" : "Int");
         },
         addOwnField, fields, {"round", "square", "own", "oval"}, recordSemantics},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        OmtDef into;
        HlaDef first;
        row.fill(first, 0);
        fomToOmt(&into, &first);
        OmtRep* made = into.findItem(row.kind, row.name, nullptr);
        ASSERT_NE(made, nullptr);
        row.addOwnMember(made);
        // Counted after the first merge, so that a second item of the same name and kind would
        // show as a difference. The pointer comparison below goes further: an item replaced by a
        // new one would keep the count but break pointers held elsewhere.
        const int items = into.items.nbElem();

        HlaDef second;
        row.fill(second, 1);
        fomToOmt(&into, &second);
        EXPECT_EQ(into.findItem(row.kind, row.name, nullptr), made) << "updated in place";
        EXPECT_EQ(into.items.nbElem(), items) << "one item per name and kind";
        EXPECT_EQ(row.members(made), row.expected);
        EXPECT_STREQ(row.semantics(made), "second");
    }
    // The values and types of the members the second merge names are its own.
    OmtDef into;
    HlaDef first;
    HlaDef second;
    // The record row is used once more, now for the types. Field x occurs only in the first pass
    // and keeps Int; y occurs in both, so the second pass overwrites its Int with Float.
    rows[1].fill(first, 0);
    rows[1].fill(second, 1);
    fomToOmt(&into, &first);
    fomToOmt(&into, &second);
    auto* point = static_cast<OmtComplex*>(into.findItem(kOmtComplex, "Point", nullptr));
    EXPECT_STREQ(point->findField("x")->dataType, "Int");
    EXPECT_STREQ(point->findField("y")->dataType, "Float");
}

// Enumerators whose names become one identifier are all kept, the later ones suffixed and logged;
// a second merge finds them again.
TEST_F(FomToOmtTest, EnumeratorsOfOneIdentifierAreKeptUnderSuffixedNames)
{
    auto* record = addRecord(def.enumData, "Datum");
    // The first three names all become Air_Speed. In the order of the list the first keeps it, the
    // next gets _2 and the third _3, even though the third was spelled Air_Speed from the start.
    // The different values show which source each entry came from.
    for (const auto& [name, value] : {std::pair{"Air-Speed", 1}, {"Air Speed", 2}, {"Air_Speed", 3}, {"Depth", 4}})
        addRecord(record->enumerators, name)->values = value;
    for (int pass = 0; pass < 2; ++pass) {
        // A capture for each pass proves that the message comes again on the second merge; text
        // left over from the first pass cannot satisfy the check.
        GuiLogCapture passLog;
        fomToOmt(&model, &def);
        const auto* made = item<OmtEnum>(kOmtEnum, "Datum");
        ASSERT_NE(made, nullptr);
        // The expected list is the same for both passes. If the second merge looked up Air_Speed
        // for all three names, its value would end as 3; if it did not recognise the suffixed
        // names, the list would grow beyond four.
        EXPECT_EQ(namesOf(made->enumerators),
                  (std::vector<std::string>{"Air_Speed", "Air_Speed_2", "Air_Speed_3", "Depth"}));
        std::vector<int> values;
        for (const EnumItem* enumerator : made->enumerators)
            values.push_back(enumerator->value);
        EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4}));
        EXPECT_TRUE(holds(passLog.text(),
                          "The enumerator <Air Speed> of <Datum> is <Air_Speed_2>: <Air_Speed> is another one's\n"))
            << passLog.text();
    }

    // The RPR file's datum identifiers: every enumerator of the file is in the model.
    HlaDef rpr;
    rpr.setFomFile(fomFixture("RPR_FOM_v2.0_1516-2010.xml").c_str());
    ASSERT_EQ(rpr.readFom(), 1);
    OmtDef into;
    fomToOmt(&into, &rpr);
    // Comparing the counts type by type catches an enumerator lost to a name clash, which
    // comparing the number of types alone would miss.
    for (const EnumDataDef* type : rpr.enumData) {
        const auto* made = static_cast<OmtEnum*>(into.findItem(kOmtEnum, type->name, nullptr));
        ASSERT_NE(made, nullptr) << type->name;
        EXPECT_EQ(made->enumerators.nbElem(), type->enumerators.nbElem()) << type->name;
    }
}

// Covers both ways an enumeration gets its ID: from a fresh number when the model holds no
// enumeration yet, and otherwise by counting on from the highest one there.
TEST_F(FomToOmtTest, ANewEnumerationFollowsTheHighestObjectId)
{
    addRecord(def.enumData, "First");
    addRecord(def.enumData, "Second");
    fomToOmt(&model, &def);
    auto* first = item<OmtEnum>(kOmtEnum, "First");
    auto* second = item<OmtEnum>(kOmtEnum, "Second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_GE(first->id, 1000) << "without enumerations the first waits for a fresh id";
    EXPECT_GE(second->id, 1000);
    EXPECT_NE(first->id, second->id);

    OmtDef other;
    auto* own = new OmtEnum(0, 0, "Own");
    // With 500 as the highest ID the new enumerations get 501 and 502, in the order of the FOM
    // list. Merging again must not hand out 503: an item that is found keeps the ID by which
    // others may refer to it.
    own->id = 500;
    other.items.add(own);
    fomToOmt(&other, &def);
    auto* next = static_cast<OmtEnum*>(other.findItem(kOmtEnum, "First", nullptr));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->id, 501);
    EXPECT_EQ(static_cast<OmtEnum*>(other.findItem(kOmtEnum, "Second", nullptr))->id, 502);
    fomToOmt(&other, &def);
    EXPECT_EQ(next->id, 501) << "an enumeration already there keeps its id";
}

// A member may not carry the same name as its data type, so the merge switches the case of the
// first letter. The rule holds for record fields, for alternatives and for the discriminant, and
// all three are checked here.
TEST_F(FomToOmtTest, AMemberNamedAsItsTypeFlipsItsFirstLetter)
{
    struct Row {
        const char* name;
        const char* type;
        const char* expected;
    };
    // The whole names are compared, so Position with the type PositionStruct stays as it is. An
    // underscore has no other case, so _tag keeps its name even though it equals its type.
    const Row rows[] = {
        {"Position", "Position", "position"},
        {"position", "position", "Position"},
        {"Position", "PositionStruct", "Position"},
        {"_tag", "_tag", "_tag"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name + std::string(":") + row.type);
        HlaDef fom;
        setField(addRecord(addRecord(fom.recordData, "R")->fields, row.name)->dataType, row.type);
        auto* variant = addRecord(fom.variantData, "V");
        setField(variant->discriminant, row.name);
        setField(variant->dataType, row.type);
        setField(addRecord(variant->alternatives, row.name)->dataType, row.type);
        OmtDef into;
        // On the second pass the model already holds "position" while the FOM still says
        // "Position". The name must be flipped before the lookup; otherwise the field would not be
        // found and a second one would be added.
        for (int pass = 0; pass < 2; ++pass) {
            fomToOmt(&into, &fom);
            auto* record = static_cast<OmtComplex*>(into.findItem(kOmtComplex, "R", nullptr));
            auto* shape = static_cast<OmtVariant*>(into.findItem(kOmtVariant, "V", nullptr));
            ASSERT_EQ(namesOf(record->fields), std::vector<std::string>{row.expected}) << "found again, not doubled";
            EXPECT_STREQ(record->fields[0]->dataType, row.type);
            EXPECT_STREQ(shape->discriminant.name, row.expected);
            ASSERT_EQ(namesOf(shape->fields), std::vector<std::string>{row.expected});
        }
    }
}

TEST_F(FomToOmtTest, ClassesAreRenumberedAfterTheModelsOwnOnEveryMerge)
{
    // C0 has no parent and is the super class of the other 39. It stands first in the list because
    // a parent has to come before the classes that name it.
    for (int i = 0; i < 40; ++i)
        addFomItem(def.objects, 0, ("C" + std::to_string(i)).c_str(), i ? "C0" : "");
    fomToOmt(&model, &def);
    ASSERT_EQ(model.countKind(kOmtClass), 40);
    EXPECT_EQ(item<OmtClass>(kOmtClass, "C0")->classId, 1);
    EXPECT_EQ(item<OmtClass>(kOmtClass, "C39")->classId, 40);

    fomToOmt(&model, &def);
    EXPECT_EQ(model.countKind(kOmtClass), 40);
    auto* root = item<OmtClass>(kOmtClass, "C0");
    // Numbering goes on after the 40 classes already in the model, so C0 moves from 1 to 41 and
    // C39 from 40 to 80. The items themselves are reused, which is why the count stays at 40.
    EXPECT_EQ(root->classId, 41);
    for (int i = 1; i < 40; ++i) {
        auto* each = item<OmtClass>(kOmtClass, ("C" + std::to_string(i)).c_str());
        EXPECT_EQ(each->classId, 41 + i);
        // The link to the super class is held twice, as an ID and as a pointer. The ID has to
        // follow the renumbering: left at 1, it would no longer name any class.
        EXPECT_EQ(each->superId, 41) << each->omtName;
        EXPECT_EQ(each->superItem, root);
        EXPECT_EQ(each->fomKind, 0);
        EXPECT_STREQ(each->fomName, each->omtName);
    }
}

TEST_F(FomToOmtTest, AClassNamedOutsideTheModelKeepsItsSuperClassThroughTheRenumbering)
{
    addFomItem(def.objects, 0, "Vehicle", "");
    fomToOmt(&model, &def);
    auto* vehicle = item<OmtClass>(kOmtClass, "Vehicle");
    auto* own = new OmtClass(0, 0, "MyTank");
    // This class is put into the model by hand and no FOM names it. It refers to Vehicle through
    // the ID that the first merge gave, and the second merge changes that ID.
    own->classId = 7;
    own->superId = vehicle->classId;
    own->superItem = vehicle;
    model.items.add(own);

    fomToOmt(&model, &def);
    // Two classes are in the model before this merge, so Vehicle gets 3; the 7 of MyTank does not
    // count here. MyTank is not merged itself, yet its superId must change along with Vehicle's
    // ID.
    EXPECT_EQ(vehicle->classId, 3);
    EXPECT_EQ(own->superId, 3);
    EXPECT_EQ(own->superItem, vehicle);
}

TEST_F(FomToOmtTest, AParentThatNoItemBeforeTheClassCarriesIsReported)
{
    struct Row {
        // A pointer to a member picks the list to fill, so that one loop body covers both classes
        // and interactions.
        DArray<FomItem> HlaDef::*list;
        int fomKind;
        int omtKind;
        const char* line;
    };
    const Row rows[] = {
        {&HlaDef::objects, 0, kOmtClass, "Error: cannot link Class <B> with parent <A>\n"},
        {&HlaDef::interactions, 2, kOmtInteraction, "Error: cannot link Interaction <B> with parent <A>\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        GuiLogCapture lines;
        pane.shown = 0;
        HlaDef fom;
        // B names A before A is in the list, C names it afterwards. The search for a parent sees
        // only what came earlier, so B stays without a super class and has the superId -1, while C
        // is linked. B itself is still kept in the model.
        addFomItem(fom.*row.list, row.fomKind, "B", "A");
        addFomItem(fom.*row.list, row.fomKind, "A", "");
        addFomItem(fom.*row.list, row.fomKind, "C", "A");
        OmtDef into;
        fomToOmt(&into, &fom);
        OmtRep* b = into.findItem(row.omtKind, "B", nullptr);
        OmtRep* a = into.findItem(row.omtKind, "A", nullptr);
        OmtRep* c = into.findItem(row.omtKind, "C", nullptr);
        ASSERT_TRUE(a && b && c);
        EXPECT_EQ(b->getSuper(), nullptr);
        EXPECT_EQ(row.omtKind == kOmtClass ? static_cast<OmtClass*>(b)->superId
                                           : static_cast<OmtInteraction*>(b)->superId,
                  -1);
        EXPECT_EQ(c->getSuper(), a) << "a parent before the class links";
        EXPECT_TRUE(holds(lines.text(), row.line)) << lines.text();
        EXPECT_FALSE(holds(lines.text(), "<C>"));
        EXPECT_GT(pane.shown, 0);
    }
}

TEST_F(FomToOmtTest, TheSharingTextSetsTheClassFlags)
{
    struct Row {
        const char* sharing;
        int publish;
        int subscribe;
    };
    // The sharing text of a class or interaction is matched exactly, including its case: "publish"
    // in small letters sets neither flag. The texts of attributes, tested below, are read more
    // loosely.
    const Row rows[] = {
        {"PublishSubscribe", 1, 1}, {"Publish", 1, 0}, {"Subscribe", 0, 1}, {"Neither", 0, 0}, {"publish", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sharing);
        HlaDef fom;
        setField(addFomItem(fom.objects, 0, "Car", "")->sharing, row.sharing);
        setField(addFomItem(fom.interactions, 2, "Hit", "")->sharing, row.sharing);
        OmtDef into;
        fomToOmt(&into, &fom);
        auto* car = static_cast<OmtClass*>(into.findItem(kOmtClass, "Car", nullptr));
        auto* hit = static_cast<OmtInteraction*>(into.findItem(kOmtInteraction, "Hit", nullptr));
        EXPECT_EQ(car->publish, row.publish);
        EXPECT_EQ(car->subscribe, row.subscribe);
        EXPECT_EQ(hit->publish, row.publish);
        EXPECT_EQ(hit->subscribe, row.subscribe);
    }
}

TEST_F(FomToOmtTest, OwnershipAndSharingTextsSetTheAttributeFlags)
{
    struct Row {
        const char* ownership;
        const char* sharing;
        int divest;
        int acquire;
        int publish;
        int subscribe;
        std::vector<std::string> warnings;
    };
    auto sharingLine = [](const char* text) {
        return std::string("Warning: Class<Car>Attribute<a> sharing<") + text + "> unknown!\n";
    };
    // Attribute texts match in any case and also in short forms: "t" sets only divest, "accept"
    // only acquire, "r" only subscribe and "ur" both sharing flags. Ownership takes "Neither" and
    // an empty text silently as no transfer, while sharing logs a warning for both. An unknown
    // text leaves its two flags at 0.
    const Row rows[] = {
        {"divestAcquire", "publishSubscribe", 1, 1, 1, 1, {}},
        {"DIVESTACQUIRE", "PublishSubscribe", 1, 1, 1, 1, {}},
        {"no-transfer", "update", 0, 0, 1, 0, {}},
        {"t", "r", 1, 0, 0, 1, {}},
        {"accept", "ur", 0, 1, 1, 1, {}},
        {"Neither", "Neither", 0, 0, 0, 0, {sharingLine("Neither")}},
        {"", "", 0, 0, 0, 0, {sharingLine("")}},
        {"N/A", "N/A", 0, 0, 0, 0,
         {"Warning: Class<Car>Attribute<a> ownership<N/A> unknown!\n", sharingLine("N/A")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ownership + std::string("/") + row.sharing);
        GuiLogCapture lines;
        // The pane belongs to the fixture and counts on through all rows, so it is set back here.
        // Otherwise the warning of one row would make the check of a later quiet row fail.
        pane.shown = 0;
        HlaDef fom;
        addFomItem(fom.objects, 0, "Car", "");
        FomItem* a = addFomItem(fom.objects, 1, "a", "Car");
        setField(a->ownership, row.ownership);
        setField(a->sharing, row.sharing);
        // The second attribute shows that a warning does not end the merge. It keeps the default
        // texts of FomItem, which must be known ones: a warning about b would break the rows that
        // expect none.
        addFomItem(fom.objects, 1, "b", "Car");
        OmtDef into;
        fomToOmt(&into, &fom);
        auto* car = static_cast<OmtClass*>(into.findItem(kOmtClass, "Car", nullptr));
        ASSERT_NE(car, nullptr);
        ASSERT_EQ(namesOf(car->attributes), (std::vector<std::string>{"a", "b"})) << "the merge goes on";
        const ClassAttribute* merged = car->attributes[0];
        EXPECT_EQ(merged->divest, row.divest);
        EXPECT_EQ(merged->acquire, row.acquire);
        EXPECT_EQ(merged->publish, row.publish);
        EXPECT_EQ(merged->subscribe, row.subscribe);
        for (const std::string& line : row.warnings)
            EXPECT_TRUE(holds(lines.text(), line)) << lines.text();
        EXPECT_EQ(holds(lines.text(), "unknown!"), !row.warnings.empty()) << lines.text();
        EXPECT_EQ(pane.shown > 0, !row.warnings.empty());
    }

    // With the GUI log closed the pane is still shown.
    FILE* open = guiLog;
    // A null guiLog stands for a closed log. It is a global, so the old value is saved and put
    // back before the test ends.
    guiLog = nullptr;
    pane.shown = 0;
    HlaDef fom;
    addFomItem(fom.objects, 0, "Car", "");
    setField(addFomItem(fom.objects, 1, "a", "Car")->sharing, "Neither");
    OmtDef into;
    fomToOmt(&into, &fom);
    guiLog = open;
    EXPECT_GT(pane.shown, 0);
}

TEST_F(FomToOmtTest, MomNamesMarkTheirItemsAndTheModelTakesTheFomName)
{
    setField(def.fomName, "Rpr Fom");
    addFomItem(def.objects, 0, "HLAobjectRoot", "");
    addFomItem(def.objects, 0, "Manager", "HLAobjectRoot");
    addFomItem(def.objects, 0, "Car", "HLAobjectRoot");
    addFomItem(def.interactions, 2, "HLAinteractionRoot", "");
    addFomItem(def.interactions, 2, "Hit", "HLAinteractionRoot");
    addRecord(def.simpleData, "HLAcount");
    addRecord(def.simpleData, "Speed");
    fomToOmt(&model, &def);
    EXPECT_STREQ(model.name, "Rpr Fom");
    // The mark depends on the item's own name: those that start with HLA have it, and so does
    // Manager. It is not inherited, since Car and Hit stay "false" under marked roots. The flag is
    // a text and is compared as one.
    const std::pair<int, const char*> mom[] = {{kOmtClass, "HLAobjectRoot"}, {kOmtClass, "Manager"},
                                               {kOmtInteraction, "HLAinteractionRoot"}, {kOmtSimple, "HLAcount"}};
    for (const auto& [kind, name] : mom)
        EXPECT_STREQ(model.findItem(kind, name, nullptr)->momFlag, "true") << name;
    const std::pair<int, const char*> own[] = {{kOmtClass, "Car"}, {kOmtInteraction, "Hit"}, {kOmtSimple, "Speed"}};
    for (const auto& [kind, name] : own)
        EXPECT_STREQ(model.findItem(kind, name, nullptr)->momFlag, "false") << name;
    EXPECT_EQ(item<OmtClass>(kOmtClass, "Car")->superItem, item<OmtClass>(kOmtClass, "HLAobjectRoot"));
}

TEST_F(FomToOmtTest, OutsideNamesBecomeIdentifiersAndLongTextsAreCut)
{
    // The parenthesis, the quote and the equals sign each become one underscore, giving Pa_t_r_ol.
    // The attribute below names its class by the outside spelling, so the parent must be converted
    // too before the class can be found.
    FomItem* odd = addFomItem(def.objects, 0, "Pa(t\"r=ol", "");
    // Two characters more than the 255 that are kept, so the cut shows both in the stored text and
    // in the log.
    setField(odd->nameNotes, std::string(257, 'n').c_str());
    addFomItem(def.objects, 1, "x.y", "Pa(t\"r=ol");
    for (int pass = 0; pass < 2; ++pass)
        fomToOmt(&model, &def);
    EXPECT_EQ(model.countKind(kOmtClass), 1) << "found again by its identifier";
    auto* patrol = item<OmtClass>(kOmtClass, "Pa_t_r_ol");
    ASSERT_NE(patrol, nullptr);
    EXPECT_EQ(namesOf(patrol->attributes), std::vector<std::string>{"x_y"});
    EXPECT_EQ(std::string(patrol->nameNotes), std::string(255, 'n'));
    const std::string text = log.text();
    EXPECT_TRUE(holds(text, "The FOM name <Pa(t\"r=ol> is <Pa_t_r_ol> in the object model\n")) << text;
    EXPECT_TRUE(holds(text, "The FOM name <x.y> is <x_y> in the object model\n")) << text;
    EXPECT_TRUE(holds(text, "The name notes of <Pa_t_r_ol> was cut to 255 characters\n")) << text;
}

TEST_F(FomToOmtTest, DamagedDefinitionsMergeWithoutACrash)
{
    // An attribute belongs to a class that came before it. Nowhere never comes, so the attribute
    // is skipped with a warning, and the merge goes on to Car and its speed. The parameter without
    // an interaction is treated the same way.
    addFomItem(def.objects, 1, "lost", "Nowhere");
    addFomItem(def.objects, 0, "Car", "");
    addFomItem(def.objects, 1, "speed", "Car");
    addFomItem(def.interactions, 3, "stray", "");
    addRecord(def.enumData, "Empty");
    // Type names and cardinalities are copied as text and not checked: a type that does not exist
    // and a count of -1 both reach the model unchanged.
    setField(addRecord(addRecord(def.recordData, "R")->fields, "f")->dataType, "NoSuchType");
    setField(addRecord(def.arrayData, "A")->cardinality, "-1");
    fomToOmt(&model, &def);
    EXPECT_EQ(namesOf(item<OmtClass>(kOmtClass, "Car")->attributes), std::vector<std::string>{"speed"});
    EXPECT_TRUE(holds(log.text(), "Warning: the attribute <lost> of <Nowhere> has no class before it and is skipped\n"))
        << log.text();
    EXPECT_TRUE(holds(log.text(), "Warning: the parameter <stray> of <> has no class before it and is skipped\n"));
    EXPECT_EQ(item<OmtEnum>(kOmtEnum, "Empty")->enumerators.nbElem(), 0);
    EXPECT_STREQ(item<OmtComplex>(kOmtComplex, "R")->fields[0]->dataType, "NoSuchType");
    EXPECT_STREQ(item<OmtArray>(kOmtArray, "A")->cardinality, "-1");

    // Every file in the folder is taken, so a new damaged sample is tested as soon as it is put
    // there. The result of readFom is not checked, because the merge has to cope with whatever was
    // read, even with nothing.
    for (const auto& entry : std::filesystem::directory_iterator(fomFixture("invalid"))) {
        SCOPED_TRACE(entry.path().filename().string());
        HlaDef fom;
        fom.setFomFile(entry.path().c_str());
        fom.readFom();
        OmtDef into;
        fomToOmt(&into, &fom);
        EXPECT_GE(into.items.nbElem(), 1) << "completed with the standard content";
    }
}

TEST_F(FomToOmtTest, PublicFomsMergedTwiceKeepTheirCountsAndSuperClasses)
{
    struct Row {
        const char* file;
        int classes;
        int interactions;
    };
    const Row rows[] = {
        {"RPR_FOM_v2.0_1516-2010.xml", 64, 79},
        {"HLAstandardMIM_1516e_portico.xml", 4, 85},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        HlaDef fom;
        fom.setFomFile(fomFixture(row.file).c_str());
        ASSERT_EQ(fom.readFom(), 1);
        OmtDef into;
        fomToOmt(&into, &fom);
        EXPECT_EQ(into.countKind(kOmtClass), row.classes);
        EXPECT_EQ(into.countKind(kOmtInteraction), row.interactions);
        const auto supers = supersOf(into);
        for (const auto& [name, super] : supers) {
            // The two roots are the only items allowed to have no super class. An empty name
            // anywhere else means that a parent was not found.
            if (name != "HLAobjectRoot" && name != "HLAinteractionRoot") {
                EXPECT_NE(super, "") << name;
            }
        }
        const int items = into.items.nbElem();

        fomToOmt(&into, &fom);
        EXPECT_EQ(into.items.nbElem(), items);
        EXPECT_EQ(into.countKind(kOmtClass), row.classes);
        EXPECT_EQ(into.countKind(kOmtInteraction), row.interactions);
        // The pairs are compared in model order, so the second merge may neither move an item nor
        // attach it to another super class.
        EXPECT_EQ(supersOf(into), supers);
    }
}

// The 14 modules of the RPR FOM merged in their order give the classes of the whole file with
// their super classes: a class already in the model keeps its place, a module's class goes under
// the class its module names.
TEST_F(FomToOmtTest, TheRprModulesMergedInOrderGiveTheWholeFile)
{
    // The order matters: a class is linked only to a parent that is already there, so a module has
    // to follow those whose classes it builds on.
    const char* const modules[] = {"Foundation", "Switches", "Enumerations", "Base", "Physical", "Aggregate",
                                   "Communication", "DER", "Logistics", "Minefield", "SE", "SIMAN", "UA",
                                   "Warfare"};
    OmtDef merged;
    for (const char* module : modules) {
        HlaDef fom;
        fom.setFomFile(fomFixture(std::string("rpr2-modules/RPR-") + module + "_v2.0.xml").c_str());
        fom.readFom();  // the switches module holds no definitions
        fomToOmt(&merged, &fom);
    }
    HlaDef whole;
    whole.setFomFile(fomFixture("RPR_FOM_v2.0_1516-2010.xml").c_str());
    ASSERT_EQ(whole.readFom(), 1);
    OmtDef expected;
    fomToOmt(&expected, &whole);
    EXPECT_EQ(merged.countKind(kOmtClass), 64);
    // supersOf also lists the interactions, which are filtered out here by looking each name up as
    // a class. Sorting is needed because merging module by module can put the classes in another
    // order than the whole file does.
    const auto onlyClasses = [](OmtDef& model) {
        std::vector<std::pair<std::string, std::string>> classes;
        for (const auto& entry : supersOf(model))
            if (model.findItem(kOmtClass, entry.first.c_str(), nullptr))
                classes.push_back(entry);
        std::sort(classes.begin(), classes.end());
        return classes;
    };
    EXPECT_EQ(onlyClasses(merged), onlyClasses(expected));
}

TEST_F(FomToOmtTest, TwoClassesOfOneNameUnderDifferentParentsStayTwo)
{
    const std::string path = fomFixture("HLAstandardMIM_1516e_portico.xml");
    // The model is filled by the import first and the same file is then merged over it. The merge
    // therefore meets both interactions named HLAsetSwitches already in place and has to tell them
    // apart by their parents.
    ASSERT_EQ(model.importFile(path.c_str()), 1);
    HlaDef fom;
    fom.setFomFile(path.c_str());
    ASSERT_EQ(fom.readFom(), 1);
    fomToOmt(&model, &fom);

    std::vector<OmtInteraction*> found;
    for (const std::unique_ptr<KArray<OmtRep>>& list = model.getList(kOmtInteraction, 0); OmtRep* each : *list)
        if (std::string(each->omtName) == "HLAsetSwitches")
            found.push_back(static_cast<OmtInteraction*>(each));
    // Matching by name alone would merge both definitions into one item, and failing to match
    // would add more. Exactly two must remain.
    ASSERT_EQ(found.size(), 2u);
    for (OmtInteraction* each : found) {
        ASSERT_NE(each->superItem, nullptr);
        EXPECT_STREQ(each->superItem->omtName, "HLAadjust");
        // The direct parents are both called HLAadjust, so only the level above separates the two.
        // The checks for null come before the walk up, because the lines below follow both
        // pointers.
        ASSERT_NE(each->superItem->superItem, nullptr);
        EXPECT_EQ(each->superId, each->superItem->classId);
    }
    EXPECT_NE(found[0]->classId, found[1]->classId);
    EXPECT_NE(found[0]->superItem, found[1]->superItem);
    EXPECT_STREQ(found[0]->superItem->superItem->omtName, "HLAfederate");
    EXPECT_STREQ(found[1]->superItem->superItem->omtName, "HLAfederation");
    // Each interaction keeps its own parameters. Had the merge taken the first match for both,
    // HLAautoProvide would have ended up in the first list as well.
    EXPECT_EQ(namesOf(found[0]->parameters),
              (std::vector<std::string>{"HLAconveyRegionDesignatorSets", "HLAconveyProducingFederate"}));
    EXPECT_EQ(namesOf(found[1]->parameters), std::vector<std::string>{"HLAautoProvide"});
}

}  // namespace
