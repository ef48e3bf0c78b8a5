// The registration group of the ambassador (an entity registered as a named instance of a class
// its item publishes, the bound entities at start, the run-time entities through the items'
// registration hooks, a discovered instance handed to the FedItem classes) and the start-up
// synchronisation with its sync points and callbacks, over the words of the manager's RTI.

#include <cstring>
#include <string>
#include <vector>

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "database/Annotation.h"
#include "codegen/federates/Fed1516Code.h"
#include "codegen/federates/FedAmbassador.h"
#include "codegen/federates/FedGlue.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "codegen/federates/FedSomDecl.h"
#include "codegen/federates/FedWords.h"
#include "hla/federation/SomEntry.h"
#include "model/entities/EntScnRep.h"

namespace {

// How long the synchronised start waits for the other federates, in seconds.
constexpr int kSyncWaitSeconds = 30;

// How many names a registration tries when the RTI refuses to reserve them.
constexpr int kNameTries = 64;

// What only this group names differently.
struct RegisterWords {
    const char* caught;      // the exception the registration and the achieved point catch
    const char* reason;      // the text the registration's handler writes
    const char* errors;      // the stream it writes to
    // Type written for the second parameter of registerInstance. The 1.3 row takes the class
    // handle by value, the 1516 rows by const reference.
    const char* classArgument;
    const char* nameArgument;
    const char* indent;      // of registerInstance's parameter lines
};

// The rows are filled by position and all their fields are const char*, so two swapped entries
// still compile and only show up in the generated text. registerWords also falls back on this row
// for any 1516 code without one of its own.
constexpr RegisterWords kMakWords = {"exception& e", "e.what()", "qx_err", "ObjectClassHandle const&",
                                     "std::wstring const&", "          "};
// Differs from the row above in one thing, the RTI:: qualifier of the caught exception.
constexpr RegisterWords kPitchWords = {"RTI::exception& e", "e.what()", "qx_err", "ObjectClassHandle const&",
                                       "std::wstring const&", "          "};
// An RTI 1.3 exception is no std::exception: its text is _reason.
constexpr RegisterWords k13Words = {"RTI::Exception& e", "(e._reason ? e._reason : \"\")", "std::cerr",
                                    "RTI::ObjectClassHandle", "char*", "             "};

const RegisterWords& registerWords(const FedWords& words)
{
    // The 1.3 family is settled before the code is looked at, so the number only chooses between
    // the 1516 rows.
    if (words.hla13)
        return k13Words;
    return words.code == 1 ? kPitchWords : kMakWords;
}

// Keeps the manager's order. The generated if-blocks follow it, so it decides which item's block
// is tried first when several would fit. The vector only borrows the pointers, and nothing here
// frees them.
std::vector<FedRep*> enabledItems(FedList& manager)
{
    std::vector<FedRep*> items;
    for (BaseObj* member : manager.items) {
        // The cast is unchecked: manager.items must hold FedRep objects and nothing else.
        auto* item = static_cast<FedRep*>(member);
        if (!item->disabled)
            items.push_back(item);
    }
    return items;
}

// The text that identifies a class in the generated registerObject. The callers' arguments and the
// comparison inside it both come from here, and they must stay equal or no block matches. With the
// path "Platform.Tank" and the name "Tank" the key is "Platform.Tank"; with an empty path it is
// "Tank".
const char* classKey(const SomEntry& entry)
{
    return entry.classPath[0] ? entry.classPath : entry.name;
}

// A name as the text compares it: a wide literal in the 1516 text, a plain one in the 1.3 text.
const char* nameLiteral(const FedWords& words, const char* name)
{
    return poolPrintf("%s\"%s\"", words.hla13 ? "" : "L", cLiteral(name));
}

// The same passed to registerObject, whose 1.3 names are char*.
const char* nameArgument(const FedWords& words, const char* name)
{
    return poolPrintf("%s\"%s\"", words.hla13 ? "(char*)" : "L", cLiteral(name));
}

// Item names go to the engine's own lookups, such as isName and find, so the literal is plain in
// the 1516 text as well.
const char* itemLiteral(const FedRep& item)
{
    return poolPrintf("\"%s\"", cLiteral(item.name));
}

// The instance name of an entity as the callers pass it.
const char* entityName(const FedWords& words, const char* entity)
{
    return poolPrintf(words.hla13 ? "buildEntityName(%s)" : "char2wstring(buildEntityName(%s))", entity);
}

// A name handed to the engine, which takes char*.
const char* engineName(const FedWords& words, const char* name)
{
    return poolPrintf(words.hla13 ? "%s" : "wstring2char(%s)", name);
}

// words.handleToInt is itself the format and has to contain exactly one %s, which receives the
// handle's expression.
const char* handleInt(const FedWords& words, const char* handle)
{
    return poolPrintf(words.handleToInt, handle);
}

// One callback pump of (0.1, 0.2).
void writePump(const FedWords& words, FILE* out, const char* indent)
{
    // The RTI delivers its callbacks during this call. That is why each wait loop generated below
    // contains one: the flag it polls is set by a callback and would otherwise not change.
    genf(out, "%s_rtiAmbassador%s%s(0.1, 0.2);\n", indent, words.access, words.callbackPump);
}

// Opens a function body; the caller writes the closing brace. The signature is written as it
// stands, not as a format, so it needs no doubled percent signs.
void writeBanner(FILE* out, const char* signature)
{
    genText(out, kBodyBanner);
    genText(out, signature);
    genText(out, "\n{\n");
}

// Generates the overload that starts from an item. It turns the item into class and instance names
// and hands them to the overload written by writeRegisterByNames. One if-block is written for each
// registrable class of each enabled item.
void writeRegisterByItem(const FedWords& words, FedList& manager, FILE* out)
{
    writeBanner(out, "int BrindlexAmbassador::registerObject(Qx_FedItem* fed, Qx_Entity* ent, void* ptr) ");
    genText(out, "   if (!fed || !ent) return 0; \n");
    genText(out, "   if (ent->isExternal()) return 0; // cannot publish external entity; \n\n");
    for (const FedRep* item : enabledItems(manager))
        for (const SomEntry* entry : registrableClasses(*item)) {
            genf(out, "\tif (fed->isName(%s)) {\n", itemLiteral(*item));
            genf(out, "\t   if (!fed->has(ent) && registerObject(%s, %s, ent, ptr)) {\n",
                 nameArgument(words, classKey(*entry)), entityName(words, "ent"));
            // A successful block does not return. It adds the entity to fed, and the fed->has(ent)
            // test then closes the item's later blocks. For an item with classes A and B, B is
            // tried only when A did not register the entity.
            genText(out, "\t      fed->add(ent);\n\t   }\n\t}\n");
        }
    genText(out, "\treturn 0; \n}\n\n");
}

void writeBuildEntityName(FILE* out)
{
    // The generated function puts the design profile before the name: profile "Tank" and name "T1"
    // give "Tank:T1". Without a record or with an empty profile the result is "T1" alone.
    writeBanner(out, "char* BrindlexAmbassador::buildEntityName(Qx_Entity* ent)");
    // A run-time entity may have no design record.
    genText(out, "\tif (ent->db && ent->db->getProfile() &&\n"
                 "\t    GOTSTR(ent->db->getProfile()))\n"
                 "\t   return strAdd(ent->db->getProfile(), \":\", ent->getName());\n"
                 "\telse return ent->getName();\n}\n\n");
}

// The RTI call that registers oname as an instance of the record's class.
const char* registrationCall(const FedWords& words, const FedList& manager, const char* record)
{
    // All three forms rely on the generated function having a variable called oname in scope.
    if (!manager.useRegions)
        return poolPrintf("_rtiAmbassador%sregisterObjectInstance(%s.Id, oname)", words.access, record);
    // The 1.3 call takes parallel arrays of attribute handles and regions plus their length, here
    // 1. The 1516 call below takes one set of pairs and puts the name last.
    if (words.hla13)
        return poolPrintf("_rtiAmbassador.registerObjectInstanceWithRegion(%s.Id, oname, _attrHandlesArray, _regions, 1)",
                          record);
    return poolPrintf("_rtiAmbassador->registerObjectInstanceWithRegions(%s.Id, _regionHandleSet, oname)", record);
}

void writePairAndPublish(const FedWords& words, const FedList& manager, FILE* out, const char* record,
                         const char* indent)
{
    // The RTI call is nested as the first argument of pair, so the new handle is tied to the
    // entity and ptr in the same statement. If the registration throws, pair is not reached and
    // nothing is recorded. The text expects ent, ptr and oname in scope and declares theObject for
    // the publish call below.
    genf(out, "%s%s%s theObject = %s.instances.pair(%s, ent, ptr);\n", indent, words.objectHandle,
         words.hla13 ? "" : "&", record, registrationCall(words, manager, record));
    writePump(words, out, indent);
    const char* publish = "qx_rtc->networks->feditems.publish(";
    genf(out, "%s%s%s,\n", indent, publish, handleInt(words, poolPrintf("%s.Id", record)));
    // Blanks as wide as the text before the first argument, 35 here, so the second line of the
    // generated call starts under that argument.
    const std::string under(std::strlen(publish), ' ');
    genf(out, "%s%s%s, %s);\n", indent, under.c_str(), handleInt(words, "theObject"), engineName(words, "oname"));
}

// The 1516 registration: the name reserved first, the runtime's next name after a refusal,
// a bounded number of times; the waits end when the simulation stops.
void writeReservedRegistration(const FedWords& words, const FedList& manager, const FedRep& item, FILE* out,
                               const char* record)
{
    // The try counter bounds refusals only. Each try can wait as long as the RTI takes to answer,
    // or until the simulation stops.
    genf(out, "         for (int tries = 0; tries < %d; tries++) {\n", kNameTries);
    // _reserveOk has three states: 0 while no answer has come, 1 for success and -1 for refusal,
    // the last two set by the callbacks of writeSyncCallbacks. It must be cleared before each
    // request, or the answer to the previous name would end the wait at once.
    genText(out, "            _reserveOk = false; \n");
    genText(out, "            _rtiAmbassador->reserveObjectInstanceName(oname);\n");
    genText(out, "            while (!_reserveOk) { \n");
    writePump(words, out, "               ");
    genText(out, "               if (qx_rtc->isStopping()) return 0;\n            }\n");
    // The wait ends on -1 too, since any nonzero value is true; this test tells the two answers
    // apart. A refusal falls through to the messages and to incNameId, and the loop then asks for
    // the next name.
    genText(out, "            if (_reserveOk >0) { \n");
    writePairAndPublish(words, manager, out, record, "               ");
    // The reserved name may differ from the one asked for after a refusal, so a run-time entity is
    // renamed to match what the other federates see.
    if (item.allowRuntimeEntities)
        genText(out, "               if (ent->isNotName(wstring2char(oname))) ent->rename(wstring2char(oname)); \n");
    genText(out, "               return 1; \n            }\n");
    genText(out, "            qx_err << L\"Cannot reserve Object Name: \" << oname << std::endl;\n");
    genText(out, "            if (fout) fputs(strAdd(\"Cannot reserve \", wstring2char(oname), \"\\n\"), fout);\n");
    genText(out, "            oname = incNameId(oname);\n         }\n");
    // Reached only after every try was refused. It reports cname, the class, because oname has by
    // now moved on to a name that was not tried.
    genf(out, "         qx_err << L\"No Object Name reserved after %d tries: \" << cname << std::endl;\n", kNameTries);
    genText(out, "         return 0; \n");
}

// Generates the overload that does the RTI registration: one try block per registrable class, each
// comparing cname with that class's key. The matching block returns on all its paths, so when two
// items register the same class the first in the manager's order decides. An unknown class reaches
// the final return 0.
void writeRegisterByNames(const FedWords& words, FedList& manager, FILE* out)
{
    const RegisterWords& own = registerWords(words);
    writeBanner(out, poolPrintf("int BrindlexAmbassador::registerObject(%s cname, %s oname, Qx_Entity* ent, void* ptr)",
                                words.nameType, words.nameType));
    genText(out, "   if (!_joined) return 0;\n");
    for (const FedRep* item : enabledItems(manager))
        for (const SomEntry* entry : registrableClasses(*item)) {
            const char* record = recordMemberName(entry);
            const char* key = nameLiteral(words, classKey(*entry));
            genText(out, "   try {\n");
            // The 1.3 names are char*, where == would compare addresses, so the text compares
            // contents with SAMESTR. The 1516 names are wide strings and have their own ==.
            if (words.hla13)
                genf(out, "      if (SAMESTR(cname, %s)) {\n", key);
            else
                genf(out, "      if (cname == %s) {\n", key);
            if (manager.trace)
                genf(out, "         printf(\"Registering object %%s as %%s\\n\", %s, %s);\n", engineName(words, "cname"),
                     engineName(words, "oname"));
            if (words.hla13) {
                // 1.3 has no reservation step, so the name goes straight into the registration,
                // and a refused one arrives as an exception in the catch below.
                writePairAndPublish(words, manager, out, record, "         ");
                genText(out, "         return 1; \n");
            } else {
                writeReservedRegistration(words, manager, *item, out, record);
            }
            genf(out, "      } \n   } catch (%s) { %s << %s << std::endl; return 0; }\n\n", own.caught, own.errors,
                 own.reason);
        }
    genText(out, "   return 0;  // nothing to register\n}\n\n");
}

void writeRegisterObjects(FILE* out)
{
    writeBanner(out, "int BrindlexAmbassador::registerObjects()");
    genText(out, "   if (qx_rtc->networks) qx_rtc->networks->feditems.start(); \n   return 1;\n}\n\n");
}

// Entities already bound at generation time are written out one by one, with their names as
// literals. Entities created during the run go through exportEntity instead.
void writeRegisterLateObjects(const FedWords& words, FedList& manager, FILE* out)
{
    writeBanner(out, "int BrindlexAmbassador::registerLateObjects()");
    genText(out, "   if (!qx_rtc->networks) return 0; \n");
    for (const FedRep* item : enabledItems(manager)) {
        // An entity registered under several classes of an item needs a distinct instance name for
        // each. The first class uses the plain name and later ones add their position: "T1",
        // "T1~{1}", "T1~{2}". The "~{" mark is also what registerLateInstances sorts by, so the
        // two must change together.
        int k = 0;
        for (const SomEntry* entry : registrableClasses(*item)) {
            for (const EntUsedBy* user : item->users) {
                // A user record without a bound entity has no name to register.
                if (!user->entity)
                    continue;
                const char* name = FedList::instanceName(user->entity);
                const char* late = k == 0 ? name : poolPrintf("%s~{%d}", name, k);
                writeLateRegistration(out, *item, user->entityId, nameArgument(words, classKey(*entry)),
                                      nameArgument(words, late), "\n");
            }
            // Counts classes, not registrations, so a class has the same suffix for every entity
            // of the item.
            ++k;
        }
    }
    genText(out, "   return 1;\n}\n\n");
}

// Each generated hook wraps the user's registration code for one item and class. That code can
// return early with a null entity to decline; running to its end returns the entity, which
// exportEntity reads as consent.
void writeTryWithFunctions(FedList& manager, FILE* out)
{
    for (const FedRep* item : enabledItems(manager)) {
        if (!item->allowRuntimeEntities)
            continue;
        for (const SomEntry* entry : registrableClasses(*item)) {
            writeBanner(out, poolPrintf("Qx_Entity* BrindlexAmbassador::%s(Qx_Entity* entity)", tryWithName(*item, *entry)));
            const char* code = expandCodeShortcuts(entry->code[SomEntry::kRegister].text);
            genText(out, code);
            // User code may end without a line break. If its last line were a // comment, the
            // return written next would become part of that comment.
            if (code && *code && code[std::strlen(code) - 1] != '\n')
                genText(out, "\n");
            genText(out, "   return entity; \n}\n\n");
        }
    }
}

// The loops and the allowRuntimeEntities filter have to match those of writeTryWithFunctions, or
// the text would call a hook that was not generated.
void writeExportEntity(const FedWords& words, FedList& manager, FILE* out)
{
    writeBanner(out, "int BrindlexAmbassador::exportEntity(Qx_Entity* entity)");
    // Turns away entities met during discovery or start-up, and external ones, before any user
    // hook runs.
    genText(out, "   if (_discovering || qx_rtc->isStarting() || entity->isExternal()) return 0;\n\n");
    for (const FedRep* item : enabledItems(manager)) {
        if (!item->allowRuntimeEntities)
            continue;
        for (const SomEntry* entry : registrableClasses(*item)) {
            genf(out, "   if (%s(entity)) {\n", tryWithName(*item, *entry));
            genf(out, "      Qx_FedItem* fed = qx_rtc->networks->feditems.find(%s);\n", itemLiteral(*item));
            // The entity joins the item only after its registration succeeded, the same order as
            // in the overload that takes an item.
            genf(out, "      if (fed && registerObject(%s, %s, entity)) fed->add(entity);\n",
                 nameArgument(words, classKey(*entry)), entityName(words, "entity"));
            genText(out, "   }\n");
        }
    }
    genText(out, "   return 1;\n}\n\n");
}

void writeInform(FILE* out)
{
    writeBanner(out, "void BrindlexAmbassador::inform(char* msg)");
    // strncpy leaves no terminator when the message fills the buffer, so the last byte is set by
    // hand. A message of MESSAGE_SIZE characters or more is cut to MESSAGE_SIZE - 1.
    genText(out, "   if (qx_rtc) {\n"
                 "      EvtData evt_dt;\n"
                 "      strncpy(evt_dt.message.value, msg, MESSAGE_SIZE);\n"
                 "      evt_dt.message.value[MESSAGE_SIZE-1] = 0;\n"
                 "      qx_rtc->sim_events.push(\"RTI\", \"\", evt_dt, Evt_Inform);\n"
                 "   }\n}\n\n");
}

void writeSynchronize(const FedWords& words, FedList& manager, FILE* out)
{
    // Hook numbers start at 1 and the placements array at 0, hence the subtraction.
    const int placement = manager.placements[FedList::kSynchro - 1];
    writeBanner(out, "int BrindlexAmbassador::synchronize()");
    if (placement == FedList::kAddBefore)
        genText(out, "   if (!usrSynchronize()) return 0;\n");
    // A full replacement leaves only the user's call in the body; none of the settings below have
    // any effect on it.
    if (placement == FedList::kFullReplace) {
        genText(out, "   return usrSynchronize();\n}\n\n");
        return;
    }
    if (manager.syncOn) {
        genText(out, "   // Wait for other federates to join, while they are counted.\n");
        writePump(words, out, "   ");
        genf(out, "   if (_hfed) std::cout << \"%s waiting for other Federates to Join...\" << std::endl;\n",
             manager.syncMaster ? "Master" : "Slave");
        genf(out, "   const time_t syncEnd = time(NULL) + %d;\n", kSyncWaitSeconds);
        // _hfed is set by the generated publishSubscribe. When the federate class was not found it
        // is 0, federates cannot be counted, and the loop is skipped.
        genf(out, "   while (_hfed && _numberOfFederates < %d) {\n", manager.syncNumFed);
        genText(out, "      qxYield();\n      if (qx_rtc->isStopping()) return 0;\n");
        // The comparison is strict on whole seconds: a wait begun at 1000 has syncEnd 1030 and
        // gives up once the clock reads 1031. Giving up only leaves the loop, so a master still
        // calls for its sync point afterwards.
        genf(out, "      if (time(NULL) > syncEnd) {\n"
                  "         qx_err << \"Waited %d s for %d Federates, \" << _numberOfFederates << \" joined: "
                  "starting without them\" << std::endl;\n"
                  "         break;\n      }\n",
             kSyncWaitSeconds, manager.syncNumFed);
        writePump(words, out, "      ");
        genText(out, "   }\n");
        // Only the master registers the point. The federates wait for it later, in the generated
        // runtime, once it has been announced.
        if (manager.syncMaster)
            genf(out, "   if (!callForSyncPoint((char*)\"%s\")) return 0;\n", cLiteral(manager.syncLabel));
    }
    genText(out, placement == FedList::kAddAfter ? "   return usrSynchronize();\n}\n\n" : "   return 1;\n}\n\n");
}

void writeRequestUpdates(const FedWords& words, FedList& manager, FILE* out)
{
    writeBanner(out, "int BrindlexAmbassador::requestUpdates()");
    // Without the setting the member is still defined, as a stub whose 0 means that nothing was
    // requested.
    if (!manager.reqUpdD) {
        genText(out, "   return 0;\n}\n\n");
        return;
    }
    if (words.hla13)
        genRequestUpdates13(&manager, out);
    else
        genRequestUpdates1516(&manager, out);
    genText(out, "   return 1;\n}\n\n");
}

void writeCallForSyncPoint(const FedWords& words, FILE* out)
{
    writeBanner(out, "int BrindlexAmbassador::callForSyncPoint(char* label)");
    genText(out, "   if (ISEMPTY(label)) return 1; // skip  \n"
                 "   printf(\"Call for SyncPoint: %s...\\n\", label);\n");
    if (words.hla13) {
        // _syncPointOk is set to -1 before the request so that the wait can tell "no answer yet"
        // from the 1 or 0 stored by the registration callbacks.
        genText(out, "   char* synchPointTag = strDup(\"123\");\n"
                     "   _syncPointOk = -1; // unknown yet \n"
                     "   _rtiAmbassador.registerFederationSynchronizationPoint(label, synchPointTag);\n");
    } else {
        genText(out, "   std::wstring syncPointLabel(char2wchar(label));\n"
                     "   std::wstring synchPointTag(L\"123\");\n");
        // The tag is passed as raw bytes, so its length is in bytes and leaves out the terminator:
        // three characters make 12 bytes where wchar_t has four, 6 where it has two.
        genf(out, "   %s localTag(synchPointTag.data(), synchPointTag.size() * sizeof(wchar_t));\n", words.tagType);
        genText(out, "   _syncPointOk = -1; // unknown yet \n"
                     "   _rtiAmbassador->registerFederationSynchronizationPoint(syncPointLabel.c_str(), localTag);\n");
    }
    writePump(words, out, "   ");
    genText(out, "   while (_syncPointOk <0) {\n      qxYield();\n      if (qx_rtc->isStopping()) return 0;\n");
    writePump(words, out, "      ");
    genText(out, "   }\n"
                 "   if (!_syncPointOk) {\n"
                 "      std::cout << \"Cannot Register SyncPoint \" << label << std::endl;\n"
                 "      return 0;\n"
                 "   }\n"
                 "   return 1;\n}\n\n");
}

void writeWaitForSyncPoint(const FedWords& words, FILE* out)
{
    writeBanner(out, "int BrindlexAmbassador::waitForSyncPoint(char* label)");
    // The label is copied before the list is searched, because runtime passes
    // _syncPoints.getLast() and deleting that element frees its text. The index stays put after a
    // deletion, as the next element moves into the gap, so repeated labels are all removed. An
    // empty label returns 1 but leaves _synchronized false, and runtime calls again on its next
    // pass.
    genText(out, "   _synchronized = false; \n"
                 "   if (ISEMPTY(label)) return 1; // skip  \n"
                 "   label = strDup(label); // automatic release \n"
                 "   printf(\"Waiting on SyncPoint: %s...\\n\", label);\n"
                 "   for (int i=0; i<_syncPoints.count(); ) {\n"
                 "      if (SAMESTR(_syncPoints[i], label)) _syncPoints.delElem(i, MFREE);\n"
                 "      else i++;\n"
                 "   }\n"
                 "   try {\n");
    if (words.hla13)
        genText(out, "      _rtiAmbassador.synchronizationPointAchieved(label);\n");
    else
        genText(out, "      std::wstring syncPointLabel(char2wchar(label));\n"
                     "      _rtiAmbassador->synchronizationPointAchieved(syncPointLabel);\n");
    genf(out, "   }\n   catch (%s) {\n", registerWords(words).caught);
    // After a failure, points still in the list leave _synchronized at 0, so runtime goes on to
    // the next one. With none left, -1 counts as true and stops further attempts.
    genText(out, "      std::cout << \"SyncPoint \" << label << \" achieved failed\" << std::endl;\n"
                 "      _synchronized = _syncPoints.count()? 0: -1;\n"
                 "      return 0;\n"
                 "   }\n");
    writePump(words, out, "   ");
    genText(out, "   while (!_synchronized) {\n      qxYield();\n      if (qx_rtc->isStopping()) break;\n");
    writePump(words, out, "      ");
    genText(out, "   }\n"
                 "   std::cout << \"SyncPoint \" << label << \" passed!\" << std::endl;\n"
                 "   qx_rtc->timeStart(); // flush the delay counter \n"
                 "   return 1;\n}\n\n");
}

void writeCallback(FILE* out, const char* signature, const char* body)
{
    writeBanner(out, signature);
    genText(out, body);
    genText(out, "}\n\n");
}

void writeSyncCallbacks(const FedWords& words, FILE* out)
{
    if (words.hla13) {
        writeCallback(out, "void BrindlexAmbassador::_synchronizationPointRegistrationSucceeded(const char* label)",
                      "   _syncPointOk = true;\n");
        writeCallback(out, "void BrindlexAmbassador::_synchronizationPointRegistrationFailed(const char* label)",
                      "   _syncPointOk = false;\n");
        // The announcement clears _synchronized, which makes runtime wait on the new point. The
        // list receives its own copy of the label, later freed by waitForSyncPoint.
        writeCallback(out, "void BrindlexAmbassador::_announceSynchronizationPoint(const char* label, const char* tag)",
                      "   _synchronized = false;\n"
                      "   _syncPoints.addElem(strAlloc((char*)label));\n"
                      "   std::cout << \"Announce SyncPoint: \" << label << std::endl;\n");
        writeCallback(out, "void BrindlexAmbassador::_federationSynchronized(const char*)", "   _synchronized = true;\n");
        return;
    }
    writeCallback(out, "void BrindlexAmbassador::_synchronizationPointRegistrationSucceeded(std::wstring const& label)",
                  "   _syncPointOk = true;\n");
    writeCallback(out,
                  poolPrintf("void BrindlexAmbassador::_synchronizationPointRegistrationFailed(std::wstring const& "
                             "label, %s reason)",
                             words.code == 3 ? "SynchronizationPointFailureReason" : "SynchronizationFailureReason"),
                  "   _syncPointOk = false;\n");
    writeCallback(out,
                  poolPrintf("void BrindlexAmbassador::_announceSynchronizationPoint(std::wstring const& label, %s "
                             "const& theUserSuppliedTag)",
                             words.tagType),
                  "   _synchronized = false;\n"
                  "   char* pt_name = strAlloc(wstring2char(label));\n"
                  "   _syncPoints.addElem(pt_name);\n"
                  "   std::cout << \"Announce SyncPoint: \" << pt_name << std::endl;\n");
    writeCallback(out, "void BrindlexAmbassador::_federationSynchronized(std::wstring const& label)",
                  "   _synchronized = true;\n");
    // Only the 1516 text gets the two reservation callbacks, matching writeRegisterByNames, which
    // reserves names only there.
    writeCallback(out, "void BrindlexAmbassador::_objectInstanceNameReservationSucceeded(std::wstring const& Name)",
                  "   _reserveOk =1;\n");
    writeCallback(out, "void BrindlexAmbassador::_objectInstanceNameReservationFailed(std::wstring const& Name)",
                  "   _reserveOk = -1;\n");
}

} // namespace

void writeRegistration(const FedWords& words, FedList& manager, FILE* out)
{
    // The generated functions are all members of BrindlexAmbassador, so they can call each other
    // whatever their order here, which only sets the layout of the output.
    writeRegisterByItem(words, manager, out);
    writeBuildEntityName(out);
    writeRegisterByNames(words, manager, out);
    writeRegisterObjects(out);
    writeRegisterLateObjects(words, manager, out);
    writeTryWithFunctions(manager, out);
    writeExportEntity(words, manager, out);
}

void writeSynchronisation(const FedWords& words, FedList& manager, FILE* out)
{
    writeInform(out);
    writeSynchronize(words, manager, out);
    writeRequestUpdates(words, manager, out);
    writeCallForSyncPoint(words, out);
    writeWaitForSyncPoint(words, out);
    writeSyncCallbacks(words, out);
}

void writeRegisterInstance(const FedWords& words, FedList& manager, FILE* out)
{
    const RegisterWords& own = registerWords(words);
    genText(out, kBodyBanner);
    genText(out, "void BrindlexAmbassador::registerInstance( \n");
    genf(out, "%s%s theObject,%s\n", own.indent, words.handleArgument, words.hla13 ? "" : " ");
    genf(out, "%s%s theObjectClass,%s\n", own.indent, own.classArgument, words.hla13 ? "" : " ");
    genf(out, "%s%s %s) \n{\n", own.indent, own.nameArgument, words.hla13 ? "theObjectName" : "theObjectInstanceName");
    const char* name = words.hla13 ? "(char*)theObjectName" : "theObjectInstanceName";
    genText(out, "   Qx_Entity* ent = NULL; \n");
    // The generated blocks are independent ifs without else, so several items may discover the
    // same object. ent then keeps the result of the last one whose FedItem was found.
    for (const FedRep* item : enabledItems(manager))
        for (const SomEntry* entry : discoverableClasses(*item)) {
            const char* fedClass = fedClassName(item);
            genf(out, "   // %s Class\n", entry->name);
            genf(out, "   if (theObjectClass == %s.Id) {\n", recordMemberName(entry));
            genf(out, "      %s* fed_object = (%s*) qx_rtc->networks->find(TT_FedItem, %s);\n", fedClass, fedClass,
                 itemLiteral(*item));
            genf(out, "      if (fed_object) ent = fed_object->discover(theObject, theObjectClass, %s);\n", name);
            genText(out, "   }\n\n");
        }
    const char* handle = poolPrintf("(int)(%s)", handleInt(words, "theObject"));
    genf(out, "   printf(\"Having discovered: %%s h(%%d)\\n\", %s, %s);\n", engineName(words, name), handle);
    genf(out, "   if (ent) printf(\"%%d is bounded with Entity <%%s>\\n\", %s, ent->getName());\n", handle);
    // Runs for every discovered object, whether or not an item bound it to an entity.
    genf(out, "   qx_rtc->networks->feditems.discover(%s, %s, %s);\n}\n\n", handleInt(words, "theObjectClass"),
         handleInt(words, "theObject"), engineName(words, name));
}

void writeRegisterLateInstances(const FedWords& words, FedList&, FILE* out)
{
    writeBanner(out, "void BrindlexAmbassador::registerLateInstances() ");
    const char* name = engineName(words, "itm->objectName");
    struct Pass {
        const char* comment;
        const char* test;
    };
    // Handles the stored discoveries in two passes over one list. The empty or "!" prefix flips
    // the same test, so "T1" is registered in the first pass and "T1~{1}" in the second.
    for (const Pass& pass : {Pass{"first pass, only base classes", ""}, Pass{"second pass, only subclasses", "!"}}) {
        genf(out, "   // %s\n", pass.comment);
        genText(out, "   for (int i=0; i<earlyDiscover.count(); i++) {\n");
        genText(out, "      ObjInstDesc* itm = earlyDiscover[i];\n");
        genf(out, "      if (%sstrFind(\"~{\", %s)) continue;\n", pass.test, name);
        genText(out, "      registerInstance(itm->objectHandle, itm->objectClass, itm->objectName);\n   }\n");
    }
    // Written after both passes, since the second still reads the whole list.
    genText(out, "   earlyDiscover.clean(MDELETE);\n}\n\n");
}
