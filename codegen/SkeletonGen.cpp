// The library module of a component or data model ("Make Lib"): a header with the tags the
// workstation reads back from library headers, and a source file with the item's bodies.

#include <cstdio>
#include <memory>

#include "codegen/DefinitionGen.h"
#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "database/CInterface.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "model/entities/CompRep.h"
#include "model/entities/ModelList.h"

namespace {

// The pass with which writeSource asks the item for its member bodies. The header asks the
// parameter set for passes 57 and 58 instead.
constexpr int kSkeletonBodies = 76;

const char* const kSlashLine = "// /////////////////////////////////////////////////////////////////// \n";
const char* const kDashLine = "// ------------------------------------------------------------------ \n";

// unique_ptr runs its deleter only on a non-null pointer, so a failed fopen leaves an empty File
// and fclose is not called with null.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// What differs between the two kinds of module.
struct ModuleKind {
    // The base of a class without a parent: writeHeaderClass falls back on it when item.parent is
    // null.
    const char* baseClass;    // "Qx_Component"
    const char* baseHeader;   // "#include <qx_components.h> \n"
    // A format with one %s, filled with the item's name. It opens a doc comment that
    // writeHeaderTags closes after the description.
    const char* help;         // "/** \\brief %s component class \n\n"
    // Chooses the word list given to qualifyAll. writeModule picks the kind by testing the CompRep
    // pointer, so this flag is true exactly when that pointer is set.
    bool component;
};

const ModuleKind kComponentModule = {"Qx_Component", "#include <qx_components.h> \n",
                                     "/** \\brief %s component class \n\n", true};
const ModuleKind kDataModelModule = {"Qx_DataModel", "#include <qx_datamodels.h> \n",
                                     "/** \\brief %s data-model class file \n\n", false};

void writeBanner(FILE* out, const char* slashLine, const char* what)
{
    genText(out, slashLine);
    genText(out, kDashLine);
    genf(out, "// %s\n", what);
    genText(out, "// Written by the workstation's Make Lib command: keep the tagged lines, the\n"
                 "// workstation reads them back when the module is used as a library class.\n");
    genText(out, kDashLine);
    genText(out, slashLine);
    genText(out, "\n");
}

// The item of that name in any model, when it comes from a library.
DModRep* libraryItem(const char* name)
{
    // The search accepts objects of every type, so the cast turns one that is not an item into
    // null, the same result as for a name that is not found.
    auto* item = dynamic_cast<DModRep*>(database().models.find(kAnyType, name));
    return item && item->libType != DModRep::kLocal ? item : nullptr;
}

// Everything between the DEFINITION and END tags forms one tagged block, so a new include line has
// to be written between the two.
void writeHeaderIncludes(FILE* out, DModRep& item, const ModuleKind& kind)
{
    genText(out, "// [!QX]  DEFINITION \n// ------------------ \n// Include directives \n// ------------------ \n\n");
    genText(out, kind.baseHeader);
    genText(out, "#include <cls_types.h> \n\n");
    // C++ needs the complete base class before the derived one, so the parent's header is included
    // ahead of the class. A local parent gets no include line.
    if (item.parent && item.parent->libType != DModRep::kLocal)
        genf(out, "#include <%s>\n", item.parent->header);
    genText(out, "// -------------------- \n// Forward declarations \n// -------------------- \n\n");
    genText(out, "// Local includes \n\n");
    genText(out, item.getCode0());
    genText(out, "\n");
    // A used name without a library item gets no include here, yet writeHeaderTags still lists it
    // under USES.
    for (const char* use : item.uses)
        if (DModRep* used = libraryItem(use))
            genf(out, "#include <%s>\n", used->header);
    genText(out, "\n// ----------------- \n// Class declaration \n// ----------------- \n// [!QX]  END \n\n");
}

void writeHeaderTags(FILE* out, DModRep& item, CompRep* component, const ModuleKind& kind)
{
    // The order of these writes matters: kind.help opens a comment, the description stands inside
    // it, and the line after that closes it before the END tag.
    genText(out, "// [!QX]  HELP \n");
    genfAny(out, kind.help, item.name);
    genText(out, item.desc.text ? item.desc.text : "");
    genText(out, "\n*/  \n// [!QX]  END \n\n");
    // The qualified call picks CycleRate's own text(), whatever else CompRep inherits under that
    // name. A data model gets no FREQUENCY line.
    if (component)
        genf(out, "// [!VL]  FREQUENCY   %s\n", component->CycleRate::text());
    genf(out, "// [!VL]  INHERIT     %s\n", item.parentName);
    // Each name is followed by a comma and a space, the last one too: the uses Radar and Gps give
    // "USES Radar, Gps, ".
    genText(out, "// [!VL]  USES ");
    for (const char* use : item.uses)
        genf(out, "%s, ", use);
    genText(out, "\n\n");
}

// Writes the class and then what has to follow it: the item's inline code, the second part of the
// parameter set and the #endif of the guard that writeHeader opened. Nothing may be written to the
// header after this.
void writeHeaderClass(FILE* out, DModRep& item, CompRep* component, const ModuleKind& kind)
{
    genText(out, "//====================================================  \n");
    // The base comes from the parent pointer here, while writeSource takes it from parentName. The
    // two must agree, or a constructor would initialize a class that is not the declared base.
    genf(out, "class %s : public %s\n", strToIdent(item.name), item.parent ? strToIdent(item.parent->name) : kind.baseClass);
    genText(out, "{  \n// [!QX]  CLASS  \n\n");
    genText(out, item.getCode3());
    genText(out, "\npublic: \n\n/// Brief Description \n///  \n\nprotected: \n// [!QX]  END \n");
    genText(out, "  public:  \n");
    // Only a component declares constructors; writeSource defines the same two under the same
    // test.
    if (component) {
        genf(out, "     %s();\n     %s(int id);\n\n", item.name, item.name);
        genText(out, "     virtual int  tic();\n"
                     "     virtual int  react(int, MData*);\n"
                     "     virtual void init(int, MData*);\n"
                     "     virtual void setDefault();\n"
                     "     virtual void setUserCode();\n"
                     "     virtual void setUserData(UsrInterface*);\n"
                     "     virtual void update(char* =0);\n\n");
    } else {
        genText(out, "    virtual void init(int, MData*);\n"
                     "    virtual void setDefault();  // from makelib time\n"
                     "    virtual void setUserCode(); // in code generated\n"
                     "    virtual void setUserData(UsrInterface*);\n"
                     "    virtual void update(char* =0);\n"
                     "    virtual int  react(int, MData*);\n\n");
    }
    genText(out, "  public: // Interface Generated\n");
    // One parameter set serves both passes: 57 writes inside the class and 58 after it, so both
    // parts come from the same parameters.
    std::unique_ptr<CInterface> set = parameterSet(item, &item);
    set->generate(out, 57, &item, nullptr);
    genText(out, "\n\n  protected: \n\n  private: \n\n}; \n\n");
    // The inline code goes first through qualifyAll, with the class words of its kind, and then
    // through expandCodeShortcuts. It stands after the class because a member defined outside
    // needs the class declared.
    const char* inlines = kind.component ? qualifyAll(item.getCode4(), {"Cpt", "Component"}, item.name)
                                         : qualifyAll(item.getCode4(), {"Obj", "Object", "DataModel", "Dml"}, item.name);
    genText(out, expandCodeShortcuts(inlines));
    set->generate(out, 58, &item, nullptr);
    genText(out, "\n#endif \n");
}

void writeHeader(FILE* out, DModRep& item, CompRep* component, const ModuleKind& kind)
{
    writeBanner(out, kSlashLine, strAdd(item.name, ": library class header"));
    // The guard is the upper-cased name between "qx_" and "_h": Pump gives QX_PUMP_H.
    const char* guard = strUpper(strAdd3("qx_", item.name, "_h"));
    genf(out, "#ifndef %s\n#define %s\n\n", guard, guard);
    writeHeaderIncludes(out, item, kind);
    writeHeaderTags(out, item, component, kind);
    writeHeaderClass(out, item, component, kind);
}

// The argument text selects the base call: "int id" gives base(id), an empty text gives base(0).
// Any other non-empty argument must also name its parameter id, since the initializer uses that
// word.
void writeConstructor(FILE* out, const char* name, const char* base, const char* argument, const char* brace,
                      const char* end)
{
    genText(out, kItemBodyBanner);
    genf(out, "%s::%s(%s) : \n", name, name, argument);
    genf(out, "    %s(%s) \n", base, *argument ? "id" : "0");
    genText(out, brace);
    genText(out, "    Qx_CycleRate::reset(1, 0, true); // 1hz, local, cycle \n"
                 "    setDefault();  \n"
                 "    init(INIT, NULL);  \n");
    genText(out, end);
}

void writeSource(FILE* out, const char* headerPath, DModRep& item, CompRep* component)
{
    writeBanner(out, "///////////////////////////////////////////////////////////////////// \n",
                strAdd(item.name, ": library class source"));
    genText(out, "// ------------------  \n// Include directives  \n// ------------------ \n");
    genText(out, "// System Includes  \n#include <sstream> \n#include <stdio.h>  \n#include <stdlib.h> \n"
                 "#include <sys/types.h>  \n#include <math.h>  \n\n// Project Includes \n\n// Local Includes \n");
    // Only the file name of the header path is written, in angle brackets, so the compiler must
    // have the header's directory on its include path.
    genf(out, "#include <%s> \n", fileOfPath(headerPath));
    genText(out, "#include <macros.h> \n");
    if (component)
        genText(out, "#include <basic_dyn.h> \n");
    genText(out, "#include <qx_rtc.h> \n#include <qx_scenarios.h> \n\n");
    if (component)
        genText(out, "#include \"array.cpp\" \n\n");
    genText(out, "// --------------------  \n// Forward declarations  \n// --------------------  \n\n"
                 "// -------------  \n// Global data    \n// -------------  \n\n"
                 "// ------------------  \n// Member definitions  \n// ------------------  \n\n\n");
    if (component) {
        const char* base = item.parentName[0] ? strToIdent(item.parentName) : "Qx_Component";
        const char* cls = strToIdent(item.name);
        writeConstructor(out, cls, base, "", "{ \n", "} \n\n");
        writeConstructor(out, cls, base, "int id", "{  \n", "}  \n\n");
    }
    // Comes last, as the bodies need the includes and the class declaration written above.
    item.generate(out, kSkeletonBodies);
}

// Returns 1 once the source is written and 0 when the source file cannot be opened. Mode "w"
// empties an existing file, so both files are written anew on each run.
int writeModule(DModRep& item, CompRep* component, const char* headerPath, const char* sourcePath)
{
    const ModuleKind& kind = component ? kComponentModule : kDataModelModule;
    // The header's File lives only as long as this if statement, so it is closed before the source
    // file is opened.
    if (File header{std::fopen(headerPath, "w")})
        writeHeader(header.get(), item, component, kind);
    File source{std::fopen(sourcePath, "w")};
    if (!source)
        return 0;
    writeSource(source.get(), headerPath, item, component);
    return 1;
}

} // namespace

int DModRep::genSourceFiles(const char* headerPath, const char* sourcePath)
{
    return writeModule(*this, nullptr, headerPath, sourcePath);
}

// The object is passed twice, as the item and as the component; the non-null second pointer is
// what selects the component module.
int CompRep::genSourceFiles(const char* headerPath, const char* sourcePath)
{
    return writeModule(*this, this, headerPath, sourcePath);
}
