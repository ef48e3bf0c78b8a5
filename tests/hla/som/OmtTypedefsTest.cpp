// The data types of the object model as C declarations: each builder's text on small models,
// the ordering of the records, the declarations pass with the public RPR model compiled by g++,
// names that are no identifiers, and the FED class blocks.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/hla/FomFiles.h"
#include "OmtItems.h"
#include "RunProgram.h"
#include "TextPane.h"
#include "core/MessageRecorder.h"
#include "core/ProgressRecorder.h"
#include "database/Annotation.h"
#include "hla/som/FomToOmt.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypedefs.h"
#include "hla/som/OmtTypes.h"
#include "launch/WarnBox.h"
#include "tests/database/DataFolder.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

// Stands before each enumeration, record and array, and once before a whole list of simple types.
// A single typedef of a basic or simple type goes without it.
const std::string kSeparator = "//====================\n";

// Fields of records and alternatives of variants are both made here, since the two kinds hold the
// same TypeItem. The array takes the new member, and the caller gets the pointer back.
TypeItem* addMember(DArray<TypeItem>& members, const char* name, const char* dataType, const char* cardinality)
{
    TypeItem* member = OmtComplex::newField();
    setField(member->name, name);
    setField(member->dataType, dataType);
    setField(member->cardinality, cardinality);
    members.addElem(member, MULTIPLE);
    return member;
}

// A model and a FOM tree of the test's own as the current ones, and builders started on the model.
class OmtTypedefsTest : public ::testing::Test {
public:
    OmtTypedefsTest() : previousModel_(currentOmtDef), previousTree_(currentHlaDef)
    {
        // The builders look names up in the current model and the current tree, so both globals
        // have to point at the test's own objects. What they held before is kept by the
        // initialisers.
        currentOmtDef = &model;
        currentHlaDef = &tree;
        WarnBox::init(&pane);
        typedefs.start(&model);
    }
    ~OmtTypedefsTest() override
    {
        // The pane, the model and the tree are members and die right after this body. Everything
        // global that points at them has to let go here.
        WarnBox::forget(&pane);
        currentOmtDef = previousModel_;
        currentHlaDef = previousTree_;
    }

    // Item has to be the class that newItem makes for the kind, as the cast does not check it. The
    // mark decides whether the list builders write the item; the declarations pass does not look
    // at it.
    template <class Item>
    Item* add(int kind, const char* name, bool marked = true)
    {
        auto* item = static_cast<Item*>(model.newItem(kind, 0, 0, name));
        setField(item->omtName, name);  // as given, keywords too
        item->Root::mark = marked ? 1 : 0;
        return item;
    }
    OmtBasic* basic(const char* name) { return add<OmtBasic>(kOmtBasic, name); }
    OmtSimple* simple(const char* name, const char* representation, bool marked = true)
    {
        auto* item = add<OmtSimple>(kOmtSimple, name, marked);
        setField(item->representation, representation);
        return item;
    }
    // The size is in bits and decides which type a field of this enumeration gets. The values 1
    // and 7 are not consecutive, so a builder that merely counted would show.
    OmtEnum* enumeration(const char* name, int size, int safeNaming, bool marked = true)
    {
        auto* item = add<OmtEnum>(kOmtEnum, name, marked);
        item->size = size;
        item->safeNaming = safeNaming;
        item->addEnumerator("Red", 1);
        item->addEnumerator("Blue", 7);
        return item;
    }
    // Each field gets the cardinality "1", a plain member. Tests that need another cardinality
    // call addMember themselves.
    OmtComplex* record(const char* name, std::vector<std::pair<const char*, const char*>> fields, bool marked = true)
    {
        auto* item = add<OmtComplex>(kOmtComplex, name, marked);
        for (const auto& [field, dataType] : fields)
            addMember(item->fields, field, dataType, "1");
        return item;
    }
    OmtArray* array(const char* name, const char* element, const char* cardinality, bool marked = true)
    {
        auto* item = add<OmtArray>(kOmtArray, name, marked);
        setField(item->dataType, element);
        setField(item->cardinality, cardinality);
        return item;
    }
    // A simple type of the FOM tree.
    void treeSimple(const char* name, const char* representation)
    {
        auto* type = new SimpleDataDef;
        setField(type->name, name);
        setField(type->representation, representation);
        tree.simpleData.addElem(type, MULTIPLE);
    }
    // The list borrows its items: it goes at the end of the calling expression, and the items can
    // still be used after that.
    std::unique_ptr<KArray<OmtRep>> listOf(std::initializer_list<OmtRep*> items)
    {
        auto list = std::make_unique<KArray<OmtRep>>("test");
        for (OmtRep* item : items)
            list->addElem(item, MULTIPLE);
        return list;
    }
protected:
    // Runs one pass, expects it to succeed and gives back what it wrote. A run that should fail
    // has to call omtGenerate itself, as the test of the bad names does.
    static std::string generated(OmtDef& of, int pass)
    {
        return written([&](FILE* file) { EXPECT_EQ(omtGenerate(&of, file, pass), 1); });
    }

    IdCounter ids;
    GuiLogCapture log;
    CountingPane pane;
    // Tree and model stand before the builders that were started on the model, so they are
    // destroyed after them.
    HlaDef tree;
    OmtDef model;
    OmtTypedefs typedefs;

private:
    OmtDef* previousModel_;
    HlaDef* previousTree_;
};

TEST_F(OmtTypedefsTest, BasicAndSimpleTypesBecomeTypedefsOfTheirCppTypes)
{
    // Range leads through this type: its representation MyShort is found in the tree, which names
    // HLAinteger16BE, which becomes short.
    treeSimple("MyShort", "HLAinteger16BE");
    struct Row {
        int kind;
        const char* name;
        const char* representation;
        const char* text;
    };
    // An empty text means that no typedef is due: double and float are C++ types already, and
    // Angle names itself as its representation, which would declare it by its own name.
    const Row rows[] = {
        {kOmtBasic, "HLAfloat64BE", "", "typedef double HLAfloat64BE;\n"},
        {kOmtBasic, "double", "", ""},
        {kOmtBasic, "UnsignedShort", "", "typedef unsigned short UnsignedShort;\n"},
        {kOmtBasic, "RPRunsignedInteger8BE", "", "typedef unsigned char RPRunsignedInteger8BE;\n"},
        {kOmtBasic, "HLAASCIIstring", "", "typedef std::string HLAASCIIstring;\n"},
        {kOmtSimple, "Speed", "HLAfloat32BE", "typedef float Speed;\n"},
        {kOmtSimple, "Range", "MyShort", "typedef short Range;\n"},
        {kOmtSimple, "Angle", "Angle", ""},
        {kOmtSimple, "float", "HLAfloat64BE", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        typedefs.start(&model);
        // The call is wrapped so that the same item can be built twice. The item pointer is
        // captured by value, because the variable is gone when the call is made.
        std::function<std::string()> build;
        if (row.kind == kOmtBasic) {
            OmtBasic* item = basic(row.name);
            build = [&, item] { return typedefs.basicTypedef(item); };
        } else {
            OmtSimple* item = simple(row.name, row.representation);
            build = [&, item] { return typedefs.simpleTypedef(item); };
        }
        EXPECT_EQ(build(), row.text);
        // The builder remembers the pair it wrote and keeps quiet about it until the next start. A
        // row with an empty text must not leave a pair either, hence the sizes 1 or 0.
        EXPECT_EQ(build(), "") << "the same pair again in one pass";
        EXPECT_EQ(typedefs.basicPairs.size() + typedefs.simplePairs.size(), *row.text ? 1u : 0u);
    }

    typedefs.start(&model);
    // Removes the items of the rows, which include an earlier Speed, so the list below works with
    // one item of each name.
    model.deleteAll();
    OmtSimple* speed = simple("Speed", "HLAfloat32BE");
    OmtSimple* height = simple("Height", "HLAfloat64BE", false);
    OmtSimple* mass = simple("Mass", "HLAfloat64BE");
    // Height is unmarked and leaves no trace. The separator comes once ahead of the list, and two
    // empty lines end it.
    EXPECT_EQ(typedefs.simpleTypedefs(*listOf({speed, height, mass})),
              kSeparator + "typedef float Speed;\ntypedef double Mass;\n\n\n");
}

TEST_F(OmtTypedefsTest, EnumerationsNumberTheirSafeNames)
{
    OmtEnum* colour = enumeration("Colour", 32, 1);
    // With safe naming each enumerator gets the prefix e, the number passed in and an underscore:
    // number 3 turns Red into e3_Red. Equal enumerators in two enumerations then do not clash in
    // C++.
    EXPECT_EQ(typedefs.enumTypedef(colour, 3),
              kSeparator + "typedef enum {\n    e3_Red =1,\n    e3_Blue =7,\n} Colour;\n\n");
    colour->safeNaming = 0;
    EXPECT_EQ(typedefs.enumTypedef(colour, 3), kSeparator + "typedef enum {\n    Red =1,\n    Blue =7,\n} Colour;\n\n");

    model.deleteAll();
    OmtEnum* first = enumeration("First", 32, 1);
    OmtEnum* skipped = enumeration("Skipped", 32, 1, false);
    OmtEnum* second = enumeration("Second", 32, 1);
    // A count left over from earlier work must not matter. The list starts again at 1, and the
    // unmarked enumeration uses up no number, so Second gets e2 and not e3.
    typedefs.enumCount = 7;
    EXPECT_EQ(typedefs.enumTypedefs(*listOf({first, skipped, second})),
              kSeparator + "typedef enum {\n    e1_Red =1,\n    e1_Blue =7,\n} First;\n\n" + kSeparator
                  + "typedef enum {\n    e2_Red =1,\n    e2_Blue =7,\n} Second;\n\n\n\n");
}

TEST_F(OmtTypedefsTest, RecordFieldsByTheirTypeAndCardinality)
{
    // A field of an enumeration takes its type from the size: 8 bits give octet, 16 short, 64
    // long, and the unusual 12 falls back to int. At 32 bits the enumeration's own name is used.
    enumeration("Colour", 32, 1);
    enumeration("Small", 8, 1);
    enumeration("Medium", 16, 1);
    enumeration("Large", 64, 1);
    enumeration("Odd", 12, 1);
    struct Row {
        const char* dataType;
        const char* cardinality;
        const char* line;  // with the four blanks of a struct
    };
    // A number above 1 makes an array member, and "12+" counts as 12. The cardinalities "1",
    // "Dynamic" and the empty one all give a plain member.
    const Row rows[] = {
        {"Colour", "1", "Colour f;\n"},
        {"Small", "1", "octet f;\n"},
        {"Medium", "", "short f;\n"},
        {"Large", "Dynamic", "long f;\n"},
        {"Odd", "1", "int f;\n"},
        {"Colour", "3", "Colour f[3];\n"},
        {"HLAinteger32BE", "3", "HLAinteger32BE f[3];\n"},
        {"HLAinteger32BE", "Dynamic", "HLAinteger32BE f;\n"},
        {"HLAinteger32BE", "1", "HLAinteger32BE f;\n"},
        {"HLAinteger32BE", "", "HLAinteger32BE f;\n"},
        {"HLAinteger32BE", "12+", "HLAinteger32BE f[12];\n"},
        {"std::string", "1", "std::string f;\n"},
        {"unsigned short", "2", "unsigned short f[2];\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.dataType) + " [" + row.cardinality + "]");
        auto* item = add<OmtComplex>(kOmtComplex, "Rec");
        addMember(item->fields, "f", row.dataType, row.cardinality);
        EXPECT_EQ(typedefs.structTypedef(item), kSeparator + "typedef struct {\n    " + row.line + "} Rec;\n\n");

        // The same field is tried as an alternative of a variant. The line is the same as in the
        // record, but stands two blanks deeper, inside a union without a name that follows the
        // discriminant.
        auto* variant = add<OmtVariant>(kOmtVariant, "Var");
        setField(variant->discriminant.name, "kind");
        setField(variant->discriminant.dataType, "Colour");
        addMember(variant->fields, "f", row.dataType, row.cardinality);
        addMember(variant->fields, "g", "HLAfloat64BE", "1");
        EXPECT_EQ(typedefs.variantTypedef(variant), kSeparator + "typedef struct {\n    Colour kind;\n   union {\n      "
                                                        + row.line + "      HLAfloat64BE g;\n   };\n} Var;\n\n");
        // Both items go before the next row makes a Rec and a Var again, so a lookup by name
        // cannot find the ones of an earlier row.
        model.remove(item);
        model.remove(variant);
        EXPECT_EQ(typedefs.error(), "");
    }
}

TEST_F(OmtTypedefsTest, ArraysArePointersOrFixedArraysOfTheirElement)
{
    treeSimple("MyShort", "HLAinteger16BE");
    enumeration("Colour", 32, 1);
    struct Row {
        const char* element;
        const char* cardinality;
        const char* text;
    };
    // Only a number above 1 gives a fixed array; "Dynamic" and "1" both give a pointer. Unlike a
    // record's field, the element is resolved down to its C++ type, so HLAfloat64BE appears as
    // double.
    const Row rows[] = {
        {"Colour", "Dynamic", "typedef Colour* Arr;\n"},
        {"Colour", "4", "typedef Colour Arr[4];\n"},
        {"Colour", "1", "typedef Colour* Arr;\n"},
        {"HLAfloat64BE", "4", "typedef double Arr[4];\n"},
        {"MyShort", "Dynamic", "typedef short* Arr;\n"},
        {"HLAunicodeString", "2", "typedef std::string Arr[2];\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.element) + " [" + row.cardinality + "]");
        OmtArray* item = array("Arr", row.element, row.cardinality);
        EXPECT_EQ(typedefs.arrayTypedef(item), kSeparator + row.text);
        model.remove(item);
    }

    // Neither the unmarked array nor the enumeration in the list may leave anything behind, not
    // even a separator.
    OmtArray* marked = array("Marked", "Colour", "2");
    OmtArray* unmarked = array("Unmarked", "Colour", "2", false);
    OmtRep* notArray = model.getItem(kOmtEnum, "Colour");
    EXPECT_EQ(typedefs.arrayTypedefs(*listOf({unmarked, notArray, marked})),
              kSeparator + "typedef Colour Marked[2];\n\n\n");
}

TEST_F(OmtTypedefsTest, ARecordUsedByAnEarlierOneIsDeclaredFirst)
{
    ProgressRecorder progress;
    // The field's type is spelled INNER while the record is called Inner. The dependency is found
    // in spite of the case, and the text keeps the field's own spelling.
    OmtComplex* outer = record("Outer", {{"inner", "INNER"}, {"x", "HLAfloat64BE"}});
    OmtComplex* hidden = record("Hidden", {{"x", "HLAfloat64BE"}}, false);
    OmtComplex* inner = record("Inner", {{"x", "HLAfloat64BE"}});
    auto list = listOf({outer, hidden, inner});
    EXPECT_EQ(typedefs.recordTypedefs(*list),
              kSeparator + "typedef struct {\n    HLAfloat64BE x;\n} Inner;\n\n" + kSeparator
                  + "typedef struct {\n    INNER inner;\n    HLAfloat64BE x;\n} Outer;\n\n\n\n");
    // The caller's list itself is put in order and not a copy. Inner moves ahead of Outer, which
    // uses it, and the unmarked Hidden ends up last.
    EXPECT_EQ((*list)[0], inner);
    EXPECT_EQ((*list)[1], outer);
    EXPECT_EQ((*list)[2], hidden);
    EXPECT_EQ(progress.label, "Consistency Check...");
    EXPECT_FALSE(progress.cancellable);
    EXPECT_EQ(progress.starts, 1);
    EXPECT_EQ(progress.finishes, 1);
    ASSERT_FALSE(progress.steps.empty());
    EXPECT_LE(progress.steps.back(), 100);
}

TEST_F(OmtTypedefsTest, TwoRecordsThatUseEachOtherStopAfterNTimesNPasses)
{
    ProgressRecorder progress;
    OmtComplex* a = record("A", {{"b", "B"}});
    OmtComplex* b = record("B", {{"a", "A"}});
    auto list = listOf({a, b});
    // Records that need each other have no valid order, so the sorting needs a limit: two records
    // give 2 times 2, that is 4 passes. Both are then written in the order reached, and no error
    // is raised.
    const std::string text = typedefs.recordTypedefs(*list);
    // Each pass moves one record and checks the other: four passes of one check each.
    EXPECT_EQ(progress.steps, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_EQ(progress.starts, 1);
    EXPECT_EQ(progress.finishes, 1);
    EXPECT_EQ((*list)[0], a) << "moved back and forth an even number of times";
    EXPECT_EQ(text, kSeparator + "typedef struct {\n    B b;\n} A;\n\n" + kSeparator
                        + "typedef struct {\n    A a;\n} B;\n\n\n\n");

    // With no records there is nothing to sort, so the progress display is not even started. The
    // two closing line ends are written all the same.
    ProgressRecorder none;
    KArray<OmtRep> empty;
    EXPECT_EQ(typedefs.recordTypedefs(empty), "\n\n");
    EXPECT_EQ(none.starts, 0);
}

TEST_F(OmtTypedefsTest, TheDeclarationsPassWritesEveryTypeByItsDependencyLevel)
{
    basic("HLAfloat64BE");
    basic("HLAinteger32BE");
    OmtSimple* speed = simple("Speed", "HLAfloat64BE", false);
    OmtEnum* colour = enumeration("Colour", 32, 1, false);
    // The enumerators made by the helper are dropped in favour of a single one, which keeps the
    // expected text short.
    colour->enumerators.clean(MDELETE);
    colour->addEnumerator("Red", 1);
    OmtEnum* flag = enumeration("Flag", 8, 0, false);
    flag->enumerators.clean(MDELETE);
    flag->addEnumerator("On", 1);
    // Path is an array of Point and is added before it. Route needs Path and Flag, and Point needs
    // Colour, so the text below has to run Colour, Point, Path, Flag, Route.
    array("Path", "Point", "Dynamic", false);
    record("Point", {{"x", "HLAfloat64BE"}, {"c", "Colour"}}, false);
    record("Route", {{"path", "Path"}, {"flag", "Flag"}}, false);

    // A conversion made earlier leaves its pairs: the pass starts without them.
    omtTypedefs.start(&model);
    speed->Root::mark = 1;
    EXPECT_NE(omtTypedefs.simpleTypedefs(*listOf({speed})), "");
    speed->Root::mark = 0;

    EXPECT_EQ(generated(model, 92), "typedef double HLAfloat64BE;\n"
                                    "typedef int HLAinteger32BE;\n"
                                    "typedef double Speed;\n"
                                    + kSeparator + "typedef enum {\n    e1_Red =1,\n} Colour;\n\n"
                                    + kSeparator + "typedef struct {\n    HLAfloat64BE x;\n    Colour c;\n} Point;\n\n"
                                    + kSeparator + "typedef Point* Path;\n"
                                    + kSeparator + "typedef enum {\n    On =1,\n} Flag;\n\n"
                                    + kSeparator + "typedef struct {\n    Path path;\n    octet flag;\n} Route;\n\n");
    // The pass also leaves no pairs when it ends. The same text comes out a second time, checked
    // by its first line of 29 characters.
    EXPECT_TRUE(omtTypedefs.basicPairs.empty());
    EXPECT_TRUE(omtTypedefs.simplePairs.empty());
    EXPECT_EQ(generated(model, 92).substr(0, 29), "typedef double HLAfloat64BE;\n") << "the next pass again";

    // Any other number tried here writes nothing, yet still counts as a success, since generated
    // expects the result 1.
    for (int pass : {-1, 0, 1, 2, 3, 45, 91, 93})
        EXPECT_EQ(generated(model, pass), "") << pass;
}

// A scratch model (a merge's, an import's) sorted while another is current: its records come
// innermost first by its own nesting, whatever the current model's names use.
TEST_F(OmtTypedefsTest, AModelThatIsNotTheCurrentOneSortsByItsOwnNesting)
{
    // The current model nests the same names the other way round, with Inner using Outer. A sort
    // that looked names up there instead of in its own model would get the order wrong.
    record("Inner", {{"outer", "Outer"}}, false);
    record("Middle", {}, false);
    record("Outer", {}, false);
    OmtDef other;
    auto otherRecord = [&](const char* name, const char* field, const char* dataType) {
        auto* item = static_cast<OmtComplex*>(other.newItem(kOmtComplex, 0, 0, name));
        addMember(item->fields, field, dataType, "1");
    };
    other.newItem(kOmtBasic, 0, 0, "HLAfloat64BE");
    // The records are made outermost first, so leaving them in the order of their making would
    // fail the check.
    otherRecord("Outer", "middle", "Middle");
    otherRecord("Middle", "inner", "Inner");
    otherRecord("Inner", "x", "HLAfloat64BE");
    auto list = other.getList(kOmtComplex, 0);
    other.sortByDepth(list.get());
    std::vector<std::string> names;
    for (OmtRep* item : *list)
        names.emplace_back(item->omtName);
    EXPECT_EQ(names, (std::vector<std::string>{"Inner", "Middle", "Outer"}));

    TempDir dir;
    const std::string source = dir.path() + "/types.h";
    // The stream is a temporary and is closed at the end of this statement, so the file is
    // complete before the compiler opens it. The octet type is supplied by hand, because the
    // declarations do not define it.
    std::ofstream(source) << "typedef unsigned char octet;\n" << generated(other, 92);
    const std::string out = dir.path() + "/gcc.txt";
    // With -fsyntax-only the compiler checks the declarations and makes no object file. A type
    // used before its declaration is an error in C++, so this confirms the order a second time.
    EXPECT_EQ(runProgram({"/usr/bin/g++", "-std=c++20", "-fsyntax-only", "-x", "c++", source},
                         {.output = out.c_str(), .errors = out.c_str()}, 120),
              0)
        << fileBytes(out) << fileBytes(source);
    EXPECT_EQ(log.text(), "");
}

TEST_F(OmtTypedefsTest, TheRprModelCompiles)
{
    MessageRecorder messages;
    DataFolder data{{"mom.txt"}};
    tree.setFomFile(fomFixture("RPR_FOM_v2.0_1516-2010.xml").c_str());
    ASSERT_EQ(tree.readFom(), 1);
    fomToOmt(&model, &tree);
    // Makes sure that the model really arrived, since an almost empty one would compile just as
    // well.
    ASSERT_GT(model.countKind(kOmtComplex), 50);

    const std::string declarations = generated(model, 92);
    EXPECT_TRUE(messages.messages.empty());
    // What the generated header holds before the declarations; the RPR's own unsigned basic
    // types are declared with the others.
    const std::string prelude = "#include <string>\ntypedef unsigned char octet;\n\n";
    TempDir dir;
    const std::string source = dir.path() + "/rpr_types.h";
    std::ofstream(source) << prelude << declarations;
    const std::string out = dir.path() + "/gcc.txt";
    // Output and errors go to one file, which is shown when the status is not 0.
    const int status = runProgram({"/usr/bin/g++", "-std=c++20", "-fsyntax-only", "-x", "c++", source},
                                  {.output = out.c_str(), .errors = out.c_str()}, 120);
    EXPECT_EQ(status, 0) << fileBytes(out);
    // Compiling proves nothing about a kind of declaration that was never written, so the text is
    // searched for an enumeration, a record, a union and two typedefs.
    for (const char* part : {"typedef enum {\n", "typedef struct {\n", "   union {\n", "typedef double HLAfloat64BE;\n",
                             "typedef unsigned short RPRunsignedInteger16BE;\n"})
        EXPECT_NE(declarations.find(part), std::string::npos) << part;
}

TEST_F(OmtTypedefsTest, ANameThatIsNoIdentifierStopsTheGeneration)
{
    struct Row {
        const char* what;
        std::function<OmtRep*(OmtTypedefsTest&)> fill;
        const char* named;  // the item and the name in the message
    };
    const Row rows[] = {
        {"a basic type without C++ type",
         [](OmtTypedefsTest& t) -> OmtRep* {
             OmtBasic* item = t.basic("Word");
             // The bad name is written straight into the field after the item is made, so it
             // reaches the builder exactly as given, whatever newItem does with names.
             setField(item->omtName, "my.word");
             return item;
         },
         "Omt <my.word>: <my.word>"},
        {"a record's name",
         [](OmtTypedefsTest& t) -> OmtRep* {
             OmtComplex* item = t.record("Rec", {{"x", "HLAfloat64BE"}});
             setField(item->omtName, "Rec-1");
             return item;
         },
         "Omt <Rec-1>: <Rec-1>"},
        {"a field's name",
         [](OmtTypedefsTest& t) -> OmtRep* { return t.record("Rec", {{"my field", "HLAfloat64BE"}}); },
         "Omt <Rec>: <my field>"},
        {"a field's type",
         [](OmtTypedefsTest& t) -> OmtRep* { return t.record("Rec", {{"x", "Bad*Type"}}); },
         "Omt <Rec>: <Bad*Type>"},
        {"a discriminant's name",
         [](OmtTypedefsTest& t) -> OmtRep* {
             auto* item = t.add<OmtVariant>(kOmtVariant, "Var");
             setField(item->discriminant.name, "9kind");
             setField(item->discriminant.dataType, "HLAinteger32BE");
             return item;
         },
         "Omt <Var>: <9kind>"},
        {"an alternative's name",
         [](OmtTypedefsTest& t) -> OmtRep* {
             auto* item = t.add<OmtVariant>(kOmtVariant, "Var");
             setField(item->discriminant.name, "kind");
             setField(item->discriminant.dataType, "HLAinteger32BE");
             addMember(item->fields, "a;b", "HLAinteger32BE", "1");
             return item;
         },
         "Omt <Var>: <a;b>"},
        {"an enumerator",
         [](OmtTypedefsTest& t) -> OmtRep* {
             OmtEnum* item = t.enumeration("Colour", 32, 0);
             item->addEnumerator("Dark Blue", 9);
             return item;
         },
         "Omt <Colour>: <Dark Blue>"},
        {"a type in another case",
         [](OmtTypedefsTest& t) -> OmtRep* { return t.record("Rec", {{"x", "Unsigned Short"}}); },
         "Omt <Rec>: <Unsigned Short>"},
        {"an array's element",
         [](OmtTypedefsTest& t) -> OmtRep* { return t.array("Arr", "x y", "2"); },
         "Omt <Arr>: <x y>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A recorder for each row, so the list of errors checked at the end holds this row's
        // message and nothing earlier.
        MessageRecorder messages;
        model.deleteAll();
        // A valid type beside the bad item. It gives the fields something to refer to, and later
        // shows that an error stops the good items as well.
        basic("HLAfloat64BE");
        OmtRep* item = row.fill(*this);
        const std::string expected =
            std::string(row.named) + " must be a C++ identifier\n(letters, digits and '_')";

        // Starting also clears the error of the row before; without that the builder would refuse
        // to write anything.
        typedefs.start(&model);
        std::string text;
        switch (item->kind) {
        case kOmtBasic: text = typedefs.basicTypedef(static_cast<OmtBasic*>(item)); break;
        case kOmtEnum: text = typedefs.enumTypedef(static_cast<OmtEnum*>(item), 1); break;
        case kOmtComplex: text = typedefs.structTypedef(static_cast<OmtComplex*>(item)); break;
        case kOmtVariant: text = typedefs.variantTypedef(static_cast<OmtVariant*>(item)); break;
        case kOmtArray: text = typedefs.arrayTypedef(static_cast<OmtArray*>(item)); break;
        default: FAIL();
        }
        // The builder gives back an empty text and not the part made before the bad name, and it
        // keeps the message for the caller.
        EXPECT_EQ(text, "");
        EXPECT_EQ(typedefs.error(), expected);
        EXPECT_TRUE(typedefs.basicPairs.empty());
        EXPECT_EQ(typedefs.basicTypedef(static_cast<OmtBasic*>(model.getItem(kOmtBasic, "HLAfloat64BE"))), "")
            << "nothing more after the error";

        // The whole pass fails with 0 and leaves the file empty, without even the typedef of the
        // valid HLAfloat64BE. Here the message is shown to the user, under the title Code
        // Generation.
        const std::string declarations = written([&](FILE* file) { EXPECT_EQ(omtGenerate(&model, file, 92), 0); });
        EXPECT_EQ(declarations, "");
        EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Code Generation|" + expected});
    }
}

// The FED class blocks (the FED writer's saveFedObjectClass).
TEST_F(OmtTypedefsTest, FedClassBlocks)
{
    // Transport and order are not set, so the expected lines show what a new attribute starts
    // with: best_effort and timestamp.
    auto attribute = [](OmtClass* item, const char* name, const char* dimensions) {
        ClassAttribute* added = OmtClass::newAttribute();
        setField(added->name, name);
        setField(added->dimensions, dimensions);
        item->attributes.addElem(added, MULTIPLE);
    };
    struct Row {
        const char* what;
        int indent;
        std::function<void(OmtDef&)> fill;  // the first class is the one written
        const char* text;
        std::vector<std::string> left;
    };
    const Row rows[] = {
        {"no attributes and no subclasses", 3,
         [](OmtDef& m) {
             addOmtClassItem<OmtClass>(m, "Lone", 1, 0);
             addOmtClassItem<OmtClass>(m, "Other", 2, 0);
         },
         "   (class Lone)\n", {"Other"}},
        {"attributes, dimensions and subclasses", 2,
         [&](OmtDef& m) {
             // The last two numbers are the class's ID and that of its superclass, 0 for none. Sub
             // has ID 2 under Top's 1, and Leaf hangs below Sub.
             auto* top = addOmtClassItem<OmtClass>(m, "Top", 1, 0);
             // "NA" and the empty text both mean no dimension and are left out of the line. "NAB"
             // in Sub is written, so the comparison takes in the whole word and not its beginning.
             attribute(top, "a", "NA");
             attribute(top, "b", "");
             attribute(top, "c", "Geo");
             attribute(addOmtClassItem<OmtClass>(m, "Sub", 2, 1), "d", "NAB");
             addOmtClassItem<OmtClass>(m, "Leaf", 3, 2);
             addOmtClassItem<OmtClass>(m, "Other", 4, 0);
         },
         "  (class Top\n"
         "    (attribute a best_effort timestamp)\n"
         "    (attribute b best_effort timestamp)\n"
         "    (attribute c best_effort timestamp Geo)\n"
         "        (class Sub\n"
         "          (attribute d best_effort timestamp NAB)\n"
         "              (class Leaf)\n"
         "        )\n"
         "  )\n",
         {"Other"}},
        {"only subclasses", 0,
         [](OmtDef& m) {
             addOmtClassItem<OmtClass>(m, "Top", 1, 0);
             addOmtClassItem<OmtClass>(m, "First", 2, 1);
             addOmtClassItem<OmtClass>(m, "Second", 3, 1);
         },
         "(class Top\n      (class First)\n      (class Second)\n)\n", {}},
        {"super IDs in a cycle", 0,
         [](OmtDef& m) {
             // Each class names the other as its superclass. The writing still ends, because a
             // class leaves the list of remaining ones when it is written: below B, A is no longer
             // found.
             addOmtClassItem<OmtClass>(m, "A", 1, 2);
             addOmtClassItem<OmtClass>(m, "B", 2, 1);
         },
         "(class A\n      (class B)\n)\n", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        model.deleteAll();
        row.fill(model);
        // The list serves as the record of what is still to be written. It starts with every
        // class, and the one made first is the one passed in.
        std::unique_ptr<KArray<OmtRep>> remaining = model.getList(kOmtClass, 0);
        auto* first = static_cast<OmtClass*>((*remaining)[0]);
        // Attributes stand 2 blanks deeper than their class and subclasses 6: from indent 2, Top's
        // attributes are at 4, Sub at 8 and Leaf at 14.
        EXPECT_EQ(written([&](FILE* file) {
                      EXPECT_EQ(model.saveFedObjectClass(file, first, *remaining, row.indent), 1);
                  }),
                  row.text);
        std::vector<std::string> left;
        for (OmtRep* item : *remaining)
            left.emplace_back(item->omtName);
        // The classes written have been taken out of the list. Other is not below the first class
        // and stays, ready for a call of its own.
        EXPECT_EQ(left, row.left);
    }
}

}  // namespace
