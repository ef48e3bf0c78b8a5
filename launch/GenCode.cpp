// The code source "<gen>/<sim>_code.cpp": the engine's clock set-up, the methods of Scenario
// with one case per scenario, the fact loaders of Player and Entity and the point dispatchers.

#include <functional>
#include <initializer_list>

#include "codegen/GenShapes.h"
#include "codegen/PluginGen.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "launch/GenSources.h"

namespace {

// The map-drawing plug-ins in use among the slots, in the order given, each as a line of the
// format with its function name.
void writeSlots(GenRun& run, FILE* out, std::initializer_list<int> slots, const char* format)
{
    // A slot for which simFunction answers null writes nothing. The format must hold exactly one
    // %s, for the function name.
    for (int slot : slots)
        if (const char* function = run.db.plugins.simFunction(slot))
            genfAny(out, format, function);
}

// The cases of a switch on the scenario's id and its closing brace: a case per scenario that
// has one, its code written by body.
void writeScenarioCases(GenRun& run, FILE* out, const std::function<void(ScnRep&)>& body,
                        const std::function<bool(ScnRep&)>& hasCase = {})
{
    // The ids become labels of one switch, so two scenarios with the same id would give code that
    // doesn't compile. An empty hasCase gives each scenario a case.
    for (ScnRep* scenario : run.db.scenarios) {
        if (hasCase && !hasCase(*scenario))
            continue;
        writeCaseHead(out, scenario->id, scenario->name, false);
        body(*scenario);
        genText(out, "     } break;\n");
    }
    // Closes the switch only; the caller still has to close the method, and may first write code
    // that runs after the switch.
    genText(out, "  }\n");
}

void writeDrawDeclarations(GenRun& run, FILE* out)
{
    if (!run.holds(GenCondition::MapDrawing))
        return;
    // These are the same slots that drawExtras calls with two arguments, in another order. A slot
    // added there needs its declaration here, or the generated call has nothing to refer to.
    writeSlots(run, out, {0, 1, 6, 2, 3, 4, 10, 15, 16, 8, 17, 19, 7, 9, 5, 11, 12, 13},
               "extern int %s(OpenGlLib*, Qx_Scenario*);\n");
    // Slots 18 and 14 take a mode as well: Scenario::init calls them with GFX_CLEAN and
    // Scenario::drawExtras with DRW_MAIN.
    writeSlots(run, out, {18, 14}, "extern int %s(OpenGlLib*, void* data, int mode);\n");
    writeSlots(run, out, {21}, "extern void %s(OpenGlLib*, Qx_Entity*, EntityExport*);\n");
    writeSlots(run, out, {22}, "extern int %s(OpenGlLib*, Qx_Entity*, int mode);\n");
    genText(out, "\n\n");
}

// Writes one of three set-ups. rtMode 1 with a positive intTime makes the engine asynchronous,
// with clock and step taken from intTime; rtMode 1 without one is asynchronous at clockFreq; any
// other rtMode is real-time at clockFreq.
void writeRuntimeSetup(GenRun& run, FILE* out)
{
    const DbOptions& options = run.db.options;
    genText(out, "\n");
    genText(out, kBodyBanner);
    genText(out, "void runtimeSetup()\n{\n");
    if (options.rtMode == 1)
        genText(out, "   qx_rtc->engineIsAsynchronous();\n");
    if (options.rtMode == 1 && options.intTime > 0) {
        // intTime counts thousandths: 20 gives a clock frequency of 50 and an integration time of
        // 0.02. The division is a whole-number one and drops a remainder.
        genf(out, "   qx_rtc->setClockFreq(%d);\n", 1000 / options.intTime);
        genf(out, "   qx_rtc->setIntegrationTime(%s);\n", fixed6(options.intTime * 0.001));
    } else {
        // Real-time mode; an asynchronous engine without a positive integration time runs at the
        // clock base as well.
        if (options.rtMode != 1)
            genText(out, "   qx_rtc->engineIsRealTime();\n");
        genf(out, "   qx_rtc->setClockFreq(%d);\n", options.clockFreq);
        // Worked out when the generated program runs, so it must follow setClockFreq; the 1.0
        // keeps the division from being a whole-number one.
        genText(out, "   qx_rtc->setIntegrationTime(1.0 /qx_rtc->getClockFreq());\n");
    }
    genText(out, "}\n\n");
}

const char* codeOr(const CodeItem& code, const char* fallback)
{
    // A null text and an empty one both take the fallback. The pointer returned belongs to the
    // code item or to the fallback, not to the caller.
    return code.text && *code.text ? code.text : fallback;
}

// Opens the method's brace but doesn't close it; each caller writes the closing one. head has to
// end with its own line break.
void methodHead(FILE* out, const char* head)
{
    genText(out, "\n\n");
    genText(out, kBodyBanner);
    genText(out, head);
    genText(out, "{\n");
}

void writeScenarioInit(GenRun& run, FILE* out, BaseCode& code)
{
    methodHead(out, "void Scenario::init(int _phase, MData* _mdata)\n");
    genText(out, "  Qx_SREngine& sre = qx_rtc->srEngine();\n\n  if (_phase == CLEAN) {\n");
    if (run.holds(GenCondition::MapDrawing))
        writeSlots(run, out, {18, 14}, "     %s(ogl_draw, this, GFX_CLEAN);\n");
    genText(out, "  }\n\n");
    genOsgCode(run.db.classes, 6);
    // The Scenario class's own code runs for all scenarios and in any phase, ahead of the switch
    // that picks the code of one scenario.
    genText(out, code.getCode1());
    genText(out, "  \n//Scenario specific init code\n   switch (getId()) {\n");
    writeScenarioCases(run, out, [&](ScnRep& scenario) {
        genText(out, "        // road cost function setting\n");
        // The scenario's name becomes part of a C++ identifier: Alpha gives Alpha_RoadCostFunc,
        // which has to be defined elsewhere in the generated program. It is set before the
        // callback code, which can therefore replace it.
        genf(out, "        Qx_Scenario::roads.setRoadCostFunc(%s_RoadCostFunc);\n", scenario.name);
        genText(out, expandCodeShortcuts(codeOr(scenario.callbackCode, ScnRep::defaultCallback())));
    });
    genText(out, "}\n");
}

void writeScenarioDraw(GenRun& run, FILE* out)
{
    methodHead(out, "void Scenario::draw(int _phase)\n");
    genText(out, "  //Scenario specific 3D code\n   switch (getId()) {\n");
    // Unlike the init and cycle code, 3D code has no default, so a scenario without any gets no
    // case at all.
    writeScenarioCases(
        run, out, [&](ScnRep& scenario) { genText(out, expandCodeShortcuts(scenario.displayCode.code3d.text)); },
        [](ScnRep& scenario) {
            const char* code = scenario.displayCode.code3d.text;
            return code && *code;
        });
    genText(out, "}\n");

    methodHead(out, "void Scenario::drawExtras()\n");
    if (run.holds(GenCondition::MapDrawing)) {
        // The order of the slots is the order of the calls in the generated method, so moving one
        // changes what is drawn before what.
        writeSlots(run, out, {8, 0, 1, 6, 5, 11, 4, 7, 2, 3, 9, 12, 13, 10, 15, 16, 19, 17}, "   %s(ogl_draw, this);\n");
        writeSlots(run, out, {18, 14}, "   %s(ogl_draw, this, DRW_MAIN);\n");
    }
    // Written with or without map drawing, and after any plug-in calls.
    genText(out, "   features.draw();\n}\n");
}

void writeScenarioTic(GenRun& run, FILE* out)
{
    methodHead(out, "int Scenario::tic()\n");
    genText(out, "  switch (getId()) {\n");
    writeScenarioCases(run, out, [&](ScnRep& scenario) {
        // A scenario with no cycle code of its own gets the default one. Methods are qualified
        // first and shortcuts expanded afterwards, on the qualified text.
        const char* code = codeOr(scenario.cycleCode, ScnRep::defaultCycleCode());
        genText(out, expandCodeShortcuts(qualifyMethods(code, "Scn", nullptr, "Scenario")));
    });
    // Reached by an id without a case and by cycle code that ends without a return of its own.
    genText(out, "  return AGAIN;\n}\n");
}

void writeScenarioReact(GenRun& run, FILE* out)
{
    methodHead(out, "void Scenario::react(Event* _event)\n");
    genText(out, "  switch (getId()) {\n");
    writeScenarioCases(run, out, [&](ScnRep& scenario) {
        // Each event gets a separate if rather than an else branch, so two entries with the same
        // name both run, in list order. An entry without code still calls setEvent, and one with
        // code runs it after that call.
        for (EventCode* event : scenario.events.items) {
            genf(out, "     if (SAMESTR(_event->name, \"%s\")) {\n", cLiteral(event->name));
            genText(out, "        setEvent(_event);\n");
            if (event->text && *event->text)
                genText(out, expandCodeShortcuts(event->text));
            genText(out, "     }\n");
        }
    });
    genText(out, "}\n");
}

void writeFacts(FILE* out, const FactList& facts, const char* indent)
{
    // A fact Alarm with value 3 becomes fbase.add("Alarm", 3, this->db); cLiteral escapes the name
    // for use inside the quotes. An empty list leaves the surrounding case without statements.
    for (FctObj* fact : facts.items)
        genf(out, "%sfbase.add(\"%s\", %d, this->db);\n", indent, cLiteral(fact->eventName), fact->value);
}

void writeScenarioFacts(GenRun& run, FILE* out)
{
    methodHead(out, "void Scenario::loadFacts()\n");
    genText(out, "  switch (getId()) {\n");
    writeScenarioCases(run, out, [&](ScnRep& scenario) { writeFacts(out, scenario.facts, "     "); });
    genText(out, "}\n");
}

void writeEntityFacts(FILE* out, const EntRep& entity)
{
    // One case of the inner switch on _id, so it closes its own brace and breaks; writeObjectFacts
    // closes the switch around it.
    writeCaseHead(out, entity.id, entity.name, true);
    writeFacts(out, entity.facts, "         ");
    genText(out, "       } break;\n");
}

// Player::loadFacts (the scenarios' players) or Entity::loadFacts (their entities, then their
// catalog entries).
void writeObjectFacts(GenRun& run, FILE* out, bool players)
{
    methodHead(out, players ? "void Player::loadFacts()\n" : "void Entity::loadFacts()\n");
    genText(out, players ? "  \n//Player specific loadFacts code\n" : "  \n//Entity specific loadFacts code\n");
    // A nonzero copied takes the place of the object's own id, so a copy loads the facts of the
    // object whose id it holds. The outer switch picks the scenario and the inner one the object.
    genText(out, "  int _id = getId(); \n  if (copied) _id = copied; \n\n  switch (scenario->getId()) {\n");
    for (ScnRep* scenario : run.db.scenarios) {
        writeCaseHead(out, scenario->id, scenario->name, false);
        genText(out, "        switch (_id) {\n");
        if (players) {
            writeEntityFacts(out, scenario->player);
        } else {
            // Entities and catalog entries share one inner switch, so their ids must differ within
            // a scenario. The catalog pointer is followed without a test and must be set.
            for (EntRep* entity : scenario->entities)
                writeEntityFacts(out, *entity);
            for (EntRep* entry : *scenario->catalog)
                writeEntityFacts(out, *entry);
        }
        genText(out, "        }\n     } break;\n");
    }
    genText(out, "\n  }\n}\n");
}

// The text registered for place supplies the cases, and result is what the method returns when
// none of them does. A point without a case thus gets false from cond and true from accept.
void writePointSwitch(GenRun& run, FILE* out, const char* head, GenPlace place, const char* result)
{
    genText(out, kBodyBanner);
    genText(out, head);
    genText(out, "{\n  switch (sel_func) {\n");
    run.run(place, out);
    genf(out, "  }\n  return %s;\n}\n\n", result);
}

} // namespace

// Writes the parts in the order they stand in the generated source, which C++ makes binding:
// includes, macros, plug-in declarations, then the methods that use them. Moving a call can leave
// a name used before it is declared.
void writeCode(GenRun& run, FILE* out)
{
    Database& db = run.db;
    // Takes the first class of the Scenario section, so that section must not be empty. Its code 2
    // is written at file scope and its code 1 inside Scenario::init.
    BaseCode& scenarioCode = db.classes.sections[ClassList::kScenario][0]->code;
    run.run(GenPlace::CodeFirst, out);
    if (db.viewers.isVegaPrime()) {
        // Stored paths hold '/' already; the literal keeps its escapes whole.
        genText(out, strAdd3("char* getAcfFile() { return \"", cLiteral(db.viewers.acfFile()), "\"; }\n"));
    }
    genText(out, "\n\n");
    if (run.holds(GenCondition::KdRti))
        genText(out, "#include \"stdafx13.h\"  \n#include <RTI.h> \n#include \"KdFederateAmbassador.h\" \n");
    genf(out, "#include \"%s.h\"\n\n", cLiteral(run.sim.c_str()));
    run.run(GenPlace::CodeAfterInclude, out);
    run.run(GenPlace::CodeIncludes, out);
    // The macros come after the includes above, because short names such as owner(), from() and
    // group() would also be replaced in any header read later. udata(), edata() and ename() give
    // NULL when there is no data or event behind them.
    genText(out, "#include \"array.cpp\"\n\n\n"
                 "#define udata() (_mdata?_mdata->data:NULL) \n"
                 "#define edata() (gEvent()?gEvent()->data:NULL) \n"
                 "#define ename() (gEvent()?gEvent()->name:NULL) \n"
                 "#define _udata(x) (x*)udata() // simplifier \n"
                 "#define _edata(x) (x*)edata() // simplifier \n"
                 "#define owner() _owner \n#define from()  _from \n#define to()    _to \n"
                 "#define group() _group \n#define graph() qx_rtc->graphs \n"
                 "#define pattern() qx_rtc->patterns \n#define terrain() scen()->terrain \n"
                 "#define clBlack 0x00000000 \n\n");
    run.run(GenPlace::CodeAfterMacros, out);
    run.run(GenPlace::CodeInterop, out);
    run.run(GenPlace::CodeMatlab, out);
    // Defined ahead of the methods, since the plug-in calls in Scenario::init and
    // Scenario::drawExtras pass it as their first argument.
    genText(out, "OpenGlLib* ogl_draw = NULL;\nextern OpenGlLib* hmi_draw;\n");
    if (run.holds(GenCondition::HmiNeeded))
        genText(out, "extern AllSprites s;    // deprecated\nextern AllSprites& hmi; // alias of s\n");
    writeDrawDeclarations(run, out);
    run.run(GenPlace::CodeAfterPlugins, out);
    genText(out, genOsgCode(db.classes, 2));
    writeRuntimeSetup(run, out);
    genText(out, kBodyBanner);
    genf(out, "int worldCoordType() { return %d; }\n\n\n", db.options.wcoord);
    run.run(GenPlace::CodeObjects, out);
    writePointSwitch(run, out, "int Ent_PntDef::cond()\n", GenPlace::CodePointConditions, "false");
    writePointSwitch(run, out, "int Ent_PntDef::accept(void* param)\n", GenPlace::CodePointAccepts, "true");
    genText(out, "\n");
    genOsgCode(db.classes, 7);
    // Stands before the Scenario methods, so the code inside them can use what is defined here.
    genText(out, qualifyMethods(scenarioCode.getCode2(), "Scn", nullptr, "Scenario"));
    genText(out, "\n");
    writeScenarioInit(run, out, scenarioCode);
    writeScenarioDraw(run, out);
    writeScenarioTic(run, out);
    writeScenarioReact(run, out);
    writeScenarioFacts(run, out);
    run.run(GenPlace::CodeAfterFacts, out);
    writeObjectFacts(run, out, true);
    writeObjectFacts(run, out, false);
    run.run(GenPlace::CodeEnd, out);
}
