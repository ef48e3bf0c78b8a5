// The value notation of the HLA code sections: received values into their targets, attribute
// and parameter statements into the value maps of each RTI interface, and the section rules.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FederateCompile.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "codegen/federates/HlaConvert.h"
#include "hla/federation/SomEntry.h"

namespace {

// The backslash is doubled because this is generated source: the written printf must contain the
// two characters \n, not a real line break inside its literal.
constexpr const char* kTrace = "printf(\"memcpy error: size differs!\\n\");";

// Gives each test a fresh entry, a recorder for the messages shown and a new warning generation.
// The startingUp global is saved in the initializer list, before the body clears it, and the
// destructor puts it back so that tests run later in the same process see the old value.
class HlaConvertTest : public ::testing::Test {
protected:
    HlaConvertTest() : startedUp_(startingUp)
    {
        startingUp = 0;
        // A warning is shown once per generation, so one raised by an earlier test would otherwise
        // stay silent here.
        resetGenerationWarnings();
        // The expected texts depend on these values: the name ends up in the members _pOaircraft
        // and _pIaircraft, and name and owner together form "<SomItem: Pub> Aircraft" in the
        // warnings.
        entry.copyName("Aircraft", 0);
        entry.ownerName = "Pub";
        entry.published = 1;
    }
    ~HlaConvertTest() override { startingUp = startedUp_; }

    SomEntry entry{nullptr};
    MessageRecorder recorder;

private:
    int startedUp_;
};

TEST_F(HlaConvertTest, ReceivedValuesGoToTheirTargetsWithinTheirSize)
{
    // The value goes through a local of the sent type and is then assigned, so the target may have
    // another arithmetic type, such as a float alt receiving a double. Only a value shorter than
    // the sent type is refused.
    const std::string checkedDouble = std::string("if (value.size() < sizeof(double)) ") + kTrace +
                                      " else { double _v; memcpy(&_v, value.data(), sizeof(double)); alt = _v; }\n";
    // The statement as blanks in the comment.
    auto memcpyAlt = [](const char* statement) {
        // Here the target's size decides. A longer value prints the trace and still fills the
        // target with its first bytes, while a shorter one prints the trace and copies nothing.
        // The blank in "alt " is the one before the arrow, and the trailing comment holds as many
        // blanks as the statement has characters, 16 for "alt <- (double);".
        return std::string("if (sizeof(alt )<value.size()) ") + kTrace + "\nif (value.size() < sizeof(alt )) " + kTrace +
               " else memcpy(&alt ,value.data(), sizeof(alt )); // " + std::string(std::strlen(statement), ' ') + "\n";
    };
    // strnlen stops at the first zero byte or at the value's size, so a value sent without a
    // terminator is not read past its end.
    const std::string text = "name = std::string((const char*)value.data(), strnlen((const char*)value.data(), value.size()));\n";
    // One byte is kept for the terminator: with char callsign[8], a value of 5 bytes is copied
    // whole and ended at index 5, while one of 8 or more is cut to 7 and ended at index 7. The
    // target must be a real array, since sizeof a pointer would give the wrong limit.
    const std::string array = "{ size_t _n = value.size() < sizeof(callsign) ? value.size() : sizeof(callsign) - 1; "
                              "strncpy(callsign, (char*)value.data(), _n); callsign[_n]='\\0'; }\n";
    struct Row {
        const char* code;
        std::vector<int> rtis;
        std::string expected;
    };
    const Row rows[] = {
        {"alt <- (double);", {1, 3, 4}, checkedDouble},
        {"alt <- (double);", {2, 5, 7}, memcpyAlt("alt <- (double);")},
        {"  alt <-\t(double) ;", {1}, checkedDouble},
        {"alt <- (Vector3);", {1, 3}, memcpyAlt("alt <- (Vector3);")},
        {"name <- (HLAunicodeString);", {1, 2, 3, 4, 5, 7}, text},
        {"name <- (HLAASCIIstring);", {1, 5}, text},
        {"callsign <- (char*);", {1, 3, 5}, array},
        {"t <- (string);", {1, 5}, "t = strGetNew((int)value.size()); memcpy(t, value.data(), value.size());\n"},
        {"counter++;", {1, 5}, "counter++;\n"},
    };
    for (const Row& row : rows)
        for (int rti : row.rtis)
            EXPECT_EQ(convertReceiveCode(row.code, &entry, rti), row.expected) << row.code << " code " << rti;
}

TEST_F(HlaConvertTest, ReceivingKeepsWhatFollowsAStatementAndReadsLongNamesWhole)
{
    // The rest of a line after a memcpy statement is no part of its comment.
    const std::string two = convertReceiveCode("a <- (short); b <- (HLAstring);", &entry, 5);
    EXPECT_NE(two.find("memcpy(&a ,value.data(), sizeof(a ));"), std::string::npos) << two;
    // The line break in the searched text is the point: the memcpy form ends in a line comment, so
    // a second statement left on the same line would never run.
    EXPECT_NE(two.find("\nb = std::string("), std::string::npos) << two;

    // Without ';' the statement ends with its line.
    EXPECT_EQ(convertReceiveCode("n <- (int)\nm = 2;", &entry, 1),
              std::string("if (value.size() < sizeof(int)) ") + kTrace +
                  " else { int _v; memcpy(&_v, value.data(), sizeof(int)); n = _v; }\nm = 2;\n");

    // The name is used twice in the array form, and both places must hold all 150 characters.
    const std::string longName(150, 'q');
    const std::string converted = convertReceiveCode((longName + " <- (char*);").c_str(), &entry, 1);
    EXPECT_NE(converted.find("strncpy(" + longName + ", (char*)value.data(), _n); " + longName + "[_n]"), std::string::npos);
}

TEST_F(HlaConvertTest, SentValuesFillTheMapOfEachInterface)
{
    struct Row {
        char* (*convert)(const char*, const SomEntry*, int);
        const char* code;
        int rti;
        const char* expected;
    };
    // The quoted name becomes a handle field with a capital first letter and the rest in lower
    // case, so "speed" and "SPEED" both give SpeedId. Codes 2 and 5 call add on a pointer, code 1
    // assigns an AttributeValue or ParameterValue, and codes 3 and 4 a VariableLengthData. Strings
    // are sent with their terminator, hence the +1. In the typed forms the statement's own
    // semicolon stays behind the generated one, which leaves a harmless empty statement. Lines
    // without an assignment to a quoted name pass through, losing only comments, indentation and
    // blank lines.
    const Row rows[] = {
        {convertAttrCode, "\"speed\" <- (double) spd;", 5, "attributes->add(qx_amb->_pOaircraft.SpeedId, (char*)&spd, sizeof(double));;\n"},
        {convertAttrCode, "\"speed\" <- (double) spd;", 1, "attributes[qx_amb->_pOaircraft.SpeedId] = AttributeValue(&spd, sizeof(double));;\n"},
        {convertAttrCode, "\"speed\" <- (double) spd;", 3, "attributes[qx_amb->_pOaircraft.SpeedId] = VariableLengthData(&spd, sizeof(double));;\n"},
        {convertAttrCode, "\"SPEED\"<-(double)&p->spd;", 4, "attributes[qx_amb->_pOaircraft.SpeedId] = VariableLengthData(&p->spd, sizeof(double));;\n"},
        {convertAttrCode, "\"name\" <- (char*) name;", 5, "attributes->add(qx_amb->_pOaircraft.NameId, (char*)name, strlen(name)+1);;\n"},
        {convertAttrCode, "\"name\" <- (std::string) name;", 2, "attributes->add(qx_amb->_pOaircraft.NameId, (char*)name.c_str(), name.size()+1);;\n"},
        {convertAttrCode, "\"name\" <- (HLAunicodeString) n;", 3, "attributes[qx_amb->_pOaircraft.NameId] = VariableLengthData(n.c_str(), n.size()+1);;\n"},
        {convertAttrCode, "\"n\" <- (unsigned short) v[2];", 1, "attributes[qx_amb->_pOaircraft.NId] = AttributeValue(&v[2], sizeof(unsigned short));;\n"},
        {convertAttrCode, "\"data\" <- (&buffer, 10);", 5, "attributes->add(qx_amb->_pOaircraft.DataId, (char*)&buffer, 10);\n"},
        {convertAttrCode, "\"data\" <- ( &buffer, 10);", 3, "attributes[qx_amb->_pOaircraft.DataId] = VariableLengthData(&buffer, 10);\n"},
        {convertParamCode, "\"name\" <- (char*) name;", 1, "parameters[qx_amb->_pIaircraft.NameId] = ParameterValue(name, strlen(name)+1);;\n"},
        {convertParamCode, "\"name\" <- (char *) name;", 3, "parameters[qx_amb->_pIaircraft.NameId] = VariableLengthData(name, strlen(name)+1);;\n"},
        {convertParamCode, "\"name\" <- (char*) name;", 5, "parameters->add(qx_amb->_pIaircraft.NameId, (char*)name, strlen(name)+1);;\n"},
        {convertParamCode, "\"power\" = (float) p; \"range\" <- (int) r;", 4,
         "parameters[qx_amb->_pIaircraft.PowerId] = VariableLengthData(&p, sizeof(float));; "
         "parameters[qx_amb->_pIaircraft.RangeId] = VariableLengthData(&r, sizeof(int));;\n"},
        {convertAttrCode, "\"only a quote\" here", 1, "\"only a quote\" here\n"},
        {convertAttrCode, "x = \"a\" + y; // note\n\n\t   // gone\n   z++;", 1, "x = \"a\" + y;\nz++;\n"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.convert(row.code, &entry, row.rti), std::string(row.expected)) << row.code << " code " << row.rti;
    // A quoted text that is not followed by an assignment is ordinary code, so it passes without a
    // warning, too.
    EXPECT_TRUE(recorder.shown("warning").empty());
}

TEST_F(HlaConvertTest, TheReceivingFormsCompileAgainstTheRtiValueType)
{
    if (rtiPrefix().empty())
        GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    const char* code = "alt <- (double);\nn <- (int);\nname <- (HLAunicodeString);\ncallsign <- (char*);\n"
                       "t <- (string);\npos <- (Vector3);";
    // Only the syntax is checked and nothing is linked, so a declaration of strGetNew and a
    // minimal Vector3 are enough.
    std::string source = "#include <RTI/VariableLengthData.h>\n#include <cstdio>\n#include <cstring>\n#include <string>\n"
                         "char* strGetNew(int size);\nstruct Vector3 { double x, y, z; };\n";
    // Codes 3 and 5 write different forms for the double and int targets. Both can be compiled
    // against the same value type because the text asks only for its size() and data(). The casts
    // to void keep unused-variable warnings from failing the build under -Werror.
    for (int rti : {3, 5})
        source += "void receive" + std::to_string(rti) +
                  "(rti1516e::VariableLengthData const & value)\n{\n"
                  "  double alt; int n; std::string name; char callsign[8]; char* t; Vector3 pos;\n" +
                  convertReceiveCode(code, &entry, rti) + "  (void)alt; (void)n; (void)t; (void)pos;\n}\n";
    TempDir dir;
    std::string log;
    EXPECT_EQ(compileFederateText(dir, "receive.cpp", source, 3, log, "-fsyntax-only", {"-Werror"}), 0) << log << source;
}

TEST_F(HlaConvertTest, AStatementWithoutParenthesisIsRefusedOncePerGeneration)
{
    const char* line = "\"speed\" <- spd;";
    // The refused line comes back unchanged, without the line end that the convertAttrCode results
    // carry.
    EXPECT_EQ(convertAttrLine(line, &entry, 1), std::string(line));
    EXPECT_EQ(convertParamLine(line, &entry, 5), std::string(line));
    const std::vector<std::string> once{"Code Processor|Don't know how to process code from:\n<SomItem: Pub> Aircraft"};
    // Two refusals, one as attribute and one as parameter, give a single message, since both
    // concern the same entry.
    EXPECT_EQ(recorder.shown("warning"), once);
    resetGenerationWarnings();
    convertAttrLine(line, &entry, 1);
    // The recorder was not cleared, so the count of 2 is the first message plus the one shown
    // again.
    EXPECT_EQ(recorder.shown("warning").size(), 2u) << "a new generation shows it again";
}

// A string literal as the pointer of the pointer-and-size form loses its opening quote unless
// the line measures it with strlen: the generation says so.
TEST_F(HlaConvertTest, AStringLiteralAsPointerAndSizeWarns)
{
    const std::string warning = "Code Processor|A string cannot be sent as (pointer, size), its quote is lost:\n"
                                "<SomItem: Pub> Aircraft\nWrite it as (char*) \"text\" instead.";
    struct Row {
        const char* line;
        bool warns;
    };
    // A blank after the parenthesis makes no difference to the check. The third line measures its
    // literal with strlen and the fourth passes a variable's address, so neither warns.
    for (const Row& row : {Row{"\"Population\" <- (\"7000000\", 7);", true},
                           Row{"\"Population\" <- ( \"7000000\", 7);", true},
                           Row{"\"Population\" <- (\"7000000\", strlen(\"7000000\")+1);", false},
                           Row{"\"data\" <- (&buffer, 10);", false}}) {
        // Without this reset the second line's warning would be held back as a repeat of the
        // first, because both rows use the same entry.
        resetGenerationWarnings();
        recorder.messages.clear();
        convertAttrLine(row.line, &entry, 2);
        EXPECT_EQ(recorder.shown("warning"), row.warns ? std::vector<std::string>{warning} : std::vector<std::string>{})
            << row.line;
    }
}

} // namespace
