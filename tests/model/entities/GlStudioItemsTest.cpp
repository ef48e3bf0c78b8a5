/*
 * Checks how a GL Studio component takes its data from a design file and from the source of the
 * generated application, and how it stores, checks and draws itself. The reading tests go through
 * design(), which writes both files into the ui folder, chooses the design and reads it; the row
 * helpers then turn the resulting lists into strings that one comparison covers. The component
 * belongs to the fixture, so later steps of a test see the name, source folder and code that
 * earlier steps left. The last test works on a whole model instead and follows a component through
 * save and load.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/CanvasRecorder.h"
#include "core/FormatVersion.h"
#include "model/entities/GlStRep.h"
#include "model/entities/ModelRep.h"
#include "core/FileLimits.h"
#include "database/UsrInterface.h"
#include "DataModelFixture.h"
#include "DataModelRecordText.h"
#include "ModelFixture.h"

namespace {

// The main() of a generated application: set-up, the frame loop, the shutdown.
const char* const kAppSource =
    "#include \"panelApp.h\"\n"
    "int helper() { return 0; }\n"
    "  int main(int argc, char** argv)\n"
    "{\n"
    "    before();\n"
    "    glsCommandLine::Instance()->Process(argc, argv);\n"
    "    panel = new panelClass();\n"
    "    // the window\n"
    "\tpanel->CreateWindow();\n"
    "    Timer frameTimer;\n"
    "    do\n"
    "    {\n"
    "        /* one frame */\n"
    "        panel->Calculate(frameTimer.ElapsedSecondsDouble());\n"
    "        panel->Redraw();\n"
    "    }\n"
    "    while(!panel->Done());\n"
    "    // the end\n"
    "    delete panel;\n"
    "    return 0;\n"
    "}\n";

// Keeps the list's order, so a comparison checks order as well as content. A parameter speed of
// type float gives "speed (float)" with its type and "speed" without.
std::vector<std::string> rows(const DArray<GLParam>& params, bool withType)
{
    std::vector<std::string> out;
    for (const GLParam* param : params)
        out.push_back(withType ? std::string(param->name) + " (" + param->type + ")" : param->name);
    return out;
}

// A callback is kept as a parameter whose type is the class of its object: the needle of a
// GlsPolygon gives "needle:GlsPolygon", and an object not yet named gives ":GlsPolygon".
std::vector<std::string> callbackRows(const DArray<GLParam>& params)
{
    std::vector<std::string> out;
    for (const GLParam* param : params)
        out.push_back(std::string(param->name) + ":" + param->type);
    return out;
}

// Joins name, file and live name, as in "left:knob.gls:liveLeft", so a test sees which of two
// objects sharing a file was kept.
std::vector<std::string> subRows(const DArray<GLComponent>& subs)
{
    std::vector<std::string> out;
    for (const GLComponent* sub : subs)
        out.push_back(std::string(sub->name) + ":" + sub->file + ":" + sub->liveName);
    return out;
}

// EXPECT_STREQ takes a null pointer and "" as different, so code without a text is mapped to ""
// before it is compared.
const char* textOf(const CodeItem& code)
{
    return code.text ? code.text : "";
}

} // namespace

// The component starts without a design file and with an empty name; the first test shows that it
// calls itself "Gls" until a design names it.
class GlStudioItemsTest : public DataModelTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next line already asks data for a path. The
        // nested folder is where design() puts the application source.
        DataModelTest::SetUp();
        std::filesystem::create_directories(data.file("ui/source"));
    }
    // A design file of the ui folder holding text, chosen for the component.
    GlStRep& design(const std::string& text, const std::string& app = kAppSource)
    {
        writeBytes(data.file("ui/panel.gls"), text);
        writeBytes(data.file("ui/source/panelApp.cpp"), app);
        // Both files are on disk by now, as the read below needs them. The source folder is
        // derived from this path when none is set yet, so a second call in the same test keeps
        // ui/source.
        gls.setDesignFile(data.file("ui/panel.gls").c_str());
        gls.readDesign();
        return gls;
    }

    GlStRep gls{10, 10, ""};
};

TEST_F(GlStudioItemsTest, TheDesignFileNamesTheAppTheSourceFolderAndTheComponent)
{
    EXPECT_STREQ(gls.name, "Gls");
    // One number checks both sizes: a width of 100 and a height of 40 give 100 * 100 + 40 = 10040.
    EXPECT_EQ(gls.width * 100 + gls.height, 10040);
    EXPECT_EQ(gls.regenerate, 1);
    gls.setDesignFile("/ui/panel.gls");
    EXPECT_STREQ(gls.appName, "panel");
    // With no source folder set, it becomes the folder "source" beside the design. The
    // application's file is then that folder plus the design's base name and "App.cpp".
    EXPECT_STREQ(gls.sourceDir, "/ui/source");
    EXPECT_STREQ(gls.name, "panel");
    EXPECT_EQ(gls.appSource(), "/ui/source/panelApp.cpp");

    // A folder already set stays; a design made on Windows reads with slashes.
    gls.setDesignFile("C:\\ui\\dash.gls");
    EXPECT_STREQ(gls.designFile, "C:/ui/dash.gls");
    EXPECT_STREQ(gls.sourceDir, "/ui/source");
    EXPECT_STREQ(gls.name, "dash");

    // The name of another item of the models is not taken.
    TestModel model("M");
    CompRep other(0, 0, "");
    other.setName("knob");
    model.items.push_back(&other);
    // The name check needs the owner: through it the component sees that "knob" already belongs to
    // another item.
    gls.ownerModel = &model;
    GuiLogCapture log;
    gls.setDesignFile("/ui/knob.gls");
    EXPECT_STREQ(gls.name, "dash");
    EXPECT_NE(log.text().find("keeps its name"), std::string::npos);

    // A path longer than its field is cut, and said so.
    gls.setDesignFile(("/" + std::string(300, 'd') + ".gls").c_str());
    // The path has 1 + 300 + 4 = 305 characters and keeps 255. The application name taken from it
    // has a shorter field and keeps 79. The message still says <dash> because the name knob was
    // refused above.
    EXPECT_EQ(std::strlen(gls.designFile), 255u);
    EXPECT_EQ(std::strlen(gls.appName), 79u);
    EXPECT_NE(log.text().find("The design file of <dash> was cut to 255 characters"), std::string::npos);
}

// The set-up code starts after the command line call inside main() and ends at the timer or at the
// loop's do; the frame code is the body of the loop, and the shutdown code is what follows the
// while up to the closing brace. Indentation and comment lines are dropped, so before(), which
// stands ahead of the command line call, and "// the window" do not appear. The upper-case call in
// the second case shows that letter case does not matter. Without main() or the command line call
// nothing is collected, not even the loop.
TEST_F(GlStudioItemsTest, TheApplicationSourceGivesTheSetUpFrameAndShutdownCode)
{
    const struct {
        const char* label;
        std::string app;
        const char* init;
        const char* loop;
        const char* exit;
    } cases[] = {
        {"whole", kAppSource, "panel = new panelClass();\npanel->CreateWindow();\n",
         "panel->Calculate(frameTimer.ElapsedSecondsDouble());\npanel->Redraw();\n", "delete panel;\nreturn 0;\n"},
        {"without a timer the loop's do ends the set-up",
         "int main(int argc, char** argv)\n{\nGLSCOMMANDLINE::INSTANCE();\nsetUp();\ndo\n{\nframe();\n}\nwhile(go);\nbye();\n}\n",
         "setUp();\n", "frame();\n", "bye();\n"},
        {"no command line", "int main(int argc, char** argv)\n{\nsetUp();\ndo\n{\nframe();\n}\n", "", "", ""},
        {"no main", "glsCommandLine::Instance();\nsetUp();\ndo\n{\nframe();\n}\n", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Old text is put in first, so the cases that expect "" prove that a read empties the code
        // and does not just leave it alone.
        gls.appInitCode.set("old init", nullptr);
        design("", c.app);
        EXPECT_STREQ(textOf(gls.appInitCode), c.init);
        EXPECT_STREQ(textOf(gls.appLoopCode), c.loop);
        EXPECT_STREQ(textOf(gls.appExitCode), c.exit);
    }
    // An application source that cannot be read fails the reading; a missing one does not.
    std::filesystem::remove(data.file("ui/source/panelApp.cpp"));
    EXPECT_EQ(gls.readDesign(), 1);
    // A directory of that name exists but cannot be read as a file, which separates the failing
    // read (0) from the missing file (1).
    std::filesystem::create_directory(data.file("ui/source/panelApp.cpp"));
    EXPECT_EQ(gls.readDesign(), 0);
}

// In the callback case the first callback comes before the Name line and so has an empty name. The
// label object is nested in needle; "EndMarker: LABEL" closes it whatever the letter case, while
// "EndMarker: other" matches no open object and closes nothing. Callback z therefore belongs to
// needle again, and the one after "EndMarker: Needle" is outside any object and is not listed.
TEST_F(GlStudioItemsTest, TheDesignGivesPropertiesCallbacksAndSubComponents)
{
    const struct {
        const char* label;
        std::string gls;
        std::vector<std::string> properties;
        std::vector<std::string> callbacks;
        std::vector<std::string> subs;
    } cases[] = {
        {"blanks before the key start the section",
         "Item:\nName: early\nType: int\n \tProperties:\nItem:\n  Name:\tspeed\n  Type: float\n", {"speed (float)"}, {}, {}},
        {"another character before the key does not", "x Properties:\nItem:\nName: speed\nType: float\n", {}, {}, {}},
        {"a name without a type adds nothing", "Properties:\nItem:\nName: speed\nItem:\nName: alt\nType: int\n",
         {"alt (int)"}, {}, {}},
        {"callbacks of objects, nested ones too",
         "ObjectClass: GlsPolygon\nObjectCallbackCode: early\nName: needle\nObjectCallbackCode: x\n"
         "ObjectClass: GlsText\nName: label\nObjectCallbackCode: y\nEndMarker: LABEL\nEndMarker: other\n"
         "ObjectCallbackCode: z\nEndMarker: Needle\nObjectCallbackCode: outside\n",
         {}, {":GlsPolygon", "needle:GlsPolygon", "label:GlsText", "needle:GlsPolygon"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        design(c.gls);
        EXPECT_EQ(rows(gls.properties, true), c.properties);
        EXPECT_EQ(callbackRows(gls.callbacks), c.callbacks);
        EXPECT_EQ(subRows(gls.subComponents), c.subs);
    }

    // Two component objects of one file give one sub-component, its file read beside the design.
    writeBytes(data.file("ui/knob.gls"), "Properties:\nItem:\nName: angle\nType: double\n"
                                         "ObjectClass: GlsCircle\nName: dot\nObjectCallbackCode: q\nEndMarker: dot\n");
    // The names knob.gls and KNOB.gls differ in case only and count as one file, so the first
    // object, left, is the one kept. The design has no properties or callbacks of its own here:
    // angle and dot come from the component's file.
    design("ObjectClass: component\nName: left\nComponentFileName: knob.gls\nLiveComponentObjectName: liveLeft\n"
           "EndMarker: left\nObjectClass: Component\nName: right\nComponentFileName: KNOB.gls\n"
           "LiveComponentObjectName: liveRight\nEndMarker: right\n");
    EXPECT_EQ(subRows(gls.subComponents), (std::vector<std::string>{"left:knob.gls:liveLeft"}));
    EXPECT_EQ(gls.hasComponentFile("knob.GLS"), 1);
    EXPECT_EQ(rows(gls.properties, true), (std::vector<std::string>{"angle (double)"}));
    EXPECT_EQ(callbackRows(gls.callbacks), (std::vector<std::string>{"dot:GlsCircle"}));

    // A missing design keeps what was read.
    std::filesystem::remove(data.file("ui/panel.gls"));
    // A missing design is not a failure, so the result is 1 and the sub-component read before is
    // still there.
    EXPECT_EQ(gls.readDesign(), 1);
    EXPECT_EQ(gls.subComponents.nbElem(), 1);
}

TEST_F(GlStudioItemsTest, HostileDesignsNeitherLeaveTheFolderNorRecurse)
{
    // The %s is the place of the file name; naming() fills it in, so the designs below differ in
    // the file they ask for.
    const std::string component = "ObjectClass: Component\nName: c\nComponentFileName: %s\nLiveComponentObjectName: l\n";
    auto naming = [&](const std::string& file) { return std::string(strReplace("%s", file.c_str(), component.c_str())); };
    writeBytes(data.file("secret.gls"), "Properties:\nItem:\nName: stolen\nType: int\n");
    // a.gls and b.gls name each other, and b.gls names the design itself, so following the names
    // without a record of the files already read would not end.
    writeBytes(data.file("ui/a.gls"), std::string("Properties:\nItem:\nName: fromA\nType: int\n") + naming("b.gls"));
    writeBytes(data.file("ui/b.gls"), std::string("Properties:\nItem:\nName: fromB\nType: int\n") + naming("a.gls") +
                                          naming("panel.gls"));
    GuiLogCapture log;
    design(naming("../secret.gls") + naming(data.file("secret.gls")) + naming("a.gls") + naming("panel.gls"));
    // The property "stolen" is absent although secret.gls exists, so neither the relative nor the
    // absolute path was followed. fromA and fromB appear once despite the circle.
    EXPECT_EQ(rows(gls.properties, false), (std::vector<std::string>{"fromA", "fromB"}));
    EXPECT_NE(log.text().find("<../secret.gls>"), std::string::npos);

    // Objects nested without end are read as the deepest one allowed.
    std::string deep;
    // No object is closed, so each one lies inside the one before. With 200 levels allowed and
    // counting from Gls0, the deepest object kept is Gls199, which gets the name and the callback
    // that follow.
    for (int i = 0; i < 1000; ++i)
        deep += "ObjectClass: Gls" + std::to_string(i) + "\n";
    design(deep + "Name: n\nObjectCallbackCode: c\n");
    EXPECT_EQ(callbackRows(gls.callbacks), (std::vector<std::string>{"n:Gls199"}));
    EXPECT_NE(log.text().find("deeper than 200"), std::string::npos);

    // A line beyond the buffer is one line, its field cut.
    design("Properties:\nItem:\nName: " + std::string(2000, 'n') + "\nType: int\n");
    // One property means that the rest of the long line was not taken for a line of its own, and
    // the type shows that reading went on correctly after it. The name field keeps 79 of the 2000
    // characters.
    ASSERT_EQ(gls.properties.nbElem(), 1);
    EXPECT_EQ(std::string(gls.properties[0]->name), std::string(79, 'n'));
    EXPECT_STREQ(gls.properties[0]->type, "int");
    EXPECT_NE(log.text().find("was cut"), std::string::npos);
}

TEST_F(GlStudioItemsTest, RecordsAndExchangeFilesReadBackToTheSameBytes)
{
    design("Properties:\nItem:\nName: speed\nType: float\n");
    // A new component has this flag at 1, so 0 shows that the value is really written and read
    // back.
    gls.regenerate = 0;
    gls.runtimeCode.set("O:Redraw();\n", nullptr);
    const std::string record = recordOf(gls);
    GlStRep loaded(0, 0, "");
    ASSERT_TRUE(read(loaded, record, kFormatVersion));
    loaded.resetModified();
    EXPECT_EQ(recordOf(loaded), record);
    EXPECT_STREQ(loaded.name, "panel");
    EXPECT_EQ(rows(loaded.properties, true), (std::vector<std::string>{"speed (float)"}));

    ASSERT_EQ(gls.exportFile("x"), 1);
    // An exchange file is a line with the type, 106, and the format version, 490, followed by the
    // same record that a model holds.
    EXPECT_EQ(fileBytes(data.file("shared/x.slk")), "106\t490\n" + record);
    GlStRep imported(0, 0, "");
    ASSERT_EQ(imported.importFile("x"), 1);
    // An import takes a new id so that it does not clash with the component it came from. The old
    // id is put back to compare the rest of the record byte for byte.
    EXPECT_NE(imported.id, gls.id);
    imported.id = gls.id;
    EXPECT_EQ(recordOf(imported), record);

    // A Simulink component's file is refused and changes nothing.
    std::string simulink = fileBytes(data.file("shared/x.slk"));
    // Replaces just the type on the first line; the record behind it stays readable, so the
    // refusal can come from the type alone.
    simulink.replace(0, 3, "105");
    writeBytes(data.file("shared/s.slk"), simulink);
    GlStRep other(0, 0, "");
    const std::string before = recordOf(other);
    EXPECT_EQ(other.importFile("s"), 0);
    EXPECT_EQ(recordOf(other), before);

}

// A record of these versions holds two paths, six code items and the flag; from
// kVersionGlStudioSets on a set section follows, which must be read past although no sets come of
// it.
TEST_F(GlStudioItemsTest, OldRecordsEndAtTheRegenerateFlag)
{
    const std::string emptyCode = written([](FILE* file) { CodeItem().save(file); });
    for (int version : {kVersionModelGlStudios, kVersionGlStudioSets}) {
        SCOPED_TRACE(version);
        DataModelHand hand;
        hand.version = version;
        hand.component = true;
        std::string bytes = text(hand) + token("/ui/panel.gls") + token("/elsewhere");
        for (int i = 0; i < 6; ++i)
            bytes += emptyCode;
        bytes += "0\n";
        if (version >= kVersionGlStudioSets)
            bytes += token("Sets") + "0\n";
        GlStRep loaded(0, 0, "");
        FileOf file(bytes);
        ASSERT_EQ(loaded.load(file, version), 1);
        // Nothing but space may be left, since a reader that stops too early would take the
        // remains for the next item of a model.
        EXPECT_TRUE(onlySpaceLeft(file));
        EXPECT_STREQ(loaded.name, "panel");
        // The folder stored in the record wins over "/ui/source", which the design's path alone
        // would give.
        EXPECT_STREQ(loaded.sourceDir, "/elsewhere");
        EXPECT_EQ(loaded.regenerate, 0);
        EXPECT_EQ(loaded.getInterface()->sets.nbElem(), 0);
        EXPECT_STREQ(loaded.getInterface()->name, "panel");
    }
}

// Code as short as "ab" counts as not written and is replaced like empty code, while "keep();"
// stays.
TEST_F(GlStudioItemsTest, ShortUserCodeTakesItsDefaultAndChecksNameTheMissingPiece)
{
    gls.initCode.set("ab", nullptr);
    gls.runtimeCode.set("keep();\n", nullptr);
    gls.cleanCode.clear();
    gls.defaultUserCode();
    EXPECT_STREQ(textOf(gls.initCode), "// Initialize here local variables.\n// O: gives access to graphical object\n\n");
    EXPECT_STREQ(textOf(gls.runtimeCode), "keep();\n");
    EXPECT_STREQ(textOf(gls.cleanCode), "// Clean here local variables.\n// O: gives access to graphical object\n\n");

    gls.setName("G");
    EXPECT_STREQ(gls.checkErrors(), "Specify a Design file for\nGL-Studio: G");
    // The field is written directly because setDesignFile() would also fill in the source folder,
    // and the second message could then not be reached.
    setField(gls.designFile, data.file("ui/none.gls").c_str());
    EXPECT_STREQ(gls.checkErrors(), "Specify a Directory for\nGL-Studio: G");
    setField(gls.sourceDir, data.file("ui/source").c_str());
    EXPECT_STREQ(gls.checkErrors(), "Design file not found for\nGL-Studio: G");
    // An empty file is enough, as the check asks whether the design exists and not what it holds.
    writeBytes(data.file("ui/none.gls"), "");
    EXPECT_EQ(gls.checkErrors(), nullptr);
}

// The position is the centre of the box: at 100, 100 with a size of 100 by 40 it runs from 50, 80
// to 150, 120. The bitmap starts 4 inside the left edge, at 54, and the text at 75, to its right.
TEST_F(GlStudioItemsTest, TheBoxIsRoundedWithTheNameBesideTheBitmap)
{
    std::filesystem::create_directories(data.file("Resource"));
    // The test's data folder starts without this bitmap, so it is copied from the program's
    // resources for draw() to find.
    std::filesystem::copy_file(fixturePath() + "/../../resources/Data/Resource/glstudio.bmp",
                               data.file("Resource/glstudio.bmp"));
    gls.x = 100;
    gls.y = 100;
    CanvasRecorder canvas;
    gls.draw(&canvas, 1);
    const auto boxes = canvas.callsOf("roundRect");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].args, (std::vector<int>{50, 80, 150, 120, 80, 80}));
    const auto texts = canvas.callsOf("textOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].args, (std::vector<int>{75, 93}));
    const auto bitmaps = canvas.callsOf("drawBitmap");
    ASSERT_EQ(bitmaps.size(), 1u);
    EXPECT_EQ(bitmaps[0].args, (std::vector<int>{54, 90}));
}

// The design's path need not exist, since a model stores the path and what was read. The component
// is found again as "panel", the name its design gave it, and a second save must give the same
// bytes.
TEST_F(ModelTest, AModelKeepsItsGlStudioComponentsThroughSaveAndLoad)
{
    ModelRep model("M");
    auto* made = static_cast<GlStRep*>(model.newItem(GlStRep::kType, 5, 5, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(model.countItems(GlStRep::kType), 1);
    made->setDesignFile("/ui/panel.gls");
    const std::string record = written([&](FILE* file) { model.save(file); });
    ModelRep back("");
    FileOf file(record);
    ASSERT_EQ(back.load(file, kFormatVersion), 1);
    ASSERT_EQ(back.countItems(GlStRep::kType), 1);
    EXPECT_NE(back.find(GlStRep::kType, "panel"), nullptr);
    EXPECT_EQ(written([&](FILE* out) { back.save(out); }), record);
}
