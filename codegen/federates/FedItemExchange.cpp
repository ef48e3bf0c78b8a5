// The FedItem class's members after tic, alike in every interface but for their words: the
// publisher's user data, the subscriber's focus and reception, and the pairing of instances
// with entities.

#include <string>
#include <vector>

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "codegen/federates/FedGlue.h"
#include "codegen/federates/FedItemParts.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "codegen/federates/HlaConvert.h"
#include "hla/federation/SomEntry.h"

namespace {

// Holds what the member writers share for one item: the output, the word row, the class name and
// the served object classes. Each private writer appends one generated member, and none changes
// the object, so the text depends on the constructor's choices and the order in write(). The word
// row is held by reference and must outlive the writer.
class ExchangeWriter {
public:
    ExchangeWriter(FILE* out, FedRep* item, const FedExchangeWords& words)
        : out_(out), item_(item), words_(words), name_(fedClassName(item)), object_(item->activeObjectEntry())
    {
        // With firstClassOnly, an entry is taken only while the list is empty: of three activated
        // object classes the first is served, without the flag all three. The list stays empty for
        // an item with interactions alone, and the per-class blocks then vanish.
        for (SomEntry* entry : item->entries)
            if (entry->active && entry->kind == SomEntry::kObjectClass && (classes_.empty() || !words.firstClassOnly))
                classes_.push_back(entry);
    }

    // The order here is the order of the generated members. registerObject, unregisterObject and
    // discover write nothing for items they do not apply to; the others write at least an empty
    // body.
    void write() const
    {
        setUserData();
        focusOn();
        store();
        removeEntity();
        registerObject();
        unregisterObject();
        subscribe();
        discover();
        removeHandle();
        // The class declares removeInstance through the handOver text of its FedItemWords. The two
        // must agree, or the declared override has no body.
        if (words_.handOver)
            removeInstance();
    }

private:
    bool publisher() const { return item_->isPublisher(); }
    bool objects() const { return item_->category == 0; }
    bool hasDataModel() const { return item_->dataModelName[0] != 0; }
    void open(const char* head) const { writeFunctionHead(out_, head, item_); }
    // For a 1516e row, "hdl" becomes "int(handleNumber(hdl))"; for 1.3 it stays "hdl".
    const char* toInt(const char* handle) const { return poolPrintf(words_.handleToInt, handle); }
    // deleteObjectInstance of the handle at the indent, in a try when the interface's row says so.
    void writeDeletion(const char* indent, const char* handle) const;
    void setUserData() const;
    void focusOn() const;
    void store() const;
    void removeEntity() const;
    void registerObject() const;
    void unregisterObject() const;
    void subscribe() const;
    void discover() const;
    void removeHandle() const;
    void removeInstance() const;

    FILE* out_;
    FedRep* item_;
    const FedExchangeWords& words_;
    const char* name_;
    // Null when the item has no activated object class, so it must be tested before use.
    const SomEntry* object_;
    std::vector<const SomEntry*> classes_;  // the activated object classes the blocks serve
};

void ExchangeWriter::writeDeletion(const char* indent, const char* handle) const
{
    // A row without a catch clause gets the bare call, and an exception then leaves the generated
    // function.
    if (!words_.caught) {
        genf(out_, "%sqx_amb->_rtiAmbassador%sdeleteObjectInstance(%s, %s); \n", indent, words_.access, handle,
             words_.deleteTag);
        return;
    }
    // With the catch, a failed deletion is reported and the generated function goes on, so the
    // lines after it still drop the instance row.
    genf(out_, "%stry { qx_amb->_rtiAmbassador%sdeleteObjectInstance(%s, %s); }\n", indent, words_.access, handle,
         words_.deleteTag);
    genf(out_, "%scatch (%s) { %s << \"deleteObjectInstance: \" << %s << std::endl; }\n", indent, words_.caught,
         words_.errors, words_.reason);
}

void ExchangeWriter::setUserData() const
{
    open("void %s::setUserData(UsrInterface* udata)\n");
    genText(out_, "  CInterface* intfc = udata->first(); \n  int nb = intfc->nb(); \n  char* value; \n\n");
    if (publisher()) {
        // The block writer gives back the index of the last entry it handled, and ++at moves on
        // from there: a return of 2 makes entry 3 the next.
        for (int at = 0; at < item_->entries.nbElem(); ++at) {
            SomEntry* entry = item_->entries[at];
            // Blocks still pending from the previous class must be written before a new top-level
            // entry starts. At index 0 nothing is pending yet.
            if (isTopLevelEntry(entry) && at > 0)
                writePendingBlocks(out_);
            at = words_.userDataBlock(item_, out_, entry, at);
        }
        // The last class has no successor to trigger the writing in the loop, so its blocks are
        // written here.
        writePendingBlocks(out_);
    }
    genText(out_, "\n}\n\n");
}

void ExchangeWriter::focusOn() const
{
    open("void %s::focusOn(int id, void* theObject)\n");
    if (!publisher()) {
        // The generated handle keeps the address it is given and is dereferenced at once, so
        // theObject must not be null and must live as long as handle is used.
        genf(out_, "   entity = NULL; \n   handle = (%s*) theObject; \n", words_.handle);
        for (const SomEntry* entry : classes_) {
            genf(out_, "   entity = %s->instances.getEntity(*handle);\n", recordMemberName(entry));
            // An instance the ambassador can describe but the table does not hold is discovered
            // now. If that gives no entity either, as when runtime entities are not allowed, the
            // message below is printed.
            genText(out_, "   if (!entity) {\n"
                          "      ObjInstDesc* desc = qx_amb->getDesc(*handle); \n"
                          "      if (desc) entity = discover(desc->objectHandle, desc->objectClass, desc->objectName); \n"
                          "   }\n   if (!entity) {\n");
            // Pointers print as such: an int cast cuts them on 64-bit systems.
            genf(out_, "      printf(\"%s::focusOn(%%d,%%p) failed to retreive Entity!\\n\", id, theObject);\n", name_);
            genText(out_, "   }\n");
            if (hasDataModel() && objects()) {
                const char* model = item_->dataModelName;
                genf(out_, "   local = entity? (%s*)entity->findDataModel(\"%s\"): NULL;\n", model, model);
                genText(out_, "   if (!local) {\n");
                // The doubled percent signs become single ones in genf, so that the generated
                // printf gets %d and %p. noEntityName replaces the name of a null entity, as %s
                // needs a string.
                genf(out_, "      printf(\"%s::focusOn(%%d,%%p) cannot find Model \\\"%s\\\" for Entity: %%s\\n\", id, theObject, "
                           "entity? entity->getName(): %s);\n",
                     name_, model, words_.noEntityName);
                genText(out_, "   }\n");
            }
        }
    }
    genText(out_, "}\n\n");
}

void ExchangeWriter::store() const
{
    // open() fills in the class name alone, so a head that also names a handle type is put
    // together here.
    genText(out_, poolPrintf("//**********************************\nvoid %s::store(%s, Qx_Entity* entity, void* ptr)\n{\n", name_,
                             words_.storeHandle));
    if (!publisher())
        for (const SomEntry* entry : classes_) {
            genf(out_, "   if (handle && entity) {\n      %s->instances.pair(%s, entity, ptr);\n", recordMemberName(entry),
                 words_.pairedHandle);
            genText(out_, "      if (entity) entity->setExternal();\n   }\n");
            genf(out_, "   else printf(\"%s::store", name_);
            // Ends the literal begun just above, giving for instance "FedS_Tank::store(%p, %p)
            // failed!". It goes through genText, not genf, so its percent signs stay as they are.
            genText(out_, words_.storeFailed);
        }
    genText(out_, "}\n\n");
}

void ExchangeWriter::removeEntity() const
{
    open("void %s::remove(Qx_Entity* entity)\n");
    if (publisher())
        for (const SomEntry* entry : classes_) {
            const char* handle = recordMemberName(entry);
            const char* row = poolPrintf("%s->instances[i]->hdl", handle);
            // The generated loop has no break, so every row that holds the entity is removed, not
            // just the first.
            genf(out_, "   // %s\n   for (int i=0; i<%s->instances.nb(); i++) {\n", entry->name, handle);
            genf(out_, "      Qx_Entity* ent = %s->instances[i]->ent; \n      if (ent == entity) { \n", handle);
            genText(out_, "         Qx_FedItem::del(entity); \n");
            genf(out_, "         Qx_FedItem::remove(%s); \n", toInt(row));
            writeDeletion("         ", row);
            // The row goes last because the lines before it read its handle. Deleting closes the
            // gap, so i steps back: with row 1 of 0, 1, 2 deleted, i becomes 0 and then 1 again,
            // which is the former row 2.
            genf(out_, "         %s->instances.del(i); \n         i--; \n      } \n   } \n", handle);
        }
    genText(out_, "}\n\n");
}

void ExchangeWriter::registerObject() const
{
    if (!publisher())
        return;
    open("void %s::registerObject(char* cname, char* name, Qx_Entity* ent, void* data)\n");
    // The entity is added only after the ambassador reports success. The 1516 rows convert both
    // names to wide strings; 1.3 passes them as they are.
    genf(out_, "   if (qx_amb->registerObject(%s, ent, data)) { \n      if (ent) add(ent); \n   }\n}\n\n",
         words_.registeredNames);
}

void ExchangeWriter::unregisterObject() const
{
    // Besides a publisher, this needs an object class, whose instance table the last generated
    // line uses.
    if (!publisher() || !object_)
        return;
    genText(out_, poolPrintf("//**********************************\nvoid %s::unregisterObject(%s const& theObject)\n{\n", name_,
                             words_.handle));
    genf(out_, "   Qx_FedItem::remove(%s); \n", toInt("theObject"));
    writeDeletion("   ", "theObject");
    genf(out_, "   printf(\"Unregistering object(%%lu)\\n\", (unsigned long) %s);\n", toInt("theObject"));
    // Comes last, since theObject may refer to the handle inside the row being deleted. The cast
    // drops the const.
    genf(out_, "   %s->instances.del((%s&)theObject); \n}\n\n", recordMemberName(object_), words_.handle);
}

void ExchangeWriter::subscribe() const
{
    open("void %s::subscribe(int id, void* items)\n");
    if (!publisher()) {
        genText(out_, words_.valueLine);
        const bool trace = words_.itemTrace ? item_->trace : item_->manager && item_->manager->trace;
        // Without a manager the row's own code decides how the receive code is converted.
        const int rti = item_->manager ? item_->manager->rtiCode : words_.code;
        // Runs over all entries, not just classes_, so interactions and members get a branch too.
        // Each branch ends in a return, so of two entries with the same id the first one takes the
        // value.
        for (const SomEntry* entry : item_->entries) {
            if (!entry->active)
                continue;
            genf(out_, "   if (id == %d) { // %s::%s\n", entry->id, entry->parent, entry->name);
            if (trace) {
                // Entry names go into string literals here, so they are first made fit for that
                // with cLiteral.
                const char* parent = cLiteral(entry->parent);
                const char* name = cLiteral(entry->name);
                genf(out_, "      puts(\"%s::%s\");\n", parent, name);
                genf(out_, "      if (fout) fprintf(fout, \"%s::%s\\n\");\n", parent, name);
            }
            // The receive code is first converted for the RTI, and the shortcuts are expanded in
            // the result.
            genText(out_, expandCodeShortcuts(convertReceiveCode(entryCode(item_, entry, SomEntry::kCode), entry, rti)));
            genText(out_, "      if (qx_rtc->doMonitor(EE_HLA)) traceIt(2);\n      return;\n   }\n");
        }
    }
    genText(out_, "}\n\n");
}

void ExchangeWriter::discover() const
{
    if (publisher() || !objects())
        return;
    genText(out_, poolPrintf("//**********************************\n"
                             "Qx_Entity* %s::discover(%s const& theObject, \n"
                             "          %s const& theObjectClass, \n"
                             "          %s theObjectInstanceName)\n{\n",
                             name_, words_.handle, words_.classHandle, words_.instanceName));
    genf(out_, "   handle = (%s*) &theObject;\n", words_.handle);
    genText(out_, words_.instanceNameLine);
    // The pairing stands outside the runtime-entity test, so the ambassador learns of the instance
    // even when no entity is made for it.
    genText(out_, "   qx_amb->pair(theObject, theObjectClass, theObjectInstanceName); \n\n"
                  "   Qx_Entity* entity = NULL;\n"
                  "   char* profile = NULL; \n");
    if (hasDataModel())
        genText(out_, "   local = NULL;\n");
    // The flag covers the user's discover code as well. That code must not return by itself, or
    // _discovering would stay true.
    genText(out_, "   qx_amb->_discovering = true;\n");
    // When runtime entities are not allowed, no class block is written and the generated function
    // returns NULL.
    if (item_->allowRuntimeEntities)
        for (const SomEntry* entry : classes_) {
            genf(out_, "   //%s\n   if (theObjectClass == qx_amb->%s.Id) {\n", entry->name, recordMemberName(entry));
            genText(out_, expandCodeShortcuts(entryCode(item_, entry, SomEntry::kDiscover)));
            // The user's code may set entity or just profile. A null profile, or one the scenario
            // has no catalog for, falls back on "default". An entity made by the user's code skips
            // this whole block, including its add and store.
            genText(out_, "\n      if (!entity) {  \n"
                          "         if (profile && scenario->findCatalog(profile)) {  \n"
                          "   \t     entity = new Entity(profile, objectInstanceName);  \n"
                          "         }  \n"
                          "         else if (scenario->findCatalog(\"default\")) {  \n"
                          "   \t     entity = new Entity(\"default\", objectInstanceName);  \n"
                          "         }  \n");
            if (hasDataModel())
                genf(out_, "         local = entity? (%s*)entity->findDataModel(\"%s\"): NULL;\n", item_->dataModelName,
                     item_->dataModelName);
            genText(out_, "         add(entity);  \n         store(entity); \n      }\n   }\n");
        }
    genText(out_, "\n   qx_amb->_discovering = false;\n   return entity;\n}\n\n");
}

void ExchangeWriter::removeHandle() const
{
    genText(out_, poolPrintf("//**********************************\nint %s::remove(%s const& theObject) \n{\n", name_,
                             words_.handle));
    const char* cast = poolPrintf("(%s&)theObject", words_.handle);
    // A publisher's remove normally has no class blocks and just returns 0, meaning that no row
    // was found here; 1 means that one was removed.
    if (!publisher() || words_.publisherRemoves)
        for (const SomEntry* entry : classes_) {
            const char* handle = recordMemberName(entry);
            // The record pointer is tested before its table is touched, as it may still be null
            // when the callback arrives.
            genf(out_, "   //%s\n\n   if (%s && %s->instances.has(%s)) { \n", entry->name, handle, handle, cast);
            genf(out_, "        Entity* entity = (Entity*) %s->instances.getEntity(%s); \n", handle, cast);
            const char* code = entryCode(item_, entry, SomEntry::kRemove);
            genText(out_, expandCodeShortcuts(code));
            // Entities are removed here only if the federation may create them, and not when the
            // user's code already holds the same call, which would then run twice.
            if (item_->allowRuntimeEntities && !strFind("entity->remove();", code, false))
                genText(out_, "        if (entity) entity->remove();\n");
            // The row is deleted after the user's code, which can therefore still look the
            // instance up.
            genf(out_, "\n        %s->instances.del(%s); \n        return 1;\n   }\n", handle, cast);
        }
    genText(out_, "\n   return 0;\n}\n\n");
}

// The engine hands a removed instance over by its number: the row of that number, by a copy
// of its handle, since remove by handle deletes the row.
void ExchangeWriter::removeInstance() const
{
    open("int %s::removeInstance(unsigned long instance)\n");
    if (!publisher() && object_) {
        const char* handle = recordMemberName(object_);
        // The loop condition tests the record pointer too, so a null one gives no rounds and the
        // result 0.
        genf(out_, "   for (int i=0; %s && i<%s->instances.nb(); i++) {\n", handle, handle);
        genf(out_, "      %s hdl = %s->instances[i]->hdl;\n", words_.handle, handle);
        // The number is made with the same conversion as elsewhere in the class, so the caller
        // must pass one made that way. Returning at once matters, because remove changes the table
        // the loop is walking.
        genf(out_, "      if ((unsigned long) %s == instance) return remove(hdl);\n   }\n", toInt("hdl"));
    }
    genText(out_, "   return 0;\n}\n\n");
}

} // namespace

void writeItemExchange(FILE* out, FedRep* item, const FedExchangeWords& words)
{
    ExchangeWriter(out, item, words).write();
}
