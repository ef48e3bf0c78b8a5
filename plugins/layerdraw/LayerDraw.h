#pragma once

// The reference map-drawing functions of the terrain layers, the grid, the winds, the plans, the
// navigation data, the flight plans, the orbits and the entities, each of the plug-in call's form
// f(drawing, object, code): 0 draws, 1 is the hit test at the mouse record's map point, 16
// releases the GL objects the function made for the object. Built twice from one source: a static
// library for in-process use (namespace layerdraw) and, with BRX_LAYERDRAW_SHARED, the shared
// object whose extern "C" entry points the loader binds.

class Draw;

#ifdef BRX_LAYERDRAW_SHARED
#define BRX_LAYERDRAW_BEGIN extern "C" {
#define BRX_LAYERDRAW_END }
#define BRX_LAYERDRAW_API __attribute__((visibility("default")))
#else
#define BRX_LAYERDRAW_BEGIN namespace layerdraw {
#define BRX_LAYERDRAW_END }
#define BRX_LAYERDRAW_API
#endif

BRX_LAYERDRAW_BEGIN
// 21 draws the terrain's globe in the globe view, the tiles' pictures on it.
BRX_LAYERDRAW_API int RasterDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int WebMapDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int ArcInfoDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int OpenFltDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int NavChartDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int WireFrameDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int SvgMapDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int GridDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int ElevDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int CoastDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int MeshDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int WindDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int RoadDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int PlanDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int OrbitDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int RNavDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_API int FlightPlanDraw(Draw* draw, void* data, int mode);
// The scenario's map tools (SightDraw.cpp): 0 draws the info line, line of sight or area of
// sight the scenario's tool points hold; 18, 19 and 20 end that tool's drawing, 16 any.
BRX_LAYERDRAW_API int ScenDraw(Draw* draw, void* data, int mode);
// The inset panels (OverlayDraw.cpp): 2, 7 and 10 draw the overview, the altitude scale and the
// profile; 6, 9 and 12 answer 1 for a press in that panel, the overview's re-centring the view.
BRX_LAYERDRAW_API int OvrlyDraw(Draw* draw, void* data, int mode);
// The entity's default symbol (EntityDraw.cpp): 0 draws it; every other code answers 0.
BRX_LAYERDRAW_API int EntDraw(Draw* draw, void* data, int mode);
// The runtime tree's list of the scenario's players: 0 makes it the scenario's, 16 lets it go.
BRX_LAYERDRAW_API int EntList(Draw* draw, void* data, int mode);
// No graphics records are drawn: 0 for every code.
BRX_LAYERDRAW_API int GfxDraw(Draw* draw, void* data, int mode);
BRX_LAYERDRAW_END
