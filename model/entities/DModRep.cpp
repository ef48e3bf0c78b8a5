/*
 * Implements the data model object: its record on disk, its links to other models, its renaming
 * and its copying. The parent and the object-model item are stored as names, and the pointers
 * beside them are looked up again from those names. An import reads the file into a scratch object
 * first and replaces this object's contents once that has worked, then refreshes links, id, name
 * and interface in that order. A rename also reaches the other models and the entity attachments
 * that refer to this one.
 */
#include "model/entities/DModRep.h"

#include <cstring>
#include <memory>
#include <string>

#include "core/CharClass.h"
#include "core/CodeText.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/Paths.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/CInterface.h"
#include "database/Database.h"
#include "database/ObjectRecord.h"
#include "database/SqlExchange.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtRep.h"
#include "model/behaviour/BaseBhv.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"

namespace {

// The two user types whose attached models checkDefault rebuilds.
constexpr int kEntityType = 14;
constexpr int kCatalogType = 63;
// Records older than kVersionDataModelSize that have this width get the present default size in
// load.
constexpr int kOldDefaultWidth = 120;

// upgradeCallback searches this text for the reset case and inserts old code after "RESET: {", so
// that spelling must stay in step with it.
const char* const kCallbackText =
    "// General Object Interface.\n// Put here code to init DataModel attributes.\n\nswitch (_phase) {\n\n"
    "  case INIT: {    // at first start\n  } break;\n\n  case RESET: { \n  } break;\n\n"
    "  case UPDATE: { \n  } break;\n}\n";
// The default methods and inlines: the class name stands between the head and the tail.
const char* const kMethodsHead = "// Implement here all your DataModel methods\n// void ";
const char* const kMethodsTail = "::method(...\n\n";
const char* const kDeclarationsText =
    "/* Declare here your DataModel variables and methods\n   Do not forget to define Constructors and "
    "Destructor!!!\n   Use //&& after any data for automatic user-interface: \n   LBL[label] DEF[default] "
    "MMX[min-max] HINT[] LIST[] TYPE[]\n   SET[function] INTF[class] UNIT[unit]\n*/\n\n// Method Section:\n"
    "public:\n\n    %s() {};\n   ~%s() {};\n\nprotected:\n\nprivate:\n\n\n// Data & Interface Section:\n"
    "public:\n\nprotected:\n\nprivate:\n\n";
const char* const kInlinesHead = "// Declare here all DataModel inline functions\n// inline void ";
const char* const kInlinesTail = "::function(...\n\n";
const char* const kReactionText =
    "// General reaction part.\n// Put here code to react to Event/Packet data.\n\nswitch (_type) {\n\n"
    "  case EVENT: {\n     Event* event = (Event*) _mdata;\n  } break;\n\n  case PACKET: { \n"
    "     Packet* packet = (Packet*) _mdata;\n  } break;\n\n}\n";

// A header name as files keep it: '/' between folders.
void toSlashes(char* text)
{
    strReplaceChar('\\', '/', text);
}

// The owning model is asked first, so its own item wins over one of the same name elsewhere in the
// catalogue.
BaseObj* modelItem(BaseObj* owningModel, int type, const char* name)
{
    if (owningModel)
        if (BaseObj* found = owningModel->find(type, name))
            return found;
    return currentModels ? currentModels->find(type, name) : nullptr;
}

} // namespace

BaseObj* findModelItem(BaseObj* owningModel, const char* name)
{
    return modelItem(owningModel, kAnyType, name);
}

DModRep::DModRep(int px, int py, const char* text) : DModRep(kType, px, py, text) {}

DModRep::DModRep(int kind, int px, int py, const char* text) : DModRep(kind, text)
{
    x = px;
    y = py;
    defaultSize();
    usrInterface = new UsrInterface(this, name);
}

// Sets no box and makes no interface. The copy constructor comes through here and gets both from
// copyInto.
DModRep::DModRep(int kind, const char* text) : BaseObj(kind, text)
{
    // All bits set; upgradeRecord gives the same value to records from before
    // kVersionObjectColour.
    colour = static_cast<uint32_t>(-1);
}

DModRep::DModRep(DModRep* source) : DModRep(kType, nullptr)
{
    if (source)
        source->copyInto(this);
}

DModRep::~DModRep()
{
    delete usrInterface;
}

void DModRep::clear()
{
    if (!destroying) {
        uses.clean(-1);
        reactCode.clear();
    }
    // The users belong to others, so MKEEP drops the pointers and leaves the objects alive.
    usedBy.clean(MKEEP);
    delete usrInterface;
    // The destructor deletes the interface as well and may follow on the same object, as in
    // DModList::clear, so the pointer must be null by then.
    usrInterface = nullptr;
    BaseObj::clear();
}

// ---------------------------------------------------------------------------------------
// Record

void DModRep::save(FILE* file)
{
    // The order of the writes is the file format: load reads the same fields in the same order.
    BaseObj::save(file);
    saveString(file, parentName);
    saveString(file, header);
    saveString(file, library);
    saveNumbers(file, x, y, width, height, libType, disabled, int32_t(modelOnly), int32_t(instanciate));
    saveNumbers(file, uses.nbElem());
    for (const char* use : uses)
        saveLine(file, use);
    // There is no interface after clear, yet the record needs its part, so one is made on demand.
    if (!usrInterface)
        usrInterface = new UsrInterface(this, name);
    usrInterface->build(this);
    // The interface is written under the object's current name, whatever name it had before.
    setField(usrInterface->name, name);
    usrInterface->save(file);
    // An empty name would leave no word on the line for load to read, so kNoneName stands in for
    // it.
    saveLine(file, omtKind, omtName[0] ? omtName : kNoneName);
    reactCode.save(file);
    saveNumbers(file, int32_t(acceptEvents), int32_t(acceptPackets));
}

int DModRep::load(FILE* file, int version)
{
    // A newer format is refused before any field is changed.
    if (version > kFormatVersion)
        return readFailure(file, "a data model of a newer format version");
    if (!usrInterface)
        usrInterface = new UsrInterface(this, name);
    if (!BaseObj::load(file, version))
        return 0;
    setItemField(parentName, loadString(file), name, "parent");
    setItemField(header, loadString(file), name, "header");
    setItemField(library, loadString(file), name, "library");
    toSlashes(header);
    // A copy is passed because setParent writes to parentName, which must not also be its source
    // text.
    setParent(std::string(parentName).c_str());
    // The numbers go through a local array, so the box can be checked before it replaces the
    // object's own. It also gives the 16-bit flags a 32-bit place to be read into.
    int32_t flags[8] = {x, y, width, height, libType, disabled, modelOnly, instanciate};
    // The line grew with the format: six numbers at first, then modelOnly, then instanciate. A
    // six-number record ends up with modelOnly 0 and instanciate 1.
    const int count = version < kVersionDataModelOnly ? 6 : version < kVersionDataModelInstanciate ? 7 : 8;
    int read = count == 6 ? loadNumbers(file, flags[0], flags[1], flags[2], flags[3], flags[4], flags[5])
               : count == 7 ? loadNumbers(file, flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6])
                            : loadNumbers(file, flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6], flags[7]);
    if (read != count || !onDiagram(flags[0], flags[1], flags[2], flags[3]))
        return readFailure(file, "the box line of a data model");
    x = flags[0];
    y = flags[1];
    width = flags[2];
    height = flags[3];
    libType = flags[4];
    disabled = flags[5];
    modelOnly = static_cast<int16_t>(count >= 7 ? flags[6] : 0);
    instanciate = static_cast<int16_t>(count >= 8 ? flags[7] : 1);
    if (!loadUses(file))
        return 0;
    // From here on, a part the version did not have yet is skipped and the object keeps what it
    // held.
    if (version >= kVersionDataModelInterface) {
        if (!usrInterface->load(file, version))
            return readFailure(file, "the interface variables of a data model");
        setField(usrInterface->name, name);
        if (version < kVersionDataModelSize && width == kOldDefaultWidth)
            defaultSize();
    }
    if (version >= kVersionDataModelOmt) {
        if (loadNumbers(file, omtKind) != 1 || !loadWord(file, omtName, sizeof omtName))
            return readFailure(file, "the object-model item of a data model");
    }
    if (version >= kVersionDataModelReaction) {
        if (!reactCode.load(file, version) || loadNumbers(file, acceptEvents, acceptPackets) != 2)
            return readFailure(file, "the reaction of a data model");
    }
    // Comes last because it corrects the header, the uses and the colour read above.
    upgradeRecord(version);
    return 1;
}

int DModRep::loadUses(FILE* file)
{
    int32_t count = 0;
    if (!loadCount(file, "uses", count))
        return 0;
    // The old entries go once the count has been read; a failure further on leaves the uses read
    // so far.
    uses.clean(-1);
    for (int i = 0; i < count; ++i) {
        std::string line;
        if (!readWholeLine(file, line))
            return readFailure(file, "a use of a data model");
        char use[kFieldSize];
        setItemField(use, line.c_str(), name, "use name");
        // White space round the name is not part of it, also where the cut left some at the end:
        // the count's reader before the first use skips it, so kept space would not read back.
        size_t end = std::strlen(use);
        for (; end > 0 && isAsciiSpace(use[end - 1]); --end)
            use[end - 1] = '\0';
        // For " Abc  " the loop above ends with end at 4 and this one with start at 1, which
        // leaves "Abc". A line of white space alone becomes empty, and addUse ignores it.
        size_t start = 0;
        while (isAsciiSpace(use[start]))
            ++start;
        addUse(use + start);
    }
    return 1;
}

void DModRep::upgradeRecord(int version)
{
    if (version < kVersionMilitaryHeaders && header[0]) {
        const std::string direct = includeHeaderPath(header);
        const std::string military = includeHeaderPath((std::string("military/") + header).c_str());
        // The folder is added when the header is not found as it stands but is found below
        // military/: Foo.h then becomes military/Foo.h. If neither file exists the name is kept.
        if (!fileExists(direct.c_str()) && !military.empty() && fileExists(military.c_str()))
            setItemField(header, (std::string("military/") + header).c_str(), name, "header");
    }
    if (version < kVersionHeadingControl) {
        // The header and the uses both refer to the renamed item, so both are changed.
        if (strSame(header, "HiYawCtrl"))
            setField(header, "HiHdgCtrl");
        for (int i = 0; i < uses.nbElem(); ++i)
            if (strSame(uses[i], "HiYawCtrl"))
                uses.setElem(i, strAlloc("HiHdgCtrl"), MFREE);
    }
    if (version < kVersionObjectColour)
        colour = static_cast<uint32_t>(-1);
}

// ---------------------------------------------------------------------------------------
// Exchange files

int DModRep::exportFile(const char* path)
{
    return exportTo(exchangePath(path, "dml"));
}

int DModRep::importFile(const char* path)
{
    // A file name with an extension is kept as given; without one the path is completed with dml.
    const bool named = path && hasExtension(fileOfPath(path));
    if (!named)
        return importFrom(exchangePath(path, "dml"));
    // A bare name such as Foo.abc is looked for in the shared folder of the data directory, a name
    // with a folder in that folder.
    const std::string folder = hasDir(path) ? dirOfPath(path) : std::string(getDataDir()) + "/shared/";
    return importFrom(folder + fileOfPath(path));
}

int DModRep::exportTo(const std::string& path)
{
    return writeExchangeFile(path, type, [this](FILE* file) { save(file); });
}

int DModRep::importFrom(const std::string& path)
{
    FILE* in = std::fopen(path.c_str(), "r");
    if (!in)
        return 0;
    int version = 0;
    int whole = readFileHeader(in, path.c_str(), type, &version);
    // The record begins here, behind the file header. The second reading returns to this place.
    const long start = std::ftell(in);
    if (whole) {
        // Reading into a scratch object proves the record whole before clear throws away this
        // object's contents.
        std::unique_ptr<DModRep> scratch(scratchCopy());
        // The scratch object needs the owner because load looks up the parent in the owning model
        // first.
        scratch->ownerModel = ownerModel;
        // A file cut in its last line leaves no line end.
        whole = scratch->load(in, version) && readToEnd(in)
                && (endsInLineEnd(in) || readFailure(in, "the line end of the file's last line"))
                && std::fseek(in, start, SEEK_SET) == 0;
        // A record of another kind would turn this object into it.
        if (whole && scratch->type != type)
            whole = recordBroken(scratch->name, "the type of the file's kind");
    }
    // The same record is read again, now into this object. clear removed the interface, and load
    // makes a new one.
    if (whole) {
        clear();
        whole = load(in, version);
    }
    std::fclose(in);
    if (!whole)
        return 0;
    // The links and header flags are refreshed first; the name is settled before the interface is
    // updated, so that sees the final one.
    resetModified();
    newId();
    takeFreeName();
    updateInterface();
    return 1;
}

void DModRep::takeFreeName()
{
    auto* model = dynamic_cast<ModelRep*>(ownerModel);
    // A count of 1 is taken to be this object itself, so a clash starts at 2.
    if (!model || model->countNamed(kAnyType, name) <= 1)
        return;
    const std::string old = name;
    // The name is set directly, not through rename, which would also redirect the uses and parents
    // of other models that mean the other holder of the old name.
    Root::setName(model->freeItemName(this).c_str());
    if (usrInterface)
        usrInterface->rename(old.c_str(), std::string(strToIdent(name)).c_str());
    // The loop test in linkParent goes by name, so the link is worked out again under the new one.
    setParent(std::string(parentName).c_str());
}

// ---------------------------------------------------------------------------------------
// Links and checks

const char* DModRep::setParent(const char* text)
{
    if (!text || !*text) {
        parentName[0] = '\0';
        parent = nullptr;
        return nullptr;
    }
    // A parent that is not found leaves the pointer null, but its name is stored all the same, so
    // checkErrors can try again and report it.
    linkParent(dynamic_cast<DModRep*>(findModelItem(ownerModel, text)));
    setItemField(parentName, text, name, "parent");
    return parentName;
}

// If B inherits from A, offering B as the parent of A walks from B to A, finds the name and leaves
// the parent null. parentName is not touched here.
void DModRep::linkParent(DModRep* candidate)
{
    // A parent that inherits from this data model would close a loop: it stays unlinked.
    parent = candidate && candidate != this && !candidate->inheritsFrom(name) ? candidate : nullptr;
}

// The object counts as its own ancestor. The step limit ends the walk after kMaxRecordDepth + 1
// objects, even if the parent links were to form a loop.
int DModRep::inheritsFrom(const char* className) const
{
    int steps = 0;
    for (const DModRep* model = this; model && steps <= kMaxRecordDepth; model = model->parent, ++steps)
        if (std::strcmp(model->name, className) == 0)
            return 1;
    return 0;
}

// Walks like inheritsFrom, but compares with sameStringToken and returns the nearest match,
// beginning with this object.
const DModRep* DModRep::baseOfClass(const char* className) const
{
    int steps = 0;
    for (const DModRep* model = this; model && steps <= kMaxRecordDepth; model = model->parent, ++steps)
        if (sameStringToken(model->name, className))
            return model;
    return nullptr;
}

void DModRep::addUse(const char* text)
{
    if (!text || !*text || hasUse(text))
        return;
    // MULTIPLE is enough because hasUse has already ruled out an equal text. The list gets its own
    // copy, so the caller's buffer may go.
    uses.addElem(strAlloc(text), MULTIPLE);
}

void DModRep::removeUse(const char* text)
{
    for (int i = 0; i < uses.nbElem(); ++i)
        if (text && std::strcmp(uses[i], text) == 0) {
            // The walk stops here, since the indexes have shifted and addUse admits no second
            // equal entry.
            uses.delElem(i, -1);
            return;
        }
}

int DModRep::hasUse(const char* text) const
{
    for (const char* use : uses)
        if (text && std::strcmp(use, text) == 0)
            return 1;
    return 0;
}

void DModRep::resetModified()
{
    BaseObj::resetModified();
    setParent(std::string(parentName).c_str());
    // When the header file cannot be found, the catalogue entry of this kind and name may supply
    // another header and library.
    if (!checkHeader() && currentModels) {
        if (const CompData* entry = currentModels->findEntry(catalogueKind(), name)) {
            // The slashes are changed in a copy, which leaves the catalogue entry as it is.
            std::string entryHeader = entry->header;
            for (char& c : entryHeader)
                if (c == '\\')
                    c = '/';
            if (isIncludeName(entryHeader.c_str())) {
                setItemField(header, entryHeader.c_str(), name, "header");
                setItemField(library, entry->library, name, "library");
            }
            // Run again so that headerMissing describes the header the object has now.
            checkHeader();
        }
    }
    omtItem = nullptr;
    if (currentOmtDef && !isNoneName(omtName) && omtName[0])
        omtItem = currentOmtDef->findItem(omtKind, omtName, nullptr);
    // Done after the header may have been replaced, so the flags come from the final one.
    if (libType == kExternal)
        readHeaderFlags();
    upgradeCallback();
}

// Gives an empty text when the header name is no include name or the tag is absent, so callers
// need no null test.
std::string DModRep::headerTag(const char* key) const
{
    const char* value = isIncludeName(header) ? getHeaderTag(key, header) : nullptr;
    return value ? value : "";
}

void DModRep::readHeaderFlags()
{
    const char* inside = isIncludeName(header) ? header : nullptr;
    // The fallbacks 0 and 1 are the values load gives to records that lack these flags.
    modelOnly = static_cast<int16_t>(getHeaderBool("MODEL_ONLY", inside, 0));
    instanciate = static_cast<int16_t>(getHeaderBool("INSTANCIATE", inside, 1));
}

// A callback without a reset case is put into the reset case of the default text: old code "a =
// 1;" ends up behind "RESET: {". With the case present nothing changes, so repeated calls do not
// nest the code.
void DModRep::upgradeCallback()
{
    const char* current = code[kCallback].text;
    if (!current || strFind("RESET:", current, false))
        return;
    const std::string fresh = defaultCallback();
    // A default without a reset case cannot hold the old code: the code is kept as it is.
    if (!strFind("RESET:", fresh.c_str(), true))
        return;
    const std::string old = current;
    setCode1(strInsertAfter(old.c_str(), fresh.c_str(), "RESET: {", true));
}

int DModRep::checkHeader()
{
    // A model that is not External passes without a look at the disk, and headerMissing keeps its
    // value.
    if (libType != kExternal)
        return 1;
    headerMissing = 0;
    // An empty path counts as a missing file. checkErrors later reports the flag set here.
    const std::string path = includeHeaderPath(header);
    if (!path.empty() && fileExists(path.c_str()))
        return 1;
    headerMissing = 1;
    return 0;
}

void DModRep::updateInterface()
{
    if (!usrInterface)
        return;
    usrInterface->update(this);
    usrInterface->removeDuplicates();
}

// Compares addresses and does not use the object. The stored names stay, so resetModified can find
// the links again.
void DModRep::forget(Base* object)
{
    if (parent == object)
        parent = nullptr;
    if (omtItem == object)
        omtItem = nullptr;
    database().forget(object);
}

const char* DModRep::checkErrors()
{
    if (disabled)
        return nullptr;
    if (headerMissing)
        return strAdd3("Object:", name, "\nCannot find Header file!");
    // The parent may have become available since the last lookup, so linking is tried once more
    // before an error is reported.
    if (parentName[0] && !parent)
        setParent(std::string(parentName).c_str());
    if (parentName[0] && !parent)
        return strAdd("Cannot find: ", parentName);
    return nullptr;
}

const char* DModRep::description()
{
    if (libType == kLocal)
        return desc.text ? desc.text : Base::defaultDescription();
    // The text is copied because the string from headerTag ends with this statement, while the
    // replacements below go on working on it.
    char* text = strGetCopy(headerTag("HELP").c_str());
    for (const char* mark : {"\\code", "\\endcode", "\\brief", "/**", "/*!", "*/"})
        text = strReplace(mark, "", text);
    return text;
}

void DModRep::setFromHeader(const char* text, const char* headerName, const char* libraryName)
{
    Root::setName(text);
    libType = kExternal;
    // The header must be in place first: the parent, the flags and the uses below are all read
    // from its tags.
    setItemField(header, headerName, name, "header");
    toSlashes(header);
    setItemField(library, libraryName, name, "library");
    setParent(headerTag("INHERIT").c_str());
    readHeaderFlags();
    if (!usrInterface)
        usrInterface = new UsrInterface(this, name);
    usrInterface->build(this);
    uses.clean(-1);
    const std::string used = headerTag("USES");
    std::unique_ptr<FArray<char>> pieces(strExplode(used.c_str(), ','));
    // "Abc, Def" splits into "Abc" and " Def"; the trimming removes the blank, so both are stored
    // as plain names.
    for (char* piece : *pieces)
        addUse(strTrimLeft(strTrimLeft(piece, '\t'), ' '));
    database().fix();
}

void DModRep::checkDefault(int mode)
{
    if (usrInterface)
        usrInterface->rebuildAll();
    // DModList::checkDefaults stops here; the other mode goes on to inheritors and entities.
    if (mode != kDefaultsToUsers)
        return;
    KArray<BaseObj> inheritors("DModRep::checkDefault");
    if (currentModels)
        currentModels->findInheritors(this, type, &inheritors);
    // Models that inherit from this one are treated the same way, and so pass the rebuild on to
    // their own inheritors and users.
    for (BaseObj* each : inheritors)
        if (auto* model = dynamic_cast<DModRep*>(each); model && model != this)
            model->checkDefault(kDefaultsToUsers);
    getUsedBy(&usedBy);
    for (Root* user : usedBy) {
        if (user->type != kEntityType && user->type != kCatalogType)
            continue;
        auto* entity = dynamic_cast<EntRep*>(user);
        if (!entity)
            continue;
        // Rebuilds the sets of all models attached to the entity, not just those made from this
        // one.
        for (BaseObj* attached : entity->models)
            if (UsrInterface* sets = attached->getInterface())
                sets->rebuildAll();
    }
}

// ---------------------------------------------------------------------------------------
// Names and copies

bool DModRep::nameHeldElsewhere(const char* text) const
{
    BaseObj* other = text && currentModels ? currentModels->find(kAnyType, toObjectName(text)) : nullptr;
    // Finding the object itself is no clash, so it may be given the name it already has.
    if (!other || other == this)
        return false;
    const char* holder = other->ownerModel ? other->ownerModel->name : "";
    const std::string message = strReplace("%s", holder, "Model [%s] has an item\nwith the same name!");
    TErrorDlg::ShowError("Rename Error", message.c_str(), 1);
    return true;
}

int DModRep::rename(const char* text, int check)
{
    // With check 0 the lookup and its message are left out; DModList::add uses that once it has
    // settled the name.
    if (check && nameHeldElsewhere(text))
        return 0;
    // Both names are copied before Base::rename, which may change the buffer that text points to.
    const std::string newName = text ? text : "";
    const std::string old = name;
    const std::string ident = strToIdent(newName.c_str());
    // With an empty or unchanged name there is nothing to carry into users or code; just the
    // interface's name is brought in line.
    if (newName.empty() || newName == old) {
        if (usrInterface)
            setField(usrInterface->name, ident.c_str());
        return Base::rename(newName.c_str(), check);
    }
    // The code follows only a name that was taken.
    if (!Base::rename(newName.c_str(), check))
        return 0;
    if (usrInterface)
        usrInterface->rename(old.c_str(), ident.c_str());
    // Runs after the object has its new name, because renameInUsers writes name into the users.
    renameInUsers(old.c_str(), ident.c_str());
    // The code names the class, the name as an identifier.
    const std::string oldIdent = strToIdent(old.c_str());
    // The tail limits the change to constructor-like and scope uses: from Tank to Jeep, "Tank()"
    // becomes "Jeep()" and "Tank::" becomes "Jeep::", while a bare "Tank" stays.
    for (const char* tail : {"()", "::"})
        replaceAll((oldIdent + tail).c_str(), (ident + tail).c_str(), 1);
    return 1;
}

void DModRep::renameInUsers(const char* oldName, const char* ident)
{
    if (currentModels) {
        KArray<BaseObj> items("DModRep::renameInUsers");
        currentModels->collectItems(&items);
        for (BaseObj* each : items) {
            auto* user = dynamic_cast<DModRep*>(each);
            if (!user || user == this)
                continue;
            for (int i = 0; i < user->uses.nbElem(); ++i)
                if (std::strcmp(user->uses[i], oldName) == 0) {
                    // If the user already lists the new name, the old entry is dropped, as
                    // replacing it would leave the name there twice.
                    if (user->hasUse(name))
                        user->uses.delElem(i, -1);
                    else
                        user->uses.setElem(i, strAlloc(name), MFREE);
                    // The uses hold no equal entries, so one match is enough, and the list may
                    // just have become shorter.
                    break;
                }
            // setParent stores the new name and sets the pointer together.
            if (std::strcmp(user->parentName, oldName) == 0)
                user->setParent(name);
        }
    }
    // The entities' attachments keep their values under the class's new name.
    getUsedBy(&usedBy);
    // Values are renamed just in attachments whose definition is this model; others on the same
    // entity are left alone.
    for (Root* user : usedBy)
        if (auto* entity = dynamic_cast<EntRep*>(user))
            for (BaseObj* attached : entity->models)
                if (auto* behaviour = dynamic_cast<BaseBhv*>(attached); behaviour && behaviour->definition == this)
                    if (UsrInterface* sets = attached->getInterface())
                        sets->rename(oldName, ident);
}

BaseObj* DModRep::clone()
{
    return new DModRep(this);
}

void DModRep::copyInto(DModRep* target)
{
    BaseObj::copyTo(target);
    // The copied code has to name the copy as its owner, not the source.
    target->BaseCode::owner = target;
    target->disabled = disabled;
    target->x = x;
    target->y = y;
    target->width = width;
    target->height = height;
    target->acceptEvents = acceptEvents;
    target->acceptPackets = acceptPackets;
    target->depth = depth;
    target->inUse = inUse;
    target->omtItem = omtItem;
    // The copy shares the parent pointer as it is, with no new lookup.
    target->parent = parent;
    target->libType = libType;
    std::memcpy(target->header, header, sizeof header);
    std::memcpy(target->library, library, sizeof library);
    target->modelOnly = modelOnly;
    target->instanciate = instanciate;
    std::memcpy(target->parentName, parentName, sizeof parentName);
    std::memcpy(target->rect, rect, sizeof rect);
    target->headerMissing = headerMissing;
    target->omtKind = omtKind;
    std::memcpy(target->omtName, omtName, sizeof omtName);
    // The copy has no identity of its own yet: DModList::add gives an id to an item that has -1.
    target->id = -1;
    // Users refer to the source, not to the copy, so its list starts empty.
    target->usedBy.clean(MKEEP);
    reactCode.copyTo(&target->reactCode);
    target->uses.clean(-1);
    // The strings are duplicated so that each object can free its own.
    for (const char* use : uses)
        target->uses.addElem(strAlloc(use), MULTIPLE);
    // The target may already have an interface, which would be lost once the pointer is
    // overwritten.
    delete target->usrInterface;
    target->usrInterface = usrInterface ? usrInterface->clone() : nullptr;
    // The cloned interface must refer to the copy, or it would work on the source object.
    if (target->usrInterface)
        target->usrInterface->object = target;
}

int DModRep::findText(const char* search, const char* replacement, int replace, int byName,
                      KArray<Root>* result)
{
    const int found = BaseObj::findText(search, replacement, replace, byName, result);
    // The reaction code is searched for text but left out of a search by name.
    return byName ? found : found + findInBlock(reactCode, search, replacement, replace, result);
}

int DModRep::findInBlock(CodeItem& block, const char* search, const char* replacement, int replace,
                         KArray<Root>* result)
{
    const int found = block.replace(search, replacement, replace);
    // UNIQ enters the object once, even if several of its blocks match.
    if (found > 0 && result)
        result->addElem(this, UNIQ);
    return found;
}

UsrInterface* DModRep::getInterface()
{
    return usrInterface;
}

// ---------------------------------------------------------------------------------------
// Default texts

const char* DModRep::defaultCallback()
{
    return kCallbackText;
}

const char* DModRep::defaultMethods()
{
    return strAdd3(kMethodsHead, strToIdent(name), kMethodsTail);
}

const char* DModRep::defaultClasses()
{
    return strReplace("%s", strToIdent(name), kDeclarationsText);
}

const char* DModRep::defaultInlines()
{
    return strAdd3(kInlinesHead, strToIdent(name), kInlinesTail);
}

const char* DModRep::defaultReaction()
{
    // A model that is not local gets an empty reaction.
    return libType == kLocal ? kReactionText : "";
}

void DModRep::defaultSize()
{
    width = kDefaultWidth;
    height = kDefaultHeight;
    // The rectangle follows from the size, so it is updated after width and height are set.
    updateRect(scale);
}
