

#include "Sim.h"
#include "basic_dyn.h"
#include "array.cpp"

extern Qx_RTC* qx_rtc;

OpenGlLib* hmi_draw = NULL;
int   save_rt = 0;
char* curr_db = "Sim";

#ifdef SIM_DLL
Qx_RTC* qx_rtc = NULL;

DLL_EXPORT initRtc(void* data)
{
	if (qx_rtc) return 0;
	else qx_rtc = new Qx_RTC;
	autorun();
	if (data) qx_rtc->init(new MData(1, data));
	return 1;
}
DLL_EXPORT startRtc(void* data) { if (qx_rtc) { qx_rtc->start(); return 1; } return 0; }
DLL_EXPORT stopRtc(void* data) { if (qx_rtc) { qx_rtc->stop(); return 1; } return 0; }
DLL_EXPORT getRtc(void* data) { return (int)(long) qx_rtc; }
DLL_EXPORT ticRtc(void* data) { return qx_rtc->tic(); }
DLL_EXPORT cleanRtc(void* data) { if (qx_rtc) delete qx_rtc; qx_rtc = NULL; return 1; }
#endif

static void logHook(const char* hook) { if (fout) { fprintf(fout, "%s\n", hook); fflush(fout); } }

BOOL WINAPI myCtrlHandler(DWORD dwCtrlType)
{
	qx_rtc->stop();
	qx_rtc->tic();
	qx_rtc->rtc_shm->sim = OFF;
	qx_rtc->rtc_shm->sim_mode = RTC_Terminated;
	delete qx_rtc;
	return true;
}

void autorun()
{
   logHook("autorun");
   SetConsoleCtrlHandler(myCtrlHandler, true);
   if (qx_rtc->getDatabase()->batchs.hasStart()) {
	   qx_rtc->rtc_shm->batch = 1;
	   qx_rtc->batchs->build(qx_rtc->getDatabase());
   }
   else qx_rtc->rtc_shm->batch = 0;
#ifdef SIM_AUTOSTART
   qx_rtc->selectScenario("S");
#endif
}

char* getRuntimePath()
{
  static char* rtpath = getenv("BRINDLEX_RT_DIR");
  if (!rtpath) rtpath = ".";
  return rtpath;
}

char* getDatabasePath() { return (char*)"/nonexistent/Sim"; }
char* getSnapshotPath() { return (char*)"/nonexistent"; }

int rtEntPoolSize() { return 16; }
int sgEvtPoolSize(char* mode)
{
   if (SAMESTR(mode, "sim")) return 32;
   if (SAMESTR(mode, "gui")) return 32;
   return 0;
}

#ifdef SIM_AUTOSTART
int autostart() { return true; }
#else
int autostart() { return false; }
#endif

#ifdef SIM_GENERATION
long long generationStamp() { return SIM_GENERATION; }
#else
long long generationStamp() { return 0; }
#endif

ScenarioTbl scenario_tbl[] = {
	{1, 7, "S" },
	{0, 0, NULL }
};
ScenarioTbl* getScenarioTbl() { return scenario_tbl; }

Scenario* createScenario(int id)
{
  logHook("createScenario");
  return new Scenario(id);
}

Scenario::~Scenario()
{
   init(CLEAN, NULL);
}

Player* Scenario::createPlayer(int id)
{
  logHook("createPlayer");
  if (id == 7) return new Player(TT_Player, 8);
  return NULL;
}

Entity* Scenario::createEntity(char* base_cl, int type, int id)
{
  logHook("createEntity");
  if (SAMESTR(base_cl, "Entity")) return new Entity(type, id);
  return NULL;
}

void setUserData(int id) { logHook("setUserData"); }

// A behaviour that logs its first tic with the entity it runs on.
template <class Kind>
class Ticking : public Kind
{
  public:
     Ticking(int id, const char* what): Kind(id), what(what) {}
     int tic()
     {
        if (!ticked && this->entity) {
           if (fout) { fprintf(fout, "%s tic of %s\n", what, this->entity->getName()); fflush(fout); }
           ticked = 1;
        }
        return AGAIN;
     }
     const char* what;
     int ticked = 0;
};

Qx_Logic* createLogic(int id)
{
  logHook("createLogic");
  if (id == 31) return new Ticking<Qx_Logic>(id, "logic");
  return NULL;
}
Qx_Knowledge* createKnowledge(int id)
{
  logHook("createKnowledge");
  if (id == 41) return new Ticking<Qx_Knowledge>(id, "knowledge");
  return NULL;
}

// The federate's entry points: each state logged when it changes.
void BrindlexAmbassadorState(int state)
{
  static int last = -1;
  if (state == last) return;
  last = state;
  if (fout) { fprintf(fout, "BrindlexAmbassadorState %d\n", state); fflush(fout); }
}
void BrindlexAmbassadorReset() { logHook("BrindlexAmbassadorReset"); }
void BrindlexAmbassadorExit() { logHook("BrindlexAmbassadorExit"); }
Qx_Network* Qx_RTC::createNetwork() { return new Qx_Network; }

//==================================
BatchTbl batch_tbl[] = {
	{0, 0, NULL }
};

//**********************************
BatchTbl* getBatchTbl() { return batch_tbl; }

//**********************************
Qx_Batch* createBatch(int id)
{
  return NULL;
}

//==================================
ModelTbl model_tbl[] = {
	{0, 0, NULL }
};

//**********************************
Qx_Model* createModel(int id)
{
  return NULL;
}

//**********************************
Qx_PlanPoint* createPlanPoint(int id, Qx_Entity* owner)
{
  return NULL;
}

//**********************************
void Qx_SqlDb::init() {}
void Qx_SqlDb::create() {}
void Qx_SqlDb::clean() {}
