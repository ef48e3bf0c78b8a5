#pragma once

// The fields of the viewer records and the texts the kinds share.

#include <cstddef>
#include <cstdio>

class Canvas;

#include "viewers/Viewer.h"

// The next string token into the field of size bytes, for a path with '\\' turned into '/'; a
// longer text is cut to the field and the cut logged with the place. False at the end of the file.
bool loadViewerToken(FILE* file, char* field, size_t size, const char* what, bool isPath);
template <size_t N>
bool loadViewerPath(FILE* file, char (&field)[N], const char* what, bool isPath = true)
{
    return loadViewerToken(file, field, N, what, isPath);
}
// "<runtime folder of the preferences><tail>" into the path field.
void runtimeDefault(char (&field)[kViewerPathSize], const char* tail);
// The guard block "<head>\n#define <define>\n#endif\n" of a kind, a pool text.
const char* defineGuard(const char* head, const char* define);
// The error when the path is not empty and names no file, else null.
const char* missingFile(const char* path, const char* error);
// A viewer that works inside an Ostravel viewer: the dotted line from the top of its item to the
// Ostravel item when the list holds one (enabled or not), else the "Start" marker.
void drawHostedLink(Viewer& viewer, Canvas* canvas, float scale);
// The dotted line from the top centre of the item to its host's lower edge, a quarter of the
// host's width right of its centre; the pen solid again afterwards.
void drawLink(Canvas* canvas, const ViewerRep& item, const ViewerRep& host);
