// The FedItem class of RTI codes 1, 2, 3, 4 and 7: pass 0 the item's include code, pass 1 the class
// derived from Qx_FedItem, pass 3 its start, init, getEntity, condition functions, tic and the
// exchange members after it.

#include "codegen/GenShapes.h"
#include "codegen/federates/Fed1516Code.h"
#include "database/Annotation.h"
#include "codegen/federates/FedAmbassador.h"
#include "codegen/federates/FedGlue.h"
#include "codegen/federates/FedItemParts.h"
#include "hla/federation/FedRep.h"
#include "codegen/federates/FedWords.h"
#include "codegen/federates/HlaConvert.h"
#include "hla/federation/SomEntry.h"

namespace {

// The words of codes 1, 3 and 4. The class keeps a pointer to the handle here, so the one it is
// given is stored unchanged.
constexpr FedItemWords kIeeeClass = {
    .objectHandle = "ObjectInstanceHandle",
    .objectClassHandle = "ObjectClassHandle",
    .storedHandle = "ObjectInstanceHandle*",
    .instanceName = "std::wstring const&",
    .destructorEnd = "  ",
    .storeHandle = "handle",
    .getEntityOpen = "{ \n",
    .expandDeclarations = false,
    .handOver = "    int  removeInstance(unsigned long instance) override; \n",
};

// The words of codes 2 and 7. The handle is kept by value here, so the pointer given is
// dereferenced when stored, and a null one becomes 0.
constexpr FedItemWords kHla13Class = {
    .objectHandle = "RTI::ObjectHandle",
    .objectClassHandle = "RTI::ObjectClassHandle",
    .storedHandle = "RTI::ObjectHandle",
    .instanceName = "char*",
    .destructorEnd = " ",
    .storeHandle = "handle?*handle:0",
    .getEntityOpen = "{ \n",
    .expandDeclarations = false,
    .handOver = "    int  removeInstance(unsigned long instance) override; \n",
};

const FedItemWords& classWords(const FedWords& words)
{
    return words.hla13 ? kHla13Class : kIeeeClass;
}

// The exchange members' words; the deletion's catch as the interface's other pieces write it.
constexpr FedExchangeWords ieeeExchange(int code, const char* valueLine, const char* deleteTag, const char* caught,
                                        const char* handleToInt)
{
    // The parameters are what differs among the 1516 interfaces. handleToInt is a printf format
    // and must hold exactly one %s. storeFailed starts inside a string literal that
    // ExchangeWriter::store has opened with the class name, so its single quote mark is needed.
    return {
        .code = code,
        .handle = "ObjectInstanceHandle",
        .classHandle = "ObjectClassHandle",
        .instanceName = "std::wstring const&",
        .instanceNameLine = "   objectInstanceName = wstring2char(theObjectInstanceName); \n",
        .storeHandle = "ObjectInstanceHandle* handle",
        .pairedHandle = "*handle",
        .storeFailed = "(%p, %p) failed!\\n\", (void*) handle, (void*) entity);\n",
        .noEntityName = "\"??\"",
        .valueLine = valueLine,
        .handleToInt = handleToInt,
        .access = "->",
        .deleteTag = deleteTag,
        .registeredNames = "char2wstring(cname), char2wstring(name)",
        .caught = caught,
        .errors = "qx_err",
        .reason = "e.what()",
        .itemTrace = true,
        .firstClassOnly = true,
        .publisherRemoves = false,
        .handOver = true,
        .userDataBlock = genUserDataBlocks1516,
    };
}

// The generated subscribe gets its value as void* and casts it back unchecked, so whoever calls it
// must pass the very type named here.
constexpr const char* kParameterValueLine = "   ParameterValue& value = *(ParameterValue*)items;\n\n";
// Equal to the 1516e row but for the code, which serves as the RTI code for items without a
// manager.
constexpr FedExchangeWords kMakExchange =
    ieeeExchange(4, "   VariableLengthData& value = *(VariableLengthData*)items;\n\n", "VariableLengthData(0,0)",
                 "Exception& e", "int(handleNumber(%s))");
constexpr FedExchangeWords kEvolvedExchange =
    ieeeExchange(3, "   VariableLengthData& value = *(VariableLengthData*)items;\n\n", "VariableLengthData(0,0)",
                 "Exception& e", "int(handleNumber(%s))");
// Differs from the two rows above in the value type, the tag, the exception it catches and the way
// a handle becomes a number.
constexpr FedExchangeWords kPitchExchange =
    ieeeExchange(1, kParameterValueLine, "UserSuppliedTag(0,0)", "RTI::exception& e", "%s.getImplementation()");

constexpr FedExchangeWords hla13Exchange(int code)
{
    // A 1.3 handle is itself a number, so handleToInt passes it through and store takes it by
    // value. The reason is tested for null because streaming a null char* is undefined.
    return {
        .code = code,
        .handle = "RTI::ObjectHandle",
        .classHandle = "RTI::ObjectClassHandle",
        .instanceName = "char*",
        .instanceNameLine = "   objectInstanceName = theObjectInstanceName;\n",
        .storeHandle = "RTI::ObjectHandle handle",
        .pairedHandle = "handle",
        .storeFailed = "(%lu, %p) failed!\\n\", (unsigned long) handle, (void*) entity);\n",
        .noEntityName = "\"??\"",
        .valueLine = kParameterValueLine,
        .handleToInt = "%s",
        .access = ".",
        .deleteTag = "0",
        .registeredNames = "cname, name",
        // A 1.3 exception is no std::exception: its text is _reason.
        .caught = "RTI::Exception& e",
        .errors = "std::cerr",
        .reason = "(e._reason ? e._reason : \"\")",
        .itemTrace = true,
        .firstClassOnly = true,
        .publisherRemoves = false,
        .handOver = true,
        .userDataBlock = genUserDataBlocks13,
    };
}

constexpr FedExchangeWords kPitch13Exchange = hla13Exchange(2);
constexpr FedExchangeWords kKd13Exchange = hla13Exchange(7);

// Code 2 and any code not listed take the default. The rows are constants of static lifetime, so
// an ExchangeWriter can hold a reference to one.
const FedExchangeWords& exchangeWords(const FedWords& words)
{
    switch (words.code) {
    case 1: return kPitchExchange;
    case 3: return kEvolvedExchange;
    case 4: return kMakExchange;
    case 7: return kKd13Exchange;
    default: return kPitch13Exchange;
    }
}

// The class declares the record of its first activated object class only: the blocks after
// tic serve that one, and the generation says so once.
void warnOfFurtherObjectClasses(const FedRep& item)
{
    // Inactive entries and interaction classes do not count; two activated object classes are
    // enough for the warning.
    int classes = 0;
    for (const SomEntry* entry : item.entries)
        if (entry->active && entry->kind == SomEntry::kObjectClass)
            ++classes;
    // A count above 1 also means there is an activated object class, which the unchecked
    // activeObjectEntry() in the message relies on.
    if (classes > 1)
        warnOncePerGeneration(poolPrintf("HLA SOM: %s", item.name),
                              poolPrintf("FedItem <%s> has %d activated object classes: its instances are kept for "
                                         "<%s> only",
                                         item.name, classes, item.activeObjectEntry()->name));
}

// The record pointers of the principal entries, which the class declares, after the user's
// code; with a data model of objects, local reset.
void writeInit(FILE* out, FedRep& item)
{
    // Opens the function whose closing brace is written at the end here. Entries are compared by
    // address and in list order, so at most one object and one interaction pointer come out, and a
    // missing one matches nothing.
    writeInitHead(out, &item);
    const SomEntry* object = item.activeObjectEntry();
    const SomEntry* interaction = item.activeInteractionEntry();
    for (const SomEntry* entry : item.entries)
        if (entry == object || entry == interaction)
            writeRecordPointer(out, entry);
    // The same two conditions under which the generated focusOn sets local, so it starts as NULL
    // wherever focusOn may fill it.
    if (item.dataModelName[0] && item.category == 0)
        genText(out, "   local = NULL; \n");
    genText(out, "}\n\n");
}

// Writes the method bodies in the order they appear in the generated source. All pieces take their
// words from the same interface; mixing two would give bodies that do not fit the class declared
// in pass 1.
void writeMethods(const FedWords& words, FedRep& item, FILE* out)
{
    writeItemStart(out, &item, words.handleToInt);
    writeInit(out, item);
    writeItemGetEntity(out, &item, classWords(words));
    writeItemConditions(out, &item);
    // The update blocks are interface code too, so their writer must be chosen by the same flag as
    // the class words.
    if (words.hla13)
        writeItemTic(out, &item, genUpdateBlocks13, true);
    else
        writeItemTic(out, &item, genUpdateBlocks1516, false);
    warnOfFurtherObjectClasses(item);
    writeItemExchange(out, &item, exchangeWords(words));
}

} // namespace

void writeFedItemClass(const FedWords& words, FedRep& item, FILE* out, int pass)
{
    // FedRep::generate makes this test as well, but the item writers can also be called directly
    // through the RtiChoice pointers.
    if (item.disabled)
        return;
    // Items are also generated in passes 2, 39 and 40, which have nothing to write for these
    // interfaces and end in the default.
    switch (pass) {
    case 0:
        genText(out, item.getCode0());
        // The 1516-2010 items name the RTI's time types; every item includes them.
        genText(out, words.code == 3 ? "#include <RTI/time/HLAinteger64TimeFactory.h> \n"
                                       "#include <RTI/time/HLAinteger64Time.h> \n"
                                       "#include <RTI/time/HLAinteger64Interval.h> \n\n"
                                     : "\n\n");
        break;
    case 1: writeFedItemDeclaration(out, &item, classWords(words)); break;
    case 3: writeMethods(words, item, out); break;
    default: break;
    }
}
