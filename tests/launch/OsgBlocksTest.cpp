// The OSG automatic-code blocks in the code sections of the root classes, an entity class and
// its entity, through whole generations.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "GenTestSupport.h"
#include "core/GuiLog.h"
#include "tests/codegen/GenRows.h"
#include "database/ClassDef.h"
#include "viewers/View3DKinds.h"
#include "viewers/ViewerList.h"

namespace {

// A database with an active OSG viewer, the entity class Tank and its entity Rex with 3-D code.
class OsgBlocks : public ::testing::Test {
protected:
    // The viewer object is reached through the ViewerRep that created it; the unchecked
    // static_cast is right only because the item is made with kOsgViewer. The instance callback
    // rex->code1 is left unset on purpose: the generation has to fill it before a block can go in.
    void SetUp() override
    {
        osgItem = f.db.viewers.add(new ViewerRep(0, 0, kOsgViewer));
        osgItem->enabled = 1;
        osg = static_cast<VwrOSG*>(osgItem->viewer);
        tank = f.db.classes.addEntityClass();
        tank->rename("Tank", 0);
        ScnRep* scenario = f.addScenario(3, "First");
        rex = f.addEntity(scenario, 11, "Rex");
        rex->className.set("Tank");
        rex->display.code3d.set("   glColor3f(1, 0, 0);\n", nullptr);
    }
    // Gives the live code of the first class in the section, not a copy, so the tests use it both
    // to plant user text and to read what a generation made of it. The section must hold at least
    // one class.
    BaseCode& root(ClassList::Section section) { return f.db.classes.sections[section][0]->code; }

    // Every section a block goes into, with the ids of its blocks.
    struct Section {
        const char* what;
        // A callable rather than a pointer: each call fetches the text as it stands then, so one
        // Section can be read again after a generation has changed the code.
        std::function<const char*()> text;
        std::vector<int> ids;
    };
    // The lambdas capture the fixture, so the result must not outlive the test. An instance
    // callback without text is given as an empty string, because its pointer may be null and the
    // callers build std::string from it.
    std::vector<Section> sections()
    {
        return {
            {"scenario includes", [this] { return root(ClassList::kScenario).getCode0(); }, {1773}},
            {"scenario callback", [this] { return root(ClassList::kScenario).getCode1(); }, {1763}},
            {"scenario methods", [this] { return root(ClassList::kScenario).getCode2(); }, {1773}},
            {"scenario declarations", [this] { return root(ClassList::kScenario).getCode3(); }, {1753, 1754}},
            {"entity methods", [this] { return root(ClassList::kEntity).getCode2(); }, {1745}},
            {"entity declarations", [this] { return root(ClassList::kEntity).getCode3(); }, {1733, 1744}},
            {"class callback", [this] { return tank->code.getCode1(); }, {1723, 1728}},
            {"instance callback", [this] { return rex->code1.text ? rex->code1.text : ""; }, {1729}},
            {"3-D code", [this] { return rex->display.code3d.text; }, {1732}},
        };
    }
    // A failed ASSERT returns from this helper only; the calling test continues with its next
    // statement.
    void generate() { ASSERT_EQ(f.generate("demo"), 1); }

    GenFolders f;
    ViewerRep* osgItem = nullptr;
    VwrOSG* osg = nullptr;
    ClassDef* tank = nullptr;
    EntRep* rex = nullptr;
};

// The text with every block replaced by the two line breaks its cut leaves.
std::string withoutBlocks(const std::string& text)
{
    // The lazy [^]*? also runs across line breaks and stops at the first end marker. A greedy
    // match would swallow the user text between two blocks of one section, such as 1723 and 1728.
    // The breaks before the start marker and after the end marker are not matched: "a\n//>> ...
    // end ===\nb" becomes "a\n\nb".
    static const std::regex block("//>> OSG [0-9]+ === automatic code start ===\n#ifdef _VOSG\n[^]*?//<< === automatic code end ===");
    return std::regex_replace(text, block, "");
}

TEST_F(OsgBlocks, TwoGenerationsLeaveOneCopyOfEachBlockAndSwitchingTheWizardOffRestoresTheUserText)
{
    root(ClassList::kScenario).setCode1("   case INIT: {\n   x = 1;");
    generate();
    // The second run meets the blocks of the first and has to leave exactly one copy of each.
    generate();
    std::vector<std::string> withBlocks;
    for (Section& section : sections()) {
        // Kept as a std::string copy, since the text is compared after a later generation has cut
        // the blocks out.
        withBlocks.emplace_back(section.text());
        for (int id : section.ids)
            EXPECT_EQ(occurrences(section.text(), "\n//>> OSG " + std::to_string(id) + " === automatic code start ===\n#ifdef _VOSG\n"), 1)
                << section.what << " " << id << "\n" << section.text();
    }
    EXPECT_NE(std::string(rex->code1.text).find("  case INIT: {\n//>> OSG 1729"), std::string::npos)
        << "the block goes inside the default template of an empty instance callback";
    EXPECT_NE(std::string(rex->code1.text).find("        // load: NULL \n"), std::string::npos);
    EXPECT_NE(f.file("demo_code.cpp").find("//>> OSG 1763"), std::string::npos) << "the blocks reach the source";

    // The viewer stays enabled; only the wizard flag changes, so the cut depends on that flag
    // alone.
    osg->codeWizard = 0;
    generate();
    for (size_t i = 0; i < withBlocks.size(); ++i) {
        // Taken by value: sections() returns a temporary vector, and a reference to its element
        // would dangle after this statement.
        Section section = sections()[i];
        // All block ids in the table begin with 1, so this one search covers each of them.
        EXPECT_EQ(occurrences(section.text(), "OSG 1"), 0) << section.what << "\n" << section.text();
        EXPECT_EQ(section.text(), withoutBlocks(withBlocks[i])) << section.what;
    }
    // Three breaks remain: the user's own after the brace and the two around the block that was
    // cut.
    EXPECT_STREQ(root(ClassList::kScenario).getCode1(), "   case INIT: {\n\n\n   x = 1;");
    EXPECT_NE(f.file("demo_code.cpp").find("\n//>> OSG 1700 === automatic code start ===\n#ifdef _VOSG\nextern OsgRoot* osg_root;\n"
                                           "#endif\n//<< === automatic code end ===\n"),
              std::string::npos)
        << "block 1700 is written whatever the condition";
}

TEST_F(OsgBlocks, AMarkerOrGuardTextInAnyCaseKeepsTheBlockOutAndAnEditedMarkerIsNotRecognised)
{
    struct Row {
        const char* what;
        ClassList::Section root;
        BaseCode::Section section;
        const char* userText;
        const char* start;  // the start line of the block looked for
        int count;
        int blocks;  // the blocks inserted in the section, each after the "public:" line
    };
    // count concerns the block named in start, blocks the whole section. In the third row the
    // user's own myGetAlt keeps 1753 out while 1754 goes in, giving 1 and 1. In the fourth the
    // lower-case marker keeps 1744 out but 1733 still goes in, giving 0 and 1. In the last the
    // second blank makes the marker unknown, so both 1733 and 1744 are inserted.
    const Row rows[] = {
        {"guard in another case", ClassList::kScenario, BaseCode::kIncludes, "#include \"OSG_Terrain.H\"\n", "//>> OSG 1773", 0, 0},
        {"own myGetAlt", ClassList::kScenario, BaseCode::kMethods, "float Scenario::myGetAlt(WCoord& p, float o) { return 0; }\n",
         "//>> OSG 1773", 0, 0},
        {"guard of one of two blocks", ClassList::kScenario, BaseCode::kClasses, "  public:\n     static float myGetAlt(WCoord&, float);\n",
         "//>> OSG 1754", 1, 1},
        {"marker in another case", ClassList::kEntity, BaseCode::kClasses, "  public:\n//>> osg 1744 === mine\n//<< mine\n",
         "//>> OSG 1744", 0, 1},
        {"marker with two blanks", ClassList::kEntity, BaseCode::kClasses, "  public:\n//>> OSG  1744 === mine\n//<< mine\n",
         "//>> OSG 1744", 1, 2},
    };
    for (const Row& row : rows) {
        BaseCode& code = root(row.root);
        // Replaces the whole section, so blocks left by an earlier row for the same section do not
        // count in this one.
        code.code[row.section].set(row.userText, nullptr);
        generate();
        const std::string text = code.code[row.section].text;
        EXPECT_EQ(occurrences(text, row.start), row.count) << row.what << "\n" << text;
        // Each inserted block leaves two breaks once it is cut: a row with two blocks expects four
        // after "public:". With none the string is empty and the user text must come back
        // unchanged.
        const std::string breaks(2 * row.blocks, '\n');
        EXPECT_EQ(withoutBlocks(text), std::regex_replace(row.userText, std::regex("public:\n"), "public:\n" + breaks)) << row.what;
    }
}

TEST_F(OsgBlocks, AStartMarkerWithoutEndMarkerKeepsTheRestAndIsLogged)
{
    const char* userText = "// mine\n//>> OSG 1745 === automatic code start ===\nvoid* Entity::mine() { return 0; }\n";
    // Block 1745 is the one that goes into this section, and its start marker is already there, so
    // the first generation has nothing to insert.
    root(ClassList::kEntity).setCode2(userText);
    generate();
    EXPECT_STREQ(root(ClassList::kEntity).getCode2(), userText) << "the block is not inserted twice";

    std::FILE* log = std::tmpfile();
    std::FILE* kept = guiLog;
    // guiLog is a global stream. It is redirected for the second generation alone and put back
    // before the temporary file is closed, or later messages would go to a closed stream.
    guiLog = log;
    // Switching the wizard off asks for the block to be cut, but without an end marker its extent
    // is unknown, so the section has to stay whole.
    osg->codeWizard = 0;
    generate();
    guiLog = kept;
    EXPECT_STREQ(root(ClassList::kEntity).getCode2(), userText) << "nothing after the marker is lost";
    // The stream was just written; it has to be repositioned before it may be read, and the
    // reading must start at its beginning.
    std::rewind(log);
    char line[512] = "";
    std::string logged;
    while (std::fgets(line, sizeof line, log))
        logged += line;
    std::fclose(log);
    EXPECT_NE(logged.find("Entity methods has no end marker"), std::string::npos) << logged;
}

TEST_F(OsgBlocks, OnlyAChangedSectionMarksTheDatabaseModified)
{
    osgItem->enabled = 0;
    ViewerRep* console = f.db.viewers.add(new ViewerRep(0, 0, kConsoleViewer));
    console->enabled = 1;
    // Cleared just before the run, so that the check sees only what the generation itself sets.
    f.db.modified = 0;
    generate();
    EXPECT_EQ(f.db.modified, 0) << "another viewer is active and no GdiOsg sprite is used: no block";
    EXPECT_EQ(occurrences(root(ClassList::kScenario).getCode0(), "OSG"), 0);

    console->enabled = 0;
    osgItem->enabled = 1;
    // The order matters: each step starts from the text the step before left. The second finds the
    // blocks already in place and the fourth finds them already gone, so neither may report a
    // change.
    const struct {
        const char* what;
        int codeWizard;
        int modified;
    } steps[] = {{"blocks inserted", 1, 1}, {"nothing to change", 1, 0}, {"blocks removed", 0, 1}, {"nothing left to remove", 0, 0}};
    for (const auto& step : steps) {
        osg->codeWizard = step.codeWizard;
        // Reset for each step, otherwise the 1 of an inserting step would still be there in the
        // step that changes nothing.
        f.db.modified = 0;
        generate();
        EXPECT_EQ(f.db.modified, step.modified) << step.what;
    }
}

} // namespace
