#pragma once

// Keeps Mesa's software driver loaded to the end of the program: the driver is unloaded with the
// last GL display, and the leak check would then report its own blocks from code it can no longer
// name (cmake/lsan.supp suppresses them by the driver's name).

#include <dlfcn.h>

inline void keepGlDriversLoaded()
{
    for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                               "/usr/lib64/dri/swrast_dri.so"})
        dlopen(driver, RTLD_NOW | RTLD_NODELETE);
}
