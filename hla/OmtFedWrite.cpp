// The object model written as an HLA 1.3 FED file, in the layout the FED reader reads back; the
// OMT text form is refused.

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>

#include "core/GuiLog.h"
#include "core/SaveFile.h"
#include "core/Ui.h"
#include "hla/HlaDef.h"
#include "hla/OmtClass.h"
#include "hla/OmtDef.h"

namespace {

// The one writer of the object model files' text.
void put(FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Takes printf arguments; the format attribute on the declaration lets the compiler check them, so
// new callers need a literal format and names passed through %s.
void put(FILE* file, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
}

// The name as the FOM file spelled it when the HLA manager's tree holds the item's record.
const char* hlaNameOf(const OmtRep* item)
{
    // Falls back to omtName when there is no record, or when the record has no HLA name or an
    // empty one.
    const FomItem* record = item->fomItem();
    return record && record->hlaName.get() && *record->hlaName.get() ? record->hlaName.get() : item->omtName;
}

bool hasRoutingSpace(const char* dimensions)
{
    return *dimensions && std::strcmp(dimensions, "NA") != 0;
}

// Gives the first unwritten item in list order whose super ID is the item's class ID, or null. The
// item itself is passed over, so one that names itself as super is not its own subclass. The cast
// needs a list holding only Item objects.
template <class Item>
Item* firstSubItem(const KArray<OmtRep>& remaining, const Item* item)
{
    for (OmtRep* other : remaining)
        if (other != item && static_cast<Item*>(other)->superId == item->classId)
            return static_cast<Item*>(other);
    return nullptr;
}

// Whether the super IDs lead from the item back to itself through the items still to write.
template <class Item>
bool inCycle(const KArray<OmtRep>& remaining, const Item* item)
{
    const Item* at = item;
    // The step limit ends a walk that enters a loop the item is not part of. With A under B, B
    // under C and C under B, the walk from A goes B, C, B and stops after three steps with false.
    for (int step = 0; step < remaining.nbElem(); ++step) {
        const Item* up = nullptr;
        for (OmtRep* other : remaining)
            if (static_cast<Item*>(other)->classId == at->superId && other != at)
                up = static_cast<Item*>(other);
        if (!up)
            return false;
        if (up == item)
            return true;
        at = up;
    }
    return false;
}

}  // namespace

int OmtDef::saveFedObjectClass(FILE* file, OmtClass* item, KArray<OmtRep>& remaining, int indent)
{
    // Out of the list first, so that a cycle of super IDs ends.
    remaining.delItem(item, MKEEP, 1);
    // Asked after the removal, so only subclasses still to be written count. Without attributes or
    // such subclasses the class closes on its own line.
    const bool open = item->attributes.nbElem() > 0 || firstSubItem(remaining, item);
    put(file, "%*s(class %s%s\n", indent, "", hlaNameOf(item), open ? "" : ")");
    if (!open)
        return 1;
    for (const ClassAttribute* attribute : item->attributes) {
        put(file, "  %*s(attribute %s %s %s", indent, "", attribute->name, attribute->transportation, attribute->order);
        if (hasRoutingSpace(attribute->dimensions))
            put(file, " %s", attribute->dimensions);
        put(file, ")\n");
    }
    // Each recursive call takes its class out of the list, so the next search finds the next
    // sibling and the loop ends.
    while (OmtClass* sub = firstSubItem(remaining, item))
        saveFedObjectClass(file, sub, remaining, indent + 6);
    put(file, "%*s)\n", indent, "");
    return 1;
}

int OmtDef::saveFedInteraction(FILE* file, OmtInteraction* item, KArray<OmtRep>& remaining, int indent)
{
    remaining.delItem(item, MKEEP, 1);
    put(file, "%*s(class %s %s %s", indent, "", hlaNameOf(item), item->transportation, item->order);
    // The routing space belongs on the class line, so the closing parenthesis can only follow once
    // this is written.
    if (hasRoutingSpace(item->dimensions))
        put(file, " %s", item->dimensions);
    const bool open = item->parameters.nbElem() > 0 || firstSubItem(remaining, item);
    put(file, "%s\n", open ? "" : ")");
    if (!open)
        return 1;
    for (const InterParameter* parameter : item->parameters)
        put(file, "  %*s(parameter %s)\n", indent, "", parameter->name);
    while (OmtInteraction* sub = firstSubItem(remaining, item))
        if (!saveFedInteraction(file, sub, remaining, indent + 6))
            return 0;
    put(file, "%*s)\n", indent, "");
    return 1;
}

template <class Item>
void OmtDef::writeFedBlocks(FILE* file, int kind)
{
    std::unique_ptr<KArray<OmtRep>> remaining = getList(kind, 0);
    sortById(kind, remaining.get());
    // Each pass writes the first remaining item with its whole subtree, and the recursion removes
    // all of them from the list. What is left starts another top-level block.
    while (remaining->nbElem()) {
        auto* item = static_cast<Item*>((*remaining)[0]);
        // A cycle is only logged and the block is still written. With A under B and B under A, A
        // is written first, B inside it, and B then finds no subclass because A has left the list.
        if (inCycle(*remaining, item))
            guiLogPrintf("Omt <%s>: its super classes lead back to it\n", item->omtName);
        if constexpr (std::is_same_v<Item, OmtClass>)
            saveFedObjectClass(file, item, *remaining, 3);
        else
            saveFedInteraction(file, item, *remaining, 3);
    }
}

void OmtDef::writeFed(FILE* file)
{
    const HlaDef* tree = currentHlaDef;
    // Without a loaded definition the federation name is empty and the spaces block has no
    // entries, but both are still written.
    put(file, "(FED \n(Federation %s)\n(FEDversion v1.3) \n(spaces \n", tree ? tree->fomName : "");
    if (tree)
        for (const SpaceDef* space : tree->spaces) {
            put(file, "  (space %s\n", space->name);
            for (const SpaceItemDef* dimension : space->items)
                put(file, "    (dimension %s)\n", dimension->name);
            put(file, "  ) \n");
        }
    put(file, ") \n(objects \n");
    writeFedBlocks<OmtClass>(file, kOmtClass);
    put(file, ")\n(interactions \n");
    writeFedBlocks<OmtInteraction>(file, kOmtInteraction);
    put(file, ")\n)\n");
}

int OmtDef::saveFed(const char* path)
{
    if (!path || !*path)
        return 0;
    SaveFile out(path);
    if (out.open()) {
        writeFed(out.file());
        // A failed commit falls through to the same error log as a failed open.
        if (out.commit())
            return 1;
    }
    guiLogPrintf("%s\n", out.errorText().c_str());
    return 0;
}

int OmtDef::saveOmt()
{
    TInformDlg::ShowInform("OMT Saving", "Not available yet. Ask Quarrymoor for implementation.", 0);
    return 0;
}
