// The ambassador of RTI code 5: sending interactions and updates, the instances discovered and
// removed, and the instance descriptors.

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "codegen/federates/Fed1516Code.h"
#include "codegen/federates/FedGlue.h"
#include "codegen/federates/FedMak13Amb.h"
#include "codegen/federates/FedSomDecl.h"
#include "hla/federation/FedRep.h"
#include "hla/federation/SomEntry.h"
#include "model/entities/EntScnRep.h"

namespace {

// Writes the ambassador methods that exchange data with the RTI: sending interactions and
// attribute updates, and taking in discoveries, reflections and removals. The senders become a
// switch on the item's id, with one if per SOM entry id inside each case, and both share
// sendingHead() for the opening of that if. A discovery goes straight to the generated
// registerInstance() or waits in earlyDiscover until registerLateInstances() replays it. The
// generated methods meet in run-time state: the instances table of each handle record, whose
// current position updateObject() reads, and allHandles, the list of descriptors by object handle.
// Loops over itemsOf(false) leave disabled items out of the generated code.
constexpr const char* kRule = "//********************************** \n";

// The "Parameters" section of the entry, its default when none is stored, without comments.
const char* sendingCode(const FedRep& item, const SomEntry& entry)
{
    // Only a null text selects the default: a stored text that is empty still wins and adds no
    // code. Comments go before the shortcuts are expanded, so a shortcut inside a comment is not
    // expanded.
    const char* code = entry.code[SomEntry::kCall].text;
    return expandCodeShortcuts(strNoComment(code ? code : item.defaultCallCode(), false));
}

// Opens two blocks and leaves both open, the if on pid and the try. The caller must write the RTI
// call, the catch handlers and the last closing brace. The user's code stands before the try, so
// the handlers written by the callers do not cover what it throws.
void sendingHead(FILE* out, const FedRep& item, const SomEntry& entry)
{
    // An entry with id 7, parent A and name B gives "if (pid == 7) { // A::B".
    genf(out, "      if (pid == %d) { // %s::%s\n", entry.id, entry.parent, entry.name);
    // Declared outside the try so that the InvalidFederationTime handler can still print it, and
    // ahead of the user's code so that this code can change it.
    genText(out, "        RTIfedTime _userTime(qx_rtc->getCurrentRealTime()); \n   // parameters user code: \n");
    genText(out, sendingCode(item, entry));
    genText(out, "        try {\n");
}

// The two scope callbacks differ only in these texts, so one loop in exchange() writes both. A
// longer function name needs a longer indent to keep the second parameter under the first.
struct ScopeCallback {
    const char* function;
    const char* indent;  // of the second line of the head
    const char* words;
};

constexpr ScopeCallback kScopeCallbacks[] = {
    {"_attributesInScope", "                                            ", "in"},
    {"_attributesOutOfScope", "                                               ", "out of"},
};

} // namespace

// The calls fix the order of the functions in the generated source. Each writes complete function
// definitions, so a new one can go between any two calls.
void Mak13Amb::exchange() const
{
    sendInteraction();
    updateObject();
    registerInstance();
    descriptors();
    reflection();
    discovery();
    removal();
    for (const ScopeCallback& callback : kScopeCallbacks) {
        genText(out_, "//**********************************\n");
        genf(out_, "void BrindlexAmbassador::%s(RTI::ObjectHandle theObject, \n", callback.function);
        genf(out_, "%sconst RTI::AttributeHandleSet& theAttributes) \n", callback.indent);
        genText(out_, "{  \n   ObjInstDesc* obj = getDesc(theObject); \n");
        // genf() takes a format, so the doubled %% leaves a single % for the generated printf:
        // with "in" the line reads "Attributes in Scope for <%s>". genText() gets its texts with
        // single % signs. The else branch prints the bare handle when getDesc() finds no
        // descriptor.
        genf(out_, "   if (obj) printf(\"Attributes %s Scope for <%%s>\\n\", obj->objectName); \n", callback.words);
        genf(out_, "   else printf(\"Attributes %s Scope for h(%%d)\\n\", theObject); \n}  \n\n", callback.words);
    }
}

// The generated method finds its call by two keys: fid picks the case of a publishing item, pid
// the published interaction class in it. An id without a block sends nothing and reports nothing.
// The test for an empty parameter set comes before the switch, so the caller must have filled the
// set: the user's code is not reached otherwise.
void Mak13Amb::sendInteraction() const
{
    genText(out_, kRule);
    genText(out_, "void BrindlexAmbassador::sendInteraction(int fid, int pid, RTI::ParameterHandleValuePairSet* parameters)\n{\n");
    // The region setting is written as a number, but useRegion, useTime and _userRegion are plain
    // locals of the generated method. The user's code runs after them and before the choice of
    // call, so it can switch time on or pick another region for one class.
    genf(out_, "  int useRegion = %d; \n  int useTime   = 0; \n  RTI::Region* _userRegion = _regions[0];  \n", hla_.useRegions);
    genText(out_, "  if (!_enabled || parameters->size()==0) return; // nothing to send! \n  switch(fid) {\n");
    for (const FedRep* item : itemsOf(false)) {
        if (!item->isPublisher())
            continue;
        genf(out_, "    case(%d) : { // %s\n", item->id, item->name);
        for (const SomEntry* entry : item->entries) {
            // Unlike updateObject(), this filter does not ask for an active entry: being published
            // is enough for an interaction class.
            if (entry->kind != SomEntry::kInteractionClass || !entry->published)
                continue;
            const char* handle = recordMemberName(entry);
            sendingHead(out_, *item, *entry);
            // Four calls cover the two flags. With useRegion 1 and useTime 0 the second one is
            // taken: a region, no time stamp, and so receive order. The 0 that follows _userTime,
            // or stands in its place when no time is given, is the tag.
            genText(out_, "           if (useRegion && useTime) { \n");
            genf(out_, "              _rtiAmbassador.sendInteractionWithRegion(%s.Id, *parameters, _userTime, 0, *_userRegion);\n", handle);
            genText(out_, "           } \n           else if (useRegion) { \n");
            genf(out_, "              _rtiAmbassador.sendInteractionWithRegion(%s.Id, *parameters, 0, *_userRegion);\n", handle);
            genText(out_, "           } \n           else if (useTime) { \n");
            genf(out_, "              _rtiAmbassador.sendInteraction(%s.Id, *parameters, _userTime, 0);\n", handle);
            genText(out_, "           } \n           else { \n");
            genf(out_, "              _rtiAmbassador.sendInteraction(%s.Id, *parameters, 0);\n", handle);
            // The handler for the time error must stay ahead of the one in kRtiCatch. C++ tries
            // handlers in order, and RTI::Exception is the base class, so it would take the error
            // first and the offending time would not be printed. The text ends in "} " without a
            // line break because kRtiCatch goes on from that brace.
            genText(out_, "           } \n        } catch (RTI::InvalidFederationTime&) { \n"
                          "\t\t     qx_err << \"sendInteraction: InvalidFederationTime: \" << _userTime.getTime() << std::endl; \n"
                          "        } ");
            genText(out_, kRtiCatch);
            genText(out_, "      }\n");
        }
        // Closes the block of the case. Without that block, variables declared under one case
        // would be in scope in the next ones.
        genText(out_, "    } break;\n");
    }
    genText(out_, "  } // switch\n}\n\n");
}

// Has the same two-key dispatch as sendInteraction(), but for object classes that are both
// published and active. The entity argument is not used by the fixed text; it is there for the
// user's code.
void Mak13Amb::updateObject() const
{
    genText(out_, kRule);
    genText(out_, "void BrindlexAmbassador::updateObject(int fid, int pid, Qx_Entity* entity, RTI::AttributeHandleValuePairSet* attributes)\n"
                  "{\n  int useTime = 0; \n  if (!_enabled || attributes->size()==0) return; // nothing to update! \n  switch(fid) {\n");
    for (const FedRep* item : itemsOf(false)) {
        if (!item->isPublisher())
            continue;
        genf(out_, "    case(%d) : { // %s\n", item->id, item->name);
        for (const SomEntry* entry : item->entries) {
            if (entry->kind != SomEntry::kObjectClass || !entry->published || !entry->active)
                continue;
            const char* handle = recordMemberName(entry);
            sendingHead(out_, *item, *entry);
            genText(out_, "           if (useTime) { \n");
            // getHandle() without an argument returns the handle at the table's current position,
            // which pair(), getEntity() or getHandle(entity) has set. One of these must have found
            // the wanted instance before this call, and the user's code just ahead is the last
            // place to do it. No region variant is needed: in HLA 1.3 the regions are tied to the
            // instance when it is registered.
            genf(out_, "              _rtiAmbassador.updateAttributeValues(%s.instances.getHandle(), *attributes, _userTime, 0);\n", handle);
            genText(out_, "           } else {\n");
            genf(out_, "              _rtiAmbassador.updateAttributeValues(%s.instances.getHandle(), *attributes, 0);\n", handle);
            genText(out_, "           } \n        } catch (RTI::InvalidFederationTime&) { \n"
                          "\t\t     qx_err << \"updateObject InvalidFederationTime: \" << _userTime.getTime() << std::endl; \n"
                          "        } ");
            genText(out_, kRtiCatch);
            genText(out_, "      }\n");
        }
        genText(out_, "    } break;\n");
    }
    genText(out_, "  } // switch\n}\n\n");
}

// Offers a discovered object to the items by its class handle. The ifs are independent, so when
// two items hold the same class both are asked, and ent keeps the later answer. The closing call
// to feditems.discover() is made whether or not a class matched.
void Mak13Amb::registerInstance() const
{
    genText(out_, kRule);
    genText(out_, "void BrindlexAmbassador::registerInstance( \n             RTI::ObjectHandle theObject,\n"
                  "             RTI::ObjectClassHandle theObjectClass,\n             char* theObjectName)\n{ \n"
                  "   Qx_Entity* ent = NULL; \n");
    for (const FedRep* item : itemsOf(false))
        for (const SomEntry* entry : discoverableClasses(*item)) {
            const char* cls = fedClassName(item);
            genf(out_, "   // %s Class\n   if (theObjectClass == %s.Id) {\n", entry->name, recordMemberName(entry));
            // The item is looked up by name at run time and cast to its generated class. The cast
            // holds because the class name and the item name come from the same item.
            genf(out_, "       %s* fed_object = (%s*) qx_rtc->networks->find(TT_FedItem, \"%s\");\n", cls, cls, item->name);
            genText(out_, "       if (fed_object) ent = fed_object->discover(theObject, theObjectClass, (char*)theObjectName); \n   }\n\n");
        }
    genText(out_, "   printf(\"Having discovered: %s h(%d)\\n\", theObjectName, theObject);\n"
                  "   if (ent) printf(\"%d is bounded with Entity <%s>\\n\", theObject, ent->getName());\n"
                  "   qx_rtc->networks->feditems.discover(theObjectClass, theObject, (char*)theObjectName); \n}\n\n");
}

void Mak13Amb::descriptors() const
{
    // pair() searches before it adds, so a known handle gets a new class and name in its existing
    // descriptor and allHandles keeps one descriptor per handle.
    genText(out_, "//**********************************  \n"
                  "void BrindlexAmbassador::pair(RTI::ObjectHandle handle, RTI::ObjectClassHandle cls, char* name) \n{ \n"
                  "\tfor (int i=0; i<allHandles.count(); i++) { \n\t\tObjInstDesc* itm = allHandles[i]; \n"
                  "\t\tif (itm->objectHandle == handle) { \n\t\t   itm->objectClass = cls; \n"
                  "\t\t   itm->objectName  = strAlloc(name); \n\t\t   return; \n\t\t}\n\t} \n\t// add it\n"
                  "\tObjInstDesc* itm  = new ObjInstDesc;\n\titm->objectHandle = handle; \n\titm->objectClass  = cls; \n"
                  "\titm->objectName   = strAlloc(name); \n\tallHandles.addElem(itm); \n} \n\n");
    genText(out_, kRule);
    genText(out_, "void BrindlexAmbassador::del(RTI::ObjectHandle handle) \n{ \n\tfor (int i=0; i<allHandles.count(); i++) { \n"
                  "\t\tObjInstDesc* itm = allHandles[i]; \n\t\tif (itm->objectHandle == handle) allHandles.delElem(i, MDELETE); \n"
                  "\t} \n} \n\n");
    genText(out_, kRule);
    genText(out_, "ObjInstDesc* BrindlexAmbassador::getDesc(RTI::ObjectHandle handle) \n{ \n"
                  "\tfor (int i=0; i<allHandles.count(); i++) { \n\t\tObjInstDesc* itm = allHandles[i]; \n"
                  "\t\tif (itm->objectHandle == handle) return itm; \n\t} \n\treturn NULL; \n} \n\n");
    genText(out_, kRule);
    genText(out_, "ObjInstDesc* BrindlexAmbassador::getDesc(char* name) \n{ \n\tfor (int i=0; i<allHandles.count(); i++) { \n"
                  "\t\tObjInstDesc* itm = allHandles[i]; \n\t\tif (SAMESTR(itm->objectName, name)) return itm; \n\t} \n"
                  "\treturn NULL; \n} \n\n");
    genText(out_, kRule);
    // The handle alone does not tell its class, so the generated method asks the instance table of
    // each active object class in the merged SOM and stops at the first that knows it. NULL means
    // that none does.
    genText(out_, "ObjectHandleData* BrindlexAmbassador::retreiveData(RTI::ObjectHandle handle) \n{ \n\tObjectHandleData* found; \n");
    for (const SomEntry* entry : hla_.merged)
        if (entry->kind == SomEntry::kObjectClass && entry->active)
            genf(out_, "    //%s\n    found = %s.instances.get(handle);\n    if (found) return found;\n", entry->name,
                 recordMemberName(entry));
    genText(out_, "\treturn NULL; \n} \n\n");
    genText(out_, kRule);
    // The marker "~{" is the one registerLate() puts into names: with "Tank" and "Tank~{1}" pooled
    // in any order, "Tank" is registered in the first pass and "Tank~{1}" in the second. Both
    // places must use the same marker. The pool is emptied at the end, so an object is replayed
    // once.
    genText(out_, "void BrindlexAmbassador::registerLateInstances() \n{  \n\t// first pass, only base classes \n"
                  "\tfor (int i=0; i<earlyDiscover.count(); i++) {  \n\t\tObjInstDesc* itm = earlyDiscover[i];  \n"
                  "\t\tif (strFind(\"~{\", itm->objectName)) continue; \n"
                  "\t\tregisterInstance(itm->objectHandle, itm->objectClass, itm->objectName);  \n\t} \n"
                  "\t// second pass, only subclasses \n\tfor (int i=0; i<earlyDiscover.count(); i++) {  \n"
                  "\t\tObjInstDesc* itm = earlyDiscover[i];  \n\t\tif (strFind(\"~{\", itm->objectName)) { \n"
                  "\t\t   registerInstance(itm->objectHandle, itm->objectClass, itm->objectName);  \n\t    } \n\t} \n"
                  "\tearlyDiscover.clean(MDELETE);  \n} \n\n");
}

// Only the heads and closing braces are written here; the bodies come from the two helper
// generators. Those bodies reach the arguments by the names in these heads, so renaming a
// parameter here means changing the helper too.
void Mak13Amb::reflection() const
{
    genText(out_, "//**********************************\nvoid BrindlexAmbassador::_receiveInteraction(\n"
                  "         RTI::InteractionClassHandle theInteraction,\n         const RTI::ParameterHandleValuePairSet& theParameters,\n"
                  "         const char* theTag)\n{ \n");
    genReceiveInteraction13(&hla_, out_);
    genText(out_, "}\n\n//**********************************\nvoid BrindlexAmbassador::_reflectAttributeValues(\n"
                  "       RTI::ObjectHandle theObject,\n       const RTI::AttributeHandleValuePairSet& theAttributes,\n"
                  "       const char* theTag)\n{ \n");
    genReflectAttributes13(&hla_, out_);
    genText(out_, "} \n\n");
}

// The generated callback does two separate things. Objects of class _CFed count the federates,
// each handle once: 5, 5 and 9 give a count of 2. Then every object, those included, is either
// pooled, when the runtime is idle, has no scenario or the ambassador is busy, or registered at
// once.
void Mak13Amb::discovery() const
{
    genText(out_, "//**********************************\nvoid BrindlexAmbassador::_discoverObjectInstance( \n"
                  "             RTI::ObjectHandle theObject,\n             RTI::ObjectClassHandle theObjectClass,\n"
                  "             const char* theObjectName) \n{  \n   if (_hfed && theObjectClass == _CFed) { \n"
                  "      // Part used to count the number of federates having joined the Federation.\n"
                  "      // already in the list? \n      int found = 0; \n      for (int i=0; i<fed_list.count(); i++) { \n"
                  "         if (*fed_list[i] == theObject) { found = 1; break; } // yes \n      } \n      if (!found) { \n"
                  "         _numberOfFederates++; \n         printf(\"Number of Federates Connected: %d\\n\", _numberOfFederates); \n"
                  "         RTI::ObjectHandle* clone = new RTI::ObjectHandle(theObject); \n         fed_list.addElem(clone, UNIQ); \n"
                  "      }  \n   }  \n\n   if (qx_rtc->isIdle() || qx_rtc->scenario == NULL || qx_amb->_busy) {\n"
                  "      ObjInstDesc* itm  = new ObjInstDesc;\n      itm->objectHandle = theObject; \n"
                  "\t   itm->objectClass  = theObjectClass; \n\t   itm->objectName   = strAlloc((char*)theObjectName);  \n"
                  "\t   earlyDiscover.addElem(itm, MULTIPLE); \n"
                  "\t   printf(\"Early discover pooled: %s h(%d)\\n\", theObjectName, theObject); \n   } \n   else { \n"
                  "      registerInstance(theObject, theObjectClass, (char*)theObjectName); \n   }  \n} \n\n");
}

void Mak13Amb::removal() const
{
    genText(out_, "//**********************************\n"
                  "void BrindlexAmbassador::_removeObjectInstance(RTI::ObjectHandle const& theObject) \n{  \n");
    for (const FedRep* item : itemsOf(false))
        for (size_t n = discoverableClasses(*item).size(); n > 0; --n) {
            const char* cls = fedClassName(item);
            // The braces around each block let fed_object be declared again, with another type, in
            // the next one.
            genf(out_, " { %s* fed_object = (%s*) qx_rtc->networks->find(TT_FedItem, \"%s\");\n", cls, cls, item->name);
            genText(out_, "   if (fed_object) {\n      if (fed_object->remove(theObject)) \n"
                          "         printf(\"Having removed: %s h(%d)\\n\", fed_object->getName(), theObject);\n   }\n");
            // This else belongs to the test of fed_object: the message means that the item was not
            // found, not that it did not know the handle.
            genf(out_, "   else printf(\"Cannot remove %s h(%%d)\\n\", theObject);\n }\n", item->name);
        }
    genText(out_, "   qx_rtc->networks->feditems.remove(theObject); \n} \n\n");
}
