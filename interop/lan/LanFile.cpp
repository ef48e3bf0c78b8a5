/*
 * Opens a LAN exchange file and checks its leading type and version. On success the caller owns
 * the stream, placed after both numbers; a refused file is logged and closed here.
 */
#include "interop/lan/LanFile.h"

#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/TokenFile.h"

FILE* openLanFile(const std::string& path, int type, int* version)
{
    FILE* in = std::fopen(path.c_str(), "r");
    if (!in) {
        guiLogPrintf("Cannot open %s\n", path.c_str());
        return nullptr;
    }
    int fileType = 0;
    int fileVersion = 0;
    const char* refusal = nullptr;
    // The type counts only from kVersionLanTypedHeader on; in older files a different type number
    // is accepted.
    if (loadNumbers(in, fileType, fileVersion) != 2)
        refusal = "expected the type and the version on the first line";
    else if (fileVersion > kFormatVersion)
        refusal = "its version is newer than this program";
    else if (fileVersion >= kVersionLanTypedHeader && fileType != type)
        refusal = "it holds another kind of object";
    if (refusal) {
        guiLogPrintf("%s: %s\n", path.c_str(), refusal);
        std::fclose(in);
        return nullptr;
    }
    *version = fileVersion;
    return in;
}
