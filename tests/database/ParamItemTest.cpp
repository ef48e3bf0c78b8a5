#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "core/FormatVersion.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "database/CInterface.h"
#include "database/UsrInterface.h"
#include "hla/som/HlaDef.h"
#include "tests/database/ParamFakes.h"
#include "tests/database/TestSupport.h"
#include "CaseNumber.h"

namespace {

struct ItemCase {
    const char* line;
    const char* name;
    const char* typeName;
    const char* label;
    const char* setter;
    const char* defaultValue;
    int kind;
};

class ItemParseTest : public testing::TestWithParam<ItemCase> {};

TEST_P(ItemParseTest, FillsTheItemFromItsLine)
{
    const ItemCase& c = GetParam();
    ShownMessages messages;
    CInterface set("Pilot");
    set.parse(c.line);
    ASSERT_EQ(set.items.nbElem(), 1) << c.line;
    const CIntfcItem* item = set.item(0);
    EXPECT_STREQ(item->name, c.name);
    EXPECT_STREQ(item->typeName, c.typeName);
    EXPECT_STREQ(item->label, c.label);
    EXPECT_STREQ(item->setter, c.setter);
    EXPECT_STREQ(item->defaultValue, c.defaultValue);
    EXPECT_EQ(item->kind, c.kind);
    EXPECT_EQ(item->order, 1);
    EXPECT_EQ(item->owner, &set);
    EXPECT_EQ(messages.messages.size(), c.kind < 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Lines, ItemParseTest, testing::Values(
    ItemCase{"double speed; //&& DEF[1]", "speed", "double", "Speed", "setSpeed", "1", 0},
    ItemCase{"char id[32]; //&&", "id", "char*", "Id", "setId", "", 0},
    ItemCase{"double max_speed; //&& DEF[\t50\t]", "max_speed", "double", "Max Speed", "setMaxSpeed", "50", 0},
    ItemCase{"int level; //&& LBL[Level] KEY[Lvl] TYPE[Curves]", "level", "int", "Lvl", "setLevel", "", 2},
    ItemCase{"int mode; //&& LBL[Mode] SET[applyMode] TYPE[ent_speed]", "mode", "int", "Mode", "applyMode", "", 6},
    ItemCase{"float gain; [!# DEF[2] TYPE[FPLAN]]", "gain", "float", "Gain", "setGain", "2", 22},
    ItemCase{"double heading; //&& TYPE[Compass]", "heading", "double", "Heading", "setHeading", "", -1}), CaseNumber());

TEST(ItemParseTest, AnUnknownTypeWarnsWithTheSetsTitle)
{
    ShownMessages messages;
    CInterface set("Pilot");
    set.parse("double heading; //&& TYPE[Compass]");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].kind, "warning");
    EXPECT_EQ(messages.messages[0].title, "Pilot");
    EXPECT_EQ(messages.messages[0].text, "heading: TYPE[compass] not defined (or misspelled)");

    PlainObject logic(1, "Patrol");
    UsrInterface sets(&logic, "Patrol");
    auto* owned = new CInterface("Patrol_Lgk");
    sets.add(owned);
    owned->parse("int n; //&& TYPE[nope]");
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].title, "Patrol") << "the owner object names the warning";
}

TEST(ItemParseTest, LinesThatDeclareNothingGiveNoItem)
{
    ShownMessages messages;
    CInterface set("Pilot");
    set.parse("double speed //&& DEF[1]\n"
              "// double old_speed; //&& DEF[2] TYPE[bogus]\n"
              "//&& DEF[3]\n"
              "int plain;\n");
    EXPECT_EQ(set.items.nbElem(), 0);
    EXPECT_TRUE(messages.messages.empty()) << "a line without a name is not parsed further";
}

TEST(ItemParseTest, FlagsListRangeAndTexts)
{
    CInterface set("Pilot");
    set.parse("int mode; //&& LIST[Off=0,On=1] MMX[0,1] UNIT[-] HINT[the mode] ENUM[Modes] NOSET USRSET DSPL\n"
              "int rate; //&& USERSET DISPLAY\n");
    const CIntfcItem* mode = set.findItem("mode");
    ASSERT_NE(mode, nullptr);
    EXPECT_STREQ(mode->list, "Off=0,On=1");
    EXPECT_STREQ(mode->range, "0,1");
    EXPECT_STREQ(mode->unit, "-");
    EXPECT_STREQ(mode->hintText, "the mode");
    EXPECT_STREQ(mode->enumeration, "Modes");
    EXPECT_EQ(mode->noSetter, 1);
    EXPECT_EQ(mode->userSetter, 1);
    EXPECT_EQ(mode->display, 1);
    EXPECT_STREQ(mode->setter, "setMode") << "the first parse does not know NOSET yet";
    const CIntfcItem* rate = set.findItem("rate");
    EXPECT_EQ(rate->list, nullptr);
    EXPECT_EQ(rate->userSetter, 1);
    EXPECT_EQ(rate->display, 1);
    EXPECT_EQ(rate->noSetter, 0);

    set.parse("int mode; //&& NOSET\n");
    EXPECT_STREQ(mode->setter, "") << "a reparse of a NOSET item makes no setter";
    EXPECT_EQ(mode->list, nullptr);
    EXPECT_STREQ(mode->range, "");
    EXPECT_EQ(mode->display, 0);
}

// A keyword's value is taken from its first occurrence in the annotation of the item's own
// line (from "//&&", else from "[!#"), wherever it stands, up to the next ']'.
TEST(ItemParseTest, TakesEachKeywordWhereItFirstStands)
{
    const std::pair<const char*, std::string> cases[] = {
        {"int a; //&& DEF[1] DEF[2] UNIT[m] UNIT[s]", "def=1 label=A setter=setA hint= unit=m"},
        {"int a; //&& USRSET[x] SET[applyA]", "def= label=A setter=x hint= unit="},
        {"int a; //&& HINT[a KEY[b] UNIT[m]", "def= label=b setter=setA hint=a KEY[b unit=m"},
        {"int a; //&& HINT[[x]] UNIT[[m]", "def= label=A setter=setA hint=[x unit=[m"},
        {"int a; //&& DEF[ 3 ]HINT[no end", "def= 3  label=A setter=setA hint=no end unit="},
        {"int a; [!# DEF[1]] //&& HINT[h]", "def= label=A setter=setA hint=h unit="},
        {"int a; [!# DEF[1] HINT[h]]", "def=1 label=A setter=setA hint=h unit="},
        {"int a; //&& HINT[first\r UNIT[m]", "def= label=A setter=setA hint=first unit="},
        {"int a;\r//&& DEF[1]", "def= label=A setter=setA hint= unit="},
        {"int a; [!# HINT[h]]\r//&& DEF[1]", "def= label=A setter=setA hint=h unit="},
        {"int a; //&& HINT[first\nint b; //&& DEF[2] UNIT[m]", "def= label=A setter=setA hint=first unit="},
        {"int a; //&& def[1] Unit[m] LBL[] KEY[]", "def= label=A setter=setA hint= unit="},
    };
    auto fieldsOf = [](const CIntfcItem& item) {
        return std::string("def=") + item.defaultValue + " label=" + item.label + " setter=" + item.setter +
               " hint=" + item.hintText + " unit=" + item.unit;
    };
    CInterface set("Pilot");
    for (const auto& [line, fields] : cases) {
        std::unique_ptr<CIntfcItem> item(CIntfcItem::parseDeclaration(line, declarationOf(line), &set));
        ASSERT_NE(item, nullptr) << line;
        EXPECT_EQ(fieldsOf(*item), fields) << line;
        CInterface text("Pilot");
        text.parse(line);
        ASSERT_NE(text.item(0), nullptr) << line;
        EXPECT_EQ(fieldsOf(*text.item(0)), fields) << "as a whole text: " << line;
    }
}

TEST(ItemParseTest, ALabelStaysWhenALaterParseGivesNone)
{
    CInterface set("Pilot");
    set.parse("int max_alt; //&& LBL[Ceiling]");
    set.parse("int max_alt; //&& DEF[9000]");
    EXPECT_STREQ(set.item(0)->label, "Ceiling");
    EXPECT_STREQ(set.item(0)->defaultValue, "9000");
}

// Labels are not saved: an item read back gets the label of a parse, whether the sets are
// brought in step (an empty label filled) before the next parse or after it.
TEST(ItemParseTest, AnItemReadBackGetsTheParsedLabelWhicheverComesFirst)
{
    const char* code = "double max_range; //&& DEF[5]\nint mode; //&& LBL[Scan Mode]\n";
    CInterface saved("Radar");
    saved.parse(code);
    const std::string bytes = written([&](FILE* file) { saved.save(file); });
    for (bool stepFirst : {true, false}) {
        SCOPED_TRACE(stepFirst ? "in step, then parsed" : "parsed, then in step");
        CInterface read("Radar");
        FileOf file(bytes);
        ASSERT_EQ(read.load(file, kFormatVersion), 1);
        if (stepFirst)
            read.ensureLabels();
        read.parse(code);
        read.ensureLabels();
        EXPECT_STREQ(read.findItem("max_range")->label, "Max Range");
        EXPECT_STREQ(read.findItem("mode")->label, "Scan Mode");
    }
}

struct CheckCase {
    const char* className;
    const char* itemName;
    const char* typeName;
    const char* range;
    const char* list;
    const char* value;
    const char* message;   // null: acceptable
    const char* valueAfter;
};

class CheckValueTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckValueTest, ChecksRangesAndLists)
{
    const CheckCase& c = GetParam();
    CInterface set(c.className);
    auto* item = new CIntfcItem(c.itemName, "");
    set.addItem(item);
    std::snprintf(item->label, sizeof item->label, "Lbl");
    std::snprintf(item->typeName, sizeof item->typeName, "%s", c.typeName);
    std::snprintf(item->range, sizeof item->range, "%s", c.range);
    item->list = c.list ? strAlloc(c.list) : nullptr;
    char text[CIntfcItem::kValueSize];
    std::snprintf(text, sizeof text, "%s", c.value);
    const char* message = item->checkValue(text, sizeof text);
    if (c.message)
        EXPECT_STREQ(message, c.message) << c.value;
    else
        EXPECT_EQ(message, nullptr) << c.value << ": " << message;
    EXPECT_STREQ(text, c.valueAfter);
}

const std::string kLongList = std::string(100, 'x') + ",y";

INSTANTIATE_TEST_SUITE_P(Values, CheckValueTest, testing::Values(
    CheckCase{"Pilot", "n", "int", "0,5", nullptr, "7", "Lbl(7) is outbound [0,5]", "7"},
    CheckCase{"Pilot", "n", "int", "0,5", nullptr, "5", nullptr, "5"},
    CheckCase{"Pilot", "n", "int", "0,5", nullptr, "0", nullptr, "0"},
    CheckCase{"Pilot", "n", "INT", "0,5", nullptr, "-1", "Lbl(-1) is outbound [0,5]", "-1"},
    CheckCase{"Pilot", "n", "short", "1,2", nullptr, "\t3\t", "Lbl(3) is outbound [1,2]", "\t3\t"},
    CheckCase{"Pilot", "n", "char*", "0,5", nullptr, "7", nullptr, "7"},
    CheckCase{"Pilot", "n", "int", "", nullptr, "7", nullptr, "7"},
    CheckCase{"Pilot", "n", "int", "0,5", nullptr, "", nullptr, ""},
    CheckCase{"Pilot", "x", "double", "-1.5,1.5", nullptr, "1.25", nullptr, "1.25"},
    CheckCase{"Pilot", "x", "double", "-1.5,1.5", nullptr, "2.25", "Lbl(2.25) is outbound [-1.5,1.5]", "2.25"},
    CheckCase{"Pilot", "x", "float", "0,1,10", nullptr, "5", nullptr, "5"},
    CheckCase{"Pilot", "m", "int", "", "Off=0,\tOn\t=1", "on", nullptr, "on"},
    CheckCase{"Pilot", "m", "int", "", "Off=0,On=1", "Dim", "Lbl: Dim not in [Off=0,On=1]", "Dim"},
    CheckCase{"Pilot", "m", "int", "", "Low=0, High=1", "High", nullptr, "High"},
    CheckCase{"Pilot", "m", "int", "", "Low = 0 ,  High ", "High", nullptr, "High"},
    CheckCase{"Pilot", "m", "int", "", "Low, \tHigh", "\tHigh\t", nullptr, "\tHigh\t"},
    CheckCase{"Pilot", "m", "int", "", kLongList.c_str(), "z", "Lbl: z not in int", "z"},
    CheckCase{"PtfStatus", "categ", "int", "", "Land,Sea,Wing", "Ground", nullptr, "Land"},
    CheckCase{"PtfStatus", "categ", "int", "", "Land,Sea,Wing", "Air", nullptr, "Wing"},
    CheckCase{"PtfStatus", "damage", "int", "", "Fine,Hit", "Not Damaged", nullptr, "Fine"},
    CheckCase{"PtfStatus", "type", "int", "", "Unknown,Ship", "Platform", nullptr, "Unknown"},
    CheckCase{"PtfStatus", "categ", "int", "", "Sea,Wing", "Ground", "Lbl: Land not in [Sea,Wing]", "Land"},
    CheckCase{"Pilot", "categ", "int", "", "Land,Wing", "Ground", "Lbl: Ground not in [Land,Wing]", "Ground"}), CaseNumber());

TEST(CheckValueTest, ErrorTextConvertsStoredValuesInPlace)
{
    UsrInterface sets(nullptr, "");
    auto* status = new CInterface("PtfStatus");
    sets.add(status);
    CIntfcItem* categ = status->findOrAddItem("categ", "Ground");
    categ->list = strAlloc("Land,Wing");
    CIntfcItem* speed = status->findOrAddItem("speed", "12");
    std::snprintf(speed->typeName, sizeof speed->typeName, "int");
    std::snprintf(speed->range, sizeof speed->range, "0,10");
    EXPECT_STREQ(sets.errorText(), "PtfStatus: speed(12) is outbound [0,10]");
    EXPECT_STREQ(categ->value, "Land");
    speed->setValue("9");
    EXPECT_EQ(sets.errorText(), nullptr);
}

TEST(ItemTextsTest, ValueDefaultAndHintTexts)
{
    CInterface set("Pilot");
    set.parse("double speed; //&& DEF[3] UNIT[m/s] MMX[0,9] HINT[Cruise speed] DSPL\n"
              "int n; //&& DEF[4]\n"
              "int k; //&& DSPL\n");
    CIntfcItem* speed = set.findItem("speed");
    EXPECT_STREQ(speed->defaultText(), "default= double m/s {3} [0,9]");
    EXPECT_STREQ(speed->hint(), "Cruise speed default= 3");
    EXPECT_STREQ(set.valuesText(), "[3]") << "only displayed items with a value or default";
    speed->setValue("5");
    set.findItem("k")->setValue("1");
    EXPECT_STREQ(set.valuesText(), "[5, 1]");
    EXPECT_STREQ(set.summary, "[5, 1]");
    set.clearValues();
    set.findItem("speed")->setDefault("");
    EXPECT_STREQ(set.valuesText(), "");
}

TEST(ItemValuesTest, SetValueTrimsTabsAndRevertGoesBackToTheCommittedValue)
{
    CIntfcItem item("speed", "");
    item.setValue("\t12\t");
    EXPECT_STREQ(item.value, "12");
    item.commit();
    item.setValue("30");
    item.revert();
    EXPECT_STREQ(item.value, "12");

    std::string full(CIntfcItem::kValueSize - 1, '7');
    item.setValue(full.c_str());
    item.commit();
    item.setValue("1");
    item.revert();
    EXPECT_EQ(std::string(item.value), full) << "the committed copy holds a whole value";

    CIntfcItem fresh("n", "");
    fresh.setValue("4");
    fresh.revert();
    EXPECT_STREQ(fresh.value, "") << "nothing committed: revert empties the value";
}

TEST(ItemValuesTest, TypeTestsReadEveryWordOfTheTypeName)
{
    struct {
        const char* typeName;
        bool isBool, isInteger, isReal, isChar, isCharPtr, isString, isPointer;
    } cases[] = {
        {"bool", true, false, false, false, false, false, false},
        {"unsigned long", false, true, false, false, false, false, false},
        {"const double", false, false, true, false, false, false, false},
        {"char", false, false, false, true, false, false, false},
        {"char*", false, false, false, false, true, false, true},
        {"const char*", false, false, false, false, true, false, true},
        {"std::string", false, false, false, false, false, true, false},
        {"Track*", false, false, false, false, false, false, true},
        {"interval", false, false, false, false, false, false, false},
        {"HLAboolean", true, false, false, false, false, false, false},
        {"HLAinteger32BE", false, true, false, false, false, false, false},
        {"HLAfloat64LE", false, false, true, false, false, false, false},
        {"HLAunicodeString", false, false, false, false, false, true, false},
        {"long double", false, true, true, false, false, false, false},
        {"char *", false, false, false, true, false, false, true},
        {"unsigned  short", false, true, false, false, false, false, false},
        {"std::string*", false, false, false, false, false, true, true},
        {"bool int", true, true, false, false, false, false, false},
        {"Int", false, false, false, false, false, false, false},
        {"", false, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        CIntfcItem item("v", "");
        std::snprintf(item.typeName, sizeof item.typeName, "%s", c.typeName);
        EXPECT_EQ(item.isBool(), c.isBool) << c.typeName;
        EXPECT_EQ(item.isInteger(), c.isInteger) << c.typeName;
        EXPECT_EQ(item.isReal(), c.isReal) << c.typeName;
        EXPECT_EQ(item.isChar(), c.isChar) << c.typeName;
        EXPECT_EQ(item.isCharPtr(), c.isCharPtr) << c.typeName;
        EXPECT_EQ(item.isString(), c.isString) << c.typeName;
        EXPECT_EQ(item.isPointer(), c.isPointer) << c.typeName;
    }
}

TEST(ItemValuesTest, TypeTestsSeeTheSimpleTypesOfTheFom)
{
    HlaDef def;
    for (auto [name, representation] : {std::pair{"Angle", "HLAfloat32BE"}, std::pair{"Count", "HLAinteger32BE"},
                                        std::pair{"Flag", "HLAboolean"}}) {
        auto* type = new SimpleDataDef;
        std::snprintf(type->name, sizeof type->name, "%s", name);
        std::snprintf(type->representation, sizeof type->representation, "%s", representation);
        def.simpleData.addElem(type, MULTIPLE);
    }
    HlaDef* before = currentHlaDef;
    currentHlaDef = &def;
    struct {
        const char* typeName;
        bool isBool, isInteger, isReal;
    } cases[] = {
        {"Angle", false, false, true},
        {"Count", false, true, false},
        {"Flag", true, false, false},
        {"angle", false, false, false},
        {"Other", false, false, false},
    };
    for (const auto& c : cases) {
        CIntfcItem item("v", "");
        std::snprintf(item.typeName, sizeof item.typeName, "%s", c.typeName);
        EXPECT_EQ(item.isBool(), c.isBool) << c.typeName;
        EXPECT_EQ(item.isInteger(), c.isInteger) << c.typeName;
        EXPECT_EQ(item.isReal(), c.isReal) << c.typeName;
    }
    currentHlaDef = before;
}

} // namespace
