#include "interop/ListFile.h"

#include <string>

#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/BaseList.h"
#include "database/Database.h"
#include "database/FolderPath.h"
#include "database/OwnFile.h"

bool saveListFile(FILE* db, const char* folder, const ListFileKind& kind, BaseList* list,
                  const std::function<void(FILE*)>& record)
{
    if (!folder || !*folder) {
        record(db);
        return true;
    }
    saveString(db, kind.fileName);
    OwnFile out(pathInside(folder, kind.fileName));
    const bool written = out.write(kind.headerId, record);
    if (list) {
        std::free(list->path);
        list->path = strAlloc(out.path().c_str());
        list->locked = out.locked() ? 1 : 0;
        list->fileTime = out.time();
    }
    if (!written)
        database().addInfo(strAdd("\n", kind.notice));
    return written;
}

int loadListFile(FILE* db, int version, const char* folder, BaseList* list,
                 const std::function<int(FILE*, int)>& record)
{
    if (!folder || !*folder)
        return record(db, version);
    const std::string fileName = loadString(db);
    if (!isInsideName(fileName.c_str())) {
        guiLogPrintf("Cannot read the list file <%s>: it is not a file of the database folder\n", fileName.c_str());
        return 0;
    }
    const std::string path = pathInside(folder, fileName.c_str());
    FILE* in = openForReading(path.c_str());
    // The lock and the time of the list's file, read or missing, in one stat at most.
    struct stat st;
    const bool there = list && statOpened(in, path.c_str(), st);
    int read = 1;
    if (in) {
        int headerId = 0;
        int fileVersion = 0;
        read = 0;
        if (loadNumbers(in, headerId, fileVersion) != 2)
            guiLogPrintf("%s: expected the header line\n", path.c_str());
        else if (fileVersion > kFormatVersion)
            guiLogPrintf("%s: version %d is newer than this program's %d\n", path.c_str(), fileVersion, kFormatVersion);
        else if (!(read = record(in, fileVersion)))
            guiLogPrintf("%s: the list cannot be read\n", path.c_str());
        std::fclose(in);
    }
    if (list) {
        // The list's file, read or missing; the record's lock word gives way to the file's lock.
        std::free(list->path);
        list->path = strAlloc(path.c_str());
        list->locked = there && !(st.st_mode & S_IWUSR) ? 1 : 0;
        list->fileTime = there ? st.st_mtime : -1;
    }
    return read;
}
