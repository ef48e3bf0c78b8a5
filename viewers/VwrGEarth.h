#pragma once

// The globe program that shows the simulation through KML files served by a local web server:
// the workstation writes the first of them, "initial.kml", into the served folder.

#include <cstdint>
#include <cstdio>

#include "viewers/Viewer.h"

class ScnRep;

class VwrGEarth final : public Viewer {
public:
    // The settings of the addresses: the host of the style template's icon and the root address
    // of the local web server that serves the folder.
    static inline const char* iconHost = "https://maps.google.com";
    static inline const char* serverRoot = "http://localhost/";

    explicit VwrGEarth(ViewerRep* holder);
    // The viewer record, the folder token, the rate and the styles, which also the runtime copy
    // carries whole.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    const char* defineText() override;
    // "<kmlFolder>/initial.kml": the styles and, with a scenario, the KML of its features, written
    // the safe way. 0, after the error dialog, when the folder is empty or cannot take the file.
    int writeInitialKml(ScnRep* scenario);

    char kmlFolder[kViewerPathSize] = "";
    int32_t updateRate = 3;
    CodeItem styles;
};
