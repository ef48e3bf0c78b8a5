// The object model written as an HLA 1.3 FED file, in the layout the FED reader reads back; the
// OMT text form is refused.

#include <cstring>
#include <string>

#include "core/GuiLog.h"
#include "core/SaveFile.h"
#include "core/Ui.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtWrite.h"

using omtwrite::firstSubItem;
using omtwrite::put;

namespace {

// The one routing space the FED grammar takes: the first of the dimensions, none for "NA".
std::string routingSpace(const char* dimensions)
{
    const std::string text = dimensions;
    // Leading separators are skipped: in " ;Geo, Time" the start is 2 and the next separator is at
    // 5, which gives "Geo".
    const size_t start = text.find_first_not_of(" ;,");
    if (start == std::string::npos)
        return "";
    // Without a later separator the length is computed from npos and is far too large, which
    // substr clips to the end of the text.
    const std::string first = text.substr(start, text.find_first_of(" ;,", start) - start);
    // Only the first entry is tested, so "NA, Geo" also yields no space.
    return first == "NA" ? "" : first;
}

// The transportation and order of a class or member, " reliable timestamp" where the model has none.
void putDelivery(FILE* file, const char* transportation, const char* order, const char* dimensions)
{
    // An empty text and "NA" both count as not given. The result points either at the argument or
    // at a literal, so nothing has to be freed.
    const auto given = [](const char* text, const char* otherwise) {
        return *text && std::strcmp(text, "NA") != 0 ? text : otherwise;
    };
    // For example, "best_effort" with an empty order is written as " best_effort timestamp".
    put(file, " %s %s", given(transportation, "reliable"), given(order, "timestamp"));
    const std::string space = routingSpace(dimensions);
    if (!space.empty())
        put(file, " %s", space.c_str());
}

}  // namespace

// Writes the class, its attributes and then its subclasses depth first. Every written class leaves
// the shared list, so none is written twice. The item is still used after its removal, so the list
// must give it up without destroying it.
int OmtDef::saveFedObjectClass(FILE* file, OmtClass* item, KArray<OmtRep>& remaining, int indent)
{
    // Out of the list first, so that a cycle of super IDs ends.
    remaining.delItem(item, MKEEP, 1);
    // A class with neither attributes nor waiting subclasses is closed on its own line. This must
    // agree with the bracket written at the end, or the file's brackets no longer balance.
    const bool open = item->attributes.nbElem() > 0 || firstSubItem(remaining, item);
    // A width of indent applied to an empty string prints that many blanks, so nested classes
    // starting at 3 stand at 3, 9 and 15.
    put(file, "%*s(class %s%s\n", indent, "", omtwrite::hlaNameOf(item, item->omtName), open ? "" : ")");
    if (!open)
        return 1;
    for (const ClassAttribute* attribute : item->attributes) {
        put(file, "  %*s(attribute %s", indent, "", omtwrite::memberHlaName(item, 1, attribute->name, attribute->name));
        putDelivery(file, attribute->transportation, attribute->order, attribute->dimensions);
        put(file, ")\n");
    }
    // The search starts afresh each round because the recursive call shrinks the list, which would
    // upset a running iteration.
    while (OmtClass* sub = firstSubItem(remaining, item))
        saveFedObjectClass(file, sub, remaining, indent + 6);
    put(file, "%*s)\n", indent, "");
    return 1;
}

// Works like the object class writer, but transportation, order and space belong to the
// interaction itself and go on its class line; parameters carry only a name.
int OmtDef::saveFedInteraction(FILE* file, OmtInteraction* item, KArray<OmtRep>& remaining, int indent)
{
    remaining.delItem(item, MKEEP, 1);
    put(file, "%*s(class %s", indent, "", omtwrite::hlaNameOf(item, item->omtName));
    putDelivery(file, item->transportation, item->order, item->dimensions);
    // Decided after the item has left the list, so an interaction naming itself as its super is
    // not counted as its own child.
    const bool open = item->parameters.nbElem() > 0 || firstSubItem(remaining, item);
    put(file, "%s\n", open ? "" : ")");
    if (!open)
        return 1;
    for (const InterParameter* parameter : item->parameters)
        put(file, "  %*s(parameter %s)\n", indent, "",
            omtwrite::memberHlaName(item, 3, parameter->name, parameter->name));
    while (OmtInteraction* sub = firstSubItem(remaining, item))
        if (!saveFedInteraction(file, sub, remaining, indent + 6))
            return 0;
    put(file, "%*s)\n", indent, "");
    return 1;
}

void OmtDef::writeFed(FILE* file)
{
    // Without a current definition the federation name is blank and the spaces section is empty,
    // yet its brackets are still written.
    const HlaDef* tree = currentHlaDef;
    put(file, "(FED \n(Federation %s)\n(FEDversion v1.3) \n(spaces \n", tree ? tree->fomName : "");
    if (tree)
        for (const SpaceDef* space : tree->spaces) {
            put(file, "  (space %s\n", space->name);
            for (const SpaceItemDef* dimension : space->items)
                put(file, "    (dimension %s)\n", dimension->name);
            put(file, "  ) \n");
        }
    put(file, ") \n(objects \n");
    // The list is passed on by reference, so a subclass written beneath its parent is already gone
    // from it when the next class is taken.
    omtwrite::writeEachOnce<OmtClass>(*this, kOmtClass, [&](OmtClass* item, KArray<OmtRep>& remaining) {
        return saveFedObjectClass(file, item, remaining, 3);
    });
    put(file, ")\n(interactions \n");
    omtwrite::writeEachOnce<OmtInteraction>(*this, kOmtInteraction,
                                            [&](OmtInteraction* item, KArray<OmtRep>& remaining) {
                                                return saveFedInteraction(file, item, remaining, 3);
                                            });
    // Closes the interactions section and then the FED bracket opened in the first line.
    put(file, ")\n)\n");
}

int OmtDef::saveFed(const char* path)
{
    // A missing path fails silently; the other failures are logged.
    if (!path || !*path)
        return 0;
    SaveFile out(path);
    if (out.open()) {
        writeFed(out.file());
        // Success is reported only once the commit has worked. A failed open and a failed commit
        // both fall through to the same log line.
        if (out.commit())
            return 1;
    }
    guiLogPrintf("%s\n", out.errorText().c_str());
    return 0;
}

int OmtDef::saveOmt()
{
    TInformDlg::ShowInform("OMT Saving", "Not available yet. Ask Quarrymoor for implementation.", 0);
    // Returns 0 like a failed save, so a caller does not take the model as written.
    return 0;
}
