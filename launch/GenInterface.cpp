// The interface source "<gen>/<sim>_intf.cpp": the run-time entry points, the path, pool and
// option functions, the scenario table, the database-level factories and the constructors of
// the root class Entity.

#include <cstdio>
#include <string>

#include "codegen/GenShapes.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "launch/GenSources.h"
#include "launch/GenerationStamp.h"
#include "viewers/ViewerKinds.h"

namespace {

// These includes go above the database header, so what they define is already in effect when that
// header is read.
void writeKdRtiIncludes(GenRun& run, FILE* out)
{
    if (run.holds(GenCondition::KdRti))
        genText(out, "#include \"stdafx13.h\"  \n#include <RTI.h> \n#include \"KdFederateAmbassador.h\" \n");
}

// Function-like macros with short names such as to() and from() rewrite later uses of those names.
// They are written after the #include lines of writeInterface itself, so those headers are not
// affected. udata(), owner() and others refer to names such as _mdata and _owner, which must be in
// scope where a macro is used.
void writeUserMacros(FILE* out)
{
    genText(out, "#define udata() (_mdata?_mdata->data:NULL) \n"
                 "#define edata() (gEvent()?gEvent()->data:NULL) \n"
                 "#define ename() (gEvent()?gEvent()->name:NULL) \n"
                 "#define _udata(x) (x*)udata() // simplifier \n"
                 "#define _edata(x) (x*)edata() // simplifier \n"
                 "#define owner() _owner \n"
                 "#define from()  _from \n"
                 "#define to()    _to \n"
                 "#define group() _group \n"
                 "#define graph() qx_rtc->graphs \n"
                 "#define pattern() qx_rtc->patterns \n"
                 "#define terrain() scen()->terrain \n");
}

// Written for a DLL target alone; there this text defines qx_rtc, which writeInterface has
// declared extern before.
void writeDllEntries(FILE* out)
{
    genText(out, "\n\nQx_RTC* qx_rtc = NULL; \n\n");
    struct Entry {
        const char* head;
        const char* body;
    };
    // initRtc assigns qx_rtc before calling autorun(), which dereferences it, and returns 0
    // without making a second instance when one exists. cleanRtc resets the pointer to NULL after
    // the delete, so that initRtc can build a new one; startRtc and stopRtc return 0 while there
    // is none.
    const Entry entries[] = {
        {"DLL_EXPORT initRtc(void* data)\n",
         "\tif (qx_rtc) return 0;\n\telse qx_rtc = new Qx_RTC; \n\tautorun(); \n"
         "\tif (data) qx_rtc->init(new MData(1, data));  \n\treturn 1; \n"},
        {"DLL_EXPORT startRtc(void* data)\n", "\tif (qx_rtc) { qx_rtc->start(); return 1; } \n\treturn 0; \n"},
        {"DLL_EXPORT stopRtc(void* data)\n", "\tif (qx_rtc) { qx_rtc->stop(); return 1; } \n\treturn 0; \n"},
        {"DLL_EXPORT getRtc(void* data)\n", "\treturn (qx_rtc != NULL); \n"},
        {"DLL_EXPORT ticRtc(void* data)\n", "\treturn qx_rtc->tic(); \n"},
        {"DLL_EXPORT cleanRtc(void* data)\n", "\tif (qx_rtc) delete qx_rtc; \n\tqx_rtc = NULL; \n\treturn 1; \n"},
    };
    for (const Entry& entry : entries) {
        genText(out, "//================================== \n");
        genText(out, entry.head);
        genText(out, "{ \n");
        genText(out, entry.body);
        genText(out, "} \n\n");
    }
}

// The extern declarations of the graphics (18) and scenario (14) drawing plug-ins in use.
void writeDrawExterns(GenRun& run, FILE* out)
{
    // processGraphics calls these plug-ins, so the condition has to hold whenever that function
    // gets a call written: in the OpenGL view and for a used "GdiMap" sprite.
    if (!run.holds(GenCondition::MapDrawing))
        return;
    for (int slot : {18, 14})
        if (const char* function = run.db.plugins.simFunction(slot))
            genf(out, "extern int %s(OpenGlLib*, void* data, int mode);\n", function);
}

void writeSpriteTable(GenRun& run, FILE* out)
{
    genText(out, "\n\n");
    genText(out, kClassBanner);
    genText(out, "SpriteTbl sprite_tbl[] = {\n");
    run.run(GenPlace::IntfSpriteRows, out);
    genText(out, "\t{0, 0, 0, 0, 0, NULL }\n};\n\n");
    genText(out, "\n\n");
    genText(out, kClassBanner);
    genText(out, "Qx_Sprite* createSprite(SpriteTbl& def, Sprite* obj)\n{\n");
    // Code from this place must return the sprite it makes, otherwise control reaches the NULL
    // return.
    run.run(GenPlace::IntfSpriteFactory, out);
    genText(out, "   return NULL;\n}\n\n");
}

// incNameId raises the number at the end of a name. If strExtractNameNumber yields ident "Tank"
// and number "7", the result is "Tank8"; with no number, id starts at 1 and the result is "Tank2".
// Without an ident the whole name is followed by 1.
void writeNameHelpers(FILE* out)
{
    genText(out, "static std::wstring incNameId(std::wstring name) \n{  \n"
                 "   char* nname = strGetNew(NAME_SIZE); \n   char *ident, *number; \n"
                 "   strExtractNameNumber(wstring2char(name), &ident, &number);  \n   if (ident) { \n"
                 "      int id = (number? atoi(number): 1); \n");
    // genf itself reads %s, so the format text for the generated sprintf goes in as arguments: the
    // two %s become "%s" and "%d", and the file holds sprintf(nname, "%s%d", ident, ++id).
    genf(out, "      sprintf(nname, \"%s%s\", ident, ++id); \n", "%s", "%d");
    genText(out, "   }  \n");
    genf(out, "   else sprintf(nname, \"%s%s\", wstring2char(name), 1); \n", "%s", "%d");
    genText(out, "   return char2wstring(nname); \n} \n\n");
    // The shared memory is reached through qx_rtc, so the OFF and RTC_Terminated marks must be set
    // before the delete.
    genText(out, "BOOL WINAPI myCtrlHandler(DWORD dwCtrlType) \n{\n"
                 "\tqx_rtc->stop(); \n\tqx_rtc->tic(); \n\tqx_rtc->rtc_shm->sim = OFF; \n"
                 "\tqx_rtc->rtc_shm->sim_mode = RTC_Terminated; \n\tdelete qx_rtc; \n\treturn true; \n}\n\n");
}

// The generated body dereferences qx_rtc throughout, so the instance must exist before autorun is
// called. The control handler is installed first, ahead of the sockets, the HLA manager and the
// window.
void writeAutorun(GenRun& run, FILE* out)
{
    genText(out, "void autorun()\n{\n   SetConsoleCtrlHandler(myCtrlHandler, true); \n\n"
                 "   // Create the HLA root manager and connect to the federation if specified \n");
    if (run.holds(GenCondition::SocketsConnect))
        genText(out, "   qx_rtc->networks->sockets.connect(); \n\n");
    if (run.holds(GenCondition::HlaActive))
        genText(out, "   qx_amb = new BrindlexAmbassador(); \n   BrindlexAmbassadorInit(); \n\n");
    if (run.holds(GenCondition::OpenGlView)) {
        genText(out, "   ogl_draw = new OpenGlLib(\"ogl_draw\");\n\n");
        // The cast gives null when there is no such viewer or it is of another class; a 500 by 500
        // window with background 1, 1, 1 is then used.
        if (auto* window = dynamic_cast<VwrOpenGl*>(run.db.viewers.getOfKind(kOpenGlViewer))) {
            genf(out, "   ogl_draw->window.setDimensions(%d, %d);\n", window->winWidth, window->winHeight);
            genText(out, "   ogl_draw->window.setOrigin(0); // center\n");
            std::fprintf(out, "   ogl_draw->setScreenBackground(%f, %f, %f);\n", window->bkgColor[0], window->bkgColor[1],
                         window->bkgColor[2]);
        } else {
            genText(out, "   ogl_draw->window.setDimensions(500, 500);\n   ogl_draw->setScreenBackground(1, 1, 1);\n");
        }
        genText(out, "   ogl_draw->setOptions(NULL, qx_rtc->getDbOptions()); \n"
                     "   ogl_draw->rtc_shm = qx_rtc->rtc_shm; \n");
    }
    genText(out, "   if (qx_rtc->getDatabase()->batchs.hasStart()) { \n\t   qx_rtc->rtc_shm->batch = 1; \n"
                 "\t   qx_rtc->batchs->build(qx_rtc->getDatabase()); \n   } \n"
                 "   else qx_rtc->rtc_shm->batch = 0; \n\n");
    if (ScnRep* standalone = run.db.getStandaloneScenario()) {
        genf(out, "   qx_rtc->selectScenario(\"%s\");\n", cLiteral(standalone->name));
        genText(out, "   qx_rtc->checkMonitor();\n   qx_rtc->checkRtInterface();\n");
    }
    genText(out, "}\n\n");
}

// The database path, its name and simPath are frozen as literals at generation time, so changing
// them later takes effect after the next generation.
void writePaths(GenRun& run, FILE* out)
{
    const Preferences& prefs = programPreferences();
    ScnRep* standalone = run.db.getStandaloneScenario();
    genText(out, "Database* getDatabase()\n{\n   return (qx_rtc?qx_rtc->getDatabase():NULL);\n}\n\n");
    genf(out, "char* getDatabasePath()\n{\n  return \"%s/%s\"; \n}\n\n", cLiteral(prefs.databasePath),
         cLiteral(prefs.databaseName));
    genText(out, "char* getRuntimePath()\n{\n");
    // In a standalone database the path of the running program wins; the environment variable and
    // then the literal path are used just when GetModuleFileNameA fails.
    if (standalone)
        genText(out, "  char lpFilename[FILENAME_SIZE]; \n"
                     "  if (GetModuleFileNameA(NULL, lpFilename, FILENAME_SIZE)) { \n"
                     "     return getPathName(lpFilename); \n  }  \n");
    // The static is initialised once, on the first call that reaches it, so later changes of
    // BRINDLEX_RT_DIR are not seen. The literal path fills in when the variable is not set.
    genText(out, "  static char* rtpath = getenv(\"BRINDLEX_RT_DIR\"); \n  if (!rtpath) { \n");
    genf(out, "     rtpath = \"%s\";\n", cLiteral(run.db.options.simPath));
    genText(out, "  } \n  return rtpath; \n}\n\n");
    genText(out, "char* getRuntimePath(char* file)\n{\n  return strAdd(getRuntimePath(), \"/\", file); \n}\n\n");

    genText(out, "int standalone(int rt =false)\n{\n");
    // Three bodies are possible. Without a standalone scenario the answer is false. With
    // isOstravel() or muteSharedMem true, the answer is true and shared memory is not read.
    // Otherwise standalone(1) returns false while gui is set, and standalone() returns true.
    if (!standalone)
        genText(out, "  return false;\n");
    else if (run.db.viewers.isOstravel() || standalone->muteSharedMem)
        genText(out, "  return true;\n");
    else
        genText(out, "  if (rt) return !qx_rtc->rtc_shm->gui;\n  else return true;\n");
    genText(out, "}\n\n");
    // Any rtcStart other than 2 gives false.
    genf(out, "int autostart()\n{\n  return %s;\n}\n\n", run.db.options.rtcStart == 2 ? "true" : "false");
    genf(out, "long long generationStamp()\n{\n  return %sLL;\n}\n\n", std::to_string(generationStamp).c_str());
}

// draw is the name of a variable in the generated code, not an object here: the same lines serve
// ogl_draw and hmi_draw.
void writeGraphicsUpdate(FILE* out, const char* draw)
{
    genText(out, "   // Call the gfx default update function \n   if (gph) { \n"
                 "      gph->ctime = qx_rtc->getCurrentRealTime(); \n");
    for (const char* att : {"att1", "att2"}) {
        genf(out, "\t   if (GOTSTR(gph->%s)) { \n", att);
        genf(out, "\t      Qx_Entity* ent = qx_rtc->scenario->findEntity(gph->%s); \n", att);
        genf(out, "\t      %s->gfx_%s = ent; \n", draw, att);
        genText(out, "\t   } \n");
    }
    genText(out, "   } \n");
}

// Both blocks can be written for one database; the graphics plug-in is then called twice, first
// for ogl_draw and then for hmi_draw. With neither, the function is still written, with an empty
// body, so that callers link.
void writeProcessGraphics(GenRun& run, FILE* out)
{
    const Plugin& plugins = run.db.plugins;
    const char* graphics = plugins.simFunction(18);
    genText(out, "void processGraphics(GphItem* gph)\n{\n");
    if (run.holds(GenCondition::OpenGlView) && graphics) {
        writeGraphicsUpdate(out, "ogl_draw");
        // This call stands outside the generated if (gph) block, so a null gph skips the update
        // but is still passed to the plug-in.
        genf(out, "   %s(ogl_draw, gph, GFX_CALL);\n", graphics);
        if (const char* scenario = plugins.simFunction(14))
            genf(out, "   %s(ogl_draw, qx_rtc->scenario->db, GFX_STOP);\n", scenario);
    }
    if (run.db.spriteUsed("GdiMap") && graphics) {
        writeGraphicsUpdate(out, "hmi_draw");
        genf(out, "   %s(hmi_draw, gph, GFX_CALL);\n", graphics);
    }
    genText(out, "}\n\n");
}

// The pool sizes and the snapshot path come from the preferences at generation time;
// BRINDLEX_SNAP_DIR overrides the path at run time.
void writePools(FILE* out)
{
    const Preferences& prefs = programPreferences();
    genf(out, "int rtEntPoolSize()\n{\n  return %d;\n}\n\n", prefs.maxEntities);
    genText(out, "char* getSnapshotPath()\n{\n  static char* snpath = getenv(\"BRINDLEX_SNAP_DIR\"); \n  if (!snpath) { \n");
    genf(out, "     snpath = \"%s\";\n", cLiteral(prefs.snapshotPath));
    genText(out, "  } \n  return snpath; \n}\n\n");
    genText(out, "int sgEvtPoolSize(char* mode)\n{\n");
    genf(out, "   if (SAMESTR(mode, \"sim\")) return %d;\n", prefs.simGuiEvents);
    genf(out, "   if (SAMESTR(mode, \"gui\")) return %d;\n", prefs.guiSimEvents);
    // A mode other than "sim" or "gui" gets size 0.
    genf(out, "   return %d;\n}\n", 0);
}

// getScenarioTbl, written later by writeFactories, returns this array as a bare pointer without a
// count, so the zero row is what marks its end.
void writeScenarioTable(GenRun& run, FILE* out)
{
    genText(out, "\n\n");
    genText(out, kClassBanner);
    genText(out, "ScenarioTbl scenario_tbl[] = {\n");
    for (ScnRep* scenario : run.db.scenarios)
        writeListRow(out, 1, scenario->id, scenario->name);
    genText(out, "\t{0, 0, NULL }\n};");
    genText(out, "\n\n");
    genText(out, kClassBanner);
}

// Shared by Player and Entity. For a copied owner the point keeps its own id, but sel_func holds
// the id of the original: if point 57 was copied from point 12, the object is built with id 57 and
// sel_func becomes 12.
void writeCreatePoint(FILE* out, const char* cls)
{
    genf(out, "Qx_Point* %s::createPoint(int type, int id, int ptype, int pid)\n{\n", cls);
    genText(out, "  int lid = id; \n  Ent_PntDef* pt; \n\n"
                 "  if (copied) {  // get the original point \n"
                 "     PointRep* point = (PointRep*) db->find(id); \n"
                 "     lid = point->getCopied();  // use original id \n  }\n\n"
                 "  pt = new Ent_PntDef(type, id, ptype, pid);\n  pt->sel_func = lid; \n  return pt;\n}\n\n");
}

void writeFactories(GenRun& run, FILE* out)
{
    Database& db = run.db;
    const DArray<ClassDef>& classes = db.classes.sections[ClassList::kEntity];
    genText(out, kBodyBanner);
    genText(out, "ScenarioTbl* getScenarioTbl() { return scenario_tbl; }\n\n");
    genText(out, kBodyBanner);
    genText(out, "Scenario* createScenario(int id)\n{\n  return new Scenario(id);\n}\n\n");
    genText(out, kBodyBanner);
    genText(out, "Scenario::~Scenario()\n{\n   init(CLEAN, NULL);\n}\n\n");

    writeFactory(out, "Player* Scenario::createPlayer(int id)", [&] {
        for (ScnRep* scenario : db.scenarios) {
            // A null or empty className falls back to the root class Player. The player is built
            // with its own id, while the test is on the scenario's id.
            const char* cls =
                scenario->player.className && *scenario->player.className ? scenario->player.className : "Player";
            genf(out, "  if (id == %d) return new %s(TT_Player, %d);\n", scenario->id, cls, scenario->player.id);
        }
    });

    genText(out, kBodyBanner);
    writeCreatePoint(out, "Player");
    writeFactory(out, "PointTbl* Player::getPointTbl()", [&] { run.run(GenPlace::PlayerPointTbl, out); });

    writeFactory(out, "Entity* Scenario::createEntity(char* base_cl, char* catalog, WCoord& pos)", [&] {
        // The name appears twice: escaped inside the string literal and raw as a class name, so it
        // has to be a valid C++ identifier. Names are compared at run time, and the first match
        // returns.
        for (ClassDef* cls : classes)
            genf(out, "  if (SAMESTR(base_cl, \"%s\")) return new %s(catalog, pos);\n", cLiteral(cls->name), cls->name);
    });

    writeFactory(out, "Entity* Scenario::createEntity(char* base_cl, Qx_Entity* base, WCoord& pos)", [&] {
        // A base of type TT_Entity is cloned. Anything else is treated as a catalog item, and its
        // name goes to the overload that takes a catalog. A null base matches no line.
        for (ClassDef* cls : classes) {
            genf(out, "  if (base && SAMESTR(base_cl, \"%s\")) {\n", cLiteral(cls->name));
            genf(out, "     if (base->isType(TT_Entity)) return new %s(base, pos);\n", cls->name);
            genText(out, "     else return createEntity(base_cl, base->getName(), pos);\n  }\n");
        }
    });

    writeFactory(out, "Entity* Scenario::createEntity(char* base_cl, int type, int id)", [&] {
        // Entity's own (type, id) constructor has an empty body and runs no buildFrom, unlike the
        // ones used by the two overloads above, so buildFrom's registration in the scenario and
        // its GUI event do not happen here.
        for (ClassDef* cls : classes)
            genf(out, "  if (SAMESTR(base_cl, \"%s\")) return new %s(type, id);\n", cLiteral(cls->name), cls->name);
    });

    genText(out, kBodyBanner);
    // The pointers are declared up front as working variables for the code from UserData, which
    // has to use these names.
    genText(out, "void setUserData(int id)\n{\n"
                 "   Qx_Entity*    entity = NULL; \n   Qx_Component* compt  = NULL; \n"
                 "   Qx_Component* simlk  = NULL; \n   Qx_Component* glscp  = NULL; \n"
                 "   Qx_DataModel* dmodl  = NULL; \n   Qx_Logic*     logic  = NULL; \n"
                 "   Qx_Knowledge* know   = NULL; \n\n");
    run.run(GenPlace::UserData, out);
    genText(out, "}\n\n");

    genText(out, kBodyBanner);
    writeCreatePoint(out, "Entity");
    writeFactory(out, "PointTbl* Entity::getPointTbl()", [&] { run.run(GenPlace::EntityPointTbl, out); });
}

// The constructors of Entity: head, base initialiser, build line and the message made when
// the build fails.
void writeEntityConstructors(FILE* out)
{
    struct Constructor {
        const char* head;
        const char* init;
        const char* build;
        bool member;
        const char* message;
        const char* arguments;
    };
    // The %s stay unexpanded here because the text is passed to genf as an argument, not as the
    // format; the doubled backslash leaves \n as an escape in the generated literal.
    const char* fromBase = "Cannot create Entity(%s) from Base<%s>\\n";
    const char* fromCatalog = "Cannot create Entity(%s) from Catalog<%s>\\n";
    // nname and base may be null, and %s must not be given a null pointer, so a replacement text
    // is chosen in the generated call.
    const char* baseArgs = "nname? nname: \"\", base? base->getName(): \"NULL\"";
    const char* catalogArgs = "nname? nname: \"\", catg";
    const Constructor constructors[] = {
        {"Entity::Entity(Qx_Entity* base, char* nname) :\n", "   Qx_Entity(base, nname)\n",
         "   if (!buildFrom(base, Qx_Entity::pos)) {\n", false, fromBase, baseArgs},
        {"Entity::Entity(Qx_Entity* base, WCoord& npos, char* nname) :\n", "   Qx_Entity(base, npos, nname)\n",
         "   if (!buildFrom(base, npos)) {\n", false, fromBase, baseArgs},
        {"Entity::Entity(Entity* base, char* nname) :\n", "   Qx_Entity(base, nname)\n",
         "   if (!buildFrom(base, Qx_Entity::pos)) {\n", false, fromBase, baseArgs},
        {"Entity::Entity(Entity* base, WCoord& npos, char* nname) :\n", "   Qx_Entity(base, npos, nname)\n",
         "   if (!buildFrom(base, npos)) {\n", false, fromBase, baseArgs},
        {"Entity::Entity(char* catg, char* nname) : \n", "   Qx_Entity(catg, nname) \n",
         "   if (!buildFrom(catg, Qx_Entity::pos)) {\n", false, fromCatalog, catalogArgs},
        {"Entity::Entity(char* catg, WCoord& npos, char* nname) : \n", "   Qx_Entity(catg, npos, nname) \n",
         "   if (!buildFrom(catg, npos)) {\n", false, fromCatalog, catalogArgs},
        {"Entity::Entity(Qx_Entity* base, Qx_Entity* parent, WCoord& npos) :\n", "   Qx_Entity(base, npos)\n",
         "   if (!buildFrom(base, npos)) {\n", true, "Cannot create Entity from Base<%s>\\n",
         "base? base->getName(): \"NULL\""},
        {"Entity::Entity(char* catg, Qx_Entity* parent, WCoord& npos) : \n", "   Qx_Entity(catg, npos) \n",
         "   if (!buildFrom(catg, npos)) {\n", true, "Cannot create Entity from Catalog<%s>\\n", "catg"},
    };
    for (const Constructor& c : constructors) {
        genText(out, c.head);
        genText(out, c.init);
        genText(out, "{\n");
        // master must be set before the build line, since buildFrom reads it for member_of and to
        // enter the entity in the master's members.
        if (c.member)
            genText(out, "   master = parent;\n");
        // Opens the if block closed below. When buildFrom returns 0 the constructor still
        // completes: the caller holds an object that buildFrom did not add to the scenario, and
        // the message is the sign of it.
        genText(out, c.build);
        genText(out, "      char msg[256];\n");
        genf(out, "      snprintf(msg, sizeof msg, \"%s\", %s);\n", c.message, c.arguments);
        genText(out, "      if (fout) fputs(msg, fout);\n      qx_rtc->inform(\"Error\", msg);\n   } \n} \n\n");
    }
}

void writeEntityBuild(GenRun& run, FILE* out)
{
    const char* exportLine = run.holds(GenCondition::HlaActive) ? "   BrindlexAmbassadorExport(this); \n" : "";
    // mess decides what the event's base holds: for _CloneEnt the name of the cloned entity, for
    // _NewEnt the catalog name. unit is the master's id for a member and 0 otherwise.
    genText(out, "void Entity::updateGUI(Qx_Entity* base, char* catg, char* mess) \n{\n"
                 "   EvtData evt_dt; \n"
                 "   evt_dt.new_ent.x = pos.x; \n   evt_dt.new_ent.y = pos.y; \n   evt_dt.new_ent.z = pos.z; \n"
                 "   evt_dt.new_ent.id = db->getId(); \n   evt_dt.new_ent.slot = getExport()->slot; \n"
                 "   evt_dt.new_ent.unit = (db->isMember() && master)? master->getId(): 0; \n"
                 "   strcpy(evt_dt.new_ent.name, getName()); \n"
                 "   if (SAMESTR(mess, \"_CloneEnt\") && base) strcpy(evt_dt.new_ent.base, base->getName()); \n"
                 "   if (SAMESTR(mess, \"_NewEnt\") && catg) strcpy(evt_dt.new_ent.base, catg); \n"
                 "   qx_rtc->sim_events.push(mess, \"\", evt_dt);  \n}\n\n");

    // LLA positions are converted first, because the offsets below subtract flat coordinates; lpos
    // is a reference, so the caller's variable is converted too. In a unit the members keep their
    // distance: base at x 100 and new position 300 give ipos.x 200, and a member at 110 lands at
    // 310. Creating a member runs its private constructor, thus buildFrom again, with this as
    // master.
    genText(out, "int Entity::buildFrom(Qx_Entity* base, WCoord& lpos)\n{\n"
                 "   if (lpos.kind == WC_LLA) lpos.toFlat(); \n"
                 "   if (!base || !db) return 0; \n"
                 "   if (base->isType(TT_Entity)) { \n"
                 "      Qx_Scenario* scen = base->scenario; \n"
                 "      if (!scen) return 0; \n"
                 "      getExport()->slot = -1; \n"
                 "      WCoord ipos; \n"
                 "      if (isUnit()) ipos = WCoord(lpos.x-base->pos.x, lpos.y-base->pos.y, lpos.z-base->pos.z); \n"
                 "      initPos(lpos); \n"
                 "      scen->entities.add(scen->entities.build(this, db, scen)); \n"
                 "      getExport()->member_of = (master? master->getId(): 0); \n"
                 "      getExport()->is_frozen = 0; \n"
                 "      relink(); \n      initiate(noEvent, scen); \n      inform(ADD_ENTITY, scen); \n"
                 "      updateGUI(base, NULL, \"_CloneEnt\"); \n"
                 "      if (isUnit()) { \n"
                 "         for (int i = 0; i < base->members.size(); i++) { \n"
                 "            Qx_Entity* mbr_base = base->members[i]; \n"
                 "            WCoord npos(mbr_base->pos.x+ipos.x, mbr_base->pos.y+ipos.y, mbr_base->pos.z+ipos.z); \n"
                 "            new Entity(mbr_base, this, npos); \n         } \n"
                 "         db->delAllMembers(); \n      } \n"
                 "      if (master) master->members.addElem(this, UNIQ); \n   } \n");
    genText(out, exportLine);
    genText(out, "   return 1; \n}\n\n");

    // Takes the scenario from qx_rtc, as there is no base entity to ask, and the offsets from
    // db->pos. Members are created from the database entries by name, so each goes through the
    // catalog constructor again, and nested units build down to their last level.
    genText(out, "int Entity::buildFrom(char* catg, WCoord& lpos) \n{\n"
                 "   if (lpos.kind == WC_LLA) lpos.toFlat(); \n"
                 "   Qx_Scenario* scen = qx_rtc->scenario; \n"
                 "   if (!db || !scen) return 0; \n"
                 "   getExport()->slot = -1; \n"
                 "   WCoord ipos; \n"
                 "   if (isUnit()) ipos = WCoord(lpos.x-db->pos.x, lpos.y-db->pos.y, lpos.z-db->pos.z); \n"
                 "   initPos(lpos); \n"
                 "   scen->entities.add(scen->entities.build(this, db, scen)); \n"
                 "   getExport()->member_of = (master? master->getId(): 0); \n"
                 "   getExport()->is_frozen = 0; \n"
                 "   relink(); \n   initiate(noEvent, scen); \n   inform(ADD_ENTITY, scen); \n"
                 "   updateGUI(NULL, catg, \"_NewEnt\"); \n"
                 "   if (isUnit()) { \n"
                 "      for (int i = 0; i < (int) db->members.size(); i++) { \n"
                 "         EntRep* mbr_base = db->members[i]; \n"
                 "         WCoord npos(mbr_base->pos.x+ipos.x, mbr_base->pos.y+ipos.y, mbr_base->pos.z+ipos.z); \n"
                 "         new Entity(mbr_base->getName(), this, npos); \n      } \n   } \n"
                 "   if (master) master->members.addElem(this, UNIQ); \n");
    genText(out, exportLine);
    genText(out, "   return 1; \n}\n\n");
}

void writeRemoteControl(GenRun& run, FILE* out)
{
    struct Case {
        const char* oper;
        const char* body;
        const char* event;
        const char* fms;  // the FlightManage line, null for none
    };
    // Heading and altitude switch the autopilot on before setting the value, pitch and roll switch
    // it off. Position raises no event, and pitch, roll and position have no FlightManage line
    // even when that model exists.
    const Case cases[] = {
        {"EA_UpdSpeed", "if (getDyn()) setSpeed(data.action.f1);", "_ManualSpeed", "if (fms) fms->speed = *val; \n"},
        {"EA_UpdHeading", "if (getDyn()) { getDyn()->switchAutoPilot(ON); setHeading(data.action.f1); }",
         "_ManualHeading", "if (fms) fms->freeze(); \n"},
        {"EA_UpdAltitude", "if (getDyn()) { getDyn()->switchAutoPilot(ON); setAltitude(data.action.f1); }",
         "_ManualAltitude", "if (fms) fms->altitude = *val; \n"},
        {"EA_UpdPitch", "if (getDyn()) { getDyn()->switchAutoPilot(OFF); setPitch(data.action.f1); }",
         "_ManualPitch", nullptr},
        {"EA_UpdRoll", "if (getDyn()) { getDyn()->switchAutoPilot(OFF); setRoll(data.action.f1); }", "_ManualRoll",
         nullptr},
        {"EA_UpdPosition",
         "if (isUnit()) setUnitPos(data.action.f1, data.action.f2); else setPos(data.action.f1, data.action.f2);",
         nullptr, nullptr},
    };
    // The FlightManage lines name that type in the generated code, so they go in only when the
    // database has the model.
    const bool flightManage = run.db.models.find(18, "FlightManage") != nullptr;
    genText(out, "void Entity::remoteControl(EvtData& data)\n{\n"
                 "    float* val = new float; \n    *val = data.action.f1;  \n    switch (data.action.oper) { \n");
    for (const Case& c : cases) {
        // Opens a brace per case, closed with the break below, so that fms can be declared in
        // several cases of one switch.
        genf(out, "       case %s: { \n          %s \n", c.oper, c.body);
        if (c.event)
            genf(out, "          raiseEvent(\"%s\", T_Ptr, (void*)&val); \n", c.event);
        if (c.fms && flightManage) {
            genText(out, "          // customer specific \n"
                         "          FlightManage* fms = (FlightManage*) findComponent(\"FlightManage\"); \n          ");
            genText(out, c.fms);
        }
        genText(out, "       } break; \n");
    }
    genText(out, "    }\n}\n\n");
}

// local and ret must use the same variable name, and the code from place has to assign to it. When
// that code assigns nothing, the function returns NULL.
void writeFactoryOf(GenRun& run, FILE* out, const char* head, const char* local, GenPlace place, const char* ret)
{
    genText(out, "\n");
    genText(out, kBodyBanner);
    genText(out, head);
    genText(out, "{\n");
    genText(out, local);
    run.run(place, out);
    genText(out, ret);
    genText(out, "}\n\n");
}

} // namespace

// The calls below fix the order of the text, and declarations have to precede their uses: for
// example myCtrlHandler comes before autorun, and scenario_tbl before getScenarioTbl.
void writeInterface(GenRun& run, FILE* out)
{
    Database& db = run.db;
    genText(out, "\n\n");
    writeKdRtiIncludes(run, out);
    genf(out, "#include \"%s.h\"\n", cLiteral(run.sim.c_str()));
    run.run(GenPlace::IntfAfterInclude, out);
    genText(out, "#include \"basic_dyn.h\"\n#include \"array.cpp\"\n\nextern Qx_RTC* qx_rtc;\n\nOpenGlLib* hmi_draw = NULL;\n");
    if (run.holds(GenCondition::HmiNeeded))
        genText(out, "AllSprites s;\nAllSprites& hmi = s;  // alias\n");
    run.run(GenPlace::IntfAfterPointers, out);
    genf(out, "int   save_rt = 0;\nchar* curr_db = \"%s\";", cLiteral(db.options.simName));
    genText(out, "\n\n");
    writeUserMacros(out);
    genText(out, "\n");
    if (run.holds(GenCondition::HlaActive))
        genText(out, "extern void BrindlexAmbassadorInit(); \nextern void BrindlexAmbassadorExit(); \n"
                     "extern void BrindlexAmbassadorReset(); \nextern void BrindlexAmbassadorState(int); \n"
                     "extern void BrindlexAmbassadorReflect(int); \nextern void BrindlexAmbassadorExport(Qx_Entity*); \n");
    if (db.options.out == DbOptions::kDll)
        writeDllEntries(out);
    writeDrawExterns(run, out);
    genText(out, "\n\n");
    run.run(GenPlace::IntfAfterPlugins, out);
    run.run(GenPlace::IntfRoutineTable, out);
    run.run(GenPlace::IntfRoutineFactory, out);
    run.run(GenPlace::IntfHmi, out);
    run.run(GenPlace::IntfHmiStubs, out);
    writeSpriteTable(run, out);
    writeNameHelpers(out);
    writeAutorun(run, out);
    writePaths(run, out);
    writeProcessGraphics(run, out);
    writePools(out);
    run.run(GenPlace::IntfAfterPoolSizes, out);
    run.run(GenPlace::IntfBatchTable, out);
    run.run(GenPlace::IntfPatternTable, out);
    writeScenarioTable(run, out);
    run.run(GenPlace::IntfPointTables, out);
    run.run(GenPlace::IntfObjects, out);
    writeFactories(run, out);
    writeEntityConstructors(out);
    writeEntityBuild(run, out);
    writeRemoteControl(run, out);
    genText(out, "Ent_PntDef::Ent_PntDef(int type, int id, int ptype, int pid) :\n"
                 "    Qx_Point(type, id, ptype, pid),\n    sel_func(id)\n{\n}\n\n");
    // In these last five functions the generated parameter, mesh_db or wind_db, is what the code
    // from the place can test to choose a class.
    writeFactoryOf(run, out, "Qx_MshMatl* createMshMatl(MeshRep* mesh_db)\n", "   Qx_MshMatl* mesh= NULL;\n",
                   GenPlace::MatlMeshes, "   return mesh;\n");
    writeFactoryOf(run, out, "Qx_MshProx* createMshProx(MeshRep* mesh_db)\n", "   Qx_MshProx* mesh= NULL;\n",
                   GenPlace::ProxMeshes, "   return mesh;\n");
    writeFactoryOf(run, out, "Qx_MshUser* createMshUser(MeshRep* mesh_db)\n", "   Qx_MshUser* mesh= NULL;\n",
                   GenPlace::UserMeshes, "   return mesh;\n");
    writeFactoryOf(run, out, "Qx_WindArea* createWindArea(WindArea* wind_db)\n", "   Qx_WindArea* wind= NULL;\n",
                   GenPlace::WindAreas, "   return wind;\n");
    writeFactoryOf(run, out, "Qx_WindTube* createWindTube(WindTube* wind_db)\n", "   Qx_WindTube* wind= NULL;\n",
                   GenPlace::WindTubes, "   return wind;\n");
}
