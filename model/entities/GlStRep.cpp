/*
 * Holds a GL Studio component: the paths of its design and application source, its code sections,
 * and what a parse of those files finds. Setting the design path also derives the app name, a
 * missing source folder and, if free, the component's own name. readDesign then fills three code
 * sections from the application source and the property, callback and sub-component lists from the
 * design file. The lists are not copied, so a copy reads the design again, as does resetModified.
 * DesignParse works line by line on key prefixes and recurses into nested objects and
 * sub-component files. buildApp writes a shell script that runs the external generator.
 */
#include "model/entities/GlStRep.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "core/CodeText.h"
#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/ShellWords.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "database/SqlExchange.h"
#include "database/UsrInterface.h"

namespace {

const char* const kInitDefault = "// Initialize here local variables.\n// O: gives access to graphical object\n\n";
const char* const kRuntimeDefault = "// Runtime part called at specified frequency.\n// O: gives access to graphical object\n\n";
const char* const kCleanDefault = "// Clean here local variables.\n// O: gives access to graphical object\n\n";
const char* const kDeclarations = "// Data & Interface Section:\n\npublic:\n\nprotected:\n\nprivate:\n\n";
constexpr size_t kShortUserCode = 5;

// The text after the blanks and tabs that open the line.
const char* lineStart(const char* line)
{
    return line + std::strspn(line, " \t");
}

// A case-sensitive prefix test: "Name: x" matches the key "Name:", "ClassName: x" does not.
bool begins(const char* text, const char* key)
{
    return std::strncmp(text, key, std::strlen(key)) == 0;
}

// Reads a line of the design or application source; a cut line is logged.
bool nextLine(FILE* file, char (&line)[GlStRep::kLineSize], const std::string& path)
{
    // A cut line is still handed to the parser, with the part that fitted.
    bool cut = false;
    if (!readBoundedLine(file, line, sizeof line, &cut))
        return false;
    if (cut)
        guiLogPrintf("%s: a line longer than %d characters was cut\n", path.c_str(), GlStRep::kLineSize - 1);
    return true;
}

// The parse of a design file and of the sub-component files it names. A key counts when only
// blanks and tabs precede it; its value is the text after its colon, leading blanks removed.
class DesignParse {
public:
    DesignParse(GlStRep& component, std::string folder) : component_(component), folder_(std::move(folder)) {}

    // The properties reader over a whole file.
    void readFile(FILE* file, const std::string& path)
    {
        // Entered before reading, so a sub-component that names a file already being read does not
        // start it again.
        read_.insert(path);
        bool inSection = false;
        bool inItem = false;
        std::unique_ptr<GLParam> record;
        char line[GlStRep::kLineSize];
        while (nextLine(file, line, path)) {
            const char* text = lineStart(line);
            if (begins(text, "Properties:")) {
                // Stays on to the end of the file; items before the first "Properties:" line are
                // passed over.
                inSection = true;
            } else if (begins(text, "Item:")) {
                inItem = inSection;
                // Drops an item that had a name but no type before the next one began.
                record.reset();
            } else if (begins(text, "Name:") && inItem) {
                record = std::make_unique<GLParam>();
                field(record->name, text, "property name");
            } else if (begins(text, "Type:") && record) {
                field(record->type, text, "property type");
                // A property enters the list only once its type is known. After "Item:", "Name:
                // speed", "Type: float" the record is handed over and inItem goes off, so further
                // "Name:" lines count for nothing until the next "Item:".
                component_.properties.addElem(record.release(), MULTIPLE);
                inItem = false;
            } else if (begins(text, "ObjectClass:")) {
                // Reads on in the same file up to the object's end marker, so the names and types
                // inside an object never reach this loop.
                readObject(file, path, value(text), 1);
            }
        }
    }

private:
    static const char* value(const char* text)
    {
        // The callers pass only lines matched against a key with a colon, so strchr finds one.
        // "Name:  dial" gives "dial".
        return lineStart(std::strchr(text, ':') + 1);
    }

    template <std::size_t N>
    void field(char (&target)[N], const char* text, const char* what)
    {
        setItemField(target, value(text), component_.name, what);
    }

    // An object of the class up to its end marker: its callbacks, its nested objects, and for a
    // "Component" object its sub-component.
    void readObject(FILE* file, const std::string& path, const char* objectClass, int depth)
    {
        // Limits the recursion, where each level keeps its own line buffer on the stack. Returning
        // without reading leaves the object's lines to the caller's loop.
        if (depth > kMaxRecordDepth) {
            guiLogPrintf("%s: objects nested deeper than %d are read as their parent\n", path.c_str(), kMaxRecordDepth);
            return;
        }
        char className[DModRep::kFieldSize];
        setItemField(className, objectClass, component_.name, "object class");
        const bool isComponent = strSame(className, "Component");
        char current[DModRep::kFieldSize] = "";
        char componentFile[DModRep::kFieldSize] = "";
        bool known = false;
        char line[GlStRep::kLineSize];
        while (nextLine(file, line, path)) {
            const char* text = lineStart(line);
            if (begins(text, "Name:")) {
                field(current, text, "object name");
            } else if (begins(text, "EndMarker:")) {
                // Only a marker that carries the object's own name ends it; others are passed
                // over. The end of the file ends it as well.
                if (strSame(value(text), current))
                    return;
            } else if (begins(text, "ObjectClass:")) {
                // The nested call has its own name, class and line, so this object goes on
                // unchanged when it returns.
                readObject(file, path, value(text), depth + 1);
            } else if (!isComponent && begins(text, "ObjectCallbackCode:")) {
                // Records which object has a callback, under its name and class; the callback's
                // code is not kept. The object's "Name:" line must come first, or the name stays
                // empty.
                auto callback = std::make_unique<GLParam>();
                setField(callback->name, current);
                setField(callback->type, className);
                component_.callbacks.addElem(callback.release(), MULTIPLE);
            } else if (isComponent && begins(text, "ComponentFileName:")) {
                field(componentFile, text, "component file");
                // Several objects may use the same component file; only the first one enters the
                // list.
                known = component_.hasComponentFile(componentFile);
            } else if (isComponent && begins(text, "LiveComponentObjectName:") && !known) {
                auto sub = std::make_unique<GLComponent>();
                setField(sub->name, current);
                setField(sub->file, componentFile);
                field(sub->liveName, text, "live object name");
                component_.subComponents.addElem(sub.release(), MULTIPLE);
                known = true;
                // Called after the sub-component is in the list, so that hasComponentFile already
                // finds it while its own file is read.
                readSubComponent(componentFile);
            }
        }
    }

    // The file of a sub-component, beside the design file, read once per parse.
    void readSubComponent(const char* file)
    {
        // Keeps the reading inside the design folder. It runs before backslashes are turned, hence
        // the test for both kinds of slash. The test for ".." looks anywhere in the text, so a
        // name like "a..b" is refused too.
        if (!*file || file[0] == '/' || file[0] == '\\' || hasDrive(file) || std::strstr(file, "..")) {
            guiLogPrintf("The sub-component file <%s> of <%s> lies outside the design folder and was not read\n", file,
                         component_.name);
            return;
        }
        // Joined without a separator, so folder_ must bring its own. Nested names start from the
        // main design's folder as well: with "d/", a file "parts/a" that names "b" leads to "d/b".
        std::string path = folder_ + file;
        strReplaceChar('\\', '/', path.data());
        if (read_.count(path))
            return;
        FILE* in = std::fopen(path.c_str(), "r");
        // A missing file is passed over without a message; the sub-component stays in the list.
        if (!in)
            return;
        readFile(in, path);
        std::fclose(in);
    }

    GlStRep& component_;
    std::string folder_;
    std::set<std::string> read_;
};

} // namespace

GlStRep::GlStRep(int px, int py, const char* text) : CompRep(kType, px, py, text)
{
    defaultSize();
    defaultUserCode();
}

GlStRep::GlStRep(GlStRep* source) : CompRep(kType)
{
    // Without a source the component keeps what the base constructor gives, without default size
    // or code.
    if (source)
        source->copyInto(this);
}

GlStRep::~GlStRep()
{
    emptyDesignLists();
}

// The entries are allocated by DesignParse and handed over to these lists, so they are deleted
// with them.
void GlStRep::emptyDesignLists()
{
    properties.clean(MDELETE);
    callbacks.clean(MDELETE);
    subComponents.clean(MDELETE);
}

void GlStRep::clear()
{
    CompRep::clear();
    // save and load use usrInterface unchecked, so a cleared component that lives on gets a new
    // one at once.
    if (!destroying)
        usrInterface = new UsrInterface(this, name);
}

// ---------------------------------------------------------------------------------------
// Record and exchange file

void GlStRep::save(FILE* file)
{
    CompRep::save(file);
    saveString(file, designFile);
    saveString(file, sourceDir);
    // load walks the same sequence; a change of order here would put code into the wrong sections.
    for (CodeItem* code : {&appInitCode, &initCode, &appLoopCode, &runtimeCode, &appExitCode, &cleanCode})
        code->save(file);
    saveNumbers(file, regenerate);
    // Brought up to date from the component before it is written.
    usrInterface->build(this);
    usrInterface->save(file);
}

int GlStRep::load(FILE* file, int version)
{
    if (!CompRep::load(file, version))
        return 0;
    // May rename the component and, with no source folder set, derives one. The stored folder is
    // read next and replaces the derived one, even when it is empty.
    setDesignFile(loadString(file));
    setSourceDir(loadString(file));
    for (CodeItem* code : {&appInitCode, &initCode, &appLoopCode, &runtimeCode, &appExitCode, &cleanCode})
        if (!code->load(file, version))
            return readFailure(file, "the code of a GL Studio component");
    if (loadNumbers(file, regenerate) != 1)
        return readFailure(file, "the regenerate flag of a GL Studio component");
    // Files before this version hold no parameter sets, so reading them would consume what
    // follows.
    if (version < kVersionGlStudioSets) {
        usrInterface->clear(0);
    } else if (!usrInterface->load(file, version)) {
        return readFailure(file, "the parameter sets of a GL Studio component");
    }
    // Set last, since the name may have changed with the design file and the sets may have brought
    // another.
    setField(usrInterface->name, name);
    return 1;
}

int GlStRep::exportFile(const char* path)
{
    return exportTo(exchangePath(path, "slk"));
}

int GlStRep::importFile(const char* path)
{
    return importFrom(exchangePath(path, "slk"));
}

BaseObj* GlStRep::clone()
{
    return new GlStRep(this);
}

void GlStRep::copyInto(DModRep* target)
{
    CompRep::copyInto(target);
    // A target of another class gets only the base part.
    auto* other = dynamic_cast<GlStRep*>(target);
    if (!other)
        return;
    // Copied directly and not through setDesignFile, which would try to rename the copy after its
    // app.
    std::memcpy(other->designFile, designFile, sizeof designFile);
    std::memcpy(other->sourceDir, sourceDir, sizeof sourceDir);
    std::memcpy(other->appName, appName, sizeof appName);
    other->regenerate = regenerate;
    appInitCode.copyTo(&other->appInitCode);
    initCode.copyTo(&other->initCode);
    appLoopCode.copyTo(&other->appLoopCode);
    runtimeCode.copyTo(&other->runtimeCode);
    appExitCode.copyTo(&other->appExitCode);
    cleanCode.copyTo(&other->cleanCode);
    other->id = -1;
    // Fills the copy's lists from the design file. If the application source exists, the three app
    // sections just copied are replaced by what it holds now.
    other->readDesign();
}

int GlStRep::rename(const char* text, int check)
{
    if (check && nameHeldElsewhere(text))
        return 0;
    const std::string ident = strToIdent(text ? text : "");
    if (usrInterface) {
        // Has to run while name still holds the old name, because the sets are renamed from old to
        // new; Base::rename changes it afterwards.
        if (text && *text && std::strcmp(text, name) != 0)
            usrInterface->rename(name, ident.c_str());
        else
            setField(usrInterface->name, ident.c_str());
    }
    return Base::rename(text, check);
}

void GlStRep::resetModified()
{
    BaseObj::resetModified();
    defaultUserCode();
    readDesign();
}

void GlStRep::defaultUserCode()
{
    const struct {
        CodeItem& code;
        const char* text;
    } sections[] = {{initCode, kInitDefault}, {runtimeCode, kRuntimeDefault}, {cleanCode, kCleanDefault}};
    // Fewer than five characters count as no code: "x=1;" is replaced by the default text, "x=10;"
    // stays.
    for (const auto& section : sections)
        if (!section.code.text || std::strlen(section.code.text) < kShortUserCode)
            section.code.set(section.text, nullptr);
}

// ---------------------------------------------------------------------------------------
// The design

void GlStRep::setDesignFile(const char* path)
{
    setItemField(designFile, path, name, "design file");
    // The path is split by folder and base name from here on, and the later steps expect forward
    // slashes.
    strReplaceChar('\\', '/', designFile);
    setItemField(appName, baseName(designFile), name, "app name");
    // A folder chosen earlier is kept; only an empty one becomes "source" beside the design file.
    if (!sourceDir[0] && designFile[0])
        setSourceDir(strAdd(dirOfPath(designFile), "source"));
    // Nothing to do without an app name, or when the component already carries it.
    if (!appName[0] || std::strcmp(appName, name) == 0)
        return;
    // The component takes the app's name only if no other model item holds it.
    BaseObj* holder = findModelItem(ownerModel, appName);
    if (holder && holder != this)
        guiLogPrintf("The GL Studio component <%s> keeps its name: another item is named <%s>\n", name, appName);
    else
        rename(appName, 1);
}

void GlStRep::setSourceDir(const char* path)
{
    setItemField(sourceDir, path, name, "source folder");
    strReplaceChar('\\', '/', sourceDir);
}

std::string GlStRep::appSource() const
{
    // With folder "d/source" and app name "dial" this is "d/source/dialApp.cpp".
    return std::string(sourceDir) + "/" + appName + "App.cpp";
}

int GlStRep::hasComponentFile(const char* file) const
{
    for (const GLComponent* sub : subComponents)
        if (strSame(sub->file, file))
            return 1;
    return 0;
}

void GlStRep::readAppSource(FILE* file)
{
    // The steps follow the layout expected of the source: main, the command line instance, init
    // code up to the timer or "do", an opening brace, loop code up to a closing brace, "while(",
    // and exit code up to the next closing brace. The marker lines themselves are not kept.
    enum Step { kMain, kInstance, kInit, kLoopStart, kLoop, kExitStart, kExit, kDone };
    Step step = kMain;
    std::string init, loop, exit;
    const std::string path = appSource();
    char line[kLineSize];
    while (step != kDone && nextLine(file, line, path)) {
        const char* text = lineStart(line);
        if (step == kMain) {
            if (!begins(text, "int main(int argc"))
                continue;
            // No continue here: the line that opens main is also tested for the instance call.
            step = kInstance;
        }
        if (step == kInstance) {
            if (strFind("glsCommandLine::Instance", line, false))
                step = kInit;
            continue;
        }
        // Comment lines are left out of all three sections, and cannot act as markers either.
        if (strIsComment(line))
            continue;
        // The indentation is dropped and each kept line ends with one line feed.
        const std::string kept = std::string(text) + "\n";
        switch (step) {
        case kInit:
            if (begins(text, "Timer frameTimer;") || begins(text, "do"))
                step = kLoopStart;
            else
                init += kept;
            break;
        case kLoopStart:
            if (begins(text, "{"))
                step = kLoop;
            break;
        case kLoop:
            if (begins(text, "}"))
                step = kExitStart;
            else
                loop += kept;
            break;
        case kExitStart:
            if (begins(text, "while("))
                step = kExit;
            break;
        case kExit:
            if (begins(text, "}"))
                step = kDone;
            else
                exit += kept;
            break;
        default: break;
        }
    }
    // Set even when the file ended early: a section whose start was not reached becomes empty, and
    // the earlier text is lost.
    appInitCode.set(init.c_str(), nullptr);
    appLoopCode.set(loop.c_str(), nullptr);
    appExitCode.set(exit.c_str(), nullptr);
}

// A missing file is no failure; 0 means that an existing source could not be opened or that
// reading broke off. The design is still read after trouble with the source.
int GlStRep::readDesign()
{
    int answer = 1;
    const std::string source = appSource();
    std::error_code error;
    // The form with an error code reports trouble as false instead of throwing.
    if (appName[0] && std::filesystem::exists(source, error)) {
        FILE* file = std::fopen(source.c_str(), "r");
        if (file) {
            readAppSource(file);
            // The error state belongs to the stream and must be asked before it is closed.
            if (std::ferror(file))
                answer = 0;
            std::fclose(file);
        } else {
            answer = 0;
        }
    }
    FILE* design = designFile[0] ? std::fopen(designFile, "r") : nullptr;
    if (!design)
        return answer;
    // Emptied only once the design is open, so the lists of the last parse survive a missing file.
    emptyDesignLists();
    DesignParse parse(*this, dirOfPath(designFile));
    parse.readFile(design, designFile);
    if (std::ferror(design))
        answer = 0;
    std::fclose(design);
    return answer;
}

int GlStRep::buildApp()
{
    // 0 means that no build was asked for. Every later return gives 1, also after a failure, so 1
    // does not mean success.
    if (!regenerate)
        return 0;
    // A design file without a folder is built in the current one.
    const std::string folder = hasDir(designFile) ? dirOfPath(designFile) : ".";
    const std::string script = std::string(getInstallDir()) + "/gbuild.sh";
    SaveFile file(script);
    if (file.open()) {
        // The script changes to the design's folder and then names the file alone. Both are quoted
        // for the shell, so blanks in them do not split the argument.
        std::fprintf(file.file(), "cd %s\n", shellQuoted(folder).c_str());
        std::fprintf(file.file(), "glstudio -m standalone -g %s 1> io1.err 2> io2.err\n",
                     shellQuoted(fileOfPath(designFile)).c_str());
    }
    if (!file.commit()) {
        TErrorDlg::ShowError("GlStudio Compiler", "Cannot access gbuild.sh file!\nRetry or delete file", 1);
        return 1;
    }
    // Without a main window nothing can run, which counts as aborted.
    const int aborted = MainApp ? MainApp->executeCommand(script.c_str(), folder.c_str(), "Compilation Done") : 1;
    if (aborted)
        TInformDlg::ShowInform("GlStudio Compiler", "Compilation Aborted!\n", 0);
    return 1;
}

// ---------------------------------------------------------------------------------------
// Texts, checks and box

const char* GlStRep::checkErrors()
{
    // The first problem found is the answer, null means none. The paths are tested for being set
    // before the file is looked for.
    if (!designFile[0])
        return strAdd("Specify a Design file for\nGL-Studio: ", name);
    if (!sourceDir[0])
        return strAdd("Specify a Directory for\nGL-Studio: ", name);
    if (!fileExists(designFile))
        return strAdd("Design file not found for\nGL-Studio: ", name);
    return nullptr;
}

int GlStRep::findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result)
{
    int found = CompRep::findText(search, replacement, replace, byName, result);
    if (byName)
        return found;
    // Only the user's own sections are searched. The app sections come from the application
    // source, and a replacement there would be lost at the next readDesign.
    for (CodeItem* code : {&initCode, &runtimeCode, &cleanCode})
        found += findInBlock(*code, search, replacement, replace, result);
    return found;
}

const char* GlStRep::defaultClasses()
{
    return kDeclarations;
}

void GlStRep::defaultSize()
{
    width = kWidth;
    height = kHeight;
    // Comes after both sizes, which the rectangle depends on.
    updateRect(scale);
}

void GlStRep::draw(Canvas* canvas, int mode)
{
    drawIconBox(canvas, mode, "glstudio.bmp", true, 0.8f, 3);
}

const char* GlStRep::frameCode(const char* text) const
{
    // For the app "dial", "O:draw();" becomes "dial->draw();". This runs before the general
    // shortcuts are expanded, and null text counts as empty.
    const char* replaced = strReplaceWord("O:", strAdd(appName, "->"), text ? text : "", true);
    return expandCodeShortcuts(replaced);
}

// ---------------------------------------------------------------------------------------
// The list

GlStList::GlStList() : DModList("GlStList") {}

DModRep* GlStList::make(int x, int y, const char* name) const
{
    // Gives the list its own kind of component, with default size and user code already set.
    return new GlStRep(x, y, name);
}
