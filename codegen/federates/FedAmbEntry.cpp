/*
 * Writes C++ source text to an open FILE: the free functions that join, reset, pump, stop and
 * leave a federation through the global qx_amb, and the ambassador members that send. Two exported
 * writers drive it, one for the entry points and one for the sending members. Each passes down the
 * manager's settings, which decide what code is emitted, and where RTIs differ a word table, which
 * decides how it is spelled. Conditions tested here are settled at generation time, while those
 * inside the string literals run later in the federate. The emitted functions share state through
 * qx_amb, which Exit deletes and nulls, so the entry points test it before use.
 */
#include "codegen/federates/FedAmbassador.h"

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "database/BaseObj.h"
#include "codegen/federates/FedGlue.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "codegen/federates/FedSomDecl.h"
#include "codegen/federates/FedWords.h"
#include "hla/federation/SomEntry.h"
#include "model/entities/EntScnRep.h"

// The entry points the engine drives the federate through, the ambassador's constructor, and the
// members that send interactions and attribute updates, over the words of the manager's RTI.

namespace {

constexpr const char* kSendSeparator = "//********************************** \n";

// When the federate joins and leaves, from the manager's "Create/Join Federation" choice.
enum FedCall { kBeforeStart, kAfterStart };  // 2, Manual: the user's code joins and leaves

// What only these members name differently.
struct EntryWords {
    // Pasted whole into a catch clause, so it carries the variable name as well as the type. The
    // reason text relies on that variable being called e.
    const char* caught;          // the RTI exception of the callback pump and of the sending calls
    // An expression streamed into qx_err after a <<, so it may itself contain further <<
    // operators, as the 1.3 entry does.
    const char* reason;          // its text
    const char* timeType;        // of _userTime
    // Pasted into a catch without a variable, so the message takes its detail from the time text
    // instead of from the exception.
    const char* invalidTime;     // the handler of a refused time
    const char* timeText;        // the time in that handler's message
    const char* sendTimeMessage; // that message in sendInteraction and updateObject
    const char* updateTimeMessage;
    const char* updateTimeEnd;   // the blanks ending updateObject's message line
};

constexpr EntryWords kMakEntry = {"Exception& e", "e.what()", "LogicalTimeImpl", "InvalidLogicalTime",
                                  "_userTime.toString()", "InvalidLogicalTime: ", "InvalidLogicalTime: ", "  "};
constexpr EntryWords kPitchEntry = {"RTI::exception& e", "e.what()", "LogicalTimeDouble", "RTI::InvalidLogicalTime",
                                    "_userTime.toString()", "InvalidLogicalTime: ", "InvalidLogicalTime: ", "  "};
// The 1516-2010 federate keeps its time in double precision.
constexpr EntryWords evolvedEntry()
{
    // Starts from a copy, so a change to the Mak words also reaches the evolved ones, except for
    // the time type.
    EntryWords entry = kMakEntry;
    entry.timeType = "LogicalTimeDouble";
    return entry;
}
constexpr EntryWords kEvolvedEntry = evolvedEntry();
// A 1.3 exception is no std::exception: its name and reason are told.
constexpr EntryWords k13Entry = {"RTI::Exception& e", "e._name << \": \" << (e._reason ? e._reason : \"\")",
                                 "RTIfedTime", "RTI::InvalidFederationTime", "_userTime.getTime()",
                                 "sendInteraction: InvalidFederationTime: ", "updateObject InvalidFederationTime: ", " "};

// The 1.3 test comes first, so the code number matters only for the other interfaces. There, 1
// picks the Pitch words, 3 the evolved ones and any other value the Mak ones. The result refers to
// a file constant and stays valid after the call.
const EntryWords& entryWords(const FedWords& words)
{
    if (words.hla13)
        return k13Entry;
    switch (words.code) {
    case 1: return kPitchEntry;
    case 3: return kEvolvedEntry;
    default: return kMakEntry;
    }
}

// The signature brings its own opening brace, or for the constructor the colon of its initialiser
// list. The caller must go on from exactly that point and close what was opened.
void writeHead(FILE* out, const char* banner, const char* signature)
{
    genText(out, banner);
    genText(out, signature);
}

// The join: connect, then the set-up between the lines before and after, or the exit when the
// federation refused the join.
void writeJoin(FILE* out, const char* indent, const char* before, const char* after)
{
    // The indent is the column of the emitted if. The before and after texts are written as they
    // are, so they must bring their own indentation and newlines.
    genf(out, "%sputs(\"Joining Federation...\");\n", indent);
    // The emitted refusal branch calls Exit, which deletes qx_amb and nulls it. The set-up calls
    // therefore have to stay in the else branch, where the pointer is still valid.
    genf(out, "%sif (!qx_amb->connect()) {\n%s   BrindlexAmbassadorExit();\n%s   puts(\"Cannot join!\");\n%s} else {\n",
         indent, indent, indent, indent);
    genText(out, before);
    // The names are emitted in array order, so this list is also the order in which the joined
    // federate sets itself up.
    for (const char* call : {"createRegions", "publishSubscribe", "registerObjects", "synchronize", "requestUpdates"})
        genf(out, "%s   qx_amb->%s();\n", indent, call);
    genText(out, after);
    genf(out, "%s}\n", indent);
}

void writeInit(const FedList& manager, FILE* out)
{
    // A failed join ends the federate through Exit, written further on.
    genText(out, "void BrindlexAmbassadorExit();\n\n");
    writeHead(out, kBodyBanner, "void BrindlexAmbassadorInit()\n{\n");
    // With HLA disabled the emitted body is empty. With a join after start or a manual one, it
    // holds just the null test, and the joining is left to State or to the user's code.
    if (!manager.hlaDisabled) {
        genText(out, "   if (!qx_amb) return;\n");
        // Brackets the set-up with _busy, raised after a successful connect and lowered after the
        // last call. The tick is reset first with the run's rate, or 0 when there is no
        // definition; the fixed-rate setting is baked in as a number, so a setting of 1 emits "1,
        // true".
        if (manager.fedCall == kBeforeStart)
            writeJoin(out, "   ",
                      poolPrintf("      qx_amb->_tick.reset(qx_rtc->getHlaDef()? qx_rtc->getHlaDef()->getRate(): 0, %d, true);\n"
                                 "      qx_amb->_busy = true;\n",
                                 int(manager.fixedHz)),
                      "      qx_amb->_busy = false;\n");
    }
    genText(out, "}\n\n");
}

// A time-management request of Reset, told when the manager traces.
void writeTimeRequest(const FedList& manager, FILE* out, const char* flag, const char* call, const char* told)
{
    // The emitted test skips the request when the flag is already set, so a repeated reset does
    // not ask again for a mode already held. Flag and call are names of ambassador members, pasted
    // as text.
    genf(out, "      if (!qx_amb->%s) qx_amb->%s(true);\n", flag, call);
    if (manager.trace)
        genf(out, "      puts(\"%s\");\n", told);
}

void writeReset(const FedList& manager, FILE* out)
{
    writeHead(out, kBodyBanner, "void BrindlexAmbassadorReset()\n{\n");
    // Late instances and objects are registered before the clock returns to 0 and before time
    // management is requested.
    genText(out, "   if (!qx_amb) return;\n"
                 "   qx_amb->registerLateInstances();\n"
                 "   qx_amb->registerLateObjects();\n"
                 "   // Time Management part\n"
                 "   qx_amb->_rtiTime = 0;\n");
    // The manager's lookahead becomes a literal in the generated code and replaces the 0.333 that
    // the constructor sets.
    genf(out, "   qx_amb->_lookahead = %s;\n", fixed6(manager.lookahead));
    // The time requests are wrapped in a test of _enabled, so a federate that is not enabled still
    // gets its clock and grant flag reset but asks the RTI for nothing. The brace opened here is
    // closed after both optional requests.
    genText(out, "   qx_amb->_bIsTimeGranted = true;\n   if (qx_amb->_enabled) {\n");
    if (manager.timeConstrained)
        writeTimeRequest(manager, out, "_timeConstrained", "setTimeConstrained", "Requesting to be Time Constrained...");
    if (manager.timeRegulating)
        writeTimeRequest(manager, out, "_timeRegulating", "setTimeRegulation", "Requesting to be Time Regulating...");
    genText(out, "   }\n}\n\n");
}

void writeStop(FILE* out)
{
    writeHead(out, kBodyBanner, "void BrindlexAmbassadorStop()\n{\n");
    // Both synchronisation fields go back to -1, the value the constructor gives them. Time
    // management is switched off just where its flag is set. The ambassador itself survives,
    // because deleting it is left to Exit.
    genText(out, "   if (!qx_amb) return;\n"
                 "   qx_amb->_syncPointOk = -1; // undef\n"
                 "   qx_amb->_synchronized = -1; // undef\n"
                 "   qx_amb->_syncPoints.clean(MFREE);\n"
                 "   qx_amb->clean();\n"
                 "   if (qx_amb->_timeConstrained) qx_amb->setTimeConstrained(false);\n"
                 "   if (qx_amb->_timeRegulating) qx_amb->setTimeRegulation(false);\n"
                 "}\n\n");
}

void writeReflect(FILE* out)
{
    writeHead(out, kBodyBanner, "void BrindlexAmbassadorReflect(int mode)\n{\n");
    // The mode is kept in the ambassador for Export, which exports nothing while it is nonzero.
    // The caller has to pass 0 again for exports to resume.
    genText(out, "   if (qx_amb) qx_amb->_insideReflect = mode;\n}\n\n");
}

// The callback pump of the idle and paused states; an RTI exception is told, not passed to the
// engine.
void writeStatePump(const FedWords& words, FILE* out)
{
    const EntryWords& entry = entryWords(words);
    genText(out, "         if (qx_amb && qx_amb->_enabled) {\n");
    // The access operator and the pump's name both come from the word table, so a single format
    // serves an ambassador held by value and one held by pointer.
    genf(out, "            try { qx_amb->_rtiAmbassador%s%s(0.1, 0.2); }\n", words.access, words.callbackPump);
    genf(out, "            catch (%s) { qx_err << \"BrindlexAmbassadorState: \" << %s << std::endl; }\n",
         entry.caught, entry.reason);
    genText(out, "         }\n");
}

void writeState(const FedWords& words, const FedList& manager, FILE* out)
{
    writeHead(out, kBodyBanner, "void BrindlexAmbassadorState(int state)\n{\n");
    // Idle and Paused share one case, so callbacks are pumped in both states.
    genText(out, "   switch (state) {\n      case RTC_Idle:\n      case RTC_Paused:\n");
    writeStatePump(words, out);
    genText(out, "         break;\n      case RTC_Starting:\n");
    // The engine resets the federate once the run's scenario is made, after this state: a reset
    // here would find no scenario and register the late objects twice.
    if (manager.fedCall == kAfterStart) {
        genText(out, "         if (qx_amb) {\n");
        // Unlike the join in Init, this one passes empty texts, so neither the tick reset nor the
        // _busy bracket is emitted around the set-up.
        writeJoin(out, "            ", "", "");
        genText(out, "         }\n");
    }
    genText(out, "         break;\n");
    if (manager.syncOn && manager.syncMaster)
        genText(out, "      case RTC_Pausing:\n         // qx_amb->callForSyncPoint(\"_Pause\");\n         break;\n");
    genText(out, "      case RTC_Resuming:\n         break;\n      case RTC_Stopping:\n");
    // The clearing code comes first in the stopping case, ahead of the optional disconnect.
    writeStopClearing(manager, out);
    // Leaving mirrors joining: a federate that joins at start disconnects here, one that joins in
    // Init disconnects in Exit, and with the manual choice neither place emits a disconnect.
    if (manager.fedCall == kAfterStart)
        genText(out, "         puts(\"Leaving Federation...\");\n         if (qx_amb) qx_amb->disconnect();\n");
    // Stop is called whatever the join choice. Its definition is written earlier in the same
    // output, so no forward declaration is emitted for it as there is for Exit.
    genText(out, "         BrindlexAmbassadorStop();\n         break;\n   }\n}\n\n");
}

void writeExport(FILE* out)
{
    writeHead(out, kBodyBanner, "void BrindlexAmbassadorExport(Qx_Entity* ent)\n{\n");
    // Changes made while _insideReflect is nonzero are not exported, which keeps values being
    // reflected from going straight back out.
    genText(out, "   if (qx_amb && !qx_amb->_insideReflect) qx_amb->exportEntity(ent);\n}\n\n");
}

void writeExit(const FedList& manager, FILE* out)
{
    writeHead(out, kBodyBanner, "void BrindlexAmbassadorExit()\n{\n");
    if (!manager.hlaDisabled) {
        // The emitted early return makes a second Exit silent, for instance after a refused join
        // has already deleted the ambassador.
        if (manager.fedCall == kBeforeStart)
            genText(out, "   if (!qx_amb) return;\n   puts(\"Leaving Federation...\");\n   qx_amb->disconnect();\n");
        // Nulling the pointer after the delete is what the null tests in the other entry points
        // depend on.
        genText(out, "   if (qx_amb) delete qx_amb;\n   puts(\"Federation left!\");\n   qx_amb = NULL;\n");
    }
    genText(out, "}\n\n");
}

// The starting values; the members the federate's set-up writes later are zeroed as well.
void writeConstructor(const FedWords& words, FILE* out)
{
    writeHead(out, kBodyBanner, "BrindlexAmbassador::BrindlexAmbassador():\n");
    // Each initialiser ends in a comma and _fedname closes the list, so a new member has to go
    // before it. The -1 values mean undefined, as in Stop.
    genText(out, "   _lookahead(0.333),\n   _rtiTime(0.0),\n   _syncPointOk(-1),\n   _synchronized(-1),\n"
                 "   _numberOfFederates(0),\n   _timeConstrained(0),\n   _timeRegulating(0),\n   _insideReflect(0),\n"
                 "   _discovering(0),\n   _enabled(0),\n   _joined(0),\n   _tkcpt(1),\n   _busy(0),\n"
                 "   fed_id(0),\n   _hfed(0),\n   _bIsTimeGranted(true),\n");
    // Exactly one of these two members is initialised, depending on the interface, so the class
    // declaration has to make the same choice.
    genText(out, words.hla13 ? "   _regions(),\n" : "   _reserveOk(0),\n");
    genText(out, "   _fedname()\n{\n}\n\n");
}

// The Publisher items that are not disabled, which the sending members give a case.
template <typename EachEntry>
void writeItemCases(const FedList& manager, FILE* out, EachEntry eachEntry)
{
    // The emitted switch has no default: an fid without a case sends nothing and reports nothing.
    genText(out, "  switch(fid) {\n");
    for (const BaseObj* member : manager.items) {
        // The cast is unchecked, so the manager's items must all be FedRep objects.
        const auto* item = static_cast<const FedRep*>(member);
        if (!item->isPublisher() || item->disabled)
            continue;
        // The item's id becomes a case label, so written items need distinct ids or the generated
        // switch will not compile. An item with id 12 named Pub gives "case(12) : { // Pub".
        genf(out, "    case(%d) : { // %s\n", item->id, item->name);
        // The callback decides which entries get code. If it skips them all, the case stays empty
        // but is still valid C++.
        for (const SomEntry* entry : item->entries)
            eachEntry(*item, *entry);
        genText(out, "    } break;\n");
    }
    genText(out, "  } // switch\n");
}

// The head of an entry's call site: its test, _userTime, the tag of the 1516 interfaces and the
// entry's "Parameters" code.
void writeCallSite(const FedWords& words, FILE* out, const FedRep& item, const SomEntry& entry, const char* tag)
{
    // Opens a block that the caller must close after the handlers. The block gives each entry its
    // own _userTime and _userTag, so the same names can recur within one case.
    genf(out, "      if (pid == %d) { // %s::%s\n", entry.id, entry.parent, entry.name);
    genf(out, "        %s _userTime(qx_rtc->getCurrentRealTime()); \n", entryWords(words).timeType);
    // The tag argument is the rest of a declaration: "(0,0)" yields a constructor call, " =
    // constructTag(entity)" an initialisation from the entity.
    if (!words.hla13)
        genf(out, "        %s _userTag%s; \n", words.tagType, tag);
    genText(out, "   // parameters user code: \n");
    // The item's default code steps in just when the entry's text is null; an empty text counts as
    // given. The code lands inside the pid block, after _userTime and before the try, so it can
    // change useTime, useRegion or the time itself, but what it throws is not caught by the
    // handlers below.
    const char* code = entry.code[SomEntry::kCall].text;
    genText(out, expandCodeShortcuts(strNoComment(code ? code : item.defaultCallCode(), false)));
}

void writeCallHandlers(const FedWords& words, FILE* out, const char* message, const char* lineEnd)
{
    const EntryWords& entry = entryWords(words);
    // The time handler must precede the general one: C++ tries handlers in order, and the general
    // RTI exception is the base class, so it would catch the refused time first. The message reads
    // _userTime, which is still visible here because it is declared outside the try.
    genf(out, "        } catch (%s) { \n\t\t     qx_err << \"%s\" << %s << std::endl;%s\n", entry.invalidTime, message,
         entry.timeText, lineEnd);
    genf(out, "        } catch (%s) { qx_err << %s << std::endl; }\n", entry.caught, entry.reason);
}

// The four calls of sendInteraction, each a format of one %s, the class handle.
struct SendCall {
    // Written as plain text, and it opens a brace that the writer closes after the call.
    const char* test;
    const char* ieee;
    const char* hla13;
};

// The rows form one if/else chain in this order. The row testing both flags has to stay first,
// since a lone useRegion test ahead of it would also match and drop the time. With useRegion 1 and
// useTime 0, the second row is the one that sends.
constexpr SendCall kSendCalls[] = {
    {"           if (useRegion && useTime) { \n",
     "              _rtiAmbassador->sendInteractionWithRegions(%s, parameters, _userRegion, _userTag, _userTime);\n",
     "              _rtiAmbassador.sendInteractionWithRegion(%s, *parameters, _userTime, 0, *_userRegion);\n"},
    {"           else if (useRegion) { \n",
     "              _rtiAmbassador->sendInteractionWithRegions(%s, parameters, _userRegion, _userTag);\n",
     "              _rtiAmbassador.sendInteractionWithRegion(%s, *parameters, 0, *_userRegion);\n"},
    {"           else if (useTime) { \n", "              _rtiAmbassador->sendInteraction(%s, parameters, _userTag, _userTime);\n",
     "              _rtiAmbassador.sendInteraction(%s, *parameters, _userTime, 0);\n"},
    {"           else { \n", "              _rtiAmbassador->sendInteraction(%s, parameters, _userTag);\n",
     "              _rtiAmbassador.sendInteraction(%s, *parameters, 0);\n"},
};

void writeSendInteraction(const FedWords& words, const FedList& manager, FILE* out)
{
    writeHead(out, kSendSeparator,
              poolPrintf("void BrindlexAmbassador::sendInteraction(int fid, int pid, %s parameters)\n{\n",
                         words.parameterValuesSent));
    // The setting gives just the starting value; the entry's user code can still change it for one
    // call.
    genf(out, "  int useRegion = %d; \n", manager.useRegions ? 1 : 0);
    if (words.hla13)
        genText(out, "  int useTime   = 0; \n  RTI::Region* _userRegion = _regions[0];  \n");
    else
        genText(out, "  int useTime = 0; \n");
    // The 1.3 interface passes the parameter set by pointer, the others as an object, hence the
    // two access operators. The emitted test leaves before any user code runs when the federate is
    // not enabled or the set is empty.
    genf(out, "  if (!_enabled || parameters%ssize()==0) return; // nothing to send! \n", words.hla13 ? "->" : ".");
    writeItemCases(manager, out, [&](const FedRep& item, const SomEntry& entry) {
        // Unpublished entries and object classes get no branch, so their pid passes through the
        // case without effect.
        if (!entry.published || entry.kind != SomEntry::kInteractionClass)
            return;
        // User code is written before the 1.3 region test that follows, so a region it assigns to
        // _userRegion is taken into account.
        writeCallSite(words, out, item, entry, "(0,0)");
        // This is the text of a C++ expression, evaluated in the generated program: a member name
        // of Fire would give "Fire.Id".
        const char* id = poolPrintf("%s.Id", recordMemberName(&entry));
        // The 1.3 region is the user's first one; without it the interaction goes without region.
        if (words.hla13)
            genText(out, "        if (!_userRegion) useRegion = 0; \n");
        genText(out, "        try {\n");
        for (const SendCall& call : kSendCalls) {
            genText(out, call.test);
            // The format is chosen at run time, and id is the sole argument, so each string in the
            // table must keep exactly one %s.
            genfAny(out, words.hla13 ? call.hla13 : call.ieee, id);
            genText(out, "           } \n");
        }
        writeCallHandlers(words, out, entryWords(words).sendTimeMessage, " ");
        genText(out, "      }\n");
    });
    genText(out, words.hla13 ? "}\n\n" : "} \n\n");
}

void writeConstructTag(const FedWords& words, FILE* out)
{
    writeHead(out, kSendSeparator,
              poolPrintf("%s BrindlexAmbassador::constructTag(Qx_Entity* entity) const \n{ \n", words.tagType));
    // The size counts bytes without the terminator. For id 42 the text "entity-42" has 9
    // characters, giving 36 bytes where wchar_t takes 4. A null entity is allowed and gives plain
    // "entity".
    genText(out, "   // Construct an unused tag, just based on the entity's ID \n"
                 "   std::wstringstream tagStr; \n"
                 "   if (entity) tagStr << L\"entity-\" << entity->getId(); \n"
                 "   else tagStr << L\"entity\"; \n"
                 "   std::wstring tag(tagStr.str()); \n"
                 "   unsigned tagSize = sizeof(std::wstring::value_type) * tag.size();\n");
    genf(out, "   return %s(tag.c_str(), tagSize);\n} \n\n", words.tagType);
}

void writeUpdateObject(const FedWords& words, const FedList& manager, FILE* out)
{
    writeHead(out, kSendSeparator,
              poolPrintf("void BrindlexAmbassador::updateObject(int fid, int pid, Qx_Entity* entity, %s attributes)\n{\n",
                         words.attributeValuesSent));
    // Nothing else in the emitted text sets useTime, so an update goes out without a time unless
    // the entry's user code turns it on.
    genText(out, "  int useTime = 0; \n");
    genf(out, "  if (!_enabled || attributes%ssize()==0) return; // nothing to update! \n", words.hla13 ? "->" : ".");
    writeItemCases(manager, out, [&](const FedRep& item, const SomEntry& entry) {
        // Object classes need the active flag as well as being published, a condition interactions
        // do not have.
        if (!entry.published || entry.kind != SomEntry::kObjectClass || !entry.active)
            return;
        writeCallSite(words, out, item, entry, " = constructTag(entity)");
        // The handle is an expression read from the instance table's current row, not from the
        // entity argument. The caller must have placed the cursor on the right row before calling;
        // the entity serves the tag and the user code.
        const char* handle = poolPrintf("%s.instances.getHandle()", recordMemberName(&entry));
        // The table's cursor on no row gives a handle the RTI does not know: nothing is sent.
        genf(out, "        if (!%s.instances.has(%s)) { printf(\"updateObject: no instance of %s to update\\n\"); return; }\n",
             recordMemberName(&entry), handle, cLiteral(entry.name));
        // The missing-instance test emitted just above returns from the whole member, so the try
        // is reached only with a handle the table knows.
        genText(out, "        try {\n           if (useTime) { \n");
        if (words.hla13)
            genf(out, "              _rtiAmbassador.updateAttributeValues(%s, *attributes, _userTime, 0);\n", handle);
        else
            genf(out, "              _rtiAmbassador->updateAttributeValues(%s, attributes, _userTag, _userTime);\n", handle);
        genText(out, "           } else {\n");
        // The untimed 1.3 call passes 0 where the other interfaces pass _userTag, because no tag
        // is declared for 1.3.
        if (words.hla13)
            genf(out, "              _rtiAmbassador.updateAttributeValues(%s, *attributes, 0);\n", handle);
        else
            genf(out, "              _rtiAmbassador->updateAttributeValues(%s, attributes, _userTag);\n", handle);
        genText(out, "           } \n");
        writeCallHandlers(words, out, entryWords(words).updateTimeMessage, entryWords(words).updateTimeEnd);
        genText(out, "      }\n");
    });
    genText(out, words.hla13 ? "}\n\n" : "} \n\n");
}

} // namespace

void writeEntryPoints(const FedWords& words, FedList& manager, FILE* out)
{
    // Init comes first because it also emits the forward declaration of Exit, which the join code
    // in Init and State calls. Stop has to be written before State for the same reason.
    writeInit(manager, out);
    writeReset(manager, out);
    writeStop(out);
    writeReflect(out);
    writeState(words, manager, out);
    writeExport(out);
    writeExit(manager, out);
    writeConstructor(words, out);
}

void writeSending(const FedWords& words, FedList& manager, FILE* out)
{
    writeSendInteraction(words, manager, out);
    // The tag builder is needed just by the 1516 form of updateObject; 1.3 call sites declare no
    // _userTag.
    if (!words.hla13)
        writeConstructTag(words, out);
    writeUpdateObject(words, manager, out);
}
