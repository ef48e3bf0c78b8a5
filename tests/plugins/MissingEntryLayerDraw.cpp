// A layer-draw library of the right ABI version that lacks the plan drawing.

#include "plugins/LayerDrawLib.h"

// Exports the ABI number and layer entries that draw nothing and return 0.
class Draw;

extern "C" std::intptr_t LayerDrawAbi()
{
    return kLayerDrawAbi;
}

// Each use defines one exported entry. C linkage keeps the name unmangled, so it can be looked up
// as written, and the Draw pointer is never followed, so the forward declaration is enough. An
// entry not listed below does not exist in the library.
#define BRX_NO_DRAW(name)                                                                                             \
    extern "C" int name(Draw*, void*, int)                                                                            \
    {                                                                                                                 \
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
