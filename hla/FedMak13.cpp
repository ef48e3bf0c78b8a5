// The FedItem class of RTI code 5: pass 0 the item's declarations, pass 1 the class derived from
// Qx_FedItem, pass 3 its methods, the update blocks of the bodies' writers in tic.

#include <string>

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "hla/Fed1516Code.h"
#include "hla/FedGlue.h"
#include "hla/FedItemParts.h"
#include "hla/FedList.h"
#include "hla/FedRep.h"
#include "hla/HlaConvert.h"
#include "hla/SomEntry.h"

namespace {

constexpr FedItemWords kMak13Class = {
    .objectHandle = "RTI::ObjectHandle",
    .objectClassHandle = "RTI::ObjectClassHandle",
    .storedHandle = "RTI::ObjectHandle",
    .instanceName = "char*",
    .destructorEnd = " ",
    .storeHandle = "handle?*handle:0",
    .getEntityOpen = "{\n",
    .expandDeclarations = true,
};

class Mak13Writer {
public:
    Mak13Writer(FedRep* item, FILE* out)
        : item_(item), out_(out), name_(fedClassName(item)), object_(item->activeObjectEntry())
    {
    }

    void declarations() const
    {
        genText(out_, expandCodeShortcuts(item_->getCode0()));
        genText(out_, "\n\n");
    }

    void classText() const { writeFedItemDeclaration(out_, item_, kMak13Class); }
    void methods() const;

private:
    // "_pOname" of an object class, "_pIname" of an interaction class.
    static const char* member(const SomEntry* entry) { return recordMemberName(entry); }
    bool publisher() const { return item_->isPublisher(); }
    bool objects() const { return item_->category == 0; }
    bool hasDataModel() const { return item_->dataModelName[0] != 0; }
    template <typename Write>
    void forActive(int kind, Write write) const
    {
        for (SomEntry* entry : item_->entries)
            if (entry->active && entry->kind == kind)
                write(entry);
    }
    void open(const char* head) const { writeFunctionHead(out_, head, item_); }
    void init() const;
    void setUserData() const;
    void focusOn() const;
    void store() const;
    void removeEntity() const;
    void registerObject() const;
    void unregisterObject() const;
    void subscribe() const;
    void discover() const;
    void removeHandle() const;

    FedRep* item_;
    FILE* out_;
    const char* name_;
    SomEntry* object_;
};

void Mak13Writer::methods() const
{
    writeItemStart(out_, item_, "%s");
    init();
    writeItemGetEntity(out_, item_, kMak13Class);
    writeItemConditions(out_, item_);
    writeItemTic(out_, item_, genUpdateBlocks13, true);
    setUserData();
    focusOn();
    store();
    removeEntity();
    registerObject();
    unregisterObject();
    subscribe();
    discover();
    removeHandle();
}

void Mak13Writer::init() const
{
    writeInitHead(out_, item_);
    for (int kind : {SomEntry::kObjectClass, SomEntry::kInteractionClass})
        forActive(kind, [&](const SomEntry* entry) { writeRecordPointer(out_, entry); });
    if (publisher() && objects() && hasDataModel())
        genText(out_, "   local = NULL; \n");
    genText(out_, "}\n\n");
}

void Mak13Writer::setUserData() const
{
    open("void %s::setUserData(UsrInterface* udata)\n");
    genText(out_, "  CInterface* intfc = udata->first(); \n  int nb = intfc->nb(); \n  char* value; \n\n");
    if (publisher()) {
        for (int at = 0; at < item_->entries.nbElem(); ++at) {
            SomEntry* entry = item_->entries[at];
            if (isTopLevelEntry(entry) && at > 0)
                writePendingBlocks(out_);
            at = genUserDataBlocks13(item_, out_, entry, at);
        }
        writePendingBlocks(out_);
    }
    genText(out_, "\n}\n\n");
}

void Mak13Writer::focusOn() const
{
    open("void %s::focusOn(int id, void* theObject)\n");
    if (!publisher()) {
        genText(out_, "   entity = NULL; \n   handle = (RTI::ObjectHandle*) theObject; \n");
        forActive(SomEntry::kObjectClass, [&](const SomEntry* entry) {
            genf(out_, "   entity = %s->instances.getEntity(*handle);\n", member(entry));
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
                genf(out_, "      printf(\"%s::focusOn(%%d,%%p) cannot find Model \\\"%s\\\" for Entity: %%s\\n\", id, theObject, "
                           "entity? entity->getName(): \"\");\n",
                     name_, model);
                genText(out_, "   }\n");
            }
        });
    }
    genText(out_, "}\n\n");
}

void Mak13Writer::store() const
{
    open("void %s::store(RTI::ObjectHandle handle, Qx_Entity* entity, void* ptr)\n");
    if (!publisher())
        forActive(SomEntry::kObjectClass, [&](const SomEntry* entry) {
            genf(out_, "   if (handle && entity) {\n      %s->instances.pair(handle, entity, ptr);\n", member(entry));
            genText(out_, "      if (entity) entity->setExternal();\n   }\n");
            // The handle is an integer, the entity a pointer: each in its own conversion.
            genf(out_, "   else printf(\"%s::store(%%lu, %%p) failed!\\n\", (unsigned long) handle, (void*) entity);\n", name_);
        });
    genText(out_, "}\n\n");
}

void Mak13Writer::removeEntity() const
{
    open("void %s::remove(Qx_Entity* entity)\n");
    if (publisher())
        forActive(SomEntry::kObjectClass, [&](const SomEntry* entry) {
            const char* handle = member(entry);
            genf(out_, "   // %s\n   for (int i=0; i<%s->instances.nb(); i++) {\n", entry->name, handle);
            genf(out_, "      Qx_Entity* ent = %s->instances[i]->ent; \n      if (ent == entity) { \n", handle);
            genText(out_, "         Qx_FedItem::del(entity); \n");
            genf(out_, "         Qx_FedItem::remove(%s->instances[i]->hdl); \n", handle);
            genf(out_, "         qx_amb->_rtiAmbassador.deleteObjectInstance(%s->instances[i]->hdl, 0); \n", handle);
            genf(out_, "         %s->instances.del(i); \n         i--; \n      } \n   } \n", handle);
        });
    genText(out_, "}\n\n");
}

void Mak13Writer::registerObject() const
{
    if (!publisher())
        return;
    open("void %s::registerObject(char* cname, char* name, Qx_Entity* ent, void* data)\n");
    genText(out_, "   if (qx_amb->registerObject(cname, name, ent, data)) { \n      if (ent) add(ent); \n   }\n}\n\n");
}

void Mak13Writer::unregisterObject() const
{
    if (!publisher() || !object_)
        return;
    open("void %s::unregisterObject(RTI::ObjectHandle const& theObject)\n");
    genText(out_, "   Qx_FedItem::remove(theObject); \n"
                  "   qx_amb->_rtiAmbassador.deleteObjectInstance(theObject, 0); \n"
                  "   printf(\"Unregistering object(%lu)\\n\", (unsigned long) theObject);\n");
    genf(out_, "   %s->instances.del((RTI::ObjectHandle&)theObject); \n}\n\n", member(object_));
}

void Mak13Writer::subscribe() const
{
    open("void %s::subscribe(int id, void* items)\n");
    if (!publisher()) {
        genText(out_, "   VariableLengthData& value = *(VariableLengthData*)items;\n\n");
        for (const SomEntry* entry : item_->entries) {
            if (!entry->active)
                continue;
            genf(out_, "   if (id == %d) { // %s::%s\n", entry->id, entry->parent, entry->name);
            if (item_->manager && item_->manager->trace) {
                genf(out_, "      puts(\"%s::%s\");\n", entry->parent, entry->name);
                genf(out_, "      if (fout) fprintf(fout, \"%s::%s\\n\");\n", entry->parent, entry->name);
            }
            const int rti = item_->manager ? item_->manager->rtiCode : 5;
            genText(out_, expandCodeShortcuts(convertReceiveCode(entryCode(item_, entry, SomEntry::kCode), entry, rti)));
            genText(out_, "      if (qx_rtc->doMonitor(EE_HLA)) traceIt(2);\n      return;\n   }\n");
        }
    }
    genText(out_, "}\n\n");
}

void Mak13Writer::discover() const
{
    if (publisher() || !objects())
        return;
    open("Qx_Entity* %s::discover(RTI::ObjectHandle const& theObject, \n"
         "          RTI::ObjectClassHandle const& theObjectClass, \n"
         "          char* theObjectInstanceName)\n");
    genText(out_, "   handle = (RTI::ObjectHandle*) &theObject;\n"
                  "   objectInstanceName = theObjectInstanceName;\n"
                  "   qx_amb->pair(theObject, theObjectClass, theObjectInstanceName); \n\n"
                  "   Qx_Entity* entity = NULL;\n"
                  "   char* profile = NULL; \n");
    if (hasDataModel())
        genText(out_, "   local = NULL;\n");
    genText(out_, "   qx_amb->_discovering = true;\n");
    if (item_->allowRuntimeEntities)
        forActive(SomEntry::kObjectClass, [&](const SomEntry* entry) {
            genf(out_, "   //%s\n   if (theObjectClass == qx_amb->%s.Id) {\n", entry->name, member(entry));
            genText(out_, expandCodeShortcuts(entryCode(item_, entry, SomEntry::kDiscover)));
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
        });
    genText(out_, "\n   qx_amb->_discovering = false;\n   return entity;\n}\n\n");
}

void Mak13Writer::removeHandle() const
{
    open("int %s::remove(RTI::ObjectHandle const& theObject) \n");
    forActive(SomEntry::kObjectClass, [&](const SomEntry* entry) {
        const char* handle = member(entry);
        genf(out_, "   //%s\n\n   if (%s && %s->instances.has((RTI::ObjectHandle&)theObject)) { \n", entry->name, handle, handle);
        genf(out_, "        Entity* entity = (Entity*) %s->instances.getEntity((RTI::ObjectHandle&)theObject); \n", handle);
        const char* code = entryCode(item_, entry, SomEntry::kRemove);
        genText(out_, expandCodeShortcuts(code));
        if (item_->allowRuntimeEntities && !strFind("entity->remove();", code, false))
            genText(out_, "        if (entity) entity->remove();\n");
        genf(out_, "\n        %s->instances.del((RTI::ObjectHandle&)theObject); \n        return 1;\n   }\n", handle);
    });
    genText(out_, "\n   return 0;\n}\n\n");
}

} // namespace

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
