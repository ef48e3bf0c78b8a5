#pragma once

// The reference layer-draw library (plugins/layerdraw/), staged as the installation folder's
// lib/libbrx_layerdraw.so and bound into the map-drawing slots at start-up. Not built yet: the
// ".plg" loader, which then binds the same functions through its files.

#include <cstdint>
#include <string>

class Plugin;

// Raised whenever the drawing object's or a drawn object's layout changes.
inline constexpr std::intptr_t kLayerDrawAbi = 1;
inline constexpr const char* kLayerDrawAbiEntry = "LayerDrawAbi";
inline constexpr const char* kLayerDrawFile = "lib/libbrx_layerdraw.so";

struct LayerDrawEntry {
    int slot;
    const char* name;
};

inline constexpr LayerDrawEntry kLayerDrawEntries[] = {
    {0, "RasterDraw"},      {1, "WebMapDraw"},      {2, "ArcInfoDraw"},     {3, "OpenFltDraw"},     {4, "NavChartDraw"},
    {5, "WireFrameDraw"},   {6, "SvgMapDraw"},      {7, "GridDraw"},        {8, "ElevDraw"},        {9, "CoastDraw"},
    {10, "RNavDraw"},       {11, "MeshDraw"},       {12, "WindDraw"},       {13, "RoadDraw"},       {14, "ScenDraw"},
    {15, "FlightPlanDraw"}, {16, "OrbitDraw"},      {19, "OvrlyDraw"},      {22, "PlanDraw"},
};

// Opens the shared object at path, checks its ABI version, then looks up every entry point and
// only then binds them into the slots; the library stays loaded for the program's life. False
// with the reason in error ("dlopen: ...", "<path>: ABI version 2, this program needs 1",
// "missing symbol <name>"), nothing bound and the library released.
bool bindLayerDraw(Plugin& plugins, const std::string& path, std::string& error);

// The installation folder's library bound; a refusal is one GUI-log line.
void bindInstalledLayerDraw(Plugin& plugins, const char* installFolder);
