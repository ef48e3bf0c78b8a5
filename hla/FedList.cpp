#include "hla/FedList.h"

#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/TokenFile.h"
#include "database/EmptySection.h"
#include "interop/ListFile.h"

namespace {

constexpr ListFileKind kFedFile = {"feditems.db", 53, "SOM is read-only!"};
const EmptySection kFedItems("the federation items");

}  // namespace

bool FedList::saveList(FILE* db, const char* folder)
{
    return saveListFile(db, folder, kFedFile, nullptr, [](FILE* file) {
        saveNumbers(file, 0);
        kFedItems.save(file);
    });
}

int FedList::loadList(FILE* db, int version, const char* folder)
{
    return loadListFile(db, version, folder, nullptr, [](FILE* file, int fileVersion) {
        int lock = 0;
        if (fileVersion >= kVersionListLock && loadNumbers(file, lock) != 1) {
            guiLogPrintf("Cannot read the federation items: expected the lock line\n");
            return 0;
        }
        return kFedItems.load(file);
    });
}
