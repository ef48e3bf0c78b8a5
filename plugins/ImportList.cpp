/*
 * Turns the lines of the two importer lists into Importer objects bound to their shared libraries.
 * readLists empties the list and runs readList on both files; readList splits a line into columns,
 * importerOf copies them into the fixed fields, and load opens the library and looks up the
 * declared calls. Only importers whose load succeeds join the list, which owns them. The bound
 * calls point into the library, so they hold only as long as module does.
 */
#include "plugins/ImportList.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "plugins/AddOnList.h"
#include "plugins/PlugFunc.h"

namespace {

// An empty name or "NULL" in any case declares no call.
bool declaresCall(const char* name)
{
    return *name && strcasecmp(name, "NULL") != 0;
}

// Copies the column into the field; false, the field unchanged, when it does not fit.
template <std::size_t N>
bool setColumn(char (&field)[N], const std::string& column)
{
    // An equal length is refused too, as the terminating zero needs a byte: an 80-byte field takes
    // 79 characters.
    if (column.size() >= N)
        return false;
    std::memcpy(field, column.c_str(), column.size() + 1);
    return true;
}

// The importer of a list line's columns, null when one is longer than its field.
std::unique_ptr<Importer> importerOf(const std::vector<std::string>& columns, int version)
{
    // Columns 1 to 5, and 6 from version 3 on, are read unchecked, so the caller must check the
    // count first.
    auto importer = std::make_unique<Importer>();
    const bool fits = setColumn(importer->name, columns[1]) && setColumn(importer->importCallName, columns[2])
                      && setColumn(importer->exportCallName, columns[3])
                      && setColumn(importer->cleanCallName, columns[4]) && setColumn(importer->dllName, columns[5]);
    if (!fits)
        return nullptr;
    importer->askFile = version >= 3 ? std::atoi(columns[6].c_str()) : 0;
    return importer;
}

} // namespace

int Importer::load(const char* path)
{
    unload();
    // A copy: the path may be this importer's own dllName.
    const std::string given = path ? path : "";
    const char* part = fileOfPath(given.c_str());
    if (!*part) {
        logPluginFailure("No filename found: " + given + "\n");
        return 0;
    }
    const std::string full = libraryPath(programPreferences().importPath, part);
    const bool fits = setColumn(dllName, part);
    if (!fits || !plainFilePart(part) || !fileExists(full.c_str())) {
        status = kMissing;
        if (guiLog) {
            logPluginFailure("Cannot find Plugin: " + full + "\n");
            TWarningDlg::ShowWarning("Importers", (std::string(part) + " could not be loaded\nCheck Importers list").c_str(), 1);
        }
        return 0;
    }
    if (MainApp)
        MainApp->showSplashInfo(full.c_str(), nullptr);
    auto library = std::make_unique<DynLib>();
    if (!library->open(full)) {
        logPluginFailure("::LoadLibrary(" + full + ") fails with error: " + library->error() + "\n");
        unload();
        return 0;
    }
    module = std::move(library);
    const struct {
        const char* callName;
        void** call;
        int missing;
        const char* list;
    } calls[] = {
        {importCallName, reinterpret_cast<void**>(&importCall), kNoImport, "ImportList"},
        {exportCallName, reinterpret_cast<void**>(&exportCall), kNoExport, "ExportList"},
        {cleanCallName, reinterpret_cast<void**>(&cleanCall), kNoClean, "CleanList"},
    };
    // A missing call does not end the loop, so each gets its log line and the last one sets
    // status: export and clean both missing leave 5. An undeclared call stays null and leaves
    // status alone.
    for (const auto& call : calls) {
        if (!declaresCall(call.callName))
            continue;
        *call.call = module->symbol(call.callName);
        if (*call.call)
            continue;
        status = call.missing;
        logPluginFailure("Cannot find Call<" + std::string(call.callName) + "> in " + call.list + ": " + full + "\n");
    }
    // A missing export or clean call does not fail the load; a missing or undeclared import call
    // does.
    return importCall ? 1 : 0;
}

void Importer::unload()
{
    // Cleared before the library goes, so that no call outlives the code it points to.
    importCall = nullptr;
    exportCall = nullptr;
    cleanCall = nullptr;
    module.reset();
    status = kLoaded;
}

int Importer::callImport(void* context, void* record) const
{
    return importCall ? importCall(context, record) : 0;
}

int Importer::callExport(void* context, void* record) const
{
    return exportCall ? exportCall(context, record) : 0;
}

int Importer::callClean(int code, void* record) const
{
    return cleanCall ? cleanCall(code, record) : 0;
}

int ImportList::readList(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!in)
        return 0;
    if (std::getline(in, line))
        version = std::atoi(line.c_str());
    // Counts from the line after the version, comments included: an error in the file's third line
    // is reported as 2.
    for (int number = 1; std::getline(in, line); ++number) {
        // The file is read in binary mode, so a CR LF ending would otherwise reach listFields with
        // the last column.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (isListComment(line))
            continue;
        const std::vector<std::string> columns = listFields(line);
        if (columns.empty() || columns[0] == "0")
            continue;
        // From version 3 a seventh column gives askFile; a first line that is no number reads as
        // version 0 and expects six.
        const std::size_t expected = version < 3 ? 6 : 7;
        std::unique_ptr<Importer> importer = columns.size() == expected ? importerOf(columns, version) : nullptr;
        if (!importer) {
            const std::string text = "Error line " + std::to_string(number) + " in file: " + path + "\n";
            TErrorDlg::ShowError("Importer", text.c_str(), 1);
            continue;
        }
        if (!importer->load(importer->dllName)) {
            const std::string text = std::string("Problem with ") + importer->dllName + "\nCheck function names";
            TErrorDlg::ShowError("Importers", text.c_str(), 1);
            continue;
        }
        importers.push_back(std::move(importer));
    }
    return 1;
}

int ImportList::readLists()
{
    clear();
    const std::string folder = programPreferences().importPath;
    int read = 0;
    // The order matters to find: a name loaded from both files gives the importer of import.lst. A
    // file that does not open adds 0 and does not stop the other.
    for (const char* file : {"/import.lst", "/import_user.lst"})
        read += readList((folder + file).c_str());
    return read;
}

int ImportList::loadErrors() const
{
    int sum = 0;
    // Fresh from readList a status is 0, 4 or 5, so one importer without its export call and one
    // without its clean call sum to 9, not 2.
    for (const auto& importer : importers)
        sum += importer->status;
    return sum;
}

Importer* ImportList::find(const char* name) const
{
    for (const auto& importer : importers)
        if (name && strcasecmp(importer->name, name) == 0)
            return importer.get();
    return nullptr;
}
