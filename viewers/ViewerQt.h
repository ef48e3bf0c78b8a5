#pragma once

// The viewers built as Qt applications: a Qt project of the user's (VwrQt) and the sister 3-D
// viewer Ostravel, whose sources lie in the viewer folder.

#include <cstdint>
#include <cstdio>

#include "viewers/Viewer.h"

inline constexpr int kQtExeNameSize = 80;

class VwrQt final : public Viewer {
public:
    explicit VwrQt(ViewerRep* holder);
    // The viewer record, the build folder, the executable's name and the OpenGL flag.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // Pass 114: the project's make in its build folder; 115: its executable started; other
    // passes the build rules.
    void generate(FILE* file, int pass) override;
    // The build folder, then the executable's name, then the base check.
    const char* check() override;
    const char* defineText() override;
    int isWindowed() override { return 1; }

    int32_t openGl = 0;
    char exeName[kQtExeNameSize] = "";
    char buildDir[kViewerPathSize] = "";
};

class VwrOstravel final : public Viewer {
public:
    explicit VwrOstravel(ViewerRep* holder);
    // The viewer record, the build folder and the HMI flag.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // Pass 45 and 39: the glue files of the viewer folder, then the build rules; 114: the
    // project's make in the build folder.
    void generate(FILE* file, int pass) override;
    const char* check() override;
    const char* defineText() override;
    int isWindowed() override { return 1; }
    // The project file (the source) with its DESTDIR and TARGET lines naming the database's
    // runtime folder and name; 0 when it could not be rewritten, the file left as it was.
    int updateProject();

    int32_t includeHmi = 0;
    char buildDir[kViewerPathSize] = "";
};

// The executable's name that a Qt build folder "build-<project>-<kit>-<configuration>" proposes:
// the text between its first '-' and the next (to the end without one), empty without '-'.
const char* proposedExeName(const char* folder);
