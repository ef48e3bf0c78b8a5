// The STK viewer: its default modules, its records of every version, what each mode generates
// and its checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"
#include "viewers/VwrStk.h"

namespace {

// The order counts, because the tests compare whole lists, and one of them removes font.cpp by its
// index, 16.
constexpr const char* kModuleNames[] = {
    "AgDrawElem.cpp",     "AgDrawElemCollection.cpp",     "agexeccmdresult.cpp",   "AgObjPathCollection.cpp",
    "agpickinfodata.cpp", "AgRubberBandPickInfoData.cpp", "agstkxapplication.cpp", "aguiax2dcntrl.cpp",
    "aguiaxvocntrl.cpp",  "ChildFrm.cpp",                 "ConnectCommandDlg.cpp", "ConnectPortDialog.cpp",
    "CPPMDI.cpp",         "CPPMDI2DView.cpp",             "CPPMDIDoc.cpp",         "CPPMDIVOView.cpp",
    "font.cpp",           "MainFrm.cpp",                  "picture.cpp",           "StdAfx.cpp",
    "STKAppSink.cpp",
};

std::string folder()
{
    return std::string(getInstallDir()) + "/runtime/stk/viewer/";
}

std::vector<std::string> defaults()
{
    std::vector<std::string> paths;
    for (const char* name : kModuleNames)
        paths.push_back(folder() + name);
    return paths;
}

// The count line and the tokens of the paths.
std::string listed(const std::vector<std::string>& paths)
{
    // Writes a file list as a record holds it: the count on its own line, then one token for each
    // path.
    return written([&](FILE* f) {
        saveNumbers(f, static_cast<int32_t>(paths.size()));
        for (const std::string& path : paths)
            saveString(f, path.c_str());
    });
}

std::string recordOf(Viewer& viewer)
{
    return written([&](FILE* f) { viewer.save(f); });
}

class StkTest : public DatabaseTest {};

TEST_F(StkTest, TheDefaultModulesStandOnceInTheirOrderAtTheEnd)
{
    VwrSTK stk(nullptr);
    // The constructor has already put the modules in, so the call below is a second one and must
    // not double them.
    EXPECT_EQ(stk.files, defaults());
    EXPECT_STREQ(stk.sourceFile, "");
    stk.setDefaultModules();
    EXPECT_EQ(stk.files, defaults());

    stk.files = {folder() + "agdrawelem.CPP", "/u/mine.cpp"};
    stk.setDefaultModules();
    std::vector<std::string> expected = {"/u/mine.cpp"};
    for (const std::string& path : defaults())
        expected.push_back(path);
    EXPECT_EQ(stk.files, expected) << "the entry in another case is replaced at the end";

    std::string backslashed = folder() + "font.cpp";
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    VwrSTK read(nullptr);
    // In version 150 the file list stands after the header path, in the viewer's own part of the
    // record.
    File in = fileWith("6\n***\n0\n/sc.sc\n/h.h\n" + listed({backslashed}) + "1\t30\t0.1\nHighSpeed\nXRealTime\n");
    ASSERT_EQ(read.load(in.get(), 150), 1);
    std::vector<std::string> moved = defaults();
    // The path read equals the default at index 16 once its backslashes are turned. The default
    // leaves its place and the path read stands at the end, so the list keeps its length.
    moved.erase(moved.begin() + 16);
    moved.push_back(folder() + "font.cpp");
    EXPECT_EQ(read.files, moved) << "read with '\\\\', it equals the default and stands once";
}

TEST_F(StkTest, ARecordReadsTheFieldsOfItsVersion)
{
    const std::string settings = "HighSpeed\nXRealTime\n";
    // What a viewer with untouched settings saves after its files. A record that ends before these
    // fields must give the same.
    const std::string newest = "***\n***\n0\t30.000000\t0.100000\t1.000000\n" + settings;
    struct Case {
        int version;
        std::string files;  // the Viewer part's list, from 164
        std::string rest;
        std::vector<std::string> expectedFiles;
        std::string expected;  // after the files as saved again
    };
    // Lists read in the older layout are added to the defaults, so /u/mine.cpp comes after them.
    std::vector<std::string> withMine = defaults();
    withMine.push_back("/u/mine.cpp");
    // Version 133 has no mode number and no header path, 134 has the mode and 150 has both. From
    // 164 the list stands in the Viewer part and replaces the defaults, so a count of 0 gives an
    // empty list. Version 224 adds the fourth number, which is 1 for older records.
    const Case cases[] = {
        {131, "", "", defaults(), newest},
        {133, "", "/s.sc\n0\n25.5\t0.5\nRefreshDelta\nNormal\n", defaults(),
         "/s.sc\n***\n0\t25.500000\t0.500000\t1.000000\nRefreshDelta\nNormal\n"},
        {134, "", "/s.sc\n0\n2\t25.5\t0.5\nRefreshDelta\nNormal\n", defaults(),
         "/s.sc\n***\n2\t25.500000\t0.500000\t1.000000\nRefreshDelta\nNormal\n"},
        {150, "", "/s.sc\n/h.h\n1\n/u/mine.cpp\n1\t25.5\t0.5\n" + settings, withMine,
         "/s.sc\n/h.h\n1\t25.500000\t0.500000\t1.000000\n" + settings},
        {163, "", "/s.sc\n/h.h\n0\n1\t25.5\t0.5\n" + settings, defaults(), "/s.sc\n/h.h\n1\t25.500000\t0.500000\t1.000000\n" + settings},
        {164, "1\n/u/mine.cpp\n", "/s.sc\n/h.h\n1\t25.5\t0.5\n" + settings, {"/u/mine.cpp"},
         "/s.sc\n/h.h\n1\t25.500000\t0.500000\t1.000000\n" + settings},
        {223, "0\n", "/s.sc\n/h.h\n2\t25.5\t0.5\n" + settings, {}, "/s.sc\n/h.h\n2\t25.500000\t0.500000\t1.000000\n" + settings},
        {224, "0\n", "/s.sc\n/h.h\n2\t25.5\t0.5\t4\n" + settings, {}, "/s.sc\n/h.h\n2\t25.500000\t0.500000\t4.000000\n" + settings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        VwrSTK read(nullptr);
        File in = fileWith("6\n***\n0\n" + c.files + c.rest);
        GuiLogCapture log;
        ASSERT_EQ(read.load(in.get(), c.version), 1) << log.text();
        // Text left over here would mean that a field of this version was not read.
        EXPECT_TRUE(onlySpaceLeft(in.get()));
        EXPECT_EQ(read.files, c.expectedFiles);
        const std::string saved = recordOf(read);
        // Every version is saved in the newest layout, with the list in the Viewer part and six
        // decimals for the numbers.
        EXPECT_EQ(saved, "6\n***\n0\n" + listed(c.expectedFiles) + c.expected);
        VwrSTK again(nullptr);
        File back = fileWith(saved);
        ASSERT_EQ(again.load(back.get(), kFormatVersion), 1);
        EXPECT_EQ(recordOf(again), saved) << "identical bytes";
    }
}

TEST_F(StkTest, LongModesAreCutAndReportedAndNumbersReadTheSameInAGermanLocale)
{
    // setlocale returns a pointer to text that a later call may overwrite, so the name is copied
    // before the locale is changed.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not generated";
    VwrSTK read(nullptr);
    // German uses a comma as its decimal mark. If reading followed the locale, 30.4 would stop at
    // the point and give 30.
    File in = fileWith("6\n***\n0\n0\n***\n***\n2\t30.4\t0.25\t2.5\n" + std::string(25, 'r') + "\nXRealTime\n");
    GuiLogCapture log;
    const int loaded = read.load(in.get(), kFormatVersion);
    const std::string saved = recordOf(read);
    // The locale belongs to the whole process. It is put back before the first check that could
    // leave the test, so that a failure here does not change the tests that follow.
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_EQ(loaded, 1);
    EXPECT_FLOAT_EQ(read.refreshRate, 30.4f);
    EXPECT_NE(saved.find("2\t30.400000\t0.250000\t2.500000\n"), std::string::npos) << saved;
    // Of the 25 letters, 19 are kept, and the log names the field that was cut.
    EXPECT_EQ(std::string(read.refreshMode), std::string(19, 'r'));
    EXPECT_NE(log.text().find("the viewer's refresh mode"), std::string::npos) << log.text();
}

TEST_F(StkTest, EachModeGeneratesItsLines)
{
    struct Case {
        const char* what;
        int mode;
        const char* header;
        std::string pass0;
        bool rules;
        int windowed;
    };
    // Active-X writes neither an include nor build rules and is the only windowed mode. Connect
    // writes both. COM has an empty header path here, so it writes its rules without an include
    // line.
    const Case cases[] = {
        {"Active-X", VwrSTK::kActiveX, "/h/qx_connect.h", "", false, 1},
        {"Connect", VwrSTK::kConnect, "/h/qx_connect.h", "#include </h/qx_connect.h>\n", true, 0},
        {"COM without header", VwrSTK::kCom, "", "", true, 0},
    };
    const std::string define = "#ifndef _VSTK  // Viewer STK\n#define _VSTK\n#endif\n\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewerRep item(0, 0, kStkViewer);
        item.enabled = 1;
        // The cast relies on the kind given to the item, for which the viewer is a VwrSTK.
        auto& stk = *static_cast<VwrSTK*>(item.viewer);
        stk.mode = c.mode;
        std::snprintf(stk.headerFile, kViewerPathSize, "%s", c.header);
        std::snprintf(stk.sourceFile, kViewerPathSize, "%s", "/h/qx_connect.cpp");
        // Each pass goes through the item, so what is checked is the item's output and the
        // viewer's together.
        auto pass = [&](int code) { return written([&](FILE* f) { item.generate(f, code); }); };
        EXPECT_EQ(pass(0), c.pass0);
        EXPECT_EQ(pass(45), define) << "the item writes the define block";
        const std::string rules = pass(80);
        // The rules must cover the viewer's own source as well as the default modules, for which
        // AgDrawElem.o stands here.
        EXPECT_EQ(rules.find("qx_connect.o : /h/qx_connect.cpp") != std::string::npos, c.rules) << rules;
        EXPECT_EQ(rules.find("AgDrawElem.o") != std::string::npos, c.rules) << rules;
        EXPECT_EQ(pass(79).empty(), !c.rules);
        // buildUnits() has to agree with the rules: a mode that writes none must not name units to
        // build either.
        EXPECT_EQ(stk.buildUnits().empty(), !c.rules);
        EXPECT_EQ(stk.isWindowed(), c.windowed);
    }
}

TEST_F(StkTest, TheCheckLooksAtTheFileOfTheMode)
{
    TempDir dir;
    writeBytes(dir.file("here.h"), "");
    struct Case {
        int mode;
        std::string scenario, header;
        const char* error;  // null: passes
    };
    // Active-X looks only at the scenario file and Connect only at the header, and COM accepts
    // both missing. An empty path passes in every mode. A '>' would end the include's <...> early,
    // so COM refuses it. Connect reports such a path as not found, because no such file exists,
    // and Active-X ignores it.
    const Case cases[] = {
        {VwrSTK::kActiveX, dir.file("gone.sc"), dir.file("gone.h"), "STK Viewer: Cannot find Scenario File!"},
        {VwrSTK::kConnect, dir.file("gone.sc"), dir.file("gone.h"), "Header file not found for Viewer STK"},
        {VwrSTK::kCom, dir.file("gone.sc"), dir.file("gone.h"), nullptr},
        {VwrSTK::kActiveX, "", "", nullptr},
        {VwrSTK::kConnect, "", "", nullptr},
        {VwrSTK::kConnect, "", dir.file("here.h"), nullptr},
        {VwrSTK::kConnect, "", "/a>b.h", "Header file not found for Viewer STK"},
        {VwrSTK::kCom, "", "/a>b.h", "The header path of Viewer Link holds '>' or a line break: it cannot be included"},
        {VwrSTK::kActiveX, "", "/a>b.h", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.scenario << " " << c.header);
        // The item stays as it was constructed. These checks answer without enabled being set,
        // unlike the missing source of a Console item.
        ViewerRep item(0, 0, kStkViewer);
        std::snprintf(item.name, sizeof item.name, "Link");
        auto& stk = *static_cast<VwrSTK*>(item.viewer);
        stk.mode = c.mode;
        std::snprintf(stk.scenarioFile, kViewerPathSize, "%s", c.scenario.c_str());
        std::snprintf(stk.headerFile, kViewerPathSize, "%s", c.header.c_str());
        if (c.error)
            EXPECT_STREQ(item.checkErrors(), c.error);
        else
            EXPECT_EQ(item.checkErrors(), nullptr);
    }
    ViewerRep item(0, 0, kStkViewer);
    item.enabled = 1;
    auto& stk = *static_cast<VwrSTK*>(item.viewer);
    // A line break inside the path would split the include over two lines. The check reports it,
    // and pass 0 must write nothing at all, even though the item is enabled.
    std::snprintf(stk.headerFile, kViewerPathSize, "%s", "/a\nb.h");
    EXPECT_NE(item.checkErrors(), nullptr);
    EXPECT_EQ(written([&](FILE* f) { item.generate(f, 0); }), "") << "never a broken include line";
}

} // namespace
