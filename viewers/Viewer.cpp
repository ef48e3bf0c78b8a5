/*
 * Ties viewer kind codes to the classes built for them and implements the record, marker and check
 * that kinds inherit. A code passes through viewerKind to its table row, whose function makeViewer
 * calls to construct the object. Kinds with fields of their own, such as VwrUser, run the base
 * save and load before their extra tokens, so the base record must keep its order.
 */
#include "viewers/Viewer.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "viewers/View3DKinds.h"
#include "viewers/ViewerFields.h"
#include "viewers/VwrGEarth.h"
#include "viewers/VwrStk.h"
#include "viewers/ViewerKinds.h"
#include "viewers/ViewerProducts.h"
#include "viewers/ViewerQt.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kBlack = 0x000000;
// Colours are packed 0x00BBGGRR, so the high byte is blue.
constexpr int kBlue = 0xFF0000;
constexpr int kLime = 0x00FF00;

template <class Kind>
Viewer* make(ViewerRep* owner)
{
    return new Kind(owner);
}

// Rows are searched by code, not indexed: code 8 is absent, so GLStudio has code 9 but stands at
// index 8.
constexpr ViewerKind kKinds[] = {
    {kConsoleViewer, "Console", make<VwrConsole>},
    {kUserViewer, "User", make<VwrUser>},
    {kOpenGlViewer, "OpenGL", make<VwrOpenGl>},
    {kVegaPrimeViewer, "VegaPrime", make<VwrVegaPrime>},
    {kGEarthViewer, "GEarth", make<VwrGEarth>},
    {kOsgViewer, "OSG", make<VwrOSG>},
    {kStkViewer, "STK", make<VwrSTK>},
    {kDelta3DViewer, "Delta3D", make<VwrDelta3D>},
    {kGlStudioViewer, "GLStudio", make<VwrGlStudio>},
    {kTritonViewer, "Triton", make<VwrTriton>},
    {kQtViewer, "Qt", make<VwrQt>},
    {kOstravelViewer, "Ostravel", make<VwrOstravel>},
    {kSilverLiningViewer, "SilverLining", make<VwrSilverLining>},
};

bool samePath(const std::string& entry, const char* path)
{
    return strcasecmp(entry.c_str(), path) == 0;
}

} // namespace

const ViewerKind* viewerKind(int code)
{
    for (const ViewerKind& row : kKinds)
        if (row.code == code)
            return &row;
    return nullptr;
}

Viewer* makeViewer(int code, ViewerRep* owner)
{
    const ViewerKind* row = viewerKind(code);
    if (!row)
        return nullptr;
    return row->make(owner);
}

void Viewer::copyTo(Viewer* other) const
{
    other->kind = kind;
    description.copyTo(&other->description);
    std::memcpy(other->sourceFile, sourceFile, sizeof sourceFile);
    other->files = files;
}

void Viewer::save(FILE* file)
{
    saveNumbers(file, kind);
    saveString(file, sourceFile);
    description.save(file);
    saveNumbers(file, static_cast<int32_t>(files.size()));
    for (const std::string& path : files)
        saveString(file, path.c_str());
}

int Viewer::load(FILE* file, int version)
{
    int32_t code = -1;
    // The object already has its class, so a record of another kind is refused before its tokens
    // are read as the wrong fields.
    if (loadNumbers(file, code) != 1 || code != kind)
        return readFailure(file, "the kind line of a viewer, the kind of its item");
    if (!loadViewerPath(file, sourceFile, "source file"))
        return readFailure(file, "the source file of a viewer");
    if (!description.load(file, version))
        return readFailure(file, "the description of a viewer");
    // Older records end with the description; reading a count here would consume the tokens that
    // follow.
    if (version < kVersionViewerFiles)
        return 1;
    int32_t count = 0;
    if (!loadCount(file, "viewer files", count))
        return 0;
    files.clear();
    for (int32_t i = 0; i < count; ++i) {
        char path[kViewerPathSize];
        if (!loadViewerPath(file, path, "file"))
            return readFailure(file, "a file of a viewer");
        files.emplace_back(path);
    }
    return 1;
}

void Viewer::draw(Canvas* canvas, float)
{
    if (!owner || owner->isDisabled())
        return;
    // For an owner at (200, 200) the line ends at (170, 140), the centre of a circle spanning 165
    // to 175 by 135 to 145.
    const int x = owner->x;
    const int y = owner->y;
    canvas->setPenWidth(owner->highlight > 1 ? 2 : 1);
    canvas->setPenColor(owner->selected >= 1 ? kBlue : kBlack);
    canvas->moveTo(x, y);
    canvas->lineTo(x - 30, y - 60);
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(kLime);
    canvas->ellipse(x - 35, y - 65, x - 25, y - 55);
    canvas->setBrushColor(diagramBackground);
    canvas->textOut(x - 20, y - 68, "Start");
}

const char* Viewer::check()
{
    if (!owner || owner->isDisabled() || !sourceFile[0] || fileExists(sourceFile))
        return nullptr;
    return strAdd("Source file not found \nfor Viewer: ", owner->name);
}

void Viewer::addFile(const char* path)
{
    // The copy is normalised before the removal, so adding "src\A.cpp" drops an earlier
    // "src/a.cpp" and appends the new spelling. It also keeps the text valid if path points into
    // an entry being erased.
    std::string stored = path;
    std::replace(stored.begin(), stored.end(), '\\', '/');
    removeFile(stored.c_str());
    files.push_back(stored);
}

void Viewer::removeFile(const char* path)
{
    // Only case is ignored. Separators are compared as given, so path needs the '/' form that
    // addFile and load store.
    std::erase_if(files, [path](const std::string& entry) { return samePath(entry, path); });
}
