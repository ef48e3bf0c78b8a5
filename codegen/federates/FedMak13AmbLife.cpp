// The ambassador of RTI code 5: the entry points the runtime calls, the constructor, and the
// creation of and join to the federation.

#include <string>

#include "codegen/GenShapes.h"
#include "core/Paths.h"
#include "codegen/federates/FedGlue.h"
#include "codegen/federates/FedMak13Amb.h"
#include "codegen/federates/FedSomDecl.h"
#include "hla/federation/SomEntry.h"

namespace {

constexpr const char* kRule = "//********************************** \n";

// The steps after a join, at Init and at the start of the run.
constexpr const char* kAfterJoin[] = {"createRegions", "publishSubscribe", "registerObjects", "synchronize",
                                      "requestUpdates"};

} // namespace

// Writes the free functions through which the runtime drives the ambassador. They all work on the
// global qx_amb and test it before use, because it is NULL once the federation has been left or a
// join has failed.
void Mak13Amb::entryPoints() const
{
    initEntry();
    genText(out_, "//**********************************\nvoid BrindlexAmbassadorReset()\n{ \n   if (!qx_amb) return;\n"
                  "   qx_amb->registerLateInstances();\n   qx_amb->registerLateObjects();\n\n   // Time Management part \n"
                  "   qx_amb->_rtiTime         = 0;\n");
    // The time and the lookahead are set before time regulation is switched on, because the
    // generated setTimeRegulation() hands both to the RTI. This value replaces the one given by
    // the constructor.
    genf(out_, "   qx_amb->_lookahead       = %s;\n", fixed6(hla_.lookahead));
    genText(out_, "   qx_amb->_bIsTimeGranted  = true; \n\n   if (qx_amb->_enabled) { \n");
    // The generated test of _timeConstrained avoids enabling the mode twice when a run is reset
    // again. The call returns only after the RTI has confirmed, so the trace line appears after
    // the mode is on.
    if (hla_.timeConstrained) {
        genText(out_, "      if (!qx_amb->_timeConstrained) qx_amb->setTimeConstrained(true);\n");
        if (hla_.trace)
            genText(out_, "      puts(\"Requesting to be Time Constrained...\");  \n");
    }
    if (hla_.timeRegulating) {
        genText(out_, "      if (!qx_amb->_timeRegulating) qx_amb->setTimeRegulation(true);\n");
        if (hla_.trace)
            genText(out_, "      puts(\"Requesting to be Time Regulating...\");  \n");
    }
    genText(out_, "   } \n} \n\n");
    // Both synchronisation states go back to -1, the same undefined value the constructor gives
    // them, so the next run does not wait for a point announced in the last one.
    genText(out_, "//**********************************\nvoid BrindlexAmbassadorStop()\n{ \n   if (!qx_amb) return;\n"
                  "   qx_amb->_syncPointOk     = -1; // undef\n   qx_amb->_synchronized    = -1; // undef\n"
                  "   qx_amb->_syncPoints.clean(MFREE); \n   qx_amb->clean(); \n"
                  "   if (qx_amb->_timeConstrained) qx_amb->setTimeConstrained(false); \n"
                  "   if (qx_amb->_timeRegulating) qx_amb->setTimeRegulation(false); \n} \n\n");
    // While the mode is set, BrindlexAmbassadorExport() does nothing. A change that comes in from
    // the RTI is thus not sent straight back out.
    genText(out_, "//**********************************\nvoid BrindlexAmbassadorReflect(int mode)\n{ \n"
                  "   if (qx_amb) qx_amb->_insideReflect = mode;\n} \n\n");
    stateEntry();
    genText(out_, kRule);
    genText(out_, "void BrindlexAmbassadorExport(Qx_Entity* ent)\n{ \n"
                  "   if (qx_amb && !qx_amb->_insideReflect) qx_amb->exportEntity(ent); \n} \n\n");
    exitEntry();
}

// Writes BrindlexAmbassadorInit(). When the federation is not joined at Init, only the test of
// qx_amb remains in it and the joining code goes to the Starting state.
void Mak13Amb::initEntry() const
{
    genText(out_, kRule);
    genText(out_, "void BrindlexAmbassadorInit()\n{ \n   if (!qx_amb) return; \n");
    if (startsAtInit()) {
        // On failure the generated code calls BrindlexAmbassadorExit(), which deletes the
        // ambassador and sets qx_amb to NULL. The steps after the join must stay in the else
        // branch, since they would use the deleted object.
        genText(out_, "   puts(\"Joining Federation...\"); \n   if (!qx_amb->connect()) {\n      BrindlexAmbassadorExit(); \n"
                      "      puts(\"Cannot join!\"); \n   } \n   else { \n");
        // The rate comes from the HLA definition at run time, or is 0 when there is none; only the
        // fixed flag is written in at generation.
        genf(out_, "      qx_amb->_tick.reset(qx_rtc->getHlaDef()? qx_rtc->getHlaDef()->getRate(): 0, %d, true); \n",
             hla_.fixedHz);
        genText(out_, "      qx_amb->_busy = true; \n");
        // The order matters: regions exist before the subscriptions that pass them, the handles
        // are looked up before objects are registered, and the start synchronisation comes before
        // the update requests. The results of the steps are not tested.
        for (const char* step : kAfterJoin)
            genf(out_, "      qx_amb->%s(); \n", step);
        genText(out_, "      qx_amb->_busy = false; \n   } \n");
    }
    genText(out_, "} \n\n");
}

// Writes the switch over the run states. The Stopping case undoes what Starting set up, and both
// follow the same startsAtStart() choice, so a federation joined at the start is left at the stop.
void Mak13Amb::stateEntry() const
{
    // In the idle and paused states the generated code ticks the RTI itself, so that callbacks are
    // still served between runs.
    genText(out_, "//**********************************\nvoid BrindlexAmbassadorState(int state)\n{ \n   switch (state) { \n"
                  "      case RTC_Idle: \n      case RTC_Paused: { \n"
                  "         if (qx_amb && qx_amb->_enabled) qx_amb->_rtiAmbassador.tick(0.1, 0.2); \n      } \n      break; \n"
                  "      case RTC_Starting: \n");
    if (startsAtStart()) {
        // Without an ambassador (a join that failed before) there is nothing to connect.
        genText(out_, "         puts(\"Joining Federation...\"); \n         if (qx_amb && !qx_amb->connect()) {\n"
                      "            BrindlexAmbassadorExit(); \n            puts(\"Cannot join!\"); \n         } \n"
                      "         else if (qx_amb) { \n");
        // The engine resets the federate once the run's scenario is made, after this state: a
        // reset here would find no scenario and register the late objects twice.
        for (const char* step : kAfterJoin)
            genf(out_, "            qx_amb->%s(); \n", step);
        genText(out_, "         } \n");
    }
    genText(out_, "      break; \n");
    if (hla_.syncOn && hla_.syncMaster)
        genText(out_, "      case RTC_Pausing: //qx_amb->callForSyncPoint(\"_Pause\"); \n      break; \n");
    genText(out_, "      case RTC_Resuming: \n      break; \n      case RTC_Stopping: \n");
    // The clearing must come before the disconnect, because its releases are guarded by _joined,
    // which the generated disconnect() sets to 0.
    writeStopClearing(hla_, out_);
    if (startsAtStart())
        genText(out_, "         puts(\"Leaving Federation...\"); \n         if (qx_amb) qx_amb->disconnect(); \n");
    genText(out_, "         BrindlexAmbassadorStop(); \n      break; \n   } \n} \n\n");
}

// Writes BrindlexAmbassadorExit(). The disconnect is included only for a join at Init; with a join
// at the start it belongs to the Stopping state. Setting qx_amb to NULL after the delete turns the
// later entry calls into no-ops.
void Mak13Amb::exitEntry() const
{
    genText(out_, kRule);
    genText(out_, "void BrindlexAmbassadorExit()\n{ \n");
    if (startsAtInit())
        genText(out_, "   if (!qx_amb) return; \n   puts(\"Leaving Federation...\"); \n   qx_amb->disconnect(); \n");
    genText(out_, "   if (qx_amb) delete qx_amb; \n   puts(\"Federation left!\"); \n   qx_amb = NULL; \n} \n\n");
}

// Writes the constructor, makeUniq() and clean(). The start value -1 of _synchronized is not zero,
// so the test !_synchronized in runtime() is false and nothing waits until an announcement sets it
// to 0.
void Mak13Amb::constructor() const
{
    genText(out_, "//**********************************\nBrindlexAmbassador::BrindlexAmbassador(): \n    _lookahead(0.333),\n"
                  "    _rtiTime(0.0),\n    _syncPointOk(-1),\n    _synchronized(-1),\n    _numberOfFederates(0),\n"
                  "    _timeConstrained(0),\n    _timeRegulating(0),\n    _insideReflect(0),\n    _discovering(0),\n"
                  "    _enabled(0),\n    _joined(0),\n    _tkcpt(1),\n    _busy(0)\n { \n } \n\n");
    // fed_id is a long.
    genText(out_, kRule);
    // The ten extra characters hold the dash, the end mark and up to eight digits. The fed_id set
    // by connect() has at most three: for "Tank" and 482 the buffer is 14 long and "Tank-482" uses
    // 9.
    genText(out_, "char* BrindlexAmbassador::makeUniq(char* str) \n{ \n   char* ident = strGetNew((int)strlen(str)+10); \n"
                  "   sprintf(ident, \"%s-%ld\", str, fed_id); \n   return ident; \n} \n\n");
    genText(out_, kRule);
    genText(out_, "void BrindlexAmbassador::clean() \n{ \n   fed_list.clean(MDELETE); \n} \n\n");
}

// Writes the generated connect(), which returns 1 at once if _enabled is set, creates the
// federation, builds the federate's name and then joins. _enabled is set only once the creation
// has gone through or found an existing federation.
void Mak13Amb::connect() const
{
    genText(out_, "//**********************************\nint BrindlexAmbassador::connect()\n{\n     if (_enabled) return 1;\n");
    if (hookStart(FedList::kConnect, "usrConnect")) {
        genf(out_, "     std::cout << \"Create Federation Execution: %s\" << endl;\n     try {\n", federation());
        genf(out_, "       _rtiAmbassador.createFederationExecution(\n                           \"%s\",\n"
                   "                           \"%s\");\n",
             federation(), cLiteral(fomPath(hla_).c_str()));
        // An existing federation is the normal case for every federate but the first, so it is
        // reported and the code goes on to the join. This catch has to stand before the one for
        // RTI::Exception, its base, which would otherwise take it and return 0.
        genText(out_, "     } catch (RTI::FederationExecutionAlreadyExists&) { \n"
                      "          \t qx_err << L\"Federation Already Exists\\n\"; \n"
                      "     } catch (RTI::Exception& e) { \n            qx_err << e._name << endl; \n"
                      "            qxPause();\n            return 0; \n     }\n     _enabled = 1;\n");
        // The name is an argument, never part of the format, and fits the buffer whatever it is.
        genText(out_, "     snprintf(_fedname, sizeof _fedname, \"%ld\", (long) time(0)); \n"
                      "     fed_id = atoi(_fedname+strlen(_fedname)-3); \n");
        // The doubled percent signs come out single, while the lone %s takes the name now. The
        // identifier is the last three digits of the clock in seconds: 1700000482 gives 482, and
        // "Tank" becomes "Tank-482".
        genf(out_, "     snprintf(_fedname, sizeof _fedname, \"%%s-%%ld\", \"%s\", fed_id); \n", cLiteral(hla_.federateName));
        joinLoop();
    }
    hookEnd(FedList::kConnect, "    return usrConnect();\n", "     return _joined;\n");
    genText(out_, "} \n\n");
}

// Writes the joining loop. num_try is compared before it is raised, so it passes at 0 to 4 and
// gives five tries at most. A try that throws leaves _joined false, and the loop goes round again.
void Mak13Amb::joinLoop() const
{
    genText(out_, "     _joined = false;  \n     const int max_try  = 5; \n     int num_try = 0; \n"
                  "     std::cout << \"Join Federation Execution \"<<endl; \n     RTI::FederateHandle federateHandle = 0; \n"
                  "     while (!_joined && num_try++ < max_try) { \n     try {\n"
                  "        federateHandle = _rtiAmbassador.joinFederationExecution(\n                           _fedname,\n");
    genf(out_, "                           \"%s\",\n", federation());
    genText(out_, "                           this);\n\n        _joined = true;  \n"
                  "     } ");
    // The catch stands inside the loop, so one failed try does not end the others.
    genText(out_, kRtiCatch);
    genText(out_, "     if (federateHandle) _rtiAmbassador.tick(0.1, 0.2); \n\n     } // while\n"
                  "     if (_joined) std::cout << \"Joined Federation\" << endl; \n     else { \n"
                  "        std::cout << \"Giving up.\" << endl;  \n");
    genf(out_, "        if (federateHandle) _rtiAmbassador.destroyFederationExecution(\"%s\");\n", federation());
    // Not joined: a later connect tries again and the disconnect resigns nothing.
    genText(out_, "        _enabled = 0; \n        qxPause(); \n        return 0; \n     } \n");
}

void Mak13Amb::createRegions() const
{
    genText(out_, "//**********************************\nint BrindlexAmbassador::createRegions()\n{\n");
    // The result is not needed, because there is no standard body to leave out; the two calls only
    // choose the ending.
    hookStart(FedList::kRegions, "usrCreateRegions");
    hookEnd(FedList::kRegions, "    return usrCreateRegions();\n", "     return 1;\n");
    genText(out_, "} \n\n");
}
