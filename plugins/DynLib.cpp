#include "plugins/DynLib.h"

#include <dlfcn.h>

#include <cstdint>

#include "plugins/sdk/brx_plugin.h"

bool DynLib::open(const std::string& path)
{
    close();
    error_.clear();
    if (path.empty() || path[0] != '/')
        return refuse("not an absolute path");
    dlerror();
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = dlerror();
        return refuse(reason ? reason : "the library does not load");
    }
    using AbiEntry = std::intptr_t (*)();
    auto abi = reinterpret_cast<AbiEntry>(dlsym(handle_, BRX_PLUGIN_ABI_ENTRY));
    if (!abi)
        return refuse("no " BRX_PLUGIN_ABI_ENTRY " entry");
    std::intptr_t version = 0;
    try {
        version = abi();
    } catch (...) {
        return refuse(BRX_PLUGIN_ABI_ENTRY " failed");
    }
    if (version != BRX_PLUGIN_ABI)
        return refuse("ABI version " + std::to_string(version) + ", this program needs " +
                      std::to_string(BRX_PLUGIN_ABI));
    return true;
}

int DynLib::close()
{
    if (!handle_)
        return 0;
    const int result = dlclose(handle_);
    handle_ = nullptr;
    return result;
}

void* DynLib::symbol(const char* name) const
{
    return handle_ && name ? dlsym(handle_, name) : nullptr;
}

bool DynLib::refuse(std::string reason)
{
    close();
    error_ = std::move(reason);
    return false;
}
