/*
 * Checks the M-file and Simulink components from the text they parse to the records they write.
 * Functions, definitions and model files are given as short strings, and the names, typed ports,
 * errors and defines read from them are compared with tables. The fixture holds one component of
 * either kind, and its helpers load text into that same object, so in several tests a row starts
 * from what the row before left behind. Records and exchange files are then written, cut or
 * altered and read back. The last two tests put both components into a whole model, where saving,
 * loading and the check before a run must include them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/CanvasRecorder.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "model/entities/MFilRep.h"
#include "model/entities/ModelRep.h"
#include "model/entities/SFilRep.h"
#include "DataModelFixture.h"
#include "DataModelRecordText.h"
#include "ModelFixture.h"

namespace {

// What defaultInterface puts before its generated lines. The lines begin with //, which the parse
// of a definition skips, so the examples in them do not become parameters.
const char* const kHeader =
    "// Specify here the type of each parameter:\n// ie: function f = fact(a,b)\n"
    "// return f scalar, vector, matrix, struct or string\n// a scalar, vector, matrix, struct or string\n"
    "// b ...\n\n";

// A Simulink model file with one root input u and one root output y.
const char* const kModelFile =
    "Model {\n"
    "  Name\t\t\"plant\"\n"
    "  BlockDefaults {\n"
    "    Name\t\"not the model\"\n"
    "  }\n"
    "  GraphicalInterface {\n"
    "    NumRootInports\t1\n"
    "    Inport {\n"
    "      Name\t\"u\"\n"
    "    }\n"
    "    NumRootOutports\t1\n"
    "    Outport {\n"
    "      Name\t\"y\"\n"
    "    }\n"
    "  }\n"
    "  System {\n"
    "    Name\t\"plant\"\n"
    "    Block {\n"
    "      BlockType\tInport\n"
    "      Name\t\"u\"\n"
    "    }\n"
    "  }\n"
    "}\n";

// Joins name and type with a colon, so a parameter without a type shows as "n:" and differs from
// one that is a scalar.
std::vector<std::string> names(const DArray<MFilParam>& params)
{
    std::vector<std::string> out;
    for (const MFilParam* param : params)
        out.push_back(std::string(param->name) + ":" + param->kind);
    return out;
}

std::vector<std::string> names(const DArray<SFilPort>& ports)
{
    std::vector<std::string> out;
    for (const SFilPort* port : ports)
        out.push_back(std::string(port->name) + ":" + port->type);
    return out;
}

} // namespace

// Fixture for one M-file component and one Simulink component. The helpers return the member
// itself, so a test can chain a call on the result and afterwards look at mfunc or slk. GoogleTest
// builds a new fixture object for every test, so nothing carries over between tests, but rows of
// one table do share the members.
class MatlabItemsTest : public DataModelTest {
protected:
    // An M-file component whose function is held in its methods section.
    MFilRep& function(const std::string& text)
    {
        mfunc.setCode2(text.c_str());
        return mfunc;
    }
    // An M-file component of a file of the data folder holding text.
    MFilRep& functionFile(const std::string& text)
    {
        writeBytes(data.file("f.m"), text);
        mfunc.setMFile(data.file("f.m").c_str());
        return mfunc;
    }
    // A Simulink component of a model file holding text and of the code folder "code".
    SFilRep& simulink(const std::string& text)
    {
        // May run several times in one test: the model file is overwritten, and create_directories
        // accepts a folder that is already there. The sources are collected last, once both paths
        // are set and exist.
        writeBytes(data.file("plant.mdl"), text);
        std::filesystem::create_directories(data.file("code"));
        slk.setModelFile(data.file("plant.mdl").c_str());
        slk.setCodeDir(data.file("code").c_str());
        slk.collectSources();
        return slk;
    }

    // Made with empty names, so the components take their default names Mlb and Slk, which the
    // expected messages quote.
    MFilRep mfunc{10, 10, ""};
    SFilRep slk{20, 20, ""};
};

TEST_F(MatlabItemsTest, TheFunctionNameIsTheTokenAfterTheEqualsSignOrAfterFunction)
{
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"function y = f(x)\ny = x;\n", "f"},
        {"function f(x)\ndisp(x);\n", "f"},
        {"function [a,b]=g(x)\na = x; b = x;\n", "g"},
        {"% function h(x)\nh = 1;\n", ""},
        {"x = 1; % function k(x)\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        function(c.text).parseInterface(true);
        // The last two rows hold the word function inside a comment and follow a row that found g,
        // so the empty name also shows that a parse drops the earlier result.
        EXPECT_STREQ(mfunc.funcName, c.name);
    }
    EXPECT_STREQ(mfunc.name, "Mlb");
    // Width and height in one number: 90 * 100 + 30.
    EXPECT_EQ(mfunc.width * 100 + mfunc.height, 9030);
}

TEST_F(MatlabItemsTest, TheDefaultInterfaceListsEveryValueAsScalarInLowerCase)
{
    // Names are put in lower case, so M becomes m, and a line ending in ... continues on the next.
    // An output without brackets is listed without its name, which leaves two spaces after return.
    // Text without a function gives the header alone.
    const struct {
        const char* text;
        const char* lines;
    } cases[] = {
        {"function [A, b] = Fact(n, M)\n", "return a scalar\nreturn b scalar\nn scalar\nm scalar\n"},
        {"function f=fact(n)\n", "return  scalar\nn scalar\n"},
        {"function Show(a,\tb)\n", "a scalar\nb scalar\n"},
        {"function [x, ...\n y] = join(p, ...\n q)\n", "return x scalar\nreturn y scalar\np scalar\nq scalar\n"},
        {"x = 1;\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(function(c.text).defaultInterface(), std::string(kHeader) + c.lines);
    }
    function("function f=fact(n)\n").parseInterface(true);
    // The generated line "return  scalar" has one word after return. That word is read as the
    // type, and the output gets the name ret.
    EXPECT_EQ(names(mfunc.outputs), (std::vector<std::string>{"ret:scalar"}));
    EXPECT_EQ(names(mfunc.inputs), (std::vector<std::string>{"n:scalar"}));
}

TEST_F(MatlabItemsTest, TheInterfaceDefinitionGivesTypedOutputsAndInputs)
{
    // One word after return is a type, two are name and type, and both return and the type are
    // accepted in capitals. A tab does not join a name to its type: "n\tscalar" gives two inputs
    // with empty types. Lines starting with ... or // add nothing.
    const struct {
        const char* definition;
        std::vector<std::string> outputs;
        std::vector<std::string> inputs;
    } cases[] = {
        {"return vector\n", {"ret:vector"}, {}},
        {"return r Matrix\nn scalar\n", {"r:matrix"}, {"n:scalar"}},
        {"n\tscalar\n", {}, {"n:", "scalar:"}},
        {"... continued\nreturn s struct\nname String\n", {"s:struct"}, {"name:string"}},
        {"// return z vector\nRETURN q vector\n", {"q:vector"}, {}},
    };
    // The function stays the same for all rows. parseInterface(false) takes the parameters from
    // the definition set by setCode3, so x and y of the function do not show up in the results.
    function("function y = f(x)\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        mfunc.setCode3(c.definition);
        mfunc.parseInterface(false);
        EXPECT_EQ(names(mfunc.outputs), c.outputs);
        EXPECT_EQ(names(mfunc.inputs), c.inputs);
    }

    mfunc.setCode3("return r matrix\nv vector\nm matrix\ns struct\nt string\nx scalar\n");
    mfunc.parseInterface(false);
    EXPECT_STREQ(mfunc.outputType(0, false), "Table<double>");
    EXPECT_STREQ(mfunc.outputType(0, true), "Table<double>&");
    // Five inputs are defined, so the sixth entry asks past the end and gets double. A vector and
    // a matrix share one input type, although a matrix as output is a Table.
    const std::vector<std::string> inputTypes = {"std::vector<double>&", "std::vector<double>&", "mwArray&", "char*",
                                                 "double", "double"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(mfunc.inputType(i, true), inputTypes[i]) << i;
    // One output is defined, so index 3 is out of range: the name answers a placeholder and the
    // type falls back to double instead of reading past the list.
    EXPECT_STREQ(mfunc.outputName(3), "???");
    EXPECT_STREQ(mfunc.outputType(3, false), "double");
}

TEST_F(MatlabItemsTest, AShortDefinitionIsReplacedByTheDefaultAtTheNextParse)
{
    function("function [A, b] = Fact(n, M)\n");
    // Two characters beside a comment do not count as a definition. The parse writes the generated
    // text back into the section, so getCode3 afterwards returns it, and takes the outputs from
    // there.
    mfunc.setCode3("// only a comment\nab\n");
    mfunc.parseInterface(false);
    EXPECT_EQ(std::string(mfunc.getCode3()), mfunc.defaultInterface());
    EXPECT_EQ(names(mfunc.outputs), (std::vector<std::string>{"a:scalar", "b:scalar"}));

    // A real definition is kept, even though its output total does not occur in the function.
    mfunc.setCode3("return total vector\n");
    mfunc.parseInterface(false);
    EXPECT_EQ(names(mfunc.outputs), (std::vector<std::string>{"total:vector"}));
}

TEST_F(MatlabItemsTest, AnMFileComponentReportsTheFirstFaultOfItsFunction)
{
    // The rows follow the order of the checks: a file, then a function, then no second one, then a
    // readable definition. A function named in a comment does not count as a second, so the last
    // row has no error.
    const struct {
        const char* text;  // of the M-file; null: none named
        const char* error;
    } cases[] = {
        {nullptr, "Specify an M-file for\nMatlab function: Mlb"},
        {"y = 1;\n", "Function term missing for\nMatlab function: Mlb"},
        {"function y = f(x)\nend\nfunction z = g(x)\n", "Only one function per M-File for\nMatlab function: Mlb"},
        {"function\n", "Wrong or empty definition for\nMatlab function: Mlb"},
        {"function y = f(x)\n% function g\ny = x;\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "none");
        // A new item for each row, so that a file set by one row cannot hide the missing file of
        // another.
        MFilRep item(0, 0, "");
        if (c.text) {
            writeBytes(data.file("f.m"), c.text);
            item.setMFile(data.file("f.m").c_str());
        }
        const char* error = item.checkErrors();
        EXPECT_STREQ(error ? error : nullptr, c.error);
    }
    MFilRep off(0, 0, "");
    // A disabled component is not checked, so the missing M-file raises no error.
    off.disabled = 1;
    EXPECT_EQ(off.checkErrors(), nullptr);
    // setMFile answers whether the path changed: 0 for the path it already has, 1 for a new one,
    // even though no g.m was written here.
    EXPECT_EQ(functionFile("function y = f(x)\n").setMFile(data.file("f.m").c_str()), 0);
    EXPECT_EQ(mfunc.setMFile(data.file("g.m").c_str()), 1);
}

TEST_F(MatlabItemsTest, TheModelFileGivesTheModelNameAndItsRootPorts)
{
    simulink(kModelFile);
    // The file has a Name inside BlockDefaults before the interface section and another inside a
    // Block. The model name must come from the Name directly in Model, and the inner block u must
    // not add a second port.
    EXPECT_STREQ(slk.modelName, "plant");
    EXPECT_EQ(names(slk.inports), (std::vector<std::string>{"u:double"}));
    EXPECT_EQ(names(slk.outports), (std::vector<std::string>{"y:double"}));
    EXPECT_EQ(slk.checkErrors(), nullptr);

    // Without its interface section the model still gives its name.
    simulink("Model {\n  Name \"bare\"\n  Block {\n  Name \"inner\"\n  }\n}\n");
    EXPECT_STREQ(slk.modelName, "bare");
    // The same component was loaded with u and y just before, so a count of 0 also shows that
    // reading a model again clears the old ports.
    EXPECT_EQ(slk.inports.nbElem() + slk.outports.nbElem(), 0);

    // A line longer than the line buffer stays one line.
    simulink("Model {\n  Comment \"" + std::string(700, 'x') + " Name \\\"cut\\\"\"\n  Name \"long\"\n}\n");
    // The 700 characters push an escaped Name past the end of the buffer. If the rest of that line
    // were taken as a new line, cut could be read as the model name before long is reached.
    EXPECT_STREQ(slk.modelName, "long");
}

TEST_F(MatlabItemsTest, ASimulinkComponentReportsTheFirstMissingPiece)
{
    // A path to a file that does not exist gives the same message as no path at all. Once the
    // model has a name, the missing code folder is the next thing reported.
    const struct {
        std::function<void(SFilRep&)> set;
        const char* error;
    } cases[] = {
        {[](SFilRep&) {}, "Model Name missing for\nSimulink: Slk"},
        {[this](SFilRep& s) { s.setModelFile(data.file("none.mdl").c_str()); }, "Model Name missing for\nSimulink: Slk"},
        {[this](SFilRep& s) {
             writeBytes(data.file("plant.mdl"), kModelFile);
             s.setModelFile(data.file("plant.mdl").c_str());
         },
         "Specify a Directory for\nSimulink RTW code: Slk"},
    };
    for (const auto& c : cases) {
        SFilRep item(0, 0, "");
        // The setter must run before collectSources, which works from the paths it has set.
        c.set(item);
        item.collectSources();
        const char* error = item.checkErrors();
        EXPECT_STREQ(error ? error : nullptr, c.error);
    }
}

TEST_F(MatlabItemsTest, TheCodeFolderGivesPlainSourcesOnceAndCheckedDefines)
{
    simulink(kModelFile);
    for (const char* file : {"model.cpp", "model.c", "model.cpp~", "notes.txt", "rt_main.c"})
        writeBytes(data.file(std::string("code/") + file), "int x;\n");
    // A folder whose name ends in .c must not be taken for a source file.
    std::filesystem::create_directories(data.file("code/sub.c"));
    slk.collectSources();
    // The .cpp file comes before the .c files. The backup model.cpp~ and the text file are left
    // out, and model.cpp is not listed a second time for the .c at the start of its ending.
    EXPECT_EQ(slk.sources, (std::vector<std::string>{"model.cpp", "model.c", "rt_main.c"}));
    EXPECT_EQ(slk.hasSource("model.c"), 1);
    EXPECT_EQ(slk.hasSource("model.cpp~"), 0);

    EXPECT_TRUE(slk.defines().empty());
    // Words are separated by blanks and line ends, and an empty line adds nothing. The words
    // -o/tmp/x, $(rm) and A=b;c are refused one by one, each with a log line, while the other
    // three are still returned.
    writeBytes(data.file("code/defines.txt"), "MODEL=plant NUMST=2\n\nTID01EQ\n-o/tmp/x $(rm) A=b;c\n");
    GuiLogCapture log;
    EXPECT_EQ(slk.defines(), (std::vector<std::string>{"MODEL=plant", "NUMST=2", "TID01EQ"}));
    for (const char* refused : {"-o/tmp/x", "$(rm)", "A=b;c"})
        EXPECT_NE(log.text().find(refused), std::string::npos) << refused;
}

TEST_F(MatlabItemsTest, TheSolverNamesItsSourceFile)
{
    const struct {
        int solver;
        // The values outside 1 to 6 tried here, 0, 7 and -1, answer null instead of a file name.
        const char* file;
    } cases[] = {{0, nullptr}, {1, "ode5.c"}, {2, "ode4.c"}, {6, "ode14x.c"}, {7, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        slk.solver = c.solver;
        const char* file = slk.solverFile();
        EXPECT_STREQ(file ? file : nullptr, c.file) << c.solver;
    }
}

TEST_F(MatlabItemsTest, RecordsAndExchangeFilesReadBackToTheSameBytes)
{
    // Fields are given values other than their defaults, since a field lost on the way would
    // otherwise read back equal by chance.
    functionFile("function y = f(x)\n");
    mfunc.matlabOnly = 1;
    mfunc.setCode3("return y vector\nx matrix\n");
    mfunc.parseInterface(false);
    simulink(kModelFile);
    slk.solver = SFilRep::kOde2;
    slk.setCode2("u = 1;\n");
    const struct {
        DModRep* item;
        std::function<DModRep*()> fresh;
        const char* head;
    } cases[] = {
        {&mfunc, [] { return new MFilRep(0, 0, ""); }, "46\t490\n"},
        {&slk, [] { return new SFilRep(0, 0, ""); }, "105\t490\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        const std::string record = recordOf(*c.item);
        std::unique_ptr<DModRep> loaded(c.fresh());
        ASSERT_TRUE(read(*loaded, record, kFormatVersion));
        loaded->resetModified();
        EXPECT_EQ(recordOf(*loaded), record);

        // A bare name goes to the shared folder, and the component adds its own ending, mtl or
        // slk. The file is one head line followed by the same bytes as the record.
        ASSERT_EQ(c.item->exportFile("x"), 1);
        const std::string path = data.file(std::string("shared/x.") + (c.item == &mfunc ? "mtl" : "slk"));
        EXPECT_EQ(fileBytes(path), c.head + record);
        std::unique_ptr<DModRep> imported(c.fresh());
        ASSERT_EQ(imported->importFile("x"), 1);
        // An import gives the item an id of its own. It is set back to the original's so that the
        // comparison covers the rest of the record.
        EXPECT_NE(imported->id, c.item->id);
        imported->id = c.item->id;
        EXPECT_EQ(recordOf(*imported), record);
    }
    // Both files named x still exist, and the import picks the one with its own ending. The
    // parameters and the model name are looked at here as fields, which equal bytes alone would
    // not prove to be filled in.
    MFilRep back(0, 0, "");
    ASSERT_EQ(back.importFile("x"), 1);
    EXPECT_EQ(names(back.outputs), (std::vector<std::string>{"y:vector"}));
    EXPECT_EQ(back.matlabOnly, 1);
    SFilRep again(0, 0, "");
    ASSERT_EQ(again.importFile("x"), 1);
    EXPECT_STREQ(again.modelName, "plant");
    EXPECT_EQ(again.solver, SFilRep::kOde2);
}

TEST_F(MatlabItemsTest, AnImportOfTheOtherKindAnswers0AndChangesNothing)
{
    simulink(kModelFile);
    const std::string dir = data.path() + "/";
    ASSERT_EQ(mfunc.exportFile((dir + "m").c_str()), 1);
    ASSERT_EQ(slk.exportFile((dir + "s").c_str()), 1);
    // Gives each file the ending of the other kind, so that the import finds a file and has to
    // refuse it by its content.
    std::filesystem::copy_file(dir + "m.mtl", dir + "m.slk");
    std::filesystem::copy_file(dir + "s.slk", dir + "s.mtl");
    std::string studio = fileBytes(dir + "s.slk");
    // The file starts with 105, the number in the head of a Simulink file. With 106 in its place
    // the rest is still a complete record, and yet it must be refused.
    studio.replace(0, 3, "106");
    writeBytes(dir + "g.slk", studio);

    MFilRep target(0, 0, "");
    SFilRep other(0, 0, "");
    const std::string targetRecord = recordOf(target);
    const std::string otherRecord = recordOf(other);
    GuiLogCapture log;
    EXPECT_EQ(target.importFile((dir + "s").c_str()), 0);
    EXPECT_EQ(other.importFile((dir + "m").c_str()), 0);
    EXPECT_EQ(other.importFile((dir + "g").c_str()), 0);
    // The records were taken before the imports, so equal bytes mean that a refused import left no
    // field half filled.
    EXPECT_EQ(recordOf(target), targetRecord);
    EXPECT_EQ(recordOf(other), otherRecord);
}

TEST_F(MatlabItemsTest, AnMFileCutInItsLastTwoLinesIsRefusedWithItsLine)
{
    functionFile("function y = f(x)\n");
    ASSERT_EQ(mfunc.exportFile("cut"), 1);
    const std::string path = data.file("shared/cut.mtl");
    const std::string good = fileBytes(path);
    // The last two lines: the M-file path and the function name's token.
    const size_t nameLine = good.rfind('\n', good.size() - 2) + 1;
    // The search starts two characters back in order to step over the line end just before the
    // start of the last line. Starting one later would find that line end again and give nameLine
    // itself.
    const size_t pathLine = good.rfind('\n', nameLine - 2) + 1;
    ASSERT_EQ(good.substr(pathLine, nameLine - pathLine), data.file("f.m") + "\n");
    // The file ends with a line end, so the number of line ends is also the number of the last
    // line, counted from 1.
    const std::string last = std::to_string(std::count(good.begin(), good.end(), '\n'));
    const std::string before = std::to_string(std::stol(last) - 1);
    struct Case {
        std::string bytes;
        std::string logged;
    };
    // The first row ends where the path should start. In the second the first 5 characters of the
    // path are read as a path, so the missing name is reported on that same line. The third has
    // the whole path and no name, and the fourth lacks nothing but the final line end and is
    // refused all the same.
    const Case cases[] = {
        {good.substr(0, pathLine), path + ":" + before + ": cannot read the M-file path of an M-file"},
        {good.substr(0, pathLine + 5), path + ":" + before + ": cannot read the function name of an M-file"},
        {good.substr(0, nameLine), path + ":" + last + ": cannot read the function name of an M-file"},
        {good.substr(0, good.size() - 1), path + ":" + last + ": cannot read the line end of the file's last line"},
    };
    MFilRep target(0, 0, "");
    const std::string record = recordOf(target);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        writeBytes(path, c.bytes);
        GuiLogCapture log;
        EXPECT_EQ(target.importFile("cut"), 0);
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
        EXPECT_EQ(recordOf(target), record);
        // The import must leave the damaged file as it found it.
        EXPECT_EQ(fileBytes(path), c.bytes);
    }
}

TEST_F(MatlabItemsTest, OldRecordsReadTheFieldsOfTheirVersion)
{
    const struct {
        int version;
        int matlabOnly;
        bool withFile;
    } mcases[] = {{180, 0, false}, {181, 1, true}, {182, 1, true}, {kFormatVersion, 1, true}};
    for (const auto& c : mcases) {
        SCOPED_TRACE(c.version);
        std::string bytes = text({.version = c.version, .name = "Fact"});
        // Fields are added to the bytes from the version that introduced them. At 180 there are
        // none, and the loaded item keeps matlabOnly 0 and an empty path.
        if (c.version >= kVersionMFileFields)
            bytes += "1\n" + token("/opt/m/fact.m");
        if (c.version >= kVersionMFileFuncName)
            bytes += token("ignored");
        MFilRep loaded(0, 0, "");
        ASSERT_TRUE(read(loaded, bytes, c.version));
        EXPECT_EQ(loaded.matlabOnly, c.matlabOnly);
        EXPECT_STREQ(loaded.mfile, c.withFile ? "/opt/m/fact.m" : "");
        // The function name in the record is read past but not taken over, so "ignored" must not
        // appear here.
        EXPECT_STREQ(loaded.funcName, "");
    }

    const struct {
        int version;
        int written;  // -1: no solver line
        // Before 188 there is no solver line and kOde4 is assumed. From 188 to 255 the stored
        // number is one lower than today's, so 0 loads as kOde5 and 1 as kOde4. From 256 on it is
        // taken as it stands: 1 is kOde5 and 0 is kNoSolver.
        int loaded;
    } scases[] = {{187, -1, SFilRep::kOde4}, {188, 0, SFilRep::kOde5}, {255, 1, SFilRep::kOde4},
                  {256, 1, SFilRep::kOde5}, {kFormatVersion, 0, SFilRep::kNoSolver}};
    for (const auto& c : scases) {
        SCOPED_TRACE(c.version);
        std::string bytes = text({.version = c.version, .name = "Plant", .component = true}) + token("/m/plant.mdl") +
                            token("/m/code");
        if (c.written >= 0)
            bytes += std::to_string(c.written) + "\n";
        SFilRep loaded(0, 0, "");
        ASSERT_TRUE(read(loaded, bytes, c.version));
        EXPECT_EQ(loaded.solver, c.loaded);
        EXPECT_STREQ(loaded.modelFile, "/m/plant.mdl");
        EXPECT_STREQ(loaded.codeDir, "/m/code");
    }
}

TEST_F(MatlabItemsTest, LongPathsAndNamesAreCutToTheirFieldsWithALogLine)
{
    GuiLogCapture log;
    // 301 characters, longer than the fields, which keep 255 for the two files and 179 for the
    // code folder.
    const std::string longPath = "/" + std::string(300, 'p');
    mfunc.setMFile(longPath.c_str());
    slk.setModelFile(longPath.c_str());
    slk.setCodeDir(longPath.c_str());
    EXPECT_EQ(std::string(mfunc.mfile).size(), 255u);
    EXPECT_EQ(std::string(slk.modelFile).size(), 255u);
    EXPECT_EQ(std::string(slk.codeDir).size(), 179u);

    const std::string longName(120, 'n');
    simulink("Model {\n  Name \"" + longName + "\"\n  GraphicalInterface {\n  NumRootInports 1\n  Inport {\n  Name \"" +
             longName + "\"\n  }\n  NumRootOutports 0\n  }\n}\n");
    // The model name, the port names and the parameter types are cut to 79 characters. The rest of
    // the text is still read after a cut, as the single inport shows.
    EXPECT_EQ(std::string(slk.modelName), longName.substr(0, 79));
    ASSERT_EQ(slk.inports.nbElem(), 1);
    EXPECT_EQ(std::string(slk.inports[0]->name), longName.substr(0, 79));
    // Both the name and the type are too long. The type is cut and kept although it is no known
    // type.
    function("function y = f(x)\n").setCode3(("return " + longName + " " + longName + "\n").c_str());
    mfunc.parseInterface(false);
    ASSERT_EQ(mfunc.outputs.nbElem(), 1);
    EXPECT_EQ(std::string(mfunc.outputs[0]->kind).size(), 79u);
    EXPECT_NE(log.text().find("was cut to 79 characters"), std::string::npos);
    EXPECT_NE(log.text().find("was cut to 179 characters"), std::string::npos);
}

TEST_F(MatlabItemsTest, TheBoxesShowTheNameBesideTheirBitmap)
{
    // The bitmaps are copied into the Resource folder of the test's data, where the drawing is to
    // find them.
    std::filesystem::create_directories(data.file("Resource"));
    for (const char* bitmap : {"matlab.bmp", "simulink.bmp"})
        std::filesystem::copy_file(fixturePath() + "/../../resources/Data/Resource/" + bitmap,
                                   data.file(std::string("Resource/") + bitmap));
    const struct {
        DModRep* item;
        const char* shape;
        // The position is the centre of the box: 90 by 30 around (100, 100) runs from 55 to 145
        // and from 85 to 115. The round box adds 30 by 30 corners.
        std::vector<int> box;
        std::vector<int> name;
        std::vector<int> bitmap;
    } cases[] = {
        {&mfunc, "rectangle", {55, 85, 145, 115}, {80, 91}, {59, 92}},
        {&slk, "roundRect", {55, 85, 145, 115, 30, 30}, {80, 93}, {59, 93}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        c.item->x = 100;
        c.item->y = 100;
        // Disabled so that the name is struck out; the box, the name and the bitmap are still
        // drawn once each.
        c.item->disabled = 1;
        CanvasRecorder canvas;
        c.item->draw(&canvas, 1);
        const auto boxes = canvas.callsOf(c.shape);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].args, c.box);
        EXPECT_EQ(boxes[0].state.brushColor, 0xFFFFFF);
        const auto texts = canvas.callsOf("textOut");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.item->name);
        EXPECT_EQ(texts[0].args, c.name);
        EXPECT_EQ(texts[0].state.fontStyle, FontStrikeOut);
        const auto bitmaps = canvas.callsOf("drawBitmap");
        ASSERT_EQ(bitmaps.size(), 1u);
        EXPECT_EQ(bitmaps[0].args, c.bitmap);
    }
}

// A model holding an M-file function and a Simulink component, each valid, in folder.
static ModelRep* matlabModel(const char* name, const TempDir& folder)
{
    writeBytes(folder.file("f.m"), "function y = f(x)\ny = x;\n");
    writeBytes(folder.file("plant.mdl"), kModelFile);
    std::filesystem::create_directories(folder.file("code"));
    // The caller takes over the model: one test holds it in a unique_ptr, the other adds it to the
    // database.
    auto* model = new ModelRep(name);
    auto* mfile = static_cast<MFilRep*>(model->newItem(MFilRep::kType, 100, 100, nullptr));
    mfile->setMFile(folder.file("f.m").c_str());
    auto* simulink = static_cast<SFilRep*>(model->newItem(SFilRep::kType, 200, 100, nullptr));
    simulink->setModelFile(folder.file("plant.mdl").c_str());
    simulink->setCodeDir(folder.file("code").c_str());
    // Comes after the edits above, so that the model starts out unmodified.
    model->resetModified();
    return model;
}

TEST_F(ModelTest, AModelKeepsItsMatlabItemsThroughSaveAndLoad)
{
    // Declared before the models and so destroyed after them: the M-file and the model file must
    // still exist while the loaded items are read and checked.
    TempDir folder;
    std::unique_ptr<ModelRep> model(matlabModel("Plant", folder));
    ASSERT_EQ(model->countItems(MFilRep::kType) + model->countItems(SFilRep::kType), 2);
    const std::string bytes = written([&](FILE* file) { model->save(file); });
    ModelRep loaded("");
    FileOf file(bytes);
    ASSERT_EQ(loaded.load(file, kFormatVersion), 1);
    loaded.resetModified();
    // Equal bytes after a second save show that nothing was lost or changed by loading.
    EXPECT_EQ(written([&](FILE* out) { loaded.save(out); }), bytes);
    auto* simulink = static_cast<SFilRep*>(loaded.find(SFilRep::kType, "Slk"));
    ASSERT_NE(simulink, nullptr);
    EXPECT_STREQ(simulink->modelName, "plant");
    auto* mfile = static_cast<MFilRep*>(loaded.find(MFilRep::kType, "Mlb"));
    ASSERT_NE(mfile, nullptr);
    // A record's function name is not taken over on reading, so f has to come from the M-file
    // itself.
    EXPECT_STREQ(mfile->funcName, "f");
    // The loaded item must belong to the model that loaded it, not to the one that was saved.
    EXPECT_EQ(mfile->ownerModel, &loaded);

    loaded.delItem(mfile);
    EXPECT_EQ(loaded.countItems(MFilRep::kType), 0);
}

TEST_F(ModelTest, MatlabItemsNeedOneSimulinkModelAndTheMatlabVariable)
{
    TempDir folder;
    Database& db = database();
    auto* model = matlabModel("Plant", folder);
    db.models.addModel(model);
    {
        // A null value stands for an undefined variable. Both items are valid, so the variable is
        // the one thing the check can report.
        EnvironmentValue matlab("MATLAB", nullptr);
        EXPECT_STREQ(db.models.checkRequired(), "Define MATLAB environment variable!");
        EnvironmentValue set("MATLAB", "/opt/MATLAB/R2021a");
        EXPECT_EQ(db.models.checkRequired(), nullptr);
    }
    // The second component is complete and valid, so the message comes from there being two and
    // not from an error in either.
    auto* second = static_cast<SFilRep*>(model->newItem(SFilRep::kType, 300, 100, nullptr));
    second->setModelFile(folder.file("plant.mdl").c_str());
    second->setCodeDir(folder.file("code").c_str());
    second->collectSources();
    EXPECT_STREQ(db.models.checkRequired(), "Only one Simulink Model can be active!\nCannot continue.");
    // Disabled components do not count towards the limit of one.
    second->disabled = 1;
    EnvironmentValue set("MATLAB", "/opt/MATLAB/R2021a");
    EXPECT_EQ(db.models.checkRequired(), nullptr);

    auto* broken = static_cast<MFilRep*>(model->newItem(MFilRep::kType, 400, 100, nullptr));
    // The name is read from the item because Mlb is already taken in this model. The variable set
    // above is still in force, so the message can come from the missing M-file.
    EXPECT_STREQ(db.models.checkRequired(), (std::string("Specify an M-file for\nMatlab function: ") + broken->name).c_str());
}
