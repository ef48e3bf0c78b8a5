#pragma once

// The 3-D scene viewers, OpenSceneGraph and Delta3D: the settings of their view, which the
// workstation keeps and writes into the viewer record for the runtime, and their header.

#include <cstdint>
#include <cstdio>

#include "core/WCoord.h"
#include "viewers/Viewer.h"

// What both 3-D viewers keep: the header, the window, the camera and the entity it follows, fog,
// HUD and the lighting flag. Both work inside an enabled Ostravel viewer.
class Vwr3DView : public Viewer {
public:
    // The first camera mode, "Free", which follows no entity.
    static constexpr int kCameraFree = 0;

    void setWindow(int32_t x, int32_t y, int32_t width, int32_t height);
    // A missing header, enabled or not, then the base check.
    const char* check() override;
    int isSubordinate() override;

    char headerFile[kViewerPathSize] = "";
    int32_t specificLight = 0;
    int32_t cameraMode = 4;
    int32_t cameraOffset = 5;
    int32_t focusMode = 0;
    int32_t focusEntity = -1;
    int32_t hud = 0;
    int32_t fog = 0;
    int32_t winX = 300;
    int32_t winY = 200;
    int32_t winWidth = 800;
    int32_t winHeight = 600;

protected:
    Vwr3DView(int32_t kindCode, ViewerRep* holder, const char* headerError);

    // The header token of the record.
    bool loadHeader(FILE* file);
    // "%d\t%d\t%d\t%d\n": the camera mode, the focus mode and entity, the camera offset.
    void saveCamera(FILE* file);
    bool loadCamera(FILE* file);

private:
    const char* headerError_;
};

// The OpenSceneGraph window; its define value names the runtime's build of it.
class VwrOSG final : public Vwr3DView {
public:
    static constexpr int32_t kDefineValue = 34;

    explicit VwrOSG(ViewerRep* holder);
    // The OSG viewer has no default modules.
    void setDefaultModules() {}
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // Pass 45: the include of the header between "#ifdef _VOSG" and "#endif"; every pass the
    // build rules.
    void generate(FILE* file, int pass) override;
    void draw(Canvas* canvas, float scale) override;
    // The focus goes when its entity is removed.
    void forget(Base* object) override;
    const char* defineText() override;

    int32_t codeWizard = 1;
    int32_t defineValue = kDefineValue;
    float fogMin = 200.0f;
    float fogMax = 1000.0f;
    int32_t shadowTerrain = 0;
    int32_t shadowModels = 0;
    int32_t shadowTechnique = 0;
    float ambient = 1.0f;
    float diffuse = 1.0f;
    float specular = 1.0f;
    float attenuation = 0.05f;
    float lightValue = 100.0f;
    int32_t lightOption = 0;
    int32_t lightTime = 12;
    int32_t simTime = 0;
    int16_t layerOsgFile = 1;
    int16_t layerRaster = 0;
    int16_t layerWireframe = 0;
    int16_t layerElevation = 0;
    int16_t layerChecker = 0;
    int16_t layerBorder = 0;
    float terrainOrigin[3] = {0.0f, 0.0f, 0.0f};
    float objectOffset[3] = {0.0f, 0.0f, 0.0f};

private:
    int loadLines(FILE* file, int version);
    int loadLayersAndLight(FILE* file, int version);
};

// The Delta3D engine's view, with the map and context folder of its project and a base module.
class VwrDelta3D final : public Vwr3DView {
public:
    explicit VwrDelta3D(ViewerRep* holder);
    // The base module stands once, at the end of the files.
    void setDefaultModules();
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    const char* defineText() override;

    char mapName[kViewerPathSize] = "";
    char contextDir[kViewerPathSize] = "";
    int32_t shadows = 0;
    WCoord terrainOrigin;
    WCoord objectOffset;

private:
    int loadLines(FILE* file, int version);
};
