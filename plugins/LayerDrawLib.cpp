#include "plugins/LayerDrawLib.h"

#include <dlfcn.h>

#include "core/GuiLog.h"
#include "plugins/Plugin.h"

bool bindLayerDraw(Plugin& plugins, const std::string& path, std::string& error)
{
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        error = std::string("dlopen: ") + (reason ? reason : path.c_str());
        return false;
    }
    auto refuse = [&](std::string reason) {
        error = std::move(reason);
        dlclose(library);
        return false;
    };
    using AbiEntry = std::intptr_t (*)();
    auto abi = reinterpret_cast<AbiEntry>(dlsym(library, kLayerDrawAbiEntry));
    if (!abi)
        return refuse(std::string("missing symbol ") + kLayerDrawAbiEntry);
    if (const std::intptr_t version = abi(); version != kLayerDrawAbi)
        return refuse(path + ": ABI version " + std::to_string(version) + ", this program needs " +
                      std::to_string(kLayerDrawAbi));
    Plugin::Call found[std::size(kLayerDrawEntries)] = {};
    for (std::size_t i = 0; i < std::size(kLayerDrawEntries); ++i) {
        found[i] = reinterpret_cast<Plugin::Call>(dlsym(library, kLayerDrawEntries[i].name));
        if (!found[i])
            return refuse(std::string("missing symbol ") + kLayerDrawEntries[i].name);
    }
    for (std::size_t i = 0; i < std::size(kLayerDrawEntries); ++i)
        plugins.calls[kLayerDrawEntries[i].slot] = found[i];
    return true;
}

void bindInstalledLayerDraw(Plugin& plugins, const char* installFolder)
{
    const std::string path = std::string(installFolder ? installFolder : "") + "/" + kLayerDrawFile;
    std::string error;
    if (!bindLayerDraw(plugins, path, error))
        guiLogPrintf("Layer drawing not bound: %s\n", error.c_str());
}
