/*
 * Handles viewers that are Qt projects with their own makefiles. A pass number drives generate:
 * the build pass writes shell lines that enter the build folder and run make there, and passes
 * without special treatment go to the base class. The Ostravel viewer also writes two small glue
 * files that include the database's generated code, and it can rewrite its project file to match
 * the database. Debug or release, the runtime folder and the database name are read from the
 * database's options at the moment of use, so a change there takes effect at the next generation.
 * Records grew over time, and load reads each later field only from versions that have it.
 */
#include "viewers/ViewerQt.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <string>

#include "codegen/GenShapes.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/SaveFile.h"
#include "core/ShellWords.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "viewers/ViewerFields.h"

namespace {

constexpr int kGlueSourcePass = 39;
constexpr int kGlueHeaderPass = 45;

const char* guard(const char* define, const char* comment)
{
    // The define counts twice towards the 100 bytes. The longer text made here, for _VJQT, takes
    // 14 + 45 + 7 = 66 characters, so a longer define or comment has to be checked against the
    // size.
    char* text = strGetNew(100);
    std::snprintf(text, 100, "#ifndef %s\n#define %s  // %s\n#endif\n", define, define, comment);
    return text;
}

// "cd '<folder>'" and the project's make, its outputs in the runtime folder.
void writeProjectBuild(FILE* file, const char* folder)
{
    const DbOptions& options = database().options;
    const std::string runtime = options.simPath;
    // The makefile is named without a folder, so make depends on the cd before it. Standard output
    // goes to io1.err and the errors to io2.err.
    std::fprintf(file, "cd %s\nmake -f %s 1> %s 2> %s\n", shellQuoted(folder).c_str(),
                 options.debug ? "Makefile.Debug" : "Makefile.Release", shellQuoted(runtime + "/io1.err").c_str(),
                 shellQuoted(runtime + "/io2.err").c_str());
}

// The name is started as "./name" from the debug or release folder: a '/' would point to another
// folder, and a line break would split the script line. The cast matters because iscntrl is
// undefined for negative char values.
bool exeNameUnsafe(const char* name)
{
    if (*name == '-' || std::strchr(name, '/'))
        return true;
    for (const char* c = name; *c; ++c)
        if (std::iscntrl(static_cast<unsigned char>(*c)))
            return true;
    return false;
}

// The database's name: the options', else the preferences'.
std::string databaseName()
{
    const char* name = database().options.simName;
    return *name ? name : programPreferences().databaseName;
}

// The glue file of the viewer folder holding the lines; a failure goes to the log.
void writeGlue(const char* below, const std::string& lines)
{
    // The argument is appended as it is, so it must begin with '/'. The commit is tried only when
    // there is a file, and one log line serves both failures, with the path standing in when there
    // is no error text.
    const std::string path = std::string(getViewerDir()) + below;
    SaveFile glue(path);
    if (glue.open())
        std::fputs(lines.c_str(), glue.file());
    if (!glue.file() || !glue.commit())
        guiLogPrintf("Cannot write %s\n", glue.errorText().empty() ? path.c_str() : glue.errorText().c_str());
}

std::string includeLine(const std::string& path)
{
    return std::string("#include \"") + cLiteral(path.c_str()) + "\"\n";
}

// The line starts with the word after blanks and tabs only.
bool leadsWith(const std::string& line, const char* word)
{
    // A line of blanks only has no start and never matches.
    const size_t start = line.find_first_not_of(" \t");
    return start != std::string::npos && line.compare(start, std::strlen(word), word) == 0;
}

// A project value as qmake reads it whole: quoted where blanks would make it a list.
std::string qmakeValue(const std::string& value)
{
    return value.find_first_of(" \t") == std::string::npos ? value : "\"" + value + "\"";
}

} // namespace

// For "build-Demo-Desktop-Release" the dashes are at 5 and 10, so the length is 10 - 5 - 1 = 4 and
// the name is "Demo". "build-Demo" has no second dash, and the rest of the text, again 4
// characters, is taken. The result may be a literal, so callers must neither change nor free it.
const char* proposedExeName(const char* folder)
{
    const char* first = std::strchr(folder, '-');
    if (!first)
        return "";
    const char* second = std::strchr(first + 1, '-');
    const size_t length = second ? static_cast<size_t>(second - first - 1) : std::strlen(first + 1);
    // One byte more than the length, because memcpy brings no terminator along.
    char* name = strGetNew(static_cast<int>(length + 1));
    std::memcpy(name, first + 1, length);
    name[length] = '\0';
    return name;
}

VwrQt::VwrQt(ViewerRep* holder) : Viewer(kQtViewer, holder)
{
    std::snprintf(buildDir, sizeof buildDir, "%s/Runtime/Qt/", getInstallDir());
}

void VwrQt::save(FILE* file)
{
    Viewer::save(file);
    saveString(file, buildDir);
    saveString(file, exeName);
    saveNumbers(file, openGl);
}

int VwrQt::load(FILE* file, int version)
{
    if (!Viewer::load(file, version))
        return 0;
    if (!loadViewerPath(file, buildDir, "build folder"))
        return readFailure(file, "the build folder of a Qt viewer");
    // A record from before this field leaves exeName as it was, which is empty in a new viewer,
    // and check() then asks for a name.
    if (version >= kVersionQtExeName && !loadViewerToken(file, exeName, sizeof exeName, "executable name", true))
        return readFailure(file, "the executable of a Qt viewer");
    if (version >= kVersionQtOpenGl && loadNumbers(file, openGl) != 1)
        return readFailure(file, "the OpenGL flag of a Qt viewer");
    return 1;
}

void VwrQt::generate(FILE* file, int pass)
{
    if (pass == kViewerBuildPass) {
        writeProjectBuild(file, buildDir);
    } else if (pass == kViewerLaunchPass) {
        // The program lies one folder below the build folder, hence the second cd. "./" makes the
        // shell take the file there instead of searching PATH, and "&" lets the script go on while
        // the viewer runs.
        std::fprintf(file, "cd %s\ncd %s\n%s &\n", shellQuoted(buildDir).c_str(),
                     database().options.debug ? "debug" : "release",
                     shellQuoted(std::string("./") + exeName).c_str());
    } else {
        Viewer::generate(file, pass);
    }
}

const char* VwrQt::check()
{
    // The tests run from the folder to the name, and only the first failure is returned.
    if (!*buildDir || !dirExists(buildDir))
        return "Build Directory not found for Viewer Qt";
    if (!*exeName)
        return "No Qt executable name";
    if (exeNameUnsafe(exeName))
        return strAdd3("The Qt executable name <", exeName, "> may not hold '/' or control characters nor begin with '-'");
    return Viewer::check();
}

const char* VwrQt::defineText()
{
    return guard("_VQT", "Viewer Qt");
}

VwrOstravel::VwrOstravel(ViewerRep* holder) : Viewer(kOstravelViewer, holder)
{
    std::snprintf(buildDir, sizeof buildDir, "%s/build-Ostravel-osg-Desktop_vc90-Release", getViewerDir());
    // The project file serves as the viewer's source; updateProject() rewrites the file named
    // here.
    std::snprintf(sourceFile, sizeof sourceFile, "%s/Gui/Ostravel-osg.pro", getViewerDir());
}

void VwrOstravel::save(FILE* file)
{
    Viewer::save(file);
    saveString(file, buildDir);
    saveNumbers(file, includeHmi);
}

int VwrOstravel::load(FILE* file, int version)
{
    if (!Viewer::load(file, version))
        return 0;
    if (!loadViewerPath(file, buildDir, "build folder"))
        return readFailure(file, "the build folder of an Ostravel viewer");
    // Older records carry one more text at this place. It is read and thrown away so that the next
    // read starts at the right token.
    if (version < kVersionOstravelDroppedText) {
        const char* dropped = loadString(file);
        // An empty text is valid by itself; only together with the end of the file does it mean a
        // record cut short.
        if (!*dropped && std::feof(file))
            return readFailure(file, "the old text of an Ostravel viewer");
    }
    if (version >= kVersionOstravelHmi && loadNumbers(file, includeHmi) != 1)
        return readFailure(file, "the HMI flag of an Ostravel viewer");
    return 1;
}

void VwrOstravel::generate(FILE* file, int pass)
{
    if (pass == kViewerBuildPass) {
        writeProjectBuild(file, buildDir);
        return;
    }
    // The glue files are written beside the stream passed in, and the base still gets its turn for
    // the same pass. With the name "demo", pass 39 includes Gen/demo_intf.cpp and then
    // Gen/demo_code.cpp, so the name has to match the one the generated files carry.
    const std::string generated = std::string(getViewerDir()) + "/Gen/" + databaseName();
    if (pass == kGlueHeaderPass)
        writeGlue("/Include/db_config.h", includeLine(generated + ".h"));
    else if (pass == kGlueSourcePass)
        writeGlue("/Src/db_config.cpp", includeLine(generated + "_intf.cpp") + includeLine(generated + "_code.cpp"));
    Viewer::generate(file, pass);
}

const char* VwrOstravel::check()
{
    if (!*buildDir || !dirExists(buildDir))
        return "Build Directory not found for Ostravel";
    return Viewer::check();
}

const char* VwrOstravel::defineText()
{
    return guard("_VJQT", "Viewer Brindlex deprecated");
}

int VwrOstravel::updateProject()
{
    // Binary mode keeps a '\r' as part of the line, so untouched lines keep their line endings.
    std::ifstream project(sourceFile, std::ios::binary);
    if (!project)
        return 0;
    const DbOptions& options = database().options;
    std::string runtime = options.simPath;
    // Project files take forward slashes, so "C:\sim" is written as "C:/sim".
    for (char& c : runtime)
        if (c == '\\')
            c = '/';
    SaveFile rewritten(sourceFile);
    if (!rewritten.open())
        return 0;
    std::string line;
    while (std::getline(project, line)) {
        // getline reaches the end of the file only on a last line without a line break; that line
        // is then copied without adding one.
        const bool ended = !project.eof();
        if (leadsWith(line, "DESTDIR"))
            std::fprintf(rewritten.file(), "DESTDIR = %s\n", qmakeValue(runtime).c_str());
        else if (leadsWith(line, "TARGET"))
            std::fprintf(rewritten.file(), "TARGET = %s\n", options.simName);
        else
            std::fprintf(rewritten.file(), "%s%s", line.c_str(), ended ? "\n" : "");
    }
    // A read error ends the loop just as the end of the file does. Without the bad() test a
    // shortened project would replace the whole one.
    return !project.bad() && rewritten.commit() ? 1 : 0;
}
