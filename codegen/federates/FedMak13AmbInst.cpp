// The ambassador of RTI code 5: the instance table of a class, and the registration of the
// simulation's entities as object instances (at the join, late, and at run time).

#include <string>

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "database/Annotation.h"
#include "codegen/federates/FedGlue.h"
#include "codegen/federates/FedMak13Amb.h"
#include "hla/federation/FedRep.h"
#include "codegen/federates/FedSomDecl.h"
#include "hla/federation/SomEntry.h"
#include "model/entities/EntScnRep.h"

namespace {

// Writes BaseSom, the table that ties RTI object handles to entities for one class, and the
// ambassador methods that register entities as object instances. A registration for an item picks
// the class, builds the instance name and calls the registration by name, which asks the RTI for a
// handle and pairs it with the entity in the class's table. exportEntity() takes the same way for
// entities created at run time, after the user's filter has accepted them. The table keeps a
// current position, last, which pairing and some lookups move and getHandle() without an argument
// reads, so the order of those calls matters.
constexpr const char* kRule = "//********************************** \n";

// The class name an instance is registered with: the merged class path, else the name.
const char* registrationName(const SomEntry& classEntry)
{
    // The class name is compared in registerByName() and passed in by its callers. Both take it
    // from here, so they stay equal. Path "A.B" gives "A.B", and an empty path gives the entry's
    // own name. It is made a C literal because it ends up between quotes in the generated code.
    return cLiteral(classEntry.classPath[0] ? classEntry.classPath : classEntry.name);
}

} // namespace

std::vector<const FedRep*> Mak13Amb::itemsOf(bool withDisabled) const
{
    std::vector<const FedRep*> list;
    for (const BaseObj* member : hla_.items) {
        // The cast relies on hla_.items holding nothing but FedRep objects. The result borrows the
        // pointers, so it must not outlive the list.
        const auto* item = static_cast<const FedRep*>(member);
        if (withDisabled || !item->disabled)
            list.push_back(item);
    }
    return list;
}

void Mak13Amb::instanceTable() const
{
    genText(out_, kRule);
    // The RTI deletions come before clean(), because the handles they need are stored in the
    // table.
    genText(out_, "void BaseSom::release() \n{ \n\tfor (int i=0; i<list.nbElem(); i++) {\n"
                  "\t   qx_amb->_rtiAmbassador.deleteObjectInstance(list[i]->hdl, 0); \n\t}\n\tclean(); \n}  \n\n");
    genText(out_, kRule);
    genText(out_, "int BaseSom::has(RTI::ObjectHandle& ohdl) \n{ \n"
                  "\tfor (int i=0; i<list.nbElem(); i++) if (list[i]->hdl == ohdl) return 1; \n\treturn 0; \n}  \n\n");
    genText(out_, kRule);
    // The ambassador's descriptor is dropped first, and also when this table does not hold the
    // handle. The order matters: ohdl is a reference and may be the table's own field, as
    // getHandle() returns it, which is gone after delElem().
    genText(out_, "int BaseSom::del(RTI::ObjectHandle& ohdl) \n{  \n   qx_amb->del(ohdl); \n \tfor (int i=0; i<list.nbElem(); i++) { \n"
                  "\t    if (list[i]->hdl == ohdl) { \n\t       list.delElem(i, MDELETE);  \n\t       return 1;  \n\t    } \n"
                  "\t}   \n\treturn 0; \n} \n\n");
    genText(out_, kRule);
    // For a known handle only the entity is replaced; ptr and last stay as they were. That path
    // calls entity->getName() and so needs an entity, while adding a new handle accepts null.
    // After adding, last points at the new element: with three elements it is 2. The result refers
    // to the field in the table.
    genText(out_, "RTI::ObjectHandle& BaseSom::pair(RTI::ObjectHandle ohdl, Qx_Entity* entity, void* ptr) \n{  \n"
                  "\tfor (int i=0; i<list.nbElem(); i++) { \n\t    if (list[i]->hdl == ohdl) { \n\t       list[i]->ent = entity;  \n"
                  "\t       printf(\"Pairing update, Handle(%d) -> %s\\n\", ohdl, entity->getName());\n"
                  "\t       return list[i]->hdl; \n\t    } \n\t}   \n\t// here, cannot pair, let's add it!\n"
                  "\tObjectHandleData* hp = new ObjectHandleData; \n\thp->hdl = ohdl; \n\thp->ent = entity; \n\thp->ptr = ptr; \n"
                  "\tlist.addElem(hp); \n\tlast = list.count()-1; \n"
                  "\tif (entity) printf(\"Pairing Handle(%d) -> %s\\n\", ohdl, entity->getName());\n\treturn hp->hdl; \n} \n\n");
    genText(out_, kRule);
    // The loop counts with the member last itself, so a hit at index 2 leaves last at 2 and a
    // following getHandle() returns that instance. A miss sets it to -1. Using a local counter
    // here would break that link.
    genText(out_, "Qx_Entity* BaseSom::getEntity(RTI::ObjectHandle& ohdl) \n{  \n\tfor (last=0; last<list.nbElem(); last++) { \n"
                  "\t    if (list[last]->hdl == ohdl) return list[last]->ent;   \n\t}  \n"
                  "\tprintf(\"BaseSom::find(%d) Handle not paired with an Entity!\\n\", ohdl);\n\tlast = -1; \n\treturn NULL; \n} \n\n");
    genText(out_, kRule);
    // A reference must refer to something, so a static object stands in when no position is set.
    // Its value is no instance's handle.
    genText(out_, "RTI::ObjectHandle& BaseSom::getHandle() \n{  \n\tstatic RTI::ObjectHandle bogus; \n"
                  "\tif (last > -1) return list[last]->hdl;  \n\treturn bogus;  \n}  \n\n");
    genText(out_, kRule);
    // Searches by entity and moves last just as getEntity() does: to the match, or to -1 when the
    // entity is not paired.
    genText(out_, "RTI::ObjectHandle& BaseSom::getHandle(Qx_Entity* ent) \n{  \n\tstatic RTI::ObjectHandle bogus; \n"
                  "\tfor (last=0; last<list.nbElem(); last++) { \n\t    if (list[last]->ent == ent) return list[last]->hdl;  \n\t} \n"
                  "\tprintf(\"BaseSom::find(%s) Entity not paired with an Handle!\\n\", ent?ent->getName():\"Null\");\n"
                  "\tlast = -1; \n\treturn bogus;  \n}  \n\n");
    genText(out_, kRule);
    // Unlike getEntity(), this lookup leaves last alone, so it can be called between a lookup and
    // an update.
    genText(out_, "ObjectHandleData* BaseSom::get(RTI::ObjectHandle& ohdl) \n{  \n\tfor (int i=0; i<list.nbElem(); i++) { \n"
                  "\t    if (list[i]->hdl == ohdl) return list[i]; \n\t}  \n\treturn NULL; \n} \n\n");
}

void Mak13Amb::registration() const
{
    registerForItem();
    // An entity E whose database has the profile P is named "P:E"; without a profile, or with an
    // empty one, it is just "E".
    genText(out_, "//**********************************\nchar* BrindlexAmbassador::buildEntityName(Qx_Entity* ent)\n{\n"
                  "\tif (ent->db->getProfile() &&\n\t\tGOTSTR(ent->db->getProfile()))\n"
                  "\t   return strAdd(ent->db->getProfile(),\":\",ent->getName());\n\telse return ent->getName();\n}\n\n");
    registerByName();
    genText(out_, "//**********************************\nint BrindlexAmbassador::registerObjects()\n{\n"
                  "   if (qx_rtc->networks) qx_rtc->networks->feditems.start(); \n   return 1;\n} \n\n");
    registerLate();
    tryWith();
    genText(out_, "// ************************************************* \nvoid BrindlexAmbassador::inform(char* msg) \n{ \n"
                  "   if (qx_rtc) { \n      EvtData evt_dt; \n"
                  // At most the room less the terminator, and the text always ended.
                  "      strncpy(evt_dt.message.value, msg, MESSAGE_SIZE-1); \n"
                  "      evt_dt.message.value[MESSAGE_SIZE-1] = '\\0'; \n"
                  "      qx_rtc->sim_events.push(\"RTI\", \"\", evt_dt, Evt_Inform); \n   } \n}  \n\n");
}

// External entities are refused, since they belong to another federate and must not be published
// again from here.
void Mak13Amb::registerForItem() const
{
    genText(out_, kRule);
    genText(out_, "int BrindlexAmbassador::registerObject(Qx_FedItem* fed, Qx_Entity* ent, void* ptr) \n{ \n"
                  "   if (!fed || !ent) return 0; \n   if (ent->isExternal()) return 0; // cannot publish external entity; \n\n");
    for (const FedRep* item : itemsOf(false))
        for (const SomEntry* classEntry : registrableClasses(*item)) {
            genf(out_, "\tif (fed->isName(\"%s\")) { \n", cLiteral(item->name));
            // has() is asked before the registration, so an entity the item already holds is not
            // sent to the RTI again. add() follows only if the registration by name returned
            // non-zero. The (char*) cast is there because the parameter is not const.
            genf(out_, "      if (!fed->has(ent) && registerObject((char*)\"%s\", buildEntityName(ent), ent, ptr)) { \n",
                 registrationName(*classEntry));
            genText(out_, "         fed->add(ent); \n\t   } \n\t} \n");
        }
    genText(out_, "\treturn 0; \n} \n\n");
}

void Mak13Amb::registerByName() const
{
    genText(out_, "//**********************************\nint BrindlexAmbassador::registerObject(char* cname, char* oname, Qx_Entity* ent, void* ptr)\n"
                  "{\n   if (!_joined) return 0;\n");
    for (const FedRep* item : itemsOf(false)) {
        const DArray<SomEntry>& list = item->entries;
        for (int at = 0; at < list.nbElem(); ++at) {
            const SomEntry& entry = *list[at];
            // A class counts only when an attribute follows it directly. In the list class A,
            // class B, attribute x, A is passed over and B is taken. The test on the list's end
            // must stay ahead of the access to at + 1, which would otherwise read past the last
            // entry.
            if (entry.kind != SomEntry::kObjectClass || !entry.active || at + 1 >= list.nbElem() ||
                list[at + 1]->kind != SomEntry::kAttribute)
                continue;
            if (entry.published) {
                const char* handle = recordMemberName(&entry);
                genf(out_, "   try {\n   if (SAMESTR(cname, \"%s\")) { \n", registrationName(entry));
                if (hla_.trace)
                    genText(out_, "      printf(\"Registering object %s as %s\\n\", cname, oname);\n");
                // The region choice is made at generation time, so the output holds only one of
                // the two calls. The handle from the RTI goes straight into pair(), which also
                // makes the new instance the table's current one.
                if (hla_.useRegions)
                    genf(out_, "      RTI::ObjectHandle theObject =%s.instances.pair(_rtiAmbassador.registerObjectInstanceWithRegions(%s.Id, "
                               "_regionsHandleSet, oname), ent, ptr);\n",
                         handle, handle);
                else
                    genf(out_, "      RTI::ObjectHandle theObject =%s.instances.pair(_rtiAmbassador.registerObjectInstance(%s.Id, oname), ent, ptr);\n",
                         handle, handle);
                // Gives the RTI time to deliver pending callbacks before the instance is published
                // to the items.
                genText(out_, "      _rtiAmbassador.tick(0.1, 0.2); \n");
                genf(out_, "      qx_rtc->networks->feditems.publish(%s.Id, theObject, oname);\n", handle);
                // Each class has its own try. On an RTI error the method prints the name and
                // returns 0, so the caller does not add the entity to its item.
                genText(out_, "      return 1; \n   } \n   } catch (RTI::Exception& e) { qx_err << e._name << endl; return 0; }\n");
            }
            genText(out_, "\n");
        }
    }
    genText(out_, "   return 0;  // nothing to register\n} \n\n");
}

// Writes one registration per registrable class and entity that uses the item; rows without an
// entity are skipped.
void Mak13Amb::registerLate() const
{
    genText(out_, "//**********************************\nint BrindlexAmbassador::registerLateObjects()\n{\n"
                  "   if (!qx_rtc->networks) return 0; \n");
    for (const FedRep* item : itemsOf(false)) {
        int before = 0;
        for (const SomEntry* classEntry : registrableClasses(*item)) {
            for (const EntUsedBy* row : item->users) {
                if (!row->entity)
                    continue;
                std::string name = FedList::instanceName(row->entity);
                // Instance names must be unique in a federation, so from the item's second class
                // on the name gets the class's position. Two classes and the entities U and V give
                // U, V, U~{1}, V~{1}. The counter moves per class, not per entity, and starts
                // again at 0 for each item.
                if (before > 0)
                    name += "~{" + std::to_string(before) + "}";
                writeLateRegistration(out_, *item, row->entityId, poolPrintf("(char*)\"%s\"", registrationName(*classEntry)),
                                      poolPrintf("(char*)\"%s\"", cLiteral(name.c_str())), " \n");
            }
            ++before;
        }
    }
    genText(out_, "   return 1;\n} \n\n");
}

void Mak13Amb::tryWith() const
{
    // Disabled items are included here, so their filter functions are defined too, although
    // exportEntity() below calls only those of enabled items.
    for (const FedRep* item : itemsOf(true)) {
        if (!item->allowRuntimeEntities)
            continue;
        for (const SomEntry* classEntry : registrableClasses(*item)) {
            genText(out_, "//**********************************\n");
            genf(out_, "Qx_Entity* BrindlexAmbassador::%s(Qx_Entity* entity)\n{\n", tryWithName(*item, *classEntry));
            // The user's code stands before the final return, so it can refuse an entity by
            // returning NULL itself. With no code stored, the function accepts every entity.
            if (const char* code = classEntry->code[SomEntry::kRegister].text)
                genText(out_, expandCodeShortcuts(code));
            genText(out_, "   return entity; \n}\n\n");
        }
    }
    // A disabled item's factory makes no FedItem: it exports nothing.
    genText(out_, "//**********************************\nint BrindlexAmbassador::exportEntity(Qx_Entity* entity)\n{\n"
                  "   if (_discovering || qx_rtc->isStarting() || entity->isExternal()) return 0;\n\n");
    for (const FedRep* item : itemsOf(false)) {
        if (!item->allowRuntimeEntities)
            continue;
        for (const SomEntry* classEntry : registrableClasses(*item)) {
            // The ifs are independent: an entity taken by one class is still offered to the
            // following ones.
            genf(out_, "   if (%s(entity)) { \n", tryWithName(*item, *classEntry));
            genf(out_, "      registerObject((char*)\"%s\", buildEntityName(entity), entity); \n", registrationName(*classEntry));
            genf(out_, "      Qx_FedItem* fed = qx_rtc->networks->feditems.find(\"%s\"); \n", cLiteral(item->name));
            genText(out_, "      if (fed) fed->add(entity); \n   }\n");
        }
    }
    // The result 1 says that the entity was examined, not that a class took it; 0 comes only from
    // the guards at the top.
    genText(out_, "   return 1;\n} \n\n");
}
