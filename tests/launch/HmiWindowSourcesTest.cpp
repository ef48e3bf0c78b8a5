// The HMI runtime window in the generated sources: the panels' and windows' event switch, the
// GLUT callbacks and Qx_Hmi methods, and a generated tree built by its makefile with g++.

#include <gtest/gtest.h>

#include <string>

#include "GenTestSupport.h"
#include "TestFiles.h"
#include "tests/codegen/GenRows.h"
#include "viewers/ViewerList.h"

namespace {

// A database whose HMI is generated (every sprite plug-in written), with the panel Main and its
// window Alarm; the option, the panels and the HMI's settings are given back at the end.
class HmiWindowSources : public ::testing::Test {
protected:
    // The kept values come from member initialisers, which run before SetUp, so they hold the
    // state from before the option is changed and the panel added.
    void SetUp() override
    {
        f.db.options.sptOptimize = 0;
        panel = f.db.hmi.addPanel("Main");
        panel->callback.set(panelCode, nullptr);
        window = panel->addWindow();
        std::snprintf(window->name, sizeof window->name, "Alarm");
        window->callback.set(windowCode, nullptr);
    }
    void TearDown() override
    {
        f.db.options.sptOptimize = kept_;
        // Cuts the list back to its length at construction, which drops Main and also a panel that
        // a test added after it, such as Spare.
        f.db.hmi.panels.resize(keptPanels_);
        // The cast assigns just the HmiSettings part of hmi, so the panel list trimmed above is
        // not overwritten.
        static_cast<HmiSettings&>(f.db.hmi) = keptSettings_;
        f.db.hmi.currentPanel = keptCurrent_;
        f.db.hmi.currentSprites = keptSprites_;
    }
    std::string generated(const char* file)
    {
        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot
        // stand in a function returning a string.
        EXPECT_EQ(f.generate("demo"), 1);
        return f.file(file);
    }

    GenFolders f;
    HmiPanel* panel = nullptr;
    HmiWindow* window = nullptr;
    // P: at the start of a word becomes panel()->, while the P: inside a1P:x has to come through
    // untouched.
    const char* panelCode = "   P:refresh(); // a1P:x stays\n";
    const char* windowCode = "   H:beep = phase;\n";

private:
    int kept_ = database().options.sptOptimize;
    size_t keptPanels_ = database().hmi.panels.size();
    HmiSettings keptSettings_ = database().hmi;
    int keptCurrent_ = database().hmi.currentPanel;
    SpriteList* keptSprites_ = database().hmi.currentSprites;
};

TEST_F(HmiWindowSources, PanelsAndWindowsBecomeTheEventSwitchAndTheWindowItsCallbacks)
{
    // Spare gets no window and no callback text, so its case holds just the default branch with
    // the placeholder line.
    f.db.hmi.addPanel("Spare");
    const std::string code = generated("demo_code.cpp");
    EXPECT_NE(code.find("\t  case 1: { // Main\n\t     switch (window) {\n"
                        "\t\t    case 0: { // Alarm\n   qx_rtc->hmi->beep = phase;\n\t\t    } break; // Alarm\n"
                        "\t\t    default: { // -1 or no window\n   panel()->refresh(); // a1P:x stays\n"
                        "\t\t    } break; // default\n\t     } // switch window\n\t  } break; // Main\n"
                        "\t  case 2: { // Spare\n\t     switch (window) {\n\t\t    default: { // -1 or no window\n// Callback part\n"),
              std::string::npos)
        << code;
    EXPECT_EQ(occurrences(code, "   } // switch panel\n}\n\n"), 1);
    EXPECT_NE(code.find("  if (fabs(ctime) > 0.100000 || count > 30) { // minimum is 1Hz\n"), std::string::npos);
    EXPECT_NE(code.find("     glutSwapBuffers(); \n"), std::string::npos);
    const std::string intf = f.file("demo_intf.cpp");
    for (const char* part : {"  win = glutCreateWindow(db->getName()); \n", "void hmi_wheel(int delta, int x, int y) \n{ \n",
                             "      glutMainUpdate();\n", "  // Initiate the AllSprites structure\n"})
        EXPECT_NE(intf.find(part), std::string::npos) << part;
    EXPECT_EQ(intf.find("void hmi_display() {} \n"), std::string::npos) << "no stubs";
    EXPECT_NE(f.file("demo.h").find("typedef struct {\n} AllSprites;\n\n"), std::string::npos);
}

TEST_F(HmiWindowSources, WithTheOstravelViewerTheWindowIsNeitherMadeNorSwappedNorThrottled)
{
    f.db.viewers.add(new ViewerRep(0, 0, kOstravelViewer))->enabled = 1;
    // Runs one pass into a temporary file of its own, without a whole generation, so the texts of
    // pass 3 and pass 2 stay apart.
    auto pass = [&](int code) {
        File out = fileWith("");
        f.db.genHmi(out.get(), code);
        return streamBytes(out.get());
    };
    const std::string code = pass(3);
    const std::string intf = pass(2);
    EXPECT_EQ(code.find("glutSwapBuffers"), std::string::npos);
    EXPECT_EQ(code.find("static float ctime"), std::string::npos);
    // The two searches above would also succeed on empty output; this one shows that pass 3 did
    // write its text.
    EXPECT_NE(code.find("     // +++++++++ start \n"), std::string::npos);
    EXPECT_EQ(intf.find("glutCreateWindow"), std::string::npos);
    EXPECT_NE(intf.find("  hmi_draw = new OpenGlLib(\"hmi_draw\"); \n"), std::string::npos);
    EXPECT_NE(intf.find("void Qx_Hmi::display() \n{\n}\n\n"), std::string::npos);
}

TEST_F(HmiWindowSources, TheGeneratedTreeIsBuiltByItsMakefileWithGlutAndOpenGl)
{
    // Both texts replace those of SetUp with bodies that use phase and its constants, so the build
    // also checks that these names are known where the callbacks land.
    panel->callback.set("   if (phase == ON_OPEN) puts(\"open\");\n", nullptr);
    window->callback.set("   H:selectHudPanel(phase == ON_CLOSE ? -1 : 0);\n", nullptr);
    f.db.hmi.borderless = 1;
    f.db.hmi.fullScreen = 1;
    ASSERT_EQ(f.generate("demo"), 1);
    // The order matters to a linker that reads static libraries from left to right: glut uses GLU
    // and GL, and GLU uses GL.
    EXPECT_NE(f.makefile("demo").find("-lglut -lGLU -lGL "), std::string::npos);
    std::string log;
    // An empty makefile gives -1, otherwise the status is make's own, so 0 means it was written
    // and its build succeeded.
    EXPECT_EQ(f.buildWithMakefile("demo", log), 0) << log;
}

} // namespace
