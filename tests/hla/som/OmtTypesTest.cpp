// The data types of the object model: their defaults and helpers, the enumeration's checks,
// and the walks of the model over the types they use.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TextPane.h"
#include "database/Annotation.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypes.h"
#include "launch/WarnBox.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

// A model of the test's own as the current one, its warnings captured.
class OmtTypesTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so every test starts with its own model.
    // The global is a bare pointer into that object and has to be set again each time.
    void SetUp() override
    {
        currentOmtDef = &def;
        WarnBox::init(&pane);
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the pane is unregistered while it still exists
        // and the global never points to a destroyed model.
        WarnBox::forget(&pane);
        currentOmtDef = nullptr;
    }

    // The cast is unchecked: Item has to be the class that newItem makes for this kind, and a
    // mismatched pair would compile and then misread the object. Tests use the returned pointer
    // without deleting it.
    template <typename Item>
    Item* add(int kind, const char* name)
    {
        return static_cast<Item*>(def.newItem(kind, 0, 0, name));
    }

    // Members are destroyed in reverse order of declaration, so the model goes first, while the
    // pane, the log capture and the ids are still alive. Moving def up would change that.
    IdCounter ids;
    GuiLogCapture log;
    CountingPane pane;
    OmtDef def;
};

// Copies the names in list order, so that a comparison with an expected vector checks the order as
// well as the contents.
std::vector<std::string> namesOf(const KArray<OmtRep>& list)
{
    std::vector<std::string> names;
    for (OmtRep* item : list)
        names.emplace_back(item->omtName);
    return names;
}

// Starts from a field with its defaults and overwrites only name and type. The 0 passed to addElem
// puts the field at the end: after adding X and then XY, fields[1] is XY. A variant can be passed
// too, as the cycle test does.
void addField(OmtComplex* record, const char* name, const char* typeName)
{
    TypeItem* field = OmtComplex::newField();
    setField(field->name, name);
    setField(field->dataType, typeName);
    record->fields.addElem(field, 0);
}

TEST_F(OmtTypesTest, NewRecordsTakeTheirDefaults)
{
    OmtVariant variant(0, 0, "V");
    // The discriminant is itself a TypeItem held inside the variant, so these checks cover the
    // defaults of that record without making a separate one. Notes start as empty text, while
    // semantics starts as null.
    const TypeItem& d = variant.discriminant;
    EXPECT_STREQ(d.name, "Field");
    EXPECT_STREQ(d.dataType, "Type");
    EXPECT_STREQ(d.cardinality, "1");
    EXPECT_STREQ(d.units, "NA");
    EXPECT_STREQ(d.resolution, "NA");
    EXPECT_STREQ(d.accuracy, "perfect");
    EXPECT_STREQ(d.accuracyCondition, "always");
    EXPECT_STREQ(d.nameNotes, "");
    EXPECT_EQ(d.semantics.get(), nullptr);
    EXPECT_STREQ(variant.encoding, "HLAfixedRecord");

    std::unique_ptr<EnumItem> enumerator(OmtEnum::newEnumerator());
    EXPECT_STREQ(enumerator->name, "Enum");
    EXPECT_EQ(enumerator->value, -1);

    OmtEnum enumeration;
    EXPECT_STREQ(enumeration.omtName, OmtEnum(0, 0, "???").omtName);
    EXPECT_EQ(enumeration.x, 0);
    EXPECT_EQ(enumeration.size, 32);
    EXPECT_EQ(enumeration.safeNaming, 1);
    OmtBasic basic;
    EXPECT_STREQ(basic.omtName, OmtBasic(0, 0, "???").omtName);
    EXPECT_EQ(basic.size, 8);
    EXPECT_STREQ(basic.endian, "");
    EXPECT_EQ(basic.encoding.get(), nullptr);
    EXPECT_STREQ(OmtSimple().omtName, OmtSimple(0, 0, "???").omtName);
    EXPECT_STREQ(OmtArray().omtName, OmtArray(0, 0, "???").omtName);
}

// Records are kept for reuse when deleted: one made again takes its defaults, and the records
// a thread deleted go back to the heap when it ends (the leak check of the sanitized build).
TEST_F(OmtTypesTest, ARecordMadeAfterOneIsDeletedTakesItsDefaultsOnAnyThread)
{
    // The vectors own their records and delete them at the end of each round, so rounds two and
    // three can be handed records that were used before. Failure is reported through the return
    // value, which lets the same code run on either thread.
    auto cycle = [] {
        for (int round = 0; round < 3; ++round) {
            std::vector<std::unique_ptr<EnumItem>> enumerators;
            std::vector<std::unique_ptr<TypeItem>> fields;
            std::vector<std::unique_ptr<ClassAttribute>> attributes;
            std::vector<std::unique_ptr<InterParameter>> parameters;
            for (int i = 0; i < 20; ++i) {
                enumerators.emplace_back(OmtEnum::newEnumerator());
                fields.emplace_back(OmtComplex::newField());
                attributes.emplace_back(OmtClass::newAttribute());
                parameters.emplace_back(OmtInteraction::newParameter());
                // Checked before the record is altered, so a value left from an earlier use shows
                // here. The values written below run from 0 to 19 and never equal the default -1,
                // so a leftover one cannot pass.
                if (std::strcmp(enumerators.back()->name, "Enum") != 0 || enumerators.back()->value != -1
                    || std::strcmp(fields.back()->name, "Field") != 0 || fields.back()->semantics.get()
                    || std::strcmp(attributes.back()->name, "Attribute") != 0 || attributes.back()->semantics.get()
                    || std::strcmp(parameters.back()->name, "Parameter") != 0 || parameters.back()->semantics.get())
                    return false;
                std::strcpy(enumerators.back()->name, "Used");
                enumerators.back()->value = i;
                std::strcpy(fields.back()->name, "Used");
                fields.back()->semantics.set("used");
                attributes.back()->semantics.set("used");
                parameters.back()->semantics.set("used");
            }
        }
        return true;
    };
    EXPECT_TRUE(cycle());
    bool onThread = false;
    // The join comes before onThread is read, so the result is written and the thread has ended by
    // then.
    std::thread([&] { onThread = cycle(); }).join();
    EXPECT_TRUE(onThread);
}

TEST_F(OmtTypesTest, FindsAreExactAndCaseSensitive)
{
    auto* enumeration = add<OmtEnum>(kOmtEnum, "Colour");
    // Red is a prefix of Redder and Re a prefix of both, so a comparison of only the leading
    // characters would give a wrong hit in the rows below. Empty and null texts must find nothing.
    enumeration->addEnumerator("Red", 1);
    enumeration->addEnumerator("Redder", 2);
    auto* record = add<OmtComplex>(kOmtComplex, "Pos");
    addField(record, "X", "Real");
    addField(record, "XY", "Real");
    const struct {
        const char* text;
        bool found;
    } rows[] = {{"Red", true}, {"red", false}, {"Re", false}, {"Redder", true}, {"", false}, {nullptr, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text ? row.text : "null");
        EnumItem* hit = enumeration->findEnumerator(row.text);
        EXPECT_EQ(hit != nullptr, row.found);
        if (hit)
            EXPECT_STREQ(hit->name, row.text);
    }
    // XY has to pass over X, which stands before it. The last lookup has a trailing blank, which
    // is not trimmed.
    EXPECT_EQ(record->findField("XY"), record->fields[1]);
    EXPECT_EQ(record->findField("x"), nullptr);
    EXPECT_EQ(record->findField("X "), nullptr);
}

TEST_F(OmtTypesTest, DefineReplacesTheTexts)
{
    OmtBasic basic;
    basic.define("Octet", 8, "One byte", "Big", "A byte");
    // The second call works on an object already filled: the null interpretation has to clear the
    // earlier "A byte", not leave it standing.
    basic.define("Octet16", 16, "Two bytes", "Little", nullptr);
    EXPECT_STREQ(basic.omtName, "Octet16");
    EXPECT_EQ(basic.size, 16);
    EXPECT_STREQ(basic.encoding.get(), "Two bytes");
    EXPECT_STREQ(basic.endian, "Little");
    EXPECT_EQ(basic.interpretation.get(), nullptr);

    OmtSimple simple;
    // The notes are not among the arguments of define, so they have to survive both calls.
    setField(simple.unitsNotes, "kept");
    simple.define("Speed", "Octet", "m/s", "1", "0.5", "Old");
    simple.define("Speed", "Octet16", "km/h", "0.1", "0.05", "New");
    EXPECT_STREQ(simple.representation, "Octet16");
    EXPECT_STREQ(simple.units, "km/h");
    EXPECT_STREQ(simple.resolution, "0.1");
    EXPECT_STREQ(simple.accuracy, "0.05");
    EXPECT_STREQ(simple.semantics.get(), "New");
    EXPECT_STREQ(simple.unitsNotes, "kept");

    OmtArray array;
    array.define("Speeds", "Speed", "4", "HLAfixedArray", "Old");
    array.define("Speeds", "Speed", "Dynamic", "HLAvariableArray", "New");
    EXPECT_STREQ(array.cardinality, "Dynamic");
    EXPECT_STREQ(array.encoding, "HLAvariableArray");
    EXPECT_STREQ(array.semantics.get(), "New");

    OmtEnum enumeration;
    enumeration.define("Colour", "HLAoctet", "Old");
    enumeration.define("Colour", "HLAinteger32BE", "New");
    EXPECT_STREQ(enumeration.representation, "HLAinteger32BE");
    EXPECT_STREQ(enumeration.semantics.get(), "New");
}

TEST_F(OmtTypesTest, TypeCodesNameTheDefiningKind)
{
    const struct {
        int kind;
        const char* name;
        int code;
    } rows[] = {{kOmtBasic, "Octet", 8},  {kOmtSimple, "Speed", 9},   {kOmtEnum, "Colour", 1},
                {kOmtArray, "Speeds", 7}, {kOmtVariant, "Shape", 6}, {kOmtComplex, "Pos", 2}};
    for (const auto& row : rows)
        def.newItem(row.kind, 0, 0, row.name);
    // All six items exist before the first lookup, so each name is resolved among every kind. A
    // name that differs only in case counts as unknown and gives 0.
    for (const auto& row : rows)
        EXPECT_EQ(def.typeCode(row.name), row.code) << row.name;
    EXPECT_EQ(def.typeCode("speed"), 0);
}

TEST_F(OmtTypesTest, DuplicateEnumeratorsGiveTheErrorText)
{
    // The third row puts the equal values at both ends, with 2 between them, so comparing
    // neighbours alone would miss them. A and a are different enumerators, and an empty list is no
    // error.
    const struct {
        std::vector<std::pair<const char*, int>> enumerators;
        const char* error;
    } rows[] = {
        {{{"A", 1}, {"B", 1}}, "Colour\nDuplicate Value: 1"},
        {{{"A", 1}, {"A", 2}}, "Colour\nDuplicate Enumerator:\nA"},
        {{{"A", -3}, {"B", 2}, {"C", -3}}, "Colour\nDuplicate Value: -3"},
        {{{"A", 1}, {"a", 2}, {"B", 3}}, nullptr},
        {{}, nullptr},
    };
    for (const auto& row : rows) {
        // A model for each row holds just the one enumeration, so the check of the whole model
        // must return exactly the text of that item.
        OmtDef model;
        auto* item = static_cast<OmtEnum*>(model.newItem(kOmtEnum, 0, 0, "Colour"));
        for (const auto& [name, value] : row.enumerators)
            item->addEnumerator(name, value);
        // Shows that addEnumerator accepts duplicates; if it dropped them, the checks below would
        // have nothing to find.
        ASSERT_EQ(item->enumerators.nbElem(), static_cast<int>(row.enumerators.size()));
        if (row.error) {
            EXPECT_STREQ(item->checkErrors(), row.error);
            EXPECT_STREQ(model.checkErrors(), row.error);
        } else {
            EXPECT_EQ(item->checkErrors(), nullptr);
            EXPECT_EQ(model.checkErrors(), nullptr);
        }
    }
}

TEST_F(OmtTypesTest, SortingKeepsEqualEntriesInOrder)
{
    OmtEnum item(0, 0, "E");
    for (const auto& [name, value] : std::vector<std::pair<const char*, int>>{{"c", 3}, {"b", -1}, {"a", 3}, {"d", 0}})
        item.addEnumerator(name, value);
    auto order = [&item] {
        std::string names;
        for (EnumItem* e : item.enumerators)
            names += e->name;
        return names;
    };
    // Key 1 sorts by value: b is -1, d is 0, and c and a are both 3, so c stays ahead of a as it
    // was added. Key 7 must then leave this order as it is, and key 0 sorts by name.
    item.sortEnumerators(1);
    EXPECT_EQ(order(), "bdca");
    item.sortEnumerators(7);
    EXPECT_EQ(order(), "bdca");
    item.sortEnumerators(0);
    EXPECT_EQ(order(), "abcd");

    OmtComplex record(0, 0, "R");
    for (const char* name : {"b", "\xC3\xA9", "a", "B"})
        addField(&record, name, "T");
    // Names are ordered as unsigned bytes: B is 0x42, a is 0x61, b is 0x62, and the accented
    // letter starts with 0xC3. Compared as signed characters, that last one would come first.
    record.sortFields();
    std::string names;
    for (TypeItem* f : record.fields)
        names += std::string(f->name) + ",";
    EXPECT_EQ(names, "B,a,b,\xC3\xA9,");
}

TEST_F(OmtTypesTest, TheCTypeFollowsTheSize)
{
    // A size of 32 gives the enumeration's own name; 16, 8 and 64 have words of their own, and
    // other sizes, 0 included, fall back to int.
    const struct {
        int size;
        const char* word;
    } rows[] = {{32, "Color"}, {16, "short"}, {8, "octet"}, {64, "long"}, {24, "int"}, {0, "int"}};
    OmtEnum item(0, 0, "Color");
    for (const auto& row : rows) {
        item.size = row.size;
        EXPECT_STREQ(item.cTypeName(), row.word) << row.size;
    }
}

TEST_F(OmtTypesTest, AnArrayOfItselfWarnsOnceAndTheWalkEnds)
{
    auto* array = add<OmtArray>(kOmtArray, "Loop");
    setField(array->dataType, "Loop");
    const int shownBefore = pane.shown;
    // The walk enters the array at depth 1 and meets it again through its own data type at 2,
    // which is the depth it keeps. There it warns and stops, and visiting is back at 0 afterwards.
    array->markDepth(def, 1);
    EXPECT_EQ(array->depth, 2);
    EXPECT_EQ(array->visiting, 0);
    EXPECT_EQ(log.text(), "Warning: cross-references of Array(Loop)!\n");
    EXPECT_EQ(pane.shown, shownBefore + 1);
}

TEST_F(OmtTypesTest, EveryCycleOfTypesEndsWithOneWarning)
{
    // A variant naming itself as discriminant type; a chain simple -> array -> record -> simple.
    auto* variant = add<OmtVariant>(kOmtVariant, "Shape");
    setField(variant->discriminant.dataType, "Shape");
    addField(variant, "Circle", "Octet");
    add<OmtBasic>(kOmtBasic, "Octet");
    auto* simple = add<OmtSimple>(kOmtSimple, "Speed");
    auto* array = add<OmtArray>(kOmtArray, "Speeds");
    auto* record = add<OmtComplex>(kOmtComplex, "Track");
    setField(simple->representation, "Speeds");
    setField(array->dataType, "Track");
    // Closes the chain: Speed leads to Speeds, Speeds to Track, and Track back to Speed.
    addField(record, "First", "Speed");
    const struct {
        OmtRep* start;
        const char* warning;
    } rows[] = {
        {variant, "Warning: cross-references of Variant(Shape)!\n"},
        {simple, "Warning: cross-references of Simple(Speed)!\n"},
        {record, "Warning: cross-references of Complex(Track)!\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.start->omtName);
        // A capture for each row, so its text holds the warning of this walk alone. The item named
        // is the one the walk started from, as it is the first to be met again: from Track the
        // path is Speed, Speeds, Track.
        GuiLogCapture walk;
        row.start->markDepth(def, 1);
        EXPECT_EQ(walk.text(), row.warning);
        for (BaseObj* member : def.items)
            EXPECT_EQ(static_cast<OmtRep*>(member)->visiting, 0);
    }
    // Octet is a field type of Shape, one step below a start at 1. The other two walks do not
    // reach it.
    EXPECT_EQ(def.getItem(kOmtBasic, "Octet")->depth, 2);
}

TEST_F(OmtTypesTest, UsedRecordsComeBeforeTheirUsers)
{
    // User is added before the record it uses, so the sort has to swap them; Plain, which nothing
    // uses, stays behind User. Real and Unknown are not in the model, and such names must cause no
    // warning.
    auto* user = add<OmtComplex>(kOmtComplex, "User");
    auto* used = add<OmtComplex>(kOmtComplex, "Used");
    auto* plain = add<OmtComplex>(kOmtComplex, "Plain");
    addField(user, "A", "Used");
    addField(used, "B", "Real");
    addField(plain, "C", "Unknown");
    auto list = def.getList(kOmtComplex, 0);
    def.sortByDepth(list.get());
    EXPECT_EQ(namesOf(*list), (std::vector<std::string>{"Used", "User", "Plain"}));
    EXPECT_EQ(log.text(), "");
}

TEST_F(OmtTypesTest, MarksReachTheLinkedItems)
{
    auto* basic = add<OmtBasic>(kOmtBasic, "Octet");
    auto* simple = add<OmtSimple>(kOmtSimple, "Speed");
    auto* array = add<OmtArray>(kOmtArray, "Speeds");
    auto* record = add<OmtComplex>(kOmtComplex, "Track");
    auto* root = add<OmtClass>(kOmtClass, "Root");
    auto* car = add<OmtClass>(kOmtClass, "Car");
    // The links are set by hand and the type names left alone, so the marks can only travel along
    // these pointers. The array also lists itself, and marking has to end in spite of that.
    simple->representationItem = basic;
    array->usedTypes.addElem(array, 0);
    array->usedTypes.addElem(simple, 0);
    record->usedTypes.addElem(array, 0);
    car->usedTypes.addElem(record, 0);
    car->superItem = root;
    // Marks go from a user to what it uses and to its superclass, never back: starting at basic
    // marks nothing else, while starting at car reaches all six items.
    const struct {
        OmtRep* start;
        std::vector<OmtRep*> marked;
    } rows[] = {
        {basic, {basic}},
        {simple, {simple, basic}},
        {array, {array, simple, basic}},
        {car, {car, record, array, simple, basic, root}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.start->omtName);
        // Without this the marks of the previous row would remain and items outside the expected
        // set would still read 1.
        def.clearMarks();
        row.start->mark(1);
        for (BaseObj* member : def.items) {
            auto* item = static_cast<OmtRep*>(member);
            const bool expected = std::find(row.marked.begin(), row.marked.end(), item) != row.marked.end();
            // The qualified name selects the value held in Root, since plain mark on an OmtRep is
            // the function called above.
            EXPECT_EQ(item->Root::mark, expected ? 1 : 0) << item->omtName;
            EXPECT_EQ(item->visiting, 0);
        }
    }
}

}  // namespace
