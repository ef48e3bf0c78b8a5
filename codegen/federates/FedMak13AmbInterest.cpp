// The ambassador of RTI code 5: the declaration of interest (publish and subscribe), the update
// requests and the start synchronisation.

#include <algorithm>
#include <cstring>
#include <string>

#include "codegen/GenShapes.h"
#include "core/Str.h"
#include "codegen/federates/Fed1516Code.h"
#include "codegen/federates/FedGlue.h"
#include "codegen/federates/FedMak13Amb.h"
#include "hla/federation/SomEntry.h"

namespace {

// The text holds one %s, the RTI name that failed, and begins with the brace that closes a
// generated try. It leaves its own catch block open: callers then write "     } " and kRtiCatch,
// which closes that block and chains the general catch behind it. Without that pair the generated
// braces do not balance.
constexpr const char* kNameNotFound = "     } catch (RTI::NameNotFound&) { qx_err << L\"%s\" << L\": NameNotFound!\\n\";\n";

// An entry counts when it is activated or only spied on. Entries that are neither get no generated
// lookup, subscription or publication.
bool isLive(const SomEntry& entry)
{
    return entry.active || entry.spy;
}

// Whether the class at that place of the list is followed by a member of the kind.
bool hasMembers(const DArray<SomEntry>& list, int at, int memberKind)
{
    // The merged list is flat: the members of a class stand directly behind it, so looking at the
    // next entry is enough. The bound is tested first, because a class may be the last entry; at
    // place 4 of 5 entries, 5 < 5 fails and nothing is read.
    return at + 1 < list.nbElem() && list[at + 1]->kind == memberKind;
}

// The word goes only into a comment of the generated source. An entry that is both published and
// subscribed reads "Publish"; the calls written later test the two flags separately.
const char* interestWord(const SomEntry& entry)
{
    return entry.published ? "Publish" : "Subscribe";
}

} // namespace

// Writes the generated publishSubscribe(), which must run before objects are registered or
// interactions sent, since it fills the class, attribute and parameter handles of the record
// members. The two set pointers are declared once at the top, and each object class block creates
// and deletes its own sets through them.
void Mak13Amb::publishSubscribe() const
{
    genText(out_, "//**********************************\nint BrindlexAmbassador::publishSubscribe()\n{\n"
                  "     RTI::AttributeHandleSet* _publishAttributes;\n     RTI::AttributeHandleSet* _subscribeAttributes;\n\n");
    // The result of hookStart decides whether the standard body is written. hookEnd is called in
    // either case and gets both endings, the call of the user's method and the plain return, so
    // the generated function ends with a return either way.
    if (hookStart(FedList::kPubSub, "usrPublishSubscribe")) {
        // Manager.Federate is the RTI's own object class describing the joined federates;
        // subscribing to its FederateHost makes the RTI report each federate as an object. If a
        // lookup throws, the generated _hfed falls back to 0, this subscription is skipped, and
        // the rest of the method still runs.
        if (hla_.syncOn)
            genText(out_, "      _hfed = 1; \n      // PublishSubscribe the Federate Object  \n      try { \n"
                          "         _CFed    = _rtiAmbassador.getObjectClassHandle(\"Manager.Federate\"); \n"
                          "         _FedHost = _rtiAmbassador.getAttributeHandle(\"FederateHost\", _CFed); \n"
                          "      } catch(...) {  \n"
                          "         qx_err <<L\"Object Federate not found! Will not start-synchronize\" << endl; \n"
                          "         _hfed = 0; // failed!\n      }  \n      if (_hfed) { \n"
                          "         _subscribeAttributes = RTI::AttributeHandleSetFactory::create(1);\n"
                          "         _subscribeAttributes->add(_FedHost); \n\n"
                          "         _rtiAmbassador.subscribeObjectClassAttributes(_CFed, *_subscribeAttributes); \n"
                          "         delete _subscribeAttributes; \n      } \n\n");
        // The walk visits the members too, but they match neither class kind and fall through.
        // They are handled from their class, which reads the entries behind it. A class with no
        // member directly behind it therefore produces no code here.
        for (int at = 0; at < hla_.merged.nbElem(); ++at) {
            const SomEntry& entry = *hla_.merged[at];
            if (!isLive(entry))
                continue;
            if (entry.kind == SomEntry::kObjectClass && hasMembers(hla_.merged, at, SomEntry::kAttribute))
                objectInterest(at);
            if (entry.kind == SomEntry::kInteractionClass && hasMembers(hla_.merged, at, SomEntry::kParameter))
                interactionInterest(at);
        }
        // By default a time constrained federate gets receive-order messages only while a time
        // advance is pending. This call lets them arrive during any tick.
        if (hla_.asynchronous)
            genText(out_, "  _rtiAmbassador.enableAsynchronousDelivery();\n");
    }
    hookEnd(FedList::kPubSub, "    return usrPublishSubscribe();\n", "    return 1;\n");
    genText(out_, "} \n\n");
}

// The lookup of a live member's handle, RTI names as the FOM spells them.
void Mak13Amb::memberLookup(const SomEntry& classEntry, const SomEntry& member, const char* lookup) const
{
    // The names come from the same helpers that name the declared records and their fields, so the
    // generated assignment refers to a field that exists. Changing the naming in one place only
    // would give source that does not compile.
    const char* handle = recordMemberName(&classEntry);
    const char* name = cLiteral(rtiName(hla_, member));
    // The lookup passes the Id of the class as its last argument, so the code that fills that Id
    // must already have been written. Both interest methods write the class lookup before they
    // call this one.
    genf(out_, "     try { %s.%s = _rtiAmbassador.%s(\"%s\", %s.Id);\n", handle, handleFieldName(&member), lookup, name,
         handle);
    genf(out_, kNameNotFound, name);
    genText(out_, "     } ");
    genText(out_, kRtiCatch);
}

// Writes the block for one object class in a fixed order: create the sets, look up the class, look
// up and collect its attributes, subscribe, publish, delete the sets. The caller has checked that
// at least one attribute follows the class.
void Mak13Amb::objectInterest(int at) const
{
    const SomEntry& entry = *hla_.merged[at];
    const char* handle = recordMemberName(&entry);
    // The count sets the size hint of both handle sets and the end of the loop below. With the
    // class at place 3 and two attributes, the loop visits places 4 and 5. Attributes that are not
    // live may be counted too, which only makes the hint larger than needed.
    const int members = countSameKind(SomEntry::kAttribute, hla_.merged, at + 1);
    genf(out_, "\n     _publishAttributes = RTI::AttributeHandleSetFactory::create(%d);\n", members);
    genf(out_, "     _subscribeAttributes = RTI::AttributeHandleSetFactory::create(%d);\n\n", members);
    genf(out_, "     // %s Object %s\n", interestWord(entry), entry.ownerName);
    const char* fullName = cLiteral(rtiFullName(hla_, entry));
    genf(out_, "     try { %s.Id = _rtiAmbassador.getObjectClassHandle(\"%s\");\n", handle, fullName);
    genf(out_, kNameNotFound, fullName);
    genText(out_, "     } ");
    genText(out_, kRtiCatch);
    for (int member = at + 1; member <= at + members; ++member) {
        const SomEntry& attribute = *hla_.merged[member];
        if (!isLive(attribute))
            continue;
        memberLookup(entry, attribute, "getAttributeHandle");
        const char* field = handleFieldName(&attribute);
        // The flags of the attribute decide which sets it joins, and it may join both. The flags
        // of the class decide below whether a set is used at all, so an attribute flag has no
        // effect when its class lacks the same flag.
        if (attribute.subscribed)
            genf(out_, "     _subscribeAttributes->add(%s.%s);\n", handle, field);
        if (attribute.published)
            genf(out_, "     _publishAttributes->add(%s.%s);\n", handle, field);
    }
    // With regions the generated call also passes _regions, so createRegions() has to run before
    // publishSubscribe(), as the list of steps after the join has it.
    if (entry.subscribed) {
        if (hla_.useRegions)
            genf(out_, "     _rtiAmbassador.subscribeObjectClassAttributesWithRegion(%s.Id, _regions, *_subscribeAttributes);\n", handle);
        else
            genf(out_, "     _rtiAmbassador.subscribeObjectClassAttributes(%s.Id, *_subscribeAttributes);\n", handle);
        genText(out_, "     _rtiAmbassador.tick(0.1, 0.2); \n");
    }
    if (entry.published)
        genf(out_, "     _rtiAmbassador.publishObjectClass(%s.Id, *_publishAttributes);\n     _rtiAmbassador.tick(0.1, 0.2); \n",
             handle);
    // Both sets are created for every class, whether or not it uses them, so both are deleted here
    // without a condition. Otherwise the next class would overwrite the two shared pointers and
    // leak the sets.
    genText(out_, "     delete _publishAttributes;\n     delete _subscribeAttributes;\n\n\n");
}

// An interaction is subscribed and published as a whole class, so no handle sets are built. The
// parameter handles are still looked up, to be stored in the record member of the class.
void Mak13Amb::interactionInterest(int at) const
{
    const SomEntry& entry = *hla_.merged[at];
    const char* handle = recordMemberName(&entry);
    genf(out_, "     // %s Interaction %s \n", interestWord(entry), entry.ownerName);
    genf(out_, "     try { %s.Id = _rtiAmbassador.getInteractionClassHandle(\"%s\");\n", handle,
         cLiteral(rtiFullName(hla_, entry)));
    // The lookup uses the full name, whereas this message shows the short one.
    genf(out_, kNameNotFound, cLiteral(rtiName(hla_, entry)));
    genText(out_, "     } ");
    genText(out_, kRtiCatch);
    const int members = countSameKind(SomEntry::kParameter, hla_.merged, at + 1);
    for (int member = at + 1; member <= at + members; ++member)
        if (isLive(*hla_.merged[member]))
            memberLookup(entry, *hla_.merged[member], "getParameterHandle");
    genText(out_, "\n");
    // Subscription and publication are independent, so an interaction with both flags gets both
    // calls. The single tick after them serves the two.
    if (entry.subscribed) {
        if (hla_.useRegions)
            genf(out_, "     _rtiAmbassador.subscribeInteractionClassWithRegion(%s.Id, _regions);\n", handle);
        else
            genf(out_, "     _rtiAmbassador.subscribeInteractionClass(%s.Id);\n", handle);
    }
    if (entry.published)
        genf(out_, "     _rtiAmbassador.publishInteractionClass(%s.Id);\n", handle);
    genText(out_, "     _rtiAmbassador.tick(0.1, 0.2); \n\n");
}

// Writes the generated synchronize(): wait until enough federates are present, then let the master
// register the start label. Nobody waits for the point itself here; the generated runtime() does
// that after the RTI has announced it.
void Mak13Amb::synchronize() const
{
    genText(out_, "//**********************************\nint BrindlexAmbassador::synchronize()\n{\n");
    // hookStart stands first in the condition so that it is called even when synchronisation is
    // off, which keeps it paired with the hookEnd below.
    if (hookStart(FedList::kSynchro, "usrSynchronize") && hla_.syncOn) {
        genText(out_, "   // Wait for other federates to join. \n   _rtiAmbassador.tick(0.1, 0.2); \n");
        genf(out_, "   std::cout << \"%s waiting for other Federates to Join...\" << endl; \n", hla_.syncMaster ? "Master" : "Slave");
        // The loop has to tick, because the count only changes through callbacks delivered there.
        // With a count of 3 configured it goes on at 0, 1 and 2 and ends at 3.
        genf(out_, "   while (_numberOfFederates < %d) { \n      qxYield(); \n      _rtiAmbassador.tick(0.1, 0.2); \n   } \n",
             hla_.syncNumFed);
        // Only the master registers the label; the other federates learn of it from the
        // announcement. A refused registration makes the generated function return 0.
        if (hla_.syncMaster)
            genf(out_, "   if (!callForSyncPoint((char*)\"%s\")) return 0; \n", cLiteral(hla_.syncLabel));
    }
    hookEnd(FedList::kSynchro, "    return usrSynchronize();\n", "     return 1;\n");
    genText(out_, "} \n\n");
}

// Takes no user hook. The generated function returns 1 after the requests, and 0 when the option
// is off and it does nothing.
void Mak13Amb::requestUpdates() const
{
    genText(out_, "//**********************************\nint BrindlexAmbassador::requestUpdates()\n{\n");
    if (hla_.reqUpdD) {
        genRequestUpdates13(&hla_, out_);
        genText(out_, "   return 1;\n");
    } else {
        genText(out_, "   return 0;\n");
    }
    genText(out_, "} \n\n");
}

// Writes the two synchronisation calls and the four callbacks that end their waiting loops. They
// share _syncPointOk, _synchronized and the list _syncPoints of announced labels.
void Mak13Amb::syncPoints() const
{
    // _syncPointOk has three states: -1 for no answer yet, 1 for registered, 0 for refused. It is
    // set to -1 before the registration, since an answer left from an earlier label would end the
    // loop at once.
    genText(out_, "//********************************** \nint BrindlexAmbassador::callForSyncPoint(char* label) \n{ \n"
                  "  if (ISEMPTY(label)) return 1; // skip  \n  printf(\"Call for SyncPoint: %s...\\n\", label); \n"
                  "  char* synchPointTag = strDup(\"123\");  \n  _syncPointOk = -1; // unknown yet \n"
                  "  _rtiAmbassador.registerFederationSynchronizationPoint(label, synchPointTag); \n"
                  "  _rtiAmbassador.tick(0.1, 0.2); \n  while (_syncPointOk <0) { \n       qxYield(); \n"
                  "       _rtiAmbassador.tick(0.1, 0.2); \n  }  \n  if (!_syncPointOk) { \n"
                  "     std::cout << \"Cannot Register SyncPoint \" << label << std::endl; \n     return 0; \n  } \n"
                  "  return 1; \n} \n\n");
    // The generated code copies the label before it removes list elements, because runtime()
    // passes the last string of that same list and the removal frees it. When the achieved call
    // throws, _synchronized becomes 0 if other labels remain, so that runtime() waits again, and
    // -1 if none do, which stops the waiting.
    genText(out_, "//********************************** \nint BrindlexAmbassador::waitForSyncPoint(char* label) \n{ \n"
                  "   _synchronized = false; \n   if (ISEMPTY(label)) return 1; // skip  \n"
                  "   label = strDup(label); // automatic release \n   printf(\"Waiting on SyncPoint: %s...\\n\", label); \n"
                  "   for (int i=0; i<_syncPoints.count(); i++) { \n"
                  "       if (SAMESTR(_syncPoints[i], label)) _syncPoints.delElem(i, MFREE); \n   } \n   try { \n"
                  "      _rtiAmbassador.synchronizationPointAchieved(label);  \n      _syncPoints.delLast(MFREE); \n   } \n"
                  "   catch (RTI::Exception&) { \n      std::cout << \"SyncPoint \" << label << \" achieved failed\" << endl; \n"
                  "      _synchronized = _syncPoints.count()? 0: -1;\n      return 0; \n   } \n"
                  "   _rtiAmbassador.tick(0.1, 0.2);  \n   while (!_synchronized) { \n        qxYield();  \n"
                  "        if (qx_rtc->isStopping()) break; \n        _rtiAmbassador.tick(0.1, 0.2); \n   } \n"
                  "   std::cout << \"SyncPoint \" << label << \" passed!\" << endl; \n"
                  "   qx_rtc->timeStart(); // flush the delay counter \n   return 1; \n} \n\n");
    // The announcement stores its own copy of the label, which the removals with MFREE release
    // later. It also sets _synchronized to false, and that is what makes the generated runtime()
    // start waiting.
    genText(out_, "//********************************** \n"
                  "void BrindlexAmbassador::_synchronizationPointRegistrationSucceeded(const char* label) \n{ \n"
                  "   _syncPointOk = true;\n}\n\n"
                  "//********************************** \n"
                  "void BrindlexAmbassador::_synchronizationPointRegistrationFailed(const char* label) \n{ \n"
                  "   _syncPointOk = false; \n}\n\n"
                  "//********************************** \n"
                  "void BrindlexAmbassador::_announceSynchronizationPoint(const char* label, const char* tag) \n{ \n"
                  "   _synchronized = false; \n   _syncPoints.addElem(strAlloc((char*)label)); \n"
                  "   std::cout << \"Announce SyncPoint: \" << label << endl; \n}\n\n"
                  "//********************************** \nvoid BrindlexAmbassador::_federationSynchronized(const char*) \n{ \n"
                  "   _synchronized = true;  \n}\n\n");
}
