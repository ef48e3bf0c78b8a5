// An example map-drawing plug-in: GridDraw appends each call to the file that BRX_PLUGIN_RECORD
// names and answers the code plus one; code 99 throws.

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "plugins/sdk/brx_plugin.h"

BRX_PLUGIN_DECLARE()

BRX_SLOT_CALL(GridDraw)
{
    if (const char* path = std::getenv("BRX_PLUGIN_RECORD"))
        if (FILE* file = std::fopen(path, "a")) {
            std::fprintf(file, "GridDraw %p %p %d\n", static_cast<void*>(draw), data, mode);
            std::fclose(file);
        }
    if (mode == 99)
        throw std::runtime_error("the grid is out of range");
    return mode + 1;
}
