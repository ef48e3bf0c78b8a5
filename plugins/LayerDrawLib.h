#pragma once

// The reference layer-draw library (plugins/layerdraw/), staged into the installation's plug-in
// folder once under the default file name of every map-drawing slot it serves. Not built yet: the
// ".plg" loader's defaults, which then bind the same files.

class Plugin;

struct LayerDrawEntry {
    int slot;
    const char* name;
    const char* dll;
};

inline constexpr LayerDrawEntry kLayerDrawEntries[] = {
    {0, "RasterDraw", "def_raster.dll"},    {1, "WebMapDraw", "def_webmap.dll"},
    {2, "ArcInfoDraw", "def_arcinfo.dll"},  {3, "OpenFltDraw", "def_openflt.dll"},
    {4, "NavChartDraw", "def_navchart.dll"}, {5, "WireFrameDraw", "def_wireframe.dll"},
    {6, "SvgMapDraw", "def_svgmap.dll"},    {7, "GridDraw", "def_grid.dll"},
    {8, "ElevDraw", "def_elev.dll"},        {9, "CoastDraw", "def_coast.dll"},
    {10, "RNavDraw", "def_rnav.dll"},       {11, "MeshDraw", "def_mesh.dll"},
    {12, "WindDraw", "def_wind.dll"},       {13, "RoadDraw", "def_road.dll"},
    {14, "ScenDraw", "def_scenario.dll"},   {15, "FlightPlanDraw", "def_fplan.dll"},
    {16, "OrbitDraw", "def_orbit.dll"},     {19, "OvrlyDraw", "def_overlay.dll"},
    {22, "PlanDraw", "def_plan.dll"},
};

// Names each slot's call and loads its default library from the plug-in folder; a failure is
// the slot's status and log line.
void loadLayerDrawSlots(Plugin& plugins);
