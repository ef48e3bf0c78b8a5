

#include "Sim.h"

#include "array.cpp"

void runtimeSetup()
{
   if (fout) { fprintf(fout, "runtimeSetup\n"); fflush(fout); }
   qx_rtc->engineIsRealTime();
   qx_rtc->setClockFreq(100);
   qx_rtc->setIntegrationTime(1.0 /qx_rtc->getClockFreq());
}

void globalInit(int _phase, MData* _mdata)
{
   if (fout) { fprintf(fout, "globalInit %d\n", _phase); fflush(fout); }
}

int worldCoordType() { return 0; }

void Scenario::init(int _phase, MData* _mdata)
{
   if (_phase == CLEAN) return;
   switch (getId()) {
     case 7: {
#ifdef SIM_INFORM
        qx_rtc->inform("Error", "x");
#endif
#ifdef SIM_GIS
        for (const brx_engine::GisLayerDef& layer : qx_rtc->getDatabase()->find(7)->gisLayers)
            for (const brx_engine::GisShapeDef& shape : layer.shapes)
                if (fout) fprintf(fout, "gis %s %d %s\n", layer.name.c_str(), shape.type,
                                     shape.values.empty() ? "" : shape.values.back().c_str());
        if (fout) fflush(fout);
#endif
     } break;
   }
}

int Scenario::tic() { return AGAIN; }
void Scenario::react(Event* _event) { setEvent(_event); }
void Player::init(int _phase, MData* _mdata) {}
int Player::tic() { return AGAIN; }
void Entity::init(int _phase, MData* _mdata) {}
int Entity::tic() { return AGAIN; }
