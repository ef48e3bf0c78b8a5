// The user-class generator: the global code of the database, the entity and player classes of
// the catalogue, the routine table, and the bodies of every class with the per-entity code of
// the entities built from it, switched on the scenario and entity ids.

#include <cstring>

#include "codegen/GenShapes.h"
#include "codegen/ItemGen.h"
#include "codegen/PluginGen.h"
#include "core/Str.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/Database.h"
#include "model/entities/ModelList.h"
#include "model/behaviour/RoutineList.h"
#include "model/scenario/ScnRep.h"

namespace {

// The pass alone tells a ClassDef whether it is written as an entity or a player class, so
// ClassList has to send the pass that fits the section.
constexpr int kEntityHead = 52;
constexpr int kPlayerHead = 53;
constexpr int kEntityBodies = 54;
constexpr int kPlayerBodies = 55;
constexpr int kMFile = 46;
constexpr int kGlStudio = 106;

BaseCode& globalCode(ClassList& classes)
{
    // Takes element 0 without a check, so the global section must hold at least one class.
    return classes.sections[ClassList::kGlobal][0]->code;
}

// The banner of an object: thirty asterisks either side of its name.
const char* banner(const char* name)
{
    const char* stars = strFill(30, '*');
    return strAdd3(stars, strAdd3(" ", name, " "), stars);
}

// The entities a class's bodies switch on in a scenario: for a player class the scenario's
// player, else its entities and then its catalog entries; only those of the class.
template <class Visit>
void forClassMembers(ScnRep& scenario, const char* cls, bool player, Visit visit)
{
    // Entities without a class name belong to no class; the others must match the name exactly,
    // including case.
    auto visitIfOf = [&](EntRep& entity) {
        if (entity.className && std::strcmp(entity.className, cls) == 0)
            visit(entity);
    };
    // Returning here keeps scenario entities out of a player class's switch even if one carries
    // the same class name.
    if (player) {
        visitIfOf(scenario.player);
        return;
    }
    for (EntRep* entity : scenario.entities)
        visitIfOf(*entity);
    if (scenario.catalog)
        for (EntRep* entry : *scenario.catalog)
            visitIfOf(*entry);
}

const char* instanceCode(EntRep& entity)
{
    // Only a null text falls back to the default callback; a text that is present but empty stays
    // empty.
    return entity.code1.text ? entity.code1.text : EntRep::defaultEntityCallback();
}

const char* cycleCode(EntRep& entity)
{
    return entity.code2.text ? entity.code2.text : EntRep::defaultCycleCode();
}

// What one method's case of an entity holds.
enum class Method { Init, Draw, Tic, React };

void writeCaseBody(FILE* out, ClassDef& cls, EntRep& entity, Method method, bool player)
{
    switch (method) {
    case Method::Init:
        // updateOsgCode works on the ClassDef and gets the entity and a step number: 2 here, 3 for
        // drawing, and 1 without an entity from writeBodies. Each call comes just before the
        // matching user code, and player classes make none of them.
        if (!player)
            cls.updateOsgCode(&entity, 2);
        writeUserCode(out, instanceCode(entity));
        break;
    case Method::Draw:
        if (!player)
            cls.updateOsgCode(&entity, 3);
        writeUserCode(out, entity.display.code3d.text);
        break;
    case Method::Tic:
        // The blank in the search text limits the change to qualifiers that follow a space:
        // "return Ent::tic();" becomes "return Entity::tic();", while a name such as MyEnt:: is
        // left alone.
        writeUserCode(out, player ? strReplace(" Ply::", " Player::", cycleCode(entity))
                                  : strReplace(" Ent::", " Entity::", cycleCode(entity)));
        break;
    case Method::React:
        // Each event becomes an if of its own, not an else-if chain, so two entries with the same
        // event name both run. An entity without events still gets its case, with an empty body.
        for (EventCode* event : entity.events.items) {
            genf(out, "         if (_event->isName(\"%s\")) {\n", cLiteral(event->name));
            genText(out, "            setEvent(_event);\n");
            writeUserCode(out, event->text);
            genText(out, "         }\n");
        }
        break;
    }
}

// The two-level switch of a method: a case per scenario, in it a case per entity of the class.
void writeDispatch(FILE* out, ClassDef& cls, Method method, bool player)
{
    // In the generated method a nonzero copied replaces the object's own id, so a copy runs the
    // case of that id. The outer switch is left open on purpose of the layout: each caller in
    // writeBodies writes its closing brace, after which it can add code that runs for every
    // object.
    genText(out, "  int _id = getId(); \n  if (copied) _id = copied; \n\n  switch (scenario->getId()) {\n");
    for (ScnRep* scenario : database().scenarios) {
        genf(out, "     case %d: {  // %s\n", scenario->id, banner(scenario->name));
        genText(out, "        switch (_id) {\n");
        // The inner switch is written even for a scenario without a member of the class, where it
        // is simply empty.
        forClassMembers(*scenario, cls.name, player, [&](EntRep& entity) {
            // Entities without 3D code get no case in draw(), which also leaves out their
            // updateOsgCode step 3. The other methods write a case for every entity of the class.
            if (method == Method::Draw && !entity.display.code3d.text)
                return;
            genf(out, "       case %d: {  // %s\n", entity.id, banner(entity.name));
            writeCaseBody(out, cls, entity, method, player);
            genText(out, "       } break;\n");
        });
        genText(out, "        }\n     } break;\n");
    }
}

// The model list's pass for its M-file components (46) and the one for its GL Studio
// components (106), each when there is one. Not built yet: the models hold no GL Studio
// component.
void generateModels(FILE* out, int mfilePass, int glStudioPass)
{
    ModelList& models = database().models;
    if (models.countOf(kMFile) > 0)
        models.generate(out, mfilePass);
    if (models.countOf(kGlStudio) > 0)
        models.generate(out, glStudioPass);
}

// An entity's calls of the entity and plan drawing plug-ins whose library is named, when the
// simulation draws in an OpenGL window.
void writeEntityDrawCalls(FILE* out)
{
    Database& db = database();
    if (!drawsInOpenGl(db))
        return;
    // A null function name means there is nothing to call. The two calls are independent, and
    // writeBodies places them after the switch, so they run for every entity of the class and not
    // just for those with 3D code.
    if (const char* function = db.plugins.simFunction(Plugin::kEntDraw))
        genf(out, "  %s(ogl_draw, this, getExport());\n", function);
    if (const char* function = db.plugins.simFunction(Plugin::kPlanDraw))
        genf(out, "  %s(ogl_draw, this, DRW_MAIN);\n", function);
}

} // namespace

// The methods of a class are written in two steps: their pass 1 here under pass 85, and their pass
// 2 at the start of writeBodies. Other passes write nothing.
void ClassDef::generate(FILE* out, int pass)
{
    if (pass == 85) {
        if (methods)
            methods->generate(out, 1);
    } else if (pass == kEntityHead || pass == kPlayerHead) {
        writeHead(out, pass == kPlayerHead);
    } else if (pass == kEntityBodies || pass == kPlayerBodies) {
        writeBodies(out, pass == kPlayerBodies);
    }
}

// Every written constructor hands its arguments to the base and then calls the private init(). For
// a class Tank on Entity the first is "Tank(char* cat): Entity(cat) { init(); }". Section 3 goes
// inside the class, section 4 after it, where its methods need the class name as qualifier.
void ClassDef::writeHead(FILE* out, bool player)
{
    const char* base = this->base ? this->base->name : "";
    genText(out, kClassBanner);
    genf(out, "class %s : public %s\n{\n  public: \n", name, base);
    genf(out, "     %s(char* cat): %s(cat) { init(); }\n", name, base);
    // Only entity classes can be built at a position or from another entity; a player class keeps
    // the forms taking a category or a type and id.
    if (!player) {
        genf(out, "     %s(char* cat, WCoord& pos, char* name=NULL): %s(cat, pos, name) { init(); }\n", name, base);
        genf(out, "     %s(Qx_Entity* base): %s(base) { init(); }\n", name, base);
        genf(out, "     %s(Qx_Entity* base, WCoord& pos, char* name=NULL): %s(base, pos, name) { init(); }\n", name,
             base);
    }
    genf(out, "     %s(int type, int id): %s(type, id) { init(); }\n\n", name, base);
    genText(out, "  public:\n     virtual void init(int _phase, MData*);\n     virtual void draw();\n"
                 "     virtual int  tic();\n     virtual void react(Event*);\n\n");
    const char* self = player ? "ply" : "ent";
    genf(out, "     %s*   %s();\n\n", name, self);
    genText(out, "  private:\n     void init();\n\n  public:\n");
    genText(out, code.getCode3());
    genText(out, "\n};\n\n");
    genf(out, "inline %s*   %s::%s()  { return this; }\n\n", name, name, self);
    genText(out, qualifyMethods(code.getCode4(), player ? "Ply" : "Ent", nullptr, name));
    // The constructors' init() passes _INIT, not INIT, so that the generated init(int, MData*) can
    // tell a call during construction from a later one.
    genf(out, "inline void %s::init() { init(_INIT,0); }\n\n", name);
    genText(out, "\n\n");
}

// Writes the class's own methods and section 2, then init(), draw(), tic() and react(). Those four
// share one form: the call of the base class first, then the dispatch by scenario and entity, then
// the closing braces.
void ClassDef::writeBodies(FILE* out, bool player)
{
    const char* base = this->base ? this->base->name : nullptr;
    if (methods)
        methods->generate(out, 2);
    genText(out, "\n");
    writeUserCode(out, qualifyMethods(code.getCode2(), "Ent", "Ply", name));

    genText(out, "\n\n");
    writeInitHead(out, name);
    if (base) {
        // A generated base class has already run its own init() from its constructor, so during
        // construction the base is not called again and the phase is turned into INIT for the code
        // below. The early return matters because the dispatch reads scenario->getId(), which
        // needs a scenario.
        genf(out, "  if (_phase != _INIT) %s::init(_phase, _mdata);\n", base);
        genText(out, "  else { _phase = INIT; if (!scenario) return; } \n\n");
    }
    if (!player)
        updateOsgCode(nullptr, 1);
    // The class's own init code stands before the switch, so it runs for every object and ahead of
    // the entity's specific code.
    writeUserCode(out, code.getCode1());
    genf(out, "  //%s specific init code\n", name);
    writeDispatch(out, *this, Method::Init, player);
    // The first brace closes the scenario switch that writeDispatch left open, the second the
    // function.
    genText(out, "  }\n}\n");

    genText(out, "\n\n");
    genText(out, kBodyBanner);
    genf(out, "void %s::draw()\n{\n", name);
    if (base)
        genf(out, "  %s::draw();\n\n", base);
    genf(out, "  //%s specific 3D code\n", name);
    writeDispatch(out, *this, Method::Draw, player);
    genText(out, "  }\n");
    if (!player)
        writeEntityDrawCalls(out);
    genText(out, "}\n");

    genText(out, "\n\n");
    genText(out, kBodyBanner);
    genf(out, "int %s::tic()\n{\n", name);
    if (base)
        genf(out, "  %s::tic();\n\n", base);
    genText(out, "  \n//Entity/Player specific tic code\n");
    writeDispatch(out, *this, Method::Tic, player);
    // AGAIN is the result when no case returned by itself; an entity's cycle code may return
    // another value earlier.
    genText(out, "\n  }\n  return AGAIN;\n}\n");

    genText(out, "\n\n");
    genText(out, kBodyBanner);
    genf(out, "void %s::react(Event* _event)\n{\n", name);
    if (base)
        genf(out, "  %s::react(_event);\n\n", base);
    genText(out, "  //Entity/Player specific react code\n");
    writeDispatch(out, *this, Method::React, player);
    genText(out, "  }\n}\n");
}

// The passes build on one another: 0 writes shared code and forward declarations, 1 the class
// definitions, 2 the bodies. Passes 1 and 2 reach the classes under the pass numbers for their
// section, so an entity class sees 52 and 54, a player class 53 and 55.
void ClassList::generate(FILE* out, int pass)
{
    DArray<ClassDef>& entities = sections[kEntity];
    DArray<ClassDef>& players = sections[kPlayer];
    switch (pass) {
    case 45:
        genText(out, globalCode(*this).getCode0());
        genText(out, "\n");
        break;
    case 0:
        genText(out, globalCode(*this).getCode3());
        genText(out, "\n");
        genText(out, globalCode(*this).getCode4());
        genText(out, "\n");
        // The order within this pass counts, since later text may use earlier text: the global
        // sections come first, then the code from genOsgCode's call, the scenario's section 0 and
        // finally each class's own section 0.
        genOsgCode(*this, 8);
        genText(out, sections[kScenario][0]->code.getCode0());
        genText(out, "\n\n");
        for (DArray<ClassDef>* section : {&entities, &players}) {
            for (ClassDef* cls : *section) {
                genText(out, cls->code.getCode0());
                genText(out, "\n");
            }
            genText(out, "\n");
        }
        // Declaring the names first lets a class definition in pass 1 mention an entity class that
        // is written further down. Element 0 is left out here and in pass 1, but pass 2 does write
        // its bodies, so its definition has to come from elsewhere.
        for (int i = 1; i < entities.nbElem(); ++i)
            genf(out, "class %s;\n", entities[i]->name);
        break;
    case 85:
        for (DArray<ClassDef>* section : {&entities, &players})
            for (ClassDef* cls : *section)
                cls->generate(out, 85);
        break;
    case 1:
        for (int i = 1; i < entities.nbElem(); ++i)
            entities[i]->generate(out, kEntityHead);
        for (int i = 1; i < players.nbElem(); ++i)
            players[i]->generate(out, kPlayerHead);
        break;
    case 83:
        genText(out, "\n\n");
        genText(out, kClassBanner);
        genText(out, "RoutineTbl routine_tbl[] = {\n");
        for (DArray<ClassDef>* section : {&entities, &players})
            for (ClassDef* cls : *section)
                if (cls->methods)
                    cls->methods->generate(out, 83);
        genText(out, kListTableEnd);
        // The factory follows the table in the same pass and walks the same classes in the same
        // order, entities before players; classes without methods are skipped in both.
        writeFactory(out, "Qx_PlanPoint* createPlanPoint(int id, Qx_Entity* owner)", [&] {
            for (DArray<ClassDef>* section : {&entities, &players})
                for (ClassDef* cls : *section)
                    if (cls->methods)
                        cls->methods->generate(out, 84);
        });
        break;
    case 2:
        // Unlike the heads, the bodies start at element 0 of each section.
        for (ClassDef* cls : entities)
            cls->generate(out, kEntityBodies);
        for (ClassDef* cls : players)
            cls->generate(out, kPlayerBodies);
        break;
    case 46:
        writeUserCode(out, globalCode(*this).getCode2());
        break;
    case 3:
        genText(out, kBodyBanner);
        genText(out, "void globalInit(int _phase, MData* _mdata)\n{\n   if (_phase == INIT) {\n");
        // Within globalInit the models' code stands ahead of the user's section 1, so on INIT the
        // models' part has run before the user code starts, and on EXIT it runs before it as well.
        // The user code is outside both tests and is reached in every phase.
        generateModels(out, 94, 98);
        genText(out, "   }\n   if (_phase == EXIT) {\n");
        generateModels(out, 95, 99);
        genText(out, "   }\n");
        writeUserCode(out, globalCode(*this).getCode1());
        genText(out, "}\n\n\n");
        break;
    default:
        break;
    }
}
