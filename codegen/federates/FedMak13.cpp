// The FedItem class of RTI code 5: pass 0 the item's declarations, pass 1 the class derived from
// Qx_FedItem, pass 3 its methods, the update blocks of the bodies' writers in tic.

#include <string>

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "codegen/federates/Fed1516Code.h"
#include "codegen/federates/FedGlue.h"
#include "codegen/federates/FedItemParts.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "codegen/federates/HlaConvert.h"
#include "hla/federation/SomEntry.h"

namespace {

// The item's handle member is a pointer but store takes the handle by value, hence
// "handle?*handle:0", which passes 0 while the item has no handle. The handOver text must agree
// with the flag of that name in kMak13Exchange, or removeInstance would be declared without a body
// or the reverse.
constexpr FedItemWords kMak13Class = {
    .objectHandle = "RTI::ObjectHandle",
    .objectClassHandle = "RTI::ObjectClassHandle",
    .storedHandle = "RTI::ObjectHandle",
    .instanceName = "char*",
    .destructorEnd = " ",
    .storeHandle = "handle?*handle:0",
    .getEntityOpen = "{\n",
    .expandDeclarations = true,
    .handOver = "",
};

// Code 5 keeps its own forms: no guarded deletion, the manager's trace, a block per class.
constexpr FedExchangeWords kMak13Exchange = {
    .code = 5,
    .handle = "RTI::ObjectHandle",
    .classHandle = "RTI::ObjectClassHandle",
    .instanceName = "char*",
    .instanceNameLine = "   objectInstanceName = theObjectInstanceName;\n",
    .storeHandle = "RTI::ObjectHandle handle",
    .pairedHandle = "handle",
    .storeFailed = "(%lu, %p) failed!\\n\", (unsigned long) handle, (void*) entity);\n",
    .noEntityName = "\"\"",
    .valueLine = "   VariableLengthData& value = *(VariableLengthData*)items;\n\n",
    .handleToInt = "%s",
    .access = ".",
    .deleteTag = "0",
    .registeredNames = "cname, name",
    .caught = nullptr,
    .errors = nullptr,
    .reason = nullptr,
    .itemTrace = false,
    .firstClassOnly = false,
    .publisherRemoves = true,
    .handOver = false,
    .userDataBlock = genUserDataBlocks13,
};

// Lives for one pass of one item and owns neither the item nor the stream, so nothing carries over
// between passes except what the item itself holds.
class Mak13Writer {
public:
    Mak13Writer(FedRep* item, FILE* out) : item_(item), out_(out) {}

    void declarations() const
    {
        genText(out_, expandCodeShortcuts(item_->getCode0()));
        genText(out_, "\n\n");
    }

    void classText() const { writeFedItemDeclaration(out_, item_, kMak13Class); }
    void methods() const;

private:
    bool publisher() const { return item_->isPublisher(); }
    bool objects() const { return item_->category == 0; }
    bool hasDataModel() const { return item_->dataModelName[0] != 0; }
    // Inactive entries are passed over and the rest keep their list order.
    template <typename Write>
    void forActive(int kind, Write write) const
    {
        for (SomEntry* entry : item_->entries)
            if (entry->active && entry->kind == kind)
                write(entry);
    }
    void init() const;

    FedRep* item_;
    FILE* out_;
};

// The calls follow the order of the functions in the generated source. getEntity takes the same
// word table as classText, so that its definition fits the class of pass 1.
void Mak13Writer::methods() const
{
    writeItemStart(out_, item_, "%s");
    init();
    writeItemGetEntity(out_, item_, kMak13Class);
    writeItemConditions(out_, item_);
    writeItemTic(out_, item_, genUpdateBlocks13, true);
    writeItemExchange(out_, item_, kMak13Exchange);
}

void Mak13Writer::init() const
{
    // The item's own initialisation code comes first, so in the generated init it runs before the
    // record pointers below are assigned.
    writeInitHead(out_, item_);
    // Two walks put the pointers of all object classes before those of the interaction classes,
    // however the entries are mixed in the list.
    for (int kind : {SomEntry::kObjectClass, SomEntry::kInteractionClass})
        forActive(kind, [&](const SomEntry* entry) { writeRecordPointer(out_, entry); });
    // The member local is declared only for an item with a data model name; without that test the
    // generated init could name a member that does not exist.
    if (publisher() && objects() && hasDataModel())
        genText(out_, "   local = NULL; \n");
    genText(out_, "}\n\n");
}

} // namespace

// A disabled item writes nothing in any pass, and a pass without a case, such as 2, writes nothing
// for an enabled one.
void FedRep::genMak13(FILE* out, int pass)
{
    if (disabled)
        return;
    const Mak13Writer writer(this, out);
    switch (pass) {
    case 0: writer.declarations(); break;
    case 1: writer.classText(); break;
    case 3: writer.methods(); break;
    default: break;
    }
}
