/*
 * Deletes one entry directly inside the snapshot folder, logging a refused name or a missing
 * folder.
 */
#include "launch/Snapshots.h"

#include "core/Files.h"
#include "core/GuiLog.h"

bool deleteSnapshotFile(const std::string& folder, const std::string& name)
{
    // With separators, "." and ".." refused, the joined path stays in the folder: "../a" fails,
    // "a..b" passes.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) {
        guiLogPrintf("Snapshot <%s>: not a file name of the snapshot folder, no file deleted\n", name.c_str());
        return false;
    }
    if (!dirExists(folder.c_str())) {
        guiLogPrintf("Snapshot <%s>: the snapshot folder <%s> does not exist, no file deleted\n", name.c_str(),
                     folder.c_str());
        return false;
    }
    return deleteFile((folder + "/" + name).c_str()) == 0;
}
