/*
 * Turns a FedList and its FedRep items into the C++ text of a federation's glue, one numbered pass
 * per call. FedList::genAmbassador orders the pieces of each pass and looks up the RtiChoice row
 * of the manager's RTI code; the row's function pointers lead either to writeAmbassador and
 * writeFedItem, which fetch the interface's word table with fedWords for the shared template
 * writers, or to methods of the item or manager. When HLA is off or there are no items, the same
 * entry point writes stubs instead. The naming helpers are shared, so that what one pass declares
 * is spelled alike where another uses it.
 */
#include "codegen/federates/FedGlue.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "core/Ui.h"
#include "hla/federation/FedList.h"
#include "codegen/federates/FedAmbassador.h"
#include "hla/federation/FedRep.h"
#include "codegen/federates/FedSomDecl.h"
#include "codegen/federates/FedWords.h"
#include "hla/som/HlaDef.h"
#include "hla/federation/SomEntry.h"

FArray<char> src_pool{"src_pool"};

namespace {

// The index of the 1516e row in kChoices; the two must change together.
constexpr int kEvolvedRti = 3;

// The pass number picks one piece of the ambassador. Other passes, such as the 0 that
// genAmbassador also sends, write nothing, and neither does an interface for which fedWords has no
// table.
void writeAmbassador(FedList* manager, FILE* out, int pass)
{
    const FedWords* words = fedWords(*manager);
    if (!words)
        return;
    if (pass == 39)
        genText(out, words->ambassadorPointer);
    if (pass == 40)
        genText(out, words->userDeclarations);
    if (pass == 1)
        writeAmbassadorDeclarations(*words, *manager, out);
    if (pass == 2)
        writeAmbassadorFunctions(*words, *manager, out);
    if (pass == 3)
        writeUserHooks(*manager, out);
}

// An item without a manager has no RTI code to choose words by, so it writes nothing.
void writeFedItem(FedRep* item, FILE* out, int pass)
{
    if (const FedWords* words = item->manager ? fedWords(*item->manager) : nullptr)
        writeFedItemClass(*words, *item, out, pass);
}

// These four adapters give member functions the plain function type that the RtiChoice pointers
// need.
void genFedItemEvolved(FedRep* item, FILE* out, int pass) { item->genFedItemEvolved(out, pass); }
void genFedItemMak13(FedRep* item, FILE* out, int pass) { item->genMak13(out, pass); }
void genAmbassadorEvolved(FedList* manager, FILE* out, int pass) { manager->genEvolvedAmbassador(out, pass); }
void genAmbassadorMak13(FedList* manager, FILE* out, int pass) { manager->genMak13Amb(out, pass); }

// The position of a row is its RTI code, so inserting or moving a row changes what an existing
// code means. Code 7, the last row, uses the writer functions and the define of code 2 and differs
// in its text and include.
constexpr RtiChoice kChoices[] = {
    {"Choose one...", nullptr, nullptr, nullptr, nullptr},
    {"Pitch RTI 1516", "#define HLA_1516\n",
     "#include \"Hla1516/PitchFederateAmbassador.h\" \n#include \"Hla1516/LogicalTimeDouble.h\"\n",
     genFedItemPitch1516, genAmbassadorPitch1516},
    {"Pitch RTI 1.3", "#define HLA_13\n", "#include \"Hla13/PitchFederateAmbassador.h\" \n", genFedItemPitch13,
     genAmbassadorPitch13},
    {"Pitch RTI Evolved (1516e)", "#define HLA_EVOLVED\n", "#include \"HlaEvolved/PitchFederateAmbassador.h\" \n",
     genFedItemEvolved, genAmbassadorEvolved},
    {"Mak RTI 1516", "#define HLA_1516\n", "#include \"Hla1516/MakFederateAmbassador.h\" \n", genFedItemMak1516,
     genAmbassadorMak1516},
    {"Mak RTI 1.3", "#define HLA_13\n", "#include \"Hla13/MakFederateAmbassador.h\" \n", genFedItemMak13,
     genAmbassadorMak13},
    {"RTI-NG", nullptr, nullptr, nullptr, nullptr},
    {"KD-RTI", "#define HLA_13\n", "#include \"Hla13/KdFederateAmbassador.h\" \n", genFedItemPitch13,
     genAmbassadorPitch13},
};

// The first two functions are also defined by genFactory. A generation must write one set or the
// other, which the early return in genAmbassador ensures.
constexpr const char* kStubs =
    "Qx_FedItem* Qx_Network::createFederate(int id) { return NULL; }\n"
    "FedTbl* Qx_Network::getFederateTbl() { return NULL; }\n\n"
    "void BrindlexAmbassadorInit() {}\n"
    "void BrindlexAmbassadorExit() {}\n"
    "void BrindlexAmbassadorReset() {}\n"
    "void BrindlexAmbassadorState(int) {}\n"
    "void BrindlexAmbassadorReflect(int) {}\n"
    "void BrindlexAmbassadorExport(Qx_Entity*) {}\n\n";

char modeLetter(const FedRep* item)
{
    return item->isPublisher() ? 'P' : 'S';
}

char kindLetter(const SomEntry* classEntry)
{
    // Whatever is not an interaction class gets O, so callers must pass class entries, not
    // members.
    return classEntry->kind == SomEntry::kInteractionClass ? 'I' : 'O';
}

// The FOM spelling of the record of that kind and name (and parent, for a member); null when the
// tree holds none or the file gave no other spelling.
const char* fomSpelling(const FedList& manager, int kind, const char* name, const char* parent)
{
    // Attributes are looked up among the objects, beside their classes; kinds other than these two
    // are sought among the interactions.
    const bool objects = kind == SomEntry::kObjectClass || kind == SomEntry::kAttribute;
    // The first match decides. If its spelling is empty the result is null, and the callers fall
    // back on the entry's own name.
    for (const FomItem* record : objects ? manager.objects : manager.interactions)
        if (record->kind == kind && std::strcmp(record->name, name) == 0 &&
            (!parent || std::strcmp(record->parent, parent) == 0))
            return *record->hlaName.get() ? record->hlaName.get() : nullptr;
    return nullptr;
}

} // namespace

// The calls stand in the order of the generated text. Time management has two places, after
// synchronisation for the 1516 interfaces and after the callbacks for 1.3; the two conditions
// exclude each other, so it is written once.
void writeAmbassadorFunctions(const FedWords& words, FedList& manager, FILE* out)
{
    writeInstanceTable(words, manager, out);
    writeEntryPoints(words, manager, out);
    writeConnection(words, manager, out);
    writePublishSubscribe(words, manager, out);
    writeRegistration(words, manager, out);
    writeSynchronisation(words, manager, out);
    if (!words.hla13)
        writeTimeManagement(words, manager, out);
    writeSending(words, manager, out);
    writeRegisterInstance(words, manager, out);
    writeDescriptors(words, manager, out);
    writeRegisterLateInstances(words, manager, out);
    writeCallbacks(words, manager, out);
    if (words.hla13)
        writeTimeManagement(words, manager, out);
    writeRuntime(words, manager, out);
    writeDisconnect(words, manager, out);
}

const RtiChoice* rtiChoice(int code)
{
    // Codes 0 to 7 pass. Rows 0 and 6 exist but have null writers, so a caller must test the
    // writer as well as the row.
    if (code < 0 || code >= static_cast<int>(std::size(kChoices)))
        return nullptr;
    return &kChoices[code];
}

int countSameKind(int kind, const DArray<SomEntry>& entries, int start)
{
    // A negative start or one past the end gives 0. With kinds A, B, B, C, a start of 1 and kind
    // B, the count is 2.
    int count = 0;
    for (int at = start; at >= 0 && at < entries.nbElem() && entries[at]->kind == kind; ++at)
        ++count;
    return count;
}

const char* tagTypeName()
{
    return currentHlaDef && currentHlaDef->rtiCode == kEvolvedRti ? "VariableLengthData" : "UserSuppliedTag";
}

// The mode letter keeps a publisher and a subscriber of the same name apart: FedP_Tank and
// FedS_Tank. The name goes in unconverted, which is why generationError demands that it already be
// an identifier.
const char* fedClassName(const FedRep* item)
{
    return poolPrintf("Fed%c_%s", modeLetter(item), item->name);
}

const char* handleRecordName(const SomEntry* classEntry)
{
    return poolPrintf("%c%cHandle%s", hlaPubSubLetter(classEntry), kindLetter(classEntry),
                      strCapital(strToIdent(classEntry->name)));
}

// Uses the same two letters as handleRecordName, so a member and its record type can be matched by
// eye.
const char* recordMemberName(const SomEntry* classEntry)
{
    return poolPrintf("_%c%c%s", hlaPubSubLetter(classEntry), kindLetter(classEntry), strLower(strToIdent(classEntry->name)));
}

const char* handleFieldName(const SomEntry* memberEntry)
{
    return poolPrintf("%sId", strCapital(strToIdent(memberEntry->name)));
}

const char* rtiName(const FedList& manager, const SomEntry& entry)
{
    // Members of different classes may share a name, so a member is also matched by its parent; a
    // class is matched by kind and name alone.
    const char* spelling = fomSpelling(manager, entry.kind, entry.name, entry.isMemberKind() ? entry.parent : nullptr);
    return strGetCopy(spelling ? spelling : entry.name);
}

const char* rtiFullName(const FedList& manager, const SomEntry& classEntry)
{
    const std::string full = manager.getFullName(&classEntry);
    std::string spelled;
    // "Base.Tank" has 9 characters: the first round takes "Base" and sets start to 5, the second
    // finds no dot, takes "Tank" and sets start to 10, which ends the loop. The <= keeps an empty
    // last level, so a trailing dot survives.
    for (size_t start = 0; start <= full.size();) {
        // Without a further dot, find gives npos; min turns it into the end of the text.
        const size_t dot = std::min(full.find('.', start), full.size());
        const std::string level = full.substr(start, dot - start);
        // Every level is looked up with the kind of the class itself, since its ancestors are
        // classes of the same kind.
        const char* spelling = fomSpelling(manager, classEntry.kind, level.c_str(), nullptr);
        spelled += (start ? "." : "") + std::string(spelling ? spelling : level);
        start = dot + 1;
    }
    return strGetCopy(spelled.c_str());
}

std::string fomPath(const FedList& manager)
{
    std::string path;
    // A separator is dropped when the path already ends in one, so "foms\\\\a.xml" and
    // "foms//a.xml" both become "foms/a.xml".
    for (const char* at = manager.fomFile; *at; ++at) {
        const char c = *at == '\\' ? '/' : *at;
        if (c != '/' || path.empty() || path.back() != '/')
            path += c;
    }
    // With no '/' in the path, rfind gives npos, and npos + 1 wraps to 0, so nothing is erased and
    // the bare file name stays.
    if (manager.noPath)
        path.erase(0, path.rfind('/') + 1);
    return path;
}

void genFedItemMak1516(FedRep* item, FILE* out, int pass) { writeFedItem(item, out, pass); }
void genFedItemPitch1516(FedRep* item, FILE* out, int pass) { writeFedItem(item, out, pass); }
void genFedItemPitch13(FedRep* item, FILE* out, int pass) { writeFedItem(item, out, pass); }
void genAmbassadorMak1516(FedList* manager, FILE* out, int pass) { writeAmbassador(manager, out, pass); }
void genAmbassadorPitch1516(FedList* manager, FILE* out, int pass) { writeAmbassador(manager, out, pass); }
void genAmbassadorPitch13(FedList* manager, FILE* out, int pass) { writeAmbassador(manager, out, pass); }

bool FedList::usesHla() const
{
    // A loaded FOM without items does not count as using HLA.
    return items.nbElem() > 0 && !hlaDisabled;
}

bool FedList::isActive() const
{
    const RtiChoice* choice = rtiChoice(rtiCode);
    return usesHla() && choice && choice->ambassadorWriter;
}

// Null means that generation may go on. Names are checked before the RTI, so a bad name is
// reported even when the RTI has no writer either.
const char* FedList::generationError() const
{
    if (!usesHla())
        return nullptr;
    bool anyEnabled = false;
    for (const BaseObj* member : items) {
        const auto* item = static_cast<const FedRep*>(member);
        // Disabled items are not written, so their names cannot spoil the output and are not
        // checked.
        if (item->disabled)
            continue;
        anyEnabled = true;
        if (!isCodeName(item->name, false))
            return poolPrintf("FedItem <%s>: its name must be a C++ identifier\n(letters, digits and '_')", item->name);
        for (const SomEntry* entry : item->entries)
            if (!isCodeName(strToIdent(entry->name), false))
                return poolPrintf("FedItem <%s>: the SOM entry <%s> gives no C++ identifier", item->name, entry->name);
    }
    const RtiChoice* choice = rtiChoice(rtiCode);
    // A missing writer matters only if at least one item is enabled.
    if (!anyEnabled || (choice && choice->ambassadorWriter))
        return nullptr;
    // The specific message comes first; after it, a code outside the list is named by number, as
    // in code 9, and a listed one by its text.
    if (const char* error = rtiError())
        return error;
    if (!choice)
        return poolPrintf("No RTI writer for RTI code %d", rtiCode);
    return poolPrintf("No RTI writer for %s", choice->text);
}

void FedList::genAmbassador(FILE* out, int pass)
{
    if (!usesHla()) {
        genStubs(out, pass);
        return;
    }
    const RtiChoice* choice = rtiChoice(rtiCode);
    auto ambassador = [&](int ambassadorPass) {
        if (choice && choice->ambassadorWriter)
            choice->ambassadorWriter(this, out, ambassadorPass);
    };
    // Within a pass, the order of the calls is the order of the text. The ambassador precedes the
    // items in pass 1 and follows them in passes 2 and 3.
    switch (pass) {
    case 0:
        buildSom();
        items.generate(out, pass);
        genText(out, "typedef unsigned char octet;\n\n#define HLA_ENABLED\n");
        ambassador(pass);
        genText(out, choice ? choice->define : nullptr);
        break;
    case 39:
    case 40:
        ambassador(pass);
        items.generate(out, pass);
        break;
    case 92: omt.items.generate(out, pass); break;
    case 1:
        genText(out, "\n\n#include <iostream>  \n");
        genText(out, choice ? choice->includes : nullptr);
        ambassador(pass);
        // The FedItem classes name the networks' class, whose glue is written apart.
        genText(out, "class Net;\n\n");
        items.generate(out, pass);
        break;
    case 41: genFederateTable(out); break;
    case 2:
        genFactory(out);
        items.generate(out, pass);
        ambassador(pass);
        break;
    case 3:
        items.generate(out, pass);
        ambassador(pass);
        break;
    default: break;
    }
}

void FedList::genStubs(FILE* out, int pass)
{
    if (pass == 2) {
        genText(out, kStubs);
        // usesHla is false both for a disabled HLA and for an empty item list. Testing hlaDisabled
        // again limits the warning to the second case.
        if ((objects.nbElem() > 0 || interactions.nbElem() > 0) && !hlaDisabled)
            TWarningDlg::ShowWarning("Code Generation", "FOM loaded but nothing to Publish/Subscribe\nWill not connect to RTI.", 0);
    }
    // genAmbassador writes this pass too, so the omt items come out whether or not HLA is used.
    if (pass == 92)
        omt.items.generate(out, pass);
}

// Defines the fed_tbl that the generated getFederateTbl returns. Its ids are those createFederate
// tests, so both functions must skip the same disabled items.
void FedList::genFederateTable(FILE* out)
{
    genText(out, "\n\n");
    genText(out, kClassBanner);
    genText(out, "FedTbl fed_tbl[] = {\n");
    for (const BaseObj* member : items) {
        const auto* item = static_cast<const FedRep*>(member);
        if (!item->disabled)
            writeListRow(out, 1, item->id, item->name);
    }
    genText(out, kListTableEnd);
}

void FedList::genFactory(FILE* out)
{
    genText(out, kBodyBanner);
    genText(out, "FedTbl* Qx_Network::getFederateTbl()\n{\n  return fed_tbl;\n}\n\n");
    genText(out, kBodyBanner);
    genText(out, "Qx_FedItem* Qx_Network::createFederate(int id)\n{\n");
    for (const BaseObj* member : items) {
        const auto* item = static_cast<const FedRep*>(member);
        // A publisher Tank with id 3 gives "if (id == 3) return new FedP_Tank(3);". If two items
        // share an id, the first one listed is created.
        if (!item->disabled)
            genf(out, "  if (id == %d) return new %s(%d);\n", item->id, fedClassName(item), item->id);
    }
    genText(out, kFactoryEnd);
    genText(out, "}\n\n");
}

void FedRep::genFedItemEvolved(FILE* out, int pass)
{
    // The words of code 3 are taken whatever the manager's code, and without a null test, so
    // fedWords must keep a table for 3.
    writeFedItemClass(*fedWords(3), *this, out, pass);
}

void FedRep::generate(FILE* out, int pass)
{
    if (disabled || !manager)
        return;
    const RtiChoice* choice = rtiChoice(manager->rtiCode);
    if (choice && choice->fedItemWriter)
        choice->fedItemWriter(this, out, pass);
}
