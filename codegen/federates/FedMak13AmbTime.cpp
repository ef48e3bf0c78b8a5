// The ambassador of RTI code 5: time management, the runtime step and the leave.

#include "codegen/GenShapes.h"
#include "codegen/federates/FedGlue.h"
#include "codegen/federates/FedMak13Amb.h"
#include "codegen/federates/FedWords.h"
#include "hla/federation/SomEntry.h"

// Writes the time mode switches, the three time callbacks and the advance request. Enabling a mode
// is only a request: the generated code ticks until the matching callback sets the flag, then
// reads the federate's time. Disabling has no callback, so there the flag is cleared directly.
void Mak13Amb::timeManagement() const
{
    genText(out_, "//**********************************   \nvoid BrindlexAmbassador::setTimeConstrained(int mode) \n{ \n"
                  "   try { \n   if (mode) { \n      std::cout << \"Enable time constrained\\n\"; \n"
                  "      _rtiAmbassador.enableTimeConstrained(); \n      while (!_timeConstrained) { \n"
                  "          _rtiAmbassador.tick(0.1, 1); \n      } \n      _rtiAmbassador.queryFederateTime(_rtiTime); \n"
                  "      _rtiAmbassador.tick(0.1, 0.2); \n   } \n   else { \n      _rtiAmbassador.disableTimeConstrained(); \n"
                  "      _timeConstrained = false; \n   } \n   } ");
    genText(out_, kRtiCatch);
    genText(out_, "} \n\n");
    // The RTI gets _rtiTime and _lookahead as they stand at this moment, so both must be set
    // before the call. BrindlexAmbassadorReset() does so.
    genText(out_, "//********************************** \nvoid BrindlexAmbassador::setTimeRegulation(int mode) \n{\n"
                  "   try { \n     if (mode) { \n        std::cout << \"Enable time regulation...\\n\"; \n"
                  "        _rtiAmbassador.enableTimeRegulation(_rtiTime, _lookahead); \n        while (!_timeRegulating) { \n"
                  "             _rtiAmbassador.tick(0.1, 1); \n        } \n        _rtiAmbassador.queryFederateTime(_rtiTime); \n"
                  "        _rtiAmbassador.tick(0.1, 0.2); \n     } \n     else { \n        _rtiAmbassador.disableTimeRegulation();\n"
                  "        _timeRegulating = false;\n     } \n   } ");
    genText(out_, kRtiCatch);
    genText(out_, "} \n\n");
    // The callback takes over the time the RTI reports before it raises the flag, and that flag is
    // what ends the waiting loop in setTimeRegulation().
    grantCallback("//**********************************  \nvoid BrindlexAmbassador::_timeRegulationEnabled(const %s &theTime)  \n{  \n",
                  "   _rtiTime = theTime; \n   _timeRegulating = true;  \n", "Time Regulation enabled at", "}  \n");
    grantCallback("//********************************** \nvoid BrindlexAmbassador::_timeConstrainedEnabled (const %s& theTime)  \n{  \n",
                  "   _rtiTime = theTime; \n   _timeConstrained = true;  \n", "Time Constrained Enabled at", "}  \n");
    grantCallback("//**********************************  \nvoid BrindlexAmbassador::_timeAdvanceGrant(const %s &theTime)  \n{ \n",
                  "   _rtiTime = theTime;  \n   _bIsTimeGranted = true; \n", "Time Advance Granted to", "} \n\n");
    // _bIsTimeGranted is cleared before the request goes out. Cleared afterwards, it could wipe
    // out a grant that had already arrived, and a constrained federate would wait for it in vain.
    genText(out_, "//********************************** \nvoid BrindlexAmbassador::timeAdvanceRequest(RTIfedTime& time) \n{ \n"
                  "   _bIsTimeGranted = false; \n\n   try { \n      _rtiAmbassador.timeAdvanceRequest(time); \n");
    // The time requested is the argument itself.
    if (hla_.trace)
        genText(out_, "      printf(\"Time Advance Request: %f\\n \", time.getTime()); \n");
    genText(out_, "   } ");
    genText(out_, kRtiCatch);
    genText(out_, "} \n\n");
}

// A time callback of the base ambassador's time type, with its trace lines under "Trace".
void Mak13Amb::grantCallback(const char* head, const char* state, const char* trace, const char* close) const
{
    // The head is a format with one %s for the time type, whereas the state and closing texts are
    // written as they are.
    genfAny(out_, head, words_.timeType);
    genText(out_, state);
    // The trace words are filled in now and the %%f is left as %f for run time, so "Time Advance
    // Granted to" gives a printf of "Time Advance Granted to: %f". The copy into an RTIfedTime is
    // there to have getTime() whatever the callback's time type is.
    if (hla_.trace)
        genf(out_, "   RTIfedTime time(theTime); \n   printf(\"%s: %%f\\n \", time.getTime()); \n", trace);
    genText(out_, close);
}

// Writes the step that the engine calls during the run: first a pending synchronisation point,
// then the time advance, then the ordinary tick. The last two are written only when rtmCall is 1.
void Mak13Amb::runtime() const
{
    genText(out_, "//********************************** \nint BrindlexAmbassador::runtime()\n{ \n");
    if (hookStart(FedList::kRuntime, "usrRuntime")) {
        // The test is true only for 0, the state an announcement leaves. At -1, when nothing has
        // been announced, the step goes on without waiting.
        if (hla_.syncOn)
            genText(out_, "   if (!_synchronized) { \n      waitForSyncPoint(_syncPoints.getLast()); \n   } \n");
        if (hla_.rtmCall == 1) {
            const char* tickMin = fixed6(hla_.tickMin);
            const char* tickMax = fixed6(hla_.tickMax);
            if (hla_.timeConstrained || hla_.timeRegulating) {
                // The federate's time moves on by one lookahead once real time has passed it by
                // more than that. With a time of 2.0 and a lookahead of 0.5, nothing happens at
                // 2.4, and at 2.6 the time 2.5 is requested.
                genText(out_, "   // time to synchronize with RTI time... \n"
                              "   if (qx_rtc->getCurrentRealTime() > _rtiTime.getTime() +_lookahead.getTime()) { \n"
                              "      _rtiTime += _lookahead; \n      if (_bIsTimeGranted) timeAdvanceRequest(_rtiTime); \n");
                // Only a constrained federate waits for the grant; one that is merely regulating
                // asks and carries on. The loop also ends when the run is stopping, since the
                // grant may then never come.
                if (hla_.timeConstrained) {
                    genText(out_, "      while (!_bIsTimeGranted) { \n          if (qx_rtc->isStopping()) break; \n"
                                  "          //qxYield(); \n");
                    genf(out_, "          _rtiAmbassador.tick(%s, %s);\n", tickMin, tickMax);
                    // A point can be announced during these ticks. A federate that is not the
                    // master answers it here, instead of staying in the grant loop until the next
                    // step.
                    if (!hla_.syncMaster && hla_.syncOn)
                        genText(out_, "          if (!_synchronized) waitForSyncPoint(_syncPoints.getLast()); \n");
                    genText(out_, "      } \n");
                }
                genText(out_, "   } \n\n");
            }
            // The tick is thinned out by the speed factor. The counter starts at 1: with factor 1
            // every call gets through, and with factor 4 it reaches 2, 3, 4 and 5, so every fourth
            // call does and the counter goes back to 1. After that, _tick still decides by its own
            // rate.
            genText(out_, "   if (++_tkcpt > qx_rtc->getSimSpeedFactor()) { \n      _tkcpt = 1; \n");
            genf(out_, "      if (_tick.canCycle()) _rtiAmbassador.tick(%s, %s);\n   } \n", tickMin, tickMax);
        }
    }
    hookEnd(FedList::kRuntime, "   return usrRuntime();\n", "   return 1;\n");
    genText(out_, "} \n\n");
}

// Writes the generated disconnect(): release the instances of the published classes, resign, then
// try to destroy the federation.
void Mak13Amb::disconnect() const
{
    genText(out_, "//********************************** \nint BrindlexAmbassador::disconnect()\n{ \n");
    if (hookStart(FedList::kDisconnect, "usrDisconnect")) {
        genText(out_, "   if (_enabled) { \n");
        const DArray<SomEntry>& list = hla_.merged;
        for (int at = 0; at < list.nbElem(); ++at) {
            const SomEntry& entry = *list[at];
            // Only activated, published object classes with an attribute behind them have their
            // instances released, and this happens while the federate is still joined.
            if (entry.kind == SomEntry::kObjectClass && entry.active && entry.published && at + 1 < list.nbElem() &&
                list[at + 1]->kind == SomEntry::kAttribute)
                genf(out_, "      %s.instances.release();\n", recordMemberName(&entry));
        }
        genText(out_, "      _rtiAmbassador.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);\n      try { \n");
        genf(out_, "         _rtiAmbassador.destroyFederationExecution(\"%s\");\n", federation());
        // Destroying fails as long as another federate is joined, which is expected for all but
        // the last one to leave. The exception is therefore only reported.
        genText(out_, "      } catch (RTI::FederatesCurrentlyJoined&) { qx_err << L\"Cannot Destroy Federation\\n\" << endl; } \n"
                      "        ");
        genText(out_, kRtiCatch);
        genText(out_, "   } \n");
    }
    // These lines stand outside the hook's condition, so the flags are cleared with a user's
    // method as well, before it is called. With _enabled at 0 a later connect() starts afresh.
    genText(out_, "   _enabled = 0; \n   _joined = 0; \n");
    hookEnd(FedList::kDisconnect, "   return usrDisconnect();\n", "   return 1;\n");
    genText(out_, "} \n\n");
}
