// The object-model item dialogs without their widgets: the item's page and fields, the rows of
// its records and the commands on them, the working copy, the record and data-type fields.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/hla/FomFiles.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "hla/som/FomToOmt.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtObjEdit.h"
#include "hla/som/OmtTypes.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

// Record dialogs that answer from a script: each call may change its record, then answers.
class ScriptedDialogs : public OmtRecordDialogs {
public:
    // The text is the record kind, a colon and the record's name as it stood when the dialog
    // opened, such as "enumerator:Enum~0". The defaulted comparison lets a test check a whole
    // call, mode included, in one expectation.
    struct Call {
        std::string what;
        int mode;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    // Answers are used from the front, one per call. Once the queue is empty a call returns -1,
    // which the editor takes as a cancel, so a test that expects an accepted record must queue a 1
    // first.
    std::deque<int> answers;
    // Gets the record's own name buffer, not a copy, so what it writes is what the editor finds in
    // the record afterwards. It must stay within that buffer.
    std::function<void(char* name)> rename;

    int editEnumerator(EnumItem* record, int mode) override { return answer("enumerator", record->name, mode); }
    int editField(TypeItem* record, int mode) override { return answer("field", record->name, mode); }
    int editAttribute(ClassAttribute* record, int mode) override { return answer("attribute", record->name, mode); }
    int editParameter(InterParameter* record, int mode) override { return answer("parameter", record->name, mode); }

private:
    int answer(const char* what, char* name, int mode)
    {
        // Logged before rename runs, so the call shows the name the editor proposed and not the
        // one the script typed in.
        calls.push_back({std::string(what) + ":" + name, mode});
        if (rename)
            rename(name);
        if (answers.empty())
            return -1;
        const int next = answers.front();
        answers.pop_front();
        return next;
    }
};

// The record joins the list first and is returned, so the caller can go on filling fields the
// helper does not know, such as a data type or a cardinality.
template <class Record>
Record* addRecord(DArray<Record>& list, const char* name)
{
    auto* record = new Record;
    setField(record->name, name);
    list.addElem(record, MULTIPLE);
    return record;
}

TypeItem* addTyped(DArray<TypeItem>& list, const char* name, const char* type, const char* cardinality)
{
    TypeItem* field = addRecord(list, name);
    setField(field->dataType, type);
    setField(field->cardinality, cardinality);
    return field;
}

// Each test gets a fresh model with items of several kinds, linked class trees and one routing
// space. The typed pointers below refer to items inside that model, so a test can compare an item
// before and after an apply.
class OmtEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // startingUp is a global. Its old value is kept here and put back in TearDown, so the
        // tests run with it at 0 and leave it as they found it.
        startedUp = std::exchange(startingUp, 0);
        fom.fomFormat = 2;
        // newItem hands back the base type, so the cast is right only while the kind and the class
        // named here belong together. The same goes for the other casts in this set-up.
        colour = static_cast<OmtEnum*>(model.newItem(kOmtEnum, 0, 0, "Colour"));
        colour->addEnumerator("Red", 1);
        colour->addEnumerator("Green", 2);
        // Kind is created after Shade, out of alphabetical order, so the expectations on type
        // lists can tell a sorted list from one in creation order.
        for (const char* name : {"Shade", "Kind"})
            model.newItem(kOmtEnum, 0, 0, name);
        position = static_cast<OmtComplex*>(model.newItem(kOmtComplex, 0, 0, "Position"));
        addTyped(position->fields, "X", "Float", "1");
        addTyped(position->fields, "Y", "Float", "3");
        for (const char* name : {"Orientation", "Area"})
            model.newItem(kOmtComplex, 0, 0, name);
        for (const char* name : {"Payload", "Message", "Choice"})
            model.newItem(kOmtVariant, 0, 0, name);
        // Class IDs and super IDs are plain numbers at this point: Vehicle and RadioReceiver name
        // their super by the 1 that HLAobjectRoot carries.
        root = addOmt<OmtClass>(kOmtClass, "HLAobjectRoot", 1, -1);
        addOmt<OmtClass>(kOmtClass, "Vehicle", 2, 1);
        radio = addOmt<OmtClass>(kOmtClass, "RadioReceiver", 3, 1);
        addOmt<OmtInteraction>(kOmtInteraction, "HLAinteractionRoot", 1, -1);
        fire = addOmt<OmtInteraction>(kOmtInteraction, "Fire", 2, 1);
        addOmt<OmtInteraction>(kOmtInteraction, "Detonation", 3, 1);
        // Must follow the creation of all the classes, because linking turns super IDs into
        // superItem pointers and needs the super to exist. The interactions have IDs of their own,
        // which start at 1 again.
        model.linkClasses(2);
        model.linkInteractions(2);
        basic = static_cast<OmtBasic*>(model.newItem(kOmtBasic, 0, 0, "Int32"));
        simple = static_cast<OmtSimple*>(model.newItem(kOmtSimple, 0, 0, "Meters"));
        auto* space = new SpaceDef;
        setField(space->name, "Geo");
        fom.spaces.addElem(space, MULTIPLE);
    }

    // Item has to be the class that newItem creates for this kind, since the cast is unchecked.
    // The super is recorded by number only and stays unresolved until the link calls.
    template <class Item>
    Item* addOmt(int kind, const char* name, int classId, int superId)
    {
        auto* item = static_cast<Item*>(model.newItem(kind, 0, 0, name));
        item->classId = classId;
        item->superId = superId;
        return item;
    }

    void TearDown() override { startingUp = startedUp; }

    // The text that the item's own save writes. Comparing it before and after an action shows
    // whether anything that gets saved has changed, without naming the fields one by one.
    std::string savedOf(OmtRep* item)
    {
        return written([item](FILE* file) { item->save(file); });
    }

    int startedUp = 0;
    IdCounter ids;
    MessageRecorder messages;
    OmtDef model;
    HlaDef fom;
    OmtEnum* colour = nullptr;
    OmtComplex* position = nullptr;
    OmtClass* root = nullptr;
    OmtClass* radio = nullptr;
    OmtInteraction* fire = nullptr;
    OmtBasic* basic = nullptr;
    OmtSimple* simple = nullptr;
};

std::vector<std::string> names(const std::vector<OmtRep*>& items)
{
    std::vector<std::string> texts;
    for (const OmtRep* item : items)
        texts.emplace_back(item->omtName);
    return texts;
}

}  // namespace

TEST_F(OmtEditTest, OpeningTakesOnlyObjectModelItemsAndShowsThePageOfTheKind)
{
    OmtObjEditor editor(model, fom);
    // The C++ class does not decide what opens: this OmtBasic is refused and the one below, also
    // an OmtBasic, is accepted.
    OmtBasic stranger;
    stranger.type = 53;
    EXPECT_FALSE(editor.open(nullptr));
    EXPECT_FALSE(editor.open(&stranger));
    EXPECT_EQ(editor.item(), nullptr);

    // This item lives on the stack and was not created through the model, yet it opens. Its kind
    // has no page, which makes it the case without a working copy.
    OmtBasic note;
    note.kind = kOmtNote;
    note.setName("Memo");
    struct Row {
        OmtRep* item;
        const char* caption;
        OmtObjEditor::Page page;
        int help;
    };
    const Row rows[] = {
        {colour, "Enumeration - Colour", OmtObjEditor::kEnumPage, 920},
        {position, "Complex - Position", OmtObjEditor::kComplexPage, 921},
        {model.findItem(kOmtVariant, "Payload", nullptr), "Variant - Payload", OmtObjEditor::kVariantPage, 922},
        {radio, "Class - RadioReceiver", OmtObjEditor::kClassPage, 7633},
        {fire, "Interaction - Fire", OmtObjEditor::kInteractionPage, 918},
        {&note, "Note - Memo", OmtObjEditor::kNoPage, 0},
    };
    // One editor serves all rows, so each open also has to replace the caption, page and copy of
    // the item before it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        ASSERT_TRUE(editor.open(row.item));
        EXPECT_EQ(editor.caption(), row.caption);
        EXPECT_EQ(editor.page(), row.page);
        EXPECT_EQ(editor.helpId(), row.help);
        // A working copy exists exactly when the kind has a page. Where there is one it must be a
        // separate object, or edits would reach the item before Apply.
        EXPECT_EQ(editor.workingCopy() != nullptr, row.page != OmtObjEditor::kNoPage);
        EXPECT_NE(editor.workingCopy(), row.item);
    }
    const std::string before = savedOf(&note);
    note.errorCode = 0;
    // The note is still open from the last row. There is no working copy to bring back, so apply
    // succeeds and the saved text stays the same.
    EXPECT_TRUE(editor.apply(editor.fields()));
    EXPECT_EQ(savedOf(&note), before) << "Apply only ran the model check";
}

TEST_F(OmtEditTest, RowTextsShowTheCardinalityAboveOne)
{
    auto* item = static_cast<OmtComplex*>(model.findItem(kOmtComplex, "Area", nullptr));
    // The cardinality is read by its leading number and shown only above one: "2x" counts as 2 and
    // gives [2], while "1", an empty text and "Dynamic" give no bracket. Each field is named after
    // its cardinality, except the empty one, which needs a name to be seen.
    for (const char* cardinality : {"3", "2x", "1", "", "Dynamic"})
        addTyped(item->fields, cardinality[0] ? cardinality : "empty", "Float", cardinality);
    // No data type is set here, so the String in the expected row is the one a new attribute
    // starts with.
    ClassAttribute* attribute = addRecord(radio->attributes, "Power");
    setField(attribute->cardinality, "3");
    InterParameter* parameter = addRecord(fire->parameters, "Target");
    setField(parameter->dataType, "Id");

    OmtObjEditor editor(model, fom);
    struct Row {
        OmtRep* item;
        std::vector<std::string> rows;
    };
    const Row rows[] = {
        {colour, {"Red=1", "Green=2"}},
        {item, {"3=Float[3]", "2x=Float[2]", "1=Float", "empty=Float", "Dynamic=Float"}},
        {radio, {"Power=String[3]"}},
        {fire, {"Target=Id"}},
        {basic, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item->omtName);
        ASSERT_TRUE(editor.open(row.item));
        EXPECT_EQ(editor.rowTexts(), row.rows);
    }
    setField(parameter->dataType, "Id");
    ASSERT_TRUE(editor.open(fire));
    EXPECT_EQ(editor.rowTexts(), std::vector<std::string>{"Target=Id"}) << "a parameter never shows a cardinality";
}

TEST_F(OmtEditTest, EveryFillOfAnEnumerationRunsItsCheck)
{
    // Green already has the value 2, so this makes a duplicate value under a different name.
    colour->addEnumerator("Blue", 2);
    OmtObjEditor editor(model, fom);
    ASSERT_TRUE(editor.open(colour));
    // With -1 no particular row is asked for and the first one becomes selected. Rows count from
    // 1, and -1 as a result means that none is selected.
    editor.refill(-1);
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Error|Colour\nDuplicate Value: 2"});
    EXPECT_TRUE(messages.of("error")[0].modal);
    EXPECT_EQ(editor.selectedRow(), 1);

    ScriptedDialogs dialogs;
    dialogs.answers = {1};
    // The dialog answers with a name that is already taken. 512 is the size of the name buffer,
    // including the closing zero.
    dialogs.rename = [](char* name) { std::snprintf(name, 512, "Red"); };
    editor.addRecord(dialogs);
    // The value 2 is still there twice at this point, so only the last message is compared, the
    // one about the name.
    EXPECT_EQ(messages.shown("error").back(), "Error|Colour\nDuplicate Enumerator:\nRed");
    // The check reports but does not undo: the three old records and the new one are all kept, and
    // the new last row is selected.
    EXPECT_EQ(editor.recordCount(), 4) << "the dialog stays usable";
    EXPECT_EQ(editor.selectedRow(), 4);
}

TEST_F(OmtEditTest, RowCommandsFollowTheSelectedRow)
{
    OmtObjEditor editor(model, fom);
    auto* empty = static_cast<OmtEnum*>(model.findItem(kOmtEnum, "Shade", nullptr));
    ASSERT_TRUE(editor.open(empty));
    editor.refill(-1);
    EXPECT_EQ(editor.selectedRow(), -1) << "no records, no row";
    ScriptedDialogs dialogs;
    // No answer is queued, so the dialog cancels. In an empty enumeration the proposal is Enum~0,
    // and mode 1 marks a record being added.
    editor.addRecord(dialogs);
    EXPECT_EQ(dialogs.calls, (std::vector<ScriptedDialogs::Call>{{"enumerator:Enum~0", 1}}));
    EXPECT_EQ(editor.recordCount(), 0) << "a cancelled add destroys the record";
    dialogs.answers = {1};
    editor.addRecord(dialogs);
    EXPECT_EQ(editor.rowTexts(), std::vector<std::string>{"Enum~0=0"});

    // Put straight into the working copy, past the editor. The next proposal has to follow the
    // value 41 and become Enum~42; a name built from the record count would be Enum~2.
    static_cast<OmtEnum*>(editor.workingCopy())->addEnumerator("Top", 41);
    dialogs.answers = {1};
    editor.addRecord(dialogs);
    EXPECT_EQ(dialogs.calls.back(), (ScriptedDialogs::Call{"enumerator:Enum~42", 1}));
    EXPECT_EQ(editor.selectedRow(), 3);

    // Moves past either end and commands without a row do nothing.
    struct Step {
        const char* command;
        int row;
        std::vector<std::string> rows;
        int selectedAfter;
    };
    const std::vector<std::string> start{"Enum~0=0", "Top=41", "Enum~42=42"};
    // In the fourth step Enum~42 moves from row 3 to 2 and the selection goes with it. The fifth
    // moves Enum~0 from row 1 to 2. Sorting by name then gives Enum~0, Enum~42, Top, sorting by
    // value gives 0, 41, 42, and both sorts select row 1.
    const Step steps[] = {
        {"up", 1, start, 1},
        {"down", 3, start, 3},
        {"down", -1, start, -1},
        {"up", 3, {"Enum~0=0", "Enum~42=42", "Top=41"}, 2},
        {"down", 1, {"Enum~42=42", "Enum~0=0", "Top=41"}, 2},
        {"sortE", -1, {"Enum~0=0", "Enum~42=42", "Top=41"}, 1},
        {"sortV", -1, {"Enum~0=0", "Top=41", "Enum~42=42"}, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.command) + " at " + std::to_string(step.row));
        editor.selectRow(step.row);
        const std::string command = step.command;
        if (command == "up")
            editor.moveUp();
        else if (command == "down")
            editor.moveDown();
        else
            editor.sortRecords(command == "sortV");
        EXPECT_EQ(editor.rowTexts(), step.rows);
        EXPECT_EQ(editor.selectedRow(), step.selectedAfter);
    }

    editor.selectRow(2);
    // The first number of a scripted reply is the button: 0 is No and 1 is Yes. The reply has to
    // be in place before removeRow, which asks its question at once.
    messages.script({{0, 0}});
    editor.removeRow();
    EXPECT_EQ(editor.recordCount(), 3) << "a No keeps the row";
    EXPECT_EQ(editor.selectedRow(), 2);
    messages.script({{1, 0}});
    // Row 2 is Top after the sort by value, so the two Enum~ rows remain. Removing clears the
    // selection instead of passing it to a neighbour.
    editor.removeRow();
    EXPECT_EQ(messages.shown("question"), (std::vector<std::string>{"|Remove Selected Row?", "|Remove Selected Row?"}));
    EXPECT_EQ(editor.rowTexts(), (std::vector<std::string>{"Enum~0=0", "Enum~42=42"}));
    EXPECT_EQ(editor.selectedRow(), -1);
    // With no row selected, the four commands below must not open a dialog or ask a question. The
    // call count and the two earlier questions prove that, as unchanged rows alone would not.
    const size_t calls = dialogs.calls.size();
    editor.moveUp();
    editor.moveDown();
    editor.removeRow();
    editor.showProperties(dialogs);
    EXPECT_EQ(editor.rowTexts(), (std::vector<std::string>{"Enum~0=0", "Enum~42=42"}));
    EXPECT_EQ(dialogs.calls.size(), calls);
    EXPECT_EQ(messages.of("question").size(), 2u);

    editor.selectRow(2);
    // Mode 0 marks an existing record. The answer queue is empty, so this dialog is cancelled, and
    // the row still stays selected.
    editor.showProperties(dialogs);
    EXPECT_EQ(dialogs.calls.back(), (ScriptedDialogs::Call{"enumerator:Enum~42", 0}));
    EXPECT_EQ(editor.selectedRow(), 2);
}

TEST_F(OmtEditTest, SortsKeepEqualKeysInTheirOrder)
{
    // A second X, placed after Y and told apart by its type. By name the two are equal, so their
    // order after the sort shows whether the sort is stable.
    addTyped(position->fields, "X", "Second", "1");
    OmtObjEditor editor(model, fom);
    ASSERT_TRUE(editor.open(position));
    editor.sortRecords();
    EXPECT_EQ(editor.rowTexts(), (std::vector<std::string>{"X=Float", "X=Second", "Y=Float[3]"}));

    // Amber shares the value 1 with Red but was added later. It must stay behind Red; a sort that
    // broke ties by name would put it first.
    colour->addEnumerator("Amber", 1);
    ASSERT_TRUE(editor.open(colour));
    editor.sortRecords(true);
    EXPECT_EQ(editor.rowTexts(), (std::vector<std::string>{"Red=1", "Amber=1", "Green=2"}));
}

TEST_F(OmtEditTest, CancelLeavesTheItemAsSavedAndApplyCopiesTheWorkingCopyOntoIt)
{
    const std::string before = savedOf(position);
    OmtObjEditor editor(model, fom);
    ScriptedDialogs dialogs;
    ASSERT_TRUE(editor.open(position));
    // The answers cover two accepted adds. Together with the removal and the new name below, the
    // session changes both records and page fields before it is dropped.
    dialogs.answers = {1, 1};
    editor.addRecord(dialogs);
    editor.addRecord(dialogs);
    editor.selectRow(1);
    messages.script({{1, 0}});
    editor.removeRow();
    // fields() returns a separate value, so the changed name outlives close and is applied in the
    // next session further down. Records travel in the working copy, page fields in this struct.
    OmtObjFields fields = editor.fields();
    fields.name = "Place 2";
    editor.close();
    EXPECT_EQ(savedOf(position), before) << "Cancel changed nothing";
    EXPECT_EQ(editor.workingCopy(), nullptr);

    const int id = position->id;
    // The ID and the selection mark belong to the item's place in the database and are not edited
    // on the page, so they have to survive the copying back.
    position->selected = 1;
    ASSERT_TRUE(editor.open(position));
    dialogs.answers = {1};
    editor.addRecord(dialogs);
    ASSERT_TRUE(editor.apply(fields));
    EXPECT_STREQ(position->omtName, "Place_2") << "made an identifier";
    // Two original fields and the one added since reopening. The two adds of the cancelled session
    // must not turn up here.
    EXPECT_EQ(position->fields.nbElem(), 3);
    EXPECT_EQ(position->id, id) << "the item keeps its place in the database";
    EXPECT_EQ(position->selected, 1);
    // The same object is found under its new name, so pointers held to the item stay good over an
    // apply.
    EXPECT_EQ(model.findItem(kOmtComplex, "Place_2", nullptr), position);

    // After an apply the working copy is still open and still separate: it grows to four records
    // while the item keeps three until the next apply.
    dialogs.answers = {1};
    editor.addRecord(dialogs);
    EXPECT_EQ(editor.recordCount(), 4) << "editing goes on";
    EXPECT_EQ(position->fields.nbElem(), 3);
    // Read again because the fields held so far still say "Place 2", while the page now shows the
    // identifier.
    fields = editor.fields();
    EXPECT_EQ(fields.name, "Place_2");
    ASSERT_TRUE(editor.apply(fields));
    EXPECT_STREQ(position->omtName, "Place_2") << "kept when equal";
}

TEST_F(OmtEditTest, ClassesChooseTheirSuperAmongTheOthersAndLinkAfterApply)
{
    OmtObjEditor editor(model, fom);
    ASSERT_TRUE(editor.open(radio));
    // The item itself is left out, so a class cannot be picked as its own super.
    EXPECT_EQ(names(editor.superChoices()), (std::vector<std::string>{"HLAobjectRoot", "Vehicle"}));
    OmtObjFields fields = editor.fields();
    EXPECT_EQ(fields.super, "HLAobjectRoot");
    EXPECT_EQ(fields.id, "3");

    fields.super = "Nobody";
    // Only the leading digits count, so this becomes 12 and is not an error.
    fields.id = "12ab";
    // Fetched before the apply and read after it, which relies on apply keeping the same copy
    // alive.
    auto* copy = static_cast<OmtClass*>(editor.workingCopy());
    ASSERT_TRUE(editor.apply(fields));
    EXPECT_EQ(copy->superItem, nullptr) << "an unknown super gives none";
    EXPECT_EQ(copy->superId, 0);
    EXPECT_EQ(radio->classId, 12);
    // The copy has no super, but the item does: linking runs after the copying and gives a class
    // without a super to the root. Copy and item therefore differ here.
    EXPECT_EQ(radio->superItem, root) << "then the links take the root class";

    fields.id = "abc";
    ASSERT_TRUE(editor.apply(fields));
    EXPECT_EQ(radio->classId, 0);
    // Text without a number is taken as 0, but a number too large for an int is refused. The
    // refusal comes before anything is copied, so the 0 from the last apply remains.
    fields.id = "99999999999";
    EXPECT_FALSE(editor.apply(fields));
    EXPECT_EQ(messages.shown("error").back(), "Error|ID: the number is out of range");
    EXPECT_EQ(radio->classId, 0) << "a refused number copies nothing";

    ASSERT_TRUE(editor.open(fire));
    EXPECT_EQ(names(editor.superChoices()), (std::vector<std::string>{"Detonation", "HLAinteractionRoot"}));
    // The choices are the model's own items, not copies, which is why the same pointer can be
    // compared with superItem below.
    OmtRep* detonation = editor.superChoices()[0];
    editor.chooseSuper(detonation);
    // fields() is called after chooseSuper, so the values passed to apply are read with the new
    // choice in place.
    ASSERT_TRUE(editor.apply(editor.fields()));
    EXPECT_EQ(fire->superId, 3) << fire->classId;
    EXPECT_EQ(fire->superItem, detonation);
    EXPECT_EQ(fire->superId, 3);
    // Choosing none clears the super ID of the working copy at once, without waiting for an apply.
    editor.chooseSuper(nullptr);
    EXPECT_EQ(static_cast<OmtInteraction*>(editor.workingCopy())->superId, 0);
    EXPECT_EQ(editor.spaceNames(), std::vector<std::string>{"Geo"});
}

TEST_F(OmtEditTest, EnumerationSizeAndTheTypeChoicesOfTheOtherPages)
{
    OmtObjEditor editor(model, fom);
    ASSERT_TRUE(editor.open(colour));
    OmtObjFields fields = editor.fields();
    EXPECT_EQ(fields.size, "32");
    EXPECT_EQ(fields.sizeIndex, 1);
    // The list position stands for the size: 0 is 64 bits, 1 is 32, 2 is 16 and 3 is 8. That is
    // why the size of 32 came with index 1 above.
    const int sizes[] = {64, 32, 16, 8};
    for (int index = 0; index < 4; ++index) {
        fields.sizeIndex = index;
        ASSERT_TRUE(editor.apply(fields));
        EXPECT_EQ(colour->size, sizes[index]);
    }
    // The last pass left 8. The size text in fields still says "32" and has no effect, since for
    // an enumeration only the index counts.
    fields.sizeIndex = -1;
    ASSERT_TRUE(editor.apply(fields));
    EXPECT_EQ(colour->size, 8) << "no index keeps the size";

    EXPECT_EQ(editor.discriminantTypes(), (std::vector<std::string>{"Colour", "Kind", "Shade"}));
    // Two groups, each sorted by itself: first the complex types, then the variants. Choice
    // therefore comes after Position.
    EXPECT_EQ(editor.elementTypes(),
              (std::vector<std::string>{"Area", "Orientation", "Position", "Choice", "Message", "Payload"}));
}

TEST_F(OmtEditTest, RecordFieldsByRecordClass)
{
    struct Row {
        OmtRecordClass recordClass;
        OmtRecordControls controls;
    };
    const Row rows[] = {
        {OmtRecordClass::Field, {true, true, false}},
        {OmtRecordClass::Attribute, {true, true, true}},
        {OmtRecordClass::Parameter, {false, false, false}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(omtRecordControls(row.recordClass), row.controls);

    // Added late and under names that sort around Meters and Int32, so the expected list shows
    // sorting within a kind. The kinds follow a fixed order: basic, simple, enumeration, complex,
    // variant, array.
    model.newItem(kOmtSimple, 0, 0, "Angle");
    model.newItem(kOmtSimple, 0, 0, "Speed");
    model.newItem(kOmtBasic, 0, 0, "Bool");
    model.newItem(kOmtBasic, 0, 0, "Float");
    auto* list = static_cast<OmtArray*>(model.newItem(kOmtArray, 0, 0, "List"));
    // Serves the parameter check further down, where this array's cardinality is looked up through
    // its name.
    setField(list->cardinality, "Dynamic");
    const std::vector<std::string> types = omtDataTypeNames(model);
    EXPECT_EQ(types, (std::vector<std::string>{"Bool", "Float", "Int32", "Angle", "Meters", "Speed", "Colour", "Kind",
                                               "Shade", "Area", "Orientation", "Position", "Choice", "Message", "Payload",
                                               "List"}));

    ClassAttribute attribute;
    attribute.publish = 0;
    attribute.subscribe = 0;
    OmtRecordFields fields = omtRecordFields(attribute);
    EXPECT_EQ(fields.sharing, 3) << "Neither";
    EXPECT_EQ(fields.ownership, 3) << "NoTransfer";
    // Storing index 3 must leave both flags at 0, so that an attribute which is neither published
    // nor subscribed comes through a load and a store unchanged.
    storeRecordFields(fields, attribute);
    EXPECT_EQ(attribute.publish + attribute.subscribe, 0);
    // The -1 comes last, after a 2 was stored, and still reads back as 3. No selection thus means
    // Neither and NoTransfer, unlike the enumeration size, where -1 keeps the old value.
    for (int index : {0, 1, 2, -1}) {
        fields.sharing = index;
        fields.ownership = index;
        storeRecordFields(fields, attribute);
        EXPECT_EQ(omtRecordFields(attribute).sharing, index < 0 ? 3 : index);
        EXPECT_EQ(omtRecordFields(attribute).ownership, index < 0 ? 3 : index);
    }

    InterParameter parameter;
    setField(parameter.dataType, "List");
    // The model is passed because the cardinality shown for a parameter is that of the array its
    // data type names. Int32 is not an array, so it gives an empty text.
    EXPECT_EQ(omtRecordFields(parameter, model).cardinality, "Dynamic");
    setField(parameter.dataType, "Int32");
    EXPECT_EQ(omtRecordFields(parameter, model).cardinality, "");

    // Each text is cut to its field.
    fields.name = std::string(600, 'n');
    // Every text here is longer than its field. The lengths expected below are one less than the
    // field sizes, for instance 511 characters and a closing zero in 512 bytes.
    fields.cardinality = std::string(40, 'c');
    fields.resolution = std::string(40, 'r');
    fields.units = std::string(40, 'u');
    fields.accuracyCondition = std::string(60, 'a');
    fields.updateType = std::string(40, 't');
    fields.space = std::string(40, 's');
    storeRecordFields(fields, attribute);
    const OmtRecordFields stored = omtRecordFields(attribute);
    EXPECT_EQ(stored.name.size(), 511u);
    EXPECT_EQ(stored.cardinality.size(), 29u);
    EXPECT_EQ(stored.resolution.size(), 19u);
    EXPECT_EQ(stored.units.size(), 9u);
    EXPECT_EQ(stored.accuracyCondition.size(), 39u);
    EXPECT_EQ(stored.updateType.size(), 14u);
    EXPECT_EQ(stored.space.size(), 29u) << "the space field holds 29";
}

TEST_F(OmtEditTest, EnumeratorValuesAreReadAsTheirLeadingNumber)
{
    struct Row {
        const char* text;
        bool accepted;
        int value;
    };
    // Leading blanks and a sign are accepted, but "- 3" gives 0 because no digit follows the sign.
    // 2147483648 is one above the largest int and is refused, while -2147483648 is the smallest
    // int and still fits.
    const Row rows[] = {
        {"-5", true, -5}, {"12ab", true, 12}, {"x", true, 0},           {"  +7", true, 7},
        {"", true, 0},    {"- 3", true, 0},   {"2147483648", false, 9}, {"-2147483648", true, INT_MIN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EnumItem enumerator;
        // No accepted row yields 9, so finding it afterwards means the value was not touched. The
        // name works the same way: a refused row keeps the starting name Enum.
        enumerator.value = 9;
        EXPECT_EQ(storeEnumerator(enumerator, "Blue", row.text), row.accepted);
        EXPECT_EQ(enumerator.value, row.value);
        EXPECT_STREQ(enumerator.name, row.accepted ? "Blue" : "Enum");
    }
    // One message for the whole table: only the number out of range is reported, and texts without
    // a number pass silently as 0.
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Error|Value: the number is out of range"});
}

TEST_F(OmtEditTest, DataTypesLoadAndApplyTheirPage)
{
    basic->define("Int32", 32, "4 bytes", "Big", "signed");
    simple->define("Meters", "Float", "m", "0.01", "0.1", "length");
    OmtDataEditor editor(model, fom);
    ASSERT_TRUE(editor.open(basic));
    EXPECT_EQ(editor.page(), 0);
    EXPECT_EQ(editor.helpId(), 924);
    OmtDataFields fields = editor.fields();
    // One struct holds the fields of both pages. A basic type fills the first five and a simple
    // type the name and the last six, so the texts of the other page stay empty.
    EXPECT_EQ(fields, (OmtDataFields{"Int32", "32", "Big", "4 bytes", "signed", "", "", "", "", "", ""}));
    fields.name = "Int 64";
    // As with the IDs, the leading number is taken, here 64.
    fields.size = "64bits";
    fields.endian = "Little";
    ASSERT_TRUE(editor.apply(fields));
    EXPECT_STREQ(basic->omtName, "Int_64");
    EXPECT_EQ(basic->size, 64);
    EXPECT_STREQ(basic->endian, "Little");

    ASSERT_TRUE(editor.open(simple));
    EXPECT_EQ(editor.page(), 1);
    EXPECT_EQ(editor.helpId(), 925);
    fields = editor.fields();
    EXPECT_EQ(fields, (OmtDataFields{"Meters", "", "", "", "", "Float", "m", "", "0.01", "0.1", "length"}));
    fields.units = "km";
    fields.unitsNotes = "kilometres";
    fields.semantics = "far";
    ASSERT_TRUE(editor.apply(fields));
    EXPECT_STREQ(simple->units, "km");
    EXPECT_STREQ(simple->unitsNotes, "kilometres");
    EXPECT_STREQ(simple->semantics.get(), "far");

    // An enumeration still opens, but without a page, and the working copy of the simple type
    // before it must be gone.
    ASSERT_TRUE(editor.open(colour));
    EXPECT_EQ(editor.page(), -1) << "other kinds show no page";
    EXPECT_EQ(editor.workingCopy(), nullptr);
}

TEST(OmtEditRprTest, TheRprRadioReceiverOpensOnItsClassPage)
{
    IdCounter ids;
    HlaDef fom;
    fom.setFomFile(fomFixture("RPR_FOM_v2.0_1516-2010.xml").c_str());
    ASSERT_EQ(fom.readFom(), 1);
    OmtDef model;
    // The editor works on the object model, so the FOM that was read has to be converted first.
    // fom is still passed to the editor as well.
    fomToOmt(&model, &fom);
    OmtRep* receiver = model.findItem(kOmtClass, "RadioReceiver", nullptr);
    ASSERT_NE(receiver, nullptr);
    OmtObjEditor editor(model, fom);
    ASSERT_TRUE(editor.open(receiver));
    EXPECT_EQ(editor.caption(), "Class - RadioReceiver");
    EXPECT_EQ(editor.page(), OmtObjEditor::kClassPage);
    const std::vector<OmtRep*> supers = editor.superChoices();
    // All classes but the item itself. The find below confirms that the one left out is the
    // receiver and not some other class.
    EXPECT_EQ(supers.size(), static_cast<size_t>(model.countKind(kOmtClass) - 1));
    EXPECT_EQ(std::find(supers.begin(), supers.end(), receiver), supers.end());
    EXPECT_EQ(editor.fields().super, "EmbeddedSystem");
    const int records = editor.recordCount();
    EXPECT_GT(records, 0);

    ScriptedDialogs dialogs;
    dialogs.answers = {1};
    editor.addRecord(dialogs);
    ASSERT_TRUE(editor.apply(editor.fields()));
    auto* applied = static_cast<OmtClass*>(receiver);
    EXPECT_EQ(applied->attributes.nbElem(), records + 1);
    // Applying runs the linking again on a model of real size, and the receiver must come out
    // under the same super and not under the root.
    EXPECT_STREQ(applied->superItem->omtName, "EmbeddedSystem") << "the links keep the super class";
}
