#pragma once

// The STK link of the simulation: COM, an Active-X application built from the runtime's viewer
// sources around an STK scenario, or Connect with a header the generated code includes.

#include <cstdint>
#include <cstdio>

#include "viewers/Viewer.h"

class VwrSTK final : public Viewer {
public:
    enum Mode : int32_t { kCom = 0, kActiveX = 1, kConnect = 2 };
    static constexpr int kSettingSize = 20;

    explicit VwrSTK(ViewerRep* holder);
    // The 21 Active-X modules of the runtime, each once, at the end of the files in their order.
    void setDefaultModules();
    // The viewer record, the scenario and header tokens, the settings line and the two modes.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // Active-X writes nothing; else pass 0 includes the header, and every pass the build rules.
    void generate(FILE* file, int pass) override;
    // Active-X builds nothing here: its modules are Windows sources.
    std::vector<ViewerUnit> buildUnits() const override;
    // Active-X: a missing scenario; Connect: a missing header; a header that cannot stand in an
    // include; then the base check.
    const char* check() override;
    const char* defineText() override;
    int isWindowed() override { return mode == kActiveX; }

    char headerFile[kViewerPathSize] = "";
    char scenarioFile[kViewerPathSize] = "";
    int32_t mode = kCom;
    float refreshRate = 30.0f;
    char refreshMode[kSettingSize] = "HighSpeed";
    float refreshDelta = 0.1f;
    char animMode[kSettingSize] = "XRealTime";
    float multiplier = 1.0f;

private:
    int loadSettings(FILE* file, int version);
    // Whether the header can stand between '<' and '>' of an include line.
    bool headerIncludable() const;
};
