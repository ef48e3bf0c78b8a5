#include "database/BaseCode.h"

#include <cstdio>

#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"
#include "database/Root.h"
#include "database/TypeIds.h"

namespace {

constexpr int kCallbackSize = 800;
constexpr int kDefaultSize = 100;

constexpr const char* kEntityCallback =
    "// Instance Entity/Player callback part\n"
    "// function udata() (returning void*) can be used.\n"
    "\n"
    "switch (_phase) {\n"
    "\n"
    "  case INIT: {\n"
    "  } break;\n"
    "\n"
    "  case RESET: {\n"
    "  } break;\n"
    "\n"
    "  case START: {  // when SIM start\n"
    "  } break;\n"
    "\n"
    "  case PAUSE: {  // when SIM pause\n"
    "  } break;\n"
    "\n"
    "  case RESUME: { // when SIM resume\n"
    "  } break;\n"
    "\n"
    "  case STOP: {   // when SIM stop\n"
    "  } break;\n"
    "\n"
    "  case ENABLE: {\n"
    "  } break;\n"
    "\n"
    "  case DISABLE: {\n"
    "  } break;\n"
    "\n"
    "  case ENTITY_FOCUS: {\n"
    "  } break;\n"
    "\n"
    "  case ENTITY_UNFOCUS: {\n"
    "  } break;\n"
    "\n"
    "  case CLEAN: { // at exit\n"
    "  } break;\n"
    "\n"
    "  case SNAPSHOT: {\n"
    "  } break;\n"
    "\n"
    "  case RESTORE: {\n"
    "  } break;\n"
    "\n"
    "  case REBUILD: {\n"
    "  } break;\n"
    "}\n";

// The %s is the phase that ends the run: EXIT for global code, CLEAN otherwise.
constexpr const char* kCallbackFormat =
    "// Callback part\n"
    "// function udata() (returning void*) can be used.\n"
    "\n"
    "switch (_phase) {\n"
    "\n"
    "  case INIT: {\n"
    "  } break;\n"
    "\n"
    "  case RESET: {\n"
    "  } break;\n"
    "\n"
    "  case %s: {\n"
    "  } break;\n"
    "\n"
    "  case SNAPSHOT: {\n"
    "  } break;\n"
    "\n"
    "  case RESTORE: {\n"
    "  } break;\n"
    "\n"
    "  case REBUILD: {\n"
    "  } break;\n"
    "\n"
    "  case ADD_ENTITY: {\n"
    "\t Entity* ent = _udata(Entity);\n"
    "  } break;\n"
    "\n"
    "  case DEL_ENTITY: {\n"
    "\t Entity* ent = _udata(Entity);\n"
    "  } break;\n"
    "}\n";

// The order of the sections in the record.
constexpr BaseCode::Section kSaveOrder[] = {BaseCode::kIncludes, BaseCode::kClasses,
                                            BaseCode::kInlines, BaseCode::kCallback,
                                            BaseCode::kMethods};

}  // namespace

BaseCode::~BaseCode()
{
    BaseCode::clear();
}

void BaseCode::clear()
{
    editor.closeWin();
    for (CodeItem& section : code)
        section.clear();
}

void BaseCode::copyTo(BaseCode* other)
{
    editor.copyWinTo(&other->editor);
    other->owner = owner;
    other->ownerKind = ownerKind;
    for (int i = 0; i < kSections; ++i)
        code[i].copyTo(&other->code[i]);
}

const char* BaseCode::getCode0()
{
    return code[kIncludes].text ? code[kIncludes].text : defaultIncludes();
}

const char* BaseCode::getCode1()
{
    return code[kCallback].text ? code[kCallback].text : defaultCallback();
}

const char* BaseCode::getCode2()
{
    return code[kMethods].text ? code[kMethods].text : defaultMethods();
}

const char* BaseCode::getCode3()
{
    return code[kClasses].text ? code[kClasses].text : defaultClasses();
}

const char* BaseCode::getCode4()
{
    return code[kInlines].text ? code[kInlines].text : defaultInlines();
}

const char* BaseCode::defaultIncludes()
{
    return strGetNewCopy("// Declare here #include, #define and typedef\n\n", kDefaultSize);
}

const char* BaseCode::defaultCallback()
{
    if (ownerKind == kEntityCode)
        return strGetNewCopy(kEntityCallback, kCallbackSize);
    char* buffer = strGetNew(kCallbackSize);
    std::snprintf(buffer, kCallbackSize + 1, kCallbackFormat, ownerKind == kGlobalCode ? "EXIT" : "CLEAN");
    return buffer;
}

const char* BaseCode::defaultMethods()
{
    return strGetNewCopy("// Implement here all your global methods\n\n", kDefaultSize);
}

const char* BaseCode::defaultClasses()
{
    return strGetNewCopy("// Declare here your global classes\n\n", kDefaultSize);
}

const char* BaseCode::defaultInlines()
{
    return strGetNewCopy("// Declare here all global inline functions\n\n", kDefaultSize);
}

void BaseCode::setCode0(const char* text)
{
    code[kIncludes].set(text, defaultIncludes());
}

void BaseCode::setCode1(const char* text)
{
    code[kCallback].set(text, defaultCallback());
}

void BaseCode::setCode2(const char* text)
{
    code[kMethods].set(text, defaultMethods());
}

void BaseCode::setCode3(const char* text)
{
    code[kClasses].set(text, defaultClasses());
}

void BaseCode::setCode4(const char* text)
{
    code[kInlines].set(text, defaultInlines());
}

void BaseCode::save(FILE* file)
{
    saveNumbers(file, ownerKind);
    for (Section section : kSaveOrder)
        code[section].save(file);
}

int BaseCode::load(FILE* file, int version)
{
    if (loadNumbers(file, ownerKind) != 1)
        return recordBroken(ownerName(), "the owner kind of the code");
    bool whole = true;
    for (Section section : kSaveOrder) {
        if (section == kInlines && version < kVersionInlineSection)
            code[section].clear();
        else
            whole = code[section].load(file, version) && whole;
    }
    return whole ? 1 : recordBroken(ownerName(), "a code section");
}

int BaseCode::renameAll(const char* oldName, const char* newName)
{
    int changed = 0;
    for (CodeItem& section : code)
        changed += section.rename(oldName, newName);
    return changed;
}

int BaseCode::replaceAll(const char* search, const char* replacement, int replaceFlag)
{
    int count = 0;
    for (CodeItem& section : code)
        count += section.replace(search, replacement, replaceFlag);
    return count;
}

const char* BaseCode::ownerName() const
{
    return owner ? owner->name : "";
}
