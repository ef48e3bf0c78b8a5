#include "viewers/ViewerFields.h"

#include <cstring>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/TokenFile.h"

bool loadViewerPath(FILE* file, char (&field)[kViewerPathSize], const char* what)
{
    const long at = std::ftell(file);
    const char* text = loadString(file);
    if (!*text && std::feof(file))
        return false;
    const size_t length = std::strlen(text);
    if (length >= sizeof field)
        guiLogPrintf("%s: the viewer's %s <%s> is cut to %zu characters\n", streamPlace(file, at).c_str(), what, text,
                     sizeof field - 1);
    std::snprintf(field, sizeof field, "%s", text);
    for (char* c = field; *c; ++c)
        if (*c == '\\')
            *c = '/';
    return true;
}

void drawLink(Canvas* canvas, const ViewerRep& item, const ViewerRep& host)
{
    canvas->setPenStyle(PenStyle::Dot);
    canvas->moveTo(item.x, item.y - item.halfHeight);
    canvas->lineTo(host.x + host.halfWidth / 2, host.y + host.halfHeight);
    canvas->setPenStyle(PenStyle::Solid);
}
