/*
 * Saves and loads the records of the OpenSceneGraph and Delta3D viewers and writes the text they
 * add to the generated program. Each load runs the base record first, then the path tokens, then
 * the numeric lines, in the order save writes them. The file's version selects the shape of each
 * line, and a field absent from an old record keeps the value it had before the load. Values go
 * straight into the members, so a load that returns 0 leaves those read so far in place. The
 * shared base keeps the header check and the camera line for both.
 */
#include "viewers/View3DKinds.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "codegen/GenShapes.h"
#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "model/entities/EntScnRep.h"
#include "viewers/ViewerFields.h"

namespace {

// The generation pass in which the OSG viewer writes its header's include.
constexpr int kDefinePass = 45;

// The record lines of the 3-D viewers by the version that brought them.
constexpr int kVersionViewLines = 90;
// Each number is compared with the version of the file being read. Changing one would misread
// files already written; a new line or column in a save needs a new constant and a matching branch
// in the loader.
constexpr int kVersionOsgWizard = 196;
constexpr int kVersionOsgRuntimeNames = 285;
constexpr int kVersionOsgDefineValue = 317;
constexpr int kVersionOsgOneHeaderToken = 322;
constexpr int kVersionViewOffsetZ = 329;
constexpr int kVersionOsgLayers = 333;
constexpr int kVersionOsgLayerFile = 334;
constexpr int kVersionOsgLight = 335;
constexpr int kVersionViewTerrainOrigin = 337;
constexpr int kVersionViewFog = 341;
constexpr int kVersionOsgLayerBorder = 343;
constexpr int kVersionOsgFogRange = 346;
constexpr int kVersionOsgShadows = 347;
constexpr int kVersionOsgShadowTechnique = 348;
constexpr int kVersionOsgLightTime = 411;
constexpr int kVersionDelta3DContext = 165;

// Every from in the field becomes to; a result longer than the field is cut and logged.
void renameIn(char (&field)[kViewerPathSize], const char* from, const char* to)
{
    std::string text = field;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text cannot be replaced again without end. The searched text must not be empty, as that is
    // found at every position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + std::strlen(to)))
        text.replace(at, std::strlen(from), to);
    if (text.size() >= sizeof field)
        guiLogPrintf("The viewer's path <%s> is cut to %zu characters\n", text.c_str(), sizeof field - 1);
    std::snprintf(field, sizeof field, "%s", text.c_str());
}

// The offsets before the terrain origin was kept: a number dropped, then x, y and from 329 z.
template <typename T>
bool loadOldOffset(FILE* file, int version, T& x, T& y, T& z)
{
    // The leading number is read only to keep the columns in step. A version 328 line holds three
    // numbers and leaves z alone, a version 329 line holds four.
    int32_t dropped = 0;
    if (version < kVersionViewOffsetZ)
        return loadNumbers(file, dropped, x, y) == 3 && allFinite(x, y);
    return loadNumbers(file, dropped, x, y, z) == 4 && allFinite(x, y, z);
}

template <typename T>
bool loadTriple(FILE* file, T& x, T& y, T& z)
{
    return loadNumbers(file, x, y, z) == 3 && allFinite(x, y, z);
}

} // namespace

Vwr3DView::Vwr3DView(int32_t kindCode, ViewerRep* holder, const char* headerError)
    : Viewer(kindCode, holder), headerError_(headerError)
{
}

void Vwr3DView::setWindow(int32_t x, int32_t y, int32_t width, int32_t height)
{
    winX = x;
    winY = y;
    winWidth = width;
    winHeight = height;
}

const char* Vwr3DView::check()
{
    if (const char* error = missingFile(headerFile, headerError_))
        return error;
    return Viewer::check();
}

int Vwr3DView::isSubordinate()
{
    return database().viewers.hasOstravel();
}

bool Vwr3DView::loadHeader(FILE* file)
{
    return loadViewerPath(file, headerFile, "header file");
}

void Vwr3DView::saveCamera(FILE* file)
{
    // loadCamera reads these four in the same order, so the two must change together.
    saveNumbers(file, cameraMode, focusMode, focusEntity, cameraOffset);
}

bool Vwr3DView::loadCamera(FILE* file)
{
    return loadNumbers(file, cameraMode, focusMode, focusEntity, cameraOffset) == 4;
}

VwrOSG::VwrOSG(ViewerRep* holder) : Vwr3DView(kOsgViewer, holder, "Header file not found for Viewer OSG")
{
    runtimeDefault(sourceFile, "/OSG/qx_runtime_osg.cpp");
    runtimeDefault(headerFile, "/OSG/qx_runtime_osg.h");
    setWindow(300, 200, 800, 600);
    setDefaultModules();
}

void VwrOSG::save(FILE* file)
{
    Viewer::save(file);
    saveString(file, headerFile);
    // The fifth number is a constant 0 that loadLines reads and drops; the Delta3D record has its
    // shadows flag in that column.
    saveNumbers(file, winX, winY, winWidth, winHeight, 0, specificLight);
    saveNumbers(file, shadowTerrain, shadowModels, shadowTechnique);
    saveCamera(file);
    // The constant is written, not the member defineValue, so a value loaded from an older file is
    // not carried into the next save.
    saveNumbers(file, fog, hud, codeWizard, kDefineValue);
    saveNumbers(file, fogMin, fogMax);
    saveNumbers(file, terrainOrigin[0], terrainOrigin[1], terrainOrigin[2]);
    saveNumbers(file, objectOffset[0], objectOffset[1], objectOffset[2]);
    saveNumbers(file, layerOsgFile, layerRaster, layerWireframe, layerElevation, layerChecker, layerBorder);
    saveNumbers(file, ambient, diffuse, specular, attenuation, lightValue, lightOption, lightTime, simTime);
}

int VwrOSG::load(FILE* file, int version)
{
    if (!Viewer::load(file, version))
        return 0;
    if (!loadHeader(file))
        return readFailure(file, "the header file of an OSG viewer");
    // Records before version 322 have a second token here. It has to be read, or the window line
    // would start on it.
    if (version < kVersionOsgOneHeaderToken) {
        char dropped[kViewerPathSize];
        if (!loadViewerPath(file, dropped, "second header token"))
            return readFailure(file, "the second header token of an OSG viewer");
    }
    // Older records name the former runtime files: a path ending in "qx_osg.h" becomes one ending
    // in "qx_runtime_osg.h", eight characters longer. The file list is emptied as well, so none of
    // its old entries stay.
    if (version < kVersionOsgRuntimeNames) {
        renameIn(headerFile, "qx_osg.h", "qx_runtime_osg.h");
        renameIn(sourceFile, "qx_osg.cpp", "qx_runtime_osg.cpp");
        files.clear();
    }
    return loadLines(file, version);
}

int VwrOSG::loadLines(FILE* file, int version)
{
    // A version 300 record shows how the branches combine: window, no shadows, camera, then HUD
    // and code wizard, no fog distances, an old offset line of three numbers, and the end, since
    // layers begin at 333.
    int32_t dropped = 0;
    if (loadNumbers(file, winX, winY, winWidth, winHeight, dropped, specificLight) != 6)
        return readFailure(file, "the window of an OSG viewer");
    // The shadow line stands between window and camera. Version 347 has two numbers and 348 adds
    // the technique; before 347 there is no line, and the second condition fails before anything
    // is read.
    if (version >= kVersionOsgShadowTechnique) {
        if (loadNumbers(file, shadowTerrain, shadowModels, shadowTechnique) != 3)
            return readFailure(file, "the shadows of an OSG viewer");
    } else if (version >= kVersionOsgShadows && loadNumbers(file, shadowTerrain, shadowModels) != 2) {
        return readFailure(file, "the shadows of an OSG viewer");
    }
    if (!loadCamera(file))
        return readFailure(file, "the camera of an OSG viewer");
    if (version < kVersionViewLines)
        return 1;
    // Fog was put in front of the other flags at version 341, so the older forms start at the HUD.
    // The count must match exactly, which catches a short line.
    int flags = 0;
    if (version >= kVersionViewFog)
        flags = loadNumbers(file, fog, hud, codeWizard, defineValue) == 4;
    else if (version >= kVersionOsgDefineValue)
        flags = loadNumbers(file, hud, codeWizard, defineValue) == 3;
    else if (version >= kVersionOsgWizard)
        flags = loadNumbers(file, hud, codeWizard) == 2;
    else
        flags = loadNumbers(file, hud) == 1;
    if (!flags)
        return readFailure(file, "the fog and HUD flags of an OSG viewer");
    if (version >= kVersionOsgFogRange && (loadNumbers(file, fogMin, fogMax) != 2 || !allFinite(fogMin, fogMax)))
        return readFailure(file, "the fog distances of an OSG viewer");
    // From version 337 there are two triples, terrain origin first. An older file fills the object
    // offset alone, and the terrain origin keeps its value.
    const bool offsets = version >= kVersionViewTerrainOrigin
                             ? loadTriple(file, terrainOrigin[0], terrainOrigin[1], terrainOrigin[2])
                                   && loadTriple(file, objectOffset[0], objectOffset[1], objectOffset[2])
                             : loadOldOffset(file, version, objectOffset[0], objectOffset[1], objectOffset[2]);
    if (!offsets)
        return readFailure(file, "the offsets of an OSG viewer");
    return version < kVersionOsgLayers ? 1 : loadLayersAndLight(file, version);
}

int VwrOSG::loadLayersAndLight(FILE* file, int version)
{
    // The OSG file layer was added in front at version 334 and the border at the end at 343. A
    // version 333 line thus starts at the raster layer, and layerOsgFile keeps its default of 1 in
    // a new viewer.
    int layers = 0;
    if (version >= kVersionOsgLayerBorder)
        layers = loadNumbers(file, layerOsgFile, layerRaster, layerWireframe, layerElevation, layerChecker, layerBorder) == 6;
    else if (version >= kVersionOsgLayerFile)
        layers = loadNumbers(file, layerOsgFile, layerRaster, layerWireframe, layerElevation, layerChecker) == 5;
    else
        layers = loadNumbers(file, layerRaster, layerWireframe, layerElevation, layerChecker) == 4;
    if (!layers)
        return readFailure(file, "the build layers of an OSG viewer");
    if (version < kVersionOsgLight)
        return 1;
    // Version 411 adds the two times at the end. Only the floating-point values need the finite
    // test; the option and the times are integers.
    const int light = version >= kVersionOsgLightTime
                          ? loadNumbers(file, ambient, diffuse, specular, attenuation, lightValue, lightOption, lightTime, simTime) == 8
                          : loadNumbers(file, ambient, diffuse, specular, attenuation, lightValue, lightOption) == 6;
    if (!light || !allFinite(ambient, diffuse, specular, attenuation, lightValue))
        return readFailure(file, "the lighting of an OSG viewer");
    return 1;
}

void VwrOSG::generate(FILE* file, int pass)
{
    // The guard lets the header in only where _VOSG is defined, the name that defineText defines.
    // Both guard lines are written even when the header path is empty.
    if (pass == kDefinePass) {
        std::fputs("\n\n#ifdef _VOSG\n", file);
        if (*headerFile)
            std::fprintf(file, "#include \"%s\"\n", cLiteral(headerFile));
        std::fputs("#endif\n\n", file);
    }
    Viewer::generate(file, pass);
}

void VwrOSG::draw(Canvas* canvas, float scale)
{
    drawHostedLink(*this, canvas, scale);
}

void VwrOSG::forget(Base* object)
{
    // The type is tested before the id, so an object of another class with the same number does
    // not clear the focus. A null object fails the cast and changes nothing.
    if (dynamic_cast<EntScnRep*>(object) && object->id == focusEntity)
        focusEntity = -1;
}

const char* VwrOSG::defineText()
{
    char* text = strGetNew(200);
    // The number comes from the member, so a loaded define value shows in this text.
    std::snprintf(text, 200,
                  "#ifndef _VOSG\n#define _VOSG %d  // Viewer OpenSceneGraph\n#include \"qx_osg.h\"\n"
                  "#include \"visual_effects.h\"\n#include \"sound_effects.h\"\n#endif\n",
                  defineValue);
    return text;
}

VwrDelta3D::VwrDelta3D(ViewerRep* holder) : Vwr3DView(kDelta3DViewer, holder, "Header file not found for Viewer Delta3D")
{
    // An unset or empty DELTA_ROOT leaves the context folder empty. With "/opt/d3" it becomes
    // "/opt/d3/examples/data/demoMap". A result that does not fit is logged and not stored, since
    // a cut path would name another folder.
    if (const char* root = std::getenv("DELTA_ROOT"); root && *root) {
        const std::string context = std::string(root) + "/examples/data/demoMap";
        if (context.size() < sizeof contextDir)
            std::snprintf(contextDir, sizeof contextDir, "%s", context.c_str());
        else
            guiLogPrintf("DELTA_ROOT is too long for the Delta3D context folder: <%s>\n", root);
    }
    runtimeDefault(sourceFile, "/Delta3D/qx_d3d.cpp");
    runtimeDefault(headerFile, "/Delta3D/qx_d3d.h");
    setWindow(300, 200, 800, 600);
    setDefaultModules();
}

void VwrDelta3D::setDefaultModules()
{
    addFile((std::string(getInstallDir()) + "/runtime/delta3d/d3d_base.cpp").c_str());
}

void VwrDelta3D::save(FILE* file)
{
    Viewer::save(file);
    saveString(file, headerFile);
    saveString(file, mapName);
    saveString(file, contextDir);
    saveNumbers(file, winX, winY, winWidth, winHeight, shadows, specificLight);
    saveCamera(file);
    saveNumbers(file, fog, hud);
    saveNumbers(file, terrainOrigin.x, terrainOrigin.y, terrainOrigin.z);
    saveNumbers(file, objectOffset.x, objectOffset.y, objectOffset.z);
}

int VwrDelta3D::load(FILE* file, int version)
{
    if (!Viewer::load(file, version))
        return 0;
    if (!loadHeader(file) || !loadViewerPath(file, mapName, "map name", false))
        return readFailure(file, "the header file and map name of a Delta3D viewer");
    // A record before version 165 has no context folder, so the one the constructor derived from
    // DELTA_ROOT stays.
    if (version >= kVersionDelta3DContext && !loadViewerPath(file, contextDir, "context folder"))
        return readFailure(file, "the context folder of a Delta3D viewer");
    return loadLines(file, version);
}

int VwrDelta3D::loadLines(FILE* file, int version)
{
    // All six numbers are kept here, the fifth as the shadows flag.
    if (loadNumbers(file, winX, winY, winWidth, winHeight, shadows, specificLight) != 6)
        return readFailure(file, "the window of a Delta3D viewer");
    if (!loadCamera(file))
        return readFailure(file, "the camera of a Delta3D viewer");
    if (version < kVersionViewLines)
        return 1;
    // A version 340 record has the HUD flag alone but already both offset triples, as those came
    // at 337 and fog at 341. The two tests are therefore separate.
    const bool flags = version >= kVersionViewFog ? loadNumbers(file, fog, hud) == 2 : loadNumbers(file, hud) == 1;
    if (!flags)
        return readFailure(file, "the fog and HUD flags of a Delta3D viewer");
    const bool offsets = version >= kVersionViewTerrainOrigin
                             ? loadTriple(file, terrainOrigin.x, terrainOrigin.y, terrainOrigin.z)
                                   && loadTriple(file, objectOffset.x, objectOffset.y, objectOffset.z)
                             : loadOldOffset(file, version, objectOffset.x, objectOffset.y, objectOffset.z);
    return offsets ? 1 : readFailure(file, "the offsets of a Delta3D viewer");
}

const char* VwrDelta3D::defineText()
{
    return defineGuard("#ifndef _VDelta3D  // Viewer Delta-3D", "_VDelta3D");
}
