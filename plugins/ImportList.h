#pragma once

// The importer plug-ins: shared objects of the import folder listed in "import.lst" and
// "import_user.lst", each with an import call and optional export and clean calls, which move
// data between the current scenario and an outside format.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plugins/DynLib.h"
#include "plugins/sdk/brx_import.h"

class Importer {
public:
    // The load statuses: the last missing call wins.
    static constexpr int kLoaded = 0;
    static constexpr int kMissing = 1;
    static constexpr int kNoImport = 3;
    static constexpr int kNoExport = 4;
    static constexpr int kNoClean = 5;

    Importer() = default;
    ~Importer() { unload(); }
    Importer(const Importer&) = delete;
    Importer& operator=(const Importer&) = delete;

    // Binds the three calls from "<import folder>/<file part of path>" (".dll" looked up as
    // ".so"): 1 when the import call is bound, else 0. Each failure is a GUI-log line.
    int load(const char* path);
    // Releases the library and the calls; status 0.
    void unload();
    // The bound call's answer; 0 when the importer has no such call.
    int callImport(void* context, void* record) const;
    int callExport(void* context, void* record) const;
    int callClean(int code, void* record) const;

    char name[80] = "";
    char importCallName[80] = "";
    char exportCallName[80] = "";
    char cleanCallName[80] = "";
    char dllName[256] = "";
    int32_t askFile = 0;
    BrxImportCall importCall = nullptr;
    BrxImportCall exportCall = nullptr;
    BrxCleanCall cleanCall = nullptr;
    std::unique_ptr<DynLib> module;
    int32_t status = kLoaded;
};

class ImportList {
public:
    ImportList() = default;
    ~ImportList() { clear(); }
    ImportList(const ImportList&) = delete;
    ImportList& operator=(const ImportList&) = delete;

    // Deletes every importer, each releasing its library.
    void clear() { importers.clear(); }
    // Appends the loadable importers of one list file: 1 when the file opened, else 0. A line of
    // the wrong column count, or a column longer than its field, shows "Error line %d in file:
    // %s\n"; an importer without its import call shows "Problem with <dll>\nCheck function names".
    int readList(const char* path);
    // clear, then "import.lst" and "import_user.lst" of the import folder: how many were read.
    int readLists();
    // The sum of the importers' statuses.
    int loadErrors() const;
    // The first importer of the name in any letter case, or null.
    Importer* find(const char* name) const;

    std::vector<std::unique_ptr<Importer>> importers;
    int32_t version = -1;
};
