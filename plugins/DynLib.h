#pragma once

// One plug-in shared object, opened from an absolute path and checked against the host's ABI
// number before any other symbol is looked up. Qt-free.

#include <string>

class DynLib {
public:
    DynLib() = default;
    ~DynLib() { close(); }
    DynLib(const DynLib&) = delete;
    DynLib& operator=(const DynLib&) = delete;

    // dlopen(RTLD_NOW | RTLD_LOCAL), then the ABI check. False with the reason in error(): the
    // loader's text, "not an absolute path", "no brx_plugin_abi entry" or "ABI version 2, this
    // program needs 1"; a refused library is closed again.
    bool open(const std::string& path);
    // Releases the library: 0, or dlclose's non-zero answer; 0 when none is open.
    int close();
    bool isOpen() const { return handle_ != nullptr; }
    // The symbol's address, null when the library lacks it or none is open.
    void* symbol(const char* name) const;
    const std::string& error() const { return error_; }

private:
    bool refuse(std::string reason);

    void* handle_ = nullptr;
    std::string error_;
};
