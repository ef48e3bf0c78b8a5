#pragma once

// The path fields of the viewer records, and what the kinds draw alike.

#include <cstddef>
#include <cstdio>

#include "viewers/Viewer.h"

class Canvas;

// The next string token into the path field, '\\' turned into '/'; a longer path is cut to the
// field and the cut logged with the place. False at the end of the file.
bool loadViewerText(FILE* file, char* field, size_t size, const char* what);
inline bool loadViewerPath(FILE* file, char (&field)[kViewerPathSize], const char* what)
{
    return loadViewerText(file, field, kViewerPathSize, what);
}

// The dotted line from the top centre of the item to its host's lower edge, a quarter of the
// host's width right of its centre; the pen solid again afterwards.
void drawLink(Canvas* canvas, const ViewerRep& item, const ViewerRep& host);
