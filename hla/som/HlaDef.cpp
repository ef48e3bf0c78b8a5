/*
 * Keeps the HLA settings together with the tree of FOM definitions, and writes and reads the
 * settings as part of a saved file. Only the settings are stored: load reads them back in the
 * order save wrote them, with branches for older versions, and then has the tree read again
 * through readFom. The rest answers questions about the class lists and cuts quoted values and
 * tokens out of lines. The lists are flat, so a class's parent is found by name and position, not
 * by a pointer.
 */
#include "hla/som/HlaDef.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/CodeText.h"
#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "hla/som/MomNames.h"
#include "hla/som/RecordRead.h"
#include "launch/WarnBox.h"
#include "model/entities/DModRep.h"

// Null until it is set; fomToOmt uses it when it is called without definitions.
HlaDef* currentHlaDef = nullptr;

namespace {

constexpr const char* kOwner = "HLA Manager";
// Tick times read from a file must lie above this value, or load replaces them with the defaults.
constexpr float kLeastTick = 1e-7f;
constexpr float kDefaultTickMin = 0.001f;
constexpr float kDefaultTickMax = 0.01f;

struct Ambassador {
    int rtiCode;
    const char* header;  // below the installation folder
    const char* source;
};

// Searched by rtiCode, so the order of the rows does not matter as long as each code has one row.
// A code without a row, such as 0, leaves the ambassador paths empty.
constexpr Ambassador kAmbassadors[] = {
    {3, "/include/HlaEvolved/PitchFederateAmbassador.h", "/src/HlaEvolved/PitchFederateAmbassador.cpp"},
    {1, "/include/Hla1516/PitchFederateAmbassador.h", "/src/Hla1516/PitchFederateAmbassador.cpp"},
    {2, "/include/Hla13/PitchFederateAmbassador.h", "/src/Hla13/PitchFederateAmbassador.cpp"},
    {7, "/include/Hla13/KdFederateAmbassador.h", "/src/Hla13/KdFederateAmbassador.cpp"},
    {4, "/include/Hla1516/MakFederateAmbassador.h", "/src/Hla1516/MakFederateAmbassador.cxx"},
    {5, "/include/Hla13/MakFederateAmbassador.h", "/src/Hla13/MakFederateAmbassador.cxx"},
};

// The extra source of the 1516 RTI's files before they were saved.
constexpr const char* kLogicalTimeSource = "$(BRINDLEX_DIR)/src/Hla1516/LogicalTimeDouble.cpp";

bool isBlankLine(char c)
{
    return !c || c == '\n' || c == '\r';
}

// The key where an attribute begins: after a blank or a tab, outside a quoted value.
const char* attributeKey(const char* key, const char* line)
{
    if (!key || !*key || !line)
        return nullptr;
    const size_t length = std::strlen(key);
    // The first character is compared before the rest to spare a full comparison at most places.
    // The case must match.
    return HlaDef::attributeStart(line, [&](const char* at) { return *at == *key && std::strncmp(at, key, length) == 0; });
}

int byName(FomItem* a, FomItem* b)
{
    return std::strcmp(a->name, b->name);
}

// The list of a class kind: objects for 0, interactions for 2.
const DArray<FomItem>* classList(const HlaDef& def, int kind)
{
    // Only the class kinds have a list here; a member kind, such as 1 for attributes, gives null,
    // and the callers pass that on as nothing found.
    if (kind == 0)
        return &def.objects;
    if (kind == 2)
        return &def.interactions;
    return nullptr;
}

}  // namespace

HlaDef::HlaDef()
{
    fixedHz = 1;
    setDefaults();
}

HlaDef::~HlaDef()
{
    clear();
}

void HlaDef::setDefaults()
{
    // Emptied before the file is set, and the empty file then clears the whole tree. Resetting the
    // settings therefore also drops the definitions read so far.
    fomName[0] = '\0';
    setFomFile("");
    setField(federateName, "Brindlex");
    ambHeader[0] = '\0';
    ambSource[0] = '\0';
    setField(crcHost, "localhost");
    crcPort = 8989;
    fomFormat = 0;
    noPath = 0;
    rtiCode = 0;
    for (char* field : {rtiCpp, rtiIncPath, rtiLib, rtiLibPath, rtiOptions})
        field[0] = '\0';
    set(2);
    tickMin = kDefaultTickMin;
    tickMax = kDefaultTickMax;
    timeConstrained = 0;
    timeRegulating = 0;
    asynchronous = 1;
    lookahead = 0.1f;
    syncMaster = 1;
    syncNumFed = 1;
    syncOn = 0;
}

// Empties what was read from a FOM, but leaves the FOM name, the file and the RTI settings alone.
int HlaDef::clear()
{
    objects.clean(-1);
    interactions.clean(-1);
    spaces.clean(-1);
    basicData.clean(-1);
    simpleData.clean(-1);
    enumData.clean(-1);
    synchros.clean(-1);
    arrayData.clean(-1);
    recordData.clean(-1);
    variantData.clean(-1);
    transports.clean(-1);
    notes.clean(-1);
    for (char* field : {autoProvide, conveyRegionDesignatorSets, conveyProducingFederate, attributeScopeAdvisory,
                        attributeRelevanceAdvisory, objectClassRelevanceAdvisory, interactionRelevanceAdvisory,
                        serviceReporting, exceptionReporting, delaySubscriptionEvaluation, automaticResignAction,
                        updateReflectTagType, sendReceiveTagType, deleteRemoveTagType, divestitureRequestTagType,
                        divestitureCompletionTagType, acquisitionRequestTagType, requestUpdateTagType})
        field[0] = '\0';
    // The open-class stacks go too, so that the next read does not start inside a class of the
    // previous one.
    parents.clear();
    nest.clear();
    return 1;
}

void HlaDef::setFomFile(const char* path)
{
    // The old format belonged to the previous file.
    fomFormat = 0;
    setItemField(fomFile, path, kOwner, "FOM file");
    // A name already given is kept. With an empty name, the path "Fom/demo.xml" gives "demo".
    if (!fomName[0] && path && *path)
        setItemField(fomName, baseName(path), kOwner, "FOM name");
    // Only an empty path drops the tree; with any other path the old definitions stay until they
    // are read again.
    if (!path || !*path)
        clear();
}

// The order of the fields is the file format and must match load. Each write stands before "||
// failed", so it is still carried out after an earlier one has failed, and the answer is then -1.
int HlaDef::save(FILE* file) const
{
    bool failed = saveNumbers(file, timeRegulating, timeConstrained, asynchronous, lookahead) < 0;
    for (const char* text : {fomName, fomFile, crcHost, federateName})
        failed = saveString(file, text) < 0 || failed;
    // The 0 fills the place that load reads into its reserved variable.
    failed = saveNumbers(file, crcPort, rtiCode, 0, noPath) < 0 || failed;
    failed = saveNumbers(file, tickMin, tickMax) < 0 || failed;
    for (const char* text : {rtiCpp, rtiIncPath, rtiLib, rtiLibPath, rtiOptions, ambHeader, ambSource})
        failed = saveString(file, text) < 0 || failed;
    const int written = CycleRate::save(file);
    return failed ? -1 : written;
}

bool HlaDef::load(FILE* file, int version)
{
    if (!loadLine(file, "the HLA time management line", timeRegulating, timeConstrained, asynchronous, lookahead)
        || !loadField(file, fomName, kOwner, "FOM name"))
        return false;
    const char* text = nextToken(file, "FOM file");
    if (!text)
        return false;
    // The name was read before the file, so the stored name wins over the one setFomFile would
    // take from the path.
    setFomFile(text);
    if (!(text = nextToken(file, "CRC host")))
        return false;
    setItemField(crcHost, strDelChar(' ', strGetCopy(text)), kOwner, "CRC host");

    int reserved = 0;
    // The line has grown with the versions: port and RTI code at first, then a reserved number,
    // then noPath. Reading more numbers than a version wrote would run into the next field.
    if (version < kVersionHlaFederateName) {
        if (!loadLine(file, "the CRC port line", crcPort, rtiCode))
            return false;
    } else if (!loadField(file, federateName, kOwner, "federate name")
               || !(version < kVersionHlaNoPath ? loadLine(file, "the CRC port line", crcPort, rtiCode, reserved)
                                                : loadLine(file, "the CRC port line", crcPort, rtiCode, reserved, noPath))) {
        return false;
    }
    if (version >= kVersionHlaTickTimes && !loadLine(file, "the tick times", tickMin, tickMax))
        return false;
    // Written as a negated comparison so that NaN is replaced as well as zero and negative values;
    // a plain "<=" would let NaN pass.
    if (!(tickMin > kLeastTick))
        tickMin = kDefaultTickMin;
    if (!(tickMax > kLeastTick))
        tickMax = kDefaultTickMax;

    if (!loadField(file, rtiCpp, kOwner, "extra cpp")
        || !loadField(file, rtiIncPath, kOwner, "RTI include path")
        || !loadField(file, rtiLib, kOwner, "RTI libraries")
        || !loadField(file, rtiLibPath, kOwner, "RTI library path")
        || !loadField(file, rtiOptions, kOwner, "RTI options"))
        return false;

    // Files of these versions hold no ambassador paths, so they are derived from the RTI code just
    // read. The extra source read above is replaced for code 1, emptied for 2, 3, 5 and 7, and
    // kept for other codes.
    if (version < kVersionHlaAmbassador) {
        setDefaultAmbassador();
        if (rtiCode == 1)
            setItemField(rtiCpp, kLogicalTimeSource, kOwner, "extra cpp");
        else if (rtiCode == 2 || rtiCode == 3 || rtiCode == 5 || rtiCode == 7)
            rtiCpp[0] = '\0';
    } else {
        if (!loadField(file, ambHeader, kOwner, "ambassador header")
            || !loadField(file, ambSource, kOwner, "ambassador source"))
            return false;
        strReplaceChar('\\', '/', ambHeader);
        strReplaceChar('\\', '/', ambSource);
        if (version < kVersionHlaOwnAmbassador && std::strstr(ambHeader, "BaseFederateAmbassador"))
            setDefaultAmbassador();
    }

    if (version >= kVersionHlaRate) {
        // The position is taken before the read, so that a failure can be reported at the start of
        // the rate.
        const long at = std::ftell(file);
        if (!CycleRate::load(file, version))
            return readFailure(file, "the tick rate", at) != 0;
        if (version < kVersionHlaFixedHz)
            fixedHz = 1;
    }
    // The HLA manager merges the tree into its object model (FedList::readRecord).
    readFom();
    // The settings count as loaded whatever came of reading the FOM.
    return true;
}

int HlaDef::pushParent(const FomItem* item)
{
    if (!item)
        return 0;
    parents.push(item->name);
    return 1;
}

const char* HlaDef::popParent()
{
    const int count = parents.nbElem();
    if (count == 0) {
        guiLogPrintf("Warning: popParent() called outside nest!\n");
        WarnBox::show();
        return "";
    }
    // Copied before the pop, because the stack's own string may be gone afterwards.
    char* copy = strGetCopy(parents[count - 1]);
    parents.pop();
    return copy;
}

// The array is new and passes to the caller. An item is listed when it is not itself of the MOM
// but its parent's name is a MOM name, which leaves out classes further down the tree.
KArray<FomItem>* HlaDef::getListOf(const Array<FomItem>& list, int kind) const
{
    auto* found = new KArray<FomItem>("HlaDef::getListOf");
    for (FomItem* item : list)
        if (!item->isMom && std::strcmp(item->name, "HLAobjectRoot") != 0 && item->kind == kind
            && isMomName(item->parent))
            found->addElem(item, MULTIPLE);
    found->sort(byName, 0);
    return found;
}

KArray<FomItem>* HlaDef::getTopClasses(int kind) const
{
    const DArray<FomItem>* list = classList(*this, kind);
    return list ? getListOf(*list, kind) : nullptr;
}

FomItem* HlaDef::findClass(int kind, const char* name) const
{
    const DArray<FomItem>* list = classList(*this, kind);
    if (!list || !name)
        return nullptr;
    // The first match in list order wins; where classes share a name, findParent is the call that
    // tells them apart.
    for (FomItem* item : *list)
        if (std::strcmp(item->name, name) == 0)
            return item;
    return nullptr;
}

FomItem* HlaDef::findParent(const FomItem* item) const
{
    const DArray<FomItem>* list = item ? classList(*this, item->kind) : nullptr;
    if (!list)
        return nullptr;
    // The item is found by its address, so it must be the record in the list itself; a copy of it
    // has no parent.
    const int at = static_cast<int>(std::find(list->begin(), list->end(), item) - list->begin());
    if (at == list->nbElem())
        return nullptr;
    // Goes backwards to the nearest class of the parent's name. With a "Car" at 1 and another at
    // 4, a class at 5 whose parent is "Car" gets the one at 4.
    for (int i = at - 1; i >= 0; --i) {
        FomItem* before = (*list)[i];
        if (before->kind == item->kind && std::strcmp(before->name, item->parent) == 0)
            return before;
    }
    return nullptr;
}

int HlaDef::isStringType(const char* typeName)
{
    if (strFind("string", typeName, false))
        return 1;
    for (const char* name : {"char*", "HLAstring", "HLAASCIIstring"})
        if (strSame(typeName, name))
            return 1;
    return 0;
}

FomItem* HlaDef::newFomItem()
{
    return new FomItem;
}

// The view is not closed by a NUL, so its text is copied out by length. From a line with
// name="Car" the key name gives Car.
const char* HlaDef::getQuoted(const char* key, const char* line)
{
    const char* at = attributeKey(key, line);
    const std::string_view quoted = quotedAfter(at ? at + std::strlen(key) : nullptr);
    return strGetNewCopy(quoted.data(), static_cast<int>(quoted.size()));
}

std::string_view HlaDef::quotedAfter(const char* at)
{
    if (!at)
        return {};
    // The search for the opening quote stops at the line end, so a value on a following line is
    // not taken. A value without a closing quote runs to the end of its line.
    at += std::strcspn(at, "\"\n\r");
    if (*at != '"')
        return {};
    const char* start = ++at;
    return {start, std::strcspn(start, "\"\n\r")};
}

// An attribute with an empty value counts the same as a missing one.
int HlaDef::hasQuoted(const char* key, const char* line)
{
    return *getQuoted(key, line) != '\0';
}

const char* HlaDef::getToken(const char* keyword, int n, const char* line)
{
    const char* at = keyword && *keyword ? strFind(keyword, line, true) : nullptr;
    const std::string_view token = at ? tokenAt(at + std::strlen(keyword), n) : std::string_view();
    return strGetNewCopy(token.data(), static_cast<int>(token.size()));
}

// Counts from 1: in " Car reliable)" token 1 is "Car", 2 is "reliable" and 3 is empty. With n at 0
// the answer is empty.
std::string_view HlaDef::tokenAt(const char* at, int n)
{
    std::string_view token;
    for (int i = 0; i < n; ++i)
        token = takeToken(at);
    return token;
}

// Moves the caller's pointer past the token, so that repeated calls walk along the line. A closing
// parenthesis or line end is not passed, and each further call from there answers empty.
std::string_view HlaDef::takeToken(const char*& at)
{
    at += std::strspn(at, " \t");
    if (isBlankLine(*at) || *at == ')')
        return {};
    const char* start = at;
    at += std::strcspn(at, " \t)\n\r");
    return {start, static_cast<size_t>(at - start)};
}

void HlaDef::setDefaultAmbassador()
{
    // Emptied first, so that a code without a row does not keep the paths of the previous RTI.
    ambHeader[0] = '\0';
    ambSource[0] = '\0';
    for (const Ambassador& files : kAmbassadors) {
        if (files.rtiCode != rtiCode)
            continue;
        setItemField(ambHeader, strAdd(getInstallDir(), files.header), kOwner, "ambassador header");
        setItemField(ambSource, strAdd(getInstallDir(), files.source), kOwner, "ambassador source");
        strReplaceChar('\\', '/', ambHeader);
        strReplaceChar('\\', '/', ambSource);
    }
}

const char* HlaDef::cppTypeOf(const HlaDef* table, const char* typeName)
{
    // Resolves a simple type one step, to its representation. A name not in the table, or a call
    // without a table, maps the type name itself.
    if (table && typeName)
        for (const SimpleDataDef* type : table->simpleData)
            if (std::strcmp(type->name, typeName) == 0)
                return hlaTypeToCpp(type->representation);
    return hlaTypeToCpp(typeName);
}
