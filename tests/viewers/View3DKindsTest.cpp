// The OpenSceneGraph and Delta3D viewers: their records of every version, their generated lines,
// checks, the focus entity and the link to an Ostravel viewer.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Preferences.h"
#include "core/TokenFile.h"
#include "database/SqlDbRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"
#include "tests/viewers/ViewerFixtures.h"
#include "viewers/View3DKinds.h"

namespace {

// One offset line as a save writes it, with six decimals. A record holds two of them in a row,
// hence the pairs in the expected texts.
const std::string kZeros = "0.000000\t0.000000\t0.000000\n";

// Gives the saved record as text, so that two viewers can be compared byte by byte through
// everything they save.
std::string recordOf(Viewer& viewer)
{
    return written([&](FILE* f) { viewer.save(f); });
}

// Lets saveString() itself write the token, so an expected text holds for an install path of
// whatever form the machine has.
std::string tokenOf(const std::string& text)
{
    return written([&](FILE* f) { saveString(f, text.c_str()); });
}

// The database on folders of the test's own, the runtime folder "/rt" and DELTA_ROOT unset.
class View3DTest : public DatabaseTest {
protected:
    // The old folder is kept before it is overwritten. Viewers take their default paths from this
    // preference, as in /rt/OSG/qx_runtime_osg.cpp, so it has to be set before a test creates one.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        runtime_ = programPreferences().runtimePath;
        std::snprintf(programPreferences().runtimePath, sizeof programPreferences().runtimePath, "%s", "/rt");
    }
    // The preferences are shared by the whole program, so the kept folder goes back before the
    // base class tears down; otherwise later tests would build their paths on "/rt".
    void TearDown() override
    {
        std::snprintf(programPreferences().runtimePath, sizeof programPreferences().runtimePath, "%s", runtime_.c_str());
        DatabaseTest::TearDown();
    }
    std::string baseModule() const { return std::string(getInstallDir()) + "/runtime/delta3d/d3d_base.cpp"; }

    // The kind's record read from the bytes at the version; the whole input must be read.
    template <class Kind>
    void readsAs(Kind& read, const std::string& bytes, int version)
    {
        // A load that skips the last lines could still return 1, so the rest of the input is
        // checked too. The ASSERT leaves only this helper, not the calling test.
        File in = fileWith(bytes);
        GuiLogCapture log;
        ASSERT_EQ(read.load(in.get(), version), 1) << log.text();
        EXPECT_TRUE(onlySpaceLeft(in.get())) << "the whole record is read";
    }

    // Being a member, it is set up before SetUp() and before any viewer is built. Tests that want
    // a folder declare their own EnvironmentValue over it.
    EnvironmentValue noDeltaRoot_{"DELTA_ROOT", nullptr};
    std::string runtime_;
};

TEST_F(View3DTest, NewViewersWriteTheirDefaultLinesAndReadBackToTheSameBytes)
{
    VwrOSG osg(nullptr);
    const std::string osgRecord = recordOf(osg);
    EXPECT_EQ(osgRecord, "5\n/rt/OSG/qx_runtime_osg.cpp\n0\n0\n/rt/OSG/qx_runtime_osg.h\n300\t200\t800\t600\t0\t0\n0\t0\t0\n"
                         "4\t0\t-1\t5\n0\t0\t1\t34\n200.000000\t1000.000000\n"
                         + kZeros + kZeros
                         + "1\t0\t0\t0\t0\t0\n1.000000\t1.000000\t1.000000\t0.050000\t100.000000\t0\t12\t0\n");
    // A second, new viewer does the reading, so a value that the record failed to carry could not
    // survive from the first one.
    VwrOSG osgRead(nullptr);
    readsAs(osgRead, osgRecord, kFormatVersion);
    EXPECT_EQ(recordOf(osgRead), osgRecord);

    VwrDelta3D d3d(nullptr);
    EXPECT_STREQ(d3d.contextDir, "") << "DELTA_ROOT unset";
    EXPECT_EQ(d3d.files, std::vector<std::string>{baseModule()});
    const std::string d3dRecord = recordOf(d3d);
    // Unlike the OSG record, this one has a file count of 1 followed by the base module, which the
    // constructor puts in the list.
    EXPECT_EQ(d3dRecord, "7\n/rt/Delta3D/qx_d3d.cpp\n0\n1\n" + tokenOf(baseModule())
                             + "/rt/Delta3D/qx_d3d.h\n***\n***\n300\t200\t800\t600\t0\t0\n4\t0\t-1\t5\n0\t0\n" + kZeros + kZeros);
    VwrDelta3D d3dRead(nullptr);
    readsAs(d3dRead, d3dRecord, kFormatVersion);
    EXPECT_EQ(recordOf(d3dRead), d3dRecord);

    // The constructor appends /examples/data/demoMap to the variable, so the variable must be set
    // before the viewer exists; changing it later does not touch an existing one.
    EnvironmentValue root("DELTA_ROOT", "/opt/delta");
    EXPECT_STREQ(VwrDelta3D(nullptr).contextDir, "/opt/delta/examples/data/demoMap") << "read at construction";
    GuiLogCapture log;
    // 250 characters plus the 22 of the appended folder exceed the 255 that the field holds. The
    // folder is then left empty and reported, not cut to a path that leads elsewhere.
    EnvironmentValue tooLong("DELTA_ROOT", std::string(250, 'd'));
    EXPECT_STREQ(VwrDelta3D(nullptr).contextDir, "");
    EXPECT_NE(log.text().find("DELTA_ROOT is too long"), std::string::npos) << log.text();
}

TEST_F(View3DTest, AnOsgRecordReadsTheLinesOfItsVersion)
{
    // The fifth value, 9, comes back as 0 in the saved line, while the other five are kept.
    const std::string window = "1\t2\t3\t4\t9\t1\n";
    const std::string windowOut = "1\t2\t3\t4\t0\t1\n";
    const std::string camera = "2\t1\t7\t9\n";
    // The names ending in 0 are the lines of a new viewer. They appear in an expected record
    // wherever the version read has no line of that sort.
    const std::string shadows0 = "0\t0\t0\n";
    const std::string range0 = "200.000000\t1000.000000\n";
    const std::string layers0 = "1\t0\t0\t0\t0\t0\n";
    const std::string light0 = "1.000000\t1.000000\t1.000000\t0.050000\t100.000000\t0\t12\t0\n";
    // In the short form the leading 8 is read but not kept: the first offset is saved as zeros,
    // and 1.5 and 2.5 become x and y of the second, with z = 0.
    const std::string offset2 = "8\t1.5\t2.5\n";
    const std::string offset2Out = kZeros + "1.500000\t2.500000\t0.000000\n";
    const std::string offset3 = "8\t1.5\t2.5\t3.5\n";
    const std::string offset3Out = kZeros + "1.500000\t2.500000\t3.500000\n";
    // From the row for 337 on, both offsets come as full triples, and so the first one is kept as
    // well.
    const std::string offsets = "10\t20\t30\n1.5\t2.5\t3.5\n";
    const std::string offsetsOut = "10.000000\t20.000000\t30.000000\n1.500000\t2.500000\t3.500000\n";
    // Six values only; the last two of the saved line, 12 and 0, are the defaults of a new viewer.
    const std::string light6 = "0.5\t0.6\t0.7\t0.08\t50\t2\n";
    const std::string light6Out = "0.500000\t0.600000\t0.700000\t0.080000\t50.000000\t2\t12\t0\n";
    // The expected lines always show 34 as the last flag, since that is what a save writes. The
    // number held after reading can differ, so it has a field of its own.
    struct Case {
        int version;
        std::string lines;     // after the header token (and the second one before 322)
        std::string expected;  // the record's lines as saved again
        int defineValue;
    };
    // The rows show how the flag line grows: absent at 89, "1" at 90, "1 0" at 196, "1 0 32" at
    // 317 and "1 1 0 34" at 343, where the new value comes first. Older values therefore move one
    // place: "1 0" is saved as "0 1 0 34". The layer line grows from four values at 333 to six at
    // 343; the four ones are saved as "1 1 1 1 1 0", with a fifth value of 1 where a new viewer
    // has 0. When a version adds a line or value, add a row on each side of the change.
    const Case cases[] = {
        {89, window + camera, windowOut + shadows0 + camera + "0\t0\t1\t34\n" + range0 + kZeros + kZeros + layers0 + light0, 34},
        {90, window + camera + "1\n" + offset2, windowOut + shadows0 + camera + "0\t1\t1\t34\n" + range0 + offset2Out + layers0 + light0, 34},
        {195, window + camera + "1\n" + offset2, windowOut + shadows0 + camera + "0\t1\t1\t34\n" + range0 + offset2Out + layers0 + light0, 34},
        {196, window + camera + "1\t0\n" + offset2, windowOut + shadows0 + camera + "0\t1\t0\t34\n" + range0 + offset2Out + layers0 + light0, 34},
        {284, window + camera + "1\t0\n" + offset2, windowOut + shadows0 + camera + "0\t1\t0\t34\n" + range0 + offset2Out + layers0 + light0, 34},
        {316, window + camera + "1\t0\n" + offset2, windowOut + shadows0 + camera + "0\t1\t0\t34\n" + range0 + offset2Out + layers0 + light0, 34},
        {317, window + camera + "1\t0\t32\n" + offset2, windowOut + shadows0 + camera + "0\t1\t0\t34\n" + range0 + offset2Out + layers0 + light0, 32},
        {321, window + camera + "1\t0\t34\n" + offset2, windowOut + shadows0 + camera + "0\t1\t0\t34\n" + range0 + offset2Out + layers0 + light0, 34},
        {322, window + camera + "1\t0\t34\n" + offset2, windowOut + shadows0 + camera + "0\t1\t0\t34\n" + range0 + offset2Out + layers0 + light0, 34},
        {329, window + camera + "1\t0\t34\n" + offset3, windowOut + shadows0 + camera + "0\t1\t0\t34\n" + range0 + offset3Out + layers0 + light0, 34},
        {330, window + camera + "1\t0\t34\n" + offset3, windowOut + shadows0 + camera + "0\t1\t0\t34\n" + range0 + offset3Out + layers0 + light0, 34},
        {333, window + camera + "1\t0\t34\n" + offset3 + "1\t1\t1\t1\n",
         windowOut + shadows0 + camera + "0\t1\t0\t34\n" + range0 + offset3Out + "1\t1\t1\t1\t1\t0\n" + light0, 34},
        {334, window + camera + "1\t0\t34\n" + offset3 + "0\t1\t0\t1\t0\n",
         windowOut + shadows0 + camera + "0\t1\t0\t34\n" + range0 + offset3Out + "0\t1\t0\t1\t0\t0\n" + light0, 34},
        {337, window + camera + "1\t0\t34\n" + offsets + "0\t1\t0\t1\t0\n" + light6,
         windowOut + shadows0 + camera + "0\t1\t0\t34\n" + range0 + offsetsOut + "0\t1\t0\t1\t0\t0\n" + light6Out, 34},
        {340, window + camera + "1\t0\t32\n" + offsets + "0\t1\t0\t1\t0\n" + light6,
         windowOut + shadows0 + camera + "0\t1\t0\t34\n" + range0 + offsetsOut + "0\t1\t0\t1\t0\t0\n" + light6Out, 32},
        {343, window + camera + "1\t1\t0\t34\n" + offsets + "0\t1\t0\t1\t0\t1\n" + light6,
         windowOut + shadows0 + camera + "1\t1\t0\t34\n" + range0 + offsetsOut + "0\t1\t0\t1\t0\t1\n" + light6Out, 34},
        {347, window + "1\t1\n" + camera + "1\t1\t0\t34\n250\t900\n" + offsets + "0\t1\t0\t1\t0\t1\n" + light6,
         windowOut + "1\t1\t0\n" + camera + "1\t1\t0\t34\n250.000000\t900.000000\n" + offsetsOut + "0\t1\t0\t1\t0\t1\n" + light6Out, 34},
        {348, window + "1\t1\t2\n" + camera + "1\t1\t0\t34\n250\t900\n" + offsets + "0\t1\t0\t1\t0\t1\n" + light6,
         windowOut + "1\t1\t2\n" + camera + "1\t1\t0\t34\n250.000000\t900.000000\n" + offsetsOut + "0\t1\t0\t1\t0\t1\n" + light6Out, 34},
        {410, window + "1\t1\t2\n" + camera + "1\t1\t0\t34\n250\t900\n" + offsets + "0\t1\t0\t1\t0\t1\n" + light6,
         windowOut + "1\t1\t2\n" + camera + "1\t1\t0\t34\n250.000000\t900.000000\n" + offsetsOut + "0\t1\t0\t1\t0\t1\n" + light6Out, 34},
        {411, window + "1\t1\t2\n" + camera + "1\t1\t0\t34\n250\t900\n" + offsets + "0\t1\t0\t1\t0\t1\n0.5\t0.6\t0.7\t0.08\t50\t2\t18\t1\n",
         windowOut + "1\t1\t2\n" + camera + "1\t1\t0\t34\n250.000000\t900.000000\n" + offsetsOut + "0\t1\t0\t1\t0\t1\n"
             + "0.500000\t0.600000\t0.700000\t0.080000\t50.000000\t2\t18\t1\n",
         34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The file list stands between the source and the header token, and only from this version
        // on; given to an older one, it would be taken for the header.
        const std::string files = c.version >= kVersionViewerFiles ? "1\nC:\\x\\extra.cpp\n" : "";
        // Before 322 another token follows the header. It has to be read to stay in step, but it
        // shows up nowhere in the saved record.
        const std::string second = c.version < 322 ? "C:\\old\\second.h\n" : "";
        // A new viewer for each row, so that lines the version lacks show the constructor's
        // defaults and not the row before.
        VwrOSG read(nullptr);
        readsAs(read, "5\nC:\\rt\\OSG\\qx_osg.cpp\n0\n" + files + "C:\\rt\\OSG\\qx_osg.h\n" + second + c.lines, c.version);
        // Below 285 the stem qx_osg turns into qx_runtime_osg in both paths and the file list is
        // emptied, even when the record had an entry. From 285 on, names and list are kept, with
        // backslashes turned into slashes.
        const bool renamed = c.version < 285;
        const std::string stem = renamed ? "qx_runtime_osg" : "qx_osg";
        const std::string keptFiles = c.version >= kVersionViewerFiles && !renamed ? "1\nC:/x/extra.cpp\n" : "0\n";
        EXPECT_EQ(recordOf(read), "5\nC:/rt/OSG/" + stem + ".cpp\n0\n" + keptFiles + "C:/rt/OSG/" + stem + ".h\n" + c.expected);
        EXPECT_EQ(read.defineValue, c.defineValue);
    }
}

TEST_F(View3DTest, ADefineValueReadLivesUntilTheSave)
{
    VwrOSG read(nullptr);
    // Version 340 has the three-value flag line, so its 32 is the define value. It reaches the
    // generated text below, but the save writes 34 and the second viewer gets that.
    readsAs(read, "5\n***\n0\n0\n***\n1\t2\t3\t4\t0\t0\n2\t1\t7\t9\n1\t0\t32\n10\t20\t30\n1.5\t2.5\t3.5\n0\t1\t0\t1\t0\n"
                  "0.5\t0.6\t0.7\t0.08\t50\t2\n",
            340);
    EXPECT_NE(std::string(read.defineText()).find("#define _VOSG 32  // Viewer OpenSceneGraph\n"), std::string::npos);
    VwrOSG again(nullptr);
    readsAs(again, recordOf(read), kFormatVersion);
    EXPECT_EQ(again.defineValue, 34);
    EXPECT_NE(std::string(again.defineText()).find("#define _VOSG 34  "), std::string::npos);
}

TEST_F(View3DTest, ADelta3DRecordReadsTheLinesOfItsVersion)
{
    // Set before the loop, because each row's constructor reads it. Rows before 165 have no
    // context token and must keep this folder; later rows must replace it with their own.
    EnvironmentValue root("DELTA_ROOT", "/d3d");
    const std::string kept = "/d3d/examples/data/demoMap";
    const std::string window = "1\t2\t3\t4\t1\t1\n";
    const std::string camera = "2\t1\t7\t9\n";
    struct Case {
        int version;
        std::string files;     // the Viewer part's list, "" before 164
        std::string context;   // the token, "" before 165
        std::string lines;
        std::string expected;  // from the saved files on
    };
    // Without a list in the record, before 164, the constructor's base module stays. A list that
    // is read replaces it, so a count of 0 at 164 leaves no file at all.
    const std::string module = "1\n" + tokenOf(baseModule());
    // The flag line behaves as in the OSG record: a single "1" is the second flag and is saved as
    // "0 1", and at 341 both are present. The offsets again go from two coordinates to three and
    // then to two triples.
    const Case cases[] = {
        {89, "", "", window + camera, module + "/h.h\nmap@one\n" + tokenOf(kept) + window + camera + "0\t0\n" + kZeros + kZeros},
        {150, "", "", window + camera + "1\n8\t1.5\t2.5\n",
         module + "/h.h\nmap@one\n" + tokenOf(kept) + window + camera + "0\t1\n" + kZeros + "1.500000\t2.500000\t0.000000\n"},
        {164, "0\n", "", window + camera + "1\n8\t1.5\t2.5\n",
         "0\n/h.h\nmap@one\n" + tokenOf(kept) + window + camera + "0\t1\n" + kZeros + "1.500000\t2.500000\t0.000000\n"},
        {165, "1\nmine.cpp\n", "C:\\ctx\n", window + camera + "1\n8\t1.5\t2.5\n",
         "1\nmine.cpp\n/h.h\nmap@one\nC:/ctx\n" + window + camera + "0\t1\n" + kZeros + "1.500000\t2.500000\t0.000000\n"},
        {200, "0\n", "/ctx\n", window + camera + "1\n8\t1.5\t2.5\n",
         "0\n/h.h\nmap@one\n/ctx\n" + window + camera + "0\t1\n" + kZeros + "1.500000\t2.500000\t0.000000\n"},
        {330, "0\n", "/ctx\n", window + camera + "1\n8\t1.5\t2.5\t3.5\n",
         "0\n/h.h\nmap@one\n/ctx\n" + window + camera + "0\t1\n" + kZeros + "1.500000\t2.500000\t3.500000\n"},
        {341, "0\n", "/ctx\n", window + camera + "1\t1\n10\t20\t30\n1.5\t2.5\t3.5\n",
         "0\n/h.h\nmap@one\n/ctx\n" + window + camera + "1\t1\n10.000000\t20.000000\t30.000000\n1.500000\t2.500000\t3.500000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        VwrDelta3D read(nullptr);
        // The order is fixed: kind, source, a number, file list, header, map name, context folder,
        // then the numeric lines. An empty string in the row simply leaves its token out.
        readsAs(read, "7\n/s.cpp\n0\n" + c.files + "/h.h\nmap@one\n" + c.context + c.lines, c.version);
        EXPECT_EQ(recordOf(read), "7\n/s.cpp\n0\n" + c.expected);
    }
}

TEST_F(View3DTest, LongTokensAreCutAndReportedAndNumbersReadTheSameInAGermanLocale)
{
    const std::string longPath(300, 'p');
    VwrDelta3D read(nullptr);
    GuiLogCapture log;
    // Three tokens of 300 characters in a row: each must be consumed whole although 255 are kept,
    // or the rest would be taken for the next field and the numbers would no longer line up.
    File in = fileWith("7\n/s.cpp\n0\n0\n" + longPath + "\n" + longPath + "\n" + longPath + "\n1\t2\t3\t4\t1\t1\n2\t1\t7\t9\n1\t1\n"
                       + "10.5\t20\t30\n1.5\t2.5\t3.5\n");
    ASSERT_EQ(read.load(in.get(), kFormatVersion), 1);
    EXPECT_EQ(std::string(read.headerFile), std::string(255, 'p'));
    EXPECT_EQ(std::string(read.mapName), std::string(255, 'p'));
    EXPECT_EQ(std::string(read.contextDir), std::string(255, 'p'));
    for (const char* what : {"header file", "map name", "context folder"})
        EXPECT_NE(log.text().find(std::string("the viewer's ") + what), std::string::npos) << what;

    // Copied into a string because the pointer from setlocale() may be overwritten by the next
    // call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not generated";
    VwrOSG osg(nullptr);
    // With a decimal comma in force, locale-dependent reading would stop 250.5 at 250 and writing
    // would give 250,500000. Both directions are tested, loading here and saving below.
    File old = fileWith("5\n***\n0\n0\n***\n1\t2\t3\t4\t0\t0\n0\t0\t0\n2\t1\t7\t9\n1\t1\t0\t34\n250.5\t900\n" + kZeros + kZeros
                        + "1\t0\t0\t0\t0\t0\n0.5\t1\t1\t0.05\t100\t0\t12\t0\n");
    const int loaded = osg.load(old.get(), kFormatVersion);
    read.terrainOrigin.x = 1.25;
    const std::string osgRecord = recordOf(osg);
    const std::string d3dRecord = recordOf(read);
    // The locale is put back before the first check of the results. An ASSERT placed earlier could
    // leave the test with German numbers still in force for the tests that follow.
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_EQ(loaded, 1);
    EXPECT_FLOAT_EQ(osg.fogMin, 250.5f);
    EXPECT_FLOAT_EQ(osg.ambient, 0.5f);
    EXPECT_NE(osgRecord.find("250.500000\t900.000000\n"), std::string::npos) << osgRecord;
    EXPECT_NE(d3dRecord.find("1.250000\t20.000000\t30.000000\n"), std::string::npos) << d3dRecord;
}

TEST_F(View3DTest, PassFortyFiveWritesTheDefinesAndTheHeaderInclude)
{
    const std::string osgBlock = "#ifndef _VOSG\n#define _VOSG 34  // Viewer OpenSceneGraph\n#include \"qx_osg.h\"\n"
                                 "#include \"visual_effects.h\"\n#include \"sound_effects.h\"\n#endif\n\n";
    ViewerRep osg(0, 0, kOsgViewer);
    osg.enabled = 1;
    auto& view = *static_cast<VwrOSG*>(osg.viewer);
    view.sourceFile[0] = '\0';
    // Collects what the viewer writes in pass 45 alone, so the same call serves both kinds and
    // each change to the viewer.
    auto pass45 = [&](ViewerRep& item) { return written([&](FILE* f) { item.generate(f, 45); }); };
    const std::string expected = osgBlock + "\n\n#ifdef _VOSG\n#include \"/rt/OSG/qx_runtime_osg.h\"\n#endif\n\n";
    EXPECT_EQ(pass45(osg), expected);
    db.sqlDbs.create("Sql");
    // Makes sure the schema really counts as active; otherwise the comparison below would prove
    // nothing.
    ASSERT_EQ(db.sqlDbs.countActive(), 1);
    EXPECT_EQ(pass45(osg), expected) << "an active SQL schema adds nothing here";
    // The path contains two quotes and a backslash. Each gets a backslash in front in the include
    // line, so that the path stays one string literal.
    std::snprintf(view.headerFile, kViewerPathSize, "%s", "/my \"dir\"\\x.h");
    EXPECT_EQ(pass45(osg), osgBlock + "\n\n#ifdef _VOSG\n#include \"/my \\\"dir\\\"\\\\x.h\"\n#endif\n\n");
    // Without a header path the guard lines remain, with nothing between them.
    view.headerFile[0] = '\0';
    EXPECT_EQ(pass45(osg), osgBlock + "\n\n#ifdef _VOSG\n#endif\n\n");

    ViewerRep d3d(0, 0, kDelta3DViewer);
    d3d.enabled = 1;
    d3d.viewer->sourceFile[0] = '\0';
    // The constructor has put the base module in this list; with it emptied, the guard and define
    // are all that is expected.
    d3d.viewer->files.clear();
    EXPECT_EQ(pass45(d3d), "#ifndef _VDelta3D  // Viewer Delta-3D\n#define _VDelta3D\n#endif\n\n");
}

TEST_F(View3DTest, HeadersAreCheckedAndTheFocusEntityForgotten)
{
    for (auto [kind, error] : {std::pair{kOsgViewer, "Header file not found for Viewer OSG"},
                               std::pair{kDelta3DViewer, "Header file not found for Viewer Delta3D"}}) {
        ViewerRep item(0, 0, kind);
        // With the source path empty, the header is the one left to complain about: its default
        // lies under "/rt", where no such file is expected.
        item.viewer->sourceFile[0] = '\0';
        EXPECT_EQ(item.isDisabled(), 1);
        EXPECT_STREQ(item.checkErrors(), error) << "disabled too";
        // An empty path means that no header is wanted, so the error goes away; a path to a file
        // that is not there is what counts as one.
        static_cast<Vwr3DView*>(item.viewer)->headerFile[0] = '\0';
        EXPECT_EQ(item.checkErrors(), nullptr);
    }

    ScnRep* scenario = addScenario("S");
    EntRep entity(scenario, 14);
    entity.id = 42;
    // It shares id 42 with the entity, so a viewer that compared ids without looking at the kind
    // of object would lose its focus here.
    PlainBase other(14, "other");
    other.id = 42;
    ViewerRep* osg = db.viewers.add(new ViewerRep(0, 0, kOsgViewer));
    ViewerRep* d3d = db.viewers.add(new ViewerRep(0, 0, kDelta3DViewer));
    for (ViewerRep* item : {osg, d3d})
        static_cast<Vwr3DView*>(item->viewer)->focusEntity = 42;
    db.forget(&other);
    EXPECT_EQ(static_cast<Vwr3DView*>(osg->viewer)->focusEntity, 42) << "not an entity";
    db.forget(&entity);
    EXPECT_EQ(static_cast<Vwr3DView*>(osg->viewer)->focusEntity, -1);
    // Only the OSG viewer drops the forgotten entity; the Delta3D viewer keeps the id.
    EXPECT_EQ(static_cast<Vwr3DView*>(d3d->viewer)->focusEntity, 42);
}

TEST_F(View3DTest, AnOsgViewerIsLinkedToAnOstravelViewerAndWorksInsideAnEnabledOne)
{
    ViewerRep* ostravel = db.viewers.add(new ViewerRep(300, 100, kOstravelViewer));
    ostravel->halfWidth = 24;
    ostravel->halfHeight = 18;
    ViewerRep* osg = db.viewers.add(new ViewerRep(100, 200, kOsgViewer));
    osg->halfHeight = 10;
    osg->enabled = 1;
    ViewerRep* d3d = db.viewers.add(new ViewerRep(100, 200, kDelta3DViewer));
    d3d->enabled = 1;
    // The link is drawn in both rounds; what follows the enabled flag is whether the other viewers
    // count as subordinate, Delta3D included.
    for (int enabled : {1, 0}) {
        SCOPED_TRACE(enabled);
        ostravel->enabled = static_cast<int16_t>(enabled);
        CanvasRecorder canvas;
        osg->viewer->draw(&canvas, 1.0f);
        const auto moves = canvas.callsOf("moveTo");
        const auto lines = canvas.callsOf("lineTo");
        ASSERT_EQ(lines.size(), 1u);
        // The line starts at the middle of the top edge, 200 - 10 = 190, and ends on the Ostravel
        // viewer's bottom edge, half of halfWidth right of its centre: (312, 118).
        EXPECT_EQ(moves[0].args, (std::vector<int>{100, 190}));
        EXPECT_EQ(lines[0].args, (std::vector<int>{300 + 12, 100 + 18}));
        EXPECT_EQ(lines[0].state.penStyle, PenStyle::Dot);
        // A probe: the state recorded with this text shows that draw() has put the dotted pen back
        // to solid.
        canvas.textOut(0, 0, "after");
        EXPECT_EQ(canvas.callsOf("textOut").back().state.penStyle, PenStyle::Solid);
        EXPECT_EQ(osg->viewer->isSubordinate(), enabled);
        EXPECT_EQ(d3d->viewer->isSubordinate(), enabled);
        CanvasRecorder plain;
        d3d->viewer->draw(&plain, 1.0f);
        EXPECT_EQ(plain.texts(), std::vector<std::string>{"Start"}) << "Delta3D draws no link";
    }
}

} // namespace
