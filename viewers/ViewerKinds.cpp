/*
 * Supplies what these kinds add to the base Viewer: a default source under the runtime folder for
 * all but the user's own kind, extra record fields, checks and a define block. Where a kind has
 * its own save and load, both call the base first and then handle the same tokens in the same
 * order, so they must change together. The OpenGL kind also consults the database's viewer list,
 * because its drawing and its subordinate state depend on an Ostravel viewer there.
 */
#include "viewers/ViewerKinds.h"

#include <cstring>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "viewers/ViewerFields.h"

namespace {

// "<runtime folder of the preferences><tail>" into the path field.
void runtimeDefault(char (&field)[kViewerPathSize], const char* tail)
{
    std::snprintf(field, sizeof field, "%s%s", programPreferences().runtimePath, tail);
}

// The guard block of a kind in a pool text.
const char* guard(const char* head, const char* define)
{
    char* text = strGetNew(100);
    std::snprintf(text, 100, "%s\n#define %s\n#endif\n", head, define);
    return text;
}

const char* missing(const char* path, const char* error)
{
    // An empty path is not an error, so a file the user never set passes.
    return *path && !fileExists(path) ? error : nullptr;
}

} // namespace

VwrConsole::VwrConsole(ViewerRep* holder) : Viewer(kConsoleViewer, holder)
{
    // Only a starting value: load replaces it with the path in the record.
    runtimeDefault(sourceFile, "/Console/qx_console.cpp");
}

const char* VwrConsole::defineText()
{
    // ViewerList::defineWords lists the same word, so a renaming has to touch both.
    return guard("#ifndef _VConsole // Viewer Console", "_VConsole");
}

void VwrUser::save(FILE* file)
{
    Viewer::save(file);
    saveString(file, headerFile);
}

int VwrUser::load(FILE* file, int version)
{
    if (!Viewer::load(file, version))
        return 0;
    // No version test guards this token: a record of any version must carry it, or the load fails.
    return loadViewerPath(file, headerFile, "header file") ? 1 : readFailure(file, "the header file of a viewer");
}

const char* VwrUser::check()
{
    // This test comes before the base check, which is where a null owner is handled, so the name
    // needs its own fallback.
    if (*headerFile && !fileExists(headerFile))
        return strAdd("Header file not found \nfor User Viewer: ", owner ? owner->name : "");
    return Viewer::check();
}

const char* VwrUser::defineText()
{
    return guard("#ifndef _VUser // Viewer User", "_VUser");
}

VwrOpenGl::VwrOpenGl(ViewerRep* holder) : Viewer(kOpenGlViewer, holder)
{
    runtimeDefault(sourceFile, "/OpenGl/qx_opengl.cpp");
}

void VwrOpenGl::save(FILE* file)
{
    Viewer::save(file);
    saveNumbers(file, bkgColor[0], bkgColor[1], bkgColor[2]);
    saveNumbers(file, winWidth, winHeight);
    // Pan is written before zoom, the reverse of their declaration; load reads them in this
    // written order.
    saveNumbers(file, allowPan, allowZoom, allowEntityMove);
}

int VwrOpenGl::load(FILE* file, int version)
{
    if (!Viewer::load(file, version))
        return 0;
    if (loadNumbers(file, bkgColor[0], bkgColor[1], bkgColor[2]) != 3 || !allFinite(bkgColor[0], bkgColor[1], bkgColor[2]))
        return readFailure(file, "the background colour of an OpenGL viewer");
    // The newest layout is tested first, and older ones fall back. A record with the single size
    // 640 gives a 640 by 640 window; one without a size leaves both members alone, 800 by 800 in a
    // new object.
    if (version >= kVersionOpenGlHeight) {
        if (loadNumbers(file, winWidth, winHeight) != 2)
            return readFailure(file, "the window size of an OpenGL viewer");
    } else if (version >= kVersionOpenGlSize) {
        if (loadNumbers(file, winWidth) != 1)
            return readFailure(file, "the window size of an OpenGL viewer");
        winHeight = winWidth;
    }
    // The older layout has no entity-move flag, so allowEntityMove keeps its value, 0 in a new
    // object.
    if (version >= kVersionOpenGlEntityMove) {
        if (loadNumbers(file, allowPan, allowZoom, allowEntityMove) != 3)
            return readFailure(file, "the window flags of an OpenGL viewer");
    } else if (version >= kVersionOpenGlPanZoom) {
        if (loadNumbers(file, allowPan, allowZoom) != 2)
            return readFailure(file, "the window flags of an OpenGL viewer");
    }
    return 1;
}

void VwrOpenGl::draw(Canvas* canvas, float scale)
{
    // findKind ignores the enabled state, so the link is drawn to a disabled Ostravel item too.
    Viewer* ostravel = database().viewers.findKind(kOstravelViewer);
    if (!ostravel || !ostravel->owner || !owner) {
        Viewer::draw(canvas, scale);
        return;
    }
    drawLink(canvas, *owner, *ostravel->owner);
}

const char* VwrOpenGl::defineText()
{
    return guard("#ifndef _VOpenGL // Viewer OpenGL", "_VOpenGL");
}

int VwrOpenGl::isSubordinate()
{
    // While this is nonzero, ViewerList::getActive passes over the OpenGL item even when it is
    // enabled.
    return database().viewers.hasOstravel();
}

void VwrOpenGl::setBackground(int colour)
{
    // Red is the lowest byte and lands in bkgColor[0]. For 0x00FF8000 the parts are 0x00, 0x80 and
    // 0xFF, giving 0.0, about 0.502 and 1.0.
    for (int part = 0; part < 3; ++part)
        bkgColor[part] = static_cast<float>((colour >> (8 * part)) & 0xFF) / 255.0f;
}

VwrVegaPrime::VwrVegaPrime(ViewerRep* holder) : Viewer(kVegaPrimeViewer, holder)
{
    runtimeDefault(sourceFile, "/VegaPrime/brx_vega.cpp");
    runtimeDefault(headerFile, "/VegaPrime/brx_vega.h");
}

void VwrVegaPrime::save(FILE* file)
{
    Viewer::save(file);
    saveString(file, headerFile);
    saveString(file, acfFile);
}

int VwrVegaPrime::load(FILE* file, int version)
{
    if (!Viewer::load(file, version))
        return 0;
    // The || keeps the saved order: the ACF token is read only after the header token has
    // succeeded.
    if (!loadViewerPath(file, headerFile, "header file") || !loadViewerPath(file, acfFile, "ACF file"))
        return readFailure(file, "the header and ACF files of a VegaPrime viewer");
    return 1;
}

const char* VwrVegaPrime::check()
{
    // Both file tests apply to a disabled item as well; only the base check looks at the owner's
    // state.
    if (const char* error = missing(headerFile, "Header file not found for Viewer VegaPrime"))
        return error;
    if (const char* error = missing(acfFile, "ACF file not found for Viewer VegaPrime"))
        return error;
    return Viewer::check();
}

const char* VwrVegaPrime::defineText()
{
    return guard("#ifndef _VVegaPrime // Viewer Vega-Prime", "_VVegaPrime");
}

VwrGlStudio::VwrGlStudio(ViewerRep* holder) : Viewer(kGlStudioViewer, holder)
{
    runtimeDefault(sourceFile, "/GL-Studio/glstudio_main.cpp");
}

const char* VwrGlStudio::defineText()
{
    return guard("#ifndef _VGLSTUDIO  // Viewer GL-Studio", "_VGLSTUDIO");
}

int VwrGlStudio::isWindowed()
{
    // The answer comes from the source file's text and is not stored, so editing that file can
    // change it between calls.
    return fileContains(sourceFile, "WinMain");
}
