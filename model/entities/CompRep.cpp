/*
 * Adds runtime code, a cycle rate and the parent-call rule to the data model, and supplies the
 * texts a new component's code starts from. Saving, loading, copying and searching run the DModRep
 * version first and then handle these additions. Loading ends with an upgrade step that brings
 * callback text, header and name of older records up to date.
 */
#include "model/entities/CompRep.h"

#include <cstring>
#include <string>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/SqlExchange.h"

namespace {

// Starting callback for a component of library type kLocal, with one case for each phase listed;
// the other library types get the short text below.
const char* const kLocalCallbackText =
    "// General Component callback part.\n// Put here code to init the component values.\n\nswitch (_phase) {\n\n"
    "  case INIT: {    // at first start\n  } break;\n\n  case RESET: { \n  } break;\n\n"
    "  case START: { // when SIM/Component start\n  } break;\n\n  case PAUSE: { // when SIM/Component pause\n"
    "  } break;\n\n  case RESUME: { // when SIM/Component resume\n  } break;\n\n"
    "  case STOP: {  // when SIM/Component stop\n  } break;\n\n  case UPDATE: {\n  } break;\n\n"
    "  case ENABLE: {\n  } break;\n\n  case DISABLE: {  // at Exit/Leave\n  } break;\n\n"
    "  case ENTITY_FOCUS: {\n\t Entity* ent = _udata(Entity);\n  } break;\n\n"
    "  case ENTITY_UNFOCUS: {\n\t Entity* ent = _udata(Entity);\n  } break;\n\n"
    "  case ADD_ENTITY: {\n\t Entity* ent = _udata(Entity);\n  } break;\n\n"
    "  case DEL_ENTITY: {\n\t Entity* ent = _udata(Entity);\n  } break;\n\n"
    "  case CLEAN: {    // at Exit/Leave\n  } break;\n\n  case SNAPSHOT: {\n  } break;\n\n"
    "  case RESTORE: {\n  } break;\n\n  case REBUILD: {  // after restore\n  } break;\n\n"
    "  case RESIZE: {  // called at qx_rtc->scenario->resize()\n  } break;\n}\n";
const char* const kOtherCallbackText =
    "// General Component Interface.\n// Put here code to init the component values.\n\n";
// The default methods and inlines: the name stands between the head and the tail.
const char* const kMethodsHead = "// Implement here all your Component methods\n// void ";
const char* const kMethodsTail = "::method(...\n\n";
const char* const kDeclarationsText =
    "/* Declare here your component data and methods\n   Do NOT define Constructors or Destructor!!\n"
    "   Use //&& after any data for automatic user-interface: \n   LBL[label] DEF[default] MMX[min-max] "
    "HINT[] LIST[] TYPE[]\n   SET[function] INTF[class] UNIT[unit] \n*/\n\n// Method Section:\npublic:\n\n"
    "protected:\n\nprivate:\n\n\n// Data & Interface Section:\npublic:\n\nprotected:\n\nprivate:\n\n";
const char* const kInlinesHead = "// Declare here all Component inline function\n// inline void ";
const char* const kInlinesTail = "::function(...\n\n";
const char* const kRunText =
    "// Implement here the main Component runtime part.\n// Return STANDBY when Component is idle or not "
    "setup.\n// Return AGAIN otherwise.\n\n";

// The old names of the orbit components and the names they carry now.
struct NameChange {
    // The first version whose records already carry the new names; only older records are changed.
    int before;
    const char* oldHeader;
    const char* newHeader;
    // The list only refers to its array. Aggregate initialisation of the namespace-scope table
    // keeps that array alive; giving the struct a constructor that takes the list could leave it
    // dangling.
    std::initializer_list<const char*> oldNames;
    const char* newName;
};
const NameChange kNameChanges[] = {
    {kVersionOrbitComponentNames, "Satellite/orbit_SGP4.h", "Satellite/SGP4.h", {"Orbit_SGP4", "SGP4"}, "pSGP4"},
    {kVersionTwoBodyName, "Satellite/J2.h", "Satellite/two_body.h", {"pJ2"}, "pTwoBody"},
};

} // namespace

CompRep::CompRep(int px, int py, const char* text) : CompRep(kType, px, py, text) {}

CompRep::CompRep(int kind, int px, int py, const char* text) : DModRep(kind, px, py, text)
{
    Root::setName(defaultPrefix());
    CycleRate::set(1.0f);
}

// Goes through the protected constructor, which sets neither the prefix name nor the rate of 1;
// copyInto then brings the source's rate, code and rule.
CompRep::CompRep(CompRep* source) : CompRep(kType)
{
    if (source)
        source->copyInto(this);
}

void CompRep::clear()
{
    // During destruction runCode is left alone, as its own destructor runs anyway.
    if (!destroying)
        runCode.clear();
    DModRep::clear();
}

// The order of these parts is the file format, and load must read them in the same order. The
// parent-call rule stands last.
void CompRep::save(FILE* file)
{
    DModRep::save(file);
    runCode.save(file);
    CycleRate::save(file);
    saveNumbers(file, callParent);
}

int CompRep::load(FILE* file, int version)
{
    if (!DModRep::load(file, version))
        return 0;
    if (!runCode.load(file, version) || !CycleRate::load(file, version))
        return readFailure(file, "the runtime code and rate of a component");
    // The version is tested first, so nothing is read from an older record, where the next number
    // would belong to something else. callParent then keeps its value, kAfter in a new component.
    if (version >= kVersionComponentCallParent && loadNumbers(file, callParent) != 1)
        return readFailure(file, "the parent-call rule of a component");
    // Runs once everything is read, because it rewrites the loaded text, header and name.
    upgradeRecord(version);
    return 1;
}

void CompRep::upgradeRecord(int version)
{
    if (version < kVersionReleaseCase && strFind("case RESUME:", code[kCallback].text, true)) {
        const std::string old = code[kCallback].text;
        setCode1(strReplace("case RESUME:", "case RELEASE:", old.c_str()));
    }
    for (const NameChange& change : kNameChanges) {
        if (version >= change.before)
            continue;
        // Header and name are tested separately, so either can change without the other. An old
        // enough record named "Orbit_SGP4" becomes "pSGP4" whatever its header.
        if (strSame(header, change.oldHeader))
            setField(header, change.newHeader);
        // No break is needed: a new name is not among its own old names, so a second match cannot
        // follow.
        for (const char* old : change.oldNames)
            if (std::strcmp(name, old) == 0)
                Root::setName(change.newName);
    }
}

BaseObj* CompRep::clone()
{
    return new CompRep(this);
}

void CompRep::copyInto(DModRep* target)
{
    DModRep::copyInto(target);
    // The target may be a data model of another kind; it then receives only the DModRep part.
    auto* component = dynamic_cast<CompRep*>(target);
    if (!component)
        return;
    CycleRate::copyTo(*component);
    // The copy must not go on under the source's id.
    component->id = -1;
    runCode.copyTo(&component->runCode);
    component->callParent = callParent;
}

int CompRep::findText(const char* search, const char* replacement, int replace, int byName,
                      KArray<Root>* result)
{
    const int found = DModRep::findText(search, replacement, replace, byName, result);
    // A search by name leaves the runtime code out; otherwise its matches are added to those of
    // the data model.
    return byName ? found : found + findInBlock(runCode, search, replacement, replace, result);
}

const char* CompRep::defaultCallback()
{
    return libType == kLocal ? kLocalCallbackText : kOtherCallbackText;
}

const char* CompRep::defaultMethods()
{
    // For a component named pSGP4 the second line reads "// void pSGP4::method(...". The text is
    // all comment, so it adds no code until edited. The name is taken at the time of the call.
    return strAdd3(kMethodsHead, name, kMethodsTail);
}

const char* CompRep::defaultClasses()
{
    return kDeclarationsText;
}

const char* CompRep::defaultInlines()
{
    return strAdd3(kInlinesHead, name, kInlinesTail);
}

const char* CompRep::defaultRun()
{
    return kRunText;
}

int CompRep::exportFile(const char* path)
{
    return exportTo(exchangePath(path, "cpt"));
}

int CompRep::importFile(const char* path)
{
    return importFrom(exchangePath(path, "cpt"));
}

void CompRep::setFromHeader(const char* text, const char* headerName, const char* libraryName)
{
    // The base goes first so that the header is in place when headerTag, which is given only the
    // tag's name, looks for the frequency.
    DModRep::setFromHeader(text, headerName, libraryName);
    const std::string frequency = headerTag("FREQUENCY");
    // A missing or empty tag reaches fromText as null, not as an empty string.
    period = CycleRate::fromText(frequency.empty() ? nullptr : frequency.c_str());
    CycleRate::set(period);
}
