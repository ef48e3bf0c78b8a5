// The FedItem class of RTI codes 1, 2, 4 and 7: pass 0 the item's include code, pass 1 the class
// derived from Qx_FedItem, pass 3 its start, init, getEntity, condition functions and tic.
//
// Not built yet: the other methods of pass 3 (subscribe, focusOn, the two store, setUserData,
// the two remove, registerObject, unregisterObject and discover).

#include "codegen/GenShapes.h"
#include "hla/Fed1516Code.h"
#include "hla/FedAmbassador.h"
#include "hla/FedItemParts.h"
#include "hla/FedRep.h"
#include "hla/FedWords.h"
#include "hla/SomEntry.h"

namespace {

constexpr FedItemWords kIeeeClass = {
    .objectHandle = "ObjectInstanceHandle",
    .objectClassHandle = "ObjectClassHandle",
    .storedHandle = "ObjectInstanceHandle*",
    .instanceName = "std::wstring const&",
    .destructorEnd = "  ",
    .storeHandle = "handle",
    .getEntityOpen = "{ \n",
    .expandDeclarations = false,
};

constexpr FedItemWords kHla13Class = {
    .objectHandle = "RTI::ObjectHandle",
    .objectClassHandle = "RTI::ObjectClassHandle",
    .storedHandle = "RTI::ObjectHandle",
    .instanceName = "char*",
    .destructorEnd = " ",
    .storeHandle = "handle?*handle:NULL",
    .getEntityOpen = "{ \n",
    .expandDeclarations = false,
};

const FedItemWords& classWords(const FedWords& words)
{
    return words.hla13 ? kHla13Class : kIeeeClass;
}

// The record pointers of the principal entries, which the class declares, after the user's
// code; with a data model of objects, local reset.
void writeInit(FILE* out, FedRep& item)
{
    writeInitHead(out, &item);
    const SomEntry* object = item.activeObjectEntry();
    const SomEntry* interaction = item.activeInteractionEntry();
    for (const SomEntry* entry : item.entries)
        if (entry == object || entry == interaction)
            writeRecordPointer(out, entry);
    if (item.dataModelName[0] && item.category == 0)
        genText(out, "   local = NULL; \n");
    genText(out, "}\n\n");
}

void writeMethods(const FedWords& words, FedRep& item, FILE* out)
{
    writeItemStart(out, &item, words.handleToInt);
    writeInit(out, item);
    writeItemGetEntity(out, &item, classWords(words));
    writeItemConditions(out, &item);
    if (words.hla13)
        writeItemTic(out, &item, genUpdateBlocks13, true);
    else
        writeItemTic(out, &item, genUpdateBlocks1516, false);
}

} // namespace

void writeFedItemClass(const FedWords& words, FedRep& item, FILE* out, int pass)
{
    if (item.disabled)
        return;
    switch (pass) {
    case 0:
        genText(out, item.getCode0());
        genText(out, "\n\n");
        break;
    case 1: writeFedItemDeclaration(out, &item, classWords(words)); break;
    case 3: writeMethods(words, item, out); break;
    default: break;
    }
}
