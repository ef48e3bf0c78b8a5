// The object model's items: adding and naming them, lookups, IDs and their repair, the checks,
// the sorts, the highlights, the draw loop and the reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/MainHooksRecorder.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

// Ids from a counter of the test's own.
class OmtDefTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this counter lives exactly as long as one
    // test. It is made before the test body runs and outlives the models declared there.
    IdCounter ids;
};

// Goes through newItem, so the model holds the class and the caller must not delete it. Just the
// superItem pointer is linked; superId keeps its value, and tests that need it set it themselves.
OmtClass* addClass(OmtDef& def, const char* name, OmtClass* super = nullptr)
{
    auto* item = static_cast<OmtClass*>(def.newItem(kOmtClass, 0, 0, name));
    item->superItem = super;
    return item;
}

// Copies the names into strings, so a whole list compares with an expected vector by text and
// order, and a failure prints both sides.
std::vector<std::string> namesOf(const KArray<OmtRep>& list)
{
    std::vector<std::string> names;
    for (OmtRep* item : list)
        names.emplace_back(item->omtName);
    return names;
}

// Shows the warnings instead of collecting them as the start-up does.
class AfterStartUp {
public:
    // Saves the global flag before clearing it. The destructor puts it back even when a failed
    // ASSERT leaves the test early, so later tests find the value they expect.
    AfterStartUp() : previous_(startingUp) { startingUp = 0; }
    ~AfterStartUp() { startingUp = previous_; }
    // A copy would write the saved value back a second time, at a moment that depends on its own
    // lifetime.
    AfterStartUp(const AfterStartUp&) = delete;
    AfterStartUp& operator=(const AfterStartUp&) = delete;

private:
    int previous_;
};

TEST_F(OmtDefTest, AddGivesIdsAndFreeNames)
{
    OmtDef def;
    auto* first = new OmtClass(0, 0, "Car");
    // -1 marks an item that no model has taken yet; add replaces it.
    EXPECT_EQ(first->id, -1);
    EXPECT_EQ(def.add(first), first);
    EXPECT_NE(first->id, -1);
    auto* second = new OmtClass(0, 0, "Car");
    def.add(second);
    // A name already taken gets a number appended: the second Car becomes Car1.
    EXPECT_STREQ(second->omtName, "Car1");
    // Adding an item the model already holds returns it without a second entry. It must not be
    // counted as a clash with itself either, so the name stays Car1.
    EXPECT_EQ(def.add(second), second);
    EXPECT_EQ(def.items.nbElem(), 2);
    EXPECT_STREQ(second->omtName, "Car1");

    addClass(def, "Car2147483647");
    auto* third = new OmtClass(0, 0, "Car2147483647");
    def.add(third);
    // The number at the end of the name is the largest 32-bit int, so counting up to a free name
    // is impossible. The item falls back to Omt_ followed by its own id.
    EXPECT_EQ(std::string(third->omtName), "Omt_" + std::to_string(third->id));
    // A null item is handed back as null, so callers may pass one through.
    EXPECT_EQ(def.add(nullptr), nullptr);
}

TEST_F(OmtDefTest, NewItemsTakeTheNextId)
{
    OmtDef def;
    EXPECT_EQ(static_cast<OmtClass*>(def.newItem(kOmtClass, 1, 2, "A"))->classId, 1);
    static_cast<OmtClass*>(def.items[0])->classId = 7;
    // The next ID is the highest one in use plus one, not the number of classes: with one class at
    // 7 the new one gets 8.
    EXPECT_EQ(static_cast<OmtClass*>(def.newItem(kOmtClass, 1, 2, "B"))->classId, 8);
    // Interactions count apart from classes, so the first one starts at 1 although a class already
    // holds 8.
    EXPECT_EQ(static_cast<OmtInteraction*>(def.newItem(kOmtInteraction, 0, 0, "I"))->classId, 1);
    // For these kinds newItem answers null and adds nothing, which the unchanged count of 3
    // confirms below.
    for (int kind : {kOmtInfos, kOmtNote, 12, -1})
        EXPECT_EQ(def.newItem(kind, 0, 0, "X"), nullptr) << kind;
    EXPECT_EQ(def.items.nbElem(), 3);
    // Each label serves twice, as the name given to the item and as the text kindLabel must answer
    // for its kind.
    const struct {
        int kind;
        const char* label;
    } rows[] = {{kOmtBasic, "Basic"},   {kOmtSimple, "Simple"},   {kOmtArray, "Array"},
                {kOmtEnum, "Enumeration"}, {kOmtComplex, "Complex"}, {kOmtVariant, "Variant"}};
    for (const auto& row : rows) {
        OmtRep* item = def.newItem(row.kind, 3, 4, row.label);
        ASSERT_NE(item, nullptr) << row.label;
        EXPECT_EQ(item->kind, row.kind);
        EXPECT_STREQ(item->kindLabel(), row.label);
        EXPECT_STREQ(item->omtName, row.label);
        EXPECT_EQ(item->x, 3);
    }
    // Three items from above plus the six rows.
    EXPECT_EQ(def.items.nbElem(), 9);
    // Enumerations number their object ids from 1.
    EXPECT_EQ(def.getItem(kOmtEnum, "Enumeration")->id, 1);
    EXPECT_EQ(def.newItem(kOmtEnum, 0, 0, "Second")->id, 2);
}

// The classes get IDs 1 to 3 in the order of creation and Radio gets interaction ID 1, so Root and
// Radio share a number and just the kind tells them apart.
TEST_F(OmtDefTest, LookupsFollowKindsNamesAndSupers)
{
    OmtDef def;
    OmtClass* root = addClass(def, "Root");
    OmtClass* car = addClass(def, "Car", root);
    OmtClass* loose = addClass(def, "Car2");
    auto* radio = def.newItem(kOmtInteraction, 0, 0, "Radio");
    // With a null super name the kind and the name decide alone. A given super name must also
    // equal the name of the linked super, so Car is found under Root but not under Other.
    EXPECT_EQ(def.findItem(kOmtClass, "Car", nullptr), car);
    EXPECT_EQ(def.findItem(kOmtClass, "Car", ""), car);
    EXPECT_EQ(def.findItem(kOmtClass, "Car", "Root"), car);
    EXPECT_EQ(def.findItem(kOmtClass, "Car", "Other"), nullptr);
    // Car2 has no super, so asking for it below Root finds nothing. A missing super is a mismatch
    // here, not a wildcard.
    EXPECT_EQ(def.findItem(kOmtClass, "Car2", "Root"), nullptr);
    EXPECT_EQ(def.findItem(kOmtInteraction, "Car", nullptr), nullptr);
    EXPECT_EQ(def.getItem(kOmtInteraction, "Radio"), radio);
    EXPECT_EQ(def.hasItem(kOmtClass, "Radio"), 0);
    EXPECT_EQ(def.findById(kOmtClass, car->classId), car);
    // The same number 1 also belongs to the class Root; the kind passed in selects the
    // interaction.
    EXPECT_EQ(def.findById(kOmtInteraction, 1), radio);
    EXPECT_EQ(def.findById(kOmtEnum, 1), nullptr);
    EXPECT_EQ(def.countKind(kOmtClass), 3);
    // Counts the classes whose superItem is root. Car2 is not linked to it and is left out.
    EXPECT_EQ(def.countChildren(root), 1);
    EXPECT_EQ(def.countChildren(loose), 0);
    EXPECT_EQ(def.find("Radio", nullptr), radio);
    // The second argument narrows the search: Radio is found with null and missed with a folder
    // name that does not match.
    EXPECT_EQ(def.find("Radio", "Folder"), nullptr);
}

TEST_F(OmtDefTest, AModelHasMomWithMoreThanTwentyClassesAndInteractions)
{
    OmtDef def;
    // Makes ten interactions and ten classes. Twenty together are still not enough, and the class
    // added afterwards is the 21st, so the limit applies to the sum of both kinds.
    for (int i = 0; i < 20; ++i)
        def.newItem(i % 2 ? kOmtClass : kOmtInteraction, 0, 0, "Item");
    EXPECT_EQ(def.hasMom(), 0);
    def.newItem(kOmtClass, 0, 0, "Item");
    EXPECT_EQ(def.hasMom(), 1);
}

TEST_F(OmtDefTest, ListsSortByUnsignedBytesFromThreeItems)
{
    OmtDef def;
    addClass(def, "b");
    addClass(def, "a");
    def.newItem(kOmtInteraction, 0, 0, "c");
    // The interaction is filtered out, which leaves two classes. At that size the list keeps the
    // order of insertion even though sorting is asked for.
    EXPECT_EQ(namesOf(*def.getList(kOmtClass, 1)), (std::vector<std::string>{"b", "a"}));
    OmtClass* accented = addClass(def, "e");
    // Writes the name straight into the field, after the class has joined the model as e.
    setField(accented->omtName, "\xE9");
    addClass(def, "z");
    // Byte 0xE9 is 233 when read unsigned and sorts behind z, which is 122. Read as a signed char
    // it would be -23 and come first.
    EXPECT_EQ(namesOf(*def.getList(kOmtClass, 1)), (std::vector<std::string>{"a", "b", "z", "\xE9"}));
    // With 0 the list keeps the order of insertion, whatever its length.
    EXPECT_EQ(namesOf(*def.getList(kOmtClass, 0)), (std::vector<std::string>{"b", "a", "\xE9", "z"}));
}

TEST_F(OmtDefTest, TypeCodesOfUndefinedNames)
{
    OmtDef def;
    // The model is empty, so the code comes from the text alone. The not-applicable spellings give
    // -2, and names starting with HLA give -1 after leading blanks and tabs are skipped. HLA
    // further inside a name does not count, and other names give 0.
    const struct {
        const char* name;
        int code;
    } rows[] = {{"NA", -2}, {"n/a", -2}, {"HLAfloat32BE", -1}, {" \tHLAbyte", -1}, {"xHLA", 0}, {"Speed", 0}};
    for (const auto& row : rows)
        EXPECT_EQ(def.typeCode(row.name), row.code) << row.name;
}

TEST_F(OmtDefTest, IdsOfAKind)
{
    OmtDef def;
    // Without an item of the kind, the searches answer their start values, which lie far outside
    // the IDs used here. Callers have to expect them before doing sums with the result.
    EXPECT_EQ(def.maxId(kOmtClass), -99999999);
    EXPECT_EQ(def.minId(kOmtClass), 99999999);
    EXPECT_EQ(def.maxId(kOmtNote), -99999999);
    OmtClass* a = addClass(def, "A");
    OmtClass* b = addClass(def, "B");
    // addClass leaves superId alone, so the numeric links are written by hand: A has none, and B
    // points to ID 1, which is A.
    a->superId = 0;
    b->superId = 1;
    EXPECT_EQ(def.maxId(kOmtClass), 2);
    EXPECT_EQ(def.minId(kOmtClass), 1);
    // Own IDs and links must move together or B would lose its super: A goes from 1 to 11, B from
    // 2 to 12, and B's superId from 1 to 11. A link of 0 stays 0, so A does not gain a super.
    def.shiftIds(kOmtClass, 10);
    EXPECT_EQ(a->classId, 11);
    EXPECT_EQ(a->superId, 0);
    EXPECT_EQ(b->classId, 12);
    EXPECT_EQ(b->superId, 11);
    // Shifting another kind must leave the classes where they are.
    def.shiftIds(kOmtInteraction, 10);
    EXPECT_EQ(a->classId, 11);
}

TEST_F(OmtDefTest, ConflictingIdsAreRepairedWithAWarning)
{
    // Set before the repairs run, so that their warnings are shown and reach the recorder.
    AfterStartUp shown;
    MessageRecorder messages;
    OmtDef def;
    OmtClass* a = addClass(def, "A");
    OmtClass* b = addClass(def, "B");
    addClass(def, "C");
    a->classId = 5;
    b->classId = 5;
    // The first holder of an ID keeps it and the later one gets the highest ID plus one. With A
    // and B at 5 and C at 3, B moves to 6. One clash gives one warning.
    def.fixClassIds();
    ASSERT_EQ(messages.of("warning").size(), 1u);
    EXPECT_EQ(messages.of("warning")[0].title, "Warning");
    EXPECT_EQ(messages.of("warning")[0].text,
              "Class: B ID conflicts with A\nFixing it might break some ineritance links");
    EXPECT_EQ(a->classId, 5);
    EXPECT_EQ(b->classId, 6);

    auto* i = static_cast<OmtInteraction*>(def.newItem(kOmtInteraction, 0, 0, "I"));
    auto* j = static_cast<OmtInteraction*>(def.newItem(kOmtInteraction, 0, 0, "J"));
    j->classId = i->classId;
    def.fixInteractionIds();
    ASSERT_EQ(messages.of("warning").size(), 2u);
    // rfind from position 0 matches just at the start of the text, so this tests the first line
    // and leaves the rest open.
    EXPECT_EQ(messages.of("warning")[1].text.rfind("Interaction: J ID conflicts with I\n", 0), 0u);
    EXPECT_EQ(j->classId, 2);
}

TEST_F(OmtDefTest, SortsByIdAndByInheritance)
{
    OmtDef def;
    OmtClass* root = addClass(def, "Root");
    OmtClass* car = addClass(def, "Car", root);
    OmtClass* sport = addClass(def, "Sport", car);
    OmtClass* other = addClass(def, "Other", root);
    // The IDs were 1 to 4 by creation. With Root at 9 and Sport at 0, sorting by ID has to differ
    // from both the creation order and the inheritance order.
    root->classId = 9;
    sport->classId = 0;
    auto list = def.getList(kOmtClass, 0);
    def.sortById(kOmtClass, list.get());
    EXPECT_EQ(namesOf(*list), (std::vector<std::string>{"Sport", "Car", "Other", "Root"}));
    // Depth counts the steps up to the topmost class: Root 0, Car and Other 1, Sport 2. Car and
    // Other tie and stay in the order they had.
    def.sortByLevel(kOmtClass, list.get());
    EXPECT_EQ(namesOf(*list), (std::vector<std::string>{"Root", "Car", "Other", "Sport"}));
    // Asking for the enumeration kind leaves this list of classes as it was.
    def.sortById(kOmtEnum, list.get());
    EXPECT_EQ(namesOf(*list), (std::vector<std::string>{"Root", "Car", "Other", "Sport"}));
    (void)other;
}

TEST_F(OmtDefTest, ChecksEndAtTheFirstFailingItem)
{
    // One case for the middle one of three items. super says whether it is linked to Top, and a
    // null answer means that it passes the check.
    struct Row {
        const char* what;
        int kind;
        int classId;
        bool super;
        const char* mom;
        const char* answer;
        int code;
    };
    // The ID is tested before the super, and a bad one gives code 1 even on a MOM item. A missing
    // super gives code 2 unless the MOM flag is set, whose spelling may be in either case.
    const std::vector<Row> rows = {
        {"class without ID", kOmtClass, -1, true, "False", "ID of Class: Car is incorrect!", 1},
        {"MOM class without ID", kOmtClass, -1, false, "TRUE", "ID of Class: Car is incorrect!", 1},
        {"class without super", kOmtClass, 4, false, "False", "Class: Car needs a SuperClass!", 2},
        {"MOM class without super", kOmtClass, 4, false, "TRUE", nullptr, 0},
        {"interaction without ID", kOmtInteraction, -3, true, "False", "ID of Interaction: Car is incorrect!",
         1},
        {"interaction without super", kOmtInteraction, 2, false, "false",
         "Interaction: Car needs a SuperClass!", 2},
        {"clean interaction", kOmtInteraction, 2, true, "False", nullptr, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        OmtDef def;
        OmtRep* top = def.newItem(row.kind, 0, 0, "Top");
        // The flag excuses Top from needing a super, so the check gets past it and reaches the
        // item under test.
        setField(top->momFlag, "True");
        OmtRep* item = def.newItem(row.kind, 0, 0, "Car");
        OmtRep* later = def.newItem(row.kind, 0, 0, "Later");
        setField(item->momFlag, row.mom);
        // Classes and interactions keep classId and superItem in their own types, so each kind
        // needs its own branch.
        if (auto* c = dynamic_cast<OmtClass*>(item)) {
            c->classId = row.classId;
            c->superItem = row.super ? static_cast<OmtClass*>(top) : nullptr;
        } else {
            auto* i = static_cast<OmtInteraction*>(item);
            i->classId = row.classId;
            i->superItem = row.super ? static_cast<OmtInteraction*>(top) : nullptr;
        }
        later->errorCode = 2;  // a stale code; the later item has no super either
        const char* answer = def.checkErrors();
        if (row.answer) {
            EXPECT_STREQ(answer, row.answer);
            // A failing item shows its name as the error text, and an item without a code answers
            // null.
            EXPECT_STREQ(item->errorText(), "Car");
        } else {
            // The later item fails then.
            EXPECT_STREQ(answer, row.kind == kOmtClass ? "Class: Later needs a SuperClass!"
                                                       : "Interaction: Later needs a SuperClass!");
            EXPECT_EQ(item->errorText(), nullptr);
        }
        EXPECT_EQ(item->errorCode, row.code);
        EXPECT_EQ(top->errorCode, 0);
        // When Car fails, the check stops before Later, yet the stale 2 is gone. Old codes must
        // therefore be cleared for items the check does not reach. When Car passes, Later earns
        // its own 2.
        EXPECT_EQ(later->errorCode, row.answer ? 0 : 2);
    }
}

// An item whose own check reports a text.
class CheckedClass : public OmtClass {
public:
    using OmtClass::OmtClass;
    const char* checkErrors() override { return "Duplicate enumerator"; }
};

TEST_F(OmtDefTest, ACleanModelAnswersTheItemsOwnTexts)
{
    OmtDef def;
    OmtRep* top = def.newItem(kOmtClass, 0, 0, "Top");
    setField(top->momFlag, "true");
    // Null stands for a model without errors; Top passes by its MOM flag.
    EXPECT_EQ(def.checkErrors(), nullptr);
    auto* checked = new CheckedClass(0, 0, "Checked");
    // A usable ID and a super bring the item past the model's own checks, so the text from its
    // override is the one left to answer.
    checked->classId = 3;
    checked->superItem = static_cast<OmtClass*>(top);
    def.add(checked);
    EXPECT_STREQ(def.checkErrors(), "Duplicate enumerator");
}

TEST_F(OmtDefTest, RemoveTellsTheDatabaseToForgetTheItem)
{
    OmtDef def;
    OmtRep* car = def.newItem(kOmtClass, 0, 0, "Car");
    def.newItem(kOmtClass, 0, 0, "Bus");
    // Made after the items, so it is in place when remove reports them.
    MainHooksRecorder mainWindow;
    def.remove(car);
    def.remove(nullptr);
    ASSERT_FALSE(mainWindow.forgotten.empty());
    // The pointer is compared and not followed, since the item may no longer exist after remove.
    EXPECT_EQ(mainWindow.forgotten[0], car);
    // One of the two items is gone: the null passed to remove took nothing with it.
    ASSERT_EQ(def.items.nbElem(), 1);
    EXPECT_EQ(def.getItem(kOmtClass, "Car"), nullptr);
    def.removeAt(0);
    EXPECT_EQ(def.items.nbElem(), 0);
}

TEST_F(OmtDefTest, AResetOfEveryKindForgetsEachItemAndDeletesOneHeldTwiceOnce)
{
    OmtDef def;
    OmtRep* car = def.newItem(kOmtClass, 0, 0, "Car");
    OmtRep* radio = def.newItem(kOmtInteraction, 0, 0, "Radio");
    // The list now has three entries for two objects. Deleting once per entry would free Car
    // twice, so the reset has to notice the repeat.
    def.items.addElem(car, MULTIPLE);
    MainHooksRecorder mainWindow;
    def.reset(kOmtAnyKind);
    EXPECT_EQ(def.items.nbElem(), 0);
    // Looks for both addresses without following them. The order of the reports and any repeats
    // are left open.
    for (const Base* item : {static_cast<Base*>(car), static_cast<Base*>(radio)})
        EXPECT_NE(std::find(mainWindow.forgotten.begin(), mainWindow.forgotten.end(), item),
                  mainWindow.forgotten.end());
}

TEST_F(OmtDefTest, HighlightsFollowTheInheritanceLineOfTheHitItem)
{
    OmtDef def;
    OmtClass* root = addClass(def, "Root");
    OmtClass* car = addClass(def, "Car", root);
    OmtClass* sport = addClass(def, "Sport", car);
    OmtClass* bus = addClass(def, "Bus", root);
    // A highlight left over from before, which the next hit test has to take away.
    bus->highlighted = 1;
    car->x = 400;
    car->y = 400;
    for (OmtRep* item : {static_cast<OmtRep*>(root), static_cast<OmtRep*>(car), static_cast<OmtRep*>(sport),
                         static_cast<OmtRep*>(bus)})
        item->fitBox(nullptr);
    root->x = 1000;
    root->fitBox(nullptr);
    // This display state is global and outlives a model, so it is set to its defaults before the
    // hit test.
    omtDisplay = {};
    // The hit on Car lights Root above it and Sport below it. Bus hangs under the same Root but is
    // not on Car's line, so its old highlight goes out.
    EXPECT_EQ(def.pointedBy(400, 400, 0), car);
    EXPECT_EQ(root->highlighted, 1);
    EXPECT_EQ(car->highlighted, 1);
    EXPECT_EQ(sport->highlighted, 1);
    EXPECT_EQ(bus->highlighted, 0);
    // A point that hits nothing answers null and still clears the highlights of the previous hit.
    EXPECT_EQ(def.pointedBy(700, 700, 0), nullptr);
    EXPECT_EQ(car->highlighted, 0);
}

TEST_F(OmtDefTest, ACycleOfSuperLinksEnds)
{
    OmtDef def;
    OmtClass* a = addClass(def, "A");
    OmtClass* b = addClass(def, "B", a);
    // Closes the loop: each class is now the super of the other. A walk that just looks for a null
    // super would not end.
    a->superItem = b;
    // One step leads to the other class and the next would return to the start, so the count stops
    // at 1. The interaction that is its own super further down gets 0.
    EXPECT_EQ(a->inheritDepth(), 1);
    EXPECT_EQ(b->inheritDepth(), 1);
    def.highlightAncestors(a);
    def.highlightDescendants(b);
    EXPECT_EQ(a->highlighted + b->highlighted, 2);
    a->mark(1);
    // The qualifier reaches the mark field of Root, because the class also has a method called
    // mark that hides it.
    EXPECT_EQ(b->Root::mark, 1);
    def.clearMarks();
    EXPECT_EQ(a->Root::mark + b->Root::mark, 0);
    auto i = static_cast<OmtInteraction*>(def.newItem(kOmtInteraction, 0, 0, "I"));
    i->superItem = i;
    EXPECT_EQ(i->inheritDepth(), 0);
}

// Names the type as text in a new attribute; nothing is resolved to an item here.
void useType(OmtClass* item, const char* typeName)
{
    ClassAttribute* attribute = OmtClass::newAttribute();
    setField(attribute->dataType, typeName);
    item->attributes.addElem(attribute, 0);
}

TEST_F(OmtDefTest, DepthsPutUsedTypesFirstAndACycleIsReportedOnce)
{
    GuiLogCapture log;
    OmtDef def;
    // A global pointer to a local model, so it is set back to null before the model goes out of
    // scope.
    currentOmtDef = &def;
    OmtClass* plain = addClass(def, "Plain");
    OmtClass* a = addClass(def, "A");
    OmtClass* b = addClass(def, "B");
    useType(plain, "Unknown");
    useType(a, "B");
    useType(b, "A");
    // The walk gives A depth 1, its type B depth 2, and A again depth 3 through B's attribute.
    // There it meets a class it is still visiting, logs the warning and turns back.
    a->markDepth(def, 1);
    EXPECT_EQ(a->depth, 3);
    EXPECT_EQ(b->depth, 2);
    // The whole log is compared, so a second warning for the same cycle would fail here.
    EXPECT_EQ(log.text(), "Warning: cross-references of Class(A)!\n");
    auto list = def.getList(kOmtClass, 0);
    def.sortByDepth(list.get());
    // The deepest class comes first. Plain uses a type the model does not hold and ends at depth
    // 1, behind both classes that others use.
    EXPECT_EQ(namesOf(*list), (std::vector<std::string>{"A", "B", "Plain"}));
    EXPECT_EQ(plain->depth, 1);
    // The flags that mark a class as being walked must be down again, or a later walk could take
    // it for a cycle.
    EXPECT_EQ(a->visiting + b->visiting, 0);
    currentOmtDef = nullptr;
}

// An item that records the calls of the draw loop.
class DrawnClass : public OmtClass {
public:
    // Keeps a reference to the list, which must outlive the item. The test declares it before the
    // model for that reason.
    DrawnClass(const char* text, std::vector<std::string>& calls) : OmtClass(0, 0, text), calls_(calls) {}
    void draw(Canvas*, int) override { calls_.push_back(std::string("box ") + omtName); }
    void drawLinks(Canvas*, float) override { calls_.push_back(std::string("links ") + omtName); }

private:
    std::vector<std::string>& calls_;
};

TEST_F(OmtDefTest, DrawRunsTheLinksThenTheBoxesLastItemFirst)
{
    std::vector<std::string> calls;
    OmtDef def;
    def.add(new DrawnClass("A", calls));
    def.add(new DrawnClass("B", calls));
    // These are fields of the model; draw has to carry them over to the global display state that
    // is checked below.
    def.hideMom = 1;
    def.currentTab = 3;
    CanvasRecorder canvas;
    def.draw(&canvas, 0);
    // All links come before the first box, so boxes cover the lines. Within each pass the list
    // runs backwards, which paints the first item's box last and on top.
    EXPECT_EQ(calls, (std::vector<std::string>{"links B", "links A", "box B", "box A"}));
    EXPECT_EQ(omtDisplay.hideMom, 1);
    EXPECT_EQ(omtDisplay.currentTab, 3);
    EXPECT_TRUE(canvas.texts().empty());

    // On this tab the model writes a notice, while tab 3 above gave no text.
    def.currentTab = 8;
    def.draw(&canvas, 0);
    ASSERT_EQ(canvas.callsOf("textOut").size(), 1u);
    const CanvasRecorder::Call text = canvas.callsOf("textOut")[0];
    EXPECT_EQ(text.text, "Not implemented yet. Coming soon!");
    EXPECT_EQ(text.args, (std::vector<int>{50, 100}));
    // Colours are written as blue, green, red: the brush is a dark red and the text is yellow.
    EXPECT_EQ(text.state.brushColor, 0x0000AA);
    EXPECT_EQ(text.state.fontColor, 0x00FFFF);
    // The draws filled the global display state, so it is emptied for the tests that follow.
    omtDisplay = {};
}

TEST_F(OmtDefTest, ResetEmptiesItemsAndIdentification)
{
    OmtDef def;
    def.newItem(kOmtClass, 0, 0, "Car");
    def.newItem(kOmtInteraction, 0, 0, "Radio");
    setField(def.fomFile, "rpr.fed");
    setField(def.standardTag, "Tag");
    setField(def.name, "Rpr");
    setField(def.type, "SOM");
    setField(def.version, "2.0");
    def.pocEmail.set("a@b");
    def.purpose.set("Training");
    // A reset of one kind takes just the items of that kind. Car stays, and so does the
    // identification.
    def.reset(kOmtInteraction);
    EXPECT_EQ(def.items.nbElem(), 1);
    EXPECT_STREQ(def.name, "Rpr");
    // The reset of every kind also empties the identification. Type and version return to FOM and
    // 1.0, while the file name and the standard tag keep their values.
    def.reset(kOmtAnyKind);
    EXPECT_EQ(def.items.nbElem(), 0);
    EXPECT_STREQ(def.name, "");
    EXPECT_STREQ(def.type, "FOM");
    EXPECT_STREQ(def.version, "1.0");
    EXPECT_STREQ(def.pocEmail, "");
    EXPECT_STREQ(def.purpose.get(), "");
    EXPECT_STREQ(def.fomFile, "rpr.fed");
    EXPECT_STREQ(def.standardTag, "Tag");
}

}  // namespace
