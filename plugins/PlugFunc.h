#pragma once

// One bound plug-in call: a named entry point of a shared object of the plug-in folder, with
// the file names it came from and the status of its last load.

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "plugins/DynLib.h"

class Draw;

class PlugFunc {
public:
    using Call = int (*)(Draw* draw, void* data, int mode);
    // The load statuses, added up by the callers that report failed loads.
    static constexpr int kLoaded = 0;
    static constexpr int kMissing = 1;
    static constexpr int kLoadFailed = 2;
    static constexpr int kNoCall = 3;

    PlugFunc() = default;
    ~PlugFunc();
    PlugFunc(const PlugFunc&) = delete;
    PlugFunc& operator=(const PlugFunc&) = delete;

    // Binds callName from "<plug-in folder>/<file part of name>" (".dll" looked up as ".so"):
    // 1 bound, 0 nothing bound (no name, load failure, no entry point), -1 no such file. Each
    // failure is one GUI-log line, with the output pane shown.
    int load(const char* name);
    // Releases the library and forgets the entry and dllName; status stays. dlclose's answer.
    int unload();
    // Keeps the file part of name; 1 when libName is now set. A name too long is refused.
    int setLib(const char* name);
    // False, with a log line, for a name longer than the field; the field is left unchanged.
    bool setCallName(const char* name);
    // The three string tokens callName, dllName, libName; 1 written, 0 on a write error.
    int save(FILE* file) const;
    // The tokens back, the renames of older versions applied, then load and setLib; a missing
    // library shows "Error Loading Plugin" and leaves dllName empty.
    int read(FILE* file, int version);
    // An in-process entry in place of a library's (tests, fakes): no module; unload clears it.
    void bindFunction(Call entry);
    // The entry's answer, 0 when unbound; an exception out of it is logged and answers 0.
    int call(Draw* draw, void* data, int mode) const;

    char callName[80] = "";
    char libName[256] = "";
    char dllName[256] = "";
    Call function = nullptr;
    std::unique_ptr<DynLib> module;
    int status = kLoaded;

private:
    // The failure's line is joined from its parts only while the log is open.
    int refuse(int code, std::initializer_list<std::string_view> line);
};

// "<folder>/<file>", the folder made absolute and a ".dll" ending (any case) made ".so".
std::string libraryPath(const char* folder, const char* file);
// libraryPath in the preferences' plug-in folder.
std::string pluginPath(const char* file);
// A file part dlopen may be given: no folder step, no control character.
bool plainFilePart(const char* part);
// The failure's line in the GUI log, with the output pane shown; nothing while the log is closed.
void logPluginFailure(const std::string& line);
