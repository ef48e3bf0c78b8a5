#include "launch/SimMakefile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "codegen/PluginGen.h"
#include "core/Environment.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/SaveFile.h"
#include "core/ShellWords.h"
#include "database/Database.h"
#include "database/FolderPath.h"
#include "model/entities/GlStRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/MFilRep.h"
#include "model/entities/SFilRep.h"
#include "model/scenario/ScnRep.h"
#include "plugins/BaseSprites.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr size_t kItemSize = 512;
constexpr int kCleanPass = 78;
constexpr int kObjectPass = 79;
constexpr int kRulePass = 80;
// Where a Simulink solver's source lies in the MATLAB installation.
constexpr const char* kMatlabSources = "$(MATLAB)/rtw/c/src/";

// The system libraries the engine's libraries need.
const std::vector<std::string> kDefaultLibraries = {"pthread", "rt"};

std::string escaped(const std::string& text, bool defined)
{
    std::string out;
    for (char c : shellQuoted(text)) {
        if (c == '$')
            out += "$$";
        else if (c == '#' && defined)
            out += "\\#";
        else
            out += c;
    }
    return out;
}

bool isRelative(const char* path)
{
    return path[0] != '/';
}

bool namesFile(const std::string& library)
{
    return library.find('/') != std::string::npos || library.ends_with(".a") || library.ends_with(".so");
}

// A library a component, data model or map-drawing slot names, in g++ form: a file as it is,
// else the name without its Windows ".lib" for -l, with "D" after it for a debug build unless
// it has another extension.
std::string unitLibrary(const std::string& library, bool debug = false)
{
    if (namesFile(library))
        return library;
    std::string base = library;
    const bool windows = base.size() > 4 && strcasecmp(base.c_str() + base.size() - 4, ".lib") == 0;
    if (windows)
        base.resize(base.size() - 4);
    const bool plain = windows || base.find('.') == std::string::npos;
    return "-l" + base + (debug && plain ? "D" : "");
}

// The engine's libraries, staged in one build: a unit that names one links it in any build.
bool isEngineLibrary(const std::string& word)
{
    return word == "-lbrindlex" || word == "-lbrindlex_mil" || word == "-lbrindlex_sim";
}

// The folders of the library headers the components and data models name, inside the include
// folder of the models.
std::vector<std::string> unitFolders(const std::vector<std::string>& headers)
{
    std::vector<std::string> folders;
    for (const std::string& header : headers) {
        const size_t slash = header.find_last_of('/');
        if (slash == std::string::npos || slash == 0)
            continue;
        const std::string folder = header.substr(0, slash);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    return folders;
}

// Whether a scenario's terrain has an ArcInfo layer read from a shapefile.
bool readsShapefiles(const Database& db)
{
    for (const ScnRep* scenario : db.scenarios)
        if (scenario->terrain && isExtension(scenario->terrain->arcInfo.file.c_str(), ".shp"))
            return true;
    return false;
}

// The features of the database the makefile asks about. Their owners answer here; those not
// built yet answer no.
struct Features {
    explicit Features(Database& db)
        : mysql(db.sqlDbs.countActive() > 0), unitLibraries(db.models.getAllUnits(35)),
          unitFolders(::unitFolders(db.models.getAllUnits(36))), mfiles(db.models.countOf(MFilRep::kType) > 0),
          matlab(db.models.matlab), simulink(dynamic_cast<SFilRep*>(db.models.firstSimulink())),
          shapefiles(readsShapefiles(db)), stanag(db.networks.stanag.defs.defs.nbElem() > 0), hmi(db.hmiReady()),
          features(db.featuresNeeded())
    {
        const std::unique_ptr<GfxObjList> items = db.models.getAll(GlStRep::kType);
        for (BaseObj* item : *items)
            if (auto* component = dynamic_cast<GlStRep*>(item))
                glStudios.push_back(component);
    }

    bool mysql;
    // Of the components and data models: their libraries and their headers' folders.
    std::vector<std::string> unitLibraries;
    std::vector<std::string> unitFolders;
    // The M-file functions with the MATLAB settings, and the one Simulink component built.
    bool mfiles;
    const MatlabSettings& matlab;
    SFilRep* simulink;
    // The GL Studio components with their generated applications.
    std::vector<GlStRep*> glStudios;
    // An ArcInfo layer read from a shapefile: the engine's shapefile reader and shapelib.
    bool shapefiles;
    // The STANAG 4586 interface, a Qt object of the database header: Qt's Core and Network and
    // the header's moc source.
    bool stanag;
    bool hmi;  // the HMI window is generated: GLUT and OpenGL are linked
    bool features;
};

// The Qt modules of the STANAG 4586 interface, for pkg-config.
constexpr const char* kQtModules = "Qt6Core Qt6Network";

// The simulation's program or library in the simulation folder, or the COM library
// "libqxCOM.so", built in the COM folder with its two project files.
enum class MakeKind { Simulation, Com };

class SimMakefile {
public:
    SimMakefile(Database& db, const char* name, MakeKind kind)
        : db_(db), options_(db.options), prefs_(programPreferences()), features_(db), name_(name), kind_(kind)
    {
        dspname_ = *options_.simName ? options_.simName : prefs_.databaseName;
        cfg_ = options_.debug ? "Debug" : "Release";
        if (kind_ == MakeKind::Com) {
            intDir_ = cfg_;
            target_ = "libqxCOM.so";
            return;
        }
        intDir_ = std::string(options_.simPath) + "/" + cfg_;
        target_ = std::string(options_.simPath) + "/" + dspname_ + (isLibrary() ? ".so" : "");
    }

    void write(FILE* file)
    {
        file_ = file;
        viewerUnits_ = db_.viewers.buildUnits();
        gatherSources();
        head();
        clean();
        outputFolder();
        compilerLine();
        linkerLine();
        objectList();
        targetRule();
        sourceRules();
        db_.viewers.generate(file_, kRulePass);
    }

private:
    struct Source {
        std::string path;    // as the compiler sees it, from the simulation folder
        std::string object;  // the object's name without ".o"
        std::string root = "";  // a folder of make's variables before the path, written as it is
        std::string head() const { return root + rulePath(path); }
        std::string word() const { return (root.empty() ? "" : "'" + root + "'") + recipeWord(path); }
    };

    bool isLibrary() const { return options_.out == DbOptions::kDll || kind_ == MakeKind::Com; }

    void put(const std::string& text) { std::fputs(text.c_str(), file_); }

    std::string objectPath(const std::string& object) const { return intDir_ + "/" + object + ".o"; }

    // The COM project's files, the generated pair, then the extra sources.
    void gatherSources()
    {
        if (kind_ == MakeKind::Com)
            for (const char* file : {"qxCOM.cpp", "qxRTC.cpp"})
                sources_.push_back({file, objName(file)});
        const char* gen = prefs_.generationPath;
        const std::string genDir = isRelative(gen) ? std::string("../") + gen : gen;
        for (const char* suffix : {"_code", "_intf"})
            sources_.push_back({genDir + "/" + name_ + suffix + ".cpp", name_ + suffix});
        if (features_.stanag) {
            mocInput_ = genDir + "/" + name_ + ".h";
            mocOutput_ = intDir_ + "/moc_" + name_ + ".cpp";
            sources_.push_back({mocOutput_, objName(fileOfPath(mocOutput_.c_str()))});
        }
        std::vector<std::string> extra = optionItems(options_.compInc);
        std::vector<std::string> list;
        appendList(list, extra, false);
        for (const std::string& item : list) {
            const std::string file = fileOfPath(item.c_str());
            std::string path;
            if (isRelative(options_.simPath))
                path = std::string("../") + options_.simPath + "/" + file;
            else if (hasDir(item.c_str()))
                path = item;
            else
                path = std::string(options_.simPath) + "/" + item;
            // A file a viewer compiles is built once, by the viewer's rules.
            if (!viewerBuilds(objName(file)))
                sources_.push_back({path, objName(file)});
        }
        if (SFilRep* simulink = features_.simulink) {
            for (const std::string& file : simulink->sources)
                sources_.push_back({std::string(simulink->codeDir) + "/" + file, freeObject(file)});
            if (const char* solver = simulink->solverFile())
                sources_.push_back({solver, objName(solver), kMatlabSources});
        }
        for (GlStRep* component : features_.glStudios) {
            const std::string folder = std::string(component->sourceDir) + "/";
            sources_.push_back({component->appSource(), freeObject(std::string(component->appName) + "App.cpp")});
            for (const GLComponent* sub : component->subComponents) {
                const std::string file = std::string(baseName(sub->file)) + ".cpp";
                sources_.push_back({folder + file, freeObject(file)});
            }
        }
    }

    bool viewerBuilds(const std::string& object) const
    {
        return std::any_of(viewerUnits_.begin(), viewerUnits_.end(), [&](const ViewerUnit& unit) { return unit.object == object; });
    }

    // The object of a file, "<name>_<extension>" when another source already builds "<name>"
    // (the coder writes "model.cpp" and "model.c" side by side).
    std::string freeObject(const std::string& file) const
    {
        const std::string object = objName(file);
        const auto taken = [this](const std::string& name) {
            return std::any_of(sources_.begin(), sources_.end(), [&](const Source& s) { return s.object == name; });
        };
        if (!taken(object) || object.size() >= file.size())
            return object;
        return object + "_" + file.substr(object.size() + 1);
    }

    // The MATLAB include folders of the M-file functions and of the Simulink component, and the
    // Simulink component's defines, each a checked name.
    void matlabOptions()
    {
        if (features_.mfiles || features_.simulink)
            put("'-I$(MATLAB)/extern/include' ");
        if (features_.mfiles && !features_.matlab.mfileDir.empty())
            put(definedWord("-I" + features_.matlab.mfileDir) + " ");
        SFilRep* simulink = features_.simulink;
        if (!simulink)
            return;
        put("'-I$(MATLAB)/simulink/include' ");
        put(definedWord(std::string("-I") + simulink->codeDir) + " ");
        put("'-I$(MATLAB)/rtw/c/src' '-I$(MATLAB)/rtw/c/src/ext_mode/common' ");
        for (const std::string& define : simulink->defines())
            put(definedWord("-D" + define) + " ");
    }

    // The GL Studio folders, each component's source folder and its stand-alone define.
    void glStudioOptions()
    {
        if (features_.glStudios.empty())
            return;
        put("'-I$(GLSTUDIO)/plugins/include' '-I$(GLSTUDIO)/include' ");
        for (GlStRep* component : features_.glStudios)
            put(definedWord(std::string("-I") + component->sourceDir) + " ");
        for (GlStRep* component : features_.glStudios)
            put(definedWord(std::string("-DGLSGEN_") + component->appName + "Class_STANDALONE") + " ");
    }

    // The MATLAB runtime and the library of the M-file functions, found in their folder.
    void matlabLibraries()
    {
        if (!features_.mfiles)
            return;
        if (features_.matlab.name[0])
            put("-lmwmclmcrrt " + definedWord(std::string("-l") + features_.matlab.name) + " ");
        if (!features_.matlab.mfileDir.empty())
            put(definedWord("-L" + features_.matlab.mfileDir) + " ");
        put("'-L$(MATLAB)/runtime/glnxa64' ");
    }

    void head()
    {
        put("# Brindlex generated makefile, based on " + commentText(dspname_) + "\n");
        put("CFG=" + cfg_ + "\n");
        put("BRINDLEX_DIR ?= " + madeLiteral(getInstallDir()) + "\n");
        put("CPP=g++\n");
        put("LINK=g++\n");
        put("INTDIR=" + definedWord(intDir_) + "\n");
        // The same folder as rules name it: the viewers' rules build their objects there.
        put("INTDIR_RULE=" + rulePath(intDir_) + "\n");
        // The MySQL client: Debian's MariaDB Connector/C unless the environment names another.
        if (features_.mysql)
            put("MYSQL_DIR ?= /usr\n");
        if (features_.stanag)
            put(std::string("MOC ?= $(shell pkg-config --variable=libexecdir Qt6Core)/moc\n"));
        put(".PHONY : ALL clean end\n");
        put("ALL : " + rulePath(target_) + "\n");
    }

    void clean()
    {
        put("\nclean :\n");
        for (const Source& source : sources_)
            put("\t-rm -f " + recipeWord(objectPath(source.object)) + "\n");
        if (!mocOutput_.empty())
            put("\t-rm -f " + recipeWord(mocOutput_) + "\n");
        db_.viewers.generate(file_, kCleanPass);
        put("\t-rm -f " + recipeWord(target_) + "\n");
    }

    void outputFolder()
    {
        put("\n" + rulePath(intDir_) + " :\n");
        put("\tmkdir -p " + recipeWord(intDir_) + "\n");
    }

    void compilerLine()
    {
        put("\nCPP_PROJ=");
        if (options_.debug)
            put("-g -O0 ");
        else
            put(options_.optimize <= 0 ? "-O0 " : options_.optimize == 1 ? "-O1 " : "-O2 ");
        if (!options_.debug && options_.glbOptimize)
            put("-flto ");
        if (isLibrary())
            put("-fPIC ");
        put("-std=gnu++17 -Wno-write-strings ");
        for (const char* dir : {"", "/include", "/feature/include", "/sprite/include"})
            put("'-I$(BRINDLEX_DIR)" + std::string(dir) + "' ");
        put(definedWord(std::string("-I") + prefs_.modelPath + "/include") + " ");
        for (const std::string& folder : features_.unitFolders)
            put(definedWord(std::string("-I") + prefs_.modelPath + "/include/" + folder) + " ");
        for (const char* dir : {"/mapping/include", "/include/engine", "/model/engine", "/src/template"})
            put("'-I$(BRINDLEX_DIR)" + std::string(dir) + "' ");
        put(definedWord(std::string("-I") + prefs_.generationPath) + " ");
        for (const std::string& dir : optionItems(options_.compPath))
            put(definedWord("-I" + trimmed(dir)) + " ");
        if (features_.mysql)
            put("'-I$(MYSQL_DIR)/include' '-I$(MYSQL_DIR)/include/mariadb' ");
        if (features_.stanag)
            put(std::string("$(shell pkg-config --cflags ") + kQtModules + ") " + (isLibrary() ? "" : "-fPIC "));
        matlabOptions();
        glStudioOptions();
        put(options_.debug ? "-D_DEBUG " : "-DNDEBUG ");
        applicationKind();
        for (const std::string& item : optionItems(options_.compOpt))
            for (const std::string& word : blankWords(item))
                put(definedWord(word[0] == '-' || word[0] == '/' ? word : "-D" + word) + " ");
        for (const char* word : db_.viewers.defineWords())
            put(std::string("-D") + word + " ");
        put("\n");
    }

    void applicationKind()
    {
        if (kind_ == MakeKind::Simulation && db_.viewers.isVegaPrime()) {
            put("-D_CONSOLE -D_WINDOWS -D_HAS_ITERATOR_DEBUGGING=0 -DVSG_GL_OPENGL_2 -D_MBCS ");
            return;
        }
        if (kind_ == MakeKind::Simulation && db_.viewers.isOSG()) {
            put("-D_CONSOLE -D_UNICODE -DUNICODE ");
            return;
        }
        if (isLibrary()) {
            put("-D_CONSOLE -D_WINDLL ");
            return;
        }
        put(db_.viewers.isWindowed() ? "-D_WINDOWS " : "-D_CONSOLE ");
        if (!options_.debug)
            put("-D_MBCS ");
        if (options_.mfc == 1)
            put("-D_AFXDLL ");
    }

    // The library of each feature and sprite plug-in the glue names ("D" after it for a debug
    // build), among the default libraries; one without a library links none.
    void appendPluginLibraries(std::vector<std::string>& libraries) const
    {
        std::vector<const AddOnDef*> entries;
        if (features_.features)
            entries = gluedPlugins(baseFeatures, options_.feaOptimize);
        if (features_.hmi)
            for (const AddOnDef* entry : gluedPlugins(baseSprites, options_.sptOptimize))
                entries.push_back(entry);
        for (const AddOnDef* entry : entries)
            if (entry->lib[0] && std::strcmp(entry->lib, "-") != 0)
                libraries.push_back(std::string(entry->lib) + (options_.debug ? "D" : ""));
    }

    // The library of each map-drawing slot that names one, when the simulation draws in an
    // OpenGL window; like the units' they come before the engine's, which they use.
    void slotLibraries()
    {
        if (!drawsInOpenGl(db_))
            return;
        for (int slot : {0, 1, 6, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 17, 19, 18, 15, 16, 14, 21, 22})
            if (db_.plugins.simFunction(slot))
                put(definedWord(unitLibrary(db_.plugins.calls[slot].libName, options_.debug)) + " ");
    }

    void linkerLine()
    {
        std::vector<std::string> extra = optionItems(options_.linkInc);
        std::vector<std::string> libraries;
        appendList(libraries, extra, false);
        std::vector<std::string> defaults = kDefaultLibraries;
        appendPluginLibraries(defaults);
        if (features_.mysql)
            defaults.push_back("mariadb");
        put("\nLINK_FLAGS=");
        for (const std::string& library : defaults)
            if (std::find(libraries.begin(), libraries.end(), library) == libraries.end())
                put(definedWord("-l" + library) + " ");
        bool ownBase = false;
        for (const std::string& library : libraries) {
            put(definedWord(namesFile(library) ? library : "-l" + library) + " ");
            ownBase = ownBase || library.find("brindlex") != std::string::npos;
        }
        // The units' libraries come before the engine's, which they use; in a debug build their
        // debug form.
        bool ownMil = false;
        for (const std::string& library : features_.unitLibraries) {
            const std::string word = unitLibrary(library);
            if (std::find(libraries.begin(), libraries.end(), library) != libraries.end() || word == "-lbrindlex")
                continue;
            put(definedWord(isEngineLibrary(word) ? word : unitLibrary(library, options_.debug)) + " ");
            ownMil = ownMil || library.find("brindlex_mil") != std::string::npos;
        }
        slotLibraries();
        // Before the engine's library, whose weak stand-in it replaces.
        if (features_.shapefiles)
            put(definedWord(std::string(getInstallDir()) + "/lib/brindlex_shp.o") + " -lshp ");
        if (!ownBase)
            put("-lbrindlex ");
        if (!ownMil)
            put("-lbrindlex_mil ");
        matlabLibraries();
        if (!features_.glStudios.empty())
            put("'-L$(GLSTUDIO)/plugins/lib' '-L$(GLSTUDIO)/lib' ");
        for (const std::string& dir : optionItems(options_.linkPath))
            put(definedWord("-L" + trimmed(dir)) + " ");
        if (features_.mysql)
            put("'-L$(MYSQL_DIR)/lib' ");
        if (features_.stanag)
            put(std::string("$(shell pkg-config --libs ") + kQtModules + ") ");
        if (features_.hmi)
            put("-lglut -lGLU -lGL ");
        put(definedWord(std::string("-L") + getInstallDir() + "/lib") + " ");
        if (isLibrary())
            put("-shared ");
        if (!options_.debug && options_.glbOptimize)
            put("-flto ");
        for (const std::string& word : blankWords(options_.linkOpt))
            put(definedWord(word) + " ");
        put("\n");
    }

    void objectList()
    {
        put("\nLINK_OBJS=");
        for (const Source& source : sources_)
            put(" \\\n\t$(INTDIR)/" + definedWord(source.object + ".o"));
        db_.viewers.generate(file_, kObjectPass);
        put("\n");
    }

    void targetRule()
    {
        put("\n" + rulePath(target_) + " :");
        for (const Source& source : sources_)
            put(" " + rulePath(objectPath(source.object)));
        for (const ViewerUnit& unit : viewerUnits_)
            put(" $(INTDIR_RULE)/" + rulePath(unit.object + ".o"));
        put(" | " + rulePath(intDir_) + "\n");
        put("\t$(LINK) $(LINK_OBJS) $(LINK_FLAGS) -o " + recipeWord(target_) + "\n");
        put("\nend :\n");
    }

    void sourceRules()
    {
        for (const Source& source : sources_) {
            put("\n" + rulePath(objectPath(source.object)) + " : " + source.head() + " | " + rulePath(intDir_) + "\n");
            put("\t$(CPP) $(CPP_PROJ) -c " + source.word() + " -o " + recipeWord(objectPath(source.object)) + "\n");
        }
        if (!mocInput_.empty()) {
            put("\n" + rulePath(mocOutput_) + " : " + rulePath(mocInput_) + " | " + rulePath(intDir_) + "\n");
            put("\t$(MOC) " + recipeWord(mocInput_) + " -o " + recipeWord(mocOutput_) + "\n");
        }
    }

    // A value for make alone, taken from our own installation folder.
    static std::string madeLiteral(const std::string& text)
    {
        std::string out;
        for (char c : text)
            if (c == '$')
                out += "$$";
            else if (c == '#')
                out += "\\#";
            else if (c != '\n' && c != '\r')
                out += c;
        return out;
    }

    static std::string trimmed(const std::string& text)
    {
        size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos)
            return {};
        return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }

    // The name on a comment line: no line break and no continuation.
    static std::string commentText(const std::string& text)
    {
        std::string line;
        for (const std::string& word : blankWords(text))
            line += (line.empty() ? "" : " ") + word;
        while (!line.empty() && line.back() == '\\')
            line.pop_back();
        return line;
    }

    Database& db_;
    const DbOptions& options_;
    const Preferences& prefs_;
    Features features_;
    std::string name_;
    MakeKind kind_;
    std::string dspname_;
    std::string cfg_;
    std::string intDir_;
    std::string target_;
    std::vector<Source> sources_;
    // The database header that moc reads and the source it writes, empty without a Qt object.
    std::string mocInput_;
    std::string mocOutput_;
    std::vector<ViewerUnit> viewerUnits_;
    FILE* file_ = nullptr;
};

} // namespace

std::string objName(const std::string& fileName)
{
    for (const char* ext : {".cpp", ".cxx", ".c"})
        if (fileName.ends_with(ext))
            return fileName.substr(0, fileName.size() - std::char_traits<char>::length(ext));
    return fileName;
}

void appendList(std::vector<std::string>& target, std::vector<std::string>& source, bool unique)
{
    for (std::string& item : source)
        if (!unique || std::find(target.begin(), target.end(), item) == target.end())
            target.push_back(std::move(item));
    source.clear();
}

std::vector<std::string> optionItems(const char* text)
{
    std::vector<std::string> items;
    std::string item;
    auto finish = [&] {
        if (!item.empty())
            items.push_back(item);
        item.clear();
    };
    for (const char* c = text ? text : ""; *c; ++c) {
        if (*c == ',' || *c == '\t')
            finish();
        else if (*c == '\n' || *c == '\r' || (*c == ' ' && item.empty()))
            continue;
        else if (item.size() < kItemSize)
            item += *c;
    }
    finish();
    return items;
}

std::string definedWord(const std::string& text)
{
    return escaped(text, true);
}

std::string recipeWord(const std::string& text)
{
    return escaped(text, false);
}

std::string rulePath(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == '\n' || c == '\r')
            continue;
        if (c == '$')
            out += "$$";
        else if (c == ' ' || c == '\t' || c == '#' || c == ':' || c == '%' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out;
}

namespace {

int writeMakefile(Database& db, const std::string& path, const char* name, MakeKind kind)
{
    db.countFeatures();
    db.countSprites();
    db.markModels();
    db.markRoads();
    if (path.empty())
        return 0;
    SaveFile file(path);
    if (!file.open())
        return 0;
    SimMakefile(db, name, kind).write(file.file());
    return file.commit() ? 1 : 0;
}

} // namespace

int Database::makefile(const char* name)
{
    return writeMakefile(*this, simulationFile(options.simPath, name, ".mak"), name, MakeKind::Simulation);
}

int Database::makefileCOM(const char* name)
{
    // The name names the generated sources, which must stay in their folder.
    const std::string folder = std::string(programPreferences().runtimePath) + "/COM";
    const bool named = !simulationFile(folder.c_str(), name, "").empty();
    return writeMakefile(*this, named ? folder + "/qxCOM.mak" : "", name, MakeKind::Com);
}
