#include "map/GlBackend.h"

namespace {

GlBackend nothing;
GlBackend* library = &nothing;
GlBackend* installed = nullptr;

} // namespace

GlBackend& glBackend()
{
    return installed ? *installed : *library;
}

GlBackend* installGlBackend(GlBackend* backend)
{
    GlBackend* before = installed;
    installed = backend;
    return before;
}

void setGlLibrary(GlBackend* backend)
{
    library = backend ? backend : &nothing;
}

GlBackend& noContext()
{
    return nothing;
}
