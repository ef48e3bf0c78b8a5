#include "viewers/ViewerFields.h"

#include <cstring>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/TokenFile.h"

bool loadViewerText(FILE* file, char* field, size_t size, const char* what)
{
    const long at = std::ftell(file);
    const char* text = loadString(file);
    if (!*text && std::feof(file))
        return false;
    const size_t length = std::strlen(text);
    if (length >= size)
        guiLogPrintf("%s: the viewer's %s <%s> is cut to %zu characters\n", streamPlace(file, at).c_str(), what, text,
                     size - 1);
    std::snprintf(field, size, "%s", text);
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
