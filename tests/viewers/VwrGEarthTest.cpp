// The Google Earth viewer: its records, the runtime copy of its styles, and initial.kml, checked
// by a real XML parser.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PointsPlugin.h"
#include "RunProgram.h"
#include "TestFeature.h"
#include "WriteFaults.h"
#include "core/FormatVersion.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/CodeItem.h"
#include "model/scenario/ScnRep.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"
#include "viewers/VwrGEarth.h"

namespace fs = std::filesystem;

namespace {

// The expected file is spelled out byte by byte, so the blanks before some line ends belong to it
// and must stay.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"\n"
                          "     xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n  <Document id=\"initial\">\n";
const std::string kTail = " </Document> \n</kml> \n";
// These are the styles of a new viewer. Records too old to hold styles must also end up with them.
const std::string kStyles = "<!-- Points -->\n    <Style id=\"PointIcon\"> \n      <IconStyle>\n        <Icon> \n"
                            "          <href>https://maps.google.com/mapfiles/kml/shapes/arrow.png</href> \n"
                            "        </Icon> \n      </IconStyle> \n      <LineStyle> \n        <width>1</width> \n"
                            "      </LineStyle> \n    </Style> \n";

// Saves the viewer alone, without an item, so no position line and no BaseObj part follow its
// fields.
std::string recordOf(Viewer& viewer)
{
    return written([&](FILE* f) { viewer.save(f); });
}

// The text block of the text, as the files hold it.
std::string block(const std::string& text)
{
    // saveText is given a pointer to writable characters, so it gets a copy and the caller's text
    // stays const.
    std::string copy = text;
    return written([&](FILE* f) { saveText(f, copy.data()); });
}

// xmllint's answer on the file: its output, and its status in status.
std::string xmllint(const std::vector<std::string>& args, int& status)
{
    TempDir out;
    std::vector<std::string> command = {"/usr/bin/xmllint"};
    command.insert(command.end(), args.begin(), args.end());
    // The names from out.file() are temporaries. They last until this statement ends, which is
    // long enough for the call that uses their pointers.
    status = runProgram(command, {.output = out.file("o").c_str(), .errors = out.file("e").c_str()}, 60);
    // The errors are appended to the output, so an empty answer means that both streams were
    // silent.
    return fileBytes(out.file("o")) + fileBytes(out.file("e"));
}

class GEarthTest : public DatabaseTest {};

TEST_F(GEarthTest, ARecordReadsTheFieldsOfItsVersionAndTheRuntimeCopyKeepsTheStyles)
{
    VwrGEarth fresh(nullptr);
    ASSERT_NE(fresh.styles.text, nullptr);
    EXPECT_EQ(std::string(fresh.styles.text), kStyles);
    // A new viewer already has a source path. For this reason the path is emptied wherever a
    // record is expected to begin with an empty one.
    EXPECT_NE(std::string(fresh.sourceFile).find("/GEarth/qx_gearth.cpp"), std::string::npos);
    struct Case {
        int version;
        std::string rest;
        int rate;
        std::string styles;
    };
    // Version 58 ends with the folder, 59 adds the update rate and 60 adds the styles. The present
    // layout also has a file count ahead of the folder. A field that the version lacks keeps the
    // new viewer's value: rate 3 and the default styles.
    const Case cases[] = {
        {58, "/kml\n", 3, kStyles},
        {59, "/kml\n5\n", 5, kStyles},
        {60, "/kml\n5\n" + block("<Style id=\"s\"/>\n"), 5, "<Style id=\"s\"/>\n"},
        {kFormatVersion, "0\n/kml\n5\n" + block("<Style id=\"s\"/>\n"), 5, "<Style id=\"s\"/>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        VwrGEarth read(nullptr);
        read.sourceFile[0] = '\0';
        File in = fileWith("4\n***\n0\n" + c.rest);
        ASSERT_EQ(read.load(in.get(), c.version), 1);
        // If load left out a field of this version, its text would still be in the file here.
        EXPECT_TRUE(onlySpaceLeft(in.get()));
        EXPECT_STREQ(read.kmlFolder, "/kml");
        EXPECT_EQ(read.updateRate, c.rate);
        EXPECT_EQ(std::string(read.styles.text), c.styles);
        const std::string saved = recordOf(read);
        // Whatever version was read, saving writes the present layout with every field filled in.
        EXPECT_EQ(saved, "4\n***\n0\n0\n/kml\n" + std::to_string(c.rate) + "\n" + block(c.styles));
        // The source path of this viewer is not emptied first, so equal records also show that
        // reading *** replaces the default path.
        VwrGEarth again(nullptr);
        File back = fileWith(saved);
        ASSERT_EQ(again.load(back.get(), kFormatVersion), 1);
        EXPECT_EQ(recordOf(again), saved);
    }

    fresh.description.set("About it", nullptr);
    fresh.sourceFile[0] = '\0';
    // The flag is global, so it is set for this one save and taken back before anything is
    // checked. With it on, the description that was just set is written as 0, while the styles are
    // kept.
    runtimeCopy = true;
    const std::string exported = recordOf(fresh);
    runtimeCopy = false;
    EXPECT_EQ(exported, "4\n***\n0\n0\n***\n3\n" + block(kStyles)) << "the description is empty, the styles whole";
    EXPECT_STREQ(fresh.defineText(), "#ifndef _VGEarth // Viewer Google-Earth\n#define _VGEarth\n#endif\n");
}

TEST_F(GEarthTest, InitialKmlHoldsTheStylesInADocumentAnXmlParserAccepts)
{
    TempDir dir;
    VwrGEarth earth(nullptr);
    std::snprintf(earth.kmlFolder, kViewerPathSize, "%s", dir.path().c_str());
    ASSERT_EQ(earth.writeInitialKml(nullptr), 1);
    const std::string path = dir.file("initial.kml");
    EXPECT_EQ(fileBytes(path), kHead + kStyles + kTail);
    int status = -1;
    EXPECT_EQ(xmllint({"--noout", path}, status), "");
    EXPECT_EQ(status, 0);
    // In XPath 1.0 a name without a prefix matches only elements in no namespace. The elements
    // here are in the KML namespace, so the queries compare local-name() instead.
    const std::pair<const char*, const char*> queries[] = {
        {"namespace-uri(/*[local-name()='kml'])", "http://www.opengis.net/kml/2.2"},
        {"count(/*/namespace::gx[.='http://www.google.com/kml/ext/2.2'])", "1"},
        {"string(/*/*[local-name()='Document']/@id)", "initial"},
        {"count(//*[local-name()='Style'][@id='PointIcon'])", "1"},
        {"count(//*[local-name()='Placemark'])", "0"},
    };
    for (auto [query, answer] : queries) {
        EXPECT_EQ(xmllint({"--xpath", query, path}, status), std::string(answer) + "\n") << query;
        EXPECT_EQ(status, 0) << query;
    }
    // With no styles and no managers, nothing stands between the head and the tail. The same path
    // is written again, so the earlier content must be gone.
    earth.styles.clear();
    ASSERT_EQ(earth.writeInitialKml(addScenario("S")), 1);
    EXPECT_EQ(fileBytes(path), kHead + kTail) << "no styles, a scenario without its feature managers";
    EXPECT_TRUE(messages.messages.empty());
}

// A feature of a test manager whose KML part is its name in a comment.
class Commented : public TestFeature {
public:
    // The text is built once and kept in the object, because generateText returns a pointer into
    // it that has to stay good after the call.
    explicit Commented(const char* featureName) : text_(std::string("<!-- ") + featureName + " -->\n") {}
    const char* generateText(int code) override { return code == 100 ? text_.c_str() : nullptr; }

private:
    std::string text_;
};

// The scenario's managers are the test's: none is left to its destructor.
struct HeldManagers {
    // Clears the list without deleting the managers, which are not the scenario's to delete. As a
    // destructor it also runs when a failed ASSERT leaves the test early.
    ~HeldManagers() { features.managers.clear(); }
    ScnFeatures& features;
};

// TestPoints' two points, one named with the markup characters and a Latin-1 letter, are its
// Placemarks, escaped and in UTF-8; then the managers 3 and 4, whatever their order in the
// scenario; manager 2 and a missing manager add nothing.
TEST_F(GEarthTest, TheScenarioPartHoldsThePlacemarksOfManagersOneThreeAndFourInThatOrder)
{
    TempDir install;
    EnvironmentValue dir("BRINDLEX_DIR", install.path());
    freeGlobalStrings();
    PointsPlugin points;
    ASSERT_TRUE(points.loaded());
    // The last argument is the manager's number, which decides whether and where its part is
    // written.
    TestFeatureMgr second("Second", 0, 2);
    TestFeatureMgr third("Third", 0, 3);
    TestFeatureMgr fourth("Fourth", 0, 4);
    second.addFeature(new Commented("two"));
    third.addFeature(new Commented("three"));
    fourth.addFeature(new Commented("four"));
    ScnRep* scenario = addScenario("S");
    // Declared after the managers, so it is destroyed before them and the scenario's list is empty
    // before they go.
    HeldManagers held{scenario->features};
    // The managers are added in the order 4, 2, 3, 1, and the output must still be 1, 3, 4. Output
    // in list order would therefore fail.
    for (FeatureMgr* manager : {static_cast<FeatureMgr*>(&fourth), static_cast<FeatureMgr*>(&second),
                                static_cast<FeatureMgr*>(&third), points.manager({"Pt1", "a<b & \"c\" \xE9"})})
        scenario->features.addManager(manager);

    TempDir out;
    VwrGEarth earth(nullptr);
    std::snprintf(earth.kmlFolder, kViewerPathSize, "%s", out.path().c_str());
    ASSERT_EQ(earth.writeInitialKml(scenario), 1);
    const std::string path = out.file("initial.kml");
    // The second name has each markup character replaced by its entity, and its Latin-1 byte E9
    // becomes the two UTF-8 bytes C3 A9.
    const std::string placemarks =
        "<Placemark><name>Pt1</name><Point><coordinates>0,0</coordinates></Point></Placemark>\n"
        "<Placemark><name>a&lt;b &amp; &quot;c&quot; \xC3\xA9</name><Point><coordinates>10,20</coordinates></Point>"
        "</Placemark>\n";
    EXPECT_EQ(fileBytes(path), kHead + kStyles + placemarks + "<!-- three -->\n<!-- four -->\n" + kTail);
    int status = -1;
    EXPECT_EQ(xmllint({"--noout", path}, status), "");
    EXPECT_EQ(status, 0);
    // The parser turns the entities back, so the second query returns the name as it was given,
    // only in UTF-8.
    const std::pair<const char*, const char*> queries[] = {
        {"count(/*/*[local-name()='Document'][@id='initial']/*[local-name()='Placemark'])", "2"},
        {"string((//*[local-name()='Placemark'])[2]/*[local-name()='name'])", "a<b & \"c\" \xC3\xA9"},
    };
    for (auto [query, answer] : queries) {
        EXPECT_EQ(xmllint({"--xpath", query, path}, status), std::string(answer) + "\n") << query;
        EXPECT_EQ(status, 0) << query;
    }

    // Takes the manager off the list only, since the object is a local of this test. Its comment
    // vanishes from the file and manager 4 follows the Placemarks directly.
    std::erase(scenario->features.managers, &third);
    ASSERT_EQ(earth.writeInitialKml(scenario), 1);
    EXPECT_EQ(fileBytes(path), kHead + kStyles + placemarks + "<!-- four -->\n" + kTail);
}

TEST_F(GEarthTest, AFolderThatCannotTakeTheFileIsAnErrorAndTheOldFileStays)
{
    VwrGEarth earth(nullptr);
    // The folder of a new viewer is empty. Joined to the file name it would give /initial.kml, so
    // the next line makes sure that nothing was written at the root.
    ASSERT_EQ(earth.writeInitialKml(nullptr), 0);
    EXPECT_FALSE(fs::exists("/initial.kml"));
    TempDir dir;
    writeBytes(dir.file("plain"), "");
    std::snprintf(earth.kmlFolder, kViewerPathSize, "%s", dir.file("plain").c_str());
    EXPECT_EQ(earth.writeInitialKml(nullptr), 0);
    // Two failures give two messages: one for the empty folder and one for the folder that is
    // really a plain file.
    EXPECT_EQ(shown("error"), (std::vector<std::string>{"GoogleEarth Viewer|http://localhost/: incorrect directory!",
                                                         "GoogleEarth Viewer|http://localhost/: incorrect directory!"}));

    writeBytes(dir.file("initial.kml"), "old");
    std::snprintf(earth.kmlFolder, kViewerPathSize, "%s", dir.path().c_str());
    const FaultedRun run = runUnderWriteFault(WriteFault::TooLarge, dir.path(), [&] {
        // The run under the fault hands back a single string, so the messages are recorded inside
        // it and returned together with the result.
        MessageRecorder inChild;
        const int written = earth.writeInitialKml(nullptr);
        return std::to_string(written) + " " + (inChild.shown("error").empty() ? "" : inChild.shown("error")[0]);
    });
    ASSERT_TRUE(run.made) << run.report;
    EXPECT_EQ(run.report, "0 GoogleEarth Viewer|http://localhost/: incorrect directory!");
    // The failed write must leave the earlier file whole, neither emptied nor half replaced.
    EXPECT_EQ(run.files.at("initial.kml"), "old");
}

} // namespace
