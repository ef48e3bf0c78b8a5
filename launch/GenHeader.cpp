// The database header "<gen>/<sim>.h": guard, compiler settings, runtime includes and the root
// classes Scenario, Player and Entity with the point classes.

#include <string>

#include "codegen/GenShapes.h"
#include "codegen/PluginGen.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "launch/GenSources.h"

namespace {

// The first class of a section is taken as its root class, so the section must not be empty.
BaseCode& rootCode(Database& db, ClassList::Section section)
{
    return db.classes.sections[section][0]->code;
}

// Hyphens become underscores because a macro name cannot hold them: for sim "a-b" the text given
// to strUpper is "gen_a-b_h", and the loop then replaces the hyphen between the two letters.
std::string guardName(const std::string& sim)
{
    std::string guard = strUpper(("gen_" + sim + "_h").c_str());
    for (char& c : guard)
        if (c == '-')
            c = '_';
    return guard;
}

// Macros defined here must stand above the runtime includes, because the preprocessor sees only
// definitions that come earlier; writeHeader therefore calls this before it writes them.
void writeSettings(GenRun& run, FILE* out)
{
    Database& db = run.db;
    const int rti = db.networks.hla.rti();
    // rti() is tested together with HlaActive, so a selected RTI has no effect here while HLA is
    // off.
    if (run.holds(GenCondition::HlaActive) && (rti == 1 || rti == 4))
        genText(out, "#pragma warning(disable:4786)\n#pragma warning(disable:4290)\n");
    genText(out, "#pragma warning(disable:4251)\n#pragma warning(disable:4018)\n"
                 "#pragma warning(disable:4060)\n#pragma warning(disable:4275)\n\n");
    // Other versions get no macro; for example 5 writes _VISUAL2010 and 7 writes nothing.
    switch (db.options.compilerVersion()) {
    case 4: genText(out, "#define _VISUAL2008\n"); break;
    case 5: genText(out, "#define _VISUAL2010\n"); break;
    case 6: genText(out, "#define _VISUAL2012\n"); break;
    default: break;
    }
    genText(out, "#include <vector>\n");
    if (db.navigation.orbits.orbits.nbElem() > 0)
        genText(out, "#define _ORBITS\n");
}

// Writes the class and its inline accessors. The class names Player and Entity, whose definitions
// follow later in the header, so both must be declared before this point. The bodies of the
// destructor, createPlayer and the createEntity overloads come from writeFactories in the
// interface source.
void writeScenarioClass(GenRun& run, FILE* out)
{
    BaseCode& code = rootCode(run.db, ClassList::kScenario);
    genText(out, "\n\n");
    genText(out, kClassBanner);
    genText(out, "class Scenario : public Qx_Scenario\n{\n  public:\n"
                 "     Scenario(int id): Qx_Scenario(id) {}\n     ~Scenario();\n\n"
                 "     Player* createPlayer(int);\n"
                 "     // create runtime entity. cls must be \"Entity\", catalog must exist\n"
                 "     Entity* createEntity(char* cls, char* catalog, WCoord&);\n"
                 "     // create runtime entity. cls must be \"Entity\", base is either entity or catalog\n"
                 "     Entity* createEntity(char* cls, Qx_Entity* base, WCoord&);\n"
                 "     // private internal use! \n"
                 "     Entity* createEntity(char* cls, int type, int id);\n\n"
                 "     void init(int _phase, MData*);\n     void draw(int _phase);\n     void drawExtras();\n"
                 "     int  tic();\n     void react(Event*);\n     void loadFacts();\n"
                 "     Scenario* scen();\n     Player*   ply();\n\n"
                 "     Entity* findEntity(std::string);\n     Entity* findEntity(char*);\n"
                 "     Entity* findEntity(int);\n\n"
                 "     // Behavior Tree condition main\n     int behavTreeCond(int scn, int cond);\n\n");
    genOsgCode(run.db.classes, 5);
    // getCode3 lands inside the class body under its public label; getCode4 further down goes
    // after the closing brace, as method definitions.
    genText(out, code.getCode3());
    genText(out, "\n};\n\n");
    // The base call is qualified with Qx_Scenario because the overloads here hide the inherited
    // ones: an unqualified findEntity(name) would call itself without end.
    genText(out, "inline Scenario* Scenario::scen() { return this; }\n"
                 "inline Player* Scenario::ply() { return (Player*)player; }\n"
                 "inline Entity* Scenario::findEntity(std::string name) { return findEntity((char*)name.c_str()); }\n"
                 "inline Entity* Scenario::findEntity(char* name) { return (Entity*)Qx_Scenario::findEntity(name); }\n"
                 "inline Entity* Scenario::findEntity(int id) { return (Entity*)Qx_Scenario::findEntity(id); }\n\n");
    // Of the three root classes, only this one also passes its code through expandCodeShortcuts,
    // after the method names are qualified.
    genText(out, expandCodeShortcuts(qualifyMethods(code.getCode4(), "Scn", nullptr, "Scenario")));
    genText(out, "\n");
}

void writePlayerClass(GenRun& run, FILE* out)
{
    BaseCode& code = rootCode(run.db, ClassList::kPlayer);
    genText(out, kClassBanner);
    genText(out, "class Player : public Qx_Player\n{\n  public: \n"
                 "     Player(char*);\n     Player(int type, int id): Qx_Player(type, id) {}\n\n"
                 "  public:\n     PointTbl*  getPointTbl();\n"
                 "     Qx_Point*  createPoint(int type, int id, int ptype, int pid);\n\n"
                 "     void init(int _phase, MData*);\n     void remoteControl(EvtData&) {}\n"
                 "     void draw();\n     int  tic();\n     void react(Event*);\n     void loadFacts();\n\n"
                 "     Scenario* scen();\n     Player*   ply();\n\n"
                 "  private:\n     void updateGUI(Qx_Entity*, char*, char*) {}\n");
    // Written under the private label, so what this place adds is private unless its own text
    // changes the label.
    run.run(GenPlace::PlayerMembers, out);
    genText(out, "\n  public:\n");
    run.run(GenPlace::PlayerPublic, out);
    // The label is repeated because the place before may end in another access section; the root
    // class code must start as public.
    genText(out, "\n  public:\n");
    genText(out, code.getCode3());
    genText(out, "\n};\n\n");
    genText(out, "inline Scenario* Player::scen() { return (Scenario*)scenario; }\n"
                 "inline Player*   Player::ply()  { return this; }\n\n");
    genText(out, qualifyMethods(code.getCode4(), "Ply", nullptr, "Player"));
    genText(out, "\n\n");
}

// Members of a unit use the two private constructors, which take the parent as second argument;
// buildFrom in the interface source calls them.
void writeEntityClass(GenRun& run, FILE* out)
{
    BaseCode& code = rootCode(run.db, ClassList::kEntity);
    genOsgCode(run.db.classes, 4);
    genText(out, kClassBanner);
    genText(out, "class Entity : public Qx_Entity\n{\n  public: \n"
                 "     Entity(char*, char* =NULL);\n     Entity(char*, WCoord&, char* =NULL);\n"
                 "     Entity(Entity*, char* =NULL);\n     Entity(Entity*, WCoord&, char* =NULL);\n"
                 "     Entity(Qx_Entity*, char* =NULL);\n     Entity(Qx_Entity*, WCoord&, char* =NULL);\n"
                 "     Entity(int type, int id): Qx_Entity(type, id) {}\n\n"
                 "  private: \n     Entity(char*, Qx_Entity*, WCoord&);\n"
                 "     Entity(Qx_Entity*, Qx_Entity*, WCoord&);\n\n"
                 "  public:\n     PointTbl*  getPointTbl();\n"
                 "     Qx_Point*  createPoint(int type, int id, int ptype, int pid);\n\n"
                 "     virtual void  init(int _phase, MData*);\n     virtual void  draw();\n"
                 "     virtual int   tic();\n     virtual void  react(Event*);\n\n"
                 "     void remoteControl(EvtData&);\n     void loadFacts();\n     Scenario* scen();\n"
                 "     Entity*   ent();\n     Entity*   duplicate();\n\n"
                 "  private:\n     int  buildFrom(Qx_Entity*, WCoord&);\n     int  buildFrom(char*, WCoord&);\n"
                 "     void updateGUI(Qx_Entity*, char*, char*);\n\n");
    run.run(GenPlace::EntityMembers, out);
    genText(out, "\n  public:\n");
    run.run(GenPlace::EntityPublic, out);
    genText(out, "     // Behavior Tree conditions\n     int behavTreeCond(int scn, int ent, int cond);\n\n"
                 "\n  public:\n");
    genOsgCode(run.db.classes, 3);
    genText(out, code.getCode3());
    genText(out, "\n};\n\n");
    // duplicate() passes an Entity*, so overload resolution takes Entity(Entity*, char*). That
    // constructor runs buildFrom, which on success adds the copy to the scenario, so the caller
    // gets an entity that already takes part in it.
    genText(out, "inline Scenario* Entity::scen() { return (Scenario*)scenario; }\n"
                 "inline Entity*   Entity::ent()  { return this; }\n"
                 "inline Entity*   Entity::duplicate()  { return new Entity(this); }\n\n");
    genText(out, qualifyMethods(code.getCode4(), "Ent", nullptr, "Entity"));
    genText(out, "\n\n");
}

// Must follow the Scenario and Entity classes: the inline methods dereference ent() and scen(),
// which needs complete types.
void writePointClasses(FILE* out)
{
    genText(out, kClassBanner);
    // Ent_PntDef finds its scenario through its entity and its player through that scenario, so
    // the entity pointer must be set before scen() or ply() is called. sel_func starts as the
    // point's id in the constructor, and createPoint may replace it with the id of the original
    // point.
    genText(out, "class Ent_PntDef : public Qx_Point\n{\n  public:\n"
                 "    Ent_PntDef(int type, int id, int ptype, int pid);\n    ~Ent_PntDef() {}\n\n"
                 "    int sel_func; \n    int accept(void*);\n    int cond();\n\n"
                 "  public: \n\t Scenario* scen();\n\t Entity*   ent();\n\t Player*   ply();\n\n};\n\n"
                 "inline Scenario* Ent_PntDef::scen() { return (Scenario*)(ent()->scenario); }\n"
                 "inline Entity*   Ent_PntDef::ent()  { return (Entity*)entity; }\n"
                 "inline Player*   Ent_PntDef::ply()  { return scen()->ply(); }\n\n");
    genText(out, kClassBanner);
    // This point class reads the scenario from its own base pointer and has neither ent() nor
    // ply(), so its scen() works without an entity.
    genText(out, "class Cgi_PntDef : public Qx_Point\n{\n  public:\n"
                 "    Cgi_PntDef(int type, int id, int ptype, int pid);\n    ~Cgi_PntDef() {}\n\n"
                 "    int sel_func; \n    int accept(void*);\n    int cond();\n\n"
                 "  public: \n\t Scenario* scen();\n};\n\n"
                 "inline Scenario* Cgi_PntDef::scen() { return (Scenario*)scenario; }\n");
}

} // namespace

// The order of the calls is the order of the text in the header, so moving a place moves its text
// relative to the includes and classes it may depend on.
void writeHeader(GenRun& run, FILE* out)
{
    const std::string guard = guardName(run.sim);
    genText(out, "\n\n");
    genf(out, "#ifndef %s\n#define %s\n", guard.c_str(), guard.c_str());
    genText(out, "\n\n");
    writeSettings(run, out);
    run.run(GenPlace::HeaderCompilerDefines, out);
    genText(out, "#include <qx_scenarios.h>\n#include <qx_logics.h>\n#include <qx_knowledge.h>\n"
                 "#include <qx_models.h>\n#include <qx_networks.h>\n#include <qx_rtc.h>\n");
    genText(out, "#include <qx_patterns.h>\n");
    run.run(GenPlace::HeaderRuntimeIncludes, out);
    genText(out, "\n//========== TYPEDEF START =========\n\n");
    run.run(GenPlace::HeaderTypedefs, out);
    genText(out, "\n//========== TYPEDEF END ===========\n\n");
    run.run(GenPlace::HeaderAfterTypedefs, out);
    run.run(GenPlace::HeaderBeforeDeclarations, out);
    // The last place before class Scenario, hence the last chance to declare types which that
    // class names.
    run.run(GenPlace::HeaderDeclarations, out);
    writeScenarioClass(run, out);
    run.run(GenPlace::HeaderAfterScenario, out);
    writePlayerClass(run, out);
    writeEntityClass(run, out);
    run.run(GenPlace::HeaderAfterEntity, out);
    writePointClasses(out);
    run.run(GenPlace::HeaderAfterPoints, out);
    genText(out, "\n\n#endif\n\n");
    // The guard has ended above, so text from this place is read again at each inclusion of the
    // header.
    run.run(GenPlace::HeaderEnd, out);
}
