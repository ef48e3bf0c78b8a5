// The recording example map-drawing plug-in test_slots.so: it exports the call of every slot.
// Each call appends "<call> <code>" to the record and answers what BRX_SLOTS_ANSWERS gives for
// that call and code (blank-separated triples "<call> <code> <answer>"), else 0.

#include <cstdlib>
#include <sstream>
#include <string>

#include "PluginRecord.h"
#include "plugins/sdk/brx_plugin.h"

namespace {

int answer(const char* call, int mode)
{
    recordLine("%s %d", call, mode);
    const char* answers = std::getenv("BRX_SLOTS_ANSWERS");
    std::istringstream table(answers ? answers : "");
    std::string name;
    int code = 0;
    int value = 0;
    while (table >> name >> code >> value)
        if (name == call && code == mode)
            return value;
    return 0;
}

} // namespace

BRX_PLUGIN_DECLARE()

#define BRX_RECORDED_CALL(name)                                                                 \
    BRX_SLOT_CALL(name)                                                                         \
    {                                                                                           \
        (void)draw;                                                                             \
        (void)data;                                                                             \
        return answer(#name, mode);                                                             \
    }

BRX_RECORDED_CALL(RasterDraw)
BRX_RECORDED_CALL(WebMapDraw)
BRX_RECORDED_CALL(ArcInfoDraw)
BRX_RECORDED_CALL(OpenFltDraw)
BRX_RECORDED_CALL(NavChartDraw)
BRX_RECORDED_CALL(WireFrameDraw)
BRX_RECORDED_CALL(SvgMapDraw)
BRX_RECORDED_CALL(GridDraw)
BRX_RECORDED_CALL(ElevDraw)
BRX_RECORDED_CALL(CoastDraw)
BRX_RECORDED_CALL(RNavDraw)
BRX_RECORDED_CALL(MeshDraw)
BRX_RECORDED_CALL(WindDraw)
BRX_RECORDED_CALL(RoadDraw)
BRX_RECORDED_CALL(ScenDraw)
BRX_RECORDED_CALL(FlightPlanDraw)
BRX_RECORDED_CALL(OrbitDraw)
BRX_RECORDED_CALL(ExtraDraw)
BRX_RECORDED_CALL(GfxDraw)
BRX_RECORDED_CALL(OvrlyDraw)
BRX_RECORDED_CALL(EntList)
BRX_RECORDED_CALL(EntDraw)
BRX_RECORDED_CALL(PlanDraw)
BRX_RECORDED_CALL(Editor3D)
BRX_RECORDED_CALL(GlobeView)
