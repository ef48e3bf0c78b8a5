// The ocean and sky viewers: their configuration files, records, generation and checks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "TestPaths.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"
#include "viewers/ViewerList.h"
#include "viewers/ViewerProducts.h"

namespace {

// Checks how configuration files become sections, items and settings, and how the Triton and
// SilverLining viewers store, check and generate themselves. Configuration text goes through a
// scratch file into readConfigSections(), and outline() flattens the result into strings so that a
// whole file compares at once. The rule of 89 '#' is the line that opens and closes a title box.
// The later tests turn on the viewer's mode: 0 works inside a host viewer, -1 stands alone.
const std::string kRule(89, '#');

// The sections as "name|title" lines, each item as its comments and "key=value" settings.
std::vector<std::string> outline(const ConfigSections& sections)
{
    std::vector<std::string> lines;
    for (const auto& section : sections) {
        lines.push_back(section->name + "|" + section->title);
        for (const auto& item : section->items) {
            // The leading blank tells an item line from a section line, which starts with the
            // section's name.
            std::string shown = " ";
            for (const std::string& comment : item->comments)
                shown += "[" + comment + "]";
            for (const auto& setting : item->values) {
                shown += " " + setting->key + "=" + setting->value;
                // A setting points back to the item that owns it. The pointer is compared for each
                // setting, so a wrong owner shows up in whichever test uses outline().
                EXPECT_EQ(setting->item, item.get());
            }
            lines.push_back(shown);
        }
    }
    return lines;
}

class ViewerProductsTest : public DatabaseTest {
protected:
    // The same scratch file is overwritten by each call, and the outline holds copies of the
    // strings, so nothing refers to the file or the sections afterwards.
    std::vector<std::string> read(const std::string& text, bool outsideOnly = false)
    {
        const std::string path = dbs_.file("read.config");
        writeBytes(path, text);
        return outline(readConfigSections(path.c_str(), outsideOnly));
    }
};

TEST_F(ViewerProductsTest, TheConfigurationReadsAsSectionsOfDocumentedSettings)
{
    // A title box is a rule, a title line and a second rule. Most cases build on this one, whose
    // section is named General.
    const std::string box = kRule + "\n# General settings\n" + kRule + "\n";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> outline;
        // True leaves out comments inside the title box. They then start no item, so a setting
        // that follows the box without a comment of its own is dropped, as c = 1 is in the
        // SilverLining case.
        bool outsideOnly = false;
    };
    // A title loses its '#' characters but keeps its blanks, and its name is the first word that
    // is no filler: "Settings for the Tessendorf waves" gives Tessendorf. A setting splits at its
    // first '=', so a=b=c is the key a with the value b=c; the key is trimmed, while the value
    // loses just its leading blanks. A setting needs an item, and a comment starts one. A new
    // title does not end the current item, so "late" still goes to the item under General, and
    // Next stays empty.
    const Case cases[] = {
        {"a box, a comment and a setting", box + "\n# a comment\nkey = value\n",
         {"General| General settings", " [# a comment] key=value"}},
        {"the title's name skips the filler words", kRule + "\n#### Settings for the Tessendorf waves ##\n" + kRule + "\n",
         {"Tessendorf| Settings for the Tessendorf waves "}},
        {"a title of filler words has no name", kRule + "\n# Settings for the\n" + kRule + "\n", {"| Settings for the"}},
        {"lines before the first box, indented lines and settings before the first comment are dropped",
         "early = 1\n# early comment\n" + box + "orphan = 1\n  # indented\n\tkey = tab\n# c\nkey = v\n",
         {"General| General settings", " [# c] key=v"}},
        {"a rule right after a rule cancels the box", kRule + "\n" + kRule + "\n# not a title\nkey = v\n", {}},
        {"the value keeps a second '='", box + "# c\na=b=c\nspaced \t =  x y \n", {"General| General settings", " [# c] a=b=c spaced=x y "}},
        {"a comment after settings starts a new item", box + "# one\na = 1\n# two\n# more\nb = 2\n",
         {"General| General settings", " [# one] a=1", " [# two][# more] b=2"}},
        {"Triton takes the comments inside a title box", kRule + "\n# Cloud settings\n# inside\n" + kRule + "\nc = 1\n",
         {"Cloud| Cloud settings", " [# inside] c=1"}},
        {"SilverLining leaves them out", kRule + "\n# Cloud settings\n# inside\n" + kRule + "\nc = 1\n# out\nd = 2\n",
         {"Cloud| Cloud settings", " [# out] d=2"}, true},
        {"CR LF reads as LF", kRule + "\r\n# General settings\r\n" + kRule + "\r\n# c\r\nkey = v\r\n",
         {"General| General settings", " [# c] key=v"}},
        {"a line of any length is one line", box + "# c\nlong = " + std::string(700, 'x') + "\n",
         {"General| General settings", " [# c] long=" + std::string(700, 'x')}},
        {"the current item outlives a title", box + "# c\n" + kRule + "\n# Next settings\n" + kRule + "\nlate = 1\n",
         {"General| General settings", " [# c] late=1", "Next| Next settings"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.text, c.outsideOnly), c.outline) << c.what;
    // A file that cannot be found reads as no sections, not as a failure.
    EXPECT_EQ(outline(readConfigSections(dbs_.file("missing.config").c_str(), false)), std::vector<std::string>{});
}

TEST_F(ViewerProductsTest, AWrittenConfigurationReadsBackWithATitleOneBlankWider)
{
    VwrTriton triton(nullptr);
    // The path is a fixed buffer, so the copy is bounded by its size and ends with a null even if
    // the text is cut.
    std::snprintf(triton.configFile, kViewerPathSize, "%s", fixturePath("/viewers/Triton.config").c_str());
    triton.readConfig();
    const std::vector<std::string> shipped = outline(triton.configs);
    ASSERT_EQ(shipped.size(), 5u);
    EXPECT_EQ(shipped[1], " [# How finely the ocean is drawn.][# low, medium or high.] ocean-quality=high");

    const std::string copy = dbs_.file("copy.config");
    // The path is turned to the copy before writing, or writeConfig() would overwrite the fixture
    // file.
    std::snprintf(triton.configFile, kViewerPathSize, "%s", copy.c_str());
    ASSERT_TRUE(triton.writeConfig());
    const std::string bytes = fileBytes(copy);
    // A title keeps the blank after its '#' when read, and the writer puts "# " in front of it, so
    // the box shows two blanks. Items and boxes are followed by an empty line.
    const std::string general = kRule + "\n#  General settings\n" + kRule + "\n\n# How finely the ocean is drawn.\n"
                                "# low, medium or high.\nocean-quality = high\n\n"
                                "# Whether the waves are computed on the graphics card.\nuse-gpu-fft = yes\n\n";
    EXPECT_EQ(bytes.substr(0, general.size()), general);
    // Reading replaces the sections already held: with the same viewer the outline still has the
    // shipped lines and not twice as many.
    triton.readConfig();
    std::vector<std::string> again = outline(triton.configs);
    EXPECT_EQ(again[0], "General|  General settings");
    EXPECT_EQ(again[3], "Tessendorf|  Settings for the Tessendorf waves");
    // The two titles differ by the added blank, as checked above. With them set back, the
    // remaining lines have to match exactly.
    again[0] = shipped[0];
    again[3] = shipped[3];
    EXPECT_EQ(again, shipped);

    triton.clearConfig();
    EXPECT_TRUE(triton.configs.empty());
    std::snprintf(triton.configFile, kViewerPathSize, "%s", "/nonexistent/folder/x.config");
    // A folder that does not exist makes the write answer false.
    EXPECT_FALSE(triton.writeConfig());
}

TEST_F(ViewerProductsTest, TheRecordsReadEachVersionAndWriteTheNewest)
{
    // The record starts with the kind 10, the mark *** for an empty source path and two numbers,
    // followed by the header and configuration paths. The tail of a case adds what depends on the
    // version.
    const std::string head = "10\n***\n0\n0\n/h/a.h\n/c/Triton.config\n";
    struct Case {
        int kind;
        int version;
        std::string tail;
        // The values expected after loading; -1 for skyBox marks a viewer that has none.
        int mode, skyBox;
        std::string written;
    };
    // Triton's sky box came with version 323. A 322 record ends after the mode, so the sky box
    // keeps its default 1, and "-1" is written back as "-1" and "1" with a tab between.
    // SilverLining stores the mode alone in both versions.
    const Case cases[] = {
        {kTritonViewer, 322, "-1\n", -1, 1, "-1\t1\n"},
        {kTritonViewer, 323, "0\t0\n", 0, 0, "0\t0\n"},
        {kSilverLiningViewer, 322, "3\n", 3, -1, "3\n"},
        {kSilverLiningViewer, kFormatVersion, "0\n", 0, -1, "0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        std::string record = head;
        // Changes the second digit of the kind, so 10 for Triton becomes 13 for SilverLining.
        record[1] = c.kind == kTritonViewer ? '0' : '3';
        ViewerRep item(0, 0, c.kind);
        // Both kinds share this base, which holds the mode and the two paths.
        auto* viewer = static_cast<VwrProduct*>(item.viewer);
        File in = fileWith(record + c.tail);
        ASSERT_EQ(viewer->load(in.get(), c.version), 1);
        EXPECT_EQ(viewer->mode, c.mode);
        EXPECT_STREQ(viewer->headerFile, "/h/a.h");
        EXPECT_STREQ(viewer->configFile, "/c/Triton.config");
        // The cast to VwrTriton holds for Triton alone, so the SilverLining cases have to skip it.
        if (c.skyBox >= 0) {
            EXPECT_EQ(static_cast<VwrTriton*>(viewer)->skyBox, c.skyBox);
        }
        EXPECT_EQ(written([&](FILE* f) { viewer->save(f); }), record + c.written);
    }
    ViewerRep broken(0, 0, kTritonViewer);
    // A mode that is not a number makes the load answer 0.
    File in = fileWith(head + "x\n");
    EXPECT_EQ(broken.viewer->load(in.get(), kFormatVersion), 0);
}

TEST_F(ViewerProductsTest, AFreshViewerFindsItsConfigurationUnderTheProductsFolder)
{
    // The constructors read these variables, so they have to be set or unset before the viewers
    // are made.
    setenv("TRITON_PATH", "/opt/triton", 1);
    unsetenv("SILVERLINING_PATH");
    VwrTriton triton(nullptr);
    VwrSilverLining silverLining(nullptr);
    // The paths were built in the constructors, so removing the variable here does not change what
    // is compared below.
    unsetenv("TRITON_PATH");
    EXPECT_STREQ(triton.configFile, "/opt/triton/Resources/Triton.config");
    // Without the variable the folder part is empty, and the path starts at /Resources.
    EXPECT_STREQ(silverLining.configFile, "/Resources/SilverLining.config");
    EXPECT_EQ(triton.skyBox, 1);
    EXPECT_EQ(triton.mode, 0);
    EXPECT_STREQ(triton.sourceFile, "");
}

TEST_F(ViewerProductsTest, GenerationAndTheCheckFollowTheMode)
{
    const std::string header = dbs_.file("ocean.h");
    const std::string config = dbs_.file("Triton.config");
    // Empty files are enough, since the check asks whether the files are there and passes without
    // content.
    writeBytes(header, "");
    writeBytes(config, "");
    struct Case {
        const char* what;
        int kind;
        int mode;
        std::string header;
        std::string config;
        int host;  // the kind of a disabled host item, -1 none
        const char* error;
        std::string pass0;
    };
    // A hosted viewer needs an OSG or Delta3D item in the list, which may be disabled. A '>' would
    // end the #include <...> line early, so such a header is refused by the check and also left
    // out by pass 0. A standalone viewer needs its header file to exist, yet writes nothing in
    // pass 0.
    const Case cases[] = {
        {"hosted by OSG", kTritonViewer, 0, header, config, kOsgViewer, nullptr, "#include <" + header + ">\n"},
        {"hosted by Delta3D", kSilverLiningViewer, 0, "", config, kDelta3DViewer, nullptr, ""},
        {"hosted without host", kTritonViewer, 0, "", config, -1, "Open an OpenScenGraph/Delta3D Viewer", ""},
        {"a header an include cannot hold", kTritonViewer, 0, "a>b.h", config, kOsgViewer,
         "The header of Viewer Triton holds '>' or a line break: it cannot be included", ""},
        {"a missing configuration", kSilverLiningViewer, 0, "", "/nonexistent/S.config", kOsgViewer,
         "Config file not found for Viewer SilverLining", ""},
        {"standalone without its header", kTritonViewer, -1, "/nonexistent/h.h", config, -1,
         "Header file not found for Viewer Triton", ""},
        {"standalone writes nothing", kTritonViewer, -1, header, config, -1, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A host left from an earlier case would satisfy the case that expects none.
        db.viewers.clear();
        if (c.host >= 0)
            db.viewers.add(new ViewerRep(0, 0, c.host));
        ViewerRep* item = db.viewers.add(new ViewerRep(100, 100, c.kind));
        item->enabled = 1;
        auto* viewer = static_cast<VwrProduct*>(item->viewer);
        viewer->mode = c.mode;
        std::snprintf(viewer->headerFile, kViewerPathSize, "%s", c.header.c_str());
        std::snprintf(viewer->configFile, kViewerPathSize, "%s", c.config.c_str());
        viewer->addFile("/m/Ocean.cpp");
        const char* error = item->checkErrors();
        EXPECT_STREQ(error, c.error);
        // Generation runs even where the check reported an error, so pass 0 has to hold back by
        // itself in those cases.
        EXPECT_EQ(written([&](FILE* f) { viewer->generate(f, 0); }), c.pass0);
        const std::string rules = written([&](FILE* f) { viewer->generate(f, 80); });
        // Pass 80 names the added source file for a hosted viewer and has to leave it out for a
        // standalone one; comparing two bools covers both.
        EXPECT_EQ(rules.find("/m/Ocean.cpp") != std::string::npos, c.mode == 0);
        EXPECT_EQ(viewer->isWindowed(), c.mode == 0 ? 1 : 0);
        EXPECT_EQ(viewer->isSubordinate(), c.mode == 0 ? 1 : 0);
        // This pass is asked of the item and not of the viewer. Its guarded block comes in both
        // modes, and for Triton it also includes the library's headers.
        const std::string block = written([&](FILE* f) { item->generate(f, 45); });
        EXPECT_EQ(block.rfind(c.kind == kTritonViewer ? "#ifndef _VTRITON\n#define _VTRITON\n#include <Triton.h>\n#include "
                                                        "<TritonDrawable.h>\n#endif\n"
                                                      : "#ifndef _VSILVERLINING\n#define _VSILVERLINING\n",
                              0),
                  0u);
    }
}

TEST_F(ViewerProductsTest, AHostedViewerIsNeverActiveAndAStandaloneOneYieldsToOstravel)
{
    ViewerRep* triton = db.viewers.add(new ViewerRep(100, 100, kTritonViewer));
    triton->enabled = 1;
    // Triton starts with mode 0, so it stays subordinate even when it is the one viewer in the
    // list, and nothing is active. hasTriton() still counts it.
    EXPECT_EQ(db.viewers.getActive(), nullptr);
    EXPECT_EQ(db.viewers.hasTriton(), 1);
    const std::vector<const char*> words = db.viewers.defineWords();
    // The words are turned into strings because comparing the pointers would compare addresses and
    // not text.
    EXPECT_NE(std::find_if(words.begin(), words.end(), [](const char* w) { return std::string(w) == "_VTRITON"; }),
              words.end());
    // The mode alone turns the same item into a main viewer; nothing has to be added again or
    // refreshed.
    static_cast<VwrProduct*>(triton->viewer)->mode = -1;
    EXPECT_EQ(db.viewers.getActive(), triton);
    ViewerRep* ostravel = db.viewers.add(new ViewerRep(300, 100, kOstravelViewer));
    EXPECT_EQ(db.viewers.getActive(), triton) << "a disabled Ostravel leaves it";
    // An Ostravel item counts from the moment it is enabled: its presence leaves Triton active,
    // its flag makes Triton subordinate.
    ostravel->enabled = 1;
    EXPECT_EQ(triton->viewer->isSubordinate(), 1);
}

} // namespace
