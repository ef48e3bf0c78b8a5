/*
 * Writes the C++ text of the ambassador members that declare the federate's classes, run its cycle
 * and manage its time. Each entry point at the end selects one RunWords row for the interface and
 * hands it to the helpers, which take spelling from the row and branch on words.hla13 where the
 * structure differs. The quoted text runs later, in the federate, where its functions share _hfed,
 * _synchronized, _bIsTimeGranted and _rtiTime. Callbacks change those flags while the wait loops
 * pump the RTI.
 */
#include "codegen/federates/FedAmbassador.h"

#include "codegen/GenShapes.h"
#include "database/Annotation.h"
#include "database/BaseObj.h"
#include "codegen/federates/FedGlue.h"
#include "codegen/federates/FedHookPlacement.h"
#include "hla/federation/FedList.h"
#include "codegen/federates/FedWords.h"
#include "hla/federation/SomEntry.h"

// publishSubscribe, runtime and the time members of the ambassador of codes 1, 2, 3, 4 and 7.

namespace {

// What these members write differently beyond the shared words: the 1516 interfaces (codes 4
// and 1) differ in their exception, time type and time calls; the 1.3 family shares one row.
struct RunWords {
    // Rows are filled by position and all fields are const char*, so a new field has to be added
    // at the same place in every row.
    const char* literal;         // prefix of the name literals: "L" (wide) or ""
    const char* federateClass;   // the federate object of the management object model, and
    const char* federateFull;    // its full name, which some RTIs alone know
    const char* federateHost;
    const char* attributeSet;    // the type of the two local attribute sets
    const char* setAdd;          // puts a handle into a set: ".insert(" or "->add("
    const char* setArgument;     // a set handed to the RTI: "" or "*" before its name
    const char* nameNotFound;    // the catch of an unknown name: a format of one %s, the name
    const char* exception;       // the caught exception of the other errors, and its text
    const char* exceptionText;
    const char* waitPumpComma;   // between the pump's arguments in the grant wait
    const char* timeStep;        // the time test of runtime, opening its case, and the step
    const char* storeTime;       // a callback's time into _rtiTime
};

// Completed by genfAny in writeLookup; its single %s takes the name that was not found.
constexpr const char* kIeeeNameNotFound = "   catch (NameNotFound) { qx_err << L\"%s: NameNotFound!\" << endl; }\n";

constexpr RunWords kMakRun = {
    "L", "HLAmanager.HLAfederate", "HLAobjectRoot.HLAmanager.HLAfederate", "HLAfederateHost", "AttributeHandleSet", ".insert(", "", kIeeeNameNotFound,
    "Exception& e", "e.what()", ",",
    "   LogicalTimeImpl rtcTime(qx_rtc->getCurrentRealTime());\n"
    "   LogicalTimeImpl nextTime(_rtiTime);\n"
    "   nextTime += _lookahead;\n"
    "   if (rtcTime > nextTime) {\n"
    "      _rtiTime = nextTime;\n",
    "_rtiTime = theTime;"};
// Differs from the row above in the exception's qualifier and in the time calls, which are named
// methods (increaseBy, isGreaterThan, setTo) instead of operators.
constexpr RunWords kPitchRun = {
    "L", "HLAmanager.HLAfederate", "HLAobjectRoot.HLAmanager.HLAfederate", "HLAfederateHost", "AttributeHandleSet", ".insert(", "", kIeeeNameNotFound,
    "RTI::exception& e", "e.what()", ",",
    "   LogicalTimeDouble rtcTime(qx_rtc->getCurrentRealTime());\n"
    "   LogicalTimeDouble nextTime(_rtiTime);\n"
    "   nextTime.increaseBy(_lookahead);\n"
    "   if (rtcTime.isGreaterThan(nextTime)) {\n"
    "      _rtiTime = nextTime;\n",
    "_rtiTime.setTo(theTime);"};
// The 1516-2010 federate keeps its time in double precision, of namespace rti1516e.
constexpr RunWords evolvedRun()
{
    // Starts as a copy of the Mak row and replaces only the time step, so a change to any other
    // field of kMakRun reaches code 3 as well.
    RunWords run = kMakRun;
    run.timeStep = "   LogicalTimeDouble rtcTime(qx_rtc->getCurrentRealTime());\n"
                   "   LogicalTimeDouble nextTime(_rtiTime);\n"
                   "   nextTime += _lookahead;\n"
                   "   if (rtcTime > nextTime) {\n"
                   "      _rtiTime = nextTime;\n";
    return run;
}
constexpr RunWords kEvolvedRun = evolvedRun();
// The 1.3 attribute sets are pointers made by a factory, which explains "->add(" and the "*"
// before a set handed to the RTI. The time step compares plain numbers through getTime and needs
// no local time objects.
constexpr RunWords kHla13Run = {
    "", "Manager.Federate", "ObjectRoot.Manager.Federate", "FederateHost", "RTI::AttributeHandleSet*", "->add(", "*",
    "   catch (RTI::NameNotFound) { qx_err << \"%s: NameNotFound!\\n\"; }\n", "RTI::Exception& e",
    "e._name << \": \" << (e._reason ? e._reason : \"\")", ", ",
    "   if (qx_rtc->getCurrentRealTime() > _rtiTime.getTime() +_lookahead.getTime()) {\n"
    "      _rtiTime += _lookahead;\n",
    "_rtiTime = theTime;"};

const RunWords& runWords(const FedWords& words)
{
    // Tested before the code, so a 1.3 RTI gets its row whatever its number is.
    if (words.hla13)
        return kHla13Run;
    switch (words.code) {
    case 1: return kPitchRun;
    case 3: return kEvolvedRun;
    default: return kMakRun;
    }
}

// A name for the RTI: a wide or plain literal of the original HLA name.
const char* nameLiteral(const RunWords& run, const char* name)
{
    return poolPrintf("%s\"%s\"", run.literal, cLiteral(name));
}

// The handle of a member of the class whose handle is owner: the 1516 calls take the owner
// first, the 1.3 calls the name first.
const char* memberHandleCall(const FedWords& words, const RunWords& run, const char* call, const char* owner,
                             const char* name)
{
    if (words.hla13)
        return poolPrintf("_rtiAmbassador.%s(%s, %s)", call, nameLiteral(run, name), owner);
    return poolPrintf("_rtiAmbassador->%s(%s, %s)", call, owner, nameLiteral(run, name));
}

// The signature must bring its own line break, as the opening brace follows directly.
void writeHead(FILE* out, const char* signature)
{
    genText(out, kBodyBanner);
    genText(out, signature);
    genText(out, "{\n");
}

// A handle lookup with its two catches: an unknown name is told with the name.
void writeLookup(const RunWords& run, FILE* out, const char* target, const char* call, const char* shownName)
{
    // Each lookup has a try of its own, so one unknown name is reported and the following lookups
    // still run. The specific catch stands before the general one because handlers are tried in
    // order, and the general type would take the exception first.
    genf(out, "   try { %s = %s; }\n", target, call);
    genfAny(out, run.nameNotFound, cLiteral(shownName));
    genf(out, "   catch (%s) { qx_err << %s << std::endl; }\n", run.exception, run.exceptionText);
}

// The catch that closes the time members' try block.
void writeHandler(const RunWords& run, FILE* out)
{
    // Closes the try, the catch and the function, so the caller writes nothing after it.
    genf(out, "   } catch (%s) {\n      qx_err << %s << std::endl;\n   }\n}\n\n", run.exception, run.exceptionText);
}

void writePump(const FedWords& words, FILE* out, const char* indent, const char* arguments)
{
    genf(out, "%s_rtiAmbassador%s%s(%s);\n", indent, words.access, words.callbackPump, arguments);
}

void writeFederateObject(const FedWords& words, const RunWords& run, FILE* out)
{
    // _hfed starts at 1 and is cleared only by a failure. The short class name is tried first,
    // then the full one. If the second lookup throws too, the exception leaves the inner catch and
    // lands in the outer one, which sets _hfed to 0, and the generated synchronize then skips its
    // wait for federates.
    genText(out, "   _hfed = 1;\n   // PublishSubscribe the Federate Object\n   try {\n");
    genf(out, "      try { _CFed = _rtiAmbassador%sgetObjectClassHandle(%s); }\n", words.access,
         nameLiteral(run, run.federateClass));
    genf(out, "      catch (...) { _CFed = _rtiAmbassador%sgetObjectClassHandle(%s); }\n", words.access,
         nameLiteral(run, run.federateFull));
    genf(out, "      _FedHost = %s;\n", memberHandleCall(words, run, "getAttributeHandle", "_CFed", run.federateHost));
    genText(out, "   } catch(...) {\n"
                 "      qx_err << \"Object Federate not found! Will not start-synchronize\" << std::endl;\n"
                 "      _hfed = 0; // failed!\n"
                 "   }\n"
                 "   if (_hfed) {\n");
    // Room for one handle, the host attribute, which is all this subscription asks for. The set is
    // deleted again below, before the class blocks create theirs in the same variable.
    if (words.hla13)
        genText(out, "      _subscribeAttributes = RTI::AttributeHandleSetFactory::create(1);\n");
    genf(out, "      _subscribeAttributes%s_FedHost);\n", run.setAdd);
    genf(out, "      _rtiAmbassador%ssubscribeObjectClassAttributes(_CFed, %s_subscribeAttributes);\n", words.access,
         run.setArgument);
    if (words.hla13)
        genText(out, "      delete _subscribeAttributes;\n");
    genText(out, "   }\n");
}

// Spied entries count as well: they get their handles looked up even when they are neither
// published nor subscribed.
bool takesPart(const SomEntry& entry)
{
    return entry.active || entry.spy;
}

// Whether the entry at is a taking-part class of that kind directly followed by a member.
bool isBlockClass(const DArray<SomEntry>& list, int at, int classKind)
{
    const int memberKind = classKind == SomEntry::kObjectClass ? SomEntry::kAttribute : SomEntry::kParameter;
    // A spy-only object class has no record member: no block.
    const bool hasRecord = classKind == SomEntry::kObjectClass ? list[at]->active : takesPart(*list[at]);
    // The bound on at + 1 is checked before that entry is read, so a class at the end of the list
    // has no block. In the order object A, attribute x, object B, interaction C, parameter p,
    // active classes A and C get blocks and B gets none.
    return list[at]->kind == classKind && hasRecord && at + 1 < list.nbElem() &&
           list[at + 1]->kind == memberKind;
}

void writeBlockComment(FILE* out, const SomEntry& classEntry, const char* kind)
{
    // A class that is both published and subscribed is labelled "Publish" only.
    genf(out, "   // %s %s %s\n", classEntry.published ? "Publish" : "Subscribe", kind, classEntry.ownerName);
}

// The 1.3 region calls take one region: the first, when the user's region code made it.
void writeRegionSubscription13(FILE* out, const char* withRegion, const char* plain)
{
    // The choice is made in the federate, not here: without a first region the text falls back on
    // the plain subscription.
    genf(out, "   if (_regions[0]) _rtiAmbassador.%s;\n", withRegion);
    genf(out, "   else _rtiAmbassador.%s;\n", plain);
}

void writeObjectBlock(const FedWords& words, const RunWords& run, const FedList& manager, FILE* out, int at)
{
    // Members are not linked to their class; they are simply the entries that follow it in the
    // merged list, up to the first of another kind.
    const DArray<SomEntry>& list = manager.merged;
    const SomEntry& classEntry = *list[at];
    const char* record = recordMemberName(&classEntry);
    if (words.hla13) {
        // The sets are sized for all the attributes that follow the class, including those skipped
        // below, so the count is an upper limit. Three attributes of which one is inactive give
        // create(3) and at most two handles in each set.
        const int members = countSameKind(SomEntry::kAttribute, list, at + 1);
        genf(out, "   _publishAttributes = RTI::AttributeHandleSetFactory::create(%d);\n", members);
        genf(out, "   _subscribeAttributes = RTI::AttributeHandleSetFactory::create(%d);\n", members);
    } else {
        // The two sets are locals shared by all the object blocks. Without clearing them a class
        // would inherit the attribute handles of the one before it.
        genText(out, "   _publishAttributes.clear();\n   _subscribeAttributes.clear();\n");
    }
    writeBlockComment(out, classEntry, "Object");
    const char* fullName = rtiFullName(manager, classEntry);
    // The class handle has to come first, as every attribute lookup below passes it as the owner.
    writeLookup(run, out, poolPrintf("%s.Id", record),
                poolPrintf("_rtiAmbassador%sgetObjectClassHandle(%s)", words.access, nameLiteral(run, fullName)), fullName);
    for (int member = at + 1; member < list.nbElem() && list[member]->kind == SomEntry::kAttribute; ++member) {
        const SomEntry& attribute = *list[member];
        if (!takesPart(attribute))
            continue;
        const char* field = handleFieldName(&attribute);
        // The RTI is asked for rtiName, while an error message shows the attribute's own name.
        writeLookup(run, out, poolPrintf("%s.%s", record, field),
                    memberHandleCall(words, run, "getAttributeHandle", poolPrintf("%s.Id", record),
                                     rtiName(manager, attribute)),
                    attribute.name);
        // An attribute may go into both sets, into one, or into neither when it is only spied; its
        // handle is stored in the record in each case.
        if (attribute.subscribed)
            genf(out, "   _subscribeAttributes%s%s.%s);\n", run.setAdd, record, field);
        if (attribute.published)
            genf(out, "   _publishAttributes%s%s.%s);\n", run.setAdd, record, field);
    }
    if (classEntry.subscribed) {
        const char* plain =
            poolPrintf("subscribeObjectClassAttributes(%s.Id, %s_subscribeAttributes)", record, run.setArgument);
        if (!manager.useRegions)
            genf(out, "   _rtiAmbassador%s%s;\n", words.access, plain);
        else if (words.hla13)
            writeRegionSubscription13(
                out, poolPrintf("subscribeObjectClassAttributesWithRegion(%s.Id, *_regions[0], *_subscribeAttributes)", record),
                plain);
        else
            genf(out, "   _rtiAmbassador->subscribeObjectClassAttributesWithRegions(%s.Id, _regionHandleSet);\n", record);
        writePump(words, out, "   ", "0.1, 0.2");
    }
    if (classEntry.published) {
        if (words.hla13)
            genf(out, "   _rtiAmbassador.publishObjectClass(%s.Id, *_publishAttributes);\n", record);
        else
            genf(out, "   _rtiAmbassador->publishObjectClassAttributes(%s.Id, _publishAttributes);\n", record);
        writePump(words, out, "   ", "0.1, 0.2");
    }
    // Pairs with the two create calls at the head of the block, so each 1.3 class frees its own
    // sets.
    if (words.hla13)
        genText(out, "   delete _publishAttributes;\n   delete _subscribeAttributes;\n");
}

void writeInteractionBlock(const FedWords& words, const RunWords& run, const FedList& manager, FILE* out, int at)
{
    const DArray<SomEntry>& list = manager.merged;
    const SomEntry& classEntry = *list[at];
    // An interaction is subscribed or published as a whole. The block therefore builds no handle
    // sets, and the parameter handles are only stored in the record.
    const char* record = recordMemberName(&classEntry);
    writeBlockComment(out, classEntry, "Interaction");
    writeLookup(run, out, poolPrintf("%s.Id", record),
                poolPrintf("_rtiAmbassador%sgetInteractionClassHandle(%s)", words.access,
                           nameLiteral(run, rtiFullName(manager, classEntry))),
                classEntry.name);
    for (int member = at + 1; member < list.nbElem() && list[member]->kind == SomEntry::kParameter; ++member) {
        const SomEntry& parameter = *list[member];
        if (takesPart(parameter))
            writeLookup(run, out, poolPrintf("%s.%s", record, handleFieldName(&parameter)),
                        memberHandleCall(words, run, "getParameterHandle", poolPrintf("%s.Id", record),
                                         rtiName(manager, parameter)),
                        parameter.name);
    }
    if (classEntry.subscribed) {
        const char* plain = poolPrintf("subscribeInteractionClass(%s.Id)", record);
        if (!manager.useRegions)
            genf(out, "   _rtiAmbassador%s%s;\n", words.access, plain);
        else if (words.hla13)
            writeRegionSubscription13(out, poolPrintf("subscribeInteractionClassWithRegion(%s.Id, *_regions[0])", record),
                                      plain);
        else
            genf(out, "   _rtiAmbassador->subscribeInteractionClassWithRegions(%s.Id, _userRegion);\n", record);
    }
    if (classEntry.published)
        genf(out, "   _rtiAmbassador%spublishInteractionClass(%s.Id);\n", words.access, record);
    // One pump serves both calls here, and it is written even for a class that is only spied. An
    // object block pumps after each of the two.
    writePump(words, out, "   ", "0.1, 0.2");
}

// The pump of runtime with the manager's tick times, as "%f" writes them.
const char* tickArguments(const FedList& manager, const char* comma)
{
    // With tick times of 0.01 and 0.1 the result is "0.010000, 0.100000", or the same without the
    // blank when the comma is passed as ",".
    return poolPrintf("%s%s%s", fixed6(manager.tickMin), comma, fixed6(manager.tickMax));
}

void writeTimeFollowing(const FedWords& words, const RunWords& run, const FedList& manager, FILE* out)
{
    genText(out, "   // time to synchronize with RTI time...\n");
    // This text opens an if that the last line of this function closes. With _rtiTime at 10 and a
    // lookahead of 1, a real time of 11 does nothing, since the test is strict, while 11.2 moves
    // _rtiTime to 11. Each call takes one step at most, so a federate at real time 15 catches up
    // over several calls.
    genText(out, run.timeStep);
    // Only one advance may be pending at a time, so no request is sent until the previous one has
    // been granted.
    genText(out, "      if (_bIsTimeGranted) timeAdvanceRequest(_rtiTime);\n");
    // Only a constrained federate has to hold its cycle until the grant; one that is merely
    // regulating goes on without waiting.
    if (manager.timeConstrained) {
        genText(out, "      while (!_bIsTimeGranted) {\n"
                     "         if (qx_rtc->isStopping()) break;\n"
                     "         //qxYield();\n");
        writePump(words, out, "         ", tickArguments(manager, run.waitPumpComma));
        // A sync point can be announced during this wait, and its callback clears _synchronized.
        // The slave answers it from inside the loop instead of first waiting for the grant.
        if (manager.syncOn && !manager.syncMaster)
            genText(out, "         if (!_synchronized) waitForSyncPoint(_syncPoints.getLast());\n");
        genText(out, "      }\n");
    }
    genText(out, "   }\n");
}

// The time members' argument: the 1516 "bool m_bConstrained", the 1.3 "int mode".
const char* switchArgument(const FedWords& words, const char* ieeeName)
{
    return words.hla13 ? "mode" : ieeeName;
}

// setTimeConstrained or setTimeRegulation: switching on waits for the confirmation, or for the
// simulation's stop.
struct TimeSwitch {
    const char* function;
    const char* ieeeArgument;
    const char* message;   // 1.3, when switching on
    // The flag that the generated wait polls. The matching enabled callback sets it, so it has to
    // be the same name that writeTimeManagement passes to writeEnabledCallback.
    const char* flag;
    const char* enable13;
    const char* enable1516;
    const char* disable;
};

constexpr TimeSwitch kConstraint = {"setTimeConstrained", "m_bConstrained", "Enable time constrained",
                                    "_timeConstrained", "enableTimeConstrained()", "enableTimeConstrained()",
                                    "disableTimeConstrained()"};
// The 1.3 call takes the federate's current time as well as the lookahead, the 1516 call the
// lookahead alone.
constexpr TimeSwitch kRegulation = {"setTimeRegulation", "m_bRegulation", "Enable time regulation...",
                                    "_timeRegulating", "enableTimeRegulation(_rtiTime, _lookahead)",
                                    "enableTimeRegulation(_lookahead)", "disableTimeRegulation()"};

void writeTimeSwitch(const FedWords& words, const RunWords& run, FILE* out, const TimeSwitch& member)
{
    const char* argument = switchArgument(words, member.ieeeArgument);
    writeHead(out, poolPrintf("void BrindlexAmbassador::%s(%s %s)\n", member.function, words.timeFlagType, argument));
    genf(out, "   try {\n      if (%s) {\n", argument);
    if (words.hla13)
        genf(out, "         std::cout << \"%s\" << std::endl;\n", member.message);
    genf(out, "         _rtiAmbassador%s%s;\n", words.access, words.hla13 ? member.enable13 : member.enable1516);
    // Enabling is only a request. The flag turns true in the callback, which arrives through the
    // pump, and the stop test keeps a closing simulation from hanging here.
    genf(out, "         while (!%s && !qx_rtc->isStopping())\n", member.flag);
    writePump(words, out, "            ", "0.1, 1");
    if (words.hla13) {
        // Reads the federate's time back into _rtiTime, the starting point of the time steps in
        // runtime.
        genText(out, "         _rtiAmbassador.queryFederateTime(_rtiTime);\n");
        writePump(words, out, "         ", "0.1, 0.2");
    }
    // The RTI confirms enabling but not disabling, so the flag is cleared here, after the call. If
    // the call throws, the flag keeps its value.
    genf(out, "      } else {\n         _rtiAmbassador%s%s;\n         %s = false;\n      }\n", words.access, member.disable,
         member.flag);
    // Compares addresses, so it holds for the kRegulation constant itself and not for a copy of
    // it.
    if (!words.hla13 && &member == &kRegulation)
        genText(out, "      qx_out << _rtiTime.toString() << endl << endl;\n");
    writeHandler(run, out);
}

// The trace of a callback's time: printf with "%f" in Mak RTI 1516 and 1.3, qx_out of the
// time's text in Pitch RTI 1516.
void writeTimeTrace(const FedWords& words, FILE* out, const char* text)
{
    // The text ends up inside the format string of a generated printf, so it must hold no percent
    // sign of its own. In 1.3 the abstract time is copied into an RTIfedTime to get at getTime.
    // The 1516 forms print _rtiTime and so must come after the line that stores it.
    if (words.hla13)
        genf(out, "   RTIfedTime time(theTime);\n   printf(\"%s%%f\\n \", time.getTime());\n", text);
    else if (words.code == 1)
        genf(out, "   qx_out << L\"%s\" << _rtiTime.toString() << endl;\n", text);
    else
        genf(out, "   printf(\"%s%%f\\n\", _rtiTime.getTime());\n", text);
}

// The signatures of the callbacks and of the request, as each interface writes them.
struct TimeSignatures {
    const char* regulationEnabled;
    const char* constrainedEnabled;
    const char* grant;
    // Takes the time by non-const reference, so the generated caller passes the variable _rtiTime
    // and not a temporary.
    const char* request;
};

// Each signature ends in a line break because writeHead adds none.
constexpr TimeSignatures kIeeeSignatures = {
    "void BrindlexAmbassador::_timeRegulationEnabled(const LogicalTime& theTime)\n",
    "void BrindlexAmbassador::_timeConstrainedEnabled(const LogicalTime& theTime)\n",
    "void BrindlexAmbassador::_timeAdvanceGrant(const LogicalTime& theTime)\n",
    "void BrindlexAmbassador::timeAdvanceRequest(LogicalTime& time)\n"};
constexpr TimeSignatures kHla13Signatures = {
    "void BrindlexAmbassador::_timeRegulationEnabled(const RTI::FedTime &theTime)\n",
    "void BrindlexAmbassador::_timeConstrainedEnabled (const RTI::FedTime& theTime)\n",
    "void BrindlexAmbassador::_timeAdvanceGrant(const RTI::FedTime &theTime)\n",
    "void BrindlexAmbassador::timeAdvanceRequest(RTI::FedTime& time)\n"};

const TimeSignatures& timeSignatures(const FedWords& words)
{
    return words.hla13 ? kHla13Signatures : kIeeeSignatures;
}

// _timeRegulationEnabled or _timeConstrainedEnabled: the time and the flag, traced when asked.
void writeEnabledCallback(const FedWords& words, const RunWords& run, const FedList& manager, FILE* out,
                          const char* signature, const char* flag, const char* traceText)
{
    writeHead(out, signature);
    // The time is stored before the trace is written, as the 1516 trace prints the stored value.
    genf(out, "   %s\n   %s = true;\n", run.storeTime, flag);
    if (manager.trace)
        writeTimeTrace(words, out, traceText);
    genText(out, "}\n\n");
}

void writeGrant(const FedWords& words, const RunWords& run, const FedList& manager, FILE* out)
{
    writeHead(out, timeSignatures(words).grant);
    // The two families differ only in which of the two statements comes first; the trace follows
    // both.
    if (words.hla13)
        genf(out, "   %s\n   _bIsTimeGranted = true;\n", run.storeTime);
    else
        genf(out, "   _bIsTimeGranted = true;\n   %s\n", run.storeTime);
    if (manager.trace)
        writeTimeTrace(words, out, "Time Advance Granted to: ");
    genText(out, "}\n\n");
}

void writeRequest(const FedWords& words, const RunWords& run, const FedList& manager, FILE* out)
{
    writeHead(out, timeSignatures(words).request);
    // The flag is cleared before the request goes out. Clearing it afterwards could wipe out a
    // grant that had already arrived, and the wait in runtime would then not end.
    genText(out, "   _bIsTimeGranted = false;\n   try {\n");
    genf(out, "      _rtiAmbassador%stimeAdvanceRequest(time);\n", words.access);
    // Written with genText, which takes no format arguments, so %f stands single here.
    // writeTimeTrace goes through genf and has to double it.
    if (manager.trace && words.hla13)
        genText(out, "      RTIfedTime requested(time);\n"
                     "      printf(\"Time Advance Request: %f\\n \", requested.getTime());\n");
    else if (manager.trace)
        genText(out, "      qx_out << L\"Time Advance Request: \" << time.toString() << endl;\n");
    writeHandler(run, out);
}

} // namespace

void writePublishSubscribe(const FedWords& words, FedList& manager, FILE* out)
{
    const RunWords& run = runWords(words);
    writeHead(out, "int BrindlexAmbassador::publishSubscribe()\n");
    // Declared at the top of the function because the federate object and every class block reuse
    // the same two variables.
    genf(out, "   %s _publishAttributes;\n   %s _subscribeAttributes;\n", run.attributeSet, run.attributeSet);
    const int placement = manager.placements[FedList::kPubSub - 1];
    // When this returns false, only the closing brace is added here and the manager's classes are
    // left out.
    if (writeHookBefore(out, placement, "usrPublishSubscribe")) {
        // The federate class is handled ahead of the user's classes, and only when a synchronised
        // start needs to count federates.
        if (manager.syncOn)
            writeFederateObject(words, run, out);
        const DArray<SomEntry>& list = manager.merged;
        // Moves one entry at a time. The members that a block has already covered are neither kind
        // of class, so they fail both tests and are passed over.
        for (int at = 0; at < list.nbElem(); ++at) {
            if (isBlockClass(list, at, SomEntry::kObjectClass))
                writeObjectBlock(words, run, manager, out, at);
            else if (isBlockClass(list, at, SomEntry::kInteractionClass))
                writeInteractionBlock(words, run, manager, out, at);
        }
        if (words.hla13 && manager.asynchronous)
            genText(out, "   _rtiAmbassador.enableAsynchronousDelivery();\n");
        writeHookReturn(out, placement, "usrPublishSubscribe", "1");
    }
    genText(out, "}\n\n");
}

void writeRuntime(const FedWords& words, FedList& manager, FILE* out)
{
    const RunWords& run = runWords(words);
    writeHead(out, "int BrindlexAmbassador::runtime()\n");
    const int placement = manager.placements[FedList::kRuntime - 1];
    if (writeHookBefore(out, placement, "usrRuntime")) {
        // Comes before the time step, so a federate with an open sync point answers it before it
        // asks for more time.
        if (manager.syncOn)
            genText(out, "   if (!_synchronized) {\n      waitForSyncPoint(_syncPoints.getLast());\n   }\n");
        if (manager.rtmCall) {
            if (manager.timeRegulating || manager.timeConstrained)
                writeTimeFollowing(words, run, manager, out);
            // Pumps once in every getSimSpeedFactor() calls. With a factor of 4 and the counter at
            // 1, three calls raise it to 2, 3 and 4, and the fourth reaches 5, resets it to 1 and
            // pumps. A factor of 1 pumps on every call.
            genText(out, "   if (++_tkcpt > qx_rtc->getSimSpeedFactor()) {\n      _tkcpt = 1;\n");
            // The condition travels in the indent argument, which makes the pump the statement
            // governed by that if.
            writePump(words, out, "      if (_tick.canCycle()) ", tickArguments(manager, ", "));
            genText(out, "   }\n");
        }
        writeHookReturn(out, placement, "usrRuntime", "1");
    }
    genText(out, "}\n\n");
}

void writeTimeManagement(const FedWords& words, FedList& manager, FILE* out)
{
    const RunWords& run = runWords(words);
    // Each switch waits on a flag that one of the callbacks written below sets, so the flag names
    // of the two pairs have to agree.
    writeTimeSwitch(words, run, out, kConstraint);
    writeTimeSwitch(words, run, out, kRegulation);
    const TimeSignatures& signatures = timeSignatures(words);
    // Pitch RTI 1516 traces the regulation's time with a capital E.
    writeEnabledCallback(words, run, manager, out, signatures.regulationEnabled, "_timeRegulating",
                         words.code == 1 ? "Time Regulation Enabled at: " : "Time Regulation enabled at: ");
    writeEnabledCallback(words, run, manager, out, signatures.constrainedEnabled, "_timeConstrained",
                         "Time Constrained Enabled at: ");
    // Only the order of the two definitions changes between the families.
    if (words.hla13) {
        writeGrant(words, run, manager, out);
        writeRequest(words, run, manager, out);
    } else {
        writeRequest(words, run, manager, out);
        writeGrant(words, run, manager, out);
    }
}
