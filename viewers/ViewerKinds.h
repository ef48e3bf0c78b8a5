#pragma once

// The simple viewer kinds: the text console, a display of the user's own, the OpenGL window,
// VegaPrime and GL Studio.

#include <cstdint>
#include <cstdio>

#include "viewers/Viewer.h"

// The console program whose display is the runtime folder's console source.
class VwrConsole final : public Viewer {
public:
    explicit VwrConsole(ViewerRep* holder);
    const char* defineText() override;
};

// A display of the user's own: a source and a header the user edits.
class VwrUser final : public Viewer {
public:
    explicit VwrUser(ViewerRep* holder) : Viewer(kUserViewer, holder) {}
    // The viewer record, then the header token.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // A missing header, enabled or not, then the base check.
    const char* check() override;
    const char* defineText() override;

    char headerFile[kViewerPathSize] = "";
};

// The OpenGL window of the simulation; it works inside an enabled Ostravel viewer.
class VwrOpenGl final : public Viewer {
public:
    explicit VwrOpenGl(ViewerRep* holder);
    // The viewer record, the colour, the size and the pan, zoom and entity-move flags.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // The dotted link to an Ostravel item, else the "Start" marker.
    void draw(Canvas* canvas, float scale) override;
    const char* defineText() override;
    int isWindowed() override { return 1; }
    int isSubordinate() override;
    // The background from a packed 0x00BBGGRR colour.
    void setBackground(int colour);

    int32_t winWidth = 800;
    int32_t winHeight = 800;
    int32_t allowZoom = 1;
    int32_t allowPan = 1;
    int32_t allowEntityMove = 0;
    float bkgColor[3] = {1.0f, 1.0f, 1.0f};
};

// VegaPrime, configured by a LynX Prime application configuration file.
class VwrVegaPrime final : public Viewer {
public:
    explicit VwrVegaPrime(ViewerRep* holder);
    // The viewer record, then the header and ACF tokens.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // A missing header, then a missing ACF file, then the base check.
    const char* check() override;
    const char* defineText() override;

    char headerFile[kViewerPathSize] = "";
    char acfFile[kViewerPathSize] = "";
};

// A GL Studio application whose main source is compiled into the simulation.
class VwrGlStudio final : public Viewer {
public:
    explicit VwrGlStudio(ViewerRep* holder);
    const char* defineText() override;
    // 1 when the source declares WinMain.
    int isWindowed() override;
};
