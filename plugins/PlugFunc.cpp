/*
 * Turns a library's file name into an entry point and calls it. The name is cut to its file part,
 * mapped to a path in the plug-in folder and opened, and callName is then looked up in the
 * library, so the call name must be set before load. Reading from a file takes the same route once
 * old names are replaced. An entry found in a library stays usable only while module holds that
 * library, so the two are dropped together.
 */
#include "plugins/PlugFunc.h"

#include <cstring>
#include <exception>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>

#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "launch/WarnBox.h"

namespace {

struct Rename {
    int before;
    const char* from;
    const char* to;
};

constexpr Rename kCallRenames[] = {
    {kVersionPlugRaster, "TopoDraw", "CoastDraw"},
    {kVersionPlugRaster, "MapDraw", "RasterDraw"},
    {kVersionPlugExtra, "UsrScenDraw", "ExtraDraw"},
};
constexpr Rename kDllRenames[] = {
    {kVersionPlugRaster, "def_map.dll", "def_raster.dll"},
    {kVersionPlugRaster, "def_topo.dll", "def_coast.dll"},
};
constexpr Rename kLibRenames[] = {
    {kVersionPlugRaster, "def_map.lib", "def_raster.lib"},
    {kVersionPlugRaster, "def_topo.lib", "def_coast.lib"},
};

// The rows are tried in order, each against the name as it stands by then, so a row can act on an
// earlier row's result. A version equal to before keeps its name.
template <std::size_t N>
std::string renamed(std::string name, int version, const Rename (&renames)[N])
{
    for (const Rename& rename : renames)
        if (version < rename.before && name == rename.from)
            name = rename.to;
    return name;
}

// Copies text into the field when it fits; else a log line and false, the field unchanged.
template <std::size_t N>
bool setField(char (&field)[N], const char* text, const char* what)
{
    const std::size_t length = std::strlen(text);
    if (length >= N) {
        guiLogPrintf("Plugin %s longer than %zu characters: %s\n", what, N - 1, text);
        return false;
    }
    std::memcpy(field, text, length + 1);
    return true;
}

// The folder's normal absolute form, valid until the next call.
const std::string& absoluteFolder(const char* folder)
{
    // A database's libraries lie in a few folders: the last absolute one is kept with its normal
    // form (a relative one also depends on the working folder).
    thread_local std::string lastFolder;
    thread_local std::string lastNormal;
    // A relative folder gets its own buffer; written into lastNormal, it would be returned for the
    // absolute folder that lastFolder still names.
    thread_local std::string relativeNormal;
    const bool absolute = folder[0] == '/';
    if (absolute && lastFolder == folder)
        return lastNormal;
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(*folder ? folder : ".", error);
    std::string& text = absolute ? lastNormal : relativeNormal;
    // The form is worked out on the text alone, without following links: "/a/../b/" gives "/b/",
    // and the loop cuts it to "/b". The root keeps its slash.
    text = error ? std::string(folder) : full.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    if (absolute)
        lastFolder = folder;
    return text;
}

} // namespace

bool plainFilePart(const char* part)
{
    if (!std::strcmp(part, ".") || !std::strcmp(part, ".."))
        return false;
    // The cast matters where char is signed: a byte from 0x80 up, as in UTF-8 names, would be
    // negative and count as a control character.
    for (const char* c = part; *c; ++c)
        if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F || *c == '/' || *c == '\\')
            return false;
    return true;
}

void logPluginFailure(const std::string& line)
{
    if (!guiLog)
        return;
    guiLogPrintf("%s", line.c_str());
    WarnBox::show();
}

std::string libraryPath(const char* folder, const char* file)
{
    std::string_view part = file ? file : "";
    // At this point the view still ends at the string's terminator, so strcasecmp sees just the
    // last four characters. "def_map.DLL" in "/plug" becomes "/plug/def_map.so".
    const bool dll = part.size() >= 4 && strcasecmp(part.data() + part.size() - 4, ".dll") == 0;
    if (dll)
        part.remove_suffix(4);
    const std::string& base = absoluteFolder(folder);
    std::string path;
    path.reserve(base.size() + 1 + part.size() + (dll ? 3 : 0));
    path.append(base).append(1, '/').append(part);
    if (dll)
        path.append(".so");
    return path;
}

std::string pluginPath(const char* file)
{
    return libraryPath(programPreferences().pluginsPath, file);
}

PlugFunc::~PlugFunc()
{
    unload();
    setLib("");
}

int PlugFunc::refuse(int code, std::initializer_list<std::string_view> line)
{
    status = code;
    if (guiLog) {
        std::string text;
        for (std::string_view part : line)
            text += part;
        logPluginFailure(text);
    }
    // Only a missing file answers -1, which read turns into a dialog; the other failures answer 0
    // and are told apart by status.
    return code == kMissing ? -1 : 0;
}

int PlugFunc::load(const char* name)
{
    module.reset();
    function = nullptr;
    status = kLoaded;
    const char* part = fileOfPath(name);
    if (!*part)
        return 0;
    const std::string path = pluginPath(part);
    // The file part must fit dllName with its terminator, and the whole path may have at most 255
    // characters. A missing file whose name fits leaves it in dllName for read's dialog.
    const bool fits = std::strlen(part) < sizeof dllName && path.size() < 256;
    if (!fits || !setField(dllName, part, "file name"))
        dllName[0] = '\0';
    if (!fits || !plainFilePart(part) || !fileExists(path.c_str()))
        return refuse(kMissing, {"Cannot find plugin: ", path, "\n"});
    if (MainApp)
        MainApp->showSplashInfo(path.c_str(), nullptr);
    auto library = std::make_unique<DynLib>();
    if (!library->open(path)) {
        // unload empties dllName but leaves status, so kLoadFailed is still reported afterwards.
        refuse(kLoadFailed, {"Cannot load Plugin: ", path, " (Error: ", library->error(), ")\n"});
        unload();
        return 0;
    }
    module = std::move(library);
    function = reinterpret_cast<Call>(module->symbol(callName));
    // Here the library stays open and dllName stays set, so save still writes the library's name;
    // with function null, call answers 0.
    if (!function)
        return refuse(kNoCall, {"Cannot find call<", callName, "> in Plugin: ", path, "\n"});
    return 1;
}

int PlugFunc::unload()
{
    const int result = module ? module->close() : 0;
    module.reset();
    function = nullptr;
    dllName[0] = '\0';
    return result;
}

int PlugFunc::setLib(const char* name)
{
    if (!setField(libName, fileOfPath(name), "library name"))
        libName[0] = '\0';
    return libName[0] ? 1 : 0;
}

bool PlugFunc::setCallName(const char* name)
{
    return setField(callName, name ? name : "", "call name");
}

int PlugFunc::save(FILE* file) const
{
    int failed = 0;
    for (const char* token : {callName, dllName, libName})
        failed |= saveString(file, token) < 0;
    return failed ? 0 : 1;
}

int PlugFunc::read(FILE* file, int version)
{
    // The call name comes first both in the file and by need, since load looks callName up in the
    // library.
    if (!setCallName(renamed(loadString(file), version, kCallRenames).c_str()))
        callName[0] = '\0';
    const std::string dll = renamed(loadString(file), version, kDllRenames);
    if (load(dll.c_str()) == -1) {
        TErrorDlg::ShowError("Error Loading Plugin", (std::string("Cannot find: ") + dllName).c_str(), 0);
        dllName[0] = '\0';
    }
    setLib(renamed(loadString(file), version, kLibRenames).c_str());
    return 1;
}

void PlugFunc::bindFunction(Call entry)
{
    // unload clears function, so it has to run before the new entry is stored.
    unload();
    function = entry;
}

int PlugFunc::call(Draw* draw, void* data, int mode) const
{
    if (!function)
        return 0;
    try {
        return function(draw, data, mode);
    } catch (const std::exception& error) {
        guiLogPrintf("Error in call<%s> of Plugin: %s (%s)\n", callName, dllName, error.what());
    } catch (...) {
        guiLogPrintf("Error in call<%s> of Plugin: %s\n", callName, dllName);
    }
    return 0;
}
