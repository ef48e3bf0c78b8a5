/*
 * Keeps the STK viewer's settings and its share of the generated code. The mode steers nearly
 * everything: Active-X yields no build units and no generated text, while the other modes use the
 * base viewer's rules with the header include in front. load follows the order of save and
 * branches on the file's version, as the record grew over several formats. check tests what the
 * chosen mode needs before the base check runs.
 */
#include "viewers/VwrStk.h"

#include <cstring>
#include <string>

#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Files.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "viewers/ViewerFields.h"

namespace {

constexpr int kIncludePass = 0;

// The first file versions that hold the matching part of the record; load and loadSettings compare
// against them.
constexpr int kVersionStkScenario = 132;
constexpr int kVersionStkSettings = 133;
constexpr int kVersionStkMode = 134;
constexpr int kVersionStkHeader = 135;
constexpr int kVersionStkMultiplier = 224;

constexpr const char* kModules[] = {
    "AgDrawElem.cpp",       "AgDrawElemCollection.cpp", "agexeccmdresult.cpp",   "AgObjPathCollection.cpp",
    "agpickinfodata.cpp",   "AgRubberBandPickInfoData.cpp", "agstkxapplication.cpp", "aguiax2dcntrl.cpp",
    "aguiaxvocntrl.cpp",    "ChildFrm.cpp",             "ConnectCommandDlg.cpp", "ConnectPortDialog.cpp",
    "CPPMDI.cpp",           "CPPMDI2DView.cpp",         "CPPMDIDoc.cpp",         "CPPMDIVOView.cpp",
    "font.cpp",             "MainFrm.cpp",              "picture.cpp",           "StdAfx.cpp",
    "STKAppSink.cpp",
};

} // namespace

VwrSTK::VwrSTK(ViewerRep* holder) : Viewer(kStkViewer, holder)
{
    setDefaultModules();
}

void VwrSTK::setDefaultModules()
{
    const std::string folder = std::string(getInstallDir()) + "/runtime/stk/viewer/";
    for (const char* name : kModules)
        addFile((folder + name).c_str());
}

void VwrSTK::save(FILE* file)
{
    Viewer::save(file);
    saveString(file, scenarioFile);
    saveString(file, headerFile);
    // These four numbers form one group, and loadSettings must read them in this order.
    saveNumbers(file, mode, refreshRate, refreshDelta, multiplier);
    saveString(file, refreshMode);
    saveString(file, animMode);
}

int VwrSTK::load(FILE* file, int version)
{
    if (!Viewer::load(file, version))
        return 0;
    // Files before 132 end this record after the base part, so the new viewer's defaults stay.
    if (version < kVersionStkScenario)
        return 1;
    if (!loadViewerPath(file, scenarioFile, "scenario file"))
        return readFailure(file, "the scenario file of an STK viewer");
    if (version >= kVersionStkHeader && !loadViewerPath(file, headerFile, "header file"))
        return readFailure(file, "the header file of an STK viewer");
    // Older files list the modules here, between the header and the settings. They have to be read
    // at this point, or the settings would be read from the wrong place.
    if (version < kVersionViewerFiles) {
        int32_t count = 0;
        if (!loadCount(file, "STK modules", count))
            return 0;
        for (int32_t i = 0; i < count; ++i) {
            char path[kViewerPathSize];
            if (!loadViewerPath(file, path, "module"))
                return readFailure(file, "a module of an STK viewer");
            addFile(path);
        }
    }
    // Version 132 stops here; from 133 on the settings follow.
    return version < kVersionStkSettings ? 1 : loadSettings(file, version);
}

int VwrSTK::loadSettings(FILE* file, int version)
{
    // The count read must match the version: four numbers from 224 on, three from 134 to 223, two
    // at 133. A file of version 200, say, gives mode, rate and delta, and multiplier keeps its
    // value.
    bool settings = false;
    if (version >= kVersionStkMultiplier)
        settings = loadNumbers(file, mode, refreshRate, refreshDelta, multiplier) == 4;
    else if (version >= kVersionStkMode)
        settings = loadNumbers(file, mode, refreshRate, refreshDelta) == 3;
    else
        settings = loadNumbers(file, refreshRate, refreshDelta) == 2;
    // A short read and a number that is not finite are refused alike, before the two mode texts
    // are read.
    if (!settings || !allFinite(refreshRate, refreshDelta, multiplier))
        return readFailure(file, "the animation settings of an STK viewer");
    if (!loadViewerPath(file, refreshMode, "refresh mode", false) || !loadViewerPath(file, animMode, "animation mode", false))
        return readFailure(file, "the refresh and animation modes of an STK viewer");
    return 1;
}

void VwrSTK::generate(FILE* file, int pass)
{
    if (mode == kActiveX)
        return;
    // An empty header writes no include line, and a name that would break the line is left out as
    // well.
    if (pass == kIncludePass && *headerFile && headerIncludable())
        std::fprintf(file, "#include <%s>\n", headerFile);
    Viewer::generate(file, pass);
}

std::vector<ViewerUnit> VwrSTK::buildUnits() const
{
    return mode == kActiveX ? std::vector<ViewerUnit>{} : Viewer::buildUnits();
}

const char* VwrSTK::check()
{
    if (mode == kActiveX)
        if (const char* error = missingFile(scenarioFile, "STK Viewer: Cannot find Scenario File!"))
            return error;
    if (mode == kConnect)
        if (const char* error = missingFile(headerFile, "Header file not found for Viewer STK"))
            return error;
    // Active-X is exempt because generate writes no include in that mode.
    if (mode != kActiveX && !headerIncludable())
        return strAdd3("The header path of Viewer ", owner ? owner->name : "STK", " holds '>' or a line break: it cannot be included");
    return Viewer::check();
}

bool VwrSTK::headerIncludable() const
{
    // A null answer means none of the three characters occurs, so an empty header passes.
    return std::strpbrk(headerFile, ">\r\n") == nullptr;
}

const char* VwrSTK::defineText()
{
    return defineGuard("#ifndef _VSTK  // Viewer STK", "_VSTK");
}
