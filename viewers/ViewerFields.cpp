/*
 * Holds the token reading, default paths, guard text and link drawing that several viewer kinds
 * can share. The path and token helpers write into fixed-size fields and cut what does not fit,
 * while the drawing helpers choose between a link to an Ostravel item and the base marker.
 */
#include "viewers/ViewerFields.h"

#include <cstring>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Database.h"

bool loadViewerToken(FILE* file, char* field, size_t size, const char* what, bool isPath)
{
    // Taken before the read, so the log points to the start of the token.
    const long at = std::ftell(file);
    const char* text = loadString(file);
    // An empty token is a valid value; only empty text at the end of the file is a failure.
    if (!*text && std::feof(file))
        return false;
    const size_t length = std::strlen(text);
    if (length >= size)
        guiLogPrintf("%s: the viewer's %s <%s> is cut to %zu characters\n", streamPlace(file, at).c_str(), what, text, size - 1);
    std::snprintf(field, size, "%s", text);
    if (isPath)
        strReplaceChar('\\', '/', field);
    return true;
}

void runtimeDefault(char (&field)[kViewerPathSize], const char* tail)
{
    std::snprintf(field, sizeof field, "%s%s", programPreferences().runtimePath, tail);
}

const char* defineGuard(const char* head, const char* define)
{
    // Head, define and fixed text must fit in 100 bytes together, or the closing #endif is cut.
    char* text = strGetNew(100);
    std::snprintf(text, 100, "%s\n#define %s\n#endif\n", head, define);
    return text;
}

const char* missingFile(const char* path, const char* error)
{
    return *path && !fileExists(path) ? error : nullptr;
}

void drawHostedLink(Viewer& viewer, Canvas* canvas, float scale)
{
    Viewer* ostravel = database().viewers.findKind(kOstravelViewer);
    if (!ostravel || !ostravel->owner || !viewer.owner) {
        // The qualified call bypasses virtual dispatch; a kind whose draw calls this function
        // would otherwise recurse.
        viewer.Viewer::draw(canvas, scale);
        return;
    }
    drawLink(canvas, *viewer.owner, *ostravel->owner);
}

void drawLink(Canvas* canvas, const ViewerRep& item, const ViewerRep& host)
{
    canvas->setPenStyle(PenStyle::Dot);
    canvas->moveTo(item.x, item.y - item.halfHeight);
    canvas->lineTo(host.x + host.halfWidth / 2, host.y + host.halfHeight);
    canvas->setPenStyle(PenStyle::Solid);
}
