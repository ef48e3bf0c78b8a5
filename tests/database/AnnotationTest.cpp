#include <gtest/gtest.h>

#include <string>

#include "database/Annotation.h"
#include "CaseNumber.h"

namespace {

struct DeclarationCase {
    const char* line;
    const char* name;
    const char* typeName;
};

class DeclarationTest : public testing::TestWithParam<DeclarationCase> {};

TEST_P(DeclarationTest, FindsNameAndType)
{
    const DeclarationCase& c = GetParam();
    Declaration declared = declarationOf(c.line);
    EXPECT_STREQ(declared.name, c.name);
    EXPECT_STREQ(declared.typeName, c.typeName);
}

INSTANTIATE_TEST_SUITE_P(Lines, DeclarationTest, testing::Values(
    DeclarationCase{"double speed; //&& DEF[1]", "speed", "double"},
    DeclarationCase{"char id[32]; //&&", "id", "char*"},
    DeclarationCase{"    int* count; //&& LBL[Count]", "count", "int*"},
    DeclarationCase{"\tunsigned long  total ; //&&", "total", "unsigned long"},
    DeclarationCase{"const Track& track; //&&", "track", "const Track&"},
    DeclarationCase{"int level; // the level //&& DEF[3]", "level", "int"},
    DeclarationCase{"float gain; [!# DEF[2]]", "gain", "float"},
    DeclarationCase{"double speed //&& DEF[1]", "", ""},
    DeclarationCase{"// double speed; //&& DEF[1]", "", ""},
    DeclarationCase{"; //&&", "", ""},
    DeclarationCase{"//&& CLASS[Engine, rpm] DEF[900]", "", ""}), CaseNumber());

TEST(AnnotationTest, KeywordValuesRunToTheBracketOrTheLineEnd)
{
    const char* annotation = "//&& DEF[12] MMX[0,5] HINT[open ended\nDEF[99]";
    EXPECT_STREQ(annotationValue(annotation, "DEF["), "12");
    EXPECT_STREQ(annotationValue(annotation, "MMX["), "0,5");
    EXPECT_STREQ(annotationValue(annotation, "HINT["), "open ended");
    EXPECT_STREQ(annotationValue(annotation, "UNIT["), "");
    EXPECT_STREQ(annotationValue("//&& class[A,b]", "CLASS["), "");
    EXPECT_STREQ(annotationValue("//&& class[A,b]", "CLASS[", false), "A,b");
}

TEST(AnnotationTest, AnnotationStartsAtTheMarkerOfItsLine)
{
    const char* line = "int a; [!# x] //&& DEF[1]";
    EXPECT_STREQ(annotationStart(line), "//&& DEF[1]");
    EXPECT_STREQ(annotationStart("int a; [!# DEF[1]]"), "[!# DEF[1]]");
    EXPECT_EQ(annotationStart("int a;\n//&& DEF[1]"), nullptr);
}

TEST(AnnotationTest, KindWordsIgnoreCaseAndUnknownWordsAreMinusOne)
{
    struct {
        const char* word;
        int kind;
    } cases[] = {
        {"", 0},          {"color", 1},       {"Curves", 2},        {"CURVE", 2},
        {"ent-x", 3},     {"ent_x", 3},       {"ent-heading", 7},   {"ent_knowledge", 15},
        {"string", 17},   {"null", 19},       {"ent-datamodels", 21}, {"fplan", 22},
        {"Flight-Plan", 22}, {"search-pattern", 23}, {"orbit", 24}, {"colour", -1},
        {"ent x", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(annotationKind(c.word), c.kind) << c.word;
}

// The setter's prefix comes first, and a field cuts the words wherever they stand.
TEST(AnnotationTest, LabelsAndSettersComeFromMemberNames)
{
    struct {
        const char* name;
        const char* pretty;
        const char* camel;
        const char* shortSetter;  // "set" and the camel name in 8 bytes
        const char* shortPretty;  // in 6 bytes
    } cases[] = {
        {"max_speed", "Max Speed", "MaxSpeed", "setMaxS", "Max S"},
        {" speed\t", "Speed", "Speed", "setSpee", "Speed"},
        {"x", "X", "X", "setX", "X"},
        {"rpm_2nd_gear", "Rpm 2nd Gear", "Rpm2ndGear", "setRpm2", "Rpm 2"},
        {"alreadyCamel", "AlreadyCamel", "AlreadyCamel", "setAlre", "Alrea"},
        {"  a_b_c_d_e", "A B C D E", "ABCDE", "setABCD", "A B C"},
        {"", "", "", "set", ""},
    };
    for (const auto& c : cases) {
        char pretty[80];
        setPrettyName(pretty, c.name);
        EXPECT_STREQ(pretty, c.pretty) << c.name;
        char camel[80];
        setCamelName(camel, "", c.name);
        EXPECT_STREQ(camel, c.camel) << c.name;
        char shortSetter[8];
        setCamelName(shortSetter, "set", c.name);
        EXPECT_STREQ(shortSetter, c.shortSetter) << c.name;
        char shortPretty[6];
        setPrettyName(shortPretty, c.name);
        EXPECT_STREQ(shortPretty, c.shortPretty) << c.name;
    }
    char tiny[3];
    setCamelName(tiny, "set", "x");
    EXPECT_STREQ(tiny, "se");
}

TEST(AnnotationTest, PoolPrintfHoldsTextsOfAnyLength)
{
    std::string longText(3000, 'a');
    EXPECT_EQ(std::string(poolPrintf("%s:%d", longText.c_str(), 7)), longText + ":7");
}

} // namespace
