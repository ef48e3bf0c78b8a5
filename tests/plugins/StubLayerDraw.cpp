// A layer-draw library whose entries draw nothing; built for another ABI number, and without the
// plan drawing (BRX_STUB_NO_PLAN).

#include "plugins/sdk/brx_plugin.h"

// Exports the layer-draw entries as stubs that answer 0. BRX_NO_DRAW writes one whole entry from
// its name, and its body uses the parameter names draw, data and mode that BRX_SLOT_CALL must
// declare; the casts to void keep unused-parameter warnings away. With BRX_STUB_NO_PLAN defined
// PlanDraw is not exported at all, so looking it up fails instead of reaching a stub.
BRX_PLUGIN_DECLARE()

#define BRX_NO_DRAW(name)                                                                                             \
    BRX_SLOT_CALL(name)                                                                                               \
    {                                                                                                                 \
        (void)draw, (void)data, (void)mode;                                                                           \
        return 0;                                                                                                     \
    }

BRX_NO_DRAW(RasterDraw)
BRX_NO_DRAW(WebMapDraw)
BRX_NO_DRAW(ArcInfoDraw)
BRX_NO_DRAW(OpenFltDraw)
BRX_NO_DRAW(NavChartDraw)
BRX_NO_DRAW(WireFrameDraw)
BRX_NO_DRAW(SvgMapDraw)
BRX_NO_DRAW(ElevDraw)
BRX_NO_DRAW(CoastDraw)
BRX_NO_DRAW(MeshDraw)
BRX_NO_DRAW(WindDraw)
BRX_NO_DRAW(RoadDraw)
BRX_NO_DRAW(RNavDraw)
BRX_NO_DRAW(ScenDraw)
BRX_NO_DRAW(OvrlyDraw)
BRX_NO_DRAW(FlightPlanDraw)
BRX_NO_DRAW(GridDraw)
BRX_NO_DRAW(OrbitDraw)
BRX_NO_DRAW(GfxDraw)
BRX_NO_DRAW(EntList)
BRX_NO_DRAW(EntDraw)
#ifndef BRX_STUB_NO_PLAN
BRX_NO_DRAW(PlanDraw)
#endif
