/*
 * Turns the merged list of object model entries into the declarations and code fragments that the
 * generated ambassadors share. The flat list, where members follow their class, is first grouped
 * into records with one name each; the record types and the ambassador's members are both written
 * from that grouping, so they agree. The other writers walk the entries or items directly and emit
 * registration, clearing at the stop and the bodies of the user hooks. The record types have to be
 * written before the members that use them.
 */
#include "codegen/federates/FedSomDecl.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "codegen/federates/FedGlue.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "hla/federation/SomEntry.h"

namespace {

char flagLetter(int32_t flag, char letter)
{
    return flag ? letter : ' ';
}

// A null result means the entry gets no line. Object classes and attributes are listed only when
// activated, interactions and parameters in any case. The formats must all take two strings and
// two characters in that order, because one fprintf serves them all.
const char* somDefFormat(const SomEntry& entry)
{
    switch (entry.kind) {
    case SomEntry::kObjectClass: return entry.active ? "O %s::%s (%c,%c)\n" : nullptr;
    case SomEntry::kAttribute: return entry.active ? "+++ A %s::%s (%c,%c)\n" : nullptr;
    case SomEntry::kInteractionClass: return "I %s::%s (%c,%c)\n";
    case SomEntry::kParameter: return "+++ P %s::%s (%c,%c)\n";
    default: return nullptr;
    }
}

// An interaction class gives a record even when it is not activated; an object class must be
// active.
bool isRecordClass(const SomEntry& entry, int kind)
{
    return entry.kind == kind && (kind == SomEntry::kInteractionClass || entry.active);
}

// Has to accept the same members as the test used when publishSubscribe() is written. If it were
// narrower, that code would assign to a handle field the record does not declare.
bool isLiveMember(const SomEntry& entry)
{
    return entry.active || entry.spy;
}

// The classes of the merged list that give a record of that kind, one per record name, each
// with the handle fields of every entry of its name.
struct Record {
    // Points into the manager's list, so a record must not outlive it. When several classes share
    // a record name this is the first of them, and it gives the member its name.
    const SomEntry* classEntry;
    std::string name;
    std::vector<std::string> fields;
};

// Groups the classes by record name and joins their fields without duplicates, in the order of
// first appearance. Two classes named alike with fields a, b and b, c give one record with a, b,
// c. A repeated type or field would not compile in the generated source.
std::vector<Record> recordsOfKind(const FedList& manager, int kind)
{
    std::vector<Record> records;
    const DArray<SomEntry>& list = manager.merged;
    const int memberKind = kind == SomEntry::kObjectClass ? SomEntry::kAttribute : SomEntry::kParameter;
    for (int at = 0; at < list.nbElem(); ++at) {
        if (!isRecordClass(*list[at], kind))
            continue;
        std::string name = handleRecordName(list[at]);
        auto record = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.name == name; });
        // The insertion may move the vector's storage, so the iterator is taken from its result
        // and not kept from before.
        if (record == records.end())
            record = records.insert(records.end(), Record{list[at], name, {}});
        // The members of a class end at the first entry of another kind or at the end of the list.
        for (int member = at + 1; member < list.nbElem() && list[member]->kind == memberKind; ++member) {
            if (!isLiveMember(*list[member]))
                continue;
            std::string field = handleFieldName(list[member]);
            if (std::find(record->fields.begin(), record->fields.end(), field) == record->fields.end())
                record->fields.push_back(field);
        }
    }
    return records;
}

void writeRecords(const FedList& manager, FILE* out, int kind, const char* typePrefix)
{
    const bool objects = kind == SomEntry::kObjectClass;
    for (const Record& record : recordsOfKind(manager, kind)) {
        genText(out, "typedef struct {\n");
        if (objects)
            genf(out, "   %sObjectClassHandle Id; \n", typePrefix);
        else
            genf(out, "   %sInteractionClassHandle Id;\n", typePrefix);
        for (const std::string& field : record.fields)
            genf(out, "   %s%s %s;\n", typePrefix, objects ? "AttributeHandle" : "ParameterHandle", field.c_str());
        // Only object classes have instances to keep track of; the generated stop and disconnect
        // code cleans or releases this field.
        if (objects)
            genText(out, "   BaseSom instances; \n");
        genf(out, "} %s;\n\n", record.name.c_str());
    }
}

// Uses the same grouping as the record types, so each type gets exactly one member, even when
// several classes share it.
void writeMembers(const FedList& manager, FILE* out, int kind, const char* lineEnd)
{
    for (const Record& record : recordsOfKind(manager, kind))
        genf(out, "       %s %s;%s", record.name.c_str(), recordMemberName(record.classEntry), lineEnd);
}

// Whether the entry at is an activated object class with the flag set, followed by an attribute.
bool isObjectClassWith(const DArray<SomEntry>& list, int at, int32_t SomEntry::*flag)
{
    // The flag is a pointer to a member, which lets one test serve both published and subscribed.
    // The bound is checked before the next entry is read.
    const SomEntry& entry = *list[at];
    return entry.kind == SomEntry::kObjectClass && entry.active && entry.*flag && at + 1 < list.nbElem() &&
           list[at + 1]->kind == SomEntry::kAttribute;
}

// Keeps the order of the item's entries. The pointers stay owned by the item.
std::vector<const SomEntry*> objectClassesWith(const FedRep& item, int32_t SomEntry::*flag)
{
    std::vector<const SomEntry*> classes;
    for (int at = 0; at < item.entries.nbElem(); ++at)
        if (isObjectClassWith(item.entries, at, flag))
            classes.push_back(item.entries[at]);
    return classes;
}

struct Hook {
    FedList::Section section;
    const char* signature;
};

// The signatures have to match the calls that the ambassador passes to hookEnd, and the hooks are
// written in this order.
constexpr Hook kHooks[] = {
    {FedList::kConnect, "int BrindlexAmbassador::usrConnect() \n"},
    {FedList::kSynchro, "int BrindlexAmbassador::usrSynchronize() \n"},
    {FedList::kRegions, "int BrindlexAmbassador::usrCreateRegions() \n"},
    {FedList::kPubSub, "int BrindlexAmbassador::usrPublishSubscribe()\n"},
    {FedList::kRuntime, "int BrindlexAmbassador::usrRuntime()\n"},
    {FedList::kDisconnect, "int BrindlexAmbassador::usrDisconnect() \n\n"},
};

} // namespace

// Writes the object model as one block comment. An active class Tank under Base that is only
// published gives "O Base::Tank (p, )", with a blank for the missing flag.
void writeSomDef(const FedList& manager, FILE* out)
{
    genText(out, "/* Som_def\n");
    for (const SomEntry* entry : manager.merged) {
        if (const char* format = somDefFormat(*entry))
            std::fprintf(out, format, entry->parent, entry->name, flagLetter(entry->published, 'p'),
                         flagLetter(entry->subscribed, 's'));
    }
    genText(out, "*/\n\n");
}

void writeHandleRecords(const FedList& manager, FILE* out, const char* typePrefix)
{
    genText(out, "// Interaction Class Handle \n");
    writeRecords(manager, out, SomEntry::kInteractionClass, typePrefix);
    genText(out, "// Object Class Handle \n");
    writeRecords(manager, out, SomEntry::kObjectClass, typePrefix);
}

void writeRecordMembers(const FedList& manager, FILE* out, const char* lineEnd)
{
    genText(out, "       // Interactions  \n");
    writeMembers(manager, out, SomEntry::kInteractionClass, lineEnd);
    genText(out, "       // Objects  \n");
    writeMembers(manager, out, SomEntry::kObjectClass, lineEnd);
}

std::vector<const SomEntry*> registrableClasses(const FedRep& item)
{
    return objectClassesWith(item, &SomEntry::published);
}

std::vector<const SomEntry*> discoverableClasses(const FedRep& item)
{
    return objectClassesWith(item, &SomEntry::subscribed);
}

// An item with fewer than two registrable classes gets a name without the class; from two on, the
// class name is added so that the functions differ. Adding a second class therefore also renames
// the first one's function, and code that declares or calls it should take the name from here.
const char* tryWithName(const FedRep& item, const SomEntry& classEntry)
{
    if (registrableClasses(item).size() < 2)
        return poolPrintf("tryWith_%s", item.name);
    return poolPrintf("tryWith_%s_%s", item.name, strToIdent(classEntry.name));
}

// A class that is both subscribed and published gets both lines, the cleaning first. The release
// also tests _joined, so it is skipped when the federate never joined.
void writeStopClearing(const FedList& manager, FILE* out)
{
    for (const SomEntry* entry : manager.merged)
        if (entry->kind == SomEntry::kObjectClass && entry->subscribed && entry->active)
            genf(out, "         if (qx_amb) qx_amb->%s.instances.clean();\n", recordMemberName(entry));
    for (const SomEntry* entry : manager.merged)
        if (entry->kind == SomEntry::kObjectClass && entry->published && entry->active)
            genf(out, "         if (qx_amb && qx_amb->_joined) qx_amb->%s.instances.release();\n", recordMemberName(entry));
}

void writeLateRegistration(FILE* out, const FedRep& item, int entityId, const char* classArgument,
                           const char* nameArgument, const char* lineEnd)
{
    // The lookup is kept as text and repeated in the generated lines. The first use guards the
    // second: registerObject() is called only if the entity was found.
    const std::string entity = "qx_rtc->scenario->findEntity(" + std::to_string(entityId) + ")";
    genf(out, "   if (%s && registerObject(%s, %s, %s)) {%s", entity.c_str(), classArgument, nameArgument, entity.c_str(),
         lineEnd);
    genf(out, "      Qx_FedItem* fed = qx_rtc->networks->feditems.find(\"%s\");%s", cLiteral(item.name), lineEnd);
    // The entity is added to the item only if the run knows an item of that name; otherwise it
    // stays registered without being listed there.
    genf(out, "      if (fed) fed->add(%s);%s   }%s", entity.c_str(), lineEnd, lineEnd);
}

// Declares one function for each registrable class of the items that allow entities made at run
// time. With enabledOnly set, disabled items are left out as well.
void writeTryWithDeclarations(const FedList& manager, FILE* out, bool enabledOnly)
{
    for (const BaseObj* member : manager.items) {
        const auto* item = static_cast<const FedRep*>(member);
        if (!item->allowRuntimeEntities || (enabledOnly && item->disabled))
            continue;
        for (const SomEntry* classEntry : registrableClasses(*item))
            genf(out, "      Qx_Entity* %s(Qx_Entity*);\n", tryWithName(*item, *classEntry));
    }
}

// Writes all the hooks, including those for which the user gave no code; such a hook just returns
// 1.
void writeUserHooks(const FedList& manager, FILE* out)
{
    for (const Hook& hook : kHooks) {
        genText(out, "//********************************** \n");
        genText(out, hook.signature);
        genText(out, "{ \n");
        const char* body = expandCodeShortcuts(manager.codeOf(hook.section));
        genText(out, body);
        // The user's text may lack a final line break. Without one, a closing line comment would
        // swallow the "return 1;" written next. A null or empty body is tested first, since it has
        // no last character.
        if (body && *body && body[std::strlen(body) - 1] != '\n')
            genText(out, "\n");
        genText(out, "   return 1;\n}\n\n");
    }
}
