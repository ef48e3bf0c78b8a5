// The settings part of the HLA manager's record: the bytes a save writes, the loads of older
// versions and the records that break off.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "TestFiles.h"
#include "core/Environment.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "hla/som/HlaDef.h"
#include "tests/database/TestSupport.h"

namespace {

// Runs save() on a file that written() provides and gives back what was written. A save that
// answers 0 or less is reported as a failure, but the bytes are still returned, because EXPECT_GT
// does not stop the test.
std::string saved(const HlaDef& def)
{
    return written([&def](FILE* file) { EXPECT_GT(def.save(file), 0); });
}

// Loads the bytes and answers the token that follows the record.
std::string loadAndNext(HlaDef& def, const std::string& bytes, int version, bool& loaded)
{
    // The END line marks where the record stops. The caller gets END back only if load() took
    // every field of that version and nothing more; a reader that is one field short leaves that
    // field as the answer.
    FileOf file(bytes + "END\n");
    loaded = def.load(file, version);
    return loadString(file);
}

// Moves the settings away from the defaults, so that a field which save() or load() drops changes
// the bytes.
void changeEverySetting(HlaDef& def)
{
    def.timeRegulating = 1;
    def.timeConstrained = 1;
    def.asynchronous = 0;
    // The record holds floats with six decimals, so the values here have no more than that and
    // come back unchanged: 0.25 is written as 0.250000.
    def.lookahead = 0.25f;
    // The blanks in this name, in the file path and in the federate name check that a text of
    // several words comes back as one value.
    setField(def.fomName, "Rpr Fom");
    setField(def.fomFile, "/data/fom/RPR 2.fed");
    setField(def.crcHost, "10.1.2.3");
    setField(def.federateName, "Red Cell");
    def.crcPort = 9001;
    def.rtiCode = 4;
    def.noPath = 1;
    def.tickMin = 0.002f;
    def.tickMax = 0.05f;
    setField(def.rtiCpp, "/rti/extra.cpp");
    setField(def.rtiIncPath, "/rti/include");
    setField(def.rtiLib, "-lrti1516 -lfedtime1516");
    setField(def.rtiLibPath, "/rti/lib");
    setField(def.rtiOptions, "-DRTI_USES_STD_FSTREAM");
    setField(def.ambHeader, "/rti/src/Amb.h");
    setField(def.ambSource, "/rti/src/Amb.cpp");
    def.set(5);
    def.cycleAt = 3;
    // A new definition has 1 here, so 0 is the value that shows whether the field went through the
    // record.
    def.fixedHz = 0;
}

// Sets a locale for the time of a test, then the "C" locale again.
class LocaleScope {
public:
    // setlocale() answers null for a locale that is not installed and then changes nothing. The
    // test asks set() before it relies on the locale.
    explicit LocaleScope(const char* name) : set_(std::setlocale(LC_ALL, name) != nullptr) {}
    // The locale belongs to the whole process. Without this line a later test could run with
    // another decimal sign.
    ~LocaleScope() { std::setlocale(LC_ALL, "C"); }
    // A copy would set the "C" locale back when it dies, while the first object still counts on
    // its own locale.
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
    bool set() const { return set_; }

private:
    bool set_;
};

TEST(HlaDefRecordTest, ANewDefinitionWritesTheDefaults)
{
    HlaDef def;
    EXPECT_EQ(saved(def),
              "0\t0\t1\t0.100000\n"
              "***\n***\nlocalhost\nBrindlex\n"
              "8989\t0\t0\t0\n"
              "0.001000\t0.010000\n"
              "***\n***\n***\n***\n***\n"
              "***\n***\n"
              "0\t2.000000\t1\t30\n");
}

TEST(HlaDefRecordTest, EverySettingSavedAndLoadedSavesTheSameBytesInEveryLocale)
{
    // The German locale has a decimal comma. If one side followed the locale and the other did
    // not, reading would stop at the decimal sign and 0.25 would come back as 0.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        LocaleScope scope(locale);
        // The skip leaves the whole test, not just this round. The "C" round comes first, so it
        // has been checked by then.
        if (!scope.set())
            GTEST_SKIP() << "no " << locale << " locale";
        HlaDef def;
        changeEverySetting(def);
        const std::string bytes = saved(def);
        // If the changed settings did not reach the bytes, the comparison below would only show
        // that defaults equal defaults.
        EXPECT_NE(bytes, saved(HlaDef())) << locale;

        HlaDef back;
        bool loaded = false;
        EXPECT_EQ(loadAndNext(back, bytes, kFormatVersion, loaded), "END") << locale;
        EXPECT_TRUE(loaded) << locale;
        // Comparing a second save covers all written fields at once. An error that save() makes
        // alike both times would still pass, so the next lines look at four members directly.
        EXPECT_EQ(saved(back), bytes) << locale;
        EXPECT_STREQ(back.fomName, "Rpr Fom") << locale;
        EXPECT_EQ(back.noPath, 1) << locale;
        EXPECT_FLOAT_EQ(back.lookahead, 0.25f) << locale;
        EXPECT_EQ(back.fixedHz, 0) << locale;
    }
}

// The fields of a record the table checks, as they are after the load.
struct Settings {
    // The test puts Keep into the definition before the load, so this value is expected where the
    // record has no federate name. The cases name their members in the order of this struct, which
    // designated initialisers require.
    std::string federateName = "Keep";
    int crcPort = 0;
    int rtiCode = 0;
    int noPath = 0;
    // Both tick times are also those of a new definition. Records below 262 have no tick line and
    // end with them, and so does the 262 record whose bounds are repaired.
    float tickMin = 0.001f;
    float tickMax = 0.01f;
    std::string rtiCpp = "/x.cpp";
    std::string ambHeader = "";
    std::string ambSource = "";
    float period = 2;
    // The test sets fixedHz to 0 before the load. An expected 1 therefore means that load() set
    // it, and a 0 for the old versions that it was left alone.
    int fixedHz = 0;
    std::string crcHost = "localhost";
};

std::string install(const char* below)
{
    return std::string(getInstallDir()) + below;
}

TEST(HlaDefRecordTest, OlderRecordsReadTheFieldsOfTheirVersion)
{
    const std::string head = "0\t1\t1\t0.200000\nFom\n/f/Fom.fed\nlocalhost\n";
    const std::string tools = "/x.cpp\n***\n***\n***\n***\n";
    const std::string files = "/a/Amb.h\n/a/Amb.cpp\n";
    const std::string pitch1516h = install("/include/Hla1516/PitchFederateAmbassador.h");
    const std::string pitch1516c = install("/src/Hla1516/PitchFederateAmbassador.cpp");
    struct Case {
        const char* what;
        int version;
        std::string bytes;
        Settings expected;
    };
    // Several cases stand on the two sides of a version step. The bytes for 142 and 143 are the
    // same, and so are those for 427 and 428; only the version number makes the base header be
    // replaced or kept, and fixedHz be set or left. In the 490 case the host @local@host@ loads as
    // localhost, the default of Settings.
    const Case cases[] = {
        {"229: two numbers and no federate name", 229, head + "7000\t2\n" + tools + files + "0\t2.000000\n",
         {.crcPort = 7000, .rtiCode = 2, .ambHeader = "/a/Amb.h", .ambSource = "/a/Amb.cpp", .fixedHz = 1}},
        {"230: the federate name and three numbers", 230, head + "Blue\n7001\t3\t0\n" + tools + files + "0\t4.000000\n",
         {.federateName = "Blue", .crcPort = 7001, .rtiCode = 3, .ambHeader = "/a/Amb.h", .ambSource = "/a/Amb.cpp",
          .period = 4, .fixedHz = 1}},
        {"231: the discard-path flag; 261: still no tick line", 261,
         head + "Blue\n7002\t4\t0\t1\n" + tools + files + "0\t2.000000\n",
         {.federateName = "Blue", .crcPort = 7002, .rtiCode = 4, .noPath = 1, .ambHeader = "/a/Amb.h",
          .ambSource = "/a/Amb.cpp", .fixedHz = 1}},
        {"262: the tick line, bounds too small repaired", 262,
         head + "Blue\n7003\t4\t0\t0\n0.000000\t0.00000001\n" + tools + files + "0\t2.000000\n",
         {.federateName = "Blue", .crcPort = 7003, .rtiCode = 4, .ambHeader = "/a/Amb.h", .ambSource = "/a/Amb.cpp",
          .fixedHz = 1}},
        {"262: tick times kept", 262, head + "Blue\n7003\t4\t0\t0\n0.005000\t0.020000\n" + tools + files + "0\t2.000000\n",
         {.federateName = "Blue", .crcPort = 7003, .rtiCode = 4, .tickMin = 0.005f, .tickMax = 0.02f,
          .ambHeader = "/a/Amb.h", .ambSource = "/a/Amb.cpp", .fixedHz = 1}},
        {"52, Pitch 1516: its files and its extra cpp", 52, head + "7000\t1\n" + tools,
         {.crcPort = 7000, .rtiCode = 1, .rtiCpp = "$(BRINDLEX_DIR)/src/Hla1516/LogicalTimeDouble.cpp",
          .ambHeader = pitch1516h, .ambSource = pitch1516c}},
        {"52, Mak 1.3: its files and no extra cpp", 52, head + "7000\t5\n" + tools,
         {.crcPort = 7000, .rtiCode = 5, .rtiCpp = "", .ambHeader = install("/include/Hla13/MakFederateAmbassador.h"),
          .ambSource = install("/src/Hla13/MakFederateAmbassador.cxx")}},
        {"52, RTI-NG: no files, the extra cpp kept", 52, head + "7000\t6\n" + tools, {.crcPort = 7000, .rtiCode = 6}},
        {"53: the files, '\\' read as '/', no rate line", 53, head + "7000\t1\n" + tools + "C:\\rti\\A.h\nC:\\rti\\A.cpp\n",
         {.crcPort = 7000, .rtiCode = 1, .ambHeader = "C:/rti/A.h", .ambSource = "C:/rti/A.cpp"}},
        {"142: a base ambassador header gives the RTI's files", 142,
         head + "7000\t1\n" + tools + "/s/BaseFederateAmbassador.h\n/s/Base.cpp\n0\t2.000000\n",
         {.crcPort = 7000, .rtiCode = 1, .ambHeader = pitch1516h, .ambSource = pitch1516c, .fixedHz = 1}},
        {"143: a base ambassador header is kept", 143,
         head + "7000\t1\n" + tools + "/s/BaseFederateAmbassador.h\n/s/Base.cpp\n0\t2.000000\n",
         {.crcPort = 7000, .rtiCode = 1, .ambHeader = "/s/BaseFederateAmbassador.h", .ambSource = "/s/Base.cpp",
          .fixedHz = 1}},
        {"427: fixed Hz set", 427, head + "Blue\n7000\t1\t0\t0\n0.001000\t0.010000\n" + tools + files + "0\t3.000000\n",
         {.federateName = "Blue", .crcPort = 7000, .rtiCode = 1, .ambHeader = "/a/Amb.h", .ambSource = "/a/Amb.cpp",
          .period = 3, .fixedHz = 1}},
        {"428: fixed Hz kept", 428, head + "Blue\n7000\t1\t0\t0\n0.001000\t0.010000\n" + tools + files + "0\t3.000000\n",
         {.federateName = "Blue", .crcPort = 7000, .rtiCode = 1, .ambHeader = "/a/Amb.h", .ambSource = "/a/Amb.cpp",
          .period = 3, .fixedHz = 0}},
        {"490: a host with blanks", 490,
         "0\t1\t1\t0.200000\nFom\n/f/Fom.fed\n@local@host@\nBlue\n7000\t1\t0\t0\n0.001000\t0.010000\n" + tools + files
             + "0\t3.000000\t0\t30\n",
         {.federateName = "Blue", .crcPort = 7000, .rtiCode = 1, .ambHeader = "/a/Amb.h", .ambSource = "/a/Amb.cpp",
          .period = 3, .fixedHz = 0}},
    };
    for (const Case& c : cases) {
        HlaDef def;
        // Old values tell a field that was read from one that was not: Keep must survive a 229
        // record, while the host "old" must be replaced in each case.
        setField(def.federateName, "Keep");
        setField(def.crcHost, "old");
        def.fixedHz = 0;
        bool loaded = false;
        EXPECT_EQ(loadAndNext(def, c.bytes, c.version, loaded), "END") << c.what;
        EXPECT_TRUE(loaded) << c.what;
        const Settings& e = c.expected;
        EXPECT_EQ(def.timeConstrained, 1) << c.what;
        EXPECT_FLOAT_EQ(def.lookahead, 0.2f) << c.what;
        EXPECT_STREQ(def.fomName, "Fom") << c.what;
        EXPECT_STREQ(def.fomFile, "/f/Fom.fed") << c.what;
        EXPECT_EQ(def.crcHost, e.crcHost) << c.what;
        EXPECT_EQ(def.federateName, e.federateName) << c.what;
        EXPECT_EQ(def.crcPort, e.crcPort) << c.what;
        EXPECT_EQ(def.rtiCode, e.rtiCode) << c.what;
        EXPECT_EQ(def.noPath, e.noPath) << c.what;
        EXPECT_FLOAT_EQ(def.tickMin, e.tickMin) << c.what;
        EXPECT_FLOAT_EQ(def.tickMax, e.tickMax) << c.what;
        EXPECT_EQ(def.rtiCpp, e.rtiCpp) << c.what;
        EXPECT_EQ(def.ambHeader, e.ambHeader) << c.what;
        EXPECT_EQ(def.ambSource, e.ambSource) << c.what;
        EXPECT_FLOAT_EQ(def.period, e.period) << c.what;
        EXPECT_EQ(def.fixedHz, e.fixedHz) << c.what;
    }
}

TEST(HlaDefRecordTest, ARecordThatBreaksOffAnswersFalseNamingTheFileAndLine)
{
    const std::string whole = saved(HlaDef());
    // Answers the first n lines with their line ends, and an empty text for 0. n must not exceed
    // the lines of the record: find() would answer npos, adding 1 gives 0, and the search would
    // start again at the top.
    auto firstLines = [&whole](int n) {
        size_t end = 0;
        for (int i = 0; i < n; ++i)
            end = whole.find('\n', end) + 1;
        return whole.substr(0, end);
    };
    struct Case {
        std::string bytes;
        const char* expected;  // after the file's path
    };
    const Case cases[] = {
        {"", ":1: cannot read the HLA time management line"},
        {"0\t0\tx\t0.1\n", ":1: cannot read the HLA time management line"},
        {firstLines(1), ":2: cannot read the FOM name"},
        {firstLines(4), ":5: cannot read the federate name"},
        {firstLines(5) + "8989\t0\n", ":6: cannot read the CRC port line"},
        {firstLines(6), ":7: cannot read the tick times"},
        {firstLines(11), ":12: cannot read the RTI options"},
        {firstLines(13), ":14: cannot read the ambassador source"},
        {firstLines(14) + "0\t2.000000\n", ":15: cannot read the tick rate"},
    };
    TempDir dir;
    // The message begins with the path of the record, so the record is written to a file whose
    // path the test knows.
    const std::string path = dir.file("hla.rec");
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        // A new capture for each case keeps earlier messages out of the exact comparison below,
        // which also shows that a failed load logs one line and no more.
        GuiLogCapture log;
        FILE* file = std::fopen(path.c_str(), "r");
        ASSERT_NE(file, nullptr);
        HlaDef def;
        EXPECT_FALSE(def.load(file, kFormatVersion)) << c.expected;
        std::fclose(file);
        EXPECT_EQ(log.text(), path + c.expected + "\n");
    }
}

}  // namespace
