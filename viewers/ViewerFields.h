#pragma once

// The path fields of the viewer records.

#include <cstdio>

#include "viewers/Viewer.h"

// The next string token into the path field, '\\' turned into '/'; a longer path is cut to the
// field and the cut logged with the place. False at the end of the file.
bool loadViewerPath(FILE* file, char (&field)[kViewerPathSize], const char* what);
